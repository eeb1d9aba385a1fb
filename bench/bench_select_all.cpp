// select_all: "Selecionar Todos" of the billing workspace over 1,076 load lists (the demo database
// and copies of its pending load list), as a ratio to the physical floor: the raw read, written by
// hand on the raw SQLite C API through the tables' indexes, of the load lists the grid shows (the
// company's load lists of the period by date, each one's carrier by key and its orders counted by
// the order's load-list index). The select-all re-opens the load-list query and ticks every row;
// it writes nothing, so no insert is its floor.
#include "Bench.h"
#include "Server.h"
#include "billing/U_Faturamento.h"
#include "db/Database.h"
#include "module/Library.h"
#include "sys/FormatSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

QString secret()
{
    QString s;
    for (int i = 0; i < 16; ++i)
        s += QLatin1Char("ABCDEFGHJKLMNPQRSTUVWXYZ23456789"[QRandomGenerator::global()->bounded(32)]);
    return s;
}

template <class F>
double bestOf(int runs, F &&f)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    const QString user = QStringLiteral("FATURISTA"), password = secret(), role = secret();
    server::ServerOptions options;
    options.rolePassword = role;
    options.users = {{user, password}};
    options.demoData = true;
    server::createDatabase(path, options);

    // The host's session, as novra_host opens it.
    TDatabase host;
    host.SetDatabaseName(QStringLiteral("HOST_DB"));
    host.Params.Assign({QStringLiteral("SERVER NAME=") + path, QStringLiteral("USER NAME=") + user, QStringLiteral("PASSWORD=") + password});
    host.Open();
    const db::ParamList none;
    host.connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + role, none);
    host.connection().execute(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"), none);
    host.connection().execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"), none);
    const bench::Options o = bench::options(argc, argv);
    const bool small = o.small;
    const int runs = std::max(3, o.runs);
    const int extra = small ? 199 : 1075;
    // Copies of the demo's pending load list 7001, each with one order and item as its own.
    for (int i = 1; i <= extra; ++i) {
        const db::Param r{QStringLiteral("R"), 100000 + i}, p{QStringLiteral("P"), 200000 + i}, item{QStringLiteral("I"), 300000 + i};
        host.connection().execute(
            QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, PLACA_VEICULO, UF_PLACA, "
                           "SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA, CODIGO_MODALIDADE_FRETE, CODIGO_REGIAO_VENDA, ID_SETOR_ENTREGA, VALOR_FRETE) "
                           "VALUES (:r, 1, TRUNC(SYSDATE) + 7/24, 'QKT4B21', 'TO', 1, 10, 0, 1, 1, 0.18)"),
            {r});
        host.connection().execute(
            QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "DATA_EMISSAO, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, EXPEDIDO) "
                           "VALUES (:p, :p, :r, 1, 1001, TRUNC(SYSDATE) - 1, 'L', 1, 1, 0, 0)"),
            {p, r});
        host.connection().execute(
            QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                           "QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, EXPEDIDO) VALUES (:i, :p, 1, 40, 0, 40, 0)"),
            {item, p});
    }
    int order = 1;
    for (const auto &[name, value] : {std::pair{QStringLiteral("SERVER NAME"), path}, {QStringLiteral("USER NAME"), user},
                                      {QStringLiteral("PASSWORD"), password}, {QStringLiteral("LANGUAGE"), QStringLiteral("1")},
                                      {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")}})
        host.connection().execute(QStringLiteral("INSERT INTO NOVRA.NOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)"),
                                  {db::Param{QStringLiteral("N"), QStringLiteral("*BDE*") + name}, db::Param{QStringLiteral("V"), value},
                                   db::Param{QStringLiteral("O"), order++}});
    LibInit();
    DBSync(nullptr, host.Handle());
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    QApplication::processEvents();
    const int rows = f->cxGrid1DBTableView1->ViewRowCount();

    // The period and company the screen's query runs with.
    const double desde = sys::dateTimeToDays(f->Q_Romaneio->ParamByName(QStringLiteral("DATA_INICIAL"))->AsDateTime());
    const double ate = sys::dateTimeToDays(f->Q_Romaneio->ParamByName(QStringLiteral("DATA_FINAL"))->AsDateTime());
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(raw, 10000);
    int linhasPiso = 0;
    double sink = 0;
    const double floor = bestOf(runs, [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(raw,
                           "SELECT R.SEQUENCIAL_ROMANEIO, R.DATA, R.PLACA_VEICULO, R.UF_PLACA, R.NUMERO_LACRE, R.VALOR_FRETE, T.RAZAO_SOCIAL,"
                           "       (SELECT COUNT(*) FROM \"NOVRA_VEN.PEDIDO\" P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PEDIDOS"
                           "  FROM \"NOVRA_VEN.ROMANEIO\" R INDEXED BY IX_ROMANEIO_DATA"
                           "  LEFT JOIN \"NOVRA_VEN.TRANSPORTADORA\" T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
                           " WHERE R.DATA BETWEEN ?1 AND ?2 AND R.CODIGO_EMPRESA = 1"
                           " ORDER BY R.DATA, R.SEQUENCIAL_ROMANEIO DESC",
                           -1, &st, nullptr);
        sqlite3_bind_double(st, 1, desde);
        sqlite3_bind_double(st, 2, ate);
        linhasPiso = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (sqlite3_column_int(st, 7) == 0)
                continue;  // a load list without orders is not listed
            ++linhasPiso;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sink += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_text(st, c)[0] : sqlite3_column_double(st, c);
        }
        sqlite3_finalize(st);
    });
    sqlite3_close_v2(raw);
    f->b_DesmarcarTodos->Click();
    // One select-all from every row unticked, with the grid's refresh.
    auto selecionaTodos = [f] {
        f->b_DesmarcarTodos->Click();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        f->b_SelecionarTodos->Click();
        QApplication::processEvents();
        return double(t.nsecsElapsed()) / 1e6;
    };
    double tick = 1e18;
    for (int i = 0; i < runs; ++i)
        tick = std::min(tick, selecionaTodos());
    // Where the time goes, each step timed alone: the load lists read again (the select-all's
    // first step), the ticks and the grid's one refresh.
    std::vector<double> leitura, marcacao, pintura;
    for (int i = 0; i < runs; ++i) {
        f->b_DesmarcarTodos->Click();
        QApplication::processEvents();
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
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The grid sorted by the carrier's name, as a clerk sorts it by its header: the select-all's
    // one refresh then sorts the rows again.
    TcxGridDBTableView *view = f->cxGrid1DBTableView1;
    view->SortBy(view->ColumnIndex(QStringLiteral("RAZAO_SOCIAL")), Qt::DescendingOrder);
    std::vector<double> ordenado;
    for (int i = 0; i < runs; ++i)
        ordenado.push_back(selecionaTodos());
    int checked = 0;
    for (int r = 0; r < f->cxGrid1DBTableView1->ViewRowCount(); ++r)
        checked += f->cxGrid1DBTableView1->ViewCellValue(r, 0).toInt() == 1;
    const double ratio = floor > 0 ? tick / floor : 0;
    const QString nome = QStringLiteral("billing select-all, %1 load lists").arg(rows);
    std::printf("%-34s %10.3f ms   floor %10.3f ms (raw indexed read of %d load lists)   ratio %5.2f   limit 3.0 %s\n", qPrintable(nome), tick,
                floor, linhasPiso, ratio, bench::verdict(nome, ratio, 3.0));
    const double le = mediana(leitura), ma = std::max(0.0, mediana(marcacao) - le);
    std::printf("  steps: load lists read %.3f ms (%.2fx the raw read), ticks %.3f ms, grid refresh %.3f ms\n", le, floor > 0 ? le / floor : 0, ma,
                mediana(pintura));
    std::printf("  sorted by the carrier: select-all %.3f ms (%.2fx the raw read)\n", mediana(ordenado), floor > 0 ? mediana(ordenado) / floor : 0);
    if (checked != rows || linhasPiso < rows)
        std::printf("select_all: %d ticked of %d rows, floor %d rows%s\n", checked, rows, linhasPiso, sink == -1 ? "" : "");
    LibExit();
    // Every copy shows, beside however many pending load lists the demo has of its own.
    return checked == rows && rows > extra ? 0 : 1;
}
