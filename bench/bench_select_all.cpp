// select_all: "Selecionar Todos" of the billing workspace over the load lists of the last 30 days
// (600 of them, every state shown) among 10,000 to 1,000,000 orders (--orders N; --small 10,000),
// against its steps done raw: the floor reads the same rows and the grid's columns (totals and
// situations included) by one hand-written statement of grouped joins for the engine, through
// the raw driver (SQLite's C API, libpq), and ticks every row read. The select-all writes nothing
// to the database: its ticks live in the cached query until an action reads them, so the floor's
// tick is the in-memory one and its read-back the count of ticked rows. Both sides' rows and
// compared values must match, else the program fails. Run on the embedded server, then on the
// PostgreSQL cluster of scripts/pg-cluster when there is one.
#include "Bench.h"
#include "BenchSelecao.h"
#include "billing/U_Faturamento.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The grid's columns compared, as the floor selects them: N a number, T a text.
struct Coluna {
    const char *nome;
    char tipo;
};
const Coluna kColunas[] = {
    {"SEQUENCIAL_ROMANEIO", 'N'}, {"CODIGO_EMPRESA", 'N'},   {"TIPO_ROMANEIO", 'T'},        {"PLACA_VEICULO", 'T'},
    {"UF_PLACA", 'T'},            {"NUMERO_LACRE", 'T'},     {"RAZAO_SOCIAL", 'T'},         {"MOTORISTA_NOME", 'T'},
    {"PEDIDOS", 'N'},             {"PEDIDOS_FATURADOS", 'N'}, {"NOTAS_FISCAIS", 'N'},       {"NOTAS_IMPRESSAS", 'N'},
    {"TOTAL_FRETE_ROMANEIO", 'N'}, {"GERA_MDFE_AUTOMATICO", 'T'}, {"OBSERVACOES_ROMANEIO", 'T'},
};
constexpr int kComparadas = int(sizeof kColunas / sizeof kColunas[0]);

// The list as a database designer writes it: the period's load lists once, the orders with an
// item to bill grouped per master load list, their notes counted per order by each of the two
// ways a note belongs to an order (each through its index), the re-deliveries, the billing date
// and the agricultural clients' names as grouped joins; the situation from the totals. Binds:
// 1-2 the period, 3 the company (0: all), 4-7 the state switches.
const char *kPiso = R"(
WITH PER AS (
  SELECT R.SEQUENCIAL_ROMANEIO, COALESCE(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) MESTRE, R.CODIGO_EMPRESA, R.DATA,
         R.PLACA_VEICULO, R.UF_PLACA, R.NUMERO_LACRE, R.SEQUENCIAL_TRANSPORTADORA, R.CODIGO_MOTORISTA, R.CODIGO_VEICULO, R.VALOR_FRETE,
         R.OBSERVACOES, R.USUARIO_LIBERACAO_FATURAMENTO, R.CODIGO_MODALIDADE_FRETE, R.TRANSBORDO_CARGA, R.SITUACAO
    FROM NOVRA_VEN.ROMANEIO R WHERE R.DATA BETWEEN ?1 AND ?2),
PED AS (
  SELECT PER.MESTRE, PER.SEQUENCIAL_ROMANEIO ROM, P.SEQUENCIAL_PEDIDO, P.SITUACAO, COALESCE(P.REENTREGA, 0) REENTREGA,
         COALESCE(P.DESPESA_ADICIONAL, 0) DESPESA, EC.TIPO, COALESCE(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) SEM_VALIDADE,
         COALESCE(CP.OBRIGA_CONFERENCIA_PESAGEM, 0) OBRIGA
    FROM PER JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = PER.SEQUENCIAL_ROMANEIO
    LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
    LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
   WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR > 0)),
NPED AS (
  SELECT X.SEQUENCIAL_PEDIDO, SUM(X.NOTA) NOTAS, SUM(X.IMPRESSA) IMPRESSAS FROM (
    SELECT PED.SEQUENCIAL_PEDIDO, CASE WHEN NS.ORIGEM <> 'M' THEN 1 ELSE 0 END NOTA,
           CASE WHEN NS.SITUACAO IN ('C', 'R', 'I') OR (NS.SITUACAO = 'G' AND PED.SEM_VALIDADE <> 0) THEN 1 ELSE 0 END IMPRESSA
      FROM PED JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = PED.SEQUENCIAL_PEDIDO
     WHERE PED.REENTREGA = 0
    UNION ALL
    SELECT PED.SEQUENCIAL_PEDIDO, CASE WHEN NS.ORIGEM <> 'M' THEN 1 ELSE 0 END,
           CASE WHEN NS.SITUACAO IN ('C', 'R', 'I') OR (NS.SITUACAO = 'G' AND PED.SEM_VALIDADE <> 0) THEN 1 ELSE 0 END
      FROM PED JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO AND /*+*/NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL
     WHERE PED.REENTREGA = 0) X
   GROUP BY X.SEQUENCIAL_PEDIDO),
ENT AS (
  SELECT PED.SEQUENCIAL_PEDIDO, PED.ROM, COUNT(*) ENTREGAS
    FROM PED JOIN NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS CE ON CE.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
                 AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = PED.ROM AND CE.SITUACAO = 'F'
   WHERE PED.REENTREGA <> 0 GROUP BY PED.SEQUENCIAL_PEDIDO, PED.ROM),
AG AS (
  SELECT PED.MESTRE,
         SUM(CASE WHEN PED.SITUACAO = 'F' THEN CASE WHEN PED.REENTREGA = 0 THEN 1 ELSE COALESCE(ENT.ENTREGAS, 0) END ELSE 0 END) FATURADOS,
         SUM(CASE WHEN COALESCE(PED.SITUACAO, ' ') <> 'C' THEN 1 ELSE 0 END) PEDIDOS,
         SUM(PED.DESPESA) DESPESA,
         SUM(CASE WHEN PED.REENTREGA = 0 THEN COALESCE(NPED.NOTAS, 0) ELSE COALESCE(ENT.ENTREGAS, 0) END) NOTAS,
         SUM(CASE WHEN PED.REENTREGA = 0 THEN COALESCE(NPED.IMPRESSAS, 0) ELSE COALESCE(ENT.ENTREGAS, 0) END) IMPRESSAS
    FROM PED LEFT JOIN NPED ON NPED.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
    LEFT JOIN ENT ON ENT.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO AND ENT.ROM = PED.ROM
   GROUP BY PED.MESTRE),
FAT AS (
  SELECT NS.SEQUENCIAL_ROMANEIO, MAX(NS.DATA_SAIDA) DATA_FATURAMENTO
    FROM PER JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = /*+*/PER.SEQUENCIAL_ROMANEIO GROUP BY NS.SEQUENCIAL_ROMANEIO),
AGRI AS (
  SELECT PC.SEQUENCIAL_ROMANEIO, MAX(CLI.RAZAO_SOCIAL) CLIENTE
    FROM PER JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PER.CODIGO_EMPRESA AND E.RAMO_ATIVIDADE = 'AGRI'
    JOIN NOVRA_VEN.PEDIDO PC ON PC.SEQUENCIAL_ROMANEIO = PER.SEQUENCIAL_ROMANEIO
    JOIN NOVRA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PC.CODIGO_CLIENTE
   GROUP BY PC.SEQUENCIAL_ROMANEIO),
LST AS (
  SELECT R.SEQUENCIAL_ROMANEIO, R.DATA, R.CODIGO_EMPRESA, R.PLACA_VEICULO, R.UF_PLACA, R.NUMERO_LACRE, T.RAZAO_SOCIAL, MOT.NOME MOTORISTA_NOME,
         COALESCE(AG.PEDIDOS, 0) PEDIDOS, COALESCE(AG.FATURADOS, 0) FATURADOS, COALESCE(AG.NOTAS, 0) NOTAS, COALESCE(AG.IMPRESSAS, 0) IMPRESSAS,
         COALESCE(R.VALOR_FRETE, 0) * COALESCE(VEI.CAPACIDADE_CARGA, 0) + COALESCE(AG.DESPESA, 0) TOTAL_FRETE,
         CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN NULL WHEN T.GERA_MDFE_AUTOMATICO = 1 THEN 'Sim' ELSE 'Não' END MDFE_AUTOMATICO,
         CASE WHEN EMP.RAMO_ATIVIDADE = 'AGRI' THEN AGRI.CLIENTE ELSE SUBSTR(R.OBSERVACOES, 1, 1024) END OBSERVACOES,
         R.USUARIO_LIBERACAO_FATURAMENTO, R.CODIGO_MODALIDADE_FRETE, FAT.DATA_FATURAMENTO
    FROM PER R
    LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
    LEFT JOIN NOVRA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA
    LEFT JOIN NOVRA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
    LEFT JOIN NOVRA_FRO.EQUIPAMENTO VEI ON VEI.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
    LEFT JOIN AG ON AG.MESTRE = R.MESTRE
    LEFT JOIN FAT ON FAT.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
    LEFT JOIN AGRI ON AGRI.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
   WHERE (?3 = 0 OR R.CODIGO_EMPRESA = ?3) AND COALESCE(R.TRANSBORDO_CARGA, 0) = 0 AND COALESCE(R.SITUACAO, ' ') <> 'C'
     AND COALESCE(AG.PEDIDOS, 0) > 0
     AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO PD
                       JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = PD.SEQUENCIAL_PEDIDO
                       JOIN NOVRA_MAT.NOTA_DEVOLUCAO DV ON DV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
                      WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
     AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO PD
                       JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO AND /*+*/NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL
                       JOIN NOVRA_MAT.NOTA_DEVOLUCAO DV ON DV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
                      WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)),
SIT AS (
  SELECT LST.*,
         CASE
           WHEN (FATURADOS < PEDIDOS AND PLACA_VEICULO IS NOT NULL AND UF_PLACA IS NOT NULL AND NUMERO_LACRE IS NOT NULL)
             OR (USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL AND DATA_FATURAMENTO IS NULL) THEN 'A'
           WHEN FATURADOS < PEDIDOS AND CODIGO_MODALIDADE_FRETE = 9 AND NUMERO_LACRE IS NOT NULL THEN 'A'
           WHEN FATURADOS < PEDIDOS AND (PLACA_VEICULO IS NULL OR UF_PLACA IS NULL OR NUMERO_LACRE IS NULL) THEN 'P'
           WHEN IMPRESSAS < NOTAS THEN 'F'
           WHEN IMPRESSAS > 0 AND IMPRESSAS >= NOTAS THEN 'I'
           WHEN FATURADOS >= PEDIDOS THEN 'F'
           ELSE 'P'
         END TIPO_ROMANEIO
    FROM LST)
SELECT SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, TIPO_ROMANEIO, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, RAZAO_SOCIAL, MOTORISTA_NOME,
       PEDIDOS, FATURADOS, NOTAS, IMPRESSAS, TOTAL_FRETE, MDFE_AUTOMATICO, OBSERVACOES, DATA
  FROM SIT
 WHERE (TIPO_ROMANEIO = 'P' AND ?4 = 1) OR (TIPO_ROMANEIO = 'A' AND ?5 = 1) OR (TIPO_ROMANEIO = 'F' AND ?6 = 1) OR (TIPO_ROMANEIO = 'I' AND ?7 = 1)
 ORDER BY DATA, SEQUENCIAL_ROMANEIO DESC
)";

using Linhas = std::vector<QStringList>;

// The floor on the embedded server's file.
struct PisoSqlite {
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    PisoSqlite(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_busy_timeout(db, 10000);
        const QByteArray sql = bench::nativo(QString::fromUtf8(kPiso), false);
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
    }
    ~PisoSqlite()
    {
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
    // The statement prepared once, as a program that lists often keeps it.
    Linhas le(double desde, double ate)
    {
        Linhas linhas;
        sqlite3_reset(st);
        sqlite3_bind_double(st, 1, desde);
        sqlite3_bind_double(st, 2, ate);
        sqlite3_bind_int(st, 3, 1);
        for (int i = 4; i <= 7; ++i)
            sqlite3_bind_int(st, i, 1);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList l;
            for (int c = 0; c < kComparadas; ++c)
                l << bench::normaliza(kColunas[c].tipo, sqlite3_column_type(st, c) == SQLITE_NULL,
                               QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))), sqlite3_column_double(st, c));
            sqlite3_column_double(st, kComparadas);  // the date, shown
            linhas.push_back(l);
        }
        return linhas;
    }
};

// The floor on PostgreSQL, prepared once on the raw connection.
struct PisoPg {
    PGconn *c;
    explicit PisoPg(const TestDatabase &d) : c(bench::pgBruto(d))
    {
        PGresult *r = PQprepare(c, "piso", bench::nativo(QString::fromUtf8(kPiso), true).constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            std::fprintf(stderr, "floor: %s\n", PQerrorMessage(c));
        PQclear(r);
    }
    ~PisoPg() { PQfinish(c); }
    Linhas le(const QDateTime &desde, const QDateTime &ate)
    {
        const QByteArray a = desde.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8(), b = ate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const char *valores[] = {a.constData(), b.constData(), "1", "1", "1", "1", "1"};
        PGresult *r = PQexecPrepared(c, "piso", 7, valores, nullptr, nullptr, 0);
        Linhas linhas;
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            std::fprintf(stderr, "floor: %s\n", PQerrorMessage(c));
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList l;
            for (int col = 0; col < kComparadas; ++col) {
                const char *v = PQgetvalue(r, i, col);
                l << bench::normaliza(kColunas[col].tipo, PQgetisnull(r, i, col), QString::fromUtf8(v), std::atof(v));
            }
            linhas.push_back(l);
        }
        PQclear(r);
        return linhas;
    }
};

// The rows the grid shows, in its order, with their values in the compared columns.
Linhas linhasDaGrade(TF_Faturamento *f)
{
    Linhas linhas;
    TQuery *q = f->Q_Romaneio;
    std::vector<TField *> campos;
    for (const Coluna &c : kColunas)
        campos.push_back(q->FieldByName(QString::fromLatin1(c.nome)));
    for (const int registro : f->cxGrid1DBTableView1->ViewRecords()) {
        QStringList l;
        for (int c = 0; c < kComparadas; ++c) {
            const QVariant v = q->rowValue(registro, campos[size_t(c)]->Index());
            l << bench::normaliza(kColunas[c].tipo, v.isNull(), v.toString(), v.toDouble());
        }
        linhas.push_back(l);
    }
    return linhas;
}

int ticados(TF_Faturamento *f)
{
    int n = 0;
    TcxGridDBTableView *v = f->cxGrid1DBTableView1;
    for (int r = 0; r < v->ViewRowCount(); ++r)
        n += v->ViewCellValue(r, 0).toInt() == 1;
    return n;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    TestDatabase::shareBuiltDatabases();
    const int pedidos = bench::pedidosPedidos(argc, argv, o.small ? 10000 : 100000, 200);
    const bool pg = TestDatabase::onPostgres();
    const char *servidor = pg ? "PostgreSQL" : "embedded";
    int falhas = 0;
    {
        bench::Modulo m;
        auto mensagens = std::make_shared<bench::Mensagens>();
        setDialogsService(mensagens);
        const bench::Selecao s = bench::cargaSelecao(m, pedidos);
        m.exec(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"));
        executa_faturamento(nullptr, 0);
        TF_Faturamento *f = F_Faturamento;
        // The last 30 days, every state.
        f->ComboPeriodo->SetItemIndex(6);
        f->DataInicial->SetDate(QDate::currentDate().addDays(-29));
        f->DataFinal->SetDate(QDate::currentDate());
        for (TCheckBox *c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            c->SetChecked(true);
        f->b_executaClick(nullptr);
        QApplication::processEvents();
        const QDateTime desde = f->Q_Romaneio->ParamByName(QStringLiteral("DATA_INICIAL"))->AsDateTime();
        const QDateTime ate = f->Q_Romaneio->ParamByName(QStringLiteral("DATA_FINAL"))->AsDateTime();

        std::unique_ptr<PisoSqlite> lite;
        std::unique_ptr<PisoPg> postgres;
        if (pg)
            postgres = std::make_unique<PisoPg>(m.database);
        else
            lite = std::make_unique<PisoSqlite>(m.database.path());
        Linhas piso;
        int ticadosPiso = 0;
        auto passoPiso = [&] {
            piso = pg ? postgres->le(desde, ate) : lite->le(sys::dateTimeToDays(desde), sys::dateTimeToDays(ate));
            // The ticks and their read-back, in memory as the job keeps them.
            std::vector<char> sel(piso.size(), 0);
            for (char &t : sel)
                t = 1;
            ticadosPiso = int(std::count(sel.begin(), sel.end(), 1));
        };
        // One select-all from every row unticked, with the grid's refresh.
        auto job = [&] {
            f->b_SelecionarTodos->Click();
            QApplication::processEvents();
        };
        auto desmarca = [&] {
            f->b_DesmarcarTodos->Click();
            QApplication::processEvents();
        };
        std::vector<double> a, b;
        for (int i = 0; i < std::max(1, o.runs); ++i) {
            desmarca();
            a.push_back(bench::seconds(job));
            b.push_back(bench::seconds(passoPiso));
        }
        const bench::Pair par{bench::median(a), bench::median(b)};
        const Linhas grade = linhasDaGrade(f);
        const int marcadas = ticados(f);
        const QString nome = QStringLiteral("billing select-all %1, %2 orders, %3 load lists").arg(QString::fromLatin1(servidor)).arg(s.pedidos).arg(grade.size());
        bench::report(nome, par, QStringLiteral("raw hand-written list read + ticks"), 2.0);
        // Where the job's time goes, each step timed alone: the list read again (its first step),
        // the ticks, and the grid's one refresh.
        std::vector<double> leitura, marcacao, pintura;
        for (int i = 0; i < std::max(1, o.runs); ++i) {
            desmarca();
            QElapsedTimer t;
            t.start();
            f->Q_Romaneio->Close();
            f->Q_Romaneio->Open();
            leitura.push_back(double(t.nsecsElapsed()) / 1e6);
            QApplication::processEvents();
            t.restart();
            f->b_SelecionarTodos->Click();
            marcacao.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            QApplication::processEvents();
            pintura.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double le = bench::median(leitura);
        std::printf("  steps: list read %.3f ms (%.2fx the floor), ticks %.3f ms, grid refresh %.3f ms\n", le, le / (par.floor * 1e3),
                    std::max(0.0, bench::median(marcacao) - le), bench::median(pintura));
        bool igual = mensagens->inesperadas == 0 && grade == piso && marcadas == int(grade.size()) && ticadosPiso == int(piso.size()) && grade.size() >= 500;
        if (!igual) {
            std::printf("select_all (%s): grid %zu rows (%d ticked), floor %zu rows\n", servidor, grade.size(), marcadas, piso.size());
            for (size_t i = 0; i < std::min(grade.size(), piso.size()); ++i)
                if (grade[i] != piso[i]) {
                    std::printf("  first difference, row %zu:\n    grid  %s\n    floor %s\n", i, qPrintable(grade[i].join(QLatin1Char('|'))),
                                qPrintable(piso[i].join(QLatin1Char('|'))));
                    break;
                }
            ++falhas;
        }
        delete f;
        F_Faturamento = nullptr;
        setDialogsService(nullptr);
    }
    if (falhas)
        return 1;
    return bench::tambemNoPostgres(argc, argv);
}
