// The order list reads the client's name and the mix factor by its own joins and an indexed lookup.
// The reference is the statement as it was, asking PKG_CLIENTE.RETORNA_NOME_CLIENTE per order and
// PKG_ITEM_PRECO.CALCULA_FATOR per item: both give the same rows, columns and order, value by
// value, on the demo database and on a set made to reach every branch of both routines (companies
// naming clients by company name, by trade name and without parameters; clients without a trade
// name; products with several factors in a price table, with none, and weight items whose average
// weight is zero or whose quantity is missing; team orders). So do the forms PostgreSQL would run
// without its rewrites of the grouped items (see formasDoServidor).
#include "TestDatabase.h"
#include "db/Query.h"
#include "orders/U_DigitacaoPedido_SQL.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

db::Param p(const char *nome, const QVariant &v) { return db::Param{QString::fromLatin1(nome), v}; }

// The statement before the rewrite: the two routines called where the joins now read.
QString referencia()
{
    QString sql = digitacao_pedido_sql::principal();
    const QString nome = QStringLiteral("SUBSTR(CASE WHEN NVL(PAR.TIPO_NOME_CLIENTE, 'F') = 'R' THEN C.RAZAO_SOCIAL ELSE NVL(C.NOME_FANTAZIA, C.RAZAO_SOCIAL) END, 1, 60)");
    const QString fator = QStringLiteral("NVL((");
    const int n = sql.indexOf(nome);
    const int f = sql.indexOf(QStringLiteral("SUM(NVL(("));
    const int fimFator = sql.indexOf(QStringLiteral(", 1), 0)) FATOR_MIX"));
    if (n < 0 || f < 0 || fimFator < 0)
        return {};
    // SUM(NVL((<mix quantity>) * NVL((SELECT MAX(ITP.FATOR) ...), 1), 0)) FATOR_MIX
    const int inicioMix = f + int(QStringLiteral("SUM(").size()) + fator.size();
    const int fimMix = sql.indexOf(QStringLiteral(") * NVL((SELECT MAX(ITP.FATOR)"), inicioMix);
    if (fimMix < 0)
        return {};
    const QString mix = sql.mid(inicioMix, fimMix - inicioMix);
    sql.replace(f, fimFator + int(QStringLiteral(", 1), 0))").size()) - f,
                QStringLiteral("SUM(NOVRA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(PEDIDO.SEQUENCIAL_TABELA_PRECO, IT.SEQUENCIAL_PRODUTO, %1))").arg(mix));
    sql.replace(sql.indexOf(nome), nome.size(), QStringLiteral("SUBSTR(NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(PEDIDO.CODIGO_CLIENTE, :CODIGO_EMPRESA), 1, 60)"));
    return sql;
}

// On PostgreSQL the grouped items are joined LATERAL and read the outer order's row instead of
// joining the order again by its key. The list as the server would run it without either, each
// kept from its rewrite by one more term in its join's condition: with the re-join, and as
// written (the grouped items joined on their key).
QStringList formasDoServidor()
{
    const QString sql = digitacao_pedido_sql::principal();
    const QString reJuncao = QStringLiteral("JOIN NOVRA_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n");
    const QString grupo = QStringLiteral("GROUP BY IT.SEQUENCIAL_PEDIDO) ITS ON ITS.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n");
    if (!sql.contains(reJuncao) || !sql.contains(grupo))
        return {};
    QString comReJuncao = sql, semLateral = sql;
    comReJuncao.replace(reJuncao, reJuncao.chopped(1) + QStringLiteral(" AND 1 = 1\n"));
    semLateral.replace(grupo, grupo.chopped(1) + QStringLiteral(" AND 1 = 1\n"));
    return {comReJuncao, semLateral};
}

struct Lista {
    QStringList colunas;
    std::vector<std::vector<QVariant>> linhas;
};

class ListaPedidosLeitura : public ::testing::Test {
protected:
    Lista abre(TestDatabase &database, const QString &sql, int empresa)
    {
        TQuery q;
        q.SetDatabaseName(database.host().DatabaseName());
        QString texto = sql;
        texto.replace(QStringLiteral("/*FILTRO_DATA*/"), digitacao_pedido_sql::filtroData(0));
        q.SQL.SetText(texto);
        for (const char *zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            q.ParamByName(QString::fromLatin1(zero))->SetAsFloat(0);
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        q.ParamByName(QStringLiteral("DATA"))->SetAsDate(QDate(1990, 1, 1));
        q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(QDate(2100, 12, 31));
        q.Open();
        Lista l;
        for (int c = 0; c < q.FieldCount(); ++c)
            l.colunas << q.Fields(c)->FieldName();
        for (int r = 0; r < q.rowCount(); ++r) {
            std::vector<QVariant> linha;
            for (int c = 0; c < q.FieldCount(); ++c)
                linha.push_back(q.rowValue(r, c));
            l.linhas.push_back(std::move(linha));
        }
        return l;
    }

    // Compares the list with each reference for each company; the rows listed in all.
    int confere(TestDatabase &database, const QList<int> &empresas)
    {
        const QStringList referencias = QStringList{referencia()} + formasDoServidor();
        EXPECT_EQ(referencias.size(), 3) << "the list no longer joins its items as this test expects";
        if (referencias.contains(QString()) || referencias.size() != 3)
            return 0;
        int linhas = 0;
        for (int empresa : empresas) {
            SCOPED_TRACE(empresa);
            const Lista b = abre(database, digitacao_pedido_sql::principal(), empresa);
            for (int k = 0; k < referencias.size(); ++k) {
                SCOPED_TRACE(k);  // the routines, the re-join, as written
                const Lista a = abre(database, referencias[k], empresa);
                EXPECT_EQ(a.colunas, b.colunas);
                EXPECT_EQ(a.linhas.size(), b.linhas.size());
                for (size_t r = 0; r < std::min(a.linhas.size(), b.linhas.size()); ++r)
                    for (int c = 0; c < a.colunas.size(); ++c) {
                        const QVariant &x = a.linhas[r][size_t(c)], &y = b.linhas[r][size_t(c)];
                        const bool numeros = x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double;
                        const bool iguais = x.isNull() == y.isNull() &&
                                            (x.isNull() || (numeros ? std::fabs(x.toDouble() - y.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(x.toDouble())) : x == y));
                        EXPECT_TRUE(iguais) << "row " << r << " column " << qPrintable(a.colunas[c]) << ": " << qPrintable(x.toString()) << " / "
                                            << qPrintable(y.toString());
                    }
            }
            linhas += int(b.linhas.size());
        }
        return linhas;
    }
};

TEST_F(ListaPedidosLeitura, TheDemoDatabaseListsAsBefore)
{
    TestDatabase database(true);
    QList<int> empresas;
    const db::ExecResult r =
        database.host().connection().execute(QStringLiteral("SELECT DISTINCT CODIGO_EMPRESA FROM NOVRA_VEN.PEDIDO ORDER BY 1"), {});
    for (const auto &linha : r.result.rows)
        empresas << linha[0].toInt();
    // The host's user sees the demo's orders by its rights: every company's list is compared.
    database.host().connection().execute(QStringLiteral("UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1 WHERE USERNAME = USER"), {});
    ASSERT_FALSE(empresas.isEmpty());
    EXPECT_GT(confere(database, empresas), 0);
}

TEST_F(ListaPedidosLeitura, EveryNameAndFactorRuleListsAsBefore)
{
    TestDatabase database;
    db::Connection &s = database.host().connection();
    auto exec = [&](const QString &sql, const db::ParamList &ps = {}) { s.execute(sql, ps); };
    const QString usuario = s.execute(QStringLiteral("SELECT USER FROM DUAL"), {}).result.rows[0][0].toString();
    exec(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS) VALUES (1, 'Lista', :U, 100, 1)"),
         {p("U", usuario)});
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (40, 4, 'Equipe')"));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) VALUES (40, :U, 1)"), {p("U", usuario)});
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um')",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Dois')",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Três')",
             // Company 1 names clients by company name, 2 by trade name, 3 has no parameters.
             "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (1, 'R')",
             "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (2, 'F')",
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (200, 'Agente', 'Agente', 20)",
             "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (21, 200)",
             "INSERT INTO NOVRA_FIN.SITUACAO_CLIENTE (CODIGO_SITUACAO, DESCRICAO) VALUES (1, 'Normal')",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (5, 'Venda')",
             "INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, VARIACAO_UNIDADE_VENDIDA) VALUES (7, 70, 'Atacado', 0)",
             "INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, VARIACAO_UNIDADE_VENDIDA) VALUES (8, 80, 'Varejo', 0)",
             "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (9, '30D', '30 dias')",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (11, 'Boleto', 'BO')",
             "INSERT INTO NOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (12, 'Sul')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) VALUES (50, 500, 'Contrafilé', 2.5, 'KG')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) VALUES (51, 510, 'Caixa', 10, 'CX')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) VALUES (52, 520, 'Miúdos', 0, 'KG')",
             // Table 7 holds two factors of product 51 (the larger counts) and one of 50; table 8 none.
             "INSERT INTO NOVRA_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_ITEM_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FATOR) VALUES (71, 7, 51, 1.25)",
             "INSERT INTO NOVRA_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_ITEM_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FATOR) VALUES (72, 7, 51, 1.5)",
             "INSERT INTO NOVRA_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_ITEM_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FATOR) VALUES (73, 7, 50, 0.8)",
         })
        exec(QString::fromUtf8(sql));
    for (int c = 0; c < 4; ++c) {
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (:E, :N, :N, :K)"),
             {p("E", 1000 + c), p("N", QStringLiteral("Entidade %1").arg(c)), p("K", 300 + c)});
        // Clients 2 and 3 have no trade name; 3's company name is longer than the list's 60.
        exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, CODIGO_SITUACAO) VALUES (:C, :R, :F, :E, 1)"),
             {p("C", 60 + c), p("R", c == 3 ? QString(70, QLatin1Char('R')) : QStringLiteral("Razão %1 Ltda").arg(c)),
              p("F", c < 2 ? QVariant(QStringLiteral("Fantasia %1").arg(c)) : QVariant()), p("E", 1000 + c)});
    }
    int item = 0;
    for (int n = 1; n <= 36; ++n) {
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                            "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
                            "SEQUENCIAL_REGIAO_VENDA, SITUACAO, FECHADO, DATA_EMISSAO, ID_EQUIPE_VENDA, QUANTIDADE_PREVISTA) "
                            "VALUES (:P, :N, :E, :C, 21, 5, :T, 9, 11, 12, 'E', 1, :D, :Q, 40)"),
             {p("P", 500 + n), p("N", 1000 - n), p("E", 1 + n % 3), p("C", 60 + n % 4), p("T", n % 2 ? 7 : 8),
              p("D", QDateTime(QDate(2026, 1, 1 + n % 20), QTime(0, 0))), p("Q", n % 5 == 0 ? QVariant(40) : QVariant())});
        // Weight and unit items, shipped or not, of the three products; some without quantity.
        for (int i = 0; i < n % 4; ++i) {
            const int k = n + i;
            exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
                                "QUANTIDADE, VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_EXPEDIDO, PESO_MEDIO_ESTOQUE) VALUES (:I, :P, :PR, :T, :Q, 12.5, :X, :QX, :PM)"),
                 {p("I", 9000 + ++item), p("P", 500 + n), p("PR", 50 + k % 3), p("T", k % 2 ? QStringLiteral("U") : QStringLiteral("P")),
                  p("Q", k % 7 == 3 ? QVariant() : QVariant(1.5 + k % 5)), p("X", k % 3 == 0 ? 1 : 0), p("QX", k % 6 == 0 ? QVariant(2.75) : QVariant()),
                  p("PM", k % 4 == 1 ? QVariant(3.2) : QVariant())});
        }
    }
    // Every company's list, each of its branches reached.
    EXPECT_EQ(confere(database, {1, 2, 3}), 36);
}

}  // namespace
