// The order list's search over 20,000 orders of three items each, the two-level grid filled
// (orders, their keys handed to the item query, the items grouped under each order), against the
// physical floor: through the same driver, a plain read by the tables' indexes of the rows the
// grid shows: the company's orders of the day with their clients, and the items of those orders
// with their products.
#include "Bench.h"
#include "BenchPedidos.h"
#include "orders/U_DigitacaoPedido.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGridDetail.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int pedidos = o.small ? 1000 : 20000;

    bench::Modulo m;
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return m.exec(sql, p); };
    bench::cadastroPedidos(m);
    exec(QStringLiteral("BEGIN"));
    bench::clientesPedidos(m);
    int item = 0;
    for (int p = 1; p <= pedidos; ++p) {
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                            "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
                            "SEQUENCIAL_REGIAO_VENDA, SITUACAO, FECHADO, DATA_EMISSAO) VALUES (:P, :P, 1, :C, 20, 5, 7, 8, 9, 0, 'A', 1, TRUNC(SYSDATE))"),
             {db::Param{QStringLiteral("P"), p}, db::Param{QStringLiteral("C"), 1 + p % 200}});
        for (int i = 0; i < 3; ++i)
            exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
                                "QUANTIDADE, VALOR_UNITARIO, EXPEDIDO) VALUES (:I, :P, :PR, :T, 2, 12.5, 0)"),
                 {db::Param{QStringLiteral("I"), ++item}, db::Param{QStringLiteral("P"), p}, db::Param{QStringLiteral("PR"), i ? 51 : 50},
                  db::Param{QStringLiteral("T"), i ? QStringLiteral("U") : QStringLiteral("P")}});
    }
    exec(QStringLiteral("COMMIT"));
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
    job();
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    int linhasPiso = 0;
    auto piso = [&] {
        const db::ExecResult a = exec(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.SITUACAO, P.FECHADO, P.DATA_EMISSAO, C.NOME_FANTAZIA, C.RAZAO_SOCIAL"
                                                     "  FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
                                                     " WHERE P.CODIGO_EMPRESA = :E AND P.DATA_EMISSAO >= :D AND P.DATA_EMISSAO < :D + 1"
                                                     " ORDER BY P.NUMERO_PEDIDO DESC"),
                                      {db::Param{QStringLiteral("E"), 1}, db::Param{QStringLiteral("D"), hoje}});
        const db::ExecResult b = exec(QStringLiteral("SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO, IT.QUANTIDADE,"
                                                     "       IT.VALOR_UNITARIO, IT.TIPO_UNIDADE_MEDIDA, IT.EXPEDIDO, PR.PESO_LIQUIDO"
                                                     "  FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                                                     "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
                                                     " WHERE P.CODIGO_EMPRESA = :E AND P.DATA_EMISSAO >= :D AND P.DATA_EMISSAO < :D + 1"
                                                     " ORDER BY IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO"),
                                      {db::Param{QStringLiteral("E"), 1}, db::Param{QStringLiteral("D"), hoje}});
        linhasPiso = int(a.result.rows.size());
        Q_UNUSED(b);
    };
    piso();
    const bench::Pair par = bench::paired(o.runs, job, piso);
    bench::report(QStringLiteral("order list search, %1 orders with items").arg(pedidos), par, QStringLiteral("raw indexed read"), 2.0);
    const bool ok = linhas == pedidos && linhasPiso == pedidos && itens > 0;
    if (!ok)
        std::printf("order list search: %d rows, floor %d, %d orders, %d items sampled\n", linhas, linhasPiso, pedidos, itens);
    delete f;
    F_DigitacaoPedido = nullptr;
    return ok ? 0 : 1;
}
