// The order list's screen: search by field and period, situation boxes, the name column, the
// "Imprime" tick, the operations (cancel, move, hand-over to load-list assembly, freight check),
// the stock balance and the order print in text mode.
#include "PedidoFixture.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/U_DigitacaoPedidoMover.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "vcl/cxGridDetail.h"

#include <QCoreApplication>

namespace {

// Drives the order list as a user would: a test stores orders with the inherited helpers, opens
// the form, fills the search fields, runs the search handler and reads the rows back from the
// grid. Questions and modal forms are answered from a queue, so each expect() has to come before
// the handler that will ask. Results are checked twice where it matters, in the form's own data
// set and in the stored order by a separate SELECT. The printing tests further down reuse all of
// this through a derived fixture.
class TelaPedidos : public PedidoFixture {
protected:
    TF_DigitacaoPedido *tela()
    {
        TF_DigitacaoPedido *l = lista();
        l->FormShow();
        return l;
    }
    // Every field is set on each call, so nothing carries over from an earlier search: leaving out
    // periodo puts the period back to entry 0, the current day. Field 0 is the order number; field
    // 1 with "=" and an empty text lists whatever the period and the situation boxes let through.
    void pesquisa(TF_DigitacaoPedido *l, int campo, const QString &operador, const QString &texto, int periodo = 0)
    {
        l->ComboCampo->SetItemIndex(campo);
        l->ComboOperador->setCurrentText(operador);
        l->Word_Search->SetText(texto);
        l->ComboPeriodo->SetItemIndex(periodo);
        l->B_LocalizaClick(l->B_Localiza);
    }
    // Reads the rows the view shows, after its filter, not the records of the data set. The sort
    // makes the result independent of the grid's order, but it is a text sort: orders 9, 101 and
    // 1000 come back as "1000", "101", "9".
    QStringList pedidos(TF_DigitacaoPedido *l)
    {
        QStringList r;
        for (int v = 0; v < l->view_Pedido->ViewRowCount(); ++v)
            r << l->view_Pedido->ViewCellText(v, l->view_Pedido->ColumnIndex("NUMERO_PEDIDO"));
        r.sort();
        return r;
    }
    // The column goes into the statement as text, so an expression such as NVL(IMPRESSO, 0) works
    // too; pass literals only. Reading from the database shows what was really stored, whatever
    // the form still displays.
    QVariant pedidoDb(int id, const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(QString::fromLatin1(coluna)).arg(id));
    }
};

TEST(PeriodoPesquisa, WeeksAndMonthsFromTheDay)
{
    QDate i, f;
    // 14 December 2026 is a Monday, the first day of the week here, which is the edge where this
    // week and last week meet.
    const QDate segunda(2026, 12, 14);
    TF_DigitacaoPedido::PeriodoPesquisa(3, segunda, i, f);  // Semana Passada on a Monday
    EXPECT_EQ(i, QDate(2026, 12, 7));
    EXPECT_EQ(f, QDate(2026, 12, 13));
    // The current week runs only up to the given day: on its Monday both ends are that same
    // Monday, not Monday to Sunday.
    TF_DigitacaoPedido::PeriodoPesquisa(2, segunda, i, f);  // Esta Semana
    EXPECT_EQ(i, segunda);
    EXPECT_EQ(f, segunda);
    // Sunday the 20th still closes the week begun on the 14th, so last week is the same 7 to 13 as
    // on the Monday. A week starting on Sunday would give other dates.
    TF_DigitacaoPedido::PeriodoPesquisa(3, QDate(2026, 12, 20), i, f);  // on a Sunday
    EXPECT_EQ(i, QDate(2026, 12, 7));
    EXPECT_EQ(f, QDate(2026, 12, 13));
    TF_DigitacaoPedido::PeriodoPesquisa(5, QDate(2026, 1, 15), i, f);  // Mês Passado across the year
    EXPECT_EQ(i, QDate(2025, 12, 1));
    EXPECT_EQ(f, QDate(2025, 12, 31));
    // 2026 is not a leap year, so the day before 1 March is 28 February. A single-day period has
    // equal ends.
    TF_DigitacaoPedido::PeriodoPesquisa(1, QDate(2026, 3, 1), i, f);  // Ontem
    EXPECT_EQ(i, QDate(2026, 2, 28));
    EXPECT_EQ(f, i);
}

TEST_F(TelaPedidos, OrderNumberEqualsIgnoresPeriodAndSituations)
{
    pedido(101);
    item(1, 101, 51, "U", 2, 10);
    // Order 102 is cancelled and 40 days old, so it fails both the period and the situation
    // filter; only a search that drops both can find it.
    pedido(102, {{"SITUACAO", "C"}, {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 40"}});
    item(2, 102, 51, "U", 2, 10);
    TF_DigitacaoPedido *l = tela();
    l->cbSituacoes->click();  // all off
    // With every box cleared first, this leaves approved orders as the only situation asked for.
    l->cbAprovados->click();
    EXPECT_FALSE(l->cbSituacoes->isChecked());
    pesquisa(l, 0, "=", "102");
    EXPECT_EQ(pedidos(l), QStringList{"102"});
    // The same order is outside today's approved orders.
    pesquisa(l, 1, "=", "");
    EXPECT_EQ(pedidos(l), QStringList{"101"});
    // Typing a number disables the period and situations.
    l->ComboCampo->SetItemIndex(0);
    l->Word_Search->SetText("1");
    // The change handler is called by hand after the text is set, and it is what switches the two
    // filters off on screen.
    l->Word_SearchChange();
    EXPECT_FALSE(l->ComboPeriodo->isEnabled());
    EXPECT_FALSE(l->gbSituacoes->isEnabled());
    // The text is bound, never spliced into the statement: against the number it fails to convert.
    EXPECT_THROW(pesquisa(l, 0, "=", "102' OR '1'='1"), EDatabaseError);
    // Letters for a numeric field fail as a conversion does.
    EXPECT_THROW(pesquisa(l, 1, "=", "ABC"), EDatabaseError);
}

// The order number's column holds a number, and the comparisons read it as one: as text, "1000"
// sorts before "9" and "0101" matches no order.
TEST_F(TelaPedidos, OrderNumberComparisonsReadNumbers)
{
    // The order's key and its number differ on purpose here; without an explicit NUMERO_PEDIDO the
    // two are equal, as the other tests rely on.
    pedido(401, {{"NUMERO_PEDIDO", 9}});
    pedido(402, {{"NUMERO_PEDIDO", 101}});
    pedido(403, {{"NUMERO_PEDIDO", 1000}});
    TF_DigitacaoPedido *l = tela();
    // Compared as text, neither "< 100" nor "> 99" would find any of the three orders: "9" sorts
    // after "100", and "1000", "101" and "9" all sort before "99". The expected lists are in the
    // text order that pedidos() returns.
    const struct {
        const char *operador, *texto;
        QStringList esperado;
    } casos[] = {
        {"<", "100", {"9"}},             // 9 < 100; 101 and 1000 are not
        {">", "99", {"1000", "101"}},    // sorted as text by the helper
        {"=", "0101", {"101"}},          // leading zero: the number 101
        {"<=", "101", {"101", "9"}},
        {">=", "1000", {"1000"}},
        {"<>", "101", {"1000", "9"}},
        {"Iniciado", "10", {"1000", "101"}},  // LIKE still reads the digits
        {"Contendo", "0", {"1000", "101"}},
    };
    // The same three orders serve every case, and the operator and text are added to the failure
    // message so that the failing row can be told apart.
    for (const auto &c : casos) {
        pesquisa(l, 0, QString::fromLatin1(c.operador), QString::fromLatin1(c.texto));
        EXPECT_EQ(pedidos(l), c.esperado) << c.operador << " " << c.texto;
    }
}

// A category that needs approval ("S") keeps its approved orders from a user without the right.
TEST_F(TelaPedidos, AnApprovedOrderOfACategoryNeedingApprovalNeedsTheRight)
{
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 'S' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    // There is no WHERE, so every employee loses the right, whichever one the form looks up.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ALTERA_PEDIDO_APROVADO = 0");
    pedido(101);
    item(1, 101, 51, "U", 2, 10);
    TF_DigitacaoPedido *l = tela();
    l->origem = QStringLiteral("CA");
    pesquisa(l, 0, "=", "101");
    // Stops the test if the order is not shown as approved, because the refusal below depends on
    // that situation together with the category's "S".
    ASSERT_EQ(l->MainTable->FieldByName("SITUACAO_PED")->AsString(), "Aprovado");
    EXPECT_EQ(l->MainTable->FieldByName("CATG_NECESSITA_APROVACAO")->AsString(), "S");
    l->B_AlteraClick(l->B_Altera);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do funcionário!"));
    // The refusal does more than show a message: it also leaves the change button disabled.
    EXPECT_FALSE(l->B_Altera->isEnabled());
    EXPECT_TRUE(modal->shown.empty()) << "the detail does not open";
}

TEST_F(TelaPedidos, EnterOnTheOnlyOrderFoundOpensIt)
{
    pedido(101);
    item(1, 101, 51, "U", 2, 10);
    // The second order makes the two operators differ: "= 101" finds one row, ">= 101" finds two.
    pedido(103);
    TF_DigitacaoPedido *l = tela();
    l->ComboCampo->SetItemIndex(0);
    l->ComboOperador->setCurrentText("=");
    l->Word_Search->SetText("101");
    QString aberto;
    // This runs while the detail form is open, the moment to see which class was opened and which
    // order the list stood on. Returning mrCancel closes it without saving.
    modal->expect([&](TForm *f) {
        aberto = f->metaObject()->className() + QStringLiteral(":") + F_DigitacaoPedido->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsString();
        return mrCancel;
    });
    int key = VK_RETURN;  // the code the form hands the edit for Enter
    l->Word_SearchKeyDown(key);
    EXPECT_EQ(aberto, "TF_DigitacaoPedidoDetalhe:101");
    // Two found: nothing opens.
    l->ComboOperador->setCurrentText(">=");
    l->Word_Search->SetText("101");
    l->Word_SearchKeyDown(key);
    // The count is still the one from the first search; a second opening would make it 2.
    EXPECT_EQ(modal->shown.size(), 1u);
}

// Order 104 fits none of the eight situations, so it tells "no filter" from "a filter naming all
// eight". If either no box or every box were turned into a list of situations, 104 would drop out
// and the count would be 3 instead of 4.
TEST_F(TelaPedidos, NoSituationTickedShowsAllAsAllEightDo)
{
    pedido(101);
    item(1, 101, 51, "U", 2, 10);
    pedido(102, {{"SITUACAO", "C"}});
    pedido(103, {{"FECHADO", 0}});
    // Closed, waiting and below nothing: no display situation at all.
    pedido(104, {{"SITUACAO", "E"}, {"FECHADO", 1}});
    TF_DigitacaoPedido *l = tela();
    pesquisa(l, 1, "=", "");
    const QStringList todas = pedidos(l);
    EXPECT_EQ(todas.size(), 4);
    l->cbSituacoes->click();
    for (TCheckBox *c : {l->cbIncompletos, l->cbPendentes, l->cbAprovados, l->cbEmExpedicao, l->cbFaturados, l->cbCancelados, l->cbReprovados, l->cbExpedidos})
        EXPECT_FALSE(c->isChecked());
    pesquisa(l, 1, "=", "");
    EXPECT_EQ(pedidos(l), todas);
    l->cbCancelados->click();
    pesquisa(l, 1, "=", "");
    EXPECT_EQ(pedidos(l), QStringList{"102"});
    // Ticking the last box ticks "Todas" again.
    l->cbSituacoes->click();
    // All boxes are on at this point. The first click takes one away and "Todas" goes off; the
    // second gives it back and "Todas" returns without being clicked.
    l->cbFaturados->click();
    EXPECT_FALSE(l->cbSituacoes->isChecked());
    l->cbFaturados->click();
    EXPECT_TRUE(l->cbSituacoes->isChecked());
}

TEST_F(TelaPedidos, NameColumnTitleFollowsTheCompany)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET TIPO_NOME_CLIENTE = 'R' WHERE CODIGO_EMPRESA = 1");
    // The parameter has to be stored before lista() gives the form, and the title is checked with
    // no search made.
    TF_DigitacaoPedido *l = lista();
    const int c = l->view_Pedido->ColumnIndex("NOME_CLIENTE");
    EXPECT_EQ(l->view_Pedido->Columns[size_t(c)].Caption, "Razão Social");
}

TEST_F(TelaPedidos, TickingImprimeNeverRunsTheHeaderValidation)
{
    // An order whose header the save validation refuses (its category is inactive).
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    pedido(101);
    pedido(102);
    TF_DigitacaoPedido *l = tela();
    pesquisa(l, 1, "=", "");
    const int col = l->view_Pedido->ColumnIndex("SELECIONA");
    // Goes through the grid's own check column, the path a click takes, so any validation tied to
    // editing the row would show a dialog here.
    l->view_Pedido->ToggleCheck(0, col);
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(l->QuantidadeSelecionados(), 1);
    // The tick must not stay behind as a pending change of the order, or a later save would try to
    // write an order nobody edited.
    EXPECT_FALSE(l->MainTable->UpdatesPending());
    // Both rows end up ticked, the one already ticked included, so the count is 2; the inversion
    // that follows then brings it to 0.
    l->MarcaSelecao(1);
    EXPECT_EQ(l->QuantidadeSelecionados(), 2);
    l->InverteSelecao();
    EXPECT_EQ(l->QuantidadeSelecionados(), 0);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(l->vSelecao);
}

TEST_F(TelaPedidos, ItemsUnderEachOrderOpenAndClose)
{
    pedido(101);
    item(1, 101, 51, "U", 2, 10);
    item(2, 101, 50, "P", 3.5, 20);
    pedido(102);
    item(3, 102, 51, "U", 1, 10);
    TF_DigitacaoPedido *l = tela();
    pesquisa(l, 1, "=", "");
    TcxGridDetailLevel *d = l->view_ItemPedido;
    // The search promises no row order, so the row of order 101 is looked up by its number. The
    // loop relies on 101 being among the rows shown.
    int v101 = 0;
    while (l->view_Pedido->ViewCellText(v101, l->view_Pedido->ColumnIndex("NUMERO_PEDIDO")) != "101")
        ++v101;
    EXPECT_EQ(d->DetailRowCount(v101), 2);
    EXPECT_EQ(d->DetailCellText(v101, 1, 1), "Contrafilé");
    EXPECT_EQ(d->DetailFooterText(v101, 6), "90,00");  // 2 x 10 + 3.5 x 20
    EXPECT_FALSE(d->Expanded(v101));
    // Opening one row leaves the other closed, which is why the count is 1 here and 2 only after
    // ExpandAll().
    d->SetExpanded(v101, true);
    EXPECT_EQ(d->ExpandedCount(), 1);
    d->ExpandAll();
    EXPECT_EQ(d->ExpandedCount(), 2);
    // On screen each open order gets its panel of items under its row.
    l->resize(1200, 720);
    l->show();
    // Row heights and child positions are settled by events posted to the queue, so they are
    // measured only after show() and after those events have been handled.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QWidget *painel = d->DetailWidget(v101);
    ASSERT_NE(painel, nullptr);
    // An open row grows beyond the base height, and the panel begins exactly where the order's own
    // line ends: row top plus base height. Placed any higher, it would cover the order.
    EXPECT_GT(l->view_Pedido->rowHeight(v101), d->baseRowHeight());
    EXPECT_EQ(painel->geometry().top(), l->view_Pedido->rowViewportPosition(v101) + d->baseRowHeight());
    l->hide();
    d->CollapseAll();
    EXPECT_EQ(d->ExpandedCount(), 0);
    // The footer counts orders, not items: two orders with three items between them give "2
    // Pedidos".
    EXPECT_EQ(l->footer_Pedido->Text(l->view_Pedido->ColumnIndex("NUMERO_PEDIDO")), "2 Pedidos");
}

TEST_F(TelaPedidos, CancelRefusedForAnOccurrenceBulletinOrder)
{
    pedido(101);
    host("INSERT INTO NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, SEQUENCIAL_PEDIDO, ID_BOLETIM_OCORRENCIA_DEV) VALUES (1, 101, 77)");
    TF_DigitacaoPedido *l = tela();
    pesquisa(l, 0, "=", "101");
    // The user says yes, and the order is refused all the same. The number 77 in the message is
    // the occurrence bulletin's id, not the id 1 of the linking row.
    dialogs->expect(IDYES);
    EXPECT_FALSE(DispatchEvent([&] { l->B_CancelaClick(); }));
    EXPECT_EQ(dialogs->lastText(), "Não é possivel Cancelar o Pedido 101, ele esta vinculado ao Boletim de Ocorrencia 77");
    // The refusal comes before anything is written and before the form asking for the reason
    // opens: the order stays "A" and no modal form is shown.
    EXPECT_EQ(pedidoDb(101, "SITUACAO").toString(), "A");
    EXPECT_TRUE(modal->shown.empty());
}

TEST_F(TelaPedidos, BilledOrderWithOnlyCancelledNotesAsksTwiceAndIsCancelled)
{
    host("INSERT INTO NOVRA_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES (2, 'Cliente desistiu')");
    pedido(101);
    // A note in situation "C" still makes the order count as billed, so the cancellation asks one
    // question more than usual, but it does not block it. The "I" note of order 102 further down
    // does.
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SITUACAO) "
         "VALUES (1, 5001, '1', 'NFE', 1, 101, 'C')");
    TF_DigitacaoPedido *l = tela();
    pesquisa(l, 0, "=", "101");
    ASSERT_EQ(l->MainTable->FieldByName("CONDICAO_PEDIDO")->AsString(), "FATURADO");
    // Two answers for two questions, in the order they are asked; the second question is checked
    // as shown[1]. The missing-reason message comes after them as a third dialog.
    dialogs->expect(IDYES);
    dialogs->expect(IDYES);
    // Plays the user inside the open reason form: a first confirmation without a reason is refused
    // and leaves the form usable, then reason 2 is chosen and confirmed. The chosen key is what
    // ends up in SEQUENCIAL_MOTIVO_CANCELAMENTO.
    modal->expect([&](TForm *f) {
        auto *c = qobject_cast<TF_DigitacaoPedidoCancelamento *>(f);
        // Without a reason the form stays.
        EXPECT_FALSE(DispatchEvent([&] { c->btnConfirmarClick(); }));
        EXPECT_EQ(dialogs->lastText(), "É Necessário Informar o Motivo de Cancelamento!");
        c->cmbMotivo->SetKeyValue(2);
        c->btnConfirmarClick();
        return mrOk;
    });
    l->B_CancelaClick();
    EXPECT_EQ(dialogs->shown[1].text, "Confirma o cancelamento do pedido?");
    EXPECT_EQ(pedidoDb(101, "SITUACAO").toString(), "C");
    EXPECT_EQ(pedidoDb(101, "SEQUENCIAL_MOTIVO_CANCELAMENTO").toInt(), 2);
    // Refreshed in place: now cancelled, its buttons off.
    EXPECT_EQ(l->MainTable->FieldByName("SITUACAO_PED")->AsString(), "Cancelado");
    // The focused row has not changed, only its content, so the handler that sets the buttons is
    // called by hand.
    l->view_PedidoFocusedRecordChanged();
    EXPECT_FALSE(l->btnCancela->isEnabled());

    // A billed order with a live note is refused.
    pedido(102);
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SITUACAO) "
         "VALUES (2, 5002, '1', 'NFE', 1, 102, 'I')");
    pesquisa(l, 0, "=", "102");
    // One answer is enough here: with a live note the order is refused after the first question,
    // and the confirmation of the cancellation is never reached.
    dialogs->expect(IDYES);
    l->B_CancelaClick();
    EXPECT_EQ(dialogs->lastText(), "É necessário cancelar a(s) nota(s) referente(s) a este pedido! ");
    EXPECT_EQ(pedidoDb(102, "SITUACAO").toString(), "A");
}

// Undoing a card payment by order number. Order 101 is paid by a card species with integration
// type 2, so the result is false and a message says the payment was not cancelled. Number 999
// matches no order here and gives true, so a cancellation with no card payment behind it can go
// on.
TEST_F(TelaPedidos, CardOrderOfAnotherIntegrationTypeSaysSo)
{
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) VALUES (12, 'Cartão', 'CT', 2)");
    pedido(101, {{"ID_ESPECIE_COBRANCA", 12}, {"ID_LINK", "L1"}});
    pedido(102, {{"ID_ESPECIE_COBRANCA", 12}});
    auto *c = CreateForm<TF_DigitacaoPedidoCancelamento>();
    EXPECT_FALSE(c->CancelaPagamentoCartao("101"));
    EXPECT_TRUE(dialogs->lastText().contains("não foi cancelado")) << dialogs->lastText().toStdString();
    // Not a card species: nothing to undo.
    EXPECT_TRUE(CreateForm<TF_DigitacaoPedidoCancelamento>()->CancelaPagamentoCartao("999"));
    delete c;
}

TEST_F(TelaPedidos, MoveRefusedForLoadListCancelledOpenInThatOrder)
{
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
    // This order breaks all three rules at once, so the message shows which is tested first.
    // Clearing one cause at a time brings out the next: load list 900, then cancelled, then open,
    // since FECHADO stays 0 throughout.
    pedido(101, {{"SEQUENCIAL_ROMANEIO", 900}, {"SITUACAO", "C"}, {"FECHADO", 0}});
    TF_DigitacaoPedido *l = tela();
    // Searches again on each try, because the row is changed directly in the database and the form
    // would otherwise judge the values it read before.
    auto tenta = [&] {
        pesquisa(l, 0, "=", "101");
        l->B_MoverPedidoClick();
        return dialogs->lastText();
    };
    EXPECT_EQ(tenta(), "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 900! Por favor verifique.");
    host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL");
    EXPECT_EQ(tenta(), "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique.");
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'A'");
    EXPECT_EQ(tenta(), "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique.");
    EXPECT_TRUE(modal->shown.empty());
}

TEST_F(TelaPedidos, MovingAClosedOrderCopiesItIntoTheOtherCompany)
{
    // A second company has to exist, or there would be nowhere to move the order to.
    host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial Gurupi')");
    pedido(101);
    item(1, 101, 51, "U", 2, 10);
    item(2, 101, 50, "P", 3, 20);
    TF_DigitacaoPedido *l = tela();
    pesquisa(l, 0, "=", "101");
    QString origem;
    // The form already stands on company 2 without a choice being made, so it can be confirmed at
    // once.
    modal->expect([&](TForm *f) {
        auto *m = qobject_cast<TF_DigitacaoPedidoMover *>(f);
        origem = m->txtPedido->Caption() + "|" + m->txtCliente->Caption();
        EXPECT_EQ(m->ComboEmpresa->KeyValue().toInt(), 2);  // the order's own company is not offered
        m->B_ConfirmarClick();
        return mrOk;
    });
    dialogs->expect(IDYES);
    l->B_MoverPedidoClick();
    EXPECT_EQ(origem, QStringLiteral("101|3000 - São Jorge"));
    EXPECT_EQ(dialogs->lastText(), "O Pedido 101 será cancelado na Empresa 1 e será movido para a Empresa 2. Confirma a operação?");
    // The move leaves the original in place, cancelled and pointing to company 2, and creates an
    // approved order there that points back to 101 through SEQUENCIAL_PEDIDO_ORIGEM, with both
    // items copied.
    EXPECT_EQ(pedidoDb(101, "SITUACAO").toString(), "C");
    EXPECT_EQ(pedidoDb(101, "CODIGO_EMPRESA_DESTINO").toInt(), 2);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 2 AND SEQUENCIAL_PEDIDO_ORIGEM = 101 AND SITUACAO = 'A'").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                         "WHERE P.CODIGO_EMPRESA = 2").toInt(),
              2);
    // The server refuses what the screen refuses as well.
    EXPECT_THROW(hostScalar("BEGIN NOVRA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(101, 2); END;"), std::exception);
}

TEST_F(TelaPedidos, GerarRomaneioNeedsTheRightAndHandsOverTheShownRows)
{
    pedido(101);
    pedido(102);
    pedido(103);
    TF_DigitacaoPedido *l = tela();
    pesquisa(l, 1, "=", "");
    EXPECT_FALSE(DispatchEvent([&] { l->B_CarregamentoClick(); }));
    EXPECT_EQ(dialogs->lastText(), "Atenção! Usuário sem permissão para gerar romaneio! Verifique!");

    // The form stays open while the right is granted, and the next click succeeds, so the right is
    // read at the click and not kept from the opening.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1 WHERE USERNAME = 'FATURISTA'");
    // The user filters the grid down to two orders.
    l->view_Pedido->ViewFilter = [](TDataSet *ds, int row) { return ds->rowValue(row, ds->FieldByName("SEQUENCIAL_PEDIDO")->Index()).toInt() != 102; };
    l->view_Pedido->RefreshFilter();
    QStringList entregues;
    // Starts as true so that the false checked at the end can only come from the call itself.
    bool carregamento = true;
    // Stands in for the assembly form and reads what the list handed over: the order keys stored
    // in CLAUSULA_IN under key 2. Returning nullptr means no form is opened.
    TF_DigitacaoPedido::MontagemRomaneio() = [&](TF_DigitacaoPedido *, bool c) -> TForm * {
        carregamento = c;
        auto q = NovaConsulta(QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2 ORDER BY NUMERO"));
        q->Open();
        for (; !q->Eof(); q->Next())
            entregues << q->Fields(0)->AsString();
        return nullptr;
    };
    l->B_CarregamentoClick();
    // The hook belongs to the class, not to this form, and the lambda refers to local variables of
    // this test. Left set, it would outlive them and be called by a later test.
    TF_DigitacaoPedido::MontagemRomaneio() = nullptr;
    EXPECT_EQ(entregues, (QStringList{"101", "103"}));
    EXPECT_FALSE(carregamento);
}

TEST_F(TelaPedidos, FreightModalitiesOfALoadList)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    TF_DigitacaoPedido *l = lista();
    // A load list without orders has nothing to mix and passes.
    EXPECT_TRUE(l->ValidaTipoFretePedidoRomaneio(900));  // no order
    pedido(101, {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_MODALIDADE_FRETE", 1}});
    pedido(102, {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_MODALIDADE_FRETE", 1}});
    EXPECT_TRUE(l->ValidaTipoFretePedidoRomaneio(900));
    EXPECT_TRUE(dialogs->shown.empty());
    // Two orders with modality 1 pass silently; adding one with modality 2 to the same load list
    // makes the result false and shows the message.
    pedido(103, {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_MODALIDADE_FRETE", 2}});
    EXPECT_FALSE(l->ValidaTipoFretePedidoRomaneio(900));
    EXPECT_TRUE(dialogs->lastText().startsWith("Atenção!\rNão podem ser misturados"));
}

TEST_F(TelaPedidos, StockBalanceByRegionOrTeam)
{
    host("INSERT INTO NOVRA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES (1, 1, TRUNC(SYSDATE))");
    host("INSERT INTO NOVRA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES (2, 1, TRUNC(SYSDATE) - 1)");
    host("INSERT INTO NOVRA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (10, 1, 50)");
    host("INSERT INTO NOVRA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (11, 1, 51)");
    host("INSERT INTO NOVRA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (12, 2, 52)");
    // Values are id, product allocation, region, initial, reallocated and sold. Only the first and
    // third rows can appear: the second has nothing allocated and the fourth belongs to
    // yesterday's availability.
    for (const char *sql : {"(1, 10, 0, 100, 20, 30)", "(2, 11, 0, 0, 0, 5)", "(3, 10, 4, 50, 0, 10)", "(4, 12, 0, 70, 0, 0)"})
        host(QStringLiteral("INSERT INTO NOVRA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, "
                            "QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES ") + QString::fromLatin1(sql));
    host("UPDATE NOVRA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R' WHERE CODIGO_EMPRESA = 1");
    TF_DigitacaoPedido *l = tela();
    // With the order number as search field, the "4" typed next is not taken as a region, so the
    // balance is that of region 0.
    l->ComboCampo->SetItemIndex(0);  // Número Pedido: region 0
    l->Word_Search->SetText("4");
    l->ComboPeriodo->SetItemIndex(5);  // the period does not change the date
    // The list is handed over at creation, and the balance form takes the region from its search
    // fields.
    auto *s = CreateForm<TF_DigitacaoPedidoConsultaSaldo>(l);
    s->FormShow();
    TDataSet *ds = s->DS_ConsultaEstoque->DataSet();
    ASSERT_EQ(ds, s->Q_ConsultaEstoqueR);
    ASSERT_EQ(ds->RecordCount(), 1);  // the product allocated 0 is left out, yesterday's too
    EXPECT_EQ(ds->FieldByName("DESCRICAO_PRODUTO")->AsString(), "000500-Contrafilé");
    EXPECT_EQ(ds->FieldByName("REGIAO_VENDA")->AsString(), "000 - -");
    // Stock is initial plus reallocated, 100 + 20 = 120; available takes off the 30 sold, leaving
    // 90.
    EXPECT_EQ(ds->FieldByName("ESTOQUE")->AsFloat(), 120);
    EXPECT_EQ(ds->FieldByName("DISPONIVEL")->AsFloat(), 90);
    delete s;
    // The typed region when the field is "Região de Venda".
    l->ComboCampo->SetItemIndex(6);
    s = CreateForm<TF_DigitacaoPedidoConsultaSaldo>(l);
    s->FormShow();
    EXPECT_EQ(s->Q_ConsultaEstoqueR->FieldByName("DISPONIVEL")->AsFloat(), 40);
    delete s;
    // Neither mode: an empty grid and no print.
    host("UPDATE NOVRA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'X' WHERE CODIGO_EMPRESA = 1");
    // A new form is created after the parameter changes, as the query to show is chosen while the
    // form opens.
    s = CreateForm<TF_DigitacaoPedidoConsultaSaldo>(l);
    s->FormShow();
    EXPECT_EQ(s->DS_ConsultaEstoque->DataSet(), nullptr);
    s->SpeedButton1Click();
    EXPECT_TRUE(modal->shown.empty());
    delete s;
}

// Adds the print form to the list's fixture: form() prepares it for a chosen set of orders,
// paginas() prints them as text pages, and linhaDe() finds a text on a page.
class ImpressaoPedidos : public TelaPedidos {
protected:
    // The keys are stored and the filter marker replaced before the query is opened, so only the
    // given orders print. Layout 1 is the text mode; formato 1 puts one order on a page and 2 puts
    // two. The click handlers are called by hand after each index is set.
    TF_DigitacaoPedidoParametroRelatorio *form(const QList<int> &ids, int formato)
    {
        LimpaClausulaIn(2);
        for (int id : ids)
            InsereClausulaIn(2, id);
        auto *f = CreateForm<TF_DigitacaoPedidoParametroRelatorio>();
        SubstituiTextoSQL(f->Q_Pedidos, "/*FILTRO*/",
                          " AND EXISTS (SELECT 1 FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ");
        f->FormShow();
        f->RadioGroup1->SetItemIndex(1);
        f->RadioGroup1Click();
        f->RadioGroup2->SetItemIndex(formato);
        f->RadioGroup2Click();
        return f;
    }
    // The text pages of the orders.
    QStringList paginas(TF_DigitacaoPedidoParametroRelatorio *f)
    {
        TRDprint rd;
        // The page length follows the format: 33 lines for one order, 66 for two. The line
        // positions checked in the tests depend on it.
        rd.TamanhoQteLinhas = f->RadioGroup2->ItemIndex() == 1 ? 33 : 66;
        rd.Abrir();
        f->Q_Pedidos->Open();
        f->imprimeMatricial(&rd);
        QStringList r;
        for (int p = 1; p <= rd.PageCount(); ++p)
            r << rd.PageText(p);
        // The pages are copied out first, because the job is dropped here.
        rd.Descartar();
        return r;
    }
    // Lines count from 1, as on paper, so 0 is free to mean that the text is not on the page; the
    // tests use it to check absence.
    static int linhaDe(const QString &pagina, const QString &texto)
    {
        const QStringList l = pagina.split('\n');
        for (int i = 0; i < l.size(); ++i)
            if (l[i].contains(texto))
                return i + 1;
        return 0;
    }
};

TEST_F(ImpressaoPedidos, TwoPerPageGoldenAndContinuation)
{
    pedido(101);
    item(1, 101, 51, "U", 2, 10);
    pedido(102);
    item(2, 102, 50, "P", 3.5, 20.125);
    pedido(103);
    item(3, 103, 51, "U", 1, 10);
    auto *f = form({101, 102, 103}, 2);
    const QStringList p = paginas(f);
    ASSERT_EQ(p.size(), 2);
    const QString dia = QDate::currentDate().toString("dd/MM/yyyy");
    const QString regua(80, '-');
    // A line with texts at their columns (1-based); a negative column ends the text there.
    auto linha = [](std::initializer_list<std::pair<int, QString>> textos) {
        QString l(80, ' ');
        for (const auto &[col, t] : textos) {
            const int inicio = col > 0 ? col - 1 : -col - int(t.size());
            l.replace(inicio, t.size(), t);
        }
        while (l.endsWith(' '))
            l.chop(1);
        return l;
    };
    // Covers the top of the first order down to its only item, eleven lines; the rest of the page
    // is checked by position.
    const QStringList golden = {
        "",
        linha({{2, "PEDIDO 101"}, {-80, "DATA " + dia}}),
        regua,
        linha({{2, QStringLiteral("CLIENTE    30 - Açougue São Jorge Ltda")}, {50, "VENDEDOR Carlos"}}),
        linha({{2, "ENDERECO   ,"}, {50, "BAIRRO"}}),
        linha({{2, "CIDADE     Palmas-TO"}, {50, "FONE"}}),
        linha({{2, "COND PAGTO 30 dias - Boleto"}}),
        regua,
        linha({{2, "PRODUTO"}, {10, QStringLiteral("DESCRIÇÃO")}, {52, "UNID."}, {60, "QTDE"}, {-80, QStringLiteral("UNITÁRIO")}}),
        regua,
        linha({{2, "510"}, {10, QStringLiteral("Caixa de hambúrguer")}, {52, "CX"}, {60, "2,00"}, {-80, "10,00"}}),
    };
    EXPECT_EQ(p[0].split('\n').mid(0, golden.size()).join('\n').toStdString(), golden.join('\n').toStdString());
    EXPECT_EQ(linhaDe(p[0], "FAVOR CONFERIR"), 29);
    EXPECT_EQ(linhaDe(p[0], "NAO ACEITAREMOS"), 30);
    EXPECT_EQ(linhaDe(p[0], "PEDIDO 102"), 36);
    EXPECT_EQ(p[0].split('\n')[45 - 1].toStdString(),
              linha({{2, "500"}, {10, QStringLiteral("Contrafilé")}, {52, "KG"}, {60, "3,50"}, {-80, "20,125"}}).toStdString());
    EXPECT_EQ(linhaDe(p[1], "PEDIDO 103"), 2);

    // A long first order goes on to a new page; the next starts at line 35 of it.
    for (int i = 0; i < 25; ++i)
        item(100 + i, 101, 51, "U", 1, 10);
    const QStringList q = paginas(f);
    ASSERT_EQ(q.size(), 3);
    const QStringList l0 = q[0].split('\n');
    // 68 blanks and the 12 characters of the mark end at column 80. The closing notice is held
    // back until the page where the order ends.
    EXPECT_EQ(l0[28 - 1].toStdString(), (QString(68, ' ') + "**Continua**").toStdString());  // s+27, alone
    EXPECT_EQ(linhaDe(q[0], "FAVOR CONFERIR"), 0);
    EXPECT_EQ(linhaDe(q[0], "PEDIDO 102"), 0);
    const QStringList l1 = q[1].split('\n');
    EXPECT_TRUE(l1[12 - 1].startsWith(" 510"));  // items go on from s+11
    EXPECT_EQ(linhaDe(q[1], "FAVOR CONFERIR"), 29);
    EXPECT_EQ(linhaDe(q[1], "PEDIDO 102"), 36);
    EXPECT_EQ(linhaDe(q[1], "PEDIDO 103"), 0);
    EXPECT_EQ(linhaDe(q[2], "PEDIDO 103"), 2);
    // No line carries two texts.
    for (const QString &pg : q)
        for (const QString &linha : pg.split('\n'))
            EXPECT_FALSE(linha.contains("Continua") && linha.trimmed() != "**Continua**") << linha.toStdString();
    delete f;
}

TEST_F(ImpressaoPedidos, ReportsPutOneOrTwoOrdersOnAPage)
{
    for (int id : {101, 102, 103}) {
        pedido(id);
        item(id, id, 51, "U", 1, 10);
    }
    auto *f = form({101, 102, 103}, 2);
    f->RadioGroup1->SetItemIndex(0);
    f->RadioGroup1Click();
    f->Q_Pedidos->Open();
    // Three orders, two to a page, need two pages; with one to a page they need three.
    EXPECT_EQ(f->Report1->Prepare().pageCount(), 2);
    f->RadioGroup2->SetItemIndex(1);
    EXPECT_EQ(f->Report1->Prepare().pageCount(), 3);
    // The page header marks the handed-over orders as printed.
    EXPECT_EQ(pedidoDb(103, "IMPRESSO").toInt(), 1);
    delete f;
}

TEST_F(ImpressaoPedidos, OnePerPageAndContinuousRefused)
{
    pedido(101);
    pedido(102);
    auto *f = form({101, 102}, 1);
    const QStringList p = paginas(f);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(linhaDe(p[0], "PEDIDO 101"), 2);
    EXPECT_EQ(linhaDe(p[1], "PEDIDO 102"), 2);
    f->RadioGroup2->SetItemIndex(0);
    f->RadioGroup2Click();
    // The refused choice does not go back to the format chosen before, which was 1; the form
    // settles on 2.
    EXPECT_EQ(dialogs->lastText(), "Opção não permitida para \"Venda (Matricial)\"");
    EXPECT_EQ(f->RadioGroup2->ItemIndex(), 2);
    delete f;
}

TEST_F(ImpressaoPedidos, ModelBFixesLayoutAndFormat)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 1");
    pedido(101);
    TF_DigitacaoPedido *l = tela();
    pesquisa(l, 0, "=", "101");
    // Created from the list with an order found, unlike form(), and no option is set by the test:
    // the layout and format checked below come from model "B" alone.
    auto *f = CreateForm<TF_DigitacaoPedidoParametroRelatorio>(l);
    f->FormShow();
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f->RadioGroup2->ItemIndex(), 1);
    EXPECT_FALSE(f->RadioGroup1->isEnabled());
    EXPECT_FALSE(f->RadioGroup2->isEnabled());
    EXPECT_FALSE(f->CheckBox2->isEnabled());
    delete f;
}

TEST_F(ImpressaoPedidos, OnlyUnprintedOrdersPrintAndExactlyThoseAreMarked)
{
    // The three orders split the cases: 101 is handed over but already printed, 102 is handed over
    // and unprinted, and 103 is unprinted but not handed over. Only 102 may print and be marked.
    pedido(101, {{"IMPRESSO", 1}});
    pedido(102);
    pedido(103);  // not handed over
    auto *f = form({101, 102}, 1);
    f->RadioGroup1->SetItemIndex(2);
    f->RadioGroup1Click();
    ASSERT_TRUE(f->CheckBox2->isEnabled());
    f->CheckBox2->setChecked(true);
    // Values no print could give, so a preview that never opened fails the checks.
    int paginas = -1, pedidosImpressos = -1;
    // The counts are taken while the preview is open, when the report and its query hold exactly
    // what is being printed.
    modal->expect([&](TForm *) {
        paginas = f->Report2->PageCount();
        pedidosImpressos = f->Q_Pedidos->RecordCount();
        return mrCancel;
    });
    f->B_VisualizaClick(f->B_Visualiza);
    EXPECT_EQ(pedidosImpressos, 1);
    EXPECT_GE(paginas, 1);
    EXPECT_EQ(pedidoDb(102, "IMPRESSO").toInt(), 1);
    // NVL turns a column never filled in into 0, so both an empty mark and a zero count as not
    // printed.
    EXPECT_EQ(pedidoDb(103, "NVL(IMPRESSO, 0)").toInt(), 0);
    delete f;
}

}  // namespace
