#pragma once
// "Detalhe Itens Exportação": one incoming note (an entry of goods received for export) whose goods
// an order item exports, with the quantity and the export registration number, typed over the
// item editor's export query.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_DigitacaoPedidoDetalheProduto;

namespace exportacao_item {

// What is left to export of the material :MATERIAL of the incoming note :NOTA: its items of export
// entry less what billed outgoing notes exported of it and less what the items of orders not
// cancelled link to it (except the link :LINK).
QString SqlSaldo();

}  // namespace exportacao_item

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProdutoExportacao(TF_DigitacaoPedidoDetalheProduto *editor);

    TDBEdit *DBEditnota;
    TSpeedButton *btnNE;
    TDBText *DBTextNota;
    TDBText *DBTextSerie;
    TDBText *DBTextData;
    TDBText *DBTextFornecedor;
    TDBEdit *DBEditRE;
    TDBEdit *DBEditqtd;

    void btnNEClick(QObject *sender);
    void DBEditnotaExit(QObject *sender);

private:
    TF_DigitacaoPedidoDetalheProduto *m_editor;
};
