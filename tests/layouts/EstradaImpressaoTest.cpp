// The print roads on a fresh demo database, each from the screen the clerk prints from, on a form
// that numbers its notes (the configuration's controla_formulario 0) and through the print queue,
// which writes each job to a file read here: the stand-alone note 5101 from the host's manual-
// invoice screen on the Quorvela form, the return 92101 from the host's return screen on the
// Quorvela return form, and load list 7002 billed by the billing run and its notes printed from
// "Detalhes" on the Quorvela form the configuration names. Each is first left unprinted (preview
// closed, or the print dialog cancelled where the form has no preview): nothing reaches the queue
// and nothing is written; then printed: the page carries the number where the form's map places
// it, and mark, number, titles and counter are written once; then printed again: the same number,
// nothing taken.
#include "DemoEdocFixture.h"
#include "U_Devolucao_Nota_Saida.h"
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/ExportacaoModulo.h"
#include "module/Library.h"
#include "module/U_NOVRA.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString seis(qint64 n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
// Amounts as the workstation prints them ("###,###,##0.00", pt-BR separators).
QString moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// The demo with its document manager running, as the billing run consults the registry.
class EstradaImpressao : public DemoEdocFixture {
protected:
    void SetUp() override
    {
        DemoEdocFixture::SetUp();
        fila = dir.filePath(QStringLiteral("fila.prn"));
        // The print queue of the workstation: each job appended to a file, the pages kept as the
        // printer component laid them out.
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &dados) {
            QFile f(fila);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write(dados);
            ++trabalhos;
            paginas.clear();
            if (impressora)
                for (int p = 1; p <= impressora->PageCount(); ++p)
                    paginas << impressora->PageText(p);
            todas << paginas;
        };
    }
    void TearDown() override
    {
        TRDprint::Spooler() = guardado;
        DemoEdocFixture::TearDown();
    }

    QString campo(const QString &sql)
    {
        auto q = NovaConsulta(sql);
        q->Open();
        return q->IsEmpty() || q->Fields(0)->IsNull() ? QString() : q->Fields(0)->AsString();
    }
    QStringList lista(const QString &sql)
    {
        QStringList l;
        auto q = NovaConsulta(sql);
        for (q->Open(); !q->Eof(); q->Next())
            l << q->Fields(0)->AsString();
        return l;
    }
    qint64 contador(int empresa)
    {
        return campo(QStringLiteral("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = %1").arg(empresa)).toLongLong();
    }
    qint64 tamanhoDaFila() const { return QFileInfo(fila).exists() ? QFileInfo(fila).size() : 0; }
    // The text of the last job's page at a line and column, `largura` characters.
    QString em(int pagina, int linha, int coluna, int largura) const
    {
        if (pagina > paginas.size())
            return QString();
        const QStringList l = paginas[pagina - 1].split(QLatin1Char('\n'));
        return linha <= l.size() ? l[linha - 1].mid(coluna - 1, largura) : QString();
    }
    void configura(const QString &atribuicoes)
    {
        auto q = NovaConsulta(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET ") + atribuicoes);
        q->ExecSQL();
    }
    // Load list 7002 ticked alone in the workspace and billed, past the registry check.
    TF_Faturamento *fatura7002()
    {
        executa_faturamento(nullptr, 0);
        TF_Faturamento *f = F_Faturamento;
        for (TCheckBox *b : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            b->SetChecked(true);
        EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 7002));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC")->SetAsInteger(1);
        f->Q_Romaneio->Post();
        modal->expect([](TForm *form) {
            if (auto *c = qobject_cast<TConsultaClienteSefaz *>(form))
                c->B_Sair->Click();
            return mrNone;
        });
        dialogs->expect(IDYES);  // "Confirma a geração do Faturamento ?"
        f->b_faturarClick(f->b_faturar);
        return f;
    }
    QStringList estados7002()
    {
        return lista(QStringLiteral("SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002 ORDER BY NOTA_SAIDA"));
    }
    QStringList titulos7002()
    {
        return lista(QStringLiteral("SELECT T.NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                    "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER JOIN NOVRA_MAT.NOTA_SAIDA N "
                                    "ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 7002 "
                                    "ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    }
    // Each title of 7002's notes as its note's number, ">" and the title's number.
    QStringList titulosPorNota7002()
    {
        return lista(QStringLiteral("SELECT N.NOTA_SAIDA || '>' || T.NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER T "
                                    "JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                    "JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                                    "WHERE N.SEQUENCIAL_ROMANEIO = 7002"));
    }
    std::vector<double> totais7002()
    {
        std::vector<double> totais;
        auto q = NovaConsulta(QStringLiteral("SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002 ORDER BY NOTA_SAIDA"));
        for (q->Open(); !q->Eof(); q->Next())
            totais.push_back(q->Fields(0)->AsFloat());
        return totais;
    }
    // "Detalhes" of the workspace's load list: every note ticked and "Nota Fiscal" clicked, the
    // dialogs the print shows answered as `respostas` queues them.
    void imprimeDaLista(TF_Faturamento *f, const std::function<void()> &respostas)
    {
        modal->expect([&](TForm *) {
            TF_Nota_Faturada *n = F_Nota_Faturada;
            impressora = n->RDprint;
            n->b_Selecionar->Click();
            respostas();
            n->b_imprime_nota->Click();
            return mrOk;
        });
        f->MostraNotasFaturadas();
        EXPECT_EQ(modal->pending(), 0);
    }
    // The printer's set-up dialog answered with its preview box ticked or not.
    void setup(bool previa)
    {
        modal->expect([previa](TForm *d) {
            auto *s = qobject_cast<TPrintSetupForm *>(d);
            EXPECT_TRUE(s) << d->metaObject()->className();
            if (s)
                s->CK_Preview->setChecked(previa);
            return mrOk;
        });
    }

    // The print dialog answered: confirmed to the default queue, or cancelled.
    void dialogo(bool confirma) { modal->expectClose(confirma ? mrOk : mrCancel); }
    // The preview: printed from its print button, or closed.
    void preview(bool imprime)
    {
        modal->expect([imprime](TForm *f) {
            auto *p = qobject_cast<TReportPreviewForm *>(f);
            EXPECT_TRUE(p) << f->metaObject()->className();
            if (p && imprime)
                p->B_Imprimir->Click();
            return mrCancel;
        });
    }

    QTemporaryDir dir;
    QString fila;
    int trabalhos = 0;
    QStringList paginas;  // the last job's
    QStringList todas;    // every job's, one after the other
    TRDprint *impressora = nullptr;
    TRDprint::SpoolFunction guardado = TRDprint::Spooler();
};

// 5101 (key 9221, company 1, client 1090, total 1.350,00, title "77-1"): the screen's print
// dialog and the form's preview. The Quorvela stand-alone form prints the number "000000"
// expanded at line 7, column 148 and again at line 68, column 107, the total at line 47, column
// 148; printed, the note is 'I' under the company's next number, its title that number followed by
// the old title's tail from its "-", the counter that number.
TEST_F(EstradaImpressao, AStandAloneInvoicePrintedFromItsScreenIsNumberedOnceAndNotAfterAPreviewClosed)
{
    auto *tela = new TF_Nota_Avulsa;
    impressora = tela->RDprint;
    tela->exportacao = reinterpret_cast<TF_Nota_Avulsa::Exportacao>(ExportacaoPropria(QStringLiteral("ex_impressao_nota_avulsa_quorvela")));
    ASSERT_TRUE(tela->exportacao);
    tela->Show();
    tela->FormShow();
    const auto marca = [&] {
        ASSERT_TRUE(tela->Q_Notas->Locate("SEQUENCIAL_NOTA_SAIDA", 9221));
        tela->DBGrid1->clearSelection();
        tela->DBGrid1->selectionModel()->select(tela->DBGrid1->model()->index(tela->Q_Notas->currentRow(), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(tela->DBGrid1->SelectedRows().size(), 1u);
    };
    const qint64 antes = contador(1);
    const QString estado = QStringLiteral("SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9221");
    const QString titulo = QStringLiteral("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92211");
    ASSERT_EQ(campo(estado), QStringLiteral("D/5101"));

    // Looked at in the preview and closed: nothing queued, nothing written.
    marca();
    dialogo(true);
    preview(false);
    tela->B_Imprimir->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(tamanhoDaFila(), 0);
    EXPECT_EQ(campo(estado), QStringLiteral("D/5101"));
    EXPECT_EQ(campo(titulo), QStringLiteral("77-1"));
    EXPECT_EQ(contador(1), antes);

    // Printed from the preview: once, under the next number.
    const qint64 numero = antes + 1;
    marca();
    dialogo(true);
    preview(true);
    tela->B_Imprimir->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(trabalhos, 1);
    EXPECT_GT(tamanhoDaFila(), 0);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(em(1, 7, 148, 6), seis(numero));
    EXPECT_EQ(em(1, 68, 107, 6), seis(numero));
    EXPECT_EQ(em(1, 47, 148, moeda(1350).size()), moeda(1350));
    EXPECT_EQ(em(1, 17, 150, 10), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(campo(estado), QStringLiteral("I/%1").arg(numero));
    EXPECT_EQ(campo(titulo), QStringLiteral("%1-1").arg(numero));
    EXPECT_EQ(contador(1), numero);
    EXPECT_EQ(tela->Q_Notas->Locate("SEQUENCIAL_NOTA_SAIDA", 9221) ? tela->Q_Notas->FieldByName("DESCRICAO_SITUACAO")->AsString() : QString(),
              QStringLiteral("Impressa"));

    // Printed again: the stored number, nothing taken.
    const qint64 fila1 = tamanhoDaFila();
    marca();
    dialogo(true);
    preview(true);
    tela->B_Imprimir->Click();
    EXPECT_EQ(trabalhos, 2);
    EXPECT_GT(tamanhoDaFila(), fila1);
    EXPECT_EQ(em(1, 7, 148, 6), seis(numero));
    EXPECT_EQ(campo(estado), QStringLiteral("I/%1").arg(numero));
    EXPECT_EQ(campo(titulo), QStringLiteral("%1-1").arg(numero));
    EXPECT_EQ(contador(1), numero);
    EXPECT_EQ(dialogs->shown.size(), 0u) << dialogs->lastText().toStdString();
    delete tela;
}

// Return 92101 (entry note 4101 of company 1, total 720,00): the return screen's print dialog and
// the Quorvela return form's preview. The form prints the number as plain digits, expanded, at
// line 7, column 144 and at line 68, column 107, the total at line 47, column 148; printed, the
// return is 'I' with the company's next number as its entry-note number and the counter that
// number.
TEST_F(EstradaImpressao, AReturnInvoicePrintedFromTheReturnScreenIsNumberedOnceAndNotAfterAPreviewClosed)
{
    auto *tela = new TF_Devolucao_Nota_Saida;
    F_Devolucao_Nota_Saida = tela;
    impressora = tela->RDprint1;
    tela->Exportacao = reinterpret_cast<void (*)(void *, void *)>(ExportacaoPropria(QStringLiteral("ex_impressao_nota_devolucao_quorvela")));
    ASSERT_TRUE(tela->Exportacao);
    tela->Abre();
    const auto marca = [&] {
        tela->marcadas.clear();
        ASSERT_TRUE(tela->Q_Devolucao->Locate("ID_DEVOLUCAO_CLIENTE", 92101));
        tela->MarcaAtual();
        ASSERT_EQ(tela->marcadas.size(), 1u);
    };
    const qint64 antes = contador(1);
    const QString estado = QStringLiteral("SELECT NVL(SITUACAO, '-') || '/' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') FROM NOVRA_VEN.DEVOLUCAO_CLIENTE "
                                          "WHERE ID_DEVOLUCAO_CLIENTE = 92101");
    const QString inicial = campo(estado);
    ASSERT_FALSE(inicial.startsWith(QLatin1Char('I'))) << inicial.toStdString();

    marca();
    dialogo(true);
    preview(false);
    tela->Imprime();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(tamanhoDaFila(), 0);
    EXPECT_EQ(campo(estado), inicial);
    EXPECT_EQ(contador(1), antes);

    const qint64 numero = antes + 1;
    marca();
    dialogo(true);
    preview(true);
    tela->Imprime();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(trabalhos, 1);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(em(1, 7, 143, QString::number(numero).size() + 1), QLatin1Char(' ') + QString::number(numero));
    EXPECT_EQ(em(1, 68, 106, QString::number(numero).size() + 1), QLatin1Char(' ') + QString::number(numero));
    EXPECT_EQ(em(1, 47, 148, moeda(720).size()), moeda(720));
    EXPECT_EQ(campo(estado), QStringLiteral("I/%1").arg(numero));
    EXPECT_EQ(contador(1), numero);

    // Again: the printed return prints the number it was stored with and takes none, although its
    // entry note, which printing leaves unmarked, still reads as not printed.
    marca();
    dialogo(true);
    preview(true);
    tela->Imprime();
    EXPECT_EQ(trabalhos, 2);
    EXPECT_EQ(em(1, 7, 143, QString::number(numero).size() + 1), QLatin1Char(' ') + QString::number(numero));
    EXPECT_EQ(campo(estado), QStringLiteral("I/%1").arg(numero));
    EXPECT_EQ(contador(1), numero);
    EXPECT_EQ(dialogs->shown.size(), 0u) << dialogs->lastText().toStdString();
    delete tela;
}

// Load list 7002 billed by the workspace's billing run, its notes printed from "Detalhes" on the
// Quorvela form the configuration names (imprime_nota_saida, with the calculation by METODO_C). That form prints through the
// invoiced-notes form's printer as designed, without preview, after the form's print dialog:
// cancelled, nothing is written; confirmed, each note is 'I' under the company's next numbers in
// note order, its titles renumbered after it, the counter the last; printed again, the same numbers.
TEST_F(EstradaImpressao, TheBilledNotesOfALoadListPrintedFromTheirListAreNumberedOnceAndNotAfterTheDialogCancelled)
{
    // The Quorvela form reads the fiscal class, which only the METODO_C and METODO_F item query
    // carries: the installation that prints on it calculates by one of those.
    configura(QStringLiteral("IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_quorvela', CALCULO_FATURAMENTO = 'METODO_C'"));
    TF_Faturamento *f = fatura7002();
    const QStringList notas = lista(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002 ORDER BY NOTA_SAIDA"));
    const std::vector<double> totais = totais7002();
    ASSERT_FALSE(notas.isEmpty()) << dialogs->lastText().toStdString();
    const auto estados = [&] { return estados7002(); };
    const auto titulos = [&] { return titulos7002(); };
    const QStringList billed = estados();
    const QStringList titulosFaturados = titulos();
    const qint64 antes = contador(1);
    EXPECT_EQ(notas.size(), 2);  // orders 8002 and 8003
    EXPECT_FALSE(titulosFaturados.isEmpty());
    for (const QString &e : billed)
        EXPECT_FALSE(e.startsWith(QLatin1Char('I'))) << e.toStdString();

    // "Detalhes": every note ticked and "Nota Fiscal" clicked, the print dialog answered.
    const auto imprime = [&](bool confirma) { imprimeDaLista(f, [&, confirma] { dialogo(confirma); }); };
    imprime(false);
    EXPECT_EQ(tamanhoDaFila(), 0);
    EXPECT_EQ(estados(), billed);
    EXPECT_EQ(titulos(), titulosFaturados);
    EXPECT_EQ(contador(1), antes);

    imprime(true);
    EXPECT_EQ(trabalhos, 1);
    ASSERT_EQ(paginas.size(), notas.size());
    QStringList esperados, titulosEsperados;
    for (int i = 0; i < notas.size(); ++i) {
        const qint64 numero = antes + 1 + i;
        esperados << QStringLiteral("I/%1").arg(numero);
        EXPECT_EQ(em(i + 1, 7, 148, 6), seis(numero)) << i;
        EXPECT_EQ(em(i + 1, 68, 107, 6), seis(numero)) << i;
        EXPECT_EQ(em(i + 1, 47, 148, moeda(totais[i]).size()), moeda(totais[i])) << i;
    }
    // The titles of the printed notes, each under its own note's number.
    titulosEsperados = titulosPorNota7002();
    EXPECT_EQ(estados(), esperados);
    EXPECT_EQ(contador(1), antes + notas.size());
    EXPECT_EQ(titulosEsperados.size(), titulosFaturados.size());
    for (const QString &t : titulosEsperados)
        EXPECT_EQ(t.section(QLatin1Char('>'), 0, 0), t.section(QLatin1Char('>'), 1).section(QLatin1Char('-'), 0, 0)) << t.toStdString();
    const QStringList renumerados = titulos();

    imprime(true);
    EXPECT_EQ(trabalhos, 2);
    EXPECT_EQ(estados(), esperados);
    EXPECT_EQ(titulos(), renumerados);
    EXPECT_EQ(contador(1), antes + notas.size());
    for (int i = 0; i < notas.size(); ++i)
        EXPECT_EQ(em(i + 1, 7, 148, 6), seis(antes + 1 + i)) << i;
}

// The same billed load list on the Lintaspe form (the demo's METODO_A): a job per note, each after
// the printer's set-up dialog. With the preview ticked each note is shown with its print button
// off and closed: nothing queued, nothing written. Unticked, each note is printed under the
// company's next number, "000000" expanded at line 7, column 106, its total at line 63, column
// 141, marked printed, its titles renumbered after it and the counter raised; printed again, the
// same numbers.
TEST_F(EstradaImpressao, TheBilledNotesOnTheLintaspeFormWriteNothingFromAPreviewAndNumberOncePrinted)
{
    configura(QStringLiteral("IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_lintaspe'"));
    TF_Faturamento *f = fatura7002();
    const QStringList billed = estados7002();
    const QStringList titulosFaturados = titulos7002();
    const std::vector<double> totais = totais7002();
    ASSERT_EQ(billed.size(), 2) << dialogs->lastText().toStdString();
    ASSERT_FALSE(titulosFaturados.isEmpty());
    const qint64 antes = contador(1);

    imprimeDaLista(f, [&] {
        for (int i = 0; i < 2; ++i) {
            setup(true);
            modal->expect([](TForm *form) {
                auto *p = qobject_cast<TReportPreviewForm *>(form);
                EXPECT_TRUE(p) << form->metaObject()->className();
                // Its print button is off: the clerk can only close it.
                if (p)
                    EXPECT_FALSE(p->B_Imprimir->isEnabled());
                return mrCancel;
            });
        }
    });
    EXPECT_EQ(tamanhoDaFila(), 0);
    EXPECT_EQ(estados7002(), billed);
    EXPECT_EQ(titulos7002(), titulosFaturados);
    EXPECT_EQ(contador(1), antes);

    imprimeDaLista(f, [&] {
        setup(false);
        setup(false);
    });
    EXPECT_EQ(trabalhos, 2);
    ASSERT_EQ(todas.size(), 2);
    QStringList esperados;
    for (int i = 0; i < 2; ++i) {
        const qint64 numero = antes + 1 + i;
        esperados << QStringLiteral("I/%1").arg(numero);
        const QStringList l = todas[i].split(QLatin1Char('\n'));
        ASSERT_GE(l.size(), 63) << i;
        EXPECT_EQ(l[6].mid(105, 6), seis(numero)) << i;
        EXPECT_EQ(l[62].mid(140, moeda(totais[size_t(i)]).size()), moeda(totais[size_t(i)])) << i;
    }
    EXPECT_EQ(estados7002(), esperados);
    EXPECT_EQ(contador(1), antes + 2);
    const QStringList porNota = titulosPorNota7002();
    EXPECT_EQ(porNota.size(), titulosFaturados.size());
    for (const QString &t : porNota)
        EXPECT_EQ(t.section(QLatin1Char('>'), 0, 0), t.section(QLatin1Char('>'), 1).section(QLatin1Char('-'), 0, 0)) << t.toStdString();
    const QStringList renumerados = titulos7002();

    imprimeDaLista(f, [&] {
        setup(false);
        setup(false);
    });
    EXPECT_EQ(trabalhos, 4);
    ASSERT_EQ(todas.size(), 4);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(todas[2 + i].split(QLatin1Char('\n')).value(6).mid(105, 6), seis(antes + 1 + i)) << i;
    EXPECT_EQ(estados7002(), esperados);
    EXPECT_EQ(titulos7002(), renumerados);
    EXPECT_EQ(contador(1), antes + 2);
}

}  // namespace
