#pragma once
// The host ERP's own screens that no screen of the module opens (its menus do): the order list,
// the payables, the incoming-invoice workspace with its XML intake and print operations, the
// receivable titles, the receipt screen, the collection instructions and the manual-invoice
// screen that prints stand-alone invoices. Each is shown on the
// host's session with the module bound in process, and the call returns when it closes.
#include "layouts/U_Nota_Avulsa.h"

#include <QStringList>

class QApplication;

// The names `novra_host --abre` takes, in the order the help lists them.
QStringList TelasDoHost();
// Shows the screen of that name until it closes; an unknown name is refused.
int AbreTelaDoHost(QApplication &app, const QString &nome);
// The stand-alone invoice form of that export name, looked up in the module; a name that is no such
// form is refused.
TF_Nota_Avulsa::Exportacao FormularioNotaAvulsa(const QString &nome);
