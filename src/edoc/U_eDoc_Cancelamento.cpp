// "Cancela": the checks of the selection, the cancellation dialog, and each NF-e, NFS-e or CT-e
// cancelled at the document-manager service. The database's cancellation runs inside a
// transaction that is committed only when the service has cancelled the document.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Transacao.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDoc_Averbacao.h"
#include "edoc/U_eDoc_Replicacao.h"
#include "edoc/U_eDoc_SQL.h"
#include "module/DataModule_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QRegularExpression>

namespace {

// cancelarFacade drives a run: the active tab picks the path, a check refuses an unsuitable
// selection, the user confirms, and a batch method shows the dialog and walks the selected rows.
// The answers of the dialog are kept in m_dadosCancelamento, whose cancelamento_nota decides
// whether anything is cancelled at all. The methods for one document load it into Q_cancelamento
// or Q_cancelamentoCTe, which the registrar methods then read, so that query must stay open on the
// document being handled. A refusal of one document returns and lets the batch go on, while an
// exception rolls back, ends the batch and reaches the facade, which marks the selection again.
const QColor kVerde(0, 128, 0);

using edoc_transacao::banco;
using edoc_transacao::confirmaTransacao;
using edoc_transacao::desfazTransacao;
using edoc_transacao::iniciaTransacao;

// "name=value" with the value encoded, or nothing when the value is empty (fields set by name).
void campo(QStringList &form, const char *nome, const QString &valor)
{
    // A value made only of blanks counts as empty, and outer blanks are dropped before encoding: "
    // 12 " for NumRPS gives "NumRPS=12", and "  " adds no entry.
    if (!valor.trimmed().isEmpty())
        form << QString::fromLatin1(nome) + QLatin1Char('=') + CodificaURL(valor.trimmed());
}

}  // namespace

// --- The dialog's data -----------------------------------------------------------------------

void TF_eDoc::dadosCancelamento(const QString &justificativa, const QString &motivo, int reimprime, int id_recepcao_produto,
                                int sequencial_pedido_destino, bool cancelamento_nota)
{
    // The values stay until the next call. Opening a new dialog resets just justificativa and
    // cancelamento_nota, so the other four still hold what was stored last.
    m_dadosCancelamento.justificativa = justificativa;
    m_dadosCancelamento.motivo = motivo;
    m_dadosCancelamento.reimprime = reimprime;
    m_dadosCancelamento.id_recepcao_produto = id_recepcao_produto;
    m_dadosCancelamento.sequencial_pedido_destino = sequencial_pedido_destino;
    m_dadosCancelamento.cancelamento_nota = cancelamento_nota;
}

// --- Small checks ----------------------------------------------------------------------------

bool TF_eDoc::VerificaBO(int id_nota_fiscal)
{
    // The link goes through SEQUENCIAL_PEDIDO, so an occurrence belongs to the order and not to
    // one note: two notes of the same order both give true. COUNT(*) returns a row even when
    // nothing matches, so the first field can be read without testing for an empty result.
    auto q = edoc_sql::abre(this,
                            QStringLiteral("SELECT /*PRG#4238*/ COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                           "  JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B ON B.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                                           " WHERE NS.ID_NOTA_FISCAL = :ID_NFe"),
                            {{QStringLiteral("ID_NFe"), id_nota_fiscal}});
    return q->Fields(0)->AsInteger() > 0;
}

// Callers pass 0 for the id that does not apply. A link in situation "D" or "C" does not hold the
// document back; a link in another situation does. Q_MDFeDocumentos is left open on purpose of the
// callers' message, which reads DESCRICAO_SITUACAO from it right after a true result.
bool TF_eDoc::documentoVinculadoMDFe(double id_cte, double id_nota_fiscal)
{
    Q_MDFeDocumentos->Close();
    Q_MDFeDocumentos->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota_fiscal);
    Q_MDFeDocumentos->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    Q_MDFeDocumentos->Open();
    if (Q_MDFeDocumentos->IsEmpty())
        return false;
    const QString s = Q_MDFeDocumentos->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
    return s != QLatin1String("D") && s != QLatin1String("C");
}

// One title with a received value above zero is enough, so a partial receipt also blocks the
// cancellation: titles with 0 and 0.01 received give a count of 1 and the answer true.
bool TF_eDoc::possuiTituloReceberBaixado(double id_cte)
{
    auto q = edoc_sql::abre(this,
                            QStringLiteral("SELECT /*PRG#4207*/ COUNT(*) FROM NOVRA_FIS.CTE_TITULO_RECEBER CT\n"
                                           " WHERE CT.ID_CTE = :ID_CTE\n"
                                           "   AND NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(CT.SEQUENCIAL_TITULO_RECEBER) > 0"),
                            {{QStringLiteral("ID_CTE"), id_cte}});
    return q->Fields(0)->AsInteger() > 0;
}

// A nonzero result makes cancelarCTe skip the service. Both a null flag (through NVL) and a CT-e
// with no matching category row give 0, which means the service is asked.
int TF_eDoc::documentoEmitidoForaSistemaCTe(double id_cte)
{
    auto q = edoc_sql::abre(this,
                            QStringLiteral("SELECT /*PRG#4207*/ NVL(CC.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FROM NOVRA_FIS.CTE C\n"
                                           "  JOIN NOVRA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE\n"
                                           " WHERE C.ID_CTE = :ID_CTE"),
                            {{QStringLiteral("ID_CTE"), id_cte}});
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

// --- The facade ------------------------------------------------------------------------------

void TF_eDoc::cancelarFacade()
{
    // The company comes from the current row of the active tab; with no query, a closed one or an
    // empty one the parameter is null. The MDF-e and CT-e paths use this, while the NF-e path
    // opens the same query inside gerenciaCancelamento.
    auto reabreParametrosVendas = [this] {
        TQuery *aba = queryAbaAtiva();
        Q_ParametrosVendas->Close();
        Q_ParametrosVendas->ParamByName(QStringLiteral("codigo_empresa"))
            ->SetValue(aba && aba->Active() && !aba->IsEmpty() ? aba->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value() : QVariant());
        Q_ParametrosVendas->Open();
    };
    // The flag is cleared before the dialog is shown, so closing it without confirming leaves
    // cancelamento_nota false and the batch methods stop there. The old justification is cleared
    // for the same reason: it must not carry over to this run.
    auto criaDialogo = [this] {
        m_dialogoCancelamento = CreateForm<TF_eDocCancelamento>(this, this);
        F_eDocCancelamento = m_dialogoCancelamento;
        RichProgresso->Clear();
        m_dadosCancelamento.justificativa.clear();
        m_dadosCancelamento.cancelamento_nota = false;
        habilitarBotoes(false, false);
    };
    // Both pointers are set to null after the delete because registrarCancelamentoNFe tests
    // m_dialogoCancelamento and reads a member through it; a stale pointer would pass that test.
    auto liberaDialogo = [this] {
        delete m_dialogoCancelamento;
        m_dialogoCancelamento = nullptr;
        F_eDocCancelamento = nullptr;
    };
    // The destructor switches the buttons back on however the method is left: by return, by the
    // end of a path or by an exception. A new early exit therefore needs no call of its own.
    struct Habilita {
        TF_eDoc *f;
        ~Habilita() { f->habilitarBotoes(true, false); }
    } habilita{this};

    // The check runs outside the try block, so the EAbort it may throw goes straight to the caller
    // without marking the selection again.
    if (abaMDFeAtiva()) {
        verificaSelecaoCancelamentoMDFe(selecionarMDFe());
        if (MessageBox(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        try {
            reabreParametrosVendas();
            criaDialogo();
            try {
                gerenciaCancelamentoMDFe(selecionarMDFe());
            } catch (...) {
                liberaDialogo();
                throw;
            }
            liberaDialogo();
        } catch (const EAbort &) {
            // An abort is passed on to the caller once the rows are marked again. Other errors end
            // here as red lines in the progress log, after an empty line that sets them apart.
            marcarSelecionadosMDFe(Q_MDFeSelecionado);
            throw;
        } catch (const std::exception &e) {
            marcarSelecionadosMDFe(Q_MDFeSelecionado);
            exibirLog(QString(), clr::clRed);
            exibirLog(QString::fromUtf8(e.what()), clr::clRed);
        }
        return;
    }
    if (abaCTeAtiva()) {
        verificaSelecaoCancelamentoCTe(selecionarCTe());
        if (MessageBox(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        try {
            reabreParametrosVendas();
            criaDialogo();
            // The endorsement of what was cancelled runs even when a cancellation of the batch
            // failed: the CT-e cancelled before it must not stay endorsed.
            std::exception_ptr falha;
            // The exception is kept rather than handled at once, so that the dialog is freed and
            // the endorsement runs first. With CT-e 1, 2 and 3 selected and a failure at 2, CT-e 1
            // goes to the endorsement as cancelled, 3 is not attempted, and the error of 2 is then
            // thrown again for the handlers below.
            try {
                gerenciaCancelamentoCTe(selecionarCTe());
            } catch (...) {
                falha = std::current_exception();
            }
            liberaDialogo();
            averbaCanceladosCTe();
            if (falha)
                std::rethrow_exception(falha);
        } catch (const EAbort &) {
            remarcarCTe(Q_CTeSelecionado);
            throw;
        } catch (const std::exception &e) {
            remarcarCTe(Q_CTeSelecionado);
            exibirLog(QString(), clr::clRed);
            exibirLog(QString::fromUtf8(e.what()), clr::clRed);
        }
        return;
    }
    // What is neither MDF-e nor CT-e falls through to here, so this path serves both NF-e and
    // NFS-e. The difference between the two is made further down, by abaNFSeAtiva().
    verificaSelecaoCancelamento(selecionarNFe());
    try {
        if (MessageBox(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            criaDialogo();
            try {
                // The dialog has to outlive this call: the batch shows it, returns transferred
                // boxes through it and reads vVariosDocumentosComLeitor from it for the notes.
                gerenciaCancelamento(selecionarNFe());
                // The trips of load lists whose notes are all cancelled are cancelled too.
                if (utilizaSistemaMonitoramento)
                    cancelarIntegracaoViagemMonitoramento();
            } catch (...) {
                liberaDialogo();
                throw;
            }
            liberaDialogo();
        }
        // The dialog is already freed at this point, but its decision survives in
        // m_dadosCancelamento. The group is shown only on the NF-e tab, not for service invoices.
        if (m_dadosCancelamento.cancelamento_nota && PageControl1->ActivePage() == TabSheetNFe)
            GroupCancelamento->show();
    } catch (const EAbort &) {
        remarcarNotas(Q_NFeSelecionada);
        throw;
    } catch (const std::exception &e) {
        remarcarNotas(Q_NFeSelecionada);
        exibirLog(QString(), clr::clRed);
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

void TF_eDoc::verificaSelecaoCancelamento(TQuery *query)
{
    // Starts at "0" and turns to "1" as soon as one counted note has TIPO_DOCUMENTO "1".
    // gerenciaCancelamento later hands it to validaReimpressao, so this check has to run before
    // the dialog is prepared.
    vTipoCancelamento = QStringLiteral("0");
    QStringList recusadas;
    int contadas = 0, scan = 0;
    while (!query->Eof()) {
        const int id = query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        const QString numero = query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        // A note with an occurrence is announced and left out, without refusing the others. It
        // raises neither contadas nor scan, so three notes with one occurrence give contadas 2,
        // and a selection made only of such notes ends in the "select a note" refusal. The batch
        // repeats this test, because the note stays in the selection.
        if (VerificaBO(id)) {
            // The number is padded with zeros to eight digits, so 1234 is shown as 00001234. Text
            // that is not a number would show as eight zeros, since toLongLong then gives 0.
            MessageBox(QStringLiteral("Nota fiscal [") + QStringLiteral("%1").arg(numero.toLongLong(), 8, 10, QLatin1Char('0')) + QStringLiteral("] ") +
                           QStringLiteral("\r") + QStringLiteral("contem Ocorrencia de Devolução não podendo ser cancelada!"),
                       Caption(), MB_OK | MB_ICONINFORMATION);
            query->Next();
            continue;
        }
        // The number is collected instead of aborting at once, so that a single message can name
        // all the refused notes.
        if (query->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
            recusadas << numero;
        if (query->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsString() == QLatin1String("1"))
            vTipoCancelamento = QStringLiteral("1");
        ++contadas;
        if (query->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 3)
            ++scan;
        query->Next();
    }
    if (!recusadas.isEmpty()) {
        MessageBox(QStringLiteral("Não é permitido o cancelamento da(s) nota(s) ") + recusadas.join(QLatin1Char(',')) +
                       QStringLiteral(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (contadas == 0) {
        MessageBox(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    // SCAN contingency has ended: no mode offered yields it, so SCAN notes stay refused.
    if (formaEmissaoNFe().codigo != 3 && scan > 0) {
        MessageBox(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em Contigência SCAN "),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    // This flag and the next one are not computed here, so they must already hold their values for
    // this selection when the check is called. Either of them refuses the whole selection.
    if (V_ValidaSigSifApuracaoFechamentoAbate) {
        MessageBox(QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso seja necessário "
                                  "reabra a apuração.!"),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (V_ExistGuiaRecolhimento) {
        MessageBox(QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de Recolhimento de ICMS "
                                  "vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de prosseguir com o cancelamento."),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
}

void TF_eDoc::verificaSelecaoCancelamentoCTe(TQuery *query)
{
    // No row is skipped in this check, unlike the one for notes, so contadas ends equal to the
    // number of selected rows and is 0 only for an empty selection.
    QStringList recusadas;
    int contadas = 0, scan = 0;
    while (!query->Eof()) {
        if (query->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
            recusadas << query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        ++contadas;
        if (query->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 3)
            ++scan;
        query->Next();
    }
    if (!recusadas.isEmpty()) {
        MessageBox(QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) ") + recusadas.join(QLatin1Char(',')) +
                       QStringLiteral(" pois somente é permitido o cancelamento de CTe Autorizadas! "),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    if (contadas == 0) {
        MessageBox(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
    // One CT-e with FORMA_EMISSAO 3 is enough to refuse the whole batch while the current emission
    // mode has another code.
    if (formaEmissaoNFe().codigo != 3 && scan > 0) {
        MessageBox(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada transmitida em Contigência SCAN "),
                   Caption(), MB_OK | MB_ICONWARNING);
        throw EAbort();
    }
}

void TF_eDoc::gerenciaCancelamento(TQuery *query)
{
    // The company is taken from Q_Parametros when it has a row, else from the current row of the
    // selection, else it is null. The query is closed first because a changed parameter takes
    // effect only at the next Open.
    Q_ParametrosVendas->Close();
    Q_ParametrosVendas->ParamByName(QStringLiteral("codigo_empresa"))
        ->SetValue(Q_Parametros->Active() && !Q_Parametros->IsEmpty() ? Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
                                                                       : (query->IsEmpty() ? QVariant() : query->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()));
    Q_ParametrosVendas->Open();
    // The result of ShowModal is not used. The decision is read from cancelamento_nota after the
    // dialog closes, and it was set to false when the dialog was created.
    m_dialogoCancelamento->MemoJustificativaCancelamento->clear();
    m_dialogoCancelamento->validaReimpressao(vTipoCancelamento);
    m_dialogoCancelamento->ShowModal();
    if (!m_dadosCancelamento.cancelamento_nota)
        return;
    // Boxes transferred for the new billing of a note that stays authorised (the service did not
    // cancel it, or the run stopped before it) go back to the note's order.
    auto desfazTransferencias = [this](bool falhou) {
        try {
            if (m_dialogoCancelamento && !m_dialogoCancelamento->DesfazTransferenciasNaoCanceladas())
                exibirLog(QStringLiteral("Os produtos expedidos de nota não cancelada não puderam voltar ao pedido de origem."), clr::clRed);
        } catch (const std::exception &e) {
            // With falhou true another exception is already on its way to the caller, so an error
            // from returning the boxes is only logged and cannot replace it. With falhou false it
            // is the only error and is thrown on.
            if (!falhou)
                throw;
            exibirLog(QString::fromUtf8(e.what()), clr::clRed);
        }
    };
    // Read once for the whole batch: the company setting sends all the notes either through the
    // service or through cancelarNotaImpressa, never a mix.
    const bool usaNFe = Q_ParametrosVendas->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0;
    try {
        // The service is consulted once, before the first note. The call is inside the try block
        // so that, if it throws, boxes already transferred in the dialog still go back to their
        // order.
        if (usaNFe)
            consultarStatusNFe();
        // First() makes the walk independent of where the cursor was left. The step sits in the
        // loop header, so the continue below still moves to the next row.
        for (query->First(); !query->Eof(); query->Next()) {
            // A note with a return occurrence was left out by the check.
            if (VerificaBO(query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger()))
                continue;
            // A note refused with a message returns normally and the loop goes on. An exception
            // ends the loop, and the notes committed before it stay cancelled, because each note
            // has its own transaction.
            if (usaNFe)
                cancelarNFe(query->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
            else
                cancelarNotaImpressa(query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        }
    } catch (...) {
        desfazTransferencias(true);
        throw;
    }
    // Needed after a normal end too: a note that was refused, or that the service did not cancel,
    // raises no exception, yet its boxes must go back.
    desfazTransferencias(false);
    remarcarNotas(query);
}

void TF_eDoc::gerenciaCancelamentoCTe(TQuery *query)
{
    m_dialogoCancelamento->MemoJustificativaCancelamento->clear();
    m_dialogoCancelamento->validaReimpressao(vTipoCancelamento);
    m_dialogoCancelamento->ShowModal();
    if (!m_dadosCancelamento.cancelamento_nota)
        return;
    // The service is consulted only after the dialog is confirmed, so closing the dialog causes no
    // traffic.
    consultarStatusCTe();
    // An exception from one CT-e leaves the loop and also skips the marking below; the handlers of
    // cancelarFacade then mark the selection.
    for (query->First(); !query->Eof(); query->Next())
        cancelarCTe(query->FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    remarcarCTe(query);
}

void TF_eDoc::averbaCanceladosCTe()
{
    if (!averbacaoSeguro)
        return;
    // A fresh selection, so the cancelled CT-e go as endorsement cancellations; the run leaves
    // its pending list as the selection, so the same CT-e are selected again afterwards.
    TQuery *query = selecionarCTe();
    // The ids are copied out before the endorsement call, since they could not be read back from
    // the query once the selection behind it has changed.
    QVariantList ids;
    for (query->First(); !query->Eof(); query->Next())
        ids << query->FieldByName(QStringLiteral("ID_CTE"))->Value();
    averbacaoSeguro->averbarSeguroCTe(query);
    // The list must be emptied before the ids go back in, or what the endorsement left there would
    // stay selected beside them. Both calls use list 1.
    LimpaClausulaIn(1);
    for (const QVariant &id : ids)
        InsereClausulaIn(1, id);
    // An open query keeps the rows it has already read, so it is opened again to follow the
    // rebuilt list before the rows are marked.
    query->Close();
    query->Open();
    remarcarCTe(query);
}

// --- One note --------------------------------------------------------------------------------

void TF_eDoc::cancelarNFe(const QString &chave_acesso, double id_nota)
{
    // The situation is read again from the database instead of being taken from the selected row,
    // so a note that changed since the selection was checked is refused here. The query stays open
    // on this note, and both the registration and the final update read from it.
    Q_cancelamento->Close();
    Q_cancelamento->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota);
    Q_cancelamento->Open();
    if (Q_cancelamento->IsEmpty() || Q_cancelamento->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"), Caption(),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    if (documentoVinculadoMDFe(0, id_nota)) {
        MessageBox(QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação \"") +
                       Q_MDFeDocumentos->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString() + QStringLiteral("\"!"),
                   Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // Without a confirmed dialog nothing is sent, so the note keeps "A".
    if (!m_dadosCancelamento.cancelamento_nota)
        return;
    // This comes after the last early return, so a refused note is not left marked as in process.
    // It also comes before iniciaTransacao, outside the transaction opened for the cancellation.
    setarSituacaoNFeProcessamento(id_nota);
    m_mensagemCancelamento.clear();
    const QString chave = Q_cancelamento->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
    const bool nfse = abaNFSeAtiva();
    try {
        exibirLog(QStringLiteral("Configurando Cancelamento..."), clr::clBlack);
        // The database cancels first and the service second. If cancelar_nfe refuses the note, the
        // exception skips the request, so the service is not asked to cancel something the
        // database would not accept. If the service then fails, the open transaction can still be
        // rolled back.
        iniciaTransacao();
        registrarCancelamentoNFe(int(id_nota), Q_cancelamento->FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
        QStringList form;
        auto parametro = [this](const char *c) { return Q_Parametros->FieldByName(QString::fromLatin1(c))->AsString(); };
        // A service invoice is identified by city, series, RPS number and integration id; the
        // other notes go by access key and justification. CNPJ and Grupo are common to both.
        if (nfse) {
            campo(form, "NomeCidade", parametro("CIDADE"));
            campo(form, "SerieRPS", Q_cancelamento->FieldByName(QStringLiteral("SERIE"))->AsString());
            campo(form, "NumRPS", Q_cancelamento->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString());
            campo(form, "IDIntegracao", Q_cancelamento->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsString());
        } else {
            // The justification is read after registrarCancelamentoNFe has run, because that
            // method fills it in when it was left blank. Unlike the values given to campo, these
            // two are sent even when empty.
            form << QStringLiteral("ChaveNota=") + CodificaURL(chave) + QStringLiteral("&Justificativa=") + CodificaURL(m_dadosCancelamento.justificativa);
        }
        campo(form, "CNPJ", parametro("CNPJ"));
        campo(form, "Grupo", parametro("EDOC_GRUPO"));
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), clr::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), clr::clBlack);
        const QString resposta = managerPost(nfse ? QStringLiteral("nfse/cancela") : QStringLiteral("nfe/cancela"), form);
        validaException(resposta);
        TRetornoManager r;
        // r describes what a new consultation says about the note, not what the cancellation
        // request answered. The text of that answer is kept only as the message for the log.
        validaRetornoCancelamento(resposta, chave_acesso, r, id_nota);
        // An NFS-e counts as cancelled only when the service's consultation shows it so.
        QDateTime cancelamentoNFSe;
        // The protocol is emptied and the moment is taken from the server's clock. It is kept as a
        // QDateTime because the update further down needs the time as well as the date.
        if (nfse && r.situacao == QLatin1String("C")) {
            cancelamentoNFSe = DataHoraServidor();
            r.protocoloCancelamento.clear();
            r.dataCancelamento = sys::formatDateTime(sys::formatSettings().ShortDateFormat, cancelamentoNFSe);
            m_mensagemCancelamento = QStringLiteral("Cancelamento de NFSe feito com sucesso!");
        }
        // A note not in situation "C" is no exception: its database cancellation is rolled back,
        // the service's message is logged and the batch goes on with the next note.
        if (r.situacao != QLatin1String("C")) {
            desfazTransacao();
            exibirLog(QString(), kVerde);
        } else {
            // From here on the database's cancellation stands, even if fetching the XML or
            // updating the row fails. The calls below pass registrar as false because cancelar_nfe
            // has already run for this note; true would run it a second time.
            confirmaTransacao();
            if (!nfse) {
                setarSituacaoNFeCancelada(chave, r.protocoloCancelamento, r.dataCancelamento, id_nota, false);
                cancelarSupplierPay(id_nota);
            } else {
                // The service invoice cancelled at the city hall is cancelled on its row too, at
                // the server's moment (the database's cancellation ran in the transaction).
                setarSituacaoNFeCancelada(chave, r.protocoloCancelamento, cancelamentoNFSe.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), id_nota, false);
            }
            exibirLog(QString(), kVerde);
        }
        exibirLog(m_mensagemCancelamento, kVerde);
        m_mensagemCancelamento.clear();
    } catch (const EAbort &) {
        desfazTransacao();
        throw;
    } catch (const std::exception &e) {
        const QString mensagem = QString::fromUtf8(e.what());
        // The setting read below chooses the message, so the query must be open even when the
        // error came while it was closed. With electronic notes the box points to the progress
        // log, where the facade writes the error in red; otherwise the error text is in the box
        // itself.
        if (!Q_ParametrosVendas->Active()) {
            Q_ParametrosVendas->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
            Q_ParametrosVendas->Open();
        }
        if (Q_ParametrosVendas->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0)
            MessageBox(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !"),
                       Caption(), MB_OK | MB_ICONERROR);
        else
            MessageBox(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r") + mensagem, Caption(),
                       MB_OK | MB_ICONERROR);
        desfazTransacao();
        throw Exception(mensagem);
    }
}

void TF_eDoc::validaRetornoCancelamento(const QString &retorno, const QString &chave_acesso, TRetornoManager &resultado, double id_nota)
{
    // The message is what follows the second delimiter. With ";" as delimiter, "a;b;c;d" gives
    // positions 1 and 3 and the message "c;d", while "a;b" has no second one and is kept whole. An
    // empty delimiter is treated as not found, because indexOf would match it at position 0.
    const int primeiro = delimitador.isEmpty() ? -1 : int(retorno.indexOf(delimitador));
    const int segundo = primeiro < 0 ? -1 : int(retorno.indexOf(delimitador, primeiro + delimitador.size()));
    m_mensagemCancelamento = segundo < 0 ? retorno : retorno.mid(segundo + delimitador.size());
    if (!abaNFSeAtiva()) {
        resultado = consultarNFe(chave_acesso, id_nota);
        return;
    }
    // A service invoice is known by its integration id: its own consultation tells its fate.
    resultado = TRetornoManager();
    // The id is set before the consultation, so the result names its note even when the service
    // does not find the invoice.
    resultado.id_documento = id_nota;
    // The cast to an integer matters: QString::number on a double keeps six significant digits, so
    // 1234567 would be sent as "1.23457e+06".
    const QString resposta = consultarNFSeIntegracao(QString::number(qint64(id_nota)));
    validaException(resposta);
    // Only the first line of the answer is parsed, whether lines end in CR LF or LF. When the
    // invoice is not located, resultado stays as newly created apart from its id.
    if (nfseLocalizada(resposta))
        lerRetornoNFSe(resposta.section(QRegularExpression(QStringLiteral("\r\n|\n")), 0, 0), resultado, id_nota);
}

void TF_eDoc::setarSituacaoNFeCancelada(const TRetornoManager &retorno)
{
    // Unpacks a consultation result for the overload below, leaving registrar to the default given
    // in its declaration.
    setarSituacaoNFeCancelada(retorno.chaveAcesso, retorno.protocoloCancelamento, retorno.dataCancelamento, retorno.id_documento);
}

void TF_eDoc::setarSituacaoNFeCancelada(const QString &chave_acesso, const QString &numero_protocolo_cancelamento, const QString &data_cancelamento,
                                        double id_nota_fiscal, bool registrar)
{
    try {
        // When cancelarNFe calls this, the row is already loaded and is reused. Called for another
        // note, the query is opened again, because the registration below takes the id, the date
        // and perhaps the justification from it.
        if (!Q_cancelamento->Active() || Q_cancelamento->IsEmpty() ||
            Q_cancelamento->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat() != id_nota_fiscal) {
            Q_cancelamento->Close();
            Q_cancelamento->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota_fiscal);
            Q_cancelamento->Open();
        }
        // A service invoice has no cancellation XML at the service.
        QString xml;
        if (!abaNFSeAtiva())
            buscarXmlCancelamentoNFe(chave_acesso, xml);
        // A note settled by a later consultation has had no database cancellation yet.
        if (registrar) {
            // The inner handler rolls back for whatever is thrown, because the outer handler for
            // EAbort only passes it on without a rollback.
            iniciaTransacao();
            try {
                registrarCancelamentoNFe(Q_cancelamento->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger(),
                                         Q_cancelamento->FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
            } catch (...) {
                desfazTransacao();
                throw;
            }
        }
        // The date travels as text and must match the TO_DATE mask: day first, then month,
        // four-digit year and 24-hour time. cancelarNFe formats the moment of a service invoice to
        // that pattern, while for an NF-e the service's own text is passed on.
        ExecutaEmModoReplicacao(this,
                                QStringLiteral("UPDATE novra_nfe.nota_fiscal SET xml_cancelamento = :xmlCancelamento, protocolo_cancelamento = :numero_protocolo,\n"
                                               "       situacao = 'C', data_cancelamento = TO_DATE(:data_cancelamento, 'dd/MM/YYYY HH24:MI:ss')\n"
                                               " WHERE id_nota_fiscal = :id_nota_fiscal"),
                                {{QStringLiteral("xmlCancelamento"), xml},
                                 {QStringLiteral("numero_protocolo"), numero_protocolo_cancelamento.trimmed()},
                                 {QStringLiteral("data_cancelamento"), data_cancelamento.trimmed()},
                                 {QStringLiteral("id_nota_fiscal"), id_nota_fiscal}});
        confirmaTransacao();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        desfazTransacao();
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// --- Without electronic notes ----------------------------------------------------------------

void TF_eDoc::cancelarNotaImpressa(double id_nota_fiscal)
{
    // A printed note uses the same situation "A" as an authorised one; only the wording of the
    // message differs.
    Q_cancelamento->Close();
    Q_cancelamento->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(id_nota_fiscal);
    Q_cancelamento->Open();
    if (Q_cancelamento->IsEmpty() || Q_cancelamento->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!"), Caption(),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    m_mensagemCancelamento.clear();
    if (!m_dadosCancelamento.cancelamento_nota)
        return;
    try {
        // No service takes part here, so the package's cancellation and the change of situation
        // share one transaction and are committed or rolled back together.
        iniciaTransacao();
        registrarCancelamentoNFe(int(id_nota_fiscal), Q_cancelamento->FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("UPDATE /*PRG#4231*/ NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = :ID"));
        q.ParamByName(QStringLiteral("ID"))->SetAsFloat(id_nota_fiscal);
        q.ExecSQL();
        confirmaTransacao();
    } catch (const EAbort &) {
        desfazTransacao();
        throw;
    } catch (const std::exception &e) {
        // The country code decides only whether the box is shown. The rollback and the exception
        // for the facade's log follow in both cases.
        if (ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() != 5860)
            MessageBox(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em vermelho no campo \"\"Progresso\"\" !"),
                       Caption(), MB_OK | MB_ICONERROR);
        desfazTransacao();
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// --- The database's cancellation -------------------------------------------------------------

void TF_eDoc::registrarCancelamentoNFe(int id_nota_fiscal, const QDateTime &data_cancelamento)
{
    // The justification is chosen in this order: the one from the dialog, the one stored on the
    // document, then the fixed text. The choice is written back to m_dadosCancelamento, because
    // cancelarNFe sends the same text to the service afterwards.
    if (m_dadosCancelamento.justificativa.trimmed().isEmpty()) {
        const QString daNota = Q_cancelamento->Active() && !Q_cancelamento->IsEmpty()
                                   ? Q_cancelamento->FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"))->AsString()
                                   : QString();
        m_dadosCancelamento.justificativa = daNota.isEmpty() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : daNota;
    }
    // The selected note's own reception and destination, when the selection holds this note.
    int recepcaoNota = 0, destinoNota = 0;
    // Only the current row of the selection is compared; the other rows are not searched. When it
    // is a different note, both values stay 0.
    if (Q_NFeSelecionada->Active() && !Q_NFeSelecionada->IsEmpty() &&
        Q_NFeSelecionada->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger() == id_nota_fiscal) {
        recepcaoNota = Q_NFeSelecionada->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsInteger();
        destinoNota = Q_NFeSelecionada->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsInteger();
    }
    // The dialog is null when a later consultation settles the note, as it lives only during
    // cancelarFacade. varios is then false and the stored values are preferred.
    const bool varios = m_dialogoCancelamento && m_dialogoCancelamento->vVariosDocumentosComLeitor;
    // When both values are below 1 the parameter becomes null. Otherwise varios decides: with
    // guardado 15 and daNota 7 the result is 7 when several documents were read, each note then
    // using its own value, and 15 when not.
    auto escolhe = [varios](int guardado, int daNota) -> QVariant {
        if (guardado < 1 && daNota < 1)
            return QVariant();
        return varios ? daNota : guardado;
    };
    const QVariant recepcao = escolhe(m_dadosCancelamento.id_recepcao_produto, recepcaoNota);
    const QVariant destino = escolhe(m_dadosCancelamento.sequencial_pedido_destino, destinoNota);
    // This method neither opens nor closes a transaction. The caller must have called
    // iniciaTransacao before it, and rolls back when an exception comes out of here.
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // SET_USUARIO and the cancellation go in one block, so the user is set in the same session
        // and just before the procedure runs.
        q.SQL.SetText(QStringLiteral("BEGIN\n"
                                     "  NOVRA.PKG_NOVRA.SET_USUARIO(USER);\n"
                                     "  novra_nfe.pkg_nota_fiscal.cancelar_nfe(p_id_nota_fiscal => :id_nota_fiscal, p_reimprime_nota => :reimprime_nota,\n"
                                     "    p_justificativa => :justificativa, p_data_cancelamento => :data_cancelamento,\n"
                                     "    p_motivo_cancelamento => :motivo_cancelamento, p_id_recepcao_fisica => :id_recepcao_fisica,\n"
                                     "    p_sequencia_pedido_destino => :sequencia_pedido_destino);\n"
                                     "END;"));
        q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(id_nota_fiscal);
        q.ParamByName(QStringLiteral("reimprime_nota"))->SetAsInteger(m_dadosCancelamento.reimprime);
        q.ParamByName(QStringLiteral("justificativa"))->SetAsString(m_dadosCancelamento.justificativa);
        q.ParamByName(QStringLiteral("data_cancelamento"))->SetAsDateTime(data_cancelamento);
        q.ParamByName(QStringLiteral("motivo_cancelamento"))->SetAsString(m_dadosCancelamento.motivo);
        // SetValue is used for these two because they may hold an empty QVariant, which an integer
        // setter could not express; 0 would be a value and not a null.
        q.ParamByName(QStringLiteral("id_recepcao_fisica"))->SetValue(recepcao);
        q.ParamByName(QStringLiteral("sequencia_pedido_destino"))->SetValue(destino);
        q.ExecSQL();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(MensagemErroPKG(QString::fromUtf8(e.what())));
    }
}

void TF_eDoc::registrarCancelamentoCTe(int id_cte, const QString &data_cancelamento)
{
    // Same order of choice as for a note, read from Q_cancelamentoCTe. cancelarCTe puts the result
    // in its request, so the registration must come before the form is built.
    if (m_dadosCancelamento.justificativa.trimmed().isEmpty()) {
        const QString doCTe = Q_cancelamentoCTe->Active() && !Q_cancelamentoCTe->IsEmpty()
                                  ? Q_cancelamentoCTe->FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"))->AsString()
                                  : QString();
        m_dadosCancelamento.justificativa = doCTe.isEmpty() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : doCTe;
    }
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("BEGIN\n"
                                     "  NOVRA.PKG_NOVRA.SET_USUARIO(USER);\n"
                                     "  novra_fis.pkg_cte.cancelar_cte(:id_cte, :data_cancelamento, 'C');\n"
                                     "END;"));
        q.ParamByName(QStringLiteral("id_cte"))->SetAsInteger(id_cte);
        // Passed as text and not as a date, already formatted by the caller.
        q.ParamByName(QStringLiteral("data_cancelamento"))->SetAsString(data_cancelamento);
        q.ExecSQL();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// --- One CT-e --------------------------------------------------------------------------------

void TF_eDoc::cancelarCTe(double id_cte)
{
    // The situation, the MDF-e link and the received titles are tested in turn. Each refusal
    // returns before the situation is changed or a transaction is opened, so there is nothing to
    // undo and the batch goes on with the next CT-e.
    Q_cancelamentoCTe->Close();
    Q_cancelamentoCTe->ParamByName(QStringLiteral("id_cte"))->SetAsFloat(id_cte);
    Q_cancelamentoCTe->Open();
    if (Q_cancelamentoCTe->IsEmpty() || Q_cancelamentoCTe->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (documentoVinculadoMDFe(id_cte, 0)) {
        MessageBox(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"") +
                       Q_MDFeDocumentos->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString() + QStringLiteral("\"!"),
                   Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (possuiTituloReceberBaixado(id_cte)) {
        MessageBox(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois possui Título a Receber baixado.\rCancele a baixa do título para prosseguir "
                                  "com o cancelamento!"),
                   Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!m_dadosCancelamento.cancelamento_nota)
        return;
    setarSituacaoCTeProcessamento(id_cte);
    m_mensagemCancelamentoCTe.clear();
    exibirLog(QStringLiteral("Configurando Cancelamento..."), clr::clBlack);
    // The transaction stays open across both try blocks below, so each of them has to roll back on
    // its own. The first covers the database's part and passes the error on without a box; the
    // second covers the service and shows one.
    iniciaTransacao();
    const QString chave = Q_cancelamentoCTe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
    try {
        // In this format "mm" is the month and "nn" the minutes; writing "mm" for the minutes
        // would not be the same.
        registrarCancelamentoCTe(int(id_cte), sys::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                                                  Q_cancelamentoCTe->FieldByName(QStringLiteral("DATA_CANCELAMENTO_CTE"))->AsDateTime()));
        // Issued outside the system: nothing to cancel at the service, the database's part is
        // committed here.
        if (documentoEmitidoForaSistemaCTe(id_cte) != 0) {
            confirmaTransacao();
            return;
        }
    } catch (...) {
        desfazTransacao();
        throw;
    }
    try {
        QStringList form;
        // The key, the justification and the time zone are sent even when empty, while CNPJ and
        // Grupo go through campo and are left out when blank.
        form << QStringLiteral("ChaveNota=") + CodificaURL(chave) + QStringLiteral("&Justificativa=") + CodificaURL(m_dadosCancelamento.justificativa) +
                    QStringLiteral("&fuso=") + CodificaURL(Q_cancelamentoCTe->FieldByName(QStringLiteral("FUSO"))->AsString());
        campo(form, "CNPJ", Q_cancelamentoCTe->FieldByName(QStringLiteral("CNPJ"))->AsString());
        campo(form, "Grupo", Q_Parametros->FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString());
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), clr::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), clr::clBlack);
        const QString resposta = managerPost(QStringLiteral("cte/cancela"), form);
        validaException(resposta);
        QString codigo;
        // No situation is compared here, unlike for a note: the commit is reached unless
        // validaException or this call throws, and an exception goes to the handlers below, which
        // roll back.
        validaRetornoCancelamentoCTe(resposta, codigo, id_cte);
        confirmaTransacao();
        setarSituacaoCTeCancelado(chave, QStringLiteral("N"), id_cte);
    } catch (const EAbort &) {
        desfazTransacao();
        throw;
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !"),
                   Caption(), MB_OK | MB_ICONERROR);
        desfazTransacao();
        throw Exception(QString::fromUtf8(e.what()));
    }
}

// --- A note's number after the service numbered it -------------------------------------------

void TF_eDoc::atualizarNumeroNota(TDataSet *query)
{
    // The id is read first because it serves both the lookup here and the Locate on the tab's
    // dataset.
    const QVariant id = query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value();
    auto q = edoc_sql::abre(this,
                            QStringLiteral("SELECT /*PRG#4124*/ NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                            {{QStringLiteral("ID"), id}});
    if (q->IsEmpty())
        return;
    // The values come from the stored row, so the screen shows what the database holds. A dataset
    // that lacks one of the three fields is still updated for the others, since FindField returns
    // null for the missing one instead of raising an error.
    auto copia = [&q](TDataSet *destino) {
        destino->Edit();
        for (const char *c : {"NUMERO_DOCUMENTO", "SERIE", "CHAVE_ACESSO"})
            if (TField *f = destino->FindField(QString::fromLatin1(c)))
                f->SetValue(q->FieldByName(QString::fromLatin1(c))->Value());
        destino->Post();
    };
    TQuery *aba = queryAbaAtiva();
    // The tab's dataset is updated as well when it is a different object from query; the
    // comparison keeps the same dataset from being edited twice. Locate also moves that dataset to
    // the note, and the tab is left alone when the note is not found there.
    if (aba && aba != query && aba->Active() && aba->Locate(QStringLiteral("ID_NOTA_FISCAL"), id))
        copia(aba);
    copia(query);
    // Handles pending window messages, so the new number can appear while a longer run is still
    // going on.
    Application()->ProcessMessages();
}
