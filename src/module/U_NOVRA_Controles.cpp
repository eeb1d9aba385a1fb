/*
 * Gathers the helpers screens use on their controls, grids and files, with a few text and number
 * conversions. The enabling functions share controlsOf, which decides what counts as a control of
 * the screen, and then treat each one by its VCL class name. Grid exports go from the visible
 * columns through gravaPlanilha to a workbook. Opening and printing pass through one replaceable
 * executor, executorArquivo, whose default uses the desktop's tools and falls back on the module's
 * own preview for PDFs.
 */
#include "module/U_NOVRA_Controles.h"
#include "db/Field.h"

#include "db/DatabaseError.h"
#include "framework/U_Preview.h"
#include "module/U_NOVRA.h"
#include "print/PrintQueue.h"
#include "sys/Settings.h"
#include "sys/TempFiles.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGrid.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <cmath>
#include <dlfcn.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <xlsxwriter.h>

namespace {

// Widgets whose inner parts are not controls of the screen.
bool compound(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractButton *>(w) || InheritsFrom(w, "TCustomRadioGroup");
}

// Gives the direct child controls; callers recurse for deeper ones. Separate windows parented to
// the container are left out, and a null or compound widget gives an empty list, which ends the
// recursion.
QList<QWidget *> controlsOf(QWidget *container)
{
    QList<QWidget *> out;
    // A page too long for the screen scrolls inside the form: its controls are the form's.
    if (auto *rolagem = qobject_cast<QScrollArea *>(container); rolagem && rolagem->objectName() == QLatin1String("qt_rolagem"))
        return controlsOf(rolagem->widget());
    if (!container || compound(container))
        return out;
    for (QObject *o : container->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            out << w;
    return out;
}

bool is(const QWidget *w, const char *cls) { return InheritsFrom(w, cls); }

// The first type that matches decides, so TDBEdit is asked for before the general QLineEdit. A
// widget of none of these types just gets a "readOnly" property, which has an effect only if its
// class acts on it.
void setReadOnly(QWidget *w, bool on)
{
    // A data-aware edit keeps its own lock over the refreshes that follow its record's state.
    if (auto *de = qobject_cast<TDBEdit *>(w))
        de->SetReadOnly(on);
    else if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setReadOnly(on);
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
        pe->setReadOnly(on);
    else if (auto *sb = qobject_cast<QAbstractSpinBox *>(w))
        sb->setReadOnly(on);
    else if (auto *g = qobject_cast<TDBGrid *>(w))
        g->SetReadOnly(on);
    else
        w->setProperty("readOnly", on);
}

// The class rules of HabilitaControles.
void trataPorClasse(QWidget *c, bool habilita)
{
    // Edits are locked instead of disabled, so their text can still be selected and copied. This
    // test comes before the list, where "TCustomEdit" catches the remaining kinds of edit and
    // disables them.
    if (is(c, "TEdit") || is(c, "TDBEdit")) {
        setReadOnly(c, !habilita);
        return;
    }
    static const char *enabledClasses[] = {"TCustomEdit", "TButton", "TSpeedButton", "TCustomRadioGroup", "TCheckBox", "TDBCheckBox",
                                           "TcxRadioGroup", "TcxDBRadioGroup", "TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox",
                                           "TcxDBCurrencyEdit", "TcxGrid", "TcxDBCheckBox"};
    // Classes are matched by inheritance, so descendants of the listed ones are included. A
    // control that matches none, such as a plain panel or label, is left as it is.
    for (const char *cls : enabledClasses)
        if (is(c, cls)) {
            c->setEnabled(habilita);
            return;
        }
}

// Goes depth first and treats a container after its contents. The callback therefore sees
// containers too and must cope with classes it does not handle.
void walk(QWidget *container, const std::function<void(QWidget *)> &treat)
{
    for (QWidget *c : controlsOf(container)) {
        if (!controlsOf(c).isEmpty())
            walk(c, treat);
        treat(c);
    }
}

}  // namespace

void HabilitaControles(QWidget *container, bool habilita)
{
    walk(container, [habilita](QWidget *c) { trataPorClasse(c, habilita); });
}

// A disable and enable pair that remembers what it changed. Disabling marks the controls that were
// enabled with the tag, and enabling later touches only controls with that same tag, so one that
// was already disabled stays so. The mark replaces the control's Tag, so do not use this where Tag
// has another meaning, such as the order of a toolbar.
void HabilitaControlesTag(QWidget *container, bool habilita, int tag)
{
    walk(container, [habilita, tag](QWidget *c) {
        TControlEvents *ev = controlEvents(c);
        if (!habilita) {
            // The control's own state: one inside a disabled panel is still enabled itself.
            if (ev && !c->testAttribute(Qt::WA_ForceDisabled))
                ev->Tag = tag;
            trataPorClasse(c, false);
        } else if (ev && ev->Tag == tag) {
            trataPorClasse(c, true);
        }
    });
}

// Matches exact class names, not ancestors, so a derived class is not affected. Switching off
// makes a field read-only and grey but does not disable it; switching on also enables it, in case
// something else had disabled it.
void AjustaCampoEdicao(QWidget *c, int editavel)
{
    const bool on = editavel != 0;
    const QString cls = ClassName(c);
    static const QStringList plain = {"TEdit", "TDBEdit", "TDBLookupComboBox", "TDBComboBox", "TDBDateEdit"};
    static const QStringList memos = {"TMemo", "TDBMemo"};
    static const QStringList cx = {"TcxDateEdit", "TcxDBDateEdit", "TcxDBCalcEdit"};
    if (plain.contains(cls) || cx.contains(cls)) {
        if (on)
            c->setEnabled(true);
        setReadOnly(c, !on);
        SetTabStop(c, on);
        SetColor(c, on ? clr::clWhite : clr::clMenu);
    } else if (memos.contains(cls)) {
        if (on)
            c->setEnabled(true);
        setReadOnly(c, !on);
        SetTabStop(c, true);  // memos keep their tab stop in both states
        SetColor(c, on ? clr::clWhite : clr::clMenu);
    } else if (cls == QLatin1String("TcxDBMemo")) {
        // This memo changes only its lock and colour: neither its tab stop nor its enabled state
        // is touched.
        setReadOnly(c, !on);
        SetColor(c, on ? clr::clWhite : clr::clMenu);
    }
}

void HabilitaCampo(QWidget *control, bool editavel) { AjustaCampoEdicao(control, editavel ? 1 : 0); }

// modo is more than a yes or no. Edit fields open for any value but 0, while buttons and check
// boxes need exactly 1: modo 2 gives editable fields with disabled buttons.
void HabilitaEdicao(QWidget *container, int modo)
{
    for (QWidget *c : controlsOf(container)) {
        if (controlsOf(c).size() > 1) {
            HabilitaEdicao(c, modo);
        } else if (is(c, "TEdit") || is(c, "TDBEdit") || is(c, "TCustomEdit")) {
            AjustaCampoEdicao(c, modo);
        } else if (is(c, "TButton") || is(c, "TSpeedButton") || is(c, "TCustomRadioGroup") || is(c, "TCheckBox") || is(c, "TDBCheckBox")
                   || is(c, "TcxRadioGroup")) {
            c->setEnabled(modo == 1);
        } else if (is(c, "TcxDBRadioGroup")) {
            setReadOnly(c, modo == 0);
        } else if (is(c, "TcxDateEdit") || is(c, "TcxDBDateEdit") || is(c, "TDBLookupComboBox") || is(c, "TcxDBCalcEdit") || is(c, "TDBComboBox")) {
            AjustaCampoEdicao(c, modo);
        }
    }
}

void HabilitaCampoDiferimento(const QString &codigoSituacao, TDBEdit *edit, int diferimento)
{
    // -1 asks for the flag to be looked up by tax situation. With an empty code there is nothing
    // to look up, so the value stays -1 and the field ends up disabled.
    if (diferimento == -1 && !codigoSituacao.isEmpty()) {
        const QVariant v = BuscaValor(QStringLiteral("Novra_fis.Situacao_Tributaria"), QStringLiteral("diferimento"),
                                      QStringLiteral("codigo_situacao_tributaria"), QString(), codigoSituacao);
        // BuscaValor gives null both for an unknown code and for an empty column, so either one
        // raises here.
        if (v.isNull())
            throw Exception(QStringLiteral("Could not convert variant of type (Null) into type (Integer)"));
        diferimento = v.toInt();
    }
    if (diferimento == 1) {
        edit->setEnabled(true);
        SetColor(edit, clr::clWhite);
        return;
    }
    edit->setEnabled(false);
    // An empty percentage already reads as 0: left empty, an untouched record stays unchanged.
    if (TField *f = edit->Field(); f && f->AsFloat() != 0)
        f->SetAsFloat(0);
    SetColor(edit, clr::clMenu);
}

void OrganizaBarraFerramentas(TToolBar *toolbar)
{
    const QList<QWidget *> controls = toolbar->Controls();
    QList<QWidget *> order;
    // For each position i, takes the first control whose Tag is i. Tags equal to or above the
    // number of controls are not looked for, so those controls count as untagged.
    for (int i = 0; i < controls.size(); ++i)
        for (QWidget *c : controls) {
            TControlEvents *ev = controlEvents(c);
            if (ev && ev->Tag == i) {
                // A hidden control still uses up its tag: the search for that number ends without
                // adding anything to the order.
                if (!c->isHidden())
                    order << c;
                break;
            }
        }
    // Controls without a matching tag, and hidden ones, keep their place; the ordered ones take
    // the other places from the left in the order of their tags.
    QList<QWidget *> result = controls;
    int next = 0;
    // For A, B, C, D with tags 2, 0, 9, 1 the order is B, D, A. C has no place in it and keeps the
    // third position, so the bar becomes B, D, C, A.
    for (int pos = 0; pos < result.size(); ++pos)
        if (order.contains(controls[pos]))
            result[pos] = order[next++];
    toolbar->Reorder(result);
}

void FocaControle(QWidget *control)
{
    // The chain runs from just below the form down to the control itself. Outer tab pages are
    // therefore activated before the inner ones, and a control on a nested page is showing by the
    // time it gets the focus.
    QList<QWidget *> chain;
    for (QWidget *w = control; w && !qobject_cast<TForm *>(w); w = w->parentWidget())
        chain.prepend(w);
    for (QWidget *w : chain) {
        if (auto *sheet = qobject_cast<TTabSheet *>(w))
            sheet->PageControl()->SetActivePage(sheet);
        // Any ancestor that accepts the focus receives it on the way, but the control comes last
        // and wins if it can take it. If it cannot, the focus stays on the nearest ancestor that
        // could.
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            if (TForm *f = GetParentForm(w))
                f->SetActiveControl(w);
    }
}

// Gives an empty text both when the dialog is cancelled and when the user declines to replace an
// existing file, so callers treat the two alike.
QString SelecionaArquivoExportacao()
{
    const QString arquivo = SaveFileDialog(QStringLiteral("Exportar dados do grid"), QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"),
                                           QStringLiteral("Null"));
    if (arquivo.isEmpty())
        return QString();
    if (QFileInfo::exists(arquivo)
        && MessageBox(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), QStringLiteral("Atenção"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return QString();
    return arquivo;
}

namespace {

// Writes a title row and then every row: numbers stay numbers, everything else its shown text.
void gravaPlanilha(const QString &arquivo, const QStringList &titulos, int linhas,
                   const std::function<QVariant(int linha, int coluna)> &valor, const std::function<QString(int linha, int coluna)> &texto)
{
    const QByteArray path = QFile::encodeName(arquivo);
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb)
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1").arg(arquivo));
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    for (int c = 0; c < titulos.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), titulos[c].toUtf8().constData(), nullptr);
    // Row 0 holds the titles, so data row r is written to sheet row r + 1.
    for (int r = 0; r < linhas; ++r)
        for (int c = 0; c < titulos.size(); ++c) {
            const QVariant v = valor(r, c);
            // Dates are not among the numeric types and so go in as the text the grid shows.
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), texto(r, c).toUtf8().constData(), nullptr);
        }
    // libxlsxwriter writes the file to disk when the workbook is closed, so a full disk or a path
    // that cannot be written shows up here and not at the cells. Closing also frees the workbook,
    // which must not be used afterwards.
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
}

// The file chosen for an export, or empty; an extension other than .xls and .xlsx is refused.
QString arquivoExportacao()
{
    const QString arquivo = SelecionaArquivoExportacao();
    // A cancelled dialog returns before the extension is looked at, since an empty name would
    // otherwise be refused as an unsupported type.
    if (arquivo.isEmpty())
        return QString();
    const QString ext = QFileInfo(arquivo).suffix().toUpper();
    if (ext != QLatin1String("XLS") && ext != QLatin1String("XLSX"))
        throw Exception(QStringLiteral("Extensão de arquivo não suportada!"));
    return arquivo;
}

}  // namespace

void GravaPlanilhaGrid(TDBGrid *grid, const QString &arquivo)
{
    // Maps sheet columns to grid columns, so hidden ones leave no gap: with column 1 of 0, 1 and 2
    // hidden, visiveis is {0, 2} and sheet column 1 reads grid column 2.
    QList<int> visiveis;
    QStringList titulos;
    for (int c = 0; c < grid->ColumnCount(); ++c)
        if (grid->Columns[size_t(c)].Visible) {
            visiveis << c;
            titulos << grid->Columns[size_t(c)].Title;
        }
    gravaPlanilha(arquivo, titulos, grid->RowCount(), [&](int r, int c) { return grid->CellValue(r, visiveis[c]); },
                  [&](int r, int c) { return grid->CellText(r, visiveis[c]); });
}

void GravaPlanilhaGrid(TcxGridDBTableView *view, const QString &arquivo)
{
    QList<int> visiveis;
    QStringList titulos;
    for (int c = 0; c < int(view->Columns.size()); ++c)
        if (view->Columns[size_t(c)].Visible && !view->isColumnHidden(c)) {
            visiveis << c;
            titulos << view->Columns[size_t(c)].Caption;
        }
    // Every row the view shows, with its groups expanded.
    gravaPlanilha(arquivo, titulos, view->ViewRowCount(), [&](int r, int c) { return view->ViewCellValue(r, visiveis[c]); },
                  [&](int r, int c) { return view->ViewCellText(r, visiveis[c]); });
}

void ExportaGridExcel(TDBGrid *grid)
{
    const QString arquivo = arquivoExportacao();
    if (arquivo.isEmpty())
        return;
    // A failed write raises before the message, so the user is told of completion only when the
    // file was written.
    GravaPlanilhaGrid(grid, arquivo);
    MessageBox(QStringLiteral("Exportação do grid concluída."), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
}

void ExportaGridExcel(TcxGridDBTableView *view)
{
    const QString arquivo = arquivoExportacao();
    if (arquivo.isEmpty())
        return;
    GravaPlanilhaGrid(view, arquivo);
    MessageBox(QStringLiteral("Exportação do grid concluída."), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
}

void ExportaGridExcel(TcxGrid *grid)
{
    // A grid without an active view is ignored without any message.
    if (grid->ActiveView())
        ExportaGridExcel(grid->ActiveView());
}

// Appends the pages in the order the files are given and returns the full path of the merged file.
// A file that cannot be read, or a failed write, raises one exception with qpdf's own explanation.
QString MesclaPDFs(const QStringList &arquivos, const QString &saida)
{
    // A name only: the merged file stays in the temporary folder, whatever the caller hands over.
    if (saida.trimmed().isEmpty() || saida.contains(QLatin1Char('/')) || saida.contains(QLatin1Char('\\')) || saida == QLatin1String(".")
        || saida == QLatin1String(".."))
        throw Exception(QStringLiteral("Não foi possível mesclar os arquivos PDF: o nome do arquivo mesclado \"%1\" não pode conter pasta.").arg(saida));
    QString destino = sys::privateTempPath(saida);
    try {
        QPDF out;
        out.emptyPDF();
        std::vector<std::unique_ptr<QPDF>> inputs;  // pages refer to their documents until written
        std::vector<QByteArray> nomes;               // qpdf keeps the file-name pointers it is given
        // Room for the input names plus the output name, so the list does not reallocate while
        // qpdf holds pointers to names in it.
        nomes.reserve(size_t(arquivos.size()) + 1);
        QPDFPageDocumentHelper target(out);
        for (const QString &a : arquivos) {
            auto in = std::make_unique<QPDF>();
            nomes.push_back(QFile::encodeName(a));
            in->processFile(nomes.back().constData());
            // The false argument of addPage adds the page at the end instead of the beginning,
            // which keeps the order.
            for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*in).getAllPages())
                target.addPage(page, false);
            inputs.push_back(std::move(in));
        }
        nomes.push_back(QFile::encodeName(destino));
        QPDFWriter w(out, nomes.back().constData());
        w.write();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Não foi possível mesclar os arquivos PDF: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    return destino;
}

namespace {

// The file goes as one argument to the print queue (no shell reads it), and the queue's answer is
// waited for: a refusal, by its exit status or its message, is the user's to read.
bool imprimeNaFila(const QString &arquivo)
{
    QProcess lp;
    // The "--" ends the options, so a file name that begins with a dash is still read as a file.
    lp.start(QStringLiteral("lp"), {QStringLiteral("--"), arquivo});
    if (!lp.waitForStarted(10000))
        throw Exception(QStringLiteral("Não foi possível enviar o arquivo para a fila de impressão (comando lp indisponível):\n%1").arg(arquivo));
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        // Gives the killed process up to five seconds to end, so that the QProcess is not
        // destroyed while its program is still running.
        lp.waitForFinished(5000);
        throw Exception(QStringLiteral("A fila de impressão não respondeu ao pedido de impressão de:\n%1").arg(arquivo));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        // lp's own message is preferred; the exit code is used only when it printed nothing on its
        // error output.
        QString motivo = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        if (motivo.isEmpty())
            motivo = QStringLiteral("lp terminou com o código %1").arg(lp.exitCode());
        throw Exception(QStringLiteral("A fila de impressão recusou o documento %1:\n%2").arg(QFileInfo(arquivo).fileName(), motivo));
    }
    return true;
}

// Whether the desktop names a program for the kind of file (xdg-mime); no answer is no program.
bool temAplicativoPara(const QString &tipo)
{
    QProcess q;
    q.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), tipo});
    if (!q.waitForStarted(5000) || !q.waitForFinished(10000) || q.exitStatus() != QProcess::NormalExit || q.exitCode() != 0)
        return false;
    return !q.readAllStandardOutput().trimmed().isEmpty();
}

// A PDF that no program of the workstation opens is shown in the module's own preview.
bool visualizaPdfNoModulo(const QString &arquivo)
{
    prn::Document paginas;
    {
        // The wait cursor lasts for the conversion alone; the block ends before the preview opens,
        // so the user does not work in it with a busy pointer.
        TWaitCursor espera;
        paginas = prn::documentFromPdf(arquivo);
    }
    if (paginas.pages.empty())
        throw Exception(QStringLiteral("O arquivo PDF não tem páginas para visualizar:\n%1").arg(arquivo));
    std::unique_ptr<TF_Preview> p(CreateForm<TF_Preview>(nullptr));
    p->ExecuteDocument(paginas);
    return true;
}

// The default executor. "print" goes to the queue and any other verb opens the file. For a PDF the
// desktop is asked first, because xdg-open can start without any program to show the file; the
// preview also steps in when xdg-open itself cannot be started.
bool executorDesktop(const QString &verbo, const QString &arquivo)
{
    if (verbo == QLatin1String("print"))
        return imprimeNaFila(arquivo);
    const bool pdf = arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (pdf && !temAplicativoPara(QStringLiteral("application/pdf")))
        return visualizaPdfNoModulo(arquivo);
    // The result says only that xdg-open was started, not that the file was opened: the process is
    // detached and its exit is not waited for.
    if (QProcess::startDetached(QStringLiteral("xdg-open"), {arquivo}))
        return true;
    if (pdf)
        return visualizaPdfNoModulo(arquivo);
    throw Exception(QStringLiteral("Nenhum programa desta estação abre o arquivo:\n%1").arg(arquivo));
}

TExecutorArquivo &executorArquivo()
{
    // A static inside the function is set up at first use, so it is ready however early another
    // module asks for it. It is returned by reference so that DefineExecutorArquivo can replace
    // it.
    static TExecutorArquivo executor = executorDesktop;
    return executor;
}

}  // namespace

// Returns the executor that was in place, so a caller can put it back afterwards. An empty
// function restores the desktop one, so the executor in use is always callable.
TExecutorArquivo DefineExecutorArquivo(TExecutorArquivo executor)
{
    TExecutorArquivo anterior = executorArquivo();
    executorArquivo() = executor ? std::move(executor) : TExecutorArquivo(executorDesktop);
    return anterior;
}

bool AbreArquivo(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return false;
    // The executor's own result is not used: false from this function means just that the file
    // does not exist, and a failure to open it arrives as an exception from the executor.
    executorArquivo()(QStringLiteral("open"), arquivo);
    return true;
}

// An address is no file on disk, so it goes to the executor without the existence test of
// AbreArquivo.
void AbreEndereco(const QString &endereco) { executorArquivo()(QStringLiteral("open"), endereco); }

bool ImprimeArquivo(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return false;
    executorArquivo()(QStringLiteral("print"), arquivo);
    return true;
}

bool DLLDisponivel(const QString &biblioteca)
{
    // The test is a real load: the library's dependencies must be found too and its start-up code
    // runs. RTLD_LOCAL keeps its symbols from being used by libraries loaded later.
    void *h = dlopen(QFile::encodeName(biblioteca).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!h)
        return false;
    dlclose(h);
    return true;
}

QString DiretorioSistema() { return QStringLiteral("/usr/lib"); }

QString PastaDadosComuns()
{
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Qt lists the user's own folder first and the system-wide ones after it, so the last entry is
    // a shared folder, typically /usr/share.
    return dirs.isEmpty() ? QString() : dirs.last();
}

QString NomeMes(int mes)
{
    static const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
                                      QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"), QStringLiteral("Agosto"),
                                      QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    // value() gives an empty text for an index outside the list, so month 0 or 13 returns ""
    // instead of failing.
    return meses.value(mes - 1);
}

QString JuntaLinhas(const QString &texto)
{
    // "\r\n" comes first in the expression so that it counts as one break and not two. An empty
    // line still leaves its own separator: "a\r\n\r\nb" becomes "a", two spaces and "b".
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList out;
    for (const QString &l : texto.split(breaks))
        out << l.trimmed();
    return out.join(QLatin1Char(' ')).trimmed();
}

// Each character of delimitadores separates on its own. Empty parts are kept, so positions can be
// relied on: "a;;b" with ";" gives "a", "" and "b", and "a;" gives "a" and "". Line breaks are
// removed beforehand and do not separate. An empty text gives an empty list, not one empty part.
QStringList SeparaTexto(const QString &texto, const QString &delimitadores)
{
    QString t = texto;
    t.remove(QStringLiteral("\r\n"));
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    if (t.isEmpty())
        return {};
    QStringList out;
    QString current;
    for (const QChar c : t) {
        if (delimitadores.contains(c)) {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

QString LimpaLeituraCMC7(const QString &texto)
{
    QString t = texto;
    for (const QChar c : QStringLiteral("!:<>?Çç"))
        t.remove(c);
    return t;
}

QString NomeArquivoValido(const QString &texto)
{
    // The replacement is one for one, so the length stays the same: "NF 1/2: A" becomes "NF 1-2-
    // A".
    QString t = texto;
    for (const QChar c : QStringLiteral("\"*/:<>?\\|"))
        t.replace(c, QLatin1Char('-'));
    return t;
}

QString NomeEstacao()
{
    // The session's client name is used if it looks real. Names under four characters, such as
    // "PC1", and the listed fillers give way to the machine's own host name.
    const QString cliente = qEnvironmentVariable("ClientName");
    const QString t = cliente.trimmed();
    if (t.isEmpty() || t == QLatin1String("Console") || t == QLatin1String("MS Sans Serif") || t.size() < 4 || t.contains(QLatin1Char('?'))
        || t.contains(QChar(0xFF)))
        return QSysInfo::machineHostName().toUpper();
    return cliente.toUpper();
}

// Formats a document number, both rewriting texto in place and returning it. Other characters are
// dropped, the rest is cut or zero-filled to digitos, and the groups are joined with the
// separators: the CPF "1234567890" becomes 012.345.678-90, and the CNPJ "12ABC34501DE35" becomes
// 12.ABC.345/01DE-35. If it raises, texto is unchanged.
static QString formataDocumento(QString &texto, int digitos, const QList<int> &grupos, const QString &separadores,
                                bool alfanumerico = false)
{
    QString d;
    bool letras = false;
    for (const QChar ch : texto) {
        const QChar c = ch.toUpper();
        if (c.isDigit()) {
            d += c;
        } else if (alfanumerico && c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            d += c;
            letras = true;
        }
    }
    // An alphanumeric CNPJ (its two check digits last) keeps its letters and digits in place, short
    // texts filled from the left; any other text is read by its digits as a number.
    if (letras && d.size() >= 2 && d.right(2).at(0).isDigit() && d.right(2).at(1).isDigit()) {
        d = d.left(digitos).rightJustified(digitos, QLatin1Char('0'));
    } else {
        if (letras)
            d.remove(QRegularExpression(QStringLiteral("[A-Z]")));
        // A text without digits is refused, since filling it would give a valid-looking number
        // made of zeros.
        if (d.isEmpty())
            throw Exception(MensagemValorInvalido(texto, TFieldType::Integer));
        d = d.left(digitos).rightJustified(digitos, QLatin1Char('0'));
        // Read as a number: leading zeros of the typed text do not count.
        d = QString::number(d.toLongLong()).rightJustified(digitos, QLatin1Char('0'));
    }
    QString out;
    int pos = 0;
    for (int i = 0; i < grupos.size(); ++i) {
        out += d.mid(pos, grupos[i]);
        pos += grupos[i];
        if (i < separadores.size())
            out += separadores[i];
    }
    texto = out;
    return out;
}

QString FormataCNPJ(QString &texto) { return formataDocumento(texto, 14, {2, 3, 3, 4, 2}, QStringLiteral("../-"), true); }
QString FormataCPF(QString &texto) { return formataDocumento(texto, 11, {3, 3, 3, 2}, QStringLiteral("..-")); }

// Rounds an amount to a whole number, halves upward, after fixing it at four decimals. 2.5 becomes
// 25000, remainder 5000, and gives 3; 2.49996 is first rounded to 25000 and so gives 3 as well;
// -2.7 gives -2.
qint64 ArredondaInteiro(double valor)
{
    // Fixed-point with four decimals, as the amounts are kept.
    const qint64 scaled = qint64(std::llround(valor * 10000.0));
    const qint64 inteiro = scaled / 10000;
    const qint64 resto = scaled % 10000;
    if (scaled < 0)
        return inteiro;  // negative amounts are always cut toward zero
    return resto >= 5000 ? inteiro + 1 : inteiro;
}

// An ordinary function call, so both results are evaluated before the condition is looked at;
// neither may depend on the condition to be valid.
QVariant IIf(const QVariant &condicao, const QVariant &verdadeiro, const QVariant &falso) { return condicao.toBool() ? verdadeiro : falso; }

// Converts a text to chained hexadecimal and back: "E" encodes, "D" decodes and any other modo
// gives an empty text. The characters of the text and of the key must fit in one byte, since each
// one is written as two hexadecimal digits. Decoding needs the same chave and the same configured
// suffix that were used for encoding.
QString CriptografaTexto(const QString &modo, const QString &texto, const QString &chave)
{
    const QString sufixo = sys::setting(QStringLiteral("seguranca/chave_texto")).toString();
    if (sufixo.isEmpty())
        throw Exception(QStringLiteral("Chave de criptografia não configurada (seguranca/chave_texto)."));
    const QString key = chave + sufixo;
    int p = 0;
    auto nextKey = [&]() -> int {
        // Walks the key from its first character and starts over at the end. The suffix was
        // checked above, so the key has at least one character and the remainder is never taken by
        // zero.
        p = p % int(key.size()) + 1;
        return key[p - 1].unicode();
    };
    if (modo == QLatin1String("E")) {
        // A random first byte makes the same text come out different each time. It is written in
        // front because decoding has to start from it.
        int r = int(QRandomGenerator::global()->bounded(256));
        QString out = QStringLiteral("%1").arg(r, 2, 16, QLatin1Char('0')).toUpper();
        for (const QChar c : texto) {
            // Each result feeds the next step. With r = 10, the letter "A" (65) and the key
            // character "k" (107), (10 + 65) % 255 is 75 and 75 ^ 107 is 32, so the output is
            // "0A20".
            r = ((r + c.unicode()) % 255) ^ nextKey();
            out += QStringLiteral("%1").arg(r, 2, 16, QLatin1Char('0')).toUpper();
        }
        return out;
    }
    if (modo == QLatin1String("D")) {
        // Two digits of starting byte and at least one more are needed for there to be anything to
        // decode.
        if (texto.size() < 3)
            throw Exception(MensagemValorInvalido(texto, TFieldType::Integer));
        bool ok = false;
        int r = texto.left(2).toInt(&ok, 16);
        if (!ok)
            throw Exception(MensagemValorInvalido(QLatin1Char('$') + texto.left(2), TFieldType::Integer));
        QString out;
        for (int i = 2; i < texto.size(); i += 2) {
            const int v = texto.mid(i, 2).toInt(&ok, 16);
            if (!ok)
                throw Exception(MensagemValorInvalido(QLatin1Char('$') + texto.mid(i, 2), TFieldType::Integer));
            const int d = v ^ nextKey();
            // Undoes the sum: for "0A20", 32 ^ 107 gives 75 and 75 - 10 gives 65, the letter "A".
            // When the sum had passed 255, d is not above r and 255 is added back: with r = 250,
            // 65 was stored as 60, and 60 - 250 + 255 is 65 again.
            out += QChar(r < d ? d - r : d - r + 255);
            // The next step works from the encoded byte, not the decoded character, just as r
            // carries the written byte in the encoding.
            r = v;
        }
        return out;
    }
    return QString();
}
