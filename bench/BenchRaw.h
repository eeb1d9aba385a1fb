/*
 * Runs the same "?" statements on SQLite or on PostgreSQL behind one interface, so a floor is
 * written once for both. A caller takes an integer handle from prepara, then passes it with
 * positional binds to escreve or le; rows come back as text copied out of the client library.
 * Nothing here throws on a refused statement: falha adds to falhas, which the caller has to look
 * at. On PostgreSQL a write's outcome is known only when espera collects it, and prepara (for new
 * text), exec and le go through espera first because their libpq calls are not allowed in pipeline
 * mode.
 */
#pragma once
// The raw driver of a run's floor, one face over the SQLite C API and libpq: statements in plain
// SQL with "?" binds and the module's table names (NOVRA_X.T, quoted as the embedded file stores
// them, plain on PostgreSQL), each prepared once; writes on PostgreSQL go pipelined, a few
// hundred per round trip, and every refused statement is counted (a floor whose rows fail would
// measure nothing). Dates are day numbers, as the embedded server stores them.
#include "sys/FormatSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The one-argument constructors are implicit so that a bind list can be written as {5, "x"}. The
// field tipo says which member counts: t for Texto, n for both Numero and Dia.
struct Valor {
    enum Tipo { Nulo, Numero, Texto, Dia } tipo = Nulo;
    double n = 0;
    QByteArray t;
    Valor() = default;
    Valor(double v) : tipo(Numero), n(v) {}
    Valor(int v) : tipo(Numero), n(v) {}
    // A null pointer binds as null, while "" stays an empty text.
    Valor(const char *v) : tipo(v ? Texto : Nulo), t(v) {}
    Valor(const QByteArray &v) : tipo(Texto), t(v) {}
    // Needs its own name because a plain double would be taken as a Numero, which PostgreSQL would
    // receive as a number and not as a timestamp.
    static Valor dia(double d)
    {
        Valor v;
        v.tipo = Dia;
        v.n = d;
        return v;
    }
    static Valor nulo() { return Valor(); }
};

// One read row: each column's text (null as an absent value).
struct LinhaLida {
    std::vector<QByteArray> colunas;
    std::vector<bool> nulos;
    // A null column holds empty text and so reads as 0 here; ask nulo first where the difference
    // matters.
    double numero(size_t i) const { return colunas[i].toDouble(); }
    bool nulo(size_t i) const { return nulos[i]; }
    const QByteArray &texto(size_t i) const { return colunas[i]; }
};

class Raw {
public:
    virtual ~Raw() = default;
    virtual void begin() = 0;
    virtual void rollback() = 0;
    virtual void commit() = 0;
    // A statement's handle, prepared on first use.
    virtual int prepara(const char *sql) = 0;
    virtual void escreve(int st, const std::vector<Valor> &binds) = 0;
    virtual std::vector<LinhaLida> le(int st, const std::vector<Valor> &binds) = 0;
    // Waits for the writes sent (PostgreSQL's pipeline); a read does it first.
    virtual void espera() {}
    virtual bool postgres() const = 0;
    int falhas = 0;

protected:
    void falha(const char *texto)
    {
        // Prints the first three messages and counts them all, so a run with thousands of refusals
        // stays readable.
        if (falhas++ < 3)
            std::fprintf(stderr, "raw: %s\n", texto);
    }
};

class RawSqlite : public Raw {
public:
    // Opened as the embedded session opens its own, without SQLite's mutexes (one thread uses a
    // connection): a floor paying them would be slower than a hand-written program.
    explicit RawSqlite(const QString &arquivo, int modo = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX)
    {
        sqlite3_open_v2(arquivo.toUtf8().constData(), &m_db, modo, nullptr);
        sqlite3_busy_timeout(m_db, 10000);
        // The session's own settings: foreign keys checked, and a page cache that holds a run's pages.
        exec("PRAGMA foreign_keys=ON");
        // A negative size is in KiB, so this is 32 MiB whatever the page size.
        exec("PRAGMA cache_size=-32768");
    }
    ~RawSqlite() override
    {
        // The map owns the statements and m_lista only borrows them. Finalizing the null left by a
        // refused statement does nothing.
        for (auto &[_, st] : m_st)
            sqlite3_finalize(st);
        sqlite3_close_v2(m_db);
    }
    sqlite3 *handle() { return m_db; }
    void exec(const char *sql)
    {
        char *erro = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &erro) != SQLITE_OK)
            falha(erro ? erro : "?");
        sqlite3_free(erro);
    }
    // Takes the write lock at once, so waiting for another writer happens here and not at the
    // first write.
    void begin() override { exec("BEGIN IMMEDIATE"); }
    void rollback() override { exec("ROLLBACK"); }
    void commit() override { exec("COMMIT"); }
    bool postgres() const override { return false; }
    int prepara(const char *sql) override
    {
        // A reference into the map, keyed by the text as the caller wrote it; the prepare below
        // stores the statement through it. It stays null if SQLite refuses the text.
        auto &st = m_st[sql];
        if (!st) {
            // NOVRA_VEN.PEDIDO becomes "NOVRA_VEN.PEDIDO", one quoted identifier with the dot
            // inside; unquoted, SQLite would look for a table PEDIDO in an attached database
            // NOVRA_VEN.
            static const QRegularExpression tabela(QStringLiteral("\\b(NOVRA\\w*\\.\\w+)\\b"));
            const QByteArray texto = QString::fromUtf8(sql).replace(tabela, QStringLiteral("\"\\1\"")).toUtf8();
            if (sqlite3_prepare_v3(m_db, texto.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
                falha(sqlite3_errmsg(m_db));
            m_lista.push_back(st);
        }
        // The handle is the statement's position in m_lista, found by a linear search, so callers
        // in a loop do better to keep the handle than to ask again for each row.
        for (size_t i = 0; i < m_lista.size(); ++i)
            if (m_lista[i] == st)
                return int(i);
        return -1;
    }
    void escreve(int i, const std::vector<Valor> &binds) override
    {
        sqlite3_stmt *st = liga(i, binds);
        if (!st)
            return;
        const int rc = sqlite3_step(st);
        // SQLITE_ROW is accepted too, for a write with a RETURNING clause; its rows are dropped.
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            falha(sqlite3_errmsg(m_db));
        // Without the reset, the next bind on this statement would be refused as misuse.
        sqlite3_reset(st);
    }
    std::vector<LinhaLida> le(int i, const std::vector<Valor> &binds) override
    {
        std::vector<LinhaLida> linhas;
        sqlite3_stmt *st = liga(i, binds);
        if (!st)
            return linhas;
        const int n = sqlite3_column_count(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            LinhaLida l;
            l.colunas.resize(size_t(n));
            l.nulos.resize(size_t(n));
            for (int c = 0; c < n; ++c) {
                // The type is asked before the text is read, since a conversion to text makes a
                // later answer undefined.
                l.nulos[size_t(c)] = sqlite3_column_type(st, c) == SQLITE_NULL;
                if (!l.nulos[size_t(c)])
                    l.colunas[size_t(c)] = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
            }
            linhas.push_back(std::move(l));
        }
        // Rows read before an error are still returned; only falhas tells that the list is cut
        // short.
        if (rc != SQLITE_DONE)
            falha(sqlite3_errmsg(m_db));
        sqlite3_reset(st);
        return linhas;
    }

private:
    sqlite3_stmt *liga(int i, const std::vector<Valor> &binds)
    {
        if (i < 0)
            return nullptr;
        sqlite3_stmt *st = m_lista[size_t(i)];
        for (size_t b = 0; b < binds.size(); ++b) {
            const Valor &v = binds[b];
            // SQLite numbers parameters from 1, so binds[0] goes to parameter 1.
            const int n = int(b + 1);
            if (v.tipo == Valor::Nulo)
                sqlite3_bind_null(st, n);
            else if (v.tipo == Valor::Texto)
                sqlite3_bind_text(st, n, v.t.constData(), int(v.t.size()), SQLITE_STATIC);
            else
                sqlite3_bind_double(st, n, v.n);
        }
        return st;
    }
    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_st;
    std::vector<sqlite3_stmt *> m_lista;
};

class RawPg : public Raw {
public:
    // The connection remains the caller's: it is not closed here and must outlive this object.
    // Statement names live in the connection, so a second RawPg on it would collide at floor_0.
    explicit RawPg(PGconn *c) : m_c(c) {}
    ~RawPg() override
    {
        if (PQpipelineStatus(m_c) != PQ_PIPELINE_OFF)
            PQexitPipelineMode(m_c);
    }
    void exec(const char *sql)
    {
        espera();
        PGresult *r = PQexec(m_c, sql);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            falha(PQerrorMessage(m_c));
        PQclear(r);
    }
    void begin() override { exec("BEGIN"); }
    void rollback() override { exec("ROLLBACK"); }
    void commit() override { exec("COMMIT"); }
    bool postgres() const override { return true; }
    int prepara(const char *sql) override
    {
        // Looked up before espera, so asking again for a known statement does not break up a
        // running pipeline.
        const auto it = m_nomes.find(sql);
        if (it != m_nomes.end())
            return it->second;
        espera();
        QString texto = QString::fromUtf8(sql);
        int n = 0;
        QString saida;
        bool aspas = false;
        for (const QChar c : texto) {
            // A doubled quote flips the flag twice and leaves it as it was. "A = ? AND B = '?' AND
            // C = ?" becomes "A = $1 AND B = '?' AND C = $2".
            if (c == QLatin1Char('\''))
                aspas = !aspas;
            if (c == QLatin1Char('?') && !aspas)
                saida += QStringLiteral("$%1").arg(++n);
            else
                saida += c;
        }
        const int id = int(m_nomes.size());
        const QByteArray nome = "floor_" + QByteArray::number(id);
        // No parameter types are given, so the server infers each from its place in the statement.
        PGresult *r = PQprepare(m_c, nome.constData(), saida.toUtf8().constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            falha(PQerrorMessage(m_c));
        PQclear(r);
        m_nomes[sql] = id;
        return id;
    }
    void escreve(int i, const std::vector<Valor> &binds) override
    {
        if (PQpipelineStatus(m_c) == PQ_PIPELINE_OFF)
            PQenterPipelineMode(m_c);
        Textos t(binds);
        if (!PQsendQueryPrepared(m_c, nome(i).constData(), int(binds.size()), t.ponteiros.data(), nullptr, nullptr, 0))
            falha(PQerrorMessage(m_c));
        // Bounds the unread results; with too many, client and server could each block on sending
        // to the other.
        if (++m_pendentes >= 250)
            espera();
    }
    void espera() override
    {
        if (PQpipelineStatus(m_c) == PQ_PIPELINE_OFF)
            return;
        PQpipelineSync(m_c);
        for (;;) {
            PGresult *r = PQgetResult(m_c);
            if (!r)
                continue;  // the end of one statement's results
            const ExecStatusType st = PQresultStatus(r);
            PQclear(r);
            // Only the sync's own result ends the loop; the nulls before it merely separate
            // statements.
            if (st == PGRES_PIPELINE_SYNC)
                break;
            // After a refusal the server skips the rest up to the sync, and each skipped statement
            // counts too: if the 10th of 250 fails, falhas grows by 241.
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
                falha(PQerrorMessage(m_c));
        }
        // Leaving pipeline mode is possible only once every result has been read.
        PQexitPipelineMode(m_c);
        m_pendentes = 0;
    }
    std::vector<LinhaLida> le(int i, const std::vector<Valor> &binds) override
    {
        espera();
        Textos t(binds);
        PGresult *r = PQexecPrepared(m_c, nome(i).constData(), int(binds.size()), t.ponteiros.data(), nullptr, nullptr, 0);
        std::vector<LinhaLida> linhas;
        // A statement that returns no row set, such as an UPDATE without RETURNING, counts as a
        // failure here.
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            falha(PQerrorMessage(m_c));
        } else {
            const int n = PQnfields(r), rows = PQntuples(r);
            linhas.reserve(size_t(rows));
            for (int row = 0; row < rows; ++row) {
                LinhaLida l;
                l.colunas.resize(size_t(n));
                l.nulos.resize(size_t(n));
                for (int c = 0; c < n; ++c) {
                    l.nulos[size_t(c)] = PQgetisnull(r, row, c);
                    l.colunas[size_t(c)] = QByteArray(PQgetvalue(r, row, c), PQgetlength(r, row, c));
                }
                linhas.push_back(std::move(l));
            }
        }
        PQclear(r);
        return linhas;
    }

private:
    static QByteArray nome(int i) { return "floor_" + QByteArray::number(i); }
    // Holds the texts and the pointers libpq reads, so it must live until the call that uses them
    // returns.
    struct Textos {
        std::vector<QByteArray> textos;
        std::vector<const char *> ponteiros;
        explicit Textos(const std::vector<Valor> &binds)
        {
            textos.reserve(binds.size());
            for (const Valor &v : binds) {
                if (v.tipo == Valor::Texto)
                    textos.push_back(v.t);
                else if (v.tipo == Valor::Numero)
                    textos.push_back(QByteArray::number(v.n, 'g', 15));
                else if (v.tipo == Valor::Dia)
                    textos.push_back(sys::daysToDateTime(v.n).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1());
                else
                    textos.emplace_back();
            }
            // A null pointer is SQL null; the empty entry in textos just keeps the indexes in
            // step.
            for (size_t i = 0; i < binds.size(); ++i)
                ponteiros.push_back(binds[i].tipo == Valor::Nulo ? nullptr : textos[i].constData());
        }
    };
    PGconn *m_c;
    std::map<std::string, int> m_nomes;
    int m_pendentes = 0;
};

// Keys drawn from a sequence as the server's NEXTVAL steps it, for `quantos` rows: on PostgreSQL
// nextval once per block of its increment, on the embedded server its row of the sequence file
// (attached to the raw connection as "seq") stepped once. Blocks need not follow each other.
inline std::vector<double> proximasChaves(Raw &db, const char *sequencia, int quantos)
{
    std::vector<double> chaves;
    if (quantos <= 0)
        return chaves;
    std::vector<double> inicios;
    double passo = 1;
    if (db.postgres()) {
        const QByteArray nome = QByteArray(sequencia).toLower();
        const int ponto = nome.indexOf('.');
        // An unknown sequence gives no row, and at(0) then throws std::out_of_range.
        passo = db.le(db.prepara("SELECT increment_by FROM pg_catalog.pg_sequences WHERE schemaname = ? AND sequencename = ?"),
                      {nome.left(ponto), nome.mid(ponto + 1)})
                    .at(0)
                    .numero(0);
        const QByteArray sql = "SELECT nextval('" + nome + "') FROM generate_series(1, ?)";
        // Rounds up to whole blocks: 45 keys with an increment of 20 give int(64 / 20) = 3 calls
        // of nextval.
        for (const LinhaLida &l : db.le(db.prepara(sql.constData()), {int((quantos + passo - 1) / passo)}))
            inicios.push_back(l.numero(0));
    } else {
        passo = db.le(db.prepara("SELECT INCREMENT FROM seq.\"SYS.SEQUENCES\" WHERE NAME = ?"), {sequencia}).at(0).numero(0);
        const int passos = int((quantos + passo - 1) / passo);
        // Sent through le because RETURNING hands back the stepped value in the same statement.
        const double fim = db.le(db.prepara("UPDATE seq.\"SYS.SEQUENCES\" SET VALUE = VALUE + ? * INCREMENT, STARTED = 1 WHERE NAME = ? RETURNING VALUE"),
                                 {passos, sequencia})
                               .at(0)
                               .numero(0);
        // With a step of 20, 3 steps and a returned value of 160, the blocks start at 100, 120 and
        // 140; 160 is left for the next draw.
        for (int i = passos; i >= 1; --i)
            inicios.push_back(fim - i * passo);
    }
    chaves.reserve(size_t(quantos));
    // Stops inside the last block once there are enough: 45 keys from those blocks end at 144, and
    // 145 to 159 stay unused.
    for (size_t b = 0; b < inicios.size() && int(chaves.size()) < quantos; ++b)
        for (int k = 0; k < int(passo) && int(chaves.size()) < quantos; ++k)
            chaves.push_back(inicios[b] + k);
    return chaves;
}

}  // namespace bench
