/*
 * Takes a copy of the Tolvemarsa form, overwrites the positions that differ on Pelvit's paper and
 * hands the result to the shared run ImprimeNotasSaida. What is not assigned here, such as the
 * tag, the summary columns and the zero substitution, stays as the Tolvemarsa form set it, so a
 * change there reaches this form as well.
 */
#include "layouts/U_ImpressaoNotaSaidaPelvit.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"
#include "layouts/U_ImpressaoNotaSaidaTolvemarsa.h"

using namespace layout;

namespace {

Formulario pelvit()
{
    Formulario f = FormularioSaidaTolvemarsa();
    f.marca = {};
    // Header.
    f.numero = {1, 127};
    f.natureza = {11, 12};
    f.operacao = {11, 58};
    f.nome = {15, 12}, f.documento = {15, 110}, f.emissao = {15, 149};
    f.endereco = {18, 12}, f.bairro = {18, 86}, f.cep = {18, 120}, f.saida = {18, 149};
    f.cidade = {20, 12}, f.fone = {20, 66}, f.uf = {20, 97}, f.inscricao = {20, 104};
    // Installments: numbers on 23, due dates on 24, values on 26.
    for (Titulo &t : f.titulos)
        t.linha = 23;
    f.linhaDataTitulo = 24, f.linhaValorTitulo = 26;
    // Body rows on lines 32 to 51.
    f.linhaCorpo = 31;
    // Totals, carrier and volumes.
    f.linhaTotais1 = 58;
    f.linhaTotais2 = 61;
    f.transp = {65, 12}, f.tipoFrete = {65, 102}, f.placa = {65, 107}, f.cgcTransp = {65, 133};
    f.endTransp = {67, 12}, f.cidTransp = {67, 87}, f.ufTransp = {67, 127}, f.ieTransp = {67, 133};
    f.volumes = {70, 15}, f.especie = {70, 28}, f.marcaVol = {70, 59}, f.bruto = {70, 120}, f.liquido = {70, 141};
    f.pedido = {71, 43};
    // Tax block and classifications.
    f.suframa = {76, 12};
    // One line above linhaResumo, as on the Tolvemarsa form (78 and 79), so the two have to move
    // together.
    f.tituloResumo = {75, 97};
    f.linhaResumo = 76;
    f.linhaPauta = 75;
    f.linhaClass = 82;
    return f;
}

}  // namespace

void ImpressaoNotaSaidaPelvit(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, pelvit()); }

NOVRA_EXPORT void ex_ImpressaoNotaSaidaPelvit(void *F) { ImpressaoNotaSaidaPelvit(static_cast<TF_Nota_Faturada **>(F)); }
