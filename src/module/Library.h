#pragma once
// The module's life between load and unload: start-up, the host's session hand-over, the billing
// workspace entry and shut-down.
#include <QString>

class TForm;

// The exports keep the position of the host's register arguments: the first C parameter stands for
// the unused first register argument.
#define NOVRA_EXPORT extern "C" __attribute__((visibility("default")))

// Takes over the host's open session (an opaque connection handle of the database layer).
NOVRA_EXPORT void DBSync(void *unused, void *handle);
NOVRA_EXPORT void executa_faturamento(void *unused, unsigned char modal);
NOVRA_EXPORT void LibExit();
// Runs the goods-return wizard for the host's return screen (a TF_DevolucaoMercadoria), modally;
// the screen is the wizard's F_DevolucaoMercadoria while it runs.
NOVRA_EXPORT void executa_devolucao(void *unused, void *tela);
// Opens the eDoc workspace modally on the NFS-e tab for the host's service invoices (`quantas`
// note ids), handed over under the first one's id.
NOVRA_EXPORT void executa_nfse(void *unused, const double *notas, int quantas);
// Takes over the second connection of the host's global form (null: the host has closed it).
NOVRA_EXPORT void DBXSync(void *unused, void *handle);

void LibInit();
// Shows the billing form after the server-clock check (modal) or at once (not modal).
void AbreFaturamento(TForm *form, bool modal);
// Reads and deletes the host's "*BDE*" session rows, giving them back as name=value lines.
QString LeParametrosSessaoBDE();
