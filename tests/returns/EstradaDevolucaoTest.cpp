// The returns clerk's road on a fresh demo database, through the return screen and the wizard's
// own steps with no SQL between them: the invoiced order 8004 (client 1001, its open title 9104)
// returned by kinds 0, 3 and 6 (the returned order updated, then the kind's default instruction
// confirmed over 9104) and by kind 2 "Instruções" (the instruction alone), each to "&Concluir" and
// each asserting what its steps wrote; kind 5 "Devolução Rejeitada" goes nowhere past its reason
// and is cancelled with nothing written.
#include "DevolucaoFixture.h"
#include "EstradaFixture.h"
#include "edoc/U_eDocCancelamento.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/banks/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "framework/U_PesquisaGlobal2.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"

namespace {

// The billing clerk's steps of the edoc road bill the second order a return may need.
class EstradaDevolucao : public EstradaFixture {
protected:
    void SetUp() override
    {
        EstradaFixture::SetUp();
        devolucoes = lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO")).toInt();
    }
    void TearDown() override
    {
        delete F_DevolucaoMercadoriaAssistente;
        F_DevolucaoMercadoriaAssistente = nullptr;
        F_DevolucaoMercadoria = nullptr;
        delete tela;
        EstradaFixture::TearDown();
    }

    QString lista(const QString &texto)
    {
        QStringList l;
        for (const auto &r : sql(texto).result.rows) {
            QStringList c;
            for (const QVariant &v : r)
                c << (v.isNull() ? QStringLiteral("-") : v.toString());
            l << c.join(QLatin1Char('|'));
        }
        return l.join(QLatin1Char(';'));
    }

    // The return screen on 8004 with every item of the order returned, the wizard shown for the kind.
    TF_DevolucaoMercadoriaAssistente *assistente(int tipo, bool integral = false, double pedido = 8004)
    {
        devolvido = pedido;
        delete F_DevolucaoMercadoriaAssistente;
        F_DevolucaoMercadoriaAssistente = nullptr;
        delete tela;
        tela = new TF_DevolucaoMercadoria();
        F_DevolucaoMercadoria = tela;
        tela->PreparaPedido(pedido);
        tela->AdrockRadioGroup1->SetItemIndex(tipo);
        tela->AdrockRadioGroup2->SetItemIndex(integral ? 1 : 0);
        F_DevolucaoMercadoriaAssistente = CreateForm<TF_DevolucaoMercadoriaAssistente>();
        F_DevolucaoMercadoriaAssistente->FormShow();
        return F_DevolucaoMercadoriaAssistente;
    }

    // The reason 71 "Avaria no transporte" typed and left; the reason page's forward button.
    static void motivo(TF_DevolucaoMercadoriaAssistente *a)
    {
        ASSERT_EQ(a->PaginaAtual(), 6);
        a->CurrencyEdit1->SetValue(71);
        a->CurrencyEdit1Exit();
        a->Avancar[6]->Click();
    }

    // Page 0's "&Atualiza Pedido Devolvido", its question answered Yes.
    void atualiza(TF_DevolucaoMercadoriaAssistente *a)
    {
        ASSERT_EQ(a->PaginaAtual(), 0);
        dialogs->expect(IDYES);
        a->B_GerarPedido->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Processamento Concluído!"));
    }

    // "Instruções": the code proposed (or `codigo` typed when none is), `titulo` added with
    // "Detalhes Instrução" accepted, "&Confirmar", closed.
    void instrucao(const QString &proposto, const QString &codigo, qint64 titulo = 9104)
    {
        modal->expect([this, proposto, codigo, titulo](TForm *f) {
            auto *d = qobject_cast<TF_Instrucao_Titulo *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            EXPECT_EQ(d->Edit_Instrucao->Text(), proposto);
            if (d->Edit_Instrucao->Text().isEmpty()) {
                d->Edit_Instrucao->SetText(codigo);
                d->Edit_InstrucaoExit();
            }
            EXPECT_TRUE(d->Q_Titulo->Locate(QStringLiteral("Chave"), titulo));
            d->DBGrid1->clearSelection();
            modal->expect([](TForm *g) {
                auto *detalhe = qobject_cast<TF_Instrucao_Titulo_Detalhe *>(g);
                EXPECT_TRUE(detalhe);
                if (!detalhe)
                    return mrCancel;
                detalhe->B_OK->Click();
                return mrNone;
            });
            d->b_adicionaClick();
            d->b_confirmarClick();
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação confirmada !"));
            return mrOk;
        });
    }

    // The return just recorded for 8004 (one more than before), its items against the order's,
    // and the instruction related to it (none when `instrucao` is empty).
    void confereDevolucao(const QString &tipoMotivo, const QString &instrucao = QStringLiteral("1"), qint64 titulo = 9104)
    {
        const QString id = QString::number(tela->id_devolucao_pedido, 'f', 0);
        EXPECT_NE(tela->id_devolucao_pedido, 0);
        EXPECT_EQ(lista(QStringLiteral("SELECT SEQUENCIAL_PEDIDO || ':' || TIPO_DEVOLUCAO || ':' || CODIGO_MOTIVO_DEVOLUCAO FROM NOVRA_VEN.DEVOLUCAO_PEDIDO "
                                       "WHERE ID_DEVOLUCAO_PEDIDO = %1").arg(id)),
                  QString::number(devolvido, 'f', 0) + QLatin1Char(':') + tipoMotivo);
        EXPECT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO")).toInt(), ++devolucoes);
        EXPECT_EQ(lista(QStringLiteral("SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE_DEVOLVIDA FROM NOVRA_VEN.ITEM_DEVOLUCAO_PEDIDO "
                                       "WHERE ID_DEVOLUCAO_PEDIDO = %1 ORDER BY SEQUENCIAL_PRODUTO, QUANTIDADE_DEVOLVIDA").arg(id)),
                  lista(QStringLiteral("SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 "
                                       "ORDER BY SEQUENCIAL_PRODUTO, QUANTIDADE").arg(devolvido, 0, 'f', 0)));
        EXPECT_EQ(lista(QStringLiteral("SELECT I.SEQUENCIAL_TITULO_RECEBER || ':' || I.CODIGO_INSTRUCAO_COBRANCA "
                                       "FROM NOVRA_FIN.INSTRUCAO_TITULO I JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D "
                                       "ON D.SEQUENCIAL_INSTRUCAO_RECEBER = I.SEQUENCIAL_INSTRUCAO_RECEBER WHERE D.ID_DEVOLUCAO_PEDIDO = %1").arg(id)),
                  instrucao.isEmpty() ? QString() : QString::number(titulo) + QLatin1Char(':') + instrucao);
    }

    // Load list 7010 of three days ago billed from the workspace over a period that holds its day.
    TF_Faturamento *faturaBonificacao()
    {
        TF_Faturamento *f = workspace();
        f->ComboPeriodo->SetItemIndex(6);
        f->DataInicial->SetDate(QDate::currentDate().addDays(-3));
        f->DataFinal->SetDate(QDate::currentDate());
        f->b_executaClick(nullptr);
        fatura(f, 7010);
        return f;
    }
    // The shipped boxes of an order, in number order.
    QString caixasDe(int pedido)
    {
        return lista(QStringLiteral("SELECT L.NUMERO_CAIXA FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L JOIN NOVRA_VEN.ITEM_PEDIDO I "
                                    "ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1 ORDER BY L.NUMERO_CAIXA")
                         .arg(pedido));
    }

    // Kind 4 on 8004 walked to page 7: the reason, the order updated, the bonus instruction 6
    // "Conceder desconto" over 9104, and page 1's "&Avançar >".
    TF_DevolucaoMercadoriaAssistente *bonificacaoAteTitulo()
    {
        TF_DevolucaoMercadoriaAssistente *a = assistente(4);
        motivo(a);
        atualiza(a);
        a->Avancar[0]->Click();
        EXPECT_EQ(a->PaginaAtual(), 1);
        instrucao(QStringLiteral("6"), QString());
        a->B_Instrucao->Click();
        EXPECT_EQ(a->Avancar[1]->Caption(), QStringLiteral("&Avançar >"));
        a->Avancar[1]->Click();
        EXPECT_EQ(a->PaginaAtual(), 7);
        return a;
    }
    // The return's receivable title keyed in its editor: client 1001's DEV-8004 under commitment
    // 9851, and "&Grava".
    static void gravaTituloDevolucao(TF_Titulo_Receber_Novo_Detalhe *e, double valor, const QDate &vencimento)
    {
        TDataSet *q = e->MainTable;
        const QDateTime dia(vencimento, QTime(0, 0));
        q->FieldByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(QStringLiteral("DEV-8004"));
        q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(1001);
        q->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(9851);
        q->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
        // The original due date typed; leaving it gives the due date.
        q->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->SetValue(dia);
        e->AdrockDBDateTimeEdit2Exit();
        DispatchEvent([e] { e->B_Grava->Click(); });
    }

    int devolucoes = 0;  // the returns the demo database holds
    double devolvido = 8004;  // the returned order
    TF_DevolucaoMercadoria *tela = nullptr;
};

// Kinds 0 "Devolução", 3 "Retorno de Bonificação" and 6 "Classificação": the reason, the returned
// order updated, then the kind's default instruction of the demo company (1 "Conceder abatimento"
// for a partial return, 6 "Conceder desconto" for a bonus, 1 for a classification) confirmed on
// its page, and "&Concluir".
TEST_F(EstradaDevolucao, AReturnUpdatesTheOrderThenGivesItsKindsDefaultInstruction)
{
    const struct {
        int tipo, pagina;
        const char *instrucao, *tipoDevolucao;
    } casos[] = {{0, 1, "1", "D"}, {3, 1, "6", "B"}, {6, 9, "1", "D"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        TF_DevolucaoMercadoriaAssistente *a = assistente(c.tipo);
        motivo(a);
        ASSERT_NO_FATAL_FAILURE(atualiza(a));
        a->Avancar[0]->Click();
        ASSERT_EQ(a->PaginaAtual(), c.pagina);
        instrucao(QString::fromLatin1(c.instrucao), QString());
        (c.pagina == 1 ? a->B_Instrucao : a->B_Instrucao9)->Click();
        EXPECT_EQ(a->Avancar[size_t(c.pagina)]->Caption(), QStringLiteral("&Concluir"));
        a->Avancar[size_t(c.pagina)]->Click();
        EXPECT_TRUE(tela->assistente_concluido);
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
        confereDevolucao(QString::fromLatin1(c.tipoDevolucao) + QStringLiteral(":71"), QString::fromLatin1(c.instrucao));
    }
}

TEST_F(EstradaDevolucao, AnInstructionsReturnRecordsTheReturnBeforeItsInstruction)
{
    TF_DevolucaoMercadoriaAssistente *a = assistente(2);
    ASSERT_EQ(a->PaginaAtual(), 5);
    instrucao(QString(), QStringLiteral("1"));
    a->B_Instrucao5->Click();
    EXPECT_EQ(a->Avancar[5]->Caption(), QStringLiteral("&Concluir"));
    a->Avancar[5]->Click();
    EXPECT_TRUE(tela->assistente_concluido);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    confereDevolucao(QStringLiteral("D:"));
}

// Kind 7: the reason, the returned order updated, then page 0's forward button opens the payable
// title editor on the return's company, payee and value; the clerk numbers it and saves, the title
// is linked to the return and the button, now "&Concluir", concludes. The value is the returned
// item's: 18 pieces at the 1,025.00 its note 9004 billed (9004's total, 18,450.00).
TEST_F(EstradaDevolucao, AReturnWithPayableTitleMakesTheTitleFromTheUpdatePage)
{
    const double valor = 18 * 1025.00;
    const int titulos = lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR")).toInt();
    TF_DevolucaoMercadoriaAssistente *a = assistente(7);
    motivo(a);
    ASSERT_NO_FATAL_FAILURE(atualiza(a));
    bool visto = false;
    modal->expect([&](TForm *f) {
        auto *e = qobject_cast<TF_Titulo_Pagar_Detalhe *>(f);
        EXPECT_TRUE(e);
        if (!e)
            return mrCancel;
        visto = true;
        TDataSet *q = F_Titulo_Pagar->Q_TituloPagar;
        EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsInteger(), 6107);
        EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("VALOR"))->AsFloat(), valor);
        q->FieldByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(QStringLiteral("DEV-8004"));
        q->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->SetAsString(QStringLiteral("DUP"));
        e->B_Grava->Click();
        return mrOk;
    });
    a->Avancar[0]->Click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(modal->pending(), 0);
    ASSERT_NE(a->gerou_titulo, 0);
    EXPECT_EQ(a->Avancar[0]->Caption(), QStringLiteral("&Concluir"));
    EXPECT_FALSE(a->Cancelar[0]->isEnabled());
    a->Avancar[0]->Click();
    EXPECT_TRUE(tela->assistente_concluido);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    confereDevolucao(QStringLiteral("D:71"), QString());
    const QString id = QString::number(tela->id_devolucao_pedido, 'f', 0);
    EXPECT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR")).toInt(), titulos + 1);
    EXPECT_EQ(lista(QStringLiteral("SELECT T.CODIGO_EMPRESA || ':' || T.CODIGO_FORNECEDOR || ':' || T.NUMERO_TITULO || ':' || T.VALOR "
                                   "FROM NOVRA_FIN.TITULO_PAGAR T JOIN NOVRA_VEN.DEVOLUCAO_PEDIDO_PAGAR D "
                                   "ON D.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR WHERE D.ID_DEVOLUCAO_PEDIDO = %1").arg(id)),
              QStringLiteral("1:6107:DEV-8004:%1").arg(valor, 0, 'f', 0));
}

// Kind 4 on 8004, whose category 1 is a sale: the reason, the order updated, the bonus
// instruction 6 "Conceder desconto" over 9104, then page 1's "&Avançar >" leads to page 7, whose
// "&Título a Receber" opens the receivable title editor on a new title in return mode; the clerk
// enters client 1001's title for the goods' value (18 x 1,025.00) due in 30 days and saves, and
// "&Concluir" keeps it with the return.
TEST_F(EstradaDevolucao, ABonusReturnOfASaleGivesItsInstructionThenAReceivableTitle)
{
    const double valor = 18 * 1025.00;
    // A working day: a due date on a weekend is moved to the next working day when the title is saved.
    QDate vencimento = QDate::currentDate().addDays(30);
    while (vencimento.dayOfWeek() > 5)
        vencimento = vencimento.addDays(1);
    TF_DevolucaoMercadoriaAssistente *a = nullptr;
    ASSERT_NO_FATAL_FAILURE(a = bonificacaoAteTitulo());
    ASSERT_EQ(a->PaginaAtual(), 7);
    EXPECT_FALSE(a->Avancar[7]->isEnabled());
    bool visto = false;
    modal->expect([&](TForm *f) {
        auto *e = qobject_cast<TF_Titulo_Receber_Novo_Detalhe *>(f);
        EXPECT_TRUE(e);
        if (!e)
            return mrCancel;
        visto = true;
        EXPECT_TRUE(F_DevolucaoMercadoriaAssistente->titulo_devolucao);
        EXPECT_EQ(e->MainTable->State(), TDataSetState::dsInsert);
        gravaTituloDevolucao(e, valor, vencimento);
        return mrOk;
    });
    a->B_TituloReceber->Click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
    ASSERT_TRUE(a->Avancar[7]->isEnabled());
    a->Avancar[7]->Click();
    EXPECT_TRUE(tela->assistente_concluido);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    confereDevolucao(QStringLiteral("B:71"), QStringLiteral("6"));
    EXPECT_EQ(lista(QStringLiteral("SELECT CODIGO_EMPRESA || ':' || CODIGO_CLIENTE || ':' || CODIGO_EMPENHO || ':' || VALOR || ':' || "
                                   "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-8004'")),
              QStringLiteral("1:1001:9851:%1:%2").arg(valor, 0, 'f', 0).arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
}

// Under the unified chart (a setting, before the road) the return's receivable title, whose
// commitment the clerk keys with no exit of its own, answers to the commitment's accounting
// account when it is saved: the demo's 9851 names no account of company 1, so the save is refused
// with the account's message and no title is stored (page 7's "&Concluir" is enabled after the
// step all the same, as after any title step).
TEST_F(EstradaDevolucao, UnderTheUnifiedChartTheReturnsTitleAnswersToItsAccount)
{
    sql(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = 1"));
    const QString invalida = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                                            "É necessário configurá-la no cadastro de Plano de Contas! ");
    TF_DevolucaoMercadoriaAssistente *a = nullptr;
    ASSERT_NO_FATAL_FAILURE(a = bonificacaoAteTitulo());
    ASSERT_EQ(a->PaginaAtual(), 7);
    bool visto = false;
    modal->expect([&](TForm *f) {
        auto *e = qobject_cast<TF_Titulo_Receber_Novo_Detalhe *>(f);
        EXPECT_TRUE(e);
        if (!e)
            return mrCancel;
        visto = true;
        TDataSet *q = e->MainTable;
        gravaTituloDevolucao(e, 18 * 1025.00, QDate::currentDate().addDays(30));
        EXPECT_EQ(dialogs->lastText(), invalida) << textos().toStdString();
        EXPECT_TRUE(e->isVisible());
        if (q->State() != TDataSetState::dsBrowse)
            q->Cancel();
        return mrCancel;
    });
    a->B_TituloReceber->Click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-8004'")), QStringLiteral("0"));
    EXPECT_TRUE(a->Avancar[7]->isEnabled());
}

// Kind 8: load list 7002 billed from the workspace gives order 8003 of the same client 1001 and
// representative 21 its open title; the reason leads to page 10, whose search offers 8003 and
// enables "&Avançar >"; the returned order updated with the abatement order, page 5's instruction
// lists 8003's title (not 8004's 9104) with the company's "outra venda" default 1, and "&Concluir".
TEST_F(EstradaDevolucao, AnAbatementOnAnotherSaleInstructsThatSalesTitle)
{
    fatura(workspace(), 7002);
    const QString aberto = lista(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.TITULO_RECEBER T "
                                                "JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                                "WHERE R.SEQUENCIAL_PEDIDO = 8003 AND T.DATA_BAIXA IS NULL"));
    ASSERT_FALSE(aberto.isEmpty());
    ASSERT_FALSE(aberto.contains(QLatin1Char(';')));
    const qint64 titulo = aberto.toLongLong();
    TF_DevolucaoMercadoriaAssistente *a = assistente(8);
    motivo(a);
    ASSERT_EQ(a->PaginaAtual(), 10);
    EXPECT_FALSE(a->Avancar[10]->isEnabled());
    modal->expect([](TForm *) {
        QStringList pedidos;
        TDataSet *q = F_PesquisaGlobal2->Query;
        for (q->First(); !q->Eof(); q->Next())
            pedidos << q->FieldByName(QStringLiteral("Pedido"))->AsString();
        // 8001 is 1001's too but not billed; 8004's own 9104 is open as well. The search lists
        // them in no set order.
        pedidos.sort();
        EXPECT_EQ(pedidos.join(QLatin1Char(',')), QStringLiteral("8003,8004"));
        EXPECT_TRUE(q->Locate(QStringLiteral("Pedido"), 8003));
        return mrOk;
    });
    a->B_PesquisaPedido->Click();
    EXPECT_EQ(a->sequencial_pedido_abatimento, 8003);
    ASSERT_TRUE(a->Avancar[10]->isEnabled());
    a->Avancar[10]->Click();
    ASSERT_NO_FATAL_FAILURE(atualiza(a));
    a->Avancar[0]->Click();
    ASSERT_EQ(a->PaginaAtual(), 5);
    instrucao(QStringLiteral("1"), QString(), titulo);
    a->B_Instrucao5->Click();
    EXPECT_EQ(a->Avancar[5]->Caption(), QStringLiteral("&Concluir"));
    a->Avancar[5]->Click();
    EXPECT_TRUE(tela->assistente_concluido);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    confereDevolucao(QStringLiteral("O:71"), QStringLiteral("1"), titulo);
    EXPECT_EQ(lista(QStringLiteral("SELECT SEQUENCIAL_PEDIDO_ABATIMENTO FROM NOVRA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = %1")
                        .arg(tela->id_devolucao_pedido, 0, 'f', 0)),
              QStringLiteral("8003"));
}

// Kind 1 "Refaturamento", integral: the reason, the returned order updated, page 4's "&Gerar
// Pedido" opens the return order entry on a new order, which the clerk keys for client 1001 and
// agent 21 and to which the returned goods are added and saved; page 8 moves every shipped box of
// 8004 to it; page 11's "Instrução" leads to page 1, whose integral default 1 goes over 9104, and
// "&Concluir". The new order carries 8004's item (18 at the typed 24,90), the three boxes belong to
// its item, each move recorded from 8004 to it, and the return names the new order.
TEST_F(EstradaDevolucao, ARebillingReturnMovesTheShippedBoxesToTheNewOrder)
{
    const QString caixas = lista(QStringLiteral("SELECT L.NUMERO_CAIXA FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = 80041 "
                                                "ORDER BY L.NUMERO_CAIXA"));
    ASSERT_EQ(caixas, QStringLiteral("70000001;70000002;70000003"));
    TF_DevolucaoMercadoriaAssistente *a = assistente(1, true);
    motivo(a);
    ASSERT_NO_FATAL_FAILURE(atualiza(a));
    a->Avancar[0]->Click();
    ASSERT_EQ(a->PaginaAtual(), 4);
    double novo = 0;
    modal->expect([&](TForm *f) {
        auto *e = qobject_cast<TF_DevolucaoDigitacaoPedido *>(f);
        EXPECT_TRUE(e);
        if (!e)
            return mrCancel;
        TDataSet *q = a->Q_Pedido;
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        novo = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        const auto digita = [e](TDBEdit *edit, const QVariant &valor, void (TF_DevolucaoDigitacaoPedido::*saida)()) {
            edit->Field()->SetValue(valor);
            (e->*saida)();
        };
        digita(e->DBEdit2, 1, &TF_DevolucaoDigitacaoPedido::EmpresaExit);
        digita(e->DBEdit7, 1, &TF_DevolucaoDigitacaoPedido::RegiaoExit);
        digita(e->DBEdit1, 2101, &TF_DevolucaoDigitacaoPedido::RepresentanteExit);
        dialogs->expect(IDYES);  // 1001 has another order of today
        digita(e->DBEdit4, 1001, &TF_DevolucaoDigitacaoPedido::ClienteExit);
        digita(e->DBEdit3, 1, &TF_DevolucaoDigitacaoPedido::CategoriaExit);
        digita(e->DBEdit5, 720, &TF_DevolucaoDigitacaoPedido::TabelaPrecoExit);
        q->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->SetAsInteger(1);
        dialogs->expect(IDYES);  // asked again as the header is saved for its items
        e->b_adicionaClick();
        // The goods come without a price (8004's item has no billing unit): the clerk types the
        // table's 24,90 in the grid.
        TDataSet *item = e->Q_Item_Pedido;
        if (item->State() == TDataSetState::dsBrowse)
            item->Edit();
        item->FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(24.90);
        item->Post();
        e->B_Grava->Click();
        return mrOk;
    });
    a->b_Pedido->Click();
    EXPECT_EQ(modal->pending(), 0) << textos().toStdString();
    ASSERT_NE(novo, 0);
    EXPECT_EQ(a->pedido, novo);
    ASSERT_TRUE(a->Avancar[4]->isEnabled()) << textos().toStdString();
    a->Avancar[4]->Click();
    ASSERT_EQ(a->PaginaAtual(), 8);
    const QString pedido = QString::number(novo, 'f', 0);
    dialogs->expect(IDYES);  // every box of 8004 to the new order
    dialogs->expect(IDYES);  // the transfer form's own confirmation
    a->B_Exportacao->Click();
    EXPECT_EQ(F_ExportacaoProdutosExpedidos, nullptr);
    a->Avancar[8]->Click();
    ASSERT_EQ(a->PaginaAtual(), 11);
    a->cxRadioGroup1->SetItemIndex(0);
    a->Avancar[11]->Click();
    ASSERT_EQ(a->PaginaAtual(), 1);
    instrucao(QStringLiteral("1"), QString());
    a->B_Instrucao->Click();
    EXPECT_EQ(a->Avancar[1]->Caption(), QStringLiteral("&Concluir"));
    a->Avancar[1]->Click();
    EXPECT_TRUE(tela->assistente_concluido);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    confereDevolucao(QStringLiteral("R:71"));
    EXPECT_EQ(lista(QStringLiteral("SELECT CODIGO_CLIENTE || ':' || CODIGO_REPRESENTANTE || ':' || SEQUENCIAL_CATEGORIA_PEDIDO || ':' || "
                                   "SEQUENCIAL_TABELA_PRECO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)),
              QStringLiteral("1001:21:1:7201"));
    EXPECT_EQ(lista(QStringLiteral("SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PEDIDO "
                                   "WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)),
              QStringLiteral("1:18:24.9"));
    EXPECT_EQ(lista(QStringLiteral("SELECT L.NUMERO_CAIXA FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L JOIN NOVRA_VEN.ITEM_PEDIDO I "
                                   "ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1 ORDER BY L.NUMERO_CAIXA").arg(pedido)),
              caixas);
    EXPECT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 80041")), QStringLiteral("0"));
    EXPECT_EQ(lista(QStringLiteral("SELECT NUMERO_CAIXA || ':' || SEQUENCIAL_PEDIDO_ORIGEM || ':' || SEQUENCIAL_PEDIDO_DESTINO FROM NOVRA_VEN.CONTROLE_ETIQUETA "
                                   "ORDER BY NUMERO_CAIXA")),
              QStringLiteral("70000001:8004:%1;70000002:8004:%1;70000003:8004:%1").arg(pedido));
    EXPECT_EQ(lista(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE ID_DEVOLUCAO_PEDIDO = %1")
                        .arg(tela->id_devolucao_pedido, 0, 'f', 0)),
              pedido);
}

TEST_F(EstradaDevolucao, ARejectedReturnGoesNowherePastItsReasonAndCancelsClean)
{
    const QString instrucoes = lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO"));
    TF_DevolucaoMercadoriaAssistente *a = assistente(5);
    motivo(a);
    EXPECT_EQ(a->PaginaAtual(), 6);
    EXPECT_TRUE(a->UnidadeAberta());
    // The reason page asks nothing before it cancels.
    const size_t caixas = dialogs->shown.size();
    a->Cancelar[6]->Click();
    EXPECT_EQ(dialogs->shown.size(), caixas);
    EXPECT_FALSE(a->UnidadeAberta());
    EXPECT_FALSE(tela->assistente_concluido);
    EXPECT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO")).toInt(), devolucoes);
    EXPECT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO")), instrucoes);
}

// Kind 4 on order 8010, whose category 9 is a bonus ("B"), once load list 7010 is billed from the
// workspace: the reason, the order updated, and page 0's "&Avançar >" concludes at once; the
// return holds 8010's items and no instruction, and no title is made for it.
TEST_F(EstradaDevolucao, ABonusReturnOfABonusOrderConcludesFromTheUpdatePage)
{
    faturaBonificacao();
    ASSERT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 8010")), QStringLiteral("1")) << textos().toStdString();
    const QString receber = lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER"));
    const QString pagar = lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR"));
    const QString instrucoes = lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO"));
    TF_DevolucaoMercadoriaAssistente *a = assistente(4, false, 8010);
    motivo(a);
    ASSERT_NO_FATAL_FAILURE(atualiza(a));
    EXPECT_EQ(a->Avancar[0]->Caption(), QStringLiteral("&Avançar >"));
    const size_t caixas = dialogs->shown.size();
    a->Avancar[0]->Click();
    EXPECT_EQ(dialogs->shown.size(), caixas) << textos().toStdString();
    EXPECT_TRUE(tela->assistente_concluido);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    confereDevolucao(QStringLiteral("B:71"), QString());
    EXPECT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER")), receber);
    EXPECT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR")), pagar);
    EXPECT_EQ(lista(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO")), instrucoes);
}

// The NF-e of 8010, billed and sent, is cancelled from "eDoc" for a new billing under order 8012:
// "Transferência Expedição" moves both shipped boxes of 8010 to 8012's item as the transfer form
// opens (plain products), the form closes with the transfer complete, "&OK" cancels the note; the
// boxes stay on 8012, each move recorded from 8010 to 8012.
TEST_F(EstradaDevolucao, ACancelledNotesBoxesGoToTheOrderThatBillsThemAgain)
{
    TF_Faturamento *f = faturaBonificacao();
    ASSERT_EQ(caixasDe(8010), QStringLiteral("70000101;70000102"));
    const QString log = envia(f, {7010});
    const QList<int> notas = notasDe({7010});
    ASSERT_EQ(notas.size(), 1);
    const int nota = notas.first();
    ASSERT_EQ(lista(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota)), QStringLiteral("A"))
        << log.toStdString() << textos().toStdString();
    marca(f, {7010});
    bool transferiu = false;
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_eDoc *>(form);
        if (!e)
            return mrCancel;
        selecionaNota(e, nota);
        dialogs->expect(IDYES);
        modal->expect([&](TForm *c) {
            auto *d = qobject_cast<TF_eDocCancelamento *>(c);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            d->MemoJustificativaCancelamento->SetText(QStringLiteral("Bonificação será faturada em outro pedido"));
            d->rdbNovoFaturamento->click();
            d->edtPedidoDestino->setText(QStringLiteral("8012"));
            d->edtPedidoDestinoExit();
            modal->expect([&](TForm *t) {
                auto *x = qobject_cast<TF_ExportacaoProdutosExpedidos *>(t);
                EXPECT_TRUE(x);
                if (!x)
                    return mrCancel;
                transferiu = caixasDe(8012) == QStringLiteral("70000101;70000102") && !x->Edt_ItemOrigem->isEnabled();
                return mrOk;
            });
            d->btnTranferenciaExpedicao->Click();
            EXPECT_TRUE(d->ckbRealizaTransferencia->isChecked()) << textos().toStdString();
            d->SpeedButton3->Click();
            return mrNone;
        });
        e->btnCancelaClick(e->btnCancela);
        e->B_Sair->Click();
        return mrNone;
    });
    f->b_eDoc->Click();
    EXPECT_EQ(modal->pending(), 0) << modal->shown.join(" ").toStdString();
    EXPECT_TRUE(transferiu) << textos().toStdString();
    EXPECT_EQ(lista(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota)), QStringLiteral("C")) << textos().toStdString();
    EXPECT_EQ(caixasDe(8012), QStringLiteral("70000101;70000102"));
    EXPECT_EQ(caixasDe(8010), QString());
    EXPECT_EQ(lista(QStringLiteral("SELECT NUMERO_CAIXA || ':' || SEQUENCIAL_PEDIDO_ORIGEM || ':' || SEQUENCIAL_PEDIDO_DESTINO FROM NOVRA_VEN.CONTROLE_ETIQUETA "
                                   "WHERE SEQUENCIAL_PEDIDO_ORIGEM = 8010 ORDER BY NUMERO_CAIXA")),
              QStringLiteral("70000101:8010:8012;70000102:8010:8012"));
    // The cancellation names the order that bills the goods again, for a new billing.
    EXPECT_EQ(lista(QStringLiteral("SELECT SEQUENCIA_PEDIDO_DESTINO || ':' || MOTIVO_CANCELAMENTO || ':' || JUSTIFICATIVA FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO "
                                   "WHERE ID_NOTA_FISCAL = %1").arg(nota)),
              QStringLiteral("8012:N:Bonificação será faturada em outro pedido"));
}

// The demo's agent 21 has on order 8006's title 9106 ("21543/1") a credited commission (8611) and
// one a return of the order takes back (8612), both of its type 8607 "Marchand". Before any
// return neither shows an instruction. The returns clerk then returns 8006 by "Instruções" with 1
// "Conceder abatimento" over 9106: the taken-back entry shows it, the credited one still none; a
// second such return with 6 "Conceder desconto" makes that the entry's (the latest). The host's
// financial return marks its instructions with a bulletin: one of another order (8004) giving 9106
// an instruction is not a return of 8006, one of 8006 is, and being the latest it is the one shown.
TEST_F(EstradaDevolucao, ACommissionTakenBackShowsTheInstructionItsOrdersReturnGaveTheTitle)
{
    // The grid "&Altera" shows on the "Comissão" tab: entry, type, type's description,
    // instruction and its description.
    auto comissoes = [this] {
        QStringList linhas;
        std::unique_ptr<TF_Titulo_Receber_Novo> l(CreateForm<TF_Titulo_Receber_Novo>());
        F_Titulo_Receber_Novo = l.get();
        l->AbreUmTitulo(0, 9106);
        EXPECT_EQ(l->Q_Titulo_Receber->RecordCount(), 1);
        modal->expect([&linhas](TForm *f) {
            auto *e = qobject_cast<TF_Titulo_Receber_Novo_Detalhe *>(f);
            EXPECT_TRUE(e);
            if (!e)
                return mrCancel;
            e->PageControl1->SetActivePage(e->TabSheet8);
            e->PageControl1Change();
            QStringList titulos;
            for (const TColumn &c : e->grdComissao->Columns)
                titulos << c.Title;
            for (int r = 0; r < e->grdComissao->RowCount(); ++r) {
                QStringList celulas;
                for (const char *c : {"Conta Corrente Agente", "Tipo Comissão", "Descrição Tipo Comissão", "Cód. Instrução", "Descrição Instrução"})
                    celulas << e->grdComissao->CellText(r, int(titulos.indexOf(QString::fromUtf8(c))));
                linhas << celulas.join(QLatin1Char('|'));
            }
            if (e->MainTable->State() != TDataSetState::dsBrowse)
                e->MainTable->Cancel();
            e->MainTable->CancelUpdates();
            return mrCancel;
        });
        l->B_AlteraClick(l->B_Altera);
        EXPECT_EQ(modal->pending(), 0);
        l.reset();
        F_Titulo_Receber_Novo = nullptr;
        return linhas;
    };
    const QString credito = QStringLiteral("8611|8607|Marchand||");
    const QString estorno = QStringLiteral("8612|8607|Marchand|");
    EXPECT_EQ(comissoes(), (QStringList{credito, estorno + QLatin1Char('|')}));

    // "Instruções" returns of 8006, each to "&Concluir".
    auto devolveComInstrucao = [this](const QString &codigo) {
        TF_DevolucaoMercadoriaAssistente *a = assistente(2, false, 8006);
        ASSERT_EQ(a->PaginaAtual(), 5);
        instrucao(QString(), codigo, 9106);
        a->B_Instrucao5->Click();
        a->Avancar[5]->Click();
        EXPECT_TRUE(tela->assistente_concluido);
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
        confereDevolucao(QStringLiteral("D:"), codigo, 9106);
    };
    ASSERT_NO_FATAL_FAILURE(devolveComInstrucao(QStringLiteral("1")));
    EXPECT_EQ(comissoes(), (QStringList{credito, estorno + QStringLiteral("1|Conceder abatimento")}));
    ASSERT_NO_FATAL_FAILURE(devolveComInstrucao(QStringLiteral("6")));
    EXPECT_EQ(comissoes(), (QStringList{credito, estorno + QStringLiteral("6|Conceder desconto")}));

    // The host's financial returns, later than the clerk's: 8004's bulletin, then 8006's.
    for (const auto &[boletim, pedido] : {std::pair{8691, 8004}, std::pair{8692, 8006}}) {
        sql(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (%1, %2)")
                .arg(boletim)
                .arg(pedido));
        sql(QStringLiteral("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                           "COMPLEMENTO, DATA, DATA_CRIACAO, ID_BOLETIM_OCORRENCIA_DEV) "
                           "VALUES (NOVRA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, 9106, 1, '10,00', TRUNC(SYSDATE), SYSDATE, %1)")
                .arg(boletim));
        EXPECT_EQ(comissoes(), (QStringList{credito, estorno + (pedido == 8006 ? QStringLiteral("1|Conceder abatimento")
                                                                              : QStringLiteral("6|Conceder desconto"))}))
            << "bulletin of order " << pedido;
    }
}

}  // namespace
