// The loads service's operations beyond the workflow's four: loads, orders, pre-loads, bookings,
// loadings and documents answered from what the simulator holds, each record kept as it was sent.
#include "TmsSimulator.h"
#include "TmsSimulatorXml.h"

#include <QDateTime>
#include <QDomDocument>
#include <QRegularExpression>
#include <QSet>

namespace {

// Defined ahead of the other namespaces because they are built from it, and constants of one
// source file are initialised in the order they are written. Moving it below them would make them
// start from an array not yet constructed.
const QByteArray kDc = "http://schemas.datacontract.org/2004/07/";
const QByteArray kCargaNs = kDc + "Dominio.ObjetosDeValor.WebService.Carga";
const QByteArray kEmbarcadorCargaNs = kDc + "Dominio.ObjetosDeValor.Embarcador.Carga";
const QByteArray kDocumentosNs = kDc + "Dominio.ObjetosDeValor.Embarcador.Documentos";
const QByteArray kArraysNs = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

using tmssim::child;
using tmssim::children;
using tmssim::element;
using tmssim::number;
using tmssim::text;

// Wraps a fragment as a successful answer: code 200, an empty message and the success flag set.
// Operations that have nothing to return rely on the default object "true". A fragment whose
// elements carry the b: prefix must come with the namespace those elements belong to.
QByteArray ok(const QByteArray &objeto = "true", const QByteArray &ns = QByteArray())
{
    return TmsSimulator::result(200, QString(), objeto, true, ns);
}

// The counterpart of ok(): a null object, the success flag cleared and a message for the caller.
// The operations below keep to two codes here, 300 when the thing named is not held and 400 when
// it is held or given but the rules forbid the request.
QByteArray refused(int codigo, const QString &mensagem) { return TmsSimulator::result(codigo, mensagem, QByteArray(), false); }

QByteArray semCarga(int protocolo) { return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(protocolo)); }

// Builds the pair of protocols that many answers carry, as a fragment without a wrapper, so each
// caller adds its own element and names the namespace. An order protocol of 0 stands for the load
// as a whole. The members go out in ordinal order, capitals before lower case, because data
// contract readers expect that order by default and may treat a misplaced member as absent.
QByteArray protocolosXml(int carga, int pedido)
{
    return "<b:Destinatario i:nil=\"true\"/><b:ParametroIdentificacaoCliente i:nil=\"true\"/><b:RastreamentoPedido i:nil=\"true\"/>"
           "<b:Remetente i:nil=\"true\"/><b:protocoloIntegracaoCarga>" + QByteArray::number(carga)
           + "</b:protocoloIntegracaoCarga><b:protocoloIntegracaoPedido>" + QByteArray::number(pedido) + "</b:protocoloIntegracaoPedido>";
}

using tmssim::relido;

// An order that came in another record, kept as the load-integration request it stands for.
QByteArray pedidoXml(const QString &carga, const QString &pedido)
{
    // The fragment has two root elements, so each declares the default namespace itself. Both
    // values come from requests and are escaped, since the text is parsed again later: an order
    // named A&B would otherwise break the stored XML.
    return "<NumeroCarga xmlns=\"" + kCargaNs + "\">" + carga.toHtmlEscaped().toUtf8() + "</NumeroCarga><NumeroPedidoEmbarcador xmlns=\"" + kCargaNs
           + "\">" + pedido.toHtmlEscaped().toUtf8() + "</NumeroPedidoEmbarcador>";
}

// Local time in the one text format used for stored moments. The listing of cancelled loads for
// carriers parses dataCancelamento with the same pattern, so a change here must be made there too.
QString agora() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// Reads a list of integers from the child elements, whatever they are called. Text that is not a
// number becomes 0 and stays in the list instead of being dropped, so the size still equals the
// number of entries sent and the caller's lookup gets to judge the entry.
QList<int> inteiros(const QDomElement &lista)
{
    QList<int> out;
    for (const QDomElement &i : children(lista))
        out << i.text().trimmed().toInt();
    return out;
}

// Cancellation is told by the exact text of the situation, so whatever cancels a load must write
// this spelling or the load will go on counting as live.
bool cancelada(const QString &situacao) { return situacao == QLatin1String("Cancelada"); }

}  // namespace

// Finds a record by kind and key together, since different kinds share keys: a route and a set of
// transport data are both kept under the protocol of their load. The pointer leads into m_records
// itself, so writes through it change what is stored. Callers here take it again after an append
// instead of keeping the earlier one.
TmsSimulator::Record *TmsSimulator::record(const QString &tipo, const QString &chave)
{
    for (Record &r : m_records)
        if (r.tipo == tipo && r.chave == chave)
            return &r;
    return nullptr;
}

// Looks a record up by its own protocol within one kind. The kind matters because protocols come
// from different sources: loadings and documentations take theirs from m_nextRecord, while a
// change to an order carries the order's protocol. Records of kinds without a protocol hold 0.
TmsSimulator::Record *TmsSimulator::recordByProtocol(const QString &tipo, int protocolo)
{
    for (Record &r : m_records)
        if (r.tipo == tipo && r.protocolo == protocolo)
            return &r;
    return nullptr;
}

// A chain of tests on the operation's name, where the matching block answers and returns. The
// helpers at the top are shared by the blocks: they find the load and either produce a refusal or
// let the block go on. Most blocks finish their checks before changing anything, so a refused
// request leaves the held data as it was. A name that matches nothing here goes on to
// cargasResult2.
QByteArray TmsSimulator::moreCargasResult(const QString &operation, const QDomElement &request)
{
    // A load that may still change: known (else 300), neither closed nor cancelled (else 400).
    const auto aberta = [this](int protocolo, Load **out) -> QByteArray {
        *out = loadByProtocol(protocolo);
        if (!*out)
            return semCarga(protocolo);
        // Cancellation is tested before closure, so a load that was closed and later cancelled is
        // reported as cancelled.
        if (cancelada((*out)->situacao))
            return refused(400, QStringLiteral("A carga %1 está cancelada.").arg((*out)->numero));
        if ((*out)->fechada)
            return refused(400, QStringLiteral("A carga %1 já foi fechada.").arg((*out)->numero));
        // A null array is the sign to go on. Callers assign the result to recusa and test
        // isNull(), and by then the load pointer has been filled in. The same convention holds for
        // the other checks of this kind.
        return QByteArray();
    };
    // A load that is not cancelled (else 400), known (else 300).
    const auto ativa = [this](int protocolo, Load **out) -> QByteArray {
        *out = loadByProtocol(protocolo);
        if (!*out)
            return semCarga(protocolo);
        if (cancelada((*out)->situacao))
            return refused(400, QStringLiteral("A carga %1 está cancelada.").arg((*out)->numero));
        return QByteArray();
    };
    // Creates a load dated today and returns a reference into m_loads, to be used before another
    // load is added. The protocol is the first one plus the number of loads held: with a first
    // protocol of 500 and four loads, the new one gets 504. That stays unique only as long as
    // loads are kept after cancellation and not taken out of the list.
    const auto novaCarga = [this](const QString &numero) -> Load & {
        Load l;
        l.protocolo = firstLoadProtocol() + int(m_loads.size());
        l.numero = numero;
        l.situacao = QStringLiteral("Nova");
        l.criada = QDate::currentDate();
        m_loads.push_back(l);
        return m_loads.back();
    };
    // Finds the load that currently owns a number. Cancelled loads are passed over, so cancelling
    // a load frees its number for a new one, while a closed load still holds on to it.
    const auto cargaViva = [this](const QString &numero) -> Load * {
        for (Load &l : m_loads)
            if (l.numero == numero && !cancelada(l.situacao))
                return &l;
        return nullptr;
    };
    // The flag and the situation change together: the flag is what the check for open loads reads,
    // and the situation is what is shown to callers.
    const auto fecha = [](Load &l) {
        l.fechada = true;
        l.situacao = QStringLiteral("AgNFe");
    };
    // The record sent as the parameter, kept under its kind and key.
    const auto guarda = [this](const QString &tipo, const QString &chave, int carga, const QDomElement &e) -> Record & {
        // Inserts or replaces by kind and key. An existing record gets the new load and XML but
        // keeps its protocol and its marks, so callers that need a clean record must refuse
        // duplicates first. The reference returned points into m_records and is meant for
        // immediate use, such as adding a mark or a protocol.
        Record *r = record(tipo, chave);
        if (!r) {
            m_records.push_back(Record{tipo, chave, carga, 0, QByteArray(), QStringList()});
            r = &m_records.back();
        }
        r->carga = carga;
        // Keeps what is inside the parameter, without the parameter's own element. Readers get a
        // tree back through relido and look for the members directly under what it returns.
        r->xml = tmssim::content(e);
        return *r;
    };
    // Finds the load that holds an order by the order's protocol, cancelled loads included. When
    // nothing is found the output pointer is left as it was, so the returned flag has to be tested
    // before the pointer is used.
    const auto pedidoDe = [this](int pedido, Load **out) -> bool {
        for (Load &l : m_loads)
            for (const auto &o : l.pedidos)
                if (o.second == pedido) {
                    *out = &l;
                    return true;
                }
        return false;
    };
    // Translates an order's number into its protocol, taking the first match in load order. The
    // result 0 means unknown, which works because it is also what callers test as false.
    const auto pedidoPorNumero = [this](const QString &numero) -> int {
        for (const Load &l : m_loads)
            for (const auto &o : l.pedidos)
                if (o.first == numero)
                    return o.second;
        return 0;
    };
    // Trims the number before the lookup because bookings are stored under a trimmed key.
    const auto booking = [this](const QString &numero) { return record(QStringLiteral("booking"), numero.trimmed()); };
    QByteArray recusa;
    Load *load = nullptr;

    if (operation == QLatin1String("GerarEncaixeRetira")) {
        // The loading's orders by their integration codes, in a new load of their own.
        const QDomElement c = child(request, "carregamentoIntegracao");
        const QList<QDomElement> pedidos = children(child(c, "Pedidos"));
        if (pedidos.isEmpty())
            return refused(400, QStringLiteral("O encaixe não tem pedidos."));
        // The name repeats the sum that novaCarga is about to use for the protocol. It is worked
        // out before the load is added, so both agree: with a first protocol of 500 and four loads
        // held, the load gets protocol 504 and the number ENCAIXE-504.
        Load &l = novaCarga(QStringLiteral("ENCAIXE-%1").arg(firstLoadProtocol() + int(m_loads.size())));
        QByteArray itens;
        for (const QDomElement &p : pedidos) {
            // One order protocol goes to three places: the load's list, the map of order XML and
            // the answer. The counter therefore moves on only in the last of the three; advancing
            // it earlier would tie the XML or the answer to the wrong order.
            l.pedidos.append({text(p, "CodigoIntegracao"), m_nextOrder});
            m_orderXml.insert(m_nextOrder, pedidoXml(l.numero, l.pedidos.last().first));
            itens += "<b:Protocolos>" + protocolosXml(l.protocolo, m_nextOrder++) + "</b:Protocolos>";
        }
        l.dados.insert(QStringLiteral("encaixe"), text(c, "DataHoraEncaixe"));
        return ok(itens, kCargaNs);
    }

    if (operation == QLatin1String("AtualizarPLPeObejtoPostalCorreios")) {
        const QList<QDomElement> postagens = children(child(request, "postagensCorreios"));
        if (postagens.isEmpty())
            return refused(400, QStringLiteral("Nenhuma postagem informada."));
        // All the postings are checked before the first one is kept, so an unknown order or a
        // missing label in the last posting leaves no trace of those before it.
        for (const QDomElement &p : postagens) {
            if (!pedidoPorNumero(text(p, "NumeroPedidoEmbarcador")))
                return refused(300, QStringLiteral("Pedido %1 não encontrado.").arg(text(p, "NumeroPedidoEmbarcador")));
            if (text(p, "NumeroEtiqueta").trimmed().isEmpty() || text(p, "PLP").trimmed().isEmpty())
                return refused(400, QStringLiteral("A etiqueta e a PLP são obrigatórias."));
        }
        for (const QDomElement &p : postagens) {
            Load *dono = nullptr;
            // The owner is found without a further test because the pass above has already refused
            // any posting whose order is unknown, and nothing has changed the loads since.
            pedidoDe(pedidoPorNumero(text(p, "NumeroPedidoEmbarcador")), &dono);
            guarda(QStringLiteral("postagem"), text(p, "NumeroEtiqueta"), dono->protocolo, p);
        }
        return ok();
    }

    if (operation == QLatin1String("RecebimentoBooking")) {
        const QDomElement b = child(request, "booking");
        const QString numero = text(b, "Reference").trimmed();
        if (numero.isEmpty())
            return refused(400, QStringLiteral("O número do booking é obrigatório."));
        if (booking(numero))
            return refused(400, QStringLiteral("O booking %1 já foi recebido.").arg(numero));
        // The duplicate check above ensures that a new record is made here, with no marks from
        // before. The mark starting with "protocolo:" is what the later callback searches for, so
        // the prefix has to stay the same in both places. A booking belongs to no load, hence the
        // 0.
        guarda(QStringLiteral("booking"), numero, 0, b).marcas << QStringLiteral("protocolo:") + text(b, "ProtocolReferenceIntegration");
        return ok();
    }

    if (operation == QLatin1String("CallbackIntegracaoBooking")) {
        const QDomElement r = child(request, "retornoBooking");
        const QString referencia = text(r, "ProtocoloReferencia").trimmed();
        Record *b = nullptr;
        // Bookings are stored under their number, but the callback names them by reference, so the
        // marks are searched instead of the key. The loop runs to the end, and if several bookings
        // share a reference the last one received is taken.
        for (Record &x : m_records)
            if (x.tipo == QLatin1String("booking") && x.marcas.contains(QStringLiteral("protocolo:") + referencia))
                b = &x;
        // The empty reference is refused explicitly: a booking that came without a reference has
        // the bare mark "protocolo:", which an empty reference would otherwise match.
        if (referencia.isEmpty() || !b)
            return refused(300, QStringLiteral("Booking com a referência %1 não encontrado.").arg(referencia));
        // Each callback adds its own mark, so the codes returned for a booking build up in the
        // order they came.
        b->marcas << QStringLiteral("retorno:") + text(r, "CodigoMensagem");
        return ok();
    }

    if (operation == QLatin1String("AlterarQuantidadeContainerBooking")) {
        Record *b = booking(text(request, "numeroBooking"));
        if (!b)
            return refused(300, QStringLiteral("Booking %1 não encontrado.").arg(text(request, "numeroBooking")));
        if (number(request, "novaQuantidade") < 1)
            return refused(400, QStringLiteral("A quantidade de contêineres deve ser maior que zero."));
        // Takes the earlier quantity out before adding the new one, so a booking has one quantity
        // at a time. After 5 and then 8, only "containers:8" is left.
        b->marcas.removeIf([](const QString &m) { return m.startsWith(QLatin1String("containers:")); });
        b->marcas << QStringLiteral("containers:") + QString::number(number(request, "novaQuantidade"));
        return ok();
    }

    if (operation == QLatin1String("InformarEmbarqueContainer")) {
        const QDomElement e = child(request, "embarqueContainer");
        const QString container = text(e, "CodigoIntegracaoContainer").trimmed();
        if (container.isEmpty())
            return refused(400, QStringLiteral("O contêiner é obrigatório."));
        // A container's shipment is told once. Without this test guarda would quietly put the
        // second shipment in place of the first.
        if (record(QStringLiteral("embarque"), container))
            return refused(400, QStringLiteral("O embarque do contêiner %1 já foi informado.").arg(container));
        guarda(QStringLiteral("embarque"), container, 0, e);
        return ok();
    }

    if (operation == QLatin1String("SalvarNavioViagemDirecao")) {
        const QDomElement v = child(request, "viagem");
        if (number(v, "NumeroViagem") < 1)
            return refused(400, QStringLiteral("O número da viagem é obrigatório."));
        // The voyage number is the key, so sending the same voyage again updates the record
        // instead of adding another.
        guarda(QStringLiteral("viagemNavio"), QString::number(number(v, "NumeroViagem")), 0, v);
        return ok();
    }

    // What a load is told about itself, each kept under its kind: the load named by ProtocoloCarga.
    static const struct {
        // The columns are the operation, the parameter that holds its data, the kind of the record
        // kept and the field that must be filled in. An operation of this sort is added with a
        // row, unless its record needs a key other than the load's protocol.
        const char *operacao, *parametro, *tipo, *obrigatorio;
    } kInformacoes[] = {
        {"SolicitarPreCalculoCarga", "cargaIntegracaoPreCalculo", "preCalculo", "DadosPedidos"},
        {"InformarRotaCarga", "rotaFrete", "rota", "Polilinha"},
        {"IntegrarValePedagioCarga", "integracaoValePedagio", "valePedagio", "NumeroValePedagio"},
        {"InformarDadosTransporteCarga", "dadosTransporte", "transporte", "Veiculo"},
        {"EnviarCargaDocumentos", "cargaDocumentos", "documentos", "Conhecimentos"},
    };
    for (const auto &k : kInformacoes) {
        if (operation != QLatin1String(k.operacao))
            continue;
        const QDomElement e = child(request, k.parametro);
        // The load must exist and not be cancelled, but it may be closed: route, transport data,
        // toll vouchers and documents are still accepted after closing.
        if (!(recusa = ativa(number(e, "ProtocoloCarga"), &load)).isNull())
            return recusa;
        const QDomElement exigido = child(e, k.obrigatorio);
        // A field counts as given when it has a child element or some text that is not blank,
        // since some of the required fields are structures and others are plain values. A Veiculo
        // holding an empty Placa passes, while a Polilinha made of spaces is refused.
        if (exigido.isNull() || (exigido.firstChildElement().isNull() && exigido.text().trimmed().isEmpty()))
            return refused(400, QStringLiteral("O campo %1 é obrigatório.").arg(QString::fromUtf8(k.obrigatorio)));
        const QString tipo = QString::fromUtf8(k.tipo);
        // The kind decides the key. Vouchers and documents may come several times for one load, so
        // each needs a key of its own; the remaining kinds hold one record per load.
        if (tipo == QLatin1String("valePedagio")) {
            const QString numero = text(e, "NumeroValePedagio").trimmed();
            // The test covers the vouchers of all loads, so a number used on one load cannot be
            // integrated again on another.
            if (record(tipo, numero))
                return refused(400, QStringLiteral("O vale-pedágio %1 já foi integrado.").arg(numero));
            guarda(tipo, numero, load->protocolo, e);
        } else if (tipo == QLatin1String("documentos")) {
            // Each set of documents is a documentation the service tracks by its own protocol.
            Record &r = guarda(tipo, QString::number(m_nextRecord), load->protocolo, e);
            // The record was stored under this same number as its key, and the counter advances
            // here, after both uses. That keeps key and protocol equal and lets BuscarDocumentacao
            // find the record by protocol.
            r.protocolo = m_nextRecord++;
            // This has to be the record's first mark, because BuscarDocumentacao reads the
            // generation time from position 0.
            r.marcas << QStringLiteral("gerada:") + agora();
        } else {
            // Keyed by the load's protocol, so sending the data again replaces the earlier
            // version. Other operations depend on this key, for example when they look up the
            // transport data of a load.
            guarda(tipo, QString::number(load->protocolo), load->protocolo, e);
        }
        return ok();
    }

    if (operation == QLatin1String("GerarCarregamento")) {
        const QDomElement c = child(request, "carregamento");
        const QList<int> pedidos = inteiros(child(c, "ProtocolosPedidos"));
        if (pedidos.isEmpty())
            return refused(400, QStringLiteral("O carregamento não tem pedidos."));
        // Each order has to be on some load already. The load found is not used further, since the
        // loading may name a load of its own or none.
        for (int p : pedidos)
            if (!pedidoDe(p, &load))
                return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado.").arg(p));
        // A protocol of 0 is accepted and means the loading is still being put together. The value
        // is kept in the record's carga, and the later queries and confirmations use it to tell
        // the two sorts of loading apart.
        const int carga = number(c, "ProtocoloIntegracaoCarga");
        if (carga && !loadByProtocol(carga))
            return semCarga(carga);
        // As with documentations, the next record number serves as key and as protocol, so every
        // request makes a new loading, even when its orders are already part of another.
        Record &r = guarda(QStringLiteral("carregamento"), QString::number(m_nextRecord), carga, c);
        r.protocolo = m_nextRecord++;
        return ok(QByteArray::number(r.protocolo));
    }

    if (operation == QLatin1String("AjustarDatasPedido")) {
        const QDomElement a = child(request, "ajusteDatasPedido");
        const int pedido = number(a, "ProtocoloPedido");
        if (!pedidoDe(pedido, &load))
            return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado.").arg(pedido));
        if (cancelada(load->situacao))
            return refused(400, QStringLiteral("A carga %1 está cancelada.").arg(load->numero));
        // One adjustment is held per order, and a later one replaces it. The dates stay in this
        // record; the order's own XML is not rewritten.
        guarda(QStringLiteral("ajusteDatas"), QString::number(pedido), load->protocolo, a);
        return ok();
    }

    if (operation == QLatin1String("SalvarDocumentoTransporte") || operation == QLatin1String("AdicionarCargaCompleta")) {
        // A whole load in one call: its number, its orders, closed when asked.
        const bool documento = operation == QLatin1String("SalvarDocumentoTransporte");
        const QDomElement c = child(request, documento ? "documentoTransporte" : "cargaIntegracaoCompleta");
        const QString numero = text(c, "NumeroCarga").trimmed();
        // The two operations name their order list differently, and the children of that element
        // are the orders in both cases.
        const QList<QDomElement> pedidos = children(child(c, documento ? "Pedido" : "Pedidos"));
        if (numero.isEmpty() || pedidos.isEmpty())
            return refused(400, QStringLiteral("O número da carga e os pedidos são obrigatórios."));
        // Only a live load blocks the number, so a load that was cancelled can be sent again under
        // the same one and gets a new protocol.
        if (cargaViva(numero))
            return refused(400, QStringLiteral("Já existe uma carga ativa com o número %1.").arg(numero));
        Load &l = novaCarga(numero);
        for (const QDomElement &p : pedidos) {
            // A transport document refers to its orders by ProtocoloPedido, and that text is kept
            // as the order's number. The protocol used from here on is a new one from m_nextOrder,
            // not the value sent.
            l.pedidos.append({text(p, documento ? "ProtocoloPedido" : "NumeroPedidoEmbarcador"), m_nextOrder});
            // Keeps only the load's and the order's numbers as the order's XML, not the whole
            // order sent. The counter advances here because this is its last use for the order.
            m_orderXml.insert(m_nextOrder++, pedidoXml(l.numero, l.pedidos.last().first));
        }
        // The presence of "preCarga" is what makes a load a pre-load: the query for pre-loads and
        // the update of their status refuse a load without it. A blank number is therefore not
        // stored.
        if (!documento && !text(c, "NumeroPreCarga").trimmed().isEmpty())
            l.dados.insert(QStringLiteral("preCarga"), text(c, "NumeroPreCarga").trimmed());
        // A transport document closes its load without being asked. A complete load is closed only
        // on the exact text "true", and stays open to further orders otherwise.
        if (documento || text(c, "FecharCargaAutomaticamente") == QLatin1String("true"))
            fecha(l);
        return ok(QByteArray::number(l.protocolo));
    }

    if (operation == QLatin1String("EnviarCancelamentoCarga")) {
        const QDomElement e = child(request, "envioCancelamentoCarga");
        if (!(recusa = ativa(number(e, "ProtocoloCarga"), &load)).isNull())
            return recusa;
        // The block comes from BloquearCancelamentoCarga, which leaves this mark on the load.
        if (load->marcas.contains(QStringLiteral("cancelamentoBloqueado")))
            return refused(400, QStringLiteral("O cancelamento da carga %1 está bloqueado.").arg(load->numero));
        // The cancellation takes effect at once and is its own outcome, unlike that of an order or
        // of a load's documents, where the configured outcome decides. Date, reason and user are
        // kept so that later queries can report them. The orders stay on the cancelled load.
        load->situacao = QStringLiteral("Cancelada");
        load->cancelamentoPedido = true;
        load->dataCancelamento = agora();
        load->motivoCancelamento = text(e, "MotivoCancelamento");
        load->usuarioCancelamento = text(e, "Usuario");
        load->desfecho = QStringLiteral("Cancelada");
        return ok();
    }

    // Marks a load takes once: a second time answers 400.
    static const struct {
        // The columns are the operation, the parameter that holds the protocol, the mark to set
        // and the refusal for a second time. An empty parameter name means that the protocol lies
        // directly in the request. The %1 in the message is filled with the load's number.
        const char *operacao, *parametro, *marca, *jaFeito;
    } kMarcas[] = {
        {"ConfirmarFrete", "protocolo", "freteConfirmado", "O frete da carga %1 já foi confirmado."},
        {"ConfirmarIntegracaoCarga", "protocolo", "integracaoConfirmada", "A integração da carga %1 já foi confirmada."},
        {"BloquearCancelamentoCarga", "", "cancelamentoBloqueado", "O cancelamento da carga %1 já está bloqueado."},
    };
    for (const auto &k : kMarcas) {
        if (operation != QLatin1String(k.operacao))
            continue;
        // Looks at the first character of the name: an empty name ends there, and the request
        // itself is then searched for the protocol.
        const QDomElement p = *k.parametro ? child(request, k.parametro) : request;
        if (!(recusa = ativa(number(p, "protocoloIntegracaoCarga"), &load)).isNull())
            return recusa;
        if (load->marcas.contains(QString::fromUtf8(k.marca)))
            return refused(400, QString::fromUtf8(k.jaFeito).arg(load->numero));
        // The marks are what the queries read afterwards. "integracaoConfirmada", for one, takes
        // the load off the list of those waiting for integration.
        load->marcas << QString::fromUtf8(k.marca);
        return ok();
    }

    if (operation == QLatin1String("InformarSeparacaoMercadoria")) {
        if (!(recusa = ativa(number(request, "protocolo"), &load)).isNull())
            return recusa;
        const int percentual = number(request, "percentualSeparacao");
        if (percentual < 0 || percentual > 100)
            return refused(400, QStringLiteral("O percentual de separação vai de 0 a 100."));
        // Both values are overwritten by each report, so the load shows the latest progress and no
        // history of it.
        load->dados.insert(QStringLiteral("separacao"), QString::number(percentual));
        load->dados.insert(QStringLiteral("separacaoConfirmada"), text(request, "separacaoMercadoriaConfirmada"));
        return ok();
    }

    if (operation == QLatin1String("BuscarCargasPorTransportador") || operation == QLatin1String("BuscarCargasPorTransportadorV2")) {
        // The loads given to a carrier (their transport data told) that it has not yet taken.
        QByteArray itens("");
        for (const Load &l : m_loads) {
            // Transport data is stored under the load's protocol, so having this record is what
            // counts as being given to a carrier. The list does not filter by which carrier asks.
            const Record *t = record(QStringLiteral("transporte"), QString::number(l.protocolo));
            if (!t || cancelada(l.situacao) || l.marcas.contains(QStringLiteral("transportadorConfirmou")))
                continue;
            QDomDocument doc;
            // The stored text is parsed into doc, which is declared outside the call so that the
            // tree is still there while its elements are read below.
            const QDomElement dados = relido(t->xml, doc);
            itens += "<b:Carga>" + element("DataCriacaoCarga", l.criada.toString(QStringLiteral("dd/MM/yyyy")));
            const QDomElement motoristas = child(dados, "Motoristas");
            // The drivers go back exactly as they were sent, placed between the date and the
            // number to keep the members in alphabetical order. The element is left out when no
            // drivers were told.
            if (!motoristas.isNull())
                itens += "<b:Motoristas>" + tmssim::content(motoristas) + "</b:Motoristas>";
            itens += element("NumeroCarga", l.numero) + element("Protocolo", QString::number(l.protocolo)) + "</b:Carga>";
        }
        return ok(itens, kCargaNs);
    }

    if (operation == QLatin1String("ConfirmarIntegracaoCargaTransportador")) {
        if (!(recusa = ativa(number(request, "protocolo"), &load)).isNull())
            return recusa;
        // Uses the same two conditions as the carrier's list, so a load can be confirmed exactly
        // while it is listed there, apart from the check on cancellation already made above.
        if (!record(QStringLiteral("transporte"), QString::number(load->protocolo)) || load->marcas.contains(QStringLiteral("transportadorConfirmou")))
            return refused(400, QStringLiteral("A carga %1 não aguarda a confirmação do transportador.").arg(load->numero));
        load->marcas << QStringLiteral("transportadorConfirmou");
        return ok(load->numero.toHtmlEscaped().toUtf8());
    }

    if (operation == QLatin1String("EncerrarCarga")) {
        if (!(recusa = ativa(number(request, "protocoloIntegracaoCarga"), &load)).isNull())
            return recusa;
        // The mark, not the situation, tells whether the load was ended before. Ending does not
        // require the load to have been closed first, and it sets the closed flag itself, so
        // orders can no longer be added, moved or removed.
        if (load->marcas.contains(QStringLiteral("encerrada")))
            return refused(400, QStringLiteral("A carga %1 já foi encerrada.").arg(load->numero));
        load->marcas << QStringLiteral("encerrada");
        load->dados.insert(QStringLiteral("observacaoEncerramento"), text(request, "ObservacaoEncerramento"));
        load->fechada = true;
        load->situacao = QStringLiteral("Encerrada");
        return ok();
    }

    if (operation == QLatin1String("BuscaTiposDeOperacao") || operation == QLatin1String("BuscarModelosVeiculares")
        || operation == QLatin1String("BuscarTiposDeCargaEmbarcador")) {
        // The catalogue entries its orders and loads carry, once each by integration code, in the
        // order first seen.
        const QString nome = operation == QLatin1String("BuscaTiposDeOperacao")      ? QStringLiteral("TipoOperacao")
                             : operation == QLatin1String("BuscarModelosVeiculares") ? QStringLiteral("ModeloVeicular")
                                                                                     : QStringLiteral("TipoCargaEmbarcador");
        // Entries are gathered from the orders' XML first and from the kept records after it. When
        // the same code occurs in both, the version in the order is therefore the one returned.
        QList<QByteArray> fontes;
        // The constant view keeps the loop from detaching, and so copying, a shared Qt container
        // that is only being read.
        for (const QByteArray &x : std::as_const(m_orderXml))
            fontes << x;
        for (const Record &r : m_records)
            fontes << r.xml;
        QList<QByteArray> itens;
        QSet<QString> vistos;
        // A member's namespace is its record's: the entry's own element lies in its parent's.
        const std::function<void(const QDomElement &)> procuraPorTipo = [&](const QDomElement &e) {
            // Walks the whole tree, parents before children, because an entry may lie at any depth
            // of an order or record. The function is held in a std::function so that it can call
            // itself by name.
            for (const QDomElement &c : children(e)) {
                // A cargo type appears in the stored data under two element names, and both feed
                // the same catalogue. The answer uses the one name in nome for either.
                const bool alvo = c.localName() == nome || (nome == QLatin1String("TipoCargaEmbarcador") && c.localName() == QLatin1String("TipoCarga"));
                const QDomElement codigo = child(c, "CodigoIntegracao");
                const QString valor = text(c, "CodigoIntegracao");
                // The name alone is not enough. The integration code must exist, lie in the
                // expected namespace and not be empty, which leaves out elements of the same name
                // from other contracts. Only the first entry with a given code is taken, so a
                // later one with the same code and another description is dropped.
                if (alvo && !codigo.isNull() && codigo.namespaceURI() == QLatin1String(kEmbarcadorCargaNs) && !valor.isEmpty() && !vistos.contains(valor)) {
                    vistos.insert(valor);
                    itens << "<b:" + nome.toUtf8() + ">" + tmssim::content(c) + "</b:" + nome.toUtf8() + ">";
                }
                // The search goes on below an entry that matched as well as below one that did
                // not, so nested entries are found too.
                procuraPorTipo(c);
            }
        };
        for (const QByteArray &x : fontes) {
            QDomDocument doc;
            procuraPorTipo(relido(x, doc));
        }
        return pagedResult(itens, kEmbarcadorCargaNs, request);
    }

    if (operation == QLatin1String("ConsultarCargaAtivaPorNumero")) {
        const QString numero = text(request, "numeroCarga").trimmed();
        Load *l = cargaViva(numero);
        if (!l)
            return refused(300, QStringLiteral("Não há carga ativa com o número %1.").arg(numero));
        // The order protocol is answered as 0 because the question is about the load and not about
        // one of its orders.
        return ok(protocolosXml(l->protocolo, 0), kCargaNs);
    }

    if (operation == QLatin1String("AtualizarPedido") || operation == QLatin1String("AtualizarCarga")) {
        const bool pedidoSo = operation == QLatin1String("AtualizarPedido");
        const QDomElement p = child(request, "protocolo");
        // The two operations carry the same pair of protocols in different places: AtualizarPedido
        // directly in the request, AtualizarCarga inside its "protocolo" element.
        const int carga = pedidoSo ? number(request, "protocoloCarga") : number(p, "protocoloIntegracaoCarga");
        const int pedido = pedidoSo ? number(request, "protocoloPedido") : number(p, "protocoloIntegracaoPedido");
        if (!(recusa = aberta(carga, &load)).isNull())
            return recusa;
        const QDomElement dados = child(request, pedidoSo ? "dadosIntegracao" : "cargaIntegracao");
        // An AtualizarCarga without an order protocol changes the load itself. With one, it
        // changes that order in the same way AtualizarPedido does.
        if (!pedidoSo && pedido == 0) {
            // The load as a whole: its number and the record kept; each order keeps its own.
            const QString numero = text(dados, "NumeroCarga").trimmed();
            const Load *outra = numero.isEmpty() ? nullptr : cargaViva(numero);
            // Sending the load's present number again is no conflict, because the live load found
            // is then the load being updated. A blank number leaves the present one in place.
            if (outra && outra != load)
                return refused(400, QStringLiteral("Já existe uma carga ativa com o número %1.").arg(numero));
            if (!numero.isEmpty())
                load->numero = numero;
            guarda(QStringLiteral("atualizacaoCarga"), QString::number(load->protocolo), load->protocolo, dados);
        } else {
            qsizetype i = 0;
            while (i < load->pedidos.size() && load->pedidos[i].second != pedido)
                ++i;
            // The index reaches the size when the order is not on this load. An order that exists
            // on another load is refused as well, since both protocols have to belong together.
            if (i == load->pedidos.size())
                return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado na carga %2.").arg(pedido).arg(load->numero));
            // The new data replaces the order's XML completely, so members left out of the update
            // are gone afterwards. The number in the load's list is kept separately and changes
            // only when a new one is sent.
            m_orderXml.insert(pedido, tmssim::content(dados));
            if (!text(dados, "NumeroPedidoEmbarcador").trimmed().isEmpty())
                load->pedidos[i].first = text(dados, "NumeroPedidoEmbarcador").trimmed();
        }
        // Closing comes last, once the changes are in. From then on the check for an open load
        // refuses further updates.
        if (text(dados, "FecharCargaAutomaticamente") == QLatin1String("true"))
            fecha(*load);
        return ok();
    }

    if (operation == QLatin1String("AdicionarAgrupamentoDeCargas")) {
        const QDomElement a = child(request, "Agrupador");
        const QString codigo = text(a, "CodigoAgrupador").trimmed();
        if (codigo.isEmpty())
            return refused(400, QStringLiteral("O código do agrupador é obrigatório."));
        if (record(QStringLiteral("agrupador"), codigo))
            return refused(400, QStringLiteral("O agrupador %1 já foi adicionado.").arg(codigo));
        Record &r = guarda(QStringLiteral("agrupador"), codigo, 0, a);
        r.protocolo = m_nextRecord++;
        return ok(QByteArray::number(r.protocolo));
    }

    if (operation == QLatin1String("AgruparCargas")) {
        // The loads grouped under a new load that waits for its integration to be confirmed.
        const QList<int> cargas = inteiros(child(request, "ProtocoloCargas"));
        if (cargas.size() < 2)
            return refused(400, QStringLiteral("Informe ao menos duas cargas para agrupar."));
        // Every load is checked before the group is created, so one unknown or cancelled load
        // leaves neither a new load nor half a grouping. Closed loads may be grouped.
        for (int c : cargas)
            if (!(recusa = ativa(c, &load)).isNull())
                return recusa;
        QStringList filhas;
        for (int c : cargas)
            filhas << QString::number(c);
        // Grouping loads 12 and 15 gives a load numbered AGR-12-15 whose "agrupadas" holds "12
        // 15". Each of the two gets the new protocol in "agrupadaEm", so the link can be followed
        // both ways. The loads themselves remain as they were.
        Load &l = novaCarga(QStringLiteral("AGR-") + filhas.join(QLatin1Char('-')));
        l.marcas << QStringLiteral("agrupadora");
        l.dados.insert(QStringLiteral("agrupadas"), filhas.join(QLatin1Char(' ')));
        for (int c : cargas)
            loadByProtocol(c)->dados.insert(QStringLiteral("agrupadaEm"), QString::number(l.protocolo));
        return ok(QByteArray::number(l.protocolo));
    }

    if (operation == QLatin1String("BuscarCargasAgrupadasAguardandoIntegracao")) {
        QByteArray itens("");
        for (const Load &l : m_loads) {
            if (!l.marcas.contains(QStringLiteral("agrupadora")) || l.marcas.contains(QStringLiteral("agrupamentoConfirmado")))
                continue;
            itens += "<b:CargaAgrupadaAguardandoIntegracao><b:CargasFilhas>";
            // Splits the text written by AgruparCargas at its spaces, which gives back the
            // protocols in the order they were grouped.
            for (const QString &f : l.dados.value(QStringLiteral("agrupadas")).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                itens += "<b:CargaFilhaAguardandoIntegracao>" + element("ProtocoloCarga", f) + "</b:CargaFilhaAguardandoIntegracao>";
            itens += "</b:CargasFilhas>" + element("ProtocoloCarga", QString::number(l.protocolo)) + "</b:CargaAgrupadaAguardandoIntegracao>";
        }
        return ok(itens, kCargaNs);
    }

    if (operation == QLatin1String("ConfirmarIntegracaoCargasAgrupadas")) {
        const QList<int> cargas = inteiros(child(request, "ListaProtocoloCarga"));
        if (cargas.isEmpty())
            return refused(400, QStringLiteral("Nenhuma carga informada."));
        // A first pass checks every load and the second one marks them, so a list with one wrong
        // protocol confirms nothing.
        for (int c : cargas) {
            Load *l = loadByProtocol(c);
            if (!l || !l->marcas.contains(QStringLiteral("agrupadora")))
                return refused(300, QStringLiteral("Carga agrupada com o protocolo %1 não encontrada.").arg(c));
            if (l->marcas.contains(QStringLiteral("agrupamentoConfirmado")))
                return refused(400, QStringLiteral("A integração da carga agrupada %1 já foi confirmada.").arg(c));
        }
        for (int c : cargas)
            loadByProtocol(c)->marcas << QStringLiteral("agrupamentoConfirmado");
        return ok();
    }

    if (operation == QLatin1String("AtualizarValorFrete") || operation == QLatin1String("AtualizarRolagemCarga")
        || operation == QLatin1String("AtualizarStatusPreCarga")) {
        const QDomElement p = child(request, "protocolo");
        if (!(recusa = ativa(number(p, "protocoloIntegracaoCarga"), &load)).isNull())
            return recusa;
        if (operation == QLatin1String("AtualizarStatusPreCarga")) {
            // A load that was created without a pre-load number is answered like an unknown one,
            // with code 300.
            if (!load->dados.contains(QStringLiteral("preCarga")))
                return refused(300, QStringLiteral("Pré-carga com o protocolo %1 não encontrada.").arg(load->protocolo));
            const QDomElement etapas = child(request, "etapas");
            if (children(etapas).isEmpty())
                return refused(400, QStringLiteral("Nenhuma etapa informada."));
            guarda(QStringLiteral("etapas"), QString::number(load->protocolo), load->protocolo, etapas);
            // The whole list of stages is kept as a record, and the status of the last stage sent
            // becomes the pre-load's current status. It is the position in the list that counts,
            // not a date.
            load->dados.insert(QStringLiteral("statusPreCarga"), text(children(etapas).last(), "Status"));
        } else if (operation == QLatin1String("AtualizarValorFrete")) {
            // Kept once per load, so the latest value stands. ConsultarRateioFreteProdutos reads
            // this record when it shares the freight among the products.
            guarda(QStringLiteral("valorFrete"), QString::number(load->protocolo), load->protocolo, child(request, "valorFrete"));
        } else {
            guarda(QStringLiteral("rolagem"), QString::number(load->protocolo), load->protocolo, child(request, "cargaAtualizacaoRolagem"));
        }
        return ok();
    }

    if (operation == QLatin1String("BuscarCarga")) {
        // Each order of the load as it was given (or the one order asked for).
        const QDomElement p = child(request, "protocolo");
        const int carga = number(p, "protocoloIntegracaoCarga"), pedido = number(p, "protocoloIntegracaoPedido");
        load = loadByProtocol(carga);
        if (!load)
            return semCarga(carga);
        QByteArray itens("");
        // An order protocol of 0 selects all the orders. There is no test for cancellation, so the
        // orders of a cancelled load can still be read.
        for (const auto &o : load->pedidos)
            if (pedido == 0 || o.second == pedido)
                itens += "<b:CargaIntegracao>" + m_orderXml.value(o.second) + "</b:CargaIntegracao>";
        // Nothing found is an error only when a particular order was asked for. A load without
        // orders, asked for as a whole, gets a successful answer with an empty list.
        if (itens.isEmpty() && pedido)
            return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado na carga %2.").arg(pedido).arg(load->numero));
        return ok(itens, kCargaNs);
    }

    if (operation == QLatin1String("BuscarDocumentacao")) {
        const qint64 protocolo = text(child(request, "protocolo"), "Protocolo").toLongLong();
        const Record *r = recordByProtocol(QStringLiteral("documentos"), int(protocolo));
        if (!r)
            return refused(300, QStringLiteral("Documentação com o protocolo %1 não encontrada.").arg(protocolo));
        // Takes everything after the first colon, so the colons inside the time survive: a mark
        // ending in 10:20:30 comes back with its time whole.
        const QString gerada = r->marcas.value(0).section(QLatin1Char(':'), 1);
        return ok("<b:Documentacao>" + element("DataGeracao", gerada) + element("Protocolo", QString::number(r->protocolo)) + "</b:Documentacao>",
                  kDocumentosNs);
    }

    if (operation == QLatin1String("BuscarDocumentacoesPendentesIntegracao")) {
        // The contract has no confirmation of a documentation: every one stays pending.
        QList<QByteArray> itens;
        for (const Record &r : m_records)
            if (r.tipo == QLatin1String("documentos"))
                itens << "<b:Protocolos>" + element("Protocolo", QString::number(r.protocolo)) + "</b:Protocolos>";
        return pagedResult(itens, kDocumentosNs, request);
    }

    if (operation == QLatin1String("BuscarCargasPendentesIntegracao") || operation == QLatin1String("BuscarCargasRedespachoPendenteIntegracao")) {
        // The live loads whose integration was not confirmed; of a redispatch, those that took an
        // order over from another load.
        const bool redespacho = operation == QLatin1String("BuscarCargasRedespachoPendenteIntegracao");
        const QString tipo = text(request, "codigoIntegracaoTipoOperacao").trimmed(), filial = text(request, "codigoIntegracaoFilial").trimmed();
        QList<QByteArray> itens;
        for (const Load &l : m_loads) {
            // Closed loads are listed like open ones. ConfirmarIntegracaoCarga and cancellation
            // are what take a load off this list.
            if (cancelada(l.situacao) || l.marcas.contains(QStringLiteral("integracaoConfirmada")))
                continue;
            // Each filter counts only when it is filled in, and when both are, the load has to
            // match both exactly.
            if ((!tipo.isEmpty() && l.tipoOperacao != tipo) || (!filial.isEmpty() && l.dados.value(QStringLiteral("filial")) != filial))
                continue;
            if (redespacho && !l.marcas.contains(QStringLiteral("redespacho")))
                continue;
            itens << "<b:Protocolos>" + protocolosXml(l.protocolo, 0) + "</b:Protocolos>";
        }
        return pagedResult(itens, kCargaNs, request);
    }

    if (operation == QLatin1String("AdicionarPedido")) {
        const int carga = number(child(request, "protocolo"), "protocoloIntegracaoCarga");
        load = loadByProtocol(carga);
        const QDomElement c = child(request, "cargaIntegracao");
        const QString pedido = text(c, "NumeroPedidoEmbarcador").trimmed();
        // This test comes before the one for an open load, so repeating an order is answered as a
        // duplicate even when the load has since been closed or cancelled. The refusal carries the
        // protocols of the order already there, which lets the sender recover them.
        if (load)
            for (const auto &o : load->pedidos)
                if (o.first == pedido)
                    return result(500, QStringLiteral("O pedido %1 já está integrado na carga %2.").arg(pedido, load->numero),
                                  protocolosXml(load->protocolo, o.second), false, kCargaNs);
        if (!(recusa = aberta(carga, &load)).isNull())
            return recusa;
        if (pedido.isEmpty())
            return refused(400, QStringLiteral("O número do pedido é obrigatório."));
        // The order's full content is kept, so BuscarCarga can return it as it was given. The
        // counter moves on in the answer, after the list and the map have used the same protocol.
        load->pedidos.append({pedido, m_nextOrder});
        m_orderXml.insert(m_nextOrder, tmssim::content(c));
        return ok(protocolosXml(load->protocolo, m_nextOrder++), kCargaNs);
    }

    if (operation == QLatin1String("TransferirPedidoEntreCargas")) {
        const QDomElement de = child(request, "protocoloOriginal"), para = child(request, "protocoloFinal");
        Load *destino = nullptr;
        if (!(recusa = aberta(number(de, "protocoloIntegracaoCarga"), &load)).isNull())
            return recusa;
        const int pedido = number(de, "protocoloIntegracaoPedido");
        qsizetype i = 0;
        while (i < load->pedidos.size() && load->pedidos[i].second != pedido)
            ++i;
        if (i == load->pedidos.size())
            return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado na carga %2.").arg(pedido).arg(load->numero));
        // Both loads must be open. The order is looked for on the first load before the second one
        // is checked, so a wrong order protocol is reported ahead of a problem with the
        // destination.
        if (!(recusa = aberta(number(para, "protocoloIntegracaoCarga"), &destino)).isNull())
            return recusa;
        if (destino == load)
            return refused(400, QStringLiteral("O pedido já está na carga %1.").arg(load->numero));
        // Moves the number and the protocol together. The order's XML is stored by order protocol
        // and not by load, so it needs no change and is found from the new load straight away.
        destino->pedidos.append(load->pedidos.takeAt(i));
        // The mark is what puts the destination on the list of redispatched loads waiting for
        // integration. It is added once, however many orders arrive.
        if (!destino->marcas.contains(QStringLiteral("redespacho")))
            destino->marcas << QStringLiteral("redespacho");
        return ok();
    }

    if (operation == QLatin1String("RemoverPedido")) {
        const QDomElement p = child(request, "protocolo");
        if (!(recusa = aberta(number(p, "protocoloIntegracaoCarga"), &load)).isNull())
            return recusa;
        const int pedido = number(p, "protocoloIntegracaoPedido");
        for (qsizetype i = 0; i < load->pedidos.size(); ++i)
            if (load->pedidos[i].second == pedido) {
                // The XML has to go along with the entry in the list, as the catalogue queries
                // read every order in that map and would go on finding the removed one. The return
                // follows at once, since the removal shifts the positions after it.
                load->pedidos.removeAt(i);
                m_orderXml.remove(pedido);
                return ok();
            }
        return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado na carga %2.").arg(pedido).arg(load->numero));
    }

    if (operation == QLatin1String("FecharCarga")) {
        if (!(recusa = aberta(number(request, "protocoloIntegracaoCarga"), &load)).isNull())
            return recusa;
        // An empty load cannot be closed. Together with the open-load check this means that a
        // second closing is refused too.
        if (load->pedidos.isEmpty())
            return refused(400, QStringLiteral("A carga %1 não tem pedidos.").arg(load->numero));
        fecha(*load);
        return ok();
    }

    if (operation == QLatin1String("AverbarCarga")) {
        if (!(recusa = ativa(number(request, "protocoloIntegracaoCarga"), &load)).isNull())
            return recusa;
        const QString numeroBooking = text(request, "numeroBooking").trimmed();
        // The booking is optional, but a number that is given has to belong to a booking received
        // before.
        if (!numeroBooking.isEmpty() && !booking(numeroBooking))
            return refused(300, QStringLiteral("Booking %1 não encontrado.").arg(numeroBooking));
        const QString valor = text(request, "novoValorMercadoria").trimmed();
        if (!valor.isEmpty() && valor.toDouble() < 0)
            return refused(400, QStringLiteral("O valor da mercadoria não pode ser negativo."));
        load->dados.insert(QStringLiteral("averbacao"), text(request, "forma"));
        // Without a new value the one stored earlier stays, while the form of endorsement above is
        // overwritten each time.
        if (!valor.isEmpty())
            load->dados.insert(QStringLiteral("valorMercadoria"), valor);
        return ok();
    }

    return cargasResult2(operation, request);
}

// Answers a request to cancel one order with the outcome the simulator is set to give. The order
// stays on its load and its XML is kept; what changes is its presence in m_ordersCancelled, which
// ConsultarCargaPedido reads.
QByteArray TmsSimulator::cancelOrder(const QDomElement &request)
{
    const int p = number(request, "protocoloIntegracaoPedido");
    bool conhecido = false;
    for (const Load &l : m_loads)
        for (const auto &o : l.pedidos)
            conhecido = conhecido || o.second == p;
    if (!conhecido)
        return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado.").arg(p));
    if (text(request, "motivoDoCancelamento").trimmed().isEmpty())
        return refused(400, QStringLiteral("O motivo do cancelamento é obrigatório."));
    if (m_ordersCancelled.contains(p))
        return refused(400, QStringLiteral("O pedido com o protocolo %1 já está cancelado.").arg(p));
    // Only the outcome "Cancelada" cancels the order. With another outcome the caller still gets a
    // successful answer carrying that text, and the same order can be asked for again later.
    if (m_outcome == QLatin1String("Cancelada"))
        m_ordersCancelled.append(p);
    // With no outcome set, the answer has a null object instead of an empty text.
    return result(200, QString(), m_outcome.isEmpty() ? QByteArray() : m_outcome.toUtf8(), true);
}

// Takes the operations that moreCargasResult did not match and works the same way: the block for
// the name answers and returns. Its helpers read straight from the request and share the load
// pointer, so the check for a load has to run before load is used. A null array at the end tells
// the caller that the operation is not known here.
QByteArray TmsSimulator::cargasResult2(const QString &operation, const QDomElement &request)
{
    const QByteArray kResumoNs = kDc + "Dominio.ObjetosDeValor.WebService.Carga.Resumo";
    const QByteArray kCancelamentoNs = kDc + "Dominio.ObjetosDeValor.WebService.CargaCancelamento";
    const QByteArray kEmbarcadorPedidoNs = kDc + "Dominio.ObjetosDeValor.Embarcador.Pedido";
    const QByteArray kPedidoNs = kDc + "Dominio.ObjetosDeValor.WebService.Pedido";
    Load *load = nullptr;
    // The load of a parameter: known (else 300), not cancelled unless allowed (else 400).
    const auto carga = [&](const char *parametro, bool canceladaServe = false) -> QByteArray {
        // Reads the protocol directly under the request, so operations that nest it in another
        // element look the load up themselves. Besides giving the refusal, it sets the shared load
        // pointer. The second argument lets cancelled loads through, for queries and for steps
        // that follow a cancellation.
        const int protocolo = number(request, parametro);
        load = loadByProtocol(protocolo);
        if (!load)
            return semCarga(protocolo);
        if (!canceladaServe && cancelada(load->situacao))
            return refused(400, QStringLiteral("A carga %1 está cancelada.").arg(load->numero));
        return QByteArray();
    };
    // A blank key is answered with null without a search, so callers can test the result alone to
    // cover both a missing and an unknown key.
    const auto cte = [this](const QString &chave) -> CTe * { return chave.trimmed().isEmpty() ? nullptr : cteByKey(chave.trimmed()); };
    const auto semCTe = [](const QString &chave) { return refused(300, QStringLiteral("CT-e com a chave %1 não encontrado.").arg(chave)); };
    // Tries the formats from the most to the least detailed: with seconds, with minutes, then the
    // day alone. Each later attempt runs only when the one before gave no valid moment.
    const auto data = [](const QString &s, QDateTime *d) {
        *d = QDateTime::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!d->isValid())
            *d = QDateTime::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm"));
        // A day without a time is taken as midnight. If the day cannot be read either, the result
        // is built from an invalid date and is itself invalid, which the return value then
        // reports.
        if (!d->isValid())
            *d = QDateTime(QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        return d->isValid();
    };
    const auto semData = [](const char *nome) { return refused(400, QStringLiteral("A data %1 é inválida (dd/MM/aaaa HH:mm).").arg(QString::fromUtf8(nome))); };
    const auto pedidoConhecido = [this](int pedido) -> Load * {
        for (Load &l : m_loads)
            for (const auto &o : l.pedidos)
                if (o.second == pedido)
                    return &l;
        return nullptr;
    };
    // A load as a carrier sees it (Carga).
    const auto cargaXml = [](const Load &l) {
        // Lists the orders by number and protocol only, without their full XML. The members are
        // written in alphabetical order, with the load's protocol last.
        QByteArray x = element("DataCriacaoCarga", l.criada.toString(QStringLiteral("dd/MM/yyyy"))) + element("NumeroCarga", l.numero) + "<b:Pedidos>";
        for (const auto &o : l.pedidos)
            x += "<b:Pedido>" + element("NumeroPedidoEmbarcador", o.first) + element("Protocolo", QString::number(o.second)) + "</b:Pedido>";
        return x + "</b:Pedidos>" + element("Protocolo", QString::number(l.protocolo));
    };
    const auto paginaDeInteiros = [&](const QList<int> &valores) {
        QList<QByteArray> itens;
        for (int v : valores)
            itens << "<b:int>" + QByteArray::number(v) + "</b:int>";
        return pagedResult(itens, kArraysNs, request);
    };
    QByteArray recusa;

    if (operation == QLatin1String("InformarSinitroAvariaCarga")) {
        if (!(recusa = carga("protocoloIntegracaoCarga")).isNull())
            return recusa;
        const QString chave = text(request, "chaveCTe").trimmed();
        // A CT-e that belongs to another load is refused with the same answer as one that does not
        // exist. The load is compared only after the key has been found, which keeps the second
        // lookup from being used on null.
        if (!chave.isEmpty() && (!cte(chave) || cte(chave)->carga != load->protocolo))
            return semCTe(chave);
        // Without a key, the claim concerns the whole load and the word "carga" is stored in place
        // of the key. BuscarDiarioBordo only looks at whether an entry is there.
        load->dados.insert(QStringLiteral("sinistro"), chave.isEmpty() ? QStringLiteral("carga") : chave);
        return ok();
    }

    if (operation == QLatin1String("BuscarCargasAguardandoConfirmacaoCancelamento")) {
        QList<int> cargas;
        for (const Load &l : m_loads)
            if (cancelada(l.situacao) && !l.marcas.contains(QStringLiteral("cancelamentoRecebido")))
                cargas << l.protocolo;
        return paginaDeInteiros(cargas);
    }

    if (operation == QLatin1String("ConfirmarRecebimentoCancelamentoCarga")) {
        // Cancelled loads must be let through here, since a cancellation is exactly what is being
        // confirmed. The next test then refuses the loads that are not cancelled and those already
        // confirmed.
        if (!(recusa = carga("protocoloIntegracaoCarga", true)).isNull())
            return recusa;
        if (!cancelada(load->situacao) || load->marcas.contains(QStringLiteral("cancelamentoRecebido")))
            return refused(400, QStringLiteral("A carga %1 não aguarda a confirmação do cancelamento.").arg(load->numero));
        load->marcas << QStringLiteral("cancelamentoRecebido");
        return ok();
    }

    if (operation == QLatin1String("SolicitarCancelamentoDosDocumentosDaCarga")) {
        if (!(recusa = carga("protocoloIntegracaoCarga", true)).isNull())
            return recusa;
        // Either a CT-e issued for the load or a set of documents sent for it is enough to have
        // something to cancel.
        bool documentos = false;
        for (const CTe &c : m_ctes)
            documentos = documentos || c.carga == load->protocolo;
        for (const Record &r : m_records)
            documentos = documentos || (r.tipo == QLatin1String("documentos") && r.carga == load->protocolo);
        if (!documentos)
            return refused(400, QStringLiteral("A carga %1 não tem documentos emitidos.").arg(load->numero));
        const QString motivo = text(request, "motivoDoCancelamento");
        if (motivo.trimmed().isEmpty())
            return refused(400, QStringLiteral("O motivo do cancelamento é obrigatório."));
        // Only a completed cancellation blocks a new request. After a rejection the documents can
        // be asked for again, and the new request overwrites the stored details.
        if (load->dados.value(QStringLiteral("documentosDesfecho")) == QLatin1String("Cancelada"))
            return refused(400, QStringLiteral("Os documentos da carga %1 já estão cancelados.").arg(load->numero));
        load->dados.insert(QStringLiteral("documentosData"), agora());
        load->dados.insert(QStringLiteral("documentosMotivo"), motivo);
        load->dados.insert(QStringLiteral("documentosUsuario"), text(request, "usuarioERPSolicitouCancelamento"));
        load->dados.insert(QStringLiteral("documentosDesfecho"), m_outcome);
        // The reason is written on every request, blank unless the outcome is a rejection, so that
        // the reason of an earlier rejection does not linger beside a later success.
        load->dados.insert(QStringLiteral("documentosRejeicao"), m_outcome == QLatin1String("CancelamentoRejeitado") ? m_outcomeReason : QString());
        return result(200, QString(), m_outcome.isEmpty() ? QByteArray() : m_outcome.toUtf8(), true);
    }

    if (operation == QLatin1String("SolicitarCancelamentoDoPedido"))
        return cancelOrder(request);

    if (operation == QLatin1String("ConsultarDetalhesCancelamentoDocumentosDaCarga")) {
        if (!(recusa = carga("protocoloIntegracaoCarga", true)).isNull())
            return recusa;
        // The date is written with every request to cancel the documents, so its presence shows
        // that there was one, whatever its outcome.
        if (!load->dados.contains(QStringLiteral("documentosData")))
            return refused(300, QStringLiteral("Não há solicitação de cancelamento dos documentos da carga %1.").arg(load->numero));
        // Completes the key from its ending, so "Motivo" reads "documentosMotivo". The prefix has
        // to match the one used when the request was stored.
        const auto d = [&](const char *k) { return load->dados.value(QStringLiteral("documentos") + QString::fromUtf8(k)); };
        return ok(tmssim::cancellationDetails(d("Data"), d("Motivo"), d("Rejeicao"), d("Desfecho"), d("Usuario")), kCargaNs);
    }

    if (operation == QLatin1String("ConsultarRateioFreteProdutos")) {
        // The freight told for the load shared among its orders' products in equal parts (in
        // cents, the remainder on the last), each product described by the catalogue's entry.
        const int protocolo = number(child(request, "protocolo"), "protocoloIntegracaoCarga");
        load = loadByProtocol(protocolo);
        if (!load)
            return semCarga(protocolo);
        struct Item {
            QString pedido, codigo, descricao;
        };
        QList<Item> itens;
        for (const auto &o : load->pedidos) {
            QDomDocument doc;
            // Goes through the products in the order's stored XML. An order kept with nothing but
            // its numbers has no products and adds no item. The parsed document is declared
            // outside the loop so that it outlasts the elements being read.
            for (const QDomElement &p : children(child(relido(m_orderXml.value(o.second), doc), "Produtos"))) {
                const QString codigo = text(p, "CodigoProduto");
                // A product registered through SalvarProduto replaces the description given in the
                // order. Without a registration the order's own description is used.
                const Record *cadastro = record(QStringLiteral("produto"), codigo);
                QString descricao = text(p, "DescricaoProduto");
                if (cadastro) {
                    QDomDocument d2;
                    descricao = text(relido(cadastro->xml, d2), "DescricaoProduto");
                }
                itens.append(Item{o.first, codigo, descricao});
            }
        }
        qint64 total = 0;
        if (const Record *f = record(QStringLiteral("valorFrete"), QString::number(load->protocolo))) {
            QDomDocument doc;
            // Works in whole cents so that the shares can add up exactly. Rounding is needed
            // because 0.29 times 100 comes out just under 29 in binary floating point, and cutting
            // it off would lose a cent. With no freight told, the total stays 0.
            total = qRound64(text(relido(f->xml, doc), "ValorTotalAReceber").toDouble() * 100);
        }
        QByteArray x("");
        for (qsizetype i = 0; i < itens.size(); ++i) {
            // Integer division gives every product the same share, and the last one takes what is
            // left. A total of 10000 cents over three products gives 3333, 3333 and 3334. With no
            // products the loop does not run, so there is no division by zero.
            const qint64 parte = i + 1 < itens.size() ? total / itens.size() : total - total / itens.size() * (itens.size() - 1);
            // Writes the cents as a decimal number with two places. The padding matters for small
            // remainders: 3305 becomes 33.05, and without it would read 33.5.
            x += "<b:RateioFreteProduto>" + element("CodigoProduto", itens[i].codigo) + element("DescricaoProduto", itens[i].descricao)
                 + element("NumeroCarga", load->numero) + element("NumeroPedido", itens[i].pedido)
                 + element("ValorRateado", QString::number(parte / 100) + QLatin1Char('.') + QString::number(parte % 100).rightJustified(2, QLatin1Char('0')))
                 + "</b:RateioFreteProduto>";
        }
        return ok(x, kEmbarcadorPedidoNs);
    }

    if (operation == QLatin1String("BuscarCargaPorCodigosIntegracao") || operation == QLatin1String("BuscarResumoCargaPorCodigosIntegracao")) {
        // The live load of the number (of the branch, with the order, when given).
        const QDomElement c = child(request, "codigosIntegracao");
        const QString numero = text(c, "NumeroCarga").trimmed(), pedido = text(c, "NumeroPedidoEmbarcador").trimmed();
        const QString filial = text(c, "CodigoIntegracaoFilial").trimmed();
        for (Load &l : m_loads) {
            // The branch narrows the search only when it is given. It is compared with the load's
            // stored "filial", so a load without one does not match a named branch.
            if (l.numero != numero || cancelada(l.situacao) || (!filial.isEmpty() && l.dados.value(QStringLiteral("filial")) != filial))
                continue;
            QByteArray x("");
            for (const auto &o : l.pedidos) {
                if (!pedido.isEmpty() && o.first != pedido)
                    continue;
                if (operation == QLatin1String("BuscarCargaPorCodigosIntegracao"))
                    x += "<b:CargaIntegracao>" + m_orderXml.value(o.second) + "</b:CargaIntegracao>";
                else
                    x += "<b:Pedido>" + element("NumeroPedidoEmbarcador", o.first) + element("Protocolo", QString::number(o.second)) + "</b:Pedido>";
            }
            // The load has the right number but not the order asked for, so the search goes on
            // with the next load. When no order was named, a load without orders is still a valid
            // answer.
            if (x.isEmpty() && !pedido.isEmpty())
                continue;
            if (operation == QLatin1String("BuscarCargaPorCodigosIntegracao"))
                return ok(x, kCargaNs);
            return ok(element("NumeroCarga", l.numero) + "<b:Pedidos>" + x + "</b:Pedidos>" + element("Protocolo", QString::number(l.protocolo))
                          + element("Situacao", l.situacao),
                      kResumoNs);
        }
        return refused(300, QStringLiteral("Carga %1 não encontrada.").arg(numero));
    }

    if (operation == QLatin1String("BuscarCarregamentoEmMontagemPendenteIntegracao") || operation == QLatin1String("BuscarCarregamentosPendentesIntegracao")) {
        // Loadings still being put together have no load yet; the others belong to one.
        const bool montagem = operation == QLatin1String("BuscarCarregamentoEmMontagemPendenteIntegracao");
        QList<QByteArray> itens;
        // The comparison with montagem lets one condition serve both queries: loadings without a
        // load for the one, loadings with a load for the other. A confirmed loading appears in
        // neither.
        for (const Record &r : m_records)
            if (r.tipo == QLatin1String("carregamento") && (r.carga == 0) == montagem && !r.marcas.contains(QStringLiteral("integrado")))
                itens << "<b:Carregamento>" + r.xml + element("ProtocoloCarregamento", QString::number(r.protocolo)) + "</b:Carregamento>";
        return pagedResult(itens, kEmbarcadorCargaNs, request);
    }

    if (operation == QLatin1String("ConfirmarIntegracaoCarregamento") || operation == QLatin1String("ConfirmarIntegracaoCarregamentoEmMontagem")) {
        const bool montagem = operation == QLatin1String("ConfirmarIntegracaoCarregamentoEmMontagem");
        Record *r = recordByProtocol(QStringLiteral("carregamento"), number(request, "protocolo"));
        if (!r)
            return refused(300, QStringLiteral("Carregamento com o protocolo %1 não encontrado.").arg(number(request, "protocolo")));
        // Each confirmation fits one sort of loading. Confirming a loading that already has a load
        // through the operation for those in assembly is refused, as is confirming one twice.
        if ((r->carga == 0) != montagem || r->marcas.contains(QStringLiteral("integrado")))
            return refused(400, QStringLiteral("O carregamento %1 não aguarda esta confirmação.").arg(r->protocolo));
        r->marcas << QStringLiteral("integrado");
        return ok();
    }

    if (operation == QLatin1String("BuscarPreCarga")) {
        const int protocolo = number(request, "protocoloPreCarga");
        load = loadByProtocol(protocolo);
        if (!load || !load->dados.contains(QStringLiteral("preCarga")))
            return refused(300, QStringLiteral("Pré-carga com o protocolo %1 não encontrada.").arg(protocolo));
        QByteArray x;
        if (const Record *t = record(QStringLiteral("transporte"), QString::number(load->protocolo))) {
            QDomDocument doc;
            const QDomElement dados = relido(t->xml, doc);
            if (!child(dados, "Motoristas").isNull())
                x += "<b:Motoristas>" + tmssim::content(child(dados, "Motoristas")) + "</b:Motoristas>";
            // The number is written between the drivers and the vehicle to keep the members in
            // alphabetical order. That is why it stands inside this branch and again in the other
            // one, instead of once after both.
            x += element("NumeroPreCarga", load->dados.value(QStringLiteral("preCarga")));
            if (!child(dados, "Veiculo").isNull())
                x += "<b:Veiculo>" + tmssim::content(child(dados, "Veiculo")) + "</b:Veiculo>";
        } else {
            x += element("NumeroPreCarga", load->dados.value(QStringLiteral("preCarga")));
        }
        return ok(x, kEmbarcadorCargaNs);
    }

    if (operation == QLatin1String("VincularCargas")) {
        const QList<QDomElement> protocolos = children(child(request, "protocolos"));
        if (protocolos.size() < 2)
            return refused(400, QStringLiteral("Informe ao menos duas cargas para vincular."));
        QStringList vinculadas;
        // Collects the protocols while checking, so nothing is written until every load is known
        // to exist and not to be cancelled.
        for (const QDomElement &p : protocolos) {
            Load *l = loadByProtocol(number(p, "protocoloIntegracaoCarga"));
            if (!l)
                return semCarga(number(p, "protocoloIntegracaoCarga"));
            if (cancelada(l->situacao))
                return refused(400, QStringLiteral("A carga %1 está cancelada.").arg(l->numero));
            vinculadas << QString::number(l->protocolo);
        }
        // Every load gets the full list, its own protocol included, and the list replaces the one
        // from an earlier linking. Linking 12 with 15 stores "12 15" on both.
        for (const QString &v : vinculadas)
            loadByProtocol(v.toInt())->dados.insert(QStringLiteral("vinculadas"), vinculadas.join(QLatin1Char(' ')));
        return ok();
    }

    // What a load takes once (a second time 400), and what undoes it (400 when not done).
    static const struct {
        // The columns are the operation, the request field with the protocol, the mark, whether
        // the operation removes the mark instead of setting it, and the refusal. Two rows share
        // "filaBloqueada", so blocking and releasing undo each other.
        const char *operacao, *parametro, *marca;
        bool desfaz;
        const char *recusa;
    } kMarcas[] = {
        {"BloquearCargaFilaCarregamento", "protocolo", "filaBloqueada", false, "A carga %1 já está bloqueada na fila de carregamento."},
        {"LiberarCargaFilaCarregamento", "protocolo", "filaBloqueada", true, "A carga %1 não está bloqueada na fila de carregamento."},
        {"LiberarEmissaoSemNFe", "protocoloIntegracaoCarga", "emissaoSemNFe", false, "A emissão sem NF-e da carga %1 já foi liberada."},
        {"ConfirmarImpressaoCarga", "protocolo", "impressa", false, "A impressão da carga %1 já foi confirmada."},
        {"ConfirmarIntegracaoCargaPedidoDestinado", "protocolo", "pedidoDestinadoConfirmado", false,
         "A carga %1 não aguarda a confirmação dos pedidos destinados."},
    };
    for (const auto &k : kMarcas) {
        if (operation != QLatin1String(k.operacao))
            continue;
        if (!(recusa = carga(k.parametro)).isNull())
            return recusa;
        const QString marca = QString::fromUtf8(k.marca);
        const bool destinado = marca == QLatin1String("pedidoDestinadoConfirmado");
        // The first part refuses whatever would change nothing. To set a mark, desfaz is false and
        // the request fails when the mark is there; to remove it, desfaz is true and the request
        // fails when the mark is missing. The confirmation of destined orders also needs the load
        // to have been made available for them.
        if (k.desfaz != load->marcas.contains(marca) || (destinado && !load->marcas.contains(QStringLiteral("pedidoDestinado"))))
            return refused(400, QString::fromUtf8(k.recusa).arg(load->numero));
        if (k.desfaz)
            load->marcas.removeAll(marca);
        else
            load->marcas << marca;
        return ok();
    }

    if (operation == QLatin1String("SolicitarEnvioEmailDocumentosDaCarga")) {
        if (!(recusa = carga("protocoloIntegracaoCarga", true)).isNull())
            return recusa;
        // Semicolons, commas and white space all separate addresses, and runs of them count as one
        // separator, so a trailing semicolon does not produce an empty address.
        const QStringList emails = text(request, "emails").split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
        // Checks the shape only: one @ with text before it and, after it, a dot with text on both
        // sides. Being static, the expression is built once and reused for later requests.
        static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
        if (emails.isEmpty())
            return refused(400, QStringLiteral("Informe ao menos um e-mail."));
        for (const QString &e : emails)
            if (!email.match(e).hasMatch())
                return refused(400, QStringLiteral("E-mail inválido: %1").arg(e));
        // The addresses are stored on the load, joined by semicolons; the operation does nothing
        // further with them.
        load->dados.insert(QStringLiteral("emails"), emails.join(QLatin1Char(';')));
        return ok();
    }

    if (operation == QLatin1String("ConfirmarIntegracaoCargaComCanhotosDigitalizados") || operation == QLatin1String("BuscarCargasComCanhotosDigitalizados")) {
        // The loads one of whose NF-e has its stub digitised, until the load's is confirmed.
        const auto comCanhoto = [this](const Load &l) {
            if (l.marcas.contains(QStringLiteral("canhotosConfirmados")))
                return false;
            for (const Invoice &n : m_invoices)
                if (n.carga == l.protocolo && n.digitalizado)
                    return true;
            return false;
        };
        // The query and the confirmation share one test, so a load can be confirmed exactly as
        // long as the query would list it.
        if (operation == QLatin1String("BuscarCargasComCanhotosDigitalizados")) {
            QList<int> cargas;
            for (const Load &l : m_loads)
                if (comCanhoto(l))
                    cargas << l.protocolo;
            return paginaDeInteiros(cargas);
        }
        if (!(recusa = carga("protocolo", true)).isNull())
            return recusa;
        if (!comCanhoto(*load))
            return refused(400, QStringLiteral("A carga %1 não tem canhotos digitalizados a confirmar.").arg(load->numero));
        load->marcas << QStringLiteral("canhotosConfirmados");
        return ok();
    }

    if (operation == QLatin1String("AlterarNumeroCarga") || operation == QLatin1String("RemoverOutrosNumerosCarga")) {
        if (!(recusa = carga("protocoloCarga")).isNull())
            return recusa;
        const QString numero = text(request, "numeroCarga").trimmed();
        if (numero.isEmpty())
            return refused(400, QStringLiteral("O número da carga é obrigatório."));
        // The other numbers are kept as one text separated by spaces. A load that was A, then B
        // and is now C holds "A B" here.
        QStringList outros = load->dados.value(QStringLiteral("outrosNumeros")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (operation == QLatin1String("RemoverOutrosNumerosCarga")) {
            // removeAll returns how many entries it took out, so 0 means that the number was not
            // among the load's other numbers.
            if (!outros.removeAll(numero))
                return refused(400, QStringLiteral("O número %1 não é outro número da carga %2.").arg(numero, load->numero));
        } else {
            // The search includes the load itself, so giving it the number it already has is
            // refused as well. Numbers of cancelled loads are free to use.
            for (const Load &l : m_loads)
                if (l.numero == numero && !cancelada(l.situacao))
                    return refused(400, QStringLiteral("Já existe uma carga ativa com o número %1.").arg(numero));
            outros << load->numero;  // the old number stays the load's other number
            load->numero = numero;
        }
        load->dados.insert(QStringLiteral("outrosNumeros"), outros.join(QLatin1Char(' ')));
        return ok();
    }

    if (operation == QLatin1String("ConsultarCargaPedido")) {
        const int pedido = number(request, "protocoloPedido");
        if (!pedidoConhecido(pedido))
            return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado.").arg(pedido));
        // An order that is known answers "true" until its cancellation has gone through, and
        // "false" afterwards.
        return ok(m_ordersCancelled.contains(pedido) ? "false" : "true");
    }

    if (operation == QLatin1String("InformarInicioViagemCarga")) {
        if (!(recusa = carga("protocoloCarga")).isNull())
            return recusa;
        QDateTime d;
        if (!data(text(request, "dataHora"), &d))
            return semData("dataHora");
        // Whichever accepted format came in, the moment is stored with seconds. BuscarDiarioBordo
        // prints this text as it stands.
        load->dados.insert(QStringLiteral("inicioViagem"), d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        return ok();
    }

    if (operation == QLatin1String("BuscarCargasCanceladasPorTransportador")) {
        QByteArray x("");
        for (const Load &l : m_loads) {
            // This mark is separate from "cancelamentoRecebido". The carrier's confirmation and
            // the confirmation of receipt each empty their own list and do not affect the other.
            if (!cancelada(l.situacao) || l.marcas.contains(QStringLiteral("cancelamentoTransportador")))
                continue;
            // Reads the stored text back into a moment so that it can be sent in ISO form. The
            // pattern has to be the one agora() writes.
            const QDateTime d = QDateTime::fromString(l.dataCancelamento, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            // A cancellation has no number of its own, so the load's protocol is given for both.
            // Documents count as cancelled only when the request for them ended with "Cancelada".
            x += "<b:CargaCancelamento>" + element("DataCancelamento", d.toString(Qt::ISODate)) + element("MotivoCancelamento", l.motivoCancelamento)
                 + element("PossuiDocumentoCancelado", l.dados.value(QStringLiteral("documentosDesfecho")) == QLatin1String("Cancelada") ? QStringLiteral("true")
                                                                                                                                        : QStringLiteral("false"))
                 + element("ProtocoloCancelamento", QString::number(l.protocolo)) + element("ProtocoloCarga", QString::number(l.protocolo))
                 + "</b:CargaCancelamento>";
        }
        return ok(x, kCancelamentoNs);
    }

    if (operation == QLatin1String("ConfirmarIntegracaoCancelamentoTransportador")) {
        if (!(recusa = carga("protocolo", true)).isNull())
            return recusa;
        if (!cancelada(load->situacao) || load->marcas.contains(QStringLiteral("cancelamentoTransportador")))
            return refused(400, QStringLiteral("A carga %1 não tem cancelamento a confirmar.").arg(load->numero));
        load->marcas << QStringLiteral("cancelamentoTransportador");
        return ok(load->numero.toHtmlEscaped().toUtf8());
    }

    if (operation == QLatin1String("BuscarDiarioBordo")) {
        // The log book: what the service was told about the load's trip, in order.
        if (!(recusa = carga("protocoloCarga", true)).isNull())
            return recusa;
        // The entries come in the fixed order of the tests that follow. Only the creation line is
        // sure to be there; the others depend on what has been stored on the load.
        QStringList linhas{QStringLiteral("Carga %1 criada em %2.").arg(load->numero, load->criada.toString(QStringLiteral("dd/MM/yyyy")))};
        if (load->dados.contains(QStringLiteral("inicioViagem")))
            linhas << QStringLiteral("Início da viagem em %1.").arg(load->dados.value(QStringLiteral("inicioViagem")));
        if (load->dados.contains(QStringLiteral("sinistro")))
            linhas << QStringLiteral("Sinistro ou avaria informado.");
        if (load->marcas.contains(QStringLiteral("encerrada")))
            linhas << QStringLiteral("Carga encerrada.");
        if (cancelada(load->situacao))
            linhas << QStringLiteral("Carga cancelada em %1.").arg(load->dataCancelamento);
        // Escaping happens once, on the joined text, so numbers and dates from requests cannot
        // disturb the XML of the answer.
        return ok(linhas.join(QLatin1Char('\n')).toHtmlEscaped().toUtf8());
    }

    if (operation == QLatin1String("AlterarPedido")) {
        const QDomElement a = child(request, "alteracaoPedido");
        const int pedido = number(a, "ProtocoloIntegracaoPedido");
        load = pedidoConhecido(pedido);
        if (!load)
            return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado.").arg(pedido));
        // A change to an order of a closed load needs the carrier's approval; of an open one it is approved.
        Record *r = record(QStringLiteral("alteracaoPedido"), QString::number(pedido));
        // A change has to be fetched and confirmed before the same order can be changed again.
        // Otherwise the second change would overwrite one that nobody had seen.
        if (r && !r->marcas.contains(QStringLiteral("consultada")))
            return refused(400, QStringLiteral("O pedido %1 já tem uma alteração a consultar.").arg(pedido));
        // The first mark is the change's situation, decided by whether the load is closed at this
        // moment. The order's protocol is both the key and the record's protocol.
        Record novo{QStringLiteral("alteracaoPedido"), QString::number(pedido), load->protocolo, pedido, tmssim::content(a),
                    {load->fechada ? QStringLiteral("AguardandoAprovacaoTransportador") : QStringLiteral("Aprovada")}};
        // Replaces the whole record instead of updating it, which also drops the "consultada"
        // mark. With that mark left in place, the new change would not be listed.
        if (r)
            *r = novo;
        else
            m_records.push_back(novo);
        return ok();
    }

    if (operation == QLatin1String("ConsultarAlteracoesPedidosFinalizadas")) {
        QList<QByteArray> itens;
        // The situation is read from position 0, which works because "consultada" is only added
        // behind it. A change disappears from the list once it is confirmed as consulted.
        for (const Record &r : m_records)
            if (r.tipo == QLatin1String("alteracaoPedido") && !r.marcas.contains(QStringLiteral("consultada")))
                itens << "<b:RetornoAlteracaoPedido>" + element("MotivoRejeicao", QString()) + element("ProtocoloIntegracaoPedido", QString::number(r.protocolo))
                             + element("Situacao", r.marcas.value(0)) + "</b:RetornoAlteracaoPedido>";
        return pagedResult(itens, kPedidoNs, request);
    }

    if (operation == QLatin1String("ConfirmarConsultaAlteracoesPedidosFinalizadas")) {
        const QList<int> pedidos = inteiros(child(request, "protocolosIntegracaoPedido"));
        if (pedidos.isEmpty())
            return refused(400, QStringLiteral("Nenhum pedido informado."));
        // All the orders are checked before the first is marked, so a list with one unknown or
        // already consulted order changes nothing.
        for (int p : pedidos) {
            const Record *r = record(QStringLiteral("alteracaoPedido"), QString::number(p));
            if (!r)
                return refused(300, QStringLiteral("Não há alteração do pedido com o protocolo %1.").arg(p));
            if (r->marcas.contains(QStringLiteral("consultada")))
                return refused(400, QStringLiteral("A alteração do pedido %1 já foi consultada.").arg(p));
        }
        for (int p : pedidos)
            record(QStringLiteral("alteracaoPedido"), QString::number(p))->marcas << QStringLiteral("consultada");
        return ok();
    }

    if (operation == QLatin1String("AtualizarModeloVeicularCarga")) {
        const int protocolo = number(child(request, "protocolo"), "protocoloIntegracaoCarga");
        load = loadByProtocol(protocolo);
        if (!load)
            return semCarga(protocolo);
        if (cancelada(load->situacao))
            return refused(400, QStringLiteral("A carga %1 está cancelada.").arg(load->numero));
        const QDomElement m = child(request, "modeloVeicular");
        if (text(m, "CodigoIntegracao").trimmed().isEmpty())
            return refused(400, QStringLiteral("O código do modelo veicular é obrigatório."));
        // Kept as the member it is of a load, so the catalogue finds it with the others.
        Record r{QStringLiteral("modeloVeicular"), QString::number(load->protocolo), load->protocolo, 0,
                 "<ModeloVeicular xmlns=\"" + kCargaNs + "\">" + tmssim::content(m) + "</ModeloVeicular>", {}};
        // One vehicle model is held per load, and a later one takes its place. guarda is not used
        // because it would store only the parameter's content, without the ModeloVeicular element
        // around it that the catalogue search looks for.
        if (Record *antes = record(r.tipo, r.chave))
            *antes = r;
        else
            m_records.push_back(r);
        return ok();
    }

    if (operation == QLatin1String("BuscarReciboValePedagio") || operation == QLatin1String("BuscarListaReciboValePedagio")
        || operation == QLatin1String("BuscarDetalhesValePedagio")) {
        if (!(recusa = carga("protocoloCarga", true)).isNull())
            return recusa;
        // Pointers into m_records are enough here because the block only reads and adds no record
        // while they are in use.
        QList<const Record *> vales;
        for (const Record &r : m_records)
            if (r.tipo == QLatin1String("valePedagio") && r.carga == load->protocolo)
                vales << &r;
        if (operation == QLatin1String("BuscarDetalhesValePedagio")) {
            QList<QByteArray> itens;
            for (const Record *r : vales)
                itens << "<b:ValePedagio>" + r->xml + "</b:ValePedagio>";
            // The details are answered as one page from 0 to the full count. A load without
            // vouchers gets an empty list, whereas the two receipt operations below refuse it.
            return pageResult(itens, kCargaNs, 0, itens.size());
        }
        if (vales.isEmpty())
            return refused(400, QStringLiteral("A carga %1 não tem vale-pedágio.").arg(load->numero));
        // A receipt: the voucher's number and value, as text.
        const auto recibo = [](const Record *r) {
            QDomDocument doc;
            const QDomElement v = relido(r->xml, doc);
            return QStringLiteral("Recibo do vale-pedágio %1 - R$ %2").arg(text(v, "NumeroValePedagio"), text(v, "ValorTotalValePedagio"));
        };
        // The single receipt is that of the first voucher integrated for the load; the list gives
        // one for each, in the order they were received.
        if (operation == QLatin1String("BuscarReciboValePedagio"))
            return ok(recibo(vales.first()).toHtmlEscaped().toUtf8());
        QByteArray x;
        for (const Record *r : vales)
            x += "<b:string>" + recibo(r).toHtmlEscaped().toUtf8() + "</b:string>";
        return ok(x, kArraysNs);
    }

    if (operation == QLatin1String("BuscarDocumentoCIOT")) {
        // The CIOT of the load's transport: its vehicle and drivers as told.
        if (!(recusa = carga("protocoloCarga")).isNull())
            return recusa;
        // Depends on InformarDadosTransporteCarga having been called for the load, as that is what
        // stores this record.
        const Record *t = record(QStringLiteral("transporte"), QString::number(load->protocolo));
        if (!t)
            return refused(400, QStringLiteral("A carga %1 não tem dados de transporte para o CIOT.").arg(load->numero));
        QDomDocument doc;
        const QDomElement d = relido(t->xml, doc);
        return ok(QStringLiteral("CIOT da carga %1 - veículo %2").arg(load->numero, text(child(d, "Veiculo"), "Placa")).toHtmlEscaped().toUtf8());
    }

    if (operation == QLatin1String("CriarFaixaTemperatura") || operation == QLatin1String("AtualizarFaixaTemperatura")) {
        const bool cria = operation == QLatin1String("CriarFaixaTemperatura");
        const QString codigo = text(request, "codigoIntegracao").trimmed();
        if (codigo.isEmpty())
            return refused(400, QStringLiteral("O código da faixa de temperatura é obrigatório."));
        Record *r = record(QStringLiteral("faixaTemperatura"), codigo);
        // Creating requires that the code is not in use, and updating requires that it is. After
        // these two tests, a missing record can only mean a creation.
        if (cria && r)
            return refused(400, QStringLiteral("A faixa de temperatura %1 já existe.").arg(codigo));
        if (!cria && !r)
            return refused(300, QStringLiteral("Faixa de temperatura %1 não encontrada.").arg(codigo));
        bool okInicial = false, okFinal = false;
        const double inicial = text(request, "faixaInicial").toDouble(&okInicial), final = text(request, "faixaFinal").toDouble(&okFinal);
        // Both limits must be numbers, written with a decimal point: "2.5" is read and "2,5" is
        // refused. Equal limits are accepted, and so are negative ones, as long as the first is
        // not above the last.
        if (!okInicial || !okFinal || inicial > final)
            return refused(400, QStringLiteral("A faixa de temperatura vai da inicial à final."));
        if (!r) {
            m_records.push_back(Record{QStringLiteral("faixaTemperatura"), codigo, 0, 0, QByteArray(), {}});
            r = &m_records.back();
        }
        // The values are kept by position as description, lower limit and upper limit, and replace
        // the earlier ones as a set. The record's XML stays empty for this kind.
        r->marcas = QStringList{text(request, "descricao"), text(request, "faixaInicial"), text(request, "faixaFinal")};
        return ok();
    }

    if (operation == QLatin1String("BuscarEDINotfisCargas")) {
        // One NOTFIS per load created since the day given, listing its orders.
        QDateTime desde;
        if (!data(text(request, "dataHoraInicio"), &desde))
            return semData("dataHoraInicio");
        QByteArray x("");
        for (const Load &l : m_loads) {
            // Compares days only, since a load keeps its creation date without a time. A load
            // created on the morning of the given day is included even when the request names an
            // afternoon hour.
            if (l.criada < desde.date())
                continue;
            // A load numbered L1 with orders P1 and P2 gives three lines: the heading with L1,
            // then one line for each order. A load without orders still gives its heading.
            QStringList edi{QStringLiteral("000NOTFIS %1").arg(l.numero)};
            for (const auto &o : l.pedidos)
                edi << QStringLiteral("313%1").arg(o.first);
            x += "<b:EDINotfis>" + element("DataCriacaoEDI", l.criada.toString(QStringLiteral("dd/MM/yyyy"))) + element("EDI", edi.join(QLatin1Char('\n')))
                 + element("ProtocoloCarga", QString::number(l.protocolo)) + "</b:EDINotfis>";
        }
        return ok(x, kEmbarcadorCargaNs);
    }

    if (operation == QLatin1String("BuscarAgrupamentoCarga")) {
        if (!(recusa = carga("protocoloCarga", true)).isNull())
            return recusa;
        if (!load->marcas.contains(QStringLiteral("agrupadora")))
            return refused(300, QStringLiteral("A carga %1 não é um agrupamento.").arg(load->numero));
        // The list's integers belong to the general arrays namespace and not to that of the
        // answer, so a second prefix is declared on the element that holds them.
        QByteArray x = element("ProtocoloCargaAgrupadora", QString::number(load->protocolo)) + "<b:ProtocoloCargasAgrupadas xmlns:c=\"" + kArraysNs + "\">";
        for (const QString &f : load->dados.value(QStringLiteral("agrupadas")).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            x += "<c:int>" + f.toUtf8() + "</c:int>";
        return ok(x + "</b:ProtocoloCargasAgrupadas>", kEmbarcadorCargaNs);
    }

    if (operation == QLatin1String("DisponibilizarCargaPedidosDestinadoParaSeparacao")) {
        const QList<QDomElement> pedidos = children(child(request, "pedidos"));
        if (pedidos.isEmpty())
            return refused(400, QStringLiteral("Nenhum pedido informado."));
        QList<int> cargas;
        for (const QDomElement &p : pedidos) {
            const QString numero = text(p, "NumeroPedidoEmbarcador").trimmed();
            Load *dono = nullptr;
            // Looks for the live load with this order number and runs to the end, so the last such
            // load counts if several have one. Orders that are only on cancelled loads are treated
            // as not found.
            for (Load &l : m_loads)
                for (const auto &o : l.pedidos)
                    if (o.first == numero && !cancelada(l.situacao))
                        dono = &l;
            if (numero.isEmpty() || !dono)
                return refused(300, QStringLiteral("Pedido %1 não encontrado.").arg(numero));
            cargas << dono->protocolo;
        }
        // The marks are set after every order has been found. The same load may occur several
        // times when several of its orders were sent, and the test keeps the mark single.
        for (int c : cargas) {
            Load *l = loadByProtocol(c);
            if (!l->marcas.contains(QStringLiteral("pedidoDestinado")))
                l->marcas << QStringLiteral("pedidoDestinado");
        }
        return ok();
    }

    if (operation == QLatin1String("BuscarCargaPedidoDestinado")) {
        QByteArray x("");
        // The load is listed from the moment its orders are made available until
        // ConfirmarIntegracaoCargaPedidoDestinado sets the second mark.
        for (const Load &l : m_loads)
            if (l.marcas.contains(QStringLiteral("pedidoDestinado")) && !l.marcas.contains(QStringLiteral("pedidoDestinadoConfirmado")))
                x += "<b:Carga>" + cargaXml(l) + "</b:Carga>";
        return ok(x, kCargaNs);
    }

    if (operation == QLatin1String("BuscarCargaPorTransportador")) {
        if (!(recusa = carga("protocoloCarga", true)).isNull())
            return recusa;
        return ok(cargaXml(*load), kCargaNs);
    }

    if (operation == QLatin1String("SalvarProduto")) {
        const QDomElement p = child(request, "produto");
        const QString codigo = text(p, "CodigoProduto").trimmed();
        if (codigo.isEmpty() || text(p, "DescricaoProduto").trimmed().isEmpty())
            return refused(400, QStringLiteral("O código e a descrição do produto são obrigatórios."));
        // Registering a code again replaces the product. The description kept here is the one
        // shown when freight is shared among products, including for orders sent before the
        // registration.
        Record r{QStringLiteral("produto"), codigo, 0, 0, tmssim::content(p), {}};
        if (Record *antes = record(r.tipo, codigo))
            *antes = r;
        else
            m_records.push_back(r);
        return ok();
    }

    if (operation == QLatin1String("IniciarViagem") || operation == QLatin1String("FinalizarViagem") || operation == QLatin1String("AtualizarPrevisaoEntrega")) {
        // A trip by the key of a CT-e the service issued.
        const QString chave = text(request, "chaveCTe").trimmed();
        if (!cte(chave))
            return semCTe(chave);
        // The chosen name serves twice, to read the date from the request and to say in the
        // refusal which date was wrong.
        const char *campo = operation == QLatin1String("IniciarViagem")      ? "dataInicioViagem"
                            : operation == QLatin1String("FinalizarViagem") ? "dataFinalViagem"
                                                                             : "dataPrevisaoEntrega";
        QDateTime d;
        if (!data(text(request, campo), &d))
            return semData(campo);
        Record *viagem = record(QStringLiteral("viagem"), chave);
        if (operation == QLatin1String("IniciarViagem")) {
            if (viagem && viagem->marcas.contains(QStringLiteral("iniciada")))
                return refused(400, QStringLiteral("A viagem do CT-e %1 já foi iniciada.").arg(chave));
            // The trip may exist already when an expected delivery was told before the start; the
            // start is then added to that record. Otherwise it is created with the load of its
            // CT-e.
            if (!viagem) {
                m_records.push_back(Record{QStringLiteral("viagem"), chave, cte(chave)->carga, 0, QByteArray(), {}});
                viagem = &m_records.back();
            }
            viagem->marcas << QStringLiteral("iniciada") << QStringLiteral("inicio:") + d.toString(Qt::ISODate)
                           << QStringLiteral("empurrador:") + text(request, "nomeEmpurrador");
        } else if (operation == QLatin1String("FinalizarViagem")) {
            // A trip known only from an expected delivery has no "iniciada" mark, so it cannot be
            // finished until it has been started.
            if (!viagem || !viagem->marcas.contains(QStringLiteral("iniciada")))
                return refused(400, QStringLiteral("A viagem do CT-e %1 não foi iniciada.").arg(chave));
            if (viagem->marcas.contains(QStringLiteral("finalizada")))
                return refused(400, QStringLiteral("A viagem do CT-e %1 já foi finalizada.").arg(chave));
            viagem->marcas << QStringLiteral("finalizada") << QStringLiteral("fim:") + d.toString(Qt::ISODate);
        } else {
            // The expected delivery may be told before the start and changed during the trip, but
            // not after the end.
            if (viagem && viagem->marcas.contains(QStringLiteral("finalizada")))
                return refused(400, QStringLiteral("A viagem do CT-e %1 já foi finalizada.").arg(chave));
            if (!viagem) {
                m_records.push_back(Record{QStringLiteral("viagem"), chave, cte(chave)->carga, 0, QByteArray(), {}});
                viagem = &m_records.back();
            }
            // Removes the earlier forecast first, so the trip holds one at a time, while the marks
            // for start and end are left alone.
            viagem->marcas.removeIf([](const QString &m) { return m.startsWith(QLatin1String("previsao:")); });
            viagem->marcas << QStringLiteral("previsao:") + d.toString(Qt::ISODate);
        }
        return ok();
    }

    // The operation matched nothing. Null sets this apart from the answers above, which are all
    // built as results.
    return QByteArray();
}
