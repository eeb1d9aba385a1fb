// Control, grid, text and file routines.
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "XlsxReader.h"
#include "db/DatabaseError.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"
#include "sys/TempFiles.h"
#include "vcl/DBGrids.h"

#include <QPdfWriter>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace {

// Locks and unlocks in pairs that pass the same number, 7 and then 8, and checks that unlocking
// gives back just what the matching lock took away.
TEST(Controles, LockingByTagLeavesWhatWasDisabledDisabled)
{
    TForm form;
    auto *panel = new TPanel(&form);
    auto *edit = new TEdit(panel);
    auto *inner = new TPanel(panel);
    auto *ok = new TSpeedButton(inner, "&OK");
    auto *off = new TSpeedButton(inner, "&Off");
    auto *check = new TCheckBox(inner, "x");
    // Disabled before the lock, so unlocking has to leave it that way.
    off->setEnabled(false);
    HabilitaControlesTag(&form, false, 7);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());  // edits are locked read-only, never disabled
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    HabilitaControlesTag(&form, true, 7);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(off->isEnabled());

    // A button inside a panel that is disabled at lock time is enabled itself: unlocking restores it.
    inner->setEnabled(false);
    // Qt reports a child of a disabled panel as disabled, whatever its own setting. A lock that
    // trusted isEnabled would take ok for disabled already and never restore it.
    HabilitaControlesTag(&form, false, 8);
    // The panel is enabled again first; otherwise ok would read as disabled because of its parent
    // and the next check would prove nothing.
    inner->setEnabled(true);
    EXPECT_FALSE(ok->isEnabled());
    HabilitaControlesTag(&form, true, 8);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(off->isEnabled());

    // The form without a tag keeps no memory: switching everything on also enables off, which the
    // tagged pair had left alone.
    HabilitaControles(&form, false);
    EXPECT_FALSE(off->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    HabilitaControles(&form, true);
    EXPECT_TRUE(off->isEnabled());
}

// One panel holds a single edit and the other holds two controls, so the same call shows both
// treatments. Mode 0 locks and mode 1 opens for editing.
TEST(Controles, EditModeWalksOnlyContainersOfSeveralControls)
{
    TForm form;
    auto *single = new TPanel(&form);
    auto *alone = new TEdit(single);
    auto *several = new TPanel(&form);
    auto *a = new TEdit(several);
    auto *memo = new TMemo(several);
    HabilitaEdicao(&form, 0);
    EXPECT_FALSE(alone->isReadOnly());  // a one-control panel is treated by its own class
    EXPECT_TRUE(a->isReadOnly());
    // A locked edit drops out of the tab order and takes the menu colour, while a locked memo
    // keeps its tab stop.
    EXPECT_FALSE(TabStop(a));
    EXPECT_EQ(GetColor(a), clr::clMenu);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(TabStop(memo));
    HabilitaEdicao(&form, 1);
    EXPECT_FALSE(a->isReadOnly());
    EXPECT_EQ(GetColor(a), clr::clWhite);
}

// The edit sits on the second sheet, so FocaControle has to bring that sheet forward as well as
// set the focus.
TEST(Controles, FocusReachesAControlOnAHiddenTab)
{
    TForm form;
    auto *pc = new TPageControl(&form);
    new TTabSheet(pc, "Um");
    auto *two = new TTabSheet(pc, "Dois");
    auto *edit = new TEdit(two);
    form.show();
    FocaControle(edit);
    EXPECT_EQ(pc->ActivePage(), two);
    EXPECT_EQ(form.ActiveControl(), edit);
}

TEST(Controles, ToolbarOrderFollowsTags)
{
    TForm form;
    auto *bar = new TToolBar(&form);
    auto *c = new TSpeedButton(bar, "C");
    auto *a = new TSpeedButton(bar, "A");
    auto *b = new TSpeedButton(bar, "B");
    // Added as C, A, B, so the order by tag differs from the order of insertion.
    bar->addControl(c);
    bar->addControl(a);
    bar->addControl(b);
    a->Tag = 0;
    b->Tag = 1;
    c->Tag = 2;
    OrganizaBarraFerramentas(bar);
    EXPECT_EQ(bar->Controls(), (QList<QWidget *>{a, b, c}));

    // A control whose tag names no place and a hidden one keep their places; the others fill the
    // rest from the left by tag.
    auto *z = new TSpeedButton(bar, "Z");
    auto *h = new TSpeedButton(bar, "H");
    // The places are C, Z, A, H, B. Z, whose tag 9 is beyond the five places, and the hidden H
    // stay at the second and fourth. A, C and B, with tags 0, 2 and 3, fill the first, third and
    // fifth, giving A, Z, C, H, B.
    bar->Reorder({c, z, a, h, b});
    z->Tag = 9;
    // The tag would be valid for a visible control, so it is being hidden that keeps H in place.
    h->Tag = 1;
    h->hide();
    a->Tag = 0;
    c->Tag = 2;
    b->Tag = 3;
    OrganizaBarraFerramentas(bar);
    EXPECT_EQ(bar->Controls(), (QList<QWidget *>{a, z, c, h, b}));
}

TEST(Controles, TextAndNumberHelpers)
{
    // Short input is filled with zeros on the left to 14 characters, longer input is cut after the
    // 14th, and letters are raised to capitals. So "ABC34501DE35", with 12 characters, gets two
    // zeros in front.
    struct Doc {
        const char *in;
        const char *cnpj;
    } docs[] = {{"1", "00.000.000/0000-01"}, {"11.222.333/0001-81", "11.222.333/0001-81"}, {"112223330001819999", "11.222.333/0001-81"},
                 {"12abc34501de35", "12.ABC.345/01DE-35"}, {"12.ABC.345/01DE-35", "12.ABC.345/01DE-35"}, {"ABC34501DE35", "00.ABC.345/01DE-35"}};
    for (const Doc &d : docs) {
        QString t = QString::fromLatin1(d.in);
        // The function both returns the formatted text and rewrites its argument, so both are
        // checked.
        EXPECT_EQ(FormataCNPJ(t), QString::fromLatin1(d.cnpj));
        EXPECT_EQ(t, QString::fromLatin1(d.cnpj));
    }
    QString cpf = "12345678909";
    EXPECT_EQ(FormataCPF(cpf), QStringLiteral("123.456.789-09"));
    QString none = "abc";
    // Text that cannot be made into a number throws instead of being padded.
    EXPECT_THROW(FormataCNPJ(none), Exception);

    // Halves go up, towards the larger number, on both sides of zero: 2.5 gives 3 but -2.5 gives
    // -2, where std::round would give -3.
    EXPECT_EQ(ArredondaInteiro(2.5), 3);
    EXPECT_EQ(ArredondaInteiro(2.4999), 2);
    EXPECT_EQ(ArredondaInteiro(-2.5), -2);
    EXPECT_EQ(ArredondaInteiro(-1.5), -1);
    // Each character that a file name may not hold becomes a hyphen, one for one, so the length
    // stays the same.
    EXPECT_EQ(NomeArquivoValido("16/12/2026"), QStringLiteral("16-12-2026"));
    EXPECT_EQ(NomeArquivoValido("a*b?c:d|e\"f<g>h\\i"), QStringLiteral("a-b-c-d-e-f-g-h-i"));
    EXPECT_EQ(LimpaLeituraCMC7("<123<456>7890:"), QStringLiteral("1234567890"));
    EXPECT_EQ(JuntaLinhas("  um \r\n dois\rtres\n "), QStringLiteral("um dois tres"));
    // The line break is dropped and does not separate: splitting there as well would give five
    // parts instead of four. The empty part between the two semicolons is kept.
    EXPECT_EQ(SeparaTexto("a;b\r\n;;c", ";"), (QStringList{"a", "b", "", "c"}));
    EXPECT_TRUE(SeparaTexto("", ";").isEmpty());
    EXPECT_EQ(NomeMes(3), QStringLiteral("Março"));
    EXPECT_EQ(IIf(true, 1, 2).toInt(), 1);

    // The value "Console" is not taken as a station name, so the machine's own name is used;
    // another value is returned in capitals.
    qputenv("ClientName", "Console");
    EXPECT_EQ(NomeEstacao(), QSysInfo::machineHostName().toUpper());
    qputenv("ClientName", "estacao-07");
    EXPECT_EQ(NomeEstacao(), QStringLiteral("ESTACAO-07"));
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    qunsetenv("ClientName");
}

TEST(Controles, CipherRoundTripWithTheConfiguredKey)
{
    QTemporaryDir dir;
    // A fresh settings file holds no key yet, and without one the first call has to throw.
    sys::setSettingsFile(dir.filePath("novra.ini"));
    EXPECT_THROW(CriptografaTexto("E", "x", "k"), Exception);
    sys::setSetting("seguranca/chave_texto", QStringLiteral("Q7#kP2!zR9@wL4$mT8%vB1^nH6&cJ3*xF5(dG0)sY2-aU7_"));
    const QString texto = QStringLiteral("Senha do certificado: ação 123");
    const QString cifrado = CriptografaTexto("E", texto, "chave-do-chamador");
    // The result is plain hexadecimal in capitals, so it can be stored as text; the accented
    // letters in the sample check that the round trip keeps them.
    EXPECT_NE(cifrado, texto);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]+$").match(cifrado).hasMatch());
    EXPECT_EQ(CriptografaTexto("D", cifrado, "chave-do-chamador"), texto);
    // The caller's key takes part as well as the configured one: with another key, decryption
    // gives different text and does not throw.
    EXPECT_NE(CriptografaTexto("D", cifrado, "outra"), texto);
    // An unknown operation gives an empty string, whereas input to "D" that is not hexadecimal
    // throws.
    EXPECT_EQ(CriptografaTexto("X", texto, "k"), QString());
    EXPECT_THROW(CriptografaTexto("D", "ZZ", "k"), Exception);
    // The setting is global and its file goes away with dir, so it is cleared before the next
    // test.
    sys::setSettingsFile(QString());
}

// Answers to the dialogs are queued in the order in which the export will ask for them, so each
// expect must come before the call that uses it.
TEST(Controles, GridExportReadsBack)
{
    ScopedDialogs dialogs;
    QTemporaryDir dir;
    TDBGrid grid;
    grid.AddColumn("NOME", "Cliente");
    grid.AddColumn("VALOR", "Valor");
    QStandardItemModel model(2, 2);
    model.setData(model.index(0, 0), "Açougue Central");
    model.setData(model.index(0, 1), 1234.5);
    model.setData(model.index(1, 0), "Mercado");
    model.setData(model.index(1, 1), 10.0);
    grid.setModel(&model);

    const QString file = dir.filePath("clientes.xlsx");
    dialogs->expect(IDOK, file);
    ExportaGridExcel(&grid);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Exportação do grid concluída."));
    const auto rows = readXlsxCells(file);
    // One row for the titles and two for the data.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"Cliente", "Valor"}));
    // The number reads back with a decimal point and no thousands separator.
    EXPECT_EQ(rows[1], (QStringList{"Açougue Central", "1234.5"}));

    // An existing file asks first; No writes nothing. An unknown extension is refused.
    dialogs->expect(IDOK, file);
    // The first export left the file there, so choosing it again raises a second question.
    // Answering No gives an empty name.
    dialogs->expect(IDNO);
    EXPECT_EQ(SelecionaArquivoExportacao(), QString());
    dialogs->expect(IDOK, dir.filePath("clientes"));  // typed without extension: ".Null"
    EXPECT_THROW(ExportaGridExcel(&grid), Exception);
    EXPECT_FALSE(QFile::exists(dir.filePath("clientes.Null")));
    // Cancelling the file dialog is a normal way out and must not throw.
    dialogs->expect(IDCANCEL);
    EXPECT_NO_THROW(ExportaGridExcel(&grid));
}

TEST(Controles, TwoPdfsMergedIntoOneWithBothPages)
{
    QTemporaryDir dir;
    QStringList inputs;
    for (const char *name : {"a.pdf", "b.pdf"}) {
        QPdfWriter w(dir.filePath(name));
        QPainter p(&w);
        p.drawText(100, 100, QString::fromLatin1(name));
        // Ending the painter completes the PDF; the file must be finished before it is merged.
        p.end();
        inputs << dir.filePath(name);
    }
    const QString out = MesclaPDFs(inputs, "mescla_teste.pdf");
    EXPECT_EQ(out, sys::privateTempDir() + "/mescla_teste.pdf");  // the session's own folder
    QPDF merged;
    // qpdf reads the result on its own, so the page count does not rest on the routine under test.
    merged.processFile(QFile::encodeName(out).constData());
    EXPECT_EQ(QPDFPageDocumentHelper(merged).getAllPages().size(), 2u);
    QFile::remove(out);
    // An input that does not exist makes the whole merge fail.
    EXPECT_THROW(MesclaPDFs({dir.filePath("nao-existe.pdf")}, "x.pdf"), Exception);
    // The merged file's name carries no folder: it could not leave the temporary folder.
    for (const char *nome : {"../fora.pdf", "sub/x.pdf", "..\\fora.pdf", "/tmp/x.pdf", "..", ""}) {
        SCOPED_TRACE(nome);
        try {
            MesclaPDFs(inputs, QString::fromLatin1(nome));
            // Reached only if the merge did not throw.
            ADD_FAILURE() << "merged";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Não foi possível mesclar os arquivos PDF: o nome do arquivo mesclado \"%1\" não pode conter pasta.").arg(QString::fromLatin1(nome)));
        }
    }
    // Besides the exception, nothing may have been written at the places those names point to.
    EXPECT_FALSE(QFile::exists(sys::privateTempDir() + "/../fora.pdf"));
    EXPECT_FALSE(QFile::exists(sys::privateTempDir() + "/sub/x.pdf"));
}

// The programs the desktop executor runs, stood in for by scripts first on the PATH.
class FakePrograms {
public:
    // The old PATH is saved by the initialiser before the body changes it. The folder is put in
    // front instead of replacing the rest, so the scripts still find commands such as touch.
    FakePrograms() : m_path(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path); }
    ~FakePrograms() { qputenv("PATH", m_path); }
    // Writing the same name again replaces the script, which lets a loop change what one program
    // does from case to case.
    void write(const QString &name, const QByteArray &script)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script + "\n");
        // Closed before it is run: Linux refuses to execute a file that is still open for writing.
        f.close();
        // Without the execute permission the search along the PATH would pass the script over.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Path of a file in the scripts' folder, where a script can leave a trace for the test to
    // read.
    QByteArray file(const QString &name) const { return QFile::encodeName(m_dir.filePath(name)); }

private:
    // Declared before m_path, so the folder exists when the constructor body puts it on the PATH;
    // it is deleted only after the destructor body has restored the PATH.
    QTemporaryDir m_dir;
    QByteArray m_path;
};

TEST(Controles, APrintTheQueueRefusesIsToldWithTheQueuesMessage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("nota.pdf");
    {
        // The inner block ends the painter and then the writer, so the PDF is complete before it
        // is printed.
        QPdfWriter w(pdf);
        QPainter p(&w);
        p.drawText(100, 100, "nota");
    }
    FakePrograms bin;
    // Three outcomes: a refusal with a message on the error output, a refusal with nothing but
    // exit code 3, and a success that records its arguments. In the second case the user has to be
    // told the code, as there is no message.
    struct Case {
        QByteArray script;
        QString told;  // empty: printed
    } cases[] = {
        {"echo 'lp: The printer or class does not exist.' >&2; exit 1", "The printer or class does not exist."},
        {"exit 3", QString::fromUtf8("código 3")},
        {"echo \"$@\" > '" + bin.file("pedido") + "'; exit 0", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        bin.write("lp", c.script);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(ImprimeArquivo(pdf));
            QFile pedido(QFile::decodeName(bin.file("pedido")));
            ASSERT_TRUE(pedido.open(QIODevice::ReadOnly));
            // The "--" ends the options, so a file whose name starts with a hyphen is still taken
            // as a file. The trim removes the line end that echo adds.
            EXPECT_EQ(pedido.readAll().trimmed(), "-- " + QFile::encodeName(pdf));
            continue;
        }
        try {
            ImprimeArquivo(pdf);
            ADD_FAILURE() << "a refused print was taken as printed";
        } catch (const Exception &e) {
            // The wording of the refusal and the queue's own reason are checked separately, since
            // both must reach the user.
            EXPECT_TRUE(e.Message().contains(QLatin1String("recusou"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.told)) << e.Message().toStdString();
        }
    }
}

TEST(Controles, APdfNoProgramOpensIsShownInTheModulesPreview)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("danfe.pdf");
    {
        QPdfWriter w(pdf);
        QPainter p(&w);
        p.drawText(100, 100, "danfe");
        // Two pages, so the count checked below cannot come from a viewer that loaded just the
        // first.
        w.newPage();
        p.drawText(100, 100, "segunda");
    }
    FakePrograms bin;
    // Succeeds but prints nothing, which is how the query says that no program is registered.
    bin.write("xdg-mime", "exit 0");  // the desktop knows no program for PDF
    // Would report success and leave a marker file. The marker's absence at the end shows that it
    // was never started.
    bin.write("xdg-open", "touch '" + bin.file("aberto") + "'; exit 0");
    ScopedModal modal;
    // Stays at -1 if the preview never opens, which tells that apart from a preview with no pages.
    int paginas = -1;
    modal->expect([&](TForm *f) {
        auto *preview = qobject_cast<TF_Preview *>(f);
        // ASSERT macros return without a value and cannot be used in a function that returns one,
        // so the pointer is checked again before use.
        EXPECT_NE(preview, nullptr);
        if (preview)
            paginas = preview->ppViewer1->PageCount();
        return mrCancel;
    });
    EXPECT_TRUE(AbreArquivo(pdf));
    EXPECT_EQ(paginas, 2);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(bin.file("aberto"))));
    // The queued answer was used, so the preview really did open.
    EXPECT_EQ(modal->pending(), 0);
}

}  // namespace

#include "ModuleFixture.h"
#include "db/MemoryData.h"
#include "vcl/DBCtrls.h"

namespace {

using Diferimento = ModuleFixture;

// The same field is tried under a tax situation with deferral, then one without, then one that is
// not in the table.
TEST_F(Diferimento, DeferralFieldFollowsTheTaxSituation)
{
    host("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) VALUES ('051', 1)");
    host("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) VALUES ('000', 0)");
    TRxMemoryData item;
    item.AddField("PERCENTUAL_DIFERIDO", TFieldType::Float);
    item.Open();
    item.Append();
    // The record is still being inserted and is never posted, so the helper works on a row under
    // edit.
    item.FieldByName("PERCENTUAL_DIFERIDO")->SetAsFloat(33.3);
    TDataSource ds;
    ds.SetDataSet(&item);
    TForm form;
    auto *edit = new TDBEdit(&form);
    edit->SetDataSource(&ds);
    edit->SetDataField("PERCENTUAL_DIFERIDO");
    // Situation '051' has DIFERIMENTO 1: the field opens and the 33.3 already typed is kept.
    HabilitaCampoDiferimento("051", edit, -1);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_DOUBLE_EQ(item.FieldByName("PERCENTUAL_DIFERIDO")->AsFloat(), 33.3);
    // Situation '000' has 0: besides disabling and greying the edit, the helper sets the value in
    // the dataset to zero, so no old percentage stays behind a locked field.
    HabilitaCampoDiferimento("000", edit, -1);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(item.FieldByName("PERCENTUAL_DIFERIDO")->AsFloat(), 0);
    EXPECT_EQ(GetColor(edit), clr::clMenu);
    EXPECT_THROW(HabilitaCampoDiferimento("999", edit, -1), Exception);  // no such situation
}

}  // namespace

#include "vcl/cxGrid.h"

namespace {

// The dataset holds three rows and three columns, but the file must have only what the view shows,
// in the view's order.
TEST(Controles, TableViewExportWritesTheRowsTheViewShows)
{
    ScopedDialogs dialogs;
    QTemporaryDir dir;
    TRxMemoryData dados;
    dados.AddField("NOME", TFieldType::String, 60);
    dados.AddField("VALOR", TFieldType::Float);
    dados.AddField("OCULTO", TFieldType::String, 10);
    dados.Open();
    for (const auto &[nome, valor] : {std::pair{"Açougue Central", 1234.5}, std::pair{"Mercado", 10.0}, std::pair{"Feira", 3.0}}) {
        dados.Append();
        dados.FieldByName("NOME")->SetAsString(QString::fromUtf8(nome));
        dados.FieldByName("VALOR")->SetAsFloat(valor);
        dados.FieldByName("OCULTO")->SetAsString("x");
        dados.Post();
    }
    TDataSource ds;
    ds.SetDataSet(&dados);
    TcxGridDBTableView view;
    view.AddColumn("NOME", "Cliente");
    view.AddColumn("VALOR", "Valor");
    // Hidden but filled in every row, so it would show up in the file if the export took the
    // fields from the dataset.
    view.AddColumn("OCULTO", "Oculto").Visible = false;
    view.SetDataSource(&ds);
    view.ColumnsChanged();
    // The view's own filter and sort decide the rows and their order.
    view.ViewFilter = [](TDataSet *d, int row) { return d->rowValue(row, d->FieldByName("NOME")->Index()).toString() != "Feira"; };
    view.RefreshFilter();
    // Column 1 is VALOR, counting from 0. Ascending order puts 10 before 1234.5, the reverse of
    // the order of insertion, so a file in dataset order would fail.
    view.SortBy(1, Qt::AscendingOrder);

    const QString file = dir.filePath("visao.xlsx");
    dialogs->expect(IDOK, file);
    ExportaGridExcel(&view);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Exportação do grid concluída."));
    const auto rows = readXlsxCells(file);
    // The title row plus the two rows that pass the filter.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"Cliente", "Valor"}));
    EXPECT_EQ(rows[1], (QStringList{"Mercado", "10"}));
    EXPECT_EQ(rows[2], (QStringList{QString::fromUtf8("Açougue Central"), "1234.5"}));
    // The dialog is answered normally; it is the csv extension that makes the export throw.
    dialogs->expect(IDOK, dir.filePath("visao.csv"));
    EXPECT_THROW(ExportaGridExcel(&view), Exception);
}

}  // namespace
