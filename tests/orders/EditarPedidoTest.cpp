// One order of a load list opened in the order detail as the billing workspace does: the list is
// created unshown and narrowed to the order, the detail edits it modally, and both forms are gone
// afterwards; what the detail's show sets up for the order and the user.
#include "PedidoFixture.h"

#include "orders/U_EditarPedido.h"

namespace {

class EditarPedido : public PedidoFixture {
protected:
    void SetUp() override
    {
        PedidoFixture::SetUp();
        host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
        pedido(801, {{"SEQUENCIAL_ROMANEIO", 900}, {"DATA_ENTREGA", "SQL:TRUNC(SYSDATE) + 2"}, {"SITUACAO_SINTEGRA", "N"}});
        pedido(802, {{"SEQUENCIAL_ROMANEIO", 900}, {"SITUACAO", "F"}});
        item(1, 801, 51, "U", 2, 10);
        // The orders' species is one of their client's: the detail checks it when it shows.
        host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (30, 9)");
    }
};

TEST_F(EditarPedido, TheOrderOpensInEditStateAndBothFormsGoAway)
{
    bool visto = false;
    modal->expect([&](TForm *f) {
        auto *d = qobject_cast<TF_DigitacaoPedidoDetalhe *>(f);
        EXPECT_NE(d, nullptr);
        EXPECT_EQ(d, F_DigitacaoPedidoDetalhe);
        EXPECT_NE(F_DigitacaoPedido, nullptr);
        EXPECT_FALSE(F_DigitacaoPedido->isVisible());
        EXPECT_EQ(F_DigitacaoPedido->origem, "CA");
        TQuery *q = F_DigitacaoPedido->MainTable;
        EXPECT_EQ(d->MainTable, q);
        EXPECT_EQ(q->State(), TDataSetState::dsEdit);
        EXPECT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 801);
        EXPECT_TRUE(d->FEdicaoDoRomaneio);
        EXPECT_EQ(d->edNumeroPedido->Text(), "801");
        EXPECT_EQ(d->DBEdit4->Text(), "3000");
        // Client's state through its entity; the category may change; the delivery date is ticked.
        EXPECT_EQ(d->vUf_Cliente, "TO");
        EXPECT_TRUE(d->DBEdit3->isEnabled());
        EXPECT_TRUE(d->CheckBox1->isChecked());
        EXPECT_TRUE(d->AdrockDBDateTimeEdit1->isEnabled());
        EXPECT_EQ(d->lbSituacaoSefaz->Caption(), QStringLiteral("Não foi possível consultar..."));
        EXPECT_FALSE(d->DBEdit4->isEnabled());
        EXPECT_FALSE(d->DBEdit1->isEnabled());
        // The order is closed: read-only but for its item grid, the close button reopens it.
        EXPECT_EQ(d->B_FecharPedido->Caption(), "&Reabrir");
        EXPECT_FALSE(d->btnHabilitaPedido->isEnabled());
        EXPECT_FALSE(d->B_Adiciona->isEnabled());
        EXPECT_TRUE(d->grdItens->isEnabled());
        EXPECT_EQ(F_DigitacaoPedido->Q_Observacoes->State(), TDataSetState::dsEdit);
        visto = true;
        return mrCancel;
    });
    EditarPedidoRomaneio(nullptr, 1, 801, QDate::currentDate());
    EXPECT_TRUE(visto);
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
}

TEST_F(EditarPedido, ABilledOrderKeepsItsCategory)
{
    modal->expect([](TForm *f) {
        auto *d = static_cast<TF_DigitacaoPedidoDetalhe *>(f);
        EXPECT_EQ(d->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 802);
        EXPECT_FALSE(d->DBEdit3->isEnabled());
        EXPECT_FALSE(d->b_categoria->isEnabled());
        EXPECT_FALSE(d->CheckBox1->isChecked());
        EXPECT_FALSE(d->btnHabilitaPedido->isEnabled());
        return mrCancel;
    });
    EditarPedidoRomaneio(nullptr, 1, 802, QDate::currentDate());
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(EditarPedido, GlobalsAreClearedAlsoOnErrorAndAMissingOrderOpensNothing)
{
    modal->expect([](TForm *) -> TModalResult { throw std::runtime_error("falha no detalhe"); });
    EXPECT_THROW(EditarPedidoRomaneio(nullptr, 1, 801, QDate::currentDate()), std::runtime_error);
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);

    // Another day than the order's issue date finds nothing: no new order is started.
    EditarPedidoRomaneio(nullptr, 1, 801, QDate::currentDate().addDays(-1));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Pedido 801 não encontrado!")});
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO").toInt(), 2);
}

TEST_F(EditarPedido, ANewOrderTypedByAnAgentStartsWithThatAgent)
{
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ID_ENTIDADE = 200");
    TF_DigitacaoPedido *l = lista();
    TQuery *q = abreLista();
    F_DigitacaoPedidoDetalhe = CreateForm<TF_DigitacaoPedidoDetalhe>(l);
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_DigitacaoPedidoDetalhe *>(f);
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        EXPECT_EQ(q->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->AsInteger(), 200);
        EXPECT_EQ(q->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 20);
        EXPECT_EQ(q->FieldByName("NOME_FANTASIA_REPRESENTANTE")->AsString(), "Carlos");
        EXPECT_EQ(q->FieldByName("FORMA_PEDIDO")->AsString(), "T");
        EXPECT_TRUE(d->vRepresentanteDigitando);
        EXPECT_EQ(d->vTipoRepresentante, "V");
        EXPECT_TRUE(d->DBEdit1->isEnabled());
        EXPECT_TRUE(d->DBEdit4->isEnabled());
        EXPECT_FALSE(d->TabSheet1->TabVisible());
        return mrCancel;
    });
    dialogs->expect(IDNO);  // the new order is not saved
    F_DigitacaoPedidoDetalhe->NovoRegistro(q);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);

    // A user who is no agent starts with no agent.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ID_ENTIDADE = 100");
    modal->expect([&](TForm *) {
        EXPECT_TRUE(q->FieldByName("CODIGO_REPRESENTANTE")->IsNull());
        EXPECT_TRUE(q->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->IsNull());
        return mrCancel;
    });
    dialogs->expect(IDNO);
    F_DigitacaoPedidoDetalhe->NovoRegistro(q);
}

}  // namespace
