// The occurrence bulletins of the incoming detail ("Boletim Ocorrência"): what the add dialog
// offers, the customer, issue day and products value the bulletins give the note, a bulletin
// without items refused, the removal, the refund forced by a card order, the products total locked
// while bulletins are tied, the financial rule the close asks for, the list's two parts and the
// order items shipped loose. A failing tie or untie leaves the bulletin and the note as they were.
// The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "db/Database.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "vcl/DBCtrls.h"

namespace {

class Boletim : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 // Category 20 asks for bulletins and does not print the return (a tied bulletin is
                 // marked used); 21 prints it.
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, DEVOLUCAO, "
                 "SOLICITAR_BOLETIM_OCORRENCIA, IMPRIME_NOTA_DEVOLUCAO) VALUES (20, 'Devolução com boletim', 1, 0, 1, 1, 0)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, DEVOLUCAO, "
                 "SOLICITAR_BOLETIM_OCORRENCIA, IMPRIME_NOTA_DEVOLUCAO) VALUES (21, 'Devolução emitida com boletim', 1, 0, 1, 1, 1)",
                 // Customer 30 is the head office of 31; 32 is of no family of theirs.
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CGC_MATRIZ, UF, ID_ENTIDADE) "
                 "VALUES (31, 'Cliente Norte Filial', '44.555.666/0002-98', '44.555.666/0001-07', 'SP', 100)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE) VALUES (32, 'Cliente Sul', '77.888.999/0001-10', 'SP', 100)",
                 // Order 8001 is charged by card and billed by outgoing invoice 9001; 8002 by two
                 // invoices, 9002 and 9003; 8008 by none (its bulletin names invoice 9004 itself).
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'Cartão', 'CT')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (4, 'Boleto', 'BL')",
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (8001, 1, 3)",
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (8002, 1, 4)",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, NOTA_SAIDA) VALUES (801, 8001, 31, 9001)",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, NOTA_SAIDA) VALUES (802, 8002, 31, 9002)",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, NOTA_SAIDA) VALUES (803, 8002, 31, 9003)",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_CLIENTE, NOTA_SAIDA) VALUES (804, 31, 9004)",
                 // The return being typed: customer 30, no issue day, no products value yet.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (940, 1, 30, 20, 940, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), 0, 0, 2)",
             })
            host(QString::fromUtf8(sql));
        // Bulletins, all of customer 31 and company 1 unless said.
        boletim(81, 8001, "'I'", 1);     // 42.00 + 24.69 + 3.00 = 69.69 (below)
        boletim(82, 8002, "'P'", 0);     // 10.00, its order billed twice
        boletim(83, 8001, "'I'", 0);     // no items
        boletim(84, 8001, "'R'", 0);     // never offered
        boletim(85, 8001, "'I'", 0, 32); // another customer's
        boletim(86, 8001, "'I'", 0, 31, 2);
        boletim(87, 8001, "'I'", 0);
        host(QStringLiteral("UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET NOTA_ENTRADA = 1 WHERE ID_BOLETIM_OCORRENCIA_DEV = 87"));
        boletim(88, 8008, "'I'", 0);     // 7.00; names outgoing invoice 9004 itself
        host(QStringLiteral("UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_SAIDA = 804, OPCAO_DEVOLUCAO = 'C' "
                            "WHERE ID_BOLETIM_OCORRENCIA_DEV = 88"));
        // 81: 10.5 kg at 4.00 = 42.00; 2 boxes (weighing 99) at 12.345 = 24.69; 2 kg with no unit at 1.50 = 3.00.
        item(811, 81, 8001, 51, "'KG'", 10.5, 3, 4.00);
        item(812, 81, 8001, 52, "'CX'", 99, 2, 12.345);
        item(813, 81, 8001, 53, "NULL", 2, 7, 1.50);
        item(821, 82, 8002, 51, "'KG'", 5, 1, 2.00);
        for (int bo : {84, 85, 86, 87})
            item(bo * 10 + 1, bo, 8001, 51, "'KG'", 1, 1, 1);
        item(881, 88, 8008, 51, "'KG'", 1, 1, 7.00);
        m_pesquisa.cria();
    }
    void TearDown() override
    {
        if (ws && ws->Q_Nota_Entrada->State() != TDataSetState::dsBrowse)
            ws->Q_Nota_Entrada->Cancel();
        m_pesquisa.libera();
        NotaEntradaFixture::TearDown();
    }
    void boletim(int id, int pedido, const char *operacao, int fisica, int cliente = 31, int empresa = 1)
    {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_EMPRESA, "
                            "GERA_RECEPCAO_FISICA, OPERACAO, NOTA_ENTRADA) VALUES (:I, TO_DATE('05/12/2026', 'DD/MM/YYYY'), :P, :C, :E, :F, %1, 0)")
                 .arg(QString::fromLatin1(operacao)),
             {{"I", id}, {"P", pedido}, {"C", cliente}, {"E", empresa}, {"F", fisica}});
    }
    void item(int id, int bo, int pedido, int produto, const char *unidade, double peso, double quantidade, double unitario)
    {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA, SEQUENCIAL_PEDIDO, "
                            "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (:I, :B, :P, :R, %1, :W, :Q, :U)")
                 .arg(QString::fromLatin1(unidade)),
             {{"I", id}, {"B", bo}, {"P", pedido}, {"R", produto}, {"W", peso}, {"Q", quantidade}, {"U", unitario}});
    }
    void abre(int categoria = 20)
    {
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = :C WHERE SEQUENCIAL_NOTA_ENTRADA = 940"), {{"C", categoria}});
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 940));
        nota()->Edit();
        detalhe->FormShow();
    }
    // "Adiciona": the bulletins offered, the one chosen (none: the dialog is cancelled).
    QStringList adiciona(int escolhido, const QString &resposta = QString())
    {
        QStringList oferecidos;
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next())
                oferecidos << q->Fields(0)->AsString();
            return escolhido && q->Locate(q->Fields(0)->FieldName(), escolhido) ? mrOk : mrCancel;
        });
        const QString r = tenta([&] { detalhe->SpeedButton8Click(detalhe->SpeedButton8); });
        EXPECT_EQ(r, resposta);
        return oferecidos;
    }
    void exclui(int bo)
    {
        ASSERT_TRUE(detalhe->Q_BO->Locate(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), bo));
        dialogs->expect(IDYES);
        EXPECT_EQ(tenta([&] { detalhe->SpeedButton9Click(detalhe->SpeedButton9); }), QString());
    }
    // The bulletins of the list, one "id/NF" per row.
    QStringList lista()
    {
        QStringList l;
        TQuery *q = detalhe->Q_BO;
        for (q->First(); !q->Eof(); q->Next())
            l << q->FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsString() + QLatin1Char('/') + q->FieldByName(QStringLiteral("NF"))->AsString();
        return l;
    }
    QVariant gravado(const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 940").arg(QString::fromLatin1(coluna)));
    }
    QVariant doBoletim(int bo, const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = :B").arg(QString::fromLatin1(coluna)),
                          {{"B", bo}});
    }
    void recusaAtualizacao(const char *tabela, const char *nome)
    {
        const QString t = QString::fromLatin1(tabela), n = QString::fromLatin1(nome);
        database.administerNative({QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON \"%2\" BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END").arg(n, t)},
                                  {QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'registro bloqueado'; END $$")
                                       .arg(t.section(QLatin1Char('.'), 0, 0).toLower() + QLatin1Char('.') + n),
                                   QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW EXECUTE FUNCTION %3()")
                                       .arg(n, t.toLower(), t.section(QLatin1Char('.'), 0, 0).toLower() + QLatin1Char('.') + n)});
    }
    double totalProdutos() { return f("TOTAL_PRODUTOS")->AsFloat(); }

    ScopedModal modal;
    PesquisaDoTeste m_pesquisa;
};

TEST_F(Boletim, TheFirstBulletinGivesCustomerDayAndValueTheNextAddsAndRemovingSubtracts)
{
    abre();
    ASSERT_TRUE(detalhe->SpeedButton8->isEnabled());
    // The note's customer 30 is the head office of 31: its bulletins are offered, free, not 'R',
    // of the company, with items or not.
    EXPECT_EQ(adiciona(81), (QStringList{QStringLiteral("81"), QStringLiteral("82"), QStringLiteral("83"), QStringLiteral("88")}));
    EXPECT_EQ(f("CODIGO_CLIENTE")->AsInteger(), 31);
    EXPECT_EQ(f("DATA_EMISSAO")->AsDateTime(), hostScalar(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL")).toDateTime());
    EXPECT_DOUBLE_EQ(totalProdutos(), 69.69);
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 69.69);
    // Stored with the tie, the bulletin marked used.
    EXPECT_DOUBLE_EQ(gravado("TOTAL_PRODUTOS").toDouble(), 69.69);
    EXPECT_EQ(gravado("CODIGO_CLIENTE").toInt(), 31);
    EXPECT_EQ(doBoletim(81, "SEQUENCIAL_NOTA_ENTRADA").toInt(), 940);
    EXPECT_EQ(doBoletim(81, "NOTA_ENTRADA").toInt(), 1);
    EXPECT_EQ(lista(), QStringList{QStringLiteral("81/9001")});
    EXPECT_EQ(detalhe->Q_BO->FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))->AsString(), QStringLiteral("Integral"));
    EXPECT_EQ(detalhe->Q_BO->FieldByName(QStringLiteral("DESC_RECEPCAO_FISICA"))->AsString(), QStringLiteral("Sim"));

    // The second adds its value; its order's two outgoing invoices list it twice (kept as the
    // list has always shown it) and value it once.
    EXPECT_EQ(adiciona(82), (QStringList{QStringLiteral("82"), QStringLiteral("83"), QStringLiteral("88")}));
    EXPECT_DOUBLE_EQ(totalProdutos(), 79.69);
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 79.69);
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("81/9001"), QStringLiteral("82/9002"), QStringLiteral("82/9003")}));
    EXPECT_EQ(detalhe->Q_BO->FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))->AsString(), QStringLiteral("Parcial"));

    // A bulletin without items: refused, nothing changes.
    dialogs->shown.clear();
    adiciona(83);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "));
    EXPECT_DOUBLE_EQ(totalProdutos(), 79.69);
    EXPECT_TRUE(doBoletim(83, "SEQUENCIAL_NOTA_ENTRADA").isNull());
    EXPECT_EQ(lista().size(), 3);

    // Removing subtracts while another stays, and frees the bulletin.
    exclui(82);
    EXPECT_DOUBLE_EQ(totalProdutos(), 69.69);
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 69.69);
    EXPECT_DOUBLE_EQ(gravado("TOTAL_PRODUTOS").toDouble(), 69.69);
    EXPECT_TRUE(doBoletim(82, "SEQUENCIAL_NOTA_ENTRADA").isNull());
    EXPECT_EQ(doBoletim(82, "NOTA_ENTRADA").toInt(), 0);
    EXPECT_EQ(lista(), QStringList{QStringLiteral("81/9001")});
    // Answered No: nothing is removed.
    ASSERT_TRUE(detalhe->Q_BO->Locate(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), 81));
    dialogs->expect(IDNO);
    detalhe->SpeedButton9Click(detalhe->SpeedButton9);
    EXPECT_EQ(lista(), QStringList{QStringLiteral("81/9001")});
    EXPECT_DOUBLE_EQ(totalProdutos(), 69.69);
}

TEST_F(Boletim, AnIssueDayTypedBeforeTheFirstBulletinStays)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET DATA_EMISSAO = TO_DATE('01/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_NOTA_ENTRADA = 940"));
    abre();
    adiciona(88);
    EXPECT_EQ(f("DATA_EMISSAO")->AsDateTime(), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(totalProdutos(), 7.00);
}

// A category that prints the return leaves a tied bulletin free for the add dialog.
TEST_F(Boletim, ATiedBulletinLeavesTheDialogOnlyWhenTheCategoryDoesNotPrintTheReturn)
{
    const struct {
        int categoria;
        bool usado;
    } casos[] = {{20, true}, {21, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.categoria);
        host(QStringLiteral("UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL, NOTA_ENTRADA = 0 WHERE ID_BOLETIM_OCORRENCIA_DEV = 81"));
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 31, TOTAL_PRODUTOS = 0, VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 940"));
        abre(c.categoria);
        EXPECT_EQ(detalhe->v_atualiza_boletim, c.usado);
        adiciona(81);
        EXPECT_EQ(doBoletim(81, "SEQUENCIAL_NOTA_ENTRADA").toInt(), 940);
        EXPECT_EQ(doBoletim(81, "NOTA_ENTRADA").toInt(), c.usado ? 1 : 0);
        EXPECT_EQ(adiciona(0).contains(QStringLiteral("81")), !c.usado);
        exclui(81);
        EXPECT_TRUE(doBoletim(81, "SEQUENCIAL_NOTA_ENTRADA").isNull());
        nota()->Cancel();
    }
}

// A failing tie or untie leaves the bulletin and the stored note as they were, and the note's
// record its values.
TEST_F(Boletim, AFailureWhileTyingOrUntyingLeavesTheBulletinAndTheNoteAsBefore)
{
    abre();
    // The tie itself fails, after the note's new totals were saved.
    recusaAtualizacao("NOVRA_VEN.BOLETIM_OCORRENCIA_DEV", "bo_recusa");
    dialogs->shown.clear();
    adiciona(81);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Problemas ao adicionar o B.O.! ")));
    EXPECT_TRUE(dialogs->lastText().contains(QLatin1String("registro bloqueado")));
    EXPECT_TRUE(doBoletim(81, "SEQUENCIAL_NOTA_ENTRADA").isNull());
    EXPECT_EQ(doBoletim(81, "NOTA_ENTRADA").toInt(), 0);
    EXPECT_DOUBLE_EQ(gravado("TOTAL_PRODUTOS").toDouble(), 0);
    EXPECT_EQ(gravado("CODIGO_CLIENTE").toInt(), 30);
    EXPECT_TRUE(gravado("DATA_EMISSAO").isNull());
    EXPECT_DOUBLE_EQ(totalProdutos(), 0);
    EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 0);
    EXPECT_EQ(f("CODIGO_CLIENTE")->AsInteger(), 30);
    // The customer's exit had named the branch: the head office's CNPJ is back (the dialog finds
    // the family again).
    EXPECT_EQ(f("CGC_CLIENTE")->AsString(), QStringLiteral("44.555.666/0001-07"));
    EXPECT_TRUE(f("DATA_EMISSAO")->IsNull());
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_FALSE(database.host().InTransaction());
    database.administerNative({QStringLiteral("DROP TRIGGER bo_recusa")}, {QStringLiteral("DROP TRIGGER bo_recusa ON novra_ven.boletim_ocorrencia_dev")});

    // Tied; then the note's save fails after the untie.
    dialogs->shown.clear();
    adiciona(81);
    ASSERT_EQ(doBoletim(81, "SEQUENCIAL_NOTA_ENTRADA").toInt(), 940) << dialogs->lastText().toStdString();
    recusaAtualizacao("NOVRA_MAT.NOTA_ENTRADA", "ne_recusa");
    dialogs->shown.clear();
    exclui(81);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Problemas ao excluir o B.O.! ")));
    EXPECT_EQ(doBoletim(81, "SEQUENCIAL_NOTA_ENTRADA").toInt(), 940);
    EXPECT_EQ(doBoletim(81, "NOTA_ENTRADA").toInt(), 1);
    EXPECT_DOUBLE_EQ(gravado("TOTAL_PRODUTOS").toDouble(), 69.69);
    EXPECT_DOUBLE_EQ(totalProdutos(), 69.69);
    EXPECT_EQ(lista(), QStringList{QStringLiteral("81/9001")});
    EXPECT_FALSE(database.host().InTransaction());
    database.administerNative({QStringLiteral("DROP TRIGGER ne_recusa")}, {QStringLiteral("DROP TRIGGER ne_recusa ON novra_mat.nota_entrada")});
}

// The returns' financial rule: a card order's bulletin refunds and locks the choice; the close
// stops while bulletins are tied and no rule is chosen.
TEST_F(Boletim, ACardOrderForcesTheRefundAndTheCloseAsksForTheRule)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_NOVA_DEV_FINANCEIRA = TRUNC(SYSDATE) - 10"));
    if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
        host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (INICIO_NOVA_DEV_FINANCEIRA) VALUES (TRUNC(SYSDATE) - 10)"));
    abre();
    ASSERT_TRUE(detalhe->GrRegraFinanceira->isVisibleTo(detalhe->GrBoletim));
    auto fecha = [&] { return tenta([&] { detalhe->ValidaRegraFinanceiraBO(); }); };
    EXPECT_EQ(fecha(), QString());  // no bulletin yet

    adiciona(82);  // charged by bank slip
    EXPECT_TRUE(detalhe->cxDB_RegraFinanceira->isEnabled());
    EXPECT_TRUE(f("REGRA_FINANCEIRA_DEVOLUCAO")->IsNull());
    dialogs->shown.clear();
    EXPECT_EQ(fecha(), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"));
    f("REGRA_FINANCEIRA_DEVOLUCAO")->SetAsString(QStringLiteral("C"));
    EXPECT_EQ(fecha(), QString());

    adiciona(81);  // charged by card
    EXPECT_EQ(f("REGRA_FINANCEIRA_DEVOLUCAO")->AsString(), QStringLiteral("R"));
    EXPECT_EQ(detalhe->cxDB_RegraFinanceira->ItemIndex(), 0);
    EXPECT_FALSE(detalhe->cxDB_RegraFinanceira->isEnabled());
    // The card order's bulletin removed: the choice opens again.
    exclui(81);
    EXPECT_TRUE(detalhe->cxDB_RegraFinanceira->isEnabled());

    // The group hidden: no rule is asked for.
    f("REGRA_FINANCEIRA_DEVOLUCAO")->Clear();
    detalhe->GrRegraFinanceira->setVisible(false);
    EXPECT_EQ(fecha(), QString());
}

// The products total comes from the bulletins of a category that asks for them.
TEST_F(Boletim, TheProductsTotalIsLockedWithBulletinsAndClearedWithout)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 55 WHERE SEQUENCIAL_NOTA_ENTRADA = 940"));
    abre();
    ASSERT_EQ(detalhe->solicitarBoletimOcorrencia(), 1);
    dialogs->shown.clear();
    detalhe->DBEdit7Enter(detalhe->DBEdtTotalProdutos);
    EXPECT_DOUBLE_EQ(detalhe->old_total_produtos, 55);
    EXPECT_DOUBLE_EQ(totalProdutos(), 0);
    EXPECT_FALSE(detalhe->DBEdtTotalProdutos->isReadOnly());
    EXPECT_TRUE(dialogs->shown.empty());

    adiciona(88);
    dialogs->shown.clear();
    detalhe->DBEdit7Enter(detalhe->DBEdtTotalProdutos);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "));
    EXPECT_TRUE(detalhe->DBEdtTotalProdutos->isReadOnly());
    EXPECT_DOUBLE_EQ(totalProdutos(), 7.00);
    EXPECT_DOUBLE_EQ(detalhe->old_total_produtos, 7.00);

    // Without the category's bulletins the field keeps what it has.
    detalhe->SetsolicitarBoletimOcorrencia(0);
    exclui(88);
    f("TOTAL_PRODUTOS")->SetAsFloat(12);
    detalhe->DBEdit7Enter(detalhe->DBEdtTotalProdutos);
    EXPECT_DOUBLE_EQ(totalProdutos(), 12);
}

// The item editor's quantity, price and goods value are locked, with the warning, while the note
// has a bulletin, and free again once it has none.
TEST_F(Boletim, TheItemEditorLocksQuantityPriceAndValueWhileABulletinIsTied)
{
    abre();
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> editor(CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>());
    auto edits = [&] {
        QList<bool> l;
        for (QWidget *w : {editor->DBEdit13, editor->DBEdit3, editor->DBEdit14})
            l << w->isEnabled();
        return l;
    };
    dialogs->shown.clear();
    editor->verificaBoletimNotaEntrada();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(edits(), (QList<bool>{true, true, true}));

    adiciona(88);
    dialogs->shown.clear();
    editor->verificaBoletimNotaEntrada();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "));
    EXPECT_EQ(edits(), (QList<bool>{false, false, false}));

    exclui(88);
    dialogs->shown.clear();
    editor->verificaBoletimNotaEntrada();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(edits(), (QList<bool>{true, true, true}));
}

// The list's two parts, never an 'R' bulletin, and the loose-shipped order items of the list.
TEST_F(Boletim, TheListJoinsBothPartsAndTheLooseItemsAreTheNotesOwn)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (1, 8002, 51, 'L')",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (2, 8002, 52, 'C')",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (3, 8001, 51, 'L')",
             "UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM SET SEQUENCIAL_ITEM_PEDIDO = 1 WHERE ID_BOLETIM_OCORRENCIA_DEV_ITEM = 821",
             "UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM SET SEQUENCIAL_ITEM_PEDIDO = 2 WHERE ID_BOLETIM_OCORRENCIA_DEV_ITEM = 812",
             "UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM SET SEQUENCIAL_ITEM_PEDIDO = 3 WHERE ID_BOLETIM_OCORRENCIA_DEV_ITEM = 841",
             // 82 by its order's invoices, 88 by its own, 84 ('R') never; 85 names an outgoing
             // invoice its return option does not take.
             "UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 940 WHERE ID_BOLETIM_OCORRENCIA_DEV IN (81, 82, 84, 85, 88)",
             "UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_PEDIDO = 8009, SEQUENCIAL_NOTA_SAIDA = 804, OPCAO_DEVOLUCAO = 'X' "
             "WHERE ID_BOLETIM_OCORRENCIA_DEV = 85",
         })
        host(QString::fromUtf8(sql));
    abre();
    EXPECT_EQ(lista(), (QStringList{QStringLiteral("81/9001"), QStringLiteral("82/9002"), QStringLiteral("82/9003"), QStringLiteral("88/9004")}));
    TQuery *q = detalhe->Q_ItemPedidoBO;
    q->Close();
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(940);
    q->Open();
    QStringList itens;
    for (q->First(); !q->Eof(); q->Next())
        itens << q->Fields(0)->AsString();
    EXPECT_EQ(itens, QStringList{QStringLiteral("1")});
}

}  // namespace
