#pragma once
// Simulator of the SAT's document-manager endpoint of a point of sale (its own address and
// port): "nfce/envia" takes one encoded TX2 body and answers "protocol{d}key{d}06000{d}text";
// "nfce/consultaoffline?consulta=sat&filtro=idintegracao=ID" answers ten fields (key, -, status,
// -, date, time, number, -, -, text) or "Nenhum registro foi encontrado"; "nfce/cancela"
// ("chavenota=KEY") answers "protocol{d}07000{d}text", or 07007 for a coupon already cancelled
// or unknown; "nfce/imprime"
// prints or answers the address of a PDF. The one Cookie line must name the account. Tests
// script answers (a text without the delimiter, an empty one) and the status of an issue.
#include "LocalServer.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class SatSimulator {
public:
    struct Cupom {
        QString idIntegracao, chave, numero, stat = QStringLiteral("06000"), data, hora, tx2;
    };
    struct Chamada {
        QString method, operation;
        QMap<QString, QString> query;  // names in lower case, values decoded
        QByteArray cookie;
        QByteArray body;
        QString texto;  // the decoded body
    };

    SatSimulator();
    int port() const { return m_server->port(); }
    QString baseUrl() const { return m_server->baseUrl(); }

    void conta(const QString &cnpj, const QString &grupo, const QString &usuario, const QString &senha);
    void setDelimitador(const QString &d);
    // A coupon the SAT holds (as if sent before).
    void guardaCupom(const Cupom &cupom);
    bool temCupom(const QString &idIntegracao) const;
    Cupom cupom(const QString &idIntegracao) const;
    // "envia" answers this status for the coupon instead of issuing it ("06000").
    void statusEnvio(const QString &idIntegracao, const QString &stat, const QString &texto);
    // The next request gets this body as it is, whatever it asks.
    void queueAnswer(const QByteArray &body);

    std::vector<Chamada> chamadas() const;
    int count() const;

private:
    LocalServer::Response handle(const LocalServer::Request &request);
    LocalServer::Response texto(const QString &t) const;

    mutable std::mutex m_mutex;
    QString m_cnpj, m_grupo, m_usuario, m_senha;
    QString m_d = QStringLiteral("|");
    QMap<QString, Cupom> m_cupons;  // by integration id
    QMap<QString, QPair<QString, QString>> m_statusEnvio;
    std::deque<QByteArray> m_fila;
    std::vector<Chamada> m_chamadas;
    int m_sequencia = 0;
    std::unique_ptr<LocalServer> m_server;
};
