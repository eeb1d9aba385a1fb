#include "layouts/U_ImpressaoNotaSaidaTolvemarsa.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"
#include "layouts/U_ImpressaoNotaSaidaLintaspe.h"

namespace layout {

// The Lintaspe page's grid, body rules and columns of totals and reference prices, at this
// paper's positions, with the carrier in place of the driver, no ICMS substitution, the ICMS
// summary and the classification list.
Formulario FormularioSaidaTolvemarsa()
{
    Formulario f = FormularioSaidaLintaspe();
    f.tag = QStringLiteral("7869");
    // Header.
    f.marca = {6, 108};
    f.numero = {4, 106};
    f.natureza = {14, 12};
    f.operacao = {14, 58};
    f.nome = {18, 12}, f.documento = {18, 110}, f.emissao = {18, 149};
    f.endereco = {21, 12}, f.bairro = {21, 86}, f.cep = {21, 120}, f.saida = {20, 149};
    f.cidade = {23, 12}, f.fone = {23, 66}, f.uf = {23, 97}, f.inscricao = {23, 104};
    // Installments: numbers on 26, due dates on 28, values on 29.
    for (Titulo &t : f.titulos)
        t.linha = 26;
    f.linhaDataTitulo = 28, f.linhaValorTitulo = 29;
    // Body: the first row on line 35.
    f.linhaCorpo = 34;
    f.cCod = 11, f.cUn = 99, f.cUnit = 124, f.cTotal = 145, f.cAliq = 157;
    // Totals (no ICMS substitution), carrier and volumes.
    f.linhaTotais1 = 61;
    f.linhaTotais2 = 64;
    f.substituicaoZero = true;
    f.motorista = {};
    f.documentoMotorista = {};
    f.transp = {68, 12}, f.tipoFrete = {68, 99}, f.placa = {68, 104}, f.cgcTransp = {68, 133};
    f.endTransp = {71, 12}, f.cidTransp = {71, 87}, f.ufTransp = {71, 127}, f.ieTransp = {71, 133};
    f.volumes = {73, 15}, f.especie = {73, 28}, f.marcaVol = {73, 59}, f.bruto = {73, 120}, f.liquido = {73, 141};
    f.pedido = {75, 23};
    // Tax block: the SUFRAMA registration, or the ICMS summary and the reference prices.
    f.suframa = {79, 12};
    f.tituloResumo = {78, 97};
    f.linhaResumo = 79;
    Colunas(f.rCol, {98, 104, 117, 135, 152});
    f.largObs = 22;
    // Classifications: four a line on 85 and 86.
    f.linhaClass = 85;
    f.clCol = {97, 113, 129, 145};
    f.maxClass = 8;
    return f;
}

}  // namespace layout

using namespace layout;

void ImpressaoNotaSaidaTolvemarsa(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, FormularioSaidaTolvemarsa()); }

NOVRA_EXPORT void ex_impressao_nota_saida_tolvemarsa(void *F) { ImpressaoNotaSaidaTolvemarsa(static_cast<TF_Nota_Faturada **>(F)); }
