/*
 * Fills in the print positions of three invoice forms and hands them to the shared routine
 * ImprimeNotasSaida. Each builder returns a fresh Formulario by value, and the last one starts
 * from the second one's result, so a change there carries over to it. The choice by company number
 * is stored in the first form's planta member as a callback. The exported entries turn an untyped
 * pointer back into a form pointer and start the matching layout.
 */
#include "layouts/U_ImpressaoNotaSaidaMasquedo.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"

#include <algorithm>

namespace layout {

Formulario FormularioSaidaMasquedo()
{
    // The braces initialise members that are not set below as well, so a builder needs to name
    // just the positions in which its form differs from the defaults.
    Formulario f{};
    f.tag = QStringLiteral("7780");
    f.linhas = 86;
    f.colunas = 160;
    f.planta = PlantaMasquedo;
    f.colTexto = 11;
    f.pedaco = 143;
    f.numero = {4, 98};
    f.marca = {6, 98};
    f.natureza = {12, 1};
    f.operacao = {12, 51};
    f.nome = {16, 1};
    f.documento = {16, 96};
    f.emissao = {16, 140};
    f.endereco = {19, 1};
    f.bairro = {19, 83};
    f.cep = {19, 112};
    f.saida = {19, 140};
    f.cidade = {21, 1};
    f.fone = {21, 61};
    f.uf = {21, 89};
    f.inscricao = {21, 96};
    f.hora = {21, 140};
    f.fonteNatureza = TFonte::comp17;
    f.placaComp12 = true;
    f.linhaExtenso = 25;
    f.colExtenso = 14;
    f.modoTitulos = Titulos::Seguidos;
    f.titulos = {{0, 101, 123, 145}};
    f.maxTitulos = 5;
    f.linhaCorpo = 32;
    f.cCod = 1, f.cDesc = 11, f.cQtd = 60, f.cClas = 69, f.cCst = 76, f.cUn = 84, f.cPeso = 97, f.cUnit = 113, f.cTotal = 135, f.cAliq = 149;
    f.linhaTotais1 = 56;
    f.linhaTotais2 = 59;
    Colunas(f.tCol, {19, 50, 85, 115, 145});
    f.transp = {63, 2}, f.tipoFrete = {63, 95}, f.placa = {63, 100}, f.cgcTransp = {63, 126};
    f.endTransp = {65, 2}, f.cidTransp = {65, 90}, f.ufTransp = {65, 120}, f.ieTransp = {65, 126};
    f.volumes = {68, 11}, f.especie = {68, 20}, f.marcaVol = {68, 51}, f.bruto = {68, 120}, f.liquido = {68, 146};
    f.pedido = {70, 23};
    f.suframa = {73, 2};
    f.produtor = {71, 2};
    f.pedacoProdutor = 0;
    f.linhaResumo = 72;
    Colunas(f.rCol, {81, 90, 103, 128, 145});
    f.largObs = 22;
    f.linhaPauta = 72;
    int p[3][2] = {{2, 11}, {26, 35}, {50, 59}};
    // Copies the six numbers row by row, so pCol[0] becomes {2, 11} and pCol[2] becomes {50, 59};
    // this relies on pCol being three rows of two ints like p.
    std::copy(&p[0][0], &p[0][0] + 6, &f.pCol[0][0]);
    f.linhaClass = 77;
    f.clCol = {84, 100, 116, 132};
    f.motorista = {78, 2};
    f.corteMotorista = 80;
    f.linhaCanhoto = 86;
    f.cData = 0, f.cCliente = 36, f.corteCliente = 60, f.cValor = 104, f.cNumero = 0;
    f.segundaLista = false;
    return f;
}

Formulario FormularioSaidaVelquira()
{
    Formulario f{};
    f.tag = QStringLiteral("7889");
    f.linhas = 96;
    f.colunas = 150;
    f.colTexto = 16;
    f.pedaco = 122;
    f.numero = {3, 120};
    f.marca = {3, 87};
    f.natureza = {8, 5};
    f.operacao = {8, 48};
    f.nome = {11, 5};
    f.documento = {11, 92};
    f.emissao = {11, 123};
    f.endereco = {13, 5};
    f.bairro = {13, 81};
    f.cep = {13, 104};
    f.saida = {13, 123};
    f.cidade = {15, 5};
    f.fone = {15, 61};
    f.uf = {15, 83};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.titulos = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}};
    f.linhaCorpo = 21;
    f.cCod = 6, f.cDesc = 16, f.cQtd = 68, f.cClas = 0, f.cCst = 78, f.cUn = 82, f.cPeso = 91, f.cUnit = 104, f.cTotal = 122, f.cAliq = 134;
    f.linhaTotais1 = 43;
    f.linhaTotais2 = 45;
    Colunas(f.tCol, {21, 46, 75, 101, 126});
    f.substituicaoZero = true;
    f.transp = {48, 5}, f.tipoFrete = {48, 89}, f.placa = {48, 92}, f.cgcTransp = {48, 120};
    f.endTransp = {50, 5}, f.cidTransp = {50, 74}, f.ufTransp = {50, 102}, f.ieTransp = {50, 120};
    f.volumes = {52, 11}, f.especie = {52, 32}, f.marcaVol = {52, 52}, f.bruto = {52, 100}, f.liquido = {52, 120};
    f.pedido = {54, 30};
    f.suframa = {55, 5};
    f.produtor = {55, 5};
    f.pedacoProdutor = 48;
    f.linhaResumo = 55;
    Colunas(f.rCol, {54, 63, 76, 95, 111});
    f.largObs = 18;
    f.linhaPauta = 56;
    int p[3][2] = {{5, 14}, {32, 41}, {59, 68}};
    std::copy(&p[0][0], &p[0][0] + 6, &f.pCol[0][0]);
    f.linhaClass = 62;
    f.clCol = {54, 70, 86, 102};
    f.motorista = {63, 5};
    f.corteMotorista = 100;
    f.linhaCanhoto = 66;
    f.cData = 20, f.cCliente = 36, f.corteCliente = 52, f.cValor = 90, f.cNumero = 118;
    f.segundaLista = true;
    return f;
}

Formulario FormularioSaidaPescoba()
{
    // The copy must come first, as the assignments below overwrite parts of it. Whatever they
    // don't name, such as the 96 x 150 size, the totals columns and the classification columns,
    // follows Velquira.
    Formulario f = FormularioSaidaVelquira();
    f.tag = QStringLiteral("7926");
    f.numero = {2, 120};
    f.marca = {2, 85};
    f.natureza = {7, 5};
    f.operacao = {7, 47};
    f.nome = {10, 5};
    f.documento = {11, 88};
    f.emissao = {11, 123};
    f.endereco = {12, 5};
    f.bairro = {13, 81};
    f.cep = {13, 103};
    f.saida = {13, 123};
    f.cidade = {14, 5};
    f.fone = {15, 61};
    f.uf = {15, 81};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.titulos.pop_back();  // four slots
    // The body starts one line higher than on Velquira and the totals four lines higher, so 19
    // lines remain, 20 to 38.
    f.linhaCorpo = 20;
    f.cCod = 6, f.cDesc = 16, f.cQtd = 72, f.cCst = 83, f.cUn = 87, f.cPeso = 91, f.cUnit = 100, f.cTotal = 118, f.cAliq = 133;
    f.linhaTotais1 = 39;
    f.linhaTotais2 = 41;
    f.transp = {45, 5}, f.tipoFrete = {45, 89}, f.placa = {45, 92}, f.cgcTransp = {45, 120};
    f.endTransp = {46, 5}, f.cidTransp = {47, 74}, f.ufTransp = {47, 102}, f.ieTransp = {47, 120};
    f.volumes = {48, 11}, f.especie = {48, 32}, f.marcaVol = {48, 52}, f.bruto = {49, 100}, f.liquido = {49, 120};
    f.pedido = {50, 30};
    f.produtor = {51, 5};
    f.linhaResumo = 51;
    f.linhaClass = 59;
    f.motorista = {61, 5};
    f.linhaCanhoto = 64;
    f.segundaLista = false;
    return f;
}

}  // namespace layout

using namespace layout;

bool PlantaMasquedo(int empresa, Formulario &destino)
{
    // The test comes before the assignment, so for other companies destino keeps the form the
    // caller put there.
    if (empresa != 4 && empresa != 5)
        return false;
    // The whole form is replaced, not merged: no position of the previous destino survives.
    destino = empresa == 4 ? FormularioSaidaVelquira() : FormularioSaidaPescoba();
    return true;
}

// F must point to a valid form pointer, since *F is read without a test.
void ImpressaoNotaSaidaMasquedo(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, FormularioSaidaMasquedo()); }
void ImpressaoNotaSaidaMasquedoVelquira(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, FormularioSaidaVelquira()); }
void ImpressaoNotaSaidaMasquedoPescoba(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, FormularioSaidaPescoba()); }

// The void pointer has to be the address of a form pointer, not the form itself; the cast cannot
// check this.
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo(void *F) { ImpressaoNotaSaidaMasquedo(static_cast<TF_Nota_Faturada **>(F)); }
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_velquira(void *F) { ImpressaoNotaSaidaMasquedoVelquira(static_cast<TF_Nota_Faturada **>(F)); }
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_pescoba(void *F) { ImpressaoNotaSaidaMasquedoPescoba(static_cast<TF_Nota_Faturada **>(F)); }

