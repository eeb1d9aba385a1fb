// The documents ticked on the active tab as one selection (NOVRA.CLAUSULA_IN key 1), the checks
// of a selection, the operation buttons' switch and the observation editor.
#include "edoc/U_eDoc.h"

#include "db/DatabaseError.h"
#include "db/Database.h"
#include "edoc/U_eDocObservacao.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

// Rewrites the selection keys from the active tab and returns the member query Q_NFeSelecionada
// reopened over them, so a later call replaces the rows a caller got earlier. The NF-e and NFS-e
// tabs contribute their current row, the purchase-order and romaneio tabs their ticked rows. On a
// tab with no branch here, or an empty NF-e or NFS-e list, the old keys are still cleared and
// nothing is inserted.
TQuery *TF_eDoc::selecionarNFe()
{
    // The old keys go and the new ones come in one transaction: one commit, and a failure
    // leaves the previous selection whole.
    TDatabase *db = Q_NFeSelecionada->database();
    // Only a transaction started here is committed or rolled back here. If the caller already had
    // one open, the key changes stay part of it and the caller decides their fate.
    const bool propria = db && !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        LimpaClausulaIn(1);
        LimpaClausulaIn(10);
        TTabSheet *p = PageControl1->ActivePage();
        if (p == TabSheetNFe) {
            if (Q_NFe->Active() && !Q_NFe->IsEmpty())
                InsereClausulaIn(1, Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        } else if (p == TabSheetNFSe) {
            if (Q_NFSe->Active() && !Q_NFSe->IsEmpty()) {
                InsereClausulaIn(1, Q_NFSe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
                // Key 10 is filled on this tab only, but it is cleared for all tabs, so a title
                // from an earlier NFS-e selection cannot linger.
                InsereClausulaIn(10, Q_NFSe->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
            }
        } else if (p == TabSheetOrdemCompra) {
            selecionarOrdemCompra();
        } else if (p == TabSheetRomaneio) {
            selecionarRomaneio();
        }
        if (propria)
            db->Commit();
    } catch (...) {
        // InTransaction is asked again because the exception may come from Commit itself, when the
        // transaction may already be over.
        if (propria && db->InTransaction())
            db->Rollback();
        throw;
    }
    // An open query keeps the rows it has already fetched, so it must be closed and opened again
    // to see the new keys.
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

// The ticked keys go in as one batch.
void TF_eDoc::selecionarOrdemCompra()
{
    QVariantList notas;
    for (int r = 0; r < DBTVOrdemCompra->ViewRowCount(); ++r)
        if (DBTVOrdemCompra->ViewCellValue(r, DBTVOrdemCompraSEL).toString() == QLatin1String("1"))
            notas << DBTVOrdemCompra->ViewCellValue(r, DBTVOrdemCompraID_NOTA_FISCAL).toDouble();
    InsereClausulaIn(1, notas);
}

// Works like the purchase-order selection and also counts the ticked rows marked as re-delivery.
// With three rows ticked and two of them showing "Sim", three keys go in and
// V_QtdeReentradaSelecionado ends at 2. The counter restarts on each call here, while selections
// on other tabs leave it as it was.
void TF_eDoc::selecionarRomaneio()
{
    V_QtdeReentradaSelecionado = 0;
    QVariantList notas;
    for (int r = 0; r < DBTVRomaneio->ViewRowCount(); ++r) {
        if (DBTVRomaneio->ViewCellValue(r, DBTVRomaneioSEL).toString() != QLatin1String("1"))
            continue;
        notas << DBTVRomaneio->ViewCellValue(r, DBTVRomaneioID_NOTA_FISCAL).toDouble();
        // This test uses the text the cell displays, not its value, so changing how the column is
        // shown changes the count.
        if (DBTVRomaneio->ViewCellText(r, DBTVRomaneioREENTREGA) == QStringLiteral("Sim"))
            ++V_QtdeReentradaSelecionado;
    }
    InsereClausulaIn(1, notas);
}

// The second pass overrides the first: (false, true) switches the operation buttons off but leaves
// the five document and observation buttons on, and (true, true) gives the same result as (true,
// false).
void TF_eDoc::habilitarBotoes(bool habilitar, bool manterDocumentos)
{
    for (TButton *b : {btnEnvia, btnResolve, btnCancela, btnImprime, btnPreview, btnReenviaEmail, btnExportaXml, btnInutiliza, btnEncerra,
                       btnAtualizaStatus, btnObservacoesRomaneio, btnDocumentos, btnTermoCompromisso, btnObservacoesCompraGado, btnComprovantes, btnDesfazer})
        if (b)
            b->setEnabled(habilitar);
    if (manterDocumentos)
        for (TButton *b : {btnObservacoesRomaneio, btnObservacoesCompraGado, btnDocumentos, btnTermoCompromisso, btnComprovantes})
            b->setEnabled(true);
}

// Reloads the active tab's list and ticks again the notes found in `query`, which must be open and
// must not be the tab's own query, since both cursors move here. Notes that the reloaded list no
// longer holds are passed over. `query` is left at its end, and a standard exception is written to
// the log instead of reaching the caller.
void TF_eDoc::remarcarNotas(TDataSet *query)
{
    try {
        TQuery *aba = queryAbaAtiva();
        if (!aba)
            return;
        aba->Close();
        aba->Open();
        query->First();
        while (!query->Eof()) {
            if (aba->Locate(QStringLiteral("ID_NOTA_FISCAL"), query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value())) {
                aba->Edit();
                aba->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
                aba->Post();
                if (TabSheetNFe->TabVisible() && aba->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C"))
                    GroupCancelamento->show();
            }
            query->Next();
        }
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clBlack);
    }
}

namespace {

// Walks the selection from its current row: the numbers of the documents that fail, then the
// refusal or the empty-selection message.
void verificaSituacoes(TQuery *query, const std::function<bool(TQuery *)> &passa, const QString &antes, const QString &depois, const QString &vazio,
                       const QString &titulo)
{
    // There is no First() here: rows before the current one are not checked, and a query already
    // at its end is reported as an empty selection.
    QStringList recusadas;
    int linhas = 0;
    while (!query->Eof()) {
        ++linhas;
        if (!passa(query))
            recusadas << query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        query->Next();
    }
    // With documents 101 (A), 102 (D) and 103 (P) and the authorised-or-cancelled test, the
    // message lists "102,103". One refused document aborts the operation for the whole selection.
    if (!recusadas.isEmpty()) {
        MessageBox(antes + recusadas.join(QLatin1Char(',')) + depois, titulo, MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (linhas == 0) {
        MessageBox(vazio, titulo, MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
}

// Only the first letter counts, so a longer situation starting with A or C passes too; an empty
// one does not.
bool autorizadaOuCancelada(TQuery *q)
{
    const QString s = q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    return s.startsWith(QLatin1Char('A')) || s.startsWith(QLatin1Char('C'));
}

}  // namespace

// When it returns normally, the query stands at its end, so a caller that goes on to read the rows
// must call First() before doing so. The other checks built on verificaSituacoes leave it the same
// way.
void TF_eDoc::verificaSelecaoExportaXml(TQuery *query)
{
    verificaSituacoes(query, autorizadaOuCancelada, QStringLiteral("A(s) nota(s) "),
                      QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais Autorizadas ou Canceladas! "),
                      QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), Caption());
}

void TF_eDoc::verificaSelecaoExportaXMLCTe(TQuery *query)
{
    verificaSituacoes(query, autorizadaOuCancelada, QStringLiteral("A(s) CTe(s) "),
                      QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou Canceladas! "),
                      QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "), Caption());
}

void TF_eDoc::verificaSelecaoReenviarEmail(TQuery *query)
{
    verificaSituacoes(query, autorizadaOuCancelada, QStringLiteral("Para a(s) nota(s) "),
                      QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas fiscais Autorizadas ou Canceladas! "),
                      QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), Caption());
}

void TF_eDoc::verificaSelecaoReenviarEmailCTe(TQuery *query)
{
    verificaSituacoes(query, autorizadaOuCancelada, QStringLiteral("Para a(s) cte(s) "),
                      QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes Autorizadas ou Canceladas! "),
                      QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "), Caption());
}

// Unlike the export check, this compares the whole situation. Form 1 is the code formaEmissaoNFe
// gives to "Normal", so a note in P with form 5 may be printed, while the same note with form 1 is
// refused.
void TF_eDoc::verificaSelecaoAutorizada(TQuery *query)
{
    auto passa = [](TQuery *q) {
        const QString s = q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        const int forma = q->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger();
        return s == QLatin1String("A") || ((s == QLatin1String("D") || s == QLatin1String("P")) && forma != 1);
    };
    verificaSituacoes(query, passa, QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) "),
                      QStringLiteral(" pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! "),
                      QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), Caption());
}

void TF_eDoc::verificaSelecaoObservacoes(TQuery *query)
{
    int total = 0, foraDeDigitacao = 0, canceladas = 0;
    // Rewinds first, so unlike the checks above it does not depend on where the caller left the
    // cursor; it also ends past the last row.
    query->First();
    while (!query->Eof()) {
        const QString s = query->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        ++total;
        if (s != QLatin1String("D"))
            ++foraDeDigitacao;
        if (s == QLatin1String("C"))
            ++canceladas;
        query->Next();
    }
    if (total == 0) {
        MessageBox(QStringLiteral("Selecione uma nota para prosseguir!"), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (foraDeDigitacao > 0 && canceladas == 0) {
        MessageBox(QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
}

// Reports by its return value instead of raising EAbort, and may show several warnings in one
// call. "E" means sending; any other value is checked as resolving. The selection must have been
// made before, since both the open query and the stored key 1 are read.
bool TF_eDoc::verificaSelecaoEnvio(const QString &operacao)
{
    bool ok = true;
    auto aviso = [&](const QString &texto) {
        MessageBox(texto, Caption(), MB_OK | MB_ICONWARNING);
        ok = false;
    };
    const int linhas = Q_NFeSelecionada->Active() ? Q_NFeSelecionada->RecordCount() : 0;
    if (linhas == 0)
        aviso(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
    // Fifty notes pass and fifty-one stop here, before the database is asked. Resolving has no
    // such limit.
    if (operacao == QLatin1String("E") && linhas >= 51) {
        aviso(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"));
        return ok;
    }
    TQuery q(this);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // Counts the selected notes in the wrong situation: for sending, anything but D; for
    // resolving, anything but P. NVL is needed because a null situation compared with <> is never
    // true in SQL, and such a note would go uncounted.
    q.SQL.SetText(QStringLiteral("SELECT /*PRG#4107*/ COUNT(*) QTDE FROM NOVRA_NFE.NOTA_FISCAL\n"
                                 " WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                 "   AND NVL(SITUACAO, ' ') <> :SITUACAO"));
    q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(operacao == QLatin1String("E") ? QStringLiteral("D") : QStringLiteral("P"));
    q.Open();
    if (q.Fields(0)->AsInteger() > 0) {
        if (operacao == QLatin1String("E"))
            aviso(QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso tenha NFe em Processamento."));
        else
            aviso(QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar caso tenha NFe em Digitação."));
    }
    // The contingency-reason step belongs to the chosen emission form, read by the sending flow.
    if (operacao == QLatin1String("E") && comboModo->currentIndex() > 0 && comboMotivoContingencia->currentText().trimmed().isEmpty())
        aviso(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    return ok;
}

void TF_eDoc::observacoes()
{
    TQuery *selecao = selecionarNFe();
    verificaSelecaoObservacoes(selecao);
    // The check has walked to the end, so the cursor must go back. Only the first selected note's
    // observations are opened, even when several are selected.
    selecao->First();
    abrirObservacoes(QStringLiteral("NF"), selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
}

// Both parameters are set while the query is closed, and the rows are loaded before the dialog is
// created. The query stays open after the dialog closes.
void TF_eDoc::abrirObservacoes(const QString &especie, const QVariant &id)
{
    Q_Observacoes->Close();
    Q_Observacoes->ParamByName(QStringLiteral("ESPECIE"))->SetAsString(especie);
    Q_Observacoes->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetValue(id);
    Q_Observacoes->Open();
    auto *dialogo = CreateForm<TF_eDocObservacao>(this, this);
    // The dialog is deleted on both paths, so an exception from ShowModal does not leave it
    // behind.
    try {
        dialogo->ShowModal();
    } catch (...) {
        delete dialogo;
        throw;
    }
    delete dialogo;
}
