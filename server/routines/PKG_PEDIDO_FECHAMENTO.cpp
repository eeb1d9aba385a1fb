// NOVRA_VEN.PKG_PEDIDO, the routines around closing an order:
//   VALIDAR_PEDIDO (order) -> the first reason the order cannot be closed, Null when it can;
//   GERA_PEDIDO_DISTRIBUICAO_REDE (order): an approved store-chain order becomes one order per
//     store (SEQUENCIAL_PEDIDO_ORIGEM = the order) with the quantities of its distribution rows,
//     and is cancelled; an order awaiting approval stays as it is (approval generates it);
//   DESFAZ_PEDIDO_DISTRIB_REDE (order): removes the unbilled orders a distribution generated;
//   BUSCA_VALOR_PRE_AUTORIZACAO (order) -> the amount a card pre-authorises: the items' value plus
//     the order's pre-authorisation share;
//   ATUALIZA_PERC_PRE_AUTORIZACAO (order): the order takes its charge species' share;
//   INSERIR_NOTIFICACAO_LINK_PGTO (order): queues the e-mail with the payment link to the client's
//     addresses, from the species' template ("#NUMERO_PEDIDO#", "#URL_LINK#", "#VALOR#" replaced).
#include "oracle/Functions.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QDateTime>

using namespace oracle;

namespace {

// Binds the routine's first argument, the order key, as :p; statements run with this map must use
// that name.
QVariantMap pedido(const Args &a) { return {{QStringLiteral("p"), a.value(0)}}; }

// Each item's value as the order list shows it: unit items of a product weighed in kilograms by
// their average weight.
const char *const kValorItens =
    "SELECT NVL(SUM(ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'\n"
    "                          THEN NVL(I.QUANTIDADE, 0) * NVL(NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0)\n"
    "                          ELSE NVL(I.QUANTIDADE, 0) END * NVL(I.VALOR_UNITARIO, 0), 2)), 0)\n"
    "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :p AND NVL(I.ROTULO, ' ') <> 'CANCELADO'";

// Runs the checks from the header to the items and returns at the first failure, so their order
// decides which message the user sees. It only reads, and can be called repeatedly without effect
// on the order.
QVariant validar(Session &s, Args &a)
{
    const db::ExecResult r = s.exec(QStringLiteral("SELECT SITUACAO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO,\n"
                                                   "       SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, NUMERO_PEDIDO\n"
                                                   "  FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"),
                                    pedido(a));
    if (r.result.rows.empty())
        return QStringLiteral("Pedido não encontrado.");
    const auto &p = r.result.rows[0];
    const QString numero = p[7].toString();
    if (p[0].toString() == QLatin1String("C"))
        return QStringLiteral("O pedido %1 está cancelado e não pode ser fechado.").arg(numero);
    if (p[0].toString() == QLatin1String("F"))
        return QStringLiteral("O pedido %1 já foi faturado.").arg(numero);
    // The positions match the columns of the SELECT above: 1 is the client, 6 the charge species.
    // Slot 0 is empty because column 0 is the situation, checked separately. Reordering the SELECT
    // without this list would name the wrong field. With a client of 10 and a Null agent, the loop
    // stops at i = 2 and asks for "o agente".
    const char *const faltas[] = {nullptr, "o cliente", "o agente", "a categoria", "a tabela de preço", "a condição de pagamento", "a espécie de cobrança"};
    // Zero counts as missing, just like Null.
    for (int i = 1; i <= 6; ++i)
        if (p[i].isNull() || p[i].toDouble() == 0)
            return QStringLiteral("Pedido %1 incompleto: informe %2.").arg(numero, QString::fromUtf8(faltas[i]));
    // Cancelled items are left out, so an order whose items are all cancelled is reported as
    // having none, and a zero price on a cancelled item does not block closing.
    const db::ExecResult itens = s.exec(QStringLiteral("SELECT PR.CODIGO_PRODUTO, NVL(I.QUANTIDADE, 0), NVL(I.VALOR_UNITARIO, 0)\n"
                                                       "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                                       " WHERE I.SEQUENCIAL_PEDIDO = :p AND NVL(I.ROTULO, ' ') <> 'CANCELADO' ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
                                        pedido(a));
    if (itens.result.rows.empty())
        return QStringLiteral("O pedido %1 não possui itens.").arg(numero);
    for (const auto &i : itens.result.rows)
        if (i[1].toDouble() <= 0 || i[2].toDouble() <= 0)
            return QStringLiteral("O produto %1 do pedido %2 está com quantidade ou valor unitário zerado.").arg(i[0].toString(), numero);
    return QVariant();
}

// Each of up to 50 store slots in the distribution rows becomes one order. If an item has
// QUANTIDADE_1 = 10 and QUANTIDADE_2 = 5 with both clients filled, the result is two orders, one
// with 10 of the product and the other with 5; the remaining slots yield nothing. The source order
// is cancelled only after all slots have been handled.
void geraDistribuicao(Session &s, Args &a)
{
    const QVariantMap b = pedido(a);
    const db::ExecResult r = s.exec(QStringLiteral("SELECT NVL(DISTRIBUICAO_REDE, 0), SITUACAO, SEQUENCIAL_PEDIDO_ORIGEM FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"), b);
    // Continues only for an order flagged for distribution, in situation 'A' and without an origin
    // of its own. The last condition keeps a generated order from being distributed in turn.
    if (r.result.rows.empty() || r.result.rows[0][0].toInt() != 1 || r.result.rows[0][1].toString() != QLatin1String("A") || !r.result.rows[0][2].isNull())
        return;
    // Any order already generated from this one stops the run, so a second call does not duplicate
    // the stores' orders.
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :p"), b).toInt() > 0)
        return;
    bool gerou = false;
    for (int n = 1; n <= 50; ++n) {
        // The slot number is part of the column names, which cannot be bound, so they are put into
        // the text; they come only from the loop counter.
        const QString cliente = QStringLiteral("D.CODIGO_CLIENTE_%1").arg(n), quantidade = QStringLiteral("D.QUANTIDADE_%1").arg(n);
        const db::ExecResult linhas = s.exec(QStringLiteral("SELECT %1, I.SEQUENCIAL_ITEM_PEDIDO, %2 FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
                                                            "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO\n"
                                                            " WHERE I.SEQUENCIAL_PEDIDO = :p AND %1 IS NOT NULL AND NVL(%2, 0) > 0 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO")
                                                 .arg(cliente, quantidade),
                                             b);
        // An unused slot is skipped before nextVal, so it consumes no order key. Gaps between
        // slots are allowed, hence continue and not break.
        if (linhas.result.rows.empty())
            continue;
        const double novo = s.nextVal(QStringLiteral("NOVRA_VEN.SQ_PEDIDO"));
        // The client is taken from the slot's first row and applies to the whole new order, so a
        // slot is expected to hold the same store in every item's row.
        const QVariantMap nb{{QStringLiteral("p"), a.value(0)}, {QStringLiteral("n"), novo}, {QStringLiteral("c"), linhas.result.rows[0][0]}};
        // The new key serves as the order number too. The order starts in situation 'A', closed
        // and with DISTRIBUICAO_REDE 0; the rest of the listed columns come from the source order,
        // and columns not listed here are not carried over.
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_PEDIDO_ORIGEM, CODIGO_CLIENTE, CODIGO_EMPRESA,\n"
                              "  CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA,\n"
                              "  SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, DATA_ENTREGA, TIPO_FRETE, CODIGO_MODALIDADE_FRETE, USUARIO_DIGITACAO, SITUACAO, FECHADO,\n"
                              "  DISTRIBUICAO_REDE, MERCADO)\n"
                              "SELECT :n, :n, SEQUENCIAL_PEDIDO, :c, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO,\n"
                              "  SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, DATA_ENTREGA, TIPO_FRETE,\n"
                              "  CODIGO_MODALIDADE_FRETE, USER, 'A', 1, 0, MERCADO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"),
               nb);
        // Product, unit and prices come from the source item; only the quantity is the store's,
        // and it is also recorded as the original quantity.
        for (const auto &l : linhas.result.rows)
            s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE,\n"
                                  "  QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, MODO_EMBARQUE, PESO_MEDIO_ESTOQUE, SEQUENCIAL_TABELA_PRECO, EXPEDIDO)\n"
                                  "SELECT :id, :n, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, :q, :q, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, MODO_EMBARQUE,\n"
                                  "  PESO_MEDIO_ESTOQUE, SEQUENCIAL_TABELA_PRECO, 0 FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :i"),
                   {{QStringLiteral("id"), s.nextVal(QStringLiteral("NOVRA_VEN.SQ_ITEM_PEDIDO"))},
                    {QStringLiteral("n"), novo},
                    {QStringLiteral("q"), l[2]},
                    {QStringLiteral("i"), l[1]}});
        gerou = true;
    }
    // When no slot had a client with a positive quantity, nothing replaces the order and it keeps
    // its situation.
    if (gerou)
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE WHERE SEQUENCIAL_PEDIDO = :p"), b);
}

// Works on the generated orders only; the source order's row is not changed, including its
// situation.
void desfazDistribuicao(Session &s, Args &a)
{
    const QVariantMap b = pedido(a);
    // NVL lets an order with a Null situation be removed too: in SQL, NULL <> 'F' is not true and
    // would leave it out.
    const QString filhos = QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :p AND NVL(SITUACAO, ' ') <> 'F'");
    // Items go first because the subquery finds them through the order rows that the next DELETE
    // removes. Both statements must keep the same condition, or items would be deleted from an
    // order that stays.
    s.exec(QStringLiteral("DELETE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (%1)").arg(filhos), b);
    s.exec(QStringLiteral("DELETE FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :p AND NVL(SITUACAO, ' ') <> 'F'"), b);
}

// Adds the share as a percentage on top of the items' value: 200.00 with a share of 15 gives 200 *
// 1.15 = 230.00. Takes the key itself rather than Args so that the registered function and the
// e-mail text use the same calculation.
double valorPreAutorizacao(Session &s, const QVariant &p)
{
    const QVariantMap b{{QStringLiteral("p"), p}};
    const double itens = s.scalar(QString::fromLatin1(kValorItens), b).toDouble();
    const double perc = s.scalar(QStringLiteral("SELECT NVL(PERC_PRE_AUTORIZACAO, 0) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"), b).toDouble();
    // Rounding comes once, after the share is applied: 99.99 with 10 gives 109.989, returned as
    // 109.99.
    return roundHalfAway(itens * (1 + perc / 100.0), 2);
}

// Gathers order, client and template in one row, collects the addresses, fills in the texts and
// inserts a single notification row. Sending is not done here; the row is written with ENVIADO 0.
void notificaLink(Session &s, Args &a)
{
    // The LEFT JOINs keep the order when its species has no template, and the default texts below
    // are used. The join to the client is an inner one, so an order without a matching client
    // queues nothing.
    const db::ExecResult r = s.exec(QStringLiteral("SELECT P.NUMERO_PEDIDO, P.URL_LINK, P.CODIGO_EMPRESA, C.ID_ENTIDADE, T.ASSUNTO, T.MENSAGEM, T.ID_PROCESSO_NOTIFICACAO,\n"
                                                   "       PN.REMETENTE_DEFAULT\n"
                                                   "  FROM NOVRA_VEN.PEDIDO P\n"
                                                   "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                                   "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
                                                   "  LEFT JOIN NOVRA.AUTO_TEXTO T ON T.ID_AUTO_TEXTO = E.ID_AUTO_TEXTO_INTEGRACAO\n"
                                                   "  LEFT JOIN NOVRA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = T.ID_PROCESSO_NOTIFICACAO\n"
                                                   " WHERE P.SEQUENCIAL_PEDIDO = :p"),
                                    pedido(a));
    if (r.result.rows.empty())
        return;
    const auto &p = r.result.rows[0];
    // A link that is Null or only blanks ends the routine, since the message would have nothing to
    // point to.
    if (p[1].toString().trimmed().isEmpty())
        return;
    QStringList destinos;
    // Addresses of type 'FI' come first, then 'FA', then the others, and this order is kept in the
    // recipient list. An address repeated under several types is added once, compared after
    // trimming but with case respected.
    for (const auto &e : s.exec(QStringLiteral("SELECT EMAIL FROM NOVRA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :e AND EMAIL IS NOT NULL\n"
                                               " ORDER BY CASE TIPO_MAIL WHEN 'FI' THEN 0 WHEN 'FA' THEN 1 ELSE 2 END, ID_ENTIDADE_EMAIL"),
                                {{QStringLiteral("e"), p[3]}})
                             .result.rows)
        if (!destinos.contains(e[0].toString().trimmed()))
            destinos << e[0].toString().trimmed();
    // Fixed two decimals with a decimal comma and no thousands separator: 1234.5 becomes
    // "1234,50".
    const QString valor = QString::number(valorPreAutorizacao(s, a.value(0)), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    // Takes the text by value because replace changes the string in place; the template itself
    // stays as it was. "Pedido #NUMERO_PEDIDO#" for order 123 becomes "Pedido 123", and a text
    // without markers passes unchanged.
    auto preenche = [&](QString t) {
        return t.replace(QLatin1String("#NUMERO_PEDIDO#"), p[0].toString()).replace(QLatin1String("#URL_LINK#"), p[1].toString()).replace(QLatin1String("#VALOR#"), valor);
    };
    // The default texts carry the same markers as a template, so they also have to go through
    // preenche. Subject and message fall back independently of each other.
    const QString assunto = p[4].isNull() ? QStringLiteral("Link de pagamento do pedido #NUMERO_PEDIDO#") : p[4].toString();
    const QString mensagem = p[5].isNull() ? QStringLiteral("Pague o pedido #NUMERO_PEDIDO# (R$ #VALOR#) pelo link: #URL_LINK#") : p[5].toString();
    // TABELA and CHAVE tie the notification to its order. Without a template, the process and
    // sender are bound as Null.
    s.exec(QStringLiteral("INSERT INTO NOVRA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO,\n"
                          "  ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)\n"
                          "VALUES (:id, :proc, SYSDATE, USER, 'E', :rem, :dest, :ass, :msg, 0, 'NOVRA_VEN.PEDIDO', :chave, :emp)"),
           {{QStringLiteral("id"), s.nextVal(QStringLiteral("NOVRA.SQ_NOTIFICACAO"))},
            {QStringLiteral("proc"), p[6]},
            {QStringLiteral("rem"), p[7]},
            {QStringLiteral("dest"), destinos.join(QLatin1Char(';'))},
            {QStringLiteral("ass"), preenche(assunto)},
            {QStringLiteral("msg"), preenche(mensagem)},
            {QStringLiteral("chave"), a.value(0).toString()},
            {QStringLiteral("emp"), p[2]}});
}

// Registration happens while this constant is initialised. The void routines are wrapped in
// lambdas that return a Null QVariant, because a registered body has to return one; validar
// already has that shape and is passed directly.
const bool registered = [] {
    const QString pacote = QStringLiteral("NOVRA_VEN.PKG_PEDIDO.");
    registerFunction(pacote + QStringLiteral("VALIDAR_PEDIDO"), validar);
    registerProcedure(pacote + QStringLiteral("GERA_PEDIDO_DISTRIBUICAO_REDE"), [](Session &s, Args &a) -> QVariant {
        geraDistribuicao(s, a);
        return QVariant();
    });
    registerProcedure(pacote + QStringLiteral("DESFAZ_PEDIDO_DISTRIB_REDE"), [](Session &s, Args &a) -> QVariant {
        desfazDistribuicao(s, a);
        return QVariant();
    });
    registerFunction(pacote + QStringLiteral("BUSCA_VALOR_PRE_AUTORIZACAO"), [](Session &s, Args &a) -> QVariant { return valorPreAutorizacao(s, a.value(0)); });
    registerProcedure(pacote + QStringLiteral("ATUALIZA_PERC_PRE_AUTORIZACAO"), [](Session &s, Args &a) -> QVariant {
        // Copies the species' share onto the order, and valorPreAutorizacao reads that copy. After
        // a change of species or of its share, this must run before the amount is asked for. An
        // order with no matching species gets Null, which the calculation treats as 0.
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET PERC_PRE_AUTORIZACAO = (SELECT E.PERC_PRE_AUTORIZACAO FROM NOVRA_FIN.ESPECIE_COBRANCA E\n"
                              "  WHERE E.ID_ESPECIE_COBRANCA = NOVRA_VEN.PEDIDO.ID_ESPECIE_COBRANCA) WHERE SEQUENCIAL_PEDIDO = :p"),
               pedido(a));
        return QVariant();
    });
    registerProcedure(pacote + QStringLiteral("INSERIR_NOTIFICACAO_LINK_PGTO"), [](Session &s, Args &a) -> QVariant {
        notificaLink(s, a);
        return QVariant();
    });
    return true;
}();

}  // namespace
