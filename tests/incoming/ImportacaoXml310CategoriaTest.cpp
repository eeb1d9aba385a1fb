// The NF-e 3.10 / CT-e 2.00 import form's entry category and DE-PARA lookup on the received
// documents of tests/bindings/fixtures, loaded as the openers load them: the rows from the learned
// mappings or the entry tax rules, every tax group of the readers, the category's confirmation,
// search and change, and the CT-e rows with and without import parameters.
#include "ModuleFixture.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "module/U_NOVRA.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

// An unreadable fixture gives an empty string rather than a failure here, so a wrong file name
// shows up only later, when the test loads the empty text or counts its rows. The bytes are taken
// as UTF-8.
QString fixture(const char *nome)
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The rare groups' items carry no quantity nor value: each gets 1 of each.
QString raros()
{
    QString xml = fixture("nfe310_grupos_raros.xml");
    // The lazy match with dots covering line breaks ends at the first </CFOP> after each <det>, so
    // each item is matched by itself. A greedy match would run on to the last </CFOP> of the note
    // and only one item would get its quantity and value. The pattern is static, so it is compiled
    // once.
    static const QRegularExpression cfop(QStringLiteral("(<det nItem=\"[0-9]+\">\\s*<prod>.*?</CFOP>)"), QRegularExpression::DotMatchesEverythingOption);
    // \1 puts the matched text back and the new tags follow it, directly after </CFOP> and still
    // inside <prod>.
    return xml.replace(cfop, QStringLiteral("\\1<uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>1.00</vUnCom><vProd>1.00</vProd>"));
}

// s, n and nulo read the row the form's cursor stands on, so a test calls linha before them. They
// return what the grid's dataset holds, not what the document says.
QString s(Form *f, const char *c) { return f->RxMemoryData->FieldByName(QString::fromLatin1(c))->AsString(); }
double n(Form *f, const char *c) { return f->RxMemoryData->FieldByName(QString::fromLatin1(c))->AsFloat(); }
// Asks the field itself, which tells a value that was never filled from a stored 0.
bool nulo(Form *f, const char *c) { return f->RxMemoryData->FieldByName(QString::fromLatin1(c))->IsNull(); }
// Rounds to two decimals, halves away from zero, for amounts worked out in the test: 462.09 * 3200
// / 3850.75 becomes 384.00.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }
void linha(Form *f, int i)
{
    // Rows count from 1: i = 1 stays on the first record and i = 3 moves on twice. Nothing checks
    // i against the record count, so tests assert the count first where it matters. The form's own
    // cursor is moved, not a copy.
    f->RxMemoryData->First();
    for (int k = 1; k < i; ++k)
        f->RxMemoryData->Next();
}

// Gives each test the same company, suppliers, materials, categories and mappings, plus a dialog
// service that records messages. A test first changes the tables if it needs to (regras, host),
// then calls carrega for a loaded form and categoria to confirm a category, which is the step that
// builds the rows. Changes to rules or mappings therefore go before that confirmation.
class ImportacaoXml310Categoria : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Keys must be written as the lookup asks for them. NF-e ICMS has three digits, origin
        // then situation ('000'), CT-e ICMS two ('00'), IPI three ('053', '049'), PIS/COFINS two
        // ('01'). The DEPARA inserts name no columns and so rely on the table's order: row number,
        // category, code from, code to. The statements run in the order listed, entities before
        // the suppliers that carry their ids, and are read as UTF-8 for the accents.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Frigorifico Pantanal', '12.345.678/0001-95', 'MS', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (10, 'Frigorifico Pantanal Ltda', 100, '12345678000195')",
                 // A second supplier row with the same CNPJ and its own material for the same code.
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (14, 'Pantanal Filial', 100, '12345678000195')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (102, 'Comercial Rara', '99.888.777/0001-66', 'MS', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (12, 'Comercial Rara Ltda', 102, '99888777000166')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (13, 'Transfrio Logistica', 103, '11222333000144')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, INFORMAR_QTDE_AUX_MOV_ESTOQUE) VALUES (1, 'Compra para industrialização', 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (2, 'Compra para revenda')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, ID_CLASSIFICACAO_FISCAL) "
                 "VALUES (500, 500, 'Contrafile', 'D', 'KG', 7)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA) VALUES (502, 502, 'Embalagem', 'D', 'UN')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, ID_CLASSIFICACAO_FISCAL) "
                 "VALUES (600, 600, 'Frete sobre compras', 'D', 'UN', 9)",
                 "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (14, 502, '000123')",
                 "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (10, 500, '000123')",
                 // Category 1's learned mappings; category 2 maps the CFOP elsewhere.
                 "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 1, '6101', '2101')",
                 "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (2, 2, '6101', '2102')",
                 "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (3, 1, '6352', '2353')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (1, 1, '000', '090')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (2, 1, '00', '000')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (1, 1, '053', '03')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (2, 1, '049', '49')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (1, 1, '01', '50')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (2, 1, '06', '70')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (3, 1, '04', '73')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (4, 1, '07', '99')",
                 // The codes the mappings and rules give, as the grid's field checks find them.
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2101, 'Compra para industrialização', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2102, 'Compra para comercialização', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2353, 'Aquisição de transporte', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('020', 'Com redução', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('040', 'Isenta', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('090', 'Outras', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('02', 'E', 'Isenta', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('49', 'E', 'Outras', 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'E', 'Crédito', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('73', 'E', 'Alíquota zero', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('98', 'E', 'Outras com crédito', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('99', 'E', 'Outras', 2)",
             })
            host(QString::fromUtf8(sql));
        // A new script for each test, so dialogs->shown starts empty and its size counts this
        // test's messages alone. The fixture keeps its own pointer to read them after the form has
        // used the service.
        dialogs = std::make_shared<ScriptedDialogs>();
        setDialogsService(dialogs);
    }
    void TearDown() override
    {
        // A QPointer turns null when its form is destroyed elsewhere, and deleting null does
        // nothing, so a form that is already gone is not deleted twice.
        for (QPointer<Form> &f : forms)
            delete f.data();
        delete F_Nota_Entrada_Detalhe_Item_RegrasImposto;
        // The global pointed at the last form loaded, which the loop above has just deleted.
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
        // The scripted dialogs are taken away only after the forms are gone, and the base class is
        // torn down last, in the reverse order of SetUp.
        setDialogsService(nullptr);
        ModuleFixture::TearDown();
    }
    // As the intake does it: bound, loaded, then the entry date typed.
    Form *carrega(const QString &xml, const QString &especie = QStringLiteral("NFE"), double fornecedor = 10)
    {
        Form *f = CreateForm<Form>();
        // Registered before anything is loaded, so TearDown deletes the form even when a later
        // step throws. A test may load several forms, and all of them live until then.
        forms.push_back(f);
        // The global follows the latest call: after a second carrega it refers to the new form,
        // while the earlier one can still be used through its own pointer.
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        f->CodigoEmpresa = 1;
        f->UfEmpresa = QStringLiteral("SP");
        f->nEspecie = especie;
        f->nNF = QStringLiteral("4567");
        // The supplier must be the one that issued the document: 10 for the frigorifico's note, 12
        // for the rare groups, 13 for the CT-e.
        f->codigo_fornecedor = fornecedor;
        // The order matters: the text is handed over first, ExecutaWS then works on it for the
        // given kind of document, the tax mode is set, and the note's data is loaded after that.
        // No item rows exist at the end of this function.
        f->CarregaTextoXML(xml);
        f->ExecutaWS(especie);
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        f->CarregaDadosNotaFiscal();
        // 15/03/2016 lies after the 01/03/2016 start that regras stores, so a test that calls
        // regras first gets the automatic mode and one that does not stays in the manual mode. The
        // change handler is called directly after the text is set.
        f->edt_Data->setText(QStringLiteral("15/03/2016"));
        f->edt_DataPropertiesEditValueChanged();
        return f;
    }
    static void categoria(Form *f, const QString &texto)
    {
        // Setting the text does not move the focus, so the exit handler is called by hand to
        // confirm the category. Calling this again counts as another confirmation, even with the
        // same text. What the handler throws passes to the caller: EAbort for an unknown category,
        // for example.
        f->edt_CategoriaEntrada->setText(texto);
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    }
    // Automatic entry taxes from 01/03/2016; the ICMS rule only for classification `classe`.
    void regras(const char *classe = "NULL")
    {
        // The configuration is emptied first so that the row inserted next is the only one, and
        // its start date the one that counts.
        host(QStringLiteral("DELETE FROM NOVRA.CONFIG_NOVRA"));
        host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA, INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (1, TO_DATE('01/03/2016', 'DD/MM/YYYY'))"));
        // The states are those of the supplier's entity (MS) and the company (SP). The
        // classification is put in as SQL text: NULL makes the rule fit any item, while "7" limits
        // it to items whose material has classification 7, which here is material 500. CFOP 2102
        // differs from the learned 2101, so a test can tell the rule from the mapping.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                            "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, ID_CLASSIFICACAO_FISCAL) "
                            "VALUES (71, 1, 'MS', 'SP', 2102, '020', 12, 33.33, %1)")
                 .arg(QString::fromLatin1(classe)));
        // The three rules have the different ids 71, 72 and 73, so an id stored under the wrong
        // tax would be noticed.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) "
                            "VALUES (72, 1, '02', 0)"));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (73, 1, '98', 1.65, 7.6)"));
    }
    // Every form carrega made, in order of creation, held as guarded pointers because the forms
    // are QObjects that may go before TearDown.
    std::vector<QPointer<Form>> forms;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

// ---- NF-e rows ------------------------------------------------------------------------------

// Manual mode on the frigorifico's note: each item's values, the firm's material of the supplier
// the load found (another supplier row shares its CNPJ), and every mapping by its key.
TEST_F(ImportacaoXml310Categoria, LearnedMappingsFillTheNfeRows)
{
    // regras is not called, so no start date for automatic taxes is set by this test and the
    // DEPARA tables supply the codes.
    Form *f = carrega(fixture("nfe310_frigorifico.xml"));
    ASSERT_FALSE(f->vImpostoEntradaAutomatico);
    // Supplier 14 has the same CNPJ and maps code 000123 to material 502. Finding 10 is what makes
    // the 500 expected further down the right answer, so the test stops here if it fails.
    ASSERT_EQ(f->codFornec, 10);
    // Loading alone builds no rows; they come with the confirmed category.
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 0);
    categoria(f, QStringLiteral("1"));
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 3);
    EXPECT_EQ(f->SeqCategoriaEntrada().toDouble(), 1);
    EXPECT_EQ(f->old_Categoria, 1);
    EXPECT_EQ(f->calcula_qtd, 1);
    EXPECT_EQ(f->lblCategoria->Caption(), QStringLiteral("Compra para industrialização"));

    linha(f, 1);
    EXPECT_EQ(s(f, "ProdutoDe"), QStringLiteral("000123"));
    EXPECT_EQ(s(f, "ProdutoDescricao"), QStringLiteral("CARNE BOVINA DESOSSADA CONGELADA - CONTRAFILE").left(40));  // a text of 40
    EXPECT_EQ(n(f, "id_item"), 1);
    EXPECT_EQ(s(f, "ProdutoPara"), QStringLiteral("500"));
    EXPECT_DOUBLE_EQ(n(f, "ProdutoQtde"), 1250.5);
    EXPECT_EQ(s(f, "UnidadeMedida"), QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(n(f, "ProdutoUnitario"), 18.9);
    // The quantity times the unit price: 1250.5 * 18.90 = 23634.45.
    EXPECT_DOUBLE_EQ(n(f, "ProdutoValor"), 23634.45);
    EXPECT_DOUBLE_EQ(n(f, "ValorFrete"), 150);
    EXPECT_DOUBLE_EQ(n(f, "DespesasAcessorias"), 5);
    EXPECT_TRUE(nulo(f, "DescontoItem"));
    // The freight of 150 stays out of the net value: 23634.45 + 5 = 23639.45.
    EXPECT_DOUBLE_EQ(n(f, "ProdutoValorLiquido"), 23634.45 + 5);
    EXPECT_EQ(s(f, "CfopDe"), QStringLiteral("6101"));
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("2101"));
    EXPECT_EQ(s(f, "IcmsDe"), QStringLiteral("000"));
    // The key is origin 0 followed by situation 00, and category 1 maps '000' to '090'.
    EXPECT_EQ(s(f, "IcmsPara"), QStringLiteral("090"));
    EXPECT_DOUBLE_EQ(n(f, "AliquotaIcms"), 12);
    EXPECT_DOUBLE_EQ(n(f, "BaseCalculoIcms"), 23801.75);
    EXPECT_DOUBLE_EQ(n(f, "ValorIcms"), 2856.21);
    EXPECT_EQ(s(f, "IpiDe"), QStringLiteral("53"));
    EXPECT_EQ(s(f, "IpiPara"), QStringLiteral("03"));  // under "053"
    EXPECT_EQ(s(f, "CofinsDe"), QStringLiteral("01"));
    EXPECT_EQ(s(f, "CofinsPara"), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(n(f, "AliquotaPis"), 1.65);
    EXPECT_DOUBLE_EQ(n(f, "ValorPIS"), 389.97);
    EXPECT_DOUBLE_EQ(n(f, "AliquotaCofins"), 7.6);
    EXPECT_DOUBLE_EQ(n(f, "ValorCofins"), 1796.22);

    // No material learned; no IPI group is "049"; the pair shows the PIS situation and is
    // mapped by it, not by the COFINS one.
    linha(f, 2);
    // Unlike a missing tax rule in automatic mode, a missing mapping does not stop the lookup: the
    // field stays empty and the row is built.
    EXPECT_TRUE(s(f, "ProdutoPara").isEmpty());
    EXPECT_DOUBLE_EQ(n(f, "DescontoItem"), 28.5);
    // 2850 - 28.5 = 2821.5.
    EXPECT_DOUBLE_EQ(n(f, "ProdutoValorLiquido"), 2850 - 28.5);
    EXPECT_EQ(s(f, "IcmsDe"), QStringLiteral("020"));
    // Category 1 has no ICMS mapping for '020', so nothing is proposed.
    EXPECT_TRUE(s(f, "IcmsPara").isEmpty());
    EXPECT_TRUE(s(f, "IpiDe").isEmpty());
    EXPECT_EQ(s(f, "IpiPara"), QStringLiteral("49"));
    EXPECT_EQ(s(f, "CofinsDe"), QStringLiteral("06"));
    EXPECT_EQ(s(f, "CofinsPara"), QStringLiteral("70"));

    linha(f, 3);
    EXPECT_EQ(s(f, "IcmsDe"), QStringLiteral("060"));
    EXPECT_EQ(s(f, "CfopDe"), QStringLiteral("6403"));
    // CFOP 6403 has no mapping in category 1.
    EXPECT_TRUE(s(f, "CfopPara").isEmpty());
    EXPECT_EQ(s(f, "CofinsPara"), QStringLiteral("73"));

    // Both items cite the same order: two rows.
    EXPECT_EQ(f->RxMemoryOrdemCompra->RecordCount(), 2);
    // Order rows are kept per citing item and not merged by number, so the same order appears
    // twice.
    for (f->RxMemoryOrdemCompra->First(); !f->RxMemoryOrdemCompra->Eof(); f->RxMemoryOrdemCompra->Next())
        EXPECT_EQ(f->RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA")->AsString(), QStringLiteral("PC-000981"));
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->isVisible());
}

// The net value: the discount off and the other expenses on, each only when above 0.
TEST_F(ImportacaoXml310Categoria, NetValueOfAnItem)
{
    // With an item value of 100 the cases give 100 - 10 + 5 = 95, 100, 100 - 10 = 90 and 100. The
    // last has the tag present but with zero, which must count the same as no tag.
    const struct {
        const char *extra;
        double liquido;
    } casos[] = {{"<vDesc>10.00</vDesc><vOutro>5.00</vOutro>", 95}, {"", 100}, {"<vDesc>10.00</vDesc>", 90}, {"<vOutro>0.00</vOutro>", 100}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.extra);
        QString xml = fixture("nfe310_frigorifico.xml");
        // The edits look for the fixture's exact text. QString::replace does nothing when it finds
        // no match, so a changed amount in the fixture would leave the original values in the
        // note.
        xml.replace(QStringLiteral("<vProd>23634.45</vProd>"), QStringLiteral("<vProd>100.00</vProd>"));
        xml.replace(QStringLiteral("<vFrete>150.00</vFrete>"), QString());
        // The first item's expenses tag marks the place where the case's own tags go in, the
        // discount before the expenses.
        xml.replace(QStringLiteral("<vOutro>5.00</vOutro>"), QString::fromLatin1(c.extra));
        // Each case gets its own form, as the XML differs; the earlier ones stay until TearDown.
        Form *f = carrega(xml);
        categoria(f, QStringLiteral("1"));
        linha(f, 1);
        EXPECT_DOUBLE_EQ(n(f, "ProdutoValorLiquido"), c.liquido);
    }
}

// Every ICMS group of the rare note, the partition and the retained ST read as 90 and 60, the IPI,
// PIS and COFINS variants.
TEST_F(ImportacaoXml310Categoria, ReadersOverEveryGroup)
{
    Form *f = carrega(raros(), QStringLiteral("NFE"), 12);
    categoria(f, QStringLiteral("1"));
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 15);
    // In this table an item's amounts begin with its number (1xx for item 1, 14xx for item 14) and
    // do not repeat, so a value taken from another item or another tag cannot pass by chance. In
    // items 1 to 8 the code is the origin digit and the two-digit situation: "230" is origin 2,
    // situation 30. Items 9 to 14 show the three-digit Simples Nacional code by itself. Item 15
    // has no ICMS situation but still gets a row.
    const struct {
        int item;
        const char *cst;
        double aliq, base, valor, aliqST, baseST, valorST;  // -1: empty
    } casos[] = {
        {1, "110", 104.11, 103.10, 105.12, 110.17, 109.16, 111.18},
        {2, "230", -1, -1, -1, 206.20, 205.19, 207.21},
        {3, "041", -1, -1, 302.23, -1, -1, -1},  // the released ICMS as its value
        {4, "151", 405.33, 404.32, 409.37, -1, -1, -1},
        {5, "270", 505.40, 504.39, 506.41, 511.46, 510.45, 512.47},
        {6, "090", 605.47, 603.45, 606.48, 611.53, 610.52, 612.54},
        {7, "110", 705.54, 703.52, 706.55, 711.60, 710.59, 712.61},  // ICMSPart as 90
        {8, "241", -1, -1, -1, -1, -1, -1},                          // ICMSST as 60
        {9, "101", 902.65, -1, 903.66, -1, -1, -1},
        {10, "102", -1, -1, -1, -1, -1, -1},
        {11, "201", 1108.85, -1, 1109.86, -1, -1, -1},
        {12, "202", -1, -1, -1, -1, -1, -1},
        {13, "500", -1, 1302.93, -1, -1, 1303.94, -1},
        {14, "900", 1405.03, 1403.01, 1406.04, 1411.09, 1410.08, 1412.10},
        {15, "", -1, -1, -1, -1, -1, -1},
    };
    // A rate the document does not give keeps the new row's 0; other values stay empty.
    const auto confere = [&](const char *campo, double esperado) {
        // The field's name decides what -1 means: in item 2 it asks for 0 in AliquotaIcms but for
        // null in BaseCalculoIcms and ValorIcms. It can serve as the mark because no expected
        // amount is negative.
        if (esperado < 0 && QByteArray(campo).startsWith("Aliquota"))
            EXPECT_DOUBLE_EQ(n(f, campo), 0) << campo;
        else if (esperado < 0)
            EXPECT_TRUE(nulo(f, campo)) << campo;
        else
            EXPECT_DOUBLE_EQ(n(f, campo), esperado) << campo;
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        // The rows follow the order of the items in the note, so the item number is also the row
        // number.
        linha(f, c.item);
        EXPECT_EQ(s(f, "IcmsDe"), QString::fromLatin1(c.cst));
        confere("AliquotaIcms", c.aliq);
        confere("BaseCalculoIcms", c.base);
        confere("ValorIcms", c.valor);
        confere("AliquotaIcmsST", c.aliqST);
        confere("BaseCalculoIcmsST", c.baseST);
        confere("ValorIcmsST", c.valorST);
    }
    // IPITrib with its values, IPINT with the situation only.
    linha(f, 1);
    EXPECT_EQ(s(f, "IpiDe"), QStringLiteral("50"));
    // 5% of 1000 gives the 50 expected as the value.
    EXPECT_DOUBLE_EQ(n(f, "AliquotaIPI"), 5);
    EXPECT_DOUBLE_EQ(n(f, "BaseCalculoIPI"), 1000);
    EXPECT_DOUBLE_EQ(n(f, "ValorIPI"), 50);
    // PISQtde and COFINSQtde: the value only.
    EXPECT_EQ(s(f, "CofinsDe"), QStringLiteral("03"));
    // A tax charged by quantity has no percentage to show, so the rate stays 0 beside a value of
    // 14.81.
    EXPECT_DOUBLE_EQ(n(f, "AliquotaPis"), 0);
    EXPECT_DOUBLE_EQ(n(f, "ValorPIS"), 14.81);
    EXPECT_DOUBLE_EQ(n(f, "ValorCofins"), 68.14);
    // PISOutr and COFINSOutr: rate, base and value; the row shows the PIS situation.
    linha(f, 2);
    EXPECT_EQ(s(f, "CofinsDe"), QStringLiteral("99"));
    // The figures agree with each other: 0.65% of 200 is 1.30 and 3% of 200 is 6.
    EXPECT_DOUBLE_EQ(n(f, "AliquotaPis"), 0.65);
    EXPECT_DOUBLE_EQ(n(f, "BaseCalculoPIS"), 200);
    EXPECT_DOUBLE_EQ(n(f, "ValorPIS"), 1.30);
    EXPECT_DOUBLE_EQ(n(f, "AliquotaCofins"), 3);
    EXPECT_DOUBLE_EQ(n(f, "ValorCofins"), 6);
    // The item without ICMS still has its IPI and PIS/COFINS read, so one absent group does not
    // cut the others off.
    linha(f, 15);
    EXPECT_EQ(s(f, "IpiDe"), QStringLiteral("55"));
    EXPECT_TRUE(nulo(f, "ValorIPI"));
    EXPECT_EQ(s(f, "CofinsDe"), QStringLiteral("08"));
}

// An item with COFINS and no PIS shows no situation and maps none, whatever its COFINS holds.
TEST_F(ImportacaoXml310Categoria, CofinsWithoutPisMapsNothing)
{
    QString xml = fixture("nfe310_frigorifico.xml");
    // Takes out the PIS group with situation 04, the one the third item maps to 73, and leaves
    // that item's COFINS in place. \s* allows for the line breaks and indentation between the
    // tags.
    xml.replace(QRegularExpression(QStringLiteral("<PIS>\\s*<PISNT>\\s*<CST>04</CST>\\s*</PISNT>\\s*</PIS>")), QString());
    Form *f = carrega(xml);
    categoria(f, QStringLiteral("1"));
    linha(f, 3);
    EXPECT_TRUE(s(f, "CofinsDe").isEmpty());
    EXPECT_TRUE(s(f, "CofinsPara").isEmpty());  // "04" is mapped, but the row has no key
}

// ---- Automatic mode -------------------------------------------------------------------------

// The rules fill the row and keep their ids, which the view is shown with.
TEST_F(ImportacaoXml310Categoria, RulesFillTheRowAndTheViewShowsTheirIds)
{
    // The rules go in before the form is loaded, because the load is what settles whether the
    // entry taxes are automatic.
    regras();
    Form *f = carrega(fixture("nfe310_frigorifico.xml"));
    // Without this stop, a form in manual mode would fail every check below and hide the real
    // cause.
    ASSERT_TRUE(f->vImpostoEntradaAutomatico);
    categoria(f, QStringLiteral("1"));
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 3);
    linha(f, 1);
    EXPECT_EQ(n(f, "id_parametro_imp_ent_ICMS"), 71);
    EXPECT_EQ(n(f, "id_parametro_imp_ent_IPI"), 72);
    EXPECT_EQ(n(f, "id_parametro_imp_ent_PISCOFINS"), 73);
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("2102"));  // the rule's, not the mapping's 2101
    EXPECT_EQ(s(f, "IcmsPara"), QStringLiteral("020"));
    EXPECT_DOUBLE_EQ(n(f, "AliquotaIcms"), 12);
    EXPECT_DOUBLE_EQ(n(f, "ReducaoIcms"), 33.33);
    EXPECT_EQ(s(f, "IpiPara"), QStringLiteral("02"));
    // The rule's rates of 1.65 and 7.6 equal those of the document for this item, so the situation
    // 98, where the mapping gives 50, is what shows that the rule was applied.
    EXPECT_EQ(s(f, "CofinsPara"), QStringLiteral("98"));
    EXPECT_DOUBLE_EQ(n(f, "AliquotaPis"), 1.65);
    EXPECT_DOUBLE_EQ(n(f, "AliquotaCofins"), 7.6);
    EXPECT_TRUE(nulo(f, "BaseCalculoIcms"));  // the document's bases are not kept
    // isHidden looks at the button's own state. isVisible would be false here in any case, since
    // the form has not been shown.
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->isHidden());

    ScopedModal modal;
    // Filled while the view is open and checked after it closes. If the view never opened, the
    // zeros would fail the comparisons at the end.
    double ids[3] = {};
    // The answer is set up before the click, because the click returns only once the modal view
    // has been closed.
    modal->expect([&](TForm *shown) {
        auto *v = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto *>(shown);
        // An EXPECT and not an ASSERT: a fatal assertion returns without a value, which does not
        // compile in a lambda that returns a modal result. The if below keeps a null pointer from
        // being used.
        EXPECT_NE(v, nullptr);
        if (v) {
            ids[0] = v->Q_ICMS->ParamByName(QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS"))->AsFloat();
            ids[1] = v->Q_IPI->ParamByName(QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI"))->AsFloat();
            ids[2] = v->Q_PISCOFINS->ParamByName(QStringLiteral("ID_PARAMETRO_IMP_ENT_PISCOFINS"))->AsFloat();
        }
        return mrCancel;
    });
    f->btnVisualizaRegrasImpostos->Click();
    EXPECT_EQ(ids[0], 71);
    EXPECT_EQ(ids[1], 72);
    EXPECT_EQ(ids[2], 73);
}

// The ICMS rule only for the first item's classification: the second item has none, so the lookup
// stops there with the rule's text, the first row kept.
TEST_F(ImportacaoXml310Categoria, MissingRuleStopsAtThatItem)
{
    // The first item is material 500 with classification 7, so the rule fits it. The second has no
    // material learned, hence no classification, and finds no rule.
    regras("7");
    Form *f = carrega(fixture("nfe310_frigorifico.xml"));
    const QString cr(QChar(13));
    // The lines are joined with carriage returns alone, and the comparison is exact. The product
    // code before the dash is empty, as the item has no material, which leaves two spaces after
    // "Produto:". The nature and the supplier's tax regime are taken from the form, so the
    // expected text follows whatever the load put there.
    const QString esperado = QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: ") + cr
                             + QStringLiteral("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: ") + cr
                             + QStringLiteral(" Produto:  - MIUDOS BOVINOS CONGELADOS - FIGADO") + cr
                             + QStringLiteral(" Categoria: 1 - Compra para industrialização") + cr + QStringLiteral(" UF Origem: MS") + cr
                             + QStringLiteral(" UF Destino: SP") + cr + QStringLiteral(" Natureza: ") + QString::number(f->NaturezaEstabelecimento) + cr
                             + QStringLiteral(" Enquadramento: ") + f->EnquadramentoFornecedorDescricao + cr
                             + QStringLiteral(" Data Entrada: 15/03/2016");
    EXPECT_EQ(ErroDoPasso([&] { categoria(f, QStringLiteral("1")); }), esperado);
    // The first item's row was complete before the second failed, so it remains.
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 1);
    linha(f, 1);
    EXPECT_EQ(s(f, "ProdutoDe"), QStringLiteral("000123"));
}

// The grid's field checks judge what a mapping gives as they judge what is typed: a learned CFOP
// that the supplier's interstate CFOP does not allow is refused with its warning, and the lookup
// stops at that item, the rows before it kept.
TEST_F(ImportacaoXml310Categoria, AMappedCfopAgainstTheOperationStopsAtThatItem)
{
    // The supplier's 6101 is an interstate sale, so the entry code must begin with 2, and 1102 is
    // for purchases within the state. The mapping is changed before the category is confirmed,
    // which is when it is read.
    host(QStringLiteral("UPDATE NOVRA_MAT.DEPARA_NATUREZA_OPERACAO SET CODIGO_NATUREZA_OPERACAO_PARA = '1102' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1 "
                        "AND CODIGO_NATUREZA_OPERACAO_DE = '6101'"));
    Form *f = carrega(fixture("nfe310_frigorifico.xml"));
    // The warning box has already told the user, so the stop is an EAbort, which carries no second
    // message.
    EXPECT_THROW(categoria(f, QStringLiteral("1")), EAbort);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("O CFOP informado 1102 está inválido para esta operação! Somente é permitido gravar CFOP de "
                                                     "Entrada para utilização Fora do Estado! Por favor, verifique!"));
    // The first item is the one refused, so there are no earlier rows to keep, whereas the missing
    // rule above fails at the second item and leaves one.
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 0) << "the first item's row leaves the grid";
}

// ---- The category ---------------------------------------------------------------------------

TEST_F(ImportacaoXml310Categoria, NoCategoryOrAnUnknownOneBuildsNothing)
{
    Form *f = carrega(fixture("nfe310_frigorifico.xml"));
    // The same form goes through zero, empty and non-numeric text in turn. All three count as no
    // category: no rows, no message, and the fill-in label stays.
    for (const char *t : {"0", "", "abc"}) {
        SCOPED_TRACE(t);
        categoria(f, QString::fromLatin1(t));
        EXPECT_EQ(f->RxMemoryData->RecordCount(), 0);
        EXPECT_FALSE(f->lbPreenchimento->isHidden());
        EXPECT_TRUE(dialogs->shown.empty());
    }
    // Unknown: the box with the note's number, a silent stop, and the next confirmation tries again.
    EXPECT_THROW(categoria(f, QStringLiteral("9")), EAbort);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("4567 - Categoria de entrada não cadastrada"));
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral(".:: Informação ::."));
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 0);
    // The refused category is not remembered as the current one, so confirming 9 again is not
    // taken for a repeat and does the lookup once more.
    EXPECT_EQ(f->old_Categoria, 0);
    // Inserted while the form is open: the second confirmation has to ask the database again and
    // not rely on its first answer.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (9, 'Nova')"));
    categoria(f, QStringLiteral("9"));
    // Category 9 has no mappings at all, yet the three rows are built.
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 3);
    EXPECT_TRUE(f->lbPreenchimento->isHidden());
}

// Another category rebuilds the rows for it; the same one confirmed again keeps them (and what
// the user changed in them); the payables hook runs on every confirmation.
TEST_F(ImportacaoXml310Categoria, ChangeOfCategoryRebuildsTheRows)
{
    Form *f = carrega(fixture("nfe310_frigorifico.xml"));
    int titulos = 0, ordens = 0;
    // Both hooks hold references to local counters, while the form lives until TearDown. They may
    // only run while the test body does.
    f->OnGeraTitulosAutomaticos = [&] { ++titulos; };
    f->OnCarregaOrdensCompraXML = [&] { ++ordens; };
    categoria(f, QStringLiteral("1"));
    linha(f, 1);
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("2101"));
    categoria(f, QStringLiteral("2"));
    EXPECT_EQ(f->SeqCategoriaEntrada().toDouble(), 2);
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 3);
    // Still two order rows and not four, so the rebuild empties the orders as well as the items.
    EXPECT_EQ(f->RxMemoryOrdemCompra->RecordCount(), 2);
    linha(f, 1);
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("2102"));
    EXPECT_TRUE(s(f, "IcmsPara").isEmpty());  // category 2 learned no ICMS
    f->RxMemoryData->Edit();
    // Plays the user's change. 2101 differs from category 2's own mapping, 2102, so a rebuild
    // would overwrite it and be noticed. It is also an entry code known to the tables and valid
    // for an interstate purchase, so the field check lets it through.
    f->RxMemoryData->FieldByName("CfopPara")->SetAsString(QStringLiteral("2101"));
    f->RxMemoryData->Post();
    categoria(f, QStringLiteral("2"));
    linha(f, 1);
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("2101"));
    // Three confirmations (1, 2 and 2 again) call the payables hook three times, but only the
    // first two build rows and load the orders.
    EXPECT_EQ(titulos, 3);
    EXPECT_EQ(ordens, 2);
}

// The search fills the edit and confirms it; F3 in the edit opens it once.
TEST_F(ImportacaoXml310Categoria, SearchByF3ConfirmsTheChosenCategory)
{
    Form *f = carrega(fixture("nfe310_frigorifico.xml"));
    int vezes = 0;
    QString sql;
    // Stands in for the search window: it counts the calls, keeps the SQL text and answers with
    // category 1 as the user's choice.
    f->OnPesquisa = [&](const QString &texto, int, int, int) {
        ++vezes;
        sql = texto;
        return QVariant(1);
    };
    // The form is shown and the edit made active first, so that the key presses go to a control
    // that is in use.
    f->show();
    f->SetActiveControl(f->edt_CategoriaEntrada);
    // Another function key must not open the search, which shows that the handler looks at the
    // key.
    pressKey(f->edt_CategoriaEntrada, Qt::Key_F2);
    EXPECT_EQ(vezes, 0);
    pressKey(f->edt_CategoriaEntrada, Qt::Key_F3);
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(sql.contains(QStringLiteral("ORDER BY DESCRICAO")));
    // categoria is not called in this test, so the rows come from the search confirming its own
    // choice.
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 3);
    // A cancelled search changes nothing.
    f->OnPesquisa = [&](const QString &, int, int, int) { return QVariant(); };
    f->b_Pesquisa->Click();
    EXPECT_EQ(f->SeqCategoriaEntrada().toDouble(), 1);
}

// ---- Editing ------------------------------------------------------------------------------

// A factor set on a row gives the purchase quantity (the supplier's) and the stock quantity (factor
// times it, three decimals).
TEST_F(ImportacaoXml310Categoria, FactorGivesTheRowsQuantities)
{
    Form *f = carrega(fixture("nfe310_frigorifico.xml"));
    categoria(f, QStringLiteral("1"));
    // 2.5 * 12 = 30, 3 * 0.333 = 0.999 and 1.2345 * 2 = 2.469. The products fit in three decimals,
    // so rounding does not move them.
    const struct {
        double qtde, fator, convertida;
    } casos[] = {{2.5, 12, 30.0}, {3, 0.333, 0.999}, {1.2345, 2, 2.469}};
    TDataSet *d = f->RxMemoryData;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fator);
        linha(f, 1);
        d->Edit();
        // The quantity goes in before the factor, because setting the factor is what calculates
        // the row and ends the edit.
        d->FieldByName("ProdutoQtde")->SetAsFloat(c.qtde);
        d->FieldByName("FatorConversao")->SetAsFloat(c.fator);
        // The test never posts: setting the factor has already saved the row and left the dataset
        // browsing.
        EXPECT_EQ(d->State(), TDataSetState::dsBrowse);
        EXPECT_DOUBLE_EQ(n(f, "QuantidadeCompra"), c.qtde);
        // A small tolerance, because the product of two binary fractions need not equal the
        // decimal number exactly.
        EXPECT_NEAR(n(f, "QuantidadeConvertida"), c.convertida, 1e-9);
    }
}

// ---- CT-e rows ------------------------------------------------------------------------------

// Without parameters in the manual mode: not-taxed IPI, no PIS/COFINS, and the document's ICMS
// base and value shared over the two components by their values.
TEST_F(ImportacaoXml310Categoria, CteComponentsShareTheDocumentsIcms)
{
    Form *f = carrega(fixture("cte200_normal.xml"), QStringLiteral("CTE"), 13);
    categoria(f, QStringLiteral("1"));
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 2);
    const double total = 3200.00 + 650.75;
    // The first component's share is rounded and the last takes the rest, so no cent is lost: the
    // bases are 3200.00 and 3850.75 - 3200.00 = 650.75, the ICMS values 384.00 and 462.09 - 384.00
    // = 78.09.
    const double base1 = centavos(3850.75 * 3200.00 / total), icms1 = centavos(462.09 * 3200.00 / total);
    const struct {
        const char *descricao;
        double valor, base, icms;
    } casos[] = {{"FRETE PESO", 3200.00, base1, icms1}, {"PEDAGIO", 650.75, centavos(3850.75 - base1), centavos(462.09 - icms1)}};
    int i = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descricao);
        linha(f, ++i);
        EXPECT_EQ(s(f, "ProdutoDescricao"), QString::fromLatin1(c.descricao));
        // CT-e components are numbered from 0, while the items of an NF-e keep the document's
        // numbers from 1.
        EXPECT_EQ(n(f, "id_item"), i - 1);
        EXPECT_DOUBLE_EQ(n(f, "ProdutoQtde"), 1);
        EXPECT_DOUBLE_EQ(n(f, "ProdutoValor"), c.valor);
        EXPECT_EQ(s(f, "CfopDe"), QStringLiteral("6352"));
        EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("2353"));
        // A CT-e has no origin digit, so the situation is shown and looked up with two digits,
        // '00', which maps to '000'.
        EXPECT_EQ(s(f, "IcmsDe"), QStringLiteral("00"));
        EXPECT_EQ(s(f, "IcmsPara"), QStringLiteral("000"));
        EXPECT_DOUBLE_EQ(n(f, "AliquotaIcms"), 12);
        EXPECT_DOUBLE_EQ(n(f, "BaseCalculoIcms"), c.base);
        EXPECT_DOUBLE_EQ(n(f, "ValorIcms"), c.icms);
        // Here the row itself holds the three-digit key, where an NF-e row shows "53" and is
        // looked up as "053".
        EXPECT_EQ(s(f, "IpiDe"), QStringLiteral("053"));
        EXPECT_EQ(s(f, "IpiPara"), QStringLiteral("03"));
        for (const char *z : {"AliquotaIPI", "ValorIPI", "AliquotaPis", "ValorPIS", "AliquotaCofins", "ValorCofins"})
            EXPECT_EQ(n(f, z), 0) << z;
        EXPECT_TRUE(s(f, "CofinsDe").isEmpty());
    }
    EXPECT_DOUBLE_EQ(casos[0].icms + casos[1].icms, 462.09);
}

// A parameter matched by the description in capitals; no component gives one "FRETE" row.
TEST_F(ImportacaoXml310Categoria, CteParametersAndTheWholeFreight)
{
    // The parameter is written 'Pedagio' and the document's component is PEDAGIO, so they meet
    // only when compared in capitals.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
                        "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
                        "VALUES (1, 1, 'Pedagio', 600, 'UN', '040', 0, '03', 0, '70', 0, 0)"));
    // A parameter whose material no longer exists does not apply.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
                        "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS) VALUES (2, 1, 'FRETE PESO', 999, 'UN', '040')"));
    // Removes the '00' to '000' mapping as well, which would otherwise supply the ICMS code for
    // the toll's row in place of the parameter's '040'.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA"));
    Form *f = carrega(fixture("cte200_normal.xml"), QStringLiteral("CTE"), 13);
    categoria(f, QStringLiteral("1"));
    linha(f, 1);
    // With its parameter ruled out by the absent material 999, the freight component is filled as
    // if it had none, as the '053' also shows.
    EXPECT_TRUE(s(f, "ProdutoPara").isEmpty());
    EXPECT_EQ(s(f, "IpiDe"), QStringLiteral("053"));
    linha(f, 2);
    EXPECT_EQ(s(f, "ProdutoPara"), QStringLiteral("600"));
    // The text comes from the parameter, in its own spelling, and not from material 600, which is
    // called "Frete sobre compras".
    EXPECT_EQ(s(f, "DescricaoProdutoPara"), QStringLiteral("Pedagio"));
    EXPECT_EQ(s(f, "UnidadeMedida"), QStringLiteral("UN"));
    EXPECT_EQ(s(f, "IcmsPara"), QStringLiteral("040"));  // no ICMS mapping: the parameter's stays
    EXPECT_EQ(s(f, "IpiPara"), QStringLiteral("03"));
    EXPECT_EQ(s(f, "CofinsPara"), QStringLiteral("70"));
    // The parameter holds no CFOP, so the code still comes from the category's mapping of 6352.
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("2353"));
    // The '03' above therefore came straight from the parameter, not through the '053' mapping.
    EXPECT_TRUE(s(f, "IpiDe").isEmpty());
    EXPECT_TRUE(nulo(f, "BaseCalculoIcms"));

    QString xml = fixture("cte200_normal.xml");
    // Removes every component, description and value together, and leaves the totals of the
    // document.
    xml.replace(QRegularExpression(QStringLiteral("<Comp>.*?</Comp>"), QRegularExpression::DotMatchesEverythingOption), QString());
    // A second form in the same test, with the parameters still stored. Neither of them is
    // described as plain "FRETE", so the single row takes the document's taxes.
    Form *g = carrega(xml, QStringLiteral("CTE"), 13);
    categoria(g, QStringLiteral("1"));
    ASSERT_EQ(g->RxMemoryData->RecordCount(), 1);
    linha(g, 1);
    EXPECT_EQ(s(g, "ProdutoDescricao"), QStringLiteral("FRETE"));
    EXPECT_EQ(n(g, "id_item"), 0);
    // With nothing to share between, the one row carries the whole service value, base and ICMS.
    EXPECT_DOUBLE_EQ(n(g, "ProdutoUnitario"), 3850.75);
    EXPECT_DOUBLE_EQ(n(g, "BaseCalculoIcms"), 3850.75);
    EXPECT_DOUBLE_EQ(n(g, "ValorIcms"), 462.09);
}

}  // namespace
