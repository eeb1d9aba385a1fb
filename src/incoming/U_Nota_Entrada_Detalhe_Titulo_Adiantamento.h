#pragma once
// "Titulo Adiantamento": the open advance and contract titles of the invoice's supplier family
// and company group; the selected settled ones are linked to the invoice, all or none.
#include "framework/C_DetailGrid.h"

class TDataSource;
class TDBGrid;

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(QWidget *owner = nullptr);

    TQuery *Q_Titulo_Adiantamento;
    TDataSource *DS_Titulo_Adiantamento;
    TDBGrid *DBGrid1;
    TSpeedButton *SpeedButton1;  // "Adiciona no Vencimento"

    // The list of a supplier's CNPJ and a company.
    void Abre(const QVariant &cgcFornecedor, const QVariant &codigoEmpresa);
    void SpeedButton1Click(QObject *sender);

private:
    // The picker's list and the invoice's instalments, read again after a run linked advances.
    void reabreListas(TDataSet *nota, const QVariant &sequencial);
};

extern TF_Nota_Entrada_Detalhe_Titulo_Adiantamento *F_Nota_Entrada_Detalhe_Titulo_Adiantamento;

// What the advance pickers check alike: a selection (false, with the box shown and the grid
// focused, when there is none) and the refusal of an advance that is not settled.
bool ExigeTitulosSelecionados(TDBGrid *grade);
void RecusaAdiantamentoNaoLiquidado(const QString &numeroTitulo);
