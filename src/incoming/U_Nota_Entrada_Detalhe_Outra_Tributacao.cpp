// The group " Outros Impostos " of the "Imp&ostos" tab: the note's withholdings and other taxes
// (lines of taxation kind 1 outside the item taxes), edited in "Detalhes Imposto". A line is
// checked against the note's country, category and total before it is stored; its save and the
// regeneration of the note's tax lines are one transaction.
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <cmath>

namespace {

using nota_entrada::campo;

// Read from the note on each call and not kept, so a change of SITUACAO takes effect at the next
// test.
QString situacaoNota(TDataSet *n) { return campo(n, "SITUACAO")->AsString(); }
bool fechadaOuCancelada(TDataSet *n) { return situacaoNota(n) == QLatin1String("F") || situacaoNota(n) == QLatin1String("C"); }

// Shows a warning and nothing more: a caller that has to stop the post calls Abort after it.
void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }

// Cents as the note compares them: value × 100 to the nearest integer, ties to even.
double emCentavos(double v) { return std::nearbyint(v * 100.0); }

}  // namespace

// Builds the whole group: the list query with the SQL that stores its rows, the buttons, the grid
// with its popup menu and, last, the editor form. The click handlers below use these members
// without a null test, so this has to run before a click can reach them.
void TF_Nota_Entrada_Detalhe_Novo::montaOutraTributacao()
{
    // The filter needs its parameters bound before the query opens. With CODIGO_PAIS = 55 the
    // types 1, 2, 3, 4 and 11 stay out, but FRETE <> 0 lets 11 back in: a line of type 11 shows on
    // a freight note and is left out on another. With CODIGO_PAIS <> 55 the type is not filtered.
    // The columns of T serve display and checks; the statements below do not write them.
    Q_Outra_Tributacao = NovaQuery(
        this, QStringLiteral("Q_Outra_Tributacao"),
        QStringLiteral("SELECT /*PRG #1754*/ V.SEQUENCIAL_TRIBUTACAO_ENTRADA, V.SEQUENCIAL_NOTA_ENTRADA, V.CODIGO_TIPO_IMPOSTO, V.CODIGO_TIPO_TRIBUTACAO,\n"
                       "       V.BASE_CALCULO, V.ALIQUOTA, V.IMPOSTO_CREDITADO, V.CODIGO_NATUREZA_OPERACAO, V.DESTACADO, V.ID_TIPO_RETENCAO_IRRF,\n"
                       "       V.LIBERADO_IMPOSTO_CREDITADO, V.ORIGEM, V.CODIGO_RETENCAO, V.DESCRICAO_CODIGO_RETENCAO,\n"
                       "       T.DESCRICAO NOME_IMPOSTO, T.RETENCAO_FONTE, T.BASE_CALCULO_CUMULATIVA, T.TIPO_ALIQUOTA_IMP_RETENCAO\n"
                       "  FROM NOVRA_MAT.V_TRIBUTACAO_ENTRADA V\n"
                       "  LEFT JOIN NOVRA_FIS.TIPO_IMPOSTO T ON T.TIPO_IMPOSTO = V.CODIGO_TIPO_IMPOSTO\n"
                       " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND V.CODIGO_TIPO_TRIBUTACAO = 1\n"
                       "   AND ((:CODIGO_PAIS = 55 AND V.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)) OR :CODIGO_PAIS <> 55\n"
                       "        OR (:FRETE <> 0 AND V.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4)))\n"
                       " ORDER BY V.SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    // The list reads a view joined to the tax types, so this object carries the statements that
    // write to the table TRIBUTACAO_ENTRADA itself.
    Upd_Outra_Tributacao = new TUpdateSQL(this);
    Upd_Outra_Tributacao->setObjectName(QStringLiteral("Upd_Outra_Tributacao"));
    // A typed line is stored as typed ('M'): the generator replaces the note's other lines.
    Upd_Outra_Tributacao->InsertSQL.SetText(
        QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO,\n"
                       "  CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, CODIGO_NATUREZA_OPERACAO, DESTACADO, ID_TIPO_RETENCAO_IRRF,\n"
                       "  LIBERADO_IMPOSTO_CREDITADO, ORIGEM)\n"
                       "VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, 1, NVL(:BASE_CALCULO, 0), NVL(:ALIQUOTA, 0),\n"
                       "  NVL(:IMPOSTO_CREDITADO, 0), :CODIGO_NATUREZA_OPERACAO, :DESTACADO, :ID_TIPO_RETENCAO_IRRF, :LIBERADO_IMPOSTO_CREDITADO, 'M')"));
    // ORIGEM and CODIGO_NATUREZA_OPERACAO are absent from the SET list, so a change leaves both as
    // they were stored. The OLD_ parameter is the key as it was read, which finds the row whatever
    // the edit did to the field.
    Upd_Outra_Tributacao->ModifySQL.SetText(
        QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
                       "  CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, BASE_CALCULO = :BASE_CALCULO, ALIQUOTA = :ALIQUOTA,\n"
                       "  IMPOSTO_CREDITADO = NVL(:IMPOSTO_CREDITADO, 0), DESTACADO = :DESTACADO, ID_TIPO_RETENCAO_IRRF = :ID_TIPO_RETENCAO_IRRF,\n"
                       "  LIBERADO_IMPOSTO_CREDITADO = :LIBERADO_IMPOSTO_CREDITADO\n"
                       " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    Upd_Outra_Tributacao->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    Q_Outra_Tributacao->SetUpdateObject(Upd_Outra_Tributacao);
    // With cached updates a post changes the row in memory, and the SQL above runs when the
    // updates are applied. BeforePost can therefore refuse a line before any of those statements
    // runs.
    Q_Outra_Tributacao->SetCachedUpdates(true);
    Q_Outra_Tributacao->AfterOpen = [this](TDataSet *ds) { Q_Outra_TributacaoAfterOpen(ds); };
    Q_Outra_Tributacao->AfterInsert = [this](TDataSet *ds) { Q_Outra_TributacaoAfterInsert(ds); };
    Q_Outra_Tributacao->BeforePost = [this](TDataSet *ds) { Q_Outra_TributacaoBeforePost(ds); };
    Q_Outra_Tributacao->AfterPost = [this](TDataSet *ds) { Q_Outra_TributacaoAfterPost(ds); };
    Q_Outra_Tributacao->AfterScroll = [this](TDataSet *ds) { Q_Outra_TributacaoAfterScroll(ds); };
    DS_Outra_Tributacao = new TDataSource(this);
    DS_Outra_Tributacao->setObjectName(QStringLiteral("DS_Outra_Tributacao"));
    DS_Outra_Tributacao->SetDataSet(Q_Outra_Tributacao);

    TFormBuilder g(GrOutrosImpostos);
    // Each entry holds a reference to the form's own button pointer, so the assignment in the loop
    // fills the members themselves and not copies.
    const struct {
        TSpeedButton *&botao;
        const char *nome, *caption, *dica;
        void (TF_Nota_Entrada_Detalhe_Novo::*acao)(QObject *);
    } botoes[] = {{b_adiciona_outra, "b_adiciona_outra", "Adiciona", "Adiciona registro ", &TF_Nota_Entrada_Detalhe_Novo::b_adiciona_outraClick},
                  {b_modifica_outra, "b_modifica_outra", "Modifica", "Modifica registro ", &TF_Nota_Entrada_Detalhe_Novo::b_modifica_outraClick},
                  {b_exclui_outra, "b_exclui_outra", "Exclui", "Exclui registro ", &TF_Nota_Entrada_Detalhe_Novo::b_exclui_outraClick}};
    for (const auto &b : botoes) {
        b.botao = g.Poe(new TSpeedButton(GrOutrosImpostos, QString::fromLatin1(b.caption)));
        b.botao->setObjectName(QString::fromLatin1(b.nome));
        b.botao->setToolTip(QString::fromLatin1(b.dica));
        // The click lambda outlives botoes, which is local to this method, so it captures a copy
        // of the method pointer and not b.
        const auto acao = b.acao;
        b.botao->OnClick = [this, acao](QObject *s) { (this->*acao)(s); };
    }
    g.Linha();
    grd_Outra_Tributacao = g.Poe(new TcxGrid(GrOutrosImpostos), 4);
    grd_Outra_Tributacao->setObjectName(QStringLiteral("grd_Outra_Tributacao"));
    view_Outra_Tributacao = grd_Outra_Tributacao->AddView();
    view_Outra_Tributacao->setObjectName(QStringLiteral("view_Outra_Tributacao"));
    view_Outra_Tributacao->ReadOnly = true;
    // The captions have accented letters and are read as UTF-8; the field names are plain ASCII,
    // so Latin-1 is enough for them.
    const std::pair<const char *, const char *> colunas[] = {
        {"NOME_IMPOSTO", "Imposto"}, {"BASE_CALCULO", "Base Cálculo"}, {"ALIQUOTA", "Alíquota"}, {"IMPOSTO_CREDITADO", "Valor"}};
    // The wide column is picked by the first letter of its field: NOME_IMPOSTO gets 220, the other
    // three 100. A new column whose field starts with N would be wide too.
    for (const auto &c : colunas)
        view_Outra_Tributacao->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), c.first[0] == 'N' ? 220 : 100);
    view_Outra_Tributacao->ColumnsChanged();
    view_Outra_Tributacao->SetDataSource(DS_Outra_Tributacao);
    // A double-click does not go through the button, so the button's state is tested here. An
    // empty list is stopped in b_modifica_outraClick.
    view_Outra_Tributacao->OnDblClick = [this](QObject *s) {
        if (b_modifica_outra->isEnabled())
            b_modifica_outraClick(s);
    };
    PopupOutraTributacao = new TPopupMenu(view_Outra_Tributacao);
    AdicionaOutra = PopupOutraTributacao->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    ModificaOutra = PopupOutraTributacao->Add(QStringLiteral("Modifica"), QStringLiteral("Enter"));
    ExcluiOutra = PopupOutraTributacao->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    PopupOutraTributacao->ControlsOnly = true;
    PopupOutraTributacao->AttachTo(view_Outra_Tributacao);
    // The menu items press the buttons, so mouse, menu and shortcut end in the same handlers,
    // which test their button's state first.
    AdicionaOutra->OnClick = [this](QObject *) { b_adiciona_outra->Click(); };
    ModificaOutra->OnClick = [this](QObject *) { b_modifica_outra->Click(); };
    ExcluiOutra->OnClick = [this](QObject *) { b_exclui_outra->Click(); };

    // One editor serves the detail form: it is created here and the three click handlers reuse it
    // through this global pointer.
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = CreateForm<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(this);
}

void TF_Nota_Entrada_Detalhe_Novo::b_adiciona_outraClick(QObject *)
{
    if (!b_adiciona_outra->isEnabled())
        return;
    // This comes before the insert because the new line takes its note key from MainTable in
    // AfterInsert.
    gravaEMantemEdicao();
    // The list may not have been opened yet. If it is still closed after the refresh there is no
    // dataset to insert into, and the click ends without a message.
    if (!Q_Outra_Tributacao->Active())
        AtualizaGradesTributacao();
    if (!Q_Outra_Tributacao->Active())
        return;
    TQuery *q = Q_Outra_Tributacao;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->NovoRegistro(q);
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_outraClick(QObject *)
{
    if (!b_modifica_outra->isEnabled() || !Q_Outra_Tributacao->Active() || Q_Outra_Tributacao->IsEmpty())
        return;
    // Cleared before the editor opens, so it stays false whatever the clerk then does there.
    NotaImportadaXML = false;
    TQuery *q = Q_Outra_Tributacao;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->AlteraRegistro(q);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_outraClick(QObject *)
{
    if (!b_exclui_outra->isEnabled() || !Q_Outra_Tributacao->Active() || Q_Outra_Tributacao->IsEmpty())
        return;
    TQuery *q = Q_Outra_Tributacao;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->ExcluiRegistro(q);
}

// The formats are set after each opening and not once when the query is built, because they belong
// to field objects looked up on the open dataset. Rates show four decimals, amounts two.
void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterOpen(TDataSet *ds)
{
    for (const char *c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
        campo(ds, c)->DisplayFormat = QStringLiteral("##,###,##0.00");
    campo(ds, "ALIQUOTA")->DisplayFormat = QStringLiteral("##,###,##0.0000");
    // Sets the buttons for the first row, or disables them when the note has no line.
    Q_Outra_TributacaoAfterScroll(ds);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterScroll(TDataSet *ds)
{
    // A generated line is the database's: only other lines are changed or deleted by hand.
    const bool digitada = !ds->IsEmpty() && campo(ds, "ORIGEM")->AsString() != QLatin1String("A");
    // Deleting also needs a note that is neither F nor C. Changing does not: on such a note the
    // button stays enabled and the editor opens with its fields locked by its FormShow, so the
    // line can still be looked at.
    const bool exclui = digitada && !fechadaOuCancelada(MainTable);
    b_modifica_outra->setEnabled(digitada);
    ModificaOutra->setEnabled(digitada);
    b_exclui_outra->setEnabled(exclui);
    ExcluiOutra->setEnabled(exclui);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterInsert(TDataSet *ds)
{
    // The key is drawn when the row is inserted, not when it is stored. A line the clerk gives up
    // leaves a gap in the sequence, since Oracle does not take numbers back.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NOVRA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL"));
    q->Open();
    campo(ds, "SEQUENCIAL_TRIBUTACAO_ENTRADA")->SetValue(q->Fields(0)->Value());
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    if (!Edit1->text().trimmed().isEmpty())
        campo(ds, "CODIGO_NATUREZA_OPERACAO")->SetAsFloat(Edit1->text().trimmed().toDouble());
    // Starting value; BeforePost sets 0 when the chosen type has RETENCAO_FONTE = 1.
    campo(ds, "DESTACADO")->SetAsInteger(1);
    campo(ds, "LIBERADO_IMPOSTO_CREDITADO")->SetAsInteger(0);
}

// Runs at each post and checks in this order: tax type, retention code, calculation base. A failed
// check shows its message and calls Abort, which raises a silent exception, so the post does not
// happen and the row stays in edit with what was typed. The retention id and DESTACADO are filled
// in on the way.
void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoBeforePost(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo *ed = F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    // The country comes from the parameter the list was opened with, so the check and the list use
    // the same one.
    const int pais = Q_Outra_Tributacao->ParamByName(QStringLiteral("CODIGO_PAIS"))->AsInteger();
    const bool frete = campo(MainTable, "EH_FRETE")->AsInteger() != 0;
    // These exclusions apply to country 55 alone. Type 11 passes on a freight note and is refused
    // on another; type 8 is refused on both. For other countries the string stays empty and the
    // shared condition decides.
    QString exclusao;
    if (pais == 55)
        exclusao = frete ? QStringLiteral("\n   AND T.TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8)") : QStringLiteral("\n   AND T.TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8, 11)");
    // The shared condition brings the parameters :CODIGO_PAIS and :CATEGORIA into this text, so
    // both must be bound below along with :TIPO.
    auto tipo = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ T.RETENCAO_FONTE, T.BASE_CALCULO_CUMULATIVA FROM NOVRA_FIS.TIPO_IMPOSTO T\n"
                                            " WHERE T.TIPO_IMPOSTO = :TIPO AND ")
                             + QString::fromLatin1(kTipoImpostoEntradaPermitido) + exclusao);
    tipo->ParamByName(QStringLiteral("TIPO"))->SetValue(campo(ds, "CODIGO_TIPO_IMPOSTO")->Value());
    tipo->ParamByName(QStringLiteral("CODIGO_PAIS"))->SetAsInteger(pais);
    tipo->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(campo(MainTable, "SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    tipo->Open();
    // No row means the type is unknown, empty (a null equals nothing in SQL) or not allowed for
    // this note; the clerk gets the same message for all of them.
    if (tipo->IsEmpty()) {
        MessageBox(QStringLiteral("Tipo imposto inválido !"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        // DBEdit4 is enabled for a new line alone, and a disabled or hidden field cannot take the
        // focus.
        if (ed->isVisible() && ed->DBEdit4->isEnabled())
            ed->DBEdit4->setFocus();
        Abort();
    }
    if (tipo->Fields(0)->AsInteger() == 1)
        campo(ds, "DESTACADO")->SetAsInteger(0);
    TField *codigo = campo(ds, "CODIGO_RETENCAO");
    // isVisibleTo(ed) asks whether the panel would show if the editor were shown, so the rule
    // follows what DBEdit4Exit decided for the type and not whether the window is on screen at
    // this moment.
    if (ed->pnRetencao->isVisibleTo(ed) && codigo->AsString().trimmed().isEmpty()) {
        aviso(QStringLiteral("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."));
        Abort();
    }
    // The table stores the id and not the typed code. It is looked up again at each post, so an id
    // left from an earlier code cannot be saved with another one.
    if (codigo->AsString().trimmed().isEmpty()) {
        campo(ds, "ID_TIPO_RETENCAO_IRRF")->Clear();
    } else {
        const QVariant id = TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::RetencaoPermitida(campo(ds, "CODIGO_TIPO_IMPOSTO")->Value(), codigo->Value());
        if (id.isNull()) {
            aviso(QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!"));
            Abort();
        }
        campo(ds, "ID_TIPO_RETENCAO_IRRF")->SetValue(id);
    }
    const double total = campo(MainTable, "VALOR_TOTAL")->AsFloat(), base = campo(ds, "BASE_CALCULO")->AsFloat();
    // Comparing in cents keeps fractions below a cent from refusing a line. With a total of
    // 1000.00, a base of 1000.004 rounds to 100000 cents and passes, while 1000.01 gives 100001
    // and is refused. Types whose BASE_CALCULO_CUMULATIVA is not 0 may exceed the total.
    if (tipo->Fields(1)->AsInteger() == 0 && emCentavos(total) < emCentavos(base)) {
        aviso(QStringLiteral("ATENÇÃO: a base de cálculo informada (") + FormatFloat(QStringLiteral("#.00########"), base)
              + QStringLiteral(") está maior que o total da nota (") + FormatFloat(QStringLiteral("#.00########"), total) + QStringLiteral(")"));
        if (ed->isVisible() && ed->DBEdit1->isEnabled())
            ed->DBEdit1->setFocus();
        Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterPost(TDataSet *)
{
    // The regeneration itself runs in the editor's save, before its commit.
    habilitaDataEntradaPorCusto();
}
