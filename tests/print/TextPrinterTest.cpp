// The text-printer page: positioned writes against a golden page, the ESC/P stream, the print
// queue, ports, the set-up dialog and the preview.
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "db/DatabaseError.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"
#include "print/Viewer.h"

#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray esc(const char *codes, int size) { return QByteArray(codes, size); }

// Captures what goes to the print queue for the length of a test.
struct SpoolCapture {
    struct Job {
        QString queue, title;
        QByteArray data;
    };
    std::vector<Job> jobs;
    TRDprint::SpoolFunction saved = TRDprint::Spooler();
    SpoolCapture()
    {
        TRDprint::Spooler() = [this](const QString &q, const QString &t, const QByteArray &d) { jobs.push_back({q, t, d}); };
    }
    ~SpoolCapture() { TRDprint::Spooler() = saved; }
};

void fillOrder(TRDprint &p)
{
    p.TamanhoQteLinhas = 12;
    p.TamanhoQteColunas = 40;
    p.TamanhoQteLPP = TLpp::Seis;
    p.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    p.Abrir();
    p.Imp(1, 2, "PEDIDO 123");
    p.ImpD(1, 40, "DATA 16/12/2026");  // right-aligned on column 40
    p.Imp(2, 1, QString(40, '-'));
    p.ImpF(3, 2, "CLIENTE    7 - AÇOUGUE SÃO JOSÉ", {TFonte::negrito});
    p.ImpF(4, 2, "comprimido", {TFonte::comp17});
    p.Imp(5, 35, "CORTADO AQUI");  // cut at the right edge
    p.Imp(6, 41, "fora");          // outside the page: ignored
    p.Imp(0, 1, "fora");
    p.Imp(7, 10, "XXXXX");
    p.Imp(7, 12, "ab");     // a later write overwrites
    p.ImpD(8, 3, "12345");  // what would begin before column 1 is cut
    p.Novapagina();
    p.ImpF(1, 1, "SEGUNDA", {TFonte::expandido, TFonte::sublinhado});
}

TEST(TextPrinter, PositionedWritesMatchTheGoldenPages)
{
    SpoolCapture spool;
    TRDprint p;
    fillOrder(p);
    p.Fechar();
    ASSERT_EQ(p.PageCount(), 2);
    const QString golden1 =
        " PEDIDO 123              DATA 16/12/2026\n"
        "----------------------------------------\n"
        " CLIENTE    7 - AÇOUGUE SÃO JOSÉ\n"
        " comprimido\n"
        "                                  CORTAD\n"
        "\n"
        "         XXabX\n"
        "345";
    EXPECT_EQ(p.PageText(1), golden1);
    EXPECT_EQ(p.PageText(2), "SEGUNDA");
    EXPECT_EQ(p.PageText(3), QString());
    EXPECT_FALSE(p.Aberto());
    EXPECT_THROW(p.Imp(1, 1, "depois de fechar"), Exception);
    EXPECT_EQ(spool.jobs.size(), 1u);
}

TEST(TextPrinter, RawStreamCarriesTheControlCodes)
{
    SpoolCapture spool;
    TRDprint p;
    fillOrder(p);
    p.Fechar();
    const QByteArray raw = p.RawStream();
    // Reset, 6 lines per inch, page length 12 lines, pica without condensed or double width.
    EXPECT_TRUE(raw.startsWith(esc("\x1b@\x1b" "2\x1b" "C\x0c\x1bP\x12\x1bW\x00", 13))) << raw.left(16).toHex().toStdString();
    // Absolute positions in 1/60 inch: column 2 at 10 cpi is 6, column 26 is 150.
    EXPECT_TRUE(raw.contains(esc("\x1b$\x06\x00PEDIDO 123", 14)));
    EXPECT_TRUE(raw.contains(esc("\x1b$\x96\x00" "DATA 16/12/2026", 19)));
    // Bold around the text, accents folded to plain letters.
    EXPECT_TRUE(raw.contains(QByteArray("\x1b" "ECLIENTE    7 - ACOUGUE SAO JOSE\x1b" "F")));
    // Condensed pica for comp17 and back to the page's pitch after it.
    EXPECT_TRUE(raw.contains(esc("\x1bP\x0f\x1bW\x00" "comprimido\x1bP\x12\x1bW\x00", 22)));
    // Double width and underline on the second page.
    EXPECT_TRUE(raw.contains(esc("\x1bW\x01\x1b-\x01SEGUNDA\x1b-\x00", 16)));
    // After the 13 bytes of set-up (whose page length 12 is itself a form-feed byte): page one
    // of eight lines, its form feed, page two and its form feed.
    const QByteArray pages = raw.mid(13);
    EXPECT_EQ(pages.count('\f'), 2);
    EXPECT_EQ(pages.left(pages.indexOf('\f')).count("\r\n"), 8);
    EXPECT_TRUE(pages.endsWith('\f'));
    EXPECT_FALSE(raw.contains("fora"));
    // What a later write covered is not printed underneath it.
    EXPECT_TRUE(raw.contains(esc("\x1b$\x36\x00XXabX\r\n", 11)));
    EXPECT_FALSE(raw.contains("XXXXX"));
    EXPECT_EQ(spool.jobs.at(0).data, raw);
    // Only the pages asked for.
    EXPECT_EQ(p.RawStream(2, 2).mid(13).count('\f'), 1);
    EXPECT_FALSE(p.RawStream(2, 2).contains("PEDIDO"));

    TRDprint oito;
    oito.TamanhoQteLPP = TLpp::Oito;
    oito.TamanhoQteLinhas = 88;
    oito.FonteTamanhoPadrao = TFonteTamanho::S20cpp;
    oito.Abrir();
    oito.Imp(1, 11, "X");
    oito.Fechar();
    const QByteArray r8 = oito.RawStream();
    EXPECT_TRUE(r8.startsWith(esc("\x1b@\x1b" "0\x1b" "CX\x1bM\x0f\x1bW\x00", 13)));  // 8 lpi, 88 lines, condensed elite
    EXPECT_TRUE(r8.contains(esc("\x1b$\x1e\x00X", 5)));                               // column 11 at 20 cpi: 30/60 inch
}

TEST(TextPrinter, OutputGoesToTheQueueThePortOrAFile)
{
    SpoolCapture spool;
    TRDprint p;
    p.UsaGerenciadorImpr = true;
    p.NomeImpressora = "matricial";
    p.TitulodoRelatorio = "Impressão de Pedidos";
    p.NumeroCopias = 2;
    p.Abrir();
    p.Imp(1, 1, "UM");
    EXPECT_THROW(p.Abrir(), Exception);  // one document at a time
    p.Fechar();
    ASSERT_EQ(spool.jobs.size(), 1u);
    EXPECT_EQ(spool.jobs[0].queue, "matricial");
    EXPECT_EQ(spool.jobs[0].title, "Impressão de Pedidos");
    EXPECT_EQ(spool.jobs[0].data, p.RawStream() + p.RawStream());

    struct Case {
        const char *port;
        const char *device;  // nullptr: refused
    } cases[] = {
        {"LPT1", "/dev/lp0"}, {"lpt2", "/dev/lp1"}, {"COM1", "/dev/ttyS0"}, {"/dev/usb/lp0", "/dev/usb/lp0"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"/etc/passwd", nullptr}, {"/dev/../etc/passwd", nullptr}, {"C:\\saida.txt", nullptr},
        {"\\\\servidor\\epson", nullptr}, {"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.port);
        if (c.device)
            EXPECT_EQ(TRDprint::PortDevice(c.port), c.device);
        else
            EXPECT_THROW(TRDprint::PortDevice(c.port), Exception);
    }
    p.UsaGerenciadorImpr = false;
    p.PortaComunicacao = "/home/usuario/.profile";
    p.Abrir();
    p.Imp(1, 1, "X");
    try {
        p.Fechar();
        ADD_FAILURE() << "a port that is no printer port was written";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Porta de impressão inválida: /home/usuario/.profile");
    }
    EXPECT_EQ(spool.jobs.size(), 1u);

    // Printing to a file chosen in the set-up dialog writes the printer stream there.
    QTemporaryDir dir;
    const QString out = dir.filePath("pedido.prn");
    ScopedModal modal;
    modal->expect([&](TForm *f) {
        auto *d = qobject_cast<TPrintSetupForm *>(f);
        EXPECT_EQ(d->Caption(), "Configuração da Impressora");
        d->CK_Arquivo->setChecked(true);
        d->E_Arquivo->SetText(out);
        d->SE_Copias->setValue(1);
        return mrOk;
    });
    p.Abrir();
    p.Imp(2, 3, "ARQUIVO");
    EXPECT_TRUE(p.Setup());
    p.Fechar();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), p.RawStream());
}

// A run that asks the set-up once and prints a document after another: each goes where the
// set-up said, a file taking them one after the other; a plain Abrir forgets that choice, and the
// next run's set-up starts the file anew.
TEST(TextPrinter, TheDocumentsOfARunAfterOneSetupFollowEachOtherInItsFile)
{
    SpoolCapture spool;
    QTemporaryDir dir;
    const QString out = dir.filePath("devolucoes.prn");
    ScopedModal modal;
    const auto paraArquivo = [&](TForm *f) {
        auto *d = qobject_cast<TPrintSetupForm *>(f);
        d->CK_Arquivo->setChecked(true);
        d->E_Arquivo->SetText(out);
        return mrOk;
    };
    const auto documento = [](TRDprint &p, const QString &texto) {
        p.Imp(1, 1, texto);
        const QByteArray raw = p.RawStream();
        p.Fechar();
        return raw;
    };
    const auto arquivo = [&] {
        QFile f(out);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    TRDprint p;
    p.Abrir();
    modal->expect(paraArquivo);
    ASSERT_TRUE(p.Setup());
    p.Descartar();
    p.AbrirSeguinte();
    const QByteArray um = documento(p, "PRIMEIRA");
    EXPECT_EQ(arquivo(), um);
    p.AbrirSeguinte();
    const QByteArray dois = documento(p, "SEGUNDA");
    EXPECT_TRUE(p.Enviado());
    EXPECT_EQ(arquivo(), um + dois);
    EXPECT_TRUE(spool.jobs.empty());

    p.Abrir();
    const QByteArray fila = documento(p, "NA FILA");
    ASSERT_EQ(spool.jobs.size(), 1u);
    EXPECT_EQ(spool.jobs[0].data, fila);
    EXPECT_EQ(arquivo(), um + dois);

    p.Abrir();
    modal->expect(paraArquivo);
    ASSERT_TRUE(p.Setup());
    const QByteArray novo = documento(p, "NOVA");
    EXPECT_EQ(arquivo(), novo);
}

// With the queue off a job goes to its port's device through the port seam, each job to the
// port it was opened for; a port that is no printer port reaches neither the seam nor a file.
TEST(TextPrinter, AJobOffTheQueueGoesToItsPortsDeviceThroughThePortSeam)
{
    SpoolCapture spool;
    struct Job {
        QString port, device;
        QByteArray data;
    };
    std::vector<Job> jobs;
    const TRDprint::PortFunction saved = TRDprint::PortWriter();
    TRDprint::PortWriter() = [&](const QString &p, const QString &d, const QByteArray &data) { jobs.push_back({p, d, data}); };
    TRDprint p;
    p.UsaGerenciadorImpr = false;
    QByteArray primeiro;
    for (const char *porta : {"LPT2", "COM3", "LPT1 & del", "/etc/passwd"}) {
        SCOPED_TRACE(porta);
        p.PortaComunicacao = porta;
        p.Abrir();
        p.Imp(1, 1, porta);
        if (jobs.empty())
            primeiro = p.RawStream();
        try {
            p.Fechar();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Porta de impressão inválida: ") + porta);
        }
    }
    TRDprint::PortWriter() = saved;
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].port, "LPT2");
    EXPECT_EQ(jobs[0].device, "/dev/lp1");
    EXPECT_EQ(jobs[0].data, primeiro);
    EXPECT_EQ(jobs[1].device, "/dev/ttyS2");
    EXPECT_TRUE(jobs[1].data.contains("COM3"));
    EXPECT_TRUE(spool.jobs.empty());
}

TEST(TextPrinter, CancelledSetupDiscardsTheDocumentAndRunsOnCancel)
{
    SpoolCapture spool;
    ScopedModal modal;
    TRDprint p;
    int cancels = 0;
    p.OnCancel = [&](QObject *sender) {
        EXPECT_EQ(sender, &p);
        ++cancels;
        Abort();  // as the screens' handler does: the action stops silently
    };
    p.Abrir();
    p.Imp(1, 1, "NADA");
    modal->expectClose(mrCancel);
    EXPECT_THROW(p.Setup(), EAbort);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(p.Aberto());
    EXPECT_THROW(p.Fechar(), Exception);
    EXPECT_TRUE(spool.jobs.empty());

    p.OnCancel = nullptr;
    p.Abrir();
    modal->expectClose(mrCancel);
    EXPECT_FALSE(p.Setup());
    EXPECT_FALSE(p.Aberto());
}

TEST(TextPrinter, PreviewChosenInSetupShowsThePagesAndPrintsFromThere)
{
    SpoolCapture spool;
    ScopedModal modal;
    for (TBotaoImprimir botao : {TBotaoImprimir::Ativo, TBotaoImprimir::Inativo, TBotaoImprimir::Invisivel}) {
        SCOPED_TRACE(int(botao));
        spool.jobs.clear();
        TRDprint p;
        p.OpcoesPreview.BotaoImprimir = botao;
        p.OpcoesPreview.CaptionPreview = "Impressão de Pedidos";
        fillOrder(p);
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TPrintSetupForm *>(f);
            EXPECT_TRUE(d->CK_Preview->isVisibleTo(d));
            EXPECT_FALSE(d->CK_Preview->isChecked());
            d->CK_Preview->setChecked(true);
            return mrOk;
        });
        ASSERT_TRUE(p.Setup());
        EXPECT_TRUE(p.OpcoesPreview.Preview);  // the choice is kept on the component
        modal->expect([&](TForm *f) {
            auto *pv = qobject_cast<TReportPreviewForm *>(f);
            EXPECT_EQ(pv->Caption(), "Impressão de Pedidos");
            EXPECT_EQ(pv->Viewer->PageCount(), 2);
            EXPECT_EQ(pv->B_Imprimir->isVisibleTo(pv), botao != TBotaoImprimir::Invisivel);
            EXPECT_EQ(pv->B_Imprimir->isEnabled(), botao == TBotaoImprimir::Ativo);
            pv->B_Proxima->Click();
            EXPECT_EQ(pv->Viewer->AbsolutePageNo(), 2);
            if (pv->B_Imprimir->isEnabled())
                pv->B_Imprimir->Click();
            return mrCancel;
        });
        p.Fechar();
        EXPECT_EQ(spool.jobs.size(), botao == TBotaoImprimir::Ativo ? 1u : 0u);
    }
    EXPECT_EQ(modal->pending(), 0);

    // The preview pages put each text at its line and column.
    TRDprint p;
    fillOrder(p);
    const prn::Document doc = p.PreviewDocument();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_NEAR(doc.pages[0].size.width(), 40 * 2.54 + 20, 0.01);
    EXPECT_NEAR(doc.pages[0].size.height(), 12 * 25.4 / 6 + 20, 0.01);
    bool found = false;
    for (const prn::Item &i : doc.pages[0].items)
        if (const auto *t = std::get_if<prn::TextItem>(&i); t && t->lines.value(0) == "DATA 16/12/2026") {
            found = true;
            EXPECT_NEAR(t->box.left(), 10 + 25 * 2.54, 0.01);
            EXPECT_NEAR(t->box.top(), 10, 0.01);
        }
    EXPECT_TRUE(found);
}

// A condensed text is cut at the paper's edge by its own pitch (20 cpi fits two characters in a
// column of a 10 cpi page); the line spacing changed inside a document holds for the lines
// written after it, blank lines keep the spacing above them, and the stream switches before the
// feed to such a line.
TEST(TextPrinter, CondensedTextsFitTheirPitchAndTheLineSpacingChangesForTheLinesBelow)
{
    SpoolCapture spool;
    TRDprint p;
    p.TamanhoQteLinhas = 6;
    p.TamanhoQteColunas = 10;
    p.TamanhoQteLPP = TLpp::Seis;
    p.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    p.Abrir();
    p.Imp(1, 7, "ABCDEFGH");                        // 4 columns left: "ABCD"
    p.ImpF(2, 7, "abcdefghijkl", TFonte::comp20);  // 4 columns of 20 cpi: 8 characters
    p.SetLpp(TLpp::Oito);
    p.Imp(4, 1, "OITO");
    p.SetLpp(TLpp::Seis);
    p.Imp(6, 1, "SEIS");
    p.Fechar();
    EXPECT_EQ(p.PageText(1), QStringLiteral("      ABCD\n      abcdefgh\n\nOITO\n\nSEIS"));
    const TLpp esperado[] = {TLpp::Seis, TLpp::Seis, TLpp::Seis, TLpp::Oito, TLpp::Oito, TLpp::Seis};
    for (int l = 1; l <= 6; ++l)
        EXPECT_EQ(p.LppDaLinha(1, l), esperado[l - 1]) << l;
    const QByteArray s = p.RawStream();
    // Line 3 ends with the switch to 8 lpi before its feed to line 4; line 5 back to 6 lpi.
    EXPECT_TRUE(s.contains(QByteArray("\r\n\x1b" "0\r\n\x1b$\x00\x00OITO\r\n\x1b" "2\r\n", 20))) << s.toHex(' ').toStdString();
}

}  // namespace

TEST(TextPrinter, ASmallPageIsExactlyThisStreamAndADiscardedDocumentLeavesNothingOpen)
{
    SpoolCapture spool;
    TRDprint p;
    p.TamanhoQteLinhas = 4;
    p.TamanhoQteColunas = 20;
    p.TamanhoQteLPP = TLpp::Oito;
    p.FonteTamanhoPadrao = TFonteTamanho::S20cpp;
    p.Abrir();
    p.Imp(1, 3, "NF");
    p.ImpF(3, 1, "001500", TFonte::expandido);
    p.Fechar();
    const QByteArray esperado = esc("\x1b@"            // reset
                                    "\x1b" "0"        // 8 lines per inch
                                    "\x1b" "C\x04"    // 4 lines per page
                                    "\x1bM\x0f\x1bW\x00"  // elite condensed (20 cpi), single width
                                    "\x1b$\x06\x00NF\r\n"  // column 3: 2 columns of 3/60 inch
                                    "\r\n"
                                    "\x1b$\x00\x00\x1bW\x01" "001500\x1bM\x0f\x1bW\x00\r\n"
                                    "\f",
                                    13 + 8 + 2 + 4 + 3 + 6 + 6 + 2 + 1);
    EXPECT_EQ(p.RawStream().toHex(' ').toStdString(), esperado.toHex(' ').toStdString());
    EXPECT_EQ(spool.jobs.at(0).data, esperado);

    p.Abrir();
    p.Imp(1, 1, "PARADO");
    p.Descartar();
    EXPECT_FALSE(p.Aberto());
    p.Abrir();  // a new, empty document
    p.Fechar();
    EXPECT_EQ(p.PageText(1), QString());
}

// A text on the line below the page's last one stays on that page (a form whose last field sits
// one line below the page length): in the page text and in the stream before the form feed; a
// column past the edge or a line above the page is still dropped.
TEST(TextPrinter, ALineBelowThePagesLastOneIsKeptBeforeTheFormFeed)
{
    SpoolCapture spool;
    TRDprint p;
    p.TamanhoQteLinhas = 3;
    p.TamanhoQteColunas = 10;
    p.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    p.Abrir();
    p.Imp(1, 1, "A");
    p.Imp(4, 2, "DATA");
    p.Imp(4, 11, "fora");
    p.Imp(0, 1, "fora");
    p.Novapagina();
    p.Imp(1, 1, "B");
    p.Fechar();
    EXPECT_EQ(p.PageText(1), QStringLiteral("A\n\n\n DATA"));
    EXPECT_EQ(p.PageText(2), QStringLiteral("B"));
    const QByteArray s = p.RawStream();
    EXPECT_TRUE(s.contains(QByteArray("A\r\n\r\n\r\n\x1b$\x06\x00" "DATA\r\n\f", 18))) << s.toHex(' ').toStdString();
    EXPECT_EQ(s.count('\f'), 2);
    EXPECT_EQ(p.LppDaLinha(1, 3), TLpp::Seis);
    EXPECT_EQ(p.PreviewDocument().pages.size(), 2u);
}

// The caller's check before the preview sends: passing, the document goes out once; failing, the
// print is cancelled with the check's message (a silent abort shows none) and nothing is sent;
// closed unprinted, the check never runs.
TEST(TextPrinter, TheCallersCheckRunsJustBeforeThePreviewSends)
{
    SpoolCapture spool;
    ScopedModal modal;
    ScopedDialogs dialogs;
    struct Caso {
        const char *nome;
        bool imprime;
        int falha;  // 0: passes, 1: an error, 2: a silent abort
        size_t enviados;
        const char *mensagem;
    };
    const Caso casos[] = {{"passa", true, 0, 1, ""},
                          {"erro", true, 1, 0, "Outra estação usou o número"},
                          {"aborta", true, 2, 0, ""},
                          {"fechado", false, 1, 0, ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        spool.jobs.clear();
        dialogs->shown.clear();
        int chamadas = 0;
        TRDprint p;
        p.OpcoesPreview.Preview = true;
        p.AntesDeEnviar = [&] {
            ++chamadas;
            // The document is still unsent while the check runs.
            EXPECT_TRUE(spool.jobs.empty());
            if (c.falha == 1)
                throw Exception(QStringLiteral("Outra estação usou o número"));
            if (c.falha == 2)
                Abort();
        };
        fillOrder(p);
        modal->expect([&](TForm *f) {
            if (c.imprime)
                qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
            return mrCancel;
        });
        p.Fechar();
        EXPECT_EQ(chamadas, c.imprime ? 1 : 0);
        EXPECT_EQ(spool.jobs.size(), c.enviados);
        EXPECT_EQ(p.Enviado(), c.enviados == 1);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(p.Aberto());
    }
    EXPECT_EQ(modal->pending(), 0);
}
