#pragma once
// "Detalhes Instrução": the record editor of one collection instruction of a receivable title
// (date, instruction code with its search and description, complement, observation), and the
// read-only view of an instruction's observation. The rules of the rows live with the title
// editor's instruction tab.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TDataSource;

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget *owner, TDataSource *instrucoes);

    TDBDateEdit *AdrockDBDateTimeEdit1;  // DATA
    TDBEdit *DBEdit1;                    // CODIGO_INSTRUCAO_COBRANCA
    TSpeedButton *b_instrucao;
    TDBText *DBText3;  // DESCRICAO
    TDBEdit *DBEdit2;  // COMPLEMENTO
    TDBMemo *DBMemo1;  // OBSERVACAO

    // Whether the title the instruction belongs to is new or in edit (the date is then locked).
    std::function<bool()> TituloNovo, TituloEditando;

    void FormShow() override;
    void DBEdit1Exit();
    void b_instrucaoClick();
    void B_NovoClick(QObject *sender) override;
    void Novo() override;
    // Whether the complement edit takes the typing (the instruction takes a complement, the row is new).
    bool ComplementoEditavel() const;
};

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TForm {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget *owner, TDataSource *instrucoes);
    TDBMemo *DBMemo1;
    TSpeedButton *B_Sair;
    void FormShow() override;
};
