#pragma once
// "Detalhes Distribuição Financeira": one cost-distribution line of the incoming invoice, on the
// detail's Q_DistribuicaoCusto: its commitment (the ledger account under the unified chart), cost
// object, ledger account and value, with the invoice's totals. The line is checked by the detail
// before it is stored.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TDataSource;

namespace nota_entrada {

// Under the unified chart the commitment's code is a ledger account number; the account, of the
// company or of a company it is a branch of, decides the cost object. Its text has the binds
// CODIGO_EMPENHO and CODIGO_EMPRESA and gives POSSUI_CENTRO_CUSTO, POSSUI_OBJETO_CUSTO (number of
// linked objects), CODIGO_OBJETO_CUSTO and DESCRICAO (the object when exactly one),
// CODIGO_CONTA_CONTABIL and CONTA.
QString sqlContaContabil(const char *tag);
enum class ObjetoDaConta { Fixo, Livre, Nenhum };
// Reopens `conta` (the text above) for the commitment and company: what the account makes of the
// cost object. No account counts as one without cost centre.
ObjetoDaConta reabreContaContabil(TQuery *conta, const QVariant &empenho, const QVariant &empresa);
int objetosDaConta(TQuery *conta);  // POSSUI_OBJETO_CUSTO, 0 without an account
// The condition that account C belongs to company :EMPRESA or to a company it is a branch of.
inline constexpr const char *kContaDaEmpresa =
    "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))";
// The referenced-invoice rule on an account key (binds REFERENCIADA, SEQUENCIAL_NOTA_ENTRADA, EMPRESA;
// with `doMaterial` kind 2 takes only the item's material group, bind CODIGO_MATERIAL).
QString regraReferenciada(const char *chave, bool doMaterial = false);
// The user's active financial commitments of an expense or non-operating group for company
// :EMPRESA (binds EMPRESA, USUARIO): columns "Descrição" and "Código Empenho".
QString sqlEmpenhosDoUsuario();
// The user's cost objects (bind USUARIO; columns "Descrição", "Código", ATIVO), those linked to
// commitment :EMPENHO for :EMPRESA when `empenho` is given, to account :CONTA when `conta` is.
QString sqlObjetosDoUsuario(const QVariant &empenho, const QVariant &conta);
// The invoice's referenced-invoice kind, as the database decides it.
int notaReferenciada(const QVariant &sequencialNota);

}  // namespace nota_entrada

class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Custo_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Custo_Novo() override;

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
    int referenciada() const;  // of the detail's invoice
    // Under the unified chart the account decides whether the cost object is fixed, free or none.
    void verifica_conta_contabil(const QVariant &empenho);
    // Under the unified chart: the commitment is an active financial one of an expense or
    // non-operating group, a last-level account of the invoice's company within the
    // referenced-invoice rule; its description, Null when it is not.
    QVariant empenhoContaValida(const QVariant &empenho) const;

private:
    bool bloqueada() const;  // the invoice's situation begins with 'C', 'F' or 'R'
    void habilita(bool sim);
    // Without the unified chart: the line's account from its commitment and cost object.
    void propoeConta();
    // The statement of the cost objects the line may take, with its binds.
    QString objetosSql(QVariantMap &binds);
};

extern TF_Nota_Entrada_Detalhe_Custo_Novo *F_Nota_Entrada_Detalhe_Custo_Novo;
