#pragma once
// "Detalhes Item Entrada": the editor of one item of the incoming invoice in the detail form. The
// detail creates it with itself, opens it from the items tab and reads its fields; it edits the
// detail's item list and saves through the record-editor base.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

class TUpdateSQL;

#include <QVariant>

#include <functional>

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;

    int controle_patrimonial = 0;         // 1: the note's category controls fixed assets
    QString vOperacaoControlePatrimonial;  // the asset operation ("A" and "T" create assets)
    bool ClickAdiciona = false;            // while the editor's own add runs

    TQuery *MainTableItem = nullptr;  // the detail's item list while the editor works on it
    // The controls the detail reads, focuses and whose states the tax checks set.
    TDBEdit *DBEdit1 = nullptr;  // material code
    TSpeedButton *b_fornecedor = nullptr;
    TDBEdit *DBEdit11 = nullptr;  // warehouse
    TSpeedButton *b_almoxarifado = nullptr;
    TEdit *Edit1 = nullptr;  // "Código Fabricante"
    TDBEdit *DBEdit13 = nullptr;  // purchase quantity
    TDBEdit *edAliquotaICMS = nullptr, *edValorICMS = nullptr, *edAliquotaIPI = nullptr, *edValorIPI = nullptr;
    TDBEdit *edAliquotaPIS = nullptr, *edValorPIS = nullptr, *edAliquotaCOFINS = nullptr, *edValorCOFINS = nullptr;
    TDBText *dbTipoCredito = nullptr, *dbBaseCredito = nullptr;
    TDBRadioGroup *rgTipoIntermediador = nullptr;  // IMPORT_TIPO_INTERMEDIADOR
    TDBEdit *edIntermediador = nullptr;
    TDBRadioGroup *cxDBRadioGroup2 = nullptr;  // TIPO_DI
    TPageControl *PageControl1 = nullptr;
    TTabSheet *TS_Importacao = nullptr;
    TDBEdit *DBEdit66 = nullptr;  // clearance state
    TCheckBox *cbGerarCIAP = nullptr;
    TDBEdit *DBEdtCodigoBem = nullptr;  // the item's asset code (CODIGO_BEM)
    TSpeedButton *b_bem = nullptr;
    // An asset by its code (:CODIGO_BEM): ID_BEM, CODIGO_BEM, DESCRICAO.
    TQuery *Q_Bem = nullptr;
    // Binds the controls to the item list.
    void LigaItem(TDataSource *itens);

    // The frame of the form: panels and pages by area.
    TPanel *Panel1 = nullptr, *pnlCodigo = nullptr, *pnlCodigoProduto = nullptr, *pnlNotaSaida = nullptr, *pnlFabricante = nullptr,
           *pnlAplicacaoDireta = nullptr, *pnlValores = nullptr, *Panel5 = nullptr;
    TDBEdit *edtNotaRemessa = nullptr;
    TSpeedButton *btnNotaRemessa = nullptr;
    TDBCheckBox *cbTipoAplicacao = nullptr;  // "Aplicação Direta"
    TDBEdit *DBEdit2 = nullptr;              // description
    TDBMemo *DBMemo1 = nullptr;              // "Detalhes"
    TDBText *DBTextAlmoxarifado = nullptr;
    TDBEdit *DBTxtQdtEstoque = nullptr;  // stock quantity: a caption unless typed
    TDBText *DBTextUnidadeEntrada = nullptr;
    TDBLookupComboBox *DBLookupComboBox1 = nullptr;  // unit
    TLabel *lblQuantidadeCaixa = nullptr;
    TDBEdit *DBEdit19 = nullptr;  // boxes / pieces
    TDBEdit *DBEdit3 = nullptr;   // unit price
    TDBEdit *DBEdit12 = nullptr;  // discount %
    TDBEdit *DBEdit17 = nullptr;  // discount amount
    TDBEdit *DBEdit14 = nullptr;  // goods value
    TDBEdit *DBEdit15 = nullptr;  // IPI amount
    TDBEdit *DBEdit46 = nullptr;  // freight
    TDBText *DBTextDespesas = nullptr, *DBTextDescontoNota = nullptr;
    TGroupBox *GroupBox2 = nullptr;  // "Estoque"
    TLabel *lblCustoMedio = nullptr;
    TDBEdit *DBEdit10 = nullptr;  // average unit cost
    TDBCheckBox *cbIcms = nullptr, *cbIpi = nullptr, *cbPis = nullptr, *cbCofins = nullptr, *cbIcmsSt = nullptr, *cbxDifAliquota = nullptr;
    TGroupBox *GroupBox1 = nullptr;  // "Tributação"
    TDBEdit *DBEdit18 = nullptr;     // CFOP
    TSpeedButton *b_cfop = nullptr;
    TDBCheckBox *cbNaoConsideraDesconto = nullptr;
    TButton *btnVisualizaRegrasImpostos = nullptr;
    TPageControl *PageControl4 = nullptr;
    TTabSheet *TabSheet10 = nullptr, *TSICMSST = nullptr, *TabSheet12 = nullptr, *TabSheet13 = nullptr, *TabSheet14 = nullptr, *TabIVA = nullptr,
              *TabDIFAL = nullptr, *TabPrevidencia = nullptr;
    TDBEdit *DBEdit20 = nullptr;  // ICMS situation
    TDBEdit *DBEdit38 = nullptr;  // IPI situation
    TDBEdit *DBEdit51 = nullptr;  // PIS/COFINS situation
    TDBCheckBox *chkLiberadaBaseICMS = nullptr, *chkLiberadoICMS = nullptr, *chkLiberadoIPI = nullptr, *chkLiberadoPIS = nullptr,
                *chkLiberadoCOFINS = nullptr, *chkLiberadoISS = nullptr, *chkLiberadaValorDesoneracao = nullptr, *CKLIBERABASEDIF = nullptr;
    TDBCheckBox *dbCheckImprimeObsLivros = nullptr;
    TDBEdit *Edt_ValorIcmsDestacadoNfe = nullptr, *Edt_ValorDiferencialAliquota = nullptr;
    TDBLookupComboBox *DBLCBFormatoICMSST = nullptr;
    TDBCheckBox *chkPossuiContribuicao = nullptr, *chkLiberaRetencaoPrincipal = nullptr, *chkLiberaRetencaoAdicional = nullptr;
    TDBEdit *edtTipoImposto = nullptr, *edtTipoServico = nullptr;
    TLabel *lblPrevProcessoPrincipal = nullptr, *lblPrevProcessoAdicional = nullptr;
    TPageControl *PageControlPrevidencia = nullptr;
    TTabSheet *TabRetencaoPrincipal = nullptr, *TabRetencaoAdicional = nullptr;
    TTabSheet *TabSheet2 = nullptr, *TabLoteValidade = nullptr, *TabSheet1 = nullptr;
    TPageControl *PageControlPatrimonio = nullptr, *PageControlLocalizacao = nullptr;
    TTabSheet *TabSheet9 = nullptr, *TabSheet7 = nullptr;
    TDBGrid *DBGrid2 = nullptr;  // batches
    TButton *b_AdicionaLote = nullptr, *b_ModificaLote = nullptr, *b_ExcluiLote = nullptr;
    TButton *b_exc_obj_custo_empenho = nullptr, *btnDespesa = nullptr;
    TMenuItem *MenuItem1 = nullptr, *MenuItem2 = nullptr;  // asset locations: "Adiciona", "Exclui"

    // The editor's own lists.
    TQuery *Q_Categoria = nullptr, *Q_TotalLote = nullptr, *Q_LoteValidade = nullptr, *Q_Localizacao_Bem = nullptr, *Q_Bens = nullptr,
           *Q_NF_Complementar = nullptr, *Q_NF_Origem = nullptr, *Q_NF_Item = nullptr, *Q_Objeto_Custo_Empenho = nullptr;

    // Handlers of the frame.
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose(TCloseAction &action) override;
    void FormDestroy() override;
    void B_NovoClick(QObject *sender) override;
    void B_GravaClick(QObject *sender) override;
    void B_SairClick(QObject *sender) override;
    void PageControl1Change(QObject *sender);
    void AjustaForm();
    void MantemFormNaTela();
    void verificaBoletimNotaEntrada();
    void PosicionaPaineisCodigo();
    void TravaColunasLote(bool trava);
    void HabilitaIcmsDestacado(int codigo);

    // The item's values.
    void Valor_Total_Item();
    void Valor_Unitario_Item();
    void Valor_Total();
    virtual void Valor_Unitario();
    double Redonda(double VR, int casasDecimais);
    static double RedondaValores(double Vr, int Casas);
    // The note's header discount is typed only while its items carry none: the sum of the item
    // discounts of the note other than `item` (every item when 0) plus `desconto` decides. With
    // `salva` "S" the note's DESCONTOS takes that total. True when the header discount is free.
    bool configurarCampoDesconto(const QString &salva, double desconto, double item);
    void DBEdit3Enter(QObject *sender);
    void DBEdit3Exit(QObject *sender);
    void DBEdit12Enter(QObject *sender);
    void DBEdit12Exit(QObject *sender);
    void DBEdit17Enter(QObject *sender);
    void DBEdit17Exit(QObject *sender);
    void DBEdit14Enter(QObject *sender);
    void DBEdit14Exit(QObject *sender);
    void DBEdit15Enter(QObject *sender);
    void DBEdit15Exit(QObject *sender);
    void DBEdit46Enter(QObject *sender);
    void DBEdit46Exit(QObject *sender);
    void cbNaoConsideraDescontoClick(QObject *sender);
    // The tax recomputation of the item after a value: the bases when it changed, the amounts
    // whose release box is not ticked (only ICMS and IPI for the IPI amount).
    void verificaSituacaoItem(bool mudou, bool soIcmsIpi);

    // What the other areas of the editor do at the frame's points; they fill them in.
    virtual void DBEdit18Exit(QObject *sender);
    virtual void verifica_situacao(const QString &situacao_icms, const QString &situacao_ipi, const QString &situacao_pis_cofins, bool atualiza_base,
                                   bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi, bool atualiza_base_pis_cofins,
                                   bool atualiza_base_iss, bool atualiza_valor_pis, bool atualiza_valor_cofins, bool atualiza_valor_iss,
                                   bool atualiza_valor_desoneracao);
    virtual void chkLiberadoICMSClick(QObject *sender);
    virtual void CKLIBERABASEDIFClick(QObject *sender);
    virtual void DBEdit20Exit(QObject *sender);
    virtual void DBEdit38Exit(QObject *sender);
    virtual void DBEdit51Exit(QObject *sender);
    virtual void dbCheckImprimeObsLivrosClick(QObject *sender);
    virtual void HabilitaObservacaoLivros(bool habilita);
    virtual void TabSheet2Show(QObject *sender);
    virtual void AtivaAbaLoteValidade();
    virtual void RecalculaDiferencialAliquota();
    virtual void Base_Depreciacao_Bem();
    virtual void VerificaImpostoEntradaAutomatico();
    virtual void AtualizaIcmsDestacado();
    virtual void AjustaAbaDifal();
    virtual void TotalizaRetencaoPrevidencia();
    virtual void chkPossuiContribuicaoClick(QObject *sender);
    virtual void HabilitaDesoneracao(int possuiRegimeEspecial);
    virtual void AtualizaDiferencialAliquota();
    virtual void MarcaCreditoDiferencial();
    virtual void cbGerarCIAPClick(QObject *sender);
    // The CIAP instalments of an asset item with CIAP agree with its count and credit.
    virtual bool validaSomaParcelaCIAPBem();
    virtual bool GerarBem();
    virtual void atualizaDadosBemPatrimonio();
    // The item's CIAP rows go, inside the caller's unit of work.
    virtual void excluirCiapItem(double item);
    // One asset handed to a location row's cost object at the close.
    virtual void atribuiBem(const QVariant &bem, const QVariant &objetoCusto);

    // Remembered values of the opening and of the value edits.
    double valor_unitario_Old = 0, valor_unitario_new = 0, desconto_Old = 0, desconto_New = 0, valorDescontoOld = 0, valorDescontoNew = 0;
    double valor_total_Old = 0, valor_total_New = 0, valor_ipi_Old = 0, valor_ipi_New = 0, valor_frete_Old = 0, valor_frete_New = 0;
    double Custo_medio_unit_old = 0, Custo_medio_unit_new = 0;
    double quantidade_Old = 0, quantidade_New = 0, qtde_caixas_Old = 0, qtde_caixas_New = 0, base_Old = 0, base_New = 0;
    double aliq_Old = 0, aliq_New = 0, aliq_red_Old = 0, aliq_red_New = 0, valorBaseCiapOld = 0, valorBaseCiapNew = 0;
    double aliq_Desoneracao_Old = 0, aliq_Desoneracao_New = 0, aliq_estado_origem_Old = 0, aliq_estado_origem_New = 0;
    double aliq_icms_interno_Old = 0, aliq_icms_interno_New = 0, qtd_compra_old = 0, qtd_estoque_old = 0;
    QString sit_trib_Old, sit_trib_New, sit_trib_pis_cofins_Old, sit_trib_pis_cofins_New, sitTribIPIOld, sitTribIPINew;

    bool executaVerificaSituacao = false;
    bool vCalculaQtdeEstoque = true;
    int V_CodigoTipoTributacao = -1;
    bool Novo = false;
    int plano_contas_unificado = 0;
    bool validaBaseCiap = false;
    double Cfop_Old = 0, CFOP_new = 0;
    QString codBemOld, codBemNew, UNIDADE_MEDIDA_OLD;
    double Qtde_Old = 0;
    QVariant qtde_objeto;

    // The three dialogs the editor makes with itself.
    class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo *objetoCusto() const { return m_objetoCusto; }
    class TF_NotaEntradaDetalheItemAdicao_Novo *adicao() const { return m_adicao; }

    // CFOP, tax situation and the recomputation of the item's taxes
    TQuery *Q_BaseCreditoCFOP = nullptr;  // the CFOP's smallest credit base and credit type
    TSpeedButton *b_STributaria = nullptr;
    bool vHabilitaCheck = false;
    bool vImpostoEntradaAutomatico = false;
    double V_Valor_ICMS = 0, V_Valor_Desonerado = 0;
    void DBEdit18Enter(QObject *sender);
    void DBEdit18KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void b_cfopClick(QObject *sender);
    void DBEdit20Enter(QObject *sender);
    void DBEdit20KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void DBEdit20KeyPress(QObject *sender, QChar &key);
    void b_STributariaClick(QObject *sender);
    bool BuscaBaseICMS();
    void AplicaCreditosSituacao(int tipoIcms, int substituicao, int tipoIpi, int tipoPisCofins, int custoPisCofins);
    void VerificaRecalculoDifal();
    void PageControl4Change(QObject *sender);
    // Book observations: the situation edit, its lookup and description; the rules view.
    TDBEdit *DBEditCSTOBS = nullptr;
    TSpeedButton *b_cst_obsicms = nullptr;
    TDBText *DBTextCSTOBS = nullptr;
    void b_cst_obsicmsClick(QObject *sender);
    void DBEditCSTOBSExit(QObject *sender);
    void btnVisualizaRegrasImpostosClick(QObject *sender);
    void ligaTributacao();
    void escreveItem(const char *campo, const QVariant &valor);

    // Material, quantity, unit and warehouse of the item
    TQuery *Q_Unidade = nullptr;                 // the units the material converts into (:material)
    TDataSource *DS_Unidade = nullptr;
    TQuery *Q_ValidaNotaAlmoxarifado = nullptr;  // the note's received items by warehouse
    QVariant vDataImpostoEntradaAutomatico;      // the automatic entry taxes' first day
    double Qtde_Conv = 0, qtd_compra_new = 0, qtd_estoque_new = 0;
    QString unidade_compra_old;  // the purchase unit the stock quantity was last computed with
    int vIdEntidadeParceiro = 0;  // the note's partner entity for the entry rules
    bool aplicandoRegras = false;  // the entry rules are being applied: they set the locks themselves
    void ligaMaterial();
    void DBEdit1Exit(QObject *sender);
    void DBEdit1KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void b_fornecedorClick(QObject *sender);
    QColor CorGridPesquisa(TDataSet *lista, int linha) const;
    void Edit1Exit(QObject *sender);
    void DBEdit13Enter(QObject *sender);
    void DBEdit13Exit(QObject *sender);
    void DBLookupComboBox1KeyUp(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void DBEdit19Enter(QObject *sender);
    void DBEdit19Exit(QObject *sender);
    void b_almoxarifadoClick(QObject *sender);
    void DBEdit11Exit(QObject *sender);
    void DBEdit11KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    bool ValidaNotaAlmoxarifado();
    void btnNotaRemessaClick(QObject *sender);
    void edtNotaRemessaExit(QObject *sender);
    void edtNotaRemessaKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void SituacaoMaterial(const QString &codigo, QString &situacao);
    bool MaterialFamiliaCombustivel();
    void BloqueiaCamposImpostos();
    void LimpaCamposImpostos();
    void CorCamposImpostos(const QColor &cor);
    // The entry tax rules of the item's material, applied in automatic mode; false when the
    // material entry stops here (an error or a missing rule).
    bool AplicaRegrasImpostoEntrada();
    // Unticks a ticked box (its click handler runs) or runs the handler of an unticked one.
    void retiraLiberacao(TDBCheckBox *caixa);
    void reLocaSemValidar(TDBCheckBox *caixa, TDBEdit *valorEdit, bool valida);
    void unidadeCompra();
    // A column of the note being edited in the detail; Null without it.
    static QVariant valorNota(const char *campo);

    // Tax fields of the item and their release boxes
    TDBEdit *DBEdit4 = nullptr, *DBEdit16 = nullptr, *DBEdit43 = nullptr, *DBEdit44 = nullptr, *edtIcmsDiferido = nullptr;
    TDBEdit *Edt_AliquotaDesoneracao = nullptr, *Edt_ValorDesoneracao = nullptr, *Edt_AliquotaEstadoOrigem = nullptr, *DBEdit37 = nullptr;
    TDBEdit *Edt_DiferencialAliquota = nullptr, *DBEditAliquotaST = nullptr, *DBEditAliquotaReducaoST = nullptr;
    TDBEdit *DbEdtValorSAproveitamentoICMSST = nullptr, *DbEdtValorAproveitamentoICMSST = nullptr;
    TDBEdit *DBEdit5 = nullptr, *DBEdit47 = nullptr, *DBEdit48 = nullptr;
    TDBEdit *DBEdit49 = nullptr, *DBEdit50 = nullptr, *DBEdit52 = nullptr, *Edt_BaseCalculoCofins = nullptr, *DBEdit53 = nullptr, *DBEdit54 = nullptr,
            *DBEdit55 = nullptr, *DBEdit56 = nullptr, *DBEdit57 = nullptr;
    TDBEdit *DBEdit58 = nullptr, *DBEdit59 = nullptr, *DBEdit60 = nullptr;
    TSpeedButton *SpeedButton11 = nullptr, *b_base_credito = nullptr, *b_tipo_credito = nullptr, *b_sit_pis_cofins = nullptr;
    TQuery *Q_FormatoICMSSTRetido = nullptr;  // an empty entry, then every ICMS ST format
    TDataSource *DS_FormatoICMSSTRetido = nullptr;
    double valor_icms_old = 0, valor_icms_new = 0, Valor_Icms_Destacado_Nfe_Old = 0, Valor_Icms_Destacado_Nfe_New = 0;
    double aliq_IPI_Old = 0, aliq_IPI_New = 0, base_ipi_old = 0, base_ipi_New = 0;
    double base_pis_cofins_old = 0, base_pis_cofins_new = 0, Base_Calculo_Cofins_old = 0, Base_Calculo_Cofins_new = 0;
    double aliq_pis_old = 0, aliq_pis_new = 0, aliq_cofins_old = 0, aliq_cofins_new = 0;
    double base_iss_old = 0, base_iss_new = 0, aliq_iss_old = 0, aliq_iss_new = 0;
    void ligaImpostos();
    void DBEdit38Enter(QObject *sender);
    void DBEdit51Enter(QObject *sender);
    void DBEdit49Exit(QObject *sender);
    void DBEdit50Exit(QObject *sender);
    void SpeedButton11Click(QObject *sender);
    void b_base_creditoClick(QObject *sender);
    void b_tipo_creditoClick(QObject *sender);
    void b_sit_pis_cofinsClick(QObject *sender);
    void cbIcmsClick(QObject *sender);
    void DBLCBFormatoICMSSTCloseUp(QObject *sender);
    void DbEdtValorSAproveitamentoICMSSTExit(QObject *sender);
    // The item's PIS (3) or COFINS (4) credit rate as a fraction, with the presumed credit.
    double BuscaAliquotaPisCofins(TDataSet *QueryItem, int Imposto);
    // The PIS/COFINS bases net of the ICMS and poverty fund a supplier's injunction excludes.
    void AplicaExclusoesBasePisCofins(double mercadoria, double despesas, double desconto, double frete);
    int LiminarExcluirICMSBasePis(double fornecedor);

    // Batches and expiry dates of the item
    TUpdateSQL *Upd_LoteValidade = nullptr;
    TDataSource *DS_LoteValidade = nullptr;
    TLabel *lblTotalLote = nullptr;  // "Total do Lote", beside the item's unit
    TMenuItem *MenuLoteAdiciona = nullptr, *MenuLoteExclui = nullptr;
    void ligaLotes();
    void b_AdicionaLoteClick(QObject *sender);
    void b_ModificaLoteClick(QObject *sender);
    void b_ExcluiLoteClick(QObject *sender);
    // Leaving a column of the batches grid; false when the move is refused.
    bool DBGrid2ColExit(int coluna);
    int contaProdutosUnidadeMaterial();
    void Q_LoteValidadeBeforeInsert(TDataSet *ds);
    void Q_LoteValidadeBeforePost(TDataSet *ds);
    void Q_LoteValidadeAfterPost(TDataSet *ds);
    void Q_LoteValidadeAfterDelete(TDataSet *ds);
    void Q_LoteValidadeAfterOpen(TDataSet *ds);
    void Q_TotalLoteAfterOpen(TDataSet *ds);
    void reabreTotalLote();
    // The batch total of an item in its own unit: its batches and those handed to it.
    static double TotalLoteItem(const QVariant &item);
    // Writes the batches' pending changes at once; with `limita`, a total above the item's
    // quantity undoes the write and stops with the message.
    void gravaLotes(bool limita);
    void focaColunaLote(int coluna);
    bool m_voltandoColunaLote = false;
    // Cost distribution of the item: its lines, totals, rateio table and direct application
    class TcxGrid *cxGridDistribuicao = nullptr;
    class TcxGridDBTableView *cxGridDistribuicaoDBTableView1 = nullptr;
    TSpeedButton *b_add_obj_custo_empenho = nullptr, *b_modify_obj_custo_empenho = nullptr;
    TEdit *Edit2 = nullptr;  // rateio table number
    TSpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    TLabel *Label29 = nullptr;
    TPopupMenu *PopupMenuDistribuicao = nullptr;
    TMenuItem *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui1 = nullptr, *Despesa1 = nullptr;
    class TUpdateSQL *UPD_Objeto_Custo_Empenho = nullptr;
    TDataSource *DS_Objeto_Custo_Empenho = nullptr, *DS_Total_Custo = nullptr;
    TQuery *Q_Viagem_Despesa = nullptr, *Q_Total_Custo = nullptr, *Q_VerificaOrdemServicoIndustrial = nullptr;
    std::function<void(TDataSet *)> eventoBefore;  // the item's before-post handler while detached
    void montaDistribuicao();
    void ligaDistribuicao();
    // The item's lines (and their trip-expense links) read again for the current item.
    void abreLinhasDistribuicao();
    void reabreTotalCustoItem();
    // The item stored before its lines change; `editaAntes` puts it into edit state first.
    void gravaItemIntermediario(bool editaAntes);
    void Q_Objeto_Custo_EmpenhoBeforeOpen(TDataSet *ds);
    void Q_Objeto_Custo_EmpenhoAfterOpen(TDataSet *ds);
    void Q_Objeto_Custo_EmpenhoAfterInsert(TDataSet *ds);
    void Q_Objeto_Custo_EmpenhoBeforePost(TDataSet *ds);
    void Q_Objeto_Custo_EmpenhoBeforeDelete(TDataSet *ds);
    void Q_Total_CustoBeforeOpen(TDataSet *ds);
    void Q_Total_CustoAfterOpen(TDataSet *ds);
    void b_add_obj_custo_empenhoClick(QObject *sender);
    void b_modify_obj_custo_empenhoClick(QObject *sender);
    void b_exc_obj_custo_empenhoClick(QObject *sender);
    void btnDespesaClick(QObject *sender);
    void SpeedButton1Click(QObject *sender);
    void Edit2Exit(QObject *sender);
    void SpeedButton2Click(QObject *sender);
    // The rateio table's lines for the item, in one unit of work with the caller.
    void aplicaTabelaRateio(double tabela);
    void cbTipoAplicacaoClick(QObject *sender);
    // False when the item's material refuses direct application (its message shown).
    bool VerificaAplicacaoDireta();
    bool ExisteOrdemCompraMaterial(const QVariant &material, const QVariant &nota);
    // The account test of a line: the commitment is a valid last-level account of the note's
    // company for the item; false when it is not.
    bool contaContabilValida(const QVariant &empenho);
    // The item's lines go (unticking direct application), in one unit of work with the caller.
    void excluiLinhasDistribuicao();
    // IVA and DIFAL of the item
    TDBEdit *DBEditRubro = nullptr, *DBEditAliquotaIVA = nullptr, *DBEditBaseIVA = nullptr, *DBEditImpostoIVA = nullptr, *DBEditInciso = nullptr,
            *DBEditCasilla = nullptr;
    TSpeedButton *B_Rubro = nullptr;
    TDBText *DBText20 = nullptr;
    TDBEdit *DBEditBASEDIFERENCIAL = nullptr, *DBEdit45 = nullptr;
    TDBEdit *edtDifaBaseCalcUFTermino = nullptr, *edtDifaAliquotaUFDestino = nullptr, *edtDifaPercentualPartilha = nullptr,
            *edtDifaAliquotaReducaoDestino = nullptr, *edtDifaAliquotaInterestadual = nullptr, *edtDifaValorIcmsInicio = nullptr,
            *edtDifaValorIcmsDestino = nullptr, *edtDifaPercentualPobreza = nullptr, *edtDifaValorCombatePobreza = nullptr;
    TButton *btnCalculoDifal = nullptr;
    void B_RubroClick(QObject *sender);
    void DBEditRubroEnter(QObject *sender);
    void DBEditRubroExit(QObject *sender);
    void DBEditRubroKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void DBEditAliquotaIVAEnter(QObject *sender);
    void DBEditAliquotaIVAExit(QObject *sender);
    void DBEditBaseIVAEnter(QObject *sender);
    void DBEditBaseIVAExit(QObject *sender);
    void DBEditImpostoIVAEnter(QObject *sender);
    void DBEditImpostoIVAExit(QObject *sender);
    void DBEditBASEDIFERENCIALExit(QObject *sender);
    void DBEdit45Exit(QObject *sender);
    void cbxDifAliquotaClick(QObject *sender);
    void tbDifalShow(QObject *sender);
    void btnCalculoDifalClick(QObject *sender);
    void edtDifaValorCombatePobrezaExit(QObject *sender);
    // The split of the interstate DIFAL between the two states and the poverty fund.
    void CalculaDifalUFTermino();
    // The company asks for "DIF (+)" to be ticked by itself.
    static bool MarcarAutoNotaEntradaDifal(double empresa);
    // The item's DIFAL calculation form: kept as stored for a note with an occurrence report.
    QString formaCalculoDifalItem();
    // The PIS/COFINS recomputation a supplier's injunction asks after the poverty fund changed.
    void recalculaLiminarDifal();
    void montaIva();
    void montaDifal();
    void ligaIvaDifal();

    // Social-security withholding of the item and its suspension processes
    TPanel *pnlPrevClient = nullptr, *pnlTotalPrev = nullptr;
    TSpeedButton *btnTipoImposto = nullptr, *btnTipoServico = nullptr;
    TDBText *txtTipoImposto = nullptr, *txtTipoServico = nullptr;
    TDBEdit *edtPrevBaseCalculo = nullptr, *edtPrincipalAliq = nullptr, *edtPrincipalRetApurada = nullptr, *edtPrincipalSub = nullptr,
            *edtPrincipalRetido = nullptr, *edtPrincipalTotal = nullptr;
    TDBEdit *edt15Anos = nullptr, *edt20anos = nullptr, *edt25Anos = nullptr, *edtAliq15Anos = nullptr, *edtAliq20Anos = nullptr,
            *edtAliq25Anos = nullptr, *edtAdicionalApurada = nullptr, *edtValorProcessoAdicional = nullptr, *edtAdicionalTotal = nullptr,
            *edtTotalGeralPrevidencia = nullptr;
    void montaPrevidencia();
    void ligaPrevidencia();
    void HabilitaPrevidencia(bool on);
    void CalculaRetencaoPrevidencia();
    // 0 gives "P" (principal), 1 "A" (additional).
    static QString TipoProcessoRetencao(int tipo);
    void AbreProcessosRetencao(int tipo, const char *campoValor, double empresa, double item);
    void btnTipoImpostoClick(QObject *sender);
    void edtTipoImpostoExit(QObject *sender);
    void edtTipoImpostoKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void btnTipoServicoClick(QObject *sender);
    void edtTipoServicoExit(QObject *sender);
    void edtTipoServicoKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void edtPrevBaseCalculoExit(QObject *sender);
    void edtPrincipalAliqExit(QObject *sender);
    void edtPrincipalRetApuradaExit(QObject *sender);
    void edtAdicionalApuradaExit(QObject *sender);
    void chkLiberaRetencaoPrincipalClick(QObject *sender);
    void chkLiberaRetencaoAdicionalClick(QObject *sender);
    void lblPrevProcessoPrincipalClick(QObject *sender);
    void lblPrevProcessoAdicionalClick(QObject *sender);
    void tbPrevidenciaShow(QObject *sender);
    // The rate edits writable only for a tax type that allows other rates.
    void liberaAliquotasPrevidencia(bool diversas);

    // Import data of the item and its declaration's additions
    TSpeedButton *B_UF_Desembaracao = nullptr, *B_exportador = nullptr, *b_Intermediador = nullptr;
    TDBEdit *DBEdtExportador = nullptr, *DBIntermediador = nullptr, *DBEditValorAdicionalRenov = nullptr;
    TLabel *lblIntermediador = nullptr, *lblValorAdicionalRenov = nullptr;
    TDBText *DBTextIntermediador = nullptr;
    TDBRadioGroup *rgViaTransporteIntermediador = nullptr;
    TQuery *Q_Adicao = nullptr;
    class TUpdateSQL *Upd_Adiciao = nullptr;
    TDataSource *DS_Adicao = nullptr;
    TDBGrid *DBGridAdicao = nullptr;
    TButton *SpeedButton12 = nullptr, *SpeedButton13 = nullptr, *SpeedButton14 = nullptr;
    void montaImportacao();
    void ligaImportacao();
    // The intermediary and the maritime surcharge shown as the stored values ask.
    void mostraImportacao();
    void abreAdicoes();
    void B_UF_DesembaracaoClick(QObject *sender);
    void DBEdit66Exit(QObject *sender);
    void B_exportadorClick(QObject *sender);
    void DBEdtExportadorExit(QObject *sender);
    void b_IntermediadorClick(QObject *sender);
    void DBIntermediadorExit(QObject *sender);
    void rgTipoIntermediadorClick(QObject *sender);
    void rgViaTransporteIntermediadorClick(QObject *sender);
    void SpeedButton12Click(QObject *sender);
    void SpeedButton13Click(QObject *sender);
    void SpeedButton14Click(QObject *sender);
    void Q_AdicaoAfterInsert(TDataSet *ds);
    void Q_AdicaoBeforePost(TDataSet *ds);

    // CIAP credit of the item
    TLabel *lblValorCredito = nullptr, *lblValorOriginalCiap = nullptr, *lblNumeroParcela = nullptr, *lblValorParcela = nullptr;
    TDBEdit *DBValorCredito = nullptr, *dbeValorOriginalCiap = nullptr;
    TDBComboBox *cbNumeroParcela = nullptr;  // an empty entry, then "1" to "48"
    class TNumEdit *edtValorParcela = nullptr;  // the value proposed for each instalment
    TBitBtn *btnGerarParcelas = nullptr;
    TDBGrid *DBGridCiap = nullptr;
    TLabel *lblTotalParcelas = nullptr;  // the grid's footer: the sum of "Valor"
    // The item's instalments (:SEQUENCIAL_ITEM_ENTRADA, :DATA_AQUISICAO) with ANO, MES and TOTAL_PARCELAS.
    TQuery *Q_CiapBem = nullptr;
    TUpdateSQL *upd_CiapBem = nullptr;
    TDataSource *DS_CiapBem = nullptr;
    void ligaCiap();
    void reabreCiapBem();
    void DBValorCreditoEnter(QObject *sender);
    void DBValorCreditoExit(QObject *sender);
    void cbNumeroParcelaChange(QObject *sender);
    void cbNumeroParcelaExit(QObject *sender);
    void btnGerarParcelasClick(QObject *sender);
    // The item row written at once, without the item list's own post handlers.
    void gravaItemSemEventos();
    // ID_BEM of the company's asset of that code, 0 when there is none.
    static double retornaIdBem(double empresa, double codigoBem);

    // Asset registration of the item: the tab's controls by operation, the look-ups, the initial
    // code, the units' serials and plates, and the units spread over cost objects
    TPanel *pnlBem = nullptr, *pnlCategoriaBem = nullptr, *pnlBaseDepreciacao = nullptr;
    TLabel *lblCodigoBemInicial = nullptr, *lblCodigoBem = nullptr, *lblAcumulada = nullptr, *lblDescLocal = nullptr;
    TDBEdit *DBEdit34 = nullptr;  // CODIGO_BEM_INICIAL
    TDBEdit *DBEdit21 = nullptr;  // DESCRICAO_BEM
    TDBEdit *DBEditCategoriaBem = nullptr, *DBEditMarcaBem = nullptr, *DBEditModeloBem = nullptr;
    TSpeedButton *SpeedButton3 = nullptr, *B_Marca = nullptr, *SpeedButton4 = nullptr;
    TDBEdit *DBEditBaseDepreciacao = nullptr, *DBEdit27 = nullptr, *DBEdit31 = nullptr, *DBEditAcumulada = nullptr;  // base, life, rate
    TDBEdit *DBEdit23 = nullptr;  // the single cost object of the asset
    TSpeedButton *SpeedButton7 = nullptr;
    TDBEdit *DBEditLocalBem = nullptr, *DBEditResponsavel = nullptr, *DBEditAgregado = nullptr;
    TSpeedButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton9 = nullptr;
    TTabSheet *TabSeriePlaca = nullptr, *TabDepreciacao = nullptr, *TabLocalizacaoGeral = nullptr, *TabCIAP = nullptr;
    // The item's units (:SEQUENCIAL_ITEM_ENTRADA) with their row number SEQ and the asset's CODIGO_BEM.
    TQuery *Q_SeriePlaca = nullptr;
    TUpdateSQL *UPD_SeriePlaca = nullptr, *Upd_Localizacao_Bem = nullptr;
    TDataSource *DS_SeriePlaca = nullptr, *DS_Localizacao_Bem = nullptr;
    TDBGrid *DBGridSeriePlaca = nullptr, *DBGridLocalizacao = nullptr;
    TButton *b_AdicionaHistorico = nullptr, *b_ExcluiHistorico = nullptr;
    TLabel *lblTotalLocalizacao = nullptr;  // the distribution's footer: the sum of "Quantidade"
    void montaPatrimonio();
    void ligaPatrimonio();
    // The tab laid out by the asset operation at the opening.
    void configuraPatrimonio();
    // The depreciation page and the life and rate edits by the item's asset category.
    void regraDepreciacaoCategoria();
    void reabreSeriePlaca();
    void PageControlPatrimonioChange(QObject *sender);
    void SpeedButton8Click(QObject *sender);  // the asset code's search (b_bem)
    void SpeedButton3Click(QObject *sender);
    void B_MarcaClick(QObject *sender);
    void SpeedButton4Click(QObject *sender);
    void SpeedButton7Click(QObject *sender);
    void SpeedButton5Click(QObject *sender);
    void SpeedButton6Click(QObject *sender);
    void SpeedButton9Click(QObject *sender);
    void DBEdtCodigoBemExit(QObject *sender);
    void DBEditAgregadoExit(QObject *sender);
    void DBEditCategoriaBemExit(QObject *sender);
    void DBEditMarcaBemExit(QObject *sender);
    void DBEditModeloBemExit(QObject *sender);
    void DBEdit23Exit(QObject *sender);
    void DBEditLocalBemExit(QObject *sender);
    void DBEdit31Exit(QObject *sender);
    void DBEdit34Enter(QObject *sender);
    void DBEdit34Exit(QObject *sender);
    // The next free asset code over all companies: 1 on an empty register.
    static double ProximoCodigoBem();
    // The statements the model and location searches list.
    QString sqlPesquisaModelo() const;
    QString sqlPesquisaLocal() const;
    void b_AdicionaHistoricoClick(QObject *sender);
    void b_ExcluiHistoricoClick(QObject *sender);
    // The distribution's sum into qtde_objeto and the footer; with `avisa`, a sum above the
    // purchase quantity is told.
    void somaLocalizacao(bool avisa);
    void objetoCustoLocalizacao(const QVariant &codigo);
    void pesquisaObjetoCustoLocalizacao();
    // A child list's pending rows written at once in a unit of work of that name.
    static void gravaPendentes(TQuery *lista, const QString &unidade);
    // A child list read again for the current item.
    void reabrePorItem(TQuery *lista);
    // The item stored before a distribution row is added or deleted.
    void gravaItemAntesLocalizacao();

protected:
    void moveEvent(QMoveEvent *e) override;

private:
    void montaCodigo(QWidget *pai);
    void montaValores(QWidget *pai);
    void montaTributacao(QWidget *pai);
    void montaPaginas(QWidget *pai);
    void ligaEventos();
    // The pieces of the opening and of the close.
    void abreTravas(const QString &situacao);
    void abrePaisEmpresa(int pais);
    void lembraValores();
    void abreQuantidadeEstoque(bool sondaPositiva);
    bool fechaLocalizacaoBens();
    bool fechaLotes();
    bool fechaAlteracoes();
    bool sondaItemPedidoBO();
    void reabreLocalizacao();
    // The value edits' exits: the pair compared, the boxes released, the tax recomputation.
    void saidaValor(TDBEdit *edit, double &antes, double &depois, const std::function<void()> &recalcula, int caixas, bool soIcmsIpi);
    void liberaCaixas(int quantas);
    double custoItemNota(TDataSet *linha, double &quantidade);
    bool editando() const;
    TField *campo(const char *nome) const;
    double valor(const char *nome) const;
    class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo *m_objetoCusto = nullptr;
    class TF_NotaEntradaDetalheItemAdicao_Novo *m_adicao = nullptr;
    bool m_ajustando = false;
    bool m_salvando = false;  // a save runs: a page moved by its checks stores nothing again
    void salva();
    void mantemNaTela(int margemInferior);
    bool m_abrindo = false;  // the opening moves pages by program: no store, no batch activation
    void abre();
};

extern TF_Nota_Entrada_Detalhe_Item_Novo *F_Nota_Entrada_Detalhe_Item_Novo;
