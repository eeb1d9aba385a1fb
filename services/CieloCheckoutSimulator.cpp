/*
 * Plays a card checkout in memory: it issues a bearer token, creates and deletes payment links and
 * reports their payments. handle() takes each request under one lock, records it, serves the token
 * path or checks the token, finds the order concerned, applies that order's script and only then
 * routes by path and method. The maps link the steps: creating a link stores its order, and asking
 * for the link's payments stores a checkout number. An order query finds its script through that
 * number, so the payments query has to come first.
 */
#include "CieloCheckoutSimulator.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

// A body that is not a JSON object gives an empty object, not an error.
QJsonObject CieloCheckoutSimulator::Received::json() const { return QJsonDocument::fromJson(body).object(); }

CieloCheckoutSimulator::CieloCheckoutSimulator(const QString &clientId, const QString &clientSecret) : m_id(clientId), m_secret(clientSecret)
{
    m_server = std::make_unique<LocalServer>([this](const LocalServer::Request &r) { return handle(r); });
}

// Replaces an earlier script of the order. It is looked up at each request, so it also applies to
// links created before.
void CieloCheckoutSimulator::script(const QString &orderNumber, const Script &s)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[orderNumber] = s;
}

// Changes only the expires_in that later token answers report. handle() keeps no clock, so a token
// stays valid until the next one is issued.
void CieloCheckoutSimulator::tokenLifetime(int seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lifetime = seconds;
}

std::vector<CieloCheckoutSimulator::Received> CieloCheckoutSimulator::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

// The prefix needs its leading slash, as in "/links". Requests refused with 401 are counted too.
int CieloCheckoutSimulator::count(const QString &pathPrefix) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const Received &r : m_received)
        n += r.path.startsWith(pathPrefix) ? 1 : 0;
    return n;
}

QString CieloCheckoutSimulator::issuedToken() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_token;
}

LocalServer::Response CieloCheckoutSimulator::json(int status, const QJsonObject &o)
{
    return LocalServer::Response{status, QJsonDocument(o).toJson(QJsonDocument::Compact), QByteArrayLiteral("application/json"), 0};
}

LocalServer::Response CieloCheckoutSimulator::handle(const LocalServer::Request &request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.push_back(Received{request.method, request.path, request.query, request.body, request.header("Authorization")});
    // mid(1) drops the leading slash, so "/links/abc/payments" gives "links", "abc" and
    // "payments". parts.value() returns an empty string for a part that is not there, so short
    // paths need no length check.
    const QStringList parts = request.path.mid(1).split(QLatin1Char('/'));
    const QString agora = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);

    if (request.path == QLatin1Char('/') + QLatin1String(kToken)) {
        const QByteArray esperado = "Basic " + (m_id + QLatin1Char(':') + m_secret).toUtf8().toBase64();
        if (request.method != QLatin1String("POST") || request.header("Authorization") != esperado)
            return json(401, {{QStringLiteral("error"), QStringLiteral("invalid_client")}});
        // Only one token is held: issuing a new one makes the earlier one fail with 401.
        m_token = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return json(200, {{QStringLiteral("access_token"), m_token}, {QStringLiteral("token_type"), QStringLiteral("bearer")}, {QStringLiteral("expires_in"), m_lifetime}});
    }
    // Without the empty test, a bare "Bearer " header would match before a token had been issued.
    if (m_token.isEmpty() || request.header("Authorization") != "Bearer " + m_token.toUtf8())
        return json(401, {{QStringLiteral("message"), QStringLiteral("Authorization has been denied for this request.")}});

    // The order the request is about, and its script.
    QString pedido;
    if (parts.value(0) == QLatin1String(kLinks) && parts.size() == 1) {
        // mid(6) cuts the prefix "Pedido", so "Pedido123" names the order "123".
        pedido = QJsonDocument::fromJson(request.body).object().value(QLatin1String("SoftDescriptor")).toString().mid(6);
    } else if (parts.value(0) == QLatin1String(kLinks)) {
        pedido = m_linkOrder.value(parts.value(1));
    } else if (parts.value(0) == QLatin1String(kOrders)) {
        pedido = m_checkoutOrder.value(parts.value(1));
    }
    // An order without a script gets the defaults: no HTTP error, no delay and a payment reported
    // as "PAID".
    const Script s = m_scripts.value(pedido);
    auto comAtraso = [&s](LocalServer::Response r) {
        r.delayMs = s.delayMs;
        return r;
    };
    // Answers before the routing, so a scripted error creates no link and removes none.
    if (s.status)
        return comAtraso(LocalServer::Response{s.status, s.body, QByteArrayLiteral("application/json"), 0});

    if (parts.value(0) == QLatin1String(kLinks) && parts.size() == 1 && request.method == QLatin1String("POST")) {
        const QJsonObject link = QJsonDocument::fromJson(request.body).object();
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_linkOrder[id] = pedido;
        // The price arrives as text, such as "2990", and goes back as the number 2990.
        m_linkPrice[id] = link.value(QLatin1String("price")).toString().toLongLong();
        QJsonObject r = link;
        r.insert(QStringLiteral("id"), id);
        r.insert(QStringLiteral("shortUrl"), QStringLiteral("https://checkout.example/%1").arg(m_next++));
        r.insert(QStringLiteral("price"), m_linkPrice[id]);
        return comAtraso(json(201, r));
    }
    if (parts.value(0) == QLatin1String(kLinks) && parts.size() == 2 && request.method == QLatin1String("DELETE")) {
        if (!m_linkOrder.contains(parts.value(1)))
            return comAtraso(json(404, {{QStringLiteral("message"), QStringLiteral("Link not found")}}));
        // The tests below and above look the link up in m_linkOrder, so removing this entry is
        // enough to make later payment queries and a second DELETE answer 404.
        m_linkOrder.remove(parts.value(1));
        return comAtraso(LocalServer::Response{204, QByteArray(), QByteArrayLiteral("application/json"), 0});
    }
    if (parts.value(0) == QLatin1String(kLinks) && parts.value(2) == QLatin1String("payments")) {
        if (s.expired404 || !m_linkOrder.contains(parts.value(1)))
            return comAtraso(LocalServer::Response{404, QByteArray(), QByteArrayLiteral("application/json"), 0});
        // Derived from the order, "CK123" for order "123", so repeated queries give the same
        // number and do not add entries.
        const QString numero = QStringLiteral("CK%1").arg(pedido);
        m_checkoutOrder[numero] = pedido;
        const QJsonObject pagamento{{QStringLiteral("price"), m_linkPrice.value(parts.value(1))}, {QStringLiteral("status"), s.paymentStatus},
                                    {QStringLiteral("createdDate"), agora}};
        return comAtraso(json(200, {{QStringLiteral("orders"), QJsonArray{QJsonObject{{QStringLiteral("orderNumber"), numero}, {QStringLiteral("payment"), pagamento}}}}}));
    }
    if (parts.value(0) == QLatin1String(kOrders) && parts.size() == 2 && request.method == QLatin1String("GET")) {
        const QJsonObject pagamento{{QStringLiteral("status"), s.paymentStatus}, {QStringLiteral("createdDate"), agora}, {QStringLiteral("finishedDate"), agora},
                                    {QStringLiteral("brand"), QStringLiteral("Visa")}, {QStringLiteral("authorizationCode"), QStringLiteral("000123")}};
        return comAtraso(json(200, {{QStringLiteral("cart"), QJsonObject{{QStringLiteral("items"), QJsonArray{QJsonObject{{QStringLiteral("unitPrice"), 0}}}}}},
                                    {QStringLiteral("payment"), pagamento}}));
    }
    // Neither operation is remembered: later payment queries still report the paymentStatus of the
    // script.
    if (parts.value(0) == QLatin1String(kOrders) && (parts.value(2) == QLatin1String("capture") || parts.value(2) == QLatin1String("void")) &&
        request.method == QLatin1String("PUT"))
        return comAtraso(json(200, {{QStringLiteral("status"), parts.value(2) == QLatin1String("capture") ? 2 : 5}}));
    // Also reached by a known path with the wrong method, and answered without the script's delay.
    return json(404, {{QStringLiteral("message"), QStringLiteral("No resource")}});
}
