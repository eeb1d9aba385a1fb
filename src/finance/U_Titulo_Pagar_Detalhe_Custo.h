#pragma once
// "Distribuição Financeira": the dialog of one cost line of a payable title. It holds no data of
// its own: its controls edit the title editor's current line, and its account query tells the
// editor's line rules how many cost objects the line's ledger account has.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(QWidget *owner = nullptr);

    TDBText *txtDistribuido, *txtADistribuir;
    TDBEdit *edtValor;
    TGroupBox *grpDestino;
    TLabel *lblEmpenho;
    TDBEdit *edtEmpenho;
    TSpeedButton *b_Empenho;
    TDBText *txtEmpenho;
    TDBEdit *edtObjetoCusto;
    TSpeedButton *b_ObjetoCusto;
    TDBText *txtObjetoCusto;
    TLabel *lblConta;
    TDBMemo *memObservacao;
    TPanel *pnlHistorico;
    TDBEdit *edtHistorico;
    TSpeedButton *b_Historico;
    TDBText *txtHistorico;
    TQuery *Q_ContaContabil;
    int plano_contas_unificado = 0;

    // Binds the controls to the editor's line and totals.
    void LigaDados(TDataSource *linha, TDataSource *totais);
    // The account of the commitment in the title's company: fills, clears or locks the object.
    void verifica_conta_contabil(const QVariant &codigo_empenho);
    int possui_objeto_custo() const;
    int possui_centro_custo() const;
    void EmpenhoExit();
    void ObjetoCustoExit();
    void HistoricoExit();
    void b_EmpenhoClick();
    void b_ObjetoCustoClick();
    void b_HistoricoClick();

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void B_GravaClick(QObject *sender) override;

private:
    TDataSet *linha() const;
    QVariant empresaTitulo() const;
    bool devolucao() const;
    void mostraConta();
};

extern TF_Titulo_Pagar_Detalhe_Custo *F_Titulo_Pagar_Detalhe_Custo;
