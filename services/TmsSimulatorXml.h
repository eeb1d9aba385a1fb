#pragma once
// What the transport-management simulator's routes share to read a request and write a reply.
#include <QByteArray>
#include <QDate>
#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <QList>
#include <QMap>
#include <QString>

namespace tmssim {

inline const QString &xsiNamespace()
{
    static const QString ns = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    return ns;
}

inline QDomElement child(const QDomElement &e, const char *localName)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.localName() == QLatin1String(localName))
            return c;
    return QDomElement();
}

// The text of a child; empty when absent or nil.
inline QString text(const QDomElement &e, const char *localName)
{
    const QDomElement c = child(e, localName);
    if (c.isNull() || c.attributeNS(xsiNamespace(), QStringLiteral("nil")) == QLatin1String("true"))
        return QString();
    return c.text();
}

inline int number(const QDomElement &e, const char *localName) { return text(e, localName).trimmed().toInt(); }

inline QList<QDomElement> children(const QDomElement &e)
{
    QList<QDomElement> out;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out.append(c);
    return out;
}

// The first element of that local name under e, at any depth.
inline QDomElement find(const QDomElement &e, const QString &localName)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.localName() == localName)
            return c;
        const QDomElement inner = find(c, localName);
        if (!inner.isNull())
            return inner;
    }
    return QDomElement();
}

// A file sent as bytes: the workflow's UTF-16LE text (with or without its byte-order mark), or UTF-8.
inline QString fileText(const QByteArray &file)
{
    if (file.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(file.constData() + 2), (file.size() - 2) / 2);
    if (file.size() >= 2 && file.at(1) == '\0')
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(file.constData()), file.size() / 2);
    return QString::fromUtf8(file);
}

// A date of a period: dd/MM/yyyy or yyyy-MM-dd, a time after it ignored (an empty text is no bound).
inline bool periodDate(const QString &s, QDate *d)
{
    *d = QDate();
    if (s.trimmed().isEmpty())
        return true;
    *d = QDate::fromString(s.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d->isValid())
        *d = QDate::fromString(s.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return d->isValid();
}

// The children of a request's element as sent, each top one declaring its namespace (and each
// inner one where it changes): a record kept to be answered later (nil as i:nil).
inline QByteArray content(const QDomElement &e, const QString &parentNs = QString())
{
    QByteArray x;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QByteArray name = c.localName().toUtf8();
        x += "<" + name;
        if (parentNs.isNull() || c.namespaceURI() != parentNs)
            x += " xmlns=\"" + c.namespaceURI().toHtmlEscaped().toUtf8() + "\"";
        if (c.attributeNS(xsiNamespace(), QStringLiteral("nil")) == QLatin1String("true")) {
            x += " i:nil=\"true\"/>";
            continue;
        }
        x += ">" + (c.firstChildElement().isNull() ? c.text().toHtmlEscaped().toUtf8() : content(c, c.namespaceURI())) + "</" + name + ">";
    }
    return x;
}

// A record kept as sent, read again (its top elements declare their namespaces).
inline QDomElement relido(const QByteArray &xml, QDomDocument &doc)
{
    doc.setContent("<r xmlns:i=\"" + xsiNamespace().toUtf8() + "\">" + xml + "</r>", true);
    return doc.documentElement();
}

// The state of a town by its IBGE code's first two digits (empty for none).
inline QString ufDoMunicipio(const QString &ibge)
{
    static const QMap<QString, QString> estados{
        {QStringLiteral("11"), QStringLiteral("RO")}, {QStringLiteral("12"), QStringLiteral("AC")}, {QStringLiteral("13"), QStringLiteral("AM")},
        {QStringLiteral("14"), QStringLiteral("RR")}, {QStringLiteral("15"), QStringLiteral("PA")}, {QStringLiteral("16"), QStringLiteral("AP")},
        {QStringLiteral("17"), QStringLiteral("TO")}, {QStringLiteral("21"), QStringLiteral("MA")}, {QStringLiteral("22"), QStringLiteral("PI")},
        {QStringLiteral("23"), QStringLiteral("CE")}, {QStringLiteral("24"), QStringLiteral("RN")}, {QStringLiteral("25"), QStringLiteral("PB")},
        {QStringLiteral("26"), QStringLiteral("PE")}, {QStringLiteral("27"), QStringLiteral("AL")}, {QStringLiteral("28"), QStringLiteral("SE")},
        {QStringLiteral("29"), QStringLiteral("BA")}, {QStringLiteral("31"), QStringLiteral("MG")}, {QStringLiteral("32"), QStringLiteral("ES")},
        {QStringLiteral("33"), QStringLiteral("RJ")}, {QStringLiteral("35"), QStringLiteral("SP")}, {QStringLiteral("41"), QStringLiteral("PR")},
        {QStringLiteral("42"), QStringLiteral("SC")}, {QStringLiteral("43"), QStringLiteral("RS")}, {QStringLiteral("50"), QStringLiteral("MS")},
        {QStringLiteral("51"), QStringLiteral("MT")}, {QStringLiteral("52"), QStringLiteral("GO")}, {QStringLiteral("53"), QStringLiteral("DF")},
    };
    return estados.value(ibge.trimmed().left(2));
}

// An element in the prefix b: (nil for a null text).
inline QByteArray element(const QByteArray &name, const QString &value)
{
    if (value.isNull())
        return "<b:" + name + " i:nil=\"true\"/>";
    return "<b:" + name + ">" + value.toHtmlEscaped().toUtf8() + "</b:" + name + ">";
}

// The carrier the TMS issues its CT-e and MDF-e as, and the text of their dates of emission.
inline const QString &carrierCnpj()
{
    static const QString cnpj = QStringLiteral("33444555000177");
    return cnpj;
}
inline const QString &dateTimeFormat()
{
    static const QString f = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    return f;
}

// The document files a query asks for, in TipoDocumentoRetorno's order.
enum Documentos { Nenhum, SoPDF, SoXML, Todos };

inline Documentos documentos(const QDomElement &request)
{
    const QString t = text(request, "tipoDocumentoRetorno").trimmed();
    return t == QLatin1String("PDF") ? SoPDF : t == QLatin1String("XML") ? SoXML : t == QLatin1String("Todos") ? Todos : Nenhum;
}

// The check digit of an access key: modulo 11 with weights 2 to 9 from the right.
inline QChar checkDigit(const QString &key43)
{
    int soma = 0, peso = 2;
    for (int i = int(key43.size()) - 1; i >= 0; --i) {
        soma += key43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    return QChar(u'0' + (dv >= 10 ? 0 : dv));
}

// The access key of a document of a carrier (the TMS's own, in São Paulo, unless told): state,
// year and month, CNPJ, model, series 1, number, normal emission, the protocol as its code, the
// check digit.
inline QString accessKey(const char *modelo, int numero, int protocolo, const QString &cnpj = carrierCnpj(), const QString &codigoUf = QStringLiteral("35"))
{
    const QString base = codigoUf + QDate::currentDate().toString(QStringLiteral("yyMM")) + cnpj + QLatin1String(modelo)
                         + QStringLiteral("001") + QString::number(numero).rightJustified(9, QLatin1Char('0')) + QLatin1Char('1')
                         + QString::number(protocolo).rightJustified(8, QLatin1Char('0'));
    return base + checkDigit(base);
}

// The key of the document file sent as base64 in the request's "arquivo": the Id of its info
// element ("infCte", "infMDFe") after the prefix ("CTe", "MDFe"); empty when it is none.
inline QString fileKey(const QDomElement &request, const QString &infElement, const QString &prefix)
{
    QDomDocument doc;
    QDomElement inf;
    if (doc.setContent(fileText(QByteArray::fromBase64(text(request, "arquivo").toLatin1())), true))
        inf = doc.documentElement().localName() == infElement ? doc.documentElement() : find(doc.documentElement(), infElement);
    const QRegularExpression id(QStringLiteral("^") + prefix + QStringLiteral("(\\d{44})$"));
    return id.match(inf.attribute(QStringLiteral("Id"))).captured(1);
}

}  // namespace tmssim

namespace tmssim {

// The members of a load's cancellation details (CargaCancelamento), in their order; an empty
// outcome leaves SituacaoCancelamento out.
inline QByteArray cancellationDetails(const QString &data, const QString &motivo, const QString &rejeicao, const QString &desfecho, const QString &usuario)
{
    QByteArray detalhes = element("DataCancelamento", data) + element("MotivoCancelamento", motivo)
                          + element("MotivoRejeicaoCancelamento", rejeicao.isEmpty() ? QString() : rejeicao);
    if (!desfecho.isEmpty())
        detalhes += element("SituacaoCancelamento", desfecho);
    return detalhes + element("UsuarioERP", usuario) + element("UsuarioMultisoftware", QStringLiteral("integracao.tms"));
}

}  // namespace tmssim
