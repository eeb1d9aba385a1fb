#pragma once
// The medium sanitary certificates of Tuvalco, its plant Norte, Vantrelo, Brascorne and Hondarvo
// and the Tuvalco transit permit, printed on their pre-printed forms from the parameter form:
// item lines with page totals and a footer block on every page, the observation after the items
// in three pieces or fitted into the foot of the item area.
#include "module/Library.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
class TQuery;

void ImpressaoCertificadoSanitarioTuvalco(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioTuvalcoNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioVantrelo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioBrascorne(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoCertificadoSanitarioHondarvo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
void ImpressaoGuiaTransitoTuvalco(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F);
// Reopens the item query on the same note ordered by product code.
void OrdenaItensPorProduto(TQuery *Q);

NOVRA_EXPORT void ex_impressao_certificado_sanitario_tuvalco(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_tuvalconorte(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_vantrelo(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_brascorne(void *F);
NOVRA_EXPORT void ex_impressao_certificado_sanitario_hondarvo(void *F);
NOVRA_EXPORT void ex_impressao_guia_transito_tuvalco(void *F);
