// The receivable titles list as the screen opens it (open titles not yet due, and the state box
// combinations it switches blocks for) and the reads its amounts make per listed title reach the
// tables that grow with a plant's history through an index, never reading one whole per search
// or per title. Asked of the server itself (EXPLAIN), planned as on large tables.
#include "QueryPlan.h"
#include "TestDatabase.h"
#include "finance/receivables/U_Titulo_Receber_Novo_SQL.h"
#include "module/U_NOVRA.h"
#include "oracle/Session.h"

#include <gtest/gtest.h>

namespace {

db::Param p(const char *nome, const QVariant &v) { return db::Param{QString::fromLatin1(nome), v}; }

class PlanoTitulosReceber : public ::testing::Test {
protected:
    TestDatabase database;
    oracle::Session &sessao() { return dynamic_cast<oracle::Session &>(database.host().connection()); }

    void semLeituraInteira(const char *caso, const QString &sql, const db::ParamList &parametros, const QStringList &grandes)
    {
        SCOPED_TRACE(caso);
        const QStringList plano = sessao().queryPlan(sql, parametros);
        ASSERT_FALSE(plano.isEmpty());
        QStringList lidas;
        for (const QString &n : planReadsWhole(plano))
            if (grandes.contains(n))
                lidas << n;
        EXPECT_TRUE(lidas.isEmpty()) << "read whole: " << qPrintable(lidas.join(QStringLiteral(", "))) << "\n" << qPrintable(plano.join(QLatin1Char('\n')));
    }
};

TEST_F(PlanoTitulosReceber, TheListAndItsAmountsReadTheLargeTablesThroughAnIndex)
{
    const QDateTime hoje(QDate(2026, 3, 10), QTime(0, 0));
    db::ParamList parametros{p("ABERTO", "S"), p("LIQUIDADO", "N"), p("VENCIDO", "N"), p("CHAVE", 0), p("EMPRESA", 0),
                             p("USUARIO", "FATURISTA"), p("HOJE", hoje)};
    for (const char *nulo : {"NUMERO_TITULO", "CODIGO_ESPECIE", "NUMERO_TITULO_BANCO", "FAVORECIDO", "NOME_FANTAZIA", "nota_saida", "DATA_EMISSAO",
                             "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL", "DATA_BAIXA", "VALOR", "AGENTE", "EMPENHO", "BORDERO", "CODIGO_CLIENTE",
                             "NUMERO_INVOICE", "NUMERO_ORDEM_VENDA"})
        parametros.push_back(p(nulo, QVariant()));
    // The titles themselves (the list states its order, so the server may find them by the
    // state boxes' index), and what each title joins.
    const QStringList grandes{"tr", "titulo_receber", "rt", "relacionamento_titulo_receber", "ns", "nota_saida", "ct", "container", "inv", "invoice",
                              "c", "em", "cliente", "bd", "bordero"};
    // The boxes' blocks as the screen switches them: open and not due (its first search), open
    // (due or overdue), and open and overdue.
    const std::pair<const char *, QStringList> estados[] = {
        {"open titles not yet due", {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")}},
        {"open titles", {QStringLiteral("CRITERIO-A")}},
        {"open overdue titles", {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")}},
    };
    for (const auto &[caso, blocos] : estados) {
        const QString sql = AtivaBlocosTexto(AtivaBlocosTexto(titulo_receber_sql::principal(), titulo_receber_sql::blocos(), false), blocos, true);
        semLeituraInteira(caso, sql, parametros, grandes);
    }
    // What each listed title's amounts read: its row, its receipts up to a day, an index's value
    // on a day (the latest not after it).
    semLeituraInteira("a title's receipts",
                      QStringLiteral("SELECT NVL(SUM(VALOR_BRUTO), 0) FROM NOVRA_FIN.V_RECEBIMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :s "
                                     "AND (DATA IS NULL OR TRUNC(DATA) <= :d)"),
                      {p("s", 7), p("d", hoje)},
                      {"recebimento_fatura", "recebimento_titulo", "recebimento_titulo_cheque"});
    semLeituraInteira("an index's value on a day",
                      QStringLiteral("SELECT MAX(V.VALOR) FROM NOVRA_FIN.INDICE_VALOR V WHERE V.CODIGO_INDICE = :i AND V.DATA = "
                                     "(SELECT MAX(X.DATA) FROM NOVRA_FIN.INDICE_VALOR X WHERE X.CODIGO_INDICE = :i AND X.DATA < TRUNC(:d) + 1)"),
                      {p("i", 2), p("d", hoje)}, {"v", "x", "indice_valor"});
}

}  // namespace
