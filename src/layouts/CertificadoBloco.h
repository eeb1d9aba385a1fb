#pragma once
// The blocks of the certificate and permit layouts as tables of positions: each row a text at a
// line and column with the conditions under which it prints, in printing order (a later text at
// the same place prints over an earlier one).
#include "print/TextPrinter.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {

using Form = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// What a block reads besides the form: the sender and shipper texts of the run (the item row's
// REMETENTE and EMBARCADOR unless a layout's rule gives others).
struct Contexto {
    Form *F;
    QString remetente, embarcador;
};

// A row prints when every condition of its set holds.
enum Condicao : unsigned {
    Sempre = 0,
    M = 1,  // calculo_faturamento is "METODO_C"
    NaoM = 2,
    D = 4,  // IMPRIME_DADOS_CERTIFICADO is 1
    NaoD = 8,
    Div = 16,  // the form's ImprimeDiversos
    NaoDiv = 32,
    ComEstab = 64,  // edtEstabelecimentoOrigem typed
    SemEstab = 128,
    E = 256,  // the layout's own edible check gave 1
    NaoE = 512,
    ComHora = 1024,  // a seal time other than 00:00
};

using Texto = std::function<QString(const Contexto &)>;

struct Linha {
    unsigned condicao;
    int linha, coluna;
    Texto texto;
    TFonteSet fonte = TFonte::comp17;  // an empty set: the page's standard font
};

// Weight ",0.000" right-aligned in 15 and quantity ",0.00" right-aligned in 10, as the item lines
// and footers print them (some forms give them another width).
QString PesoFormatado(double v, int largura = 15);
QString QuantidadeFormatada(double v, int largura = 10);
// The seal time in the workstation's long time format, empty when it is zero.
QString HoraLacreDigitada(Form *F);

// Whether the configuration's calculo_faturamento is "METODO_C" (a null one is not).
bool MetodoC();
// The conditions of the form as they hold now (M read from the configuration at every call).
unsigned Condicoes(Form *F);
// Prints the rows whose conditions are all among `condicoes`, lines moved down by `linha` and
// columns right by `coluna`.
void Imprime(const Contexto &c, const std::vector<Linha> &bloco, unsigned condicoes, int linha = 0, int coluna = 0);

// Texts of the rows.
Texto Coluna(const char *nome);  // of the current item row
Texto Fixo(const char *texto);
Texto Esquerda(Texto t, int tamanho);  // its first characters
Texto Diversos(Texto t);               // "DIVERSOS" when the form's ImprimeDiversos is set
QString Notas(const Contexto &c);
QString Serie(const Contexto &c);
QString Peso(const Contexto &c);        // the page weight, ",0.000" right-aligned in 15
QString Quantidade(const Contexto &c);  // the page quantity, ",0.00" right-aligned in 10
QString Graus(const Contexto &c);
QString HoraLacre(const Contexto &c);  // the seal time in the long time format
QString Lacre(const Contexto &c);
QString Vias(const Contexto &c);  // "00"
QString Transporte(const Contexto &c);
QString Placa(const Contexto &c);
// The road transport line of the Ruvaldi and footer blocks: with IMPRIME_DADOS_CERTIFICADO,
// "RODOVIARIO" and " - " with the means of transport and the plate, each when not blank; else the
// means of transport when not blank, and " - " with the plate after it (or after "RODOVIARIO").
QString TransporteRodoviario(const Contexto &c);
QString Consignatario(const Contexto &c);  // the first row's, or "DIVERSOS"
QString Destino(const Contexto &c);        // the current row's, or "DIVERSOS"
QString Remetente(const Contexto &c);
QString Embarcador(const Contexto &c);
QString CidadeEmpresa(const Contexto &c);
QString NomeEmpresa(const Contexto &c);
QString OrigemSif(const Contexto &c);  // ESTABELECIMENTO_ORIGEM, "- S.I.F " and the typed SIF
QString Local(const Contexto &c);      // the row's CIDADE right-aligned in 24, then ","
// A customer plant's inspection number, a setting of the installation.
QString SifPlanta(const char *bloco);
// The row's MARCA, or for a note without one "SIF " and that plant's number.
Texto MarcaOuSifPlanta(const char *bloco);
QString SifDigitado(const Contexto &c);   // "SIF - " and the typed SIF, else the row's
QString HoraDigitada(const Contexto &c);  // the seal time, empty (not printed) when zero
QDate Hoje(const Contexto &c);
QDate Emissao(const Contexto &c);  // DATA_EMISSAO of the current item row
Texto Dia(QDate (*data)(const Contexto &));
Texto Mes(QDate (*data)(const Contexto &));
Texto Ano(QDate (*data)(const Contexto &), bool doisDigitos = false);

}  // namespace certificado
