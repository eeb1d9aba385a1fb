/*
 * Puts the rows in place that an order header needs to be accepted, and opens the order detail
 * over them. SetUp links client 30 to agent 20 through region, category, price table, payment
 * condition and species, so a test usually breaks one link and watches the refusal. abre and novo
 * both open the list, hand its query to the detail as MainTable and call FormShow, one on an
 * existing order in edit state and the other on an inserted row. List and detail share that one
 * record, which is why a field set through campo is what the detail's handlers then read.
 */
#pragma once
// The order detail's fixture: client 30 of agent 20 with its address, region, category, tables,
// condition and species links, and the detail opened over an order or a new one.
#include "PedidoFixture.h"

#include "db/DatabaseError.h"
#include "orders/U_CreditoCliente.h"

class DetalhePedido : public PedidoFixture {
protected:
    void SetUp() override
    {
        PedidoFixture::SetUp();
        credito_cliente::PausaEntreTentativas = 0;
        // Some rows are there to be refused: category 6 has no link to agent 20, and table 8 is
        // the agent's while client 30 has table 7 of its own. Category 7 is linked and bills
        // missing products, which brings in the return note.
        for (const char *sql : {
                 "UPDATE NOVRA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 4, CEP = '77001-002'",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 1, 'Palmas', 'TO', 1721000)",
                 "INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('77001-002', 'Quadra 104', 1)",
                 "UPDATE NOVRA_VEN.ENTIDADE SET CEP = '77001-002', ATIVA = 1 WHERE ID_ENTIDADE IN (300, 301)",
                 "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (30, 20)",
                 "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (31, 20)",
                 "INSERT INTO NOVRA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (20, 4)",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, PADRAO) VALUES (5, 20, 1)",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (6, 'Bonificação', 1)",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, FATURAMENTO_PRODUTO_FALTA) VALUES (7, 'Falta', 1, 1)",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (7, 20)",
                 "UPDATE NOVRA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN' WHERE SEQUENCIAL_TABELA_PRECO = 7",
                 "INSERT INTO NOVRA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (30, 7, 1)",
                 "INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) "
                 "VALUES (8, 1, 80, 'Tabela do Agente', 'UN')",
                 "INSERT INTO NOVRA_VEN.TABELA_PRECO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO) VALUES (20, 8)",
                 "INSERT INTO NOVRA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_SITUACAO, PRINCIPAL) VALUES (8, 1, 1)",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (8801, 8, 1, 30)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (30, 9)",
                 "INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES (7, 51)",
                 // Agent 20 sells line 1, where the products are.
                 "UPDATE NOVRA_VEN.PRODUTO SET SEQUENCIAL_LINHA = 1",
                 "INSERT INTO NOVRA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE, DESCONTO) VALUES (1, 20, 0)",
             })
            host(QString::fromUtf8(sql));
    }

    // The list's record of that order in edit state, and the detail shown over it.
    TF_DigitacaoPedidoDetalhe *abre(int id)
    {
        lista()->origem = QStringLiteral("CA");  // opened from a load list, as billing does
        TQuery *q = abreLista();
        EXPECT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), id));
        F_DigitacaoPedidoDetalhe = CreateForm<TF_DigitacaoPedidoDetalhe>(lista());
        F_DigitacaoPedidoDetalhe->MainTable = q;
        // In edit state before FormShow, so that the tests can set header fields straight away.
        q->Edit();
        F_DigitacaoPedidoDetalhe->FormShow();
        return F_DigitacaoPedidoDetalhe;
    }

    // A new order of agent 20 typed in the detail; `agente` as the agent field's exit leaves it.
    TF_DigitacaoPedidoDetalhe *novo(bool agente = false)
    {
        lista()->origem = QStringLiteral("CA");
        TQuery *q = abreLista();
        F_DigitacaoPedidoDetalhe = CreateForm<TF_DigitacaoPedidoDetalhe>(lista());
        F_DigitacaoPedidoDetalhe->MainTable = q;
        q->Insert();
        // The company is set before FormShow and the agent after it, as the agent is typed on the
        // open screen.
        q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(1);
        F_DigitacaoPedidoDetalhe->FormShow();
        q->FieldByName("CODIGO_REPRESENTANTE")->SetAsInteger(20);
        q->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(200);
        // With false the header stays incomplete and leaving the client field just fills it. With
        // true the client completes the header, which stores the order and opens the item editor.
        F_DigitacaoPedidoDetalhe->Agente_OK = agente;
        return F_DigitacaoPedidoDetalhe;
    }

    // Reads the list's query through the global form, so it is valid once abre or novo has run.
    TField *campo(const char *nome) { return F_DigitacaoPedido->MainTable->FieldByName(QString::fromLatin1(nome)); }
};
