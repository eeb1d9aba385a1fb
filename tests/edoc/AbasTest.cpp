// Page changes, the trip page of a load list, the trip page's undo, and the printing preference.
#include "CTeFixture.h"

namespace {

// Each test seeds rows through the fixture, calls the form's handlers directly and then checks
// widget state or reads the tables back. The two helpers hold seed data that must fit together: a
// trip linked to a load list, and an employee row tied to the current database user.
class Abas : public CTeFixture {
protected:
    // CT-e 1 of trip 5 carries note 1 of load list 100.
    void viagemDoRomaneio()
    {
        nota(1, 604, "A");
        cte(1, 321);
        host("UPDATE NOVRA_FIS.CTE SET ID_CTE_VIAGEM = 5 WHERE ID_CTE = 1");
        host("INSERT INTO NOVRA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM) VALUES (5)");
        // Trip 6 gets no note and no CT-e here; it exists so that a test can later move CT-e 1 to
        // it.
        host("INSERT INTO NOVRA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM) VALUES (6)");
        host("INSERT INTO NOVRA_FIS.VIAGEM_PEDIDO (ID_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (1, 5, 1, 100)");
        host("INSERT INTO NOVRA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE, ID_VIAGEM_PEDIDO) VALUES (1, 1, 1)");
    }

    // The row is keyed to the connected user, trimmed and in upper case, and entidade becomes the
    // ID_ENTIDADE under which the preference test finds its stored row.
    void funcionario(double entidade)
    {
        host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, CTE_PERMITIR_FATURAR) VALUES (9, 'Faturista', '%1', %2, 1)")
                 .arg(UsuarioBanco().trimmed().toUpper())
                 .arg(entidade));
    }
};

TEST_F(Abas, TheLoadListPageShowsItsButtonsAndTheDamdfeLabel)
{
    nota(1, 604, "A");
    TF_eDoc *f = pronto();
    f->configurarAbaAtiva();
    EXPECT_EQ(f->LblDanfeDacte->text(), "DAMDFE");
    EXPECT_EQ(f->LblDanfeDacte->x(), 273);
    EXPECT_EQ(f->btnImprime->x(), 274);
    // isHidden() reports the widget's own hidden state, whereas isVisible() would also be false
    // whenever a parent is not shown.
    EXPECT_FALSE(f->btnComprovantes->isHidden());
    EXPECT_FALSE(f->btnTermoCompromisso->isHidden());
    EXPECT_TRUE(f->btnEncerra->isHidden());
    EXPECT_TRUE(f->btnCertificados->isHidden());
}

TEST_F(Abas, TheTripPageOfALoadListShowsItsCTeAndScrollingWithinItAsksOnce)
{
    viagemDoRomaneio();
    TF_eDoc *f = pronto();
    f->TabSheetViagem->SetTabVisible(false);
    // Zero differs from load list 100, so the next scroll counts as a change of list and has to do
    // the lookup, even if preparing the form had already done one.
    f->v_sequencial_romaneio_selecionado = 0;
    f->Q_RomaneioAfterScroll(f->Q_Romaneio);
    EXPECT_TRUE(f->TabSheetViagem->TabVisible());
    EXPECT_EQ(f->v_id_viagem_romaneio, 5);
    EXPECT_EQ(f->v_sequencial_romaneio_viagem, 100);
    ASSERT_FALSE(f->Q_Viagem->IsEmpty());
    EXPECT_EQ(f->Q_Viagem->FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 321);
    // The same load list again: its trips are not looked up again.
    host("UPDATE NOVRA_FIS.CTE SET ID_CTE_VIAGEM = 6 WHERE ID_CTE = 1");
    f->Q_RomaneioAfterScroll(f->Q_Romaneio);
    EXPECT_EQ(f->v_id_viagem_romaneio, 5);

    // On the trip page: its buttons and the DACTE label.
    f->PageControl1->SetActivePage(f->TabSheetViagem);
    f->configurarAbaAtiva();
    EXPECT_EQ(f->LblDanfeDacte->text(), "DACTE");
    EXPECT_TRUE(f->btnComprovantes->isHidden());
    EXPECT_FALSE(f->btnDocumentos->isHidden());
}

TEST_F(Abas, OpeningOnALoadListWithTripCTeOffersTheTripPage)
{
    // Load list 100 travels under CT-e 321 of trip 5; load list 200 has no trip.
    viagemDoRomaneio();
    // No VIAGEM_PEDIDO row names load list 200, which makes it the case without a trip page.
    nota(2, 502, "A", 1, 200);
    for (const std::pair<int, bool> &caso : {std::pair{100, true}, std::pair{200, false}}) {
        const int romaneio = caso.first;
        const bool viagem = caso.second;
        SCOPED_TRACE(romaneio);
        // Each case needs a new form: list 200 runs second, and a tab or trip number left from
        // list 100 would spoil its checks.
        delete F_eDoc;
        F_eDoc = nullptr;
        TF_eDoc *f = workspace();
        entregaRomaneio(romaneio);
        bool visto = false;
        // The checks must be registered before gerenciarRomaneio() opens the form, since they run
        // while it is open. The flag visto proves they ran at all; without it a form that never
        // opened would pass.
        modal->expect([&visto, f, viagem](TForm *) {
            visto = true;
            EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetRomaneio);
            EXPECT_EQ(f->TabSheetViagem->TabVisible(), viagem);
            if (viagem) {
                EXPECT_EQ(f->v_id_viagem_romaneio, 5);
                EXPECT_FALSE(f->Q_Viagem->IsEmpty());
                EXPECT_EQ(f->Q_Viagem->FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 321);
            }
            return mrCancel;
        });
        f->gerenciarRomaneio();
        EXPECT_TRUE(visto);
    }
}

TEST_F(Abas, ThePrinterListSkipsBlanksAndSelectsTheStoredOne)
{
    TF_eDoc *f = workspace();
    // The blank middle entry is dropped, so Faturamento lands at index 1 rather than 2.
    f->carregarImpressoras(QStringLiteral("Expedicao; ;Faturamento"), QStringLiteral("Faturamento"));
    ASSERT_EQ(f->ComboBoxImpressoras->count(), 2);
    EXPECT_EQ(f->ComboBoxImpressoras->currentIndex(), 1);
    // A stored printer missing from the list falls back to the first entry, index 0.
    f->carregarImpressoras(QStringLiteral("Expedicao;Faturamento"), QStringLiteral("Outra"));
    EXPECT_EQ(f->ComboBoxImpressoras->currentIndex(), 0);
}

TEST_F(Abas, ThePreferenceIsStoredAtClose)
{
    funcionario(77);
    host("UPDATE NOVRA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'Expedicao;Faturamento' WHERE CODIGO_EMPRESA = 1");
    TF_eDoc *f = pronto();
    f->carregarPreferenciasImpressao();
    // No preference row was seeded for entity 77, so the single row found here comes from loading
    // the preferences.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 77").toInt(), 1);
    EXPECT_FALSE(f->CheckUtilizaImpressaoEdoc->Checked());
    f->CheckUtilizaImpressaoEdoc->SetChecked(true);
    // The handler is called by hand after the state is set, as with the combo box below, so the
    // test does not depend on signals.
    f->CheckUtilizaImpressaoEdocClick(nullptr);
    ASSERT_EQ(f->ComboBoxImpressoras->count(), 2);
    f->ComboBoxImpressoras->setCurrentIndex(1);
    f->ComboBoxImpressorasCloseUp(nullptr);
    TCloseAction acao = TCloseAction::caHide;
    f->FormClose(acao);
    // Both columns are joined into one text, so "1|Faturamento" checks the ticked box and the
    // chosen printer together.
    EXPECT_EQ(hostScalar("SELECT UTILIZA_IMPRESSAO_EDOC || '|' || IMPRESSORA FROM NOVRA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 77").toString(),
              "1|Faturamento");
    EXPECT_TRUE(f->RichProgresso->toPlainText().isEmpty());
    // Read back at the next show.
    f->carregarPreferenciasImpressao();
    EXPECT_TRUE(f->CheckUtilizaImpressaoEdoc->Checked());
    EXPECT_EQ(f->ComboBoxImpressoras->currentText(), "Faturamento");
}

TEST_F(Abas, UndoingTheBillingOfATripCTe)
{
    funcionario(77);
    cte(1, 321);
    TF_eDoc *f = abaCTe();
    // The answer has to be queued before the click, because the handler asks for confirmation
    // while it runs.
    dialogs->expect(IDYES);
    f->btnDesfazerFaturamentoCTeClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Processamento Concluído!")) << textos().join(" / ").toStdString();
    // NVL makes a Null FECHADO count as 0, so either form of "not closed" passes.
    EXPECT_EQ(hostScalar("SELECT NVL(FECHADO, 0) FROM NOVRA_FIS.CTE WHERE ID_CTE = 1").toInt(), 0);
}

}  // namespace
