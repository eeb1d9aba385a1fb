#pragma once
// The selection dialogs of an item's reservations: the pallets ("Detalhe - Seleção de Pallet") and
// the boxes ("Detalhe - Seleção de Caixas") in stock for the item's product that no order has
// reserved, marked in memory and reserved for the item with "&Reservar".
#include "framework/C_DetailGrid.h"
#include "db/UpdateSQL.h"
#include "vcl/cxGrid.h"

class TF_DigitacaoPedidoDetalheProduto;

namespace reserva_item {

// The candidate boxes of the product :sequencial_produto, one per row (`porPallet` false) or summed
// per pallet; `filtro` goes into the WHERE clause.
QString SqlCandidatos(bool porPallet, const QString &filtro = QString());

// Reserves a pallet or a box for an item. The statement itself refuses a pallet or box that is
// already reserved (a unique key per pallet and per box, and a box whose pallet is reserved), so
// two sessions can never reserve the same one: the second gets the database's error.
void ReservaPallet(const QVariant &item, const QVariant &pallet, double quantidade);
void ReservaCaixa(const QVariant &item, const QVariant &loteEntrada);

}  // namespace reserva_item

class TF_DigitacaoPedidoDetalheReservaBase : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalheReservaBase(TF_DigitacaoPedidoDetalheProduto *editor, bool porPallet);

    TQuery *Q_Selecao;
    TUpdateSQL *Upd_Selecao;
    TDataSource *DS_Selecao;
    TcxGrid *grid_Selecao;
    TcxGridDBTableView *view_Selecao;
    TSpeedButton *B_Pesquisa;
    TEdit *Word_Search;
    TButton *b_SelecionarTodos;
    TButton *b_DesmarcarTodos;
    QString SQL_Original;

    // Opens the candidates of the product.
    void AbreSelecao(double sequencialProduto);
    void B_PesquisaClick(QObject *sender);
    void b_SelecionarTodosClick(QObject *sender);
    void b_DesmarcarTodosClick(QObject *sender);
    void FormKeyPress(QChar &key) override;

protected:
    void marca(int valor);
    TF_DigitacaoPedidoDetalheProduto *m_editor;
    bool m_porPallet;
    double m_produto = 0;
};

class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DigitacaoPedidoDetalheReservaBase {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(TF_DigitacaoPedidoDetalheProduto *editor);
    void B_GravaClick(QObject *sender) override;
};

class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DigitacaoPedidoDetalheReservaBase {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(TF_DigitacaoPedidoDetalheProduto *editor);
    void B_GravaClick(QObject *sender) override;
};
