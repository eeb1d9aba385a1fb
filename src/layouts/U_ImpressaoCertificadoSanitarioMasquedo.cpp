#include "layouts/U_ImpressaoCertificadoSanitarioMasquedo.h"

#include "layouts/CertificadoTexto.h"

using namespace certificado;

namespace {

Certificado masquedo() { return {QString(), {&P1, 16, 18}, {&P2, 19, 14}}; }
Certificado sorvanta() { return {QString(), {&P3, 17, 12}, {&P3, 17, 12}}; }
Certificado orlandil()
{
    Certificado c{QString(), {&P4, 20, 16}, {&P4, 20, 16}};
    c.horaZeroX = true;
    c.anoDoisDigitos = true;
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
void ex_impressao_certificado_sanitario_masquedo(void *F) { ImpressaoCertificadoSanitarioMasquedo(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_masquedo_sorvanta(void *F) { ImpressaoCertificadoSanitarioMasquedoSorvanta(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_masquedo_orlandil(void *F) { ImpressaoCertificadoSanitarioMasquedoOrlandil(static_cast<Form **>(F)); }
void ex_ImpressaoCertificadoSanitarioMasquedoTrevala(void *F) { ImpressaoCertificadoSanitarioMasquedoTrevala(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_ernosta(void *F) { ImpressaoCertificadoSanitarioErnosta(static_cast<Form **>(F)); }
