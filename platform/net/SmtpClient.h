#pragma once
// Plain-text e-mail over SMTP (libcurl), with STARTTLS or implicit TLS and server
// authentication when asked. The password goes only to the server, never to a message or a log.
#include <QString>
#include <QStringList>

namespace net {

struct MensagemEmail {
    QString servidor;  // host name or address
    int porta = 25;
    QString usuario;
    QString senha;
    QString remetente;
    QStringList destinatarios;
    QString assunto;
    QString corpo;
    QString tipoConteudo = QStringLiteral("text/plain");
    bool autenticacao = false;  // log in to the server with the user and password
    bool seguro = false;        // TLS: implicit on port 465, STARTTLS (required) on any other
    int tempoLimiteSegundos = 30;
    QString arquivoCA;  // trusted certificates for TLS (default: the system's)
};

struct ResultadoEmail {
    bool enviado = false;
    QString erro;  // what failed, without credentials
};

ResultadoEmail EnviaEmail(const MensagemEmail &mensagem);

// The message as it goes over the wire (headers and body, CRLF lines, dot-stuffing left to the
// transport); the subject and names are encoded for 8-bit text.
QByteArray MontaMensagem(const MensagemEmail &mensagem, const QString &dataRfc2822);

// The companion mail library's entry, in its argument order: the receiving server's four values
// (nothing is received here), the sending server, port, user and password, the sender, an empty
// text, the recipients (each followed by ";"), the subject, an empty text, the body, the
// authentication and secure-connection flags, the content type and two integers it ignores.
ResultadoEmail Enviar(const QString &servidorRecebimento, int portaRecebimento, const QString &usuarioRecebimento,
                      const QString &senhaRecebimento, const QString &servidorEnvio, int portaEnvio, const QString &usuarioEnvio,
                      const QString &senhaEnvio, const QString &remetente, const QString &vazio1, const QString &destinatarios,
                      const QString &assunto, const QString &vazio2, const QString &corpo, int autenticacao, int seguro,
                      const QString &tipoConteudo, int reservado1, int reservado2);

}  // namespace net
