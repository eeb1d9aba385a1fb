#pragma once
// The full-page certificate and permit layouts on the item run (CertificadoItens): the edible
// check choosing the page variant, the observation block at the foot of the item area, the
// strike-out lines of the last page and the footer block with the page's own totals, its
// positions by kind of break. A layout is a Certificado (its page variants, their positions and a
// few switches).
#include "layouts/CertificadoBloco.h"
#include "layouts/ExecucaoTexto.h"

#include <QString>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {

using layout::Pos;

// The positions of one pre-printed form: the footer block (line, column) and the columns of the
// item, observation and strike-out lines.
struct Posicoes {
    Pos notas, serie, peso, quantidade, graus, embarque, remetente, firma, consignatario, sif, embarcador, transporte, destino,
        hora, lacre, vias, local, dia, mes, ano;
    int cDescricao, cPeso, cQuantidade, cVolume, cObservacao;
    // The permits' pages: the product code and plant number column (0: none), the strike-out
    // column (0: the observation's), where a series other than the typed one goes (line 0: the
    // series' place) and the place-and-date line in the normal font.
    int cProdutoSif = 0;
    int cRisco = 0;
    Pos serieTres{};
    bool dataNormal = false;
};

// The three footers of a run: at a page break of the item loop, at a page break of the end
// phase, and the last one.
enum class Rodape { QuebraItens, QuebraFim, Ultimo };

// A page variant: its positions, the line of its first item and the height of the item area.
struct Pagina {
    const Posicoes *posicoes;
    int primeiraLinha;
    int altura;
    // Where a footer's positions differ from the page's (null: the page's).
    const Posicoes *quebraItens = nullptr, *quebraFim = nullptr, *ultimo = nullptr;
    // The end phase puts the observation right below the last item and closes the list with one
    // strike-out line; an observation without room above the block start goes on a further page.
    bool fimCompacto = false;
};

// Observation lines of 120 characters; the block holds at most 8 of them.
constexpr int kLarguraObservacao = 120;
constexpr int kLinhasObservacao = 8;

struct Certificado {
    QString tag;  // the edible check's statement tag ("" for none)
    Pagina comestivel, naoComestivel;
    int largura = kLarguraObservacao;  // of an observation and a strike-out line
    // The footer's series, firm, plant number, seal time (an empty one is not printed) and year of
    // the date line, where a form has its own (a series other than the typed one goes at
    // `serieTres` where the page has that place).
    Texto serie = Serie;
    Texto firma = Fixo("MASQUEDO");
    Texto sif = SifDigitado;
    Texto hora = HoraDigitada;
    Texto ano = Ano(Hoje);
};

// The observation text of the form's memo: line breaks as carriage return and line feed, without
// leading and trailing blanks and control characters, cut at the block's end (8 lines of that
// width).
QString TextoObservacao(const QString &memo, int largura = kLarguraObservacao);


// Prints the whole document into the form's open printer.
void Imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F, const Certificado &c);

}  // namespace certificado
