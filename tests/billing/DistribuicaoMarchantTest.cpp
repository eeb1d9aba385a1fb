// The meat trader's distribution among its clients, by quantity and by weight, its searches and
// the notes the billing run makes of it.
#include "BillingFixture.h"
#include "TestSupport.h"
#include "billing/U_DistribuicaoMarchant.h"
#include "vcl/cxGridBanded.h"
#include "billing/U_DistribuicaoMarchantPeso.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"

#include <QRegularExpression>
#include <memory>

// Sets up load list 8001 with the trader's order 801 (client 10, agent 5) and the clients it may
// be split among, then opens the workspace on it. Tests open a screen with abre(), add items
// through adiciona(), which plays the user in the item dialog, and judge the outcome by restante()
// for the screen's list and banco() for the tables. Dialog answers have to be queued before the
// click that asks for them. Products go by two keys: codes 101, 102 and 103 are typed, while the
// tables and PesoProposto use ids 1, 2 and 3.
class DistribuicaoFixture : public BillingFixture {
protected:
    // The rows come before the workspace opens, and the workspace must stand on 8001 before a
    // screen is made, because abre() passes no load list to it.
    void SetUp() override
    {
        BillingFixture::SetUp();
        // Product 102 is a kit of two of product 103. Clients 10, 11 and 12 are open to agent 5,
        // 13 is blocked and 14 belongs to agent 6. Condition "28" is allowed for situation 1,
        // while "90" exists but is not allowed, which gives the tests a refusal to provoke.
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 102, 'Kit churrasco')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (3, 103, 'Picanha')",
                 "UPDATE NOVRA_VEN.PRODUTO SET PESO_BRUTO = 24, CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1",
                 "INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (2, 3, 2)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, CODIGO_SITUACAO) VALUES (12, 'Casa de Carnes', 'Casa', 'TO', 1)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, CODIGO_SITUACAO) VALUES (13, 'Bloqueado Ltda', 'Bloq', 'TO', 1)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, CODIGO_SITUACAO) VALUES (14, 'Outro Agente', 'Outro', 'TO', 1)",
                 "UPDATE NOVRA_FIN.CLIENTE SET CODIGO_SITUACAO = 1 WHERE CODIGO_CLIENTE IN (10, 11)",
                 "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (10, 5)",
                 "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (11, 5)",
                 "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (12, 5)",
                 "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (13, 5)",
                 "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (14, 6)",
                 // 12: blocked once, released later the same day (the greater id decides); 13: blocked.
                 "INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, TRUNC(SYSDATE), 'B', 12)",
                 "INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (2, TRUNC(SYSDATE), 'L', 12)",
                 "INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (3, TRUNC(SYSDATE) - 1, 'L', 13)",
                 "INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (4, TRUNC(SYSDATE), 'B', 13)",
                 "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (7, '28', '28 dias')",
                 "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (8, '90', '90 dias')",
                 "INSERT INTO NOVRA_FIN.CONDICAO_SITUACAO (CODIGO_SITUACAO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 7)",
             })
            host(QString::fromUtf8(sql));
        romaneio(8001, 1, "QKT4B21", "TO", "", "DISTRIBUIR", "'C'");
        pedido(801, 8001, "A", 10, 1, 10, "CODIGO_REPRESENTANTE", "5");
        // This sets the price on every item the order has so far. The kit has to be inserted after
        // it, or its 50.00 would become 20.00.
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 20 WHERE SEQUENCIAL_PEDIDO = 801");
        // A kit of 3 (two picanhas each) at 50.00; ten boxes of 25.5 kg of product 101.
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "VALOR_UNITARIO) VALUES (8011, 801, 2, 3, 3, 50)");
        // Ten boxes of 25.5 kg make 255 kg shipped. Their average differs on purpose from the
        // product's own 24 kg, so the by-weight test can tell which average was used.
        for (int i = 0; i < 10; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, SEQUENCIAL_PRODUTO) "
                                "VALUES (%1, 8010, 25.5, 1)")
                     .arg(90000 + i));
        empresaDaSessao(1);
        f = abreWorkspace();
        f->ReabreRomaneio(0);
        ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 8001));
    }

    // Runs FormShow by hand without showing the window, so a test that needs a visible screen
    // calls Show() itself. The caller owns the screen and it goes away with the pointer.
    template <class T>
    std::unique_ptr<T> abre()
    {
        auto tela = std::make_unique<T>();
        tela->FormShow();
        return tela;
    }

    // Adds one item for `cliente` through the item dialog: the product code and the quantity as
    // typed, and the weight when given.
    enum class Fim { Grava, Recusa, SemDialogo };
    // `fim` says how the add should end: Grava saves, Recusa opens the dialog and has the save
    // refused, SemDialogo is turned down before a dialog opens. A negative `peso` leaves the
    // weight untouched, whereas 0 would be typed. The closing check on pending() fails if an
    // expected dialog never came.
    void adiciona(TF_DistribuicaoMarchant *tela, int cliente, int produto, double qtde, double peso = -1, Fim fim = Fim::Grava)
    {
        const QString condicao = QStringLiteral("28");
        tela->Edit_Cliente->SetText(QString::number(cliente));
        // The exit handlers are called by hand because no focus moves here. The client goes first,
        // since the condition is checked against that client.
        tela->Edit_ClienteExit();
        tela->Edit_Condicao->SetText(condicao);
        tela->Edit_CondicaoExit();
        if (fim != Fim::SemDialogo)
            modal->expect([=](TForm *form) {
            // This runs inside the b_adiciona click below, while the dialog is open. It captures
            // by value, so it holds its own copies of the arguments.
            auto *d = qobject_cast<TF_DistribuicaoMarchantDetalhe *>(form);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            TQuery *itens = tela->Q_ItemDistribuicao;
            // The product and its exit handler come before the quantity, because the quantity that
            // can still be given depends on the product.
            itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(produto);
            d->DBEdit_ProdutoExit();
            itens->FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(qtde);
            d->DBEdit_QuantidadeExit();
            // Typed after the quantity's exit handler, so that the weight is the last value
            // entered before the save.
            if (peso >= 0)
                itens->FieldByName(QStringLiteral("PESO_MARCHANT"))->SetAsFloat(peso);
            // A refused save can raise EAbort. It is swallowed so that the dialog still closes
            // with a result, and the tests read the outcome from the tables and the dialogs shown.
            try {
                d->B_Grava->Click();
            } catch (const EAbort &) {
            }
            if (fim == Fim::Recusa)
                dialogs->expect(IDNO);  // "Dados alterados": leave the refused item
            return mrCancel;
        });
        tela->b_adiciona->Click();
        EXPECT_EQ(modal->pending(), 0);
    }

    // Refreshes the list and then walks it for the product code. A product that is fully
    // distributed stays listed with 0, so -1 can only mean that it is not in the list.
    double restante(TF_DistribuicaoMarchant *tela, int produto)
    {
        tela->Atualiza();
        for (tela->Q_Produto->First(); !tela->Q_Produto->Eof(); tela->Q_Produto->Next())
            if (tela->Q_Produto->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsInteger() == produto)
                return tela->Q_Produto->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        return -1;  // not listed
    }

    // Reads a single value as a number, be it a count, an id or a price. Text that is not a number
    // reads as 0, so it suits numeric columns only.
    double banco(const QString &sql) { return hostScalar(sql).toDouble(); }

    TF_Faturamento *f = nullptr;
};

// The order offers 10 of product 101 and, through its three kits, 6 of product 103. The adds use
// up both, and the check on leaving depends on nothing being left.
TEST_F(DistribuicaoFixture, ByQuantitySplitsTheOrderAmongClientsAndCapsAtTheRemainder)
{
    auto tela = abre<TF_DistribuicaoMarchant>();
    EXPECT_DOUBLE_EQ(restante(tela.get(), 101), 10);
    EXPECT_DOUBLE_EQ(restante(tela.get(), 103), 6);  // the kit's components: 3 x 2
    EXPECT_DOUBLE_EQ(restante(tela.get(), 102), -1);  // a composed product is split by its components

    struct Caso {
        int cliente, produto;
        double digitada, gravada, restante;
        const char *aviso;
    };
    // The rows build on each other and must keep their order: 10 less 4 leaves 6, so the 7 typed
    // next is cut to 6 and leaves 0; then 6 less 5 leaves 1, and the last piece brings it to 0.
    const Caso casos[] = {
        {11, 101, 4, 4, 6, nullptr},
        {12, 101, 7, 6, 0, "Quantidade Informada maior que disponível ! Qtde a ser inserida: 6"},
        {11, 103, 5, 5, 1, nullptr},
        {12, 103, 1, 1, 0, nullptr},
    };
    for (const Caso &c : casos) {
        // Remembers where the new dialogs begin, so the notice is looked up as the first one of
        // this add even if others follow. The ASSERT keeps that index in range.
        const size_t antes = dialogs->shown.size();
        adiciona(tela.get(), c.cliente, c.produto, c.digitada);
        if (c.aviso) {
            ASSERT_GT(dialogs->shown.size(), antes);
            EXPECT_EQ(dialogs->shown[antes].text, QString::fromUtf8(c.aviso));
        }
        // Each pair of client and product occurs once in the table of cases, so this query finds a
        // single row.
        EXPECT_DOUBLE_EQ(banco(QStringLiteral("SELECT I.QUANTIDADE FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM I JOIN NOVRA_VEN.DISTRIBUICAO_MARCHANT D "
                                              "ON D.ID_DISTRIBUICAO_MARCHANT = I.ID_DISTRIBUICAO_MARCHANT JOIN NOVRA_VEN.PRODUTO P ON "
                                              "P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE D.CODIGO_CLIENTE = %1 AND P.CODIGO_PRODUTO = %2")
                                   .arg(c.cliente)
                                   .arg(c.produto)),
                         c.gravada)
            << c.cliente << " " << c.produto;
        EXPECT_DOUBLE_EQ(restante(tela.get(), c.produto), c.restante) << c.produto;
    }
    // One distribution per client, with its condition; the component takes its share of the kit's
    // price (50.00 for two picanhas: 25.00 each) and points at the kit's order item for the billing.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = 801"), 2);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 7"), 2);
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR_UNITARIO FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE SEQUENCIAL_PRODUTO = 3 AND QUANTIDADE = 5"), 50.0 / 2);
    EXPECT_DOUBLE_EQ(banco("SELECT SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE SEQUENCIAL_PRODUTO = 3 AND QUANTIDADE = 5"), 8011);
    // Quantity 4 singles out client 11's row. A plain product keeps the order item's own price,
    // with no share to work out.
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR_UNITARIO FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE SEQUENCIAL_PRODUTO = 1 AND QUANTIDADE = 4"), 20);

    // Everything distributed: leaving asks nothing.
    tela->Show();  // Sair only acts on a screen that is shown
    const size_t antes = dialogs->shown.size();
    tela->B_Sair->Click();
    EXPECT_EQ(dialogs->shown.size(), antes);
    EXPECT_FALSE(tela->isVisible());
}

// Client 13's latest history row is a block, and client 14 belongs to another agent; this screen
// gives the same message for both.
TEST_F(DistribuicaoFixture, RefusedClientsConditionsAndEmptyItemsLeaveNothing)
{
    auto tela = abre<TF_DistribuicaoMarchant>();
    for (int cliente : {13, 14}) {
        tela->Edit_Cliente->SetText(QString::number(cliente));
        tela->Edit_ClienteExit();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Cliente bloqueado ou não pertence a este Agente!")) << cliente;
    }
    // 12 was blocked and released on the same day: the later row decides.
    const size_t antes = dialogs->shown.size();
    tela->Edit_Cliente->SetText(QStringLiteral("12"));
    tela->Edit_ClienteExit();
    EXPECT_EQ(dialogs->shown.size(), antes);
    EXPECT_EQ(tela->Label_Cliente->Caption(), QStringLiteral("Casa"));
    // A condition the client's situation does not allow.
    tela->Edit_Condicao->SetText(QStringLiteral("90"));
    // "90" is a real condition, but the set-up links situation 1 to "28" alone, so the refusal
    // comes from that link and not from an unknown code.
    tela->Edit_CondicaoExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Condição de Pagamento inexistente ou não permitida para este cliente ! "));

    // An item of quantity 0 is refused and its save rolled back; leaving deletes the empty header.
    adiciona(tela.get(), 12, 101, 0, -1, Fim::Recusa);
    // The item is gone but its header stays: the refusal takes back the item's save and not the
    // distribution opened for it. That leaves the empty header which the exit below has to clear.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 0);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT"), 1);
    // The answer is queued for the question about undistributed items. The notice about empty
    // distributions comes after it, which is why lastText() finds the notice.
    dialogs->expect(IDYES);  // "Não foram distribuídos todos os itens deste Pedido. Deseja sair? "
    tela->Show();  // Sair only acts on a screen that is shown
    tela->B_Sair->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."));
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT"), 0);
}

// Client 11 takes 3 of product 101, client 12 takes 2 of it and 4 of product 103, so 10 - 3 - 2 =
// 5 are left. Undoing client 12 must give back its share and leave client 11's alone.
TEST_F(DistribuicaoFixture, UndoingADistributionRestoresTheStateBefore)
{
    auto tela = abre<TF_DistribuicaoMarchant>();
    adiciona(tela.get(), 11, 101, 3);
    adiciona(tela.get(), 12, 101, 2);
    adiciona(tela.get(), 12, 103, 4);
    EXPECT_DOUBLE_EQ(restante(tela.get(), 101), 5);
    // The database hands out the id, so it is read back by client instead of being assumed.
    const double id12 = banco("SELECT ID_DISTRIBUICAO_MARCHANT FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE CODIGO_CLIENTE = 12");
    // Typing the id loads its client and condition.
    tela->Edit_Distribuicao->SetText(QString::number(id12));
    tela->Edit_DistribuicaoExit();
    EXPECT_EQ(tela->Edit_Cliente->Text(), QStringLiteral("12"));
    EXPECT_EQ(tela->Q_ItemDistribuicao->RecordCount(), 2);

    // Answering No must change nothing, so all three items are still there. Yes then removes
    // client 12's header with its two items and leaves client 11's single one.
    dialogs->expect(IDNO);
    tela->b_desfaz->Click();
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 3);
    dialogs->expect(IDYES);
    tela->b_desfaz->Click();
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Deseja desfazer a Distribuição %1 ?").arg(id12));
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE CODIGO_CLIENTE = 12"), 0);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 1);
    // The 2 pieces of product 101 come back, 5 + 2 = 7, and product 103 is whole again at 6.
    EXPECT_DOUBLE_EQ(restante(tela.get(), 101), 7);
    EXPECT_DOUBLE_EQ(restante(tela.get(), 103), 6);
    EXPECT_EQ(tela->Edit_Distribuicao->Text(), QStringLiteral("0"));
}

// PesoProposto gives no value until the product has a recorded weight, so the test first saves one
// with a typed weight and only then compares the three averages.
TEST_F(DistribuicaoFixture, ByWeightProposesTheChosenAverageOnceTheProductHasAWeight)
{
    auto tela = abre<TF_DistribuicaoMarchantPeso>();
    // The field starts hidden and appears once a client that already has a distribution is
    // entered, as the species test below checks.
    EXPECT_TRUE(tela->Edit_Distribuicao->isHidden());
    // "A Distribuir" gathers the three averages under the band "Média Peso".
    ASSERT_NE(tela->viewProdutoPeso, nullptr);
    TcxGridDBBandedTableView *v = tela->viewProdutoPeso;
    ASSERT_EQ(v->Bands.size(), 2u);
    EXPECT_EQ(v->Bands[1].Caption, QStringLiteral("Média Peso"));
    QStringList media;
    // Keeps the captions of the columns placed in the second band, in the view's own order, so a
    // column moved to another band or place fails the comparison.
    for (int c : v->ColumnsInBandOrder(false))
        if (v->Position(c).BandIndex == 1)
            media << v->Columns[size_t(c)].Caption;
    EXPECT_EQ(media, (QStringList{"Produto", "Embarcado", "Distribuído"}));
    // The first distribution of a product gets no proposal: the typed weight stays.
    adiciona(tela.get(), 11, 101, 4, 100);
    EXPECT_DOUBLE_EQ(banco("SELECT PESO_MARCHANT FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 100);

    // 255 kg shipped for 10 pieces, 100 kg of 4 given: 155 kg left for 6.
    struct Caso {
        // The index in the radio group: 0 for the product's average, 1 for the shipped one, 2 for
        // the average of what is left.
        int escolha;
        double qtde, proposto;
    };
    // For 2 pieces: 24 x 2 = 48; 255 / 10 x 2 = 51; (255 - 100) / (10 - 4) x 2, about 51.67. Half
    // a piece is proposed a full average of about 25.83 and not half of it.
    const Caso casos[] = {
        {0, 2, 48},                // product's average 24
        {1, 2, 51},                // shipped average 25.5
        {2, 2, 155.0 / 6 * 2},     // what is left to distribute, per piece left
        {2, 0.5, 155.0 / 6},       // below one piece: one average weight
    };
    for (const Caso &c : casos) {
        tela->cxRadioGroup1->SetItemIndex(c.escolha);
        // The third average is a repeating fraction, hence the tolerance. Reading through the
        // optional relies on the weight saved for product 101 above.
        EXPECT_NEAR(*tela->PesoProposto(1, c.qtde), c.proposto, 1e-9) << c.escolha << " " << c.qtde;
    }
    EXPECT_FALSE(tela->PesoProposto(3, 2).has_value());  // no weight of 103 yet

    // Saved through the dialog, the proposal replaces the typed weight; the list takes it off.
    tela->cxRadioGroup1->SetItemIndex(1);
    // No weight is passed, so the 51 that is saved can only come from the proposal: 25.5 x 2.
    adiciona(tela.get(), 12, 101, 2);
    EXPECT_DOUBLE_EQ(banco("SELECT PESO_MARCHANT FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE QUANTIDADE = 2"), 51);
    tela->Atualiza();
    ASSERT_TRUE(tela->Q_Produto->Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 1));
    // 255 - 100 - 51 leaves 104 kg, and 10 - 4 - 2 leaves 4 pieces.
    EXPECT_DOUBLE_EQ(tela->Q_Produto->FieldByName(QStringLiteral("PESO_A_DISTRIBUIR"))->AsFloat(), 104);
    EXPECT_DOUBLE_EQ(tela->Q_Produto->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 4);
}

// The first add has to stop before the item dialog, so it is made with SemDialogo, and the count
// of 0 shows that no header was left behind either.
TEST_F(DistribuicaoFixture, ByWeightEachAddOfANewClientMakesADistributionAndTheSpeciesIsChecked)
{
    auto tela = abre<TF_DistribuicaoMarchantPeso>();
    tela->Edit_Especie->SetText(QStringLiteral("1"));  // "CO" without account set-up
    adiciona(tela.get(), 11, 101, 1, 10, Fim::SemDialogo);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! "));
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT"), 0);

    tela->Edit_Especie->SetText(QStringLiteral("2"));  // another type passes
    adiciona(tela.get(), 11, 101, 1, 10);
    // The distribution number is put back to 0 first, so that the one shown afterwards was found
    // through the client and not kept from the add.
    tela->Edit_Distribuicao->SetText(QStringLiteral("0"));
    tela->Edit_Cliente->SetText(QStringLiteral("11"));
    // Leaving the client field finds the distribution and shows its field.
    tela->Edit_ClienteExit();
    EXPECT_FALSE(tela->Edit_Distribuicao->isHidden());
    // The species typed on the screen is recorded in the distribution's header.
    EXPECT_EQ(banco("SELECT ID_ESPECIE_COBRANCA FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT"), 2);
    // The by-weight screen has a message of its own for a blocked client, different from the
    // by-quantity one.
    tela->Edit_Cliente->SetText(QStringLiteral("13"));
    tela->Edit_ClienteExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Cliente bloqueado!"));
}

TEST_F(DistribuicaoFixture, TheWorkspaceButtonOpensTheScreenTheParameterNames)
{
    for (const char *modo : {"A", "M"}) {
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = '%1' WHERE CODIGO_EMPRESA = 1").arg(QLatin1String(modo)));
        // The workspace holds the parameters in an open query, so it is reopened to pick up the
        // value just written.
        f->Q_Parametros->Close();
        f->Q_Parametros->Open();
        modal->expect([](TForm *form) {
            // This cast succeeds for both screens, because the by-weight one is also a
            // TF_DistribuicaoMarchant. The class name checked after the click is what tells them
            // apart.
            EXPECT_TRUE(qobject_cast<TF_DistribuicaoMarchant *>(form));
            return mrCancel;
        });
        f->b_distribuir->Click();
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(modal->shown.back(), QLatin1String(modo) == QLatin1String("A") ? QStringLiteral("TF_DistribuicaoMarchant")
                                                                                : QStringLiteral("TF_DistribuicaoMarchantPeso"));
    }
    // Both global pointers must be null again once the screens have closed.
    EXPECT_EQ(F_DistribuicaoMarchant, nullptr);
    EXPECT_EQ(F_DistribuicaoMarchantPeso, nullptr);
}

// The billing run bills what the screen recorded: each distribution item's product, quantity and
// price, with the distribution's payment condition for the client's titles.
TEST_F(DistribuicaoFixture, TheBillingRunBillsTheDistributedItemsOnTheClientsCondition)
{
    // Condition 9 gives the trader instalments at 14, 28 and 42 days, unlike the clients' "28".
    // The latter gets its single instalment here, because the fixture creates it without one.
    for (const char *sql : {
             // The trader's order pays in three instalments; the clients' "28" in one at 28 days.
             "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (9, '14/28/42', 'Marchante')",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (1, 9, 1, 14)",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (2, 9, 2, 28)",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (3, 9, 3, 42)",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (4, 7, 1, 28)",
             "UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 9, EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 801",
             "UPDATE NOVRA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'A', DESABILITAR_PESAGEM_BALANCAO = 1",
             "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0",
         })
        host(QString::fromUtf8(sql));
    {
        // The screen lives in its own block and is gone before the billing run, which therefore
        // works from what was saved in the tables.
        auto tela = abre<TF_DistribuicaoMarchant>();
        adiciona(tela.get(), 11, 101, 4);  // 4 of the order's 10 at its 20.00
        adiciona(tela.get(), 12, 103, 5);  // 5 picanhas of the 3 kits (6 pieces), each half a kit
        adiciona(tela.get(), 11, 103, 1);  // and the last one
    }
    // Sealed, the load list is ready to bill; billed on 12/03/2025.
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-8001' WHERE SEQUENCIAL_ROMANEIO = 8001");
    f->cbAptosFaturar->SetChecked(true);
    // The list is reopened after the seal is written, so that the row shows its new state; the
    // ASSERT on 'A' stops the test here if it does not.
    f->ReabreRomaneio(8001);
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 8001));
    ASSERT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString(), QStringLiteral("A"));
    // The load list is marked as selected, and the mark is posted before the billing button is
    // pressed.
    f->Q_Romaneio->Edit();
    f->Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->SetAsInteger(1);
    f->Q_Romaneio->Post();
    const QDate dia(2025, 3, 12);
    // Fixes the billing date, so that the due dates do not depend on the day the test runs.
    f->AdrockDateTimeEdit3->setDate(dia);
    dialogs->expect(IDYES);  // "Confirma a geração do Faturamento ?"
    f->b_faturar->click();
    ASSERT_EQ(dialogs->lastText(), QStringLiteral("Processamento Concluído!"));

    // Flattens a result into one string, columns joined by '|' and rows by " ; ", so that a whole
    // table is compared at once and a failure prints it readably. The queries need their ORDER BY
    // for this.
    auto linhas = [this](const char *sql) {
        QStringList out;
        for (const auto &row : host(QString::fromLatin1(sql)).result.rows) {
            QStringList c;
            for (const QVariant &v : row)
                c << v.toString();
            out << c.join(QLatin1Char('|'));
        }
        return out.join(QStringLiteral(" ; ")).toStdString();
    };
    // 12/03/2025 plus 28 days is 09/04/2025, written in the same format as the TO_CHAR in the
    // query on the titles.
    const QString vencimento = dia.addDays(28).toString(QStringLiteral("dd/MM/yyyy"));
    // QString::number drops trailing zeros, so 80.0 becomes "80" and matches how the values come
    // back from the query.
    auto valor = [](double v) { return QString::number(v); };
    // One note per client, each item with its own product, quantity and price: a picanha at half
    // the kit's 50.00, so the six pieces bill the three kits' 150.00 and no more.
    const double picanha = 50.0 / 2;
    // Client 11 is billed 4 x 20 = 80 plus one picanha at 25, a note of 105; client 12 is billed 5
    // x 25 = 125.
    EXPECT_EQ(linhas("SELECT N.CODIGO_CLIENTE, I.CODIGO_PRODUTO, I.DESCRICAO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, N.VALOR_TOTAL "
                     "  FROM NOVRA_MAT.NOTA_SAIDA N JOIN NOVRA_NFE.ITEM_NOTA I ON I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                     " WHERE N.NOTA_MARCHANT = 1 ORDER BY N.CODIGO_CLIENTE, I.NUMERO_ITEM"),
              (QStringList{QStringLiteral("11|101|Dianteiro|4|20|%1|%2").arg(valor(4 * 20.0), valor(4 * 20.0 + picanha)),
                           QStringLiteral("11|103|Picanha|1|%1|%1|%2").arg(valor(picanha), valor(4 * 20.0 + picanha)),
                           QStringLiteral("12|103|Picanha|5|%1|%2|%2").arg(valor(picanha), valor(5 * picanha))})
                  .join(QStringLiteral(" ; "))
                  .toStdString());
    // The two picanha lines add up to 25 + 125 = 150, just at the limit of three kits at 50.00. A
    // component billed at the kit's full price would give 300.
    EXPECT_LE(banco("SELECT SUM(I.VALOR_TOTAL) FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_MAT.NOTA_SAIDA N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL "
                    " WHERE N.NOTA_MARCHANT = 1 AND I.CODIGO_PRODUTO = '103'"),
              3 * 50.0);
    // Both picanha rows point back at 8011, the kit's order item, while the product in them is the
    // component.
    EXPECT_EQ(linhas("SELECT N.CODIGO_CLIENTE, P.CODIGO_PRODUTO, S.QUANTIDADE, S.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_MAT.NOTA_SAIDA N "
                     "  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO S ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                     "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO "
                     " WHERE N.NOTA_MARCHANT = 1 ORDER BY N.CODIGO_CLIENTE, S.NUMERO_ITEM"),
              "11|101|4|8010 ; 11|103|1|8011 ; 12|103|5|8011");
    // The clients' single title at 28 days for the whole note; the trader keeps its three.
    EXPECT_EQ(linhas("SELECT T.CODIGO_CLIENTE, T.VALOR, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), N.SEQUENCIAL_CONDICAO_PAGAMENTO "
                     "  FROM NOVRA_FIN.TITULO_RECEBER T "
                     "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                     "  JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                     " WHERE N.NOTA_MARCHANT = 1 ORDER BY T.CODIGO_CLIENTE"),
              QStringLiteral("11|%1|%2|7 ; 12|%3|%2|7").arg(valor(80 + picanha), vencimento, valor(5 * picanha)).toStdString());
    // The trader's titles follow condition 9, one per instalment; the clients' condition must not
    // replace it.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = 10"), 3);
}

// The searches filter by the order's and the typed codes as bound values, never as SQL text.
TEST_F(DistribuicaoFixture, TheSearchesBindTheCodesTheyFilterBy)
{
    auto tela = abre<TF_DistribuicaoMarchant>();
    // Leaves client 12 on the screen for the condition search to bind, and creates the one
    // distribution that the distribution search should list.
    adiciona(tela.get(), 12, 101, 2);
    const QString distribuicao = QString::number(banco("SELECT ID_DISTRIBUICAO_MARCHANT FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT"));
    struct Caso {
        const char *nome;
        std::function<void()> abre;
        QVariantMap binds;
        QStringList codigos;  // the first column of the rows listed
    };
    // The product search must list 101 and 103 but not the kit 102, in line with the screen, which
    // splits a kit by its components.
    const std::vector<Caso> casos = {
        {"client", [&] { tela->PesquisaCliente(); }, {{"REPRESENTANTE", 5}}, {"10", "11", "12"}},  // 13 is blocked, 14 another agent's
        {"condition", [&] { tela->PesquisaCondicao(); }, {{"CLIENTE", 12}}, {"28"}},
        {"distribution", [&] { tela->PesquisaDistribuicao(); }, {{"PEDIDO", 801}}, {distribuicao}},
        {"product",
         [&] {
             // F3 typed in the product edit, as the keyboard gives it.
             tela->Detalhe->SetActiveControl(tela->Detalhe->DBEdit_Produto);
             // The key is sent to the item dialog's own edit, so the search opens through the key
             // handling and not through a direct call as in the other cases.
             pressKey(tela->Detalhe->DBEdit_Produto, Qt::Key_F3);
         },
         {{"PEDIDO", 801}}, {"101", "103"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString sql;
        QVariantMap valores;
        QStringList codigos;
        // Runs inside c.abre() while the search form is open, and copies out what the checks need
        // before the form closes. The captured locals are still alive then, because the call
        // returns within the same pass of the loop.
        modal->expect([&](TForm *form) {
            auto *p = qobject_cast<TF_PesquisaGlobal2 *>(form);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            sql = p->Query->SQL.Text();
            // A bind that the query lacks is simply not recorded. It then reads as 0 in the
            // comparison below and fails, since no expected value is 0.
            for (auto it = c.binds.begin(); it != c.binds.end(); ++it)
                if (TParam *b = p->Query->Params.FindParam(it.key()))
                    valores.insert(it.key(), b->Value());
            for (p->Query->First(); !p->Query->Eof(); p->Query->Next())
                codigos << p->Query->Fields(0)->AsString();
            return mrCancel;
        });
        c.abre();
        EXPECT_EQ(modal->pending(), 0);
        for (auto it = c.binds.begin(); it != c.binds.end(); ++it) {
            // Three checks per code: the SQL names the parameter, the parameter carries the value,
            // and the value does not stand in the SQL as a whole word. For 801, the word
            // boundaries let a longer number such as 8010 pass.
            EXPECT_TRUE(sql.contains(QLatin1Char(':') + it.key())) << it.key().toStdString();
            EXPECT_EQ(valores.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
            EXPECT_FALSE(sql.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(it.value().toInt())))) << sql.toStdString();
        }
        // Sorted as text, because the test is about which rows are listed and not about their
        // order.
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos);
    }
}
