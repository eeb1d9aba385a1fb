// faturamento: the invoice generation of one load list of 1,000 orders with 10 items each
// (NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO in one transaction), as a ratio to its raw floor: the same
// note, item and title rows inserted with plain prepared SQL in one transaction. Each run is rolled
// back, so every run bills the same load list. Exits non-zero only when the billing does not work.
#include "Bench.h"
#include "Server.h"
#include "oracle/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

void raw(sqlite3 *db, const char *sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s\n", erro ? erro : "?");
        sqlite3_free(erro);
    }
}

struct Insercao {
    sqlite3_stmt *st = nullptr;
    Insercao(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Insercao() { sqlite3_finalize(st); }
    Insercao &d(int i, double v)
    {
        sqlite3_bind_double(st, i, v);
        return *this;
    }
    Insercao &t(int i, const char *v)
    {
        sqlite3_bind_text(st, i, v, -1, SQLITE_TRANSIENT);
        return *this;
    }
    void run()
    {
        sqlite3_step(st);
        sqlite3_reset(st);
    }
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int pedidos = o.small ? 50 : 1000, itens = 10;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    // The server's schema on a fresh file, the session its owner's.
    auto s = oracle::Session::create(path);
    for (const QString &script : server::schemaScripts()) {
        QFile f(script);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "faturamento: %s\n", qPrintable(script));
            return 1;
        }
        server::runScript(*s, QString::fromUtf8(f.readAll()));
    }
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico', 'TO', 'FRIG')",
             "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
             "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (10, 'Cliente', 'TO', 10)",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Boleto', 'CO')",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE) VALUES (1, 'Venda', 1, '1', 'NFE')",
             "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '28 dias')",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 1, 28)",
             "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE) "
             "VALUES (1, 1, TRUNC(SYSDATE), 'ABC1D23', 'TO', 'LAC')",
         })
        s->exec(QString::fromUtf8(sql));
    s->startTransaction();
    for (int p = 1; p <= itens; ++p)
        s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
                               "VALUES (:p, :p, 'Corte bovino', 'KG')"),
                {{QStringLiteral("p"), p}});
    for (int i = 1; i <= pedidos; ++i) {
        s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
                               "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, EXPEDIDO) "
                               "VALUES (:i, 1, 1, 10, 'L', 1, 1, 1, 1)"),
                {{QStringLiteral("i"), i}});
        for (int p = 1; p <= itens; ++p)
            s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                                   "QUANTIDADE_FATURAR, QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) "
                                   "VALUES (:id, :i, :p, 2, 2, 21.5, 'P', 19.9, 1)"),
                    {{QStringLiteral("id"), i * 100 + p}, {QStringLiteral("i"), i}, {QStringLiteral("p"), p}});
    }
    s->commit();

    int notas = 0, linhas = 0, titulos = 0;
    auto job = [&] {
        s->startTransaction();
        s->exec(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;"));
        notas = s->scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA")).toInt();
        linhas = s->scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO")).toInt();
        titulos = s->scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER")).toInt();
        s->rollback();
    };

    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 10000);
    auto floor = [&] {
        raw(db, "BEGIN");
        {
            Insercao nota(db, "INSERT INTO \"NOVRA_MAT.NOTA_SAIDA\" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, "
                              "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO, VALOR_TOTAL) "
                              "VALUES (?, ?, '1', 'NFE', 1, 1, ?, 10, 'G', ?, ?)");
            Insercao item(db, "INSERT INTO \"NOVRA_VEN.ITEM_SAIDA_PRODUTO\" (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
                              "QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL) VALUES (?, ?, ?, 21.5, 21.5, 19.9, 427.85)");
            Insercao titulo(db, "INSERT INTO \"NOVRA_FIN.TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, "
                                "CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES (?, 1, 1, 10, ?, ?, ?, 4278.5)");
            Insercao relacao(db, "INSERT INTO \"NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                                 "SEQUENCIAL_PEDIDO) VALUES (?, ?, ?)");
            for (int i = 1; i <= pedidos; ++i) {
                const double chave = 900000 + i;
                nota.d(1, chave).d(2, i).d(3, i).d(4, 45000).d(5, 4278.5).run();
                for (int p = 1; p <= itens; ++p)
                    item.d(1, chave * 100 + p).d(2, chave).d(3, p).run();
                const QByteArray numero = QByteArray::number(i) + "-1";
                titulo.d(1, chave).t(2, numero.constData()).d(3, 45000).d(4, 45028).run();
                relacao.d(1, chave).d(2, chave).d(3, i).run();
            }
        }
        raw(db, "ROLLBACK");
    };

    const bench::Pair p = bench::paired(o.runs, job, floor);
    bench::report(QStringLiteral("faturamento (%1 pedidos x %2 itens)").arg(pedidos).arg(itens), p, QStringLiteral("raw inserts, one transaction"), 3.0);
    sqlite3_close_v2(db);
    // The program works when the load list became one note per order with its items and title.
    if (notas != pedidos || linhas != pedidos * itens || titulos != pedidos) {
        std::fprintf(stderr, "faturamento: %d notas, %d itens, %d títulos (esperados %d, %d, %d)\n", notas, linhas, titulos, pedidos, pedidos * itens,
                     pedidos);
        return 1;
    }
    return 0;
}
