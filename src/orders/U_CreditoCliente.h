#pragma once
// A client's credit figures as the order screens and the load-list detail show them: the row of
// the finance figures as they are now or of the replicated credit history, and the refresh of
// that history the database is asked for before it is read.
#include <QString>
#include <QVariant>

namespace credito_cliente {

// Milliseconds between two attempts of the history refresh (tests set it to 0).
extern int PausaEntreTentativas;

// The credit row with the figures as they are now. Binds: CODIGO_CLIENTE, sequencial_categoria_pedido,
// data_entrega, sequencial_condicao_pagamento, codigo_empresa.
QString Direto();
// The same row from the client's latest history, less the value of the order sequencial_pedido.
QString Replicado();
// The credit figures as they are now, columns VALOR_CREDITO_TOTAL to VALOR_DISPONIVEL_EXIBICAO,
// read for the client row C and the category CP; each line ends with a comma but the last.
QString FigurasDiretas();
// The same figures from the latest history row H, less `valorPedido` (the value of the order
// being viewed) in the total debit.
QString FigurasHistorico(const QString &valorPedido);
// Joins, as H, the client's latest history row: among the rows of the client `cliente` (a column
// of the outer statement) with the latest update day, the one with the highest identifier.
QString UltimoHistorico(const QString &cliente);
// Asks the database, at most three times, to refresh the client's history, each attempt in a
// short transaction of its own; a failed attempt waits and is not reported.
void AtualizaHistorico(const QVariant &codigoCliente, const QVariant &codigoEmpresa);

}  // namespace credito_cliente
