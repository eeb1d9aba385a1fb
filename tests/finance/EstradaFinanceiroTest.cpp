// The receivables clerk's road on a fresh demo database, through the screens' own handlers with no
// SQL between the steps: load list 7002 is billed from the workspace; the receipt screen gathers
// the note's title of client 1002 ten days after its due date and receives it at the counter
// (kind 31 "A Vista") with the fine and interest worked out here; the receipt is reversed, which
// gives the title back open; then both titles of the load list go into the bank in one deposit
// (kind 32 "Depósito"), one with a discount the clerk grants on its line, and the movement and
// receipts are posted once. The other tests walk the cheque, the conversion, the counter's
// proposal on each side of the discount and due dates, and a manual title's instalments.
#include "EstradaFixture.h"
#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receipts/U_Recebimento_Titulo_Cheque.h"
#include "finance/receipts/U_Recebimento_Titulo_Cheque_Dialogo.h"
#include "finance/receipts/U_Recebimento_Titulo_Conversao_Dialogo.h"
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include <cmath>
#include <functional>

namespace {

class EstradaFinanceiro : public EstradaFixture {
protected:
    using Editor = TF_Titulo_Receber_Novo_Detalhe;

    void TearDown() override
    {
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = nullptr;
        delete F_Titulo_Receber_Novo;
        F_Titulo_Receber_Novo = nullptr;
        EstradaFixture::TearDown();
    }
    // The titles of 7002's notes after its billing from the workspace: [client 1002, client 1001].
    struct Faturado {
        qint64 chave;
        double valor;
        QDate vencimento;
    };
    QList<Faturado> faturaCargas()
    {
        fatura(workspace(), 7002);
        QList<Faturado> out;
        for (const auto &r : sql(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.DATA_VENCIMENTO FROM NOVRA_FIN.TITULO_RECEBER T "
                                                "JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                                "JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                                                "WHERE N.SEQUENCIAL_ROMANEIO = 7002 ORDER BY T.CODIGO_CLIENTE DESC"))
                                 .result.rows)
            out << Faturado{r[0].toLongLong(), r[1].toDouble(), r[2].toDateTime().date()};
        return out;
    }
    TF_Titulo_Receber_Novo *lista()
    {
        if (!F_Titulo_Receber_Novo)
            F_Titulo_Receber_Novo = CreateForm<TF_Titulo_Receber_Novo>();
        return F_Titulo_Receber_Novo;
    }
    // What the clerk leaves typed is dropped when the editor closes.
    static TModalResult descarta(Editor *e)
    {
        if (e && e->isVisible() && e->MainTable && e->MainTable->Active()) {
            if (e->MainTable->State() != TDataSetState::dsBrowse)
                e->MainTable->Cancel();
            e->MainTable->CancelUpdates();
        }
        return mrCancel;
    }
    // The receivables list opened on one title and its editor through "&Altera"; or on a new
    // title through "&Novo" (chave -1).
    void editor(qint64 chave, const std::function<void(Editor *)> &passos)
    {
        TF_Titulo_Receber_Novo *l = lista();
        l->AbreUmTitulo(0, chave);
        modal->expect([&passos](TForm *f) {
            auto *e = qobject_cast<Editor *>(f);
            EXPECT_TRUE(e);
            if (e)
                passos(e);
            return descarta(e);
        });
        if (chave < 0)
            l->B_NovoClick(l->B_Novo);
        else
            l->B_AlteraClick(l->B_Altera);
        EXPECT_EQ(modal->pending(), 0);
    }
    // An instruction added on the editor's "Instruções" tab with its complement.
    void instrucao(Editor *e, int codigo, const QString &complemento)
    {
        e->PageControl1->SetActivePage(e->TabInstrucao);
        e->PageControl1Change();
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            d->MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsInteger(codigo);
            d->DBEdit1Exit();
            d->MainTable->FieldByName("COMPLEMENTO")->SetAsString(complemento);
            d->Grava();
            return mrOk;
        });
        e->b_add_instrucaoClick();
    }
    template <class B>
    static void clica(B *b)
    {
        DispatchEvent([b] { b->Click(); });
    }
    QString linhas(const QString &texto)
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
    // The open balance of a title on a day and its settlement day, as the receivables read them.
    QString estado(qint64 chave, const QDate &dia)
    {
        const auto r = sql(QStringLiteral("SELECT NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER, TO_DATE('%2', 'DD/MM/YYYY')), "
                                          "NVL(TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), '-') FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                               .arg(chave)
                               .arg(dia.toString(QStringLiteral("dd/MM/yyyy"))))
                           .result.rows.at(0);
        return QString::number(r[0].toDouble(), 'f', 2) + QLatin1Char('|') + r[1].toString();
    }
    static void junta(TF_Recebimento_Titulo *t, qint64 chave)
    {
        t->Edit1->SetText(QString::number(chave));
        t->InsereTitulo(t->Edit1);
    }
    static void tipo(TF_Recebimento_Titulo *t, int codigo)
    {
        t->Edit3->SetText(QString::number(codigo));
        t->Edit3Exit();
    }
    static void base(TF_Recebimento_Titulo *t, const QDate &dia)
    {
        t->DataBase->OnEnter(t->DataBase);
        t->DataBase->SetDate(dia);
        t->DataBaseExit();
    }
    // Kind 32 on every gathered title: the deposit dialog, checked and filled by `preenche`, and
    // its "&OK".
    void deposita(TF_Recebimento_Titulo *t, const std::function<void(TF_Recebimento_Titulo_Banco *)> &preenche)
    {
        tipo(t, 32);
        t->DBGrid1->selectAll();
        modal->expect([&](TForm *form) {
            auto *b = qobject_cast<TF_Recebimento_Titulo_Banco *>(form);
            EXPECT_TRUE(b);
            if (!b)
                return mrCancel;
            preenche(b);
            b->B_OK->Click();
            return mrNone;
        });
        t->b_baixarClick();
    }
    static double centavos(double v) { return std::round(v * 100.0) / 100.0; }
    // An amount as the line editor's edits show it, and as the deposit's total label does.
    static QString edicao(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
    static QString total(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
    static QString n2(double v) { return QString::number(v, 'f', 2); }
};

TEST_F(EstradaFinanceiro, BilledTitlesAreReceivedReversedAndDeposited)
{
    // 1. The billing run makes the titles of 7002's notes.
    TF_Faturamento *f = workspace();
    fatura(f, 7002);
    const auto titulos = sql(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.MULTA, T.MORA_DIARIA, T.DATA_VENCIMENTO, T.CODIGO_CLIENTE "
                                            "FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                            "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER JOIN NOVRA_MAT.NOTA_SAIDA N "
                                            "ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 7002 "
                                            "ORDER BY T.CODIGO_CLIENTE DESC"))
                             .result.rows;
    ASSERT_EQ(titulos.size(), 2u) << textos().toStdString();
    const qint64 tardio = titulos[0][0].toLongLong(), outro = titulos[1][0].toLongLong();
    const double valor = titulos[0][1].toDouble(), multa = titulos[0][2].toDouble(), mora = titulos[0][3].toDouble();
    const double valorOutro = titulos[1][1].toDouble();
    const QDate vencimento = titulos[0][4].toDateTime().date();
    const QDate atraso = vencimento.addDays(10);
    QDate dia = QDate::currentDate();
    ASSERT_GT(multa, 0);
    ASSERT_GT(mora, 0);
    EXPECT_EQ(estado(tardio, dia), QStringLiteral("%1|-").arg(n2(valor)));

    // 2. Ten days late at the counter: the fine is its percentage of the open value, the interest
    // its daily amount for each day; both go to addition 1 on the company's account.
    TF_Recebimento_Titulo *t = CreateForm<TF_Recebimento_Titulo>();
    F_Recebimento_Titulo = t;
    t->FormShow();
    junta(t, tardio);
    base(t, atraso);
    tipo(t, 31);
    dia = atraso;
    const double encargos = centavos(valor * multa / 100.0) + centavos(mora * 10);
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        EXPECT_EQ(d->DBEdit1->Text(), edicao(valor));
        EXPECT_EQ(d->DBEdit7->Text(), edicao(encargos));
        EXPECT_EQ(d->DBEdit6->Text(), edicao(valor + encargos));
        EXPECT_EQ(d->DBEdit11->Text(), QStringLiteral("3.1.4.01"));
        d->B_Grava->Click();
        return mrNone;
    });
    t->b_baixarClick();
    const QString recebido = QStringLiteral("SELECT CODIGO_TIPO_BAIXA, VALOR_BRUTO, ACRESCIMO1, VALOR_LIQUIDO, CONTA_ACRESCIMO1 "
                                            "FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(tardio);
    const auto r = sql(recebido).result.rows;
    ASSERT_EQ(r.size(), 1u) << textos().toStdString();
    EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5").arg(r[0][0].toInt()).arg(n2(r[0][1].toDouble()), n2(r[0][2].toDouble()), n2(r[0][3].toDouble()))
                  .arg(r[0][4].toInt()),
              QStringLiteral("31|%1|%2|%3|7741").arg(n2(valor), n2(encargos), n2(valor + encargos)));
    EXPECT_EQ(estado(tardio, dia), QStringLiteral("0.00|%1").arg(atraso.toString(QStringLiteral("dd/MM/yyyy"))));

    // 3. Its reversal gives the title back open for its whole value.
    t->PageControl1->SetActivePage(t->TabSheet2);
    t->DataInicial2->SetDate(atraso);
    t->DataFinal2->SetDate(atraso);
    t->b_pesquisaClick();
    ASSERT_TRUE(t->Q_Baixa->Locate(QStringLiteral("ESPECIE"), QStringLiteral("T I T")));
    ASSERT_TRUE(t->Q_Titulos_Baixa->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), tardio));
    dialogs->expect(IDYES);
    t->b_cancelarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    EXPECT_TRUE(sql(recebido).result.rows.empty());
    EXPECT_EQ(estado(tardio, dia), QStringLiteral("%1|-").arg(n2(valor)));

    // 4. Both titles, before their due date, deposited together into the kind's account 12345:
    // one movement for the sum of both values, one receipt per title, each posted once.
    t->PageControl1->SetActivePage(t->TabSheet1);
    dia = QDate::currentDate();
    base(t, dia);
    junta(t, outro);
    deposita(t, [&](TF_Recebimento_Titulo_Banco *b) {
        EXPECT_EQ(b->Edit3->Text(), QStringLiteral("12345"));
        EXPECT_EQ(b->Edit7->Text(), QStringLiteral("DIVERSOS"));
        EXPECT_EQ(b->Label9->Caption(), total(valor + valorOutro));
        // The clerk grants client 1001 a discount of 9,50 on its line, on the company's discount
        // account: its net and the deposit's total are 9,50 less.
        EXPECT_TRUE(b->Q_Work_Recebimento->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), outro));
        modal->expect([&](TForm *g) {
            auto *d = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(g);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            // A zero discount keeps no account on the work row: the clerk types it too.
            EXPECT_EQ(d->DBEdit13->Text(), QString());
            d->DBEdit9->SetText(QStringLiteral("9,50"));
            d->DBEdit13->SetText(QStringLiteral("3.1.5.02"));
            d->B_Grava->Click();
            return mrNone;
        });
        b->b_modificaClick();
        EXPECT_EQ(b->Label9->Caption(), total(valor + valorOutro - 9.5));
    });
    EXPECT_EQ(linhas(QStringLiteral("SELECT M.VALOR, M.DOCUMENTO, M.CODIGO_ESPECIE_MOVIMENTO, C.NUMERO_CONTA, M.CODIGO_EMPRESA, M.ORIGEM "
                                    "FROM NOVRA_FIN.MOVIMENTO_BANCARIO M JOIN NOVRA_FIN.CONTA_CORRENTE C "
                                    "ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE WHERE M.ORIGEM = 'R'")),
              QStringLiteral("%1|DIVERSOS|DEP|12345|1|R").arg(valor + valorOutro - 9.5, 0, 'g', 12))
        << textos().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT TO_CHAR(R.SEQUENCIAL_TITULO_RECEBER), R.VALOR_BRUTO, R.VALOR_LIQUIDO, NVL(R.DESCONTO1, 0), "
                                    "NVL(TO_CHAR(R.CONTA_DESCONTO1), '-') FROM NOVRA_FIN.RECEBIMENTO_TITULO R "
                                    "JOIN NOVRA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO "
                                    "WHERE M.ORIGEM = 'R' ORDER BY R.SEQUENCIAL_TITULO_RECEBER")),
              QStringLiteral("%1|%2|%2|0|-;%3|%4|%5|9.5|7742").arg(tardio).arg(valor, 0, 'g', 12).arg(outro).arg(valorOutro, 0, 'g', 12)
                  .arg(valorOutro - 9.5, 0, 'g', 12));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(estado(tardio, dia), QStringLiteral("0.00|%1").arg(hoje));
    EXPECT_EQ(estado(outro, dia), QStringLiteral("0.00|%1").arg(hoje));
}

// The editor gives 7002's title of client 1001 an early-payment discount of 2% up to tomorrow and,
// by the instruction "Conceder abatimento", a rebate of 50.00; received at the counter on the
// discount day, its gross is what it owes (the value less the rebate, taken off once), discount 1
// the 2% of that gross, and the net their difference. The title of client 1002, with a rebate of
// 30.00 by the same instruction, is received on its due day by one post-dated cheque of its whole
// net: no fine or interest yet, no discount.
TEST_F(EstradaFinanceiro, InstructedRebatesAreReceivedOnceAtTheCounterAndByCheque)
{
    const QList<Faturado> t7002 = faturaCargas();
    ASSERT_EQ(t7002.size(), 2) << textos().toStdString();
    const Faturado cheque = t7002[0], balcao = t7002[1];
    const QDate hoje = QDate::currentDate(), ate = hoje.addDays(1);
    ASSERT_GT(balcao.vencimento, ate);

    // 1. The discount typed and the rebate instructed in the editor.
    editor(balcao.chave, [&](Editor *e) {
        EXPECT_TRUE(e->DBEdit7->isEnabled());
        e->MainTable->FieldByName("DESCONTO")->SetAsFloat(2);
        e->MainTable->FieldByName("DATA_DESCONTO")->SetValue(QDateTime(ate, QTime(0, 0)));
        instrucao(e, 1, QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(e->MainTable->FieldByName("ABATIMENTO")->AsFloat(), 50);
    });
    editor(cheque.chave, [&](Editor *e) { instrucao(e, 1, QStringLiteral("30")); });
    EXPECT_EQ(linhas(QStringLiteral("SELECT TO_CHAR(SEQUENCIAL_TITULO_RECEBER), NVL(ABATIMENTO, 0), NVL(DESCONTO, 0), NVL(TO_CHAR(DATA_DESCONTO, 'DD/MM/YYYY'), '-') "
                                    "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (%1, %2) ORDER BY CODIGO_CLIENTE")
                         .arg(cheque.chave)
                         .arg(balcao.chave)),
              QStringLiteral("%1|50|2|%2;%3|30|0|-").arg(balcao.chave).arg(ate.toString(QStringLiteral("dd/MM/yyyy"))).arg(cheque.chave))
        << textos().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(balcao.chave)),
              QStringLiteral("1|50"));

    // 2. At the counter (kind 31) on the discount day.
    const double bruto = centavos(balcao.valor - 50), desconto = centavos(bruto * 2 / 100.0), liquido = centavos(bruto - desconto);
    TF_Recebimento_Titulo *t = CreateForm<TF_Recebimento_Titulo>();
    F_Recebimento_Titulo = t;
    t->FormShow();
    base(t, ate);
    junta(t, balcao.chave);
    tipo(t, 31);
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        EXPECT_EQ(d->DBEdit1->Text(), edicao(bruto));
        EXPECT_EQ(d->DBEdit7->Text(), edicao(0));
        EXPECT_EQ(d->DBEdit9->Text(), edicao(desconto));
        EXPECT_EQ(d->DBEdit10->Text(), edicao(0));
        EXPECT_EQ(d->DBEdit13->Text(), QStringLiteral("3.1.5.02"));
        d->B_Grava->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_TIPO_BAIXA, VALOR_BRUTO, NVL(ACRESCIMO1, 0) + NVL(ACRESCIMO2, 0), DESCONTO1, NVL(DESCONTO2, 0), VALOR_LIQUIDO, "
                                    "CONTA_DESCONTO1, NVL(CONTA_DESCONTO2, 0), TO_CHAR(DATA, 'DD/MM/YYYY') FROM NOVRA_FIN.RECEBIMENTO_FATURA "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(balcao.chave)),
              QStringLiteral("31|%1|0|%2|0|%3|7742|0|%4").arg(bruto, 0, 'g', 12).arg(desconto, 0, 'g', 12).arg(liquido, 0, 'g', 12).arg(ate.toString(QStringLiteral("dd/MM/yyyy"))))
        << textos().toStdString();
    EXPECT_EQ(estado(balcao.chave, ate), QStringLiteral("0.00|%1").arg(ate.toString(QStringLiteral("dd/MM/yyyy"))));

    // 3. By cheque (kind 35) on the due day: one cheque for the net the editor proposes.
    const double devido = centavos(cheque.valor - 30);
    base(t, cheque.vencimento);
    junta(t, cheque.chave);
    tipo(t, 35);
    t->DBGrid1->selectAll();
    QString proposto;
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Recebimento_Titulo_Cheque *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        EXPECT_EQ(d->Edit3->Text(), QStringLiteral("12345"));
        modal->expect([&](TForm *f) {
            auto *e = qobject_cast<TF_Recebimento_Titulo_Cheque_Detalhe *>(f);
            EXPECT_TRUE(e);
            if (!e)
                return mrCancel;
            proposto = e->DBEdit9->Text();
            e->DBEdit1->SetText(QStringLiteral("341"));
            e->DBEdit1Exit();
            e->DBEdit7->SetText(QStringLiteral("0057"));
            e->DBEdit2->SetText(QStringLiteral("778899"));
            e->DBEdit3->SetText(QStringLiteral("000417"));
            e->DBDateEdit1->SetDate(cheque.vencimento.addDays(30));
            e->DBDateEdit1Exit();
            e->B_Grava->Click();
            return mrNone;
        });
        d->b_adicionaClick();
        EXPECT_EQ(d->lbTotalCheque->Caption(), total(devido));
        d->B_OK->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(proposto, edicao(devido));
    EXPECT_EQ(linhas(QStringLiteral("SELECT C.NUMERO_CHEQUE, C.VALOR, C.CODIGO_BANCO, TO_CHAR(C.VENCIMENTO_ORIGINAL, 'DD/MM/YYYY'), R.VALOR_BRUTO, "
                                    "NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) + NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), R.VALOR_LIQUIDO, R.CODIGO_TIPO_BAIXA "
                                    "FROM NOVRA_FIN.CHEQUE_PRE C JOIN NOVRA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE "
                                    "JOIN NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE R ON R.ID_RECEBIMENTO_TITULO_CHEQUE = L.ID_RECEBIMENTO_TITULO_CHEQUE")),
              QStringLiteral("417|%1|341|%2|%1|0|%1|35").arg(devido, 0, 'g', 12).arg(cheque.vencimento.addDays(30).toString(QStringLiteral("dd/MM/yyyy"))))
        << textos().toStdString();
    EXPECT_EQ(estado(cheque.chave, cheque.vencimento), QStringLiteral("0.00|%1").arg(cheque.vencimento.toString(QStringLiteral("dd/MM/yyyy"))));

    // 4. On "Títulos Liquidados" the cheque's settlement is cancelled: the cheque, its receipt and
    // link go, and the title owes again its value less the rebate, which stays.
    t->PageControl1->SetActivePage(t->TabSheet2);
    t->DataInicial2->SetDate(cheque.vencimento);
    t->DataFinal2->SetDate(cheque.vencimento);
    t->b_pesquisaClick();
    ASSERT_TRUE(t->Q_Baixa->Locate(QStringLiteral("ESPECIE"), QStringLiteral("P R E"))) << textos().toStdString();
    EXPECT_EQ(n2(t->Q_Baixa->FieldByName(QStringLiteral("VALOR"))->AsFloat()), n2(devido));
    dialogs->expect(IDYES);
    t->b_cancelarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.CHEQUE_PRE WHERE NUMERO_CHEQUE = 417")), QStringLiteral("0"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(cheque.chave)),
              QStringLiteral("0"));
    EXPECT_EQ(estado(cheque.chave, cheque.vencimento), QStringLiteral("%1|-").arg(n2(devido)));
}

// 7002's title of client 1001, given a rebate of 25.00 by instruction, goes into the bank with the
// other title in one deposit (kind 32) before their due dates: its gross is what it owes (the
// value less the rebate, taken off once), with no discount, and the movement is the sum of what
// both owe.
TEST_F(EstradaFinanceiro, ADepositTakesAnInstructedRebateOnce)
{
    const QList<Faturado> t7002 = faturaCargas();
    ASSERT_EQ(t7002.size(), 2) << textos().toStdString();
    const Faturado outro = t7002[0], abatido = t7002[1];
    editor(abatido.chave, [&](Editor *e) { instrucao(e, 1, QStringLiteral("25")); });
    const double devido = centavos(abatido.valor - 25);
    const QDate hoje = QDate::currentDate();

    TF_Recebimento_Titulo *t = CreateForm<TF_Recebimento_Titulo>();
    F_Recebimento_Titulo = t;
    t->FormShow();
    base(t, hoje);
    junta(t, abatido.chave);
    junta(t, outro.chave);
    deposita(t, [&](TF_Recebimento_Titulo_Banco *b) { EXPECT_EQ(b->Label9->Caption(), total(devido + outro.valor)); });
    EXPECT_EQ(linhas(QStringLiteral("SELECT M.VALOR, M.CODIGO_ESPECIE_MOVIMENTO FROM NOVRA_FIN.MOVIMENTO_BANCARIO M WHERE M.ORIGEM = 'R'")),
              QStringLiteral("%1|DEP").arg(devido + outro.valor, 0, 'g', 12))
        << textos().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT R.VALOR_BRUTO, NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), "
                                    "R.VALOR_LIQUIDO FROM NOVRA_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(abatido.chave)),
              QStringLiteral("%1|0|0|%1").arg(devido, 0, 'g', 12));
    const QString dia = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(estado(abatido.chave, hoje), QStringLiteral("0.00|%1").arg(dia));
    EXPECT_EQ(estado(outro.chave, hoje), QStringLiteral("0.00|%1").arg(dia));
}

// Five days after its due date, 7002's title of client 1002, given a rebate of 40.00 by
// instruction, is converted (kind 34) into two promissory notes: the conversion takes the open
// balance (the value less the rebate, no fine or interest), the first note
// proposes all of it, the second what is left; "&OK" records the conversion, the origin leaves
// the open titles and "Títulos Liquidados" shows the conversion for the notes' sum.
TEST_F(EstradaFinanceiro, ALateTitleIsConvertedIntoTwoPromissoryNotes)
{
    const QList<Faturado> t7002 = faturaCargas();
    ASSERT_EQ(t7002.size(), 2) << textos().toStdString();
    const Faturado origem = t7002[0];
    const QDate dia = origem.vencimento.addDays(5);
    // A rebate of 40.00 instructed first: the conversion takes what the title owes, once.
    editor(origem.chave, [&](Editor *e) { instrucao(e, 1, QStringLiteral("40")); });
    const double devido = centavos(origem.valor - 40);
    const double primeira = centavos(devido * 0.6), segunda = centavos(devido - primeira);
    TF_Recebimento_Titulo *t = CreateForm<TF_Recebimento_Titulo>();
    F_Recebimento_Titulo = t;
    t->FormShow();
    base(t, dia);
    junta(t, origem.chave);
    tipo(t, 34);
    QStringList propostos;
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Recebimento_Titulo_Conversao *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        EXPECT_EQ(d->Label_Total->Caption(), total(devido));
        for (const auto &[valor, dias] : {std::pair{primeira, 30}, std::pair{segunda, 60}}) {
            modal->expect([&, valor = valor, dias = dias](TForm *f) {
                auto *e = qobject_cast<TF_Recebimento_Titulo_Conversao_Detalhe *>(f);
                EXPECT_TRUE(e);
                if (!e)
                    return mrCancel;
                propostos << e->DBEdit_Valor->Text() + QLatin1Char('/') + e->DBEdit_Especie->Text();
                e->DBEdit_Vencimento_Original->SetDate(dia.addDays(dias));
                e->DBEdit_Vencimento->SetDate(dia.addDays(dias));
                e->DBEdit_Valor->SetText(edicao(valor));
                const bool gravou = e->B_GravaClick();
                EXPECT_TRUE(gravou) << textos().toStdString();
                return gravou ? mrOk : mrCancel;
            });
            d->b_adicionaClick();
        }
        d->B_OKClick(nullptr);
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(propostos, (QStringList{total(devido) + QStringLiteral("/NPR"), total(segunda) + QStringLiteral("/NPR")}));
    const QString dataTexto = dia.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT T.VALOR, E.CODIGO_ESPECIE, T.ORIGEM, T.CODIGO_CLIENTE, TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY'), "
                                    "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), CASE WHEN T.NUMERO_TITULO = TO_CHAR(T.SEQUENCIAL_TITULO_RECEBER) THEN 'N' ELSE 'X' END "
                                    "FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER I JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO "
                                    "JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
                                    "JOIN NOVRA_FIN.CONVERSAO_TITULO_RECEBER C ON C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO "
                                    "WHERE C.SEQUENCIAL_CONVERSAO <> 9001 ORDER BY T.DATA_VENCIMENTO")),
              QStringLiteral("%1|NPR|D|1002|%3|%4|N;%2|NPR|D|1002|%3|%5|N")
                  .arg(primeira, 0, 'g', 12)
                  .arg(segunda, 0, 'g', 12)
                  .arg(dataTexto, dia.addDays(30).toString(QStringLiteral("dd/MM/yyyy")), dia.addDays(60).toString(QStringLiteral("dd/MM/yyyy"))))
        << textos().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT TO_CHAR(I.SEQUENCIAL_TITULO_ORIGEM), TO_CHAR(C.DATA, 'DD/MM/YYYY'), C.CODIGO_CLIENTE FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER I "
                                    "JOIN NOVRA_FIN.CONVERSAO_TITULO_RECEBER C ON C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO "
                                    "WHERE C.SEQUENCIAL_CONVERSAO <> 9001 AND I.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL")),
              QStringLiteral("%1|%2|1002").arg(origem.chave).arg(dataTexto));
    EXPECT_EQ(estado(origem.chave, dia).section(QLatin1Char('|'), 0, 0), QStringLiteral("0.00"));
    t->PageControl1->SetActivePage(t->TabSheet2);
    t->DataInicial2->SetDate(dia);
    t->DataFinal2->SetDate(dia);
    t->b_pesquisaClick();
    ASSERT_TRUE(t->Q_Baixa->Locate(QStringLiteral("ESPECIE"), QStringLiteral("CONV."))) << textos().toStdString();
    EXPECT_EQ(n2(t->Q_Baixa->FieldByName(QStringLiteral("VALOR"))->AsFloat()), n2(devido));
    EXPECT_FALSE(t->b_imprime->isHidden());

    // Its reversal takes the notes away and gives the origin back what it owed.
    dialogs->expect(IDYES);
    t->b_cancelarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja Realmente Cancelar a Baixa ?"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO <> 9001")), QStringLiteral("0"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.ESPECIE_TITULO E "
                                    "ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO WHERE E.CODIGO_ESPECIE = 'NPR' AND T.CODIGO_CLIENTE = 1002")),
              QStringLiteral("0"));
    EXPECT_EQ(estado(origem.chave, dia), QStringLiteral("%1|-").arg(n2(devido)));
}

// The counter's proposal for 7002's title of client 1002 follows the base date: given in the
// editor an early-payment discount of 2% up to a day before its due date and, by instruction, a
// rebate of 20.00, the line editor opens on the value less the rebate, with the 2% of it as
// discount 1 the day before the discount date and on it, nothing the day after and on the due
// date, and the fine (its percentage of what is owed) with three days' interest as addition 1
// three days after the due date. "&Sair" posts nothing; received with "&Grava" the day after the
// discount date, the receipt is that gross with no discount.
TEST_F(EstradaFinanceiro, TheCountersProposalFollowsTheDiscountAndDueDates)
{
    const QList<Faturado> t7002 = faturaCargas();
    ASSERT_EQ(t7002.size(), 2) << textos().toStdString();
    const Faturado titulo = t7002[0];
    const QDate ate = QDate::currentDate().addDays(2);
    ASSERT_GT(titulo.vencimento, ate.addDays(1));
    editor(titulo.chave, [&](Editor *e) {
        e->MainTable->FieldByName("DESCONTO")->SetAsFloat(2);
        e->MainTable->FieldByName("DATA_DESCONTO")->SetValue(QDateTime(ate, QTime(0, 0)));
        instrucao(e, 1, QStringLiteral("20"));
    });
    const auto cobranca = sql(QStringLiteral("SELECT NVL(MULTA, 0), NVL(MORA_DIARIA, 0) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                                  .arg(titulo.chave))
                              .result.rows.at(0);
    const double multa = cobranca[0].toDouble(), mora = cobranca[1].toDouble();
    ASSERT_GT(multa, 0);
    ASSERT_GT(mora, 0);
    const double devido = centavos(titulo.valor - 20), desconto = centavos(devido * 2 / 100.0);
    const double encargos = centavos(devido * multa / 100.0) + centavos(mora * 3);
    const struct {
        const char *quando;
        QDate dia;
        double acrescimo, desconto;
    } casos[] = {
        {"the day before the discount date", ate.addDays(-1), 0, desconto},
        {"on the discount date", ate, 0, desconto},
        {"the day after the discount date", ate.addDays(1), 0, 0},
        {"on the due date", titulo.vencimento, 0, 0},
        {"three days after the due date", titulo.vencimento.addDays(3), encargos, 0},
    };
    TF_Recebimento_Titulo *t = CreateForm<TF_Recebimento_Titulo>();
    F_Recebimento_Titulo = t;
    t->FormShow();
    junta(t, titulo.chave);
    tipo(t, 31);
    const QString recebido = QStringLiteral("SELECT VALOR_BRUTO, NVL(ACRESCIMO1, 0) + NVL(ACRESCIMO2, 0), NVL(DESCONTO1, 0) + NVL(DESCONTO2, 0), "
                                            "VALOR_LIQUIDO, TO_CHAR(DATA, 'DD/MM/YYYY') FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                                 .arg(titulo.chave);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.quando);
        base(t, c.dia);
        modal->expect([&](TForm *form) {
            auto *d = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(form);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            EXPECT_EQ(d->DBEdit1->Text(), edicao(devido));
            EXPECT_EQ(d->DBEdit7->Text(), edicao(c.acrescimo));
            EXPECT_EQ(d->DBEdit8->Text(), edicao(0));
            EXPECT_EQ(d->DBEdit9->Text(), edicao(c.desconto));
            EXPECT_EQ(d->DBEdit10->Text(), edicao(0));
            d->B_Sair->Click();
            return mrNone;
        });
        t->b_baixarClick();
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(linhas(recebido), QString());
    }
    base(t, ate.addDays(1));
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Recebimento_Titulo_Banco_Detalhe *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        d->B_Grava->Click();
        return mrNone;
    });
    t->b_baixarClick();
    EXPECT_EQ(linhas(recebido), QStringLiteral("%1|0|0|%1|%2").arg(devido, 0, 'g', 12).arg(ate.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))))
        << textos().toStdString();
    EXPECT_EQ(estado(titulo.chave, ate.addDays(1)), QStringLiteral("0.00|%1").arg(ate.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))));
}

// Under the unified chart (a setting, before the road) a title the billing run made, which no
// commitment exit has passed, answers to its commitment's accounting account in the editor: the
// demo's commitment 9851 names no account of company 1, so the editor opens saying so ("Conta
// Contábil Desativada!!", the commitment's check: the opening no longer stops half done) and its
// save is refused with nothing stored; once the chart holds an account 9851 of the company without
// children, the same change is saved without a word.
TEST_F(EstradaFinanceiro, UnderTheUnifiedChartABilledTitlesSaveAnswersToItsAccount)
{
    const QList<Faturado> t7002 = faturaCargas();
    ASSERT_EQ(t7002.size(), 2) << textos().toStdString();
    const Faturado titulo = t7002[0];
    sql(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = 1"));
    const QString desconto = QStringLiteral("SELECT NVL(DESCONTO, 0) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo.chave);
    ASSERT_EQ(linhas(desconto), QStringLiteral("0"));
    const QString desativada = QStringLiteral("Conta Contábil Desativada!!");
    const auto altera = [&](Editor *e) {
        TDataSet *q = e->MainTable;
        if (q->State() == TDataSetState::dsBrowse)
            q->Edit();
        q->FieldByName("DESCONTO")->SetAsFloat(1.5);
        clica(e->B_Grava);
    };
    editor(titulo.chave, [&](Editor *e) {
        EXPECT_EQ(dialogs->lastText(), desativada) << textos().toStdString();
        EXPECT_EQ(e->MainTable->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat(), double(titulo.chave));
        const size_t caixas = dialogs->shown.size();
        altera(e);
        EXPECT_GT(dialogs->shown.size(), caixas);
        EXPECT_EQ(dialogs->lastText(), desativada) << textos().toStdString();
        EXPECT_TRUE(e->isVisible());
    });
    EXPECT_EQ(linhas(desconto), QStringLiteral("0"));
    sql(QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
                       "VALUES (4471, '9851', 'Receita de vendas', 1)"));
    const size_t antes = dialogs->shown.size();
    editor(titulo.chave, altera);
    EXPECT_EQ(dialogs->shown.size(), antes) << textos().toStdString();
    EXPECT_EQ(linhas(desconto), QStringLiteral("1.5"));
}

// A manual title typed in the editor is pending approval, and so are the two instalments
// "G&erar Parcelas" makes of it (numbers, due dates every 30 days, value); sending the title for
// approval puts it in "Aguardando Aprovação" and files its report, and leaves the instalments
// pending until they are sent.
TEST_F(EstradaFinanceiro, AManualTitlesInstalmentsWaitForApprovalLikeIt)
{
    // The company asks approval of manual titles (a setting, before the road).
    sql(QStringLiteral("UPDATE NOVRA_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 1 WHERE CODIGO_EMPRESA = 1"));
    QDate vence = QDate::currentDate().addDays(20);
    while (vence.dayOfWeek() > 5)
        vence = vence.addDays(1);
    const auto dia = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    editor(-1, [&](Editor *e) {
        TDataSet *q = e->MainTable;
        q->FieldByName("NUMERO_TITULO")->SetAsString(QStringLiteral("AV-1"));
        q->FieldByName("CODIGO_CLIENTE")->SetAsFloat(1001);
        e->DBEdit2Exit();
        q->FieldByName("CODIGO_EMPENHO")->SetAsFloat(9851);
        e->DBEdit3Exit();
        q->FieldByName("VALOR")->SetAsFloat(480);
        e->DBEdit4Exit();
        // The original due date typed; leaving it gives the due date, whose own edit a new title
        // keeps closed.
        q->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetValue(QDateTime(vence, QTime(0, 0)));
        e->AdrockDBDateTimeEdit2Exit();
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_GerarParcelasContasReceber *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            EXPECT_EQ(d->Label7->Caption(), QStringLiteral("480,00"));
            d->Edit1->SetText(QStringLiteral("2"));
            dialogs->expect(IDYES);
            d->B_OKClick();
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Parcelas geradas com sucesso !"));
            return mrCancel;
        });
        e->b_parcelaClick();
    });
    const QString pendentes = QStringLiteral("SELECT NUMERO_TITULO, VALOR, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), ORIGEM, MANUAL, SITUACAO_APROVACAO "
                                             "FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'AV-%' ORDER BY NUMERO_TITULO");
    EXPECT_EQ(linhas(pendentes), QStringLiteral("AV-1|480|%1|D|1|P;AV-2|480|%2|D|1|P;AV-3|480|%3|D|1|P")
                                     .arg(dia(vence), dia(vence.addDays(30)), dia(vence.addDays(60))))
        << textos().toStdString();
    const qint64 av1 = sql(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-1'")).result.rows.at(0)[0].toLongLong();
    const qint64 av2 = sql(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-2'")).result.rows.at(0)[0].toLongLong();
    // The list shows the instalment as the approval would find it.
    lista()->AbreUmTitulo(0, av2);
    EXPECT_EQ(lista()->Q_Titulo_Receber->FieldByName("DESCRICAO_SITUACAO_APROVACAO")->AsString(), QStringLiteral("Pendente"));
    editor(av1, [&](Editor *e) {
        ASSERT_FALSE(e->B_EnviarAprovacao->isHidden());
        EXPECT_EQ(e->B_EnviarAprovacao->Caption(), QStringLiteral("Enviar Aprovação"));
        dialogs->expect(IDYES);
        clica(e->B_EnviarAprovacao);
        EXPECT_EQ(e->B_EnviarAprovacao->Caption(), QStringLiteral("Retornar Edição"));
        EXPECT_EQ(e->MainTable->FieldByName("DESCRICAO_SITUACAO_APROVACAO")->AsString(), QStringLiteral("Aguardando Aprovação"));
    });
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_TITULO, SITUACAO_APROVACAO FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'AV-%' ORDER BY NUMERO_TITULO")),
              QStringLiteral("AV-1|N;AV-2|P;AV-3|P"))
        << textos().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = %1 AND RELATORIO_APROVACAO IS NOT NULL")
                         .arg(av1)),
              QStringLiteral("1"));
}

}  // namespace
