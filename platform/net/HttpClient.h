#pragma once
// A synchronous HTTP client in the manner of the one the system was written on: one request per
// call, the answer's status and body whatever the status, and transport failures raised as
// ENetError with the socket-error texts callers look into ("Socket Error # 10061" for a refused
// connection). HTTPS verifies the server's certificate against the system's trusted store.
#include "db/DatabaseError.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace net {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

enum class NetErrorKind { Refused, TimedOut, HostNotFound, Tls, Other };

class ENetError : public Exception {
public:
    ENetError(NetErrorKind kind, const QString &message) : Exception(message), m_kind(kind) {}
    NetErrorKind Kind() const { return m_kind; }

private:
    NetErrorKind m_kind;
};

struct HttpRequest {
    QString method = QStringLiteral("GET");
    QString url;
    HttpHeaders headers;     // sent in this order, after the client's own
    QByteArray body;
    QString contentType;     // empty: none (or the library's default when there is a body)
    QString userName;        // basic authentication, sent with the request (no challenge round)
    QString password;
};

struct HttpResponse {
    int status = 0;
    QString reason;
    HttpHeaders headers;
    QByteArray body;

    bool ok() const { return status >= 200 && status <= 299; }
    QString text() const { return QString::fromUtf8(body); }
    // The body decoded with the character set its Content-Type declares (UTF-8 when it declares
    // none or one this platform does not know).
    QString decodedText() const;
    QByteArray header(const QByteArray &name) const;  // first value, case-insensitive name
};

class HttpClient {
public:
    int ConnectTimeout = 30000;  // milliseconds
    int ReadTimeout = 120000;    // milliseconds, also for writing the request
    bool VerifyPeer = true;      // HTTPS: check the certificate and the host name
    QString CaFile;              // HTTPS: trusted certificates (PEM); empty: the system's store
    QString UserAgent;           // empty: the library's own
    // Credentials travel readable over plain http:// (user and password, an Authorization or
    // Proxy-Authorization header, the slip service's "token-sh", a cookie): only when the
    // service's setting says so; otherwise such a request is refused before anything is sent.
    bool AllowBasicOverHttp = false;
    // Redirects (301, 302, 303, 307, 308) followed up to five times; credentials travel only to the
    // scheme, host and port they were given for, and 303 (or 301/302 after a POST) turns into a GET.
    bool FollowRedirects = false;
    // Largest body read (0: no bound): a longer answer is refused as it arrives, before it is
    // held whole.
    qsizetype MaxBodyBytes = 0;

    // Raises ENetError when no answer arrives; every HTTP status is an answer.
    HttpResponse send(const HttpRequest &request) const;
    // The same, sent from a worker thread while this thread goes on handling its events, so a
    // window repaints during a slow answer (its caller keeps its own controls from re-entering).
    HttpResponse sendProcessingEvents(const HttpRequest &request) const;

    HttpResponse get(const QString &url, const HttpHeaders &headers = {}) const;
    HttpResponse post(const QString &url, const QByteArray &body, const QString &contentType, const HttpHeaders &headers = {}) const;
    HttpResponse put(const QString &url, const QByteArray &body, const QString &contentType, const HttpHeaders &headers = {}) const;
    HttpResponse del(const QString &url, const QByteArray &body = {}, const QString &contentType = {}, const HttpHeaders &headers = {}) const;

private:
    HttpResponse sendOnce(const HttpRequest &request) const;
};

// application/x-www-form-urlencoded body of name=value pairs, UTF-8.
QByteArray formBody(const QList<QPair<QString, QString>> &fields);

}  // namespace net
