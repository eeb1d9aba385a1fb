#include "incoming/RegrasImpostoEntrada.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"

#include <vector>

namespace {

QString igual(const QString &coluna) { return coluna + QStringLiteral(" = :") + coluna; }
QString naoInformado(const QString &coluna) { return QStringLiteral("nvl(") + coluna + QStringLiteral(", 0) = 0"); }

const QString kCategoria = QStringLiteral("sequencial_categoria_entrada"), kNatureza = QStringLiteral("natureza_estabelecimento"),
              kEnquadramento = QStringLiteral("enquadramento_estabelecimento"), kClassificacao = QStringLiteral("id_classificacao_fiscal"),
              kEntidade = QStringLiteral("id_entidade"), kData = QStringLiteral("Data_entrada");

// One select of a level: its number and what it asks of the rule beside the common columns.
struct Nivel {
    int prioridade;
    QStringList condicoes;
};

// One statement per kind: a select per priority level over the rules valid on the entry day, in
// level order, and the union's first row in the result's column order. The rows of a UNION ALL come
// branch by branch, so its first row is the first level's that has a rule and the server stops
// there, instead of sorting the rules of every level. A level that puts the given supplier's rule
// before one without supplier is two selects of the same number, the supplier's first.
QString regraSQL(const QString &tabela, const QStringList &colunas, const QStringList &comuns, const std::vector<Nivel> &niveis)
{
    QStringList sql{QStringLiteral("select ") + colunas.join(QStringLiteral(", ")), QStringLiteral("  from (")};
    for (size_t n = 0; n < niveis.size(); ++n) {
        if (n > 0)
            sql << QStringLiteral("        union all");
        sql << QStringLiteral("        select t.*, ") + QString::number(niveis[n].prioridade) + QStringLiteral(" prioridade")
            << QStringLiteral("          from ") + tabela + QStringLiteral(" t");
        const QStringList condicoes = comuns + niveis[n].condicoes;
        for (int c = 0; c < condicoes.size(); ++c)
            sql << (c ? QStringLiteral("           and ") : QStringLiteral("         where ")) + condicoes[c];
        sql << QStringLiteral("           and (trunc(:Data_entrada) >= trunc(nvl(data_inicial, sysdate)) or (data_inicial is null))")
            << QStringLiteral("           and (trunc(:Data_entrada) <= trunc(nvl(data_final, sysdate))  or (data_final is null))");
    }
    sql << QStringLiteral("       ) regra") << QStringLiteral(" where rownum <= 1");
    return sql.join(QLatin1Char('\n'));
}

// The first row of the lookup, straight on the module's connection (a dataset's fields would
// cost more than the read), as the result: each column's value, Null for a null one.
TRetornaRegra regra(const QString &sql, db::ParamList params, const QDateTime &dataEntrada)
{
    TDatabase *base = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!base)
        throw EDatabaseError(QStringLiteral("Banco de dados 'Data_Base' não encontrado"));
    params.push_back(db::Param{kData.toUpper(), dataEntrada.date()});  // the day, without its time
    const db::ExecResult r = base->connection().execute(sql, params);
    if (r.result.rows.empty())
        return TRetornaRegra{0};
    const std::vector<QVariant> &linha = r.result.rows.front();
    TRetornaRegra resultado;
    resultado.reserve(qsizetype(linha.size()));
    for (const QVariant &v : linha)
        resultado << (v.isNull() ? QVariant() : v);
    return resultado;
}

db::Param parametro(const QString &nome, const QVariant &valor) { return db::Param{nome.toUpper(), valor}; }

}  // namespace

QString ColunasAliquotaPisCofinsPadrao()
{
    return QStringLiteral(
        "CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQUOTA_PIS_NAO_CUMULATIVO ELSE S.ALIQUOTA_PIS_CUMULATIVO END ALIQ_PIS_DEFAULT,\n"
        "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQUOTA_COFINS_NAO_CUMULATIVO ELSE S.ALIQUOTA_COFINS_CUMULATIVO END ALIQ_COFINS_DEFAULT");
}

namespace regras_imposto_entrada_sql {

const QString &icms()
{
    static const QString sql = regraSQL(
        QStringLiteral("novra_fis.parametro_imp_ent_icms"),
        {QStringLiteral("id_parametro_imp_ent_icms"), kCategoria, QStringLiteral("uf_origem"), QStringLiteral("uf_destino"), kNatureza,
         kEnquadramento, QStringLiteral("data_inicial"), QStringLiteral("data_final"), QStringLiteral("codigo_natureza_operacao"),
         QStringLiteral("codigo_situacao_tributaria"), QStringLiteral("aliquota"), QStringLiteral("aliquota_reducao"), QStringLiteral("perc_st_interno"),
         QStringLiteral("perc_st_mva"), QStringLiteral("perc_st_reducao"), QStringLiteral("aliquota_diferimento"), QStringLiteral("usuario_criacao"),
         QStringLiteral("data_criacao"), QStringLiteral("usuario_alteracao"), QStringLiteral("data_alteracao"), kClassificacao,
         QStringLiteral("aliquota_diferencial"), QStringLiteral("credita_icms"), QStringLiteral("credita_icms_st"),
         QStringLiteral("credita_diferencial_aliquota"), QStringLiteral("formato_icms_st_retido"), QStringLiteral("aliquota_origem"),
         QStringLiteral("aliquota_icms_interno")},
        {igual(kCategoria), igual(QStringLiteral("uf_origem")), igual(QStringLiteral("uf_destino"))},
        {{1, {igual(kNatureza), igual(kEnquadramento), igual(kClassificacao)}},
         {2, {igual(kNatureza), igual(kEnquadramento), naoInformado(kClassificacao)}},
         {3, {igual(kNatureza), naoInformado(kEnquadramento), igual(kClassificacao)}},
         {4, {naoInformado(kNatureza), igual(kEnquadramento), igual(kClassificacao)}},
         {5, {igual(kNatureza), naoInformado(kEnquadramento), naoInformado(kClassificacao)}},
         {6, {naoInformado(kNatureza), naoInformado(kEnquadramento), igual(kClassificacao)}},
         {7, {naoInformado(kNatureza), igual(kEnquadramento), naoInformado(kClassificacao)}},
         {8, {naoInformado(kNatureza), naoInformado(kEnquadramento), naoInformado(kClassificacao)}}});
    return sql;
}

// Levels 2 and 3 take the given supplier's rule or one without supplier, the supplier's first:
// one supplier's rule never serves another's item. The supplier's own rule of level 2 is level 1's.
const QString &ipi()
{
    static const QString sql = regraSQL(
        QStringLiteral("novra_fis.parametro_imp_ent_ipi"),
        {QStringLiteral("id_parametro_imp_ent_ipi"), kCategoria, kEntidade, QStringLiteral("data_inicial"), QStringLiteral("data_final"),
         QStringLiteral("codigo_situacao_tributaria"), QStringLiteral("aliquota"), QStringLiteral("usuario_criacao"), QStringLiteral("data_criacao"),
         QStringLiteral("usuario_alteracao"), QStringLiteral("data_alteracao"), kClassificacao, QStringLiteral("credita_ipi"),
         QStringLiteral("debita_ipi")},
        {igual(kCategoria)},
        {{1, {igual(kClassificacao), igual(kEntidade)}},
         {2, {igual(kClassificacao), naoInformado(kEntidade)}},
         {3, {naoInformado(kClassificacao), igual(kEntidade)}},
         {3, {naoInformado(kClassificacao), naoInformado(kEntidade)}}});
    return sql;
}

// Levels 4 and 5 as IPI's 2 and 3: the given supplier's rule, then one without supplier.
const QString &piscofins()
{
    static const QString enqComoDado = QStringLiteral("nvl(enquadramento_estabelecimento,0) = nvl(:enquadramento_estabelecimento,0)");
    static const QString sql = regraSQL(
        QStringLiteral("novra_fis.parametro_imp_ent_piscofins"),
        {QStringLiteral("id_parametro_imp_ent_piscofins"), kCategoria, kEnquadramento, kEntidade, QStringLiteral("data_inicial"),
         QStringLiteral("data_final"), QStringLiteral("codigo_base_credito"), QStringLiteral("codigo_tipo_credito"),
         QStringLiteral("codigo_situacao_tributaria"), QStringLiteral("aliquota_pis"), QStringLiteral("aliquota_cofins"),
         QStringLiteral("credito_presumido"), QStringLiteral("usuario_criacao"), QStringLiteral("data_criacao"), QStringLiteral("usuario_alteracao"),
         QStringLiteral("data_alteracao"), kClassificacao, QStringLiteral("credita_pis"), QStringLiteral("credita_cofins")},
        {igual(kCategoria)},
        {{1, {igual(kClassificacao), enqComoDado, QStringLiteral("nvl(id_entidade,0) = :id_entidade")}},
         {2, {igual(kClassificacao), enqComoDado, naoInformado(kEntidade)}},
         {3, {igual(kClassificacao), naoInformado(kEnquadramento), igual(kEntidade)}},
         {4, {igual(kClassificacao), igual(kEntidade)}},
         {4, {igual(kClassificacao), naoInformado(kEntidade)}},
         {5, {naoInformado(kClassificacao), igual(kEntidade)}},
         {5, {naoInformado(kClassificacao), naoInformado(kEntidade)}}});
    return sql;
}

}  // namespace regras_imposto_entrada_sql

TRetornaRegra RetornaRegraICMS(int sequencial_categoria_entrada, const QString &uf_origem, const QString &uf_destino,
                               int natureza_estabelecimento, int enquadramento_estabelecimento, int id_classificacao_fiscal,
                               const QDateTime &data_entrada)
{
    return regra(regras_imposto_entrada_sql::icms(),
                 {parametro(kCategoria, sequencial_categoria_entrada), parametro(QStringLiteral("uf_origem"), uf_origem),
                  parametro(QStringLiteral("uf_destino"), uf_destino), parametro(kNatureza, natureza_estabelecimento),
                  parametro(kEnquadramento, enquadramento_estabelecimento), parametro(kClassificacao, id_classificacao_fiscal)},
                 data_entrada);
}

TRetornaRegra RetornaRegraIPI(int sequencial_categoria_entrada, int id_classificacao_fiscal, int id_entidade, const QDateTime &data_entrada)
{
    return regra(regras_imposto_entrada_sql::ipi(),
                 {parametro(kCategoria, sequencial_categoria_entrada), parametro(kClassificacao, id_classificacao_fiscal),
                  parametro(kEntidade, id_entidade)},
                 data_entrada);
}

TRetornaRegra RetornaRegraPISCOFINS(int sequencial_categoria_entrada, int id_classificacao_fiscal, int enquadramento_estabelecimento,
                                    int id_entidade, const QDateTime &data_entrada)
{
    return regra(regras_imposto_entrada_sql::piscofins(),
                 {parametro(kCategoria, sequencial_categoria_entrada), parametro(kClassificacao, id_classificacao_fiscal),
                  parametro(kEnquadramento, enquadramento_estabelecimento), parametro(kEntidade, id_entidade)},
                 data_entrada);
}

bool ImpostoEntradaAutomatico()
{
    auto q = NovaConsulta({QStringLiteral("select nvl2(inicio_imposto_entrada_auto, 1, 0) imposto_entrada_automatico"),
                           QStringLiteral("  from novra.config_novra")});
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

QVariant InicioImpostoEntradaAutomatico()
{
    auto q = NovaConsulta({QStringLiteral("select inicio_imposto_entrada_auto"), QStringLiteral("  from novra.config_novra")});
    q->Open();
    if (q->IsEmpty())
        return QVariant();
    // An unset date reads as the zero date, as a date-time field's value does.
    return q->Fields(0)->IsNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : q->Fields(0)->AsDateTime();
}
