#pragma once
// "Importação de XML CTe 3.00 e NFe 4.00": a supplier's received NF-e 4.00 or CT-e 3.00/4.00
// becomes an incoming invoice. Every caller creates the form, loads the document text, binds it
// (ExecutaWS) and either shows it modally (the show loads it) or, unattended, drives the load
// and the save itself inside a TImportacaoAutomatica scope.
#include "bindings/procCTe_v200.h"
#include "bindings/procNFe_v400.h"
#include "db/MemoryData.h"
#include "db/Query.h"
#include "framework/C_DetailGrid.h"
#include "framework/U_NumEdit.h"
#include "print/Report.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <functional>
#include <memory>

class DialogsService;
class TDataSource;

// The kind of the document last loaded: "NFe" or "CTe"; empty before the first load.
extern QString TipoDocumento;
// True while an unattended caller drives the import form: validations raise instead of asking.
extern bool ImportacaoAutomatica;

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

    // Steps of the item grid and of the advance picker, filled in by their own units.
    std::function<void()> OnHabilitaDesabilitaImpostoEntradaAutomatico;
    std::function<void()> OnHabilitaDesabilitaColunasImpostoAuto;
    std::function<void(double rVALOR_TOTAL)> OnSelecionaAdiantamentos;
    void HabilitaDesabilitaImpostoEntradaAutomatico();
    void HabilitaDesabilitaColunasImpostoAuto();

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &Action) override;
    void B_NovoClick(QObject *sender) override;
    void ppRDivergenciaBeforePrint();

    // Datasets.
    TRxMemoryData *RxMemoryData;
    TRxMemoryData *RxMemoryDataAux;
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
    TDBGrid *cxGrid3, *cxGrid2, *cxGrid5, *cxGrid1, *cxGridBO, *cxGridOrdemCompra, *cxGridOcAnimais;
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
    QVariant FSeqCategoriaEntrada;
    bool m_logoCarregado = false;
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
