#pragma once
// The sanitary certificates and transit permits of Vacorina, TLW and KVD, with a footer block on
// every page, printed on their pre-printed forms from the parameter form.
#include "module/Library.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImpressaoCertificadoSanitarioVacorina(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioAvulsoTLWBeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioKVDAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoVacorina(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoAvulsoTLWBeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoKVDAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);

NOVRA_EXPORT void ex_impressao_certificado_sanitario_vacorina(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_avulso_tlwbeef(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_kvd_alimentos(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_vacorina(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_avulso_tlwbeef(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_kvd_alimentos(void *F);
