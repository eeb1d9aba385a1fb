// What the invoiced notes change after billing: NOVRA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO (the
// notes, items, NF-e rows, titles and MDF-e record of a billing removed, the boxes free again, the
// orders approved and the load list ready to bill again), CALCULA_PESO_B (a note's weights from
// its items and their weighings) and GERA_TITULO (a note's receivable titles by a payment
// condition); and NOVRA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES, the lots an order item ships.
#include "oracle/Registry.h"
#include "Linhas.h"
#include "ParcelasCondicao.h"
#include "Travas.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;

namespace {

// Bind names go without the colon: b({{"r", romaneio}}) fills :r in the statement text.
QVariantMap b(std::initializer_list<std::pair<const char *, QVariant>> l) { return routines::binds(l); }

// The columns are looked up by name, so an expression in a SELECT needs an alias, such as MAIOR or
// CONTA, for the code below to find it.
std::vector<QVariantMap> rows(Session &s, const QString &sql, const QVariantMap &binds) { return routines::rowsByName(s, sql, binds); }

// Keys reach the messages as doubles. Format 'f' with no decimals writes 12345678 in full, where
// Qt's default format of six significant digits would give 1.23457e+07.
QString inteiro(double v) { return QString::number(v, 'f', 0); }

// The billing of a load list, or of one order of it, undone. Refused while a note's NF-e or the
// load list's MDF-e has left entry, or a title has been received.
void desfazFaturamento(Session &s, double romaneio, const QVariant &pedido)
{
    // Another workstation billing, closing or undoing the load list meanwhile answers ORA-00054.
    routines::travaRomaneio(s, romaneio);
    // A null or zero order means the whole load list.
    const bool umPedido = !pedido.isNull() && pedido.toDouble() != 0;
    const QVariantMap chave = b({{"r", romaneio}, {"p", umPedido ? pedido : QVariant(0)}, {"todos", umPedido ? 0 : 1}});
    const QString dasNotas = QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = :r "
        "AND (:todos = 1 OR N.SEQUENCIAL_PEDIDO = :p) AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R') "
        "AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO RP WHERE RP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND NVL(RP.REENTREGA, 0) = 1)");
    // A null NF-e status counts as 'D'. The inner join means that a note with no NF-e row does not
    // block the undoing. This check and the one on receipts come before the first deletion.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA N JOIN NOVRA_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                                "WHERE N.SEQUENCIAL_NOTA_SAIDA IN (") +
                     dasNotas + QStringLiteral(") AND NVL(F.SITUACAO, 'D') <> 'D'"),
                 chave)
            .toInt() > 0)
        raiseApplicationError(20001, QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
    // Titles are reached only through their relationship rows, so this text finds nothing once
    // those rows are deleted.
    const QString dosTitulos = QStringLiteral("SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
                                              "WHERE RT.SEQUENCIAL_NOTA_SAIDA IN (") +
                               dasNotas + QLatin1Char(')');
    // A single receipt on one title refuses the whole request, also when the other notes have
    // none.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.V_RECEBIMENTO_TITULO_RECEBER X "
                                "WHERE X.SEQUENCIAL_TITULO_RECEBER IN (") +
                     dosTitulos + QLatin1Char(')'),
                 chave)
            .toInt() > 0)
        raiseApplicationError(20002, QStringLiteral("Há títulos recebidos nas notas deste faturamento; estorne os recebimentos antes de desfazer."));
    // The load list's MDF-e goes with its last note.
    const int restantes = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = :r "
                                                  "AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R') AND N.SEQUENCIAL_NOTA_SAIDA NOT IN (") +
                                       dasNotas + QLatin1Char(')'),
                                   chave)
                              .toInt();
    // The count covers notes in effect that this call does not undo. With three notes on the load
    // list and one order of one note undone, 2 remain and the MDF-e stays; only that note's
    // document row is taken out of it further down.
    if (restantes == 0) {
        // A null status counts as 'D'. A cancelled MDF-e does not block the undoing, and the
        // deletions below leave it in place because they match 'D' alone.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_MDFE, 'D') NOT IN ('D', 'C')"),
                     chave)
                .toInt() > 0)
            raiseApplicationError(20003, QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!"));
        // The documents go first, because they are found through the MDF-e row that the next
        // statement deletes.
        s.exec(QStringLiteral("DELETE FROM NOVRA_FIS.MDFE_DOCUMENTO WHERE ID_MDFE IN "
                              "(SELECT ID_MDFE FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_MDFE, 'D') = 'D')"),
               chave);
        s.exec(QStringLiteral("DELETE FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_MDFE, 'D') = 'D'"), chave);
    }

    // A re-delivered order carries the note of its first delivery, authorised long ago: undoing
    // its billing on this load list reopens the re-delivery and leaves that note alone.
    s.exec(QStringLiteral("UPDATE NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS SET SITUACAO = 'A' WHERE SEQUENCIAL_ROMANEIO_REENTREGA = :r AND SITUACAO = 'F' "
                          "AND (:todos = 1 OR SEQUENCIAL_PEDIDO = :p) AND SEQUENCIAL_PEDIDO IN "
                          "(SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO WHERE NVL(REENTREGA, 0) = 1)"),
           chave);
    // The company's last form number comes back when the undone notes were the last ones taken.
    const auto numeros = rows(s,
                              QStringLiteral("SELECT N.CODIGO_EMPRESA, MAX(N.NOTA_SAIDA) MAIOR, MIN(N.NOTA_SAIDA) MENOR FROM NOVRA_MAT.NOTA_SAIDA N "
                                             "WHERE N.SEQUENCIAL_NOTA_SAIDA IN (") +
                                  dasNotas + QStringLiteral(") GROUP BY N.CODIGO_EMPRESA"),
                              chave);
    // One pass for each company among the undone notes, since the form number is kept by company.
    // The highest and lowest numbers were read beforehand, while the notes still exist.
    for (const QVariantMap &n : numeros) {
        // The lock comes before the remaining numbers are read and the counter is written, so that
        // a billing that takes the same lock cannot draw a number between the two steps.
        routines::travaNumeracao(s, n.value(QStringLiteral("CODIGO_EMPRESA")).toDouble());
        // The note subquery is embedded in the next statement too, so its three binds travel along
        // with the company's own.
        const QVariantMap e = b({{"e", n.value(QStringLiteral("CODIGO_EMPRESA"))},
                                 {"maior", n.value(QStringLiteral("MAIOR"))},
                                 {"menor", n.value(QStringLiteral("MENOR"))},
                                 {"r", romaneio},
                                 {"p", chave.value(QStringLiteral("p"))},
                                 {"todos", chave.value(QStringLiteral("todos"))}});
        // Looks for the highest number below the undone ones that still belongs to a note. With
        // 101 to 103 undone and 100 kept it gives 100; with no lower note left it gives 101 - 1 =
        // 100 as well. If 98 is the highest kept below them, it gives 98. A cancelled note is not
        // among the undone ones, so its number still counts as taken. Series and species are not
        // told apart here.
        const QVariant antes = s.scalar(QStringLiteral("SELECT NVL(MAX(N.NOTA_SAIDA), :menor - 1) FROM NOVRA_MAT.NOTA_SAIDA N "
                                                       "WHERE N.CODIGO_EMPRESA = :e AND N.NOTA_SAIDA < :menor AND N.SEQUENCIAL_NOTA_SAIDA NOT IN (") +
                                            dasNotas + QLatin1Char(')'),
                                        e);
        QVariantMap volta = e;
        volta.insert(QStringLiteral("antes"), antes);
        // The counter moves back only if it still stands at the highest undone number. With 103
        // undone and the counter at 103 it returns to the number found above; if later notes took
        // it to 110, no row matches and it stays, so numbers already given out are not offered
        // again.
        s.exec(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :antes WHERE CODIGO_EMPRESA = :e AND SEQUENCIA_NOTA = :maior"),
               volta);
    }

    // Depends on both the items and their notes, so the statements that use it run before either
    // is deleted.
    const QString dosItens = QStringLiteral("SELECT I.ID_ITEM_SAIDA_PRODUTO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA IN (") +
                             dasNotas + QLatin1Char(')');
    // The NF-e key is read from the note row, which is why the NF-e rows go before the notes.
    const QString dasNfe = QStringLiteral("SELECT N.ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA IN (") + dasNotas +
                           QLatin1Char(')');
    // Clearing the item key is what lets the boxes be billed again: ligaCaixas in the billing
    // routine links only boxes whose ID_ITEM_SAIDA_PRODUTO is null. It must run while the note
    // items can still be found.
    s.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL WHERE ID_ITEM_SAIDA_PRODUTO IN (") +
               dosItens + QLatin1Char(')'),
           chave);
    // The weighings of the note items go before the items, through which they are found.
    s.exec(QStringLiteral("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO IN (") + dosItens + QLatin1Char(')'), chave);
    s.exec(QStringLiteral("DELETE FROM NOVRA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL IN (") + dasNfe + QLatin1Char(')'), chave);
    // Needed when the MDF-e stays because other notes remain on the load list: it then loses just
    // the undone notes' documents. If the MDF-e was deleted above, its documents are already gone.
    s.exec(QStringLiteral("DELETE FROM NOVRA_FIS.MDFE_DOCUMENTO WHERE ID_NOTA_FISCAL IN (") + dasNfe + QLatin1Char(')'), chave);
    s.exec(QStringLiteral("DELETE FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (") + dasNfe + QLatin1Char(')'), chave);
    // Must precede the deletion of the relationship rows. In the opposite order the subquery would
    // come back empty and the titles would stay behind without a note.
    s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (") + dosTitulos + QLatin1Char(')'), chave);
    s.exec(QStringLiteral("DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA IN (") + dasNotas + QLatin1Char(')'),
           chave);
    s.exec(QStringLiteral("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (") + dasNotas + QLatin1Char(')'), chave);
    s.exec(QStringLiteral("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA IN (") + dasNotas + QLatin1Char(')'), chave);
    // The notes go last, because the subqueries of the deletions above start from these rows.
    s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (") + dasNotas + QLatin1Char(')'), chave);

    // Orders are matched by their own load list and status, not through the notes, which no longer
    // exist here. Only 'F' goes back to 'A', a status the billing query accepts. Re-delivered
    // orders are left out, as their reopening is recorded in CONTROLE_PEDIDO_ENTREGAS.
    s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'A', DATA_FATURAMENTO = NULL "
                          "WHERE SEQUENCIAL_ROMANEIO = :r AND (:todos = 1 OR SEQUENCIAL_PEDIDO = :p) AND SITUACAO = 'F' AND NVL(REENTREGA, 0) = 0"),
           chave);
    // Undoing one order is enough to reopen the load list, since that order waits for a note
    // again. The billing routine sets 'F' once no order is left waiting.
    s.exec(QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET SITUACAO = 'A' WHERE SEQUENCIAL_ROMANEIO = :r AND SITUACAO = 'F'"), chave);
}

// The note's weights: an item with weighings weighs what they add up to; the gross weight adds
// the packaging of each box (a weighing, or a packed unit of an item without them).
void calculaPesoB(Session &s, double nota)
{
    const QVariantMap n = b({{"n", nota}});
    // An update that matches no row raises no error, so without this check an unknown note would
    // pass as a success.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n"), n).toInt() == 0)
        raiseApplicationError(20001, QStringLiteral("Nota fiscal %1 não encontrada.").arg(inteiro(nota)));
    // The EXISTS test protects items without weighings: for them SUM returns null, and the update
    // would wipe the weight they already have.
    s.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET PESO = (SELECT SUM(L.PESO) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                          "  WHERE L.ID_ITEM_SAIDA_PRODUTO = NOVRA_VEN.ITEM_SAIDA_PRODUTO.ID_ITEM_SAIDA_PRODUTO) "
                          "WHERE SEQUENCIAL_NOTA_SAIDA = :n AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                          "  WHERE L.ID_ITEM_SAIDA_PRODUTO = NOVRA_VEN.ITEM_SAIDA_PRODUTO.ID_ITEM_SAIDA_PRODUTO)"),
           n);
    // Runs after the net weights, because it builds on the PESO just written. Take an item of 50
    // kg with packaging of 1.2 kg: three weighings give 50 + 1.2 * 3 = 53.6. Without weighings
    // NULLIF turns the count 0 into null and QUANTIDADE_EMBALAGEM takes its place, so 4 packed
    // units give 54.8. A product without packaging adds nothing.
    s.exec(QStringLiteral(
               "UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET PESO_BRUTO = NVL(PESO, 0) + "
               "  NVL((SELECT E.PESO FROM NOVRA_VEN.PRODUTO P JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = P.SEQUENCIAL_EMBALAGEM "
               "        WHERE P.SEQUENCIAL_PRODUTO = NOVRA_VEN.ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO), 0) * "
               "  NVL(NULLIF((SELECT COUNT(*) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
               "               WHERE L.ID_ITEM_SAIDA_PRODUTO = NOVRA_VEN.ITEM_SAIDA_PRODUTO.ID_ITEM_SAIDA_PRODUTO), 0), NVL(QUANTIDADE_EMBALAGEM, 0)) "
               "WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
           n);
    // The note's totals are sums of the item weights written above, so this statement comes last.
    // A note without items gets 0 rather than null.
    s.exec(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET "
                          "  PESO_LIQUIDO = (SELECT NVL(SUM(I.PESO), 0) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :n), "
                          "  PESO_BRUTO = (SELECT NVL(SUM(I.PESO_BRUTO), 0) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :n) "
                          "WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
           n);
}

// Database rounding: halves away from zero.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

// The note's titles by the condition's instalments (an instalment's share by its percentage, or
// equal shares); the last one takes the cents the others leave.
void geraTitulo(Session &s, double nota, const QVariant &agente, const QVariant &especie, const QVariant &condicao)
{
    // TRUNC drops the time of day, so due dates are counted from a whole day. A note without an
    // issue date uses the database's current day.
    const auto ns = rows(s,
                         QStringLiteral("SELECT N.NOTA_SAIDA, N.CODIGO_EMPRESA, N.CODIGO_CLIENTE, N.SEQUENCIAL_PEDIDO, N.VALOR_TOTAL, "
                                        "  TRUNC(NVL(N.DATA_EMISSAO, SYSDATE)) DIA FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :n"),
                         b({{"n", nota}}));
    if (ns.empty())
        raiseApplicationError(20001, QStringLiteral("Nota fiscal %1 não encontrada.").arg(inteiro(nota)));
    const QVariantMap &n = ns.front();
    // Keeps a second call from doubling the note's receivables. The test is on the relationship
    // rows written at the end of each instalment, so those must be kept in step with the titles.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :n"), b({{"n", nota}}))
            .toInt() > 0)
        raiseApplicationError(20002, QStringLiteral("A nota fiscal %1 já possui títulos.").arg(n.value(QStringLiteral("NOTA_SAIDA")).toString()));
    // A null total reads as 0 and is refused with the zero and negative ones.
    const double total = n.value(QStringLiteral("VALOR_TOTAL")).toDouble();
    if (total <= 0)
        raiseApplicationError(20003, QStringLiteral("A nota fiscal %1 não tem valor para gerar títulos.").arg(n.value(QStringLiteral("NOTA_SAIDA")).toString()));
    // An unknown condition has to stop here, since one without instalments is taken as cash below
    // and would quietly yield a single title. A null condition is refused too, because a
    // comparison with null matches no row.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.CONDICAO_PAGAMENTO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :c"), b({{"c", condicao}})).toInt() ==
        0)
        raiseApplicationError(20004, QStringLiteral("Condição de Pagamento não cadastrada!"));
    // MIN picks one account, the one with the lowest key, when several serve this species and
    // company. With none, CONTA is null but the species row still comes back, so only an unknown
    // species is refused.
    const auto esp = rows(s,
                          QStringLiteral("SELECT EC.MULTA, NVL(EC.PERCENTUAL_MORA_DIARIA, 0) MORA, EC.SEQUENCIAL_ESPECIE_TITULO, EC.CODIGO_EMPENHO, "
                                         "  (SELECT MIN(CE.SEQUENCIAL_CONTA_CORRENTE) FROM NOVRA_FIN.CONTA_CORRENTE_ESPECIE CE "
                                         "    WHERE CE.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA AND CE.CODIGO_EMPRESA = :e) CONTA "
                                         "  FROM NOVRA_FIN.ESPECIE_COBRANCA EC WHERE EC.ID_ESPECIE_COBRANCA = :i"),
                          b({{"i", especie}, {"e", n.value(QStringLiteral("CODIGO_EMPRESA"))}}));
    if (esp.empty())
        raiseApplicationError(20005, QStringLiteral("Espécie de cobrança não cadastrada!"));
    const QVariant conta = esp.front().value(QStringLiteral("CONTA"));
    // A species without an account for the company still gets its titles, with both bank and
    // account left null.
    const QVariant banco = conta.isNull() ? QVariant()
                                          : s.scalar(QStringLiteral("SELECT A.CODIGO_BANCO FROM NOVRA_FIN.CONTA_CORRENTE C JOIN NOVRA_FIN.AGENCIA A "
                                                                    "ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE C.SEQUENCIAL_CONTA_CORRENTE = :c"),
                                                     b({{"c", conta}}));
    // Cash (no instalments): one title due on the issue day.
    const std::vector<routines::ParcelaCondicao> parcelas = routines::parcelasCondicao(s, condicao);
    // Amounts and instalments are paired by position in the loop, so both vectors must keep the
    // same order and length.
    const std::vector<double> valores = routines::valoresParcelas(parcelas, total);
    // The issue day is held as a day number, so an instalment's term in days can simply be added
    // to it.
    const double dia = routines::dayNumber(n.value(QStringLiteral("DIA")));
    const double mora = esp.front().value(QStringLiteral("MORA")).toDouble();
    for (size_t i = 0; i < parcelas.size(); ++i) {
        const double valor = valores[i];
        // The key is drawn before the insert because the title and its link to the note both need
        // it.
        const double titulo = s.scalar(QStringLiteral("SELECT NOVRA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL")).toDouble();
        // An instalment of 30 days falls due at dia + 30, and one of 0 days on the issue day. The
        // same value is stored as the current and the original due date.
        const QVariant vencimento = dia + double(parcelas[i].dias);
        // The title number is the note number, a dash and the instalment counted from 1: note 1234
        // gives 1234-1, then 1234-2. MORA is a daily percentage while MORA_DIARIA stores money, so
        // a title of 500.00 at 0.2 percent keeps 500 * 0.2 / 100 = 1.00 a day, rounded to cents.
        s.exec(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                              "  ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, NUMERO_TITULO, "
                              "  DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, "
                              "  USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, MANUAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) "
                              "VALUES (:t, :e, :e, :ec, :banco, :conta, :cliente, :rep, :numero, :dia, :venc, :venc, :valor, :multa, :mora, 'A', "
                              "  :u, SYSDATE, 'F', 0, :et, :emp)"),
               b({{"t", titulo},
                  {"e", n.value(QStringLiteral("CODIGO_EMPRESA"))},
                  {"ec", especie},
                  {"banco", banco},
                  {"conta", conta},
                  {"cliente", n.value(QStringLiteral("CODIGO_CLIENTE"))},
                  {"rep", agente},
                  {"numero", n.value(QStringLiteral("NOTA_SAIDA")).toString() + QLatin1Char('-') + QString::number(i + 1)},
                  {"dia", dia},
                  {"venc", vencimento},
                  {"valor", valor},
                  {"multa", esp.front().value(QStringLiteral("MULTA"))},
                  {"mora", centavos(valor * mora / 100.0)},
                  {"u", s.userName()},
                  {"et", esp.front().value(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))},
                  {"emp", esp.front().value(QStringLiteral("CODIGO_EMPENHO"))}}));
        // This link is the only path from a note to its titles: the check for existing titles
        // above and the undoing of a billing both depend on it.
        s.exec(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                              "SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:t, :n, :p, 0)"),
               b({{"t", titulo}, {"n", nota}, {"p", n.value(QStringLiteral("SEQUENCIAL_PEDIDO"))}}));
    }
    // The note is brought into line with the terms its titles were made by, replacing whatever
    // condition, species and representative it had.
    s.exec(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = :c, ID_ESPECIE_COBRANCA = :ec, CODIGO_REPRESENTANTE = :rep "
                          "WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
           b({{"c", condicao}, {"ec", especie}, {"rep", agente}, {"n", nota}}));
}

// The initialiser runs for its side effect: evaluating the lambda registers the routines under
// their database names, and the returned true merely gives the constant a value.
const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO"), [](Session &s, Args &a) -> QVariant {
        const QVariant romaneio = a.value(0, "SEQ_ROMANEIO");
        // Without this test a null load list would turn into the number 0 and go on as a key.
        if (romaneio.isNull())
            raiseApplicationError(20001, QStringLiteral("Romaneio não informado."));
        // The order argument is optional; when absent it becomes a null value, which undoes the
        // whole load list. The checks, deletions and updates run together inside one numaTransacao
        // call.
        routines::numaTransacao(s, [&] { desfazFaturamento(s, romaneio.toDouble(), a.size() > 1 ? a.value(1, "SEQUENCIAL_PEDIDO") : QVariant()); });
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B"), [](Session &s, Args &a) -> QVariant {
        calculaPesoB(s, a.value(0, "SEQUENCIAL_NOTA_SAIDA").toDouble());
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_NOTA_SAIDA.GERA_TITULO"), [](Session &s, Args &a) -> QVariant {
        // The positions matter: note, agent, collection species, payment condition.
        geraTitulo(s, a.value(0, "SEQUENCIAL_NOTA_SAIDA").toDouble(), a.value(1, "AGENTE"), a.value(2, "ESPECIE"), a.value(3, "CONDICAO"));
        return QVariant();
    });
    // The lots of an order item's boxes of one material, each with its number of boxes:
    // "L1: 3 cx; L2: 1 cx".
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES"), [](Session &s, Args &a) -> QVariant {
        // Without a material, boxes of every material count. With one, boxes whose product is
        // missing or has no material are still counted, since the outer join leaves a null that
        // the filter lets through. Boxes without a lot are left out, and ordering by ID_LOTE keeps
        // the text the same from call to call.
        const auto lotes = rows(s,
                                QStringLiteral("SELECT L.ID_LOTE, COUNT(*) CAIXAS FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L "
                                               "LEFT JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
                                               "WHERE L.SEQUENCIAL_ITEM_PEDIDO = :i AND L.ID_LOTE IS NOT NULL "
                                               "AND (:m IS NULL OR P.CODIGO_MATERIAL IS NULL OR P.CODIGO_MATERIAL = :m) "
                                               "GROUP BY L.ID_LOTE ORDER BY L.ID_LOTE"),
                                b({{"i", a.value(0)}, {"m", a.size() > 1 ? a.value(1) : QVariant()}}));
        // An item with no lots answers null rather than an empty text.
        if (lotes.empty())
            return QVariant();
        QStringList partes;
        for (const QVariantMap &l : lotes)
            partes << l.value(QStringLiteral("ID_LOTE")).toString() + QStringLiteral(": ") + l.value(QStringLiteral("CAIXAS")).toString() +
                          QStringLiteral(" cx");
        return partes.join(QStringLiteral("; "));
    });
    return true;
}();

}  // namespace
