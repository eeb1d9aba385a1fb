// The instruction screen in return mode, opened over the host's return screen as the return
// wizard opens it: the proposed instruction by kind, extent, "Quebra de Peso" and electronic
// collection; the proposed complements from the return's totals; the confirmation inside the
// wizard's transaction (each row related to the return, its title under key 5 and off the
// list); the close check of an integral return.
#include "../finance/InstrucaoFixture.h"
#include "U_DevolucaoMercadoria.h"

namespace {

class InstrucaoDevolucao : public InstrucaoFixture {
protected:
    void SetUp() override
    {
        InstrucaoFixture::SetUp();
        // Order 500 was billed with titles 1 (500,00) and 2 (100,00 less a 70,00 rebate); title 3
        // is of another order. Return 1 is of order 500.
        titulo(1, {{"VALOR", 500}});
        titulo(2, {{"VALOR", 100}, {"ABATIMENTO", 70}});
        titulo(3, {{"VALOR", 80}});
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (1, 500)",
                 "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (2, 500)",
                 "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (3, 501)",
                 "INSERT INTO NOVRA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 500)",
             })
            host(QString::fromUtf8(sql));
        retorno = std::make_unique<TF_DevolucaoMercadoria>();
        retorno->pedido_devolvido = 500;
        retorno->id_devolucao_pedido = 1;
        retorno->Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(1);
        retorno->Q_Parametros->Open();
        composicao("N");
        F_DevolucaoMercadoria = retorno.get();
    }

    void TearDown() override
    {
        if (db()->InTransaction())
            db()->Rollback();
        InstrucaoFixture::TearDown();
        F_DevolucaoMercadoria = nullptr;
        retorno.reset();
    }

    static TDatabase *db() { return TDatabase::FindDatabase(QStringLiteral("Data_Base")); }

    void composicao(const char *c)
    {
        retorno->Q_Representante->Close();
        retorno->Q_Representante->SQL.SetText(QStringLiteral("SELECT '%1' COMPOSICAO FROM DUAL").arg(QLatin1String(c)));
        retorno->Q_Representante->Open();
    }

    // A returned item carrying its part of the return's totals.
    void item(double desconto, double desconto2, double icmsSt, double geral, double sobrepreco)
    {
        TDataSet *q = retorno->Q_WorkItemPedido;
        q->Append();
        q->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(q->RecordCount() + 1);
        q->FieldByName(QStringLiteral("TOTAL_DESCONTO"))->SetAsFloat(desconto);
        q->FieldByName(QStringLiteral("TOTAL_DESCONTO_2"))->SetAsFloat(desconto2);
        q->FieldByName(QStringLiteral("TOTAL_VALOR_ICMS_ST"))->SetAsFloat(icmsSt);
        q->FieldByName(QStringLiteral("TOTAL_GERAL"))->SetAsFloat(geral);
        q->FieldByName(QStringLiteral("DESCONTO_SOBREPRECO"))->SetAsFloat(sobrepreco);
        q->Post();
    }

    // What the wizard does: return mode, the return screen's titles of the order, the search
    // controls off, the default instruction, then the show (inside the wizard's transaction).
    TF_Instrucao_Titulo *abre(int tipo, int extensao, const QString &codigo = QString(), bool quebra = false)
    {
        retorno->AdrockRadioGroup1->SetItemIndex(tipo);
        retorno->AdrockRadioGroup2->SetItemIndex(extensao);
        retorno->CheckBox1->SetChecked(quebra);
        if (!db()->InTransaction())
            db()->StartTransaction();
        TF_Instrucao_Titulo *t = tela(true);
        t->Q_Titulo->Close();
        t->Q_Titulo->SQL.SetText(retorno->Q_InstrucaoTitulo->SQL.Text());
        t->Q_Titulo->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(retorno->pedido_agrupado == 1 ? 500 : retorno->pedido_devolvido);
        t->Q_Titulo->Open();
        for (QWidget *w : std::initializer_list<QWidget *>{t->ComboBox1, t->ComboBox2, t->CheckBox1, t->DBLookupComboBox1, t->B_Pesquisa, t->b_seleciona})
            w->setEnabled(false);
        t->Edit_Instrucao->SetText(codigo);
        t->FormShow();
        return t;
    }

    // Adds the title with the dialog accepted as proposed; gives the proposed complement.
    QString adiciona(TF_Instrucao_Titulo *t, int chave)
    {
        EXPECT_TRUE(t->Q_Titulo->Locate(QStringLiteral("CHAVE"), chave));
        t->DBGrid1->clearSelection();
        QString proposto;
        modal->expect([&](TForm *f) {
            proposto = t->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString();
            static_cast<TF_Instrucao_Titulo_Detalhe *>(f)->B_OK->Click();
            return mrNone;
        });
        t->b_adicionaClick();
        return proposto;
    }

    std::unique_ptr<TF_DevolucaoMercadoria> retorno;
};

TEST_F(InstrucaoDevolucao, TheSpeciesProposesTheReturnsDefaultInstruction)
{
    struct Caso {
        int tipo, extensao;
        bool quebra;
        int especie;  // 7 electronic, 8 not
        QString esperado;
    };
    // The company's defaults: parcial 11, integral 12, parcial depósito 13, integral depósito 14,
    // classificação sem/com envio 15/16, outra venda com/sem envio 17/18.
    const Caso casos[] = {
        {6, 0, false, 8, "15"}, {6, 1, false, 7, "16"}, {0, 1, true, 8, "15"}, {0, 0, true, 7, "16"},
        {0, 1, false, 8, "14"}, {0, 1, false, 7, "12"}, {1, 1, false, 8, "14"}, {1, 0, false, 7, "11"},
        {0, 0, false, 8, "13"}, {8, 1, false, 8, "18"}, {8, 0, false, 7, "17"}, {2, 0, false, 7, ""},
        {1, 0, true, 8, "13"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " extent " << c.extensao << " loss " << c.quebra << " species " << c.especie);
        TF_Instrucao_Titulo *t = abre(c.tipo, c.extensao, QString(), c.quebra);
        t->Edit_Especie->SetText(QString::number(c.especie));
        t->Edit_EspecieExit();
        EXPECT_EQ(t->Edit_Instrucao->Text(), c.esperado);
        if (!c.esperado.isEmpty())
            EXPECT_EQ(t->Lb_Instrucao->Caption(),
                      hostScalar(QStringLiteral("SELECT DESCRICAO FROM NOVRA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :C"),
                                 {{"C", c.esperado.toInt()}})
                          .toString());
        delete F_Instrucao_Titulo;
        F_Instrucao_Titulo = nullptr;
    }
}

TEST_F(InstrucaoDevolucao, TheComplementIsProposedFromTheReturnsTotals)
{
    // Two items: discounts 30 + 10 (second discount 25,5 + 10, ICMS ST 0 + 2), total 1.234,50 and
    // a surcharge discount of 12,345 in all.
    item(30, 25.5, 0, 1000, 10.2);
    item(10, 10, 2, 234.5, 2.145);
    struct Caso {
        const char *composicao;
        int tipo, extensao;
        double agrupado;
        int chave;
        QString esperado;
    };
    const Caso casos[] = {
        // "O": Truncar(12,345) = 12,35.
        {"O", 0, 0, 0, 1, "12,35"},
        // Integral (or kinds 3 and 6): x = 35,5 + 2 = 37,50 against the open value (500: x; 30: 30).
        {"N", 0, 1, 0, 1, "37,50"},
        {"N", 0, 1, 0, 2, "30"},
        {"N", 3, 0, 0, 1, "37,50"},
        {"N", 6, 0, 0, 2, "30"},
        // Partial: the return's total.
        {"N", 1, 0, 0, 1, "1234,5"},
        // Grouped: y = 40 + the rebate; title 1 (500, 0) gets 40, title 2 (100, 70) 100 - 70.
        {"N", 0, 0, 1, 1, "40"},
        {"N", 0, 1, 1, 2, "30"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.composicao << " kind " << c.tipo << " extent " << c.extensao << " grouped " << c.agrupado
                                        << " title " << c.chave);
        composicao(c.composicao);
        retorno->pedido_agrupado = c.agrupado;
        TF_Instrucao_Titulo *t = abre(c.tipo, c.extensao, QStringLiteral("11"));
        EXPECT_EQ(adiciona(t, c.chave), c.esperado);
        delete F_Instrucao_Titulo;
        F_Instrucao_Titulo = nullptr;
    }
}

TEST_F(InstrucaoDevolucao, ConfirmRelatesEachRowToTheReturnInsideTheWizardsTransaction)
{
    item(40, 40, 0, 400, 0);
    TF_Instrucao_Titulo *t = abre(0, 0, QStringLiteral("13"));
    EXPECT_EQ(chaves(t->Q_Titulo, "CHAVE"), (QList<int>{1, 2}));
    // The search is the wizard's: the button does nothing here.
    const QString antes = t->Q_Titulo->SQL.Text();
    t->B_PesquisaClick();
    t->SpeedButton2Click();
    EXPECT_EQ(t->Q_Titulo->SQL.Text(), antes);
    // A sort before confirming keeps the instructed titles going off the list.
    t->DBGrid1TitleClick(1);
    EXPECT_EQ(adiciona(t, 1), QStringLiteral("400"));
    EXPECT_EQ(adiciona(t, 2), QStringLiteral("400"));
    // Both titles stay listed until the confirmation.
    EXPECT_EQ(t->Q_Titulo->RecordCount(), 2);
    t->b_confirmarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação confirmada !"));
    EXPECT_TRUE(db()->InTransaction());
    EXPECT_EQ(hostList(QStringLiteral("SELECT D.ID_DEVOLUCAO_PEDIDO || ':' || I.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D\n"
                                      "  JOIN NOVRA_FIN.INSTRUCAO_TITULO I ON I.SEQUENCIAL_INSTRUCAO_RECEBER = D.SEQUENCIAL_INSTRUCAO_RECEBER\n"
                                      " ORDER BY I.SEQUENCIAL_TITULO_RECEBER")),
              QStringLiteral("1:1,1:2"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 5 ORDER BY NUMERO")), QStringLiteral("1,2"));
    EXPECT_TRUE(t->Q_Titulo->IsEmpty());
    EXPECT_FALSE(t->b_adiciona->isEnabled());
    EXPECT_EQ(t->Q_Titulo->SQL.Text().count(QStringLiteral("CHAVE = 5")), 1);
    EXPECT_EQ(t->Edit_Instrucao->Text(), QStringLiteral("13"));
    // The rebate instruction moved the titles' rebates (by the server).
    EXPECT_EQ(hostList(QStringLiteral("SELECT ABATIMENTO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (1, 2) ORDER BY 1")),
              hostList(QStringLiteral("SELECT 400 FROM DUAL UNION ALL SELECT 470 FROM DUAL")));
    // Nothing of it is committed: the wizard's rollback takes it all back.
    db()->Rollback();
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO")).toInt(), 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO")).toInt(), 0);
}

TEST_F(InstrucaoDevolucao, RemoveTakesOnePendingRowAndItsValue)
{
    item(10, 10, 0, 10, 0);
    TF_Instrucao_Titulo *t = abre(0, 0, QStringLiteral("13"));
    adiciona(t, 1);
    adiciona(t, 2);
    EXPECT_EQ(t->valor_total, 600);
    t->Q_Instrucao->First();
    t->b_removeClick();
    EXPECT_EQ(chaves(t->Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (QList<int>{2}));
    EXPECT_EQ(t->valor_total, 100);
    EXPECT_EQ(t->Label6->Caption(), QStringLiteral("100,00"));
}

TEST_F(InstrucaoDevolucao, TheCloseCheckOfAnIntegralReturnAsksOnceAndNoTakesBackOnlyThisShowing)
{
    // Discount 50 in all; an earlier showing already gave title 1 an integral instruction of 10.
    item(50, 25, 0, 500, 0);
    host(QStringLiteral("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                        "COMPLEMENTO) VALUES (900, 1, 12, '10')"));
    TF_Instrucao_Titulo *t = abre(0, 1, QStringLiteral("12"));
    t->Show();
    EXPECT_EQ(adiciona(t, 2), QStringLiteral("25,00"));
    t->b_confirmarClick();
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ABATIMENTO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2")).toDouble(), 95);

    // 10 + 25 against 50: asked once; No keeps the screen open.
    dialogs->expect(IDNO);
    t->B_Sair->Click();
    ASSERT_GE(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Valor da Instrução (R$ 35,00) não confere com o Valor Total da Devolução (R$ 50,00). Deseja Continuar!"));
    EXPECT_TRUE(t->isVisible());
    // This showing's row went with its relation, its key-5 entry and its rebate; the earlier one stays.
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM NOVRA_FIN.INSTRUCAO_TITULO")), QStringLiteral("900"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO")).toInt(), 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 5")).toInt(), 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ABATIMENTO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2")).toDouble(), 70);
    EXPECT_TRUE(t->InstrucoesGravadas().empty());
    EXPECT_EQ(chaves(t->Q_Titulo, "CHAVE"), (QList<int>{1, 2}));
    EXPECT_TRUE(db()->InTransaction());

    // Now 10 against 50 again: Yes closes.
    const size_t caixas = dialogs->shown.size();
    dialogs->expect(IDYES);
    t->B_Sair->Click();
    EXPECT_EQ(dialogs->shown.size(), caixas + 1);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Valor da Instrução (R$ 10,00)")));
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(db()->InTransaction());
}

// An integral instruction without a complement is stored with "."; the close check counts it as
// nothing (not a database error): only the earlier '10' adds up, against the discount of 50.
TEST_F(InstrucaoDevolucao, TheCloseCheckCountsAnInstructionWithoutComplementAsNothing)
{
    host(QStringLiteral("UPDATE NOVRA_FIN.INSTRUCAO_COBRANCA SET COMPLEMENTO = 0, TIPO_COMPLEMENTO = 'C', CAMPO_MODIFICACAO = 'G', "
                        "ATUALIZA_TITULO = 0 WHERE CODIGO_INSTRUCAO_COBRANCA = 12"));
    item(50, 25, 0, 500, 0);
    host(QStringLiteral("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                        "COMPLEMENTO) VALUES (900, 1, 12, '10')"));
    TF_Instrucao_Titulo *t = abre(0, 1, QStringLiteral("12"));
    t->Show();
    EXPECT_EQ(adiciona(t, 2), QStringLiteral("."));
    t->b_confirmarClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT COMPLEMENTO FROM NOVRA_FIN.INSTRUCAO_TITULO ORDER BY SEQUENCIAL_TITULO_RECEBER")), QStringLiteral("10,."));

    const size_t caixas = dialogs->shown.size();
    dialogs->expect(IDYES);
    t->B_Sair->Click();
    ASSERT_EQ(dialogs->shown.size(), caixas + 1);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Valor da Instrução (R$ 10,00) não confere com o Valor Total da Devolução (R$ 50,00). Deseja Continuar!"));
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(db()->InTransaction());
}

// A numeric instruction that takes no complement has "." there, not editable: the dialog's check
// of a number is not for it, so "OK" takes the title.
TEST_F(InstrucaoDevolucao, ANumericInstructionWithoutComplementPassesTheDialog)
{
    host(QStringLiteral("UPDATE NOVRA_FIN.INSTRUCAO_COBRANCA SET COMPLEMENTO = 0 WHERE CODIGO_INSTRUCAO_COBRANCA = 12"));
    item(50, 25, 0, 500, 0);
    TF_Instrucao_Titulo *t = abre(0, 1, QStringLiteral("12"));
    t->Show();
    EXPECT_EQ(adiciona(t, 2), QStringLiteral("."));
    EXPECT_EQ(chaves(t->Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (QList<int>{2}));
    for (const auto &d : dialogs->shown)
        ADD_FAILURE() << d.text.toStdString();
}

TEST_F(InstrucaoDevolucao, ReturnModeWithoutTheReturnScreenSaysSo)
{
    F_DevolucaoMercadoria = nullptr;
    TF_Instrucao_Titulo *t = tela(true);
    try {
        t->FormShow();
        ADD_FAILURE() << "shown without the return screen";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A tela de Devolução de Produtos não está aberta."));
    }
}

TEST_F(InstrucaoDevolucao, ThePartialReturnClosesWithoutAsking)
{
    item(50, 25, 0, 500, 0);
    TF_Instrucao_Titulo *t = abre(0, 0, QStringLiteral("13"));
    t->Show();
    adiciona(t, 1);
    t->b_confirmarClick();
    const size_t caixas = dialogs->shown.size();
    t->B_Sair->Click();
    EXPECT_EQ(dialogs->shown.size(), caixas);
    EXPECT_FALSE(t->isVisible());
}

}  // namespace
