#pragma once
// ICMS retained on the freight service of an order shipped to another state.
#include <QVariant>

class TQuery;

class TPedidoFrete {
public:
    double FSeqPedido = 0;
    double FBase = 0;
    double FAliquota = 0;  // percent
    double FCFOP = 0;
    int FIndexGrid = 0;

    // The retained value, rate / 100 x base to the cent with ties to even; with pGravar it is
    // first stored on the order with the base, rate and CFOP (an update error propagates).
    QVariant CalcularManualRetencaoICMSFrete(bool pGravar);
};

// The retention pass over the manual per-order list: each interstate order takes its freight
// share as base, its own rate and CFOP when above 0, else the company's defaults.
void RetencaoICMSFrete(TQuery *pedidos, double aliquotaPadrao, double cfopPadrao);
