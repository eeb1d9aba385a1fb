#pragma once
// "Distribuição Financiera de Despesa": the CT-e trips' expenses of the note's supplier that no
// distribution line uses yet; the selected ones become lines of the item being edited, each
// expense linked to its line.
#include "framework/C_EntryGrid.h"

class TDataSource;
class TComboBox;

class TF_Nota_Entrada_Detalhe_Item_Despesa_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Despesa_Novo() override;

    TQuery *Q_ViagemDespesa = nullptr;
    TUpdateSQL *UpdateSQL1 = nullptr;
    TDataSource *ds_ViagemDespesa = nullptr;
    TcxGrid *grdClientes = nullptr;
    TcxGridDBBandedTableView *grdClientesDBBandedTableView1 = nullptr;
    TLabel *lblTotal = nullptr;
    TSpeedButton *btnMarcarTodosImportar = nullptr, *btnDesmarcarTodosImportar = nullptr, *btnInverterTodosImportar = nullptr;
    TSpeedButton *btnGravar = nullptr, *btnLocalizar = nullptr;
    TComboBox *ComboCampo = nullptr, *ComboBox2 = nullptr;
    TEdit *edPesquisa = nullptr;
    // The item the lines are written for.
    QVariant notaEntrada, material, almoxarifado, itemEntrada;

    void FormCreate() override;
    void FormShow() override;
    void edPesquisaExit(QObject *sender);
    void btnLocalizarClick(QObject *sender);
    void btnMarcarTodosImportarClick(QObject *sender);
    void btnDesmarcarTodosImportarClick(QObject *sender);
    void btnInverterTodosImportarClick(QObject *sender);
    void btnGravarClick(QObject *sender);
    void Q_ViagemDespesaAfterOpen(TDataSet *ds);
    void ds_ViagemDespesaUpdateData();
    void AplicaFiltro(const QString &Condicao);
    static QString Predicado(const QString &operador, const QString &valor);

private:
    // Sets SELECIONADO on every row the grid shows, in its order, as `novo` says from the old.
    void marca(const std::function<int(int)> &novo);
};

extern TF_Nota_Entrada_Detalhe_Item_Despesa_Novo *F_Nota_Entrada_Detalhe_Item_Despesa_Novo;
