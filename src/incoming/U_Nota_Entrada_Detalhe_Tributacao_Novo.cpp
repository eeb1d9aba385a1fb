/*
 * Edits one tax line of an incoming note in a form bound to the detail tab's own dataset, so what
 * is typed goes straight into the row the grid shows. The constructor builds the controls, and
 * Liga must attach the data source before they can show or write anything. On show, and at each
 * click on the tax type, HabilitaDesabilita decides what may be typed from the dataset's state,
 * the line's origin and the note's freight flag. The note, the nature and the observation lookup
 * are reached through the global pointer to the detail form.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "vcl/FormBuilder.h"

#include <QRadioButton>

// Null until the detail's montaTributacao creates the form; ligaImpostos uses it without a test,
// so creation must come first.
TF_Nota_Entrada_Detalhe_Tributacao_Novo *F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;

namespace {

using nota_entrada::campo;
using nota_entrada::editando;
using nota_entrada::pintaEditavel;

// The note on the detail the line belongs to.
TDataSet *notaDaLinha() { return F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->MainTable : nullptr; }

// The nature typed on the detail's tab, as a number (0 when empty).
double naturezaDoDetalhe() { return F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->Edit1->text().trimmed().toDouble() : 0; }

}  // namespace

TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Tributacao_Novo"));
    SetCaption(QStringLiteral("Nota Entrada Tributação Detalhe "));
    TFormBuilder b(Panel_Client);
    pnTributacao = b.Painel("pnTributacao");
    TFormBuilder p(pnTributacao);
    DBEdit1 = p.Campo(QStringLiteral("Base Cálculo"), "DBEdit1", "BASE_CALCULO", 110);
    p.Linha();
    rtipoimposto = p.Poe(new TDBRadioGroup(pnTributacao, QStringLiteral("Tipo Imposto")), 2);
    rtipoimposto->setObjectName(QStringLiteral("rtipoimposto"));
    rtipoimposto->SetItems({QStringLiteral("ICMS"), QStringLiteral("IPI")});
    rtipoimposto->Values = {QStringLiteral("1"), QStringLiteral("2")};
    rtipoimposto->SetDataField(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    cx = p.Poe(new TDBRadioGroup(pnTributacao, QStringLiteral("Tipo Tributação")), 2);
    cx->setObjectName(QStringLiteral("cx"));
    cx->SetItems({QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"), QStringLiteral("Diferença"),
                  QStringLiteral("Substituição Tributária")});
    // Values pair with the items by position. HabilitaDesabilita picks buttons by that position
    // too, so reordering the items means changing it as well.
    cx->Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    cx->SetDataField(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    p.Linha();
    DBEdit2 = p.Campo(QStringLiteral("Alíquota"), "DBEdit2", "ALIQUOTA", 110);
    DBEdit3 = p.Campo(QStringLiteral("Valor Imposto"), "DBEdit3", "IMPOSTO_CREDITADO", 110);
    p.Linha();
    DBEdit4 = p.Campo(QStringLiteral("Alíquota ICMS Corresp."), "DBEdit4", "ALIQUOTA_ICMS_CORRESP", 110);
    p.Linha();
    DBMemo1 = p.Memo(QStringLiteral("Observações"), "DBMemo1", "OBSERVACOES", 3);
    DBMemo1->setFixedHeight(60);
    FirstTabField = DBEdit1;

    DBEdit2->OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    // The kind's own click writes the field; the observation follows the chosen kind.
    TNotifyEvent gravaTipo = rtipoimposto->OnClick;
    // The group's original handler is saved and called first. Without it the click would no longer
    // write the field, and the code after it would read the old value.
    rtipoimposto->OnClick = [this, gravaTipo](QObject *s) {
        gravaTipo(s);
        rtipoimpostoClick(s);
    };
    TNotifyEvent gravaTributacao = cx->OnClick;
    cx->OnClick = [this, gravaTributacao](QObject *s) {
        gravaTributacao(s);
        cxExit(s);
    };
    resize(520, 340);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::Liga(TDataSource *lista)
{
    // The search also reaches edits nested inside the panel, so a new TDBEdit is bound without a
    // change here. The other controls need their own lines.
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetDataSource(lista);
    rtipoimposto->SetDataSource(lista);
    cx->SetDataSource(lista);
    DBMemo1->SetDataSource(lista);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow()
{
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    const int tipo = campo(MainTable, "CODIGO_TIPO_IMPOSTO")->AsInteger();
    // A new line's empty type reads as 0, which neither button stands for, so ICMS is preset. On a
    // non-freight note HabilitaDesabilita then changes the kind of an inserted line to 2.
    if (tipo != 1 && tipo != 2 && editando(MainTable)) {
        campo(MainTable, "CODIGO_TIPO_IMPOSTO")->SetAsInteger(1);
        campo(MainTable, "CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(1);
    }
    HabilitaDesabilita();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::HabilitaDesabilita()
{
    TDataSet *n = notaDaLinha();
    const bool frete = n && campo(n, "EH_FRETE")->AsInteger() != 0;
    const bool inserindo = MainTable->State() == TDataSetState::dsInsert;
    const bool digitada = MainTable->State() == TDataSetState::dsEdit && campo(MainTable, "ORIGEM")->AsString() == QLatin1String("M");
    // A line is open when it is new, or when it is being edited and has origin 'M'; a generated
    // one with 'A' stays locked. A freight note locks both.
    const bool livre = !frete && (inserindo || digitada);
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit1, DBEdit4})
        pintaEditavel(w, livre);
    rtipoimposto->setEnabled(livre);
    cx->setEnabled(livre);
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, DBEdit3})
        pintaEditavel(w, false);
    if (livre) {
        pintaEditavel(DBMemo1, true);
        // Runs at each tax type click too, so during an insert the kind returns to "Isentas".
        if (inserindo)
            campo(MainTable, "CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(2);
        // Of the kinds only "Isentas" and "Outras" are typed.
        const QList<QRadioButton *> tipos = cx->findChildren<QRadioButton *>();
        // Positions 1 and 2 count from zero and carry the values "2" and "3".
        for (int i = 0; i < tipos.size(); ++i)
            tipos[i]->setEnabled(i == 1 || i == 2);
    }
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::rtipoimpostoClick(QObject *) { HabilitaDesabilita(); }

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::DBEdit2Exit(QObject *)
{
    if (!editando(MainTable))
        return;
    // A base of 1000 at 18 gives 180. The result is not rounded here.
    campo(MainTable, "IMPOSTO_CREDITADO")
        ->SetAsFloat(campo(MainTable, "BASE_CALCULO")->AsFloat() * campo(MainTable, "ALIQUOTA")->AsFloat() / 100.0);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit(QObject *)
{
    // Only a new line gets its observation from the chosen kind. Each choice replaces the text,
    // even with an empty one, whereas the detail's BeforePost fills only an empty field.
    if (MainTable->State() != TDataSetState::dsInsert || !F_Nota_Entrada_Detalhe_Novo)
        return;
    TDataSet *n = notaDaLinha();
    campo(MainTable, "OBSERVACOES")
        ->SetValue(F_Nota_Entrada_Detalhe_Novo->Observacao_Imposto(campo(n, "CODIGO_EMPRESA")->AsFloat(), campo(MainTable, "CODIGO_TIPO_TRIBUTACAO")->AsFloat(),
                                                                   campo(MainTable, "CODIGO_TIPO_IMPOSTO")->AsFloat(), naturezaDoDetalhe()));
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClick(QObject *sender)
{
    TF_DetailGrid2::B_NovoClick(sender);
    // Set after the base handler, so the tax type is open whatever state the previous line left it
    // in.
    rtipoimposto->setEnabled(true);
}
