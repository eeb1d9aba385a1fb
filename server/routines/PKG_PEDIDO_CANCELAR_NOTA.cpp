// NOVRA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA (order, outgoing note, reprint 0/1): cancels an outgoing
// note of an order. Refused for a note that is not the order's, already cancelled or denied, whose
// NF-e is authorised (that goes through the electronic-document cancellation), or one of whose
// titles is already settled. The note becomes 'C' and its open titles are cancelled; with reprint,
// a new note in 'G' takes the note's header, items and open titles instead, to be printed again.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// Fifteen significant digits print a whole key plainly: 1234567 gives "1234567", where Qt's
// default of six digits would give "1.23457e+06".
QString texto(double v) { return QString::number(v, 'g', 15); }

// Initialising this constant runs the lambda, so the procedure gets registered along with the
// file's other statics, with no explicit call.
const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA"), [](Session &s, Args &a) -> QVariant {
        const double pedido = a.value(0, "P_SEQUENCIAL_PEDIDO").toDouble();
        const double nota = a.value(1, "P_SEQUENCIAL_NOTA_SAIDA").toDouble();
        const bool reimprimir = a.value(2, "P_REIMPRIMIR_NOTA").toInt() == 1;
        const QVariantMap n{{QStringLiteral("n"), nota}};
        // The LEFT JOIN keeps a note that has no NF-e: its NF-e situation reads as ' ' and passes
        // the authorisation check below.
        const db::ExecResult r = s.exec(QStringLiteral("SELECT NS.SEQUENCIAL_PEDIDO, NVL(NS.SITUACAO, ' '), NVL(NF.SITUACAO, ' ') "
                                                       "FROM NOVRA_MAT.NOTA_SAIDA NS LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
                                                       "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :n"),
                                        n);
        // The code after each refusal relies on raiseApplicationError not returning: here the next
        // statement reads row 0 of the result.
        if (r.result.rows.empty())
            raiseApplicationError(20301, QStringLiteral("Nota de saída %1 não encontrada.").arg(texto(nota)));
        const auto &row = r.result.rows[0];
        if (row[0].toDouble() != pedido)
            raiseApplicationError(20302, QStringLiteral("A nota de saída %1 não pertence ao pedido %2.").arg(texto(nota), texto(pedido)));
        const QString situacao = row[1].toString();
        if (situacao == QLatin1String("C"))
            raiseApplicationError(20303, QStringLiteral("A nota de saída %1 já está cancelada.").arg(texto(nota)));
        if (situacao == QLatin1String("R"))
            raiseApplicationError(20304, QStringLiteral("A nota de saída %1 foi denegada e não pode ser cancelada.").arg(texto(nota)));
        if (row[2].toString() == QLatin1String("A"))
            raiseApplicationError(20305, QStringLiteral("A NF-e da nota de saída %1 está autorizada: cancele-a pelo Gerenciador e-Doc.").arg(texto(nota)));
        // Shared by the settled-title check and the cancellation, so both look at the same titles;
        // each statement that embeds it must bind :n.
        const QString titulos = QStringLiteral("SELECT R.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = :n");
        // One settled title is enough to refuse the whole note. This is the last check before the
        // first UPDATE, so a refusal leaves nothing changed.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL AND SEQUENCIAL_TITULO_RECEBER IN (") + titulos + ')', n).toInt() > 0)
            raiseApplicationError(20306, QStringLiteral("A nota de saída %1 possui título baixado.").arg(texto(nota)));
        s.exec(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :n"), n);
        if (!reimprimir) {
            // The DATA_CANCELAMENTO IS NULL filter keeps the original date of titles cancelled
            // earlier.
            s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_CANCELAMENTO = SYSDATE WHERE DATA_CANCELAMENTO IS NULL "
                                  "AND SEQUENCIAL_TITULO_RECEBER IN (") + titulos + ')',
                   n);
            return QVariant();
        }
        const double nova = s.scalar(QStringLiteral("SELECT NOVRA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL")).toDouble();
        const QVariantMap nn{{QStringLiteral("n"), nota}, {QStringLiteral("nova"), nova}};
        // The copy keeps every column of the header but its key, number and situation.
        const db::ExecResult cols = s.exec(QStringLiteral("SELECT * FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n"), n);
        QStringList nomes;
        QStringList valores;
        // Builds two parallel lists, one target column and one source expression per column.
        // Columns SEQUENCIAL_NOTA_SAIDA, SITUACAO, X give "SELECT :nova,'G',X". Reading the names
        // from the result means a column added to the table is copied without a change here.
        for (const auto &c : cols.result.columns) {
            const QString nome = c.name.toUpper();
            nomes << nome;
            if (nome == QLatin1String("SEQUENCIAL_NOTA_SAIDA"))
                valores << QStringLiteral(":nova");
            else if (nome == QLatin1String("SITUACAO"))
                valores << QStringLiteral("'G'");
            else if (nome == QLatin1String("ID_NOTA_FISCAL") || nome == QLatin1String("OBSERVACOES_LIVROS_FISCAIS"))
                valores << QStringLiteral("NULL");
            else
                valores << nome;
        }
        // The source row already has SITUACAO 'C' at this point; the literal 'G' in the list keeps
        // that from reaching the copy.
        s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (%1) SELECT %2 FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n")
                   .arg(nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
               nn);
        // Items are moved, not duplicated, so the cancelled note is left without any. The new
        // header is inserted first, so the key they now point to exists.
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_NOTA_SAIDA = :nova WHERE SEQUENCIAL_NOTA_SAIDA = :n"), nn);
        // Only the link to the note changes; the titles themselves are not written, so they stay
        // open under the new note.
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = :nova WHERE SEQUENCIAL_NOTA_SAIDA = :n"), nn);
        return QVariant();
    });
    return true;
}();

}  // namespace
