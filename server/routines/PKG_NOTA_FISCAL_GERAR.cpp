// NOVRA_NFE.PKG_NOTA_FISCAL.GERAR_NFE and NOVRA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE: rebuild a note's
// NF-e row and its items' NF-e rows from the document they come from, so that the document views
// read what that document holds now. Only outgoing notes ("F": NOVRA_MAT.NOTA_SAIDA with its
// NOVRA_VEN.ITEM_SAIDA_PRODUTO) are kept in this database; every other origin is refused by name.
// What the outgoing note does not hold (fiscal classification, taxes, volumes, texts) stays as it was.
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "routines/ImpostosItem.h"

using namespace oracle;

namespace {

// Two registered procedures refresh stored NF-e data from an outgoing note: one rewrites the
// header row, the other rewrites a single item row, has its taxes computed again and then re-sums
// the header. Both check the origin here first, and both go through notaFiscalDaSaida, which finds
// the NF-e row and stops settled documents before anything is written. The header procedure does
// not touch items and the item procedure takes one item per call, so refreshing a whole note needs
// one header call plus one call for each item. Refusals are raised as application errors, and no
// code here commits or rolls back.
QString origemOuErro(const Args &a)
{
    // Normalised before the comparison, so " f " passes as "F". A null argument becomes an empty
    // string and is reported as missing rather than as an unknown origin. GERAR_NFE stores the
    // returned text in ORIGEM, so the column receives the normalised letter.
    const QString origem = a.value(1, "P_ORIGEM").toString().trimmed().toUpper();
    if (origem.isEmpty())
        raiseApplicationError(20001, QStringLiteral("Origem da nota não informada."));
    if (origem != QLatin1String("F"))
        raiseApplicationError(20001, QStringLiteral("Não é possível gerar a NF-e de origem \"%1\": os documentos dessa origem não são mantidos nesta base.")
                                         .arg(origem));
    return origem;
}

// Fifteen significant digits keep a large key whole: 1234567 prints as "1234567", where Qt's
// default of six digits would print "1.23457e+06". A null value prints as "0".
QString numero(const QVariant &v) { return QString::number(v.toDouble(), 'g', 15); }

// The NF-e row of an outgoing note; refused when the service has already settled it.
double notaFiscalDaSaida(Session &s, const QVariant &sequencialSaida)
{
    // The lookup starts from the outgoing note and follows its ID_NOTA_FISCAL, so the inner join
    // gives no row both when the note does not exist and when it has no NF-e linked. The columns
    // are read below by position: 0 id, 1 situation, 2 document number.
    const db::ExecResult r = s.exec(QStringLiteral("SELECT NF.ID_NOTA_FISCAL, NF.SITUACAO, NF.NUMERO_DOCUMENTO FROM NOVRA_MAT.NOTA_SAIDA NS "
                                                   "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
                                                   " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s"),
                                    {{QStringLiteral("s"), sequencialSaida.toDouble()}});
    if (r.result.rows.empty())
        raiseApplicationError(20001, QStringLiteral("A nota de saída %1 não tem NF-e.").arg(numero(sequencialSaida)));
    const std::vector<QVariant> &nf = r.result.rows[0];
    // A null situation becomes an empty string, matches none of the three settled letters and lets
    // the rebuild go on.
    const QString situacao = nf.at(1).toString();
    // An authorised, cancelled or denied document is the service's record: it is not rewritten.
    if (situacao == QLatin1String("A") || situacao == QLatin1String("C") || situacao == QLatin1String("G"))
        raiseApplicationError(20002, QStringLiteral("A NF-e %1 está %2 e não pode ser gerada novamente.")
                                         .arg(nf.at(2).toString(), situacao == QLatin1String("A")   ? QStringLiteral("autorizada")
                                                                   : situacao == QLatin1String("C") ? QStringLiteral("cancelada")
                                                                                                    : QStringLiteral("denegada")));
    return nf.at(0).toDouble();
}

// The item's taxes again, by the one computation billing uses: what the sales item says (its
// situation, ICMS rate and reduction), else its rules, else what the NF-e item held.
void recalculaImpostos(Session &s, const QVariant &itemNota, const QVariant &itemSaida)
{
    // The left joins keep the NF-e item in the result even when the sales item or its note is not
    // found; the sales columns are then null and the later fallbacks apply. The aliases ending in
    // SAIDA matter because the row is turned into a map by column name: without them the sales
    // item's ALIQUOTA_ICMS and ALIQUOTA_REDUCAO would collide with names read from the NF-e item.
    const db::ExecResult r = s.exec(QStringLiteral("SELECT I.*, NF.CODIGO_EMPRESA EMPRESA_NOTA, NS.SEQUENCIAL_CATEGORIA_PEDIDO, NS.CODIGO_CLIENTE, "
                                                   "  S.SEQUENCIAL_PRODUTO, S.CODIGO_SITUACAO_TRIBUTARIA, S.ALIQUOTA_ICMS ALIQUOTA_ICMS_SAIDA, "
                                                   "  S.ALIQUOTA_REDUCAO REDUCAO_SAIDA "
                                                   "  FROM NOVRA_NFE.ITEM_NOTA I "
                                                   "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL "
                                                   "  LEFT JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO S ON S.ID_ITEM_SAIDA_PRODUTO = :s "
                                                   "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA "
                                                   " WHERE I.ID_ITEM_NOTA = :t"),
                                    {{QStringLiteral("t"), itemNota}, {QStringLiteral("s"), itemSaida}});
    if (r.result.rows.empty())
        return;
    // Keys are upper-cased so that the lookups below do not depend on the case the driver reports.
    // Inserting a repeated name replaces the earlier value.
    QVariantMap i;
    for (size_t c = 0; c < r.result.columns.size(); ++c)
        i.insert(r.result.columns[c].name.toUpper(), r.result.rows[0][c]);
    // A column that is not in the row gives an invalid QVariant, which vazio counts as blank, so
    // it behaves like a null column.
    auto v = [&](const char *c) { return i.value(QString::fromLatin1(c)); };
    // Blank means null or whitespace only. Zero is a real value: a stored rate of 0 stops the
    // search for a fallback.
    auto vazio = [](const QVariant &x) { return !x.isValid() || x.isNull() || x.toString().trimmed().isEmpty(); };
    // The cache lives for this call alone, so nothing in it carries over from one item to the
    // next.
    server::CacheImpostos cache;
    server::RegraImpostos regra = server::regraImpostos(s, cache, v("EMPRESA_NOTA").toDouble(), v("SEQUENCIAL_PRODUTO"), v("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                                        v("CODIGO_CLIENTE").toDouble());
    // Returns the first option that is not blank, in the order written, or an invalid QVariant
    // when they all are. The order of each list below is therefore its order of precedence.
    auto primeiro = [&](std::initializer_list<QVariant> opcoes) {
        for (const QVariant &x : opcoes)
            if (!vazio(x))
                return x;
        return QVariant();
    };
    // Three levels apply to these fields: sales item, then rule, then stored NF-e item. With a
    // blank situation on the sale, "00" in the rule and "20" on the NF-e item, the result is "00".
    regra.cstIcms = primeiro({v("CODIGO_SITUACAO_TRIBUTARIA"), regra.cstIcms, v("CST_ICMS")}).toString().trimmed();
    // A rate of 0 on the sales item wins over 18 in the rule and 12 on the NF-e item, because zero
    // is not blank.
    regra.aliquotaIcms = primeiro({v("ALIQUOTA_ICMS_SAIDA"), regra.aliquotaIcms, v("ALIQUOTA_ICMS")});
    regra.reducao = primeiro({v("REDUCAO_SAIDA"), regra.reducao, v("ALIQUOTA_REDUCAO")});
    // These fields have no sales-item level: each pairs a field of regra with the NF-e column that
    // fills it when the rule leaves it blank. The pointers refer to the local regra, so the table
    // must not outlive it. A new fallback of this kind needs only another pair here.
    const std::pair<QVariant *, const char *> guardados[] = {
        {&regra.mvaSt, "MVA_ST"}, {&regra.aliquotaSt, "ALIQUOTA_ICMS_ST"}, {&regra.reducaoSt, "REDUCAO_BC_ST"}, {&regra.aliquotaFcp, "ALIQUOTA_FCP"},
        {&regra.aliquotaFcpSt, "ALIQUOTA_FCP_ST"}, {&regra.diferimento, "PERCENTUAL_DIFERIMENTO"}, {&regra.codigoBeneficio, "CODIGO_BENEFICIO"},
        {&regra.ncm, "NCM"}, {&regra.cest, "CEST"}, {&regra.extipi, "EXTIPI"}, {&regra.origem, "ORIGEM_MERCADORIA"},
        {&regra.enquadramentoIpi, "CODIGO_ENQUADRAMENTO_IPI"}, {&regra.aliquotaIpi, "ALIQUOTA_IPI"}, {&regra.aliquotaPis, "ALIQUOTA_PIS"},
        {&regra.aliquotaCofins, "ALIQUOTA_COFINS"}, {&regra.aliquotaUfDestino, "ALIQUOTA_ICMS_UF_DESTINO"},
        {&regra.aliquotaFcpUfDestino, "ALIQUOTA_FCP_UF_DESTINO"}};
    for (const auto &[campo, coluna] : guardados)
        *campo = primeiro({*campo, v(coluna)});
    // The three situations follow the same rule-then-item order but are stored as trimmed text, so
    // they stay out of the pointer table. Blank at both levels gives an empty string.
    regra.cstIpi = primeiro({regra.cstIpi, v("CST_IPI")}).toString().trimmed();
    regra.cstPis = primeiro({regra.cstPis, v("CST_PIS")}).toString().trimmed();
    regra.cstCofins = primeiro({regra.cstCofins, v("CST_COFINS")}).toString().trimmed();
    // An item that already holds a destination-state ICMS value keeps the split on even if the
    // rule does not ask for it. A stored 0 is enough, since only null or blank text counts as
    // empty.
    regra.partilha = regra.partilha || !vazio(v("VALOR_ICMS_UF_DESTINO"));
    server::ValoresItem valores;
    // VALOR_TOTAL is read from the row as it stands now, so the caller must have written the new
    // quantity and total first. Null amounts here and below count as 0.
    valores.valor = v("VALOR_TOTAL").toDouble();
    valores.desconto = v("VALOR_DESCONTO").toDouble();
    valores.frete = v("VALOR_FRETE").toDouble();
    valores.seguro = v("VALOR_SEGURO").toDouble();
    valores.outros = v("VALOR_OUTROS").toDouble();
    valores.quantidade = v("QUANTIDADE").toDouble();
    const server::Impostos imp = server::calculaImpostos(regra, valores);
    QStringList sets;
    QVariantMap binds{{QStringLiteral("t"), itemNota}};
    // The column list and imp.valores are parallel: index c must mean the same tax in both, or a
    // value lands in the wrong column.
    const auto &colunas = server::colunasImpostos();
    for (size_t c = 0; c < colunas.size(); ++c) {
        const QString coluna = QString::fromLatin1(colunas[c]);
        // Retained ICMS without entries to read it from keeps what the item held.
        const bool retido = coluna == QLatin1String("BASE_ICMS_ST_RETIDO") || coluna == QLatin1String("VALOR_ICMS_ST_RETIDO");
        // Column names cannot be bound, so they go into the text while the values stay binds. At
        // index 4 an ordinary column X gives "X = :v4", which clears X when the computed value is
        // null; a retained column gives "X = NVL(:v4, X)", which leaves it alone.
        sets << (retido ? QStringLiteral("%1 = NVL(:v%2, %1)") : QStringLiteral("%1 = :v%2")).arg(coluna).arg(c);
        binds.insert(QStringLiteral("v%1").arg(c), imp.valores[c]);
    }
    s.exec(QStringLiteral("UPDATE NOVRA_NFE.ITEM_NOTA SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID_ITEM_NOTA = :t"), binds);
}

// The initialiser of this constant runs the lambda while the program's static objects are set up,
// which registers both procedures without an explicit call. The value itself carries no
// information.
const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_NFE.PKG_NOTA_FISCAL.GERAR_NFE"), [](Session &s, Args &a) -> QVariant {
        const QVariant sequencial = a.value(0, "P_SEQUENCIAL_NOTA");
        const QString origem = origemOuErro(a);
        if (sequencial.isNull())
            raiseApplicationError(20001, QStringLiteral("Nota de saída não informada."));
        // A separate existence test lets an unknown note and a note without an NF-e give different
        // messages; notaFiscalDaSaida alone cannot tell them apart.
        if (s.exec(QStringLiteral("SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :s"), {{QStringLiteral("s"), sequencial.toDouble()}})
                .result.rows.empty())
            raiseApplicationError(20001, QStringLiteral("Nota de saída %1 não encontrada.").arg(numero(sequencial)));
        // This must precede the update, since it is what refuses a settled document. The weight
        // below follows the same rule as the other values: SUM over no items is null, so NVL keeps
        // the stored PESO_LIQUIDO.
        const double id = notaFiscalDaSaida(s, sequencial);
        // Each value the outgoing note holds replaces the stored one; a value it lacks keeps the stored one.
        s.exec(QStringLiteral(
                   "UPDATE NOVRA_NFE.NOTA_FISCAL SET "
                   "  ORIGEM = :o, SEQUENCIAL_NOTA = :s, TIPO_DOCUMENTO = 1, "
                   "  CODIGO_EMPRESA = NVL((SELECT NS.CODIGO_EMPRESA FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), CODIGO_EMPRESA), "
                   "  NUMERO_DOCUMENTO = NVL((SELECT NS.NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), NUMERO_DOCUMENTO), "
                   "  SERIE = NVL((SELECT NS.SERIE FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), SERIE), "
                   "  ESPECIE = NVL((SELECT NS.ESPECIE FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), ESPECIE), "
                   "  DATA_EMISSAO = NVL((SELECT NS.DATA_EMISSAO FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), DATA_EMISSAO), "
                   "  DATA_SAIDA_ENTRADA = NVL((SELECT NS.DATA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), DATA_SAIDA_ENTRADA), "
                   "  VALOR_TOTAL = NVL((SELECT NS.VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), VALOR_TOTAL), "
                   "  SEQUENCIAL_TRANSPORTADORA = NVL((SELECT NS.SEQUENCIAL_TRANSPORTADORA FROM NOVRA_MAT.NOTA_SAIDA NS "
                   "                                    WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), SEQUENCIAL_TRANSPORTADORA), "
                   "  CODIGO_CLIENTE_DEST = NVL((SELECT NS.CODIGO_CLIENTE FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), CODIGO_CLIENTE_DEST), "
                   "  NOME_DEST = NVL((SELECT C.RAZAO_SOCIAL FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
                   "                   WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), NOME_DEST), "
                   "  ID_ENTIDADE_DEST = NVL((SELECT C.ID_ENTIDADE FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
                   "                          WHERE NS.SEQUENCIAL_NOTA_SAIDA = :s), ID_ENTIDADE_DEST), "
                   "  PESO_LIQUIDO = NVL((SELECT SUM(I.PESO) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :s), PESO_LIQUIDO) "
                   "WHERE ID_NOTA_FISCAL = :n"),
               {{QStringLiteral("o"), origem}, {QStringLiteral("s"), sequencial.toDouble()}, {QStringLiteral("n"), id}});
        return QVariant();
    });

    // The order of the steps matters: find and link the NF-e item, write its quantity, derive the
    // total from that quantity, compute taxes from the total, then sum the items into the header.
    registerProcedure(QStringLiteral("NOVRA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE"), [](Session &s, Args &a) -> QVariant {
        const QVariant item = a.value(0, "P_SEQUENCIAL_ITEM");
        // Called for its check only; the origin is not written to the item.
        origemOuErro(a);
        // The left join lets an item whose product is not found through; its code and description
        // are then null and the stored ones are kept.
        const db::ExecResult r = s.exec(QStringLiteral("SELECT I.SEQUENCIAL_NOTA_SAIDA, I.QUANTIDADE, P.CODIGO_PRODUTO, P.DESCRICAO "
                                                       "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I "
                                                       "  LEFT JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                                                       " WHERE I.ID_ITEM_SAIDA_PRODUTO = :i"),
                                        {{QStringLiteral("i"), item.toDouble()}});
        // The query has already run with a null key converted to 0, so the null test is repeated
        // here to refuse the call whatever that search returned.
        if (item.isNull() || r.result.rows.empty())
            raiseApplicationError(20001, QStringLiteral("Item de nota de saída %1 não encontrado.").arg(numero(item)));
        const std::vector<QVariant> &saida = r.result.rows[0];
        const double id = notaFiscalDaSaida(s, saida.at(0));
        // The code is turned into plain digits for comparison with CODIGO_PRODUTO. An empty string
        // marks a product without a code and rules out the search by product below.
        const QString codigo = saida.at(2).isNull() ? QString() : numero(saida.at(2));
        // The NF-e item generated from this sales item; before the link existed, the note's first
        // unlinked item of the same product.
        QVariant itemNota = s.scalar(QStringLiteral("SELECT ID_ITEM_NOTA FROM NOVRA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :n AND ID_ITEM_SAIDA_PRODUTO = :i"),
                                     {{QStringLiteral("n"), id}, {QStringLiteral("i"), item.toDouble()}});
        // Linking makes repeated products work: if NF-e items 1 and 2 hold the same product, the
        // first sales item processed takes item 1 and links it, and the next finds only item 2
        // unlinked. The pairing therefore follows the order of the calls. MIN over the id settles
        // a repeated item number and gives null when nothing matches.
        if (itemNota.isNull() && !codigo.isEmpty())
            itemNota = s.scalar(QStringLiteral("SELECT MIN(ID_ITEM_NOTA) FROM NOVRA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :n AND CODIGO_PRODUTO = :c "
                                               "AND ID_ITEM_SAIDA_PRODUTO IS NULL AND NUMERO_ITEM = (SELECT MIN(X.NUMERO_ITEM) FROM NOVRA_NFE.ITEM_NOTA X "
                                               "WHERE X.ID_NOTA_FISCAL = :n AND X.CODIGO_PRODUTO = :c AND X.ID_ITEM_SAIDA_PRODUTO IS NULL)"),
                                {{QStringLiteral("n"), id}, {QStringLiteral("c"), codigo}});
        // A new item's classification and taxes come from the fiscal rules, which this database does not hold.
        if (itemNota.isNull())
            raiseApplicationError(20003, QStringLiteral("O item %1 da nota de saída não tem item na NF-e de onde tirar a classificação fiscal e os impostos.")
                                             .arg(numero(item)));
        // One set of binds serves both updates below, though the second reads only :t. A null
        // quantity, code or description makes NVL keep the stored value.
        const QVariantMap binds = {{QStringLiteral("i"), item.toDouble()},
                                   {QStringLiteral("t"), itemNota},
                                   {QStringLiteral("q"), saida.at(1)},
                                   {QStringLiteral("c"), codigo.isEmpty() ? QVariant() : QVariant(codigo)},
                                   {QStringLiteral("d"), saida.at(3)}};
        // The total follows the quantity at the stored unit price; the ICMS base keeps its share of the total.
        s.exec(QStringLiteral("UPDATE NOVRA_NFE.ITEM_NOTA SET ID_ITEM_SAIDA_PRODUTO = :i, QUANTIDADE = NVL(:q, QUANTIDADE), "
                              "  CODIGO_PRODUTO = NVL(:c, CODIGO_PRODUTO), DESCRICAO = NVL(:d, DESCRICAO) WHERE ID_ITEM_NOTA = :t"),
               binds);
        // Kept apart from the previous update because SET expressions read the row's old values.
        // With the quantity going from 3 to 5 at 12.50, this gives 62.50; in a single statement it
        // would give 37.50. Items without a unit price or quantity keep their total.
        s.exec(QStringLiteral("UPDATE NOVRA_NFE.ITEM_NOTA SET "
                              "  VALOR_TOTAL = CASE WHEN VALOR_UNITARIO IS NULL OR QUANTIDADE IS NULL THEN VALOR_TOTAL ELSE ROUND(QUANTIDADE * VALOR_UNITARIO, 2) END "
                              "WHERE ID_ITEM_NOTA = :t AND VALOR_UNITARIO IS NOT NULL AND QUANTIDADE IS NOT NULL"),
               binds);
        // Runs between the total it reads and the header sums that read the item rows. In those
        // sums a header field that is null stays null; otherwise items of 62.50 and 40.00 give a
        // VALOR_PRODUTOS of 102.50.
        recalculaImpostos(s, itemNota, item);
        // The header totals that were stored follow their items.
        s.exec(QStringLiteral(
                   "UPDATE NOVRA_NFE.NOTA_FISCAL SET "
                   "  VALOR_PRODUTOS = CASE WHEN VALOR_PRODUTOS IS NULL THEN NULL ELSE "
                   "                   (SELECT SUM(I.VALOR_TOTAL) FROM NOVRA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :n) END, "
                   "  BASE_ICMS = CASE WHEN BASE_ICMS IS NULL THEN NULL ELSE "
                   "              NVL((SELECT SUM(I.BASE_ICMS) FROM NOVRA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :n), BASE_ICMS) END, "
                   "  VALOR_ICMS = CASE WHEN VALOR_ICMS IS NULL THEN NULL ELSE "
                   "               NVL((SELECT SUM(I.VALOR_ICMS) FROM NOVRA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :n), VALOR_ICMS) END "
                   "WHERE ID_NOTA_FISCAL = :n"),
               {{QStringLiteral("n"), id}});
        return QVariant();
    });
    return true;
}();

}  // namespace
