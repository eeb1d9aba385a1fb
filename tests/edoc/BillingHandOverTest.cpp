// The billing workspace's "&eDoc" on the demo database: the ticked billed load lists reach the
// electronic-document workspace under key 14; a load list not billed yet is refused. The MDF-e
// tab's "e&Doc" hands the ticked load lists' MDF-e under key 16.
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "billing/U_Faturamento.h"
#include "edoc/U_eDoc.h"
#include "module/Library.h"

#include <gtest/gtest.h>

namespace {

// The database, dialogs and modal script are members, so they exist before SetUp and outlive
// TearDown: LibExit still runs with the database in place.
class BillingHandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
    }
    void TearDown() override { LibExit(); }

    // Ticks a load list through the dataset, as the grid would. A failed ASSERT leaves only this
    // helper; the test itself carries on.
    void marca(TF_Faturamento *f, int romaneio)
    {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC")->SetAsInteger(1);
        f->Q_Romaneio->Post();
    }

    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
};

TEST_F(BillingHandOver, EdocButtonOpensTheWorkspaceOnTheTickedLoadLists)
{
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    ASSERT_TRUE(f);
    // All three filters on, so that unbilled and billed load lists are both listed and Locate can
    // find either.
    for (TCheckBox *b : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
        b->SetChecked(true);
    f->b_eDoc->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione um romaneio para continuar."));

    marca(f, 7002);
    f->b_eDoc->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para continuar todos os romaneios selecionados devem estar na situação \"Faturado\" ou \"Autorizado\"."));
    EXPECT_TRUE(modal->shown.isEmpty());

    // Reopening drops the tick on 7002, which would otherwise cause the same refusal again.
    f->Q_Romaneio->Close();
    f->Q_Romaneio->Open();
    marca(f, 7003);
    dialogs->expect(IDOK);  // no document manager runs in the demo: the certificate box
    // Runs while the workspace is open, inside the Click below, so it has to be queued beforehand.
    // The form's state is checked here because F_eDoc is null once the click returns.
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_eDoc *>(form);
        EXPECT_EQ(e, F_eDoc);
        EXPECT_EQ(e->Caption(), QStringLiteral("Gerenciador e-Doc"));
        EXPECT_EQ(e->PageControl1->ActivePage(), e->TabSheetRomaneio);
        EXPECT_EQ(e->Q_Romaneio->RecordCount(), 2);
        EXPECT_TRUE(e->FSemControle);
        EXPECT_TRUE(e->pnlStatusComunicacaoManager->isVisible());
        e->B_Sair->Click();
        // The exit button has already closed the form; mrNone adds no result of its own.
        return mrNone;
    });
    f->b_eDoc->Click();
    EXPECT_EQ(modal->shown, QStringList({"TF_eDoc"}));
    EXPECT_EQ(F_eDoc, nullptr);
    // The rows under key 14 only carry the selection across, and none may remain after the
    // workspace closes.
    EXPECT_EQ(database.host().connection().execute("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14", {}).result.rows[0][0].toInt(), 0);
}

TEST_F(BillingHandOver, MDFeButtonHandsTheTickedManifestsToTheMDFeTab)
{
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    ASSERT_TRUE(f);
    // Every MDF-e status is switched on, so load list 7004 shows whatever state its MDF-e is in.
    for (TCheckBox *b : {f->cbSemMDFe, f->cbMDFeAbertos, f->cbMDFeEmitidos, f->cbMDFeDenegados, f->cbMDFeCancelados, f->cbMDFeEncerrados})
        b->SetChecked(true);
    f->pgcPrincipal->SetActivePage(f->tbsMDFe);
    f->b_executaClick(nullptr);
    // A local version, because this tab has its own dataset and its tick field is SELECAO, not
    // SELECAO_EDOC.
    auto marca = [&](int romaneio) {
        ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", romaneio));
        f->Q_MDFe->Edit();
        f->Q_MDFe->FieldByName("SELECAO")->SetAsInteger(1);
        f->Q_MDFe->Post();
    };
    f->b_eDocMDFe->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione um romaneio para continuar!"));
    marca(7004);
    f->Q_MDFe->Edit();
    f->Q_MDFe->FieldByName("ID_MDFE")->Clear();  // as a load list without its MDF-e shows
    f->Q_MDFe->Post();
    f->b_eDocMDFe->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para continuar todos os romaneios selecionados devem estar com situação diferente de \"Sem MDFe\"."));
    EXPECT_TRUE(modal->shown.isEmpty());

    // Running the search again brings back the MDF-e id cleared above and drops the tick, so 7004
    // is ticked once more.
    f->b_executaClick(nullptr);
    marca(7004);
    const QVariant id = database.host().connection().execute("SELECT ID_MDFE FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7004", {}).result.rows[0][0];
    dialogs->expect(IDOK);  // no document manager runs in the demo: the certificate box
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_eDoc *>(form);
        EXPECT_EQ(e, F_eDoc);
        EXPECT_TRUE(e->abaMDFeAtiva());
        EXPECT_EQ(e->Q_MDFe->RecordCount(), 1);
        EXPECT_EQ(e->Q_MDFe->FieldByName("NUMERO_MDFE")->AsInteger(), 312);
        // The key has to be checked while the form is open: it holds the MDF-e's id, not the load
        // list's number, and is empty again after closing.
        EXPECT_EQ(database.host().connection().execute("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 16", {}).result.rows[0][0].toInt(), id.toInt());
        e->B_Sair->Click();
        return mrNone;
    });
    f->b_eDocMDFe->Click();
    EXPECT_EQ(modal->shown, QStringList({"TF_eDoc"}));
    EXPECT_EQ(F_eDoc, nullptr);
    EXPECT_EQ(database.host().connection().execute("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 16", {}).result.rows[0][0].toInt(), 0);
}

}  // namespace
