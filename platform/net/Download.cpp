/*
 * Fetches a document over HTTP and stores it locally once two checks have passed: the address must
 * share host and port with a given origin, and the body must begin like a PDF or an XML text. The
 * address is checked before the request goes out and the content before the target is opened, so a
 * refused download leaves an existing file at that path untouched.
 */
#include "net/Download.h"

#include "db/DatabaseError.h"

#include <QFile>
#include <QUrl>

namespace net {

namespace {

// An explicit port wins; without one, https counts as 443 and the rest as 80, so an https address
// with or without ":443" compares equal.
int porta(const QUrl &u) { return u.port(u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80); }

bool esquemaWeb(const QUrl &u)
{
    const QString s = u.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https");
}

}  // namespace

bool ConteudoPdf(const QByteArray &corpo) { return corpo.startsWith("%PDF"); }

bool ConteudoXml(const QByteArray &corpo)
{
    QByteArray t = corpo;
    if (t.startsWith("\xEF\xBB\xBF"))
        t.remove(0, 3);
    return t.trimmed().startsWith('<');
}

bool MesmaOrigem(const QString &url, const QString &origem)
{
    // Strict parsing makes a malformed address invalid here; the default mode used for the origin
    // would try to repair it.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QUrl o(origem.trimmed());
    if (!u.isValid() || !esquemaWeb(u) || !esquemaWeb(o) || u.host().isEmpty() || !u.userInfo().isEmpty())
        return false;
    return u.host().compare(o.host(), Qt::CaseInsensitive) == 0 && porta(u) == porta(o);
}

void URLDownloadToFile(const HttpClient &cliente, const QString &url, const QString &origem, const QString &arquivo, TipoDownload tipo,
                       const HttpHeaders &headers)
{
    const QString endereco = url.trimmed();
    if (!MesmaOrigem(endereco, origem))
        throw Exception(QStringLiteral("Atenção! Endereço recusado, não pertence ao Manager eDoc: ") + endereco);
    const HttpResponse r = cliente.get(endereco, headers);
    if (!r.ok())
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2").arg(r.status).arg(r.reason));
    const bool aceito = tipo == TipoDownload::Pdf   ? ConteudoPdf(r.body)
                        : tipo == TipoDownload::Xml ? ConteudoXml(r.body)
                                                    : ConteudoPdf(r.body) || ConteudoXml(r.body);
    if (!aceito)
        throw Exception(QStringLiteral("Atenção! O arquivo recebido do Manager eDoc não é do tipo esperado: ") + endereco);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(r.body) != r.body.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
}

}  // namespace net
