// The incoming item's server functions, the same on both servers: the DIFAL base and value, the
// quantity converted to the stock unit and the material's average cost.
#include "BothServers.h"

#include <cmath>

namespace {

// Material 9001 is stocked in KG, with a box (CX) of 25 kg; 9002 has no conversion. Company 1
// entered 9001 twice before the 10th (100 kg for 1000 and 50 kg for 650) and once after; a
// cancelled note and company 2's note do not count.
const std::vector<const char *> kItens = {
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (901, 9001, 'Sal grosso', 'KG')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (902, 9002, 'Embalagem', 'UN')",
    "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (9001, 'CX', 25)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, SITUACAO) VALUES (1, 1, TO_DATE('02/12/2026', 'DD/MM/YYYY'), 'F')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, SITUACAO) VALUES (2, 1, TO_DATE('10/12/2026 15:00', 'DD/MM/YYYY HH24:MI'), 'A')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, SITUACAO) VALUES (3, 1, TO_DATE('11/12/2026', 'DD/MM/YYYY'), 'A')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, SITUACAO) VALUES (4, 1, TO_DATE('03/12/2026', 'DD/MM/YYYY'), 'C')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, SITUACAO) VALUES (5, 2, TO_DATE('03/12/2026', 'DD/MM/YYYY'), 'F')",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL) VALUES (11, 1, 9001, 100, 1000)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL) VALUES (21, 2, 9001, 50, 650)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL) VALUES (31, 3, 9001, 10, 900)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL) VALUES (41, 4, 9001, 10, 900)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL) VALUES (51, 5, 9001, 10, 900)",
};

class ServerFunctionsItemEntrada : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kItens; }
};

TEST_F(ServerFunctionsItemEntrada, DifalConversionAndAverageCostAreTheSameOnBothServers)
{
    // Goods 1000, origin 12 %, internal 18 %, difference 6.
    // Single base: base = goods = 1000, value = 1000 x 6 / 100 = 60.
    // Double base: base = (1000 - 120) / 0.82 = 1073.1707 -> 1073.17; value = 1073.17 x 0.18 - 120 = 73.1706 -> 73.17.
    const double base = (1000.0 - 1000.0 * 12 / 100) / (1 - 18.0 / 100);
    const double baseDupla = std::round(base * 100) / 100;
    const double valorDupla = std::round((baseDupla * 18 / 100 - 1000.0 * 12 / 100) * 100) / 100;
    ASSERT_DOUBLE_EQ(baseDupla, 1073.17);
    ASSERT_DOUBLE_EQ(valorDupla, 73.17);
    expectSameOnBoth({
        {nullptr, "NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA('U', 1000, 6, 12, 18, 0, 0)", 1000.0},
        {nullptr, "NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA('U', 1000, 1000, 6, 18, 12)", 60.0},
        {nullptr, "NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA('D', 1000, 6, 12, 18, 0, 0)", baseDupla},
        {nullptr, "NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA('D', 1000, 1073.17, 6, 18, 12)", valorDupla},
        // A released base stays whatever the form: its value follows it.
        {nullptr, "NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA('D', 1000, 6, 12, 18, 1, 950.5)", 950.5},
        {nullptr, "NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA('U', 1000, 6, 12, 18, 1, 800)", 800.0},
        {nullptr, "NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA('U', 1000, 800, 6, 18, 12)", 48.0},
        // 4 boxes of 25 kg; kilograms stay; a unit without factor and an unknown material give 0.
        {nullptr, "NOVRA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(9001, 4, 'CX')", 100.0},
        {nullptr, "NOVRA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(9001, 7.5, 'kg')", 7.5},
        {nullptr, "NOVRA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(9002, 4, 'CX')", 0.0},
        {nullptr, "NOVRA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(9999, 4, 'CX')", 0.0},
        // (1000 + 650) / (100 + 50) = 11 up to the 10th (the day's own note counts whatever its hour).
        {nullptr, "NOVRA_MAT.CUSTO_MEDIO(9001, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 1)", 11.0},
        {nullptr, "NOVRA_MAT.CUSTO_MEDIO(9001, TO_DATE('05/12/2026', 'DD/MM/YYYY'), 1)", 10.0},
        {nullptr, "NOVRA_MAT.CUSTO_MEDIO(9002, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 1)", 0.0},
    });
}

}  // namespace
