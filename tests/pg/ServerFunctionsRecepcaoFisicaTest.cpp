// The comparison of an incoming invoice with its physical reception, the same on both servers:
// the table function read as TABLE(...) by the embedded server and by PostgreSQL (computed by the
// program from the rows) and PostgreSQL's own copy read as a function in FROM.
#include "BothServers.h"

namespace {

// Invoice 10 (number 1000, series 1, supplier 10, bulletin 7) has three materials:
// - 501 in KG with a tolerance of 1 %: 1000 kg in 10 pieces; received as product 1 (8 pieces,
//   985.5 kg), re-invoiced through the bulletin (1 piece, 10 kg), an entry adjustment of 1 piece
//   and 5 kg;
// - 502 in UN: 20 pieces; received as product 2 (20 pieces; its 400 kg do not count, the item is
//   not in KG), 3 returned by an issued return invoice;
// - 503 in KG, composed of 504 and 505: 100 kg in 4 pieces; 504 received as a material (2 pieces,
//   50 kg), product 5 (of 505) carried by the bulletin's return batch (1 piece, 30 kg), a
//   complement invoice of 20 kg, an exit adjustment of 2 kg.
// Product 6 (material 506, in no composition of the invoice) was received too and counts nowhere;
// a cancelled complement and a return invoice not issued do not count either.
const std::vector<const char *> kRecepcao = {
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, TOLERANCIA_RECEPCAO) VALUES (1, 501, 'Boi gordo', 1)",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (2, 502, 'Caixa de miúdos')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (3, 503, 'Kit churrasco')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (4, 504, 'Costela')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (5, 505, 'Picanha')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (6, 506, 'Cupim')",
    "INSERT INTO NOVRA_MAT.COMPOSICAO_MATERIAL (ID_COMPOSICAO_MATERIAL, ID_MATERIAL, ID_MATERIAL_COMPONENTE, QUANTIDADE) VALUES (1, 3, 4, 1)",
    "INSERT INTO NOVRA_MAT.COMPOSICAO_MATERIAL (ID_COMPOSICAO_MATERIAL, ID_MATERIAL, ID_MATERIAL_COMPONENTE, QUANTIDADE) VALUES (2, 3, 5, 1)",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL) VALUES (1, 1501, 'Boi gordo', 1)",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL) VALUES (2, 1502, 'Miúdos', 2)",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL) VALUES (5, 1505, 'Picanha', 5)",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL) VALUES (6, 1506, 'Cupim', 6)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, CODIGO_FORNECEDOR, SITUACAO, ID_BOLETIM_OCORRENCIA_DEV) "
    "VALUES (10, 1, 1000, '1', 10, 'A', 7)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_AUXILIAR) "
    "VALUES (101, 10, 501, 'KG', 1000, 10)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADE_ENTRADA, QUANTIDADE) VALUES (102, 10, 502, 'UN', 20)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_AUXILIAR) "
    "VALUES (103, 10, 503, 'KG', 100, 4)",
    "INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 10)",
    "INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (1, 1, 1, 8, 985.5)",
    "INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (2, 1, 2, 20, 400)",
    "INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (3, 1, 6, 1, 7)",
    "INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_MATERIAL (ID_ITEM_RECEPCAO_MATERIAL, ID_RECEPCAO_PRODUTO, ID_MATERIAL, QUANTIDADE, PESO) VALUES (1, 1, 4, 2, 50)",
    "INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA) VALUES (7, 71, 10)",
    "INSERT INTO NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, SEQUENCIAL_PEDIDO, ID_BOLETIM_OCORRENCIA_DEV) VALUES (1, 70, 7)",
    "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_PESO) VALUES (1, 70, 1, 1, 10)",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (80, 71)",
    "INSERT INTO NOVRA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 80)",
    "INSERT INTO NOVRA_VEN.ITEM_LOTE_DEVOLUCAO (ID_ITEM_LOTE_DEVOLUCAO, ID_LOTE_DEVOLUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (1, 1, 5, 1, 30)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, CODIGO_FORNECEDOR, SITUACAO, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) "
    "VALUES (11, 1, 1001, '1', 10, 'F', 1000, '1')",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_AUXILIAR) "
    "VALUES (111, 11, 503, 'KG', 20, 0)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, CODIGO_FORNECEDOR, SITUACAO, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) "
    "VALUES (12, 1, 1002, '1', 10, 'C', 1000, '1')",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADE_ENTRADA, QUANTIDADE) VALUES (121, 12, 503, 'KG', 500)",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SITUACAO) VALUES (81, 'I')",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SITUACAO) VALUES (82, 'A')",
    "INSERT INTO NOVRA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 81)",
    "INSERT INTO NOVRA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 82)",
    "INSERT INTO NOVRA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_DEVOLUCAO) VALUES (1, 10, 1)",
    "INSERT INTO NOVRA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_DEVOLUCAO) VALUES (2, 10, 2)",
    "INSERT INTO NOVRA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_DEVOLUCAO, ID_MATERIAL, UNIDADE, QUANTIDADE) VALUES (1, 1, 2, 'UN', 3)",
    "INSERT INTO NOVRA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_DEVOLUCAO, ID_MATERIAL, UNIDADE, QUANTIDADE) VALUES (2, 2, 2, 'UN', 9)",
    "INSERT INTO NOVRA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, OPERACAO, QUANTIDADE, PESO) "
    "VALUES (1, 10, 501, 'E', 1, 5)",
    "INSERT INTO NOVRA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, OPERACAO, QUANTIDADE, PESO) "
    "VALUES (2, 10, 503, 'S', 0, 2)",
};

// Ties the reception rows to the shared two-server fixture; the rows are all this class adds. The
// expected figures in the test are worked out by hand from these rows, so a changed quantity in an
// INSERT means recalculating the matching columns below.
class ServerFunctionsRecepcaoFisica : public pgfuncs::BothServers {
protected:
    // Returns a copy of the vector, but its elements point to string literals, which live for the
    // whole program, so the copy can outlast the call.
    std::vector<const char *> rows() const override { return kRecepcao; }
};

// Each expected column is read three ways: through TABLE(...) on the embedded server, through
// TABLE(...) on PostgreSQL and through the plain function in FROM on PostgreSQL. All three are
// held against the same hand-worked value, not against each other, so an error shared by the
// servers still fails. After the columns come the set and order of the rows, then an invoice with
// no items.
TEST_F(ServerFunctionsRecepcaoFisica, TheReceptionComparisonIsTheSameOnBothServers)
{
    // difference = invoice + complement - return - received - re-invoiced - return batch
    //              - entry adjustment + exit adjustment
    const double q501 = 10 - 8 - 1 - 1, p501 = 1000 - 985.5 - 10 - 5;            // 0 and -0.5
    // The 3 are those of return invoice 81, in situation "I"; the 9 of invoice 82, in situation
    // "A", must stay out, or the result would be -12. There is no weight counterpart because the
    // item is in UN: its expected weight difference is a plain 0 although 400 kg were recorded at
    // reception.
    const double q502 = 20 - 3 - 20;                                             // -3
    // The components count towards the composed material: 2 pieces and 50 kg come from 504, 1
    // piece and 30 kg from product 5 of material 505. The zero terms keep the order of the formula
    // above, the first being the complement, which adds 20 kg but no pieces. Had the 500 kg of
    // cancelled invoice 12 counted, the weight would be 542 instead of 42.
    const double q503 = 4 + 0 - 2 - 1 - 0 + 0, p503 = 100 + 20 - 50 - 30 - 0 + 2;  // 1 and 42
    // One expected row of the comparison. A column that is not listed is not checked for that
    // material: 502, for example, says nothing of its tolerance.
    struct Material {
        // Picks the row in the WHERE clause and labels the failure trace.
        int codigo;
        // The first member goes into the SELECT as it stands, so it must be a column name the
        // function returns; the second is the expected value, a text or a double.
        std::vector<std::pair<const char *, QVariant>> colunas;
    };
    // The sign of the difference chooses the advice, and DIFERENCA_AJUSTE_MANUAL carries its size
    // without the sign. For 502, -3 pieces means too much was received and gives 3 with an entry
    // adjustment; for 503, +42 kg means too little and gives 42 with an exit adjustment or a
    // return. For 501, 0.5 kg is under the 10 kg allowed, so nothing is left to adjust. The advice
    // counts in pieces for the UN item and in kilos for the KG one. AJUSTE_ENTRADA and
    // AJUSTE_SAIDA are kilos, their _PC twins pieces.
    const std::vector<Material> materiais = {
        {501,
         {{"DESCRICAO_MATERIAL", QStringLiteral("Boi gordo")}, {"UNIDADE_ENTRADA", QStringLiteral("KG")}, {"TOLERANCIA", 1.0},
          {"QTDE_NOTA", 10.0}, {"PESO_NOTA", 1000.0}, {"QTDE_RECEPCAO", 8.0}, {"PESO_RECEPCAO", 985.5}, {"QTDE_REFATURAMENTO", 1.0},
          {"PESO_REFATURAMENTO", 10.0}, {"AJUSTE_ENTRADA", 5.0}, {"AJUSTE_ENTRADA_PC", 1.0}, {"AJUSTE_SAIDA", 0.0}, {"QUANTIDADE_SAIDA", 0.0},
          {"DIFERENCA_QTDE", q501}, {"DIFERENCA_PESO", p501},
          // 0.5 kg against 1 % of 1000 kg.
          {"DIFERENCA_AJUSTE_MANUAL", 0.0}, {"COMO_RESOLVER", QStringLiteral("Diferença dentro da tolerância do material.")}}},
        {502,
         {{"UNIDADE_ENTRADA", QStringLiteral("UN")}, {"QTDE_NOTA", 20.0}, {"PESO_NOTA", 0.0}, {"QTDE_RECEPCAO", 20.0}, {"PESO_RECEPCAO", 0.0},
          {"QTDE_NF_DEVOLUCAO", 3.0}, {"PESO_NF_DEVOLUCAO", 0.0}, {"DIFERENCA_QTDE", q502}, {"DIFERENCA_PESO", 0.0},
          {"DIFERENCA_AJUSTE_MANUAL", 3.0},
          {"COMO_RESOLVER", QStringLiteral("Recebido a mais que a nota: solicitar nota complementar ou lançar ajuste de entrada de 3,00 Pç.")}}},
        {503,
         {{"QTDE_NOTA", 4.0}, {"PESO_NOTA", 100.0}, {"QTDE_RECEPCAO", 2.0}, {"PESO_RECEPCAO", 50.0}, {"QUANTIDADE_SAIDA", 1.0}, {"PESO_SAIDA", 30.0},
          {"QTDE_NF_COMPLEMENTO", 0.0}, {"PESO_NF_COMPLEMENTO", 20.0}, {"AJUSTE_SAIDA", 2.0}, {"AJUSTE_SAIDA_PC", 0.0}, {"TOLERANCIA", 0.0},
          {"DIFERENCA_QTDE", q503}, {"DIFERENCA_PESO", p503}, {"DIFERENCA_AJUSTE_MANUAL", p503},
          {"COMO_RESOLVER", QStringLiteral("Recebido a menos que a nota: lançar ajuste de saída ou emitir nota de devolução de 42,000 Kg.")}}},
    };
    // One query per column, checked with EXPECT and not ASSERT, so a wrong column is reported by
    // itself and the remaining ones still run.
    for (const Material &m : materiais) {
        for (const auto &c : m.colunas) {
            // Without this a failure would show two values and no hint of their origin; it adds a
            // label such as "501 DIFERENCA_PESO" to each check of this pass.
            SCOPED_TRACE(std::to_string(m.codigo) + " " + c.first);
            const QString coluna = QString::fromUtf8(c.first);
            // The function returns a row per material, so a scalar read needs this filter to land
            // on the right one. The leading space matters, as the text is glued directly behind a
            // closing parenthesis.
            const QString onde = QStringLiteral(" WHERE CODIGO_MATERIAL = %1").arg(m.codigo);
            // The argument 10 is the key SEQUENCIAL_NOTA_ENTRADA, not the invoice number 1000.
            const QString tabela = QStringLiteral("SELECT %1 FROM TABLE(NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(10))").arg(coluna) + onde;
            EXPECT_EQ(pgfuncs::shown(embedded().scalar(tabela)), pgfuncs::shown(c.second));
            EXPECT_EQ(pgfuncs::shown(pgdb->owner().scalar(tabela)), pgfuncs::shown(c.second));
            // The same filter and expected value, now without TABLE(...), which reaches
            // PostgreSQL's own copy of the function.
            EXPECT_EQ(pgfuncs::shown(pgdb->owner().scalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(10)").arg(coluna) + onde)),
                      pgfuncs::shown(c.second));
        }
    }
    // One row per material of the invoice, by code; an invoice without items has none.
    for (oracle::Session *s : std::initializer_list<oracle::Session *>{&embedded(), &pgdb->owner()}) {
        // Starts empty for each session, so the codes of one server cannot hide a row missing on
        // the other.
        QStringList codigos;
        // The query has no ORDER BY on purpose of the check: the order compared below is the one
        // the function itself delivers.
        for (const auto &r : s->exec(QStringLiteral("SELECT CODIGO_MATERIAL FROM TABLE(NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(10))")).result.rows)
            codigos << QString::number(r.at(0).toInt());
        // Comparing the joined text covers count, order and duplicates at once. It also shows that
        // the components 504 and 505 and the unrelated 506 get no row of their own, though all
        // three were received or carried back.
        EXPECT_EQ(codigos.join(QLatin1Char(' ')), QStringLiteral("501 502 503"));
        // No row of the fixture uses key 99, so an unknown invoice has to give an empty result and
        // not an error.
        EXPECT_EQ(s->scalar(QStringLiteral("SELECT COUNT(*) FROM TABLE(NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(99))")).toInt(), 0);
    }
    // Stands outside the loop because the form without TABLE(...) is read on PostgreSQL alone in
    // this test.
    EXPECT_EQ(pgdb->owner().scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(99)")).toInt(), 0);
}

}  // namespace
