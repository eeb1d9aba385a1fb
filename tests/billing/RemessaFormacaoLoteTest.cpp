// Goods sent beforehand to a third party, on the load-list detail form: export-order items tied to
// their batch-formation NF-e (with the balance other items left, replaced on a second confirmation,
// refused above the balance or without an RE), and the warehouse tab's return note, inconsistency
// page and shipped-pack details.
#include "RomaneioFixture.h"

#include "billing/U_FaturamentoRemessaFormacaoLote.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "framework/U_PesquisaGlobal.h"

#include <memory>
#include <tuple>
#include <QDate>

namespace {

// Adds an export-batch scenario to the load-list fixture and three helpers the tests chain:
// dialogo() opens the tie dialog on load list 1 with an order typed, escolheNota() answers its
// note search, and ties() reads the result back from the database. Expectations are queued on
// modal and dialogs before the action that opens a window, because the handler under test blocks
// on the answer.
class RemessaFormacaoLote : public RomaneioFixture {
protected:
    void SetUp() override
    {
        // Must run before the statements below: two of them update order 11 and client 10, rows
        // this list does not insert, so without the base data they would change nothing and the
        // order would not count as an export-batch order.
        RomaneioFixture::SetUp();
        // Statements run one by one in list order. The arithmetic the tests rely on: note 800
        // (printed number 4500) holds 100 kg under CFOP 5501, and item 901 of order 90 has already
        // taken 30 of it, so 70 remain. Note 801 is authorised but carries the sale CFOP 5101;
        // note 802 has the batch CFOP but situation 'C'. Note 800 is also the one given a
        // NOTA_SAIDA row, the key the ties refer to.
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, VENDA_EXPORTACAO_LOTE) VALUES (2, 'Exportação', 1, 1)",
                 "UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 11",
                 "UPDATE NOVRA_FIN.CLIENTE SET NOME_FANTAZIA = 'Açougue' WHERE CODIGO_CLIENTE = 10",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, REMESSA_FORMACAO_LOTE) "
                 "VALUES ('S', 5501, 'Remessa para formação de lote', 1)",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5101, 'Venda')",
                 // Batch note 4500 (100 kg of material 501), a sale note and a cancelled batch note.
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO, SERIE, ESPECIE, DATA_EMISSAO, NOME_DEST, SEQUENCIAL_NOTA) "
                 "VALUES (800, 'A', 4500, '1', 'NFE', TRUNC(SYSDATE) - 5, 'Trading Export', 800)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO, SERIE, ESPECIE, DATA_EMISSAO, NOME_DEST, SEQUENCIAL_NOTA) "
                 "VALUES (801, 'A', 4501, '1', 'NFE', TRUNC(SYSDATE) - 4, 'Outro Cliente', 801)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO, SERIE, ESPECIE, DATA_EMISSAO, NOME_DEST, SEQUENCIAL_NOTA) "
                 "VALUES (802, 'C', 4502, '1', 'NFE', TRUNC(SYSDATE) - 3, 'Trading Export', 802)",
                 "INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, UNIDADE, QUANTIDADE) "
                 "VALUES (1, 800, 1, '101', '5501', 'KG', 100)",
                 "INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, UNIDADE, QUANTIDADE) "
                 "VALUES (2, 801, 1, '101', '5101', 'KG', 100)",
                 "INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, UNIDADE, QUANTIDADE) "
                 "VALUES (3, 802, 1, '101', '5501', 'KG', 100)",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (800, 800)",
                 // Another load list's order already exported 30 kg from the batch note.
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) "
                 "VALUES (90, 90, 1, 11, 'F', 2)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (901, 90, 1, 30)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, "
                 "NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) VALUES (500, 901, 501, 30, 'RE-0', 800)",
             })
            host(QString::fromUtf8(sql));
    }

    // The dialog on load list 1 as shown, with the order typed.
    std::unique_ptr<TF_FaturamentoRemessaFormacaoLote> dialogo(const QString &pedido = QStringLiteral("11"))
    {
        // The caller owns the dialog through the unique_ptr and passes d.get() on. Nothing enters
        // a modal loop here: the test calls the handlers itself and regains control after each
        // one, which lets it inspect the dialog between steps.
        auto d = std::make_unique<TF_FaturamentoRemessaFormacaoLote>();
        // Set before FormShow, as the load list must be known when the dialog fills itself; the
        // first test then finds "1" in lblRomaneio.
        d->FSequencialRomaneio = 1;
        d->FormShow();
        d->edtPedido->SetText(pedido);
        // SetText alone does not move the focus, so the exit handler that looks the order up is
        // called by hand.
        d->edtPedidoExit(d->edtPedido);
        return d;
    }

    // The batch-note search answered with note `id`.
    void escolheNota(TF_FaturamentoRemessaFormacaoLote *d, int id, QStringList *listadas = nullptr)
    {
        // Queued before the click further down, since the search opens inside that click and the
        // callback supplies its answer. The callback runs during this method, so the listadas
        // pointer it keeps is still valid then.
        modal->expect([id, listadas](TForm *form) {
            auto *p = qobject_cast<TF_PesquisaGlobal *>(form);
            EXPECT_TRUE(p);
            // A form of another class is answered with mrCancel, so the handler can finish and the
            // test reports a failure instead of using a null pointer. EXPECT_ is used because the
            // fatal ASSERT_ macros cannot return from a lambda that yields a value.
            if (!p)
                return mrCancel;
            // The listing comes before Locate on purpose: the loop leaves the cursor at the end of
            // the query, and Locate then puts it on the row the dialog will take.
            if (listadas)
                for (p->Query->First(); !p->Query->Eof(); p->Query->Next())
                    *listadas << p->Query->FieldByName("Chave")->AsString();
            // Chave is the note's key, not its printed number: 800 here stands for the note
            // printed as 4500.
            EXPECT_TRUE(p->Query->Locate("Chave", id));
            return mrOk;
        });
        d->btnPesquisaNFeLoteClick(d->btnPesquisaNFeLote);
        // Zero pending answers proves the search window really opened; a handler that returned
        // early would leave the expectation in the queue.
        EXPECT_EQ(modal->pending(), 0);
    }

    // The ties of items 111 and 901: item, quantity and RE of each (an item tied twice shows twice).
    QString ties()
    {
        // Builds one string such as "111:70:RE-1,901:30:RE-0", so a single comparison covers which
        // items are tied, how often and with what. An item without ties adds nothing to it, and
        // ties of other items are not looked at.
        QStringList out;
        for (int item : {111, 901}) {
            // The count decides how many entries an item gets, while quantity and RE are separate
            // maxima over its rows. Two ties of 40 and 20 would therefore print 40 twice: the
            // string exposes an extra tie, but gives exact values just when the item has one.
            const int n = hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toInt();
            for (int i = 0; i < n; ++i) {
                const QString onde = QStringLiteral(" FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item);
                out << QStringLiteral("%1:%2:%3")
                           .arg(item)
                           .arg(hostScalar(QStringLiteral("SELECT MAX(QUANTIDADE_EXPORTADA)") + onde).toDouble())
                           .arg(hostScalar(QStringLiteral("SELECT MAX(NUMERO_RE)") + onde).toString());
            }
        }
        return out.join(QLatin1Char(','));
    }
};

// Follows the whole successful path twice on the same item: order, note search, RE, confirmation,
// then the database. The second round is what separates replacing a tie from adding another one.
TEST_F(RemessaFormacaoLote, ConfirmingTiesTheItemsAndASecondConfirmationReplacesTheTie)
{
    auto d = dialogo();
    EXPECT_EQ(d->lblRomaneio->text(), QStringLiteral("1"));
    EXPECT_EQ(d->lblNomeCliente->text(), QStringLiteral("Açougue"));
    // The RE cannot be typed until a batch note has been chosen; the same field is checked as
    // enabled after the search.
    EXPECT_FALSE(d->edtNumeroRE->isEnabled());
    // Only authorised batch-formation notes are offered.
    QStringList listadas;
    escolheNota(d.get(), 800, &listadas);
    // Of the three notes from SetUp, 801 (CFOP 5101) and 802 (situation 'C') must not be listed.
    EXPECT_EQ(listadas, QStringList({"800"}));
    // Fatal, because the field checks that follow read the current row and mean nothing on an
    // empty item list.
    ASSERT_EQ(d->Q_Itens->RecordCount(), 1);
    // After the search the field holds the note's key 800, although a user types the printed
    // number 4500; the refusal test covers that conversion.
    EXPECT_EQ(d->edtNFeLote->Text(), QStringLiteral("800"));
    EXPECT_EQ(d->lblNomeDestinatario->text(), QStringLiteral("Trading Export"));
    // The balance is what the other order left: 100 - 30.
    EXPECT_DOUBLE_EQ(d->Q_Itens->FieldByName("QTDE_LOTE")->AsFloat(), 70);
    // With the note picked through the search, the quantity to export is proposed as the whole
    // balance, 70. The path that types the note number proposes another figure, checked in the
    // refusal test.
    EXPECT_DOUBLE_EQ(d->Q_Itens->FieldByName("QTDE_EXPORTADA")->AsFloat(), 70);
    EXPECT_TRUE(d->edtNumeroRE->isEnabled());
    d->edtNumeroRE->SetText("RE-1");
    // Leaving the RE field is what copies the typed RE into the item row, as the next check shows.
    d->edtNumeroREExit(d->edtNumeroRE);
    EXPECT_EQ(d->Q_Itens->FieldByName("NUMERO_RE")->AsString(), QStringLiteral("RE-1"));
    d->btnOkClick(d->btnOk);
    EXPECT_EQ(d->ModalResult(), mrOk);
    // Item 111 is tied with the proposed 70 kg, and the 30 kg of the other order are untouched:
    // together exactly the 100 kg of the note.
    EXPECT_EQ(ties(), QStringLiteral("111:70:RE-1,901:30:RE-0"));

    // Again with 20: the tie of item 111 is replaced, the other order's stays.
    auto e = dialogo();
    escolheNota(e.get(), 800);
    // Item 111 already holds 70 kg from the first round, yet the balance reads 70 again and not
    // 100 - 30 - 70 = 0. An item's own tie is left out of the sum, otherwise it could not be
    // confirmed a second time.
    EXPECT_DOUBLE_EQ(e->Q_Itens->FieldByName("QTDE_LOTE")->AsFloat(), 70);
    // The row stays in edit without a Post, so btnOkClick has to take the pending quantity along.
    e->Q_Itens->Edit();
    e->Q_Itens->FieldByName("QTDE_EXPORTADA")->SetAsFloat(20);
    e->edtNumeroRE->SetText("RE-2");
    // The RE field's exit handler is not run in this round, so the RE is written into the row
    // directly as well as into the field.
    e->Q_Itens->FieldByName("NUMERO_RE")->SetAsString("RE-2");
    e->btnOkClick(e->btnOk);
    // 20, not 70 + 20 = 90, and a single entry for item 111: the earlier tie was removed before
    // the new one was written.
    EXPECT_EQ(ties(), QStringLiteral("111:20:RE-2,901:30:RE-0"));
}

// Goes through the refusals in the order a user can meet them: looking up the order, looking up
// the note, confirming, editing a row and finally writing. After each stage the message is
// compared to the letter, and ties() shows that item 111 was not tied.
TEST_F(RemessaFormacaoLote, RefusalsKeepTheDialogAndWriteNothing)
{
    auto d = dialogo();
    // A batch-note search without an order.
    d->edtPedido->SetText("0");
    d->edtPedidoExit(d->edtPedido);
    // Order "0" counts as no order, so the click must end in a message. No answer for a search
    // window is queued here.
    d->btnPesquisaNFeLoteClick(d->btnPesquisaNFeLote);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! É necessário informa o Pedido. Por favor verifique! "));
    // Order 12 is no export-batch order.
    d->edtPedido->SetText("12");
    d->edtPedidoExit(d->edtPedido);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Pedido não localizado. Por favor verifique! "));
    // A refused order leaves no remembered order behind, even though order 11 had been accepted in
    // this same dialog before.
    EXPECT_EQ(d->FSequencialPedidoOLD, 0);
    // A typed note number without balance for the order.
    d->edtPedido->SetText("11");
    d->edtPedidoExit(d->edtPedido);
    // Enter and exit handlers are called as a pair, in the order real focus changes would give
    // them.
    d->edtNFeLoteEnter(d->edtNFeLote);
    // 4501 is the printed number of note 801, which exists and is authorised but has just a sale
    // item, so it offers nothing for this order.
    d->edtNFeLote->SetText("4501");
    d->edtNFeLoteExit(d->edtNFeLote);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! "));

    struct Caso {
        const char *pedido, *nota, *re;
        const char *mensagem;
    };
    // Each case fills one more field than the one before, which fixes the order of the checks:
    // with everything empty the order is reported first, then the note, then the RE. The last case
    // has all three texts but no item rows, because setting the note's text without its exit
    // handler loads nothing.
    for (const Caso &c : {Caso{"0", "0", "", "É obrigatório informar o Pedido."}, Caso{"11", "0", "", "É obrigatório informar a NFe Lote."},
                          Caso{"11", "800", "", "É obrigatório informar o Número RE."}, Caso{"11", "800", "RE-1", "Não existem itens para serem incluídos."}}) {
        // A new dialog for each case keeps the ModalResult and the loaded rows of one case out of
        // the next.
        auto e = dialogo();
        e->edtPedido->SetText(QString::fromLatin1(c.pedido));
        e->edtNFeLote->SetText(QString::fromLatin1(c.nota));
        e->edtNumeroRE->SetText(QString::fromLatin1(c.re));
        // EAbort is the VCL's silent exception: the message box has been shown already, and the
        // exception merely stops the handler, so both are checked.
        EXPECT_THROW(e->btnOkClick(e->btnOk), EAbort) << c.mensagem;
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        EXPECT_NE(e->ModalResult(), mrOk);
    }

    // Typed by the note's number: a quantity above the balance is refused and the row keeps its values.
    auto f = dialogo();
    f->edtNFeLoteEnter(f->edtNFeLote);
    f->edtNFeLote->SetText("4500");
    f->edtNFeLoteExit(f->edtNFeLote);
    ASSERT_EQ(f->Q_Itens->RecordCount(), 1);
    // The typed number 4500 has been replaced by the note's key, the same state the search leaves.
    EXPECT_EQ(f->edtNFeLote->Text(), QStringLiteral("800"));
    EXPECT_DOUBLE_EQ(f->Q_Itens->FieldByName("QTDE_EXPORTADA")->AsFloat(), 10);  // the order item's quantity
    f->Q_Itens->Edit();
    // 71 is one above the balance of 70, and the RE is filled in the next line, so the quantity is
    // the one rule this row breaks.
    f->Q_Itens->FieldByName("QTDE_EXPORTADA")->SetAsFloat(71);
    f->Q_Itens->FieldByName("NUMERO_RE")->SetAsString("RE-9");
    // The check sits on posting the row, so it also holds for edits made in the grid before the
    // confirmation button is used.
    EXPECT_THROW(f->Q_Itens->Post(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! "));
    // The refused edit is undone as a whole: the quantity is back at 10 and the RE typed with it
    // is gone.
    EXPECT_DOUBLE_EQ(f->Q_Itens->FieldByName("QTDE_EXPORTADA")->AsFloat(), 10);
    EXPECT_TRUE(f->Q_Itens->FieldByName("NUMERO_RE")->AsString().trimmed().isEmpty());
    f->Q_Itens->Edit();
    // 5 fits the balance, which leaves the empty RE as the one reason to refuse.
    f->Q_Itens->FieldByName("QTDE_EXPORTADA")->SetAsFloat(5);
    EXPECT_THROW(f->Q_Itens->Post(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! É obrigatório informar o Número RE. Por favor verifique! "));
    EXPECT_EQ(ties(), QStringLiteral("901:30:RE-0"));

    // A write failure rolls back and says so; the dialog stays.
    // (a tie already holds the identifier the sequence gives next)
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA) "
         "VALUES (1, 999, 501, 1)");
    f->edtNumeroRE->SetText("RE-3");
    f->edtNumeroREExit(f->edtNumeroRE);
    // Unlike the validation refusals, no EAbort is expected here: the handler catches the database
    // error itself, reports it and returns.
    f->btnOkClick(f->btnOk);
    // Just the start of the message is compared, because what follows is the text of the database
    // error.
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Falha ao inserir a Remessa Formação Lote. Erro: "))) << dialogs->lastText().toStdString();
    EXPECT_NE(f->ModalResult(), mrOk);
    // The row inserted to provoke the collision belongs to item 999, which ties() does not read.
    // No entry for item 111 means that nothing of the failed confirmation stayed behind.
    EXPECT_EQ(ties(), QStringLiteral("901:30:RE-0"));
}

// Checks the tab from the detail form's side: rows are changed directly in the database, and the
// test watches when the list notices. The final ties() call shows that deleting in the tab reached
// the table and spared the other order.
TEST_F(RemessaFormacaoLote, TabListsTheTiesAddsThroughTheDialogAndDeletes)
{
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, "
         "NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) VALUES (501, 111, 501, 40, 'RE-5', 800)");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(d->tabRemessaFormacaoLote->TabVisible());
        ASSERT_EQ(d->Q_ItemPedidoExportacao->RecordCount(), 1);
        // The balance is 100 - 30 = 70: the 40 kg of the row's own tie are not subtracted, the
        // same rule the dialog follows.
        EXPECT_DOUBLE_EQ(d->Q_ItemPedidoExportacao->FieldByName("QTDE_LOTE")->AsFloat(), 70);
        EXPECT_EQ(d->Q_ItemPedidoExportacao->FieldByName("GRUPO_PEDIDO")->AsString(), QStringLiteral("11 - Açougue"));
        // The text goes on with the issue date, which depends on the day of the run, so the
        // comparison stops before it.
        EXPECT_TRUE(d->Q_ItemPedidoExportacao->FieldByName("GRUPO_NFE")->AsString().startsWith(QStringLiteral("Formação Lote  - 4500 - Série: 1 - Emissão: ")));
        // "Inclui": the dialog opens on the load list and the list is read again after.
        modal->expect([this](TForm *form) {
            auto *r = qobject_cast<TF_FaturamentoRemessaFormacaoLote *>(form);
            EXPECT_TRUE(r);
            if (r)
                EXPECT_EQ(r->FSequencialRomaneio, 1);
            // The tie is deleted behind the form's back and the dialog is then cancelled. The list
            // can drop to zero rows just by being read again, so this proves the reload happens
            // after a cancel too.
            host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = 501");
            return mrCancel;
        });
        d->btnIncluiRemessaFormacaoLote->Click();
        EXPECT_EQ(d->Q_ItemPedidoExportacao->RecordCount(), 0);
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, "
             "NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) VALUES (502, 111, 501, 40, 'RE-5', 800)");
        // The insert above went straight to the database, so the open list has to be reloaded
        // before its new row can be deleted.
        d->ReabreRemessaFormacaoLote();
        // The answer to the question box is queued before the click. With IDNO the row must
        // survive; the same click with IDYES then removes it.
        dialogs->expect(IDNO);
        d->btnExcluiRemessaFormacaoLote->Click();
        EXPECT_EQ(d->Q_ItemPedidoExportacao->RecordCount(), 1);
        dialogs->expect(IDYES);
        d->btnExcluiRemessaFormacaoLote->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir o registro?"));
        EXPECT_EQ(d->Q_ItemPedidoExportacao->RecordCount(), 0);
    });
    EXPECT_EQ(ties(), QStringLiteral("901:30:RE-0"));

    // Without an export-batch order the tab is hidden.
    host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 11");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) { EXPECT_FALSE(d->tabRemessaFormacaoLote->TabVisible()); });
}

// The tab's list grouped by order and then by batch note, every group open, in the list's order.
TEST_F(RemessaFormacaoLote, TabListIsGroupedByOrderAndBatchNoteAllOpen)
{
    // Order 12 (product 102, material 502) is an export order too, and batch note 4503 holds
    // both materials.
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (2, 502, 'Linguiça')",
             "UPDATE NOVRA_VEN.PRODUTO SET ID_MATERIAL = 2, CODIGO_MATERIAL = 502 WHERE SEQUENCIAL_PRODUTO = 2",
             "UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 12",
             "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO, SERIE, ESPECIE, DATA_EMISSAO, NOME_DEST, SEQUENCIAL_NOTA) "
             "VALUES (803, 'A', 4503, '2', 'NFE', TRUNC(SYSDATE) - 2, 'Armazém Sul', 803)",
             "INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, UNIDADE, QUANTIDADE) "
             "VALUES (4, 803, 1, '101', '5501', 'KG', 100)",
             "INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, UNIDADE, QUANTIDADE) "
             "VALUES (5, 803, 2, '102', '5501', 'KG', 100)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (803, 803)",
         })
        host(QString::fromUtf8(sql));
    // Tied through the dialog: order 12 with note 4503, order 11 with 4503 and with 4500.
    for (auto [pedido, nota, re] : {std::tuple{"12", 803, "RE-3"}, {"11", 803, "RE-2"}, {"11", 800, "RE-1"}}) {
        // Ties are created out of display order (12 before 11, note 4503 before 4500), so the
        // expected order has to come from the list's sorting and not from insertion. Order 11 is
        // tied to two notes in turn, and both ties survive: a confirmation replaces the tie to the
        // same note, not those to other notes.
        auto d = dialogo(QString::fromLatin1(pedido));
        escolheNota(d.get(), nota);
        // Note 4503 has items for products 101 and 102, yet one row is offered: the one whose
        // material the order contains.
        ASSERT_EQ(d->Q_Itens->RecordCount(), 1) << pedido << " " << nota;
        d->edtNumeroRE->SetText(QString::fromLatin1(re));
        d->edtNumeroREExit(d->edtNumeroRE);
        d->btnOkClick(d->btnOk);
        ASSERT_EQ(d->ModalResult(), mrOk) << pedido << " " << nota;
    }
    // Issue dates are stored as today minus 5 and minus 2 days, so the expected texts are computed
    // from the current date in the same way and not written as constants.
    const auto data = [](int dias) { return QDate::currentDate().addDays(-dias).toString(QStringLiteral("dd/MM/yyyy")); };
    const QString nfe4500 = QStringLiteral("NFe Formação Lote  - 4500 - Série: 1 - Emissão: %1 -  Cliente:Trading Export").arg(data(5));
    const QString nfe4503 = QStringLiteral("NFe Formação Lote  - 4503 - Série: 2 - Emissão: %1 -  Cliente:Armazém Sul").arg(data(2));
    // One string for each visible line: a group header as "level|text", with 0 for the order and 1
    // for the batch note, and a tie as "product RE". Note 4503 appears twice because it is grouped
    // inside each order.
    const QStringList esperado{
        "0|Pedido: 11 - Açougue", "1|" + nfe4500, "101 RE-1", "1|" + nfe4503, "101 RE-2",
        "0|Pedido: 12 - Açougue", "1|" + nfe4503, "102 RE-3",
    };
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        TcxGridDBTableView *v = d->tvRemessaFormacaoLote;
        // Reads the view anew on each call, so the same lambda serves before and after the
        // deletion. Rows of a closed group would not be among the view rows, which is why an equal
        // list also proves that the groups are open.
        const auto linhas = [v] {
            QStringList out;
            const int produto = v->ColumnIndex("CODIGO_PRODUTO"), re = v->ColumnIndex("NUMERO_RE");
            for (int r = 0; r < v->ViewRowCount(); ++r)
                out << (v->ViewRowIsGroup(r) ? QStringLiteral("%1|%2").arg(v->ViewGroupLevel(r)).arg(v->ViewGroupText(r))
                                             : v->ViewCellText(r, produto) + " " + v->ViewCellText(r, re));
            return out;
        };
        EXPECT_EQ(linhas(), esperado);
        // The group texts are the groups' own, not columns of the rows.
        EXPECT_TRUE(v->isColumnHidden(v->ColumnIndex("GRUPO_PEDIDO")));
        EXPECT_TRUE(v->isColumnHidden(v->ColumnIndex("GRUPO_NFE")));
        // Deleting the current tie (the first data row: 4500) groups the rest again.
        v->setCurrentIndex(v->model()->index(2, v->ColumnIndex("CODIGO_PRODUTO")));
        dialogs->expect(IDYES);
        d->btnExcluiRemessaFormacaoLote->Click();
        // View rows 0 and 1 are the headers of order 11 and note 4500, so index 2 was the tie "101
        // RE-1". Its note header goes with it, being left without rows, while the header of order
        // 11 stays because "101 RE-2" is still under it.
        EXPECT_EQ(linhas(), (QStringList{"0|Pedido: 11 - Açougue", "1|" + nfe4503, "101 RE-2", "0|Pedido: 12 - Açougue", "1|" + nfe4503, "102 RE-3"}));
    });
}

// Walks the warehouse tab through its states in sequence: not imported, imported with an
// inconsistency, imported without any. Each state builds on the previous one, so the order of the
// blocks matters.
TEST_F(RemessaFormacaoLote, WarehouseTabReturnNoteInconsistenciesAndPackDetails)
{
    // Entity 80 links the warehouse of load list 1 to supplier 8. Of the three entry notes, 72 is
    // from supplier 9 and 71 is already held by load list 2, which leaves note 70 (number 7001).
    // The packs weigh 10.5, 9.5 and 4 and hold 2, 2 and 1 units, the figures behind the totals at
    // the end.
    for (const char *sql : {
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (80, 'Armazém Porto', 1)",
             "INSERT INTO NOVRA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE) VALUES (1, 'Armazém Porto', 80)",
             "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (8, 'Armazém Porto', 80)",
             "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (9, 'Outro', 11)",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, NOTA_ENTRADA, DATA_EMISSAO) VALUES (70, 8, 7001, TRUNC(SYSDATE))",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, NOTA_ENTRADA, DATA_EMISSAO) VALUES (71, 8, 7002, TRUNC(SYSDATE))",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, NOTA_ENTRADA, DATA_EMISSAO) VALUES (72, 9, 7003, TRUNC(SYSDATE))",
             "UPDATE NOVRA_VEN.ROMANEIO SET ID_ARMAZEM_EXPORTACAO = 1, LOCAL_EXPEDICAO = 'A' WHERE SEQUENCIAL_ROMANEIO = 1",
             // Note 71 belongs to another load list.
             "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 1, SYSDATE, 71)",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, QUANTIDADE) VALUES (1, 111, 'B1', 10.5, 2)",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, QUANTIDADE) VALUES (2, 111, 'B2', 9.5, 2)",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, QUANTIDADE) VALUES (3, 121, 'C1', 4, 1)",
         })
        host(QString::fromUtf8(sql));
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(d->TabExpedicaoArmazem->TabVisible());
        EXPECT_EQ(d->B_importar->text(), QStringLiteral("&Importar"));
        EXPECT_FALSE(d->tbsInconsistencias->TabVisible());
        // The pack details stay closed until a file has been imported, while the return note can
        // still be chosen.
        EXPECT_FALSE(d->B_Detalhes->isEnabled());
        EXPECT_TRUE(d->edtNotaRetorno->isEnabled());
        // The search offers the warehouse's notes that no load list holds.
        modal->expect([](TForm *form) {
            auto *p = qobject_cast<TF_PesquisaGlobal *>(form);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            EXPECT_EQ(p->Query->RecordCount(), 1);
            EXPECT_EQ(p->Query->FieldByName("Numero Nota")->AsInteger(), 7001);
            return mrOk;
        });
        d->btnNotaRetornoClick(d->btnNotaRetorno);
        // The search fills three fields at once: the key 70, the printed number 7001 and the issue
        // date.
        EXPECT_EQ(campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 70);
        EXPECT_EQ(campo("NOTA_ENTRADA")->AsInteger(), 7001);
        EXPECT_FALSE(campo("DATA_EMISSAO")->IsNull());
        campo("SEQUENCIAL_NOTA_ENTRADA")->Clear();
        // Leaving the field with an empty key must also clear the number shown, or the load list
        // would display a note it no longer refers to.
        d->edtNotaRetornoExit(d->edtNotaRetorno);
        EXPECT_TRUE(campo("NOTA_ENTRADA")->IsNull());

        // Imported with a mandatory inconsistency: the page shows it, no details, the note locked.
        host("UPDATE NOVRA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = 'x' WHERE SEQUENCIAL_ROMANEIO = 1");
        host("INSERT INTO NOVRA_VEN.ROMANEIO_DIVERGENCIA (ID_ROMANEIO_DIVERGENCIA, SEQUENCIAL_ROMANEIO, TIPO, DESCRICAO) "
             "VALUES (1, 1, 'O', 'Linha 2: produto fora do pedido')");
        // ARQUIVO_IMPORTADO and the inconsistency were written directly to the database, so the
        // form has to be told to work out its state again. The same holds after the deletion
        // below.
        d->AplicaEstadoImportacao();
        EXPECT_EQ(d->B_importar->text(), QStringLiteral("Desfazer &Importar"));
        EXPECT_TRUE(d->tbsInconsistencias->TabVisible());
        EXPECT_EQ(d->Q_Inconsistencias->RecordCount(), 1);
        EXPECT_FALSE(d->B_Detalhes->isEnabled());
        EXPECT_FALSE(d->edtNotaRetorno->isEnabled());
        EXPECT_FALSE(d->btnNotaRetorno->isEnabled());
        host("DELETE FROM NOVRA_VEN.ROMANEIO_DIVERGENCIA");
        d->AplicaEstadoImportacao();
        EXPECT_FALSE(d->tbsInconsistencias->TabVisible());
        // The file still counts as imported; removing the inconsistency was enough to hide its
        // page and open the details.
        EXPECT_TRUE(d->B_Detalhes->isEnabled());

        // "&Detalhes": every pack, order by order, with the totals and the average per unit.
        modal->expect([](TForm *form) {
            auto *r = qobject_cast<TF_Faturamento_Detalhe_Romaneio_Remessa *>(form);
            EXPECT_TRUE(r);
            if (!r)
                return mrCancel;
            EXPECT_EQ(r->Caption(), QStringLiteral("Detalhes Pedidos Remessa Armazenagem"));
            QStringList lotes;
            for (r->Q_Lotes->First(); !r->Q_Lotes->Eof(); r->Q_Lotes->Next())
                lotes << r->Q_Lotes->FieldByName("ID_LOTE")->AsString();
            // The packs of item 111 come before the one of item 121. Within item 111, B2 precedes
            // B1 although it was inserted second, so the list does not simply follow insertion.
            EXPECT_EQ(lotes, QStringList({"B2", "B1", "C1"}));
            // 10.5 + 9.5 + 4 = 24 in weight, 2 + 2 + 1 = 5 units and 24 / 5 = 4.8 on average, all
            // shown with three decimals and a decimal comma.
            EXPECT_EQ(r->lblPesoTotal->text(), QStringLiteral("24,000"));
            EXPECT_EQ(r->lblQuantidadeTotal->text(), QStringLiteral("5,000"));
            EXPECT_EQ(r->lblPesoMedio->text(), QStringLiteral("4,800"));
            // The footer under QUANTIDADE counts packs, hence 3, and not the 5 units of the total
            // label.
            EXPECT_EQ(r->viewLotes->FooterText(r->viewLotes->ColumnIndex("QUANTIDADE")), QStringLiteral("3"));
            return mrCancel;
        });
        d->B_Detalhes->Click();
        EXPECT_EQ(modal->pending(), 0);
    });
}

}  // namespace
