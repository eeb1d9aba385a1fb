// Settlement by post-dated cheques from the receipt screen's kind C: the cheques typed in the
// editor, the one unit of work of the dialog ("&OK" writes a receipt per title linked to every
// cheque, "&Cancela" leaves nothing), the totals compared to the cent, the settled list's "P R E"
// row and its reversal, which reopens the titles.
#include "TituloReceberFixture.h"

#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo_Cheque.h"
#include "finance/receipts/U_Recebimento_Titulo_Cheque_Dialogo.h"
#include "framework/U_PesquisaGlobal2.h"

namespace {

using namespace recebimento;

// Runs the settlement of titles by post-dated cheques through the real screens and compares the
// database before and after. A test gathers titles with baixa, queues a callback for the dialog
// and presses the settle button; inside the callback, cheque queues a second one for the editor. A
// callback has to be queued before the click that opens its form. The outcome is read mostly from
// despejo, which puts cheques, receipts, the link count and the settlement dates into one text, so
// a leftover in any of them shows up.
TEST(TotaisCheque, TheTotalsAgreeToTheCentAsTexts)
{
    const struct {
        double titulos, cheques;
        bool iguais;
    } casos[] = {{100, 100, true}, {100, 99.99, false}, {100, 100.004, true}, {100, 100.006, false}, {1234.5, 1234.50, true}};
    for (const auto &c : casos)
        EXPECT_EQ(totaisIguais(c.titulos, c.cheques), c.iguais) << c.titulos << " " << c.cheques;
    EXPECT_EQ(mensagemTotaisCheque(), QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado."));
}

// Adds to the base fixture what a settlement by cheque needs: a settlement type of kind C, the
// cheque's title species, two banks with a branch each and the account that receives the money.
class ChequeRecebimento : public TituloReceberFixture {
protected:
    void SetUp() override
    {
        TituloReceberFixture::SetUp();
        // The order matters where a row names another: banks come before branches, and branch 1
        // before account 11. The test bodies lean on these numbers: type 4 leads to account 11,
        // thus to number 1111 and Itaú, and species 2 is what a new cheque row must carry.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE, PERMITE_ALTERAR_CONTA) "
                 "VALUES (4, 'CHEQUE PRE', 'C', 1, 11, 1)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'CHQ', 'Cheque')",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_CHEQUE) VALUES (1, 2)",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 341, '0150', 'Centro')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (2, 237, '1234', 'Praça')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, ATIVA, CODIGO_EMPRESA) "
                 "VALUES (11, '1111', 'Movimento', 1, 'S', 1)",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = 'FATURISTA'",
             })
            host(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, and the pointer is cleared so that a
        // later delete in aberta finds null, which does nothing.
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = nullptr;
        TituloReceberFixture::TearDown();
    }
    TF_Recebimento_Titulo *aberta()
    {
        // A screen left from an earlier call is deleted first, so at most one exists; FormShow is
        // then called by hand.
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = CreateForm<TF_Recebimento_Titulo>();
        F_Recebimento_Titulo->FormShow();
        return F_Recebimento_Titulo;
    }
    // The titles gathered by key, kind C chosen, all marked.
    TF_Recebimento_Titulo *baixa(const QList<int> &titulos)
    {
        TF_Recebimento_Titulo *t = aberta();
        // Each key is put into the same edit and taken over by InsereTitulo, so the titles enter
        // in the order of the list.
        for (int c : titulos) {
            t->Edit1->SetText(QString::number(c));
            t->InsereTitulo(t->Edit1);
        }
        // 4 is the cheque type inserted in SetUp. Its exit handler is called directly, as no focus
        // moves here.
        t->Edit3->SetText(QStringLiteral("4"));
        t->Edit3Exit();
        t->DBGrid1->selectAll();
        return t;
    }
    // One cheque typed in the editor and saved; what the editor proposed as its value.
    void cheque(TF_Recebimento_Titulo_Cheque *d, const QString &numero, const QString &valor, QString *proposto = nullptr, int dias = 30)
    {
        modal->expect([=](TForm *f) {
            auto *e = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe *>(f);
            // Read before anything is typed, so it holds the editor's own proposal.
            if (proposto)
                *proposto = e->DBEdit9->Text();
            // The bank and its exit handler come before the branch; 1234 is the branch that SetUp
            // gave to bank 237.
            e->DBEdit1->SetText(QStringLiteral("237"));
            e->DBEdit1Exit();
            e->DBEdit7->SetText(QStringLiteral("1234"));
            e->DBEdit2->SetText(QStringLiteral("054321"));
            e->DBEdit3->SetText(numero);
            e->DBDateEdit1->SetDate(hoje.addDays(dias));
            e->DBDateEdit1Exit();
            e->DBEdit9->SetText(valor);
            e->B_Grava->Click();
            return mrNone;
        });
        d->b_adicionaClick();
    }
    // Four parts parted by slashes. Two cheques of 60 and 40 for title 1 give "C101 60,C102 40/R1
    // 100/2/" and the date. With nothing posted it reads "//0/-": the lists are empty, COUNT still
    // returns a row, and NVL turns the missing date into a dash. The ORDER BY clauses keep the
    // text stable.
    QString despejo()
    {
        return hostList(QStringLiteral("SELECT 'C' || NUMERO_CHEQUE || ' ' || VALOR FROM NOVRA_FIN.CHEQUE_PRE ORDER BY SEQUENCIAL_CHEQUE_PRE")) + QLatin1Char('/')
               + hostList(QStringLiteral("SELECT 'R' || SEQUENCIAL_TITULO_RECEBER || ' ' || VALOR_LIQUIDO FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE "
                                         "ORDER BY SEQUENCIAL_TITULO_RECEBER"))
               + QLatin1Char('/') + hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE")) + QLatin1Char('/')
               + hostList(QStringLiteral("SELECT NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), '-') FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    }
    // Must match the DD/MM/YYYY mask that the queries use, since the dates are compared as texts.
    QString hojeTexto() const { return hoje.toString(QStringLiteral("dd/MM/yyyy")); }
};

TEST_F(ChequeRecebimento, OneTitleTwoChequesGiveOneReceiptAndTwoLinks)
{
    titulo(1, {{"VALOR", 100}});
    TF_Recebimento_Titulo *t = baixa({1});
    QString primeiro, segundo;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Cheque *>(f);
        EXPECT_EQ(d->Caption(), QStringLiteral("Detalhes Recebimento"));
        // Neither value was typed: the dialog takes account and bank from the settlement type.
        EXPECT_EQ(d->Edit3->Text(), QStringLiteral("1111"));
        EXPECT_EQ(d->Label22->Caption(), QStringLiteral("Itaú"));
        cheque(d, QStringLiteral("101"), QStringLiteral("60,00"), &primeiro);
        cheque(d, QStringLiteral("102"), QStringLiteral("40,00"), &segundo);
        EXPECT_TRUE(d->b_adiciona->isEnabled());  // one title: as many cheques as wanted
        EXPECT_EQ(d->lbTotalCheque->Caption(), QStringLiteral("100,00"));
        d->B_OK->Click();
        return mrNone;
    });
    t->b_baixarClick();
    // The first cheque proposes the net total, a later one nothing.
    EXPECT_EQ(primeiro, QStringLiteral("100,00"));
    EXPECT_EQ(segundo, QString());
    // Two cheques on one receipt make two links.
    EXPECT_EQ(despejo(), QStringLiteral("C101 60,C102 40/R1 100/2/%1").arg(hojeTexto()));
    // Bank, branch and account number come from the editor. Branch key 2 follows from 237 and
    // 1234, species 2 from the parameters and account 11 from the settlement type.
    EXPECT_EQ(hostList(QStringLiteral("SELECT CODIGO_BANCO || ' ' || CODIGO_AGENCIA || ' ' || SEQUENCIAL_AGENCIA || ' ' || NUMERO_CONTA || ' ' || "
                                      "CODIGO_CLIENTE || ' ' || CODIGO_EMPENHO || ' ' || SEQUENCIAL_ESPECIE_TITULO || ' ' || TIPO_PESSOA || ' ' || "
                                      "NUMERO_COBRANCA || ' ' || CODIGO_EMPRESA || ' ' || SEQUENCIAL_CONTA_CORRENTE || ' ' || TO_CHAR(DATA, 'DD/MM/YYYY') "
                                      "FROM NOVRA_FIN.CHEQUE_PRE WHERE NUMERO_CHEQUE = 101")),
              QStringLiteral("237 1234 2 054321 20 500 2 F 0 1 11 %1").arg(hojeTexto()));

    // The settled list shows each cheque as a "P R E" row; cancelling one undoes the posting.
    t->PageControl1->SetActivePage(t->TabSheet2);
    // An assertion that ends the test, because the field read next needs a current row.
    ASSERT_EQ(t->Q_Baixa->RecordCount(), 2);
    EXPECT_EQ(t->Q_Baixa->FieldByName(QStringLiteral("ESPECIE"))->AsString(), QStringLiteral("P R E"));
    // Both cheque rows lead to the same single title.
    EXPECT_EQ(t->Q_Titulos_Baixa->RecordCount(), 1);
    // The answer to the confirmation is queued before the click that asks for it.
    dialogs->expect(IDYES);
    t->b_cancelarClick();
    // Both cheques are gone although one row was cancelled: the reversal takes back the posting as
    // a whole.
    EXPECT_EQ(despejo(), QStringLiteral("//0/-"));
}

// With accounts limited to the local company, the account search offers the local company's and
// its linked companies' accounts only, as the account check accepts.
TEST_F(ChequeRecebimento, TheAccountSearchOffersOnlyTheLocalCompanysAccounts)
{
    // The link row names 3 as the company and 1 as its branch, so the local company is found on
    // the branch side of the link. Account 13 has no such row and serves as the one to be left
    // out.
    for (const char *sql : {
             "UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_EMPRESA_LOCAL = 1",
             "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, ATIVA, CODIGO_EMPRESA) "
             "VALUES (12, '2222', 'Filial ligada', 1, 'S', 3)",
             "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, ATIVA, CODIGO_EMPRESA) "
             "VALUES (13, '3333', 'Outra empresa', 2, 'S', 2)",
             "INSERT INTO NOVRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (3, 1)",
         })
        host(QString::fromUtf8(sql));
    titulo(1, {{"VALOR", 100}});
    TF_Recebimento_Titulo *t = baixa({1});
    QStringList oferecidas;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Cheque *>(f);
        // Queued inside the dialog's callback, because the search opens from the dialog's own
        // button.
        modal->expect([&](TForm *) {
            TDataSet *q = F_PesquisaGlobal2->Query;
            for (q->First(); !q->Eof(); q->Next())
                oferecidas << q->FieldByName(QStringLiteral("Conta"))->AsString();
            // Closes the search without a choice; the dialog is then cancelled too, so nothing is
            // posted.
            return mrCancel;
        });
        d->b_conta->Click();
        d->B_Cancela->Click();
        return mrNone;
    });
    t->b_baixarClick();
    // The order in which the search lists the accounts is not under test.
    oferecidas.sort();
    // 1111 of company 1 and 2222 of company 3, linked to it; not 3333 of company 2.
    EXPECT_EQ(oferecidas, QStringList({"1111", "2222"}));
}

TEST_F(ChequeRecebimento, OneChequeForTwoTitlesIsTheOnlyOne)
{
    titulo(1, {{"VALOR", 50}});
    titulo(2, {{"VALOR", 70}});
    TF_Recebimento_Titulo *t = baixa({1, 2});
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Cheque *>(f);
        // 50 and 70 make the 120 that this one cheque has to cover.
        cheque(d, QStringLiteral("201"), QStringLiteral("120,00"));
        EXPECT_FALSE(d->b_adiciona->isEnabled());
        // A changed cheque cannot start another one.
        modal->expect([&](TForm *e) {
            auto *x = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe *>(e);
            EXPECT_FALSE(x->B_Novo->isEnabled());
            return mrCancel;
        });
        d->b_modifica_chequeClick();
        d->B_OK->Click();
        return mrNone;
    });
    t->b_baixarClick();
    // The cheque is not split, the receipts are: one per title with its own amount, each linked to
    // cheque 201, and both titles settled.
    EXPECT_EQ(despejo(), QStringLiteral("C201 120/R1 50,R2 70/2/%1,%1").arg(hojeTexto()));
}

TEST_F(ChequeRecebimento, DifferentTotalsAreRefusedAndCancelLeavesNoCheque)
{
    titulo(1, {{"VALOR", 100}});
    TF_Recebimento_Titulo *t = baixa({1});
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Cheque *>(f);
        cheque(d, QStringLiteral("301"), QStringLiteral("60,00"));
        // 60,00 and 39,99 make 99,99, one cent short of the title's 100; -1 puts the due date on
        // yesterday.
        cheque(d, QStringLiteral("302"), QStringLiteral("39,99"), nullptr, -1);
        // Yesterday's due date is warned of and saved all the same.
        EXPECT_TRUE(std::any_of(dialogs->shown.begin(), dialogs->shown.end(),
                                [](const DialogRequest &r) { return r.text == QStringLiteral("Data de vencimento não pode ser menor que a data atual!"); }));
        d->B_OK->Click();
        // This refusal shows its box and returns without an exception; the result stays mrNone, so
        // the dialog remains open for a correction.
        EXPECT_EQ(dialogs->lastText(), mensagemTotaisCheque());
        EXPECT_EQ(d->ModalResult(), mrNone);
        // The editor had already saved both cheques, so cancelling has to take them out again.
        d->B_Cancela->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(despejo(), QStringLiteral("//0/-"));
}

TEST_F(ChequeRecebimento, AFailedLinkLeavesNoReceiptAndCancelThenNoCheque)
{
    titulo(1, {{"VALOR", 100}});
    TF_Recebimento_Titulo *t = baixa({1});
    // Taken before the dialog opens, as the state that the cancel must bring back.
    const QString antes = despejo();
    // The posting draws the key its cheques follow, then one key per cheque: the second cheque's
    // link is refused by the database.
    const int proximo = hostScalar(QStringLiteral("SELECT NOVRA_FIN.SQ_CHEQUE_PRE.NEXTVAL FROM DUAL")).toInt();
    // The refusal comes from the trigger's own insert, whose NULL the table does not take. The
    // WHEN clause lets the first cheque's link pass, so the failure strikes in the middle of the
    // posting.
    database.administer({QStringLiteral("CREATE TRIGGER NOVRA_FIN.TESTE_RECUSA_LINK BEFORE INSERT ON NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE FOR EACH ROW "
                                        "WHEN (NEW.SEQUENCIAL_CHEQUE_PRE = %1) BEGIN INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")
                             .arg(proximo + 3)});
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Recebimento_Titulo_Cheque *>(f);
        cheque(d, QStringLiteral("401"), QStringLiteral("60,00"));
        cheque(d, QStringLiteral("402"), QStringLiteral("40,00"));
        // Checks the key arithmetic first; with another key the trigger would not fire and the
        // failure would not be tested.
        EXPECT_EQ(d->cheques().at(1).toInt(), proximo + 3);
        // The handler is called directly, so that the database error arrives here as an exception.
        EXPECT_THROW(d->B_OKClick(nullptr), EDatabaseError);
        EXPECT_EQ(d->ModalResult(), mrNone);
        // The receipt is already undone while the dialog is still open; the cheques go with the
        // cancel that follows.
        EXPECT_EQ(hostList(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE")), QStringLiteral("0"));
        d->B_Cancela->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(despejo(), antes);
}

}  // namespace
