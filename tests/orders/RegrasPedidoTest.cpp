// The rules an order item passes before it is stored (table, count, floors and ceiling, FIFO
// campaign, client limits, items per invoice) and the order header's save validation.
#include "DetalhePedidoFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"

namespace {

// Posts order items and order headers through the real entry forms and checks both the verdict and
// the exact message. Items go through posta(), headers through grava() in the second fixture; both
// turn the EAbort of a refusal into false and empty the dialog log first, so dialogs->lastText()
// belongs to the last attempt. The tests change the database with host() between attempts, so one
// open order meets several rules in a row. Both helpers work on the global forms, so abre(801) has
// to run before either is called.
class RegrasItem : public DetalhePedido {
protected:
    void SetUp() override
    {
        // The updates below change rows that must already be there, so the base set-up goes first.
        DetalhePedido::SetUp();
        // The list price gets a fourth decimal, 10.0001, so that a price differing from it by
        // truncation alone can be tried.
        for (const char *sql : {
                 "UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_TABELA_PRECO = 1",
                 "UPDATE NOVRA_VEN.ITEM_PRECO SET VALOR_UNITARIO = 10.0001 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 51",
             })
            host(QString::fromUtf8(sql));
        // The order row has to exist before a test calls abre(801).
        pedido(801, {{"FECHADO", 0}});
    }

    // Posts the item row as given (a new one unless `item` names a stored one); true when stored.
    bool posta(const QVariantMap &campos, int item = 0)
    {
        TQuery *q = F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
        dialogs->shown.clear();
        // Zero means a new item, so a stored item can be reached only by a nonzero number.
        if (item) {
            // Edit() acts on the current row, so the cursor has to be on the right item first.
            // EXPECT is used because a fatal assertion cannot stand in a function that returns a
            // value.
            EXPECT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
            q->Edit();
        } else {
            // A new item starts with product 510 (key 51) and quantity 1; there is no default
            // price, so callers inserting an item pass VALOR_UNITARIO. The values in campos are
            // set afterwards and override these.
            q->Insert();
            q->FieldByName("CODIGO_PRODUTO")->SetAsInteger(510);
            q->FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(51);
            q->FieldByName("QUANTIDADE")->SetAsFloat(1);
        }
        // A QVariantMap runs in key order, not in the order written at the call: ID_CAMPANHA_FIFO
        // and SEQUENCIAL_TABELA_PRECO are set before VALOR_UNITARIO. Anything a field does on
        // change sees that order.
        for (auto it = campos.begin(); it != campos.end(); ++it)
            q->FieldByName(it.key())->SetValue(it.value());
        // Worked out after the loop so that it uses the final quantity and price. Changing a
        // stored item of price 100 with QUANTIDADE 2 gives 200, the price coming from the row
        // itself.
        if (!campos.contains("VALOR_TOTAL"))
            q->FieldByName("VALOR_TOTAL")->SetAsFloat(q->FieldByName("QUANTIDADE")->AsFloat() * q->FieldByName("VALOR_UNITARIO")->AsFloat());
        try {
            // The rules speak through this call. EAbort is the one exception treated as a refusal;
            // any other leaves posta() and fails the test.
            q->Post();
            return true;
        } catch (const EAbort &) {
            // Gives up the refused row, so the next call starts its own Insert or Edit without it.
            q->Cancel();
            return false;
        }
    }
    QVariant guardado(int item, const char *coluna)
    {
        // Reads the table itself and not the form's dataset, so it shows what was really written.
        // The column name is pasted into the SQL text, since a column cannot be a bind value; pass
        // literals.
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(QLatin1String(coluna)).arg(item));
    }
    int itens() { return hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(); }
};

// One open order meets three states of the price tables: the list price as floor, a promotion as
// floor, and a base table without the product. Each state builds on the one before, so the steps
// cannot be reordered.
TEST_F(RegrasItem, FloorsAfterTruncationAndThePromotion)
{
    // Table 7 prices over base table 9 (20.00 there), so a price below the base meets the floors.
    host("INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (9, 1, 90, 'Base', 'UN')");
    // The base price of 20 lies above both prices tried below, 10.00004 and 10.5, which is what
    // brings the floor into play.
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) VALUES (9, 51, 20)");
    host("UPDATE NOVRA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = 9 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    // The form is kept to read the key of the new item further down.
    TF_DigitacaoPedidoDetalhe *d = abre(801);

    // T4(10.00004) is 10.0000, below the table's 10.0001.
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 10.00004}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor unitário não pode ser menor que 10,0001 !"));
    // The order starts without items, so zero shows that the refused row left nothing in the
    // table.
    EXPECT_EQ(itens(), 0);

    // A promotion of 10.0000 in force is the floor, and the price passes; stored cut at 4 places.
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = 10 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 51");
    // The promotion was written after the order was opened and still counts, so the floor has to
    // be looked up when the item is posted, not remembered from the opening. ASSERT, because the
    // lines below read this very item.
    ASSERT_TRUE(posta({{"VALOR_UNITARIO", 10.00004}, {"SEQUENCIAL_TABELA_PRECO", 7}})) << dialogs->lastText().toStdString();
    // The dataset still stands on the posted row, so its key can be taken from there.
    const int novo = d->Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
    EXPECT_DOUBLE_EQ(guardado(novo, "VALOR_UNITARIO").toDouble(), 10.0);
    // The order's own table is stored as none.
    EXPECT_TRUE(guardado(novo, "SEQUENCIAL_TABELA_PRECO").isNull());
    // posta() sets no unit, so this value was filled in on the way to the table.
    EXPECT_EQ(guardado(novo, "TIPO_UNIDADE_MEDIDA").toString(), "U");

    // A product the base table lacks.
    host("DELETE FROM NOVRA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 9");
    // 10.5 is above the promotion of 10, so the missing base row is the one thing left to refuse
    // it.
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 10.5}}));
    // The message names the product by its code, 510, and the table by its number, 90, not by the
    // keys 51 and 9 used in the SQL.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Produto 510 não está informado na Tabela Base 90 .Verifique!"));
}

// Truncating at four places reads the price as written: 1.15 stays 1.15 (on its binary value
// 1.15 x 10^4 is 11499.99..., which would cut it to 1.1499 and refuse a price equal to its floor).
TEST_F(RegrasItem, APriceEqualToItsFloorPassesTheTruncation)
{
    host("INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (9, 1, 90, 'Base', 'UN')");
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) VALUES (9, 51, 20)");
    host("UPDATE NOVRA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = 9 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    // Replaces the 10.0001 from SetUp(); the floor for this test is 1.15.
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET VALOR_UNITARIO = 1.15 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 51");
    abre(801);
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::truncaValor(4, 1.15), 1.15);
    // Two places need the same care: in double arithmetic 1.15 x 100 is 114.99999999999999, which
    // a plain cut would turn into 1.14.
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::truncaValor(2, 1.15), 1.15);
    // One unit in the fourth place below the floor is still refused, so the care taken with 1.15
    // does not loosen the rule.
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 1.1499}}));
    // The floor is written with four places and a decimal comma, whatever number of places it was
    // stored with.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor unitário não pode ser menor que 1,1500 !"));
    EXPECT_TRUE(posta({{"VALOR_UNITARIO", 1.15}})) << dialogs->lastText().toStdString();
    EXPECT_EQ(itens(), 1);
}

// An item that names a campaign is measured against the campaign's price, and one that doesn't
// against the minimum and the ceiling. The second half changes the same price row, then adds a
// release and an approval setting, so each step relies on those above it.
TEST_F(RegrasItem, FifoCampaignAndCeiling)
{
    host("INSERT INTO NOVRA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO) VALUES (3, 1, 'Giro de estoque')");
    host("INSERT INTO NOVRA_VEN.CAMPANHA_FIFO_PRODUTO (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 51, 10.5)");
    // A minimum and a ceiling far from the campaign's price: a campaign item meets neither.
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET PRECO_MINIMO = 50, PRECO_MAXIMO = 5 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    abre(801);

    // 10.4 is below the minimum of 50 and above the ceiling of 5, so either of those checks would
    // have given its own message; the text below proves that the campaign's check spoke instead.
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 10.4}, {"ID_CAMPANHA_FIFO", 3}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 10,5000 ) !"));
    // Equal after R4 but smaller before: stored at the campaign's price, with no other message.
    ASSERT_TRUE(posta({{"VALOR_UNITARIO", 10.49996}, {"ID_CAMPANHA_FIFO", 3}})) << dialogs->lastText().toStdString();
    // posta() emptied the log, so this covers the accepted post alone. 10.49996 rounds to 10.5000
    // at four places and passes; cutting it would give 10.4999, a price below the campaign's.
    EXPECT_TRUE(dialogs->shown.empty());
    // No item key is needed: the 10.4 attempt was refused, so the order holds a single row.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toDouble(), 10.5);

    // Without the campaign the minimum is the floor; the ceiling, a released price above it.
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET PRECO_MINIMO = 10, PRECO_MAXIMO = 12 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    // 13 is above the new minimum of 10, so the ceiling of 12 is what stops it.
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 13}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O valor máximo permitido é de R$ 12,0000"));
    // The release ends today at midnight by its stored value and still counts for the post below,
    // so its last day is included. It belongs to client 30 and product 51, the pair this order
    // uses.
    host("INSERT INTO NOVRA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) "
         "VALUES (1, 30, 1, 51, 15, TRUNC(SYSDATE))");
    EXPECT_TRUE(posta({{"VALOR_UNITARIO", 14}})) << dialogs->lastText().toStdString();
    // The release moves the ceiling from 12 to 15 and does not lift it: 14 passed, 15.5 does not.
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 15.5}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O valor máximo permitido é de R$ 15,0000"));
    // A category that needs approval under METODO_O lets it go with a warning.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 'S' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_O'");
    // The same 15.5 is now stored although a message appears. A true result from posta() therefore
    // doesn't mean silence, and the text has to be checked separately.
    EXPECT_TRUE(posta({{"VALOR_UNITARIO", 15.5}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O valor máximo permitido é de R$ 15,0000. O Pedido será enviado para Aprovação!"));
}

// Limits on the number of items, on the value of the order and on the value of the day, tested on
// running totals. Each accepted post changes the sums that the following lines depend on.
TEST_F(RegrasItem, CountsAndLimits)
{
    // Three items of 100 each: the order starts at 300.
    for (int i = 1; i <= 3; ++i)
        item(i, 801, 51, "U", 1, 100);
    // The limit equals the number of items already stored, so the next insert is the first one
    // over it.
    host("UPDATE NOVRA.CONFIG_NOVRA SET LIMITE_ITENS_PEDIDO = 3");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 100}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
    // Item 1 goes from 100 to 200 and the order to 400, while the count stays at 3.
    EXPECT_TRUE(posta({{"QUANTIDADE", 2}}, 1)) << "a change is not counted";

    // The per-order limit is asked only for what raises the order; "D" clients the daily one.
    d->limite_itens_pedido = 0;
    // The item count was switched off on the open form just above; otherwise its refusal would
    // come in the way of the value limits tested from here on.
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 300 WHERE CODIGO_CLIENTE = 30");
    // Brings the client's new limits into the open form, so it is repeated after each change to
    // CLIENTE.
    d->CarregaCreditoCliente();
    EXPECT_TRUE(posta({{"QUANTIDADE", 1}}, 1)) << "a lowering change runs no limit test";
    // The order is back at 300, exactly the limit; another 100 makes 400 and is refused.
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 100}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));

    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D', LIMITE_PEDIDO = 500 WHERE CODIGO_CLIENTE = 30");
    d->CarregaCreditoCliente();
    // 300 plus 100 is 400, under the daily 500 but over the 300 that refused the same item a
    // moment ago.
    EXPECT_TRUE(posta({{"VALOR_UNITARIO", 100}})) << "400 of the day, order limit not asked";
    pedido(802);
    // A second order adds 50, so the day stands at 450 and another 100 makes 550 against 500. With
    // order 801 alone the sum would be exactly 500, so the refusal proves that other orders are
    // counted.
    item(20, 802, 51, "U", 1, 50);
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 100}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
}

TEST_F(RegrasItem, ItemsPerInvoiceInCountry5860)
{
    // Twenty items fill the order up to the limit set below, so a single insert tells whether the
    // limit is kept.
    for (int i = 1; i <= 20; ++i)
        item(i, 801, 51, "U", 1, 20);
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 5860, TOTAL_ITENS_NOTA = 20");
    abre(801);
    // Changing the twentieth item adds no row and passes even with the order full.
    EXPECT_TRUE(posta({{"QUANTIDADE", 2}}, 20)) << dialogs->lastText().toStdString();
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 20}}));
    // The text ends in a space, and the comparison takes in every character.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este pedido excedeu o total de 20 itens! Por favor, gere um novo pedido! "));
    EXPECT_EQ(itens(), 20);
}

}  // namespace

namespace {

// Starts from a header that passes every check, so that a test can break one thing at a time.
// grava() leaves the header in edit after success and refusal alike, which lets campo() set the
// next value straight away.
class ValidacaoCabecalho : public DetalhePedido {
protected:
    void SetUp() override
    {
        DetalhePedido::SetUp();
        // Entity 200 is the order's agent, and an inactive agent is refused; without this no save
        // would pass.
        host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 200");
        // Region 4 and freight modality 0 are given so that neither the region check nor the
        // freight rule refuses the untouched header.
        pedido(801, {{"FECHADO", 0}, {"SEQUENCIAL_REGIAO_VENDA", 4}, {"CODIGO_MODALIDADE_FRETE", 0}});
    }
    // Saves the header as it stands; true when the validation let it through.
    bool grava()
    {
        dialogs->shown.clear();
        TQuery *q = F_DigitacaoPedido->MainTable;
        // Edit() only from browse: after campo() the header is already in edit, with values that
        // must reach Post().
        if (q->State() == TDataSetState::dsBrowse)
            q->Edit();
        try {
            q->Post();
        } catch (const EAbort &) {
            // The refused values stay in the fields, so a test can still read what the validation
            // set, as EdgeCases does with TIPO_FRETE, or correct one field and save again.
            if (q->State() == TDataSetState::dsBrowse)
                q->Edit();
            // The delivery-date refusal ticks the box; the next case starts without it.
            F_DigitacaoPedidoDetalhe->CheckBox1->setChecked(false);
            return false;
        }
        // ApplyUpdates() sends the cached changes to the database and CommitUpdates() then empties
        // the cache. Without the second call the next save would send them again.
        q->ApplyUpdates();
        q->CommitUpdates();
        q->Edit();
        return true;
    }
};

// Runs a table of broken data first, then the checks that depend on values typed into the header.
// All of it uses one order, so whatever is broken has to be repaired before the next check.
TEST_F(ValidacaoCabecalho, EachRefusalInTurn)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The cases below mean something only if the unbroken order can be saved, so a failure here
    // ends the test.
    ASSERT_TRUE(grava()) << dialogs->lastText().toStdString();
    struct Caso {
        // The loop passes this text to host(), so an entry has to be an SQL statement.
        const char *quebra;   // SQL that breaks the order's data, or a header column = value
        // Must put back the value the fixture started with, since later cases run on the same
        // rows.
        const char *conserta;
        // The whole message, with its \r line breaks and any trailing space.
        const char *mensagem;
    };
    const Caso casos[] = {
        {"UPDATE NOVRA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 300", "UPDATE NOVRA_VEN.ENTIDADE SET CEP = '77001-002' WHERE ID_ENTIDADE = 300",
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"},
        {"UPDATE NOVRA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL", "UPDATE NOVRA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = 1721000",
         "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 1 - Palmas"},
        {"UPDATE NOVRA_FIN.CLIENTE SET CEP = NULL WHERE CODIGO_CLIENTE = 30", "UPDATE NOVRA_FIN.CLIENTE SET CEP = '77001-002' WHERE CODIGO_CLIENTE = 30",
         "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"},
        {"INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, SYSDATE, 'B', 30)",
         "DELETE FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE", "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"UPDATE NOVRA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE WHERE CODIGO_CLIENTE = 30",
         "UPDATE NOVRA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL", "Esse Cliente não é deste Representante!"},
        {"INSERT INTO NOVRA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (7, SYSDATE, 'B')",
         "DELETE FROM NOVRA_VEN.OCORRENCIA_TABELA_PRECO", "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        {"UPDATE NOVRA_FIN.CONDICAO_SITUACAO SET CODIGO_SITUACAO = 2", "UPDATE NOVRA_FIN.CONDICAO_SITUACAO SET CODIGO_SITUACAO = 1",
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"UPDATE NOVRA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA' WHERE SEQUENCIAL_TABELA_PRECO = 7",
         "UPDATE NOVRA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN' WHERE SEQUENCIAL_TABELA_PRECO = 7",
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        {"UPDATE NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE SET ID_ESPECIE_COBRANCA = 10", "UPDATE NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE SET ID_ESPECIE_COBRANCA = 9",
         "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!"},
        {"UPDATE NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET CODIGO_REPRESENTANTE = 21 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5",
         "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET CODIGO_REPRESENTANTE = 20 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5",
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"},
        {"UPDATE NOVRA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3", "UPDATE NOVRA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = NULL",
         "É necessário informar a data de entrega!"},
        {"UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 300", "UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 300",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 200", "UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 200",
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    // Break, refuse, repair, save. The second save proves that the refusal came from this break
    // alone and that nothing of it is left to refuse the next case.
    for (const Caso &c : casos) {
        host(QString::fromUtf8(c.quebra));
        EXPECT_FALSE(grava()) << c.mensagem;
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        host(QString::fromUtf8(c.conserta));
        EXPECT_TRUE(grava()) << c.mensagem << " / " << dialogs->lastText().toStdString();
    }

    // Commercial sections: none kept for a client without any, one of its own otherwise.
    campo("ID_SECAO_COMERCIAL")->SetAsInteger(2);
    // The client has no sections yet, so section 2 is emptied and the save goes through; the same
    // value is refused once the client has a section of its own.
    EXPECT_TRUE(grava());
    EXPECT_TRUE(campo("ID_SECAO_COMERCIAL")->IsNull());
    host("INSERT INTO NOVRA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL) VALUES (30, 1)");
    campo("ID_SECAO_COMERCIAL")->SetAsInteger(2);
    EXPECT_FALSE(grava());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Seção inválida para o cliente informado !"));
    campo("ID_SECAO_COMERCIAL")->SetAsInteger(1);
    EXPECT_TRUE(grava());

    // Values of the header itself.
    d->promocional_ate = 5;
    // The maximum itself is allowed: with 5 set on the form, 6 is refused and 5 passes below.
    campo("DESCONTO_PROMOCIONAL")->SetAsFloat(6);
    EXPECT_FALSE(grava());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O desconto promocional informado é maior que o desconto promocional máximo permitido."));
    campo("DESCONTO_PROMOCIONAL")->SetAsFloat(5);
    EXPECT_TRUE(grava());
    // Zero counts as no region, so the save turns to the client's region, which the next line
    // takes away as well.
    campo("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(0);
    host("UPDATE NOVRA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL");
    EXPECT_FALSE(grava());
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.")));
    host("UPDATE NOVRA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 4");
    EXPECT_TRUE(grava());
    // The field still held 0 after the refusal; the save filled in 4 once the client had it.
    EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 4) << "the client's region";
}

// Rules that depend on what changed or on a combination of settings. State carries over from block
// to block, and each block leaves a header that can be saved.
TEST_F(ValidacaoCabecalho, EdgeCases)
{
    abre(801);
    // A category deactivated later: saved while unchanged, refused once chosen again.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    EXPECT_TRUE(grava()) << dialogs->lastText().toStdString();
    // Away to 7 and back to 5 without saving: the check compares with the stored value and doesn't
    // ask whether the field was touched.
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(7);
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(5);
    EXPECT_TRUE(grava()) << "the same value again is no change";
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(6);
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 6");
    EXPECT_FALSE(grava());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Esta categoria está desativada!"));
    // Category 5 is still inactive, but it is the stored one, so going back to it is no change and
    // the saves below pass.
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(5);

    // Freight type by modality, and freight charged only with 0 or 3.
    struct Frete {
        int modalidade;
        const char *tipo;
        // Whether freight may be charged, and so also the expected result of the first save.
        bool cobra;
    };
    for (const Frete &c : {Frete{3, "C", true}, Frete{0, "C", true}, Frete{1, "F", false}, Frete{2, "F", false}, Frete{4, "F", false}}) {
        campo("CODIGO_MODALIDADE_FRETE")->SetAsInteger(c.modalidade);
        campo("COBRAR_FRETE_VENDA")->SetAsInteger(1);
        EXPECT_EQ(grava(), c.cobra) << c.modalidade;
        // Checked after refused saves too: the type follows from the modality whether or not the
        // header is stored.
        EXPECT_EQ(campo("TIPO_FRETE")->AsString(), c.tipo) << c.modalidade;
        if (!c.cobra)
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "));
        // The same modality passes once nothing is charged, so it was the combination that was
        // refused. It also leaves a valid header for the next round.
        campo("COBRAR_FRETE_VENDA")->SetAsInteger(0);
        EXPECT_TRUE(grava());
    }

    // A card species skips the blocked client.
    host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, SYSDATE, 'B', 30)");
    EXPECT_FALSE(grava());
    // This species stays on the header for the rest of the test.
    campo("TIPO_ESPECIE_COBRANCA")->SetAsString("CT");
    EXPECT_TRUE(grava()) << dialogs->lastText().toStdString();
    host("DELETE FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE");

    // A category of the client only: filters 2 and 3 take the agent's or the client's.
    host("DELETE FROM NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE) VALUES (5, 30)");
    // Filter 0 refuses the client's category and 1, 2 and 3 accept it. The loop ends on 3, which
    // stays in force below, so the layout refusals cannot come from the category.
    for (int filtro : {0, 1, 2, 3}) {
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = %1").arg(filtro));
        EXPECT_EQ(grava(), filtro != 0) << filtro;
    }

    // The delivery date by the export layout.
    for (int layout : {3, 4, 5}) {
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = %1").arg(layout));
        // Layouts 3 and 5 demand a date and 4 does not. The box that grava() unticks after layout
        // 3 lets layout 4 start from the same state.
        EXPECT_EQ(grava(), layout == 4) << layout;
    }
}

// Uses the detail form's own Grava() and not the helper, because the rows to be deleted and the
// header have to succeed or fail together.
TEST_F(ValidacaoCabecalho, DistributionOffDeletesItsRowsAndARefusalUndoesIt)
{
    host("UPDATE NOVRA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 801");
    // The distribution row below refers to item 1, so the item comes first.
    item(1, 801, 51, "U", 10, 20);
    host("INSERT INTO NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, QUANTIDADE_1) VALUES (1, 1, 31, 4)");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    auto linhas = [this] { return hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE").toInt(); };

    // The delete runs inside the detail's save; the later refusal rolls it back.
    host("UPDATE NOVRA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 5");
    campo("DISTRIBUICAO_REDE")->SetAsInteger(0);
    // The refusal leaves Grava() as an exception, so the caller learns that nothing was saved.
    EXPECT_THROW(d->Grava(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário informar a data de entrega!"));
    // The helper grava() does this after a refusal; here it has to be done by hand.
    d->CheckBox1->setChecked(false);
    EXPECT_EQ(linhas(), 1);
    // The header's flag is back as well, so flag and rows still agree.
    EXPECT_EQ(hostScalar("SELECT DISTRIBUICAO_REDE FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), 1);

    host("UPDATE NOVRA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = NULL");
    // Set again, so that the second attempt makes the same change with the date no longer
    // demanded.
    campo("DISTRIBUICAO_REDE")->SetAsInteger(0);
    d->Grava();
    EXPECT_EQ(linhas(), 0);
    // Left off, nothing more happens.
    F_DigitacaoPedido->MainTable->Edit();
    // With the flag already 0 and no rows left to delete, saving again must not fail.
    EXPECT_NO_THROW(d->Grava());
}

}  // namespace
