// The import saves' writers beside the invoice, on Transfrio's CT-e 2.00 through the NF-e 3.10 /
// CT-e 2.00 import form and called directly: the CT-e import parameters each saved freight item
// teaches (found by the next import of that carrier and category, undone with the save), and the
// referenced documents of the new invoice.
#include "ModuleFixture.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include "incoming/ImportacaoXmlGravacaoComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
using importacao_xml::DocumentoReferenciado;
using importacao_xml::ParametroCte;

// Keys: the company's outgoing note, the company's incoming note, another firm's (on file for
// company 2 only).
const char *const kSaida = "35130598765432000110550010000456781004567812";
const char *const kEntrada = "35130598765432000110550010000456791004567918";
const char *const kOutra = "35130555555555000155550010000000011000000012";

QString cte(const QString &infDoc = QString())
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/cte200_normal.xml")));
    QString xml = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (!infDoc.isEmpty())
        xml.replace(QRegularExpression(QStringLiteral("<infDoc>.*</infDoc>"), QRegularExpression::DotMatchesEverythingOption),
                    QStringLiteral("<infDoc>") + infDoc + QStringLiteral("</infDoc>"));
    return xml;
}

// A paper note of no producer, a producer's note with its value, and the three keys.
QString documentosDoCte()
{
    return QStringLiteral("<infNF><mod>01</mod><serie>1</serie><nDoc>555</nDoc><dEmi>2013-05-10</dEmi><vNF>100.00</vNF></infNF>"
                          "<infNF><mod>04</mod><serie>2</serie><nDoc>10</nDoc><dEmi>2013-05-11</dEmi><vNF>2500.50</vNF></infNF>"
                          "<infNFe><chave>%1</chave></infNFe><infNFe><chave>%2</chave></infNFe><infNFe><chave>%3</chave></infNFe>")
        .arg(QLatin1String(kSaida), QLatin1String(kEntrada), QLatin1String(kOutra));
}

class GravacaoImportacao : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (13, 'Transfrio Logistica', 103, '11222333000144')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, RELACIONAR_DOCUMENTOS) VALUES (8, 'Frete', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, RELACIONAR_DOCUMENTOS) VALUES (9, 'Frete simples', 1, 0)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, ID_CLASSIFICACAO_FISCAL) "
                 "VALUES (600, 600, 'Frete sobre compras', 'D', 'UN', 9)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, ID_CLASSIFICACAO_FISCAL) "
                 "VALUES (601, 601, 'Pedágio', 'D', 'SV', 9)",
                 // The situations the learned parameters give, as the grid's field checks find them.
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('090', 'Outras', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) "
                 "VALUES (1, 1, '35130598765432000110550010000456781004567812', 1, 7001)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) "
                 "VALUES (2, 1, '35130598765432000110550010000456791004567918', 0, 7002)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) "
                 "VALUES (3, 2, '35130555555555000155550010000000011000000012', 1, 7003)",
                 // Producer's notes 10 of series 2 on 11/05/2013: 91 of 1500.00, 92 of 2500.50;
                 // 93 of 1500.00 electronic; 94 of 1500.00 on another day.
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) "
                 "VALUES (91, 10, '2', 'NFP', TO_DATE('11/05/2013', 'DD/MM/YYYY'), 1500)",
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) "
                 "VALUES (92, 10, '2', 'NFP', TO_DATE('11/05/2013', 'DD/MM/YYYY'), 2500.50)",
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL, "
                 "CHAVE_ACESSO) VALUES (93, 10, '2', 'NFP', TO_DATE('11/05/2013', 'DD/MM/YYYY'), 1500, '51130500000000000000550020000000101000000010')",
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) "
                 "VALUES (94, 10, '2', 'NFP', TO_DATE('12/05/2013', 'DD/MM/YYYY'), 1500)",
             })
            host(QString::fromUtf8(sql));
        dialogs = std::make_shared<ScriptedDialogs>();
        setDialogsService(dialogs);
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
        setDialogsService(nullptr);
        ModuleFixture::TearDown();
    }
    // As the intake does it: bound, loaded, the entry date typed and the category confirmed.
    Form *carrega(const QString &xml, const char *categoria)
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        f->CodigoEmpresa = 1;
        f->UfEmpresa = QStringLiteral("SP");
        f->nEspecie = QStringLiteral("CTE");
        f->codigo_fornecedor = 13;
        f->CarregaTextoXML(xml);
        f->ExecutaWS(f->nEspecie);
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        f->CarregaDadosNotaFiscal();
        f->edt_Data->setText(QStringLiteral("20/05/2013"));
        f->edt_DataPropertiesEditValueChanged();
        f->edt_CategoriaEntrada->setText(QString::fromLatin1(categoria));
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        return f;
    }
    // Each written row as "invoice|type|model|key|outgoing|incoming|producer's|series|number|day",
    // "-" for an empty column.
    QStringList documentos()
    {
        const auto linhas = host(QStringLiteral(
            "SELECT SEQUENCIAL_NOTA_ENTRADA, TIPO, MODELO, CHAVE_ACESSO, NOTA_SAIDA_RELACIONADA, NOTA_ENTRADA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR, SERIE, "
            "NUMERO_DOCUMENTO, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS"))
                                .result.rows;
        QStringList lidas;
        for (const auto &l : linhas) {
            QStringList c;
            for (const QVariant &v : l) {
                const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
                c << (v.isNull() || v.toString().isEmpty() ? QStringLiteral("-") : numero ? QString::number(v.toDouble(), 'g', 15) : v.toString());
            }
            lidas << c.join(QLatin1Char('|'));
        }
        return lidas;
    }
    // A parameter as the lookup reads it back: material, unit, ICMS, IPI, PIS/COFINS situations
    // and the four rates, "|"-joined; empty when there is none.
    QString parametro(double categoria, const QString &descricao)
    {
        const auto r = host(QStringLiteral("SELECT CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, CST_IPI, CST_PIS_COFINS, ALIQUOTA_ICMS, ALIQUOTA_IPI, "
                                           "ALIQUOTA_PIS, ALIQUOTA_COFINS FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE "
                                           "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C AND MATERIAL_DESCRICAO_DE = :D"),
                            {{QStringLiteral("C"), categoria}, {QStringLiteral("D"), descricao}})
                           .result.rows;
        if (r.empty())
            return QString();
        QStringList c;
        for (const QVariant &v : r[0])
            c << (v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toDouble(), 'g', 15));
        return c.join(QLatin1Char('|'));
    }
    int contagem(const char *tabela) { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.") + QString::fromLatin1(tabela)).toInt(); }
    // The save's values of one grid row's item: its own description and the material chosen.
    static ParametroCte item(TDataSet *itens, const QVariant &material, const char *unidade, double aliquotaIcms)
    {
        ParametroCte p;
        p.descricao = itens->FieldByName(QStringLiteral("ProdutoDescricao"))->AsString();
        p.codigoMaterial = material;
        p.unidadeMedida = QString::fromLatin1(unidade);
        p.cstIcms = QStringLiteral("090");
        p.aliquotaIcms = aliquotaIcms;
        p.cstIpi = QStringLiteral("03");
        p.aliquotaIpi = 0.0;
        p.cstPisCofins = QStringLiteral("70");
        p.aliquotaPis = 1.65;
        p.aliquotaCofins = 7.6;
        return p;
    }
    std::vector<QPointer<Form>> forms;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

// ---- CT-e import parameters ------------------------------------------------------------------

TEST_F(GravacaoImportacao, EachSavedCteItemLearnsItsOwnParameterAndTheNextImportFindsThem)
{
    Form *f = carrega(cte(), "8");
    TDataSet *itens = f->RxMemoryData;
    ASSERT_EQ(itens->RecordCount(), 2);
    TDatabase *db = DataModule_Library->Database1;
    db->StartTransaction();
    // As the save does it: after each item row, with that row's description and values.
    itens->First();
    f->gravaParametrosCte(item(itens, 600, "UN", 12));
    itens->Last();
    f->gravaParametrosCte(item(itens, 601, "SV", 12));
    db->Commit();
    EXPECT_EQ(contagem("PARAMETRO_IMPORT_XML_CTE"), 2);
    EXPECT_EQ(parametro(8, QStringLiteral("FRETE PESO")), QStringLiteral("600|UN|090|03|70|12|0|1.65|7.6"));
    EXPECT_EQ(parametro(8, QStringLiteral("PEDAGIO")), QStringLiteral("601|SV|090|03|70|12|0|1.65|7.6"));

    // The next import of that carrier and category fills both rows from them.
    Form *g = carrega(cte(), "8");
    TDataSet *d = g->RxMemoryData;
    const auto material = [d] { return d->FieldByName(QStringLiteral("ProdutoDescricao"))->AsString() + QLatin1Char('=') + d->FieldByName(QStringLiteral("ProdutoPara"))->AsString(); };
    d->First();
    QStringList materiais{material()};
    d->Last();
    materiais << material();
    materiais.sort();
    EXPECT_EQ(materiais, (QStringList{QStringLiteral("FRETE PESO=600"), QStringLiteral("PEDAGIO=601")}));

    // A description learned keeps its first mapping, whatever its case; another category learns
    // its own, and an NF-e learns nothing.
    ParametroCte outra = item(d, 999, "KG", 4);
    outra.descricao = QStringLiteral("Frete Peso");
    g->gravaParametrosCte(outra);
    EXPECT_EQ(contagem("PARAMETRO_IMPORT_XML_CTE"), 2);
    EXPECT_EQ(parametro(8, QStringLiteral("FRETE PESO")), QStringLiteral("600|UN|090|03|70|12|0|1.65|7.6"));
    outra.categoria = 9;
    EXPECT_TRUE(importacao_xml::GravaParametroCte(outra));
    EXPECT_EQ(parametro(9, QStringLiteral("FRETE PESO")), QStringLiteral("999|KG|090|03|70|4|0|1.65|7.6"));
    g->vTipoDocumento = QStringLiteral("NFe");
    outra.descricao = QStringLiteral("CARGA E DESCARGA");
    g->gravaParametrosCte(outra);
    EXPECT_EQ(contagem("PARAMETRO_IMPORT_XML_CTE"), 3);
}

TEST_F(GravacaoImportacao, ASaveThatRollsBackLearnsNoneAndTheNextSaveStillLearns)
{
    Form *f = carrega(cte(), "8");
    TDataSet *itens = f->RxMemoryData;
    TDatabase *db = DataModule_Library->Database1;
    db->StartTransaction();
    itens->First();
    f->gravaParametrosCte(item(itens, 600, "UN", 12));
    EXPECT_EQ(contagem("PARAMETRO_IMPORT_XML_CTE"), 1);
    db->Rollback();
    EXPECT_EQ(contagem("PARAMETRO_IMPORT_XML_CTE"), 0);
    // Nothing of the failed save stops the next one of any form.
    Form *g = carrega(cte(), "8");
    g->RxMemoryData->Last();
    db->StartTransaction();
    g->gravaParametrosCte(item(g->RxMemoryData, 601, "SV", 0));
    db->Commit();
    EXPECT_EQ(parametro(8, QStringLiteral("PEDAGIO")), QStringLiteral("601|SV|090|03|70|0|0|1.65|7.6"));
    EXPECT_EQ(contagem("PARAMETRO_IMPORT_XML_CTE"), 1);
}

// The current import form learns through the same writer, under its own category.
TEST_F(GravacaoImportacao, TheCurrentFormLearnsUnderItsCategory)
{
    auto *v3 = CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
    QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> guarda(v3);
    v3->SetSeqCategoriaEntrada(9);
    ParametroCte p;
    p.descricao = QStringLiteral("frete valor");
    p.codigoMaterial = 600;
    p.unidadeMedida = QStringLiteral("UN");
    p.cstIcms = QStringLiteral("090");
    p.aliquotaIcms = 7.0;
    v3->gravaParametrosCte(p);
    v3->gravaParametrosCte(p);
    EXPECT_EQ(contagem("PARAMETRO_IMPORT_XML_CTE"), 1);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT UNIDADE_MEDIDA || '/' || CST_ICMS FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE "
                                        "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 9 AND MATERIAL_DESCRICAO_DE = 'FRETE VALOR'")).toString(),
              QStringLiteral("UN/090"));
    // One parameter per load of the module: neither this form nor another learns a second one.
    ParametroCte tde = p;
    tde.descricao = QStringLiteral("TDE");
    v3->gravaParametrosCte(tde);
    delete guarda.data();
    auto *outro = CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
    outro->SetSeqCategoriaEntrada(9);
    outro->gravaParametrosCte(tde);
    delete outro;
    EXPECT_EQ(hostList("SELECT MATERIAL_DESCRICAO_DE FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE ORDER BY 1"), QStringLiteral("FRETE VALOR"));

    // A new load learns again; a form whose first description was found learns nothing after it.
    LibExit();
    LibInit();
    syncWith(database.connectionParams());
    auto *achou = CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
    achou->SetSeqCategoriaEntrada(9);
    achou->gravaParametrosCte(p);
    achou->gravaParametrosCte(tde);
    delete achou;
    EXPECT_EQ(hostList("SELECT MATERIAL_DESCRICAO_DE FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE ORDER BY 1"), QStringLiteral("FRETE VALOR"));
    auto *aprende = CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
    aprende->SetSeqCategoriaEntrada(9);
    aprende->gravaParametrosCte(tde);
    delete aprende;
    EXPECT_EQ(hostList("SELECT MATERIAL_DESCRICAO_DE FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE ORDER BY 1"), QStringLiteral("FRETE VALOR,TDE"));
}

// ---- Referenced documents --------------------------------------------------------------------

TEST_F(GravacaoImportacao, TheCtesDocumentsBecomeRowsOfTheNewInvoice)
{
    Form *f = carrega(cte(documentosDoCte()), "8");
    ASSERT_EQ(f->RxMemoryDocRelacionados->RecordCount(), 5);
    TDatabase *db = DataModule_Library->Database1;
    db->StartTransaction();
    f->gravaDocumentosReferenciados(950);
    db->Commit();
    const QString saida = QString::fromLatin1(kSaida), entrada = QString::fromLatin1(kEntrada), outra = QString::fromLatin1(kOutra);
    EXPECT_EQ(documentos(), (QStringList{
                                // Not on file: as informed, with its series, number and day.
                                QStringLiteral("950|I|NF|-|-|-|-|1|555|10/05/2013"),
                                // Found by its own value among the notes of that day and number.
                                QStringLiteral("950|R|NFP|-|-|-|92|-|-|-"),
                                QStringLiteral("950|S|NFE|") + saida + QStringLiteral("|7001|-|-|-|-|-"),
                                QStringLiteral("950|E|NFE|") + entrada + QStringLiteral("|-|7002|-|-|-|-"),
                                QStringLiteral("950|I|NFE|") + outra + QStringLiteral("|-|-|-|-|-|-"),
                            }));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT MAX(ID_NOTA_ENTRADA_DOCUMENTOS) - MIN(ID_NOTA_ENTRADA_DOCUMENTOS) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS")).toInt(), 4);

    // A category that does not relate documents writes none.
    Form *g = carrega(cte(documentosDoCte()), "9");
    ASSERT_EQ(g->RxMemoryDocRelacionados->RecordCount(), 5);
    g->gravaDocumentosReferenciados(951);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 951")).toInt(), 0);
}

TEST_F(GravacaoImportacao, AProducersNoteIsSearchedByItsOwnValueOnlyWhenItHasOne)
{
    const auto nota = [](const char *modelo, const char *valor, const char *dia = "11/05/2013", const char *serie = "2") {
        DocumentoReferenciado d;
        d.modelo = QString::fromLatin1(modelo);
        d.especie = QStringLiteral("NFP");
        d.serie = QString::fromLatin1(serie);
        d.dataEmissao = QString::fromLatin1(dia);
        d.valor = QString::fromLatin1(valor);
        d.numero = 10.0;
        return d;
    };
    DocumentoReferenciado semModelo = nota("55", "1500.00");
    const struct {
        const char *caso;
        DocumentoReferenciado d;
        const char *linha;
    } casos[] = {
        {"its value picks the note of that value", nota("04", "1500.00"), "7|R|NFP|-|-|-|91|-|-|-"},
        {"the other value the other note", nota("4", "2500.50"), "7|R|NFP|-|-|-|92|-|-|-"},
        // Without a value both notes match: the last one read.
        {"a value of 0 does not narrow", nota("04", "0"), "7|R|NFP|-|-|-|92|-|-|-"},
        {"nor does none", nota("04", ""), "7|R|NFP|-|-|-|92|-|-|-"},
        {"a value no note has", nota("04", "99.90"), "7|I|NFP|-|-|-|-|2|10|11/05/2013"},
        {"a value written without decimals", nota("04", "1500"), "7|R|NFP|-|-|-|91|-|-|-"},
        {"a day of no note", nota("04", "0", "13/05/2013"), "7|I|NFP|-|-|-|-|2|10|13/05/2013"},
        {"a paper note of another series", nota("1", "0", "11/05/2013", "3"), "7|I|NF|-|-|-|-|3|10|11/05/2013"},
        {"another model without a key", semModelo, "7|-|-|-|-|-|-|-|-|-"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        host(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS"));
        importacao_xml::GravaDocumentosReferenciados(7, 1, {c.d});
        EXPECT_EQ(documentos(), QStringList{QString::fromLatin1(c.linha)});
    }
    // Two notes of one CT-e each with its own value.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS"));
    importacao_xml::GravaDocumentosReferenciados(7, 1, {nota("04", "1500.00"), nota("04", "2500.50")});
    EXPECT_EQ(documentos(), (QStringList{QStringLiteral("7|R|NFP|-|-|-|91|-|-|-"), QStringLiteral("7|R|NFP|-|-|-|92|-|-|-")}));
}

}  // namespace

#include "QueryPlan.h"
#include "db/MemoryData.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/ImportacaoXmlGravacao.h"
#include "oracle/Session.h"

namespace {

// What a save learns of each item, its supplier's code and its unit's factor, and the item's
// material itself are reached by the material's code through an index (the server asked itself, planned as on large tables): a save
// of hundreds of items does not read every material's codes and factors once per item, nor the
// note's materials, their flags and warehouses, whole for each slice of its items.
TEST_F(GravacaoImportacao, EachItemsLearningReachesItsRowsThroughAnIndex)
{
    auto p = [](const char *nome, const QVariant &v) { return db::Param{QString::fromLatin1(nome), v}; };
    const struct {
        const char *sql;
        QStringList nomes;  // the table and its alias as a plan names them
        db::ParamList parametros;
    } casos[] = {
        {importacao_xml_grava::kCadastroDosMateriais,
         {QStringLiteral("material_fornecedor"), QStringLiteral("mf"), QStringLiteral("material"), QStringLiteral("m"), QStringLiteral("estoque"),
          QStringLiteral("e")},
         {p("F", 10), p("K0", 1001), p("K1", 1002), p("A0", 0), p("A1", 1)}},
        {importacao_xml_grava::kAtualizaConversao, {QStringLiteral("conversao_unidade")}, {p("F", 1.5), p("M", 1001), p("U", "KG")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        const QString sql =
            QString::fromLatin1(c.sql).replace(QStringLiteral("%1"), QStringLiteral(":K0, :K1")).replace(QStringLiteral("%2"), QStringLiteral(":A0, :A1"));
        const QStringList plano = dynamic_cast<oracle::Session &>(database.host().connection()).queryPlan(sql, c.parametros);
        const QStringList inteiras = planReadsWhole(plano);
        for (const QString &nome : c.nomes)
            EXPECT_FALSE(inteiras.contains(nome)) << qPrintable(plano.join(QLatin1Char('\n')));
    }
}

// A statement over many keys finds each key's row once whatever the count: one key, a slice's
// places exactly, one more, a note's 990, and more than one slice's 1024 places; keys of no row
// and rows of no key are not read, and the statement's other binds hold in every slice.
TEST_F(GravacaoImportacao, RowsOfManyKeysAreEachKeysRowOnceWhateverTheCount)
{
    // Materials 30001-32100 every 35th on file, the odd ones in KG.
    std::vector<int> noCadastro;
    database.host().StartTransaction();
    for (int codigo = 1; codigo <= 2100; codigo += 35) {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (:I, :C, 'Corte', :U)"),
             {{QStringLiteral("I"), 50000 + codigo}, {QStringLiteral("C"), 30000 + codigo}, {QStringLiteral("U"), codigo % 2 ? QStringLiteral("KG") : QStringLiteral("CX")}});
        noCadastro.push_back(codigo);
    }
    database.host().Commit();
    for (const int quantos : {1, 8, 9, 64, 65, 100, 990, 1024, 1025, 2100}) {
        // Distinct codes out of the table's order (every eleventh, round the 2100).
        QVariantList chaves;
        std::vector<double> esperados;
        for (int k = 0; k < quantos; ++k) {
            const int codigo = 1 + (k * 11) % 2100;
            chaves << double(30000 + codigo);
            if (codigo % 2 == 1 && std::find(noCadastro.begin(), noCadastro.end(), codigo) != noCadastro.end())
                esperados.push_back(30000 + codigo);
        }
        std::sort(esperados.begin(), esperados.end());
        std::vector<double> lidos;
        for (const auto &r : importacao_xml_grava::LinhasDasChaves(
                 QStringLiteral("SELECT CODIGO_MATERIAL FROM NOVRA_MAT.MATERIAL WHERE CODIGO_UNIDADE_MEDIDA = :U AND CODIGO_MATERIAL IN (%1)"), chaves,
                 {{QStringLiteral("U"), QStringLiteral("KG")}}))
            lidos.push_back(r.at(0).toDouble());
        std::sort(lidos.begin(), lidos.end());
        EXPECT_EQ(lidos, esperados) << quantos << " keys";
    }
}

// The save reads the note's materials once for what it learns and checks of them: their first
// codes for the supplier, their flags and the note's warehouses keeping them, as the three reads
// it made before gave them (kept here as the reference, each run on the same keys), on a note
// whose materials have two codes, another supplier's code only, none on file but in a warehouse,
// and none anywhere, over warehouses of the note, 0 (a row without one) and one not in the note.
TEST_F(GravacaoImportacao, TheNotesMaterialsReadAtOnceAsTheThreeFormerReads)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, DESTACA_IPI_BASE_CALCULO_ICMS) "
             "VALUES (7001, 2001, 'Acém', 'KG', 1)",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, DESTACA_IPI_BASE_CALCULO_ICMS) "
             "VALUES (7002, 2002, 'Cupim', 'CX', NULL)",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, DESTACA_IPI_BASE_CALCULO_ICMS) "
             "VALUES (7004, 2004, 'Músculo', 'UN', 0)",
             "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (905, 13, 2001, 'A-1')",
             "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (903, 13, 2001, 'A-0')",
             "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (907, 99, 2002, 'B-9')",
             "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (910, 13, 2004, 'D4')",
             "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 2001)",
             "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (2, 2001)",
             "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (2, 2002)",
             "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (3, 2002)",
             "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 2003)",
         })
        host(QString::fromUtf8(sql));
    TRxMemoryData grade(nullptr);
    importacao_xml::CamposItens(&grade, false, true);
    grade.Open();
    const std::pair<const char *, QVariant> linhas[] = {{"2001", 1}, {"2002", 2}, {"2003", 1}, {"2004", QVariant()}, {"2001", 2}, {"2005", 1}};
    for (const auto &l : linhas) {
        grade.Append();
        grade.FieldByName(QStringLiteral("ProdutoPara"))->SetValue(QString::fromLatin1(l.first));
        grade.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetValue(l.second);
        grade.Post();
    }
    const importacao_xml_grava::CadastroDosMateriais cadastro(13, &grade);

    const QVariantList materiais{2001.0, 2002.0, 2003.0, 2004.0, 2005.0};
    using importacao_xml_grava::LinhasDasChaves;
    QMap<double, QString> esperados;
    for (const auto &r : LinhasDasChaves(QStringLiteral("SELECT M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA, MF.SEQUENCIAL_MATERIAL_FORNECEDOR, "
                                                        "MF.CODIGO_MATERIAL_FORNECEDOR FROM NOVRA_MAT.MATERIAL M LEFT JOIN NOVRA_MAT.MATERIAL_FORNECEDOR MF "
                                                        "ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND MF.CODIGO_FORNECEDOR = :F "
                                                        "WHERE M.CODIGO_MATERIAL IN (%1) ORDER BY M.CODIGO_MATERIAL, MF.SEQUENCIAL_MATERIAL_FORNECEDOR"),
                                         materiais, {{QStringLiteral("F"), 13}}))
        if (!esperados.contains(r[0].toDouble()))
            esperados.insert(r[0].toDouble(), QStringList{r[1].toString(), r[2].isNull() ? QStringLiteral("-") : r[2].toString(), r[3].toString()}.join(u'|'));
    for (const auto &r : LinhasDasChaves(QStringLiteral("SELECT CODIGO_MATERIAL, DESTACA_IPI_BASE_CALCULO_ICMS FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL IN (%1)"),
                                         materiais))
        esperados[r[0].toDouble()] += QLatin1Char('|') + (r[1].isNull() ? QStringLiteral("-") : r[1].toString());
    QStringList estoques;
    for (const double almoxarifado : {0.0, 1.0, 2.0})
        for (const auto &r : LinhasDasChaves(QStringLiteral("SELECT CODIGO_MATERIAL FROM NOVRA_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = :A AND CODIGO_MATERIAL IN (%1)"),
                                             materiais, {{QStringLiteral("A"), almoxarifado}}))
            estoques << QStringLiteral("%1/%2").arg(almoxarifado).arg(r[0].toDouble());

    QMap<double, QString> lidos;
    for (auto it = cadastro.materiais().cbegin(); it != cadastro.materiais().cend(); ++it) {
        const QVariant destaca = cadastro.destacaIpiNaBaseIcms(it.key());
        lidos.insert(it.key(), QStringList{it->unidade.toString(), it->sequencial.isNull() ? QStringLiteral("-") : it->sequencial.toString(), it->codigo,
                                           destaca.isNull() ? QStringLiteral("-") : destaca.toString()}
                                   .join(u'|'));
    }
    QStringList permitidos;
    for (const double almoxarifado : {0.0, 1.0, 2.0})
        for (const QVariant &m : materiais)
            if (cadastro.permitido(almoxarifado, m.toDouble()))
                permitidos << QStringLiteral("%1/%2").arg(almoxarifado).arg(m.toDouble());
    estoques.sort();
    permitidos.sort();
    EXPECT_EQ(lidos, esperados);
    EXPECT_EQ(permitidos, estoques);
    // What the fixture says, whatever the former reads gave.
    EXPECT_EQ(lidos.value(2001), QStringLiteral("KG|903|A-0|1"));  // its first row for the supplier
    EXPECT_EQ(lidos.value(2002), QStringLiteral("CX|-||-"));       // another supplier's code only
    EXPECT_FALSE(lidos.contains(2003));
    EXPECT_EQ(permitidos, (QStringList{QStringLiteral("1/2001"), QStringLiteral("1/2003"), QStringLiteral("2/2001"), QStringLiteral("2/2002")}));
    EXPECT_FALSE(cadastro.permitido(3, 2002));  // a warehouse no row of the note names is not read
}

}  // namespace

namespace {

// An item's CFOP credits, its three tax situations and its unit read at once give what each read
// alone gives (those reads kept as the reference), and what the rows hold: two-character codes
// found by their padded form, a code of entries and exits (the entry first), codes of no row, a
// CFOP of two credit kinds and one of none, a unit in small letters, one of no row, none given.
// The rows go before the answers are asked: they were read at once.
TEST_F(GravacaoImportacao, TheTaxSituationsOfAnItemReadAtOnceAsEachReadAlone)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'Caixa')",
             "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('LT', 'Litro')",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('53', 'S', 'Saída', 2)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('53', 'E', 'Entrada', 3)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('0', 'E', 'Tributada', 1)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA) "
             "VALUES ('000', 'Tributada', 1, 0)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA) "
             "VALUES ('10', 'Com ST', 2, 1)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'S', 'Débito', 2, 1)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'E', 'Crédito', 1, 0)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('73', 'E', 'Alíquota zero', 1, 1)",
             "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('99', 'S', 'Outras', 3)",
             "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1101, 'Compra', 'E')",
             "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Outra', 'E')",
             "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (102, 1101)",
             "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1101)",
             "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (13, 1101)",
             "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (4, 1102)",
         })
        host(QString::fromUtf8(sql));
    using importacao_xml_grava::Situacao;
    using importacao_xml_grava::SituacoesTributarias;
    // exists / type / substitution / zero rate, as the rows above give them.
    const auto texto = [](const Situacao &s) { return QStringLiteral("%1/%2/%3/%4").arg(int(s.existe)).arg(s.tipo).arg(s.substituicao).arg(s.aliquotaZero); };
    const auto credito = [](const std::pair<QVariant, QVariant> &c) {
        return (c.first.isNull() ? QStringLiteral("-") : QString::number(c.first.toInt())) + QLatin1Char('/')
               + (c.second.isNull() ? QStringLiteral("-") : QString::number(c.second.toInt()));
    };
    struct Caso {
        const char *ipi, *icms, *pis;
        double cfop;
        const char *unidade;   // none: the unit is not read at once
        const char *esperado;  // IPI | ICMS | PIS/COFINS | credit kind / base | unit on file
    };
    const Caso casos[] = {
        {"53", "000", "50", 1101, "CX", "1/3/0/0|1/1/0/0|1/1/0/0|101/13|1"},
        {"053", "10", "73", 1102, "lt", "1/3/0/0|1/2/1/0|1/1/0/1|-/4|1"},
        {"00", "010", "99", 2101, "PCT", "1/1/0/0|1/2/1/0|1/3/0/0|-/-|0"},
        {"99", "041", "01", 1101, "CX", "0/0/0/0|0/0/0/0|0/0/0/0|101/13|1"},
        {" 0 ", " 000", " 50 ", 1101, nullptr, "1/1/0/0|1/1/0/0|1/1/0/0|101/13"},
    };
    std::vector<SituacoesTributarias> juntas(std::size(casos));
    const auto lidas = [&](SituacoesTributarias &s, const Caso &c) {
        QString t = texto(s.ipi(QString::fromLatin1(c.ipi))) + QLatin1Char('|') + texto(s.icms(QString::fromLatin1(c.icms))) + QLatin1Char('|')
                    + texto(s.pisCofins(QString::fromLatin1(c.pis))) + QLatin1Char('|') + credito(s.creditoDoCfop(c.cfop));
        if (c.unidade)
            t += QLatin1Char('|') + QString::number(int(s.unidade(QString::fromLatin1(c.unidade))));
        return t;
    };
    for (size_t k = 0; k < std::size(casos); ++k) {
        const Caso &c = casos[k];
        SituacoesTributarias sos;
        EXPECT_EQ(lidas(sos, c), QString::fromLatin1(c.esperado)) << "each alone, case " << k;
        juntas[k].antecipa(QString::fromLatin1(c.ipi), QString::fromLatin1(c.icms), QString::fromLatin1(c.pis), c.cfop,
                           c.unidade ? QString::fromLatin1(c.unidade) : QString());
    }
    for (const char *sql : {"DELETE FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI", "DELETE FROM NOVRA_FIS.SITUACAO_TRIBUTARIA",
                            "DELETE FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DELETE FROM NOVRA_FIS.TIPO_CREDITO_CFOP",
                            "DELETE FROM NOVRA_FIS.BASE_CREDITO_CFOP", "DELETE FROM NOVRA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA IN ('CX', 'LT')"})
        host(QString::fromLatin1(sql));
    for (size_t k = 0; k < std::size(casos); ++k)
        EXPECT_EQ(lidas(juntas[k], casos[k]), QString::fromLatin1(casos[k].esperado)) << "at once, case " << k;
}

// What the save reads once before it writes (the note of the key, the document's model, the
// payables' local collection company and species, the entity's supplier or client and whether it
// is active) read at once gives what each read alone gives (those reads kept as the reference)
// and what the rows hold: the key's first note by its sequence, a number of seven digits written
// whole, an NF-e's key without its "NFe", another company's rows left out, the connection and
// voltage only for an energy model, the user's row padded with spaces, no row of a source, the
// smallest of an entity's suppliers or clients, an entity inactive, of no flag or of no row.
TEST_F(GravacaoImportacao, WhatTheSaveReadsBeforeWritingReadAtOnceAsEachReadAlone)
{
    const QString k1 = QStringLiteral("35240198765432000110550010000011111000011111");
    const QString k2 = QStringLiteral("35240198765432000110550010000022221000022222");
    for (const QString &sql : {
             QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, CHAVE_ACESSO_NFE) "
                            "VALUES (71, 1, 4400, TO_DATE('05/03/2024', 'DD/MM/YYYY'), '%1')").arg(k1),
             QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, CHAVE_ACESSO_NFE) "
                            "VALUES (52, 1, 3300, TO_DATE('01/02/2024', 'DD/MM/YYYY'), '%1')").arg(k1),
             QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, CHAVE_ACESSO_NFE) "
                            "VALUES (90, 1, 1000000, TO_DATE('06/05/2024', 'DD/MM/YYYY'), '%1')").arg(k2),
             QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_ENTRADA, CHAVE_ACESSO_NFE) "
                            "VALUES (40, 2, 5500, TO_DATE('07/06/2024', 'DD/MM/YYYY'), '%1')").arg(k2),
             QStringLiteral("INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (31, '55', 'NF-e')"),
             QStringLiteral("INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (32, '06', 'Energia')"),
             QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO, SEQUENCIAL_ESPECIE_DEFAULT) "
                            "VALUES (1, 4, 7, 5)"),
             QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO, SEQUENCIAL_ESPECIE_DEFAULT) "
                            "VALUES (2, 8, 9, 6)"),
             QStringLiteral("INSERT INTO NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) VALUES (1, ' FATURISTA ', 17)"),
             QStringLiteral("INSERT INTO NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) VALUES (1, 'OUTRO', 19)"),
             QStringLiteral("INSERT INTO NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) VALUES (2, 'FATURISTA', 18)"),
             // 201: two suppliers and a client; 202 inactive, one supplier; 203 of no flag, two
             // clients and no supplier; 299 of no row.
             QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (201, 'Frigo Serrano', 1)"),
             QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (202, 'Curtume Leste', 0)"),
             QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (203, 'Casa de Carnes Sul', NULL)"),
             QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (27, 'Frigo Serrano Matriz', 201)"),
             QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (24, 'Frigo Serrano Filial', 201)"),
             QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (26, 'Curtume Leste', 202)"),
             QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (35, 'Frigo Serrano', 201)"),
             QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (38, 'Casa de Carnes Sul Centro', 203)"),
             QStringLiteral("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (36, 'Casa de Carnes Sul Bairro', 203)"),
         })
        host(sql);
    const auto numero = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble()); };
    const auto modelo = [&](const importacao_xml_grava::ModeloDocumento &m) { return numero(m.id) + QLatin1Char('/') + numero(m.ligacao) + QLatin1Char('/') + numero(m.tensao); };
    // The payables' former read: the user's local company (source 1) and the species (2), the
    // first row of each.
    const auto cobranca = [&](double empresa, const QString &usuario) {
        QVariant local, especie;
        bool temLocal = false, temEspecie = false;
        for (const auto &l : importacao_xml_grava::Linhas(
                 QStringLiteral("SELECT 1 FONTE, CODIGO_EMPRESA_LOCAL VALOR FROM NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA WHERE TRIM(USUARIO) = :U AND CODIGO_EMPRESA = :E "
                                "UNION ALL SELECT 2, SEQUENCIAL_ESPECIE_DEFAULT FROM NOVRA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :E ORDER BY 1"),
                 {{QStringLiteral("U"), usuario}, {QStringLiteral("E"), empresa}})) {
            if (l[0].toInt() == 1 && !temLocal)
                local = l[1], temLocal = true;
            else if (l[0].toInt() == 2 && !temEspecie)
                especie = l[1], temEspecie = true;
        }
        return numero(local) + QLatin1Char('/') + numero(especie);
    };
    const QString texto = QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: %1\rData de Entrada: %2");
    struct Caso {
        double empresa;
        QString chave;
        const char *especie, *usuario;
        QString repetida;
        const char *modelo, *cobranca;  // id / connection / voltage; local / species
        double entidade;
        bool devolucao;
        const char *daEntidade;  // supplier (client for a return) / active
    };
    const Caso casos[] = {
        {1, QStringLiteral("NFe") + k1, "55", "FATURISTA", texto.arg(QStringLiteral("3300"), QStringLiteral("01/02/2024")), "31/-/-", "17/5", 201, false, "24/1"},
        {1, k2, "06", "OUTRO", texto.arg(QStringLiteral("1000000"), QStringLiteral("06/05/2024")), "32/4/7", "19/5", 201, true, "35/1"},
        {2, k1, "57", "FATURISTA", QString(), "-/-/-", "18/6", 202, false, "26/0"},
        {1, QString(), "06", "NINGUEM", QString(), "32/4/7", "-/5", 203, true, "36/0"},
        {3, k2, "06", "FATURISTA", QString(), "32/-/-", "-/-", 299, false, "-/0"},
        {1, k1, "55", "FATURISTA", texto.arg(QStringLiteral("3300"), QStringLiteral("01/02/2024")), "31/-/-", "17/5", 203, false, "-/0"},
        {1, k1, "55", "FATURISTA", texto.arg(QStringLiteral("3300"), QStringLiteral("01/02/2024")), "31/-/-", "17/5", 202, true, "-/0"},
    };
    for (size_t k = 0; k < std::size(casos); ++k) {
        const Caso &c = casos[k];
        const QString especie = QString::fromLatin1(c.especie), usuario = QString::fromLatin1(c.usuario);
        EXPECT_EQ(importacao_xml_grava::TextoChaveRepetida(c.empresa, c.chave), c.repetida) << "alone, case " << k;
        EXPECT_EQ(modelo(importacao_xml_grava::ModeloDoDocumento(especie, c.empresa)), QString::fromLatin1(c.modelo)) << "alone, case " << k;
        EXPECT_EQ(cobranca(c.empresa, usuario), QString::fromLatin1(c.cobranca)) << "alone, case " << k;
        const QVariant codigo = c.devolucao ? importacao_xml_grava::ClienteDaEntidade(c.entidade) : importacao_xml_grava::FornecedorDaEntidade(c.entidade);
        EXPECT_EQ(numero(codigo) + QLatin1Char('/') + QString::number(EntidadeAtiva(c.entidade) != 0 ? 1 : 0), QString::fromLatin1(c.daEntidade))
            << "alone, case " << k;
        const importacao_xml_grava::LidosAntesDeGravar lidos =
            importacao_xml_grava::LeAntesDeGravar(c.empresa, c.chave, especie, usuario, c.entidade, c.devolucao);
        EXPECT_EQ(lidos.chaveRepetida, c.repetida) << "at once, case " << k;
        EXPECT_EQ(modelo(lidos.modelo), QString::fromLatin1(c.modelo)) << "at once, case " << k;
        EXPECT_EQ(numero(lidos.localCobranca) + QLatin1Char('/') + numero(lidos.especie), QString::fromLatin1(c.cobranca)) << "at once, case " << k;
        EXPECT_EQ(numero(lidos.codigoDaEntidade) + QLatin1Char('/') + QString::number(lidos.entidadeAtiva ? 1 : 0), QString::fromLatin1(c.daEntidade))
            << "at once, case " << k;
    }
}

// On the demo database: every entity's supplier, client and flag, and every incoming note's key,
// read at once as the reads alone read them (an entity named only by a supplier or a client too).
TEST(GravacaoImportacaoDemo, EveryEntityAndKeyOfTheDemoReadAtOnceAsEachReadAlone)
{
    TestDatabase demo(true);
    LibInit();
    demo.writeSessionRows(demo.connectionParams());
    DBSync(nullptr, demo.host().Handle());
    const auto linhas = [&](const char *sql) { return demo.host().connection().execute(QString::fromLatin1(sql), {}).result.rows; };
    const auto entidades = linhas("SELECT ID_ENTIDADE FROM NOVRA_VEN.ENTIDADE UNION SELECT ID_ENTIDADE FROM NOVRA_MAT.FORNECEDOR WHERE ID_ENTIDADE IS NOT NULL "
                                  "UNION SELECT ID_ENTIDADE FROM NOVRA_FIN.CLIENTE WHERE ID_ENTIDADE IS NOT NULL ORDER BY 1");
    const auto notas = linhas("SELECT CODIGO_EMPRESA, CHAVE_ACESSO_NFE FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IS NOT NULL ORDER BY SEQUENCIAL_NOTA_ENTRADA");
    ASSERT_GT(entidades.size(), 3u);
    int comFornecedor = 0, comCliente = 0, inativas = 0, repetidas = 0;
    for (size_t k = 0; k < entidades.size(); ++k) {
        const double id = entidades[k][0].toDouble();
        for (const bool devolucao : {false, true}) {
            const auto &nota = notas.empty() ? std::vector<QVariant>{QVariant(1), QVariant()} : notas[k % notas.size()];
            const double empresa = nota[0].toDouble();
            const QString chave = nota[1].toString();
            const QVariant codigo = devolucao ? importacao_xml_grava::ClienteDaEntidade(id) : importacao_xml_grava::FornecedorDaEntidade(id);
            const bool ativa = EntidadeAtiva(id) != 0;
            const QString repetida = importacao_xml_grava::TextoChaveRepetida(empresa, chave);
            const auto lidos = importacao_xml_grava::LeAntesDeGravar(empresa, chave, QStringLiteral("55"), QStringLiteral("DEMO"), id, devolucao);
            EXPECT_EQ(lidos.codigoDaEntidade.isNull(), codigo.isNull()) << "entity " << id << (devolucao ? " client" : " supplier");
            EXPECT_EQ(lidos.codigoDaEntidade.toDouble(), codigo.toDouble()) << "entity " << id << (devolucao ? " client" : " supplier");
            EXPECT_EQ(lidos.entidadeAtiva, ativa) << "entity " << id;
            EXPECT_EQ(lidos.chaveRepetida, repetida) << "entity " << id;
            (devolucao ? comCliente : comFornecedor) += codigo.isNull() ? 0 : 1;
            inativas += ativa ? 0 : 1;
            repetidas += repetida.isEmpty() ? 0 : 1;
        }
    }
    // The demo holds entities of each kind, else the comparison above says little.
    EXPECT_GT(comFornecedor, 0);
    EXPECT_GT(comCliente, 0);
    EXPECT_GT(inativas + repetidas, 0);
    LibExit();
}

// The item rows are made in place, each row's columns set in the first row's order: a name set
// twice keeps its last value, a column reads its own row's value only, and a row that sets its
// columns in another order or leaves one out is refused before anything is written.
TEST_F(GravacaoImportacao, RowsMadeInTheirColumnsOrderKeepEachRowsOwnValues)
{
    database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_ORDEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20), VALOR NUMBER(15,2), EXTRA NUMBER(5))")});
    struct Linha {
        int id;
        const char *nome;
        double primeiro, valor;
        QVariant extra;
    };
    const Linha linhasDoTeste[] = {{31, "Acém", 9.5, 1.5, QVariant()}, {32, "Coxão mole", 0, 2.25, 7}, {33, "Cupim", 4, 3.75, QVariant()}};
    importacao_xml_grava::LinhasNovas linhas(QStringLiteral("NOVRA.TESTE_ORDEM"));
    importacao_xml_grava::ColunasEmOrdem c;
    for (const Linha &l : linhasDoTeste) {
        c.insert(QStringLiteral("ID"), l.id);
        EXPECT_FALSE(c.value(QStringLiteral("NOME")).isValid()) << "row " << l.id << ": not yet set in this row";
        c.insert(QStringLiteral("NOME"), QString::fromUtf8(l.nome));
        c.insert(QStringLiteral("VALOR"), l.primeiro);
        c.insert(QStringLiteral("EXTRA"), l.extra);
        c.insert(QStringLiteral("VALOR"), l.valor);  // the last value set holds
        EXPECT_EQ(c.value(QStringLiteral("VALOR")).toDouble(), l.valor);
        EXPECT_EQ(c.value(QStringLiteral("NOME")).toString(), QString::fromUtf8(l.nome));
        linhas.adiciona(c);
    }
    linhas.poe(QStringLiteral("ID"), {QVariant(41), QVariant(42), QVariant(43)});
    linhas.grava();
    QStringList esperadas, lidas;
    for (size_t k = 0; k < std::size(linhasDoTeste); ++k) {
        const Linha &l = linhasDoTeste[k];
        esperadas << QStringLiteral("%1|%2|%3|%4").arg(41 + int(k)).arg(QString::fromUtf8(l.nome)).arg(l.valor).arg(l.extra.isNull() ? QStringLiteral("-") : l.extra.toString());
    }
    for (const auto &r : importacao_xml_grava::Linhas(QStringLiteral("SELECT ID, NOME, VALOR, EXTRA FROM NOVRA.TESTE_ORDEM ORDER BY ID")))
        lidas << QStringLiteral("%1|%2|%3|%4").arg(r[0].toInt()).arg(r[1].toString()).arg(r[2].toDouble()).arg(r[3].isNull() ? QStringLiteral("-") : r[3].toString());
    EXPECT_EQ(lidas, esperadas);

    // Rows that break the first row's order: a column out of place, one left out, one added.
    const auto primeira = [](importacao_xml_grava::ColunasEmOrdem &o) {
        o.insert(QStringLiteral("ID"), 1);
        o.insert(QStringLiteral("NOME"), QStringLiteral("Picanha"));
        o.fecha();
    };
    importacao_xml_grava::ColunasEmOrdem foraDeOrdem, faltando, sobrando;
    primeira(foraDeOrdem);
    EXPECT_THROW(foraDeOrdem.insert(QStringLiteral("NOME"), QStringLiteral("Fraldinha")), std::logic_error);
    primeira(faltando);
    faltando.insert(QStringLiteral("ID"), 2);
    EXPECT_THROW(faltando.fecha(), std::logic_error);
    primeira(sobrando);
    sobrando.insert(QStringLiteral("ID"), 3);
    sobrando.insert(QStringLiteral("NOME"), QStringLiteral("Maminha"));
    EXPECT_THROW(sobrando.insert(QStringLiteral("VALOR"), 1.0), std::logic_error);
    EXPECT_EQ(importacao_xml_grava::Valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA.TESTE_ORDEM")).toInt(), 3);
}

// A batch's columns that hold the same zero or Null in every row are stored as the rows bound
// one by one store them: the zero of a whole number in number and text columns, a Null, and beside
// them a zero of a double, a column zero in all rows but one, a column zero in some rows and Null
// in another, and a text, each still its row's own.
// The last row goes alone (a batch of one, every value bound) and is the reference.
TEST_F(GravacaoImportacao, ZerosAndNullsOfEveryRowOfABatchAreStoredAsBound)
{
    database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_CONSTANTES (ID NUMBER(10) PRIMARY KEY, FLAG NUMBER(1), VALOR NUMBER(15,2), CODIGO VARCHAR2(5), "
                                        "REGRA NUMBER(10), TAXA NUMBER(15,4), QUASE NUMBER(5), MISTA NUMBER(5), NOME VARCHAR2(20))")});
    importacao_xml_grava::LinhasNovas linhas(QStringLiteral("NOVRA.TESTE_CONSTANTES"));
    importacao_xml_grava::ColunasEmOrdem c;
    const auto linha = [&](int id, int quase, const QString &nome) {
        c.insert(QStringLiteral("ID"), id);
        c.insert(QStringLiteral("FLAG"), 0);
        c.insert(QStringLiteral("VALOR"), 0);
        c.insert(QStringLiteral("CODIGO"), 0);
        c.insert(QStringLiteral("REGRA"), QVariant());
        c.insert(QStringLiteral("TAXA"), 0.0);
        c.insert(QStringLiteral("QUASE"), quase);
        c.insert(QStringLiteral("MISTA"), quase == 7 ? QVariant() : QVariant(0));
        c.insert(QStringLiteral("NOME"), nome);
        linhas.adiciona(c);
    };
    linha(31, 0, QStringLiteral("Acém"));
    linha(32, 7, QStringLiteral("Cupim"));
    linha(33, 0, QStringLiteral("Picanha"));
    linhas.grava();
    linha(34, 0, QStringLiteral("Fraldinha"));  // alone: every value bound
    linhas.grava();
    const auto texto = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); };
    QStringList lidas;
    for (const auto &r : importacao_xml_grava::Linhas(QStringLiteral("SELECT ID, FLAG, VALOR, CODIGO, REGRA, TAXA, QUASE, MISTA, NOME FROM NOVRA.TESTE_CONSTANTES ORDER BY ID"))) {
        QStringList campos;
        for (size_t k = 1; k < r.size(); ++k)
            campos << (k == 3 || k == 8 ? texto(r[k]) : r[k].isNull() ? QStringLiteral("-") : QString::number(r[k].toDouble()));
        lidas << QString::number(r[0].toInt()) + QLatin1Char(':') + campos.join(QLatin1Char('|'));
    }
    ASSERT_EQ(lidas.size(), 4);
    const QString sozinha = lidas[3].mid(3);  // the row bound alone, after its key
    EXPECT_EQ(sozinha, QStringLiteral("0|0|0|-|0|0|0|Fraldinha"));
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("31:0|0|0|-|0|0|0|Acém"), QStringLiteral("32:0|0|0|-|0|7|-|Cupim"), QStringLiteral("33:0|0|0|-|0|0|0|Picanha"),
                                  QStringLiteral("34:") + sozinha}));
    // The text column holds the zero as the row bound alone holds it.
    EXPECT_EQ(hostList(QStringLiteral("SELECT CODIGO FROM NOVRA.TESTE_CONSTANTES ORDER BY ID")), QStringLiteral("0,0,0,0"));
}

// A row's INSERT is made once for its table and names and found again: rows of two tables of the
// same column names, and of one table with two sets of names in turn, each stored in its own table
// with its own columns.
TEST_F(GravacaoImportacao, RowsOfTheSameNamesInTwoTablesAndTwoShapesInOneGoWhereTheyBelong)
{
    database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_FORMA_A (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20), VALOR NUMBER(15,2))"),
                         QStringLiteral("CREATE TABLE NOVRA.TESTE_FORMA_B (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20), VALOR NUMBER(15,2))")});
    struct Linha {
        const char *tabela;
        int id;
        const char *nome;
        QVariant valor;  // invalid: the column left out of the row
    };
    const Linha linhas[] = {{"A", 11, "Acém", 1.5},  {"B", 21, "Cupim", 2.5}, {"A", 12, "Maminha", QVariant()},
                            {"A", 13, "Picanha", 3.25}, {"B", 22, "Fraldinha", QVariant()}, {"B", 23, "Alcatra", 4.75}};
    for (const Linha &l : linhas) {
        QVariantMap c{{QStringLiteral("ID"), l.id}, {QStringLiteral("NOME"), QString::fromUtf8(l.nome)}};
        if (l.valor.isValid())
            c.insert(QStringLiteral("VALOR"), l.valor);
        importacao_xml_grava::InsereLinha(QStringLiteral("NOVRA.TESTE_FORMA_") + QLatin1String(l.tabela), c);
    }
    for (const char *tabela : {"A", "B"}) {
        QStringList esperadas, lidas;
        for (const Linha &l : linhas)
            if (qstrcmp(l.tabela, tabela) == 0)
                esperadas << QStringLiteral("%1|%2|%3").arg(l.id).arg(QString::fromUtf8(l.nome)).arg(l.valor.isValid() ? QString::number(l.valor.toDouble()) : QStringLiteral("-"));
        for (const auto &r : importacao_xml_grava::Linhas(QStringLiteral("SELECT ID, NOME, VALOR FROM NOVRA.TESTE_FORMA_") + QLatin1String(tabela)
                                                          + QStringLiteral(" ORDER BY ID")))
            lidas << QStringLiteral("%1|%2|%3").arg(r[0].toInt()).arg(r[1].toString()).arg(r[2].isNull() ? QStringLiteral("-") : QString::number(r[2].toDouble()));
        EXPECT_EQ(lidas, esperadas) << tabela;
    }
}


// The save's statements are run again and again with binds of the same names: each run binds its
// own values in the places the text gives them, whether the names come in upper or lower case, in
// another order than the text's places, more than sixteen of them, or with another statement of
// some of the same names run in between.
TEST_F(GravacaoImportacao, AStatementRunAgainUnderTheSameNamesBindsEachRunsOwnValues)
{
    QStringList colunas, marcas;
    for (int k = 0; k < 20; ++k)
        colunas << QStringLiteral("C%1 NUMBER(10)").arg(k);
    database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_NOMES (ID NUMBER(10) PRIMARY KEY, ") + colunas.join(QStringLiteral(", ")) + QLatin1Char(')')});
    // The places in the text from the last column to the first.
    QStringList nomes;
    for (int k = 19; k >= 0; --k) {
        nomes << QStringLiteral("C%1").arg(k);
        marcas << QStringLiteral(":V%1").arg(k);
    }
    const QString insere = QStringLiteral("INSERT INTO NOVRA.TESTE_NOMES (ID, ") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:ID, ")
                           + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString muda = QStringLiteral("UPDATE NOVRA.TESTE_NOMES SET C3 = :V7, C7 = :V3 WHERE ID = :ID");
    const auto valor = [](int id, int k) { return id * 100 + k * 7 % 19; };
    std::map<int, std::vector<int>> esperadas;
    for (const int id : {31, 32, 33, 34}) {
        QVariantMap binds{{id % 2 ? QStringLiteral("id") : QStringLiteral("ID"), id}};
        for (int k = 0; k < 20; ++k)
            binds.insert((id % 2 ? QStringLiteral("v%1") : QStringLiteral("V%1")).arg(k), valor(id, k));
        importacao_xml_grava::Executa(insere, binds);
        std::vector<int> &linha = esperadas[id];
        for (int k = 0; k < 20; ++k)
            linha.push_back(valor(id, k));
        if (id == 32) {
            importacao_xml_grava::Executa(muda, {{QStringLiteral("ID"), id}, {QStringLiteral("V7"), -1}, {QStringLiteral("V3"), -2}});
            linha[3] = -1;
            linha[7] = -2;
        }
    }
    QStringList todas;
    for (int k = 0; k < 20; ++k)
        todas << QStringLiteral("C%1").arg(k);
    std::map<int, std::vector<int>> lidas;
    for (const auto &r : importacao_xml_grava::Linhas(QStringLiteral("SELECT ID, ") + todas.join(QStringLiteral(", ")) + QStringLiteral(" FROM NOVRA.TESTE_NOMES ORDER BY ID")))
        for (size_t k = 1; k < r.size(); ++k)
            lidas[r[0].toInt()].push_back(r[k].toInt());
    EXPECT_EQ(lidas, esperadas);
}


// A row whose DE-PARA codes differ from the row before's in any one of the eight still teaches
// its own mappings: for each code in turn, a row and then that row with the one code changed;
// each table then holds both rows' pairs, the second row's code where both share a key.
TEST_F(GravacaoImportacao, ARowDifferingFromTheOneBeforeInAnyCodeLearnsItsOwn)
{
    const char *const tabelas[4][3] = {
        {"DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA"},
        {"DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA"},
        {"DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA"},
        {"DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA"},
    };
    // CFOP, ICMS, IPI and PIS/COFINS, each DE then PARA, and the code each takes when changed.
    const QStringList primeira{QStringLiteral("5101"), QStringLiteral("1101"), QStringLiteral("000"), QStringLiteral("000"),
                               QStringLiteral("053"),  QStringLiteral("03"),   QStringLiteral("01"),  QStringLiteral("50")};
    const QStringList outros{QStringLiteral("5102"), QStringLiteral("1102"), QStringLiteral("020"), QStringLiteral("020"),
                             QStringLiteral("052"),  QStringLiteral("02"),   QStringLiteral("02"),  QStringLiteral("51")};
    for (int mudado = 0; mudado < 8; ++mudado) {
        const int categoria = 41 + mudado;
        host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA) VALUES (:C, 'Compra', 1)"),
             {{QStringLiteral("C"), categoria}});
        QStringList segunda = primeira;
        segunda[mudado] = outros[mudado];
        importacao_xml_grava::AprendizadoDePara depara(categoria);
        for (const QStringList &c : {primeira, segunda})
            depara.aprende(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
        for (int t = 0; t < 4; ++t) {
            std::map<QString, QString> esperadas{{primeira[2 * t], primeira[2 * t + 1]}};
            esperadas[segunda[2 * t]] = segunda[2 * t + 1];
            std::map<QString, QString> lidas;
            for (const auto &r : host(QStringLiteral("SELECT %1, %2 FROM NOVRA_MAT.%3 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C")
                                          .arg(QLatin1String(tabelas[t][1]), QLatin1String(tabelas[t][2]), QLatin1String(tabelas[t][0])),
                                      {{QStringLiteral("C"), categoria}})
                                     .result.rows)
                lidas[r.at(0).toString()] = r.at(1).toString();
            EXPECT_EQ(lidas, esperadas) << tabelas[t][0] << ", code " << mudado << " changed";
        }
    }
}

}  // namespace
