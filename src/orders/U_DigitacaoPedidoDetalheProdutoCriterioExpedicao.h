#pragma once
// "Detalhes Critério Expedição": one shipping criterion of an order item (a production or validity
// date range, or a batch number, with a quantity), typed over the item editor's criteria query.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(TF_DigitacaoPedidoDetalheProduto *editor);

    TPanel *pnlData;
    TDBDateEdit *AdrockDBDateTimeEdit1;
    TDBDateEdit *AdrockDBDateTimeEdit2;
    TPanel *pnlNumeroLote;
    TDBEdit *DBEdit1;  // batch number
    TDBEdit *DBEdit4;  // quantity

    void FormShow() override;
    void B_GravaClick(QObject *sender) override;

    // The date an edit shows, Null when it shows none.
    static QVariant DataMostrada(const TDBDateEdit *edit);

private:
    TF_DigitacaoPedidoDetalheProduto *m_editor;
};
