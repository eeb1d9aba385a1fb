/*
 * Keeps a log of received requests and answers them from a script that the test can change while
 * the server runs. Requests arrive at handle() through the callback given to the server, while the
 * script and the log are reached from the test's calls, so both are guarded by m_mutex. A queued
 * answer is spent once; with the queue empty the standing answer is repeated.
 */
#include "WebhookSimulator.h"

#include <QJsonDocument>

QJsonObject WebhookSimulator::Received::json() const { return QJsonDocument::fromJson(body).object(); }

WebhookSimulator::WebhookSimulator(bool tls)
{
    m_answer = LocalServer::Response{200, QByteArrayLiteral("{\"status\":\"OK\",\"message\":\"Reclassifica\xc3\xa7\xc3\xa3o recebida\"}"),
                                     QByteArrayLiteral("application/json"), 0};
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); }, tls);
}

void WebhookSimulator::answerWith(int status, const QByteArray &body, const QByteArray &contentType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The delay set by delayAnswers() survives a change of answer.
    const int delay = m_answer.delayMs;
    m_answer = LocalServer::Response{status, body, contentType, delay};
}

void WebhookSimulator::queueAnswer(int status, const QByteArray &body, const QByteArray &contentType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(LocalServer::Response{status, body, contentType, m_answer.delayMs});
}

void WebhookSimulator::delayAnswers(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answer.delayMs = ms;
    // Queued answers carry their own copy of the delay, so they are updated too.
    for (auto &q : m_queue)
        q.delayMs = ms;
}

std::vector<WebhookSimulator::Received> WebhookSimulator::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

int WebhookSimulator::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_received.size());
}

LocalServer::Response WebhookSimulator::handle(const LocalServer::Request &request)
{
    Received r;
    r.method = request.method;
    r.path = request.path;
    r.body = request.body;
    r.contentType = request.header("Content-Type");
    r.contentEncoding = request.header("Content-Encoding");
    r.accept = request.header("Accept");
    r.userAgent = request.header("User-Agent");
    r.authorization = request.header("Authorization");
    if (r.authorization.startsWith("Basic ")) {
        const QString decoded = QString::fromUtf8(QByteArray::fromBase64(r.authorization.mid(6)));
        const int colon = int(decoded.indexOf(QLatin1Char(':')));
        r.user = decoded.left(colon);
        // Without a colon, left(-1) has kept the whole text as the user, and the password stays
        // null.
        r.password = colon < 0 ? QString() : decoded.mid(colon + 1);
    }
    // Recording and choosing the answer share one lock, so concurrent requests take queued answers
    // in the order they are logged.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.push_back(r);
    if (!m_queue.empty()) {
        LocalServer::Response a = m_queue.front();
        m_queue.pop_front();
        return a;
    }
    return m_answer;
}
