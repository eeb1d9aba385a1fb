// The receivable titles list: "Pesquisa" with the boxes the screen opens with (open titles not yet
// due, of every permitted company), the rows read into the grid and the visible ones drawn, over a
// plant's history (--orders N; a hundred thousand, ten thousand with --small) of 400 orders a day,
// each with its note and one to three titles due 14, 28 and 42 days after it: titles due before
// today settled (a twentieth left open and overdue), one in four open ones partly received, one in
// ten in dollars. On the embedded server and, with a cluster (NOVRA_PG_PORT), on PostgreSQL. The
// floor does the same work by hand through the raw driver (SQLite C API, libpq): the same titles
// with every column the list's statement gives, the amounts (received, open, updated with fine and
// interest, cancelled, profit and loss, converted) computed in the statement from the receipts and
// the index values, read by their keys; and the check that both gave the same titles with the same
// amounts. Target: within 2x, flat over the sizes.
#include "BenchListas.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "module/U_NOVRA.h"

#include <QApplication>
#include <cstdio>

namespace {

// The statement's columns compared, in the floor's order (the key first); the rows in the list's
// order, its titles' keys.
const QStringList kColunas{
    "CHAVE",          "RAZAO_SOCIAL_CLIENTE", "DESCRICAO_TITULO", "CODIGO_ESPECIE", "NOTA_SAIDA",          "VALOR_LIQUIDO",
    "COTACAO_DIA",    "COTACAO_EMISSAO",     "VALOR_CAMBIO",     "COTACAO_HOJE",   "COTACAO_BASE",        "NACIONAL",
    "INDICE_SEM_MOEDA", "LUCRO_PERDA_OUTRO", "VALOR_LUCRO_PERDA_NACIONAL", "VALOR_CANCELADO", "LIQUIDADO_HOJE", "ATUALIZADO_PACOTE",
    "ABERTO_PACOTE",  "VALOR_RECEBIDO_GRID", "DESCRICAO_SITUACAO_APROVACAO", "SITUACAO_APROVA", "VALOR_ATUALIZADO", "VALOR_ABERTO",
    "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR", "VALOR_CONVERTIDO", "VALOR_TOTAL_CONVERTIDO", "CIFRA_MOEDA_NACIONAL", "NUMERO_INVOICE",
    "BORDERO"};

// The floor of one engine: `Q(x)` names a table, `D(x)` the day after the day of date x (a bound
// or a column), `F(x)` a date as "DD/MM/YYYY", `N(x)` an index value as "FM9990D00000", `C(x)`
// cents. The amounts follow the receivable routines: the received part sums the three receipt
// tables up to the day; the open part is nothing once settled or cancelled by the day.
struct Motor {
    QString (*q)(const char *);
    QString (*d)(const QString &);
    QString (*f)(const QString &);
    QString (*n)(const QString &);
    const char *hoje, *usuario, *greatest, *materializado;
    bool pg;
};

QString piso(const Motor &m)
{
    auto Q = [&](const char *t) { return m.q(t); };
    const QString H = QString::fromLatin1(m.hoje);
    auto recebido = [&](const QString &chave, const QString &diaSeguinte) {
        QString soma;
        for (const char *t : {"NOVRA_FIN.RECEBIMENTO_FATURA", "NOVRA_FIN.RECEBIMENTO_TITULO", "NOVRA_FIN.RECEBIMENTO_TITULO_CHEQUE"})
            soma += QStringLiteral("%1(SELECT COALESCE(SUM(R.VALOR_BRUTO), 0) FROM %2 R WHERE R.SEQUENCIAL_TITULO_RECEBER = %3"
                                   " AND (R.DATA IS NULL OR R.DATA < %4))")
                        .arg(soma.isEmpty() ? QString() : QStringLiteral(" + "), Q(t), chave, diaSeguinte);
        return QLatin1Char('(') + soma + QLatin1Char(')');
    };
    auto valorIndice = [&](const QString &indice, const QString &diaSeguinte) {
        return QStringLiteral("(SELECT V.VALOR FROM %1 V WHERE V.CODIGO_INDICE = %2 AND V.DATA < %3 ORDER BY V.DATA DESC, V.VALOR DESC LIMIT 1)")
            .arg(Q("NOVRA_FIN.INDICE_VALOR"), indice, diaSeguinte);
    };
    const QString G = QString::fromLatin1(m.greatest);
    // Per title: what was received by today and by its cancellation, and its index's value on
    // its issue day and its profit-and-loss index's on its settlement day (today when open).
    const QString z = QStringLiteral(
                          "SELECT TR.SEQUENCIAL_TITULO_RECEBER SEQ, %1 LIQ_H,"
                          " CASE WHEN TR.DATA_CANCELAMENTO < %2 AND (TR.DATA_BAIXA IS NULL OR TR.DATA_BAIXA >= %3) THEN %4 END LIQ_C,"
                          " %5 VI_E, CASE WHEN COALESCE(TR.VALOR_LUCRO_PERDA, 0) <> 0 THEN %6 END VI_LP"
                          " FROM %7 TR"
                          " WHERE TR.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM PERM P) AND TR.CODIGO_EMPRESA_LOCAL IN (SELECT P.CODIGO_EMPRESA FROM PERM P)"
                          "   AND TR.DATA_BAIXA IS NULL AND TR.DATA_VENCIMENTO >= %8")
                          .arg(recebido(QStringLiteral("TR.SEQUENCIAL_TITULO_RECEBER"), m.d(H)), m.d(H), m.d(QStringLiteral("TR.DATA_CANCELAMENTO")),
                               recebido(QStringLiteral("TR.SEQUENCIAL_TITULO_RECEBER"), m.d(QStringLiteral("TR.DATA_CANCELAMENTO"))),
                               valorIndice(QStringLiteral("TR.CODIGO_INDICE"), m.d(QStringLiteral("TR.DATA_EMISSAO"))),
                               valorIndice(QStringLiteral("TR.CODIGO_INDICE_LUCRO_PERDA"), m.d(QStringLiteral("COALESCE(TR.DATA_BAIXA, %1)").arg(H))),
                               Q("NOVRA_FIN.TITULO_RECEBER"), H);
    // The open part, the fine once and the interest per day late, on today.
    const QString semBaixa = QStringLiteral("%1(0, COALESCE(TR.VALOR, 0) - %1(COALESCE(TR.ABATIMENTO, 0), 0) - Z.LIQ_H)").arg(G);
    const QString aberto = QStringLiteral("(CASE WHEN TR.DATA_BAIXA < %1 OR TR.DATA_CANCELAMENTO < %1 THEN 0 ELSE %2 END)").arg(m.d(H), semBaixa);
    const QString atrasado = QStringLiteral("%1 <= 0 OR TR.DATA_VENCIMENTO IS NULL OR %2 < %3").arg(aberto, H, m.d(QStringLiteral("TR.DATA_VENCIMENTO")));
    const QString dias = m.pg ? QStringLiteral("(%1::date - TR.DATA_VENCIMENTO::date)").arg(H) : QStringLiteral("(%1 - CAST(TR.DATA_VENCIMENTO AS INTEGER))").arg(H);
    const QString multa = QStringLiteral("(CASE WHEN %1 OR COALESCE(TR.MULTA, 0) <= 0 THEN 0 WHEN CFG.MM = 'METODO_C' THEN ROUND(TR.MULTA, 2)"
                                         " ELSE ROUND(%2 * TR.MULTA / 100.0, 2) END)")
                              .arg(atrasado, aberto);
    const QString mora = QStringLiteral("(CASE WHEN %1 OR COALESCE(TR.MORA_DIARIA, 0) <= 0 THEN 0 WHEN CFG.MR = 'METODO_C'"
                                        " THEN ROUND(%2 * TR.MORA_DIARIA / 100.0 * %3, 2) ELSE ROUND(TR.MORA_DIARIA * %3, 2) END)")
                             .arg(atrasado, aberto, dias);
    const QString atualizado = QStringLiteral("ROUND(%1 + %2 + %3, 2)").arg(aberto, multa, mora);
    const QString cancelado = QStringLiteral("COALESCE(%1(0, COALESCE(TR.VALOR, 0) - %1(COALESCE(TR.ABATIMENTO, 0), 0) - Z.LIQ_C), 0)").arg(G);
    const QString lucroPerda = QStringLiteral("(CASE WHEN COALESCE(TR.VALOR_LUCRO_PERDA, 0) = 0 THEN 0 ELSE ROUND(TR.VALOR_LUCRO_PERDA * COALESCE(Z.VI_LP, 1), 2) END)");
    const QString semMoeda = QStringLiteral("(CASE WHEN TR.CODIGO_INDICE IN (COALESCE(CFG.MN, -1), COALESCE(CFG.ME1, -1), COALESCE(CFG.ME2, -1)) THEN 0 ELSE 1 END)");
    const QString lpOutro = QStringLiteral("(CASE WHEN COALESCE(TR.VALOR_LUCRO_PERDA, 0) <> 0 AND COALESCE(TR.CODIGO_INDICE_LUCRO_PERDA, -1) <> COALESCE(TR.CODIGO_INDICE, -1) THEN 1 ELSE 0 END)");
    const QString nacional = QStringLiteral("(CASE WHEN TR.CODIGO_INDICE = CFG.MN THEN 1 ELSE 0 END)");
    const QString cotacaoHoje = QStringLiteral("(CASE WHEN COALESCE(COT.VH, 0) = 0 THEN COT.VH1 ELSE COT.VH END)");
    const QString cotacaoBase = QStringLiteral("COALESCE(Z.VI_E, COT.VH)");
    const QString cambio = QStringLiteral("(CASE WHEN TR.ORIGEM = 'F' THEN COALESCE(TR.VALOR_CAMBIO_FATURAMENTO, Z.VI_E) ELSE Z.VI_E END)");
    const QString restante = QStringLiteral("ROUND(TR.VALOR - Z.LIQ_H, 2)");
    auto dolar = [&](const QString &v) {
        return QStringLiteral("(CASE WHEN %1 = 1 THEN %2 WHEN %3 = 0 THEN NULL ELSE %4 / %3 END)").arg(semMoeda, restante, cotacaoBase, v);
    };
    QStringList parametros;
    for (int i = 0; i < 18; ++i)
        parametros << QStringLiteral("NULL");
    const QString colunas = QStringList{
        QStringLiteral("TR.SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("C.RAZAO_SOCIAL"),
        QStringLiteral("SUBSTR(CASE WHEN TR.CODIGO_CLIENTE IS NOT NULL THEN C.RAZAO_SOCIAL ELSE EP.DESCRICAO END, 1, 40)"),
        QStringLiteral("ES.CODIGO_ESPECIE"), QStringLiteral("NS.NOTA_SAIDA"),
        QStringLiteral("COALESCE(TR.VALOR, 0) - COALESCE(TR.VALOR_RECEBIDO, 0)"),
        QStringLiteral("%1 || ' - ' || COALESCE(%2, '')").arg(m.f(H), m.n(QStringLiteral("COT.VH"))),
        QStringLiteral("%1 || ' - ' || COALESCE(%2, '')").arg(m.f(QStringLiteral("TR.DATA_EMISSAO")), m.n(QStringLiteral("Z.VI_E"))),
        cambio, cotacaoHoje, cotacaoBase, nacional, semMoeda, lpOutro, lucroPerda,
        QStringLiteral("(CASE WHEN TR.DATA_CANCELAMENTO < %1 AND (TR.DATA_BAIXA IS NULL OR TR.DATA_BAIXA >= %2) THEN %3 ELSE 0 END)")
            .arg(m.d(H), m.d(QStringLiteral("TR.DATA_CANCELAMENTO")), cancelado),
        QStringLiteral("Z.LIQ_H"), atualizado, aberto, QStringLiteral("Z.LIQ_H"),
        QStringLiteral("CASE TR.SITUACAO_APROVACAO WHEN 'P' THEN 'Pendente' WHEN 'N' THEN 'Aguardando Aprovação' WHEN 'A' THEN 'Aprovado'"
                       " WHEN 'R' THEN 'Reprovado' ELSE 'Aprovado' END"),
        QStringLiteral("COALESCE(TR.SITUACAO_APROVACAO, 'A')"),
        QStringLiteral("(CASE WHEN %1 = 1 THEN %2 * %3 ELSE %4 END)").arg(semMoeda, restante, cotacaoHoje, atualizado),
        QStringLiteral("(CASE WHEN %1 = 1 THEN %2 * %3 ELSE %4 END)").arg(semMoeda, restante, cotacaoHoje, aberto),
        dolar(atualizado), dolar(aberto),
        QStringLiteral("(CASE WHEN %1 = 1 THEN %2 WHEN %3 = 1 THEN TR.VALOR ELSE TR.VALOR * %4 END)").arg(lpOutro, lucroPerda, nacional, cambio),
        QStringLiteral("(CASE WHEN %1 = 1 THEN %2 ELSE TR.VALOR END)").arg(lpOutro, lucroPerda),
        QStringLiteral("CFG.CIFRA"), QStringLiteral("INV.NUMERO_INVOICE"), QStringLiteral("BD.SEQUENCIAL_BORDERO"),
        // The rest of the statement's columns, as they stand.
        QStringLiteral("EM.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.ID_ENTIDADE, C.CGC"),
        QStringLiteral("SUBSTR(CASE WHEN TR.CODIGO_CLIENTE IS NOT NULL THEN C.RAZAO_SOCIAL ELSE EP.DESCRICAO END, 1, 40)"),
        QStringLiteral("COALESCE(CID.DESCRICAO, C.CIDADE), ES.DESCRICAO, R.RAZAO_SOCIAL, EP.DESCRICAO, OC.DESCRICAO, E.RAZAO_SOCIAL, EL.RAZAO_SOCIAL,"
                       " E.CGC, E.RAZAO_SOCIAL, E.ENDERECO, E.CEP, E.UF, E.CIDADE, EC.TIPO, EC.DESCRICAO, I.DESCRICAO, I.MASCARA, I.CIFRA,"
                       " CC.NUMERO_CONTA, CC.NOME, CCR.NUMERO_CONTA, CCR.NOME, B.NOME, BCR.NOME, NS.ESPECIE, NS.SERIE, INV.ID_ORDEM_VENDA"),
        QStringLiteral("CASE WHEN TR.SITUACAO_APROVACAO IS NULL THEN TR.DATA_CRIACAO WHEN TR.SITUACAO_APROVACAO = 'P' THEN NULL ELSE TR.DATA_APROVACAO END"),
        QStringLiteral("CASE WHEN TR.SITUACAO_APROVACAO IS NULL THEN TR.USUARIO_CRIACAO WHEN TR.SITUACAO_APROVACAO = 'P' THEN NULL ELSE TR.USUARIO_APROVACAO END"),
        QStringLiteral("COALESCE(TR.RETORNADO_CARTEIRA_COBRANCA, 0)"),
        QStringLiteral("'S', 'N', 'N', 0, 0, %1, %2, %3").arg(QString::fromLatin1(m.usuario), H, parametros.join(QStringLiteral(", "))),
        QStringLiteral("TR.*"),
    }.join(QStringLiteral(",\n       "));
    return QStringLiteral(
               "WITH PERM AS %1 (SELECT E.CODIGO_EMPRESA FROM %2 E WHERE EXISTS (SELECT 1 FROM %3 U WHERE U.USERNAME = %4 AND U.CODIGO_EMPRESA IN (0, E.CODIGO_EMPRESA))),\n"
               "CFG AS %1 (SELECT X.*, (SELECT MAX(N.CIFRA) FROM %5 N WHERE N.CODIGO_INDICE = X.MN) CIFRA FROM (SELECT MAX(MOEDA_NACIONAL) MN,"
               " MAX(MOEDA_ESTRANGEIRA1) ME1, MAX(MOEDA_ESTRANGEIRA2) ME2, MAX(UPPER(TRIM(CALCULO_MULTA))) MM, MAX(UPPER(TRIM(CALCULO_MORA))) MR FROM %6) X),\n"
               "COT AS %1 (SELECT I.CODIGO_INDICE, %7 VH, %8 VH1 FROM %5 I),\n"
               "Z AS %1 (%9)\n"
               "SELECT %10\n"
               "  FROM Z JOIN %11 TR ON TR.SEQUENCIAL_TITULO_RECEBER = Z.SEQ\n"
               "  CROSS JOIN CFG\n"
               "  LEFT JOIN COT ON COT.CODIGO_INDICE = TR.CODIGO_INDICE\n")
               .arg(QString::fromLatin1(m.materializado), Q("NOVRA_FIS.EMPRESA"), Q("NOVRA.USUARIO_EMPRESA"), QString::fromLatin1(m.usuario),
                    Q("NOVRA_FIN.INDICE"), Q("NOVRA.CONFIG_NOVRA"), valorIndice(QStringLiteral("I.CODIGO_INDICE"), m.d(H)),
                    valorIndice(QStringLiteral("I.CODIGO_INDICE"), H), z)
               .arg(colunas, Q("NOVRA_FIN.TITULO_RECEBER"))
           + QStringLiteral(
                 "  JOIN %1 ES ON ES.SEQUENCIAL_ESPECIE_TITULO = TR.SEQUENCIAL_ESPECIE_TITULO\n"
                 "  JOIN %2 E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
                 "  JOIN %2 EL ON EL.CODIGO_EMPRESA = TR.CODIGO_EMPRESA_LOCAL\n"
                 "  JOIN %3 EP ON EP.CODIGO_EMPENHO = TR.CODIGO_EMPENHO\n"
                 "  LEFT JOIN %4 C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
                 "  LEFT JOIN %4 EM ON EM.CODIGO_CLIENTE = TR.CODIGO_CLIENTE_EMITENTE\n"
                 "  LEFT JOIN %5 R ON R.CODIGO_REPRESENTANTE = TR.CODIGO_REPRESENTANTE\n"
                 "  LEFT JOIN %6 OC ON OC.CODIGO_OBJETO_CUSTO = TR.CODIGO_OBJETO_CUSTO\n"
                 "  LEFT JOIN %7 EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
                 "  LEFT JOIN %8 I ON I.CODIGO_INDICE = TR.CODIGO_INDICE\n"
                 "  LEFT JOIN %9 B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
                 "  LEFT JOIN %9 BCR ON BCR.CODIGO_BANCO = TR.BANCO_CORRESPONDENTE\n"
                 "  LEFT JOIN %10 CC ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
                 "  LEFT JOIN %10 CCR ON CCR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE\n"
                 "  LEFT JOIN %11 BD ON BD.SEQUENCIAL_BORDERO = TR.SEQUENCIAL_BORDERO\n"
                 "  LEFT JOIN %12 CEP ON CEP.CEP = C.CEP\n"
                 "  LEFT JOIN %13 CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE\n")
                 .arg(Q("NOVRA_FIN.ESPECIE_TITULO"), Q("NOVRA_FIS.EMPRESA"), Q("NOVRA_GER.EMPENHO"), Q("NOVRA_FIN.CLIENTE"), Q("NOVRA_FIN.REPRESENTANTE"),
                      Q("NOVRA_GER.OBJETO_CUSTO"), Q("NOVRA_FIN.ESPECIE_COBRANCA"), Q("NOVRA_FIN.INDICE"), Q("NOVRA_FIN.BANCO"))
                 .arg(Q("NOVRA_FIN.CONTA_CORRENTE"), Q("NOVRA_FIN.BORDERO"), Q("NOVRA_FIN.CEP"), Q("NOVRA_FIN.CIDADE"))
           // The title's note (the latest of its links) and the order's invoice (the latest of its
           // containers), sought by the title's key through the links' and containers' indexes.
           + QStringLiteral(
                 "  LEFT JOIN %2 NS ON NS.SEQUENCIAL_NOTA_SAIDA = (SELECT MAX(RT.SEQUENCIAL_NOTA_SAIDA) FROM %1 RT\n"
                 "         WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER AND RT.SEQUENCIAL_NOTA_SAIDA IS NOT NULL)\n"
                 "  LEFT JOIN %4 INV ON INV.ID_INVOICE = (SELECT MAX(CT.ID_INVOICE) FROM %3 CT WHERE CT.SEQUENCIAL_PEDIDO =\n"
                 "         (SELECT MAX(RT.SEQUENCIAL_PEDIDO) FROM %1 RT WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
                 "             AND RT.SEQUENCIAL_NOTA_SAIDA IS NOT NULL))\n"
                 " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER")
                 .arg(Q("NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER"), Q("NOVRA_MAT.NOTA_SAIDA"), Q("NOVRA_VEN.CONTAINER"), Q("NOVRA_VEN.INVOICE"));
}

const Motor kSqlite{
    [](const char *t) { return QStringLiteral("\"%1\"").arg(QString::fromLatin1(t)); },
    [](const QString &x) { return QStringLiteral("(CAST(%1 AS INTEGER) + 1)").arg(x); },
    [](const QString &x) { return QStringLiteral("strftime('%d/%m/%Y', %1 + 2415018.5)").arg(x); },
    [](const QString &x) { return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN REPLACE(printf('%.5f', %1), '.', ',') END").arg(x); },
    "?1", "?2", "MAX", "MATERIALIZED", false};
const Motor kPg{
    [](const char *t) { return QString::fromLatin1(t).toLower(); },
    [](const QString &x) { return QStringLiteral("(date_trunc('day', %1) + interval '1 day')").arg(x); },
    [](const QString &x) { return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(x); },
    [](const QString &x) { return QStringLiteral("replace(to_char(%1, 'FM9990.00000'), '.', ',')").arg(x); },
    "$1::timestamp", "$2::text", "GREATEST", "MATERIALIZED", true};

// One server: the plant's titles loaded, the job and its floor timed in turn. False on a wrong result.
bool mede(const bench::Options &o, int pedidos)
{
    bench::Modulo m;
    for (const char *sql : {
             "INSERT INTO NOVRA.CONFIG_NOVRA (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, PLANO_CONTAS_UNIFICADO) VALUES (1, 2, 0)",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico Modelo', 1)",
             "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL",
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')",
             "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (1, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 1)",
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'DUP', 'Duplicata')",
             "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (500, 'Receita de vendas', 1, 1)",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (7, 'Cobrança Bancária', 'CO')",
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (800, 'Clientes', 1)",
         })
        m.exec(QString::fromUtf8(sql));
    const QString usuario = m.exec(QStringLiteral("SELECT USER FROM DUAL")).result.rows.at(0).at(0).toString();
    m.exec(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, 'Faturista', :U, 1)"),
           {db::Param{QStringLiteral("U"), usuario}});
    bench::criaNumeros(m);
    const int dias = (pedidos + 399) / 400;
    // Titles of order I: J = 1..3 (as many as 1 + I mod 3), key 10 I + J, due 14 J days after the order.
    const QString titulos = QStringLiteral("(SELECT G.I, J.N J FROM %1, NOVRA.BENCH_NUMERO J WHERE J.N BETWEEN 1 AND 1 + MOD(G.I, 3)) T").arg(bench::serie(pedidos));
    // The server's day, read once and bound as :HOJE: on PostgreSQL TRUNC(SYSDATE) is a function
    // call per row (some ten per title, most of the load's time at a million orders).
    const db::Param diaCarga{QStringLiteral("HOJE"),
                             QDateTime(QDate::fromString(m.exec(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL")).result.rows.at(0).at(0).toString(),
                                                         Qt::ISODate),
                                       QTime(0, 0))};
    const QString emissao = QStringLiteral("(:HOJE - TRUNC((T.I - 1) / 400))");
    const QString vencimento = QStringLiteral("(%1 + 14 * T.J)").arg(emissao);
    const QString quitado = QStringLiteral("(%1 < :HOJE AND MOD(T.I, 20) <> 9)").arg(vencimento);
    m.exec(QStringLiteral("BEGIN"));
    m.exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE) "
                          "SELECT 20 + G.I, 'Cliente ' || TO_CHAR(G.I) || ' Ltda', 'Cliente ' || TO_CHAR(G.I), 800 FROM %1")
               .arg(bench::serie(500)));
    // The dollar's value on every day of the history and the titles' terms.
    m.exec(QStringLiteral("INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) "
                          "SELECT 2, :HOJE - G.I + 1, 5 + MOD(G.I, 97) / 100 FROM %1")
               .arg(bench::serie(dias + 60)),
           {diaCarga});
    m.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) "
                          "SELECT 300000 + G.I, G.I, '1', 'NFE', 1, G.I FROM %1")
               .arg(bench::serie(pedidos)));
    m.exec(QStringLiteral(
               "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA, "
               "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, CODIGO_INDICE, ID_ESPECIE_COBRANCA, ORIGEM, DATA_EMISSAO, "
               "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DATA_BAIXA, VALOR_RECEBIDO, SEQUENCIAL_NOTA_SAIDA, "
               "USUARIO_CRIACAO, DATA_CRIACAO) "
               "SELECT 10 * T.I + T.J, TO_CHAR(T.I) || '-' || TO_CHAR(T.J), 3, 1, 1, 20 + MOD(T.I, 500), 500, "
               "CASE WHEN MOD(T.I, 10) = 3 THEN 2 ELSE 1 END, 7, 'F', %2, %3, %3, 100 + MOD(T.I, 900) + 0.5 * T.J, 2, 0.25, "
               "CASE WHEN %4 THEN %3 END, CASE WHEN %4 THEN 100 + MOD(T.I, 900) + 0.5 * T.J END, 300000 + T.I, :U, %2 FROM %1")
               .arg(titulos, emissao, vencimento, quitado),
           {db::Param{QStringLiteral("U"), usuario}, diaCarga});
    m.exec(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                          "SELECT 10 * T.I + T.J, 300000 + T.I, T.I FROM %1")
               .arg(titulos));
    m.exec(QStringLiteral("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                          "SELECT SEQUENCIAL_TITULO_RECEBER, ROUND(VALOR * 0.3, 2), ROUND(VALOR * 0.3, 2), DATA_EMISSAO + 1 "
                          "FROM NOVRA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL AND MOD(SEQUENCIAL_TITULO_RECEBER, 4) = 1"));
    m.exec(QStringLiteral("COMMIT"));
    bench::estatisticas(m);

    bench::Bruto bruto(m.database);
    auto *l = CreateForm<TF_Titulo_Receber_Novo>();
    F_Titulo_Receber_Novo = l;
    l->resize(1366, 700);
    l->show();
    l->FormShow();
    auto job = [&] {
        l->B_PesquisaClick(l->B_Pesquisa);
        l->DBGrid1->viewport()->grab();
    };
    job();
    const QDate hoje = DataHoraServidor().date();
    const QString sqlite = piso(kSqlite), postgres = piso(kPg);
    bench::PisoBruto floor(bruto, sqlite.toUtf8().constData(), postgres.toUtf8().constData(), {bench::dia(hoje), bench::texto(usuario)});
    std::vector<bench::Linha> linhas;
    const QString nome = QStringLiteral("receivable titles list, %1 orders, %2").arg(pedidos).arg(QString::fromLatin1(bruto.servidor()));
    bool ok = bench::listaContraPiso(o, pedidos, nome, bruto, floor, job, l->Q_Titulo_Receber, kColunas, false, linhas);
    if (linhas.size() < 1000) {
        std::printf("%s: %d titles listed, a plant lists thousands\n", qPrintable(nome), int(linhas.size()));
        ok = false;
    }
    delete l;
    F_Titulo_Receber_Novo = nullptr;
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::emAmbos(argc, argv, mede);
}
