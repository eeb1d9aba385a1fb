#pragma once
// "Liquidação de Títulos": the cashier gathers open receivable titles (by key, number, client,
// period, barcode or agent), valued on a base date, chooses a settlement kind and posts them
// ("&Baixar"): the single-title kinds through the line editor, a bank deposit through its dialog,
// cheques and conversion through their hooks. "Títulos Liquidados" lists what was settled in a
// period and reverses a settlement or one title of a bank movement.
#include "finance/receipts/U_Recebimento_Titulo_Baixa.h"
#include "finance/receipts/U_Recebimento_Titulo_Busca.h"

#include "db/Query.h"
#include "framework/C_Global_Form.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget *owner = nullptr);
    ~TF_Recebimento_Titulo() override;

    // Top panel.
    TQuery *Q_Local;
    TDataSource *DS_Local;
    TDBLookupComboBox *DBLookupComboBox_Local;
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TDBLookupComboBox *DBLookupComboBox_Empresa;
    TDateTimePicker *DataBase;
    TComboBox *ComboBox_Criterio;
    TEdit *Edit1;  // key
    TEdit *Edit4;  // title number or barcode
    TEdit *Edit2;  // client or agent code
    TSpeedButton *b_cliente;
    TLabel *Label2;
    TEdit *Edit_Mes;
    TDateTimePicker *DataInicial;
    TDateTimePicker *DataFinal;
    TButton *b_executa;
    TEdit *Edit3;  // settlement kind
    TSpeedButton *b_tipo;
    TLabel *Label4;
    TSpeedButton *b_detalhes;
    TSpeedButton *b_baixar;
    TPageControl *PageControl1;
    TTabSheet *TabSheet1;
    TTabSheet *TabSheet2;
    // Open titles.
    TQuery *Q_Titulo_Aberto;
    TDataSource *DS_Titulo_Aberto;
    TDBGrid *DBGrid1;
    // Settled titles.
    TDateTimePicker *DataInicial2;
    TDateTimePicker *DataFinal2;
    TQuery *Q_Tipo;
    TDataSource *DS_Tipo;
    TDBLookupComboBox *DBLookupComboBox_Tipo;
    TButton *b_pesquisa;
    TQuery *Q_Baixa;
    TDataSource *DS_Baixa;
    TDBGrid *DBGrid2;
    TQuery *Q_Titulos_Baixa;
    TDataSource *DS_Titulos_Baixa;
    TDBGrid *DBGrid3;
    TLabel *Label_Valor_Total;
    TLabel *Label_Quantidade;
    TSpeedButton *b_cancelar;         // "C&ancelar": the whole settlement
    TSpeedButton *b_cancelar_titulo;  // "Ca&ncelar": one title of a movement
    TSpeedButton *b_imprime;
    TSpeedButton *b_modifica;

    QDate v_data_base;
    QString v_tipo_baixa;
    int permite_cancelar = 0;
    bool devolucao = false;
    bool devolucao_integral = false;
    // The last title of the posting under way, in the list's order: its company is the bank
    // movement's.
    qint64 titulo_final_baixa = 0;

    // The local company whose parameters and accounts apply (return mode: the listed title's),
    // and the one the searches run with (the "Local" lookup's).
    QVariant localAtual() const;
    QVariant localPesquisa() const;
    QVariant empresaAtual() const;
    recebimento::Criterio criterio() const;
    // The open-title list again with its search (after a posting or reversal, and the deposit's "&OK").
    void Reativa_Sql();

    void FormShow() override;
    void ComboBox_CriterioChange();
    void InsereTitulo(TEdit *edit);
    void b_executaClick();
    void Edit2Exit();
    void b_clienteClick();
    void DataBaseExit();
    void Edit3Exit();
    void b_tipoClick();
    void b_baixarClick();
    void b_detalhesClick();
    void TabSheet2Show();
    void b_pesquisaClick();
    void b_cancelarClick();
    void b_cancelar_tituloClick();
    void b_imprimeClick();
    void b_modificaClick();

private:
    void montaTela();
    void abreTitulos(const recebimento::BuscaTitulos::Consulta &c);
    void habilitaDetalhes();
    void mostraCriterio();
    void baixaSettled();
    void mostraTitulosBaixa();
    recebimento::OrigemBaixa origemAtual(QVariant &chave) const;
    bool m_tipoEscolhido = false;  // a kind was accepted: the open titles keep their order
    recebimento::BuscaTitulos m_busca;
    recebimento::BuscaTitulos::Consulta m_consulta;
};

extern TF_Recebimento_Titulo *F_Recebimento_Titulo;
