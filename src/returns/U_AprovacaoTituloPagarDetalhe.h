#pragma once
// "Detalhes da Devolução": for one receivable title a return affected, the order behind it, its
// invoices, the agent, the title's collection instructions, the returned items that carried a
// discount and the agent's commission entries of the order. In history mode (from the return
// order entry) the title is the client history's current one and the order the one being edited;
// in approval mode (from "Aprovação Financeiro") the title is that list's current one and the
// order the title's own. Everything is read-only; the title and the order open locked.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_EntryGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Menus.h"

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget *owner = nullptr);

    // True: history mode; fixed before the view is shown.
    bool titulo_historico = false;

    TQuery *Q_Detalhes;
    TDataSource *DS_Detalhes;
    TQuery *Q_Instrucao;
    TDataSource *DS_Instrucao;
    TQuery *Q_Comissao;
    TDataSource *DS_Comissao;
    TQuery *Q_ContaCorrente;
    TDataSource *DS_ContaCorrente;

    TDBText *lbPedido;
    TDBText *lbNotaFiscal;
    TDBText *lbAgente;
    TDBText *lbTitulo;
    TPageControl *PageControl1;
    TTabSheet *Tab_Instrucoes;
    TTabSheet *Tab_Itens;
    TTabSheet *Tab_ContaCorrente;
    TDBGrid *grdInstrucoes;
    TDBGrid *grdItens;
    TDBGrid *grdContaCorrente;
    TDBText *lbTotalValorBase;
    TDBText *lbComissao;
    TDBText *lbExtornoComissao;
    TPopupMenu *PopupMenu1;
    TMenuItem *TituloReceber1;
    TMenuItem *Pedido1;

    // Creates the view in the given mode, shows it modally and releases it; when the host screen
    // the mode reads is not open it says so and shows nothing.
    static void Abre(bool historico, QWidget *owner = nullptr);
    // Why the mode cannot show (the host screen it reads is not open), or empty.
    QString TelaAusente() const;

    void FormShow() override;
    void b_detalheClick();
    void b_imprimeClick();

private:
    QVariant tituloDaTela() const;
    QVariant pedidoDaTela() const;
    static void formata(TDataSet *ds, std::initializer_list<const char *> campos);
};

extern TF_AprovacaoTituloPagarDetalhe *F_AprovacaoTituloPagarDetalhe;
