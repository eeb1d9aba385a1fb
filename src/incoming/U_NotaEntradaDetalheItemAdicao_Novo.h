#pragma once
// "Adição": one addition of the import declaration of an incoming item (its number, the good's
// manufacturer among the active suppliers, its discount), edited on the item editor's additions.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItemAdicao_Novo(QWidget *owner = nullptr);
    ~TF_NotaEntradaDetalheItemAdicao_Novo() override;

    TDBEdit *DBEditNumeroAdicao = nullptr, *DBEditCodigoFabricante = nullptr, *DBEditDesconto = nullptr;
    TSpeedButton *B_CodFabricante = nullptr;
    TDBText *DBTextFabricante = nullptr;
    void LigaAdicao(TDataSource *adicoes);
    void B_CodFabricanteClick(QObject *sender);
    void DBEditCodigoFabricanteExit(QObject *sender);
    void DBEditCodigoFabricanteKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
};

extern TF_NotaEntradaDetalheItemAdicao_Novo *F_NotaEntradaDetalheItemAdicao_Novo;
