// "Cancela" of the multi-CT-e workspace: the load's cancellation asked with a reason and its
// outcome stored on the load's live row.
#include "transport/multicte/U_MultiCTe.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "transport/cargas/Cargas.h"
#include "transport/cargas/SituacaoCancelamento.h"
#include "transport/multicte/U_MultiCTeMotivoCancelamento.h"

using namespace multicte;
using namespace tms::cargas;

namespace multicte {

// Turns the service's answer into the letter kept in SITUACAO_CANCELAMENTO: C for cancelled, R for
// rejected, E for still in progress. An answer that gives no situation counts as in progress, so a
// missing detail never marks the load as cancelled.
QString SituacaoCancelamentoGravada(const CargaCancelamento4 *detalhes)
{
    const auto situacao = SituacaoCancelamentoInformada(detalhes);
    if (!situacao)
        return QStringLiteral("E");
    switch (*situacao) {
    case RetornoSolicitacaoCancelamento::Cancelada: return QStringLiteral("C");
    case RetornoSolicitacaoCancelamento::CancelamentoRejeitado: return QStringLiteral("R");
    // Both pending situations leave the switch and share the final E with any value not listed
    // here.
    case RetornoSolicitacaoCancelamento::EmCancelamento:
    case RetornoSolicitacaoCancelamento::AguardandoAprovacao: break;
    }
    return QStringLiteral("E");
}

}  // namespace multicte

namespace {

// The service's date and time as the module writes them; empty is no date.
QVariant dataHora(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QVariant();
    // A text that cannot be read as a date raises an error instead of becoming null. The caller
    // converts it before its transaction starts, so a bad date leaves the row as it was.
    const QDateTime d = LeDataHoraTMS(t);
    if (!d.isValid())
        throw Exception(QStringLiteral("Data de cancelamento inválida: %1.").arg(t));
    return d;
}

QVariant textoOuNulo(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }

}  // namespace

// Asks for the cancellation, marks the load's row as in progress and then queries the outcome at
// once. The mark is written in a transaction of its own, so it remains stored if the query that
// follows fails.
void TF_MultiCTe::SolicitaCancelamentoCarga(int protocolo, const QString &motivo, const QString &usuario)
{
    exibirLog(QStringLiteral("Iniciando o Cancelamento da Carga."), corPasso());
    const auto r = ChamaServico(tsCargas, &GetICargas, [&](ICargas &s) { return s.SolicitarCancelamentoDaCarga(protocolo, motivo, usuario); });
    // Tested before the answer is dereferenced for ConfereRetorno below.
    if (!r)
        throw Exception(QStringLiteral("O serviço de cargas não respondeu."));
    const QString identificador = QStringLiteral("SolicitarCancelamentoDaCarga: Romaneio(") + TextoRomaneio() + QStringLiteral(") Protocolo Integracao (")
                                  + QString::number(protocolo) + QStringLiteral(")");
    ConfereRetorno(OperacaoTMS::SolicitarCancelamentoDaCarga, TextoRomaneio(), identificador, identificador, LeRetorno(*r));
    exibirLog(QStringLiteral("Cancelamento de Carga realizada com sucesso!"), corSucesso());
    exibirLog(QStringLiteral(" "), corPasso());
    gravaEmTransacao(
        [&] {
            editaRomaneioVivo();
            Q_RomaneioMultiCTe->FieldByName(QStringLiteral("SITUACAO_CANCELAMENTO"))->SetAsString(QStringLiteral("E"));
            Q_RomaneioMultiCTe->Post();
        },
        {Q_RomaneioMultiCTe});
    // The request itself does not bring the final situation; this second call replaces the
    // provisional E with C or R when the service has already decided.
    ConsultaCancelamentoCarga(protocolo);
}

// Reads the cancellation's details and copies them over the load's row. It relies on nothing left
// by the request except the protocol.
void TF_MultiCTe::ConsultaCancelamentoCarga(int protocolo)
{
    exibirLog(QStringLiteral("Iniciando a Consulta do Cancelamento da Carga."), corPasso());
    const auto r = ChamaServico(tsCargas, &GetICargas, [&](ICargas &s) { return s.ConsultarDetalhesCancelamentoDaCarga(protocolo); });
    if (!r)
        throw Exception(QStringLiteral("O serviço de cargas não respondeu."));
    const QString identificador = QStringLiteral("ConsultarDetalhesCancelamentoDaCarga: Romaneio(") + TextoRomaneio()
                                  + QStringLiteral(") Protocolo Integracao (") + QString::number(protocolo) + QStringLiteral(")");
    ConfereRetorno(OperacaoTMS::ConsultarDetalhesCancelamentoDaCarga, TextoRomaneio(), identificador, identificador, LeRetorno(*r));
    exibirLog(QStringLiteral("Consulta do Cancelamento de Carga realizada com sucesso!"), corSucesso());
    exibirLog(QStringLiteral(" "), corPasso());
    const CargaCancelamento4 *detalhes = r->Objeto();
    const QString situacao = SituacaoCancelamentoGravada(detalhes);
    // Converted outside the transaction because dataHora can throw.
    const QVariant data = detalhes ? dataHora(detalhes->DataCancelamento()) : QVariant();
    gravaEmTransacao(
        [&] {
            editaRomaneioVivo();
            auto campo = [&](const char *nome) { return Q_RomaneioMultiCTe->FieldByName(QString::fromLatin1(nome)); };
            campo("SITUACAO_CANCELAMENTO")->SetAsString(situacao);
            // A rejection reason is kept only with situation R. In the other cases the field is
            // set to null, which clears the reason of an earlier rejected request.
            campo("MOTIVO_REJEICAO_CANCELAMENTO")
                ->SetValue(situacao == QLatin1String("R") && detalhes ? textoOuNulo(detalhes->MotivoRejeicaoCancelamento()) : QVariant());
            // Date, user and reason are overwritten even when the service sent no details, and
            // then become null.
            campo("DATA_CANCELAMENTO")->SetValue(data);
            campo("USUARIO_CANCELAMENTO")->SetValue(detalhes ? textoOuNulo(detalhes->UsuarioERP()) : QVariant());
            campo("MOTIVO_CANCELAMENTO")->SetValue(detalhes ? textoOuNulo(detalhes->MotivoCancelamento()) : QVariant());
            Q_RomaneioMultiCTe->Post();
        },
        {Q_RomaneioMultiCTe});
}

void TF_MultiCTe::btnCancelaNFeClick(QObject *)
{
    if (!btnCancelaNFe->isEnabled())
        return;
    // Read before the dialog opens, so the request uses the load that was current at the click.
    const int protocolo = Q_Romaneio->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger();
    ExecutaComando([&] {
        // The pointer deletes the dialog when the command ends, on the cancelled and failing paths
        // too.
        const std::unique_ptr<TF_MultiCTeMotivoCancelamento> dialogo(CreateForm<TF_MultiCTeMotivoCancelamento>(this));
        if (dialogo->ShowModal() != mrOk)
            return;
        const QString motivo = dialogo->Motivo();
        // Created after the dialog has closed, so the wait cursor covers the service calls and not
        // the typing.
        const TWaitCursor espera;
        try {
            SolicitaCancelamentoCarga(protocolo, motivo, UsuarioBanco());
        } catch (const std::exception &e) {
            exibirLog(QStringLiteral(" "), corPasso());
            // Rethrown under a heading for ExecutaComando, with the original message between the
            // parentheses.
            throw Exception(QStringLiteral("Erro no cancelamento da Carga. (\r\n") + QString::fromUtf8(e.what()) + QStringLiteral("\r\n)"));
        }
    }, protocolo);
}
