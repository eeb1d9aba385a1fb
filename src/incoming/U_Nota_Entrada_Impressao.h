#pragma once
// "Impressão": the print parameters of the workspace's current note (client, rural property,
// carrier) confirmed before the note prints through its NF-e or the configured text layout. The
// data-aware edits work on the workspace's row; "OK" stores it (the record's saving rules run) in
// one transaction.
#include "framework/C_Filter.h"
#include "vcl/DBCtrls.h"

#include <functional>

class TF_Nota_Entrada_Novo;
class TQuery;

class TF_Nota_Entrada_Impressao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Impressao(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Impressao() override;

    TLabel *Label1;  // "Cliente"
    TDBEdit *DBEdit1;
    TSpeedButton *b_Cliente;
    TDBText *DBText1;
    TLabel *Label2;  // "Propriedade"
    TEdit *Edit_Propriedade;
    TSpeedButton *b_propriedade;
    TLabel *Lb_Propriedade;
    TLabel *Label3;  // "Transportadora"
    TDBEdit *DBEdit2;
    TSpeedButton *b_transportadora;
    TLabel *Lb_Transportadora;

    void FormShow() override;
    void b_ClienteClick(QObject *sender);
    void DBEdit1Exit();
    void DBEdit1KeyDown(int &key, Qt::KeyboardModifiers shift);
    void b_propriedadeClick(QObject *sender);
    void Edit_PropriedadeExit();
    void Edit_PropriedadeKeyDown(int &key, Qt::KeyboardModifiers shift);
    void b_transportadoraClick(QObject *sender);
    void DBEdit2Exit();
    void DBEdit2KeyDown(int &key, Qt::KeyboardModifiers shift);
    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;

    // The billing method ("calculo_faturamento" of the configuration).
    QString Metodo() const;

private:
    TF_Nota_Entrada_Novo *ws() const;
    // A search whose chosen value goes into the note's column, then the column's exit handler.
    void pesquisaCampo(const QString &sql, const char *coluna, const std::function<void()> &saida);
    TQuery *nota() const;
    void mostraPropriedade(bool visivel);
    void mostraCliente(bool visivel);
    // The property number typed: Null when blank; a text that is no number is refused.
    QVariant propriedadeDigitada() const;
};

extern TF_Nota_Entrada_Impressao *F_Nota_Entrada_Impressao;
