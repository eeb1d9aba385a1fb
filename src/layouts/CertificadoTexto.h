#pragma once
// The engine of the full-page certificate and permit layouts on the parameter form's text printer:
// the edible check choosing the page variant, the item area with its observation block at the
// foot, the page break, the strike-out lines of the last page and the footer block with the page's
// own totals. A layout is a Certificado (its page variants, their positions and a few switches).
#include <QString>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {

struct Pos {
    int linha = 0;
    int coluna = 0;
};

// The positions of one pre-printed form: the footer block (line, column) and the columns of the
// item, observation and strike-out lines.
struct Posicoes {
    Pos notas, serie, peso, quantidade, graus, embarque, remetente, firma, consignatario, sif, embarcador, transporte, destino,
        hora, lacre, vias, local, dia, mes, ano;
    int cDescricao, cPeso, cQuantidade, cVolume, cObservacao;
};

// A page variant: its positions, the line of its first item and the height of the item area.
struct Pagina {
    const Posicoes *posicoes;
    int primeiraLinha;
    int altura;
};

struct Certificado {
    QString tag;  // the edible check's statement tag ("" for none)
    Pagina comestivel, naoComestivel;
    QString firma = QStringLiteral("MASQUEDO");
    bool horaZeroX = false;      // "XXXXXX" for a zero seal time
    bool anoDoisDigitos = false;
};

// Observation lines of 120 characters; the block holds at most 8 of them.
constexpr int kLarguraObservacao = 120;
constexpr int kLinhasObservacao = 8;

// The observation text of the form's memo: line breaks as carriage return and line feed, without
// leading and trailing blanks and control characters, cut at the block's end.
QString TextoObservacao(const QString &memo);

// Prints the whole document into the form's open printer.
void Imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F, const Certificado &c);

// The page sets of the full-page sanitary certificates.
extern const Posicoes P1, P2, P3, P4, P5;

}  // namespace certificado
