#pragma once
// The dialogs of a settlement's work rows: the line editor "Detalhes Recebimento Título" (gross
// or net amount, additions and discounts with their accounts, day and remark of one work row,
// saved in one unit of work, a savepoint of the caller's transaction when one is open) and the
// bank deposit "Recebimento Título" (account, history, species, document and day of the movement
// that settles the work rows).
#include "finance/receipts/U_Recebimento_Titulo_Banco.h"

#include "db/Query.h"
#include "framework/C_Filter.h"
#include "vcl/DBGrids.h"

#include <optional>

class TF_Recebimento_Titulo;

// The work rows of the titles a deposit or a cheque settles (species, title, amounts), as both
// dialogs list them: its query (named `nomeQuery`, ordered by `ordem`), source and read-only grid
// "DBGrid1" on `pai`, the gross column captioned `tituloBruto`.
struct GradeTitulosTrabalho {
    TQuery *query;
    TDataSource *fonte;
    TDBGrid *grade;
};
GradeTitulosTrabalho MontaTitulosTrabalho(QObject *dono, QWidget *pai, const QString &nomeQuery, const QString &ordem, const QString &tituloBruto,
                                          int altura);

class TF_Recebimento_Titulo_Banco_Detalhe : public TForm {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Banco_Detalhe(QWidget *owner, TF_Recebimento_Titulo *tela);

    TToolBar *ToolBar1;
    TSpeedButton *B_Grava;
    TSpeedButton *B_Sair;
    TLabel *Label_Especie, *Label_Titulo, *Label_Vencimento, *Label_Valor, *Label_Valor_Aberto;
    TRadioButton *Radio_Bruto;
    TRadioButton *Radio_Liquido;
    TEdit *DBEdit1;   // VALOR_BRUTO
    TEdit *DBEdit6;   // VALOR_LIQUIDO
    TEdit *DBEdit7;   // ACRESCIMO1
    TEdit *DBEdit8;   // ACRESCIMO2
    TEdit *DBEdit9;   // DESCONTO1
    TEdit *DBEdit10;  // DESCONTO2
    TEdit *DBEdit11, *DBEdit12, *DBEdit13, *DBEdit14;  // account numbers
    TSpeedButton *b_ca1, *b_ca2, *b_cd1, *b_cd2;
    TLabel *Label_Ca1, *Label_Ca2, *Label_Cd1, *Label_Cd2;
    TDateTimePicker *DBEdit_Data;
    TEdit *DBEdit_Observacao;
    // The result an opener reads: 1 after "&Grava", 0 after "&Sair".
    int Tag = 0;

    // The work row of a title; `comData`: the day may be changed (the single-title kinds).
    void AbreLinha(const QVariant &titulo, bool comData);
    // A settled title's receipt row, for a change of its accounts: the amounts read-only.
    void AbreRecebimento(recebimento::OrigemBaixa origem, const QVariant &chave, const QVariant &titulo);
    const recebimento::LinhaTrabalho &Linha() const { return m_linha; }

    void FormShow() override;
    void FormKeyPress(QChar &key) override;
    void Atualiza_Valor();
    void Verifica_Opcao();
    void B_GravaClick();
    void B_SairClick();

private:
    void mostraValores();
    void leValores();
    void descreveConta(TEdit *conta, TLabel *descricao);
    // Saves the line (or the receipt's accounts); false when an amount lacks its account.
    bool grava();
    // What was typed differs from what was shown.
    bool mudou() const;
    void pesquisaConta(TEdit *conta, TLabel *descricao);
    TF_Recebimento_Titulo *m_tela;
    recebimento::LinhaTrabalho m_linha;
    recebimento::LinhaTrabalho m_mostrada;
    // Set for a settled title's receipt: "&Grava" writes its accounts only.
    std::optional<std::pair<recebimento::OrigemBaixa, QVariant>> m_recebimento;
};

class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Banco(QWidget *owner, TF_Recebimento_Titulo *tela);

    TEdit *Edit3;  // account
    TSpeedButton *b_conta;
    TLabel *Label12, *Label6, *Label22, *Label16, *Label11;
    TEdit *Edit5;  // history
    TSpeedButton *b_historico;
    TLabel *Label13;
    TEdit *Edit6;  // movement species
    TSpeedButton *b_especie;
    TEdit *Edit7;  // document
    TDateTimePicker *DateEdit1;
    TLabel *Label9;   // total
    TLabel *Label14;  // currency index
    TQuery *Q_Work_Recebimento;
    TDataSource *DS_Work_Recebimento;
    TDBGrid *DBGrid1;
    TSpeedButton *b_modifica;
    TSpeedButton *b_exclui;

    QVariant seq_conta;
    QVariant seq_movimento_bancario;
    QString operacao;

    void FormShow() override;
    bool Edit3Exit();
    bool Edit5Exit(bool mensagem);
    bool Edit7Exit();
    void b_modificaClick();
    void b_excluiClick();
    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;

private:
    void abreLinhas();
    void somaTotal();
    TF_Recebimento_Titulo *m_tela;
};
