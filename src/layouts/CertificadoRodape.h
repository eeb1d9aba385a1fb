#pragma once
// The certificates and permits with a footer block on every page, on the item run
// (CertificadoItens): "CONTINUA..." on a page that goes on, the observation in chunks completed
// with asterisks, lines of asterisks down to the area's end and the footer block with the page's
// own totals. A layout is a Bloco: its pages (item area, columns, observation width, footer
// table) and a few switches.
#include "layouts/CertificadoTexto.h"

namespace certificado {

// A footer block (line, column of each field); a loading city on line 0 is not printed.
struct PosicoesBloco {
    Pos notas, serie, peso, quantidade, graus, embarque, remetente, marca, consignatario, origem, embarcador, transporte, destino,
        hora, lacre, vias, cidade, dia, mes, ano;
};

// A page: the first item row and the rows of the item area, the item columns (the description's
// also of the observation and fill lines), the observation width, the footer block and how many
// rows the footer routine moves the current row on.
struct PaginaBloco {
    int primeiraLinha, altura;
    int cDescricao, cPeso, cQuantidade, cVolume;
    int largura;
    const PosicoesBloco *rodape;
    int avanco = 0;
};

struct Bloco {
    // The edible check's statement tag; without verifica the form has run the check.
    bool verifica;
    QString tag;
    // The page of an edible note (layout_comestivel not 0) and of any other; most members have one.
    PaginaBloco comestivel, naoComestivel;
    int consignatario = 0;        // characters of the consignee kept (0: all)
    Texto marca = Coluna("MARCA");  // at the mark's place
    // Permits: a full item area breaks the page before the observation, the observation loop
    // breaks without "CONTINUA...", and the page quantity prints as the item lines do.
    bool quebraAntesObservacao = false;
    bool continuaNaObservacao = true;
    bool quantidadeDoItem = false;
};

// Prints the whole document into the form's open printer.
void ImprimeBloco(TF_Rel_Nota_Avulsa_Certificado_Inspecao *F, const Bloco &b);

}  // namespace certificado
