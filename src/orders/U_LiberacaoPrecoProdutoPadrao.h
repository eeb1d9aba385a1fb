#pragma once
// The default products of the release spreadsheet: always listed there with their table price.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "vcl/DBGrids.h"

class TF_LiberacaoPrecoProdutoPadrao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(QWidget *owner = nullptr);

    TDBGrid *DBGrid1;
    TSpeedButton *B_Adiciona, *B_Exclui;
    TQuery *Q_ProdutosPadrao;

    void FormShow() override;
    void B_AdicionaClick(QObject *sender);
    void B_ExcluiClick(QObject *sender);

private:
    TDataSource *DS_ProdutosPadrao;
    void reabre();
};

extern TF_LiberacaoPrecoProdutoPadrao *F_LiberacaoPrecoProdutoPadrao;
