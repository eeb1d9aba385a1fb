#pragma once
// "Remessa Formação Lote": ties the items of an export order of a load list to the batch-formation
// NF-e they leave from, with the exported quantity and the export registration number (RE).
#include "db/DataSource.h"
#include "db/MemoryData.h"
#include "framework/C_Global_Form5.h"
#include "vcl/cxGrid.h"

class TF_FaturamentoRemessaFormacaoLote : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoRemessaFormacaoLote(QWidget *owner = nullptr);

    double FSequencialRomaneio = 0;
    double FSequencialPedido = 0, FSequencialPedidoOLD = 0;
    double FIDNotaFiscal = 0, FIDNotaFiscalOld = 0;
    double FNumeroNFe = 0, FNumeroNFeOld = 0;

    TLabel *lblRomaneio;
    TEdit *edtPedido;
    TSpeedButton *btnPesquisaPedido;
    TLabel *lblNomeCliente;
    TEdit *edtNFeLote;
    TSpeedButton *btnPesquisaNFeLote;
    TLabel *lblNomeDestinatario;
    TEdit *edtNumeroRE;
    TcxGrid *grdItens;
    TcxGridDBTableView *viewItens;
    TButton *btnOk;
    TButton *btnCancelar;
    TPanel *pnlAguarde;
    TRxMemoryData *Q_Itens;
    TDataSource *DS_Itens;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void edtPedidoExit(QObject *sender);
    void btnPesquisaPedidoClick(QObject *sender);
    void btnPesquisaNFeLoteClick(QObject *sender);
    void edtNFeLoteEnter(QObject *sender);
    void edtNFeLoteExit(QObject *sender);
    void edtNumeroREExit(QObject *sender);
    void Q_ItensBeforePost(TDataSet *dataSet);
    void btnOkClick(QObject *sender);

private:
    // The batch note emptied: no note, no items, the RE locked.
    void limpaNFeLote();
    void carregaItens();
    static double valor(const TEdit *edit);
};

namespace remessa_lote_sql {

// A batch-formation item of an NF-e (alias `alias`): its CFOP, as an integer, is a nature of
// operation marked for batch formation.
QString itemLote(const QString &alias);
// The quantity exported from the outgoing note `nota` (an SQL expression), with a further
// condition on the tie E; `consumo` counts only orders neither cancelled nor returned.
QString exportado(const QString &nota, bool consumo, const QString &condicao);

}  // namespace remessa_lote_sql
