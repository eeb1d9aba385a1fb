#pragma once
// "Detalhes Distribuição Financeira": one cost-distribution line of the incoming invoice, on the
// detail's Q_DistribuicaoCusto: its commitment (the ledger account under the unified chart), cost
// object, ledger account and value, with the invoice's totals. The line is checked by the detail
// before it is stored.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TDataSource;

class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Custo_Novo(QWidget *owner = nullptr);

    TGroupBox *GrDestino;
    TLabel *lblEmpenho;
    TDBEdit *DBEdit2;  // CODIGO_EMPENHO
    TSpeedButton *b_empenho;
    TDBEdit *DBEdit1;  // CODIGO_OBJETO_CUSTO
    TSpeedButton *b_ObjetoCusto;
    TPanel *Panel1;
    TDBEdit *DBEdit3;  // CONTA
    TSpeedButton *b_ContaContabil;
    TPanel *Panel2;
    TDBEdit *DBEdit4;  // VALOR
    TDBText *DBTextDistribuido, *DBTextADistribuir;

    TQuery *Q_ConsultaConta;
    TQuery *Q_ContaContabil;  // under the unified chart, the account of the line's commitment
    QString v_ConsultaConta;
    int plano_contas_unificado = 0;
    bool vchecaFormShow = false;
    double new_conta = 0, old_conta = 0;

    void FormShow() override;
    void Liga(TDataSource *linhas, TDataSource *totais);
    void DBEdit2Enter(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void DBEdit1Exit(QObject *sender);
    void DBEdit3Exit(QObject *sender);
    void b_empenhoClick(QObject *sender);
    void b_ObjetoCustoClick(QObject *sender);
    void b_ContaContabilClick(QObject *sender);
    // The invoice's referenced-invoice kind, as the database decides it.
    int referenciada() const;
    // Under the unified chart the account decides whether the cost object is fixed, free or none.
    void verifica_conta_contabil(const QVariant &empenho);

private:
    bool bloqueada() const;  // the invoice's situation begins with 'C', 'F' or 'R'
    void habilita(bool sim);
    // Without the unified chart: the line's account from its commitment and cost object.
    void propoeConta();
};

extern TF_Nota_Entrada_Detalhe_Custo_Novo *F_Nota_Entrada_Detalhe_Custo_Novo;
