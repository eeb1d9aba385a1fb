#pragma once
// The list bases: a list over a main query with buttons to create, change, delete, filter and
// print records (the record itself is edited in a record editor), the user's rights asked when
// the list shows; and the read-only consultation base. Also the ascending title sort
// OrdenaGridMarcador that many screens use.
#include "db/MemoryData.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_Global_Form.h"
#include "framework/C_Global_Form5.h"
#include "sys/LangDispatcher.h"
#include "vcl/DBGrids.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridBanded.h"

class TF_FiltroGlobal2;

// The user's rights on the current screen (a right is denied when its column is 1).
void LeDireitosUsuario(bool &noInsert, bool &noUpdate, bool &noDelete);

class TF_EntryGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget *owner = nullptr);
    ~TF_EntryGrid2() override;

    TSpeedButton *B_Novo;
    TSpeedButton *B_Altera;
    TSpeedButton *B_Exclui;
    TSpeedButton *B_Filtro;
    TSpeedButton *B_Print;
    TSpeedButton *B_Sair;
    TPopupMenu *PopupMenu1;
    TMenuItem *Novo1;
    TMenuItem *Altera1;
    TMenuItem *Exclui1;
    TMenuItem *Filtro1;
    TMenuItem *Imprime1;
    TMenuItem *Sair1;
    TMenuItem *Permissoes1;

    TQuery *MainTable = nullptr;        // the descendant's list query
    TQuery *MainTableFiltro = nullptr;  // the query the filter rewrites; MainTable unless set before showing
    TDBGrid *Grid = nullptr;
    TcxGridDBTableView *cxGridTV = nullptr;
    TcxGridDBBandedTableView *cxGridBandTV = nullptr;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    void SetMaintableFiltro(TQuery *Query) { MainTableFiltro = Query; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The toggling title sort; descendants bind it to their grids' title clicks.
    void OnCliqueTitulo(TDBGrid *grid, int Column);
    // The listing's title: "Listagem " and the caption.
    QString TituloListagem() const;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyPress(QChar &key) override;
    virtual void B_NovoClick(QObject *sender);
    virtual void B_AlteraClick(QObject *sender);
    virtual void B_ExcluiClick(QObject *sender);
    virtual void B_FiltroClick(QObject *sender);
    virtual void B_PrintClick(QObject *sender);
    void B_SairClick(QObject *sender) override;

private:
    bool m_sqlInicialFixado = false;
};

class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *owner = nullptr);
    ~TF_EntryGrid5() override;

    TSpeedButton *B_Novo;
    TSpeedButton *B_Altera;
    TSpeedButton *B_Exclui;
    TSpeedButton *B_Filtro;
    TSpeedButton *B_Localiza;
    TSpeedButton *B_Print;
    TSpeedButton *B_Pesquisa_Principal;
    TSpeedButton *B_Sair;
    TPopupMenu *PopupMenu1;
    TMenuItem *Novo1;
    TMenuItem *Altera1;
    TMenuItem *Exclui1;
    TMenuItem *Filtro1;
    TMenuItem *Imprime1;
    TMenuItem *Sair1;

    TQuery *MainTable;
    TUpdateSQL *UPD_MainTable;
    TDataSource *DS_MainTable;
    TDBGrid *Grid = nullptr;
    TcxGridDBTableView *cxGridTV = nullptr;
    TcxGridDBBandedTableView *cxGridBandTV = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The saved filter criteria (conector, campo, operador, valor1, valor2), kept while the list is open.
    TRxMemoryData *Q_Criterio_Filtro2;
    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;
    TsiLang *siLang;

    // The ascending title sort of the list's grid.
    void CliqueTitulo(int Column);
    void Ativa_Desativa_Botoes();
    QString TituloListagem() const;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void FormKeyPress(QChar &key) override;
    virtual void MainTableAfterOpen(TDataSet *dataSet);
    virtual void MainTableAfterPost(TDataSet *dataSet);
    virtual void MainTableAfterDelete(TDataSet *dataSet);
    virtual void B_NovoClick(QObject *sender);
    virtual void B_AlteraClick(QObject *sender);
    virtual void B_ExcluiClick(QObject *sender);
    virtual void B_FiltroClick(QObject *sender);
    virtual void B_LocalizaClick(QObject *sender);
    virtual void B_PrintClick(QObject *sender);
    virtual void B_SairClick(QObject *sender);
};

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *owner = nullptr);

    TSpeedButton *B_Localiza;
    TSpeedButton *b_detalhe;
    TSpeedButton *b_imprime;
    TSpeedButton *b_grafico;

    virtual void B_LocalizaClick(QObject *sender);
};

// The ascending title sort for any grid over a query: the text is cut at its ORDER BY marker (or
// wrapped as a derived table when it has none) and ordered by the clicked column.
void OrdenaGridMarcador(TDBGrid *Grid, int Column);
