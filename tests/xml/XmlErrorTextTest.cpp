#include "net/Soap.h"
#include "xml/XmlDom.h"
#include "xml/XmlErrorText.h"

#include "db/DatabaseError.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

QString parseFailure(const QString &xml)
{
    try {
        IXMLDocument doc = TXMLDocument::Create();
        doc->LoadFromXML(xml);
    } catch (const EXMLDocError &e) {
        return e.message();
    }
    return QStringLiteral("<no failure>");
}

// Words of the reader's and the binding's English that must never reach the clerk.
bool hasEnglish(const QString &text)
{
    static const QRegularExpression words(QStringLiteral("\\b(not|expected|unexpected|error|mismatch|declared|found|"
                                                         "Interface|supported|Entity|Premature|content|redefined|bounds)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

}  // namespace

// A document the reader cannot read is told in Portuguese with its line; the words come from a
// table of the reader's descriptions, whole.
TEST(XmlErrorText, ADocumentThatDoesNotParseIsToldInPortugueseWithItsLine)
{
    const struct {
        const char *xml;
        int line;
        const char *why;
    } cases[] = {
        {"<nfeProc>&e;</nfeProc>", 1, "entidade 'e' não declarada"},
        {"<nfeProc>\n<NFe></nfeProc>", 2, "o fechamento de um elemento não corresponde à sua abertura"},
        {"<nfeProc>\n<NFe>", 2, "o documento termina antes da hora (incompleto)"},
        {"<nfeProc/><cteProc/>", 1, "conteúdo depois do fim do documento"},
        {"<nfeProc versao=\"4.00\" versao=\"3.10\"/>", 1, "atributo 'versao' repetido"},
        {"<p:nfeProc/>", 1, "prefixo de namespace 'p' não declarado"},
        {"\n\n<a>&#0;</a>", 3, "referência de caractere inválida"},
        {"<a>\n\x01</a>", 2, "caractere inválido em XML"},
    };
    auto check = [&] {
        for (const auto &c : cases) {
            const QString failure = parseFailure(QString::fromUtf8(c.xml));
            SCOPED_TRACE(failure.toStdString());
            EXPECT_TRUE(failure.startsWith(QStringLiteral("Documento XML inválido na linha %1, coluna ").arg(c.line)));
            EXPECT_TRUE(failure.endsWith(QStringLiteral(": ") + QString::fromUtf8(c.why)));
            EXPECT_FALSE(hasEnglish(failure));
        }
    };
    check();
    // The module installs Qt's own Portuguese texts: the reader then describes in them, and the
    // clerk reads the same wording.
    QTranslator qt;
    if (qt.load(QLocale(QStringLiteral("pt_BR")), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt);
        EXPECT_NE(QCoreApplication::translate("QXmlStream", "Premature end of document."), QStringLiteral("Premature end of document."));
        SCOPED_TRACE("Qt's translation installed");
        check();
        QCoreApplication::removeTranslator(&qt);
    }
    // A description the table does not know is not shown in English either.
    EXPECT_EQ(XmlReaderErrorText(QStringLiteral("Some future reader text.")), QStringLiteral("estrutura XML inválida"));
    EXPECT_EQ(XmlReaderErrorText(QStringLiteral("Expected '>' or '/', but got '[a-zA-Z]'.")),
              QStringLiteral("esperado '>' ou '/', encontrado '[a-zA-Z]'"));
}

// The answers of the services are read by the same table.
TEST(XmlErrorText, AnAnswerThatDoesNotParseIsToldInPortuguese)
{
    QString failure;
    try {
        soap::ParseSoapDocument(QByteArrayLiteral("<Envelope>\n<Body></Envelope>"), QStringLiteral("Envelope SOAP"));
    } catch (const Exception &e) {
        failure = e.Message();
    }
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Envelope SOAP inválido: "))) << failure.toStdString();
    EXPECT_FALSE(hasEnglish(failure)) << failure.toStdString();
}

// The binding keeps the platform's own texts, which programs compare; what a clerk reads says
// each of them in Portuguese, wherever it stands in the message, and leaves other texts alone.
TEST(XmlErrorText, TheBindingsTextsAreSaidInPortugueseWhereTheClerkReadsThem)
{
    EXPECT_EQ(EIntfCastError().message(), QStringLiteral("Interface not supported"));
    const struct {
        const char *raised;
        const char *read;
    } cases[] = {
        {"Interface not supported", "O XML não é do tipo de documento esperado (o elemento principal ou o seu namespace não é o do leiaute)"},
        {"Erro ao importar XML: Interface not supported - Chave de Acesso: 351",
         "Erro ao importar XML: O XML não é do tipo de documento esperado (o elemento principal ou o seu namespace não é o do leiaute) - Chave "
         "de Acesso: 351"},
        {"Node \"CPF\" not found", "Elemento \"CPF\" não encontrado no XML"},
        {"Element \"ide\" does not contain a single text node", "O elemento \"ide\" do XML não contém um único texto"},
        {"List index out of bounds (3)", "Índice 3 fora dos limites da lista do XML"},
        {"Could not convert variant of type (Null) into type (OleStr)", "Valor vazio no XML onde se espera um texto"},
        {"Fornecedor não cadastrado", "Fornecedor não cadastrado"},
    };
    for (const auto &c : cases) {
        const QString read = XmlErrorForClerk(QString::fromUtf8(c.raised));
        EXPECT_EQ(read, QString::fromUtf8(c.read));
        EXPECT_FALSE(hasEnglish(read)) << read.toStdString();
    }
}
