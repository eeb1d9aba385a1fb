// The entry-note functions the return-invoice forms read give the same values on the embedded
// server (server/routines/NOTA_DEVOLUCAO.cpp) and on PostgreSQL (NOTA_DEVOLUCAO.pg.sql): a note
// with two ICMS lines of different bases, an IPI line and items of an entry and an exit operation,
// a note with items only, a note with neither.
#include "BothServers.h"

#include <gtest/gtest.h>

namespace {

const std::vector<const char *> kRows = {
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1202, 'Devolucao de venda')",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1411, 'Devolucao em ST')",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5102, 'Venda')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA) VALUES (30, 1)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA) VALUES (31, 2)",
    // Note 30: ICMS 1411 on 300 at 7%, ICMS 1202 on 1000 at 12% (the largest base), IPI 30.
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (1, 30, 1, 1, 1411, 300, 7, 21)",
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (2, 30, 1, 1, 1202, 1000, 12, 120)",
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (3, 30, 2, 1, 1000, 30)",
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (4, 30, 2, 1, 200, 4.5)",
    // Note 31: items only, of an exit and of an entry operation.
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO) VALUES (1, 31, 5102)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO) VALUES (2, 31, 1411)",
};

class ServerFunctionsNotaDevolucao : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kRows; }
};

TEST_F(ServerFunctionsNotaDevolucao, OperationRateAndIpiOfAnEntryNote)
{
    expectSameOnBoth({
        // The ICMS line of the largest base decides; without lines, the lowest item operation.
        {nullptr, "NOVRA_MAT.F_NATUREZA_OPERACAO(30)", 1202.0},
        {nullptr, "NOVRA_MAT.F_NATUREZA_OPERACAO(31)", 1411.0},
        {nullptr, "NOVRA_MAT.F_NATUREZA_OPERACAO(32)", QVariant()},
        // The lowest operation registered as an entry one: 1202 of the lines, 1411 of the items (5102 is an exit).
        {nullptr, "NOVRA_MAT.NATUREZA_DEVOLUCAO(30)", 1202.0},
        {nullptr, "NOVRA_MAT.NATUREZA_DEVOLUCAO(31)", 1411.0},
        {nullptr, "NOVRA_MAT.NATUREZA_DEVOLUCAO(32)", QVariant()},
        {nullptr, "NOVRA_MAT.F_ALIQUOTA_ICMS(30)", 12.0},
        {nullptr, "NOVRA_MAT.F_ALIQUOTA_ICMS(31)", 0.0},
        // 30 + 4.50 of the IPI lines.
        {nullptr, "NOVRA_MAT.F_VALOR_IPI(30)", 34.5},
        {nullptr, "NOVRA_MAT.F_VALOR_IPI(31)", 0.0},
        {nullptr, "NOVRA_MAT.F_VALOR_IPI(NULL)", 0.0},
    });
}

}  // namespace
