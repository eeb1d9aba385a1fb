#pragma once
// What the transport-management simulator's routes share to read a request and write a reply.
#include <QByteArray>
#include <QDomElement>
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

// An element in the prefix b: (nil for a null text).
inline QByteArray element(const QByteArray &name, const QString &value)
{
    if (value.isNull())
        return "<b:" + name + " i:nil=\"true\"/>";
    return "<b:" + name + ">" + value.toHtmlEscaped().toUtf8() + "</b:" + name + ">";
}

}  // namespace tmssim
