#pragma once
// "Título a Pagar": the editor of one payable title over the list's title dataset. It holds what
// its openers and the title rules rely on: the opening flags, the save answer read back by the
// incoming-note detail, the origin choice and the controls the rules focus, lock or enable.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget *owner = nullptr);

    TDataSource *DS_TituloPagar = nullptr;
    TDBEdit *DBEdit20;        // company
    TSpeedButton *b_Empresa;
    TDBEdit *DBEdit15;        // species code
    TDBEdit *DBEdit1;         // number
    TDBEdit *DBEdit2;         // supplier
    TDBEdit *DBEdit7;         // value
    TDBDateEdit *DBDateEdit1;  // issue date
    TDBDateEdit *DBDateEdit3;  // due date
    TDBEdit *AdrockDBCalcEdit4;  // discount
    TDBDateEdit *DBDateEdit4;  // discount limit
    TDBMemo *edmObservacao;
    TRadioGroup *RG_Origem;
    TSpeedButton *b_parcela;

    bool AtivaOuDesativa = false;
    bool v_nota_entrada_fechado = false;
    bool nao_gravou = false;
    int gerou_parcela = 0;

    // The origin codes of RG_Origem's items, in their order.
    QStringList CodigosOrigem;
    int IndiceOrigem(const QString &codigo) const { return int(CodigosOrigem.indexOf(codigo)); }
    void HabilitaItemOrigem(const QString &codigo, bool habilita);
    bool ItemOrigemHabilitado(const QString &codigo) const;

    // Binds the controls to the list's title dataset.
    void LigaDados(TDataSource *fonte);

    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void Grava() override;

private:
    bool m_gravou = false;
};

extern TF_Titulo_Pagar_Detalhe *F_Titulo_Pagar_Detalhe;
