#pragma once
// "Importação de XML CTe 3.00 e NFe 4.00": a supplier's received NF-e 4.00 or CT-e 3.00/4.00
// becomes an incoming invoice. Every caller creates the form, loads the document text, binds it
// (ExecutaWS) and either shows it modally (the show loads it) or, unattended, drives the load
// and the save itself inside a TImportacaoAutomatica scope.
#include "bindings/procCTe_v200.h"
#include "bindings/procNFe_v400.h"
#include "db/DatabaseError.h"
#include "db/MemoryData.h"
#include "db/Query.h"
#include "framework/C_DetailGrid.h"
#include "framework/U_NumEdit.h"
#include "incoming/ImportacaoXmlGravacaoComum.h"
#include "print/Report.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGridBanded.h"

#include <functional>
#include <memory>

class DialogsService;
namespace importacao_xml {
class RelatorioDivergencia;
}
namespace importacao_xml_grava {
struct ItemAgrupado;
class CadastroDosMateriais;
struct GradeDaNota;
struct LidosAntesDeGravar;
struct ModeloDocumento;
class SituacoesTributarias;
}
class TDataSource;
class TMenuItem;

// The kind of the document last loaded: "NFe" or "CTe"; empty before the first load.
extern QString TipoDocumento;
// True while an unattended caller drives the import form: validations raise instead of asking.
extern bool ImportacaoAutomatica;
// Set once a CT-e import parameter was learned: one is learned per load of the module (LibInit).
extern bool ParametroCteGravado;

// One unattended import. For its whole scope ImportacaoAutomatica and the detail's
// ImportacaoMultiCTeEmAndamento are set and every message box becomes an exception with the box's
// text; leaving it, by success or failure, gives back the previous switches and dialogs.
class TImportacaoAutomatica {
public:
    TImportacaoAutomatica();
    ~TImportacaoAutomatica();
    TImportacaoAutomatica(const TImportacaoAutomatica &) = delete;
    TImportacaoAutomatica &operator=(const TImportacaoAutomatica &) = delete;
    static bool Ativa();

private:
    std::shared_ptr<DialogsService> m_dialogos;
    bool m_automatica;
    bool m_multiCTe;
};

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() override;

    // Set by the callers.
    double CodigoEmpresa = 0;
    QString nEspecie;
    QString nChaveAcesso;
    QString UfEmpresa;
    double codigo_fornecedor = 0;
    double MultiCte_CONTA = 0;
    double MultiCte_OBJETO_CUSTO = 0;
    QString MultiCte_DESCR_CONTA_CONTABIL_MC;
    QString MultiCte_DESCR_OBJETO_CUSTO_MC;
    // Read by the callers.
    QString CNPJEmitente;
    QString CNPJDestinatario;  // dest/CNPJ, else dest/CPF: the intake checks the recipient with it
    QString UfDestinatario;

    QVariant SeqCategoriaEntrada() const { return FSeqCategoriaEntrada; }
    void SetSeqCategoriaEntrada(const QVariant &Value) { FSeqCategoriaEntrada = Value; }

    // The received document's text, held as it came.
    IXMLDocument XMLDocument1;
    // Hands the whole document text to XMLDocument1 (inactive until ExecutaWS).
    void CarregaTextoXML(const QString &texto);
    void ExecutaWS(const QString &sEspecie);
    void CarregaDadosNotaFiscal();
    double TotalAdiantamentos();

    // The advance picker, filled in by its own unit.
    std::function<void(double rVALOR_TOTAL)> OnSelecionaAdiantamentos;
    // The automatic entry-tax mode from the configuration and the entry date, and its columns.
    void HabilitaDesabilitaImpostoEntradaAutomatico();
    void HabilitaDesabilitaColunasImpostoAuto();

    // Item grid (ImportacaoXmlGrade.cpp).
    QString RetornaPesquisa(int Tipo);
    void ExecutaPesquisa(const QString &SQL, QVariant &Resultado, int CampoPadrao);
    void AtualizaFatorConversao(const QString &CodigoMaterial, const QString &UnidadeDANFE);
    void rxmDataProdutoChange();
    void CompletaDadosMateriais();
    void VerificaRegraCFOP();
    void validaCFOPPara();
    void validaCFOPPara(const QString &cfopDe, const QString &cfopPara);  // a row's codes as the grid holds them
    void verificaOrdemCompraDireta();
    // The cost distribution of a direct-application material, filled in by its own unit.
    std::function<void(double codigoMaterial)> OnCalculaRateioMaterial;
    void CalculaRateioMaterial(double codigoMaterial);
    // The search dialog of the grid's searches (TF_PesquisaGlobal5.Open by default); tests and
    // unattended callers may answer it.
    std::function<QVariant(const QString &sql, int resultField, int defaultField, int defaultOperator)> OnPesquisa;
    // Button actions and cell validations of the item grid, as the grid runs them.
    void cxGrid1DBBandedTableView1EditKeyDown(TcxGridDBTableView *sender, int column, int &key, Qt::KeyboardModifiers shift);
    void cxGrid1DBBandedTableView1Column2PropertiesButtonClick(QObject *sender);
    bool cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(QVariant &value, QString &errorText);
    void cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1Column8PropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1Column10PropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1Column12PropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1Column14PropertiesButtonClick(QObject *sender);
    bool cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(QVariant &value, QString &errorText);
    // The grid's column of a field (-1 when none).
    int ColunaItens(const QString &fieldName) const;
    // Opens the ICMS-ST forms' list and gives it to the grid's "Formato" column.
    void CarregaFormatoST();

    // Tax groups of the document (ImportacaoXmlImpostos.cpp): each reader empties its outputs,
    // then reads the first group present.
    void leImpostoICMSNFe(const IXMLNode &ICMS, QString &AliquotaICMS, QString &AliquotaICMSST, QString &BaseICMS, QString &BaseICMSST,
                          QString &ValorICMS, QString &ValorICMSST, QString &AliquotaICMSReducao, QString &AliquotaICMSReducaoST, QString &CST);
    void leImpostoICMSCTe(const IXMLNode &imp, QString &AliquotaICMS, QString &AliquotaICMSST, QString &BaseICMS, QString &BaseICMSST,
                          QString &ValorICMS, QString &ValorICMSST, QString &CST);
    void leImpostoIPI(const IXMLNode &IPI, QString &AliquotaIPI, QString &BaseIPI, QString &ValorIPI, QString &CST);
    void leImpostoCOFINS(const IXMLNode &COFINS, QString &AliquotaCOFINS, QString &BaseCOFINS, QString &ValorCOFINS, QString &CST);
    void leImpostoPIS(const IXMLNode &PIS, QString &AliquotaPIS, QString &BasePIS, QString &ValorPIS, QString &CST);
    // The entry tax rules applied to the current grid row, each in its own guard.
    void AplicaRegraImpostoICMS();
    void AplicaRegraImpostoIPI();
    void AplicaRegraImpostoPISCOFINS();
    // Per-item tax texts, as the document writes them (ValorIPI, declared with the document's
    // values, is the item's IPI value once the lookup reads its items).
    QString CstICMS, AliquotaICMS, AliquotaICMSST, BaseICMS, BaseICMSST, ValorICMS, ValorICMSST, AliquotaICMSReducao, AliquotaICMSReducaoST, CstIPI,
        AliquotaIPI, BaseIPI, CstCOFINS, AliquotaCOFINS, BaseCOFINS, ValorCOFINS, CstPIS, AliquotaPIS, BasePIS, ValorPIS;
    int IdClassificacaoFiscal = 0;

    // Entry category and DE-PARA lookup (ImportacaoXmlCategoria.cpp).
    void edt_CategoriaEntradaChange(QObject *sender);
    void edt_DataPropertiesChange(QObject *sender);
    void edt_DataPropertiesEditValueChanged(QObject *sender);
    void edt_CategoriaEntradaKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void b_PesquisaClick(QObject *sender);
    void edt_CategoriaEntradaExit(QObject *sender);
    void btnVisualizaRegrasImpostosClick(QObject *sender);
    // A CT-e's payables rebuilt from the carrier's rules or the bill (ImportacaoXmlTitulos.cpp);
    // OnGeraTitulosAutomaticos is told when they are built.
    std::function<void()> OnGeraTitulosAutomaticos;
    void geraTitulosAutomaticos();
    // The payables grid: rows added and deleted by hand (CT-e only), the supplier search (F3).
    void sbInserirTituloClick(QObject *sender);
    void sbExcluirTituloClick(QObject *sender);
    void PesquisaFornecedorTitulo();
    TMenuItem *Adiciona1 = nullptr, *Exclui1 = nullptr;
    // "&DANFE": the bound document's PDF from the document manager (ImportacaoXmlPaineis.cpp).
    void btnPreviewClick(QObject *sender);
    double old_Categoria = 0;  // the category the rows were loaded for; 0 before the first load
    double calcula_qtd = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0, vCategoriaServico = 0, vIdModalidadeTransporte = 0;
    int solicita_boletim_ocorrencia = 0, contrato_despesa = 0, ordem_compra_animais = 0;
    QString NumeroTitulo;
    double SeqTituloPagar = 0;
    // The category lookups' queries.
    TQuery *Q_MaterialFornecedor, *Q_NatOperacao, *Q_STIcmsPara, *Q_IPIPara, *Q_PISCofinsPara, *Q_UltimoLancamento, *Q_SituacaoTributaria,
        *Q_BuscaParametroImport;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &Action) override;
    void B_NovoClick(QObject *sender) override;
    void ppRDivergenciaBeforePrint();

    // Datasets.
    TRxMemoryData *RxMemoryData;
    TRxMemoryData *RxMTitulos;
    TRxMemoryData *RxMemoryDocRelacionados;
    TRxMemoryData *RxMDistribuicaoCusto;
    TRxMemoryData *RxMDistribuicaoCustoAux;
    TRxMemoryData *RxMemoryOrdemCompra;
    TRxMemoryData *RxMemoryBO;
    TRxMemoryData *RxMemoryOcAnimais;
    TDataSource *DS_RxMemoryData, *DS_RxMTitulos, *DS_RxMemoryDocRelacionados, *DS_RxMDistribuicaoCusto, *DS_RxMemoryOrdemCompra,
        *DS_RxMemoryBO, *DS_RxMemoryOcAnimais, *DS_Titulo_Adiantamento;

    // Queries of the load and of the divergences report.
    TQuery *q_CategoriaEntrada;
    TQuery *Q_FormatoST;
    TQuery *Q_ParametrosMateriais;
    TQuery *Q_Titulo_Adiantamento;
    TQuery *Q_VerificaTransportadora;
    TQuery *Q_BuscaNfe;
    TQuery *Q_Divergencia;

    // Controls.
    QWidget *Panel_Dados;
    TLabel *L_Documento, *L_Remetente, *L_Valor;
    TDBDateEdit *edt_DataEmi;
    TDBDateEdit *edt_Data;
    TNumEdit *edt_CategoriaEntrada;
    TSpeedButton *b_Pesquisa;
    TLabel *lblCategoria;
    TLabel *lbPreenchimento;
    TButton *btnPreview;
    QWidget *pnTopoDireito;
    TGroupBox *gbBoletimOcorrencia, *gbOrdemCompra, *gbOrdemCompraAnimais, *gbContratoDespesas;
    TGroupBox *GRB_RegraFinanceira;
    TRadioGroup *cxDB_RegraFinanceira;
    TMemo *Memo_OrdemCompra;
    TGroupBox *grpDocReferenciados, *grpTituloPagar, *GBDistribuicao;
    TDBGrid *cxGrid3, *cxGrid2, *cxGrid5, *cxGridBO, *cxGridOrdemCompra, *cxGridOcAnimais;
    TcxGrid *cxGrid1;
    TcxGridDBBandedTableView *cxGrid1DBBandedTableView1;
    TPanel *pTituloPagar;
    TSpeedButton *sbInserirTitulo, *sbExcluirTitulo;
    TButton *btnVisualizaRegrasImpostos;
    TPanel *pnlGerandoNota;

    TppReport *ppRDivergencia;
    TppImage *ppImageLogo;
    TppLabel *ppLabelUsuario;

    // Read from the document (numbers as the XML writes them).
    IXMLNode DocXML;     // procNFe_v400::IXMLTNfeProc
    IXMLNode DocXMLCTe;  // procCTe_v200::IXMLCteProc
    QString ChaveAcessoNFe, DataEmissao, NumeroNota, Serie, Especie, DespesasAcessorias, ValorTotal, Descontos, TotalProdutos, valorServico,
        ValorIPI, ValorIPINota, ValorFrete, SubstituicaoICMS, PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora,
        cMunicipioOrigem, cMunicipioDestino;
    double nValotTotalNF = 0;
    // The issuer's entity.
    double codFornec = 0, codFornecNf = 0, IdEntidade = 0;
    QString UF;
    int NaturezaEstabelecimento = 0, EnquadramentoFornecedor = 0, EnquadramentoCliente = 0;
    QString NaturezaEstabelecimentoDescricao, EnquadramentoFornecedorDescricao, EnquadramentoClienteDescricao;
    bool Confere = false;
    bool vImpostoEntradaAutomatico = false;
    QVariant vDataImpostoEntradaAutomatico;
    bool ExisteRegraNFE = false;
    QString SQLRegraCFOPNFE;
    int ordemCompraDireta = 0;
    bool permiteAlterarAliqPISCOFINS = false;

    // Side panels of the category (ImportacaoXmlContrato.cpp, ImportacaoXmlPaineis.cpp): the expense
    // contract and its instalment, the occurrence reports with their client, the cattle orders.
    TEdit *edtContrato = nullptr, *edtParcela = nullptr;
    TLabel *txtContrato = nullptr, *txtValor = nullptr;
    TDBDateEdit *edtDataVencimento = nullptr;
    TSpeedButton *btnContrato = nullptr, *btnParcela = nullptr;
    TSpeedButton *btnAdicionaBO = nullptr, *btnExcluiBO = nullptr, *btnAdicionaOcAnimais = nullptr, *btnExcluiOcAnimais = nullptr;
    double ClienteBOCodigo = 0;
    QString ClienteBOCnpj;
    void btnContratoClick(QObject *sender);
    void edtContratoExit(QObject *sender);
    void btnParcelaClick(QObject *sender);
    void edtParcelaExit(QObject *sender);
    void edtDataVencimentoExit(QObject *sender);
    void btnAdicionaBOClick(QObject *sender);
    void btnExcluiBOClick(QObject *sender);
    void btnAdicionaOcAnimaisClick(QObject *sender);
    void btnExcluiOcAnimaisClick(QObject *sender);
    // The save's related documents of a CT-e for the new invoice (ImportacaoXmlOrdens.cpp).
    void GravaDocumentosRelacionados(double sequencialNota);
    // The cost distribution: rows by hand and the save's unattended and freight rows, each
    // computed once however often the save is tried (ImportacaoXmlOrdens.cpp).
    TSpeedButton *BIncluirDistribuicao = nullptr, *BExcluirDistribuicao = nullptr;
    double CodigoProdutoAux = 0;
    void BIncluirDistribuicaoClick(QObject *sender);
    void BExcluirDistribuicaoClick(QObject *sender);
    void CalculaRateioMultiCte();
    void CalculaRateioFrete();
    // Purchase orders of the note: picked from the supplier's open orders, listed by year "/"
    // number in Memo_OrdemCompra; they spread the direct-application items' costs
    // (ImportacaoXmlOrdens.cpp). OnPesquisaOrdemCompra answers the order search instead of the
    // dialog (tests): the statement and its binds in, the chosen "Ordem Compra" out.
    TSpeedButton *b_add_ordem = nullptr, *b_exclui_ordem = nullptr;
    std::function<QVariant(const QString &sql, const QVariantMap &binds)> OnPesquisaOrdemCompra;
    void b_add_ordemClick(QObject *sender);
    void b_exclui_ordemClick(QObject *sender);
    void AtualizaListaOrdemCompra();
    void CalculaRateioOrdemCompra();
    // The titles grid's footer: the sum of Valor over its rows (ImportacaoXmlTitulos.cpp).
    TLabel *lbTotalTitulos = nullptr;
    double TotalTitulos() const;
    // CT-e import parameters: the save learns one from the first CT-e item it inserts whose
    // description the category has none for, inside its transaction, once per load of the module;
    // a description found keeps the form from learning more (ImportacaoXmlOrdens.cpp).
    void gravaParametrosCte(const importacao_xml::ParametroCte &item);
    bool parametroCteEncontrado = false;

    // The save ("&Importar", ImportacaoXmlGravacao*.cpp): the checks, the invoice and its items in
    // one unit of work, what the supplier's rows teach, the links, payables and XML, the closing.
    void B_GravaClick(QObject *sender) override;
    bool categoriaExigeOrdemCompra(double categoria);
    bool almoxarifadoPermitido(double almoxarifado, double material);
    // The unit as `lidas` has it (read there once a save).
    void validaUnidadeMedida(const QString &unidade_medida, importacao_xml_grava::SituacoesTributarias &lidas);
    bool boletimPedidoCartao(double sequencial);
    void gravaXMLNotaEntrada(double sequencial);
    // The supplier question of the payables: interactive tests and callers may answer it.
    std::function<bool(const QString &pergunta)> OnConfirmaFornecedorTitulo;
    // The closing through the detail and the detail opened on the new note (tests may stand in).
    std::function<void(double sequencial)> OnFechaNotaImportada;
    std::function<void(double sequencial)> OnAbreNotaImportada;
    double SequencialNotaGravada = 0;  // the note the last save committed, 0 before
    double codigoClienteDevolucao = 0;
    double ultimoAlmoxarifado = 0;

private:
    void criaDatasets();
    void criaQueries();
    void criaControles();
    void criaRelatorio();
    void RxMTitulosFornecedorChange(TField *sender);
    // The entity of the issuer; false when there is none.
    bool carregaEntidade(QString &nome);
    void carregaAdiantamentos(const QString &nome);
    void carregaParcelas(const QString &nome, int &seq);
    void carregaParcelasFrete(const QString &nome, int &seq, double adiantamentos);
    void carregaDocumentosRelacionados();
    void adicionaParcela(const QString &nome, int &seq, const QVariant &valor, const QString &numero, const QString &vencimento, int aprovado);
    void confereChaveAcesso() const;
    void criaGradeItens();
    void ligaRegrasItens();
    void visaoDistribuicao();
    void acaoImposto(int tipo, const char *campo);
    bool mensagemReducao(const QString &texto);
    void colunaEditavel(const char *campo, const char *banda, bool editavel);
    // The orders listed in Memo_OrdemCompra under hand-over key 2 (year and number).
    bool ordensDoMemo();
    void criaQueriesCategoria();
    void ligaEventosCategoria();
    void atualizaDicaPreenchimento();
    void buscaDeParaCategoria();
    void buscaDeParaNFe(double categoria);
    void linhaNFe(const IXMLNode &det, double categoria, const QString &cnpj);
    void buscaDeParaCTe(double categoria);
    void atualizaMemoOrdemCompra();
    QString retornaNumeroOrdem(const QString &ordem);
    void atualizaColunaNotaRemessa();
    void atualizaColunaReducao();
    void limpaDadosCategoria();
    void configuraPaineisCategoria();
    void ligaTitulos();
    void ligaPaineis();
    // The grid's buttons, shortcuts and editing, off while the carrier's rules make the titles.
    void habilitaTitulos(bool editaveis);
    bool m_titulosEditaveis = true;
    bool novaDevolucaoFinanceira();
    QVariant FSeqCategoriaEntrada;
    std::unique_ptr<importacao_xml::RelatorioDivergencia> m_relatorio;
    // The memo's orders as last handed over inside the lookup.
    bool m_memoEntregue = false, m_memoEntregueComOrdens = false;
    QString m_memoEntregueTexto;
    bool m_recusandoReducao = false;  // the reduction's box is up: the editor's own commits say nothing
    // Side panels of the category.
    void montaContrato();
    void limpaContrato();
    double contratoDigitado() const;  // the contract typed, 0 when none
    void ligaDistribuicao();
    void pesquisaDistribuicao(int tipo);
    void rateioDoPrimeiroItem(int origem, const QVariant &conta, const QString &descricaoConta, const QVariant &objeto, const QString &descricaoObjeto,
                              double valor);
    // Purchase orders and their cost rules.
    void ligaOrdens();
    void rateioDasOrdens(bool direta);
    static QString ordemListadaSql(const char *alias);
    // The save's stages.
    void verificaFormulario();
    void verificaAntesDeGravar();
    // The grid's rows as the checks read them, sorted; the stages after them read these.
    std::shared_ptr<const importacao_xml_grava::GradeDaNota> m_gradeLida;
    // The note's supplier, its entity found active by the checks of this save (none: Null); its
    // titles need not ask again inside the same unit of work.
    QVariant m_fornecedorAtivo;
    // The entry and issue dates the form's checks of this save read from their edits (each read of
    // an edit parses its text again): the stages after the checks take these.
    QDateTime m_entradaDigitada, m_emissaoDigitada;
    // The grid's current row moved as a walk from its first row to `linha` moves it (the row's
    // distribution shown): where a refusal of that row leaves the grid.
    void percorreGradeAte(size_t linha);
    // A key entered already is refused; what the stages after it read once, read with it.
    importacao_xml_grava::LidosAntesDeGravar leAntesDeGravar();
    double insereNotaEntrada(double sequencial, double senha, const importacao_xml_grava::ModeloDocumento &modelo);
    std::vector<importacao_xml_grava::ItemAgrupado> agrupaItens();
    // `chaves` the items' keys in their order.
    void insereItens(double sequencial, const std::vector<importacao_xml_grava::ItemAgrupado> &itens, const importacao_xml_grava::CadastroDosMateriais &cadastro,
                     const std::vector<double> &chaves);
    void gravaMateriaisFornecedor(const importacao_xml_grava::CadastroDosMateriais &cadastro);
    void gravaConversoesEDePara();
    void vinculaOrdensGadoEBoletins(double sequencial);
    void gravaObjetosCusto(double sequencial);
    void gravaOrdensCompra(double sequencial);
    // The new titles' keys; the user's local collection company and the company's species.
    void gravaTitulos(double sequencial, const std::vector<double> &chaves, const QVariant &localCobranca, const QVariant &especie);
    void fechaNotaImportada(double sequencial);
    void atualizaTotalTitulos();
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// An unattended import saved and committed its invoice, but the closing refused it: the invoice
// stays, open, and a retry of its key is refused.
class ENotaImportadaComInconsistencias : public Exception {
public:
    explicit ENotaImportadaComInconsistencias(const QString &mensagem) : Exception(mensagem) {}
};
// Set by the save: the closing of the note it created raised.
extern bool ImportadaComInconsistencias;
