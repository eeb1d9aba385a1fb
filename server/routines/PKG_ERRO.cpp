// NOVRA.PKG_ERRO: the user texts of database messages.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QRegularExpression>

using namespace oracle;

namespace {

// "ORA-20001: text\nORA-06512: ..." gives "text": the user text a package raised.
QString packageText(const QString &message)
{
    static const QRegularExpression re(QStringLiteral("ORA-20\\d{3}: *([^\\n]*)"));
    const QRegularExpressionMatch m = re.match(message);
    if (!m.hasMatch())
        return QString();
    QString text = m.captured(1);
    const int next = int(text.indexOf(QLatin1String("ORA-")));
    if (next >= 0)
        text.truncate(next);
    return text.trimmed();
}

QString configuredText(Session &s, const QString &message)
{
    const db::ExecResult r = s.exec(QStringLiteral("SELECT CHAVE, MENSAGEM FROM NOVRA.MENSAGEM_ERRO"));
    for (const auto &row : r.result.rows)
        if (message.contains(row[0].toString(), Qt::CaseInsensitive))
            return row[1].toString();
    return QString();
}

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
    for (const Known &k : known)
        if (message.contains(QLatin1String(k.code)))
            return QString::fromUtf8(k.text);
    return QString();
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA.PKG_ERRO.MENSAGEM_ERRO"), [](Session &s, Args &a) -> QVariant {
        const QString msg = a.value(0).toString();
        QString text = packageText(msg);
        if (text.isEmpty())
            text = configuredText(s, msg);
        if (text.isEmpty())
            text = genericText(msg);
        return text.isEmpty() ? msg : text;
    });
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
