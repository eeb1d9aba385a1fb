#pragma once
// Simulator of the cargo insurer's endorsement service (ATMWebSvr, SOAP 1.1 RPC, ISO-8859-1):
// averbaCTe20 checks the credentials and answers <AVERBADO>, <TESTE> or <ERRO> in the string
// result; an error can carry the code "001" with the earlier protocol. Scripted HTTP 500 and
// non-XML replies.
#include "LocalServer.h"

#include <QMap>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

class AverbacaoSimulator {
public:
    enum class Mode { Averbado, Teste, Erro, ErroJaAverbado, Http500, NaoXml };
    struct Call {
        QString operation;
        QString soapAction;
        QByteArray contentType;
        QMap<QString, QString> params;
        QByteArray body;
    };

    AverbacaoSimulator();

    QString baseUrl() const { return m_server->baseUrl(); }
    static QString soapPath() { return QStringLiteral("/index.soap"); }
    QString endpoint() const { return baseUrl() + soapPath(); }

    void setCredentials(const QString &usuario, const QString &senha, const QString &codatm);
    // What the next calls answer; the protocol, date and time of the answers.
    void setMode(Mode mode);
    void setProtocolo(const QString &protocolo, const QString &data, const QString &hora);
    void setErro(const QString &codigo, const QString &descricao);

    std::vector<Call> calls() const;

private:
    LocalServer::Response handle(const LocalServer::Request &request);
    QByteArray reply(const QString &result) const;
    static LocalServer::Response fault(const QString &code, const QString &text);
    QString answerFor(const Call &call) const;

    mutable std::mutex m_mutex;
    QString m_usuario = QStringLiteral("usuario"), m_senha = QStringLiteral("senha"), m_codatm = QStringLiteral("1234");
    Mode m_mode = Mode::Averbado;
    QString m_protocolo = QStringLiteral("06513102000123000000000000000001"), m_data = QStringLiteral("10/03/2026"),
            m_hora = QStringLiteral("14:25:30");
    QString m_codigo = QStringLiteral("900"), m_descricao = QStringLiteral("Valor da carga acima do limite da apólice");
    std::vector<Call> m_calls;
    std::unique_ptr<LocalServer> m_server;
};
