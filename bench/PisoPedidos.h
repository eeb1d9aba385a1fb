/*
 * Builds the SQL text, the bound parameters and the value readers that let a benchmark run the
 * order list directly on SQLite or PostgreSQL, then compares what it read with a dataset. One
 * Motor value picks the dialect, and the small helpers for table names, parameter marks and item
 * values are spliced into larger statements by text replacement. A caller runs the load
 * statements, prepares pisoPedidosSql, binds through ligaPisoSqlite or ParametrosPisoPg, turns
 * each cell into a QVariant with valorSqlite or valorPg, and passes the rows to Conferencia.
 * Parameter numbers are the contract between the SQL and the binders, so a change to one needs the
 * other. Rows are matched by position, so both sides must come in the same order.
 */
#pragma once
// The order list's same-work floor, shared by the order-list benchmarks: the rows and every column
// of the screen's list statement, written by hand for each engine as a database designer would
// (the items' totals, the notes counted, the agent's minimum and the client's charge species as
// grouped joins restricted to the company's orders of the period, the client's name and the mix
// factor as joins instead of server functions, the situations as CASEs over them), read raw
// (SQLite C API, libpq). Also the bulk load of the orders both benchmarks list (INSERT ... SELECT
// over a generated series in one transaction), and the column-by-column check of job against floor.
#include "db/Query.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {

// Selects the SQL dialect in every builder below: table naming, parameter marks, casts, date and
// money formatting, and how the load's number series is generated.
enum class Motor { Sqlite, Postgres };

// Binds the list statement's parameters on SQLite: company 1's orders from `de` through `ate`.
inline void ligaPisoSqlite(sqlite3_stmt *st, const QDate &de, const QDate &ate, const QByteArray &usuario)
{
    // Both dates become day numbers at midnight, so they are whole numbers: 2 January 2025 is
    // 45659.
    const double desde = sys::dateTimeToDays(QDateTime(de, QTime(0, 0))), ultimo = sys::dateTimeToDays(QDateTime(ate, QTime(0, 0)));
    sqlite3_bind_int(st, 1, 1);
    sqlite3_bind_double(st, 2, desde);
    // The upper bound is exclusive and lies one day after the last day, so orders issued at any
    // hour of that day are kept. For the single day 45659 the range is 45659 <= date < 45660.
    sqlite3_bind_double(st, 3, ultimo + 1);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the login, so the caller's byte array
    // need not live until the statement is stepped.
    sqlite3_bind_text(st, 4, usuario.constData(), int(usuario.size()), SQLITE_TRANSIENT);
    // Parameters 5 and 6 are only shown as the columns DATA and DATA_FINAL. The last day therefore
    // goes in as it is, without the extra day of parameter 3.
    sqlite3_bind_double(st, 5, desde);
    sqlite3_bind_double(st, 6, ultimo);
}

// The same parameters as libpq's texts, in the order of pisoPedidosSql.
struct ParametrosPisoPg {
    // The exclusive bound is found by adding a day to the date before it is made text, so month
    // and year ends carry over correctly: 31 January gives 1 February.
    ParametrosPisoPg(const QDate &de, const QDate &ate, const QByteArray &u)
        : desde(texto(de)), ultimo(texto(ate)), depois(texto(ate.addDays(1))), usuario(u)
    {
    }
    // The array points into this object's own byte arrays, so it is valid only while the object
    // lives and is unchanged. It is refilled on each call, so a copied object hands out pointers
    // to its own texts and not to those of the object it was copied from.
    const char *const *valores()
    {
        // Index i holds parameter $i+1. The order matches the binds of ligaPisoSqlite: company,
        // from, before, login, then the two days to show.
        v[0] = "1", v[1] = desde.constData(), v[2] = depois.constData(), v[3] = usuario.constData(), v[4] = desde.constData(), v[5] = ultimo.constData();
        return v;
    }
    // Gives midnight of the day as a timestamp text, such as 2025-01-02 00:00:00. It holds only
    // digits and ASCII punctuation, so Latin-1 loses nothing.
    static QByteArray texto(const QDate &d) { return QDateTime(d, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(); }

    QByteArray desde, ultimo, depois, usuario;
    const char *v[6] = {};
};

// A table of the module by its Oracle name, as the engine's own SQL names it.
inline QString tabela(Motor m, const char *nome)
{
    // On PostgreSQL NOVRA_VEN.PEDIDO becomes novra_ven.pedido, a table within a schema. On SQLite
    // the whole name goes inside one pair of quotes, so the dot is part of the table's name and
    // not a separator.
    const QString n = QString::fromLatin1(nome);
    return m == Motor::Postgres ? n.toLower() : QLatin1Char('"') + n + QLatin1Char('"');
}

// Both engines get numbered marks ($4 or ?4), so a parameter can occur many times in a statement
// and still be bound once. The login and the period depend on this.
inline QString parametro(Motor m, int i) { return (m == Motor::Postgres ? QStringLiteral("$%1") : QStringLiteral("?%1")).arg(i); }

// The value of an item (IT) of a product (PR) as the order screens value it, with the weight of a
// unit given; to cents as Oracle's ROUND of a decimal (SQLite's doubles nudged off the binary side
// of a half).
inline QString valorItemPiso(Motor m, const QString &peso, bool centavos)
{
    // The weight unit decides whether a product is priced by the kilogram, and the unit of measure
    // stands in when there is no weight unit.
    const QString kg = QStringLiteral("COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'");
    const QString qtd = QStringLiteral("COALESCE(IT.QUANTIDADE, 0)");
    // Quantity times unit price. A shipped item uses its recorded weight or shipped quantity when
    // that is not zero, otherwise the ordered quantity. Items sold by unit ('U') but priced by
    // kilogram multiply the units by the weight of one. For example, 3 unshipped units of 2.5 kg
    // at 10.00 give 3 * 2.5 * 10 = 75. The outer COALESCE turns a missing price into 0, so one
    // such item can't make its value null.
    const QString v = QStringLiteral(
                          "COALESCE(CASE WHEN COALESCE(IT.EXPEDIDO, 0) = 1 THEN"
                          " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND %1 THEN CASE WHEN COALESCE(IT.QUANTIDADE_PESO, 0) <> 0 THEN IT.QUANTIDADE_PESO ELSE %2 * COALESCE(%3, 0) END"
                          "      WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN CASE WHEN COALESCE(IT.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN IT.QUANTIDADE_EXPEDIDO ELSE %2 END"
                          "      ELSE CASE WHEN COALESCE(IT.QUANTIDADE_PESO, 0) <> 0 THEN IT.QUANTIDADE_PESO ELSE %2 END END"
                          " ELSE CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND %1 THEN %2 * COALESCE(%3, 0) ELSE %2 END END * IT.VALOR_UNITARIO, 0)")
                          .arg(kg, qtd, peso);
    // The unrounded form keeps fractions of a cent until the caller has summed the items.
    if (!centavos)
        return v;
    // The two-argument round of PostgreSQL takes a numeric, so the expression must have that type
    // there. On SQLite the factor lifts the double by a couple of its last binary places: 1.005 is
    // stored slightly below the half and could round to 1.00, while the lifted value lies above it
    // and gives 1.01.
    return m == Motor::Postgres ? QStringLiteral("round(%1, 2)").arg(v) : QStringLiteral("round((%1) * (1 + 4e-16), 2)").arg(v);
}

inline const QString &pesoMedioPiso()
{
    // The item's average stock weight comes first, then the product's net weight, then 0. The
    // final 0 matters because the mix calculation tests this expression against 0 to choose
    // another weight. The string is built once and shared by reference.
    static const QString s = QStringLiteral("COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0)");
    return s;
}

// The items of the listed orders as the list's detail shows them, in the item query's columns
// and order. Parameter 1: the company. The orders are those whose keys are in the table chaves
// (column N) or, on PostgreSQL, those of parameter 2, the keys the reader holds (numeric[]): it
// writes them to chaves too, but its one generic plan of a join to a temporary table, whose
// size it can only guess, hashes the whole order table rather than seek the listed orders.
inline QString itensPisoSql(Motor m)
{
    // Decides how the listed orders reach the statement: a join that starts from chaves on SQLite,
    // an array parameter on PostgreSQL.
    const bool pg = m == Motor::Postgres;
    // Markers 7, 8 and 9 carry the difference between the engines and are empty on the side that
    // doesn't need them. SQLite reads FROM chaves K JOIN items ON the key, while PostgreSQL reads
    // FROM items and adds = ANY ($2) to the WHERE. Keys in chaves should be distinct, because the
    // join repeats an order's items for each repeated key, which ANY doesn't do. The join to the
    // order table drops keys that belong to another company.
    return QStringLiteral(
               "SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME, IT.QUANTIDADE,"
               " COALESCE(IT.QUANTIDADE_ORIGINAL, 0) QUANTIDADE_ORIGINAL,"
               " CASE WHEN IT.EXPEDIDO = 1 AND COALESCE(IT.QUANTIDADE_PESO, 0) > 0 THEN IT.QUANTIDADE_PESO"
               "      WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * %1 ELSE IT.QUANTIDADE END PESO_LIQUIDO,"
               " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN 'Und' ELSE 'Peso' END TIPO_UNIDADE, IT.VALOR_UNITARIO, %2 VALOR_TOTAL"
               " FROM %7%3 IT%8 JOIN %4 PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
               " JOIN %5 P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO WHERE P.CODIGO_EMPRESA = %6%9 ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO")
        .arg(pesoMedioPiso(), valorItemPiso(m, pesoMedioPiso(), true), tabela(m, "NOVRA_VEN.ITEM_PEDIDO"), tabela(m, "NOVRA_VEN.PRODUTO"),
             tabela(m, "NOVRA_VEN.PEDIDO"), parametro(m, 1), pg ? QString() : QStringLiteral("chaves K JOIN "),
             pg ? QString() : QStringLiteral(" ON IT.SEQUENCIAL_PEDIDO = K.N"),
             pg ? QStringLiteral(" AND IT.SEQUENCIAL_PEDIDO = ANY (%1)").arg(parametro(m, 2)) : QString());
}

// The list's rows without its whole-list totals. Parameters: 1 company, 2 from (inclusive), 3 before (exclusive), 4 the user's login, 5 and 6
// the period's first and last day as the list shows them. The notes are counted by a grouped join over
// the period's orders; for a day on PostgreSQL (`umDia`: few orders, one generic plan kept for every
// day) each listed order's notes are sought by their index instead, whatever the plan estimates of
// the period (a generic plan's guess of it made the join read every note).
inline QString pisoPedidosSql(Motor m, bool umDia = false)
{
    const bool pg = m == Motor::Postgres;
    // umDia has an effect only on PostgreSQL. On SQLite the notes are counted by the grouped join
    // whatever the caller passes.
    const bool notasPorPedido = pg && umDia;
    auto t = [&](const char *nome) { return tabela(m, nome); };
    auto p = [&](int i) { return parametro(m, i); };
    // strftime reads a plain number as a Julian day, so the stored day number is shifted by the
    // Julian day of 30 December 1899 at midnight. The letters after % in the format aren't digits,
    // so arg replaces only %1.
    auto dataHora = [&](const QString &x) {
        return pg ? QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(x)
                  : QStringLiteral("strftime('%d/%m/%Y %H:%M:%S', %1 + 2415018.5)").arg(x);
    };
    // PostgreSQL needs the cast because COALESCE of a number with '' would try to read the empty
    // text as a number. SQLite converts by itself when it concatenates.
    auto texto = [&](const QString &x) { return pg ? QStringLiteral("(%1)::text").arg(x) : x; };
    // "999G999G990D00" with ',' as the decimal mark and '.' grouping.
    auto moeda = [&](const QString &x) {
        // translate swaps the two marks in one pass. SQLite has to go through '#', since replacing
        // ',' by '.' directly would make the grouping and the decimal mark indistinguishable. So
        // 1234.5 goes 1,234.50, then 1#234.50, then 1#234,50, then 1.234,50.
        return pg ? QStringLiteral("translate(to_char(%1, 'FM999,999,990.00'), ',.', '.,')").arg(x)
                  : QStringLiteral("replace(replace(replace(printf('%,.2f', %1), ',', '#'), '.', ','), '#', '.')").arg(x);
    };
    // SQLite divides two integers as integers, so 5 / 2 would be 2. Multiplying by 1.0 first keeps
    // the fraction.
    auto real = [&](const QString &x) { return pg ? x : QStringLiteral("(%1) * 1.0").arg(x); };
    // The condition uses the alias P2, so each subquery that takes it must name the order table
    // P2. It repeats the period of the outer query, which keeps the grouped joins from reading
    // items and notes of other orders.
    const QString periodo = QStringLiteral("P2.CODIGO_EMPRESA = %1 AND P2.DATA_EMISSAO >= %2 AND P2.DATA_EMISSAO < %3").arg(p(1), p(2), p(3));
    const QString &pesoMedio = pesoMedioPiso();
    // The number of units in an item, for the mix total. A shipped item gives its shipped
    // quantity, or the ordered one when that is 0, and an item sold by unit gives its quantity.
    // Otherwise the weight is divided by the weight of one unit: 30 kg at 2.5 kg each are 12
    // units. Orders with a sales team, or without an average weight, divide by the product's net
    // weight. NULLIF turns a zero divisor into null, which the COALESCE inside FATOR_MIX then
    // counts as 0.
    const QString qtdeMix = QStringLiteral(
                                "CASE WHEN IT.EXPEDIDO = 1 THEN CASE WHEN COALESCE(IT.QUANTIDADE_EXPEDIDO, 0) = 0 THEN IT.QUANTIDADE ELSE IT.QUANTIDADE_EXPEDIDO END"
                                " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE"
                                " ELSE %1 / NULLIF(CASE WHEN P2.ID_EQUIPE_VENDA IS NOT NULL THEN PR.PESO_LIQUIDO WHEN %2 = 0 THEN PR.PESO_LIQUIDO ELSE %2 END, 0) END")
                                .arg(real(QStringLiteral("IT.QUANTIDADE")), pesoMedio);
    // The names are split at single spaces, so each literal but the last must end in one, or two
    // names would run together. FECHADO and REENTREGA are absent because B selects them with a
    // default of 0. A name here must not match one computed in B, since the later steps refer to
    // B's columns by name and would find two.
    const QString colunasPedido = QStringLiteral(
        "SEQUENCIAL_PEDIDO SEQUENCIAL_ROMANEIO CODIGO_EMPRESA SEQUENCIAL_CATEGORIA_PEDIDO CODIGO_CLIENTE SEQUENCIAL_TABELA_PRECO "
        "SEQUENCIAL_CONDICAO_PAGAMENTO CODIGO_REPRESENTANTE SEQUENCIAL_COTA SEQUENCIAL_TRANSPORTADORA SEQUENCIAL_REDESPACHO "
        "SEQUENCIAL_MOTIVO_CANCELAMENTO NUMERO_PEDIDO DATA_EMISSAO COMISSAO DATA_CHEGADA TIPO_FRETE DESCONTO_PROMOCIONAL "
        "DESCONTO_CONCEDIDO DESCONTO_ESPECIAL OBSERVACAO OBSERVACAO_NOTA DESCONTO_DUPLICATA PEDIDO_CLIENTE VALOR SITUACAO "
        "DATA_APROVACAO DATA_ALTERACAO DATA_CANCELAMENTO USUARIO_CANCELAMENTO PREFERENCIA_FATURAMENTO DATA_FATURAMENTO MERCADO "
        "PERCENTUAL_FATURAMENTO PERCENTUAL_RECEBIMENTO VALOR_FRETE CODIGO_NATUREZA_OPERACAO CODIGO_NATUREZA_REMESSA SEQUENCIAL_FATURA "
        "USUARIO_DIGITACAO IMPRESSO FORMA_PEDIDO HORA_CHEGADA DATA_AGENDAMENTO USUARIO_AGENDAMENTO MOTIVO_AGENDAMENTO "
        "ID_ESPECIE_COBRANCA CODIGO_ERRO ORDEM_CARREGAMENTO HORA_INICIAL HORA_FINAL REIMPRIMIR_NOTA SEQUENCIAL_REGIAO_VENDA "
        "SEQUENCIAL_PEDIDO_ORIGEM DATA_IMPRESSAO_NOTA MOTIVO_PENDENCIA USUARIO_APROVACAO SEQUENCIAL_PEDIDO_PRINCIPAL ID_MOVIMENTO_CHEQUE "
        "FORMATO_TROCA DATA_ENTREGA ID_CHEQUE_TROCA DATA_VENCIMENTO ID_SAFRA_CULTURA ID_TIPO_FATURAMENTO USUARIO_CRIACAO "
        "ID_PROPRIEDADE_RURAL QUANTIDADE_ITENS ENTREGA_IMEDIATA VALOR_NEGOCIADO CODIGO_EMPRESA_TRANSFERENCIA PERCENTUAL_FRETE "
        "MARGEM_PEDIDO USUARIO_ALTERACAO ID_CONTRATO EXPEDIDO BK_USUARIO_APROVACAO BK_USUARIO_CANCELAMENTO SEQUENCIAL_LOCAL_ENTREGA "
        "ID_SECAO_COMERCIAL ABATIMENTO_TITULO PEDIDO_PLATAFORMA DESPESA_ADICIONAL ID_EQUIPE_VENDA ABATIMENTO_TITULO_DEVOLUCAO "
        "NUMERO_PEDIDO_AFV SEQUENCIAL_ROMANEIO_ANTERIOR CAIXA_POSTAL ACEITA_PEDIDO_PARCIAL VALOR_SEGURO SITUACAO_SINTEGRA "
        "SEQUENCIAL_PORTO USUARIO_INCLUSAO_ROMANEIO DATA_INCLUSAO_ROMANEIO SEQUENCIAL_ROMANEIO_ANTECIPADO CODIGO_CLIENTE_REMESSA ORIGEM "
        "DESTACA_FRETE_SEGURO_NOTA_EXP SITUACAO_SEFAZ_EXPEDICAO SITUACAO_SEFAZ_FATURAMENTO CONDICAO_DESCONTO_VALOR "
        "CONDICAO_DESCONTO_ACRESCER DATA_EMBARQUE NOTA_DEVOLUCAO CODIGO_INDICE CODIGO_EMPRESA_DESTINO DATA_DESTINO USUARIO_DESTINO "
        "OBS_CONT SERIE_RESERVADO_NOTA NUMERO_RESERVADO_NOTA DATA_CRIACAO QUANTIDADE_PREVISTA CARTAO_SITUACAO DISTRIBUICAO_REDE "
        "CODIGO_MODALIDADE_FRETE COBRAR_FRETE_VENDA");
    QStringList pedido;
    // The prefix ties each column to the order table, as many of the joined tables have columns of
    // the same name.
    for (const QString &c : colunasPedido.split(QLatin1Char(' ')))
        pedido << QStringLiteral("P.") + c;
    // Works in layers because a SELECT can't use its own aliases: B joins and computes, M derives
    // states from B, and the last SELECT derives SITUACAO_PED from M. ITS, ECR, ECC and RU each
    // hold one row per join key, so joining them never repeats an order. CONFIG_NOVRA is joined
    // without a key, so more than one row there would multiply the list. The order of the WHENs in
    // SITUACAO_PED matters: loaded order 16 has SITUACAO 'A' but FECHADO 0, so it stops at
    // 'Incompleto' before the test for 'Aprovado'.
    QString s = QStringLiteral(
        "WITH ITS AS (SELECT IT.SEQUENCIAL_PEDIDO, COUNT(*) QUANTIA_ITENS, SUM(CASE WHEN IT.EXPEDIDO = 1 THEN 1 ELSE 0 END) COUNT_EXPEDIDO,"
        "  SUM(IT.QUANTIDADE_PESO) QUANTIDADE_PESO, SUM(IT.QUANTIDADE_EXPEDIDO) QUANTIDADE_EXPEDIDO,"
        "  SUM(CASE WHEN IT.MODO_EMBARQUE = 'B' THEN 1 ELSE 0 END) MODO_EMBARQUE, SUM(IT.SEQUENCIAL_PEDIDO) DESCONTO_ITENS,"
        "  SUM(%VALOR1%) VALOR_SEM_EQUIPE, SUM(%VALOR2%) VALOR_EQUIPE,"
        "  SUM(COALESCE((%QTDEMIX%) * COALESCE(ITP.FATOR, 1), 0)) FATOR_MIX,"
        "  SUM(CASE WHEN IT.EXPEDIDO = 1 AND COALESCE(IT.QUANTIDADE_PESO, 0) > 0 THEN IT.QUANTIDADE_PESO"
        "      WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * %PESOMEDIO% ELSE IT.QUANTIDADE END) PESO"
        "  FROM %PEDIDO% P2 JOIN %ITEM_PEDIDO% IT ON IT.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO"
        "  JOIN %PRODUTO% PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
        "  LEFT JOIN (SELECT SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, MAX(FATOR) FATOR FROM %ITEM_TABELA_PRECO%"
        "             GROUP BY SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) ITP"
        "    ON ITP.SEQUENCIAL_TABELA_PRECO = P2.SEQUENCIAL_TABELA_PRECO AND ITP.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
        "  WHERE %PERIODO% GROUP BY IT.SEQUENCIAL_PEDIDO),"
        "%NSC%"
        " ECR AS (SELECT CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, MAX(PEDIDO_MINIMO) PEDIDO_MINIMO FROM %ESPECIE_COBRANCA_REPRES%"
        "  GROUP BY CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA),"
        " ECC AS (SELECT CODIGO_CLIENTE, COUNT(*) N FROM %ESPECIE_COBRANCA_CLIENTE% GROUP BY CODIGO_CLIENTE),"
        " RU AS (SELECT DISTINCT SEQUENCIAL_REGIAO_VENDA FROM %REGIAO_USUARIO% WHERE USUARIO = %USER%),"
        " B AS (SELECT %COLUNAS_PEDIDO%,"
        "  E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,"
        "  COALESCE(P.DESCONTO_PROMOCIONAL, 0) + COALESCE(P.DESCONTO_CONCEDIDO, 0) + COALESCE(P.DESCONTO_ESPECIAL, 0) + COALESCE(P.DESCONTO_DUPLICATA, 0) TOTAL_DESCONTOS,"
        "  COALESCE(P.FECHADO, 0) FECHADO,"
        "  CASE P.CARTAO_SITUACAO WHEN 'P' THEN 'Aguardando Aprovação Financeira' WHEN 'A' THEN 'Financeiro Aprovado'"
        "   WHEN 'R' THEN 'Financeiro Reprovado' WHEN 'C' THEN 'Aprovação Cancelado' END DESCRICAO_CARTAO_SITUACAO,"
        "  COALESCE(PAR.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,"
        "  %CRIACAO% CRIACAO, %CRIACAO% DATA_CRIACAO_TRATADA,"
        "  RV.NOME REGIAO_VENDA,"
        "  EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CNPJ_CPF CGC_CLIENTE, EC.FANTASIA NOME_FANTASIA_CLIENTE, EC.NOME RAZAO_SOCIAL_CLIENTE,"
        "  substr(CASE WHEN COALESCE(PAR.TIPO_NOME_CLIENTE, 'F') = 'R' THEN C.RAZAO_SOCIAL ELSE COALESCE(C.NOME_FANTAZIA, C.RAZAO_SOCIAL) END, 1, 60) NOME_CLIENTE,"
        "  C.CODIGO_SITUACAO SEQUENCIAL_SITUACAO_CLIENTE, C.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,"
        "  TP.NUMERO_TABELA, TP.TIPO_PRECO,"
        "  TP.DESCRICAO || COALESCE(CASE WHEN CFG.CODIGO_PAIS_EMPRESA = 5860 THEN ' - ' || COALESCE(IND.DESCRICAO, '') END, '') DESCRICAO_TABELA_PRECO,"
        "  CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,"
        "  ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.NOME RAZAO_SOCIAL_REPRESENTANTE, ER.FANTASIA NOME_FANTASIA_REPRESENTANTE,"
        "  ER.CNPJ_CPF CGC_CPF_REPRESENTANTE,"
        "  ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, ESP.TIPO TIPO_ESPECIE_COBRANCA,"
        "  CAT.DESCRICAO DESCRICAO_CATEGORIA,"
        "  EQ.CODIGO_EQUIPE_VENDA, EQ.DESCRICAO DESCRICAO_EQUIPE_VENDA,"
        "  IND.CIFRA,"
        "  CASE WHEN P.ID_EQUIPE_VENDA IS NULL THEN COALESCE(ITS.VALOR_SEM_EQUIPE, 0) ELSE COALESCE(ITS.VALOR_EQUIPE, 0) END VALOR_TOTAL,"
        "  COALESCE(P.QUANTIDADE_PREVISTA, 0) - COALESCE(ITS.FATOR_MIX, 0) RESTANTE_MIX_PRODUTO,"
        "  COALESCE(ECR.PEDIDO_MINIMO, 0) PEDIDO_MINIMO,"
        "  COALESCE(NSC.N, 0) NOTA_SAIDA,"
        "  COALESCE(ITS.QUANTIA_ITENS, 0) QUANTIA_ITENS, COALESCE(ITS.COUNT_EXPEDIDO, 0) COUNT_EXPEDIDO,"
        "  COALESCE(ITS.QUANTIDADE_PESO, 0) QUANTIDADE_PESO, COALESCE(ITS.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDO,"
        "  COALESCE(ITS.MODO_EMBARQUE, 0) MODO_EMBARQUE, COALESCE(ITS.DESCONTO_ITENS, 0) DESCONTO_ITENS, COALESCE(ITS.PESO, 0) PESO,"
        "  CASE WHEN P.PEDIDO_PLATAFORMA = 1 AND EXISTS (SELECT 1 FROM %ITEM_DISTRIBUICAO_PEDIDO% IDP WHERE IDP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"
        "   THEN 1 ELSE 0 END V_PEDIDO_PLATAFORMA,"
        "  ROM.NUMERO_LACRE, ROM.EXPEDIDO ROM_EXPEDIDO,"
        "  C.CGC_MATRIZ, C.UF, COALESCE(C.ENDERECO, '') || ' - ' || COALESCE(C.NUMERO, '') || ' - ' || COALESCE(C.BAIRRO, '') ENDERECO_CLIENTE,"
        "  CAT.TOLERANCIA, CAT.UTILIZA_COTA_ESTOQUE, CAT.BLOQUEIO_POR_LIMITE, COALESCE(CAT.NECESSITA_APROVACAO, 'N') CATG_NECESSITA_APROVACAO,"
        "  CASE WHEN CFG.CALCULO_FATURAMENTO = 'METODO_M' THEN CAT.INFORMAR_QTDE_AUX_MOV_ESTOQUE ELSE 0 END INFORMAR_QTDE_AUX_MOV_ESTOQUE,"
        "  SEC.DESCRICAO DESCRICAO_SECAO_COMERCIAL, PO.DESCRICAO DESCRICAO_PORTO,"
        "  CASE WHEN EXISTS (SELECT 1 FROM %BOLETIM_PEDIDO_REFATURADO% BPR WHERE BPR.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END PEDIDO_REFATURADO,"
        "  CR.RAZAO_SOCIAL RAZAO_CLIENTE_REMESSA,"
        "  %CATEGORIA% || ' - ' || COALESCE(CAT.DESCRICAO, '') DESCRICAO_CATEGORIA_GRID,"
        "  NE.NOTA_ENTRADA NRO_NOTA_DEV,"
        "  CASE WHEN NE.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL THEN 'Nota: ' || COALESCE(%NUM_ENTRADA%, '') || ' Série: ' || COALESCE(NE.SERIE, '') END DESC_ENTRADA_DEV,"
        "  UFE.CODIGO_REGIAO_UF,"
        "  TP.TIPO_QTDE_NEGOCIADA, TP.VARIACAO_UNIDADE_VENDIDA,"
        "  FU.PERMITE_LIBERAR_PRECO_VENDA,"
        "  RV.SEQUENCIAL_SETOR_VENDA,"
        // Only the list of orders waiting for a price release counts them (never asked here).
        "  0 QTDE_AGUARDANDO_LIBERACAO,"
        "  COALESCE(ECC.N, 0) ESPCOB_CLIENTE,"
        "  COALESCE(P.REENTREGA, 0) REENTREGA,"
        "  PAR.BLOQUEIA_FORMA_EXPEDICAO, PAR.MODELO_IMPRESSAO_PEDIDO,"
        "  NS.NOTA_SAIDA NR_NF, NS.ESPECIE, NS.SERIE,"
        "  CASE WHEN C.TIPO_PESSOA = 'F' THEN 'Física' ELSE 'Jurídica' END TIPO_PESSOA,"
        "  EC.CEP CLIENTE_CEP, EC.CIDADE CLIENTE_CIDADE, EC.UF CLIENTE_UF,"
        "  CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL THEN CASE NF.SITUACAO WHEN 'G' THEN 'Gerada' WHEN 'I' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada'"
        "   WHEN 'R' THEN 'Denegada' ELSE 'Divergente' END END SITUACAO_NF,"
        "  COALESCE(MNF.CODIGO, MCAT.CODIGO) MODELO_NF,"
        "  ESP.VALIDA_MINIMO_PARCELAS, ESP.VALOR_MINIMO_PARCELA,"
        "  CASE P.SITUACAO_SINTEGRA WHEN 'N' THEN 'Não foi possível consultar...' WHEN 'H' THEN 'HABILITADO'"
        "   WHEN 'B' THEN 'NÃO HABILITADO - VENDA BLOQUEADA!' WHEN 'F' THEN 'HABILITADO PELO USUÁRIO' END DESCRICAO_SITUACAO_SINTEGRA,"
        "  0 SELECIONA, 1 QTD_PEDIDOS, %DIA1% DATA, %DIA2% DATA_FINAL, 0 RE, 0 EV"
        "  FROM %PEDIDO% P"
        "  JOIN %EMPRESA% E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
        "  JOIN %REPRESENTANTE% REP ON REP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
        "  JOIN %ENTIDADE% ER ON ER.ID_ENTIDADE = REP.ID_ENTIDADE"
        "  JOIN %TABELA_PRECO% TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
        "  JOIN %CONDICAO_PAGAMENTO% CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
        "  JOIN %CATEGORIA_PEDIDO% CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
        "  JOIN %ESPECIE_COBRANCA% ESP ON ESP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
        "  JOIN %REGIAO_VENDA% RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"
        "  JOIN %CLIENTE% C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        "  JOIN %SITUACAO_CLIENTE% SC ON SC.CODIGO_SITUACAO = C.CODIGO_SITUACAO"
        "  JOIN %ENTIDADE% EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE"
        "  JOIN %FUNCIONARIO% FU ON FU.USERNAME = %USER%"
        "  LEFT JOIN %EQUIPE_VENDA% EQ ON EQ.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA"
        "  LEFT JOIN %EQUIPE_VENDA_USUARIO% EQU ON EQU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA AND EQU.USERNAME = %USER%"
        "  LEFT JOIN ITS ON ITS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        "  %JUNCAO_NSC%"
        "  LEFT JOIN ECR ON ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
        "  LEFT JOIN ECC ON ECC.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        "  LEFT JOIN RU ON RU.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"
        "  LEFT JOIN %CONFIG_NOVRA% CFG ON 1 = 1"
        "  LEFT JOIN %NOTA_SAIDA% NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN %NOTA_FISCAL% NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
        "  LEFT JOIN %MODELO_DOCUMENTO_EFD% MNF ON MNF.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD"
        "  LEFT JOIN %MODELO_DOCUMENTO_EFD% MCAT ON MCAT.ID_MODELO_DOCUMENTO_EFD = CAT.ID_MODELO_DOCUMENTO_EFD"
        "  LEFT JOIN %SECAO_COMERCIAL% SEC ON SEC.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL"
        "  LEFT JOIN %ROMANEIO% ROM ON ROM.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
        "  LEFT JOIN %PORTO% PO ON PO.SEQUENCIAL_PORTO = P.SEQUENCIAL_PORTO"
        "  LEFT JOIN %CLIENTE% CR ON CR.CODIGO_CLIENTE = P.CODIGO_CLIENTE_REMESSA"
        "  LEFT JOIN %INDICE% IND ON IND.CODIGO_INDICE = TP.CODIGO_INDICE"
        "  LEFT JOIN %NOTA_ENTRADA% NE ON NE.SEQUENCIAL_NOTA_ENTRADA = P.NOTA_DEVOLUCAO"
        "  LEFT JOIN %PARAMETROS% PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
        "  LEFT JOIN %ESTADO% UFE ON UFE.UF = C.UF"
        "  WHERE P.SEQUENCIAL_PEDIDO > 0 AND P.CODIGO_EMPRESA = %P1% AND P.DATA_EMISSAO >= %P2% AND P.DATA_EMISSAO < %P3%"
        "   AND ((P.ID_EQUIPE_VENDA IS NULL"
        "         AND (COALESCE(FU.VISUALIZAR_PEDIDOS, 0) = 1 OR RU.SEQUENCIAL_REGIAO_VENDA IS NOT NULL)"
        "         AND (COALESCE(FU.VISUALIZA_PEDIDOS_USUARIO, 0) = 0 OR P.USUARIO_DIGITACAO = %USER% OR REP.ID_ENTIDADE = FU.ID_ENTIDADE))"
        "     OR (EQ.ID_EQUIPE_VENDA IS NOT NULL AND EQU.ID_EQUIPE_VENDA IS NOT NULL"
        "         AND (COALESCE(EQU.VISUALIZA_PEDIDO_EQUIPE, 0) = 1 OR P.USUARIO_DIGITACAO = %USER%)))"
        "   AND NOT EXISTS (SELECT 1 FROM %CONTAINER% CT WHERE CT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)),"
        " M AS (SELECT B.*,"
        "  CASE WHEN (COALESCE(B.TIPO_QTDE_NEGOCIADA, ' ') <> 'P' AND B.VARIACAO_UNIDADE_VENDIDA = 1) OR B.VARIACAO_UNIDADE_VENDIDA = 0 THEN 0"
        "       WHEN B.TIPO_QTDE_NEGOCIADA = 'P' AND B.VARIACAO_UNIDADE_VENDIDA = 1 THEN 1 END PEDIDO_MIX,"
        "  CASE WHEN B.SITUACAO = 'C' THEN 'CA' WHEN B.QUANTIA_ITENS > 0 AND B.VALOR_TOTAL >= B.PEDIDO_MINIMO THEN 'C' ELSE 'E' END SITUACAO_PEDIDO,"
        "  CASE WHEN B.SITUACAO = 'C' THEN 'CANCELADO'"
        "       WHEN B.NOTA_SAIDA > 0 OR B.V_PEDIDO_PLATAFORMA = 1 OR (B.DESCONTO_ESPECIAL = 100 AND B.SITUACAO = 'F') THEN 'FATURADO'"
        "       WHEN B.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,"
        "  CASE WHEN COALESCE(B.VALIDA_MINIMO_PARCELAS, 0) = 1 THEN %MOEDA% ELSE 'Não há' END DESCR_VALOR_MIN_PARCELA,"
        "  B.VALOR_TOTAL VALOR_TOTAL_GRID"
        "  FROM B)"
        " SELECT M.*,"
        "  CASE WHEN M.FECHADO = 1 AND M.SITUACAO = 'E' AND M.QUANTIA_ITENS > 0 AND M.PEDIDO_MIX IN (0, 1)"
        "            AND (M.VALOR_TOTAL >= M.PEDIDO_MINIMO OR M.CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'"
        "       WHEN COALESCE(M.SITUACAO, ' ') NOT IN ('C', 'F', 'R')"
        "            AND (M.FECHADO = 0 OR M.QUANTIA_ITENS = 0"
        "                 OR (M.ESPCOB_CLIENTE <> 1 AND M.VALOR_TOTAL < M.PEDIDO_MINIMO AND M.CORTE_AUTOMATICO_PEDIDO = 0)"
        "                 OR M.SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'"
        "       WHEN M.SITUACAO = 'A' AND M.QUANTIA_ITENS = M.COUNT_EXPEDIDO THEN 'Expedido'"
        "       WHEN M.SITUACAO = 'A' AND (M.QUANTIDADE_EXPEDIDO <> 0 OR M.QUANTIDADE_PESO <> 0) THEN 'Em Expedição'"
        "       WHEN M.SITUACAO = 'A' THEN 'Aprovado' WHEN M.SITUACAO = 'C' THEN 'Cancelado'"
        "       WHEN M.SITUACAO = 'F' THEN 'Faturado' WHEN M.SITUACAO = 'R' THEN 'Reprovado' END SITUACAO_PED"
        "  %TOTAIS% FROM M ORDER BY M.NUMERO_PEDIDO DESC");
    // The whole-list totals (VALOR_TOTAL_GERAL, TOTAL_PESO, TOTAL_PEDIDO) are the reader's, summed
    // as it steps and given after the last row: a window keeps every wide row once more (and on
    // PostgreSQL spills it past the session's work memory).
    s.replace(QStringLiteral("%TOTAIS%"), QString());
    // This text brings in markers of its own (%PEDIDO%, %NOTA_SAIDA%, %PERIODO%), so it must go in
    // before those are replaced. The trailing comma belongs to the fragment, which keeps the WITH
    // list valid when the fragment is left out.
    s.replace(QStringLiteral("%NSC%"),
              notasPorPedido ? QString()
                             : QStringLiteral(" NSC AS (SELECT X.SEQUENCIAL_PEDIDO, COUNT(*) N FROM %PEDIDO% P2 JOIN %NOTA_SAIDA% X"
                                              " ON X.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO WHERE %PERIODO% GROUP BY X.SEQUENCIAL_PEDIDO),"));
    // Both forms expose the count as NSC.N, so the rest of the statement is the same for either.
    // The lateral form returns a row for every order, with 0 when there is no note, while the
    // grouped form gives null there, which B turns into 0.
    s.replace(QStringLiteral("%JUNCAO_NSC%"),
              notasPorPedido ? QStringLiteral("LEFT JOIN LATERAL (SELECT COUNT(*) N FROM %NOTA_SAIDA% X WHERE X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NSC ON TRUE")
                             : QStringLiteral("LEFT JOIN NSC ON NSC.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"));
    // Used for orders without a sales team. Each item is rounded to cents before the sum, so two
    // items worth 1.234 give 2.46, not 2.468.
    s.replace(QStringLiteral("%VALOR1%"), valorItemPiso(m, pesoMedio, true));
    // Used for orders with a sales team: weighed by the product's net weight and summed without
    // rounding. ITS computes both sums, and B picks one by whether ID_EQUIPE_VENDA is null.
    s.replace(QStringLiteral("%VALOR2%"), valorItemPiso(m, QStringLiteral("PR.PESO_LIQUIDO"), false));
    s.replace(QStringLiteral("%QTDEMIX%"), qtdeMix);
    s.replace(QStringLiteral("%PESOMEDIO%"), pesoMedio);
    // Goes in after %NSC%, so that the copy of the marker inside that fragment is replaced too.
    s.replace(QStringLiteral("%PERIODO%"), periodo);
    s.replace(QStringLiteral("%COLUNAS_PEDIDO%"), pedido.join(QStringLiteral(", ")));
    // The marker occurs twice, as CRIACAO and DATA_CRIACAO_TRATADA, and both show the issue date
    // when an order has no creation date. On SQLite this adds a date format full of % signs, but
    // no marker replaced later matches any part of it.
    s.replace(QStringLiteral("%CRIACAO%"), dataHora(QStringLiteral("COALESCE(P.DATA_CRIACAO, P.DATA_EMISSAO)")));
    s.replace(QStringLiteral("%MOEDA%"), moeda(QStringLiteral("B.VALOR_MINIMO_PARCELA")));
    s.replace(QStringLiteral("%CATEGORIA%"), texto(QStringLiteral("P.SEQUENCIAL_CATEGORIA_PEDIDO")));
    s.replace(QStringLiteral("%NUM_ENTRADA%"), texto(QStringLiteral("NE.NOTA_ENTRADA")));
    // The login decides which orders are visible. The join to FUNCIONARIO is an inner one, so a
    // login without a row there gets an empty list. Orders without a team need VISUALIZAR_PEDIDOS
    // or a region of the user, and may be narrowed to the user's own. Orders with a team need
    // membership of it, plus the right to see the team's orders or having entered the order.
    s.replace(QStringLiteral("%USER%"), p(4));
    s.replace(QStringLiteral("%DIA1%"), p(5));
    s.replace(QStringLiteral("%DIA2%"), p(6));
    // arg replaces the inner %1 of the pattern, so for i = 2 the marker searched for is %P2%.
    // These three remain only in the WHERE of B, as the period text already carries its own
    // parameter marks.
    for (int i = 1; i <= 3; ++i)
        s.replace(QStringLiteral("%P%1%").arg(i), p(i));
    // Pairs each marker in the SQL with the table's Oracle name. A table newly used in the SQL
    // needs an entry here, or its marker stays in the statement and the engine rejects it. The
    // order of entries is free: the % on both sides keeps PEDIDO from matching inside ITEM_PEDIDO.
    static const char *tabelas[][2] = {
        {"PEDIDO", "NOVRA_VEN.PEDIDO"}, {"ITEM_PEDIDO", "NOVRA_VEN.ITEM_PEDIDO"}, {"PRODUTO", "NOVRA_VEN.PRODUTO"},
        {"ITEM_TABELA_PRECO", "NOVRA_VEN.ITEM_TABELA_PRECO"}, {"NOTA_SAIDA", "NOVRA_MAT.NOTA_SAIDA"},
        {"ESPECIE_COBRANCA_REPRES", "NOVRA_FIN.ESPECIE_COBRANCA_REPRES"}, {"ESPECIE_COBRANCA_CLIENTE", "NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE"},
        {"REGIAO_USUARIO", "NOVRA_FIN.REGIAO_USUARIO"}, {"ITEM_DISTRIBUICAO_PEDIDO", "NOVRA_VEN.ITEM_DISTRIBUICAO_PEDIDO"},
        {"BOLETIM_PEDIDO_REFATURADO", "NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO"}, {"EMPRESA", "NOVRA_FIS.EMPRESA"},
        {"REPRESENTANTE", "NOVRA_FIN.REPRESENTANTE"}, {"ENTIDADE", "NOVRA_VEN.ENTIDADE"}, {"TABELA_PRECO", "NOVRA_VEN.TABELA_PRECO"},
        {"CONDICAO_PAGAMENTO", "NOVRA_VEN.CONDICAO_PAGAMENTO"}, {"CATEGORIA_PEDIDO", "NOVRA_VEN.CATEGORIA_PEDIDO"},
        {"ESPECIE_COBRANCA", "NOVRA_FIN.ESPECIE_COBRANCA"}, {"REGIAO_VENDA", "NOVRA_FIN.REGIAO_VENDA"}, {"CLIENTE", "NOVRA_FIN.CLIENTE"},
        {"SITUACAO_CLIENTE", "NOVRA_FIN.SITUACAO_CLIENTE"}, {"FUNCIONARIO", "NOVRA_RH.FUNCIONARIO"}, {"EQUIPE_VENDA", "NOVRA_VEN.EQUIPE_VENDA"},
        {"EQUIPE_VENDA_USUARIO", "NOVRA_VEN.EQUIPE_VENDA_USUARIO"}, {"CONFIG_NOVRA", "NOVRA.CONFIG_NOVRA"}, {"NOTA_FISCAL", "NOVRA_NFE.NOTA_FISCAL"},
        {"MODELO_DOCUMENTO_EFD", "NOVRA_FIS.MODELO_DOCUMENTO_EFD"}, {"SECAO_COMERCIAL", "NOVRA_VEN.SECAO_COMERCIAL"},
        {"ROMANEIO", "NOVRA_VEN.ROMANEIO"}, {"PORTO", "NOVRA_VEN.PORTO"}, {"INDICE", "NOVRA_FIN.INDICE"},
        {"NOTA_ENTRADA", "NOVRA_MAT.NOTA_ENTRADA"}, {"PARAMETROS", "NOVRA_VEN.PARAMETROS"}, {"ESTADO", "NOVRA_MAT.ESTADO"},
        {"CONTAINER", "NOVRA_VEN.CONTAINER"},
    };
    // Runs last, because fragments replaced above bring in table markers of their own.
    for (const auto &tb : tabelas)
        s.replace(QLatin1Char('%') + QString::fromLatin1(tb[0]) + QLatin1Char('%'), t(tb[1]));
    return s;
}

// The orders 1..n of company 1 over `dias` days from `primeiro` (clients 1..`clientes`, five
// situations, a quarter open), three items each, a note for every third and the observations of
// every tenth, in one statement per table on the raw connection, inside the caller's transaction.
inline QStringList cargaPedidosSql(Motor m, int pedidos, const QDate &primeiro = QDate(2025, 1, 2), int dias = 365, int clientes = 500)
{
    const bool pg = m == Motor::Postgres;
    auto t = [&](const char *nome) { return tabela(m, nome); };
    // Either form gives a source with a column p running from 1 to pedidos. On SQLite, n is the
    // recursive table that the prefix below defines, so the two must be used together.
    const QString serie = pg ? QStringLiteral("generate_series(1, %1) AS n(p)").arg(pedidos) : QStringLiteral("n");
    // pedidos must be at least 1 for both engines to load the same rows: for 0 the recursion still
    // yields its first row, while generate_series yields none.
    const QString com = pg ? QString() : QStringLiteral("WITH RECURSIVE n(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM n WHERE p < %1) ").arg(pedidos);
    // SQLite keeps a date as its day number (days since 30 December 1899).
    const QString dia = pg ? QStringLiteral("(DATE '%1' + p % %2)::timestamp").arg(primeiro.toString(Qt::ISODate)).arg(dias)
                           : QStringLiteral("%1 + p % %2").arg(sys::dateTimeToDays(QDateTime(primeiro, QTime(0, 0))), 0, 'f', 1).arg(dias);
    // Crosses each order with i = 0, 1, 2 to make its three items.
    const QString itens = pg ? QStringLiteral("generate_series(1, %1) AS n(p) CROSS JOIN generate_series(0, 2) AS i(i)").arg(pedidos)
                             : QStringLiteral("n CROSS JOIN (SELECT 0 i UNION ALL SELECT 1 UNION ALL SELECT 2) i");
    // Orders come first, so the items and notes refer to rows already in place. SITUACAO takes
    // letter 1 + p % 5 of 'AAEFC', so 'A' is twice as common as each other letter. Items of order
    // 2 get the keys 4, 5 and 6, and order 9 gets note 3 with the key 7003. The representative,
    // category, price table, products and other fixed keys must already exist, as must clients 1
    // to clientes, since the floor's inner joins drop rows without them. The space after each
    // modulo % keeps arg from reading it as a marker.
    return {
        com + QStringLiteral("INSERT INTO %1 (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                             "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
                             "SEQUENCIAL_REGIAO_VENDA, SITUACAO, FECHADO, DATA_EMISSAO, OBSERVACAO, OBSERVACAO_NOTA) "
                             "SELECT p, p, 1, 1 + p % %4, 20, 5, 7, 8, 9, 0, substr('AAEFC', 1 + p % 5, 1), CASE WHEN p % 4 <> 0 THEN 1 ELSE 0 END, %2, "
                             "CASE WHEN p % 10 = 0 THEN 'Entregar pela manhã' END, CASE WHEN p % 10 = 0 THEN 'Pedido do cliente' END FROM %3")
                  .arg(t("NOVRA_VEN.PEDIDO"), dia, serie).arg(clientes),
        com + QStringLiteral("INSERT INTO %1 (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
                             "QUANTIDADE, VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_PESO) "
                             "SELECT 3 * (p - 1) + i + 1, p, CASE WHEN i = 0 THEN 50 ELSE 51 END, CASE WHEN i = 0 THEN 'P' ELSE 'U' END, 1.5 + i, "
                             "12.34 + p % 7, CASE WHEN p % 3 = 0 THEN 1 ELSE 0 END, CASE WHEN p % 3 = 0 THEN 2.25 + i END FROM %2")
                  .arg(t("NOVRA_VEN.ITEM_PEDIDO"), itens),
        com + QStringLiteral("INSERT INTO %1 (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) "
                             "SELECT p / 3 + 7000, p / 3, '1', 'NFE', 1, p FROM %2 WHERE p % 3 = 0")
                  .arg(t("NOVRA_MAT.NOTA_SAIDA"), serie),
    };
}

// A value read raw, in the form the dataset gives it: numbers as doubles, dates as day numbers on
// SQLite and as date-times on PostgreSQL (binary-free text results), texts as texts.
using Linha = std::vector<QVariant>;

// Reads a column of the current row, so it must be called after a step that returned a row and
// before the next step. The result holds its own copy of the value.
inline QVariant valorSqlite(sqlite3_stmt *st, int c)
{
    // The type is that of this cell, not of the column, since SQLite lets each row store a
    // different one. It is asked before the value is read because reading a cell as text may
    // convert it.
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // Integers become doubles too, so that mesmoValor compares every number with its tolerance
        // and not as text.
        return sqlite3_column_double(st, c);
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
    }
}

inline QVariant valorPg(PGresult *r, int row, int c)
{
    // PQgetvalue returns an empty string for a null, so only this test tells the two apart.
    if (PQgetisnull(r, row, c))
        return {};
    const char *v = PQgetvalue(r, row, c);
    // The cases are PostgreSQL's built-in type numbers: 20, 21 and 23 are the integers, 700 and
    // 701 the floats, 1700 numeric, 1114 timestamp and 1082 date.
    switch (PQftype(r, c)) {
    case 20: case 21: case 23: case 700: case 701: case 1700:
        // The server writes a point as the decimal mark and atof follows the C numeric locale, so
        // that locale must use a point as well.
        return std::atof(v);
    case 1114: case 1082:
        // The first 19 characters are the date and time to the second; a fraction after them is
        // dropped. The text must be in the ISO date style.
        return QDateTime::fromString(QString::fromLatin1(v).left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return QString::fromUtf8(v);
    }
}

// Whether the dataset's value and the floor's are the same value.
inline bool mesmoValor(const QVariant &job, const QVariant &piso)
{
    // A null matches a null or an empty text, but not a zero: the text of 0 is "0", so null
    // against 0 is a difference.
    if (job.isNull() || piso.isNull())
        return job.isNull() == piso.isNull() || (job.toString().isEmpty() && piso.toString().isEmpty());
    // The job's type chooses the comparison, because the floor gives the same date as a date-time
    // on PostgreSQL and as a day number on SQLite.
    if (job.typeId() == QMetaType::QDateTime || job.typeId() == QMetaType::QDate) {
        const QDateTime j = job.toDateTime();
        if (piso.typeId() == QMetaType::QDateTime)
            return j == piso.toDateTime();
        // The tolerance is 1e-7 of a day, about 9 milliseconds, which absorbs the rounding of a
        // time held as a fraction of a day.
        return std::fabs(sys::dateTimeToDays(j) - piso.toDouble()) < 1e-7;
    }
    if (piso.typeId() == QMetaType::Double) {
        bool ok = false;
        // The job may hold its number as another type or as text; ok rejects a text that isn't a
        // number, which would otherwise read as 0.
        const double a = job.toDouble(&ok), b = piso.toDouble();
        // The tolerance is relative for large values and absolute below 1: a floor value of
        // 1000000 allows a difference of 0.001, and 0.5 allows 1e-9.
        return ok && std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
    }
    return job.toString() == piso.toString();
}

// The check of the job's rows (a dataset, read in place without moving its cursor) against the
// floor's, streamed row by row as the floor reads them, so that a million wide rows are compared
// without a second copy of either side. Prints the first differences.
class Conferencia {
public:
    // Resolves each column name to its field index once, so comparing a cell needs no search by
    // name. The dataset is kept by reference and must outlive this object and stay unchanged
    // during the check, while the column names are copied. colunas must list the columns in the
    // floor's order.
    Conferencia(const QString &nome, TDataSet &job, const QStringList &colunas) : m_nome(nome.toUtf8()), m_job(job), m_colunas(colunas)
    {
        for (const QString &c : colunas) {
            TField *f = job.FindField(c);
            if (!f)
                erro(QStringLiteral("the job has no column %1").arg(c));
            // A missing column still takes a place, as -1, so that m_campos stays aligned with the
            // floor's columns. It is reported once here and skipped for every row, and it already
            // makes fim return false.
            m_campos.push_back(f ? f->Index() : -1);
        }
    }
    // The floor's next row, its first columns (the rest may come with `finais`).
    void linha(const Linha &piso)
    {
        // Floor rows past the job's last one have nothing to be compared with. They are still
        // counted below, so fim reports the difference in row counts.
        if (m_linha < m_job.rowCount())
            for (size_t c = 0; c < piso.size(); ++c)
                confere(m_linha, int(c), piso[c]);
        ++m_linha;
    }
    // Values the floor gives once for every row (totals summed while reading), as its last columns.
    void finais(const Linha &valores)
    {
        // The values line up with the end of the column list: with 100 columns and 3 values they
        // are columns 97, 98 and 99. There must not be more values than columns.
        const int primeira = int(m_colunas.size() - valores.size());
        // Each row of the job is checked against the same values, because a whole-list total is
        // repeated on every row there. An empty job compares nothing.
        for (int r = 0; r < m_job.rowCount(); ++r)
            for (size_t c = 0; c < valores.size(); ++c)
                confere(r, primeira + int(c), valores[c]);
    }
    // Call it once, after the last row and any final values. It adds the row count check, without
    // which a floor that stopped early would pass on the rows it gave.
    bool fim()
    {
        if (m_linha != m_job.rowCount())
            erro(QStringLiteral("%1 rows, floor %2 rows").arg(m_job.rowCount()).arg(m_linha));
        return m_erros == 0;
    }
    // Counts the rows the floor gave, which may differ from the dataset's.
    int linhas() const { return m_linha; }

private:
    void confere(int r, int c, const QVariant &piso)
    {
        if (m_campos[size_t(c)] < 0)
            return;
        const QVariant job = m_job.rowValue(r, m_campos[size_t(c)]);
        // The job's value goes first because mesmoValor treats its sides differently. The texts
        // are put into the message in one pass, so a % in the data isn't taken for a marker. Rows
        // and columns are zero-based.
        if (!mesmoValor(job, piso))
            erro(QStringLiteral("row %1 column %2: job '%3', floor '%4'").arg(r).arg(m_colunas[c], job.toString(), piso.toString()));
    }
    void erro(const QString &texto)
    {
        // Only the first ten differences are printed, but every one is counted, so fim is right
        // however many there are.
        if (m_erros++ < 10)
            std::printf("%s: %s\n", m_nome.constData(), qPrintable(texto));
    }

    QByteArray m_nome;
    TDataSet &m_job;
    QStringList m_colunas;
    // Runs parallel to m_colunas: the dataset's field index for each column, or -1 when it has
    // none.
    std::vector<int> m_campos;
    int m_linha = 0, m_erros = 0;
};

}  // namespace bench
