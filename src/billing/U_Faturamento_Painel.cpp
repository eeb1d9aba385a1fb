// The billing workspace's note-count dashboard and its billing-day panel.
#include "billing/U_DocumentosInconsistentes.h"
#include "billing/U_Faturamento.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <memory>

namespace {

// Drives the dashboard and the open or closed state of one billing day, keyed throughout by the
// date in AdrockDateTimeEdit3_new and the company from EmpresaSelecionada(). The refresh methods
// close and reopen their query, and the BeforeOpen handlers bind that pair just before it runs.
// Opening or closing a day goes through a database procedure, after which the state is read again,
// so label and buttons follow the database and not the click. The drill-down list picks its filter
// by switching named SQL blocks on.
const QColor kAberto(0, 160, 0);
const QColor kFechado(128, 128, 128);

// An invalid colour leaves the panel's colour as it was, and an empty text hides the panel. The
// unknown state relies on both.
void ajustaEtiqueta(TF_Faturamento *f, const QString &texto, const QColor &cor)
{
    f->pnl_EtiquetaSituacaoFat->Caption = texto;
    f->lblEtiquetaSituacaoFat->SetCaption(texto);
    if (cor.isValid())
        SetColor(f->pnl_EtiquetaSituacaoFat, cor);
    f->pnl_EtiquetaSituacaoFat->setVisible(!texto.isEmpty());
}

}  // namespace

void TF_Faturamento::AtualizaPainel()
{
    // Closing first makes the query run again, so it picks up the date and company of this moment.
    Q_Painel->Close();
    Q_Painel->Open();
}

void TF_Faturamento::Q_PainelBeforeOpen(TDataSet *)
{
    Q_Painel->ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(AdrockDateTimeEdit3_new->date());
    Q_Painel->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
}

void TF_Faturamento::ExibeDocumentosInconsistentes(const QString &criterio)
{
    // The smart pointer frees the form on both ways out: after ShowModal returns, and when Abort()
    // unwinds the method.
    std::unique_ptr<TF_DocumentosInconsistentes> tela(CreateForm<TF_DocumentosInconsistentes>(nullptr));
    TQuery *q = tela->Q_DocumentosInconsistentes;
    q->Close();
    const QStringList todos = {QStringLiteral("CRITERIO-DATA-SAIDA"),       QStringLiteral("CRITERIO-EMISSAO-NORMAL"),
                               QStringLiteral("CRITERIO-AUTORIZADO"),       QStringLiteral("CRITERIO-DIGITACAO"),
                               QStringLiteral("CRITERIO-PROCESSAMENTO"),    QStringLiteral("CRITERIO-CONTINGENCIA"),
                               QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"), QStringLiteral("CRITERIO-CONTINGENCIA-ANTERIORES"),
                               QStringLiteral("CRITERIO-DENEGADO"),         QStringLiteral("CRITERIO-CANCELADA")};
    // Everything is switched off first, so that only the blocks chosen below filter the query. A
    // new block must be added to this list too.
    AtivaBlocosSQL(q, todos, false);
    QStringList blocos;
    auto bloco = [](const char *nome) { return QStringLiteral("CRITERIO-") + QString::fromLatin1(nome); };
    // An unlisted code leaves blocos empty, so no criterion is switched on. "CO" and "COA" differ
    // only in their first block: the former takes DATA-SAIDA, the latter CONTINGENCIA-ANTERIORES.
    if (criterio == QLatin1String("F"))
        blocos = {bloco("DATA-SAIDA"), bloco("EMISSAO-NORMAL")};
    else if (criterio == QLatin1String("A"))
        blocos = {bloco("DATA-SAIDA"), bloco("EMISSAO-NORMAL"), bloco("AUTORIZADO")};
    else if (criterio == QLatin1String("DI"))
        blocos = {bloco("DATA-SAIDA"), bloco("EMISSAO-NORMAL"), bloco("DIGITACAO")};
    else if (criterio == QLatin1String("P"))
        blocos = {bloco("DATA-SAIDA"), bloco("EMISSAO-NORMAL"), bloco("PROCESSAMENTO")};
    else if (criterio == QLatin1String("CO"))
        blocos = {bloco("DATA-SAIDA"), bloco("CONTINGENCIA"), bloco("EMISSAO-CONTINGENCIA"), bloco("PROCESSAMENTO")};
    else if (criterio == QLatin1String("COA"))
        blocos = {bloco("CONTINGENCIA-ANTERIORES"), bloco("CONTINGENCIA"), bloco("EMISSAO-CONTINGENCIA"), bloco("PROCESSAMENTO")};
    else if (criterio == QLatin1String("D"))
        blocos = {bloco("DATA-SAIDA"), bloco("EMISSAO-NORMAL"), bloco("DENEGADO")};
    else if (criterio == QLatin1String("C"))
        blocos = {bloco("DATA-SAIDA"), bloco("EMISSAO-NORMAL"), bloco("CANCELADA")};
    AtivaBlocosSQL(q, blocos, true);
    // The date is bound only if the SQL has that parameter, whereas the company below is required
    // for any criterion.
    if (TParam *p = q->Params.FindParam(QStringLiteral("DATA_FATURAMENTO")))
        p->SetAsDate(AdrockDateTimeEdit3_new->date());
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Sem dados para exibir!"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        // Abort() raises EAbort, so the empty list is not shown and the caller's remaining steps
        // are skipped as well.
        Abort();
    }
    tela->ShowModal();
}

void TF_Faturamento::Q_ControleDataFaturamentoBeforeOpen(TDataSet *)
{
    Q_ControleDataFaturamento->ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(AdrockDateTimeEdit3_new->date());
    Q_ControleDataFaturamento->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
}

void TF_Faturamento::AtualizaSituacaoDataFaturamento()
{
    Q_ControleDataFaturamento->Close();
    Q_ControleDataFaturamento->Open();
    // A day without a control row gives an empty state and takes the last branch below: no label,
    // opening allowed, closing disabled.
    const QString situacao =
        Q_ControleDataFaturamento->IsEmpty() ? QString() : Q_ControleDataFaturamento->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (situacao == QLatin1String("A")) {
        ajustaEtiqueta(this, QStringLiteral("ABERTO"), kAberto);
        btn_abrir->setEnabled(false);
        btn_Fechar->setEnabled(true);
    } else if (situacao == QLatin1String("F")) {
        ajustaEtiqueta(this, QStringLiteral("FECHADO"), kFechado);
        btn_abrir->setEnabled(true);
        btn_Fechar->setEnabled(false);
    } else {
        ajustaEtiqueta(this, QString(), QColor());
        btn_abrir->setEnabled(true);
        btn_Fechar->setEnabled(false);
    }
}

static void executaDiaFaturamento(TF_Faturamento *f, const QString &procedimento)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    // A procedure name cannot be a bind parameter, so it is joined into the text. Pass constants
    // only, as both callers do; the values themselves are bound.
    q->SQL.Add(QStringLiteral("BEGIN ") + procedimento + QStringLiteral("(:CODIGO_EMPRESA, :DATA_FATURAMENTO); END;"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(f->EmpresaSelecionada());
    q->ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(f->AdrockDateTimeEdit3_new->date());
    q->ExecSQL();
}

void TF_Faturamento::btn_abrirClick(QObject *)
{
    if (MessageBox(QStringLiteral("Deseja Abrir o Faturamento do dia ") + AdrockDateTimeEdit3_new->text() + QStringLiteral("?"),
                   QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // State and counts are refreshed before the procedure runs, so the screen is current even if
    // it fails.
    AtualizaSituacaoDataFaturamento();
    AtualizaPainel();
    try {
        executaDiaFaturamento(this, QStringLiteral("NOVRA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO"));
        // Reached only when the procedure raised nothing; it swaps the enabled button and the
        // label.
        AtualizaSituacaoDataFaturamento();
    } catch (const EAbort &) {
        // EAbort is itself an Exception, so this handler must come first; otherwise a silent abort
        // would be reported as an error.
        throw;
    } catch (const Exception &e) {
        MessageBox(QStringLiteral("Erro: ") + e.Message(), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    }
}

void TF_Faturamento::btn_FecharClick(QObject *)
{
    if (MessageBox(QStringLiteral("Deseja Fechar o Faturamento do dia ") + AdrockDateTimeEdit3_new->text() + QStringLiteral("?"),
                   QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    AtualizaSituacaoDataFaturamento();
    AtualizaPainel();
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    // Counts the day's notes in state 'P' with emission forms 2 to 5. TRUNC drops the time, so a
    // departure at 14:30 still matches the bound date.
    q->SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 4405*/ COUNT(*) QTD FROM NOVRA_MAT.NOTA_SAIDA NS\n"
        "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        " WHERE NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5) AND NS.ORIGEM = 'A'\n"
        "   AND TRUNC(NS.DATA_SAIDA) = :DATA_FATURAMENTO AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(AdrockDateTimeEdit3_new->date());
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    q->Open();
    // COUNT(*) without grouping returns one row even for zero notes, so the field can be read
    // directly. At zero the second question is not asked and closing goes straight on.
    if (q->Fields(0)->AsInteger() > 0
        && MessageBox(QStringLiteral("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?"),
                      QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    try {
        executaDiaFaturamento(this, QStringLiteral("NOVRA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO"));
        AtualizaSituacaoDataFaturamento();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        MessageBox(QStringLiteral("Erro: ") + e.Message(), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    }
}

void TF_Faturamento::btnAtualizarClick(QObject *)
{
    // Both queries depend on the date and company, so they are refreshed together.
    AtualizaPainel();
    AtualizaSituacaoDataFaturamento();
}

void TF_Faturamento::AdrockDateTimeEdit3_newExit(QObject *)
{
    AtualizaPainel();
    AtualizaSituacaoDataFaturamento();
}

void TF_Faturamento::AdrockDateTimeEdit3_newPropertiesChange(QObject *)
{
    // Changing the date must also reset the buttons, since the new day may be in another state.
    AtualizaPainel();
    AtualizaSituacaoDataFaturamento();
}
