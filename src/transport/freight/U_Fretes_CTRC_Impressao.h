#pragma once
// The freight-bill list's built-in pages on its two text printers: the freight bill on the
// pre-printed form (RDprint1) when no print export is configured, and the check report of a
// bill's cargo manifests (RDprint), whose page is the printed cargo manifest.
#include "print/TextPrinter.h"

#include <vector>

class TDataSet;
class TF_Fretes_CTRC;

// The list's printer of that name ("RDprint1" or "RDprint"), made with its settings on first use.
TRDprint *ImpressoraFretes(TF_Fretes_CTRC *lista, const QString &nome);

// The observation block's text: the observation, the insurance data and the insurance role.
QString TextoObservacaoFrete(TDataSet *frete);

// One page per bill, in the order given; print mode goes straight to the printer, preview mode to
// the preview with its print button inactive.
void ImprimeFretesCTRC(TF_Fretes_CTRC *lista, const std::vector<double> &fretes, bool visualizar);

// The cargo manifest's page for the rows of `itens` (one per invoice item), with the closing
// lines in `cidade`, the city of the printing form's company. Returns whether any row printed.
bool ImprimeManifestoCarga(TRDprint *P, TDataSet *itens, const QString &cidade);

// "&Imprime Manifesto": the manifests of the list's current bill, previewed; marked printed once
// the report printed rows and ended without error.
void ImprimeConferenciaManifesto(TF_Fretes_CTRC *lista);

// Hands the manifest editor, the check report and the built-in page to the freight-bill list.
void RegistraAcoesManifesto();
