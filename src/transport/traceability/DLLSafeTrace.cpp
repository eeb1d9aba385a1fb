/*
 * Posts one XML text with a user and password and returns the decoded answer. A failed connection
 * and an HTTP error status both end in an Exception that opens with the same words.
 */
#include "transport/traceability/DLLSafeTrace.h"

#include "db/DatabaseError.h"
#include "framework/U_Conexao.h"
#include "net/HttpClient.h"
#include "sys/Settings.h"

namespace DLLSafeTrace {

QString envioXML(const QString &endereco, const QString &xml, const QString &usuario, const QString &senha)
{
    const QString falha = QStringLiteral("Falha na comunicação com o WebService Safe Trace ");
    net::HttpClient http;
    http.AllowBasicOverHttp = BasicSemTlsPermitido(QStringLiteral("SafeTrace"));
    http.CaFile = sys::setting(QStringLiteral("safetrace/ca_file")).toString();
    http.ReadTimeout = 60000;
    net::HttpRequest r;
    r.method = QStringLiteral("POST");
    r.url = endereco;
    r.contentType = QStringLiteral("application/xml; charset=utf-8");
    // The bytes have to be in the charset that the content type names.
    r.body = xml.toUtf8();
    r.userName = usuario;
    r.password = senha;
    net::HttpResponse resposta;
    try {
        resposta = http.send(r);
    } catch (const std::exception &e) {
        throw Exception(falha + QString::fromUtf8(e.what()));
    }
    // A response with an error status reaches this test without an exception, so the catch above
    // does not cover it.
    if (!resposta.ok())
        throw Exception(falha + QStringLiteral("%1 (%2)").arg(resposta.reason).arg(resposta.status));
    return resposta.decodedText();
}

}  // namespace DLLSafeTrace
