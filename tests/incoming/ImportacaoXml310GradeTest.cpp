// The NF-e 3.10 / CT-e 2.00 import form's item grid: the searches behind its buttons and F3, the
// refresh of a row from its own material (units, factor, quantities, warehouse, direct
// application), the CFOP rule and validation, the situation checks and rate columns, and the
// item checks the save runs. Rows are written by the tests as the DE-PARA lookup writes them.
#include "ModuleFixture.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGridBanded.h"

#include <QPointer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

// Runs f and gives back the text of the std::exception it threw, or an empty string when it
// returned normally, so one EXPECT_EQ covers both outcomes. An exception thrown with an empty text
// would read as success, and one not derived from std::exception passes through to the test.
QString erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// The text erro() returns when an action was broken off after its message box. Comparing with this
// exact text keeps a database error, which carries another message, from passing as a refusal.
const QString kAbortado = QStringLiteral("Operation aborted");

// A test builds a form with form(), adds rows with linha(), sets the answer of the search with
// responde(), then presses buttons or writes fields. The row helpers work on the grid's current
// row, so moving the dataset changes what they read and write.
class ImportacaoXml310Grade : public ModuleFixture {
protected:
    // The base set-up runs before the inserts and the dialogs, and TearDown undoes things in the
    // opposite order.
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Some rows are here to be left out of the lists: material 501 in 'B', warehouse 9 of
        // company 2, and the exit codes 5102, IPI 50 and PIS/Cofins 01. The tests compare whole
        // lists, so a row added here can change what several of them expect.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Frigorifico Modelo', '12.345.678/0001-95', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (10, 'Frigorifico Modelo', 100, '12345678000195', 'SP')",
                 // The same CNPJ on a second supplier, of another state.
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (11, 'Frigorifico Modelo MS', 100, '12345678000195', 'MS')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra para comercialização', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1403, 'Compra com ST', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2102, 'Compra de fora do estado', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('EX', 3102, 'Compra do exterior', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DS', 5102, 'Venda', 'S')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada integralmente', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('040', 'Isenta', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'E', 'Entrada com crédito', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Entrada não tributada', 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'S', 'Saída tributada', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'E', 'Crédito', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('01', 'S', 'Saída', 1)",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'Caixa')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (2, 1, 'Embalagens')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (9, 2, 'Outra empresa')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (500, 500, 'Sal grosso', 'D', 'KG', 0, 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (501, 501, 'Sal refinado', 'B', 'KG', 0, 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (502, 502, 'Caixa de papelão', 'D', 'UN', 0, 2)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (503, 503, 'Lona', 'D', 'UN', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (500, 'UN', 2.5)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (500, 'KG', 1)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (502, 'UN', 1)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (502, 'CX', 12)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 500)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (2, 500)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (9, 500)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (2, 502)",
             })
            host(QString::fromUtf8(sql));
        // The same object is installed as the service and kept by the fixture, so a test can read
        // in dialogs->shown the text and caption of the boxes the form put up.
        dialogs = std::make_shared<ScriptedDialogs>();
        setDialogsService(dialogs);
    }
    void TearDown() override
    {
        // The forms go before the dialogs service and the base, which they may still use while
        // being destroyed. A QPointer turns null if its form has already gone, and deleting null
        // does nothing.
        for (QPointer<Form> &f : forms)
            delete f.data();
        // The global pointer would otherwise still name a form deleted just above when the next
        // test starts.
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
        setDialogsService(nullptr);
        ModuleFixture::TearDown();
    }
    // A form as the load leaves it: an NF-e of supplier 10 (SP) to company 1 (SP), grid empty.
    Form *form(const QString &tipo = QStringLiteral("NFe"))
    {
        // The form is remembered in forms, and that is what gets it deleted; a test must not
        // delete it through a plain pointer kept elsewhere and go on using it.
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        f->vTipoDocumento = tipo;
        f->CodigoEmpresa = 1;
        f->CNPJEmitente = QStringLiteral("12345678000195");
        // Both supplier fields start at 10. The CFOP search follows codFornec, which a later test
        // changes alone to move the supplier to another state.
        f->codigo_fornecedor = f->codFornec = 10;
        f->nNF = QStringLiteral("4567");
        f->RxMemoryData->Close();
        f->RxMemoryData->Open();
        f->RxMemoryOrdemCompra->Close();
        f->RxMemoryOrdemCompra->Open();
        // Confere turns on the checks made when a CFOP or a tax situation is written. Tests set it
        // to false to store a value that would be refused, such as CFOP 2999.
        f->Confere = true;
        return f;
    }
    // Adds a posted row and leaves it current. ProdutoPara stays empty on purpose: writing it
    // later starts the material refresh, which needs the quantity and unit set here, for example 4
    // UN with factor 2.5 giving 10 in stock.
    static void linha(Form *f, const QString &cfopDe = QStringLiteral("5102"), double qtde = 4, const QString &und = QStringLiteral("UN"))
    {
        TDataSet *d = f->RxMemoryData;
        d->Append();
        d->FieldByName("ProdutoDe")->SetAsString(QStringLiteral("A-1"));
        d->FieldByName("ProdutoQtde")->SetAsFloat(qtde);
        d->FieldByName("UnidadeMedida")->SetAsString(und);
        d->FieldByName("CfopDe")->SetAsString(cfopDe);
        d->Post();
    }
    // The search answered by running its statement and choosing the row whose first column is
    // `escolha` (none: closed without a choice).
    void responde(Form *f, const QVariant &escolha)
    {
        // The choice is captured by value because the handler runs long after responde() has
        // returned. It also holds the fixture, which outlives the forms since TearDown deletes
        // them.
        f->OnPesquisa = [this, escolha](const QString &sql, int resultado, int padrao, int operador) -> QVariant {
            ++abertas;
            statements << sql;
            // The form's searches are expected to pass 1, 2 and 3 here, whichever kind is opened.
            // A mismatch marks the test as failed but lets the search go on, so the list is still
            // checked.
            EXPECT_EQ(resultado, 1);
            EXPECT_EQ(padrao, 2);
            EXPECT_EQ(operador, 3);
            // Running the form's real statement, nested as a subquery, tests its SQL against the
            // seeded rows and not merely its text. A statement that cannot be nested fails here.
            auto q = NovaConsulta(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X"));
            q->Open();
            // listados is emptied at each opening and so describes the last search, while
            // statements and abertas keep growing until a test resets them.
            listados.clear();
            QVariant escolhido;
            for (q->First(); !q->Eof(); q->Next()) {
                listados << q->Fields(0)->AsString();
                // The comparison is made on text, so the number 500 matches a field reading "500".
                // The first match is kept and the loop runs on, because listados needs the
                // complete list, repeated rows included.
                if (escolha.isValid() && q->Fields(0)->AsString() == escolha.toString() && !escolhido.isValid())
                    escolhido = q->Fields(0)->Value();
            }
            // An invalid QVariant means closed without a choice. A choice that the statement did
            // not list ends the same way, so a wrong list also shows up as a row left unchanged.
            return escolhido.isValid() ? escolhido : QVariant();
        };
    }
    // Posts the pending edit, if there is one. Some actions, such as the material refresh, post
    // the row themselves and leave it in dsBrowse, where there is nothing to post.
    static void grava(Form *f)
    {
        if (f->RxMemoryData->State() != TDataSetState::dsBrowse)
            f->RxMemoryData->Post();
    }
    // Reads the field of the current row as text; an empty result is how the tests recognise a
    // cleared or refused value.
    static QString s(Form *f, const char *campo) { return f->RxMemoryData->FieldByName(QString::fromLatin1(campo))->AsString(); }
    static double n(Form *f, const char *campo) { return f->RxMemoryData->FieldByName(QString::fromLatin1(campo))->AsFloat(); }
    // Writes a field as a user's entry would, so the field's own change handling runs and may
    // throw. Edit is called only from dsBrowse, which lets several calls build up one edit.
    // Nothing is posted here: the caller uses grava(), also after a refusal that left the row in
    // edit.
    static void atribui(Form *f, const char *campo, const QString &valor)
    {
        TDataSet *d = f->RxMemoryData;
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        d->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    }
    // Finds the column by field name and by the caption of its band, so a column of the same field
    // under another band is not mistaken for it. The result tells whether the user may type in it.
    static bool editavel(Form *f, const char *campo, const char *banda)
    {
        TcxGridDBBandedTableView *v = f->cxGrid1DBBandedTableView1;
        for (int c = 0; c < int(v->Columns.size()); ++c)
            if (v->Columns[size_t(c)].FieldName == QLatin1String(campo) && v->Bands[size_t(v->Position(c).BandIndex)].Caption == QString::fromUtf8(banda))
                return v->Columns[size_t(c)].Editing;
        // Without this failure a misspelt field or band would return false and satisfy the tests
        // that expect a locked column.
        ADD_FAILURE() << campo;
        return false;
    }

    std::vector<QPointer<Form>> forms;
    std::shared_ptr<ScriptedDialogs> dialogs;
    QStringList statements, listados;
    int abertas = 0;
};

}  // namespace

// One row goes through all the buttons in turn, so the steps depend on each other: the material
// 500 chosen first is what the warehouse and unit searches later look up.
TEST_F(ImportacaoXml310Grade, EachLookupKindFillsItsRowAndACancelledOneChangesNothing)
{
    // Both orders buy material 502 from supplier 10 for company 1, which makes 502 appear once per
    // order in the list below.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR) VALUES (2024, 77, 1, 10)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR) VALUES (2024, 78, 1, 10)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL) VALUES (1, 2024, 77, 502)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL) VALUES (2, 2024, 78, 502)"));
    Form *f = form();
    linha(f);
    // Kind 0 without orders: every material in 'D', by code.
    responde(f, 500);
    f->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(nullptr);
    EXPECT_EQ(listados, (QStringList{"500", "502", "503"}));
    EXPECT_EQ(s(f, "ProdutoPara"), QStringLiteral("500"));
    EXPECT_EQ(s(f, "DescricaoProdutoPara"), QStringLiteral("Sal grosso"));
    grava(f);
    // With the memo's orders (their text stays out of the statement): a material of two orders is
    // listed with each, first, and once more without an order.
    f->Memo_OrdemCompra->SetText(QStringLiteral("2024/77\n2024/78\n2024/79' OR '1'='1"));
    // The expected list is 502 for order 77, 502 for order 78, then the plain list 500, 502, 503.
    // The memo's third line matches no order and adds nothing.
    responde(f, QVariant());
    EXPECT_EQ(f->pesquisaCodigo(0), QString());
    EXPECT_EQ(listados, (QStringList{"502", "502", "500", "502", "503"}));
    EXPECT_FALSE(statements.back().contains(QStringLiteral("2024/77")));
    EXPECT_EQ(s(f, "ProdutoPara"), QStringLiteral("500")) << "cancelled: unchanged";
    f->Memo_OrdemCompra->SetText(QString());

    // lista is the full list the search must show and valor the text the row must hold afterwards.
    // The button is a std::function because each case captures the form.
    struct Caso {
        std::function<void()> botao;
        QVariant escolha;
        const char *campo;
        QStringList lista;
        const char *valor;
    };
    // The unit case stays last: the factor and quantity checked after the loop are those left by
    // choosing KG.
    const Caso casos[] = {
        // The supplier's 5102: entry CFOPs beginning with 1.
        {[f] { f->cxGrid1DBBandedTableView1Column8PropertiesButtonClick(nullptr); }, 1403, "CfopPara", {"1102", "1403"}, "1403"},
        {[f] { f->cxGrid1DBBandedTableView1Column10PropertiesButtonClick(nullptr); }, "040", "IcmsPara", {"000", "040"}, "040"},
        {[f] { f->cxGrid1DBBandedTableView1Column12PropertiesButtonClick(nullptr); }, "03", "IpiPara", {"00", "03"}, "03"},
        {[f] { f->cxGrid1DBBandedTableView1Column14PropertiesButtonClick(nullptr); }, "70", "CofinsPara", {"50", "70"}, "70"},
        // The company's warehouses with a stock row of the material (9 is another company's).
        {[f] { f->cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(nullptr); }, 2, "CodigoAlmoxarifado", {"1", "2"}, "2"},
        {[f] { f->cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(nullptr); }, "KG", "UnidadeMaterial", {"KG", "UN"}, "KG"},
    };
    // Each button is pressed twice, first with a choice and then closed without one. The second
    // press must leave the value of the first, which is posted in between so that the cancelled
    // search starts from a stored row.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        responde(f, c.escolha);
        c.botao();
        EXPECT_EQ(listados, c.lista);
        EXPECT_EQ(s(f, c.campo), QString::fromLatin1(c.valor));
        grava(f);
        responde(f, QVariant());
        c.botao();
        EXPECT_EQ(s(f, c.campo), QString::fromLatin1(c.valor)) << "cancelled: unchanged";
        grava(f);
    }
    // KG converts to itself with factor 1, so 4 units bought give 4 in stock. The factor of UN,
    // 2.5, would have given 10.
    EXPECT_DOUBLE_EQ(n(f, "FatorConversao"), 1) << "the chosen unit's factor";
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeConvertida"), 4);

    // Kind 1 without a rule: the DE/FE list by the supplier the load found, not by its CNPJ
    // (shared by supplier 11 of MS).
    linha(f, QStringLiteral("1102"));
    // The supplier's CFOP 1102 does not begin with 5, 6 or 7, so no rule applies and the states of
    // supplier and company decide the list: SP with SP takes the 'DE' codes, and the 'EX' and 'DS'
    // ones stay out.
    responde(f, QVariant());
    EXPECT_EQ(f->pesquisaCodigo(1), QString());
    EXPECT_EQ(listados, (QStringList{"1102", "1403"})) << "SP and SP: within the state";
    // Supplier 11 has the same CNPJ as supplier 10, and CNPJEmitente is left alone. A search by
    // CNPJ could not tell the two apart and might still list the codes of SP.
    f->codFornec = 11;
    f->pesquisaCodigo(1);
    EXPECT_EQ(listados, (QStringList{"2102"})) << "MS and SP: from outside";
    f->codFornec = 0;
    f->pesquisaCodigo(1);
    EXPECT_EQ(listados, (QStringList{"2102"})) << "no supplier: no state, from outside";
    f->codFornec = 10;

    // Kind 6: every supplier; outside 0 to 9 no dialog opens.
    EXPECT_EQ(f->pesquisaCodigo(6), QString());
    EXPECT_EQ(listados, (QStringList{"10", "11"}));
    // Reset so that the count covers just the two calls below, one above the range and one under
    // it.
    abertas = 0;
    EXPECT_EQ(f->pesquisaCodigo(10), QString());
    EXPECT_EQ(f->pesquisaCodigo(-1), QString());
    EXPECT_EQ(abertas, 0);
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
}

// Searches 8 and 9 start from the current row's material, so material 500 is put in family 1,
// group 1, and the group's settings are then varied.
TEST_F(ImportacaoXml310Grade, LedgerAccountsAndCostObjectsOfTheRowsMaterial)
{
    // Commitment 302 is the group's own and 301 is linked to it through GRUPO_OBJETO_EMPENHO. 303
    // is inactive and 304 belongs to a group of type 'R', so neither may turn up even when all
    // accounts are permitted.
    for (const char *sql : {
             "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')",
             "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'Receitas', 'R')",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (301, 'Insumos', 1, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (302, 'Manutenção', 1, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (303, 'Inativo', 0, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (304, 'Vendas', 1, 2)",
             "INSERT INTO NOVRA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO, PERMITE_TODAS_CONTAS_CONSUMO) VALUES (1, 1, 302, 0)",
             "INSERT INTO NOVRA_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO) VALUES (1, 1, 301)",
             "UPDATE NOVRA_MAT.MATERIAL SET CODIGO_FAMILIA = 1, CODIGO_GRUPO = 1 WHERE CODIGO_MATERIAL = 500",
         })
        host(QString::fromUtf8(sql));
    Form *f = form();
    linha(f);
    atribui(f, "ProdutoPara", QStringLiteral("500"));
    grava(f);
    responde(f, QVariant());
    // The order of precedence, one case each: the group's own commitment stands alone (302);
    // without it the linked ones are listed (301); without it and with all accounts permitted,
    // every active one of type 'D' (301 and 302).
    const struct {
        const char *grupo;
        QStringList lista;
    } empenhos[] = {{"UPDATE NOVRA_MAT.GRUPO SET CODIGO_EMPENHO = 302, PERMITE_TODAS_CONTAS_CONSUMO = 0", {"302"}},
                    {"UPDATE NOVRA_MAT.GRUPO SET CODIGO_EMPENHO = NULL, PERMITE_TODAS_CONTAS_CONSUMO = 0", {"301"}},
                    {"UPDATE NOVRA_MAT.GRUPO SET CODIGO_EMPENHO = NULL, PERMITE_TODAS_CONTAS_CONSUMO = 1", {"301", "302"}}};
    // The update has no WHERE because the test holds a single group. It runs before each search,
    // so the same row gives a different list each time.
    for (const auto &e : empenhos) {
        host(QString::fromLatin1(e.grupo));
        EXPECT_EQ(f->pesquisaCodigo(8), QString());
        EXPECT_EQ(listados, e.lista) << e.grupo;
    }
    // The employee's USERNAME is the database user of the session, which is how the search knows
    // whose cost objects to list. Object 44 is inactive and must drop out although it is linked to
    // employee 91.
    for (const QString &sql : {
             QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, CODIGO_FUNCIONARIO) VALUES (91, 'Compradora', '%1', 910)")
                 .arg(UsuarioBanco()),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (41, 'Abate', 1)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (42, 'Desossa', 1)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (43, 'Expedição', 1)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (44, 'Antigo', 0)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (45, 'De outro usuário', 1)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (41, 91)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (42, 91)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (43, 91)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (44, 91)"),
             // A cost object names its staff member by the employee's id (91), not by the code 910.
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (45, 910)"),
             QStringLiteral("INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, CONTA) VALUES (301, 1, 41, '3.1.01')"),
             QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA) VALUES (7001, '3.1.01', 1)"),
             QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7001, 41)"),
         })
        host(sql);
    // The choice comes back as text, so the number 42 is expected as "42".
    responde(f, 42);
    EXPECT_EQ(f->pesquisaCodigo(9), QStringLiteral("42"));
    EXPECT_EQ(listados, (QStringList{"41", "42", "43"})) << "the user's active objects";
    // From here the search can also look at the account of the current distribution row, so that
    // dataset needs an open row before the next two searches.
    f->RxMDistribuicaoCusto->Open();
    f->RxMDistribuicaoCusto->Append();
    // The commitment's own ledger account, as the distribution's check finds it.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO) VALUES (7002, '301', 1, 'Insumos')"));
    f->RxMDistribuicaoCusto->FieldByName("CodigoContaContabil")->SetAsFloat(301);
    f->RxMDistribuicaoCusto->FieldByName("Valor")->SetAsFloat(10);
    f->RxMDistribuicaoCusto->Post();
    // Commitment 301 leads through EMPENHO_CONTA to account 3.1.01 (7001), which has just object
    // 41. A single object does not narrow the list.
    f->pesquisaCodigo(9);
    EXPECT_EQ(listados, (QStringList{"41", "42", "43"})) << "an account with one cost object: all of the user's";
    // Object 43 becomes the second one of account 7001, which brings the limit into force: 42
    // belongs to the user but not to the account, and drops out.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7001, 43)"));
    f->pesquisaCodigo(9);
    EXPECT_EQ(listados, (QStringList{"41", "43"})) << "with two or more, only the account's";
}

// Here the material is written straight into the field, without its button, so the refresh is
// shown to hang on the field's change. Each block takes another path for the units and the factor.
TEST_F(ImportacaoXml310Grade, MaterialRefreshUnitsFactorQuantitiesAndMissingMaterials)
{
    Form *f = form();
    // The supplier's unit UN converts for salt: the purchase unit with its factor.
    linha(f, QStringLiteral("5102"), 4, QStringLiteral("UN"));
    atribui(f, "ProdutoPara", QStringLiteral("500"));
    EXPECT_EQ(f->RxMemoryData->State(), TDataSetState::dsBrowse) << "the refresh posts the row";
    EXPECT_EQ((QStringList{s(f, "DescricaoProdutoPara"), s(f, "UnidadeEstoque"), s(f, "UnidadeMaterial")}), (QStringList{"Sal grosso", "KG", "UN"}));
    // The factor is the one stored for material 500 in UN. The purchase quantity stays the
    // supplier's 4, and the converted one is 2.5 * 4 = 10 KG.
    EXPECT_DOUBLE_EQ(n(f, "FatorConversao"), 2.5);
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeCompra"), 4);
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeConvertida"), 2.5 * 4);
    EXPECT_EQ(s(f, "CodigoAlmoxarifado"), QStringLiteral("1")) << "the material's warehouse of the company";
    EXPECT_EQ(s(f, "AplicacaoDireta"), QStringLiteral("0"));
    // Factor 12 on 2.5 boxes: 30.000 in stock, the purchase quantity the supplier's.
    linha(f, QStringLiteral("5102"), 2.5, QStringLiteral("CX"));
    atribui(f, "ProdutoPara", QStringLiteral("502"));
    EXPECT_EQ(s(f, "UnidadeMaterial"), QStringLiteral("CX"));
    EXPECT_EQ(s(f, "UnidadeEstoque"), QStringLiteral("UN"));
    EXPECT_DOUBLE_EQ(n(f, "FatorConversao"), 12);
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeCompra"), 2.5);
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeConvertida"), std::round(12 * 2.5 * 1000) / 1000);
    EXPECT_EQ(s(f, "CodigoAlmoxarifado"), QStringLiteral("2"));
    // Another factor typed: the quantities follow; an empty factor recomputes nothing.
    f->RxMemoryData->Edit();
    f->RxMemoryData->FieldByName("FatorConversao")->SetAsFloat(0.3333);
    // The converted quantity is kept to three decimals: 0.3333 * 2.5 = 0.83325, which is stored as
    // 0.833.
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeConvertida"), std::round(0.3333 * 2.5 * 1000) / 1000);
    atribui(f, "FatorConversao", QString());
    // Still 0.833: an emptied factor is not taken as zero, which would have wiped the quantity.
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeConvertida"), std::round(0.3333 * 2.5 * 1000) / 1000);
    grava(f);
    // A supplier unit the material does not convert to: the main unit on both sides; without a
    // factor for it the factor stays.
    linha(f, QStringLiteral("5102"), 3, QStringLiteral("CX"));
    // An odd factor is stored beforehand to show whether the refresh touches it. Material 503 has
    // no conversion row, not even for its own UN, so 7 remains and 3 * 7 = 21.
    atribui(f, "FatorConversao", QStringLiteral("7"));
    grava(f);
    atribui(f, "ProdutoPara", QStringLiteral("503"));
    EXPECT_EQ(s(f, "UnidadeMaterial"), QStringLiteral("UN"));
    EXPECT_EQ(s(f, "UnidadeEstoque"), QStringLiteral("UN"));
    EXPECT_DOUBLE_EQ(n(f, "FatorConversao"), 7);
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeConvertida"), 21);
    EXPECT_EQ(s(f, "AplicacaoDireta"), QStringLiteral("1"));
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();

    // Blocked ('B') or missing: the note's box, code and name cleared.
    for (const char *codigo : {"501", "999"}) {
        SCOPED_TRACE(codigo);
        dialogs->shown.clear();
        atribui(f, "ProdutoPara", QString::fromLatin1(codigo));
        // Exactly one box: the form empties ProdutoPara while handling that field's own change,
        // and this second change must not raise the message again.
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("4567 - Material não existe ou está bloqueado!"));
        EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Material"));
        EXPECT_EQ(s(f, "ProdutoPara"), QString());
        EXPECT_EQ(s(f, "DescricaoProdutoPara"), QString());
        grava(f);
    }
}

// Row 1 carries a warehouse changed by hand, row 2 has no material, and row 3 is the one typed in.
// Warehouse 2 on row 1 serves as the marker: it goes back to the material's own 1 once the row has
// been refreshed.
TEST_F(ImportacaoXml310Grade, ATypedMaterialRefreshesTheOtherRows)
{
    Form *f = form();
    linha(f, QStringLiteral("5102"), 4, QStringLiteral("UN"));
    atribui(f, "ProdutoPara", QStringLiteral("500"));
    // The warehouse changed by hand is read again by the next typed material.
    atribui(f, "CodigoAlmoxarifado", QStringLiteral("2"));
    grava(f);
    linha(f);  // a row without a material is passed over
    linha(f, QStringLiteral("5102"), 1, QStringLiteral("UN"));
    QVariant valor = QStringLiteral("502");
    QString texto;
    // The handler goes by the material stored in the current row and not by the value passed in,
    // here 502. Row 1 therefore keeps its warehouse 2.
    EXPECT_TRUE(f->cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(valor, texto)) << "the last row has no material yet: nothing";
    f->RxMemoryData->First();
    EXPECT_EQ(s(f, "CodigoAlmoxarifado"), QStringLiteral("2"));
    f->RxMemoryData->Last();
    atribui(f, "ProdutoPara", QStringLiteral("502"));
    grava(f);
    EXPECT_TRUE(f->cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(valor, texto));
    // The handler has to walk through the dataset to refresh the other rows, and must come back to
    // row 3 or the user's next entry would land in another row.
    EXPECT_EQ(f->RxMemoryData->RecNo(), 3) << "the row typed in stays current";
    f->RxMemoryData->First();
    EXPECT_EQ(s(f, "CodigoAlmoxarifado"), QStringLiteral("1"));
    f->RxMemoryData->Next();
    // Had the row without a material been refreshed too, the box for a missing material would have
    // appeared; the last check confirms that none did.
    EXPECT_EQ(s(f, "ProdutoPara"), QString());
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
}

// Two ways lead to direct application: the material's own flag (503) and a purchase requisition
// for it (502). Material 500 has neither and serves as the contrast.
TEST_F(ImportacaoXml310Grade, DirectApplicationByTheMaterialButtonAndItsDistribution)
{
    Form *f = form();
    std::vector<double> distribuidos;
    // Records the materials a cost distribution is asked for, in order, so an extra or a missing
    // request shows up in the comparison.
    f->OnGeraDistribuicaoCustoMaterial = [&](double m) { distribuidos.push_back(m); };
    linha(f);
    f->Memo_OrdemCompra->SetText(QStringLiteral("2024/5\n2024/6"));
    responde(f, 503);
    f->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(nullptr);
    EXPECT_EQ(s(f, "AplicacaoDireta"), QStringLiteral("1"));
    EXPECT_EQ(distribuidos, (std::vector<double>{503}));
    // Neither order exists in ORDEM_COMPRA yet, so the two rows come from the memo's lines and not
    // from a query.
    EXPECT_EQ(f->RxMemoryOrdemCompra->RecordCount(), 2) << "the memo's orders as rows";
    // isHidden and not isVisible: a widget inside a window that was not shown is not visible,
    // whatever its own setting.
    EXPECT_FALSE(f->GBDistribuicao->isHidden());
    grava(f);
    // A material without direct application, but a requisition of type 2 for it in the process
    // of one of the supplier's listed orders.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_FORNECEDOR, NUMERO_PROCESSO, ANO_PROCESSO) "
                        "VALUES (2024, 5, 10, 31, 2024)"));
    // The link runs from order 2024/5 of supplier 10 to process 31/2024, and from there to the
    // requisition of type 2 for material 502. If any of these differ, 502 keeps its own flag, 0.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, NUMERO_PROCESSO, ANO_PROCESSO, TIPO, CODIGO_MATERIAL) "
                        "VALUES (1, 31, 2024, 2, 502)"));
    linha(f);
    responde(f, 500);
    f->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(nullptr);
    EXPECT_EQ(s(f, "AplicacaoDireta"), QStringLiteral("0"));
    EXPECT_TRUE(f->GBDistribuicao->isHidden());
    grava(f);
    // The same row changes from 500 to 502, so the flag and the distribution must follow the new
    // material. 500 asked for no distribution, which leaves the list at 503 and 502.
    responde(f, 502);
    f->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(nullptr);
    EXPECT_EQ(s(f, "AplicacaoDireta"), QStringLiteral("1"));
    EXPECT_EQ(distribuidos, (std::vector<double>{503, 502}));
    grava(f);
    // The panel follows the current row.
    f->RxMemoryData->First();
    EXPECT_FALSE(f->GBDistribuicao->isHidden());
}

// Two refusals are told apart here: a registered CFOP that does not suit the operation, with a
// message naming where it applies, and a code that is not in the permitted list.
TEST_F(ImportacaoXml310Grade, CfopRuleAndValidationAgainstTheSuppliersCfop)
{
    Form *f = form();
    const QString inicio = QStringLiteral("O CFOP informado ");
    const QString meio = QStringLiteral(" está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização ");
    const QString fim = QStringLiteral("! Por favor, verifique!");
    // onde holds the words the operation message ends with, and invalido marks the message for an
    // unknown CFOP. A case sets at most one of them; with neither set the CFOP must be accepted.
    struct Caso {
        const char *de, *para, *onde;
        bool invalido;
    };
    // For a supplier's 5102, 2102 is registered but begins with 2, so the operation refuses it.
    // 1999 begins with 1 and passes that test, but is not registered. For 1102 there is no
    // operation test, so 2102 fails merely as missing from the 'DE' list.
    const Caso casos[] = {
        {"5102", "1102", nullptr, false},
        {"5102", "2102", "Dentro do Estado", false},
        {"5102", "1999", nullptr, true},
        {"6101", "2102", nullptr, false},
        {"6101", "1102", "Fora do Estado", false},
        {"7101", "3102", nullptr, false},
        {"7101", "1102", "em Exportação", false},
        // Neither 5, 6 nor 7: the DE/FE list of supplier 10 (SP, as the company): not tested
        // against the operation.
        {"1102", "1403", nullptr, false},
        {"1102", "2102", nullptr, true},
        {"1102", "", nullptr, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.de) + " -> " + c.para);
        dialogs->shown.clear();
        // Each case gets a fresh row, so an empty CfopPara after a refusal cannot be confused with
        // a value left by the case before.
        linha(f, QString::fromLatin1(c.de));
        const bool recusado = c.onde || c.invalido;
        EXPECT_EQ(erro([&] { atribui(f, "CfopPara", QString::fromLatin1(c.para)); }), recusado ? kAbortado : QString());
        EXPECT_EQ(s(f, "CfopPara"), recusado ? QString() : QString::fromLatin1(c.para)) << "a refused CFOP is not stored";
        if (c.onde) {
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_EQ(dialogs->shown[0].text, inicio + QString::fromLatin1(c.para) + meio + QString::fromUtf8(c.onde) + fim);
        } else if (c.invalido) {
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("CFOP Inválido, ou não cadastrado!"));
        } else {
            EXPECT_TRUE(dialogs->shown.empty());
        }
        grava(f);
    }
    // The rule: 5 gives the entry CFOPs beginning with 1, 6 with 2, 7 with 3; another digit none.
    const std::pair<const char *, QStringList> regras[] = {{"5102", {"1102", "1403"}}, {"6101", {"2102"}}, {"7101", {"3102"}}};
    for (const auto &r : regras) {
        linha(f, QString::fromLatin1(r.first));
        // Reads the supplier's CFOP from the current row and leaves its answer in ExisteRegraNFE
        // and SQLRegraCFOPNFE. The statement is meaningful only when the flag is true, hence the
        // ASSERT before it is run.
        f->buscaRegraCfopNFe();
        ASSERT_TRUE(f->ExisteRegraNFE);
        auto q = NovaConsulta(f->SQLRegraCFOPNFE);
        q->Open();
        QStringList codigos;
        for (q->First(); !q->Eof(); q->Next())
            codigos << q->Fields(0)->AsString();
        EXPECT_EQ(codigos, r.second) << r.first;
        grava(f);
    }
    linha(f, QStringLiteral("1102"));
    f->buscaRegraCfopNFe();
    EXPECT_FALSE(f->ExisteRegraNFE);
    // Before the load has finished nothing is checked.
    f->Confere = false;
    // 2999 is not registered and would be refused with Confere on, as 2102 was above for the same
    // supplier CFOP.
    atribui(f, "CfopPara", QStringLiteral("2999"));
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("2999"));
}

// The test first covers the refusal of wrong codes, then which rate columns the user may edit. The
// form changes from NF-e to CT-e halfway, since the locking depends on the document type.
TEST_F(ImportacaoXml310Grade, SituationChecksOnlyAfterTheLoadAndRateColumnsByTaxType)
{
    Form *f = form();
    linha(f);
    for (const char *c : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"})
        EXPECT_EQ(s(f, c), QStringLiteral("0")) << c << ": a new row's rates";
    EXPECT_EQ(f->RxMemoryData->FieldByName("AliquotaIcms")->DisplayFormat, QStringLiteral(",00.00"));
    const struct {
        const char *campo, *codigo, *texto, *titulo;
    } invalidos[] = {{"IcmsPara", "999", "4567 - ICMS inválido.", "ICMS"},
                     {"IpiPara", "50", "4567 - IPI inválido.", "IPI"},  // an exit situation
                     {"CofinsPara", "01", "4567 - PIS/Cofins inválido.", "PIS/Cofins"}};
    // 999 does not exist, while IPI 50 and PIS/Cofins 01 do exist but with operation 'S'. The
    // checks must therefore look at the operation as well as the code.
    for (const auto &c : invalidos) {
        SCOPED_TRACE(c.campo);
        dialogs->shown.clear();
        EXPECT_EQ(erro([&] { atribui(f, c.campo, QString::fromLatin1(c.codigo)); }), kAbortado);
        EXPECT_EQ(s(f, c.campo), QString());
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, QString::fromUtf8(c.texto));
        EXPECT_EQ(dialogs->shown[0].caption, QString::fromUtf8(c.titulo));
        EXPECT_EQ(erro([&] { atribui(f, c.campo, QString()); }), QString()) << "empty passes";
        // With Confere off the very code just refused is stored without a box, as happens while
        // the document is still being loaded.
        f->Confere = false;
        EXPECT_EQ(erro([&] { atribui(f, c.campo, QString::fromLatin1(c.codigo)); }), QString()) << "before the load ends";
        f->Confere = true;
        grava(f);
    }
    // An NF-e: every situation change locks its rate columns.
    for (const auto &c : {std::pair<const char *, const char *>{"IcmsPara", "000"}, {"IpiPara", "00"}, {"CofinsPara", "50"}})
        atribui(f, c.first, QString::fromLatin1(c.second));
    // The three codes written above are all of tax type 1, which would open the columns for a
    // CT-e. Being locked here shows that the NF-e alone decides it.
    EXPECT_FALSE(editavel(f, "AliquotaIcms", "ICMS"));
    EXPECT_FALSE(editavel(f, "AliquotaIPI", "IPI"));
    EXPECT_FALSE(editavel(f, "AliquotaPis", "PIS/COFINS"));
    grava(f);
    // A CT-e: tax type 1 opens the column; another zeroes the rate and locks it.
    f->vTipoDocumento = QStringLiteral("CTe");
    const struct {
        const char *campo, *codigo, *rate, *banda;
        bool abre;
    } cte[] = {{"IcmsPara", "000", "AliquotaIcms", "ICMS", true},         {"IcmsPara", "040", "AliquotaIcms", "ICMS", false},
               {"IpiPara", "00", "AliquotaIPI", "IPI", true},             {"IpiPara", "03", "AliquotaIPI", "IPI", false},
               {"CofinsPara", "50", "AliquotaCofins", "PIS/COFINS", true}, {"CofinsPara", "70", "AliquotaCofins", "PIS/COFINS", false}};
    // Both rates are set to 5 before the situation is written; otherwise a zeroed rate could not
    // be told from one that was already zero. ICMS 000 keeps the 5, and 040, of type 2, turns it
    // into 0. Locking a column stops the user's typing and not these writes.
    for (const auto &c : cte) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.codigo);
        atribui(f, c.rate, QStringLiteral("5"));
        atribui(f, "AliquotaPis", QStringLiteral("5"));
        atribui(f, c.campo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(editavel(f, c.rate, c.banda), c.abre);
        EXPECT_DOUBLE_EQ(n(f, c.rate), c.abre ? 5 : 0);
        // One situation code governs both PIS and Cofins, so the PIS column and rate must follow
        // it together with the Cofins ones.
        if (QLatin1String(c.campo) == QLatin1String("CofinsPara")) {
            EXPECT_EQ(editavel(f, "AliquotaPis", "PIS/COFINS"), c.abre);
            EXPECT_DOUBLE_EQ(n(f, "AliquotaPis"), c.abre ? 5 : 0);
        }
        grava(f);
    }
}

TEST_F(ImportacaoXml310Grade, TaxButtonsShutInTheAutomaticModeAndOneF3OpensOneSearch)
{
    Form *f = form();
    linha(f);
    responde(f, QVariant());
    f->vImpostoEntradaAutomatico = true;
    // The four buttons of CFOP, ICMS, IPI and PIS/Cofins. The abort has to come before the search
    // opens, which the count of 0 below confirms.
    for (auto botao : {&Form::cxGrid1DBBandedTableView1Column8PropertiesButtonClick, &Form::cxGrid1DBBandedTableView1Column10PropertiesButtonClick,
                       &Form::cxGrid1DBBandedTableView1Column12PropertiesButtonClick, &Form::cxGrid1DBBandedTableView1Column14PropertiesButtonClick})
        EXPECT_EQ(erro([&] { (f->*botao)(nullptr); }), kAbortado);
    EXPECT_EQ(abertas, 0);

    // F3 in a button column: the handler runs the button and takes the key, so the column's
    // own F3 does not open a second search; no button, no search. A CT-e or the automatic mode
    // leave the key to the column.
    TcxGridDBBandedTableView *v = f->cxGrid1DBBandedTableView1;
    // The key is passed by reference, and the handler sets it to 0 when it has dealt with it. The
    // returned value therefore tells who handles F3: 0 for the form, Key_F3 for the column.
    auto f3 = [&](const char *campo) {
        int tecla = Qt::Key_F3;
        f->cxGrid1DBBandedTableView1EditKeyDown(v, f->ColunaItens(QString::fromLatin1(campo)), tecla, Qt::NoModifier);
        return tecla;
    };
    f->vImpostoEntradaAutomatico = false;
    // The search is answered without a choice, so the row is not altered from one column to the
    // next and the count of openings is all that matters.
    for (const char *c : {"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara", "UnidadeMaterial", "CodigoAlmoxarifado"}) {
        abertas = 0;
        EXPECT_EQ(f3(c), 0) << c;
        EXPECT_EQ(abertas, 1) << c;
        grava(f);
    }
    abertas = 0;
    EXPECT_EQ(f3("FatorConversao"), int(Qt::Key_F3));
    f->vTipoDocumento = QStringLiteral("CTe");
    EXPECT_EQ(f3("ProdutoPara"), int(Qt::Key_F3));
    // Back to an NF-e, so that the next check fails or passes because of the automatic mode and
    // not because of the document type.
    f->vTipoDocumento = QStringLiteral("NFe");
    f->vImpostoEntradaAutomatico = true;
    EXPECT_EQ(f3("ProdutoPara"), int(Qt::Key_F3));
    EXPECT_EQ(abertas, 0);
    // The column keeps F3 as its own button key. This is why the handler must take the key in the
    // cases above, and why leaving it still gives the user a search.
    EXPECT_EQ(v->Columns[size_t(f->ColunaItens(QStringLiteral("ProdutoPara")))].ButtonClickKey, int(Qt::Key_F3));
}

// These checks are called directly, as the save would call them. They report differently: the
// warehouse one returns false after its box, while the unit and CFOP ones abort.
TEST_F(ImportacaoXml310Grade, TheSavesWarehouseAndUnitChecks)
{
    Form *f = form();
    EXPECT_TRUE(f->validaAlmoxarifadoMaterial(500, 1));
    EXPECT_TRUE(dialogs->shown.empty());
    // Material 502 has a stock row in warehouse 2 and none in 1. The same warehouse 1 was accepted
    // for 500, so the pair is what counts.
    EXPECT_FALSE(f->validaAlmoxarifadoMaterial(502, 1)) << "a warehouse typed by hand without a stock row";
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("ATENÇÃO: O almoxarifado 1 não está permitido para o material/produto 502!\r\n"
                                                     "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos."));
    dialogs->shown.clear();
    EXPECT_EQ(erro([&] { f->validaUnidadeMedida(QStringLiteral("KG")); }), QString());
    EXPECT_TRUE(dialogs->shown.empty());
    // PCT is not among the seeded units KG, UN and CX. The box starts with the number of the note,
    // so the user knows which document is meant.
    EXPECT_EQ(erro([&] { f->validaUnidadeMedida(QStringLiteral("PCT")); }), kAbortado);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("4567 - Unidade de Medida informada não existe! Por Favor verifique!"));
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Nota Entrada"));
    // A CFOP against the operation, as the save asks it of each row.
    linha(f, QStringLiteral("5102"));
    // With Confere on, 2102 would be refused at the moment it is written. Turning it off gets the
    // wrong code into the row, and the check below must still find it with Confere off.
    f->Confere = false;
    atribui(f, "CfopPara", QStringLiteral("2102"));
    grava(f);
    dialogs->shown.clear();
    EXPECT_EQ(erro([&] { f->validaCfopOperacao(); }), kAbortado);
    EXPECT_EQ(dialogs->shown.size(), 1u);
}
