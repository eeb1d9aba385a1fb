// The transport-management simulator's state file: the loads and what the invoice, CT-e and MDF-e
// services hold, as JSON, read at start and written after every call.
#include "TmsSimulator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtGlobal>

#include <stdexcept>

namespace {

QJsonArray strings(const QStringList &l) { return QJsonArray::fromStringList(l); }

// Reverse of the overload above, chosen by argument type. toArray gives an empty array for
// anything that is not an array, a missing key included, so an absent list reads as an empty one.
// An element that is not text becomes an empty string instead of being dropped, which keeps
// positions: ["a", 5] gives "a" and "".
QStringList strings(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &s : v.toArray())
        out << s.toString();
    return out;
}

// Written as JSON numbers in list order. fromStringList has no counterpart for integers, so the
// array is filled one by one.
QJsonArray ints(const QList<int> &l)
{
    QJsonArray out;
    for (int i : l)
        out.append(i);
    return out;
}

// An element that is not a whole number becomes 0 and still takes its place, and digits in quotes
// are not parsed: [7, "8", 9] gives 7, 0, 9. A missing key gives an empty list.
QList<int> ints(const QJsonValue &v)
{
    QList<int> out;
    for (const QJsonValue &i : v.toArray())
        out << i.toInt();
    return out;
}

// Map keys are unique, so no entry overwrites another in the object. The way back has no helper:
// readState rebuilds the map inside its loop over the loads.
QJsonObject textos(const QMap<QString, QString> &m)
{
    QJsonObject out;
    for (auto i = m.cbegin(); i != m.cend(); ++i)
        out.insert(i.key(), i.value());
    return out;
}

}  // namespace

// Turns each list of the simulator into a JSON array, gathers them under one root object and
// replaces the file with it. The key names are a contract with readState: a field added on one
// side only, or spelled differently, is lost at the next start. No lock is taken here, so the
// members must not change while it runs. The state set through mdfeStatus is not part of what is
// saved.
void TmsSimulator::writeState() const
{
    // An empty path turns saving off. readState makes the same test, so such a simulator lives in
    // memory only.
    if (m_stateFile.isEmpty())
        return;
    QJsonArray loads;
    for (const Load &l : m_loads) {
        QJsonArray pedidos;
        // Each order is a two-element array, told apart by position: ("A1", 12) becomes ["A1",
        // 12], and readState takes index 0 as the text and index 1 as the number.
        for (const auto &p : l.pedidos)
            pedidos.append(QJsonArray{p.first, p.second});
        // The creation date is the one value here converted to text, as yyyy-MM-dd; an invalid
        // date gives an empty string and reads back as invalid. dataCancelamento is text already
        // and is stored as it stands.
        loads.append(QJsonObject{{"protocolo", l.protocolo}, {"numero", l.numero}, {"pedidos", pedidos}, {"fechada", l.fechada},
                                 {"situacao", l.situacao}, {"criada", l.criada.toString(Qt::ISODate)}, {"tipoOperacao", l.tipoOperacao},
                                 {"cancelamentoPedido", l.cancelamentoPedido}, {"dataCancelamento", l.dataCancelamento},
                                 {"motivoCancelamento", l.motivoCancelamento}, {"usuarioCancelamento", l.usuarioCancelamento},
                                 {"desfecho", l.desfecho}, {"motivoRejeicao", l.motivoRejeicao}, {"marcas", strings(l.marcas)},
                                 {"dados", textos(l.dados)}});
    }
    QJsonArray records;
    // The XML is stored as text, so it stays legible in the state file. That gives the same bytes
    // back only for UTF-8 content, which is what readState produces again with toUtf8.
    for (const Record &r : m_records)
        records.append(QJsonObject{{"tipo", r.tipo}, {"chave", r.chave}, {"carga", r.carga}, {"protocolo", r.protocolo},
                                   {"xml", QString::fromUtf8(r.xml)}, {"marcas", strings(r.marcas)}});
    // JSON object keys can only be strings, so the integer key is written in decimal: 12 becomes
    // "12", and readState turns it back with toInt.
    QJsonObject orderXml;
    for (auto i = m_orderXml.cbegin(); i != m_orderXml.cend(); ++i)
        orderXml.insert(QString::number(i.key()), QString::fromUtf8(i.value()));
    QJsonArray invoices;
    for (const Invoice &n : m_invoices)
        invoices.append(QJsonObject{{"token", n.token}, {"chave", n.chave}, {"serie", n.serie}, {"emitente", n.emitente},
                                    {"destinatario", n.destinatario}, {"dataEmissao", n.dataEmissao}, {"numero", n.numero},
                                    {"protocolo", n.protocolo}, {"carga", n.carga}, {"pedido", n.pedido}, {"cancelada", n.cancelada},
                                    {"chaveCTe", n.chaveCTe}, {"numeroControle", n.numeroControle}, {"averbacao", n.averbacao},
                                    {"valePedagio", n.valePedagio}, {"contabilizada", n.contabilizada}, {"imagem", n.imagem},
                                    {"dataEntrega", n.dataEntrega}, {"latitude", n.latitude}, {"longitude", n.longitude},
                                    {"digitalizado", n.digitalizado}, {"digitalizacaoConfirmada", n.digitalizacaoConfirmada},
                                    {"recebimentoConfirmado", n.recebimentoConfirmado}});
    QJsonArray images;
    // Image bytes are not text, and decoding them as UTF-8 would change them. Base64 uses ASCII
    // characters only, so the step through Latin-1 loses nothing.
    for (const Image &i : m_images)
        images.append(QJsonObject{{"token", i.token}, {"ocorrencia", i.ocorrencia}, {"bytes", QString::fromLatin1(i.bytes.toBase64())},
                                  {"ocr", i.ocr}, {"numeroOcorrencia", i.numeroOcorrencia}});
    QJsonArray pickups;
    for (const Pickup &c : m_pickups)
        pickups.append(QJsonObject{{"os", c.os}, {"container", c.container}, {"tara", c.tara}, {"lacres", strings(c.lacres)},
                                   {"chaves", strings(c.chaves)}});
    QJsonArray ctes;
    // complementado matters beyond this record: the MDF-e service counts and lists only CT-e where
    // it is 0, so it has to survive a restart for the same MDF-e to be issued.
    for (const CTe &c : m_ctes)
        ctes.append(QJsonObject{{"protocolo", c.protocolo}, {"numero", c.numero}, {"carga", c.carga}, {"pedido", c.pedido}, {"chave", c.chave},
                                {"dataEmissao", c.dataEmissao}, {"situacao", c.situacao}, {"chavesNFe", strings(c.chavesNFe)},
                                {"complementado", c.complementado}, {"ocorrencia", c.ocorrencia}, {"descricaoOcorrencia", c.descricaoOcorrencia},
                                {"complementoIntegrado", c.complementoIntegrado}, {"cancelamentoConfirmado", c.cancelamentoConfirmado},
                                {"faturaIntegrada", c.faturaIntegrada}, {"previsaoPagamento", c.previsaoPagamento},
                                {"dataPagamento", c.dataPagamento}, {"observacaoPagamento", c.observacaoPagamento},
                                {"motivoAnulacao", c.motivoAnulacao}, {"pagamentoIntegrado", c.pagamentoIntegrado},
                                {"mensagemPagamento", c.mensagemPagamento}, {"cartasCorrecao", c.cartasCorrecao}, {"numeroCE", c.numeroCE},
                                {"numeroManifesto", c.numeroManifesto}, {"numeroManifestoTransbordo", c.numeroManifestoTransbordo}});
    QJsonArray cteFiles;
    for (const CTeFile &f : m_cteFiles)
        cteFiles.append(QJsonObject{{"token", f.token}, {"chave", f.chave}, {"carga", f.carga}, {"pedido", f.pedido}});
    QJsonArray received;
    for (const ReceivedCTe &r : m_receivedCTes)
        received.append(QJsonObject{{"chave", r.chave}, {"operacao", r.operacao}, {"carga", r.carga}, {"pedido", r.pedido},
                                    {"numeroCarga", r.numeroCarga}, {"numeroBooking", r.numeroBooking}, {"numeroOS", r.numeroOS},
                                    {"xml", QString::fromUtf8(r.xml)}});
    QJsonArray endorsements;
    for (const Endorsement &e : m_endorsements)
        endorsements.append(QJsonObject{{"chave", e.chave}, {"numeroCarga", e.numeroCarga}, {"numeroBooking", e.numeroBooking},
                                        {"numeroOS", e.numeroOS}, {"xml", QString::fromUtf8(e.xml)}});
    QJsonArray mdfes;
    // Every entry has to be kept, because the next protocol and number come from the size of this
    // list: with 3 MDF-e saved, the next one issued gets number 4.
    for (const MDFe &m : m_mdfes)
        mdfes.append(QJsonObject{{"protocolo", m.protocolo}, {"numero", m.numero}, {"serie", m.serie}, {"manual", m.manual}, {"cargas", ints(m.cargas)},
                                 {"chave", m.chave}, {"dataEmissao", m.dataEmissao}, {"status", m.status}, {"ufOrigem", m.ufOrigem},
                                 {"ufDestino", m.ufDestino}, {"chavesCTe", strings(m.chavesCTe)}, {"protocolosCTe", ints(m.protocolosCTe)},
                                 {"aquaviario", m.aquaviario}, {"protocoloEvento", m.protocoloEvento}, {"dataEvento", m.dataEvento},
                                 {"mensagemSefaz", m.mensagemSefaz}, {"motivo", m.motivo}});
    QJsonArray manuais;
    // These too are numbered by count, so the length of the saved list decides the next protocol
    // of a manual request.
    for (const ManualMDFe &p : m_manualMDFes)
        manuais.append(QJsonObject{{"protocolo", p.protocolo}, {"cargas", ints(p.cargas)}, {"placa", p.placa}, {"motoristas", strings(p.motoristas)}});
    QJsonArray mdfeFiles;
    for (const MDFeFile &f : m_mdfeFiles)
        mdfeFiles.append(QJsonObject{{"token", f.token}, {"chave", f.chave}});
    // The counters are saved beside the lists they number. Without them a restart would hand out
    // again the protocols that saved entries already carry.
    const QJsonObject state{{"mdfes", mdfes}, {"manualMDFes", manuais}, {"mdfeFiles", mdfeFiles}, {"ctes", ctes}, {"cteFiles", cteFiles}, {"receivedCTes", received}, {"endorsements", endorsements}, {"loads", loads}, {"records", records}, {"orderXml", orderXml}, {"nextRecord", m_nextRecord}, {"nextOrder", m_nextOrder}, {"nfeTokens", m_nfeTokens},
                            {"invoices", invoices},    {"images", images},          {"pickups", pickups},
                            {"ordersConfirmed", ints(m_ordersConfirmed)}, {"ordersCancelled", ints(m_ordersCancelled)}};
    // QSaveFile writes to a temporary file and puts it in place of the real one only at commit. If
    // opening, writing or committing fails, the previous state file stays whole and the temporary
    // one is discarded.
    QSaveFile f(m_stateFile);
    // The size is kept to compare with what write returns, so that a short write counts as a
    // failure and commit is not reached.
    const QByteArray data = QJsonDocument(state).toJson(QJsonDocument::Compact);
    // Runs on the server's thread: a failure is told, not thrown through the HTTP server.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        qWarning("TmsSimulator: não foi possível gravar %s", qPrintable(m_stateFile));
}

// Rebuilds the lists from the file, section by section. Most sections are appended without
// clearing what is there, so it has to run once, on a simulator that holds nothing yet; a second
// call would duplicate the loads and the documents. A section missing from the file reads as an
// empty one.
void TmsSimulator::readState()
{
    // Building the QFile opens nothing, so an empty path does no harm here. A file that does not
    // exist is the normal first start: the method leaves and the members keep their initial
    // values.
    QFile f(m_stateFile);
    if (m_stateFile.isEmpty() || !f.exists())
        return;
    QJsonParseError error;
    // A file that cannot be opened gives a null document, as do empty or broken JSON contents.
    // These cases, and a root that is an array, therefore meet in the single test below.
    const QJsonDocument doc = f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll(), &error) : QJsonDocument();
    // Stops with an exception instead of going on with empty lists, since the next writeState
    // would then replace the unreadable file and its contents would be gone. writeState, in
    // contrast, only logs its failures.
    if (!doc.isObject())
        throw std::runtime_error("TmsSimulator: estado ilegível em " + m_stateFile.toStdString());
    const QJsonObject state = doc.object();
    for (const QJsonValue &v : state.value("loads").toArray()) {
        const QJsonObject o = v.toObject();
        Load l;
        l.protocolo = o.value("protocolo").toInt();
        l.numero = o.value("numero").toString();
        // at() past the end gives an undefined value, so an incomplete pair reads as an empty text
        // or 0 and does not fail.
        for (const QJsonValue &p : o.value("pedidos").toArray())
            l.pedidos.append({p.toArray().at(0).toString(), p.toArray().at(1).toInt()});
        l.fechada = o.value("fechada").toBool();
        l.situacao = o.value("situacao").toString();
        // Needs the same format as writeState uses; text that does not match it gives an invalid
        // QDate.
        l.criada = QDate::fromString(o.value("criada").toString(), Qt::ISODate);
        l.tipoOperacao = o.value("tipoOperacao").toString();
        l.cancelamentoPedido = o.value("cancelamentoPedido").toBool();
        l.dataCancelamento = o.value("dataCancelamento").toString();
        l.motivoCancelamento = o.value("motivoCancelamento").toString();
        l.usuarioCancelamento = o.value("usuarioCancelamento").toString();
        l.desfecho = o.value("desfecho").toString();
        l.motivoRejeicao = o.value("motivoRejeicao").toString();
        l.marcas = strings(o.value("marcas"));
        // The object is kept in a local variable because begin and end must come from the same
        // object. Calling toObject twice in the loop would give iterators of two temporaries.
        const QJsonObject dados = o.value("dados").toObject();
        for (auto d = dados.begin(); d != dados.end(); ++d)
            l.dados.insert(d.key(), d.value().toString());
        m_loads.push_back(l);
    }
    for (const QJsonValue &v : state.value("records").toArray()) {
        const QJsonObject o = v.toObject();
        // The values are matched to the members by position, in the order Record declares them.
        // carga and protocolo are both integers, so swapping them would compile and mix up the
        // data.
        m_records.push_back(Record{o.value("tipo").toString(), o.value("chave").toString(), o.value("carga").toInt(), o.value("protocolo").toInt(),
                                   o.value("xml").toString().toUtf8(), strings(o.value("marcas"))});
    }
    const QJsonObject orderXml = state.value("orderXml").toObject();
    // A key that is not a number becomes 0, and insert replaces an earlier entry with the same
    // key.
    for (auto i = orderXml.begin(); i != orderXml.end(); ++i)
        m_orderXml.insert(i.key().toInt(), i.value().toString().toUtf8());
    // Without a saved value the numbering starts at the first protocol, not at the 0 that a plain
    // toInt would give. The order counter below does the same.
    m_nextRecord = state.value("nextRecord").toInt(firstRecordProtocol());
    m_nextOrder = state.value("nextOrder").toInt(firstOrderProtocol());
    // Unlike the two counters above, this one starts from 0 when the key is missing.
    m_nfeTokens = state.value("nfeTokens").toInt();
    for (const QJsonValue &v : state.value("invoices").toArray()) {
        const QJsonObject o = v.toObject();
        // Each member is assigned even when its key is missing, and then gets an empty text, 0 or
        // false in place of any default the type declares.
        Invoice n;
        n.token = o.value("token").toString();
        n.chave = o.value("chave").toString();
        n.serie = o.value("serie").toString();
        n.emitente = o.value("emitente").toString();
        n.destinatario = o.value("destinatario").toString();
        n.dataEmissao = o.value("dataEmissao").toString();
        n.numero = o.value("numero").toInt();
        n.protocolo = o.value("protocolo").toInt();
        n.carga = o.value("carga").toInt();
        n.pedido = o.value("pedido").toInt();
        n.cancelada = o.value("cancelada").toBool();
        n.chaveCTe = o.value("chaveCTe").toString();
        n.numeroControle = o.value("numeroControle").toString();
        n.averbacao = o.value("averbacao").toString();
        n.valePedagio = o.value("valePedagio").toString();
        n.contabilizada = o.value("contabilizada").toBool();
        n.imagem = o.value("imagem").toString();
        n.dataEntrega = o.value("dataEntrega").toString();
        n.latitude = o.value("latitude").toString();
        n.longitude = o.value("longitude").toString();
        n.digitalizado = o.value("digitalizado").toBool();
        n.digitalizacaoConfirmada = o.value("digitalizacaoConfirmada").toBool();
        n.recebimentoConfirmado = o.value("recebimentoConfirmado").toBool();
        m_invoices.push_back(n);
    }
    for (const QJsonValue &v : state.value("images").toArray()) {
        const QJsonObject o = v.toObject();
        Image i;
        i.token = o.value("token").toString();
        i.ocorrencia = o.value("ocorrencia").toBool();
        // Undoes the Base64 step of writeState and gives back the exact bytes.
        i.bytes = QByteArray::fromBase64(o.value("bytes").toString().toLatin1());
        i.ocr = o.value("ocr").toBool();
        i.numeroOcorrencia = o.value("numeroOcorrencia").toInt();
        m_images.push_back(i);
    }
    for (const QJsonValue &v : state.value("pickups").toArray()) {
        const QJsonObject o = v.toObject();
        // Filled by position: the first three values are all text, so their order has to follow
        // the declaration of Pickup, as the compiler would accept a swap.
        m_pickups.push_back(Pickup{o.value("os").toString(), o.value("container").toString(), o.value("tara").toString(), strings(o.value("lacres")),
                                   strings(o.value("chaves"))});
    }
    for (const QJsonValue &v : state.value("ctes").toArray()) {
        const QJsonObject o = v.toObject();
        CTe c;
        c.protocolo = o.value("protocolo").toInt();
        c.numero = o.value("numero").toInt();
        c.carga = o.value("carga").toInt();
        c.pedido = o.value("pedido").toInt();
        c.chave = o.value("chave").toString();
        c.dataEmissao = o.value("dataEmissao").toString();
        c.situacao = o.value("situacao").toString();
        c.chavesNFe = strings(o.value("chavesNFe"));
        // A missing key gives 0, which the MDF-e service takes as a CT-e to be counted and listed.
        c.complementado = o.value("complementado").toInt();
        c.ocorrencia = o.value("ocorrencia").toInt();
        c.descricaoOcorrencia = o.value("descricaoOcorrencia").toString();
        c.complementoIntegrado = o.value("complementoIntegrado").toBool();
        c.cancelamentoConfirmado = o.value("cancelamentoConfirmado").toBool();
        c.faturaIntegrada = o.value("faturaIntegrada").toBool();
        c.previsaoPagamento = o.value("previsaoPagamento").toString();
        c.dataPagamento = o.value("dataPagamento").toString();
        c.observacaoPagamento = o.value("observacaoPagamento").toString();
        c.motivoAnulacao = o.value("motivoAnulacao").toString();
        c.pagamentoIntegrado = o.value("pagamentoIntegrado").toBool();
        c.mensagemPagamento = o.value("mensagemPagamento").toString();
        c.cartasCorrecao = o.value("cartasCorrecao").toInt();
        c.numeroCE = o.value("numeroCE").toString();
        c.numeroManifesto = o.value("numeroManifesto").toString();
        c.numeroManifestoTransbordo = o.value("numeroManifestoTransbordo").toString();
        m_ctes.push_back(c);
    }
    for (const QJsonValue &v : state.value("cteFiles").toArray()) {
        const QJsonObject o = v.toObject();
        // By position again, with two texts followed by two integers; a change in the order of the
        // members of CTeFile has to be repeated here.
        m_cteFiles.push_back(CTeFile{o.value("token").toString(), o.value("chave").toString(), o.value("carga").toInt(), o.value("pedido").toInt()});
    }
    for (const QJsonValue &v : state.value("receivedCTes").toArray()) {
        const QJsonObject o = v.toObject();
        // Five of these values are plain text, so only their order ties each one to its member.
        // The XML goes back to UTF-8 bytes, the reverse of the conversion made when saving.
        m_receivedCTes.push_back(ReceivedCTe{o.value("chave").toString(), o.value("operacao").toString(), o.value("carga").toInt(), o.value("pedido").toInt(),
                                             o.value("numeroCarga").toString(), o.value("numeroBooking").toString(), o.value("numeroOS").toString(),
                                             o.value("xml").toString().toUtf8()});
    }
    for (const QJsonValue &v : state.value("endorsements").toArray()) {
        const QJsonObject o = v.toObject();
        m_endorsements.push_back(Endorsement{o.value("chave").toString(), o.value("numeroCarga").toString(), o.value("numeroBooking").toString(),
                                             o.value("numeroOS").toString(), o.value("xml").toString().toUtf8()});
    }
    for (const QJsonValue &v : state.value("mdfes").toArray()) {
        const QJsonObject o = v.toObject();
        MDFe m;
        m.protocolo = o.value("protocolo").toInt();
        m.numero = o.value("numero").toInt();
        // A missing series reads as 1, the same value the MDF-e service gives a waterway MDF-e
        // sent without one.
        m.serie = o.value("serie").toInt(1);
        // Protocol of the manual request the MDF-e came from; a missing key gives 0, which no
        // search by manual request can match.
        m.manual = o.value("manual").toInt();
        m.cargas = ints(o.value("cargas"));
        m.chave = o.value("chave").toString();
        m.dataEmissao = o.value("dataEmissao").toString();
        m.status = o.value("status").toString();
        m.ufOrigem = o.value("ufOrigem").toString();
        m.ufDestino = o.value("ufDestino").toString();
        m.chavesCTe = strings(o.value("chavesCTe"));
        m.protocolosCTe = ints(o.value("protocolosCTe"));
        // Decides whether a later state update by key can reach this MDF-e; a missing key gives
        // false and shuts it out.
        m.aquaviario = o.value("aquaviario").toBool();
        m.protocoloEvento = o.value("protocoloEvento").toString();
        m.dataEvento = o.value("dataEvento").toString();
        m.mensagemSefaz = o.value("mensagemSefaz").toString();
        m.motivo = o.value("motivo").toString();
        m_mdfes.push_back(m);
    }
    for (const QJsonValue &v : state.value("manualMDFes").toArray()) {
        const QJsonObject o = v.toObject();
        m_manualMDFes.push_back(ManualMDFe{o.value("protocolo").toInt(), ints(o.value("cargas")), o.value("placa").toString(), strings(o.value("motoristas"))});
    }
    for (const QJsonValue &v : state.value("mdfeFiles").toArray()) {
        const QJsonObject o = v.toObject();
        // The token is kept as it was handed out, because sending the same file again has to be
        // answered with it. The length of this list also numbers the next token.
        m_mdfeFiles.push_back(MDFeFile{o.value("token").toString(), o.value("chave").toString()});
    }
    // These two lists are assigned, not appended. The cancelled orders have to be back before
    // MDF-e are issued, since issueMDFes leaves them out of its count.
    m_ordersConfirmed = ints(state.value("ordersConfirmed"));
    m_ordersCancelled = ints(state.value("ordersCancelled"));
}
