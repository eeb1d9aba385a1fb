/*
 * Collects texts placed at a line and column into a list of writes for each page, and turns those
 * lists into ESC/P bytes, a plain page text or a preview document. Abrir copies the page
 * properties, add appends to the last page, and Fechar either calls send or opens a preview whose
 * print button calls it. The three outputs share runs, which settles overlapping writes, while
 * RawStream and PreviewDocument both take the line heights from lineSpacing. The pages outlive
 * Fechar, so the outputs can still be read until the next Abrir, a cancelled Setup or a Descartar
 * that finds a document open.
 */
#include "print/TextPrinter.h"

#include "db/DatabaseError.h"
#include "print/PrintDialogs.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

const char ESC = '\x1b';

double cpiOf(TFonteTamanho pitch)
{
    switch (pitch) {
    case TFonteTamanho::S05cpp: return 5;
    case TFonteTamanho::S10cpp: return 10;
    case TFonteTamanho::S12cpp: return 12;
    case TFonteTamanho::S15cpp: return 15;
    case TFonteTamanho::S17cpp: return 120.0 / 7.0;  // condensed pica
    case TFonteTamanho::S20cpp: return 20;
    }
    return 10;
}

// ESC/P: pica or elite (or 15 cpi), condensed on or off, double width on or off.
QByteArray pitchCodes(TFonteTamanho pitch)
{
    // Each sequence sets base pitch, condensed and double width together, so it gives the same
    // result whatever pitch came before. The sequences ending in a NUL byte pass their length of
    // 6, because QByteArray would otherwise stop before the NUL and drop the argument of ESC W.
    QByteArray c;
    switch (pitch) {
    case TFonteTamanho::S05cpp: c = QByteArray("\x1bP\x12\x1bW\x01"); break;
    case TFonteTamanho::S10cpp: c = QByteArray("\x1bP\x12\x1bW\x00", 6); break;
    case TFonteTamanho::S12cpp: c = QByteArray("\x1bM\x12\x1bW\x00", 6); break;
    case TFonteTamanho::S15cpp: c = QByteArray("\x1bg\x12\x1bW\x00", 6); break;
    case TFonteTamanho::S17cpp: c = QByteArray("\x1bP\x0f\x1bW\x00", 6); break;
    case TFonteTamanho::S20cpp: c = QByteArray("\x1bM\x0f\x1bW\x00", 6); break;
    }
    return c;
}

// The pitch a font set asks for, or the page's own.
TFonteTamanho pitchOf(const TFonteSet &font, TFonteTamanho fallback)
{
    // The first match wins: a set holding both comp12 and comp17 prints at 12 cpi.
    if (font.contains(TFonte::comp12))
        return TFonteTamanho::S12cpp;
    if (font.contains(TFonte::comp15))
        return TFonteTamanho::S15cpp;
    if (font.contains(TFonte::comp17))
        return TFonteTamanho::S17cpp;
    if (font.contains(TFonte::comp20))
        return TFonteTamanho::S20cpp;
    return fallback;
}

// Control characters in data never reach the printer as commands.
QString printable(QString text)
{
    // Each control character becomes one blank instead of being removed, so the characters after
    // it keep their columns.
    for (QChar &c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
    return text;
}

void defaultSpooler(const QString &queue, const QString &title, const QByteArray &data)
{
    // Raw keeps the print system from converting the ESC/P bytes. The arguments go to lp as a
    // list, with no shell to interpret spaces or quotes in a title.
    QStringList args{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!queue.isEmpty())
        args << QStringLiteral("-d") + queue;  // joined, so a queue name is never read as an option
    if (!title.isEmpty())
        args << QStringLiteral("-t") << title;
    QProcess lp;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(10000))
        throw Exception(QStringLiteral("Não foi possível enviar o documento para a fila de impressão (comando lp indisponível)."));
    lp.write(data);
    // lp reads its standard input to the end, so the channel has to be closed before waiting or lp
    // would go on waiting for more data.
    lp.closeWriteChannel();
    // A timeout, a crash and a non-zero exit code all count as a refusal, and what lp wrote to its
    // error output goes into the message.
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw Exception(QStringLiteral("A fila de impressão recusou o documento: %1").arg(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
}

void defaultPortWriter(const QString &port, const QString &device, const QByteArray &data)
{
    QFile f(device);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) < 0)
        throw Exception(QStringLiteral("Não foi possível imprimir na porta %1 (%2).").arg(port, device));
}

}  // namespace

TRDprint::TRDprint(QObject *owner) : TComponent(owner) {}

TRDprint::PortFunction &TRDprint::PortWriter()
{
    // One writer is shared by the whole process. It is returned by reference, so assigning to
    // PortWriter() replaces it for every TRDprint; Spooler works the same way.
    static PortFunction writer = defaultPortWriter;
    return writer;
}

TRDprint::SpoolFunction &TRDprint::Spooler()
{
    static SpoolFunction spooler = defaultSpooler;
    return spooler;
}

QString TRDprint::PortDevice(const QString &port)
{
    // Port names count from one and the devices from zero: "LPT1" gives /dev/lp0 and "com2" gives
    // /dev/ttyS1. The patterns are anchored at both ends, so a path such as /dev/sda or /dev/lp0/x
    // raises instead of being opened for writing. Only the LPT and COM forms ignore case.
    const QString p = port.trimmed();
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9])$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression com(QStringLiteral("^COM([1-9])$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dev(QStringLiteral("^/dev/(usb/)?(lp|ttyS|ttyUSB|usblp)[0-9]+$"));
    if (auto m = lpt.match(p); m.hasMatch())
        return QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1);
    if (auto m = com.match(p); m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (dev.match(p).hasMatch())
        return p;
    throw Exception(QStringLiteral("Porta de impressão inválida: %1").arg(port));
}

void TRDprint::checkOpen() const
{
    if (!m_open)
        throw Exception(QStringLiteral("Nenhum documento de impressão aberto."));
}

void TRDprint::Abrir()
{
    if (m_open)
        throw Exception(QStringLiteral("Já existe um documento de impressão aberto."));
    // The page properties are copied here, so changing them while the document is open has no
    // effect on it. Zero or negative sizes become 1, which keeps the line and column arithmetic
    // below valid.
    m_lines = std::max(1, TamanhoQteLinhas);
    m_columns = std::max(1, TamanhoQteColunas);
    m_lpp = TamanhoQteLPP;
    m_pitch = FonteTamanhoPadrao;
    m_currentLpp = m_lpp;
    // The document starts with one empty page, so add can rely on m_pages.back() while a document
    // is open.
    m_pages.assign(1, PageData());
    m_fromPage = m_toPage = 0;
    m_toFile = false;
    m_fileWritten = false;
    m_fileName.clear();
    m_enviado = false;
    m_open = true;
}

void TRDprint::AbrirSeguinte()
{
    // Abrir resets all of these, so they are saved before it and put back after it. Keeping
    // m_fileWritten is what makes send append the next document instead of overwriting the file.
    const bool toFile = m_toFile, written = m_fileWritten;
    const QString fileName = m_fileName;
    const int from = m_fromPage, to = m_toPage;
    Abrir();
    m_toFile = toFile;
    m_fileWritten = written;
    m_fileName = fileName;
    m_fromPage = from;
    m_toPage = to;
}

// Call it after Abrir, which clears the page range and the file destination chosen here.
bool TRDprint::Setup()
{
    prn::PrintSetup setup;
    setup.printer = NomeImpressora.isEmpty() ? prn::defaultPrinterName() : NomeImpressora;
    setup.copies = NumeroCopias;
    setup.preview = OpcoesPreview.Preview;
    prn::PrintSetupOptions options;
    options.caption = CaptionSetup;
    options.previewOption = true;
    options.allowFile = true;
    if (!ExecutePrintSetup(setup, options)) {
        // The document is closed and its pages dropped before the handler runs, so OnCancel may
        // call Abrir again.
        m_open = false;
        m_pages.clear();
        if (OnCancel)
            OnCancel(this);
        return false;
    }
    NomeImpressora = setup.printer;
    NumeroCopias = setup.copies;
    OpcoesPreview.Preview = setup.preview;
    m_fromPage = setup.fromPage;
    m_toPage = setup.toPage;
    m_toFile = setup.toFile;
    m_fileName = setup.fileName;
    return true;
}

void TRDprint::add(int linha, int coluna, QString texto, TFonteSet fonte)
{
    // A line below the page's last one stays on the page: the printer feeds on to it before the
    // form feed, as it does on paper.
    if (linha < 1 || coluna < 1 || coluna > m_columns)
        return;
    // Cut at the right edge of the paper: a condensed text holds more characters per column.
    const double ratio = cpiOf(pitchOf(fonte, m_pitch)) / cpiOf(m_pitch);
    // The small addend keeps a product that should be whole from being floored one too low. At
    // least one character is kept: on a 20 cpi page a comp12 text in the last column has room for
    // 0.6 of a character and still prints one.
    texto = printable(texto).left(std::max(1, int(std::floor((m_columns - coluna + 1) * ratio + 1e-9))));
    // An empty text leaves no write behind, so it neither fixes the spacing of its line nor
    // lengthens the page.
    if (texto.isEmpty())
        return;
    m_pages.back().writes.push_back(Write{linha, coluna, texto, fonte, m_currentLpp});
}

void TRDprint::Imp(int linha, int coluna, const QString &texto)
{
    checkOpen();
    add(linha, coluna, texto, TFonteSet());
}

void TRDprint::ImpF(int linha, int coluna, const QString &texto, TFonteSet fonte)
{
    checkOpen();
    add(linha, coluna, texto, fonte);
}

void TRDprint::ImpD(int linha, int coluna, const QString &texto, TFonteSet fonte)
{
    checkOpen();
    // The end column is checked here because add sees only the start column.
    if (coluna < 1 || coluna > m_columns)
        return;
    QString t = texto;
    // One column is counted per character, whatever the font: "1234" ending at column 10 starts at
    // column 7.
    int start = coluna - int(t.size()) + 1;
    if (start < 1) {
        // A text too long for the space on its left loses its beginning: "123456" ending at column
        // 4 prints "3456" from column 1.
        t = t.right(coluna);
        start = 1;
    }
    add(linha, start, t, fonte);
}

void TRDprint::SetLpp(TLpp lpp)
{
    checkOpen();
    m_currentLpp = lpp;
}

int TRDprint::linesOf(const PageData &page) const
{
    int lines = m_lines;
    for (const Write &w : page.writes)
        lines = std::max(lines, w.line);
    return lines;
}

std::vector<TLpp> TRDprint::lineSpacing(const PageData &page) const
{
    const int lines = linesOf(page);
    // Indexing by w.line stays in bounds because linesOf reaches down to the lowest write and add
    // refuses lines below 1.
    std::vector<TLpp> spacing(size_t(lines) + 1, m_lpp);
    std::vector<bool> written(size_t(lines) + 1, false);
    for (const Write &w : page.writes) {
        if (written[size_t(w.line)])
            continue;
        written[size_t(w.line)] = true;
        spacing[size_t(w.line)] = w.lpp;
    }
    for (int l = 2; l <= lines; ++l)
        if (!written[size_t(l)])
            spacing[size_t(l)] = spacing[size_t(l - 1)];
    return spacing;
}

TLpp TRDprint::LppDaLinha(int page, int line) const
{
    if (page < 1 || page > PageCount() || line < 1 || line > m_lines)
        return m_lpp;
    return lineSpacing(m_pages[size_t(page - 1)])[size_t(line)];
}

void TRDprint::Novapagina()
{
    checkOpen();
    // m_currentLpp is not reset, so a spacing set with SetLpp goes on applying to writes on the
    // new page.
    m_pages.push_back(PageData());
}

void TRDprint::Fechar()
{
    checkOpen();
    // The document counts as closed before any output, so a failed send leaves it closed, with its
    // pages still there to read.
    m_open = false;
    if (!OpcoesPreview.Preview) {
        send();
        return;
    }
    const TPreviewPrintButton button = OpcoesPreview.BotaoImprimir == TBotaoImprimir::Ativo      ? TPreviewPrintButton::Enabled
                                       : OpcoesPreview.BotaoImprimir == TBotaoImprimir::Inativo ? TPreviewPrintButton::Disabled
                                                                                                : TPreviewPrintButton::Hidden;
    // The callback holds this object, which must therefore live as long as the preview can call
    // it. send builds the stream from the pages and set-up choices as they are when the button is
    // pressed, not from the preview's copy.
    ShowDocumentPreview(PreviewDocument(), OpcoesPreview.CaptionPreview, [this] {
        if (AntesDeEnviar) {
            try {
                AntesDeEnviar();
            } catch (const EAbort &) {
                // EAbort is caught ahead of the general case so that it stops the print without a
                // message.
                return;
            } catch (const std::exception &e) {
                ShowMessage(QString::fromUtf8(e.what()));
                return;
            }
        }
        send();
    }, button);
}

void TRDprint::Descartar()
{
    if (!m_open)
        return;
    m_open = false;
    m_pages.clear();
}

// Lays the writes into one row of cells per line, in the order they were made, then cuts each row
// where the font changes or a cell was never written. With "ABCDE" at column 1 and a bold "X" at
// column 3, the result is "AB" at 1, bold "X" at 3 and "DE" at 4.
std::vector<TRDprint::Write> TRDprint::runs(const PageData &page) const
{
    struct Cell {
        QChar ch;
        TFonteSet font;
        // Tells a blank that was written from a cell never touched: a written blank erases what
        // was under it and stays in its run, an untouched cell ends the run.
        bool set = false;
    };
    std::map<int, std::vector<Cell>> lines;
    for (const Write &w : page.writes) {
        std::vector<Cell> &cells = lines[w.line];
        // A row may grow past m_columns, since a condensed text holds more characters than the
        // columns it covers.
        cells.resize(std::max({cells.size(), size_t(m_columns), size_t(w.column - 1 + w.text.size())}));
        for (int i = 0; i < w.text.size(); ++i)
            cells[size_t(w.column - 1 + i)] = Cell{w.text.at(i), w.font, true};
    }
    std::vector<Write> out;
    for (const auto &[line, cells] : lines) {
        const int width = int(cells.size());
        for (int c = 0; c < width;) {
            if (!cells[size_t(c)].set) {
                ++c;
                continue;
            }
            // The run's lpp stays at its default and means nothing; callers get the spacing from
            // lineSpacing.
            Write run{line, c + 1, QString(), cells[size_t(c)].font};
            while (c < width && cells[size_t(c)].set && cells[size_t(c)].font == run.font)
                run.text += cells[size_t(c++)].ch;
            out.push_back(std::move(run));
        }
    }
    return out;
}

QString TRDprint::PageText(int page) const
{
    if (page < 1 || page > PageCount())
        return QString();
    const PageData &pd = m_pages[size_t(page - 1)];
    // Rows start at the page width and grow when a run reaches past it, as a condensed one can.
    std::vector<QString> grid(size_t(linesOf(pd)), QString(m_columns, QLatin1Char(' ')));
    for (const Write &w : runs(pd))
        grid[size_t(w.line - 1)].replace(w.column - 1, w.text.size(), w.text);
    QStringList lines;
    for (QString &l : grid) {
        int n = int(l.size());
        while (n > 0 && l.at(n - 1) == QLatin1Char(' '))
            --n;
        lines << l.left(n);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

QByteArray TRDprint::encode(const QString &text) const
{
    // The printer gets plain ASCII: accented letters lose their accents.
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            out += char(c.unicode());
            continue;
        }
        // The ordinal signs and the degree sign have no canonical decomposition to a letter, so
        // without these two cases they would print as "?".
        if (c == QChar(0xBA) || c == QChar(0xB0)) {
            out += 'o';
            continue;
        }
        if (c == QChar(0xAA)) {
            out += 'a';
            continue;
        }
        QString base;
        // Decomposition splits an accented letter into its base and combining marks, and only the
        // ASCII part is kept: "ç" gives "c". A character with no ASCII part, such as "€", gives
        // "?".
        for (const QChar d : QString(c).normalized(QString::NormalizationForm_D))
            if (d.unicode() < 128)
                base += d;
        out += base.isEmpty() ? QByteArray("?") : base.toLatin1();
    }
    return out;
}

QByteArray TRDprint::RawStream(int fromPage, int toPage) const
{
    const int first = std::max(1, fromPage);
    // A toPage of 0 means up to the last page. A range that starts past the end leaves the loop
    // nothing to do and yields only the set-up codes.
    const int last = toPage > 0 ? std::min(toPage, PageCount()) : PageCount();
    QByteArray out;
    // The reset comes first because it would undo the settings after it. Line spacing goes before
    // ESC C, as the printer measures a page length given in lines with the spacing in force at
    // that moment.
    out += ESC;
    out += '@';
    out += ESC;
    out += m_lpp == TLpp::Oito ? '0' : '2';
    out += ESC;
    out += 'C';
    out += char(std::clamp(m_lines, 1, 127));
    out += pitchCodes(m_pitch);
    const double cpi = cpiOf(m_pitch);
    // Follows the spacing the printer is in, across pages too, so a spacing code is sent only when
    // it changes.
    TLpp current = m_lpp;
    for (int p = first; p <= last; ++p) {
        const std::vector<TLpp> spacing = lineSpacing(m_pages[size_t(p - 1)]);
        std::map<int, std::vector<Write>> byLine;
        for (Write &w : runs(m_pages[size_t(p - 1)]))
            byLine[w.line].push_back(std::move(w));
        // Lines below the last written one are not fed, as the form feed ends the page; a blank
        // page sends just the form feed.
        const int lastLine = byLine.empty() ? 0 : byLine.rbegin()->first;
        for (int line = 1; line <= lastLine; ++line) {
            auto it = byLine.find(line);
            if (it != byLine.end()) {
                for (const Write &w : it->second) {
                    // Absolute horizontal position in 1/60 inch: columns of the page's pitch.
                    const int pos = int(std::lround((w.column - 1) * 60.0 / cpi));
                    out += ESC;
                    out += '$';
                    // Low byte first: column 80 on a 5 cpi page is at 79 * 12 = 948, sent as 0xB4
                    // 0x03.
                    out += char(pos & 0xff);
                    out += char((pos >> 8) & 0xff);
                    const TFonteTamanho pitch = pitchOf(w.font, m_pitch);
                    const bool expanded = w.font.contains(TFonte::expandido);
                    // The pitch codes also set double width, so they must come before the expanded
                    // code or they would cancel it.
                    if (pitch != m_pitch)
                        out += pitchCodes(pitch);
                    if (expanded)
                        out += QByteArray("\x1bW\x01");
                    if (w.font.contains(TFonte::negrito))
                        out += QByteArray("\x1b" "E");
                    if (w.font.contains(TFonte::italico))
                        out += QByteArray("\x1b" "4");
                    if (w.font.contains(TFonte::sublinhado))
                        out += QByteArray("\x1b-\x01");
                    out += encode(w.text);
                    // The length of 3 keeps the NUL that switches underlining off.
                    if (w.font.contains(TFonte::sublinhado))
                        out += QByteArray("\x1b-\x00", 3);
                    if (w.font.contains(TFonte::italico))
                        out += QByteArray("\x1b" "5");
                    if (w.font.contains(TFonte::negrito))
                        out += QByteArray("\x1b" "F");
                    // Going back to the page's pitch also restores its own double width setting,
                    // on for a 5 cpi page and off for the others.
                    if (pitch != m_pitch || expanded)
                        out += pitchCodes(m_pitch);
                }
            }
            // The feed to the next line runs at that line's spacing.
            if (line < lastLine && spacing[size_t(line + 1)] != current) {
                // The spacing code has to go out before the line feed, because the feed uses the
                // spacing in force when it arrives.
                current = spacing[size_t(line + 1)];
                out += ESC;
                out += current == TLpp::Oito ? '0' : '2';
            }
            out += "\r\n";
        }
        out += '\f';
    }
    return out;
}

prn::Document TRDprint::PreviewDocument() const
{
    const double margin = 10;
    const double cpi = cpiOf(m_pitch);
    const double lineMm = 25.4 / (m_lpp == TLpp::Oito ? 8 : 6);
    prn::Document doc;
    doc.title = TitulodoRelatorio;
    // The preview holds every page; the range chosen in the set-up applies only when the stream is
    // built.
    for (const PageData &pd : m_pages) {
        // Each line starts below the ones above it at their own spacing.
        const std::vector<TLpp> spacing = lineSpacing(pd);
        const int lines = linesOf(pd);
        // Two entries more than there are lines: index 0 is unused and the last one is the bottom
        // edge of the last line.
        std::vector<double> top(size_t(lines) + 2, margin);
        for (int l = 1; l <= lines; ++l)
            top[size_t(l + 1)] = top[size_t(l)] + 25.4 / (spacing[size_t(l)] == TLpp::Oito ? 8 : 6);
        prn::Page page;
        // 80 columns at 10 cpi and 66 lines at 6 per inch give 203.2 by 279.4 mm, or 223.2 by
        // 299.4 mm with margins. The page grows taller when its lines need more than its nominal
        // height.
        page.size = QSizeF(m_columns * 25.4 / cpi + 2 * margin, std::max(m_lines * lineMm, top[size_t(lines) + 1] - margin) + 2 * margin);
        for (const Write &w : runs(pd)) {
            const double wcpi = cpiOf(pitchOf(w.font, m_pitch));
            const bool expanded = w.font.contains(TFonte::expandido);
            // Courier sets 10 characters per inch at 12 points.
            QFont f(QStringLiteral("Courier New"));
            f.setStyleHint(QFont::TypeWriter);
            f.setPointSizeF(120.0 / wcpi);
            if (expanded)
                f.setStretch(200);
            f.setBold(w.font.contains(TFonte::negrito));
            f.setItalic(w.font.contains(TFonte::italico));
            f.setUnderline(w.font.contains(TFonte::sublinhado));
            prn::TextItem t;
            t.font = f;
            t.lines = QStringList{w.text};
            t.lineHeight = lineMm;
            // The left edge is counted in columns of the page's pitch, as in RawStream, while the
            // width uses the text's own pitch. The extra millimetre leaves room for small
            // differences in font width.
            t.box = QRectF(margin + (w.column - 1) * 25.4 / cpi, top[size_t(w.line)], w.text.size() * 25.4 / wcpi * (expanded ? 2 : 1) + 1, lineMm);
            page.items.push_back(t);
        }
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

void TRDprint::SaveRawToFile(const QString &fileName) const
{
    // Writes one copy of the chosen pages over any existing file, and leaves m_enviado as it was.
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(RawStream(m_fromPage, m_toPage)) < 0)
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
}

void TRDprint::send()
{
    QByteArray data;
    const QByteArray once = RawStream(m_fromPage, m_toPage);
    // Copies repeat the whole stream with its set-up codes, so they come out as complete sets. A
    // count of zero or less still prints one.
    for (int i = 0; i < std::max(1, NumeroCopias); ++i)
        data += once;
    // A file chosen in the set-up takes precedence over both the queue and the port.
    if (m_toFile) {
        QFile f(m_fileName);
        // The first document of a run replaces the file and later ones are appended to it.
        if (!f.open(m_fileWritten ? QIODevice::Append : QIODevice::WriteOnly) || f.write(data) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(m_fileName));
        m_fileWritten = true;
        m_enviado = true;
        return;
    }
    if (UsaGerenciadorImpr) {
        Spooler()(NomeImpressora, TitulodoRelatorio, data);
        // Set only after the spooler has returned, so an exception from it leaves the document
        // unsent.
        m_enviado = true;
        return;
    }
    // PortDevice runs even when PortWriter has been replaced, so an invalid port name raises
    // before the writer is called.
    PortWriter()(PortaComunicacao, PortDevice(PortaComunicacao), data);
    m_enviado = true;
}
