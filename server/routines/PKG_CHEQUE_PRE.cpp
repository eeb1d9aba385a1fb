// NOVRA_FIN.PKG_CHEQUE_PRE.EXCLUIR: a settlement by post-dated cheques undone from one of its
// cheques: every receipt linked to the cheque goes, and with them every cheque of that posting
// (one cheque may settle several titles, one title several cheques), so no cheque is left linked
// to a receipt that no longer exists. The titles reopen by the receipt table's trigger.
// NOVRA_FIN.DESCRICAO_REPRESENTANTE: the name of a sales agent.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QSet>

using namespace oracle;
using routines::binds;

namespace {

QSet<qint64> chaves(Session &s, const QString &sql, qint64 chave)
{
    QSet<qint64> out;
    for (const QVariantMap &l : routines::rowsByName(s, sql, binds({{"k", chave}})))
        out.insert(qint64(l.value(QStringLiteral("CHAVE")).toDouble()));
    return out;
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_FIN.PKG_CHEQUE_PRE.EXCLUIR"), [](Session &s, Args &a) -> QVariant {
        const QVariant inicial = a.value(0, "P_SEQUENCIAL_CHEQUE_PRE");
        if (inicial.isNull())
            return QVariant();
        // The posting's cheques and receipts, reached through the links from either side.
        QSet<qint64> cheques{qint64(inicial.toDouble())}, recebimentos;
        QList<qint64> pendentes{qint64(inicial.toDouble())};
        while (!pendentes.isEmpty()) {
            const qint64 cheque = pendentes.takeFirst();
            for (qint64 r : chaves(s, QStringLiteral("SELECT ID_RECEBIMENTO_TITULO_CHEQUE CHAVE FROM NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE "
                                                     "WHERE SEQUENCIAL_CHEQUE_PRE = :k"),
                                   cheque)) {
                if (recebimentos.contains(r))
                    continue;
                recebimentos.insert(r);
                for (qint64 c : chaves(s, QStringLiteral("SELECT SEQUENCIAL_CHEQUE_PRE CHAVE FROM NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE "
                                                         "WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :k"),
                                       r))
                    if (!cheques.contains(c)) {
                        cheques.insert(c);
                        pendentes << c;
                    }
            }
        }
        for (qint64 r : recebimentos) {
            s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :k"), binds({{"k", r}}));
            s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :k"), binds({{"k", r}}));
        }
        for (qint64 c : cheques) {
            s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :k"), binds({{"k", c}}));
            s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :k"), binds({{"k", c}}));
        }
        return QVariant();
    });
    registerFunction(QStringLiteral("NOVRA_FIN.DESCRICAO_REPRESENTANTE"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT MAX(RAZAO_SOCIAL) FROM NOVRA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :r"),
                        binds({{"r", a.value(0, "P_CODIGO_REPRESENTANTE")}}));
    });
    return true;
}();

}  // namespace
