// NOVRA.PKG_ERRO: the user texts of database messages.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QRegularExpression>

using namespace oracle;

namespace {

// "ORA-20001: text\nORA-06512: ..." gives "text": the user text a package raised.
QString packageText(const QString &message)
{
    // Matches ORA-20000 to ORA-20999, the range Oracle leaves to applications, and captures up to
    // the end of the line. Being static, the pattern is compiled once.
    static const QRegularExpression re(QStringLiteral("ORA-20\\d{3}: *([^\\n]*)"));
    const QRegularExpressionMatch m = re.match(message);
    if (!m.hasMatch())
        return QString();
    QString text = m.captured(1);
    // A further error may follow on the same line and not on the next: "ORA-20001: text ORA-06512:
    // at ..." is cut back to "text".
    const int next = int(text.indexOf(QLatin1String("ORA-")));
    if (next >= 0)
        text.truncate(next);
    return text.trimmed();
}

// Gives the text of the first row whose key occurs anywhere in the message, in upper or lower
// case, or an empty string. The query sets no order, so keys that can occur in the same message
// have no fixed precedence.
QString configuredText(Session &s, const QString &message)
{
    const db::ExecResult r = s.exec(QStringLiteral("SELECT CHAVE, MENSAGEM FROM NOVRA.MENSAGEM_ERRO"));
    for (const auto &row : r.result.rows)
        if (message.contains(row[0].toString(), Qt::CaseInsensitive))
            return row[1].toString();
    return QString();
}

// The column a refusal of a written value names, "NOVRA_MAT"."NOTA_ENTRADA"."SERIE" giving SERIE,
// or empty when the message names none.
QString refusedColumn(const QString &message)
{
    // Needs at least two quoted names joined by dots and captures the last, so a lone "SERIE" in
    // quotes does not count as a column. Without a match captured(1) is an empty string, which the
    // caller tests for.
    static const QRegularExpression re(QStringLiteral("(?:\"[^\"]+\"\\.)+\"([^\"]+)\""));
    return re.match(message).captured(1);
}

// A value that does not fit its column's declared type, told with the column when the server names it.
QString writtenValueText(const QString &message)
{
    // Without a column name the sentence falls back to the plain "o campo", so it reads correctly
    // either way.
    const QString column = refusedColumn(message);
    const QString campo = column.isEmpty() ? QStringLiteral("o campo") : QStringLiteral("o campo ") + column;
    if (message.contains(QLatin1String("ORA-12899"))) {
        // Oracle's "(actual: 10, maximum: 3)", or the type PostgreSQL names, "character varying(3)".
        static const QRegularExpression maximum(QStringLiteral("(?:maximum: *|character(?: varying)?\\()(\\d+)"));
        const QRegularExpressionMatch m = maximum.match(message);
        QString text = QStringLiteral("Valor maior que o tamanho permitido para ") + campo;
        // The limit is added only when the message states one; otherwise the sentence ends after
        // the field.
        if (m.hasMatch())
            text += QStringLiteral(" (máximo: %1 caracteres)").arg(m.captured(1));
        return text + QLatin1Char('.');
    }
    if (message.contains(QLatin1String("ORA-01438")))
        return QStringLiteral("Valor maior que a precisão permitida para ") + campo + QLatin1Char('.');
    if (message.contains(QLatin1String("ORA-01722")))
        return QStringLiteral("Valor informado para ") + campo + QStringLiteral(" não é um número válido.");
    // These codes all come from reading text as a date, so they share one sentence.
    for (const char *code : {"ORA-01858", "ORA-01843", "ORA-01847", "ORA-01861", "ORA-01830", "ORA-01841", "ORA-01850", "ORA-01851", "ORA-01852"})
        if (message.contains(QLatin1String(code)))
            return QStringLiteral("Valor informado para ") + campo + QStringLiteral(" não é uma data válida.");
    return QString();
}

// Tries the fixed codes first and then the refusals of a written value, which need the message
// itself to name the column. An empty result means that no code was recognised.
QString genericText(const QString &message)
{
    struct Known {
        const char *code;
        const char *text;
    };
    static const Known known[] = {
        {"ORA-00001", "Registro já cadastrado."},
        {"ORA-01400", "Campo obrigatório não preenchido."},
        {"ORA-02291", "Registro relacionado não encontrado."},
        {"ORA-02292", "Registro possui dependentes e não pode ser excluído."},
        {"ORA-00054", "Registro em uso por outro usuário. Tente novamente."},
        {"ORA-01017", "Usuário ou senha inválidos."},
    };
    // The codes are plain ASCII, but the texts hold accented letters and must be decoded as UTF-8.
    for (const Known &k : known)
        if (message.contains(QLatin1String(k.code)))
            return QString::fromUtf8(k.text);
    return writtenValueText(message);
}

const bool registered = [] {
    // Goes from the most specific text to the least: the one a package raised, the configured one,
    // the generic one, and at last the message itself, so an unrecognised error still reaches the
    // user. The configured texts are queried only when no package text was found.
    registerFunction(QStringLiteral("NOVRA.PKG_ERRO.MENSAGEM_ERRO"), [](Session &s, Args &a) -> QVariant {
        const QString msg = a.value(0).toString();
        QString text = packageText(msg);
        if (text.isEmpty())
            text = configuredText(s, msg);
        if (text.isEmpty())
            text = genericText(msg);
        return text.isEmpty() ? msg : text;
    });
    // Stops before the generic texts and gives null where MENSAGEM_ERRO would go on, so a unique
    // key violation with no configured text gives null here and "Registro já cadastrado." there.
    registerFunction(QStringLiteral("NOVRA.PKG_ERRO.MENSAGEM_PKG"), [](Session &s, Args &a) -> QVariant {
        const QString msg = a.value(0).toString();
        QString text = packageText(msg);
        if (text.isEmpty())
            text = configuredText(s, msg);
        return text.isEmpty() ? QVariant() : QVariant(text);
    });
    return true;
}();

}  // namespace
