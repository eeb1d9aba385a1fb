#pragma once
// "Cancelamento": the justification of a cancellation and, for notes billed from a load list whose
// orders shipped goods by label reading, the reason and what happens to those goods (the closed
// physical reception that brought them back, or the order that receives them). The result goes
// back to the workspace through its dadosCancelamento; the dialog writes nothing itself.
#include "framework/C_Global_Form5.h"
#include "vcl/Controls.h"
#include "vcl/cxGrid.h"

class TF_eDoc;
class TDataSource;

class TF_eDocCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_eDocCancelamento(QWidget *owner, TF_eDoc *workspace);

    TMemo *MemoJustificativaCancelamento;
    TPanel *pnlMotivoCancelamento;
    TRadioButton *rdbDesistenciaVenda, *rdbNovoFaturamento;
    TPanel *pnlRecepcaoFisica;
    TEdit *edtRecepcaoFisica;
    TPanel *pnlPedidoDestino;
    TEdit *edtPedidoDestino;
    TPanel *pnlDocumentosItensLeitor;
    TcxGrid *cxGridDocumentos;
    TcxGridDBTableView *cxGridDocumentosView;
    TDataSource *dtsDocumentosComLeitor;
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
    void B_SairClick(QObject *sender) override;
    void SpeedButton3Click(QObject *sender);

    void validaReimpressao(const QString &) {}
    bool validaJustificativa(const QString &justificativa);
    // Each warns and stops silently (EAbort) when the value is refused.
    void ValidarRecepcaoFisica();
    void ValidaPedidoDestino();
    bool ValidaPedido(double vOrigem, double vDestino, double vOldDestino);
    void edtPedidoDestinoExit();

private:
    void VerificaItensLeitor();
    void LimpaDocumentosLeitor();
    void ConfiguraPaineis();
    void ConfiguraMotivo();
    void LeDadosTela();
    // The selection's working columns are edited in memory only.
    void gravaLinha(const char *campo, const QVariant &valor);
    QVariant parametroEmpresa(const char *coluna) const;
    class TQuery *selecao() const;
    // The reception or destination of the single mode (the edit) or of the current row.
    int valorInformado(TEdit *edit, const char *campo) const;
    TF_eDoc *m_workspace;
};

extern TF_eDocCancelamento *F_eDocCancelamento;
