#pragma once
// The postal-code lookup: the maker's postal-code SOAP service (IZVKCep), the client identity and
// token it asks for, and the lookup that copies every address found into NOVRA_FIN.CIDADE and
// NOVRA_FIN.CEP. The search dialog TF_CEP (U_CEP_Form.h) is a TConsultaCEP with a window.
//
// Settings ([cep] section): endpoint (scheme, host and port of the service; the service paths are
// appended), token_inicio, token_codigo and token_fim (the token's fixed parts, shared with the
// service).
#include <QList>
#include <QString>
#include <memory>

namespace soap {
class THTTPRIO;
}

struct CepStruct {
    QString cod_munic;
    QString cep;  // without hyphen
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;
};
using CepStructArray = QList<CepStruct>;

class IZVKCep {
public:
    virtual ~IZVKCep() = default;
    virtual CepStructArray ConsultaCep(const QString &pHashAut, const QString &cep, const QString &pInfo) = 0;
    virtual CepStructArray ConsultaEndereco(const QString &pHashAut, const QString &endereco, const QString &bairro, const QString &nome_munic,
                                            const QString &uf, int limit, const QString &pInfo) = 0;
};

// An empty address takes the service's endpoint setting; without a client a new one is made.
std::shared_ptr<IZVKCep> GetIZVKCep(bool UseWSDL = false, const QString &Addr = QString(),
                                    std::shared_ptr<soap::THTTPRIO> HTTPRIO = nullptr);

// The database name (upper case, at most 100 characters) and the digits of the current
// company's CNPJ (at most 100); empty without a company row.
QString IdentificacaoInstalacao();
// MD5 (upper-case hexadecimal) of the token's fixed parts around the identity and its code.
QString TokenCliente(const QString &identificacao);
// "SR:<server host> CL:<client host> DB:<database> U:<OS user> UC:<session user>".
QString InformacaoCliente();

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP;  // 99999-999
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

class TConsultaCEP {
public:
    virtual ~TConsultaCEP() = default;

    TDadosCEP Dados;

    void Inicializa();
    // 0 found (Dados filled, tables synchronised), -1 not found or not in the form 99999-999,
    // 9 failure (service unreachable, settings missing, database error).
    int Consulta(const QString &cep);
    // Copies Dados into the city and postal-code tables, inside the caller's transaction.
    void SincronizaTabelas();
    // The address search of the dialog, in the service's order; failures raise.
    CepStructArray Localiza(const QString &uf, const QString &municipio, const QString &endereco, const QString &bairro, int limite);

    // The service's digits with the hyphen before the sixth character.
    static QString FormataCEP(const QString &cep);
};
