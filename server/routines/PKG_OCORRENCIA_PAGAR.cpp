// NOVRA_FIN.PKG_OCORRENCIA_PAGAR: PERMISSAO_USUARIO (1 when the session's user may use an
// occurrence type: the type names no users in OCORRENCIA_PAGAR_USUARIO, or names this one) and
// ATUALIZA_TITULO (an occurrence whose type updates the title writes its complement into the
// title when it is recorded, 'I', and puts back what it replaced when it is deleted, 'E'):
// "U" the title number, "R" the bank title number, a date complement the due date, an amount
// the rebate, which is the sum of the title's amount occurrences.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QDate>
#include <QDateTime>

using namespace oracle;
using routines::binds;

namespace {

// Separators are ignored: "05/03/2024" and "05032024" both give 5 March 2024. Day and month need
// their leading zeros, since "5/3/2024" leaves six digits and gives an invalid date, as does an
// impossible day such as 31/02/2024.
QDate dataComplemento(const QString &texto)
{
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d += c;
    return d.size() == 8 ? QDate::fromString(d, QStringLiteral("ddMMyyyy")) : QDate();
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO"), [](Session &s, Args &a) -> QVariant {
        const QVariant tipo = a.value(0, "P_ID_OCORRENCIA_PAGAR");
        // An unknown type must be refused first; it has no user rows either, and the next test
        // would take it as open to everyone.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :t"), binds({{"t", tipo}})).toInt() == 0)
            return 0;
        const int restritos =
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = :t"), binds({{"t", tipo}})).toInt();
        if (restritos == 0)
            return 1;
        // Names are compared without regard to case, and duplicate rows for a user still give 1.
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = :t AND UPPER(USUARIO) = UPPER(USER)"),
                        binds({{"t", tipo}}))
                       .toInt() > 0
                   ? 1
                   : 0;
    });

    // Reads the occurrence and its type, picks the title column, then either saves the old value
    // and writes the new one or restores the saved one. The history row must exist during the
    // call, so a deletion has to call this before removing it.
    registerProcedure(QStringLiteral("NOVRA_FIN.PKG_OCORRENCIA_PAGAR.ATUALIZA_TITULO"), [](Session &s, Args &a) -> QVariant {
        const QVariant id = a.value(0, "P_ID_HISTORICO_OCORRENCIA");
        // Any operation other than "E" is handled as recording.
        const bool exclui = a.value(1, "P_OPERACAO").toString().trimmed().toUpper() == QLatin1String("E");
        const auto linhas = routines::rowsByName(
            s,
            QStringLiteral("SELECT H.SEQUENCIAL_TITULO_PAGAR, H.COMPLEMENTO, H.VALOR_ANTERIOR, O.TIPO_COMPLEMENTO, O.CAMPO_MODIFICACAO, "
                           "NVL(O.ATUALIZA_TITULO, 0) ATUALIZA FROM NOVRA_FIN.HISTORICO_OCORRENCIA H "
                           "JOIN NOVRA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR WHERE H.ID_HISTORICO_OCORRENCIA = :i"),
            binds({{"i", id}}));
        // A missing occurrence, or a type that does not update titles, ends quietly with nothing
        // changed.
        if (linhas.empty() || linhas[0].value(QStringLiteral("ATUALIZA")).toInt() != 1)
            return QVariant();
        const QVariantMap &o = linhas[0];
        const QVariant titulo = o.value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
        const QString tipo = o.value(QStringLiteral("TIPO_COMPLEMENTO")).toString();
        const QString campoModificacao = o.value(QStringLiteral("CAMPO_MODIFICACAO")).toString();
        const QString complemento = o.value(QStringLiteral("COMPLEMENTO")).toString().trimmed();
        // Recomputed from the history instead of restored, so amounts can be deleted in any order
        // and VALOR_ANTERIOR is not used. With :e = 0 every amount counts; with :e = 1 the row
        // being deleted is left out: of 10 and 25, deleting 25 leaves 10, and deleting the last
        // one leaves 0.
        if (tipo == QLatin1String("N") && campoModificacao == QLatin1String("A")) {
            // The rebate is the sum of the amounts left once this one is recorded or gone.
            s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET ABATIMENTO = (SELECT NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) "
                                  "FROM NOVRA_FIN.HISTORICO_OCORRENCIA H JOIN NOVRA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR "
                                  "WHERE H.SEQUENCIAL_TITULO_PAGAR = :t AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' "
                                  "AND O.ATUALIZA_TITULO = 1 AND (:e = 0 OR H.ID_HISTORICO_OCORRENCIA <> :i)) "
                                  "WHERE SEQUENCIAL_TITULO_PAGAR = :t"),
                   binds({{"t", titulo}, {"e", exclui ? 1 : 0}, {"i", id}}));
            return QVariant();
        }
        // The column name is spliced into the statements below, so it takes its value from the
        // literals here and never from the data.
        QString coluna;
        QVariant valor;
        if (tipo == QLatin1String("C") && campoModificacao == QLatin1String("U")) {
            coluna = QStringLiteral("NUMERO_TITULO");
            valor = complemento;
        } else if (tipo == QLatin1String("C") && campoModificacao == QLatin1String("R")) {
            coluna = QStringLiteral("NUMERO_TITULO_BANCO");
            valor = complemento;
        } else if (tipo == QLatin1String("D")) {
            const QDate d = dataComplemento(complemento);
            // Recording an unreadable date is an error, raised before the title or the history is
            // touched. Deleting one just returns, so that such an occurrence can still be removed.
            if (!d.isValid()) {
                if (exclui)
                    return QVariant();
                raiseApplicationError(20001, QStringLiteral("Data inválida no complemento da ocorrência: ") + complemento);
            }
            coluna = QStringLiteral("DATA_VENCIMENTO");
            valor = QDateTime(d, QTime(0, 0));
        } else {
            return QVariant();
        }
        if (exclui) {
            // A null here means the title's column was empty before, and null is what goes back.
            const QVariant anterior = o.value(QStringLiteral("VALOR_ANTERIOR"));
            QVariant volta = anterior;
            // The saved value is text whose first ten characters are an ISO date, such as
            // 2024-03-05; it is turned back into a date at midnight to suit the column.
            if (coluna == QLatin1String("DATA_VENCIMENTO") && !anterior.isNull())
                volta = QDateTime(QDate::fromString(anterior.toString().left(10), Qt::ISODate), QTime(0, 0));
            s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET %1 = :v WHERE SEQUENCIAL_TITULO_PAGAR = :t").arg(coluna),
                   binds({{"v", volta}, {"t", titulo}}));
            return QVariant();
        }
        // The current value has to be read before the title is updated, or the new value would be
        // saved as the old one.
        QVariant atual = s.scalar(QStringLiteral("SELECT %1 FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t").arg(coluna), binds({{"t", titulo}}));
        // Stored as yyyy-MM-dd, the form the restoring branch parses; a value that does not
        // convert to a date keeps the first ten characters of its text.
        if (coluna == QLatin1String("DATA_VENCIMENTO") && !atual.isNull())
            atual = atual.toDateTime().isValid() ? atual.toDateTime().date().toString(Qt::ISODate) : atual.toString().left(10);
        // Null is kept as null rather than as empty text, so a later deletion can tell that there
        // was no value.
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.HISTORICO_OCORRENCIA SET VALOR_ANTERIOR = :a WHERE ID_HISTORICO_OCORRENCIA = :i"),
               binds({{"a", atual.isNull() ? QVariant() : QVariant(atual.toString())}, {"i", id}}));
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET %1 = :v WHERE SEQUENCIAL_TITULO_PAGAR = :t").arg(coluna), binds({{"v", valor}, {"t", titulo}}));
        return QVariant();
    });
    return true;
}();

}  // namespace
