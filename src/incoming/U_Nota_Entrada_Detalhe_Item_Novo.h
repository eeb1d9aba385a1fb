#pragma once
// "Detalhes Item Entrada": the editor of one item of the incoming invoice in the detail form. The
// detail creates it with itself and reads its fields; the item's own editing comes with its piece.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;

    int controle_patrimonial = 0;         // 1: the note's category controls fixed assets
    QString vOperacaoControlePatrimonial;  // the asset operation ("A" and "T" create assets)
    bool ClickAdiciona = false;            // while the editor's own add runs

    TQuery *MainTableItem = nullptr;  // the detail's item list while the editor works on it
    // The controls the detail reads, focuses and whose states the tax checks set.
    TDBEdit *DBEdit1 = nullptr;  // material code
    TSpeedButton *b_fornecedor = nullptr;
    TDBEdit *DBEdit11 = nullptr;  // warehouse
    TSpeedButton *b_almoxarifado = nullptr;
    TEdit *Edit1 = nullptr;  // "Código Fabricante"
    TDBEdit *edQuantidade = nullptr;
    TDBEdit *edAliquotaICMS = nullptr, *edValorICMS = nullptr, *edAliquotaIPI = nullptr, *edValorIPI = nullptr;
    TDBEdit *edAliquotaPIS = nullptr, *edValorPIS = nullptr, *edAliquotaCOFINS = nullptr, *edValorCOFINS = nullptr;
    TDBText *dbTipoCredito = nullptr, *dbBaseCredito = nullptr;
    TDBRadioGroup *rgTipoIntermediador = nullptr;  // IMPORT_TIPO_INTERMEDIADOR
    TDBEdit *edIntermediador = nullptr;
    TDBRadioGroup *cxDBRadioGroup2 = nullptr;  // TIPO_DI
    TPageControl *PageControl1 = nullptr;
    TTabSheet *TS_Importacao = nullptr;
    TDBEdit *DBEdit66 = nullptr;  // clearance state
    TCheckBox *cbGerarCIAP = nullptr;
    TDBEdit *DBEdtCodigoBem = nullptr;  // the item's asset code (CODIGO_BEM)
    TSpeedButton *b_bem = nullptr;
    // An asset by its code (:CODIGO_BEM): ID_BEM, CODIGO_BEM, DESCRICAO.
    TQuery *Q_Bem = nullptr;
    // Binds the controls to the item list.
    void LigaItem(TDataSource *itens);

    // The item's routines the detail calls; until the editor's own piece they keep what the
    // detail relies on and no more.
    virtual void DBEdit18Exit(QObject *sender);
    virtual void Valor_Unitario();
    virtual void verifica_situacao();
    // The CIAP instalments of an asset item with CIAP agree with its count and credit.
    virtual bool validaSomaParcelaCIAPBem();
    virtual bool GerarBem();
    virtual void atualizaDadosBemPatrimonio();
    // The item's CIAP rows go, inside the caller's unit of work.
    virtual void excluirCiapItem(double item);

    // The note's header discount is typed only while its items carry none: the sum of the item
    // discounts of the note other than `item` (every item when 0) plus `desconto` decides. With
    // `salva` "S" the note's DESCONTOS takes that total. True when the header discount is free.
    bool configurarCampoDesconto(const QString &salva, double desconto, double item);
};

extern TF_Nota_Entrada_Detalhe_Item_Novo *F_Nota_Entrada_Detalhe_Item_Novo;
