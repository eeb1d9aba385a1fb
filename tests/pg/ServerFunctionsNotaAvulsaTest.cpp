// The functions the stand-alone invoice forms select give the same values on the embedded server
// (C++ routines) and on PostgreSQL (server/routines/NOTA_AVULSA.pg.sql): a note with a CFOP, one
// with only its operation code, one with only tax lines, taxed and exempt ICMS lines, IPI lines.
#include "BothServers.h"

#include <gtest/gtest.h>

namespace {

const std::vector<const char *> kRows = {
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5101, 'Venda de producao')",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5933, 'Prestacao de servico')",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 5101, 'Entrada de mesmo codigo')",
    // 10: CFOP 5933 over its operation 5101; 11: its operation only; 12: neither, its tax lines' 5101.
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, CFOP) VALUES (10, 5101, '5933')",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO) VALUES (11, 5101)",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA) VALUES (12)",
    // Note 10: ICMS at 12 and 7, an exempt ICMS line at 18, two IPI lines and an exempt one.
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, ALIQUOTA, IMPOSTO_DEBITADO) "
    "VALUES (1, 10, 1, 1, 12, 120)",
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, ALIQUOTA, IMPOSTO_DEBITADO) "
    "VALUES (2, 10, 1, 1, 7, 17.5)",
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, ALIQUOTA, IMPOSTO_DEBITADO) "
    "VALUES (3, 10, 1, 2, 18, 0)",
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, ALIQUOTA, IMPOSTO_DEBITADO) "
    "VALUES (4, 10, 2, 1, 5, 25.25)",
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, ALIQUOTA, IMPOSTO_DEBITADO) "
    "VALUES (5, 10, 2, 1, 10, 4.75)",
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, ALIQUOTA, IMPOSTO_DEBITADO) "
    "VALUES (6, 10, 2, 3, 10, 99)",
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO) "
    "VALUES (7, 12, 5101, 3, 1)",
};

class ServerFunctionsNotaAvulsa : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kRows; }
};

TEST_F(ServerFunctionsNotaAvulsa, OperationRatesAndTaxesOfANote)
{
    expectSameOnBoth({
        {nullptr, "NOVRA_VEN.CODIGO_NATUREZA(10)", QStringLiteral("5933")},
        {nullptr, "NOVRA_VEN.CODIGO_NATUREZA(11)", QStringLiteral("5101")},
        {nullptr, "NOVRA_VEN.CODIGO_NATUREZA(12)", QStringLiteral("5101")},
        {nullptr, "NOVRA_VEN.CODIGO_NATUREZA(99)", QVariant()},
        // The outgoing operation's description, never the entry one of the same code.
        {nullptr, "NOVRA_VEN.DESCRICAO_NATUREZA(10)", QStringLiteral("Prestacao de servico")},
        {nullptr, "NOVRA_VEN.DESCRICAO_NATUREZA(11)", QStringLiteral("Venda de producao")},
        {nullptr, "NOVRA_VEN.DESCRICAO_NATUREZA(99)", QVariant()},
        // The highest taxed ICMS rate (the exempt 18 left out); the taxed IPI lines 25.25 + 4.75.
        {nullptr, "NOVRA_FIS.ALIQUOTA_ICMS(10)", 12.0},
        {nullptr, "NOVRA_FIS.ALIQUOTA_ICMS(11)", 0.0},
        {nullptr, "NOVRA_FIS.VALOR_IPI(10)", 30.0},
        {nullptr, "NOVRA_FIS.VALOR_IPI(12)", 0.0},
    });
}

}  // namespace
