#pragma once
// "Conhecimento de Transportes Rodoviário de Cargas": a company's paper road freight bills (CTRC)
// of a period by situation, with deletion, cancel, back to pending, the releases for CT-e emission
// and alteration, print and preview; and "Informações para o Título", the accounts, cost objects,
// species and due dates of the notes and titles that printing or releasing a bill generates.
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_EntryGrid.h"
#include "framework/C_Filter.h"
#include "vcl/DBGrids.h"

#include <QDateTime>
#include <functional>
#include <vector>

// What the title dialog collected, named after gera_nota's parameters.
struct TDadosTituloFrete {
    QString objeto_custo_pagar;
    QString empenho_pagar;
    QDateTime vencimento_pagar;
    QString observacao;
    QString objeto_custo_receber;
    QString especie_cobranca_receber;
    QDateTime vencimento_receber;
    QString observacao_receber;
    QString empenho_receber;
};

// Which notes and titles a freight bill's print or release generates.
struct TRegrasTituloFrete {
    bool titulos = false;  // "gerar_titulo_frete_ctrc" = 1
    bool dentro = false;   // payer inside the group of companies
    bool fora = false;     // payer outside it, with receivables of third parties configured
    bool devido() const { return dentro || titulos || fora; }
    bool pagarAtivo() const { return (titulos || dentro) && !fora; }
    bool receberAtivo() const { return (dentro && titulos) || fora; }
};
// The rules of one freight bill.
TRegrasTituloFrete RegrasTituloFrete(double idFrete);

class TF_Fretes_CTRC;
class TF_Fretes_CTRC_Titulo;

// The actions other screens provide: the editor (new or alter), the cargo manifest of the current
// bill, the manifest's check report and the built-in page of the selected bills. Unset, their
// buttons stay disabled.
struct TAcoesFreteCTRC {
    std::function<void(TF_Fretes_CTRC *lista, bool novo)> editor;
    std::function<void(TF_Fretes_CTRC *lista)> manifesto;
    std::function<void(TF_Fretes_CTRC *lista)> conferenciaManifesto;
    std::function<void(TF_Fretes_CTRC *lista, const std::vector<double> &fretes, bool visualizar)> paginaImpressao;
};
TAcoesFreteCTRC &AcoesFreteCTRC();

class TF_Fretes_CTRC : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC(QWidget *owner = nullptr);
    ~TF_Fretes_CTRC() override;

    TQuery *Q_Fretes;
    TUpdateSQL *UPD_Fretes;
    TDataSource *DS_Fretes;
    TQuery *Q_Empresa;
    TQuery *Q_Parametros;
    TDBGrid *DBGrid1;
    TComboBox *cbEmpresa;
    TDateTimePicker *dtInicial;
    TDateTimePicker *dtFinal;
    TCheckBox *cbPendentes;
    TCheckBox *cbImpressos;
    TCheckBox *cbCancelados;
    TSpeedButton *b_Imprime;
    TSpeedButton *b_Visualiza;
    TSpeedButton *b_Cancelar;
    TSpeedButton *b_Liberar;
    TSpeedButton *b_Manifesto;
    TSpeedButton *b_ImprimeManifesto;
    TSpeedButton *b_LiberarCTe;

    bool FiltroRomaneio = false;
    TDadosTituloFrete DadosTituloFrete;
    bool Visualizar = false;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyPress(QChar &key) override;
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;

    void FiltrarTipo();
    // The company chosen in the selector (0 with none).
    double EmpresaSelecionada() const;
    void SelecionaEmpresa(double empresa);
    void LeParametros();
    void AtualizaBotoes();

    void ExcluirFretes();
    void b_CancelarClick(QObject *sender);
    void b_LiberarClick(QObject *sender);
    void b_LiberarCTeClick(QObject *sender);
    void b_ImprimeClick(QObject *sender);
    void b_VisualizaClick(QObject *sender);

    // The dialog and the checks after it; false when the action stops.
    bool ColetaDadosTitulo(double idFrete);
    // Generates each bill's notes or titles by its own rules, skipping bills that have them.
    void GerarNotasFretes(const std::vector<double> &fretes, bool marcaImpresso);

    // The ids of the selected bills in list order.
    std::vector<double> FretesSelecionados() const;
    double FreteAtual() const;

private:
    void imprime(bool visualizar);
    // Runs an action on the bills in one transaction; on failure rolls back, shows the rows as
    // stored and re-raises.
    void emTransacao(const std::function<void()> &acao);
    bool confirma(const QString &pergunta);
    bool semSelecao();
    QVariant valorFrete(double id, const QString &coluna) const;
    double m_empresaPendente = 0;
};

class TF_Fretes_CTRC_Titulo : public TFilter {
    Q_OBJECT
public:
    TF_Fretes_CTRC_Titulo(QWidget *owner, TF_Fretes_CTRC *lista, double idFrete);

    TGroupBox *gbPagar;
    TEdit *edtContaPagar;
    TLabel *lblContaPagar;
    TSpeedButton *b_ContaPagar;
    TEdit *edtObjetoPagar;
    TLabel *lblObjetoPagar;
    TSpeedButton *b_ObjetoPagar;
    TMemo *memoObsPagar;
    TLabel *lblVencPagar;
    TDateTimePicker *dtVencPagar;
    TGroupBox *gbReceber;
    TLabel *lblTituloContaReceber;
    TEdit *edtContaReceber;
    TLabel *lblContaReceber;
    TSpeedButton *b_ContaReceber;
    TEdit *edtObjetoReceber;
    TLabel *lblObjetoReceber;
    TSpeedButton *b_ObjetoReceber;
    TEdit *edtEspecie;
    TLabel *lblEspecie;
    TSpeedButton *b_Especie;
    TDateTimePicker *dtVencReceber;
    TMemo *memoObsReceber;

    int plano_contas_unificado = 0;
    TRegrasTituloFrete regras;
    // The cargo nature's settings.
    int inclui_titulo_pagar = 0;
    QVariant codigo_empenho_pagar, codigo_empenho_receber, objeto_custo_pagar, objeto_custo_receber;

    void FormShow() override;
    void B_OKClick(QObject *sender) override;
    void FormKeyPress(QChar &key) override;

    void ObjetoExit(bool pagar);
    void EspecieExit();
    void ContaExit(bool pagar);
    void VencimentoExit(bool pagar);
    // Locks or frees the cost object of a side by its ledger account.
    void verifica_conta_contabil(QChar tipo, const QString &conta);
    void PesquisaObjeto(bool pagar);
    void PesquisaEspecie();
    void PesquisaConta(bool pagar);

private:
    TF_Fretes_CTRC *m_lista;
    double m_frete;
    double m_empresa = 0;
    QString m_ufRemetente, m_ufDestinatario;
    void trava(TEdit *campo, TSpeedButton *busca, bool travado);
};

extern TF_Fretes_CTRC *F_Fretes_CTRC;
extern TF_Fretes_CTRC_Titulo *F_Fretes_CTRC_Titulo;

// Opens the list modally; with a load list, on that load list's bills from its first bill's
// emission date (the options dialog's "Editar CTRC").
void AbreFretesCTRC(QWidget *owner, double romaneio);
