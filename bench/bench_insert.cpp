// 100,000 parameterised inserts in one transaction through TQuery.ExecSQL, against the same
// inserts through the raw SQLite C API (prepared once, bound and stepped per row).
#include "Bench.h"
#include "BenchDatabase.h"
#include "db/Query.h"
#include "sys/FormatSettings.h"

#include <QCoreApplication>

static const char *kTable =
    " (ID NUMBER(10) PRIMARY KEY, CODIGO_EMPRESA NUMBER(4), CODIGO_PRODUTO VARCHAR2(14), DESCRICAO VARCHAR2(60),"
    " QUANTIDADE NUMBER(15,3), VALOR_UNITARIO NUMBER(15,4), DATA_MOVIMENTO DATE, SITUACAO VARCHAR2(1))";

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int rows = o.small ? 5000 : 100000;
    bench::Database d;
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));

    TQuery q;
    q.SetDatabaseName(QStringLiteral("BENCH"));
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_MAT.MOVIMENTO_BENCH (ID, CODIGO_EMPRESA, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO,\n"
        "  DATA_MOVIMENTO, SITUACAO)\n"
        "VALUES (:ID, :CODIGO_EMPRESA, :CODIGO_PRODUTO, :DESCRICAO, :QUANTIDADE, :VALOR_UNITARIO, :DATA_MOVIMENTO, :SITUACAO)"));
    TParam *id = q.ParamByName(QStringLiteral("ID"));
    TParam *empresa = q.ParamByName(QStringLiteral("CODIGO_EMPRESA"));
    TParam *produto = q.ParamByName(QStringLiteral("CODIGO_PRODUTO"));
    TParam *descricao = q.ParamByName(QStringLiteral("DESCRICAO"));
    TParam *quantidade = q.ParamByName(QStringLiteral("QUANTIDADE"));
    TParam *valor = q.ParamByName(QStringLiteral("VALOR_UNITARIO"));
    TParam *data = q.ParamByName(QStringLiteral("DATA_MOVIMENTO"));
    TParam *situacao = q.ParamByName(QStringLiteral("SITUACAO"));
    const QString descricaoText = QStringLiteral("CARNE BOVINA DESOSSADA CONGELADA");
    auto job = [&] {
        d.session().exec(QStringLiteral("CREATE TABLE NOVRA_MAT.MOVIMENTO_BENCH") + QLatin1String(kTable));
        d.db().StartTransaction();
        for (int i = 0; i < rows; ++i) {
            id->SetAsInteger(i + 1);
            empresa->SetAsInteger(1 + i % 4);
            produto->SetAsString(QString::number(100000 + i % 5000));
            descricao->SetAsString(descricaoText);
            quantidade->SetAsFloat(10.5 + i % 100);
            valor->SetAsFloat(28.9);
            data->SetAsDateTime(day);
            situacao->SetAsString(QStringLiteral("A"));
            q.ExecSQL();
        }
        d.db().Commit();
        d.session().exec(QStringLiteral("DROP TABLE NOVRA_MAT.MOVIMENTO_BENCH"));
    };
    auto floor = [&] {
        const QByteArray create = QByteArray("CREATE TABLE \"NOVRA_MAT.MOVIMENTO_RAW\"") + kTable;
        d.raw(create.constData());
        d.raw("BEGIN");
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(d.rawHandle(),
                           "INSERT INTO \"NOVRA_MAT.MOVIMENTO_RAW\" (ID, CODIGO_EMPRESA, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE,"
                           " VALOR_UNITARIO, DATA_MOVIMENTO, SITUACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        const QByteArray desc = descricaoText.toUtf8();
        const double days = sys::dateTimeToDays(day);
        for (int i = 0; i < rows; ++i) {
            const QByteArray code = QByteArray::number(100000 + i % 5000);
            sqlite3_bind_int64(st, 1, i + 1);
            sqlite3_bind_int64(st, 2, 1 + i % 4);
            sqlite3_bind_text(st, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, desc.constData(), int(desc.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 5, 10.5 + i % 100);
            sqlite3_bind_double(st, 6, 28.9);
            sqlite3_bind_double(st, 7, days);
            sqlite3_bind_text(st, 8, "A", 1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        d.raw("COMMIT");
        d.raw("DROP TABLE \"NOVRA_MAT.MOVIMENTO_RAW\"");
    };
    const bench::Pair p = bench::paired(o.runs, job, floor);
    bench::report(QStringLiteral("insert, %1 rows").arg(rows), p, QStringLiteral("raw SQLite C API"));
    return 0;
}
