// The plans of the lists a clerk opens most: the order list, its items, the billing workspace's
// load-list search, the eDoc workspace's load-list notes with their selection and the NF-e text's
// reads of each note reach every table that grows with the business through an index,
// never by reading the whole table per search or per listed row. Asked of the server itself
// (EXPLAIN), planned as on large tables.
#include "QueryPlan.h"
#include "TestDatabase.h"
#include "billing/U_Faturamento_SQL.h"
#include "edoc/U_eDoc_SQL.h"
#include "oracle/Session.h"
#include "orders/U_DigitacaoPedido_SQL.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *nome;
    QString sql;
    db::ParamList parametros;
    // The tables that grow with the business, by their aliases in the statement and their names.
    QStringList grandes;
};

class PlanoListas : public ::testing::Test {
protected:
    TestDatabase database;
    oracle::Session &sessao() { return dynamic_cast<oracle::Session &>(database.host().connection()); }
};

db::Param p(const char *nome, const QVariant &v) { return db::Param{QString::fromLatin1(nome), v}; }

TEST_F(PlanoListas, EveryLargeTableIsReadThroughAnIndex)
{
    const QDateTime de(QDate(2026, 1, 1), QTime(0, 0)), ate(QDate(2026, 1, 31), QTime(0, 0));
    // The order list as the screen searches it: by company and period of issue or of billing.
    auto pedidosPor = [](int tipoData) {
        QString sql = digitacao_pedido_sql::principal();
        sql.replace(QStringLiteral("/*FILTRO_DATA*/"), digitacao_pedido_sql::filtroData(tipoData));
        return sql;
    };
    const QString pedidos = pedidosPor(0);
    const db::ParamList lista{p("SOMENTE_AGUARDANDO_LIBERACAO", 0), p("REGIAO_VENDA", 0), p("CODIGO_EQUIPE_VENDA", 0), p("CONSULTA", 0),
                              p("CODIGO_EMPRESA", 1), p("DATA", de), p("DATA_FINAL", ate)};
    const QStringList pedidoGrandes{"pedido", "px", "it", "item_pedido", "ns", "nsx", "nota_saida", "nf", "nota_fiscal", "c", "cr", "cliente",
                                    "ec", "er", "entidade", "romaneio", "ct", "container", "idp", "item_distribuicao_pedido", "bpr",
                                    "boletim_pedido_refaturado", "ecc", "especie_cobranca_cliente", "ecr", "especie_cobranca_repres", "ru",
                                    "regiao_usuario", "equ", "equipe_venda_usuario", "fu", "funcionario", "ne", "nota_entrada", "itp",
                                    "item_tabela_preco"};
    // A batch's statement as its reader binds it: fifty places, those left over Null.
    db::ParamList lugaresLote;
    QStringList lugares;
    for (int i = 0; i < 50; ++i) {
        lugares << QStringLiteral(":LOTE_%1").arg(i);
        lugaresLote.push_back(p(qPrintable(QStringLiteral("LOTE_%1").arg(i)), i < 2 ? QVariant(7 + i) : QVariant(QMetaType(QMetaType::Int))));
    }
    auto lote = [&](QString sql) { return sql.replace(QLatin1String("(:LOTE)"), QLatin1Char('(') + lugares.join(QStringLiteral(", ")) + QLatin1Char(')')); };
    const Caso casos[] = {
        {"order list", pedidos, lista, pedidoGrandes},
        {"order list by billing date", pedidosPor(1), lista, pedidoGrandes},
        {"items of an order", digitacao_pedido_sql::itens(), {p("SEQUENCIAL_PEDIDO", 7), p("CODIGO_EMPRESA", 1)},
         {"it", "item_pedido", "p", "pedido"}},
        {"load-list search", faturamento_sql::romaneios(),
         {p("DATA_INICIAL", de), p("DATA_FINAL", ate), p("CODIGO_EMPRESA", 1), p("PENDENTES", 1), p("APTOS", 1), p("FATURADOS", 1),
          p("AURORIZADOS", 1)},
         {"r", "ra", "rn", "romaneio", "p", "pc", "pm", "pn", "pedido", "ip", "item_pedido", "ns", "nc", "nd", "nota_saida", "ce",
          "controle_pedido_entregas", "im", "item_multicte", "cn", "conhecimento_nota_saida", "cli", "cm", "cliente", "nx", "ix",
          "item_saida_produto", "m", "mdfe"}},
        // The key list (NOVRA.CLAUSULA_IN) is the session's own few rows: read whole by design.
        {"eDoc load-list notes", edoc_sql::romaneio(), {},
         {"ns", "x", "nota_saida", "nf", "nota_fiscal", "p", "px", "pedido", "ce", "controle_pedido_entregas"}},
        {"eDoc selection", edoc_sql::nfeSelecionada(), {},
         {"nf", "nota_fiscal", "ns", "nota_saida", "p", "pedido", "r", "relacionamento_titulo_receber", "ip", "item_pedido"}},
        // The NF-e text's reads of each note of a batch, by the note's key.
        {"NF-e optional parts", edoc_sql::partesNFe(), {p("n", 7)},
         {"r", "nota_fiscal_referencia", "relacionamento_titulo_receber", "ns", "nota_saida", "x", "nota_fiscal_exportacao", "p", "pedido",
          "ct", "container", "ne", "nota_entrada", "nf", "nota_fiscal", "i", "item_nota", "d", "item_nota_di", "item_nota_exportacao",
          "item_nota_export_indireta"}},
        {"NF-e references", edoc_sql::referenciasNFe(QStringLiteral("DV")), {p("id_nota", 7)}, {"r", "nota_fiscal_referencia", "nf", "nota_fiscal"}},
        {"NF-e contributor observations", edoc_sql::observacoesContribuinteNFe(), {p("id_nota", 7)},
         {"nf", "nota_fiscal", "ns", "nota_saida", "p", "pedido", "ne", "nota_entrada", "ct", "container"}},
        {"NF-e header", edoc_sql::cabecalhoNFe(),
         {p("id_nota", 7), p("impressora_edoc", QVariant()), p("fuso_emissao", QStringLiteral("-03:00")), p("fuso_saida", QStringLiteral("-03:00")),
          p("fuso_contingencia", QStringLiteral("-03:00")), p("NAO_ENVIA_TRANSP", 0), p("NT2020006_110", 1), p("NT2020006_100", 1), p("NT2020005_120", 1),
          p("hashCSRT", QVariant())},
         {"nf", "nota_fiscal", "i", "item_nota", "ns", "n2", "nota_saida", "r", "rm", "romaneio", "c", "cliente"}},
        {"NF-e items of a batch", lote(edoc_sql::itensNFe()), lugaresLote, {"i", "item_nota", "nf", "nota_fiscal", "ns", "nota_saida"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList plano = sessao().queryPlan(c.sql, c.parametros);
        ASSERT_FALSE(plano.isEmpty());
        QStringList lidas;
        for (const QString &n : planReadsWhole(plano))
            if (c.grandes.contains(n))
                lidas << n;
        EXPECT_TRUE(lidas.isEmpty()) << "read whole: " << qPrintable(lidas.join(QStringLiteral(", "))) << "\n"
                                     << qPrintable(plano.join(QLatin1Char('\n')));
    }
}

// The period bounds the read of the orders, not only the rows kept: the list of a day reads that
// day's orders through the company's date index, on each date the screen searches by.
TEST_F(PlanoListas, TheOrderListReadsThePeriodByItsDateIndex)
{
    // PostgreSQL's plan is asked with sequential reads switched off, and the list joins the
    // keyless one-row configuration table: that read's penalty then outweighs every other cost,
    // and the planner no longer ranks the order indexes, so only the embedded server's plan says
    // which one the period uses.
    if (TestDatabase::onPostgres())
        GTEST_SKIP() << "the plan under enable_seqscan = off does not rank the indexes of this statement";
    // Orders of two companies over a year, a few a day, with the statistics a server gathers on
    // them: the planner then weighs the indexes as it would on the company's history.
    TDatabase &host = database.host();
    host.StartTransaction();
    const QDate inicio(2025, 6, 1);
    for (int n = 1; n <= 3000; ++n)
        host.connection().execute(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
                                                 "DATA_FATURAMENTO) VALUES (:P, :P, :E, :D, :D + 2)"),
                                  {p("P", n), p("E", 1 + n % 2), p("D", QDateTime(inicio.addDays(n % 365), QTime(0, 0)))});
    host.Commit();
    database.administerNative({QStringLiteral("ANALYZE")}, {QStringLiteral("ANALYZE")});
    const QDateTime dia(QDate(2026, 1, 5), QTime(0, 0));
    const db::ParamList lista{p("SOMENTE_AGUARDANDO_LIBERACAO", 0), p("REGIAO_VENDA", 0), p("CODIGO_EQUIPE_VENDA", 0), p("CONSULTA", 0),
                              p("CODIGO_EMPRESA", 1), p("DATA", dia), p("DATA_FINAL", dia)};
    for (const char *coluna : {"DATA_EMISSAO", "DATA_FATURAMENTO"}) {
        SCOPED_TRACE(coluna);
        QString sql = digitacao_pedido_sql::principal();
        sql.replace(QStringLiteral("/*FILTRO_DATA*/"), digitacao_pedido_sql::filtroData(QByteArray(coluna) == "DATA_EMISSAO" ? 0 : 1));
        const QStringList plano = sessao().queryPlan(sql, lista);
        // SQLite's "SEARCH ... (CODIGO_EMPRESA=? AND DATA_EMISSAO>? ...)", PostgreSQL's "Index Cond: (... (data_emissao >= ...".
        const QRegularExpression faixa(QStringLiteral("(SEARCH |Index Cond: ).*\\b%1\\s*>").arg(QString::fromLatin1(coluna)),
                                       QRegularExpression::CaseInsensitiveOption);
        bool porFaixa = false;
        for (const QString &passo : plano)
            porFaixa = porFaixa || faixa.match(passo).hasMatch();
        EXPECT_TRUE(porFaixa) << qPrintable(plano.join(QLatin1Char('\n')));
    }
}

// On PostgreSQL the items' totals of each listed order are reached through that order's key
// (the grouped items joined LATERAL), not grouped for the whole period and matched to each order:
// under a generic plan, or one counting on few orders, that grouping ran again for every order.
// (The embedded server's plan has no such join: its grouped subquery is made once.)
TEST_F(PlanoListas, OnPostgresEachListedOrderReadsItsOwnItems)
{
    if (!TestDatabase::onPostgres())
        GTEST_SKIP() << "PostgreSQL's join of the grouped items";
    QString sql = digitacao_pedido_sql::principal();
    sql.replace(QStringLiteral("/*FILTRO_DATA*/"), digitacao_pedido_sql::filtroData(0));
    const QDateTime dia(QDate(2026, 1, 5), QTime(0, 0));
    const QStringList plano = sessao().queryPlan(sql, {p("SOMENTE_AGUARDANDO_LIBERACAO", 0), p("REGIAO_VENDA", 0), p("CODIGO_EQUIPE_VENDA", 0),
                                                       p("CONSULTA", 0), p("CODIGO_EMPRESA", 1), p("DATA", dia), p("DATA_FINAL", dia)});
    // "Index Scan using ... on item_pedido it" then "Index Cond: (sequencial_pedido = pedido.sequencial_pedido)".
    static const QRegularExpression itens(QStringLiteral("Index (Only )?Scan using \\S+ on item_pedido it\\b")),
        chave(QStringLiteral("Index Cond: \\(sequencial_pedido = pedido\\.sequencial_pedido\\)"));
    bool porPedido = false;
    for (qsizetype i = 0; i + 1 < plano.size(); ++i)
        porPedido = porPedido || (itens.match(plano[i]).hasMatch() && chave.match(plano[i + 1]).hasMatch());
    EXPECT_TRUE(porPedido) << qPrintable(plano.join(QLatin1Char('\n')));
    // The order's key is the table's: the items read the listed order's row, never the order again.
    EXPECT_FALSE(plano.join(QLatin1Char('\n')).contains(QLatin1String("ora_own_pedido"))) << qPrintable(plano.join(QLatin1Char('\n')));
}

// The check itself: a table without an index on what the statement looks it up by is reported.
TEST_F(PlanoListas, AScanOfATableWithoutAnIndexIsSeen)
{
    database.administer({QStringLiteral("CREATE TABLE NOVRA_VEN.SEM_INDICE (ID NUMBER(10), CHAVE NUMBER(10))")});
    const QStringList plano = sessao().queryPlan(QStringLiteral("SELECT ID FROM NOVRA_VEN.SEM_INDICE WHERE CHAVE = :C"), {p("C", 3)});
    EXPECT_TRUE(planReadsWhole(plano).contains(QStringLiteral("sem_indice"))) << qPrintable(plano.join(QLatin1Char('\n')));
    database.administer({QStringLiteral("CREATE INDEX IX_SEM_INDICE_CHAVE ON NOVRA_VEN.SEM_INDICE (CHAVE)")});
    const QStringList comIndice = sessao().queryPlan(QStringLiteral("SELECT ID FROM NOVRA_VEN.SEM_INDICE WHERE CHAVE = :C"), {p("C", 3)});
    EXPECT_FALSE(planReadsWhole(comIndice).contains(QStringLiteral("sem_indice"))) << qPrintable(comIndice.join(QLatin1Char('\n')));
}

// The newest row of a key (MAX of the primary key under the key's condition) walks the primary
// key from its end until a row has the key, unless the key has an index of its own.
TEST_F(PlanoListas, AMaximumWalkingThePrimaryKeyIsSeen)
{
    database.administer({QStringLiteral("CREATE TABLE NOVRA_VEN.ULTIMO_POR_CHAVE (ID NUMBER(10) PRIMARY KEY, CHAVE NUMBER(10))")});
    const QString sql = QStringLiteral("SELECT MAX(U.ID) FROM NOVRA_VEN.ULTIMO_POR_CHAVE U WHERE U.CHAVE = :C");
    const QStringList plano = sessao().queryPlan(sql, {p("C", 3)});
    EXPECT_TRUE(planReadsWhole(plano).contains(QStringLiteral("u"))) << qPrintable(plano.join(QLatin1Char('\n')));
    database.administer({QStringLiteral("CREATE INDEX IX_ULTIMO_POR_CHAVE ON NOVRA_VEN.ULTIMO_POR_CHAVE (CHAVE, ID)")});
    const QStringList comIndice = sessao().queryPlan(sql, {p("C", 3)});
    EXPECT_FALSE(planReadsWhole(comIndice).contains(QStringLiteral("u"))) << qPrintable(comIndice.join(QLatin1Char('\n')));
}

}  // namespace
