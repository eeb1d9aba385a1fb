#pragma once
// "Valores não retidos por Processos Administrativos/Judiciais": the suspension processes of one
// withholding (principal "P" or additional "A") of a stored incoming item, each row written to the
// database as soon as it is posted or deleted.
#include "framework/C_Global_Form5.h"
#include "vcl/cxGrid.h"

class TQuery;
class TDataSource;
class TDataSet;
class TUpdateSQL;

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Item_Processos(QWidget *AOwner, double pSequencialItemEntrada, const QString &pTipo, double pCodigoEmpresa);

    double FSequencialItemEntrada = 0;
    double FCodigoEmpresa = 0;
    QString FTipo;

    TQuery *qryItemProcesso = nullptr;
    TUpdateSQL *updItemProcesso = nullptr;
    TDataSource *dsItemProcesso = nullptr;
    TcxGrid *grdProcessosItemEntrada = nullptr;
    TcxGridDBTableView *grdProcessosItemEntradaDBTableView1 = nullptr;
    TButton *b_add_obj_custo_empenho = nullptr, *b_exc_obj_custo_empenho = nullptr;

    // The sum of "Valor Retido" over the dialog's rows.
    double valorTotalDosProcessos();

    void FormShow() override;
    void B_SairClick(QObject *sender) override;
    void b_add_obj_custo_empenhoClick(QObject *sender);
    void b_exc_obj_custo_empenhoClick(QObject *sender);
    void grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(QObject *sender);
    void qryItemProcessoAfterOpen(TDataSet *ds);
    void qryItemProcessoAfterInsert(TDataSet *ds);
    void qryItemProcessoBeforePost(TDataSet *ds);
    void qryItemProcessoAfterPost(TDataSet *ds);
};
