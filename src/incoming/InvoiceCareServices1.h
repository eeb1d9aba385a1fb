#pragma once
// An outside service of NF-e data and listings (document style, the default placeholder
// namespace). Declared and registered with the SOAP runtime when the module loads, together with
// the XML store (WS_MDE.cpp); nothing in the module calls it, and its user and password would be
// settings the module never supplies.
#include <QString>

using ObterDadosNFeResult = QString;
using ObterListagemNFeResult = QString;

class InvoiceCareServicesSoap {
public:
    virtual ~InvoiceCareServicesSoap() = default;
    virtual ObterDadosNFeResult ObterDadosNFe(const QString &userName, const QString &Password, const QString &chaveNFe) = 0;
    virtual ObterListagemNFeResult ObterListagemNFe(const QString &userName, const QString &Password, int tipoNfe, const QString &PeriodoMesAno) = 0;
};
