#pragma once
// What the slip dialog of one title needs of the receivables screens: the receivables list with
// its title query, and the receivable detail with its stored-slip list and the new-slip button.
// Each global is empty unless its screen is open; readers test it first.
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "vcl/Forms.h"

class TQuery;

class TF_Titulo_Receber_Novo_Detalhe : public TForm {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(QWidget *owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe() override;
    // The title the detail shows.
    double SequencialTitulo = 0;
    void AbreTitulo(double sequencialTitulo);
    TQuery *Q_Titulo;                // the title with its account and species
    TQuery *qryTituloReceberBoleto;  // its stored slips, newest first
    TQuery *qryParametrosVenda;      // DESCONTO_ABATIMENTO_BOLETO of the title's company
    // Issues a new slip of the title through the slip dialog, when its configuration is approved.
    void btnNovoBoletoClick(QObject *sender);
};
extern TF_Titulo_Receber_Novo_Detalhe *F_Titulo_Receber_Novo_Detalhe;
