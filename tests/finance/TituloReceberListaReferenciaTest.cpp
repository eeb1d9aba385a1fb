// The receivable titles list's statement against the one it replaced, kept here as the reference:
// the title's note and its order's invoice were joined through groupings of every link and every
// container. Both run on the demo database and on a set of links and containers made for the
// cases (several links, a link without a note, no link, several containers, one without an
// invoice), with the blocks as the screen's first search switches them and with none; they give
// the same columns and the same rows, in the title's order.
#include "TestDatabase.h"
#include "db/Database.h"
#include "finance/receivables/U_Titulo_Receber_Novo_SQL.h"
#include "module/U_NOVRA.h"

#include <gtest/gtest.h>

namespace {

const char *const kJuncoesAntigas =
    "  LEFT JOIN (SELECT RT.SEQUENCIAL_TITULO_RECEBER, MAX(RT.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA, MAX(RT.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO\n"
    "               FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE RT.SEQUENCIAL_NOTA_SAIDA IS NOT NULL\n"
    "              GROUP BY RT.SEQUENCIAL_TITULO_RECEBER) RL ON RL.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
    "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RL.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN (SELECT CT.SEQUENCIAL_PEDIDO, MAX(CT.ID_INVOICE) ID_INVOICE FROM NOVRA_VEN.CONTAINER CT GROUP BY CT.SEQUENCIAL_PEDIDO) CT\n"
    "         ON CT.SEQUENCIAL_PEDIDO = RL.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN NOVRA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE\n";

// The list's statement with its note and invoice joins as they were.
QString referencia(const QString &atual)
{
    const qsizetype de = atual.indexOf(QStringLiteral("  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS"));
    const qsizetype ate = atual.indexOf(QStringLiteral(" WHERE TR.CODIGO_EMPRESA IN"));
    if (de < 0 || ate < de)
        return QString();
    return atual.left(de) + QString::fromUtf8(kJuncoesAntigas) + atual.mid(ate);
}

db::ParamList parametrosLista()
{
    db::ParamList parametros{{QStringLiteral("ABERTO"), QStringLiteral("S")}, {QStringLiteral("LIQUIDADO"), QStringLiteral("S")},
                             {QStringLiteral("VENCIDO"), QStringLiteral("S")}, {QStringLiteral("CHAVE"), 0},
                             {QStringLiteral("EMPRESA"), 0},                   {QStringLiteral("USUARIO"), QStringLiteral("FATURISTA")},
                             {QStringLiteral("HOJE"), QDateTime(QDate::currentDate(), QTime(0, 0))}};
    for (const char *nulo : {"NUMERO_TITULO", "CODIGO_ESPECIE", "NUMERO_TITULO_BANCO", "FAVORECIDO", "NOME_FANTAZIA", "nota_saida", "DATA_EMISSAO",
                             "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL", "DATA_BAIXA", "VALOR", "AGENTE", "EMPENHO", "BORDERO", "CODIGO_CLIENTE",
                             "NUMERO_INVOICE", "NUMERO_ORDEM_VENDA"})
        parametros.push_back({QString::fromLatin1(nulo), QVariant()});
    return parametros;
}

void mesmaLista(TDatabase &host)
{
    const db::ParamList parametros = parametrosLista();
    const std::pair<const char *, QStringList> estados[] = {
        {"every title", {}},
        {"open titles not yet due", {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")}},
    };
    for (const auto &[caso, blocos] : estados) {
        SCOPED_TRACE(caso);
        const QString atual = AtivaBlocosTexto(AtivaBlocosTexto(titulo_receber_sql::principal(), titulo_receber_sql::blocos(), false), blocos, true);
        const QString antiga = referencia(atual);
        ASSERT_FALSE(antiga.isEmpty());
        const QString ordem = QStringLiteral(" ORDER BY X.CHAVE");
        const db::ExecResult a = host.connection().execute(atual + ordem, parametros);
        const db::ExecResult r = host.connection().execute(antiga + ordem, parametros);
        ASSERT_EQ(a.result.columns.size(), r.result.columns.size());
        for (size_t c = 0; c < a.result.columns.size(); ++c)
            EXPECT_EQ(a.result.columns[c].name, r.result.columns[c].name);
        ASSERT_EQ(a.result.rows.size(), r.result.rows.size());
        EXPECT_FALSE(a.result.rows.empty());
        for (size_t i = 0; i < a.result.rows.size(); ++i)
            EXPECT_EQ(a.result.rows[i], r.result.rows[i]) << "row " << i;
    }
}

TEST(TituloReceberListaReferencia, TheDemoDatabaseListsTheSameTitles)
{
    TestDatabase demo(true);
    mesmaLista(demo.host());
}

TEST(TituloReceberListaReferencia, TitlesWithManyOrNoLinksAndContainersListTheSame)
{
    TestDatabase database;
    TDatabase &host = database.host();
    for (const char *sql : {
             "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 0 FROM DUAL",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo')",
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'DUP', 'Duplicata')",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (500, 'Receita de vendas')",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (11, 1011, '1', 'NFE')",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (12, 1012, '1', 'NFE')",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (13, 1013, '2', 'NFE')",
             "INSERT INTO NOVRA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (70, 'INV-70', 700)",
             "INSERT INTO NOVRA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (71, 'INV-71', 710)",
             "INSERT INTO NOVRA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (72, 'INV-72', 720)",
             // 41: two notes of two orders (the later of each counts); 42: a link without a note;
             // 43: none; 44: an order with two invoiced containers; 45: an order whose container has none.
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (41, 11, 5)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (41, 12, 6)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (42, NULL, 7)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (44, 13, 8)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (45, 13, 9)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (1, 6, 72)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (2, 6, NULL)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (3, 7, 70)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (4, 8, 70)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (5, 8, 71)",
             "INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (6, 9, NULL)",
         })
        host.connection().execute(QString::fromUtf8(sql), {});
    for (int t = 41; t <= 45; ++t)
        host.connection().execute(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, "
                                                 "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) "
                                                 "VALUES (:T, 'T' || TO_CHAR(:T), 3, 1, 1, 500, 100 * :T, TRUNC(SYSDATE), TRUNC(SYSDATE) + :T)"),
                                  {{QStringLiteral("T"), t}});
    mesmaLista(host);
    // What the new joins give, from the cases as written above.
    const db::ExecResult r = host.connection().execute(
        QStringLiteral("SELECT X.CHAVE, X.NOTA_SAIDA, X.NUMERO_INVOICE FROM (%1) X ORDER BY X.CHAVE")
            .arg(AtivaBlocosTexto(titulo_receber_sql::principal(), titulo_receber_sql::blocos(), false)),
        parametrosLista());
    ASSERT_EQ(r.result.rows.size(), 5u);
    const std::vector<std::pair<QVariant, QVariant>> esperado{{1012, "INV-72"}, {QVariant(), QVariant()}, {QVariant(), QVariant()}, {1013, "INV-71"},
                                                              {1013, QVariant()}};
    for (size_t i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.result.rows[i][1].isNull() ? QString() : QString::number(r.result.rows[i][1].toDouble()),
                  esperado[i].first.isNull() ? QString() : QString::number(esperado[i].first.toDouble()));
        EXPECT_EQ(r.result.rows[i][2].toString(), esperado[i].second.toString());
    }
}

}  // namespace
