#pragma once
// A small HTTP or HTTPS server on 127.0.0.1 at a free port, answering in threads of its own, for
// the simulators of the outside services. HTTPS uses a self-signed certificate made at start.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class LocalServer {
public:
    struct Request {
        QString method;
        QString path;
        QString query;
        QByteArray target;  // the request target as sent (path and query, still encoded)
        QList<QPair<QByteArray, QByteArray>> headers = {};
        QByteArray body;
        QByteArray header(const QByteArray &name) const;
    };
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = QByteArrayLiteral("text/plain");
        int delayMs = 0;  // held back this long before answering
        QList<QPair<QByteArray, QByteArray>> headers = {};
    };
    // Called from the server's threads.
    using Handler = std::function<Response(const Request &)>;

    explicit LocalServer(Handler handler, bool tls = false);
    ~LocalServer();
    LocalServer(const LocalServer &) = delete;
    LocalServer &operator=(const LocalServer &) = delete;

    int port() const;
    QString baseUrl() const;  // http(s)://127.0.0.1:port
    bool tls() const;
    QByteArray certificatePem() const;  // the self-signed certificate (HTTPS only)

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
