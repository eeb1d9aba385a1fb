// Price releases: the approval bands (inside, at the edge, outside, in a gap), the release list's
// save with the refreshed table price and the approver, the detail form's lookups and rules, the
// release asked from an order item, the spreadsheet saving its rows together, and the days on
// which a saved release prices an order.
#include "DetalhePedidoFixture.h"
#include "TestSupport.h"

#include "orders/U_LiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "orders/U_LiberacaoPrecoProduto.h"

namespace {

using namespace liberacao_preco;

// Drives the real price-release screens against a test database and checks what they write. A test
// sets the user's bands, opens the list with lista(), queues a handler with modal->expect and then
// presses a button; the handler runs while the detail form is open, inside that click, so it may
// use the test's locals by reference. Rows are then read back with hostScalar rather than from the
// form. Table 7 prices product 50 at 10.00 and product 52 at 20.00, and the percentages in the
// tests are worked out from these.
class LiberacaoPreco : public DetalhePedido {
protected:
    void SetUp() override
    {
        // The base fixture runs first because the statements below change rows that must already
        // exist: an UPDATE that finds no row succeeds without a word, and the tests would then
        // fail far from the cause.
        DetalhePedido::SetUp();
        RegistraTelas();
        // The employee update has no WHERE, so whichever employee row is read belongs to the
        // connected user and starts without the out-of-band right. Product 50 has a cost of 6,
        // which the detail is expected to show; product 52 is given none.
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 200",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET USERNAME = USER, PERMITE_PREC_FORA_FX_LIBERACAO = 0",
                 "INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO, PRECO_MINIMO, PRECO_CUSTO) VALUES (7, 50, 10, 10, 6)",
                 "INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO, PRECO_MINIMO) VALUES (7, 52, 20, 20)",
             })
            host(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // Two tests delete the list themselves at the end of each loop pass, and the spreadsheet
        // tests do not open it, so this relies on the pointer being null when no list is alive.
        // The form goes before the base fixture is taken down.
        delete F_LiberacaoPreco;
        DetalhePedido::TearDown();
    }

    // The connected user's bands: type ('V' money, else percentage), minimum and maximum.
    void faixas(const QList<std::tuple<const char *, double, double>> &lista)
    {
        // The users' links go before the bands they refer to, an order that also holds under a
        // foreign key. Both tables are emptied, so each call replaces the bands of the one before,
        // and an empty list leaves the user with none.
        host("DELETE FROM NOVRA_VEN.FAIXA_LIBERACAO_PRECO_USER");
        host("DELETE FROM NOVRA_VEN.FAIXA_LIBERACAO_PRECO");
        // Ids follow the order of the list from 1, so the first band of a test case is also the
        // one with the lowest id.
        int id = 0;
        for (const auto &[tipo, minimo, maximo] : lista) {
            ++id;
            host("INSERT INTO NOVRA_VEN.FAIXA_LIBERACAO_PRECO (ID_FAIXA_LIBERACAO_PRECO, PERCENTUAL_MINIMO, PERCENTUAL_MAXIMO, TIPO_FAIXA) VALUES (:i, :a, :b, :t)",
                 {{"i", id}, {"a", minimo}, {"b", maximo}, {"t", QString::fromLatin1(tipo)}});
            // The user name is stored with a blank on each side, so every test that expects a band
            // to be found also checks that the look-up ignores those blanks.
            host("INSERT INTO NOVRA_VEN.FAIXA_LIBERACAO_PRECO_USER (ID_FAIXA_LIBERACAO_PRECO, USUARIO) VALUES (:i, ' ' || USER || ' ')", {{"i", id}});
        }
    }
    // Sets or clears, for all employee rows, the right to release a price outside the bands. A
    // test may call it while a form is open to change the right between two saves.
    void permissao(bool on) { host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = :p", {{"p", on ? 1 : 0}}); }

    // Creates and shows the release list. The form belongs to the fixture through
    // F_LiberacaoPreco, so a test that calls this more than once has to delete the form before the
    // next call, or the earlier one is left behind.
    TF_LiberacaoPreco *lista()
    {
        auto *f = CreateForm<TF_LiberacaoPreco>(nullptr);
        F_LiberacaoPreco = f;
        f->FormShow();
        return f;
    }

    // A new release typed in the detail: agent 200, client 3000, table 70, product 500.
    void digitaCabecalho(TF_LiberacaoPrecoDetalhe *e)
    {
        // Each value is put in the field and the edit's exit handler is then called by hand, since
        // setting a field does not move the focus. The order matters: agent and client come before
        // the table, and the table before the product, whose price is looked up in it.
        TQuery *m = e->MainTable;
        m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(200);
        EXPECT_NO_THROW(e->DBEdit3Exit(e->DBEdit3));
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
        EXPECT_NO_THROW(e->DBEdit1Exit(e->DBEdit1));
        // For the table, and for the product below, the edit's text is set as well as the field,
        // so both agree when the exit handler runs.
        e->DBEdit5->SetText("70");
        m->FieldByName("Número Tabela")->SetAsInteger(70);
        EXPECT_NO_THROW(e->DBEdit5Exit(e->DBEdit5));
        m->FieldByName("CODIGO_PRODUTO")->SetAsInteger(500);
        e->DBEdit2->SetText("500");
        EXPECT_NO_THROW(e->DBEdit2Exit(e->DBEdit2));
    }
    // "Gravar" as the user presses it: a refusal ends the action silently.
    static bool grava(TF_LiberacaoPrecoDetalhe *e)
    {
        // Returns true when the click ran to its end and false when a refusal aborted it. Going
        // through DispatchEvent keeps the abort from leaving the modal handler, so a test can look
        // at the open form after a refused save.
        return DispatchEvent([e] { e->B_GravaClick(e->B_Grava); });
    }
    // Counts the whole table, without a filter, so a test that inserts its own release has to
    // include it in the number it expects.
    int liberacoes() { return hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.LIBERACAO_PRECO").toInt(); }
    // The released price an order item of client 30 gets for product 50 of table 7 in company 1
    // on a day, as the price function gives it.
    double precoLiberadoNoDia(const QString &dia)
    {
        return hostScalar(QStringLiteral("SELECT PRECO_LIBERADO FROM TABLE(NOVRA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(7, 50, 1, 30, NULL, %1))").arg(dia))
            .toDouble();
    }
};

TEST_F(LiberacaoPreco, EachReductionIsJudgedByTheBandThatCoversIt)
{
    const QString semPermissao = QStringLiteral("Usuário não tem permissão de liberação de preço de ");
    // All cases start from 10.00. 9.50 is 0.50 or 5 %, which both bands take at their edge; 9.60
    // is 4 %, too little for the 5 to 15 % band but 0.40 in money, so the first band takes it;
    // 8.40 is 1.60 or 16 %, beyond both; 9.30 is 7 %, between 0 to 5 and 10 to 15. One band that
    // covers the reduction is enough.
    const struct {
        const char *caso;
        QList<std::tuple<const char *, double, double>> faixas;
        // Whether the user holds the out-of-band right. It turns a refusal into ForaDaFaixa, an
        // approval that is told apart from one given by a band.
        bool permite;
        double liberado;  // from 10.00
        Aprovacao esperado;
        // Empty for both kinds of approval: the test also fails if an accepted price comes with a
        // message.
        QString mensagem;
    } casos[] = {
        {"inside the percentage band", {{"V", 0, 0.5}, {"P", 5, 15}}, false, 9.0, Aprovacao::NaFaixa, {}},
        {"at its lower edge", {{"V", 0, 0.5}, {"P", 5, 15}}, false, 9.5, Aprovacao::NaFaixa, {}},
        {"at its upper edge", {{"V", 0, 0.5}, {"P", 5, 15}}, false, 8.5, Aprovacao::NaFaixa, {}},
        {"only the first (money) band covers it", {{"V", 0, 0.5}, {"P", 5, 15}}, false, 9.6, Aprovacao::NaFaixa, {}},
        {"outside every band", {{"V", 0, 0.5}, {"P", 5, 15}}, false, 8.4, Aprovacao::Recusada, semPermissao + "16%"},
        {"in the gap between two bands", {{"P", 0, 5}, {"P", 10, 15}}, false, 9.3, Aprovacao::Recusada, semPermissao + "7%"},
        {"the gap with the out-of-band right", {{"P", 0, 5}, {"P", 10, 15}}, true, 9.3, Aprovacao::ForaDaFaixa, {}},
        {"a decimal percentage", {{"P", 0, 5}}, false, 9.25, Aprovacao::Recusada, semPermissao + "7,5%"},
        {"a money band last names the released price", {{"V", 0, 0.5}}, false, 9.0, Aprovacao::Recusada, semPermissao + "R$ 9,0000"},
        {"no band", {}, false, 9.9, Aprovacao::Recusada, QStringLiteral("Usuário não tem permissão para liberação de preço.")},
        {"no band with the right", {}, true, 5.0, Aprovacao::ForaDaFaixa, {}},
    };
    for (const auto &c : casos) {
        // Bands and right are both set anew for each case, so no case depends on the one before
        // it.
        faixas(c.faixas);
        permissao(c.permite);
        const ResultadoFaixa r = VerificaFaixaLiberacao(10, c.liberado);
        EXPECT_EQ(int(r.aprovacao), int(c.esperado)) << c.caso;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.caso;
    }
    // Another user's band is not this user's.
    permissao(false);
    // From 10 to 9 is 10 %, well inside 0 to 50, so the user name changed on the next line is the
    // one reason left for a refusal.
    faixas({{"P", 0, 50}});
    host("UPDATE NOVRA_VEN.FAIXA_LIBERACAO_PRECO_USER SET USUARIO = 'OUTRO'");
    EXPECT_EQ(int(VerificaFaixaLiberacao(10, 9).aprovacao), int(Aprovacao::Recusada));
}

TEST_F(LiberacaoPreco, ListSaveJudgesTheRefreshedTablePriceAndRecordsTheApprover)
{
    faixas({{"P", 5, 15}});
    TF_LiberacaoPreco *f = lista();
    EXPECT_EQ(f->DBLookupComboBox1->KeyValue().toInt(), 1);
    // Queued before the click that opens the detail, because B_NovoClick does not return until the
    // form has closed. The pending() check after it proves that the handler did run.
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_LiberacaoPrecoDetalhe *>(form);
        EXPECT_NE(e, nullptr);
        digitaCabecalho(e);
        TQuery *m = e->MainTable;
        // The typed codes and the stored keys differ: agent 200 is stored as 20, client 3000 as
        // 30, and product 500 as 50. These checks show that the exit handlers made the
        // translation.
        EXPECT_EQ(m->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 20);
        EXPECT_EQ(m->FieldByName("CODIGO_CLIENTE")->AsInteger(), 30);
        EXPECT_EQ(m->FieldByName("Produto")->AsString(), "Contrafilé");
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_ANTERIOR")->AsFloat(), 10) << "the table price of a new release";
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_CUSTO_ANTERIOR")->AsFloat(), 6);
        EXPECT_TRUE(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull()) << "a 'UN' table has no condition";
        EXPECT_TRUE(e->DBEdit6->isReadOnly());

        // 20 % below: refused, the release stays open and nothing is written.
        m->FieldByName("PRECO_LIBERADO")->SetAsFloat(8);
        grava(e);
        EXPECT_EQ(dialogs->lastText(), "Usuário não tem permissão de liberação de preço de 20%");
        EXPECT_EQ(m->State(), TDataSetState::dsInsert);
        EXPECT_EQ(liberacoes(), 0);

        // A stale previous price on the record: the save judges 9.00 against the table's 10.00.
        m->FieldByName("PRECO_ANTERIOR")->SetAsFloat(100);
        m->FieldByName("PRECO_LIBERADO")->SetAsFloat(9);
        grava(e);
        return mrOk;
    });
    f->B_NovoClick(f->B_Novo);
    EXPECT_EQ(modal->pending(), 0);
    ASSERT_EQ(liberacoes(), 1);
    // PRECO_ANTERIOR = 10 shows that the refreshed price was written and not the 100 left on the
    // record. The date was not typed, so today is what a new release proposes; TRUNC takes the
    // time of day out of the comparison.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.LIBERACAO_PRECO WHERE PRECO_ANTERIOR = 10 AND PRECO_LIBERADO = 9 AND CODIGO_EMPRESA = 1 "
                         "AND CODIGO_CLIENTE = 30 AND CODIGO_REPRESENTANTE = 20 AND SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 50 "
                         "AND LIBERADO_PRECO_FORA_ALCADA = 0 AND USUARIO = USER AND TRUNC(DATA_VENCIMENTO) = TRUNC(SYSDATE)")
                  .toInt(),
              1);
    ASSERT_EQ(f->MainTable->RecordCount(), 1);
    EXPECT_EQ(f->MainTable->FieldByName("Cliente")->AsString(), "São Jorge");

    // Changing it to 30 % below: refused until the user gets the out-of-band right.
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_LiberacaoPrecoDetalhe *>(form);
        EXPECT_TRUE(e->DBEdit2->isReadOnly()) << "the header of a saved release is fixed";
        // From 10 to 7 is 30 %. Leaving the price edit gives the warning at once, before any save.
        e->MainTable->FieldByName("PRECO_LIBERADO")->SetAsFloat(7);
        e->DBEdit4Exit(e->DBEdit4);
        EXPECT_EQ(dialogs->lastText(), "Usuário não tem permissão de liberação de preço de 30%") << "the early warning";
        EXPECT_EQ(e->MainTable->State(), TDataSetState::dsEdit) << "a warning only";
        grava(e);
        // The early warning and the refused save show the same text, so the stored price, still 9,
        // is what proves that the save was refused.
        EXPECT_DOUBLE_EQ(hostScalar("SELECT PRECO_LIBERADO FROM NOVRA_VEN.LIBERACAO_PRECO").toDouble(), 9);
        // The right is given while the form is open and the next save accepts the same price, so
        // the right must be read at the save and not kept from when the form opened.
        permissao(true);
        grava(e);
        return mrOk;
    });
    f->B_AlteraClick(f->B_Altera);
    // Price and out-of-band mark are joined into one text, so one query checks both: 7 was
    // accepted, and marked as outside the bands.
    EXPECT_EQ(hostScalar("SELECT PRECO_LIBERADO || '/' || LIBERADO_PRECO_FORA_ALCADA FROM NOVRA_VEN.LIBERACAO_PRECO").toString(), "7/1");

    // A raise needs no band, and clears the out-of-band mark.
    permissao(false);
    faixas({});
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_LiberacaoPrecoDetalhe *>(form);
        e->MainTable->FieldByName("PRECO_LIBERADO")->SetAsFloat(11);
        grava(e);
        return mrOk;
    });
    f->B_AlteraClick(f->B_Altera);
    EXPECT_EQ(hostScalar("SELECT PRECO_LIBERADO || '/' || LIBERADO_PRECO_FORA_ALCADA FROM NOVRA_VEN.LIBERACAO_PRECO").toString(), "11/0");
}

TEST_F(LiberacaoPreco, AConditionTheTableNoLongerTakesStopsTheSave)
{
    // A second table of type 'CA', which takes payment conditions, unlike the 'UN' table 7. It has
    // the number 90 and the key 9, and takes condition 8, which the user types as 30D.
    host("INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (9, 1, 90, 'Tabela Condição', 'CA')");
    host("INSERT INTO NOVRA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (9, 8)");
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) VALUES (9, 50, 20)");
    TF_LiberacaoPreco *f = lista();
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_LiberacaoPrecoDetalhe *>(form);
        TQuery *m = e->MainTable;
        e->SetActiveControl(e->DBEdit4);  // the save is pressed from the released price
        m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(200);
        e->DBEdit3Exit(e->DBEdit3);
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
        e->DBEdit1Exit(e->DBEdit1);
        m->FieldByName("Número Tabela")->SetAsInteger(90);
        e->DBEdit5->SetText("90");
        e->DBEdit5Exit(e->DBEdit5);
        m->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->SetAsString("30D");
        e->DBEdit6->SetText("30D");
        e->DBEdit6Exit(e->DBEdit6);
        m->FieldByName("CODIGO_PRODUTO")->SetAsInteger(500);
        e->DBEdit2->SetText("500");
        e->DBEdit2Exit(e->DBEdit2);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 9);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger(), 8);
        // 21 against the table's 20, so the refusal further down can come from the condition and
        // not from a band; this test sets up no band at all.
        m->FieldByName("PRECO_LIBERADO")->SetAsFloat(21);  // a raise: no band to pass

        // The table stops taking the condition before the release is saved: the warning, and
        // nothing saved; the release stays open for another condition.
        host("DELETE FROM NOVRA_VEN.TABELA_PRECO_CONDICAO");
        // Earlier messages are dropped so that the text checked below must come from this save.
        dialogs->shown.clear();
        EXPECT_FALSE(grava(e));
        EXPECT_EQ(dialogs->lastText(), "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
        EXPECT_EQ(m->State(), TDataSetState::dsInsert);
        EXPECT_EQ(liberacoes(), 0);

        // Once the condition is back, the same open form saves without anything being typed again:
        // the refusal left the record as it was.
        host("INSERT INTO NOVRA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (9, 8)");
        EXPECT_TRUE(grava(e));
        return mrOk;
    });
    f->B_NovoClick(f->B_Novo);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 9 AND SEQUENCIAL_CONDICAO_PAGAMENTO = 8 AND PRECO_LIBERADO = 21")
                  .toInt(),
              1);
}

TEST_F(LiberacaoPreco, MethodCStartsFromTheLastReleasesHeader)
{
    // The release to copy from is dated yesterday and is for product 52, so a copied header can be
    // told from an empty one and a copied product would show up.
    host("INSERT INTO NOVRA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
         "SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO) VALUES (90, 1, 30, 20, 7, 52, 20, 20, TRUNC(SYSDATE) - 1)");
    for (const bool metodoC : {false, true}) {
        // The method is set before the list and the detail are created, and each pass builds a new
        // list, so nothing read under the other method can carry over.
        host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = :c", {{"c", metodoC ? "METODO_C" : "METODO_A"}});
        TF_LiberacaoPreco *f = lista();
        modal->expect([&](TForm *form) {
            TQuery *m = static_cast<TF_LiberacaoPrecoDetalhe *>(form)->MainTable;
            EXPECT_EQ(m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsString(), metodoC ? "3000" : "") << metodoC;
            EXPECT_EQ(m->FieldByName("Número Tabela")->AsString(), metodoC ? "70" : "") << metodoC;
            EXPECT_TRUE(m->FieldByName("SEQUENCIAL_PRODUTO")->IsNull()) << "the product is not copied";
            EXPECT_EQ(m->FieldByName("USUARIO")->AsString(), hostScalar("SELECT USER FROM DUAL").toString());
            // The new record is dropped before the form closes, so both passes end without a save
            // and the count at the end stays at the one release inserted above.
            m->Cancel();
            return mrCancel;
        });
        f->B_NovoClick(f->B_Novo);
        delete F_LiberacaoPreco;
    }
    EXPECT_EQ(liberacoes(), 1);
}

TEST_F(LiberacaoPreco, DetailLookupsProposalsAndTheQuantityRule)
{
    faixas({{"P", 0, 50}});
    TF_LiberacaoPreco *f = lista();
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_LiberacaoPrecoDetalhe *>(form);
        TQuery *m = e->MainTable;
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(9999);
        // The exit handler is called directly and not through DispatchEvent, so the refusal
        // reaches the test as an EAbort.
        EXPECT_THROW(e->DBEdit1Exit(e->DBEdit1), EAbort);
        EXPECT_EQ(dialogs->lastText(), "Cliente não cadastrado!");
        // Entity 300 is the one behind client code 3000. It is made inactive for one check and
        // active again, since the rest of the test needs this client.
        host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 300");
        m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
        EXPECT_THROW(e->DBEdit1Exit(e->DBEdit1), EAbort);
        EXPECT_EQ(dialogs->lastText(), "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 300");

        // With agent and client, the client's main table is proposed over the agent's only one.
        m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(200);
        e->DBEdit3Exit(e->DBEdit3);
        // The client's exit handler runs a second time, now with the agent filled in and the
        // client active, which is when the table is proposed.
        e->DBEdit1Exit(e->DBEdit1);
        EXPECT_EQ(m->FieldByName("Número Tabela")->AsInteger(), 70);

        // A table priced by condition whose price varies with the quantity: the condition is
        // open, the quantity panel shows, and the quantity picks the price band.
        host("INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA) "
             "VALUES (9, 1, 90, 'Tabela Volume', 'CA', 1)");
        host("INSERT INTO NOVRA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ACRESCIMO, PRECISAO) VALUES (9, 8, 10, 2)");
        host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO, FAIXA1, FAIXA2, VLR_DESCONTO_FAIXA, "
             "VLR_DESCONTO_FAIXA2, VLR_DESCONTO_FAIXA3) VALUES (9, 50, 20, 100, 500, 0, -2, -4)");
        m->FieldByName("Número Tabela")->SetAsInteger(90);
        e->DBEdit5->SetText("90");
        e->DBEdit5Exit(e->DBEdit5);
        EXPECT_FALSE(e->DBEdit6->isReadOnly());
        EXPECT_TRUE(e->Panel2->isVisibleTo(e));
        m->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->SetAsString("30D");
        e->DBEdit6->SetText("30D");
        e->DBEdit6Exit(e->DBEdit6);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger(), 8);
        m->FieldByName("CODIGO_PRODUTO")->SetAsInteger(500);
        e->DBEdit2->SetText("500");
        e->DBEdit2Exit(e->DBEdit2);
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_ANTERIOR")->AsFloat(), 22) << "first quantity band, plus the condition's 10 %";
        // 300 lies between 100 and 500, so the second discount applies: 20 - 2 = 18, and 18 x 1.10
        // = 19.80. The exit handler is called by hand because setting the field does not leave the
        // edit.
        m->FieldByName("PESO_MINIMO_LIBERACAO")->SetAsFloat(300);
        e->AdrockDBDateTimeEdit1Exit(e->DBEdit9);
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_ANTERIOR")->AsFloat(), 19.8) << "(20 - 2) plus 10 %";

        // Raising the price on such a table still needs the planned quantity.
        m->FieldByName("PESO_MINIMO_LIBERACAO")->Clear();
        m->FieldByName("PRECO_LIBERADO")->SetAsFloat(25);
        grava(e);
        EXPECT_EQ(dialogs->lastText(), "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.");
        EXPECT_EQ(liberacoes(), 0);

        // Back to the 'UN' table: the condition is emptied and locked, the quantity hidden.
        m->FieldByName("Número Tabela")->SetAsInteger(70);
        e->DBEdit5->SetText("70");
        e->DBEdit5Exit(e->DBEdit5);
        EXPECT_TRUE(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull());
        EXPECT_FALSE(e->SpeedButton4->isEnabled());
        EXPECT_FALSE(e->Panel2->isVisibleTo(e));
        EXPECT_TRUE(m->FieldByName("PESO_MINIMO_LIBERACAO")->IsNull());

        // The commission box opens its edit; unticking it zeroes the commission.
        m->FieldByName("ALTERA_COMISSAO")->SetAsInteger(1);
        e->AdrockDBCheckBox1Click(e->AdrockDBCheckBox1);
        EXPECT_TRUE(e->DBEdit7->isEnabled());
        m->FieldByName("COMISSAO")->SetAsFloat(3);
        m->FieldByName("ALTERA_COMISSAO")->SetAsInteger(0);
        e->AdrockDBCheckBox1Click(e->AdrockDBCheckBox1);
        EXPECT_FALSE(e->DBEdit7->isEnabled());
        // The 3 typed while the box was ticked becomes 0 as soon as it is unticked, without
        // waiting for the save.
        EXPECT_DOUBLE_EQ(m->FieldByName("COMISSAO")->AsFloat(), 0);

        // Both the typed code and the key it was translated to are emptied, since either one left
        // behind would still point to a product.
        m->FieldByName("CODIGO_PRODUTO")->Clear();
        m->FieldByName("SEQUENCIAL_PRODUTO")->Clear();
        grava(e);
        EXPECT_EQ(dialogs->lastText(), "Não foi informado o produto. Por favor, verifique!");
        // The answer is queued before the handler returns, because the question about unsaved data
        // comes while the form is closing.
        dialogs->expect(IDNO);  // closing without saving
        return mrCancel;
    });
    f->B_NovoClick(f->B_Novo);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(liberacoes(), 0);
}

TEST_F(LiberacaoPreco, OrderItemAsksForItsRelease)
{
    faixas({{"P", 5, 15}});
    // At 18.00 the item's 17.00 is a reduction of about 5.6 % and the later 16.50 one of about 8.3
    // %, both inside the 5 to 15 % band.
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET VALOR_UNITARIO = 18, PRECO_MINIMO = 18 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 50");
    // A table sold by negotiated quantity: the release is for the order's planned quantity.
    host("UPDATE NOVRA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'P', VARIACAO_UNIDADE_VENDIDA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    pedido(801, {{"FECHADO", 0}, {"QUANTIDADE_PREVISTA", 10}});
    item(1, 801, 50, "U", 10, 17);  // the planned quantity reached
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The release is asked for the current row of the item query, so the row is chosen before the
    // button is pressed.
    d->Q_Item_Pedido->First();
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_LiberacaoPrecoDetalhe *>(form);
        EXPECT_NE(e, nullptr);
        TQuery *m = e->MainTable;
        EXPECT_EQ(m->FieldByName("CODIGO_CLIENTE")->AsInteger(), 30);
        EXPECT_EQ(m->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 20);
        EXPECT_EQ(m->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 50);
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_ANTERIOR")->AsFloat(), 18) << "the table price replaces the order's 0";
        EXPECT_DOUBLE_EQ(m->FieldByName("PRECO_LIBERADO")->AsFloat(), 17);
        EXPECT_TRUE(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull()) << "'UN' table: no condition, whatever the order's";
        // Coming from an order item, client, product search and the "new" button are closed, as
        // the item decides them; the released price stays open.
        EXPECT_FALSE(e->DBEdit1->isEnabled());
        EXPECT_FALSE(e->SpeedButton1->isEnabled());
        EXPECT_FALSE(e->B_Novo->isEnabled());
        EXPECT_TRUE(e->DBEdit4->isEnabled());
        EXPECT_DOUBLE_EQ(m->FieldByName("PESO_MINIMO_LIBERACAO")->AsFloat(), 10);
        grava(e);
        return mrOk;
    });
    d->btnLiberarPrecoVendaClick(d->btnLiberarPrecoVenda);
    EXPECT_EQ(modal->pending(), 0);
    // SEQUENCIAL_ITEM_PEDIDO = 1 ties the release to the item. The second request below finds it
    // again and edits it instead of adding another.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_ITEM_PEDIDO = 1 AND PRECO_LIBERADO = 17 AND PRECO_ANTERIOR = 18 "
                         "AND USUARIO = USER AND SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL AND PESO_MINIMO_LIBERACAO = 10")
                  .toInt(),
              1);

    // Again from the same item at a new price: the release is edited, its header untouched.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 16.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
    d->AbreItens();
    d->Q_Item_Pedido->First();
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_LiberacaoPrecoDetalhe *>(form);
        EXPECT_EQ(e->MainTable->State(), TDataSetState::dsEdit);
        EXPECT_DOUBLE_EQ(e->MainTable->FieldByName("PRECO_LIBERADO")->AsFloat(), 16.5);
        grava(e);
        return mrOk;
    });
    d->btnLiberarPrecoVendaClick(d->btnLiberarPrecoVenda);
    EXPECT_EQ(liberacoes(), 1);
    EXPECT_DOUBLE_EQ(hostScalar("SELECT PRECO_LIBERADO FROM NOVRA_VEN.LIBERACAO_PRECO").toDouble(), 16.5);
}

// Adds the spreadsheet screen to the fixture, already loaded for client 3000 and table 70, with
// product 50 as the default product and a 0 to 10 % band. Edited rows stay in the grid's query
// until b_execute is pressed: the same button that loads the rows also saves the pending ones, so
// the tests press it for both.
class PlanilhaLiberacao : public LiberacaoPreco {
protected:
    void SetUp() override
    {
        LiberacaoPreco::SetUp();
        faixas({{"P", 0, 10}});
        // Has to be there before the button below loads the grid: this row is what lists product
        // 50 although it has no release yet.
        host("INSERT INTO NOVRA_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (1, 50)");
        planilha = CreateForm<TF_LiberacaoPrecoProduto>(nullptr);
        planilha->FormShow();
        // Client and table are entered as in the detail: value first, then the exit handler by
        // hand, which looks up the keys that the load needs.
        planilha->NumEdit2->SetValue(3000);
        planilha->NumEdit2Exit(planilha->NumEdit2);
        planilha->NumEdit3->SetText("70");
        planilha->NumEdit3Exit(planilha->NumEdit3);
        planilha->b_executeClick(planilha->b_execute);
    }
    void TearDown() override
    {
        // The spreadsheet goes before the base fixture is taken down. If SetUp stopped before
        // creating it, the pointer is still null and the delete does nothing.
        delete planilha;
        LiberacaoPreco::TearDown();
    }
    TQuery *linhas() { return planilha->Q_Produtos; }
    // Types a released price in the row of a product, given by its key (50 or 52) and not by its
    // code. Post leaves the change in the grid; nothing reaches the database yet. The ASSERT ends
    // this helper alone: a missing row fails the test, but the test goes on.
    void preco(int produto, double valor)
    {
        ASSERT_TRUE(linhas()->Locate("SEQUENCIAL_PRODUTO", produto));
        linhas()->Edit();
        linhas()->FieldByName("PRECO_LIBERADO")->SetAsFloat(valor);
        linhas()->Post();
    }
    // Adds a row by the product's code (520), unlike preco(), which takes the key (52). The
    // product has to be loaded from the code before the price is set and the row posted.
    void novaLinha(int codigo, double valor)
    {
        planilha->B_AdicionaClick(planilha->B_Adiciona);
        linhas()->FieldByName("CODIGO_PRODUTO")->SetAsInteger(codigo);
        planilha->CarregaProdutoPlanilha();
        linhas()->FieldByName("PRECO_LIBERADO")->SetAsFloat(valor);
        linhas()->Post();
    }
    TF_LiberacaoPrecoProduto *planilha = nullptr;
};

TEST_F(PlanilhaLiberacao, RowsAreSavedTogetherAndARefusedRowNamesItsProduct)
{
    EXPECT_EQ(planilha->v_codigo_representante, 20) << "the client's agent";
    ASSERT_TRUE(planilha->B_Adiciona->isEnabled());
    ASSERT_EQ(linhas()->RecordCount(), 1) << "the default product is always listed";
    EXPECT_DOUBLE_EQ(linhas()->FieldByName("PRECO_ANTERIOR")->AsFloat(), 10);
    EXPECT_EQ(linhas()->FieldByName("PADRAO")->AsInteger(), 1);
    EXPECT_FALSE(planilha->B_Exclui->isEnabled()) << "a default product's row cannot be deleted here";

    // 9.50 of 10 and 19 of 20 are both 5 % reductions, inside the 0 to 10 % band.
    preco(50, 9.5);
    novaLinha(520, 19);
    EXPECT_EQ(liberacoes(), 0) << "rows are kept until the grid is saved";
    planilha->b_executeClick(planilha->b_execute);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 1 AND CODIGO_CLIENTE = 30 AND CODIGO_REPRESENTANTE = 20 "
                         "AND SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL AND USUARIO = USER "
                         "AND LIBERADO_PRECO_FORA_ALCADA = 0 AND SEQUENCIAL_ITEM_PEDIDO IS NULL AND TRUNC(DATA_VENCIMENTO_FINAL) = TRUNC(SYSDATE)")
                  .toInt(),
              2);
    EXPECT_EQ(linhas()->RecordCount(), 2);

    // One row of two outside the band: a warning names it and neither is saved.
    preco(50, 9.2);
    preco(52, 10);
    DispatchEvent([this] { planilha->b_executeClick(planilha->b_execute); });
    EXPECT_EQ(dialogs->lastText(), "Produto 520 - Peça de picanha: Usuário não tem permissão de liberação de preço de 50%");
    EXPECT_DOUBLE_EQ(hostScalar("SELECT PRECO_LIBERADO FROM NOVRA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 50").toDouble(), 9.5);
    EXPECT_DOUBLE_EQ(hostScalar("SELECT PRECO_LIBERADO FROM NOVRA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 52").toDouble(), 19);
    EXPECT_EQ(linhas()->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 52) << "the grid stays on the refused row";
    EXPECT_TRUE(linhas()->UpdatesPending()) << "what was typed stays in the grid";

    // Closing does not lose the rows either: it is refused while a row is refused.
    bool fecha = true;
    planilha->FormCloseQuery(fecha);
    EXPECT_FALSE(fecha);

    // Corrected: both rows update their releases, no second release per product.
    preco(52, 18.5);
    planilha->b_executeClick(planilha->b_execute);
    EXPECT_EQ(liberacoes(), 2);
    EXPECT_DOUBLE_EQ(hostScalar("SELECT PRECO_LIBERADO FROM NOVRA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 50").toDouble(), 9.2);
    EXPECT_DOUBLE_EQ(hostScalar("SELECT PRECO_LIBERADO FROM NOVRA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 52").toDouble(), 18.5);
}

TEST_F(PlanilhaLiberacao, NetworkReleasesKeepNoWeightAndOtherRowsCanBeDeleted)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET LIBERAR_PRECO_ACORDO_QTDE_NEG = 1 WHERE CODIGO_EMPRESA = 1");
    // Executed again so that the grid follows the parameter changed above, which opens the weight
    // column.
    planilha->b_executeClick(planilha->b_execute);
    EXPECT_FALSE(linhas()->FieldByName("PESO_MINIMO_LIBERACAO")->ReadOnly);
    planilha->CheckBox1->setChecked(true);
    planilha->CheckBox1Click(planilha->CheckBox1);
    EXPECT_TRUE(linhas()->FieldByName("PESO_MINIMO_LIBERACAO")->ReadOnly);
    novaLinha(520, 19);
    linhas()->Edit();
    // The column is opened by force to get a weight into a network release, which the grid itself
    // would not take. The NULL found afterwards therefore comes from the save and not from the
    // locked column.
    linhas()->FieldByName("PESO_MINIMO_LIBERACAO")->ReadOnly = false;
    linhas()->FieldByName("PESO_MINIMO_LIBERACAO")->SetAsFloat(40);
    linhas()->Post();
    planilha->b_executeClick(planilha->b_execute);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 52 AND REDE = 1 AND PESO_MINIMO_LIBERACAO IS NULL").toInt(), 1);

    ASSERT_TRUE(linhas()->Locate("SEQUENCIAL_PRODUTO", 52));
    EXPECT_TRUE(planilha->B_Exclui->isEnabled());
    // The confirmation is queued before the click that asks for it. Deleting the row also deletes
    // its saved release, while the default product's row stays in the grid; it had no price typed,
    // so it has no release to count.
    dialogs->expect(IDYES);
    planilha->B_ExcluiClick(planilha->B_Exclui);
    EXPECT_EQ(liberacoes(), 0);
    EXPECT_EQ(linhas()->RecordCount(), 1);

    // A product code that does not exist drops the row.
    planilha->B_AdicionaClick(planilha->B_Adiciona);
    linhas()->FieldByName("CODIGO_PRODUTO")->SetAsInteger(999);
    planilha->CarregaProdutoPlanilha();
    EXPECT_EQ(dialogs->lastText(), "Produto não encontrado!");
    EXPECT_EQ(linhas()->RecordCount(), 1);
}

TEST_F(PlanilhaLiberacao, TheSelectedCompanyIsTheOneSaved)
{
    host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE) VALUES (2, 'Filial Gurupi', '11222333000181', 'TO', 'Gurupi')");
    // Company 2 gets a table with the same number, 70, but its own key, 12, and its own price for
    // product 50. If the screen ignored the company it would find table 7 and the price 10.
    host("INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (12, 2, 70, 'Atacado Filial', 'UN')");
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO, PRECO_MINIMO) VALUES (12, 50, 12, 12)");
    // The company was added after the screen had opened its list, so the query and the combo are
    // both loaded again before company 2 can be selected.
    planilha->QEmpresa->Close();
    planilha->QEmpresa->Open();
    planilha->dblEmpresa->reloadList();
    planilha->dblEmpresa->SetKeyValue(2);
    // The text 70 is still in the edit; running its exit handler again looks the number up under
    // the newly selected company.
    planilha->NumEdit3Exit(planilha->NumEdit3);
    EXPECT_EQ(planilha->v_sequencial_tabela_preco, 12) << "table 70 of the selected company";
    planilha->b_executeClick(planilha->b_execute);
    EXPECT_DOUBLE_EQ(linhas()->FieldByName("PRECO_ANTERIOR")->AsFloat(), 12);
    // 11.50 of 12 is about 4.2 %, inside the band.
    preco(50, 11.5);
    planilha->b_executeClick(planilha->b_execute);
    EXPECT_EQ(hostScalar("SELECT CODIGO_EMPRESA || '/' || SEQUENCIAL_TABELA_PRECO FROM NOVRA_VEN.LIBERACAO_PRECO").toString(), "2/12");
}

// A release applies to orders on the days its screen gave it and on no other day: the
// spreadsheet's first and final days, both included.
TEST_F(PlanilhaLiberacao, ASpreadsheetReleaseAppliesFromItsFirstToItsFinalDay)
{
    const QDate hoje = QDate::currentDate();
    // The periods sit on both sides of each limit: one that ends yesterday gives nothing while one
    // that ends today applies, and the same holds for the first day. 0 stands for no released
    // price.
    const struct {
        const char *caso;
        int inicio, fim;  // days from today
        double esperado;  // the released 9.50, or none
    } casos[] = {
        {"ended yesterday", -7, -1, 0},   {"begins next week", 7, 10, 0}, {"runs through today", -3, 3, 9.5},
        {"today only", 0, 0, 9.5},        {"ends today", -5, 0, 9.5},     {"begins today", 0, 5, 9.5},
    };
    for (const auto &c : casos) {
        // Emptied for each case, so that a period that applied in an earlier case cannot answer
        // for a later one.
        host("DELETE FROM NOVRA_VEN.LIBERACAO_PRECO");
        planilha->AdrockDateTimeEdit1->SetDate(hoje.addDays(c.inicio));
        planilha->AdrockDateTimeEdit2->SetDate(hoje.addDays(c.fim));
        // The first press loads the grid for the new period, the second saves the price typed
        // between the two.
        planilha->b_executeClick(planilha->b_execute);
        preco(50, 9.5);
        planilha->b_executeClick(planilha->b_execute);
        ASSERT_EQ(liberacoes(), 1) << c.caso;
        EXPECT_DOUBLE_EQ(precoLiberadoNoDia(QStringLiteral("SYSDATE")), c.esperado) << c.caso;
    }
    // On the release's own days, away from today, it applies too.
    EXPECT_DOUBLE_EQ(precoLiberadoNoDia(QStringLiteral("TRUNC(SYSDATE) + 3")), 9.5);
    EXPECT_DOUBLE_EQ(precoLiberadoNoDia(QStringLiteral("TRUNC(SYSDATE) + 6")), 0);
}

// A release of the release list has one day, the one its date gives.
TEST_F(LiberacaoPreco, AListReleaseAppliesOnItsOwnDayOnly)
{
    faixas({{"P", 0, 20}});
    const QDate hoje = QDate::currentDate();
    // Each day gets its own price, 9.5 - days / 10: 8.80 for next week, 9.60 for yesterday and
    // 9.50 for today. The price found later thus tells which release was applied. The reductions
    // of 12, 4 and 5 % all fit the 0 to 20 % band.
    for (const int dias : {7, -1, 0}) {
        TF_LiberacaoPreco *f = lista();
        modal->expect([&](TForm *form) {
            auto *e = static_cast<TF_LiberacaoPrecoDetalhe *>(form);
            digitaCabecalho(e);
            // An invalid QTime with a valid date gives midnight, so the release carries a plain
            // day with no time in it.
            e->MainTable->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(hoje.addDays(dias), QTime()));
            e->MainTable->FieldByName("PRECO_LIBERADO")->SetAsFloat(9.5 - dias / 10.0);
            EXPECT_TRUE(grava(e)) << dialogs->lastText().toStdString();
            return mrOk;
        });
        f->B_NovoClick(f->B_Novo);
        delete F_LiberacaoPreco;
    }
    ASSERT_EQ(liberacoes(), 3);
    // Today only today's (9.50); next week's (8.80) on its day; yesterday's (9.60) on its own.
    EXPECT_DOUBLE_EQ(precoLiberadoNoDia(QStringLiteral("SYSDATE")), 9.5);
    EXPECT_DOUBLE_EQ(precoLiberadoNoDia(QStringLiteral("TRUNC(SYSDATE) + 7")), 8.8);
    EXPECT_DOUBLE_EQ(precoLiberadoNoDia(QStringLiteral("TRUNC(SYSDATE) - 1")), 9.6);
    // Tomorrow lies between today's release and next week's, so neither may reach it.
    EXPECT_DOUBLE_EQ(precoLiberadoNoDia(QStringLiteral("TRUNC(SYSDATE) + 1")), 0);
}

// F3 typed in a look-up edit of the detail reaches the edit as the keyboard gives it and presses
// the edit's search button; another key presses nothing.
TEST_F(LiberacaoPreco, F3InADetailLookupEditPressesItsSearchButton)
{
    TF_LiberacaoPreco *f = lista();
    QStringList pressionados;
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_LiberacaoPrecoDetalhe *>(form);
        // The pairs do not follow the controls' numbers: DBEdit3 goes with SpeedButton2 and
        // DBEdit1 with SpeedButton8, so a new look-up edit has to be listed here with its own
        // button.
        const std::pair<TDBEdit *, TSpeedButton *> casos[] = {
            {e->DBEdit3, e->SpeedButton2}, {e->DBEdit1, e->SpeedButton8}, {e->DBEdit5, e->SpeedButton3}, {e->DBEdit2, e->SpeedButton1}};
        e->show();
        for (const auto &[edit, botao] : casos) {
            // The detail may have closed a button for its current state; it is opened here so that
            // the key alone decides whether the button is pressed.
            botao->setEnabled(true);
            const QString nome = edit->objectName();
            // The button's own handler is replaced, so no search form opens and the press is noted
            // under the edit's name. The name is captured by copy because it ends with this loop
            // pass, while the list outlives the form's handler.
            botao->OnClick = [&pressionados, nome](QObject *) { pressionados << nome; };
            e->SetActiveControl(edit);
            // F2 comes first: if it pressed the button too, the edit's name would be in the list
            // twice and the exact comparison at the end would fail.
            pressKey(edit, Qt::Key_F2);
            pressKey(edit, Qt::Key_F3);
        }
        dialogs->expect(IDNO);
        return mrCancel;
    });
    f->B_NovoClick(f->B_Novo);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(pressionados, (QStringList{"DBEdit3", "DBEdit1", "DBEdit5", "DBEdit2"}));
}

}  // namespace
