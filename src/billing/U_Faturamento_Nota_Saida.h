#pragma once
#include <functional>
// "Detalhes Nota Fiscal": one outgoing note of the invoiced-notes list (its current row, in edit
// while the editor is open) with its items, volumes, transport, discounts, totals and receivable
// titles; and "Detalhes Item", the editor of one item and of the weighings that make it up.
#include "db/Query.h"
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Menus.h"

class TF_Faturamento_Nota_Saida_Item;
class QGridLayout;

// A search button beside an edit placed in a grid layout; F3 in the edit clicks it while it is
// enabled.
TSpeedButton *BotaoPesquisa(QGridLayout *g, TEdit *edit, const QString &nome, const std::function<void()> &acao);

// A grid's own menu (its keys work only from that grid); its entries stand for the buttons
// beside the grid (TPopupMenu::AddForButton).
TPopupMenu *MenuDaGrade(TForm *form, TDBGrid *grade);

inline bool emEdicao(const TDataSet *ds)
{
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Nota_Saida(QWidget *owner = nullptr);
    ~TF_Faturamento_Nota_Saida() override;

    QString Log_Novra;
    QString numero_pedido;
    int plano_contas_unificado = 0;

    TQuery *Q_Item_Saida;
    TUpdateSQL *Upd_Item_Saida;
    TDataSource *DS_Item_Saida;
    TQuery *Q_Desconto_Nota;
    TUpdateSQL *Upd_Desconto_Nota;
    TDataSource *DS_Desconto_Nota;
    TQuery *Q_Total_Desconto;
    TQuery *Q_Tributacao_Saida;
    TDataSource *DS_Tributacao_Saida;
    TQuery *Q_Totais;
    TQuery *Q_Totais_MetodoC;
    TQuery *Q_Titulos;
    TDataSource *DS_Titulos;

    TPageControl *PageControl1;
    TTabSheet *TS_Itens, *TS_Transporte, *TS_Valores, *TS_Titulos;
    TDBEdit *DBE_Numero, *DBE_Especie, *DBE_Serie, *DBE_Pedido, *DBE_Cliente, *DBE_Categoria, *DBE_Emissao, *DBE_Saida;
    TDBText *DBT_Cliente, *DBT_Categoria;
    TPanel *Panel_Cabecalho;
    // "Selo Fiscal" (number and digit) and its "Série", shown for a company that uses seals.
    TDBEdit *DBE_SeloNumero, *DBE_SeloDigito, *DBE_SeloSerie;
    TLabel *L_Selo, *L_SeloSerie;
    TDBGrid *DBGrid_Itens;
    TSpeedButton *B_AdicionaItem, *B_ModificaItem, *B_ExcluiItem;
    TDBEdit *DBE_EspecieVolumes, *DBE_QuantidadeVolumes, *DBE_Marca, *DBE_PesoLiquido, *DBE_PesoBruto, *DBE_TotalProdutos;
    TDBMemo *DBM_ObservacoesCorpo;
    TDBEdit *DBE_Transportadora, *DBE_ValorFrete, *DBE_AliquotaFrete;
    TDBText *DBT_Transportadora;
    TDBRadioGroup *DBRG_TipoFrete;
    TLabel *L_Produtos, *L_Descontos, *L_Total;
    TDBGrid *DBGrid_Descontos;
    TDBComboBox *DBCB_TipoDesconto;
    TDBEdit *DBE_ValorDesconto;
    TSpeedButton *B_AdicionaDesconto, *B_ModificaDesconto, *B_ExcluiDesconto;
    TDBGrid *DBGrid_Tributacao;
    TSpeedButton *B_GerarTributacao;  // "Gerar": the note's taxes by the server
    TDBEdit *DBE_Natureza;
    TLabel *L_Natureza;  // the description of the note's nature of operation
    TDBMemo *DBM_Observacoes;
    TEdit *Edit_Especie, *Edit_Agente, *Edit3;  // species, agent and payment-condition codes
    TLabel *L_Especie, *L_Agente, *L_Condicao;
    TDBGrid *DBGrid_Titulos;
    TSpeedButton *B_GerarTitulos;
    TSpeedButton *B_AdicionarTitulos, *B_ModificarTitulos;
    // The search buttons beside the order, client, category, carrier, species, agent and
    // condition edits; F3 in each edit clicks its own.
    TSpeedButton *SB_Pedido, *SB_Cliente, *SB_Categoria, *SB_Transportadora, *SB_Especie, *SB_Agente, *SB_Condicao;
    TQuery *Q_ValidaPedido;
    // Hidden entries selecting the tabs (Alt+I, Alt+P, Alt+V, Alt+U) and the grids' menus.
    TPopupMenu *PopupPaginas, *PopupItens, *PopupDescontos, *PopupTitulos;
    TMenuItem *Itens1, *Transporte1, *Valores1, *Titulos1;
    TMenuItem *AdicionaItem1, *ModificaItem1, *ExcluiItem1;
    TMenuItem *AdicionaDesconto1, *ModificaDesconto1, *ExcluiDesconto1;
    TMenuItem *GerarTitulos1, *AdicionarTitulos1, *ModificarTitulos1;

    TF_Faturamento_Nota_Saida_Item *itemEditor() const { return m_item; }

    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void B_AdicionaItemClick(QObject *sender);
    void B_ModificaItemClick(QObject *sender);
    void B_ExcluiItemClick(QObject *sender);
    void B_AdicionaDescontoClick(QObject *sender);
    void B_ModificaDescontoClick(QObject *sender);
    void B_ExcluiDescontoClick(QObject *sender);
    void B_GerarTitulosClick(QObject *sender);
    void B_GerarTributacaoClick(QObject *sender);
    // The receivables list over a new title of the note, or over the current title of the grid.
    void B_AdicionarTitulosClick(QObject *sender);
    void B_ModificarTitulosClick(QObject *sender);
    void DBE_ClienteExit();
    void DBE_PedidoExit();
    void DBE_CategoriaExit();
    void DBE_TransportadoraExit();
    void PesquisaPedido();
    void PesquisaCliente();
    void PesquisaCategoria();
    void PesquisaTransportadora();
    void PesquisaEspecie();
    void PesquisaAgente();
    void PesquisaCondicao();
    void Atualiza_Totais();
    // The totals boxes from the note's stored totals.
    void mostraTotais();
    // The note's business line is "FRIG" or "SOAP".
    bool metodoC() const;
    QString calculoFaturamento() const;

private:
    // The load list being billed: the note's, the one the invoiced-notes list shows.
    double romaneio() const;
    void escolheNaNota(TDBEdit *edit, const QVariant &escolha, const std::function<void()> &saida);
    void abreDaNota(TQuery *q);
    void formataValores(TQuery *q);
    void gravaNotaEmEdicao();
    void calculaPesoB();
    void abreTitulos();
    void exigeAgenteEspecie();
    void abreListaTitulos(const std::function<void(class TF_Titulo_Receber_Novo *)> &prepara);
    void Q_Item_SaidaAfterInsert(TDataSet *ds);
    void Q_Item_SaidaBeforePost(TDataSet *ds);
    void Q_Item_SaidaAfterPost(TDataSet *ds);
    void Q_Item_SaidaAfterDelete(TDataSet *ds);
    void Q_Desconto_NotaBeforePost(TDataSet *ds);
    void Q_Desconto_NotaAfterPost(TDataSet *ds);
    void auditaItem(const QString &texto, const QString &acao);
    TQuery *nota() const;

    TF_Faturamento_Nota_Saida_Item *m_item = nullptr;
    double item_saida = 0;
    int m_alturaCabecalho = 0;
    QString m_sqlItens;
    QString m_sqlTitulos;
};

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida *editor);
    ~TF_Faturamento_Nota_Saida_Item() override;

    TQuery *Q_Item_Lote;
    TUpdateSQL *Upd_Item_Lote;
    TDataSource *DS_Item_Lote;
    TDBEdit *DBE_Produto, *DBE_Quantidade, *DBE_ValorUnitario, *DBE_Desconto, *DBE_ValorTotal, *DBE_Peso, *DBE_ValorPauta;
    TDBText *DBT_Produto;
    TLabel *L_Desconto, *L_Percentual;
    TDBRadioGroup *DBRG_TipoUnidade;
    TGroupBox *GB_Pesagens;
    TDBGrid *DBGrid_Lote;
    TSpeedButton *B_AdicionaLote, *B_ModificaLote, *B_ExcluiLote;
    // The weighings grid's menu; its "Modifica" is hidden and off.
    TPopupMenu *PopupLote;
    TMenuItem *AdicionaLote1, *ModificaLote1, *ExcluiLote1;

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose(TCloseAction &action) override;
    void B_NovoClick(QObject *sender) override;
    void B_AdicionaLoteClick(QObject *sender);
    void B_ModificaLoteClick(QObject *sender);
    void B_ExcluiLoteClick(QObject *sender);
    void DBE_ProdutoExit();
    // "Produto"'s search (its button, or F3 in the field).
    void PesquisaProduto();
    TSpeedButton *SB_Produto;
    void CalculaValor();
    // Aborts, with the item back in edit, when the weighings do not make up the item.
    void Verifica_Pesagens();

private:
    void abreLotes();
    void postaLotePendente();
    void somaPesoNota(double diferenca);
    double m_diferencaPeso = 0;
    void Q_Item_LoteBeforePost(TDataSet *ds);
    void Q_Item_LoteAfterPost(TDataSet *ds);

    TF_Faturamento_Nota_Saida *m_editor;
};

extern TF_Faturamento_Nota_Saida *F_Faturamento_Nota_Saida;
extern TF_Faturamento_Nota_Saida_Item *F_Faturamento_Nota_Saida_Item;
