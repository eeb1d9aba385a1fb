#pragma once
// "Notas Entrada": the incoming-invoice workspace. Its query Q_Nota_Entrada is the one record of
// the incoming invoices: the list reads the notes with the columns the rules need, the detail
// form is bound to its current row, its update object stores the notes, and its events run the
// record's defaults and saving rules whoever posts the row (the detail shown, or hidden by the
// unattended imports).
#include "bindings/procCTe_v200.h"
#include "framework/C_EntryGrid.h"
#include "incoming/ImportacaoCteAutomatica.h"
#include "incoming/U_Nota_Entrada_Manager.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridBanded.h"

#include <QHash>
#include <QStringList>
#include <exception>
#include <functional>
#include <vector>

class QProgressBar;
class TGridHint;
class TF_Nota_Entrada_Detalhe_Novo;

// True while the note in the detail was just created by an XML import.
extern bool NotaImportadaXML;
// True while an unattended multi-CT-e import runs: nobody is there to answer a box.
extern bool ImportacaoMultiCTeEmAndamento;

// One note of a complement chain.
struct TRetornoNFOrigem {
    double codigo_empresa = 0;
    double sequencial_nota_entrada = 0;
    double cod_cli_for = 0;
    double Nota_Entrada = 0;
    double Nota_Complemento = 0;
    int devolucao = 0;
    QString Serie;
    QString Serie_Complemento;
};

class TF_Nota_Entrada_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Novo() override;

    TQuery *Q_Nota_Entrada;
    TUpdateSQL *Upd_Nota_Entrada;
    TDataSource *DS_Nota_Entrada;
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TDBLookupComboBox *Combo_Empresa;
    TQuery *Q_NotaEntradaParametro;
    TQuery *Q_ConfigNovra;
    TQuery *Q_BuscaNFOrigem;

    // Read and written by the record's rules and the workspace.
    bool encontrouDivergencia = false;
    bool v_ExibeMensagem = true;
    QString vFluxoEntrada;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    bool geraCustoMedio = false;
    // The key divergences an unattended save went past, for the caller's log.
    QStringList divergenciasChave;

    // The workspace (a browse form): search line, tabs, period, situation legend, toolbar.
    TComboBox *ComboCampo;
    TComboBox *ComboOperador;
    TEdit *Word_Search;
    TSpeedButton *btnPesquisaEmitente;
    TLabel *lbEmitente;
    TSpeedButton *btnLocaliza;
    TSpeedButton *BtneDoc;
    TPageControl *pgPrincipal;
    TTabSheet *tsNotasEntrada, *tsImportacaoXML, *tsMultiCte;
    TLabel *lbPeriodoEntrada;
    TEdit *DataInicialEd, *DataFinalEd;
    TLabel *lbSituacao;
    QWidget *pnlSituacoes;
    TCheckBox *CkbAbertas, *CkbAdvertencia, *CkbDivergentes, *ChkAgAnalise, *ChkAnalisado, *CkbCanceladas, *CkbDenegadas, *CkbFechadas;
    TcxGrid *grd_NotasEntrada;
    TcxGridDBTableView *view_NotasEntrada;
    TSpeedButton *btn_ExportaExcelNotaEntrada;
    // Received documents (their list is read by the received-documents screens).
    TLabel *lbPeriodoEmissao;
    TEdit *cxDataInicial, *cxDataFinal;
    TQuery *Q_ImportaXML;
    TDataSource *DS_ImportaXML;
    TcxGrid *grd_ImportacaoXml;
    TcxGridDBBandedTableView *view_ImportacaoXml;
    TRichEdit *redtResultado;  // the XML tab's log of long actions
    // The document manager of the XML tab: its parameters, connection and delimiter, and the
    // manual load of an XML file ("Fazer carga do XML manualmente").
    TQuery *Q_ParametrosManager;
    TConexaoManagerEntrada ConexaoManager;
    QString e_delimitador = QStringLiteral("|");
    TSpeedButton *SpeedButton3;
    void PreparaConexaoManager();
    void SpeedButton3Click(QObject *sender);
    QProgressBar *ProgressBar1;
    TSpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao, *btnExportaExcel, *b_Exporta_Xml;
    // CT-e of the multi-CT-e integration.
    TLabel *lbPeriodoMultiCte;
    TEdit *cxDataInicialMultiCTE, *cxDataFinalMultiCTE;
    TQuery *Q_MultiCTE;
    TDataSource *DS_MultiCTE;
    TcxGrid *grd_MultiCTE;
    TcxGridDBBandedTableView *view_MultiCTE;
    // The second menu (the form's keys outside the grid).
    TPopupMenu *PopupMenu2;
    TMenuItem *ExecutaConsulta1, *eDoc1, *ImportaXML1, *Sair2, *Localizar1;
    TQuery *qryFluxoEntrada;

    bool vAtivaCadNotaEntrada = false;
    QString vCalculoFaturamento;
    bool v_AprovacaoTituloPagar = false;
    QString v_numero_titulo;
    bool telaChamadaNotaEntrada = false;
    QString SQLOriginalNotaEntrada;
    QString SQLOriginalImportaXML;
    QString SQLOriginalMultiCTE;
    // The font colour of each note letter, from the legend.
    QHash<QString, QColor> coresSituacao;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void BtneDocClick(QObject *sender);
    void b_cancela_notaClick(QObject *sender);
    void btnLocalizaClick(QObject *sender);
    void ComboCampoCloseUp();
    void Word_SearchChange();
    void Word_SearchExit();
    void btnPesquisaEmitenteClick(QObject *sender);
    void pgPrincipalChange();
    void view_NotasEntradaDblClick();
    void btn_ExportaExcelNotaEntradaClick(QObject *sender);
    void btnExportaExcelClick(QObject *sender);
    // Ticks every received document (1) or none (0); or turns each tick over. The cursor stays
    // on its row, the grid is enabled again also after an error.
    void MarcaTodosXML(int valor);
    void InverteSelecaoXML();
    int QuantidadeXMLSelecionados() const;
    // One line of the log pane in a colour and weight; pending events run so that it shows at once.
    void EscreveResultado(const QString &texto, const QColor &cor, bool negrito = false);
    QString VerificaSituacaoXML(const QString &situacao) const;
    // The legend: captions and colours of the eight boxes.
    void CarregaLegenda();

    // The company chosen in the list (0 for "<Todas>").
    double EmpresaSelecionada() const;
    TRetornoNFOrigem BuscaNFOrigem(TRetornoNFOrigem NF);
    bool ModeloDocumentoEletronico();

    void Q_Nota_EntradaBeforeOpen(TDataSet *ds);
    void Q_Nota_EntradaAfterOpen(TDataSet *ds);
    // The note list's number mask (company country 5860) and display formats on a list of notes
    // (this workspace's, the XML export's); columns the list lacks are left out.
    void AplicaFormatosNotas(TDataSet *ds);
    void Q_Nota_EntradaAfterInsert(TDataSet *ds);
    void Q_Nota_EntradaBeforePost(TDataSet *ds);
    void Q_Nota_EntradaAfterPost(TDataSet *ds);
    void Q_Nota_EntradaBeforeDelete(TDataSet *ds);
    void Q_Nota_EntradaAfterScroll(TDataSet *ds);

private:
    void montaTela();
    void montaAbasXmlEMultiCte();
    void montaCargaManual();
    void montaMenus();
    void ajustaColunas();
    // The list's text as the search last set it, and as its last open left it (blocks switched).
    QString textoBaseNotaEntrada;
    QString textoAbertoNotaEntrada;
    // The search of the received-documents or the multi-CT-e tab.
    void localizaOutraAba(QObject *sender, bool importaXml);
    void percorreXML(const std::function<QVariant(const QVariant &)> &novoValor);
    bool m_mostrando = false;
    void posicionaSituacoes(double empresa);
    bool m_destruido = false;
    TF_Nota_Entrada_Detalhe_Novo *detalhe() const;
    bool notaFechada() const;
    // Each rule family of the save.
    void regrasOrigemEChave(TDataSet *ds);
    void regrasDuplicidadeEEntidades(TDataSet *ds);
    void regrasModeloECategoria(TDataSet *ds);
    void regrasChaveEletronica(TDataSet *ds);
    void regrasComplementoEOrdens(TDataSet *ds);
    void regrasRecepcao(TDataSet *ds);
    void regraPlanoContas(TDataSet *ds);
    void regrasNumeracao(TDataSet *ds);
    void regrasFinais(TDataSet *ds);

public:
    // Printing the current note, its materials receipt and the single-note report: published
    // operations that a host screen starts (U_Nota_Entrada_Impressao.cpp,
    // U_Relatorio_Recibo_Nota.cpp, U_Rel_Nota_Entrada_Unica.cpp).
    TRDprint *RDprint = nullptr;
    TPrintDialog *PrintDialog1 = nullptr;
    QString situacao_impressao;  // "G" or "I", set by the print dialog
    double id_propriedade = 0;   // the property typed in the print dialog
    // The NF-e text export of the print (tests put their own in its place).
    std::function<void(QWidget *dono, const std::vector<int> &chaves, int quantidade, const QString &tpnf, double nfini, int funcaoEmissor)> geraNFe;
    void b_imprime_notaClick(QObject *sender);
    void b_reciboClick(QObject *sender);
    void BtnImprime1Click(QObject *sender);
    // Supplier XML intake (U_Dados_XML_Novo.cpp): the dialog created with the workspace (it goes
    // with it) and opened for the workspace's company.
    void criaDadosXml();
    void ImportaXmlFornecedor();

    // Received documents: the list's columns and colours, ticks of one species only, the
    // recipient manifest of the ticked keys and the manifest history (U_Nota_Entrada_ImportacaoXml.cpp).
    TSpeedButton *b_mde = nullptr;
    TQuery *Q_ResultadoCiencia = nullptr;
    void view_ImportacaoXmlCustomDrawCell(TDataSet *ds, int registro, QColor &cor, bool &riscada) const;
    void ValidaEspecieSelecionada(const QString &especie);
    void b_mdeClick(QObject *sender);
    void EnviaManifesto(const QString &especie, const QString &xmlInvalido, const QString &cienciaConfirmada);
    void cxEditRepository1ButtonItem1PropertiesButtonClick(QObject *sender);
    void montaDocumentosRecebidos();
    // The hint over the "MDe" cells that open the history; empty over every other cell.
    TGridHint *hint_ImportacaoXml = nullptr;
    QString view_ImportacaoXmlMdeDescricaoGetCellHint(int row, int column) const;

    // The stored XML of received documents (U_Nota_Entrada_ImportacaoXml.cpp): its download
    // through the manifest package, the ticked authorised documents into incoming notes through
    // the current import form, and the export of the notes' XML files (U_Nota_Entrada_ExportarXml.cpp).
    TSpeedButton *b_download = nullptr;
    TSpeedButton *b_importa_nota = nullptr;
    TQuery *Q_ResultadoDownload = nullptr;
    QVariant codEmpresa;
    procCTe_v200::IXMLCteProc DocXMLCTe;
    int QuantidadeXMLAutorizadosSelecionados() const;
    void b_downloadClick(QObject *sender);
    void b_importa_notaClick(QObject *sender);
    // Imports one received document; a stop (after its red line) ends the caller's action.
    void ImportaXmlChave(const QVariant &empresa, const QString &chave, const QString &especie, const QString &documento);
    QString RetornaVersaoXml(const QStringList &xml, const QString &especie);
    void InicializaDeParaV3(const QStringList &xml, const QString &especie);
    void b_Exporta_XmlClick(QObject *sender);
    void montaXmlRecebidos();

    // The multi-CT-e tab's import and positioning (U_Nota_Entrada_MultiCte.cpp).
    TSpeedButton *btnImportarMultiCTE = nullptr;
    TSpeedButton *btnPosicinarInconcistencia = nullptr;
    QWidget *pnlCriandoNotaMultiCte = nullptr;
    TQuery *Q_ParametroMultiCte = nullptr;
    double id_categoria_MultiCTe = 0;
    ParametrosMultiCte m_parametrosMultiCte;  // the settings the current import checked
    void montaMultiCte();
    void btnImportarMultiCTEClick(QObject *sender);
    void ImportaCTeMultiCTe(const QVariant &empresa, const QString &chave, const QString &documento);
    void GravaLogErroMultiCTE(int FProtocoloIntegracao, const QString &FMessage);
    void NotificarErroMultiCTE(std::exception_ptr e);
    void btnPosicinarInconcistenciaClick(QObject *sender);

private:
    void criaImpressao();
    // False, after telling the user, when the list has no current note to print.
    bool notaParaImprimir();
};

extern TF_Nota_Entrada_Novo *F_Nota_Entrada_Novo;

// Every row's tick column set from its value, with the list's display frozen; the current row
// comes back, the display is released also after an error.
void MarcaLinhas(TQuery *q, const QString &campo, const std::function<QVariant(const QVariant &)> &novoValor);
