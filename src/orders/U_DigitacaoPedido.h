#pragma once
// "Digitação Pedido Venda": the sales-order list, and the holder of the order header that the
// order detail edits (its MainTable is the NOVRA_VEN.PEDIDO row; its row events number a new order
// and check the header after a post).
#include "framework/C_EntryGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QPointer>

class TF_SEFAZ;
class TcxGridDetailLevel;
class TcxGridFooter;

struct TRetornoPedido {
    int idRoteirizador = 0;
    int idRoteirizadorPedido = 0;
};

// Shared with the order detail and its item editors.
extern double CodigoIndicePedido;
extern bool vVisualizaPedido;

class TF_DigitacaoPedido : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedido(QWidget *owner = nullptr);
    ~TF_DigitacaoPedido() override;

    TQuery *Q_ItemPedido;
    TDataSource *DS_ItemPedido;
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TQuery *Q_Observacoes;
    TUpdateSQL *UPD_Observacoes;
    TDataSource *DS_Observacoes;
    TQuery *Q_Funcionario;
    TQuery *Q_Parametros;
    TQuery *Q_VerificaPermissao;

    TDBLookupComboBox *ComboEmpresa;
    TComboBox *ComboTipoData;
    TComboBox *ComboPeriodo;
    TDateTimePicker *Data;
    TDateTimePicker *DataFinal;
    TComboBox *ComboCampo;
    TComboBox *ComboOperador;
    TEdit *Word_Search;
    TLabel *lbCliente;
    TLabel *lbEquipeVendas;
    TLabel *lbRegiaoVenda;
    TButton *btnGerarRomaneio;
    TButton *btnCancela;
    TButton *btnMover;

    QString origem;
    QString vFiltro_digitacao_pedido;
    int v_controla_numeracao_pedido = 0;
    bool vSelecao = false;
    bool validarGravacaoPedido = false;
    double codigo_agente = 0;
    int vExibirQtdeNegociadaMixProduto = 0;
    int vQtdeNegociadaPorItem = 0;
    double CODIGO_CLIENTE_REFATURAMENTO = 0;
    QString Log;
    bool novo = false;
    bool altera = false;
    QString MainTableOriginal;
    QString SqlItemPedido;
    QString vCalculoFaturamento;
    int vGerarRomaneioPedido = 0;
    bool ChamadaTelaDetalhe = false;
    int ProcessoSimplificadoExpedicaoManual = 0;

    void FormCreate() override;
    void FormDestroy() override;

    void MainTableAfterInsert(TDataSet *dataSet);
    // The header's save validation: refusals abort silently after their message.
    void MainTableBeforePost(TDataSet *dataSet);
    void MainTableAfterPost(TDataSet *dataSet) override;
    void MainTableAfterOpen(TDataSet *dataSet) override;
    void MainTableBeforeDelete(TDataSet *dataSet);
    void MainTableBeforeEdit(TDataSet *dataSet);
    void MainTableNewRecord(TDataSet *dataSet);
    void MainTableAfterCancel(TDataSet *dataSet);
    void Q_EmpresaAfterScroll(TDataSet *dataSet);

    void geraRegistroNumeroReservado();
    // "H" enabled (also for a client that is not a company), "B" not enabled and blocked, "N" no answer.
    QString ConsultaSituacaoSefazCliente(double codigoCliente, double codigoEmpresa);
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    void MarcaOrigemRefaturamento(TDataSet *dataSet);
    void Registra_Log_Novra(QString &log, const QString &action, const QString &form);
    void CarregaItensPedidos();
    // The date moved forward by that many working days of the company.
    QDate SomaDiasUteis(const QDate &data, int dias, double empresa);
    void setFiltroDigitacaoPedido(const QString &tipo) { vFiltro_digitacao_pedido = tipo; }
    // The search box's code when the search field is that one, else "0".
    QString EqpVenda() const;
    QString RegVenda() const;
    double EmpresaSelecionada() const;
    void AbreParametros();

    // The list's screen (U_DigitacaoPedido_Tela.cpp).
    TcxGrid *grd_Pedido;
    TcxGridDBBandedTableView *view_Pedido;
    TcxGridDetailLevel *view_ItemPedido;
    TcxGridFooter *footer_Pedido;
    TPanel *pnlData;
    TPanel *pnlLiberacao;
    TCheckBox *cb_somente_aguardando_liberacao;
    TSpeedButton *btnPesquisaCliente;
    TSpeedButton *btnPesqEquipeVendas;
    TSpeedButton *btnPesqRegiaoVenda;
    TGroupBox *gbSituacoes;
    TCheckBox *cbSituacoes;
    TCheckBox *cbIncompletos;
    TCheckBox *cbPendentes;
    TCheckBox *cbAprovados;
    TCheckBox *cbEmExpedicao;
    TCheckBox *cbFaturados;
    TCheckBox *cbCancelados;
    TCheckBox *cbReprovados;
    TCheckBox *cbExpedidos;
    TButton *cxButton1;
    TSpeedButton *b_SelecionarTodos;
    TSpeedButton *b_DesmarcarTodos;
    TSpeedButton *b_InverterSelecao;
    TSpeedButton *b_Expandir;
    TSpeedButton *b_Retrair;
    TSpeedButton *btnExportaExcel;
    TMenuItem *Localiza1;
    TMenuItem *Estoque1;
    // Who released an order's inclusion in a load list, and when.
    QString usuarioInclusaoRomaneio;
    QDateTime dataInclusaoRomaneio;

    void FormShow() override;
    void B_LocalizaClick(QObject *sender) override;
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_PrintClick(QObject *sender) override;
    void B_Pesquisa_PrincipalClick(QObject *sender);
    void ComboEmpresaCloseUp();
    void ComboPeriodoCloseUp();
    void ComboCampoCloseUp();
    void Word_SearchChange();
    void Word_SearchEnter();
    void Word_SearchExit();
    void Word_SearchKeyDown(int &key);
    void btnPesquisaClienteClick();
    void btnPesqEquipeVendasClick();
    void btnPesqRegiaoVendaClick();
    void cbSituacaoClick(TCheckBox *box);
    void cbSituacoesClick();
    void verificaTodasSituacoes();
    void cxButton1Click();
    void view_PedidoFocusedRecordChanged();
    // The text colour of an order row: that of its situation's box.
    QColor CorSituacao(const QString &situacao) const;
    void MarcaSelecao(int valor);
    void InverteSelecao();
    int QuantidadeSelecionados() const;
    void HabilitaFiltrosPeriodo(bool habilita);
    void BuscaPermissaoUsuario();
    // The first and last day a period choice covers, from the given day.
    static void PeriodoPesquisa(int periodo, const QDate &hoje, QDate &inicio, QDate &fim);

    // Operations (U_DigitacaoPedido_Operacoes.cpp).
    void B_CancelaClick();
    void Cancela_Pedido(double pedido);
    TRetornoPedido verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido);
    void AtualizaListaMantendoPosicao();
    void B_MoverPedidoClick();
    void B_CarregamentoClick();
    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
    bool validaClienteInadimplenteRomaneio(double codigoEmpresa, double codigoCliente);
    void excluiPedido(int codigoEmpresa, int sequencialPedido);
    void excluiIntegracao(int codigoEmpresa, int sequencialPedido);
    void excluiPedidoRoteirizador(int codigoEmpresa, int idRoteirizadorPedido);
    void visualizaPedido(bool ativa) { vVisualizaPedido = ativa; }
    // The load-list assignment forms register how they are made: with the loading order or not.
    using FabricaMontagemRomaneio = std::function<TForm *(TF_DigitacaoPedido *lista, bool carregamento)>;
    static FabricaMontagemRomaneio &MontagemRomaneio();

private:
    void MontaTela();
    void pesquisaDepoisDeOperacao(double pedido);
    void abreDetalhe(bool novoPedido);
    void GravaOcorrenciaConsultaSefaz(double codigoCliente, const QString &cgc, const QString &xml);
    void validaDataEntrega();
    QPointer<TF_SEFAZ> m_sefazAnterior;
    TF_SEFAZ *m_sefaz = nullptr;
};

extern TF_DigitacaoPedido *F_DigitacaoPedido;

// A configured sequence name is used only when it is a plain (optionally schema-qualified) name.
bool NomeSequenciaValido(const QString &nome);
