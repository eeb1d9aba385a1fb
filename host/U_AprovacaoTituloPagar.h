#pragma once
// "Aprovação Financeiro": the host's financial approval screen, as far as the module reads it.
// The locked title opener takes the company of its company query and the receivable title of
// its approval query, and starts its refresh timer again when it ends. The module never creates
// nor assigns the screen; the host sets F_AprovacaoTituloPagar while it is open.
#include "db/Query.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

class TF_AprovacaoTituloPagar : public TForm {
public:
    explicit TF_AprovacaoTituloPagar(QWidget *owner = nullptr);

    TQuery *Q_Empresa;  // CODIGO_EMPRESA of the current row
    TQuery *Q_Titulo;   // SEQUENCIAL_TITULO_RECEBER of the current row
    TTimer *Timer1;     // refreshes the screen every five minutes
};

extern TF_AprovacaoTituloPagar *F_AprovacaoTituloPagar;
