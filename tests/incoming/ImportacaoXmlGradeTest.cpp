// The import form's item grid and tax groups: the readers of an NF-e item's and a CT-e's tax
// groups, the three entry tax rules on a row, the CFOP rule and validation, the searches behind
// the buttons, the completion from the own material, the field validations and rate columns, the
// automatic entry-tax mode and the unattended behaviour. Rows are written by the tests, as the
// DE-PARA lookup writes them.
#include "ModuleFixture.h"
#include "vcl/cxGridBanded.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"
#include "xml/XmlDom.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// Runs f and hands back the text of the exception it raised, or an empty string when it returned
// normally. That lets one EXPECT_EQ cover both outcomes: comparing with QString() asserts that
// nothing was raised. An exception not derived from std::exception passes through and fails the
// test.
QString erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        // what() is decoded as UTF-8, so messages with accents such as "inválido" compare equal to
        // the literals in the tests.
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// An element parsed from its text; the document lives as long as the test.
struct Xml {
    // Holds only the document of the latest no() call, since each call puts a new one here. A test
    // that keeps nodes of one text should finish with them before parsing the next.
    IXMLDocument doc = TXMLDocument::Create();
    IXMLNode no(const QString &texto)
    {
        doc = TXMLDocument::Create();
        doc->SetXML(texto);
        // The text goes in first and the document is activated afterwards, because DocumentElement
        // is asked of an active document.
        doc->SetActive(true);
        return doc->DocumentElement();
    }
};

// A null node gives null back, so calls can be nested without checks: a missing step anywhere in
// filho(filho(raiz, "NFe"), "infNFe") ends as null instead of a null dereference.
IXMLNode filho(const IXMLNode &no, const char *nome) { return no ? no->ChildNodes().FindNode(QString::fromLatin1(nome)) : nullptr; }

// Base of all the tests here: it seeds one small set of master data, replaces dialogs and the
// error form with recorders, and offers helpers to build a form, add rows, answer searches and
// read fields. The expected lists in the tests depend on exactly these rows, so a row added to the
// seed can change the result of many of them.
class ImportacaoXmlGrade : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Seeded so that each filter has something to leave out: CFOP 5102 and IPI 50 are of
        // operation 'S', material 501 is in situation 'B', store 9 belongs to company 2. Material
        // 502 has its home in store 9 but stock in 7, 2 and 9, so the lowest store of company 1 or
        // of no company is 2. Material 500 has a factor of 2.5 for UN and 1 for KG.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Frigorifico Modelo', '12.345.678/0001-95', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (10, 'Frigorifico Modelo', 100, '12345678000195', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (104, 'Madeireira Porto Velho', '44.444.444/0001-44', 'RO', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (14, 'Madeireira PV', 104, '44444444000144', 'RO')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra para comercialização', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1403, 'Compra com ST', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2102, 'Compra de fora do estado', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('EX', 3102, 'Compra do exterior', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DS', 5102, 'Venda', 'S')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada integralmente', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('020', 'Com redução', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('070', 'Redução e ST', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('040', 'Isenta', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'E', 'Entrada com crédito', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Entrada não tributada', 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'S', 'Saída tributada', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "ALIQUOTA_PIS_NAO_CUMULATIVO, ALIQUOTA_COFINS_NAO_CUMULATIVO) VALUES ('50', 'E', 'Crédito', 1, 1.65, 7.6)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
                 "ALIQUOTA_PIS_CUMULATIVO, ALIQUOTA_COFINS_CUMULATIVO) VALUES ('73', 'E', 'Alíquota zero', 2, 0.65, 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('98', 'E', 'Outras com crédito', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'Caixa')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (2, 1, 'Embalagens')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (7, NULL, 'Comum')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (9, 2, 'Outra empresa')",
                 // Salt: KG, bought by the unit (2.5 kg), kept in the company's central store.
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (500, 500, 'Sal grosso', 'D', 'KG', 0, 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (501, 501, 'Sal refinado', 'B', 'KG', 0, 1)",
                 // Boxes kept in another company's store, with stock in store 7 (no company) and 2.
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (502, 502, 'Caixa de papelão', 'D', 'UN', 0, 9)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, SITUACAO, CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) "
                 "VALUES (503, 503, 'Lona', 'D', 'UN', 1, 9)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (500, 'UN', 2.5)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (500, 'KG', 1)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (502, 'UN', 1)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (502, 'CX', 12)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (503, 'UN', 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (7, 502)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (2, 502)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (9, 502)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (1, 500)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (2, 500)",
             })
            host(QString::fromUtf8(sql));
        // A global, so it is set here and again in TearDown; a test that ends in the unattended
        // mode cannot pass it on to the next. Interactive is the starting state, and the
        // unattended parts switch it within a block.
        ImportacaoAutomatica = false;
        // Shared between the fixture and the dialogs service, so the tests can read in
        // dialogs->shown which boxes the form put up.
        dialogs = std::make_shared<ScriptedDialogs>();
        setDialogsService(dialogs);
        // What an event handler raised, kept instead of the error form.
        Application()->OnException = [this](std::exception_ptr e) {
            try {
                // The handler receives only an exception_ptr, and rethrowing is the way to reach
                // its text. Messages gather in eventos, where a test can assert that no handler
                // raised anything.
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                eventos << QString::fromUtf8(x.what());
            }
        };
    }
    void TearDown() override
    {
        // QPointer turns null when its form is destroyed elsewhere, and deleting null does
        // nothing, so a form already gone is not deleted twice.
        for (QPointer<Form> &f : forms)
            delete f.data();
        // Cleared after the forms are deleted, so the global cannot keep pointing at one of them.
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        ImportacaoAutomatica = false;
        TipoDocumento.clear();
        // The handler captures this fixture, so it is removed before the fixture goes away. The
        // dialogs service is released next, and the base class is torn down last, in the reverse
        // order of SetUp.
        Application()->OnException = nullptr;
        setDialogsService(nullptr);
        ModuleFixture::TearDown();
    }

    // A form as the load leaves it: an NF-e of supplier 10 (SP) to company 1 (SP), grid empty.
    Form *form(const QString &tipo = QStringLiteral("NFe"))
    {
        Form *f = CreateForm<Form>();
        // Registered as soon as it exists, so TearDown deletes it even when the test stops early
        // at a failed ASSERT.
        forms.push_back(f);
        // The document type is a global and not part of the form: creating a form sets it for all
        // forms alive. A test that wants another type after a helper has called form() must set it
        // afterwards.
        TipoDocumento = tipo;
        // Sender and receiver are both in SP, so by default the operation is inside the state and
        // the natures of kind DE apply. Tests for other states overwrite UF, UfDestinatario or
        // CNPJEmitente one by one.
        f->CodigoEmpresa = 1;
        f->CNPJEmitente = QStringLiteral("12345678000195");
        f->codigo_fornecedor = f->codFornec = 10;
        f->UF = f->UfDestinatario = f->UfEmpresa = QStringLiteral("SP");
        f->RxMemoryData->Close();
        f->RxMemoryData->Open();
        // Switches the field checks on, the state after a finished load. While it is false a CFOP
        // or tax code is stored without being looked up, which some tests use on purpose.
        f->Confere = true;
        return f;
    }
    // One item row with the supplier's values.
    static void linha(Form *f, const QString &cfopDe = QStringLiteral("5102"), double qtde = 4, const QString &und = QStringLiteral("UN"))
    {
        TDataSet *d = f->RxMemoryData;
        // Appends at the end and posts, so the new row is the current one and in browse state when
        // this returns. The helpers s, n and atribui then work on it without any positioning.
        d->Append();
        d->FieldByName("ProdutoDe")->SetAsString(QStringLiteral("A-1"));
        d->FieldByName("ProdutoDescricao")->SetAsString(QStringLiteral("SAL GROSSO 25KG"));
        d->FieldByName("ProdutoQtde")->SetAsFloat(qtde);
        d->FieldByName("UnidadeMedida")->SetAsString(und);
        d->FieldByName("CfopDe")->SetAsString(cfopDe);
        // The net value 100 is what the PIS base is later expected to take when a rate is given.
        d->FieldByName("ProdutoValorLiquido")->SetAsFloat(100);
        d->Post();
    }
    // The search dialog answered by running the statement and choosing the row whose first
    // column is `escolha` (none: closed without a choice); the statements seen are kept.
    void responde(Form *f, const QVariant &escolha)
    {
        // escolha is captured by value because the handler outlives this call; it stays on the
        // form until another responde replaces it. statements and padroes grow with each search,
        // while listados holds the rows of the latest one only.
        f->OnPesquisa = [this, escolha](const QString &sql, int, int padrao, int operador) -> QVariant {
            statements << sql;
            padroes << padrao;
            EXPECT_EQ(operador, 3);
            // Running the statement inside a subselect proves it is valid SQL that the database
            // accepts, and shows its rows in the order it gives them. The first column must be the
            // code, as both the list and the choice are read from it.
            auto q = NovaConsulta(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(")"));
            q->Open();
            listados.clear();
            QVariant escolhido;
            for (q->First(); !q->Eof(); q->Next()) {
                listados << q->Fields(0)->AsString();
                // Compared as text, so the choice may be a number such as 500 or a string such as
                // "000". Only the first match is taken, which matters when a code is listed twice,
                // as with an order's material that also appears in the general list.
                if (escolha.isValid() && q->Fields(0)->AsString() == escolha.toString() && !escolhido.isValid())
                    escolhido = q->Fields(0)->Value();
            }
            // An invalid QVariant stands for a search closed without a choice; it is also the
            // answer when the wanted code is not among the rows.
            return escolhido.isValid() ? escolhido : QVariant();
        };
    }
    // Posts a row left in edit (the completion posts the row itself).
    static void grava(Form *f)
    {
        // The guard makes this harmless on a row already in browse state, so it can follow an
        // assignment whether or not the completion has posted by itself.
        if (f->RxMemoryData->State() != TDataSetState::dsBrowse)
            f->RxMemoryData->Post();
    }
    // Reads the current row as text, with a decimal comma: a stored 33.33 comes back as "33,33". A
    // null and an empty value look alike here, so tests that need the difference ask IsNull on the
    // field.
    static QString s(Form *f, const char *campo) { return f->RxMemoryData->FieldByName(QString::fromLatin1(campo))->AsString(); }
    static double n(Form *f, const char *campo) { return f->RxMemoryData->FieldByName(QString::fromLatin1(campo))->AsFloat(); }
    // Assigns as code would, which fires the field's rules at once; a refused value raises out of
    // this call. The row is left in edit unless the rules post it, so the caller ends with grava
    // to keep the change or with Cancel to drop it.
    static void atribui(Form *f, const char *campo, const QString &valor)
    {
        TDataSet *d = f->RxMemoryData;
        // Edit is called only from browse state, so several assignments in a row belong to one
        // edit and are posted or cancelled together.
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        d->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    }

    std::vector<QPointer<Form>> forms;
    std::shared_ptr<ScriptedDialogs> dialogs;
    // statements keeps the SQL of all searches in a test, listados the first column of the last
    // search's rows, and eventos the messages of exceptions that reached the application's
    // handler.
    QStringList statements, listados, eventos;
    QList<int> padroes;
    Xml xml;
};

// ---------------------------------------------------------------------------------------------
// Readers.

TEST_F(ImportacaoXmlGrade, ICMSOfAnNFeItemByGroup)
{
    // Each group with every element it may carry, valued by its own name; the expected outputs
    // follow the reader's group table: CST, rate, base, value, ST rate, ST base, ST value, reduction, ST reduction.
    const QString todos = QStringLiteral(
        "<orig>0</orig><pICMS>pICMS</pICMS><vBC>vBC</vBC><vICMS>vICMS</vICMS><pICMSST>pICMSST</pICMSST><vBCST>vBCST</vBCST>"
        "<vICMSST>vICMSST</vICMSST><pRedBC>pRedBC</pRedBC><pRedBCST>pRedBCST</pRedBCST><vICMSDeson>vICMSDeson</vICMSDeson>"
        "<pCredSN>pCredSN</pCredSN><vCredICMSSN>vCredICMSSN</vCredICMSSN><vBCSTRet>vBCSTRet</vBCSTRet><vICMSSTRet>vICMSSTRet</vICMSSTRet>");
    struct Caso {
        const char *grupo, *teste, *valor;
        QStringList saidas;  // CST, AliqICMS, BaseICMS, ValorICMS, AliqST, BaseST, ValorST, Reducao, ReducaoST
    };
    // Because each element's text is its own name, a cell says which element must reach that
    // output. The origin 0 goes before a two-digit CST, so "10" becomes "010", while a CSOSN such
    // as "101" stays as it is. All elements are present in each group, so an empty cell means the
    // reader must leave that element alone; ICMS40 takes its value from vICMSDeson, and ICMSSN500
    // its base from vBCSTRet.
    const Caso casos[] = {
        {"ICMS00", "CST", "00", {"000", "pICMS", "vBC", "vICMS", "", "", "", "", ""}},
        {"ICMS10", "CST", "10", {"010", "pICMS", "vBC", "vICMS", "pICMSST", "vBCST", "vICMSST", "", "pRedBCST"}},
        {"ICMS20", "CST", "20", {"020", "pICMS", "vBC", "vICMS", "", "", "", "pRedBC", ""}},
        {"ICMS30", "CST", "30", {"030", "", "", "", "pICMSST", "vBCST", "vICMSST", "", "pRedBCST"}},
        {"ICMS40", "CST", "40", {"040", "", "", "vICMSDeson", "", "", "", "", ""}},
        {"ICMS51", "CST", "51", {"051", "pICMS", "vBC", "vICMS", "", "", "", "", ""}},
        {"ICMS60", "CST", "60", {"060", "", "", "", "", "", "", "", ""}},
        {"ICMS70", "CST", "70", {"070", "pICMS", "vBC", "vICMS", "pICMSST", "vBCST", "vICMSST", "pRedBC", "pRedBCST"}},
        {"ICMS90", "CST", "90", {"090", "pICMS", "vBC", "vICMS", "pICMSST", "vBCST", "vICMSST", "", "pRedBCST"}},
        {"ICMSSN101", "CSOSN", "101", {"101", "pCredSN", "", "vCredICMSSN", "", "", "", "", ""}},
        {"ICMSSN102", "CSOSN", "102", {"102", "", "", "", "", "", "", "", ""}},
        {"ICMSSN201", "CSOSN", "201", {"201", "pCredSN", "", "vCredICMSSN", "", "", "", "", ""}},
        {"ICMSSN202", "CSOSN", "202", {"202", "", "", "", "", "", "", "", ""}},
        {"ICMSSN500", "CSOSN", "500", {"500", "", "vBCSTRet", "", "", "vICMSSTRet", "", "", ""}},
        {"ICMSSN900", "CSOSN", "900", {"900", "pICMS", "vBC", "vICMS", "pICMSST", "vBCST", "vICMSST", "", "pRedBCST"}},
        // Mended: the partition read as ICMS90, the retained ST between states as ICMS60.
        {"ICMSPart", "CST", "90", {"090", "pICMS", "vBC", "vICMS", "pICMSST", "vBCST", "vICMSST", "", "pRedBCST"}},
        {"ICMSST", "CST", "41", {"041", "", "", "", "", "", "", "", ""}},
    };
    Form *f = form();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.grupo);
        // The four texts are replaced in a single arg call. For the first case this gives ICMS
        // holding ICMS00, which holds a CST of 00 followed by the whole set of elements.
        const IXMLNode icms = xml.no(QStringLiteral("<ICMS><%1><%2>%3</%2>%4</%1></ICMS>")
                                         .arg(QString::fromLatin1(c.grupo), QString::fromLatin1(c.teste), QString::fromLatin1(c.valor), todos));
        QString cst, aliq, aliqST, base, baseST, valor, valorST, red, redST;
        // The reader's parameters come in pairs of own and ST value, with the CST last. The list
        // built for the comparison puts them into the table's order, so a change in either order
        // must be made in both lines.
        f->leImpostoICMSNFe(icms, aliq, aliqST, base, baseST, valor, valorST, red, redST, cst);
        EXPECT_EQ((QStringList{cst, aliq, base, valor, aliqST, baseST, valorST, red, redST}), c.saidas);
    }
    // No group at all: every output empty.
    QString cst = "x", a = "x", b = "x", c = "x", d = "x", e = "x", g = "x", h = "x", i = "x";
    // All nine outputs start as "x", so one the reader failed to empty would show. ICMSUFDest is a
    // real child of ICMS but not one of the groups read, and counts as no group.
    f->leImpostoICMSNFe(xml.no(QStringLiteral("<ICMS><ICMSUFDest><vBCUFDest>1</vBCUFDest></ICMSUFDest></ICMS>")), a, b, c, d, e, g, h, i, cst);
    EXPECT_EQ((QStringList{cst, a, b, c, d, e, g, h, i}), QStringList(9, QString()));
}

// Guards against values carried over from one item to the next. The outputs are strings owned by
// the caller, so the reader itself has to empty those its group does not fill.
TEST_F(ImportacaoXmlGrade, OutputsAreEmptiedBetweenItemsAndOtherTaxesByGroup)
{
    // The form's own members are the outputs of both reads. The second item has no pRedBC, so
    // 33.33 would survive in AliquotaICMSReducao if the reader only wrote what it found.
    Form *f = form();
    // ICMS20 (reduction 33.33) then ICMS00: the second item has no reduction.
    f->leImpostoICMSNFe(xml.no(QStringLiteral("<ICMS><ICMS20><orig>0</orig><CST>20</CST><pRedBC>33.33</pRedBC><pICMS>12.00</pICMS></ICMS20></ICMS>")),
                        f->AliquotaICMS, f->AliquotaICMSST, f->BaseICMS, f->BaseICMSST, f->ValorICMS, f->ValorICMSST, f->AliquotaICMSReducao,
                        f->AliquotaICMSReducaoST, f->CstICMS);
    EXPECT_EQ(f->AliquotaICMSReducao, QStringLiteral("33.33"));
    f->leImpostoICMSNFe(xml.no(QStringLiteral("<ICMS><ICMS00><orig>0</orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS>")), f->AliquotaICMS,
                        f->AliquotaICMSST, f->BaseICMS, f->BaseICMSST, f->ValorICMS, f->ValorICMSST, f->AliquotaICMSReducao, f->AliquotaICMSReducaoST,
                        f->CstICMS);
    EXPECT_EQ(f->AliquotaICMSReducao, QString());
    EXPECT_EQ(f->CstICMS, QStringLiteral("000"));
    EXPECT_EQ(f->AliquotaICMS, QStringLiteral("18.00"));

    struct Caso {
        const char *xml;
        QStringList saidas;  // CST, rate, base, value
    };
    // The third case carries both groups, and IPINT wins: the CST is 53 and the 5.00 of IPITrib
    // must not remain. The last has neither group, so even the CST is empty.
    const Caso ipi[] = {
        {"<IPI><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib></IPI>", {"50", "5.00", "100.00", "5.00"}},
        {"<IPI><IPINT><CST>53</CST></IPINT></IPI>", {"53", "", "", ""}},
        {"<IPI><IPITrib><CST>50</CST><pIPI>5.00</pIPI></IPITrib><IPINT><CST>53</CST></IPINT></IPI>", {"53", "", "", ""}},
        {"<IPI><cEnq>999</cEnq></IPI>", {"", "", "", ""}},
    };
    for (const Caso &c : ipi) {
        SCOPED_TRACE(c.xml);
        // The value starts with old text, so the cases without a vIPI prove that the reader
        // empties it.
        QString cst, a, b, v = QStringLiteral("old");
        f->leImpostoIPI(xml.no(QString::fromLatin1(c.xml)), a, b, v, cst);
        EXPECT_EQ((QStringList{cst, a, b, v}), c.saidas);
    }
    // PISNT wins over PISOutr in the third case, leaving CST 06 and no figures. PISQtde is charged
    // by quantity: its qBCProd and vAliqProd are not taken as base and rate, so only the CST and
    // the value 5.00 come out.
    const Caso pis[] = {
        {"<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>", {"01", "1.65", "100.00", "1.65"}},
        {"<PIS><PISNT><CST>04</CST></PISNT></PIS>", {"04", "", "", ""}},
        {"<PIS><PISOutr><CST>99</CST><vBC>10.00</vBC><pPIS>0.65</pPIS><vPIS>0.07</vPIS></PISOutr><PISNT><CST>06</CST></PISNT></PIS>", {"06", "", "", ""}},
        {"<PIS><PISOutr><CST>49</CST><vBC>10.00</vBC><pPIS>0.65</pPIS><vPIS>0.07</vPIS></PISOutr></PIS>", {"49", "0.65", "10.00", "0.07"}},
        {"<PIS><PISQtde><CST>03</CST><qBCProd>10</qBCProd><vAliqProd>0.5</vAliqProd><vPIS>5.00</vPIS></PISQtde></PIS>", {"03", "", "", "5.00"}},
    };
    for (const Caso &c : pis) {
        SCOPED_TRACE(c.xml);
        QString cst, a, b, v;
        f->leImpostoPIS(xml.no(QString::fromLatin1(c.xml)), a, b, v, cst);
        EXPECT_EQ((QStringList{cst, a, b, v}), c.saidas);
        // COFINS: the same shape under its own names.
        QString cofins = QString::fromLatin1(c.xml).replace(QStringLiteral("PIS"), QStringLiteral("COFINS"));
        // The text replacement renames groups and elements alike: PISAliq becomes COFINSAliq and
        // pPIS becomes pCOFINS. The figures do not change, so the same expected list serves both
        // readers.
        f->leImpostoCOFINS(xml.no(cofins), a, b, v, cst);
        EXPECT_EQ((QStringList{cst, a, b, v}), c.saidas);
    }
}

// A CT-e's CST keeps its two digits, without an origin in front, unlike that of an NF-e item.
TEST_F(ImportacaoXmlGrade, ICMSOfACTeByGroup)
{
    struct Caso {
        const char *grupo;
        QStringList saidas;  // CST, rate, base, value, ST rate, ST base, ST value
    };
    const QString todos = QStringLiteral("<pICMS>12.00</pICMS><vBC>1000.00</vBC><vICMS>120.00</vICMS><pRedBC>20.00</pRedBC><vCred>30.00</vCred>");
    // ICMS45 gives the text "0" for rate, base and value, where ICMS60 leaves them empty. For
    // ICMS90 the ST outputs are filled from the group's other elements: the rate from pRedBC
    // (20.00), the base again from vBC (1000.00) and the value from vCred (30.00). ICMSOutraUF and
    // ICMSSN give nothing, not even their CST.
    const Caso casos[] = {
        {"ICMS00", {"00", "12.00", "1000.00", "120.00", "", "", ""}},
        {"ICMS20", {"20", "12.00", "1000.00", "120.00", "", "", ""}},
        {"ICMS45", {"45", "0", "0", "0", "", "", ""}},
        {"ICMS60", {"60", "", "", "", "", "", ""}},
        {"ICMS90", {"90", "12.00", "1000.00", "120.00", "20.00", "1000.00", "30.00"}},
        {"ICMSOutraUF", {"", "", "", "", "", "", ""}},
        {"ICMSSN", {"", "", "", "", "", "", ""}},
    };
    Form *f = form(QStringLiteral("CTe"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.grupo);
        // Two characters after "ICMS": "ICMS20" gives "20". For ICMSOutraUF and ICMSSN this yields
        // "Ou" and "SN", which does no harm, as the expected CST of those groups is empty.
        const QString cst = QString::fromLatin1(c.grupo).mid(4, 2);
        const IXMLNode imp = xml.no(QStringLiteral("<imp><ICMS><%1><CST>%2</CST>%3</%1></ICMS><vTotTrib>1</vTotTrib></imp>").arg(QString::fromLatin1(c.grupo), cst, todos));
        QString o[7];
        // The array is numbered in the order of the expected list: 0 CST, 1 rate, 2 base, 3 value,
        // 4 to 6 the same three for ST. The call mixes the indexes because the reader takes own
        // and ST values in pairs and the CST last.
        f->leImpostoICMSCTe(imp, o[1], o[4], o[2], o[5], o[3], o[6], o[0]);
        EXPECT_EQ((QStringList{o[0], o[1], o[2], o[3], o[4], o[5], o[6]}), c.saidas);
    }
}

TEST_F(ImportacaoXmlGrade, ReadersOverTheLandedFixtures)
{
    // The det items of the two fixtures, through the document tree as the binding holds it.
    auto itens = [this](const char *arquivo) {
        QFile arq(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(arquivo)));
        // EXPECT and not ASSERT, because the lambda returns a value and ASSERT needs a void
        // function. If the file cannot be opened the list stays empty, and the size check after
        // the call stops the test.
        EXPECT_TRUE(arq.open(QIODevice::ReadOnly));
        const IXMLNode raiz = xml.no(QString::fromUtf8(arq.readAll()));
        std::vector<IXMLNode> out;
        // Starts at the first det and walks its siblings, skipping those with another name that
        // follow inside infNFe. The root must be an element that wraps NFe; with any other root
        // filho returns null and the loop does not run. An item without ICMS adds a null node, so
        // positions still match the items.
        for (IXMLNode d = filho(filho(filho(raiz, "NFe"), "infNFe"), "det"); d; d = d->NextSibling())
            if (d->LocalName() == QLatin1String("det"))
                out.push_back(filho(filho(d, "imposto"), "ICMS"));
        return out;
    };
    Form *f = form();
    auto le = [f](const IXMLNode &icms) {
        f->leImpostoICMSNFe(icms, f->AliquotaICMS, f->AliquotaICMSST, f->BaseICMS, f->BaseICMSST, f->ValorICMS, f->ValorICMSST, f->AliquotaICMSReducao,
                            f->AliquotaICMSReducaoST, f->CstICMS);
    };
    // nfe400_simples_nacional.xml: ICMSSN101 (CSOSN 101, pCredSN 2.5600, vCredICMSSN 110.08), then ICMSSN102.
    const auto sn = itens("nfe400_simples_nacional.xml");
    // ASSERT, as the next lines index the first two items and would read past the end of a shorter
    // list.
    ASSERT_GE(sn.size(), 2u);
    le(sn[0]);
    EXPECT_EQ((QStringList{f->CstICMS, f->AliquotaICMS, f->ValorICMS, f->BaseICMS}), (QStringList{"101", "2.5600", "110.08", ""}));
    le(sn[1]);
    EXPECT_EQ((QStringList{f->CstICMS, f->AliquotaICMS, f->ValorICMS}), (QStringList{"102", "", ""}));
    // nfe400_grupos_raros.xml: ICMS10 of origin 1 with pRedBCST 10.0000 and no own rate; ICMS30 of origin 0.
    const auto raros = itens("nfe400_grupos_raros.xml");
    // Reading the second file has replaced the document held in xml, so the nodes of the first
    // list are used up before this point.
    ASSERT_GE(raros.size(), 2u);
    le(raros[0]);
    // Origin 1 in front of CST 10 gives "110". The own rate must come out empty although the
    // previous item was read into the same members.
    EXPECT_EQ((QStringList{f->CstICMS, f->AliquotaICMSReducaoST, f->AliquotaICMS}), (QStringList{"110", "10.0000", ""}));
    le(raros[1]);
    EXPECT_EQ((QStringList{f->CstICMS, f->ValorICMS, f->AliquotaICMSReducaoST}), (QStringList{"030", "", ""}));
}

// ---------------------------------------------------------------------------------------------
// Entry tax rules on a row.

class ImportacaoXmlRegras : public ImportacaoXmlGrade {
protected:
    // Adds two entry categories: 10, an ordinary purchase, and 11, flagged as a return. The flag
    // decides whose tax regime the rules are looked up with.
    void SetUp() override
    {
        ImportacaoXmlGrade::SetUp();
        host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO) VALUES (10, 'Compra', 0)"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO) VALUES (11, 'Devolução', 1)"));
    }
    // Builds the state the rules read from: category, entity, regimes of supplier and client,
    // entry date and one row with material 500. The two regimes differ on purpose (0 "Nulo" and 2
    // "Simples Nacional"), so a message or a match shows which of them was used.
    Form *comCategoria(int categoria)
    {
        Form *f = form();
        f->SetSeqCategoriaEntrada(categoria);
        // The query is opened by hand after its parameter is set, because no load runs here that
        // would bring in the category's description and return flag.
        f->q_CategoriaEntrada->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetAsFloat(categoria);
        f->q_CategoriaEntrada->Open();
        f->IdEntidade = 100;
        f->NaturezaEstabelecimento = 1;
        f->EnquadramentoFornecedor = 0;
        f->EnquadramentoFornecedorDescricao = QStringLiteral("Nulo");
        f->EnquadramentoCliente = 2;
        f->EnquadramentoClienteDescricao = QStringLiteral("Simples Nacional");
        f->IdClassificacaoFiscal = 0;
        f->L_Remetente->SetCaption(QStringLiteral("Frigorifico Modelo"));
        f->edt_Data->setText(QStringLiteral("15/03/2024"));
        linha(f);
        TDataSet *d = f->RxMemoryData;
        d->Edit();
        d->FieldByName("ProdutoPara")->SetAsString(QStringLiteral("500"));
        // Assigning the material can post the row by itself, so grava is used rather than a plain
        // Post. It happens while Confere is still true, and the switch goes off only afterwards.
        grava(f);
        f->Confere = false;  // rule values reach the row as the lookup writes them
        return f;
    }
};

TEST_F(ImportacaoXmlRegras, TheThreeRulesFillTheirFields)
{
    // The rule codes 71, 72 and 73 differ so that each can be recognised in its own id field on
    // the row. This one leads from SP to SP with CFOP 1102, situation 020, rate 12 and reduction
    // 33.33.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                        "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, FORMATO_ICMS_ST_RETIDO) "
                        "VALUES (71, 10, 'SP', 'SP', 1102, '020', 12, 33.33, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) "
                        "VALUES (72, 10, '03', 0)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (73, 10, '50', 1.65, 7.6)"));
    for (const QString tipo : {QStringLiteral("NFe"), QStringLiteral("CTe")}) {
        SCOPED_TRACE(tipo.toStdString());
        Form *f = comCategoria(10);
        // Set after comCategoria, which has just put the type back to NFe through form().
        TipoDocumento = tipo;
        // The document's ST figures are texts with a decimal point, as read from the XML; 24.30
        // must reach the row as the number 24.3. The reduction is left empty to show that an empty
        // text leaves its field null and does not write 0.
        f->AliquotaICMSST = QStringLiteral("18.00");
        f->BaseICMSST = QStringLiteral("135.00");
        f->AliquotaICMSReducaoST = QString();
        f->ValorICMSST = QStringLiteral("24.30");
        f->AplicaRegraImpostoICMS();
        f->AplicaRegraImpostoIPI();
        f->AplicaRegraImpostoPISCOFINS();
        grava(f);
        // The stored 33.33 reads back as "33,33" because fields give their text with a decimal
        // comma. A rate of 12 has no decimals and reads "12".
        EXPECT_EQ((QStringList{s(f, "id_parametro_imp_ent_ICMS"), s(f, "CfopPara"), s(f, "IcmsPara"), s(f, "AliquotaIcms"), s(f, "ReducaoIcms"),
                               s(f, "FORMATO_ICMS_ST_RETIDO")}),
                  (QStringList{"71", "1102", "020", "12", "33,33", "1"}));
        EXPECT_EQ((QStringList{s(f, "id_parametro_imp_ent_IPI"), s(f, "IpiPara"), s(f, "AliquotaIPI")}), (QStringList{"72", "03", "0"}));
        // PIS and COFINS share one situation on the row, held in CofinsPara, but have a rate each.
        EXPECT_EQ((QStringList{s(f, "id_parametro_imp_ent_PISCOFINS"), s(f, "CofinsPara"), s(f, "AliquotaPis"), s(f, "AliquotaCofins")}),
                  (QStringList{"73", "50", "1,65", "7,6"}));
        // The retained ST comes from the document only for an NF-e item, and only where it has text.
        if (tipo == QLatin1String("NFe")) {
            EXPECT_DOUBLE_EQ(n(f, "ALIQUOTA_ICMS_ST_RETIDO"), 18);
            EXPECT_DOUBLE_EQ(n(f, "BASE_CALCULO_ICMS_ST_RETIDO"), 135);
            EXPECT_DOUBLE_EQ(n(f, "VALOR_ICMS_ST_RETIDO"), 24.3);
        } else {
            EXPECT_TRUE(f->RxMemoryData->FieldByName("BASE_CALCULO_ICMS_ST_RETIDO")->IsNull());
        }
        // Null for both types, for different reasons: the NF-e has no text for it, and the CT-e
        // takes no retained ST from the document.
        EXPECT_TRUE(f->RxMemoryData->FieldByName("ALIQUOTA_RED_ICMS_ST_RETIDO")->IsNull());
        // isVisibleTo asks whether the button would show if the form did, so it works although the
        // form itself is never shown.
        EXPECT_TRUE(f->btnVisualizaRegrasImpostos->isVisibleTo(f));
    }
}

// No rule exists for category 11 at first, so each of the three lookups must fail with its full
// message. The texts are compared whole, with their line breaks and spacing, because the user
// reads in them the key that was searched.
TEST_F(ImportacaoXmlRegras, NotFoundMessagesAndAReturnCategorysRegime)
{
    // The lines of these messages are separated by a lone carriage return, without a line feed.
    const QChar CR(13);
    Form *f = comCategoria(11);
    // The regime named is the client's "Simples Nacional" and not the supplier's "Nulo", because
    // the category is a return.
    EXPECT_EQ(erro([f] { f->AplicaRegraImpostoICMS(); }),
              QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: ") + CR
                  + QStringLiteral("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: ") + CR
                  + QStringLiteral(" Produto: 500 - SAL GROSSO 25KG") + CR + QStringLiteral(" Categoria: 11 - Devolução") + CR
                  + QStringLiteral(" UF Origem: SP") + CR + QStringLiteral(" UF Destino: SP") + CR + QStringLiteral(" Natureza: 1") + CR
                  + QStringLiteral(" Enquadramento: Simples Nacional") + CR + QStringLiteral(" Data Entrada: 15/03/2024"));
    // The IPI message names the supplier and the fiscal classification where the ICMS one names
    // states, nature and regime.
    EXPECT_EQ(erro([f] { f->AplicaRegraImpostoIPI(); }),
              QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de IPI: ") + CR
                  + QStringLiteral("Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: ") + CR
                  + QStringLiteral(" Produto: 500 - SAL GROSSO 25KG") + CR + QStringLiteral(" Categoria: 11 - Devolução") + CR
                  + QStringLiteral(" Fornecedor: 100 - Frigorifico Modelo") + CR + QStringLiteral(" Data Entrada: 15/03/2024") + CR
                  + QStringLiteral("Classificação Fiscal: 0"));
    EXPECT_EQ(erro([f] { f->AplicaRegraImpostoPISCOFINS(); }),
              QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de PISCOFINS: ") + CR
                  + QStringLiteral("Não foi encontrado uma Regra de impostos de PISCOFINS para entrada desse produto: ") + CR
                  + QStringLiteral(" Produto: 500 - SAL GROSSO 25KG") + CR + QStringLiteral(" Categoria: 11 - Devolução") + CR
                  + QStringLiteral(" UF Origem: SP") + CR + QStringLiteral(" UF Destino: SP") + CR + QStringLiteral(" Natureza: 1") + CR
                  + QStringLiteral(" Enquadramento: Simples Nacional"));
    // The client's regime (2) is the one looked up: a rule for it is found.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                        "ENQUADRAMENTO_ESTABELECIMENTO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA) VALUES (80, 11, 'SP', 'SP', 2, 1403, '000')"));
    // The rule just inserted asks for regime 2, the value of EnquadramentoCliente, while the
    // supplier's is 0. The same call that failed above now succeeds on the same form, so the
    // failure left nothing behind that blocks a second try.
    f->AplicaRegraImpostoICMS();
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("1403"));
}

// Keeps two failures apart: a rule that does not exist and a lookup that could not run. Both carry
// the step's prefix, but only the first may say "Não foi encontrado".
TEST_F(ImportacaoXmlRegras, ADatabaseErrorIsWrappedWithTheStepsPrefix)
{
    Form *f = comCategoria(10);
    // Dropping the table is a simple way to make the lookup's statement itself fail.
    database.administer({QStringLiteral("DROP TABLE NOVRA_FIS.PARAMETRO_IMP_ENT_IPI")});
    const QString e = erro([f] { f->AplicaRegraImpostoIPI(); });
    EXPECT_TRUE(e.startsWith(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de IPI: \r"))) << e.toStdString();
    EXPECT_FALSE(e.contains(QStringLiteral("Não foi encontrado"))) << "a failed lookup is not a missing rule";
}

// ---------------------------------------------------------------------------------------------
// CFOP.

TEST_F(ImportacaoXmlGrade, CFOPRuleAndValidationByTheSuppliersCFOP)
{
    Form *f = form();
    struct Caso {
        const char *de, *para, *erro;
    };
    // The first digit of the supplier's CFOP sets the digit the own one must begin with. A
    // registered entry CFOP of the wrong digit gets the long message, naming inside or outside the
    // state, while an unknown one gets the short message. With 1102 from the supplier no digit
    // rule applies, the choice is limited to kind DE, and 2102 is then simply not registered.
    const Caso casos[] = {
        {"5102", "1102", ""},
        {"5102", "2102", " - O CFOP informado 2102 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Dentro do Estado! Por favor, verifique!"},
        {"5102", "1999", "CFOP Inválido, ou não cadastrado!"},
        {"6101", "2102", ""},
        {"6101", "1102", " - O CFOP informado 1102 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Fora do Estado! Por favor, verifique!"},
        {"7101", "3102", ""},
        // Neither 5, 6 nor 7: the entry natures of the states' kind (SP and SP: DE).
        {"1102", "1403", ""},
        {"1102", "2102", "CFOP Inválido, ou não cadastrado!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.de) + " -> " + c.para);
        linha(f, QString::fromLatin1(c.de));
        EXPECT_EQ(erro([&] { atribui(f, "CfopPara", QString::fromLatin1(c.para)); }), QString::fromUtf8(c.erro));
        // The row is new and has no CFOP yet, so after a refusal the field must be empty.
        EXPECT_EQ(s(f, "CfopPara"), QString::fromUtf8(c.erro).isEmpty() ? QString::fromLatin1(c.para) : QString()) << "a refused CFOP is not stored";
        grava(f);
    }
    // The rule itself: 5 → entry CFOPs beginning with 1, 6 → 2, 7 → 3; another digit none.
    const std::pair<const char *, QStringList> regras[] = {{"5102", {"1102", "1403"}}, {"6101", {"2102"}}, {"7101", {"3102"}}};
    // Runs the statement the rule leaves in SQLRegraCFOPNFE and compares the codes in order. The
    // seeded 5102 of operation 'S' must not appear in any of the lists.
    for (const auto &[de, lista] : regras) {
        linha(f, QString::fromLatin1(de));
        // The rule takes CfopDe from the current row, so it has to be called again after moving to
        // another one; its result stays in ExisteRegraNFE and SQLRegraCFOPNFE.
        f->VerificaRegraCFOP();
        ASSERT_TRUE(f->ExisteRegraNFE);
        auto q = NovaConsulta(f->SQLRegraCFOPNFE);
        q->Open();
        QStringList codigos;
        for (q->First(); !q->Eof(); q->Next())
            codigos << q->Fields(0)->AsString();
        EXPECT_EQ(codigos, lista) << de;
    }
    linha(f, QStringLiteral("1102"));
    f->VerificaRegraCFOP();
    EXPECT_FALSE(f->ExisteRegraNFE);
    // Before the load has finished nothing is checked.
    f->Confere = false;
    // The same pair, 1102 and 2102, was refused above. With the checks off it is stored as given.
    atribui(f, "CfopPara", QStringLiteral("2102"));
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("2102"));
}

// Two checks with different sources: the one on the field goes by the supplier found under
// CNPJEmitente, the one before saving by the form's UF and UfDestinatario. A CFOP can therefore
// pass the first and fail the second.
TEST_F(ImportacaoXmlGrade, ARondoniaSupplierPassesTheGridButNotTheSavesCTeCheck)
{
    // A CT-e of the RO supplier to company 1 (SP): the grid takes entry natures of both kinds,
    // the save's check wants a 2xxx for two different states.
    Form *f = form(QStringLiteral("CTe"));
    f->CNPJEmitente = QStringLiteral("44444444000144");
    f->UF = QStringLiteral("RO");
    // The supplier's CFOP is empty, so no digit rule applies and the natures' kind decides.
    linha(f, QString());
    atribui(f, "CfopPara", QStringLiteral("1102"));
    EXPECT_EQ(s(f, "CfopPara"), QStringLiteral("1102"));
    // RO and SP differ, so a CFOP beginning with 2 is wanted and 1102 is refused, although the
    // field took it a moment ago.
    EXPECT_EQ(erro([f] { f->validaCFOPPara(); }),
              QStringLiteral(" - O CFOP informado 1102 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Fora do "
                             "Estado! Por favor, verifique!"));
    // The SP supplier of the same CT-e: its states' kind (DE) only.
    f->CNPJEmitente = QStringLiteral("12345678000195");
    // UF still says RO here and only the CNPJ has changed, so the refusal comes from the
    // registered supplier's state and not from the form's field.
    EXPECT_EQ(erro([f] { atribui(f, "CfopPara", QStringLiteral("2102")); }), QStringLiteral("CFOP Inválido, ou não cadastrado!"));
    // The CT-e's own check by states: both in RO passes anything, both equal elsewhere wants 1.
    f->UF = f->UfDestinatario = QStringLiteral("RO");
    atribui(f, "CfopPara", QStringLiteral("1403"));
    grava(f);
    EXPECT_EQ(erro([f] { f->validaCFOPPara(); }), QString());
    f->UF = f->UfDestinatario = QStringLiteral("SP");
    // Both states are now SP and the row still holds 1403, which begins with 1, so it passes.
    EXPECT_EQ(erro([f] { f->validaCFOPPara(); }), QString());
}

// ---------------------------------------------------------------------------------------------
// Searches and buttons.

TEST_F(ImportacaoXmlGrade, EachSearchKindFillsItsField)
{
    // Order 2024/77 holds material 502, which is neither the first nor the last in the general
    // list, so its move to the front can be seen.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR) VALUES (2024, 77, 1, 10)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL) VALUES (1, 2024, 77, 502)"));
    Form *f = form();
    linha(f, QStringLiteral("5102"), 4, QStringLiteral("UN"));
    // A row without its own material: the searches by the material list nothing.
    for (int tipo : {5, 7, 10}) {
        responde(f, QVariant());
        EXPECT_EQ(f->RetornaPesquisa(tipo), QString());
        // listados starts empty and the search, if it opens, clears it, so this holds whether the
        // kind lists no rows or does not search at all.
        EXPECT_TRUE(listados.isEmpty()) << tipo;
    }
    // Kind 0 without orders: every material in 'D', by code.
    responde(f, 500);
    f->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(nullptr);
    // 501 is missing because its situation is 'B'. The handler is called with a null sender, as it
    // does not need the button.
    EXPECT_EQ(listados, (QStringList{"500", "502", "503"}));
    EXPECT_EQ(s(f, "ProdutoPara"), QStringLiteral("500"));
    EXPECT_EQ(s(f, "DescricaoProdutoPara"), QStringLiteral("Sal grosso"));
    EXPECT_EQ(padroes.back(), 3);
    // With an order listed (the memo's text stays out of the statement): its materials first.
    f->Memo_OrdemCompra->SetText(QStringLiteral("2024/77\n2024/78' OR '1'='1"));
    // The second line of the memo has quotes after the order number. The list must still be the
    // material of order 77 followed by the general list, with the memo's text absent from the SQL.
    responde(f, 502);
    f->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(nullptr);
    // 502 appears twice, once for the order and once in the general list. The scripted search
    // takes the first of them.
    EXPECT_EQ(listados, (QStringList{"502", "500", "502", "503"}));
    EXPECT_FALSE(statements.back().contains(QStringLiteral("2024/77")));
    EXPECT_EQ(s(f, "ProdutoPara"), QStringLiteral("502"));
    EXPECT_EQ(padroes.back(), 2);
    // The memo is emptied and material 500 put back on the row, because the expected lists of the
    // next cases belong to 500.
    f->Memo_OrdemCompra->SetText(QString());
    responde(f, 500);
    f->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(nullptr);

    struct Caso {
        std::function<void()> botao;
        QVariant escolha;
        const char *campo;
        QStringList lista;
        const char *valor;
    };
    // Each button is pressed twice, first with a choice and then closed without one. The lists
    // show the filters at work: IPI offers only the codes of operation 'E', the warehouses are
    // those with stock of material 500 in company 1, and the units are the material's conversions.
    const Caso casos[] = {
        // Kind 1 with the NF-e rule (5102: entry CFOPs beginning with 1).
        {[f] { f->cxGrid1DBBandedTableView1Column8PropertiesButtonClick(nullptr); }, 1403, "CfopPara", {"1102", "1403"}, "1403"},
        {[f] { f->cxGrid1DBBandedTableView1Column10PropertiesButtonClick(nullptr); }, "000", "IcmsPara", {"000", "020", "040", "070"}, "000"},
        {[f] { f->cxGrid1DBBandedTableView1Column12PropertiesButtonClick(nullptr); }, "03", "IpiPara", {"00", "03"}, "03"},
        {[f] { f->cxGrid1DBBandedTableView1Column14PropertiesButtonClick(nullptr); }, "73", "CofinsPara", {"50", "70", "73", "98"}, "73"},
        // Kind 5: the company's warehouses holding the material's stock.
        {[f] { f->cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(nullptr); }, 2, "CodigoAlmoxarifado", {"1", "2"}, "2"},
        // Kind 7: the material's units.
        {[f] { f->cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(nullptr); }, "KG", "UnidadeMaterial", {"KG", "UN"}, "KG"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        responde(f, c.escolha);
        c.botao();
        EXPECT_EQ(listados, c.lista);
        EXPECT_EQ(s(f, c.campo), QString::fromLatin1(c.valor));
        if (f->RxMemoryData->State() != TDataSetState::dsBrowse)
            grava(f);
        // Closed without a choice: nothing changes.
        responde(f, QVariant());
        c.botao();
        EXPECT_EQ(s(f, c.campo), QString::fromLatin1(c.valor));
        if (f->RxMemoryData->State() != TDataSetState::dsBrowse)
            grava(f);
    }
    // Material 500 came with UN and its factor 2.5; choosing KG in the last case must bring the
    // factor 1 along.
    EXPECT_DOUBLE_EQ(n(f, "FatorConversao"), 1) << "the unit's factor";
    // Kind 1 without the NF-e rule: the states' kind (SP, SP: DE).
    linha(f, QStringLiteral("1102"));
    // The supplier's CFOP begins with 1, so no digit rule applies. The list is the same as for
    // 5102, but here it comes from the kind DE of two equal states.
    responde(f, 1102);
    f->cxGrid1DBBandedTableView1Column8PropertiesButtonClick(nullptr);
    EXPECT_EQ(listados, (QStringList{"1102", "1403"}));
    // Kind 8: the active commitments of groups 'D' or 'I' of the material's group: its own one,
    // else those listed for it, or all when the group allows every one.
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
    // The current row was added for the CFOP case and has no material yet. The commitments are
    // found through the material's family and group, so it needs one.
    atribui(f, "ProdutoPara", QStringLiteral("500"));
    grava(f);
    // The three group settings in order of precedence: its own commitment 302; without one, those
    // listed for it, 301; with the permission for all, 301 and 302. 303 never appears because it
    // is inactive, and 304 because its group is of type 'R'.
    const struct {
        const char *grupo;
        QStringList lista;
    } empenhos[] = {{"UPDATE NOVRA_MAT.GRUPO SET CODIGO_EMPENHO = 302, PERMITE_TODAS_CONTAS_CONSUMO = 0", {"302"}},
                    {"UPDATE NOVRA_MAT.GRUPO SET CODIGO_EMPENHO = NULL, PERMITE_TODAS_CONTAS_CONSUMO = 0", {"301"}},
                    {"UPDATE NOVRA_MAT.GRUPO SET CODIGO_EMPENHO = NULL, PERMITE_TODAS_CONTAS_CONSUMO = 1", {"301", "302"}}};
    for (const auto &e : empenhos) {
        host(QString::fromLatin1(e.grupo));
        responde(f, QVariant());
        EXPECT_EQ(f->RetornaPesquisa(8), QString());
        EXPECT_EQ(listados, e.lista) << e.grupo;
    }
    // Kind 9: the user's active cost objects; with a distribution row whose commitment's account
    // has more than one cost object, only those of the account. The user's employee has id 91 and
    // code 910; a cost object names its staff member by the id.
    for (const QString &sql : {
             // The employee is tied to the database user of the test run, as the search finds the
             // user's cost objects through this name. Id and code differ (91 and 910), so a join
             // on the wrong one would list 45 instead of 41 to 43.
             QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, CODIGO_FUNCIONARIO) VALUES (91, 'Compradora', '%1', 910)")
                 .arg(UsuarioBanco()),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (41, 'Abate', 1)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (42, 'Desossa', 1)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (43, 'Expedição', 1)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (44, 'Antigo', 0)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (45, 'De outro', 1)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (41, 91)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (42, 91)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (43, 91)"),
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (44, 91)"),
             // 45 belongs to the staff member whose id is the user's employee code.
             QStringLiteral("INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (45, 910)"),
             QStringLiteral("INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, CONTA) VALUES (301, 1, 41, '3.1.01')"),
             QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA) VALUES (7001, '3.1.01', 1)"),
             QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7001, 41)"),
             // The distribution row's commitment is an account of the company too.
             QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (7002, '301', 'Insumos', 1)"),
         })
        host(sql);
    responde(f, 42);
    EXPECT_EQ(f->RetornaPesquisa(9), QStringLiteral("42"));
    // 44 is missing because it is inactive and 45 because it belongs to id 910.
    EXPECT_EQ(listados, (QStringList{"41", "42", "43"})) << "no distribution row";
    f->RxMDistribuicaoCusto->Open();
    f->RxMDistribuicaoCusto->Append();
    // 301 is a commitment, which leads in steps to the cost objects: EMPENHO_CONTA gives account
    // 3.1.01 for company 1, that account is 7001, and 7001 has cost object 41. Account 7002,
    // numbered 301, has no cost object and must not be the one followed.
    f->RxMDistribuicaoCusto->FieldByName("CodigoContaContabil")->SetAsFloat(301);
    f->RxMDistribuicaoCusto->FieldByName("Valor")->SetAsFloat(10);  // a row with an account carries a value
    f->RxMDistribuicaoCusto->Post();
    f->RetornaPesquisa(9);
    EXPECT_EQ(listados, (QStringList{"41", "42", "43"})) << "one cost object on the account: no limit";
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7001, 43)"));
    f->RetornaPesquisa(9);
    // With a second cost object, 43, account 7001 now limits the list, and 42 drops out although
    // the user may use it. The scripted choice is still 42, so only the rows matter here.
    EXPECT_EQ(listados, (QStringList{"41", "43"}));
    // Kind 6: every supplier.
    responde(f, QVariant());
    EXPECT_EQ(f->RetornaPesquisa(6), QString());
    EXPECT_EQ(listados, (QStringList{"10", "14"}));
    // A kind that does not exist answers like a search closed without a choice.
    EXPECT_EQ(f->RetornaPesquisa(42), QString()) << "no such kind";
}

// In the automatic mode the taxes come from the rules, so their four buttons must not open a
// search. The second part looks at which columns answer F3 outside that mode, for both document
// types.
TEST_F(ImportacaoXmlGrade, TaxSearchesStayClosedInTheAutomaticModeAndF3FollowsTheColumns)
{
    Form *f = form();
    linha(f);
    int abertas = 0;
    // Replaces the usual scripted answer with a counter, so a search that opened and was closed
    // would still be noticed.
    f->OnPesquisa = [&](const QString &, int, int, int) {
        ++abertas;
        return QVariant();
    };
    f->vImpostoEntradaAutomatico = true;
    f->cxGrid1DBBandedTableView1Column8PropertiesButtonClick(nullptr);
    f->cxGrid1DBBandedTableView1Column10PropertiesButtonClick(nullptr);
    f->cxGrid1DBBandedTableView1Column12PropertiesButtonClick(nullptr);
    f->cxGrid1DBBandedTableView1Column14PropertiesButtonClick(nullptr);
    EXPECT_EQ(abertas, 0);
    EXPECT_TRUE(dialogs->shown.empty()) << "and nothing is shown";

    // F3 by column: the view's handler answers an NF-e out of the automatic mode for every
    // button column; otherwise only the columns whose own key is F3 answer.
    TcxGridDBBandedTableView *v = f->cxGrid1DBBandedTableView1;
    auto f3 = [&](const char *campo) {
        const int c = f->ColunaItens(QString::fromLatin1(campo));
        int tecla = Qt::Key_F3;
        // The key is passed by reference, and the handler sets it to 0 when it has dealt with it.
        // The lambda reads that to tell the view's own answer from the column's.
        f->cxGrid1DBBandedTableView1EditKeyDown(v, c, tecla, Qt::NoModifier);
        const bool doHandler = tecla == 0;
        const bool daColuna = v->Columns[size_t(c)].ButtonClickKey == Qt::Key_F3;
        return doHandler || daColuna;
    };
    const char *comF3[] = {"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"};
    const char *soBotao[] = {"NotaRemessa", "UnidadeMaterial", "CodigoAlmoxarifado"};
    for (const QString tipo : {QStringLiteral("CTe"), QStringLiteral("NFe")}) {
        TipoDocumento = tipo;
        f->vImpostoEntradaAutomatico = false;
        for (const char *c : comF3)
            EXPECT_TRUE(f3(c)) << c;
        // These three have a button but no F3 key of their own, so they answer only through the
        // view's handler, which means for an NF-e and not for a CT-e.
        for (const char *c : soBotao)
            EXPECT_EQ(f3(c), tipo == QLatin1String("NFe")) << c << " " << tipo.toStdString();
        EXPECT_FALSE(f3("QtdeCxPc")) << "no button, nothing";
    }
    EXPECT_TRUE(dialogs->shown.empty());
    // The key handler really presses the buttons, so an exception in one of them would be noted
    // here.
    EXPECT_TRUE(eventos.isEmpty()) << eventos.join('\n').toStdString();
}

// ---------------------------------------------------------------------------------------------
// The material.

TEST_F(ImportacaoXmlGrade, MaterialCompletionUnitsFactorAndBlockedMaterials)
{
    Form *f = form();
    linha(f, QStringLiteral("5102"), 4, QStringLiteral("un"));
    // The row completion upper-cases the document's unit: "un" finds "UN".
    atribui(f, "ProdutoPara", QStringLiteral("500"));
    // Everything below is read from a posted row: the assignment has run the completion and saved
    // its result.
    EXPECT_EQ(f->RxMemoryData->State(), TDataSetState::dsBrowse) << "the completion posts";
    EXPECT_EQ((QStringList{s(f, "DescricaoProdutoPara"), s(f, "UnidadeEstoque"), s(f, "UnidadeMaterial")}), (QStringList{"Sal grosso", "KG", "UN"}));
    EXPECT_DOUBLE_EQ(n(f, "FatorConversao"), 2.5);
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeCompra"), 4);
    EXPECT_DOUBLE_EQ(n(f, "QuantidadeConvertida"), 10.0);  // 2.5 x 4
    EXPECT_EQ(s(f, "CodigoAlmoxarifado"), QStringLiteral("1"));
    // The completion of all rows compares "un" unchanged: the principal unit, yet the factor of "UN".
    f->RxMemoryData->Edit();
    // Without clearing it, the 2.5 from the first completion would still be there and the later
    // check would prove nothing.
    f->RxMemoryData->FieldByName("FatorConversao")->Clear();
    grava(f);
    f->CompletaDadosMateriais();
    EXPECT_EQ(s(f, "UnidadeMaterial"), QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(n(f, "FatorConversao"), 2.5);

    // Blocked ('B') or missing: emptied, with the message.
    for (const char *codigo : {"501", "999"}) {
        SCOPED_TRACE(codigo);
        // The bad code is not only refused: material and description are emptied, and the row
        // stays in edit until Cancel brings back the posted values for the next code.
        EXPECT_EQ(erro([&] { atribui(f, "ProdutoPara", QString::fromLatin1(codigo)); }), QStringLiteral("Material não existe ou está bloqueado!"));
        EXPECT_EQ(s(f, "ProdutoPara"), QString());
        EXPECT_EQ(s(f, "DescricaoProdutoPara"), QString());
        f->RxMemoryData->Cancel();
    }
    // A unit not among the material's conversions.
    atribui(f, "ProdutoPara", QStringLiteral("500"));
    // CX is a registered unit and even a conversion of material 502, but not of 500, so the check
    // must look at the row's own material.
    EXPECT_EQ(erro([&] { atribui(f, "UnidadeMaterial", QStringLiteral("CX")); }), QStringLiteral("Unidade de Medida não cadastrada para este material!"));
    EXPECT_EQ(s(f, "UnidadeMaterial"), QStringLiteral("UN")) << "the row completion's unit stays";
    f->RxMemoryData->Cancel();
    // A code that is no number fails before it is stored.
    EXPECT_NE(erro([&] { atribui(f, "ProdutoPara", QStringLiteral("abc")); }), QString());
    // Compare with the unknown code 999 above, which emptied the field: text that is no number is
    // rejected earlier, so the old material is still there.
    EXPECT_EQ(s(f, "ProdutoPara"), QStringLiteral("500"));
    f->RxMemoryData->Cancel();

    // Interactively the completion of all rows tells a blocked material in a box titled
    // "Material" and empties the row; unattended it raises and leaves the row as it is.
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 500"));
    {
        // The unattended mode lasts as long as this object, so the block ends it before the
        // interactive call below, which shows a box again.
        TImportacaoAutomatica automatica;
        EXPECT_EQ(erro([f] { f->CompletaDadosMateriais(); }), QStringLiteral("Material não existe ou está bloqueado!"));
        EXPECT_EQ(s(f, "ProdutoPara"), QStringLiteral("500"));
    }
    f->CompletaDadosMateriais();
    // Exactly one box: the earlier refusals were exceptions and put up none.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Material não existe ou está bloqueado!"));
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Material"));
    EXPECT_EQ(s(f, "ProdutoPara"), QString());
}

// The warehouse and the direct-application flag can come from the orders in the memo, from stock
// or from the material itself, and each case singles out one source. Order 1 is direct with an
// item of type 'A'; order 2 is not, but its item has a request of type 2 naming warehouse 2.
TEST_F(ImportacaoXmlGrade, WarehouseAndDirectApplicationByTheListedOrders)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_FORNECEDOR, DIRETA, NUMERO_PROCESSO, ANO_PROCESSO) "
                        "VALUES (2024, 1, 10, 1, 31, 2024)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_FORNECEDOR, DIRETA, NUMERO_PROCESSO, ANO_PROCESSO) "
                        "VALUES (2024, 2, 10, 0, 32, 2024)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, TIPO_APLICACAO) "
                        "VALUES (1, 2024, 1, 500, 'A')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, TIPO_APLICACAO) "
                        "VALUES (2, 2024, 2, 500, 'E')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, NUMERO_PROCESSO, ANO_PROCESSO, "
                        "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (1, 2, 2, 32, 2024, 500, 2)"));
    Form *f = form();
    linha(f, QStringLiteral("5102"), 1, QStringLiteral("KG"));
    struct Caso {
        const char *memo, *material;
        int direta;
        const char *almox;
        int aplicacao;
    };
    // Material 502 shows the order of the sources best. With an order listed that does not hold
    // it, it keeps its own warehouse 9; with no order at all it takes 2, the lower of the stock
    // stores 2 and 7, while 9 is left out as another company's. 503 has no stock row and is direct
    // by its own flag.
    const Caso casos[] = {
        {"2024/1", "500", 1, "1", 1},   // a direct order: its item's 'A'
        {"2024/2", "500", 0, "2", 1},   // otherwise: the item's request of type 2, with its warehouse
        {"2024/2", "502", 0, "9", 0},   // no listed order holds the material: the material's own
        {"", "502", 0, "2", 0},         // no orders: the lowest stock store of the company or of none
        {"", "503", 0, "9", 1},         // no stock there: the material's own warehouse
        {"", "500", 0, "1", 0},         // the material's warehouse is the company's
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.memo) + " " + c.material);
        // The memo is set before the material, because assigning the material runs the completion
        // that reads the orders.
        f->Memo_OrdemCompra->SetText(QString::fromLatin1(c.memo));
        atribui(f, "ProdutoPara", QString::fromLatin1(c.material));
        EXPECT_EQ(f->ordemCompraDireta, c.direta);
        EXPECT_EQ(s(f, "CodigoAlmoxarifado"), QString::fromLatin1(c.almox));
        EXPECT_EQ(int(n(f, "AplicacaoDireta")), c.aplicacao);
    }
    // The material button: a material stocked by itself becomes direct when a listed order of
    // the supplier has its type-2 request, and its distribution is calculated.
    QList<double> rateios;
    f->RxMemoryOrdemCompra->Open();
    f->OnCalculaRateioMaterial = [&](double m) { rateios << m; };
    // The order is entered in the orders dataset and in the memo as well, so the button finds it
    // in whichever of the two it reads.
    f->RxMemoryOrdemCompra->Append();
    f->RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA")->SetAsString(QStringLiteral("2"));
    f->RxMemoryOrdemCompra->Post();
    f->Memo_OrdemCompra->SetText(QStringLiteral("2024/2"));
    responde(f, 500);
    f->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(nullptr);
    // Material 500 is not flagged as direct itself, so the 1 comes from the request on the order.
    EXPECT_EQ(int(n(f, "AplicacaoDireta")), 1);
    EXPECT_EQ(rateios, QList<double>{500});
    EXPECT_TRUE(f->GBDistribuicao->isVisibleTo(f));
    // The distribution is narrowed to the row's material, so lines entered for other materials
    // stay out of sight.
    EXPECT_EQ(f->RxMDistribuicaoCusto->Filter(), QStringLiteral("ProdutoPara = 500"));
}

// ---------------------------------------------------------------------------------------------
// Validations and rate columns.

TEST_F(ImportacaoXmlGrade, ReductionAndRemittanceNote)
{
    Form *f = form();
    linha(f);
    // A reduction needs a situation that allows one: 020 and 070 do, 000 does not, and without a
    // situation there is nothing to reduce.
    const struct {
        const char *icms, *mensagem;
    } casos[] = {{"", "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!"},
                 {"000", "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!"},
                 {"020", ""},
                 {"070", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.icms);
        atribui(f, "IcmsPara", QString::fromLatin1(c.icms));
        grava(f);
        QVariant valor = 33.33;
        QString texto;
        {
            // Unattended, the same check raises its message where the interactive one shows a box
            // and returns false. The scope is closed before the interactive call.
            TImportacaoAutomatica automatica;
            EXPECT_EQ(erro([&] { f->cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(valor, texto); }), QString::fromUtf8(c.mensagem));
        }
        // Interactively: an error box, the reduction cleared, refused without a second message.
        dialogs->shown.clear();
        const bool aceito = f->cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(valor, texto);
        EXPECT_EQ(aceito, QString::fromUtf8(c.mensagem).isEmpty());
        EXPECT_TRUE(texto.isEmpty());
        EXPECT_EQ(dialogs->shown.size(), aceito ? 0u : 1u);
        if (!aceito) {
            EXPECT_EQ(dialogs->shown[0].text, QString::fromUtf8(c.mensagem));
            EXPECT_TRUE(f->RxMemoryData->FieldByName("ReducaoIcms")->IsNull());
            // The editor's own commit while the box is up says nothing more.
            EXPECT_FALSE(f->cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(valor, texto));
            EXPECT_EQ(dialogs->shown.size(), 1u);
            // The move to the ICMS column is queued and not done inside the check, so the event
            // loop has to run once before the current cell is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(f->cxGrid1DBBandedTableView1->currentIndex().column(), f->ColunaItens(QStringLiteral("IcmsPara")));
        }
        if (f->RxMemoryData->State() != TDataSetState::dsBrowse)
            grava(f);
    }

    // Remittance: a storage-remittance note of the supplier's client carrying the row's material.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (30, 'Frigorifico Modelo', 100)",
             "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET REMESSA_ARMAZENAGEM = 0",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) VALUES (901, 'Remessa para armazém', 1)",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) VALUES (902, 'Venda', 0)",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (801, 801, 'Sal', 500)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) "
             "VALUES (61, 4100, 'I', 901, 30, TO_DATE('01/03/2024', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) "
             "VALUES (62, 4101, 'I', 902, 30, TO_DATE('02/03/2024', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) "
             "VALUES (63, 4102, 'C', 901, 30, TO_DATE('03/03/2024', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (1, 61, 801)",
             "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (2, 61, 801)",
             "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (3, 62, 801)",
             "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (4, 63, 801)",
         })
        host(QString::fromUtf8(sql));
    atribui(f, "ProdutoPara", QStringLiteral("500"));
    responde(f, 4100);
    f->cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(nullptr);
    // Note 4100 has two items of the same product and must still be listed once. 4101 is out
    // because its category is not for storage, 4102 because its situation is 'C'.
    EXPECT_EQ(listados, QStringList{"4100"}) << "each note once, of a storage category, issued";
    // The row keeps both the note's number, 4100, and its sequence, 61. The sequence is filled by
    // the lookup and must follow the number.
    EXPECT_EQ(s(f, "SequencialNotaSaida"), QStringLiteral("61"));
    for (const char *nota : {"4101", "4102", "9999"}) {
        SCOPED_TRACE(nota);
        // A refusal keeps the old number on the row but empties the sequence. Assigning 4100 again
        // at the end of the pass looks the sequence up anew, so each bad note starts from the same
        // state.
        EXPECT_EQ(erro([&] { atribui(f, "NotaRemessa", QString::fromLatin1(nota)); }), QStringLiteral("Nota Remessa inválido ou não localizada."));
        EXPECT_EQ(s(f, "SequencialNotaSaida"), QString());
        EXPECT_EQ(s(f, "NotaRemessa"), QStringLiteral("4100"));
        atribui(f, "NotaRemessa", QStringLiteral("4100"));
    }
    EXPECT_EQ(s(f, "SequencialNotaSaida"), QStringLiteral("61"));
    atribui(f, "NotaRemessa", QString());
    // Emptying the number is allowed and takes the sequence away with it, without a message.
    EXPECT_EQ(s(f, "SequencialNotaSaida"), QString());
}

// Follows a tax code's effect on the row: whether it exists, which rates and base it brings, and
// whether the rate columns can then be typed in. The document type and the category's permission
// decide the last point together with the code's type.
TEST_F(ImportacaoXmlGrade, SituationChecksRatesAndRateColumns)
{
    Form *f = form();
    linha(f);
    TcxGridDBBandedTableView *v = f->cxGrid1DBBandedTableView1;
    auto editavel = [&](const char *campo, const char *banda) {
        // Matches the band's caption as well as the field name, so a field placed in more than one
        // band is found in the right one. A column that does not exist counts as a failure instead
        // of quietly reading as locked.
        for (int c = 0; c < int(v->Columns.size()); ++c)
            if (v->Columns[size_t(c)].FieldName == QLatin1String(campo) && v->Bands[size_t(v->Position(c).BandIndex)].Caption == QString::fromUtf8(banda))
                return v->Columns[size_t(c)].Editing;
        ADD_FAILURE() << campo;
        return false;
    };
    // A new row's five rates start at 0.
    for (const char *c : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"})
        EXPECT_EQ(s(f, c), QStringLiteral("0")) << c;
    // Unknown codes only while the load has finished.
    const std::pair<const char *, const char *> invalidos[] = {{"IcmsPara", "ICMS inválido."}, {"IpiPara", "IPI inválido."}, {"CofinsPara", "PIS/Cofins inválido."}};
    for (const auto &[campo, m] : invalidos) {
        const char *c = campo;  // clang before 16 cannot capture a structured binding
        // Neither 51 nor 55 is in any of the three seeded tables. The first is refused with the
        // checks on and the second accepted with them off, after which Cancel drops it from the
        // row.
        EXPECT_EQ(erro([&] { atribui(f, c, QStringLiteral("51")); }), QString::fromUtf8(m)) << c;
        f->Confere = false;
        EXPECT_EQ(erro([&] { atribui(f, c, QStringLiteral("55")); }), QString()) << c;
        f->Confere = true;
        f->RxMemoryData->Cancel();
    }
    // PIS/COFINS rates: non-cumulative first, cumulative next, 0 without either unless type 1.
    const struct {
        const char *cst;
        double antes, pis, cofins, base;
    } taxas[] = {{"50", 9, 1.65, 7.6, 100}, {"73", 9, 0.65, 3, 100}, {"70", 9, 0, 0, 0}, {"98", 9, 9, 9, 0}};
    // 50 has non-cumulative rates and 73 only cumulative ones, so both replace the 9 typed before
    // and set the base to the net value 100. 70 and 98 have no rates: 70, of type 2, forces 0,
    // while 98, of type 1, leaves the 9. In both cases the base stays 0.
    for (const auto &t : taxas) {
        SCOPED_TRACE(t.cst);
        // The old rates and a base of 0 are put in before the code, because the code's rule runs
        // on assignment and acts on what is there.
        atribui(f, "AliquotaPis", QString::number(t.antes));
        f->RxMemoryData->FieldByName("AliquotaCofins")->SetAsFloat(t.antes);
        f->RxMemoryData->FieldByName("BaseCalculoPIS")->SetAsFloat(0);
        atribui(f, "CofinsPara", QString::fromLatin1(t.cst));
        EXPECT_DOUBLE_EQ(n(f, "AliquotaPis"), t.pis);
        EXPECT_DOUBLE_EQ(n(f, "AliquotaCofins"), t.cofins);
        EXPECT_DOUBLE_EQ(n(f, "BaseCalculoPIS"), t.base) << "the base is the net value where a rate is given";
        grava(f);
    }
    // Rate columns: an NF-e locks them; a CT-e by the situation's type (1 unlocks, others zero and lock).
    atribui(f, "IcmsPara", QStringLiteral("000"));
    // Situation 000 is of type 1, which would open the column on a CT-e; on an NF-e it stays
    // locked all the same.
    EXPECT_FALSE(editavel("AliquotaIcms", "ICMS"));
    EXPECT_FALSE(editavel("AliquotaPis", "PIS/COFINS"));
    f->permiteAlterarAliqPISCOFINS = true;
    // 70 is of type 2 and still leaves the columns open, so the category's permission outweighs
    // the type.
    atribui(f, "CofinsPara", QStringLiteral("70"));
    EXPECT_TRUE(editavel("AliquotaPis", "PIS/COFINS")) << "the category lets the rates be typed";
    EXPECT_TRUE(editavel("AliquotaCofins", "PIS/COFINS"));
    // Withdrawn before the CT-e cases, so that there the type alone decides.
    f->permiteAlterarAliqPISCOFINS = false;
    grava(f);
    TipoDocumento = QStringLiteral("CTe");
    const struct {
        const char *campo, *codigo, *rate, *banda;
        bool abre;
    } cte[] = {{"IcmsPara", "000", "AliquotaIcms", "ICMS", true},      {"IcmsPara", "040", "AliquotaIcms", "ICMS", false},
               {"IpiPara", "00", "AliquotaIPI", "IPI", true},           {"IpiPara", "03", "AliquotaIPI", "IPI", false},
               {"CofinsPara", "50", "AliquotaCofins", "PIS/COFINS", true}, {"CofinsPara", "70", "AliquotaCofins", "PIS/COFINS", false}};
    for (const auto &c : cte) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.codigo);
        // A rate of 5 is entered before the code. A code that opens the column keeps it, and one
        // that locks it turns it into 0; PIS/COFINS 50 is the exception, as it brings its own 7.6.
        atribui(f, c.rate, QStringLiteral("5"));
        atribui(f, c.campo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(editavel(c.rate, c.banda), c.abre);
        EXPECT_DOUBLE_EQ(n(f, c.rate), c.abre ? (QLatin1String(c.campo) == QLatin1String("CofinsPara") ? 7.6 : 5) : 0);
        grava(f);
    }
    // Only the COFINS column was checked in the loop; the last code, 70, must have locked the PIS
    // column too.
    EXPECT_FALSE(editavel("AliquotaPis", "PIS/COFINS")) << "the switch acts on both PIS and COFINS";
}

TEST_F(ImportacaoXmlGrade, TheFormatColumnShowsItsListsText)
{
    Form *f = form();
    // Fills the column's list and is called before the texts are read, since the cell's text is
    // looked up there by the stored value.
    f->CarregaFormatoST();
    linha(f);
    const int c = f->ColunaItens(QStringLiteral("FORMATO_ICMS_ST_RETIDO"));
    ASSERT_GE(c, 0);
    TcxGridDBColumn &col = f->cxGrid1DBBandedTableView1->Columns[size_t(c)];
    // The list has an empty entry ahead of the two formats, so the choice can be taken back.
    ASSERT_EQ(col.LookupItems.size(), 3u);
    EXPECT_TRUE(col.LookupItems[0].second.isEmpty());
    const struct {
        const char *valor, *texto;
    } casos[] = {{"1", "ICMS Retido por ST"}, {"2", "ICMS/ST Apurado no Momento da Entrada no Estabelecimento"}, {"", ""}};
    for (const auto &k : casos) {
        atribui(f, "FORMATO_ICMS_ST_RETIDO", QString::fromLatin1(k.valor));
        grava(f);
        // The row stores the short value "1" and the cell shows "ICMS Retido por ST"; an empty
        // value shows as an empty cell.
        EXPECT_EQ(f->cxGrid1DBBandedTableView1->ViewCellText(0, c), QString::fromUtf8(k.texto)) << k.valor;
    }
}

// The mode depends on the entry date compared with a start date in the configuration, and it can
// be switched on and off again on the same form.
TEST_F(ImportacaoXmlGrade, AutomaticModeBeforeAndOnItsStartDate)
{
    Form *f = form();
    TcxGridDBBandedTableView *v = f->cxGrid1DBBandedTableView1;
    const int cfop = f->ColunaItens(QStringLiteral("CfopPara"));
    const int cofinsDe = f->ColunaItens(QStringLiteral("CofinsDe"));
    host(QStringLiteral("DELETE FROM NOVRA.CONFIG_NOVRA"));
    // The start carries a time, 15:30, while the entry date has none. 10/03/2024 must already
    // count as started, so the comparison goes by the day; with the time included, midnight would
    // be before the start.
    host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA, INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (1, TO_DATE('10/03/2024 15:30', 'DD/MM/YYYY HH24:MI'))"));
    const struct {
        const char *data;
        bool modo;
    } casos[] = {{"09/03/2024", false}, {"10/03/2024", true}, {"11/03/2024", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.data);
        f->edt_Data->setText(QString::fromLatin1(c.data));
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        EXPECT_EQ(f->vImpostoEntradaAutomatico, c.modo);
        EXPECT_EQ(f->btnVisualizaRegrasImpostos->isVisibleTo(f), c.modo);
        // In the automatic mode the cursor no longer enters the tax columns, neither the own CFOP
        // nor the supplier's COFINS code; leaving the mode gives both back.
        EXPECT_EQ(v->Columns[size_t(cfop)].Focusing, !c.modo);
        EXPECT_EQ(v->Columns[size_t(cofinsDe)].Focusing, !c.modo);
    }
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL"));
    // The entry date is still 11/03/2024, which had the mode on, so the change comes from the
    // missing start date alone.
    f->HabilitaDesabilitaImpostoEntradaAutomatico();
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->isVisibleTo(f));
}

TEST_F(ImportacaoXmlGrade, FieldRulesFireOnAssignmentByCodeAsOnTyping)
{
    // The same value typed into the grid's cell and assigned by code gives the same row.
    Form *f = form();
    // Two identical rows, one to be filled through the grid and the other by code, so that any
    // difference at the end comes from the way of entry.
    linha(f, QStringLiteral("5102"), 4, QStringLiteral("UN"));
    linha(f, QStringLiteral("5102"), 4, QStringLiteral("UN"));
    f->RxMemoryData->First();
    TcxGridDBBandedTableView *v = f->cxGrid1DBBandedTableView1;
    // SetCellValue stands for the typing and reports whether the value was accepted. The material
    // goes in before the CFOP in both rows, so the completion has the same starting point.
    ASSERT_TRUE(v->SetCellValue(0, f->ColunaItens(QStringLiteral("ProdutoPara")), QStringLiteral("500")));
    ASSERT_TRUE(v->SetCellValue(0, f->ColunaItens(QStringLiteral("CfopPara")), QStringLiteral("1102")));
    if (f->RxMemoryData->State() != TDataSetState::dsBrowse)
        grava(f);
    f->RxMemoryData->Next();
    atribui(f, "ProdutoPara", QStringLiteral("500"));
    atribui(f, "CfopPara", QStringLiteral("1102"));
    grava(f);
    QStringList linhas[2];
    for (int r = 0; r < 2; ++r)
        for (const char *c : {"ProdutoPara", "DescricaoProdutoPara", "UnidadeMaterial", "FatorConversao", "QuantidadeConvertida", "CodigoAlmoxarifado", "CfopPara"})
            linhas[r] << v->ViewCellText(r, f->ColunaItens(QString::fromLatin1(c)));
    // Compares the texts the grid shows, so both the stored values and their formatting must
    // agree.
    EXPECT_EQ(linhas[0], linhas[1]);
    // Two empty rows would also be equal; the description proves that the completion really ran.
    EXPECT_EQ(linhas[0][1], QStringLiteral("Sal grosso"));
    // A refused value typed into a cell: the box with the message, the cell keeps the old value.
    EXPECT_FALSE(v->SetCellValue(1, f->ColunaItens(QStringLiteral("CfopPara")), QStringLiteral("2102")));
    // The supplier's CFOP 5102 rules out 2102, so the cell must fall back to the 1102 assigned by
    // code before.
    EXPECT_EQ(v->ViewCellText(1, f->ColunaItens(QStringLiteral("CfopPara"))), QStringLiteral("1102"));
}

}  // namespace
