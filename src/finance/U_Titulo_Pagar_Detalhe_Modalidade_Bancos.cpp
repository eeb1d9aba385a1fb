// The steps of the modality form that the per-bank database
// tabs and the favoured defaults fill in. Until then each leaves the row as it is.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeBanrisul() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposBanrisul() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeSafra() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSafra() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeSofisa() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSofisa() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::MapeiaModalidadeSicoob() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaCamposSicoob() {}
void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesFavorecido() {}
