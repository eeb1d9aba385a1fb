#pragma once
// "Cancelamento": the justification of a cancellation and, for notes billed from a load list whose
// orders shipped goods by label reading, the reason and what happens to those goods (the closed
// physical reception that brought them back, or the order that receives them). The result goes
// back to the workspace through its dadosCancelamento. Its only writes are the transfers of
// shipped boxes to the destination order, made and undone through the box-transfer form: every
// way of backing out, and a note the service does not cancel, brings those boxes back.
#include "framework/C_Global_Form5.h"
#include "vcl/Controls.h"
#include "vcl/cxGrid.h"

#include <QMap>
#include <memory>

class TF_eDoc;
class TDataSource;
class TF_ExportacaoProdutosExpedidos;

class TF_eDocCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_eDocCancelamento(QWidget *owner, TF_eDoc *workspace);

    TMemo *MemoJustificativaCancelamento;
    TPanel *pnlMotivoCancelamento;
    TRadioButton *rdbDesistenciaVenda, *rdbNovoFaturamento;
    TPanel *pnlRecepcaoFisica;
    TEdit *edtRecepcaoFisica;
    TSpeedButton *spBtnPesquisaRecepFisica;
    TPanel *pnlPedidoDestino;
    TEdit *edtPedidoDestino;
    TSpeedButton *spBtnPesquisaPedidoDestino;
    TSpeedButton *btnTranferenciaExpedicao;  // "Transferir Expedição"
    TPanel *pnlRealizouTransferencia;
    TCheckBox *ckbRealizaTransferencia;      // read only: the transfer left the note's order without boxes
    TPanel *pnlDocumentosItensLeitor;
    TcxGrid *cxGridDocumentos;
    TcxGridDBTableView *cxGridDocumentosView;
    TDataSource *dtsDocumentosComLeitor;
    // The current row's buttons: its reception and destination searches, its transfer.
    TSpeedButton *btnPesquisaRecepcaoDocumento, *btnPesquisaPedidoDestinoDocumento, *btnTranferenciaPedido;
    TSpeedButton *SpeedButton3;  // "&OK"

    QString vMotivoCancelamento;
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    int vQtdNfeSelecComLeitor = 0;
    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    double oldPedido = 0, newPedido = 0;
    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vNotaFaturamento = false;
    bool vRecepcaoAutomatica = false;
    bool vVariosDocumentosComLeitor = false;
    int imprime = 0;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void B_SairClick(QObject *sender) override;
    void SpeedButton3Click(QObject *sender);
    void rdbDesistenciaVendaClick();
    void btnTranferenciaExpedicaoClick();
    void btnTranferenciaPedidoClick();
    void spBtnPesquisaRecepFisicaClick();
    void spBtnPesquisaPedidoDestinoClick();
    void btnPesquisaRecepcaoDocumentoClick();
    void btnPesquisaPedidoDestinoDocumentoClick();
    void cxGridDocumentosKeyDown(int &key);

    void validaReimpressao(const QString &) {}
    bool validaJustificativa(const QString &justificativa);
    // Each warns and stops silently (EAbort) when the value is refused.
    void ValidarRecepcaoFisica();
    void ValidaPedidoDestino();
    bool ValidaPedido(double vOrigem, double vDestino, double vOldDestino);
    void edtPedidoDestinoExit();
    bool TransferenciaConcluida();
    QString SQLPesquisaRecepcao() const;
    QString SQLPesquisaPedidoDestino() const;

    // The transfers made from this dialog are undone; false at the first one that may not be
    // (composite or similar products still on the destination).
    bool DesfazTransferencias();
    // The current row's transfer, when it went to another order than the row now names.
    bool DesfazTransferenciaPedido();
    // After the service: the transfers of the notes it did not cancel are undone.
    bool DesfazTransferenciasNaoCanceladas();

private:
    void VerificaItensLeitor();
    void LimpaDocumentosLeitor();
    void ConfiguraPaineis();
    void ConfiguraMotivo();
    void ConfiguraTransferencia();
    void LeDadosTela();
    void posicionaNotaLeitor();
    // One transfer of a note's order to a destination; true when complete.
    bool transfere(int idNota, double origem, double destino);
    // Undoes the recorded transfer of a note, with the form of the series.
    bool desfaz(std::unique_ptr<TF_ExportacaoProdutosExpedidos> &form, int idNota);
    bool transferenciaCompleta(int pedido) const;
    void gravaNota(int idNota, const char *campo, const QVariant &valor);
    // The selection's working columns are edited in memory only.
    void gravaLinha(const char *campo, const QVariant &valor);
    QVariant parametroEmpresa(const char *coluna) const;
    class TQuery *selecao() const;
    // The reception or destination of the single mode (the edit) or of the current row.
    int valorInformado(TEdit *edit, const char *campo) const;
    TF_eDoc *m_workspace;
    struct Transferencia {
        double origem = 0, destino = 0;
    };
    QMap<int, Transferencia> m_transferencias;  // by note: the transfers made and not undone
};

extern TF_eDocCancelamento *F_eDocCancelamento;
