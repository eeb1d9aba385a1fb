#include "incoming/WS_MDE.h"

#include "db/DatabaseError.h"
#include "incoming/InvoiceCareServices1.h"
#include "net/Soap.h"
#include "sys/Settings.h"

using namespace soap;

namespace {

const QString kInterface = QStringLiteral("IZVK");
const QString kNamespace = QStringLiteral("urn:U_ZVK-IZVK");
const QString kTypesNamespace = QStringLiteral("urn:U_ZVK");
const QString kSoapPath = QStringLiteral("/XmlDbWS.dll/soap/IZVK");
const QString kWsdlPath = QStringLiteral("/XmlDbWS.dll/wsdl/IZVK");
const QString kInvoiceCare = QStringLiteral("InvoiceCareServicesSoap");
const QString kInvoiceCareNamespace = QStringLiteral("http://tempuri.org/");

// Both received-document services register once, as the module loads.
const bool registered = [] {
    InvRegistry().RegisterInterface(kInterface, QStringLiteral("{6B1E3F0A-2C57-4D8E-9A14-7F35C0D2B861}"), kNamespace, QStringLiteral("utf-8"));
    InvRegistry().RegisterDefaultSOAPAction(kInterface, kNamespace + QStringLiteral("#%operationName%"));
    InvRegistry().RegisterInterface(kInvoiceCare, QStringLiteral("{0A4D7C39-5E21-4B6F-8C93-1D2E6F7A8B05}"), kInvoiceCareNamespace, QStringLiteral("utf-8"));
    InvRegistry().RegisterDefaultSOAPAction(kInvoiceCare, kInvoiceCareNamespace + QStringLiteral("%operationName%"));
    InvRegistry().RegisterInvokeOptions(kInvoiceCare, TSOAPStyle::DocumentLiteral);
    RemClassRegistry().RegisterXSClass(QStringLiteral("NFeStruct"), kTypesNamespace, QStringLiteral("NFeStruct"),
                                       {QStringLiteral("chave"), QStringLiteral("situacao"), QStringLiteral("serie"), QStringLiteral("dtautorizacao"),
                                        QStringLiteral("dtemissao"), QStringLiteral("dtcancelamento"), QStringLiteral("docdestinatario"),
                                        QStringLiteral("nomedestinatario"), QStringLiteral("cnpj"), QStringLiteral("nnf"), QStringLiteral("codnf"),
                                        QStringLiteral("xmldestinatario"), QStringLiteral("eventos"), QStringLiteral("email")});
    RemClassRegistry().RegisterXSInfo(QStringLiteral("NFeStructArray"), kTypesNamespace, QStringLiteral("NFeStructArray"), QStringLiteral("NFeStruct"));
    RemClassRegistry().RegisterXSClass(QStringLiteral("ObterDadosNFeResult"), kInvoiceCareNamespace, QStringLiteral("ObterDadosNFeResult"), {});
    RemClassRegistry().RegisterXSClass(QStringLiteral("ObterListagemNFeResult"), kInvoiceCareNamespace, QStringLiteral("ObterListagemNFeResult"), {});
    return true;
}();

NFeStructArray lista(const TSOAPNode &resposta)
{
    NFeStructArray out;
    const TSOAPNode *retorno = resposta.ReturnValue();
    if (!retorno || retorno->Nil)
        return out;
    for (const auto &m : retorno->StructItems()) {
        NFeStruct n;
        n.chave = m.value(QStringLiteral("chave"));
        n.situacao = m.value(QStringLiteral("situacao"));
        n.serie = m.value(QStringLiteral("serie"));
        n.dtautorizacao = m.value(QStringLiteral("dtautorizacao"));
        n.dtemissao = m.value(QStringLiteral("dtemissao"));
        n.dtcancelamento = m.value(QStringLiteral("dtcancelamento"));
        n.docdestinatario = m.value(QStringLiteral("docdestinatario"));
        n.nomedestinatario = m.value(QStringLiteral("nomedestinatario"));
        n.cnpj = m.value(QStringLiteral("cnpj"));
        n.nnf = m.value(QStringLiteral("nnf")).trimmed().toInt();
        n.codnf = m.value(QStringLiteral("codnf")).trimmed().toInt();
        n.xmldestinatario = m.value(QStringLiteral("xmldestinatario"));
        n.eventos = m.value(QStringLiteral("eventos")).trimmed().toInt();
        n.email = m.value(QStringLiteral("email"));
        out.append(n);
    }
    return out;
}

QVariant retorno(const TSOAPNode &r)
{
    const TSOAPNode *v = r.ReturnValue();
    return !v || v->Nil ? QVariant() : QVariant(v->Text);
}

class TZVKProxy : public IZVK {
public:
    explicit TZVKProxy(std::shared_ptr<THTTPRIO> rio) : m_rio(std::move(rio)) {}

    QVariant AS_ApplyUpdates(const QString &ProviderName, const QVariant &Delta, int MaxErrors, QVariant &OwnerData, int &ErrorCount) override
    {
        const TSOAPNode r = chama(QStringLiteral("AS_ApplyUpdates"),
                                  {{QStringLiteral("ProviderName"), ProviderName, {}}, {QStringLiteral("Delta"), Delta, {}},
                                   {QStringLiteral("MaxErrors"), MaxErrors, {}}, {QStringLiteral("OwnerData"), OwnerData, {}}});
        OwnerData = r.ChildText(QStringLiteral("OwnerData"));
        ErrorCount = r.ChildText(QStringLiteral("ErrorCount")).toInt();
        return retorno(r);
    }
    QVariant AS_GetRecords(const QString &ProviderName, int Count, int Options, const QString &CommandText, QVariant &Params, QVariant &OwnerData,
                           int &RecsOut) override
    {
        const TSOAPNode r = chama(QStringLiteral("AS_GetRecords"),
                                  {{QStringLiteral("ProviderName"), ProviderName, {}}, {QStringLiteral("Count"), Count, {}},
                                   {QStringLiteral("Options"), Options, {}}, {QStringLiteral("CommandText"), CommandText, {}},
                                   {QStringLiteral("Params"), Params, {}}, {QStringLiteral("OwnerData"), OwnerData, {}}});
        Params = r.ChildText(QStringLiteral("Params"));
        OwnerData = r.ChildText(QStringLiteral("OwnerData"));
        RecsOut = r.ChildText(QStringLiteral("RecsOut")).toInt();
        return retorno(r);
    }
    QVariant AS_DataRequest(const QString &ProviderName, const QVariant &Data) override
    {
        return retorno(chama(QStringLiteral("AS_DataRequest"), {{QStringLiteral("ProviderName"), ProviderName, {}}, {QStringLiteral("Data"), Data, {}}}));
    }
    QVariant AS_GetProviderNames() override { return retorno(chama(QStringLiteral("AS_GetProviderNames"), {})); }
    QVariant AS_GetParams(const QString &ProviderName, QVariant &OwnerData) override
    {
        const TSOAPNode r =
            chama(QStringLiteral("AS_GetParams"), {{QStringLiteral("ProviderName"), ProviderName, {}}, {QStringLiteral("OwnerData"), OwnerData, {}}});
        OwnerData = r.ChildText(QStringLiteral("OwnerData"));
        return retorno(r);
    }
    QVariant AS_RowRequest(const QString &ProviderName, const QVariant &Row, int RequestType, QVariant &OwnerData) override
    {
        const TSOAPNode r = chama(QStringLiteral("AS_RowRequest"), {{QStringLiteral("ProviderName"), ProviderName, {}},
                                                                     {QStringLiteral("Row"), Row, {}},
                                                                     {QStringLiteral("RequestType"), RequestType, {}},
                                                                     {QStringLiteral("OwnerData"), OwnerData, {}}});
        OwnerData = r.ChildText(QStringLiteral("OwnerData"));
        return retorno(r);
    }
    void AS_Execute(const QString &ProviderName, const QString &CommandText, QVariant &Params, QVariant &OwnerData) override
    {
        const TSOAPNode r = chama(QStringLiteral("AS_Execute"), {{QStringLiteral("ProviderName"), ProviderName, {}},
                                                                  {QStringLiteral("CommandText"), CommandText, {}},
                                                                  {QStringLiteral("Params"), Params, {}},
                                                                  {QStringLiteral("OwnerData"), OwnerData, {}}});
        Params = r.ChildText(QStringLiteral("Params"));
        OwnerData = r.ChildText(QStringLiteral("OwnerData"));
    }
    quint8 XmlArmazenado(const QString &grupo, const QString &chave) override
    {
        return quint8(retorno(chama(QStringLiteral("XmlArmazenado"), {{QStringLiteral("grupo"), grupo, {}}, {QStringLiteral("chave"), chave, {}}}))
                          .toString()
                          .toInt());
    }
    NFeStructArray ConsultaNotasDestinadas(const QString &grupo, const QString &cnpj, const QString &datainicial, const QString &datafinal, int limit,
                                           const QString &customwhere) override
    {
        return lista(chama(QStringLiteral("ConsultaNotasDestinadas"), {{QStringLiteral("grupo"), grupo, {}},
                                                                        {QStringLiteral("cnpj"), cnpj, {}},
                                                                        {QStringLiteral("datainicial"), datainicial, {}},
                                                                        {QStringLiteral("datafinal"), datafinal, {}},
                                                                        {QStringLiteral("limit"), limit, {}},
                                                                        {QStringLiteral("customwhere"), customwhere, {}}}));
    }

private:
    TSOAPNode chama(const QString &operacao, const QList<TSOAPParam> &params) { return m_rio->Invoke(kInterface, operacao, params); }
    std::shared_ptr<THTTPRIO> m_rio;
};

}  // namespace

std::shared_ptr<IZVK> GetIZVK(bool UseWSDL, const QString &Addr, std::shared_ptr<THTTPRIO> HTTPRIO)
{
    QString endereco = Addr;
    if (endereco.isEmpty()) {
        const QVariant v = sys::setting(QStringLiteral("xmlstore/endpoint"));
        if (!v.isValid() || v.toString().trimmed().isEmpty())
            throw Exception(QStringLiteral("Configuração do serviço de XML ausente: [xmlstore] endpoint"));
        QString base = v.toString().trimmed();
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        endereco = base + (UseWSDL ? kWsdlPath : kSoapPath);
    }
    std::shared_ptr<THTTPRIO> rio = HTTPRIO ? std::move(HTTPRIO) : std::make_shared<THTTPRIO>();
    if (UseWSDL) {
        rio->WSDLLocation = endereco;
        rio->Service = QStringLiteral("IZVKservice");
        rio->Port = QStringLiteral("IZVKPort");
    } else {
        rio->URL = endereco;
    }
    return std::make_shared<TZVKProxy>(std::move(rio));
}
