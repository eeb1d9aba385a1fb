// The meat trader's distribution among its clients, by quantity and by weight.
#include "BillingFixture.h"
#include "billing/U_DistribuicaoMarchant.h"
#include "billing/U_DistribuicaoMarchantPeso.h"
#include "db/DatabaseError.h"

#include <memory>

class DistribuicaoFixture : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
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
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 20 WHERE SEQUENCIAL_PEDIDO = 801");
        // A kit of 3 (two picanhas each) at 50.00; ten boxes of 25.5 kg of product 101.
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "VALOR_UNITARIO) VALUES (8011, 801, 2, 3, 3, 50)");
        for (int i = 0; i < 10; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, SEQUENCIAL_PRODUTO) "
                                "VALUES (%1, 8010, 25.5, 1)")
                     .arg(90000 + i));
        empresaDaSessao(1);
        f = abreWorkspace();
        f->ReabreRomaneio(0);
        ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 8001));
    }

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
    void adiciona(TF_DistribuicaoMarchant *tela, int cliente, int produto, double qtde, double peso = -1, Fim fim = Fim::Grava)
    {
        const QString condicao = QStringLiteral("28");
        tela->Edit_Cliente->SetText(QString::number(cliente));
        tela->Edit_ClienteExit();
        tela->Edit_Condicao->SetText(condicao);
        tela->Edit_CondicaoExit();
        if (fim != Fim::SemDialogo)
            modal->expect([=](TForm *form) {
            auto *d = qobject_cast<TF_DistribuicaoMarchantDetalhe *>(form);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            TQuery *itens = tela->Q_ItemDistribuicao;
            itens->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(produto);
            d->DBEdit_ProdutoExit();
            itens->FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(qtde);
            d->DBEdit_QuantidadeExit();
            if (peso >= 0)
                itens->FieldByName(QStringLiteral("PESO_MARCHANT"))->SetAsFloat(peso);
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

    double restante(TF_DistribuicaoMarchant *tela, int produto)
    {
        tela->Atualiza();
        for (tela->Q_Produto->First(); !tela->Q_Produto->Eof(); tela->Q_Produto->Next())
            if (tela->Q_Produto->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsInteger() == produto)
                return tela->Q_Produto->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        return -1;  // not listed
    }

    double banco(const QString &sql) { return hostScalar(sql).toDouble(); }

    TF_Faturamento *f = nullptr;
};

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
    const Caso casos[] = {
        {11, 101, 4, 4, 6, nullptr},
        {12, 101, 7, 6, 0, "Quantidade Informada maior que disponível ! Qtde a ser inserida: 6"},
        {11, 103, 5, 5, 1, nullptr},
        {12, 103, 1, 1, 0, nullptr},
    };
    for (const Caso &c : casos) {
        const size_t antes = dialogs->shown.size();
        adiciona(tela.get(), c.cliente, c.produto, c.digitada);
        if (c.aviso) {
            ASSERT_GT(dialogs->shown.size(), antes);
            EXPECT_EQ(dialogs->shown[antes].text, QString::fromUtf8(c.aviso));
        }
        EXPECT_DOUBLE_EQ(banco(QStringLiteral("SELECT I.QUANTIDADE FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM I JOIN NOVRA_VEN.DISTRIBUICAO_MARCHANT D "
                                              "ON D.ID_DISTRIBUICAO_MARCHANT = I.ID_DISTRIBUICAO_MARCHANT JOIN NOVRA_VEN.PRODUTO P ON "
                                              "P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE D.CODIGO_CLIENTE = %1 AND P.CODIGO_PRODUTO = %2")
                                   .arg(c.cliente)
                                   .arg(c.produto)),
                         c.gravada)
            << c.cliente << " " << c.produto;
        EXPECT_DOUBLE_EQ(restante(tela.get(), c.produto), c.restante) << c.produto;
    }
    // One distribution per client, with its condition; the component takes the kit's price and
    // points at the kit's order item for the billing.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = 801"), 2);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 7"), 2);
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR_UNITARIO FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE SEQUENCIAL_PRODUTO = 3 AND QUANTIDADE = 5"), 50);
    EXPECT_DOUBLE_EQ(banco("SELECT SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE SEQUENCIAL_PRODUTO = 3 AND QUANTIDADE = 5"), 8011);
    EXPECT_DOUBLE_EQ(banco("SELECT VALOR_UNITARIO FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE SEQUENCIAL_PRODUTO = 1 AND QUANTIDADE = 4"), 20);

    // Everything distributed: leaving asks nothing.
    tela->Show();  // Sair only acts on a screen that is shown
    const size_t antes = dialogs->shown.size();
    tela->B_Sair->Click();
    EXPECT_EQ(dialogs->shown.size(), antes);
    EXPECT_FALSE(tela->isVisible());
}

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
    tela->Edit_CondicaoExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Condição de Pagamento inexistente ou não permitida para este cliente ! "));

    // An item of quantity 0 is refused and its save rolled back; leaving deletes the empty header.
    adiciona(tela.get(), 12, 101, 0, -1, Fim::Recusa);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 0);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT"), 1);
    dialogs->expect(IDYES);  // "Não foram distribuídos todos os itens deste Pedido. Deseja sair? "
    tela->Show();  // Sair only acts on a screen that is shown
    tela->B_Sair->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."));
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT"), 0);
}

TEST_F(DistribuicaoFixture, UndoingADistributionRestoresTheStateBefore)
{
    auto tela = abre<TF_DistribuicaoMarchant>();
    adiciona(tela.get(), 11, 101, 3);
    adiciona(tela.get(), 12, 101, 2);
    adiciona(tela.get(), 12, 103, 4);
    EXPECT_DOUBLE_EQ(restante(tela.get(), 101), 5);
    const double id12 = banco("SELECT ID_DISTRIBUICAO_MARCHANT FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE CODIGO_CLIENTE = 12");
    // Typing the id loads its client and condition.
    tela->Edit_Distribuicao->SetText(QString::number(id12));
    tela->Edit_DistribuicaoExit();
    EXPECT_EQ(tela->Edit_Cliente->Text(), QStringLiteral("12"));
    EXPECT_EQ(tela->Q_ItemDistribuicao->RecordCount(), 2);

    dialogs->expect(IDNO);
    tela->b_desfaz->Click();
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 3);
    dialogs->expect(IDYES);
    tela->b_desfaz->Click();
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Deseja desfazer a Distribuição %1 ?").arg(id12));
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT WHERE CODIGO_CLIENTE = 12"), 0);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 1);
    EXPECT_DOUBLE_EQ(restante(tela.get(), 101), 7);
    EXPECT_DOUBLE_EQ(restante(tela.get(), 103), 6);
    EXPECT_EQ(tela->Edit_Distribuicao->Text(), QStringLiteral("0"));
}

TEST_F(DistribuicaoFixture, ByWeightProposesTheChosenAverageOnceTheProductHasAWeight)
{
    auto tela = abre<TF_DistribuicaoMarchantPeso>();
    EXPECT_TRUE(tela->Edit_Distribuicao->isHidden());
    // The first distribution of a product gets no proposal: the typed weight stays.
    adiciona(tela.get(), 11, 101, 4, 100);
    EXPECT_DOUBLE_EQ(banco("SELECT PESO_MARCHANT FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 100);

    // 255 kg shipped for 10 pieces, 100 kg of 4 given: 155 kg left for 6.
    struct Caso {
        int escolha;
        double qtde, proposto;
    };
    const Caso casos[] = {
        {0, 2, 48},                // product's average 24
        {1, 2, 51},                // shipped average 25.5
        {2, 2, 155.0 / 6 * 2},     // what is left to distribute, per piece left
        {2, 0.5, 155.0 / 6},       // below one piece: one average weight
    };
    for (const Caso &c : casos) {
        tela->cxRadioGroup1->SetItemIndex(c.escolha);
        EXPECT_NEAR(*tela->PesoProposto(1, c.qtde), c.proposto, 1e-9) << c.escolha << " " << c.qtde;
    }
    EXPECT_FALSE(tela->PesoProposto(3, 2).has_value());  // no weight of 103 yet

    // Saved through the dialog, the proposal replaces the typed weight; the list takes it off.
    tela->cxRadioGroup1->SetItemIndex(1);
    adiciona(tela.get(), 12, 101, 2);
    EXPECT_DOUBLE_EQ(banco("SELECT PESO_MARCHANT FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE QUANTIDADE = 2"), 51);
    tela->Atualiza();
    ASSERT_TRUE(tela->Q_Produto->Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 1));
    EXPECT_DOUBLE_EQ(tela->Q_Produto->FieldByName(QStringLiteral("PESO_A_DISTRIBUIR"))->AsFloat(), 104);
    EXPECT_DOUBLE_EQ(tela->Q_Produto->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 4);
}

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
    tela->Edit_Distribuicao->SetText(QStringLiteral("0"));
    tela->Edit_Cliente->SetText(QStringLiteral("11"));
    // Leaving the client field finds the distribution and shows its field.
    tela->Edit_ClienteExit();
    EXPECT_FALSE(tela->Edit_Distribuicao->isHidden());
    EXPECT_EQ(banco("SELECT ID_ESPECIE_COBRANCA FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT"), 2);
    tela->Edit_Cliente->SetText(QStringLiteral("13"));
    tela->Edit_ClienteExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Cliente bloqueado!"));
}

TEST_F(DistribuicaoFixture, TheWorkspaceButtonOpensTheScreenTheParameterNames)
{
    for (const char *modo : {"A", "M"}) {
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = '%1' WHERE CODIGO_EMPRESA = 1").arg(QLatin1String(modo)));
        f->Q_Parametros->Close();
        f->Q_Parametros->Open();
        modal->expect([](TForm *form) {
            EXPECT_TRUE(qobject_cast<TF_DistribuicaoMarchant *>(form));
            return mrCancel;
        });
        f->b_distribuir->Click();
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(modal->shown.back(), QLatin1String(modo) == QLatin1String("A") ? QStringLiteral("TF_DistribuicaoMarchant")
                                                                                : QStringLiteral("TF_DistribuicaoMarchantPeso"));
    }
    EXPECT_EQ(F_DistribuicaoMarchant, nullptr);
    EXPECT_EQ(F_DistribuicaoMarchantPeso, nullptr);
}
