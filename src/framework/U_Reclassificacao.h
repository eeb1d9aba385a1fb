#pragma once
// TReclassificacao: posts one stock reclassification (a production conversion, an incoming note,
// a load list's shipped boxes or a deboning) to the "BrelvanaWebhooks" integration API.
#include "db/Query.h"

class TReclassificacao : public TComponent {
    Q_OBJECT
public:
    explicit TReclassificacao(QObject *owner = nullptr);

    // The document query (component name "TReclassificacao": a member may not share the class's
    // name) and its items; parameters id_reclassificacao (number) and tipo ("OP", "NF", "FAT", "EP").
    TQuery *TDocReclassificacao;
    TQuery *TItemReclassificacao;

    // "OK", the API's answer or the message of what failed in the post; only a failure to open the
    // integration connection or to read the configuration raises.
    QString Post_Reclassificacao(const QString &idReclassificacao, const QString &operacao, const QString &tipo, const QString &modoRetorno);
};

// The instance of a post in progress (null otherwise).
extern TReclassificacao *Reclassificacao;

// Posts as the screens do after their own work (answer mode "N"); any result but "OK" raises
// "Erro ao comunicar com o WebHooks " followed by a carriage return and the result.
void EnviaReclassificacaoWebHooks(const QString &idReclassificacao, const QString &operacao, const QString &tipo);
