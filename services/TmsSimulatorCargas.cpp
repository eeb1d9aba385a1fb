// The loads service of the transport-management simulator: the loads it was given, their states
// and their cancellations, answered as the service's data contract writes them.
#include "TmsSimulator.h"
#include "TmsSimulatorXml.h"

#include <QDateTime>

namespace {

// Passed to result() with the answers whose content uses the b: prefix; the refusals here that
// carry no content leave it out.
const QByteArray kCargaNs = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";

using tmssim::child;
using tmssim::element;
using tmssim::text;

// A situation outside these three yields a null string, so the load is still listed, with no
// message text.
QString mensagemDaSituacao(const QString &situacao)
{
    if (situacao == QLatin1String("Nova"))
        return QStringLiteral("Carga em montagem.");
    if (situacao == QLatin1String("AgNFe"))
        return QStringLiteral("Carga aguardando as notas fiscais.");
    if (situacao == QLatin1String("Cancelada"))
        return QStringLiteral("Carga cancelada.");
    return QString();
}

}  // namespace

// Sets how later cancellation requests end. Each request copies these values into its load, so a
// change here leaves cancellations already requested as they were.
void TmsSimulator::cancellationOutcome(const QString &situacao, const QString &motivoRejeicao)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outcome = situacao;
    m_outcomeReason = motivoRejeicao;
}

// Returns a pointer into m_loads, not a copy, so callers change the stored load through it. Null
// means no load has that protocol.
TmsSimulator::Load *TmsSimulator::loadByProtocol(int protocolo)
{
    for (Load &l : m_loads)
        if (l.protocolo == protocolo)
            return &l;
    return nullptr;
}

QByteArray TmsSimulator::cargasResult(const QString &operation, const QDomElement &request)
{
    // The elements stand in ordinal name order, capitals before lower case, which is the default
    // member order of a data contract.
    const auto protocolos = [](const Load &l, int pedido) {
        return "<b:Destinatario i:nil=\"true\"/><b:ParametroIdentificacaoCliente i:nil=\"true\"/><b:RastreamentoPedido i:nil=\"true\"/>"
               "<b:Remetente i:nil=\"true\"/><b:protocoloIntegracaoCarga>" + QByteArray::number(l.protocolo)
               + "</b:protocoloIntegracaoCarga><b:protocoloIntegracaoPedido>" + QByteArray::number(pedido) + "</b:protocoloIntegracaoPedido>";
    };
    if (operation == QLatin1String("AdicionarCarga")) {
        const QDomElement carga = child(request, "cargaIntegracao");
        const QString numero = text(carga, "NumeroCarga").trimmed();
        const QString pedido = text(carga, "NumeroPedidoEmbarcador").trimmed();
        if (numero.isEmpty() || pedido.isEmpty())
            return result(400, QStringLiteral("O número da carga e o número do pedido são obrigatórios."), QByteArray(), false);
        Load *load = nullptr;
        // Cancelled loads are skipped, so a cancelled load's number can be used again and starts a
        // new load with its own protocol.
        for (Load &l : m_loads)
            if (l.numero == numero && l.situacao != QLatin1String("Cancelada"))
                load = &l;
        if (!load) {
            Load l;
            // Counts on from the loads held: with a first protocol of 1000 and three loads, the
            // new one gets 1003. Cancelled loads must stay in m_loads, or a protocol would be
            // given out twice.
            l.protocolo = firstLoadProtocol() + int(m_loads.size());
            l.numero = numero;
            l.situacao = QStringLiteral("Nova");
            l.criada = QDate::currentDate();
            l.tipoOperacao = text(child(carga, "TipoOperacao"), "CodigoIntegracao");
            m_loads.push_back(l);
            // Points at the stored element, because the local l was only copied in and changes to
            // it would be lost.
            load = &m_loads.back();
        }
        // The flag closes the load also on an order it already holds (a load sent again).
        const bool fecha = text(carga, "FecharCargaAutomaticamente") == QLatin1String("true");
        // Acts only on an open load, so a repeated flag can't put a load that has moved on back to
        // AgNFe.
        const auto fechaCarga = [&] {
            if (fecha && !load->fechada) {
                load->fechada = true;
                load->situacao = QStringLiteral("AgNFe");
            }
        };
        // Runs before the closed check, so an order sent again gets its existing protocols back
        // even when its load is closed.
        for (const auto &p : load->pedidos)
            if (p.first == pedido) {
                fechaCarga();
                return result(500, QStringLiteral("O pedido %1 já está integrado na carga %2.").arg(pedido, numero),
                              protocolos(*load, p.second), false, kCargaNs);
            }
        if (load->fechada)
            return result(400, QStringLiteral("A carga %1 já foi fechada.").arg(numero), QByteArray(), false);
        // The same number goes to the order and to its stored XML, and only then advances: at 7,
        // both use 7 and the next order gets 8. The counter is shared by all loads, so an order
        // protocol identifies one order.
        load->pedidos.append({pedido, m_nextOrder});
        m_orderXml.insert(m_nextOrder++, tmssim::content(carga));
        if (!text(child(carga, "Filial"), "CodigoIntegracao").isEmpty())
            load->dados.insert(QStringLiteral("filial"), text(child(carga, "Filial"), "CodigoIntegracao"));
        // Closing comes after the append, so the order that carries the flag is itself part of the
        // load.
        fechaCarga();
        return result(200, QString(), protocolos(*load, load->pedidos.last().second), true, kCargaNs);
    }

    if (operation == QLatin1String("BuscarSituacaoCarga")) {
        const QDomElement p = child(request, "protocolo");
        // A missing or non-numeric protocol becomes 0, which the filter below treats as not given.
        const int carga = text(p, "protocoloIntegracaoCarga").toInt();
        const int pedido = text(p, "protocoloIntegracaoPedido").toInt();
        QByteArray itens("");  // an empty list is still a list
        for (const Load &l : m_loads) {
            bool doPedido = false;
            for (const auto &o : l.pedidos)
                doPedido = doPedido || o.second == pedido;
            // The load protocol wins: with load 1000 and order 5, only load 1000 is listed,
            // whether or not it holds order 5. With just the order, its load is listed; with
            // neither, every load is, cancelled ones included.
            if ((carga > 0 && l.protocolo != carga) || (carga <= 0 && pedido > 0 && !doPedido))
                continue;
            itens += "<b:CargaSituacao>" + element("Mensagem", mensagemDaSituacao(l.situacao)) + element("NumeroCarga", l.numero)
                     + element("ProtocoloCarga", QString::number(l.protocolo)) + element("SituacaoCarga", l.situacao) + "</b:CargaSituacao>";
        }
        return result(200, QString(), itens, true, kCargaNs);
    }

    const int protocolo = text(request, "protocoloIntegracaoCarga").toInt();
    // May be null; each operation below has to check before using it.
    Load *load = loadByProtocol(protocolo);
    if (operation == QLatin1String("SolicitarCancelamentoDaCarga")) {
        if (!load)
            return result(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(protocolo), QByteArray(), false);
        const QString motivo = text(request, "motivoDoCancelamento");
        if (motivo.trimmed().isEmpty())
            return result(400, QStringLiteral("O motivo do cancelamento é obrigatório."), QByteArray(), false);
        // Only a load in Cancelada is refused as already cancelled. After a rejected request the
        // load keeps its situation, so a new request is accepted and overwrites the recorded one.
        if (load->situacao == QLatin1String("Cancelada"))
            return result(400, QStringLiteral("A carga %1 já está cancelada.").arg(load->numero), QByteArray(), false);
        if (load->marcas.contains(QStringLiteral("cancelamentoBloqueado")))
            return result(400, QStringLiteral("O cancelamento da carga %1 está bloqueado.").arg(load->numero), QByteArray(), false);
        load->cancelamentoPedido = true;
        load->dataCancelamento = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        load->motivoCancelamento = motivo;
        load->usuarioCancelamento = text(request, "usuarioERPSolicitouCancelamento");
        load->desfecho = m_outcome;
        // Any outcome other than a rejection clears the reason left by an earlier rejected
        // request.
        load->motivoRejeicao = m_outcome == QLatin1String("CancelamentoRejeitado") ? m_outcomeReason : QString();
        if (m_outcome == QLatin1String("Cancelada"))
            load->situacao = m_outcome;
        // Success means the request was taken, even if the outcome is a rejection; the content
        // carries the outcome, and the details query gives the reason.
        return result(200, QString(), m_outcome.isEmpty() ? QByteArray() : m_outcome.toUtf8(), true);
    }

    if (operation == QLatin1String("ConsultarDetalhesCancelamentoDaCarga")) {
        // A load whose cancellation was never requested is answered like an unknown protocol.
        if (!load || !load->cancelamentoPedido)
            return result(300, QStringLiteral("Não há solicitação de cancelamento da carga com o protocolo %1.").arg(protocolo), QByteArray(), false);
        const QByteArray detalhes = tmssim::cancellationDetails(load->dataCancelamento, load->motivoCancelamento, load->motivoRejeicao,
                                                                 load->desfecho, load->usuarioCancelamento);
        return result(200, QString(), detalhes, true, kCargaNs);
    }
    return moreCargasResult(operation, request);
}
