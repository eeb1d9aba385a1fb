#pragma once
// The per-client order export routines a billing-file configuration can name (its COMANDO): only
// routines registered here for an order-export query are run; any other name is refused.
#include "db/Query.h"

#include <functional>

using RotinaExportacaoPedido = std::function<void(TQuery *pedido)>;

void RegistraExportacaoPedido(const QString &nome, RotinaExportacaoPedido rotina);
void RemoveExportacaoPedido(const QString &nome);
