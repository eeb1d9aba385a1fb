// The NF-e 3.10 / CT-e 2.00 import form's purchase orders (the issuer's family's open orders
// picked through the search, the orders the supplier cites merged at the category, the direct
// check) and the cost distribution of its direct-application items (from the orders' requests or
// cost rows, by hand, the account and cost-object checks, the rows of the current material).
#include "ModuleFixture.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

QString erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

class ImportacaoXml310Ordens : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Frigorifico Pantanal', '12.345.678/0001-95', 'MS', 1)",
                 // The issuer, a branch of the same head office, and a firm of its own.
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, CGC_MATRIZ) "
                 "VALUES (10, 'Frigorifico Pantanal Ltda', 100, '12345678000195', '12345678000100')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, CGC_MATRIZ) VALUES (20, 'Pantanal Filial', '12345678000276', '12345678000100')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (30, 'Outra Firma', '55555555000155')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA) VALUES (1, 'Compra', 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO, "
                 "CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (503, 503, 'Lona', 'D', 'UN', 1, 1, 1, 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO, "
                 "CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (504, 504, 'Luva', 'D', 'UN', 1, 1, 1, 1)",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (3101, 'Manutenção', 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (3102, 'Limpeza', 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (77, 'Abate', 1)",
                 // 3101 of the company, 3102 of the head office the company is a branch of.
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO) VALUES (1, '3101', 1, 'Manutenção')",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO) VALUES (2, '3102', 5, 'Limpeza')",
                 "INSERT INTO NOVRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (5, 1)",
             })
            host(QString::fromUtf8(sql));
        // Orders of 2024: number, supplier, sent, approved, closed by hand, direct.
        const struct {
            int numero, fornecedor, enviada, aprovado;
            bool baixada;
            int direta;
        } ordens[] = {{15, 10, 1, 1, false, 0}, {16, 20, 1, 1, false, 1}, {17, 10, 1, 1, true, 0},
                      {18, 10, 0, 1, false, 0}, {19, 10, 1, 0, false, 0}, {20, 10, 1, 1, false, 0}, {21, 30, 1, 1, false, 0}};
        for (const auto &o : ordens)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                                "ENVIADA, APROVADO, DATA_BAIXA, DIRETA, DATA_EMISSAO) VALUES (2024, %1, 'OC-%1', 1, %2, %3, %4, %5, %6, "
                                "TO_DATE('01/03/2024', 'DD/MM/YYYY'))")
                     .arg(o.numero)
                     .arg(o.fornecedor)
                     .arg(o.enviada)
                     .arg(o.aprovado)
                     .arg(o.baixada ? QStringLiteral("TO_DATE('02/03/2024', 'DD/MM/YYYY')") : QStringLiteral("NULL"))
                     .arg(o.direta));
        // Items: id, order, material, quantity, received, total; order 20's all received.
        const struct {
            int id, ordem, material;
            double quantidade, recebida, total;
        } itens[] = {{1, 15, 503, 10, 0, 600}, {2, 16, 503, 10, 0, 400}, {3, 17, 503, 1, 0, 10}, {4, 18, 503, 1, 0, 10},
                     {5, 19, 503, 1, 0, 10},   {6, 20, 503, 1, 1, 10},   {7, 21, 503, 1, 0, 10}, {8, 15, 504, 1, 0, 50}};
        for (const auto &i : itens)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, "
                                "QUANTIDADE_RECEBIDA, APROVADO, VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, 2024, %2, %3, %4, %5, 1, %6, %7)")
                     .arg(i.id)
                     .arg(i.ordem)
                     .arg(i.material)
                     .arg(i.quantidade)
                     .arg(i.recebida)
                     .arg(i.total / i.quantidade)
                     .arg(i.total));
        // The requests behind order 15's and 16's items of 503 on two commitments; 504's has none.
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) "
                 "VALUES (1, 2, 1, 503, 3101, 77)",
                 "INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL, CODIGO_EMPENHO) VALUES (2, 2, 2, 503, 3102)",
                 "INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL) VALUES (3, 2, 8, 504)",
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
    // A form as the load leaves it: an NF-e of supplier 10 to company 1, grid empty.
    Form *form()
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        f->vTipoDocumento = QStringLiteral("NFe");
        f->CodigoEmpresa = 1;
        f->CNPJEmitente = QStringLiteral("12.345.678/0001-95");
        f->codigo_fornecedor = f->codFornec = 10;
        f->nNF = QStringLiteral("4567");
        f->edt_Data->setText(QStringLiteral("15/03/2024"));
        for (TDataSet *d : {static_cast<TDataSet *>(f->RxMemoryData), static_cast<TDataSet *>(f->RxMemoryOrdemCompra),
                            static_cast<TDataSet *>(f->RxMDistribuicaoCusto)}) {
            d->Close();
            d->Open();
        }
        f->Confere = true;
        return f;
    }
    // A direct-application item row as the lookup and the grid leave it.
    static void item(Form *f, int id, const char *material, double valor, double desconto)
    {
        TDataSet *d = f->RxMemoryData;
        d->Append();
        d->FieldByName("id_item")->SetAsInteger(id);
        d->FieldByName("UnidadeMedida")->SetAsString(QStringLiteral("UN"));
        d->FieldByName("ProdutoValor")->SetAsFloat(valor);
        d->FieldByName("DescontoItem")->SetAsFloat(desconto);
        // The material's refresh posts the row with its warehouse and direct application.
        d->FieldByName("ProdutoPara")->SetAsString(QString::fromLatin1(material));
        if (d->State() != TDataSetState::dsBrowse)
            d->Post();
        EXPECT_EQ(d->FieldByName("AplicacaoDireta")->AsInteger(), 1);
        EXPECT_EQ(d->FieldByName("CodigoAlmoxarifado")->AsInteger(), 1);
    }
    // The distribution's visible rows as "item|material|account|name|object|name|value".
    static QStringList rateios(Form *f)
    {
        QStringList out;
        TDataSet *d = f->RxMDistribuicaoCusto;
        for (d->First(); !d->Eof(); d->Next()) {
            QStringList c;
            for (const char *n : {"id_item", "ProdutoPara", "CodigoContaContabil", "ContaContabil", "CodigoObjetoCusto", "ObjetoCusto"})
                c << d->FieldByName(QString::fromLatin1(n))->AsString();
            c << QString::number(d->FieldByName("Valor")->AsFloat(), 'f', 2);
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }
    static void escolhe(Form *f, const QVariant &ordem)
    {
        f->OnPesquisaOrdemCompra = [ordem](const QString &, const QVariantMap &) { return ordem; };
        f->B_OrdemCompraClick(f->B_OrdemCompra);
        f->OnPesquisaOrdemCompra = nullptr;
    }
    QStringList chave(int k)
    {
        QStringList v;
        for (const auto &l : host(QStringLiteral("SELECT CARACTER FROM NOVRA.CLAUSULA_IN WHERE CHAVE = %1 ORDER BY CARACTER").arg(k)).result.rows)
            v << l[0].toString();
        return v;
    }
    std::vector<QPointer<Form>> forms;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

// ---- Orders ------------------------------------------------------------------------------------

// The search lists the issuer's and its sister firm's open orders only; a chosen one is one more
// line of the memo, the same twice listed twice; Esc and "Limpar" as the clerk meets them.
TEST_F(ImportacaoXml310Ordens, OrdersOfTheIssuersFamilyPickedByTheSearch)
{
    Form *f = form();
    QStringList oferecidas;
    QVariantMap ligados;
    f->OnPesquisaOrdemCompra = [&](const QString &sql, const QVariantMap &binds) {
        auto q = NovaConsulta(sql);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q->ParamByName(it.key())->SetValue(it.value());
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            oferecidas << q->FieldByName(QStringLiteral("Ordem Compra"))->AsString() + QLatin1Char('=') + q->FieldByName(QStringLiteral("Documento"))->AsString();
        ligados = binds;
        return QVariant(QStringLiteral("2024/15"));
    };
    f->B_OrdemCompraClick(f->B_OrdemCompra);
    // 17 closed by hand, 18 not sent, 19 not approved, 20 all received, 21 of another firm.
    EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("2024/15=OC-15"), QStringLiteral("2024/16=OC-16")}));
    EXPECT_EQ(ligados.value(QStringLiteral("CGC_FORNECEDOR")).toString(), QStringLiteral("12345678000195"));
    EXPECT_EQ(ligados.value(QStringLiteral("CODIGO_EMPRESA")).toDouble(), 1);
    f->B_OrdemCompraClick(f->B_OrdemCompra);
    EXPECT_EQ(f->Memo_OrdemCompra->Lines(), (QStringList{QStringLiteral("2024/15"), QStringLiteral("2024/15")}));
    // Left with Esc: nothing changes.
    escolhe(f, QVariant());
    EXPECT_EQ(f->Memo_OrdemCompra->Lines(), (QStringList{QStringLiteral("2024/15"), QStringLiteral("2024/15")}));
    // "Limpar" empties the memo only: the direct flag and the distribution stay as they were.
    item(f, 0, "503", 100, 0);
    f->BIncluirDistribuicaoClick(f->BIncluirDistribuicao);
    f->ordemCompraDireta = 1;
    f->B_LimpaOCClick(f->B_LimpaOC);
    EXPECT_TRUE(f->Memo_OrdemCompra->Text().isEmpty());
    EXPECT_EQ(f->ordemCompraDireta, 1);
    EXPECT_EQ(f->RxMDistribuicaoCusto->RecordCount(), 1);
}

// The direct check follows the first listed order; none listed is 0.
TEST_F(ImportacaoXml310Ordens, ADirectOrderIsRecognisedAndAnEmptyMemoGivesZero)
{
    Form *f = form();
    const struct {
        QStringList memo;
        int direta;
    } casos[] = {{{QStringLiteral("2024/16")}, 1}, {{QStringLiteral("2024/15")}, 0}, {{}, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.memo.join(QLatin1Char(',')).toStdString());
        f->ordemCompraDireta = 1 - c.direta;
        f->Memo_OrdemCompra->SetLines(c.memo);
        f->OnVerificaOrdemCompraDireta();
        EXPECT_EQ(f->ordemCompraDireta, c.direta);
    }
}

// The reference a supplier cites: year, a separator and number; anything else finds no order,
// and a reference of quotes or a semicolon is only ever a value.
TEST_F(ImportacaoXml310Ordens, TheOrderOfACitedReference)
{
    Form *f = form();
    const std::pair<const char *, const char *> casos[] = {
        {"2024/15", "2024/15"}, {"2024-000015", "2024/15"}, {"2024.16", "2024/16"}, {"PC-000981", ""},
        {"2024/99", ""},        {"24/15", ""},              {"2024/15' OR '1'='1", ""}, {"2024/15; DELETE FROM NOVRA_MAT.ORDEM_COMPRA", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(f->retornaNumeroOrdem(QString::fromLatin1(c.first)), QString::fromLatin1(c.second)) << c.first;
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ORDEM_COMPRA")).toInt(), 7);
}

// At the category, the orders the items cite merge with the memo's through keys 98 and 99: each
// order once; a document citing none leaves the memo and the keys alone.
TEST_F(ImportacaoXml310Ordens, CitedOrdersMergeWithTheMemoAtTheCategory)
{
    QFile arquivo(testFixturePath(QStringLiteral("bindings/fixtures/nfe310_frigorifico.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString original = QString::fromUtf8(arquivo.readAll());
    QString xml = original;
    // The first item cites order 15, the second order 16 in another shape.
    const int primeiro = xml.indexOf(QStringLiteral("<xPed>PC-000981</xPed>"));
    xml.replace(primeiro, 22, QStringLiteral("<xPed>2024/15</xPed>"));
    xml.replace(xml.indexOf(QStringLiteral("<xPed>PC-000981</xPed>")), 22, QStringLiteral("<xPed>2024-000016</xPed>"));
    const auto carrega = [this](const QString &texto) {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        f->CodigoEmpresa = 1;
        f->nEspecie = QStringLiteral("NFE");
        f->nNF = QStringLiteral("4567");
        f->codigo_fornecedor = 10;
        f->CarregaTextoXML(texto);
        f->ExecutaWS(f->nEspecie);
        f->CarregaDadosNotaFiscal();
        f->edt_Data->setText(QStringLiteral("15/03/2024"));
        return f;
    };
    Form *f = carrega(xml);
    // Chosen by hand before, with a line that is only a value for the statements.
    f->Memo_OrdemCompra->SetLines({QStringLiteral("2024/15"), QStringLiteral("2024/9' OR 'x'='x")});
    f->edt_CategoriaEntrada->setText(QStringLiteral("1"));
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(f->Memo_OrdemCompra->Lines(), (QStringList{QStringLiteral("2024/15"), QStringLiteral("2024/16"), QStringLiteral("2024/9' OR 'x'='x")}));
    EXPECT_EQ(chave(98), (QStringList{QStringLiteral("2024/15"), QStringLiteral("2024/9' OR 'x'='x")}));
    EXPECT_EQ(chave(99), (QStringList{QStringLiteral("2024/15"), QStringLiteral("2024/16")}));
    // The merge runs once: the category again keeps the memo.
    f->Memo_OrdemCompra->SetLines({QStringLiteral("2024/16")});
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(f->Memo_OrdemCompra->Lines(), QStringList{QStringLiteral("2024/16")});

    // No item cites an order of that shape: nothing is merged.
    QString semOrdem = original;
    semOrdem.replace(QStringLiteral("<xPed>PC-000981</xPed>"), QString());
    Form *g = carrega(semOrdem);
    g->Memo_OrdemCompra->SetLines({QStringLiteral("2024/16")});
    g->edt_CategoriaEntrada->setText(QStringLiteral("1"));
    g->edt_CategoriaEntradaExit(g->edt_CategoriaEntrada);
    EXPECT_EQ(g->Memo_OrdemCompra->Lines(), QStringList{QStringLiteral("2024/16")});
    EXPECT_EQ(chave(99), (QStringList{QStringLiteral("2024/15"), QStringLiteral("2024/16")})) << "the keys of the earlier merge stay";
}

// ---- Distribution ------------------------------------------------------------------------------

// Requests on two commitments of 600,00 and 400,00: shares 0.6 and 0.4 of an item of 1.000,00
// with a discount of 10,00; the material keeps its rows; two rows of it share them; the filter
// shows the current item's material only.
TEST_F(ImportacaoXml310Ordens, RequestsSpreadADirectApplicationItem)
{
    Form *f = form();
    item(f, 0, "503", 1000, 10);
    f->OnGeraDistribuicaoCustoMaterial(503);  // no order listed
    EXPECT_TRUE(rateios(f).isEmpty());
    f->Memo_OrdemCompra->SetLines({QStringLiteral("2024/15"), QStringLiteral("2024/16")});
    f->OnGeraDistribuicaoCustoMaterial(503);
    const double seis = 0.6 * 1000 - 0.6 * 10, quatro = 0.4 * 1000 - 0.4 * 10;
    const QStringList esperadas{QStringLiteral("0|503|3101|Manutenção|77|Abate|") + QString::number(seis, 'f', 2),
                                QStringLiteral("0|503|3102|Limpeza|||") + QString::number(quatro, 'f', 2)};
    EXPECT_EQ(rateios(f), esperadas);
    EXPECT_EQ(esperadas[0].section(QLatin1Char('|'), 6), QStringLiteral("594.00"));
    f->OnGeraDistribuicaoCustoMaterial(503);
    EXPECT_EQ(rateios(f), esperadas) << "a material with rows keeps them";
    // A second row of 503 and one of 504, by hand.
    item(f, 1, "503", 1000, 10);
    EXPECT_EQ(rateios(f), esperadas) << "the same material shows the same rows";
    item(f, 2, "504", 50, 0);
    // The clerk moves to that row.
    f->RxMemoryData->First();
    f->RxMemoryData->Last();
    EXPECT_TRUE(rateios(f).isEmpty());
    f->BIncluirDistribuicaoClick(f->BIncluirDistribuicao);
    EXPECT_EQ(rateios(f), QStringList{QStringLiteral("2|504|||||0.00")}) << "a row by hand, at 0 without account";
    f->RxMemoryData->First();
    EXPECT_EQ(rateios(f), esperadas);
    // At the save the rows present stay.
    f->geraDistribuicaoCustoOrdemCompra();
    EXPECT_FALSE(f->RxMDistribuicaoCusto->Filtered());
    EXPECT_EQ(f->RxMDistribuicaoCusto->RecordCount(), 3);
}

// Direct orders spread by the order items' cost rows (700 and 300 of two commitments) at the
// save, for every direct-application item, when the distribution is empty and an order is listed.
TEST_F(ImportacaoXml310Ordens, DirectOrdersSpreadByTheirCostRowsAtTheSave)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 2, 3102, 77, 700)",
             "INSERT INTO NOVRA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, VALOR) VALUES (2, 2, 3101, 300)",
         })
        host(QString::fromUtf8(sql));
    Form *f = form();
    item(f, 0, "503", 200, 0);
    f->geraDistribuicaoCustoOrdemCompra();
    EXPECT_EQ(f->RxMDistribuicaoCusto->RecordCount(), 0) << "no order listed";
    f->Memo_OrdemCompra->SetLines({QStringLiteral("2024/16")});
    f->OnVerificaOrdemCompraDireta();
    ASSERT_EQ(f->ordemCompraDireta, 1);
    f->geraDistribuicaoCustoOrdemCompra();
    EXPECT_EQ(rateios(f), (QStringList{QStringLiteral("0|503|3101|Manutenção|||") + QString::number(0.3 * 200, 'f', 2),
                                       QStringLiteral("0|503|3102|Limpeza|77|Abate|") + QString::number(0.7 * 200, 'f', 2)}));
}

// The checks: an account not of the company (the request without commitment is account 0), a
// cost object that does not exist, a value of 0 with an account; each stops with its box.
TEST_F(ImportacaoXml310Ordens, AccountCostObjectAndValueChecks)
{
    Form *f = form();
    item(f, 0, "504", 50, 0);
    f->Memo_OrdemCompra->SetLines({QStringLiteral("2024/15")});
    EXPECT_EQ(erro([&] { f->OnGeraDistribuicaoCustoMaterial(504); }), QStringLiteral("Operation aborted"));
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("4567 - Conta Contábil não existe!"));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Distribuição de Custo"));
    EXPECT_TRUE(rateios(f).isEmpty());

    TDataSet *d = f->RxMDistribuicaoCusto;
    f->BIncluirDistribuicaoClick(f->BIncluirDistribuicao);
    d->Edit();
    EXPECT_EQ(erro([&] { d->FieldByName("CodigoObjetoCusto")->SetAsString(QStringLiteral("999")); }), QStringLiteral("Operation aborted"));
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("4567 - Objeto de Custo não existe!"));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Distribuição de Custo"));
    // The codes by the columns' searches.
    f->OnPesquisa = [](const QString &, int, int, int) { return QVariant(QStringLiteral("77")); };
    f->cxGrid5DBCodObjetoCustoPropertiesButtonClick(f->cxGrid5);
    EXPECT_EQ(d->FieldByName("ObjetoCusto")->AsString(), QStringLiteral("Abate"));
    f->OnPesquisa = [](const QString &, int, int, int) { return QVariant(QStringLiteral("3102")); };
    f->cxGrid5DBCodigoContaContabilPropertiesButtonClick(f->cxGrid5);
    EXPECT_EQ(d->FieldByName("ContaContabil")->AsString(), QStringLiteral("Limpeza")) << "the head office's account";
    EXPECT_EQ(erro([&] { d->Post(); }), QStringLiteral("Operation aborted"));
    EXPECT_EQ(dialogs->shown.back().text, QStringLiteral("É necessário informar o Valor! "));
    EXPECT_EQ(d->State(), TDataSetState::dsEdit);
    d->FieldByName("Valor")->SetAsFloat(50);
    d->Post();
    EXPECT_EQ(rateios(f), QStringList{QStringLiteral("0|504|3102|Limpeza|77|Abate|50.00")});
    EXPECT_EQ(d->FieldByName("Valor")->DisplayFormat, QStringLiteral(",0.00")) << "once the distribution is open";
    f->BExcluirDistribuicaoClick(f->BExcluirDistribuicao);
    EXPECT_TRUE(rateios(f).isEmpty());
}

}  // namespace
