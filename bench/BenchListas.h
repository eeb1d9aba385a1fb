#pragma once
// Shared by the list benchmarks over a plant's history: the size asked (--orders N; --small ten
// thousand), the numbers 0..999 that INSERT ... SELECT multiplies into a plant's rows in one
// statement, the raw driver on the same database as the module's session (the SQLite C API on
// the embedded server's file, libpq on the PostgreSQL one) for the floors, and the check that job
// and floor gave the same rows with the same values.
#include "Bench.h"
#include "BenchModulo.h"
#include "BenchPg.h"
#include "BenchPgRaw.h"
#include "PgServer.h"
#include "TestDatabase.h"
#include "db/DataSet.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace bench {

// --orders N, else ten thousand with --small and a hundred thousand without.
inline int ordersAsked(const Options &o, int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--orders") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return o.small ? 10000 : 100000;
}

// The table NOVRA.BENCH_NUMERO of 0..999, and the rows 1..n as a derived table "(...) G" of
// the column I, for INSERT ... SELECT.
inline void criaNumeros(Modulo &m)
{
    m.database.administer({QStringLiteral("CREATE TABLE NOVRA.BENCH_NUMERO (N NUMBER(10) PRIMARY KEY)")});
    m.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 1000; ++i)
        m.exec(QStringLiteral("INSERT INTO NOVRA.BENCH_NUMERO (N) VALUES (%1)").arg(i));
    m.exec(QStringLiteral("COMMIT"));
}

inline QString serie(long long n)
{
    return QStringLiteral("(SELECT A.N * 1000 + B.N + 1 I FROM NOVRA.BENCH_NUMERO A, NOVRA.BENCH_NUMERO B"
                          " WHERE A.N <= %1 AND A.N * 1000 + B.N < %2) G")
        .arg((n - 1) / 1000)
        .arg(n);
}

// A raw connection of the server's own driver to the module's database.
class Bruto {
public:
    explicit Bruto(TestDatabase &d)
    {
        if (TestDatabase::onPostgres()) {
            const server::AdminLogin a = PgTestDatabase::clusterAdmin();
            pg = rawPgLogin(pg::parseServerName(d.path()), a.user, a.password);
        } else {
            sqlite3_open_v2(d.path().toUtf8().constData(), &lite, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
            sqlite3_busy_timeout(lite, 10000);
        }
    }
    ~Bruto()
    {
        if (pg)
            PQfinish(pg);
        if (lite)
            sqlite3_close_v2(lite);
    }
    Bruto(const Bruto &) = delete;
    Bruto &operator=(const Bruto &) = delete;

    const char *servidor() const { return pg ? "PostgreSQL" : "embedded"; }
    const char *piso() const { return pg ? "raw libpq, hand-written joins" : "raw SQLite C API, hand-written joins"; }

    sqlite3 *lite = nullptr;
    PGconn *pg = nullptr;
};

using Linha = std::vector<QVariant>;

// One bind of a floor: a number, a text or a day (a date at midnight).
struct Bind {
    enum Tipo { Numero, Texto, Dia } tipo;
    double numero = 0;
    QString texto;
    QDate dia;
};
inline Bind numero(double v) { return Bind{Bind::Numero, v, {}, {}}; }
inline Bind texto(const QString &v) { return Bind{Bind::Texto, 0, v, {}}; }
inline Bind dia(const QDate &v) { return Bind{Bind::Dia, 0, {}, v}; }

// A hand-written statement of one engine run raw: every column of every row read as the driver
// gives it; with `linhas`, the rows' values kept for the check. Returns the rows read.
class PisoBruto {
public:
    PisoBruto(Bruto &b, const char *sqlite, const char *postgres, std::vector<Bind> binds) : m_b(b), m_binds(std::move(binds))
    {
        if (b.pg) {
            PGresult *r = PQprepare(b.pg, "", postgres, 0, nullptr);
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                std::fprintf(stderr, "floor: %s\n", PQerrorMessage(b.pg));
            PQclear(r);
            for (const Bind &x : m_binds)
                m_textos.push_back(x.tipo == Bind::Numero ? QByteArray::number(x.numero, 'f', 6)
                                   : x.tipo == Bind::Texto ? x.texto.toUtf8()
                                                           : x.dia.toString(QStringLiteral("yyyy-MM-dd")).toUtf8());
        } else if (sqlite3_prepare_v2(b.lite, sqlite, -1, &m_st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(b.lite));
        }
    }
    ~PisoBruto() { sqlite3_finalize(m_st); }

    int operator()(std::vector<Linha> *linhas = nullptr)
    {
        int n = 0;
        if (m_b.pg) {
            // Timed, the binary result decoded as a hand-written client does; kept for the
            // check, the server's text.
            PGresult *r = executaPg(linhas ? 0 : 1);
            n = PQntuples(r);
            if (!linhas) {
                m_soma += readRaw<false>(r);
                PQclear(r);
                return n;
            }
            const int colunas = PQnfields(r);
            for (int i = 0; i < n; ++i) {
                Linha l;
                for (int c = 0; c < colunas; ++c)
                    l.push_back(PQgetisnull(r, i, c) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(r, i, c))));
                linhas->push_back(std::move(l));
            }
            PQclear(r);
            return n;
        }
        sqlite3_reset(m_st);
        for (size_t i = 0; i < m_binds.size(); ++i) {
            const Bind &x = m_binds[i];
            if (x.tipo == Bind::Texto)
                sqlite3_bind_text(m_st, int(i + 1), x.texto.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_double(m_st, int(i + 1), x.tipo == Bind::Numero ? x.numero : sys::dateTimeToDays(QDateTime(x.dia, QTime(0, 0))));
        }
        const int colunas = sqlite3_column_count(m_st);
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            ++n;
            Linha l;
            for (int c = 0; c < colunas; ++c) {
                switch (sqlite3_column_type(m_st, c)) {
                case SQLITE_TEXT: {
                    const unsigned char *t = sqlite3_column_text(m_st, c);
                    m_soma += t[0];
                    if (linhas)
                        l.push_back(QString::fromUtf8(reinterpret_cast<const char *>(t)));
                    break;
                }
                case SQLITE_NULL:
                    if (linhas)
                        l.push_back(QVariant());
                    break;
                default: {
                    const double d = sqlite3_column_double(m_st, c);
                    m_soma += d;
                    if (linhas)
                        l.push_back(d);
                }
                }
            }
            if (linhas)
                linhas->push_back(std::move(l));
        }
        return n;
    }
    double soma() const { return m_soma; }

    // On PostgreSQL, the timed binary reading against the server's text, value by value.
    bool binarioComoTexto(const QString &nome)
    {
        if (!m_b.pg)
            return true;
        PGresult *b = executaPg(1), *t = executaPg(0);
        const bool ok = binaryAsText(qPrintable(nome), b, t);
        PQclear(b);
        PQclear(t);
        return ok;
    }

private:
    PGresult *executaPg(int formato)
    {
        std::vector<const char *> v;
        for (const QByteArray &t : m_textos)
            v.push_back(t.constData());
        PGresult *r = PQexecPrepared(m_b.pg, "", int(v.size()), v.data(), nullptr, nullptr, formato);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            std::fprintf(stderr, "floor: %s\n", PQerrorMessage(m_b.pg));
        return r;
    }

    Bruto &m_b;
    std::vector<Bind> m_binds;
    std::vector<QByteArray> m_textos;
    sqlite3_stmt *m_st = nullptr;
    double m_soma = 0;
};

// The same value as each side reads it: numbers to the cent (a day as its day count, the driver
// giving a date as a number or as its text), texts as they are, the empty text as Null.
inline bool mesmoValor(const QVariant &job, const QVariant &piso)
{
    auto vazio = [](const QVariant &v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); };
    if (vazio(job) || vazio(piso))
        return vazio(job) && vazio(piso);
    if (job.typeId() == QMetaType::QDateTime || job.typeId() == QMetaType::QDate) {
        const QDateTime d = job.toDateTime();
        if (piso.typeId() == QMetaType::Double)
            return std::fabs(sys::dateTimeToDays(d) - piso.toDouble()) < 1e-6;
        return QDateTime::fromString(piso.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")) == d
               || QDate::fromString(piso.toString(), QStringLiteral("yyyy-MM-dd")) == d.date();
    }
    bool a = false, b = false;
    const double x = job.toString().toDouble(&a), y = piso.toString().toDouble(&b);
    if (a && b)
        return std::fabs(x - y) < 0.005;
    return job.toString() == piso.toString();
}

// The job's rows (its dataset's fields by name) against the floor's (its first columns, in
// `colunas`' order): the same count, and row by row the same values; for a list the statement
// leaves unordered, each floor row against the job's of the same key (the first column). Prints
// the first difference.
inline bool mesmasLinhas(const char *job, TDataSet *ds, const QStringList &colunas, const std::vector<Linha> &piso, bool porChave = false)
{
    if (ds->rowCount() != int(piso.size())) {
        std::printf("%s: %d rows, floor %d\n", job, ds->rowCount(), int(piso.size()));
        return false;
    }
    std::vector<int> campos;
    for (const QString &c : colunas)
        campos.push_back(ds->FieldByName(c)->Index());
    std::map<QString, int> linhaDaChave;
    if (porChave)
        for (int r = 0; r < ds->rowCount(); ++r)
            linhaDaChave[QString::number(ds->rowValue(r, campos[0]).toDouble(), 'f', 0)] = r;
    for (int p = 0; p < int(piso.size()); ++p) {
        int r = p;
        if (porChave) {
            const auto it = linhaDaChave.find(QString::number(piso[size_t(p)][0].toString().toDouble(), 'f', 0));
            if (it == linhaDaChave.end()) {
                std::printf("%s: floor key %s not listed by the job\n", job, qPrintable(piso[size_t(p)][0].toString()));
                return false;
            }
            r = it->second;
        }
        for (size_t c = 0; c < campos.size(); ++c)
            if (!mesmoValor(ds->rowValue(r, campos[c]), piso[size_t(p)][c])) {
                std::printf("%s: row %d column %s: %s, floor %s\n", job, r, qPrintable(colunas[int(c)]), qPrintable(ds->rowValue(r, campos[c]).toString()),
                            qPrintable(piso[size_t(p)][c].toString()));
                return false;
            }
    }
    return true;
}

// The statistics PostgreSQL's autovacuum gathers within a minute of a load (the planner weighs an
// index by them); the embedded server keeps none.
inline void estatisticas(Modulo &m) { m.database.administerNative({}, {QStringLiteral("ANALYZE")}); }

// A list's job (the screen's search, done once before) against its floor: checked to give the
// same rows and values (`porChave`: matched by the first column's key), then timed in turn and
// reported under `nome`. The floor's rows are left in `linhas`. False on a difference.
template <class Job>
bool listaContraPiso(const Options &o, int pedidos, const QString &nome, Bruto &bruto, PisoBruto &piso, Job &&job, TDataSet *ds,
                     const QStringList &colunas, bool porChave, std::vector<Linha> &linhas)
{
    piso(&linhas);
    const bool ok = mesmasLinhas(qPrintable(nome), ds, colunas, linhas, porChave) && piso.binarioComoTexto(nome);
    const Pair par = paired(pedidos >= 1000000 ? std::min(o.runs, 3) : o.runs, job, [&] { piso(); });
    report(nome, par, QString::fromLatin1(bruto.piso()), 2.0);
    return ok;
}

// The program's measure on the embedded server, then on PostgreSQL when a cluster is there
// (NOVRA_PG_PORT). The exit status: 1 when either gave a wrong result.
inline int emAmbos(int argc, char **argv, bool (*mede)(const Options &, int))
{
    const Options o = options(argc, argv);
    const int pedidos = ordersAsked(o, argc, argv);
    qunsetenv("NOVRA_TEST_BACKEND");
    bool ok = mede(o, pedidos);
    if (PgTestDatabase::available()) {
        qputenv("NOVRA_TEST_BACKEND", "pg");
        ok = mede(o, pedidos) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace bench
