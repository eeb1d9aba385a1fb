/*
 * Builds the SQL text and bind maps that list open titles for the receipt screen; running the list
 * is left to the caller. There are two paths: insere looks up one title per call and gathers its
 * key, and consulta turns the gathered keys into a list, while executa builds the statement from
 * the criterion alone and ignores those keys. mudaCriterio chooses the path and empties the
 * gathered keys, so it has to come before insere. Only insere queries the database.
 */
#include "finance/receipts/U_Recebimento_Titulo_Busca.h"

#include "finance/receipts/U_Recebimento_Titulo_Baixa.h"

#include "db/Database.h"
#include "module/U_NOVRA.h"

namespace recebimento {

// The text stops inside the WHERE clause, after a line break, so callers append further "AND ..."
// conditions directly to it. Whoever runs it must bind DATA_BASE, EMPRESA and LOCAL, as bindsDe
// does.
QString sqlTitulosAbertos()
{
    return QStringLiteral(
        "SELECT A.*, NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(A.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
        "       NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(A.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
        "       NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(A.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO\n"
        "  FROM NOVRA_FIN.V_TITULO_RECEBER_ABERTO A\n"
        " WHERE (A.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
        "   AND A.CODIGO_EMPRESA_LOCAL = :LOCAL\n"
        "   AND NOVRA.PERMISSAO_EMPRESA(A.CODIGO_EMPRESA) = 1\n");
}

// The keys are dropped even when c equals the current criterion.
void BuscaTitulos::mudaCriterio(Criterio c)
{
    m_criterio = c;
    m_chaves.clear();
}

QString BuscaTitulos::insere(const QString &texto, const QVariant &empresa, const QVariant &local)
{
    const QString t = texto.trimmed();
    QString coluna, erro, aberto;
    QVariant valor = t;
    switch (m_criterio) {
    case Criterio::Chave:
        if (t.isEmpty() || t.toDouble() == 0)
            return QString();
        coluna = QStringLiteral("SEQUENCIAL_TITULO_RECEBER");
        valor = t.toDouble();
        aberto = QStringLiteral(" AND DATA_BAIXA IS NULL");
        erro = QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !");
        break;
    case Criterio::NumeroTitulo:
        if (t.isEmpty())
            return QString();
        coluna = QStringLiteral("NUMERO_TITULO");
        aberto = QStringLiteral(" AND DATA_BAIXA IS NULL");
        erro = QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!");
        break;
    case Criterio::CodigoBarras:
        if (t.isEmpty())
            return QString();
        coluna = QStringLiteral("NUMERO_TITULO_BANCO");  // settled or not
        erro = QStringLiteral("Título receber inexistente nesta empresa!");
        break;
    default:
        return QString();
    }
    // Only the constants chosen above are put into the SQL text; what the user typed travels as a
    // bind. MIN returns one row even when nothing matches, so a miss shows up as a null field and
    // not as an empty result. When titles 95 and 120 share a number, 95 is gathered.
    auto q = recebimento::consulta(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM NOVRA_FIN.TITULO_RECEBER WHERE %1 = :VALOR%2 "
                                                  "AND (CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0) AND CODIGO_EMPRESA_LOCAL = :LOCAL")
                                       .arg(coluna, aberto),
                                   {{QStringLiteral("VALOR"), valor}, {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("LOCAL"), local}});
    q->Open();
    if (q->Fields(0)->IsNull())
        return erro;
    const qint64 chave = qint64(q->Fields(0)->AsFloat());
    if (!m_chaves.contains(chave))
        m_chaves << chave;
    return QString();
}

static QVariantMap bindsDe(const QVariant &empresa, const QVariant &local, const QDate &base)
{
    return {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("LOCAL"), local}, {QStringLiteral("DATA_BASE"), QDateTime(base, QTime(0, 0))}};
}

BuscaTitulos::Consulta BuscaTitulos::consulta(const QVariant &empresa, const QVariant &local, const QDate &base) const
{
    Consulta c;
    // Without keys the list would read "IN ()", which is not valid SQL, so the empty Consulta
    // tells the caller to run nothing.
    if (m_chaves.isEmpty())
        return c;
    c.sql = sqlTitulosAbertos() + QStringLiteral("AND SEQUENCIAL_TITULO_RECEBER IN (") + chavesNumericas(m_chaves) + QStringLiteral(")");
    c.binds = bindsDe(empresa, local, base);
    return c;
}

BuscaTitulos::Consulta BuscaTitulos::executa(const QVariant &empresa, const QVariant &local, const QDate &base, const QVariant &codigo, int mes,
                                             const QDate &inicial, const QDate &final, const QString &texto) const
{
    Consulta c;
    // The line break added to a given text keeps its last word apart from the "AND" that follows.
    // Such a text must already have a WHERE clause, since only conditions are appended.
    const QString inicio = texto.trimmed().isEmpty() ? sqlTitulosAbertos() : texto.trimmed() + QLatin1Char('\n');
    if (m_criterio == Criterio::Periodo) {
        if (final < inicial) {
            c.erro = QStringLiteral("Data Inicial não pode ser maior que Data Final !");
            return c;
        }
        c.sql = inicio + QStringLiteral(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ");
        c.binds = bindsDe(empresa, local, base);
        c.binds.insert(QStringLiteral("INICIAL"), QDateTime(inicial, QTime(0, 0)));
        c.binds.insert(QStringLiteral("FINAL"), QDateTime(final, QTime(0, 0)));
        return c;
    }
    if (m_criterio != Criterio::Cliente && m_criterio != Criterio::Representante)
        return c;
    // A missing or zero code runs nothing and sets no erro.
    if (codigo.isNull() || codigo.toDouble() == 0)
        return c;
    // With mes 0 the bind is '00' and DECODE gives back the row's own month, so the test holds;
    // with mes 3 it is '03' and March of every year matches. A row without a due date is left out
    // in both cases, because a comparison with NULL is not true.
    c.sql = inicio
            + (m_criterio == Criterio::Cliente ? QStringLiteral("AND CODIGO_CLIENTE = :codigo ") : QStringLiteral("AND CODIGO_REPRESENTANTE = :codigo "))
            // The month goes as two digits and is compared as text ("00": every month), so
            // PostgreSQL types the bind as the text it is compared with.
            + QStringLiteral("AND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, '00', TO_CHAR(Data_Vencimento, 'MM'), :MES ) ");
    c.binds = bindsDe(empresa, local, base);
    c.binds.insert(QStringLiteral("CODIGO"), codigo.toDouble());
    c.binds.insert(QStringLiteral("MES"), QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    return c;
}

}  // namespace recebimento
