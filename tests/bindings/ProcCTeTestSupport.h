#pragma once
// Helpers shared by the tests of the CT-e bindings.
#include "TestSupport.h"
#include "xml/XmlBinding.h"

#include <QFile>
#include <QStringList>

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

} // namespace ctetest
