#pragma once
// The full-page transit permits of Masquedo, its plant Sorvanta, Masquedo Trevala, Fonsequi and
// Trevala, printed on their pre-printed forms from the parameter form.
#include "module/Library.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImpressaoGuiaTransitoMasquedo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoMasquedoSorvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoMasquedoTrevala(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoFonsequi(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoTrevala(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);

NOVRA_EXPORT void ex_impressao_guia_transito_masquedo(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_masquedo_sorvanta(void *F);
NOVRA_EXPORT void ex_ImpressaoGuiaTransitoMasquedoTrevala(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_fonsequi(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_trevala(void *F);
