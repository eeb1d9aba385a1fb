// The CT-e service of the transport-management simulator: the CT-e it issues for the orders of
// its closed loads whose NF-e are bound, each billed on its own invoice, title and bank slip, and
// what was done to them (letters of correction, payments, annulments, confirmations), answered as
// the service's data contract writes them. Loads, orders and NF-e are those of the loads and
// invoice services.
#include "OnePagePdf.h"
#include "TmsSimulator.h"
#include "TmsSimulatorXml.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDomDocument>
#include <QRegularExpression>

namespace {

using tmssim::child;
using tmssim::children;
using tmssim::element;
using tmssim::number;
using tmssim::periodDate;
using tmssim::text;

// The namespaces that follow are built from this prefix at start-up. Constants of one source file
// are initialised in the order they are written, so kNs has to stay above everything that
// concatenates it, kEmissao further down included.
const QByteArray kNs = "http://schemas.datacontract.org/2004/07/";
const QByteArray kCTe = kNs + "Dominio.ObjetosDeValor.WebService.CTe";
const QByteArray kPessoas = kNs + "Dominio.ObjetosDeValor.Embarcador.Pessoas";
const QByteArray kOcorrencia = kNs + "Dominio.ObjetosDeValor.WebService.Ocorrencia";
const QByteArray kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
using tmssim::Documentos;
using tmssim::documentos;
using tmssim::Nenhum;
using tmssim::SoPDF;
using tmssim::SoXML;
using tmssim::Todos;
// The bank number written on each CT-e's invoice, and the one BuscarCTesPorBoleto compares with
// when the request names a bank.
const QString kBanco = QStringLiteral("001");
// Emission dates are stored as text in this format and parsed back with it wherever a due date, a
// period or an ISO date is derived. Writing dataEmissao in another format would make those parses
// fail.
const QString &kDataHora = tmssim::dateTimeFormat();

// Counts a CT-e whose cancellation is still under way (EmCancelamento) as cancelled already. The
// comparison is exact, so a situation in other capitals is not recognised. Such a CT-e takes no
// correction, payment or annulment, and stays listed for confirmation until cancelamentoConfirmado
// is set.
bool cancelado(const QString &situacao)
{
    return situacao == QLatin1String("Cancelada") || situacao == QLatin1String("Inutilizada") || situacao == QLatin1String("EmCancelamento");
}

// The two situations that AnularCTe and RealizarAnulacaoGerencial set. They are kept apart from
// cancelado() because an annulled CT-e refuses payments and corrections like a cancelled one, but
// has no cancellation to confirm and is not found by BuscarCTeCanceladoPorProtocolo.
bool anulado(const QString &situacao) { return situacao == QLatin1String("Anulado") || situacao == QLatin1String("AnuladoGerencialmente"); }

// Writes a party reduced to its CPF or CNPJ. The prefix c: is declared on the element itself,
// while b: has to be declared by whatever encloses it. The number is escaped; the element name is
// not, so it must be a fixed, valid name.
QByteArray pessoa(const QByteArray &name, const QString &cpfCnpj)
{
    return "<b:" + name + " xmlns:c=\"" + kPessoas + "\"><c:CPFCNPJ>" + cpfCnpj.toHtmlEscaped().toUtf8() + "</c:CPFCNPJ></b:" + name + ">";
}

// The freight of a CT-e: 150.00 per NF-e it carries.
QString valor(qsizetype notas) { return QString::number(150.0 * double(notas), 'f', 2); }


// An element's children as XML of their own: each top element declares its namespace (and every
// element whose namespace differs from its parent's), nil marks kept in the prefix i: of the
// reply. What a shipper sent is answered this way, whatever prefixes it used.
const QByteArray kEmissao = kNs + "Dominio.ObjetosDeValor.Embarcador.CTe";

}  // namespace

// Sets the situation that CT-e receive when they are issued from now on; those already in m_ctes
// keep theirs. Issuing is not triggered first, so an order whose CT-e is due but not yet issued
// will get the new situation too.
void TmsSimulator::cteSituation(const QString &situacao)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cteSituation = situacao;
}

// Forces the situation of one CT-e and returns false when the protocol is unknown.
bool TmsSimulator::setCTeSituation(int protocoloCTe, const QString &situacao)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Due CT-e are issued before the search, so that a protocol which would come into being at the
    // next request is found now.
    issueCTes();
    CTe *c = cteByProtocol(protocoloCTe);
    if (!c)
        return false;
    c->situacao = situacao;
    // A new situation starts a new cycle of confirmation: a CT-e cancelled again is listed again
    // as awaiting confirmation, even if an earlier cancellation was confirmed.
    c->cancelamentoConfirmado = false;
    writeState();
    return true;
}

// Issues a complementary CT-e for an occurrence by copying the original and replacing what belongs
// to the new document. The copy keeps the load, the order and the NF-e keys, so it is found by the
// same load searches and bears the same amount. Returns the new protocol, or 0 when the original
// is unknown.
int TmsSimulator::complementCTe(int protocoloCTe, const QString &descricaoOcorrencia)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    issueCTes();
    const CTe *original = cteByProtocol(protocoloCTe);
    if (!original)
        return 0;
    // A copy is taken instead of working through the pointer, because the push_back below may move
    // the elements of m_ctes and leave the pointer dangling.
    CTe c = *original;
    int ocorrencias = 0;
    for (const CTe &o : m_ctes)
        ocorrencias += o.ocorrencia ? 1 : 0;
    // Protocol and number both follow from the size of the list: with 4 CT-e held, the new one
    // gets the first protocol plus 4 and the number 5. They stay unique only as long as CT-e are
    // never removed from m_ctes.
    c.protocolo = firstCTeProtocol() + int(m_ctes.size());
    c.numero = int(m_ctes.size()) + 1;
    c.complementado = protocoloCTe;
    // Occurrences are numbered on their own: the count of CT-e that already have one is added to
    // the first occurrence protocol, so the third complement gets that first protocol plus 2.
    c.ocorrencia = firstOccurrenceProtocol() + ocorrencias;
    c.descricaoOcorrencia = descricaoOcorrencia;
    c.situacao = m_cteSituation;
    c.dataEmissao = QDateTime::currentDateTime().toString(kDataHora);
    // The key is made from the number, the protocol and the carrier of the order, so it comes
    // after those fields are set. Until this line the copy still has the original's key.
    c.chave = cteKey(c);
    // Progress made on the original (integration, confirmation, payment, annulment, letters) must
    // not pass to the complement, which has to appear as pending in its own right.
    c.complementoIntegrado = c.cancelamentoConfirmado = c.faturaIntegrada = c.pagamentoIntegrado = false;
    c.previsaoPagamento = c.dataPagamento = c.observacaoPagamento = c.motivoAnulacao = c.mensagemPagamento = QString();
    c.cartasCorrecao = 0;
    m_ctes.push_back(c);
    writeState();
    return c.protocolo;
}

// Issues one CT-e for a whole load, with no order of its own, and returns its protocol, or 0 for
// an unknown load. Unlike issueCTes it does not ask whether the load is closed or already has
// CT-e, so two calls give two CT-e. It carries the load's NF-e that are not cancelled, whichever
// order they are bound to.
int TmsSimulator::loadCTe(int protocoloCarga)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    issueCTes();
    const Load *l = loadByProtocol(protocoloCarga);
    if (!l)
        return 0;
    CTe c;
    c.protocolo = firstCTeProtocol() + int(m_ctes.size());
    c.numero = int(m_ctes.size()) + 1;
    c.carga = l->protocolo;
    for (const Invoice &n : m_invoices)
        if (n.carga == l->protocolo && !n.cancelada)
            c.chavesNFe << n.chave;
    c.situacao = m_cteSituation;
    c.dataEmissao = QDateTime::currentDateTime().toString(kDataHora);
    // With no order set, the key takes the carrier of the load's first order through pedidoDoCTe,
    // so carga has to be filled in before this call.
    c.chave = cteKey(c);
    m_ctes.push_back(c);
    writeState();
    return c.protocolo;
}

// Finds a CT-e by its protocol; zero and negative protocols match nothing, so a request without a
// protocol selects no CT-e. The pointer leads into m_ctes and must not be used after a CT-e is
// added.
TmsSimulator::CTe *TmsSimulator::cteByProtocol(int protocolo)
{
    for (CTe &c : m_ctes)
        if (protocolo > 0 && c.protocolo == protocolo)
            return &c;
    return nullptr;
}

// Finds a CT-e by its access key, ignoring blanks around the key asked for. A blank key finds
// nothing. The pointer has the same limited life as that of cteByProtocol.
TmsSimulator::CTe *TmsSimulator::cteByKey(const QString &chave)
{
    for (CTe &c : m_ctes)
        if (!chave.trimmed().isEmpty() && c.chave == chave.trimmed())
            return &c;
    return nullptr;
}

// Brings m_ctes up to date with the loads. It can be called any number of times, since an order
// that has its CT-e is passed over; the public methods and cteResult call it before they search.
// It takes no lock itself: the public methods call it with m_mutex held, and that mutex is not
// recursive.
void TmsSimulator::issueCTes()
{
    // One CT-e per order of a closed load, once an NF-e is bound to the order (or to the whole load).
    for (const Load &l : m_loads) {
        // A load has to be closed and not cancelled to issue anything; reopening or cancelling it
        // later does not withdraw the CT-e it already has.
        if (!l.fechada || l.situacao == QLatin1String("Cancelada"))
            continue;
        for (const auto &o : l.pedidos) {
            // Complements do not count as the order's CT-e, but its situation is not looked at: an
            // order whose CT-e was cancelled, rejected or annulled is not issued a second one. Nor
            // does a CT-e of the whole load count, as it has no order.
            bool emitido = false;
            for (const CTe &c : m_ctes)
                emitido = emitido || (c.carga == l.protocolo && c.pedido == o.second && c.complementado == 0);
            if (emitido || m_ordersCancelled.contains(o.second))
                continue;
            // An NF-e with order 0 belongs to the whole load and goes into the CT-e of each of its
            // orders. With orders 11 and 12, one NF-e bound to 11 and one to the load, order 11
            // gets two NF-e (300.00) and order 12 gets one (150.00).
            QStringList chaves;
            for (const Invoice &n : m_invoices)
                if (n.carga == l.protocolo && (n.pedido == o.second || n.pedido == 0) && !n.cancelada)
                    chaves << n.chave;
            // No CT-e without documents; the order is tried again at the next call. Once issued,
            // the list of keys is fixed, and an NF-e bound later does not join it.
            if (chaves.isEmpty())
                continue;
            CTe c;
            c.protocolo = firstCTeProtocol() + int(m_ctes.size());
            c.numero = int(m_ctes.size()) + 1;
            c.carga = l.protocolo;
            c.pedido = o.second;
            c.chavesNFe = chaves;
            c.situacao = m_cteSituation;
            c.dataEmissao = QDateTime::currentDateTime().toString(kDataHora);
            // Last of the fields, because cteKey reads the number, the protocol, the load and the
            // order set above.
            c.chave = cteKey(c);
            m_ctes.push_back(c);
        }
    }
}

namespace {

// The carrier a CT-e is issued by: the one its order names as TransportadoraEmitente (by its
// CNPJ, with the name, registration, address and RNTRC it was sent with), or, for an order that
// names none, the TMS's own carrier in the capital of São Paulo. A named carrier whose town was
// not told (no seven-digit IBGE code of a known state) keeps the own carrier's address.
struct Transportadora {
    // These defaults describe one consistent carrier: municipio, cidade and uf have to name the
    // same town, since the state code of the access key is cut from municipio (3550308 gives 35)
    // while uf is written beside it in the document.
    QString cnpj = tmssim::carrierCnpj(), ie = QStringLiteral("110042490114"), nome = QStringLiteral("TRANSPORTES RIO TIETE LTDA"),
            logradouro = QStringLiteral("AVENIDA MARGINAL DO TIETE"), numero = QStringLiteral("1200"), bairro = QStringLiteral("VILA GUILHERME"),
            municipio = QStringLiteral("3550308"), cidade = QStringLiteral("SAO PAULO"), cep = QStringLiteral("02067000"), uf = QStringLiteral("SP"),
            rntrc = QStringLiteral("12345678");
    // The state's code of the access key: the town's first two digits.
    QString codigoUf() const { return municipio.left(2); }
};

// Starts from the own carrier and overwrites what the order tells. Both cteKey and cteDocument
// call it with the same order's XML, which keeps the CNPJ inside the key equal to that of the
// issuer in the document.
Transportadora transportadoraDoPedido(const QByteArray &pedidoXml)
{
    Transportadora t;
    QDomDocument doc;
    const QDomElement e = tmssim::child(tmssim::relido(pedidoXml, doc), "TransportadoraEmitente");
    // Punctuation is dropped before the length is checked, so a CNPJ sent with dots, slash and
    // dash (18 characters) counts as its 14 digits. Any other length, a missing one included,
    // leaves the own carrier in full.
    const QString cnpj = QString(text(e, "CNPJ")).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (cnpj.size() != 14)
        return t;
    t.cnpj = cnpj;
    // Gives the trimmed value sent, or the fallback when it is blank.
    const auto ou = [](const QString &dado, const QString &padrao) { return dado.trimmed().isEmpty() ? padrao : dado.trimmed(); };
    t.nome = ou(text(e, "RazaoSocial"), t.nome);
    t.rntrc = ou(text(e, "RNTRC"), t.rntrc);
    const QDomElement endereco = tmssim::child(e, "Endereco"), cidade = tmssim::child(endereco, "Cidade");
    t.ie = QString(ou(text(endereco, "InscricaoEstadual"), t.ie)).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    const QString ibge = text(cidade, "IBGE").trimmed();
    // The address is replaced as a block, and only for a recognised town. Street, district and
    // postal code that were not sent then become empty instead of keeping those of the own
    // carrier, which would place its street in another town.
    if (ibge.size() == 7 && !tmssim::ufDoMunicipio(ibge).isEmpty()) {
        t.municipio = ibge;
        t.uf = tmssim::ufDoMunicipio(ibge);
        t.cidade = ou(text(cidade, "Descricao"), t.cidade);
        t.logradouro = ou(text(endereco, "Logradouro"), QString());
        t.numero = ou(text(endereco, "Numero"), QStringLiteral("S/N"));
        t.bairro = ou(text(endereco, "Bairro"), QString());
        t.cep = QString(text(endereco, "CEP")).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    }
    return t;
}

}  // namespace

// The order whose parties and carrier a CT-e is issued with (a CT-e of the whole load: its first order's).
int TmsSimulator::pedidoDoCTe(const CTe &c)
{
    int pedido = c.pedido;
    // Only a CT-e without an order looks at its load. If the load is unknown or has no orders the
    // result stays 0.
    if (const Load *l = loadByProtocol(c.carga); !pedido && l && !l->pedidos.isEmpty())
        pedido = l->pedidos.first().second;
    return pedido;
}

// Builds the access key of model 57 from the CT-e's number and protocol and its carrier's CNPJ and
// state. It depends on numero, protocolo, carga and pedido, so those must be final before the
// call. The callers store the result once; cteDocument later cuts fields out of it instead of
// working them out again.
QString TmsSimulator::cteKey(const CTe &c)
{
    const Transportadora t = transportadoraDoPedido(m_orderXml.value(pedidoDoCTe(c)));
    return tmssim::accessKey("57", c.numero, c.protocolo, t.cnpj, t.codigoUf());
}

namespace {

// Money in cents as the layout writes it.
QString reais(qint64 centavos) { return QString::number(centavos / 100) + QLatin1Char('.') + QString::number(centavos % 100).rightJustified(2, QLatin1Char('0')); }

// The layout's date and time: local, with its offset from UTC.
QString dataHoraComFuso(const QDateTime &t)
{
    // The sign is taken from the whole offset and the hours and minutes from its absolute value.
    // An offset of -180 minutes gives -03:00, and one of -30 gives -00:30, whose sign would be
    // lost if it were read from the hours.
    const int minutos = t.offsetFromUtc() / 60;
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
           + QString::number(std::abs(minutos) / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':')
           + QString::number(std::abs(minutos) % 60).rightJustified(2, QLatin1Char('0'));
}

// Writes an element even when its text is empty; tagSeHouver is the one that leaves it out. The
// text is escaped here, so callers pass it raw. Markup given as the value would end up as visible
// text.
QString tag(const char *nome, const QString &valor)
{
    const QString n = QString::fromLatin1(nome);
    return QLatin1Char('<') + n + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + n + QLatin1Char('>');
}
// An optional element: left out when it has no text.
QString tagSeHouver(const char *nome, const QString &valor) { return valor.trimmed().isEmpty() ? QString() : tag(nome, valor.trimmed()); }


// A party of the order as it was sent (Remetente or Destinatario), the NF-e's CNPJ when the order
// named none.
struct Parte {
    // An empty municipio means that the town was not told. parte() then writes no address at all,
    // and cteDocument takes the carrier's town for that end of the journey. A document of 11
    // digits is a CPF, which marks a natural person.
    QString documento, ie, nome, fantasia, logradouro, numero, complemento, bairro, cep, municipio, cidade, uf;
    bool pessoaFisica() const { return documento.size() == 11; }
};

// Reads one party from the order, with punctuation removed from the numbers. Address fields are
// read whether or not the town is known, but parte() writes them only together with a town.
Parte parteDoPedido(const QDomElement &pedido, const char *papel, const QString &cnpjDaNota)
{
    Parte p;
    const QDomElement e = tmssim::child(pedido, papel);
    p.documento = QString(text(e, "CPFCNPJ")).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (p.documento.isEmpty())
        p.documento = cnpjDaNota;
    const QDomElement endereco = tmssim::child(e, "Endereco"), cidade = tmssim::child(endereco, "Cidade");
    // The registration sent with the party itself goes before the one in its address. Letters are
    // kept in the cleaning so that the word ISENTO survives.
    p.ie = QString(text(e, "RGIE").isEmpty() ? text(endereco, "InscricaoEstadual") : text(e, "RGIE")).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    // A natural person without a registration is marked exempt, while a company without one stays
    // blank. cteDocument tells the two apart when it chooses indIEToma, so this has to follow the
    // fallback for the document above.
    if (p.pessoaFisica() && p.ie.isEmpty())
        p.ie = QStringLiteral("ISENTO");
    p.nome = text(e, "RazaoSocial").trimmed();
    p.fantasia = text(e, "NomeFantasia").trimmed();
    p.logradouro = text(endereco, "Logradouro").trimmed();
    p.numero = text(endereco, "Numero").trimmed();
    p.complemento = text(endereco, "Complemento").trimmed();
    p.bairro = text(endereco, "Bairro").trimmed();
    p.cep = QString(text(endereco, "CEP")).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // A town is told by its seven-digit IBGE code of a known state (a shipper sends 0 for none).
    const QString ibge = text(cidade, "IBGE").trimmed();
    // Code, name and state are set together or not at all, so testing municipio alone is enough
    // for the callers.
    if (ibge.size() == 7 && !tmssim::ufDoMunicipio(ibge).isEmpty()) {
        p.municipio = ibge;
        p.cidade = text(cidade, "Descricao").trimmed();
        p.uf = tmssim::ufDoMunicipio(ibge);
    }
    return p;
}

// Writes a party as the element and the address element named. The order of the children is the
// one the CT-e layout prescribes, so a new field has to go in its proper place and not at the end.
QString parte(const char *elemento, const char *endereco, const Parte &p)
{
    QString x = tag(p.pessoaFisica() ? "CPF" : "CNPJ", p.documento) + tagSeHouver("IE", p.ie) + tagSeHouver("xNome", p.nome);
    // The layout has a trade name for the sender but none for the recipient.
    if (QLatin1String(elemento) == QLatin1String("rem"))
        x += tagSeHouver("xFant", p.fantasia);
    if (!p.municipio.isEmpty())
        x += QStringLiteral("<%1>").arg(QLatin1String(endereco)) + tagSeHouver("xLgr", p.logradouro) + tagSeHouver("nro", p.numero)
             + tagSeHouver("xCpl", p.complemento) + tagSeHouver("xBairro", p.bairro) + tag("cMun", p.municipio) + tagSeHouver("xMun", p.cidade)
             + tagSeHouver("CEP", p.cep) + tag("UF", p.uf) + QStringLiteral("</%1>").arg(QLatin1String(endereco));
    // Both arguments are passed in one call to arg, which replaces them in a single pass. With two
    // chained calls, a company name containing %1 would itself be taken for a placeholder.
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(elemento), x);
}

}  // namespace

// Composes the authorised CT-e (cteProc) anew at each call from the stored CT-e and the XML of its
// order. Amounts are worked out in whole cents, the parts are joined in the order of the layout,
// and the digest is taken over the finished infCte before the protocol is put behind it.
QString TmsSimulator::cteDocument(const CTe &c)
{
    // The first NF-e stands for the parties of the CT-e. value(0) gives an empty key when there
    // are no NF-e, and nota is checked for null where it is used.
    const Invoice *nota = invoiceByKey(c.chavesNFe.value(0));
    // The parties and the carrier of the CT-e's order.
    const int pedido = pedidoDoCTe(c);
    const Transportadora t = transportadoraDoPedido(m_orderXml.value(pedido));
    QDomDocument doc;
    const QDomElement dados = tmssim::relido(m_orderXml.value(pedido), doc);
    const Parte rem = parteDoPedido(dados, "Remetente", nota ? nota->emitente : QString());
    const Parte dest = parteDoPedido(dados, "Destinatario", nota ? nota->destinatario : QString());
    // The journey runs from the sender's town to the recipient's; a town not told is the carrier's.
    Parte sede;
    sede.municipio = t.municipio;
    sede.cidade = t.cidade;
    sede.uf = t.uf;
    // References to locals, chosen separately for each end. If only the recipient's town is
    // missing, the journey runs from the sender's town to the carrier's.
    const Parte &inicio = rem.municipio.isEmpty() ? sede : rem;
    const Parte &fim = dest.municipio.isEmpty() ? sede : dest;

    const QDateTime emissao = QDateTime::fromString(c.dataEmissao, kDataHora);
    // The same 150.00 per NF-e as valor(), in cents; a change of the rate has to be made in both,
    // as the document uses valor() for vCarga and this total for the freight.
    const qint64 total = qint64(c.chavesNFe.size()) * 15000;
    // Adding 50 before the division rounds to the nearest cent. For three NF-e the total is 45000
    // cents, the freight by weight 80 per cent of it, 36000, and the tax 12 per cent, 5400,
    // written as 450.00, 360.00 and 54.00.
    const qint64 fretePeso = (total * 80 + 50) / 100;
    const qint64 icms = (total * 12 + 50) / 100;
    const QString vTotal = reais(total);

    // State, numeric code and check digit are cut from the 44-digit key so that they cannot differ
    // from it: positions 0 to 1, 35 to 42 and the last one. CFOP begins with 5 when the journey
    // stays in one state and with 6 when it crosses to another. The payer is the sender (toma 0),
    // so indIEToma follows the sender's registration: 9 for none, 2 for ISENTO, 1 for a number.
    QString ide = tag("cUF", c.chave.left(2)) + tag("cCT", c.chave.mid(35, 8)) + tag("CFOP", inicio.uf == fim.uf ? QStringLiteral("5353") : QStringLiteral("6353"))
                  + tag("natOp", QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE")) + tag("mod", QStringLiteral("57")) + tag("serie", QStringLiteral("1"))
                  + tag("nCT", QString::number(c.numero)) + tag("dhEmi", dataHoraComFuso(emissao)) + tag("tpImp", QStringLiteral("1"))
                  + tag("tpEmis", QStringLiteral("1")) + tag("cDV", c.chave.right(1)) + tag("tpAmb", QStringLiteral("2"))
                  + tag("tpCTe", c.complementado ? QStringLiteral("1") : QStringLiteral("0")) + tag("procEmi", QStringLiteral("0"))
                  + tag("verProc", QStringLiteral("TMS 4.00")) + tag("cMunEnv", t.municipio) + tag("xMunEnv", t.cidade) + tag("UFEnv", t.uf)
                  + tag("modal", QStringLiteral("01")) + tag("tpServ", QStringLiteral("0")) + tag("cMunIni", inicio.municipio)
                  + tag("xMunIni", inicio.cidade) + tag("UFIni", inicio.uf) + tag("cMunFim", fim.municipio) + tag("xMunFim", fim.cidade)
                  + tag("UFFim", fim.uf) + tag("retira", QStringLiteral("1"))
                  + tag("indIEToma", rem.ie.isEmpty() ? QStringLiteral("9") : rem.ie == QLatin1String("ISENTO") ? QStringLiteral("2") : QStringLiteral("1"))
                  + QStringLiteral("<toma3><toma>0</toma></toma3>");
    // Written with tag() throughout, so a street or district that the order did not tell appears
    // as an empty element instead of being left out.
    const QString emitente = tag("CNPJ", t.cnpj) + tag("IE", t.ie) + tag("xNome", t.nome) + QStringLiteral("<enderEmit>") + tag("xLgr", t.logradouro)
                         + tag("nro", t.numero) + tag("xBairro", t.bairro) + tag("cMun", t.municipio) + tag("xMun", t.cidade) + tag("CEP", t.cep)
                         + tag("UF", t.uf) + QStringLiteral("</enderEmit>") + tag("CRT", QStringLiteral("3"));
    // The second component is the remainder of the total and not a percentage of its own, so that
    // the two add up to vTPrest whatever the rounding: 450.00 less 360.00 leaves 90.00.
    const QString vPrest = tag("vTPrest", vTotal) + tag("vRec", vTotal) + QStringLiteral("<Comp>") + tag("xNome", QStringLiteral("FRETE PESO"))
                           + tag("vComp", reais(fretePeso)) + QStringLiteral("</Comp><Comp>") + tag("xNome", QStringLiteral("PEDAGIO"))
                           + tag("vComp", reais(total - fretePeso)) + QStringLiteral("</Comp>");
    // The rate is written here as text and applied as 12 in the calculation of icms above; the two
    // have to change together.
    const QString imp = QStringLiteral("<ICMS><ICMS00>") + tag("CST", QStringLiteral("00")) + tag("vBC", vTotal) + tag("pICMS", QStringLiteral("12.00"))
                        + tag("vICMS", reais(icms)) + QStringLiteral("</ICMS00></ICMS>");
    QString detalhe;
    if (c.complementado) {
        // A complementary CT-e names the one it completes instead of cargo and documents.
        const CTe *original = cteByProtocol(c.complementado);
        detalhe = QStringLiteral("<infCteComp>") + tag("chCTe", original ? original->chave : QString()) + QStringLiteral("</infCteComp>");
    } else {
        // The cargo is measured in units, one for each NF-e: three NF-e give a qCarga of 3.0000.
        detalhe = QStringLiteral("<infCTeNorm><infCarga>") + tag("vCarga", valor(c.chavesNFe.size())) + tag("proPred", QStringLiteral("CARNES E DERIVADOS"))
                  + QStringLiteral("<infQ>") + tag("cUnid", QStringLiteral("03")) + tag("tpMed", QStringLiteral("UNIDADE"))
                  + tag("qCarga", QString::number(c.chavesNFe.size()) + QStringLiteral(".0000")) + QStringLiteral("</infQ></infCarga><infDoc>");
        for (const QString &k : c.chavesNFe)
            detalhe += QStringLiteral("<infNFe>") + tag("chave", k) + QStringLiteral("</infNFe>");
        // The single instalment falls due 30 days after issue, the same term as vencimento in
        // cteResult, so that the document agrees with the due date which the service reports for
        // the slip and the title.
        detalhe += QStringLiteral("</infDoc><infModal versaoModal=\"4.00\"><rodo>") + tag("RNTRC", t.rntrc) + QStringLiteral("</rodo></infModal><cobr><fat>")
                   + tag("nFat", QString::number(c.numero)) + tag("vOrig", vTotal) + tag("vLiq", vTotal) + QStringLiteral("</fat><dup>")
                   + tag("nDup", QStringLiteral("001")) + tag("dVenc", emissao.date().addDays(30).toString(Qt::ISODate)) + tag("vDup", vTotal)
                   + QStringLiteral("</dup></cobr></infCTeNorm>");
    }
    const QString infCte = QStringLiteral("<infCte Id=\"CTe%1\" versao=\"4.00\">").arg(c.chave) + QStringLiteral("<ide>") + ide + QStringLiteral("</ide><emit>")
                           + emitente + QStringLiteral("</emit>") + parte("rem", "enderReme", rem) + parte("dest", "enderDest", dest)
                           + QStringLiteral("<vPrest>") + vPrest + QStringLiteral("</vPrest><imp>") + imp + QStringLiteral("</imp>") + detalhe
                           + QStringLiteral("</infCte>");
    // Unsigned: the digest stands for the document's own text.
    const QString digVal = QString::fromLatin1(QCryptographicHash::hash(infCte.toUtf8(), QCryptographicHash::Sha1).toBase64());
    // The protocol number is a fixed prefix followed by the CT-e's protocol. membros reports the
    // same composition as ProtocoloAutorizacao, so both must be kept alike.
    return QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe>") + infCte
           + QStringLiteral("</CTe><protCTe versao=\"4.00\"><infProt>") + tag("tpAmb", QStringLiteral("2")) + tag("verAplic", QStringLiteral("SP-CTE-4.00"))
           + tag("chCTe", c.chave) + tag("dhRecbto", dataHoraComFuso(emissao)) + tag("nProt", QStringLiteral("1352600") + QString::number(c.protocolo))
           + tag("digVal", digVal) + tag("cStat", QStringLiteral("100")) + tag("xMotivo", QStringLiteral("Autorizado o uso do CT-e"))
           + QStringLiteral("</infProt></protCTe></cteProc>");
}

// Answers one operation of the service. Due CT-e are issued first, then a chain of comparisons
// with the operation's name picks the branch, and each branch returns a complete reply. The
// lambdas share selecionados and refusal by reference: those that return false have put the reply
// into refusal, which the branch hands back. No CT-e are added to m_ctes after the first line,
// which keeps the pointers into it valid.
QByteArray TmsSimulator::cteResult(const QString &operation, const QDomElement &request)
{
    issueCTes();
    // A business refusal: a code and a message with no object and the success flag false.
    const auto refused = [](int codigo, const QString &mensagem) { return result(codigo, mensagem, QByteArray(), false); };
    // The plain success of an operation that only changes something carries the text true as its
    // object; operations with data pass their own XML and its namespace.
    const auto ok = [](const QByteArray &objeto = QByteArrayLiteral("true"), const QByteArray &ns = QByteArray()) {
        return result(200, QString(), objeto, true, ns);
    };
    const auto paged = [&](const QList<QByteArray> &items) { return pagedResult(items, kCTe, request); };
    const auto loadNumber = [this](int protocolo) {
        const Load *l = loadByProtocol(protocolo);
        return l ? l->numero : QString();
    };
    // A CT-e falls due 30 days after its issue: one issued on the 1st of a month with 31 days is
    // due on the 31st. It is derived at each use and not stored.
    const auto vencimento = [](const CTe &c) { return QDateTime::fromString(c.dataEmissao, kDataHora).date().addDays(30).toString(QStringLiteral("dd/MM/yyyy")); };
    // The number of the bank slip is the protocol padded with zeros to 11 digits: 5001 becomes
    // 00000005001. BuscarCTesPorBoleto compares the whole text, so a request without the zeros
    // finds nothing.
    const auto nossoNumero = [](const CTe &c) { return QString::number(c.protocolo).rightJustified(11, QLatin1Char('0')); };

    // A CT-e as the service reports it (CTe4): its members in their wire order.
    const auto membros = [&](const CTe &c, Documentos docs) {
        const Invoice *nota = invoiceByKey(c.chavesNFe.value(0));
        const QString emissao = c.dataEmissao;
        QByteArray x = element("Chave", c.chave);
        if (c.situacao == QLatin1String("Autorizada"))
            x += element("DataAutorizacao", emissao);
        // left(10) takes the date out of the stored date and time, so it relies on the format
        // beginning with a date of ten characters.
        x += element("DataEmissao", emissao) + element("DataEmissaoFatura", emissao.left(10)) + element("DataPreviaVencimento", vencimento(c));
        if (nota)
            x += pessoa("Destinatario", nota->destinatario);
        x += "<b:Documentos>";
        for (const QString &k : c.chavesNFe) {
            // An NF-e that the invoice service does not know still gets its entry, with the key
            // and with number and series blank.
            const Invoice *n = invoiceByKey(k);
            x += "<b:DocumentosCTe>" + element("ChaveNFe", k) + element("Numero", n ? QString::number(n->numero) : QString())
                 + element("Serie", n ? n->serie : QString()) + "</b:DocumentosCTe>";
        }
        x += "</b:Documentos>" + element("Modelo", QStringLiteral("57"));
        if (!c.motivoAnulacao.isEmpty())
            x += element("MotivoCancelamento", c.motivoAnulacao);
        x += element("Numero", QString::number(c.numero)) + element("NumeroBoleto", nossoNumero(c));
        if (!c.numeroCE.isEmpty())
            x += element("NumeroCEMercante", c.numeroCE);
        x += element("NumeroCarga", loadNumber(c.carga));
        if (c.complementado)
            x += element("NumeroControleCTeOriginal", QString::number(c.complementado));
        if (!c.numeroManifesto.isEmpty())
            x += element("NumeroManifesto", c.numeroManifesto);
        if (!c.numeroManifestoTransbordo.isEmpty())
            x += element("NumeroManifestoTransbordo", c.numeroManifestoTransbordo);
        // The title has the CT-e's protocol as its number. QuitarTituloCTe counts on this when it
        // looks up codigoTitulo as a protocol.
        x += element("NumeroTitulo", QString::number(c.protocolo));
        // The PDF, and further down the XML, are made only when the request asks for them, since
        // they are generated anew for each CT-e listed.
        if (docs == SoPDF || docs == Todos)
            x += element("PDF", QString::fromLatin1(services::onePagePdf("DACTE " + c.chave.toLatin1(), 612, 792, 72, 720).toBase64()));
        // A CT-e of the whole load has no order to name, and its list of orders is written empty.
        x += element("Protocolo", QString::number(c.protocolo)) + element("ProtocoloAutorizacao", QStringLiteral("1352600") + QString::number(c.protocolo))
             + element("ProtocoloCarga", QString::number(c.carga)) + "<b:ProtocolosDePedidos xmlns:d=\"" + kArrays + "\">"
             + (c.pedido ? "<d:int>" + QByteArray::number(c.pedido) + "</d:int>" : QByteArray()) + "</b:ProtocolosDePedidos>";
        if (nota)
            x += pessoa("Remetente", nota->emitente);
        x += element("Serie", QStringLiteral("1"));
        if (!c.situacao.isEmpty())
            x += element("SituacaoCTeSefaz", c.situacao);
        x += element("TipoCTE", c.complementado ? QStringLiteral("Complemento") : QStringLiteral("Normal")) + element("TipoModal", QStringLiteral("Rodoviario"))
             + element("TipoServico", QStringLiteral("Normal")) + element("TipoTomador", QStringLiteral("Remetente"))
             + "<b:ValorTotalMercadoria>" + valor(c.chavesNFe.size()).toUtf8() + "</b:ValorTotalMercadoria>";
        if (docs == SoXML || docs == Todos)
            x += element("XML", cteDocument(c));
        return x;
    };
    const auto cte = [&](const CTe &c, Documentos docs) { return "<b:CTe>" + membros(c, docs) + "</b:CTe>"; };
    // The CT-e of a protocol pair: an unknown load, or an order not of the load, answers 300.
    QList<const CTe *> selecionados;
    QByteArray refusal;
    // Validates the pair and fills selecionados. Order 0 stands for the whole load and selects all
    // of its CT-e. With an order given, only the CT-e of that order are taken, complements
    // included, and one issued for the whole load is not among them. A valid pair without CT-e is
    // a success with an empty list.
    const auto porProtocolo = [&](const QDomElement &p) {
        selecionados.clear();
        const int carga = number(p, "protocoloIntegracaoCarga"), pedido = number(p, "protocoloIntegracaoPedido");
        const Load *l = loadByProtocol(carga);
        if (!l) {
            refusal = refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(carga));
            return false;
        }
        bool doPedido = pedido == 0;
        for (const auto &o : l->pedidos)
            doPedido = doPedido || o.second == pedido;
        if (!doPedido) {
            refusal = refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado na carga %2.").arg(pedido).arg(l->numero));
            return false;
        }
        for (const CTe &c : m_ctes)
            if (c.carga == carga && (pedido == 0 || c.pedido == pedido))
                selecionados << &c;
        return true;
    };
    const auto pagina = [&](const QList<const CTe *> &lista) {
        QList<QByteArray> itens;
        for (const CTe *c : lista)
            itens << cte(*c, documentos(request));
        return paged(itens);
    };
    // The CT-e of a period of emission (and of the load's operation type and the situation, when given).
    const auto doPeriodo = [&](QList<const CTe *> *lista) {
        QDate de, ate;
        if (!periodDate(text(request, "dataInicial"), &de) || !periodDate(text(request, "dataFinal"), &ate)) {
            refusal = refused(400, QStringLiteral("Período inválido."));
            return false;
        }
        const QString tipo = text(request, "codigoTipoOperacao").trimmed(), situacao = text(request, "situacao").trimmed();
        for (const CTe &c : m_ctes) {
            const QDate d = QDateTime::fromString(c.dataEmissao, kDataHora).date();
            const Load *l = loadByProtocol(c.carga);
            // With an operation type asked for, a CT-e whose load cannot be found is left out, as
            // its type is not known.
            if ((de.isValid() && d < de) || (ate.isValid() && d > ate) || (!tipo.isEmpty() && (!l || l->tipoOperacao != tipo))
                || (!situacao.isEmpty() && c.situacao != situacao))
                continue;
            *lista << &c;
        }
        return true;
    };
    const auto desconhecido = [&](int protocolo) { return refused(300, QStringLiteral("CT-e com o protocolo %1 não encontrado.").arg(protocolo)); };
    // Looked up once for the operations that name a protocoloCTe. It is null when the request has
    // none or an unknown one, so each branch has to test it before use.
    CTe *alvo = cteByProtocol(number(request, "protocoloCTe"));

    if (operation == QLatin1String("BuscarCTes") || operation == QLatin1String("BuscarCTesTk"))
        return porProtocolo(child(request, "protocolo")) ? pagina(selecionados) : refusal;

    if (operation == QLatin1String("BuscarCTesPorCarga")) {
        const int carga = number(request, "protocoloIntegracaoCarga");
        if (!loadByProtocol(carga))
            return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(carga));
        for (const CTe &c : m_ctes)
            if (c.carga == carga)
                selecionados << &c;
        return pagina(selecionados);
    }

    if (operation == QLatin1String("BuscarCTesPorOcorrencia")) {
        const int ocorrencia = number(request, "protocoloIntegracaoOcorrencia");
        // The test for a positive protocol matters: ordinary CT-e have no occurrence, and a
        // request for 0 would otherwise return them all.
        for (const CTe &c : m_ctes)
            if (ocorrencia > 0 && c.ocorrencia == ocorrencia)
                selecionados << &c;
        if (selecionados.isEmpty())
            return refused(300, QStringLiteral("Ocorrência com o protocolo %1 não encontrada.").arg(ocorrencia));
        return pagina(selecionados);
    }

    if (operation == QLatin1String("BuscarCTesPorBoleto")) {
        const QString nosso = text(request, "nossoNumeroBoleto").trimmed(), banco = text(request, "numeroBanco").trimmed();
        // A bank other than kBanco matches nothing and gives an empty page, not a refusal; leaving
        // the bank out searches by the slip's number alone.
        for (const CTe &c : m_ctes)
            if (nossoNumero(c) == nosso && (banco.isEmpty() || banco == kBanco))
                selecionados << &c;
        return pagina(selecionados);
    }

    if (operation == QLatin1String("BuscarCTesPorPeriodo") || operation == QLatin1String("BuscarCTesPorPeriodoTk"))
        return doPeriodo(&selecionados) ? pagina(selecionados) : refusal;

    if (operation == QLatin1String("BuscarOutrosDocsPorPeriodo")) {
        // The other documents of the period: the TMS issues only CT-e (model 57), so none is one.
        QList<const CTe *> doPeriodoTodo;
        // The period is still checked, so that a malformed date is refused here as in the other
        // searches, although the result is then an empty page.
        if (!doPeriodo(&doPeriodoTodo))
            return refusal;
        return pagina(QList<const CTe *>());
    }

    if (operation == QLatin1String("BuscarAverbacaoCTes")) {
        if (!porProtocolo(child(request, "protocolo")))
            return refusal;
        QList<QByteArray> itens;
        const Documentos docs = documentos(request);
        for (const CTe *c : selecionados) {
            // The endorsement number is derived from the protocol and is the same here and in
            // NumeroControle: protocol 5001 gives AV-5001.
            const QString averbacao = QStringLiteral("<averbacao><chCTe>%1</chCTe><nAverbacao>AV-%2</nAverbacao></averbacao>").arg(c->chave).arg(c->protocolo);
            QByteArray x = "<b:CTeAverbacao>" + element("Chave", c->chave) + element("Numero", QString::number(c->numero))
                           + element("NumeroControle", QStringLiteral("AV-") + QString::number(c->protocolo)) + element("Protocolo", QString::number(c->protocolo));
            if (docs == SoXML || docs == Todos)
                x += element("XMLAverbacaoDefinitiva", averbacao);
            itens << x + "</b:CTeAverbacao>";
        }
        return paged(itens);
    }

    if (operation == QLatin1String("BuscarCTesComplementaresAguardandoIntegracao")) {
        QList<QByteArray> itens;
        // A complement stays in this list at each request until ConfirmarIntegracaoCTeComplementar
        // marks it; reading the list does not take it off.
        for (const CTe &c : m_ctes)
            if (c.complementado && !c.complementoIntegrado)
                itens << "<b:CTeComplementar>" + cte(c, documentos(request)) + "<b:Ocorrencia xmlns:e=\"" + kOcorrencia + "\"><e:Descricao>"
                             + c.descricaoOcorrencia.toHtmlEscaped().toUtf8() + "</e:Descricao><e:NumeroCargaEmbarcador>"
                             + loadNumber(c.carga).toHtmlEscaped().toUtf8() + "</e:NumeroCargaEmbarcador><e:Protocolo>" + QByteArray::number(c.ocorrencia)
                             + "</e:Protocolo><e:ProtocoloCarga>" + QByteArray::number(c.carga) + "</e:ProtocoloCarga></b:Ocorrencia>"
                             + element("ProtocoloCTeComplementado", QString::number(c.complementado)) + "</b:CTeComplementar>";
        return paged(itens);
    }

    if (operation == QLatin1String("ConfirmarIntegracaoCTeComplementar")) {
        if (!alvo)
            return desconhecido(number(request, "protocoloCTe"));
        // The same condition as the waiting list above, so only what is listed can be confirmed,
        // and a second confirmation is refused.
        if (!alvo->complementado || alvo->complementoIntegrado)
            return refused(400, QStringLiteral("O CT-e %1 não é um complemento aguardando integração.").arg(alvo->protocolo));
        alvo->complementoIntegrado = true;
        return ok();
    }

    if (operation == QLatin1String("ConfirmarRecebimentoCancelamentoCTeComplementar") || operation == QLatin1String("ConfirmarConsultaCTeCancelado")) {
        if (!alvo)
            return desconhecido(number(request, "protocoloCTe"));
        // Two operations share the branch. The one for complements also demands that the CT-e be a
        // complement; the general one takes both kinds. They set the same flag, so a cancellation
        // confirmed through one cannot be confirmed again through the other.
        const bool complemento = operation == QLatin1String("ConfirmarRecebimentoCancelamentoCTeComplementar");
        if (!cancelado(alvo->situacao) || alvo->cancelamentoConfirmado || (complemento && !alvo->complementado))
            return refused(400, QStringLiteral("Não há cancelamento do CT-e %1 aguardando confirmação.").arg(alvo->protocolo));
        alvo->cancelamentoConfirmado = true;
        return ok();
    }

    if (operation == QLatin1String("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta")) {
        QList<QByteArray> itens;
        for (const CTe &c : m_ctes)
            if (cancelado(c.situacao) && !c.cancelamentoConfirmado)
                itens << "<b:int>" + QByteArray::number(c.protocolo) + "</b:int>";
        // The items are bare integers and not CT-e, so the page is written in the namespace of
        // arrays instead of the one that paged uses.
        return pagedResult(itens, kArrays, request);
    }

    if (operation == QLatin1String("BuscarCTePorProtocolo")) {
        if (!alvo)
            return desconhecido(number(request, "protocoloCTe"));
        // The members are the object of the reply itself, without the b:CTe element that wraps
        // them in lists.
        return ok(membros(*alvo, documentos(request)), kCTe);
    }

    if (operation == QLatin1String("BuscarCTeCanceladoPorProtocolo")) {
        if (!alvo)
            return desconhecido(number(request, "protocoloCTe"));
        const QString status = text(request, "statusCTe").trimmed();
        // A status in the request narrows the search to that very situation: a CT-e that is
        // Inutilizada is refused when Cancelada is asked for.
        if (!cancelado(alvo->situacao) || (!status.isEmpty() && status != alvo->situacao))
            return refused(300, QStringLiteral("O CT-e %1 não está cancelado.").arg(alvo->protocolo));
        return ok(membros(*alvo, Todos), kCTe);
    }

    if (operation == QLatin1String("GerarCCe") || operation == QLatin1String("EnviarCCe")) {
        const bool gerar = operation == QLatin1String("GerarCCe");
        const QDomElement carta = child(request, gerar ? "camposCCe" : "cce");
        // GerarCCe names the CT-e by protocol in the request, EnviarCCe by key inside the letter;
        // from here on both follow the same rules.
        CTe *c = gerar ? alvo : cteByKey(text(carta, "ChaveCTe"));
        if (!c)
            return gerar ? desconhecido(number(request, "protocoloCTe")) : refused(300, QStringLiteral("CT-e com a chave %1 não encontrado.").arg(text(carta, "ChaveCTe")));
        if (cancelado(c->situacao) || anulado(c->situacao))
            return refused(400, QStringLiteral("O CT-e %1 está cancelado ou anulado: não aceita carta de correção.").arg(c->numero));
        // At least one corrected field is required. The letter's content is not kept, only the
        // number of letters goes up.
        if (children(child(carta, "CampoCCe")).isEmpty())
            return refused(400, QStringLiteral("Nenhum campo corrigido informado."));
        ++c->cartasCorrecao;
        return ok();
    }

    if (operation == QLatin1String("InformarPrevisaoPagamentoCTe") || operation == QLatin1String("ConfirmarPagamentoCTe")) {
        if (!alvo)
            return desconhecido(number(request, "protocoloCTe"));
        const bool previsao = operation == QLatin1String("InformarPrevisaoPagamentoCTe");
        const QString data = text(request, previsao ? "dataPrevisaoPagamento" : "dataPagamento").trimmed();
        QDate d;
        // The empty text is tested on its own because periodDate is also used for optional bounds,
        // while a date is mandatory here.
        if (data.isEmpty() || !periodDate(data, &d))
            return refused(400, QStringLiteral("Data inválida: %1.").arg(data));
        if (cancelado(alvo->situacao) || anulado(alvo->situacao))
            return refused(400, QStringLiteral("O CT-e %1 está cancelado ou anulado.").arg(alvo->numero));
        (previsao ? alvo->previsaoPagamento : alvo->dataPagamento) = d.toString(QStringLiteral("dd/MM/yyyy"));
        // Forecast and payment share one remark, so the later of the two replaces the earlier
        // one's text. Setting dataPagamento is also what makes the title settled for
        // BuscarTitulosPorPeriodo and QuitarTituloCTe.
        alvo->observacaoPagamento = text(request, "observacao");
        return ok();
    }

    if (operation == QLatin1String("QuitarTituloCTe")) {
        // The title of a CT-e it issued (its number is the CT-e's protocol), settled once.
        const int codigo = number(request, "codigoTitulo");
        CTe *c = cteByProtocol(codigo);
        if (!c)
            return refused(300, QStringLiteral("Título %1 não encontrado.").arg(codigo));
        if (cancelado(c->situacao) || anulado(c->situacao))
            return refused(400, QStringLiteral("O CT-e %1 está cancelado ou anulado: seu título não pode ser quitado.").arg(c->numero));
        // The payment date doubles as the mark of a settled title, so one paid through
        // ConfirmarPagamentoCTe cannot be settled again here.
        if (!c->dataPagamento.isEmpty())
            return refused(400, QStringLiteral("O título %1 já está quitado.").arg(codigo));
        const QString data = text(request, "dataPagamento").trimmed();
        QDate d;
        if (data.isEmpty() || !periodDate(data, &d))
            return refused(400, QStringLiteral("Data inválida: %1.").arg(data));
        c->dataPagamento = d.toString(QStringLiteral("dd/MM/yyyy"));
        c->observacaoPagamento = text(request, "observacao");
        return ok();
    }

    if (operation == QLatin1String("BuscarTitulosPorPeriodo")) {
        // The titles due in the period.
        QDate de, ate;
        if (!periodDate(text(request, "dataInicial"), &de) || !periodDate(text(request, "dataFinal"), &ate))
            return refused(400, QStringLiteral("Período inválido."));
        QList<QByteArray> itens;
        for (const CTe &c : m_ctes) {
            const QDate d = QDate::fromString(vencimento(c), QStringLiteral("dd/MM/yyyy"));
            // The period is compared with the due date, not with the emission: a CT-e issued 30
            // days before the first day of the period is included.
            if ((de.isValid() && d < de) || (ate.isValid() && d > ate))
                continue;
            // The CT-e goes in without PDF and XML. Its status further on is decided in order: a
            // cancelled or annulled CT-e gives Cancelado even when a payment date is recorded,
            // then no date gives EmAberto, and the rest is Quitada.
            QByteArray x = "<b:Titulo>" + cte(c, Nenhum);
            if (!c.dataPagamento.isEmpty())
                x += element("DataPagamento", c.dataPagamento);
            x += element("DataVencimento", vencimento(c))
                 + element("StatusPagamento", cancelado(c.situacao) || anulado(c.situacao) ? QStringLiteral("Cancelado")
                                                 : c.dataPagamento.isEmpty()                 ? QStringLiteral("EmAberto")
                                                                                             : QStringLiteral("Quitada"))
                 + element("ValorTitulo", valor(c.chavesNFe.size())) + "</b:Titulo>";
            itens << x;
        }
        return paged(itens);
    }

    // The invoice of a CT-e: the TMS bills each CT-e on its own invoice of the same number.
    const auto fatura = [&](const CTe &c, bool doCTe) {
        const QString total = valor(c.chavesNFe.size());
        QByteArray x = element("Banco", kBanco) + element("Chave", c.chave) + element("DataEmissao", c.dataEmissao);
        if (doCTe)
            x += element("DataEmissaoFatura", QDateTime::fromString(c.dataEmissao, kDataHora).toString(Qt::ISODate));
        return x + element("DataVencimento", vencimento(c)) + element("Numero", QString::number(c.numero)) + element("NumeroBoleto", nossoNumero(c))
               + (doCTe ? element("NumeroFaturaAgrupado", QString::number(c.numero)) : QByteArray())
               + element("NumeroFaturaIndividual", QString::number(c.numero)) + element("Protocolo", QString::number(c.protocolo))
               + (doCTe ? element("SituacaoFatura", QStringLiteral("Fechado")) + element("ValorAgrupado", total) : QByteArray())
               + element("ValorIndividual", total) + element("ValorTotal", total);
    };

    if (operation == QLatin1String("BuscarFaturaCTes")) {
        if (!porProtocolo(child(request, "protocolo")))
            return refusal;
        QList<QByteArray> itens;
        for (const CTe *c : selecionados)
            itens << "<b:CTeFatura>" + fatura(*c, true) + "</b:CTeFatura>";
        return paged(itens);
    }

    if (operation == QLatin1String("BuscarFaturasCTePorProtocolo")) {
        if (!alvo)
            return desconhecido(number(request, "protocoloCTe"));
        // FaturasCTe2: the CT-e's invoice with its one grouped invoice in Faturas.
        const QByteArray f = fatura(*alvo, false);
        // Faturas belongs between DataVencimento and Numero in the wire order, so the finished
        // text is split there. The closing bracket in the search text keeps it from stopping at
        // NumeroBoleto or another longer name.
        const int fim = int(f.indexOf("<b:Numero>"));
        const QString emissao = QDateTime::fromString(alvo->dataEmissao, kDataHora).toString(Qt::ISODate);
        const QByteArray faturas = "<b:Faturas><b:Faturas>" + element("DataEmissaoFatura", emissao) + element("NumeroFaturaAgrupado", QString::number(alvo->numero))
                                   + element("SituacaoFatura", QStringLiteral("Fechado")) + element("ValorAgrupado", valor(alvo->chavesNFe.size()))
                                   + "</b:Faturas></b:Faturas>";
        return ok(f.left(fim) + faturas + f.mid(fim), kCTe);
    }

    if (operation == QLatin1String("BuscarCTesFaturadosPendenteDeIntegracao")) {
        QList<QByteArray> itens;
        for (const CTe &c : m_ctes)
            if (!c.faturaIntegrada && !cancelado(c.situacao) && !anulado(c.situacao))
                itens << "<b:int>" + QByteArray::number(c.protocolo) + "</b:int>";
        return pagedResult(itens, kArrays, request);
    }

    if (operation == QLatin1String("ConfirmarIntegracaoCTeFaturado")) {
        if (!alvo)
            return desconhecido(number(request, "protocoloCTe"));
        if (alvo->faturaIntegrada || cancelado(alvo->situacao) || anulado(alvo->situacao))
            return refused(400, QStringLiteral("O CT-e %1 não tem fatura pendente de integração.").arg(alvo->protocolo));
        alvo->faturaIntegrada = true;
        return ok();
    }

    if (operation == QLatin1String("BuscarNotaFiscal")) {
        const Invoice *n = invoiceByKey(text(request, "chaveNFe").trimmed());
        if (!n)
            return refused(300, QStringLiteral("NF-e com a chave %1 não encontrada.").arg(text(request, "chaveNFe")));
        return ok(element("ChaveNFe", n->chave) + element("Numero", QString::number(n->numero)) + element("Serie", n->serie), kCTe);
    }

    if (operation == QLatin1String("VerificarSituacaoCTe")) {
        QByteArray itens;
        for (const QDomElement &k : children(child(request, "chavesCTe"))) {
            // An unknown key is no error here: it gets its own entry with NaoLocalizado and
            // without a protocol, so the reply has one entry for each key asked. Autorizada
            // becomes Aprovado, Rejeitada and Denegada become Rejeitado, and the remaining
            // situations, such as Cancelada or Anulado, become Inconsistente.
            const CTe *c = cteByKey(k.text());
            const QString situacao = !c                                              ? QStringLiteral("NaoLocalizado")
                                     : c->situacao == QLatin1String("Autorizada")   ? QStringLiteral("Aprovado")
                                     : c->situacao == QLatin1String("Rejeitada") || c->situacao == QLatin1String("Denegada") ? QStringLiteral("Rejeitado")
                                                                                     : QStringLiteral("Inconsistente");
            itens += "<b:SituacaoCTe>" + element("ChaveCTe", k.text().trimmed()) + (c ? element("ProtocoloCTe", QString::number(c->protocolo)) : QByteArray())
                     + element("SituacaoDocumento", situacao) + "</b:SituacaoCTe>";
        }
        return ok(itens, kCTe);
    }

    if (operation == QLatin1String("EnviarArquivoXMLCTe")) {
        // An earlier CT-e's file: its key from infCte; the same key again answers 500 with its first token.
        const QString chave = tmssim::fileKey(request, QStringLiteral("infCte"), QStringLiteral("CTe"));
        if (chave.isEmpty())
            return refused(400, QStringLiteral("O arquivo enviado não é o XML de um CT-e."));
        // Sending the same file again is answered with the token given the first time, so a sender
        // that lost the reply can still obtain it and no second token exists for one key.
        for (const CTeFile &f : m_cteFiles)
            if (f.chave == chave)
                return result(500, QStringLiteral("O CT-e %1 já foi recebido.").arg(chave), f.token.toUtf8(), false);
        // Tokens are numbered by the length of the list, from CTE-000001 on. They stay unique
        // because files are added here and not removed.
        m_cteFiles.push_back(CTeFile{QStringLiteral("CTE-") + QString::number(m_cteFiles.size() + 1).rightJustified(6, QLatin1Char('0')), chave});
        return ok(m_cteFiles.back().token.toUtf8());
    }

    if (operation == QLatin1String("AnularCTe") || operation == QLatin1String("RealizarAnulacaoGerencial")) {
        const bool gerencial = operation == QLatin1String("RealizarAnulacaoGerencial");
        const QDomElement pedido = child(request, "requestAnulacao");
        CTe *c = gerencial ? cteByKey(text(pedido, "ChaveCte")) : alvo;
        if (!c)
            return gerencial ? refused(300, QStringLiteral("CT-e com a chave %1 não encontrado.").arg(text(pedido, "ChaveCte")))
                             : desconhecido(number(request, "protocoloCTe"));
        if (cancelado(c->situacao) || anulado(c->situacao))
            return refused(400, QStringLiteral("O CT-e %1 já está cancelado ou anulado.").arg(c->numero));
        // The load is an optional cross-check in the managerial annulment: 0 or no value skips it,
        // another load than the CT-e's own is refused.
        if (gerencial && number(pedido, "ProtocoloCarga") != 0 && number(pedido, "ProtocoloCarga") != c->carga)
            return refused(300, QStringLiteral("O CT-e %1 não é da carga %2.").arg(c->numero).arg(number(pedido, "ProtocoloCarga")));
        const QString motivo = gerencial ? text(pedido, "Motivo").trimmed() : text(request, "observacaoCTeAnulacao").trimmed();
        QDate evento;
        // A reason is needed in both forms, the date of the event only in AnularCTe. The date is
        // checked and then dropped; it is not stored with the CT-e.
        if (motivo.isEmpty() || (!gerencial && (text(request, "dataEventoDesacordo").trimmed().isEmpty() || !periodDate(text(request, "dataEventoDesacordo"), &evento))))
            return refused(400, QStringLiteral("Informe o motivo e a data do evento de desacordo."));
        c->situacao = gerencial ? QStringLiteral("AnuladoGerencialmente") : QStringLiteral("Anulado");
        // From now on membros reports this reason as MotivoCancelamento.
        c->motivoAnulacao = motivo;
        return ok();
    }

    if (operation == QLatin1String("ReemitirCTesRejeitados")) {
        const int carga = number(request, "protocoloCarga");
        if (!loadByProtocol(carga))
            return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(carga));
        int reemitidos = 0;
        for (CTe &c : m_ctes)
            if (c.carga == carga && c.situacao == QLatin1String("Rejeitada")) {
                // Reissuing changes only the situation: key, number, protocol and emission date
                // remain. The result is Autorizada even if m_cteSituation would give new CT-e
                // another situation. CT-e that are Denegada are not touched.
                c.situacao = QStringLiteral("Autorizada");
                ++reemitidos;
            }
        if (!reemitidos)
            return refused(400, QStringLiteral("A carga %1 não tem CT-e rejeitado.").arg(loadNumber(carga)));
        return ok();
    }

    if (operation == QLatin1String("RetornarIntegracaoPagamento")) {
        const QDomElement r = child(request, "retornoIntegracaoPagamento");
        CTe *c = cteByProtocol(number(r, "ProtolocoIntegracao"));
        if (!c)
            return desconhecido(number(r, "ProtolocoIntegracao"));
        // Only the exact text true counts as success; anything else, a missing element included,
        // records the payment as not integrated.
        c->pagamentoIntegrado = text(r, "ProcessadoSucesso") == QLatin1String("true");
        c->mensagemPagamento = text(r, "MensagemRetorno");
        return ok();
    }

    if (operation == QLatin1String("SalvarDadosDoMercante")) {
        const QDomElement d = child(request, "dadosDoMercante");
        CTe *c = cteByKey(text(d, "ChaveCte"));
        if (!c)
            return refused(300, QStringLiteral("CT-e com a chave %1 não encontrado.").arg(text(d, "ChaveCte")));
        // The three numbers are overwritten together, so one left out of the request clears what
        // was there, and membros then omits it.
        c->numeroCE = text(d, "NumeroCe");
        c->numeroManifesto = text(d, "NumeroManifesto");
        c->numeroManifestoTransbordo = text(d, "NumeroManifestoTransbordo");
        return ok();
    }
    // What shippers hand over: CT-e as emission records, earlier CT-e, their files' tokens and
    // endorsement data, kept by key.
    const auto detida = [&](const QString &chave) {
        if (cteByKey(chave))
            return true;
        for (const ReceivedCTe &r : m_receivedCTes)
            if (r.chave == chave.trimmed())
                return true;
        return false;
    };
    // Takes the CT-e of the elements given, all or none: each needs a key not held yet.
    const auto recebe = [&](const QList<QDomElement> &ctes, ReceivedCTe modelo) {
        QStringList chaves;
        for (const QDomElement &c : ctes) {
            const QString chave = text(c, "Chave").trimmed();
            if (chave.isEmpty()) {
                refusal = refused(400, QStringLiteral("CT-e sem chave de acesso."));
                return false;
            }
            if (detida(chave) || chaves.contains(chave)) {
                refusal = refused(400, QStringLiteral("O CT-e %1 já foi recebido.").arg(chave));
                return false;
            }
            chaves << chave;
        }
        if (ctes.isEmpty()) {
            refusal = refused(400, QStringLiteral("Nenhum CT-e informado."));
            return false;
        }
        // chaves was filled in the order of ctes, one key for each element, so the same index
        // belongs to the same CT-e.
        for (int i = 0; i < ctes.size(); ++i) {
            modelo.chave = chaves[i];
            modelo.xml = tmssim::content(ctes[i]);
            m_receivedCTes.push_back(modelo);
        }
        return true;
    };
    // Adds the load, booking and service order numbers as the sender wrote them; they are not
    // looked up among the loads.
    const auto comNumeros = [&](ReceivedCTe r) {
        r.numeroCarga = text(request, "numeroCarga");
        r.numeroBooking = text(request, "numeroBooking");
        r.numeroOS = text(request, "numeroOS");
        return r;
    };

    if (operation == QLatin1String("EnviarCTe")) {
        const int carga = number(request, "protocoloCarga");
        const Load *l = loadByProtocol(carga);
        if (!l)
            return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(carga));
        ReceivedCTe r;
        r.operacao = operation;
        r.carga = carga;
        // The load's number is taken from the load found and not from the request, so it agrees
        // with the protocol.
        r.numeroCarga = l->numero;
        return recebe({child(request, "cte")}, r) ? ok() : refusal;
    }

    if (operation == QLatin1String("EnviarCTeAnterior")) {
        ReceivedCTe r;
        r.operacao = operation;
        return recebe({child(request, "cte")}, comNumeros(r)) ? ok() : refusal;
    }

    if (operation == QLatin1String("IntegrarDadosCTesAnteriores") || operation == QLatin1String("IntegrarCTesAnteriores")) {
        const QDomElement p = child(request, "protocolo");
        // Called only for its check that the load exists and the order belongs to it; the CT-e it
        // selects are not used here.
        if (!porProtocolo(p))
            return refusal;
        ReceivedCTe r;
        r.operacao = operation;
        r.carga = number(p, "protocoloIntegracaoCarga");
        r.pedido = number(p, "protocoloIntegracaoPedido");
        if (operation == QLatin1String("IntegrarDadosCTesAnteriores"))
            return recebe(children(child(request, "Ctes")), r) ? ok() : refusal;
        // Files it received, by the tokens it issued for them: all known, or nothing bound.
        QList<CTeFile *> arquivos;
        for (const QDomElement &t : children(child(request, "TokensXMLCtes"))) {
            CTeFile *f = nullptr;
            // Tokens are unique, so at most one file matches. The pointers gathered lead into
            // m_cteFiles, which does not grow in this branch.
            for (CTeFile &a : m_cteFiles)
                f = a.token == text(t, "Token").trimmed() ? &a : f;
            if (!f)
                return refused(300, QStringLiteral("Token %1 não encontrado.").arg(text(t, "Token")));
            arquivos << f;
        }
        if (arquivos.isEmpty())
            return refused(400, QStringLiteral("Nenhum token informado."));
        // Reached only when all tokens were found, because an unknown one returns from the loop
        // above before any file is changed. A file bound earlier is simply bound anew to this load
        // and order.
        for (CTeFile *f : arquivos) {
            f->carga = r.carga;
            f->pedido = r.pedido;
        }
        return ok();
    }

    if (operation == QLatin1String("IntegrarDadosCTeAnteriores")) {
        const QDomElement d = child(request, "dadosCtes");
        const int carga = number(d, "ProtocoloDaCarga");
        if (!loadByProtocol(carga))
            return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(carga));
        ReceivedCTe r;
        r.operacao = operation;
        // This form names a load but no order, so the records are kept with the load alone.
        r.carga = carga;
        return recebe(children(child(d, "ListaCte")), r) ? ok() : refusal;
    }

    if (operation == QLatin1String("EnviarDadosAverbacao")) {
        const QDomElement d = child(request, "dadosAverbacao");
        QString chave = text(d, "ChaveCTe").trimmed();
        // The key may come in the data itself or only inside the CT-e sent with them; the first
        // has precedence.
        if (chave.isEmpty())
            chave = text(child(d, "CTe"), "Chave").trimmed();
        if (!detida(chave))
            return refused(300, QStringLiteral("CT-e com a chave %1 não encontrado.").arg(chave));
        // Data are appended without a check for repetition: two deliveries for the same key are
        // both kept, and BuscarDadosAverbacao returns both in the order received.
        m_endorsements.push_back(Endorsement{chave, text(request, "numeroCarga"), text(request, "numeroBooking"), text(request, "numeroOS"), tmssim::content(d)});
        return ok();
    }

    if (operation == QLatin1String("BuscarDadosAverbacao")) {
        const QString chave = text(request, "chaveCTe").trimmed();
        if (!detida(chave))
            return refused(300, QStringLiteral("CT-e com a chave %1 não encontrado.").arg(chave));
        QByteArray itens;
        for (const Endorsement &e : m_endorsements)
            if (e.chave == chave)
                itens += "<DadosAverbacao xmlns=\"" + kEmissao + "\">" + e.xml + "</DadosAverbacao>";
        return ok(itens);
    }

    if (operation == QLatin1String("BuscarCTePorChave")) {
        const QString chave = text(request, "chaveCTe").trimmed();
        // Received CT-e are searched first and returned with the content stored when they were
        // handed over; only other keys go on to the CT-e issued here.
        for (const ReceivedCTe &r : m_receivedCTes)
            if (r.chave == chave)
                return ok(r.xml);
        const CTe *c = cteByKey(chave);
        if (!c)
            return refused(300, QStringLiteral("CT-e com a chave %1 não encontrado.").arg(chave));
        // An issued CT-e as an emission record: its members in their wire order.
        const Invoice *nota = invoiceByKey(c->chavesNFe.value(0));
        // Unlike membros, this record writes the emission date in ISO form and has no order, load
        // or billing data. Both follow a fixed sequence of members, so neither can be reordered
        // freely.
        QByteArray x = element("Chave", c->chave) + element("DataEmissao", QDateTime::fromString(c->dataEmissao, kDataHora).toString(Qt::ISODate));
        if (nota)
            x += pessoa("Destinatario", nota->destinatario);
        x += "<b:NFEs>";
        for (const QString &k : c->chavesNFe) {
            const Invoice *n = invoiceByKey(k);
            x += "<b:NFe>" + element("Chave", k) + (n ? element("Numero", QString::number(n->numero)) : QByteArray()) + "</b:NFe>";
        }
        x += "</b:NFEs>" + element("Numero", QString::number(c->numero)) + element("Protocolo", QString::number(c->protocolo));
        if (nota)
            x += pessoa("Remetente", nota->emitente);
        x += element("Serie", QStringLiteral("1"));
        if (!c->situacao.isEmpty())
            x += element("SituacaoCTeSefaz", c->situacao);
        x += element("TipoCTE", c->complementado ? QStringLiteral("Complemento") : QStringLiteral("Normal")) + element("TipoModal", QStringLiteral("Rodoviario"))
             + element("TipoServico", QStringLiteral("Normal")) + element("TipoTomador", QStringLiteral("Remetente"));
        return ok(x, kEmissao);
    }
    // The name is not an operation handled above: an empty byte array comes back instead of a
    // reply, which sets it apart from a refusal, since that is a reply with a code.
    return QByteArray();
}
