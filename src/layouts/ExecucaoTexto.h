#pragma once
// The print run every text-printer layout shares, whatever its document kind (outgoing,
// stand-alone, return, certificate): the page of the job, the job itself (opened, set up, handed
// over, dropped on a failure), the page break with its carried lines and masks and the next
// sheet's header, the number taken under the company's numbering row with the one six-zero skip,
// and the write-back, only once the job reached the printer and in one unit of work. An engine
// keeps what its document kind has of its own and calls these steps; a layout is its position
// tables plus the small functions the steps call (the foot and the header of a sheet).
#include "module/Library.h"
#include "print/TextPrinter.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class TDatabase;
class UnidadeTrabalho;

namespace layout {

// A field of a form: its line and column (1-based).
struct Pos {
    int linha = 0;  // 0: the form has no such field
    int coluna = 0;
};

// ---------------------------------------------------------------------------------------------
// The job.

// The page of a layout's job, set on the printer component before the job opens.
struct PaginaTexto {
    int linhas = 66, colunas = 80;
    std::optional<TLpp> lpp;             // none: the component's
    std::optional<TFonteTamanho> fonte;  // none: the component's
    bool spooler = false;                // through the print queue, whatever the component says
    std::optional<bool> preview;         // none: as the component says
};
void PreparaPagina(TRDprint *P, const PaginaTexto &pagina);

// Opens the job: whatever a stopped run left open is dropped first, then Abrir and, when asked,
// the set-up dialog. False after a cancel: nothing is open, nothing is to be printed or written.
bool AbreTrabalho(TRDprint *P, bool setup);

// The next document of a run: as AbreTrabalho without a dialog; after a set-up asked once for the
// run (`depoisDoSetup`), it keeps the destination the set-up chose (a file takes the documents one
// after the other).
void AbreSeguinte(TRDprint *P, bool depoisDoSetup);

// Lays the open job out and hands it over: `paginas` under the wait cursor (false from it:
// nothing to print, the document is dropped and no blank form goes through the printer), then
// Fechar (a preview waits for the user without the wait cursor). Any failure drops the document
// and goes on up. Returns whether the job reached the printer (Enviado).
bool EntregaTrabalho(TRDprint *P, const std::function<bool()> &paginas);

// The write-back of a job: only when its last document reached the printer (a preview closed
// without printing writes nothing), and then all of `grava` in one unit of work named `unidade`
// (a transaction of its own, or a savepoint of the caller's) or nothing of it. Returns whether
// it wrote.
bool GravaSeEnviado(TRDprint *P, TDatabase *db, const QString &unidade, const std::function<void()> &grava);

// A check the run adds before the preview sends its job: the host's own check (the component's
// AntesDeEnviar when the run began) runs first, and is the component's again when this goes away.
class AntesDeEnviarDoTrabalho {
public:
    explicit AntesDeEnviarDoTrabalho(TRDprint *P);
    ~AntesDeEnviarDoTrabalho();
    AntesDeEnviarDoTrabalho(const AntesDeEnviarDoTrabalho &) = delete;
    AntesDeEnviarDoTrabalho &operator=(const AntesDeEnviarDoTrabalho &) = delete;
    void confere(std::function<void()> conferencia);

private:
    TRDprint *m_p;
    std::function<void()> m_host;
};

// ---------------------------------------------------------------------------------------------
// Numbering.

// The next form number of the company; with `trava` under the numbering lock, which the caller's
// transaction holds until the number is stored. A company without its numbering row is refused
// with a message naming it.
double ProximoNumeroFormulario(const QString &tag, double empresa, bool trava);

// The number, or the next one when it is longer than six digits and its last six are all zero:
// no form shows six zeros.
double PulaSeisZeros(double numero);

// The company's next form number with the six-zero skip when the layout asks for it.
double NumeroFormulario(const QString &tag, double empresa, bool trava, bool pulaSeisZeros);

// Stores the last number printed for the company; the counter only rises, so a start number typed
// below it never hands out again a number already on paper.
void GravaSequenciaFormulario(const QString &tag, double empresa, double numero);

// The refusal of a previewed job whose number another station took meanwhile: `documento` names
// what was printed ("a devolução", "as notas" with `varios`).
QString TextoNumeroTomado(double numero, double empresa, const QString &documento, bool varios);

// A job of one document that may take its number from the company's numbering row: the number,
// the pages and the write-back are one unit of work, the numbering lock taken with the number held
// until the write-back commits, and a failure anywhere gives both back. A job that waits in its
// preview holds neither meanwhile: its number is only read, and taken under the lock when the
// preview sends the job; a number another station took since then cancels the print.
class TrabalhoNumerado {
public:
    // `documento` names it in the messages ("a devolução").
    TrabalhoNumerado(TRDprint *P, TDatabase *db, const QString &unidade, const QString &documento);
    ~TrabalhoNumerado();
    TrabalhoNumerado(const TrabalhoNumerado &) = delete;
    TrabalhoNumerado &operator=(const TrabalhoNumerado &) = delete;

    // The document's number, before its job opens. `grava`: the document writes back (else no
    // unit of work is held); `aloca`: it takes a number, `toma(trava)` (the skip applied), else it
    // prints `proprio`; `empresa` names the company in the message.
    double numera(bool grava, bool aloca, const std::function<double(bool trava)> &toma, double proprio, double empresa);
    // After the job was handed over: when it reached the printer and writes back, `grava` runs in
    // the unit of work, which then commits; false (nothing written, the number given back) else.
    bool conclui(const std::function<void()> &grava);

private:
    TRDprint *m_p;
    TDatabase *m_db;
    QString m_nome, m_documento;
    std::unique_ptr<UnidadeTrabalho> m_unidade;
    AntesDeEnviarDoTrabalho m_antes;
};

// ---------------------------------------------------------------------------------------------
// Continuation sheets.

// A fixed text of a sheet: the asterisk fills and the legal line of a sheet that goes on.
struct TextoFolha {
    int linha = 0, coluna = 0;
    QString texto;
};

// Where the page break writes: a text at a line and column of the sheet in a font, and the
// change to the next sheet. Every layout's is its text printer's page (`FolhaDoImpressor`); a
// layout that hands a byte stream of its own to the queue gives its stream, which writes each
// text as its next line.
class FolhaDaQuebra {
public:
    virtual ~FolhaDaQuebra() = default;
    virtual void escreve(int linha, int coluna, const QString &texto, TFonte fonte) = 0;
    virtual void novaFolha() = 0;
};

// The text printer's page as the page break's.
class FolhaDoImpressor : public FolhaDaQuebra {
public:
    explicit FolhaDoImpressor(TRDprint *P) : m_p(P) {}
    void escreve(int linha, int coluna, const QString &texto, TFonte fonte) override;
    void novaFolha() override;

private:
    TRDprint *m_p;
};

// The carried-forward or brought-forward line: its text and the running total in its format.
struct LinhaTransporte {
    int coluna = 0;  // 0: none, the layout carries no total over (the certificates)
    QString texto;
    QString formato;
    int colunaValor = 0;  // 0: the total right after the text
    int largura = 0;      // the total right-aligned in this many characters (0: as formatted)
    TFonte fonte = TFonte::normal;
};
void ImprimeTransporte(TRDprint *P, int linha, const LinhaTransporte &t, double total);
void ImprimeTransporte(FolhaDaQuebra &folha, int linha, const LinhaTransporte &t, double total);

// When a brought-forward line prints, once a sheet was closed.
enum class Retomada {
    TotalPositivo,  // before the next row, when the running total is above 0 (else before a later row)
    TotalNaoZero,   // ... when it is not 0
    Sempre,         // right at the head of the next sheet, whatever the total
};

// How a layout carries its running total over a page break.
struct LinhasTransporte {
    LinhaTransporte aTransportar, deTransporte;
    std::vector<TextoFolha> mascaras;  // the fills of every sheet but the last
    bool mascarasAntes = false;        // the fills before the carried-forward line (so a total sharing their line stays legible)
    bool soComTotal = false;           // the carried-forward line only over a running total above 0
    Retomada retomada = Retomada::TotalPositivo;
    bool soNaSeguinte = false;         // the brought-forward line owed to the next row only: its rule unmet there, it is dropped
};

// The same text at several columns of a line of the fills.
void Preenche(LinhasTransporte &t, int linha, const QString &texto, std::initializer_list<int> colunas);

// The page break of every layout: the carried-forward line, the fills, the layout's foot of a
// sheet that goes on, the page change and the next sheet's header; then the brought-forward line
// at the head of the next sheet's rows. Under a sheet budget, once it is used up a full sheet only
// gets its carried-forward line and the rows go on below it (a brought-forward line before the
// next row again).
class QuebraDeFolha {
public:
    struct Passos {
        std::function<void(int folha)> rodape;  // after the fills: folio, stub, number at the foot (`folha`: the sheet closed, from 1)
        std::function<void()> cabecalho;        // the header of the next sheet
    };
    QuebraDeFolha(TRDprint *P, const LinhasTransporte &transporte, Passos passos);
    // The same break over a page of the layout's own (its byte stream), which outlives it.
    QuebraDeFolha(FolhaDaQuebra &folha, const LinhasTransporte &transporte, Passos passos);

    // A new document: no sheet closed, nothing owed; `orcamento` sheets may be started (0: no limit).
    void inicia(int orcamento = 0);
    // Closes the full sheet with the running total on line `linha`; false when the budget was
    // used up and no new sheet started.
    bool quebra(int linha, double total);
    // As quebra, but with rows still to come (`seguem`) a used-up budget turns the sheet all the
    // same: the budget only spares the last row's sheet a page of its own.
    bool quebra(int linha, double total, bool seguem);
    // The brought-forward line on line `linha`, when one is owed and the layout's rule lets it
    // print; true when it printed (the next row goes below it).
    bool retoma(int linha, double total);

    int fechadas() const { return m_fechadas; }      // sheets closed with a page change
    bool transportou() const { return m_trouxe; }    // a brought-forward line printed in this document
    bool devendo() const { return m_devendo; }

private:
    std::shared_ptr<FolhaDaQuebra> m_folha;
    LinhasTransporte m_t;
    Passos m_passos;
    int m_orcamento = 0;
    int m_fechadas = 0;
    bool m_devendo = false;
    bool m_trouxe = false;
};

// ---------------------------------------------------------------------------------------------
// Writes.

// A text at a field of the form in its font; nothing when the form has no such field.
void ImprimeCampo(TRDprint *P, Pos campo, const QString &texto, TFonte fonte = TFonte::normal);

// A text right-aligned to `largura` columns from `coluna` with only its own characters written:
// the blanks before it never cover the end of the field on its left.
void ImpAlinhadoDireita(TRDprint *P, int linha, int coluna, const QString &texto, int largura);

// ---------------------------------------------------------------------------------------------
// The host's entry.

// What every layout's C export does: the host's two pointers handed to the layout routine as the
// routine takes them (its owner or screen, and the text printer component).
template <typename Dono>
void ChamaLeiaute(void (*rotina)(Dono *, TRDprint *), void *dono, void *impressora)
{
    rotina(static_cast<Dono *>(dono), static_cast<TRDprint *>(impressora));
}

}  // namespace layout

// The export `exportacao` the host calls for the layout routine `rotina`.
#define NOVRA_LEIAUTE_EXPORTADO(exportacao, rotina) \
    NOVRA_EXPORT void exportacao(void *dono, void *impressora) { layout::ChamaLeiaute(&rotina, dono, impressora); }
