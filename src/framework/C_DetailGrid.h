#pragma once
// Bases of the modal record editors: a list screen hands its own query to the editor, which
// inserts, edits, shows or deletes the current row through it and saves inside a transaction.
#include "db/Query.h"
#include "sys/LangDispatcher.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "vcl/PageGestures.h"

#include <functional>
#include <vector>

struct TSavedObject {
    QObject *SavedObject = nullptr;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    bool OnShow = false;  // entry 0: whether the form had its show handler
};

// What both editor bases share; the two differ where the flags say so.
class TDetailGridBase : public TForm {
    Q_OBJECT
public:
    TDetailGridBase(QWidget *owner, bool secondFamily);

    TToolBar *ToolBar1;
    QWidget *Panel_Client;
    TSpeedButton *B_Novo;
    TSpeedButton *B_Grava;
    TSpeedButton *B_Sair;
    TPopupMenu *PopupMenu1;
    TMenuItem *Novo1;
    TMenuItem *Grava1;
    TMenuItem *Sair1;
    TPopupMenu *PopupMenu2;

    TQuery *MainTable = nullptr;
    QWidget *FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    std::function<void(bool deleting)> OnCommit;
    std::vector<TSavedObject> SavedObjects;  // entry 0 and at most 512 controls
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

    void NovoRegistro(TQuery *&MTable);
    void AlteraRegistro(TQuery *&MTable);
    void ConsultaRegistro(TQuery *&MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormCloseQuery(bool &canClose) override;
    void FormKeyPress(QChar &key) override;
    virtual void B_NovoClick(QObject *sender);
    virtual void B_GravaClick(QObject *sender);
    virtual void B_SairClick(QObject *sender);

protected:
    void LeDireitos();
    void RestauraObjetos();
    void BloqueiaObjetos();
    void Salva();
    void Exclui(TQuery *&MTable);
    virtual QString TextoExclusao() const = 0;
    virtual QString TextoAlteracao() const = 0;
    void CancelaEdicaoAberta();
    // A stored or new record as the opening left it (with what the opening itself reckoned: a new
    // one's defaults), kept as the form activates: closing with those values is no change and asks
    // nothing, nor closing after the clerk only brought pages forward (what changed then, the
    // pages' own rules wrote). The record is
    // MainTable's unless the form edits another dataset's (RegistroAberto).
    TDataSet *RegistroAberto = nullptr;
    bool ComoNaAbertura() const;
    bool m_second;

private:
    TDataSet *registroEditado() const { return RegistroAberto ? RegistroAberto : MainTable; }
    QStringList valoresDoRegistro() const;
    void guardaAbertura();
    QStringList m_valoresAbertura;
    bool m_pendenteAbertura = false;
    QPointer<TPageGestures> m_gestosAbertura;  // what the clerk did since the opening
};

class TF_DetailGrid2 : public TDetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget *owner = nullptr);
    void ExcluiRegistro(TQuery *&MTable);

protected:
    QString TextoExclusao() const override { return QStringLiteral("Deseja excluir registro?"); }
    QString TextoAlteracao() const override { return QStringLiteral("Dados alterados. Deseja gravar o registro?"); }
};

class TF_DetailGrid5 : public TDetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *owner = nullptr);
    TsiLang *siLang;
    void ExcluiRegistro(TQuery *&MTable, bool Pergunta, int Retorno);

protected:
    QString TextoExclusao() const override { return siLang->GetText(QStringLiteral("IDS_0")); }
    QString TextoAlteracao() const override { return siLang->GetText(QStringLiteral("IDS_1")); }
};
