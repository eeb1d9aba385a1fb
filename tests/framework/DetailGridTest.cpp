// Record editor bases: saving inside a transaction, the close question, rights and the exit
// handler of the focused code field.
#include "ModuleFixture.h"
#include "ScriptedModal.h"
#include "db/UpdateSQL.h"
#include "framework/C_DetailGrid.h"
#include "module/U_Erro.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

namespace {

// An entity editor built on either record editor family. Both edits reach the dataset through DS,
// which has none until the fixture's editor() sets it, so the form must be created there before it
// is opened.
template <class Base>
class TF_Cliente : public Base {
public:
    explicit TF_Cliente(QWidget *owner = nullptr) : Base(owner)
    {
        DS = new TDataSource(this);
        E_Codigo = new TDBEdit(this->Panel_Client);
        E_Codigo->setObjectName("E_Codigo");
        E_Nome = new TDBEdit(this->Panel_Client);
        E_Nome->setObjectName("E_Nome");
        Grid = new TDBGrid(this->Panel_Client);
        E_Codigo->SetDataSource(DS);
        E_Codigo->SetDataField("ID_ENTIDADE");
        E_Nome->SetDataSource(DS);
        E_Nome->SetDataField("NOME");
        E_Codigo->OnExit = [this](QObject *) {
            ++exits;
            // The code's lookup sees the typed value already in the field.
            seen = this->MainTable->FieldByName("ID_ENTIDADE")->AsString();
        };
    }
    void FormCreate() override
    {
        Base::FormCreate();
        // Set after the base has run its own FormCreate. The tests expect the focus on this field
        // at opening and again after B_Novo offers a fresh row.
        this->FirstTabField = E_Codigo;
    }
    void FormShow() override
    {
        Base::FormShow();
        ++shows;
    }
    TDataSource *DS;
    TDBEdit *E_Codigo, *E_Nome;
    TDBGrid *Grid;
    // Running totals over the life of the form. Moving the focus and opening the form raise them
    // as well, so a test zeroes them or notes the value before the step it measures.
    int exits = 0, shows = 0;
    QString seen;
};

class DetailGrid : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The table starts with this one row, so a test that saves one new row expects rows() to
        // be 2.
        host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (1, 'Açougue', 1)");
        query = new TQuery;
        query->SetDatabaseName("Data_Base");
        query->SQL.Add("SELECT ID_ENTIDADE, NOME, ATIVA FROM NOVRA_VEN.ENTIDADE ORDER BY ID_ENTIDADE");
        upd = new TUpdateSQL;
        upd->InsertSQL.Add("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (:ID_ENTIDADE, :NOME, 1)");
        // The code can itself be edited, so the row is found by the value it had before the edit.
        // Changing 1 to 3 runs SET ID_ENTIDADE = 3 WHERE ID_ENTIDADE = 1.
        upd->ModifySQL.Add("UPDATE NOVRA_VEN.ENTIDADE SET ID_ENTIDADE = :ID_ENTIDADE, NOME = :NOME WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
        upd->DeleteSQL.Add("DELETE FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
        query->SetUpdateObject(upd);
        // With cached updates a posted row stays in the query until it is applied, so the tests
        // can tell a row typed on the form from one that reached the table.
        query->SetCachedUpdates(true);
        query->Open();
    }
    void TearDown() override
    {
        // The query goes before the update object it points to, and both go before the base
        // fixture is torn down.
        delete query;
        delete upd;
        ModuleFixture::TearDown();
    }
    // Creates the form and binds it to the fixture's query. The caller owns the form and deletes
    // it at the end of the test, while the query still exists.
    template <class F>
    F *editor()
    {
        F *f = CreateForm<F>();
        f->DS->SetDataSet(query);
        return f;
    }
    // Counts in the table through the host connection, so a row still pending in the query's cache
    // is not included.
    int rows() { return hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE").toInt(); }
    TQuery *query;
    TUpdateSQL *upd;
    ScopedModal modal;
};

using Editor2 = TF_Cliente<TF_DetailGrid2>;
using Editor5 = TF_Cliente<TF_DetailGrid5>;

TEST_F(DetailGrid, SaveFromTheCodeFieldRunsItsExitHandlerOnce)
{
    auto *f = editor<Editor2>();
    modal->expect([&](TForm *) {
        EXPECT_EQ(f->ActiveControl(), f->E_Codigo);  // the focus starts on the first field
        f->E_Codigo->setText("2");
        // Leaving the code field here runs its exit handler with "2". The counter is therefore
        // zeroed below, once "3" is typed, so that it covers the save alone.
        f->SetActiveControl(f->E_Nome);
        f->E_Nome->setText("Mercado Central");
        f->SetActiveControl(f->E_Codigo);
        f->E_Codigo->setText("3");
        f->exits = 0;
        // The code field still has the focus and "3" has not left it. The save has to commit it
        // and run the exit handler, and closing the form afterwards must not run it again: exits
        // ends at 1, not 0 or 2.
        f->B_Grava->Click();
        return mrNone;
    });
    f->NovoRegistro(query);
    EXPECT_EQ(f->exits, 1);
    EXPECT_EQ(f->seen, QStringLiteral("3"));
    EXPECT_EQ(hostScalar("SELECT NOME FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = 3").toString(), QStringLiteral("Mercado Central"));
    // The save leaves neither a cached change nor an open transaction behind.
    EXPECT_FALSE(query->UpdatesPending());
    EXPECT_FALSE(database.host().InTransaction());
    delete f;
}

TEST_F(DetailGrid, RefusedSaveRollsBackShowsTheErrorAndKeepsTheTypedRow)
{
    auto *f = editor<Editor2>();
    QString shownError;
    // Two scripts are queued in the order the windows open. This one drives the editor; the next
    // answers the error screen, which opens inside the first click on B_Grava, while this script
    // is still running.
    modal->expect([&](TForm *) {
        f->E_Codigo->setText("5");  // no name: the database refuses the row
        f->B_Grava->click();
        EXPECT_TRUE(f->isVisible());
        // The refused row is back in edit, not in insert, with its code kept. Adding the name and
        // saving again completes that same row, so the table ends with 2 rows: the initial one and
        // this one.
        EXPECT_EQ(query->State(), TDataSetState::dsEdit);
        EXPECT_EQ(f->E_Codigo->text(), QStringLiteral("5"));
        f->E_Nome->setText("Agora com nome");
        f->B_Grava->click();
        return mrNone;
    });
    modal->expect([&](TForm *erro) {
        shownError = static_cast<TF_Erro *>(erro)->Memo1->Text();
        return mrOk;
    });
    f->NovoRegistro(query);
    EXPECT_EQ(shownError, QStringLiteral("Campo obrigatório não preenchido."));
    EXPECT_EQ(rows(), 2);
    delete f;
}

TEST_F(DetailGrid, ClosingWithChangesAsksYesNoCancel)
{
    auto *f = editor<Editor2>();
    modal->expect([&](TForm *) {
        f->SetActiveControl(f->E_Nome);
        f->E_Nome->setText("Alterado");
        f->SetActiveControl(f->E_Codigo);  // the name reached its field
        // The answer is queued before the click because the question opens and is answered inside
        // it. Cancel keeps the editor open with the change still pending, which is why the next
        // click asks again.
        dialogs->expect(IDCANCEL);
        f->B_Sair->Click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        dialogs->expect(IDNO);
        f->B_Sair->Click();
        return mrNone;
    });
    f->AlteraRegistro(query);
    // The name field already held "Alterado", so answering No has to discard the change and not
    // just close the form.
    EXPECT_EQ(hostScalar("SELECT NOME FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1").toString(), QStringLiteral("Açougue"));

    modal->expect([&](TForm *) {
        f->SetActiveControl(f->E_Nome);
        f->E_Nome->setText("Gravado ao fechar");
        f->SetActiveControl(f->E_Codigo);
        dialogs->expect(IDYES);
        f->B_Sair->Click();
        return mrNone;
    });
    f->AlteraRegistro(query);
    EXPECT_EQ(hostScalar("SELECT NOME FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1").toString(), QStringLiteral("Gravado ao fechar"));
    delete f;
}

TEST_F(DetailGrid, WithoutTheUpdateRightEverythingButSairIsLocked)
{
    // Only updating is denied, yet B_Novo is expected to be locked along with B_Grava.
    host("INSERT INTO NOVRA.PERMISSAO_TELA (USERNAME, FORM, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('FATURISTA', '*', 0, 1, 0)");
    auto *f = editor<Editor2>();
    for (int opening = 0; opening < 2; ++opening) {  // a second read-only opening in a row
        modal->expect([&](TForm *) {
            EXPECT_FALSE(f->B_Grava->isEnabled());
            EXPECT_FALSE(f->B_Novo->isEnabled());
            EXPECT_FALSE(f->Grava1->isEnabled());
            EXPECT_TRUE(f->B_Sair->isEnabled());
            EXPECT_TRUE(f->Grid->ReadOnly());
            // Text put in the control must neither raise the close question nor reach the table.
            // No answer is queued for a question, and dialogs->shown is checked to be empty after
            // both openings.
            f->E_Nome->setText("não gravar");
            f->B_Sair->Click();  // asks nothing
            return mrNone;
        });
        f->AlteraRegistro(query);
    }
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(hostScalar("SELECT NOME FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1").toString(), QStringLiteral("Açougue"));

    // The same form object is opened again without the restriction, so the locks of the read-only
    // openings have to be undone.
    host("DELETE NOVRA.PERMISSAO_TELA");
    modal->expect([&](TForm *) {
        EXPECT_TRUE(f->B_Grava->isEnabled());
        EXPECT_TRUE(f->B_Novo->isEnabled());
        EXPECT_FALSE(f->Grid->ReadOnly());
        return mrCancel;
    });
    const int showsBefore = f->shows;
    f->NovoRegistro(query);
    EXPECT_EQ(f->shows, showsBefore + 1);  // the show handler is back
    EXPECT_EQ(query->State(), TDataSetState::dsBrowse);  // the unsaved new row is gone
    delete f;
}

TEST_F(DetailGrid, NovoSavesAndOffersAFreshRowAndDeleteWithoutAsking)
{
    auto *f = editor<Editor5>();
    modal->expect([&](TForm *) {
        f->E_Codigo->setText("7");
        f->E_Nome->setText("Primeiro");
        const int shows = f->shows;
        // Saves row 7 and starts another insert while the form stays open, running the show
        // handler once more. The mrCancel that follows drops just the second, empty row, hence 2
        // rows afterwards.
        f->B_Novo->Click();
        EXPECT_EQ(query->State(), TDataSetState::dsInsert);
        EXPECT_EQ(f->E_Nome->text(), QString());
        EXPECT_EQ(f->shows, shows + 1);
        EXPECT_EQ(f->ActiveControl(), f->E_Codigo);
        return mrCancel;
    });
    f->NovoRegistro(query);
    EXPECT_EQ(rows(), 2);

    // The deletion acts on the current row, so a failed Locate has to stop the test before another
    // row is removed.
    ASSERT_TRUE(query->Locate("ID_ENTIDADE", 7));
    f->ExcluiRegistro(query, false, IDYES);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(rows(), 1);
    dialogs->expect(IDNO);
    // The second argument asks for the question. The IDYES passed with it does not replace the
    // user's answer: the reply is IDNO and the row stays.
    f->ExcluiRegistro(query, true, IDYES);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(rows(), 1);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(3);
    dialogs->expect(IDNO);
    f->ExcluiRegistro(query, true, IDYES);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Do you delete record?"));
    delete f;
}

}  // namespace

namespace {

TEST_F(DetailGrid, ViewingOpensWithoutEditingAndGivesTheButtonsBack)
{
    auto *f2 = editor<Editor2>();
    auto *f5 = editor<Editor5>();
    for (TDetailGridBase *f : {static_cast<TDetailGridBase *>(f2), static_cast<TDetailGridBase *>(f5)}) {
        SCOPED_TRACE(f->metaObject()->className());
        // Novo starts disabled so that the two families end differently: f2 has it enabled after
        // viewing, f5 still disabled. B_Grava and Grava1 start enabled, so they come back enabled
        // in both and cannot show the difference.
        f->B_Novo->setEnabled(false);
        f->Novo1->setEnabled(false);
        modal->expect([&](TForm *) {
            EXPECT_EQ(f->MainTable, query);
            EXPECT_EQ(query->State(), TDataSetState::dsBrowse);  // a view: the row is not put in edit
            for (QObject *o : {static_cast<QObject *>(f->B_Grava), static_cast<QObject *>(f->B_Novo)})
                EXPECT_FALSE(static_cast<QWidget *>(o)->isEnabled());
            EXPECT_FALSE(f->Grava1->isEnabled());
            EXPECT_FALSE(f->Novo1->isEnabled());
            EXPECT_TRUE(f->B_Sair->isEnabled());
            return mrCancel;
        });
        f->ConsultaRegistro(query);
        // Checked inside the loop, so that a form that did not open cannot leave its script to the
        // next one.
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_TRUE(f->B_Grava->isEnabled());
        EXPECT_TRUE(f->Grava1->isEnabled());
    }
    // The classic family enables all four again; the second gives back the states they had.
    EXPECT_TRUE(f2->B_Novo->isEnabled());
    EXPECT_TRUE(f2->Novo1->isEnabled());
    EXPECT_FALSE(f5->B_Novo->isEnabled());
    EXPECT_FALSE(f5->Novo1->isEnabled());
    delete f2;
    delete f5;
}

}  // namespace
