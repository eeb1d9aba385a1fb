// Opening the workspace from the host: the server-clock check of the modal show, the switches the
// show reads, the toolbar of the focused load list and the automatic search.
#include "BillingFixture.h"

#include <QApplication>
#include <QPointer>

namespace {

class BillingWorkspace : public BillingFixture {};

bool algumWorkspaceAberto()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TF_Faturamento *>(w))
            return true;
    return false;
}

TEST_F(BillingWorkspace, ModalShowChecksTheServerClockAndFreesTheForm)
{
    struct Caso {
        qint64 segundos;
        bool mostra;
    };
    // Three hours exactly pass; one second more, either way, does not.
    for (const Caso &c : {Caso{10800, true}, Caso{10801, false}, Caso{-10801, false}}) {
        SCOPED_TRACE(c.segundos);
        oracle::setServerClockOffset(c.segundos);
        bool mostrou = false;
        if (c.mostra)
            modal->expect([&](TForm *form) {
                mostrou = true;
                EXPECT_EQ(form, F_Faturamento);
                EXPECT_TRUE(form->isVisible());
                EXPECT_TRUE(form->Modal());
                return mrCancel;
            });
        const size_t caixas = dialogs->shown.size();
        inicioDeSegundo();
        executa_faturamento(nullptr, 1);
        EXPECT_EQ(mostrou, c.mostra);
        EXPECT_EQ(modal->pending(), 0);
        if (c.mostra) {
            EXPECT_EQ(dialogs->shown.size(), caixas);
        } else {
            ASSERT_EQ(dialogs->shown.size(), caixas + 1);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
        // Freed in both cases.
        EXPECT_EQ(F_Faturamento, nullptr);
        EXPECT_FALSE(algumWorkspaceAberto());
    }
    EXPECT_EQ(modal->shown, QStringList({"TF_Faturamento"}));

    // Without waiting: no check, and the form stays until the module goes.
    oracle::setServerClockOffset(5 * 3600);
    const size_t caixas = dialogs->shown.size();
    executa_faturamento(nullptr, 0);
    EXPECT_EQ(dialogs->shown.size(), caixas);
    ASSERT_TRUE(F_Faturamento);
    EXPECT_TRUE(F_Faturamento->isVisible());
    EXPECT_FALSE(F_Faturamento->Modal());
    F_Faturamento->Close();  // closing only hides it
    EXPECT_TRUE(F_Faturamento);
    EXPECT_FALSE(F_Faturamento->isVisible());
    oracle::setServerClockOffset(0);
}

TEST_F(BillingWorkspace, EveryWorkspaceOpenedWithoutWaitingGoesWithTheModule)
{
    QPointer<TF_Faturamento> primeiro = abreWorkspace();
    QPointer<TF_Faturamento> segundo = abreWorkspace();
    ASSERT_TRUE(primeiro && segundo);
    EXPECT_NE(primeiro, segundo);
    LibExit();
    EXPECT_FALSE(primeiro);
    EXPECT_FALSE(segundo);
    EXPECT_EQ(F_Faturamento, nullptr);
    EXPECT_FALSE(algumWorkspaceAberto());
    LibInit();  // for the fixture's own exit
}

TEST_F(BillingWorkspace, ShowReadsTheCompanySwitches)
{
    TF_Faturamento *f = abreWorkspace();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Caption(), QStringLiteral("Faturamento de Saída"));
    EXPECT_EQ(f->combo_empresas->KeyValue().toInt(), 1);
    EXPECT_EQ(f->combo_empresas->Items(),
              QStringList({QStringLiteral("( 01) Frigorífico Teste Ltda"), QStringLiteral("( 02) Agro Teste Ltda"), QStringLiteral("<Todas>")}));
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsFaturamento);
    EXPECT_FALSE(f->tbsExpedicao->TabVisible());
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_TRUE(f->Q_Romaneio->Active());  // searched at once
    EXPECT_FALSE(f->pnl_dataFaturamentoOriginal->isHidden());
    EXPECT_TRUE(f->pnl_DataFaturamento->isHidden());
    EXPECT_EQ(f->pnlTopoPrincipalFaturamento->maximumHeight(), 68);
    EXPECT_EQ(f->AdrockDateTimeEdit3->date(), DataHoraServidor().date());
    EXPECT_TRUE(f->b_MultiCTe->isHidden());
    EXPECT_FALSE(f->cxGrid1DBTableView1->Columns[size_t(f->cxGrid1DBTVMultiCTe)].Visible);
    EXPECT_TRUE(f->b_Monitoramento->isHidden());
    EXPECT_TRUE(f->b_ordem_entrega->isHidden());
    EXPECT_EQ(f->DataInicial->date(), DataHoraServidor().date());  // the "Hoje" search set the period

    host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1, UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T', "
         "ATIVAR_CONTROLE_DT_FATURAMENTO = 1, EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 2");
    empresaDaSessao(2);
    f->hide();
    f->show();
    EXPECT_EQ(f->combo_empresas->KeyValue().toInt(), 2);
    EXPECT_EQ(f->vRamoAtividade, QStringLiteral("AGRI"));
    EXPECT_FALSE(f->b_ordem_entrega->isHidden());
    EXPECT_FALSE(f->b_MultiCTe->isHidden());
    EXPECT_TRUE(f->cxGrid1DBTableView1->Columns[size_t(f->cxGrid1DBTVMultiCTe)].Visible);
    EXPECT_EQ(f->FparametroControleDataFaturamento, 1);
    EXPECT_TRUE(f->pnl_dataFaturamentoOriginal->isHidden());
    EXPECT_FALSE(f->pnl_DataFaturamento->isHidden());
    EXPECT_FALSE(f->pnlDashBoard->isHidden());
    EXPECT_EQ(f->pnlTopoPrincipalFaturamento->maximumHeight(), 130);
    EXPECT_EQ(f->AdrockDateTimeEdit3_new->date(), DataHoraServidor().date());
    // Manual shipping: its tabs, the Expedição page and no timer.
    EXPECT_TRUE(f->ProcessoSimplificadoExpedicaoManual);
    EXPECT_TRUE(f->tbsExpedicao->TabVisible());
    EXPECT_TRUE(f->tbsRomaneio->TabVisible());
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
    EXPECT_FALSE(f->Timer1->Enabled());
    // Showing the billing tab follows the company's trip monitoring.
    f->pgcPrincipal->SetActivePage(f->tbsFaturamento);
    EXPECT_FALSE(f->b_Monitoramento->isHidden());
    EXPECT_TRUE(f->cxGrid1DBTableView1->Columns[size_t(f->Monitoramento)].Visible);
}

TEST_F(BillingWorkspace, ToolbarFollowsTheFocusedLoadList)
{
    romaneio(101, 1, "", "", "", "DISTRIBUIR", "'C'");
    pedido(1011, 101, "L");
    romaneio(102, 1, "", "", "");
    pedido(1021, 102, "L");
    TF_Faturamento *f = abreWorkspace();
    TMenuItem *distribuir = f->PopupMenu1->Items().at(3);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 101));
    EXPECT_FALSE(f->b_distribuir->isHidden());
    EXPECT_TRUE(distribuir->isEnabled());
    EXPECT_TRUE(f->b_frete->isHidden());
    EXPECT_EQ(f->b_faturar->Caption(), QStringLiteral("&Faturar"));
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 102));
    EXPECT_TRUE(f->b_distribuir->isHidden());
    EXPECT_FALSE(distribuir->isEnabled());
}

TEST_F(BillingWorkspace, AutomaticSearchRunsOnlyForMeatPackersWithTheSwitchOn)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");
    romaneio(101, 1, "", "", "");
    pedido(1011, 101, "L");
    TF_Faturamento *f = abreWorkspace();
    ASSERT_TRUE(f);
    // Empty until the first tick.
    EXPECT_TRUE(f->Timer1->Enabled());
    EXPECT_EQ(f->Timer1->Interval(), 60000);
    EXPECT_FALSE(f->Q_Romaneio->Active());

    struct Caso {
        const char *ramo;
        bool pesquisa;
    };
    for (const Caso &c : {Caso{"FRIG", true}, Caso{"SOAP", true}, Caso{"AGRI", false}, Caso{"OUTR", false}}) {
        SCOPED_TRACE(c.ramo);
        host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%1' WHERE CODIGO_EMPRESA = 1").arg(QLatin1String(c.ramo)));
        f->Q_EmpresaAfterScroll(f->Q_Empresa);
        f->Q_Romaneio->Close();
        f->AdrockDateTimeEdit3->SetDate(QDate(2000, 1, 1));
        f->Timer1->Tick();
        EXPECT_EQ(f->Q_Romaneio->Active(), c.pesquisa);
        // Every tick puts the server's billing date back.
        EXPECT_EQ(f->AdrockDateTimeEdit3->date(), DataHoraServidor().date());
    }
    // While the grid shows the dashboard's load lists the tick does not search.
    host("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
    f->Q_EmpresaAfterScroll(f->Q_Empresa);
    f->Q_Romaneio->Close();
    f->setExibindoNotasPaineis(1);
    f->Timer1->Tick();
    EXPECT_FALSE(f->Q_Romaneio->Active());

    // A company change with the switch off searches once and leaves the timer as it was.
    f->setExibindoNotasPaineis(0);
    f->Timer1->SetEnabled(false);
    host("UPDATE NOVRA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 0 WHERE CODIGO_EMPRESA = 2");
    f->combo_empresas->SetKeyValue(2);
    f->combo_empresasCloseUp(f->combo_empresas);
    EXPECT_TRUE(f->Q_Romaneio->Active());
    EXPECT_FALSE(f->Timer1->Enabled());
    f->combo_empresas->SetKeyValue(1);
    f->combo_empresasCloseUp(f->combo_empresas);
    EXPECT_TRUE(f->Timer1->Enabled());
}

}  // namespace

namespace {

class BillingWorkspaceShell : public BillingFixture {};

TEST_F(BillingWorkspaceShell, TripMonitoringShowsWithTheFormOnTheBillingTab)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'P' WHERE CODIGO_EMPRESA = 1");
    TF_Faturamento *f = abreWorkspace();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsFaturamento);
    EXPECT_FALSE(f->b_Monitoramento->isHidden());
    EXPECT_TRUE(f->cxGrid1DBTableView1->Columns[size_t(f->Monitoramento)].Visible);
}

TEST_F(BillingWorkspaceShell, MenuShortcutsActWhereTheirMenusBelong)
{
    romaneio(101, 1, "", "", "");
    pedido(1011, 101, "L");
    TF_Faturamento *f = abreWorkspace();
    ASSERT_TRUE(f);
    int faturar = 0, frete = 0;
    f->b_faturar->OnClick = [&](QObject *) { ++faturar; };
    f->b_frete->OnClick = [&](QObject *) { ++frete; };
    QWidget *alvo = f->cxGrid1DBTableView1;
    // Shortcuts alone: "&Faturar"'s own Alt+F is its caption's (the form keys tests).
    f->b_faturar->setText(QStringLiteral("Faturar"));
    // The invoice-generation grids' menu: Alt+F and Alt+T do nothing on the workspace.
    f->dispatchKey(alvo, Qt::Key_F, Qt::AltModifier, QString());
    f->dispatchKey(alvo, Qt::Key_T, Qt::AltModifier, QString());
    EXPECT_EQ(faturar, 0);
    // The form's own menu: Ctrl+F bills; the hidden "Frete" item still answers Ctrl+T.
    f->dispatchKey(alvo, Qt::Key_F, Qt::ControlModifier, QString());
    EXPECT_EQ(faturar, 1);
    EXPECT_FALSE(f->Frete1->isVisible());
    f->dispatchKey(alvo, Qt::Key_T, Qt::ControlModifier, QString());
    EXPECT_EQ(frete, 1);
    // Attached to a control, the menu's shortcuts act while that control has the focus.
    f->PopupMenu1->AttachTo(f->grdMDFeDBTableView1);
    f->dispatchKey(alvo, Qt::Key_F, Qt::AltModifier, QString());
    EXPECT_EQ(faturar, 1);
    f->dispatchKey(f->grdMDFeDBTableView1, Qt::Key_F, Qt::AltModifier, QString());
    EXPECT_EQ(faturar, 2);
}

}  // namespace

namespace {

class BillingWorkspaceRules : public BillingFixture {
protected:
    // A meat trader: the order's representative is the client's own entity, with a commission of
    // composition "R".
    void marchant(int pedido)
    {
        host("INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Marchante', 'R')");
        host("INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (1, 'Açougue Teste', 10, 1)");
        host(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 1 WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    }
    void todosOsEstados(TF_Faturamento *f)
    {
        for (TCheckBox *b : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            b->SetChecked(true);
    }
};

TEST_F(BillingWorkspaceRules, DistributeOnlyForAPendingMeatTraderLoadListOfAMeatPacker)
{
    romaneio(101, 1, "", "", "");                       // pending, a meat trader's order
    pedido(1011, 101, "L");
    marchant(1011);
    romaneio(102, 1, "ABC1D23", "TO", "L-102", "DISTRIBUIR", "'C'");  // pooled, but apt
    pedido(1021, 102, "L");
    romaneio(201, 2, "", "", "", "DISTRIBUIR", "'C'");  // pooled and pending, of an "AGRI" company
    pedido(2011, 201, "L", 10, 2);
    TF_Faturamento *f = abreWorkspace();
    f->combo_empresas->SetKeyValue(0);
    f->combo_empresasCloseUp(f->combo_empresas);
    todosOsEstados(f);
    TMenuItem *distribuir = f->PopupMenu1->Items().at(3);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 101));
    EXPECT_GT(f->Q_Romaneio->FieldByName("MARCHANT")->AsInteger(), 0);
    EXPECT_FALSE(f->b_distribuir->isHidden());
    EXPECT_TRUE(distribuir->isEnabled());
    // Another line's load list changes nothing: the button stays as it was.
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 201));
    EXPECT_FALSE(f->b_distribuir->isHidden());
    EXPECT_TRUE(distribuir->isEnabled());
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 102));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString(), QStringLiteral("A"));
    EXPECT_TRUE(f->b_distribuir->isHidden());
    EXPECT_FALSE(distribuir->isEnabled());
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 201));
    EXPECT_TRUE(f->b_distribuir->isHidden());
}

TEST_F(BillingWorkspaceRules, SelectAllFollowsTheFirstLoadListsNotes)
{
    struct Caso {
        const char *descricao;
        const char *notaSituacao;  // null: no note
        int empresa;
        bool habilitado;
    };
    const Caso casos[] = {
        {"no notes: the row's company acts", nullptr, 2, true},
        {"notes, none printed", "G", 1, true},
        {"a note printed", "I", 1, false},
    };
    TF_Faturamento *f = abreWorkspace();
    f->combo_empresas->SetKeyValue(0);
    f->combo_empresasCloseUp(f->combo_empresas);
    todosOsEstados(f);
    int seq = 300;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL");
        host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO");
        host("DELETE FROM NOVRA_VEN.PEDIDO");
        host("DELETE FROM NOVRA_VEN.ROMANEIO");
        ++seq;
        romaneio(seq, c.empresa, "", "", "");
        pedido(seq * 10, seq, c.notaSituacao ? "F" : "L", 10, c.empresa);
        if (c.notaSituacao)
            nota(seq * 10, seq * 10, seq, QString::fromLatin1(c.notaSituacao), "A", 1, QStringLiteral("TRUNC(SYSDATE)"), c.empresa);
        f->SpeedButton2->setEnabled(!c.habilitado);
        f->b_executaClick(nullptr);
        ASSERT_EQ(f->Q_Romaneio->RecordCount(), 1);
        EXPECT_EQ(f->SpeedButton2->isEnabled(), c.habilitado);
        EXPECT_TRUE(f->b_ordem_entrega->isEnabled());
        // Without notes on the first row the action's company becomes that row's.
        EXPECT_EQ(f->empresa, c.notaSituacao ? 1 : c.empresa);
    }
    // An empty list disables both.
    host("DELETE FROM NOVRA_VEN.ROMANEIO");
    f->b_executaClick(nullptr);
    EXPECT_FALSE(f->SpeedButton2->isEnabled());
    EXPECT_FALSE(f->b_ordem_entrega->isEnabled());
}

TEST_F(BillingWorkspaceRules, TheTimerActsForTheCurrentRowsCompanyAndKeepsTheUsersRow)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");
    romaneio(101, 1, "", "", "");
    pedido(1011, 101, "L");
    romaneio(102, 1, "", "", "");
    pedido(1021, 102, "L");
    romaneio(201, 2, "", "", "");
    pedido(2011, 201, "L", 10, 2);
    TF_Faturamento *f = abreWorkspace();
    f->combo_empresas->SetKeyValue(0);
    f->combo_empresasCloseUp(f->combo_empresas);
    ASSERT_EQ(f->Q_Romaneio->RecordCount(), 3);
    // A meat packer's tick searches again and stays on the user's load list.
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 101));
    ASSERT_NE(f->Q_Romaneio->RecNo(), 1);
    f->Timer1->Tick();
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 101);
    // Other lines: the tick takes the current row's company and does not search.
    host("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
    f->Q_EmpresaAfterScroll(f->Q_Empresa);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 201));
    f->Timer1->Tick();
    EXPECT_EQ(f->empresa, 2);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 102));
    f->Timer1->Tick();
    EXPECT_EQ(f->empresa, 1);
    // For another line a search goes back to the first row.
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 101));
    f->b_executaClick(nullptr);
    EXPECT_EQ(f->Q_Romaneio->RecNo(), 1);
}

}  // namespace
