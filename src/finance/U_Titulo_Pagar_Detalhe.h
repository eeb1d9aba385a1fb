#pragma once
// "Título a Pagar": the editor of one payable title over the list's title dataset. It holds what
// its openers and the title rules rely on: the opening flags, the save answer read back by the
// incoming-note detail, the origin choice and the controls the rules focus, lock or enable.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "print/Report.h"

#include <QDate>
#include <functional>

// What the opener tells the editor before it shows it; the editor reads nothing else of its opener.
struct TContextoTituloPagar {
    bool juntoNotaEntrada = false;   // opened beside the incoming-note detail
    QString modoNota;                // the detail's mode: "Adiciona", "AdicionaImpostoRetido", "Modifica"
    QString insereDataVencimento;    // "S" when the note gave the due date
    bool listaVisivel = false;       // the payables list is on screen
    bool titulo = false;             // the detail added the title from the note's due dates
    int utiliza_devolucao = 0;       // goods-return mode
    double empresaDevolucao = 0, fornecedorDevolucao = 0, valorDevolucao = 0;
    // The list's rule for a typed issue date on the current row.
    std::function<bool()> habilitarDataEmissao;
    // The list searched again for the instalments generated from the title.
    std::function<void()> pesquisaParcelas;
};

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget *owner = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    TDataSource *DS_TituloPagar = nullptr;
    TDBEdit *DBEdit20;        // company
    TSpeedButton *b_Empresa;
    TDBEdit *DBEdit15;        // species code
    TDBEdit *DBEdit1;         // number
    TDBEdit *DBEdit2;         // supplier
    TDBEdit *DBEdit7;         // value
    TDBDateEdit *DBDateEdit1;  // issue date
    TLabel *lblEmissao;
    TDBDateEdit *DBDateEdit3;  // due date
    TDBDateEdit *DBDateEdit2;  // original due date
    TDBEdit *DBEdit13;        // collection local
    TSpeedButton *B_Local;
    TSpeedButton *B_Especie;
    TSpeedButton *b_Fornecedor;
    TDBEdit *DBEdit4;         // index
    TSpeedButton *b_indice;
    TDBEdit *dbMultaPerc, *DBEdit8;   // fine percent and amount
    TDBEdit *dbMoraPerc, *DBEdit9;    // mora percent and daily amount
    TDBEdit *DBEdit12;        // interest
    TDBEdit *DBEdit14;        // expenses
    TDBEdit *DBEdit16;        // daily discount
    TDBEdit *dbEdtTaxaBoleto;
    TDBEdit *DBEdit11;        // bank title number
    TDBMemo *edmObservacaoPagEletronico;
    TDBEdit *AdrockDBCalcEdit4;  // discount
    TDBDateEdit *DBDateEdit4;  // discount limit
    TDBMemo *edmObservacao;
    TRadioGroup *RG_Origem;
    TSpeedButton *b_parcela;
    TLabel *Label32;           // header label shown with the "Nota Entrada" page
    TDBEdit *DBEdit10;         // bank
    TSpeedButton *b_Banco;
    TLabel *Label40;           // contract
    TDBEdit *DBEdit18;
    TSpeedButton *B_Contrato;
    TLabel *lblDocumento;      // enrolment of the academic origin
    TDBEdit *dbdtDocumento;
    TSpeedButton *b_Matricula;
    TDBComboBox *DBComboBox1;  // discount type
    TLabel *lblCotacaoDia;
    TDBText *txtCotacaoDia;
    TPanel *pnlFechamentoCambio;
    TDBDateEdit *cxDBDateEdit1;  // exchange closing date and rate
    TDBEdit *DBEdit3;
    // Who created, endorsed, approved and redirected the title, and when (read only).
    TDBText *txtUsuarioCriacao, *txtDataCriacao, *txtUsuarioVisto, *txtDataVisto;
    TDBText *txtUsuarioAprovacao, *txtDataAprovacao, *txtUsuarioRedirecionamento, *txtDataRedirecionamento;
    // The header panel: company to origin; the other fields are on the "Documento" page.
    TPanel *Panel1;
    // The two observations, one page each on the "Documento" page.
    TPageControl *pgcObservacao;
    TTabSheet *tbsObservacao, *tbsObservacaoPagEletronico;
    TPageControl *PageControl1;
    // A field of the "Documento" page focused from any page: its page is brought forward first.
    void FocaDocumento(QWidget *campo);
    TTabSheet *TabSheet1;      // "Documento"
    TTabSheet *TabSheet2;      // "Distribuição Financeira"
    TTabSheet *tbFavorecido;
    TTabSheet *TabSheet4;      // "Modalidade Pagamento"
    TTabSheet *TabSheet3;      // "Histórico Pagamento"
    TTabSheet *TabSheet6;      // "Nota Entrada"
    TDBEdit *edtFavorecido;
    TSpeedButton *btnFavorecido;
    TLabel *lblCgcFavorecido;
    TDBEdit *edtCgcFavorecido;
    TSpeedButton *b_imprimir;
    TLabel *lblMoedaNacional;  // "Moeda Nacional" of the payment history
    TQuery *Q_Baixa;           // payment history of the title
    QString sql_baixa;
    int oldOrigem = -1;

    bool AtivaOuDesativa = false;
    bool v_nota_entrada_fechado = false;
    bool nao_gravou = false;
    int gerou_parcela = 0;
    bool altera_distribuicao = false;
    TContextoTituloPagar Contexto;

    // The workstation's date: defaults of new rows and the local net value.
    std::function<QDate()> DataEstacao = [] { return QDate::currentDate(); };

    // The five satellite forms, created with the editor and released with it.
    QList<TForm *> Satelites() const;

    // Net value of the title today (Null without an original due date) and its refresh.
    QVariant CalculaValorAtualizado() const;
    void Calcula_Valor_Liquido();
    // Exit rules of the identity fields.
    static QString LimpaNumero(const QString &texto);
    void NumeroExit();
    void EspecieExit();
    void FornecedorExit();
    void EmpresaExit();
    void LocalExit();
    void BancoExit();
    void ContratoExit();
    void FavorecidoExit();
    void VencimentoOriginalExit();
    void VencimentoExit();
    void VerificaLimiteDesconto();
    void RotuloCgcFavorecido();
    void VerificaEmpresaPermitida(const QVariant &empresa, QWidget *campo);
    void DefineLocalCobrancaUsuario();
    // The lookups of the code fields: each focuses its edit, writes the pick and runs the exit.
    void b_EmpresaClick();
    void B_LocalClick();
    void B_EspecieClick();
    void b_FornecedorClick();
    void b_BancoClick();
    void B_ContratoClick();
    void b_MatriculaClick();
    void btnFavorecidoClick();
    void b_indiceClick();
    // The origin group: entering keeps the item, a click applies its rules, a change its pages.
    void RG_OrigemEnter();
    void RG_OrigemClick();
    void RG_OrigemChange();
    void RG_OrigemExit();
    // Linked incoming notes of the stored title, and their removal when the origin changed.
    int NotasVinculadas() const;
    bool RemoveNotasAoGravar() const { return m_removeNotas; }
    void AplicaRemocaoNotas();
    void PageControl1Change();
    void AbreHistoricoPagamento();
    void B_NovoClick(QObject *sender) override;
    // Exit rules of the money fields.
    void ValorExit();
    void JurosMultaExit();
    void JurosMoraExit();
    void ValorJurosExit();
    void DescontoDiarioExit();
    void DescontoExit();
    void TipoDescontoExit();
    void LimiteDoDesconto(QWidget *seguinte);
    void MultaExit();  // also the discount limit's
    void IndiceExit();
    void VerificaFechamentoCambio();
    double ValorIndiceHoje(const QVariant &indice);
    static QString CifraMoeda(const QVariant &indice);
    double TotalPagoTitulo();
    // "Cotação Dia" shown for a currency other than the two configured; computed on the index exit.
    void MostraCotacaoDia(bool calcula);

    // The origin codes of RG_Origem's items, in their order.
    QStringList CodigosOrigem;
    int IndiceOrigem(const QString &codigo) const { return int(CodigosOrigem.indexOf(codigo)); }
    void HabilitaItemOrigem(const QString &codigo, bool habilita);
    bool ItemOrigemHabilitado(const QString &codigo) const;

    // Cost distribution page: the title's lines, their totals, the rateio panel and the rules
    // every line passes before it is stored.
    TQuery *Q_Custo_Titulo_Pagar = nullptr;
    TQuery *Q_Total_Custo = nullptr;
    TDataSource *DS_Custo_Titulo_Pagar = nullptr;
    TDataSource *DS_Total_Custo = nullptr;
    TDBGrid *GridCusto = nullptr;
    TSpeedButton *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr;
    TMenuItem *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui1 = nullptr;  // the cost grid's menu
    TLabel *lblValorTitulo = nullptr, *lblDistribuido = nullptr, *lblADistribuir = nullptr;
    TPanel *pnlRateio = nullptr;
    TEdit *edtTabelaRateio = nullptr;
    TLabel *lblTabelaRateio = nullptr;
    TSpeedButton *b_TabelaRateio = nullptr, *b_AplicaRateio = nullptr;
    int plano_contas_unificado = 0;
    void MontaDistribuicao();
    void AbreCustoTitulo();
    void AbreTotalCusto();
    bool VerificaPermissaoDistribuicao(int acao);
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void GeraCustoTituloPagar();
    bool Verifica_Rateio();
    bool TituloProtegidoNota();
    void ValidaLinhaCusto(TDataSet *linha);
    void TabelaRateioExit();
    void b_TabelaRateioClick();
    void b_AplicaRateioClick();
    void b_parcelaClick();
    // Conversion, quotation and advances of the title (read-only).
    TQuery *Q_Cotacao = nullptr, *Q_ConversaoOrigem = nullptr, *Q_ConversaoDestino = nullptr;
    TQuery *Q_TitulosAdiantamento = nullptr, *Q_Total = nullptr;
    TTabSheet *tbs_Conversao = nullptr, *tabTitulosAdiantamento = nullptr;
    TDBGrid *GridConversaoOrigem = nullptr, *GridConversaoDestino = nullptr, *GridTitulosAdiantamento = nullptr;
    TLabel *lblTotalPago = nullptr;
    // The advance's balance (advance titles only), on the compensation tab.
    TPanel *pnlSaldoAdiantamento = nullptr;
    TDBText *txtValorAdiantamento = nullptr, *txtCompensado = nullptr, *txtRessarcido = nullptr, *txtSaldoAdiantamento = nullptr;
    void MontaConversao();
    void AbreCotacao();
    void AbreConversaoAdiantamentos();
    void AbreSaldoAdiantamento();
    // Text colour and weight of a conversion grid's row: navy bold for this title's own row.
    std::pair<QColor, bool> EstiloLinhaConversao(TDataSet *ds, int linha) const;

    // "Modalidade Pagamento": the title's payment modalities with their totals, the portfolio
    // value they leave, and the rules a modality passes before it is stored.
    TQuery *Q_Titulo_Modalidade = nullptr, *Q_Total_Modalidade = nullptr;
    TDataSource *DS_Titulo_Modalidade = nullptr;
    TDBGrid *GridModalidade = nullptr;
    TSpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    TLabel *lblValorCarteira = nullptr;
    void MontaModalidade();
    void AbreModalidade();
    void AbreTotalModalidade();
    void ModalidadeAfterOpen();
    void ModalidadeAfterInsert(TDataSet *ds);
    void ValidaModalidade(TDataSet *ds);
    void ValidaDocumentoFavorecido(TDataSet *ds);
    static double ArredondaDecimais(double valor);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // Binds the controls to the list's title dataset.
    void LigaDados(TDataSource *fonte);

    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void Grava() override;
    void B_GravaClick(QObject *sender) override;
    void FormDestroy() override;
    // Whether the minimum due-date term lets the editor close; shows why when not.
    bool PrazoMinimoPermite();
    // Writes the title at once and keeps it in edit state.
    void Gravar(TQuery *tabela);
    // The show's control state and its undoing on close.
    void AplicaEstado();
    void HabilitaTudo();
    void AtivaDesativaControle();
    void desabilita_origem_avulso();
    void AjustaDataEmissao();
    void habilita_origem_previsao();

    // Occurrences, attachments and incoming notes of the title, its cancellation histories and
    // the payment history's summary and print (their own units).
    TTabSheet *TabSheet5 = nullptr;     // "Ocorrências"
    TTabSheet *tabAnexos = nullptr;     // "Anexos"
    TTabSheet *TabSheet7 = nullptr;     // "Histórico Cancelamento PagFor"
    TTabSheet *tbHistoricoCancelamentoBaixa = nullptr;
    TQuery *Q_Ocorrencia = nullptr, *Q_Anexos = nullptr, *Q_NotaEntrada = nullptr, *Q_TipoBaixa = nullptr;
    TQuery *Q_CancelamentoPagFor = nullptr, *Q_CancelamentoBaixa = nullptr;
    TDataSource *DS_Ocorrencia = nullptr, *DS_Anexos = nullptr, *DS_NotaEntrada = nullptr;
    TDBGrid *GridOcorrencia = nullptr, *GridAnexos = nullptr, *GridNotaEntrada = nullptr, *GridTipoBaixa = nullptr;
    TDBGrid *GridCancelamentoPagFor = nullptr, *GridCancelamentoBaixa = nullptr;
    TSpeedButton *b_add_ocorrencia = nullptr, *b_del_ocorrencia = nullptr;
    TSpeedButton *b_adiciona_anexo = nullptr, *b_modifica_anexo = nullptr, *b_exclui_anexo = nullptr;
    TSpeedButton *b_vencimentos = nullptr, *b_anexos_nota = nullptr;
    void MontaPaginasTitulo();
    void AbrePaginasTitulo();
    void AbreOcorrencias();
    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();
    void MostraObservacaoOcorrencia(int coluna);
    // The title read again after an occurrence changed it, without writing it.
    void ReleTitulo();
    void AbreAnexos();
    void b_adiciona_anexoClick();
    void b_modifica_anexoClick();
    void b_exclui_anexoClick();
    void AbreNotaEntrada();
    void b_vencimentosClick();
    void b_anexos_notaClick();
    void AbreCancelamentos();
    // Payment history: summary, currency panels and captions, print.
    TQuery *Q_Moedas = nullptr, *Q_ConfigNovra = nullptr, *Q_Resumo = nullptr;
    TPanel *pnlMoedaNacional = nullptr, *pnlCotacao = nullptr, *pnlMoedaEstrangeira = nullptr, *pnlLegenda = nullptr;
    TLabel *lblLiquidado1 = nullptr, *lblLiquidado2 = nullptr, *lblEmAberto = nullptr;
    TLabel *txtLiquidadoN = nullptr, *txtLiquidado1 = nullptr, *txtLiquidado2 = nullptr, *txtEmAberto = nullptr;
    TLabel *txtOriginal = nullptr, *txtAtualizado = nullptr;
    TDBGrid *GridBaixa = nullptr;
    TppReport *ppHistorico = nullptr;
    void MontaHistorico();
    void AbreResumo();
    void AjustaPaineisMoeda();
    void LegendasMoeda();
    void b_imprimirClick();

private:
    bool m_gerandoCusto = false;  // the regeneration stores the title, whose post asks for it again
    bool m_gravou = false;
    bool m_removeNotas = false;
    void ligaCabecalho();
    void EmpresaDoCampo(const char *codigo, const char *razao, QWidget *edit, bool localDoUsuario);
    void pesquisa(QWidget *edit, const char *campo, const std::function<QVariant()> &abre, void (TF_Titulo_Pagar_Detalhe::*saida)());
};

extern TF_Titulo_Pagar_Detalhe *F_Titulo_Pagar_Detalhe;

// The payment history of a title (parameters SEQUENCIAL and HOJE).
QString SqlHistoricoPagamento();
