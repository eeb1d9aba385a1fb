// The import form's entry category and its DE-PARA lookup, on received documents loaded as the
// callers load them: the category exit with its options, panels, hint, search and memo; the
// NF-e rows from the learned mappings or the entry tax rules; the CT-e freight rows from the
// CT-e import parameters; the keys of the mappings and the re-decoding of the supplier's texts.
#include "ChaveAcessoCasos.h"
#include "ModuleFixture.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/cxGridBanded.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

QString erro(const std::function<void()> &f) { return ErroDoPasso(f); }

QByteArray comChave(const QString &xml) { return chaves::comDigitoNoId(xml).toUtf8(); }

QString fixture(const char *nome)
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// One NF-e item: the product's elements and the tax groups as written.
struct Item {
    QString cProd = QStringLiteral("000123");
    QString cfop = QStringLiteral("5101");
    QString vProd = QStringLiteral("100.00");
    QString extra;  // vFrete, vDesc, vOutro
    QString icms = QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00>");
    QString ipi;
    QString pis = QStringLiteral("<PISNT><CST>06</CST></PISNT>");
    QString cofins = QStringLiteral("<COFINSNT><CST>06</CST></COFINSNT>");
};

// A received NF-e 4.00 of the supplier 12.345.678/0001-95 to company 1 with the items given.
QByteArray nfe(const std::vector<Item> &itens)
{
    QString det;
    int n = 0;
    for (const Item &i : itens)
        det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>ITEM %1</xProd><CFOP>%3</CFOP><uCom>KG</uCom><qCom>10.0000</qCom>"
                              "<vUnCom>10.0000000000</vUnCom><vProd>%4</vProd>%5</prod><imposto><ICMS>%6</ICMS>%7<PIS>%8</PIS><COFINS>%9</COFINS>"
                              "</imposto></det>")
                   .arg(++n)
                   .arg(i.cProd, i.cfop, i.vProd, i.extra, i.icms, i.ipi.isEmpty() ? QString() : QStringLiteral("<IPI>") + i.ipi + QStringLiteral("</IPI>"),
                        i.pis, i.cofins);
    return comChave(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                   "<NFe><infNFe Id=\"NFe35240112345678000195550010000012341123456780\" versao=\"4.00\">"
                                   "<ide><mod>55</mod><serie>1</serie><nNF>1234</nNF><dhEmi>2024-03-15T10:30:00-03:00</dhEmi></ide>"
                                   "<emit><CNPJ>12345678000195</CNPJ><xNome>FRIGORIFICO MODELO</xNome></emit>"
                                   "<dest><CNPJ>98765432000110</CNPJ></dest>")
                    + det
                    + QStringLiteral("<total><ICMSTot><vProd>100.00</vProd><vNF>100.00</vNF></ICMSTot></total></infNFe></NFe></nfeProc>"));
}

// Transfrio's CT-e 4.00 with its service value replaced (vTPrest and the components).
QByteArray cte(const QString &vPrest)
{
    QString xml = fixture("cte400_normal.xml");
    const int a = xml.indexOf(QStringLiteral("<vPrest>")), b = xml.indexOf(QStringLiteral("</vPrest>"));
    xml.replace(a, b - a + 9, QStringLiteral("<vPrest>") + vPrest + QStringLiteral("</vPrest>"));
    return comChave(xml);
}

QString s(Form *f, const char *c) { return f->RxMemoryData->FieldByName(QString::fromLatin1(c))->AsString(); }
double n(Form *f, const char *c) { return f->RxMemoryData->FieldByName(QString::fromLatin1(c))->AsFloat(); }
bool visivel(Form *f, const char *campo) { return f->cxGrid1DBBandedTableView1->Columns[size_t(f->ColunaItens(QString::fromLatin1(campo)))].Visible; }
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

class ImportacaoXmlCategoria : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Frigorifico Modelo', '12.345.678/0001-95', 'SP', 1)",
                 // The supplier's CNPJ stored formatted: the lookup compares its digits.
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (10, 'Frigorifico Modelo', 100, '12.345.678/0001-95', 'SP')",
                 // Another supplier with the same product code and another material.
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF) VALUES (11, 'Outro', '55.555.555/0001-55', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (13, 'Transfrio Logistica', 103, '11222333000144', 'SP')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (1, 'Compra para industrialização')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (2, 'Compra para revenda')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1101, 'Compra para industrialização', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra para comercialização', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1353, 'Aquisição de transporte', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES ('000', 'Tributada', 1, 0)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES ('020', 'Com redução', 1, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES ('040', 'Isenta', 2, 0)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO) VALUES ('090', 'Outras', 1, 0)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'E', 'Com crédito', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('02', 'E', 'Isenta', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('49', 'E', 'Outras', 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "ALIQUOTA_PIS_NAO_CUMULATIVO, ALIQUOTA_COFINS_NAO_CUMULATIVO, ALIQUOTA_PIS_CUMULATIVO, ALIQUOTA_COFINS_CUMULATIVO) "
                 "VALUES ('50', 'E', 'Crédito', 1, 1.65, 0.125, 0.65, 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('98', 'E', 'Outras', 2)",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO, "
                 "ID_CLASSIFICACAO_FISCAL) VALUES (500, 500, 'Sal grosso', 'D', 'KG', 0, 1, 7)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (501, 501, 'Sal refinado', 'B', 'KG', 0, 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (502, 502, 'Embalagem', 'D', 'UN', 0, 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO, "
                 "ID_CLASSIFICACAO_FISCAL) VALUES (600, 600, 'Frete sobre compras', 'D', 'UN', 0, 1, 9)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (500, 'KG', 1)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (600, 'UN', 1)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (502, 'UN', 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (10, 500, '000123')",
                 "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (11, 502, '000123')",
                 "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (10, 501, '000999')",
                 // The category 1 mappings the firm learned.
                 "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 1, '5101', '1101')",
                 "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (2, 2, '5101', '1102')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (1, 1, '000', '090')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (2, 2, '000', '000')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (1, 1, '053', '03')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (2, 1, '049', '49')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (3, 1, '050', '00')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (1, 1, '06', '70')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (2, 1, '01', '50')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (3, 1, '02', '98')",
             })
            host(QString::fromUtf8(sql));
        ImportacaoAutomatica = false;
        dialogs = std::make_shared<ScriptedDialogs>();
        setDialogsService(dialogs);
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        delete F_Nota_Entrada_Detalhe_Item_RegrasImposto;
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        ImportacaoAutomatica = false;
        TipoDocumento.clear();
        setDialogsService(nullptr);
        ModuleFixture::TearDown();
    }

    // Created, bound and loaded as the intake does it, the entry date typed.
    Form *carrega(const QByteArray &xml, const QString &especie = QStringLiteral("NFE"), const QString &data = QStringLiteral("15/03/2024"))
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
        f->CarregaTextoXML(QString::fromUtf8(xml));
        f->ExecutaWS(especie);
        f->CodigoEmpresa = 1;
        f->UfEmpresa = QStringLiteral("SP");
        f->nEspecie = especie;
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        f->CarregaDadosNotaFiscal();
        f->edt_Data->setText(data);
        return f;
    }
    static void categoria(Form *f, const QString &texto)
    {
        f->edt_CategoriaEntrada->setText(texto);
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    }
    // The automatic entry taxes from 10/03/2024 with one rule of each tax for category 1.
    void regrasAutomaticas()
    {
        host(QStringLiteral("DELETE FROM NOVRA.CONFIG_NOVRA"));
        host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA, INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (1, TO_DATE('10/03/2024', 'DD/MM/YYYY'))"));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                            "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO) VALUES (71, 1, 'SP', 'SP', 1102, '020', 12, 33.33)"));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) "
                            "VALUES (72, 1, '02', 0)"));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (73, 1, '98', 0, 0)"));
    }
    std::vector<QPointer<Form>> forms;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

// ---- Keys and texts -------------------------------------------------------------------------

TEST_F(ImportacaoXmlCategoria, SupplierTextsAndMappingKeys)
{
    const struct {
        QString lido, esperado;
    } textos[] = {
        {QStringLiteral("000123"), QStringLiteral("000123")},                // ASCII: unchanged
        {QStringLiteral("Ç"), QStringLiteral("Ç")},                          // a real letter is no UTF-8 in the code page
        {QStringLiteral("PEDÁGIO"), QStringLiteral("PEDÁGIO")},              // an accented component name
        {QStringLiteral("PED\u00C3\u0081GIO"), QStringLiteral("PEDÁGIO")},   // "Á" encoded twice: its two bytes
        {QStringLiteral("\u00C3\u2021"), QStringLiteral("Ç")},               // "Ç" encoded twice (0x87 is "‡" in the code page)
        {QStringLiteral("caf\u00E9\u4E2D"), QStringLiteral("caf\u00E9\u4E2D")},  // outside the code page: as it came
    };
    for (const auto &t : textos)
        EXPECT_EQ(importacao_xml::TextoAnsiUtf8(t.lido), t.esperado) << t.lido.toStdString();
    const struct {
        QString cst, ipi;
    } ipi[] = {{QString(), QStringLiteral("049")}, {QStringLiteral("53"), QStringLiteral("053")}, {QStringLiteral("2"), QStringLiteral("002")},
               {QStringLiteral("0.5"), QStringLiteral("005")}, {QStringLiteral("050"), QStringLiteral("050")}};
    for (const auto &c : ipi)
        EXPECT_EQ(importacao_xml::ChaveDeParaIpi(c.cst), c.ipi) << c.cst.toStdString();
    EXPECT_EQ(importacao_xml::ChaveDeParaIcms(QString()), QString());
    EXPECT_EQ(importacao_xml::ChaveDeParaIcms(QStringLiteral("020")), QStringLiteral("020"));
    EXPECT_EQ(importacao_xml::ChaveDeParaCfop(QStringLiteral("5101")), QStringLiteral("5101"));
    EXPECT_EQ(importacao_xml::ChaveDeParaPisCofins(QStringLiteral("06")), QStringLiteral("06"));
}

// The XML's numbers and the grid's codes as numbers: plain digits (leading zeros, blanks around)
// read as the whole number, anything else as the C locale reads it, and a text that is no number
// refused; a CFOP's first figure is the number's, so a code with a leading zero is still of its
// operation.
TEST_F(ImportacaoXmlCategoria, NumbersAndTheCfopsFirstFigure)
{
    const struct {
        const char *texto;
        double valor;
    } numeros[] = {
        {"5101", 5101}, {" 0012 ", 12}, {"0", 0}, {"123456789012345", 123456789012345.0}, {"1234567890123456", 1234567890123456.0},
        {"1.5", 1.5}, {"-3", -3}, {"1e3", 1000}, {"0.10", 0.1},
    };
    for (const auto &n : numeros)
        EXPECT_EQ(importacao_xml::ValorDoXml(QString::fromLatin1(n.texto)), n.valor) << n.texto;
    for (const char *nada : {"", "12a", "1 2"})
        EXPECT_EQ(erro([&] { importacao_xml::ValorDoXml(QString::fromLatin1(nada)); }),
                  QStringLiteral("O valor \"%1\" não é um número válido.").arg(QString::fromLatin1(nada)))
            << nada;
    const struct {
        const char *de, *para, *onde;
    } cfops[] = {
        {"5101", "1101", ""}, {"5101", "2101", "Dentro do Estado"}, {"05101", "2101", "Dentro do Estado"}, {" 6102 ", "1102", "Fora do Estado"},
        {"7101", "03101", ""}, {"7101", "1101", "em Exportação"}, {"0", "2101", ""}, {"5.101e3", "2101", "Dentro do Estado"},
    };
    for (const auto &c : cfops)
        EXPECT_EQ(importacao_xml::CfopForaDaOperacao(QString::fromLatin1(c.de), QString::fromLatin1(c.para)), QString::fromUtf8(c.onde)) << c.de << " " << c.para;
    EXPECT_EQ(erro([] { importacao_xml::CfopForaDaOperacao(QStringLiteral("5101"), QStringLiteral("x")); }), QStringLiteral("O valor \"x\" não é um número válido."));
}

// ---- NF-e rows --------------------------------------------------------------------------------

// The learned mappings of the category fill the row; discount, other expenses and IPI give the
// net value; the row shows the PIS situation and the PIS/COFINS mapping is keyed by it.
TEST_F(ImportacaoXmlCategoria, LearnedMappingsFillTheNfeRow)
{
    Item i;
    i.extra = QStringLiteral("<vFrete>3.00</vFrete><vDesc>10.00</vDesc><vOutro>2.00</vOutro>");
    i.ipi = QStringLiteral("<cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib>");
    i.pis = QStringLiteral("<PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq>");
    i.cofins = QStringLiteral("<COFINSAliq><CST>02</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq>");
    Form *f = carrega(nfe({i}));
    EXPECT_TRUE(f->lbPreenchimento->isVisibleTo(f));
    // The exit works under the hourglass: the payables hook, its last step, sees the rows loaded.
    int cursor = -1, linhas = 0;
    f->OnGeraTitulosAutomaticos = [&] {
        cursor = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
        linhas = f->RxMemoryData->RecordCount();
    };
    categoria(f, QStringLiteral("1"));
    EXPECT_EQ(cursor, int(Qt::WaitCursor));
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(f->lbPreenchimento->isVisibleTo(f));
    EXPECT_EQ(f->lblCategoria->Caption(), QStringLiteral("Compra para industrialização"));
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 1);
    f->RxMemoryData->First();
    EXPECT_EQ((QStringList{s(f, "ProdutoDe"), s(f, "ProdutoPara"), s(f, "DescricaoProdutoPara"), s(f, "CfopDe"), s(f, "CfopPara"), s(f, "IcmsDe"),
                           s(f, "IcmsPara"), s(f, "IpiDe"), s(f, "IpiPara"), s(f, "CofinsDe"), s(f, "CofinsPara"), s(f, "id_item")}),
              (QStringList{"000123", "500", "Sal grosso", "5101", "1101", "000", "090", "50", "00", "01", "50", "1"}));
    EXPECT_DOUBLE_EQ(n(f, "ValorFrete"), 3);
    EXPECT_DOUBLE_EQ(n(f, "ProdutoValorLiquido"), 100 - 10 + 2 + 5);
    // The document's bases and values; neither the PIS nor the COFINS base takes the IPI.
    EXPECT_DOUBLE_EQ(n(f, "BaseCalculoIcms"), 100);
    EXPECT_DOUBLE_EQ(n(f, "ValorIcms"), 18);
    EXPECT_DOUBLE_EQ(n(f, "ValorIPI"), 5);
    EXPECT_DOUBLE_EQ(n(f, "BaseCalculoPIS"), 100);
    EXPECT_DOUBLE_EQ(n(f, "BaseCalculoCofins"), 100);
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->isVisibleTo(f));
    EXPECT_EQ(f->SeqCategoriaEntrada().toInt(), 1);
    EXPECT_EQ(f->old_Categoria, 1);
}

TEST_F(ImportacaoXmlCategoria, NetValueAndDefaultRatesOfTheMapping)
{
    // No discount, other expenses nor IPI: the net value is vProd. The mapping of "01" to "50"
    // brings its default rates over the net value when the document gives no base: 1.65 % of
    // 100.00 is 1.65; 0.125 % is half a cent, rounded to the even cent.
    Item i;
    i.pis = QStringLiteral("<PISOutr><CST>01</CST><pPIS>0</pPIS></PISOutr>");
    i.cofins = QStringLiteral("<COFINSOutr><CST>01</CST><pCOFINS>0</pCOFINS></COFINSOutr>");
    Form *f = carrega(nfe({i}));
    categoria(f, QStringLiteral("1"));
    f->RxMemoryData->First();
    EXPECT_DOUBLE_EQ(n(f, "ProdutoValorLiquido"), 100);
    EXPECT_DOUBLE_EQ(n(f, "AliquotaPis"), 1.65);
    EXPECT_DOUBLE_EQ(n(f, "BaseCalculoPIS"), 100);
    EXPECT_DOUBLE_EQ(n(f, "ValorPIS"), 1.65);
    EXPECT_DOUBLE_EQ(n(f, "BaseCalculoCofins"), 100);
    EXPECT_DOUBLE_EQ(n(f, "ValorCofins"), 0.12);
    EXPECT_TRUE(f->permiteAlterarAliqPISCOFINS);
    // The same item for a company taxed cumulatively takes the cumulative rates.
    host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET INCIDENCIA_TRIB_PIS_COFINS = 2 WHERE CODIGO_EMPRESA = 1"));
    Form *g = carrega(nfe({i}));
    categoria(g, QStringLiteral("1"));
    g->RxMemoryData->First();
    EXPECT_DOUBLE_EQ(n(g, "ValorPIS"), 0.65);
    EXPECT_DOUBLE_EQ(n(g, "ValorCofins"), 3);
}

// IPINT 53 is looked up as "053"; no IPI group as "049"; without a mapping for it the last
// earlier entry of the material, own CFOP and supplier gives the situation.
TEST_F(ImportacaoXmlCategoria, IpiKeysAndTheLastEntry)
{
    Item nt;
    nt.ipi = QStringLiteral("<cEnq>999</cEnq><IPINT><CST>53</CST></IPINT>");
    Item sem;
    Form *f = carrega(nfe({nt, sem}));
    categoria(f, QStringLiteral("1"));
    f->RxMemoryData->First();
    EXPECT_EQ(s(f, "IpiDe"), QStringLiteral("53"));
    EXPECT_EQ(s(f, "IpiPara"), QStringLiteral("03"));
    f->RxMemoryData->Next();
    EXPECT_EQ(s(f, "IpiDe"), QString());
    EXPECT_EQ(s(f, "IpiPara"), QStringLiteral("49"));

    // Without the "049" mapping: two earlier entries, the older stored first.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI_DE = '049'"));
    for (const auto &[nota, data, ipi] : {std::tuple{1, "01/02/2024", "02"}, std::tuple{2, "01/03/2024", "00"}, std::tuple{3, "01/01/2024", "49"}}) {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, DATA_ENTRADA) VALUES (%1, 10, TO_DATE('%2', 'DD/MM/YYYY'))")
                 .arg(nota)
                 .arg(QLatin1String(data)));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_NATUREZA_OPERACAO, "
                            "SITUACAO_TRIBUTARIA_IPI) VALUES (%1, %1, 500, 1101, '%2')")
                 .arg(nota)
                 .arg(QLatin1String(ipi)));
    }
    // An entry of another CFOP does not count.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, DATA_ENTRADA) VALUES (4, 10, TO_DATE('01/04/2024', 'DD/MM/YYYY'))"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_NATUREZA_OPERACAO, "
                        "SITUACAO_TRIBUTARIA_IPI) VALUES (4, 4, 500, 1102, '03')"));
    Form *g = carrega(nfe({sem}));
    categoria(g, QStringLiteral("1"));
    g->RxMemoryData->First();
    EXPECT_EQ(s(g, "IpiPara"), QStringLiteral("00"));
}

// A supplier's code of no material of this supplier leaves the own material empty; another
// supplier's row for the same code is not taken.
TEST_F(ImportacaoXmlCategoria, MaterialOfTheIssuerOnly)
{
    Item desconhecido;
    desconhecido.cProd = QStringLiteral("777");
    Form *f = carrega(nfe({desconhecido}));
    categoria(f, QStringLiteral("1"));
    f->RxMemoryData->First();
    EXPECT_EQ(s(f, "ProdutoPara"), QString());
    EXPECT_EQ(s(f, "DescricaoProdutoPara"), QString());
    EXPECT_EQ(f->IdClassificacaoFiscal, 0);
    host(QStringLiteral("DELETE FROM NOVRA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"));
    Form *g = carrega(nfe({Item{}}));
    categoria(g, QStringLiteral("1"));
    g->RxMemoryData->First();
    EXPECT_EQ(s(g, "ProdutoPara"), QString());
}

// The lookup reads each material and situation once for all its items; after it, a row's edit
// reads them again, so a material blocked since is refused.
TEST_F(ImportacaoXmlCategoria, ReadsKeptOnlyForTheLookup)
{
    Form *f = carrega(nfe({Item{}, Item{}}));
    categoria(f, QStringLiteral("1"));
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 2);
    for (f->RxMemoryData->First(); !f->RxMemoryData->Eof(); f->RxMemoryData->Next())
        EXPECT_EQ((QStringList{s(f, "ProdutoPara"), s(f, "DescricaoProdutoPara"), s(f, "CfopPara")}), (QStringList{"500", "Sal grosso", "1101"}));
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 500"));
    f->RxMemoryData->First();
    f->RxMemoryData->Edit();
    EXPECT_EQ(erro([&] { f->RxMemoryData->FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QStringLiteral("500")); }),
              QStringLiteral("Material não existe ou está bloqueado!"));
}

// A field rule's refusal and a rule not found stop the lookup at that item: the rows before it
// stay, the category is taken, and the same category does not load again.
TEST_F(ImportacaoXmlCategoria, FailingItemStopsTheLookup)
{
    Item bloqueado;
    bloqueado.cProd = QStringLiteral("000999");
    Form *f = carrega(nfe({Item{}, bloqueado, Item{}}));
    f->edt_CategoriaEntrada->setText(QStringLiteral("1"));
    EXPECT_EQ(erro([&] { f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada); }), QStringLiteral("Material não existe ou está bloqueado!"));
    f->RxMemoryData->Cancel();
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 1);
    f->RxMemoryData->First();
    EXPECT_EQ(s(f, "ProdutoPara"), QStringLiteral("500"));
    EXPECT_EQ(f->old_Categoria, 1);
    categoria(f, QStringLiteral("1"));
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 1);

    // Automatic mode, the second item's material without an ICMS rule of its classification.
    regrasAutomaticas();
    host(QStringLiteral("UPDATE NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS SET ID_CLASSIFICACAO_FISCAL = 7"));
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL = 502 WHERE CODIGO_MATERIAL = 501"));
    Form *g = carrega(nfe({Item{}, bloqueado}));
    ASSERT_TRUE(g->vImpostoEntradaAutomatico);
    g->edt_CategoriaEntrada->setText(QStringLiteral("1"));
    const QString e = erro([&] { g->edt_CategoriaEntradaExit(g->edt_CategoriaEntrada); });
    EXPECT_TRUE(e.startsWith(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: "))) << e.toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("Não foi encontrado uma Regra de impostos de ICMS"))) << e.toStdString();
    g->RxMemoryData->Cancel();
    EXPECT_EQ(g->RxMemoryData->RecordCount(), 1);
}

// A value of the document that is no number (one past the range of a double) stops the category
// exit with a Portuguese refusal naming it.
TEST_F(ImportacaoXmlCategoria, AValueThatIsNoNumberIsRefusedInPortuguese)
{
    Item fora;
    fora.vProd = QStringLiteral("1E+400");
    Form *f = carrega(nfe({fora}));
    f->edt_CategoriaEntrada->setText(QStringLiteral("1"));
    EXPECT_EQ(erro([&] { f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada); }), QStringLiteral("O valor \"1E+400\" não é um número válido."));
}

// Automatic mode on its start date: the rules fill the row (the mappings are not used, the IPI
// is not added to the net value) and "Visualizar Regras de Impostos" shows their ids; the day
// before, and with the entry date still empty, the mappings fill it.
TEST_F(ImportacaoXmlCategoria, AutomaticModeByTheEntryDate)
{
    regrasAutomaticas();
    Item i;
    i.extra = QStringLiteral("<vDesc>10.00</vDesc><vOutro>2.00</vOutro>");
    i.ipi = QStringLiteral("<cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib>");
    const struct {
        const char *data;
        bool automatico;
        double liquido;
        QStringList para;  // CFOP, ICMS, IPI, PIS/COFINS
    } casos[] = {{"10/03/2024", true, 100 - 10 + 2, {"1102", "020", "02", "98"}}, {"09/03/2024", false, 100 - 10 + 2 + 5, {"1101", "090", "00", "70"}},
                 // no entry date yet: before any start, so the mappings fill the row
                 {"", false, 100 - 10 + 2 + 5, {"1101", "090", "00", "70"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.data);
        Form *f = carrega(nfe({i}), QStringLiteral("NFE"), QString::fromLatin1(c.data));
        EXPECT_EQ(f->vImpostoEntradaAutomatico, c.automatico);
        categoria(f, QStringLiteral("1"));
        f->RxMemoryData->First();
        EXPECT_DOUBLE_EQ(n(f, "ProdutoValorLiquido"), c.liquido);
        EXPECT_EQ((QStringList{s(f, "CfopPara"), s(f, "IcmsPara"), s(f, "IpiPara"), s(f, "CofinsPara")}), c.para);
        EXPECT_EQ(f->btnVisualizaRegrasImpostos->isVisibleTo(f), c.automatico);
        if (!c.automatico)
            continue;
        EXPECT_DOUBLE_EQ(n(f, "AliquotaIcms"), 12);
        EXPECT_DOUBLE_EQ(n(f, "BaseCalculoIcms"), 0);  // the document's bases are not copied
        ScopedModal modal;
        double ids[3] = {};
        modal->expect([&](TForm *shown) {
            auto *v = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto *>(shown);
            EXPECT_NE(v, nullptr);
            if (v) {
                // The view shows the rules of the ids it was given.
                ids[0] = v->Q_ICMS->ParamByName(QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS"))->AsFloat();
                ids[1] = v->Q_IPI->ParamByName(QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI"))->AsFloat();
                ids[2] = v->Q_PISCOFINS->ParamByName(QStringLiteral("ID_PARAMETRO_IMP_ENT_PISCOFINS"))->AsFloat();
            }
            return mrCancel;
        });
        f->btnVisualizaRegrasImpostos->Click();
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ((std::vector<double>{ids[0], ids[1], ids[2]}), (std::vector<double>{71, 72, 73}));
    }
}

// ---- The category exit --------------------------------------------------------------------

TEST_F(ImportacaoXmlCategoria, CategoryThatIsNoneOrUnknown)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 1, SERVICOS = 1, ID_MODALIDADE_TRANSPORTE = 4"));
    Form *f = carrega(nfe({Item{}}));
    categoria(f, QStringLiteral("1"));
    EXPECT_EQ((std::vector<int>{f->vRealizaApontamentoRetornoNotaRemessa, f->vCategoriaServico, f->vIdModalidadeTransporte}), (std::vector<int>{1, 1, 4}));
    EXPECT_TRUE(visivel(f, "NotaRemessa"));
    // 0, a negative and a text are no category: no lookup, no message, the options cleared.
    for (const char *t : {"0", "-2", "abc"}) {
        SCOPED_TRACE(t);
        categoria(f, QString::fromLatin1(t));
        EXPECT_EQ((std::vector<int>{f->vRealizaApontamentoRetornoNotaRemessa, f->vCategoriaServico, f->vIdModalidadeTransporte}), (std::vector<int>{0, 0, 0}));
        EXPECT_FALSE(visivel(f, "NotaRemessa"));
        // The hint asks for a category while the text is 0 or no number.
        EXPECT_EQ(f->lbPreenchimento->isVisibleTo(f), std::string(t) != "-2");
        EXPECT_EQ(f->lblCategoria->Caption(), QString());
        EXPECT_EQ(f->RxMemoryData->RecordCount(), 1);
    }
    EXPECT_TRUE(dialogs->shown.empty());
    // An unknown category is refused; the rows stay.
    f->edt_CategoriaEntrada->setText(QStringLiteral("99"));
    EXPECT_EQ(erro([&] { f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada); }), QStringLiteral("Categoria de entrada não cadastrada"));
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 1);
    f->RxMemoryData->First();
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("1101"));
    // No entry date: the hint stays with a category.
    f->edt_Data->setText(QString());
    categoria(f, QStringLiteral("1"));
    EXPECT_TRUE(f->lbPreenchimento->isVisibleTo(f));
}

// Another category after the rows were loaded builds them again from the document under its
// mappings; the same category again keeps the rows as the user left them.
TEST_F(ImportacaoXmlCategoria, ChangeOfCategoryReloadsTheRows)
{
    Form *f = carrega(nfe({Item{}}));
    categoria(f, QStringLiteral("1"));
    f->RxMemoryData->First();
    f->RxMemoryData->Edit();
    f->RxMemoryData->FieldByName(QStringLiteral("AgruparMaterial"))->SetAsString(QStringLiteral("S"));
    f->RxMemoryData->Post();
    f->permiteAlterarAliqPISCOFINS = true;
    categoria(f, QStringLiteral("1"));
    EXPECT_TRUE(f->permiteAlterarAliqPISCOFINS);
    f->RxMemoryData->First();
    EXPECT_EQ(s(f, "AgruparMaterial"), QStringLiteral("S"));
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("1101"));
    categoria(f, QStringLiteral("2"));
    EXPECT_FALSE(f->permiteAlterarAliqPISCOFINS);
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 1);
    f->RxMemoryData->First();
    EXPECT_EQ((QStringList{s(f, "CfopPara"), s(f, "IcmsPara"), s(f, "AgruparMaterial")}), (QStringList{"1102", "000", ""}));
    EXPECT_EQ(f->old_Categoria, 2);
    EXPECT_EQ(f->SeqCategoriaEntrada().toInt(), 2);
}

TEST_F(ImportacaoXmlCategoria, ColumnsByTheCategoryAndTheRow)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 2"));
    Item reduzido;
    reduzido.icms = QStringLiteral("<ICMS20><orig>0</orig><CST>20</CST><pRedBC>33.33</pRedBC><vBC>66.67</vBC><pICMS>18.00</pICMS><vICMS>12.00</vICMS></ICMS20>");
    Form *f = carrega(nfe({reduzido}));
    categoria(f, QStringLiteral("1"));
    EXPECT_FALSE(visivel(f, "QtdeCxPc"));
    EXPECT_TRUE(visivel(f, "ReducaoIcms"));  // "020" is taxed with a reduction type
    f->RxMemoryData->First();
    EXPECT_DOUBLE_EQ(n(f, "ReducaoIcms"), 33.33);
    Form *g = carrega(nfe({Item{}}));
    categoria(g, QStringLiteral("2"));
    EXPECT_TRUE(visivel(g, "QtdeCxPc"));
    EXPECT_FALSE(visivel(g, "ReducaoIcms"));  // "000" has none
}

// The side panels by the category's options, for an NF-e and a CT-e.
TEST_F(ImportacaoXmlCategoria, PanelsByTheCategoryOptions)
{
    host(QStringLiteral("DELETE FROM NOVRA.CONFIG_NOVRA"));
    host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA, INICIO_NOVA_DEV_FINANCEIRA) VALUES (1, TO_DATE('01/03/2024', 'DD/MM/YYYY'))"));
    const struct {
        const char *opcoes, *data;
        bool nfe;
        // occurrence report, "Regra Financeira", contract, cattle orders, purchase orders
        std::vector<bool> paineis;
        std::vector<int> campos;  // solicita_boletim_ocorrencia, contrato_despesa, ordem_compra_animais
    } casos[] = {
        {"SOLICITAR_BOLETIM_OCORRENCIA = 1", "15/03/2024", true, {true, true, false, false, false}, {1, 0, 0}},
        {"SOLICITAR_BOLETIM_OCORRENCIA = 1", "29/02/2024", true, {true, false, false, false, false}, {1, 0, 0}},
        {"CONTRATO_DESPESA = 1", "15/03/2024", true, {false, false, true, false, false}, {0, 1, 0}},
        {"EXIGE_ORDEM_COMPRA_ANIMAIS = 1, SOLICITAR_BOLETIM_OCORRENCIA = 1", "15/03/2024", true, {false, false, false, true, false}, {0, 0, 1}},
        {"EXIGE_ORDEM_COMPRA_ANIMAIS = 1, CONTRATO_DESPESA = 1", "15/03/2024", true, {false, false, false, true, false}, {0, 1, 1}},
        {"SERVICOS = 0", "15/03/2024", true, {false, false, false, false, true}, {0, 0, 0}},
        {"SERVICOS = 0", "15/03/2024", false, {false, false, false, false, false}, {0, 0, 0}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.opcoes) + (c.nfe ? " NF-e " : " CT-e ") + c.data);
        host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 0, CONTRATO_DESPESA = 0, EXIGE_ORDEM_COMPRA_ANIMAIS = 0"));
        host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET ") + QString::fromLatin1(c.opcoes));
        Form *f = c.nfe ? carrega(nfe({Item{}}), QStringLiteral("NFE"), QString::fromLatin1(c.data))
                        : carrega(cte(QStringLiteral("<vTPrest>100.00</vTPrest>")), QStringLiteral("CTE"), QString::fromLatin1(c.data));
        categoria(f, QStringLiteral("1"));
        EXPECT_EQ((std::vector<bool>{f->gbBoletimOcorrencia->isVisibleTo(f), f->GRB_RegraFinanceira->isVisibleTo(f->gbBoletimOcorrencia),
                                     f->gbContratoDespesas->isVisibleTo(f), f->gbOrdemCompraAnimais->isVisibleTo(f), f->gbOrdemCompra->isVisibleTo(f)}),
                  c.paineis);
        EXPECT_EQ((std::vector<int>{f->solicita_boletim_ocorrencia, f->contrato_despesa, f->ordem_compra_animais}), c.campos);
    }
}

TEST_F(ImportacaoXmlCategoria, SearchAndTheFillInHint)
{
    Form *f = carrega(nfe({Item{}}));
    QStringList sqls;
    QVariant resposta;
    f->OnPesquisa = [&](const QString &sql, int resultado, int padrao, int operador) {
        sqls << sql;
        EXPECT_EQ((std::vector<int>{resultado, padrao, operador}), (std::vector<int>{1, 2, 3}));
        return resposta;
    };
    f->b_Pesquisa->Click();  // cancelled
    EXPECT_EQ(sqls.size(), 1);
    EXPECT_EQ(f->edt_CategoriaEntrada->text(), QString());
    EXPECT_TRUE(f->RxMemoryData->IsEmpty());
    // Keys typed in the category edit, as the keyboard gives them: only F3 searches.
    f->show();
    f->SetActiveControl(f->edt_CategoriaEntrada);
    pressKey(f->edt_CategoriaEntrada, Qt::Key_F2);
    EXPECT_EQ(sqls.size(), 1);
    resposta = 2;
    pressKey(f->edt_CategoriaEntrada, Qt::Key_F3);
    EXPECT_EQ(sqls.size(), 2);
    EXPECT_EQ(f->lblCategoria->Caption(), QStringLiteral("Compra para revenda"));
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 1);
    EXPECT_FALSE(f->lbPreenchimento->isVisibleTo(f));
    // The list: every category by description.
    auto q = NovaConsulta(sqls.front());
    q->Open();
    QStringList codigos;
    for (q->First(); !q->Eof(); q->Next())
        codigos << q->Fields(0)->AsString();
    EXPECT_EQ(codigos, (QStringList{"1", "2"}));
}

// The memo lists the orders of its lines and of the order rows once each; a row whose order
// does not exist adds nothing.
TEST_F(ImportacaoXmlCategoria, PurchaseOrderMemo)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, NUMERO_ORDEM) VALUES (2024, 15, 1, '2024/15')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, NUMERO_ORDEM) VALUES (2024, 16, 1, '2024/16')"));
    Form *f = carrega(nfe({Item{}}));
    for (const char *o : {"2024/15", "2024/16", "2024/99"}) {
        f->RxMemoryOrdemCompra->Append();
        f->RxMemoryOrdemCompra->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(QString::fromLatin1(o));
        f->RxMemoryOrdemCompra->Post();
    }
    f->Memo_OrdemCompra->SetLines({QStringLiteral("2024/15"), QStringLiteral("   "), QStringLiteral("2023/7")});
    categoria(f, QStringLiteral("1"));
    EXPECT_EQ(f->Memo_OrdemCompra->Lines(), (QStringList{"2023/7", "2024/15", "2024/16"}));
}

// ---- CT-e rows ----------------------------------------------------------------------------

TEST_F(ImportacaoXmlCategoria, CteRowsWithoutParameter)
{
    // No component: one "FRETE" row at the service value, keyed by the new form's empty IPI
    // situation ("000"), under which the firm keeps a mapping too.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (4, 1, '000', '03')"));
    Form *f = carrega(cte(QStringLiteral("<vTPrest>2001.10</vTPrest><vRec>2001.10</vRec>")), QStringLiteral("CTE"));
    categoria(f, QStringLiteral("1"));
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 1);
    f->RxMemoryData->First();
    EXPECT_EQ((QStringList{s(f, "ProdutoDescricao"), s(f, "ProdutoDe"), s(f, "ProdutoPara"), s(f, "CfopDe"), s(f, "IcmsDe"), s(f, "IpiDe"),
                           s(f, "CofinsDe"), s(f, "CofinsPara")}),
              (QStringList{"FRETE", "", "", "6353", "90", "", "", ""}));
    EXPECT_EQ((std::vector<double>{n(f, "ProdutoQtde"), n(f, "ProdutoValor"), n(f, "ProdutoValorLiquido"), n(f, "AliquotaIPI"), n(f, "ValorIPI")}),
              (std::vector<double>{1, 2001.10, 2001.10, 0, 0}));
    EXPECT_DOUBLE_EQ(n(f, "BaseCalculoIcms"), 1334.13);
    EXPECT_DOUBLE_EQ(n(f, "ValorIcms"), 160.10);
    // Its ICMS90 reduction (33.33), base and presumed credit (vCred 48.03) are no withheld ST:
    // the row carries no ST, so nothing asks the item's store for an ST format or value.
    EXPECT_EQ((std::vector<double>{n(f, "AliquotaIcmsST"), n(f, "BaseCalculoIcmsST"), n(f, "ValorIcmsST"), n(f, "VALOR_ICMS_ST_RETIDO")}),
              (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(s(f, "FORMATO_ICMS_ST_RETIDO"), QString());

    // Two components without parameter: two rows of quantity 1 sharing the document's ICMS by
    // their values, the last taking what the rounding left, so the rows sum to the document's.
    // The first row is keyed by the situation the new form holds, none ("000"); the manual row
    // leaves "053", the key of the next one.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (9, 1, '053', '02')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (10, 1, '000', '03')"));
    host(QStringLiteral("DELETE FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE ID_DEPARA_ST_IPI IN (1, 4)"));
    Form *g = carrega(cte(QStringLiteral("<vTPrest>1000.00</vTPrest><Comp><xNome>FRETE PESO</xNome><vComp>800.00</vComp></Comp>"
                                         "<Comp><xNome>PEDÁGIO</xNome><vComp>200.00</vComp></Comp>")),
                      QStringLiteral("CTE"));
    categoria(g, QStringLiteral("1"));
    ASSERT_EQ(g->RxMemoryData->RecordCount(), 2);
    const double base1 = centavos(1334.13 * 800 / 1000), valor1 = centavos(160.10 * 800 / 1000);
    const struct {
        const char *nome;
        double valor, base, icms;
        const char *ipiDe, *ipiPara;
    } linhas[] = {{"FRETE PESO", 800, base1, valor1, "", "03"}, {"PEDÁGIO", 200, centavos(1334.13 - base1), centavos(160.10 - valor1), "053", "02"}};
    double somaBase = 0, somaIcms = 0;
    for (g->RxMemoryData->First(); !g->RxMemoryData->Eof(); g->RxMemoryData->Next()) {
        const auto &l = linhas[g->RxMemoryData->FieldByName(QStringLiteral("id_item"))->AsInteger()];
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(s(g, "ProdutoDescricao"), QString::fromUtf8(l.nome));
        EXPECT_EQ((std::vector<double>{n(g, "ProdutoQtde"), n(g, "ProdutoValor"), n(g, "ProdutoValorLiquido")}), (std::vector<double>{1, l.valor, l.valor}));
        EXPECT_NEAR(n(g, "BaseCalculoIcms"), l.base, 1e-9);
        EXPECT_NEAR(n(g, "ValorIcms"), l.icms, 1e-9);
        EXPECT_EQ(s(g, "IpiDe"), QString::fromUtf8(l.ipiDe));
        EXPECT_EQ(s(g, "IpiPara"), QString::fromUtf8(l.ipiPara));
        somaBase += n(g, "BaseCalculoIcms");
        somaIcms += n(g, "ValorIcms");
    }
    EXPECT_NEAR(somaBase, 1334.13, 1e-9);
    EXPECT_NEAR(somaIcms, 160.10, 1e-9);
}

TEST_F(ImportacaoXmlCategoria, CteRowsFromTheirParameters)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
                        "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
                        "VALUES (1, 1, 'FRETE PESO', 600, 'UN', '090', 12, '03', 0, '50', 1.65, 7.6)"));
    Form *f = carrega(cte(QStringLiteral("<vTPrest>1000.00</vTPrest><Comp><xNome>Frete Peso</xNome><vComp>800.00</vComp></Comp>"
                                         "<Comp><xNome>TDE</xNome><vComp>200.00</vComp></Comp>")),
                      QStringLiteral("CTE"));
    categoria(f, QStringLiteral("1"));
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 2);
    for (f->RxMemoryData->First(); !f->RxMemoryData->Eof(); f->RxMemoryData->Next()) {
        if (f->RxMemoryData->FieldByName(QStringLiteral("id_item"))->AsInteger() != 0)
            continue;
        // The parameter matched whatever the case; no CFOP mapping of 6353: "PARA" empty.
        EXPECT_EQ((QStringList{s(f, "ProdutoPara"), s(f, "DescricaoProdutoPara"), s(f, "UnidadeMedida"), s(f, "CfopPara"), s(f, "IcmsPara"),
                               s(f, "IpiPara"), s(f, "CofinsPara")}),
                  (QStringList{"600", "FRETE PESO", "UN", "", "090", "03", "50"}));
        // The parameter's rate; the document's ICMS (base 1334.13, tax 160.10) shared by the
        // rows' values (800 of 1000), as for a row without parameter.
        EXPECT_EQ((std::vector<double>{n(f, "ProdutoQtde"), n(f, "AliquotaIcms")}), (std::vector<double>{1, 12}));
        EXPECT_NEAR(n(f, "BaseCalculoIcms"), centavos(1334.13 * 800 / 1000), 1e-9);
        EXPECT_NEAR(n(f, "ValorIcms"), centavos(160.10 * 800 / 1000), 1e-9);
    }
    // The other row, without parameter, takes what is left: the rows sum to the document's.
    double somaBase = 0, somaIcms = 0;
    for (f->RxMemoryData->First(); !f->RxMemoryData->Eof(); f->RxMemoryData->Next()) {
        somaBase += n(f, "BaseCalculoIcms");
        somaIcms += n(f, "ValorIcms");
    }
    EXPECT_NEAR(somaBase, 1334.13, 1e-9);
    EXPECT_NEAR(somaIcms, 160.10, 1e-9);
    // The ICMS mapping of the category wins over the parameter's situation.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (9, 1, '90', '000')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (9, 1, '6353', '1353')"));
    Form *g = carrega(cte(QStringLiteral("<vTPrest>800.00</vTPrest><Comp><xNome>FRETE PESO</xNome><vComp>800.00</vComp></Comp>")), QStringLiteral("CTE"));
    categoria(g, QStringLiteral("1"));
    g->RxMemoryData->First();
    EXPECT_EQ((QStringList{s(g, "CfopPara"), s(g, "IcmsPara")}), (QStringList{"1353", "000"}));
}

}  // namespace
