/*
 * Describes one invoice form as data for the shared printing routine. Everything is set on the
 * Formulario itself, and its folhas part keeps its initial values. The description is built anew
 * on each call.
 */
#include "layouts/U_ImpressaoNotaSaidaCotrivalia.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"

using namespace layout;

namespace {

Formulario cotrivalia()
{
    Formulario f{};
    f.tag = QStringLiteral("7780");
    f.linhas = 66;
    f.colunas = 160;
    f.lpp = TLpp::Seis;
    f.colTexto = 11;
    // A text piece of 143 from column 11 ends on column 153, inside the 160 of the form.
    f.pedaco = 143;
    f.marca = {4, 96};
    f.numero = {4, 128};
    f.natureza = {9, 1};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {9, 52};
    f.nome = {12, 1}, f.documento = {12, 96}, f.emissao = {12, 138};
    f.endereco = {14, 1}, f.bairro = {14, 83}, f.cep = {14, 111}, f.saida = {14, 138};
    f.cidade = {16, 1}, f.fone = {16, 68}, f.uf = {16, 90}, f.inscricao = {16, 96};
    f.modoTitulos = Titulos::LadoALado;
    f.titulos = {{18, 1, 0, 0}};
    f.linhaCorpo = 21;
    // Thirteen lines counted from 21 reach 34 at most, clear of the totals on 41.
    f.limiteCorpo = 13;
    f.cCod = 1, f.cDesc = 9, f.cClas = 76, f.cCst = 84, f.cUn = 93, f.cPeso = 97, f.cUnit = 108, f.cTotal = 127, f.cAliq = 145;
    f.formatoCodigo = QStringLiteral("#####");
    f.largCodigo = 5;
    f.pesoOuQuantidade = false;  // the form has no quantity: always the net weight
    f.cDescTexto = 9;
    f.corteDescTexto = 40;
    f.cTotalTexto = 135;
    f.linhaTotais1 = 41;
    f.linhaTotais2 = 43;
    // The five columns are given once, apart from the two totals lines, 41 and 43.
    Colunas(f.tCol, {19, 50, 85, 115, 140});
    f.substituicaoZero = true;
    f.placaComp12 = true;
    f.transp = {46, 2}, f.tipoFrete = {46, 73}, f.placa = {46, 79}, f.cgcTransp = {46, 105};
    f.endTransp = {48, 2}, f.cidTransp = {48, 70}, f.ufTransp = {48, 97}, f.ieTransp = {48, 105};
    f.volumes = {50, 11}, f.especie = {50, 20}, f.marcaVol = {50, 51}, f.bruto = {50, 105}, f.liquido = {50, 138};
    f.pedido = {51, 23};
    return f;
}

}  // namespace

// F is dereferenced here, so it must point to the host's form pointer.
void ImpressaoNotaSaidaCotrivalia(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, cotrivalia()); }

NOVRA_EXPORT void ex_ImpressaoNotaSaidaCotrivalia(void *F) { ImpressaoNotaSaidaCotrivalia(static_cast<TF_Nota_Faturada **>(F)); }
