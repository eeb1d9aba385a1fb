// The return wizard: the pages each kind of return goes through, the reason and abatement pages,
// going back, and the one unit of work that "&Concluir" keeps and "&Cancelar" undoes.
#include "DevolucaoFixture.h"

#include <optional>

namespace {

class AssistenteDevolucao : public DevolucaoFixture {
protected:
    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        // Code 101 is active and 102 is not: the pair lets the tests tell "inactive" from "not
        // registered" (999) and proves that the search leaves inactive reasons out.
        host("INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (101, 'Avaria', 1)");
        host("INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (102, 'Antigo', 0)");
        // Orders of the same client with an open title: 600 through the same agent, 601 through another; 602's title is paid.
        host("INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (21, 200)");
        // Each order and its title share one number, so the relation row can fill both columns
        // from a single argument. Of the three, 600 alone meets both conditions: agent 20 and a
        // title without DATA_BAIXA.
        for (const auto &[pedido, agente, baixa] : {std::tuple{600, 20, false}, std::tuple{601, 21, false}, std::tuple{602, 20, true}}) {
            host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO) "
                                "VALUES (%1, 1, 30, %2, TRUNC(SYSDATE) - 3)")
                     .arg(pedido)
                     .arg(agente));
            host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_BAIXA) "
                                "VALUES (%1, 30, 100, %2)")
                     .arg(pedido)
                     .arg(baixa ? "SYSDATE" : "NULL"));
            host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (%1, %1)")
                     .arg(pedido));
        }
    }

    // Steps that only mark what ran; the returned order's update writes a row so a cancel has work to undo.
    void passos(TF_DevolucaoMercadoriaAssistente *a)
    {
        // Returning true lets page 0 go on. The test of the action states swaps in a version
        // returning false, which leaves the forward button closed.
        a->passos.atualizaPedidoDevolvido = [this] {
            rodados << "atualiza";
            host("UPDATE NOVRA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 5 WHERE SEQUENCIAL_PEDIDO = 500");
            return true;
        };
        a->passos.instrucao = [this] { rodados << "instrucao"; };
        a->passos.instrucaoIntegral = [this] { rodados << "integral"; };
        a->passos.baixaTitulo = [this] { rodados << "baixa"; };
        a->passos.gerarPedido = [this] {
            rodados << "pedido";
            // The log entry is added before its size is read, so the number grows with the log and
            // does not repeat within a test: with "atualiza" and then "pedido" logged, the new
            // order is 9002.
            const int novo = 9000 + int(rodados.size());
            host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (:P, 1, 30)", {{"P", novo}});
            host("INSERT INTO NOVRA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (77, :P)", {{"P", novo}});
        };
        a->passos.tituloReceber = [this] { rodados << "receber"; };
        // The amount returned matters to page 9: with 55 its Back button closes, with 0 it stays
        // open.
        a->passos.tituloPagar = [this] {
            rodados << "pagar";
            return 55.0;
        };
    }

    // Walks the wizard: on each page its action, then its forward button; the pages seen with the
    // forward button's caption, until it concludes or stops going anywhere.
    QStringList percorre(TF_DevolucaoMercadoriaAssistente *a, int escolha11 = 0)
    {
        QStringList rota;
        // The limit of 12 ends a walk that would go round in circles; the longest expected route
        // has six entries. Concluding closes the unit of work, which ends the loop through the
        // other condition.
        for (int passo = 0; passo < 12 && a->UnidadeAberta(); ++passo) {
            const int p = a->PaginaAtual();
            switch (p) {
            // Page 0 can come up twice in a row, as in kind 7, so the button is clicked only while
            // enabled. The void() gives the conditional two branches of the same type.
            case 0: a->B_GerarPedido->isEnabled() ? a->B_GerarPedido->Click() : void(); break;
            case 1: a->B_Instrucao->Click(); break;
            case 2: a->SpeedButton6->Click(); break;
            case 3: a->B_BaixaTitulo->Click(); break;
            case 4: a->b_Pedido->Click(); break;
            case 5: a->B_Instrucao5->Click(); break;
            case 6:
                // Setting the value by code does not move the focus, so the exit handler, which
                // checks the reason and opens the forward button, is called directly. Page 10 is
                // handled the same way.
                a->CurrencyEdit1->SetValue(101);
                a->CurrencyEdit1Exit();
                break;
            case 7: a->B_TituloReceber->Click(); break;
            case 9: a->B_Instrucao9->Click(); break;
            case 10:
                a->CurrencyEdit2->SetValue(600);
                a->CurrencyEdit2Exit();
                break;
            // The choice decides the way out of page 11: 0 leads on to page 1, 1 stays on page 11
            // and turns its button into "&Concluir".
            case 11: a->cxRadioGroup1->SetItemIndex(escolha11); break;
            default: break;
            }
            // The caption is read after the page's action but before the forward click, so the
            // route records what the user would see on the button being pressed.
            const QString antes = QString::number(p) + ':' + a->Avancar[size_t(p)]->Caption();
            rota << antes;
            a->Avancar[size_t(p)]->Click();
            // The same page alone does not mean a dead end: kind 7 goes from "0:&Avançar >" to
            // "0:&Concluir" without leaving page 0. The walk stops when page and caption are both
            // unchanged, as for kind 5 on page 6.
            if (a->UnidadeAberta() && a->PaginaAtual() == p && QString::number(p) + ':' + a->Avancar[size_t(p)]->Caption() == antes)
                break;  // the button leads nowhere
        }
        return rota;
    }

    // Snapshot of the tables the wizard's steps may touch, one line per row with the table's name
    // in front. A null and an empty text look alike in it.
    QString dump()
    {
        QStringList linhas;
        for (const char *t : {"NOVRA_VEN.PEDIDO", "NOVRA_VEN.ITEM_PEDIDO", "NOVRA_VEN.DEVOLUCAO_PEDIDO_REFATURADO", "NOVRA_VEN.ROMANEIO",
                              "NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA", "NOVRA_FIN.TITULO_RECEBER"}) {
            const db::ExecResult r = host(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(t)));
            for (const auto &row : r.result.rows) {
                QStringList v;
                for (const QVariant &c : row)
                    v << c.toString();
                linhas << QString::fromLatin1(t) + ':' + v.join('|');
            }
        }
        // The SELECTs have no ORDER BY, so the lines are sorted; otherwise the same rows returned
        // in another order would look like a change.
        linhas.sort();
        return linhas.join('\n');
    }

    // Names of the steps run so far, in order. It is not cleared between the cases of a test,
    // which keeps the order numbers made by gerarPedido distinct.
    QStringList rodados;
};

TEST_F(AssistenteDevolucao, EachKindGoesThroughItsPages)
{
    struct Caso {
        int tipo;
        bool integral;
        int escolha11;
        const char *categoria;  // of the returned order
        QStringList rota;
        bool concluido;
    };
    // The reason page's caption has no space before the ">", unlike the other pages'. The routes
    // are compared as exact text, so the two spellings must stay apart.
    const QString av = QStringLiteral("&Avançar >"), co = QStringLiteral("&Concluir"), motivo = QStringLiteral("6:&Avançar>");
    // Each kind but 2 starts on the reason page 6. Kind 5 gets no further and stays unfinished.
    // Kind 4 with category 6 concludes straight from page 0, although the button there still says
    // "&Avançar >"; with category 5 it goes on through pages 1 and 7.
    const std::vector<Caso> casos = {
        {0, false, 0, "5", {motivo, "0:" + av, "1:" + co}, true},
        {0, true, 0, "5", {motivo, "0:" + av, "1:" + co}, true},
        {1, false, 0, "5", {motivo, "0:" + av, "4:" + av, "8:" + av, "11:" + av, "1:" + co}, true},
        {1, false, 1, "5", {motivo, "0:" + av, "4:" + av, "8:" + av, "11:" + av, "11:" + co}, true},
        {2, false, 0, "5", {"5:" + co}, true},
        {3, false, 0, "5", {motivo, "0:" + av, "1:" + co}, true},
        {4, false, 0, "5", {motivo, "0:" + av, "1:" + av, "7:" + co}, true},
        {4, false, 0, "6", {motivo, "0:" + av}, true},
        {5, false, 0, "5", {motivo}, false},
        {6, false, 0, "5", {motivo, "0:" + av, "9:" + co}, true},
        {7, false, 0, "5", {motivo, "0:" + av, "0:" + co}, true},
        {8, false, 0, "5", {motivo, "10:" + av, "0:" + av, "5:" + co}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("tipo %1 integral %2 escolha %3 categoria %4").arg(c.tipo).arg(c.integral).arg(c.escolha11).arg(c.categoria).toStdString());
        host(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = %1 WHERE SEQUENCIAL_PEDIDO = 500").arg(c.categoria));
        // Each case gets a new form, so captions and button states of the previous kind cannot
        // leak into it. The global is cleared because the deleted form must not be reached through
        // it.
        delete F_DevolucaoMercadoriaAssistente;
        F_DevolucaoMercadoriaAssistente = nullptr;
        // Reset by hand, or a conclusion from the previous case would still be standing when kind
        // 5 is checked.
        tela->assistente_concluido = false;
        TF_DevolucaoMercadoriaAssistente *a = assistente(c.tipo, c.integral);
        EXPECT_EQ(tela->assistente_aberto, 1);
        passos(a);
        EXPECT_EQ(percorre(a, c.escolha11), c.rota);
        EXPECT_EQ(tela->assistente_concluido, c.concluido);
        // The unit of work stays open exactly when the wizard did not conclude, so the transaction
        // is checked below for the concluded cases only.
        EXPECT_EQ(a->UnidadeAberta(), !c.concluido);
        if (c.tipo == 1 && c.escolha11 == 1) {
            EXPECT_EQ(tela->assistente_aberto, 0);
        }
        if (c.concluido) {
            EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
        }
        // The argument is the page, not the kind: cancelling as page 6 asks no question, so no
        // scripted answer is needed and the list of shown dialogs stays empty.
        a->CancelarClick(6);  // ends an unfinished one
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(AssistenteDevolucao, ConcludingKeepsTheWorkCancellingUndoesItAtEveryPage)
{
    // Concluded: the returned order's update stays.
    TF_DevolucaoMercadoriaAssistente *a = assistente(0);
    passos(a);
    percorre(a);
    EXPECT_EQ(conta("SELECT DESCONTO_PROMOCIONAL FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500"), 5);
    // Back to 0 before the snapshot. With 5 left in place, the update made on page 0 would change
    // nothing, and the check that there is work to undo would fail for the first case.
    host("UPDATE NOVRA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 0 WHERE SEQUENCIAL_PEDIDO = 500");

    // Cancelled after work on pages 0, 4, 8 and 11 of a re-billing: every table as before, the screen's items gone.
    const QString antes = dump();
    for (int ate : {0, 4, 8, 11}) {
        SCOPED_TRACE(ate);
        delete F_DevolucaoMercadoriaAssistente;
        F_DevolucaoMercadoriaAssistente = nullptr;
        // An item on the screen and a flag already true: the checks after the cancel then prove
        // that it emptied the one and reset the other, not that they were so from the start.
        tela->AdicionaItem(50, 3, 1, QStringLiteral("P"), 20);
        tela->assistente_concluido = true;
        a = assistente(1);
        passos(a);
        a->CurrencyEdit1->SetValue(101);
        a->CurrencyEdit1Exit();
        a->Avancar[6]->Click();
        a->B_GerarPedido->Click();
        // Moves forward until the wanted page, taking the position from the wizard itself: for 11
        // the path is 0, 4, 8, 11, and for 0 nothing is clicked. Page 4 needs its order generated
        // first, so the runs to 8 and 11 also have inserted rows to undo.
        for (int p = 0; p != ate;) {
            if (p == 4)
                a->b_Pedido->Click();
            a->Avancar[size_t(p)]->Click();
            p = a->PaginaAtual();
        }
        ASSERT_EQ(a->PaginaAtual(), ate);
        // Guards the comparison after the cancel: if the steps had written nothing, equal
        // snapshots would prove nothing.
        EXPECT_NE(dump(), antes);
        // "No" keeps everything where it is.
        dialogs->expect(IDNO);
        a->Cancelar[size_t(ate)]->Click();
        EXPECT_TRUE(a->UnidadeAberta());
        EXPECT_EQ(a->PaginaAtual(), ate);
        dialogs->expect(IDYES);
        a->Cancelar[size_t(ate)]->Click();
        EXPECT_EQ(dialogs->lastText(), "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ");
        EXPECT_FALSE(a->UnidadeAberta());
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
        EXPECT_EQ(dump(), antes);
        EXPECT_TRUE(tela->Q_WorkItemPedido->IsEmpty());
        EXPECT_FALSE(tela->assistente_concluido);
    }
    // The reason page cancels without asking.
    delete F_DevolucaoMercadoriaAssistente;
    F_DevolucaoMercadoriaAssistente = nullptr;
    tela->AdicionaItem(50, 3, 1, QStringLiteral("P"), 20);
    // Earlier cancels already left dialogs in the list, so the count is compared with this one
    // instead of with zero.
    const size_t caixas = dialogs->shown.size();
    assistente(0)->Cancelar[6]->Click();
    EXPECT_EQ(dialogs->shown.size(), caixas);
    EXPECT_TRUE(tela->Q_WorkItemPedido->IsEmpty());
}

TEST_F(AssistenteDevolucao, ReasonMustExistAndBeActive)
{
    TF_DevolucaoMercadoriaAssistente *a = assistente(0);
    EXPECT_EQ(a->PaginaAtual(), 6);
    EXPECT_FALSE(a->Avancar[6]->isEnabled());
    EXPECT_FALSE(a->Voltar[0]->isEnabled());
    // The value 0 counts as not filled in and has its own message; an unknown code and an inactive
    // one share the other.
    const std::vector<std::tuple<double, bool, QString>> casos = {
        {0, false, "É necessário informar o motivo da Devolução! "},
        {999, false, "Motivo de devolução não cadastrado ou inativo! "},
        {102, false, "Motivo de devolução não cadastrado ou inativo! "},
        {101, true, QString()},
    };
    for (const auto &[codigo, aceito, mensagem] : casos) {
        SCOPED_TRACE(codigo);
        const size_t antes = dialogs->shown.size();
        a->CurrencyEdit1->SetValue(codigo);
        a->CurrencyEdit1Exit();
        EXPECT_EQ(a->Avancar[6]->isEnabled(), aceito);
        EXPECT_EQ(dialogs->shown.size(), antes + (mensagem.isEmpty() ? 0 : 1));
        if (!mensagem.isEmpty()) {
            EXPECT_EQ(dialogs->lastText(), mensagem);
        }
    }
    EXPECT_EQ(a->Label16->Caption(), "Avaria");

    // The search lists the active reasons; the chosen one is checked at once.
    a->CurrencyEdit1->SetValue(0);
    // One row is expected although two reasons exist, since 102 is inactive. The field was set to
    // 0 above, so the 101 found afterwards can only come from the search.
    modal->expect([&](TForm *) {
        EXPECT_EQ(F_PesquisaGlobal2->Query->RecordCount(), 1);
        EXPECT_EQ(F_PesquisaGlobal2->Query->Fields(0)->AsInteger(), 101);
        return mrOk;
    });
    a->B_PesquisaMotivo->Click();
    EXPECT_EQ(a->CurrencyEdit1->Value(), 101);
    EXPECT_TRUE(a->Avancar[6]->isEnabled());
}

TEST_F(AssistenteDevolucao, AbatementOrderOfTheSameClientAndAgentWithAnOpenTitle)
{
    TF_DevolucaoMercadoriaAssistente *a = assistente(8);
    a->CurrencyEdit1->SetValue(101);
    a->CurrencyEdit1Exit();
    a->Avancar[6]->Click();
    ASSERT_EQ(a->PaginaAtual(), 10);
    EXPECT_FALSE(a->Avancar[10]->isEnabled());
    // The user cannot type in this field; the order comes from the search. The test sets it by
    // code to put unsuitable orders through the same check.
    EXPECT_TRUE(a->CurrencyEdit2->isReadOnly());
    // Refused in turn: an order through another agent, one whose title is paid, and the returned
    // order itself.
    for (double pedido : {601.0, 602.0, 500.0}) {
        a->CurrencyEdit2->SetValue(pedido);
        a->CurrencyEdit2Exit();
        EXPECT_FALSE(a->Avancar[10]->isEnabled()) << pedido;
    }
    EXPECT_EQ(a->sequencial_pedido_abatimento, 0);
    // The search applies the same conditions as the check, so only 600 is listed and taken.
    modal->expect([&](TForm *) {
        EXPECT_EQ(F_PesquisaGlobal2->Query->RecordCount(), 1);
        return mrOk;
    });
    a->B_PesquisaPedido->Click();
    EXPECT_EQ(a->sequencial_pedido_abatimento, 600);
    EXPECT_TRUE(a->Avancar[10]->isEnabled());
    a->Avancar[10]->Click();
    EXPECT_EQ(a->PaginaAtual(), 0);
    // In kind 8 page 0 follows the abatement page, so there is a way back from it, while going
    // forward still waits for the page's own action.
    EXPECT_TRUE(a->Voltar[0]->isEnabled());
    EXPECT_FALSE(a->Avancar[0]->isEnabled());
    // A new showing starts the abatement again.
    a->CancelarClick(6);
    a = assistente(8);
    EXPECT_EQ(a->sequencial_pedido_abatimento, 0);
    EXPECT_EQ(a->PaginaAtual(), 6);
}

TEST_F(AssistenteDevolucao, BackButtonsByKind)
{
    struct Caso {
        int tipo;
        bool integral;
        int pagina;
        int destino;
    };
    // Where pagina and destino are equal, Back does nothing for that kind. The whole-return flag
    // alone does not decide the way: from page 2 it leads to 4 for kind 1, to 0 for kind 0 and
    // nowhere for kind 3.
    const std::vector<Caso> casos = {
        {0, false, 0, 6}, {8, false, 10, 6}, {1, false, 1, 11}, {0, false, 1, 0}, {8, false, 5, 0}, {2, false, 5, 5},
        {5, false, 9, 9}, {1, true, 2, 4},   {0, true, 2, 0},   {3, true, 2, 2},  {0, false, 3, 2}, {1, false, 4, 0},
        {0, false, 4, 4}, {0, false, 7, 1},  {0, false, 8, 4},  {1, false, 11, 8},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("tipo %1 página %2").arg(c.tipo).arg(c.pagina).toStdString());
        TF_DevolucaoMercadoriaAssistente *a = assistente(c.tipo, c.integral);
        // The page is set directly and the handler called with its number, so each rule is tested
        // without walking there and whatever the button's state.
        a->Notebook1->setCurrentIndex(c.pagina);
        a->VoltarClick(c.pagina);
        EXPECT_EQ(a->PaginaAtual(), c.destino);
        // Going back from page 8 lands on page 4 with its Back closed and its forward button open,
        // so the way on from there is forward again.
        if (c.pagina == 8) {
            EXPECT_FALSE(a->Voltar[4]->isEnabled());
            EXPECT_TRUE(a->Avancar[4]->isEnabled());
        }
        a->CancelarClick(6);
    }
    // The form pointer is read after assistente has run, since C++17 evaluates the object before
    // the arguments. isVisibleTo asks whether the button itself is hidden, even if the form is not
    // on screen.
    EXPECT_FALSE(assistente(0)->Voltar[6]->isVisibleTo(F_DevolucaoMercadoriaAssistente));
}

// Page 9 (kind "Classificação") concludes only after its instruction or its payable-title step.
TEST_F(AssistenteDevolucao, ClassificationConcludesOnlyAfterItsStep)
{
    for (const char *passo : {"instrucao", "pagar", "nenhum titulo"}) {
        SCOPED_TRACE(passo);
        delete F_DevolucaoMercadoriaAssistente;
        F_DevolucaoMercadoriaAssistente = nullptr;
        TF_DevolucaoMercadoriaAssistente *a = assistente(6);
        passos(a);
        // Wrapped in QByteArray so that the texts are compared and not the pointers. The
        // replacement must come after passos, which would set the step back to returning 55.
        if (QByteArray(passo) == "nenhum titulo")
            a->passos.tituloPagar = [] { return 0.0; };
        a->CurrencyEdit1->SetValue(101);
        a->CurrencyEdit1Exit();
        a->Avancar[6]->Click();
        a->B_GerarPedido->Click();
        a->Avancar[0]->Click();
        ASSERT_EQ(a->PaginaAtual(), 9);
        EXPECT_EQ(a->Avancar[9]->Caption(), QStringLiteral("&Concluir"));
        EXPECT_FALSE(a->Avancar[9]->isEnabled());
        EXPECT_TRUE(a->B_Instrucao9->isEnabled());
        EXPECT_TRUE(a->B_TituloPagar9->isEnabled());
        if (QByteArray(passo) == "instrucao")
            a->B_Instrucao9->Click();
        else
            a->B_TituloPagar9->Click();
        EXPECT_TRUE(a->Avancar[9]->isEnabled());
        // All three runs open the forward button, but only a payable step that returned 0 leaves
        // Back open; after an instruction or an amount of 55 it is closed.
        EXPECT_EQ(a->Voltar[9]->isEnabled(), QByteArray(passo) == "nenhum titulo");
        a->Avancar[9]->Click();
        EXPECT_TRUE(tela->assistente_concluido);
    }
}

TEST_F(AssistenteDevolucao, ActionStatesAndTheManualExportSetting)
{
    TF_DevolucaoMercadoriaAssistente *a = assistente(1);
    passos(a);
    // An update that reports false leaves page 0 as if untouched: the action can be repeated, Back
    // works, forward stays closed and atualiza_item stays false.
    a->passos.atualizaPedidoDevolvido = [] { return false; };
    a->Notebook1->setCurrentIndex(0);
    a->B_GerarPedido->Click();
    EXPECT_FALSE(a->Avancar[0]->isEnabled());
    EXPECT_TRUE(a->Voltar[0]->isEnabled());
    EXPECT_TRUE(a->B_GerarPedido->isEnabled());
    EXPECT_FALSE(a->atualiza_item);
    // A step that fails still gives its page the way on.
    a->passos.gerarPedido = [] { throw Exception("falhou"); };
    // The error still reaches the caller, yet the page's buttons change as after a success:
    // forward opens and Back closes.
    EXPECT_THROW(a->b_Pedido->Click(), std::exception);
    EXPECT_TRUE(a->Avancar[4]->isEnabled());
    EXPECT_FALSE(a->Voltar[4]->isEnabled());
    // Both settings are tried on the same open wizard, which shows that the setting is read on the
    // way from page 4 to page 8 and not once when the wizard opens.
    for (const auto &[calculo, visivel] : {std::pair{"METODO_A", false}, std::pair{"METODO_E", true}}) {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = '%1'").arg(calculo));
        a->Notebook1->setCurrentIndex(4);
        a->Avancar[4]->Click();
        EXPECT_EQ(a->PaginaAtual(), 8);
        EXPECT_EQ(a->B_ExportacaoManual->isVisibleTo(a->Pagina[8]), visivel) << calculo;
    }
}

TEST_F(AssistenteDevolucao, TheHeaderOfAnOrderWithItsDerivedColumns)
{
    host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) VALUES (51, 510, 'Peça', 2.5)");
    // The two lines use different units, and the totals expected below fit this reckoning: 10 x 20
    // = 200 for the line in "P", and 4 x 2.5 x 10 = 100 for the line in "U", together 300. The
    // second line's weight is 4 x 2.5 = 10, half of the expected 20.
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
         "TIPO_UNIDADE_MEDIDA) VALUES (1, 500, 50, 10, 20, 'P')");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
         "TIPO_UNIDADE_MEDIDA) VALUES (2, 500, 51, 4, 10, 'U')");
    host("UPDATE NOVRA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 500");
    TF_DevolucaoMercadoriaAssistente *a = assistente(1);
    TQuery *q = a->Q_Pedido;
    // The query must be closed and opened again to see what host has changed in the meantime; the
    // test calls this after each change to the order.
    const auto abre = [&] {
        q->Close();
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(500);
        q->Open();
    };
    abre();
    ASSERT_EQ(q->RecordCount(), 1);
    // QUANTIA_ITENS counts the order's lines, 2 here, and not the 14 units in them.
    // CONDICAO_PEDIDO is "ABERTO" for now and turns to "EXPEDIDO" once the order has a
    // SEQUENCIAL_ROMANEIO.
    const std::pair<const char *, QString> esperados[] = {
        {"VALOR_TOTAL", "300"}, {"PESO", "20"}, {"QUANTIA_ITENS", "2"}, {"NOTA_SAIDA", "0"}, {"PEDIDO_MINIMO", "500"},
        {"SITUACAO_PEDIDO", "E"}, {"CONDICAO_PEDIDO", "ABERTO"}, {"VALOR_TOTAL_GERAL", "300"}, {"TOTAL_PESO", "20"}, {"TOTAL_PEDIDO", "1"},
        {"CODIGO_ENTIDADE_CLIENTE", "3000"}, {"NOME_FANTASIA_CLIENTE", "São Jorge"}, {"CODIGO_ENTIDADE_REPRESENTANTE", "200"},
        {"REGIAO_VENDA", "Norte"}, {"NUMERO_TABELA", "70"}, {"CODIGO_CONDICAO_PAGAMENTO", "30D"}, {"DESCRICAO_SITUACAO_CLIENTE", "Normal"},
        {"RAZAO_SOCIAL", "Frigorífico Teste Ltda"}, {"DESCRICAO_EQUIPE_VENDA", ""},
    };
    for (const auto &[coluna, valor] : esperados)
        EXPECT_EQ(q->FieldByName(coluna)->AsString(), valor) << coluna;
    EXPECT_EQ(q->FieldByName("VALOR_TOTAL")->DisplayFormat, ",0.00");
    // With a sales team the other branch gives it; a cancelled order is not read.
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (3, 30, 'Equipe Norte')");
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_EQUIPE_VENDA = 3, SEQUENCIAL_ROMANEIO = 9 WHERE SEQUENCIAL_PEDIDO = 500");
    abre();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("DESCRICAO_EQUIPE_VENDA")->AsString(), "Equipe Norte");
    EXPECT_EQ(q->FieldByName("CONDICAO_PEDIDO")->AsString(), "EXPEDIDO");
    // Written back: empty discounts as 0, an empty market as "I".
    q->Edit();
    q->FieldByName("DESCONTO_ESPECIAL")->Clear();
    q->FieldByName("MERCADO")->Clear();
    q->FieldByName("OBSERVACAO")->SetAsString("Refaturar");
    q->Post();
    // Post only ends the edit in the query's own rows; ApplyUpdates sends them to the database,
    // where the count below looks for them.
    q->ApplyUpdates();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500 AND DESCONTO_ESPECIAL = 0 AND MERCADO = 'I' "
                    "AND OBSERVACAO = 'Refaturar'"),
              1);
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 500");
    abre();
    EXPECT_TRUE(q->IsEmpty());
}

}  // namespace
