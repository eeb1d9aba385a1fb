/*
 * Builds SOAP 1.2 channels that carry the token in their header, and keeps the last request and
 * response as text for the log. Two hooks on each channel do the work: one rewrites the outgoing
 * bytes and copies them without the token, the other copies the answer. Channels of one transport
 * share the same copies, so a later exchange replaces an earlier one.
 */
#include "transport/tms/TransporteTMS.h"

#include <QRegularExpression>

namespace tms {

struct TTransporteTMS::Copias {
    QString requisicao;
    QString resposta;

    void antesDeEnviar(QByteArray &request)
    {
        // The rewrite must come first: SemToken looks for the rewritten Token tag and would not
        // match the prefixed one.
        request = ReescreveRequisicao(request);
        requisicao = SemToken(QString::fromUtf8(request));
    }
    void aoReceber(const QByteArray &response) { resposta = QString::fromUtf8(response); }
};

void TSOAPCredentials::WriteHeader(soap::TSOAPWriter &w) const { w.TextElement(w.EnvelopeNamespace, QStringLiteral("Token"), Token); }

TTransporteTMS::TTransporteTMS(const QString &token) : m_token(token), m_copias(std::make_shared<Copias>()) {}

std::shared_ptr<soap::THTTPRIO> TTransporteTMS::NovoHTTPRIO() const
{
    auto rio = std::make_shared<soap::THTTPRIO>();
    rio->EnvelopeVersion = soap::TSOAPVersion::Soap12;
    rio->HttpVersion = soap::TSOAPVersion::Soap12;
    rio->HeaderObjects.append(std::make_shared<TSOAPCredentials>(m_token));
    // The hooks hold the copies, not this object: a transport may outlive its maker.
    const std::shared_ptr<Copias> copias = m_copias;
    rio->OnBeforeExecute = [copias](const QString &, QByteArray &request) { copias->antesDeEnviar(request); };
    rio->OnAfterExecute = [copias](const QString &, QByteArray &response) { copias->aoReceber(response); };
    return rio;
}

// Replaces exact tags only. A second pass changes nothing, because the new opening tags carry an
// attribute and no longer match.
QByteArray TTransporteTMS::ReescreveRequisicao(const QByteArray &request)
{
    QByteArray r = request;
    r.replace("<SOAP-ENV:Token>", "<Token xmlns=\"Token\">");
    r.replace("</SOAP-ENV:Token>", "</Token>");
    r.replace("<Produto>", "<Produto xmlns=\"" + soap::DataContractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pedido")).toUtf8() + "\">");
    r.replace("<Motorista>", "<Motorista xmlns=\"" + soap::DataContractNamespace(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga")).toUtf8() + "\">");
    return r;
}

QString TTransporteTMS::SemToken(const QString &request)
{
    // Text up to the next tag is dropped and both tags stay: <Token xmlns="Token">abc</Token>
    // becomes <Token xmlns="Token"></Token>.
    static const QRegularExpression token(QStringLiteral("(<Token xmlns=\"Token\">)[^<]*(</Token>)"));
    QString r = request;
    r.replace(token, QStringLiteral("\\1\\2"));
    return r;
}

void TTransporteTMS::httpRioBeforeExecute(const QString &, QByteArray &SOAPRequest) const { m_copias->antesDeEnviar(SOAPRequest); }

void TTransporteTMS::httpRioAfterExecute(const QString &, QByteArray &SOAPResponse) const { m_copias->aoReceber(SOAPResponse); }

QString TTransporteTMS::RequisicaoLog() const { return m_copias->requisicao; }

// Empty until a first answer arrives; sending a new request does not clear it.
QString TTransporteTMS::RespostaLog() const { return m_copias->resposta; }

}  // namespace tms
