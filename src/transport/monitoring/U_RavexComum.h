#pragma once
// What the Ravex operations of the trip-monitoring workspace share: the acceptance of an answer,
// the date-time form, the address with its placeholders, the id stored on its record and the
// failure path of the operations that end by returning false.
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <utility>

namespace ravex {

inline const char *const kVerique = ", verique no console de integração";
inline const char *const kVerifique = ", verifique no console de integração";

// One request of an operation: where it went, what it carried and what came back.
struct Chamada {
    QString endereco;
    QString corpo;
    RespostaMonitoramento lida;
};

// Moves to the i-th row (from 0); false past the end.
bool linha(TQuery *q, int i);
// The resource's address with every placeholder replaced by its value, each as one path segment.
QString endereco(TF_IntegracaoMonitoramentoViagens &t, std::initializer_list<std::pair<const char *, QString>> trocas);
// Ravex accepted only a 200 whose "success" reads true.
bool aceito(const RespostaMonitoramento &r);
// The date-times go as written, with a "Z" and no time-zone conversion.
QString dataZ(const QDateTime &d);
// The failure path of an operation: its red line, the pending state and its log row; false.
bool falha(TF_IntegracaoMonitoramentoViagens &t, double api, const QString &nome, const Chamada &c, const Exception &e, const char *mensagem,
           const char *fim, const char *pendente);
// An id Ravex returned, stored on its record (":id" and ":chave" of the statement) and committed
// at once: Ravex holds the record already.
void grava(const QString &sql, const QString &id, double chave);

// The routing screen's chains need that screen open: false, or the red line and true.
bool semTela(TF_IntegracaoMonitoramentoViagens &t);

}  // namespace ravex
