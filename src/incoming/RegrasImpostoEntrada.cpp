#include "incoming/RegrasImpostoEntrada.h"

#include "module/U_NOVRA.h"

#include <vector>

namespace {

QString igual(const QString &coluna) { return coluna + QStringLiteral(" = :") + coluna; }
QString naoInformado(const QString &coluna) { return QStringLiteral("nvl(") + coluna + QStringLiteral(", 0) = 0"); }

// The given supplier's rule or a rule without supplier: one supplier's rule never serves another's item.
const QString kEntidadeOuNenhuma = QStringLiteral("(id_entidade = :id_entidade or nvl(id_entidade, 0) = 0)");

// One statement per kind: a select per priority level over the rules valid on the entry day, the
// union ordered by level (and, within a level, the given supplier's rule before one without
// supplier), its first row in the result's column order.
// Built once and handed to each query whole (a text added line by line is reparsed at every line).
QString regraSQL(const QString &tabela, const QStringList &colunas, const QStringList &comuns, const std::vector<QStringList> &niveis,
                 bool preferenciaEntidade)
{
    QStringList sql{QStringLiteral("select ") + colunas.join(QStringLiteral(", ")), QStringLiteral("  from (")};
    for (size_t n = 0; n < niveis.size(); ++n) {
        if (n > 0)
            sql << QStringLiteral("        union all");
        QString cabeca = QStringLiteral("        select t.*, ") + QString::number(n + 1) + QStringLiteral(" prioridade");
        if (preferenciaEntidade)
            cabeca += QStringLiteral(", case when id_entidade = :id_entidade then 0 else 1 end preferencia");
        sql << cabeca << QStringLiteral("          from ") + tabela + QStringLiteral(" t");
        // The key columns first: the dates are weighed only for the rules they leave.
        const QStringList condicoes = comuns + niveis[n];
        for (int c = 0; c < condicoes.size(); ++c)
            sql << (c ? QStringLiteral("           and ") : QStringLiteral("         where ")) + condicoes[c];
        sql << QStringLiteral("           and (trunc(:Data_entrada) >= trunc(nvl(data_inicial, sysdate)) or (data_inicial is null))")
            << QStringLiteral("           and (trunc(:Data_entrada) <= trunc(nvl(data_final, sysdate))  or (data_final is null))");
    }
    sql << (preferenciaEntidade ? QStringLiteral("         order by prioridade, preferencia ) regra") : QStringLiteral("         order by prioridade ) regra"))
        << QStringLiteral(" where rownum <= 1");
    return sql.join(QLatin1Char('\n'));
}

const QString &sqlICMS()
{
    static const QString nat = QStringLiteral("natureza_estabelecimento"), enq = QStringLiteral("enquadramento_estabelecimento"),
                         cf = QStringLiteral("id_classificacao_fiscal");
    static const QString sql = regraSQL(
        QStringLiteral("novra_fis.parametro_imp_ent_icms"),
        {QStringLiteral("id_parametro_imp_ent_icms"), QStringLiteral("sequencial_categoria_entrada"), QStringLiteral("uf_origem"),
         QStringLiteral("uf_destino"), nat, enq, QStringLiteral("data_inicial"), QStringLiteral("data_final"),
         QStringLiteral("codigo_natureza_operacao"), QStringLiteral("codigo_situacao_tributaria"), QStringLiteral("aliquota"),
         QStringLiteral("aliquota_reducao"), QStringLiteral("perc_st_interno"), QStringLiteral("perc_st_mva"), QStringLiteral("perc_st_reducao"),
         QStringLiteral("aliquota_diferimento"), QStringLiteral("usuario_criacao"), QStringLiteral("data_criacao"),
         QStringLiteral("usuario_alteracao"), QStringLiteral("data_alteracao"), cf, QStringLiteral("aliquota_diferencial"),
         QStringLiteral("credita_icms"), QStringLiteral("credita_icms_st"), QStringLiteral("credita_diferencial_aliquota"),
         QStringLiteral("formato_icms_st_retido"), QStringLiteral("aliquota_origem"), QStringLiteral("aliquota_icms_interno")},
        {igual(QStringLiteral("sequencial_categoria_entrada")), igual(QStringLiteral("uf_origem")), igual(QStringLiteral("uf_destino"))},
        {{igual(nat), igual(enq), igual(cf)},
         {igual(nat), igual(enq), naoInformado(cf)},
         {igual(nat), naoInformado(enq), igual(cf)},
         {naoInformado(nat), igual(enq), igual(cf)},
         {igual(nat), naoInformado(enq), naoInformado(cf)},
         {naoInformado(nat), naoInformado(enq), igual(cf)},
         {naoInformado(nat), igual(enq), naoInformado(cf)},
         {naoInformado(nat), naoInformado(enq), naoInformado(cf)}},
        false);
    return sql;
}

const QString &sqlIPI()
{
    static const QString cf = QStringLiteral("id_classificacao_fiscal");
    static const QString sql = regraSQL(
        QStringLiteral("novra_fis.parametro_imp_ent_ipi"),
        {QStringLiteral("id_parametro_imp_ent_ipi"), QStringLiteral("sequencial_categoria_entrada"), QStringLiteral("id_entidade"),
         QStringLiteral("data_inicial"), QStringLiteral("data_final"), QStringLiteral("codigo_situacao_tributaria"), QStringLiteral("aliquota"),
         QStringLiteral("usuario_criacao"), QStringLiteral("data_criacao"), QStringLiteral("usuario_alteracao"), QStringLiteral("data_alteracao"),
         cf, QStringLiteral("credita_ipi"), QStringLiteral("debita_ipi")},
        {igual(QStringLiteral("sequencial_categoria_entrada"))},
        {{igual(cf), igual(QStringLiteral("id_entidade"))}, {igual(cf), kEntidadeOuNenhuma}, {naoInformado(cf), kEntidadeOuNenhuma}}, true);
    return sql;
}

const QString &sqlPISCOFINS()
{
    static const QString cf = QStringLiteral("id_classificacao_fiscal");
    static const QString enqComoDado = QStringLiteral("nvl(enquadramento_estabelecimento,0) = nvl(:enquadramento_estabelecimento,0)");
    static const QString sql = regraSQL(
        QStringLiteral("novra_fis.parametro_imp_ent_piscofins"),
        {QStringLiteral("id_parametro_imp_ent_piscofins"), QStringLiteral("sequencial_categoria_entrada"),
         QStringLiteral("enquadramento_estabelecimento"), QStringLiteral("id_entidade"), QStringLiteral("data_inicial"),
         QStringLiteral("data_final"), QStringLiteral("codigo_base_credito"), QStringLiteral("codigo_tipo_credito"),
         QStringLiteral("codigo_situacao_tributaria"), QStringLiteral("aliquota_pis"), QStringLiteral("aliquota_cofins"),
         QStringLiteral("credito_presumido"), QStringLiteral("usuario_criacao"), QStringLiteral("data_criacao"),
         QStringLiteral("usuario_alteracao"), QStringLiteral("data_alteracao"), cf, QStringLiteral("credita_pis"), QStringLiteral("credita_cofins")},
        {igual(QStringLiteral("sequencial_categoria_entrada"))},
        {{igual(cf), enqComoDado, QStringLiteral("nvl(id_entidade,0) = :id_entidade")},
         {igual(cf), enqComoDado, naoInformado(QStringLiteral("id_entidade"))},
         {igual(cf), naoInformado(QStringLiteral("enquadramento_estabelecimento")), igual(QStringLiteral("id_entidade"))},
         {igual(cf), kEntidadeOuNenhuma},
         {naoInformado(cf), kEntidadeOuNenhuma}},
        true);
    return sql;
}

// The lookup's query with its binds named here: the long text is not scanned for them at every call.
std::unique_ptr<TQuery> consultaRegra(const QString &sql, const QStringList &binds)
{
    auto q = NovaConsulta(QStringList());
    q->ParamCheck = false;
    q->SQL.SetText(sql);
    for (const QString &b : binds)
        q->Params.CreateParam(b);
    return q;
}

TRetornaRegra regra(TQuery &q, const QDateTime &dataEntrada)
{
    q.ParamByName(QStringLiteral("Data_entrada"))->SetAsDate(dataEntrada.date());
    q.Open();
    if (q.IsEmpty())
        return TRetornaRegra{0};
    TRetornaRegra r;
    r.reserve(q.FieldCount());
    for (int i = 0; i < q.FieldCount(); ++i)
        r << (q.Fields(i)->IsNull() ? QVariant() : q.Fields(i)->Value());
    return r;
}

}  // namespace

TRetornaRegra RetornaRegraICMS(int sequencial_categoria_entrada, const QString &uf_origem, const QString &uf_destino,
                               int natureza_estabelecimento, int enquadramento_estabelecimento, int id_classificacao_fiscal,
                               const QDateTime &data_entrada)
{
    auto q = consultaRegra(sqlICMS(), {QStringLiteral("sequencial_categoria_entrada"), QStringLiteral("uf_origem"), QStringLiteral("uf_destino"),
                                       QStringLiteral("natureza_estabelecimento"), QStringLiteral("enquadramento_estabelecimento"),
                                       QStringLiteral("id_classificacao_fiscal"), QStringLiteral("Data_entrada")});
    q->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsInteger(sequencial_categoria_entrada);
    q->ParamByName(QStringLiteral("uf_origem"))->SetAsString(uf_origem);
    q->ParamByName(QStringLiteral("uf_destino"))->SetAsString(uf_destino);
    q->ParamByName(QStringLiteral("natureza_estabelecimento"))->SetAsInteger(natureza_estabelecimento);
    q->ParamByName(QStringLiteral("enquadramento_estabelecimento"))->SetAsInteger(enquadramento_estabelecimento);
    q->ParamByName(QStringLiteral("id_classificacao_fiscal"))->SetAsInteger(id_classificacao_fiscal);
    return regra(*q, data_entrada);
}

TRetornaRegra RetornaRegraIPI(int sequencial_categoria_entrada, int id_classificacao_fiscal, int id_entidade, const QDateTime &data_entrada)
{
    auto q = consultaRegra(sqlIPI(), {QStringLiteral("sequencial_categoria_entrada"), QStringLiteral("id_classificacao_fiscal"),
                                      QStringLiteral("id_entidade"), QStringLiteral("Data_entrada")});
    q->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsInteger(sequencial_categoria_entrada);
    q->ParamByName(QStringLiteral("id_classificacao_fiscal"))->SetAsInteger(id_classificacao_fiscal);
    q->ParamByName(QStringLiteral("id_entidade"))->SetAsInteger(id_entidade);
    return regra(*q, data_entrada);
}

TRetornaRegra RetornaRegraPISCOFINS(int sequencial_categoria_entrada, int id_classificacao_fiscal, int enquadramento_estabelecimento,
                                    int id_entidade, const QDateTime &data_entrada)
{
    auto q = consultaRegra(sqlPISCOFINS(), {QStringLiteral("sequencial_categoria_entrada"), QStringLiteral("id_classificacao_fiscal"),
                                            QStringLiteral("enquadramento_estabelecimento"), QStringLiteral("id_entidade"),
                                            QStringLiteral("Data_entrada")});
    q->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsInteger(sequencial_categoria_entrada);
    q->ParamByName(QStringLiteral("id_classificacao_fiscal"))->SetAsInteger(id_classificacao_fiscal);
    q->ParamByName(QStringLiteral("enquadramento_estabelecimento"))->SetAsInteger(enquadramento_estabelecimento);
    q->ParamByName(QStringLiteral("id_entidade"))->SetAsInteger(id_entidade);
    return regra(*q, data_entrada);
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
