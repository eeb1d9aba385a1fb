#include "SafeTraceSimulator.h"

SafeTraceSimulator::SafeTraceSimulator(const QString &user, const QString &password, bool tls) : m_user(user), m_password(password)
{
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); }, tls);
}

void SafeTraceSimulator::queueAnswer(const QString &text, int status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.emplace_back(status, text);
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
        const int colon = int(decoded.indexOf(QLatin1Char(':')));
        rec.user = decoded.left(colon);
        rec.password = colon < 0 ? QString() : decoded.mid(colon + 1);
    }
    m_received.push_back(rec);
    if (r.method != QLatin1String("POST") || r.path != QLatin1String("/safetrace/xml"))
        return LocalServer::Response{404, QByteArrayLiteral("Not Found"), QByteArrayLiteral("text/plain"), 0};
    if (rec.user != m_user || rec.password != m_password)
        return LocalServer::Response{200, QStringLiteral("FALHA: usuário ou senha inválidos").toUtf8(), QByteArrayLiteral("text/plain; charset=utf-8"), 0};
    if (!m_queue.empty()) {
        const auto a = m_queue.front();
        m_queue.pop_front();
        return LocalServer::Response{a.first, a.second.toUtf8(), QByteArrayLiteral("text/plain; charset=utf-8"), 0};
    }
    return LocalServer::Response{200, QByteArrayLiteral("OK"), QByteArrayLiteral("text/plain; charset=utf-8"), 0};
}
