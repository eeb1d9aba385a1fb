#pragma once
// The Fonsequis service-invoice form (64 x 165): the manual service notes of the host's manual
// outgoing-invoice screen in one document, the header repeated on every page, and each note's
// electronic-document record marked once the document was really printed.
#include "module/Library.h"

class TF_Nota_Avulsa;
class TRDprint;

void ImpressaoNotaSaidaAvulsaServicoFonsequis(TF_Nota_Avulsa *tela, TRDprint *impressora);

// Called by the host with its screen and a printer component; never by configured name.
NOVRA_EXPORT void ex_impressao_nota_saida_avulsa_servico_Fonsequis(void *tela, void *impressora);
