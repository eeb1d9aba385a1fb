#pragma once
// "Detalhes do Título a Receber": the receivable title editor. It has no query of its own for the
// title: its main table is the list's Q_Titulo_Receber and its title controls are bound to the
// list's DS_Titulo_Receber. It sets itself up on show (field access by state, origin, approval
// and user; instruction locks; tabs), saves through the list's record rules and sends a manual
// title for approval. It also lists the title's stored slips and issues a new one.
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

class TDataSource;
class TUpdateSQL;
class TF_Acompanhamento_Titulo_Receber;
class TF_Titulo_Receber_Novo;

class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TF_Titulo_Receber_Novo_Observacao_Instrucao;
class TMenuItem;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(QWidget *owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    // Header and "Documento" tab, bound to the list's data source.
    TDBRadioGroup *AdrockDBRadioGroup1;  // Origem
    TDBEdit *DBEdit11;                   // Local (CODIGO_EMPRESA_LOCAL)
    TSpeedButton *b_Local;
    TDBEdit *DBEdit30;  // Empresa
    TSpeedButton *b_empresa;
    TDBEdit *DBEdit12;  // Espécie
    TSpeedButton *B_Especie;
    TDBEdit *DBEdit1;   // Número
    TDBEdit *DBEdit2;   // Cliente
    TSpeedButton *b_cliente;
    TLabel *Label32;    // the client's CNPJ
    TDBEdit *DBEdit14;  // Emitente
    TSpeedButton *b_emitente;
    TDBEdit *DBEdit16;  // Agente
    TSpeedButton *b_representante;
    TLabel *Label4;     // "Empenho" / "Conta Contábil"
    TDBEdit *DBEdit3;   // commitment
    TSpeedButton *b_empenho;
    TLabel *lbObjetoCusto;
    TDBEdit *DBEdit15;  // cost object
    TSpeedButton *b_objeto_custo;
    TDBText *DBText15;
    TDBEdit *DBEdit8;   // collection species
    TSpeedButton *b_Especie_Cobranca;
    TDBEdit *DBEdit27;  // bank
    TSpeedButton *b_banco;
    TLabel *lbContaCorrente;
    TDBEdit *DBEdit17;  // account number
    TSpeedButton *b_conta_corrente;
    TDBText *DBText27;  // account name
    TPanel *Panel8;     // correspondent bank and account
    TDBEdit *DBEdit18, *DBEdit19;
    TDBEdit *DBEdit21, *DBEdit22, *DBEdit23;  // note number, species, series
    TLabel *lbDocumentoOrigem;
    TDBText *DBTextDocumento;  // NUMERO_DOCUMENTO of Q_Documento
    TDBEdit *DBEdit13;  // Moeda
    TSpeedButton *b_indice;
    TLabel *Label45;    // "Cotação Dia"
    TDBText *DBText28;
    TDBEdit *DBEdit4;   // Valor
    TDBText *DBTextMoeda1, *DBTextMoeda2;
    TDBEdit *DBEdit5;   // Multa
    TDBEdit *DBEdit6;   // Mora Diária
    TDBEdit *DBEdit7;   // Desconto
    TDBDateEdit *DBDateEdit4;  // "%  até"
    TDBEdit *DBEdit10;  // Despesas
    TLabel *Label5;     // "Emissão" / "Movimento"
    TDBDateEdit *AdrockDBDateTimeEdit1;  // emission
    TDBDateEdit *AdrockDBDateTimeEdit2;  // first due date
    TDBDateEdit *AdrockDBDateTimeEdit3;  // due date
    TDBMemo *DBMemo1;   // Observação
    TPanel *pMoedaNacional, *pCotacao, *pMoedaEstrangeira;
    TLabel *lbMoedaNacional, *lbMoedaEstrangeira;
    TPanel *pnlFechamentoCambio;
    TPanel *Pnl_ComissaoConversao;

    // Approval of a manual title.
    TButton *B_EnviarAprovacao;
    TPanel *pnlSituacaoAprovacao;
    TLabel *Label36;
    TDBText *DBText_DESCRICAO_SITUACAO;

    TButton *b_parcela;  // "G&erar Parcelas"

    TPageControl *PageControl1;
    TTabSheet *TabSheet1;  // Documento
    TTabSheet *TabSheet2;  // Histórico Recebimento
    TTabSheet *TabSheet3;  // Observações
    TTabSheet *TabSheet4;  // Negociação
    TTabSheet *TabSheet7;  // Lucros e Perdas
    TDBLookupComboBox *DBLookupComboBox3;  // CODIGO_INDICE_LUCRO_PERDA
    TQuery *Q_IndiceLucroPerda;
    TTabSheet *TabBoleto;  // Boleto
    TTabSheet *TabConversao;   // Conversão
    TTabSheet *TabSheet8;      // Comissão
    TTabSheet *TabCancelamento;  // Hist. Cancelamento Baixa
    TDBGrid *grdBaixa;  // DBGrid1 of the receipt history
    TDBText *DBTextBordero, *DBTextBorderoData, *DBTextBorderoValor;
    TRadioButton *rbBanco, *rbFactoring;  // the batch's counterpart
    TDBGrid *grdOrigem, *grdDestino, *grdComissao, *grdCancelamento;
    TLabel *LbNacional, *LbEstrangeira1, *LbEstrangeira2;  // "Liquidado" lines of the summary
    TLabel *Lbl_TituloConversao;
    TLabel *lbTotalOrigem, *lbTotalDestino;  // the conversion grids' sums of "Valor"
    TDBCheckBox *dbckbTitRetornaCartCobranca;
    TDBGrid *grdBoleto;
    TPanel *pnlBoletoBotao;
    TSpeedButton *btnVisualizaBoleto, *btnEnvia, *btnComplementar, *btnSubstituirBoleto;
    TSpeedButton *btnNovoBoleto;  // "Atualizar"

    TQuery *Q_Documento;
    TDataSource *DS_Documento;
    TQuery *Q_Parametros;  // CODIGO_ESPECIE_COBRANCA, JUROS_MORA, OBRIG_APROV_RECEBER_MANUAIS
    TQuery *Q_Parametro;   // every column of NOVRA_FIN.PARAMETROS of the company in the edit
    TQuery *Q_Baixa;       // the title's receipts
    TDataSource *DS_Baixa;
    TQuery *Q_Bordero;
    TDataSource *DS_Bordero;
    TQuery *Q_ConfigNovra;  // conta_moeda_internacional and the title's first two foreign receipt currencies
    TQuery *Q_Resumo;       // what was received, by currency
    TDataSource *DS_Resumo;
    TQuery *Q_Conversao, *Q_Origem, *Q_Destino;
    TDataSource *DS_Origem, *DS_Destino;
    TQuery *Q_Comissao, *Q_Comissao_Transferida;
    TDataSource *DS_Comissao;
    TQuery *Q_HistCancelamentoBaixa;
    TDataSource *DS_HistCancelamentoBaixa;
    TQuery *Q_Cotacao;
    TQuery *Q_ContaContabil;
    TQuery *qryTituloReceberBoleto;  // the title's stored slips, newest first
    TDataSource *DS_TituloReceberBoleto;
    TQuery *Q_ParametrosVenda;       // DESCONTO_ABATIMENTO_BOLETO, CODIGO_INSTRUCAO_CANCELAMENTO of the title's company
    TQuery *Q_InstrucaoValor;        // value instructions given after the title's first slip
    TQuery *Q_VerficaConversao;      // the title made by a substitute or complementary slip
    TQuery *Q_RetiradaBanco;         // whether the title has the withdrawal instruction

    // "Comentários": the collection follow-up comments, newest first, and who may delete them.
    TTabSheet *TabComentario;
    TDBGrid *DBGrid4;
    TSpeedButton *b_add_adiciona, *b_Mod_Comentario, *b_Del_comentario;
    TQuery *Q_Comentario;
    TUpdateSQL *Upd_Comentario;
    TDataSource *DS_Comentario;
    TQuery *QParametroVenda;
    TF_Acompanhamento_Titulo_Receber *F_Acompanhamento_Titulo_Receber = nullptr;
    // "Observações": lines of day, note, series and value, saved with the title.
    TDBGrid *DBGrid3;
    TSpeedButton *b_add_pagar, *b_modifica_pagar, *b_exclui_pagar;
    TQuery *Q_Observacao;
    TUpdateSQL *Upd_Observacao;
    TDataSource *DS_Observacao;

    // "Instruções": the title's collection instructions, oldest first.
    TTabSheet *TabInstrucao;
    TDBGrid *DBGrid2;
    TSpeedButton *b_add_instrucao, *b_mod_Instrucao, *b_del_instrucao;
    TMenuItem *Adiciona2, *Exclui2;
    TQuery *Q_Instrucao;
    TUpdateSQL *Upd_Instrucao;
    TDataSource *DS_Instrucao;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao *F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
    TF_Titulo_Receber_Novo_Observacao_Instrucao *F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;
    TF_GerarParcelasContasReceber *F_GerarParcelasContasReceber = nullptr;

    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    bool PesquisarConta = false;
    double OldCodBanco = 0, NewCodBanco = 0;
    double mora = 0, multa = 0;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    // The title a slip is issued for (the list's current row when the editor shows one).
    double SequencialTitulo = 0;
    // Set by the locked opener: nothing of the title can be changed and closing writes nothing.
    bool SomenteLeitura = false;

    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose(TCloseAction &action) override;
    void B_NovoClick(QObject *sender) override;
    void B_GravaClick(QObject *sender) override;
    void B_SairClick(QObject *sender) override;
    void B_EnviarAprovacaoClick(QObject *sender);
    void PageControl1Change();
    void AdrockDBRadioGroup1Change();

    // Searches of the coded fields (F3 in the edit clicks its button).
    void b_clienteClick();
    void b_empenhoClick();
    void b_representanteClick();
    void b_emitenteClick();
    void b_empresaClick();
    void b_LocalClick();
    void B_EspecieClick();
    void b_indiceClick();
    void b_Especie_CobrancaClick();
    void b_bancoClick();
    void b_objeto_custoClick();
    void b_conta_correnteClick();
    QVariant pesquisaContaCorrente(int colunaRetorno);

    // Field rules on leaving the fields.
    void DBEdit2Exit();   // client
    void DBEdit16Exit();  // agent
    void DBEdit14Exit();  // emitter
    void DBEdit12Exit();  // species
    void DBEdit13Exit();  // currency index
    void DBEdit4Exit();   // value
    void DBEdit8Exit();   // collection species
    void DBEdit17Change();
    void DBEdit17Exit();  // account number
    void DBEdit15Exit();  // cost object
    void AdrockDBDateTimeEdit2Exit();  // first due date
    void DBLookupComboBox3Exit();      // profit-and-loss index
    void b_parcelaClick();

    // The tabs' queries for the title (show set-up and tab change).
    void AbreHistorico(const QVariant &chave);
    void AbreConversao(const QVariant &chave);
    void AbreComissao(const QVariant &chave);
    void Q_BorderoAfterOpen();
    // The summary's currency captions by what the title was received in.
    void RotulaResumo(bool estrangeira);

    // Field rules the show set-up runs as if the user had passed the fields.
    void DBEdit3Exit();   // commitment
    void DBEdit30Exit();  // company
    void DBEdit11Exit();  // local company
    void DBEdit27Enter();  // bank
    void DBEdit27Exit();
    void AjustaDataEmissao();
    // An emission date accepted by the window stays as it is.
    void TravaDataEmissao() { campoEditavel(AdrockDBDateTimeEdit1, false); }
    void ExibePaineisMoeda(bool estrangeira);

    void verifica_conta_contabil(const QVariant &codigo_empenho);
    bool BuscarDadosConta(double sequencialContaCorrente);
    void HabilitaCamposTitulo(bool habilita);
    void AjustaDataDesconto();
    void HabilitaDesconto(bool habilita);
    void HabilitaEmpresaLocal(bool habilita);
    bool ExisteInstrucaoCampo(const QString &campo);
    void FocaPrimeiroCampoEditavel();
    void ConfiguraAprovacao();
    void PintaSituacaoAprovacao();
    double CotacaoIndiceHoje(const QVariant &indice);

    // The origin items (their values in order) and whether one is enabled.
    QStringList OrigensValores() const;
    bool OrigemHabilitada(int item) const;
    void HabilitaOrigem(int item, bool habilita);

    // After an instruction changed the stored title: the row is read again as stored, without
    // writing anything, and is back in edit. RecarregaTituloReceber is the hook the instruction
    // buttons hand to their dialog for it.
    void AtualizaTituloReceber();
    std::function<void(bool)> RecarregaTituloReceber = [this](bool) { AtualizaTituloReceber(); };

    // Opens the editor on a row another screen has already inserted and filled in the list's query.
    void AbreRegistroPreparado(TQuery *&MTable);

    // Comments and observation lines.
    void AbreComentarios(const QVariant &chave);
    void AbreObservacoes(const QVariant &chave);
    void b_add_adicionaClick();
    void b_Mod_ComentarioClick();
    void b_exclui_comentarioClick();
    void DBGrid4DblClick();
    void Q_ComentarioAfterInsert();
    void b_add_pagarClick();
    void b_modifica_pagarClick();
    void b_exclui_pagarClick();
    void Q_ObservacaoAfterInsert();
    void Q_ObservacaoAfterPost();
    void Q_ObservacaoAfterOpen();
    // Instructions.
    void AbreInstrucoes();
    void b_add_instrucaoClick();
    void b_mod_InstrucaoClick();
    void b_del_instrucaoClick();
    void Adiciona2Click();
    void Exclui2Click();
    void DBGrid2DblCick();
    void Q_InstrucaoAfterInsert();
    void Q_InstrucaoBeforePost();
    void Q_InstrucaoAfterPost();
    void Q_InstrucaoBeforeDelete();
    void Q_InstrucaoAfterScroll();
    // Inside the title's save: the observation lines are written with it.
    void GravaObservacoes();
    void Grava() override;

    // The stored slips and the company's slip parameters opened for a title.
    void AbreTitulo(double sequencialTitulo);
    // "Atualizar": a new slip through the slip dialog, when the title has no receipts, no value
    // changed after its slip, and its configuration is approved.
    void btnNovoBoletoClick(QObject *sender);
    void btnVisualizaBoletoClick(QObject *sender);
    void btnEnviaClick(QObject *sender);
    void btnComplementarClick(QObject *sender);
    void btnSubstituirBoletoClick(QObject *sender);
    void BoletoComplementarOuSubstituto(const QString &processo);
    // "Serasa/PEFIN".
    TTabSheet *TabSerasa;
    TDBGrid *grdOrigemSerasa, *grdBoletoSerasa;
    TQuery *Q_OrigemSerasa, *Q_BoletoSerasa;
    TDataSource *DS_BoletoSerasa;
    TSpeedButton *btnVisualizaBoletoSerasa;
    void AbreSerasa();
    void btnVisualizaBoletoSerasaClick(QObject *sender);
    // The slip buttons the tab's rule enables.
    std::vector<TSpeedButton *> BotoesBoleto() const;
    void BloqueiaBoletoAutorizado();
    // Refuses (with an abort) a title whose invoice's electronic document is not authorised.
    void VerificaSituacaoNota(double p_sequencial_titulo_receber);
    bool PossuiRecebimento();
    bool PossuiBoleto();
    void OfereceNovoBoleto();

private:
    TF_Titulo_Receber_Novo *lista() const;
    TDataSource *fonte() const;
    void ligaPesquisas();
    void criaHistorico();
    void criaNotas();
    void criaInstrucoes();
    void criaBoleto();
    void criaSerasa();
    void GravaTituloAntes(bool soModificado);
    void ReavaliaTravasInstrucao();
    QVariant pesquisa(const QString &sql, int resultado, bool porPalavra, const QVariantMap &binds = {});
    void campoEditavel(QWidget *edit, bool editavel);
    void trava(std::initializer_list<QWidget *> controles, bool editavel);
    void AcessoPorOrigem();
    void TravaSomenteLeitura();
    bool m_mostrando = false;
};

extern TF_Titulo_Receber_Novo_Detalhe *F_Titulo_Receber_Novo_Detalhe;
