/*
 * Describes five pre-printed certificate forms as data and prints one of them on request. A
 * position table says where the footer fields and the item columns fall; a builder joins two such
 * tables, each with two numbers, into a Certificado, and the shared Imprime prints from that and
 * the parameter form. A builder runs on each call and stores pointers to the tables, which is
 * sound because they are namespace constants that outlive the call. The exported functions only
 * cast their argument and forward it.
 */
#include "layouts/U_ImpressaoCertificadoSanitarioMasquedo.h"

#include "layouts/CertificadoTexto.h"

using namespace certificado;

namespace {

// The certificate forms' footer blocks (line, column) and item columns: description, weight,
// quantity, package kind, observation.
const Posicoes P1{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
                  {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150},
                  8, 80, 103, 122, 8};
// In each of the five tables the third and fourth footer positions repeat the weight and quantity
// columns of the items, here 78 and 100, so both stay in line down the page. Moving one of these
// columns means changing it in both places.
const Posicoes P2{{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106}, {38, 37}, {38, 106}, {40, 49},
                  {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106}, {47, 95}, {49, 62}, {49, 101}, {49, 115}, {49, 150},
                  8, 78, 100, 119, 8};
const Posicoes P3{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106}, {35, 37}, {35, 106}, {37, 40},
                  {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106}, {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150},
                  8, 85, 106, 130, 8};
const Posicoes P4{{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 130}, {40, 37}, {40, 115}, {42, 37}, {42, 115}, {44, 40},
                  {44, 115}, {46, 34}, {46, 115}, {48, 49}, {48, 115}, {50, 90}, {53, 62}, {53, 101}, {53, 117}, {53, 150},
                  8, 77, 100, 130, 8};
const Posicoes P5{{35, 34}, {35, 64}, {35, 84}, {35, 107}, {35, 126}, {37, 41}, {37, 110}, {39, 41}, {39, 110}, {41, 53},
                  {41, 110}, {43, 40}, {43, 110}, {45, 53}, {45, 110}, {47, 103}, {49, 57}, {49, 96}, {49, 112}, {49, 146},
                  12, 84, 107, 126, 12};

Certificado masquedo() { return {QString(), {&P1, 16, 18}, {&P2, 19, 14}}; }
Certificado sorvanta() { return {QString(), {&P3, 17, 12}, {&P3, 17, 12}}; }
Certificado orlandil()
{
    Certificado c{QString(), {&P4, 20, 16}, {&P4, 20, 16}};
    // A blank hour prints as XXXXXX, so its space on the form is never left empty.
    c.hora = [](const Contexto &x) {
        const QString hora = HoraDigitada(x);
        return hora.isEmpty() ? QStringLiteral("XXXXXX") : hora;
    };
    // Replaces the year text that the other four builders leave at Certificado's default.
    c.ano = Ano(Hoje, true);
    return c;
}
Certificado trevala() { return {QStringLiteral("/*PRG#8276*/"), {&P1, 16, 18}, {&P1, 16, 18}}; }
Certificado ernosta() { return {QStringLiteral("/*PRG#8156*/"), {&P5, 18, 16}, {&P2, 18, 14}}; }

}  // namespace

void ImpressaoCertificadoSanitarioMasquedo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, masquedo()); }
void ImpressaoCertificadoSanitarioMasquedoSorvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, sorvanta()); }
void ImpressaoCertificadoSanitarioMasquedoOrlandil(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, orlandil()); }
void ImpressaoCertificadoSanitarioMasquedoTrevala(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, trevala()); }
void ImpressaoCertificadoSanitarioErnosta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { Imprime(*F, ernosta()); }

using Form = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
// The untyped argument has to be the address of a form pointer, not the form itself: the cast
// cannot check it, and the entry dereferences it once.
void ex_impressao_certificado_sanitario_masquedo(void *F) { ImpressaoCertificadoSanitarioMasquedo(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_masquedo_sorvanta(void *F) { ImpressaoCertificadoSanitarioMasquedoSorvanta(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_masquedo_orlandil(void *F) { ImpressaoCertificadoSanitarioMasquedoOrlandil(static_cast<Form **>(F)); }
void ex_ImpressaoCertificadoSanitarioMasquedoTrevala(void *F) { ImpressaoCertificadoSanitarioMasquedoTrevala(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_ernosta(void *F) { ImpressaoCertificadoSanitarioErnosta(static_cast<Form **>(F)); }
