// The loading-order form's candidate list of 50,000 closed orders (1,000 on PostgreSQL) reopened by a title sort (the
// text cut at its ORDER BY marker and reopened), against the floor: the same ordered statement
// with the query's own binds, prepared once and read raw through the server's client library
// (bench/BenchStatement.h), which must give the same orders in the same order. On both servers.
#include "Bench.h"
#include "BenchPedidos.h"
#include "BenchStatement.h"
#include "orders/U_DigitacaoPedido.h"
#include "vcl/Dialogs.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    // On PostgreSQL the statement's plan grows far faster than its rows (1,000 orders 0.2 s, 5,000
    // over seven minutes a run): the layers are measured there on 1,000.
    const bool pg = !bench::onServer().isEmpty();
    const int pedidos = o.small || pg ? 1000 : 50000;

    bench::Modulo m;
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return m.exec(sql, p); };
    bench::cadastroPedidos(m);
    m.database.host().StartTransaction();  // one commit for the whole load
    bench::clientesPedidos(m);
    int item = 0;
    for (int p = 1; p <= pedidos; ++p) {
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                            "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
                            "SEQUENCIAL_REGIAO_VENDA, SITUACAO, FECHADO, DATA_EMISSAO) VALUES (:P, :P, 1, :C, 20, 5, 7, 8, 9, 0, 'A', 1, TRUNC(SYSDATE))"),
             {db::Param{QStringLiteral("P"), p}, db::Param{QStringLiteral("C"), 1 + p % 200}});
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
                            "QUANTIDADE, VALOR_UNITARIO, EXPEDIDO) VALUES (:I, :P, 51, 'U', 2, 12.5, 0)"),
             {db::Param{QStringLiteral("I"), ++item}, db::Param{QStringLiteral("P"), p}});
    }
    m.database.host().Commit();
    // The statistics PostgreSQL's autovacuum gathers within a minute of a load like this one.
    m.database.administerNative({}, {QStringLiteral("ANALYZE")});

    auto *l = CreateForm<TF_DigitacaoPedido>();
    F_DigitacaoPedido = l;
    l->FormShow();
    auto *f = CreateForm<TF_AdicionaPedidoRomaneioCarregamento>(l);
    f->FormShow();
    int linhas = 0;
    auto job = [&] {
        f->CliqueTitulo(f->DBGrid1, 0);
        linhas = f->Q_Pedidos->rowCount();
    };
    job();
    const QString sql = f->Q_Pedidos->SQL.Text();
    db::ParamList binds;
    for (int i = 0; i < f->Q_Pedidos->Params.Count(); ++i)
        binds.push_back(db::Param{f->Q_Pedidos->Params.Items(i)->key(), f->Q_Pedidos->Params.Items(i)->boundValue()});
    bench::RawStatement raw(m.database.host().connection(), sql);
    std::vector<double> chavesPiso;
    auto piso = [&] {
        chavesPiso.clear();
        raw.run(binds, &chavesPiso);
    };
    piso();
    const bench::Pair par = bench::paired(o.runs, job, piso);
    bench::report(QStringLiteral("load-list candidates reopened by a title sort%1, %2 orders").arg(bench::onServer()).arg(pedidos), par,
                  QStringLiteral("the same ordered statement, raw driver"), 1.5);
    std::vector<double> chaves;  // the job's rows, as its dataset holds them
    TDataSet *q = f->Q_Pedidos;
    for (q->First(); !q->Eof(); q->Next())
        chaves.push_back(q->Fields(0)->AsFloat());
    const bool ok = linhas == pedidos && chaves == chavesPiso;
    if (!ok)
        std::printf("load-list candidates: %d rows, floor %d, %d orders, %s\n", linhas, int(chavesPiso.size()), pedidos,
                    chaves == chavesPiso ? "the same keys" : "other keys or order");
    delete f;
    delete l;
    F_DigitacaoPedido = nullptr;
    return ok && bench::runAgainOnPostgres("load-list candidates on PostgreSQL") ? 0 : 1;
}
