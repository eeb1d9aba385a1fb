#pragma once
// The item-line certificates of Quorvela, Dorvinhal and Ruvaldi and the item-line transit permits
// of Kestrova, Kestrova Mirabuena, Salvetrin, Dorvinhal and Ruvaldi, printed on their pre-printed
// forms from the parameter form: one line per item, the observation after the items and a
// closing block on every page.
#include "module/Library.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImpressaoCertificadoSanitarioQuorvela(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioDorvinhal(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioRuvaldi(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoKestrova(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoKestrovaMirabuena(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoSalvetrin(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoDorvinhal(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoRuvaldi(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);

NOVRA_EXPORT void ex_impressao_certificado_sanitario_quorvela(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_dorvinhal(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_ruvaldi(void *F);
NOVRA_EXPORT void ex_impressaoGuiaTransitoKestrova(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_kestrova_mirabuena(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_salvetrin(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_dorvinhal(void *F);
NOVRA_EXPORT void ex_ImpressaoGuiaTransitoRuvaldi(void *F);
