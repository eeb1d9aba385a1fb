/*
 * Works out the Brazilian taxes of one sale item in two stages. regraImpostos gathers the rates
 * and tax situations for a company, product, order category and customer from the database,
 * keeping both rows and finished rules in the caller's cache. calculaImpostos then applies such a
 * rule to the item's amounts without touching the database. Its result is a row of values whose
 * positions follow one shared column list, so names and values must stay aligned. Inside the
 * calculation IPI comes before ICMS and ICMS before substitution, because each later step uses the
 * earlier amounts.
 */
#include "routines/ImpostosItem.h"

#include "oracle/Session.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

using namespace oracle;

namespace server {

namespace {

// Database rounding to cents: halves away from zero (a product such as 60 x 0.12 is 7.1999...).
double r2(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-7 : -1e-7)) / 100.0; }

// A value counts as present when its text is not blank, so a rate of 0 is present while null and
// spaces are not. Many branches below depend on this difference.
bool tem(const QVariant &v) { return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty(); }

// The position in this list is the position in Impostos::valores. The name index and the size of
// each result come from it, so a new column is added here and filled by name.
const std::vector<const char *> kColunas = {
    "CST_ICMS", "ALIQUOTA_ICMS", "ALIQUOTA_REDUCAO", "MODALIDADE_BC", "BASE_ICMS", "VALOR_ICMS", "BASE_FCP", "ALIQUOTA_FCP", "VALOR_FCP",
    "VALOR_ICMS_OPERACAO", "PERCENTUAL_DIFERIMENTO", "VALOR_ICMS_DIFERIDO", "MODALIDADE_BC_ST", "MVA_ST", "REDUCAO_BC_ST", "BASE_ICMS_ST",
    "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST", "BASE_FCP_ST", "ALIQUOTA_FCP_ST", "VALOR_FCP_ST", "BASE_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO",
    "ALIQUOTA_CONSUMIDOR_FINAL", "CODIGO_BENEFICIO", "NCM", "CEST", "EXTIPI", "ORIGEM_MERCADORIA", "CST_IPI", "CODIGO_ENQUADRAMENTO_IPI",
    "BASE_IPI", "ALIQUOTA_IPI", "VALOR_IPI", "CST_PIS", "BASE_PIS", "ALIQUOTA_PIS", "VALOR_PIS", "CST_COFINS", "BASE_COFINS",
    "ALIQUOTA_COFINS", "VALOR_COFINS", "BASE_ICMS_UF_DESTINO", "BASE_FCP_UF_DESTINO", "ALIQUOTA_FCP_UF_DESTINO", "ALIQUOTA_ICMS_UF_DESTINO",
    "ALIQUOTA_ICMS_INTERESTADUAL", "PERCENTUAL_PARTILHA", "VALOR_FCP_UF_DESTINO", "VALOR_ICMS_UF_DESTINO", "VALOR_ICMS_UF_REMETENTE"};

// Finds a column by the text of its name, not by the pointer's address; -1 means the name is not
// in the list.
int indice(const char *coluna)
{
    // Built once, on the first call. The keys are views of string literals, which last as long as
    // the program.
    static const std::unordered_map<std::string_view, int> indices = [] {
        std::unordered_map<std::string_view, int> m;
        for (size_t i = 0; i < kColunas.size(); ++i)
            m.emplace(kColunas[i], int(i));
        return m;
    }();
    const auto it = indices.find(coluna);
    return it == indices.end() ? -1 : it->second;
}

// Collects the result by column name. All slots exist from the start, so a column that no step
// fills stays empty.
class Saida {
public:
    Saida() { m_i.valores.resize(kColunas.size()); }
    // The name must be one from kColunas, since its index goes straight to the slot. Blank values
    // are stored as empty, zeros are kept.
    void poe(const char *coluna, const QVariant &v) { m_i.valores[size_t(indice(coluna))] = tem(v) ? v : QVariant(); }
    // Moves the result out, so it is called once, after the last poe.
    Impostos pronto() { return std::move(m_i); }

private:
    Impostos m_i;
};

// The situations whose PIS/COFINS is a rate on the item's value; from 49 on, when a rate is given.
bool pisCofinsPorAliquota(const QString &cst, const QVariant &aliquota)
{
    if (cst == QLatin1String("01") || cst == QLatin1String("02"))
        return tem(aliquota);
    // Situation 04 gives false even with a rate, so only its code is written; 99 with a rate is
    // calculated.
    return cst.toInt() >= 49 && tem(aliquota);
}

QString digitos(const QVariant &v)
{
    QString s;
    for (const QChar c : v.toString())
        if (c.isDigit())
            s += c;
    return s;
}

}  // namespace

const std::vector<const char *> &colunasImpostos() { return kColunas; }

// An unknown name, or a result whose values were never sized, gives an empty value.
QVariant Impostos::valor(const char *coluna) const
{
    const int i = indice(coluna);
    return i < 0 || size_t(i) >= valores.size() ? QVariant() : valores[size_t(i)];
}

// Fills only the columns that the item's tax situation calls for; the others stay empty, which is
// different from zero. Amounts are rounded to cents at each stage, so the written bases and values
// agree with one another.
Impostos calculaImpostos(const RegraImpostos &r, const ValoresItem &item)
{
    // An item no rule taxes (nothing configured for it): every column empty.
    if (r.cstIcms.isEmpty() && r.cstIpi.isEmpty() && r.cstPis.isEmpty() && r.cstCofins.isEmpty() && !tem(r.ncm) && !tem(r.cest) &&
        !tem(r.extipi) && !tem(r.origem) && !tem(r.codigoBeneficio)) {
        // The empty result still has a slot for every column, so it lines up with colunasImpostos
        // like any other.
        Impostos vazio;
        vazio.valores.resize(kColunas.size());
        return vazio;
    }
    Saida o;
    // A value of 100 with a discount of 10 and freight of 5 gives 95. It stays unrounded here;
    // each use rounds its own result.
    const double operacao = item.valor - item.desconto + item.frete + item.seguro + item.outros;
    const QString cst = r.cstIcms.trimmed();
    // The last two characters choose the calculation, so "060" and "60" act alike, while CST_ICMS
    // receives the full code.
    const QString cst2 = cst.right(2);
    o.poe("CST_ICMS", cst.isEmpty() ? QVariant() : QVariant(cst));
    o.poe("CODIGO_BENEFICIO", r.codigoBeneficio);
    // Punctuation is removed before the cut, so "8708.29.99" gives "87082999".
    o.poe("NCM", digitos(r.ncm).left(8));
    o.poe("CEST", digitos(r.cest));
    o.poe("EXTIPI", r.extipi);
    o.poe("ORIGEM_MERCADORIA", r.origem);

    // IPI first: the substitution base carries it.
    double ipi = 0;
    const QString cstIpi = r.cstIpi.trimmed();
    if (!cstIpi.isEmpty()) {
        o.poe("CST_IPI", cstIpi);
        o.poe("CODIGO_ENQUADRAMENTO_IPI", r.enquadramentoIpi);
        const bool tributado = cstIpi == QLatin1String("00") || cstIpi == QLatin1String("49") || cstIpi == QLatin1String("50") || cstIpi == QLatin1String("99");
        // A rate of zero still writes the base and a zero value. Without a taxed situation or a
        // rate, ipi stays 0 and adds nothing to the later bases.
        if (tributado && tem(r.aliquotaIpi)) {
            ipi = r2(operacao * r.aliquotaIpi.toDouble() / 100.0);
            o.poe("BASE_IPI", r2(operacao));
            o.poe("ALIQUOTA_IPI", r.aliquotaIpi.toDouble());
            o.poe("VALOR_IPI", ipi);
        }
    }

    // The item's own ICMS.
    double icms = 0, fcp = 0;
    const bool proprio = cst2 == QLatin1String("00") || cst2 == QLatin1String("10") || cst2 == QLatin1String("20") || cst2 == QLatin1String("51") ||
                         cst2 == QLatin1String("70") || cst2 == QLatin1String("90");
    // Situation 90 needs a rate above zero; the others are also calculated at rate zero, giving a
    // base and a zero value.
    if (proprio && tem(r.aliquotaIcms) && (cst2 != QLatin1String("90") || r.aliquotaIcms.toDouble() > 0)) {
        // Situations 00 and 10 ignore a configured reduction and use the full operation.
        const bool reduz = (cst2 == QLatin1String("20") || cst2 == QLatin1String("51") || cst2 == QLatin1String("70") || cst2 == QLatin1String("90")) &&
                           r.reducao.toDouble() > 0;
        // An operation of 1000 reduced by 33.33% gives a base of 666.70, and at 18% the ICMS is
        // 120.01. The tax is taken from the rounded base.
        const double base = reduz ? r2(operacao * (1.0 - r.reducao.toDouble() / 100.0)) : r2(operacao);
        icms = r2(base * r.aliquotaIcms.toDouble() / 100.0);
        o.poe("MODALIDADE_BC", 3);
        o.poe("BASE_ICMS", base);
        o.poe("ALIQUOTA_ICMS", r.aliquotaIcms.toDouble());
        if (reduz)
            o.poe("ALIQUOTA_REDUCAO", r.reducao.toDouble());
        // With ICMS of 180 and a deferral of 33.33%, 59.99 is deferred and 120.01 remains as
        // VALOR_ICMS. VALOR_ICMS_OPERACAO is written first because icms is then overwritten.
        if (cst2 == QLatin1String("51") && r.diferimento.toDouble() > 0) {
            const double diferido = r2(icms * r.diferimento.toDouble() / 100.0);
            o.poe("VALOR_ICMS_OPERACAO", icms);
            o.poe("PERCENTUAL_DIFERIMENTO", r.diferimento.toDouble());
            o.poe("VALOR_ICMS_DIFERIDO", diferido);
            icms = r2(icms - diferido);
        }
        o.poe("VALOR_ICMS", icms);
        if (r.aliquotaFcp.toDouble() > 0) {
            // The FCP uses the same base as the ICMS, after its reduction, and is not lowered by
            // the deferral. It is kept for the substitution FCP below.
            fcp = r2(base * r.aliquotaFcp.toDouble() / 100.0);
            o.poe("BASE_FCP", base);
            o.poe("ALIQUOTA_FCP", r.aliquotaFcp.toDouble());
            o.poe("VALOR_FCP", fcp);
        }
    }

    // Substitution charged on this sale: the margin on the operation and its IPI, less the own ICMS.
    const bool substituicao = cst2 == QLatin1String("10") || cst2 == QLatin1String("30") || cst2 == QLatin1String("70") || cst2 == QLatin1String("90");
    // Both the rate and the margin must be present; a margin of 0 is enough and leaves the base
    // without an increase.
    if (substituicao && tem(r.aliquotaSt) && tem(r.mvaSt)) {
        // An operation of 1000 with IPI of 100 and a margin of 40% gives a base of 1540. The
        // reduction applies after the margin, and rounding comes last.
        double base = (operacao + ipi) * (1.0 + r.mvaSt.toDouble() / 100.0);
        if (r.reducaoSt.toDouble() > 0)
            base *= 1.0 - r.reducaoSt.toDouble() / 100.0;
        base = r2(base);
        o.poe("MODALIDADE_BC_ST", 4);
        o.poe("MVA_ST", r.mvaSt.toDouble());
        if (r.reducaoSt.toDouble() > 0)
            o.poe("REDUCAO_BC_ST", r.reducaoSt.toDouble());
        o.poe("BASE_ICMS_ST", base);
        o.poe("ALIQUOTA_ICMS_ST", r.aliquotaSt.toDouble());
        // At 18% the base of 1540 gives 277.20; less an own ICMS of 180, 97.20 is charged. In
        // situation 30 no own ICMS was calculated, so nothing is deducted. The value stops at zero
        // when the own ICMS is larger.
        o.poe("VALOR_ICMS_ST", std::max(0.0, r2(r2(base * r.aliquotaSt.toDouble() / 100.0) - icms)));
        if (r.aliquotaFcpSt.toDouble() > 0) {
            o.poe("BASE_FCP_ST", base);
            o.poe("ALIQUOTA_FCP_ST", r.aliquotaFcpSt.toDouble());
            o.poe("VALOR_FCP_ST", std::max(0.0, r2(r2(base * r.aliquotaFcpSt.toDouble() / 100.0) - fcp)));
        }
    }

    // Substitution retained before: the entries' base and value per unit, for the quantity sold.
    if (cst2 == QLatin1String("60") && r.calculaRetido && tem(r.baseRetidaUnitaria) && tem(r.icmsRetidoUnitario)) {
        o.poe("BASE_ICMS_ST_RETIDO", r2(item.quantidade * r.baseRetidaUnitaria.toDouble()));
        o.poe("VALOR_ICMS_ST_RETIDO", r2(item.quantidade * r.icmsRetidoUnitario.toDouble()));
        if (tem(r.aliquotaSt))
            o.poe("ALIQUOTA_CONSUMIDOR_FINAL", r.aliquotaSt.toDouble());
    }

    // PIS and COFINS.
    auto contribuicao = [&](const QString &situacao, const QVariant &aliquota, const char *cstCol, const char *baseCol, const char *aliqCol,
                            const char *valorCol) {
        const QString c = situacao.trimmed();
        if (c.isEmpty())
            return;
        o.poe(cstCol, c);
        if (!pisCofinsPorAliquota(c, aliquota))
            return;
        o.poe(baseCol, r2(operacao));
        o.poe(aliqCol, aliquota.toDouble());
        o.poe(valorCol, r2(operacao * aliquota.toDouble() / 100.0));
    };
    contribuicao(r.cstPis, r.aliquotaPis, "CST_PIS", "BASE_PIS", "ALIQUOTA_PIS", "VALOR_PIS");
    contribuicao(r.cstCofins, r.aliquotaCofins, "CST_COFINS", "BASE_COFINS", "ALIQUOTA_COFINS", "VALOR_COFINS");

    // The destination state's share of an interstate sale to a final consumer: the difference
    // between its internal rate and the interstate rate, on the operation with its IPI.
    if (r.partilha && tem(r.aliquotaUfDestino) && tem(r.aliquotaIcms) && proprio) {
        // This base includes the IPI and ignores the ICMS reduction, so it can differ from
        // BASE_ICMS.
        const double base = r2(operacao + ipi);
        const double interna = r.aliquotaUfDestino.toDouble(), interestadual = r.aliquotaIcms.toDouble();
        const double aliquotaFcp = r.aliquotaFcpUfDestino.toDouble();
        o.poe("BASE_ICMS_UF_DESTINO", base);
        o.poe("BASE_FCP_UF_DESTINO", base);
        o.poe("ALIQUOTA_FCP_UF_DESTINO", aliquotaFcp);
        o.poe("ALIQUOTA_ICMS_UF_DESTINO", interna);
        o.poe("ALIQUOTA_ICMS_INTERESTADUAL", interestadual);
        // The destination receives the whole difference, which is why the sender's value is
        // written as zero.
        o.poe("PERCENTUAL_PARTILHA", 100.0);
        o.poe("VALOR_FCP_UF_DESTINO", r2(base * aliquotaFcp / 100.0));
        // A base of 1000 with 18% internal and 12% interstate gives 60.00. An internal rate below
        // the interstate one gives zero.
        o.poe("VALOR_ICMS_UF_DESTINO", std::max(0.0, r2(base * (interna - interestadual) / 100.0)));
        o.poe("VALOR_ICMS_UF_REMETENTE", 0.0);
    }
    Impostos i = o.pronto();
    // A zero that the computation gave is a value, not an absence.
    for (const char *c : {"VALOR_ICMS_UF_REMETENTE", "ALIQUOTA_FCP_UF_DESTINO", "VALOR_FCP_UF_DESTINO"})
        if (r.partilha && tem(r.aliquotaUfDestino) && tem(r.aliquotaIcms) && proprio && i.valor(c).isNull())
            i.valores[size_t(indice(c))] = 0.0;
    return i;
}

// Returns a reference to the entry held in the cache, so the cache must outlive its use. Changes
// in the database are not seen for a combination already cached.
const RegraImpostos &regraImpostos(Session &s, CacheImpostos &cache, double empresa, const QVariant &produto, const QVariant &categoria, double cliente)
{
    // All four values take part, since the customer decides the state and the category selects the
    // ICMS row.
    const ChaveRegra chaveRegra{empresa, produto.toDouble(), categoria.toDouble(), cliente};
    if (auto it = cache.regras.constFind(chaveRegra); it != cache.regras.constEnd())
        return *it;
    RegraImpostos r;
    // A row read once per call for the same binds, known by what it is read for.
    auto linha = [&](const char *leitura, const QString &sql, const QVariantMap &binds) {
        // The label separates reads that have equal binds, such as company 5 and customer 5. The
        // map is walked in order of bind name, so the same binds give the same key.
        QString chave = QLatin1String(leitura);
        for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
            chave += QLatin1Char('|') + it.value().toString();
        if (auto it = cache.linhas.constFind(chave); it != cache.linhas.constEnd())
            return *it;
        const db::ExecResult x = s.exec(sql, binds);
        QVariantMap m;
        // Only the first row is used. When none exists the empty map is cached too, so the query
        // is not repeated, and later lookups by name give empty values.
        if (!x.result.rows.empty())
            for (size_t i = 0; i < x.result.columns.size(); ++i)
                m.insert(x.result.columns[i].name.toUpper(), x.result.rows[0][i]);
        cache.linhas.insert(chave, m);
        return m;
    };
    const QVariantMap p = linha("produto", QStringLiteral("SELECT PR.SEQUENCIAL_GRUPO_ICMS, PR.CODIGO_MATERIAL, PR.CST_PIS, PR.ALIQUOTA_PIS, PR.CST_COFINS, "
                                               "PR.ALIQUOTA_COFINS, PR.ORIGEM_MERCADORIA, CF.CODIGO_NCM, CF.CEST, CF.CST_IPI, CF.CODIGO_ENQUADRAMENTO_IPI, "
                                               "CF.EXTIPI, CF.ALIQUOTA_IPI FROM NOVRA_VEN.PRODUTO PR "
                                               "LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL "
                                               "WHERE PR.SEQUENCIAL_PRODUTO = :p"),
                                {{QStringLiteral("p"), produto}});
    const QVariantMap e = linha("empresa", QStringLiteral("SELECT UF, CST_PIS, ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e"),
                                {{QStringLiteral("e"), empresa}});
    const QVariantMap c = linha("cliente", QStringLiteral("SELECT C.UF, ES.CODIGO_REGIAO_UF, C.INSCRICAO_ESTADUAL, C.INDICADOR_IE FROM NOVRA_FIN.CLIENTE C "
                                               "LEFT JOIN NOVRA_MAT.ESTADO ES ON ES.UF = C.UF WHERE C.CODIGO_CLIENTE = :c"),
                                {{QStringLiteral("c"), cliente}});
    // Runs after the product and customer reads because it takes the ICMS group from one and the
    // state code from the other. If several rows match, the lowest ID_ITEM_GRUPO_ICMS wins; if
    // none does, the ICMS fields stay empty.
    const QVariantMap g = linha("grupo", QStringLiteral("SELECT G.CODIGO_SITUACAO_TRIBUTARIA, G.ALIQUOTA, G.REDUCAO, G.CALCULA_ICMSST_RETIDO_ANT, G.MVA_ST, G.ALIQUOTA_ST, "
                                               "G.REDUCAO_ST, G.PERCENTUAL_DIFERIMENTO, G.ALIQUOTA_FCP, G.ALIQUOTA_FCP_ST, G.MOTIVO_DESONERACAO, "
                                               "G.CODIGO_BENEFICIO, G.ALIQUOTA_UF_DESTINO, G.ALIQUOTA_FCP_UF_DESTINO "
                                               "FROM NOVRA_VEN.ITEM_GRUPO_ICMS G WHERE G.SEQUENCIAL_GRUPO_ICMS = :g "
                                               "AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :c AND G.DESTINO = :d ORDER BY G.ID_ITEM_GRUPO_ICMS"),
                                {{QStringLiteral("g"), p.value(QStringLiteral("SEQUENCIAL_GRUPO_ICMS"))},
                                 {QStringLiteral("c"), categoria},
                                 {QStringLiteral("d"), c.value(QStringLiteral("CODIGO_REGIAO_UF"))}});
    r.cstIcms = g.value(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).toString().trimmed();
    r.aliquotaIcms = g.value(QStringLiteral("ALIQUOTA"));
    r.reducao = g.value(QStringLiteral("REDUCAO"));
    r.calculaRetido = g.value(QStringLiteral("CALCULA_ICMSST_RETIDO_ANT")).toInt() == 1;
    r.mvaSt = g.value(QStringLiteral("MVA_ST"));
    r.aliquotaSt = g.value(QStringLiteral("ALIQUOTA_ST"));
    r.reducaoSt = g.value(QStringLiteral("REDUCAO_ST"));
    r.diferimento = g.value(QStringLiteral("PERCENTUAL_DIFERIMENTO"));
    r.aliquotaFcp = g.value(QStringLiteral("ALIQUOTA_FCP"));
    r.aliquotaFcpSt = g.value(QStringLiteral("ALIQUOTA_FCP_ST"));
    r.motivoDesoneracao = g.value(QStringLiteral("MOTIVO_DESONERACAO"));
    r.codigoBeneficio = g.value(QStringLiteral("CODIGO_BENEFICIO"));
    r.aliquotaUfDestino = g.value(QStringLiteral("ALIQUOTA_UF_DESTINO"));
    r.aliquotaFcpUfDestino = g.value(QStringLiteral("ALIQUOTA_FCP_UF_DESTINO"));
    r.ncm = p.value(QStringLiteral("CODIGO_NCM"));
    r.cest = p.value(QStringLiteral("CEST"));
    r.extipi = p.value(QStringLiteral("EXTIPI"));
    r.origem = p.value(QStringLiteral("ORIGEM_MERCADORIA"));
    r.cstIpi = p.value(QStringLiteral("CST_IPI")).toString().trimmed();
    r.enquadramentoIpi = p.value(QStringLiteral("CODIGO_ENQUADRAMENTO_IPI"));
    r.aliquotaIpi = p.value(QStringLiteral("ALIQUOTA_IPI"));
    // The product's PIS/COFINS situation replaces the company's, with its rate.
    const bool pisProduto = tem(p.value(QStringLiteral("CST_PIS")));
    // Situation and rate come from the same row: a product with its own situation but no rate does
    // not borrow the company's rate. COFINS is decided separately in the same way.
    r.cstPis = (pisProduto ? p : e).value(QStringLiteral("CST_PIS")).toString().trimmed();
    r.aliquotaPis = (pisProduto ? p : e).value(QStringLiteral("ALIQUOTA_PIS"));
    const bool cofinsProduto = tem(p.value(QStringLiteral("CST_COFINS")));
    r.cstCofins = (cofinsProduto ? p : e).value(QStringLiteral("CST_COFINS")).toString().trimmed();
    r.aliquotaCofins = (cofinsProduto ? p : e).value(QStringLiteral("ALIQUOTA_COFINS"));
    const QString ufCliente = c.value(QStringLiteral("UF")).toString().trimmed(), ufEmpresa = e.value(QStringLiteral("UF")).toString().trimmed();
    const QVariant indicador = c.value(QStringLiteral("INDICADOR_IE"));
    // A filled indicator decides alone, with 9 meaning a non-contributor. Only without it does a
    // missing state registration decide.
    const bool naoContribuinte = indicador.isNull() ? !tem(c.value(QStringLiteral("INSCRICAO_ESTADUAL"))) : indicador.toInt() == 9;
    // Both states must be known and different, and "EX" is excluded, so incomplete records do not
    // lead to a share.
    r.partilha = !ufCliente.isEmpty() && !ufEmpresa.isEmpty() && ufCliente != ufEmpresa && ufCliente != QLatin1String("EX") && naoContribuinte;
    // The purchase entries are read only for situation 60 with the retained calculation switched
    // on and a linked material.
    if (r.calculaRetido && r.cstIcms.right(2) == QLatin1String("60") && tem(p.value(QStringLiteral("CODIGO_MATERIAL")))) {
        const QVariantMap ret = linha("retido", QStringLiteral("SELECT SUM(IE.BASE_CALCULO_ICMS_ST_RETIDO) BASE, SUM(IE.VALOR_ICMS_ST_RETIDO) VALOR, "
                                                     "SUM(IE.QUANTIDADE) QUANTIDADE FROM NOVRA_MAT.ITEM_ENTRADA IE "
                                                     "JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = IE.SEQUENCIAL_NOTA_ENTRADA "
                                                     "WHERE NE.CODIGO_EMPRESA = :e AND IE.CODIGO_MATERIAL = :m AND IE.VALOR_ICMS_ST_RETIDO > 0 "
                                                     "AND IE.BASE_CALCULO_ICMS_ST_RETIDO > 0 AND IE.QUANTIDADE > 0"),
                                      {{QStringLiteral("e"), empresa}, {QStringLiteral("m"), p.value(QStringLiteral("CODIGO_MATERIAL"))}});
        const double quantidade = ret.value(QStringLiteral("QUANTIDADE")).toDouble();
        // A sum over no entries comes back null and reads as 0, so this test also prevents a
        // division by zero. The unit fields then stay empty and calculaImpostos leaves out the
        // retained columns.
        if (quantidade > 0) {
            // This is an average weighted by quantity: bases of 1000 for 10 units and 800 for 5
            // give 1800 / 15 = 120 per unit.
            r.baseRetidaUnitaria = ret.value(QStringLiteral("BASE")).toDouble() / quantidade;
            r.icmsRetidoUnitario = ret.value(QStringLiteral("VALOR")).toDouble() / quantidade;
        }
    }
    return *cache.regras.insert(chaveRegra, r);
}

}  // namespace server
