// The order list's search as the screen runs it ("Localiza" over today's orders, the two-level
// grid filled: the orders, their keys written for the item query, the items grouped under each
// order), against its same-work floor, the same steps raw (SQLite C API on the session's own
// connection; libpq on PostgreSQL): the order list's hand-written statement of bench/PisoPedidos.h
// for the day, the listed keys written to a key table, and the items of those orders in the item
// query's columns. Both sides are checked to give the same orders and items, value by value.
// --orders N orders (10,000, 100,000 or 1,000,000; --small: 10,000) over the last 100 days,
// so a day lists a hundredth of them. With a cluster (scripts/pg-cluster) the program runs once
// more on PostgreSQL, in a child of its own (the module's test database then lives there).
#include "Bench.h"
#include "BenchPg.h"
#include "BenchPgRaw.h"
#include "PgServer.h"
#include "BenchPedidos.h"
#include "PisoPedidos.h"
#include "oracle/Session.h"
#include "orders/U_DigitacaoPedido.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGridDetail.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstring>

namespace {

const QStringList kColunasItens{"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "CODIGO_PRODUTO", "NOME", "QUANTIDADE", "QUANTIDADE_ORIGINAL",
                                "PESO_LIQUIDO", "TIPO_UNIDADE", "VALOR_UNITARIO", "VALOR_TOTAL"};

// The floor's rows, kept for the check (or only read).
struct Resultado {
    QStringList colunas;
    std::vector<bench::Linha> pedidos, itens;
    bench::Linha totais;  // summed while reading
};

// The raw steps on the embedded server: the list, the keys written, the items read.
class PisoSqlite {
public:
    PisoSqlite(sqlite3 *h, const QString &usuario) : m_h(h), m_usuario(usuario.toUtf8())
    {
        exec("CREATE TEMP TABLE chaves (N INTEGER PRIMARY KEY)");
        prepara(bench::pisoPedidosSql(bench::Motor::Sqlite), &m_lista);
        prepara(QStringLiteral("INSERT INTO chaves (N) VALUES (?1)"), &m_chave);
        prepara(bench::itensPisoSql(bench::Motor::Sqlite), &m_itens);
        for (int c = 0; c < sqlite3_column_count(m_lista); ++c) {
            const QByteArray nome = sqlite3_column_name(m_lista, c);
            m_colValor = nome == "VALOR_TOTAL" ? c : m_colValor;
            m_colPeso = nome == "PESO" ? c : m_colPeso;
        }
    }
    ~PisoSqlite()
    {
        for (sqlite3_stmt *s : {m_lista, m_chave, m_itens})
            sqlite3_finalize(s);
    }
    bool ok() const { return m_ok; }
    double sink = 0;

    void operator()(const QDate &dia, Resultado *r)
    {
        bench::ligaPisoSqlite(m_lista, dia, dia, m_usuario);
        if (r) {
            for (int c = 0; c < sqlite3_column_count(m_lista); ++c)
                r->colunas << QString::fromUtf8(sqlite3_column_name(m_lista, c)).toUpper();
            r->colunas << QStringLiteral("VALOR_TOTAL_GERAL") << QStringLiteral("TOTAL_PESO") << QStringLiteral("TOTAL_PEDIDO");
        }
        std::vector<sqlite3_int64> chaves;
        double valor = 0, peso = 0;
        le(m_lista, r ? &r->pedidos : nullptr, [&] {
            chaves.push_back(sqlite3_column_int64(m_lista, 0));
            valor += sqlite3_column_double(m_lista, m_colValor);
            peso += sqlite3_column_double(m_lista, m_colPeso);
        });
        sink += valor + peso;
        if (r)
            r->totais = {valor, peso, double(chaves.size())};
        exec("BEGIN");
        exec("DELETE FROM chaves");
        for (sqlite3_int64 k : chaves) {
            sqlite3_bind_int64(m_chave, 1, k);
            sqlite3_step(m_chave);
            sqlite3_reset(m_chave);
        }
        exec("COMMIT");
        sqlite3_bind_int(m_itens, 1, 1);
        le(m_itens, r ? &r->itens : nullptr, [] {});
    }

private:
    void exec(const char *sql) { m_ok = sqlite3_exec(m_h, sql, nullptr, nullptr, nullptr) == SQLITE_OK && m_ok; }
    void prepara(const QString &sql, sqlite3_stmt **st)
    {
        if (sqlite3_prepare_v2(m_h, sql.toUtf8().constData(), -1, st, nullptr) != SQLITE_OK) {
            std::printf("floor: %s\n", sqlite3_errmsg(m_h));
            m_ok = false;
        }
    }
    template <class F>
    void le(sqlite3_stmt *st, std::vector<bench::Linha> *linhas, F &&porLinha)
    {
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            porLinha();
            if (linhas) {
                bench::Linha l;
                for (int c = 0; c < n; ++c)
                    l.push_back(bench::valorSqlite(st, c));
                linhas->push_back(std::move(l));
                continue;
            }
            for (int c = 0; c < n; ++c)
                sink += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_text(st, c)[0] : sqlite3_column_double(st, c);
        }
        sqlite3_reset(st);
    }

    sqlite3 *m_h;
    QByteArray m_usuario;
    sqlite3_stmt *m_lista = nullptr, *m_chave = nullptr, *m_itens = nullptr;
    int m_colValor = -1, m_colPeso = -1;
    bool m_ok = true;
};

// The raw steps on PostgreSQL, on a libpq connection of their own: the keys go in one statement.
class PisoPg {
public:
    PisoPg(PGconn *c, const QString &usuario) : m_c(c), m_usuario(usuario.toUtf8())
    {
        comando("CREATE TEMP TABLE chaves (N numeric PRIMARY KEY)");
        // The day's list is planning-bound (some forty relations): one generic plan serves every day.
        comando("SET plan_cache_mode = force_generic_plan");
        // As the driver's sessions: compiling the wide statement's expressions costs more than it saves.
        comando("SET jit = off");
        const Oid lista[] = {1700, 1114, 1114, 25, 1114, 1114}, chaves[] = {0}, itens[] = {1700, 1231};
        prepara("lista", bench::pisoPedidosSql(bench::Motor::Postgres, true), 6, lista);
        prepara("chaves", QStringLiteral("INSERT INTO chaves (N) SELECT unnest($1::numeric[])"), 1, chaves);
        prepara("itens", bench::itensPisoSql(bench::Motor::Postgres), 2, itens);
    }
    bool ok() const { return m_ok; }
    double sink = 0;

    void operator()(const QDate &dia, Resultado *r)
    {
        bench::ParametrosPisoPg parametros(dia, dia, m_usuario);
        // Timed, the binary results decoded as a hand-written client does; checked, the server's text.
        const int formato = r ? 0 : 1;
        PGresult *l = executa("lista", 6, parametros.valores(), formato);
        const std::vector<bench::RawKind> tipos = bench::rawKinds(l);
        auto numero = [&](int i, int c) { return r ? std::atof(PQgetvalue(l, i, c)) : bench::rawAt(l, i, c, tipos[size_t(c)]); };
        QByteArray chaves = "{";
        for (int i = 0; i < PQntuples(l); ++i) {
            if (i)
                chaves += ',';
            if (r)
                chaves += PQgetvalue(l, i, 0);
            else
                chaves += QByteArray::number(qint64(numero(i, 0)));
        }
        chaves += '}';
        // The whole-list totals summed while reading.
        const int colValor = PQfnumber(l, "valor_total"), colPeso = PQfnumber(l, "peso");
        double valor = 0, peso = 0;
        for (int i = 0; i < PQntuples(l); ++i) {
            valor += numero(i, colValor);
            peso += numero(i, colPeso);
        }
        sink += valor + peso;
        if (r) {
            r->totais = {valor, peso, double(PQntuples(l))};
            // And the timed binary reading is the server's text, value by value.
            PGresult *b = executa("lista", 6, parametros.valores(), 1);
            m_ok = bench::binaryAsText("order search's floor", b, l) && m_ok;
            PQclear(b);
        }
        le(l, r ? &r->pedidos : nullptr, r ? &r->colunas : nullptr);
        if (r)
            r->colunas << QStringLiteral("VALOR_TOTAL_GERAL") << QStringLiteral("TOTAL_PESO") << QStringLiteral("TOTAL_PEDIDO");
        comando("BEGIN");
        comando("DELETE FROM chaves");
        const char *k[] = {chaves.constData()};
        PQclear(executa("chaves", 1, k));
        comando("COMMIT");
        const char *itens[] = {"1", chaves.constData()};
        le(executa("itens", 2, itens, formato), r ? &r->itens : nullptr, nullptr);
    }

private:
    void comando(const char *sql)
    {
        PGresult *r = PQexec(m_c, sql);
        m_ok = PQresultStatus(r) == PGRES_COMMAND_OK && m_ok;
        PQclear(r);
    }
    void prepara(const char *nome, const QString &sql, int n, const Oid *tipos)
    {
        PGresult *r = PQprepare(m_c, nome, sql.toUtf8().constData(), n, tipos);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::printf("floor: %s\n", PQresultErrorMessage(r));
            m_ok = false;
        }
        PQclear(r);
    }
    PGresult *executa(const char *nome, int n, const char *const *valores, int formato = 0)
    {
        PGresult *r = PQexecPrepared(m_c, nome, n, valores, nullptr, nullptr, formato);
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK) {
            std::printf("floor: %s\n", PQresultErrorMessage(r));
            m_ok = false;
        }
        return r;
    }
    void le(PGresult *r, std::vector<bench::Linha> *linhas, QStringList *colunas)
    {
        const int n = PQnfields(r);
        if (colunas)
            for (int c = 0; c < n; ++c)
                *colunas << QString::fromUtf8(PQfname(r, c)).toUpper();
        if (!linhas)
            sink += bench::readRaw<false>(r);
        for (int i = 0; linhas && i < PQntuples(r); ++i) {
            bench::Linha l;
            for (int c = 0; c < n; ++c)
                l.push_back(bench::valorPg(r, i, c));
            linhas->push_back(std::move(l));
        }
        PQclear(r);
    }

    PGconn *m_c;
    QByteArray m_usuario;
    bool m_ok = true;
};

// A raw libpq connection to the test database on the cluster, as its administrator.
PGconn *conectaPg(const QString &servidor)
{
    const server::AdminLogin admin = PgTestDatabase::clusterAdmin();
    return bench::rawPgLogin(pg::parseServerName(servidor), admin.user, admin.password);
}

bool comandoPg(PGconn *c, const QString &sql)
{
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::printf("load: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

int mede(int pedidos, int runs)
{
    const bool pg = TestDatabase::onPostgres();
    const QString servidor = pg ? QStringLiteral(" on PostgreSQL") : QString();
    bench::Modulo m;
    bench::cadastroPedidos(m);
    m.exec(QStringLiteral("BEGIN"));
    bench::clientesPedidos(m);
    m.exec(QStringLiteral("COMMIT"));
    const QDate hoje = QDate::currentDate(), primeiro = hoje.addDays(-99);
    const QString usuario = m.exec(QStringLiteral("SELECT USER FROM DUAL")).result.rows[0][0].toString();
    PGconn *raw = nullptr;
    std::unique_ptr<PisoSqlite> pisoSqlite;
    std::unique_ptr<PisoPg> pisoPg;
    // The orders are the floor's to load: raw, in one transaction. The first of them falls on
    // today (1 + 99 days from the first day), so a day holds a hundredth of them.
    const QStringList carga = bench::cargaPedidosSql(pg ? bench::Motor::Postgres : bench::Motor::Sqlite, pedidos, primeiro, 100, 200);
    if (pg) {
        raw = conectaPg(m.database.path());
        bool ok = comandoPg(raw, QStringLiteral("BEGIN"));
        for (const QString &sql : carga)
            ok = ok && comandoPg(raw, sql);
        if (!ok || !comandoPg(raw, QStringLiteral("COMMIT")))
            return 1;
        pisoPg = std::make_unique<PisoPg>(raw, usuario);
    } else {
        sqlite3 *h = dynamic_cast<oracle::SqliteSession &>(m.database.host().connection()).handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (const QString &sql : carga)
            if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                std::printf("load: %s\n", sqlite3_errmsg(h));
                return 1;
            }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        pisoSqlite = std::make_unique<PisoSqlite>(h, usuario);
    }
    // The statistics PostgreSQL's autovacuum gathers within a minute of a load like this one (the
    // planner weighs an index by them); the embedded server keeps none.
    m.database.administerNative({}, {QStringLiteral("ANALYZE")});

    auto *f = CreateForm<TF_DigitacaoPedido>();
    F_DigitacaoPedido = f;
    f->FormShow();
    f->ComboPeriodo->SetItemIndex(0);
    int linhas = 0, itens = 0;
    auto job = [&] {
        f->B_LocalizaClick(f->B_Localiza);
        linhas = f->view_Pedido->ViewRowCount();
        itens = 0;
        for (int r = 0; r < linhas; r += 97)
            itens += f->view_ItemPedido->DetailRowCount(r);
    };
    auto piso = [&](Resultado *r) {
        if (pisoPg)
            (*pisoPg)(hoje, r);
        else
            (*pisoSqlite)(hoje, r);
    };
    // The check, outside the timing: the same orders and items, value by value.
    job();
    Resultado r;
    piso(&r);
    bool ok = (pisoPg ? pisoPg->ok() : pisoSqlite->ok()) && linhas == pedidos / 100;
    const QString nome = QStringLiteral("order list search%1, %2 orders").arg(servidor).arg(pedidos);
    bench::Conferencia lista(nome, *f->MainTable, r.colunas), detalhe(nome + QStringLiteral(" (items)"), *f->Q_ItemPedido, kColunasItens);
    for (const bench::Linha &l : r.pedidos)
        lista.linha(l);
    if (!r.totais.empty())
        lista.finais(r.totais);
    for (const bench::Linha &l : r.itens)
        detalhe.linha(l);
    ok = lista.fim() && detalhe.fim() && ok;
    // Timed, the steady searches a screen makes after its first few: the PostgreSQL session
    // prepares a statement at its second run and weighs its plan over the next ones, and the
    // server plans a prepared statement left to it for its binds at its first five runs before
    // it weighs a generic plan (the item read's). So six untimed pairs, or a second of them, first.
    QElapsedTimer assentando;
    assentando.start();
    for (int n = 0; n < 6 && assentando.elapsed() < 1000; ++n) {
        job();
        piso(nullptr);
    }
    const bench::Pair par = bench::paired(runs, job, [&] { piso(nullptr); });
    bench::report(nome, par, QStringLiteral("same-work steps, raw"), 2.0);
    if (!ok || itens == 0)
        std::printf("%s: %d rows, floor %zu rows and %zu items, %d orders, %d items sampled\n", qPrintable(nome), linhas, r.pedidos.size(), r.itens.size(),
                    pedidos, itens);
    delete f;
    F_DigitacaoPedido = nullptr;
    pisoPg.reset();
    pisoSqlite.reset();
    if (raw)
        PQfinish(raw);
    return ok && itens > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    int pedidos = o.small ? 10000 : 100000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--orders") == 0)
            pedidos = std::max(100, std::atoi(argv[i + 1]));
    const bool filho = qEnvironmentVariableIsSet("NOVRA_BENCH_FILHO_PG");
    int rc = mede(pedidos, o.runs);
    if (filho || qEnvironmentVariableIntValue("NOVRA_PG_PORT") <= 0) {
        if (!filho)
            std::printf("%-34s skipped: no PostgreSQL cluster (scripts/pg-cluster)\n", "order list search on PostgreSQL");
        return rc;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NOVRA_TEST_BACKEND"), QStringLiteral("pg"));
    env.insert(QStringLiteral("NOVRA_BENCH_FILHO_PG"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    p.waitForFinished(-1);
    return rc != 0 || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ? 1 : 0;
}
