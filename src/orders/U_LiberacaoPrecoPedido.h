#pragma once
// What the order detail hands to the price-release screens: the release list form (created with
// the detail and freed with it) and, in its detail's hand-over array, one prefilled release.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0, CODIGO_EMPRESA = 0, CODIGO_REPRESENTANTE = 0, SEQUENCIAL_TABELA_PRECO = 0, NUMERO_TABELA = 0, CODIGO_PRODUTO = 0,
           PRECO_ANTERIOR = 0, PRECO_LIBERADO = 0;
    QDate DATA;
    double COMISSAO = 0, ALTERA_COMISSAO = 0, PRECO_CUSTO_ANTERIOR = 0, PRECO_CUSTO_LIBERADO = 0, ALTERA_PRECO_CUSTO = 0, VENDA_LIBERADA = 0,
           LIBERADO_PRECO_FORA_ALCADA = 0, PESO_MINIMO_LIBERACAO = 0, SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    QString CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

// The release list form as the order detail drives it.
class TLiberacaoPrecoTelas {
public:
    virtual ~TLiberacaoPrecoTelas() = default;
    // The release detail's hand-over (`vLiberacaoTelaPedido`): one element while a release is
    // being prepared, empty otherwise.
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;
    virtual void DefineEmpresa(double codigoEmpresa) = 0;  // its company filter
    virtual void B_LocalizaClick() = 0;                     // reloads the release list
    virtual bool Localiza(double idLiberacaoPreco) = 0;     // positions the list on a release
    // The detail for a new release ("Novo") or for the current one ("Altera"), shown modally.
    virtual void B_NovoClick(bool altera) = 0;
};

// Set by the price-release screens; the order detail creates its release list through it.
extern std::function<std::shared_ptr<TLiberacaoPrecoTelas>(QWidget *owner)> CriaLiberacaoPreco;
