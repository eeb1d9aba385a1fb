// NOVRA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR: the new title of a complementary ("C")
// or substitute ("S") slip, made as the destination of a conversion of the origin title (the
// conversion's trigger settles the origin for what it still owes). Its value is the origin's
// updated value of today ("VT") or its open value ("VA"); number, commitment, collection species,
// bank, account and due date are the caller's, the rest is the origin's. Both conversion items
// carry ORIGEM "B".
// NOVRA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR: undoes that conversion (the origin
// reopens), refused once a new title has a stored slip.
// Each writes all its rows or none: a failure rolls back to where the call began.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;
using routines::binds;

namespace {

// One name serves both procedures; setting, rolling back to and releasing the savepoint must all
// use it.
const QString kPonto = QStringLiteral("PKG_TITULO_COMPLEMENTAR");

// Runs the work inside a savepoint of its own (in a transaction of its own when the caller has
// none): on any error the rows written so far go.
QVariant tudoOuNada(Session &s, const std::function<void()> &trabalho)
{
    // Read before the transaction is started, since afterwards the answer would no longer tell
    // whose it is. It decides whether the end of the call may commit or roll back the whole
    // transaction.
    const bool propria = !s.inTransaction();
    if (propria)
        s.startTransaction();
    // Set after the transaction begins and before any work, so rows the caller wrote earlier lie
    // outside it and survive a failure here.
    s.savepoint(kPonto);
    try {
        trabalho();
    } catch (...) {
        // In a caller's transaction only this call's rows are undone and the transaction stays
        // open; one started here is ended as well.
        s.rollbackToSavepoint(kPonto);
        if (propria)
            s.rollback();
        // The same error goes on to the caller, who would otherwise take the undone work for done.
        throw;
    }
    // In a caller's transaction the rows now belong to it and become permanent only when the
    // caller commits.
    s.releaseSavepoint(kPonto);
    if (propria)
        s.commit();
    return QVariant();
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR"), [](Session &s, Args &a) -> QVariant {
        const QVariant origem = a.value(0, "P_SEQUENCIAL_TITULO_RECEBER");
        // Only "VA", in any case and with blanks around it, selects the open value; every other
        // text, an empty one included, takes the updated value.
        const QString tipoValor = a.value(8, "P_TIPO_VALOR").toString().trimmed().toUpper();
        const QString processo = a.value(7, "P_ORIGEM_PROCESSO").toString().trimmed().toUpper();
        if (processo != QLatin1String("C") && processo != QLatin1String("S"))
            raiseApplicationError(20301, QStringLiteral("Origem do processo inválida: %1.").arg(processo));
        // The insert below copies from the origin's row and would add nothing, without an error,
        // if that row did not exist. A null key matches no row and is refused too. Both checks
        // come before tudoOuNada, so a refusal starts no transaction.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"), binds({{"t", origem}})).toInt() == 0)
            raiseApplicationError(20302, QStringLiteral("Título %1 não encontrado.").arg(origem.toString()));
        return tudoOuNada(s, [&] {
            // Read before the conversion items are written, while the origin still owes its
            // amount. For a title of 1000.00 with 400.00 received, ten days late, a fine of 2
            // percent and 0.50 a day, "VA" gives 600.00 and "VT" 600.00 + 12.00 + 5.00 = 617.00.
            const QVariant valor = s.scalar(tipoValor == QLatin1String("VA")
                                                ? QStringLiteral("SELECT NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:t) FROM DUAL")
                                                : QStringLiteral("SELECT NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:t, TRUNC(SYSDATE)) FROM DUAL"),
                                            binds({{"t", origem}}));
            // The key is drawn ahead of the insert because the destination item needs it as well.
            const QVariant novo = s.scalar(QStringLiteral("SELECT NOVRA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
            // Rebate and discount start at zero because the origin's rebate is already taken off
            // the amount: 1000.00 less a rebate of 100.00 gives a new title of 900.00, and copying
            // the rebate would lower it again to 800.00. Fine and daily interest are copied, so
            // they apply to the new title from its own due date.
            s.exec(QStringLiteral(
                       "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO,\n"
                       "       CODIGO_CLIENTE, CODIGO_REPRESENTANTE, CODIGO_INDICE, MULTA, MORA_DIARIA, NUMERO_TITULO, CODIGO_EMPENHO, ID_ESPECIE_COBRANCA,\n"
                       "       CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, ABATIMENTO, DESCONTO,\n"
                       "       ORIGEM, USUARIO_CRIACAO)\n"
                       "SELECT :n, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, CODIGO_INDICE,\n"
                       "       MULTA, MORA_DIARIA, :numero, :empenho, :especie, :banco, :conta, TRUNC(SYSDATE), TRUNC(:vencimento), TRUNC(:vencimento),\n"
                       "       ROUND(:valor, 2), 0, 0, 'O', USER\n"
                       "  FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
                   binds({{"n", novo},
                          {"numero", a.value(1, "P_NUMERO_TITULO")},
                          {"empenho", a.value(2, "P_CONTA_CONTABIL")},
                          {"especie", a.value(3, "P_ESPECIE_COBRANCA")},
                          {"banco", a.value(4, "P_BANCO")},
                          {"conta", a.value(5, "P_CONTA_CORRENTE")},
                          {"vencimento", a.value(6, "P_DATA_VENCIMENTO")},
                          {"valor", valor},
                          {"t", origem}}));
            // The conversion row comes before its items, which carry its number.
            const QVariant conversao = s.scalar(QStringLiteral("SELECT NOVRA_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL"));
            s.exec(QStringLiteral("INSERT INTO NOVRA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE)\n"
                                  "SELECT :c, TRUNC(SYSDATE), CODIGO_CLIENTE FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
                   binds({{"c", conversao}, {"t", origem}}));
            // Two items are written, each filling one of the two title columns and leaving the
            // other null; the removal below relies on that to tell the new title from the origin.
            // The column name is pasted in because it cannot be bound, and it comes only from this
            // list.
            for (const auto &[coluna, titulo] : {std::pair<const char *, QVariant>{"SEQUENCIAL_TITULO_ORIGEM", origem}, {"SEQUENCIAL_TITULO_DESTINO", novo}})
                s.exec(QStringLiteral("INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, %1, ORIGEM)\n"
                                      "VALUES (NOVRA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :c, :t, 'B')")
                           .arg(QLatin1String(coluna)),
                       binds({{"c", conversao}, {"t", titulo}}));
        });
    });

    registerProcedure(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR"), [](Session &s, Args &a) -> QVariant {
        const QVariant origem = a.value(0, "P_SEQUENCIAL_TITULO_RECEBER");
        // Used both inside the slip check and on its own to list the work, so the two cover the
        // same conversions. ORIGEM 'B' leaves other conversions of the same origin title alone.
        const QString conversoes = QStringLiteral(
            "SELECT O.SEQUENCIAL_CONVERSAO FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER O WHERE O.SEQUENCIAL_TITULO_ORIGEM = :t AND O.ORIGEM = 'B'");
        // Counts slips over all the conversions found, so a single new title with a slip refuses
        // the whole call before anything is deleted.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER D JOIN NOVRA_FIN.TITULO_RECEBER_BOLETO B\n"
                                    "    ON B.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO\n"
                                    " WHERE D.SEQUENCIAL_CONVERSAO IN (")
                         + conversoes + QStringLiteral(")"),
                     binds({{"t", origem}}))
                .toInt()
            > 0)
            raiseApplicationError(20303, QStringLiteral("Operação não permitida o boleto já foi impresso!"));
        return tudoOuNada(s, [&] {
            // The list is read in full before the first delete, since deleting items removes the
            // very rows this query finds. With no conversion the list is empty and the call ends
            // without an error.
            const std::vector<QVariantMap> linhas = routines::rowsByName(s, conversoes, binds({{"t", origem}}));
            for (const QVariantMap &l : linhas) {
                const QVariant c = l.value(QStringLiteral("SEQUENCIAL_CONVERSAO"));
                // The items are the only link used here from the conversion to its new title, so
                // the destinations must be read before the items go.
                const std::vector<QVariantMap> destinos = routines::rowsByName(
                    s, QStringLiteral("SELECT SEQUENCIAL_TITULO_DESTINO FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :c "
                                      "AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL"),
                    binds({{"c", c}}));
                // Items name both the titles and the conversion, so they are deleted first, the
                // origin's item along with the destination's.
                s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :c"), binds({{"c", c}}));
                // The origin title is never in this list, because its own item has no destination.
                for (const QVariantMap &d : destinos)
                    s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :d"),
                           binds({{"d", d.value(QStringLiteral("SEQUENCIAL_TITULO_DESTINO"))}}));
                // The conversion row goes last, when its items no longer refer to it.
                s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :c"), binds({{"c", c}}));
            }
        });
    });
    return true;
}();

}  // namespace
