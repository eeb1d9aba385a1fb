#pragma once
// "Detalhes Recebimento" of a conversion: the origin titles (the work rows), the new titles added
// one by one in their editor, and "&OK" recording the conversion when both totals agree. One unit
// of work from the show: "&OK" confirms it, leaving the dialog any other way undoes it.
#include "finance/receipts/U_Recebimento_Titulo_Conversao.h"

#include "db/Query.h"
#include "framework/C_Filter.h"
#include "vcl/DBGrids.h"

#include <memory>

class TF_Recebimento_Titulo;
class UnidadeTrabalho;
class TF_Recebimento_Titulo_Conversao_Detalhe;

class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Conversao(QWidget *owner, TF_Recebimento_Titulo *tela);
    ~TF_Recebimento_Titulo_Conversao() override;

    TLabel *Label_Cliente;
    TQuery *Q_Origem;
    TDataSource *DS_Origem;
    TDBGrid *DBGrid1;
    TSpeedButton *b_exclui_origem;
    TLabel *Label_Total;
    TQuery *Q_Titulo_Destino;
    TDataSource *DS_Titulo_Destino;
    TDBGrid *DBGrid2;
    TSpeedButton *b_adiciona, *b_modifica, *b_exclui, *b_imprime;
    TLabel *lbTotalTitulo;
    TF_Recebimento_Titulo_Conversao_Detalhe *Detalhe;

    double valor_novo_titulo = 0;
    QList<QVariant> destinos;

    TF_Recebimento_Titulo *Tela() const { return m_tela; }
    QVariant origemAtual() const;
    double totalDestinos() const;

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void b_exclui_origemClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_imprimeClick();
    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;

private:
    void abreOrigens();
    void abreDestinos();
    TF_Recebimento_Titulo *m_tela;
    std::unique_ptr<UnidadeTrabalho> m_unidade;
};

class TF_Recebimento_Titulo_Conversao_Detalhe : public TForm {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(TF_Recebimento_Titulo_Conversao *dialogo);

    int plano_contas_unificado = 0;
    TToolBar *ToolBar1;
    TSpeedButton *B_Grava, *B_Sair;
    TEdit *DBEdit_Numero;
    TLabel *Label_Cliente;
    TLabel *Label_Empenho_Rotulo;
    TEdit *DBEdit_Empenho;
    TSpeedButton *b_empenho;
    TLabel *Label_Empenho;
    TLabel *Label_Chave;
    TEdit *DBEdit_Banco;
    TSpeedButton *b_banco;
    TLabel *Label_Banco;
    TEdit *DBEdit_Empresa;
    TSpeedButton *b_empresa;
    TLabel *Label_Empresa;
    TEdit *DBEdit_Especie;
    TSpeedButton *B_Especie;
    TLabel *Label_Especie;
    TEdit *DBEdit_Agente;
    TSpeedButton *b_representante;
    TLabel *Label_Agente;
    TEdit *DBEdit_Especie_Cobranca;
    TSpeedButton *b_especie_cobranca;
    TLabel *Label_Especie_Cobranca;
    TEdit *DBEdit_Local;
    TSpeedButton *b_local;
    TLabel *Label_Local;
    TDateTimePicker *DBEdit_Emissao, *DBEdit_Vencimento_Original, *DBEdit_Vencimento;
    TEdit *DBEdit_Valor, *DBEdit_Multa, *DBEdit_Mora, *DBEdit_Desconto;
    TDateTimePicker *DBEdit_Data_Desconto;
    TEdit *DBEdit_Moeda;
    TSpeedButton *b_indice;
    TLabel *Label_Moeda;
    TEdit *DBEdit_Despesas, *DBEdit_Numero_Banco, *DBEdit_Observacao;
    TLabel *Label_Origem;

    bool NovoRegistro(const recebimento::TituloDestino &t);
    bool AlteraRegistro(const QVariant &chave);
    const recebimento::TituloDestino &Registro() const { return m_titulo; }
    int Tag = 0;
    // The amounts' format: the currency's mask, ",0.00" without one.
    QString formatoValor() const { return m_formatoValor; }

    void FormShow() override;
    bool B_GravaClick();
    // Leaving the code fields: their descriptions (the currency also sets the amounts' format).
    void DBEdit_LocalExit();
    void DBEdit_EmpresaExit();
    void DBEdit_BancoExit();
    void DBEdit_EspecieExit();
    void DBEdit_AgenteExit();
    void DBEdit_EmpenhoExit();
    void DBEdit_Especie_CobrancaExit();
    void DBEdit_MoedaExit();
    void DBEdit_Vencimento_OriginalExit();
    void DBEdit_DescontoEnter();
    void DBEdit_Data_DescontoEnter();
    // The searches (also F3 in their fields while the button is enabled).
    void b_localClick();
    void b_empresaClick();
    void b_bancoClick();
    void B_EspecieClick();
    void b_representanteClick();
    void b_empenhoClick();
    void b_especie_cobrancaClick();
    void b_indiceClick();

private:
    void mostra();
    void le();
    void mostraValores();
    void mostraMoeda();
    TF_Recebimento_Titulo_Conversao *m_dialogo;
    recebimento::TituloDestino m_titulo;
    bool m_novo = false;
    QString m_formatoValor = QStringLiteral(",0.00");
};

// The posting of kind "V": the dialog shown modally.
void AbreDialogoConversao(TF_Recebimento_Titulo *tela);
