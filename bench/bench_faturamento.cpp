// faturamento: the invoice generation of one load list of 1,000 orders with 10 items each
// (NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO in one transaction; --small 50 orders) on both servers,
// as a ratio to its raw floor: in one transaction through the raw driver (SQLite C API, libpq),
// the load list locked and read, the orders with their items, products, prices, tax rules and
// clients read in one join, the condition's instalments, the species and the series' numbers
// read, the keys stepped in the sequences, and the same note, NF-e, item, NF-e item, title and
// relation rows written with every column the billing writes, the orders, the load list and the
// numbering updated. Each run is rolled back, so every run bills the same load list; job and
// floor must leave the same counts and sums (else the program exits 1).
#include "Bench.h"
#include "BenchPg.h"
#include "BenchRaw.h"
#include "Server.h"
#include "oracle/Session.h"
#include "routines/ChaveAcesso.h"
#include "routines/ImpostosItem.h"
#include "routines/ParcelasCondicao.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Rounds to cents, halves away from zero. Both passes over a note's items go through it, so a line
// gives the same cents in the note's totals and in its own row.
double round2(double v) { return std::round(v * 100.0) / 100.0; }
// Fifteen significant digits print a whole code of up to 15 digits without decimal point or
// exponent: 5101 gives "5101". CFOP, product code and title number are built from this text.
QByteArray numero(double v) { return QByteArray::number(v, 'g', 15); }

// The load list 1: orders of seven clients (each client's entity differs from its code), ten
// products sold by weight at their own prices, one item in ten with a discount, a condition of
// two instalments and a species with fine and interest.
void carrega(oracle::Session &s, int pedidos, int itens)
{
    // These rows set which branches the billing takes. The orders' one category, species and
    // condition all have key 1, the condition splits 40/60 at 28 and 56 days, and no tax group or
    // packaging is inserted, so those joins come back null. The CNPJ is stored punctuated and goes
    // through cnpjCaracteres before it enters the access key.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE, CNPJ) VALUES (1, 'Frigorífico', 'TO', 'FRIG', '12.345.678/0001-95')",
             "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
             "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
             "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5101, 'Venda de produção')",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Boleto', 'CO')",
             "UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET MULTA = 2, PERCENTUAL_MORA_DIARIA = 0.033 WHERE ID_ESPECIE_COBRANCA = 1",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE) VALUES (1, 'Venda', 1, '1', 'NFE')",
             "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '28/56 dias')",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL) VALUES (1, 1, 1, 28, 40)",
             "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL) VALUES (2, 1, 2, 56, 60)",
             "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE) "
             "VALUES (1, 1, TRUNC(SYSDATE), 'ABC1D23', 'TO', 'LAC')",
         })
        s.exec(QString::fromUtf8(sql));
    // One transaction holds the bulk of the load, up to 1,000 orders and 10,000 items, instead of
    // one commit per insert.
    s.startTransaction();
    // Client codes run from 10 to 16, the same range that 10 + i % 7 gives the orders below; a
    // change to one needs the other, or the left join finds no client for some orders.
    for (int c = 0; c < 7; ++c)
        s.exec(QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (:c, :n, 'TO', :e)"),
               {{QStringLiteral("c"), 10 + c}, {QStringLiteral("n"), QStringLiteral("Cliente %1").arg(c)}, {QStringLiteral("e"), 500 + c}});
    for (int p = 1; p <= itens; ++p)
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
                              "VALUES (:p, :c, 'Corte bovino', 'KG')"),
               {{QStringLiteral("p"), p}, {QStringLiteral("c"), 7000 + p}});
    // Situation 'L' and EXPEDIDO 1 get an order past the filters of the floor's query, which drops
    // E, P, C, F and R and orders with EXPEDIDO 0.
    for (int i = 1; i <= pedidos; ++i) {
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
                              "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, EXPEDIDO) "
                              "VALUES (:i, 1, 1, :c, 'L', 1, 1, 1, 1)"),
               {{QStringLiteral("i"), i}, {QStringLiteral("c"), 10 + i % 7}});
        // The item key is i * 100 + p, unique only while an order has fewer than 100 items. Order
        // 1, product 3 becomes item 103 with weight 20 + 1 + 0.75 = 21.75, price 20.20 and the 2.5
        // percent discount; the other products get a null discount.
        for (int p = 1; p <= itens; ++p)
            s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                                  "QUANTIDADE_FATURAR, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, DESCONTO, EXPEDIDO) "
                                  "VALUES (:id, :i, :p, 2, 2, :peso, 2, 'P', :v, :d, 1)"),
                   {{QStringLiteral("id"), i * 100 + p},
                    {QStringLiteral("i"), i},
                    {QStringLiteral("p"), p},
                    {QStringLiteral("peso"), 20 + i % 5 + p * 0.25},
                    {QStringLiteral("v"), 19.9 + p * 0.1},
                    {QStringLiteral("d"), p == 3 ? QVariant(2.5) : QVariant()}});
    }
    // The load has to be committed before mede starts: the rollback after each run then undoes the
    // billing alone, and the raw SQLite connection, which opens the same file separately, can see
    // the rows.
    s.commit();
}

// What a billing leaves, to compare the job's with the floor's.
const char *const kResumo =
    "SELECT (SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA), (SELECT SUM(VALOR_TOTAL) FROM NOVRA_MAT.NOTA_SAIDA), "
    "  (SELECT SUM(PESO_BRUTO) FROM NOVRA_MAT.NOTA_SAIDA), (SELECT SUM(NOTA_SAIDA) FROM NOVRA_MAT.NOTA_SAIDA), "
    "  (SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL), (SELECT SUM(VALOR_TOTAL) FROM NOVRA_NFE.NOTA_FISCAL), "
    "  (SELECT COUNT(CHAVE_ACESSO) FROM NOVRA_NFE.NOTA_FISCAL), (SELECT COUNT(*) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO), "
    "  (SELECT SUM(VALOR_TOTAL) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO), (SELECT COUNT(*) FROM NOVRA_NFE.ITEM_NOTA), "
    "  (SELECT SUM(VALOR_TOTAL) FROM NOVRA_NFE.ITEM_NOTA), (SELECT SUM(VALOR_DESCONTO) FROM NOVRA_NFE.ITEM_NOTA), "
    "  (SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER), (SELECT SUM(VALOR) FROM NOVRA_FIN.TITULO_RECEBER), "
    "  (SELECT SUM(MORA_DIARIA) FROM NOVRA_FIN.TITULO_RECEBER), (SELECT COUNT(*) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER), "
    "  (SELECT COUNT(*) FROM NOVRA_FIS.TRIBUTACAO_SAIDA), (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SITUACAO = 'F'), "
    "  (SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SITUACAO = 'F'), (SELECT MAX(SEQUENCIA_NOTA) FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA)";
// Same order as the columns of kResumo, because mede prints kNomesResumo[i] beside value i. A
// column added to the query needs its name at the same position, and mede also relies on the notes
// being at 0 and the items at 7.
const char *const kNomesResumo[] = {"notas", "total das notas", "peso bruto", "números", "NF-e", "total das NF-e", "chaves", "itens",
                                    "total dos itens", "itens NF-e", "total dos itens NF-e", "descontos", "títulos", "total dos títulos",
                                    "mora", "relações", "tributações", "pedidos faturados", "romaneios faturados", "numeração"};

std::vector<double> resumoJob(oracle::Session &s)
{
    const db::ExecResult r = s.exec(QString::fromLatin1(kResumo) + QStringLiteral(" FROM DUAL"));
    std::vector<double> v;
    for (const QVariant &c : r.result.rows.at(0))
        v.push_back(c.toDouble());
    return v;
}

// Counterpart of resumoJob on the raw connection, read while the floor's transaction is still
// open. Nulls are turned into 0 here explicitly, so an empty sum compares equal on both sides.
std::vector<double> resumoPiso(bench::Raw &raw)
{
    std::vector<double> v;
    for (const bench::LinhaLida &l : raw.le(raw.prepara(kResumo), {}))
        for (size_t i = 0; i < l.colunas.size(); ++i)
            v.push_back(l.nulo(i) ? 0 : l.numero(i));
    return v;
}

// The tax columns of the NF-e item, as the billing writes them.
QByteArray colunasImpostos(QByteArray *marcas)
{
    // Names and marks grow in the same loop, one ", ?" for each ", COLUMN", so the two halves of
    // the INSERT stay the same length whatever list the server returns. The caller's row is
    // widened by the size of that same list.
    QByteArray c;
    for (const char *coluna : server::colunasImpostos()) {
        c += QByteArray(", ") + coluna;
        *marcas += ", ?";
    }
    return c;
}

// Keys of a sequence, taken in turn.
struct Blocos {
    // Holds exactly as many keys as were asked for; the caller counts its rows before taking them.
    std::vector<double> chaves;
    size_t usados = 0;
    // at() throws once the keys run out, so a wrong row count stops the run instead of writing a
    // row with a made-up key.
    double proxima() { return chaves.at(usados++); }
};

// The floor as a callable. One call opens a transaction, bills the load list and returns without
// committing, so the caller can read the summary and must then roll back; otherwise the next call
// would find the orders already billed.
struct Piso {
    bench::Raw &db;
    QByteArray usuario;
    // The load list that carrega inserts, and the same number mede passes to the job's
    // FATURAMENTO(1). The two have to agree, or job and floor bill different orders.
    double romaneio = 1;

    Blocos passa(const char *sequencia, int quantos) { return Blocos{bench::proximasChaves(db, sequencia, quantos)}; }

    void operator()()
    {
        // The two servers need different SQL in three places: the lock on the load list, the lock
        // on the numbering row and the upsert of the counter.
        const bool pg = db.postgres();
        db.begin();
        // Both texts read the same columns, and the reads below go by position, so a column
        // changed in one must change in the other. PostgreSQL locks only R, since it refuses FOR
        // UPDATE on the nullable side of an outer join, and NOWAIT makes a taken lock an error
        // instead of a wait. SQLite has no FOR UPDATE clause.
        const std::vector<bench::LinhaLida> rs = db.le(
            db.prepara(pg ? "SELECT R.CODIGO_EMPRESA, R.SEQUENCIAL_TRANSPORTADORA, R.PLACA_VEICULO, R.UF_PLACA, R.CODIGO_MODALIDADE_FRETE, E.UF, "
                            "  COALESCE(E.CNPJ, E.CGC), ES.CODIGO_REGIAO_UF, COALESCE(PA.ATIVAR_CONTROLE_DT_FATURAMENTO, 0) "
                            "  FROM NOVRA_VEN.ROMANEIO R LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                            "  LEFT JOIN NOVRA_MAT.ESTADO ES ON ES.UF = E.UF LEFT JOIN NOVRA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                            " WHERE R.SEQUENCIAL_ROMANEIO = ? FOR UPDATE OF R NOWAIT"
                          : "SELECT R.CODIGO_EMPRESA, R.SEQUENCIAL_TRANSPORTADORA, R.PLACA_VEICULO, R.UF_PLACA, R.CODIGO_MODALIDADE_FRETE, E.UF, "
                            "  COALESCE(E.CNPJ, E.CGC), ES.CODIGO_REGIAO_UF, COALESCE(PA.ATIVAR_CONTROLE_DT_FATURAMENTO, 0) "
                            "  FROM NOVRA_VEN.ROMANEIO R LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                            "  LEFT JOIN NOVRA_MAT.ESTADO ES ON ES.UF = E.UF LEFT JOIN NOVRA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                            " WHERE R.SEQUENCIAL_ROMANEIO = ?"),
            {romaneio});
        // at(0) throws if the load list does not exist, so nothing is written for a missing one.
        const bench::LinhaLida &r = rs.at(0);
        const double empresa = r.numero(0);
        // A default Valor is what gets bound for a null column; numero() alone would lose the
        // difference between no carrier and a number.
        const bench::Valor transportadora = r.nulo(1) ? bench::Valor() : bench::Valor(r.numero(1));
        const QByteArray placa = r.texto(2), ufPlaca = r.texto(3), ufEmpresa = r.texto(5);
        const QString cnpj = server::cnpjCaracteres(QString::fromUtf8(r.texto(6)));
        const int codigoUf = int(r.numero(7));
        // Today as a whole day number: midnight is converted and floor removes any fraction. Due
        // dates are then plain additions, dia + 28 or dia + 56, while agora keeps the time of day
        // for the creation columns.
        const double dia = std::floor(sys::dateTimeToDays(QDateTime(QDate::currentDate(), QTime(0, 0))));
        const bench::Valor agora = bench::Valor::dia(sys::dateTimeToDays(QDateTime::currentDateTime()));

        // The orders still to bill with their items, products, tax rules and clients.
        const std::vector<bench::LinhaLida> itens = db.le(
            db.prepara("SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CONDICAO_PAGAMENTO, "
                       "  P.ID_ESPECIE_COBRANCA, P.CODIGO_REPRESENTANTE, P.CODIGO_MODALIDADE_FRETE, P.TIPO_FRETE, P.OBSERVACAO_NOTA, "
                       "  P.CODIGO_NATUREZA_OPERACAO, CASE WHEN P.COBRAR_FRETE_VENDA = 1 THEN COALESCE(P.VALOR_FRETE, 0) ELSE 0 END, "
                       "  COALESCE(CP.SERIE, '1'), COALESCE(CP.ESPECIE, 'NFE'), C.UF, C.ID_ENTIDADE, C.RAZAO_SOCIAL, "
                       "  I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, COALESCE(PR.CODIGO_UNIDADE_MEDIDA, 'UN'), "
                       "  CASE WHEN (I.TIPO_UNIDADE_MEDIDA = 'P' OR PR.CODIGO_UNIDADE_MEDIDA = 'KG') AND COALESCE(I.QUANTIDADE_PESO, 0) > 0 "
                       "       THEN I.QUANTIDADE_PESO ELSE COALESCE(I.QUANTIDADE_FATURAR, 0) END, COALESCE(I.QUANTIDADE_EXPEDIDO, 0), "
                       "  CASE WHEN COALESCE(I.QUANTIDADE_PESO, 0) > 0 THEN I.QUANTIDADE_PESO "
                       "       WHEN I.TIPO_UNIDADE_MEDIDA = 'P' OR PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN COALESCE(I.QUANTIDADE_FATURAR, 0) "
                       "       ELSE COALESCE(I.QUANTIDADE_FATURAR, 0) * COALESCE(PR.PESO_LIQUIDO, 0) END, "
                       "  I.QUANTIDADE_PESO_BRUTO, COALESCE(EM.PESO, 0), COALESCE(I.VALOR_UNITARIO, 0), COALESCE(I.DESCONTO, 0), "
                       "  G.CODIGO_SITUACAO_TRIBUTARIA, G.ALIQUOTA, CF.CODIGO_NCM, CF.CST_IPI, PR.ORIGEM_MERCADORIA, PR.CST_PIS, E.CST_PIS "
                       "  FROM NOVRA_VEN.PEDIDO P "
                       "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                       "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                       "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                       "  LEFT JOIN NOVRA_MAT.ESTADO EC ON EC.UF = C.UF "
                       "  LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                       "  LEFT JOIN NOVRA_VEN.EMBALAGEM EM ON EM.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM "
                       "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL "
                       "  LEFT JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS "
                       "       AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO = EC.CODIGO_REGIAO_UF "
                       "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                       " WHERE P.SEQUENCIAL_ROMANEIO = ? AND COALESCE(P.SITUACAO, ' ') NOT IN ('E', 'P', 'C', 'F', 'R') "
                       "   AND COALESCE(P.EXPEDIDO, 1) <> 0 AND COALESCE(I.CANCELADO, 0) = 0 "
                       "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                       "                     AND COALESCE(N.SITUACAO, ' ') <> 'C') "
                       " ORDER BY COALESCE(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO"),
            {romaneio});
        // Each order's run of item rows; only items with a quantity are billed.
        struct Nota {
            // Half-open range of rows in itens: de is the order's first row, ate the one after its
            // last. Row de also serves as the order's header, because the join repeats the order's
            // columns on every item row.
            size_t de, ate;
        };
        std::vector<Nota> notas;
        size_t quantosItens = 0;
        // Groups by comparing neighbours, which works only because the query sorts by order key
        // within the loading sequence, leaving an order's rows together. With ten items each, the
        // ranges are 0 to 10, 10 to 20 and so on. No range is ever empty, since f starts on row i
        // itself.
        for (size_t i = 0; i < itens.size();) {
            size_t f = i;
            while (f < itens.size() && itens[f].texto(0) == itens[i].texto(0))
                ++f;
            notas.push_back({i, f});
            quantosItens += f - i;
            i = f;
        }
        // What every note reads alike.
        QHash<QByteArray, std::vector<routines::ParcelaCondicao>> parcelas;
        // One query per distinct payment condition, not per note. The condition's text is the map
        // key, and the loop over the notes later looks it up the same way. With this load list a
        // single query serves all the orders.
        for (const Nota &n : notas) {
            const QByteArray &cond = itens[n.de].texto(3);
            if (parcelas.contains(cond))
                continue;
            std::vector<routines::ParcelaCondicao> lista;
            for (const bench::LinhaLida &l :
                 db.le(db.prepara("SELECT COALESCE(QUANTIDADE_DIAS, 0), COALESCE(PERCENTUAL, 0) FROM NOVRA_VEN.PARCELA_CONDICAO "
                                  "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = ? ORDER BY COALESCE(PARCELA, 0), QUANTIDADE_DIAS"),
                       {itens[n.de].numero(3)}))
                lista.push_back({int(l.numero(0)), l.numero(1)});
            // A condition without instalments gets one of 100 percent at 0 days, so the note still
            // yields a title, due on the day of issue. It also keeps the title count below from
            // falling short.
            if (lista.empty())
                lista.push_back({0, 100});
            parcelas.insert(cond, lista);
        }
        // Read once, with the first row's species, and applied to the titles of all notes. That
        // holds because carrega gives every order species 1; orders of mixed species would need
        // one read per species. at(0) also requires at least one order to bill.
        const std::vector<bench::LinhaLida> especie =
            db.le(db.prepara("SELECT EC.MULTA, COALESCE(EC.PERCENTUAL_MORA_DIARIA, 0), EC.SEQUENCIAL_ESPECIE_TITULO, EC.CODIGO_EMPENHO, "
                             "  (SELECT MIN(CE.SEQUENCIAL_CONTA_CORRENTE) FROM NOVRA_FIN.CONTA_CORRENTE_ESPECIE CE "
                             "    WHERE CE.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA AND CE.CODIGO_EMPRESA = ?) "
                             "  FROM NOVRA_FIN.ESPECIE_COBRANCA EC WHERE EC.ID_ESPECIE_COBRANCA = ?"),
                  {empresa, itens.at(0).numero(4)});
        const bench::LinhaLida &ec = especie.at(0);
        // The description is raised to upper case through QString, not byte by byte, so accented
        // letters in the UTF-8 text change too: "Venda de produção" becomes "VENDA DE PRODUÇÃO".
        // Without a row the text stays empty and is written as null.
        const std::vector<bench::LinhaLida> natureza =
            db.le(db.prepara("SELECT DESCRICAO FROM NOVRA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = ? AND TIPO_NATUREZA = 'S'"), {5101});
        const QByteArray descricaoNatureza = natureza.empty() ? QByteArray() : QString::fromUtf8(natureza[0].texto(0)).toUpper().toUtf8();
        // Read only for its lock; the result is dropped. It comes before the highest number is
        // read, so another billing that locks the same row waits until this transaction ends
        // instead of starting from the same number.
        if (pg)
            db.le(db.prepara("SELECT CODIGO_EMPRESA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = ? FOR UPDATE"), {empresa});
        // Series and species also come from the first row, which is enough because all orders
        // share one category.
        const QByteArray serie = itens.at(0).texto(11), esp = itens.at(0).texto(12);
        // Starts from the larger of the highest number already on a note of this series and the
        // counter's last number, so neither a lagging counter nor missing notes can bring a used
        // number back. Both fall back to 0 on empty tables: the first note is then 1, and each run
        // bills 1 to 1,000 again after the rollback.
        double numeroNota = std::max(db.le(db.prepara("SELECT COALESCE(MAX(NOTA_SAIDA), 0) FROM NOVRA_MAT.NOTA_SAIDA "
                                                      "WHERE CODIGO_EMPRESA = ? AND SERIE = ? AND ESPECIE = ?"),
                                           {empresa, serie, esp})
                                         .at(0)
                                         .numero(0),
                                     db.le(db.prepara("SELECT COALESCE(MAX(SEQUENCIA_NOTA), 0) FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = ?"),
                                           {empresa})
                                         .at(0)
                                         .numero(0));
        // Titles depend on each order's condition, so they are counted through the same map the
        // writing loop uses. With two instalments, 1,000 notes need 2,000 title keys.
        size_t quantosTitulos = 0;
        for (const Nota &n : notas)
            quantosTitulos += parcelas.value(itens[n.de].texto(3)).size();
        // All keys are taken before the first insert, since the note and its NF-e each store the
        // other's key. For the full load list that is 1,000 keys for each of the two, 10,000 for
        // each item table and 2,000 for the titles.
        Blocos chNota = passa("NOVRA_MAT.SQ_NOTA_SAIDA", int(notas.size())), chNfe = passa("NOVRA_NFE.SQ_NOTA_FISCAL", int(notas.size())),
               chItem = passa("NOVRA_VEN.SQ_ITEM_SAIDA_PRODUTO", int(quantosItens)), chItemNfe = passa("NOVRA_NFE.SQ_ITEM_NOTA", int(quantosItens)),
               chTitulo = passa("NOVRA_FIN.SQ_TITULO_RECEBER", int(quantosTitulos));

        // The statements are prepared once, ahead of the loop, and run through their handles.
        // Values are bound by position: each list passed to escreve must follow the column order
        // and leave out the columns given as literals, here 'D', 1, 1 and 'F'.
        const int insNfe = db.prepara(
            "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
            "  TIPO_DOCUMENTO, ORIGEM, SEQUENCIAL_NOTA, ID_ENTIDADE_DEST, CODIGO_CLIENTE_DEST, NOME_DEST, SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, "
            "  DATA_SAIDA_ENTRADA, VALOR_TOTAL, VALOR_PRODUTOS, PESO_BRUTO, PESO_LIQUIDO, NATUREZA_OPERACAO, MODALIDADE_FRETE, DATA_CRIACAO, "
            "  USUARIO_CRIACAO, CHAVE_ACESSO, VALOR_FRETE, VALOR_DESCONTO) "
            "VALUES (?, 'D', 1, ?, ?, ?, ?, 1, 'F', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The literals 'A', 'G', 'CAIXAS' and 0 take no value, so the bound list skips them. The
        // order's remark is bound twice, once for OBSERVACOES and once for OBSERVACOES_CORPO.
        const int insNota = db.prepara(
            "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, "
            "  SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA, "
            "  VALOR_TOTAL, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, "
            "  CODIGO_NATUREZA_OPERACAO, CFOP, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, PLACA_VEICULO, UF_PLACA, QUANTIDADE_VOLUMES, "
            "  ESPECIE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO, TOTAL_PRODUTOS, FRETE, OBSERVACOES, OBSERVACOES_CORPO, NOTA_MARCHANT, "
            "  USUARIO_CRIACAO, DATA_CRIACAO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', 'G', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'CAIXAS', ?, ?, ?, ?, ?, ?, 0, ?, ?)");
        // The tax columns are literal NULLs, and DESCONTO sits in the middle of them as the last
        // bound value, the fourteenth.
        const int insItem = db.prepara(
            "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
            "  SEQUENCIAL_ITEM_PEDIDO, NUMERO_ITEM, UNIDADE, QUANTIDADE_EMBALAGEM, PESO_BRUTO, VALOR_UNITARIO, VALOR_TOTAL, CFOP, "
            "  CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO, ALIQUOTA_IPI, VALOR_IPI, DESCONTO, MODALIDADE_BC, "
            "  MODALIDADE_BC_ST, ALIQUOTA_REDUCAO_ICMS_ST, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL, NULL, NULL, ?, NULL, NULL, NULL, NULL, NULL, NULL)");
        QByteArray marcas;
        const QByteArray colunas = colunasImpostos(&marcas);
        // Thirteen fixed columns followed by the tax columns. The row built in the item loop must
        // keep this split: thirteen values first, then one for each tax column.
        const QByteArray sqlItemNfe = "INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, CFOP, "
                                      "  UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, VALOR_DESCONTO, ID_ITEM_SAIDA_PRODUTO, VALOR_FRETE" +
                                      colunas + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?" + marcas + ")";
        const int insItemNfe = db.prepara(sqlItemNfe.constData());
        const int insTitulo = db.prepara(
            "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA, "
            "  CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, "
            "  DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, MANUAL, "
            "  SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) "
            "VALUES (?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, 'F', 0, ?, ?)");
        const int insRelacao = db.prepara("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                                          "SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (?, ?, ?, 0)");
        const int faturaPedido = db.prepara("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = ? WHERE SEQUENCIAL_PEDIDO = ?");
        // Number of values to append to each NF-e item row, taken from the same list that produced
        // the column names.
        const size_t impostos = server::colunasImpostos().size();
        // These two helpers carry a null column over as a null value. Calling numero() or texto()
        // directly would write a number or a text where the job leaves nothing.
        auto valor = [](const bench::LinhaLida &l, size_t c) { return l.nulo(c) ? bench::Valor() : bench::Valor(l.numero(c)); };
        auto texto = [](const bench::LinhaLida &l, size_t c) { return l.nulo(c) ? bench::Valor() : bench::Valor(l.texto(c)); };
        const bench::Valor multa = valor(ec, 0), especieTitulo = valor(ec, 2), empenho = valor(ec, 3), conta = valor(ec, 4);
        const double mora = ec.numero(1);
        std::vector<bench::Valor> linhaNfe;
        // The items are walked twice: first to add up the totals the two header rows need, then to
        // write the item rows once the headers are in. Titles follow, because they split the
        // total, and the order is marked last.
        for (const Nota &n : notas) {
            const bench::LinhaLida &p = itens[n.de];
            const double pedido = p.numero(0), frete = p.numero(10);
            // The order's own operation code wins if it is positive. Otherwise the client's state
            // decides: blank or equal to the company's gives 5101, another state 6101. The orders
            // here carry no code and all clients are in TO, so every note gets 5101.
            const double natureza = p.nulo(9) || p.numero(9) <= 0 ? (p.texto(13).trimmed().isEmpty() || p.texto(13) == ufEmpresa ? 5101 : 6101)
                                                                   : p.numero(9);
            // Keeps the first four digits, so a longer code such as 510102 would give "5101".
            const QByteArray cfop = numero(natureza).left(4);
            double produtos = 0, brutos = 0, descontos = 0, peso = 0, pesoBruto = 0, volumes = 0;
            for (size_t i = n.de; i < n.ate; ++i) {
                const bench::LinhaLida &it = itens[i];
                const double q = it.numero(21), vu = it.numero(26), desc = it.numero(27);
                // Gross and net are each rounded per line before they are added, so the header
                // equals the sum of its item rows. Order 1, product 3: 21.75 x 20.20 = 439.35
                // gross; less 2.5 percent the price is 19.695, giving 428.36625, rounded to
                // 428.37; the discount is the difference, 10.98.
                const double bruto = round2(q * vu), liquido = round2(q * (vu - vu * desc / 100.0));
                produtos += liquido;
                brutos += bruto;
                descontos += round2(bruto - liquido);
                peso += it.numero(23);
                // A recorded gross weight is used as it is. Without one it is the net weight plus
                // shipped quantity times packaging weight; here the packaging weight is 0, so
                // gross equals net.
                pesoBruto += it.nulo(24) ? it.numero(23) + it.numero(22) * it.numero(25) : it.numero(24);
                volumes += it.numero(22);
            }
            // The addends are already in cents; rounding the sums again removes the binary residue
            // that thousands of additions of decimals leave behind.
            produtos = round2(produtos);
            brutos = round2(brutos);
            descontos = round2(descontos);
            // Net products plus freight. The NF-e header shows the same amount in parts: gross
            // products, less the discount, plus freight.
            const double total = round2(round2(produtos + frete));
            numeroNota += 1;
            const double nota = chNota.proxima(), nfe = chNfe.proxima();
            // The summary counts the keys and does not compare their digits. An empty key is
            // written as null below, and COUNT(CHAVE_ACESSO) skips nulls, so a key that could not
            // be built shows up as a difference from the job.
            const QString chave = server::chaveAcesso(codigoUf, QDate::currentDate(), cnpj, 55, serie.toInt(), qint64(numeroNota), 1,
                                                      server::novoCodigoNumerico(qint64(numeroNota)));
            // The order's freight mode comes first; the load list's is used only when the order
            // has none.
            const bench::Valor modalidade = p.nulo(6) ? texto(r, 4) : texto(p, 6);
            // VALOR_PRODUTOS gets the gross sum here and the discount goes in its own column, null
            // when it is 0. The note written next stores the net sum in TOTAL_PRODUTOS instead.
            db.escreve(insNfe, {nfe, empresa, numeroNota, serie, esp, nota, valor(p, 14), valor(p, 14), texto(p, 15), transportadora,
                                bench::Valor::dia(dia), bench::Valor::dia(dia), total, brutos, pesoBruto, peso,
                                descricaoNatureza.isEmpty() ? bench::Valor() : bench::Valor(descricaoNatureza), modalidade, agora, usuario,
                                chave.isEmpty() ? bench::Valor() : bench::Valor(chave.toLatin1()), frete,
                                descontos == 0 ? bench::Valor() : bench::Valor(descontos)});
            db.escreve(insNota, {nota, nfe, numeroNota, serie, esp, empresa, romaneio, pedido, p.numero(1), transportadora, bench::Valor::dia(dia),
                                 bench::Valor::dia(dia), total, valor(p, 2), valor(p, 3), valor(p, 4), valor(p, 5), natureza, cfop, modalidade,
                                 texto(p, 7), placa, ufPlaca, volumes, peso, pesoBruto, produtos, frete, texto(p, 8), texto(p, 8), usuario, agora});
            for (size_t i = n.de; i < n.ate; ++i) {
                const bench::LinhaLida &it = itens[i];
                const double q = it.numero(21), vu = it.numero(26), desc = it.numero(27);
                // Must stay the same formula as in the first pass; a change to only one of them
                // would make the item rows disagree with the header totals.
                const double bruto = round2(q * vu), liquido = round2(q * (vu - vu * desc / 100.0));
                // Keys are handed out in row order, which leaves the run's items between the first
                // and the last key of the block. The lot update after the loop selects them by
                // that range.
                const double item = chItem.proxima(), itemNfe = chItemNfe.proxima();
                const int numeroItem = int(i - n.de + 1);
                const double pesoBrutoItem = it.nulo(24) ? it.numero(23) + it.numero(22) * it.numero(25) : it.numero(24);
                // VALOR_TOTAL is the net amount in this table and the gross one in the NF-e item,
                // so the summary's two item totals differ by the discounts. The unit is left null
                // for KG here, while the NF-e item writes it.
                db.escreve(insItem, {item, nota, it.numero(17), q, it.numero(23), it.numero(16), numeroItem,
                                     it.texto(20) == "KG" ? bench::Valor() : bench::Valor(it.texto(20)), it.numero(22), pesoBrutoItem, vu, liquido,
                                     cfop, desc == 0 ? bench::Valor() : bench::Valor(desc)});
                // Assigning the list resets the reused vector to the thirteen fixed values; the
                // resize then fills the tax columns with null values. Without the reset the row
                // would grow with every item.
                linhaNfe = {itemNfe, nfe, numeroItem, it.nulo(18) ? bench::Valor() : bench::Valor(numero(it.numero(18))), texto(it, 19), cfop,
                            it.texto(20), q, vu, bruto, round2(bruto - liquido) == 0 ? bench::Valor() : bench::Valor(round2(bruto - liquido)),
                            item, 0.0};
                linhaNfe.resize(linhaNfe.size() + impostos);  // no rule taxes these products
                db.escreve(insItemNfe, linhaNfe);
            }
            // The map already holds an entry for each order's condition, with at least one
            // instalment, so operator[] does not insert an empty list here.
            const std::vector<routines::ParcelaCondicao> &lista = parcelas[p.texto(3)];
            const std::vector<double> valores = routines::valoresParcelas(lista, total);
            for (size_t k = 0; k < lista.size(); ++k) {
                const double titulo = chTitulo.proxima();
                // Titles are numbered note-instalment, such as 12-1 and 12-2. The fine is copied
                // as the species' percentage, while the daily interest becomes an amount: 0.033
                // percent of 1,000.00 is 0.33. Due date and original due date start out equal.
                db.escreve(insTitulo, {titulo, empresa, empresa, valor(p, 4), conta, p.numero(1), valor(p, 5),
                                       numero(numeroNota) + '-' + QByteArray::number(int(k + 1)), bench::Valor::dia(dia),
                                       bench::Valor::dia(dia + lista[k].dias), bench::Valor::dia(dia + lista[k].dias), valores[k], multa,
                                       round2(valores[k] * mora / 100.0), usuario, agora, especieTitulo, empenho});
                // Written after its title and its note, whose keys it joins together with the
                // order's.
                db.escreve(insRelacao, {titulo, nota, pedido});
            }
            // Has to come before the load list's update, which closes the list only if its orders
            // are already 'F' or 'C'.
            db.escreve(faturaPedido, {bench::Valor::dia(dia), pedido});
        }
        // The order items' boxes to the note items that bill them, the numbering and the load list.
        if (quantosItens > 0)
            db.escreve(db.prepara("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = "
                                  "  (SELECT MIN(S.ID_ITEM_SAIDA_PRODUTO) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO S "
                                  "    WHERE S.SEQUENCIAL_ITEM_PEDIDO = NOVRA_VEN.ITEM_PEDIDO_LOTE.SEQUENCIAL_ITEM_PEDIDO "
                                  "      AND S.ID_ITEM_SAIDA_PRODUTO BETWEEN ? AND ?) "
                                  "WHERE ID_ITEM_SAIDA_PRODUTO IS NULL AND SEQUENCIAL_ITEM_PEDIDO IN "
                                  "  (SELECT S.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO S WHERE S.ID_ITEM_SAIDA_PRODUTO BETWEEN ? AND ?)"),
                       {chItem.chaves.front(), chItem.chaves.back(), chItem.chaves.front(), chItem.chaves.back()});
        // Inserts the company's counter row the first time and afterwards only ever raises it, so
        // a higher number already stored survives. The larger of two values is GREATEST in
        // PostgreSQL and the two-argument MAX in SQLite. After 1,000 notes from an empty table the
        // counter is 1,000.
        db.escreve(db.prepara(pg ? "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (?, ?) "
                                   "ON CONFLICT (CODIGO_EMPRESA) DO UPDATE SET SEQUENCIA_NOTA = GREATEST(COALESCE(NOVRA_MAT.NOTA_SAIDA_SEQUENCIA.SEQUENCIA_NOTA, 0), EXCLUDED.SEQUENCIA_NOTA)"
                                 : "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (?, ?) "
                                   "ON CONFLICT (CODIGO_EMPRESA) DO UPDATE SET SEQUENCIA_NOTA = MAX(COALESCE(SEQUENCIA_NOTA, 0), EXCLUDED.SEQUENCIA_NOTA)"),
                   {empresa, numeroNota});
        // Closes the load list only when no order is left in another situation; a null situation
        // counts as open. The key is bound twice, once for the list and once for its orders.
        db.escreve(db.prepara("UPDATE NOVRA_VEN.ROMANEIO SET SITUACAO = 'F' WHERE SEQUENCIAL_ROMANEIO = ? AND NOT EXISTS (SELECT 1 "
                              "FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = ? AND COALESCE(P.SITUACAO, ' ') NOT IN ('F', 'C'))"),
                   {romaneio, romaneio});
        // No commit follows. The transaction stays open for resumoPiso, and the caller rolls it
        // back.
        db.espera();
    }
};

// One server: the job and the floor alternately, each rolled back; false when they differ.
bool mede(const char *servidor, oracle::Session &s, bench::Raw &raw, const bench::Options &o, int pedidos, int itens)
{
    // Loaded once per server; the rounds below reuse it, since each ends with the load list
    // unbilled again.
    carrega(s, pedidos, itens);
    // The floor writes the session's user name into the creation columns.
    Piso piso{raw, s.userName().toUtf8()};
    std::vector<double> job, floor;
    std::vector<double> resumo, resumoDoPiso;
    // One untimed run of each first: both then run on prepared statements, as a workstation's
    // later billings do (--small times three).
    for (int r = -1; r < o.runs; ++r) {
        // Each half follows the same order: bill, read the summary while the rows are still there,
        // roll back. The job's rollback has to come before the floor starts, or the floor would
        // find the orders billed; on SQLite, where raw is a second connection to the same file,
        // the open write transaction would also block it.
        s.startTransaction();
        // Only the call itself is timed; the summary and the rollback stay outside the
        // measurement.
        const double j = bench::seconds([&] { s.exec(QStringLiteral("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;")); });
        resumo = resumoJob(s);
        s.rollback();
        const double f = bench::seconds([&] { piso(); });
        resumoDoPiso = resumoPiso(raw);
        raw.rollback();
        // Round -1 is run and thrown away, so five runs mean six rounds with five times kept. Its
        // summary is replaced by the next round's, and the comparison below looks at the last
        // round.
        if (r >= 0) {
            job.push_back(j);
            floor.push_back(f);
        }
    }
    bench::report(QStringLiteral("faturamento %1 (%2 pedidos x %3 itens)").arg(QLatin1String(servidor)).arg(pedidos).arg(itens),
                  bench::Pair{bench::median(job), bench::median(floor)},
                  QStringLiteral("raw reads and writes of the same rows, one transaction"), 1.5);
    // A refused command makes the floor do less work and the ratio meaningless, so a single one
    // fails the benchmark even if the sums agree.
    bool ok = raw.falhas == 0;
    if (!ok)
        std::fprintf(stderr, "faturamento %s: %d comandos do piso recusados\n", servidor, raw.falhas);
    // Guards the indexing that follows: elements 0 and 7 are read directly, and the loop uses one
    // index for both vectors.
    if (resumo.empty() || resumo.size() != resumoDoPiso.size())
        return false;
    // The job billed every order, and the floor wrote what the job wrote.
    if (resumo[0] != pedidos || resumo[7] != pedidos * itens) {
        // Checked against the loaded amounts and not only against the floor: if both sides billed
        // nothing, they would agree with each other and the run would still be worthless.
        std::fprintf(stderr, "faturamento %s: %g notas, %g itens (esperados %d, %d)\n", servidor, resumo[0], resumo[7], pedidos, pedidos * itens);
        ok = false;
    }
    // Half a cent of tolerance: sums over thousands of doubles may differ in their last bits
    // depending on the order of addition, while a real difference of one cent is still caught.
    for (size_t i = 0; i < resumo.size(); ++i)
        if (std::fabs(resumo[i] - resumoDoPiso[i]) > 0.005) {
            std::fprintf(stderr, "faturamento %s: %s %.2f no faturamento, %.2f no piso\n", servidor, kNomesResumo[i], resumo[i], resumoDoPiso[i]);
            ok = false;
        }
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    // --small changes only the number of orders; ten items per order stay, so the small run still
    // has the discounted product 3 in each order.
    const int pedidos = o.small ? 50 : 1000, itens = 10;
    bool ok = true;
    {
        // Declared first in the block and so destroyed last: the raw connection and the session
        // close the database file before the directory is deleted.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        // The server's schema on a fresh file (scripts and migrations, as the program builds it), the session its owner's.
        auto s = oracle::SqliteSession::create(path);
        // The tables must exist before mede, which starts by inserting into them.
        server::buildSchema(*s, false);
        bench::RawSqlite raw(path);
        // An attached database belongs to one SQLite connection, so the raw one has to attach the
        // .seq file itself, under the name seq.
        raw.exec(("ATTACH '" + path.toUtf8() + ".seq' AS seq").constData());
        // mede stands to the left of &&, so it runs in any case and an earlier failure is kept.
        ok = mede("embedded", *s, raw, o, pedidos, itens) && ok;
    }
    bench::PgDatabase pg;
    // Without a PostgreSQL server this half is skipped and ok stays as it was, so the exit code
    // then speaks for the embedded server alone.
    if (pg.available("faturamento on PostgreSQL")) {
        server::buildSchema(pg.session(), false);
        bench::RawPg raw(pg.raw());
        ok = mede("PostgreSQL", pg.session(), raw, o, pedidos, itens) && ok;
    }
    return ok ? 0 : 1;
}
