#pragma once
// The text-printer page of dot-matrix printers: a document of pages of lines and columns, texts
// written at a line and column (1-based) in font sets (bold, italic, underline, expanded, the
// printer's pitches), page breaks, and output as a raw ESC/P stream to a print queue, a printer
// port or a file, or to the preview first. The page text (one character per column) is what the
// preview and the layout tests read; a later write over an earlier one replaces its characters,
// on paper as in the page text.
#include "print/PageDocument.h"
#include "sys/Component.h"

#include <QByteArray>
#include <functional>
#include <initializer_list>
#include <vector>

enum class TLpp { Seis, Oito };  // 6 or 8 lines per inch
enum class TFonteTamanho { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };
enum class TFonte { normal, negrito, italico, sublinhado, expandido, comp12, comp15, comp17, comp20 };
enum class TBotaoImprimir { Ativo, Inativo, Invisivel };
// Both forms fold accented letters to plain ones in the printer stream.
enum class TAcentuacao { Transliterate, SemAcento };
enum class TModeloImpressora { Epson };

// A set of font attributes: ImpF(1, 2, "x", {TFonte::negrito, TFonte::comp17}).
class TFonteSet {
public:
    TFonteSet() = default;
    TFonteSet(TFonte f) { *this << f; }
    TFonteSet(std::initializer_list<TFonte> fonts)
    {
        for (TFonte f : fonts)
            *this << f;
    }
    TFonteSet &operator<<(TFonte f)
    {
        m_bits |= 1u << unsigned(f);
        return *this;
    }
    bool contains(TFonte f) const { return m_bits & (1u << unsigned(f)); }
    bool operator==(const TFonteSet &o) const { return m_bits == o.m_bits; }

private:
    unsigned m_bits = 0;
};

struct TOpcoesPreview {
    bool Preview = false;
    TBotaoImprimir BotaoImprimir = TBotaoImprimir::Ativo;
    QString CaptionPreview = QStringLiteral("Rdprint Preview");
};

class TRDprint : public TComponent {
    Q_OBJECT
public:
    explicit TRDprint(QObject *owner = nullptr);

    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLpp TamanhoQteLPP = TLpp::Seis;
    TFonteTamanho FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    // On: through the print queue NomeImpressora (the default queue when empty); off: straight
    // to the printer port PortaComunicacao ("LPT1", "COM1" or a device under /dev).
    bool UsaGerenciadorImpr = true;
    QString NomeImpressora;
    QString PortaComunicacao = QStringLiteral("LPT1");
    TModeloImpressora Impressora = TModeloImpressora::Epson;
    TAcentuacao Acentuacao = TAcentuacao::Transliterate;
    int NumeroCopias = 1;
    QString TitulodoRelatorio;
    QString CaptionSetup = QStringLiteral("Configuração da Impressora");
    TOpcoesPreview OpcoesPreview;
    // Runs when the set-up dialog is cancelled (after the document was discarded).
    std::function<void(QObject *sender)> OnCancel;
    // Runs when the preview's print button is pressed, just before the document is sent: an
    // exception there cancels the print (shown to the user unless it is a silent abort), and the
    // document stays unsent.
    std::function<void()> AntesDeEnviar;

    // Starts a document with the page properties as they are now; refuses while one is open.
    void Abrir();
    // The set-up dialog (printer, preview, pages, copies, a file); cancelling discards the
    // document and runs OnCancel. Returns whether it was confirmed.
    bool Setup();
    // Starts the next document of a run whose set-up was asked once: as Abrir, keeping the
    // destination and pages that set-up chose; a file then takes each document of the run after
    // the ones written before it.
    void AbrirSeguinte();
    // A text at a line and column; a column outside the page or a line above it is ignored, a
    // line below the last one is kept (fed to before the form feed), and the text is cut at the
    // right edge.
    void Imp(int linha, int coluna, const QString &texto);
    void ImpF(int linha, int coluna, const QString &texto, TFonteSet fonte);
    // A text ending at the column.
    void ImpD(int linha, int coluna, const QString &texto, TFonteSet fonte = TFonteSet());
    // The line spacing of the lines written from now on in the open document (the page's own,
    // TamanhoQteLPP, until changed); a line keeps the spacing of its first write, and lines left
    // blank keep the spacing of the line above them.
    void SetLpp(TLpp lpp);
    TLpp LppDaLinha(int page, int line) const;
    // Ends the page and starts the next one.
    void Novapagina();
    // Ends the document: to the preview (from which it is printed) or to the printer.
    void Fechar();
    // Drops the open document without printing it (a run that stopped inside a document), so the
    // next Abrir starts clean; nothing happens when none is open.
    void Descartar();
    bool Aberto() const { return m_open; }
    // Whether the last document closed went to the printer (or its file), directly or from the
    // preview's print button; false for one only looked at in the preview.
    bool Enviado() const { return m_enviado; }
    int PaginaAtual() const { return int(m_pages.size()); }

    // The last document, also after Fechar.
    int PageCount() const { return int(m_pages.size()); }
    // Lines of a page (1-based) with trailing blanks and trailing empty lines left out.
    QString PageText(int page) const;
    // The printer stream of the pages (every page when both are 0).
    QByteArray RawStream(int fromPage = 0, int toPage = 0) const;
    prn::Document PreviewDocument() const;
    void SaveRawToFile(const QString &fileName) const;

    // Where spooled jobs go: queue (empty: the default one), job title, data. The default hands
    // the data to the system print queue (lp, raw).
    using SpoolFunction = std::function<void(const QString &queue, const QString &title, const QByteArray &data)>;
    static SpoolFunction &Spooler();
    // The device a port name stands for; raises for anything that is not a printer port.
    static QString PortDevice(const QString &port);
    // Where a job for a port goes: the port as named, its device (PortDevice), data. The default
    // writes the data to the device.
    using PortFunction = std::function<void(const QString &port, const QString &device, const QByteArray &data)>;
    static PortFunction &PortWriter();

private:
    struct Write {
        int line;
        int column;
        QString text;
        TFonteSet font;
        TLpp lpp = TLpp::Seis;
    };
    struct PageData {
        std::vector<Write> writes;
    };
    // The lines of a page: the page's own, or down to a write below its last one.
    int linesOf(const PageData &page) const;
    // The spacing of each line of a page, 1-based (entry 0 unused).
    std::vector<TLpp> lineSpacing(const PageData &page) const;
    void checkOpen() const;
    void add(int linha, int coluna, QString texto, TFonteSet fonte);
    // The page as printed: later writes overwrite earlier ones character by character; the
    // result in runs of one font, by line and column.
    std::vector<Write> runs(const PageData &page) const;
    void send();
    QByteArray encode(const QString &text) const;

    std::vector<PageData> m_pages;
    bool m_open = false;
    bool m_enviado = false;
    // The page of the document, as set when it was opened.
    int m_lines = 66;
    int m_columns = 80;
    TLpp m_lpp = TLpp::Seis;
    TLpp m_currentLpp = TLpp::Seis;
    TFonteTamanho m_pitch = TFonteTamanho::S10cpp;
    // Chosen in the set-up dialog for the document being printed.
    int m_fromPage = 0;
    int m_toPage = 0;
    bool m_toFile = false;
    bool m_fileWritten = false;  // a document of the run went to the file already
    QString m_fileName;
};
