#pragma once
// The criteria dialog of the second list family: rows of connector, column, operator and values
// rewrite what follows the list query's WHERE marker, every value a bound parameter.
#include "db/MemoryData.h"
#include "db/Query.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QVariant>

class TF_FiltroGlobal2 : public TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *owner = nullptr);
    ~TF_FiltroGlobal2() override;

    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TLabel *LabelCriterio;  // "Critério de Seleção"
    // The criteria rows: an in-memory table (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2).
    TRxMemoryData *Q_Criterio;
    TDataSource *DS_Criterio;
    TDBGrid *DBGridCriterio;
    TDBComboBox *cbConector;
    TDBComboBox *cbCampo;
    TDBComboBox *cbOperador;
    TDBEdit *edValor1;
    TDBEdit *edValor2;
    TSpeedButton *B_Insere;  // the navigator: insert and delete (no confirmation)
    TSpeedButton *B_Apaga;
    TQuery *QryTeste;

    bool OK = false;
    QString CampoDefault;
    QVariantList ParametersValues;

    // The bound values of the criteria are named with this prefix.
    static QString PrefixoValores() { return QStringLiteral("FILTRO2_VALOR_"); }
    static const QStringList &Operadores();

    void Filtro(TQuery *MTable);
    // Defines the columns of a criteria table (the dialog's and the list's saved one).
    static void DefineCriterios(TRxMemoryData *tabela);

    void B_OKClick(QObject *sender);
    void B_CancelaClick(QObject *sender);

private:
    void novaLinha(TDataSet *ds);
    void operadorMudou();
    void ajustaValores();
    bool reescreve(TQuery *MTable, const QStringList &linhas);
    QStringList m_campos;
};
