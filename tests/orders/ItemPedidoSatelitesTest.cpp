// The order item's satellites: the commission proposed by the server and guarded by the user's
// rights, FIFO campaigns, the market destination and sales order, shipping criteria, pallet and
// box reservations, and the export data of indirect exports.
#include "DetalhePedidoFixture.h"

#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "orders/U_DigitacaoPedidoDetalheReserva.h"

#include <functional>

namespace {

// Base fixture of the tests on the item editor. Its helpers follow one rule: whatever a dialog is
// to do is queued in `modal` before the click that opens it, because that click runs the dialog to
// its end before returning. Answers to message boxes are queued in `dialogs` in the same way.
class Satelites : public DetalhePedido {
protected:
    // The editor over the stored item `id` of order 801, in edit.
    TF_DigitacaoPedidoDetalheProduto *editaItem(int id)
    {
        // The order and its items must already be stored, so tests call pedido() and item() before
        // this helper.
        TF_DigitacaoPedidoDetalhe *d = abre(801);
        // The editor goes into the global as well, because the record editors opened from it are
        // driven through F_DigitacaoPedidoDetalheProduto, as in digita() and link().
        F_DigitacaoPedidoDetalheProduto = CreateForm<TF_DigitacaoPedidoDetalheProduto>(d);
        TF_DigitacaoPedidoDetalheProduto *e = F_DigitacaoPedidoDetalheProduto;
        e->MainTable = d->Q_Item_Pedido;
        // Edit() acts on the current row, so the row must be located first. EXPECT is used rather
        // than ASSERT because gtest's fatal assertions cannot return from a function that yields a
        // value.
        EXPECT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", id));
        d->Q_Item_Pedido->Edit();
        // The form is not run as a dialog here, so its show handler is called by hand. It comes
        // last because it sets up the controls from the row in MainTable, which must already be
        // assigned and in edit. The caller ends the edit with Cancel().
        e->FormShow();
        return e;
    }
    // The editor on a new item of order 801, driven by `corpo`, then cancelled.
    void novoItem(const std::function<void(TF_DigitacaoPedidoDetalheProduto *, TQuery *)> &corpo)
    {
        TF_DigitacaoPedidoDetalhe *d = abre(801);
        // Capturing by reference is valid because the callback runs inside the Click() below,
        // while `corpo` and this frame are still alive.
        modal->expect([&](TForm *f) {
            auto *e = static_cast<TF_DigitacaoPedidoDetalheProduto *>(f);
            corpo(e, e->MainTable);
            // `corpo` may already have ended the edit, and then there is nothing to cancel.
            // Otherwise the half typed item is dropped before the dialog closes, so it is neither
            // saved nor asked about.
            if (e->MainTable->State() != TDataSetState::dsBrowse)
                e->MainTable->Cancel();
            return mrCancel;
        });
        d->B_Adiciona->Click();
        // Without this check a button that opened no dialog would leave `corpo` unexecuted, and
        // the test would pass having checked nothing.
        EXPECT_EQ(modal->pending(), 0);
    }
    // The last message shown, leaving out the question of a record editor closed with changes.
    QString aviso()
    {
        // Walks from the newest message back. After a refused save the list may end with the
        // refusal followed by "Dados alterados...", and the refusal is the one returned.
        for (auto it = dialogs->shown.rbegin(); it != dialogs->shown.rend(); ++it)
            if (!it->text.startsWith(QStringLiteral("Dados alterados")))
                return it->text;
        // With nothing shown but such questions the result is a null string, which fails the
        // comparison with an expected message instead of crashing.
        return QString();
    }
    // Marks the order closed in the order form's dataset alone: nothing is posted, so the stored
    // order stays open. Rules that read the dataset see the change at once.
    void pedidoFechado()
    {
        TQuery *p = F_DigitacaoPedido->MainTable;
        // A dataset already in edit or insert is left as it is; from browse it must enter edit
        // before a field can be written.
        if (p->State() == TDataSetState::dsBrowse)
            p->Edit();
        p->FieldByName("FECHADO")->SetAsInteger(1);
    }
    // Replays what focus does when a product code is typed: enter, new value, exit. The exit
    // handler does the work the tests look at (commission, campaign panel, stock boxes), and an
    // EAbort it raises passes through to the caller.
    void escolheProduto(TF_DigitacaoPedidoDetalheProduto *e, int codigo)
    {
        e->Codigo_ProdutoEnter(e->Codigo_Produto);
        e->MainTable->FieldByName("CODIGO_PRODUTO")->SetAsInteger(codigo);
        e->Codigo_ProdutoExit(e->Codigo_Produto);
    }
    // The rows the search dialog shown next lists (column `coluna`), picking the one reading `valor`.
    void pesquisa(int coluna, const QString &valor, QStringList *listados = nullptr)
    {
        // Captured by value because the callback runs after this helper has returned. `listados`
        // is copied as a pointer, so the list it points to must live until the search has been
        // shown.
        modal->expect([=](TForm *) {
            // The search form's global is read inside the callback, when the dialog is up, and not
            // when the expectation is queued.
            TQuery *q = F_PesquisaGlobal5->Query;
            QStringList vistos;
            // `coluna` counts from 1 and Fields() from 0, so column 1 reads Fields(0). This pass
            // records the whole list, since the next one stops at the match.
            for (q->First(); !q->Eof(); q->Next())
                vistos << q->Fields(coluna - 1)->AsString();
            if (listados)
                *listados = vistos;
            // The empty body is intended: the loop's result is the cursor, left on the first row
            // whose text equals `valor`. The dialog's choice is its current row, so stopping there
            // selects it.
            for (q->First(); !q->Eof() && q->Fields(coluna - 1)->AsString() != valor; q->Next()) {
            }
            // A value that is not listed runs to the end and cancels the search, so nothing is
            // picked by accident.
            return q->Eof() ? mrCancel : mrOk;
        });
    }
};

// ---- Typing ---------------------------------------------------------------------------------

// A new item typed whole (product, quantity, price) is saved on leaving the price and the next
// one begins; without a price, or with the discount shown, leaving the price saves nothing.
TEST_F(Satelites, TypingFlowsFromOneItemToTheNext)
{
    pedido(801, {{"FECHADO", 0}});
    // The stored items are counted before typing and later compared as antes + 1, + 2 and + 3, so
    // the test does not depend on what the order holds at the start.
    const int antes = hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt();
    novoItem([&](TF_DigitacaoPedidoDetalheProduto *e, TQuery *it) {
        escolheProduto(e, 510);
        it->FieldByName("QUANTIDADE")->SetAsFloat(2);
        // Zero is written explicitly so that a price brought in by the product choice cannot count
        // as typed.
        it->FieldByName("VALOR_UNITARIO")->SetAsFloat(0);
        e->DBEdit3Exit(e->DBEdit3);
        // The product still reading 510 shows the editor is on the same item; after an advance the
        // field is null, as checked further down.
        EXPECT_EQ(it->FieldByName("CODIGO_PRODUTO")->AsInteger(), 510) << "no price: the item stays";
        it->FieldByName("VALOR_UNITARIO")->SetAsFloat(12.5);
        // With the discount field shown, the price is no longer the last field, so leaving it must
        // not save even though product, quantity and price are all filled.
        e->DBEdit5->show();
        e->DBEdit3Exit(e->DBEdit3);
        EXPECT_EQ(it->FieldByName("CODIGO_PRODUTO")->AsInteger(), 510) << "the discount is typed next";
        // Leaving the discount with the commission hidden saves it and begins the next item.
        e->DBEdit5Exit(e->DBEdit5);
        // Insert state and an empty product show that a new item has begun; the count that follows
        // shows that the previous one reached the database.
        EXPECT_EQ(it->State(), TDataSetState::dsInsert);
        EXPECT_TRUE(it->FieldByName("CODIGO_PRODUTO")->IsNull());
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), antes + 1);
        // The discount hidden again: leaving the price of the next item typed whole saves it.
        e->DBEdit5->hide();
        escolheProduto(e, 510);
        it->FieldByName("QUANTIDADE")->SetAsFloat(3);
        it->FieldByName("VALOR_UNITARIO")->SetAsFloat(10);
        e->DBEdit3Exit(e->DBEdit3);
        EXPECT_TRUE(it->FieldByName("CODIGO_PRODUTO")->IsNull());
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), antes + 2);
        // Left by the clerk, the price field is still the form's active control while its exit
        // saves the item: the item is saved once and the next begins, with no refusal of the new
        // empty one.
        escolheProduto(e, 510);
        it->FieldByName("QUANTIDADE")->SetAsFloat(4);
        it->FieldByName("VALOR_UNITARIO")->SetAsFloat(11);
        // Makes the price field the active control, as it is when the user leaves it. Saving may
        // act on the active control again, and that second pass would meet the new, empty item.
        e->SetActiveControl(e->DBEdit3);
        // Counting the messages before the exit lets the next check prove that no message at all
        // appeared, whatever its text; aviso() is printed if one did.
        const int avisos = int(dialogs->shown.size());
        e->DBEdit3Exit(e->DBEdit3);
        EXPECT_EQ(int(dialogs->shown.size()), avisos) << aviso().toStdString();
        EXPECT_EQ(it->State(), TDataSetState::dsInsert);
        EXPECT_TRUE(it->FieldByName("CODIGO_PRODUTO")->IsNull());
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), antes + 3);
        // An empty new item goes nowhere.
        e->AvancaProximoItem(true);
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), antes + 3);
    });
    // The three saved items have quantities 2, 3 and 4, so the quantity identifies the first one.
    // The unfinished item was cancelled when the dialog closed.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801 AND QUANTIDADE = 2").toDouble(), 12.5);
}

// ---- Stock boxes ------------------------------------------------------------------------------

// Under a category that keeps sales quotas the quota box shows what is left of the product's quota
// of the company's day for the order's region (allotted and reallocated less sold; its weight by
// the product's 10 kg) and refreshes on its button; otherwise the commercial stock box, whose
// version 2 takes also what the other companies' open orders ship.
TEST_F(Satelites, TheQuotaBoxAndTheCommercialStockOfTheTwoVersions)
{
    // Region 4 picks quota row 63. The shipping date is five days ahead while the quota expected
    // below is dated today, so the quota's day is not taken from the shipment.
    pedido(801, {{"FECHADO", 0}, {"SEQUENCIAL_REGIAO_VENDA", 4}, {"DATA_EMBARQUE", "SQL:TRUNC(SYSDATE) + 5"}});
    // Two rows are decoys. Row 64 is today's quota of region 5 (99) and row 68 yesterday's quota
    // of region 4 (70). The right answer is 30 + 6 - 11 = 25; counting the other region would give
    // 124, and counting the other day 95.
    for (const char *sql :
         {"UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5",
          "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES (61, 1, SYSDATE)",
          "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES (66, 1, TRUNC(SYSDATE) - 1)",
          "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (62, 61, 51)",
          "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (67, 66, 51)",
          "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, "
          "QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES (63, 62, 4, 30, 6, 11)",
          "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, "
          "QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES (64, 62, 5, 99, 0, 0)",
          "INSERT INTO NOVRA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, "
          "QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES (68, 67, 4, 70, 0, 0)"})
        host(sql);
    novoItem([&](TF_DigitacaoPedidoDetalheProduto *e, TQuery *) {
        // isVisibleTo(e) tells whether the box would show if the editor did, so the answer does
        // not depend on the form really being on screen.
        EXPECT_TRUE(e->gbEstoqueDisponibilidade->isVisibleTo(e));
        EXPECT_FALSE(e->gbEstoqueVirtual->isVisibleTo(e));
        escolheProduto(e, 510);
        // A failed ASSERT leaves just this callback; novoItem() still cancels the item and closes
        // the dialog. It comes first because the captions below are filled from this query.
        ASSERT_TRUE(e->Q_Disponibilidade->Active());
        EXPECT_EQ(e->DBText16->Caption(), FormatFloat(",0.000", 30 + 6 - 11));
        // The weight is the balance times the 10 kg of the product: 25 boxes give 250 kg.
        EXPECT_EQ(e->DBText17->Caption(), FormatFloat(",0.000", (30 + 6 - 11) * 10));
        EXPECT_EQ(e->DBText18->Caption(), "CX");
        // The sale is changed behind the open editor, so the caption can move from 25 to 20 (30 +
        // 6 - 16) only if the button reads the quota again.
        host("UPDATE NOVRA_VEN.DISPONIBILIDADE_REGIAO SET VENDIDO = 16 WHERE ID_DISPONIBILIDADE_REGIAO = 63");
        EXPECT_EQ(e->SpeedButton1->toolTip(), QStringLiteral("Atualizar Situação do Cliente"));
        e->SpeedButton1->Click();
        EXPECT_EQ(e->DBText16->Caption(), FormatFloat(",0.000", 30 + 6 - 16));
    });

    // The commercial stock: 40 boxes (400 kg) came in; company 2 has an open order of 3 boxes.
    for (const char *sql :
         {"UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5",
          "UPDATE NOVRA_VEN.PRODUTO SET ID_MATERIAL = 5101, CODIGO_MATERIAL = 5102 WHERE SEQUENCIAL_PRODUTO = 51",
          "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (5101, 5102, 'Hambúrguer')",
          "INSERT INTO NOVRA_MAT.MOVIMENTO_ESTOQUE (ID_MOVIMENTO_ESTOQUE, ID_MATERIAL, OPERACAO, QUANTIDADE, PESO, DATA_MOVIMENTO) "
          "VALUES (5103, 5101, 'E', 40, 400, TRUNC(SYSDATE) - 1)",
          "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO) VALUES (5104, 9104, 2, 'A', TRUNC(SYSDATE))",
          "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE) "
          "VALUES (5105, 5104, 51, 'U', 3)"})
        host(sql);
    // The figures are collected outside the loop because the check is on the difference between
    // the two versions, not on either figure alone.
    QVector<double> caixas, pesos;
    for (int versao : {1, 2}) {
        // The version is stored before novoItem() opens the editor, so each round works with an
        // editor opened under its own version.
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET VERSAO_ESTOQUE_COMERCIAL = %1").arg(versao));
        novoItem([&](TF_DigitacaoPedidoDetalheProduto *e, TQuery *) {
            EXPECT_TRUE(e->gbEstoqueVirtual->isVisibleTo(e));
            escolheProduto(e, 510);
            // Exactly one row is needed before its fields are read. If this fails the vectors stay
            // short, which the size check after the loop catches before they are indexed.
            ASSERT_EQ(e->Q_Estoque_venda->RecordCount(), 1) << versao;
            EXPECT_EQ(e->Q_Estoque_venda->FieldByName("UNIDADE_MEDIDA")->AsString(), "CX");
            caixas << e->Q_Estoque_venda->FieldByName("DISPONIVEL_CAIXA")->AsFloat();
            pesos << e->Q_Estoque_venda->FieldByName("DISPONIVEL_PESO")->AsFloat();
        });
    }
    ASSERT_EQ(caixas.size(), 2);
    // Version 1 is merely bounded by the 40 boxes that came in; its exact figure is not fixed
    // here.
    EXPECT_LE(caixas[0], 40);
    // Company 2's open order of 3 boxes is the whole difference: version 2 deducts it and version
    // 1 does not. In weight that is 3 boxes of 10 kg, 30 kg.
    EXPECT_DOUBLE_EQ(caixas[0] - caixas[1], 3);
    EXPECT_DOUBLE_EQ(pesos[0] - pesos[1], 3 * 10);
}

// ---- Commission -------------------------------------------------------------------------------

TEST_F(Satelites, CommissionProposedByTheServerAndGuardedByTheUsersRight)
{
    // Three settings work together: the company lets the item's commission be changed, the
    // employee may see it, and MODO_ALTERACAO_COMISSAO = 0 bars lowering it. They are stored
    // before the editor opens.
    host("UPDATE NOVRA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 0");
    // The price table's 3.5 is the proposal. It reaches both the item and OldComissao, the
    // reference later values are compared with.
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET COMISSAO = 3.5 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 51");
    pedido(801, {{"FECHADO", 0}});
    novoItem([&](TF_DigitacaoPedidoDetalheProduto *e, TQuery *it) {
        EXPECT_TRUE(e->DBEdit1->isHidden()) << "a new item shows the commission only once a product proposes it";
        escolheProduto(e, 510);
        EXPECT_DOUBLE_EQ(it->FieldByName("COMISSAO")->AsFloat(), 3.5);
        EXPECT_DOUBLE_EQ(e->OldComissao, 3.5);
        EXPECT_FALSE(e->DBEdit1->isHidden());
        // Against the reference of 3.5, mode 0 refuses 3 with a message and lets 4 through:
        // raising the commission is not restricted.
        EXPECT_FALSE(e->ValidaPermissaoUsuario(3));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"));
        EXPECT_TRUE(e->ValidaPermissaoUsuario(4));

        // Without a configured commission an agent whose commission type is not composed is refused.
        host("UPDATE NOVRA_VEN.ITEM_PRECO SET COMISSAO = NULL");
        // With the table's commission now null, the agent's commission type decides. Agent 20 gets
        // a type of composition "V", which is not the composed "R".
        host("INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Venda', 'V')");
        host("UPDATE NOVRA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1 WHERE CODIGO_REPRESENTANTE = 20");
        // The refusal comes out of the product exit itself, so the clerk cannot go on with a
        // product that has no commission.
        EXPECT_THROW(escolheProduto(e, 510), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Verifique a configuração do Tipo de Comissão do Agente: !"));
        // A composed ("R") type, or an order-level commission, takes 0.
        host("UPDATE NOVRA_FIN.TIPO_COMISSAO SET COMPOSICAO = 'R'");
        // The item still carries a commission from the first choice, so it is emptied to make sure
        // that the 0 read below comes from this choice.
        it->FieldByName("COMISSAO")->Clear();
        escolheProduto(e, 510);
        EXPECT_DOUBLE_EQ(it->FieldByName("COMISSAO")->AsFloat(), 0);
        // Back to the type refused above, so that the order-level setting alone explains why the
        // same choice now passes.
        host("UPDATE NOVRA_FIN.TIPO_COMISSAO SET COMPOSICAO = 'V'");
        host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_COMISSAO_PEDIDO = 1");
        EXPECT_NO_THROW(escolheProduto(e, 510));
    });
}

// Separates the two values an edited item works with: its stored commission of 2.0, which choosing
// the product must not overwrite, and the reference, which moves to the proposed 3.5. Saving then
// compares 2.0 with 3.5 and is refused.
TEST_F(Satelites, AnEditedItemKeepsItsCommissionAndIsRefusedBelowTheProposal)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 0");
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET COMISSAO = 3.5 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 51");
    pedido(801, {{"FECHADO", 0}});
    item(1, 801, 51, "U", 4, 12.5, {{"COMISSAO", 2.0}});
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    TQuery *it = e->MainTable;
    EXPECT_FALSE(e->DBEdit1->isHidden()) << "the company and the user both allow the commission";
    EXPECT_DOUBLE_EQ(e->OldComissao, 0) << "no product exit has proposed one yet";
    // The product is left without being changed, as when the clerk merely tabs through the field.
    e->Codigo_ProdutoExit(e->Codigo_Produto);
    EXPECT_DOUBLE_EQ(it->FieldByName("COMISSAO")->AsFloat(), 2.0) << "the stored commission stays";
    EXPECT_DOUBLE_EQ(e->OldComissao, 3.5) << "the reference moves to the proposal";
    // Saving it below the proposal is refused by the item rules and nothing is stored.
    EXPECT_THROW(e->B_GravaClick(e->B_Grava), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"));
    // Gravou tells that the editor has saved its item; a refused save must leave it false.
    EXPECT_FALSE(e->Gravou);
    // A user that may change it freely passes.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET MODO_ALTERACAO_COMISSAO = 2");
    // The employee's rights may still be loaded from the earlier validation. Closing the query
    // makes the next one read mode 2 rather than the old mode 0.
    e->Q_Parametro_Funcionario->Close();
    // 0.5 is far below the reference of 3.5, so this passes thanks to mode 2 and not because of
    // the value.
    EXPECT_TRUE(e->ValidaPermissaoUsuario(0.5));
    it->Cancel();
}

// ---- FIFO campaign ----------------------------------------------------------------------------

TEST_F(Satelites, CampaignAppliesOnlyInItsValidityToItsAgentsAndTables)
{
    // Campaigns 3 and 4 are valid and belong to company 1, 5 ended yesterday and 6 belongs to
    // company 2. The item insert selects from the campaign table, so it must follow the campaign
    // inserts; it gives product 51 to all four. Campaign 3 alone has an agent and a price table.
    for (const char *sql : {
             "INSERT INTO NOVRA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) "
             "VALUES (3, 1, 'Campanha de dezembro', TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 5)",
             "INSERT INTO NOVRA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) "
             "VALUES (4, 1, 'Campanha livre', TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 1)",
             "INSERT INTO NOVRA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) "
             "VALUES (5, 1, 'Campanha vencida', TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) - 1)",
             "INSERT INTO NOVRA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) "
             "VALUES (6, 2, 'Outra empresa', TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 1)",
             "INSERT INTO NOVRA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO) SELECT ID_CAMPANHA_FIFO, 51 FROM NOVRA_VEN.CAMPANHA_FIFO",
             "INSERT INTO NOVRA_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE) VALUES (3, 20)",
             "INSERT INTO NOVRA_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO) VALUES (3, 7)",
             "UPDATE NOVRA_VEN.ITEM_PRECO SET VALOR_UNITARIO = 20 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 51",
         })
        host(QString::fromUtf8(sql));
    pedido(801, {{"FECHADO", 0}});
    novoItem([&](TF_DigitacaoPedidoDetalheProduto *e, TQuery *it) {
        // Campaign 3 holds the product for the order's agent and table today: the panel shows.
        escolheProduto(e, 510);
        // isHidden() reports whether the panel itself was hidden, so it also works when the form
        // is not displayed.
        EXPECT_FALSE(e->PnlItemPedidoCampanhaFIFO->isHidden());

        // The search lists the valid campaigns of the company with the product, whatever agent and table.
        QStringList listadas;
        // Picks campaign 4, which has no agent and no price table, to show that the search does
        // not ask for them.
        pesquisa(1, QStringLiteral("4"), &listadas);
        e->B_CampanhaClick(e->B_Campanha);
        // Campaign 4 began one day ago and 3 five days ago, hence the order. The expired 5 and the
        // other company's 6 are left out.
        EXPECT_EQ(listadas, (QStringList{"4", "3"})) << "newest start first";
        EXPECT_EQ(F_PesquisaGlobal5->Caption(), QStringLiteral("Pesquisa"));
        EXPECT_EQ(it->FieldByName("ID_CAMPANHA_FIFO")->AsInteger(), 4);
        EXPECT_EQ(it->FieldByName("DESCRICAO_CAMPANHA")->AsString(), QStringLiteral("Campanha livre"));
        // Choosing a campaign also sets the item's price from the price table. BuscaPrecoTabela
        // takes the product's code, 510, not its sequence number, 51.
        EXPECT_DOUBLE_EQ(it->FieldByName("VALOR_UNITARIO")->AsFloat(), e->BuscaPrecoTabela(QStringLiteral("510")));

        // Numbers typed by hand instead of picked: 99 does not exist, 5 has expired, and 6 is
        // within its dates but belongs to company 2, which is answered with the same validity
        // message as 5.
        struct Caso {
            int campanha;
            const char *mensagem;
        } casos[] = {
            {99, "Não foi localizado Campanha. Por favor verifique."},
            {5, "Data de vigência da campanha 5 está fora da data de emissão deste pedido!"},
            {6, "Data de vigência da campanha 6 está fora da data de emissão deste pedido!"},
        };
        for (const Caso &c : casos) {
            // Writing the field and calling its exit handler follows the typed path, which has to
            // repeat the checks the search makes through its list.
            it->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(c.campanha);
            EXPECT_THROW(e->edtI_CamanhaFIFOExit(e->edtI_CamanhaFIFO), EAbort) << c.campanha;
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        }
        it->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(3);
        EXPECT_NO_THROW(e->edtI_CamanhaFIFOExit(e->edtI_CamanhaFIFO));
        // The method takes a product code. Product 510 is in campaign 3, while no campaign was
        // given 500.
        EXPECT_TRUE(e->CampanhaValidaParaProduto(QStringLiteral("510")));
        EXPECT_FALSE(e->CampanhaValidaParaProduto(QStringLiteral("500")));

        // Off the agent's campaigns (or outside their validity) the panel hides and the campaign goes.
        host("DELETE FROM NOVRA_VEN.CAMPANHA_FIFO_REPRESENTANTE");
        // Choosing the product again makes the editor reconsider the panel; the deletion alone
        // would not reach an editor that is already open.
        escolheProduto(e, 510);
        EXPECT_TRUE(e->PnlItemPedidoCampanhaFIFO->isHidden());
        // Hiding the panel is not enough: a number left in the field would be saved with the item
        // although the clerk could no longer see it.
        EXPECT_TRUE(it->FieldByName("ID_CAMPANHA_FIFO")->IsNull());
        // The agent is put back so that in the next case the end date, now yesterday, is the
        // single reason for the panel to hide.
        host("INSERT INTO NOVRA_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE) VALUES (3, 20)");
        host("UPDATE NOVRA_VEN.CAMPANHA_FIFO SET DATA_VIGENCIA_FINAL = TRUNC(SYSDATE) - 1 WHERE ID_CAMPANHA_FIFO = 3");
        escolheProduto(e, 510);
        EXPECT_TRUE(e->PnlItemPedidoCampanhaFIFO->isHidden());
    });
}

// An item already stored with a campaign keeps the campaign and its price fixed when edited, since
// the one determines the other. The quantity stays open while the order is open.
TEST_F(Satelites, ACampaignItemLocksItsCampaignAndPrice)
{
    host("INSERT INTO NOVRA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) "
         "VALUES (3, 1, 'Campanha', TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 5)");
    host("INSERT INTO NOVRA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO) VALUES (3, 51)");
    host("INSERT INTO NOVRA_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE) VALUES (3, 20)");
    host("INSERT INTO NOVRA_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO) VALUES (3, 7)");
    pedido(801, {{"FECHADO", 0}});
    item(1, 801, 51, "U", 4, 12.5, {{"ID_CAMPANHA_FIFO", 3}});
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    EXPECT_FALSE(e->PnlItemPedidoCampanhaFIFO->isHidden());
    EXPECT_FALSE(e->edtI_CamanhaFIFO->isEnabled());
    EXPECT_FALSE(e->B_Campanha->isEnabled());
    EXPECT_FALSE(e->DBEdit3->isEnabled());
    EXPECT_TRUE(e->DBEdit2->isEnabled()) << "an open order keeps the quantity";
    // Its shipping criteria come with the campaign.
    e->B_AdicionaClick(e->B_Adiciona);
    // No record editor was queued in `modal`: the button must stop at this message without opening
    // one.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"));
    e->MainTable->Cancel();
}

// ---- Destination and sales order --------------------------------------------------------------

TEST_F(Satelites, DestinationOfSlaughterProductsAndTheSalesOrder)
{
    // The three destinations cover the values ATIVO can take here: 1 is active, 0 is inactive, and
    // a null counts as active.
    host("INSERT INTO NOVRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA, ATIVO) VALUES (1, 'Mercado interno', 'MI', 1)");
    host("INSERT INTO NOVRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA, ATIVO) VALUES (2, 'China', 'CN', 0)");
    host("INSERT INTO NOVRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, SIGLA, ATIVO) VALUES (3, 'União Europeia', 'UE', NULL)");
    host("INSERT INTO NOVRA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (40, 'Ordem do frigorífico')");
    host("INSERT INTO NOVRA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (41, 'Ordem de outro produto')");
    // One sales order per product: 40 holds product 51, the item's own, and 41 holds product 50,
    // so the search below must list 40 alone.
    host("INSERT INTO NOVRA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO) VALUES (40, 51)");
    host("INSERT INTO NOVRA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO) VALUES (41, 50)");
    // The classification is what makes the destination field appear for this product; it is stored
    // before the editor opens.
    host("UPDATE NOVRA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 51");
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_DESATIVAR_VALIDACAO = 1");
    pedido(801, {{"FECHADO", 0}});
    item(1, 801, 51, "U", 4, 12.5);
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    TQuery *it = e->MainTable;
    EXPECT_FALSE(e->dbedtDestinoAbate->isHidden()) << "a CCO product carries a destination";
    EXPECT_TRUE(e->dbedtDestinoAbate->isEnabled());

    QStringList listados;
    pesquisa(1, QStringLiteral("3"), &listados);
    e->btnDestinoAbateClick(e->btnDestinoAbate);
    EXPECT_EQ(listados, (QStringList{"1", "3"})) << "only active destinations; Null counts as active";
    EXPECT_EQ(it->FieldByName("DESCRICAO_DESTINO_ABATE")->AsString(), QStringLiteral("União Europeia"));
    // A destination typed by hand skips the search's list, so the exit handler has to refuse the
    // inactive one itself.
    it->FieldByName("ID_DESTINO_ABATE")->SetAsInteger(2);
    EXPECT_THROW(e->dbedtDestinoAbateExit(e->dbedtDestinoAbate), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Destino Abate não cadastrado ou inativo!"));
    EXPECT_TRUE(it->FieldByName("ID_DESTINO_ABATE")->IsNull());
    // After the refusal the number is already empty. Leaving the field empty is accepted, and this
    // second exit also removes the description of the destination chosen before.
    e->dbedtDestinoAbateExit(e->dbedtDestinoAbate);
    EXPECT_TRUE(it->FieldByName("DESCRICAO_DESTINO_ABATE")->IsNull());

    // The sales orders of the product; unchecking the validation empties it.
    pesquisa(1, QStringLiteral("40"), &listados);
    e->b_OrdemVendaClick(e->b_OrdemVenda);
    EXPECT_EQ(listados, QStringList{"40"});
    EXPECT_EQ(it->FieldByName("DESC_ORDEM_VENDA")->AsString(), QStringLiteral("Ordem do frigorífico"));
    EXPECT_FALSE(e->pnlDesativarValidacaoOrdemVenda->isHidden());
    // In Qt setChecked() does not emit clicked, so the click handler is called by hand after the
    // state is set. The handler reads the new state, which fixes the order of the two lines.
    e->DBCheckBox2->setChecked(true);
    e->DBCheckBox2Click(e->DBCheckBox2);
    EXPECT_TRUE(it->FieldByName("ID_ORDEM_VENDA")->IsNull());
    EXPECT_TRUE(it->FieldByName("DESC_ORDEM_VENDA")->IsNull());
    // While the validation is off a sales order cannot be typed; unchecking the box gives the
    // controls back but does not restore the number that was emptied.
    EXPECT_FALSE(e->DBEdit9->isEnabled());
    e->DBCheckBox2->setChecked(false);
    e->DBCheckBox2Click(e->DBCheckBox2);
    EXPECT_TRUE(e->b_OrdemVenda->isEnabled());

    // Another classification hides the destination.
    e->DestinoSegueProduto(false);
    // The method is called directly with false instead of choosing a product of another
    // classification, so this covers the hiding and not the lookup that leads to it.
    EXPECT_TRUE(e->dbedtDestinoAbate->isHidden());
    it->Cancel();
}

// ---- Shipping criteria ------------------------------------------------------------------------

class Criterios : public Satelites {
protected:
    // Adds to the base set-up the right to see the shipping criteria, without which the criteria
    // tab is not expected, and an open order 801 without items. Each test stores the items it
    // needs before opening the editor.
    void SetUp() override
    {
        Satelites::SetUp();
        host("UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1");
        pedido(801, {{"FECHADO", 0}});
    }
    // Types a criterion in the record editor shown next and saves it; false when refused.
    void digita(const QDate &inicial, const QDate &final_, const QVariant &quantidade, bool *gravou = nullptr, const QString &lote = QString())
    {
        // Captured by value because the callback runs after digita() has returned. `gravou` is a
        // pointer the caller must keep alive until the click that opens the record editor is over.
        modal->expect([=](TForm *f) {
            auto *c = static_cast<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao *>(f);
            // The record editor works on the item editor's own criteria query, so its fields can
            // be written there directly.
            TQuery *q = F_DigitacaoPedidoDetalheProduto->Q_CriterioExpedicao;
            // The dates typed as the user types them.
            auto digitaData = [](TDBDateEdit *e, const QDate &d) {
                // Qt emits textEdited for the user's typing and not for setText(), so the signal
                // is emitted by hand; without it the control would not treat the text as typed.
                e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
                emit e->textEdited(e->text());
            };
            // An invalid QDate() means "leave this date alone", which lets the callers change a
            // stored quantity without touching its dates. The quantity, by contrast, is written
            // each time.
            if (inicial.isValid())
                digitaData(c->AdrockDBDateTimeEdit1, inicial);
            if (final_.isValid())
                digitaData(c->AdrockDBDateTimeEdit2, final_);
            q->FieldByName("QUANTIDADE")->SetValue(quantidade);
            if (!lote.isEmpty())
                q->FieldByName("NUMERO_LOTE")->SetAsString(lote);
            bool ok = true;
            // The refusal arrives as EAbort. It is caught here and handed back through `gravou`,
            // so the click that opened the dialog returns normally and the test can go on to read
            // the message.
            try {
                c->B_GravaClick(c->B_Grava);
            } catch (const EAbort &) {
                ok = false;
                dialogs->expect(IDNO);  // leaving the refused criterion discards it
            }
            if (gravou)
                *gravou = ok;
            return ok ? mrOk : mrCancel;
        });
    }
    // Counts the stored rows and not those of the open query, so a criterion that exists only on
    // the screen is not counted.
    int criterios() { return hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toInt(); }
};

TEST_F(Criterios, SavedPerItemAndRefusedBeyondTheItemsQuantity)
{
    item(1, 801, 51, "U", 20, 12.5);
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    ASSERT_TRUE(e->TabSheet2->TabVisible());
    EXPECT_TRUE(e->RBDataProducao->isEnabled());
    // The client's date is used for typing, while a check below compares with the server's
    // SYSDATE, so both clocks must be on the same day.
    const QDate hoje = QDate::currentDate();

    // Validity dates: 10 then 8 units.
    e->RbDataValidade->SetChecked(true);
    // The kind is set in two steps, as the user's click would do it: the button is checked and its
    // handler then runs. The kind is stored with each criterion, "V" for validity.
    e->RBDataClick(e->RbDataValidade);
    EXPECT_FALSE(e->RBDataProducao->Checked());
    bool gravou = false;
    digita(hoje, hoje, 10, &gravou);  // equal dates are accepted
    e->B_AdicionaClick(e->B_Adiciona);
    EXPECT_TRUE(gravou);
    // The query has no filter, so it relies on this being the single criterion in the table at
    // this point.
    EXPECT_EQ(hostScalar("SELECT CRITERIO FROM NOVRA_VEN.CRITERIO_EXPEDICAO").toString(), "V");
    EXPECT_DOUBLE_EQ(hostScalar("SELECT QUANTIDADE FROM NOVRA_VEN.CRITERIO_EXPEDICAO").toDouble(), 10);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.CRITERIO_EXPEDICAO WHERE USUARIO_CRIACAO = USER AND TRUNC(DATA_INICIAL) = TRUNC(SYSDATE)").toInt(), 1);
    EXPECT_FALSE(e->RBDataProducao->isEnabled()) << "the first criterion fixes the kind";
    EXPECT_TRUE(e->RbDataValidade->Checked());
    // 10 + 8 = 18 stays within the item's 20. The next one, 18 + 10 = 28, does not.
    digita(hoje, hoje.addDays(3), 8, &gravou);
    e->B_AdicionaClick(e->B_Adiciona);
    EXPECT_TRUE(gravou);
    // 10 more would make 28 of 20.
    digita(hoje, hoje, 10, &gravou);
    e->B_AdicionaClick(e->B_Adiciona);
    EXPECT_FALSE(gravou);
    // aviso() is used instead of the last message because leaving the refused criterion adds the
    // question about unsaved changes.
    EXPECT_EQ(aviso(), QStringLiteral("Quantidade do critério(28) deve ser menor ou igual a quantidade do Pedido(20)!!\r\r"
                                                  "Obs: Aqui é considerado a quantidade da composição do produto."));
    EXPECT_EQ(criterios(), 2);

    // Changing the 10 to 12 gives 20 and passes; 13 gives 21 and is refused.
    e->Q_CriterioExpedicao->First();
    // The criterion being changed is the first one, of 10. The sum takes its new value in place of
    // the old: 13 + 8 = 21 is refused and 12 + 8 = 20 passes, since the limit is inclusive.
    // Counting the old 10 as well would refuse both.
    digita(QDate(), QDate(), 13, &gravou);
    e->B_AlteraClick(e->B_Altera);
    EXPECT_FALSE(gravou);
    // Drops what the refused edit left pending in the query, so that the next attempt starts from
    // the stored rows.
    e->Q_CriterioExpedicao->CancelUpdates();
    e->Q_CriterioExpedicao->First();
    digita(QDate(), QDate(), 12, &gravou);
    e->B_AlteraClick(e->B_Altera);
    EXPECT_TRUE(gravou);
    EXPECT_DOUBLE_EQ(hostScalar("SELECT SUM(QUANTIDADE) FROM NOVRA_VEN.CRITERIO_EXPEDICAO").toDouble(), 20);

    // Dates out of order are refused.
    e->Q_CriterioExpedicao->First();
    // The quantity of 1 fits easily (1 + 8 = 9), so the order of the dates is the only thing to
    // refuse.
    digita(hoje, hoje.addDays(-1), 1, &gravou);
    e->B_AlteraClick(e->B_Altera);
    EXPECT_FALSE(gravou);
    EXPECT_EQ(aviso(), QStringLiteral("Data Inicial Deve Ser Menor Que a Data Final"));
    e->Q_CriterioExpedicao->CancelUpdates();

    // Deleting every criterion frees the kind again.
    for (int i = 0; i < 2; ++i) {
        // Each deletion asks for confirmation once, so one answer is queued per round. Two
        // criteria were saved, hence the two rounds.
        dialogs->expect(IDYES);
        e->B_ExcluiClick(e->B_Exclui);
    }
    EXPECT_EQ(criterios(), 0);
    EXPECT_TRUE(e->RBDataProducao->isEnabled());
    e->MainTable->Cancel();
}

// Criteria that do not follow the plain quantity rule: one created automatically, those of an item
// sold by weight, and those of an item that was already shipped.
TEST_F(Criterios, AutomaticCriteriaShippedItemsAndWeightItems)
{
    item(1, 801, 51, "P", 5, 12.5);
    item(2, 801, 51, "U", 5, 12.5, {{"EXPEDIDO", 1}});
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 2)");
    // Stored directly, as a criterion created by the system would be, and before the editor opens,
    // since the editor takes its kind from the criteria it finds.
    host("INSERT INTO NOVRA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, NUMERO_LOTE, QUANTIDADE, AUTOMATICO, CRITERIO) "
         "VALUES (90, 1, 'L-77', 2, 1, 'L')");
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    // An automatic batch criterion: batch mode, and neither change nor deletion.
    EXPECT_FALSE(e->RBDataProducao->Checked());
    EXPECT_FALSE(e->RbDataValidade->Checked());
    // In batch mode the grid swaps its columns: the first, used by the date kinds, is hidden and
    // the one at index 2 is shown.
    EXPECT_TRUE(e->DBGrid1->isColumnHidden(0));
    EXPECT_FALSE(e->DBGrid1->isColumnHidden(2));
    e->B_AlteraClick(e->B_Altera);
    EXPECT_EQ(aviso(), QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Alterar !"));
    e->B_ExcluiClick(e->B_Exclui);
    EXPECT_EQ(aviso(), QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Excluir !"));
    // A weight item takes a batch criterion of any quantity; an empty batch is refused.
    bool gravou = true;
    // 500 on an item of 5 is far beyond its quantity, so if the limit applied to weight items it
    // would be refused for that. The refusal expected is the missing batch; with a batch the same
    // 500 is saved.
    digita(QDate(), QDate(), 500, &gravou);
    e->B_AdicionaClick(e->B_Adiciona);
    EXPECT_FALSE(gravou);
    EXPECT_EQ(aviso(), QStringLiteral("Número do Lote dev ser Preenchido."));
    digita(QDate(), QDate(), 500, &gravou, QStringLiteral("L-78"));
    e->B_AdicionaClick(e->B_Adiciona);
    EXPECT_TRUE(gravou);
    // Three values are checked in one string: kind "L", batch "L-78", and "-" for a null initial
    // date, which together read "LL-78-".
    EXPECT_EQ(hostScalar("SELECT CRITERIO || NUMERO_LOTE || NVL(TO_CHAR(DATA_INICIAL), '-') FROM NOVRA_VEN.CRITERIO_EXPEDICAO WHERE QUANTIDADE = 500").toString(),
              QStringLiteral("LL-78-"));
    e->MainTable->Cancel();
    // The order form is destroyed and its global cleared so that the next editaItem() starts from
    // a new one. The item editor was created with it as owner, so `e` must not be used again
    // before it is reassigned.
    delete F_DigitacaoPedidoDetalhe;
    F_DigitacaoPedidoDetalhe = nullptr;

    // A shipped item opens with the criteria buttons disabled.
    e = editaItem(2);
    EXPECT_FALSE(e->B_Adiciona->isEnabled());
    EXPECT_FALSE(e->B_Altera->isEnabled());
    EXPECT_FALSE(e->B_Exclui->isEnabled());
    e->MainTable->Cancel();
}

// ---- Reservations -----------------------------------------------------------------------------

class Reservas : public Satelites {
protected:
    // Builds the stock the reservations choose from: three pallets of four boxes in an open
    // chamber and a fourth in a chamber not available for sale. Two orders, each with an item of
    // 10 units, let one compete with the other.
    void SetUp() override
    {
        Satelites::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1",
                 "UPDATE NOVRA_VEN.PRODUTO SET PRINCIPAL = 1 WHERE SEQUENCIAL_PRODUTO = 51",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Expedição')",
                 "INSERT INTO NOVRA_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, CODIGO_ALMOXARIFADO, NAO_DISPONIVEL_VENDA) VALUES (1, 1, 'Câmara 1', 1, 0)",
                 "INSERT INTO NOVRA_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, CODIGO_ALMOXARIFADO, NAO_DISPONIVEL_VENDA) VALUES (2, 2, 'Bloqueada', 1, 1)",
                 "INSERT INTO NOVRA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA, DESCRICAO) VALUES (1, 1, 'Rua A')",
                 "INSERT INTO NOVRA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA, DESCRICAO) VALUES (2, 2, 'Rua B')",
             })
            host(QString::fromUtf8(sql));
        // Pallets 101-103 of 4 boxes each (boxes 1011-1014, 1021-1024, ...; those of pallet 102 numbered 12xx);
        // pallet 104 in the blocked chamber.
        for (int p : {101, 102, 103, 104}) {
            // Box keys and numbers derive from the pallet. Box 3 of pallet 102 has key 2 * 10 + 3
            // + 1000 = 1023 and number 2 * 100 + 3 + 1000 = 1203; box 3 of pallet 103 has key 1033
            // and number 303. The extra 1000 makes "12" occur in the numbers of pallet 102 alone,
            // which the search test relies on.
            host("INSERT INTO NOVRA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (:p, 'C', :e)", {{"p", p}, {"e", p == 104 ? 2 : 1}});
            for (int b = 1; b <= 4; ++b)
                host("INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, ID_PALLET, DATA_PRODUCAO, QUANTIDADE) "
                     "VALUES (:id, 51, :n, :p, SYSDATE - 2, 1)",
                     {{"id", (p - 100) * 10 + b + 1000}, {"n", QString::number((p - 100) * 100 + b + (p == 102 ? 1000 : 0))}, {"p", p}});
        }
        pedido(801, {{"FECHADO", 0}});
        pedido(802, {{"FECHADO", 0}});
        item(1, 801, 51, "U", 10, 12.5);
        // Item 2, of order 802, plays the rival that already holds pallets and boxes.
        item(2, 802, 51, "U", 10, 12.5);
    }
    int reservadoPallet(int pallet)
    {
        // A pallet without a reservation gives no row, which reads as 0; the deletion test depends
        // on that.
        return hostScalar("SELECT QUANTIDADE_RESERVADA FROM NOVRA_VEN.ITEM_RESERVA_PALLET WHERE ID_PALLET = :p", {{"p", pallet}}).toInt();
    }
    // Marks, in the dialog shown next, the rows of `marcar` (keys) and presses "&Reservar".
    void reserva(QList<int> marcar, bool *falhou = nullptr, QStringList *listados = nullptr)
    {
        modal->expect([=](TForm *f) {
            auto *d = static_cast<TF_DigitacaoPedidoDetalheReservaBase *>(f);
            // One helper serves both dialogs. The type of the form shown tells which key its list
            // has: pallets or boxes.
            const bool pallet = qobject_cast<TF_DigitacaoPedidoDetalheReservaPallet *>(f) != nullptr;
            const QString chave = pallet ? QStringLiteral("ID_PALLET") : QStringLiteral("ID_LOTE_ENTRADA");
            QStringList vistos;
            for (d->Q_Selecao->First(); !d->Q_Selecao->Eof(); d->Q_Selecao->Next()) {
                // Pallets are recorded with their quantity, as in "101=4", and boxes by key alone,
                // as in "1022".
                vistos << d->Q_Selecao->FieldByName(chave)->AsString() + (pallet ? QLatin1Char('=') + d->Q_Selecao->FieldByName("QUANTIDADE")->AsString() : QString());
                if (marcar.contains(d->Q_Selecao->FieldByName(chave)->AsInteger())) {
                    // The mark is written in the list's own row, as ticking it in the grid would
                    // do. Nothing is reserved until the save button is pressed.
                    d->Q_Selecao->Edit();
                    d->Q_Selecao->FieldByName("SELECIONADO")->SetAsInteger(1);
                    d->Q_Selecao->Post();
                }
            }
            if (listados)
                *listados = vistos;
            dialogs->expect(IDYES);
            bool erro = false;
            try {
                // A failure of the database, such as a key already taken, is caught and reported
                // through `falhou`. Other exceptions are not caught here and would fail the test.
                d->B_GravaClick(d->B_Grava);
            } catch (const EDatabaseError &) {
                erro = true;
            }
            if (falhou)
                *falhou = erro;
            return mrOk;
        });
    }
};

TEST_F(Reservas, PalletsAreReservedUpToTheItemsQuantity)
{
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    EXPECT_EQ(e->lblTotalDoITemValor->Caption(), "10");
    EXPECT_EQ(e->lblFaltamValor->Caption(), "10");
    QStringList listados;
    // The three pallets marked hold 12 boxes and the item needs 10, so the reservations are filled
    // in order: 4, 4 and the remaining 2 for pallet 103.
    reserva({101, 102, 103}, nullptr, &listados);
    e->btnReservaPalletClick(e->btnReservaPallet);
    EXPECT_EQ(listados, (QStringList{"101=4", "102=4", "103=4"})) << "the blocked chamber's pallet is not offered";
    EXPECT_EQ(reservadoPallet(101), 4);
    EXPECT_EQ(reservadoPallet(102), 4);
    EXPECT_EQ(reservadoPallet(103), 2);
    EXPECT_EQ(e->lblFaltamValor->Caption(), "0");
    EXPECT_EQ(e->Q_ReservaPallet->RecordCount(), 3);

    // Nothing left: another pallet writes nothing.
    host("INSERT INTO NOVRA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (105, 'I', 1)");
    host("INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, ID_PALLET, DATA_PRODUCAO) VALUES (1051, 51, '5001', 105, SYSDATE - 1)");
    // With 0 left to reserve, marking pallet 105 must neither fail nor write a reservation of
    // zero; the count below stays at 3.
    reserva({105}, nullptr, &listados);
    e->btnReservaPalletClick(e->btnReservaPallet);
    EXPECT_EQ(listados, QStringList{"105=1"}) << "reserved pallets are offered to no order";
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_RESERVA_PALLET").toInt(), 3);

    // Deleting a reservation frees the pallet.
    e->Q_ReservaPallet->Last();
    dialogs->expect(IDYES);
    e->btnExcluiReservaPalletClick(e->btnExcluiReservaPallet);
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Deseja excluir o Pallet da reserva?"));
    EXPECT_EQ(reservadoPallet(103), 0);
    // Removing the 2 units of pallet 103 leaves 2 missing. The caption pads a single digit to two,
    // "02", but shows nothing missing as a plain "0".
    EXPECT_EQ(e->lblFaltamValor->Caption(), "02");
    e->MainTable->Cancel();
}

// Narrows the list of candidates step by step until box 1024 is left, then lets another session
// take that box while the dialog is still showing it.
TEST_F(Reservas, AReservedBoxIsOfferedToNoOtherOrderAndTwoSessionsCannotTakeTheSameBox)
{
    // Order 802 holds pallet 101 and box 1021 (of pallet 102); a cancelled reservation still holds.
    host("INSERT INTO NOVRA_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, QUANTIDADE_RESERVADA, DATA_CANCELAMENTO) VALUES (2, 101, 4, SYSDATE)");
    host("INSERT INTO NOVRA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) VALUES (2, 1021)");
    // Boxes shipped, cancelled, too fresh, or on a pallet under separation are not candidates.
    host("UPDATE NOVRA_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = 1031");
    host("UPDATE NOVRA_PCP.LOTE_ENTRADA SET CANCELADO = 1 WHERE ID_LOTE_ENTRADA = 1032");
    // The product must rest 24 hours. Box 1033 was produced half a day ago and is held back; the
    // others are two days old and pass.
    host("UPDATE NOVRA_VEN.PRODUTO SET TEMPO_INCUBACAO = 24 WHERE SEQUENCIAL_PRODUTO = 51");
    host("UPDATE NOVRA_PCP.LOTE_ENTRADA SET DATA_PRODUCAO = SYSDATE - 0.5 WHERE ID_LOTE_ENTRADA = 1033");
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    QStringList listados;
    reserva({}, nullptr, &listados);
    e->btnReservaPalletClick(e->btnReservaPallet);
    // Pallet 101 is gone as it is reserved. Pallet 102 counts 4 - 1 = 3 because of box 1021, and
    // pallet 103 counts 4 - 3 = 1 because boxes 1031 to 1033 are not candidates.
    EXPECT_EQ(listados, (QStringList{"102=3", "103=1"})) << "a reserved box no longer counts in its pallet";
    reserva({1022, 1023}, nullptr, &listados);
    e->btnReservaCaixaClick(e->btnReservaCaixa);
    // Box by box the list agrees with the pallets: three of pallet 102 and one of 103. Boxes 1011
    // to 1014 are missing because their whole pallet is reserved.
    EXPECT_EQ(listados, (QStringList{"1022", "1023", "1024", "1034"}));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toInt(), 2);
    host("INSERT INTO NOVRA_VEN.LOTE_SEPARACAO_OCORRENCIA (ID_LOTE_SEPARACAO_OCORRENCIA, ID_PALLET) VALUES (1, 103)");
    reserva({}, nullptr, &listados);
    e->btnReservaCaixaClick(e->btnReservaCaixa);
    // Boxes 1022 and 1023 are now reserved by this very item, and the separation of pallet 103
    // removes 1034.
    EXPECT_EQ(listados, QStringList{"1024"});

    // Two sessions on box 1024: the other one reserves it while this dialog shows it.
    bool falhou = false;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_DigitacaoPedidoDetalheReservaCaixa *>(f);
        EXPECT_TRUE(d->Q_Selecao->Locate("ID_LOTE_ENTRADA", 1024));
        d->Q_Selecao->Edit();
        d->Q_Selecao->FieldByName("SELECIONADO")->SetAsInteger(1);
        d->Q_Selecao->Post();
        // The moment matters: the rival's row is inserted after the list was loaded and the box
        // marked, but before the save, so the list cannot have excluded it and the key in the
        // database has to decide.
        host("INSERT INTO NOVRA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) VALUES (2, 1024)");
        dialogs->expect(IDYES);
        try {
            d->B_GravaClick(d->B_Grava);
        } catch (const EDatabaseError &x) {
            falhou = true;
            // Oracle reports a violated unique constraint as error 1.
            EXPECT_EQ(x.ErrorCode(), 1);
            EXPECT_TRUE(QString::fromUtf8(x.what()).contains(QStringLiteral("unique constraint"))) << x.what();
        }
        // The failed save must not set a result: the clerk stays in the dialog and can choose
        // another box.
        EXPECT_EQ(d->ModalResult(), mrNone) << "the box dialog stays open";
        return mrCancel;
    });
    e->btnReservaCaixaClick(e->btnReservaCaixa);
    EXPECT_TRUE(falhou);
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_RESERVA_CAIXA WHERE ID_LOTE_ENTRADA = 1024").toInt(), 2) << "the first one wins";

    // Nothing is re-checked at insert time: a pallet reserved twice is refused by its key, a box of
    // a pallet another session reserved meanwhile goes in (no key ties the two).
    EXPECT_THROW(reserva_item::ReservaPallet(1, 101, 1), EDatabaseError);
    EXPECT_NO_THROW(reserva_item::ReservaCaixa(1, 1011));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_RESERVA_CAIXA WHERE ID_LOTE_ENTRADA = 1011").toInt(), 1);
    e->MainTable->Cancel();
}

TEST_F(Reservas, SearchSelectAllAndTheRemainingFigures)
{
    // Changed before the editor opens, so that it works with 7 units instead of the 10 of the
    // set-up.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE = 7 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_DigitacaoPedidoDetalheReservaCaixa *>(f);
        EXPECT_EQ(d->Caption(), QStringLiteral("Detalhe - Seleção de Caixas"));
        // "12" finds the boxes numbered 12xx (pallet 102).
        d->Word_Search->setText(QStringLiteral("12"));
        d->B_PesquisaClick(d->B_Pesquisa);
        EXPECT_EQ(d->Q_Selecao->RecordCount(), 4);
        d->Word_Search->setText(QString());
        d->B_PesquisaClick(d->B_Pesquisa);
        // An empty search brings back the whole list: 3 pallets of 4 boxes. Those of pallet 104,
        // in the blocked chamber, stay out.
        EXPECT_EQ(d->Q_Selecao->RecordCount(), 12);
        // "Selecionar Todos" marks only the rows the grid shows.
        d->view_Selecao->ViewFilter = [](TDataSet *ds, int row) { return ds->rowValue(row, ds->FieldByName("ID_PALLET")->Index()).toInt() == 103; };
        // The filter hides rows in the view alone; the query behind it still holds the 12 boxes.
        // That difference is what the button is tested on.
        d->view_Selecao->RefreshFilter();
        d->b_SelecionarTodosClick(d->b_SelecionarTodos);
        // The filter is removed before the marks are read, and the loop goes over the query, so a
        // mark set on a hidden row would show up in the list.
        d->view_Selecao->ViewFilter = nullptr;
        d->view_Selecao->RefreshFilter();
        QStringList marcados;
        for (d->Q_Selecao->First(); !d->Q_Selecao->Eof(); d->Q_Selecao->Next())
            if (d->Q_Selecao->FieldByName("SELECIONADO")->AsInteger() == 1)
                marcados << d->Q_Selecao->FieldByName("ID_LOTE_ENTRADA")->AsString();
        EXPECT_EQ(marcados, (QStringList{"1031", "1032", "1033", "1034"}));
        // The dialog closes with four boxes still marked and the save button never pressed.
        return mrCancel;
    });
    e->btnReservaCaixaClick(e->btnReservaCaixa);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_RESERVA_CAIXA").toInt(), 0) << "closing without reserving writes nothing";

    // 7 units with 3 boxes reserved: "07" and "04"; boxes beyond the item pass and leave "0".
    reserva({1011, 1012, 1013});
    e->btnReservaCaixaClick(e->btnReservaCaixa);
    EXPECT_EQ(e->lblTotalDoITemValor->Caption(), "07");
    EXPECT_EQ(e->lblFaltamValor->Caption(), "04");
    // Five more boxes make 3 + 5 = 8 for an item of 7. Unlike pallets, whose quantity is cut to
    // what is missing, each marked box is reserved, and the caption stops at "0" instead of
    // showing -1.
    reserva({1021, 1022, 1023, 1024, 1031});
    e->btnReservaCaixaClick(e->btnReservaCaixa);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_RESERVA_CAIXA").toInt(), 8);
    EXPECT_EQ(e->lblFaltamValor->Caption(), "0");
    e->MainTable->Cancel();
}

// ---- Export data ------------------------------------------------------------------------------

class Exportacao : public Satelites {
protected:
    // Sets up an indirect export and the incoming notes it can draw on. The balances that result
    // are 70 for note 500 (100 bought less 30 exported) and 0 for note 501 (40 less 40).
    void SetUp() override
    {
        Satelites::SetUp();
        // The operation nature of the entry's item decides whether a note was bought for export:
        // 1501.1 and 2501 count and 1102 does not. Apart from that, note 502 would have its full
        // 40 to offer.
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, TIPO_MATERIAL) VALUES (900, 900, 'N')",
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_MATERIAL = 900 WHERE SEQUENCIAL_PRODUTO = 51",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (70, 'Frigorífico Parceiro')",
                 // Note 500 bought 100 kg for export; 501 bought 40, all of it already exported; 502 is a plain purchase.
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, ESPECIE, SERIE) VALUES (9500, 'NFE', '1')",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, ESPECIE, SERIE) VALUES (9501, 'NFE', '1')",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, ESPECIE, SERIE) VALUES (9502, 'NFE', '1')",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, DATA_ENTRADA, CODIGO_FORNECEDOR, ID_NOTA_FISCAL) "
                 "VALUES (500, 3300, '1', TRUNC(SYSDATE) - 10, 70, 9500)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, DATA_ENTRADA, CODIGO_FORNECEDOR, ID_NOTA_FISCAL) "
                 "VALUES (501, 3301, '1', TRUNC(SYSDATE) - 9, 70, 9501)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, DATA_ENTRADA, CODIGO_FORNECEDOR, ID_NOTA_FISCAL) "
                 "VALUES (502, 3302, '1', TRUNC(SYSDATE) - 8, 70, 9502)",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, CODIGO_NATUREZA_OPERACAO, "
                 "CODIGO_UNIDADE_MEDIDA) VALUES (5001, 500, 900, 100, 1501.1, 'KG')",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, CODIGO_NATUREZA_OPERACAO, "
                 "CODIGO_UNIDADE_MEDIDA) VALUES (5011, 501, 900, 40, 2501, 'KG')",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, CODIGO_NATUREZA_OPERACAO, "
                 "CODIGO_UNIDADE_MEDIDA) VALUES (5021, 502, 900, 40, 1102, 'KG')",
                 // A billed outgoing note exported 30 kg of note 500 and all of note 501; a cancelled order's link does not count.
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SITUACAO) VALUES (7700, 'I')",
                 "INSERT INTO NOVRA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (77001, 7700)",
                 "INSERT INTO NOVRA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                 "QUANTIDADE_EXPORTADA) VALUES (1, 77001, 500, 900, 30)",
                 "INSERT INTO NOVRA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                 "QUANTIDADE_EXPORTADA) VALUES (2, 77001, 501, 900, 40)",
             })
            host(QString::fromUtf8(sql));
        pedido(801, {{"FECHADO", 0}});
        // Order 803 is cancelled. Its link takes 60 of note 500, which would leave 10 instead of
        // 70 if it were counted.
        pedido(803, {{"FECHADO", 0}, {"SITUACAO", "C"}});
        item(1, 801, 51, "P", 100, 12.5);
        item(3, 803, 51, "P", 100, 12.5);
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (9001, 3, 500, 900, 60, 'RE-CANCELADO')");
    }
    // Types a link in the record editor shown next: the note through the search (or by hand), the R.E. and quantity.
    void link(const QVariant &nota, const QString &re, double quantidade, bool *gravou, QStringList *notas = nullptr)
    {
        // A single callback covers both ways of giving the note. `notas` chooses between them:
        // when given, the search is used and its list is returned there; when null, the note is
        // typed. `gravou` is required here.
        modal->expect([=](TForm *f) {
            auto *x = static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao *>(f);
            TQuery *q = F_DigitacaoPedidoDetalheProduto->Q_ItemPedidoExportacao;
            if (notas) {
                // The search opens from inside the record editor, so its expectation is queued
                // from within the editor's own callback, just before the button that shows it.
                modal->expect([=](TForm *) {
                    TQuery *p = F_PesquisaGlobal5->Query;
                    QStringList vistos;
                    // Each listed note is recorded with its balance, as in "500=70", so one
                    // comparison checks both which notes are offered and how much is left of them.
                    for (p->First(); !p->Eof(); p->Next())
                        vistos << p->Fields(0)->AsString() + QLatin1Char('=') + p->FieldByName(QStringLiteral("Saldo"))->AsString();
                    *notas = vistos;
                    EXPECT_TRUE(p->Locate(p->Fields(0)->FieldName(), nota));
                    return mrOk;
                });
                x->btnNEClick(x->btnNE);
            } else {
                q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetValue(nota);
                try {
                    // Leaving the typed note runs the lookup, which refuses an unsuitable note at
                    // once. The R.E. and the quantity are then never typed, and the link is
                    // abandoned here.
                    x->DBEditnotaExit(x->DBEditnota);
                } catch (const EAbort &) {
                    *gravou = false;
                    q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Clear();  // else leaving runs the lookup again
                    dialogs->expect(IDNO);
                    return mrCancel;
                }
            }
            q->FieldByName("NUMERO_RE")->SetAsString(re);
            q->FieldByName("QUANTIDADE_EXPORTADA")->SetAsFloat(quantidade);
            bool ok = true;
            try {
                x->B_GravaClick(x->B_Grava);
            } catch (const EAbort &) {
                ok = false;
                // A refused save leaves the link with changes, so closing the editor will ask
                // about them; the answer discards the link.
                dialogs->expect(IDNO);
            }
            *gravou = ok;
            return ok ? mrOk : mrCancel;
        });
    }
};

TEST_F(Exportacao, TheTabFollowsTheConfigurationAndTheCategory)
{
    // `aba` is the export tab and `grupo` the group of linked notes inside it. Note the sense of
    // the setting: the tab is off with UTILIZA_EXPORTACAO = 1 and may appear with 0. After that
    // the category decides: "EXP" shows the tab, and the indirect flag adds the group.
    struct Caso {
        const char *nome;
        int utiliza;
        const char *subOperacao;
        int indireta;
        bool aba, grupo;
    } casos[] = {
        {"configured off", 1, "EXP", 1, false, false},
        {"a sale that is not an export", 0, "VEN", 1, false, false},
        {"direct export: the drawback only", 0, "EXP", 0, true, false},
        {"indirect export", 0, "EXP", 1, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both settings are stored before the editor is opened, because the tab is arranged when
        // the form is shown.
        host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_EXPORTACAO = :u", {{"u", c.utiliza}});
        host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = :s, VENDA_EXPORTACAO_INDIRETA = :i WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5",
             {{"s", c.subOperacao}, {"i", c.indireta}});
        TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
        EXPECT_EQ(e->TabSheetExport->TabVisible(), c.aba);
        EXPECT_EQ(!e->GroupBoxExp->isHidden(), c.grupo);
        if (c.grupo) {
            // The test never chooses a shipping mode; the editor is expected to start an indirect
            // export with "B", the radio group's second option.
            EXPECT_EQ(e->MainTable->FieldByName("MODO_EMBARQUE")->AsString(), "B");
            EXPECT_EQ(e->AdrockDBRadioGroup2->ItemIndex(), 1);
        }
        e->MainTable->Cancel();
        // Each case needs a new order form, so the old one is destroyed together with the item
        // editor it owns.
        delete F_DigitacaoPedidoDetalhe;
        F_DigitacaoPedidoDetalhe = nullptr;
    }
}

TEST_F(Exportacao, LinksWithIncomingNotesAndRENumbersRefusedBeyondTheNotesBalance)
{
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    ASSERT_FALSE(e->GroupBoxExp->isHidden());
    // The search offers what is left of each export entry: 100 - 30 billed (the cancelled order's 60 does not count).
    bool gravou = false;
    QStringList notas;
    // The R.E. is left empty while the note and the quantity are good, so the missing number alone
    // causes the refusal.
    link(500, QString(), 10, &gravou, &notas);
    e->btnincluiNEEXPClick(e->btnincluiNEEXP);
    EXPECT_EQ(notas, QStringList{"500=70"}) << "501 is exhausted, 502 is no export entry";
    EXPECT_FALSE(gravou);
    EXPECT_EQ(aviso(), QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"));
    link(500, QStringLiteral("RE-1"), 0, &gravou);
    e->btnincluiNEEXPClick(e->btnincluiNEEXP);
    EXPECT_EQ(aviso(), QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"));
    // Beyond the note's balance is refused.
    link(500, QStringLiteral("RE-1"), 70.5, &gravou);
    e->btnincluiNEEXPClick(e->btnincluiNEEXP);
    EXPECT_FALSE(gravou);
    // The expected balance is formatted with the same function as the captions, so the check does
    // not depend on the decimal separator in use.
    EXPECT_EQ(aviso(), QStringLiteral("Atenção! A quantidade exportada é maior que o saldo da nota de entrada (")
                                       + FormatFloat(QStringLiteral("###,###0.000"), 70) + QStringLiteral(")! Por favor verifique!"));
    // Typed by hand, an exhausted note passes the lookup but not the balance.
    link(501, QStringLiteral("RE-2"), 1, &gravou);
    e->btnincluiNEEXPClick(e->btnincluiNEEXP);
    EXPECT_FALSE(gravou);
    link(502, QStringLiteral("RE-3"), 1, &gravou);
    e->btnincluiNEEXPClick(e->btnincluiNEEXP);
    EXPECT_EQ(aviso(),
              QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!"));
    // Exactly the balance is allowed: 70 of 70 passes where 70.5 was refused.
    link(500, QStringLiteral("RE-1"), 70, &gravou);
    e->btnincluiNEEXPClick(e->btnincluiNEEXP);
    EXPECT_TRUE(gravou);
    // One count over all the columns checks that the whole link, including the product's material,
    // was stored as typed.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 1 AND SEQUENCIAL_NOTA_ENTRADA = 500 "
                         "AND CODIGO_MATERIAL = 900 AND QUANTIDADE_EXPORTADA = 70 AND NUMERO_RE = 'RE-1'")
                  .toInt(),
              1);
    ASSERT_EQ(e->Q_ItemPedidoExportacao->RecordCount(), 1);
    EXPECT_EQ(e->Q_ItemPedidoExportacao->FieldByName("FORNECEDOR")->AsString(), QStringLiteral("70-Frigorífico Parceiro"));
    // Changing the same link keeps its own quantity out of the balance.
    modal->expect([&](TForm *f) {
        auto *x = static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao *>(f);
        F_DigitacaoPedidoDetalheProduto->Q_ItemPedidoExportacao->FieldByName("QUANTIDADE_EXPORTADA")->SetAsFloat(69);
        x->B_GravaClick(x->B_Grava);
        return mrOk;
    });
    // The link already takes the full 70. If its own quantity were deducted the balance would be 0
    // and the 69 refused; leaving it out gives 70 to compare with.
    e->btnAlteraItemExpClick(e->btnAlteraItemExp);
    EXPECT_DOUBLE_EQ(hostScalar("SELECT QUANTIDADE_EXPORTADA FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toDouble(), 69);
    e->MainTable->Cancel();
}

// The links of an indirect export must cover the item's quantity, neither less nor more, and the
// same rule guards three ways out: the validation itself, closing the editor and saving.
TEST_F(Exportacao, TheLinksMustAddUpToTheItemsQuantity)
{
    // Leaves exactly one link with the given quantity, or none for 0. The old one is deleted first
    // because the key 1 is used again. The rows are written behind the open editor, so the
    // validation has to read them from the database.
    auto vincula = [&](double quantidade) {
        host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
        if (quantidade > 0)
            host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                 "QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (1, 1, 500, 900, :q, 'RE')",
                 {{"q", quantidade}});
    };
    TF_DigitacaoPedidoDetalheProduto *e = editaItem(1);
    // The item is sold by weight, so its quantity of 100 is directly comparable with the exported
    // quantities.
    ASSERT_EQ(e->dbRgTipoUnidadeMedida->ItemIndex(), 1);
    // The comparison allows for rounding: 99.9996 is 0.0004 short and passes, while 99.99 is 0.01
    // short and is refused. With no link at all the sum is 0 and the message is that of too
    // little.
    struct Caso {
        double links;
        const char *mensagem;  // empty: passes
    } casos[] = {
        {99.9996, ""},
        {99.99, "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade do item do Pedido! "
                "Quantidade exportada:99,99, Quantidade do pedido:100.  Por Favor verifique!"},
        {100.5, "Atenção! Na aba exportação, a quantidade informada que será exportada está maior que a quantidade do item do Pedido! "
                "Quantidade exportada:100,5, Quantidade do pedido:100.  Por Favor verifique!"},
        {0, "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade do item do Pedido! "
            "Quantidade exportada:0, Quantidade do pedido:100.  Por Favor verifique!"},
    };
    for (const Caso &c : casos) {
        vincula(c.links);
        // The first character is tested, so an empty text marks the case that passes.
        if (*c.mensagem) {
            EXPECT_THROW(e->validaQuantidadeExpIndireta(), EAbort) << c.links;
            EXPECT_EQ(aviso(), QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_NO_THROW(e->validaQuantidadeExpIndireta()) << c.links;
        }
    }
    // The editor cannot be closed while they differ.
    TCloseAction acao = TCloseAction::caHide;
    // The last case left the item without links, so the quantities still differ here. The handler
    // answers through its argument: caNone replaces caHide and keeps the form open.
    e->FormClose(acao);
    EXPECT_EQ(acao, TCloseAction::caNone);
    EXPECT_THROW(e->B_GravaClick(e->B_Grava), EAbort);
    // A closed order skips the rule.
    pedidoFechado();
    EXPECT_NO_THROW(e->validaQuantidadeExpIndireta());
    e->MainTable->Cancel();
}

}  // namespace
