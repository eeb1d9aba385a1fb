// The import's save teaches the next import: the supplier's code of each own material, the
// conversion factor of a unit, and the category's DE-PARA mappings, all inside the save's unit
// of work, so a failed save teaches nothing.
#include "incoming/ImportacaoXmlGravacao.h"

#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"

#include <QHash>
#include <QSet>

using nota_entrada::campo;
using namespace importacao_xml_grava;

namespace {

bool temDigito(const QString &t)
{
    for (const QChar c : t)
        if (c.isDigit())
            return true;
    return false;
}

// One mapping of the category: the row of the key updated, or a new one with the next id.
struct Mapeamento {
    const char *tabela, *id, *sequencia, *de, *para;
};
// What this save has taught so far, by table and key: another row of the note with the same
// mapping finds it the table's already.
void aprende(const Mapeamento &m, double categoria, const QString &de, const QString &para, QHash<QString, QString> &aprendidos)
{
    const QString chave = QString::fromLatin1(m.tabela) + QLatin1Char('|') + de;
    const auto feito = aprendidos.constFind(chave);
    if (feito != aprendidos.cend() && *feito == para)
        return;
    aprendidos.insert(chave, para);
    const QString tabela = QStringLiteral("NOVRA_MAT.") + QString::fromLatin1(m.tabela);
    // The key's first row (the lowest id) takes the new code, found and updated in one statement.
    if (Executa(QStringLiteral("UPDATE %1 SET %2 = :PARA WHERE %3 = (SELECT MIN(%3) FROM %1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C AND %4 = :DE)")
                    .arg(tabela, QString::fromLatin1(m.para), QString::fromLatin1(m.id), QString::fromLatin1(m.de)),
                {{QStringLiteral("PARA"), para}, {QStringLiteral("C"), categoria}, {QStringLiteral("DE"), de}})
        > 0)
        return;
    InsereLinha(tabela, {{QString::fromLatin1(m.id), ProximoSequencial(QStringLiteral("NOVRA_MAT.") + QString::fromLatin1(m.sequencia))},
                         {QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), categoria},
                         {QString::fromLatin1(m.de), de},
                         {QString::fromLatin1(m.para), para}});
}

const Mapeamento kCfop{"DEPARA_NATUREZA_OPERACAO", "ID_DEPARA_NATUREZA_OPERACAO", "SQ_DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE",
                       "CODIGO_NATUREZA_OPERACAO_PARA"};
const Mapeamento kIcms{"DEPARA_SITUACAO_TRIBUTARIA", "ID_DEPARA_ST", "SQ_DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA"};
const Mapeamento kIpi{"DEPARA_SITUACAO_TRIBUTARIA_IPI", "ID_DEPARA_ST_IPI", "SQ_DEPARA_ST_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA"};
const Mapeamento kPisCofins{"DEPARA_ST_PIS_COFINS", "ID_DEPARA_ST_PIS_COFINS", "SQ_DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE",
                            "CODIGO_ST_PIS_COFINS_PARA"};

}  // namespace

namespace importacao_xml_grava {

void AprendizadoDePara::aprende(const QString &cfopDe, const QString &cfopPara, const QString &icmsDe, const QString &icmsPara, const QString &ipiDe,
                                const QString &ipiPara, const QString &cofinsDe, const QString &cofinsPara)
{
    const QString *const codigos[] = {&cfopDe, &cfopPara, &icmsDe, &icmsPara, &ipiDe, &ipiPara, &cofinsDe, &cofinsPara};
    // Compared in place: most rows of a note repeat the row before's codes.
    bool mesmos = m_ultima.size() == 8;
    for (qsizetype k = 0; mesmos && k < 8; ++k)
        mesmos = *codigos[k] == m_ultima[k];
    if (mesmos)
        return;
    const QString cfop = importacao_xml::ChaveDeParaCfop(cfopDe);
    if (!cfop.isEmpty())
        ::aprende(kCfop, m_categoria, cfop, cfopPara, m_aprendidos);
    const QString icms = importacao_xml::ChaveDeParaIcms(icmsDe);
    if (!icms.isEmpty())
        ::aprende(kIcms, m_categoria, icms, icmsPara, m_aprendidos);
    // The own IPI situation as the grid holds it: this system's codes have two characters, and
    // a zero in front would name none.
    ::aprende(kIpi, m_categoria, importacao_xml::ChaveDeParaIpi(ipiDe), ipiPara, m_aprendidos);
    const QString pis = importacao_xml::ChaveDeParaPisCofins(cofinsDe);
    if (!pis.isEmpty())
        ::aprende(kPisCofins, m_categoria, pis, cofinsPara, m_aprendidos);
    m_ultima.clear();
    for (const QString *c : codigos)
        m_ultima << *c;
}

// The materials on file with their first rows for the supplier, then the note's warehouses'
// rows of the materials (read apart: a warehouse may keep a material that is not on file).
const char *const kCadastroDosMateriais =
    "SELECT 'M', M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA, M.DESTACA_IPI_BASE_CALCULO_ICMS, MF.SEQUENCIAL_MATERIAL_FORNECEDOR, "
    "MF.CODIGO_MATERIAL_FORNECEDOR\n"
    "  FROM NOVRA_MAT.MATERIAL M\n"
    "  LEFT JOIN NOVRA_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND MF.CODIGO_FORNECEDOR = :F\n"
    " WHERE M.CODIGO_MATERIAL IN (%1)\n"
    "UNION ALL\n"
    "SELECT 'E', E.CODIGO_MATERIAL, NULL, NULL, E.CODIGO_ALMOXARIFADO, NULL\n"
    "  FROM NOVRA_MAT.ESTOQUE E\n"
    " WHERE E.CODIGO_ALMOXARIFADO IN (%2) AND E.CODIGO_MATERIAL IN (%1)\n"
    " ORDER BY 1, 2, 5";
const char *const kAtualizaConversao =
    "UPDATE NOVRA_MAT.CONVERSAO_UNIDADE SET FATOR = :F WHERE CODIGO_MATERIAL = :M AND UNIDADE_MEDIDA_CONVERSAO = :U";

CadastroDosMateriais::CadastroDosMateriais(double fornecedor, const GradeDaNota &grade)
{
    QVariantList materiais, almoxarifados{0.0};
    QSet<double> vistos, vistosAlmoxarifados{0.0};
    for (const LinhaDaGrade &l : grade.linhas) {
        const double material = importacao_xml::ValorDoXml(l.produtoPara.trimmed());
        if (!vistos.contains(material)) {
            vistos.insert(material);
            materiais << material;
        }
        if (!vistosAlmoxarifados.contains(l.codigoAlmoxarifado)) {
            vistosAlmoxarifados.insert(l.codigoAlmoxarifado);
            almoxarifados << l.codigoAlmoxarifado;
        }
    }
    QStringList marcas;
    QVariantMap binds{{QStringLiteral("F"), fornecedor}};
    for (qsizetype k = 0; k < almoxarifados.size(); ++k) {
        const QString nome = NomeNumerado(QLatin1Char('A'), k);
        marcas << QLatin1Char(':') + nome;
        binds.insert(nome, almoxarifados.at(k));
    }
    const QString sql = QString::fromLatin1(kCadastroDosMateriais).replace(QStringLiteral("%2"), marcas.join(QStringLiteral(", ")));
    for (const auto &r : LinhasDasChaves(sql, materiais, binds)) {
        const double material = r[1].toDouble();
        if (r[0].toString() == QLatin1String("E"))
            m_estoques.insert({r[4].toDouble(), material});
        else if (!m_materiais.contains(material))  // its first row for the supplier
            m_materiais.insert(material, Material{r[2], r[3], r[4], r[5].toString()});
    }
}

bool CadastroDosMateriais::permitido(double almoxarifado, double material) const { return m_estoques.contains({almoxarifado, material}); }

QVariant CadastroDosMateriais::destacaIpiNaBaseIcms(double material) const
{
    const auto it = m_materiais.constFind(material);
    return it == m_materiais.cend() ? QVariant() : it->destaca;
}

void AprendeCodigosFornecedor(double fornecedor, const std::vector<CodigoDoMaterial> &linhas, const CadastroDosMateriais &doCadastro)
{
    // Per material on file: its unit, and its first row for the supplier (none: sequencial Null),
    // as the rows before teach them.
    struct Cadastro {
        QVariant unidade, sequencial;
        QString codigo;
    };
    QHash<double, Cadastro> cadastro;
    for (auto it = doCadastro.materiais().cbegin(); it != doCadastro.materiais().cend(); ++it)
        cadastro.insert(it.key(), Cadastro{it->unidade, it->sequencial, it->codigo});
    std::vector<QVariantMap> mudancas;
    for (const CodigoDoMaterial &l : linhas) {
        if (!temDigito(l.codigo))
            continue;
        const auto c = cadastro.find(l.material);
        if (c != cadastro.end() && !c->sequencial.isNull()) {
            if (c->codigo != l.codigo) {
                mudancas.push_back({{QStringLiteral("C"), l.codigo}, {QStringLiteral("S"), c->sequencial}});
                c->codigo = l.codigo;
            }
            continue;
        }
        const double sequencial = ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_MATERIAL_FORNECEDOR"));
        InsereLinha(QStringLiteral("NOVRA_MAT.MATERIAL_FORNECEDOR"), {{QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR"), sequencial},
                                                                    {QStringLiteral("CODIGO_FORNECEDOR"), fornecedor},
                                                                    {QStringLiteral("CODIGO_MATERIAL"), l.material},
                                                                    {QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"), l.codigo},
                                                                    {QStringLiteral("DESCRICAO"), l.descricao},
                                                                    {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), c != cadastro.end() ? c->unidade : QVariant()}});
        // A material on file finds its new row from the next row of the note on; one that is not
        // (its row joins no material) gets a row each time, as a read of the tables would have it.
        if (c != cadastro.end()) {
            c->sequencial = sequencial;
            c->codigo = l.codigo;
        }
    }
    ExecutaLote(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL_FORNECEDOR = :C WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :S"), mudancas);
}

void AprendeCodigosFornecedor(double fornecedor, const GradeDaNota &grade, const CadastroDosMateriais &cadastro)
{
    std::vector<CodigoDoMaterial> linhas;
    linhas.reserve(grade.linhas.size());
    for (const LinhaDaGrade &l : grade.linhas)
        linhas.push_back({importacao_xml::ValorDoXml(l.produtoPara.trimmed()), l.produtoDe.trimmed(), l.descricaoProdutoPara.trimmed()});
    AprendeCodigosFornecedor(fornecedor, linhas, cadastro);
}

QString TextoUnidadeSemConversao(const QString &unidade)
{
    return QStringLiteral("Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo de unidade ") + unidade
           + QStringLiteral(" ou informar manualmente um tipo de unidade já cadastrado.");
}

std::vector<int> AtualizaConversoes(const std::vector<ConversaoDoMaterial> &conversoes)
{
    // Each row's binds straight into its list, the names one string each that every list shares.
    const QString material(QLatin1Char('M')), unidade(QLatin1Char('U')), fator(QLatin1Char('F'));
    std::vector<db::ParamList> listas;
    listas.reserve(conversoes.size());
    for (const ConversaoDoMaterial &c : conversoes)
        listas.push_back({db::Param{material, c.material, false}, db::Param{unidade, c.unidade, false}, db::Param{fator, c.fator, false}});
    return ExecutaLote(QString::fromLatin1(kAtualizaConversao), listas);
}

void AprendeConversao(double material, const QString &unidade, const QVariant &fator, bool insereSeFaltar)
{
    if (AtualizaConversoes({ConversaoDoMaterial{material, unidade, fator}}).front() > 0)
        return;
    if (!insereSeFaltar)
        throw Exception(TextoUnidadeSemConversao(unidade));
    InsereLinha(QStringLiteral("NOVRA_MAT.CONVERSAO_UNIDADE"), {{QStringLiteral("CODIGO_MATERIAL"), material},
                                                              {QStringLiteral("UNIDADE_MEDIDA_CONVERSAO"), unidade},
                                                              {QStringLiteral("FATOR"), fator},
                                                              {QStringLiteral("UNIDADE_DEFAULT"), 0}});
}

}  // namespace importacao_xml_grava

// Stage 5: the supplier's code of each own material.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaMateriaisFornecedor(const CadastroDosMateriais &cadastro)
{
    AprendeCodigosFornecedor(codFornec, *m_gradeLida, cadastro);
}

// Stage 7: each row's factor for its unit, then, for the rows not ticked, the category's mappings
// under the keys the lookup reads them by. The factors go as one batch first; a row whose unit
// has no factor stops the save where the row would have, after the mappings of the rows before
// (the grid left as a walk to that row leaves it).
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaConversoesEDePara()
{
    const std::vector<LinhaDaGrade> &linhas = m_gradeLida->linhas;
    std::vector<ConversaoDoMaterial> conversoes;
    std::vector<size_t> conversaoDaLinha(linhas.size(), size_t(-1));  // the row's place in conversoes (none: no unit)
    for (size_t k = 0; k < linhas.size(); ++k) {
        const LinhaDaGrade &l = linhas[k];
        QString unidade = l.unidadeMedida.trimmed().toUpper();
        if (unidade.isEmpty())
            continue;
        conversaoDaLinha[k] = conversoes.size();
        conversoes.push_back({importacao_xml::ValorDoXml(l.produtoPara.trimmed()), std::move(unidade), l.fatorConversao});
    }
    const std::vector<int> mudadas = AtualizaConversoes(conversoes);
    AprendizadoDePara depara(importacao_xml::CategoriaDigitada(edt_CategoriaEntrada));
    for (size_t k = 0; k < linhas.size(); ++k) {
        const LinhaDaGrade &l = linhas[k];
        if (const size_t c = conversaoDaLinha[k]; c != size_t(-1) && mudadas.at(c) == 0) {
            percorreGradeAte(k);
            throw Exception(TextoUnidadeSemConversao(conversoes[c].unidade));
        }
        if (l.agruparMaterial.trimmed() == QLatin1String("S"))
            continue;
        depara.aprende(l.cfopDe.trimmed(), l.cfopPara.trimmed(), l.icmsDe.trimmed(), l.icmsPara.trimmed(), l.ipiDe.trimmed(), l.ipiPara.trimmed(),
                       l.cofinsDe.trimmed(), l.cofinsPara.trimmed());
    }
}
