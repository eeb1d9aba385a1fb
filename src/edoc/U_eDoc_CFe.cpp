// A coupon issued as CF-e through the SAT client: send, resend (query first, send again when the
// SAT has not authorised it) and cancellation, with the coupon operations' log lines.
#include "edoc/U_SAT.h"
#include "edoc/U_eDoc.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "vcl/Dialogs.h"

#include <memory>

namespace {

const QColor clGreen(0, 128, 0);
const QString kSeparador = QStringLiteral("----------------------------------------");

}  // namespace

// Sends one coupon and mirrors the progress in its log. Once the coupon is marked as processing,
// failures no longer reach the caller: the error text comes back in descricaoRetorno, so callers
// must judge the outcome by situacao, as ReenviarCFe does.
TRetornoManager TF_eDoc::EnviarCFeSAT(double id_Cupom, TRichEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio)
{
    TSAT sat(id_Cupom, FtipoConexao);
    TNFCe cupom;
    cupom.id_NFCe = id_Cupom;
    cupom.TipoEnvio = TipoEnvio;
    TRetornoManager retorno;
    corLogCupom(mmFita, clr::clBlack);
    RegistrarLogNFCe(QString(), mmFita, id_Cupom);
    RegistrarLogNFCe(kSeparador, mmFita, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("Início do Envio da CFe ao SAT"), mmFita, id_Cupom);
    RegistrarLogNFCe(QStringLiteral(" "), mmFita, id_Cupom);
    // Still outside the try: if marking the coupon fails, the exception goes to the caller and
    // nothing has been sent to the SAT.
    setarSituacaoNFCeProcessamento(id_Cupom);
    const int cst900 = existeCST900Cupom(id_Cupom) ? 1 : 0;
    try {
        RegistrarLogNFCe(QStringLiteral("   Enviando arquivo..."), mmFita, id_Cupom);
        retorno = sat.enviarCFESat(cst900, cupom, parametrosCupom(), mmFita);
        RegistrarLogNFCe(QStringLiteral("   Aguardando retorno do SAT..."), mmFita, id_Cupom);
        RegistrarLogNFCe(QStringLiteral("   Processando retorno do SAT..."), mmFita, id_Cupom);
        const QString s = retorno.situacao;
        if (s == QLatin1String("A")) {
            corLogCupom(mmFita, clGreen);
            RegistrarLogNFCe(QStringLiteral("   Autorizado o uso da CFe"), mmFita, id_Cupom);
        } else if (FormaEmissaoSelecionada.codigo == 1 || (s != QLatin1String("R") && s != QLatin1String("A") && s != QLatin1String("C"))) {
            // Red is used when the emission form is 1 or the situation is outside R, A and C. An
            // "R" is therefore red with form 1 but green with form 2, while an "X" is red with
            // either. An "A" never gets here, as it was handled above.
            corLogCupom(mmFita, clr::clRed);
            RegistrarLogNFCe(QStringLiteral("   ") + retorno.descricaoRetorno, mmFita, id_Cupom);
        } else {
            corLogCupom(mmFita, clGreen);
            RegistrarLogNFCe(QStringLiteral("   ") + retorno.descricaoRetorno, mmFita, id_Cupom);
        }
        corLogCupom(mmFita, clr::clBlack);
    } catch (const std::exception &e) {
        const QString erro = QString::fromUtf8(e.what());
        // The inner try keeps a failing log from replacing the real error, which is still returned
        // below.
        try {
            corLogCupom(mmFita, clr::clRed);
            RegistrarLogNFCe(QStringLiteral("   ") + erro, mmFita, id_Cupom);
        } catch (const std::exception &) {
        }
        // Only the description is replaced. If the send itself raised, the situation stays at its
        // initial value; if a log line raised after the answer arrived, the SAT's situation is
        // kept.
        retorno.descricaoRetorno = erro;
    }
    corLogCupom(mmFita, clr::clBlack);
    RegistrarLogNFCe(QStringLiteral(" "), mmFita, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("Término do Envio da CFe ao SAT"), mmFita, id_Cupom);
    RegistrarLogNFCe(kSeparador, mmFita, id_Cupom);
    return retorno;
}

// Asks the SAT first and sends again only if it reports neither "A" nor "C". The result true means
// the coupon needs no further sending: a coupon the SAT reports as cancelled also gives true,
// while after a new send only "A" does.
bool TF_eDoc::ReenviarCFe(double idCupom, TRichEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada, const QString &, TTipoEnvioNFCe)
{
    TQuery *cupom = abrirCupom(idCupom);
    const QString gravada = cupom->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    TRetornoManager retorno;
    {
        // The inner block destroys this client before EnviarCFeSAT creates its own for the same
        // coupon.
        TSAT sat(idCupom, FtipoConexao);
        try {
            retorno = sat.ConsultarCFeSAT();
        } catch (const TRegistroNaoEncontrado &) {
            // The SAT does not know the coupon: an answer without a situation.
        } catch (const std::exception &e) {
            // A failed query stops here instead of falling through to the send, because a coupon
            // the SAT may already have authorised would otherwise be sent a second time.
            throw Exception(QString::fromUtf8(e.what()));
        }
    }
    if (retorno.situacao == QLatin1String("A") || retorno.situacao == QLatin1String("C")) {
        RegistrarLogNFCe(QStringLiteral("Atualização realizada!"), mmFita, idCupom);
        RegistrarLogNFCe(retorno.descricaoRetorno, mmFita, idCupom);
        // The coupon is reloaded only if the SAT's situation differs from the one stored before
        // the query.
        if (gravada != retorno.situacao)
            abrirCupom(idCupom);
        return true;
    }
    // A coupon stored as 'P' is put back to typing before EnviarCFeSAT marks it as processing
    // again; other stored situations go straight to the send.
    if (gravada == QLatin1String("P"))
        setarSituacaoNFCeDigitacao(idCupom);
    return EnviarCFeSAT(idCupom, mmFita, FormaEmissaoSelecionada, TTipoEnvioNFCe::TeCFE).situacao == QLatin1String("A");
}

// Marks the coupon cancelled inside a transaction, then asks the SAT, and commits only if the SAT
// answers "C". A refusal is logged and returns normally; an exception is shown, logged and ends in
// EAbort.
void TF_eDoc::CancelarCFe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, TRichEdit *mmFita, const QString &UserName,
                          TTipoEnvioNFCe)
{
    const QString nome = QStringLiteral("CFe");
    std::unique_ptr<TSAT> sat;
    bool abortado = false;
    corLogCupom(mmFita, clr::clBlack);
    RegistrarLogNFCe(kSeparador, mmFita, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("Cancelando ") + nome + QStringLiteral("..."), mmFita, id_Cupom);
    TDatabase *db = conexaoCupom();
    Q_Cancelamento_NFCe->Close();
    Q_Cancelamento_NFCe->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_Cupom);
    Q_Cancelamento_NFCe->Open();
    // The situation was read again just above, so a coupon cancelled meanwhile is turned away
    // here. The log is still closed by the lines at the end.
    if (Q_Cancelamento_NFCe->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        MessageBox(QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"), Caption(), MB_OK | MB_ICONWARNING);
    } else {
        // A transaction the caller already opened is joined, and the Commit or Rollback below then
        // ends that one too, with the caller's earlier changes in it.
        if (!db->InTransaction())
            db->StartTransaction();
        try {
            sat = std::make_unique<TSAT>(id_Cupom, FtipoConexao);
            // Checked before the coupon is changed or the SAT is called, so a closed cash register
            // leaves both untouched.
            if (verificarFechamentoCaixa(id_Cupom))
                throw Exception(QStringLiteral("Fechamento de caixa já realizado."));
            // The user's text is the coupon's motive; the SAT gets its fixed one.
            setarSituacaoNFCeCancelada(fDataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), Justificativa, UserName, id_Cupom);
            const TRetornoManager retorno = sat->CancelarCFESAT(chave_Acesso, QStringLiteral("Cancelamento da CFe."));
            if (retorno.situacao != QLatin1String("C")) {
                corLogCupom(mmFita, clr::clRed);
                RegistrarLogNFCe(QStringLiteral("   ") + retorno.descricaoRetorno, mmFita, id_Cupom);
                if (db->InTransaction())
                    db->Rollback();
            } else {
                corLogCupom(mmFita, clGreen);
                RegistrarLogNFCe(QStringLiteral("   Evento Registrado e Vinculado a ") + nome + QStringLiteral("!"), mmFita, id_Cupom);
                if (db->InTransaction())
                    db->Commit();
            }
        } catch (const std::exception &e) {
            const QString erro = QString::fromUtf8(e.what());
            MessageBox(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + erro, Caption(), MB_OK | MB_ICONERROR);
            if (db->InTransaction())
                db->Rollback();
            corLogCupom(mmFita, clr::clRed);
            RegistrarLogNFCe(QStringLiteral("   ") + erro, mmFita, id_Cupom);
            // The abort is delayed so that the colour is reset, the log closed and the SAT client
            // released before EAbort leaves the method.
            abortado = true;
        }
    }
    corLogCupom(mmFita, clr::clBlack);
    RegistrarLogNFCe(kSeparador, mmFita, id_Cupom);
    sat.reset();
    if (abortado)
        throw EAbort();
}
