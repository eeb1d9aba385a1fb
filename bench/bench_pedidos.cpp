// The order list's main query over the orders of one company with their items and notes, every
// listed row read through its fields, against the physical floor: the raw read, through the
// raw SQLite C API and the indexes of those tables, of the rows and columns the list shows (the
// orders of the company in the period by company and issue date, each one's client by key and
// note by order) and the items of each listed order by the order's index. 100,000 orders, or
// the count given with --orders (the ratio should stay flat from 10,000 to 1,000,000), listed
// over their whole history and over one day of it.
#include "Bench.h"
#include "BenchDatabase.h"
#include "Server.h"
#include "db/Query.h"
#include "orders/U_DigitacaoPedido_SQL.h"
#include "sys/FormatSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cstring>

static const char *kColunas[] = {"SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "SITUACAO_PED", "CONDICAO_PEDIDO", "NOME_CLIENTE",
                                 "VALOR_TOTAL",       "PESO",          "QUANTIA_ITENS", "NR_NF",           "DATA_EMISSAO"};

static void preenche(bench::Database &d, int pedidos)
{
    oracle::Session &s = d.session();
    server::buildSchema(s, false);
    const QString usuario = s.scalar(QStringLiteral("SELECT USER FROM DUAL")).toString();
    s.exec(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS) "
                          "VALUES (1, 'Bench', :u, 100, 1)"),
           {{QStringLiteral("u"), usuario}});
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
         })
        s.exec(QString::fromUtf8(sql));
    s.startTransaction();
    for (int c = 0; c < 500; ++c) {
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE, UF) VALUES (:e, :n, :n, :e, 'SP')"),
               {{"e", 1000 + c}, {"n", QStringLiteral("Cliente %1").arg(c)}});
        s.exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, TIPO_PESSOA, CODIGO_SITUACAO, UF) "
                              "VALUES (:c, :n, :n, :e, 'J', 1, 'SP')"),
               {{"c", c + 1}, {"e", 1000 + c}, {"n", QStringLiteral("Cliente %1").arg(c)}});
    }
    const QDate inicio(2025, 1, 2);
    int item = 0, nota = 0;
    for (int p = 1; p <= pedidos; ++p) {
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                              "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
                              "SEQUENCIAL_REGIAO_VENDA, SITUACAO, FECHADO, DATA_EMISSAO) VALUES (:p, :p, 1, :c, 20, 5, 7, 8, 9, 0, :s, :f, :d)"),
               {{"p", p}, {"c", 1 + p % 500}, {"s", QString(QChar(u"AAEFC"[p % 5]))}, {"f", p % 4 ? 1 : 0},
                {"d", QDateTime(inicio.addDays(p % 365), QTime(0, 0))}});
        for (int i = 0; i < 3; ++i)
            s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
                                  "QUANTIDADE, VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_PESO) VALUES (:i, :p, :pr, :t, :q, :v, :x, :qp)"),
                   {{"i", ++item}, {"p", p}, {"pr", i ? 51 : 50}, {"t", i ? "U" : "P"}, {"q", 1.5 + i}, {"v", 12.34 + p % 7},
                    {"x", p % 3 == 0 ? 1 : 0}, {"qp", p % 3 == 0 ? QVariant(2.25 + i) : QVariant()}});
        if (p % 3 == 0)
            s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) "
                                  "VALUES (:n, :n, '1', 'NFE', 1, :p)"),
                   {{"n", ++nota}, {"p", p}});
        if (p % 10 == 0)
            s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET OBSERVACAO = 'Entregar pela manhã', OBSERVACAO_NOTA = 'Pedido do cliente' "
                                  "WHERE SEQUENCIAL_PEDIDO = :p"),
                   {{"p", p}});
    }
    s.commit();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    int pedidos = o.small ? 5000 : 100000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--orders") == 0)
            pedidos = std::max(1, std::atoi(argv[i + 1]));
    bench::Database d;
    d.session().skipSyncWhileBuilding();
    preenche(d, pedidos);
    QDate de, ate;
    QString sql = digitacao_pedido_sql::principal();
    sql.replace(QStringLiteral("/*FILTRO_DATA*/"), digitacao_pedido_sql::filtroData(0));  // issued in the period, as the screen asks

    QStringList nomes;
    for (const char *c : kColunas)
        nomes << QString::fromLatin1(c);
    TQuery q;
    q.SetDatabaseName(QStringLiteral("BENCH"));
    q.SQL.SetText(sql);
    double sink = 0;
    int linhas = 0;
    auto job = [&] {
        q.Close();
        for (const char *zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
            q.ParamByName(QString::fromLatin1(zero))->SetAsFloat(0);
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(1);
        q.ParamByName(QStringLiteral("DATA"))->SetAsDate(de);
        q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(ate);
        q.Open();
        linhas = 0;
        for (; !q.Eof(); q.Next(), ++linhas)
            for (const QString &c : nomes)
                sink += q.FieldByName(c)->Value().isNull() ? 0 : 1;
        q.Close();
    };
    sqlite3 *h = d.session().handle();
    int linhasPiso = 0;
    auto piso = [&] {
        const double desde = sys::dateTimeToDays(QDateTime(de, QTime(0, 0))), antesDe = sys::dateTimeToDays(QDateTime(ate.addDays(1), QTime(0, 0)));
        sqlite3_stmt *st = nullptr, *it = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.SITUACAO, P.FECHADO, P.SEQUENCIAL_ROMANEIO, P.DATA_EMISSAO,"
                           "       P.OBSERVACAO, P.OBSERVACAO_NOTA, C.NOME_FANTAZIA, C.RAZAO_SOCIAL, NS.NOTA_SAIDA"
                           "  FROM \"NOVRA_VEN.PEDIDO\" P INDEXED BY IX_PEDIDO_EMPRESA_EMISSAO"
                           "  JOIN \"NOVRA_FIN.CLIENTE\" C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
                           "  LEFT JOIN \"NOVRA_MAT.NOTA_SAIDA\" NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                           " WHERE P.CODIGO_EMPRESA = ?1 AND P.DATA_EMISSAO >= ?2 AND P.DATA_EMISSAO < ?3"
                           " ORDER BY P.NUMERO_PEDIDO DESC",
                           -1, &st, nullptr);
        sqlite3_prepare_v2(h,
                           "SELECT SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO"
                           "  FROM \"NOVRA_VEN.ITEM_PEDIDO\" INDEXED BY IX_ITEM_PEDIDO_PEDIDO WHERE SEQUENCIAL_PEDIDO = ?1",
                           -1, &it, nullptr);
        sqlite3_bind_double(st, 1, 1);
        sqlite3_bind_double(st, 2, desde);
        sqlite3_bind_double(st, 3, antesDe);
        auto le = [&](sqlite3_stmt *q) {
            for (int c = 0; c < sqlite3_column_count(q); ++c)
                if (sqlite3_column_type(q, c) == SQLITE_TEXT)
                    sink += sqlite3_column_text(q, c)[0];
                else
                    sink += sqlite3_column_double(q, c);
        };
        linhasPiso = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++linhasPiso;
            le(st);
            sqlite3_bind_double(it, 1, sqlite3_column_double(st, 0));
            while (sqlite3_step(it) == SQLITE_ROW)
                le(it);
            sqlite3_reset(it);
        }
        sqlite3_finalize(it);
        sqlite3_finalize(st);
    };
    // The whole history, then one day of it: the list of a day reads that day's orders and their
    // items, not the company's whole history, so both stay the same ratio to their floors.
    struct Periodo {
        QDate de, ate;
        QString nome;
        int minimo;
    };
    const Periodo periodos[] = {{QDate(2025, 1, 1), QDate(2026, 12, 31), QStringLiteral("order list, %1 orders").arg(pedidos), pedidos},
                                {QDate(2025, 3, 1), QDate(2025, 3, 1), QStringLiteral("order list of a day, %1 orders").arg(pedidos), pedidos / 365}};
    bool ok = true;
    for (const Periodo &periodo : periodos) {
        de = periodo.de;
        ate = periodo.ate;
        job();
        piso();
        const bench::Pair p = bench::paired(o.runs, job, piso);
        bench::report(periodo.nome, p, QStringLiteral("raw indexed read"), 2.0);
        if (linhas != linhasPiso || linhas < periodo.minimo) {
            std::printf("%s: %d rows, floor %d rows, %d orders\n", qPrintable(periodo.nome), linhas, linhasPiso, pedidos);
            ok = false;
        }
    }
    return ok && sink != -1 ? 0 : 1;
}
