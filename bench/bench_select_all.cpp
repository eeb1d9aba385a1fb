// select_all: "Selecionar Todos" of the billing workspace over the load lists of the last 30 days
// (600 of them, every state shown) among 10,000 to 1,000,000 orders (--orders N; --small 10,000),
// against its steps done raw: the floor reads the same rows and every column of the grid's query
// (the load list's own, the totals, counts, situations and descriptions) by one hand-written
// statement of grouped joins for the engine, through
// the raw driver (SQLite's C API, libpq), and ticks every row read. The select-all writes nothing
// to the database: its ticks live in the cached query until an action reads them, so the floor's
// tick is the in-memory one and its read-back the count of ticked rows. Both sides' columns, rows
// and values must match, else the program fails. Run on the embedded server, then on the
// PostgreSQL cluster of scripts/pg-cluster when there is one.
#include "Bench.h"
#include "BenchListas.h"
#include "BenchSelecao.h"
#include "billing/U_Faturamento.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The list as a database designer writes it: the period's load lists' keys once, the orders with an
// item to bill grouped per master load list, their notes counted per order by each of the two
// ways a note belongs to an order (each through its index), the re-deliveries; per load list of
// the period one grouped join each for its notes (the latest exit, the CT-e counted through the
// notes), its multi-CT-e items, its orders' clients (the agricultural client's name, the marchand
// orders), its MDF-e, and the load lists it is master of; the lookups as plain joins, the vehicle's
// description (its own or its model's, then its plate) as one; the situation from the totals. The
// same columns as the grid's statement: the load list's own and every computed one. Binds: 1-2 the
// period, 3 the company (0: all), 4-7 the state switches. DIA(x) is a date's day and
// DATA_HORA(x) its text day/month/year hour:minute:second, written for each engine.
const char *kPiso = R"(
WITH PER AS (
  SELECT R.SEQUENCIAL_ROMANEIO, COALESCE(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) MESTRE
    FROM NOVRA_VEN.ROMANEIO R WHERE R.DATA BETWEEN ?1 AND ?2),
PED AS (
  SELECT PER.MESTRE, PER.SEQUENCIAL_ROMANEIO ROM, P.SEQUENCIAL_PEDIDO, P.SITUACAO,
         COALESCE(P.REENTREGA, 0) REENTREGA, COALESCE(P.DESPESA_ADICIONAL, 0) DESPESA, EC.TIPO, COALESCE(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) SEM_VALIDADE,
         COALESCE(CP.OBRIGA_CONFERENCIA_PESAGEM, 0) OBRIGA
    FROM PER JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = PER.SEQUENCIAL_ROMANEIO
    LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
    LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
   WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR > 0)),
NPED AS (
  SELECT X.SEQUENCIAL_PEDIDO, SUM(X.NOTA) NOTAS, SUM(X.IMPRESSA) IMPRESSAS FROM (
    SELECT PED.SEQUENCIAL_PEDIDO, CASE WHEN NS.ORIGEM <> 'M' THEN 1 ELSE 0 END NOTA,
           CASE WHEN NS.SITUACAO IN ('C', 'R', 'I') OR (NS.SITUACAO = 'G' AND PED.SEM_VALIDADE <> 0) THEN 1 ELSE 0 END IMPRESSA
      FROM PED JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = PED.SEQUENCIAL_PEDIDO
     WHERE PED.REENTREGA = 0
    UNION ALL
    SELECT PED.SEQUENCIAL_PEDIDO, CASE WHEN NS.ORIGEM <> 'M' THEN 1 ELSE 0 END,
           CASE WHEN NS.SITUACAO IN ('C', 'R', 'I') OR (NS.SITUACAO = 'G' AND PED.SEM_VALIDADE <> 0) THEN 1 ELSE 0 END
      FROM PED JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO AND /*+*/NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL
     WHERE PED.REENTREGA = 0) X
   GROUP BY X.SEQUENCIAL_PEDIDO),
ENT AS (
  SELECT PED.SEQUENCIAL_PEDIDO, PED.ROM, COUNT(*) ENTREGAS
    FROM PED JOIN NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS CE ON CE.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
                 AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = PED.ROM AND CE.SITUACAO = 'F'
   WHERE PED.REENTREGA <> 0 GROUP BY PED.SEQUENCIAL_PEDIDO, PED.ROM),
AG AS (
  SELECT PED.MESTRE,
         SUM(CASE WHEN PED.TIPO = 'CA' THEN 1 ELSE 0 END) DUPLICATAS,
         SUM(CASE WHEN PED.TIPO = 'CO' THEN 1 ELSE 0 END) BOLETOS,
         SUM(CASE WHEN PED.SITUACAO = 'F' THEN CASE WHEN PED.REENTREGA = 0 THEN 1 ELSE COALESCE(ENT.ENTREGAS, 0) END ELSE 0 END) FATURADOS,
         SUM(CASE WHEN COALESCE(PED.SITUACAO, ' ') <> 'C' THEN 1 ELSE 0 END) PEDIDOS,
         SUM(PED.DESPESA) DESPESA,
         SUM(CASE WHEN PED.REENTREGA = 0 THEN COALESCE(NPED.NOTAS, 0) ELSE COALESCE(ENT.ENTREGAS, 0) END) NOTAS,
         SUM(CASE WHEN PED.REENTREGA = 0 THEN COALESCE(NPED.IMPRESSAS, 0) ELSE COALESCE(ENT.ENTREGAS, 0) END) IMPRESSAS,
         MAX(PED.OBRIGA) OBRIGA
    FROM PED LEFT JOIN NPED ON NPED.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
    LEFT JOIN ENT ON ENT.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO AND ENT.ROM = PED.ROM
   GROUP BY PED.MESTRE),
NF AS (
  SELECT NS.SEQUENCIAL_ROMANEIO, MAX(NS.DATA_SAIDA) DATA_FATURAMENTO, COUNT(DISTINCT CN.ID_CONHECIMENTO_TRANSPORTE) CTES,
         COUNT(DISTINCT CASE WHEN CT.SITUACAO = 'A' THEN CN.ID_CONHECIMENTO_TRANSPORTE END) CTES_AUTORIZADOS
    FROM PER JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = /*+*/PER.SEQUENCIAL_ROMANEIO
    LEFT JOIN NOVRA_FIS.CONHECIMENTO_NOTA_SAIDA CN ON CN.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
    LEFT JOIN NOVRA_FIS.CONHECIMENTO_TRANSPORTE CT ON CT.ID_CONHECIMENTO_TRANSPORTE = CN.ID_CONHECIMENTO_TRANSPORTE
   GROUP BY NS.SEQUENCIAL_ROMANEIO),
IMC AS (
  SELECT IM.SEQUENCIAL_ROMANEIO, COUNT(*) ITENS, SUM(COALESCE(IM.INTEGRADO, 0)) INTEGRADOS,
         SUM(CASE WHEN IM.CTE_CHAVE_ACESSO IS NOT NULL THEN 1 ELSE 0 END) COM_CHAVE,
         SUM(CASE WHEN IM.CTE_CHAVE_ACESSO IS NOT NULL AND IM.CTE_SITUACAO = 'A' THEN 1 ELSE 0 END) AUTORIZADOS
    FROM PER JOIN NOVRA_VEN.ITEM_MULTICTE IM ON IM.SEQUENCIAL_ROMANEIO = /*+*/PER.SEQUENCIAL_ROMANEIO
   GROUP BY IM.SEQUENCIAL_ROMANEIO),
CLI AS (
  SELECT PC.SEQUENCIAL_ROMANEIO, MAX(C.RAZAO_SOCIAL) CLIENTE, COUNT(TCM.ID_TIPO_COMISSAO) MARCHANT
    FROM PER JOIN NOVRA_VEN.PEDIDO PC ON PC.SEQUENCIAL_ROMANEIO = /*+*/PER.SEQUENCIAL_ROMANEIO
    JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PC.CODIGO_CLIENTE
    LEFT JOIN NOVRA_VEN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PC.CODIGO_REPRESENTANTE AND RP.ID_ENTIDADE = C.ID_ENTIDADE
    LEFT JOIN NOVRA_FIN.TIPO_COMISSAO TCM ON TCM.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO AND TCM.COMPOSICAO = 'R'
   GROUP BY PC.SEQUENCIAL_ROMANEIO),
MDF AS (
  SELECT M.SEQUENCIAL_ROMANEIO, MAX(M.ID_MDFE) ID_MDFE
    FROM PER JOIN NOVRA_FIS.MDFE M ON M.SEQUENCIAL_ROMANEIO = /*+*/PER.SEQUENCIAL_ROMANEIO GROUP BY M.SEQUENCIAL_ROMANEIO),
FILHOS AS (
  SELECT RF.SEQUENCIAL_ROMANEIO_MESTRE MESTRE
    FROM PER JOIN NOVRA_VEN.ROMANEIO RF ON RF.SEQUENCIAL_ROMANEIO_MESTRE = /*+*/PER.SEQUENCIAL_ROMANEIO AND RF.SEQUENCIAL_ROMANEIO <> PER.SEQUENCIAL_ROMANEIO
   GROUP BY RF.SEQUENCIAL_ROMANEIO_MESTRE),
CFG AS (SELECT MAX(FORMA_FATURAMENTO) FORMA_FATURAMENTO FROM NOVRA.CONFIG_NOVRA),
LST AS (
  SELECT R.*,
         CASE WHEN PES.ID_PESAGEM IS NOT NULL THEN COALESCE(TRIM(PES.PLACA), '') || ' - ' || COALESCE(DATA_HORA(PES.DATA_TARA), '') END DESCRICAO_PESAGEM,
         CASE WHEN EMP.RAMO_ATIVIDADE = 'AGRI' THEN CLI.CLIENTE ELSE SUBSTR(R.OBSERVACOES, 1, 1024) END OBSERVACOES_ROMANEIO,
         DIA(R.DATA) DATA_ROMANEIO,
         RV.DESCRICAO DESCRICAO_REGIAO_VENDA, T.RAZAO_SOCIAL, EMP.RAMO_ATIVIDADE,
         MOT.NOME MOTORISTA_NOME, EN1.NOME ENTREGADOR_NOME, EN2.NOME ENTREGADOR_NOME2,
         SUBSTR(CASE WHEN VEI.CODIGO_EQUIPAMENTO IS NULL THEN NULL
                     WHEN COALESCE(TRIM(VEI.NUMERO_PLACA), '') = '' THEN TRIM(COALESCE(VEI.DESCRICAO, MO.DESCRICAO))
                     WHEN COALESCE(TRIM(COALESCE(VEI.DESCRICAO, MO.DESCRICAO)), '') = '' THEN TRIM(VEI.NUMERO_PLACA)
                     ELSE TRIM(COALESCE(VEI.DESCRICAO, MO.DESCRICAO)) || ' - ' || TRIM(VEI.NUMERO_PLACA) END, 1, 100) VEICULO_DESCRICAO,
         SE.CODIGO_SETOR_ENTREGA, SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
         CASE WHEN AE.ID_ARMAZEM_EXPORTACAO IS NOT NULL THEN AE.ID_ARMAZEM_EXPORTACAO || ' - ' || COALESCE(AE.NOME, '') END DESC_ARMAZEM,
         NE.NOTA_ENTRADA, NE.DATA_EMISSAO, CFG.FORMA_FATURAMENTO, PP.CODIGO_PRODUTO, PP.DESCRICAO DESC_PRODUTO,
         COALESCE(AG.FATURADOS, 0) PEDIDOS_FATURADOS, COALESCE(AG.PEDIDOS, 0) PEDIDOS, COALESCE(AG.OBRIGA, 0) OBRIGA_CONFERENCIA_PESAGEM,
         COALESCE(AG.NOTAS, 0) NOTAS_FISCAIS, COALESCE(AG.IMPRESSAS, 0) NOTAS_IMPRESSAS, COALESCE(AG.BOLETOS, 0) QUANTIDADE_BOLETOS,
         COALESCE(AG.DUPLICATAS, 0) QUANTIDADE_DUPLICATAS, COALESCE(AG.DESPESA, 0) DESPESA_ADICIONAL_PEDIDO,
         CASE WHEN IMC.ITENS > 0 AND IMC.ITENS = IMC.INTEGRADOS THEN 'I' ELSE 'P' END MULTI_CTE,
         COALESCE(CLI.MARCHANT, 0) MARCHANT,
         COALESCE(VEI.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA,
         CASE WHEN COALESCE(PAR.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN COALESCE(IMC.COM_CHAVE, 0)
              WHEN COALESCE(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0 ELSE COALESCE(NF.CTES, 0) END QTD_CTE,
         CASE WHEN COALESCE(PAR.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN COALESCE(IMC.AUTORIZADOS, 0)
              WHEN COALESCE(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0 ELSE COALESCE(NF.CTES_AUTORIZADOS, 0) END QTD_CTE_AUTORIZADOS,
         NF.DATA_FATURAMENTO,
         CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN NULL WHEN T.GERA_MDFE_AUTOMATICO = 1 THEN 'Sim' ELSE 'Não' END GERA_MDFE_AUTOMATICO,
         MDF.ID_MDFE,
         CASE WHEN FILHOS.MESTRE IS NULL THEN 0 ELSE 1 END RM,
         EMP.CEP PRODUTO_PREDOMINANTE_CEP,
         CASE PAR.LAYOUT_INTEGRACAO
           WHEN 'P' THEN CASE R.STATUS_MONITORAMENTO WHEN '1' THEN 'Carregamento Confirmado' WHEN '2' THEN 'Viagem em Liberacao'
                                                     WHEN '3' THEN 'Viagem Liberada' ELSE 'Pendente' END
           WHEN 'T' THEN CASE R.STATUS_MONITORAMENTO WHEN '1' THEN 'Agendada' WHEN '2' THEN 'Efetivada' WHEN '3' THEN 'Cancelada' ELSE 'Pendente' END
           WHEN 'X' THEN CASE WHEN R.ID_INTEGRACAO_RAVEX IS NOT NULL AND R.ID_VIAGEM_MONITORAMENTO IS NOT NULL
                               AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO PX WHERE PX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                  AND PX.ID_INTEGRACAO_RAVEX IS NULL AND PX.ID_ENTREGA_MONITORAMENTO IS NULL)
                               AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NX JOIN NOVRA_NFE.NOTA_FISCAL FX ON FX.ID_NOTA_FISCAL = NX.ID_NOTA_FISCAL
                                                WHERE NX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND FX.SITUACAO = 'A'
                                                  AND (FX.ID_INTEGRACAO_MONITORAMENTO IS NULL
                                                       OR EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA IX WHERE IX.ID_NOTA_FISCAL = FX.ID_NOTA_FISCAL
                                                                     AND IX.ID_INTEGRACAO_MONITORAMENTO IS NULL)))
                              THEN 'Enviada' ELSE 'Pendente' END
         END MONITORAMENTO
    FROM NOVRA_VEN.ROMANEIO R
    LEFT JOIN NOVRA_PEC.PESAGEM PES ON PES.ID_PESAGEM = R.ID_PESAGEM
    LEFT JOIN NOVRA_VEN.REGIAO_VENDA RV ON RV.CODIGO_REGIAO_VENDA = R.CODIGO_REGIAO_VENDA
    LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
    LEFT JOIN NOVRA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA
    LEFT JOIN NOVRA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
    LEFT JOIN NOVRA_RH.FUNCIONARIO EN1 ON EN1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
    LEFT JOIN NOVRA_RH.FUNCIONARIO EN2 ON EN2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2
    LEFT JOIN NOVRA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA
    LEFT JOIN NOVRA_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO
    LEFT JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA
    LEFT JOIN NOVRA_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = R.SQ_PRODUTO_PREDOMINANTE
    LEFT JOIN NOVRA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = R.CODIGO_EMPRESA
    LEFT JOIN NOVRA_FRO.EQUIPAMENTO VEI ON VEI.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
    LEFT JOIN NOVRA_FRO.MODELO MO ON MO.CODIGO_MODELO = VEI.CODIGO_MODELO
    CROSS JOIN CFG
    JOIN AG ON AG.MESTRE = COALESCE(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)
    LEFT JOIN NF ON NF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
    LEFT JOIN IMC ON IMC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
    LEFT JOIN CLI ON CLI.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
    LEFT JOIN MDF ON MDF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
    LEFT JOIN FILHOS ON FILHOS.MESTRE = R.SEQUENCIAL_ROMANEIO
   WHERE R.DATA BETWEEN ?1 AND ?2 AND (?3 = 0 OR R.CODIGO_EMPRESA = ?3) AND (R.TRANSBORDO_CARGA = 0 OR R.TRANSBORDO_CARGA IS NULL)
     AND (R.SITUACAO <> 'C' OR R.SITUACAO IS NULL) AND AG.PEDIDOS > 0
     AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO PD
                       JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = PD.SEQUENCIAL_PEDIDO
                       JOIN NOVRA_MAT.NOTA_DEVOLUCAO DV ON DV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
                      WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
     AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.PEDIDO PD
                       JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO AND /*+*/NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL
                       JOIN NOVRA_MAT.NOTA_DEVOLUCAO DV ON DV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
                      WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)),
SIT AS (
  SELECT LST.*, COALESCE(POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_TRANSBORDO, 0 SELECAO_EDOC,
         COALESCE(VALOR_FRETE, 0) * COALESCE(CAPACIDADE_CARGA, 0) + COALESCE(DESPESA_ADICIONAL_PEDIDO, 0) TOTAL_FRETE_ROMANEIO,
         CASE WHEN MULTI_CTE = 'I' THEN 'Integrado' ELSE 'Pendente' END SITUACAO_MULTI_CTE,
         CASE
           WHEN (PEDIDOS_FATURADOS < PEDIDOS AND PLACA_VEICULO IS NOT NULL AND UF_PLACA IS NOT NULL AND NUMERO_LACRE IS NOT NULL)
             OR (USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL AND DATA_FATURAMENTO IS NULL) THEN 'A'
           WHEN PEDIDOS_FATURADOS < PEDIDOS AND CODIGO_MODALIDADE_FRETE = 9 AND NUMERO_LACRE IS NOT NULL THEN 'A'
           WHEN PEDIDOS_FATURADOS < PEDIDOS AND (PLACA_VEICULO IS NULL OR UF_PLACA IS NULL OR NUMERO_LACRE IS NULL) THEN 'P'
           WHEN NOTAS_IMPRESSAS < NOTAS_FISCAIS THEN 'F'
           WHEN NOTAS_IMPRESSAS > 0 AND NOTAS_IMPRESSAS >= NOTAS_FISCAIS THEN 'I'
           WHEN PEDIDOS_FATURADOS >= PEDIDOS THEN 'F'
           ELSE 'P'
         END TIPO_ROMANEIO
    FROM LST)
SELECT * FROM SIT
 WHERE (TIPO_ROMANEIO = 'P' AND ?4 = 1) OR (TIPO_ROMANEIO = 'A' AND ?5 = 1) OR (TIPO_ROMANEIO = 'F' AND ?6 = 1) OR (TIPO_ROMANEIO = 'I' AND ?7 = 1)
 ORDER BY DATA, SEQUENCIAL_ROMANEIO DESC
)";

// The floor's text for the engine: DIA and DATA_HORA written in its own functions (on the
// embedded server a date is its day count from 30 December 1899, local time).
QByteArray pisoDoMotor(bool pg)
{
    QString sql = QString::fromUtf8(kPiso);
    if (pg)
        sql.replace(QRegularExpression(QStringLiteral("\\bDIA\\(([A-Z_.]+)\\)")), QStringLiteral("date_trunc('day', \\1)"))
            .replace(QRegularExpression(QStringLiteral("\\bDATA_HORA\\(([A-Z_.]+)\\)")), QStringLiteral("to_char(\\1, 'DD/MM/YYYY HH24:MI:SS')"));
    else
        sql.replace(QRegularExpression(QStringLiteral("\\bDIA\\(([A-Z_.]+)\\)")), QStringLiteral("CAST(\\1 AS INTEGER)"))
            .replace(QRegularExpression(QStringLiteral("\\bDATA_HORA\\(([A-Z_.]+)\\)")), QStringLiteral("strftime('%d/%m/%Y %H:%M:%S', \\1 + 2415018.5)"));
    return bench::nativo(sql, pg);
}

// The floor's rows: every column's value as the driver gives it, and the columns' names.
struct Leitura {
    QStringList colunas;
    std::vector<bench::Linha> linhas;
};

// The floor on the embedded server's file.
struct PisoSqlite {
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    PisoSqlite(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_busy_timeout(db, 10000);
        if (sqlite3_prepare_v2(db, pisoDoMotor(false).constData(), -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
    }
    ~PisoSqlite()
    {
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
    // The statement prepared once, as a program that lists often keeps it.
    Leitura le(double desde, double ate)
    {
        Leitura r;
        sqlite3_reset(st);
        sqlite3_bind_double(st, 1, desde);
        sqlite3_bind_double(st, 2, ate);
        sqlite3_bind_int(st, 3, 1);
        for (int i = 4; i <= 7; ++i)
            sqlite3_bind_int(st, i, 1);
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c)
            r.colunas << QString::fromUtf8(sqlite3_column_name(st, c)).toUpper();
        while (sqlite3_step(st) == SQLITE_ROW) {
            bench::Linha l;
            l.reserve(size_t(n));
            for (int c = 0; c < n; ++c)
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL:
                    l.emplace_back();
                    break;
                case SQLITE_TEXT:
                    l.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))));
                    break;
                default:
                    l.emplace_back(sqlite3_column_double(st, c));
                }
            r.linhas.push_back(std::move(l));
        }
        return r;
    }
};

// The floor on PostgreSQL, prepared once on the raw connection.
struct PisoPg {
    PGconn *c;
    explicit PisoPg(const TestDatabase &d) : c(bench::pgBruto(d))
    {
        PGresult *r = PQprepare(c, "piso", pisoDoMotor(true).constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            std::fprintf(stderr, "floor: %s\n", PQerrorMessage(c));
        PQclear(r);
    }
    ~PisoPg() { PQfinish(c); }
    Leitura le(const QDateTime &desde, const QDateTime &ate)
    {
        const QByteArray a = desde.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8(), b = ate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const char *valores[] = {a.constData(), b.constData(), "1", "1", "1", "1", "1"};
        PGresult *r = PQexecPrepared(c, "piso", 7, valores, nullptr, nullptr, 0);
        Leitura l;
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            std::fprintf(stderr, "floor: %s\n", PQerrorMessage(c));
        const int n = PQnfields(r);
        for (int col = 0; col < n; ++col)
            l.colunas << QString::fromUtf8(PQfname(r, col)).toUpper();
        for (int i = 0; i < PQntuples(r); ++i) {
            bench::Linha linha;
            linha.reserve(size_t(n));
            for (int col = 0; col < n; ++col)
                linha.push_back(PQgetisnull(r, i, col) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(r, i, col))));
            l.linhas.push_back(std::move(linha));
        }
        PQclear(r);
        return l;
    }
};

// What the plain load makes none of, so every computed column is compared on rows that give it a
// value: CT-e of one carrier's billed notes (one CT-e for two notes, some authorised), multi-CT-e
// items (all, some or none integrated, some with a key), two MDF-e on some load lists, load lists
// grouped under a master (and a master naming itself), orders of a marchand agent (and of agents
// that are not one), vehicles described by their plate or their model. Ids apart from codes.
void variedade(bench::Modulo &m)
{
    const db::ParamList k{db::Param{QStringLiteral("K"), bench::Selecao::kRomaneio}};
    const db::ParamList kn{db::Param{QStringLiteral("K"), bench::Selecao::kRomaneio}, db::Param{QStringLiteral("KP"), bench::Selecao::kPedido}};
    m.exec(QStringLiteral("BEGIN"));
    for (const char *sql : {
             "UPDATE NOVRA_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 71",
             "INSERT INTO NOVRA_FRO.MODELO (CODIGO_MODELO, DESCRICAO) VALUES (91, 'Atego 2426')",
             "UPDATE NOVRA_FRO.EQUIPAMENTO SET NUMERO_PLACA = 'QKT1A23' WHERE CODIGO_EQUIPAMENTO = 82",
             "UPDATE NOVRA_FRO.EQUIPAMENTO SET DESCRICAO = NULL, CODIGO_MODELO = 91, NUMERO_PLACA = 'RTO2B34' WHERE CODIGO_EQUIPAMENTO = 83",
             "INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (44, 'Marchand', 'R')",
             "INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (45, 'Vendedor', 'V')",
             "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (601, 'Marchand Um', 3001, 44)",
             "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (602, 'Vendedor Dois', 3002, 45)",
             // Client 1001's orders by the marchand of its own entity; 1002's by a plain seller;
             // 1003's by the marchand of another entity.
             "UPDATE NOVRA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = CASE CODIGO_CLIENTE WHEN 1002 THEN 602 ELSE 601 END "
             " WHERE CODIGO_CLIENTE IN (1001, 1002, 1003)",
         })
        m.exec(QString::fromUtf8(sql));
    // The period's load lists are K + 1 to K + 600 (slot S of day D is K + (D - 1) * 20 + S).
    m.exec(QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = SEQUENCIAL_ROMANEIO + 1 "
                          " WHERE MOD(SEQUENCIAL_ROMANEIO - :K, 20) = 19 AND SEQUENCIAL_ROMANEIO <= :K + 600"),
           k);
    m.exec(QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = SEQUENCIAL_ROMANEIO "
                          " WHERE MOD(SEQUENCIAL_ROMANEIO - :K, 20) = 17 AND SEQUENCIAL_ROMANEIO <= :K + 600"),
           k);
    m.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, INTEGRADO, CTE_CHAVE_ACESSO, CTE_SITUACAO) "
                          "SELECT 9000000 + (R.SEQUENCIAL_ROMANEIO - :K) * 2 + I.I, R.SEQUENCIAL_ROMANEIO, "
                          "       CASE WHEN I.I = 1 OR MOD(R.SEQUENCIAL_ROMANEIO, 2) = 0 THEN 1 ELSE 0 END, "
                          "       CASE WHEN I.I = 1 THEN '1726' || R.SEQUENCIAL_ROMANEIO END, CASE WHEN MOD(R.SEQUENCIAL_ROMANEIO, 4) = 0 THEN 'A' ELSE 'P' END "
                          "  FROM NOVRA_VEN.ROMANEIO R, NOVRA.SERIE_BENCH I "
                          " WHERE I.I <= 2 AND MOD(R.SEQUENCIAL_ROMANEIO - :K, 3) = 0 AND R.SEQUENCIAL_ROMANEIO <= :K + 600"),
           k);
    m.exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, SITUACAO_MDFE) "
                          "SELECT 9500000 + (R.SEQUENCIAL_ROMANEIO - :K) * 2 + I.I, 1, R.SEQUENCIAL_ROMANEIO, (R.SEQUENCIAL_ROMANEIO - :K) * 2 + I.I, '1', 'A' "
                          "  FROM NOVRA_VEN.ROMANEIO R, NOVRA.SERIE_BENCH I "
                          " WHERE I.I <= 2 AND MOD(R.SEQUENCIAL_ROMANEIO - :K, 7) = 0 AND R.SEQUENCIAL_ROMANEIO <= :K + 600"),
           k);
    // Carrier 71's load lists (slots 5, 10, 15, 20): one CT-e for each two notes in a row, so some
    // cover notes of two load lists; one in three authorised.
    const QString notas71 = QStringLiteral("FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO "
                                           "WHERE R.SEQUENCIAL_TRANSPORTADORA = 71 AND R.SEQUENCIAL_ROMANEIO <= :K + 600");
    m.exec(QStringLiteral("INSERT INTO NOVRA_FIS.CONHECIMENTO_TRANSPORTE (ID_CONHECIMENTO_TRANSPORTE, SITUACAO) "
                          "SELECT DISTINCT 8100000 + TRUNC((NS.SEQUENCIAL_PEDIDO - :KP) / 2), "
                          "       CASE WHEN MOD(TRUNC((NS.SEQUENCIAL_PEDIDO - :KP) / 2), 3) = 0 THEN 'A' ELSE 'C' END ")
               + notas71,
           kn);
    m.exec(QStringLiteral("INSERT INTO NOVRA_FIS.CONHECIMENTO_NOTA_SAIDA (ID_CONHECIMENTO_TRANSPORTE, SEQUENCIAL_NOTA_SAIDA) "
                          "SELECT 8100000 + TRUNC((NS.SEQUENCIAL_PEDIDO - :KP) / 2), NS.SEQUENCIAL_NOTA_SAIDA ")
               + notas71,
           kn);
    m.exec(QStringLiteral("COMMIT"));
    m.database.administerNative({}, {QStringLiteral("ANALYZE")});
}

// The grid's rows, in its order, against the floor's: the same columns (every data field of the
// grid's query is a column of the floor's and no other), the same rows and, column by column, the
// same values. Prints the first difference.
bool mesmaGrade(TF_Faturamento *f, const Leitura &piso)
{
    TQuery *q = f->Q_Romaneio;
    QStringList campos;
    for (int i = 0; i < q->FieldCount(); ++i)
        if (!q->Fields(i)->Calculated())
            campos << q->Fields(i)->FieldName().toUpper();
    QStringList faltam, sobram;
    for (const QString &c : campos)
        if (!piso.colunas.contains(c))
            faltam << c;
    for (const QString &c : piso.colunas)
        if (!campos.contains(c))
            sobram << c;
    if (!faltam.isEmpty() || !sobram.isEmpty() || campos.size() != piso.colunas.size()) {
        std::printf("select_all: columns of the grid not in the floor: %s; of the floor not in the grid: %s (%d and %d columns)\n",
                    qPrintable(faltam.join(QLatin1Char(' '))), qPrintable(sobram.join(QLatin1Char(' '))), int(campos.size()), int(piso.colunas.size()));
        return false;
    }
    const std::vector<int> registros = f->cxGrid1DBTableView1->ViewRecords();
    if (registros.size() != piso.linhas.size()) {
        std::printf("select_all: grid %zu rows, floor %zu\n", registros.size(), piso.linhas.size());
        return false;
    }
    std::vector<int> indices;
    for (const QString &c : piso.colunas)
        indices.push_back(q->FieldByName(c)->Index());
    for (size_t r = 0; r < registros.size(); ++r)
        for (size_t c = 0; c < indices.size(); ++c) {
            const QVariant v = q->rowValue(registros[r], indices[c]);
            if (!bench::mesmoValor(v, piso.linhas[r][c])) {
                std::printf("select_all: row %zu column %s: grid %s, floor %s\n", r, qPrintable(piso.colunas[int(c)]), qPrintable(v.toString()),
                            qPrintable(piso.linhas[r][c].toString()));
                return false;
            }
        }
    return true;
}

int ticados(TF_Faturamento *f)
{
    int n = 0;
    TcxGridDBTableView *v = f->cxGrid1DBTableView1;
    for (int r = 0; r < v->ViewRowCount(); ++r)
        n += v->ViewCellValue(r, 0).toInt() == 1;
    return n;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    TestDatabase::shareBuiltDatabases();
    const int pedidos = bench::pedidosPedidos(argc, argv, o.small ? 10000 : 100000, 200);
    const bool pg = TestDatabase::onPostgres();
    const char *servidor = pg ? "PostgreSQL" : "embedded";
    int falhas = 0;
    {
        bench::Modulo m;
        auto mensagens = std::make_shared<bench::Mensagens>();
        setDialogsService(mensagens);
        const bench::Selecao s = bench::cargaSelecao(m, pedidos);
        variedade(m);
        m.exec(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"));
        executa_faturamento(nullptr, 0);
        TF_Faturamento *f = F_Faturamento;
        // The last 30 days, every state.
        f->ComboPeriodo->SetItemIndex(6);
        f->DataInicial->SetDate(QDate::currentDate().addDays(-29));
        f->DataFinal->SetDate(QDate::currentDate());
        for (TCheckBox *c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            c->SetChecked(true);
        f->b_executaClick(nullptr);
        QApplication::processEvents();
        const QDateTime desde = f->Q_Romaneio->ParamByName(QStringLiteral("DATA_INICIAL"))->AsDateTime();
        const QDateTime ate = f->Q_Romaneio->ParamByName(QStringLiteral("DATA_FINAL"))->AsDateTime();

        std::unique_ptr<PisoSqlite> lite;
        std::unique_ptr<PisoPg> postgres;
        if (pg)
            postgres = std::make_unique<PisoPg>(m.database);
        else
            lite = std::make_unique<PisoSqlite>(m.database.path());
        Leitura piso;
        int ticadosPiso = 0;
        auto passoPiso = [&] {
            piso = pg ? postgres->le(desde, ate) : lite->le(sys::dateTimeToDays(desde), sys::dateTimeToDays(ate));
            // The ticks (the selection column of every row) and their read-back, in memory as the
            // job keeps them.
            const int marca = int(piso.colunas.indexOf(QStringLiteral("SELECAO_EDOC")));
            for (bench::Linha &l : piso.linhas)
                if (marca >= 0)
                    l[size_t(marca)] = 1.0;
            ticadosPiso = 0;
            for (const bench::Linha &l : piso.linhas)
                ticadosPiso += marca >= 0 && l[size_t(marca)].toDouble() == 1.0;
        };
        // One select-all from every row unticked, with the grid's refresh.
        auto job = [&] {
            f->b_SelecionarTodos->Click();
            QApplication::processEvents();
        };
        auto desmarca = [&] {
            f->b_DesmarcarTodos->Click();
            QApplication::processEvents();
        };
        std::vector<double> a, b;
        for (int i = 0; i < std::max(1, o.runs); ++i) {
            desmarca();
            a.push_back(bench::seconds(job));
            b.push_back(bench::seconds(passoPiso));
        }
        const bench::Pair par{bench::median(a), bench::median(b)};
        const size_t linhas = f->cxGrid1DBTableView1->ViewRecords().size();
        const int marcadas = ticados(f);
        const QString nome = QStringLiteral("billing select-all %1, %2 orders, %3 load lists").arg(QString::fromLatin1(servidor)).arg(s.pedidos).arg(linhas);
        bench::report(nome, par, QStringLiteral("raw hand-written list read of every column + ticks"), 2.0);
        // Where the job's time goes, each step timed alone: the list read again (its first step),
        // the ticks, and the grid's one refresh.
        std::vector<double> leitura, marcacao, pintura;
        for (int i = 0; i < std::max(1, o.runs); ++i) {
            desmarca();
            QElapsedTimer t;
            t.start();
            f->Q_Romaneio->Close();
            f->Q_Romaneio->Open();
            leitura.push_back(double(t.nsecsElapsed()) / 1e6);
            QApplication::processEvents();
            t.restart();
            f->b_SelecionarTodos->Click();
            marcacao.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            QApplication::processEvents();
            pintura.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double le = bench::median(leitura);
        std::printf("  steps: list read %.3f ms (%.2fx the floor), ticks %.3f ms, grid refresh %.3f ms\n", le, le / (par.floor * 1e3),
                    std::max(0.0, bench::median(marcacao) - le), bench::median(pintura));
        const bool igual = mensagens->inesperadas == 0 && mesmaGrade(f, piso) && marcadas == int(linhas) && ticadosPiso == int(piso.linhas.size())
                           && linhas >= 500;
        if (!igual) {
            std::printf("select_all (%s): grid %zu rows (%d ticked), floor %zu rows\n", servidor, linhas, marcadas, piso.linhas.size());
            ++falhas;
        }
        delete f;
        F_Faturamento = nullptr;
        setDialogsService(nullptr);
    }
    if (falhas)
        return 1;
    return bench::tambemNoPostgres(argc, argv);
}
