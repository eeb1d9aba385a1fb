#pragma once
// "Digitação Pedido": the entry of the orders that re-bill the goods of a return. It edits the
// order header the return wizard holds (its Q_Pedido), checks every coded field against the
// client, the agent and the user, shows the client's credit, and when the clerk saved with
// "&Grava" the saved orders go on a new load list as the form closes.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"
#include "db/UpdateSQL.h"
#include "vcl/DBGrids.h"

#include <functional>

class TF_DevolucaoMercadoriaAssistente;

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_DevolucaoDigitacaoPedido(QWidget *owner = nullptr);
    ~TF_DevolucaoDigitacaoPedido() override;

    TSpeedButton *b_devolucao;
    TLabel *lbNumeroPedido;
    TPanel *Panel_Cabecalho;
    TDBEdit *DBEdit2;
    TSpeedButton *SpeedButton1;
    TDBText *lbEmpresa;
    TDBText *lbDataEmissao;
    TPanel *Panel_Regiao;
    TDBEdit *DBEdit7;
    TSpeedButton *SpeedButton2;
    TDBText *lbRegiao;
    TPanel *Panel_EquipeVenda;
    TDBEdit *dbEquipeVenda;
    TSpeedButton *b_EquipeVenda;
    TDBText *lbEquipeVenda;
    TCheckBox *CheckBox1;
    TDBDateEdit *DataEntrega;
    TDBEdit *DBEdit1;
    TSpeedButton *b_representante;
    TDBText *lbRepresentante;
    TDBEdit *DBEdit4;
    TSpeedButton *b_Cliente;
    TDBText *lbCliente;
    TPanel *Panel_Secao;
    TDBEdit *DBEdit9;
    TSpeedButton *b_secao;
    TDBText *lbSecao;
    TDBEdit *DBEdit3;
    TSpeedButton *B_Categoria;
    TDBText *lbCategoria;
    TDBEdit *DBEdit5;
    TSpeedButton *B_TabelaPreco;
    TDBText *lbTabelaPreco;
    TDBEdit *DBEdit6;
    TSpeedButton *B_CondicaoPagamento;
    TDBText *lbCondicaoPagamento;
    TDBEdit *DBEdit11;
    TSpeedButton *B_EspeciePagamento;
    TDBText *lbEspeciePagamento;

    TGroupBox *gbSituacaoCliente;
    TLabel *lbSituacao;
    TLabel *lbLimitePedido;
    TLabel *lbLimiteCredito;
    TLabel *lbDebito;
    TLabel *lbSaldo;

    TPageControl *PageControl1;
    TTabSheet *Tab_Produtos;
    TTabSheet *Tab_Observacoes;
    TTabSheet *Tab_Descontos;
    TDBGrid *grdItens;
    TDBMemo *memoObsFaturamento;
    TDBMemo *memoObsExpedicao;
    TMemo *Memo1;  // "Obs. Romaneio": the observation of the load list made on closing
    TLabel *lbDescontoPromocional;
    TDBEdit *edDescontoPromocional;
    TLabel *lbDescontoEspecial;
    TDBEdit *edDescontoEspecial;
    TLabel *lbDescontoFinanceiro;
    TDBEdit *edDescontoFinanceiro;

    TQuery *Q_VerificaPermissao;
    TQuery *Q_Entidade;
    TQuery *Q_Cliente;
    TQuery *Q_Credito_Cliente;
    TQuery *Q_Item_Pedido;
    TDataSource *DS_Item_Pedido;
    TQuery *Q_Peso;

    QString vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int especie_pagamento_cliente = 0;
    bool vRepresentanteDigitando = false;
    QString vTipoRepresentante;
    bool efetivado = false;
    bool Historico_Pedido = false;
    // Shown only to be read (the return details' order): the company comes from the order when no
    // return screen is open, and closing drops whatever the row holds and writes nothing.
    bool SomenteLeitura = false;
    // The return details view that "&Devolução" opens.
    std::function<void()> AbreDevolucao;

    // The items of the re-billing order: the returned goods added, a composed product replaced
    // by its components, the grid's edits and the checks and price rules of an item's save.
    TSpeedButton *b_adiciona;
    TSpeedButton *b_Composicao;
    TSpeedButton *SpeedButton4;
    TUpdateSQL *UpdQ_Item_Pedido;
    TQuery *Q_PPL_TABELA_PRECO;
    TQuery *Q_TipoComissao;
    TQuery *Q_Composicao;
    void b_adicionaClick();
    void b_ComposicaoClick();
    void SpeedButton4Click();
    void DBGrid1ColExit(int coluna);
    void DBGrid1KeyDown(int &key);
    void Q_Item_PedidoBeforePost(TDataSet *ds);
    void Q_Item_PedidoAfterPost(TDataSet *ds);
    void Q_Item_PedidoAfterDelete(TDataSet *ds);
    // Cents of a price, halves to the even cent.
    static double Centavos(double valor);

    static bool ValidaTabelaPreco();
    void Visualiza_Descontos();

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void B_NovoClick(QObject *sender) override;
    void B_GravaClick(QObject *sender) override;
    void CheckBox1Click();

    // The check each coded field runs when it is left (and after its search).
    void EmpresaExit();
    void RegiaoExit();
    void EquipeExit();
    void RepresentanteExit();
    void ClienteExit();
    void SecaoExit();
    void CategoriaExit();
    void TabelaPrecoExit();
    void CondicaoPagamentoExit();
    void EspeciePagamentoExit();

    // The searches; each writes the chosen value and runs the field's check.
    void PesquisaEmpresa();
    void PesquisaRegiao();
    void PesquisaEquipe();
    void PesquisaRepresentante();
    void PesquisaCliente();
    void PesquisaSecao();
    void PesquisaCategoria();
    void PesquisaTabelaPreco();
    void PesquisaCondicaoPagamento();
    void PesquisaEspeciePagamento();

private:
    TF_DevolucaoMercadoriaAssistente *assistente() const;
    TQuery *pedido() const;
    TField *campo(const char *nome) const;
    bool inserindo() const;
    bool editando() const;
    bool modificado() const;
    int visualizarPedidos() const;
    void abreCliente();
    void abreCredito();
    void clienteAberto();
    void travaTabela(bool travada);
    void liga(TDBEdit *edit, TSpeedButton *botao, const char *campo, void (TF_DevolucaoDigitacaoPedido::*saida)(),
              void (TF_DevolucaoDigitacaoPedido::*busca)());
    void pesquisa(TDBEdit *edit, const char *campo, const QString &sql, int resultado, int coluna, int operador,
                  void (TF_DevolucaoDigitacaoPedido::*saida)());
    void encerra();
    void configuraItens();
    void reabreItens(const QVariant &item = QVariant());
    int itensGravados() const;
};

extern TF_DevolucaoDigitacaoPedido *F_DevolucaoDigitacaoPedido;
