#pragma once
// Cuts of order items: the cut of part of an item (recorded on the item with date, user and
// justification), and the list of a customer's pending cuts, which are discarded or reclaimed
// into the order open in the order detail after its credit checks.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "framework/U_NumEdit.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridBanded.h"

class TF_DigitacaoPedidoDetalhe;

namespace corte_pedido {

// Hand-over key of the cut items chosen for discard or reclaim.
constexpr int kChaveCortes = 19;

// The cut of `quantidade` (in the item's unit) of an item, refused as the user is told: nothing
// to cut, no justification, more than first ordered less the earlier cuts. Written as one unit
// of work (a savepoint inside the caller's transaction), never committing the caller's work.
void CortaItem(double sequencialItem, double quantidade, const QString &justificativa);

// The cuts under the hand-over key marked discarded; the number of cuts discarded.
int DescartaCortes();

// The cuts under the hand-over key reclaimed into the order: each cut's pending quantity, as far
// as the stock covers it, goes onto that order's item of the same product and unit (a new item
// when there is none) and exactly that quantity is recorded as reclaimed on the cut item. A cut
// no longer pending, or of another customer, refuses the whole reclaim. One unit of work.
void ResgataCortes(double sequencialPedido);

// The pending and discarded lists (parameters CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, LISTA_PEDIDOS).
QString SqlPendentes();
QString SqlDescartados();

}  // namespace corte_pedido

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `item`: the order detail's item query, on the item to cut.
    TF_DigitacaoPedidoCorteProduto(QWidget *owner, TDataSet *item);

    TSpeedButton *btnCortarProduto;
    TMenuItem *CortarProduto1;
    TNumEdit *nedtQtdeCortar;
    TMemo *mmJustificativa;
    TLabel *lblProduto;
    TLabel *lblQuantidade;
    TLabel *lblValorUnitario;
    TLabel *lblQuantidadeOriginal;
    TLabel *lblQuantidadeCortada;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void btnCortarProdutoClick(QObject *sender);

private:
    bool porPeso() const;
    TDataSet *m_item;
};

class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoListaCortesProdutos(QWidget *owner, TF_DigitacaoPedidoDetalhe *detalhe);

    TSpeedButton *btnRecuperar;
    TSpeedButton *btnDescartar;
    TPopupMenu *PopupMenu1;
    TMenuItem *Recuperar1;
    TMenuItem *Descartar1;
    TRadioGroup *rdgTipoFiltro;
    TPageControl *pgCtlListaCortesProdutos;
    TTabSheet *tabPendentes;
    TTabSheet *tabDescartados;
    TButton *btnSelecionarTodos;
    TButton *btnDesmarcarTodos;
    TButton *btnInverterSelecao;
    TcxGrid *grdPendentes;
    TcxGridDBBandedTableView *grdPendentesView;
    TcxGrid *grdDescartados;
    TcxGridDBBandedTableView *grdDescartadosView;
    TQuery *Q_Pendentes;
    TQuery *Q_Descartados;
    TDataSource *DS_Pendentes;
    TDataSource *DS_Descartados;

    void FormShow() override;
    void AbreListas();
    void rdgTipoFiltroClick(QObject *sender);
    void btnSelecionarTodosClick(QObject *sender);
    void btnDesmarcarTodosClick(QObject *sender);
    void btnInverterSelecaoClick(QObject *sender);
    void btnDescartarClick(QObject *sender);
    void btnRecuperarClick(QObject *sender);

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void marca(Marca m);
    // Key 19 filled with the flagged rows (with stock only when asked); the number flagged and
    // the value of those put under the key.
    int coletaMarcados(bool somenteComEstoque, double &valor);
    TF_DigitacaoPedidoDetalhe *m_detalhe;
};
