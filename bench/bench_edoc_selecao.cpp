// The e-doc workspace's "Selecionar Todos" on its load-list tab and selecionarNFe, over the notes
// of the billed load lists of the last 20 days (2,000 notes of 200 load lists) among 10,000 to
// 1,000,000 orders (--orders N; --small 10,000), against the same steps done raw: the notes' list
// read by a hand-written statement (the grid's rows and columns, the descriptions of situation
// and emission written out, the re-deliveries grouped per load list), every row ticked in memory,
// the ticked keys written into the session's key table NOVRA.CLAUSULA_IN (the old keys cleared,
// one prepared insert, one transaction) and the selection read back by a hand-written statement
// (the slip's typeable line and the reader's items as grouped joins). SQLite's C API on the
// session's own connection (the key table is private to it), raw libpq on PostgreSQL. The grid's
// and the selection's rows and compared values must match the floor's, else the program fails.
// Run on the embedded server, then on the PostgreSQL cluster of scripts/pg-cluster when there is one.
#include "Bench.h"
#include "BenchPgRaw.h"
#include "BenchSelecao.h"
#include "edoc/U_eDoc.h"
#include "oracle/Session.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Linhas = std::vector<QStringList>;

// The list's compared columns (the grid's), then the selection's: N a number, T a text.
struct Coluna {
    const char *nome;
    char tipo;
};
const Coluna kLista[] = {{"SEQUENCIAL_ROMANEIO", 'N'}, {"MODELO", 'T'},      {"ESPECIE", 'T'},     {"SERIE", 'T'},
                         {"NUMERO_DOCUMENTO", 'N'},    {"SITUACAO_NOTA", 'T'}, {"MODO", 'T'},      {"REENTREGA", 'T'},
                         {"ID_ENTIDADE_DEST", 'N'},    {"NOME_DEST", 'T'},   {"CATEGORIA", 'T'},   {"TRANSPORTADORA", 'T'},
                         {"ESPECIE_COBRANCA", 'T'},    {"VALOR_TOTAL", 'N'}, {"PESO_BRUTO", 'N'},  {"ID_NOTA_FISCAL", 'N'},
                         {"CHAVE_ACESSO", 'T'}};
const Coluna kSelecao[] = {{"ID_NOTA_FISCAL", 'N'}, {"NUMERO_DOCUMENTO", 'N'}, {"SITUACAO", 'T'},         {"NOME_EMPRESA", 'T'},
                           {"CIDADE", 'T'},         {"LINHA_DIGITAVEL", 'T'},  {"QTD_ITENS_LEITOR", 'N'}, {"REENTREGA", 'T'},
                           {"SEQUENCIAL_PEDIDO", 'N'}};

// The notes of the load lists handed over under key 14, as the grid shows them, reached from the
// keys by the notes' load-list index.
const char *kLista_SQL = R"(
WITH RQ AS /*inline*/ (
  SELECT X.SEQUENCIAL_ROMANEIO, COUNT(*) QTDE_REENTREGA
    FROM NOVRA_MAT.NOTA_SAIDA X JOIN NOVRA_VEN.PEDIDO PX ON PX.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO
   WHERE X.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14) AND PX.REENTREGA = 1
   GROUP BY X.SEQUENCIAL_ROMANEIO)
SELECT NS.SEQUENCIAL_ROMANEIO, COALESCE(M.CODIGO, '55') MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,
       CASE UPPER(TRIM(NF.SITUACAO)) WHEN 'D' THEN 'Em Digitação' WHEN 'P' THEN 'Em Processamento' WHEN 'A' THEN 'Autorizada'
            WHEN 'G' THEN 'Denegada' WHEN 'C' THEN 'Cancelada' WHEN 'I' THEN 'Inutilizada' WHEN 'R' THEN 'Rejeitada' END SITUACAO_NOTA,
       CASE NF.FORMA_EMISSAO WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contingência FS' WHEN 3 THEN 'Contingência SCAN' WHEN 4 THEN 'Contingência DPEC'
            WHEN 5 THEN 'Contingência FS-DA' WHEN 6 THEN 'Contingência SVC-AN' WHEN 7 THEN 'Contingência SVC-RS'
            WHEN 9 THEN 'Contingência off-line NFC-e' END MODO,
       CASE WHEN COALESCE(P.REENTREGA, 0) = 1 THEN 'Sim' ELSE 'Não' END REENTREGA, NF.ID_ENTIDADE_DEST, NF.NOME_DEST,
       CP.DESCRICAO CATEGORIA, T.RAZAO_SOCIAL TRANSPORTADORA, EC.DESCRICAO ESPECIE_COBRANCA, NF.VALOR_TOTAL, NF.PESO_BRUTO,
       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO,
       NF.SITUACAO, NF.FORMA_EMISSAO, NF.CODIGO_EMPRESA, COALESCE(RQ.QTDE_REENTREGA, 0) QTDE_REENTREGA
  FROM (SELECT DISTINCT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14) K
  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = K.NUMERO
  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = COALESCE(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO)
  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  LEFT JOIN RQ ON RQ.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
 WHERE (COALESCE(P.REENTREGA, 0) = 0
        OR EXISTS (SELECT 1 FROM NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS CE WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                      AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = NS.SEQUENCIAL_ROMANEIO AND CE.SITUACAO = 'F'))
 ORDER BY NF.NUMERO_DOCUMENTO
)";

// The selection's columns and joins both engines' statements share.
const std::string kSelecaoInicio = R"(SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SITUACAO, E.RAZAO_SOCIAL NOME_EMPRESA, COALESCE(E.CIDADE, ' ') || '-' || COALESCE(E.UF, ' ') CIDADE,
)";
const std::string kSelecaoReentregaEJuncoes = R"(       CASE WHEN COALESCE(P.REENTREGA, 0) = 1 AND P.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO THEN 'Sim' ELSE 'Não' END REENTREGA,
       NS.SEQUENCIAL_PEDIDO, NF.SERIE, NF.ESPECIE, NF.CHAVE_ACESSO, NF.ID_ENTIDADE_DEST, NF.NOME_DEST, NF.SEQUENCIAL_NOTA, NF.TIPO_DOCUMENTO,
       NF.FORMA_EMISSAO, NF.CODIGO_EMPRESA, COALESCE(PV.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA, PV.IMPRIME_DOCUMENTO_PDF
  FROM NOVRA_NFE.NOTA_FISCAL NF
  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  LEFT JOIN NOVRA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
)";

// The selection (key 1) as the actions read it.
const std::string kSelecao_SQL = R"(
WITH SELNS AS /*inline*/ (
  SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_ROMANEIO
    FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)),
LINHA AS /*inline*/ (
  SELECT ID_NOTA_FISCAL, LINHA_DIGITAVEL FROM (
    SELECT S.ID_NOTA_FISCAL, T.LINHA_DIGITAVEL,
           ROW_NUMBER() OVER (PARTITION BY S.ID_NOTA_FISCAL
                              ORDER BY T.DATA_VENCIMENTO NULLS LAST, T.SEQUENCIAL_TITULO_RECEBER NULLS LAST) N
      FROM SELNS S JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
      JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
     WHERE T.LINHA_DIGITAVEL IS NOT NULL) X
   WHERE N = 1),
TITULOS AS /*inline*/ (
  SELECT S.SEQUENCIAL_NOTA_SAIDA FROM SELNS S
   WHERE EXISTS (SELECT 1 FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA)),
LEITOR AS /*inline*/ (
  SELECT IP.SEQUENCIAL_PEDIDO, COUNT(*) QTD FROM NOVRA_VEN.ITEM_PEDIDO IP
   WHERE IP.SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO FROM SELNS) AND IP.MODO_EMBARQUE = 'L'
   GROUP BY IP.SEQUENCIAL_PEDIDO)
)" + kSelecaoInicio + R"(       CASE WHEN TI.SEQUENCIAL_NOTA_SAIDA IS NOT NULL THEN LI.LINHA_DIGITAVEL END LINHA_DIGITAVEL, COALESCE(LE.QTD, 0) QTD_ITENS_LEITOR,
)" + kSelecaoReentregaEJuncoes + R"(  LEFT JOIN SELNS NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN LINHA LI ON LI.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  LEFT JOIN TITULOS TI ON TI.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN LEITOR LE ON LE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
 WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)
 ORDER BY NF.DATA_CRIACAO, NF.SERIE, NF.ESPECIE, NF.NUMERO_DOCUMENTO
)";

// The same on PostgreSQL: the key table's statistics there are those of the empty per-session
// table, so grouped joins over the selection would be planned as loops over unindexed results;
// the slip's line and the reader's items are each a lateral join through the tables' indexes.
const std::string kSelecaoPg_SQL = R"(
)" + kSelecaoInicio + R"(       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)
            THEN LI.LINHA_DIGITAVEL END LINHA_DIGITAVEL, LE.QTD QTD_ITENS_LEITOR,
)" + kSelecaoReentregaEJuncoes + R"(  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN LATERAL (
    SELECT T.LINHA_DIGITAVEL FROM NOVRA_MAT.NOTA_SAIDA N2
      JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = N2.SEQUENCIAL_NOTA_SAIDA
      JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
     WHERE N2.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND T.LINHA_DIGITAVEL IS NOT NULL
     ORDER BY T.DATA_VENCIMENTO NULLS LAST, T.SEQUENCIAL_TITULO_RECEBER NULLS LAST LIMIT 1) LI ON TRUE
  LEFT JOIN LATERAL (
    SELECT COUNT(*) QTD FROM NOVRA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND IP.MODO_EMBARQUE = 'L') LE ON TRUE
 WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1)
 ORDER BY NF.DATA_CRIACAO, NF.SERIE, NF.ESPECIE, NF.NUMERO_DOCUMENTO
)";

// A raw statement's row as a hand-written client holds it: its first N columns (the compared
// ones), a number as a double, a text as its string; normalised only for the check, untimed.
using Valores = std::vector<std::vector<QVariant>>;

template <size_t N>
std::vector<QVariant> linhaSqlite(sqlite3_stmt *st, const Coluna (&colunas)[N])
{
    std::vector<QVariant> l(N);
    for (size_t c = 0; c < N; ++c) {
        if (sqlite3_column_type(st, int(c)) == SQLITE_NULL)
            continue;
        if (colunas[c].tipo == 'N')
            l[c] = sqlite3_column_double(st, int(c));
        else
            l[c] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, int(c))), sqlite3_column_bytes(st, int(c)));
    }
    return l;
}

// The same of a binary libpq result, decoded as a hand-written client does.
template <size_t N>
Valores linhasPg(PGresult *r, const Coluna (&colunas)[N])
{
    const std::vector<bench::RawKind> tipos = bench::rawKinds(r);
    Valores linhas;
    for (int i = 0; i < PQntuples(r); ++i) {
        std::vector<QVariant> &l = linhas.emplace_back(N);
        for (size_t c = 0; c < N; ++c) {
            const int n = PQgetlength(r, i, int(c));
            if (n == 0 && PQgetisnull(r, i, int(c)))
                continue;
            if (colunas[c].tipo == 'N')
                l[c] = bench::rawValue(tipos[c], PQgetvalue(r, i, int(c)), n);
            else
                l[c] = QString::fromUtf8(PQgetvalue(r, i, int(c)), n);
        }
    }
    return linhas;
}

template <size_t N>
Linhas normalizadas(const Valores &valores, const Coluna (&colunas)[N])
{
    Linhas linhas;
    for (const std::vector<QVariant> &v : valores) {
        QStringList l;
        for (size_t c = 0; c < N; ++c)
            l << bench::normaliza(colunas[c].tipo, v[c].isNull(), v[c].toString(), v[c].toDouble());
        linhas.push_back(l);
    }
    return linhas;
}

struct Piso {
    Valores lista, selecao;
};

// The steps on the embedded server, on the session's own connection.
struct PisoSqlite {
    sqlite3 *db;
    sqlite3_stmt *lista = nullptr, *limpa = nullptr, *insere = nullptr, *selecao = nullptr;
    explicit PisoSqlite(sqlite3 *handle) : db(handle)
    {
        auto prepara = [&](const QString &sql, sqlite3_stmt **st) {
            if (sqlite3_prepare_v2(db, bench::nativo(sql, false).constData(), -1, st, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        };
        prepara(QString::fromUtf8(kLista_SQL), &lista);
        prepara(QStringLiteral("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE IN (1, 10)"), &limpa);
        prepara(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, ?1)"), &insere);
        prepara(QString::fromStdString(kSelecao_SQL), &selecao);
    }
    ~PisoSqlite()
    {
        for (sqlite3_stmt *st : {lista, limpa, insere, selecao})
            sqlite3_finalize(st);
    }
    Piso passos()
    {
        Piso p;
        std::vector<sqlite3_int64> chaves;
        sqlite3_reset(lista);
        while (sqlite3_step(lista) == SQLITE_ROW) {
            p.lista.push_back(linhaSqlite(lista, kLista));
            chaves.push_back(sqlite3_column_int64(lista, 15));
        }
        std::vector<char> sel(chaves.size(), 1);  // every row ticked
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_reset(limpa);
        sqlite3_step(limpa);
        for (size_t i = 0; i < chaves.size(); ++i) {
            if (!sel[i])
                continue;
            sqlite3_reset(insere);
            sqlite3_bind_int64(insere, 1, chaves[i]);
            sqlite3_step(insere);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_reset(selecao);
        while (sqlite3_step(selecao) == SQLITE_ROW)
            p.selecao.push_back(linhaSqlite(selecao, kSelecao));
        return p;
    }
};

// The steps on PostgreSQL, each statement prepared once on the raw connection; the keys go a
// hundred per round trip in libpq's pipeline mode, as a client that writes many rows sends them.
struct PisoPg {
    PGconn *c;
    explicit PisoPg(const TestDatabase &d, const QVariantList &romaneios) : c(bench::pgBruto(d))
    {
        // The key table is per session: this connection hands over the same load lists.
        for (const QVariant &r : romaneios)
            PQclear(PQexec(c, QStringLiteral("INSERT INTO novra.clausula_in (chave, numero) VALUES (14, %1)").arg(r.toLongLong()).toUtf8().constData()));
        auto prepara = [&](const char *nome, const QString &sql) {
            PGresult *r = PQprepare(c, nome, bench::nativo(sql, true).constData(), 0, nullptr);
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                std::fprintf(stderr, "floor %s: %s\n", nome, PQerrorMessage(c));
            PQclear(r);
        };
        prepara("lista", QString::fromUtf8(kLista_SQL));
        prepara("insere", QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, ?1)"));
        prepara("selecao", QString::fromStdString(kSelecaoPg_SQL));
    }
    ~PisoPg() { PQfinish(c); }
    Piso passos()
    {
        Piso p;
        PGresult *r = PQexecPrepared(c, "lista", 0, nullptr, nullptr, nullptr, 1);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            std::fprintf(stderr, "floor: %s\n", PQerrorMessage(c));
        p.lista = linhasPg(r, kLista);
        std::vector<QByteArray> chaves;
        for (const std::vector<QVariant> &l : p.lista)
            chaves.emplace_back(QByteArray::number(qint64(l[15].toDouble())));
        PQclear(r);
        std::vector<char> sel(chaves.size(), 1);  // every row ticked
        PQclear(PQexec(c, "BEGIN; DELETE FROM novra.clausula_in WHERE chave IN (1, 10)"));
        PQenterPipelineMode(c);
        int pendentes = 0;
        auto colhe = [&] {
            PQpipelineSync(c);
            for (;;) {
                PGresult *x = PQgetResult(c);
                if (!x)
                    continue;
                const ExecStatusType s = PQresultStatus(x);
                PQclear(x);
                if (s == PGRES_PIPELINE_SYNC)
                    break;
            }
            pendentes = 0;
        };
        for (size_t i = 0; i < chaves.size(); ++i) {
            if (!sel[i])
                continue;
            const char *v[] = {chaves[i].constData()};
            PQsendQueryPrepared(c, "insere", 1, v, nullptr, nullptr, 0);
            if (++pendentes == 100)
                colhe();
        }
        if (pendentes)
            colhe();
        PQexitPipelineMode(c);
        PQclear(PQexec(c, "COMMIT"));
        r = PQexecPrepared(c, "selecao", 0, nullptr, nullptr, nullptr, 1);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            std::fprintf(stderr, "floor: %s\n", PQerrorMessage(c));
        p.selecao = linhasPg(r, kSelecao);
        PQclear(r);
        return p;
    }
};

template <size_t N>
Linhas linhasDe(TDataSet *q, const std::vector<int> &registros, const Coluna (&colunas)[N])
{
    Linhas linhas;
    std::vector<int> indices;
    for (const Coluna &c : colunas)
        indices.push_back(q->FieldByName(QString::fromLatin1(c.nome))->Index());
    for (const int registro : registros) {
        QStringList l;
        for (size_t c = 0; c < N; ++c) {
            const QVariant v = q->rowValue(registro, indices[c]);
            l << bench::normaliza(colunas[c].tipo, v.isNull(), v.toString(), v.toDouble());
        }
        linhas.push_back(l);
    }
    return linhas;
}

bool confere(const char *oQue, const Linhas &job, const Linhas &piso)
{
    if (job == piso)
        return true;
    std::printf("edoc selection: %s differs: job %zu rows, floor %zu rows\n", oQue, job.size(), piso.size());
    for (size_t i = 0; i < std::min(job.size(), piso.size()); ++i)
        if (job[i] != piso[i]) {
            std::printf("  row %zu:\n    job   %s\n    floor %s\n", i, qPrintable(job[i].join(QLatin1Char('|'))), qPrintable(piso[i].join(QLatin1Char('|'))));
            break;
        }
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    TestDatabase::shareBuiltDatabases();
    const int pedidos = bench::pedidosPedidos(argc, argv, o.small ? 10000 : 100000, 4000);
    const bool pg = TestDatabase::onPostgres();
    const char *servidor = pg ? "PostgreSQL" : "embedded";
    bool ok = true;
    {
        bench::Modulo m;
        auto mensagens = std::make_shared<bench::Mensagens>();
        // "Deseja selecionar apenas as 50 primeiras NFe´s ?": No, every note is ticked.
        mensagens->esperada = QStringLiteral("Deseja selecionar apenas");
        setDialogsService(mensagens);
        const bench::Selecao s = bench::cargaSelecao(m, pedidos);
        // The billed load lists of the last 20 days handed over to the workspace.
        const db::ExecResult lidos = m.exec(
            QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE DATA >= TRUNC(SYSDATE) - 19 AND MOD(SEQUENCIAL_ROMANEIO - :K, 4) IN (2, 3) "
                           "ORDER BY SEQUENCIAL_ROMANEIO"),
            {db::Param{QStringLiteral("K"), bench::Selecao::kRomaneio}});
        QVariantList romaneios;
        for (const auto &row : lidos.result.rows) {
            romaneios << row[0];
            m.exec(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, :N)"), {db::Param{QStringLiteral("N"), row[0]}});
        }

        auto *f = CreateForm<TF_eDoc>();
        for (TTabSheet *t : {f->TabSheetNFe, f->TabSheetCTe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe})
            t->SetTabVisible(false);
        f->PageControl1->SetActivePage(f->TabSheetRomaneio);
        f->Q_Romaneio->Open();

        auto *embutido = dynamic_cast<oracle::SqliteSession *>(&m.database.host().connection());
        std::unique_ptr<PisoSqlite> lite;
        std::unique_ptr<PisoPg> postgres;
        if (pg)
            postgres = std::make_unique<PisoPg>(m.database, romaneios);
        else
            lite = std::make_unique<PisoSqlite>(embutido->handle());
        Piso piso;
        int selecionadas = 0;
        const bench::Pair par = bench::paired(
            std::max(1, o.runs),
            [&] {
                f->b_SelecionarTodosClick(nullptr);
                selecionadas = f->selecionarNFe()->RecordCount();
            },
            [&] { piso = pg ? postgres->passos() : lite->passos(); });
        const QString nome = QStringLiteral("edoc tick all + selecionarNFe %1, %2 orders, %3 notes").arg(QString::fromLatin1(servidor)).arg(s.pedidos).arg(selecionadas);
        bench::report(nome, par, QStringLiteral("raw list read, key inserts, selection read"), 2.0);

        std::vector<int> todas;
        for (int r = 0; r < f->Q_NFeSelecionada->rowCount(); ++r)
            todas.push_back(r);
        ok = confere("the list", linhasDe(f->Q_Romaneio, f->DBTVRomaneio->ViewRecords(), kLista), normalizadas(piso.lista, kLista))
             && confere("the selection", linhasDe(f->Q_NFeSelecionada, todas, kSelecao), normalizadas(piso.selecao, kSelecao));
        ok = ok && mensagens->inesperadas == 0 && selecionadas == int(piso.lista.size()) && selecionadas >= 1500;
        if (!ok)
            std::printf("edoc selection (%s): %d selected, floor list %zu rows, selection %zu rows\n", servidor, selecionadas, piso.lista.size(),
                        piso.selecao.size());
        delete f;
        setDialogsService(nullptr);
    }
    if (!ok)
        return 1;
    return bench::tambemNoPostgres(argc, argv);
}
