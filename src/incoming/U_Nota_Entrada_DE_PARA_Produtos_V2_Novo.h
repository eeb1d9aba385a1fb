#pragma once
// "Importação de XML CTe 2.00 e NFe 3.10": a supplier's NF-e 3.10 or CT-e 2.00 becomes an
// incoming invoice. An opener creates the form, loads the document text, binds it (ExecutaWS)
// and either shows it modally (the show loads it) or, unattended inside a TImportacaoAutomatica
// scope, calls the show, category and save handlers itself and releases it.
#include "db/MemoryData.h"
#include "db/Query.h"
#include "framework/C_DetailGrid.h"
#include "framework/U_NumEdit.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/ImportacaoXmlGravacaoComum.h"
#include "print/Report.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGridBanded.h"
#include "xml/XmlDom.h"

#include <functional>
#include <memory>

class TDataSource;
class TMenuItem;
namespace importacao_xml {
class RelatorioDivergencia;
}

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo() override;

    // The layouts this form binds, and the refusal of any other.
    static bool VersaoSuportada(const QString &especie, const QString &versao);
    static QString MensagemVersaoNaoSuportada();

    QVariant SeqCategoriaEntrada() const { return FSeqCategoriaEntrada; }
    void SetSeqCategoriaEntrada(const QVariant &Value) { FSeqCategoriaEntrada = Value; }
    // Stored only.
    QString ChaveNFe, UrlWebService, UsuarioInvoice, SenhaInvoice;

    // Set by the openers.
    double CodigoEmpresa = 0;
    QString UfEmpresa;
    QString nChaveAcesso;
    QString nEspecie;
    double codigo_fornecedor = 0;
    QString nNF;
    // Read back by the interactive opener.
    QString CNPJEmitente;
    QString CNPJDestinatario;

    IXMLDocument XMLDocument1;
    // Deactivates the document and gives it the whole text as one line (XMLDocument1->SourceXML()
    // keeps it as received).
    void CarregaTextoXML(const QString &texto);
    virtual void ExecutaWS(const QString &sEspecie);

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &Action) override;
    void CarregaDadosNotaFiscal();
    virtual void HabilitaDesabilitaImpostoEntradaAutomatico();
    void HabilitaDesabilitaColunasImpostoAuto();
    void edt_DataPropertiesChange();
    void edt_DataPropertiesEditValueChanged();
    void B_NovoClick(QObject *sender) override;
    void ppRDivergenciaBeforePrint();
    void btnPreviewClick(QObject *sender);

    // Datasets.
    TRxMemoryData *RxMemoryData, *RxMemoryDataAux, *RxMTitulos, *RxMemoryDocRelacionados, *RxMDistribuicaoCusto, *RxMDistribuicaoCustoAux,
        *RxMemoryOrdemCompra;
    TDataSource *DataSource, *DS_RxMTitulos, *DS_RxMemoryDocRelacionados, *DS_RxMDistribuicaoCusto;
    // Queries of the load and of the divergence report.
    TQuery *q_CategoriaEntrada, *Q_Almoxarifado, *Q_ParametrosMateriais, *Q_VerificaTransportadora, *Q_BuscaNfe, *Q_Divergencia;

    // Controls.
    TPanel *Panel_Dados;
    TLabel *Label2, *L_Documento, *L_Remetente, *L_Valor, *lblCategoria, *lbPreenchimento, *Label8;
    TMemo *Memo_OrdemCompra;
    TSpeedButton *B_OrdemCompra, *B_LimpaOC, *b_Pesquisa;
    TDBDateEdit *edt_Data, *edt_DataEmi;
    TNumEdit *edt_CategoriaEntrada;
    TButton *btnPreview;
    QWidget *pnlVencimentos;
    TPanel *Panel3;
    TcxGrid *cxGrid1;
    TcxGridDBBandedTableView *cxGrid1DBBandedTableView1;
    TButton *btnVisualizaRegrasImpostos;
    TGroupBox *grpDocReferenciados, *grpTituloPagar, *GBDistribuicao;
    TDBGrid *cxGrid3, *cxGrid2, *cxGrid5;
    TPanel *pTituloPagar;
    TSpeedButton *sbInserirTitulo, *sbExcluirTitulo;
    TPanel *pnlGerandoNota;
    TppReport *ppRDivergencia;
    TppImage *ppImageLogo;
    TppLabel *ppLabelUsuario;
    // The grid's column of a field (-1 when none).
    int ColunaItens(const QString &fieldName) const;

    // The bound document (one of the two) and its header, as the document writes it.
    IXMLNode DocXML;     // procNFe_v310::IXMLTNfeProc
    IXMLNode DocXMLCTe;  // procCTe_v200::IXMLCteProc
    QString ChaveAcessoNFe, DataEmissao, NumeroNota, Serie, Especie, DespesasAcessorias, ValorTotal, Descontos, TotalProdutos, valorServico,
        ValorIPI, ValorIPINota, ValorFrete, SubstituicaoICMS, PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora,
        cMunicipioOrigem, cMunicipioDestino;
    // "NFe" or "CTe": the kind of this form's document.
    QString vTipoDocumento;
    // The issuer.
    double codFornec = 0, IdEntidade = 0;
    QString UF;
    int NaturezaEstabelecimento = 0, EnquadramentoFornecedor = 0, EnquadramentoCliente = 0;
    QString EnquadramentoFornecedorDescricao, EnquadramentoClienteDescricao;
    bool Confere = false;
    bool vImpostoEntradaAutomatico = false;
    QVariant vDataImpostoEntradaAutomatico;
    bool ExisteRegraNFE = false;
    QString SQLRegraCFOPNFE;

    // The entry category: its search, its confirmation and the DE-PARA lookup that builds the
    // item grid from the document (one row per NF-e item or per CT-e component).
    void edt_CategoriaEntradaExit(QObject *sender);
    void b_PesquisaClick(QObject *sender);
    void edt_CategoriaEntradaKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void edt_CategoriaEntradaChange(QObject *sender);
    void btnVisualizaRegrasImpostosClick(QObject *sender);
    // The category search (tests script it); unset, the global search opens.
    std::function<QVariant(const QString &sql, int resultField, int defaultField, int defaultOperator)> OnPesquisa;
    // The purchase orders and the payables a confirmed category brings.
    std::function<void()> OnCarregaOrdensCompraXML, OnGeraTitulosAutomaticos;
    double old_Categoria = 0;  // the category the rows were built for; 0 before the first
    double calcula_qtd = 0;
    // The current item's working values, as the document writes them (the item's IPI value beside
    // the header's ValorIPI).
    int IdClassificacaoFiscal = 0;
    QString CstICMS, AliquotaICMS, BaseICMS, ValorICMS, AliquotaICMSST, BaseICMSST, ValorICMSST, ReducaoICMS, ReducaoICMSST, CstIPI, AliquotaIPI,
        BaseIPI, ValorIPIItem, CstCOFINS, AliquotaCOFINS, BaseCOFINS, ValorCOFINS, CstPIS, AliquotaPIS, BasePIS, ValorPIS;
    TQuery *Q_MaterialFornecedor, *Q_NatOperacao, *Q_STIcmsPara, *Q_IPIPara, *Q_PISCofinsPara, *Q_BuscaParametroImport;


    // The item grid: the lookups of its buttons, the row's material data, the CFOP rule and the
    // checks of each field; the save runs the item checks too.
    QString pesquisaCodigo(int indice);
    QVariant abrePesquisaGlobal(const QString &SQL);
    void AtualizaFatorConversao(const QString &CodigoMaterial, const QString &UnidadeDANFE);
    void rxmDataProdutoChange();
    void atualizaDadosMateriais();
    void buscaRegraCfopNFe();
    void validaCfopOperacao();
    bool validaAlmoxarifadoMaterial(double material, double almoxarifado);
    void validaUnidadeMedida(const QString &unidade_medida);
    void cxGrid1DBBandedTableView1EditKeyDown(TcxGridDBTableView *sender, int column, int &key, Qt::KeyboardModifiers shift);
    void cxGrid1DBBandedTableView1Column2PropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1Column8PropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1Column10PropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1Column12PropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1Column14PropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(QObject *sender);
    void cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(QObject *sender);
    bool cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(QVariant &value, QString &errorText);
    // 1 when the first listed purchase order is a direct one.
    int ordemCompraDireta = 0;
    // The purchase orders' direct flag and the proposed cost distribution of a material.
    std::function<void()> OnVerificaOrdemCompraDireta;
    std::function<void(double codigoMaterial)> OnGeraDistribuicaoCustoMaterial;
    // The save's writers beside the invoice, inside its transaction: the CT-e import parameter
    // of each CT-e item it inserts (that item's description and values), and once, after the
    // payables, the referenced documents (ImportacaoXml310Ordens.cpp).
    void gravaParametrosCte(const importacao_xml::ParametroCte &item);
    void gravaDocumentosReferenciados(double sequencialNota);
    // Purchase orders (ImportacaoXml310Ordens.cpp): the memo lists them as year "/" number, one a
    // line. OnPesquisaOrdemCompra answers the order search instead of the dialog (tests).
    std::function<QVariant(const QString &sql, const QVariantMap &binds)> OnPesquisaOrdemCompra;
    virtual void B_OrdemCompraClick(QObject *sender);
    // The order the search gives added to the memo; false when none was chosen.
    bool adicionaOrdemPesquisada();
    virtual void B_LimpaOCClick(QObject *sender);
    void carregaOrdensCompraXML();
    QString retornaNumeroOrdem(const QString &referencia);
    // Set by the save whenever it writes an item with a tax credit; the unit costs of the
    // invoice's items are then brought up to date inside the save's transaction, and the
    // workspace after its commit.
    bool geraCustoMedio = false;
    void atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada);
    void atualizaNotasDaAreaDeTrabalho();
    // Payables (ImportacaoXml310Titulos.cpp).
    TMenuItem *Adiciona1 = nullptr, *Exclui1 = nullptr;
    void geraTitulosAutomaticos();
    void sbInserirTituloClick(QObject *sender);
    void sbExcluirTituloClick(QObject *sender);
    void cxGrid2DBTableView1FornedeorPropertiesButtonClick(QObject *sender);
    // Cost distribution of the direct-application items (ImportacaoXml310Distribuicao.cpp).
    TSpeedButton *BIncluirDistribuicao = nullptr, *BExcluirDistribuicao = nullptr;
    double CodigoProdutoAux = 0;
    void geraDistribuicaoCustoOrdemCompra();
    void BIncluirDistribuicaoClick(QObject *sender);
    void BExcluirDistribuicaoClick(QObject *sender);
    void cxGrid5DBCodigoContaContabilPropertiesButtonClick(QObject *sender);
    void cxGrid5DBCodObjetoCustoPropertiesButtonClick(QObject *sender);
    // The item grid's checks as texts, empty when the value passes: the field checks show them
    // in a box and stop; the save stops with them too.
    QString textoCfopOperacao();
    QString textoAlmoxarifadoMaterial(double material, double almoxarifado);
    QString textoUnidadeMedida(const QString &unidade_medida);

    // The save ("&Importar", ImportacaoXml310Gravacao*.cpp): the form's checks, then the invoice
    // with its items, learned codes and mappings, costs, delivered orders, payables, referenced
    // documents and received XML in one unit of work committed once; after the commit the CT-e
    // file moved, the workspace and the detail screen on the new invoice. Unattended (inside a
    // TImportacaoAutomatica scope) it shows nothing and its failures reach the caller.
    void B_GravaClick(QObject *sender) override;
    void gravaArquivoXML(double SQ_NotaEntrada);
    void carregaNotaGerada(double SQ_NotaEntrada);
    // The item's quantity in the purchase unit: the material's purchase factor for the unit times
    // the quantity when the category does not ask for it (calcula_qtd 0), else the converted one.
    double retornaQtd(double codigoMaterial, double produtoQtde, double qtdeConvertida, const QString &unidade);
    // The key of the invoice the last save committed; 0 before.
    double SequencialNotaGravada = 0;

protected:
    // The earlier form (NF-e 2.00, CT-e 1.04) is this form with its differences: these read its
    // own bindings, and the save and the messages follow it where it differs.
    bool FormaAnterior = false;
    // The bound document's infNFe and infCte.
    virtual IXMLNode noInfNFe() const;
    virtual IXMLNode noInfCte() const;
    // The header texts of the bound document (number, dates, totals).
    virtual void leCabecalho(bool nfe);
    // A CT-e's carried documents into RxMemoryDocRelacionados.
    virtual void carregaDocumentosReferenciados();
    // A message of the save or of the grid: this form's begin with the note's number.
    QString comNota(const QString &texto) const;
    // The earlier form's save (ImportacaoXml200Gravacao.cpp): the cost distribution of a
    // direct-application item from the listed orders, and its end after the commit.
    int itensAplicacaoDireta = 0;
    void gravaRateioCusto(double sequencial, double material, double almoxarifado, double valor, double desconto, double despesas, double frete);
    void terminaFormaAnterior();

private:
    // Stages of the save.
    void verificaCabecalho(double categoria);
    void verificaLinhas();
    void verificaDistribuicao();
    void verificaTitulos();
    void verificaEntidade();
    double insereNotaEntrada();
    void gravaMateriaisFornecedor();
    void agrupaItens();
    void gravaConversoesEDePara();
    void insereItens(double sequencial);
    void gravaTitulos(double sequencial);
    double codigoClienteDevolucao = 0;
    double ultimoAlmoxarifado = 0;
    void criaQueriesCategoria();
    void ligaEventosCategoria();
    void atualizaDicaPreenchimento();
    void buscaDeParaCategoria();
    void buscaDeParaNFe(double categoria);
    void linhaNFe(const IXMLNode &det, double categoria);
    void buscaDeParaCTe(double categoria);
    void aplicaRegras(bool nfe);
    void criaDatasets();
    void criaQueries();
    void criaControles();
    void criaGradeItens();
    void ligaRegrasItens();
    void completaLinha(bool daVisao);
    void acaoImposto(int indice, const char *nomeCampo);
    void colunaTaxa(const char *nomeCampo, const char *banda, bool editavel);
    void taxasDaSituacao(int situacao, const QString &codigo, std::initializer_list<const char *> taxas, const char *banda);
    QString listaDeFe() const;
    void verificaOrdemCompraDireta();
    void geraDistribuicaoCustoMaterial(double codigoMaterial);
    void RxMTitulosFornecedorChange(TField *sender);
    void adicionaParcela(const QString &nome, int &seq, const QVariant &valor, const QString &numero, const QString &vencimento, int aprovado);
    // The CT-e's titles: at the load (regeneracao false) or at the category's confirmation.
    void carregaParcelasCTe(const QString &nome, int &seq, bool regeneracao);
    QVariant FSeqCategoriaEntrada;
    std::unique_ptr<importacao_xml::RelatorioDivergencia> m_relatorio;
    // The orders, payables and distribution of the form wired to their controls and datasets.
    void ligaOrdens();
    void ligaTitulos();
    void ligaDistribuicao();
    void linhaDistribuicao(const importacao_xml::GrupoCusto &g);
    void pesquisaDistribuicao(int indice);
    bool m_titulosEditaveis = true;
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo *F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
