#pragma once
// The bank-slip layouts of the dot-matrix printer: pre-printed slip forms of Banco do Brasil,
// Bradesco, Credinosp and Real, and the form of the customer firm Quorvela. Each layout prints one
// page per row of the slip dataset its caller prepared and, once the print is confirmed, records
// the slip number and the printed state in the titles.
#include "module/Library.h"

#include <QStringList>

class TQuery;
class TRDprint;

void ImpressaoBoletoQuorvela(TQuery **Dados, TRDprint **Impressora);
void ImprimeBoletosNotaSaidaBancoDoBrasil(TQuery **Dados, TRDprint **Impressora);
void ImprimeBoletosNotaSaidaBradesco(TQuery **Dados, TRDprint **Impressora);
void ImprimeBoletosNotaSaidaCredinosp(TQuery **Dados, TRDprint **Impressora);
void ImprimeBoletosNotaSaidaReal(TQuery **Dados, TRDprint **Impressora);

// The slip entries of the module: two-argument exports (the address of the slip dataset's
// variable and of the printer component's). A bank's configured name is called only when it is
// one of them.
const QStringList &ExportacoesImpressaoBoleto();
// Calls the slip entry of that name; raises ErroCarregandoDll when it is empty, not a slip entry
// or not exported.
void ChamaExportacaoBoleto(const QString &nome, TQuery **Dados, TRDprint **Impressora);

NOVRA_EXPORT void ex_impressao_boleto_quorvela(void *Dados, void *Impressora);
NOVRA_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(void *Dados, void *Impressora);
NOVRA_EXPORT void ex_imprime_boletos_nota_saida_bradesco(void *Dados, void *Impressora);
NOVRA_EXPORT void ex_imprime_boletos_nota_saida_credinosp(void *Dados, void *Impressora);
NOVRA_EXPORT void ex_imprime_boletos_nota_saida_real(void *Dados, void *Impressora);
