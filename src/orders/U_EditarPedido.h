#pragma once
// One order of a load list opened in the order detail, from the billing workspace: the order list
// is created unshown as the holder of that order's header, the detail edits it modally, and both
// forms are gone when this returns.
#include <QDate>

class QWidget;

void EditarPedidoRomaneio(QWidget *owner, double codigoEmpresa, double sequencialPedido, const QDate &dataEmissao);
