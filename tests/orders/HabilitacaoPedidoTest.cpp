// Enabling an order whose client could not be checked at the registry (the approver's second
// login, the reason, the client occurrence), bulletin re-billing items and their load list,
// composition items, the transfer-order lock and the card history.
#include "DetalhePedidoFixture.h"

#include "framework/U_Login_Confirmacao.h"
#include "orders/U_CortePedido.h"
#include "orders/U_HistoricoTransacaoPagamento.h"
#include "orders/U_MotivoSintegra.h"
#include "returns/U_BoletimRefaturamento.h"

namespace {

// Shared starting point for the approval tests: an open order 801 with registry status 'N', a
// typist who may ask for approval, and two possible approvers who differ in their right. The
// helpers queue answers for modal forms, so a test calls them before the click that opens those
// forms, in the order in which the forms will appear.
class HabilitacaoPedido : public DetalhePedido {
protected:
    QString supervisor, conferente;  // the logins of the approver with and without the right
    void SetUp() override
    {
        // The base fixture goes first, because the statements below need its database and its
        // rows, such as entity 200 and the employee FATURISTA.
        DetalhePedido::SetUp();
        // The names returned by makeUser are the ones stored in FUNCIONARIO and typed at the
        // login, so the account and its employee row always match.
        supervisor = database.makeUser(QStringLiteral("SUPERVISOR"), QStringLiteral("Sup3r-Visor"));
        conferente = database.makeUser(QStringLiteral("CONFERENTE"), QStringLiteral("C0nf-erente"));
        // The typist needs the right too: without it the click is refused before a login is
        // offered, and the tests would never reach the approver's check.
        host("UPDATE NOVRA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1 WHERE USERNAME = 'FATURISTA'");
        const QString funcionario = QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, LIBERA_PEDIDO_SEM_SINTEGRA) "
                                                   "VALUES (:ID, :NOME, :USUARIO, :LIBERA)");
        host(funcionario, {{"ID", 2}, {"NOME", "Supervisor"}, {"USUARIO", supervisor}, {"LIBERA", 1}});
        host(funcionario, {{"ID", 3}, {"NOME", "Conferente"}, {"USUARIO", conferente}, {"LIBERA", 0}});
        host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 200");
        // An open order (FECHADO 0) with status 'N' is the state in which the screen enables
        // btnHabilitaPedido.
        pedido(801, {{"FECHADO", 0}, {"SITUACAO_SINTEGRA", "N"}, {"SEQUENCIAL_REGIAO_VENDA", 4}});
        // Item 1 holds product 51. The bulletin, composition and batch tests count on this row
        // being on the order.
        item(1, 801, 51, "U", 10, 20);
    }
    void entra(const QString &usuario, const QString &senha)
    {
        // The lambda runs later, when the modal opens, so it copies the texts: the caller's
        // temporary strings are gone by then. It uses EXPECT with an explicit return because
        // ASSERT macros can't be used in a function that returns a value.
        modal->expect([=, this](TForm *form) {
            auto *login = dynamic_cast<TF_Login_Confirmacao *>(form);
            EXPECT_NE(login, nullptr);
            if (!login)
                return mrCancel;
            login->Usuario->SetText(usuario);
            login->Senha->SetText(senha);
            login->B_OK->Click();
            // A form still visible after OK has refused the login, so it is cancelled to let the
            // modal call end. One that closed by itself needs no further answer.
            return login->isVisible() ? mrCancel : mrNone;
        });
    }
    // The reason form: `texto` typed, then "&Ok" (or "&Cancelar").
    void motivo(const QString &texto, bool confirma = true, bool *ficouAberta = nullptr)
    {
        // Queue this after entra, since the reason is asked once the login is accepted. The
        // pointer ficouAberta is copied, not the bool behind it, so the caller's variable must
        // live until the click has returned.
        modal->expect([=, this](TForm *form) {
            auto *m = dynamic_cast<TF_MotivoSintegra *>(form);
            EXPECT_NE(m, nullptr);
            if (!m)
                return mrCancel;
            if (!confirma) {
                m->SpeedButton1->Click();
                return mrNone;
            }
            if (ficouAberta) {
                // An empty reason first: refused, the form stays.
                m->B_Sair->Click();
                *ficouAberta = m->isVisible() && !m->ok;
            }
            // With ficouAberta given, this is the second attempt on the same form, which shows
            // that a refused empty reason can still be completed.
            m->Memo1->SetText(texto);
            m->B_Sair->Click();
            return mrNone;
        });
    }
    // Counts client occurrences with TIPO_CONSULTA 'O'. The condition is appended as raw SQL after
    // an AND, so one containing OR needs its own parentheses; the default counts every row of that
    // type.
    int ocorrencias(const QString &onde = QStringLiteral("1 = 1"))
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_CLIENTE WHERE TIPO_CONSULTA = 'O' AND ") + onde).toInt();
    }
};

TEST_F(HabilitacaoPedido, ApproverLogsInAndTheReasonIsRecordedWithHim)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    ASSERT_TRUE(d->btnHabilitaPedido->isEnabled());
    entra(supervisor, "Sup3r-Visor");
    bool ficouAberta = false;
    motivo("Cliente confirmado por telefone", true, &ficouAberta);
    d->btnHabilitaPedidoClick(d->btnHabilitaPedido);
    EXPECT_TRUE(ficouAberta);
    // The refusal of the empty reason is still the last message, so the successful attempt after
    // it showed none.
    EXPECT_TRUE(dialogs->lastText().contains("Informe um Motivo!"));
    // 'N' became 'F' in the database, not just on the screen, so enabling also saves the order.
    EXPECT_EQ(hostScalar("SELECT SITUACAO_SINTEGRA FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toString(), "F");
    EXPECT_EQ(d->lbSituacaoSefaz->Caption(), QStringLiteral("HABILITADO PELO USUÁRIO"));
    EXPECT_FALSE(d->btnHabilitaPedido->isEnabled());
    // Saving would end the edit. The main table has to be back in edit so that the typist can go
    // on with the order.
    EXPECT_EQ(F_DigitacaoPedido->MainTable->State(), TDataSetState::dsEdit);
    // The occurrence carries the typist's login in USUARIO, and USUARIO_LIBERACAO stays null.
    // Client 30 is the client of the order.
    EXPECT_EQ(ocorrencias("CODIGO_CLIENTE = 30 AND HISTORICO = 'Cliente confirmado por telefone' AND USUARIO = 'FATURISTA' AND TIPO_OCORRENCIA = 0 "
                          "AND USUARIO_LIBERACAO IS NULL"),
              1);
    // The unfiltered count shows that the refused empty reason left no row of its own.
    EXPECT_EQ(ocorrencias(), 1);
}

// An occurrence that cannot be written is told, and the order is not enabled.
TEST_F(HabilitacaoPedido, AnOccurrenceNotWrittenIsToldAndTheOrderStaysAsItWas)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    const QString legenda = d->lbSituacaoSefaz->Caption();
    // Dropped after the screen is open, so that opening works normally and the failure comes when
    // the occurrence needs its number.
    host("DROP SEQUENCE NOVRA_FIN.SQ_OCORRENCIA_CLIENTE");
    entra(supervisor, "Sup3r-Visor");
    motivo("Cliente confirmado por telefone");
    d->btnHabilitaPedidoClick(d->btnHabilitaPedido);
    EXPECT_TRUE(dialogs->lastText().startsWith("Não foi possível registrar a ocorrência do cliente; o pedido não foi habilitado.")) << dialogs->lastText().toStdString();
    // The status must not run ahead of the occurrence: database, caption and button all keep their
    // earlier state, so the typist can try again.
    EXPECT_EQ(hostScalar("SELECT SITUACAO_SINTEGRA FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toString(), "N");
    EXPECT_EQ(d->lbSituacaoSefaz->Caption(), legenda);
    EXPECT_TRUE(d->btnHabilitaPedido->isEnabled());
    EXPECT_EQ(ocorrencias(), 0);
}

TEST_F(HabilitacaoPedido, RefusalsAndCancelLeaveTheOrderAsItWas)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The approver's own right decides, not the typist's.
    entra(conferente, "C0nf-erente");
    // Only a login is queued here. If the reason form opened for an approver without the right, it
    // would be an unexpected modal.
    d->btnHabilitaPedidoClick(d->btnHabilitaPedido);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário sem permissão para Habilitar o Pedido"));
    EXPECT_EQ(ocorrencias(), 0);

    // Cancel on the reason: saved unchanged, still in edit, nothing recorded.
    entra(supervisor, "Sup3r-Visor");
    motivo(QString(), false);
    // The login succeeds this time, so the order stays at 'N' because of the cancelled reason
    // alone.
    d->btnHabilitaPedidoClick(d->btnHabilitaPedido);
    EXPECT_EQ(hostScalar("SELECT SITUACAO_SINTEGRA FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toString(), "N");
    EXPECT_EQ(F_DigitacaoPedido->MainTable->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(d->btnHabilitaPedido->isEnabled());
    EXPECT_EQ(ocorrencias(), 0);

    // A typist without the right gets no login at all (an unexpected modal would fail the test).
    for (const char *sql : {"UPDATE NOVRA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0 WHERE USERNAME = 'FATURISTA'",
                            "DELETE FROM NOVRA_RH.FUNCIONARIO WHERE USERNAME = 'FATURISTA'"}) {
        // A right of 0 and a missing employee row must give the same refusal. The UPDATE has to
        // come first, as after the DELETE it would find no row to change.
        host(sql);
        // The same text was already shown earlier in this test; without clearing, an old message
        // could satisfy the check below.
        dialogs->shown.clear();
        d->btnHabilitaPedidoClick(d->btnHabilitaPedido);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário sem permissão para Habilitar o Pedido")) << sql;
    }
    EXPECT_EQ(ocorrencias(), 0);
}

// Adds a returned load and its bulletin to the order of the base fixture. The tests then add the
// bulletin's items through the screen or call the re-billing functions directly.
class RefaturamentoPedido : public HabilitacaoPedido {
protected:
    void SetUp() override
    {
        HabilitacaoPedido::SetUp();
        // With 'H' the items can be added without an approver; the test that wants the approval
        // step sets the status back to 'N'.
        host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'H' WHERE SEQUENCIAL_PEDIDO = 801");
        // Load list 70 brought the goods back; bulletin 5 asks to re-bill products 50 and 52, and 51 (already on the order).
        host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, UF_PLACA, PLACA_CARRETA) VALUES (70, 1, 'ABC1234', 'TO', 'XYZ 9876')");
        host("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, REFATURAMENTO, PENDENTE_REFATURAMENTO) "
             "VALUES (5, 1, 70, 1, 1)");
        int id = 1;
        // Quantity and weight differ for each product, so a mix-up between the two columns shows
        // in the results: product 50 came back as 4 with a weight of 10.
        for (auto [produto, qtd, peso] : {std::tuple{50, 4.0, 10.0}, std::tuple{51, 2.0, 20.0}, std::tuple{52, 3.0, 9.0}})
            host("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA) VALUES (:i, 5, 700, :p, :q, :w, 3, 'KG')",
                 {{"i", id++}, {"p", produto}, {"q", qtd}, {"w", peso}});
    }
    // Opens order 801 as if it came from the bulletin. The origin has to be set before FormShow is
    // run again, because that is where the screen adapts to it; the bulletin's id is then given to
    // the form directly.
    TF_DigitacaoPedidoDetalhe *abreBoletim()
    {
        TF_DigitacaoPedidoDetalhe *d = abre(801);
        lista()->origem = QStringLiteral("BO");
        d->FormShow();
        d->vIdBoletimOcorrenciaDev = 5;
        return d;
    }
};

TEST_F(RefaturamentoPedido, BulletinItemsSkipWhatIsThereOrDoneAndTheOrderGoesOnTheBulletinsLoadList)
{
    // Product 52 was re-billed in full by an earlier order of the bulletin.
    pedido(802, {{"FECHADO", 1}});
    // The dispatched quantity 3 equals the bulletin's 3 for product 52, so nothing of it is left
    // to re-bill.
    item(2, 802, 52, "P", 9, 3, {{"QUANTIDADE_EXPEDIDO", 3}});
    // This link makes order 802 count as a re-billing of bulletin 5.
    host("INSERT INTO NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (900, 5, 802)");
    TF_DigitacaoPedidoDetalhe *d = abreBoletim();
    ASSERT_TRUE(d->gbAdicionaItensBO->isVisibleTo(d));
    d->B_AdicionaItensClick(d->B_AdicionaItens);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), 2) << "51 was there, 52 done: only 50";
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801 AND SEQUENCIAL_PRODUTO = 51").toInt(), 1);
    // No traceability: shipped by "B" with the bulletin's quantity and weight; weight items by weight.
    EXPECT_EQ(hostScalar("SELECT MODO_EMBARQUE || '/' || QUANTIDADE || '/' || QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_PESO || '/' || EXPEDIDO "
                         "FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801 AND SEQUENCIAL_PRODUTO = 50")
                  .toString(),
              "B/10/4/10/1");
    EXPECT_EQ(hostScalar("SELECT EXPEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), 1);
    // A new load list with the returned load's transport, the plate written with its blank.
    const double romaneio = hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toDouble();
    EXPECT_GT(romaneio, 0);
    // 'ABC1234' becomes "ABC 1234", while the trailer plate already has its blank and stays as it
    // is. The final "11" is two flags, LIBERADO 1 and EXPEDIDO 1.
    EXPECT_EQ(hostScalar("SELECT PLACA_VEICULO || '|' || PLACA_CARRETA || '|' || LIBERADO || EXPEDIDO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
                         {{"r", romaneio}})
                  .toString(),
              "ABC 1234|XYZ 9876|11");
    // The one click also closes the order and links it to the bulletin, which is how later orders
    // find what was already re-billed.
    EXPECT_EQ(hostScalar("SELECT FECHADO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 801 AND ID_BOLETIM_OCORRENCIA_DEV = 5").toInt(), 1);
    // The second re-billing order of the bulletin lands on the same load list while the first is open.
    TRefaturamento estado;
    pedido(803, {{"FECHADO", 0}});
    // Called without the screen and with a fresh state, so the load list has to be found through
    // the database and not through something remembered from the first order.
    GeraRomaneioRefaturamento(estado, 803, 5);
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 803").toDouble(), romaneio);
}

// The bulletin's re-billing state reaches its screen only while the screen edits the bulletin.
TEST_F(RefaturamentoPedido, TheStateReachesTheBulletinOnlyWhileItIsEdited)
{
    // The row says re-billing yes and pending 0, the opposite of the state filled in below, so a
    // read of the row is visible in both fields.
    host("UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET REFATURAMENTO = 1, PENDENTE_REFATURAMENTO = 0 WHERE ID_BOLETIM_OCORRENCIA_DEV = 5");
    TRefaturamento estado;
    estado.idBoletimOcorrenciaDev = 5;
    estado.pendenteRefaturamento = 1;
    estado.descRefaturamento = QStringLiteral("NÃO");
    refaturamento::AtualizaSituacaoRefaturamento(estado);
    EXPECT_EQ(estado.pendenteRefaturamento, 1);
    EXPECT_EQ(estado.descRefaturamento, QStringLiteral("NÃO"));
    // The same call now copies the row: pending goes from 1 to 0 and the description from "NÃO" to
    // "SIM".
    estado.boletimEmEdicao = true;
    refaturamento::AtualizaSituacaoRefaturamento(estado);
    EXPECT_EQ(estado.pendenteRefaturamento, 0);
    EXPECT_EQ(estado.descRefaturamento, QStringLiteral("SIM"));
}

TEST_F(RefaturamentoPedido, AFailedLoadListUndoesTheOrderAndATracedCompanyLocksQuantities)
{
    // The next load-list number is taken: the new load list cannot be written.
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)");
    // The failing half uses an order of its own, because the failure removes the order; 801 must
    // survive for the second half.
    pedido(804, {{"FECHADO", 0}});
    item(4, 804, 51, "U", 1, 1);
    TF_DigitacaoPedidoDetalhe *e = abre(804);
    lista()->origem = QStringLiteral("BO");
    e->FormShow();
    e->vIdBoletimOcorrenciaDev = 5;
    e->B_AdicionaItensClick(e->B_AdicionaItens);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Não foi possível incluir o pedido. \rProblemas ao Gerar o Romaneio! \r"))) << dialogs->lastText().toStdString();
    // The order existed before the click, yet it is gone together with its items: the undo covers
    // the whole order, not just the added lines.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 804").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 804").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT PENDENTE_REFATURAMENTO FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 5").toInt(), 0);
    // The first screen is destroyed and its global pointer cleared before another is opened, so
    // nothing later can reach the deleted form.
    delete F_DigitacaoPedidoDetalhe;
    F_DigitacaoPedidoDetalhe = nullptr;

    // Set only now, so that order 804 went through the route without traceability.
    host("UPDATE NOVRA_VEN.PARAMETROS SET RASTREABILIDADE_REFATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    TF_DigitacaoPedidoDetalhe *d = abreBoletim();
    d->B_AdicionaItensClick(d->B_AdicionaItens);
    // With traceability the same product 50 gives "L/1/0/0" where the other route gives mode "B"
    // with 4 and 10: the quantity is locked, and dispatched quantity and weight start at zero.
    EXPECT_EQ(hostScalar("SELECT MODO_EMBARQUE || '/' || TRAVA_QTDE_ITEM_REFATURADO || '/' || QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_PESO "
                         "FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801 AND SEQUENCIAL_PRODUTO = 50")
                  .toString(),
              "L/1/0/0");
    // NVL lets null and 0 both count as not dispatched.
    EXPECT_EQ(hostScalar("SELECT NVL(EXPEDIDO, 0) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), 0);
}

TEST_F(RefaturamentoPedido, NotQueriedClientNeedsTheApproverBeforeBulletinItems)
{
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N' WHERE SEQUENCIAL_PEDIDO = 801");
    TF_DigitacaoPedidoDetalhe *d = abreBoletim();
    // The screen asks a question before the login appears, so a Yes has to be queued along with
    // the login, again for each attempt.
    dialogs->expect(IDYES);
    entra(conferente, "C0nf-erente");
    d->B_AdicionaItensClick(d->B_AdicionaItens);
    EXPECT_EQ(campo("SITUACAO_SINTEGRA")->AsString(), "N");
    // The refused approver stops the whole action: the one item is the product 51 that was there
    // from the start.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), 1);
    dialogs->expect(IDYES);
    // No reason form is queued on this route: the approver's login alone takes the status to 'F'.
    entra(supervisor, "Sup3r-Visor");
    d->B_AdicionaItensClick(d->B_AdicionaItens);
    EXPECT_EQ(campo("SITUACAO_SINTEGRA")->AsString(), "F");
}

TEST_F(RefaturamentoPedido, CompositionReplacesTheItemByZeroItems)
{
    TF_DigitacaoPedidoDetalhe *d = abreBoletim();
    // Enabled by hand, so the test does not depend on the state the screen gave the button.
    d->b_Composicao->setEnabled(true);
    // Product 51 has no components yet, so the item has to stay on the order.
    d->b_ComposicaoClick(d->b_Composicao);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este produto não possui composição!"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), 1);
    // Each component is defined with quantity 2, so the zero total checked below shows that this
    // quantity is not carried over to the new items.
    for (int filho : {50, 52, 53})
        host("INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (51, :f, 2)", {{"f", filho}});
    host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (53, 530, 'Costela', 1)");
    d->b_ComposicaoClick(d->b_Composicao);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801 AND SEQUENCIAL_PRODUTO = 51").toInt(), 0);
    // "3/0/0/B" reads as three items, total quantity 0, total unit price 0 and mode "B". If the
    // quantities were null instead of zero, SUM would give null and leave that place empty.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) || '/' || SUM(VALOR_UNITARIO) || '/' || MIN(MODO_EMBARQUE) FROM NOVRA_VEN.ITEM_PEDIDO "
                         "WHERE SEQUENCIAL_PEDIDO = 801")
                  .toString(),
              "3/0/0/B");
    // Product 53 was created with this flag at 1, and the new item takes it from the product.
    EXPECT_EQ(hostScalar("SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801 AND SEQUENCIAL_PRODUTO = 53").toInt(), 1);
    // The screen's own query must already show the three new items, without being reopened by the
    // test.
    EXPECT_EQ(d->Q_Item_Pedido->RecordCount(), 3);
}

TEST_F(HabilitacaoPedido, TransferOrderOpensReadOnlyAndCardHistoryShowsItsRows)
{
    // Inserted before the order is opened, because the lock is decided while the screen opens.
    host("INSERT INTO NOVRA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 801)");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    EXPECT_TRUE(d->v_gerado_automatico_ordem_transferencia);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Pedido Gerado Automaticamente através do processo de Ordem de Transferência.")));
    // Leaving must stay possible on a locked order, while adding, enabling and editing are off.
    EXPECT_TRUE(d->B_Sair->isEnabled());
    EXPECT_FALSE(d->B_Adiciona->isEnabled());
    EXPECT_FALSE(d->btnHabilitaPedido->isEnabled());
    EXPECT_FALSE(d->DBEdit5->isEnabled());

    // Only reply '05' gets a meaning. The second transaction has reply '99', which is not
    // registered, so its reason column comes out empty.
    host("INSERT INTO NOVRA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) VALUES ('05', 'Não autorizada')");
    host("INSERT INTO NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, VALOR, STATUS, MOTIVO) "
         "VALUES (1, 801, 'A', SYSDATE - 1, 150.5, 3, '05')");
    host("INSERT INTO NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, VALOR, STATUS, MOTIVO) "
         "VALUES (2, 801, 'V', SYSDATE, 150.5, 9, '99')");
    QStringList linhas;
    // Capturing by reference works here because the modal opens and closes inside the click below,
    // while linhas still exists.
    modal->expect([&](TForm *f) {
        auto *h = dynamic_cast<TF_HistoricoTransacaoPagamento *>(f);
        EXPECT_NE(h, nullptr);
        if (!h)
            return mrCancel;
        // The columns read are operation, value, status and reason.
        for (int r = 0; r < h->cxGridTransacaoDBTV->ViewRowCount(); ++r)
            linhas << h->cxGridTransacaoDBTV->ViewCellText(r, 0) + "|" + h->cxGridTransacaoDBTV->ViewCellText(r, 4) + "|" +
                          h->cxGridTransacaoDBTV->ViewCellText(r, 5) + "|" + h->cxGridTransacaoDBTV->ViewCellText(r, 6);
        h->B_Sair->Click();
        return mrNone;
    });
    d->btnSituacaoPagamentoClick(d->btnSituacaoPagamento);
    // The codes are shown as words, 'A' with status 3 as "Pré-Autorização Crédito" and "Negado",
    // 'V' with 9 as "Captura de Valor" and "Chargeback". The older row comes first, and 150.5 is
    // written "150,50".
    EXPECT_EQ(linhas, QStringList({QStringLiteral("Pré-Autorização Crédito|150,50|Negado|Não autorizada"), QStringLiteral("Captura de Valor|150,50|Chargeback|")}));
}

TEST_F(HabilitacaoPedido, ReturnNoteMustBeAnOpenNoteOfABulletinCategory)
{
    host("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, SOLICITAR_BOLETIM_OCORRENCIA) VALUES (3, 'Devolução', 1)");
    host("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, SOLICITAR_BOLETIM_OCORRENCIA) VALUES (4, 'Compra', 0)");
    // Note 60 meets both conditions. Note 61 fails only by its situation 'F' and note 62 only by
    // its category, so each refusal tests one condition. The printed number is the key plus 100,
    // which keeps the two apart.
    for (auto [nota, categoria, situacao] : {std::tuple{60, 3, "A"}, std::tuple{61, 3, "F"}, std::tuple{62, 4, "A"}})
        host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA, SITUACAO, CODIGO_CLIENTE, NOTA_ENTRADA, SERIE) "
             "VALUES (:n, 1, :c, :s, 30, :n + 100, '1')",
             {{"n", nota}, {"c", categoria}, {"s", situacao}});
    abre(801);
    TF_DigitacaoPedidoDetalhe *d = F_DigitacaoPedidoDetalhe;
    // The field takes the note's key 60; leaving the control looks it up and fills in the printed
    // number 160.
    campo("NOTA_DEVOLUCAO")->SetAsInteger(60);
    d->DBNotaDevolucaoExit(d->DBNotaDevolucao);
    EXPECT_TRUE(d->NotaDevolucao_Ok);
    EXPECT_EQ(campo("DESC_ENTRADA_DEV")->AsString(), QStringLiteral("Nota: 160 Série: 1"));
    EXPECT_EQ(campo("NRO_NOTA_DEV")->AsString(), "160");
    for (int recusada : {61, 62}) {
        campo("NOTA_DEVOLUCAO")->SetAsInteger(recusada);
        // The message is shown first, then EAbort interrupts the exit. NotaDevolucao_Ok was true
        // after note 60, so the refusal has to reset it.
        EXPECT_THROW(d->DBNotaDevolucaoExit(d->DBNotaDevolucao), EAbort) << recusada;
        EXPECT_FALSE(d->NotaDevolucao_Ok);
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Atenção! Nota de Devolução não está aberta"))) << recusada;
    }
}

TEST_F(HabilitacaoPedido, CutButtonsOpenTheirScreensAndAnItemWithBatchesIsNotCut)
{
    // The company parameter is set before the order is opened, as the state of the cut buttons is
    // settled by then.
    host("UPDATE NOVRA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    ASSERT_TRUE(d->btnListaCortesProdutos->isEnabled());
    bool lista = false, corte = false;
    // The form's type is all that is checked; mrCancel closes it at once, so nothing is cut.
    modal->expect([&](TForm *f) {
        lista = dynamic_cast<TF_DigitacaoPedidoListaCortesProdutos *>(f) != nullptr;
        return mrCancel;
    });
    d->btnListaCortesProdutosClick(d->btnListaCortesProdutos);
    EXPECT_TRUE(lista);
    modal->expect([&](TForm *f) {
        corte = dynamic_cast<TF_DigitacaoPedidoCorteProduto *>(f) != nullptr;
        return mrCancel;
    });
    d->btnCortarProdutoPedidoClick(d->btnCortarProdutoPedido);
    EXPECT_TRUE(corte);

    // One batch row for item 1 is enough to count the item as being in dispatch and to block the
    // cut.
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 1)");
    EXPECT_FALSE(d->PodeCortarProduto(QString(), 1));
    // The message names the product by its code 510, not by the key 51 stored in the item.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: O produto 510 - Caixa de hambúrguer encontra-se em expedição! Não será possível realizar o corte de produtos."));
    EXPECT_TRUE(d->PodeCortarProduto(QString(), 999)) << "an unknown item has no batches";
}

}  // namespace
