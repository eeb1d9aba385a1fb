#pragma once
// The run every certificate and permit layout prints on: one item line per row of the note, page
// totals that restart on every page, the one page break (the page's closing or footer block,
// "CONTINUA..." where the layout wants it, a new page) and the observation after the items (in
// pieces, as filled lines or fitted into the item area). A layout is its page (first item line,
// height, item columns), its block and a few switches; the full-page and footer-block families
// (CertificadoTexto, CertificadoRodape) add their own end phase on it.
#include "layouts/CertificadoBloco.h"

#include <functional>

class TDataSet;
class TQuery;
class TRDprint;

namespace certificado {

class Folha;
using Fechamento = std::function<void(Folha &)>;

// Where a page break prints "CONTINUA...".
struct Continua {
    enum Onde { Nenhum, UltimoItem, AbaixoUltimoItem, LinhaAtual } onde = Nenhum;
    int coluna = 0;
    TFonteSet fonte = TFonte::comp17;
};

// The item line: columns, widths of the right-aligned weight and quantity, fonts.
struct ColunasItem {
    int descricao, peso, quantidade, volume;
    int larguraPeso = 15, larguraQuantidade = 10;
    int tamanhoDescricao = 0;  // 0: the whole description
    TFonteSet fonteDescricao = TFonte::comp17, fonte = TFonte::comp17;
    int produtoSif = 0;  // the product and plant code before the description (0: none)
};

struct AreaItens {
    int primeira;  // the line of the first item
    int altura;    // item lines per page
    ColunasItem item;
    Fechamento fechamento;  // the block of every page
    Continua continua;      // at a break of the item loop
    // The form's page totals restart at a break too, as the form's own blocks print them; off,
    // they keep the last item page's and the footer prints the run's (Peso, Quantidade).
    bool zeraTotaisDoForm = true;
};

// A line of one character repeated (the closing row of the item area).
struct Repetida {
    QChar caractere;
    int quantidade, coluna;
    TFonteSet fonte;
};

// The observation memo as typed: line breaks count as carriage return and line feed.
QString TextoDigitado(const QString &memo);
// Takes the first `largura` characters off `texto`, filled up to `largura` with `preenche` when
// it is not null.
QString Corta(QString &texto, int largura, QChar preenche = QChar());

// One run of a layout on the form's open report.
class Folha {
public:
    Folha(Form *F, const AreaItens &pagina);

    Form *const F;
    TQuery *const Q;
    TRDprint *const R;
    const AreaItens &pagina;
    Contexto contexto;  // the sender and shipper texts: the first row's REMETENTE and EMBARCADOR
    QString consignatario;  // the first row's CONSIGNATARIO, as the form's shared methods compare it
    int linha;              // the current line
    int ultimoItem = 0;

    bool Cheia() const { return linha - pagina.primeira == pagina.altura; }
    void Imp(int l, int coluna, const QString &texto, TFonteSet fonte = TFonte::comp17);
    // The block of the page (or `rodape` where this break prints another), "CONTINUA..." where
    // `c` says, a new page; the totals restart.
    void Quebra(const Continua &c, const Fechamento &rodape = {});
    // Every item row; `aposItem` runs after each item line (the current line already below it).
    void Itens(const std::function<void()> &aposItem = {});
    // When the memo has text or the page has room: a full page breaks, then (unless the page is
    // still empty) the closing row. Then up to `pecas` pieces of `largura` characters of the memo
    // as typed, each trimmed and cleaned, the k-th when the trimmed memo is longer than (k - 1)
    // times `largura`; a full page breaks before a piece.
    void Observacao(const Repetida &fechamento, const Continua &quebraFechamento, int largura, int pecas, int coluna, TFonteSet fonte,
                    const Continua &quebraPrimeira, const Continua &quebraDemais);
    // "OBS: " and the memo's lines joined, in lines of `largura` at `coluna` filled up with
    // asterisks, a full page breaking at `quebra`; then lines of asterisks down to the area's end.
    // With `antes`, a full page breaks there first when the memo has text.
    void ObservacaoPreenchida(int coluna, int largura, const Continua &quebra, const Continua *antes = nullptr);
    void Fecha() { pagina.fechamento(*this); }
    // The totals of the page's item lines.
    double Peso() const { return peso; }
    double Quantidade() const { return quantidade; }

private:
    double quantidade = 0, peso = 0;
    QString destino;
};

}  // namespace certificado
