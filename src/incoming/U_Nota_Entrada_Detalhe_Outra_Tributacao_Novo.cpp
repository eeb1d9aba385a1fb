/*
 * Edits one tax line of the note in the row that the detail form's list has current. Leaving a
 * field drives the work: the type decides whether a retention code is asked for and whether the
 * rate is fixed, and base and rate then give the value. Ticking the check box stops that
 * calculation and opens the value for typing, until the base or the rate changes. MainTable here
 * is the tax line, while nota() gives the note that owns it. The detail form must exist before the
 * editor is used, since country, category and situation are read from it.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

// Null until montaOutraTributacao of the detail form creates the editor.
TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo *F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;

// Written for a query that gives TIPO_IMPOSTO the alias T and binds :CODIGO_PAIS and :CATEGORIA.
// The type search here and the detail's BeforePost both use it, so a change alters what is offered
// and what is accepted together. A null PERMITIR_TODAS_CATEGORIAS counts as 1, open to all
// categories; with 0 a row linking the type to the note's category is required.
const char *const kTipoImpostoEntradaPermitido =
    "NVL(T.ENTRADA, 0) = 1\n"
    "   AND EXISTS (SELECT 1 FROM NOVRA_FIS.PAIS_TIPO_IMPOSTO PT JOIN NOVRA_FIS.PAIS P ON P.ID_PAIS = PT.ID_PAIS\n"
    "                WHERE PT.TIPO_IMPOSTO = T.TIPO_IMPOSTO AND P.CODIGO_PAIS = :CODIGO_PAIS)\n"
    "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1\n"
    "        OR EXISTS (SELECT 1 FROM NOVRA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
    "                    WHERE C.TIPO_IMPOSTO = T.TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA))";

namespace {

using nota_entrada::campo;
using nota_entrada::editando;
using nota_entrada::pintaEditavel;

// The note's dataset, not to be confused with this form's own MainTable. The detail form's pointer
// is used without a null test.
TDataSet *nota() { return F_Nota_Entrada_Detalhe_Novo->MainTable; }
bool notaDeFrete() { return campo(nota(), "EH_FRETE")->AsInteger() != 0; }

// The item taxes of the other list's exclusions: ICMS and IPI on a freight note, the item taxes
// and 8 otherwise.
QString excluidosDaPesquisa() { return notaDeFrete() ? QStringLiteral("(1, 2)") : QStringLiteral("(1, 2, 3, 4, 8, 11)"); }

// Background of the value field while it is released for typing; chkLiberadoImpostoClick switches
// between it and the button-face colour.
const QColor kValorLiberado = StringToColor(QStringLiteral("$0080FFFF"));

}  // namespace

// Creates the controls and their handlers. The fields get their data source later, from Liga.
TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"));
    SetCaption(QStringLiteral("Detalhes Imposto"));
    TFormBuilder b(Panel_Client);
    DBEdit4 = b.Campo(QStringLiteral("Tipo Imposto"), "DBEdit4", "CODIGO_TIPO_IMPOSTO", 70);
    b_imposto = b.Lupa("b_imposto");
    DBTextNomeImposto = b.Texto("DBTextNomeImposto", "NOME_IMPOSTO", 2);
    b.Linha();
    pnRetencao = b.Painel("pnRetencao", 5);
    // The retention controls get a builder of their own inside the panel, so hiding pnRetencao
    // hides the code, its search button and its description together.
    TFormBuilder r(pnRetencao);
    DBEdit5 = r.Campo(QStringLiteral("Código Retenção"), "DBEdit5", "CODIGO_RETENCAO", 70);
    b_CodigoRetencao = r.Lupa("b_CodigoRetencao");
    DBTextRetencao = r.Texto("DBTextRetencao", "DESCRICAO_CODIGO_RETENCAO", 2);
    b.Linha();
    DBEdit1 = b.Campo(QStringLiteral("Base Cálculo"), "DBEdit1", "BASE_CALCULO", 110);
    DBEdit2 = b.Campo(QStringLiteral("Alíquota"), "DBEdit2", "ALIQUOTA", 90);
    b.Linha();
    DBEdit3 = b.Campo(QStringLiteral("Valor"), "DBEdit3", "IMPOSTO_CREDITADO", 110);
    chkLiberadoImposto = b.Poe(new TCheckBox(Panel_Client, QStringLiteral("Alterar o valor do imposto")), 2);
    chkLiberadoImposto->setObjectName(QStringLiteral("chkLiberadoImposto"));
    FirstTabField = DBEdit4;
    // The two items are taken by position, so the order of PopupMenu2 matters. value() gives null
    // for a missing index, which is why FormShow tests them before use.
    const QList<TMenuItem *> itens = PopupMenu2->Items();
    Adiciona1 = itens.value(0);
    Modifica1 = itens.value(1);

    DBEdit4->OnExit = [this](QObject *s) { DBEdit4Exit(s); };
    DBEdit5->OnExit = [this](QObject *s) { DBEdit5Exit(s); };
    DBEdit1->OnExit = [this](QObject *s) { DBEdit1Exit(s); };
    DBEdit2->OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    b_imposto->OnClick = [this](QObject *s) { b_impostoClick(s); };
    b_CodigoRetencao->OnClick = [this](QObject *s) { b_CodigoRetencaoClick(s); };
    chkLiberadoImposto->OnClick = [this](QObject *s) { chkLiberadoImpostoClick(s); };
    nota_entrada::lupaNoF3(DBEdit4, b_imposto);
    nota_entrada::lupaNoF3(DBEdit5, b_CodigoRetencao);
    resize(520, 220);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    // The note's tax lines generated again inside the save's transaction: a refused generation
    // stores no line either.
    OnCommit = [](bool excluindo) {
        // A deletion skips the regeneration. The second test protects nota(), which would go
        // through a null pointer without the detail form.
        if (excluindo || !F_Nota_Entrada_Detalhe_Novo)
            return;
        auto q = NovaConsulta(QStringLiteral("BEGIN NOVRA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:NOTA); END;"));
        q->ParamByName(QStringLiteral("NOTA"))->SetValue(campo(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value());
        q->ExecSQL();
    };
}

// findChildren searches the whole tree, so the controls inside pnRetencao are bound too, and a
// TDBEdit or TDBText added later needs no line here.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Liga(TDataSource *lista)
{
    for (TDBEdit *e : findChildren<TDBEdit *>())
        e->SetDataSource(lista);
    for (TDBText *t : findChildren<TDBText *>())
        t->SetDataSource(lista);
}

// Reads the note each time, so the form follows a change of situation without being told.
bool TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::situacaoFinal() const
{
    const QString s = campo(nota(), "SITUACAO")->AsString();
    return s == QLatin1String("F") || s == QLatin1String("C");
}

// Sets the form for the current line: first what the type implies, then the locks of a closed note
// and of a stored line, then the starting values for the base, the rate and the release tick. The
// order matters, because later steps overwrite or use what earlier ones set.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow()
{
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow();
    // The retention code is asked for only once a type reported in the declaration is chosen.
    if (campo(MainTable, "CODIGO_TIPO_IMPOSTO")->AsFloat() > 0)
        DBEdit4Exit(DBEdit4);
    else
        pnRetencao->setVisible(false);
    const bool fechada = situacaoFinal();
    const bool nova = MainTable->State() == TDataSetState::dsInsert;
    // The null test is for the menu items that the constructor may not have found.
    for (QAction *m : std::initializer_list<QAction *>{Adiciona1, Novo1, Grava1, Modifica1})
        if (m)
            static_cast<TMenuItem *>(m)->setEnabled(!fechada);
    B_Novo->setEnabled(!fechada);
    B_Grava->setEnabled(!fechada);
    chkLiberadoImposto->setEnabled(!fechada);
    for (TDBEdit *e : {DBEdit1, DBEdit2, DBEdit3})
        pintaEditavel(e, !fechada);
    // The type and the retention code can be chosen while the line is new; on a stored line they
    // stay locked.
    const bool chave = !fechada && nova;
    pintaEditavel(DBEdit4, chave);
    pintaEditavel(DBEdit5, chave);
    b_imposto->setEnabled(chave);
    b_CodigoRetencao->setEnabled(chave);
    // The loop above unlocked DBEdit2 again, undoing what DBEdit4Exit had done, so the lock of a
    // fixed rate is put back. A new line has no type at this point and gets the lock from
    // DBEdit4Exit once a type is chosen.
    if (!fechada && !nova && campo(MainTable, "TIPO_ALIQUOTA_IMP_RETENCAO")->AsString() == QLatin1String("F"))
        pintaEditavel(DBEdit2, false);
    if (isVisible()) {
        if (DBEdit4->isEnabled())
            DBEdit4->setFocus();
        else if (DBEdit1->isEnabled())
            DBEdit1->setFocus();
    }
    // Starting point for the exits of base and rate: a field left unchanged then counts as
    // unchanged and does not undo a release. This must come before the call of
    // chkLiberadoImpostoClick below, which can reach DBEdit2Exit.
    baseCalculo_Old = campo(MainTable, "BASE_CALCULO")->AsFloat();
    aliquota_Old = campo(MainTable, "ALIQUOTA")->AsFloat();
    baseCalculo_New = 0;
    aliquota_New = 0;
    chkLiberadoImposto->SetChecked(campo(MainTable, "LIBERADO_IMPOSTO_CREDITADO")->AsInteger() == 1);
    // Called directly so that the colour and the read-only state of DBEdit3 match the tick just
    // loaded.
    chkLiberadoImpostoClick(chkLiberadoImposto);
}

// Applies the rules of the chosen type. Besides the field's exit, FormShow and b_impostoClick call
// it, so it must also work when the dataset is not in edit: each write to a field is guarded by
// editando.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit(QObject *)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ T.DESCRICAO, T.RETENCAO_FONTE, T.INCLUIR_DIRF, T.TIPO_ALIQUOTA_IMP_RETENCAO,\n"
                                         "       T.ALIQUOTA_FIXA_IMP_RETENCAO, NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) PERMITIR_TODAS_CATEGORIAS,\n"
                                         "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C WHERE C.TIPO_IMPOSTO = T.TIPO_IMPOSTO\n"
                                         "                          AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA) THEN 1 ELSE 0 END POSSUI_CATEGORIA\n"
                                         "  FROM NOVRA_FIS.TIPO_IMPOSTO T WHERE T.TIPO_IMPOSTO = :TIPO AND T.TIPO_IMPOSTO NOT IN ")
                          + excluidosDaPesquisa());
    q->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(campo(nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    q->ParamByName(QStringLiteral("TIPO"))->SetValue(campo(MainTable, "CODIGO_TIPO_IMPOSTO")->Value());
    q->Open();
    // An unknown or excluded type gives no message here. The panel is hidden, the retention code
    // is cleared, and the post decides whether the type is refused.
    const bool achou = !q->IsEmpty();
    if (achou) {
        if (editando(MainTable))
            campo(MainTable, "NOME_IMPOSTO")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        // Refuses a type that is limited to some categories when the note's category is not among
        // them.
        if (q->FieldByName(QStringLiteral("PERMITIR_TODAS_CATEGORIAS"))->AsInteger() == 0 && q->FieldByName(QStringLiteral("POSSUI_CATEGORIA"))->AsInteger() <= 0) {
            MessageBox(QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o cadastro de Tipo Imposto!"),
                       QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            Abort();
        }
        // With F the rate comes from the tax type and is locked. A fixed rate of 1.5 on a base of
        // 2000 gives 30 when valorPelaAliquota next runs, for example on leaving the base.
        if (q->FieldByName(QStringLiteral("TIPO_ALIQUOTA_IMP_RETENCAO"))->AsString() == QLatin1String("F")) {
            pintaEditavel(DBEdit2, false);
            if (editando(MainTable))
                campo(MainTable, "ALIQUOTA")->SetValue(q->FieldByName(QStringLiteral("ALIQUOTA_FIXA_IMP_RETENCAO"))->Value());
        } else if (!situacaoFinal()) {
            pintaEditavel(DBEdit2, true);
        }
    }
    const bool dirf = achou && q->FieldByName(QStringLiteral("INCLUIR_DIRF"))->AsInteger() == 1;
    pnRetencao->setVisible(dirf);
    // A type without the declaration must not keep a code typed for an earlier type: BeforePost
    // would look it up for the new one and could refuse the line.
    if (!dirf && editando(MainTable))
        campo(MainTable, "CODIGO_RETENCAO")->Clear();
    TEdit *proximo = dirf ? static_cast<TEdit *>(DBEdit5) : static_cast<TEdit *>(DBEdit1);
    // If the clerk left the field by clicking the check box, the focus stays there.
    if (isVisible() && proximo->isEnabled() && ActiveControl() != chkLiberadoImposto)
        proximo->setFocus();
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick(QObject *)
{
    if (!b_imposto->isEnabled())
        return;
    if (isVisible() && DBEdit4->isEnabled())
        DBEdit4->setFocus();
    // Uses the shared condition plus this form's exclusions, so the list offers types by the
    // note's own country and category.
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1754*/ T.TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\" FROM NOVRA_FIS.TIPO_IMPOSTO T\n WHERE ")
                                          + QString::fromLatin1(kTipoImpostoEntradaPermitido) + QStringLiteral("\n   AND T.TIPO_IMPOSTO NOT IN ")
                                          + excluidosDaPesquisa() + QStringLiteral("\n ORDER BY T.TIPO_IMPOSTO"),
                                      1, false,
                                      {{QStringLiteral("CODIGO_PAIS"), F_Nota_Entrada_Detalhe_Novo->codigoPaisNota()},
                                       {QStringLiteral("CATEGORIA"), campo(nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}});
    if (v.isNull() || !editando(MainTable))
        return;
    // Setting the field from code does not leave DBEdit4, so its exit is called by hand to bring
    // the name, the rate and the retention panel up to date.
    campo(MainTable, "CODIGO_TIPO_IMPOSTO")->SetValue(v);
    DBEdit4Exit(b_imposto);
}

// The join with the permitted pairs makes an existing code that is not linked to the type give the
// same Null as an unknown code. DBEdit5Exit uses it for an early message and the detail's
// BeforePost to obtain the id that is stored.
QVariant TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::RetencaoPermitida(const QVariant &tipoImposto, const QVariant &codigoRetencao)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ TRI.ID_TIPO_RETENCAO_IRRF, TRI.DESCRICAO FROM NOVRA_FIS.TIPO_RETENCAO_IRRF TRI\n"
                                         "  JOIN NOVRA_FIS.TIPO_IMPOSTO_RET_PERMITIDO RP ON RP.ID_TIPO_RETENCAO_IRRF = TRI.ID_TIPO_RETENCAO_IRRF\n"
                                         " WHERE RP.TIPO_IMPOSTO = :TIPO AND TRI.CODIGO_RETENCAO = :CODIGO"));
    q->ParamByName(QStringLiteral("TIPO"))->SetValue(tipoImposto);
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(codigoRetencao);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// Checks the typed code and fills in its description for display. The id found here is not written
// to the line; BeforePost looks it up again.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit(QObject *)
{
    TField *codigo = campo(MainTable, "CODIGO_RETENCAO");
    if (codigo->AsString().trimmed().isEmpty() || codigo->AsFloat() <= 0) {
        MessageBox(QStringLiteral("Atenção! Código Retenção não localizado. Por favor verifique."), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    const QVariant id = RetencaoPermitida(campo(MainTable, "CODIGO_TIPO_IMPOSTO")->Value(), codigo->Value());
    if (id.isNull()) {
        MessageBox(QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!"),
                   QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    if (editando(MainTable))
        campo(MainTable, "DESCRICAO_CODIGO_RETENCAO")
            ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.TIPO_RETENCAO_IRRF"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_TIPO_RETENCAO_IRRF"), QString(), id));
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick(QObject *)
{
    if (!b_CodigoRetencao->isEnabled())
        return;
    if (isVisible() && DBEdit5->isEnabled())
        DBEdit5->setFocus();
    // The list depends on the type already chosen. Without one, :TIPO is null and no code is
    // offered.
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1754*/ TRI.CODIGO_RETENCAO \"Código Retenção\", TRI.DESCRICAO \"Descrição\"\n"
                                                     "  FROM NOVRA_FIS.TIPO_RETENCAO_IRRF TRI\n"
                                                     "  JOIN NOVRA_FIS.TIPO_IMPOSTO_RET_PERMITIDO RP ON RP.ID_TIPO_RETENCAO_IRRF = TRI.ID_TIPO_RETENCAO_IRRF\n"
                                                     " WHERE RP.TIPO_IMPOSTO = :TIPO ORDER BY TRI.CODIGO_RETENCAO"),
                                      1, false, {{QStringLiteral("TIPO"), campo(MainTable, "CODIGO_TIPO_IMPOSTO")->Value()}});
    if (v.isNull() || !editando(MainTable))
        return;
    campo(MainTable, "CODIGO_RETENCAO")->SetValue(v);
    DBEdit5Exit(b_CodigoRetencao);
}

// Computes the value as rate / 100 × base: a rate of 1.5 on 1000 gives 15. A rate of 0 leaves the
// value as it is, so an amount typed without a rate survives, and so does one that was released.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::valorPelaAliquota()
{
    if (!editando(MainTable))
        return;
    const double aliquota = campo(MainTable, "ALIQUOTA")->AsFloat();
    if (aliquota == 0 || chkLiberadoImposto->Checked())
        return;
    TField *valor = campo(MainTable, "IMPOSTO_CREDITADO");
    const double calculado = aliquota / 100.0 * campo(MainTable, "BASE_CALCULO")->AsFloat();
    // Written when it differs, so that passing through the fields does not touch a value that is
    // already right.
    if (valor->IsNull() || valor->AsFloat() != calculado)
        valor->SetAsFloat(calculado);
}

// A typed value belongs to the base it was typed for. If the base goes from 1000 to 1200 while the
// box is ticked, the box is cleared and the value is computed from 1200.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit(QObject *)
{
    baseCalculo_New = campo(MainTable, "BASE_CALCULO")->AsFloat();
    if (baseCalculo_New != baseCalculo_Old && chkLiberadoImposto->Checked()) {
        chkLiberadoImposto->SetChecked(false);
        chkLiberadoImpostoClick(chkLiberadoImposto);
    }
    valorPelaAliquota();
    // The new base becomes the reference, so a release ticked again afterwards is not undone by
    // leaving the field once more.
    baseCalculo_Old = baseCalculo_New;
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit(QObject *)
{
    aliquota_New = campo(MainTable, "ALIQUOTA")->AsFloat();
    // chkLiberadoImpostoClick calls this method again when the box is clear. The box is cleared
    // first, so the inner call fails this test and the two do not loop.
    if (aliquota_New != aliquota_Old && chkLiberadoImposto->Checked()) {
        chkLiberadoImposto->SetChecked(false);
        chkLiberadoImpostoClick(chkLiberadoImposto);
    }
    valorPelaAliquota();
    aliquota_Old = aliquota_New;
}

// Copies the tick to the line and opens or closes DBEdit3 to match. Outside edit it returns at
// once and changes neither the line nor the field.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick(QObject *)
{
    if (!editando(MainTable))
        return;
    const bool liberado = chkLiberadoImposto->Checked();
    TField *f = campo(MainTable, "LIBERADO_IMPOSTO_CREDITADO");
    // A write of the same number is skipped, so showing the form does not alter a line whose flag
    // already agrees.
    if (f->IsNull() || f->AsInteger() != (liberado ? 1 : 0))
        f->SetAsInteger(liberado ? 1 : 0);
    DBEdit3->SetReadOnly(!liberado);
    SetColor(DBEdit3, liberado ? kValorLiberado : clr::clBtnFace);
    if (liberado) {
        if (isVisible() && DBEdit3->isEnabled())
            DBEdit3->setFocus();
    } else {
        // Taking the release back recomputes the value, so a typed amount is replaced when the
        // rate is not 0.
        DBEdit2Exit(DBEdit2);
    }
}
