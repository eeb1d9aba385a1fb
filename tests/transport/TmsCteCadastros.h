#pragma once
// What the unattended import of a carrier's CT-e as an incoming note stands on: the carrier as an
// active supplier, its operations and ICMS situation mapped for the import category, each freight
// component's material under that category, the towns the journey names, the entry-tax rules of
// the category, and the company's multi-CT-e settings with automatic entry taxes on. The rows are
// written in the module's dialect through the test's own statement runner, so that every fixture
// (the incoming workspace's, the transport workflow's) stands on the same rows.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace tmscte {

// Runs one statement with its binds (ModuleFixture::host).
using Executa = std::function<void(const QString &sql, const QVariantMap &binds)>;

struct Cidade {
    int id;
    QString nome, uf;
    int ibge;
};

struct Transportador {
    int empresa = 1, categoria = 1;
    int entidade = 103, fornecedor = 13;
    QString cnpj = QStringLiteral("11222333000144"), nome = QStringLiteral("Transfrio"), razaoSocial = QStringLiteral("Transfrio Logistica"),
            uf = QStringLiteral("SP");
    // Each CFOP the carrier issues with and the company's entry operation for it.
    QList<QPair<QString, QString>> cfops{{QStringLiteral("6353"), QStringLiteral("1353")}};
    // The ICMS situation of its CT-e and the company's own, with its description and rate.
    QString cstCte = QStringLiteral("90"), cst = QStringLiteral("090"), descricaoCst = QStringLiteral("Outras");
    double aliquotaIcms = 12;
    // Each freight component the CT-e names and the material it is entered as.
    QList<QPair<QString, int>> componentes{{QStringLiteral("FRETE PESO"), 600}, {QStringLiteral("PEDAGIO"), 600}, {QStringLiteral("TDE"), 600}};
    int almoxarifado = 1;
    QList<Cidade> cidades{{3509, QStringLiteral("Campinas"), QStringLiteral("SP"), 3509502}, {4106, QStringLiteral("Curitiba"), QStringLiteral("PR"), 4106902}};
    // The states of the entry-tax rule (the supplier's and the company's) and its first day.
    QString ufOrigem = QStringLiteral("SP"), ufDestino = QStringLiteral("SP");
    QDate inicioRegras{2024, 1, 1};
    int chave = 900;  // the rows' own keys are numbered on from here
};

inline void cadastraTransportador(const Executa &executa, const Transportador &t)
{
    const auto sql = [&](const char *texto, const QVariantMap &binds = {}) { executa(QString::fromUtf8(texto), binds); };
    const QString cnpjFormatado = t.cnpj.left(2) + QLatin1Char('.') + t.cnpj.mid(2, 3) + QLatin1Char('.') + t.cnpj.mid(5, 3) + QLatin1Char('/')
                                  + t.cnpj.mid(8, 4) + QLatin1Char('-') + t.cnpj.mid(12, 2);
    int chave = t.chave;
    sql("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (:I, :N, :C, :U, 1)",
        {{"I", t.entidade}, {"N", t.nome}, {"C", cnpjFormatado}, {"U", t.uf}});
    sql("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF, SITUACAO) VALUES (:F, :R, :I, :C, :U, 'A')",
        {{"F", t.fornecedor}, {"R", t.razaoSocial}, {"I", t.entidade}, {"C", t.cnpj}, {"U", t.uf}});
    for (const auto &[de, para] : t.cfops) {
        // An entry from within the state (1...) or from another (2...).
        sql("INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES (:T, :P, 'Frete', 'E')",
            {{"T", para.startsWith(QLatin1Char('2')) ? QStringLiteral("FE") : QStringLiteral("DE")}, {"P", para.toInt()}});
        sql("INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (:I, :K, :D, :P)", {{"I", ++chave}, {"K", t.categoria}, {"D", de}, {"P", para}});
    }
    sql("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES (:C, :D, 1, 0)",
        {{"C", t.cst}, {"D", t.descricaoCst}});
    sql("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('49', 'E', 'Outras', 3)");
    sql("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
        "VALUES ('70', 'E', 'Sem crédito', 2)");
    sql("INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (:I, :K, :D, :P)", {{"I", ++chave}, {"K", t.categoria}, {"D", t.cstCte}, {"P", t.cst}});
    // A CT-e carries no IPI: the import asks for the situation it stands for.
    sql("INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (:I, :K, '053', '49')", {{"I", ++chave}, {"K", t.categoria}});
    sql("INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')");
    sql("INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (:A, :E, 'Central')",
        {{"A", t.almoxarifado}, {"E", t.empresa}});
    QList<int> materiais;
    for (const auto &componente : t.componentes)
        if (!materiais.contains(componente.second))
            materiais << componente.second;
    for (int material : materiais) {
        sql("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
            "VALUES (:M, :M, 'Frete sobre compras', 'D', 'UN', 0, :A)",
            {{"M", material}, {"A", t.almoxarifado}});
        sql("INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (:A, :M)", {{"A", t.almoxarifado}, {"M", material}});
        sql("INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (:M, 'UN', 1)", {{"M", material}});
    }
    for (const Cidade &c : t.cidades)
        sql("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (:I, :D, :U, :G)",
            {{"I", c.id}, {"D", c.nome}, {"U", c.uf}, {"G", c.ibge}});
    const QDateTime inicio(t.inicioRegras, QTime(0, 0));
    // Automatic entry taxes take the operation from the rule of the carrier's and the company's
    // states: one rule, with the first operation.
    if (const auto cfop = t.cfops.value(0); !cfop.second.isEmpty())
        sql("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, DATA_INICIAL, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (:I, :K, :O, :D, :T, :N, :C, :A)",
            {{"I", ++chave}, {"K", t.categoria}, {"O", t.ufOrigem}, {"D", t.ufDestino}, {"T", inicio}, {"N", cfop.second.toInt()}, {"C", t.cst},
             {"A", t.aliquotaIcms}});
    sql("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, "
        "ALIQUOTA) VALUES (:I, :K, :T, '49', 0)",
        {{"I", ++chave}, {"K", t.categoria}, {"T", inicio}});
    sql("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, "
        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (:I, :K, :T, '70', 0, 0)",
        {{"I", ++chave}, {"K", t.categoria}, {"T", inicio}});
    for (const auto &[componente, material] : t.componentes)
        sql("INSERT INTO NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
            "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
            "VALUES (:I, :K, :D, :M, 'UN', :C, :A, '49', 0, '70', 0, 0)",
            {{"I", ++chave}, {"K", t.categoria}, {"D", componente}, {"M", material}, {"C", t.cst}, {"A", t.aliquotaIcms}});
}

// The company's multi-CT-e import turned on: automatic entry taxes from a day, the import's
// category, ledger account and cost object, and the document manager's parameters (its state).
struct ImportacaoMultiCte {
    int empresa = 1, categoria = 1, categoriaComplementar = 1;
    int conta = 3101;
    QString descricaoConta = QStringLiteral("Fretes");
    QVariant objetoCusto = 0;
    QDate inicioImpostos{2024, 3, 18};
};

inline void ligaImportacaoMultiCte(const Executa &executa, const ImportacaoMultiCte &m)
{
    executa(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_IMPOSTO_ENTRADA_AUTO = :D"), {{"D", QDateTime(m.inicioImpostos, QTime(0, 0))}});
    executa(QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO, POSSUI_CENTRO_CUSTO) "
                           "VALUES (:C, :T, :E, :D, 0)"),
            {{"C", m.conta}, {"T", QString::number(m.conta)}, {"E", m.empresa}, {"D", m.descricaoConta}});
    executa(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = :C, MULTICTE_COMP_CATEGORIA = :K, MULTICTE_CONTA_CONTABIL = :A, "
                           "MULTICTE_OBJETO_CUSTO = :O WHERE CODIGO_EMPRESA = :E"),
            {{"C", m.categoria}, {"K", m.categoriaComplementar}, {"A", m.conta}, {"O", m.objetoCusto}, {"E", m.empresa}});
    executa(QStringLiteral("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_DELIMITADOR, IDENTIFICACAO_AMBIENTE_NFE) VALUES (:E, '|', 2)"),
            {{"E", m.empresa}});
}

}  // namespace tmscte
