#pragma once
// Helpers shared by the tests of the CT-e and NF-e bindings.
#include "TestSupport.h"
#include "xml/XmlBinding.h"

#include <QDomDocument>
#include <QFile>
#include <QStringList>

#include <map>
#include <vector>

#include <gtest/gtest.h>

// Shown as text in failures; defined with the NF-e tests of this executable.
void PrintTo(const QString &text, std::ostream *os);

namespace ctetest {

inline IXMLDocument loadFixture(const QString &name, TXMLDocOptions options = doNodeAutoCreate)
{
    IXMLDocument doc = TXMLDocument::Create();
    doc->SetOptions(options);
    doc->LoadFromFile(testFixturePath(QStringLiteral("bindings/fixtures/") + name));
    return doc;
}

inline QString fixtureContents(const QString &name)
{
    QFile file(testFixturePath(QStringLiteral("bindings/fixtures/") + name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot open " << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The fixture's text put into a document that is not active yet, as the imports do before they
// bind it.
inline IXMLDocument fixtureText(const QString &name)
{
    IXMLDocument doc = TXMLDocument::Create();
    doc->SetXML(fixtureContents(name));
    return doc;
}

struct Read {
    const char *what;
    QString got;
    const char *expected;
};

inline void expectReads(const std::vector<Read> &reads)
{
    for (const Read &read : reads)
        EXPECT_EQ(read.got, QString::fromUtf8(read.expected)) << read.what;
}

template <class F>
QString failure(F &&f)
{
    try {
        f();
    } catch (const EXMLDocError &e) {
        return e.message();
    }
    return QStringLiteral("<no failure>");
}

// The last child element, skipping the white space that follows it.
inline IXMLNode lastElement(const IXMLNode &node)
{
    TXMLNodeList children = node->ChildNodes();
    for (int i = children.Count() - 1; i >= 0; --i)
        if (children[i]->NodeType() == QDomNode::ElementNode)
            return children[i];
    return nullptr;
}

inline int countNamed(const IXMLNode &node, const QString &name)
{
    int count = 0;
    TXMLNodeList children = node->ChildNodes();
    for (int i = 0; i < children.Count(); ++i)
        count += children[i]->NodeName() == name;
    return count;
}

// The next sibling that is an element, skipping white space.
inline IXMLNode nextElement(const IXMLNode &node)
{
    IXMLNode next = node->NextSibling();
    while (next && next->NodeType() != QDomNode::ElementNode)
        next = next->NextSibling();
    return next;
}

// The elements of that name among the parent's children, walked as the imports walk them: from
// the first one found by name through its following siblings; each as its fields' texts.
inline QStringList walkSiblings(const IXMLNode &parent, const QString &name, const QStringList &fields)
{
    QStringList rows;
    for (IXMLNode node = parent->ChildNodes().FindNode(name); node; node = node->NextSibling()) {
        if (node->NodeName() != name)
            continue;
        QStringList values;
        for (const QString &field : fields)
            values << node->GetChildValue(field);
        rows << values.join(u'|');
    }
    return rows;
}


// Paths below nfeProc: "NFe/infNFe/det[2]/prod/cProd", "@versao" for an attribute, "vol#" for
// the count of a list. The first of several elements of a name carries no index.
inline QString join(const QString &at, const QString &step)
{
    return at.isEmpty() ? step : at + u'/' + step;
}

inline QString itemStep(const QString &name, int index)
{
    return index == 0 ? name : QStringLiteral("%1[%2]").arg(name).arg(index);
}

// ---- The fixture's own text, found without the binding -------------------------------------

class FixtureText
{
public:
    explicit FixtureText(const QString &name)
    {
        QFile file(testFixturePath(QStringLiteral("bindings/fixtures/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(FDoc.setContent(&file, true)) << name.toStdString();
    }

    // The text at a walk's path: an attribute, the count of a list, or an element's text; empty
    // where the fixture has nothing there.
    QString at(const QString &path) const
    {
        QDomElement element = FDoc.documentElement();
        const QStringList steps = path.split(u'/');
        for (const QString &step : steps) {
            if (step.startsWith(u'@'))
                return element.attribute(step.mid(1));
            if (step == QLatin1String("#text"))
                return element.text();
            if (step.endsWith(u'#'))
                return QString::number(named(element, step.chopped(1)).size());
            const QString name = step.section(u'[', 0, 0);
            const int index = step.contains(u'[') ? step.section(u'[', 1).chopped(1).toInt() : 0;
            const std::vector<QDomElement> found = named(element, name);
            if (index >= int(found.size()))
                return path.endsWith(u'#') ? QStringLiteral("0") : QString();
            element = found[size_t(index)];
        }
        return element.text();
    }

    // Paths of every attribute and every element that holds only text.
    QStringList leaves() const
    {
        QStringList paths;
        collect(FDoc.documentElement(), {}, paths);
        return paths;
    }

private:
    static std::vector<QDomElement> named(const QDomElement &parent, const QString &name)
    {
        std::vector<QDomElement> found;
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.localName() == name)
                found.push_back(e);
        return found;
    }

    static void collect(const QDomElement &element, const QString &at, QStringList &paths)
    {
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            paths << join(at, u'@' + attributes.item(i).toAttr().name());
        if (element.firstChildElement().isNull()) {
            if (attributes.isEmpty() || !element.text().isEmpty())
                paths << at;
            return;
        }
        std::map<QString, int> seen;
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            collect(e, join(at, itemStep(e.localName(), seen[e.localName()]++)), paths);
    }

    QDomDocument FDoc;
};

} // namespace ctetest
