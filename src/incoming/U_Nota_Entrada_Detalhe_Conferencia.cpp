// "Conferência" of the incoming-invoice detail: the note's divergences, their write-off (directly
// with a justification, or by an approval request), their reopening, and the purchasing
// console's analysis. The request row and the note's justification, like each analysis update
// with the note's reading, go to the database as one unit: a failure leaves neither half.
#include "db/DataSource.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Consulta_Divergencia_Baixar.h"
#include "incoming/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/FormBuilder.h"
#include "vcl/cxGrid.h"

#include <QVBoxLayout>
#include <memory>

using namespace nota_entrada;

namespace {

// These captions also hold state: `b_EnviarAnaliseClick` compares the button's caption with
// `kDesfazer` to decide between sending and undoing. Setting the button to any other text makes
// the next click a send.
const QString kEnviar = QStringLiteral("Enviar para Análise");
const QString kDesfazer = QStringLiteral("Desfazer Envio");

// A stop of the conference: its box, then a silent abort.
[[noreturn]] void para(const QString &mensagem, int icone, const QString &titulo)
{
    // Callers count on this never returning: they put no `else` or `return` after it, and the code
    // below a call assumes the condition did not hold. `informa` behaves the same way, though it
    // lacks the attribute.
    MessageBox(mensagem, titulo, MB_OK | icone);
    Abort();
}

void informa(const QString &mensagem) { para(mensagem, MB_ICONINFORMATION, QStringLiteral("Informação")); }

// Builds a read-only grid over a query, with the page as owner of the data source and the grid.
// The grid's name comes from the view's, so "view_Conferencia" gives "grd_Conferencia". On a page
// without a layout the grid is created but not placed.
TcxGridDBTableView *grade(QWidget *pai, TQuery *q, const char *nome)
{
    auto *fonte = new TDataSource(pai);
    fonte->SetDataSet(q);
    auto *g = new TcxGrid(pai);
    g->setObjectName(QString::fromLatin1(nome).replace(QStringLiteral("view_"), QStringLiteral("grd_")));
    TcxGridDBTableView *v = g->AddView();
    v->setObjectName(QString::fromLatin1(nome));
    v->ReadOnly = true;
    v->SetDataSource(fonte);
    if (pai->layout())
        pai->layout()->addWidget(g);
    return v;
}

}  // namespace

// Sets up the conference tab in dependency order: queries first, then the grids bound to them,
// then columns and handlers. The queries are only defined here; they are opened for the current
// note when the tab or one of its pages is shown.
void TF_Nota_Entrada_Detalhe_Novo::montaConferencia()
{
    // Shared by `Q_Compra` and `Q_DivergenciaCompra`, which is why both grids can use the same
    // columns. Position matters: `Q_Compra` sorts by its fifth column, the divergence id, so a
    // column inserted before it silently changes the order.
    const QString divergencia = QStringLiteral("D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO, D.ID_NOTA_ENTRADA_DIVERGENCIA, N.SITUACAO SITUACAO_NOTA");
    // Only one half of the union returns rows, chosen by :CONSOLE. Both call a divergence 'R' once
    // the note is F, C or R; the console half also does so when its analysis item is approved. On
    // a note in 'D' with an approved item, the first half gives 'P' and the second 'R'. The LEFT
    // JOIN keeps divergences never sent to analysis, which stay 'P' while the note is open.
    Q_Compra = NovaQuery(this, QStringLiteral("Q_Compra"),
                         QStringLiteral("SELECT /*PRG #1754*/ %1,\n"
                                        "       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') THEN 'R' ELSE 'P' END SITUACAO\n"
                                        "  FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
                                        "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
                                        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND :CONSOLE = 0\n"
                                        "UNION ALL\n"
                                        "SELECT %1,\n"
                                        "       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') OR O.SITUACAO = 'A' THEN 'R' ELSE 'P' END SITUACAO\n"
                                        "  FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
                                        "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
                                        "  LEFT JOIN NOVRA_MAT.NOTA_ENTRADA_OCORR_ITEM O ON O.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA\n"
                                        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND :CONSOLE = 1\n"
                                        " ORDER BY 5")
                                 .arg(divergencia));
    // The console setting belongs to the note's company, so it is read again at each opening; a
    // value bound once would outlive a move to a note of another company.
    Q_Compra->BeforeOpen = [this](TDataSet *) {
        Q_Compra->ParamByName(QStringLiteral("CONSOLE"))->SetAsInteger(consoleDivergencia() ? 1 : 0);
    };
    // The inner joins limit this list to divergences that belong to an occurrence not yet
    // resolved. It is empty for a note never sent to analysis, and `pgcConferenciaChange` uses
    // that to disable the send button.
    Q_DivergenciaCompra = NovaQuery(this, QStringLiteral("Q_DivergenciaCompra"),
                                    QStringLiteral("SELECT /*PRG #1754*/ %1, OC.ID_NOTA_ENTRADA_OCORRENCIA,\n"
                                                   "       CASE OC.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'A' THEN 'Aguardando Aprovação' WHEN 'R' THEN 'Resolvida' END "
                                                   "SITUACAO_OCORRENCIA\n"
                                                   "  FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
                                                   "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
                                                   "  JOIN NOVRA_MAT.NOTA_ENTRADA_OCORR_ITEM I ON I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA\n"
                                                   "  JOIN NOVRA_MAT.NOTA_ENTRADA_OCORRENCIA OC ON OC.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA\n"
                                                   " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND OC.SITUACAO <> 'R'\n"
                                                   " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA")
                                            .arg(divergencia));
    // The counterpart of `Q_DivergenciaCompra`: here the occurrence must be 'R'. The item's own
    // state is separate, so a resolved occurrence can list both approved and rejected items. The
    // LEFT JOIN keeps items that have no catalogued occurrence.
    Q_ItensOcorencias = NovaQuery(
            this, QStringLiteral("Q_ItensOcorencias"),
            QStringLiteral("SELECT /*PRG #1754*/ I.ID_NOTA_ENTRADA_OCORR_ITEM, I.ID_NOTA_ENTRADA_OCORRENCIA, I.ID_NOTA_ENTRADA_DIVERGENCIA,\n"
                           "       I.ID_OCORRENCIAS_COMPRAS, OC.DESCRICAO OCORRENCIA, I.JUSTIFICATIVA, I.USUARIO_CRIACAO, I.DATA_CRIACAO,\n"
                           "       I.USUARIO_APROVACAO, I.DATA_APROVACAO, D.DESCRICAO DIVERGENCIA,\n"
                           "       CASE I.TIPO_DIVERGENCIA WHEN 'NO' THEN 'Nota Entrada x Ordem Compra' WHEN 'NF' THEN 'Nota Entrada x Físico' END TIPO,\n"
                           "       CASE I.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'N' THEN 'Aguardando Aprovação' WHEN 'A' THEN 'Aprovada'\n"
                           "            WHEN 'R' THEN 'Reprovada' END DESCRICAO,\n"
                           "       I.NECESSITA_DEVOLUCAO_INTEGRAL, I.NECESSITA_AJUSTES, I.NECESSITA_COMPLEMENTO, I.NECESSITA_DEVOLUCAO_PARCIAL,\n"
                           "       I.ACEITA_ENTREGA_PARCIAL\n"
                           "  FROM NOVRA_MAT.NOTA_ENTRADA_OCORR_ITEM I\n"
                           "  JOIN NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA D ON D.ID_NOTA_ENTRADA_DIVERGENCIA = I.ID_NOTA_ENTRADA_DIVERGENCIA\n"
                           "  JOIN NOVRA_MAT.NOTA_ENTRADA_OCORRENCIA O ON O.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA\n"
                           "  LEFT JOIN NOVRA_MAT.OCORRENCIAS_COMPRAS OC ON OC.ID_OCORRENCIAS_COMPRAS = I.ID_OCORRENCIAS_COMPRAS\n"
                           " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND O.SITUACAO = 'R'\n"
                           " ORDER BY I.ID_NOTA_ENTRADA_OCORRENCIA, I.ID_NOTA_ENTRADA_OCORR_ITEM"));
    // Only its emptiness is used: a single 'RF' row is enough for `b_baixarClick` to refuse the
    // write-off under stock control version 2.
    Q_Divergencias = NovaQuery(this, QStringLiteral("Q_Divergencias"),
                               QStringLiteral("SELECT /*PRG #1754*/ D.ID_NOTA_ENTRADA_DIVERGENCIA FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
                                              " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO_DIVERGENCIA = 'RF'"));
    // The latest request first: it is the one the panel shows and the screen follows.
    qryWorkflow = NovaQuery(this, QStringLiteral("qryWorkflow"),
                            QStringLiteral("SELECT /*PRG #1754*/ W.ID_APROVACAO_DIVERG_WORKFLOW, W.DATA, W.USUARIO, W.SITUACAO,\n"
                                           "       CASE W.SITUACAO WHEN 'A' THEN 'Aprovado' WHEN 'R' THEN 'Reprovado' WHEN 'V' THEN 'Vistado' ELSE 'Pendente' END "
                                           "DESCRICAO_SITUACAO,\n"
                                           "       W.JUSTIFICATIVA\n"
                                           "  FROM NOVRA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW W\n"
                                           " WHERE W.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                           " ORDER BY W.ID_APROVACAO_DIVERG_WORKFLOW DESC"));

    // `grade` places its grid only when the page has a layout, and the panels below are added
    // through it, so one is created when missing. The page name must exist on the form, since the
    // result is used without a test.
    auto pagina = [this](const char *nome) {
        auto *aba = PageControlConferencia->findChild<TTabSheet *>(QString::fromLatin1(nome));
        if (!aba->layout())
            new QVBoxLayout(aba);
        return aba;
    };
    {
        TTabSheet *aba = pagina("tsDivergenciasNota");
        view_Conferencia = grade(aba, Q_Compra, "view_Conferencia");
        Panel36 = new TPanel(aba);
        Panel36->setObjectName(QStringLiteral("Panel36"));
        TFormBuilder b(Panel36);
        b.Rotulo(QStringLiteral("Data da Baixa"));
        b.Texto("DBTextDataBaixa", "DATA_BAIXA_DIVERGENCIA");
        b.Rotulo(QStringLiteral("Usuário"));
        b.Texto("DBTextUsuarioBaixa", "USUARIO_BAIXA_DIVERGENCIA");
        b.Linha();
        b.Rotulo(QStringLiteral("Justificativa"));
        b.Texto("DBTextJustificativaBaixa", "JUSTIFICATIVA_BAIXA_DIVERGEN", 3);
        aba->layout()->addWidget(Panel36);
        // Plain labels: the note's binding reaches every data-aware text of the form.
        pnlWorkflow = new TPanel(aba);
        pnlWorkflow->setObjectName(QStringLiteral("pnlWorkflow"));
        TFormBuilder w(pnlWorkflow);
        w.Rotulo(QStringLiteral("Data"));
        lblWorkflowData = w.Rotulo(QString(), "lblWorkflowData");
        w.Rotulo(QStringLiteral("Usuário"));
        lblWorkflowUsuario = w.Rotulo(QString(), "lblWorkflowUsuario");
        w.Rotulo(QStringLiteral("Situação"));
        lblWorkflowSituacao = w.Rotulo(QString(), "lblWorkflowSituacao");
        w.Linha();
        w.Rotulo(QStringLiteral("Justificativa"));
        lblWorkflowJustificativa = w.Rotulo(QString(), "lblWorkflowJustificativa");
        // This panel and `Panel36` are alternatives: `verificaWorkflow` shows one and hides the
        // other according to how the company writes off divergences.
        pnlWorkflow->setVisible(false);
        aba->layout()->addWidget(pnlWorkflow);
    }
    {
        TTabSheet *aba = pagina("tsDivergenciasCompra");
        view_DivergenciaCompra = grade(aba, Q_DivergenciaCompra, "view_DivergenciaCompra");
        lblOcorrencia = new TLabel(aba);
        lblOcorrencia->setObjectName(QStringLiteral("lblOcorrencia"));
        aba->layout()->addWidget(lblOcorrencia);
    }
    view_ItensOcorrencias = grade(pagina("tsDivergenciasResolvidas"), Q_ItensOcorencias, "view_ItensOcorrencias");
    for (TcxGridDBTableView *v : {view_Conferencia, view_DivergenciaCompra}) {
        v->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50);
        v->AddColumn(QStringLiteral("OCORRENCIA"), QStringLiteral("Ocorrência"), 440);
        v->AddColumn(QStringLiteral("VALOR_A"), QStringLiteral("Valor A"), 110);
        v->AddColumn(QStringLiteral("VALOR_B"), QStringLiteral("Valor B"), 110);
        v->ColumnsChanged();
        TF_Consulta_Divergencia_Detalhe_Novo::PintaDivergencias(v);
    }
    // Titles are read as UTF-8 because of their accents, while field names are plain ASCII. The
    // repeated "Usuário" and "Data" headings stand first for the item's creation and then for its
    // approval.
    for (const auto &c : std::initializer_list<std::pair<const char *, const char *>>{
                 {"OCORRENCIA", "Ocorrência"}, {"JUSTIFICATIVA", "Justificativa"}, {"USUARIO_CRIACAO", "Usuário"}, {"DATA_CRIACAO", "Data"},
                 {"USUARIO_APROVACAO", "Usuário"}, {"DATA_APROVACAO", "Data"}, {"DIVERGENCIA", "Divergência"}, {"TIPO", "Tipo"},
                 {"DESCRICAO", "Descrição"}})
        view_ItensOcorrencias->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 110);
    view_ItensOcorrencias->ColumnsChanged();

    // Both start disabled and are released by `verificaWorkflow`: the write-off by the note's
    // situation, the reopening by a request under way.
    b_baixar->setEnabled(false);
    b_reabrir->setEnabled(false);
    b_baixar->setToolTip(QStringLiteral("Baixa as divergências da nota"));
    b_reabrir->setToolTip(QStringLiteral("Liberar alteração nota"));
    b_baixar->OnClick = [this](QObject *s) { b_baixarClick(s); };
    b_reabrir->OnClick = [this](QObject *s) { b_reabrirClick(s); };
    btnEnviarAnalise->OnClick = [this](QObject *s) { b_EnviarAnaliseClick(s); };
    BaixarDivergencias1->OnClick = [this](QObject *) { b_baixarClick(b_baixar); };
    ReabrirDivergencias1->OnClick = [this](QObject *) { b_reabrirClick(b_reabrir); };
    PageControlConferencia->OnChange = [this](QObject *) { pgcConferenciaChange(); };
    // The signal fires for every tab of the main control, so the active page is checked before the
    // conference queries are run.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->ActivePage() == TabSheetConferencia)
            TabSheetConferenciaShow();
    });
    montaRecepcaoFisica();
    montaProtocolo();
}

// The column name is written into the SQL text, so only fixed names from the code may be passed.
// MAX without grouping returns exactly one row, and NVL turns a missing company or a null setting
// into 0, so no end-of-data test is needed. Each call queries again and follows the current note's
// company.
int TF_Nota_Entrada_Detalhe_Novo::parametroNotaEntrada(const char *coluna)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(MAX(%1), 0) FROM NOVRA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")
                                  .arg(QString::fromLatin1(coluna)));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo(MainTable, "CODIGO_EMPRESA")->Value());
    q->Open();
    return q->Fields(0)->AsInteger();
}

bool TF_Nota_Entrada_Detalhe_Novo::consoleDivergencia() { return parametroNotaEntrada("UTILIZA_CONSOLE_DIVERGENCIA") == 1; }

// Zero means a direct write-off with a justification; any other value sends it through an approval
// request.
int TF_Nota_Entrada_Detalhe_Novo::formaBaixarDivergencia() { return parametroNotaEntrada("FORMA_BAIXAR_DIVERGENCIA"); }

// Returns the latest request's display text, since the query sorts by descending id, or an empty
// string when there is no request or the query is closed. `verificaWorkflow` compares these very
// words, so a label changed in the query's CASE must change there too.
QString TF_Nota_Entrada_Detalhe_Novo::situacaoWorkflow()
{
    if (!qryWorkflow->Active() || qryWorkflow->IsEmpty())
        return QString();
    return qryWorkflow->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString();
}

// The console's pages are shown or hidden before anything is loaded, and `Q_Compra` is reopened
// before `pgcConferenciaChange`, which then filters it for the active page.
void TF_Nota_Entrada_Detalhe_Novo::TabSheetConferenciaShow()
{
    if (!MainTable || !MainTable->Active())
        return;
    const bool console = consoleDivergencia();
    for (const char *nome : {"tsDivergenciasCompra", "tsDivergenciasResolvidas"})
        PageControlConferencia->findChild<TTabSheet *>(QString::fromLatin1(nome))->SetTabVisible(console);
    reabreNaNota(Q_Compra);
    // `isHidden` tells whether the group itself was hidden, whereas `isVisible` would also be
    // false when merely a parent is not on screen.
    if (!GrRecepcaoFisica->isHidden())
        abreRecepcaoFisica();
    pgcConferenciaChange();
}

void TF_Nota_Entrada_Detalhe_Novo::pgcConferenciaChange()
{
    if (!MainTable || !MainTable->Active())
        return;
    // The filter is dropped on every page change, so the pending-only view of the purchasing page
    // does not carry over to the note's full list.
    Q_Compra->SetFiltered(false);
    TTabSheet *aba = PageControlConferencia->ActivePage();
    const QString nome = aba ? aba->objectName() : QString();
    if (nome == QLatin1String("tsDivergenciasCompra")) {
        // Only the pending ones go to analysis.
        Q_Compra->SetFilter(QStringLiteral("SITUACAO = 'P' "));
        Q_Compra->SetFiltered(true);
        btnEnviarAnalise->setEnabled(true);
    }
    // Without the console the filter above is all that is needed; the queries below serve the
    // console's pages only.
    if (!consoleDivergencia())
        return;
    if (nome == QLatin1String("tsDivergenciasNota")) {
        reabreNaNota(Q_Compra);
    } else if (nome == QLatin1String("tsDivergenciasCompra")) {
        reabreNaNota(Q_DivergenciaCompra);
        // Overrides the enabling done above: with the console on, the button follows whether the
        // note has divergences in an open occurrence.
        btnEnviarAnalise->setEnabled(!Q_DivergenciaCompra->IsEmpty());
        // A note in 'O' is already under analysis, so the button offers the undo; in any other
        // situation it offers the send.
        btnEnviarAnalise->SetCaption(campo(MainTable, "SITUACAO_NOTA")->AsString() == QLatin1String("O") ? kDesfazer : kEnviar);
        lblOcorrencia->setText(Q_DivergenciaCompra->IsEmpty()
                                       ? QString()
                                       : QStringLiteral("ID Ocorrência: ") + Q_DivergenciaCompra->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_OCORRENCIA"))->AsString()
                                                 + QStringLiteral("  ") + Q_DivergenciaCompra->FieldByName(QStringLiteral("SITUACAO_OCORRENCIA"))->AsString());
    } else if (nome == QLatin1String("tsDivergenciasResolvidas")) {
        reabreNaNota(Q_ItensOcorencias);
    }
}

// False means the dialog was not confirmed, and `justificativa` is then left untouched. An empty
// text confirmed with OK is returned as it is. The form is released on either path.
bool TF_Nota_Entrada_Detalhe_Novo::pedeJustificativa(QString &justificativa)
{
    std::unique_ptr<TF_Consulta_Divergencia_Baixar> dialogo(CreateForm<TF_Consulta_Divergencia_Baixar>(this));
    if (dialogo->ShowModal() != mrOk)
        return false;
    justificativa = dialogo->Memo1->Text();
    return true;
}

// The gate of the direct write-off: it returns only when the note has no divergence of type 'O',
// and otherwise aborts the whole click, so the caller needs no result.
void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertenciaObrigatoria()
{
    validarNota();
    // Every mandatory finding, resolved or not, as for the workflow.
    if (contaDivergencias("TIPO = 'O'") > 0)
        informa(QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\""));
}

// The condition is pasted after an AND, so one containing OR must bring its own parentheses. A
// condition such as `SITUACAO <> 'P'` does not count rows whose SITUACAO is null, because the
// comparison is then unknown.
int TF_Nota_Entrada_Detalhe_Novo::contaDivergencias(const char *condicao)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                                         " WHERE SEQUENCIAL_NOTA_ENTRADA = :K AND %1").arg(QString::fromLatin1(condicao)));
    q->ParamByName(QStringLiteral("K"))->SetValue(notaFechamento());
    q->Open();
    return q->Fields(0)->AsInteger();
}

// Creates the approval request for a note that has warnings. With no 'A' divergence, or with the
// justification cancelled, it returns without writing anything, and the caller goes on to refresh
// the workflow panel either way. The note's situation is not changed here; only its justification
// is.
void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertencia()
{
    validarNota();
    // Every mandatory finding, resolved or not: the approvers see warnings only.
    if (contaDivergencias("TIPO = 'O'") > 0)
        informa(QStringLiteral("Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo \"Obrigatório!\""));
    if (contaDivergencias("TIPO = 'A'") == 0)
        return;
    QString justificativa;
    if (!pedeJustificativa(justificativa))
        return;
    TDataSet *n = MainTable;
    // Kept because rolling back the database does not restore the field in memory; the handler
    // below puts this value back.
    const QVariant antes = campo(MainTable, "JUSTIFICATIVA_BAIXA_DIVERGEN")->Value();
    UnidadeTrabalho unidade(MainTable->database(), QStringLiteral("NOVRA_BAIXA_DIVERGENCIA_WORKFLOW"));
    try {
        auto w = NovaConsulta(QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW\n"
                                             "       (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO, JUSTIFICATIVA)\n"
                                             "VALUES (:ID, :NOTA, :DATA, :USUARIO, 'P', :JUSTIFICATIVA)"));
        // The id comes from a sequence, and `qryWorkflow` takes the highest id as the latest
        // request, so the new row becomes the one the screen follows.
        w->ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("novra_mat.sq_aprovacao_diverg_workflow")));
        w->ParamByName(QStringLiteral("NOTA"))->SetValue(notaFechamento());
        w->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
        w->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
        w->ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(justificativa);
        w->ExecSQL();
        if (!editando(n))
            n->Edit();
        campo(MainTable, "JUSTIFICATIVA_BAIXA_DIVERGEN")->SetAsString(justificativa);
        // The note is posted inside the unit, after the request's insert, so an error in either
        // step reaches the handler before anything is confirmed.
        Grava();
    } catch (...) {
        // The database is undone first, then the old justification returns to the screen, and the
        // error goes on to the caller. Without the rethrow, `b_baixarClick` would continue as if
        // the request existed.
        unidade.desfaz();
        if (!editando(n))
            n->Edit();
        campo(MainTable, "JUSTIFICATIVA_BAIXA_DIVERGEN")->SetValue(antes);
        throw;
    }
    unidade.confirma();
    // The note is left in edit state here as on the failure path, so the user can keep working on
    // it.
    if (!editando(n))
        n->Edit();
}

// Runs its refusals from the general to the particular: physical receipt, user permission, then
// mandatory divergences. Each one aborts before the note is changed. What follows depends on the
// company's setting: an approval request, or closing the note directly.
void TF_Nota_Entrada_Detalhe_Novo::b_baixarClick(QObject *)
{
    TDataSet *n = MainTable;
    // Reset first, so a click that stops at any check below leaves no webhook requested from an
    // earlier operation.
    EnviaWebHooks = QStringLiteral("N");
    reabreNaNota(Q_Divergencias);
    if (!Q_Divergencias->IsEmpty() && ValorConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt() == 2)
        para(QStringLiteral("Não é possível baixar divergências do tipo Recepção Física."), MB_ICONWARNING, QStringLiteral("Aviso"));

    const QVariant empresa = campo(MainTable, "CODIGO_EMPRESA")->Value();
    const QVariant permite = BuscaValor(QStringLiteral("NOVRA_MAT.PARAMETRO_MATERIAIS"), QStringLiteral("PERMITE_BAIXAR_DIVERGENCIA_NE"),
                                        QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    // A missing or null setting converts to 0, and the write-off then goes on without asking for a
    // login.
    if (permite.toInt() == 1) {
        // Whoever logs in answers for the write-off: the right is theirs, not the typist's.
        std::unique_ptr<TF_Login_Confirmacao> login(CreateForm<TF_Login_Confirmacao>(this));
        login->ShowModal();
        if (!login->conectou)
            Abort();
        // Only the typed user is trimmed and put in capitals, so the table must hold names in
        // capitals and without outer spaces to match. No row for this user and company stops the
        // write-off.
        auto u = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP\n"
                                             " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND USUARIO = TRIM(UPPER(:USUARIO))"));
        u->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
        u->ParamByName(QStringLiteral("USUARIO"))->SetAsString(login->current_user);
        u->Open();
        if (u->Fields(0)->AsInteger() == 0)
            para(QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de Materiais, aba Compras, sub-aba Usuários!"),
                 MB_ICONWARNING, QStringLiteral("Aviso"));
    }

    // The panel is refreshed after the request is made, so a new pending request locks the screen
    // at once. The direct closing below is not reached on this path.
    if (formaBaixarDivergencia() != 0) {
        verificaAdvertencia();
        verificaWorkflow();
        return;
    }
    verificaAdvertenciaObrigatoria();
    QString justificativa;
    if (pedeJustificativa(justificativa)) {
        // The note's state is stored before the first field changes; taken any later, a failed
        // save would bring back a partly changed note.
        SituacaoNota guardada;
        guardada.guarda(n);
        // User and time come from the database in one query, so the write-off does not depend on
        // the workstation's clock.
        auto agora = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ USER USUARIO, SYSDATE DATA FROM DUAL"));
        agora->Open();
        if (!editando(n))
            n->Edit();
        campo(MainTable, "USUARIO_BAIXA_DIVERGENCIA")->SetValue(agora->FieldByName(QStringLiteral("USUARIO"))->Value());
        campo(MainTable, "DATA_BAIXA_DIVERGENCIA")->SetValue(agora->FieldByName(QStringLiteral("DATA"))->Value());
        campo(MainTable, "JUSTIFICATIVA_BAIXA_DIVERGEN")->SetAsString(justificativa);
        campo(MainTable, "DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("FECHADA"));
        campo(MainTable, "SITUACAO")->SetAsString(QStringLiteral("F"));
        // Set just before the save and withdrawn in the handler if the save fails, so the request
        // exists only together with a posted closing.
        EnviaWebHooks = QStringLiteral("S");
        Tipo_Operacao = QStringLiteral("I");
        try {
            Grava();
        } catch (...) {
            // Nothing posted: the note on screen keeps what it had, and no webhook waits.
            EnviaWebHooks = QStringLiteral("N");
            guardada.devolve(n);
            throw;
        }
        n->Edit();
    }
    // Also reached when the justification was cancelled, so the situation is read again and not
    // assumed: F, C or R locks the screen, and any other value leaves it open.
    const QString s = situacao();
    if (s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R"))
        ativaDesativaTela(true);
    else
        ativaDesativaTela(false);
}

void TF_Nota_Entrada_Detalhe_Novo::b_reabrirClick(QObject *)
{
    validarNota();
    verificaWorkflow();
}

// Brings the whole form into line with the latest approval request. With direct write-off it only
// swaps the panels. Otherwise a request in progress locks the note, an approved one leaves the
// controls as they are, and no request at all opens the fields again, some of them only while
// inserting.
void TF_Nota_Entrada_Detalhe_Novo::verificaWorkflow()
{
    if (!MainTable || !MainTable->Active())
        return;
    if (formaBaixarDivergencia() == 0) {
        b_reabrir->setEnabled(false);
        b_reabrir->setVisible(false);
        ReabrirDivergencias1->setEnabled(false);
        Panel36->setVisible(true);
        pnlWorkflow->setVisible(false);
        return;
    }
    b_reabrir->setVisible(true);
    Panel36->setVisible(false);
    pnlWorkflow->setVisible(true);
    // Reopened before `situacaoWorkflow` is called, which reads this query's first row and would
    // otherwise answer for an earlier request.
    reabreNaNota(qryWorkflow);
    const bool pedido = !qryWorkflow->IsEmpty();
    // With no request the labels receive empty text, so nothing from the previously shown note
    // stays on the panel.
    auto texto = [this, pedido](const char *c) { return pedido ? qryWorkflow->FieldByName(QString::fromLatin1(c))->AsString() : QString(); };
    lblWorkflowData->setText(texto("DATA"));
    lblWorkflowUsuario->setText(texto("USUARIO"));
    lblWorkflowSituacao->setText(texto("DESCRICAO_SITUACAO"));
    lblWorkflowJustificativa->setText(texto("JUSTIFICATIVA"));
    // The button's caption tells whether the note can still be closed. Under any other caption the
    // fields are not touched and only the reopening is disabled. `b_EnviarAnaliseClick` sets this
    // same text, ampersand included.
    if (b_conferir_nota->Caption() != QLatin1String("&Fechar Nota")) {
        b_reabrir->setEnabled(false);
        return;
    }
    const QString situacaoPedido = situacaoWorkflow();
    // A rejected request still locks the note, like a pending or endorsed one. The query labels
    // unknown codes 'Pendente', so those lock it as well.
    const bool emAndamento = situacaoPedido == QLatin1String("Reprovado") || situacaoPedido == QLatin1String("Pendente")
                             || situacaoPedido == QLatin1String("Vistado");
    const bool inserindo = MainTable->State() == TDataSetState::dsInsert;
    auto pinta = [](QWidget *w, bool habilitado) {
        w->setEnabled(habilitado);
        SetColor(w, habilitado ? clr::clWindow : clr::clMenu);
    };
    if (emAndamento) {
        // A request under way locks the note: only reopening the divergences is left.
        FecharNota1->setEnabled(false);
        BaixarDivergencias1->setEnabled(false);
        ReabrirDivergencias1->setEnabled(true);
        // The search goes through every descendant of the form, not just this tab. The first
        // matching test decides, so a control fitting two of them follows the earlier one. Of the
        // speed buttons only new, save and exit stay usable; of the push buttons, only
        // `b_reabrir`.
        for (QWidget *w : findChildren<QWidget *>()) {
            if (qobject_cast<TDBEdit *>(w) || qobject_cast<TCustomMemo *>(w) || qobject_cast<TDBMemo *>(w) || qobject_cast<TDBLookupComboBox *>(w)
                || qobject_cast<TDBDateEdit *>(w) || qobject_cast<TEdit *>(w) || qobject_cast<QComboBox *>(w))
                pinta(w, false);
            else if (qobject_cast<TCustomRadioGroup *>(w))
                w->setEnabled(false);
            else if (auto *sb = qobject_cast<TSpeedButton *>(w))
                sb->setEnabled(sb == B_Novo || sb == B_Grava || sb == B_Sair);
            else if (auto *b = qobject_cast<QPushButton *>(w))
                b->setEnabled(b == b_reabrir);
        }
        return;
    }
    if (!situacaoPedido.isEmpty())
        return;  // approved: the note is free as it is
    FecharNota1->setEnabled(true);
    BaixarDivergencias1->setEnabled(true);
    ReabrirDivergencias1->setEnabled(false);
    // Three groups of fields escape the general release. `fixos` stay disabled, `proprios` keep
    // whatever state they have, and `emitente` are released only while a note is being inserted,
    // so the supplier of an existing note is not opened from here.
    const QStringList fixos = {QStringLiteral("NOTA_ENTRADA"), QStringLiteral("DOCUMENTO"), QStringLiteral("NUMERO_COMPLEMENTO"),
                               QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("ESPECIE"), QStringLiteral("SERIE")};
    const QStringList proprios = {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QStringLiteral("FRETE"),
                                  QStringLiteral("CODIGO_INDICE"), QStringLiteral("SUBSTITUICAO_ICMS")};
    const QStringList emitente = {QStringLiteral("CGC_FORNECEDOR"), QStringLiteral("CODIGO_FORNECEDOR")};
    for (QWidget *w : findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<TDBEdit *>(w)) {
            // The name is put in capitals because the lists above are and `contains` compares
            // case.
            const QString c = e->DataLink.FieldName().toUpper();
            if (proprios.contains(c))
                continue;
            if (emitente.contains(c)) {
                if (inserindo)
                    pinta(e, true);
                continue;
            }
            e->setEnabled(!fixos.contains(c));
            SetColor(e, clr::clWindow);
        } else if (auto *d = qobject_cast<TDBDateEdit *>(w)) {
            // Only the two named dates can be typed, and only on a new note; the other date edits
            // are always disabled here.
            pinta(d, inserindo && (d == DBDateEdit1 || d == dbDataEmissao));
        } else if (qobject_cast<TCustomMemo *>(w) || qobject_cast<TDBMemo *>(w) || qobject_cast<TDBLookupComboBox *>(w) || qobject_cast<TEdit *>(w)
                   || qobject_cast<QComboBox *>(w)) {
            pinta(w, true);
        } else if (qobject_cast<TCustomRadioGroup *>(w)) {
            w->setEnabled(true);
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            b->setEnabled(b != b_reabrir);
        }
    }
    const QString s = situacao();
    // Must follow the loop, which has just enabled every push button except `b_reabrir`. A note in
    // 'D' can be written off, one in 'V' only when it is not being inserted, and in any other
    // situation the button is turned off again.
    b_baixar->setEnabled(s == QLatin1String("D") || (s == QLatin1String("V") && !inserindo));
    ExibePainelChaveAcesso();
}

// Sends the note to analysis or takes it back, according to the button's caption. The typed data
// is saved, the situation is changed directly in the table, and the note is read again so the
// screen matches the database.
void TF_Nota_Entrada_Detalhe_Novo::b_EnviarAnaliseClick(QObject *)
{
    TDataSet *n = MainTable;
    const bool enviar = btnEnviarAnalise->Caption() != kDesfazer;
    const QString pergunta = enviar ? QStringLiteral("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?")
                                    : QStringLiteral("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?");
    if (MessageBox(pergunta, QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The undo is refused as soon as one divergence has left 'P', since a decision already taken
    // in the console would otherwise be left on a note no longer under analysis.
    if (!enviar && contaDivergencias("SITUACAO <> 'P'") > 0)
        para(QStringLiteral("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes de Desfazer o Envio!"), MB_ICONERROR,
             QStringLiteral("Erro"));
    // What the clerk typed is saved first: the note is read again after the update.
    const bool emEdicao = editando(n);
    if (emEdicao)
        gravaEMantemEdicao();
    {
        UnidadeTrabalho unidade(MainTable->database(), QStringLiteral("NOVRA_ENVIO_ANALISE"));
        // The right-hand sides of an UPDATE see the row's old values, so the order of the
        // assignments is harmless. A note in 'D' becomes 'O' with 'D' kept as the previous
        // situation, and undoing returns it to 'D'. That memory is one level deep: a second send
        // in a row would store 'O' itself.
        auto u = NovaConsulta(enviar ? QStringLiteral("update NOVRA_MAT.NOTA_ENTRADA set SITUACAO_ANTERIOR = SITUACAO, SITUACAO = 'O' "
                                                      "where sequencial_nota_entrada = :id_nota_entrada")
                                     : QStringLiteral("update NOVRA_MAT.NOTA_ENTRADA set SITUACAO = SITUACAO_ANTERIOR, SITUACAO_ANTERIOR = '' "
                                                      "where sequencial_nota_entrada = :id_nota_entrada"));
        u->ParamByName(QStringLiteral("id_nota_entrada"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
        u->ExecSQL();
        unidade.confirma();
    }
    // The buffer still holds the situation from before the update. It is dropped, not posted,
    // since the typed data was already saved above; the reload then brings the new situation, and
    // editing resumes only if it was on before.
    if (editando(n))
        n->Cancel();
    RecarregaNotaAtual();
    if (emEdicao && !editando(n))
        n->Edit();
    btnEnviarAnalise->SetCaption(enviar ? kDesfazer : kEnviar);
    HabilitaTela(!enviar);
    ativaDesativaTela(!enviar);
    // Enabled after the two screen calls, so the undo stays within reach even though they have
    // just locked the form.
    btnEnviarAnalise->setEnabled(true);
    b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    FecharNota1->setText(QStringLiteral("Fechar Nota"));
}
