#pragma once
// The host's routing screen "Integração Roteirização": the Ravex chains of the trip-monitoring
// workspace read its focused order, its focused vehicle and its default freight through this
// interface. The screen is the host's: the host sets the instance while the screen is open and
// clears it when it closes; this module never creates one.
#include <QString>

class TF_IntegracaoPedidosRoteirizacao {
public:
    virtual ~TF_IntegracaoPedidosRoteirizacao() = default;
    // The current row of its order list (Q_Pedidos).
    virtual double SEQUENCIAL_PEDIDO() const = 0;
    virtual QString DESCRICAO_TIPO_CLIENTE() const = 0;
    // The current row of its vehicle list (qryVeiculos): the equipment code.
    virtual double CODIGO() const = 0;
    // Its parameters (Q_Parametros): the default freight modality, as its text (empty when none).
    virtual QString FRETE_PADRAO() const = 0;
};

// Null while no routing screen is open.
extern TF_IntegracaoPedidosRoteirizacao *F_IntegracaoPedidosRoteirizacao;
