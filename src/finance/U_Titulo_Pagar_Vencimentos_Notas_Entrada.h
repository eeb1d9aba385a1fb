#pragma once
// "Vencimentos da Nota de Entrada": every title of one incoming note (those that carry its key
// without due-date rows, and those of its due-date rows), read-only.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "vcl/DBGrids.h"

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget *owner = nullptr);
    int pb_Sequencial_Nota_Entrada = 0;
    TQuery *Q_Vencimentos;
    TDataSource *DS_Vencimentos;
    TDBGrid *GridVencimentos;
    void FormShow() override;
};

extern TF_Titulo_Pagar_Vencimentos_Notas_Entrada *F_Titulo_Pagar_Vencimentos_Notas_Entrada;
