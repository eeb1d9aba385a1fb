/*
 * Edits in a grid the amounts of one item's withholding that are not retained because of
 * suspension processes, and gives their sum to the caller. The constructor builds the query, its
 * update statements and the grid; FormShow then opens the query for the item, withholding type and
 * company received. Adding a row opens the search for its suspension at once, and the amount is
 * typed afterwards. Each post or deletion is applied to the database immediately, with no final
 * save. The caller reads the sum after the dialog closes, so the form must still exist then.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QBoxLayout>

namespace {

// The item's rows of one withholding, of processes of the head company of the note's company:
// the company a branch (not an associate) belongs to, or the company itself.
const char *const kProcessos =
    "SELECT /*PRG #1757*/ P.ID_ITEM_ENTRADA_PROCESSO, P.SEQUENCIAL_ITEM_ENTRADA, P.ID_REINF_PROCESSO_SUSPENSAO, P.TIPO, P.VALOR,\n"
    "       R.NUMERO_PROCESSO, CASE R.CODIGO_TIPO_PROCESSO WHEN 1 THEN 'Administrativo' WHEN 2 THEN 'Judicial' END DESCRICAO_TIPO_PROCESSO,\n"
    "       A.CODIGO_SUSPENSAO, A.CODIGO_INDICATIVO_SUSPENSAO, I.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO, A.DATA_DECISAO,\n"
    "       T.DESCRICAO DESCRICAO_PROCESSO\n"
    "  FROM NOVRA_MAT.ITEM_ENTRADA_PROCESSO P\n"
    "  JOIN NOVRA_FIS.REINF_PROCESSO_SUSPENSAO A ON A.ID_REINF_PROCESSO_SUSPENSAO = P.ID_REINF_PROCESSO_SUSPENSAO\n"
    "  JOIN NOVRA_FIS.REINF_PROCESSO R ON R.ID_REINF_PROCESSO = A.ID_REINF_PROCESSO\n"
    "  LEFT JOIN NOVRA_FIS.V_REINF_INDICATIVO_SUSPENSAO I ON I.CODIGO = A.CODIGO_INDICATIVO_SUSPENSAO\n"
    "  LEFT JOIN NOVRA_FIS.V_REINF_TIPO_PROCESSO T ON T.CODIGO = R.CODIGO_TIPO_PROCESSO\n"
    " WHERE P.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND P.TIPO = :TIPO\n"
    "   AND R.CODIGO_EMPRESA = NVL((SELECT MIN(F.CODIGO_EMPRESA) FROM NOVRA_FIS.FILIAL F\n"
    "                                WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA AND NVL(F.COLIGADA, 0) = 0), :CODIGO_EMPRESA)\n"
    " ORDER BY P.ID_ITEM_ENTRADA_PROCESSO";

// The suspensions a row may deduct, with what the grid shows of them.
const char *const kSuspensao =
    "SELECT /*PRG #1757*/ R.NUMERO_PROCESSO, CASE R.CODIGO_TIPO_PROCESSO WHEN 1 THEN 'Administrativo' WHEN 2 THEN 'Judicial' END DESCRICAO_TIPO_PROCESSO,\n"
    "       A.CODIGO_SUSPENSAO, I.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO, A.DATA_DECISAO\n"
    "  FROM NOVRA_FIS.REINF_PROCESSO_SUSPENSAO A\n"
    "  JOIN NOVRA_FIS.REINF_PROCESSO R ON R.ID_REINF_PROCESSO = A.ID_REINF_PROCESSO\n"
    "  LEFT JOIN NOVRA_FIS.V_REINF_INDICATIVO_SUSPENSAO I ON I.CODIGO = A.CODIGO_INDICATIVO_SUSPENSAO\n"
    " WHERE A.ID_REINF_PROCESSO_SUSPENSAO = :ID";

// An appended row counts as being edited too. The handlers test this before calling Post, Cancel
// or Edit, which depend on the dataset's state.
bool editando(TDataSet *ds) { return ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert; }

}  // namespace

// Stores the three keys and builds the controls without reading any rows; the query waits for
// FormShow.
TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(QWidget *AOwner, double pSequencialItemEntrada, const QString &pTipo,
                                                                               double pCodigoEmpresa)
    : TF_Single_Form5(AOwner), FSequencialItemEntrada(pSequencialItemEntrada), FCodigoEmpresa(pCodigoEmpresa), FTipo(pTipo)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Processos"));
    SetCaption(QStringLiteral("Valores não retidos por Processos Administrativos/Judiciais"));
    resize(900, 360);
    qryItemProcesso = NovaQuery(this, QStringLiteral("qryItemProcesso"), QString::fromUtf8(kProcessos));
    updItemProcesso = new TUpdateSQL(this);
    updItemProcesso->setObjectName(QStringLiteral("updItemProcesso"));
    // Only the table's own five columns are written. The process number, suspension and decision
    // date come from joined tables and are there for the grid.
    updItemProcesso->InsertSQL.SetText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO NOVRA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, ID_REINF_PROCESSO_SUSPENSAO, TIPO, VALOR)\n"
        "VALUES (:ID_ITEM_ENTRADA_PROCESSO, :SEQUENCIAL_ITEM_ENTRADA, :ID_REINF_PROCESSO_SUSPENSAO, :TIPO, :VALOR)"));
    // The OLD_ parameter carries the key as it was read, so the right row is found whatever the
    // current values are.
    updItemProcesso->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG #1757*/ NOVRA_MAT.ITEM_ENTRADA_PROCESSO SET VALOR = :VALOR, ID_REINF_PROCESSO_SUSPENSAO = :ID_REINF_PROCESSO_SUSPENSAO, TIPO = :TIPO,\n"
        "       SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
        " WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO"));
    updItemProcesso->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1757*/ FROM NOVRA_MAT.ITEM_ENTRADA_PROCESSO WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO"));
    // The query joins several tables, so its rows are written through the statements above.
    // Posting only puts a change in the cache; qryItemProcessoAfterPost sends it on.
    qryItemProcesso->SetCachedUpdates(true);
    qryItemProcesso->SetUpdateObject(updItemProcesso);
    qryItemProcesso->AfterOpen = [this](TDataSet *ds) { qryItemProcessoAfterOpen(ds); };
    qryItemProcesso->AfterInsert = [this](TDataSet *ds) { qryItemProcessoAfterInsert(ds); };
    qryItemProcesso->BeforePost = [this](TDataSet *ds) { qryItemProcessoBeforePost(ds); };
    qryItemProcesso->AfterPost = [this](TDataSet *ds) { qryItemProcessoAfterPost(ds); };
    // A deletion is cached like a post and needs the same handler to reach the database.
    qryItemProcesso->AfterDelete = [this](TDataSet *ds) { qryItemProcessoAfterPost(ds); };
    dsItemProcesso = new TDataSource(this);
    dsItemProcesso->setObjectName(QStringLiteral("dsItemProcesso"));
    dsItemProcesso->SetDataSet(qryItemProcesso);

    auto *v = new QVBoxLayout(Panel_Client);
    auto *topo = new TPanel(Panel_Client);
    TFormBuilder b(topo);
    // The two buttons add and remove process rows, whatever their names say.
    b_add_obj_custo_empenho = b.Botao(QStringLiteral("Adiciona"), "b_add_obj_custo_empenho");
    b_exc_obj_custo_empenho = b.Botao(QStringLiteral("Exclui   "), "b_exc_obj_custo_empenho");
    v->addWidget(topo);
    grdProcessosItemEntrada = new TcxGrid(Panel_Client);
    grdProcessosItemEntrada->setObjectName(QStringLiteral("grdProcessosItemEntrada"));
    grdProcessosItemEntradaDBTableView1 = grdProcessosItemEntrada->AddView();
    grdProcessosItemEntradaDBTableView1->setObjectName(QStringLiteral("grdProcessosItemEntradaDBTableView1"));
    const std::pair<const char *, const char *> colunas[] = {
        {"NUMERO_PROCESSO", "Processo"},
        {"DESCRICAO_TIPO_PROCESSO", "Tipo"},
        {"CODIGO_SUSPENSAO", "Código Indicativo"},
        {"DESCRICAO_INDICATIVO_SUSPENSAO", "Indicativo de Suspensão"},
        {"DATA_DECISAO", "Data Decisão"},
        {"VALOR", "Valor Retido"},
    };
    // Captions have accents and are read as UTF-8; as Latin-1 they would show wrong letters. Field
    // names are plain ASCII.
    for (const auto &c : colunas)
        grdProcessosItemEntradaDBTableView1->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 120);
    // Returns the grid's own column by reference, so the settings below change the grid itself.
    // The name must be one of those in colunas, since the index found is used directly.
    auto coluna = [this](const char *nome) -> TcxGridDBColumn & {
        return grdProcessosItemEntradaDBTableView1->Columns[size_t(grdProcessosItemEntradaDBTableView1->ColumnIndex(QString::fromLatin1(nome)))];
    };
    TcxGridDBColumn &processo = coluna("NUMERO_PROCESSO");
    processo.Width = 170;
    // The search button shows on every row, so the suspension of a stored row can be changed as
    // well as that of a new one.
    processo.ButtonVisible = [](TDataSet *, int) { return true; };
    processo.OnButtonClick = [this](QObject *s) { grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(s); };
    coluna("DESCRICAO_INDICATIVO_SUSPENSAO").Width = 240;
    // Only the amount is typed.
    TcxGridDBColumn &valor = coluna("VALOR");
    valor.Editing = true;
    // The footer shows the sum of the same field that valorTotalDosProcessos adds up for the
    // caller.
    valor.FooterKind = TcxSummaryKind::skSum;
    valor.FooterFormat = QStringLiteral("R$ ,0.00");
    grdProcessosItemEntradaDBTableView1->ColumnsChanged();
    grdProcessosItemEntradaDBTableView1->SetDataSource(dsItemProcesso);
    v->addWidget(grdProcessosItemEntrada, 1);
    b_add_obj_custo_empenho->OnClick = [this](QObject *s) { b_add_obj_custo_empenhoClick(s); };
    b_exc_obj_custo_empenho->OnClick = [this](QObject *s) { b_exc_obj_custo_empenhoClick(s); };
}

void TF_Nota_Entrada_Detalhe_Item_Processos::FormShow()
{
    TF_Single_Form5::FormShow();
    // Closed first so that the parameters apply to a fresh opening if the form is shown again.
    qryItemProcesso->Close();
    qryItemProcesso->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(FSequencialItemEntrada);
    qryItemProcesso->ParamByName(QStringLiteral("TIPO"))->SetAsString(FTipo);
    // The query turns this into the head company. If branch 12 is registered under company 1 and
    // is not an associate, the processes of company 1 are listed; if no such registration exists,
    // those of 12 itself. With several, the lowest company is taken.
    qryItemProcesso->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(FCodigoEmpresa);
    qryItemProcesso->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterOpen(TDataSet *ds)
{
    // The process number is shown in its groups and stored without the dots.
    ds->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->EditMask = QStringLiteral("9999999\\.99\\.9999\\.9\\.99\\.9999;0;_");
    // Changes only how the amount is shown; the stored value stays a plain number.
    ds->FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("R$ ,0.00");
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterInsert(TDataSet *ds)
{
    // The key is taken when the row is created and not by the insert statement, so the row in
    // memory already has it and can be changed or deleted later without reopening the query.
    ds->FieldByName(QStringLiteral("ID_ITEM_ENTRADA_PROCESSO"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_ITEM_ENTRADA_PROCESSO")));
    // The grid does not show the item or the type, so they are filled in here; without them the
    // row would not come back in this query.
    ds->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(FSequencialItemEntrada);
    ds->FieldByName(QStringLiteral("TIPO"))->SetAsString(FTipo);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoBeforePost(TDataSet *ds)
{
    // An amount is demanded only once a suspension has been chosen, and it must be above zero: an
    // empty, zero or negative amount is refused, 0.01 passes.
    if (ds->FieldByName(QStringLiteral("VALOR"))->AsFloat() <= 0 && !ds->FieldByName(QStringLiteral("ID_REINF_PROCESSO_SUSPENSAO"))->IsNull()) {
        MessageBox(QStringLiteral("O valor retido não foi informado"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        // Ends the post with a silent exception: the row stays in edit for correction, and
        // whatever called Post does not continue.
        Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoAfterPost(TDataSet *)
{
    // The pending change is sent first and the cache cleared only afterwards, so a failed
    // statement does not lose the row's changes.
    qryItemProcesso->ApplyUpdates();
    qryItemProcesso->CommitUpdates();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_add_obj_custo_empenhoClick(QObject *)
{
    // Settles the row still being edited before a new one is created. If that row has a suspension
    // but no amount, the post aborts here and nothing is appended.
    if (editando(qryItemProcesso))
        qryItemProcesso->Post();
    qryItemProcesso->Append();
    // The search opens straight away on the new row, which is in insert; leaving the search
    // without a choice cancels the row.
    grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(b_add_obj_custo_empenho);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_exc_obj_custo_empenhoClick(QObject *)
{
    if (qryItemProcesso->IsEmpty())
        return;
    // Fires AfterDelete, so the row is removed from the database at once and not when the dialog
    // closes.
    qryItemProcesso->Delete();
    grdProcessosItemEntradaDBTableView1->setFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(QObject *)
{
    // Serves both the add button and the button in the grid. The value returned is the
    // suspension's ID, used below as the key of the row.
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1757*/ A.ID_REINF_PROCESSO_SUSPENSAO \"ID\", R.NUMERO_PROCESSO \"Numero Processo\",\n"
                       "       I.DESCRICAO \"Indicativo Suspensão\",\n"
                       "       CASE R.CODIGO_TIPO_PROCESSO WHEN 1 THEN 'Administrativo' WHEN 2 THEN 'Judicial' END \"Tipo Processo\",\n"
                       "       R.INICIO_VALIDADE \"Inicio Validade\", R.FIM_VALIDADE \"Fim Validade\"\n"
                       "  FROM NOVRA_FIS.REINF_PROCESSO_SUSPENSAO A\n"
                       "  JOIN NOVRA_FIS.REINF_PROCESSO R ON R.ID_REINF_PROCESSO = A.ID_REINF_PROCESSO\n"
                       "  LEFT JOIN NOVRA_FIS.V_REINF_INDICATIVO_SUSPENSAO I ON I.CODIGO = A.CODIGO_INDICATIVO_SUSPENSAO"),
        1, 2, 1, pgWordSearch);
    // On a stored row being edited, Cancel also drops its unposted changes; on a row that is only
    // being browsed nothing happens.
    if (id.isNull()) {
        // Nothing chosen: a row just appended goes away.
        if (editando(qryItemProcesso))
            qryItemProcesso->Cancel();
        return;
    }
    auto q = NovaConsulta(QString::fromUtf8(kSuspensao));
    q->ParamByName(QStringLiteral("ID"))->SetValue(id);
    q->Open();
    // A new row is already in insert and is left so; a stored row whose button was clicked has to
    // enter edit first.
    if (!editando(qryItemProcesso))
        qryItemProcesso->Edit();
    // This is the only value of the choice that gets stored. The row is not posted here, because
    // its amount may still have to be typed.
    qryItemProcesso->FieldByName(QStringLiteral("ID_REINF_PROCESSO_SUSPENSAO"))->SetValue(id);
    // The joined columns would not follow the new key until the query is reopened, so they are
    // copied by hand for the grid to show the chosen process.
    for (const char *c : {"NUMERO_PROCESSO", "DESCRICAO_TIPO_PROCESSO", "CODIGO_SUSPENSAO", "DESCRICAO_INDICATIVO_SUSPENSAO", "DATA_DECISAO"})
        qryItemProcesso->FieldByName(QString::fromLatin1(c))->SetValue(q->FieldByName(QString::fromLatin1(c))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClick(QObject *sender)
{
    // A changed row is posted before closing, so that its amount enters the sum. If the post is
    // refused, its exception skips the call below and the dialog stays open; a row in edit with
    // nothing changed is not posted.
    if (qryItemProcesso->Active() && editando(qryItemProcesso) && qryItemProcesso->Modified())
        qryItemProcesso->Post();
    TF_Single_Form5::B_SairClick(sender);
}

double TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos()
{
    double total = 0;
    // A query that was never opened counts as no processes, giving 0.
    if (!qryItemProcesso->Active())
        return total;
    // Goes through the rows of this item and type only, so the principal and additional sums never
    // mix. Rows of 100 and 50.50 return 150.50. The cursor is left at the end of the rows.
    for (qryItemProcesso->First(); !qryItemProcesso->Eof(); qryItemProcesso->Next())
        total += qryItemProcesso->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    return total;
}
