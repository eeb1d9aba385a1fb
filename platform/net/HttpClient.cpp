/*
 * Sends HTTP and HTTPS requests through httplib and turns transport failures into ENetError with
 * texts that callers can search. The verb helpers only fill an HttpRequest and pass it to send,
 * which calls sendOnce for each hop and, with FollowRedirects set, rewrites the request for the
 * next address. sendOnce checks the address, builds a new connection for that single exchange and
 * copies the answer out, so no socket or cookie is carried from one call to the next. Any HTTP
 * status comes back as a response, while an exception means the request was refused or no
 * acceptable answer arrived.
 */
#include "net/HttpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringDecoder>
#include <QUrl>

#include <httplib.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

// An absent header gives an empty array, so callers cannot tell it from one that is present but
// empty.
QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

QString HttpResponse::decodedText() const
{
    QByteArray charset;
    // For text/xml; charset="ISO-8859-1" the second part matches, mid(8) skips the eight
    // characters of "charset=" and the quotes are dropped, which leaves ISO-8859-1.
    for (QByteArray part : header("Content-Type").split(';')) {
        part = part.trimmed();
        if (part.toLower().startsWith("charset="))
            charset = part.mid(8).trimmed().replace('"', "");
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

QByteArray formBody(const QList<QPair<QString, QString>> &fields)
{
    // Every reserved character percent-encoded, "+" and "&" inside values included.
    QByteArray out;
    for (const auto &f : fields) {
        // Each pair adds at least "=", so a non-empty out means that a pair came before.
        if (!out.isEmpty())
            out += '&';
        // A blank becomes %20 rather than "+": the pairs a=1 and b=x y give a=1&b=x%20y.
        out += QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
    }
    return out;
}

namespace {

// The texts of the socket errors callers know (the numbers of the original platform's sockets).
const QString kRefused = QStringLiteral("Socket Error # 10061\r\nConnection refused.");
const QString kTimedOut = QStringLiteral("Socket Error # 10060\r\nConnection timed out.");
const QString kHostNotFound = QStringLiteral("Socket Error # 11001\r\nHost not found.");
const QString kReadTimedOut = QStringLiteral("Read timed out.");
const QString kClosed = QStringLiteral("Connection Closed Gracefully.");

// httplib reports every failed connect alike; a second connect attempt tells refused from
// unreachable. Returns the errno of the attempt (0 when it connected), or -1 when the name does
// not resolve.
int probeConnect(const std::string &host, int port, int timeoutMs)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *res = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &res) != 0 || !res)
        return -1;
    // Stays as the answer when no address yields a socket.
    int result = ECONNREFUSED;
    // Tries the resolved addresses in turn, IPv4 and IPv6 alike, until one connects; if none does,
    // the error of the last one tried is returned.
    for (addrinfo *ai = res; ai; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0)
            continue;
        // Non-blocking, so that connect returns at once with EINPROGRESS and poll bounds the wait;
        // a blocking connect would last as long as the system's own limit.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        int err = 0;
        if (::connect(fd, ai->ai_addr, ai->ai_addrlen) != 0) {
            err = errno;
            if (err == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                // The limit holds for each address: with 30000 ms and two silent addresses the
                // probe takes up to a minute. A failing poll counts as a time-out too.
                const int n = ::poll(&p, 1, timeoutMs);
                if (n <= 0) {
                    err = ETIMEDOUT;
                } else {
                    // POLLOUT only says that the attempt has ended. SO_ERROR tells how: 0 for
                    // connected, otherwise its errno.
                    socklen_t len = sizeof(err);
                    getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                }
            }
        }
        ::close(fd);
        result = err;
        if (err == 0)
            break;
    }
    freeaddrinfo(res);
    return result;
}

// Meant for a verification that has already failed: when the certificate chain itself is
// X509_V_OK, the host name is what remains to blame.
QString verifyText(long verifyResult)
{
    if (verifyResult == X509_V_OK)
        return QStringLiteral("certificate verify failed (host name mismatch)");
    return QStringLiteral("certificate verify failed (%1)").arg(QString::fromLatin1(X509_verify_cert_error_string(verifyResult)));
}

// Headers that carry a secret of their own: a token or password any reader of plain http:// could
// reuse (a Bearer or Basic authorisation, the slip service's software-house token, the document
// manager's account cookie).
bool carriesCredential(const HttpHeaders &headers)
{
    // sendOnce uses this list to refuse plain http, and send uses it to drop headers when the
    // origin changes, so a new secret header has to be added here to get both.
    for (const auto &h : headers) {
        const QByteArray name = h.first.trimmed().toLower();
        if (name == "authorization" || name == "proxy-authorization" || name == "cookie" || name == "token-sh")
            return true;
    }
    return false;
}

}  // namespace

namespace {

// 300 and 304 are not in the list, so send returns them to the caller as they are.
bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// The scheme counts as well: going from https to http on the same host is a change of origin.
// Missing ports are filled in from each scheme before they are compared.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(a.scheme().toLower() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme().toLower() == QLatin1String("https") ? 443 : 80);
}

}  // namespace

HttpResponse HttpClient::send(const HttpRequest &request) const
{
    HttpResponse r = sendOnce(request);
    if (!FollowRedirects)
        return r;
    HttpRequest next = request;
    // Five hops mean at most six requests. If the sixth answer is again a redirect, that answer is
    // returned and no error is raised; the same goes for a redirect without a Location.
    for (int hop = 0; hop < 5 && isRedirect(r.status) && !r.header("Location").isEmpty(); ++hop) {
        const QUrl from(next.url);
        // Location may be relative, and it is resolved against the address of the latest hop, not
        // the first one.
        const QUrl to = from.resolved(QUrl(QString::fromUtf8(r.header("Location"))));
        if (!sameOrigin(from, to)) {
            // Credentials were given for the first address only.
            next.userName.clear();
            next.password.clear();
            HttpHeaders kept;
            for (const auto &h : next.headers)
                if (!carriesCredential({h}))
                    kept.append(h);
            // next lives through the whole loop, so credentials dropped here stay dropped even
            // when a later hop leads back to the first origin.
            next.headers = kept;
        }
        // A POST answered with 302 goes on as a GET without a body, a PUT answered with 302 stays
        // a PUT, and 307 and 308 repeat method and body.
        if (r.status == 303 || ((r.status == 301 || r.status == 302) && next.method.toUpper() == QLatin1String("POST"))) {
            next.method = QStringLiteral("GET");
            next.body.clear();
            next.contentType.clear();
        }
        // Fully encoded, because sendOnce parses the address strictly and sends the target as it
        // stands.
        next.url = to.toString(QUrl::FullyEncoded);
        r = sendOnce(next);
    }
    return r;
}

HttpResponse HttpClient::sendProcessingEvents(const HttpRequest &request) const
{
    // The request is copied into the worker but the client is used through its pointer, so an
    // event handler must neither destroy this client nor change its settings until the call
    // returns.
    auto pending = std::async(std::launch::async, [this, request] { return send(request); });
    while (pending.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // get rethrows in this thread whatever send threw in the worker, so callers catch ENetError
    // just as they do with send.
    return pending.get();
}

HttpResponse HttpClient::sendOnce(const HttpRequest &request) const
{
    const QUrl url(request.url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty())
        throw ENetError(NetErrorKind::Other, QStringLiteral("Endereço inválido: %1").arg(request.url));
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw ENetError(NetErrorKind::Other, QStringLiteral("Protocolo não suportado: %1").arg(url.scheme()));
    const bool tls = scheme == QLatin1String("https");
    // Tested before a client exists, so nothing has reached the network when this raises. The
    // message leaves out user, path and query, which keeps them from being shown or logged with
    // the error.
    if (!tls && !AllowBasicOverHttp && (!request.userName.isEmpty() || !request.password.isEmpty() || carriesCredential(request.headers)))
        throw ENetError(NetErrorKind::Other,
                        QStringLiteral("Credenciais não são enviadas por http:// sem criptografia (%1): use https:// "
                                       "ou permita-o expressamente na configuração do serviço")
                            .arg(url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery)));
    // The encoded form turns a host name with accents into its ASCII (punycode) form, the one that
    // name resolution and certificates use.
    const std::string host = url.host(QUrl::FullyEncoded).toStdString();
    const int port = url.port(tls ? 443 : 80);

    // Held by the base class so that the settings and the sending below serve both kinds of
    // connection.
    std::unique_ptr<httplib::ClientImpl> cli;
    if (tls) {
        auto ssl = std::make_unique<httplib::SSLClient>(host, port);
        ssl->enable_server_certificate_verification(VerifyPeer);
        if (!CaFile.isEmpty())
            ssl->set_ca_cert_path(CaFile.toStdString());
        cli = std::move(ssl);
    } else {
        cli = std::make_unique<httplib::ClientImpl>(host, port);
    }
    cli->set_connection_timeout(std::chrono::milliseconds(ConnectTimeout));
    cli->set_read_timeout(std::chrono::milliseconds(ReadTimeout));
    cli->set_write_timeout(std::chrono::milliseconds(ReadTimeout));
    cli->set_keep_alive(false);
    // Redirects are left to send, which removes credentials when the origin changes; followed
    // inside the library they would bypass that step.
    cli->set_follow_location(false);
    // The target is already encoded (QUrl, fully encoded): encoding it again turns a "+" that
    // stands for a blank into "%2B".
    cli->set_url_encode(false);

    httplib::Request req;
    req.method = request.method.toUpper().toStdString();
    QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
    // The request line needs a path: an address with only a host and ?x=1 asks for /?x=1. A
    // fragment is not copied, as it has no place in a request.
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    req.path = path.toStdString();
    if (!UserAgent.isEmpty())
        req.headers.emplace("User-Agent", UserAgent.toStdString());
    if (!request.userName.isEmpty() || !request.password.isEmpty()) {
        const QByteArray credentials = (request.userName + QLatin1Char(':') + request.password).toUtf8().toBase64();
        req.headers.emplace("Authorization", "Basic " + credentials.toStdString());
    }
    if (!request.contentType.isEmpty())
        req.headers.emplace("Content-Type", request.contentType.toStdString());
    // httplib keeps headers in a multimap, so emplace adds a line and replaces none: a name
    // already set above is sent twice if the caller passes it too.
    for (const auto &h : request.headers)
        req.headers.emplace(h.first.toStdString(), h.second.toStdString());
    // The explicit size keeps a body that contains zero bytes whole.
    req.body.assign(request.body.constData(), size_t(request.body.size()));

    QByteArray recebido;
    bool excedeu = false;
    // With a receiver set, httplib delivers the body here in pieces and leaves res->body empty,
    // which is why the answer's body is chosen by MaxBodyBytes again at the end.
    if (MaxBodyBytes > 0)
        req.content_receiver = [&](const char *data, size_t n, uint64_t, uint64_t) {
            // Tested before appending: with a limit of 1000 and 900 bytes held, a piece of 200 is
            // refused, while one of 100 fills the limit exactly and passes.
            if (recebido.size() + qsizetype(n) > MaxBodyBytes) {
                excedeu = true;
                return false;
            }
            recebido.append(data, qsizetype(n));
            return true;
        };

    QElapsedTimer elapsed;
    elapsed.start();
    httplib::Result res = cli->send(req);
    // Returning false from the receiver also makes send fail, so this comes before the general
    // errors to keep its own message.
    if (excedeu)
        throw ENetError(NetErrorKind::Other, QStringLiteral("A resposta do servidor passa do limite de %1 KB e foi recusada.").arg(MaxBodyBytes / 1024));
    if (!res) {
        switch (res.error()) {
        case httplib::Error::ConnectionTimeout:
            throw ENetError(NetErrorKind::TimedOut, kTimedOut);
        case httplib::Error::Connection: {
            // The probe is a new connection after the failed one, so reporting this error can take
            // up to another ConnectTimeout per address.
            const int err = probeConnect(host, port, ConnectTimeout);
            if (err == -1)
                throw ENetError(NetErrorKind::HostNotFound, kHostNotFound);
            if (err == ECONNREFUSED)
                throw ENetError(NetErrorKind::Refused, kRefused);
            if (err == ETIMEDOUT)
                throw ENetError(NetErrorKind::TimedOut, kTimedOut);
            throw ENetError(NetErrorKind::Other, QStringLiteral("Socket Error # %1\r\n%2").arg(err).arg(QString::fromLocal8Bit(strerror(err))));
        }
        case httplib::Error::SSLServerVerification: {
            auto *ssl = dynamic_cast<httplib::SSLClient *>(cli.get());
            throw ENetError(NetErrorKind::Tls, QStringLiteral("Error connecting with SSL.\r\n") + verifyText(ssl ? ssl->get_openssl_verify_result() : 0));
        }
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
            throw ENetError(NetErrorKind::Tls, QStringLiteral("Error connecting with SSL.\r\n") + QString::fromStdString(httplib::to_string(res.error())));
        // With ReadTimeout at 120000, a failure from 119950 ms on is reported as a time-out and an
        // earlier one as a closed connection. The clock started before connecting, so connecting
        // and sending count in that time.
        case httplib::Error::Read:
            // The library reports a read time-out and a connection closed without an answer alike.
            if (elapsed.elapsed() + 50 >= ReadTimeout)
                throw ENetError(NetErrorKind::TimedOut, kReadTimedOut);
            throw ENetError(NetErrorKind::Other, kClosed);
        default:
            throw ENetError(NetErrorKind::Other, QStringLiteral("Erro de comunicação: %1").arg(QString::fromStdString(httplib::to_string(res.error()))));
        }
    }
    HttpResponse out;
    out.status = res->status;
    out.reason = QString::fromStdString(res->reason);
    for (const auto &h : res->headers)
        out.headers.append({QByteArray::fromStdString(h.first), QByteArray::fromStdString(h.second)});
    out.body = MaxBodyBytes > 0 ? recebido : QByteArray::fromStdString(res->body);
    return out;
}

HttpResponse HttpClient::get(const QString &url, const HttpHeaders &headers) const
{
    HttpRequest r;
    r.url = url;
    r.headers = headers;
    return send(r);
}

// Shared by post, put and del, which differ in the method's name alone.
static HttpRequest withBody(const char *method, const QString &url, const QByteArray &body, const QString &contentType, const HttpHeaders &headers)
{
    HttpRequest r;
    r.method = QString::fromLatin1(method);
    r.url = url;
    r.body = body;
    r.contentType = contentType;
    r.headers = headers;
    return r;
}

HttpResponse HttpClient::post(const QString &url, const QByteArray &body, const QString &contentType, const HttpHeaders &headers) const
{
    return send(withBody("POST", url, body, contentType, headers));
}

HttpResponse HttpClient::put(const QString &url, const QByteArray &body, const QString &contentType, const HttpHeaders &headers) const
{
    return send(withBody("PUT", url, body, contentType, headers));
}

HttpResponse HttpClient::del(const QString &url, const QByteArray &body, const QString &contentType, const HttpHeaders &headers) const
{
    return send(withBody("DELETE", url, body, contentType, headers));
}

}  // namespace net
