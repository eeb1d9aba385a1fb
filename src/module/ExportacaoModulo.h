#pragma once
// The print-entry contract: a configuration column names one of the module's own exports, which is
// looked up by that exact name on the module's own handle and called with a reference to the form
// it prints from.
#include "db/DatabaseError.h"

#include <QString>
#include <QStringList>

// A configured export that cannot be called; callers catch it and show their own message.
class ErroCarregandoDll : public Exception {
public:
    ErroCarregandoDll() : Exception(QStringLiteral("erro tratado")) {}
};

// The handle of the library (or program) this code was linked into; null when it has none.
void *HandleProprioModulo();
// The module's own export of that exact (case-sensitive) name, or null.
void *ExportacaoPropria(const QString &nome);
// The module's print entries: the one-argument exports that take the address of the form they
// print from. A configured name is called only when it is one of them, so a configuration naming
// any other export (of another signature) never reaches it.
const QStringList &ExportacoesImpressao();
// The print entries the host calls itself with arguments of its own (a screen and a printer
// component); a configured name never reaches them.
const QStringList &ExportacoesHost();
// Reads the configuration column, trims it and calls the print entry of that name with the
// argument; raises ErroCarregandoDll when the name is empty, not a print entry or not exported.
void ChamaExportacaoConfigurada(const QString &coluna, void *argumento);
// Whether ChamaExportacaoConfigurada would reach an export for that column (checked by callers
// that must not start work an unreachable export would leave half done).
bool ExportacaoConfiguradaDisponivel(const QString &coluna);

// The incoming-note print entries: exports taking the workspace, its text printer and the note's
// key as a double. The module itself has none; an installation's own export (or a test's) is
// listed here before a configuration may name it.
QStringList &ExportacoesImpressaoNotaEntrada();
// Reads the configuration column, trims it and calls the incoming-note print entry of that name;
// raises ErroCarregandoDll when the name is empty, not such an entry or not exported.
void ChamaExportacaoConfigurada(const QString &coluna, void *form, void *impressora, double chave);
