#pragma once
// What the service-invoice layout reads of the host's manual outgoing-invoice screen: the manual
// notes handed over under NOVRA.CLAUSULA_IN key 3, the service items of one note and its ISS
// taxation. The host owns the screen; this is the part of it the layout relies on.
#include "sys/Component.h"

class TQuery;

class TF_Nota_Avulsa : public TComponent {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa(QObject *owner = nullptr);

    TQuery *Q_NotaSaida;
    TQuery *Q_Itens;       // parameter SEQUENCIAL_NOTA_SAIDA
    TQuery *Q_Tributacao;  // parameter SEQUENCIAL_NOTA_SAIDA
};

// The host's screen while it is open; empty otherwise. The slips of invoiced notes read their
// titles by note instead of by order while it is open.
extern TF_Nota_Avulsa *F_Nota_Avulsa;
