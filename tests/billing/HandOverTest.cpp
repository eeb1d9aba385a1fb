// The billing workspace's grouping of invoiced load lists and its other hand-overs: the print
// parameters and the delivery-order print over hand-over key 0, pooled distribution and the order
// entry of a manual-shipping item.
#include "BillingFixture.h"

#include "billing/U_Faturamento_Agrupar_Romaneios.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "db/DatabaseError.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "transport/multicte/U_MultiCTe.h"

#include <QPointer>

namespace {

// Shared set-up for the hand-over tests: load lists with billed orders and notes, a workspace that
// shows them, ticking a list as a user would, and counting the rows handed over in CLAUSULA_IN.
// The tests then drive the workspace buttons with queued dialog and modal answers. Hand-over rows
// are checked while the receiving form is open and again after it closes, because rows left under
// a key would join the next selection made with it.
class HandOver : public BillingFixture {
protected:
    // A load list billed and authorised: its orders invoiced, each with an authorised note.
    void romaneioAutorizado(int seq, const QString &placa, int primeiroPedido, int pedidos)
    {
        // Carrier 3 and driver 4 go in as extra columns, the same for each list made here, so two
        // lists differ only in number, plate and orders.
        romaneio(seq, 1, placa, QStringLiteral("TO"), QStringLiteral("L1"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA"),
                 QStringLiteral("3, 4"));
        // Orders get consecutive numbers, and each note has the number of its order. Loading order
        // starts again at 1 for each list, so merged lists collide unless the moved orders are
        // renumbered.
        for (int i = 0; i < pedidos; ++i) {
            pedido(primeiroPedido + i, seq, QStringLiteral("F"), 10, 1, 10, QStringLiteral("ORDEM_CARREGAMENTO"), QString::number(i + 1));
            nota(primeiroPedido + i, primeiroPedido + i, seq, QStringLiteral("I"), QStringLiteral("A"), 1);
        }
    }

    // Opens the workspace with the invoiced and authorised filters ticked, so that lists made by
    // romaneioAutorizado can be found in its query.
    TF_Faturamento *abreFaturados()
    {
        TF_Faturamento *f = abreWorkspace();
        for (TCheckBox *b : {f->cbFaturados, f->cbAutorizados})
            b->SetChecked(true);
        return f;
    }

    // Ticks a list through the query's selection field. ASSERT_TRUE leaves only this helper when
    // the list is missing; the calling test goes on.
    void marca(TF_Faturamento *f, int romaneio)
    {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC")->SetAsInteger(1);
        // Post puts the tick into the row; until then it is only a pending edit.
        f->Q_Romaneio->Post();
    }

    // Counts the rows waiting under one hand-over key. The parameter hides the method of the same
    // name inside the body.
    int chave(int chave)
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = %1").arg(chave)).toInt();
    }
};

TEST_F(HandOver, GroupingMergesOrdersAndNotesIntoTheLowestLoadList)
{
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (3, 'Transportes Teste')");
    romaneioAutorizado(910, QStringLiteral("AAA1B11"), 9100, 2);
    romaneioAutorizado(911, QStringLiteral("AAA1B11"), 9110, 2);
    TF_Faturamento *f = abreFaturados();
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 910));
    ASSERT_EQ(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString(), QStringLiteral("I"));
    // No list is ticked yet. Having a current row is not enough; grouping works on the ticks
    // alone.
    f->b_Agrupar->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione um romaneio para continuar."));

    // Ticked from high to low, so that the master is shown to be the lowest number and not the
    // first one ticked.
    marca(f, 911);
    marca(f, 910);
    // Refusing the first question must stop before the grouping form is created.
    dialogs->expect(IDNO);
    f->b_AgruparClick(nullptr);
    EXPECT_TRUE(modal->shown.isEmpty());

    // Two confirmations are needed: this one opens the form, and the one queued inside the handler
    // confirms the merge.
    dialogs->expect(IDYES);
    modal->expect([&](TForm *form) {
        auto *g = qobject_cast<TF_Faturamento_Agrupar_Romaneios *>(form);
        EXPECT_TRUE(g);
        EXPECT_EQ(g->Caption(), QStringLiteral("Agrupar Romaneios"));
        EXPECT_EQ(g->viewRomaneio->ViewRowCount(), 2);
        EXPECT_EQ(g->viewRomaneio->ViewCellValue(0, 0).toInt(), 910);
        // Both lists are under key 14 while the form is open, which is how it knows what to show.
        EXPECT_EQ(chave(14), 2);
        dialogs->expect(IDYES);
        g->B_GravaClick(nullptr);
        return mrNone;
    });
    f->b_AgruparClick(nullptr);
    EXPECT_EQ(modal->shown, QStringList({"TF_Faturamento_Agrupar_Romaneios"}));
    // The key is empty again after the form closes.
    EXPECT_EQ(chave(14), 0);
    // Two orders of each list make 4, and the notes have to move with them.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 910").toInt(), 4);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 910").toInt(), 4);
    // The moved orders follow the master's loading order and remember where they came from.
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_ROMANEIO_ANTERIOR || '/' || ORDEM_CARREGAMENTO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9110")
                  .toString(),
              QStringLiteral("911/3"));
    // The master already had loading orders 1 and 2, so 911's first order became 3 and its second
    // 4.
    EXPECT_EQ(hostScalar("SELECT ORDEM_CARREGAMENTO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9111").toInt(), 4);
    // The emptied list is kept, so the origin recorded in its former orders still points to an
    // existing row.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 911").toInt(), 1);
}

TEST_F(HandOver, GroupingRefusesDifferentTrucksAndNotesNoLongerAuthorised)
{
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (3, 'Transportes Teste')");
    romaneioAutorizado(920, QStringLiteral("AAA1B11"), 9200, 1);
    romaneioAutorizado(921, QString(), 9210, 1);  // no plate: another truck
    romaneioAutorizado(922, QStringLiteral("AAA1B11"), 9220, 1);
    TF_Faturamento *f = abreFaturados();
    marca(f, 920);
    marca(f, 921);
    dialogs->expect(IDYES);
    // The handler is called directly so that its EAbort reaches the test.
    EXPECT_THROW(f->b_AgruparClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."));
    EXPECT_TRUE(modal->shown.isEmpty());

    // Searching again gives fresh rows, so the tick on 921 does not carry over into the second
    // attempt.
    f->b_executaClick(nullptr);
    marca(f, 920);
    marca(f, 922);
    dialogs->expect(IDYES);
    // The form opens because both lists are valid at this point; the change made inside the
    // handler shows that the save checks them again.
    modal->expect([&](TForm *form) {
        auto *g = qobject_cast<TF_Faturamento_Agrupar_Romaneios *>(form);
        // A note of the group goes back to generated before the merge is confirmed.
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 9220");
        dialogs->expect(IDYES);
        g->B_GravaClick(nullptr);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\"."));
        // A refused merge leaves the form open, so the handler closes it with Cancel.
        EXPECT_TRUE(g->isVisible());
        return mrCancel;
    });
    f->b_AgruparClick(nullptr);
    // Order and note 9220 are both still in 922, so the refusal came before either was moved.
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9220").toInt(), 922);
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9220").toInt(), 922);
}

TEST_F(HandOver, PrintParametersCheckTheRangeAndKeepTheirValues)
{
    TF_Faturamento *f = abreWorkspace();
    // The workspace has already created this form, so the test uses the global instead of making
    // its own.
    TF_Faturamento_Impressao_Parametros *p = F_Faturamento_Impressao_Parametros;
    ASSERT_TRUE(p);
    struct Caso {
        double ini, fim;
        QString mensagem;
    };
    // All attempts happen in one showing of the form, since a refused OK must keep it open with
    // its values.
    modal->expect([&](TForm *) {
        // The cases follow the order of the checks: a zero start, then 9 above 5, then a valid 3
        // to 5 that gets as far as the missing first slip number.
        for (const Caso &c : {Caso{0, 5, QStringLiteral("Romaneio inicial e/ou final deve ser maior que ZERO !")},
                              Caso{9, 5, QStringLiteral("Romaneio inicial não pode ser maior que o final !")},
                              Caso{3, 5, QStringLiteral("Digite o número do primeiro boleto!")}}) {
            p->Romaneio_Inicial->SetValue(c.ini);
            p->Romaneio_Final->SetValue(c.fim);
            p->B_OKClick(nullptr);
            EXPECT_EQ(dialogs->lastText(), c.mensagem);
            // mrNone means the OK was refused and the form stays open.
            EXPECT_EQ(p->ModalResult(), mrNone);
        }
        // The slip number is typed twice as a check. 10 against 11 fails, and the first field goes
        // back to 0, so it has to be typed again.
        p->boleto_1->SetValue(10);
        p->boleto_2->SetValue(11);
        p->B_OKClick(nullptr);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Número do boleto não confere! Digite novamente!"));
        EXPECT_EQ(p->boleto_1->Value(), 0);
        // The other print type sets the method to "L" and disables the slip number, so OK now
        // complains about the bank instead.
        p->rgTipoImpressao->SetItemIndex(1);
        p->rgTipoImpressaoClick(nullptr);
        EXPECT_EQ(p->Metodo_Impressao, QStringLiteral("L"));
        EXPECT_FALSE(p->boleto_1->isEnabled());
        p->B_OKClick(nullptr);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Na Impressão a Laser não é permitido o banco 0!"));
        // Back to the first type, where two equal slip numbers are enough. The range 3 to 5 is
        // still there from the last case.
        p->rgTipoImpressao->SetItemIndex(0);
        p->rgTipoImpressaoClick(nullptr);
        p->boleto_1->SetValue(10);
        p->boleto_2->SetValue(10);
        p->B_OKClick(nullptr);
        return p->ModalResult();
    });
    EXPECT_EQ(p->ShowModal(), mrOk);
    // The values have to outlive the modal, because the caller reads them from the form after it
    // closes.
    EXPECT_EQ(p->Romaneio_Inicial->Value(), 3);
    EXPECT_EQ(p->Romaneio_Final->Value(), 5);
    EXPECT_EQ(p->boleto_1->Value(), 10);
    Q_UNUSED(f);
}

TEST_F(HandOver, DeliveryOrderPrintsTheNotesOfTheRangeUnderKeyZero)
{
    host("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1");
    romaneio(931, 1, QStringLiteral("AAA1B11"), QStringLiteral("TO"), QStringLiteral("L1"));
    romaneio(935, 1, QStringLiteral("AAA1B11"), QStringLiteral("TO"), QStringLiteral("L1"));
    pedido(9310, 931, QStringLiteral("F"));
    nota(9310, 9310, 931, QStringLiteral("G"), QStringLiteral("A"), 1);
    pedido(9311, 931, QStringLiteral("F"));
    nota(9311, 9311, 931, QStringLiteral("C"), QStringLiteral("A"), 1);  // cancelled: not printed
    pedido(9350, 935, QStringLiteral("F"));
    nota(9350, 9350, 935, QStringLiteral("I"), QStringLiteral("A"), 1);
    TF_Faturamento *f = abreWorkspace();
    // Queues the answer to the range form for the next click. The inner lambda copies ini and fim
    // because it runs after this one has returned.
    auto faixa = [&](double ini, double fim) {
        modal->expect([=](TForm *form) {
            auto *p = qobject_cast<TF_Faturamento_Impressao_Parametros *>(form);
            // The form is shared with slip printing, so the controls that a delivery order does
            // not use must be hidden.
            EXPECT_FALSE(p->boleto_1->isVisibleTo(p));
            EXPECT_FALSE(p->rgTipoImpressao->isVisibleTo(p));
            p->Romaneio_Inicial->SetValue(ini);
            p->Romaneio_Final->SetValue(fim);
            p->B_OKClick(nullptr);
            return p->ModalResult();
        });
    };
    // No list lies between 932 and 934, so the message appears and the preview is never reached.
    faixa(932, 934);
    f->b_ordem_entrega->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há ordens de entrega a serem impressas !"));
    EXPECT_EQ(modal->shown, QStringList({"TF_Faturamento_Impressao_Parametros"}));

    // Both ends of the range are lists with a printable note, which shows that the limits are
    // inclusive. The range form is queued before the preview because they open in that order.
    faixa(931, 935);
    modal->expect([&](TForm *form) {
        EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), QStringLiteral("TF_Preview"));
        // The first count proves that both expected notes are there; the total under the key then
        // proves that cancelled note 9311 is not.
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO IN (9310, 9350)").toInt(), 2);
        EXPECT_EQ(chave(0), 2);
        return mrCancel;
    });
    f->b_ordem_entrega->Click();
    // The range form was shown twice and the preview once.
    EXPECT_EQ(modal->shown.size(), 3);
    // The print query must be closed and the key emptied even though the preview was cancelled.
    EXPECT_FALSE(f->Q_Ordem_Carregamento->Active());
    EXPECT_EQ(chave(0), 0);
}

TEST_F(HandOver, DistributeMarksTheCurrentLoadListForPooledDistribution)
{
    romaneio(940, 1, QString(), QString(), QString());
    pedido(9400, 940, QStringLiteral("A"));
    TF_Faturamento *f = abreWorkspace();
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 940));
    // The entry is reached by its position, so adding or moving menu items before it would make
    // this click run something else.
    f->PopupMenu1->Items().at(3)->Click();
    EXPECT_EQ(hostScalar("SELECT DISTRIBUIR FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 940").toString(), QStringLiteral("C"));
    // The row is located again before the query is checked, since the cursor need not still be on
    // it after the update.
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 940));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("DISTRIBUIR")->AsString(), QStringLiteral("C"));
}

TEST_F(HandOver, MDFeGenerationAndTheUnbuiltIntegrationsCheckTheSelection)
{
    TF_Faturamento *f = abreWorkspace();
    // The workspace is opened with no list in it, and each of the three buttons has to stop at its
    // own message before doing anything else.
    f->btnGerarMDFe->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi selecionado um Romaneio para gerar o MDFe."));
    f->b_MultiCTe->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi selecionado um romaneio para realizar a integração Multi CTe."));
    f->b_Monitoramento->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi selecionado um romaneio para realizar o monitoramento."));
}

TEST_F(HandOver, MultiCTeOpensItsWorkspaceForOneAuthorisedLoadList)
{
    // The integration is turned on for the company before the workspace opens; the button's
    // visibility is checked below.
    host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1");
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (3, 'Transportes Teste')");
    romaneioAutorizado(960, QStringLiteral("AAA1B11"), 9600, 1);
    romaneioAutorizado(961, QStringLiteral("AAA1B12"), 9610, 1);
    // List 962 is invoiced, but its note has 'D' where the authorised ones have 'A', so only the
    // authorisation check can refuse it.
    romaneio(962, 1, QStringLiteral("AAA1B13"), QStringLiteral("TO"), QStringLiteral("L2"));
    pedido(9620, 962, QStringLiteral("F"), 10, 1, 10);
    nota(9620, 9620, 962, QStringLiteral("G"), QStringLiteral("D"), 1);
    TF_Faturamento *f = abreFaturados();
    f->B_Localiza->Click();
    ASSERT_TRUE(f->b_MultiCTe->isVisibleTo(f));

    marca(f, 960);
    marca(f, 961);
    f->b_MultiCTe->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."));
    // Each search starts the selection afresh, so every attempt has only the ticks made after it.
    f->B_Localiza->Click();
    marca(f, 962);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 962));
    // Confirms that the row does not have the type of an authorised list, so the refusal below has
    // the expected cause.
    ASSERT_NE(f->Q_Romaneio->FieldByName("TIPO_ROMANEIO")->AsString(), QStringLiteral("I"));
    f->b_MultiCTe->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para continuar todas as NFes devem estar na situação \"Autorizado\"."));
    EXPECT_TRUE(modal->shown.isEmpty());

    f->B_Localiza->Click();
    marca(f, 961);
    // A QPointer becomes null when its object is destroyed, so it can show after the click that
    // the form was deleted and not just hidden.
    QPointer<TForm> aberto;
    modal->expect([&](TForm *form) {
        auto *m = qobject_cast<TF_MultiCTe *>(form);
        EXPECT_TRUE(m);
        // A wrong form type ends the handler here, before the checks below use the null pointer.
        if (!m)
            return mrCancel;
        aberto = m;
        // While the form is open, the global points to it, the workspace is its parent and it
        // holds the ticked list's number.
        EXPECT_EQ(F_MultiCTe, m);
        EXPECT_EQ(m->parent(), f);
        EXPECT_EQ(m->FSequencialRomaneio, 961);
        EXPECT_EQ(m->Caption(), QStringLiteral("Multi CTe"));
        return mrCancel;
    });
    f->b_MultiCTe->Click();
    EXPECT_EQ(modal->shown, QStringList({"TF_MultiCTe"}));
    EXPECT_TRUE(aberto.isNull());
    EXPECT_EQ(F_MultiCTe, nullptr);
}

TEST_F(HandOver, MonitoringOfLayoutRSendsTheTickedLoadListAfterConfirmation)
{
    // User and password are set but no address, so the attempt ends in an error message without
    // contacting a service.
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R', WEB_SERVICE_USUARIO = 'u', "
         "WEB_SERVICE_SENHA = 's' WHERE CODIGO_EMPRESA = 1");
    romaneioAutorizado(950, QStringLiteral("AAA1B11"), 9500, 1);
    TF_Faturamento *f = abreFaturados();
    marca(f, 950);
    dialogs->expect(IDNO);
    f->b_MonitoramentoClick(nullptr);
    // After No the question is still the last text, so nothing was attempted.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"));
    // Yes: the trip service's answer (here its missing address) is shown.
    dialogs->expect(IDYES);
    f->b_MonitoramentoClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Erro: URL do webservice não está parametrizado!"));
}

}  // namespace
