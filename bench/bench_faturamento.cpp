// faturamento: the invoice generation of one load list of 1,000 orders with 10 items each
// (NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO in one transaction), as a ratio to its raw floor: the same
// note, item and title rows (NF-e rows included, every column the billing writes) inserted with
// plain prepared SQL in one transaction. Each run is rolled
// back, so every run bills the same load list. Exits non-zero only when the billing does not work.
#include "Bench.h"
#include "routines/ImpostosItem.h"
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
    Insercao(sqlite3 *db, const char *sql) : db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(db));
    }
    sqlite3 *db;
    int falhas = 0;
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
        if (sqlite3_step(st) != SQLITE_DONE && falhas++ == 0)
            std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(db));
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
    // The server's schema on a fresh file (scripts and migrations, as the program builds it), the session its owner's.
    auto s = oracle::SqliteSession::create(path);
    server::buildSchema(*s, false);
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
    int falhasPiso = 0;  // a floor whose rows fail to insert would measure nothing
    // The floor writes the rows the billing writes, column for column: per order its NF-e row and
    // note, per item the note item and the NF-e item, the title and its relation.
    auto floor = [&] {
        raw(db, "BEGIN");
        {
            Insercao nfe(db, "INSERT INTO \"NOVRA_NFE.NOTA_FISCAL\" (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                             "ESPECIE, TIPO_DOCUMENTO, ORIGEM, SEQUENCIAL_NOTA, ID_ENTIDADE_DEST, CODIGO_CLIENTE_DEST, NOME_DEST, "
                             "SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, DATA_SAIDA_ENTRADA, VALOR_TOTAL, VALOR_PRODUTOS, PESO_BRUTO, PESO_LIQUIDO, "
                             "NATUREZA_OPERACAO, MODALIDADE_FRETE, DATA_CRIACAO, USUARIO_CRIACAO) "
                             "VALUES (?, 'D', 1, 1, ?, '1', 'NFE', 1, 'F', ?, 10, 10, 'Cliente', NULL, ?, ?, ?, ?, ?, ?, 'VENDA', NULL, ?, 'NOVRA')");
            Insercao nota(db, "INSERT INTO \"NOVRA_MAT.NOTA_SAIDA\" (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, "
                              "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, ORIGEM, SITUACAO, DATA_EMISSAO, "
                              "DATA_SAIDA, VALOR_TOTAL, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
                              "CODIGO_REPRESENTANTE, CODIGO_NATUREZA_OPERACAO, CFOP, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, PLACA_VEICULO, UF_PLACA, "
                              "QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO, TOTAL_PRODUTOS, FRETE, OBSERVACOES, "
                              "OBSERVACOES_CORPO, NOTA_MARCHANT, USUARIO_CRIACAO, DATA_CRIACAO) "
                              "VALUES (?, ?, ?, '1', 'NFE', 1, 1, ?, 10, NULL, 'A', 'G', ?, ?, ?, 1, 1, 1, NULL, 5101, '5101', NULL, NULL, "
                              "'ABC1D23', 'TO', 0, 'CAIXAS', ?, ?, ?, 0, NULL, NULL, 0, 'NOVRA', ?)");
            Insercao item(db, "INSERT INTO \"NOVRA_VEN.ITEM_SAIDA_PRODUTO\" (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
                              "QUANTIDADE, PESO, SEQUENCIAL_ITEM_PEDIDO, NUMERO_ITEM, UNIDADE, QUANTIDADE_EMBALAGEM, PESO_BRUTO, VALOR_UNITARIO, "
                              "VALOR_TOTAL, CFOP, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO, ALIQUOTA_IPI, VALOR_IPI) "
                              "VALUES (?, ?, ?, 21.5, 21.5, ?, ?, 'KG', 0, 21.5, 19.9, 427.85, '5101', NULL, NULL, NULL, NULL, NULL)");
            // The NF-e item with its tax columns (none taxed here: the products have no rules).
            QByteArray colunasImpostos, nulos;
            for (const char *c : server::colunasImpostos()) {
                colunasImpostos += QByteArray(", ") + c;
                nulos += ", NULL";
            }
            const QByteArray sqlItemNfe = "INSERT INTO \"NOVRA_NFE.ITEM_NOTA\" (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, CFOP, "
                                          "UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ID_ITEM_SAIDA_PRODUTO" + colunasImpostos +
                                          ") VALUES (?, ?, ?, ?, 'Corte bovino', '5101', 'KG', 21.5, 19.9, 427.85, ?" + nulos + ")";
            Insercao itemNfe(db, sqlItemNfe.constData());
            Insercao titulo(db, "INSERT INTO \"NOVRA_FIN.TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                                "ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, NUMERO_TITULO, "
                                "DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, "
                                "USUARIO_CRIACAO, DATA_CRIACAO) VALUES (?, 1, 1, 1, NULL, NULL, 10, NULL, ?, ?, ?, ?, 4278.5, NULL, 0, 'A', 'NOVRA', ?)");
            Insercao relacao(db, "INSERT INTO \"NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                                 "SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (?, ?, ?, 0)");
            const double agora = 45000.5;
            for (int i = 1; i <= pedidos; ++i) {
                const double chave = 900000 + i;
                nfe.d(1, chave).d(2, i).d(3, chave).d(4, 45000).d(5, 45000).d(6, 4278.5).d(7, 4278.5).d(8, 215).d(9, 215).d(10, agora).run();
                nota.d(1, chave).d(2, chave).d(3, i).d(4, i).d(5, 45000).d(6, 45000).d(7, 4278.5).d(8, 215).d(9, 215).d(10, 4278.5).d(11, agora).run();
                for (int p = 1; p <= itens; ++p) {
                    const double chaveItem = chave * 100 + p;
                    item.d(1, chaveItem).d(2, chave).d(3, p).d(4, i * 100 + p).d(5, p).run();
                    const QByteArray codigo = QByteArray::number(p);
                    itemNfe.d(1, chaveItem).d(2, chave).d(3, p).t(4, codigo.constData()).d(5, chaveItem).run();
                }
                const QByteArray numero = QByteArray::number(i) + "-1";
                titulo.d(1, chave).t(2, numero.constData()).d(3, 45000).d(4, 45028).d(5, 45028).d(6, agora).run();
                relacao.d(1, chave).d(2, chave).d(3, i).run();
            }
            falhasPiso = nfe.falhas + nota.falhas + item.falhas + itemNfe.falhas + titulo.falhas + relacao.falhas;
        }
        raw(db, "ROLLBACK");
    };

    const bench::Pair p = bench::paired(o.runs, job, floor);
    bench::report(QStringLiteral("faturamento (%1 pedidos x %2 itens)").arg(pedidos).arg(itens), p, QStringLiteral("raw inserts, one transaction"), 3.0);
    sqlite3_close_v2(db);
    if (falhasPiso) {
        std::fprintf(stderr, "faturamento: %d linhas do piso recusadas\n", falhasPiso);
        return 1;
    }
    // The program works when the load list became one note per order with its items and title.
    if (notas != pedidos || linhas != pedidos * itens || titulos != pedidos) {
        std::fprintf(stderr, "faturamento: %d notas, %d itens, %d títulos (esperados %d, %d, %d)\n", notas, linhas, titulos, pedidos, pedidos * itens,
                     pedidos);
        return 1;
    }
    return 0;
}
