/*
 * Composes a mail message and delivers it through libcurl. Enviar maps a flat argument list onto a
 * MensagemEmail; EnviaEmail checks it, has MontaMensagem write headers and body into one byte
 * array, and lets curl draw that array through le while the transfer blocks the calling thread.
 * Failures found here come back as text in the result, and enviado becomes true only when curl
 * reports success.
 */
#include "net/SmtpClient.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace net {

namespace {

// A header value in RFC 2047 form when it is not plain ASCII.
QByteArray codificaCabecalho(const QString &texto)
{
    // Characters 32 to 126 pass as they are; one outside that range encodes the whole value, so
    // "Olá" becomes =?UTF-8?B?T2zDoQ==?=.
    bool ascii = true;
    for (const QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return texto.toLatin1();
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

// Header injection: a value may not carry line breaks.
QString semQuebras(const QString &t)
{
    // A subject of "Hi", a CR LF and "Bcc: x" stays one line, with two blanks where the break was.
    QString r = t;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r.trimmed();
}

// The message and how much of it curl has taken. curl holds only a pointer to it, so it must live
// until the transfer ends.
struct Leitura {
    QByteArray dados;
    qsizetype posicao = 0;
};

// curl calls this until it returns 0: with a 16384-byte buffer, a message of 20000 bytes goes as
// 16384, then 3616, then 0.
size_t le(char *buffer, size_t tamanho, size_t n, void *usuario)
{
    auto *l = static_cast<Leitura *>(usuario);
    const qsizetype resta = l->dados.size() - l->posicao;
    const qsizetype quanto = std::min<qsizetype>(resta, qsizetype(tamanho * n));
    if (quanto <= 0)
        return 0;
    std::memcpy(buffer, l->dados.constData() + l->posicao, size_t(quanto));
    l->posicao += quanto;
    return size_t(quanto);
}

// The global setup must precede other curl use; call_once also makes a second thread wait until it
// is done.
void iniciaCurl()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

QByteArray MontaMensagem(const MensagemEmail &m, const QString &data)
{
    QStringList para;
    for (const QString &d : m.destinatarios)
        para << semQuebras(d);
    QString corpo = m.corpo;
    // Every line end becomes a bare LF first, so the last step cannot double a CR: breaks of CR
    // LF, CR and LF all end as one CR LF.
    corpo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    corpo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    corpo.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QByteArray tipo = semQuebras(m.tipoConteudo).toLatin1();
    if (tipo.isEmpty())
        tipo = "text/plain";
    QByteArray out;
    out += "Date: " + data.toLatin1() + "\r\n";
    out += "From: <" + semQuebras(m.remetente).toUtf8() + ">\r\n";
    out += "To: " + para.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    // Breaks are removed before encoding, since a CR or LF lies below 32 and would force the
    // encoded form.
    out += "Subject: " + codificaCabecalho(semQuebras(m.assunto)) + "\r\n";
    out += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@novra>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: " + tipo + "; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: 8bit\r\n";
    // The empty line ends the headers; what follows is body.
    out += "\r\n";
    out += corpo.toUtf8();
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

ResultadoEmail EnviaEmail(const MensagemEmail &m)
{
    ResultadoEmail resultado;
    const QString servidor = m.servidor.trimmed();
    // The name is placed in a URL, where "/" would begin a path and "@" would end a user part.
    if (servidor.isEmpty() || servidor.contains(QLatin1Char('/')) || servidor.contains(QLatin1Char('@'))) {
        resultado.erro = QStringLiteral("Servidor de e-mail inválido.");
        return resultado;
    }
    if (m.destinatarios.isEmpty()) {
        resultado.erro = QStringLiteral("Nenhum destinatário informado.");
        return resultado;
    }
    iniciaCurl();
    CURL *curl = curl_easy_init();
    if (!curl) {
        resultado.erro = QStringLiteral("Não foi possível iniciar o cliente de e-mail.");
        return resultado;
    }
    // Port 465 uses TLS from the first byte. On other ports a secure session starts plain and
    // upgrades with STARTTLS, which CURLUSESSL_ALL makes compulsory.
    const bool implicito = m.seguro && m.porta == 465;
    const QByteArray url = (implicito ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://")) + servidor.toUtf8() + ':'
                           + QByteArray::number(m.porta > 0 ? m.porta : 25);
    const QByteArray de = '<' + semQuebras(m.remetente).toUtf8() + '>';
    // The C locale gives the English day and month names that mail dates require, whatever the
    // user's language.
    QLocale c(QLocale::C);
    Leitura leitura{MontaMensagem(m, c.toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t"))), 0};
    curl_slist *rcpt = nullptr;
    // append copies each text, but curl does not copy the list, so it is freed only after the
    // transfer.
    for (const QString &d : m.destinatarios)
        rcpt = curl_slist_append(rcpt, ('<' + semQuebras(d).toUtf8() + '>').constData());
    const QByteArray usuario = m.usuario.toUtf8(), senha = m.senha.toUtf8(), ca = m.arquivoCA.toUtf8();

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, le);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Keeps curl from using signals for its time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A limit of 30 gives 10 seconds to connect within 30 overall; a limit of 5 gives 5 for both.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(m.tempoLimiteSegundos, 10)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(m.tempoLimiteSegundos));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (m.seguro && !implicito)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (m.seguro && !ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    if (m.autenticacao) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
    }
    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        resultado.enviado = true;
    } else {
        // Stays 0 when the server never replied, so the suffix appears only with a real reply
        // code.
        long resposta = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &resposta);
        resultado.erro = QString::fromUtf8(curl_easy_strerror(rc));
        if (resposta > 0)
            resultado.erro += QStringLiteral(" (resposta %1 do servidor)").arg(resposta);
    }
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return resultado;
}

ResultadoEmail Enviar(const QString &, int, const QString &, const QString &, const QString &servidorEnvio, int portaEnvio,
                      const QString &usuarioEnvio, const QString &senhaEnvio, const QString &remetente, const QString &,
                      const QString &destinatarios, const QString &assunto, const QString &, const QString &corpo, int autenticacao, int seguro,
                      const QString &tipoConteudo, int, int)
{
    MensagemEmail m;
    m.servidor = servidorEnvio;
    m.porta = portaEnvio;
    m.usuario = usuarioEnvio;
    m.senha = senhaEnvio;
    m.remetente = remetente;
    // "a; ;b" gives two recipients: SkipEmptyParts drops empty pieces, and the trimmed test drops
    // those made of blanks.
    for (const QString &d : destinatarios.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!d.trimmed().isEmpty())
            m.destinatarios << d.trimmed();
    m.assunto = assunto;
    m.corpo = corpo;
    m.tipoConteudo = tipoConteudo;
    // Only 1 turns authentication or security on; other numbers count as off.
    m.autenticacao = autenticacao == 1;
    m.seguro = seguro == 1;
    return EnviaEmail(m);
}

}  // namespace net
