// The loading-order form's candidate list of 50,000 closed orders reopened by a title sort (the
// text cut at its ORDER BY marker and reopened), against the floor: the same ordered statement
// executed and fetched through the driver.
#include "Bench.h"
#include "TestDatabase.h"
#include "module/DataModule_Library.h"
#include "module/Library.h"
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
    const int pedidos = o.small ? 1000 : 50000;

    TestDatabase database;
    LibInit();
    database.writeSessionRows(database.connectionParams());
    DBSync(nullptr, database.host().Handle());
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return database.host().connection().execute(sql, p); };
    const QString usuario = exec(QStringLiteral("SELECT USER FROM DUAL")).result.rows[0][0].toString();
    exec(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS, CANCELAR_PEDIDO) "
                        "VALUES (1, 'Bench', :U, 100, 1, 1)"),
         {db::Param{QStringLiteral("U"), usuario}});
    for (const char *sql : {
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
         })
        exec(QString::fromUtf8(sql));
    database.host().StartTransaction();  // one commit for the whole load
    for (int c = 0; c < 200; ++c) {
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE, UF) VALUES (:E, :N, :N, :E, 'SP')"),
             {db::Param{QStringLiteral("E"), 1000 + c}, db::Param{QStringLiteral("N"), QStringLiteral("Cliente %1").arg(c)}});
        exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, TIPO_PESSOA, CODIGO_SITUACAO, UF) "
                            "VALUES (:C, :N, :N, :E, 'J', 1, 'SP')"),
             {db::Param{QStringLiteral("C"), c + 1}, db::Param{QStringLiteral("E"), 1000 + c}, db::Param{QStringLiteral("N"), QStringLiteral("Cliente %1").arg(c)}});
    }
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
    database.host().Commit();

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
    const QDate hoje = QDate::currentDate();
    int linhasPiso = 0;
    auto piso = [&] {
        const db::ExecResult a = exec(sql, {db::Param{QStringLiteral("CODIGO_EMPRESA"), 1}, db::Param{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 0},
                                            db::Param{QStringLiteral("DATA"), QDateTime(hoje, QTime(0, 0))},
                                            db::Param{QStringLiteral("DATA_FINAL"), QDateTime(hoje, QTime(0, 0))}});
        linhasPiso = int(a.result.rows.size());
    };
    piso();
    const bench::Pair par = bench::paired(o.runs, job, piso);
    bench::report(QStringLiteral("load-list candidates reopened by a title sort, %1 orders").arg(pedidos), par, QStringLiteral("the same ordered statement"), 1.5);
    const bool ok = linhas == pedidos && linhasPiso == pedidos;
    if (!ok)
        std::printf("load-list candidates: %d rows, floor %d, %d orders\n", linhas, linhasPiso, pedidos);
    delete f;
    delete l;
    F_DigitacaoPedido = nullptr;
    LibExit();
    return ok ? 0 : 1;
}
