// The invoice service of the transport-management simulator: the NF-e files it was sent, the
// tokens it issued and what they are bound to, the stub and occurrence images and the stubs of
// its invoices, answered as the service's data contract writes them. Loads and orders are those
// of the loads service.
#include "TmsSimulator.h"
#include "TmsSimulatorXml.h"

#include <QDateTime>
#include <QDomDocument>
#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace {

using tmssim::child;
using tmssim::children;
using tmssim::element;
using tmssim::find;
using tmssim::number;
using tmssim::periodDate;
using tmssim::text;

// The item namespaces go to the result and page builders together with XML already written under
// the b: prefix. kNs must stay first: globals in one source file are initialised in order of
// definition, and the others are built from it.
const QByteArray kNs = "http://schemas.datacontract.org/2004/07/";
const QByteArray kCarga = kNs + "Dominio.ObjetosDeValor.WebService.Carga";
const QByteArray kNFe = kNs + "Dominio.ObjetosDeValor.Embarcador.NFe";
const QByteArray kDadosNFe = kNs + "Dominio.ObjetosDeValor.WebService.NFe";
const QByteArray kPessoas = kNs + "Dominio.ObjetosDeValor.Embarcador.Pessoas";

// One entry per child in document order. A child without text still adds an empty string, so a
// blank key in a list is kept and later fails its lookup instead of vanishing.
QStringList texts(const QDomElement &list)
{
    QStringList out;
    for (const QDomElement &c : children(list))
        out << c.text().trimmed();
    return out;
}

// A party of the NF-e: its CNPJ, or its CPF.
QString party(const QDomElement &e)
{
    const QString cnpj = text(e, "CNPJ");
    return cnpj.isEmpty() ? text(e, "CPF") : cnpj;
}

// A party as the service writes one (Pessoa2, only its CPFCNPJ).
QByteArray pessoa(const QByteArray &name, const QString &cpfCnpj)
{
    // The c: prefix is declared on the element itself, while b: must already be bound by whatever
    // encloses it. The value is escaped but the name is not, so callers pass a fixed element name.
    return "<b:" + name + " xmlns:c=\"" + kPessoas + "\"><c:CPFCNPJ>" + cpfCnpj.toHtmlEscaped().toUtf8() + "</c:CPFCNPJ></b:" + name + ">";
}

QString extensionOf(const QByteArray &image)
{
    // Judged by the leading bytes, since no file name comes with an image. The hex escape ends at
    // P, which is no hex digit, so the literal is the byte 0x89 followed by PNG.
    if (image.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (image.startsWith("\xFF\xD8"))
        return QStringLiteral("jpg");
    if (image.startsWith("%PDF"))
        return QStringLiteral("pdf");
    // Also the answer for images shorter than a signature.
    return QStringLiteral("bin");
}

}  // namespace

// Returns a pointer into m_invoices, or null when nothing matches or the key is empty. The pointer
// holds only until the vector grows or an element is erased, so finish adding invoices before
// collecting pointers.
TmsSimulator::Invoice *TmsSimulator::invoiceByKey(const QString &chave)
{
    for (Invoice &n : m_invoices)
        if (!chave.isEmpty() && n.chave == chave)
            return &n;
    return nullptr;
}

// A protocol of zero or below finds nothing, even if some invoice were to hold 0, so 0 can stand
// for "none given" in requests.
TmsSimulator::Invoice *TmsSimulator::invoiceByProtocol(int protocolo)
{
    for (Invoice &n : m_invoices)
        if (protocolo > 0 && n.protocolo == protocolo)
            return &n;
    return nullptr;
}

// An empty token is refused a match, so a request without a token does not pick up an invoice
// whose token is empty.
TmsSimulator::Invoice *TmsSimulator::invoiceByToken(const QString &token)
{
    for (Invoice &n : m_invoices)
        if (!token.isEmpty() && n.token == token)
            return &n;
    return nullptr;
}

// Registers one NF-e file and answers with the token that the integration calls later exchange for
// the invoice. The invoice is not tied to a load here; that happens in nfeResult through bind.
QByteArray TmsSimulator::receiveInvoiceFile(const QByteArray &file)
{
    const QString xml = tmssim::fileText(file);
    QDomDocument doc;
    QDomElement inf;
    // Namespace processing is switched on because localName() is empty without it. The infNFe
    // element may be the root or lie deeper, as in a file that wraps the invoice. If parsing
    // fails, inf stays null, its Id reads as empty and the file is refused with 400.
    if (doc.setContent(xml, true))
        inf = doc.documentElement().localName() == QLatin1String("infNFe") ? doc.documentElement() : find(doc.documentElement(), QStringLiteral("infNFe"));
    // The Id is the letters NFe followed by exactly 44 digits, and the capture keeps just the
    // digits. Any other form gives an empty capture, which is the one test for "not an NF-e".
    static const QRegularExpression id(QStringLiteral("^NFe(\\d{44})$"));
    const QString chave = id.match(inf.attribute(QStringLiteral("Id"))).captured(1);
    if (chave.isEmpty())
        return result(400, QStringLiteral("O arquivo enviado não é o XML de uma NF-e."), QByteArray(), false);
    // A repeated key adds nothing. The 500 answer still carries the token issued the first time,
    // so a sender that lost it can go on.
    if (const Invoice *first = invoiceByKey(chave))
        return result(500, QStringLiteral("A NF-e %1 já foi recebida.").arg(chave), first->token.toUtf8(), false);
    Invoice n;
    n.chave = chave;
    const QDomElement ide = child(inf, "ide");
    n.numero = number(ide, "nNF");
    n.serie = text(ide, "serie");
    n.dataEmissao = text(ide, "dhEmi");
    n.emitente = party(child(inf, "emit"));
    n.destinatario = party(child(inf, "dest"));
    // The counter is raised before use and padded to six digits: 7 gives NFE-000007, while 1234567
    // keeps all its digits. It is separate from the list size, so erasing an invoice does not
    // bring an old token back.
    n.token = QStringLiteral("NFE-") + QString::number(++m_nfeTokens).rightJustified(6, QLatin1Char('0'));
    n.protocolo = firstInvoiceProtocol() + int(m_invoices.size());
    m_invoices.push_back(n);
    return result(200, QString(), n.token.toUtf8(), true);
}

// Answers one operation, chosen by its name. The lambdas ahead of the branches share load, pedido
// and notas by reference: resolve sets the first two, byTokens or byItems fills notas, and bind
// reads all three. A branch must therefore run them in that order and return the refusal as soon
// as one of them fails.
QByteArray TmsSimulator::nfeResult(const QString &operation, const QDomElement &request)
{
    const auto refused = [](int codigo, const QString &mensagem) { return result(codigo, mensagem, QByteArray(), false); };
    // Without arguments the answer's object is the plain value true. An object made of b: elements
    // needs its namespace passed as well.
    const auto ok = [](const QByteArray &objeto = QByteArrayLiteral("true"), const QByteArray &ns = QByteArray()) {
        return result(200, QString(), objeto, true, ns);
    };
    // Here the caller sets the window itself, whereas paged hands the request to pagedResult.
    const auto page = [](const QList<QByteArray> &items, const QByteArray &itemNs, qsizetype inicio, qsizetype limite) {
        return pageResult(items, itemNs, inicio, limite);
    };
    const auto paged = [&](const QList<QByteArray> &items, const QByteArray &itemNs) { return pagedResult(items, itemNs, request); };
    // In a load's pedidos, second is the order's protocol and first its shipper number. An order
    // protocol of 0 belongs to no load.
    const auto loadOfOrder = [this](int pedido) -> Load * {
        for (Load &l : m_loads)
            for (const auto &o : l.pedidos)
                if (pedido > 0 && o.second == pedido)
                    return &l;
        return nullptr;
    };
    // The load and order of a protocol: an unknown load, or an order that is not the load's,
    // is refused (300); without an order the whole load is meant where that is allowed.
    Load *load = nullptr;
    // Stays 0 when no order is named. bind then stores that 0 in the invoice, where it means bound
    // to the load as a whole.
    int pedido = 0;
    // load and pedido are written even when the result is false, and load may then be null or a
    // cancelled load. The caller has to return the refusal and not go on to bind.
    const auto resolve = [&](const QDomElement &p, bool orderRequired, QByteArray *refusal) {
        const int carga = number(p, "protocoloIntegracaoCarga");
        pedido = number(p, "protocoloIntegracaoPedido");
        load = loadByProtocol(carga);
        if (!load) {
            *refusal = refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(carga));
            return false;
        }
        bool found = false;
        for (const auto &o : load->pedidos)
            found = found || o.second == pedido;
        // For a load with orders 11 and 12, order 12 passes and 13 is refused. Order 0 passes when
        // orderRequired is false and is refused when it is true.
        if ((pedido != 0 || orderRequired) && !found) {
            *refusal = refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado na carga %2.").arg(pedido).arg(load->numero));
            return false;
        }
        // Checked last, so a wrong order on a cancelled load is reported as an unknown order (300)
        // and not as a cancelled load (400).
        if (load->situacao == QLatin1String("Cancelada")) {
            *refusal = refused(400, QStringLiteral("A carga %1 está cancelada.").arg(load->numero));
            return false;
        }
        return true;
    };
    // Binds the invoices to the load and order, all or none: a cancelled invoice is refused
    // (400), one already bound, or given twice, answers 500.
    const auto bind = [&](const QList<Invoice *> &notas) {
        // load must already be set. This first pass only checks, so a refusal on the last invoice
        // leaves the earlier ones untouched. The set is needed because carga is not written until
        // the second pass: without it, an invoice listed twice would look free both times.
        QSet<int> seen;
        for (const Invoice *n : notas) {
            if (n->cancelada)
                return refused(400, QStringLiteral("A NF-e %1 está cancelada.").arg(n->chave));
            // The message names the load the invoice is already bound to, or the target load when
            // the invoice is free but repeated in this list.
            if (n->carga != 0 || seen.contains(n->protocolo))
                return refused(500, QStringLiteral("A NF-e %1 já está vinculada à carga %2.")
                                        .arg(n->chave, n->carga ? loadByProtocol(n->carga)->numero : load->numero));
            seen.insert(n->protocolo);
        }
        // Reached once every invoice has passed. A pedido of 0 is stored as it is.
        for (Invoice *n : notas) {
            n->carga = load->protocolo;
            n->pedido = pedido;
        }
        return ok();
    };
    // The invoices of tokens issued here: a token never issued answers 300.
    QList<Invoice *> notas;
    const auto byTokens = [&](const QList<QDomElement> &tokens, QByteArray *refusal) {
        // Clearing first drops what an earlier call collected. An empty list of tokens returns
        // true with notas empty, so callers that take a list must test for that; callers that pass
        // a single element get exactly one invoice on success.
        notas.clear();
        for (const QDomElement &t : tokens) {
            Invoice *n = invoiceByToken(text(t, "Token"));
            if (!n) {
                *refusal = refused(300, QStringLiteral("Token de NF-e não encontrado: %1.").arg(text(t, "Token")));
                return false;
            }
            notas.append(n);
        }
        return true;
    };
    // Invoices given in full (NotaFiscal4 items), by key or protocol: an unknown one answers 300.
    const auto byItems = [&](const QDomElement &list, QByteArray *refusal) {
        // The protocol is tried whenever the key finds nothing, including when a key was given but
        // is unknown. Unlike byTokens, an empty list is refused here, so callers can rely on at
        // least one invoice.
        notas.clear();
        for (const QDomElement &i : children(list)) {
            Invoice *n = invoiceByKey(text(i, "Chave"));
            if (!n)
                n = invoiceByProtocol(number(i, "Protocolo"));
            if (!n) {
                *refusal = refused(300, QStringLiteral("NF-e não encontrada: %1.").arg(text(i, "Chave")));
                return false;
            }
            notas.append(n);
        }
        if (notas.isEmpty()) {
            *refusal = refused(400, QStringLiteral("Nenhuma nota fiscal informada."));
            return false;
        }
        return true;
    };
    // The elements stand in alphabetical order, the order in which data contract serialization
    // expects members; a new one must be put in its alphabetical place or a reader may skip it.
    // The CT-e key and the control number are left out when empty.
    const auto notaFiscal = [&](const Invoice &n) {
        QByteArray x = "<b:NotaFiscal>" + element("Chave", n.chave);
        if (!n.chaveCTe.isEmpty())
            x += element("ChaveCTe", n.chaveCTe);
        x += element("DataEmissao", n.dataEmissao) + pessoa("Destinatario", n.destinatario) + pessoa("Emitente", n.emitente)
             + element("Numero", QString::number(n.numero));
        if (!n.numeroControle.isEmpty())
            x += element("NumeroControleCliente", n.numeroControle);
        return x + element("Protocolo", QString::number(n.protocolo)) + element("Serie", n.serie)
               + element("SituacaoNFeSefaz", n.cancelada ? QStringLiteral("Cancelada") : QStringLiteral("Autorizada")) + "</b:NotaFiscal>";
    };
    // An invoice keeps the token of its stub image, not the bytes. Null means no image has been
    // attached yet.
    const auto imageOf = [this](const Invoice &n) -> const Image * {
        for (const Image &i : m_images)
            if (!n.imagem.isEmpty() && i.token == n.imagem)
                return &i;
        return nullptr;
    };
    // Without an image the element for the bytes and the one for the file name are still written,
    // but empty. With one, the name is the invoice key plus the extension found from the content,
    // so a PNG stub becomes the key followed by .png. Both situations follow digitalizado, and the
    // elements are in alphabetical order here too.
    const auto canhoto = [&](const Invoice &n) {
        const Image *img = imageOf(n);
        return "<b:Canhoto>" + element("ChaveAcesso", n.chave) + element("DataEntregaNota", n.dataEntrega)
               + element("ImagemCanhotoBase64", img ? QString::fromLatin1(img->bytes.toBase64()) : QString())
               + element("Latitude", n.latitude) + element("Longitude", n.longitude)
               + element("NomeImagemCanhoto", img ? n.chave + QLatin1Char('.') + extensionOf(img->bytes) : QString())
               + element("Protocolo", QString::number(n.protocolo))
               + element("SituacaoCanhoto", n.digitalizado ? QStringLiteral("RecebidoCliente") : QStringLiteral("Pendente"))
               + element("SituacaoDigitalizacaoCanhoto", n.digitalizado ? QStringLiteral("Digitalizado") : QStringLiteral("PendenteDigitalizacao"))
               + element("TipoCanhoto", QStringLiteral("NFe")) + "</b:Canhoto>";
    };
    // Accepts null, so callers can pass the result of a lookup straight in. The second argument is
    // what the caller searched by and is used for the message alone. An unknown invoice and one
    // with no image both answer 300, with different texts.
    const auto stubFile = [&](Invoice *n, const QString &what) {
        if (!n)
            return refused(300, QStringLiteral("Canhoto não encontrado: %1.").arg(what));
        const Image *img = imageOf(*n);
        if (!img)
            return refused(300, QStringLiteral("O canhoto da NF-e %1 ainda não foi digitalizado.").arg(n->chave));
        return ok(element("Arquivo", QString::fromLatin1(img->bytes.toBase64())) + element("Extensao", extensionOf(img->bytes)), kNFe);
    };
    // The number comes from the count of images of both kinds, taken before the new one is added:
    // a first stub image gets IMG-000001 and an occurrence image sent next gets OCO-000002.
    const auto newImage = [&](bool ocorrencia, const QByteArray &bytes) {
        Image i;
        i.ocorrencia = ocorrencia;
        i.bytes = bytes;
        i.token = (ocorrencia ? QStringLiteral("OCO-") : QStringLiteral("IMG-")) + QString::number(m_images.size() + 1).rightJustified(6, QLatin1Char('0'));
        m_images.push_back(i);
        return i.token;
    };
    // The kind must match as well as the token, so an occurrence image cannot be attached as a
    // stub, nor the reverse.
    const auto imageByToken = [this](const QString &token, bool ocorrencia) -> Image * {
        for (Image &i : m_images)
            if (!token.isEmpty() && i.token == token && i.ocorrencia == ocorrencia)
                return &i;
        return nullptr;
    };
    QByteArray refusal;

    // Both names are served alike. The file arrives as base64 text and is decoded before it is
    // read as XML.
    if (operation == QLatin1String("EnviarArquivoXMLNFe") || operation == QLatin1String("EnviarXMLNotaFiscal"))
        return receiveInvoiceFile(QByteArray::fromBase64(text(request, "arquivo").toLatin1()));

    // Stores the bytes and answers with the image's token. Nothing is linked yet: a stub image is
    // tied to its invoice by EnviarImagemCanhoto, and an occurrence image gets its number from
    // EnviarImagemOcorrencia.
    if (operation == QLatin1String("EnviarStreamImagemCanhoto") || operation == QLatin1String("EnviarStreamImagemOcorrencia")) {
        const QByteArray bytes = QByteArray::fromBase64(text(request, "imagem").toLatin1());
        // Text that decodes to nothing counts as empty. The check comes before newImage, so a
        // refused upload uses up no token number.
        if (bytes.isEmpty())
            return refused(400, QStringLiteral("A imagem enviada está vazia."));
        return ok(newImage(operation == QLatin1String("EnviarStreamImagemOcorrencia"), bytes).toUtf8());
    }

    if (operation == QLatin1String("EnviarImagemCanhotoLeituraOCR")) {
        Image *i = imageByToken(text(request, "tokenImagem"), false);
        if (!i)
            return refused(300, QStringLiteral("Imagem de canhoto não encontrada: %1.").arg(text(request, "tokenImagem")));
        // Just marks the image; no invoice is looked up or changed.
        i->ocr = true;
        return ok();
    }

    if (operation == QLatin1String("EnviarImagemCanhoto")) {
        if (!imageByToken(text(request, "tokenImagem"), false))
            return refused(300, QStringLiteral("Imagem de canhoto não encontrada: %1.").arg(text(request, "tokenImagem")));
        Invoice *n = invoiceByKey(text(request, "chaveNFe"));
        // Number, series and issuer are a fallback for a request without a key; a key that is
        // given but unknown is not retried this way. The first match wins, because n is no longer
        // null afterwards. The series is compared as a number, so 001 on the invoice equals 1 in
        // the request.
        for (Invoice &o : m_invoices)
            if (!n && text(request, "chaveNFe").isEmpty() && o.numero == number(request, "numeroNota")
                && o.serie.toInt() == number(request, "serieNota") && o.emitente == text(request, "cnpjCpfEmissor"))
                n = &o;
        // A canhoto other than 0 must be the protocol of the invoice found; 0 skips this
        // cross-check.
        if (!n || (number(request, "canhoto") != 0 && number(request, "canhoto") != n->protocolo))
            return refused(300, QStringLiteral("NF-e do canhoto não encontrada."));
        n->imagem = text(request, "tokenImagem");
        n->dataEntrega = text(request, "dataEntregaNotaCliente");
        n->latitude = text(request, "latitude");
        n->longitude = text(request, "longitude");
        n->digitalizado = true;
        // A new image voids both earlier confirmations, so the invoice shows up again in the list
        // of digitized stubs and in the list of confirmed receipts.
        n->digitalizacaoConfirmada = n->recebimentoConfirmado = false;
        return ok();
    }

    // Does in one call what the upload and EnviarImagemCanhoto do in two: it stores the image and
    // links it to the invoice, found by key or else by protocol.
    if (operation == QLatin1String("EnviarDigitalizacaoCanhoto")) {
        const QDomElement c = child(request, "canhotoIntegracao");
        Invoice *n = invoiceByKey(text(c, "ChaveAcesso"));
        if (!n)
            n = invoiceByProtocol(number(c, "Protocolo"));
        if (!n)
            return refused(300, QStringLiteral("NF-e do canhoto não encontrada: %1.").arg(text(c, "ChaveAcesso")));
        const QByteArray bytes = QByteArray::fromBase64(text(c, "ImagemCanhotoBase64").toLatin1());
        // Tested before the image is stored or the invoice touched, so a refused call leaves an
        // earlier stub in place.
        if (bytes.isEmpty())
            return refused(400, QStringLiteral("A imagem do canhoto está vazia."));
        n->imagem = newImage(false, bytes);
        n->dataEntrega = text(c, "DataEntregaNota");
        n->latitude = text(c, "Latitude");
        n->longitude = text(c, "Longitude");
        n->digitalizado = true;
        n->digitalizacaoConfirmada = n->recebimentoConfirmado = false;
        return ok();
    }

    if (operation == QLatin1String("EnviarImagemOcorrencia")) {
        Image *i = imageByToken(text(request, "tokenImagem"), true);
        if (!i)
            return refused(300, QStringLiteral("Imagem de ocorrência não encontrada: %1.").arg(text(request, "tokenImagem")));
        // The number is stored on the image as given, without being looked up; sending the token
        // again overwrites it.
        i->numeroOcorrencia = number(request, "ocorrencia");
        return ok();
    }

    if (operation == QLatin1String("BuscarCargasAguardandoNotasFiscais")) {
        // The closed loads' orders that no invoice is bound to, not cancelled nor confirmed.
        const QString tipo = text(request, "codigoTipoOperacao").trimmed();
        QList<QByteArray> itens;
        for (const Load &l : m_loads) {
            if (!l.fechada || l.situacao == QLatin1String("Cancelada") || (!tipo.isEmpty() && l.tipoOperacao != tipo))
                continue;
            for (const auto &o : l.pedidos) {
                bool bound = false;
                // An invoice bound with order 0 covers every order of its load. With load 5
                // holding orders 11 and 12, an invoice bound to 5 and 0 hides both orders, while
                // one bound to 5 and 11 leaves 12 in the list.
                for (const Invoice &n : m_invoices)
                    bound = bound || (n.carga == l.protocolo && (n.pedido == o.second || n.pedido == 0));
                if (bound || m_ordersConfirmed.contains(o.second) || m_ordersCancelled.contains(o.second))
                    continue;
                itens << "<b:Protocolos>" + element("protocoloIntegracaoCarga", QString::number(l.protocolo))
                             + element("protocoloIntegracaoPedido", QString::number(o.second)) + "</b:Protocolos>";
            }
        }
        return paged(itens, kCarga);
    }

    if (operation == QLatin1String("ConfirmarRecebimentoCargaAguardandoNotasFiscais")) {
        if (!resolve(child(request, "protocolo"), false, &refusal))
            return refusal;
        // Without an order, all orders of the load are confirmed. The contains test keeps each
        // order in the list once, so repeating the call changes nothing.
        for (const auto &o : load->pedidos)
            if ((pedido == 0 || o.second == pedido) && !m_ordersConfirmed.contains(o.second))
                m_ordersConfirmed.append(o.second);
        return ok();
    }

    // Takes back the confirmation for all the load's orders, so those still without invoices are
    // listed as waiting again.
    if (operation == QLatin1String("SolicitarNotasFiscais")) {
        Load *l = loadByProtocol(number(request, "protocoloCarga"));
        if (!l)
            return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(number(request, "protocoloCarga")));
        for (const auto &o : l->pedidos)
            m_ordersConfirmed.removeAll(o.second);
        return ok();
    }

    if (operation == QLatin1String("IntegrarNotasFiscais") || operation == QLatin1String("IntegrarNotasFiscaisComAverbacaoeValePedagio")) {
        // An order is required here. The two steps must run in this sequence and stop at the first
        // failure, since both write the same refusal.
        if (!resolve(child(request, "protocolo"), true, &refusal) || !byTokens(children(child(request, "TokensXMLNotasFiscais")), &refusal))
            return refusal;
        if (notas.isEmpty())
            return refused(400, QStringLiteral("Nenhum token de NF-e informado."));
        const QByteArray r = bind(notas);
        // bind reports its outcome only as the finished answer, so success is read from the code
        // inside that XML. A change to how result writes CodigoMensagem or its prefix has to be
        // made here and in IntegrarDadosNotasFiscais too. The endorsement and toll data are stored
        // only after a successful binding.
        if (r.contains("<a:CodigoMensagem>200<"))
            for (Invoice *n : notas) {
                n->averbacao = text(child(request, "Averbacao"), "NumeroAverbacao");
                n->valePedagio = text(child(request, "ValePedagio"), "NumeroComprovante");
            }
        return r;
    }

    if (operation == QLatin1String("IntegrarNotaFiscal")) {
        if (!byTokens({child(request, "tokenXML")}, &refusal))
            return refusal;
        // Binds nothing: it exchanges the token for the invoice's protocol. first() is valid
        // because one token was passed and byTokens succeeded.
        return ok(QByteArray::number(notas.first()->protocolo));
    }

    if (operation == QLatin1String("IntegrarNotaFiscalPorPedido")) {
        const QDomElement p = child(request, "Pedido");
        pedido = number(p, "Protocolo");
        load = loadOfOrder(pedido);
        // Tried when the protocol found no load. The first order with the given shipper number
        // sets load, which turns off the condition for the rest of the loop, and pedido becomes
        // that order's own protocol so that bind stores the right one.
        for (Load &l : m_loads)
            for (const auto &o : l.pedidos)
                if (!load && !text(p, "NumeroPedidoEmbarcador").isEmpty() && o.first == text(p, "NumeroPedidoEmbarcador")) {
                    load = &l;
                    pedido = o.second;
                }
        if (!load)
            return refused(300, QStringLiteral("Pedido não encontrado: %1.").arg(pedido ? QString::number(pedido) : text(p, "NumeroPedidoEmbarcador")));
        if (!byTokens({child(request, "TokenXMLNotaFiscal")}, &refusal))
            return refusal;
        return bind(notas);
    }

    if (operation == QLatin1String("VincularNotaFiscal")) {
        if (!resolve(child(request, "protocolo"), false, &refusal))
            return refusal;
        notas.clear();
        // All keys are looked up before bind runs, so one unknown key leaves every invoice as it
        // was.
        for (const QDomElement &c : children(child(request, "listaNotasFiscaisChaves"))) {
            Invoice *n = invoiceByKey(text(c, "ChaveNFe"));
            if (!n)
                return refused(300, QStringLiteral("NF-e não encontrada: %1.").arg(text(c, "ChaveNFe")));
            notas.append(n);
        }
        if (notas.isEmpty())
            return refused(400, QStringLiteral("Nenhuma chave de NF-e informada."));
        return bind(notas);
    }

    if (operation == QLatin1String("IntegrarDadosNotasFiscais")) {
        if (!resolve(child(request, "protocolo"), false, &refusal))
            return refusal;
        // Invoices given in full: one the service does not hold yet is taken from the data.
        notas.clear();
        // Remembers the size so that a refused binding can be undone. This works because the
        // invoices created below are only appended, leaving the older ones in front.
        const std::vector<Invoice>::size_type before = m_invoices.size();
        QList<QDomElement> itens = children(child(request, "notasFiscais"));
        // Every key is checked, by length alone, before any invoice is created, so these early
        // returns have nothing to undo.
        for (const QDomElement &i : itens)
            if (text(i, "Chave").trimmed().size() != 44)
                return refused(400, QStringLiteral("Chave de NF-e inválida: %1.").arg(text(i, "Chave")));
        if (itens.isEmpty())
            return refused(400, QStringLiteral("Nenhuma nota fiscal informada."));
        for (const QDomElement &i : itens) {
            // An invoice already held is bound as it stands; the data sent does not update it. A
            // new key listed twice is created once, but then stands twice in notas, so bind
            // answers 500 and the new invoice is dropped again.
            if (!invoiceByKey(text(i, "Chave").trimmed())) {
                Invoice n;
                n.chave = text(i, "Chave").trimmed();
                n.numero = number(i, "Numero");
                n.serie = text(i, "Serie");
                n.dataEmissao = text(i, "DataEmissao");
                n.chaveCTe = text(i, "ChaveCTe");
                n.emitente = text(child(i, "Emitente"), "CPFCNPJ");
                n.destinatario = text(child(i, "Destinatario"), "CPFCNPJ");
                n.token = QStringLiteral("NFE-") + QString::number(++m_nfeTokens).rightJustified(6, QLatin1Char('0'));
                n.protocolo = firstInvoiceProtocol() + int(m_invoices.size());
                m_invoices.push_back(n);
            }
        }
        // Pointers are collected in a separate pass because push_back can move the whole vector
        // and leave earlier pointers dangling. Each lookup succeeds, since every missing key was
        // added above.
        for (const QDomElement &i : itens)
            notas.append(invoiceByKey(text(i, "Chave").trimmed()));
        const QByteArray r = bind(notas);
        if (!r.contains("<a:CodigoMensagem>200<"))
            m_invoices.resize(before);  // nothing kept of a refused call
        return r;
    }

    if (operation == QLatin1String("ExcluirNotaFiscalPorChave") || operation == QLatin1String("ExcluirNotaFiscal")) {
        if (!resolve(child(request, "protocolo"), false, &refusal))
            return refusal;
        Invoice *n = operation == QLatin1String("ExcluirNotaFiscal") ? invoiceByProtocol(number(request, "protocoloNotaFiscal"))
                                                                    : invoiceByKey(text(request, "chaveNFe"));
        // The invoice must be bound to the load named. When an order is given it must match
        // exactly: an invoice bound to the whole load is not found through one of its orders.
        if (!n || n->carga != load->protocolo || (pedido != 0 && n->pedido != pedido))
            return refused(300, QStringLiteral("NF-e não encontrada na carga %1.").arg(load->numero));
        // Unbinds only. The invoice stays in the service with its token and protocol and can be
        // bound again.
        n->carga = n->pedido = 0;
        return ok();
    }

    if (operation == QLatin1String("RemoverNotaFiscal")) {
        const QDomElement nf = child(request, "notaFiscal");
        // Deletes the invoice itself, bound or not. A key, when given, decides alone; otherwise
        // number, series and issuer must all match, with the series compared as text.
        for (auto it = m_invoices.begin(); it != m_invoices.end(); ++it)
            if ((!text(nf, "Chave").isEmpty() && it->chave == text(nf, "Chave"))
                || (text(nf, "Chave").isEmpty() && it->numero == number(nf, "Numero") && it->serie == text(nf, "Serie")
                    && it->emitente == text(child(nf, "Emitente"), "CPFCNPJ"))) {
                // erase invalidates the iterator, so the loop has to end here.
                m_invoices.erase(it);
                return ok();
            }
        return refused(300, QStringLiteral("NF-e não encontrada: %1.").arg(text(nf, "Chave")));
    }

    if (operation == QLatin1String("InformarCancelamentoNotaFiscal")) {
        Invoice *n = invoiceByProtocol(number(request, "protocoloNFe"));
        if (!n)
            return refused(300, QStringLiteral("NF-e com o protocolo %1 não encontrada.").arg(number(request, "protocoloNFe")));
        // The invoice keeps its load and order. From now on it is reported as Cancelada, and bind
        // refuses it.
        n->cancelada = true;
        return ok();
    }

    if (operation == QLatin1String("InformarNotasFiscaisPorNumeroControle")) {
        const QString controle = text(request, "NumeroControle").trimmed();
        if (controle.isEmpty())
            return refused(400, QStringLiteral("O número de controle é obrigatório."));
        // All invoices are found before any is changed, so one unknown item leaves the control
        // numbers as they were. An earlier number is overwritten.
        if (!byItems(child(request, "notasFiscais"), &refusal))
            return refusal;
        for (Invoice *n : notas)
            n->numeroControle = controle;
        return ok();
    }

    if (operation == QLatin1String("InformarDadosContabeisNotaFiscal")) {
        if (!byItems(child(request, "notasFiscais"), &refusal))
            return refusal;
        // Records just that accounting data arrived; the figures in the request are not kept.
        for (Invoice *n : notas)
            n->contabilizada = true;
        return ok();
    }

    if (operation == QLatin1String("BuscarNotasFiscaisVinculadas")) {
        const int carga = number(request, "protocoloCarga");
        const int doPedido = number(request, "protocoloPedido");
        const QString cte = text(request, "chaveCTe").trimmed();
        // At least one filter is needed, and those given must all hold together.
        if (carga == 0 && doPedido == 0 && cte.isEmpty())
            return refused(400, QStringLiteral("Informe a carga, o pedido ou a chave do CT-e."));
        if (carga != 0 && !loadByProtocol(carga))
            return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(carga));
        // With both a load and an order given, the order must belong to that load. The null test
        // comes first, so the load's protocol is read only when one was found.
        if (doPedido != 0 && (!loadOfOrder(doPedido) || (carga != 0 && loadOfOrder(doPedido)->protocolo != carga)))
            return refused(300, QStringLiteral("Pedido com o protocolo %1 não encontrado.").arg(doPedido));
        QList<QByteArray> itens;
        for (const Invoice &n : m_invoices)
            if (n.carga != 0 && (carga == 0 || n.carga == carga) && (doPedido == 0 || n.pedido == doPedido || n.pedido == 0)
                && (cte.isEmpty() || n.chaveCTe == cte))
                itens << notaFiscal(n);
        return paged(itens, kNFe);
    }

    if (operation == QLatin1String("BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario")) {
        QList<QByteArray> itens;
        // A digitized stub counts as the recipient's confirmation. An invoice stays listed on each
        // call until the confirming operation below sets its flag.
        for (const Invoice &n : m_invoices)
            if (n.digitalizado && !n.recebimentoConfirmado)
                itens << notaFiscal(n);
        return paged(itens, kNFe);
    }

    if (operation == QLatin1String("ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario")) {
        Invoice *n = invoiceByProtocol(number(request, "protocoloNFe"));
        // An invoice without a stub has no receipt to confirm, so it is answered like an unknown
        // one.
        if (!n || !n->digitalizado)
            return refused(300, QStringLiteral("Não há recebimento confirmado da NF-e com o protocolo %1.").arg(number(request, "protocoloNFe")));
        n->recebimentoConfirmado = true;
        return ok();
    }

    if (operation == QLatin1String("BuscarCanhotosNotasFiscaisDigitalizados")) {
        QList<QByteArray> itens;
        // Uses its own flag, apart from the receipt's: confirming the digitization leaves the
        // invoice in the list of confirmed receipts, and the reverse.
        for (const Invoice &n : m_invoices)
            if (n.digitalizado && !n.digitalizacaoConfirmada)
                itens << canhoto(n);
        return paged(itens, kNFe);
    }

    if (operation == QLatin1String("ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais")) {
        Invoice *n = invoiceByProtocol(number(request, "protocolo"));
        if (!n || !n->digitalizado)
            return refused(300, QStringLiteral("Canhoto digitalizado com o protocolo %1 não encontrado.").arg(number(request, "protocolo")));
        n->digitalizacaoConfirmada = true;
        return ok();
    }

    if (operation == QLatin1String("BuscarCanhoto"))
        return stubFile(invoiceByProtocol(number(request, "protocolo")), QString::number(number(request, "protocolo")));
    if (operation == QLatin1String("BuscarCanhotoPorChaveNFe"))
        return stubFile(invoiceByKey(text(request, "chaveNFe")), text(request, "chaveNFe"));

    if (operation == QLatin1String("BuscarCanhotosAvulsos")) {
        // One loose stub per recipient of the load's invoices, in the order they were bound.
        Load *l = loadByProtocol(number(request, "protocoloIntegracaoCarga"));
        if (!l)
            return refused(300, QStringLiteral("Carga com o protocolo %1 não encontrada.").arg(number(request, "protocoloIntegracaoCarga")));
        QStringList destinatarios;
        // Recipients follow the order of m_invoices, which decides the stub numbers below.
        // Invoices for A, B and A again give two stubs: number 1 for A with two keys and number 2
        // for B.
        for (const Invoice &n : m_invoices)
            if (n.carga == l->protocolo && !destinatarios.contains(n.destinatario))
                destinatarios << n.destinatario;
        QList<QByteArray> itens;
        for (int i = 0; i < destinatarios.size(); ++i) {
            QStringList chaves;
            bool recebido = true;
            for (const Invoice &n : m_invoices)
                if (n.carga == l->protocolo && n.destinatario == destinatarios[i]) {
                    chaves << n.chave;
                    // One invoice without a stub is enough to leave the whole loose stub Pendente.
                    // Starting from true is sound, as every recipient listed has at least one
                    // invoice.
                    recebido = recebido && n.digitalizado;
                }
            const QString pdf = QStringLiteral("Canhoto avulso da carga %1: %2").arg(l->numero, chaves.join(QStringLiteral(", ")));
            itens << "<b:CanhotoAvulso>" + element("DataEmissao", l->criada.toString(QStringLiteral("dd/MM/yyyy")))
                         + pessoa("Destinatario", destinatarios[i]) + element("Numero", QString::number(i + 1))
                         + element("PDF", QString::fromLatin1(pdf.toUtf8().toBase64()))
                         + element("SituacaoCanhoto", recebido ? QStringLiteral("RecebidoCliente") : QStringLiteral("Pendente"))
                         + "</b:CanhotoAvulso>";
        }
        return paged(itens, kNFe);
    }

    if (operation == QLatin1String("BuscarNotasPorNumeroCarga")) {
        QDate de, ate;
        if (!periodDate(text(request, "dataCriacaoCargaInicial"), &de) || !periodDate(text(request, "dataCriacaoCargaFinal"), &ate))
            return refused(400, QStringLiteral("Data de criação da carga inválida."));
        const QStringList numeros = texts(child(request, "numerosCarga"));
        const QString filial = text(request, "codigoIntegracaoFilial").trimmed();
        const QString destinatario = text(request, "destinatario").trimmed();
        const QString tipo = text(request, "codigoTipoOperacao").trimmed();
        QList<QByteArray> itens;
        for (const Load &l : m_loads) {
            // Both ends of the period are included: from the 10th to the 12th keeps loads created
            // on the 10th, 11th and 12th. A bound without a valid date, an empty list of numbers
            // and an empty type set no limit.
            if ((!numeros.isEmpty() && !numeros.contains(l.numero)) || (de.isValid() && l.criada < de) || (ate.isValid() && l.criada > ate)
                || (!tipo.isEmpty() && l.tipoOperacao != tipo))
                continue;
            // The branch filter is compared with the invoice's issuer, not with anything on the
            // load. Unbound invoices do not appear, since each must carry the load's protocol.
            for (const Invoice &n : m_invoices)
                if (n.carga == l.protocolo && (filial.isEmpty() || n.emitente == filial) && (destinatario.isEmpty() || n.destinatario == destinatario))
                    itens << "<b:DadosNotaFiscal>" + element("Chave", n.chave) + element("CodigoIntegracaoDestinatario", n.destinatario)
                                 + element("CodigoIntegracaoEmitente", n.emitente) + element("Numero", QString::number(n.numero))
                                 + element("NumeroCarga", l.numero) + element("Serie", n.serie) + "</b:DadosNotaFiscal>";
        }
        // The window spans the whole list, so everything comes in one page.
        return page(itens, kDadosNFe, 0, itens.size());
    }

    if (operation == QLatin1String("SolicitarCancelamentoDoPedido"))
        return cancelOrder(request);

    if (operation == QLatin1String("EnvioNFeColeta")) {
        Pickup c;
        c.os = text(request, "numeroOS").trimmed();
        c.container = text(request, "numeroContainer").trimmed();
        c.tara = text(request, "taraContainer").trimmed();
        c.lacres = texts(child(request, "listaLacres"));
        c.chaves = texts(child(request, "listaChaves"));
        // The container's tare and the seals may be missing; only these three are required.
        if (c.os.isEmpty() || c.container.isEmpty() || c.chaves.isEmpty())
            return refused(400, QStringLiteral("A ordem de serviço, o contêiner e as chaves das NF-e são obrigatórios."));
        // as_const keeps the loop from detaching Qt's implicitly shared list. A blank entry among
        // the keys is refused as well, because an empty key finds no invoice.
        for (const QString &k : std::as_const(c.chaves))
            if (!invoiceByKey(k))
                return refused(300, QStringLiteral("NF-e não encontrada: %1.").arg(k));
        // Stored after all checks, so a refused pickup leaves no trace. The invoices themselves
        // are not changed or bound.
        m_pickups.push_back(c);
        return ok();
    }
    // No operation of that name is handled here. The empty array differs from a refusal, which has
    // a code and a message.
    return QByteArray();
}
