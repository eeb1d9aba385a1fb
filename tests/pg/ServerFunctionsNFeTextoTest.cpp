// The functions the NF-e text reads give the same values on the embedded server (C++ routines)
// and on PostgreSQL (server/routines/NFE_TEXTO.pg.sql): invoices with and without a stored key,
// items of two natures and one without, taxed and exempt tax lines of outgoing and entry invoices,
// the entry items' substitution, registrations by state.
#include "BothServers.h"
#include "ChaveAcessoCasos.h"

#include <gtest/gtest.h>

namespace {

using pgfuncs::Call;

const std::vector<const char *> kRows = {
    "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('GO', 'Goias', 52)",
    "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'Sao Paulo', 35)",
    "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Frigorifico', '33.009.911/0025-06', 'GO')",
    // A company without a state row: its state code comes from its municipality's.
    "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, CODIGO_MUNICIPIO_IBGE) VALUES (2, 'Filial', '11222333000181', 3550308)",
    // Invoice 10: series 12, number 780, April 2006, no NF-e; 11: series without digits; 12: its
    // NF-e already has a key; 13: company 2.
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, CODIGO_NATUREZA_OPERACAO, "
    "BASE_ICMS_SUBSTITUICAO, VALOR_ICMS_SUBSTITUICAO) VALUES (10, 1, 780, '12', TO_DATE('03/04/2006', 'DD/MM/YYYY'), 5101, 150.5, 18.06)",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO) "
    "VALUES (11, 1, 781, 'U', TO_DATE('19/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO) VALUES (90, '52060433009911002506550120000007801000000106')",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, ID_NOTA_FISCAL) "
    "VALUES (12, 1, 782, '1', TO_DATE('19/12/2026', 'DD/MM/YYYY'), 90)",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO) "
    "VALUES (123456789, 2, 5, '2', TO_DATE('01/01/2027', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, DATA_EMISSAO) "
    "VALUES (20, 1, 33, '1', TO_DATE('15/11/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5101, 'Venda de producao')",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5102, 'Venda de mercadoria')",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1102, 'Compra para revenda')",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1556, 'Compra de material')",
    // Invoice 10's items: 5102 twice, one without a nature of its own (the invoice's 5101).
    "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO) VALUES (1, 10, 5102)",
    "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO) VALUES (2, 10, 5102)",
    "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA) VALUES (3, 10)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO) VALUES (1, 20, 1556)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO) VALUES (2, 20, 1102)",
    // Tax lines of invoice 10: two taxed ICMS lines, an exempt ICMS line, a PIS line.
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
    "IMPOSTO_DEBITADO) VALUES (1, 10, 1, 1, 1000, 12, 120)",
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
    "IMPOSTO_DEBITADO) VALUES (2, 10, 1, 1, 250.25, 7, 17.52)",
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
    "IMPOSTO_DEBITADO) VALUES (3, 10, 1, 2, 400, 0, 0)",
    "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
    "IMPOSTO_DEBITADO) VALUES (4, 10, 3, 1, 1000, 1.65, 16.5)",
    // Entry invoice 20's substitution on two items (one without any); its tax lines: two taxed
    // ICMS lines, an ICMS line of other taxation, an IPI line.
    "UPDATE NOVRA_MAT.ITEM_ENTRADA SET BASE_CALCULO_ICMS_ST = 600, VALOR_ICMS_ST = 42 WHERE SEQUENCIAL_ITEM_ENTRADA = 1",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST) VALUES (3, 20, 100.25, 7.15)",
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (1, 20, 1, 1, 1000, 120)",
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (2, 20, 1, 1, 500.5, 35.04)",
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (3, 20, 1, 3, 300, 0)",
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "BASE_CALCULO, IMPOSTO_CREDITADO) VALUES (4, 20, 2, 1, 1000, 50)",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1202, 'Devolucao de venda')",
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_NATUREZA_OPERACAO) VALUES (5, 21, 3, 2, 1202)",
    "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_NATUREZA_OPERACAO) VALUES (6, 21, 4, 2, 1202)",
};

class ServerFunctionsNFeTexto : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kRows; }
};

QString chave(const QString &chave43) { return chave43 + QString::number(chaves::digito(chave43)); }

TEST_F(ServerFunctionsNFeTexto, AccessKeyOfAnInvoice)
{
    // The helper's digit is the published example's: 5206043300991100250655012000000780026730161 gives 5.
    ASSERT_EQ(chaves::digito(QStringLiteral("5206043300991100250655012000000780026730161")), 5);
    const QString k10 = chave(QStringLiteral("52" "0604" "33009911002506" "55" "012" "000000780" "1" "00000010"));
    const QString k11 = chave(QStringLiteral("52" "2612" "33009911002506" "55" "001" "000000781" "1" "00000011"));
    // The internal number's last eight digits, and the municipality's state code.
    const QString k13 = chave(QStringLiteral("35" "2701" "11222333000181" "55" "002" "000000005" "1" "23456789"));
    const QString k20 = chave(QStringLiteral("52" "2611" "33009911002506" "55" "001" "000000033" "1" "00000020"));
    const std::vector<QByteArray> e = {"NOVRA_MAT.CHAVE_ACESSO_NFE(10, 'S')", "NOVRA_MAT.CHAVE_ACESSO_NFE(11, 'S')",
                                       "NOVRA_MAT.CHAVE_ACESSO_NFE(12, 'S')", "NOVRA_MAT.CHAVE_ACESSO_NFE(123456789, 'S')",
                                       "NOVRA_MAT.CHAVE_ACESSO_NFE(20, 'E')",  "NOVRA_MAT.CHAVE_ACESSO_NFE(99, 'S')",
                                       "NOVRA_MAT.CHAVE_ACESSO_NFE(NULL, 'S')", "NOVRA_MAT.CHAVE_ACESSO_NFE(20, 'EG')"};
    expectSameOnBoth({
        {nullptr, e[0].constData(), k10},
        {nullptr, e[1].constData(), k11},
        {nullptr, e[2].constData(), QStringLiteral("52060433009911002506550120000007801000000106")},
        {nullptr, e[3].constData(), k13},
        {nullptr, e[4].constData(), k20},
        {nullptr, e[5].constData(), QVariant()},
        {nullptr, e[6].constData(), QVariant()},
        // A cattle purchase's entry invoice asks with "EG": the entry invoice's key.
        {nullptr, e[7].constData(), k20},
    });
}

TEST_F(ServerFunctionsNFeTexto, StateNaturesRegistrationAndIcmsTotals)
{
    expectSameOnBoth({
        {nullptr, "NOVRA.CODIGO_UF_IBGE('go')", 52.0},
        {nullptr, "NOVRA.CODIGO_UF_IBGE('MT')", QVariant()},
        {nullptr, "NOVRA_VEN.CONCATENA_CFOP_SAIDA(10)", QStringLiteral("Venda de producao / Venda de mercadoria")},
        {nullptr, "NOVRA_VEN.CONCATENA_CFOP_SAIDA(11)", QVariant()},
        {nullptr, "NOVRA_MAT.CONCATENA_CFOP_ENTRADA(20)", QStringLiteral("Compra para revenda / Compra de material")},
        // An entry invoice without items: the natures of its tax lines, 1202 once.
        {nullptr, "NOVRA_MAT.CONCATENA_CFOP_ENTRADA(21)", QStringLiteral("Devolucao de venda")},
        // Completed to the state's length (eleven digits to SP's twelve); the producer's "P" kept; no digits.
        {nullptr, "NOVRA.COMPLETAR_IE('10.123.456-7', 'GO', 'J')", QStringLiteral("101234567")},
        {nullptr, "NOVRA.COMPLETAR_IE('1234567', 'MG', 'J')", QStringLiteral("0000001234567")},
        {nullptr, "NOVRA.COMPLETAR_IE('P-0123456.7/001', 'SP', 'P')", QStringLiteral("P001234567001")},
        {nullptr, "NOVRA.COMPLETAR_IE('123456789012345', 'SP', 'J')", QStringLiteral("123456789012345")},
        {nullptr, "NOVRA.COMPLETAR_IE('ISENTO', 'GO', 'J')", QStringLiteral("ISENTO")},
        {nullptr, "NOVRA.COMPLETAR_IE(NULL, 'GO', 'P')", QStringLiteral("ISENTO")},
        {nullptr, "NOVRA.COMPLETAR_IE(NULL, 'GO', 'F')", QVariant()},
        // Taxed ICMS lines only: 1000 + 250.25 and 120 + 17.52; the header's substitution values.
        {nullptr, "NOVRA_FIS.BASE_ICMS(10)", 1250.25},
        {nullptr, "NOVRA_FIS.VALOR_ICMS(10)", 137.52},
        {nullptr, "NOVRA_FIS.BASE_ICMS_SUBSTITUICAO(10)", 150.5},
        {nullptr, "NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO(10)", 18.06},
        {nullptr, "NOVRA_FIS.BASE_ICMS(11)", 0.0},
        {nullptr, "NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO(99)", 0.0},
        // The entry invoice's taxed ICMS lines only (1000 + 500.50, 120 + 35.04); its items'
        // substitution (600 + 100.25, 42 + 7.15); 0 for an invoice without lines or items.
        {nullptr, "NOVRA_MAT.F_BASE_ICMS(20)", 1500.5},
        {nullptr, "NOVRA_MAT.F_VALOR_ICMS(20)", 155.04},
        {nullptr, "NOVRA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(20)", 700.25},
        {nullptr, "NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(20)", 49.15},
        {nullptr, "NOVRA_MAT.F_BASE_ICMS(21)", 0.0},
        {nullptr, "NOVRA_MAT.F_VALOR_ICMS(NULL)", 0.0},
        {nullptr, "NOVRA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(21)", 0.0},
    });
}

}  // namespace
