#pragma once
// "Detalhes Recebimento" of a settlement by post-dated cheques, and its cheque editor "Detalhe
// Recebimento Cheque" with the cheque reader. The dialog holds one unit of work from its show:
// every cheque saved in the editor lives in it, "&OK" writes the receipts and links and confirms
// it, "&Cancela" undoes it (in return mode a savepoint of the caller's transaction).
#include "finance/receipts/U_Recebimento_Titulo_Cheque.h"

#include "db/Query.h"
#include "framework/C_Filter.h"
#include "vcl/DBGrids.h"

#include <memory>

class TF_Recebimento_Titulo;
class TLeitorCheque;
class UnidadeTrabalho;

class TF_Recebimento_Titulo_Cheque_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Cheque(QWidget *owner, TF_Recebimento_Titulo *tela, const QVariant &ultimaSequence);
    ~TF_Recebimento_Titulo_Cheque() override;

    QString operacao;
    QString operacao_cheque;

    TQuery *Q_Titulos;
    TDataSource *DS_Titulos;
    TDBGrid *DBGrid1;
    TSpeedButton *b_modifica, *b_exclui;
    TLabel *Label_Total;
    TQuery *Q_Cheque_Pre;
    TDataSource *DS_Cheque_Pre;
    TDBGrid *DBGrid2;
    TSpeedButton *b_adiciona, *b_modifica_cheque, *b_exclui_cheque;
    TLabel *lbTotalCheque;
    TEdit *Edit3;  // account of the settlement
    TSpeedButton *b_conta;
    TLabel *Label12, *Label6, *Label22, *Label16, *Label11;
    TF_Recebimento_Titulo_Cheque_Detalhe *Detalhe;

    TF_Recebimento_Titulo *Tela() const { return m_tela; }
    // The account typed in the account field, as the new cheques take it; Null when unknown.
    QVariant contaCorrente() const;
    // The posting's cheques, in list order.
    QList<QVariant> cheques() const;
    // The work row under the title grid's cursor.
    QVariant tituloAtual() const;
    int quantidadeTitulos() const;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void FormCloseQuery(bool &canClose) override;
    bool Edit3Exit(bool mensagem);
    void b_adicionaClick();
    void b_modifica_chequeClick();
    void b_exclui_chequeClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;

private:
    void abreTitulos();
    void abreCheques();
    void somaCheques();
    void habilitaAdiciona();
    TF_Recebimento_Titulo *m_tela;
    std::unique_ptr<UnidadeTrabalho> m_unidade;
};

class TF_Recebimento_Titulo_Cheque_Detalhe : public TForm {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(TF_Recebimento_Titulo_Cheque *dialogo);

    int utiliza_leitor_cheque = 0;
    bool mostra_valor = false;
    QString Tipo_Leitor;

    TToolBar *ToolBar1;
    TSpeedButton *B_Grava, *B_Novo, *B_Sair;
    TEdit *DBEdit1;  // bank
    TSpeedButton *b_banco;
    TLabel *Label_Banco;
    TEdit *DBEdit7;  // agency
    TEdit *DBEdit2;  // account
    TEdit *DBEdit3;  // cheque number
    TLabel *Label_Cliente;
    TLabel *Label_Empenho_Rotulo, *Label_Empenho;
    TEdit *DBEdit5;   // bearer
    TEdit *DBEdit12;  // species
    TSpeedButton *B_Especie;
    TLabel *Label_Especie;
    TDateTimePicker *DBDateEdit1;  // original due date
    TDateTimePicker *DBDateEdit2;  // due date
    TEdit *DBEdit9;   // value
    TEdit *DBEdit4;   // barcode
    TSpeedButton *B_CodigoBarra;
    TSpeedButton *B_Porta;
    TLeitorCheque *Leitor;

    // A new cheque (`Tag` 1 when one was saved).
    bool NovoRegistro();
    // The cheque of that key.
    bool AlteraRegistro(const QVariant &chave);
    const recebimento::Cheque &Registro() const { return m_cheque; }
    int Tag = 0;

    void FormShow() override;
    void DBEdit1Exit();
    void DBEdit12Exit();
    bool DBDateEdit1Exit();
    void DBDateEdit2Exit();
    bool DBEdit4Exit();
    void B_CodigoBarraClick();
    bool B_GravaClick();
    void B_NovoClick();

private:
    void mostra();
    void le();
    void preenche(const QString &banco, const QString &agencia, const QString &cheque, const QString &conta, const QString &barra);
    void configuraLeitor();
    void editavel(QWidget *w, bool livre);
    TF_Recebimento_Titulo_Cheque *m_dialogo;
    recebimento::Cheque m_cheque;
    bool m_novo = false;
    bool m_fechaLogo = false;
};

// The posting of kind "C": the cheques drawn after the key taken now, the dialog shown modally.
void AbreDialogoCheques(TF_Recebimento_Titulo *tela);
