// The order list's search over 20,000 orders of three items each, the two-level grid filled
// (orders, their keys handed to the item query, the items grouped under each order), against the
// floor: the same two statements the search ran, executed and fetched through the driver.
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

    auto *f = CreateForm<TF_DigitacaoPedido>();
    F_DigitacaoPedido = f;
    f->FormShow();
    f->ComboPeriodo->SetItemIndex(0);
    int linhas = 0, itens = 0;
    QString sqlPedidos, sqlItens;
    auto job = [&] {
        f->B_LocalizaClick(f->B_Localiza);
        linhas = f->view_Pedido->ViewRowCount();
        itens = 0;
        for (int r = 0; r < linhas; r += 97)
            itens += f->view_ItemPedido->DetailRowCount(r);
    };
    job();
    sqlPedidos = f->MainTable->SQL.Text();
    sqlItens = f->Q_ItemPedido->SQL.Text();
    const QDate hoje = QDate::currentDate();
    int linhasPiso = 0;
    auto piso = [&] {
        const db::ExecResult a = exec(sqlPedidos, {db::Param{QStringLiteral("CODIGO_EMPRESA"), 1}, db::Param{QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO"), 0},
                                                   db::Param{QStringLiteral("CONSULTA"), 0}, db::Param{QStringLiteral("REGIAO_VENDA"), 0},
                                                   db::Param{QStringLiteral("CODIGO_EQUIPE_VENDA"), 0}, db::Param{QStringLiteral("TIPO_DATA"), 0},
                                                   db::Param{QStringLiteral("DATA"), QDateTime(hoje, QTime(0, 0))},
                                                   db::Param{QStringLiteral("DATA_FINAL"), QDateTime(hoje, QTime(0, 0))}});
        const db::ExecResult b = exec(sqlItens, {db::Param{QStringLiteral("SEQUENCIAL_PEDIDO"), QVariant()}, db::Param{QStringLiteral("CODIGO_EMPRESA"), 1}});
        linhasPiso = int(a.result.rows.size());
        Q_UNUSED(b);
    };
    piso();
    const bench::Pair par = bench::paired(o.runs, job, piso);
    bench::report(QStringLiteral("order list search, %1 orders with items").arg(pedidos), par, QStringLiteral("the same two statements"), 2.0);
    const bool ok = linhas == pedidos && linhasPiso == pedidos && itens > 0;
    if (!ok)
        std::printf("order list search: %d rows, floor %d, %d orders, %d items sampled\n", linhas, linhasPiso, pedidos, itens);
    delete f;
    F_DigitacaoPedido = nullptr;
    return ok ? 0 : 1;
}
