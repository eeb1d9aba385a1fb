/*
 * Sends a CT-e's XML, or its cancellation, to the insurer over SOAP and turns the XML reply into a
 * TXMLAverbacao. AverbaSeguroCTe drives the path: the database row supplies credentials and
 * document, the proxy makes the call, and the reply text goes to the reader. Without a usable row
 * it stops before the address setting is read. A missing address, an oversized reply or unreadable
 * XML ends in an exception, while the insurer's refusal is an ordinary result.
 */
#include "edoc/U_AverbacaoSeguro.h"
#include "xml/XmlErrorText.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "sys/Settings.h"

#include <QDomDocument>

using namespace soap;

namespace {

const QString kInterface = QStringLiteral("ATMWebSvrPortType");
const QString kNamespace = QStringLiteral("urn:ATMWebSvr");
const QString kSoapPath = QStringLiteral("/index.soap");
const QString kWsdlPath = QStringLiteral("/index.soap?wsdl/averbaCTeRequest");

// Registration happens during static initialisation; the bool only gives the lambda something to
// initialise. It must stay below the constants, since objects in one file are constructed in the
// order they appear.
const bool registered = [] {
    InvRegistry().RegisterInterface(kInterface, QStringLiteral("{1C0B4E8B-8C55-4F1B-9E6A-5B2D7A0D3E41}"), kNamespace, QStringLiteral("ISO-8859-1"));
    InvRegistry().RegisterDefaultSOAPAction(kInterface, QStringLiteral("urn:ATMWebSvr#%operationName%"));
    return true;
}();

// The insurer's address belongs to the installation: nothing is built in.
QString enderecoSeguradora()
{
    const QString base = sys::setting(QStringLiteral("averbacao/endpoint")).toString().trimmed();
    if (base.isEmpty())
        throw Exception(QStringLiteral("Configuração do serviço de averbação ausente: [averbacao] endpoint"));
    // The path constants begin with a slash, so all trailing ones go: an address ending in "//"
    // loses both and is joined with exactly one.
    QString b = base;
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b;
}

// The insurer answers a protocol or an error of a few lines: an answer over the installation's
// bound (averbacao/tamanho_maximo_retorno_kb, 1 MB when unset) is refused unread.
qsizetype limiteRetorno()
{
    bool ok = false;
    const int kb = sys::setting(QStringLiteral("averbacao/tamanho_maximo_retorno_kb"), 1024).toInt(&ok);
    // Text that is not a number, zero and negatives also fall back to 1024. The cast comes before
    // the multiplication, so 3,000,000 KB does not overflow a 32-bit int on a 64-bit build.
    return qsizetype(ok && kb > 0 ? kb : 1024) * 1024;
}

// Shares ownership of the transport, which therefore lives as long as the caller keeps the
// interface pointer.
class TATMWebSvrProxy : public ATMWebSvrPortType {
public:
    explicit TATMWebSvrProxy(std::shared_ptr<THTTPRIO> rio) : m_rio(std::move(rio)) {}
    QString averbaCTe20(const QString &usuario, const QString &senha, const QString &codatm, const QString &xmlCTe) override
    {
        const TSOAPNode r = m_rio->Invoke(kInterface, QStringLiteral("averbaCTe20"),
                                          {{QStringLiteral("usuario"), usuario, QStringLiteral("xsd:string")},
                                           {QStringLiteral("senha"), senha, QStringLiteral("xsd:string")},
                                           {QStringLiteral("codatm"), codatm, QStringLiteral("xsd:string")},
                                           {QStringLiteral("xmlCTe"), xmlCTe, QStringLiteral("xsd:string")}});
        // A response without a return value becomes an empty string, which LeRetornoAverbacao then
        // rejects because empty text is no XML document.
        const TSOAPNode *v = r.ReturnValue();
        return v ? v->Text : QString();
    }

private:
    std::shared_ptr<THTTPRIO> m_rio;
};

// A null element gives a null element back, so lookups can be chained without checks and a missing
// tag ends as empty text. Only direct children are searched.
QDomElement filho(const QDomElement &e, const char *nome)
{
    return e.isNull() ? QDomElement() : e.firstChildElement(QLatin1String(nome));
}

QString texto(const QDomElement &e, const char *nome) { return filho(e, nome).text(); }

}  // namespace

std::shared_ptr<ATMWebSvrPortType> ServicoAverbacao(bool UseWSDL, const QString &Addr, std::shared_ptr<THTTPRIO> HTTPRIO)
{
    // A given address is used as it stands, with no path added, and the setting is then not needed
    // at all.
    const QString endereco = Addr.isEmpty() ? enderecoSeguradora() + (UseWSDL ? kWsdlPath : kSoapPath) : Addr;
    std::shared_ptr<THTTPRIO> rio = HTTPRIO ? std::move(HTTPRIO) : std::make_shared<THTTPRIO>();
    // This also replaces the limit on a transport handed in by the caller.
    rio->HTTPWebNode.MaxBodyBytes = limiteRetorno();
    if (UseWSDL) {
        rio->WSDLLocation = endereco;
        rio->Service = QStringLiteral("ATMWebSvr");
        rio->Port = QStringLiteral("ATMWebSvrPort");
    } else {
        rio->URL = endereco;
    }
    return std::make_shared<TATMWebSvrProxy>(std::move(rio));
}

TEnvioAverbacao BuscaDadosEnvioAverbacao(double id_cte)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // Only the first row is read, so with several insurers the lowest ID_CTE_SEGURO wins. NVL
    // matters: a null situation compared with 'C' is unknown in SQL, and the row would drop out.
    q.SQL.SetText(QStringLiteral("SELECT C.ARQUIVO_CTE, C.XML_CANCELAMENTO, S.UTILIZA_WEB_SERVICE, S.CODIGO_ATM, S.USUARIO_WEB_SERVICE,\n"
                                 "       S.SENHA_WEB_SERVICE\n"
                                 "  FROM NOVRA_FIS.CTE C\n"
                                 "  JOIN NOVRA_FIS.CTE_SEGURO CS ON CS.ID_CTE = C.ID_CTE\n"
                                 "  JOIN NOVRA_FIS.SEGURADORA S ON S.ID_SEGURADORA = CS.ID_SEGURADORA\n"
                                 " WHERE C.ID_CTE = :ID_CTE\n"
                                 "   AND C.TIPO_CTE = 0\n"
                                 "   AND CS.RESPONSAVEL_SEGURO = 4\n"
                                 "   AND NVL(CS.SITUACAO_AVERBACAO, 'P') <> 'C'\n"
                                 " ORDER BY CS.ID_CTE_SEGURO"));
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    q.Open();
    TEnvioAverbacao r;
    // The untouched result keeps retorno at -1, which is how AverbaSeguroCTe tells a missing
    // insurer from one without the web service.
    if (q.IsEmpty())
        return r;
    r.utilizaWebService = q.FieldByName(QStringLiteral("UTILIZA_WEB_SERVICE"))->AsInteger() == 1;
    r.usuario = q.FieldByName(QStringLiteral("USUARIO_WEB_SERVICE"))->AsString();
    r.senha = q.FieldByName(QStringLiteral("SENHA_WEB_SERVICE"))->AsString();
    r.codAtm = q.FieldByName(QStringLiteral("CODIGO_ATM"))->AsString();
    r.xmlCte = q.FieldByName(QStringLiteral("ARQUIVO_CTE"))->AsString();
    r.xmlCteCancel = q.FieldByName(QStringLiteral("XML_CANCELAMENTO"))->AsString();
    r.retorno = r.utilizaWebService ? 1 : 0;
    return r;
}

TXMLAverbacao LeRetornoAverbacao(const QString &retorno)
{
    // Checked again here because this function accepts text from any caller, and before the
    // upper-case copy and the tree multiply its memory.
    if (retorno.size() > limiteRetorno())
        throw Exception(QStringLiteral("Retorno da averbação inválido: maior que o limite de %1 KB").arg(limiteRetorno() / 1024));
    TXMLAverbacao r;
    // The kind is settled by a plain text search: AVERBADO wins over TESTE, and a reply with
    // neither tag counts as an error, whatever else it holds.
    const QString upper = retorno.toUpper();
    const char *no = "ERRO";
    r.tipoRetorno = TTipoRetorno::trErroAverbacao;
    if (upper.contains(QLatin1String("<AVERBADO>"))) {
        no = "AVERBADO";
        r.tipoRetorno = TTipoRetorno::trAverbado;
    } else if (upper.contains(QLatin1String("<TESTE>"))) {
        no = "TESTE";
        r.tipoRetorno = TTipoRetorno::trTeste;
    }
    r.XML = retorno;
    // Bounded as the SOAP answer that carried it: the tree is built only of a shallow text.
    CheckXmlNesting(retorno, QStringLiteral("Retorno da averbação"));
    QDomDocument doc;
    QString erro;
    if (!doc.setContent(retorno, &erro))
        throw Exception(QStringLiteral("Retorno da averbação inválido: %1").arg(XmlReaderErrorText(erro)));
    // The answer element must sit directly under the root. If it is absent, the fields below stay
    // empty and no exception is raised.
    const QDomElement resposta = filho(doc.documentElement(), no);
    r.NumDoc = texto(resposta, "NUMDOC");
    r.SerieDoc = texto(resposta, "SERIEDOC");
    r.FilialDoc = texto(resposta, "FILIALDOC");
    r.CNPJEmissor = texto(resposta, "CNPJEMISSOR");
    if (r.tipoRetorno != TTipoRetorno::trErroAverbacao) {
        const QDomElement protocolo = filho(resposta, "PROTOCOLO");
        r.DataAverbacao = texto(protocolo, "DATA");
        r.HoraAverbacao = texto(protocolo, "HORA");
        r.ProtocoloAverbacao = texto(protocolo, "PROTOCOLONUMERO");
        return r;
    }
    const QDomElement detalhe = filho(resposta, "ERRODETALHE");
    r.CodigoErro = texto(detalhe, "CODIGO");
    r.ValorEnviado = texto(detalhe, "VALORENVIADO");
    r.ValorEsperado = texto(detalhe, "VALORESPERADO");
    r.Limite = texto(detalhe, "LIMITE");
    r.DescCompletaErro = texto(detalhe, "DESCCOMPLETA");
    // The code is compared as text, so "1" would not match.
    if (r.CodigoErro == QLatin1String("001")) {
        // Endorsed before: the earlier protocol comes with the error, which stays an error; the
        // workspace logs it and leaves the CT-e's insurance as it stands.
        const QDomElement protocolo = filho(detalhe, "PROTOCOLO");
        // In this case PROTOCOLO sits inside ERRODETALHE, not directly under the answer element as
        // in an accepted reply.
        r.DataAverbacao = texto(protocolo, "DATA");
        r.HoraAverbacao = texto(protocolo, "HORA");
        r.ProtocoloAverbacao = texto(protocolo, "PROTOCOLONUMERO");
    }
    return r;
}

TXMLAverbacao AverbaSeguroCTe(bool cancelamento, double id_cte)
{
    const TEnvioAverbacao envio = BuscaDadosEnvioAverbacao(id_cte);
    if (!envio.utilizaWebService) {
        TXMLAverbacao r;
        // With the web service off, retorno is either -1 (no row found) or 0 (a row whose insurer
        // does not use it).
        r.tipoRetorno = envio.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora : TTipoRetorno::trNaoUtilizaWebService;
        return r;
    }
    const auto servico = ServicoAverbacao(false);
    // Sending and cancelling use the same operation and credentials; only the document differs.
    return LeRetornoAverbacao(servico->averbaCTe20(envio.usuario, envio.senha, envio.codAtm, cancelamento ? envio.xmlCteCancel : envio.xmlCte));
}
