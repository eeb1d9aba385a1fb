#pragma once
// The warehouse shipment of a load list: its file imported through the sales package (every line
// checked before anything is written), the import undone, and the import state.
#include <QString>

#include <functional>

class QWidget;

// The file's lines cut by the warehouse's layout, validated and imported in one transaction.
// The file is asked for (`pedeArquivo`, empty for none) only once the warehouse's layout is
// known to be configured. A line that cannot be read (an order or product code that is not a
// number) is refused with its number before anything is written. Returns false when the file was
// refused or nothing was done.
bool ImportaArquivoRemessa(double romaneio, const std::function<QString()> &pedeArquivo, const QString &titulo);
// The import undone by the server (which commits).
void DesfazImportacaoRemessa(double romaneio);
bool RemessaImportada(double romaneio);
// The mandatory inconsistencies recorded for the load list's import.
int InconsistenciasRemessa(double romaneio);
