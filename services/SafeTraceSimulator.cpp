/*
 * Answers the POST of one order's XML by a fixed chain of checks: address, login, then the
 * document itself, with "OK" only when none of them objects. handle records each request before
 * checking it, so received also returns the refused ones. A bad login or document is refused with
 * status 200, so the client has to read the text and not the status. One mutex guards the record
 * and the registered establishments.
 */
#include "SafeTraceSimulator.h"

#include <QDomDocument>

SafeTraceSimulator::SafeTraceSimulator(const QString &user, const QString &password, bool tls) : m_user(user), m_password(password)
{
    // The handler captures this and reads the account, which the initializer list has already set.
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); }, tls);
}

void SafeTraceSimulator::cadastraEstabelecimento(const QString &sif)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_estabelecimentos << sif;
}

// Why the service refuses an order's document; empty when it takes it.
QString SafeTraceSimulator::recusa(const QByteArray &documento) const
{
    // The first objection wins, from the outside in: XML, root, establishment, then box by box.
    // The caller already holds m_mutex, which is not recursive, so locking it here would deadlock.
    QDomDocument doc;
    if (!doc.setContent(documento))
        return QStringLiteral("FALHA: documento XML inválido");
    const QDomElement pedido = doc.documentElement();
    const QString numero = pedido.firstChildElement(QStringLiteral("numeroPedido")).text();
    if (pedido.tagName() != QLatin1String("pedido") || pedido.firstChildElement(QStringLiteral("siglaWebService")).text() != QLatin1String("SAFETRACE") ||
        numero.isEmpty())
        return QStringLiteral("FALHA: documento não é um pedido do serviço");
    const QString sif = pedido.firstChildElement(QStringLiteral("sifFrigorifico")).text();
    if (!m_estabelecimentos.contains(sif))
        return QStringLiteral("FALHA: estabelecimento SIF %1 não cadastrado").arg(sif);
    // An order whose caixas holds no box skips the loop and is taken.
    const QDomNodeList caixas = pedido.firstChildElement(QStringLiteral("caixas")).elementsByTagName(QStringLiteral("caixa"));
    for (int i = 0; i < caixas.count(); ++i) {
        const QDomElement c = caixas.at(i).toElement();
        const QString caixa = c.firstChildElement(QStringLiteral("idCaixa")).text();
        if (caixa.isEmpty())
            return QStringLiteral("FALHA: caixa sem número no pedido %1").arg(numero);
        // A box names only the first ten characters of the order: for order 123456789012 its
        // numeroPedido must be 1234567890.
        if (c.firstChildElement(QStringLiteral("numeroPedido")).text() != numero.left(10))
            return QStringLiteral("FALHA: caixa %1 não pertence ao pedido %2").arg(caixa, numero);
        // A box's origin is the slaughter its boning batch came from (loteDesossa's date).
        if (c.firstChildElement(QStringLiteral("loteDesossa")).firstChildElement(QStringLiteral("inter")).text().isEmpty())
            return QStringLiteral("Registro com falha: caixa %1 sem origem").arg(caixa);
    }
    return QString();
}

std::vector<SafeTraceSimulator::Received> SafeTraceSimulator::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

LocalServer::Response SafeTraceSimulator::handle(const LocalServer::Request &r)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Received rec{r.body, QString(), QString()};
    const QByteArray auth = r.header("Authorization");
    if (auth.startsWith("Basic ")) {
        const QString decoded = QString::fromUtf8(QByteArray::fromBase64(auth.mid(6)));
        // The split is at the first colon, so a password may contain others: "ana:a:b" gives user
        // "ana" and password "a:b". Without a colon, left(-1) keeps the whole text as the user.
        const int colon = int(decoded.indexOf(QLatin1Char(':')));
        rec.user = decoded.left(colon);
        rec.password = colon < 0 ? QString() : decoded.mid(colon + 1);
    }
    m_received.push_back(rec);
    if (r.method != QLatin1String("POST") || r.path != QLatin1String("/safetrace/xml"))
        return LocalServer::Response{404, QByteArrayLiteral("Not Found"), QByteArrayLiteral("text/plain"), 0};
    if (rec.user != m_user || rec.password != m_password)
        return LocalServer::Response{200, QStringLiteral("FALHA: usuário ou senha inválidos").toUtf8(), QByteArrayLiteral("text/plain; charset=utf-8"), 0};
    const QString refused = recusa(r.body);
    if (!refused.isEmpty())
        return LocalServer::Response{200, refused.toUtf8(), QByteArrayLiteral("text/plain; charset=utf-8"), 0};
    return LocalServer::Response{200, QByteArrayLiteral("OK"), QByteArrayLiteral("text/plain; charset=utf-8"), 0};
}
