#pragma once
// Requests for a new credit limit of a customer: the list of requests by period and customer,
// and the request editor with the customer's credit situation. Requests start pending; credit
// analysis, outside the module, evaluates and approves them.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_DetailGrid.h"
#include "framework/C_EntryGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridBanded.h"

class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

namespace solicitacao_limite {
QString SqlPrincipal();
// The names the list shows for a situation and an origin.
QString NomeSituacao(const QString &situacao);
QString NomeOrigem(const QString &origem);
}  // namespace solicitacao_limite

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(QWidget *owner = nullptr);
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    TDateTimePicker *edtDataInicial;
    TDateTimePicker *edtDataFinal;
    TEdit *edtCliente;
    TLabel *lblCliente;
    TSpeedButton *B_ClienteSolicitaLimite;
    TcxGrid *gridManutencaoCredito;
    TcxGridDBBandedTableView *gridManutencaoCreditoView;
    TQuery *Q_ValidaUsuario;

    void FormCreate() override;
    void FormShow() override;
    void B_LocalizaClick(QObject *sender) override;
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void edtClienteExit(QObject *sender);
    void B_ClienteSolicitaLimiteClick(QObject *sender);
    void MainTableAfterOpen(TDataSet *dataSet) override;
    // Reopens the list with the filter's period and customer.
    void AbreLista();
    // False (the form closed after the error) when the sales parameter or the user's right is off.
    bool VerificaPermissao();

private:
    void MainTableAfterInsert(TDataSet *dataSet);
};

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(QWidget *owner = nullptr);

    TDBEdit *DBE_Codigo;
    TSpeedButton *B_ProcuraCliente;
    TLabel *LBL_CNPJ;
    TLabel *LBL_RazaoSocial;
    TDBText *DBT_CNPJ;
    TDBText *DBT_RazaoSocial;
    TDBText *DBT_NomeFantasia;
    TDBEdit *DBE_LimiteSolicitado;
    TDBMemo *DBM_Motivo;
    TDBText *DBT_Situacao;
    TDBText *DBT_Usuario;
    TDBText *DBT_DataSituacao;
    TDBText *DBT_UsuarioAprovacao;
    TDBText *DBT_Origem;
    TGroupBox *gbSituacaoCliente;
    QWidget *pnlRede;
    TLabel *lblDescricaoSituacao;
    TLabel *lblSaldo, *lblDebito, *lblLimiteCredito, *lblTolerancia, *lblLimitePedido, *lblPedidosPendentes;
    TLabel *lblSaldoRede, *lblDebitoRede, *lblLimiteCreditoRede, *lblToleranciaRede, *lblLimitePedidoRede, *lblPedidosPendentesRede;
    TQuery *Q_Situacao_Cliente;
    TDataSource *DS_Principal;

    // A new request of the customer with the origin given, shown modally (the list's query).
    void DadosCliente(double ACodigoCliente, const QString &AOrigem);
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void DBE_CodigoExit(QObject *sender);
    void B_ProcuraClienteClick(QObject *sender);

    TF_Solicita_Alteracao_Limite_Credito *Lista = nullptr;

private:
    void configuraPessoa(const QString &tipo);
    void mostraSituacaoCliente();
};

extern TF_Solicita_Alteracao_Limite_Credito *F_Solicita_Alteracao_Limite_Credito;
extern TF_Solicita_Alteracao_Limite_Credito_Detalhe *F_Solicita_Alteracao_Limite_Credito_Detalhe;
