// The "Imp&ostos" tab of the incoming-invoice detail: the note's tax lines by nature of operation
// (Q_Grid_Tributacao) with the nature's scope checks against the note's states, the typed lines
// and their book observation, and "Processar", which deletes the note's generated tax lines and
// generates them again in one unit of work: a failure leaves the old lines, and a transaction the
// caller has open stays the caller's.
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

namespace {

using nota_entrada::campo;
using nota_entrada::editando;

// A column the dataset lacks gives empty text instead of an error. The text is trimmed because
// callers compare it with two-letter codes such as "EX", which trailing blanks would break.
QString campoTexto(TDataSet *n, const char *c)
{
    TField *f = n->FindField(QString::fromLatin1(c));
    return f ? f->AsString().trimmed() : QString();
}

// A note is a freight note when its EH_FRETE is set (Null counts as not).
int ehFrete(TDataSet *n) { return campo(n, "EH_FRETE")->AsInteger() != 0 ? 1 : 0; }

// Amounts show two decimals and rates four, so a rate of 18 keeps its zeros and reads as 18 with
// four decimals.
const char *const kFormatoValor = "#,###,###,##0.00";
const char *const kFormatoAliquota = "#,###,###,##0.0000";

// An absent column is skipped, so one list of formats can serve datasets with different columns.
void formato(TDataSet *ds, const char *coluna, const char *formato)
{
    if (TField *f = ds->FindField(QString::fromLatin1(coluna)))
        f->DisplayFormat = QString::fromLatin1(formato);
}

// The note's tax lines read again, with the formats of a nature applied.
void reabreTributacao(TF_Nota_Entrada_Detalhe_Novo *d)
{
    // The query is closed before its parameters change, because only a new Open runs it with them.
    // Open also fires AfterOpen, which sets the buttons. The cursor is back on the first line
    // afterwards, so a caller that needs the old line must find it again.
    TQuery *q = d->Q_Grid_Tributacao;
    q->Close();
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(d->MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->ParamByName(QStringLiteral("FRETE"))->SetAsInteger(ehFrete(d->MainTable));
    q->Open();
    formato(q, "BASE_CALCULO", kFormatoValor);
    formato(q, "IMPOSTO_CREDITADO", kFormatoValor);
    formato(q, "ALIQUOTA", kFormatoAliquota);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::montaTributacao()
{
    TFormBuilder n(GrIcmsIpi);
    Edit1->setFixedWidth(80);
    SpeedButton1 = n.Lupa("SpeedButton1", QStringLiteral("Pesquisa Natureza de Operação"));
    b_gera_tributacao = n.Botao(QStringLiteral("Processar"), "b_gera_tributacao");
    // Starts disabled: Edit1Exit enables it once the box holds something other than empty or "0".
    b_gera_tributacao->setEnabled(false);
    b_gera_tributacao->OnClick = [this](QObject *s) { b_gera_tributacaoClick(s); };
    b_adiciona_tributacao = n.Poe(new TSpeedButton(GrIcmsIpi, QStringLiteral("Adiciona")));
    b_adiciona_tributacao->setObjectName(QStringLiteral("b_adiciona_tributacao"));
    b_adiciona_tributacao->setToolTip(QStringLiteral("Adiciona registro"));
    b_exclui_tributacao = n.Poe(new TSpeedButton(GrIcmsIpi, QStringLiteral("Exclui")));
    b_exclui_tributacao->setObjectName(QStringLiteral("b_exclui_tributacao"));
    b_exclui_tributacao->setToolTip(QStringLiteral("Exclui registro"));
    Edit1->OnExit = [this](QObject *s) { Edit1Exit(s); };
    nota_entrada::lupaNoF3(Edit1, SpeedButton1);
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    b_adiciona_tributacao->OnClick = [this](QObject *s) { b_adiciona_tributacaoClick(s); };
    b_exclui_tributacao->OnClick = [this](QObject *s) { b_exclui_tributacaoClick(s); };

    // Tax 1 is labelled 'IVA' when the configured country is 5860 and 'ICMS' otherwise, also when
    // no configuration row exists, since MAX then gives Null. A freight note leaves out tax 11.
    // The order is by label and not by code, so codes 1, 2 and 4 come out as COFINS, ICMS, IPI;
    // AtualizaGradesTributacao takes the nature of the first line, so changing this order changes
    // the nature it picks.
    Q_Grid_Tributacao = NovaQuery(this, QStringLiteral("Q_Grid_Tributacao"),
                                  QStringLiteral("SELECT /*PRG #1754*/ V.SEQUENCIAL_TRIBUTACAO_ENTRADA, V.SEQUENCIAL_NOTA_ENTRADA, V.CODIGO_TIPO_IMPOSTO,\n"
                                                 "       V.CODIGO_TIPO_TRIBUTACAO, V.CODIGO_NATUREZA_OPERACAO, V.DESCRICAO_NATUREZA_OPERACAO, V.TRIBUTACAO,\n"
                                                 "       V.BASE_CALCULO, V.ALIQUOTA, V.IMPOSTO_CREDITADO, V.OBSERVACOES, V.REDUCAO_BASE_ICMS, V.IMPOSTO_CALCULADO,\n"
                                                 "       V.ID_TRIBUTACAO_BASE, V.ALIQUOTA_ICMS_CORRESP, V.ORIGEM,\n"
                                                 "       CASE V.CODIGO_TIPO_IMPOSTO\n"
                                                 "         WHEN 1 THEN CASE WHEN (SELECT MAX(C.CODIGO_PAIS_EMPRESA) FROM NOVRA.CONFIG_NOVRA C) = 5860 THEN 'IVA' ELSE 'ICMS' END\n"
                                                 "         WHEN 2 THEN 'IPI' WHEN 3 THEN 'PIS' WHEN 4 THEN 'COFINS' WHEN 11 THEN 'ISS' END TIPO_IMPOSTO\n"
                                                 "  FROM NOVRA_MAT.V_TRIBUTACAO_ENTRADA V\n"
                                                 " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                                 "   AND V.CODIGO_TIPO_TRIBUTACAO IN (1, 2, 3, 4, 5)\n"
                                                 "   AND ((:FRETE = 0 AND V.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4, 11)) OR (:FRETE <> 0 AND V.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4)))\n"
                                                 " ORDER BY TIPO_IMPOSTO, V.SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    // The query reads a view, so the statements that write are given here by hand and go to the
    // table TRIBUTACAO_ENTRADA. The nature's description and the TRIBUTACAO text are in none of
    // them: they belong to the view, and what BeforePost puts there only serves the screen.
    Upd_Grid_Tributacao = new TUpdateSQL(this);
    Upd_Grid_Tributacao->setObjectName(QStringLiteral("Upd_Grid_Tributacao"));
    Upd_Grid_Tributacao->InsertSQL.SetText(
        QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO,\n"
                       "  CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, OBSERVACOES, REDUCAO_BASE_ICMS,\n"
                       "  ID_TRIBUTACAO_BASE, ALIQUOTA_ICMS_CORRESP, ORIGEM)\n"
                       "VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_TRIBUTACAO,\n"
                       "  :CODIGO_NATUREZA_OPERACAO, :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_CREDITADO, :OBSERVACOES, :REDUCAO_BASE_ICMS, :ID_TRIBUTACAO_BASE,\n"
                       "  :ALIQUOTA_ICMS_CORRESP, :ORIGEM)"));
    // ORIGEM is absent from this statement and present in the insert, so editing a line does not
    // store a new origin. The row is found by the key as it was read (OLD_), which holds even if
    // the key field itself was changed.
    Upd_Grid_Tributacao->ModifySQL.SetText(
        QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_TRIBUTACAO_ENTRADA = :SEQUENCIAL_TRIBUTACAO_ENTRADA,\n"
                       "  SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,\n"
                       "  CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
                       "  BASE_CALCULO = :BASE_CALCULO, ALIQUOTA = :ALIQUOTA, IMPOSTO_CREDITADO = :IMPOSTO_CREDITADO, OBSERVACOES = :OBSERVACOES,\n"
                       "  REDUCAO_BASE_ICMS = :REDUCAO_BASE_ICMS, ID_TRIBUTACAO_BASE = :ID_TRIBUTACAO_BASE,\n"
                       "  ALIQUOTA_ICMS_CORRESP = :ALIQUOTA_ICMS_CORRESP, IMPOSTO_CALCULADO = :IMPOSTO_CALCULADO\n"
                       " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    Upd_Grid_Tributacao->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    Q_Grid_Tributacao->SetUpdateObject(Upd_Grid_Tributacao);
    // With cached updates a Post stays in the dataset until the updates are applied through the
    // statements above.
    Q_Grid_Tributacao->SetCachedUpdates(true);
    // Runs at each open, whichever method asked for it. The buttons are set here as well as on
    // scroll, so that an empty result, which has no line to move to, also gets its state.
    Q_Grid_Tributacao->AfterOpen = [this](TDataSet *ds) {
        formato(ds, "ALIQUOTA", kFormatoAliquota);
        formato(ds, "ALIQUOTA_ICMS_CORRESP", kFormatoAliquota);
        habilitaBotoesTributacao();
    };
    // Whether a line can be removed depends on its own ORIGEM, so the buttons are worked out again
    // at each move.
    Q_Grid_Tributacao->AfterScroll = [this](TDataSet *) { habilitaBotoesTributacao(); };
    Q_Grid_Tributacao->AfterInsert = [this](TDataSet *ds) { Q_Grid_TributacaoAfterInsert(ds); };
    Q_Grid_Tributacao->BeforePost = [this](TDataSet *ds) { Q_Grid_TributacaoBeforePost(ds); };
    DS_Grid_Tributacao = new TDataSource(this);
    DS_Grid_Tributacao->setObjectName(QStringLiteral("DS_Grid_Tributacao"));
    DS_Grid_Tributacao->SetDataSet(Q_Grid_Tributacao);

    n.Linha();
    grd_Tributacao = n.Poe(new TcxGrid(GrIcmsIpi), 6);
    grd_Tributacao->setObjectName(QStringLiteral("grd_Tributacao"));
    view_Tributacao = grd_Tributacao->AddView();
    view_Tributacao->setObjectName(QStringLiteral("view_Tributacao"));
    // Lines are not typed in the grid; they change through the editor form and its rules.
    view_Tributacao->ReadOnly = true;
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"TIPO_IMPOSTO", "Tipo Imposto", 80},      {"CODIGO_NATUREZA_OPERACAO", "Natureza", 70},
                   {"DESCRICAO_NATUREZA_OPERACAO", "Descrição", 180}, {"TRIBUTACAO", "Tipo", 90},
                   {"BASE_CALCULO", "Base Cálculo", 100},     {"ALIQUOTA", "Alíquota", 80},
                   {"IMPOSTO_CREDITADO", "Valor Imposto", 100}, {"OBSERVACOES", "Observações", 200}};
    // Titles hold accented letters and are read as UTF-8; the field names are plain ASCII, for
    // which Latin-1 is enough.
    for (const auto &c : colunas)
        view_Tributacao->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    view_Tributacao->ColumnsChanged();
    view_Tributacao->SetDataSource(DS_Grid_Tributacao);
    view_Tributacao->OnClick = [this](QObject *s) { view_TributacaoCellClick(s); };
    // The same handler hangs on the view's OnClick and on Qt's clicked signal. If one click raises
    // both, the second call finds the box already holding the line's nature and returns.
    QObject::connect(view_Tributacao, &QAbstractItemView::clicked, this, [this] { view_TributacaoCellClick(view_Tributacao); });
    PopupTributacao = new TPopupMenu(view_Tributacao);
    AdicionaTributacao = PopupTributacao->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    ExcluiTributacao = PopupTributacao->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    PopupTributacao->ControlsOnly = true;
    PopupTributacao->AttachTo(view_Tributacao);
    // The menu items go through the buttons' Click, so the isEnabled tests in the button handlers
    // apply to them too.
    AdicionaTributacao->OnClick = [this](QObject *) { b_adiciona_tributacao->Click(); };
    ExcluiTributacao->OnClick = [this](QObject *) { b_exclui_tributacao->Click(); };

    // The editor lives with the detail and is shown once per typed line.
    F_Nota_Entrada_Detalhe_Tributacao_Novo = CreateForm<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(this);
    montaOutraTributacao();
    // Comes last because it dereferences both editors and hands them their data sources, which
    // must exist by then.
    ligaImpostos();
}

// Each editor is bound to the same data source as its list, so it works on the list's current row
// and not on a copy.
void TF_Nota_Entrada_Detalhe_Novo::ligaImpostos()
{
    F_Nota_Entrada_Detalhe_Tributacao_Novo->Liga(DS_Grid_Tributacao);
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->Liga(DS_Outra_Tributacao);
}

void TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick(QObject *)
{
    // The handler tests the button itself, so a direct call while it is disabled generates
    // nothing.
    if (!b_gera_tributacao->isEnabled())
        return;
    GeraTributacao();
}

void TF_Nota_Entrada_Detalhe_Novo::GeraTributacao()
{
    // For a note imported from XML the key comes from the import's own sequence field and not from
    // MainTable. The value is taken once, before the work begins.
    const QVariant nota = NotaImportadaXML ? QVariant(SequenceNotaEntradaImportacao)
                                           : MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    {
        // The inner block ends the unit of work and the wait cursor before the grids are read
        // again, so the reread sees the finished result.
        const TWaitCursor espera;
        UnidadeTrabalho unidade(Q_Item_Entrada->database(), QStringLiteral("NOVRA_GERA_TRIBUTACAO"));
        // An exception here skips both confirma and the refresh below, so the unit ends
        // unconfirmed and the grid keeps showing the lines it had.
        regeraTributacaoGerada(nota);
        unidade.confirma();
    }
    AtualizaGradesTributacao();
}

// Checks the nature in the box, shows its description and reads the tax lines again. It is also
// called directly after the lookup and after a refresh, so it must work when the box does not have
// the focus.
void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(QObject *)
{
    const QString texto = Edit1->text().trimmed();
    const bool escolhida = !texto.isEmpty() && texto != QLatin1String("0");
    b_gera_tributacao->setEnabled(escolhida);
    // "0" is the box's first entry, no nature: there is none to look up, and reading it as code 0
    // would refuse every note without tax lines as "CFOP inexistente !".
    if (!escolhida)
        return;
    // Tells whether the focus could go back to the box. Callers stop only when it did: with the
    // box hidden or disabled the user cannot correct it there, so the method goes on and still
    // loads the lines.
    auto foca = [this] {
        if (Edit1->isVisible() && Edit1->isEnabled()) {
            Edit1->setFocus();
            return true;
        }
        return false;
    };
    bool numero = false;
    const double codigo = texto.toDouble(&numero);
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ TIPO_NATUREZA, DESCRICAO NOME FROM NOVRA_MAT.NATUREZA_OPERACAO\n"
                                         " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO"));
    // Text that is no number, such as "12a", is looked up as -1 and takes the not-found path as
    // long as no nature has that code.
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(numero ? codigo : -1);
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("CFOP inexistente !"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        // This flag is only raised here and never lowered, so a later valid nature does not clear
        // it.
        encontrouDivergencia = true;
        if (foca())
            return;
    } else {
        TDataSet *n = MainTable;
        const QString tipo = q->Fields(0)->AsString().trimmed();
        const bool frete = n->FieldByName(QStringLiteral("EH_FRETE"))->AsInteger() != 0;
        // The state rules apply neither to freight notes nor when the configured country is 5860.
        if (!frete && ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() != 5860) {
            const QString ufEmpresa = campoTexto(n, "UF_EMPRESA"), ufEmitente = campoTexto(n, "UF_CLIENTE_FORNECEDOR");
            QString erro;
            bool mostraAba = false;
            // The nature's type must match the two states: SP with SP needs "DE", SP with EX needs
            // "EI", SP with RJ needs "FE". The third test leaves out "EX" because an import also
            // has differing states and would otherwise be refused despite its correct "EI".
            if (ufEmpresa == ufEmitente && tipo != QLatin1String("DE")) {
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
            } else if (ufEmitente == QLatin1String("EX") && tipo != QLatin1String("EI")) {
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
            } else if (ufEmpresa != ufEmitente && tipo != QLatin1String("FE") && ufEmitente != QLatin1String("EX")) {
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!");
                mostraAba = true;
            }
            if (!erro.isEmpty()) {
                MessageBox(erro, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
                encontrouDivergencia = true;
                // The page is switched before foca, which tests whether the box is visible.
                if (mostraAba)
                    PageControl1->SetActivePage(TabSheetImpostos);
                if (foca())
                    return;
            }
        }
        // BeforePost copies this label into the line, so it has to follow the nature in the box.
        lblNatureza->setText(q->Fields(1)->AsString());
    }
    reabreTributacao(this);
}

// Finds the book observation for a nature, tax and kind. A row without company matches through
// NVL, and the lowest ID decides between equals. For company 7, a general row with ID 3 loses to a
// row of company 7 with ID 9. Without a row the result is an empty string, while a row with no
// text gives that field's own value, so callers should expect either.
QVariant TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(double Codigo_empresa, double Tipo_Tributacao, double Tipo_Imposto, double cfop)
{
    // A row of the company itself comes before one that applies to every company.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ OBSERVACAO FROM NOVRA_MAT.OBSERVACAO_IMPOSTO\n"
                                         " WHERE SEQUENCIAL_NATUREZA_OPERACAO = :CFOP AND CODIGO_TIPO_IMPOSTO = :IMPOSTO\n"
                                         "   AND CODIGO_TIPO_TRIBUTACAO = :TRIBUTACAO AND NVL(CODIGO_EMPRESA, :EMPRESA) = :EMPRESA\n"
                                         " ORDER BY CASE WHEN CODIGO_EMPRESA IS NULL THEN 1 ELSE 0 END, ID_OBSERVACAO_IMPOSTO"));
    q->ParamByName(QStringLiteral("CFOP"))->SetAsFloat(cfop);
    q->ParamByName(QStringLiteral("IMPOSTO"))->SetAsFloat(Tipo_Imposto);
    q->ParamByName(QStringLiteral("TRIBUTACAO"))->SetAsFloat(Tipo_Tributacao);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(Codigo_empresa);
    q->Open();
    return q->IsEmpty() ? QVariant(QString()) : q->Fields(0)->Value();
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaGradesTributacao()
{
    // An empty box stops the refresh, while "0" passes, so the lines can be loaded before a nature
    // is chosen.
    if (Edit1->text().trimmed().isEmpty() || !MainTable || !MainTable->Active())
        return;
    reabreTributacao(this);
    TQuery *o = Q_Outra_Tributacao;
    o->Close();
    o->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    o->ParamByName(QStringLiteral("CODIGO_PAIS"))->SetAsInteger(codigoPaisNota());
    o->ParamByName(QStringLiteral("FRETE"))->SetAsInteger(ehFrete(MainTable));
    o->Open();
    const QString texto = Edit1->text().trimmed();
    b_gera_tributacao->setEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    // The first line's nature; its check runs once (a second run would only repeat its box).
    if (!Q_Grid_Tributacao->IsEmpty()) {
        // The box takes over the first line's nature: with "0" in the box and 1102 on the first
        // line it becomes "1102", and Edit1Exit then enables "Processar". With no lines the "0"
        // stays and Edit1Exit disables it.
        Q_Grid_Tributacao->First();
        const QString primeira = campo(Q_Grid_Tributacao, "CODIGO_NATUREZA_OPERACAO")->AsString();
        if (!primeira.trimmed().isEmpty())
            Edit1->setText(primeira);
    }
    if (!Edit1->text().trimmed().isEmpty())
        Edit1Exit(Edit1);
}

// The country comes from the note's own company, unlike the configured country that Edit1Exit
// tests. It is 0 when the company or its country is not found.
int TF_Nota_Entrada_Detalhe_Novo::codigoPaisNota()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ P.CODIGO_PAIS FROM NOVRA_FIS.EMPRESA E\n"
                                         "  JOIN NOVRA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS WHERE E.CODIGO_EMPRESA = :EMPRESA"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo(MainTable, "CODIGO_EMPRESA")->Value());
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click(QObject *)
{
    if (Edit1->isVisible() && Edit1->isEnabled())
        Edit1->setFocus();
    TDataSet *n = MainTable;
    QString filtro;
    if (ehFrete(n) == 0) {
        const QString ufEmpresa = campoTexto(n, "UF_EMPRESA"), ufEmitente = campoTexto(n, "UF_CLIENTE_FORNECEDOR");
        // Same classification as the checks in Edit1Exit, so the list offers the type they accept:
        // SP with SP gives DE, SP with EX gives EI, SP with RJ gives FE. The two must be changed
        // together. A freight note gets no filter.
        const char *tipo = ufEmpresa == ufEmitente ? "DE" : ufEmitente == QLatin1String("EX") ? "EI" : "FE";
        filtro = QStringLiteral("   AND TIPO_NATUREZA = '%1'\n").arg(QString::fromLatin1(tipo));
    }
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                                                      "  FROM NOVRA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E'\n")
                                           + filtro + QStringLiteral(" ORDER BY DESCRICAO"),
                                       {}, 2, 1, 1, pgWordSearch);
    // Null means nothing was chosen, and the box keeps its text.
    if (v.isNull())
        return;
    // Setting the text does not count as leaving the box, so its exit handler is called by hand.
    Edit1->setText(v.toString());
    Edit1Exit(Edit1);
}

void TF_Nota_Entrada_Detalhe_Novo::view_TributacaoCellClick(QObject *)
{
    TQuery *q = Q_Grid_Tributacao;
    if (!q->Active() || q->IsEmpty())
        return;
    const QString linha = campo(q, "CODIGO_NATUREZA_OPERACAO")->AsString().trimmed();
    // Codes are compared as numbers, with an empty box counting as 0, so differences in writing do
    // not matter.
    const QString atual = Edit1->text().trimmed().isEmpty() ? QStringLiteral("0") : Edit1->text().trimmed();
    if (linha.isEmpty() || linha.toDouble() == atual.toDouble())
        return;
    // Box and label are set directly and not through Edit1Exit, which would reopen the query and
    // move the cursor off the line just clicked.
    Edit1->setText(linha);
    lblNatureza->setText(BuscaValor(QStringLiteral("NOVRA_MAT.NATUREZA_OPERACAO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                                    QString(), campo(q, "CODIGO_NATUREZA_OPERACAO")->Value())
                             .toString());
}

void TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick(QObject *)
{
    if (!b_adiciona_tributacao->isEnabled())
        return;
    // The nature is required first because BeforePost writes the box's value into the line. Abort
    // ends the action with a silent exception, so code after the call does not run either.
    if (Edit1->text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Informe a Natureza de Operação!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        if (Edit1->isVisible() && Edit1->isEnabled())
            Edit1->setFocus();
        Abort();
    }
    // Runs before the insert, since AfterInsert copies the note's key from MainTable.
    gravaEMantemEdicao();
    TF_Nota_Entrada_Detalhe_Tributacao_Novo *ed = F_Nota_Entrada_Detalhe_Tributacao_Novo;
    // One editor instance serves every line, so what an earlier use disabled or hid is turned on
    // again.
    ed->rtipoimposto->setEnabled(true);
    ed->pnTributacao->setVisible(true);
    if (!Q_Grid_Tributacao->Active())
        reabreTributacao(this);
    TQuery *q = Q_Grid_Tributacao;
    ed->NovoRegistro(q);
    PageControl1Change(PageControl1);
    // The reread brings in the columns the view works out for the new line.
    reabreTributacao(this);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick(QObject *)
{
    if (!b_exclui_tributacao->isEnabled())
        return;
    // This can be reached with the button enabled: when the items tab is hidden,
    // habilitaBotoesTributacao leaves "Exclui" on for an empty list.
    if (!Q_Grid_Tributacao->Active() || Q_Grid_Tributacao->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe Tributação gerada para ser removida!"), QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // Checked again at the moment of removal; a generated line is left alone without a message.
    if (!linhaTributacaoExcluivel())
        return;
    TQuery *q = Q_Grid_Tributacao;
    F_Nota_Entrada_Detalhe_Tributacao_Novo->ExcluiRegistro(q);
    reabreTributacao(this);
    PageControl1Change(PageControl1);
}

bool TF_Nota_Entrada_Detalhe_Novo::linhaTributacaoExcluivel()
{
    TQuery *q = Q_Grid_Tributacao;
    if (!q->Active() || q->IsEmpty())
        return false;
    // With the items shown the generated lines ('A' or empty) follow them: only a typed line goes.
    const QString origem = campo(q, "ORIGEM")->AsString().trimmed();
    // With the items tab shown, 'M' can go while 'A' and empty cannot. With it hidden, the origin
    // does not matter.
    return !TabSheetItens->TabVisible() || (!origem.isEmpty() && origem != QLatin1String("A"));
}

// A closed list is skipped, since its current line would be needed to decide.
void TF_Nota_Entrada_Detalhe_Novo::habilitaBotoesImpostos()
{
    if (Q_Grid_Tributacao->Active())
        habilitaBotoesTributacao();
    if (Q_Outra_Tributacao->Active())
        Q_Outra_TributacaoAfterScroll(Q_Outra_Tributacao);
}

void TF_Nota_Entrada_Detalhe_Novo::habilitaBotoesTributacao()
{
    TQuery *q = Q_Grid_Tributacao;
    const bool linha = q->Active() && !q->IsEmpty();
    // With the items tab shown only the delete controls are set, and an empty list turns them off
    // because linhaTributacaoExcluivel is then false. The add controls are touched only in the
    // last branch.
    if (TabSheetItens->TabVisible()) {
        const bool digitada = linhaTributacaoExcluivel();
        b_exclui_tributacao->setEnabled(digitada);
        ExcluiTributacao->setEnabled(digitada);
    } else if (linha) {
        b_exclui_tributacao->setEnabled(true);
        ExcluiTributacao->setEnabled(true);
    } else {
        for (QWidget *b : std::initializer_list<QWidget *>{b_adiciona_tributacao, b_exclui_tributacao})
            b->setEnabled(true);
        AdicionaTributacao->setEnabled(true);
        ExcluiTributacao->setEnabled(true);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Grid_TributacaoAfterInsert(TDataSet *ds)
{
    // The key is drawn when the insert begins, not when it is stored, so a cancelled line can
    // leave a gap in the numbering.
    campo(ds, "SEQUENCIAL_TRIBUTACAO_ENTRADA")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_TRIBUTACAO_ENTRADA")));
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    for (const char *c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
        campo(ds, c)->SetAsFloat(0);
    // 'M' marks a typed line. Both linhaTributacaoExcluivel and the editor's HabilitaDesabilita
    // depend on it.
    campo(ds, "ORIGEM")->SetAsString(QStringLiteral("M"));
}

// The nature comes from the box on edits as well as inserts, so an edited line takes whatever the
// box holds. That is why a click on a line first brings the box to the line's nature.
void TF_Nota_Entrada_Detalhe_Novo::Q_Grid_TributacaoBeforePost(TDataSet *ds)
{
    const double natureza = Edit1->text().trimmed().toDouble();
    campo(ds, "CODIGO_NATUREZA_OPERACAO")->SetAsFloat(natureza);
    campo(ds, "DESCRICAO_NATUREZA_OPERACAO")->SetAsString(lblNatureza->text());
    static const char *const kTributacoes[] = {"Tributado", "Isentas", "Outras", "Diferença"};
    const int tributacao = campo(ds, "CODIGO_TIPO_TRIBUTACAO")->AsInteger();
    // Kind 3 gives index 2, "Outras". Kind 5 has no text here and leaves TRIBUTACAO as it was
    // until the view is read again.
    if (tributacao >= 1 && tributacao <= 4)
        campo(ds, "TRIBUTACAO")->SetAsString(QString::fromUtf8(kTributacoes[tributacao - 1]));
    // Only an empty observation on a new line is filled: typed text is kept, and one cleared
    // during an edit stays empty.
    if (campo(ds, "OBSERVACOES")->AsString().isEmpty() && ds->State() == TDataSetState::dsInsert)
        campo(ds, "OBSERVACOES")->SetValue(Observacao_Imposto(campo(MainTable, "CODIGO_EMPRESA")->AsFloat(), tributacao,
                                                              campo(ds, "CODIGO_TIPO_IMPOSTO")->AsFloat(), natureza));
}

// The entry date is locked when the configured cost date is later than it. Equal dates leave it
// open, and so does a missing value on either side.
void TF_Nota_Entrada_Detalhe_Novo::habilitaDataEntradaPorCusto()
{
    const QVariant custo = ValorConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    TField *entrada = MainTable->FieldByName(QStringLiteral("DATA_ENTRADA"));
    DBDateEdit1->setEnabled(!(!custo.isNull() && !entrada->IsNull() && custo.toDateTime() > entrada->AsDateTime()));
}
