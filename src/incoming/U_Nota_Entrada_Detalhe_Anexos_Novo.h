#pragma once
// "Detalhes Anexos": one file attached to the incoming invoice, on the detail's
// Q_NotaEntradaAnexos: the file chosen (its name shown, its bytes written by the row's save) and
// its description.
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"

class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TF_Anexo_Detalhe {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Anexos_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Anexos_Novo() override;

    TSpeedButton *B_Anexo;
    TDBMemo *edtDescricao;

    void B_AnexoClick(QObject *sender);
};

extern TF_Nota_Entrada_Detalhe_Anexos_Novo *F_Nota_Entrada_Detalhe_Anexos_Novo;
