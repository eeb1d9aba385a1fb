#pragma once
// The host ERP's own screens that no screen of the module opens (its menus do): the order list,
// the payables, the incoming-invoice workspace with its XML intake and print operations, the
// receivable titles, the receipt screen and the collection instructions. Each is shown on the
// host's session with the module bound in process, and the call returns when it closes.
#include <QStringList>

class QApplication;

// The names `novra_host --abre` takes, in the order the help lists them.
QStringList TelasDoHost();
// Shows the screen of that name until it closes; an unknown name is refused.
int AbreTelaDoHost(QApplication &app, const QString &nome);
