// CT-e sending on the CT-e and trip tabs: the checks of the ticked CT-e, one batch of TX2 text
// posted and consulted once, each answer stored on its CT-e; "Resolve" settles the CT-e still in
// processing and discards what the service refused; the CT-e emission mode and its status.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Averbacao.h"
#include "edoc/U_eDoc_SQL.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/DataModule_Library.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QRegularExpression>

namespace {

using edoc_sql::abre;

// Marks the outcomes exibirResultadoCTe treats as good: authorised, cancelled, and an FS-DA CT-e
// still in processing.
const QColor kVerde(0, 128, 0);

// The order of these fields fixes the columns of each answer line: chave is second, and
// enviarLoteCTe reads it by that position. The text ends at "Filtro=" so that the caller can
// append "lote=" or "chave=" directly. Moving chave in the list means changing the column read
// there.
const char *const kCamposLoteCTe =
    "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado"
    "&Visao=TspdCTe&Filtro=";

// Breaks an answer into lines whatever line ending it uses. "\r\n" comes first in the pattern so
// that the pair counts as one break. Blank lines are dropped and the others keep their own spaces:
// "a\r\n\r\nb" gives "a" and "b", and an empty answer gives an empty list.
QStringList linhasNaoVazias(const QString &texto)
{
    QStringList linhas;
    for (const QString &l : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!l.trimmed().isEmpty())
            linhas << l;
    return linhas;
}

// The send and resolve flows never raise: the selection is ticked again and a failure logged.
void remarcandoCTe(TF_eDoc *f, TQuery *selecao, const std::function<void()> &fluxo)
{
    // EAbort is the one exception that still leaves here: its handler stands before the general
    // one, so the selection is ticked again and the abort goes on to the caller instead of being
    // logged as an error.
    try {
        fluxo();
        f->remarcarCTe(selecao);
    } catch (const EAbort &) {
        f->remarcarCTe(selecao);
        throw;
    } catch (const std::exception &e) {
        f->remarcarCTe(selecao);
        f->exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}

// Used while another error is being handled, so it does nothing when there is no data module, no
// database or no open transaction.
void rollbackAberta()
{
    if (TDatabase *db = DataModule_Library ? DataModule_Library->Database1 : nullptr; db && db->InTransaction())
        db->Rollback();
}

}  // namespace

// --- Routing ---------------------------------------------------------------------------------

void TF_eDoc::enviarFacade()
{
    // Every tab other than the CT-e one goes to the NF-e sending. selecionarCTe and selecionarNFe
    // supply the query that the flow then walks.
    if (abaCTeAtiva())
        enviarCTe(selecionarCTe());
    else
        enviarNFe(selecionarNFe());
}

// The NFS-e tab has its own branch here, which enviarFacade does not have. Any tab that is neither
// CT-e nor NFS-e falls to the NF-e flow.
void TF_eDoc::resolverFacade()
{
    if (abaCTeAtiva())
        resolverCTe(selecionarCTe());
    else if (abaNFSeAtiva())
        resolverNFSeFacade(selecionarNFSe());
    else
        resolverNFeFacade(selecionarNFe());
}

// --- Checks of the selection -----------------------------------------------------------------

bool TF_eDoc::verificaSelecaoCTe(const QString &operacao)
{
    // "E" selects the rules for sending. Any other value takes those for resolving; resolverCTe
    // passes "R".
    const bool envio = operacao == QLatin1String("E");
    // A failed check only lowers this flag and the next ones still run, so the user can get
    // several warnings in one call. The result is true only when none of them failed.
    bool ok = true;
    if (!Q_CTeSelecionado->Active() || Q_CTeSelecionado->IsEmpty()) {
        MessageBox(QStringLiteral("Atenção! Selecione um CTe para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        ok = false;
    }
    // The ticks are read from CLAUSULA_IN under key 1, so that table must be filled before this
    // runs. Sending expects situation D and resolving expects P, and both need a closed CT-e. NVL
    // makes nulls count as barred: with SITUACAO null, a plain "<>" would be neither true nor
    // false and the row would slip through. A CT-e in D with FECHADO null becomes 0 and is barred
    // as well.
    auto barrados = abre(this,
                         QStringLiteral("SELECT /*PRG#4119*/ C.ID_CTE FROM NOVRA_FIS.CTE C\n"
                                        " WHERE C.ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                        "   AND (NVL(C.SITUACAO, ' ') <> :situacao OR NVL(C.FECHADO, 0) = 0)"),
                         {{QStringLiteral("situacao"), envio ? QStringLiteral("D") : QStringLiteral("P")}});
    if (!barrados->IsEmpty()) {
        MessageBox(envio ? QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver caso tenha CTe em Processamento.")
                         : QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar caso tenha CTe em Digitação."),
                   Caption(), MB_OK | MB_ICONWARNING);
        ok = false;
    }
    // CT-e of a trip carry the load list's notes: those must be authorised first.
    if (!Q_VerificaFat_NFe_CTe) {
        // Built on the first check and owned by the form. Its text has no parameters, since the
        // ticks come from CLAUSULA_IN, so later checks only need to reopen it.
        Q_VerificaFat_NFe_CTe = new TQuery(this);
        Q_VerificaFat_NFe_CTe->SetName(QStringLiteral("Q_VerificaFat_NFe_CTe"));
        Q_VerificaFat_NFe_CTe->SetDatabaseName(QStringLiteral("Data_Base"));
        Q_VerificaFat_NFe_CTe->SQL.SetText(QStringLiteral(
            "SELECT /*PRG#4119*/ C.NUMERO_CTE, NF.NUMERO_DOCUMENTO, NF.SITUACAO\n"
            "  FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO CV\n"
            "  JOIN NOVRA_FIS.CTE C ON C.ID_CTE = CV.ID_CTE\n"
            "  JOIN NOVRA_FIS.VIAGEM_PEDIDO VP ON VP.ID_VIAGEM_PEDIDO = CV.ID_VIAGEM_PEDIDO\n"
            "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = VP.ID_NOTA_FISCAL\n"
            " WHERE CV.ID_CTE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n"
            " ORDER BY C.NUMERO_CTE, NF.NUMERO_DOCUMENTO"));
    }
    // Closed first so that the query runs again and reflects the present ticks, not those of the
    // previous check.
    Q_VerificaFat_NFe_CTe->Close();
    Q_VerificaFat_NFe_CTe->Open();
    if (envio && !Q_VerificaFat_NFe_CTe->IsEmpty()) {
        QStringList pendentes;
        // There is one row per pair of CT-e and note, so a CT-e with three notes not in situation
        // A adds three entries to the message. An empty situation counts as not authorised.
        for (Q_VerificaFat_NFe_CTe->First(); !Q_VerificaFat_NFe_CTe->Eof(); Q_VerificaFat_NFe_CTe->Next())
            if (Q_VerificaFat_NFe_CTe->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
                pendentes << QStringLiteral("CTe ") + Q_VerificaFat_NFe_CTe->FieldByName(QStringLiteral("NUMERO_CTE"))->AsString() + QStringLiteral(" - NFe ") +
                                 Q_VerificaFat_NFe_CTe->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        if (!pendentes.isEmpty()) {
            MessageBox(QStringLiteral("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r") + pendentes.join(QLatin1Char(',')),
                       Caption(), MB_OK | MB_ICONWARNING);
            ok = false;
        }
    }
    // Code 5 is FS-DA, the one form for which setarFormaEmissaoCTe stores a reason. A reason made
    // only of spaces is refused.
    if (envio && formaEmissaoCTe().codigo == 5 && motivoContingencia().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), Caption(), MB_OK | MB_ICONWARNING);
        ok = false;
    }
    return ok;
}

// --- Sending ---------------------------------------------------------------------------------

void TF_eDoc::enviarCTe(TQuery *selecao)
{
    // This check stands outside remarcandoCTe, so a refused selection returns without being ticked
    // again. resolverCTe makes its check inside.
    if (!verificaSelecaoCTe(QStringLiteral("E")))
        return;
    remarcandoCTe(this, selecao, [this, selecao] {
        if (!selecao->IsEmpty())
            consultarStatusCTe();
        RichProgresso->Clear();
        enviarLoteCTe(selecao);
        exibirLog(QString(), clr::clBlack);
        // Reached only when the batch ended without an exception. A null averbacaoSeguro turns the
        // step off.
        if (averbacaoSeguro)
            averbacaoSeguro->averbarSeguroCTe(selecao);
    });
}

// Builds the texts, posts them in one request, then consults and stores each answer. The order
// matters: the CT-e are in process before the post, so a broken connection leaves them where
// Resolve can take them up. Returns the last answer that was stored and shown, or an empty one
// when no line matched the selection.
TRetornoManager TF_eDoc::enviarLoteCTe(TQuery *selecao)
{
    TRetornoManager ultimo;
    QString automatico;
    // Asked before anything is changed, so the refusal below leaves the CT-e as they were.
    consultarNumeroAutomatico(QStringLiteral("CTE"), automatico);
    if (automatico.trimmed() == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento CT-e está com numeração\r      automática ativa no ManagerEdoc."));
    exibirLog(QStringLiteral("Montando lote de envio CTe..."), clr::clBlack);
    m_csrtAusenteAvisado.clear();  // a missing technician code is said once per batch
    // The parameters for the whole batch come from the company of the first row, so the cursor
    // must be there before the field is read.
    selecao->First();
    reabreParametros(selecao->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    QStringList lote;
    const double numeroLote = gerarLoteCTe(lote);
    // A "4.00" batch has no header, so the service knows no batch number to answer by.
    const bool porLote = !lote.isEmpty();
    // Must come after porLote is worked out: with this line added, the list is never empty and
    // every batch would seem to have a header.
    lote << QStringLiteral("Formato=tx2");
    QStringList chaves;
    // The checked CT-e take their emission form; each is marked in process as its text is begun
    // (the texts are written from one reading per table), so a CT-e whose text fails stops the
    // batch with those after it unmarked.
    std::vector<TCTe> ctes;
    // Runs parallel to ctes: the same index is the same CT-e. Both grow only after validaTagsCTe
    // accepts the row, so a CT-e left out leaves no gap.
    QStringList numeros;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const int id = selecao->FieldByName(QStringLiteral("ID_CTE"))->AsInteger();
        const QString numero = selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        // A CT-e that fails here is left out and the others go on. Neither its emission form nor
        // its situation has been touched.
        if (!validaTagsCTe(numero, id))
            continue;
        TCTe cte;
        cte.id_cte = id;
        setarFormaEmissaoCTe(cte);
        ctes.push_back(cte);
        numeros << numero;
    }
    // The pointers are taken only once ctes is complete. Taken inside the loop above, they would
    // dangle as soon as push_back moved the vector to a larger block.
    std::vector<TCTe *> textos;
    for (TCTe &cte : ctes)
        textos.push_back(&cte);
    gerarTX2CTes(
        textos,
        [&](TCTe &cte) {
            // The key has just been added when the log line is written, so its index is the size
            // less one: for the third text the size is 3 and the number is numeros.at(2). This
            // relies on the texts arriving in the order of the list passed in.
            lote << cte.CTe;
            chaves << cte.chave_acesso;
            exibirLog(QStringLiteral("CTe ") + numeros.at(chaves.size() - 1) + QStringLiteral(" adicionado ao lote."), clr::clBlack);
        },
        [&](TCTe &cte) { setarSituacaoCTeProcessamento(cte.id_cte); });
    if (!chaves.isEmpty())
        exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), clr::clBlack);
    const QString envio = managerPost(QStringLiteral("cte/envia"), {QStringLiteral("arquivo=") + CodificaURL(lote.join(QStringLiteral("\r\n")))});
    // If the post or this check raises, the CT-e already marked stay in process. They can then no
    // longer be sent, only resolved.
    validaException(envio);

    QStringList linhas;
    if (porLote) {
        // The number is held as a double and is cast before it becomes text. Formatted directly,
        // 1234567 would come out as "1.23457e+06" and match no batch.
        linhas = linhasNaoVazias(managerGet(QStringLiteral("cte/consulta?") + QString::fromLatin1(kCamposLoteCTe) + QStringLiteral("lote=") +
                                            QString::number(qint64(numeroLote))));
    } else {
        for (const QString &chave : chaves) {
            // Each key is consulted by itself, so a failure is logged and the remaining keys still
            // get their answers. The CT-e that failed has no line below and keeps its situation.
            try {
                linhas << linhasNaoVazias(managerGet(QStringLiteral("cte/consulta?") + QString::fromLatin1(kCamposLoteCTe) + QStringLiteral("chave=") + chave));
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                exibirLog(QString::fromUtf8(e.what()), clr::clRed);
            }
        }
    }

    // Reads the rows again as the steps above left them, because Locate searches them by access
    // key.
    selecao->Close();
    selecao->Open();
    const QString modo = formaEmissaoCTe().descricao;
    for (const QString &linha : linhas) {
        // Takes the second column, chave in kCamposLoteCTe. If the delimiter were a comma,
        // "135,3524,100" would give "3524". A line without a delimiter gives an empty key and is
        // skipped, as is a key outside the selection.
        const QString chave = linha.section(delimitador, 1, 1).trimmed();
        if (chave.isEmpty() || !selecao->Locate(QStringLiteral("CHAVE_ACESSO"), chave))
            continue;
        const int id = selecao->FieldByName(QStringLiteral("ID_CTE"))->AsInteger();
        try {
            TRetornoManager r;
            tratarRetornoManager(id, chave, false, modo, linha, r);
            // With false, an answer in situation D does not discard the CT-e or change its
            // situation; that is left to resolverUmCTe.
            aplicarSituacaoCTe(r, false);
            exibirResultadoCTe(r);
            ultimo = r;
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            // The emission form is written again after a failed answer. An error in doing so is
            // swallowed, so that the log shows the failure that came first.
            try {
                TCTe cte;
                cte.id_cte = id;
                setarFormaEmissaoCTe(cte);
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &) {
            }
            exibirLog(QString::fromUtf8(e.what()), clr::clRed);
        }
    }
    return ultimo;
}

// Stores the form chosen in the combo on the CT-e and puts its description in cte. Called for each
// CT-e before its text is generated, and again when handling its answer fails.
void TF_eDoc::setarFormaEmissaoCTe(TCTe &cte)
{
    const TFormaEmissao f = formaEmissaoCTe();
    cte.descricaoFormaEmissao = f.descricao;
    // Only code 5 has a contingency date and reason. The other forms write nulls, which clears
    // what an earlier attempt in FS-DA left on the CT-e.
    const bool fsda = f.codigo == 5;
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        // The block commits by itself, so the form stays stored even if the batch fails later.
        // That commit also covers whatever else was pending in the same session.
        q.SQL.SetText(QStringLiteral("BEGIN UPDATE novra_fis.cte SET forma_emissao = :forma, contingencia_data = :data, contingencia_justificativa = :motivo\n"
                                     " WHERE id_cte = :id_cte; COMMIT; END;"));
        q.ParamByName(QStringLiteral("forma"))->SetAsInteger(f.codigo);
        q.ParamByName(QStringLiteral("data"))->SetValue(fsda ? QVariant(DataHoraServidor()) : QVariant());
        q.ParamByName(QStringLiteral("motivo"))->SetValue(fsda ? QVariant(f.MotivoContingencia) : QVariant());
        q.ParamByName(QStringLiteral("id_cte"))->SetAsInteger(cte.id_cte);
        q.ExecSQL();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        rollbackAberta();
        throw Exception(QStringLiteral("Problemas ao setar a forma de Emissão do CTe! ") + QString::fromUtf8(e.what()));
    }
}

// Turns the situation in an answer into the one stored on the CT-e. The XML goes first: if storing
// it raises, the situation is not changed. A situation outside the list, or D without
// descartarDigitacao, stores only the XML.
void TF_eDoc::aplicarSituacaoCTe(const TRetornoManager &retorno, bool descartarDigitacao)
{
    gravarXMLCTe(retorno);
    const QString s = retorno.situacao;
    if (s == QLatin1String("A")) {
        setarSituacaoCTeAutorizado(retorno);
    } else if (s == QLatin1String("G")) {
        setarSituacaoCTeDenegado(retorno.id_documento);
    } else if (s == QLatin1String("C")) {
        setarSituacaoCTeCancelado(retorno.chaveAcesso, QStringLiteral("R"), retorno.id_documento);
    } else if (s == QLatin1String("P")) {
        setarSituacaoCTeProcessamento(retorno.id_documento);
    } else if (s == QLatin1String("D") && descartarDigitacao) {
        // Discarding comes before the change of situation. If the service fails to discard, the
        // exception leaves the CT-e as it was, so it can be resolved again.
        descartarCTe(retorno.chaveAcesso);
        setarSituacaoCTeDigitacao(retorno.id_documento);
    }
}

void TF_eDoc::gravarXMLCTe(const TRetornoManager &retorno)
{
    // The XML that came with the answer is preferred; the service is asked by key only when there
    // is none. A failed request is no error: the text is emptied and the check below returns
    // without writing.
    QString xml = retorno.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = managerGet(QStringLiteral("cte/xml?ChaveNota=") + CodificaURL(retorno.chaveAcesso));
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &) {
            xml.clear();
        }
    }
    // A service exception is no document: the stored XML stays as it was.
    if (xml.toUpper().contains(QLatin1String("EXCEPTION")) || xml.trimmed().isEmpty())
        return;
    try {
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(QStringLiteral("UPDATE /*PRG#4119*/ NOVRA_FIS.CTE SET ARQUIVO_CTE = :xml WHERE ID_CTE = :id_cte"));
        q.ParamByName(QStringLiteral("xml"))->SetAsString(xml);
        q.ParamByName(QStringLiteral("id_cte"))->SetValue(retorno.id_documento);
        q.ExecSQL();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Problemas ao setar o XML no CTe!\r") + QString::fromUtf8(e.what()));
    }
}

// --- Resolve and discard ---------------------------------------------------------------------

void TF_eDoc::resolverCTe(TQuery *selecao)
{
    RichProgresso->Clear();
    // Only code 1 may resolve. A combo with nothing chosen also counts as 1, by the fallback in
    // formaEmissaoCTe. Returning here comes before remarcandoCTe, so the ticks are not touched.
    if (formaEmissaoCTe().codigo != 1) {
        MessageBox(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    remarcandoCTe(this, selecao, [this, selecao] {
        // This return leaves only the lambda: the selection is still ticked again, but the
        // insurance step below is skipped.
        if (!verificaSelecaoCTe(QStringLiteral("R")))
            return;
        if (!selecao->IsEmpty()) {
            consultarStatusCTe();
            // Ids and keys are copied before the first CT-e is resolved, so the second loop does
            // not depend on where the selection's cursor stands. resolverUmCTe logs its own
            // failures, so one bad CT-e does not stop the rest; only EAbort does.
            QList<QPair<int, QString>> ctes;
            for (selecao->First(); !selecao->Eof(); selecao->Next())
                ctes << qMakePair(selecao->FieldByName(QStringLiteral("ID_CTE"))->AsInteger(),
                                  selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed());
            for (const auto &c : ctes) {
                resolverUmCTe(c.first, c.second);
                exibirLog(QString(), clr::clBlack);
            }
        }
        if (averbacaoSeguro)
            averbacaoSeguro->averbarSeguroCTe(selecao);
    });
}

// Consults the CT-e, asks the service to resolve it if it is still pending, then stores and shows
// the outcome. After a logged failure it returns whatever had been read by then, which may be an
// empty answer.
TRetornoManager TF_eDoc::resolverUmCTe(int id_cte, const QString &chave)
{
    TRetornoManager r;
    try {
        exibirLog(QStringLiteral("Consultando CTe ..."), clr::clBlack);
        r = consultarCTe(chave, id_cte);
        // The situations that still need a resolve request, compared trimmed and in upper case, so
        // " enviada " matches. The empty text is in the list: an answer without a situation counts
        // as pending.
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (pendentes.contains(r.situacao.trimmed().toUpper())) {
            exibirLog(QStringLiteral("Setando parâmetros ..."), clr::clBlack);
            exibirLog(QStringLiteral("Resolvendo CTe..."), clr::clBlack);
            try {
                const QString resposta = managerPost(QStringLiteral("cte/resolve"), {QStringLiteral("chaveNota=") + CodificaURL(chave)});
                if (servicoParalisado(resposta))
                    throw Exception(resposta.trimmed());
                validaException(resposta);
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                // Any failure but this one discards the CT-e at the service before it goes back to
                // typing. If discarding raises too, the situation is not changed and that second
                // error is the one logged.
                if (!QString::fromUtf8(e.what()).contains(QLatin1String("EspdManCTeHandleNotFoundException")))
                    descartarCTe(chave);
                setarSituacaoCTeDigitacao(id_cte);
                throw;
            }
            // Read into a separate answer, so that r keeps the result of the consultation if this
            // raises.
            TRetornoManager lido;
            tratarRetornoManager(id_cte, chave, true, QString(), QString(), lido);
            r = lido;
        } else if (r.descricaoRetorno.trimmed().isEmpty()) {
            r.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        }
        exibirLog(QStringLiteral("Processando retorno..."), clr::clBlack);
        // With true, an answer in D is discarded at the service and the CT-e goes back to typing,
        // ready to be corrected and sent again.
        aplicarSituacaoCTe(r, true);
        exibirResultadoCTe(r);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
    return r;
}

void TF_eDoc::descartarCTe(const QString &chave)
{
    try {
        const QString resposta = managerPost(QStringLiteral("cte/descarta"), {QStringLiteral("chaveNota=") + CodificaURL(chave)});
        validaException(resposta);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The text searched for below stops before its last letter, so it matches both
        // "encontrado" and "encontrada".
        const QString mensagem = QString::fromUtf8(e.what());
        // Nothing to discard: the service never kept it.
        if (mensagem.contains(QStringLiteral("não foi encontrad")))
            return;
        throw Exception(QStringLiteral("Problemas ao descartar CTe do Manager e-Doc!") + mensagem);
    }
}

void TF_eDoc::exibirResultadoCTe(const TRetornoManager &retorno)
{
    const QString s = retorno.situacao;
    const QString inicio = QStringLiteral("CTe: ") + retorno.numero_documento + QStringLiteral(" : Resultado: ");
    // These two are expected outcomes, shown in green without the return code. In processing under
    // any other form falls through and is shown in red.
    if (s == QLatin1String("C") || (s == QLatin1String("P") && retorno.descricaoFormaEmissao == QLatin1String("FS-DA"))) {
        exibirLog(inicio + retorno.descricaoRetorno, kVerde);
        return;
    }
    // For number 812, code " 100 " and text "Autorizado" this gives "CTe: 812 : Resultado: 100
    // Autorizado".
    const QString texto = inicio + retorno.codigoRetorno.trimmed() + QStringLiteral("  ") + retorno.descricaoRetorno;
    if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        exibirLog(texto, clr::clRed);
    else if (s == QLatin1String("A"))
        exibirLog(texto, kVerde);
    else
        exibirLog(texto, clr::clBlack);
}

// --- Emission mode ---------------------------------------------------------------------------

void TF_eDoc::carregarModosCTe()
{
    // Clearing and filling the combo would emit its change signals. They stay blocked until the
    // method returns.
    QSignalBlocker bloqueio(comboModo);
    comboModo->clear();
    // The order must match the table in formaEmissaoCTe, which looks the form up by index. Index 1
    // is also taken as FS-DA in retornaModoCTe and alterarModoCTe.
    for (const char *m : {"Normal", "FS-DA", "SVC-RS", "SVC-SP"})
        comboModo->addItem(QString::fromLatin1(m));
    comboModo->setCurrentIndex(0);
    comboModo->Tag = 0;
    // The CT-e list is filled before the workspace is shown: whether FS-DA may be chosen is read
    // here for the tab's company.
    atualizaPermiteFsda();
    // Both settings are written whether FS-DA is allowed or not, so a later load for another
    // company can enable the item again.
    comboModo->SetOwnerDraw(!vPermiteContigenciaFSDA);
    desabilitarItemCombo(comboModo, 1, !vPermiteContigenciaFSDA);
}

TFormaEmissao TF_eDoc::formaEmissaoCTe()
{
    // Indexed by the combo's position: item 2, "SVC-RS", gives code 7. With no item chosen the
    // index is -1 and the result is code 1, "Normal".
    static const struct {
        short codigo;
        const char *descricao;
    } formas[] = {{1, "Normal"}, {5, "FS-DA"}, {7, "SVC-RS"}, {8, "SVC-SP"}};
    const int i = comboModo->currentIndex();
    TFormaEmissao f;
    f.codigo = i >= 0 && i < 4 ? formas[i].codigo : 1;
    f.descricao = QString::fromLatin1(i >= 0 && i < 4 ? formas[i].descricao : "Normal");
    f.MotivoContingencia = motivoContingencia();
    return f;
}

QString TF_eDoc::retornaModoCTe()
{
    // Only FS-DA counts as contingency; any other mode returns "NORMAL" and leaves the combo, the
    // caption and the reason box as they are.
    const QString resposta = managerGet(QStringLiteral("cte/modo?getconfig"));
    validaException(resposta);
    const QString maiusculas = resposta.toUpper();
    if (!maiusculas.contains(QLatin1String("MODOOPERACAO=FSDA")))
        return QStringLiteral("NORMAL");
    // The position is found in the upper-case copy and used on the original text. "AMBIENTE=" has
    // 9 characters, so i + 9 is the one after it: "Ambiente=2" gives "2". Anything else, or no
    // such entry, shows "Produção".
    const int i = int(maiusculas.indexOf(QLatin1String("AMBIENTE=")));
    const QString ambiente = i < 0 ? QString() : resposta.mid(i + 9, 1);
    lblAmbiente->SetCaption(ambiente == QLatin1String("2") ? QStringLiteral("Homologação") : QStringLiteral("Produção"));
    {
        // The combo only reflects the mode the service already has, so its change signal is held
        // back.
        QSignalBlocker bloqueio(comboModo);
        comboModo->setCurrentIndex(1);
    }
    GroupBoxMotivoContingencia->show();
    return QStringLiteral("CONTINGENCIA");
}

void TF_eDoc::alterarModoCTe(const QString &descricao)
{
    try {
        RichProgresso->Clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), clr::clBlack);
        // The service takes the mode without hyphens: "FS-DA" goes as "FSDA" and "SVC-RS" as
        // "SVCRS". remove changes the string in place, hence the copy.
        const QString resposta = managerGet(QStringLiteral("cte/modo?Modo=") + QString(descricao).remove(QLatin1Char('-')).trimmed());
        exibirLog(QStringLiteral("recuperando retorno ..."), clr::clBlack);
        validaException(resposta);
        // Both checks come before the reason box is touched, so a refused mode leaves it as it
        // was.
        validarModo(resposta);
        // Looks at the combo, not at descricao. The two agree because alterarModoFacade passes the
        // description of the chosen item.
        if (comboModo->currentIndex() != 1)
            consultarStatusCTe();
        if (descricao.toUpper() != QLatin1String("FS-DA")) {
            GroupBoxMotivoContingencia->hide();
            MessageBox(QStringLiteral("Modo de Emissão alterado com sucesso para ") + descricao, Caption(), MB_OK | MB_ICONINFORMATION);
        } else {
            GroupBoxMotivoContingencia->show();
            MessageBox(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + descricao + QStringLiteral("\rInforme o Motivo da Contingência."),
                       Caption(), MB_OK | MB_ICONINFORMATION);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MessageBox(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") + QString::fromUtf8(e.what()), Caption(),
                   MB_OK | MB_ICONERROR);
    }
}

void TF_eDoc::alterarModoFacade()
{
    // Returns early because the EPEC controls below belong to the NF-e branch only.
    if (abaCTeAtiva()) {
        alterarModoCTe(formaEmissaoCTe().descricao);
        return;
    }
    alterarModoNFe(formaEmissaoNFe().descricao);
    HabilitarControleContingenciaEPEC(true);
}

void TF_eDoc::atualizarStatusFacade()
{
    // No status is consulted for this country code. A missing or non-numeric setting converts to 0
    // and goes on to the query.
    if (ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860)
        return;
    // A failed status query is only logged; EAbort still reaches the caller.
    try {
        if (abaCTeAtiva())
            consultarStatusCTe();
        else if (abaMDFeAtiva())
            consultarStatusMDFe();
        else if (abaNFSeAtiva())
            atualizarStatusNFSe();
        else
            consultarStatusNFe();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
}
