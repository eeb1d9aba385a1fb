// The MDF-e service of the transport-management simulator: the MDF-e it issues for its closed
// loads once their CT-e are issued and for the manual requests it was given, the waterway MDF-e
// and the MDF-e files shippers send, and what was done to them (closing, states), answered as the
// service's data contract writes them. Loads and CT-e are those of the loads and CT-e services.
#include "OnePagePdf.h"
#include "TmsSimulator.h"
#include "TmsSimulatorXml.h"

#include <QDateTime>

namespace {

using tmssim::child;
using tmssim::children;
using tmssim::Documentos;
using tmssim::element;
using tmssim::number;
using tmssim::text;

// Has to stand before the constants built from it: within one source file they are initialised
// from top to bottom, and a later kNs would still be empty when they are joined.
const QByteArray kNs = "http://schemas.datacontract.org/2004/07/";
const QByteArray kMDFe = kNs + "Dominio.ObjetosDeValor.WebService.MDFe";
const QByteArray kPessoas = kNs + "Dominio.ObjetosDeValor.Embarcador.Pessoas";
// Namespace of the plain string and int items in the lists of CT-e keys and protocols, bound there
// to the prefix d.
const QByteArray kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

// The states of an MDF-e the SEFAZ has authorised (it has a date of authorisation).
bool autorizado(const QString &status)
{
    // The states of closing and cancelling are listed because only an authorised MDF-e gets that
    // far. Any other text, the empty one included, counts as not authorised. The list is built
    // once, at the first call.
    static const QStringList s = {QStringLiteral("Autorizado"),     QStringLiteral("EmEncerramento"), QStringLiteral("Encerrado"),
                                  QStringLiteral("EmCancelamento"), QStringLiteral("Cancelado"),      QStringLiteral("EventoInclusaoMotoristaEnviado")};
    return s.contains(status);
}

// The states still in progress count too, so a second closing request is refused while the first
// is under way. The comparison is exact, including case.
bool encerradoOuCancelado(const QString &status)
{
    return status == QLatin1String("Encerrado") || status == QLatin1String("EmEncerramento") || status == QLatin1String("Cancelado")
           || status == QLatin1String("EmCancelamento");
}

}  // namespace

// Sets the state that newMDFe gives to the MDF-e issued from now on; those already held keep
// theirs. It locks m_mutex itself, so a caller that holds it already would deadlock.
void TmsSimulator::mdfeStatus(const QString &status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mdfeStatus = status;
}

// Only builds the MDF-e. The caller has to add it to m_mdfes before the next call, because the
// protocol and the number come from the size of that list and would otherwise repeat.
TmsSimulator::MDFe TmsSimulator::newMDFe(const QList<int> &cargas)
{
    MDFe m;
    // With 2 MDF-e held, the next gets the first protocol plus 2 and number 3. This stays unique
    // only as long as entries are never removed.
    m.protocolo = firstMDFeProtocol() + int(m_mdfes.size());
    m.numero = int(m_mdfes.size()) + 1;
    m.cargas = cargas;
    m.status = m_mdfeStatus;
    m.dataEmissao = QDateTime::currentDateTime().toString(tmssim::dateTimeFormat());
    // Built from the number and the protocol, so it has to come after both are set.
    m.chave = tmssim::accessKey("58", m.numero, m.protocolo);
    m.ufOrigem = m.ufDestino = QStringLiteral("SP");
    // Gathers the CT-e of all the given loads, leaving out those that complement another one. Key
    // and protocol are added together, so the same index in both lists means the same CT-e.
    for (const CTe &c : m_ctes)
        if (cargas.contains(c.carga) && c.complementado == 0) {
            m.chavesCTe << c.chave;
            m.protocolosCTe << c.protocolo;
        }
    return m;
}

void TmsSimulator::issueMDFes()
{
    // One MDF-e per closed load that no MDF-e covers yet, once every order of it has its CT-e.
    for (const Load &l : m_loads) {
        if (!l.fechada || l.situacao == QLatin1String("Cancelada"))
            continue;
        // Any MDF-e that names the load covers it, whatever its state, and that includes one from
        // a manual request. This makes it harmless to run the method again on every call.
        bool coberta = false;
        for (const MDFe &m : m_mdfes)
            coberta = coberta || m.cargas.contains(l.protocolo);
        if (coberta)
            continue;
        // Cancelled orders are not waited for: a load with 3 orders, one of them cancelled, needs
        // 2 with a CT-e.
        int pedidos = 0, comCTe = 0;
        for (const auto &o : l.pedidos) {
            if (m_ordersCancelled.contains(o.second))
                continue;
            ++pedidos;
            // Stops at the first match so that an order counts once. Otherwise two CT-e for one
            // order and none for another would also add up to 2 of 2.
            for (const CTe &c : m_ctes)
                if (c.carga == l.protocolo && c.pedido == o.second && c.complementado == 0) {
                    ++comCTe;
                    break;
                }
        }
        // The test for more than 0 keeps out a load with no orders or with all of them cancelled,
        // where 0 equals 0 and an MDF-e without CT-e would be issued.
        if (pedidos > 0 && comCTe == pedidos)
            m_mdfes.push_back(newMDFe({l.protocolo}));
    }
}

// Brings the issued documents up to date, then goes through the operations by name; the branch
// that matches returns the whole answer. Code 200 is success, 300 something not found, 400 a
// request that cannot be accepted and 500 a file already received. It takes no lock itself and
// hands out pointers into m_mdfes, so the caller has to keep other threads away from the lists.
QByteArray TmsSimulator::mdfeResult(const QString &operation, const QDomElement &request)
{
    // CT-e come first because issueMDFes looks for them: in the other order, a load whose CT-e are
    // issued in this call would show its MDF-e only in the next one.
    issueCTes();
    issueMDFes();
    const auto refused = [](int codigo, const QString &mensagem) { return result(codigo, mensagem, QByteArray(), false); };
    const auto ok = [](const QByteArray &objeto = QByteArrayLiteral("true"), const QByteArray &ns = QByteArray()) {
        return result(200, QString(), objeto, true, ns);
    };

    // An MDF-e as the service reports it (MDFe2): its members in their wire order.
    const auto membros = [](const MDFe &m, Documentos docs) {
        // Read back from text. A waterway MDF-e may carry the date in another format, which gives
        // an invalid value here.
        const QDateTime emissao = QDateTime::fromString(m.dataEmissao, tmssim::dateTimeFormat());
        QByteArray x = element("Chave", m.chave) + "<b:ChavesDeCTe xmlns:d=\"" + kArrays + "\">";
        // Keys of a waterway MDF-e come from the sender, so they are escaped to keep markup
        // characters from breaking the answer.
        for (const QString &k : m.chavesCTe)
            x += "<d:string>" + k.toHtmlEscaped().toUtf8() + "</d:string>";
        x += "</b:ChavesDeCTe>";
        // Authorisation is reported one minute after issue. The change to a fixed offset makes the
        // ISO text carry it, which plain local time would not: 10:00:00 at three hours behind UTC
        // gives 10:01:00-03:00.
        if (!m.aquaviario && emissao.isValid() && autorizado(m.status))
            x += element("DataAutorizacao", emissao.addSecs(60).toOffsetFromUtc(emissao.offsetFromUtc()).toString(Qt::ISODate));
        x += element("DataEmissao", m.dataEmissao) + element("Numero", QString::number(m.numero));
        if (docs == tmssim::SoPDF || docs == tmssim::Todos)
            x += element("PDF", QString::fromLatin1(services::onePagePdf("DAMDFE " + m.chave.toLatin1(), 612, 792, 72, 720).toBase64()));
        // Made from the protocol, so it is the same on every query; protocol 5 gives 95826005. The
        // XML below repeats it and has to agree.
        const QString autorizacao = QStringLiteral("9582600") + QString::number(m.protocolo);
        x += element("Protocolo", QString::number(m.protocolo)) + element("ProtocoloAutorizacao", autorizacao) + "<b:ProtocolosDeCTe xmlns:d=\"" + kArrays
             + "\">";
        for (int p : m.protocolosCTe)
            x += "<d:int>" + QByteArray::number(p) + "</d:int>";
        x += "</b:ProtocolosDeCTe>" + element("Serie", QString::number(m.serie));
        if (!m.status.isEmpty())
            x += element("StatusMDFe", m.status);
        x += "<b:TransportadoraEmitente xmlns:c=\"" + kPessoas + "\"><c:CNPJ>" + tmssim::carrierCnpj().toUtf8() + "</c:CNPJ></b:TransportadoraEmitente>"
             + element("UFDestino", m.ufDestino) + element("UFOrigem", m.ufOrigem);
        if (docs == tmssim::SoXML || docs == tmssim::Todos) {
            // Kept apart because it is used twice: inside the full document and alone as
            // XMLAutorizacao.
            const QString prot = QStringLiteral("<protMDFe versao=\"3.00\"><infProt><chMDFe>%1</chMDFe><nProt>%2</nProt></infProt></protMDFe>").arg(m.chave, autorizacao);
            // Each single arg call fills the lowest marker left, so the calls have to follow the
            // order of the markers. The last call fills %4 to %7 together.
            QString xml = QStringLiteral("<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe%1\" versao=\"3.00\">"
                                         "<ide><mod>58</mod><serie>%2</serie><nMDF>%3</nMDF><dhEmi>%4</dhEmi><UFIni>%5</UFIni><UFFim>%6</UFFim></ide>"
                                         "<emit><CNPJ>%7</CNPJ></emit><infDoc><infMunDescarga>")
                              .arg(m.chave)
                              .arg(m.serie)
                              .arg(m.numero)
                              .arg(emissao.toString(Qt::ISODate), m.ufOrigem, m.ufDestino, tmssim::carrierCnpj());
            for (const QString &k : m.chavesCTe)
                xml += QStringLiteral("<infCTe><chCTe>%1</chCTe></infCTe>").arg(k);
            x += element("XML", xml + QStringLiteral("</infMunDescarga></infDoc></infMDFe></MDFe>") + prot + QStringLiteral("</mdfeProc>"))
                 + element("XMLAutorizacao", prot);
        }
        return x;
    };
    // The list holds pointers into m_mdfes, so nothing may be added to it between the search and
    // this call.
    const auto pagina = [&](const QList<const MDFe *> &lista) {
        QList<QByteArray> itens;
        for (const MDFe *m : lista)
            itens << "<b:MDFe>" + membros(*m, tmssim::documentos(request)) + "</b:MDFe>";
        return pagedResult(itens, kMDFe, request);
    };
    // The last MDF-e that covers a CT-e key.
    const auto daChaveCTe = [this](const QString &chave) -> MDFe * {
        // There is no break, so the last match wins: with the key in the first and the third
        // MDF-e, the third is returned. The pointer is not const because the closing request
        // changes the state through it. A blank key finds nothing.
        MDFe *achado = nullptr;
        for (MDFe &m : m_mdfes)
            if (!chave.trimmed().isEmpty() && m.chavesCTe.contains(chave.trimmed()))
                achado = &m;
        return achado;
    };
    const auto semMDFe = [&](const QString &chave) { return refused(300, QStringLiteral("Nenhum MDF-e encontrado para o CT-e %1.").arg(chave)); };

    if (operation == QLatin1String("BuscarMDFes") || operation == QLatin1String("BuscarMDFesPorCarga")) {
        // An unknown load is refused, while a known load without MDF-e gets an empty page.
        const int carga = number(request, "protocoloIntegracaoCarga");
        if (!loadByProtocol(carga))
            return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(carga));
        QList<const MDFe *> lista;
        for (const MDFe &m : m_mdfes)
            if (m.cargas.contains(carga))
                lista << &m;
        return pagina(lista);
    }

    if (operation == QLatin1String("BuscarMDFesPorPeriodo")) {
        QDate de, ate;
        if (!tmssim::periodDate(text(request, "dataInicial"), &de) || !tmssim::periodDate(text(request, "dataFinal"), &ate))
            return refused(400, QStringLiteral("Período inválido."));
        QList<const MDFe *> lista;
        for (const MDFe &m : m_mdfes) {
            // Compared by day, with both ends included; a limit left invalid by periodDate leaves
            // that side open.
            const QDate d = QDateTime::fromString(m.dataEmissao, tmssim::dateTimeFormat()).date();
            if ((!de.isValid() || d >= de) && (!ate.isValid() || d <= ate))
                lista << &m;
        }
        return pagina(lista);
    }

    if (operation == QLatin1String("BuscarMDFePorProtocolo")) {
        const int protocolo = number(request, "protocoloMDFe");
        for (const MDFe &m : m_mdfes)
            if (protocolo > 0 && m.protocolo == protocolo)
                return ok(membros(m, tmssim::documentos(request)), kMDFe);
        return refused(300, QStringLiteral("MDF-e com o protocolo %1 não encontrado.").arg(protocolo));
    }

    if (operation == QLatin1String("BuscarMDFesPorMDFeManual")) {
        const int protocolo = number(request, "protocoloIntegracaoMDFeManual");
        bool conhecido = false;
        // The request is looked up first, so one that is unknown is refused instead of answered
        // with an empty page. Asking for more than 0 also keeps 0, the value of an MDF-e with no
        // manual request, away from the filter below.
        for (const ManualMDFe &p : m_manualMDFes)
            conhecido = conhecido || (protocolo > 0 && p.protocolo == protocolo);
        if (!conhecido)
            return refused(300, QStringLiteral("Solicitação de MDF-e com o protocolo %1 não encontrada.").arg(protocolo));
        QList<const MDFe *> lista;
        for (const MDFe &m : m_mdfes)
            if (m.manual == protocolo)
                lista << &m;
        return pagina(lista);
    }

    if (operation == QLatin1String("SolicitarEncerramentoMDFePorChaveCTe")) {
        const QString chave = text(request, "chaveCTe");
        MDFe *m = daChaveCTe(chave);
        if (!m)
            return semMDFe(chave);
        if (encerradoOuCancelado(m->status))
            return refused(400, QStringLiteral("O MDF-e %1 já está encerrado ou cancelado.").arg(m->numero));
        // Goes straight to the final state, without passing through EmEncerramento.
        m->status = QStringLiteral("Encerrado");
        return ok();
    }

    if (operation == QLatin1String("ConsultaStatusMDFePorChaveCTe")) {
        const QString chave = text(request, "chaveCTe");
        const MDFe *m = daChaveCTe(chave);
        if (!m)
            return semMDFe(chave);
        // An empty state has to be passed on as an empty object; calling ok without arguments
        // would answer "true".
        return ok(m->status.isEmpty() ? QByteArray() : m->status.toUtf8());
    }

    if (operation == QLatin1String("EnviarArquivoXMLMDFe")) {
        // An MDF-e file: its key from infMDFe; the same key again answers 500 with its first token.
        const QString chave = tmssim::fileKey(request, QStringLiteral("infMDFe"), QStringLiteral("MDFe"));
        if (chave.isEmpty())
            return refused(400, QStringLiteral("O arquivo enviado não é o XML de um MDF-e."));
        for (const MDFeFile &f : m_mdfeFiles)
            if (f.chave == chave)
                return result(500, QStringLiteral("O MDF-e %1 já foi recebido.").arg(chave), f.token.toUtf8(), false);
        // The number is the count before adding, plus 1, padded to six digits: the first file gets
        // MDFE-000001 and the twelfth MDFE-000012.
        m_mdfeFiles.push_back(MDFeFile{QStringLiteral("MDFE-") + QString::number(m_mdfeFiles.size() + 1).rightJustified(6, QLatin1Char('0')), chave});
        return ok(m_mdfeFiles.back().token.toUtf8());
    }

    if (operation == QLatin1String("SolicitarEmissaoMDFe")) {
        const QDomElement pedido = child(request, "mdfeManual");
        ManualMDFe p;
        // All loads are checked before anything is stored, so a refusal leaves the state
        // untouched. Text that is not a number is looked up as 0, but the message shows it as it
        // was sent.
        for (const QDomElement &c : children(child(pedido, "ProtocolosDasCargas"))) {
            const int carga = c.text().trimmed().toInt();
            if (!loadByProtocol(carga))
                return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(c.text().trimmed()));
            p.cargas << carga;
        }
        if (p.cargas.isEmpty())
            return refused(400, QStringLiteral("Informe os protocolos das cargas do MDF-e."));
        p.placa = text(child(pedido, "Veiculo"), "Placa");
        for (const QDomElement &m : children(child(pedido, "Motoristas")))
            p.motoristas << text(m, "CPF");
        p.protocolo = firstManualMDFeProtocol() + int(m_manualMDFes.size());
        m_manualMDFes.push_back(p);
        // Issued at once, without the wait for closed loads and complete CT-e that issueMDFes
        // applies. It lists the CT-e that exist at this moment, and from then on its loads count
        // as covered.
        MDFe m = newMDFe(p.cargas);
        m.manual = p.protocolo;
        m_mdfes.push_back(m);
        // Answers with the protocol of the request, not that of the MDF-e;
        // BuscarMDFesPorMDFeManual takes it to find the MDF-e.
        return ok("<b:protocoloMDFeManual>" + QByteArray::number(p.protocolo) + "</b:protocoloMDFeManual>", kMDFe);
    }

    if (operation == QLatin1String("EnviarMDFeAquaviario")) {
        const QDomElement pedido = child(request, "mdfeAquaviario");
        const QDomElement registro = child(pedido, "MDFe");
        const QString chave = text(registro, "Chave").trimmed();
        if (chave.isEmpty())
            return refused(400, QStringLiteral("Informe a chave do MDF-e aquaviário."));
        // Compared with every MDF-e held, not only the waterway ones, so a key is not taken in
        // twice.
        for (const MDFe &m : m_mdfes)
            if (m.chave == chave)
                return refused(400, QStringLiteral("O MDF-e %1 já foi recebido.").arg(chave));
        MDFe m;
        // Shares the count-based protocols of newMDFe, while number and key are the sender's. No
        // loads are set, so it covers none and a search by load does not find it.
        m.protocolo = firstMDFeProtocol() + int(m_mdfes.size());
        m.numero = number(registro, "Numero");
        m.serie = text(registro, "Serie").isEmpty() ? 1 : number(registro, "Serie");
        m.chave = chave;
        m.aquaviario = true;
        m.status = text(registro, "StatusMDFe");
        // Without a date the current time is used, in the format that the search by period reads.
        m.dataEmissao = text(registro, "DataEmissao").isEmpty() ? QDateTime::currentDateTime().toString(tmssim::dateTimeFormat())
                                                                 : text(registro, "DataEmissao");
        for (const QDomElement &k : children(child(registro, "ChavesDeCTe")))
            m.chavesCTe << k.text().trimmed();
        for (const QDomElement &k : children(child(registro, "ProtocolosDeCTe")))
            m.protocolosCTe << k.text().trimmed().toInt();
        m.ufOrigem = text(child(pedido, "Origem"), "SiglaUF");
        m.ufDestino = text(child(pedido, "Destino"), "SiglaUF");
        m_mdfes.push_back(m);
        return ok();
    }

    if (operation == QLatin1String("AtualizarSituacaoMDFeAquaviario")) {
        const QString chave = text(request, "chaveMDFe").trimmed();
        // Only waterway MDF-e can be changed this way; those the simulator issued are passed over
        // even when the key matches. The first match is enough, since a repeated key is refused on
        // arrival.
        for (MDFe &m : m_mdfes) {
            if (!m.aquaviario || chave.isEmpty() || m.chave != chave)
                continue;
            m.status = text(request, "statusMDFe").trimmed();
            m.protocoloEvento = text(request, "protocolo");
            m.dataEvento = text(request, "dataEvento");
            m.mensagemSefaz = text(request, "mensagemRetornoSefaz");
            m.motivo = text(request, "motivo");
            return ok();
        }
        return refused(300, QStringLiteral("MDF-e aquaviário com a chave %1 não encontrado.").arg(chave));
    }

    // Empty bytes mean that no operation here has that name, which differs from a refusal, as that
    // is a complete answer with a code and a message.
    return QByteArray();
}
