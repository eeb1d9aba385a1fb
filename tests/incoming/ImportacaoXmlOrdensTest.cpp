// The import form's cost distribution (rows by hand, the save's freight and unattended rows) and
// the related documents of a CT-e as the save writes them for the new invoice: the company's own
// notes by their key, producer's notes on file by number, series, species, day and value, and the
// documents only informed.
#include "ChaveAcessoCasos.h"
#include "ModuleFixture.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"

#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// Keys: the company's outgoing note, the company's incoming note, another firm's (also on file
// for company 2 only).
const char *const kSaida = "35240398765432000110550010000456781004567812";
const char *const kEntrada = "35240398765432000110550010000456791004567918";
const char *const kOutra = "35240355555555000155550010000000011000000012";

// Transfrio's CT-e 4.00 carrying a paper note (model 01), two producer's notes of the same number
// told apart by their values (model 04) and the three keys.
QByteArray cte()
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/cte400_normal.xml")));
    QString xml = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    const int a = xml.indexOf(QStringLiteral("<infDoc>")), b = xml.indexOf(QStringLiteral("</infDoc>"));
    xml.replace(a, b - a + 9,
                QStringLiteral("<infDoc>"
                               "<infNF><mod>01</mod><serie>1</serie><nDoc>555</nDoc><dEmi>2024-03-10</dEmi><vNF>100.00</vNF></infNF>"
                               "<infNF><mod>04</mod><serie>2</serie><nDoc>10</nDoc><dEmi>2024-03-11</dEmi><vNF>1500.00</vNF></infNF>"
                               "<infNF><mod>04</mod><serie>2</serie><nDoc>10</nDoc><dEmi>2024-03-11</dEmi><vNF>2500.50</vNF></infNF>"
                               "<infNFe><chave>%1</chave></infNFe><infNFe><chave>%2</chave></infNFe><infNFe><chave>%3</chave></infNFe>"
                               "</infDoc>")
                    .arg(QLatin1String(kSaida), QLatin1String(kEntrada), QLatin1String(kOutra)));
    return chaves::comDigitoNoId(xml).toUtf8();
}

class DocumentosImportacao : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (13, 'Transfrio Logistica', 103, '11222333000144')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, RELACIONAR_DOCUMENTOS) VALUES (8, 'Frete', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA) VALUES (9, 'Frete simples', 1)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) "
                 "VALUES (1, 1, '35240398765432000110550010000456781004567812', 1, 7001)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) "
                 "VALUES (2, 1, '35240398765432000110550010000456791004567918', 0, 7002)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) "
                 "VALUES (3, 2, '35240355555555000155550010000000011000000012', 1, 7003)",
                 // Producer's notes 10 of series 2: 91 of 1500.00, 92 of 2500.50, 93 of 1500.00
                 // but electronic, 94 of 1500.00 on another day.
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) "
                 "VALUES (91, 10, '2', 'NFP', TO_DATE('11/03/2024', 'DD/MM/YYYY'), 1500)",
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) "
                 "VALUES (92, 10, '2', 'NFP', TO_DATE('11/03/2024', 'DD/MM/YYYY'), 2500.50)",
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL, "
                 "CHAVE_ACESSO) VALUES (93, 10, '2', 'NFP', TO_DATE('11/03/2024', 'DD/MM/YYYY'), 1500, '51240300000000000000550020000000101000000010')",
                 "INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL) "
                 "VALUES (94, 10, '2', 'NFP', TO_DATE('12/03/2024', 'DD/MM/YYYY'), 1500)",
             })
            host(QString::fromUtf8(sql));
        if (hostScalar("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA").toInt() == 0)
            host("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (1)");
        ImportacaoAutomatica = false;
        NotaImportadaXML = false;
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        TipoDocumento.clear();
        ModuleFixture::TearDown();
    }
    Form *carrega(const char *categoria)
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
        f->CarregaTextoXML(QString::fromUtf8(cte()));
        f->ExecutaWS(QStringLiteral("CTE"));
        f->CodigoEmpresa = 1;
        f->nEspecie = QStringLiteral("CTE");
        f->CarregaDadosNotaFiscal();
        f->edt_Data->setText(QStringLiteral("20/03/2024"));
        f->edt_CategoriaEntrada->setText(QString::fromLatin1(categoria));
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        return f;
    }
    std::vector<QPointer<Form>> forms;
};

TEST_F(DocumentosImportacao, EachTransportedDocumentBecomesOneRowOfTheNewInvoice)
{
    Form *f = carrega("8");
    ASSERT_EQ(f->RxMemoryDocRelacionados->RecordCount(), 6);
    f->GravaDocumentosRelacionados(950);
    const auto linhas = host(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_ENTRADA, TIPO, MODELO, CHAVE_ACESSO, NOTA_SAIDA_RELACIONADA, NOTA_ENTRADA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR, SERIE, "
        "NUMERO_DOCUMENTO, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS"))
                            .result.rows;
    const auto t = [](const QVariant &v) {
        if (v.isNull() || v.toString().isEmpty())
            return QStringLiteral("-");
        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
        return numero ? QString::number(v.toDouble(), 'g', 15) : v.toString();
    };
    QStringList lidas;
    for (const auto &l : linhas) {
        QStringList c;
        for (const QVariant &v : l)
            c << t(v);
        lidas << c.join(QLatin1Char('|'));
    }
    const QString saida = QString::fromLatin1(kSaida), entrada = QString::fromLatin1(kEntrada), outra = QString::fromLatin1(kOutra);
    const QStringList esperado{
        // The paper note of no producer: informed with its series, number and day.
        QStringLiteral("950|I|NF|-|-|-|-|1|555|10/03/2024"),
        // Each producer's note found by its own value, the electronic one and the other day left out.
        QStringLiteral("950|R|NFP|-|-|-|91|-|-|-"),
        QStringLiteral("950|R|NFP|-|-|-|92|-|-|-"),
        QStringLiteral("950|S|NFE|") + saida + QStringLiteral("|7001|-|-|-|-|-"),
        QStringLiteral("950|E|NFE|") + entrada + QStringLiteral("|-|7002|-|-|-|-"),
        // Another firm's key keeps the key it informs.
        QStringLiteral("950|I|NFE|") + outra + QStringLiteral("|-|-|-|-|-|-"),
    };
    EXPECT_EQ(lidas, esperado);
    const QVariant maior = hostScalar(QStringLiteral("SELECT MAX(ID_NOTA_ENTRADA_DOCUMENTOS) - MIN(ID_NOTA_ENTRADA_DOCUMENTOS) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS"));
    EXPECT_EQ(maior.toInt(), 5);  // one new identifier a row
}

TEST_F(DocumentosImportacao, ACategoryThatRelatesNoDocumentsWritesNothing)
{
    Form *f = carrega("9");
    ASSERT_EQ(f->RxMemoryDocRelacionados->RecordCount(), 6);
    f->GravaDocumentosRelacionados(950);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS")).toInt(), 0);
}

// ---- Cost distribution ---------------------------------------------------------------------------

// Accounts: 3101 of company 1, 3102 of company 5 of which company 1 is a branch, 3103 of company 7
// only; cost object 77. The item rows are the test's own: material 500 (value 100.125, net 100.00)
// and 501 (net 0.125).
class DistribuicaoImportacao : public DocumentosImportacao {
protected:
    void SetUp() override
    {
        DocumentosImportacao::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (1, '3101', 'Fretes sobre compras', 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (2, '3102', 'Despesas da matriz', 5)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (3, '3103', 'Outra empresa', 7)",
                 "INSERT INTO NOVRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (5, 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (77, 'Expedição')",
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1, EMPENHO_FRETE = 3101, OBJETO_CUSTO_FRETE = '77' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 8",
             })
            host(QString::fromUtf8(sql));
    }
    Form *comItens(const char *categoria)
    {
        Form *f = carrega(categoria);
        TDataSet *d = f->RxMemoryData;
        d->FieldByName(QStringLiteral("ProdutoPara"))->OnChange = nullptr;  // no material lookup for the test's rows
        while (!d->IsEmpty()) {
            d->First();
            d->Delete();
        }
        const struct {
            int item;
            const char *material;
            double valor, liquido, almoxarifado;
        } itens[] = {{1, "500", 100.125, 100.00, 3}, {2, "501", 0.125, 0.125, 4}};
        for (const auto &i : itens) {
            d->Append();
            d->FieldByName(QStringLiteral("id_item"))->SetAsInteger(i.item);
            d->FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(QString::fromLatin1(i.material));
            d->FieldByName(QStringLiteral("ProdutoValor"))->SetAsFloat(i.valor);
            d->FieldByName(QStringLiteral("ProdutoValorLiquido"))->SetAsFloat(i.liquido);
            d->FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetAsFloat(i.almoxarifado);
            d->Post();
        }
        d->First();
        return f;
    }
    template <class F>
    static QString erro(F &&fn)
    {
        try {
            fn();
            return QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    // The rows as "item|material|warehouse|account|its name|object|its name|value|origin".
    static QStringList rateios(Form *f)
    {
        TDataSet *d = f->RxMDistribuicaoCusto;
        const bool filtrado = d->Filtered();
        d->SetFiltered(false);
        QStringList r;
        for (d->First(); !d->Eof(); d->Next()) {
            QStringList c;
            for (const char *n : {"id_item", "ProdutoPara", "CodigoAlmoxarifado", "CodigoContaContabil", "ContaContabil", "CodigoObjetoCusto", "ObjetoCusto"})
                c << d->FieldByName(QString::fromLatin1(n))->AsString();
            c << QString::number(d->FieldByName(QStringLiteral("Valor"))->AsFloat(), 'f', 2);
            r << c.join(QLatin1Char('|'));
        }
        d->SetFiltered(filtrado);
        return r;
    }
};

// A row by hand for the current item; the account's and the cost object's names by their codes, the
// account of the company or of the head office it is a branch of; unknown codes and a zero value
// with an account refused.
TEST_F(DistribuicaoImportacao, RowsByHandAndTheirCodes)
{
    Form *f = comItens("9");
    TDataSet *d = f->RxMDistribuicaoCusto;
    f->BIncluirDistribuicaoClick(f->BIncluirDistribuicao);
    EXPECT_EQ(rateios(f), QStringList{QStringLiteral("1|500|3|||||0.00")});
    const struct {
        const char *campo, *codigo, *nome, *erro;
    } casos[] = {
        {"CodigoContaContabil", "3101", "Fretes sobre compras", ""},
        {"CodigoContaContabil", "3102", "Despesas da matriz", ""},
        {"CodigoContaContabil", "3103", "", "Conta Contábil não existe!"},
        {"CodigoObjetoCusto", "77", "Expedição", ""},
        {"CodigoObjetoCusto", "78", "", "Objeto de Custo não existe!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const bool conta = QLatin1String(c.campo) == QLatin1String("CodigoContaContabil");
        TField *nome = d->FieldByName(conta ? QStringLiteral("ContaContabil") : QStringLiteral("ObjetoCusto"));
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        nome->Clear();
        EXPECT_EQ(erro([&] { d->FieldByName(QString::fromLatin1(c.campo))->SetAsString(QString::fromLatin1(c.codigo)); }), QString::fromUtf8(c.erro));
        EXPECT_EQ(nome->AsString(), QString::fromUtf8(c.nome));
        // The row keeps the code typed.
        EXPECT_EQ(d->FieldByName(QString::fromLatin1(c.campo))->AsString(), QString::fromLatin1(c.codigo));
    }
    d->FieldByName(QStringLiteral("CodigoContaContabil"))->SetAsString(QStringLiteral("3101"));
    d->FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetAsString(QStringLiteral("77"));
    EXPECT_EQ(erro([&] { d->Post(); }), QStringLiteral("É necessário informar o Valor! "));
    EXPECT_NE(d->State(), TDataSetState::dsBrowse);
    d->FieldByName(QStringLiteral("Valor"))->SetAsFloat(25);
    d->Post();
    EXPECT_EQ(rateios(f), QStringList{QStringLiteral("1|500|3|3101|Fretes sobre compras|77|Expedição|25.00")});
    // Filtered to the current item's material: the second item sees none of them.
    f->RxMemoryData->Next();
    d->SetFilter(QStringLiteral("ProdutoPara = 501"));
    d->SetFiltered(true);
    EXPECT_TRUE(d->IsEmpty());
    f->RxMemoryData->First();
    d->SetFilter(QStringLiteral("ProdutoPara = 500"));
    d->SetFiltered(true);
    EXPECT_EQ(d->RecordCount(), 1);
    f->BExcluirDistribuicaoClick(f->BExcluirDistribuicao);
    EXPECT_TRUE(rateios(f).isEmpty());
    EXPECT_TRUE(dialogs->shown.empty());
}

// The freight row of a freight category and the unattended caller's row: each once, however often
// the save computes them, beside the rows by hand; amounts to the cent with ties to even
// (100.125 gives 100.12).
TEST_F(DistribuicaoImportacao, TheSavesOwnRowsAreAddedOnceAcrossRetries)
{
    Form *f = comItens("8");
    f->BIncluirDistribuicaoClick(f->BIncluirDistribuicao);
    ImportacaoAutomatica = true;
    f->MultiCte_CONTA = 3102;
    f->MultiCte_DESCR_CONTA_CONTABIL_MC = QStringLiteral("Conta do lote");
    f->MultiCte_OBJETO_CUSTO = 0;
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        SCOPED_TRACE(tentativa);
        f->CalculaRateioMultiCte();
        f->CalculaRateioFrete();
        EXPECT_EQ(rateios(f), (QStringList{QStringLiteral("1|500|3|||||0.00"), QStringLiteral("1|500|3|3102|Conta do lote|||100.12"),
                                           QStringLiteral("1|500|3|3101|Fretes sobre compras|77|Expedição|100.12")}));
    }
    ImportacaoAutomatica = false;
    Form *g = comItens("9");
    g->CalculaRateioMultiCte();
    g->CalculaRateioFrete();
    EXPECT_TRUE(rateios(g).isEmpty());
}

// ---- Purchase orders -------------------------------------------------------------------------------

// The issuer Transfrio (supplier 13, CNPJ 11222333000144), its establishment 14 and another firm 15.
// Orders of company 1: 2024/1 (document "OC-1", commitment 3101) and 2024/2 of the family are open;
// 2024/3 is another firm's, 2024/4 closed by hand, 2024/5 fully received, 2024/6 only of a material
// without group, 2024/7 not sent, 2024/8 of company 2, 2024/9 not approved. Material 500 (direct
// application by its request) is ordered in 2024/1 for 300.00 and in 2024/2 for 100.00, each through
// a request of its own commitment; 501 through a request without commitment.
class OrdensImportacao : public DistribuicaoImportacao {
protected:
    void SetUp() override
    {
        DistribuicaoImportacao::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CGC_MATRIZ) VALUES (14, 'Transfrio Filial', '11222333000225', '11222333000144')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (15, 'Outra Firma', '99888777000166')",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (3101, 'Empenho de fretes')",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (3102, 'Empenho da matriz')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, APLICACAO_DIRETA, CODIGO_GRUPO, CODIGO_ALMOXARIFADO) "
                 "VALUES (500, 500, 'Lona', 'D', 0, 1, 3)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, APLICACAO_DIRETA, CODIGO_GRUPO, CODIGO_ALMOXARIFADO) "
                 "VALUES (501, 501, 'Corda', 'D', 0, 1, 4)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, APLICACAO_DIRETA) VALUES (502, 502, 'Sem grupo', 'D', 0)",
             })
            host(QString::fromUtf8(sql));
        const struct {
            int numero, empresa, fornecedor, enviada, aprovado;
            const char *baixa;
        } ordens[] = {{1, 1, 13, 1, 1, nullptr}, {2, 1, 14, 1, 1, nullptr}, {3, 1, 15, 1, 1, nullptr}, {4, 1, 13, 1, 1, "01/03/2024"},
                      {5, 1, 13, 1, 1, nullptr}, {6, 1, 13, 1, 1, nullptr}, {7, 1, 13, 0, 1, nullptr},  {8, 2, 13, 1, 1, nullptr},
                      {9, 1, 13, 1, 0, nullptr}};
        for (const auto &o : ordens)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ENVIADA, "
                                "APROVADO, DATA_BAIXA, CODIGO_EMPENHO, DATA_EMISSAO) VALUES (2024, %1, 'OC-%1', %2, %3, %4, %5, %6, 3101, TO_DATE('01/03/2024', 'DD/MM/YYYY'))")
                     .arg(o.numero)
                     .arg(o.empresa)
                     .arg(o.fornecedor)
                     .arg(o.enviada)
                     .arg(o.aprovado)
                     .arg(o.baixa ? QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')").arg(QLatin1String(o.baixa)) : QStringLiteral("NULL")));
        // Items: id, order, material, quantity, received, approved, total.
        const struct {
            int id, ordem, material;
            double quantidade, recebida;
            int aprovado;
            double total;
        } itens[] = {{11, 1, 500, 10, 4, 1, 300}, {12, 2, 500, 5, 0, 1, 100}, {13, 3, 500, 5, 0, 1, 50}, {14, 4, 500, 5, 0, 1, 50},
                     {15, 5, 500, 5, 5, 1, 50},   {16, 6, 502, 5, 0, 1, 50},   {17, 7, 500, 5, 0, 1, 50}, {18, 8, 500, 5, 0, 1, 50},
                     {19, 9, 500, 5, 0, 1, 50},   {20, 1, 501, 2, 0, 1, 40}};
        for (const auto &i : itens)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
                                "QUANTIDADE_RECEBIDA, APROVADO, VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, 2024, %2, %3, %4, %5, %6, %7, %8)")
                     .arg(i.id)
                     .arg(i.ordem)
                     .arg(i.material)
                     .arg(i.quantidade)
                     .arg(i.recebida)
                     .arg(i.aprovado)
                     .arg(i.total / i.quantidade)
                     .arg(i.total));
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) "
                 "VALUES (1, 2, 11, 500, 3101, 77)",
                 "INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL, CODIGO_EMPENHO) VALUES (2, 2, 12, 500, 3102)",
                 "INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL) VALUES (3, 2, 20, 501)",
             })
            host(QString::fromUtf8(sql));
    }
    Form *comOrdens()
    {
        Form *f = comItens("9");
        f->CNPJEmitente = QStringLiteral("11.222.333/0001-44");
        // The item's value terms: value 100.125, discount 10, expenses 2, freight 4, IPI 6, ST 1.
        TDataSet *d = f->RxMemoryData;
        d->First();
        d->Edit();
        const std::pair<const char *, double> termos[] = {
            {"DescontoItem", 10}, {"DespesasAcessorias", 2}, {"ValorFrete", 4}, {"ValorIPI", 6}, {"VALOR_ICMS_ST_RETIDO", 1}};
        for (const auto &t : termos)
            d->FieldByName(QString::fromLatin1(t.first))->SetAsFloat(t.second);
        d->Post();
        return f;
    }
    // Lists the orders by hand, as the search would; without spreading, the items' re-mapping
    // computes no distribution.
    static void lista(Form *f, std::initializer_list<const char *> chaves, bool espalha = false)
    {
        auto calcula = f->OnCalculaRateioMaterial;
        if (!espalha)
            f->OnCalculaRateioMaterial = nullptr;
        for (const char *c : chaves) {
            f->OnPesquisaOrdemCompra = [c](const QString &, const QVariantMap &) { return QVariant(QString::fromLatin1(c)); };
            f->b_add_ordemClick(f->b_add_ordem);
        }
        f->OnPesquisaOrdemCompra = nullptr;
        f->OnCalculaRateioMaterial = calcula;
    }
    static std::string linhas(Form *f) { return rateios(f).join(QLatin1Char('\n')).toStdString(); }
};

// The search offers the family's open orders only; the chosen "Ordem Compra" is read by year "/"
// number; the same order twice is listed twice; deleting asks first; the key list follows.
TEST_F(OrdensImportacao, OrdersPickedListedAndDeleted)
{
    Form *f = comOrdens();
    QStringList oferecidas;
    QVariantMap ligados;
    f->OnPesquisaOrdemCompra = [&](const QString &sql, const QVariantMap &binds) {
        auto q = NovaConsulta(sql);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q->ParamByName(it.key())->SetValue(it.value());
        q->Open();
        oferecidas.clear();
        for (q->First(); !q->Eof(); q->Next())
            oferecidas << q->FieldByName(QStringLiteral("Ordem Compra"))->AsString() + QLatin1Char('=') + q->FieldByName(QStringLiteral("Documento"))->AsString();
        ligados = binds;
        return QVariant(QStringLiteral("2024/2"));
    };
    f->b_add_ordemClick(f->b_add_ordem);
    EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("2024/1=OC-1"), QStringLiteral("2024/2=OC-2")}));
    EXPECT_EQ(ligados.value(QStringLiteral("CGC_FORNECEDOR")).toString(), QStringLiteral("11222333000144"));
    // Nothing chosen: nothing listed.
    f->OnPesquisaOrdemCompra = [](const QString &, const QVariantMap &) { return QVariant(); };
    f->b_add_ordemClick(f->b_add_ordem);
    f->OnCalculaRateioMaterial = nullptr;  // the spreading has tests of its own
    // A key no order has: nothing listed either.
    lista(f, {"2024/99", "2024/1", "2024/1"});
    TDataSet *o = f->RxMemoryOrdemCompra;
    QStringList listadas;
    for (o->First(); !o->Eof(); o->Next())
        listadas << o->FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsString() + QLatin1Char('/') + o->FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString()
                        + QLatin1Char(' ') + o->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsString();
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("2024/2 3101"), QStringLiteral("2024/1 3101"), QStringLiteral("2024/1 3101")}));
    EXPECT_EQ(f->Memo_OrdemCompra->Lines(), (QStringList{QStringLiteral("2024/2"), QStringLiteral("2024/1"), QStringLiteral("2024/1")}));
    // The payment terms: without a quoted condition, the order's own.
    o->First();
    EXPECT_EQ(o->FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString(),
              hostScalar("SELECT SUBSTR(NOVRA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(2, 2024), 1, 40) FROM DUAL").toString());

    o->First();
    dialogs->expect(IDNO);
    f->b_exclui_ordemClick(f->b_exclui_ordem);
    EXPECT_EQ(o->RecordCount(), 3);
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("Confirma exclusão do registro selecionado?"));
    dialogs->expect(IDYES);
    f->b_exclui_ordemClick(f->b_exclui_ordem);
    EXPECT_EQ(f->Memo_OrdemCompra->Lines(), (QStringList{QStringLiteral("2024/1"), QStringLiteral("2024/1")}));
}

// Adding the orders re-maps the items: material 500 becomes of direct application by its requests
// and its cost is spread over the two requests' commitments, 300 and 100 giving shares 0.75 and
// 0.25 of each value term, every term rounded to the cent with ties to even.
TEST_F(OrdensImportacao, RequestsSpreadTheItemsValueTerms)
{
    Form *f = comOrdens();
    // Only item 1 takes part: item 2's material 501 has its own test below.
    f->RxMemoryData->Last();
    f->RxMemoryData->Delete();
    // One order listed: its one request takes the whole of each term (100.125 -> 100.12).
    lista(f, {"2024/1"}, true);
    f->RxMemoryData->First();
    EXPECT_EQ(f->RxMemoryData->FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger(), 1);
    EXPECT_EQ(linhas(f), "1|500|3|3101|Empenho de fretes|77|Expedição|" + QString::number(100.12 - 10 + 2 + 4 + 6 + 1, 'f', 2).toStdString());
    f->BExcluirDistribuicaoClick(f->BExcluirDistribuicao);
    ASSERT_EQ(linhas(f), "");
    // Both listed: 300 and 100 give 0.75 and 0.25 of each term, each to the cent, ties to even.
    lista(f, {"2024/2"});
    f->CalculaRateioMaterial(500);
    // 0.75: 75.09375 -> 75.09, 7.5, 1.5, 3, 4.5, 0.75; 0.25: 25.03125 -> 25.03, 2.5, 0.5, 1, 1.5, 0.25.
    const double tres = 75.09 - 7.50 + 1.50 + 3.00 + 4.50 + 0.75, um = 25.03 - 2.50 + 0.50 + 1.00 + 1.50 + 0.25;
    const std::string esperadas = (QStringLiteral("1|500|3|3101|Empenho de fretes|77|Expedição|") + QString::number(tres, 'f', 2)
                                   + QStringLiteral("\n1|500|3|3102|Empenho da matriz|||") + QString::number(um, 'f', 2))
                                      .toStdString();
    EXPECT_EQ(linhas(f), esperadas);
    // A material with rows keeps them; the filter stays on that material.
    f->CalculaRateioMaterial(500);
    EXPECT_EQ(linhas(f), esperadas);
    EXPECT_TRUE(f->RxMDistribuicaoCusto->Filtered());
    EXPECT_EQ(f->RxMDistribuicaoCusto->RecordCount(), 2);
    // At save with rows present, the orders add nothing.
    f->CalculaRateioOrdemCompra();
    EXPECT_EQ(linhas(f), esperadas);
}

// A request without commitment counts as account 0, which no company has: the computation stops
// with the account's message and leaves no row of it.
TEST_F(OrdensImportacao, RequestWithoutCommitmentIsRefused)
{
    Form *f = comOrdens();
    lista(f, {"2024/1"});
    f->RxMemoryData->Last();
    EXPECT_EQ(erro([&] { f->CalculaRateioMaterial(501); }), QStringLiteral("Conta Contábil não existe!"));
    EXPECT_EQ(linhas(f), "");
}

// Direct orders spread by the order items' own cost rows, grouped by commitment and cost object
// (60 + 20 of 3101/77 against 20 of 3102: 0.8 and 0.2), for the direct-application items only,
// and only when the distribution is empty and an order is listed.
TEST_F(OrdensImportacao, DirectOrdersSpreadByTheirCostRows)
{
    host("UPDATE NOVRA_MAT.ORDEM_COMPRA SET DIRETA = 1 WHERE NUMERO_ORDEM_COMPRA = 1");
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 11, 3101, 77, 60)",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (2, 11, 3102, NULL, 20)",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (3, 11, 3101, 77, 20)",
         })
        host(QString::fromUtf8(sql));
    Form *f = comOrdens();
    f->CalculaRateioOrdemCompra();  // no order listed
    EXPECT_EQ(linhas(f), "");
    lista(f, {"2024/1"});
    TDataSet *d = f->RxMemoryData;
    for (d->First(); !d->Eof(); d->Next()) {
        d->Edit();
        d->FieldByName(QStringLiteral("AplicacaoDireta"))->SetAsInteger(d->RecNo() == 1 ? 1 : 0);
        d->FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetAsFloat(3);
        d->Post();
    }
    f->CalculaRateioOrdemCompra();
    // 0.8: 80.1 -> 80.10, 8, 1.6, 3.2, 4.8, 0.8; 0.2: 20.025 -> 20.02 (tie to even), 2, 0.4, 0.8, 1.2, 0.2.
    const double oito = 80.10 - 8.00 + 1.60 + 3.20 + 4.80 + 0.80, dois = 20.02 - 2.00 + 0.40 + 0.80 + 1.20 + 0.20;
    const std::string esperadas = (QStringLiteral("1|500|3|3101|Empenho de fretes|77|Expedição|") + QString::number(oito, 'f', 2)
                                   + QStringLiteral("\n1|500|3|3102|Empenho da matriz|||") + QString::number(dois, 'f', 2))
                                      .toStdString();
    EXPECT_EQ(linhas(f), esperadas);
    f->CalculaRateioOrdemCompra();
    EXPECT_EQ(linhas(f), esperadas);
}

}  // namespace
