// The database side of cancelling a note or a CT-e:
// - NOVRA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE (note, reprint, justification, date, reason, reception,
//   destination order): the note and its outgoing note cancelled, its open receivable titles
//   cancelled, one NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO row with what the dialog chose;
// - NOVRA_FIS.PKG_CTE.CANCELAR_CTE (CT-e, date as text or date, letter 'C' cancelled or 'G'
//   denied): the CT-e's situation and date, its open receivable titles cancelled;
// - NOVRA.PKG_NOVRA.SET_USUARIO / GET_USUARIO: the user the session's packages record;
// - NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS: what the receipts of a title add up to;
// - NOVRA_FIS.PKG_MDFE.DESCRICAO_SITUACAO: the text of an MDF-e's situation.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QDateTime>

using namespace oracle;

namespace {

// Key of the session state entry that SET_USUARIO writes and usuario() reads; both must use the
// same one.
const QString kUsuario = QStringLiteral("PKG_NOVRA.USUARIO");

// The user to record on a cancellation: the one stored by SET_USUARIO, else the session's login in
// capitals. Storing a blank name therefore brings the login back.
QString usuario(Session &s)
{
    const QString u = s.state().value(kUsuario).toString();
    return u.isEmpty() ? s.userName().toUpper() : u;
}

// A date given as 'dd/mm/yyyy hh24:mi:ss' text or as a date value.
QVariant data(Session &s, const QVariant &v)
{
    // No date given means now by the database's clock, not by this machine's.
    if (v.isNull())
        return s.scalar(QStringLiteral("SELECT SYSDATE FROM DUAL"));
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        // Blank text counts as no date, the same as Null.
        if (t.isEmpty())
            return s.scalar(QStringLiteral("SELECT SYSDATE FROM DUAL"));
        const QVariant d = s.scalar(QStringLiteral("SELECT TO_DATE(:t, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL"), {{QStringLiteral("t"), t}});
        // A conversion that yields Null is turned into an error here, so that no cancellation is
        // written with an empty date.
        if (d.isNull())
            raiseApplicationError(20201, QStringLiteral("Data de cancelamento inválida: %1").arg(t));
        return d;
    }
    // Anything that is not text is taken to be a date value already and goes through unchanged.
    return v;
}

// A parameter left empty (Null, blank or below 1) is no id.
QVariant id(const QVariant &v)
{
    // Examples: 0, blank and "abc" (which converts to 0) all give Null, while "15" gives 15. Null
    // is what lets the caller skip the check of an optional id and store an empty column.
    if (v.isNull() || v.toString().trimmed().isEmpty() || v.toDouble() < 1)
        return QVariant();
    return v.toDouble();
}

const bool registered = [] {
    // The name is trimmed and put in capitals when stored, so usuario() can return it as it is. It
    // lasts as long as the session's state keeps it.
    registerProcedure(QStringLiteral("NOVRA.PKG_NOVRA.SET_USUARIO"), [](Session &s, Args &a) {
        s.state().insert(kUsuario, a.value(0, "P_USUARIO").toString().trimmed().toUpper());
        return QVariant();
    });
    registerFunction(QStringLiteral("NOVRA.PKG_NOVRA.GET_USUARIO"), [](Session &s, Args &) -> QVariant { return usuario(s); });

    // The checks on the note, the date and the reception all come before the first UPDATE, so a
    // refused cancellation has changed nothing. This relies on raiseApplicationError not
    // returning. Keep new checks above the writes.
    registerProcedure(QStringLiteral("NOVRA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE"), [](Session &s, Args &a) -> QVariant {
        const double nota = a.value(0, "P_ID_NOTA_FISCAL").toDouble();
        // NVL tells two cases apart: a note whose situation is empty gives a blank, so a Null
        // result can only mean that no such note was found.
        const QVariant situacao =
            s.scalar(QStringLiteral("SELECT NVL(SITUACAO, ' ') FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :n"), {{QStringLiteral("n"), nota}});
        // The id is held as a double, and 15 digits keep it readable in the message: 1234567
        // prints as such, where the default 6 digits would print 1.23457e+06.
        if (situacao.isNull())
            raiseApplicationError(20202, QStringLiteral("Nota fiscal %1 não encontrada.").arg(QString::number(nota, 'g', 15)));
        if (situacao.toString() == QLatin1String("C"))
            raiseApplicationError(20203, QStringLiteral("Nota fiscal %1 já está cancelada.").arg(QString::number(nota, 'g', 15)));
        // The date is worked out once and bound to the note, its titles and the cancellation row,
        // so that all three carry the same moment even when it defaults to now.
        const QVariant quando = data(s, a.value(3, "P_DATA_CANCELAMENTO"));
        const QString justificativa = a.value(2, "P_JUSTIFICATIVA").toString();
        const QString motivo = a.value(4, "P_MOTIVO_CANCELAMENTO").toString().trimmed();
        // The reception and the destination order are optional: 0 or blank becomes Null and is
        // stored as Null.
        const QVariant recepcao = id(a.value(5, "P_ID_RECEPCAO_FISICA"));
        const QVariant destino = id(a.value(6, "P_SEQUENCIA_PEDIDO_DESTINO"));
        // The reception must be a closed one of this note's outgoing note.
        if (!recepcao.isNull()) {
            // One count covers all the conditions, so a reception that does not exist, is still
            // open or belongs to another note gives 0 and the same error.
            const QVariant ok = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.RECEPCAO_PRODUTO R JOIN NOVRA_MAT.NOTA_SAIDA NS "
                                                        "ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                                                        "WHERE R.ID_RECEPCAO_PRODUTO = :r AND NS.ID_NOTA_FISCAL = :n AND R.DATA_ENCERRAMENTO IS NOT NULL"),
                                         {{QStringLiteral("r"), recepcao}, {QStringLiteral("n"), nota}});
            if (ok.toInt() == 0)
                raiseApplicationError(20204, QStringLiteral("A Recepção Física %1 não está encerrada ou não pertence à nota.").arg(recepcao.toString()));
        }
        s.exec(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET DATA_CANCELAMENTO = :d, JUSTIFICATIVA_CANCELAMENTO = :j, USUARIO_CANCELAMENTO = :u "
                              "WHERE ID_NOTA_FISCAL = :n"),
               {{QStringLiteral("d"), quando}, {QStringLiteral("j"), justificativa}, {QStringLiteral("u"), usuario(s)}, {QStringLiteral("n"), nota}});
        s.exec(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = :n"), {{QStringLiteral("n"), nota}});
        // Titles of the note still open go with it; settled ones stay as they are.
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_CANCELAMENTO = :d WHERE DATA_BAIXA IS NULL AND DATA_CANCELAMENTO IS NULL "
                              "AND SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                              "JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE NS.ID_NOTA_FISCAL = :n)"),
               {{QStringLiteral("d"), quando}, {QStringLiteral("n"), nota}});
        // The key comes from the sequence, and a blank reason is stored as Null.
        s.exec(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO (ID_NOTA_FISCAL_CANCELAMENTO, ID_NOTA_FISCAL, DATA_CANCELAMENTO, "
                              "JUSTIFICATIVA, MOTIVO_CANCELAMENTO, REIMPRIME_NOTA, ID_RECEPCAO_FISICA, SEQUENCIA_PEDIDO_DESTINO, USUARIO) "
                              "VALUES (NOVRA_NFE.SQ_NOTA_FISCAL_CANCELAMENTO.NEXTVAL, :n, :d, :j, :m, :r, :rec, :dest, :u)"),
               {{QStringLiteral("n"), nota},
                {QStringLiteral("d"), quando},
                {QStringLiteral("j"), justificativa},
                {QStringLiteral("m"), motivo.isEmpty() ? QVariant() : QVariant(motivo)},
                {QStringLiteral("r"), a.value(1, "P_REIMPRIME_NOTA").toInt()},
                {QStringLiteral("rec"), recepcao},
                {QStringLiteral("dest"), destino},
                {QStringLiteral("u"), usuario(s)}});
        return QVariant();
    });

    // As with the note, the letter, the CT-e and the date are checked before anything is written.
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_CTE.CANCELAR_CTE"), [](Session &s, Args &a) -> QVariant {
        const double cte = a.value(0, "P_ID_CTE").toDouble();
        const QString letra = a.value(2, "P_SITUACAO").toString().trimmed().toUpper();
        // The letter goes straight into SITUACAO below, so anything but the two endings is
        // refused, a blank included.
        if (letra != QLatin1String("C") && letra != QLatin1String("G"))
            raiseApplicationError(20205, QStringLiteral("Situação de cancelamento de CTe inválida: %1").arg(letra));
        // Without this check an unknown id would pass unnoticed, as an UPDATE that matches no row
        // is not an error.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.CTE WHERE ID_CTE = :c"), {{QStringLiteral("c"), cte}}).toInt() == 0)
            raiseApplicationError(20206, QStringLiteral("CTe %1 não encontrado.").arg(QString::number(cte, 'g', 15)));
        const QVariant quando = data(s, a.value(1, "P_DATA_CANCELAMENTO"));
        // NVL keeps a cancellation date that is already there: a CT-e dated the 10th and sent
        // again on the 12th takes the new letter but stays dated the 10th.
        s.exec(QStringLiteral("UPDATE NOVRA_FIS.CTE SET SITUACAO = :l, DATA_CANCELAMENTO = NVL(DATA_CANCELAMENTO, :d) WHERE ID_CTE = :c"),
               {{QStringLiteral("l"), letra}, {QStringLiteral("d"), quando}, {QStringLiteral("c"), cte}});
        // Settled titles and those already cancelled are left out, so a repeated call does not
        // move the date of a title cancelled earlier. The CT-e reaches its titles through its own
        // link table, not through an outgoing note.
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_CANCELAMENTO = :d WHERE DATA_BAIXA IS NULL AND DATA_CANCELAMENTO IS NULL "
                              "AND SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = :c)"),
               {{QStringLiteral("d"), quando}, {QStringLiteral("c"), cte}});
        return QVariant();
    });

    // SUM over no rows is Null; the outer NVL makes a title without receipts return 0.
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM NOVRA_FIN.V_RECEBIMENTO_TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = :t"),
                        {{QStringLiteral("t"), a.value(0, "P_SEQUENCIAL_TITULO_RECEBER")}});
    });

    // The letter is compared trimmed and in capitals, so " a" reads as "A".
    registerFunction(QStringLiteral("NOVRA_FIS.PKG_MDFE.DESCRICAO_SITUACAO"), [](Session &, Args &a) -> QVariant {
        const QString s = a.value(0).toString().trimmed().toUpper();
        if (s == QLatin1String("D")) return QStringLiteral("Em Digitação");
        if (s == QLatin1String("P")) return QStringLiteral("Em Processamento");
        if (s == QLatin1String("A")) return QStringLiteral("Autorizado");
        if (s == QLatin1String("G")) return QStringLiteral("Denegado");
        if (s == QLatin1String("C")) return QStringLiteral("Cancelado");
        if (s == QLatin1String("E")) return QStringLiteral("Encerrado");
        // An unknown or blank letter gives Null rather than a text.
        return QVariant();
    });
    return true;
}();

}  // namespace
