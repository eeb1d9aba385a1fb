#pragma once
// What the transport-management simulator's routes share to read a request and write a reply.
#include <QByteArray>
#include <QDate>
#include <QDomElement>
#include <QList>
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

// An element in the prefix b: (nil for a null text).
inline QByteArray element(const QByteArray &name, const QString &value)
{
    if (value.isNull())
        return "<b:" + name + " i:nil=\"true\"/>";
    return "<b:" + name + ">" + value.toHtmlEscaped().toUtf8() + "</b:" + name + ">";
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
