// The earlier import form (NF-e 2.00, CT-e 1.04) loaded and saved as the intake and the clerk
// do it: the 2.00 issue date, the CPF emitter, the CT-e's notes under rem or infCTeNorm, the
// whole invoice with its generated tax lines and the received XML, its boxes, its messages
// without the note's number, the payables checked to the cent against the document's total, a
// complementary category with no quantity, the listed orders' items tab, and a failure after the
// header leaving every table as it was. Expected values are the fixtures' own numbers.
#include "ModuleFixture.h"
#include "ImportacaoXmlGravacaoCadastros.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QPointer>
#include <cmath>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using importacao_xml_teste::bytes;
using importacao_xml_teste::fixture;
using importacao_xml_teste::hoje;
using importacao_xml_teste::poe;

using Form = TF_Nota_Entrada_DE_PARA_Produtos;

// The CT-e's two components as the clerk completes them: freight by weight 600, toll 601, one
// unit each in warehouse 1, the transport CFOP, ICMS 000, IPI 49, PIS/COFINS 70.
void componentes(TDataSet *d)
{
    for (d->First(); !d->Eof(); d->Next()) {
        const bool frete = d->FieldByName(QStringLiteral("ProdutoDescricao"))->AsString().startsWith(QLatin1String("FRETE"));
        poe(d, "ProdutoPara", frete ? QStringLiteral("600") : QStringLiteral("601"));
        poe(d, "UnidadeMaterial", QStringLiteral("UN"));
        poe(d, "QuantidadeConvertida", 1);
        poe(d, "CodigoAlmoxarifado", 1);
        poe(d, "CfopPara", QStringLiteral("2353"));
        poe(d, "IcmsPara", QStringLiteral("000"));
        poe(d, "IpiPara", QStringLiteral("49"));
        poe(d, "CofinsPara", QStringLiteral("70"));
    }
}

// The CT-e's bill loads as its fat (the whole vOrig) and one row without value per dup: the clerk
// deletes the fat's row and gives the dup rows the dups' values and dates, bringing the last to
// the document's 3850.75 (the dups sum its net 3850.00).
void ajustaTitulos(TDataSet *t)
{
    t->First();
    t->Delete();
    const std::pair<double, QDate> dups[] = {{1925.00, QDate(2013, 6, 19)}, {1925.75, QDate(2013, 7, 19)}};
    t->First();
    for (const auto &[valor, vencimento] : dups) {
        t->Edit();
        t->FieldByName(QStringLiteral("Valor"))->SetAsFloat(valor);
        t->FieldByName(QStringLiteral("DataVencimento"))->SetAsDateTime(QDateTime(vencimento, QTime(0, 0)));
        t->Post();
        t->Next();
    }
}

class ImportacaoXmlV1 : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : importacao_xml_teste::kCadastros)
            host(QString::fromUtf8(sql));
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, NOTA_COMPLEMENTO) "
                 "VALUES (2, 'Complemento de preço', 1, 1)",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (903, 1, '20', '020')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (904, 1, '40', '090')",
                 "INSERT INTO NOVRA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (904, 1, '6109', '2101')",
                 "INSERT INTO NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (903, 1, '050', '50')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (904, 1, '07', '70')",
                 "INSERT INTO NOVRA_MAT.DEPARA_ST_PIS_COFINS VALUES (905, 1, '99', '70')",
             })
            host(QString::fromUtf8(sql));
        dialogs = std::make_shared<ScriptedDialogs>();
        setDialogsService(dialogs);
        ws.reset(CreateForm<TF_Nota_Entrada_Novo>());
        F_Nota_Entrada_Novo = ws.get();
        ws->FormShow();
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
        F_Nota_Entrada_DE_PARA_Produtos = nullptr;
        setDialogsService(nullptr);
        F_Nota_Entrada_Detalhe_Novo = nullptr;
        F_Nota_Entrada_Novo = nullptr;
        ws.reset();
        F_Dados_XML_Novo = nullptr;
        ModuleFixture::TearDown();
    }

    // As the intake opens it: bound and shown (the show loads it).
    Form *abre(const QString &xml, const QString &especie = QStringLiteral("NFE"), double fornecedor = 10)
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos = f;
        f->CodigoEmpresa = 1;
        f->nEspecie = especie;
        f->codigo_fornecedor = fornecedor;
        f->CarregaTextoXML(xml);
        f->ExecutaWS(especie);
        f->FormShow();
        return f;
    }
    // The entry date typed and the category confirmed (the rows built).
    Form *carrega(const QString &xml, const QString &especie = QStringLiteral("NFE"), double fornecedor = 10, const char *categoria = "1")
    {
        Form *f = abre(xml, especie, fornecedor);
        f->edt_Data->setText(hoje());
        f->edt_DataPropertiesEditValueChanged();
        if (!f->edt_DataEmi->isEnabled() || !f->edt_DataEmi->text().trimmed().isEmpty()) {
        } else {
            f->edt_DataEmi->setText(QStringLiteral("20/05/2013"));
        }
        f->edt_CategoriaEntrada->setText(QString::fromLatin1(categoria));
        f->edt_CategoriaEntrada->SetValue(QString::fromLatin1(categoria).toDouble());
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        return f;
    }
    // The frigorifico's three items as the clerk completes them: contrafile, figado and charque
    // in warehouse 1, each its firm's codes.
    Form *frigorifico(const QString &xml = fixture("nfe200_frigorifico.xml"), const char *categoria = "1")
    {
        Form *f = carrega(xml, QStringLiteral("NFE"), 10, categoria);
        TDataSet *d = f->RxMemoryData;
        const struct {
            const char *de, *material, *unidade;
            double convertida;
        } lados[] = {{"000123", "500", "KG", 1250.5}, {"000207", "501", "KG", 800}, {"000415", "502", "PCT", 300}};
        for (const auto &l : lados) {
            bool achou = false;
            for (d->First(); !d->Eof(); d->Next())
                if (d->FieldByName(QStringLiteral("ProdutoDe"))->AsString() == QLatin1String(l.de)) {
                    achou = true;
                    break;
                }
            EXPECT_TRUE(achou) << l.de;
            poe(d, "ProdutoPara", QString::fromLatin1(l.material));
            poe(d, "UnidadeMaterial", QString::fromLatin1(l.unidade));
            poe(d, "FatorConversao", 1);
            poe(d, "QuantidadeConvertida", l.convertida);
            poe(d, "CodigoAlmoxarifado", 1);
            poe(d, "AplicacaoDireta", 0);
            poe(d, "CfopPara", QStringLiteral("2101"));
            poe(d, "IcmsPara", QStringLiteral("000"));
            poe(d, "IpiPara", QStringLiteral("49"));
            poe(d, "CofinsPara", QStringLiteral("70"));
        }
        return f;
    }
    QString grava(Form *f) { return ErroDoPasso([f] { f->B_GravaClick(f->B_Grava); }); }
    QStringList textos() const
    {
        QStringList t;
        for (const auto &s : dialogs->shown)
            t << s.text;
        return t;
    }
    // Every table the save writes, as text.
    QString tabelas()
    {
        QString t;
        for (const char *tabela : {"NOVRA_MAT.NOTA_ENTRADA", "NOVRA_MAT.ITEM_ENTRADA", "NOVRA_MAT.MATERIAL_FORNECEDOR", "NOVRA_MAT.CONVERSAO_UNIDADE",
                                   "NOVRA_MAT.DEPARA_NATUREZA_OPERACAO", "NOVRA_MAT.DEPARA_SITUACAO_TRIBUTARIA", "NOVRA_FIN.TITULO_PAGAR",
                                   "NOVRA_MAT.TRIBUTACAO_ENTRADA", "NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", "NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS",
                                   "NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE"})
            t += QString::fromLatin1(tabela) + QLatin1Char('=') + hostScalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).toString() +
                 QLatin1Char('\n');
        return t;
    }

    std::unique_ptr<TF_Nota_Entrada_Novo> ws;
    std::vector<QPointer<Form>> forms;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

TEST_F(ImportacaoXmlV1, TheNfe200LoadsItsIssueDateItsTabsAndTheCpfEmitter)
{
    Form *f = abre(fixture("nfe200_frigorifico.xml"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Importação de XML"));
    EXPECT_EQ(f->B_Grava->Caption(), QStringLiteral("&Grava"));
    EXPECT_EQ(f->DataEmissao, QStringLiteral("14/03/2012"));
    EXPECT_EQ(f->edt_DataEmi->text(), QStringLiteral("14/03/2012"));
    EXPECT_FALSE(f->edt_DataEmi->isEnabled());
    EXPECT_EQ(f->L_Documento->Caption(), QStringLiteral("2345"));
    EXPECT_EQ(f->CNPJEmitente, QStringLiteral("12345678000195"));
    EXPECT_EQ(f->CNPJDestinatario, QStringLiteral("04567891000133"));
    EXPECT_TRUE(f->tabItensCompra->TabVisible());
    EXPECT_EQ(f->pgcItens->ActivePage(), f->tabItensNota);
    EXPECT_EQ(f->pgcItens->height(), 347);
    // The two dups as they stand.
    TDataSet *t = f->RxMTitulos;
    ASSERT_EQ(t->RecordCount(), 2);
    t->First();
    EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("Valor"))->AsFloat(), 17956.67);
    t->Next();
    EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("Valor"))->AsFloat(), 17956.68);
    // No rate columns, no grouping, no distribution.
    for (const char *sem : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AgruparMaterial", "ProdutoValorLiquido", "QuantidadeCompra"})
        EXPECT_LT(f->ColunaItens(QString::fromLatin1(sem)), 0) << sem;
    EXPECT_FALSE(f->GBDistribuicao->isVisibleTo(f));

    // An emitter with a CPF gives it for the intake's supplier check.
    QString cpf = fixture("nfe200_frigorifico.xml");
    const int emitente = cpf.indexOf(QStringLiteral("<emit>"));
    ASSERT_GT(emitente, 0);
    const int cnpj = cpf.indexOf(QStringLiteral("<CNPJ>12345678000195</CNPJ>"), emitente);
    cpf.replace(cnpj, QStringLiteral("<CNPJ>12345678000195</CNPJ>").size(), QStringLiteral("<CPF>12345678909</CPF>"));
    Form *g = CreateForm<Form>();
    forms.push_back(g);
    g->nEspecie = QStringLiteral("NFE");
    g->CarregaTextoXML(cpf);
    g->ExecutaWS(QStringLiteral("NFE"));
    EXPECT_EQ(g->CNPJEmitente, QStringLiteral("12345678909"));

    // Other layouts are not this form's.
    for (const auto &[especie, versao, aceita] : std::initializer_list<std::tuple<const char *, const char *, bool>>{
             {"NFE", "2.00", true}, {"NFE", "2.0", true}, {"NFE", "3.10", false}, {"CTE", "1.04", true}, {"CTE", "2.00", false}})
        EXPECT_EQ(Form::VersaoSuportada(QString::fromLatin1(especie), QString::fromLatin1(versao)), aceita) << especie << versao;
}

TEST_F(ImportacaoXmlV1, AWholeNfe200IsSavedWithItsTaxLinesAndItsXml)
{
    Form *f = frigorifico();
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 3);
    dialogs->shown.clear();
    ASSERT_EQ(grava(f), QString());
    const double s = f->SequencialNotaGravada;
    ASSERT_GT(s, 0);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Dados Importados com sucesso.")});
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Informação"));
    EXPECT_FALSE(f->isVisible());
    // The header: the 2.00 issue date, the document's total and IPI.
    EXPECT_EQ(hostScalar("SELECT TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') || '|' || NOTA_ENTRADA || '|' || VALOR_TOTAL || '|' || VALOR_IPI || '|' || "
                         "CODIGO_EMPRESA || '|' || CHAVE_ACESSO_NFE FROM NOVRA_MAT.NOTA_ENTRADA")
                  .toString(),
              QStringLiteral("14/03/2012|2345|35913.35|0|1|50120312345678000195550010000023451234567890"));
    // One item each; the unit of entry is the purchase unit, the quantity the converted one.
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL || ':' || UNIDADE_ENTRADA || ':' || QUANTIDADE_UND || ':' || VALOR_IPI "
                       "FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY CODIGO_MATERIAL"),
              QStringLiteral("500:KG:1250.5:0,501:KG:800:0,502:PCT:300:0"));
    // Payables of 17956.67 + 17956.68 against vNF 35913.35 (the items sum 35774.45).
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO || ':' || VALOR FROM NOVRA_FIN.TITULO_PAGAR ORDER BY 1"), QStringLiteral("2345-1:17956.67,2345-2:17956.68"));
    // The generator's tax lines, from the stored items.
    EXPECT_GT(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S", {{"S", s}}).toInt(), 0);
    // The received text, byte for byte.
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_XML FROM NOVRA_MAT.NOTA_ENTRADA").toString().toUtf8(), bytes(QStringLiteral("bindings/fixtures/nfe200_frigorifico.xml")));

    // The same key again: refused before anything is written.
    const QString antes = tabelas();
    Form *g = frigorifico();
    EXPECT_EQ(grava(g), QStringLiteral("Operation aborted"));
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema")));
    EXPECT_EQ(tabelas(), antes);
}

TEST_F(ImportacaoXmlV1, MessagesWithoutTheNoteNumberAndTheCentsOfThePayables)
{
    struct Caso {
        const char *nome;
        std::function<void(Form *)> muda;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"no CFOP", [](Form *f) { poe(f->RxMemoryData, "CfopPara", QString()); }, "Existe campo Para do CFOP que deve ser informado."},
        {"no material", [](Form *f) { poe(f->RxMemoryData, "ProdutoPara", QString()); }, "Existe campo Para do produto que deve ser informado."},
        {"a cent off",
         [](Form *f) {
             TDataSet *t = f->RxMTitulos;
             t->Last();
             t->Edit();
             t->FieldByName(QStringLiteral("Valor"))->SetAsFloat(17956.69);
             t->Post();
         },
         "Valor dos Títulos não confere com os itens da nota."},
    };
    for (const Caso &c : casos) {
        Form *f = frigorifico();
        c.muda(f);
        dialogs->shown.clear();
        // The box is the message; the save then stops silently, so nothing shows the text again.
        EXPECT_EQ(grava(f), QStringLiteral("Operation aborted")) << c.nome;
        EXPECT_EQ(dialogs->shown.size(), 1u) << c.nome;
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 0) << c.nome;
    }
    // Payables that sum 100.10 against a document of 100.1: equal to the cent.
    Form *f = frigorifico();
    f->ValorTotal = QStringLiteral("100.1");
    TDataSet *t = f->RxMTitulos;
    t->First();
    t->Edit();
    t->FieldByName(QStringLiteral("Valor"))->SetAsFloat(0.1 + 0.2 + 29.8);
    t->Post();
    t->Next();
    t->Edit();
    t->FieldByName(QStringLiteral("Valor"))->SetAsFloat(70);
    t->Post();
    EXPECT_EQ(grava(f), QString());
}

TEST_F(ImportacaoXmlV1, AComplementaryCategoryWithNoQuantitySavesItsValueAsTheUnitValue)
{
    Form *f = frigorifico(fixture("nfe200_frigorifico.xml"), "2");
    TDataSet *d = f->RxMemoryData;
    // Saved without a division by zero: each item its row's value (one row per material here),
    // its unit value a number the unit cost then works from.
    QStringList esperado;
    for (d->First(); !d->Eof(); d->Next()) {
        poe(d, "QuantidadeConvertida", 0);
        esperado << d->FieldByName(QStringLiteral("ProdutoPara"))->AsString() + QLatin1Char(':') +
                        QString::number(d->FieldByName(QStringLiteral("ProdutoValor"))->AsFloat() - d->FieldByName(QStringLiteral("DescontoItem"))->AsFloat(), 'g', 15);
    }
    esperado.sort();
    ASSERT_EQ(grava(f), QString());
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL || ':' || VALOR_MERCADORIA FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY CODIGO_MATERIAL"), esperado.join(QLatin1Char(',')));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE VALOR_UNITARIO > 0").toInt(), 3);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE QUANTIDADE <> 0").toInt(), 0);
}

TEST_F(ImportacaoXmlV1, AFailureAfterTheHeaderLeavesEveryTableAsItWas)
{
    Form *f = frigorifico();
    const QString antes = tabelas();
    database.administer({QStringLiteral("CREATE TRIGGER NOVRA_MAT.FALHA_ITEM_V1 BEFORE INSERT ON NOVRA_MAT.ITEM_ENTRADA FOR EACH ROW BEGIN "
                                          "INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
    const QString erro = grava(f);
    EXPECT_TRUE(erro.contains(QStringLiteral("origem"), Qt::CaseInsensitive)) << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("Importação não realizada"))) << "the error as it came";
    EXPECT_EQ(tabelas(), antes);
}

TEST_F(ImportacaoXmlV1, TheCte104NotesUnderRemOrInfCTeNorm)
{
    Form *f = abre(fixture("cte104_normal.xml"), QStringLiteral("CTE"), 13);
    EXPECT_FALSE(f->tabItensCompra->TabVisible());
    EXPECT_EQ(f->pgcItens->height(), 135);
    TDataSet *d = f->RxMemoryDocRelacionados;
    QStringList docs;
    for (d->First(); !d->Eof(); d->Next())
        docs << d->FieldByName(QStringLiteral("especie"))->AsString() + QLatin1Char(':') + d->FieldByName(QStringLiteral("Mod"))->AsString() +
                    QLatin1Char(':') + d->FieldByName(QStringLiteral("chaveacesso"))->AsString();
    EXPECT_EQ(docs.join(QLatin1Char(',')), QStringLiteral("NF:01:,NFP:04:,NFe:NFe:35130598765432000110550010000123451000123453"));

    // The same notes listed under infCTeNorm: still "infNF" rows; keys only under rem.
    QString xml = fixture("cte104_normal.xml");
    const int a = xml.indexOf(QStringLiteral("<infNF>"));
    const int b = xml.lastIndexOf(QStringLiteral("</infNF>")) + int(QStringLiteral("</infNF>").size());
    const QString notas = xml.mid(a, b - a);
    xml.remove(a, b - a);
    xml.replace(QStringLiteral("<infCTeNorm>"), QStringLiteral("<infCTeNorm>") + notas);
    Form *g = abre(xml, QStringLiteral("CTE"), 13);
    docs.clear();
    d = g->RxMemoryDocRelacionados;
    for (d->First(); !d->Eof(); d->Next())
        docs << d->FieldByName(QStringLiteral("especie"))->AsString();
    EXPECT_EQ(docs.join(QLatin1Char(',')), QStringLiteral("NF,NFP,NFe"));
}

// To the cent, halves to the even neighbour.
double centavos(double v) { return std::nearbyint(v * 100) / 100; }

TEST_F(ImportacaoXmlV1, TheOrdersTabAndTheDistributionOfADirectApplicationItem)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ENVIADA, APROVADO, DIRETA, "
             "DATA_EMISSAO) VALUES (2012, 5, 'OC-5', 1, 10, 1, 1, 0, TO_DATE('01/03/2012', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ENVIADA, APROVADO, DIRETA, "
             "DATA_EMISSAO) VALUES (2012, 6, 'OC-6', 1, 10, 1, 1, 0, TO_DATE('01/03/2012', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, APROVADO, "
             "VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) VALUES (1, 2012, 5, 500, 10, 0, 1, 60, 600, 'CX')",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, APROVADO, "
             "VALOR_UNITARIO, VALOR_TOTAL) VALUES (2, 2012, 5, 501, 2, 0, 1, 20, 40)",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, APROVADO, "
             "VALOR_UNITARIO, VALOR_TOTAL) VALUES (3, 2012, 6, 500, 5, 0, 1, 80, 400)",
             "INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) "
             "VALUES (1, 2, 1, 500, 3101, 77)",
             "INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL, CODIGO_EMPENHO) VALUES (2, 2, 3, 500, 3102)",
         })
        host(QString::fromUtf8(sql));
    Form *f = frigorifico();
    for (const char *ordem : {"2012/5", "2012/6"}) {
        f->OnPesquisaOrdemCompra = [ordem](const QString &, const QVariantMap &) { return QVariant(QString::fromLatin1(ordem)); };
        ASSERT_EQ(ErroDoPasso([f] { f->B_OrdemCompraClick(f->B_OrdemCompra); }), QString()) << textos().join(QLatin1Char('|')).toStdString();
    }
    f->OnPesquisaOrdemCompra = nullptr;
    TQuery *q = f->qryItensCompra;
    ASSERT_TRUE(q->Active());
    QStringList itens;
    for (q->First(); !q->Eof(); q->Next()) {
        QStringList c;
        for (const char *n : {"ORDEM_COMPRA", "CODIGO_MATERIAL", "DESCRICAO_MATERIAL", "QUANTIDADE", "CODIGO_UNIDADE_MEDIDA", "VALOR_UNITARIO", "VALOR_TOTAL"})
            c << q->FieldByName(QString::fromLatin1(n))->AsString();
        itens << c.join(QLatin1Char('|'));
    }
    // By order and material; an item without its own unit shows the material's.
    EXPECT_EQ(itens, (QStringList{QStringLiteral("2012/5|500|Contrafile|10|CX|60|600"), QStringLiteral("2012/5|501|Figado|2|KG|20|40"),
                                  QStringLiteral("2012/6|500|Contrafile|5|KG|80|400")}));
    EXPECT_EQ(q->FieldByName(QStringLiteral("QUANTIDADE"))->DisplayFormat, QStringLiteral(",0.00"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR_UNITARIO"))->DisplayFormat, QStringLiteral("###,###,##0.00"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayFormat, QStringLiteral("###,###,##0.00"));
    EXPECT_EQ(f->grdItensCompra->Columns[0].Title, QStringLiteral("Ordem Compra"));

    // The contrafile applied directly: its cost shared over the orders' commitments by their
    // values (600 and 400 of 1000), each part of value, discount, expenses and freight to the cent.
    TDataSet *d = f->RxMemoryData;
    double valor = 0, desconto = 0, despesas = 0, frete = 0;
    // The order's refresh of the current row gave it the material's own data: the clerk's
    // warehouse again.
    for (d->First(); !d->Eof(); d->Next())
        poe(d, "CodigoAlmoxarifado", 1);
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName(QStringLiteral("ProdutoPara"))->AsString() == QLatin1String("500")) {
            poe(d, "AplicacaoDireta", 1);
            valor = d->FieldByName(QStringLiteral("ProdutoValor"))->AsFloat();
            desconto = d->FieldByName(QStringLiteral("DescontoItem"))->AsFloat();
            despesas = d->FieldByName(QStringLiteral("DespesasAcessorias"))->AsFloat();
            frete = d->FieldByName(QStringLiteral("ValorFrete"))->AsFloat();
            break;
        }
    ASSERT_GT(valor, 0);
    dialogs->shown.clear();
    ASSERT_EQ(grava(f), QString());
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Dados Importados com sucesso."),
                                     QStringLiteral("No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de entrada deverá ser "
                                                    "informado a distribuição de custos do item.")}));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Importação XML"));
    const auto parte = [&](double r) { return centavos(valor * r) - centavos(desconto * r) + centavos(despesas * r) + centavos(frete * r); };
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL || ':' || CODIGO_ALMOXARIFADO || ':' || CODIGO_EMPENHO || ':' || NVL(CODIGO_OBJETO_CUSTO, 0) || ':' || VALOR "
                       "FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY CODIGO_EMPENHO"),
              QStringLiteral("500:1:3101:77:%1,500:1:3102:0:%2").arg(QString::number(parte(0.6), 'g', 15), QString::number(parte(0.4), 'g', 15)));

    // "Limpar" empties the memo and the tab.
    Form *g = frigorifico();
    g->OnPesquisaOrdemCompra = [](const QString &, const QVariantMap &) { return QVariant(QStringLiteral("2012/5")); };
    g->B_OrdemCompraClick(g->B_OrdemCompra);
    EXPECT_FALSE(g->qryItensCompra->IsEmpty());
    g->B_LimpaOCClick(g->B_LimpaOC);
    EXPECT_TRUE(g->qryItensCompra->IsEmpty());
    EXPECT_TRUE(g->Memo_OrdemCompra->Text().trimmed().isEmpty());
}

// The CT-e 1.04 with its two components: its titles from its bill (the fat's row with vOrig
// 3850.75, the two dup rows without value, all due on the issue date; the clerk puts the bill on
// the dup rows), its carried documents, the learned component parameters, and the ICMS bases
// computed from each component's value.
TEST_F(ImportacaoXmlV1, AWholeCte104IsSavedWithItsDocumentsAndParameters)
{
    Form *f = carrega(fixture("cte104_normal.xml"), QStringLiteral("CTE"), 13);
    TDataSet *t = f->RxMTitulos;
    ASSERT_EQ(t->RecordCount(), 3);
    QStringList linhas;
    for (t->First(); !t->Eof(); t->Next())
        linhas << (t->FieldByName(QStringLiteral("Valor"))->IsNull() ? QStringLiteral("-") : QString::number(t->FieldByName(QStringLiteral("Valor"))->AsFloat()))
                      + QLatin1Char(':') + t->FieldByName(QStringLiteral("NumeroDuplicata"))->AsString() + QLatin1Char(':')
                      + t->FieldByName(QStringLiteral("DataVencimento"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(linhas, QStringList({"3850.75:4321:20/05/2013", "-:4321:20/05/2013", "-:4321:20/05/2013"}));
    ajustaTitulos(t);
    TDataSet *d = f->RxMemoryData;
    ASSERT_EQ(d->RecordCount(), 2);
    componentes(d);
    ASSERT_EQ(grava(f), QString());
    EXPECT_EQ(hostScalar("SELECT NOTA_ENTRADA || '|' || VALOR_TOTAL || '|' || VALOR_SERVICO || '|' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') "
                         "FROM NOVRA_MAT.NOTA_ENTRADA")
                  .toString(),
              QStringLiteral("4321|3850.75|3850.75|20/05/2013"));
    EXPECT_EQ(hostList("SELECT CODIGO_MATERIAL || ':' || VALOR_TOTAL || ':' || BASE_CALCULO_ICMS FROM NOVRA_MAT.ITEM_ENTRADA ORDER BY 1"),
              QStringLiteral("600:3200:3200,601:650.75:650.75"));
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO || ':' || VALOR FROM NOVRA_FIN.TITULO_PAGAR ORDER BY 1"), QStringLiteral("4321-1:1925,4321-2:1925.75"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS").toInt(), 3);
    EXPECT_EQ(hostList("SELECT MATERIAL_DESCRICAO_DE || ':' || CODIGO_MATERIAL FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE ORDER BY 1"),
              QStringLiteral("FRETE PESO:600,PEDAGIO:601"));
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_XML FROM NOVRA_MAT.NOTA_ENTRADA").toString().toUtf8(), bytes(QStringLiteral("bindings/fixtures/cte104_normal.xml")));
}

// One CT-e content written in 2.00 (the NF-e 3.10 / CT-e 2.00 form) and in 1.04 (this form, its
// key changed so both can be entered) gives the same invoice but for the earlier form's
// differences: no freight cities, the unit of entry is the purchase unit.
TEST_F(ImportacaoXmlV1, OneCteIn200And104GivesTheSameInvoice)
{
    // Both loaded before either is saved: a save's learned component parameters would change
    // the other's lookup.
    auto automatica = std::make_unique<TImportacaoAutomatica>();
    auto *v2 = CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>();
    QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> guarda(v2);
    F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = v2;
    v2->CodigoEmpresa = 1;
    v2->UfEmpresa = QStringLiteral("SP");
    v2->nEspecie = QStringLiteral("CTE");
    v2->codigo_fornecedor = 13;
    v2->CarregaTextoXML(fixture("cte200_normal.xml"));
    v2->ExecutaWS(QStringLiteral("CTE"));
    v2->FormShow();
    v2->edt_Data->setText(hoje());
    v2->edt_DataPropertiesEditValueChanged();
    v2->edt_CategoriaEntrada->setText(QStringLiteral("1"));
    v2->edt_CategoriaEntrada->SetValue(1);
    v2->edt_CategoriaEntradaExit(v2->edt_CategoriaEntrada);
    ajustaTitulos(v2->RxMTitulos);
    componentes(v2->RxMemoryData);
    automatica.reset();
    QString xml = fixture("cte104_normal.xml");
    xml.replace(QStringLiteral("CTe35130511222333000144570010000043211123456789"), QStringLiteral("CTe35130511222333000144570010000043211123456780"));
    Form *f = carrega(xml, QStringLiteral("CTE"), 13);
    ajustaTitulos(f->RxMTitulos);
    componentes(f->RxMemoryData);
    automatica = std::make_unique<TImportacaoAutomatica>();
    ASSERT_EQ(ErroDoPasso([v2] { v2->B_GravaClick(v2->B_Grava); }), QString());
    automatica.reset();
    delete guarda.data();
    F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
    F_Nota_Entrada_DE_PARA_Produtos = f;
    ASSERT_EQ(grava(f), QString());

    const auto porNota = [this](const char *colunas, const char *tabela) {
        QStringList notas;
        for (const auto &n : host(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA ORDER BY SEQUENCIAL_NOTA_ENTRADA")).result.rows)
            notas << hostList(QStringLiteral("SELECT %1 FROM %2 WHERE SEQUENCIAL_NOTA_ENTRADA = :S ORDER BY 1").arg(QString::fromLatin1(colunas), QString::fromLatin1(tabela)),
                              {{QStringLiteral("S"), n[0]}});
        return notas;
    };
    const QStringList cabecalhos = porNota("NOTA_ENTRADA || '|' || SERIE || '|' || ESPECIE || '|' || VALOR_TOTAL || '|' || VALOR_SERVICO || '|' || "
                                           "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') || '|' || CODIGO_FORNECEDOR || '|' || VALOR_IPI",
                                           "NOVRA_MAT.NOTA_ENTRADA");
    ASSERT_EQ(cabecalhos.size(), 2);
    EXPECT_EQ(cabecalhos[0], cabecalhos[1]);
    const QStringList itens = porNota("CODIGO_MATERIAL || '|' || CODIGO_ALMOXARIFADO || '|' || QUANTIDADE || '|' || VALOR_TOTAL || '|' || "
                                      "CODIGO_NATUREZA_OPERACAO || '|' || SITUACAO_TRIBUTARIA_ICMS || '|' || SITUACAO_TRIBUTARIA_IPI || '|' || "
                                      "SITUACAO_TRIBUTARIA_COFINS || '|' || CREDITA_ICMS || '|' || ICMS || '|' || VALOR_ICMS_NFE || '|' || BASE_CALCULO_ICMS",
                                      "NOVRA_MAT.ITEM_ENTRADA");
    EXPECT_EQ(itens[0], itens[1]) << itens[0].toStdString() << " / " << itens[1].toStdString();
    const QStringList titulos = porNota("VALOR || '|' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')", "NOVRA_FIN.TITULO_PAGAR");
    EXPECT_EQ(titulos[0], titulos[1]);
    // The same two notes; the 1.04 file also lists an NF-e by its key under rem.
    EXPECT_EQ(porNota("NVL(CHAVE_ACESSO, '-')", "NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS"),
              (QStringList{QStringLiteral("-,-"), QStringLiteral("-,-,35130598765432000110550010000123451000123453")}));
    // The differences: the freight's cities read by the 2.00 form only; the unit of entry.
    EXPECT_EQ(porNota("NVL(ORIGEM_FRETE, 0) || '|' || NVL(DESTINO_FRETE, 0)", "NOVRA_MAT.NOTA_ENTRADA"), (QStringList{QStringLiteral("71|72"), QStringLiteral("0|0")}));
    EXPECT_EQ(porNota("NVL(UNIDADE_ENTRADA, '-')", "NOVRA_MAT.ITEM_ENTRADA")[1], QStringLiteral("UN,UN"));
}

// The CFOP typed in "PARA": one not among the entry natures is refused with the earlier form's
// box; a valid one with a default IPI situation brings it.
TEST_F(ImportacaoXmlV1, TheCfopAgainstTheEntryNaturesAndItsDefaultIpi)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.NATUREZA_OPERACAO SET CST_PADRAO_IPI = '50' WHERE CODIGO_NATUREZA_OPERACAO = 2101"));
    Form *f = frigorifico();
    TDataSet *d = f->RxMemoryData;
    d->First();
    poe(d, "IpiPara", QStringLiteral("49"));
    dialogs->shown.clear();
    d->Edit();
    EXPECT_EQ(ErroDoPasso([d] { d->FieldByName(QStringLiteral("CfopPara"))->SetAsString(QStringLiteral("9999")); }), QStringLiteral("Operation aborted"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("CFOP inválido."));
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("CFOP"));
    d->FieldByName(QStringLiteral("CfopPara"))->SetAsString(QStringLiteral("2403"));
    EXPECT_EQ(d->FieldByName(QStringLiteral("IpiPara"))->AsString(), QStringLiteral("49")) << "2403 has no default";
    d->FieldByName(QStringLiteral("CfopPara"))->SetAsString(QStringLiteral("2101"));
    EXPECT_EQ(d->FieldByName(QStringLiteral("IpiPara"))->AsString(), QStringLiteral("50"));
    d->Post();
}

}  // namespace
