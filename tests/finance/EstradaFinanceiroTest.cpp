// The receivables clerk's road on a fresh demo database, through the screens' own handlers with no
// SQL between the steps: load list 7002 is billed from the workspace; the receipt screen gathers
// the note's title of client 1002 ten days after its due date and receives it at the counter
// (kind 31 "A Vista") with the fine and interest worked out here; the receipt is reversed, which
// gives the title back open; then both titles of the load list go into the bank in one deposit
// (kind 32 "Depósito"), one with a discount the clerk grants on its line, and the movement and
// receipts are posted once.
#include "EstradaFixture.h"
#include "finance/receipts/U_Recebimento_Titulo.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco.h"
#include "finance/receipts/U_Recebimento_Titulo_Banco_Detalhe.h"

#include <cmath>

namespace {

class EstradaFinanceiro : public EstradaFixture {
protected:
    void TearDown() override
    {
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = nullptr;
        EstradaFixture::TearDown();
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
    tipo(t, 32);
    t->DBGrid1->selectAll();
    modal->expect([&](TForm *form) {
        auto *b = qobject_cast<TF_Recebimento_Titulo_Banco *>(form);
        EXPECT_TRUE(b);
        if (!b)
            return mrCancel;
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
        b->B_OK->Click();
        return mrNone;
    });
    t->b_baixarClick();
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

}  // namespace
