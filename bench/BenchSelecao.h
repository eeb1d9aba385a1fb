#pragma once
// The rows the select-all benchmarks read: one company's load lists over the days as a plant
// ships them (20 a day, 10 orders each of two items), in four states by their slot of the day
// (pending without a plate, ready, billed with notes not printed, authorised and printed), the
// notes of the billed orders with their NF-e and one title in four; written by INSERT ... SELECT
// over a series table in one transaction, through the module's own dialect on either server.
// Beside it, the raw connection each floor reads through: SQLite's C API on the embedded file,
// libpq as the cluster's administrator on PostgreSQL.
#include "BenchModulo.h"
#include "BenchPg.h"
#include "PgServer.h"
#include "db/Driver.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace bench {

struct Selecao {
    int pedidos = 0;
    int romaneios = 0;  // 10 orders each
    int dias = 0;       // 20 load lists a day, the newest today
    // Ids apart from codes: a read by the wrong column shows.
    static constexpr int kRomaneio = 500000, kPedido = 2000000, kNota = 4000000, kNotaFiscal = 7000000;
};

inline Selecao cargaSelecao(Modulo &m, int pedidos)
{
    Selecao s;
    s.romaneios = std::max(20, pedidos / 10);
    s.pedidos = s.romaneios * 10;
    s.dias = (s.romaneios + 19) / 20;
    auto exec = [&](const QString &sql, const db::ParamList &p = {}) { return m.exec(sql, p); };
    for (const char *sql : {
             "INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (0)",
             "INSERT INTO NOVRA_FIS.PAIS (ID_PAIS, NOME, CODIGO_PAIS) VALUES (3, 'Brasil', 55)",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE, ID_PAIS) "
             "VALUES (1, 'Frigorífico Bench Ltda', '11.222.333/0001-81', 'TO', 'FRIG', 3)",
             "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 0)",
             "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, ATIVAR_CONTROLE_DT_FATURAMENTO) VALUES (1, 0, 0)",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (31, 'Boleto', 'CO')",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (32, 'Duplicata', 'CA')",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (41, 'Venda', 1)",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (51, 501, 'Dianteiro bovino')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL, CODIGO_MATERIAL) VALUES (61, 101, 'Dianteiro', 51, 501)",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL, CODIGO_MATERIAL) VALUES (62, 102, 'Traseiro', 51, 501)",
         })
        exec(QString::fromUtf8(sql));
    for (int t = 0; t < 5; ++t) {
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, ATIVA) VALUES (:E, :N, :E, 1)"),
             {db::Param{QStringLiteral("E"), 171 + t}, db::Param{QStringLiteral("N"), QStringLiteral("Transportes %1").arg(QChar(u'A' + t))}});
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, GERA_MDFE_AUTOMATICO, ID_ENTIDADE) "
                            "VALUES (:T, :N, :G, :E)"),
             {db::Param{QStringLiteral("T"), 71 + t}, db::Param{QStringLiteral("N"), QStringLiteral("Transportes %1").arg(QChar(u'A' + t))},
              db::Param{QStringLiteral("G"), t % 2}, db::Param{QStringLiteral("E"), 171 + t}});
        exec(QStringLiteral("INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CAPACIDADE_CARGA, ATIVO_INATIVO) VALUES (:E, :N, :C, 'A')"),
             {db::Param{QStringLiteral("E"), 81 + t}, db::Param{QStringLiteral("N"), QStringLiteral("Truck %1").arg(t)},
              db::Param{QStringLiteral("C"), 12000 + 1500 * t}});
    }
    for (int f = 0; f < 3; ++f) {
        exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, ATIVA) VALUES (:E, :N, :E, 1)"),
             {db::Param{QStringLiteral("E"), 210 + f}, db::Param{QStringLiteral("N"), QStringLiteral("Motorista %1").arg(f)}});
        exec(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (:I, :C, :N, :I)"),
             {db::Param{QStringLiteral("I"), 210 + f}, db::Param{QStringLiteral("C"), 10 + f}, db::Param{QStringLiteral("N"), QStringLiteral("Motorista %1").arg(f)}});
    }
    for (int c = 0; c < 50; ++c)
        exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (:C, :N, 'TO', :E)"),
             {db::Param{QStringLiteral("C"), 1001 + c}, db::Param{QStringLiteral("N"), QStringLiteral("Cliente %1").arg(c)},
              db::Param{QStringLiteral("E"), 3001 + c}});
    m.database.administer({QStringLiteral("CREATE TABLE NOVRA.SERIE_BENCH (I NUMBER(10) PRIMARY KEY)")});
    std::vector<db::ParamList> serie;
    for (int i = 1; i <= std::max(s.dias, 20); ++i)
        serie.push_back({db::Param{QStringLiteral("I"), i}});
    exec(QStringLiteral("BEGIN"));
    m.database.host().connection().executeBatch(QStringLiteral("INSERT INTO NOVRA.SERIE_BENCH (I) VALUES (:I)"), serie);
    exec(QStringLiteral("COMMIT"));
    // Its statistics, so PostgreSQL joins the few numbers each statement takes of it as a few.
    m.database.administerNative({}, {QStringLiteral("ANALYZE novra.serie_bench")});
    exec(QStringLiteral("BEGIN"));
    // Slot S of day D is load list (D - 1) * 20 + S; its state is its slot mod 4.
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, "
                        "SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA, CODIGO_VEICULO, CODIGO_MODALIDADE_FRETE, VALOR_FRETE, OBSERVACOES, SITUACAO) "
                        "SELECT :K + (D.I - 1) * 20 + S.I, 1, TRUNC(SYSDATE) - (D.I - 1) + (6 + MOD(S.I, 12)) / 24, "
                        "       CASE WHEN MOD(S.I, 4) = 0 THEN NULL ELSE 'QKT4B' || (10 + S.I) END, CASE WHEN MOD(S.I, 4) = 0 THEN NULL ELSE 'TO' END, "
                        "       CASE WHEN MOD(S.I, 4) = 0 THEN NULL ELSE 'L' || ((D.I - 1) * 20 + S.I) END, "
                        "       71 + MOD(S.I, 5), 10 + MOD(S.I, 3), 81 + MOD(S.I, 5), 0, 0.18 + MOD(S.I, 3) / 100, 'Carga ' || S.I, 'A' "
                        "  FROM NOVRA.SERIE_BENCH D, NOVRA.SERIE_BENCH S WHERE D.I <= :DIAS AND S.I <= 20 AND (D.I - 1) * 20 + S.I <= :N"),
         {db::Param{QStringLiteral("K"), Selecao::kRomaneio}, db::Param{QStringLiteral("DIAS"), s.dias}, db::Param{QStringLiteral("N"), s.romaneios}});
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                        "DATA_EMISSAO, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, DESPESA_ADICIONAL, REENTREGA) "
                        "SELECT :KP + (R.SEQUENCIAL_ROMANEIO - :K - 1) * 10 + O.I, (R.SEQUENCIAL_ROMANEIO - :K - 1) * 10 + O.I, R.SEQUENCIAL_ROMANEIO, 1, "
                        "       1001 + MOD(R.SEQUENCIAL_ROMANEIO + O.I, 50), TRUNC(R.DATA) - 1, "
                        "       CASE WHEN MOD(R.SEQUENCIAL_ROMANEIO - :K, 4) IN (2, 3) THEN 'F' ELSE 'L' END, 41, 31 + MOD(O.I, 2), 0, "
                        "       CASE WHEN O.I = 1 THEN 2.5 END, 0 "
                        "  FROM NOVRA_VEN.ROMANEIO R, NOVRA.SERIE_BENCH O WHERE O.I <= 10"),
         {db::Param{QStringLiteral("K"), Selecao::kRomaneio}, db::Param{QStringLiteral("KP"), Selecao::kPedido}});
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                        "QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, EXPEDIDO, MODO_EMBARQUE) "
                        "SELECT P.SEQUENCIAL_PEDIDO * 2 + I.I, P.SEQUENCIAL_PEDIDO, 60 + I.I, 40, 0, 40, 0, CASE WHEN I.I = 1 THEN 'L' END "
                        "  FROM NOVRA_VEN.PEDIDO P, NOVRA.SERIE_BENCH I WHERE I.I <= 2"));
    // The billed orders' notes: printed ('I', NF-e authorised) on slots 3, 7, ...; generated, not yet
    // sent, on slots 2, 6, ...
    exec(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                        "ESPECIE, NOME_DEST, VALOR_TOTAL, PESO_BRUTO, DATA_EMISSAO, DATA_CRIACAO, TIPO_DOCUMENTO) "
                        "SELECT :KF + P.SEQUENCIAL_PEDIDO - :KP, CASE WHEN MOD(P.SEQUENCIAL_ROMANEIO - :K, 4) = 3 THEN 'A' ELSE 'P' END, 1, 1, "
                        "       P.SEQUENCIAL_PEDIDO - :KP, '1', 'NFE', 'Cliente ' || MOD(P.SEQUENCIAL_ROMANEIO + P.NUMERO_PEDIDO, 50), "
                        "       100 + MOD(P.NUMERO_PEDIDO, 97), 80 + MOD(P.NUMERO_PEDIDO, 13), P.DATA_EMISSAO + 1, P.DATA_EMISSAO + 1, 1 "
                        "  FROM NOVRA_VEN.PEDIDO P WHERE P.SITUACAO = 'F'"),
         {db::Param{QStringLiteral("K"), Selecao::kRomaneio}, db::Param{QStringLiteral("KP"), Selecao::kPedido},
          db::Param{QStringLiteral("KF"), Selecao::kNotaFiscal}});
    exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, "
                        "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_TRANSPORTADORA) "
                        "SELECT :KN + P.SEQUENCIAL_PEDIDO - :KP, :KF + P.SEQUENCIAL_PEDIDO - :KP, P.SEQUENCIAL_PEDIDO - :KP, '1', 'NFE', 1, "
                        "       P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, 'A', "
                        "       CASE WHEN MOD(P.SEQUENCIAL_ROMANEIO - :K, 4) = 3 THEN 'I' ELSE 'G' END, P.DATA_EMISSAO + 1, P.DATA_EMISSAO + 1, "
                        "       71 + MOD(P.SEQUENCIAL_ROMANEIO - :K, 5) "
                        "  FROM NOVRA_VEN.PEDIDO P WHERE P.SITUACAO = 'F'"),
         {db::Param{QStringLiteral("K"), Selecao::kRomaneio}, db::Param{QStringLiteral("KP"), Selecao::kPedido},
          db::Param{QStringLiteral("KN"), Selecao::kNota}, db::Param{QStringLiteral("KF"), Selecao::kNotaFiscal}});
    // One note in four has a title with the slip's typeable line.
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, LINHA_DIGITAVEL, DATA_VENCIMENTO) "
                        "SELECT NS.SEQUENCIAL_NOTA_SAIDA + 1000000, '2379000000000000000000000000000000000000000' || MOD(NS.NOTA_SAIDA, 10000), "
                        "       NS.DATA_EMISSAO + 30 FROM NOVRA_MAT.NOTA_SAIDA NS WHERE MOD(NS.NOTA_SAIDA, 4) = 0"));
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                        "SELECT NS.SEQUENCIAL_NOTA_SAIDA + 1000000, NS.SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA NS WHERE MOD(NS.NOTA_SAIDA, 4) = 0"));
    exec(QStringLiteral("COMMIT"));
    // The statistics PostgreSQL's autovacuum gathers within a minute of a load like this one (the
    // planner weighs an index by them); the embedded server keeps none.
    m.database.administerNative({}, {QStringLiteral("ANALYZE")});
    return s;
}

// --orders N, at least `minimo`; `padrao` without it.
inline int pedidosPedidos(int argc, char **argv, int padrao, int minimo)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--orders") == 0)
            return std::max(minimo, std::atoi(argv[i + 1]));
    return padrao;
}

// A compared value as text, the same from either side: N a number (four places), T a text.
inline QString normaliza(char tipo, bool nulo, const QString &texto, double numero)
{
    if (nulo)
        return QStringLiteral("<null>");
    return tipo == 'N' ? QString::number(numero, 'f', 4) : texto;
}

// A floor's statement for the engine at hand: the module's SCHEMA.TABLE names as the embedded
// server stores them ("SCHEMA.TABLE"), its ?N binds as libpq's $N on PostgreSQL. A column marked
// /*+*/ is one SQLite must not look up by its index (its planner has no statistics to tell a
// test for Null over most of a table, or a join's small side, from a selective one): there it
// becomes unary plus, as SQLite's documentation advises. A common table marked /*inline*/ is
// one PostgreSQL plans inside the statement (NOT MATERIALIZED): the per-session key table's
// statistics are those of an empty table, and a materialised result has none of its own.
inline QByteArray nativo(QString sql, bool pg)
{
    if (pg)
        sql.replace(QRegularExpression(QStringLiteral("\\?(\\d+)")), QStringLiteral("$\\1"))
            .replace(QStringLiteral("/*inline*/"), QStringLiteral("NOT MATERIALIZED"));
    else
        sql.replace(QRegularExpression(QStringLiteral("\\b(NOVRA(?:_[A-Z]+)?)\\.([A-Z_]+)\\b")), QStringLiteral("\"\\1.\\2\""))
            .replace(QStringLiteral("/*+*/"), QStringLiteral("+"));
    return sql.toUtf8();
}

// A raw libpq login to the test database on the cluster, as its administrator.
inline PGconn *pgBruto(const TestDatabase &d)
{
    const server::AdminLogin a = PgTestDatabase::clusterAdmin();
    PGconn *c = rawPgLogin(pg::parseServerName(d.path()), a.user, a.password);
    if (PQstatus(c) != CONNECTION_OK)
        std::fprintf(stderr, "raw libpq: %s\n", PQerrorMessage(c));
    PQclear(PQexec(c, "SET jit = off"));
    return c;
}

// Every message a job shows is printed and answered No (or OK): a benchmark has no clerk, and a
// message it did not expect makes the run fail.
class Mensagens : public DialogsService {
public:
    int ask(const DialogRequest &r, QString *) override
    {
        if (!esperada.isEmpty() && r.text.startsWith(esperada))
            return IDNO;
        ++inesperadas;
        std::printf("message: %s\n", qPrintable(r.text));
        return IDNO;
    }
    QString esperada;
    int inesperadas = 0;
};

// Runs the program once more on the PostgreSQL cluster of scripts/pg-cluster (NOVRA_PG_PORT),
// when there is one and this run is the embedded server's; its exit status, or 0.
inline int tambemNoPostgres(int argc, char **argv)
{
    if (TestDatabase::onPostgres() || qEnvironmentVariableIntValue("NOVRA_PG_PORT") <= 0)
        return 0;
    qputenv("NOVRA_TEST_BACKEND", "pg");
    QByteArray comando = QByteArray("'") + argv[0] + "'";
    for (int i = 1; i < argc; ++i)
        comando += QByteArray(" '") + argv[i] + "'";
    std::fflush(stdout);
    const int rc = std::system(comando.constData());
    qunsetenv("NOVRA_TEST_BACKEND");
    return rc == 0 ? 0 : 1;
}

}  // namespace bench
