#pragma once
// "Rateio de Frete": one tie of a freight invoice to a goods invoice whose transport it paid,
// edited on the detail's Q_Frete_Nota. The clerk names the goods invoice by its supplier and
// number; the save finds its key among the supplier's invoices of the freight invoice's company.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Nota_Entrada_Frete_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Frete_Novo(QWidget *owner = nullptr);

    TDBEdit *DBEdit1;  // "Fornecedor" (CODIGO_FORNECEDOR)
    TSpeedButton *b_fornecedor;
    TDBText *DBTextRazaoSocial;
    TDBEdit *DBEditNota;  // "Nota Entrada" (NOTA_ENTRADA)
    TSpeedButton *b_Nota;

    void FormShow() override;
    void b_fornecedorClick(QObject *sender);
    void DBEdit1Exit(QObject *sender);
    void b_NotaClick(QObject *sender);
    void B_GravaClick(QObject *sender) override;
    void B_NovoClick(QObject *sender) override;
    // The goods invoice's key from the typed supplier and number (a choice when several match);
    // a number that is no integer or matches no invoice is refused with a message.
    void ObtemSequencialNota();

    // The freight invoice's company (the detail's note).
    QVariant empresa() const;
    // The supplier and company the invoice searches bind.
    QVariantMap binds() const;
};

extern TF_Nota_Entrada_Frete_Novo *F_Nota_Entrada_Frete_Novo;
