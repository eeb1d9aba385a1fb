#pragma once
// The maker's XML-store service (IZVK, RPC/encoded): the received NF-e of a company as it reports
// them. Of its operations only ConsultaNotasDestinadas is called (the invoice detail's access-key
// check); the data-provider operations and XmlArmazenado are declared with their types.
//
// Settings ([xmlstore] section): endpoint (scheme, host and port of the service; the service
// paths are appended).
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace soap {
class THTTPRIO;
}

// One received NF-e ("NFeStruct" in "urn:U_ZVK").
struct NFeStruct {
    QString chave;
    QString situacao;
    QString serie;
    QString dtautorizacao;
    QString dtemissao;
    QString dtcancelamento;
    QString docdestinatario;
    QString nomedestinatario;
    QString cnpj;
    int nnf = 0;
    int codnf = 0;
    QString xmldestinatario;
    int eventos = 0;
    QString email;
};
using NFeStructArray = QList<NFeStruct>;

class IZVK {
public:
    virtual ~IZVK() = default;
    virtual QVariant AS_ApplyUpdates(const QString &ProviderName, const QVariant &Delta, int MaxErrors, QVariant &OwnerData, int &ErrorCount) = 0;
    virtual QVariant AS_GetRecords(const QString &ProviderName, int Count, int Options, const QString &CommandText, QVariant &Params,
                                   QVariant &OwnerData, int &RecsOut) = 0;
    virtual QVariant AS_DataRequest(const QString &ProviderName, const QVariant &Data) = 0;
    virtual QVariant AS_GetProviderNames() = 0;
    virtual QVariant AS_GetParams(const QString &ProviderName, QVariant &OwnerData) = 0;
    virtual QVariant AS_RowRequest(const QString &ProviderName, const QVariant &Row, int RequestType, QVariant &OwnerData) = 0;
    virtual void AS_Execute(const QString &ProviderName, const QString &CommandText, QVariant &Params, QVariant &OwnerData) = 0;
    virtual quint8 XmlArmazenado(const QString &grupo, const QString &chave) = 0;
    virtual NFeStructArray ConsultaNotasDestinadas(const QString &grupo, const QString &cnpj, const QString &datainicial, const QString &datafinal,
                                                   int limit, const QString &customwhere) = 0;
};

// An empty address takes the endpoint setting with the service's WSDL or SOAP path; without a
// client a new one is made. With the WSDL, the client reads the address of "IZVKservice" and
// "IZVKPort" from it.
std::shared_ptr<IZVK> GetIZVK(bool UseWSDL = false, const QString &Addr = QString(), std::shared_ptr<soap::THTTPRIO> HTTPRIO = nullptr);
