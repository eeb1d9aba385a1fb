#pragma once
// The Ravex operations behind the host's routing screen: the order with its client type (reference
// group), client (reference point), products and items, and the vehicle with its type and carrier.
// They register themselves by name in the workspace's operation registry; the chains "Envia
// Pedidos" and "Envia Carga" call them by name. The bodies they send, from the current rows of
// their selections, are reachable on their own.
#include <QString>

class TF_IntegracaoMonitoramentoViagens;

// openQuerys "EnviaPedidoRavex": the routing screen's focused order and its client read again,
// vSequencialPedido, vCodigoCliente and vSequencialTipoCliente set from them.
void ReabrePedidoRavex(TF_IntegracaoMonitoramentoViagens &t);

QString CorpoGrupoReferencia(TF_IntegracaoMonitoramentoViagens &t);
// Of the order's client (enviarPontoReferencia and alterarPontoReferencia).
QString CorpoPontoReferencia(TF_IntegracaoMonitoramentoViagens &t);
// Of the product of vSequencialProduto among the order's items.
QString CorpoProduto(TF_IntegracaoMonitoramentoViagens &t);
// Of the order, its weight read again.
QString CorpoPedido(TF_IntegracaoMonitoramentoViagens &t);
// Of the item of vSequencialItemPedido.
QString CorpoItemPedido(TF_IntegracaoMonitoramentoViagens &t);
// Of the routing screen's focused vehicle.
QString CorpoTipoVeiculo(TF_IntegracaoMonitoramentoViagens &t);
QString CorpoVeiculo(TF_IntegracaoMonitoramentoViagens &t);
QString CorpoAlteracaoVeiculo(TF_IntegracaoMonitoramentoViagens &t);
