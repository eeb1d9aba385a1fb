#pragma once
// "Detalhes Nota Entrada": the editor of the workspace's current incoming invoice. It binds its
// header to the workspace's DS_Nota_Entrada and inserts, edits and posts that row; the record's
// saving rules read its public fields, its close button and issuer label, its queries and its
// edits. It works the same shown or hidden (the unattended imports save through it).
#include "framework/C_DetailGrid.h"
#include "framework/UnidadeTrabalho.h"
#include "vcl/DBCtrls.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>

class TDataSource;
class TUpdateSQL;
class TcxGrid;
class TcxGridDBTableView;

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Novo() override;

    // What the payables list reads while it works on a title of the note.
    QString flag;  // "Adiciona", "AdicionaImpostoRetido" or "Modifica"
    QString InsereDataVencimentoTitulo;

    // Read by the saving rules and the satellites.
    QString ErroChaveAcessoSefaz = QStringLiteral("N");  // the key's situation at the tax authority
    quint8 GERAR_ITEM_ENTRADA = 0;
    int solicita_boletim_ocorrencia = 0;
    int exige_ordem_abastecimento = 0;
    int utilizaQuantidadeCaixa = 0;
    int quebraPeso = 0;
    bool valida_comissao = false;
    bool valida_comissao_compra = false;
    bool valida_fechamento_frete_compra = false;
    bool valida_ordem_compra_animais = false;
    QVariant valor_total_invoice;
    double numero_antigo = 0;
    QString Log_Novra;
    QString Usuario;
    int plano_contas_unificado = 0;
    int obriga_ordem_compra = 0;
    int contrato_despesa = 0;
    int utiliza_workflow = 0;
    int Estoque = 0;
    int utiliza_registroc100 = 0;
    int vObrigatorioTituloPagar = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    int vInformarQtdeAuxMovEstoque = 0;
    int vNFE_Produtor_Rural = 0;
    int auxT = 0;  // 1: shown for an existing note
    bool nao_gravou_detalhe = false;
    bool v_atualiza_boletim = false;
    double NFE_transferenciaICMS = 0;
    double NFeEstorno = 0;
    double SequenceNotaEntradaImportacao = 0;
    bool encontrouDivergencia = false;
    bool v_nf_importacao_cat108 = false;
    double codigo_fornecedor_pesquisa_lupa = 0;

    bool vSelecao = false;  // while the show reads the items again
    int v_credito_icms_ativo_permanente = 0;
    int v_larguracoluna = 193;
    double new_total_produtos = 0, old_total_produtos = 0, new_descontos = 0, old_descontos = 0;
    double new_despesas_acessorias = 0, old_despesas_acessorias = 0;

    double solicitarBoletimOcorrencia() const { return m_solicitarBoletimOcorrencia; }
    void SetsolicitarBoletimOcorrencia(double v) { m_solicitarBoletimOcorrencia = v; }

    // Tool bar and pop-up menu.
    TSpeedButton *b_conferir_nota;  // "&Fechar Nota", "&Reabrir Nota" while the note is closed
    TSpeedButton *btnProtocolo;
    TMenuItem *FecharNota1;
    TMenuItem *BaixarDivergencias1;
    TMenuItem *ReabrirDivergencias1;
    TMenuItem *Protocolo1;

    // Header.
    TPanel *Panel1;
    TPanel *pnTopoEsquerdo;
    TPanel *pnTopoDireito;
    TDBEdit *DBEdit5;  // company
    TSpeedButton *b_empresa;
    TDBText *DBTextEmpresa;
    TDBDateEdit *DBDateEdit1;  // entry date
    TLabel *Label1;            // "Fornecedor" or "Cliente"
    TDBEdit *DBEdit1;          // issuer code
    TDBEdit *DBEdtCNPJPessoa;  // issuer CNPJ
    TEdit *edtCodTransparente;
    TEdit *edtCNPJTransparente;
    TSpeedButton *b_fornecedor;
    TDBText *DBText1;  // issuer name
    TDBEdit *DBEdit28;  // category
    TSpeedButton *b_categoria;
    TDBText *DBTextCategoria;
    TDBEdit *DBEdit_ChaveAcessoNFe;
    TImage *imgChaveValidaSefaz;
    TLabel *LblResultadoSefaz;
    TDBEdit *DBEdit31;  // currency
    TSpeedButton *b_moeda;
    TLabel *lblUFDestino;
    TDBLookupComboBox *cmbUFDestino;  // the destination state of a freight note, over Q_UF
    TDBEdit *DBEdit2;  // species
    TDBEdit *DBEdit3;  // series
    TDBEdit *DBEdtModeloDocumento;
    TSpeedButton *B_ModeloDocumento;
    TDBDateEdit *dbDataEmissao;
    TDBEdit *DBEdit32;  // rural property
    TSpeedButton *b_propriedade;
    TDBEdit *DBEdit4;   // number
    TDBEdit *DBEdit25;  // document
    TLabel *lblA;       // "a"
    TDBEdit *DBEdit30;  // complement number
    TDBEdit *dbNFOrigem;
    TDBEdit *dbSerieOrigem;
    TSpeedButton *b_nf_origem;
    TGroupBox *GrRecepcao;
    TGroupBox *GrContrato;
    TPanel *pnComissaoVenda;
    TGroupBox *GrComissaoCompra;
    TGroupBox *GrCartaFrete;
    TGroupBox *GrBoletim;
    TGroupBox *GrRegraFinanceira;
    TGroupBox *GrOrdemCompraAnimais;
    TGroupBox *GrOrdemCompra;
    TPanel *pnSolicitante;
    TDBEdit *DBEdtSolicitante;
    TSpeedButton *b_solicitante;
    TGroupBox *GrOrdemAbastecimento;
    TGroupBox *GrSituacao;

    // Upper and lower pages.
    TPanel *pnlPageControl2;
    TPageControl *PageControl2;
    TTabSheet *tbsTransporte;
    TTabSheet *tbsContabil;
    TTabSheet *tbsEnergia;
    TPanel *pnPropriedadeRural;
    TPageControl *PageControl1;
    TTabSheet *TabSheetItens;
    TTabSheet *TabSheetImpostos;
    TGroupBox *GrIcmsIpi;
    TGroupBox *GrOutrosImpostos;
    TTabSheet *TabSheetFrete;
    TTabSheet *TabSheetCusto;
    TGroupBox *GrCusto;
    TGroupBox *GrTitulo;
    TTabSheet *TabSheetEquipamento;
    TTabSheet *TabInvoice;
    TTabSheet *tsDocumentosRelacionados;
    TTabSheet *tabAnexos;
    TTabSheet *TabSheetConferencia;
    TPageControl *PageControlConferencia;
    TButton *btnEnviarAnalise;  // "Enviar para Análise"
    TButton *b_baixar;          // "&Baixar Divergências"
    TButton *b_reabrir;         // "Rea&brir Divergências"
    TEdit *Edit1;               // nature of operation of the tax lines
    TLabel *lblNatureza;

    // Totals.
    TPanel *pnBottom;
    TDBEdit *DBEdtTotalProdutos;
    TDBEdit *DBEdtFrete;
    TDBEdit *DBEdtIPI;
    TDBEdit *DBEdtValorServico;
    TDBEdit *DBEdtDescontos;
    TDBEdit *DBEdtDespesas;
    TDBEdit *DBEdtSubstituicao;
    TDBEdit *DBEdtValorTotal;
    TDBEdit *DBEdtPesoBruto;
    TDBEdit *DBEdtPesoLiquido;
    TDBMemo *DBMemoObservacao;
    QTimer *TimerSefaz;

    TQuery *Q_ContaContabil;
    TQuery *Q_NumeroNFe;
    TQuery *qryOrdCompAnimais;
    TQuery *Q_Parametros;
    TQuery *Q_Item_Entrada;
    TQuery *Q_Titulo_Pagar;
    TQuery *Q_Ordem_Compra_Entregue;
    TQuery *Q_BO;
    // The energy tab's lists.
    TQuery *qryTipoLigacao;
    TQuery *qryGrupoTensao;
    TDBLookupComboBox *cmbTipoLigacao;
    TDBLookupComboBox *cmbGrupoTensao;

    // Binds the header to the workspace's note.
    void LigaNota(TDataSource *nota);
    // 1: client mode (a customer's return), otherwise supplier mode.
    void HabilitaFornecedorOuCliente(int Devolucao);
    // The category of the note validates the issue dates of its purchase orders.
    bool validar_emissao_compra();
    // The situation of the note's NF-e ("D" when it has none).
    void retornaSituacaoNfe(QString &situacao, double sequencial_nota);
    // Under the unified chart: the ledger account of the commitment into Q_ContaContabil, and the
    // note's cost object fixed, freed or cleared by it.
    void verifica_conta_contabil(const QVariant &empenho);

    // The issuer (supplier or client) and the header's lookups.
    void DBEdit1Enter(QObject *sender);
    void DBEdit1Exit(QObject *sender);  // the code and the CNPJ edit
    void edtCodTransparenteEnter(QObject *sender);
    void edtCNPJTransparenteEnter(QObject *sender);
    void edtCodTransparenteExit(QObject *sender);
    void AlternaCamposTransparentes();
    void VerificaPropriedadeRural();
    void b_fornecedorClick(QObject *sender);
    void b_empresaClick(QObject *sender);
    void DBEdit5Exit(QObject *sender);
    void b_moedaClick(QObject *sender);
    void DBEdit31Exit(QObject *sender);
    void b_propriedadeClick(QObject *sender);
    void DBEdit32Exit(QObject *sender);
    void b_NF_OrigemClick(QObject *sender);
    void b_solicitanteClick(QObject *sender);
    void DBEdit11Exit(QObject *sender);  // the requester
    // The carrier of a CT-e note follows its issuer's entity.
    void SugereTransportadoraEmitente();
    // The access key's check with the tax authority (U_Nota_Entrada_Detalhe_ChaveAcesso.cpp): the
    // XML store asked for the company's received NF-e of the key and, when it is not there, one
    // synchronisation of the document manager; the verdict goes to ErroChaveAcessoSefaz.
    virtual void DBEdit_ChaveAcessoNFeExit(QObject *sender);
    TPanel *PnConsultaChaveAcesso;
    TSpeedButton *SBConsultaSEFAZ;   // "Consultar situação da Nota na SEFAZ."
    TSpeedButton *SBSinconizaSEFAZ;  // "Sincronizar com SEFAZ."
    TImage *SBResultadoSefazOk;
    TImage *SBResultadoSefazErro;
    TQuery *Q_ParametrosEDoc;
    void ExibePainelChaveAcesso();
    bool ConsultaChaveAcessoHabilitada();
    void ConsultaChaveAcessoSefaz();
    void SincronizaDocumentosSefaz();
    void ConfiguraConexaoManager();
    void TimerSefazTimer();
    void SBConsultaSEFAZClick(QObject *sender);
    void SBSinconizaSEFAZClick(QObject *sender);
    // At show: images hidden, buttons disabled, the panel set up.
    void IniciaPainelChaveAcesso();
    // After the model changed: the panel set up and, when it shows, the key checked anew.
    void ModeloAlteradoChaveAcesso();

    // The document model, its series and the energy fields.
    void B_ModeloDocumentoClick(QObject *sender);
    TQuery *Q_EspecieSerie;
    void DBEdtModeloDocumentoExit(QObject *sender);
    void DBEdit3Exit(QObject *sender);
    void ExibeChaveAcesso();
    void ConfiguraNotaEnergia();

    // The dates stay as they are while an occurrence bulletin is tied to a note printed here.
    void DBDateEdit1Enter(QObject *sender);
    void dbDataEmissaoEnter(QObject *sender);
    // Leaving the entry date shows the financial rule of returns from its first day on.
    void DBDateEdit1Exit(QObject *sender);
    void DBEdtDespesasEnter(QObject *sender);

    // The close action of the note (until it is built: the note stays as it is).
    virtual void b_conferir_notaClick(QObject *sender);
    // Screen state by the note's situation.
    void ativaDesativaTela(bool status);
    void HabilitaTela(bool habilita);
    void habilitaDesabilitaCampos();
    void exibePageControlInferior();
    // The note's occurrence bulletin comes from an order charged by card.
    bool PossuiBoletimPedidoCartao(double sequencial_nota_entrada);
    // The lower pages' entries: what each tab generates and reads again when it is entered.
    void PageControl1Change(QObject *sender);
    // One generation routine of the note (items, tax lines, freight cost) as one unit of work.
    void executaGeracao(const QString &rotina);
    // The workspace's list read again, on the same note.
    void RecarregaNotaAtual();

    // The "Documentos Relacionados" tab: the documents the note relates to, their kind and the
    // manual apportionment of the note's value over them.
    enum TTipo_Nota { tn_Entrada, tn_Saida };
    TDBLookupComboBox *dbcomboTipo;
    TDBCheckBox *checkRateioManual;
    TcxGrid *grd_DocRelacionados;
    TcxGridDBTableView *view_DocRelacionados;
    TSpeedButton *b_addDocumentosRelacionados;
    TSpeedButton *B_modificaRef;
    TSpeedButton *b_delDocumentosRelacionados;
    TPopupMenu *PopupDocRelacionados;
    TQuery *q_DocumentosRelacionados;
    TDataSource *ds_DocumentosRelacionados;
    TUpdateSQL *UPD_DocumentosRelacionados;
    TQuery *Q_TipoDocRelacionados;
    TQuery *Q_InsereNotasRomaneioRef;
    void b_addDocumentosRelacionadosClick(QObject *sender);
    void B_modificaRefClick(QObject *sender);
    void b_delDocumentosRelacionadosClick(QObject *sender);
    void dbcomboTipoCloseUp(QObject *sender);
    void checkRateioManualClick(QObject *sender);
    void q_DocumentosRelacionadosAfterOpen(TDataSet *ds);
    void q_DocumentosRelacionadosAfterInsert(TDataSet *ds);
    void q_DocumentosRelacionadosBeforePost(TDataSet *ds);
    double sequencial_nota(TTipo_Nota tipo);
    bool verificaNotaRelacionada(const QVariant &nota);
    bool verificaRomaneioRelacionado(const QVariant &nota, const QVariant &romaneio);
    double retornaValorPendenteRel();
    void validaValorRateioDocRel();
    // The invoice's kind of related documents ("NE" while it has none).
    QString tipoDocumentosRelacionados() const;
    // The grid read again for the note, and the kind controls set by whether it has rows.
    void atualizaDocumentosRelacionados();
    // What showing a note and entering the tab do on it.
    void exibeDocumentosRelacionados();
    void entraDocumentosRelacionados();
    // The items tab: the list with its marks, search and deletion, the storing of an item and
    // the checks before it is stored (U_Nota_Entrada_Detalhe_Itens*.cpp).
    TUpdateSQL *Upd_Item_Entrada = nullptr;
    TDataSource *DS_Item_Entrada = nullptr;
    // The grid: the item bands and, under an item, the lines of the note's purchase orders of
    // its material (Q_ItensOrdemCompra, all the note's order lines keyed by CODIGO_MATERIAL).
    TcxGrid *cxGridItens = nullptr;
    class TcxGridDBBandedTableView *view_ItensEntrada = nullptr;
    class TcxGridDetailLevel *view_ItensOrdemCompra = nullptr;
    TQuery *Q_ItensOrdemCompra = nullptr;
    TDataSource *DS_ItensOrdemCompra = nullptr;
    TComboBox *cbCampoPesq = nullptr;  // "Código", "Descrição"
    TEdit *edtPesq = nullptr;
    TBitBtn *b_add_item = nullptr;
    TBitBtn *b_modifica_item = nullptr;
    TBitBtn *b_exclui_item = nullptr;
    TBitBtn *b_MarcarTodos = nullptr;     // "Selecionar Todos"
    TBitBtn *b_DesmarcarTodos = nullptr;  // "Desmarcar Todos"
    void b_add_itemClick(QObject *sender);
    void b_modifica_itemClick(QObject *sender);
    void b_exclui_itemClick(QObject *sender);
    void MarcaItens(int valor);
    int QuantidadeItensSelecionados();
    void edtPesqChange(QObject *sender);
    void cbCampoPesqClick(QObject *sender);
    void ExcluiTitulosDifal(double codigo_empresa, double sequencial_nota_entrada);
    void atualizaDadosCustoMedioUnitario();
    void BeforePostItemEntrada();
    QString ValidaAlmoxarifado(double codigo_material, double codigo_empresa, double codigo_almoxarifado);
    void validaDadosImportacao();
    bool Verifica_RateioItem();
    // The note has an item whose material's product is composed (by its flag or its composition).
    bool existemItensCompostos();
    // The entry category: its search and the exit that lays the screen out for it
    // (U_Nota_Entrada_Detalhe_Categoria.cpp).
    void b_categoriaClick(QObject *sender);
    void DBEdit28Exit(QObject *sender);
    // What the exit lays out beside the header's groups: the payables' buttons and grid, the
    // destination state of freight notes, the transport and volumes panels, the distribution's
    // table panel, the bulletins' buttons and the physical-reception group of the conference.
    TQuery *Q_UF = nullptr;
    TQuery *Q_ModalidadeFrete = nullptr;
    TPanel *pnTransporte = nullptr;
    TPanel *pnModalidadeFrete = nullptr;
    TDBLookupComboBox *cmbModalidadeFrete = nullptr;  // "Modalidade Frete" (TIPO_FRETE)
    TPanel *pnModalidadeTransporte = nullptr;         // "Modalidade Transporte"
    TPanel *pnTransportadora = nullptr;               // "Transportadora"
    TPanel *pnPlaca = nullptr;                        // "Placa Veículo / UF"
    TDBEdit *DBEdtPlaca = nullptr;                    // the vehicle's plate
    TPanel *pnVolumes = nullptr;                      // "Quantidade Volumes", "Espécie Volumes"
    TPanel *pnTabelaRateio = nullptr;                 // the distribution's apportionment table
    TLabel *lblNFOrigem = nullptr;
    TLabel *lblSerieOrigem = nullptr;                 // "Série NF Origem"
    TSpeedButton *SpeedButton8 = nullptr;             // bulletins: "Adiciona registro "
    TSpeedButton *SpeedButton9 = nullptr;             // bulletins: "Exclui registro "
    TDataSource *DS_Titulo_Pagar = nullptr;
    TcxGrid *grd_Titulo_Pagar = nullptr;
    TcxGridDBTableView *view_Titulo_Pagar = nullptr;
    TSpeedButton *b_add_vencimento = nullptr;      // "Adiciona um novo registro"
    TSpeedButton *b_modifica_vencimento = nullptr; // "Edita o registro corrente"
    TSpeedButton *b_exclui_vencimento = nullptr;   // "Exclui o registro corrente"
    TPopupMenu *PopupMenu3 = nullptr;
    TMenuItem *Adiciona3 = nullptr, *Modifica3 = nullptr, *Exclui3 = nullptr;
    TGroupBox *GrRecepcaoFisica = nullptr;  // "Detalhes da Recepção Física"
    class TcxGridDBBandedTableView *view_RecepcaoFisica = nullptr;
    // The payables' add, modify and delete buttons with their menu items.
    void habilitaBotoesTitulo(bool habilita);
    // The returns' financial rule applies from the configured first day on.
    bool NovaDevolucaoFinanceiraVigente() const;
    // The sales or purchase commission closing by the category's checks.
    void ExibePaineisComissao();
    // The note's totals after its items changed: the item sums copied into the note and saved, and
    // VALOR_TOTAL recomputed (a failing computation keeps the previous total and says so).
    virtual void AtualizaValorNota();
    virtual void Valor_Total();
    // The batch divergence of an unattended import goes to the workspace's error log.
    virtual void GravaLogErroMultiCTE(const QString &texto);

    // The header's weights, the exits of its amount edits, the item distribution check and the
    // spread of the note's discount and expenses over the items (U_Nota_Entrada_Detalhe_Totais.cpp).
    void PesoNota();
    void DBEdit7Exit(QObject *sender);   // products
    void DBEdit8Exit(QObject *sender);   // discount
    void DBEdit6Exit(QObject *sender);   // freight
    void DBEdit9Exit(QObject *sender);   // expenses
    void DBEdit26Exit(QObject *sender);  // ICMS by tax substitution
    void DBEdit29Exit(QObject *sender);  // services
    // The item editor's item discount edits may be typed only while the note carries no discount.
    bool descontoItemLiberado() const;
    bool RateioItemDivergente();
    // False (after its box) when an item of per-item distribution differs from its value.
    bool verificaDivergenciaRateioItem();
    void RecalculaImpostoItens();
    void AjustaDiferencaRateio(double desconto, double despesas, double sequencial_nota_entrada);
    // The note's generated tax lines deleted and generated again, in the caller's unit of work.
    virtual void regeraTributacaoGerada(const QVariant &nota);
    // One item's new shares and ICMS, and its cost-object lines moved by the change of its shares.
    struct RateioItem {
        QVariant item;
        double descontoAntigo = 0, despesasAntigas = 0, desconto = 0, despesas = 0;
        double aliquota = 0, reducao = 0, base = 0, valor = 0;
    };
    virtual void gravaRateioItem(const RateioItem &r);
    // The "Imp&ostos" tab's nature of operation and its regeneration (U_Nota_Entrada_Detalhe_Tributacao.cpp).
    TBitBtn *b_gera_tributacao = nullptr;  // "Processar"
    void b_gera_tributacaoClick(QObject *sender);
    // The note's generated tax lines made again; a step of the close as well as of "Processar".
    void GeraTributacao();
    void Edit1Exit(QObject *sender);
    // The book observation of a tax line by company, taxation kind, tax type and nature, or empty.
    QVariant Observacao_Imposto(double Codigo_empresa, double Tipo_Tributacao, double Tipo_Imposto, double cfop);

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void B_NovoClick(QObject *sender) override;
    void B_GravaClick(QObject *sender) override;
    // The "Transporte" tab (U_Nota_Entrada_Detalhe_Transporte.cpp): a transport document's tab
    // locked to what its category imposes, the carrier, modality and municipality exits, the
    // plate by the modality and the freight letter of the note.
    TQuery *Q_ModalidadeTransporte = nullptr;
    TQuery *Q_CartaFrete = nullptr;
    TDataSource *DS_CartaFrete = nullptr;
    TPanel *pnMunicipios = nullptr;
    TDBEdit *DBEdit13 = nullptr;  // carrier
    TDBEdit *DBEdit17 = nullptr;  // transport modality
    TDBEdit *DBEdit19 = nullptr;  // origin city
    TDBEdit *DBEdit22 = nullptr;  // destination city
    TSpeedButton *b_transportadora = nullptr;
    TSpeedButton *b_modalidade = nullptr;
    TSpeedButton *btnCidadeOrigem = nullptr;
    TSpeedButton *btnCidadeDestino = nullptr;
    void ConfiguraTransporte();
    void BloqueiaTransporte();
    void LiberaTransporte();
    void ExibePlacaVeiculo(bool exibe);
    void DBEdit13Exit(QObject *sender);
    void b_transportadoraClick(QObject *sender);
    void DBEdit17Exit(QObject *sender);
    void b_modalidadeClick(QObject *sender);
    void btnCidadeOrigemClick(QObject *sender);
    void DBEdit19Exit(QObject *sender);
    void btnCidadeDestinoClick(QObject *sender);
    void DBEdit22Exit(QObject *sender);
    // The group "Carta Frete" filled for the note's freight letter, hidden without one.
    void exibeCartaFrete();
    void ligaCartaFrete();
    // The "Invoices" tab (U_Nota_Entrada_Detalhe_Invoice.cpp): the export invoices an export
    // expense is spread over, each row written at once, and the footer's sum.
    TQuery *Q_NotaEntradaInvoice = nullptr;
    TUpdateSQL *Upd_NotaEntradaInvoice = nullptr;
    TDataSource *DS_NotaEntradaInvoice = nullptr;
    TQuery *Q_Invoice = nullptr;
    TcxGrid *cxGrid1 = nullptr;
    TcxGridDBTableView *cxGrid1DBTableView1 = nullptr;
    class TcxGridFooter *footerInvoice = nullptr;
    TSpeedButton *SpeedButton4 = nullptr;  // "Adiciona registro "
    TSpeedButton *SpeedButton6 = nullptr;  // "Exclui registro "
    TPopupMenu *PopupInvoice = nullptr;
    TMenuItem *AdicionaInvoice = nullptr, *ExcluiInvoice = nullptr;
    void SpeedButton4Click(QObject *sender);
    void SpeedButton6Click(QObject *sender);
    void cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(QObject *sender);
    // The footer's text of a column: the sum of the expenses under "Valor Despesa".
    QString cxGrid1DBTableView1FooterText(int coluna);
    void Q_NotaEntradaInvoiceAfterOpen(TDataSet *ds);
    void Q_NotaEntradaInvoiceAfterInsert(TDataSet *ds);
    void Q_NotaEntradaInvoiceBeforePost(TDataSet *ds);
    void Q_NotaEntradaInvoiceAfterPost(TDataSet *ds);
    void Q_NotaEntradaInvoiceAfterDelete(TDataSet *ds);
    // The list read for the note; valor_total_invoice cleared until the footer or a post sums it.
    void exibeInvoices();
    // The "Rateio de Frete" tab (U_Nota_Entrada_Detalhe_Frete.cpp): the goods invoices a freight
    // invoice paid the transport of, tied through the editor "Rateio de Frete".
    TQuery *Q_Frete_Nota = nullptr;
    TUpdateSQL *Upd_Frete_Nota = nullptr;
    TDataSource *DS_Frete_Nota = nullptr;
    TcxGrid *grd_Frete_Nota = nullptr;
    TcxGridDBTableView *view_Frete_Nota = nullptr;
    TSpeedButton *B_Adiciona_Nota = nullptr;
    TSpeedButton *B_Exclui_Nota = nullptr;
    TPopupMenu *PopupFrete = nullptr;
    TMenuItem *Adiciona4 = nullptr, *Exclui4 = nullptr;
    void B_Adiciona_NotaClick(QObject *sender);
    void B_Exclui_NotaClick(QObject *sender);
    void Q_Frete_NotaAfterOpen(TDataSet *ds);
    void Q_Frete_NotaAfterInsert(TDataSet *ds);
    void Q_Frete_NotaBeforePost(TDataSet *ds);
    void exibeFreteNotas();
    // Closing and reopening the note (U_Nota_Entrada_Detalhe_Fechamento.cpp): the checks, the
    // validation with its divergences, the situation, and the reclassification webhook posted
    // inside the save; every write of the operation in the one transaction of its save.
    bool ExisteInventarioFinalizado(const QString &operacao);
    bool VerificaApuracaoFechada(double sequencialNotaEntrada);
    virtual void Verifica_Divergencia();
    static QString TextoAposUltimaBarra(const QString &texto);
    bool PossuiItemComposto(double sequencialNotaEntrada);
    void EnviaWebhookReclassificacaoNota(bool exclusao);
    TQuery *Q_ParametrosFinanceiro = nullptr;
    class TF_Consulta_Divergencia_Detalhe_Novo *F_Consulta_Divergencia_Detalhe_Novo = nullptr;
    // The "Imp&ostos" tab: the tax lines by nature and the other taxes with their editors
    // (U_Nota_Entrada_Detalhe_Tributacao*.cpp, U_Nota_Entrada_Detalhe_Outra_Tributacao.cpp).
    TQuery *Q_Grid_Tributacao = nullptr;
    TUpdateSQL *Upd_Grid_Tributacao = nullptr;
    TDataSource *DS_Grid_Tributacao = nullptr;
    TcxGrid *grd_Tributacao = nullptr;
    TcxGridDBTableView *view_Tributacao = nullptr;
    TSpeedButton *SpeedButton1 = nullptr;            // the nature search
    TSpeedButton *b_adiciona_tributacao = nullptr;  // "Adiciona registro"
    TSpeedButton *b_exclui_tributacao = nullptr;    // "Exclui registro"
    TPopupMenu *PopupTributacao = nullptr;
    TMenuItem *AdicionaTributacao = nullptr, *ExcluiTributacao = nullptr;
    void AtualizaGradesTributacao();
    void SpeedButton1Click(QObject *sender);
    void view_TributacaoCellClick(QObject *sender);
    void b_adiciona_tributacaoClick(QObject *sender);
    void b_exclui_tributacaoClick(QObject *sender);
    // The delete and add buttons by the current line and whether the items tab is shown.
    void habilitaBotoesTributacao();
    // A current tax line may go: with the items tab shown only a typed one.
    bool linhaTributacaoExcluivel();
    // Both lists' buttons by their current lines.
    void habilitaBotoesImpostos();
    void Q_Grid_TributacaoAfterInsert(TDataSet *ds);
    void Q_Grid_TributacaoBeforePost(TDataSet *ds);
    TQuery *Q_Outra_Tributacao = nullptr;
    TUpdateSQL *Upd_Outra_Tributacao = nullptr;
    TDataSource *DS_Outra_Tributacao = nullptr;
    TcxGrid *grd_Outra_Tributacao = nullptr;
    TcxGridDBTableView *view_Outra_Tributacao = nullptr;
    TSpeedButton *b_adiciona_outra = nullptr;  // "Adiciona registro "
    TSpeedButton *b_modifica_outra = nullptr;  // "Modifica registro "
    TSpeedButton *b_exclui_outra = nullptr;    // "Exclui registro "
    TPopupMenu *PopupOutraTributacao = nullptr;
    TMenuItem *AdicionaOutra = nullptr, *ModificaOutra = nullptr, *ExcluiOutra = nullptr;
    void b_adiciona_outraClick(QObject *sender);
    void b_modifica_outraClick(QObject *sender);
    void b_exclui_outraClick(QObject *sender);
    void Q_Outra_TributacaoAfterOpen(TDataSet *ds);
    void Q_Outra_TributacaoAfterInsert(TDataSet *ds);
    void Q_Outra_TributacaoBeforePost(TDataSet *ds);
    void Q_Outra_TributacaoAfterPost(TDataSet *ds);
    void Q_Outra_TributacaoAfterScroll(TDataSet *ds);
    // The country code of the note's company (0 without one).
    int codigoPaisNota();
    // The entry date stays fixed once the configured cost date is past it.
    void habilitaDataEntradaPorCusto();
    // The tab's editors bound to their own lists.
    void ligaImpostos();
    // The "Ordem Compra" group (U_Nota_Entrada_Detalhe_Ordem.cpp): the purchase orders the note
    // delivers, linked through the editor "Detalhes Ordem Compra" with the items generated from
    // them and the note's totals, and the history of an item's order line ("Histórico OC").
    TUpdateSQL *Upd_Ordem_Compra_Entregue = nullptr;
    TDataSource *DS_Ordem_Compra_Entregue = nullptr;
    TcxGrid *grd_OrdemCompra = nullptr;
    TcxGridDBTableView *view_OrdemCompra = nullptr;
    TSpeedButton *b_add_ordem = nullptr;     // "Adiciona registro "
    TSpeedButton *b_exclui_ordem = nullptr;  // "Exclui registro "
    TPopupMenu *PopupOrdem = nullptr;
    TMenuItem *AdicionaOrdem = nullptr, *ModificaOrdem = nullptr, *ExcluiOrdem = nullptr;
    TSpeedButton *b_Historico_OC = nullptr;  // "Histórico OC"
    void b_add_ordemClick(QObject *sender);
    void b_exclui_ordemClick(QObject *sender);
    void Q_Ordem_Compra_EntregueAfterOpen(TDataSet *ds);
    void Q_Ordem_Compra_EntregueAfterInsert(TDataSet *ds);
    void Q_Ordem_Compra_EntregueBeforePost(TDataSet *ds);
    void ExibeBotaoHistoricoOC();
    void b_Historico_OCClick(QObject *sender);
    // The company's PERMITE_VARIAS_ORDENS_COMPRA as the workspace read it (0 without a row).
    int permiteVariasOrdensCompra() const;
    // The note's supplier-family key: its supplier's head-office CNPJ, else the supplier's own.
    QString chaveFamiliaFornecedor() const;
    // The note's totals from its orders' goods, services, IPI, discounts and increases.
    void atualizaDadosOrdemCompra();
    // The "Ordem Compra Animais" and "Ordem Abastecimento" groups
    // (U_Nota_Entrada_Detalhe_OrdemAnimais.cpp): cattle purchase orders linked by a row of their
    // own, supply orders of a trip tied by the note's sequence in their row; each change written
    // at once in a unit of work of its own.
    TUpdateSQL *updOrdCompAnimais = nullptr;
    TDataSource *DS_OrdCompAnimais = nullptr;
    TcxGrid *grdOcAnimais = nullptr;
    TcxGridDBTableView *view_OcAnimais = nullptr;
    TSpeedButton *btnAdicionaOc = nullptr;
    TSpeedButton *btnExcluiOc = nullptr;
    TPopupMenu *PopupOcAnimais = nullptr;
    TMenuItem *AdicionaOc = nullptr, *ModificaOc = nullptr, *ExcluiOc = nullptr;
    TQuery *Q_OrdemAbastecimento = nullptr;
    TDataSource *DS_OrdemAbastecimento = nullptr;
    TcxGrid *grdOrdemAbastecimento = nullptr;
    TcxGridDBTableView *view_OrdemAbastecimento = nullptr;
    TSpeedButton *btnAdicionaOrdemAbastecimento = nullptr;  // "Adiciona registro "
    TSpeedButton *btnExcluiOrdemAbastecimento = nullptr;    // "Exclui registro "
    TPopupMenu *PopupOrdemAbastecimento = nullptr;
    TMenuItem *AdicionaAbastecimento = nullptr, *MenuItem15 = nullptr;
    void btnAdicionaOcClick(QObject *sender);
    void btnExcluiOcClick(QObject *sender);
    void qryOrdCompAnimaisAfterInsert(TDataSet *ds);
    void qryOrdCompAnimaisAfterOpen(TDataSet *ds);
    void btnAdicionaOrdemAbastecimentoClick(QObject *sender);
    void btnExcluiOrdemAbastecimentoClick(QObject *sender);
    void MenuItem15Click(QObject *sender);
    void Q_OrdemAbastecimentoAfterOpen(TDataSet *ds);
    void exibeOrdensAbastecimento();
    // The product reception of the note (U_Nota_Entrada_Detalhe_Boletim.cpp): its lookup and the
    // exit of "Recepção Produto" (ID_RECEPCAO_PRODUTO).
    TDBEdit *DBEdit16 = nullptr;
    TSpeedButton *SpeedButton7 = nullptr;
    void SpeedButton7Click(QObject *sender);
    void DBEdit16Exit(QObject *sender);
    // "Conferência" (U_Nota_Entrada_Detalhe_Conferencia.cpp): the divergences, their direct or
    // workflow write-off, their reopening and the console's analysis.
    TQuery *Q_Compra = nullptr;             // the note's divergences with their computed Situacao
    TQuery *Q_DivergenciaCompra = nullptr;  // those of an occurrence not yet resolved
    TQuery *Q_ItensOcorencias = nullptr;    // the occurrence items of resolved occurrences
    TQuery *Q_Divergencias = nullptr;       // the physical-reception ones
    TQuery *qryWorkflow = nullptr;          // the note's approval requests
    class TcxGridDBTableView *view_Conferencia = nullptr;
    class TcxGridDBTableView *view_DivergenciaCompra = nullptr;
    class TcxGridDBTableView *view_ItensOcorrencias = nullptr;
    TPanel *Panel36 = nullptr;      // the direct write-off's date, user and justification
    TPanel *pnlWorkflow = nullptr;  // the last approval request
    TLabel *lblWorkflowData = nullptr, *lblWorkflowUsuario = nullptr, *lblWorkflowSituacao = nullptr, *lblWorkflowJustificativa = nullptr;
    TLabel *lblOcorrencia = nullptr;  // "ID Ocorrência" and the occurrence's situation
    void b_baixarClick(QObject *sender);
    void b_reabrirClick(QObject *sender);
    void b_EnviarAnaliseClick(QObject *sender);
    void verificaAdvertenciaObrigatoria();
    void verificaAdvertencia();
    virtual void verificaWorkflow();
    void TabSheetConferenciaShow();
    void pgcConferenciaChange();
    int formaBaixarDivergencia();
    QString situacaoWorkflow();  // the caption of the last request's situation, empty without one
    // The commission closings the note pays (U_Nota_Entrada_Detalhe_Comissao.cpp): "Fechamento
    // Comissão Venda" (ID_CONTA_CORRENTE_AGENTE) and the purchase one (ID_CONTA_CORRENTE_ENTIDADE).
    TDBEdit *DBContaCorrente = nullptr;
    TSpeedButton *SbtContaCorrente = nullptr;
    TDBEdit *DBE_ComissaoEntidade = nullptr;
    TSpeedButton *b_comissaoentidade = nullptr;
    void SbtContaCorrenteClick(QObject *sender);
    void DBContaCorrenteExit(QObject *sender);
    void b_comissaoentidadeClick(QObject *sender);
    void DBE_ComissaoEntidadeExit(QObject *sender);
    void DBEdit1Change(QObject *sender);
    // "Fin&anceiro", " Títulos a Pagar " (U_Nota_Entrada_Detalhe_Titulos*.cpp): the invoice's
    // payable titles proposed, opened, changed and deleted through the payables screens, the
    // advances linked, the freight instalments generated and removed, the contract instalment.
    TUpdateSQL *Upd_Titulo_Pagar = nullptr;
    TQuery *Q_Empenho = nullptr;
    TQuery *Q_VerificaTransportadora = nullptr;
    TQuery *Q_TaxaDescontoContratual = nullptr;
    void b_add_vencimentoClick(QObject *sender);
    void b_modifica_vencimentoClick(QObject *sender);
    void b_exclui_vencimentoClick(QObject *sender);
    bool Valida_GeracaoTitPagar_ImpostosRetidos(double numeroNota);
    void DataVencimentoSugerida(int tipo, QString &data);
    void controlaBotoesTitulosPagar();
    void Q_Titulo_PagarAfterOpen(TDataSet *ds);
    void Q_Titulo_PagarAfterScroll(TDataSet *ds);
    // The advance picker, opened before a title is proposed (virtual: tests stand in for it).
    virtual void abreTitulosAdiantamento();
    // The freight instalments of the carrier's rules in one transaction, and their removal.
    void geraTitulosFrete(double restante, double retido, const QVariant &fornecedor, const QVariant &localCobranca);
    void excluiTitulosFrete();
    // The cost row of a title stored as it was proposed.
    void gravaCustoTituloAutomatico(const QVariant &titulo);
    // The number a new title of the invoice takes (NOVRA_FIN.COMPLEMENTO_TITULO).
    QString numeroTituloNota();
    // The carrier's rules of the invoice opened (GERA_TITULO_FRETE_AUTO on its first row).
    int geraTituloFreteAuto();
    // The database user's grant of a title species.
    bool especieLiberada(const QVariant &especie);
    // "Contrato Despesas".
    TDBEdit *edtContrato = nullptr;
    TSpeedButton *btnContrato = nullptr;
    TDBText *txtContrato = nullptr;
    TDBEdit *edtParcela = nullptr;
    TSpeedButton *btnParcela = nullptr;
    TDBText *txtValor = nullptr;
    TDBDateEdit *edtDataVencimento = nullptr;
    void btnContratoClick(QObject *sender);
    void edtContratoExit(QObject *sender);
    void btnParcelaClick(QObject *sender);
    void edtParcelaExit(QObject *sender);
    void edtDataVencimentoExit(QObject *sender);
    // The "Boletim Ocorrência" group (U_Nota_Entrada_Detalhe_Boletim.cpp): the note's bulletins,
    // their tying and untying with the totals they give, and the returns' financial rule.
    TQuery *Q_ItemPedidoBO = nullptr;  // order items of boarding mode "L" in the note's bulletins
    TDataSource *DS_BO = nullptr;
    TcxGrid *cxGridBO = nullptr;
    class TcxGridDBTableView *view_BO = nullptr;
    TPopupMenu *PopupBO = nullptr;
    TMenuItem *AdicionaBO = nullptr, *ModificaBO = nullptr, *ExcluiBO = nullptr;
    class TDBRadioGroup *cxDB_RegraFinanceira = nullptr;  // "Reembolso" 'R', "Compensação" 'C'
    void SpeedButton8Click(QObject *sender);
    void SpeedButton9Click(QObject *sender);
    void PreencherDados(bool Adiciona, const QVariant &BO);
    void ValidaRegraFinanceiraBO();  // aborts the close without the rule
    void DBEdit7Enter(QObject *sender);
    bool possuiBoletins() const;  // the list holds a bulletin
    // "Conferência": the physical reception (U_Nota_Entrada_Detalhe_RecepcaoFisica.cpp) and the
    // payment protocol (U_Nota_Entrada_Detalhe_Protocolo.cpp).
    TQuery *Q_DivergenciaRecepcaoFisica = nullptr;     // per material, TABLE(PPL_DIVERGENCIA_NOTA)
    TQuery *Q_DivergenciaRecepcaoFisicaDet = nullptr;  // per product under its material
    class TcxGridDetailLevel *view_RecepcaoFisicaDet = nullptr;
    TMemo *MemoComoResolver = nullptr;                 // " Resolução da Divergência "
    bool itemRecepcaoSelect = false;
    void abreRecepcaoFisica();
    void Q_DivergenciaRecepcaoFisicaAfterOpen(TDataSet *dataSet);
    void Q_DivergenciaRecepcaoFisicaDetAfterOpen(TDataSet *dataSet);
    // How the "Kg" cell of "Diferença" of a master row is drawn.
    struct AparenciaCelula {
        QColor texto, fundo;  // fundo invalid: the grid's own
        bool negrito = false;
    };
    AparenciaCelula RecepcaoFisicaDBDifPesoCustomDrawCell(TDataSet *dataSet, int record, bool selected) const;
    // Step 3 of the close: a bulletin without physical return whose reason breaks weight.
    bool divergenciaQuebraPeso();
    TQuery *Q_Protocolo = nullptr;
    void btnProtocoloClick(QObject *sender);
    // The items' order lines closed under a row: "Histórico OC" hides (U_Nota_Entrada_Detalhe_Ordem.cpp).
    void view_ItensEntradaGroupRowCollapsed();

private:
    void montaTitulos();
    void montaContrato();
    void montaTela();
    void montaQueries();
    void montaDocumentosRelacionados();
    void ligaDocumentosRelacionados(TDataSource *nota);
    void insereNotasRomaneio(const QVariant &romaneio);
    void documentoRelacionadoAntesGravar(TDataSet *ds);
    QString situacao() const;
    bool situacaoFinal() const;  // "F", "C" or "R"
    void reabreNaNota(TQuery *q);
    void layoutPorConfiguracao();
    void gravaAuditoriaNumero(double antigo, double novo);
    void limpaEstadoDaNota();
    void montaEventosCabecalho();
    // The financial distribution applies from the configured day on.
    bool distribuicaoFinanceiraVisivel(bool inserindo) const;
    // The note saved as it stands and put back in edit (a closed note is not saved).
    void gravaEMantemEdicao();
    bool m_exibindo = false;  // while the show sets the pages
    bool modoFornecedor() const;
    void CarregaFornecedor();
    void CarregaCliente();
    void EscolheFornecedorPorCNPJ(const QString &cnpj, QVariant &codigo, QVariant &uf, QVariant &nome);
    void VerificaPropriedadeFornecedor();
    void VerificaPropriedadeCliente();
    void ExibePropriedadeRural(bool exibe);
    // The state of a rural property's city and its name; false when the property has no row.
    bool lePropriedadeRural(const QVariant &id, QVariant &uf, QVariant &descricao);

    TDataSource *m_nota = nullptr;
    QPointer<class TF_Nota_Entrada_Detalhe_Item_Novo> m_item;
    double m_solicitarBoletimOcorrencia = 0;
    bool m_aberta = false;  // the form was shown for an existing note
    bool V_Carrega_CPF_CNPJ = false;
    QString vCGCFornecedorold;
    double v_codigo_cliente_old = 0, v_codigo_fornecedor_old = 0;
    QString v_codigo_modelo_documento_old;
    double v_sequencial_categoria_entrada_old = 0;
    QString v_ChaveAcessoNfe;
    void montaPainelChaveAcesso();
    int SincronizaQuelvani = 0;  // 1 after a synchronisation request in the current check
    QString ServerURL;
    QString m_delimitadorManager;
    QByteArray m_cookieManager;
    bool m_cookieEmHttp = false;
    QObject *ctrl = nullptr;  // the issuer edit being left

    void montaItens();
    void montaTotais();
    void montaTributacao();
    void montaOutraTributacao();
    void RecalculaRateioItens();
    void montaCategoria();
    void montaTransporte();
    void Q_Item_EntradaNewRecord(TDataSet *ds);
    void Q_Item_EntradaBeforePost(TDataSet *ds);
    void Q_Item_EntradaAfterPost(TDataSet *ds);
    void Q_Item_EntradaBeforeDelete(TDataSet *ds);
    void Q_Item_EntradaAfterDelete(TDataSet *ds);
    bool mudancaDeMarca() const;  // the post only changes the row's mark
    // The unit of work of one item's post (its asset work and its storing) or deletion.
    std::unique_ptr<UnidadeTrabalho> m_unidadeItem;
    bool m_marcando = false;  // MarcaItens walks the list
    void montaTransporteEventos();
    QList<QWidget *> editsTransporte() const;
    void cidadeExit(const char *coluna, const char *descricao);
    void pesquisaCidade(TDBEdit *edit, const char *coluna);
    void montaInvoices();
    double somaInvoices();  // also kept in valor_total_invoice
    void verificaSomaInvoices();
    void gravaInvoices(const char *unidade);
    void montaFreteNotas();
    // "Rateio de Frete": the editor's controls bound to the ties.
    void ligaFreteNotas();
    // Closing and reopening the note.
    void montaFechamento();
    void paraFechamento(const QString &mensagem, bool aviso = false);
    QVariant notaFechamento() const;
    void marcaLotesDevolucao(bool fim);
    bool titulosAprovados();
    void mostraDivergencias();
    QString Tipo_Operacao = QStringLiteral("N");  // the webhook's operation: 'I' closing, 'D' reopening
    QString EnviaWebHooks = QStringLiteral("N");  // 'S': the next commit posts the webhook
    bool m_fechando = false;                      // a close or reopening is running
    bool m_mostraDivergencias = false;            // the divergence window waits for the commit
    // The "Ordem Compra" group.
    void montaOrdensCompra();
    void ligaEditorOrdem();  // its editor's edits on the link list
    // The cattle and supply orders' groups.
    void montaOrdensAnimais();
    // The reception's lookup button and exit.
    void montaRecepcao();
    // The commission closings' lookup buttons and exits.
    void montaComissao();
    // The bulletins' lists (with the other queries) and their group.
    void montaListasBoletim();
    void montaBoletim();
    void reabreItensSelecionando();  // the items read again with vSelecao set
    void ajustaRegraFinanceira();    // the rule's choice open, or refunded for a card order
    // A tie or untie with the note's new totals as one unit of work: a failure gives the note its
    // values back and shows `problema` with the error.
    void mudaBoletim(const QString &problema, const std::function<void()> &passos);
    bool fornecedorParaComissao();
    // A group of links: its "Adiciona" and "Exclui" above its read-only grid over the list.
    struct NomesGrupoLigacoes {
        const char *adiciona, *exclui, *grade, *visao;
    };
    struct ColunaLigacao {
        const char *campo, *titulo;
        int largura;
    };
    TcxGridDBTableView *montaGrupoLigacoes(QWidget *grupo, const NomesGrupoLigacoes &nomes, TSpeedButton *&adiciona, TSpeedButton *&exclui, TcxGrid *&grade,
                                           TDataSource *fonte, std::initializer_list<ColunaLigacao> colunas);
    // "Conferência".
    void montaConferencia();
    int parametroNotaEntrada(const char *coluna);  // the company's setting of the incoming notes, 0 without it
    bool consoleDivergencia();
    // The justification typed in its dialog; false when the dialog was cancelled.
    bool pedeJustificativa(QString &justificativa);
    // The database's validation of the note, writing its divergences.
    void validarNota();
    int contaDivergencias(const char *condicao);  // the note's divergences meeting a condition
    // "Conferência": the physical reception's grids and the protocol's query.
    void montaRecepcaoFisica();
    void montaProtocolo();
    // "Fin&anceiro": the cost distribution and its apportionment table.
public:
    TQuery *Q_DistribuicaoCusto = nullptr, *Q_Total_Custo = nullptr, *Q_validaAlteracaoDistribuicao = nullptr;
    TUpdateSQL *Upd_DistribuicaoCusto = nullptr;
    TDataSource *DS_DistribuicaoCusto = nullptr, *DS_Total_Custo = nullptr;
    TcxGrid *grd_DistribuicaoCusto = nullptr;
    TcxGridDBTableView *view_DistribuicaoCusto = nullptr;
    TSpeedButton *b_AdicionaCusto = nullptr, *b_ModificaCusto = nullptr, *b_ExcluiCusto = nullptr;
    TPopupMenu *PopupMenu8 = nullptr;
    TMenuItem *AdicionaCusto = nullptr, *ModificaCusto = nullptr, *ExcluiCusto = nullptr;
    TDBText *DBTextValorNota = nullptr, *DBTextDistribuido = nullptr, *DBTextADistribuir = nullptr;
    TEdit *Edit2 = nullptr;  // the apportionment table's code
    TSpeedButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    TLabel *Label39 = nullptr;
    void b_AdicionaCustoClick(QObject *sender);
    void b_ModificaCustoClick(QObject *sender);
    void b_ExcluiCustoClick(QObject *sender);
    void SpeedButton2Click(QObject *sender);
    void Edit2Exit(QObject *sender);
    void SpeedButton3Click(QObject *sender);
    void abreDistribuicao();  // the lines and the totals of the invoice
    void reabreTotalCusto();
    bool sistemaCustoAplica() const;
    void ajustaDistribuicao();  // the line buttons and the title buttons by the totals

private:
    void montaDistribuicao();
    bool entradaAntesDoCusto() const;
    bool recusaDataCusto();  // the entry date before the cost system: its warning, true
    void gravaAntesDaDistribuicao();
    bool distribuicaoPresaPorTitulos();
    void Q_DistribuicaoCustoAfterOpen(TDataSet *ds);
    void Q_DistribuicaoCustoAfterInsert(TDataSet *ds);
    void Q_DistribuicaoCustoBeforePost(TDataSet *ds);
    void Q_DistribuicaoCustoAfterScroll(TDataSet *ds);
    void Q_Total_CustoAfterOpen(TDataSet *ds);
    void contaUnificadaDaLinha(TDataSet *ds);

    // "Contábil": the invoice's commitment (ledger account) and cost object.
public:
    TLabel *lblEmpenhoContabil = nullptr;
    TDBEdit *DBEdit23 = nullptr, *DBEdit24 = nullptr;  // CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO
    TSpeedButton *b_empenho = nullptr, *b_objeto_custo = nullptr;
    TDBText *DBText4 = nullptr, *DBText5 = nullptr;
    void DBEdit23Exit(QObject *sender);
    void DBEdit24Exit(QObject *sender);
    void b_empenhoClick(QObject *sender);
    void b_objeto_custoClick(QObject *sender);

private:
    void montaContabil();
    void mostraContabil();  // its caption by the chart; the account's rule on an edited invoice

    // "Anexos" (U_Nota_Entrada_Detalhe_Anexos.cpp): the invoice's own files beside its titles'
    // attachments; "Histórico do Bem" (U_Nota_Entrada_Detalhe_HistoricoEquip.cpp): notes per
    // asset the item distribution names.
public:
    TPanel *pnBotoesAnexos = nullptr;  // the buttons the screen state locks; the list stays open
    TQuery *Q_NotaEntradaAnexos = nullptr;
    TUpdateSQL *UPD_NotaEntradaAnexos = nullptr;
    TDataSource *DS_NotaEntradaAnexos = nullptr;
    TcxGrid *cxGridAnexos = nullptr;
    TcxGridDBTableView *view_Anexos = nullptr;
    TSpeedButton *B_AdicionaAnexos = nullptr, *B_ModificaAnexos = nullptr, *B_ExcluiAnexos = nullptr;
    TPopupMenu *PopupAnexos = nullptr;
    TMenuItem *AdicionaAnexo = nullptr, *ModificaAnexo = nullptr, *ExcluiAnexo = nullptr;
    void B_AdicionaAnexosClick(QObject *sender);
    void B_ModificaAnexosClick(QObject *sender);
    void B_ExcluiAnexosClick(QObject *sender);
    void Q_NotaEntradaAnexosAfterScroll(TDataSet *ds);
    void Q_NotaEntradaAnexosAfterInsert(TDataSet *ds);
    void Q_NotaEntradaAnexosBeforePost(TDataSet *ds);
    void Q_NotaEntradaAnexosAfterPost(TDataSet *ds);
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(QObject *sender);
    TQuery *Q_HistoricoEquip = nullptr;
    TUpdateSQL *Upd_HistoricoEquip = nullptr;
    TDataSource *DS_HistoricoEquip = nullptr;
    TcxGrid *grd_HistoricoEquip = nullptr;
    TcxGridDBTableView *view_HistoricoEquip = nullptr;
    TSpeedButton *b_AdicionaHistorico = nullptr, *b_ModificaHist = nullptr, *b_ExcluiHistorico = nullptr;
    TPopupMenu *PopupHistorico = nullptr;
    TMenuItem *MenuItem6 = nullptr, *MenuItem7 = nullptr, *MenuItem8 = nullptr;
    void b_AdicionaHistoricoClick(QObject *sender);
    void b_ModificaHistClick(QObject *sender);
    void b_ExcluiHistoricoClick(QObject *sender);
    void MenuItem6Click(QObject *sender);
    void MenuItem7Click(QObject *sender);
    void MenuItem8Click(QObject *sender);
    void view_HistoricoEquipDblClick(QObject *sender);
    void Q_HistoricoEquipAfterInsert(TDataSet *ds);
    void Q_HistoricoEquipBeforePost(TDataSet *ds);
    void abreHistoricoEquip();

private:
    // A tab's list: "Adiciona", "Modifica" and "Exclui" with their hints above its read-only grid,
    // the grid's menu with the three (each entry and a double click press their button).
    struct ListaDaAba {
        TPanel *botoes;
        TSpeedButton *adiciona, *modifica, *exclui;
        TcxGrid *grade;
        TcxGridDBTableView *visao;
        TPopupMenu *menu;
        TMenuItem *menuAdiciona, *menuModifica, *menuExclui;
    };
    struct NomesListaDaAba {
        const char *botoes, *adiciona, *modifica, *exclui, *dicaAdiciona, *dicaModifica, *dicaExclui, *grade, *visao, *teclaModifica;
    };
    ListaDaAba montaListaDaAba(QWidget *aba, const NomesListaDaAba &nomes, TDataSource *fonte, std::initializer_list<ColunaLigacao> colunas);
    void montaAnexosEHistorico();
    void montaAnexos();
    void montaHistoricoEquip();
    void exibeAnexosEHistorico();  // the show: the note's attachments read
    void entraAnexosEHistorico();  // a tab entered: the history read, the attachment buttons by row
};

extern TF_Nota_Entrada_Detalhe_Novo *F_Nota_Entrada_Detalhe_Novo;
