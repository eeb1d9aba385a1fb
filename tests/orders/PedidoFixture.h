/*
 * Seeds the database rows an order refers to, then lets a test write orders and items by column
 * map and read them back through the order list's own form and query. The usual path is pedido(),
 * then item() with that order's key, then abreLista() and linhas(). The defaults in pedido() are
 * keys of rows inserted by SetUp(), so the two must change together. The forms live in the global
 * pointers the application uses, and TearDown() frees them between tests.
 */
#pragma once
// Company 1 with what an order header points at (an agent, two clients, a category, a price
// table, a payment condition and species, regions, products), the connected user's employee row
// and the document-manager simulator for the registry query; helpers to write orders and items.
#include "../edoc/EdocFixture.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

// Orders and items go in by plain INSERT without passing through the screens, so a test can store
// combinations of columns as it likes, but nothing the forms would fill in or check is applied to
// them.
class PedidoFixture : public EdocFixture {
protected:
    // The same digits stand as literals in the rows of entity 300 and client 30 below; changing
    // one without the others breaks the match.
    static constexpr const char *kCnpjCliente = "04252011000110";

    void SetUp() override
    {
        // The base goes first: the statements below need its connection, and the UPDATE of
        // PARAMETROS changes nothing unless a row for company 1 already exists.
        EdocFixture::SetUp();
        // Existing orders are deleted so that a list shows just what the test writes. Agent 20
        // leads to entity 200, client 30 to entity 300 and client 31 to entity 301. Client 31 has
        // UF GO while its entity has TO, so a result tells which of the two rows was read. Region
        // 0 is the one pedido() gives by default.
        for (const char *sql : {
                 "DELETE FROM NOVRA_VEN.PEDIDO",
                 "UPDATE NOVRA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 10, TIPO_NOME_CLIENTE = 'F', FRETE_PADRAO = 1 WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, "
                 "CANCELAR_PEDIDO) VALUES (1, 'Faturista', 'FATURISTA', 100, 1, 0, 1)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (100, 'Faturista', 'Faturista', 100)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CNPJ_CPF, CODIGO_ENTIDADE) "
                 "VALUES (200, 'Carlos Representações Ltda', 'Carlos', '22333444000155', 200)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CNPJ_CPF, CIDADE, UF, CEP, CODIGO_ENTIDADE) "
                 "VALUES (300, 'Açougue São Jorge Ltda', 'São Jorge', '04252011000110', 'Palmas', 'TO', '77001-002', 3000)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CNPJ_CPF, CIDADE, UF, CODIGO_ENTIDADE) "
                 "VALUES (301, 'Maria da Silva', 'Maria', '12345678909', 'Gurupi', 'TO', 3001)",
                 "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, TIPO_AGENTE, VENDA_PADRAO) VALUES (20, 200, 'V', 'T')",
                 "INSERT INTO NOVRA_FIN.SITUACAO_CLIENTE (CODIGO_SITUACAO, DESCRICAO) VALUES (1, 'Normal')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, UF, ID_ENTIDADE, TIPO_PESSOA, CODIGO_SITUACAO) "
                 "VALUES (30, 'Açougue São Jorge Ltda', 'São Jorge', '04252011000110', 'TO', 300, 'J', 1)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, UF, ID_ENTIDADE, TIPO_PESSOA, CODIGO_SITUACAO) "
                 "VALUES (31, 'Maria da Silva', 'Maria', '12345678909', 'GO', 301, 'F', 1)",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (5, 'Venda', 1)",
                 "INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, VARIACAO_UNIDADE_VENDIDA) "
                 "VALUES (7, 1, 70, 'Tabela Atacado', 0)",
                 "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (8, '30D', '30 dias')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9, 'Boleto', 'BO')",
                 "INSERT INTO NOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (0, '-')",
                 "INSERT INTO NOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (4, 'Norte')",
                 // A weight product, a product in boxes and one counted in pieces but sold by the kilo.
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) "
                 "VALUES (50, 500, 'Contrafilé', 2.5, 'KG')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) "
                 "VALUES (51, 510, 'Caixa de hambúrguer', 10, 'CX')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO) "
                 "VALUES (52, 520, 'Peça de picanha', 3, 'PC', 'KG')",
             })
            host(QString::fromUtf8(sql));
    }

    // The forms are deleted before the base is torn down, while what it set up still exists.
    // Deleting a null pointer does nothing, so a test that opened no form needs no special case.
    void TearDown() override
    {
        delete F_DigitacaoPedidoDetalhe;
        F_DigitacaoPedidoDetalhe = nullptr;
        delete F_DigitacaoPedido;
        // Without the reset, lista() in the next test would find a non-null pointer and return the
        // deleted form.
        F_DigitacaoPedido = nullptr;
        EdocFixture::TearDown();
    }

    // An order of company 1 for client 30 through agent 20, issued today unless changed.
    void pedido(int id, const QVariantMap &campos = {})
    {
        // USUARIO_DIGITACAO differs from the seeded employee's USERNAME, FATURISTA, so by default
        // an order was typed by someone else.
        QVariantMap v{{"SEQUENCIAL_PEDIDO", id},
                      {"NUMERO_PEDIDO", id},
                      {"CODIGO_EMPRESA", 1},
                      {"CODIGO_CLIENTE", 30},
                      {"CODIGO_REPRESENTANTE", 20},
                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 5},
                      {"SEQUENCIAL_TABELA_PRECO", 7},
                      {"SEQUENCIAL_CONDICAO_PAGAMENTO", 8},
                      {"ID_ESPECIE_COBRANCA", 9},
                      {"SEQUENCIAL_REGIAO_VENDA", 0},
                      {"SITUACAO", "A"},
                      {"FECHADO", 1},
                      {"USUARIO_DIGITACAO", "OUTRO"}};
        // A column given by the caller replaces the default of the same name, or is added if there
        // is none.
        for (auto it = campos.begin(); it != campos.end(); ++it)
            v[it.key()] = it.value();
        QStringList colunas, valores;
        QVariantMap binds;
        for (auto it = v.begin(); it != v.end(); ++it) {
            colunas << it.key();
            // A string starting with "SQL:" is written into the statement as an expression instead
            // of being bound: "SQL:TRUNC(SYSDATE) - 1" becomes TRUNC(SYSDATE) - 1.
            if (it.value().typeId() == QMetaType::QString && it.value().toString().startsWith(QLatin1String("SQL:"))) {
                valores << it.value().toString().mid(4);
            } else {
                valores << QLatin1Char(':') + it.key();
                binds[it.key()] = it.value();
            }
        }
        // The default date is a server expression, so it is added here and not in the map. Any
        // DATA_EMISSAO from the caller, even a null one, suppresses it; otherwise the column would
        // appear twice.
        if (!v.contains("DATA_EMISSAO"))
            colunas << QStringLiteral("DATA_EMISSAO"), valores << QStringLiteral("TRUNC(SYSDATE)");
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (%1) VALUES (%2)").arg(colunas.join(','), valores.join(',')), binds);
    }

    // An item: tipo "U" (pieces) or "P" (weight).
    void item(int id, int pedido, int produto, const QString &tipo, double quantidade, double unitario, const QVariantMap &extra = {})
    {
        // Unlike pedido(), every value here is bound, so the map itself serves as the binds and a
        // "SQL:" prefix would be stored as plain text.
        QVariantMap v{{"SEQUENCIAL_ITEM_PEDIDO", id}, {"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_PRODUTO", produto},
                      {"TIPO_UNIDADE_MEDIDA", tipo},   {"QUANTIDADE", quantidade},  {"VALOR_UNITARIO", unitario},
                      {"EXPEDIDO", 0}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        QStringList colunas, valores;
        for (auto it = v.begin(); it != v.end(); ++it)
            colunas << it.key(), valores << QLatin1Char(':') + it.key();
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (%1) VALUES (%2)").arg(colunas.join(','), valores.join(',')), v);
    }

    TF_DigitacaoPedido *lista()
    {
        // Created on first use and then shared through the global pointer, so repeated calls
        // within a test act on one form.
        if (!F_DigitacaoPedido)
            F_DigitacaoPedido = CreateForm<TF_DigitacaoPedido>();
        return F_DigitacaoPedido;
    }

    // The list's main query over every order of company 1, as a search of all dates would leave it.
    TQuery *abreLista(int consulta = 0)
    {
        // This is the form's own query, not a copy: a second call closes the result the first one
        // returned.
        TQuery *q = lista()->MainTable;
        q->Close();
        // Restoring the original text drops any change a search made to the statement.
        q->SQL.SetText(lista()->MainTableOriginal);
        for (const char *zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA"})
            q->ParamByName(QString::fromLatin1(zero))->SetAsFloat(0);
        q->ParamByName(QStringLiteral("CONSULTA"))->SetAsFloat(consulta);
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(1);
        q->ParamByName(QStringLiteral("DATA"))->SetAsDate(QDate::currentDate());
        q->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(QDate::currentDate());
        q->Open();
        return q;
    }

    // Each listed row's key with the column asked, in the list's order.
    QStringList linhas(TQuery *q, const QString &coluna)
    {
        QStringList r;
        // First() makes the result independent of where the cursor was left. Order 12 with
        // SITUACAO A gives "12=A"; an empty result gives an empty list.
        for (q->First(); !q->Eof(); q->Next())
            r << q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString() + QLatin1Char('=') + q->FieldByName(coluna)->AsString();
        // Back to the first row, so the caller can read its fields directly.
        q->First();
        return r;
    }
};
