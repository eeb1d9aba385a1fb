#include "edoc/U_eDoc_LeituraTX2.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Field.h"
#include "module/U_NOVRA_Controles.h"

#include <QSet>
#include <cmath>

namespace edoc_sql {

Leitura::Leitura(const QString &sql, const Parametros &parametros)
{
    TDatabase *base = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!base)
        throw EDatabaseError(QStringLiteral("Banco de dados 'Data_Base' não encontrado"));
    executa(base, sql, parametros);
}

Leitura::Leitura(TDatabase *base, const QString &sql, const Parametros &parametros)
{
    if (!base)
        throw EDatabaseError(QStringLiteral("Banco de dados não informado"));
    executa(base, sql, parametros);
}

void Leitura::executa(TDatabase *base, const QString &sql, const Parametros &parametros)
{
    db::ParamList binds;
    binds.reserve(size_t(parametros.size()));
    for (const auto &p : parametros)
        binds.push_back(db::Param{p.first.toUpper(), p.second});
    db::ExecResult r = base->connection().execute(sql, binds);
    if (!r.hasResultSet)
        throw EDatabaseError(QStringLiteral("Error creating cursor handle"));
    m_rs = std::move(r.result);
    // A repeated column name gets "_1", "_2"... as a dataset's field does.
    QSet<QString> usados;
    for (const db::ColumnInfo &c : m_rs.columns) {
        QString nome = c.name;
        for (int k = 1; usados.contains(nome.toUpper()); ++k)
            nome = c.name + QLatin1Char('_') + QString::number(k);
        usados.insert(nome.toUpper());
        m_nomes << nome;
    }
}

int Leitura::coluna(const QString &nome) const
{
    for (int i = 0; i < m_nomes.size(); ++i)
        if (m_nomes[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Leitura::nulo(int linha, int coluna) const
{
    const QVariant &v = m_rs.rows[size_t(linha)][size_t(coluna)];
    return !v.isValid() || v.isNull();
}

QString Leitura::texto(int linha, int coluna) const { return valueToText(m_rs.rows[size_t(linha)][size_t(coluna)]); }

int Leitura::exige(const QString &nome) const
{
    const int c = coluna(nome);
    if (c < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(nome));
    return c;
}

QString Leitura::texto(int linha, const QString &nome) const { return texto(linha, exige(nome)); }

int Leitura::inteiro(int linha, int coluna) const
{
    // Counts and ids: numbers (a number in a text converts as toDouble reads it).
    return nulo(linha, coluna) ? 0 : int(std::nearbyint(valor(linha, coluna).toDouble()));
}

int Leitura::inteiro(int linha, const QString &nome) const { return inteiro(linha, exige(nome)); }

void Leitura::tags(QStringList &lista, int linha, int de, int ate) const
{
    const std::vector<QVariant> &valores = m_rs.rows[size_t(linha)];
    for (int i = de; i < ate; ++i) {
        const QVariant &v = valores[size_t(i)];
        if (!v.isValid() || v.isNull())
            continue;
        lista << linhaTX2(m_nomes[i], valueToText(v));
    }
}

QString linhaTX2(const QString &nome, const QString &valor)
{
    // Most values are one line: joining their lines would only trim them.
    const bool umaLinha = !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r'));
    return nome + QLatin1Char('=') + (umaLinha ? valor.trimmed() : JuntaLinhas(valor).trimmed());
}

}  // namespace edoc_sql
