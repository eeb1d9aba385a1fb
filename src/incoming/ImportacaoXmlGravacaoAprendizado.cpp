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
    const QVariant id = Valor(QStringLiteral("SELECT %1 FROM %2 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C AND %3 = :DE ORDER BY %1")
                                    .arg(QString::fromLatin1(m.id), tabela, QString::fromLatin1(m.de)),
                                {{QStringLiteral("C"), categoria}, {QStringLiteral("DE"), de}});
    if (!id.isNull()) {
        Executa(QStringLiteral("UPDATE %1 SET %2 = :PARA WHERE %3 = :ID").arg(tabela, QString::fromLatin1(m.para), QString::fromLatin1(m.id)),
                {{QStringLiteral("PARA"), para}, {QStringLiteral("ID"), id}});
        return;
    }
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
}

const char *const kCodigoFornecedorDoMaterial =
    "SELECT MF.SEQUENCIAL_MATERIAL_FORNECEDOR, MF.CODIGO_MATERIAL_FORNECEDOR FROM NOVRA_MAT.MATERIAL_FORNECEDOR MF\n"
    "  JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL\n"
    " WHERE MF.CODIGO_FORNECEDOR = :F AND MF.CODIGO_MATERIAL = :M ORDER BY MF.SEQUENCIAL_MATERIAL_FORNECEDOR";
const char *const kAtualizaConversao =
    "UPDATE NOVRA_MAT.CONVERSAO_UNIDADE SET FATOR = :F WHERE CODIGO_MATERIAL = :M AND UNIDADE_MEDIDA_CONVERSAO = :U";

void AprendeCodigoFornecedor(double fornecedor, double material, const QString &codigo, const QString &descricao)
{
    if (!temDigito(codigo))
        return;
    const auto q = Linhas(QString::fromLatin1(kCodigoFornecedorDoMaterial),
                          {{QStringLiteral("F"), fornecedor}, {QStringLiteral("M"), material}});
    if (!q.empty()) {
        if (q[0][1].toString() != codigo)
            Executa(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL_FORNECEDOR = :C WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :S"),
                    {{QStringLiteral("C"), codigo}, {QStringLiteral("S"), q[0][0]}});
        return;
    }
    InsereLinha(QStringLiteral("NOVRA_MAT.MATERIAL_FORNECEDOR"),
                {{QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR"), ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_MATERIAL_FORNECEDOR"))},
                 {QStringLiteral("CODIGO_FORNECEDOR"), fornecedor},
                 {QStringLiteral("CODIGO_MATERIAL"), material},
                 {QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"), codigo},
                 {QStringLiteral("DESCRICAO"), descricao},
                 {QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                  Valor(QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M"), {{QStringLiteral("M"), material}})}});
}

void AprendeConversao(double material, const QString &unidade, const QVariant &fator, bool insereSeFaltar)
{
    const int mudadas = Executa(QString::fromLatin1(kAtualizaConversao),
                                {{QStringLiteral("M"), material}, {QStringLiteral("U"), unidade}, {QStringLiteral("F"), fator}});
    if (mudadas > 0)
        return;
    if (!insereSeFaltar)
        throw Exception(QStringLiteral("Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo de unidade ") + unidade
                        + QStringLiteral(" ou informar manualmente um tipo de unidade já cadastrado."));
    InsereLinha(QStringLiteral("NOVRA_MAT.CONVERSAO_UNIDADE"), {{QStringLiteral("CODIGO_MATERIAL"), material},
                                                              {QStringLiteral("UNIDADE_MEDIDA_CONVERSAO"), unidade},
                                                              {QStringLiteral("FATOR"), fator},
                                                              {QStringLiteral("UNIDADE_DEFAULT"), 0}});
}

}  // namespace importacao_xml_grava

// Stage 5: the supplier's code of each own material.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaMateriaisFornecedor()
{
    TDataSet *g = RxMemoryData;
    for (g->First(); !g->Eof(); g->Next())
        AprendeCodigoFornecedor(codFornec, importacao_xml::ValorDoXml(texto(g, "ProdutoPara")), texto(g, "ProdutoDe"), texto(g, "DescricaoProdutoPara"));
}

// Stage 7: each row's factor for its unit, then, for the rows not ticked, the category's mappings
// under the keys the lookup reads them by.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaConversoesEDePara()
{
    TDataSet *g = RxMemoryData;
    AprendizadoDePara depara(importacao_xml::CategoriaDigitada(edt_CategoriaEntrada));
    for (g->First(); !g->Eof(); g->Next()) {
        const QString unidade = texto(g, "UnidadeMedida").toUpper();
        if (!unidade.isEmpty())
            AprendeConversao(importacao_xml::ValorDoXml(texto(g, "ProdutoPara")), unidade, campo(g, "FatorConversao")->Value(), false);
        if (texto(g, "AgruparMaterial") == QLatin1String("S"))
            continue;
        depara.aprende(texto(g, "CfopDe"), texto(g, "CfopPara"), texto(g, "IcmsDe"), texto(g, "IcmsPara"), texto(g, "IpiDe"), texto(g, "IpiPara"),
                       texto(g, "CofinsDe"), texto(g, "CofinsPara"));
    }
}
