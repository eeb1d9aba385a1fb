#pragma once
// The release spreadsheet: one header (company, client, representative, table, condition,
// network, period) and a grid of products with their released prices; the default products are
// always listed. The rows typed are saved together, in one transaction: a row the user's bands
// refuse names its product and nothing is saved.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "framework/U_NumEdit.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxGrid.h"

#include <QDate>

class TF_LiberacaoPrecoProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProduto(QWidget *owner = nullptr);

    TDBLookupComboBox *dblEmpresa;
    TNumEdit *NumEdit2, *NumEdit1;
    TEdit *NumEdit3, *NumEdit4;
    TSpeedButton *SpeedButton8, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    TLabel *Label5, *Label2, *Label6, *Label9;
    TCheckBox *CheckBox1;
    TDateTimePicker *AdrockDateTimeEdit1, *AdrockDateTimeEdit2;
    TSpeedButton *b_execute, *B_Adiciona, *B_Exclui, *b_produtos;
    TcxGrid *Grid;
    TcxGridDBTableView *DTVProduto;
    TLabel *Panel1;
    TQuery *QEmpresa, *Q_Entidade, *Q_Parametros, *Q_Produtos;

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void NumEdit2Exit(QObject *sender);
    void NumEdit1Exit(QObject *sender);
    void NumEdit3Exit(QObject *sender);
    void NumEdit4Exit(QObject *sender);
    void SpeedButton8Click(QObject *sender);
    void SpeedButton2Click(QObject *sender);
    void SpeedButton3Click(QObject *sender);
    void SpeedButton4Click(QObject *sender);
    void CheckBox1Click(QObject *sender);
    void b_executeClick(QObject *sender);
    void B_AdicionaClick(QObject *sender);
    void B_ExcluiClick(QObject *sender);
    void b_produtosClick(QObject *sender);
    void B_SairClick(QObject *sender) override;
    void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    void CarregaProdutoPlanilha();

    // Writes the rows typed since the grid was read, all or none; false after a refusal.
    bool GravaPlanilha();

    double v_codigo_representante = 0, v_codigo_cliente = 0, v_sequencial_tabela_preco = 0, v_sequencial_condicao_pagamento = 0, v_codigo_empresa = 0,
           v_variacao_unidade_vendida = 0;

private:
    // What the grid was read for; its rows are saved with it.
    struct Cabecalho {
        double empresa = 0, representante = 0, cliente = 0, tabela = 0, condicao = 0;
        QDate inicio, fim;
    };
    Cabecalho m_lido;
    TDataSource *DS_QEmpresa, *DS_Produtos;
    double empresaSelecionada() const;
    bool liberaQuantidadeNegociada() const;
    bool cabecalhoCompleto() const;
    void abreParametros();
    void Q_ProdutosBeforeOpen();
    void Q_ProdutosAfterOpen();
    void Q_ProdutosAfterScroll();
    void Q_ProdutosBeforePost();
    void postaLinha();
    void reabreProdutos();
    void atualizaColunaPeso();
};

extern TF_LiberacaoPrecoProduto *F_LiberacaoPrecoProduto;
