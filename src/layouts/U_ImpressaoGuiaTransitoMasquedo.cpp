#include "layouts/U_ImpressaoGuiaTransitoMasquedo.h"

#include "layouts/CertificadoTexto.h"

using namespace certificado;

namespace {

// The permit forms' footer blocks (line, column) and item columns: description, weight,
// quantity, package kind, observation.
const Posicoes G1{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 107}, {39, 37}, {39, 107}, {42, 49},
                  {42, 107}, {44, 36}, {44, 107}, {46, 49}, {46, 107}, {48, 104}, {50, 64}, {50, 101}, {50, 115}, {50, 150},
                  8, 80, 103, 122, 8};
const Posicoes G2{{36, 30}, {36, 60}, {36, 80}, {36, 103}, {36, 122}, {38, 37}, {38, 107}, {40, 37}, {40, 107}, {42, 49},
                  {42, 107}, {44, 37}, {44, 107}, {46, 49}, {46, 107}, {49, 104}, {51, 64}, {51, 101}, {51, 115}, {51, 150},
                  8, 80, 103, 122, 8};
const Posicoes G3{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 107}, {35, 37}, {35, 107}, {37, 40},
                  {37, 107}, {39, 34}, {39, 107}, {41, 49}, {41, 107}, {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150},
                  8, 85, 106, 130, 8};
const Posicoes G4{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
                  {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150},
                  8, 80, 103, 122, 8};
// Already shifted 7 columns left.
const Posicoes G5{{33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115}, {36, 22}, {36, 83}, {38, 22}, {38, 83}, {40, 32},
                  {40, 83}, {42, 25}, {42, 83}, {44, 42}, {44, 83}, {46, 81}, {49, 33}, {49, 73}, {49, 83}, {49, 123},
                  1, 68, 86, 108, 1};
const Posicoes G6 = [] {
    Posicoes p{{27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116}, {29, 40}, {29, 104}, {30, 40}, {30, 104}, {31, 40},
               {31, 104}, {32, 40}, {32, 104}, {33, 40}, {33, 104}, {34, 89}, {40, 49}, {40, 99}, {40, 113}, {40, 143},
               20, 80, 101, 122, 8};
    p.cProdutoSif = 7;
    return p;
}();

// The footers that differ from their page's block.
Posicoes muda(Posicoes p, void (*mudanca)(Posicoes &))
{
    mudanca(p);
    return p;
}
// Masquedo Trevala: the consignee at 107 in the item-loop footer (on the inedible page the sender
// too).
const Posicoes G4QuebraComestivel = muda(G4, [](Posicoes &p) { p.consignatario.coluna = 107; });
const Posicoes G4QuebraNaoComestivel = muda(G4, [](Posicoes &p) { p.consignatario.coluna = p.remetente.coluna = 107; });
// Trevala's edible page: strike-out line at column 7; the "3" at column 60 in the item-loop
// footer; the place and date in the normal font in the end-phase and last footers.
const Posicoes G6Comestivel = muda(G6, [](Posicoes &p) { p.cRisco = 7; });
const Posicoes G6ComestivelQuebra = muda(G6, [](Posicoes &p) { p.serieTres = {27, 60}; });
const Posicoes G6ComestivelFim = muda(G6, [](Posicoes &p) { p.dataNormal = true; });
// Trevala's inedible page: the place and date in the normal font in the item-loop and end-phase
// footers, the copies at 104 in the end-phase and last ones.
const Posicoes G6NaoComestivelQuebra = muda(G6, [](Posicoes &p) { p.dataNormal = true; });
const Posicoes G6NaoComestivelFim = muda(G6, [](Posicoes &p) {
    p.dataNormal = true;
    p.vias.coluna = 104;
});
const Posicoes G6NaoComestivelUltimo = muda(G6, [](Posicoes &p) { p.vias.coluna = 104; });

// The Masquedo permits print the series "1" as "3".
QString serieUmComoTres(const Contexto &x)
{
    const QString serie = Serie(x);
    return serie == QLatin1String("1") ? QStringLiteral("3") : serie;
}

Certificado masquedo()
{
    Certificado c{QString(), {&G2, 17, 18}, {&G1, 17, 17}};
    c.serie = serieUmComoTres;
    return c;
}
Certificado sorvanta()
{
    Certificado c{QString(), {&G3, 17, 12}, {&G3, 17, 12}};
    c.serie = serieUmComoTres;
    return c;
}
Certificado masquedoTrevala()
{
    Pagina comestivel{&G4, 16, 18};
    comestivel.quebraItens = &G4QuebraComestivel;
    Pagina naoComestivel{&G4, 16, 18};
    naoComestivel.quebraItens = &G4QuebraNaoComestivel;
    return Certificado{QStringLiteral("/*PRG#8275*/"), comestivel, naoComestivel};
}
Certificado fonsequi()
{
    Certificado c{QString(), {&G5, 17, 14}, {&G5, 17, 14}};
    c.firma = Fixo("VIZIVAREDURA");
    c.largura = 131;
    return c;
}
Certificado trevala()
{
    Pagina comestivel{&G6Comestivel, 15, 13};
    comestivel.quebraItens = &G6ComestivelQuebra;
    comestivel.quebraFim = comestivel.ultimo = &G6ComestivelFim;
    comestivel.fimCompacto = true;
    // The inedible form holds 12 item lines above its footer (lines 15 to 26).
    Pagina naoComestivel{&G6, 15, 12};
    naoComestivel.quebraItens = &G6NaoComestivelQuebra;
    naoComestivel.quebraFim = &G6NaoComestivelFim;
    naoComestivel.ultimo = &G6NaoComestivelUltimo;
    Certificado c{QString(), comestivel, naoComestivel};
    c.serie = serieUmComoTres;
    c.firma = Coluna("MARCA");
    // The row's plant, whatever the form's SIF holds.
    c.sif = [](const Contexto &x) { return QStringLiteral("SIF - ") + Coluna("SIF")(x); };
    c.ano = Ano(Hoje, true);
    return c;
}

}  // namespace

void ImpressaoGuiaTransitoMasquedo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, masquedo()); }
void ImpressaoGuiaTransitoMasquedoSorvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, sorvanta()); }
void ImpressaoGuiaTransitoMasquedoTrevala(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, masquedoTrevala()); }
// Its page of 48 lines at 8 lines per inch is set by the form before the document opens.
void ImpressaoGuiaTransitoFonsequi(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, fonsequi()); }
void ImpressaoGuiaTransitoTrevala(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, trevala()); }

using Form = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
void ex_impressao_guia_transito_masquedo(void *F) { ImpressaoGuiaTransitoMasquedo(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_masquedo_sorvanta(void *F) { ImpressaoGuiaTransitoMasquedoSorvanta(static_cast<Form **>(F)); }
void ex_ImpressaoGuiaTransitoMasquedoTrevala(void *F) { ImpressaoGuiaTransitoMasquedoTrevala(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_fonsequi(void *F) { ImpressaoGuiaTransitoFonsequi(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_trevala(void *F) { ImpressaoGuiaTransitoTrevala(static_cast<Form **>(F)); }
