// The HTTP client against local servers: methods, headers, bodies, authentication, statuses, and
// the transport failures callers tell apart (refused, timed out, certificate refused).
#include "NetFixture.h"
#include "LocalServer.h"
#include "WebhookSimulator.h"
#include "net/HttpClient.h"

#include <QJsonDocument>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <mutex>

using namespace net;

// Runs the HTTP client against servers on the local machine and compares what it reports with what
// they received. Answers of any tested status come back as an HttpResponse, while refused requests
// and transport failures are raised as ENetError, whose kind tells a closed port, a time-out and a
// certificate problem apart. Requests with credentials need AllowBasicOverHttp on plain http, and
// the simulators' counts prove that a refused request was never sent. Redirects are followed only
// with FollowRedirects set.
TEST(HttpClient, MethodsHeadersBodiesAndAuthentication)
{
    WebhookSimulator sim;
    HttpClient http;
    http.UserAgent = QStringLiteral("Agente de teste");
    http.AllowBasicOverHttp = true;  // the loopback simulator speaks plain http

    HttpResponse r = http.get(sim.url() + "/consulta?codigo=7&nome=a%20b", {{"X-Token", "abc"}});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(r.body).object().value("status").toString(), QStringLiteral("OK"));
    EXPECT_EQ(r.header("content-type"), QByteArray("application/json"));

    HttpRequest post;
    post.method = "POST";
    post.url = sim.url() + "/recurso";
    post.contentType = "application/json";
    post.body = R"({"produto":"Contrafilé"})";
    post.userName = "integrador";
    // Basic authentication joins user and password with a colon and splits at the first one, so a
    // password may contain colons but a user name may not.
    post.password = "s3nh@:com dois pontos";
    http.send(post);

    // The values hold characters that have a meaning in a form body. Unescaped, the & would end
    // the name after Açougue and start another field.
    http.put(sim.url() + "/recurso/1", formBody({{"nome", "Açougue & Cia"}, {"obs", "a+b=c"}}), "application/x-www-form-urlencoded");
    http.del(sim.url() + "/recurso/1", R"({"motivo":"x"})", "application/json");

    const auto got = sim.received();
    // Stops here if a request is missing, since the checks below index the list.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].method, "GET");
    // The path is recorded without the query string.
    EXPECT_EQ(got[0].path, "/consulta");
    EXPECT_EQ(got[0].userAgent, QByteArray("Agente de teste"));
    // Allowing credentials does not invent them: without a user or password no header is sent.
    EXPECT_TRUE(got[0].authorization.isEmpty());

    EXPECT_EQ(got[1].method, "POST");
    EXPECT_EQ(got[1].contentType, QByteArray("application/json"));
    EXPECT_EQ(QString::fromUtf8(got[1].body), QStringLiteral(R"({"produto":"Contrafilé"})"));
    // Sent with the first request, not after a challenge.
    EXPECT_EQ(got[1].user, "integrador");
    EXPECT_EQ(got[1].password, "s3nh@:com dois pontos");

    EXPECT_EQ(got[2].method, "PUT");
    const QUrlQuery form(QString::fromUtf8(got[2].body));
    EXPECT_EQ(form.queryItemValue("nome", QUrl::FullyDecoded), QStringLiteral("Açougue & Cia"));
    EXPECT_EQ(form.queryItemValue("obs", QUrl::FullyDecoded), QStringLiteral("a+b=c"));

    EXPECT_EQ(got[3].method, "DELETE");
    // The body of a DELETE must arrive as well.
    EXPECT_EQ(got[3].body, QByteArray(R"({"motivo":"x"})"));
}

TEST(HttpClient, CredentialsOverPlainHttpOnlyWhenAllowed)
{
    WebhookSimulator sim;
    HttpClient http;
    HttpRequest post;
    post.method = "POST";
    post.url = sim.url() + "/recurso";
    post.userName = "integrador";
    post.password = "segredo";
    try {
        http.send(post);
        FAIL() << "credentials went over plain http";
    } catch (const ENetError &e) {
        EXPECT_TRUE(e.Message().contains("http://")) << e.Message().toStdString();
        // The error text may be shown or logged, so it must not repeat the password.
        EXPECT_FALSE(e.Message().contains("segredo"));
    }
    EXPECT_EQ(sim.count(), 0);  // nothing left the machine

    // Both fields are cleared because a password alone also counts as credentials, as the last
    // request of this test shows.
    post.userName.clear();
    post.password.clear();
    EXPECT_EQ(http.send(post).status, 200);  // no credentials: plain http is fine
    http.AllowBasicOverHttp = true;
    // The user name is still empty, yet the password is sent and arrives.
    post.password = "segredo";
    EXPECT_EQ(http.send(post).status, 200);
    EXPECT_EQ(sim.received().back().password, "segredo");
}

// Every secret a client sends in a header is guarded as the user and password are.
TEST(HttpClient, TokensAndAccountCookiesOverPlainHttpOnlyWhenAllowed)
{
    WebhookSimulator sim;
    const QList<QPair<QByteArray, QByteArray>> secrets = {
        {"Authorization", "Bearer token-da-loja"},
        {"authorization", "Basic Og=="},
        {"Proxy-Authorization", "Basic dTpw"},
        {"token-sh", "0123456789abcdef"},
        {"Cookie", "ManagerAPIWeb=cnpj=1&grupo=g&usuario=u&senha=segredo;"},
    };
    for (const auto &secret : secrets) {
        SCOPED_TRACE(secret.first.toStdString());
        // A new client for each secret, because the permission given further down would otherwise
        // carry over to the next one.
        HttpClient http;
        HttpRequest r;
        r.url = sim.url() + "/recurso";
        // The secret stands after a harmless header, so looking only at the first one would miss
        // it.
        r.headers = {{"Accept", "*/*"}, secret};
        EXPECT_THROW(http.send(r), ENetError);
        http.AllowBasicOverHttp = true;
        EXPECT_EQ(http.send(r).status, 200);
    }
    // Each of the five secrets is sent twice, and only the second attempt arrives: five requests,
    // not ten.
    EXPECT_EQ(sim.count(), int(secrets.size()));  // only the allowed ones left the machine
    // Headers that carry no secret go as ever.
    HttpClient http;
    // This client has no permission set. A name that merely contains Token is not held back.
    EXPECT_EQ(http.get(sim.url() + "/x", {{"X-Token-Publico", "1"}, {"Content-Language", "pt-br"}}).status, 200);
}

TEST(HttpClient, ErrorStatusesAreAnswersWithTheirBody)
{
    WebhookSimulator sim;
    // Queued answers are served in order: 422 goes to the POST and 503 to the GET.
    sim.queueAnswer(422, R"({"status":"Erro","message":"Produto sem conta"})");
    sim.queueAnswer(503, "", "text/plain");
    HttpClient http;
    // An error status does not raise an exception, so a caller has to look at status or ok() and
    // can still read the service's message in the body.
    HttpResponse r = http.post(sim.url() + "/x", "{}", "application/json");
    EXPECT_EQ(r.status, 422);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.text(), QStringLiteral(R"({"status":"Erro","message":"Produto sem conta"})"));
    r = http.get(sim.url() + "/x");
    EXPECT_EQ(r.status, 503);
    EXPECT_TRUE(r.body.isEmpty());
}

TEST(HttpClient, TransportFailuresAreToldApart)
{
    HttpClient http;
    ClosedPort closed;
    try {
        http.get(closed.url() + "/");
        FAIL() << "a closed port answered";
    } catch (const ENetError &e) {
        EXPECT_EQ(e.Kind(), NetErrorKind::Refused);
        // Callers look for the socket error number at this place of the text.
        EXPECT_EQ(e.Message().trimmed().mid(15, 5), QStringLiteral("10061"));
    }

    WebhookSimulator slow;
    slow.delayAnswers(1500);
    // The answer takes 1500 ms and the client waits 200, a gap wide enough that a slow machine
    // does not change the outcome.
    http.ReadTimeout = 200;
    try {
        http.get(slow.url() + "/");
        FAIL() << "no time-out";
    } catch (const ENetError &e) {
        EXPECT_EQ(e.Kind(), NetErrorKind::TimedOut);
    }

    // A scheme other than http or https and an address without any scheme are refused with the
    // same exception type.
    EXPECT_THROW(http.get("ftp://127.0.0.1/x"), ENetError);
    EXPECT_THROW(http.get("sem esquema"), ENetError);
}

TEST(HttpClient, SelfSignedCertificateIsRefusedUnlessTrusted)
{
    WebhookSimulator tls(true);
    ASSERT_TRUE(tls.url().startsWith("https://127.0.0.1:"));
    HttpClient http;
    try {
        http.get(tls.url() + "/");
        FAIL() << "a self-signed certificate was accepted";
    } catch (const ENetError &e) {
        EXPECT_EQ(e.Kind(), NetErrorKind::Tls);
        EXPECT_TRUE(e.Message().startsWith("Error connecting with SSL.")) << e.Message().toStdString();
    }
    // The connection failed during the handshake, so no request reached the server.
    EXPECT_EQ(tls.count(), 0);

    // The same server once its certificate is trusted: the failure was the verification.
    QTemporaryDir dir;
    // The same client is used again, so a new CaFile takes effect on the next request. The
    // directory must live until then, because QTemporaryDir deletes the certificate file when it
    // is destroyed.
    http.CaFile = writeFile(dir, "simulador.pem", tls.certificatePem());
    const HttpResponse r = http.post(tls.url() + "/seguro", R"({"a":1})", "application/json");
    EXPECT_EQ(r.status, 200);
    ASSERT_EQ(tls.count(), 1);
    EXPECT_EQ(tls.received()[0].body, QByteArray(R"({"a":1})"));
}

// Redirects followed only when asked, a POST turned into a GET by 303, and credentials kept from an
// address they were not given for.
TEST(HttpClient, RedirectsFollowedWithoutCarryingCredentialsElsewhere)
{
    // The server handlers append to this list outside the test's own flow, so each takes the mutex
    // first. The list and the mutex are declared before the servers and so outlive them.
    QList<QByteArray> vistos;
    std::mutex m;
    // Declared before the first server, whose handler needs this one's address for its redirect.
    LocalServer outro([&](const LocalServer::Request &r) {
        std::lock_guard<std::mutex> lock(m);
        // The value of the header is written last, so a request without credentials shows as
        // "outro GET " with nothing after the blank.
        vistos << "outro " + r.method.toUtf8() + " " + r.header("Authorization");
        return LocalServer::Response{200, "fim", "text/plain", 0, {}};
    });
    LocalServer primeiro([&](const LocalServer::Request &r) {
        std::lock_guard<std::mutex> lock(m);
        vistos << "primeiro " + r.method.toUtf8() + " " + r.path.toUtf8() + " " + r.header("Authorization");
        // A relative Location stays on the same server, where the credentials may still go.
        if (r.path == QLatin1String("/a"))
            return LocalServer::Response{303, {}, "text/plain", 0, {{"Location", "/b"}}};
        // An absolute Location leads to the other server, which must not see them.
        if (r.path == QLatin1String("/b"))
            return LocalServer::Response{302, {}, "text/plain", 0, {{"Location", (outro.baseUrl() + "/c").toUtf8()}}};
        return LocalServer::Response{404, {}, "text/plain", 0, {}};
    });
    HttpClient http;
    http.AllowBasicOverHttp = true;
    HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = primeiro.baseUrl() + "/a";
    pedido.body = "{}";
    pedido.contentType = "application/json";
    pedido.headers = {{"Authorization", "Bearer segredo"}};
    EXPECT_EQ(http.send(pedido).status, 303);  // not followed unless asked
    // Drops the entry left by the request that was not followed, so the list holds only the chain
    // that comes next.
    vistos.clear();
    http.FollowRedirects = true;
    const HttpResponse r = http.send(pedido);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text(), QStringLiteral("fim"));
    // The 303 turns POST /a into GET /b with the header kept, then the 302 leads to the other
    // server without it.
    EXPECT_EQ(vistos, (QList<QByteArray>{"primeiro POST /a Bearer segredo", "primeiro GET /b Bearer segredo", "outro GET "}));
}
