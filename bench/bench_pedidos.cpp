// The order list's main query over the orders of one company with their items and notes, every
// column of every listed row read through its fields, against its same-work floor
// (bench/PisoPedidos.h): the same rows and columns, totals and situations included, computed by a
// statement written by hand for the engine with grouped joins and read raw (SQLite C API; libpq
// on PostgreSQL). The program checks that both give the same rows and values, column by column,
// and fails otherwise. 100,000 orders, or the count given with --orders (10,000, 100,000 and
// 1,000,000 show the ratio stay flat; --small: 10,000), listed over their whole history and
// over one day of it, on the embedded server and, with a cluster (scripts/pg-cluster), on
// PostgreSQL.
#include "Bench.h"
#include "BenchDatabase.h"
#include "BenchPg.h"
#include "BenchPgRaw.h"
#include "PisoPedidos.h"
#include "Server.h"
#include "orders/U_DigitacaoPedido_SQL.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// The company, its user, agent, masters and 500 clients: few rows, through the driver's session.
void cadastro(db::Connection &s)
{
    const QString usuario = s.execute(QStringLiteral("SELECT USER FROM DUAL"), {}).result.rows[0][0].toString();
    s.execute(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS) VALUES (1, 'Bench', :U, 100, 1)"),
              {db::Param{QStringLiteral("U"), usuario}});
    for (const char *sql : {
             "INSERT INTO NOVRA.CONFIG_NOVRA (CODIGO_PAIS_EMPRESA) VALUES (1058)",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Bench')",
             "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (1, 'F')",
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (200, 'Agente', 'Agente', 200)",
             "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (20, 200)",
             "INSERT INTO NOVRA_FIN.SITUACAO_CLIENTE (CODIGO_SITUACAO, DESCRICAO) VALUES (1, 'Normal')",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (5, 'Venda')",
             "INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, VARIACAO_UNIDADE_VENDIDA) VALUES (7, 70, 'Atacado', 0)",
             "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (8, '30D', '30 dias')",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9, 'Boleto', 'BO')",
             "INSERT INTO NOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (0, '-')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) VALUES (50, 500, 'Contrafilé', 2.5, 'KG')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) VALUES (51, 510, 'Caixa', 10, 'CX')",
             "INSERT INTO NOVRA_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_ITEM_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FATOR) VALUES (70, 7, 51, 1.25)",
         })
        s.execute(QString::fromUtf8(sql), {});
    s.execute(QStringLiteral("BEGIN"), {});
    for (int c = 0; c < 500; ++c) {
        s.execute(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE, UF) VALUES (:E, :N, :N, :E, 'SP')"),
                  {db::Param{QStringLiteral("E"), 1000 + c}, db::Param{QStringLiteral("N"), QStringLiteral("Cliente %1").arg(c)}});
        s.execute(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, TIPO_PESSOA, CODIGO_SITUACAO, UF) "
                                 "VALUES (:C, :N, :F, :E, 'J', 1, 'SP')"),
                  {db::Param{QStringLiteral("C"), c + 1}, db::Param{QStringLiteral("E"), 1000 + c}, db::Param{QStringLiteral("N"), QStringLiteral("Cliente %1 Ltda").arg(c)},
                   db::Param{QStringLiteral("F"), c % 7 ? QVariant(QStringLiteral("Cliente %1").arg(c)) : QVariant()}});
    }
    s.execute(QStringLiteral("COMMIT"), {});
}

struct Periodo {
    QDate de, ate;
    QString nome;
    int minimo;
};

struct Medida {
    TQuery &q;
    QString sql;
    QString usuario;
    QDate de, ate;
    double sink = 0;
    int linhas = 0;
    void job()
    {
        q.Close();
        for (const char *zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            q.ParamByName(QString::fromLatin1(zero))->SetAsFloat(0);
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(1);
        q.ParamByName(QStringLiteral("DATA"))->SetAsDate(de);
        q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(ate);
        q.Open();
    }
    void leJob()
    {
        job();
        linhas = 0;
        const int n = q.FieldCount();
        for (; !q.Eof(); q.Next(), ++linhas)
            for (int c = 0; c < n; ++c)
                sink += q.Fields(c)->Value().isNull() ? 0 : 1;
        q.Close();
    }
};

// Measures both periods on one server; false when job and floor differ.
template <class Piso>
bool mede(const char *servidor, int pedidos, int runs, Medida &m, Piso &&piso)
{
    const Periodo periodos[] = {{QDate(2025, 1, 1), QDate(2026, 12, 31), QStringLiteral("order list%1, %2 orders").arg(QString::fromLatin1(servidor)).arg(pedidos), pedidos},
                                {QDate(2025, 3, 1), QDate(2025, 3, 1), QStringLiteral("order list of a day%1, %2 orders").arg(QString::fromLatin1(servidor)).arg(pedidos),
                                 pedidos / 365}};
    bool ok = true;
    for (const Periodo &periodo : periodos) {
        m.de = periodo.de;
        m.ate = periodo.ate;
        // The check, outside the timing: the same rows in the same order, column by column.
        m.job();
        const int colunasJob = m.q.FieldCount();
        const int conferidas = piso(true);
        m.linhas = m.q.rowCount();
        m.q.Close();
        const bool iguais = conferidas >= 0;
        if (iguais && conferidas != colunasJob)
            std::printf("%s: the job gives %d columns, the floor %d\n", qPrintable(periodo.nome), colunasJob, conferidas);
        const bench::Pair p = bench::paired(
            runs, [&] { m.leJob(); }, [&] { piso(false); });
        bench::report(periodo.nome, p, QStringLiteral("same-work statement, raw"), 2.0);
        if (!iguais || conferidas != colunasJob || m.linhas < periodo.minimo) {
            std::printf("%s: %d rows, %d orders\n", qPrintable(periodo.nome), m.linhas, pedidos);
            ok = false;
        }
    }
    return ok;
}

QString sqlDoJob()
{
    QString sql = digitacao_pedido_sql::principal();
    sql.replace(QStringLiteral("/*FILTRO_DATA*/"), digitacao_pedido_sql::filtroData(0));  // issued in the period, as the screen asks
    return sql;
}

bool embarcado(int pedidos, int runs)
{
    bench::Database d;
    d.session().skipSyncWhileBuilding();
    server::buildSchema(d.session(), false);
    cadastro(d.session());
    sqlite3 *h = d.session().handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    for (const QString &sql : bench::cargaPedidosSql(bench::Motor::Sqlite, pedidos))
        if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::printf("load: %s\n", sqlite3_errmsg(h));
            return false;
        }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    TQuery q;
    q.SetDatabaseName(QStringLiteral("BENCH"));
    Medida m{q, sqlDoJob(), d.session().scalar(QStringLiteral("SELECT USER FROM DUAL")).toString(), {}, {}};
    q.SQL.SetText(m.sql);
    sqlite3_stmt *st = nullptr;
    const QByteArray pisoSql = bench::pisoPedidosSql(bench::Motor::Sqlite).toUtf8(), usuario = m.usuario.toUtf8();
    if (sqlite3_prepare_v2(h, pisoSql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::printf("floor: %s\n", sqlite3_errmsg(h));
        return false;
    }
    int colValor = -1, colPeso = -1;
    QStringList colunas;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const QByteArray nome = sqlite3_column_name(st, c);
        colValor = nome == "VALOR_TOTAL" ? c : colValor;
        colPeso = nome == "PESO" ? c : colPeso;
        colunas << QString::fromUtf8(nome).toUpper();
    }
    colunas << QStringLiteral("VALOR_TOTAL_GERAL") << QStringLiteral("TOTAL_PESO") << QStringLiteral("TOTAL_PEDIDO");
    // The floor's rows read, or (confere) compared with the job's dataset: the number of columns
    // compared, -1 when a value differs.
    auto piso = [&](bool confere) {
        bench::ligaPisoSqlite(st, m.de, m.ate, usuario);
        const int n = sqlite3_column_count(st);
        std::unique_ptr<bench::Conferencia> conf(confere ? new bench::Conferencia(QStringLiteral("order list"), m.q, colunas) : nullptr);
        // The whole-list totals summed while stepping.
        double valorGeral = 0, pesoGeral = 0;
        int pedidosGeral = 0;
        bench::Linha l(static_cast<size_t>(n));
        while (sqlite3_step(st) == SQLITE_ROW) {
            valorGeral += sqlite3_column_double(st, colValor);
            pesoGeral += sqlite3_column_double(st, colPeso);
            ++pedidosGeral;
            if (conf) {
                for (int c = 0; c < n; ++c)
                    l[size_t(c)] = bench::valorSqlite(st, c);
                conf->linha(l);
                continue;
            }
            for (int c = 0; c < n; ++c)
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    m.sink += sqlite3_column_text(st, c)[0];
                else
                    m.sink += sqlite3_column_double(st, c);
        }
        sqlite3_reset(st);
        m.sink += valorGeral + pesoGeral + pedidosGeral;
        if (!conf)
            return 0;
        conf->finais({valorGeral, pesoGeral, double(pedidosGeral)});
        return conf->fim() ? int(colunas.size()) : -1;
    };
    const bool ok = mede("", pedidos, runs, m, piso);
    sqlite3_finalize(st);
    return ok && m.sink != -1;
}

// The floor's statement `nome` run twice at once, its text result on `texto` and its binary result on
// `binario`, each read a row at a time as the server sends it: the text row compared with the job's
// row of the same place (every column, the whole-list totals summed from the text at the end), the
// binary row decoded as the timed reading does and compared with the text row, value by value. Only
// the job's dataset is held whole. The number of columns compared, -1 when a row or a count differs.
int confereLinhaALinha(PGconn *texto, PGconn *binario, const char *nome, const char *const *valores, TDataSet &job)
{
    for (const auto &[c, formato] : {std::pair{texto, 0}, std::pair{binario, 1}})
        if (!PQsendQueryPrepared(c, nome, 6, valores, nullptr, nullptr, formato) || !PQsetSingleRowMode(c)) {
            std::printf("floor: %s\n", PQerrorMessage(c));
            return -1;
        }
    std::unique_ptr<bench::Conferencia> conf;
    QStringList colunas;
    int colValor = -1, colPeso = -1, linhasTexto = 0, linhasBinario = 0;
    double valorGeral = 0, pesoGeral = 0;
    bool ok = true, binarioIgual = true, fimTexto = false, fimBinario = false;
    // A row of the connection `c` (null at the end of its rows, which are then drained), or an error.
    auto proxima = [&](PGconn *c, bool &fim) -> PGresult * {
        if (fim)
            return nullptr;
        PGresult *r = PQgetResult(c);
        const ExecStatusType st = r ? PQresultStatus(r) : PGRES_TUPLES_OK;
        if (st == PGRES_SINGLE_TUPLE)
            return r;
        if (st != PGRES_TUPLES_OK) {
            std::printf("floor: %s\n", PQresultErrorMessage(r));
            ok = false;
        }
        PQclear(r);
        while (PGresult *resto = PQgetResult(c))
            PQclear(resto);
        fim = true;
        return nullptr;
    };
    while (!fimTexto || !fimBinario) {
        PGresult *t = proxima(texto, fimTexto), *b = proxima(binario, fimBinario);
        if (t && !conf) {
            for (int c = 0; c < PQnfields(t); ++c)
                colunas << QString::fromUtf8(PQfname(t, c)).toUpper();
            colunas << QStringLiteral("VALOR_TOTAL_GERAL") << QStringLiteral("TOTAL_PESO") << QStringLiteral("TOTAL_PEDIDO");
            conf = std::make_unique<bench::Conferencia>(QStringLiteral("order list on PostgreSQL"), job, colunas);
            colValor = PQfnumber(t, "valor_total");
            colPeso = PQfnumber(t, "peso");
        }
        if (t) {
            valorGeral += std::atof(PQgetvalue(t, 0, colValor));
            pesoGeral += std::atof(PQgetvalue(t, 0, colPeso));
            bench::Linha l(size_t(PQnfields(t)));
            for (int c = 0; c < PQnfields(t); ++c)
                l[size_t(c)] = bench::valorPg(t, 0, c);
            conf->linha(l);
            ++linhasTexto;
        }
        if (b)
            ++linhasBinario;
        if (t && b && binarioIgual)
            binarioIgual = bench::binaryAsText("order list on PostgreSQL", b, t, size_t(linhasTexto - 1));
        PQclear(t);
        PQclear(b);
    }
    if (linhasBinario != linhasTexto) {
        std::printf("order list on PostgreSQL: the floor's binary reading gave %d rows, the server's text %d\n", linhasBinario, linhasTexto);
        ok = false;
    }
    if (!conf) {
        // No row: the job must have none either.
        if (ok && job.rowCount() != 0)
            std::printf("order list on PostgreSQL: %d rows, floor 0 rows\n", job.rowCount());
        return ok && job.rowCount() == 0 ? 0 : -1;
    }
    conf->finais({valorGeral, pesoGeral, double(linhasTexto)});
    return conf->fim() && ok && binarioIgual ? int(colunas.size()) : -1;
}

bool postgres(int pedidos, int runs)
{
    bench::PgDatabase d;
    if (!d.available("order list on PostgreSQL"))
        return true;
    server::buildSchema(d.session(), false);
    cadastro(d.session());
    d.rawCommand("BEGIN");
    for (const QString &sql : bench::cargaPedidosSql(bench::Motor::Postgres, pedidos)) {
        PGresult *r = PQexec(d.raw(), sql.toUtf8().constData());
        const bool falhou = PQresultStatus(r) != PGRES_COMMAND_OK;
        if (falhou)
            std::printf("load: %s\n", PQresultErrorMessage(r));
        PQclear(r);
        if (falhou)
            return false;
    }
    d.rawCommand("COMMIT");
    // The statistics autovacuum gathers within a minute of a load like this one.
    d.rawCommand("ANALYZE");
    // As the driver's sessions: compiling the wide statement's expressions costs more than it saves.
    // The second connection reads the check's binary result beside the text one.
    PGconn *const conexoes[] = {d.raw(), d.rawBeside()};
    for (PGconn *c : conexoes)
        PQclear(PQexec(c, "SET jit = off"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("BENCH"));
    Medida m{q, sqlDoJob(), d.session().execute(QStringLiteral("SELECT USER FROM DUAL"), {}).result.rows[0][0].toString(), {}, {}};
    q.SQL.SetText(m.sql);
    const QByteArray usuario = m.usuario.toUtf8();
    const Oid tipos[] = {1700, 1114, 1114, 25, 1114, 1114};
    // The whole history's statement and a day's (each order's notes sought by their index).
    for (const bool umDia : {false, true})
        for (PGconn *c : conexoes) {
            const QByteArray pisoSql = bench::pisoPedidosSql(bench::Motor::Postgres, umDia).toUtf8();
            PGresult *prep = PQprepare(c, umDia ? "piso_dia" : "piso", pisoSql.constData(), 6, tipos);
            const bool preparado = PQresultStatus(prep) == PGRES_COMMAND_OK;
            if (!preparado)
                std::printf("floor: %s\n", PQresultErrorMessage(prep));
            PQclear(prep);
            if (!preparado)
                return false;
        }
    // A day's list is planning-bound on PostgreSQL (some forty relations): a designer keeps one
    // generic plan for it, as the indexes serve every day alike; the whole history is planned for
    // its bounds at every run (left to the server, from the sixth run on its estimates pick the
    // generic plan, a guess of a few thousand orders that runs the million about a third slower).
    int planoGenerico = -1;
    auto piso = [&](bool confere) {
        const int dia = m.de == m.ate ? 1 : 0;
        if (dia != planoGenerico)
            for (PGconn *c : conexoes)
                PQclear(PQexec(c, dia ? "SET plan_cache_mode = force_generic_plan" : "SET plan_cache_mode = force_custom_plan"));
        planoGenerico = dia;
        const char *const nome = dia ? "piso_dia" : "piso";
        bench::ParametrosPisoPg parametros(m.de, m.ate, usuario);
        if (confere)
            return confereLinhaALinha(conexoes[0], conexoes[1], nome, parametros.valores(), m.q);
        // Timed: the binary result decoded as a hand-written client does.
        PGresult *r = PQexecPrepared(d.raw(), nome, 6, parametros.valores(), nullptr, nullptr, 1);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            std::printf("floor: %s\n", PQresultErrorMessage(r));
        const int linhasR = PQntuples(r), colValor = PQfnumber(r, "valor_total"), colPeso = PQfnumber(r, "peso");
        // The whole-list totals summed while reading.
        double valorGeral = 0, pesoGeral = 0;
        const std::vector<bench::RawKind> tipos = bench::rawKinds(r);
        for (int i = 0; i < linhasR; ++i) {
            valorGeral += bench::rawAt(r, i, colValor, tipos[size_t(colValor)]);
            pesoGeral += bench::rawAt(r, i, colPeso, tipos[size_t(colPeso)]);
        }
        m.sink += valorGeral + pesoGeral + bench::readRaw<false>(r);
        PQclear(r);
        return 0;
    };
    return mede(" on PostgreSQL", pedidos, runs, m, piso) && m.sink != -1;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    int pedidos = o.small ? 10000 : 100000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--orders") == 0)
            pedidos = std::max(1, std::atoi(argv[i + 1]));
    const bool ok = embarcado(pedidos, o.runs);
    return postgres(pedidos, o.runs) && ok ? 0 : 1;
}
