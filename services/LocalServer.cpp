/*
 * Wraps an httplib server so that a simulator only supplies a function from Request to Response.
 * The constructor builds the HTTP or HTTPS server, routes the HTTP methods to one lambda that
 * converts the request, calls the handler and converts its answer, then binds a port and starts
 * the listening thread. The destructor stops the server and joins that thread before Impl is
 * freed. The handler runs on the library's threads, possibly several at once, so it has to guard
 * its own state.
 */
#include "LocalServer.h"

#include <httplib.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>
#include <thread>

// The first header of that name wins, and case does not matter. A missing header gives an empty
// array, so the caller cannot tell it from an empty one by comparing.
QByteArray LocalServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

namespace {

// A key and a one-day certificate for 127.0.0.1, signed by itself.
struct SelfSigned {
    EVP_PKEY *key = nullptr;
    X509 *cert = nullptr;

    SelfSigned()
    {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        if (!key || !cert)
            throw std::runtime_error("self-signed certificate: key generation failed");
        // The version field counts from zero: 2 means X.509 v3, which the extensions below need.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), long(std::time(nullptr)));
        // Starts a minute in the past, so a small clock difference does not make the certificate
        // look not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME *name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Simulador local"), -1, -1, 0);
        // The same name as issuer and subject is what marks it as self-signed. The name is copied,
        // so both entries must be added before this.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // Clients check an IP address against subjectAltName, so the address in CN alone would not
        // do. CA:TRUE lets a client take the certificate as its own trust root.
        for (const char *ext : {"subjectAltName", "basicConstraints"}) {
            const char *value = std::string(ext) == "subjectAltName" ? "IP:127.0.0.1" : "critical,CA:TRUE";
            X509_EXTENSION *e = X509V3_EXT_conf(nullptr, &ctx, ext, value);
            if (e) {
                // X509_add_ext() stores a copy, so e still has to be freed here.
                X509_add_ext(cert, e, -1);
                X509_EXTENSION_free(e);
            }
        }
        // Must come last, since the signature covers all the fields set above.
        if (!X509_sign(cert, key, EVP_sha256()))
            throw std::runtime_error("self-signed certificate: signing failed");
    }
    ~SelfSigned()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    QByteArray pem() const
    {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char *data = nullptr;
        // data points into the BIO's own memory, so the bytes are copied before BIO_free().
        const long n = BIO_get_mem_data(bio, &data);
        QByteArray out(data, int(n));
        BIO_free(bio);
        return out;
    }
};

}  // namespace

struct LocalServer::Impl {
    Handler handler;
    // Declared before the server, so it is destroyed after the server that was built from it.
    std::unique_ptr<SelfSigned> certificate;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
};

LocalServer::LocalServer(Handler handler, bool tls) : d(std::make_unique<Impl>())
{
    d->handler = std::move(handler);
    if (tls) {
        d->certificate = std::make_unique<SelfSigned>();
        d->server = std::make_unique<httplib::SSLServer>(d->certificate->cert, d->certificate->key);
    } else {
        d->server = std::make_unique<httplib::Server>();
    }
    if (!d->server->is_valid())
        throw std::runtime_error("local server: set-up failed");
    // Holds this, which stays valid because the class cannot be copied and the destructor joins
    // the thread.
    auto serveBody = [this](const httplib::Request &req, httplib::Response &res, const std::string &body) {
        Request r;
        r.method = QString::fromStdString(req.method);
        r.path = QString::fromStdString(req.path);
        r.target = QByteArray::fromStdString(req.target);
        for (const auto &h : req.headers)
            r.headers.append({QByteArray::fromStdString(h.first), QByteArray::fromStdString(h.second)});
        r.body = QByteArray::fromStdString(body);
        // Rebuilt from httplib's decoded parameters, so order and encoding can differ from what
        // was sent; r.target keeps the raw text.
        QStringList query;
        for (const auto &p : req.params)
            query << QString::fromStdString(p.first) + QLatin1Char('=') + QString::fromStdString(p.second);
        r.query = query.join(QLatin1Char('&'));
        Response answer;
        // An exception from the handler reaches the client as a 500 with its text instead of
        // ending the request without a cause.
        try {
            answer = d->handler(r);
        } catch (const std::exception &e) {
            answer = Response{500, QByteArray("simulator failure: ") + e.what(), "text/plain", 0};
        }
        // The wait blocks only the thread serving this request.
        if (answer.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
        res.status = answer.status;
        res.set_content(answer.body.toStdString(), answer.contentType.toStdString());
        for (const auto &h : answer.headers)
            res.set_header(h.first.toStdString(), h.second.toStdString());
    };
    auto serve = [serveBody](const httplib::Request &req, httplib::Response &res) { serveBody(req, res, req.body); };
    // POST bodies are read by the handler itself: the library caps form-encoded bodies at 8 KB,
    // smaller than a batch of documents.
    d->server->Get(".*", serve);
    d->server->Post(".*", [serveBody](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
        std::string body;
        reader([&body](const char *data, size_t length) {
            body.append(data, length);
            return true;
        });
        serveBody(req, res, body);
    });
    d->server->Put(".*", serve);
    d->server->Patch(".*", serve);
    d->server->Delete(".*", serve);
    d->server->Options(".*", serve);
    // Bound before the thread starts, so port() and baseUrl() are right as soon as the constructor
    // returns. The wait at the end lasts about five seconds at most: 5000 turns of 1 ms.
    d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("local server: no free port on 127.0.0.1");
    d->thread = std::thread([this] { d->server->listen_after_bind(); });
    // stop() only reaches a server that has entered its accept loop.
    for (int i = 0; i < 5000 && !d->server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServer::~LocalServer()
{
    // Makes listen_after_bind() return. The join has to follow before d is freed, since the thread
    // uses d.
    d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
}

int LocalServer::port() const { return d->port; }

bool LocalServer::tls() const { return bool(d->certificate); }

QString LocalServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls() ? QStringLiteral("https") : QStringLiteral("http")).arg(d->port);
}

QByteArray LocalServer::certificatePem() const { return d->certificate ? d->certificate->pem() : QByteArray(); }
