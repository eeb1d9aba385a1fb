#pragma once
// The full-page sanitary certificates of Masquedo, its plants Sorvanta and Orlandil, Masquedo
// Trevala and Ernosta, printed on their pre-printed forms from the parameter form.
#include "module/Library.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImpressaoCertificadoSanitarioMasquedo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioMasquedoSorvanta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioMasquedoOrlandil(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioMasquedoTrevala(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioErnosta(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);

NOVRA_EXPORT void ex_impressao_certificado_sanitario_masquedo(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_masquedo_sorvanta(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_masquedo_orlandil(void *F);
NOVRA_EXPORT void ex_ImpressaoCertificadoSanitarioMasquedoTrevala(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_ernosta(void *F);
