#pragma once
// The Masquedo outgoing-invoice layouts on the dot-matrix page printer of the invoiced-notes form:
// the main form (86 x 160) and the plant forms Velquira (company 4) and Pescoba (company 5),
// both 96 x 150. Each prints every note handed over under NOVRA.CLAUSULA_IN key 0, one document
// per note, numbers the forms when the configuration leaves it to the layout and writes the
// printed notes back.
#include <QStringList>

class TF_Nota_Faturada;

void ImpressaoNotaSaidaMasquedo(TF_Nota_Faturada **F);
void ImpressaoNotaSaidaMasquedoVelquira(TF_Nota_Faturada **F);
void ImpressaoNotaSaidaMasquedoPescoba(TF_Nota_Faturada **F);

// The exported layout names of the module, as the configuration stores them.
QStringList ExportacoesLayoutsNotaSaida();
