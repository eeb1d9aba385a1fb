#pragma once
// "Notas Faturadas": the outgoing notes of the billing workspace's current load list, their
// selection for printing through the configured layout export, trade bills, cancellation and
// deletion. The form is also what the outgoing-invoice layouts print from.
#include "db/Query.h"
#include "framework/C_EntryGrid.h"
#include "module/Extenso.h"
#include "print/PrintDialogs.h"
#include "print/Report.h"
#include "print/TextPrinter.h"
#include "vcl/DBGrids.h"

#include <functional>
#include <vector>

class TF_Faturamento_Nota_Saida;

class TF_Nota_Faturada : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada(QWidget *owner = nullptr);
    ~TF_Nota_Faturada() override;

private:
    bool Permite_Cancelar = false;

public:
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    int novo_registro = 0;
    QString sql_impressao;
    QString clausula_in;
    QString extenso;
    QString sql_impressao_duplicata;
    double numero_nota_inicial = 0;
    double controla_formulario = 0;
    double v_numero_aux = 0;
    QString v_aux;
    QString forma_faturamento;
    double numero_nota = 0;
    bool VerificouCondEspeciais = false;

    // The list and its totals.
    TQuery *Q_Nota_Fiscal;
    TUpdateSQL *Upd_Nota_Fiscal;
    TDataSource *DS_Nota_Fiscal;
    TQuery *Q_Total;
    TQuery *Q_Peso_Romaneio;
    TDataSource *DS_Peso_Romaneio;
    TQuery *Q_Parametros;
    TQuery *Q_VerificaBExcluir;
    TQuery *Q_Distribuido;
    TQuery *Q_VerificaMarchant;
    TQuery *Q_VerificaDistribuicao;
    TQuery *Q_ConferePedido;
    TQuery *Q_ConfereTitulo;
    // What the layouts print from.
    TQuery *Q_Imprime_Nota;
    TQuery *Q_Item_Nota;
    TQuery *Q_Item_Nota_Frig;
    TQuery *Q_Fatura;
    TQuery *Q_Observacao;
    TQuery *Q_Observacao_MetodoC;
    TQuery *Q_ObservacaoMarchant;
    TQuery *Q_Frete;
    TQuery *Q_Resumo;
    TQuery *Q_VerificaPauta;
    TQuery *Q_Atualiza_Titulo;
    TQuery *Q_Atualiza_NotaC;
    TQuery *Q_Atualiza_Nota;
    TQuery *Q_Item_Nota_Lodrinha;
    TQuery *Q_Item_Pedido;  // the rows of one note: products by unit, line and code, then its text rows
    TQuery *Q_TituloNota;   // the note's titles numbered after it
    TQuery *Q_Obs_Vesca;    // the observations of one note
    TQuery *Q_Item_Nota_MetodoC;
    TQuery *Q_Item_Nota_Brascorne;  // the row kinds of the continued forms
    TQuery *Q_Item_Nota_Geral;      // those and the ICMS rules' observations
    TQuery *Q_PesoNota;
    TQuery *Q_PesquisaEmpresa;
    TQuery *Q_VerificaReducao;
    TQuery *Q_Impressao_Duplicata;
    // Trade bills: the other selections the layouts read, the bill printer and the amount pieces.
    TQuery *Q_Impressao_Duplicata_MetodoC, *Q_Duplicata_Marchant, *Q_DuplicataSemTitulo, *Q_Impressao_Duplicata_Vescadura;
    TQuery *Q_Titulo_Observacao;
    TRDprint *RDPrintDup;
    QString texto1, texto2, texto3, CondEspeciais;
    void CriaConsultasDuplicata();
    // The bill selection of the notes shown, by business line and load-list kind.
    void PreparaSqlDuplicata();
    TRDprint *RDprint;
    TRDprint *RDprint1;
    TRDprint *RDprint4;
    TRDprint *RDprint2;  // 66 x 80, 12 characters per inch
    TRDprint *RDprint3;  // as RDprint2, without a cancel handler
    TPrintDialog *PrintDialog1;
    TExtenso *Extenso1;

    TDBGrid *DBGrid1;
    TLabel *Label3;  // "Quantidade"
    TLabel *Label4;  // "Valor Total"
    TLabel *LabelPeso;
    TSpeedButton *b_Adiciona;
    TSpeedButton *b_volumes;  // "&Alterar Volumes"
    TSpeedButton *b_excluir;
    TSpeedButton *b_Cancelar;
    TSpeedButton *b_imprime_nota;
    TSpeedButton *b_imprime_duplicata;
    TSpeedButton *b_imprime_boleto;  // "&Boleto": the slips of the load list's notes
    TSpeedButton *b_Selecionar;
    TSpeedButton *SpeedButton2;  // "Alterar Obs"
    TPopupMenu *PopupMenu2;
    TMenuItem *Adiciona2;
    TMenuItem *Exclui2;
    TMenuItem *Cancela2;
    TMenuItem *NotaFiscal1;
    TMenuItem *SelecionarTodos1;
    TMenuItem *Duplicata1;

    // The NF-e generation of the notes in entry (tpnf "F", interactive emitter): each call takes at
    // most 200 keys. The billing workspace sets it to the NF-e text export (edoc/nfe_txt), which
    // writes nothing unless the company's emitter is set; then the notes' NF-e, written in entry by
    // the billing run, are sent from the "eDoc" workspace.
    using GeradorNFe = std::function<void(const std::vector<int> &chaves, int quantidade, const QString &tpnf, double nfini, int funcaoEmissor)>;
    GeradorNFe gerarNFe;
    static constexpr int MaximoChavesNFe = 200;
    // The keys in lists of at most MaximoChavesNFe, in their order.
    static std::vector<std::vector<int>> DivideChavesNFe(const std::vector<int> &chaves);

    // The print of the prescriptions under key 0 of NOVRA.CLAUSULA_IN, called by the prescription
    // list; the form sets it to ImprimeReceituarios. Unset, the list prints nothing.
    std::function<void()> Imprime_Receituario;

    // Bookmarks of a grid's selected rows in the order it shows them.
    static std::vector<TBookmark> SelecaoNaOrdem(const TDBGrid *grade, TDataSet *ds);

    // Rec preceded by blanks up to QUANT characters; a longer text unchanged.
    QString RetRec(const QString &Rec, int QUANT) const;
    void Ativa_Query(double Sequencial_Romaneio);
    void CalculaPeso();
    // The business line of the current note's company.
    QString RamoAtividade() const;
    // The workspace's load list is a meat trader's or pooled for distribution.
    bool romaneioDeMarchant() const;
    // The distributed boxes of a note's items are free again.
    static void LiberaCaixasNota(double sequencialNota);

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyPress(QChar &key) override;
    void b_imprime_notaClick(QObject *sender);
    void b_imprime_duplicataClick(QObject *sender);
    void b_imprime_boletoClick(QObject *sender);
    void b_CancelarClick(QObject *sender);
    void b_excluirClick(QObject *sender);
    void b_AdicionaClick(QObject *sender);
    void b_volumesClick(QObject *sender);
    void Q_Nota_FiscalAfterInsert(TDataSet *ds);
    void Q_Nota_FiscalBeforePost(TDataSet *ds);
    void Q_Nota_FiscalAfterPost(TDataSet *ds);
    void b_SelecionarClick(QObject *sender);
    void SpeedButton2Click(QObject *sender);
    void RDprintCancel(QObject *sender);

    // Undo billing, release for a new print and the delivery order (U_Nota_Faturada_Desfazer.cpp).
    TSpeedButton *B_Desfazer = nullptr;
    TSpeedButton *SpeedButton1 = nullptr;  // "Liberar Notas"
    TSpeedButton *b_ordem_entrega = nullptr;
    TQuery *Q_Ordem_Carregamento = nullptr;
    TppReport *RP_Ordem_Carregamento = nullptr;
    void B_DesfazerClick(QObject *sender);
    void SpeedButton1Click(QObject *sender);
    void b_ordem_entregaClick(QObject *sender);
    // The document without fiscal validity (U_Nota_Faturada_Documento.cpp).
    TQuery *Q_Doc = nullptr;
    TQuery *Q_Item = nullptr;
    TQuery *Q_Tit = nullptr;
    TppReport *ppReport_Doc = nullptr;
    void ImprimeDocSemValidade(const std::vector<TBookmark> &selecao);
    // Agronomic prescriptions (U_Nota_Faturada_Receituario.cpp): issued for the selected notes and
    // printed one page each on the text printer RDReceituario.
    TSpeedButton *b_receituario = nullptr;
    TQuery *Q_Receituario = nullptr;
    TRDprint *RDReceituario = nullptr;
    void b_receituarioClick(QObject *sender);
    void ImprimeReceituarios();
    // The load list's freight bills (U_Nota_Faturada_Frete.cpp): "Gerar CTRC" or "CTRC".
    TSpeedButton *b_Exportacao_Frete = nullptr;
    void b_Exportacao_FreteClick(QObject *sender);
    void AtualizaExportacaoFrete();
    // "&Modifica" opens the note editor on the current note (U_Faturamento_Nota_Saida.cpp).
    void B_AlteraClick(QObject *sender) override;

private:
    // The audit line of an action on the current note: "(" + operacao + ") - Nota Saída: ...".
    void auditaNotaAtual(const QString &operacao, const QString &acao);
    // The current note's NF-e is authorised or in processing at the authority.
    bool nfeNaAutoridade();
    void Q_Nota_FiscalAfterScroll(TDataSet *ds);
    void Q_Nota_FiscalBeforeDelete(TDataSet *ds);
    void Q_Nota_FiscalAfterDelete(TDataSet *ds);
    // Bookmarks of the selected rows in the order the grid shows them.
    std::vector<TBookmark> selecaoNaOrdemDaGrade() const;
    double romaneioAtual() const;
    double empresaDoFaturamento() const;
    void confereValorPedido();
    void criaAcoesDesfazer();
    void mostraAcoesDesfazer();
    void habilitaAcoesDesfazer(TDataSet *ds);
    void criaOrdemCarregamento();
    void criaDocumentoSemValidade();
    void criaReceituario();
    void criaExportacaoFrete();
    void reselecionaNotas(const std::vector<TBookmark> &selecao);
    // At show (the note printed) and on each row change (not cancelled or denied).
    void mostraReceituario(TDataSet *ds, bool aoMostrar);
};

extern TF_Nota_Faturada *F_Nota_Faturada;

// The "Ordem de Entrega" report over a query of SqlOrdemEntrega() (the notes under key 0 of
// NOVRA.CLAUSULA_IN), one group per value of `quebra`, each on a new page when `novaPagina`.
QString SqlOrdemEntrega();
// The company's form-number counter written back after a note printed under :nota (with
// :empresa): it only rises, so a start number typed below it never hands out again a number
// already on paper. `tag` marks the statement (/*PRG#tag*/) when given.
QString SqlGravaSequenciaNota(const QString &tag = QString());
TppReport *CriaOrdemEntrega(QObject *owner, TDataSet *dados, const QString &quebra, bool novaPagina);
