/*
 * Turns English XML error messages into Portuguese ones. Descriptions from Qt's reader are matched
 * whole against a table of Qt's own texts, in English or in Qt's installed translation, and the
 * values Qt filled in are carried over into the Portuguese wording. An unrecognised description
 * gives a generic phrase, and the parse message puts line and column in front of the result.
 * Failures of the document model take another path: a short list of unanchored patterns is run
 * over a longer text, and only the matching stretches are replaced.
 */
#include "xml/XmlErrorText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <vector>

namespace {

struct Translation {
    QRegularExpression english;
    QString portuguese;  // \1, \2 stand for what the English captured
};

// The pattern is left unanchored because XmlErrorForClerk looks for it inside longer messages.
// Both strings go through UTF-8 decoding, which the accented letters in the literals need.
Translation rule(const char *english, const char *portuguese)
{
    return {QRegularExpression(QString::fromUtf8(english)), QString::fromUtf8(portuguese)};
}

// Builds the replacement for one match. For Node "total" not found, group 1 is total and the
// result is Elemento "total" não encontrado no XML.
QString applied(const Translation &t, const QRegularExpressionMatch &m)
{
    QString out = t.portuguese;
    // Counts down from the last group, since \1 is also the start of \10 and would otherwise be
    // replaced inside it.
    for (int i = m.lastCapturedIndex(); i >= 1; --i)
        out.replace(QStringLiteral("\\%1").arg(i), m.captured(i));
    return out;
}

// Qt's descriptions (QXmlStreamReader's, and QDomDocument's reading over it) as Qt writes them,
// "%1" for what it fills in. Qt may already give them in its own translation (the module installs
// Qt's translations for its buttons): a description is recognised in English and in that
// translation alike, so the clerk reads one wording whatever Qt's translation says or lacks.
struct ReaderText {
    // Context and source together are the key for looking up Qt's translation, so they must be
    // spelled exactly as in Qt, final period included where Qt has one.
    const char *context;
    const char *source;
    const char *portuguese;
};

// Rows are tried from the top and the first match wins, so a general text must not stand before a
// more specific one it would also match. A %N in the Portuguese column needs the same %N in the
// source, or it is filled with nothing. A number may occur only once in a source, because it
// becomes a group name and a repeated name makes the pattern invalid.
const ReaderText kReaderTexts[] = {
    {"QXmlStream", "Extra content at end of document.", "conteúdo depois do fim do documento"},
    {"QXmlStream", "Self-referencing entity detected.", "entidade que se refere a si mesma"},
    {"QXmlStream", "Recursive entity detected.", "entidade recursiva"},
    {"QXmlStream", "Entity expands to more characters than the entity expansion limit.", "entidade maior que o limite de expansão"},
    {"QXmlStream", "Premature end of document.", "o documento termina antes da hora (incompleto)"},
    {"QXmlStream", "Invalid document.", "documento inválido"},
    {"QXmlStream", "Attribute '%1' redefined.", "atributo '%1' repetido"},
    {"QXmlStream", "Expected %1, but got '%2'.", "esperado %1, encontrado '%2'"},
    {"QXmlStream", "Unexpected '%1'.", "'%1' fora de lugar"},
    {"QXmlStream", "Expected character data.", "esperado um texto"},
    {"QXmlStream", "Invalid entity value.", "valor de entidade inválido"},
    {"QXmlStream", "Invalid XML version string.", "versão de XML inválida"},
    {"QXmlStream", "Unsupported XML version.", "versão de XML não suportada"},
    {"QXmlStream", "Encoding %1 is unsupported", "codificação %1 não suportada"},
    {"QXmlStream", "%1 is an invalid encoding name.", "%1 não é um nome de codificação válido"},
    {"QXmlStream", "Namespace prefix '%1' not declared", "prefixo de namespace '%1' não declarado"},
    {"QXmlStream", "Illegal namespace declaration.", "declaração de namespace inválida"},
    {"QXmlStream", "Unexpected character '%1' in public id literal.", "caractere '%1' fora de lugar no identificador público"},
    {"QXmlStream", "Encountered incorrectly encoded content.", "conteúdo com codificação incorreta"},
    {"QXmlStream", "Sequence ']]>' not allowed in content.", "a sequência ']]>' não é permitida no conteúdo"},
    {"QXmlStream", "The standalone pseudo attribute must appear after the encoding.", "o atributo standalone deve vir depois da codificação"},
    {"QXmlStream", "Invalid attribute in XML declaration.", "atributo inválido na declaração XML"},
    {"QXmlStream", "Standalone accepts only yes or no.", "standalone aceita apenas yes ou no"},
    {"QXmlStream", "Invalid XML character.", "caractere inválido em XML"},
    {"QXmlStream", "Start tag expected.", "esperada a abertura de um elemento"},
    {"QXmlStream", "Invalid XML name.", "nome XML inválido"},
    {"QXmlStream", "Entity '%1' not declared.", "entidade '%1' não declarada"},
    {"QXmlStream", "Invalid character reference.", "referência de caractere inválida"},
    {"QXmlStream", "NDATA in parameter entity declaration.", "NDATA em declaração de entidade de parâmetro"},
    {"QXmlStream", "XML declaration not at start of document.", "a declaração XML não está no início do documento"},
    {"QXmlStream", "%1 is an invalid processing instruction name.", "%1 não é um nome válido de instrução de processamento"},
    {"QXmlStream", "Invalid processing instruction name.", "nome inválido de instrução de processamento"},
    {"QXmlStream", "Opening and ending tag mismatch.", "o fechamento de um elemento não corresponde à sua abertura"},
    {"QXmlStream", "Reference to unparsed entity '%1'.", "referência à entidade não analisada '%1'"},
    {"QXmlStream", "Reference to external entity '%1' in attribute value.", "referência à entidade externa '%1' em valor de atributo"},
    {"QDomParser", "Tag mismatch", "o fechamento de um elemento não corresponde à sua abertura"},
    {"QDomParser", "Unexpected end element '%1'", "fechamento do elemento '%1' fora de lugar"},
    {"QDomParser", "Unexpected token", "símbolo fora de lugar"},
    {"QDomParser", "Multiple DTD sections are not allowed", "mais de uma seção DTD não é permitida"},
    {"QDomParser", "Error occurred while processing XML declaration", "erro na declaração XML"},
    {"QDomParser", "Error occurred while processing comment", "erro em um comentário"},
    {"QDomParser", "Error occurred while processing comments", "erro em um comentário"},
    {"QDomParser", "Error occurred while processing a processing instruction", "erro em uma instrução de processamento"},
    {"QDomParser", "Error occurred while processing a start element", "erro na abertura de um elemento"},
    {"QDomParser", "Error occurred while processing an end element", "erro no fechamento de um elemento"},
    {"QDomParser", "Error occurred while processing the element content", "erro no conteúdo de um elemento"},
};

// "Entity '%1' not declared." as a pattern of the whole text, its final period optional and
// each "%N" a named capture.
QRegularExpression patternOf(QString format)
{
    if (format.endsWith(QLatin1Char('.')))
        format.chop(1);
    // Groups are named after the placeholder's number and not its position, so a translation that
    // puts %2 before %1 still delivers each value under the right number.
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    QString pattern = QStringLiteral("^");
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(format);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The literal stretches are escaped because the texts contain characters special to
        // regular expressions, such as the brackets in ']]>'.
        pattern += QRegularExpression::escape(format.mid(from, m.capturedStart() - from));
        pattern += QStringLiteral("(?<a%1>.*)").arg(m.captured(1));
        from = m.capturedEnd();
    }
    // Adds the tail after the last placeholder, or the whole text when there is none. "Unexpected
    // '%1'." thus matches "Unexpected 'x'" with or without the period and captures x as a1.
    pattern += QRegularExpression::escape(format.mid(from)) + QStringLiteral("\\.?$");
    return QRegularExpression(pattern);
}

QString filled(const QString &portuguese, const QRegularExpressionMatch &m)
{
    QString out = portuguese;
    for (int n = 1; n <= 9; ++n) {
        const QString name = QStringLiteral("a%1").arg(n);
        if (out.contains(QLatin1Char('%') + QString::number(n)))
            out.replace(QLatin1Char('%') + QString::number(n), m.captured(name));
    }
    return out;
}

// The binding's own failures, found wherever they stand in a longer text.
const std::vector<Translation> &bindingTexts()
{
    // Built once, on the first call, and then shared by reference. The rows are applied one after
    // another to the same text, so a Portuguese wording must not contain anything a later English
    // pattern would match.
    static const std::vector<Translation> table = {
        rule("Interface not supported",
             "O XML não é do tipo de documento esperado (o elemento principal ou o seu namespace não é o do leiaute)"),
        rule("Node \"([^\"]*)\" not found", "Elemento \"\\1\" não encontrado no XML"),
        rule("Element \"([^\"]*)\" does not contain a single text node", "O elemento \"\\1\" do XML não contém um único texto"),
        rule("List index out of bounds \\((-?\\d+)\\)", "Índice \\1 fora dos limites da lista do XML"),
        rule("ItemTag property is not initialized", "Lista do XML sem o nome dos seus itens"),
        rule("Could not convert variant of type \\(Null\\) into type \\(OleStr\\)", "Valor vazio no XML onde se espera um texto"),
    };
    return table;
}

}  // namespace

QString XmlReaderErrorText(const QString &readerError)
{
    // The patterns are anchored at both ends, so surrounding white space would prevent a match.
    const QString text = readerError.trimmed();
    for (const ReaderText &t : kReaderTexts) {
        const QString source = QString::fromUtf8(t.source);
        // Gives back the English source when no translation is installed; the second format then
        // merely repeats the first.
        const QString translated = QCoreApplication::translate(t.context, t.source);
        for (const QString &format : {source, translated}) {
            const QRegularExpressionMatch m = patternOf(format).match(text);
            if (!m.hasMatch())
                continue;
            const QString portuguese = QString::fromUtf8(t.portuguese);
            // A character that begins no token: Qt names nothing.
            if (portuguese.startsWith(QLatin1String("'%1'")) && m.captured(QStringLiteral("a1")).isEmpty())
                return QStringLiteral("caractere inválido em XML");
            // "'a' or 'b'", "'a', 'b' or 'c'": the reader's list of what it expected.
            return filled(portuguese, m).replace(QStringLiteral("' or '"), QStringLiteral("' ou '"));
        }
    }
    // Reached for an empty description too, since each English source needs some literal text to
    // match.
    return QStringLiteral("estrutura XML inválida");
}

QString XmlParseErrorText(qint64 line, qint64 column, const QString &readerError)
{
    return QStringLiteral("Documento XML inválido na linha %1, coluna %2: %3").arg(line).arg(column).arg(XmlReaderErrorText(readerError));
}

// A text in which no pattern is found comes back unchanged.
QString XmlErrorForClerk(const QString &text)
{
    QString out = text;
    for (const Translation &t : bindingTexts()) {
        QRegularExpressionMatchIterator it = t.english.globalMatch(out);
        QString rebuilt;
        qsizetype from = 0;
        bool any = false;
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Copies the text between the previous match and this one as it stands, then the
            // translation; several failures in one text are all replaced.
            rebuilt += out.mid(from, m.capturedStart() - from) + applied(t, m);
            from = m.capturedEnd();
            any = true;
        }
        // Appends what follows the last match. Without a match the rebuilt text would equal the
        // old one, so the flag only spares the copy.
        if (any)
            out = rebuilt + out.mid(from);
    }
    return out;
}
