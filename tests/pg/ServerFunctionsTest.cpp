// The server functions SQL calls exist twice: as C++ routines (the embedded server) and as
// PostgreSQL functions (server/routines/*.pg.sql). The same rows and the same calls give the same
// values on both; the schema scripts build on PostgreSQL with them.
#include "BothServers.h"
#include "ExtensoCasos.h"
#include "module/Extenso.h"

#include "db/DatabaseError.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "Server.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

using pgfuncs::Call;

// Rows both servers get: a company the user may see, screen rights, a payable title with
// payments (one reversed, one after the day asked) and a settled title.
const std::vector<const char *> kFixture = {
    "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 3 FROM DUAL",
    "INSERT INTO NOVRA.PERMISSAO_TELA (USERNAME, FORM, NO_INSERT, NO_UPDATE, NO_DELETE) SELECT USER, '*', 0, 1, 0 FROM DUAL",
    "INSERT INTO NOVRA.PERMISSAO_TELA (USERNAME, FORM, NO_INSERT, NO_UPDATE, NO_DELETE) SELECT USER, 'FRMPEDIDO', 1, 0, 0 FROM DUAL",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, ABATIMENTO, DATA_VENCIMENTO_ORIGINAL) "
    "VALUES (1, 3, 1000, 50, TO_DATE('10/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, DATA_BAIXA) "
    "VALUES (2, 3, 400, TO_DATE('05/12/2026 14:30', 'DD/MM/YYYY HH24:MI'))",
    "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDADO, ESTORNO) "
    "VALUES (1, 1, TO_DATE('01/12/2026 09:00', 'DD/MM/YYYY HH24:MI'), 300, 280, 0)",
    "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDADO, ESTORNO) "
    "VALUES (2, 1, TO_DATE('03/12/2026 23:59', 'DD/MM/YYYY HH24:MI'), 100, NULL, 0)",
    "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDADO, ESTORNO) "
    "VALUES (3, 1, TO_DATE('04/12/2026', 'DD/MM/YYYY'), 50, 50, 1)",
    "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDADO, ESTORNO) "
    "VALUES (4, 1, TO_DATE('20/12/2026', 'DD/MM/YYYY'), 200, 200, 0)",
};

// Rows of the money side: payable titles whose additions and discounts differ by the day asked
// (a Saturday due date, a fixed and a daily discount, a rebate, a title settled later), an
// index's values, a client with receivable titles, orders and their items, a CT-e order, charge
// species, holidays, a delivery place, ledger accounts, occurrence types, error texts.
const std::vector<const char *> kFinanceiro = {
    "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (10, 'Frigo Sul')",
    "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (11, 'Favorecido Ltda')",
    "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, LIMITE_CREDITO) VALUES (20, 'Carnes Boi Ltda', 'Boi Gordo', 5000)",
    "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (21, 'Sem Fantasia SA')",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, MULTA, MORA_DIARIA, VALOR_JUROS, DESCONTO, "
    "DATA_DESCONTO, DESCONTO_DIARIO, TAXA_BOLETO, DATA_VENCIMENTO_ORIGINAL, CODIGO_FORNECEDOR, CODIGO_FAVORECIDO, NUMERO_TITULO, "
    "DATA_EMISSAO, DATA_VENCIMENTO, OBSERVACAO) VALUES (3, 3, 1000, 20, 1.5, 5, 10, TO_DATE('07/12/2026', 'DD/MM/YYYY'), 2, 3, "
    "TO_DATE('05/12/2026', 'DD/MM/YYYY'), 10, 11, 'NF-3/1', TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('05/12/2026', 'DD/MM/YYYY'), 'primeira')",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, ABATIMENTO, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, "
    "DESCONTO_DIARIO, DATA_VENCIMENTO_ORIGINAL, CODIGO_FORNECEDOR, RAZAO_SOCIAL_FAVORECIDO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, "
    "OBSERVACAO) VALUES (4, 3, 500, 100, 30, 'V', TO_DATE('31/12/2026', 'DD/MM/YYYY'), 2, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 10, "
    "'Nome no Titulo', '  ', TO_DATE('02/12/2026', 'DD/MM/YYYY'), TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'segunda')",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, ABATIMENTO, DESCONTO_DIARIO, DATA_VENCIMENTO_ORIGINAL, "
    "DATA_BAIXA, CODIGO_CLIENTE, CODIGO_FAVORECIDO) VALUES (5, 3, 200, 10, 1.25, TO_DATE('12/12/2026', 'DD/MM/YYYY'), "
    "TO_DATE('10/12/2026', 'DD/MM/YYYY'), 20, 0)",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, CODIGO_FORNECEDOR, NUMERO_TITULO) VALUES (6, 3, 10, 10, 'fora')",
    "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 5)",
    "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 4)",
    "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 3)",
    "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 6)",
    "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MOEDA_SINGULAR_ESPANHOL, MOEDA_PLURAL_ESPANHOL, MOEDA_SINGULAR_INGLES, "
    "MOEDA_PLURAL_INGLES) VALUES (1, 'DOLAR', 'DOLAR', 'DOLARES', 'DOLLAR', 'DOLLARS')",
    "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'SEM MOEDA')",
    "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 5.1)",
    "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('04/12/2026 23:00', 'DD/MM/YYYY HH24:MI'), 5.3)",
    "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('06/12/2026', 'DD/MM/YYYY'), 5.5)",
    "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, MULTA, MORA_DIARIA) "
    "VALUES (100, 20, 300.10, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 2, 0.5)",
    "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, DATA_BAIXA) "
    "VALUES (101, 20, 200, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('02/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) "
    "VALUES (102, 20, 150.25, TO_DATE('10/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) "
    "VALUES (103, 21, 10, TO_DATE('10/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (103, 500)",
    "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (102, 500)",
    "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (100, 500)",
    // Receipts of 50.00 and 30.00; one of 20.00 reversed (removed).
    "INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (100, 50, 50)",
    "INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (100, 20, 20)",
    "DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE VALOR_BRUTO = 20",
    "INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (100, 30, 30)",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (1, 1, 'KG', 2.5)",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (2, 2, 'UN', 1)",
    "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (1, 3, 20)",
    "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (2, 3, 20, 'C')",
    "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_FATURAMENTO) VALUES (3, 3, 20, TO_DATE('01/12/2026', 'DD/MM/YYYY'))",
    // Shipped by weight from units, shipped by count, to ship by weight, to ship in units of a weight product.
    "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, "
    "QUANTIDADE_PESO, VALOR_UNITARIO) VALUES (1, 1, 1, 1, 'U', 4, 0, 3.333)",
    "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, "
    "QUANTIDADE_EXPEDIDO, VALOR_UNITARIO) VALUES (2, 1, 2, 1, 'U', 10, 7, 2)",
    "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, "
    "VALOR_UNITARIO) VALUES (3, 1, 1, 0, 'P', 5.5, 10.02)",
    "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, "
    "VALOR_UNITARIO) VALUES (4, 1, 1, 'U', 2, 1)",
    "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, "
    "VALOR_UNITARIO) VALUES (5, 2, 2, 'U', 100, 1)",
    "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, "
    "VALOR_UNITARIO) VALUES (6, 3, 2, 'U', 100, 1)",
    "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (3, 'R')",
    "INSERT INTO NOVRA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, VALOR_PEDIDO) VALUES (1, 1000)",
    "INSERT INTO NOVRA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO) VALUES (2)",
    "INSERT INTO NOVRA_FIS.CONHECIMENTO_TRANSPORTE (ID_CONHECIMENTO_TRANSPORTE, ID_CTE_PEDIDO, VALOR_TOTAL, SITUACAO) VALUES (1, 1, 300.10, 'A')",
    "INSERT INTO NOVRA_FIS.CONHECIMENTO_TRANSPORTE (ID_CONHECIMENTO_TRANSPORTE, ID_CTE_PEDIDO, VALOR_TOTAL, SITUACAO) VALUES (2, 1, 200, 'C')",
    "INSERT INTO NOVRA_FIS.CONHECIMENTO_TRANSPORTE (ID_CONHECIMENTO_TRANSPORTE, ID_CTE_PEDIDO, VALOR_TOTAL) VALUES (3, 1, 99.99)",
    "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA) VALUES (1)",
    "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA) VALUES (2)",
    "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CONDICAO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 5)",
    "INSERT INTO NOVRA_FIN.FERIADO (DATA, DESCRICAO) VALUES (TO_DATE('07/12/2026', 'DD/MM/YYYY'), 'de todas')",
    "INSERT INTO NOVRA_FIN.FERIADO (DATA, CODIGO_EMPRESA, DESCRICAO) VALUES (TO_DATE('08/12/2026 10:00', 'DD/MM/YYYY HH24:MI'), 4, 'da empresa 4')",
    "INSERT INTO NOVRA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 20, 'Fazenda')",
    "INSERT INTO NOVRA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, NUMERO_MATRICULA, RAZAO_SOCIAL, ENDERECO) VALUES (8, 20, 'M-12', 'Sede', 'Rua A')",
    "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA) VALUES (1, '1.1')",
    "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_CONTA_PAI) VALUES (2, '1.1.01', 1)",
    "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA) VALUES (3, '555')",
    "INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, CONTA) VALUES (10, 3, 0, '3.2.1')",
    "INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (11, 3, 7)",
    "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO) VALUES (1, 'livre')",
    "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO) VALUES (2, 'de outro')",
    "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO) VALUES (3, 'minha')",
    "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (2, 'OUTRO')",
    "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) SELECT 3, LOWER(USER) FROM DUAL",
    "INSERT INTO NOVRA.MENSAGEM_ERRO (CHAVE, MENSAGEM) VALUES ('FK_PEDIDO_CLIENTE', 'O cliente tem pedidos.')",
    // The batches of returned items: item 1 in two (recorded out of number order, one padded), item
    // 2 in one batch without a number, item 3 in none.
    "INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, ID_DEVOLUCAO_CLIENTE_ITEM, NUMERO_LOTE, SEQUENCIAL_CONTA_CORRENTE) "
    "VALUES (2, 1, 'L-20', 70)",
    "INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, ID_DEVOLUCAO_CLIENTE_ITEM, NUMERO_LOTE, SEQUENCIAL_CONTA_CORRENTE) "
    "VALUES (5, 1, ' L-07 ', 71)",
    "INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, ID_DEVOLUCAO_CLIENTE_ITEM, NUMERO_LOTE, SEQUENCIAL_CONTA_CORRENTE) "
    "VALUES (3, 2, NULL, 72)",
};

std::vector<Call> calls()
{
    const char *dia = "TO_DATE('05/12/2026', 'DD/MM/YYYY')";
    auto at = [dia](const char *f, int titulo) {
        static std::vector<QByteArray> keep;
        keep.push_back(QByteArray(f) + "(" + QByteArray::number(titulo) + ", " + dia + ")");
        return keep.back().constData();
    };
    return {
        {nullptr, "NOVRA.SO_NUMERO('12.345.678/0001-90')", QStringLiteral("12345678000190")},
        {nullptr, "NOVRA.SO_NUMERO('sem dígitos')", QVariant()},
        {nullptr, "NOVRA.SO_NUMERO(12.5)", QStringLiteral("125")},
        {nullptr, "NOVRA_PDV.SO_NUMERO('(11) 9876-5432')", QStringLiteral("1198765432")},
        {nullptr, "NOVRA.FORMATA_CNPJ('12345678000190')", QStringLiteral("12.345.678/0001-90")},
        {nullptr, "NOVRA.FORMATA_CNPJ(345678000190)", QStringLiteral("00.345.678/0001-90")},
        {nullptr, "NOVRA.FORMATA_CNPJ('sem número')", QVariant()},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO(' a')", QStringLiteral("Autorizada")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('X')", QVariant()},
        {nullptr, "NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(9)", QStringLiteral("Contingência off-line NFC-e")},
        {nullptr, "NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(8)", QVariant()},
        {nullptr, "NOVRA.PERMISSAO_EMPRESA(3)", 1.0},
        {nullptr, "NOVRA.PERMISSAO_EMPRESA(4)", 0.0},
        {nullptr, "NOVRA.PERMISSAO_EMPRESA(NULL)", 0.0},
        {"BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(3); END;", "NOVRA.PKG_NOVRA.GET_EMPRESA", 3.0},
        {"BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(p_empresa => 7); END;", "NOVRA.PKG_NOVRA.GET_EMPRESA()", 7.0},
        {"BEGIN NOVRA.PKG_NOVRA.SET_TELA('*'); END;", "NVL(NOVRA.PKG_NOVRA.GET_NO_INSERT, 0) || '/' || NOVRA.PKG_NOVRA.GET_NO_UPDATE", QStringLiteral("0/1")},
        {"BEGIN NOVRA.PKG_NOVRA.SET_TELA('frmPedido'); END;", "NOVRA.PKG_NOVRA.GET_NO_INSERT || '/' || NOVRA.PKG_NOVRA.GET_NO_UPDATE", QStringLiteral("1/0")},
        {"BEGIN NOVRA.PKG_NOVRA.SET_TELA('frmOutra'); END;", "NOVRA.PKG_NOVRA.GET_NO_DELETE", 0.0},
        // Paid up to the day: 300 + 100 - 50 (reversed); settled: 280 + 100 (no settled value) - 50.
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 1), 350.0},
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", 1), 330.0},
        // As the payables list calls it, in the title's index.
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(1, TO_DATE('05/12/2026', 'DD/MM/YYYY'), 2)", 330.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(1, TO_DATE('20/12/2026', 'DD/MM/YYYY'), NULL)", 530.0},
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 1), 620.0},
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 2), 0.0},
        {nullptr, at("NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 99), QVariant()},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(2, TO_DATE('04/12/2026', 'DD/MM/YYYY'))", 400.0},
        // In the order recorded, trimmed; a batch without a number, or no batch, gives none.
        {nullptr, "NOVRA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(1)", QStringLiteral("L-20, L-07")},
        {nullptr, "'Lotes: ' || NOVRA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(1)", QStringLiteral("Lotes: L-20, L-07")},
        {nullptr, "NOVRA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(2)", QVariant()},
        {nullptr, "NOVRA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(3)", QVariant()},
        {nullptr, "NOVRA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(NULL)", QVariant()},
    };
}

class ServerFunctions : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override
    {
        std::vector<const char *> all = kFixture;
        all.insert(all.end(), kFinanceiro.begin(), kFinanceiro.end());
        return all;
    }
};

TEST_F(ServerFunctions, EachCallGivesTheSameValueOnBothServers)
{
    expectSameOnBoth(calls());
}

// What the billing run, the order and load-list screens read of a client, its orders and titles.
TEST_F(ServerFunctions, CreditAndReceivableFiguresAreTheSameOnBothServers)
{
    expectSameOnBoth({
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.LIMITE_CREDITO(20)", 5000.0},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.LIMITE_CREDITO(21)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.LIMITE_CREDITO(99)", 0.0},
        // Open titles only: 300.10 + 150.25, the settled one left out.
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.VALOR_DEBITO(20)", 450.35},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.VALOR_DEBITO(99)", 0.0},
        // 4 x 2.5 kg x 3.333 = 33.33; 7 shipped x 2; 5.5 kg x 10.02 = 55.11; 2 x 2.5 kg x 1; the
        // cancelled and the billed orders left out.
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(20, 3, 0)", 107.44},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(21)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(20, 3)", QStringLiteral("Carnes Boi Ltda")},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(20, 4)", QStringLiteral("Boi Gordo")},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(21, 4)", QStringLiteral("Sem Fantasia SA")},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(99, 3)", QVariant()},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(7)", QStringLiteral("7 - Fazenda - ")},
        {nullptr, "NOVRA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(8)", QStringLiteral("M-12 - Sede - Rua A")},
        // 1000 less 300.10 and 99.99; the cancelled CT-e gives its 200 back.
        {nullptr, "NOVRA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(1)", 599.91},
        {nullptr, "NOVRA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(2)", 0.0},
        {nullptr, "NOVRA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(99)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(1, 5)", 1.0},
        {nullptr, "NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(1, 6)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(2, 6)", 1.0},
        {nullptr, "NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(9, 5)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(1, NULL)", 0.0},
        // A Saturday moves past Sunday and the Monday holiday of every company; the Tuesday is a
        // holiday of company 4 only.
        {nullptr, "TO_CHAR(NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(3, TO_DATE('04/12/2026', 'DD/MM/YYYY')), 'DD/MM/YYYY HH24:MI')",
         QStringLiteral("04/12/2026 00:00")},
        {nullptr, "TO_CHAR(NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(3, TO_DATE('05/12/2026 15:00', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI')",
         QStringLiteral("08/12/2026 00:00")},
        {nullptr, "TO_CHAR(NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(4, TO_DATE('05/12/2026', 'DD/MM/YYYY')), 'DD/MM/YYYY')",
         QStringLiteral("09/12/2026")},
        {nullptr, "TO_CHAR(NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(NULL, TO_DATE('06/12/2026', 'DD/MM/YYYY')), 'DD/MM/YYYY')",
         QStringLiteral("08/12/2026")},
        {nullptr, "NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(3, NULL)", QVariant()},
        // Open: 300.10 less the 80.00 received (the reversed 20.00 not counted).
        {nullptr, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(100)", 220.10},
        {nullptr, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(101, SYSDATE)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(99)", QVariant()},
        // Four days late: 2% of 220.10 (4.40) and 0.50 a day.
        {nullptr, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(100, TO_DATE('05/12/2026', 'DD/MM/YYYY'))", 226.50},
        {nullptr, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(100, TO_DATE('01/12/2026 18:00', 'DD/MM/YYYY HH24:MI'))", 220.10},
        {nullptr, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(101, TO_DATE('05/12/2026', 'DD/MM/YYYY'))", 0.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(99, NULL)", QVariant()},
        {nullptr, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(100)", 80.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(102)", 0.0},
        // By due date, then key: 100 (1 Dec), 102 and 103 (10 Dec).
        {nullptr, "NOVRA_FIN.PARCELA(100)", QStringLiteral("001")},
        {nullptr, "NOVRA_FIN.PARCELA(103)", QStringLiteral("003")},
        {nullptr, "NOVRA_FIN.PARCELA(99)", QStringLiteral("001")},
    });
}

// The amounts of a payable title on a day: Monday after a Saturday due date is on time, Tuesday
// is three days late; a rebate leaves one discount; a title settled later is worth its
// settlement day.
TEST_F(ServerFunctions, PayableTitleAmountsAreTheSameOnBothServers)
{
    expectSameOnBoth({
        {nullptr, "NOVRA_FIN.VALOR_INDICE(2, TO_DATE('05/12/2026', 'DD/MM/YYYY'))", 5.3},
        {nullptr, "NOVRA_FIN.VALOR_INDICE(2, TO_DATE('06/12/2026 08:00', 'DD/MM/YYYY HH24:MI'))", 5.5},
        {nullptr, "NOVRA_FIN.VALOR_INDICE(2, TO_DATE('30/11/2026', 'DD/MM/YYYY'))", QVariant()},
        {nullptr, "NOVRA_FIN.VALOR_INDICE(NULL, TO_DATE('05/12/2026', 'DD/MM/YYYY'))", QVariant()},
        {nullptr, "NOVRA_FIN.DESCRICAO_TITULO(3)", QStringLiteral("Favorecido Ltda")},
        {nullptr, "NOVRA_FIN.DESCRICAO_TITULO(4)", QStringLiteral("Nome no Titulo")},
        {nullptr, "NOVRA_FIN.DESCRICAO_TITULO(5)", QStringLiteral("Carnes Boi Ltda")},
        {nullptr, "NOVRA_FIN.DESCRICAO_TITULO(1)", QVariant()},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(3, TO_DATE('07/12/2026', 'DD/MM/YYYY'))", 908.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(3, TO_DATE('08/12/2026', 'DD/MM/YYYY'))", 1032.5},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(3, TO_DATE('04/12/2026', 'DD/MM/YYYY'))", 906.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.ACRESCIMOS(3, TO_DATE('08/12/2026', 'DD/MM/YYYY'))", 29.5},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.DESCONTOS(3, TO_DATE('04/12/2026', 'DD/MM/YYYY'))", 102.0},
        {nullptr, "NOVRA_FIN.VALOR_LIQUIDO_PAGAR(3, TO_DATE('07/12/2026', 'DD/MM/YYYY'))", 908.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(4, TO_DATE('08/12/2026', 'DD/MM/YYYY'))", 370.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.DESCONTOS(4, TO_DATE('08/12/2026', 'DD/MM/YYYY'))", 130.0},
        {nullptr, "NOVRA_FIN.VALOR_LIQUIDO_PAGAR(4, TO_DATE('08/12/2026', 'DD/MM/YYYY'))", 370.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(5, TO_DATE('08/12/2026', 'DD/MM/YYYY'))", 185.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(5, TO_DATE('10/12/2026', 'DD/MM/YYYY'))", 0.0},
        {nullptr, "NOVRA_FIN.VALOR_LIQUIDO_PAGAR(5, TO_DATE('08/12/2026', 'DD/MM/YYYY'))", 187.5},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.DESCONTOS(5, TO_DATE('08/12/2026', 'DD/MM/YYYY'))", 12.5},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1, TO_DATE('05/12/2026', 'DD/MM/YYYY'))", 620.0},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(2)", 0.0},
        {nullptr, "NOVRA_FIN.VALOR_LIQUIDO_PAGAR(99, NULL)", QVariant()},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.ACRESCIMOS(99, NULL)", QVariant()},
        // The selected titles of one payee, in key order; a blank number is left out.
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(10, SYSDATE)", QStringLiteral("NF-3/1")},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(10, NULL)", QStringLiteral("01/12/2026, 02/12/2026")},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(10, NULL)", QStringLiteral("05/12/2026, 15/12/2026")},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(10, NULL)", QStringLiteral("primeira / segunda")},
        {nullptr, "NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(20, NULL)", QVariant()},
        {nullptr, "NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(1)", 1.0},
        {nullptr, "NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(2)", 0.0},
        {nullptr, "NOVRA_FIN.PROCURA_CONTA_EMPENHO(10, 3, NULL)", QStringLiteral("3.2.1")},
        {nullptr, "NOVRA_FIN.PROCURA_CONTA_EMPENHO(555, 3, NULL)", QStringLiteral("555")},
        {nullptr, "NOVRA_FIN.PROCURA_CONTA_EMPENHO(11, 3, 7)", QVariant()},
        {nullptr, "NOVRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(1)", 1.0},
        {nullptr, "NOVRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(2)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(3)", 1.0},
        {nullptr, "NOVRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(9)", 0.0},
    });
}

// The amounts of a receivable title on a day, from its rows: value less rebate less what was
// received up to the day (a reversed receipt and a later one left out), the fine once and the
// interest per day late, read as percentage and amount or, with "METODO_C", as amount and
// percentage; a settled or cancelled title owes nothing, a cancelled one keeps what was open.
TEST_F(ServerFunctions, ReceivableTitleAmountsAreTheSameOnBothServers)
{
    const char *recebiveis[] = {
        "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, ABATIMENTO, DATA_VENCIMENTO, MULTA, MORA_DIARIA) "
        "VALUES (200, 22, 1000, 100, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 2, 1.5)",
        "INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO) "
        "VALUES (20, 200, TO_DATE('03/12/2026 15:00', 'DD/MM/YYYY HH24:MI'), 300, 310)",
        "INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO) "
        "VALUES (21, 200, TO_DATE('02/12/2026', 'DD/MM/YYYY'), 50, 50)",
        "DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 21",
        "INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO) "
        "VALUES (22, 200, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 200, 195)",
        "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, MULTA, DATA_BAIXA) "
        "VALUES (201, 22, 500, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 2, TO_DATE('04/12/2026 10:00', 'DD/MM/YYYY HH24:MI'))",
        "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, DATA_CANCELAMENTO) "
        "VALUES (202, 22, 400, TO_DATE('10/12/2026', 'DD/MM/YYYY'), TO_DATE('06/12/2026', 'DD/MM/YYYY'))",
        "INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO) "
        "VALUES (23, 202, TO_DATE('02/12/2026', 'DD/MM/YYYY'), 100, 100)",
        "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, VALOR_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA) "
        "VALUES (203, 22, 100, 100, 2)",
        "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, VALOR_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA) "
        "VALUES (204, 22, 100, 80.5, 9)",
        // Settlement transactions: title 200 posted under 510 and later 530 for type "D", 700 for "C".
        "INSERT INTO NOVRA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, TIPO, CODIGO_TRANSACAO) VALUES (1, 'D', 510)",
        "INSERT INTO NOVRA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, TIPO, CODIGO_TRANSACAO) VALUES (2, 'D', 530)",
        "INSERT INTO NOVRA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, TIPO, CODIGO_TRANSACAO) VALUES (3, 'C', 700)",
        "INSERT INTO NOVRA_FIN.TRANSACAO_BAIXAS_EFETUADAS (ID_TRANSACAO_BAIXA, SEQUENCIAL_TITULO_RECEBER, ID_TRANSACAO_TIPO_BAIXA) VALUES (1, 200, 1)",
        "INSERT INTO NOVRA_FIN.TRANSACAO_BAIXAS_EFETUADAS (ID_TRANSACAO_BAIXA, SEQUENCIAL_TITULO_RECEBER, ID_TRANSACAO_TIPO_BAIXA) VALUES (2, 200, 2)",
        "INSERT INTO NOVRA_FIN.TRANSACAO_BAIXAS_EFETUADAS (ID_TRANSACAO_BAIXA, SEQUENCIAL_TITULO_RECEBER, ID_TRANSACAO_TIPO_BAIXA) VALUES (3, 201, 3)",
    };
    for (const char *sql : recebiveis) {
        embedded().exec(QString::fromUtf8(sql));
        pgdb->owner().exec(QString::fromUtf8(sql));
    }
    auto dia = [](const char *f, int titulo, const char *d) {
        static std::vector<QByteArray> keep;
        keep.push_back(QByteArray(f) + "(" + QByteArray::number(titulo) + ", TO_DATE('" + d + "', 'DD/MM/YYYY'))");
        return keep.back().constData();
    };
    const char *lq = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", *ab = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
               *mu = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", *mo = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MORA",
               *at = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", *ca = "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO",
               *lp = "NOVRA_FIN.VALOR_TITULO_LUCRO_PERDA";
    const char *metodoC = "UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_MULTA = 'metodo_c', CALCULO_MORA = 'METODO_C'";
    const char *metodoA = "UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_MULTA = 'METODO_A', CALCULO_MORA = 'METODO_A'";
    for (const char *sql : {"DELETE FROM NOVRA.CONFIG_NOVRA", "INSERT INTO NOVRA.CONFIG_NOVRA (CALCULO_MULTA) VALUES ('METODO_A')"}) {
        embedded().exec(QString::fromUtf8(sql));
        pgdb->owner().exec(QString::fromUtf8(sql));
    }
    expectSameOnBoth({
        // On 2 Dec nothing counts yet (the reversed 50 never): 900 open, one day late: 2% and 1.50.
        {metodoA, dia(lq, 200, "02/12/2026"), 0.0},
        {metodoA, dia(ab, 200, "02/12/2026"), 900.0},
        {metodoA, dia(at, 200, "02/12/2026"), 919.5},
        // On 5 Dec the 300 of the 3rd counts: 600 open, four days late: 12.00 and 4 x 1.50.
        {metodoA, dia(lq, 200, "05/12/2026"), 300.0},
        {metodoA, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(200, TO_DATE('05/12/2026', 'DD/MM/YYYY'), 1)", 300.0},
        {metodoA, dia(ab, 200, "05/12/2026"), 600.0},
        {metodoA, dia(mu, 200, "05/12/2026"), 12.0},
        {metodoA, dia(mo, 200, "05/12/2026"), 6.0},
        {metodoA, dia(at, 200, "05/12/2026"), 618.0},
        // On 12 Dec 500 received: 400 open, eleven days late: 8.00 and 16.50.
        {metodoA, dia(at, 200, "12/12/2026"), 424.5},
        // What was received: the net amounts, 310.00 and 195.00.
        {metodoA, "NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(200)", 505.0},
        // On the due day nothing is added.
        {metodoA, dia(mu, 200, "01/12/2026"), 0.0},
        {metodoA, dia(at, 200, "01/12/2026"), 900.0},
        // "METODO_C" (any case): the fine 2.00 as it stands, the interest 1.5% of 600 a day.
        {metodoC, dia(mu, 200, "05/12/2026"), 2.0},
        {metodoC, dia(mo, 200, "05/12/2026"), 36.0},
        {metodoC, dia(at, 200, "05/12/2026"), 638.0},
        // Settled on the 4th: open before, nothing from that day on, so no fine either.
        {metodoA, dia(ab, 201, "03/12/2026"), 500.0},
        {metodoA, dia(ab, 201, "04/12/2026"), 0.0},
        {metodoA, dia(mu, 201, "05/12/2026"), 0.0},
        // Cancelled on the 6th with 100 received: 300 open before, then owed nothing and 300 cancelled.
        {metodoA, dia(ab, 202, "05/12/2026"), 300.0},
        {metodoA, dia(ca, 202, "05/12/2026"), 0.0},
        {metodoA, dia(ab, 202, "07/12/2026"), 0.0},
        {metodoA, dia(ca, 202, "07/12/2026"), 300.0},
        {metodoA, dia(ca, 200, "07/12/2026"), 0.0},
        // 100 in index 2: 5.30 on the 5th, 5.50 on the 6th; an index without values counts 1.
        {metodoA, dia(lp, 203, "05/12/2026"), 530.0},
        {metodoA, dia(lp, 203, "06/12/2026"), 550.0},
        {metodoA, dia(lp, 204, "05/12/2026"), 80.5},
        {metodoA, dia(lp, 200, "05/12/2026"), 0.0},
        {metodoA, dia(lp, 99, "05/12/2026"), QVariant()},
        {metodoA, dia(lq, 99, "05/12/2026"), QVariant()},
        {metodoA, dia(ca, 99, "05/12/2026"), QVariant()},
        // The latest transaction of the type; another type's or another title's are not read.
        {metodoA, "NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(200, 'D')", 530.0},
        {metodoA, "NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(201, 'C')", 700.0},
        {metodoA, "NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(200, 'C')", QVariant()},
        {metodoA, "NOVRA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(202, 'D')", QVariant()},
    });
}

// Texts: formatted documents, amounts in words, messages, descriptions and session flags.
TEST_F(ServerFunctions, TextsAndSessionFlagsAreTheSameOnBothServers)
{
    expectSameOnBoth({
        {nullptr, "NOVRA.FORMATA_CPF('123.456.789-09')", QStringLiteral("123.456.789-09")},
        {nullptr, "NOVRA.FORMATA_CPF(1234567809)", QStringLiteral("012.345.678-09")},
        {nullptr, "NOVRA.FORMATA_CPF('123456789012')", QStringLiteral("1234.567.890-12")},
        {nullptr, "NOVRA.FORMATA_CPF('sem número')", QVariant()},
        {nullptr, "NOVRA.FORMATA_RG_INSCRICAO(' 123456789012 ', 'J', 'sp')", QStringLiteral("123.456.789.012")},
        {nullptr, "NOVRA.FORMATA_RG_INSCRICAO('123.456.789.012', 'J', 'SP')", QStringLiteral("123.456.789.012")},
        {nullptr, "NOVRA.FORMATA_RG_INSCRICAO('123456789012', 'J', 'MG')", QStringLiteral("123456789012")},
        {nullptr, "NOVRA.FORMATA_RG_INSCRICAO(NULL, 'J', 'SP')", QStringLiteral("ISENTO")},
        {nullptr, "NOVRA.FORMATA_RG_INSCRICAO('isenta', 'F', 'MG')", QStringLiteral("ISENTO")},
        // The text first, then the character, as the title renumbering calls it.
        {nullptr, "NOVRA.POS('abcb', 'b')", 2.0},
        {nullptr, "NOVRA.POS('abc', 'z')", 0.0},
        {nullptr, "NOVRA.POS('b', 'abcb')", 0.0},
        {nullptr, "NOVRA.POS(NULL, 'a')", 0.0},
        {nullptr, "NOVRA.POS('abc', NULL)", 0.0},
        // Title 501-1 printed as note 121 keeps its instalment suffix: 121-1.
        {nullptr, "TO_CHAR(121)||SUBSTR('501-1',NOVRA.POS('501-1','-'),LENGTH('501-1'))", QStringLiteral("121-1")},
        {nullptr, "TO_CHAR(121)||SUBSTR('ICMS-501-12',NOVRA.POS('ICMS-501-12','-'),LENGTH('ICMS-501-12'))", QStringLiteral("121-501-12")},
        {nullptr, "NOVRA.SO_CARACTER('AB-12c3')", QStringLiteral("AB-c")},
        {nullptr, "NOVRA.SO_CARACTER('123')", QVariant()},
        {nullptr, "NOVRA.RETIRA_ESPACOS(' 1 234,5 ')", QStringLiteral("1234,5")},
        {nullptr, "NOVRA.RETIRA_ESPACOS('   ')", QVariant()},
        {nullptr, "NOVRA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(1, '12.345-6')", QStringLiteral("123456")},
        {nullptr, "NOVRA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(1, 98765)", QStringLiteral("98765")},
        {nullptr, "NOVRA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(' e')", QStringLiteral("Encerrado")},
        {nullptr, "NOVRA_FIS.PKG_MDFE.DESCRICAO_SITUACAO('X')", QVariant()},
        {nullptr, "NOVRA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(1)", QStringLiteral("Normal")},
        {nullptr, "NOVRA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(2)", QStringLiteral("Contingência")},
        {nullptr, "NOVRA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(NULL)", QVariant()},
        {nullptr, "NOVRA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(3)", QStringLiteral("Prestador de serviço de transporte com CT-e globalizado")},
        {nullptr, "NOVRA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(4)", QVariant()},
        {nullptr, "NOVRA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(NULL)", QVariant()},
        {nullptr, "NOVRA.EXTENSO_ESPANHOL(1.5, 1)", QStringLiteral("UN DOLAR CON 50/100")},
        {nullptr, "NOVRA.EXTENSO_ESPANHOL(21.05, 1)", QStringLiteral("VEINTIUN DOLARES CON 05/100")},
        {nullptr, "NOVRA.EXTENSO_ESPANHOL(111, 1)", QStringLiteral("CIENTO ONCE DOLARES CON 00/100")},
        {nullptr, "NOVRA.EXTENSO_ESPANHOL(2001100.99, 1)", QStringLiteral("DOS MILLONES MIL CIEN DOLARES CON 99/100")},
        {nullptr, "NOVRA.EXTENSO_ESPANHOL(31, 2)", QStringLiteral("TREINTA Y UNO CON 00/100")},
        {nullptr, "NOVRA.EXTENSO_INGLES(-1234.5, 1)", QStringLiteral("ONE THOUSAND TWO HUNDRED AND THIRTY-FOUR DOLLARS AND 50/100")},
        {nullptr, "NOVRA.EXTENSO_INGLES(1, 1)", QStringLiteral("ONE DOLLAR AND 00/100")},
        {nullptr, "NOVRA.EXTENSO_INGLES(0.07, 2)", QStringLiteral("ZERO AND 07/100")},
        {nullptr, "NOVRA.EXTENSO_INGLES(NULL, 1)", QVariant()},
        {nullptr, "NOVRA.PKG_ERRO.MENSAGEM_ERRO('ORA-20001: Caixa sem peso. \nORA-06512: at line 1')", QStringLiteral("Caixa sem peso.")},
        {nullptr, "NOVRA.PKG_ERRO.MENSAGEM_ERRO('ORA-02292: integrity constraint (NOVRA_VEN.fk_pedido_cliente) violated')",
         QStringLiteral("O cliente tem pedidos.")},
        {nullptr, "NOVRA.PKG_ERRO.MENSAGEM_ERRO('ORA-00001: unique constraint violated')", QStringLiteral("Registro já cadastrado.")},
        {nullptr, "NOVRA.PKG_ERRO.MENSAGEM_ERRO('falha qualquer')", QStringLiteral("falha qualquer")},
        {nullptr, "NOVRA.PKG_ERRO.MENSAGEM_PKG('falha qualquer')", QVariant()},
        {nullptr, "NOVRA.PKG_ERRO.MENSAGEM_PKG('ORA-20100:   Texto ORA-06512')", QStringLiteral("Texto")},
        {"BEGIN NOVRA.PKG_NOVRA.SET_USUARIO(' maria '); END;", "NOVRA.PKG_NOVRA.GET_USUARIO", QStringLiteral("MARIA")},
        {"BEGIN NOVRA.PKG_NOVRA.SET_USUARIO(NULL); END;", "CASE WHEN NOVRA.PKG_NOVRA.GET_USUARIO = USER THEN 1 ELSE 0 END", 1.0},
        {nullptr, "NOVRA.PKG_RPL.REPLICATION_MODE", 0.0},
        {"BEGIN NOVRA.PKG_RPL.ENABLE_REPLICATION_MODE; END;", "NOVRA.PKG_RPL.REPLICATION_MODE()", 1.0},
        {"BEGIN NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;", "NOVRA.PKG_RPL.REPLICATION_MODE", 0.0},
    });
}

// The client's machine and account are facts of the client process: the server reports what the
// session told it at connect, as the embedded server reads them itself.
// A vehicle by its own description, else its model's, and its plate, either one alone.
TEST_F(ServerFunctions, VehicleDescriptionIsTheSameOnBothServers)
{
    const char *frota = "BEGIN "
                        "INSERT INTO NOVRA_FRO.MODELO (CODIGO_MODELO, DESCRICAO) VALUES (5, 'Modelo X'); "
                        "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_MODELO, NUMERO_PLACA) VALUES (1, 'Truck ', 5, 'ABC1D23'); "
                        "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_MODELO, NUMERO_PLACA) VALUES (2, NULL, 5, NULL); "
                        "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_MODELO, NUMERO_PLACA) VALUES (3, '', NULL, ' XYZ9A8 '); "
                        "END;";
    expectSameOnBoth({
        {frota, "NOVRA_FRO.DESCRICAO_EQUIPAMENTO(1)", QStringLiteral("Truck - ABC1D23")},
        {nullptr, "NOVRA_FRO.DESCRICAO_EQUIPAMENTO(2)", QStringLiteral("Modelo X")},
        {nullptr, "NOVRA_FRO.DESCRICAO_EQUIPAMENTO(3)", QStringLiteral("XYZ9A8")},
        {nullptr, "NOVRA_FRO.DESCRICAO_EQUIPAMENTO(99)", QVariant()},
        {nullptr, "NOVRA_FRO.DESCRICAO_EQUIPAMENTO(NULL)", QVariant()},
    });
}

TEST_F(ServerFunctions, SessionContextIsTheClientsOnBothServers)
{
    const passwd *pw = getpwuid(getuid());
    const QString osUser = QString::fromLocal8Bit(pw->pw_name);
    expectSameOnBoth({
        {nullptr, "SYS.SYS_CONTEXT('USERENV', 'HOST')", QSysInfo::machineHostName()},
        {nullptr, "SYS.SYS_CONTEXT(' userenv ', 'server_host ')", QSysInfo::machineHostName()},
        {nullptr, "SYS.SYS_CONTEXT('USERENV', 'OS_USER')", osUser},
        {nullptr, "SYS.SYS_CONTEXT('APP_CTX', 'HOST')", QVariant()},
        {nullptr, "CASE WHEN SYS.SYS_CONTEXT('USERENV', 'SESSION_USER') = USER THEN 1 ELSE 0 END", 1.0},
        // Without its schema, as Oracle's built-in is called.
        {nullptr, "sys_context('USERENV', 'HOST')", QSysInfo::machineHostName()},
    });
    for (oracle::Session *s : {&embedded(), static_cast<oracle::Session *>(&pgdb->owner())}) {
        try {
            s->scalar(QStringLiteral("SELECT SYS.SYS_CONTEXT('USERENV', 'NAO_EXISTE') FROM DUAL"));
            ADD_FAILURE() << "an unknown parameter gave a value";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.ErrorCode(), 2003) << e.Message().toStdString();
        }
    }
}

// The amount in words that layouts put into their SQL (the module's own routine on the embedded
// server, its copy on PostgreSQL).
TEST_F(ServerFunctions, AmountInWordsIsTheSameOnBothServers)
{
    registraExtensoBanco();
    std::vector<QByteArray> exprs;
    std::vector<Call> calls;
    for (const extenso::Caso &c : extenso::casos())
        exprs.push_back(QByteArray("NOVRA.EXTENSO(") + c.valor + ")");
    for (size_t i = 0; i < exprs.size(); ++i)
        calls.push_back({nullptr, exprs[i].constData(), QString::fromUtf8(extenso::casos()[i].texto)});
    calls.push_back({nullptr, "NOVRA.EXTENSO(NULL)", QVariant()});
    calls.push_back({nullptr, "TRIM(NOVRA.EXTENSO((SELECT SUM(VALOR) FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (1, 2))))",
                     QStringLiteral("mil e quatrocentos reais")});
    expectSameOnBoth(calls);
}

// The screens bind their dates as parameters: a bound date is the day asked on both servers, not
// today.
TEST_F(ServerFunctions, BoundDatesAreTheDayAskedOnBothServers)
{
    const QVariantMap dia{{QStringLiteral("d"), QDateTime(QDate(2026, 12, 5), QTime(0, 0))}};
    const struct {
        const char *expr;
        QVariant expected;
    } calls[] = {
        {"NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(100, :d)", 226.50},
        {"NOVRA_FIN.VALOR_INDICE(2, :d)", 5.3},
        {"NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(3, :d + 3)", 1032.5},
        {"TO_CHAR(NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(3, :d), 'DD/MM/YYYY')", QStringLiteral("08/12/2026")},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.expr);
        const QString sql = QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.expr));
        EXPECT_EQ(pgfuncs::shown(embedded().scalar(sql, dia)).toStdString(), pgfuncs::shown(c.expected).toStdString());
        EXPECT_EQ(pgfuncs::shown(pgdb->owner().scalar(sql, dia)).toStdString(), pgfuncs::shown(c.expected).toStdString());
    }
}

// Every function a .pg.sql script creates is one the C++ registry has under the same name (a
// renamed or dropped routine leaves no stale copy on the server).
// Rows of the incoming invoices: company 1's series and species per kind of note, its outgoing
// notes and entries of those series (own-issued ones, origin "D", and a typed one), its last
// form number; company 2 has no parameters. Note 5 is open, note 6 cancelled.
const std::vector<const char *> kNotaEntrada = {
    "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, ESPECIE, SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA, SERIE_DEVOLUCAO_SAIDA, "
    "ESPECIE_DEVOLUCAO_SAIDA, SERIE_NFE_ENT_PRODUTOR_RURAL, ESPECIE_NFE_ENT_PRODUTOR_RURAL) VALUES (1, '1', 'NFE', '2', 'NFE', '3', 'NFE', '920', 'NFE')",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (1, 1, 120, '1', 'NFE')",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (2, 1, 30, '2', 'NFE')",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (3, 1, 45, '3', 'NFE')",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (4, 1, 500, '2', 'NFS')",
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 125)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO) "
    "VALUES (1, 1, 130, '1', 'NFE', 'D', 'F')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO) "
    "VALUES (2, 1, 40, '2', 'NFE', 'D', 'F')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO) "
    "VALUES (3, 1, 99, '3', 'NFE', 'M', 'F')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO) "
    "VALUES (4, 1, 7, '920', 'NFE', 'D', 'F')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO) "
    "VALUES (5, 1, 8, '920', 'nfe', 'D', 'A')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO) "
    "VALUES (6, 2, 1, '1', 'NFE', 'M', 'C')",
    // CT-e numbering: company 4's CT-e series 7; freight bills of series 7 up to 12 and an older
    // series up to 90; CT-e of series 7 up to 15 and of company 5 up to 300. Company 6 has CT-e
    // parameters without a series and one freight bill without one.
    "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE_CTE) VALUES (4, '7')",
    "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE_CTE) VALUES (6, NULL)",
    "INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (1, 4, 12, '7')",
    "INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (2, 4, 90, 'U')",
    "INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (3, 6, 4, NULL)",
    "INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE) VALUES (1, 4, 15, '7')",
    "INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE) VALUES (2, 5, 300, '7')",
};

class ServerFunctionsNotaEntrada : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kNotaEntrada; }
};

// Own numbers per kind, the incoming invoice's situation texts, the supplies-note mode and the
// cancellation.
TEST_F(ServerFunctionsNotaEntrada, NumbersSituationsModeAndCancellationAreTheSameOnBothServers)
{
    expectSameOnBoth({
        // Outgoing: past own-issued entry 130 of series 1 (beyond note 120 and form number 125).
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_NFE(1, 'NS')", 131.0},
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_NFE(1, NULL)", 131.0},
        // Raw material, series 2 NFE: past entry 40 (outgoing 30; the NFS note 500 is another
        // species); the form number is the outgoing notes' only.
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_NFE(1, 'NE')", 41.0},
        // Returns, series 3: past outgoing 45; the typed entry 99 is not own-issued.
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_NFE(1, 'DS')", 46.0},
        // Rural producer, series 920 NFE: past entry 7 (entry 8 is of species "nfe").
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_NFE(1, 'NEP')", 8.0},
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_NFE(1, ' nep ')", 8.0},
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_NFE(2, 'NE')", 1.0},
        // CT-e: past CT-e 15 of series 7 (bill 12 of it; 90 is of another series; company 5's
        // CT-e are not company 4's); company 6 past its bill without series; company 2 starts at 1.
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_CTE(4)", 16.0},
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_CTE(6)", 5.0},
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_CTE(2)", 1.0},
        {nullptr, "NOVRA_MAT.GERAR_NUMERO_CTE(NULL)", QVariant()},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('A', 'NE')", QStringLiteral("ABERTA")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO(' d', 'NE')", QStringLiteral("DIVERGÊNCIAS")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('V', 'NE')", QStringLiteral("ADVERTÊNCIAS")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('O', 'NE')", QStringLiteral("AG. ANÁLISE")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('L', 'NE')", QStringLiteral("ANALISADO")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('F', 'NE')", QStringLiteral("FECHADA")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('C', 'ne')", QStringLiteral("CANCELADA")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('R', 'NE')", QStringLiteral("DENEGADA")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('P', 'NE')", QVariant()},
        // Of kind "NF" (or none) an NF-e's texts, as before.
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('C', 'NF')", QStringLiteral("Cancelada")},
        {nullptr, "NOVRA_NFE.DESCRICAO_SITUACAO('A')", QStringLiteral("Autorizada")},
        {nullptr, "NOVRA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO", 0.0},
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(1); END;", "NOVRA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO", 1.0},
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(0); END;", "NOVRA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO()", 0.0},
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.CANCELA_NOTA_SUPRIMENTOS(5); END;",
         "(SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 5)", QStringLiteral("C")},
        {nullptr, "(SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE SITUACAO = 'C')", 2.0},
    });
    // A cancelled note, or one that does not exist, is refused on both, and nothing changes.
    for (const char *nota : {"6", "77"}) {
        SCOPED_TRACE(nota);
        for (oracle::Session *s : {static_cast<oracle::Session *>(&embedded()), static_cast<oracle::Session *>(&pgdb->owner())}) {
            try {
                s->exec(QStringLiteral("BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.CANCELA_NOTA_SUPRIMENTOS(%1); END;").arg(QLatin1String(nota)));
                ADD_FAILURE() << "cancelled";
            } catch (const EDatabaseError &e) {
                EXPECT_EQ(e.ErrorCode(), 20001) << e.Message().toStdString();
            }
            EXPECT_EQ(s->scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE SITUACAO = 'C'")).toDouble(), 2.0);
        }
    }
}

// The legend of the incoming-invoice workspace: each box's code gives its caption and a colour
// name, the same on both servers; eight boxes, eight colours.
TEST_F(ServerFunctionsNotaEntrada, LegendCaptionsAndColoursAreTheSameOnBothServers)
{
    const struct {
        const char *codigo, *legenda;
    } casos[] = {{"D", "* Abertas"},  {"V", "* Advertências"}, {"I", "* Divergentes"}, {"C", "* Canceladas"},
                 {"R", "* Denegadas"}, {"F", "* Fechadas"},    {"O", "* Ag. Análise"}, {"L", "* Analisado"}};
    QSet<QString> cores;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        QString corLite;
        for (oracle::Session *s : {static_cast<oracle::Session *>(&embedded()), static_cast<oracle::Session *>(&pgdb->owner())}) {
            db::ParamList p{db::Param{QStringLiteral("SITUACAO"), QString::fromLatin1(c.codigo), true},
                            db::Param{QStringLiteral("COR_LABEL"), QVariant(), true}};
            const db::ExecResult r = s->execute(QStringLiteral("BEGIN NOVRA_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;"), p);
            EXPECT_EQ(r.outParams.value(QStringLiteral("SITUACAO")).toString(), QString::fromUtf8(c.legenda));
            const QString cor = r.outParams.value(QStringLiteral("COR_LABEL")).toString();
            EXPECT_TRUE(cor.startsWith(QLatin1String("cl"))) << cor.toStdString();
            if (corLite.isNull())
                corLite = cor;
            EXPECT_EQ(cor, corLite);
        }
        cores.insert(corLite);
    }
    EXPECT_EQ(cores.size(), 8);
}

// Who may settle by a kind and into which accounts: a kind that lists nobody (no account) is
// open to all, one that lists some only to those; an unknown kind to none. The payer of a title.
TEST_F(ServerFunctions, SettlementKindPermissionsAreTheSameOnBothServers)
{
    const char *tipos[] = {
        "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (61, 'A VISTA', 'D', 1)",
        "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (62, 'BANCO', 'B', 1)",
        "INSERT INTO NOVRA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (62, 'CAIXA')",
        "INSERT INTO NOVRA_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (62, 7)",
    };
    for (const char *sql : tipos) {
        embedded().exec(QString::fromUtf8(sql));
        pgdb->owner().exec(QString::fromUtf8(sql));
    }
    expectSameOnBoth({
        {nullptr, "NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(61, 'QUALQUER')", 1.0},
        {nullptr, "NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(62, ' caixa ')", 1.0},
        {nullptr, "NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(62, 'OUTRO')", 0.0},
        {nullptr, "NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(69, 'CAIXA')", 0.0},
        {nullptr, "NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(61, NULL)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(61, 5)", 1.0},
        {nullptr, "NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(62, 7)", 1.0},
        {nullptr, "NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(62, 8)", 0.0},
        {nullptr, "NOVRA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(69, 7)", 0.0},
        {nullptr, "NOVRA_FIN.DESCRICAO_TITULO_RECEBER(100)", QStringLiteral("Carnes Boi Ltda")},
        {nullptr, "NOVRA_FIN.DESCRICAO_TITULO_RECEBER(99)", QVariant()},
    });
}

TEST_F(ServerFunctions, EveryServerFunctionHasItsRoutine)
{
    static const QRegularExpression created(QStringLiteral(R"(CREATE OR REPLACE FUNCTION (\w+)\.(\w+)(?:\$(\w+))?\()"));
    int checked = 0;
    for (const QString &script : server::serverFunctionScripts()) {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << script.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = created.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            QString name = m.captured(1) + QLatin1Char('.') + m.captured(2);
            if (!m.captured(3).isEmpty())
                name += QLatin1Char('.') + m.captured(3);
            // Helpers of a package (not called by the module) have no routine of their own.
            if (!m.captured(3).isEmpty() && text.contains(QStringLiteral("-- helper: ") + m.captured(3)))
                continue;
            const oracle::RoutineDef *r = oracle::findRoutine(name.toUpper());
            EXPECT_TRUE(r && r->name == name.toUpper()) << name.toStdString() << " in " << script.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ServerFunctions, BlocksCallTheRoutinesOverThePostgresSession)
{
    pg::Session &s = pgdb->owner();
    db::ParamList params{db::Param{QStringLiteral("E"), QVariant(), true}};
    s.execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(3); :e := NOVRA.PKG_NOVRA.GET_EMPRESA; END;"), params);
    const db::ExecResult r = s.execute(QStringLiteral(":e := NOVRA.PERMISSAO_EMPRESA(3)"), params);
    EXPECT_DOUBLE_EQ(r.outParams.value(QStringLiteral("E")).toDouble(), 1.0);
    // A failing routine fails the block with its own message.
    try {
        s.exec(QStringLiteral("BEGIN NOVRA.PKG_NAO_EXISTE.FAZ(1); END;"));
        ADD_FAILURE() << "unknown routine accepted";
    } catch (const EDatabaseError &) {
    }
    // The session's state reached the server: SQL reads what the routine stored.
    EXPECT_DOUBLE_EQ(s.scalar(QStringLiteral("select novra.pkg_novra.get_empresa from dual")).toDouble(), 3.0);
    s.startTransaction();
    s.exec(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(9); END;"));
    EXPECT_DOUBLE_EQ(s.scalar(QStringLiteral("select novra.pkg_novra.get_empresa from dual")).toDouble(), 9.0);
    s.rollback();
    // The package state is the session's, not the transaction's (as on Oracle).
    EXPECT_DOUBLE_EQ(s.scalar(QStringLiteral("select novra.pkg_novra.get_empresa from dual")).toDouble(), 9.0);
}

}  // namespace

// The name of a sales agent; none for an unknown one.
TEST_F(ServerFunctions, AgentDescriptionIsTheSameOnBothServers)
{
    const char *sql = "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (771, 1, 'Agente Sul Ltda')";
    embedded().exec(QString::fromUtf8(sql));
    pgdb->owner().exec(QString::fromUtf8(sql));
    expectSameOnBoth({
        {nullptr, "NOVRA_FIN.DESCRICAO_REPRESENTANTE(771)", QStringLiteral("Agente Sul Ltda")},
        {nullptr, "NOVRA_FIN.DESCRICAO_REPRESENTANTE(772)", QVariant()},
    });
}

namespace {

// Closing an incoming invoice: company 1's received documents (key K1 authorised then cancelled,
// K2 authorised), note 10 (products 100, total 110, items 60 + 40, one linked title of 100 with a
// note of its own, a distribution of 70 + 40), note 11 (products 100, items 90, a distribution of 50 against its total 100,
// entered after the cost system's first day) with a resolved finding equal to its item one.
const std::vector<const char *> kFechamento = {
    "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA) VALUES (1, 1, 'K1', 'Autorizada', 'NFE')",
    "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA) VALUES (2, 1, 'K1', 'Cancelada', 'NFE')",
    "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA) VALUES (3, 1, 'K2', 'AUTORIZADA', NULL)",
    "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA) VALUES (4, 2, 'K2', 'Denegada', 'NFE')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (1, 501, 'Boi gordo')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, DATA_ENTRADA) "
    "VALUES (10, 1, 7001, 100, 110, TO_DATE('10/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, DATA_ENTRADA) "
    "VALUES (11, 1, 7002, 100, 100, TO_DATE('10/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, VALOR_TOTAL) VALUES (1, 10, 501, 60, 60)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, VALOR_TOTAL) VALUES (2, 10, 502, 40, 40)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, VALOR_TOTAL) VALUES (3, 11, 501, 90, 90)",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, OBSERVACAO) VALUES (40, 1, 100, 'Parcela 1')",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (41, 1, 999, 10)",
    "INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) VALUES (10, 40)",
    "DELETE FROM NOVRA.CONFIG_NOVRA",
    "INSERT INTO NOVRA.CONFIG_NOVRA (DATA_SISTEMA_CUSTO_NE) VALUES (TO_DATE('01/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (1, 11, 50)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (2, 10, 70)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (3, 10, 40)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, VALOR_A, VALOR_B, TIPO, SITUACAO) "
    "VALUES (900, 11, 'Total dos itens difere do total de produtos da nota', '90,00', '100,00', 'O', 'R')",
};

class ServerFunctionsFechamento : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kFechamento; }
};

// The key's situation after the last "|" is its latest received row of that company and kind.
TEST_F(ServerFunctionsFechamento, KeySituationIsTheLatestReceivedRowOnBothServers)
{
    expectSameOnBoth({
        {nullptr, "novra_fis.pkg_mde.fn_situacao_chave('1', 'NFE', 'K1')", QStringLiteral("NFE|K1|CANCELADA")},
        {nullptr, "novra_fis.pkg_mde.fn_situacao_chave(1, 'nfe', 'K2')", QStringLiteral("NFE|K2|AUTORIZADA")},
        {nullptr, "novra_fis.pkg_mde.fn_situacao_chave('2', 'NFE', 'K2')", QStringLiteral("NFE|K2|DENEGADA")},
        {nullptr, "novra_fis.pkg_mde.fn_situacao_chave('1', 'CTE', 'K1')", QStringLiteral("CTE|K1|NAO ENCONTRADA")},
        {nullptr, "novra_fis.pkg_mde.fn_situacao_chave('1', 'NFE', 'K9')", QStringLiteral("NFE|K9|NAO ENCONTRADA")},
    });
}

// The validation's findings per rule, a rerun replacing the pending ones and keeping the resolved;
// the titles' items line added once and removed; the acknowledgement recorded.
TEST_F(ServerFunctionsFechamento, ValidationTitlesTextAndManifestAreTheSameOnBothServers)
{
    const char *divergencias = "(SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = %1 AND TIPO = '%2' AND SITUACAO = '%3')";
    auto conta = [&](int nota, const char *tipo, const char *situacao) {
        static std::vector<QByteArray> keep;
        keep.push_back(QString::fromLatin1(divergencias).arg(nota).arg(QLatin1String(tipo), QLatin1String(situacao)).toUtf8());
        return keep.back().constData();
    };
    expectSameOnBoth({
        // Note 10: titles 100 (the linked one only) against 110: one warning with both values.
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(10); END;", conta(10, "A", "P"), 1.0},
        {nullptr, conta(10, "O", "P"), 0.0},
        {nullptr, "(SELECT VALOR_A || '/' || VALOR_B FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 10)", QStringLiteral("100,00/110,00")},
        // A rerun replaces it: still one.
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(10); END;", conta(10, "A", "P"), 1.0},
        // Note 11: items 90 against 100 is resolved already (kept, not written again); the
        // distribution 50 against 100 is mandatory.
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(11); END;", conta(11, "O", "P"), 1.0},
        {nullptr, conta(11, "O", "R"), 1.0},
        {nullptr, "(SELECT DESCRICAO FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 11 AND SITUACAO = 'P')",
         QStringLiteral("Distribuição financeira difere do valor total da nota")},
        // The linked title gets the items line under its own note; title 41 is not the note's.
        {"BEGIN NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO(10); END;",
         "(SELECT OBSERVACAO FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 40)",
         QStringLiteral("Parcela 1\nItens NF 7001: 501 - Boi gordo, 502")},
        {"BEGIN NOVRA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO(10); END;",
         "(SELECT OBSERVACAO FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 40)",
         QStringLiteral("Parcela 1\nItens NF 7001: 501 - Boi gordo, 502")},
        {nullptr, "(SELECT OBSERVACAO FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 41)", QVariant()},
        {"BEGIN NOVRA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO(10); END;",
         "(SELECT OBSERVACAO FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 40)", QStringLiteral("Parcela 1")},
        {"BEGIN Novra_fis.pkg_mde.manifesto_mde_individual(pv_manifesto_tipo => '1', pv_tipo_consulta => 'NFE', pv_chave => 'K2', "
         "pv_codigo_empresa => '1', pv_justificativa => ''); END;",
         "(SELECT EVENTO || '/' || COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = 'K2' AND USUARIO = USER GROUP BY EVENTO)",
         QStringLiteral("1/1")},
    });
}

// Rows of the referenced-invoice rule: invoice 10 relates invoice 11, which has a cost line, and
// invoice 12, which has none; invoice 13 relates only 12 and has an item of a group whose
// stock-expense account is set for its company 1 (and one of a group set only for company 2);
// invoice 14 has only the latter item.
const std::vector<const char *> kNotaReferenciada = {
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO) VALUES (10, 1, 10, 'A')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO) VALUES (11, 1, 11, 'F')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO) VALUES (12, 1, 12, 'F')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO) VALUES (13, 1, 13, 'A')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO) VALUES (14, 1, 14, 'A')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, TIPO) VALUES (1, 10, 11, 'E')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, TIPO) VALUES (2, 10, 12, 'E')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, TIPO) VALUES (3, 13, 12, 'E')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) "
    "VALUES (1, 11, 50, 70, 10, 'M')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (1, 500, 'Sal', 1, 1)",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (2, 501, 'Faca', 1, 2)",
    "INSERT INTO NOVRA_MAT.GRUPO_CONTA_CONTABIL (ID_GRUPO_CONTA_CONTABIL, CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA, CONTA_DESPESA_ESTOQUE) VALUES (1, 1, 1, 1, 70)",
    "INSERT INTO NOVRA_MAT.GRUPO_CONTA_CONTABIL (ID_GRUPO_CONTA_CONTABIL, CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA, CONTA_DESPESA_ESTOQUE) VALUES (2, 1, 2, 2, 71)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (1, 13, 500)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (2, 13, 501)",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (3, 14, 501)",
};

class ServerFunctionsNotaReferenciada : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kNotaReferenciada; }
};

TEST_F(ServerFunctionsNotaReferenciada, TheReferencedInvoiceKindIsTheSameOnBothServers)
{
    expectSameOnBoth({
        {nullptr, "NOVRA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(10)", 1.0},
        {nullptr, "NOVRA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(13)", 2.0},
        {nullptr, "NOVRA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(14)", 0.0},
        {nullptr, "NOVRA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(99)", 0.0},
    });
}

// Rows of the purchase unit: material 70 in kilos, bought by the box from supplier 10 on note 2
// and by the bag from supplier 11 on a later note 3; note 1 is supplier 10's new note, note 4
// supplier 12's. The box holds 12 kilos.
const std::vector<const char *> kUnidadeCompra = {
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (1, 70, 'Sal', 'KG')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (2, 71, 'Sem unidade')",
    "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (70, 'CX', 12)",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, DATA_ENTRADA) "
    "VALUES (1, 1, 10, 1, 'A', TO_DATE('20/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, DATA_ENTRADA) "
    "VALUES (2, 1, 10, 2, 'F', TO_DATE('01/11/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, DATA_ENTRADA) "
    "VALUES (3, 1, 11, 3, 'F', TO_DATE('01/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SITUACAO, DATA_ENTRADA) "
    "VALUES (4, 1, 12, 4, 'A', TO_DATE('20/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA) VALUES (1, 2, 70, 'CX')",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA) VALUES (2, 3, 70, 'SC')",
    "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA) VALUES (3, 1, 70, 'UN')",
};

class ServerFunctionsUnidadeCompra : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kUnidadeCompra; }
};

TEST_F(ServerFunctionsUnidadeCompra, PurchaseUnitAndFactorAreTheSameOnBothServers)
{
    expectSameOnBoth({
        // Supplier 10's last other note sold it by the box (the note's own unit is not asked);
        // supplier 12 never sold it: the material's unit.
        {nullptr, "NOVRA_MAT.F_UNIDADE_COMPRA(1, 70)", QStringLiteral("CX")},
        {nullptr, "NOVRA_MAT.F_UNIDADE_COMPRA(4, 70)", QStringLiteral("KG")},
        {nullptr, "NOVRA_MAT.F_UNIDADE_COMPRA(1, 71)", QVariant()},
        {nullptr, "NOVRA_MAT.F_UNIDADE_COMPRA(1, NULL)", QVariant()},
        {nullptr, "novra_mat.f_fator_conversao_compra(70, 'CX')", 12.0},
        {nullptr, "novra_mat.f_fator_conversao_compra(70, 'KG')", 1.0},
        {nullptr, "novra_mat.f_fator_conversao_compra(70, NULL)", 1.0},
        {nullptr, "novra_mat.f_fator_conversao_compra(70, 'SC')", QVariant()},
        {nullptr, "novra_mat.f_fator_conversao_compra(NULL, 'CX')", QVariant()},
    });
}

// Batches of an incoming item: a product's quantity in its material's unit, and the batches
// proposed for an item. Material 70 is kept by the dose: product 1 by the dose, 2 by the flask of
// 50, 3 by a flask without a box quantity; material 71 has no product. Item 2 has a batch of its
// own, item 3 one handed to it.
const std::vector<const char *> kLotes = {
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (70, 70, 'Vacina', 'DS')",
    "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (71, 71, 'Seringa', 'UN')",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA) "
    "VALUES (1, 11, 'Dose', 70, 'DS', 1)",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA) "
    "VALUES (2, 10, 'Frasco 50', 70, 'FR', 50)",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA) VALUES (3, 12, 'Frasco', 70, 'FR')",
    "INSERT INTO NOVRA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (1, 2, 1, 5)",
    "INSERT INTO NOVRA_MAT.LOTE_VALIDADE_TRANSFERENCIA (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) VALUES (1, 3, 2)",
};

class ServerFunctionsLotes : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kLotes; }
};

TEST_F(ServerFunctionsLotes, ConvertedQuantityAndProposedBatchesAreTheSameOnBothServers)
{
    const char *propoe = "BEGIN novra_mat.pkg_lote_validade.gera_lote_validade(1, 70); END;";
    expectSameOnBoth({
        // 3 flasks of 50 are 150 doses; the dose and a product without box quantity count as
        // they stand, as does a quantity without a known product.
        {nullptr, "NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(2, 3)", 150.0},
        {nullptr, "NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(2, 0.5)", 25.0},
        {nullptr, "NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(1, 7)", 7.0},
        {nullptr, "NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(3, 4)", 4.0},
        {nullptr, "NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(99, 4)", 4.0},
        {nullptr, "NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(NULL, 4)", 4.0},
        {nullptr, "NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(2, NULL)", QVariant()},
        // Item 1 gets one empty batch per product of the vaccine, in the products' code order;
        // again, nothing more.
        {propoe, "(SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 1)", 3},
        {propoe, "(SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 1)", 3},
        {nullptr, "(SELECT SUM(QUANTIDADE) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 1)", 0.0},
        {nullptr, "(SELECT SEQUENCIAL_PRODUTO FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 1 "
                  "AND ID_LOTE_VALIDADE = (SELECT MIN(ID_LOTE_VALIDADE) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 1))", 2},
        // An item with a batch of its own, one with a batch handed to it, a material without products.
        {"BEGIN novra_mat.pkg_lote_validade.gera_lote_validade(2, 70); END;",
         "(SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 2)", 1},
        {"BEGIN novra_mat.pkg_lote_validade.gera_lote_validade(3, 70); END;",
         "(SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 3)", 0},
        {"BEGIN novra_mat.pkg_lote_validade.gera_lote_validade(4, 71); END;",
         "(SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 4)", 0},
    });
}

// CIAP instalments of an incoming asset item: the count given, each of the value given (the
// credit over the count without one), the last taking what is left; a second run replaces them.
class ServerFunctionsCiap : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return {}; }
};

TEST_F(ServerFunctionsCiap, GeneratedInstalmentsAddUpToTheCreditOnBothServers)
{
    const char *conta = "(SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 5)";
    const char *soma = "(SELECT SUM(VALOR) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 5)";
    const char *ultima = "(SELECT VALOR FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 5 AND NUMERO_PARCELA = "
                         "(SELECT MAX(NUMERO_PARCELA) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 5))";
    expectSameOnBoth({
        // 4 of 30 over 100: three of 30 and a last of 10.
        {"BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(5, 4, 100, 30); END;", conta, 4},
        {nullptr, soma, 100.0},
        {nullptr, ultima, 10.0},
        // Again with 3 and no value: 33.3333 twice and 33.3334, the earlier rows replaced.
        {"BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(5, 3, 100, 0); END;", conta, 3},
        {nullptr, soma, 100.0},
        {nullptr, ultima, 33.3334},
        // No count, nothing touched.
        {"BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(5, 0, 100, 0); END;", conta, 3},
    });
}

// The fixed assets of an incoming item: note 40 of company 3 with item 41. The unit rows follow
// the quantity given (the serial of a unit that stays is kept), the item's assets go with
// EXCLUIR_BEM, and INCLUIR_BEM registers one asset per unit from the code given on, passing over
// code 502 that an asset of another company holds.
const std::vector<const char *> kBensItem = {
    "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL) "
    "VALUES (40, 'Ativo', 1, 'A')",
    "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (40, 3, 40)",
    "INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 502, 4, 'OUTRO')",
    "INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, SEQUENCIAL_ITEM_ENTRADA) VALUES (2, 90, 3, 'ANTIGO', 41)",
};

class ServerFunctionsBensItem : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kBensItem; }
};

TEST_F(ServerFunctionsBensItem, UnitsAndAssetsOfAnItemAreTheSameOnBothServers)
{
    const char *unidades = "(SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 41)";
    const char *bens = "(SELECT COUNT(*) FROM NOVRA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 41)";
    const char *incluir =
        "BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(40, 3, 41, 'TRATOR', 'CABINE', NULL, NULL, NULL, 1000, 880, 10, 10, 0, NULL, NULL, "
        "'ANA', NULL, NULL, '501', 120, 1, 1.65, 1, 7.6, NULL, 48, 120); END;";
    expectSameOnBoth({
        {"BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(41, 3); END;", unidades, 3},
        {"UPDATE NOVRA_MAT.ITEM_ENTRADA_BEM SET NUMERO_SERIE = 'S-1' WHERE ID_ITEM_ENTRADA_BEM = "
         "(SELECT MIN(ID_ITEM_ENTRADA_BEM) FROM NOVRA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 41)",
         unidades, 3},
        // Down to 2 and up to 3 again: the first unit keeps its serial.
        {"BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(41, 2); END;", unidades, 2},
        {"BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(41, 3); END;", unidades, 3},
        {nullptr, "(SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 41 AND NUMERO_SERIE = 'S-1')", 1},
        // The item's earlier asset goes; another company's stays.
        {"BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(41); END;", bens, 0},
        {nullptr, "(SELECT COUNT(*) FROM NOVRA_FIS.BEM)", 1},
        // Three assets from 501 on: 501, 503 and 504, in the note's company, one per unit.
        {incluir, bens, 3},
        {nullptr, "(SELECT SUM(CODIGO_BEM) FROM NOVRA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 41)", 501.0 + 503 + 504},
        {nullptr, "(SELECT COUNT(*) FROM NOVRA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 41 AND CODIGO_EMPRESA = 3 AND DESCRICAO = 'TRATOR' "
                  "AND VALOR_AQUISICAO = 1000 AND VALOR_BASE_CIAP = 120 AND NUMERO_PARCELA_CIAP = 48 AND RESPONSAVEL = 'ANA')", 3},
        {nullptr, "(SELECT COUNT(DISTINCT U.ID_BEM) FROM NOVRA_MAT.ITEM_ENTRADA_BEM U JOIN NOVRA_FIS.BEM B ON B.ID_BEM = U.ID_BEM "
                  "WHERE U.SEQUENCIAL_ITEM_ENTRADA = 41)", 3},
        // An item written with its initial code and no asset yet gets its units and assets from
        // the server: item 43 of 2 units from code 900 on (a category that registers assets).
        {"INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE_UND, DESCRICAO_BEM, VALOR_UNITARIO_ITEM) "
         "VALUES (43, 40, 2, 'ORDENHADEIRA', 4500)",
         "(SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 43)", 0},
        {"UPDATE NOVRA_MAT.ITEM_ENTRADA SET CODIGO_BEM_INICIAL = 900 WHERE SEQUENCIAL_ITEM_ENTRADA = 43",
         "(SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM U JOIN NOVRA_FIS.BEM B ON B.ID_BEM = U.ID_BEM WHERE U.SEQUENCIAL_ITEM_ENTRADA = 43 "
         "AND B.CODIGO_EMPRESA = 3 AND B.DESCRICAO = 'ORDENHADEIRA' AND B.VALOR_AQUISICAO = 4500)",
         2},
        {nullptr, "(SELECT SUM(B.CODIGO_BEM) FROM NOVRA_FIS.BEM B WHERE B.SEQUENCIAL_ITEM_ENTRADA = 43)", 900.0 + 901},
        {nullptr, "(SELECT B.CODIGO_BEM FROM NOVRA_MAT.ITEM_ENTRADA_BEM U JOIN NOVRA_FIS.BEM B ON B.ID_BEM = U.ID_BEM "
                  "WHERE U.ID_ITEM_ENTRADA_BEM = (SELECT MIN(ID_ITEM_ENTRADA_BEM) FROM NOVRA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 43))",
         900},
        // Written again, nothing more: the item has its assets.
        {"UPDATE NOVRA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 3 WHERE SEQUENCIAL_ITEM_ENTRADA = 43",
         "(SELECT COUNT(*) FROM NOVRA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 43)", 2},
        // Without a code or a quantity nothing is registered.
        {"BEGIN NOVRA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(40, 0, 41, 'X', NULL, NULL, NULL, NULL, 1, 1, 1, 1, 0, NULL, NULL, NULL, NULL, NULL, "
         "'700', 0, 0, 0, 0, 0, NULL, 0, 0); END;",
         bens, 3},
    });
}

// The imported invoice's server side: the purchase orders' received quantities from every note
// that delivers them, a payable's cost from the note's item lines when the note has no cost
// lines of its own, and the boxes entered for a transfer order of the load the note came on.
class ServerFunctionsImportacaoGravacao : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override
    {
        return {
            "INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (2024, 7, 1)",
            "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 2024, 7, 500, 30)",
            "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE) VALUES (2, 2024, 7, 501, 5)",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO_NFE) VALUES (1, 1, 'F', 'K1')",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO_NFE) VALUES (2, 1, 'A', 'K2')",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO_NFE) VALUES (3, 1, 'C', 'K1')",
            "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_CAIXA) VALUES (11, 1, 500, 10, 4)",
            "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_CAIXA) VALUES (21, 2, 500, 12.5, 6)",
            "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_CAIXA) VALUES (22, 2, 502, 3, 1)",
            "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_CAIXA) VALUES (31, 3, 500, 99, 50)",
            "INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (1, 2024, 7)",
            "INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (2, 2024, 7)",
            "INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (3, 2024, 7)",
            // Note 2's items cost 60 on expense 41 / object 7 and 40 on expense 42 without an object.
            "INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, CODIGO_EMPENHO, "
            "CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 2, 1, 500, 41, 7, 30)",
            "INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, CODIGO_EMPENHO, "
            "CODIGO_OBJETO_CUSTO, VALOR) VALUES (2, 2, 1, 500, 41, 7, 30)",
            "INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, CODIGO_EMPENHO, VALOR) "
            "VALUES (3, 2, 1, 502, 42, 40)",
            "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (70, 1, 50, 2)",
            // Note 2's own cost line weighs nothing: its items' lines cost its titles.
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (5, 2, 45, 7, 0)",
            // Note 1 has lines of its own (10 each on 42/9, 43/8 and 43 without an object) and an
            // item line its own lines win over; title 71 of 100 and title 72 whose old line goes.
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES (6, 1, 43, 10)",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (7, 1, 43, 8, 6)",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (8, 1, 43, 8, 4)",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (9, 1, 42, 9, 10)",
            "INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, CODIGO_EMPENHO, "
            "CODIGO_OBJETO_CUSTO, VALOR) VALUES (4, 1, 1, 500, 41, 7, 50)",
            "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (71, 1, 100, 1)",
            "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (72, 1, 0.03, 1)",
            "INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (900, 72, 41, 0.03)",
            // Load 9 went out on the outgoing invoice of key K1; its transfer order counts boxes.
            "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO) VALUES (80, 9)",
            "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) VALUES (81, 'K1', 1, 80)",
            "INSERT INTO NOVRA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_ROMANEIO) VALUES (90, 9)",
            "INSERT INTO NOVRA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_ROMANEIO) VALUES (91, 8)",
            // Load 8 went out on K2's outgoing invoice; K2 is also a document of another type of
            // load 9's invoice, and K1 also names an invoice of no load.
            "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO) VALUES (83, 8)",
            "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) VALUES (84, 'K2', 1, 83)",
            "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) VALUES (87, 'K2', 2, 80)",
            "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA) VALUES (85)",
            "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) VALUES (86, 'K1', 1, 85)",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO_NFE) VALUES (4, 1, 'A', 'K4')",
            // Title 73 of note 4 (no cost lines of any source) has two old lines.
            "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (73, 1, 20, 4)",
            "INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (902, 73, 41, 12)",
            "INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (903, 73, 42, 8)",
        };
    }
};

TEST_F(ServerFunctionsImportacaoGravacao, OrdersCostAndBoxesFollowTheRowsOnBothServers)
{
    expectSameOnBoth({
        // Material 500: notes 1 and 2 (10 + 12.5), the cancelled note 3 left out; 501 had none.
        {"BEGIN novra_mat.pkg_nota_entrada.AtualizaOrdemCompra(2); END;",
         "(SELECT QUANTIDADE_RECEBIDA FROM NOVRA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 1)", 10 + 12.5},
        {nullptr, "(SELECT QUANTIDADE_RECEBIDA FROM NOVRA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 2)", 0.0},
        // Title 70 of 50 over the item lines 60 / 40: 30 and 20.
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(2, 70); END;",
         "(SELECT VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 70 AND CODIGO_EMPENHO = 41 AND CODIGO_OBJETO_CUSTO = 7)",
         50.0 * 60 / 100},
        {nullptr, "(SELECT VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 70 AND CODIGO_EMPENHO = 42 AND CODIGO_OBJETO_CUSTO IS NULL)",
         50.0 - 30},
        {nullptr, "(SELECT COUNT(*) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 70)", 2.0},
        // Title 71 over note 1's own lines, a third each in the order 42/9, 43/8, 43 without an
        // object (Nulls last): the last takes what rounding left; the item line costs nothing.
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(1, 71); END;",
         "(SELECT VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 71 AND CODIGO_EMPENHO = 42 AND CODIGO_OBJETO_CUSTO = 9)", 33.33},
        {nullptr, "(SELECT VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 71 AND CODIGO_EMPENHO = 43 AND CODIGO_OBJETO_CUSTO = 8)", 33.33},
        {nullptr, "(SELECT VALOR FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 71 AND CODIGO_EMPENHO = 43 AND CODIGO_OBJETO_CUSTO IS NULL)",
         100 - 2 * 33.33},
        {nullptr, "(SELECT COUNT(*) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 71)", 3.0},
        // Title 72 of 0.03: its old line replaced by a cent on each.
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(1, 72); END;",
         "(SELECT COUNT(*) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 72 AND VALOR = 0.01)", 3.0},
        {nullptr, "(SELECT COUNT(*) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = 900)", 0.0},
        // Title 73: nothing to spread its value over; its old lines go all the same.
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(4, 73); END;",
         "(SELECT COUNT(*) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 73)", 0.0},
        // Title 70 again: its two lines replaced, not added to (two lines of 50 in all).
        {"BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(2, 70); END;",
         "(SELECT COUNT(*) * 1000 + SUM(VALOR) FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 70)", 2 * 1000 + 50.0},
        // Note 1 (key K1) came on load 9: its 4 boxes; the cancelled note 3 of the same key not.
        {"BEGIN novra_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(1); END;",
         "(SELECT QUANTIDADE_CAIXA_ENTRADA FROM NOVRA_PCP.ORDEM_TRANSFERENCIA WHERE ID_ORDEM_TRANSFERENCIA = 90)", 4.0},
        {nullptr, "(SELECT NVL(QUANTIDADE_CAIXA_ENTRADA, -1) FROM NOVRA_PCP.ORDEM_TRANSFERENCIA WHERE ID_ORDEM_TRANSFERENCIA = 91)", -1.0},
        // Note 2 (K2) came on load 8: its 6 + 1 boxes; load 9's order, set aside, stays.
        {"UPDATE NOVRA_PCP.ORDEM_TRANSFERENCIA SET QUANTIDADE_CAIXA_ENTRADA = 99 WHERE ID_ORDEM_TRANSFERENCIA = 90",
         "(SELECT QUANTIDADE_CAIXA_ENTRADA FROM NOVRA_PCP.ORDEM_TRANSFERENCIA WHERE ID_ORDEM_TRANSFERENCIA = 90)", 99.0},
        {"BEGIN novra_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(2); END;",
         "(SELECT QUANTIDADE_CAIXA_ENTRADA FROM NOVRA_PCP.ORDEM_TRANSFERENCIA WHERE ID_ORDEM_TRANSFERENCIA = 91)", 6.0 + 1},
        {nullptr, "(SELECT QUANTIDADE_CAIXA_ENTRADA FROM NOVRA_PCP.ORDEM_TRANSFERENCIA WHERE ID_ORDEM_TRANSFERENCIA = 90)", 99.0},
        // Note 4's key is on no outgoing invoice: no order changes.
        {"BEGIN novra_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(4); END;",
         "(SELECT SUM(QUANTIDADE_CAIXA_ENTRADA) FROM NOVRA_PCP.ORDEM_TRANSFERENCIA)", 99.0 + 7},
        // Note 1 again: load 9 recomputed to its 4 boxes, load 8 untouched.
        {"BEGIN novra_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(1); END;",
         "(SELECT SUM(QUANTIDADE_CAIXA_ENTRADA) FROM NOVRA_PCP.ORDEM_TRANSFERENCIA)", 4.0 + 7},
    });
}

// Recipient manifest: each call leaves the key's history row with its internal code and the
// answer the tables give (received and authorised, the same event again, cancelled, not received).
TEST_F(ServerFunctionsFechamento, ManifestAnswersAndHistoryAreTheSameOnBothServers)
{
    const char *ultimo = "(SELECT EVENTO || '/' || WEBSERVICE_RETORNO FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE ID_HISTORICO_MANIFESTO = "
                         "(SELECT MAX(ID_HISTORICO_MANIFESTO) FROM NOVRA_NFE.HISTORICO_MANIFESTO))";
    expectSameOnBoth({
        {"BEGIN Novra_fis.pkg_mde.pr_executar_mde(pn_cod_empresa => 1, pv_tipo_consulta => 'NFE', pv_chave => 'K2', pv_manifesto => '2', "
         "pv_justificativa => '', pv_manifesto_terc => 'N', pv_xml_invalido_resolve => 'N'); END;",
         ultimo, QStringLiteral("2/AUTORIZADA|135|Evento registrado e vinculado a NF-e")},
        {nullptr, "(SELECT CIENCIAOPERACAO_CONFIRMADA FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 3)", QStringLiteral("S")},
        // The public code of the same event is the same event.
        {"BEGIN Novra_fis.pkg_mde.pr_executar_mde(1, 'NFE', 'K2', '210210', '', 'S', 'N'); END;", ultimo,
         QStringLiteral("2/Duplicidade de evento|573|Rejeição: Duplicidade de evento")},
        {"BEGIN Novra_fis.pkg_mde.pr_executar_mde(1, 'NFE', 'K2', 'CO', '', 'S', 'N'); END;", ultimo,
         QStringLiteral("CO/AUTORIZADA|135|Evento registrado e vinculado a NF-e")},
        {"BEGIN Novra_fis.pkg_mde.pr_executar_mde(1, 'NFE', 'K2', '1', '', 'S', 'N'); END;", ultimo,
         QStringLiteral("1/Duplicidade de evento|573|Rejeição: Duplicidade de evento")},
        {"BEGIN Novra_fis.pkg_mde.pr_executar_mde(1, 'NFE', 'K1', '2', '', 'N', 'N'); END;", ultimo,
         QStringLiteral("2/REJEITADA|650|NF-e cancelada.")},
        {"BEGIN Novra_fis.pkg_mde.pr_executar_mde(2, 'NFE', 'K1', '2', '', 'N', 'N'); END;", ultimo,
         QStringLiteral("2/REJEITADA|650|NF-e não recebida pelo destinatário.")},
        {"BEGIN Novra_fis.pkg_mde.manifesto_mde_individual(pv_manifesto_tipo => '610110', pv_tipo_consulta => 'CTE', pv_chave => 'K2', "
         "pv_codigo_empresa => '1', pv_justificativa => 'Valor divergente'); END;",
         "(SELECT EVENTO || '/' || JUSTIFICATIVA || '/' || TIPO_CONSULTA || '/' || CODIGO_EMPRESA FROM NOVRA_NFE.HISTORICO_MANIFESTO "
         "WHERE ID_HISTORICO_MANIFESTO = (SELECT MAX(ID_HISTORICO_MANIFESTO) FROM NOVRA_NFE.HISTORICO_MANIFESTO))",
         QStringLiteral("X/Valor divergente/CTE/1")},
        {nullptr, "(SELECT COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO IN ('K1', 'K2'))", 7.0},
    });
}

// The download of received documents' XML: K1 manifested and recent with a file held by the
// authority (stored, downloaded and exported), K2 the same but eight months old, K3 flagged
// invalid by the authority, K4 never manifested; K9 not received by the company.
class ServerFunctionsDownloadXml : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override
    {
        return {
            "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, DHEMI, CIENCIAOPERACAO_CONFIRMADA) "
            "VALUES (1, 1, 'K1', 'AUTORIZADA', 'NFE', TRUNC(SYSDATE) - 10, 'S')",
            "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, DHEMI, CIENCIAOPERACAO_CONFIRMADA) "
            "VALUES (2, 1, 'K2', 'AUTORIZADA', 'NFE', ADD_MONTHS(TRUNC(SYSDATE), -8), 'S')",
            "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, DHEMI, CIENCIAOPERACAO_CONFIRMADA) "
            "VALUES (3, 1, 'K3', 'AUTORIZADA', 'NFE', TRUNC(SYSDATE) - 10, 'S')",
            "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, DHEMI, CIENCIAOPERACAO_CONFIRMADA) "
            "VALUES (4, 1, 'K4', 'AUTORIZADA', 'NFE', TRUNC(SYSDATE) - 10, 'N')",
            "INSERT INTO NOVRA_FIS.MDE_XML_AUTORIDADE (CHAVE_ACESSO, ARQUIVO_XML, ARQUIVO_ZIP_NOME, XML_INVALIDO) VALUES ('K1', '<nfeProc/>', 'K1.zip', 'N')",
            "INSERT INTO NOVRA_FIS.MDE_XML_AUTORIDADE (CHAVE_ACESSO, ARQUIVO_XML, ARQUIVO_ZIP_NOME, XML_INVALIDO) VALUES ('K2', '<nfeProc/>', 'K2.zip', 'N')",
            "INSERT INTO NOVRA_FIS.MDE_XML_AUTORIDADE (CHAVE_ACESSO, ARQUIVO_XML, ARQUIVO_ZIP_NOME, XML_INVALIDO) VALUES ('K3', '<nfeProc/>', 'K3.zip', 'S')",
            "INSERT INTO NOVRA_FIS.MDE_XML_AUTORIDADE (CHAVE_ACESSO, ARQUIVO_XML, ARQUIVO_ZIP_NOME, XML_INVALIDO) VALUES ('K4', '<nfeProc/>', 'K4.zip', 'N')",
        };
    }
};

TEST_F(ServerFunctionsDownloadXml, TheDownloadIsTheSameOnBothServers)
{
    auto pede = [](const char *k) {
        static std::vector<QByteArray> keep;
        keep.push_back(QStringLiteral("BEGIN Novra_fis.pkg_mde.pr_executar_mde(pn_cod_empresa => 1, pv_tipo_consulta => 'NFE', pv_chave => '%1', "
                                      "pv_manifesto => '', pv_justificativa => '', pv_manifesto_terc => '', pv_xml_invalido_resolve => 'N'); END;")
                               .arg(QLatin1String(k))
                               .toUtf8());
        return keep.back().constData();
    };
    const char *flags = "(SELECT XML_DOWNLOAD || XML_EXPORTADO || ARQUIVO_XML_INVALIDO FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = %1)";
    auto de = [flags](int id) {
        static std::vector<QByteArray> keep;
        keep.push_back(QString::fromLatin1(flags).arg(id).toUtf8());
        return keep.back().constData();
    };
    expectSameOnBoth({
        {pede("K1"), de(1), QStringLiteral("SSN")},
        {nullptr, "(SELECT ARQUIVO_XML || '/' || ARQUIVO_ZIP_NOME || '/' || ID_MDECONSULTARETORNO FROM NOVRA_FIS.MDE_XMLNFE WHERE CHAVE = 'K1')",
         QStringLiteral("<nfeProc/>/K1.zip/1")},
        {pede("K2"), de(2), QStringLiteral("NNN")},
        {pede("K3"), de(3), QStringLiteral("NNS")},
        {pede("K4"), de(4), QStringLiteral("NNN")},
        {pede("K9"), "(SELECT COUNT(*) FROM NOVRA_FIS.MDE_XMLNFE)", 4.0},
        // No history row is written by a download.
        {nullptr, "(SELECT COUNT(*) FROM NOVRA_NFE.HISTORICO_MANIFESTO)", 0.0},
    });
}

}  // namespace
