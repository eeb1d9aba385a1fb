// The import save groups the grid's rows of one material and remittance note into one item over
// plain values. It used to group them into an item dataset of the grid's fields, whose typed
// fields converted what they were given (texts cut to their size, an empty text Null, integers
// rounded) and were read back trimmed or as numbers. That grouping is kept here as the reference:
// on a grid that hits each of its rules and conversions both give the same items, every value an
// item row is made of compared with its type (the item rows are built from nothing else).
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/ImportacaoXmlGravacao.h"

#include "db/MemoryData.h"
#include "db/DatabaseError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using importacao_xml_grava::ItemAgrupado;
using importacao_xml_grava::RegrasDoAgrupamento;

// The former grouping through the item dataset, and the items read back from it.
std::vector<ItemAgrupado> pelaTabelaDeItens(TDataSet *g, const RegrasDoAgrupamento &regras, double &ultimoAlmoxarifado)
{
    using importacao_xml_grava::numero;
    using importacao_xml_grava::nuloSeVazio;
    using importacao_xml_grava::texto;
    // The item dataset lives just for this call. Every value is copied out into plain ItemAgrupado
    // objects before it goes.
    TRxMemoryData aux(nullptr);
    TDataSet *a = &aux;
    importacao_xml::CamposItens(&aux, true, true);
    aux.Open();
    // Both lookups go to the dataset's current row at the moment of the call, so what cg gives
    // changes with g->Next() and what ca writes lands in the row being appended.
    const auto cg = [&](const char *f) { return g->FieldByName(QString::fromLatin1(f)); };
    const auto ca = [&](const char *f) { return a->FieldByName(QString::fromLatin1(f)); };
    // The positions matter further down: soma[1] is the ST value, soma[4] and soma[5] are the PIS
    // and COFINS bases, soma[6] and soma[7] their values. Reordering this list means changing
    // those indexes too.
    const char *const somas[] = {"BaseCalculoIcmsST", "ValorIcmsST", "BaseCalculoIPI", "ValorIPI", "BaseCalculoPIS", "BaseCalculoCofins", "ValorPIS",
                                 "ValorCofins", "BaseCalculoIcms", "ValorIcms", "DescontoItem", "DespesasAcessorias", "ALIQUOTA_ICMS_ST_RETIDO",
                                 "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"};
    // taxas follows this order, so taxas[1] is the PIS rate and taxas[2] the COFINS rate.
    const char *const aliquotas[] = {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"};
    g->First();
    // One turn of this loop makes one item out of a run of neighbouring rows. Rows of the same
    // material and note that are not next to each other would make two items, so the grid must
    // come sorted.
    while (!g->Eof()) {
        // The key is compared as numbers, so a material code that is no number raises here or in
        // the inner loop's condition, whichever reads it first.
        const double material = numero(g, "ProdutoPara");
        const double remessa = numero(g, "SequencialNotaSaida");
        // This looks at the first row of the group alone, before the item is appended. A ticked
        // first row passes even with a quantity of zero.
        if (regras.conferirQuantidade && numero(g, "QuantidadeConvertida") == 0 && texto(g, "AgruparMaterial") != QLatin1String("S"))
            throw Exception(QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade esteja "
                                           "preenchida! Por Favor Verifique os itens!"));
        a->Append();
        // These come from the group's first row and pass through the item's typed fields, which is
        // where texts are cut and fractions rounded. QuantidadeConvertida is written again once
        // the group is summed.
        for (const char *f : {"id_item", "ProdutoPara", "ProdutoDescricao", "DescricaoProdutoPara", "FatorConversao", "QuantidadeConvertida", "QuantidadeCompra",
                              "AplicacaoDireta", "QtdeCxPc"})
            ca(f)->SetValue(cg(f)->Value());
        // The rule ids are the first row's; without the automatic taxes the three fields stay
        // Null.
        if (regras.impostoAutomatico)
            for (const char *f : {"id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI", "id_parametro_imp_ent_PISCOFINS"})
                ca(f)->SetValue(cg(f)->Value());
        // The note always splits the groups, but is stored on the item just under this rule.
        // Otherwise material 1001 still gives two items, both with a Null note.
        if (regras.apontaRemessa)
            ca("SequencialNotaSaida")->SetValue(cg("SequencialNotaSaida")->Value());
        // A CT-e fixes its rates here from the first row; an NF-e overwrites them on each row and
        // ends with the last one's. For 1001 of note 7 the ICMS rates are 18, 12 and 12, so a CT-e
        // gives 18 and an NF-e 12.
        double taxas[5] = {0, 0, 0, 0, 0};
        if (regras.cte)
            for (int i = 0; i < 5; ++i)
                taxas[i] = numero(g, aliquotas[i]);
        double soma[16] = {};
        double valor = 0, quantidade = 0, convertida = 0, reducao = 0;
        // Kept as a QVariant so that a Null format stays Null instead of turning into a zero.
        QVariant formatoUltimo;
        // The end test must come first, as it keeps the key from being read past the last row.
        // This condition also reads the first row of the next group.
        while (!g->Eof() && numero(g, "ProdutoPara") == material && numero(g, "SequencialNotaSaida") == remessa) {
            // The value is summed over ticked and unticked rows alike, unlike the quantities: 1002
            // gives 80 + 30 + 20 = 130.
            valor += numero(g, "ProdutoValor");
            if (texto(g, "AgruparMaterial") == QLatin1String("S")) {
                // A ticked row replaces the quantities gathered so far. In 1002 the unticked 8
                // becomes 3, and the second ticked row sets 3 again. This relies on the sort,
                // which puts "N" before "S": an unticked row coming later would add to the ticked
                // quantity.
                quantidade = numero(g, "ProdutoQtde");
                convertida = numero(g, "QuantidadeConvertida");
                // Both the item's warehouse and the one reported to the caller are left alone when
                // a ticked row has none.
                if (const double almoxarifado = numero(g, "CodigoAlmoxarifado"); almoxarifado > 0) {
                    ca("CodigoAlmoxarifado")->SetAsFloat(almoxarifado);
                    ultimoAlmoxarifado = almoxarifado;
                }
                // An empty unit must not wipe out the one already taken, so the text is tested
                // before it is written.
                for (const char *f : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque"})
                    if (!texto(g, f).isEmpty())
                        ca(f)->SetAsString(texto(g, f));
            } else {
                // Unticked rows add up: 1001 of note 7 gives 10 + 5.5 + 0.2 = 15.7.
                quantidade += numero(g, "ProdutoQtde");
                convertida += numero(g, "QuantidadeConvertida");
                // Copied as a value, so a Null warehouse on a later unticked row replaces an
                // earlier one, where a ticked row would have kept it.
                ca("CodigoAlmoxarifado")->SetValue(cg("CodigoAlmoxarifado")->Value());
                ultimoAlmoxarifado = numero(g, "CodigoAlmoxarifado");
                // The last unticked row wins here, Nulls included. ValorFrete is replaced and not
                // summed: the freights 2.5, 0 and 0 of 1001's note 7 leave 0. Ticked rows touch
                // neither the freight nor the CFOP and tax situations.
                for (const char *f : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque", "ValorFrete", "CfopPara", "IcmsPara", "CofinsPara", "IpiPara"})
                    ca(f)->SetValue(cg(f)->Value());
            }
            if (!regras.cte)
                for (int i = 0; i < 5; ++i)
                    taxas[i] = numero(g, aliquotas[i]);
            // The reduction is the last row's for a CT-e too, even though its rates are the first
            // row's.
            reducao = numero(g, "ReducaoIcms");
            for (int i = 0; i < 16; ++i)
                soma[i] += numero(g, somas[i]);
            // Must be read before Next(), which would already give the following row's format.
            formatoUltimo = cg("FORMATO_ICMS_ST_RETIDO")->Value();
            g->Next();
        }
        // The totals are written once the group is closed, replacing the first row's converted
        // quantity set after Append().
        ca("ProdutoValor")->SetAsFloat(valor);
        ca("ProdutoQtde")->SetAsFloat(quantidade);
        ca("QuantidadeConvertida")->SetAsFloat(convertida);
        for (int i = 0; i < 5; ++i)
            ca(aliquotas[i])->SetAsFloat(taxas[i]);
        ca("ReducaoIcms")->SetAsFloat(reducao);
        for (int i = 0; i < 16; ++i)
            ca(somas[i])->SetAsFloat(soma[i]);
        // A group with no quantity gets a unit price of 0 instead of a division by zero. For 1002
        // the price is 130 / 3, the ticked quantity dividing the value of all three rows.
        ca("ProdutoUnitario")->SetAsFloat(quantidade > 0 ? valor / quantidade : 0.0);
        // Under the automatic taxes the last row's format is taken as it is. Otherwise the rows'
        // formats are ignored: an ST value above zero gives 1, and none gives Null.
        if (regras.impostoAutomatico)
            ca("FORMATO_ICMS_ST_RETIDO")->SetValue(formatoUltimo);
        else if (soma[1] > 0)
            ca("FORMATO_ICMS_ST_RETIDO")->SetAsFloat(1);
        else
            ca("FORMATO_ICMS_ST_RETIDO")->Clear();
        // The test is on the group's sum, so one row with a PIS value is enough to keep the sum as
        // it stands: 1001 of note 7 stays at 1.65 though two of its rows have none. It has to
        // follow the loop that writes the sums, which would otherwise put the zero back.
        if (soma[6] == 0 && taxas[1] > 0)
            ca("ValorPIS")->SetAsFloat(taxas[1] * soma[4] / 100.0);
        // COFINS follows the same rule with its own rate and base; for 1003 that is 6.6 * 99.99 /
        // 100.
        if (soma[7] == 0 && taxas[2] > 0)
            ca("ValorCofins")->SetAsFloat(taxas[2] * soma[5] / 100.0);
        a->Post();
    }
    // Read back as the item rows were built from the dataset.
    std::vector<ItemAgrupado> itens;
    for (a->First(); !a->Eof(); a->Next()) {
        ItemAgrupado i;
        // Pairs of field name and member pointer, so that one loop reads all the texts. A member
        // missing from these tables would keep its default and show up as a difference in the
        // test.
        const std::pair<const char *, QString ItemAgrupado::*> textos[] = {
            {"ProdutoPara", &ItemAgrupado::produtoPara}, {"ProdutoDescricao", &ItemAgrupado::produtoDescricao},
            {"CfopPara", &ItemAgrupado::cfopPara},       {"IcmsPara", &ItemAgrupado::icmsPara},
            {"IpiPara", &ItemAgrupado::ipiPara},         {"CofinsPara", &ItemAgrupado::cofinsPara},
            {"UnidadeMaterial", &ItemAgrupado::unidadeMaterial}, {"UnidadeEstoque", &ItemAgrupado::unidadeEstoque},
        };
        for (const auto &t : textos)
            i.*t.second = texto(a, t.first);
        i.codigoAlmoxarifado = numero(a, "CodigoAlmoxarifado");
        i.sequencialNotaSaida = numero(a, "SequencialNotaSaida");
        // The same pairing for the numbers; numero gives a plain double, so a Null can no longer
        // be told apart in these members.
        const std::pair<const char *, double ItemAgrupado::*> numeros[] = {
            {"ProdutoValor", &ItemAgrupado::produtoValor}, {"ProdutoQtde", &ItemAgrupado::produtoQtde},
            {"QuantidadeConvertida", &ItemAgrupado::quantidadeConvertida}, {"ProdutoUnitario", &ItemAgrupado::produtoUnitario},
            {"ValorFrete", &ItemAgrupado::valorFrete}, {"ReducaoIcms", &ItemAgrupado::reducaoIcms},
            {"AliquotaIPI", &ItemAgrupado::aliquotaIpi}, {"AliquotaPis", &ItemAgrupado::aliquotaPis},
            {"AliquotaCofins", &ItemAgrupado::aliquotaCofins}, {"AliquotaIcms", &ItemAgrupado::aliquotaIcms},
            {"AliquotaIcmsST", &ItemAgrupado::aliquotaIcmsSt}, {"BaseCalculoIcmsST", &ItemAgrupado::baseIcmsSt},
            {"ValorIcmsST", &ItemAgrupado::valorIcmsSt}, {"BaseCalculoIPI", &ItemAgrupado::baseIpi},
            {"ValorIPI", &ItemAgrupado::valorIpi}, {"BaseCalculoPIS", &ItemAgrupado::basePis},
            {"BaseCalculoCofins", &ItemAgrupado::baseCofins}, {"ValorPIS", &ItemAgrupado::valorPis},
            {"ValorCofins", &ItemAgrupado::valorCofins}, {"BaseCalculoIcms", &ItemAgrupado::baseIcms},
            {"ValorIcms", &ItemAgrupado::valorIcms}, {"DescontoItem", &ItemAgrupado::descontoItem},
            {"DespesasAcessorias", &ItemAgrupado::despesasAcessorias},
        };
        for (const auto &n : numeros)
            i.*n.second = numero(a, n.first);
        // The withheld ST's values were read as the fields gave them.
        i.aliquotaIcmsStRetido = nuloSeVazio(a, "ALIQUOTA_ICMS_ST_RETIDO").toDouble();
        i.baseIcmsStRetido = nuloSeVazio(a, "BASE_CALCULO_ICMS_ST_RETIDO").toDouble();
        i.aliquotaRedIcmsStRetido = nuloSeVazio(a, "ALIQUOTA_RED_ICMS_ST_RETIDO").toDouble();
        i.valorIcmsStRetido = nuloSeVazio(a, "VALOR_ICMS_ST_RETIDO").toDouble();
        // Read as an integer: the 1.4 loaded for 1004 arrives as 1.
        i.aplicacaoDireta = a->FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger();
        // These five stay QVariants because a Null has a meaning of its own here and must not be
        // compared as 0.
        i.regraIcms = nuloSeVazio(a, "id_parametro_imp_ent_ICMS");
        i.regraIpi = nuloSeVazio(a, "id_parametro_imp_ent_IPI");
        i.regraPisCofins = nuloSeVazio(a, "id_parametro_imp_ent_PISCOFINS");
        i.quantidadeCaixa = nuloSeVazio(a, "QtdeCxPc");
        i.formatoIcmsStRetido = nuloSeVazio(a, "FORMATO_ICMS_ST_RETIDO");
        itens.push_back(i);
    }
    return itens;
}

// The type name goes in front of the value, so an integer 2 and a double 2 differ. Nulls of any
// type give the same text.
QString valor(const QVariant &v) { return v.isNull() ? QStringLiteral("Null") : QStringLiteral("%1 %2").arg(QLatin1String(v.typeName()), v.toString()); }

// Every value of an item, with its type where it may be Null.
QString descreve(const ItemAgrupado &i)
{
    QStringList t{i.produtoPara, i.produtoDescricao, i.cfopPara, i.icmsPara, i.ipiPara, i.cofinsPara, i.unidadeMaterial, i.unidadeEstoque};
    // Seventeen significant digits are enough to tell any two different doubles apart, so the
    // comparison allows no rounding difference between the two groupings.
    for (const double d : {i.codigoAlmoxarifado, i.sequencialNotaSaida, i.produtoValor, i.produtoQtde, i.quantidadeConvertida, i.produtoUnitario,
                           i.valorFrete, i.reducaoIcms, i.aliquotaIpi, i.aliquotaPis, i.aliquotaCofins, i.aliquotaIcms, i.aliquotaIcmsSt, i.baseIcmsSt,
                           i.valorIcmsSt, i.baseIpi, i.valorIpi, i.basePis, i.baseCofins, i.valorPis, i.valorCofins, i.baseIcms, i.valorIcms,
                           i.descontoItem, i.despesasAcessorias, i.aliquotaIcmsStRetido, i.baseIcmsStRetido, i.aliquotaRedIcmsStRetido,
                           i.valorIcmsStRetido})
        t << QString::number(d, 'g', 17);
    t << QString::number(i.aplicacaoDireta);
    for (const QVariant &v : {i.regraIcms, i.regraIpi, i.regraPisCofins, i.quantidadeCaixa, i.formatoIcmsStRetido})
        t << valor(v);
    return t.join(QLatin1Char('|'));
}

// The grid: every field of a row set as the loading sets it (through the grid's own fields).
struct Linha {
    const char *material, *agrupar;
    // QVariant lets a row hold a Null, or a value of another type than its field, such as 2.5 for
    // an integer one.
    QVariant remessa, almoxarifado, descricao, unidade, estoque, cfop, icms, ipi, cofins, caixa, aplicacao, formato, regra;
    double valor, quantidade, convertida, frete, aliquotaPis, valorPis, basePis, icmsSt, retido, reducao;
};

// Expects a dataset not yet given its fields, and leaves it open, filled and sorted.
void preenche(TRxMemoryData &g, const std::vector<Linha> &linhas)
{
    importacao_xml::CamposItens(&g, false, true);
    g.Open();
    // Ids start at 1 and follow the order of the list, before the sort.
    int id = 0;
    for (const Linha &l : linhas) {
        g.Append();
        // Going through SetValue makes the grid's own fields convert the value first, so both
        // groupings start from the converted one.
        const auto poe = [&](const char *f, const QVariant &v) { g.FieldByName(QString::fromLatin1(f))->SetValue(v); };
        poe("id_item", ++id);
        poe("ProdutoPara", QString::fromLatin1(l.material));
        poe("AgruparMaterial", QString::fromLatin1(l.agrupar));
        poe("SequencialNotaSaida", l.remessa);
        poe("CodigoAlmoxarifado", l.almoxarifado);
        poe("ProdutoDescricao", l.descricao);
        poe("DescricaoProdutoPara", l.descricao);
        poe("UnidadeMedida", l.unidade);
        poe("UnidadeMaterial", l.unidade);
        poe("UnidadeEstoque", l.estoque);
        poe("CfopPara", l.cfop);
        poe("IcmsPara", l.icms);
        poe("IpiPara", l.ipi);
        poe("CofinsPara", l.cofins);
        poe("QtdeCxPc", l.caixa);
        poe("AplicacaoDireta", l.aplicacao);
        poe("FORMATO_ICMS_ST_RETIDO", l.formato);
        poe("id_parametro_imp_ent_ICMS", l.regra);
        poe("id_parametro_imp_ent_IPI", l.regra);
        poe("id_parametro_imp_ent_PISCOFINS", l.regra);
        poe("ProdutoValor", l.valor);
        poe("ProdutoQtde", l.quantidade);
        poe("QuantidadeConvertida", l.convertida);
        poe("ValorFrete", l.frete);
        poe("AliquotaPis", l.aliquotaPis);
        // COFINS is always four times PIS in rate and value, so a row without a PIS value has no
        // COFINS value either and both computed cases are hit together.
        poe("AliquotaCofins", l.aliquotaPis * 4);
        poe("ValorPIS", l.valorPis);
        poe("ValorCofins", l.valorPis * 4);
        poe("BaseCalculoPIS", l.basePis);
        poe("BaseCalculoCofins", l.basePis);
        poe("ValorIcmsST", l.icmsSt);
        poe("BaseCalculoIcmsST", l.icmsSt * 10);
        poe("AliquotaIcmsST", l.icmsSt > 0 ? 18.0 : 0.0);
        poe("VALOR_ICMS_ST_RETIDO", l.retido);
        poe("BASE_CALCULO_ICMS_ST_RETIDO", l.retido * 5);
        // Tying the rate to the reduction gives 1001's note 7 rows of different rates, which is
        // what separates the first row's rates from the last row's.
        poe("AliquotaIcms", l.reducao > 0 ? 12.0 : 18.0);
        poe("ReducaoIcms", l.reducao);
        poe("ValorIcms", l.valor * 0.18);
        poe("BaseCalculoIcms", l.valor);
        poe("AliquotaIPI", l.frete > 0 ? 5.0 : 0.0);
        poe("ValorIPI", l.frete / 3);
        // Sevenths have no exact binary form, so their sum depends on the order of the additions
        // and a grouping that adds in another order can be caught.
        poe("DescontoItem", l.valor / 7);
        poe("DespesasAcessorias", 0.1);
        g.Post();
    }
    // The grouping depends on this order: materials together, and within a material the unticked
    // rows before the ticked ones.
    g.SortOnFields(QStringLiteral("ProdutoPara;AgruparMaterial;SequencialNotaSaida"));
}

const QVariant N;  // Null

// Material 1001 of two remittance notes (three rows, then one); 1002 a row and two ticked rows
// (one of its own warehouse, unit and CFOP, then one of warehouse 0 and no units); 1003 with a PIS and COFINS
// to be computed from the rate, an ST value and Nulls where a loading leaves them; 1004 with a
// description longer than its field and a fraction where an integer goes.
const QString kLonga = QStringLiteral("Picanha bovina resfriada embalada a vácuo, peça inteira");

// Returned by value so a test can change or add rows. The tests rely on positions: index 4 is
// 1002's unticked row and the last row is 1004.
std::vector<Linha> grade()
{
    const QString longa = kLonga;
    return {
        {"1001", "N", 7, 2.0, QStringLiteral("  Acém em cubos  "), QStringLiteral("KG "), QStringLiteral("KG"), QStringLiteral("1101"), QStringLiteral("000"),
         QStringLiteral("03"), QStringLiteral("50"), 3, 0, 1.0, 41.0, 100.0, 10.0, 10.0, 2.5, 1.65, 1.65, 100.0, 0.0, 0.0, 0.0},
        {"1001", "N", 7, 3.0, QStringLiteral("Acém"), QStringLiteral("CX"), QStringLiteral("CX"), QStringLiteral("1102"), QStringLiteral("020"),
         QStringLiteral("03"), QStringLiteral("50"), 4, 1, N, 41.0, 50.25, 5.5, 5.5, 0.0, 1.65, 0.0, 50.25, 0.0, 3.5, 33.33},
        {"1001", "N", 7, 3.0, QStringLiteral("Acém"), QStringLiteral("CX"), QStringLiteral("CX"), QStringLiteral("1102"), QStringLiteral("020"),
         QStringLiteral("03"), QStringLiteral("50"), 4, 1, 2.0, 42.0, 0.1, 0.2, 0.3, 0.0, 1.65, 0.0, 0.1, 0.0, 0.0, 33.33},
        {"1001", "N", 8, 2.0, QStringLiteral("Acém"), QStringLiteral("KG"), QStringLiteral("KG"), QStringLiteral("1101"), QStringLiteral("000"),
         QStringLiteral("03"), QStringLiteral("50"), N, 0, N, N, 12.0, 1.0, 1.0, 0.0, 0.0, 0.0, 12.0, 0.0, 0.0, 0.0},
        {"1002", "N", N, 4.0, QStringLiteral("Fraldinha"), QStringLiteral("KG"), QStringLiteral("KG"), QStringLiteral("1101"), QStringLiteral("000"),
         QStringLiteral("03"), QStringLiteral("50"), 2, 0, N, 43.0, 80.0, 8.0, 8.0, 1.0, 1.65, 1.32, 80.0, 0.0, 0.0, 0.0},
        {"1002", "S", N, 6.0, QStringLiteral("Fraldinha"), QStringLiteral("PC"), N, QStringLiteral("5101"), N, N, N, N, 0, N, 43.0, 30.0, 3.0, 4.0, 0.0,
         0.0, 0.0, 30.0, 0.0, 0.0, 0.0},
        {"1002", "S", N, 0.0, QStringLiteral("Fraldinha"), N, N, N, N, N, N, N, 0, N, 43.0, 20.0, 3.0, 4.0, 0.0, 0.0, 0.0, 20.0, 0.0, 0.0, 0.0},
        {"1003", "N", N, N, N, N, N, QStringLiteral("1101"), QStringLiteral("010"), QStringLiteral("03"), QStringLiteral("50"), N, N, N, N, 99.99, 9.0, 9.0,
         0.0, 1.65, 0.0, 99.99, 7.77, 0.0, 0.0},
        {"1004", "N", N, 1.0, longa, QStringLiteral("KG"), QStringLiteral("KG"), QStringLiteral("1101"), QStringLiteral("000"), QStringLiteral("03"),
         QStringLiteral("50"), 2.5, 1.4, 3.0, 44.0, 10.0, 1.0, 1.0, 0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 0.0},
    };
}

TEST(ImportacaoXmlAgrupamento, ItemsAreTheItemDatasetsValuesUnderEveryRule)
{
    // The rules change what an item holds, not how the rows are split, so five items are expected
    // in all four cases.
    const struct {
        const char *caso;
        RegrasDoAgrupamento regras;
        size_t itens;
    } casos[] = {
        {"an NF-e: the last row's rates, no rules, no remittances", {true, false, false, false}, 5},
        {"a CT-e under the automatic taxes: the first row's rates and the rules", {true, true, true, false}, 5},
        {"the remittance notes kept", {false, false, false, true}, 5},
        {"every rule at once", {true, true, true, true}, 5},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TRxMemoryData g(nullptr);
        preenche(g, grade());
        // No warehouse in the grid is -1, so a grouping that never set its result would differ
        // from the reference.
        double ultimoReferencia = -1, ultimo = -1;
        const std::vector<ItemAgrupado> referencia = pelaTabelaDeItens(&g, c.regras, ultimoReferencia);
        // The reference has left the grid at its end, so this call must find the first row by
        // itself.
        const std::vector<ItemAgrupado> itens = importacao_xml_grava::AgrupaItens(&g, c.regras, ultimo);
        // Checked against a fixed count first, so that two empty results could not pass as equal;
        // the sizes also guard the indexing below.
        ASSERT_EQ(referencia.size(), c.itens);
        ASSERT_EQ(itens.size(), referencia.size());
        for (size_t i = 0; i < itens.size(); ++i)
            EXPECT_EQ(descreve(itens[i]), descreve(referencia[i])) << "item " << i;
        EXPECT_EQ(ultimo, ultimoReferencia);
    }
    // What the grouping must show for the fixture, whatever the reference says: a ticked row of
    // warehouse 0 keeps the item's, and one without units keeps the item's units; the PIS of a
    // rate without a value is the rate on the base; a description is cut to its 40 characters.
    TRxMemoryData g(nullptr);
    preenche(g, grade());
    double ultimo = 0;
    const std::vector<ItemAgrupado> itens = importacao_xml_grava::AgrupaItens(&g, {true, false, false, false}, ultimo);
    ASSERT_EQ(itens.size(), 5u);  // 1001 of two remittance notes, 1002, 1003, 1004
    // The first row's text without its blanks; the later rows of the group say just "Acém".
    EXPECT_EQ(itens[0].produtoDescricao, QStringLiteral("Acém em cubos"));
    EXPECT_DOUBLE_EQ(itens[0].produtoValor, 100.0 + 50.25 + 0.1);
    EXPECT_DOUBLE_EQ(itens[1].produtoValor, 12.0);
    // The warehouse goes from 4 to 6 and stays there, since the last row's 0 is skipped.
    EXPECT_EQ(itens[2].codigoAlmoxarifado, 6.0);
    EXPECT_EQ(itens[2].unidadeMaterial, QStringLiteral("PC"));
    EXPECT_EQ(itens[2].unidadeEstoque, QStringLiteral("KG"));
    EXPECT_EQ(itens[2].cfopPara, QStringLiteral("1101"));  // a ticked row's CFOP is not the item's
    EXPECT_DOUBLE_EQ(itens[2].produtoQtde, 3.0);             // the ticked rows' own quantity
    EXPECT_DOUBLE_EQ(itens[2].produtoValor, 80.0 + 20.0 + 30.0);
    EXPECT_DOUBLE_EQ(itens[3].valorPis, 1.65 * 99.99 / 100.0);
    // The row's own format is Null; the 1 comes from its ST value of 7.77.
    EXPECT_EQ(itens[3].formatoIcmsStRetido, QVariant(1.0));
    EXPECT_FALSE(itens[3].quantidadeCaixa.isValid());
    // Forty characters end inside "vácuo", leaving "vácu".
    EXPECT_EQ(itens[4].produtoDescricao, kLonga.left(40).trimmed());
    // In the default rounding mode a half goes to the even neighbour, so 2.5 gives 2 and not 3.
    EXPECT_EQ(itens[4].quantidadeCaixa, QVariant(int(std::nearbyint(2.5))));  // rounded as the integer field rounds
    EXPECT_EQ(itens[4].aplicacaoDireta, 1);
    // The warehouse of 1004, the last item in the grid's order.
    EXPECT_EQ(ultimo, 1.0);
}

TEST(ImportacaoXmlAgrupamento, ARowWithoutQuantityIsRefusedAsBefore)
{
    std::vector<Linha> linhas = grade();
    // The group still has ticked rows with a quantity of 4, but the check looks at its first row,
    // so the item is refused.
    linhas[4].convertida = 0;  // 1002's first row, not ticked
    for (const bool conferir : {true, false}) {
        SCOPED_TRACE(conferir);
        TRxMemoryData g(nullptr);
        preenche(g, linhas);
        double ultimo = 0;
        const RegrasDoAgrupamento regras{conferir, false, false, false};
        if (conferir) {
            EXPECT_THROW(pelaTabelaDeItens(&g, regras, ultimo), Exception);
            try {
                // Called inside a try instead of EXPECT_THROW because the message is checked as
                // well.
                importacao_xml_grava::AgrupaItens(&g, regras, ultimo);
                ADD_FAILURE() << "no refusal";
            } catch (const Exception &e) {
                EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Atenção! Existem itens sem quantidade informada!")));
            }
        } else {
            // With the check off, the same zero quantity is accepted and no item is lost.
            EXPECT_EQ(importacao_xml_grava::AgrupaItens(&g, regras, ultimo).size(), 5u);
        }
    }
}

}  // namespace

namespace {

// A material code that is no number passes the grid's read for the checks and is refused where
// the grouping reads it as a number, after the refusals of the rows before it, with the
// reference's own message.
TEST(ImportacaoXmlAgrupamento, AMaterialCodeThatIsNoNumberIsRefusedWhereTheGroupingReadsIt)
{
    // Turns a step into the text of its refusal, so two groupings can be compared by message. The
    // text for a step that does not throw is one the tests can tell from a real refusal.
    const auto recusa = [](const std::function<void()> &passo) {
        try {
            passo();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("no refusal");
    };
    for (const bool semQuantidadeAntes : {false, true}) {
        SCOPED_TRACE(semQuantidadeAntes);
        std::vector<Linha> linhas = grade();
        Linha x = linhas.back();
        // Sorting last, it is met once 1004's row has been added up, when the inner loop tests
        // whether the next row belongs to the same group.
        x.material = "X9";  // after every digit in the grid's order
        linhas.push_back(x);
        if (semQuantidadeAntes)
            linhas[4].convertida = 0;
        TRxMemoryData g(nullptr);
        preenche(g, linhas);
        const RegrasDoAgrupamento regras{true, false, false, false};
        double ultimo = 0;
        importacao_xml_grava::GradeDaNota lida;
        // Reading the grid must accept the code; the refusal belongs to the grouping, so that an
        // earlier row's refusal can come first.
        EXPECT_NO_THROW(lida = importacao_xml_grava::LeGrade(&g));
        ASSERT_EQ(lida.linhas.size(), linhas.size());
        const QString esperada = recusa([&] { pelaTabelaDeItens(&g, regras, ultimo); });
        // With 1002 lacking its quantity, that message comes before the one about X9; without
        // that, the refusal must be another.
        EXPECT_EQ(esperada.startsWith(QStringLiteral("Atenção! Existem itens sem quantidade informada!")), semQuantidadeAntes) << esperada.toStdString();
        EXPECT_NE(esperada, QStringLiteral("no refusal"));
        // This overload takes the rows already read by LeGrade instead of the dataset, and must
        // stop at the same point with the same text.
        EXPECT_EQ(recusa([&] { importacao_xml_grava::AgrupaItens(lida, regras, ultimo); }), esperada);
    }
}

}  // namespace
