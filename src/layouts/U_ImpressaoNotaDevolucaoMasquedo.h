#pragma once
// Customer Masquedo's return invoices: the Velquira plant form (company 4), the Pescoba plant form
// (company 5), Masquedo's own form for every other company, and the continuous-form entry point
// that sends each return to its company's plant form.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoMasquedoVelquira();
FormularioDevolucao FormularioDevolucaoMasquedoPescoba();
FormularioDevolucao FormularioDevolucaoMasquedo();
FormularioDevolucao FormularioDevolucaoMasquedoContinuo();
// The plants Sorvanta and Orlandil, on continuation sheets (companies 4 and 5 to their plant forms).
FormularioDevolucao FormularioDevolucaoMasquedoSorvanta();
FormularioDevolucao FormularioDevolucaoMasquedoOrlandil();
}  // namespace layout

void ImpressaoNotaDevolucaoMasquedoVelquira(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoMasquedoPescoba(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoMasquedo(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoMasquedoContinuo(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoMasquedoSorvanta(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoMasquedoOrlandil(void *tela, TRDprint *impressora);

// Called by the host's return-invoice screen with itself and its printer component.
NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo_velquira(void *tela, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo_Pecsoba(void *tela, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo(void *tela, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo_continuo(void *tela, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo_sorvanta(void *tela, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo_orlandil(void *tela, void *impressora);
