#pragma once
// "Detalhes Histórico do Equipamento": one note of what was done to an asset the incoming
// invoice's item distribution names, on the detail's Q_HistoricoEquip: the asset by its code
// (searched among those assets only) and the free text.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TDataSource;

namespace nota_entrada {

// An asset the item distribution of invoice `nota` names, by `coluna` ("CODIGO_BEM" or "ID_BEM")
// equal to `valor`: its ID_BEM, CODIGO_BEM and DESCRICAO; false when the invoice names none such.
struct BemDaNota {
    QVariant id, codigo, descricao;
};
bool bemDaNota(const QVariant &nota, const char *coluna, const QVariant &valor, BemDaNota &bem);

}  // namespace nota_entrada

class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo() override;

    TDBEdit *DBEdit4;  // CODIGO_BEM
    TSpeedButton *b_equipamento;
    TDBText *DBTextBem;  // the asset's description
    TDBMemo *DBMemo1;    // OBSERVACOES

    void Liga(TDataSource *historico);
    void FormCreate() override;
    void b_equipamentoClick(QObject *sender);
    void DBEdit4KeyDown(int &key);
    void DBEdit4Exit(QObject *sender);
};

extern TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo *F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
