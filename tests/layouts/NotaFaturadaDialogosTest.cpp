// The volumes and prescription dialogs of the invoiced-notes form, run headless on its own query
// and selection.
#include "AbreNotasFaturadas.h"
#include "BillingFixture.h"
#include "billing/U_Nota_Faturada_Dialogos.h"
#include "billing/U_nota_faturada.h"

#include <gtest/gtest.h>

namespace {

// Drives the volumes and prescriptions dialogs against seeded database rows, checking the grid,
// the query fields and the stored data. SetUp stores two notes before any form exists, and each
// test then opens the invoiced-notes form, which brings both dialogs with it. Answers to modal
// forms and message boxes are queued in advance, because the call that opens them does not return
// until they are answered. The dialogs take their input from shared state: the volumes dialog
// edits the form's own query, while the prescriptions read note numbers under key 1 of CLAUSULA_IN
// and hand chosen ids to the print under key 0.
class NotaFaturadaDialogosTest : public BillingFixture {
protected:
    // Both notes hang on shipment 500, each through its own order: 5010 through order 501 and 5020
    // through order 502. The prescription rows rely on that split, since an order item of one note
    // must not vouch for the other.
    void SetUp() override
    {
        BillingFixture::SetUp();
        host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
             "VALUES (1, 1, 'Faturista', 'FATURISTA', 1, 1)");
        romaneio(500, 1, "ABC1234", "TO", "L-77", "SITUACAO", "'F'");
        pedido(501, 500, "F");
        pedido(502, 500, "F", 10, 1, 11);
        nota(5010, 501, 500, "G", "A", 1);
        nota(5020, 502, 500, "G", "A", 1);
        // No WHERE, so both notes start at 2 volumes. The totals expected later build on this: 4
        // when nothing is saved, 7 + 2 when only the first row is stored.
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 2");
        empresaDaSessao(1);
    }

    static TF_Nota_Faturada *abreNotas() { return AbreNotasFaturadas(); }

    // Selects rows through the selection model alone, which leaves the current row where it was.
    // The print test needs the two to differ.
    static void seleciona(TDBGrid *g, std::initializer_list<int> linhas)
    {
        // The Select flag adds to what is already selected, so the old selection has to go first.
        g->clearSelection();
        for (int l : linhas)
            g->selectionModel()->select(g->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Gives the ids handed to the print as one comma-separated text, empty when key 0 holds no
    // rows.
    QString chave0()
    {
        // In the order they were written (a per-session table's rows keep it on both servers).
        return hostList("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0");
    }

    // A crop-protection fixture: sold product 2 comes in boxes of 5 ("E": the sold quantity is
    // divided), product 3 in boxes of 4 (multiplied); product 4 is their material sold by the unit,
    // the product the prescriptions name. Note 5010 sells 20 of product 2 and 3 of product 3, note
    // 5020 sells 10 of product 2.
    void receituarios()
    {
        // Each rejected prescription fails for one reason where possible: 906 and 907 do have
        // order items for their product and crop (5012 and 5013), so only the unit or the material
        // can exclude them. 903 asks for crop 2, which order 502 has but order 501 does not, so it
        // also shows that crops are matched within the note's own order.
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                 "QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) VALUES (2, 202, 'Herbicida cx 5', 900, 'L', 5, 'E')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                 "QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) VALUES (3, 203, 'Herbicida cx 4', 900, 'L', 4, 'M')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                 "QUANTIDADE_CAIXA) VALUES (4, 204, 'Herbicida', 900, 'L', 1)",
                 // Same material in another unit, and a unit product of another material.
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                 "QUANTIDADE_CAIXA) VALUES (5, 205, 'Herbicida kg', 900, 'KG', 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
                 "QUANTIDADE_CAIXA) VALUES (6, 206, 'Fungicida', 901, 'L', 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (71, 5010, 2, 20)",
                 "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (72, 5010, 3, 3)",
                 "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (73, 5020, 2, 10)",
                 // The orders' items of the unit product, each for its crop.
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, ID_CULTURA) VALUES (5011, 501, 4, 1, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, ID_CULTURA) VALUES (5012, 501, 5, 1, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, ID_CULTURA) VALUES (5013, 501, 6, 1, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, ID_CULTURA) VALUES (5021, 502, 4, 1, 2)",
                 "INSERT INTO NOVRA_AGR.CULTURA (ID_CULTURA, DESCRICAO) VALUES (1, 'Soja')",
                 "INSERT INTO NOVRA_AGR.CULTURA (ID_CULTURA, DESCRICAO) VALUES (2, 'Milho')",
                 "INSERT INTO NOVRA_AGR.PRAGA (ID_PRAGA, NOME_COMUM) VALUES (1, 'Buva')",
                 "INSERT INTO NOVRA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE) VALUES (1, 'Fazenda Boa Vista', 'Rod. TO-222 km 5', 'Araguaína')",
                 "INSERT INTO NOVRA_AGR.AGRONOMO (ID_AGRONOMO, NOME, CPF, CREA, VISTO) VALUES (1, 'Eng. Lima', '12345678909', 'TO-1234', 'V-9')",
                 // Listed: 901 (20 / 5 = 4 units over a dose of 3), 902 (3 * 4 = 12 units, dose 2.5),
                 // 905 of note 5020 (crop 2 as its order item; no property, no pest).
                 "INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, NUMERO_ART, SEQUENCIAL_PRODUTO, "
                 "ID_CULTURA, ID_PRAGA, ID_PROPRIEDADE_RURAL, ID_AGRONOMO, DOSE, UNIDADE_DOSE, UNIDADE_AREA) VALUES (901, 71, 12, 'ART-1', 4, 1, 1, 1, 1, 3, 'L', 'ha')",
                 "INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, SEQUENCIAL_PRODUTO, "
                 "ID_CULTURA, ID_PRAGA, ID_PROPRIEDADE_RURAL, DOSE, UNIDADE_DOSE, UNIDADE_AREA) VALUES (902, 72, 11, 4, 1, 1, 1, 2.5, 'L', 'ha')",
                 "INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, SEQUENCIAL_PRODUTO, "
                 "ID_CULTURA, DOSE, UNIDADE_DOSE, UNIDADE_AREA) VALUES (905, 73, 3, 4, 2, 1.25, 'L', 'ha')",
                 // Left out: another unit (5), another material (6), a crop the order item is not for
                 // (903), a box product prescribed (904).
                 "INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, SEQUENCIAL_PRODUTO, "
                 "ID_CULTURA, DOSE) VALUES (906, 71, 20, 5, 1, 1)",
                 "INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, SEQUENCIAL_PRODUTO, "
                 "ID_CULTURA, DOSE) VALUES (907, 71, 21, 6, 1, 1)",
                 "INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, SEQUENCIAL_PRODUTO, "
                 "ID_CULTURA, DOSE) VALUES (903, 71, 22, 4, 2, 1)",
                 "INSERT INTO NOVRA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, SEQUENCIAL_PRODUTO, "
                 "ID_CULTURA, DOSE) VALUES (904, 71, 23, 2, 1, 1)",
             })
            host(QString::fromUtf8(sql));
    }

    // The caller's part: the notes under key 1, the list opened.
    TF_Receituarios *abreReceituarios(std::initializer_list<int> notas)
    {
        // Key 1 is emptied first so that a second call in the same test replaces the earlier notes
        // instead of adding to them.
        LimpaClausulaIn(1);
        for (int n : notas)
            InsereClausulaIn(1, n);
        // Closed before opening so the query runs again with the new key 1 rows; an open dataset
        // would keep its old ones.
        F_Receituarios->Q_ReceituarioB->Close();
        F_Receituarios->Q_ReceituarioB->Open();
        return F_Receituarios;
    }
};

TEST_F(NotaFaturadaDialogosTest, VolumesAreEditedOnTheFormsQueryAndSavedThroughIt)
{
    TF_Nota_Faturada *n = abreNotas();
    // Opening the invoiced-notes form is what creates the dialog; no test builds one itself.
    ASSERT_NE(F_Nota_Faturada_Volumes, nullptr);
    ASSERT_EQ(n->Q_Nota_Fiscal->RecordCount(), 2);
    TF_Nota_Faturada_Volumes *v = F_Nota_Faturada_Volumes;
    // Queued before AlteraRegistro, which runs this block while the dialog is open. The return
    // value is the modal result.
    modal->expect([&](TForm *f) {
        EXPECT_EQ(f, v);
        EXPECT_EQ(f->Caption(), "Alterar Volumes Nota Fiscal Saída");
        EXPECT_EQ(f->ActiveControl(), v->DBGrid1);
        EXPECT_TRUE(v->B_Novo->isHidden());
        QAbstractItemModel *m = v->DBGrid1->model();
        // Columns 0 to 2 are read-only; only column 3, the volumes, accepts input.
        for (int c = 0; c < 3; ++c)
            EXPECT_FALSE(m->flags(m->index(0, c)) & Qt::ItemIsEditable) << c;
        EXPECT_TRUE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
        EXPECT_TRUE(m->setData(m->index(0, 3), 7, Qt::EditRole));
        // Writing to row 1 moves the dataset off row 0, and that move is what posts the 7.
        EXPECT_TRUE(m->setData(m->index(1, 3), 4, Qt::EditRole));
        // Leaving the first row posts it, and the invoiced notes' after-post commits the list's
        // cached updates: 7 is stored, the second row's 4 waits for "Grava" (2 stored).
        EXPECT_EQ(hostScalar("SELECT SUM(QUANTIDADE_VOLUMES) FROM NOVRA_MAT.NOTA_SAIDA").toInt(), 7 + 2);
        v->B_Grava->Click();
        return mrOk;
    });
    TQuery *q = n->Q_Nota_Fiscal;
    v->AlteraRegistro(q);
    // Nothing pending means the dialog did open and the checks inside the block ran; without this
    // they could be skipped unnoticed.
    EXPECT_EQ(modal->pending(), 0);
    // Each note is read by itself, because a sum of 11 would also pass with the two values
    // swapped.
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_VOLUMES FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5010").toInt(), 7);
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_VOLUMES FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5020").toInt(), 4);
    // The list shares this query, so it must come back with no cached updates and out of edit
    // mode.
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
}

TEST_F(NotaFaturadaDialogosTest, VolumesLeftWithoutSavingChangeNothing)
{
    TF_Nota_Faturada *n = abreNotas();
    TF_Nota_Faturada_Volumes *v = F_Nota_Faturada_Volumes;
    modal->expect([&](TForm *) {
        QAbstractItemModel *m = v->DBGrid1->model();
        // Only one row is touched on purpose. Editing a second would post the first, and its
        // after-post would store the 9 before the question is asked.
        EXPECT_TRUE(m->setData(m->index(0, 3), 9, Qt::EditRole));
        return mrCancel;
    });
    // The changed row is still unposted when the dialog closes, which raises the question;
    // answering No drops the 9 and leaves 2 + 2 = 4.
    dialogs->expect(IDNO);  // "Dados alterados. Deseja gravar o registro?"
    TQuery *q = n->Q_Nota_Fiscal;
    v->AlteraRegistro(q);
    EXPECT_EQ(hostScalar("SELECT SUM(QUANTIDADE_VOLUMES) FROM NOVRA_MAT.NOTA_SAIDA").toInt(), 4);
}

// Checks the computed columns. Quantity converts the sold amount by the product's box size, and
// area is quantity over dose: 12 / 2.5 = 4.8, 4 / 3 = 1.333333, and for note 5020 10 / 5 = 2, then
// 2 / 1.25 = 1.6.
TEST_F(NotaFaturadaDialogosTest, PrescriptionsOfTheChosenNotesWithQuantityAreaAndDosage)
{
    receituarios();
    abreNotas();
    TF_Receituarios *r = abreReceituarios({5010, 5020});
    EXPECT_EQ(r->Caption(), "Receituarios");
    TQuery *q = r->Q_ReceituarioB;
    struct Linha {
        int id;
        QString nota, produto, propriedade, cultura, diagnostico, dosagem;
        double quantidade, area;
    };
    // By note number, then prescription number.
    const std::vector<Linha> esperadas = {
        {902, "Nota Fiscal Nr. 5010", "204 - Herbicida", "Fazenda Boa Vista / Rod. TO-222 km 5 - Araguaína", "Soja", "Buva", "2.500 L/ha", 12, 4.8},
        {901, "Nota Fiscal Nr. 5010", "204 - Herbicida", "Fazenda Boa Vista / Rod. TO-222 km 5 - Araguaína", "Soja", "Buva", "3.000 L/ha", 4, 1.333333},
        {905, "Nota Fiscal Nr. 5020", "204 - Herbicida", "", "Milho", "", "1.250 L/ha", 2, 1.6},
    };
    // The exact count also proves that 903, 904, 906 and 907 stay out. It is an assert because the
    // loop below walks the rows in step with this list.
    ASSERT_EQ(q->RecordCount(), int(esperadas.size()));
    q->First();
    for (const Linha &e : esperadas) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(q->FieldByName("ID_EMISSAO_RECEITUARIO")->AsInteger(), e.id);
        EXPECT_EQ(q->FieldByName("NOTA")->AsString(), e.nota);
        EXPECT_EQ(q->FieldByName("PRODUTO")->AsString(), e.produto);
        EXPECT_EQ(q->FieldByName("PROPRIEDADE")->AsString(), e.propriedade);
        EXPECT_EQ(q->FieldByName("CULTURA")->AsString(), e.cultura);
        EXPECT_EQ(q->FieldByName("DIAGNOSTICO")->AsString(), e.diagnostico);
        EXPECT_EQ(q->FieldByName("DOSAGEM")->AsString(), e.dosagem);
        EXPECT_DOUBLE_EQ(q->FieldByName("QUANTIDADE_ADQUIRIR")->AsFloat(), e.quantidade);
        // The area is rounded to six decimals in the query; an unrounded 4 / 3 would fail this
        // comparison.
        EXPECT_DOUBLE_EQ(q->FieldByName("AREA")->AsFloat(), e.area);
        q->Next();
    }
    q->First();
    EXPECT_EQ(q->FieldByName("CLIENTE")->AsString(), "Açougue Teste");
    // Only the notes under key 1.
    abreReceituarios({5020});
    // Leaves 905 alone, which shows that the earlier notes were cleared from key 1.
    EXPECT_EQ(q->RecordCount(), 1);
}

TEST_F(NotaFaturadaDialogosTest, PrintRefusesWithoutTheCurrentRowSelectedAndHandsTheSelectionToThePrint)
{
    receituarios();
    abreNotas();
    TF_Receituarios *r = abreReceituarios({5010, 5020});
    TQuery *q = r->Q_ReceituarioB;
    std::vector<QString> impressos;
    // Key 0 is read inside the hook, so each entry records what was there at the moment of
    // printing; the ids have to be written before the hook is called.
    F_Nota_Faturada->Imprime_Receituario = [&] { impressos.push_back(chave0()); };
    // An id that is no prescription here, so any leftover would show up in the lists compared
    // below.
    InsereClausulaIn(0, 1);  // left over from an earlier hand-over

    // Nothing selected; then a selection the current row is not in.
    r->DBGrid1->clearSelection();
    r->B_Imprimir->Click();
    // Puts the current row on 905 while only row 0, prescription 902, gets selected.
    q->Last();
    seleciona(r->DBGrid1, {0});
    // Makes sure the second refusal comes from the current row being outside the selection, not
    // from an empty one.
    ASSERT_EQ(r->DBGrid1->SelectedRows().size(), 1u);
    r->B_Imprimir->Click();
    ASSERT_EQ(dialogs->shown.size(), 2u);
    for (const auto &d : dialogs->shown)
        EXPECT_EQ(d.text.toStdString(), "ATENÇÃO: É necessário selecionar o(s) receituario(s) !");
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(chave0(), "");  // cleared even when refused

    // Rows 2 and 0 selected, the current row 2: in grid order, back on row 2.
    seleciona(r->DBGrid1, {2, 0});
    r->B_Imprimir->Click();
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0], "902,905");
    // Collecting the ids must leave the dataset on the row the user was on.
    EXPECT_EQ(q->FieldByName("ID_EMISSAO_RECEITUARIO")->AsInteger(), 905);

    // "Selecionar Todos" through Ctrl+P's menu item.
    r->B_Selecionar->Click();
    // All three rows are selected, so the current row is among them and the print is not refused.
    EXPECT_EQ(r->DBGrid1->SelectedRows().size(), 3u);
    EXPECT_EQ(r->Imprimir1->ShortCut, ShortCutFromText(QStringLiteral("Ctrl+P")));
    // The menu item has to take the same path as the button, hook included.
    r->Imprimir1->Click();
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_EQ(impressos[1], "902,901,905");

    // No print hooked: the selection is handed over, nothing printed.
    F_Nota_Faturada->Imprime_Receituario = nullptr;
    // An empty hook is a valid state: the click must not fail, and key 0 still holds the selection
    // afterwards.
    r->B_Imprimir->Click();
    EXPECT_EQ(chave0(), "902,901,905");
    EXPECT_EQ(impressos.size(), 2u);
}

TEST_F(NotaFaturadaDialogosTest, TheDialogsLiveAndDieWithTheInvoicedNotesForm)
{
    abreNotas();
    // QPointer turns null when its object is destroyed, so it shows the deletion itself, apart
    // from the global pointers checked at the end.
    QPointer<TF_Nota_Faturada_Volumes> v = F_Nota_Faturada_Volumes;
    QPointer<TF_Receituarios> r = F_Receituarios;
    ASSERT_TRUE(v && r);
    // Ownership runs through the Qt parent: destroying the invoiced-notes form destroys both
    // dialogs.
    EXPECT_EQ(v->parent(), F_Nota_Faturada);
    EXPECT_EQ(r->parent(), F_Nota_Faturada);
    F_Faturamento->Close();
    // Deleting the main billing form takes the invoiced-notes form and its dialogs down with it;
    // no dialog is deleted directly.
    delete F_Faturamento;
    EXPECT_FALSE(v);
    EXPECT_FALSE(r);
    // The globals must be reset too, or later code testing them for null would use a destroyed
    // dialog.
    EXPECT_EQ(F_Nota_Faturada_Volumes, nullptr);
    EXPECT_EQ(F_Receituarios, nullptr);
}

}  // namespace
