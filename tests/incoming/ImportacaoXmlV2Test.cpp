// The import form for NF-e 3.10 and CT-e 2.00 on the received documents of
// tests/bindings/fixtures: its openers (a double of the intake dialog, the unattended driver of
// the multi-CT-e workflow), the binding and its refusals, the load of header, entity, payables and
// carried documents, the automatic entry-tax mode, the divergence report and the DANFE preview
// against the document-manager simulator.
#include "ChaveAcessoCasos.h"
#include "ManagerEdocSimulator.h"
#include "ModuleFixture.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Menus.h"
#include "print/PageDocument.h"
#include "xml/XmlDom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

QByteArray arquivo(const char *nome)
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The landed NF-e fixtures' Ids carry no valid check digit: the preview's key gets its own.
QString comDigito(QString xml, QString *chave = nullptr)
{
    static const QRegularExpression id(QStringLiteral("Id=\"NFe([0-9]+)\""));
    const QRegularExpressionMatch m = id.match(xml);
    const QString c43 = (m.captured(1) + QString(43, QLatin1Char('0'))).left(43);
    const QString c44 = c43 + QString::number(chaves::digito(c43));
    xml.replace(m.capturedStart(1), m.capturedLength(1), c44);
    if (chave)
        *chave = c44;
    return xml;
}

QString erro(const std::function<void()> &f) { return ErroDoPasso(f); }

// The fixtures' issuers, their CNPJ stored formatted; company 1 with the fixtures' recipient.
class ImportacaoXmlV2 : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 // The NF-e issuer, a Simples Nacional supplier.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA, SIMPLES_NACIONAL) "
                 "VALUES (100, 'Frigorifico Pantanal', '12.345.678/0001-95', 'MS', 1, 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (10, 'Frigorifico Pantanal Ltda', 100, '12345678000195')",
                 // The rural producer, by CPF, a final-consumer client.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (101, 'Joao da Silva', '123.456.789-09', 'MS', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (11, 'Joao da Silva', 101, '12345678909')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CONSUMIDOR_FINAL) VALUES (30, 'Joao da Silva', 101, 1)",
                 // The issuer of the rare groups, neither.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (102, 'Comercial Rara', '99.888.777/0001-66', 'MS', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (12, 'Comercial Rara Ltda', 102, '99888777000166')",
                 // The CT-e's carrier.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (13, 'Transfrio Logistica', 103, '11222333000144')",
                 // The firm's own NF-e that a CT-e carries.
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO) "
                 "VALUES (1, 1, '35130598765432000110550010000456781004567812', '1', 45678, TO_DATE('17/05/2013', 'DD/MM/YYYY'))",
             })
            host(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
        ModuleFixture::TearDown();
    }
    // Steps 1 to 4 of every opener: create, company and kind, the text as one line, bind.
    template <class F = Form>
    F *cria(const QByteArray &xml, const QString &especie)
    {
        F *f = CreateForm<F>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        f->CodigoEmpresa = 1;
        f->nEspecie = especie;
        f->CarregaTextoXML(QString::fromUtf8(xml));
        f->ExecutaWS(especie);
        return f;
    }
    // The intake's steps 1 to 4: the form owned by the dialog, which releases it after its modal loop.
    static Form *pelaEntrada(QWidget &intake, const char *nome, const QString &especie)
    {
        auto *f = new Form(&intake);
        f->Create();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = f;
        f->CodigoEmpresa = 1;
        f->nEspecie = especie;
        f->CarregaTextoXML(QString::fromUtf8(arquivo(nome)));
        f->ExecutaWS(especie);
        return f;
    }
    Form *carrega(const QByteArray &xml, const QString &especie)
    {
        Form *f = cria(xml, especie);
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        f->CarregaDadosNotaFiscal();
        return f;
    }
    struct Titulo {
        double fornecedor;
        QVariant valor;
        QString numero, vencimento;
        int sequencial, aprovado;
    };
    static std::vector<Titulo> titulos(Form *f)
    {
        std::vector<Titulo> out;
        TDataSet *t = f->RxMTitulos;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back({t->FieldByName("Fornecedor")->AsFloat(), t->FieldByName("Valor")->Value(), t->FieldByName("NumeroDuplicata")->AsString(),
                           t->FieldByName("DataVencimento")->AsDateTime().date().toString("dd/MM/yyyy"), t->FieldByName("Sequencial")->AsInteger(),
                           t->FieldByName("Aprovado")->AsInteger()});
        return out;
    }
    std::vector<QPointer<Form>> forms;
};

// ---- Openers and binding --------------------------------------------------------------------

// The intake dialog's part for an NF-e 3.10: bind, read the issuer and find its supplier, show
// modally (the show loads), release; "&Sair" ends the modal loop and frees the form.
TEST_F(ImportacaoXmlV2, TheIntakeDialogOpensAnNFe310WhichLoadsOnShowAndIsFreedOnSair)
{
    ScopedModal modal;
    QWidget intake;
    Form *f = pelaEntrada(intake, "nfe310_frigorifico.xml", QStringLiteral("NFE"));
    EXPECT_EQ(f->CNPJEmitente, QStringLiteral("12345678000195"));
    EXPECT_EQ(f->CNPJDestinatario, QStringLiteral("98765432000110"));
    f->codigo_fornecedor = hostScalar(QStringLiteral("SELECT F.CODIGO_FORNECEDOR FROM NOVRA_MAT.FORNECEDOR F JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
                                                     "F.ID_ENTIDADE WHERE NOVRA.SO_NUMERO(E.CNPJ_CPF) = '%1'")
                                          .arg(f->CNPJEmitente))
                               .toDouble();
    ASSERT_EQ(f->codigo_fornecedor, 10);
    QString remetente;
    bool carregado = false;
    modal->expect([&](TForm *shown) {
        auto *g = static_cast<Form *>(shown);
        remetente = g->L_Remetente->Caption();
        carregado = g->Confere;
        g->B_Sair->click();
        return mrCancel;
    });
    QPointer<Form> vivo = f;
    f->ShowModal();
    EXPECT_EQ(remetente, QStringLiteral("Frigorifico Pantanal"));
    EXPECT_TRUE(carregado);
    EXPECT_EQ(f->vTipoDocumento, QStringLiteral("NFe"));
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
}

// A CT-e file through the intake: no supplier check, codigo_fornecedor stays 0 and the load finds
// the carrier by its CNPJ; Esc closes the form.
TEST_F(ImportacaoXmlV2, TheIntakeOpensACTe200AndEscClosesIt)
{
    ScopedModal modal;
    QWidget intake;
    Form *f = pelaEntrada(intake, "cte200_normal.xml", QStringLiteral("CTE"));
    EXPECT_EQ(f->codigo_fornecedor, 0);
    QString remetente;
    modal->expect([&](TForm *shown) {
        remetente = static_cast<Form *>(shown)->L_Remetente->Caption();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(shown, &esc);
        return mrCancel;
    });
    QPointer<Form> vivo = f;
    f->ShowModal();
    EXPECT_EQ(remetente, QStringLiteral("Transfrio"));
    EXPECT_EQ(f->codFornec, 13);
    f->Release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
}

// The document kind is each form's own: an unattended CT-e import leaves the kind of an NF-e
// form the user has open.
TEST_F(ImportacaoXmlV2, EachFormKeepsItsOwnDocumentKind)
{
    Form *aberto = carrega(arquivo("nfe310_frigorifico.xml"), QStringLiteral("NFE"));
    {
        const TImportacaoAutomatica automatica;
        Form *cte = carrega(arquivo("cte200_normal.xml"), QStringLiteral("CTE"));
        EXPECT_EQ(cte->vTipoDocumento, QStringLiteral("CTe"));
    }
    EXPECT_EQ(aberto->vTipoDocumento, QStringLiteral("NFe"));
}

// The multi-CT-e workflow's driver never shows the form: inside 13A's unattended scope it binds,
// shows, sets the dates and the category and saves; a box is the error; the scope resets.
class Desacompanhado : public Form {
public:
    using Form::Form;
    QStringList passos;
    void edt_CategoriaEntradaExit(QObject *) { passos << QStringLiteral("categoria:") + edt_CategoriaEntrada->text(); }
    void B_GravaClick(QObject *) override { passos << QStringLiteral("grava"); }
};

TEST_F(ImportacaoXmlV2, TheUnattendedDriverRunsTheRoadWithNoBoxAndABoxBecomesTheError)
{
    ScopedDialogs dialogs;  // an unexpected box fails the test
    {
        const TImportacaoAutomatica automatica;
        auto *f = cria<Desacompanhado>(arquivo("cte200_normal.xml"), QStringLiteral("CTE"));
        f->nChaveAcesso = QStringLiteral("35130511222333000144570010000043211123456789");
        f->FormShow();
        f->edt_DataEmi->setText(QStringLiteral("20/05/2013"));
        f->edt_Data->setText(QStringLiteral("21/05/2013"));
        f->edt_CategoriaEntrada->SetText(QStringLiteral("3"));
        f->edt_CategoriaEntradaExit(f);
        f->B_GravaClick(f);
        EXPECT_EQ(f->passos, QStringList({QStringLiteral("categoria:3"), QStringLiteral("grava")}));
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->Confere);
        delete f;
    }
    EXPECT_TRUE(dialogs->shown.empty());
    // An issuer nobody knows: the box's text is the error, and the scope is reset after it.
    host("DELETE FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 13");
    host("DELETE FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = 103");
    {
        const TImportacaoAutomatica automatica;
        auto *f = cria<Desacompanhado>(arquivo("cte200_normal.xml"), QStringLiteral("CTE"));
        EXPECT_EQ(erro([&] { f->FormShow(); }), QStringLiteral("Entidade não cadastrada"));
        EXPECT_FALSE(f->Confere);
    }
    EXPECT_FALSE(ImportacaoAutomatica);
    EXPECT_TRUE(dialogs->shown.empty());
    // Interactive, the box is shown and the load stops silently.
    Form *g = cria(arquivo("cte200_normal.xml"), QStringLiteral("CTE"));
    EXPECT_THROW(g->FormShow(), EAbort);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Entidade não cadastrada"));
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Importação XML"));
    EXPECT_FALSE(g->Confere);
}

// Only this form's layouts bind; the kind is "NFE" exactly; a wrong root or a text that is no
// XML fails with the platform's message.
TEST_F(ImportacaoXmlV2, BindingTakesOnlyItsLayoutsAndTheExactKind)
{
    const QString versao = Form::MensagemVersaoNaoSuportada();
    EXPECT_EQ(versao, QStringLiteral("Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!"));
    QByteArray cte400 = arquivo("cte200_normal.xml");
    cte400.replace("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"2.00\">", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">");
    QByteArray nfe400 = arquivo("nfe310_frigorifico.xml");
    nfe400.replace("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\">", "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">");
    const struct {
        QByteArray xml;
        const char *especie;
        QString erro;
    } casos[] = {
        {arquivo("nfe310_frigorifico.xml"), "NFE", QString()},
        {arquivo("cte200_normal.xml"), "CTE", QString()},
        {cte400, "CTE", versao},
        {nfe400, "NFE", versao},
        {arquivo("nfe310_frigorifico.xml"), "CTE", versao},  // an NF-e read as a CT-e
        // A root in another namespace.
        {QByteArrayLiteral("<cteProc xmlns=\"http://example.com/cte\" versao=\"2.00\"><CTe/></cteProc>"), "CTE", QStringLiteral("Interface not supported")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.xml.left(120).toStdString());
        EXPECT_EQ(erro([&] { cria(c.xml, QString::fromLatin1(c.especie)); }), c.erro);
    }
    // "NFe" is not "NFE": a CT-e binds.
    Form *f = cria(arquivo("cte200_normal.xml"), QStringLiteral("NFe"));
    EXPECT_TRUE(f->DocXMLCTe != nullptr);
    EXPECT_TRUE(f->DocXML == nullptr);
    EXPECT_EQ(f->CNPJEmitente, QStringLiteral("11222333000144"));
    // A text that is no XML: the parse error, nothing bound.
    Form *g = CreateForm<Form>();
    forms.push_back(g);
    g->CarregaTextoXML(QStringLiteral("isto não é XML"));
    const QString parse = erro([&] { g->ExecutaWS(QStringLiteral("NFE")); });
    EXPECT_FALSE(parse.isEmpty());
    EXPECT_NE(parse, versao);
    EXPECT_TRUE(g->DocXML == nullptr);
    // A recipient by CPF and a producer issuing by CPF.
    Form *p = cria(arquivo("nfe310_produtor_rural.xml"), QStringLiteral("NFE"));
    EXPECT_EQ(p->CNPJEmitente, QStringLiteral("12345678909"));
    EXPECT_EQ(p->CNPJDestinatario, QStringLiteral("98765432100"));
}

// ---- Loading --------------------------------------------------------------------------------

TEST_F(ImportacaoXmlV2, AnNFe310LoadsItsHeaderTheLastVolumeAndItsDupRows)
{
    QByteArray xml = arquivo("nfe310_frigorifico.xml");
    xml.replace("<nDup>4567/1</nDup>", "<nDup>4567/1-ABC</nDup>");  // longer than the field's 7
    Form *f = carrega(xml, QStringLiteral("NFE"));
    EXPECT_EQ(f->XMLDocument1->SourceXML(), QString::fromUtf8(xml));
    EXPECT_EQ(f->ChaveAcessoNFe, QStringLiteral("NFe50160312345678000195550010000045671456789012"));
    EXPECT_EQ(f->DataEmissao, QStringLiteral("10/03/2016"));
    EXPECT_EQ(f->L_Documento->Caption(), QStringLiteral("4567"));
    EXPECT_EQ(f->L_Valor->Caption(), QStringLiteral("32323.25"));
    EXPECT_EQ(f->L_Remetente->Caption(), QStringLiteral("Frigorifico Pantanal"));
    EXPECT_EQ(f->edt_DataEmi->text(), QStringLiteral("10/03/2016"));
    EXPECT_FALSE(f->edt_DataEmi->isEnabled());
    // The third vol gives the weights and the kind.
    EXPECT_EQ(f->PesoBruto, QStringLiteral("308.000"));
    EXPECT_EQ(f->PesoLiquido, QStringLiteral("300.000"));
    EXPECT_EQ(f->EspVol, QStringLiteral("PACOTE"));
    EXPECT_EQ(f->codFornec, 10);
    EXPECT_EQ(f->EnquadramentoFornecedorDescricao, QStringLiteral("Simples Nacional"));
    EXPECT_EQ(f->EnquadramentoClienteDescricao, QStringLiteral("Simples Nacional"));
    const std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 3u);
    const struct {
        const char *numero, *vencimento;
        double valor;
    } esperado[] = {{"4567/1-", "09/04/2016", 10774.41}, {"4567/2", "09/05/2016", 10774.42}, {"4567/3", "08/06/2016", 10774.42}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].numero, QString::fromLatin1(esperado[i].numero));
        EXPECT_EQ(t[i].vencimento, QString::fromLatin1(esperado[i].vencimento));
        EXPECT_DOUBLE_EQ(t[i].valor.toDouble(), esperado[i].valor);
        EXPECT_EQ(t[i].sequencial, int(i) + 1);
        EXPECT_EQ(t[i].fornecedor, 10);
        EXPECT_EQ(t[i].aprovado, 0);
    }
    // An NF-e shows the orders and the preview, not the carried documents nor the payables' buttons.
    EXPECT_FALSE(f->btnPreview->isHidden());
    EXPECT_FALSE(f->Memo_OrdemCompra->isHidden());
    EXPECT_TRUE(f->grpDocReferenciados->isHidden());
    EXPECT_TRUE(f->pTituloPagar->isHidden());
    EXPECT_TRUE(f->Confere);
    EXPECT_FALSE(f->lbPreenchimento->isHidden());
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 0);
}

TEST_F(ImportacaoXmlV2, TheEntityByCPFByFormattedCNPJOrBySupplierCodeAndItsRegime)
{
    Form *p = carrega(arquivo("nfe310_produtor_rural.xml"), QStringLiteral("NFE"));
    EXPECT_EQ(p->codFornec, 11);
    EXPECT_EQ(p->L_Remetente->Caption(), QStringLiteral("Joao da Silva"));
    EXPECT_EQ(p->EnquadramentoClienteDescricao, QStringLiteral("Consumidor"));
    EXPECT_EQ(p->EnquadramentoFornecedorDescricao, QStringLiteral("Nulo"));
    Form *r = carrega(arquivo("nfe310_grupos_raros.xml"), QStringLiteral("NFE"));
    EXPECT_EQ(r->codFornec, 12);
    EXPECT_EQ(r->EnquadramentoClienteDescricao, QStringLiteral("Nulo"));
    ASSERT_EQ(titulos(r).size(), 1u);
    EXPECT_DOUBLE_EQ(titulos(r)[0].valor.toDouble(), 1707.61);
    EXPECT_EQ(r->EspVol, QStringLiteral("PALETE"));
    // The opener's supplier code wins over the CNPJ.
    Form *c = cria(arquivo("nfe310_grupos_raros.xml"), QStringLiteral("NFE"));
    c->codigo_fornecedor = 11;
    c->CarregaDadosNotaFiscal();
    EXPECT_EQ(c->L_Remetente->Caption(), QStringLiteral("Joao da Silva"));
    EXPECT_EQ(titulos(c)[0].fornecedor, 11);
}

TEST_F(ImportacaoXmlV2, ACTe200LoadsItsBillElementByElementAndTheNotesItCarries)
{
    Form *f = carrega(arquivo("cte200_normal.xml"), QStringLiteral("CTE"));
    EXPECT_EQ(f->vTipoDocumento, QStringLiteral("CTe"));
    EXPECT_EQ(f->ChaveAcessoNFe, QStringLiteral("35130511222333000144570010000043211123456789"));  // the 47-character Id less "CTe"
    EXPECT_EQ(f->NumeroNota, QStringLiteral("4321"));
    EXPECT_EQ(f->Especie, QStringLiteral("57"));
    EXPECT_EQ(f->PesoBruto, QStringLiteral("0"));
    EXPECT_TRUE(f->PlacaTransporte.isEmpty());
    EXPECT_TRUE(f->btnPreview->isHidden());
    EXPECT_FALSE(f->grpDocReferenciados->isHidden());
    EXPECT_FALSE(f->pTituloPagar->isHidden());
    EXPECT_TRUE(f->sbInserirTitulo->isEnabled());
    // fat followed by two dup: three rows on the CT-e's number and issue date (20/05/2013), counted
    // from 1, the fat's with its vOrig, the dup's without value (a dup has no vOrig).
    const std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 3u);
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].numero, QStringLiteral("4321")) << i;
        EXPECT_EQ(t[i].vencimento, QStringLiteral("20/05/2013")) << i;
        EXPECT_EQ(t[i].sequencial, int(i) + 1) << i;
        EXPECT_EQ(t[i].aprovado, 0) << i;
        EXPECT_EQ(t[i].fornecedor, 13) << i;
    }
    EXPECT_DOUBLE_EQ(t[0].valor.toDouble(), 3850.75);
    EXPECT_TRUE(t[1].valor.isNull());
    EXPECT_TRUE(t[2].valor.isNull());
    // The two infNF, species by model.
    TDataSet *d = f->RxMemoryDocRelacionados;
    ASSERT_EQ(d->RecordCount(), 2);
    d->First();
    EXPECT_EQ(d->FieldByName("especie")->AsString(), QStringLiteral("NF"));
    EXPECT_EQ(d->FieldByName("Mod")->AsString(), QStringLiteral("01"));
    EXPECT_EQ(d->FieldByName("Nota")->AsFloat(), 77001);
    EXPECT_EQ(d->FieldByName("DataEmissao")->AsString(), QStringLiteral("19/05/2013"));
    EXPECT_EQ(d->FieldByName("serie")->AsString(), QStringLiteral("2"));
    d->Next();
    EXPECT_EQ(d->FieldByName("especie")->AsString(), QStringLiteral("NFP"));
}

// Written here: a bill without dup, two carried NF-e (one the firm's own), no issue date and an
// Id that is not 47 characters long.
TEST_F(ImportacaoXmlV2, ACTeWithABillOnlyCarriedNFesAndNoIssueDate)
{
    QString xml = QString::fromUtf8(arquivo("cte200_normal.xml"));
    const QRegularExpression infDoc(QStringLiteral("<infDoc>.*</infDoc>"), QRegularExpression::DotMatchesEverythingOption);
    xml.replace(infDoc, QStringLiteral("<infDoc><infNFe><chave>35130598765432000110550010000456781004567812</chave></infNFe>"
                                       "<infNFe><chave>35130544555666000177550010000000011000000015</chave></infNFe></infDoc>"));
    const QRegularExpression dups(QStringLiteral("</fat>.*</cobr>"), QRegularExpression::DotMatchesEverythingOption);
    xml.replace(dups, QStringLiteral("</fat></cobr>"));
    Form *f = carrega(xml.toUtf8(), QStringLiteral("CTE"));
    const std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_DOUBLE_EQ(t[0].valor.toDouble(), 3850.75);  // fat/vOrig
    EXPECT_EQ(t[0].numero, QStringLiteral("4321"));
    EXPECT_EQ(t[0].vencimento, QStringLiteral("20/05/2013"));
    TDataSet *d = f->RxMemoryDocRelacionados;
    ASSERT_EQ(d->RecordCount(), 2);
    d->First();
    EXPECT_EQ(d->FieldByName("chaveacesso")->AsString(), QStringLiteral("35130598765432000110550010000456781004567812"));
    EXPECT_EQ(d->FieldByName("Nota")->AsFloat(), 45678);
    EXPECT_EQ(d->FieldByName("serie")->AsString(), QStringLiteral("1"));
    EXPECT_EQ(d->FieldByName("DataEmissao")->AsString(), QStringLiteral("17/05/2013"));
    d->Next();
    EXPECT_EQ(d->FieldByName("especie")->AsString(), QStringLiteral("NFe"));
    EXPECT_EQ(d->FieldByName("Mod")->AsString(), QStringLiteral("NFe"));
    EXPECT_TRUE(d->FieldByName("Nota")->IsNull());
    EXPECT_TRUE(d->FieldByName("serie")->AsString().isEmpty());
    EXPECT_TRUE(d->FieldByName("DataEmissao")->AsString().isEmpty());

    // No dhEmi, and a bill without dup: the issue date is left for the user; a due date that is
    // no date stops the load.
    QString semData = xml;
    semData.replace(QRegularExpression(QStringLiteral("<dhEmi>[^<]*</dhEmi>")), QString());
    semData.replace(QStringLiteral("Id=\"CTe35130511222333000144570010000043211123456789\""), QStringLiteral("Id=\"35130511222333000144570010000043211123456789\""));
    Form *g = cria(semData.toUtf8(), QStringLiteral("CTE"));
    EXPECT_FALSE(erro([&] { g->CarregaDadosNotaFiscal(); }).isEmpty());
    EXPECT_TRUE(g->edt_DataEmi->text().isEmpty());
    EXPECT_TRUE(g->edt_DataEmi->isEnabled());
    EXPECT_EQ(g->ChaveAcessoNFe, QStringLiteral("35130511222333000144570010000043211123456789"));
}

// ---- Automatic freight ----------------------------------------------------------------------

TEST_F(ImportacaoXmlV2, AutomaticFreightInstalmentsSumToTheTotal)
{
    if (hostScalar("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA").toInt() == 0)
        host("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (1)");
    host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
    host("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE) VALUES (8, 'Frete', 1, 1)");
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, ID_TRANSP_PARAMETROS_REGRAS, "
         "CRITERIO_APROVACAO_PARCELAS) VALUES (7, 'Transfrio', 103, 40, 'S')");
    auto regras = [this](std::initializer_list<std::tuple<int, double, int>> linhas) {
        host("DELETE FROM NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS");
        for (const auto &[numero, percentual, dias] : linhas)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) "
                                "VALUES (40, %1, %2, %3)")
                     .arg(numero)
                     .arg(percentual, 0, 'f', 2)
                     .arg(dias));
    };
    auto carregaFrete = [this](const char *total) {
        QByteArray xml = arquivo("cte200_normal.xml");
        xml.replace("<vTPrest>3850.75</vTPrest>", QByteArray("<vTPrest>") + total + "</vTPrest>");
        Form *f = cria(xml, QStringLiteral("CTE"));
        f->SetSeqCategoriaEntrada(8);
        f->CarregaDadosNotaFiscal();
        return f;
    };
    // 40/60 % of 100.01 under "S": 40.00 and the remainder 60.01; the first approved.
    regras({{2, 60, 60}, {1, 40, 30}});
    Form *f = carregaFrete("100.01");
    std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].valor.toDouble(), 40.00);
    EXPECT_DOUBLE_EQ(t[1].valor.toDouble(), 60.01);
    EXPECT_EQ(t[0].aprovado, 1);
    EXPECT_EQ(t[1].aprovado, 0);
    EXPECT_EQ(t[0].vencimento, QStringLiteral("19/06/2013"));  // 20/05/2013 + 30
    EXPECT_EQ(t[1].vencimento, QStringLiteral("19/07/2013"));  // + 60
    EXPECT_EQ(t[0].numero, QStringLiteral("4321"));
    EXPECT_FALSE(f->sbInserirTitulo->isEnabled());

    // Three of 33.33 % on 100.00 without "S": 33.33, 33.33 and the remainder 33.34, none approved.
    host("UPDATE NOVRA_VEN.TRANSPORTADORA SET CRITERIO_APROVACAO_PARCELAS = NULL");
    regras({{1, 33.33, 10}, {2, 33.33, 20}, {3, 33.33, 30}});
    t = titulos(carregaFrete("100.00"));
    ASSERT_EQ(t.size(), 3u);
    const double esperado[] = {33.33, 33.33, 100.00 - 33.33 - 33.33};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(t[i].valor.toDouble(), esperado[i], 1e-9);
        EXPECT_EQ(t[i].aprovado, 0);
    }
    // A share on a half cent goes away from zero: 50 % of 200.25 = 100.125 -> 100.13.
    regras({{1, 50, 10}, {2, 50, 20}});
    t = titulos(carregaFrete("200.25"));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].valor.toDouble(), 100.13);
    EXPECT_DOUBLE_EQ(t[1].valor.toDouble(), 100.12);
    // A rule set without instalment rows: one title of the whole total.
    regras({});
    t = titulos(carregaFrete("100.01"));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_DOUBLE_EQ(t[0].valor.toDouble(), 100.01);
    EXPECT_EQ(t[0].vencimento, QStringLiteral("20/05/2013"));
}

// ---- Automatic entry taxes ------------------------------------------------------------------

TEST_F(ImportacaoXmlV2, TheEntryTaxModeFollowsTheEntryDateAndTheStart)
{
    if (hostScalar("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA").toInt() == 0)
        host("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (1)");
    host("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    Form *f = carrega(arquivo("nfe310_frigorifico.xml"), QStringLiteral("NFE"));
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
    EXPECT_TRUE(f->btnVisualizaRegrasImpostos->isHidden());

    host("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/03/2016', 'DD/MM/YYYY')");
    const struct {
        const char *entrada;
        bool automatico;
    } casos[] = {{"", false}, {"29/02/2016", false}, {"01/03/2016", true}, {"10/03/2016", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        f->edt_Data->setText(QString::fromLatin1(c.entrada));
        f->edt_DataPropertiesEditValueChanged();
        EXPECT_EQ(f->vImpostoEntradaAutomatico, c.automatico);
        EXPECT_EQ(f->btnVisualizaRegrasImpostos->isHidden(), !c.automatico);
        EXPECT_EQ(f->vDataImpostoEntradaAutomatico.toDateTime().date(), QDate(2016, 3, 1));
    }
    // The hint shows while the date is empty or the category is 0.
    f->edt_CategoriaEntrada->SetText(QStringLiteral("1"));
    f->edt_DataPropertiesChange();
    EXPECT_TRUE(f->lbPreenchimento->isHidden());
    f->edt_Data->setText(QString());
    EXPECT_FALSE(f->lbPreenchimento->isHidden());
}

// The twelve tax columns keep whether the user may edit them; only the open editor follows.
TEST_F(ImportacaoXmlV2, TheTaxColumnsKeepTheirEditingWhateverTheMode)
{
    Form *f = carrega(arquivo("nfe310_frigorifico.xml"), QStringLiteral("NFE"));
    TcxGridDBBandedTableView *v = f->cxGrid1DBBandedTableView1;
    const struct {
        const char *campo;
        bool editavel;
    } colunas[] = {{"CfopPara", true}, {"IcmsPara", true}, {"AliquotaIcms", true}, {"IpiPara", true}, {"AliquotaIPI", true}, {"CofinsPara", true},
                   {"AliquotaPis", true}, {"AliquotaCofins", true}, {"CfopDe", false}, {"IcmsDe", false}, {"IpiDe", false}, {"CofinsDe", false}};
    // One item row on which the editors open.
    TDataSet *d = f->RxMemoryData;
    d->Append();
    d->FieldByName(QStringLiteral("ProdutoDe"))->SetAsString(QStringLiteral("001"));
    d->Post();
    v->setCurrentIndex(v->model()->index(0, 0));
    for (const bool automatico : {true, false}) {
        f->vImpostoEntradaAutomatico = automatico;
        f->HabilitaDesabilitaColunasImpostoAuto();
        for (const auto &c : colunas) {
            const int i = f->ColunaItens(QString::fromLatin1(c.campo));
            ASSERT_GE(i, 0) << c.campo;
            EXPECT_EQ(v->Columns[size_t(i)].Editing, c.editavel) << c.campo;
        }
        // Without the mode the last editable of the twelve holds the cell.
        if (!automatico)
            EXPECT_EQ(v->currentIndex().column(), f->ColunaItens(QStringLiteral("AliquotaCofins")));
        else
            EXPECT_EQ(v->currentIndex().column(), 0);
    }
}

// ---- Divergence report ----------------------------------------------------------------------

// Expected text written from the layout: the title, "Empresa:" and the company, the five column
// titles; one line per divergence; the footer's system name, "Usuário: " + the database user.
TEST_F(ImportacaoXmlV2, TheDivergenceReportIsTheSharedOneForThisFormsCompany)
{
    host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (2, 'Filial Dois', '98.765.432/0002-00', 'MS')");
    host("INSERT INTO NOVRA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, 'NF-e nao consta na base')");
    host("INSERT INTO NOVRA_MAT.DIVERGENCIA_XML (CHAVE_NFE, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CODIGO_RETORNO_SEFAZ) "
         "VALUES ('50160312345678000195550010000045671456789012', 2, TRUNC(SYSDATE), 'JOANA', 217)");
    host("INSERT INTO NOVRA_MAT.DIVERGENCIA_XML (CHAVE_NFE, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CODIGO_RETORNO_SEFAZ) "
         "VALUES ('OUTRA', 1, TRUNC(SYSDATE), 'PEDRO', 217)");
    host("INSERT INTO NOVRA_MAT.DIVERGENCIA_XML (CHAVE_NFE, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CODIGO_RETORNO_SEFAZ) "
         "VALUES ('ONTEM', 2, TRUNC(SYSDATE) - 1, 'ONTEM', 217)");
    ScopedModal modal;
    Form *f = CreateForm<Form>();
    forms.push_back(f);
    f->CodigoEmpresa = 2;
    EXPECT_TRUE(f->B_Novo->isHidden());
    EXPECT_FALSE(f->Novo1->isVisible());
    QString pagina;
    modal->expect([&](TForm *) {
        pagina = prn::pageText(f->ppRDivergencia->Document().pages[0]);
        return mrCancel;
    });
    f->B_NovoClick(f);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString usuario = hostScalar("SELECT USER FROM DUAL").toString();
    const QStringList linhas = pagina.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 5) << pagina.toStdString();
    EXPECT_EQ(linhas[0].simplified(), QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"));
    EXPECT_EQ(linhas[1].simplified(), QStringLiteral("Empresa: Filial Dois"));
    EXPECT_EQ(linhas[2].simplified(), QStringLiteral("Data Importação Usuário Cód. Divergencia Descrição Divergencia Chave NFe"));
    EXPECT_EQ(linhas[3].simplified(), hoje + QStringLiteral(" JOANA 217 NF-e nao consta na base 50160312345678000195550010000045671456789012"));
    EXPECT_TRUE(linhas[4].simplified().startsWith(QStringLiteral("Sistemas Corporativos - NOVRA Usuário: ") + usuario + QStringLiteral(" Emissão:")));
    // A day without divergences: header and footer only.
    host("DELETE FROM NOVRA_MAT.DIVERGENCIA_XML");
    modal->expect([&](TForm *) {
        pagina = prn::pageText(f->ppRDivergencia->Document().pages[0]);
        return mrCancel;
    });
    f->B_NovoClick(f);
    EXPECT_EQ(pagina.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 4) << pagina.toStdString();
}

// ---- DANFE preview --------------------------------------------------------------------------

const QString kCnpj = QStringLiteral("98765432000110");
const QString kGrupo = QStringLiteral("Grupo Entrada");

// The workspace's manager connection to the simulator, which holds the note's key.
class DanfeV2 : public ImportacaoXmlV2 {
protected:
    void SetUp() override
    {
        ImportacaoXmlV2::SetUp();
        sim = std::make_unique<ManagerEdocSimulator>();
        senha = randomSecret(12);
        sim->conta(kCnpj, kGrupo, QStringLiteral("recebimento"), senha);
        ws = std::make_unique<TF_Nota_Entrada_Novo>();
        F_Nota_Entrada_Novo = ws.get();
        ParametrosManagerEntrada p;
        p.host = QStringLiteral("127.0.0.1");
        p.porta = QString::number(sim->port());
        p.grupo = kGrupo;
        p.usuario = QStringLiteral("recebimento");
        p.senha = senha;
        p.delimitador = QStringLiteral("|");
        p.cnpj = kCnpj;
        ws->ConexaoManager.Prepara(p);
        ws->ConexaoManager.IdHTTP1.AllowBasicOverHttp = true;
        anterior = DefineExecutorArquivo([this](const QString &verbo, const QString &arq) {
            abertos << verbo + QLatin1Char(':') + arq;
            return true;
        });
    }
    void TearDown() override
    {
        DefineExecutorArquivo(anterior);
        for (QPointer<Form> &f : forms)
            delete f.data();
        forms.clear();
        F_Nota_Entrada_Novo = nullptr;
        ws.reset();
        ImportacaoXmlV2::TearDown();
    }
    Form *nota()
    {
        Form *f = carrega(comDigito(QString::fromUtf8(arquivo("nfe310_frigorifico.xml")), &chave).toUtf8(), QStringLiteral("NFE"));
        f->nChaveAcesso = QStringLiteral("../../fora");  // the opener's text is not what names the file
        pdf = QDir(DiretorioTemporario()).filePath(chave + QStringLiteral(".pdf"));
        QFile::remove(pdf);
        return f;
    }
    void guarda()
    {
        ManagerEdocSimulator::Documento d;
        d.chave = chave;
        d.situacao = QStringLiteral("AUTORIZADA");
        sim->guardaDocumento(kCnpj, kGrupo, d);
    }
    std::unique_ptr<ManagerEdocSimulator> sim;
    std::unique_ptr<TF_Nota_Entrada_Novo> ws;
    QString senha, chave, pdf;
    QStringList abertos;
    TExecutorArquivo anterior;
};

TEST_F(DanfeV2, ThePreviewWritesTheKeysPdfAndOpensIt)
{
    ScopedDialogs dialogs;
    Form *f = nota();
    guarda();
    f->btnPreviewClick(f->btnPreview);
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->lastText().toStdString();
    ASSERT_EQ(abertos, QStringList{QStringLiteral("open:") + pdf});
    QFile arq(pdf);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arq.readAll().startsWith("%PDF"));
    bool pedida = false;
    for (const auto &c : sim->chamadas())
        pedida = pedida || (c.operation.toLower() == QLatin1String("imprime") && c.query.value(QStringLiteral("chavenota")) == chave);
    EXPECT_TRUE(pedida);
    arq.close();
    QFile::remove(pdf);
}

// A key the manager does not hold, a foreign host, a body that is no PDF, an HTTP error and a
// time-out: one error box naming the reason, nothing written or opened.
TEST_F(DanfeV2, EveryRefusedAnswerGivesAnErrorBoxAndWritesNothing)
{
    Form *f = nota();
    const struct {
        const char *caso, *motivo;
        std::function<void()> prepara;
    } casos[] = {
        {"chave", "recusou a chave", [] {}},
        {"host", "não pertence ao Manager eDoc", [&] { sim->queueAnswer(200, "http://outro.exemplo:9/ManagerAPIWeb/nfe/pdf?ChaveNota=1"); }},
        {"corpo", "não é do tipo esperado",
         [&] {
             sim->queueAnswer(200, (sim->baseUrl() + QStringLiteral("/ManagerAPIWeb/nfe/arquivo")).toUtf8());
             sim->queueAnswer(200, "<html>erro</html>", "text/html");
         }},
        {"http", "HTTP/1.1 500", [&] { sim->queueAnswer(500, "falha"); }},
        {"tempo", "", [&] {
             ws->ConexaoManager.IdHTTP1.ReadTimeout = 300;
             sim->queueAnswer(200, "atrasada", "text/plain", 3000);
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ScopedDialogs dialogs;
        c.prepara();
        f->btnPreviewClick(f->btnPreview);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Erro"));
        EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("Não foi possível visualizar o DANFE: "))) << dialogs->shown[0].text.toStdString();
        EXPECT_TRUE(dialogs->shown[0].text.contains(QString::fromUtf8(c.motivo))) << dialogs->shown[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(abertos.isEmpty());
    }
}

}  // namespace
