// The supplier XML import form on the received documents of tests/bindings/fixtures: its three
// callers (doubles of the intake dialog, the workspace and the multi-CT-e workflow), the
// unattended switch, the load of header, entity, advances, instalments and carried documents.
#include "ChaveAcessoCasos.h"
#include "ModuleFixture.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestSupport.h"

#include "db/DatabaseError.h"
#include "db/DataSource.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "print/PageDocument.h"
#include "xml/XmlDom.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QRegularExpression kId(QStringLiteral("Id=\"(NFe|CTe)([0-9]+)\""));

// The 44 digits of the document's Id.
QString chaveDe(const QByteArray &xml) { return kId.match(QString::fromUtf8(xml)).captured(2); }

// The landed fixtures' Ids carry no valid check digit (the producer's has 41 digits): each is
// given the key of its first 43 digits (zeros to fill) with its own check digit before it loads.
QByteArray bytes(const char *nome)
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return chaves::comDigitoNoId(QString::fromUtf8(f.readAll())).toUtf8();
}

QString erro(const std::function<void()> &f) { return ErroDoPasso(f); }

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// The issuers of the fixtures, their CNPJ stored formatted as the demo stores them; company 1.
class ImportacaoXml : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (0, 'Empresa Zero', '00.000.000/0001-91', 'MT')",
                 // The NF-e issuer, a Simples Nacional distributor with a client row.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA, SIMPLES_NACIONAL) "
                 "VALUES (100, 'Frigorifico Modelo', '12.345.678/0001-95', 'SP', 1, 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, NATUREZA_ESTABELECIMENTO) "
                 "VALUES (10, 'Frigorifico Modelo Ltda', 100, '12345678000195', 1)",
                 // The rural producer, by CPF, a final consumer client.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (101, 'Joao da Silva', '123.456.789-09', 'MS', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (11, 'Joao da Silva', 101, '12345678909')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CONSUMIDOR_FINAL) VALUES (30, 'Joao da Silva', 101, 1)",
                 // The two carriers of the CT-e.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (102, 'Rodoboi MT', '33.222.111/0001-44', 'MT', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (12, 'Rodoboi MT Ltda', 102, '33222111000144')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (13, 'Transfrio Logistica', 103, '11222333000144')",
                 // The firm's own NF-e, the first key the CT-e 4.00 carries.
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO) "
                 "VALUES (1, 1, '35240398765432000110550010000456781004567812', '1', 45678, TO_DATE('17/03/2024', 'DD/MM/YYYY'))",
             })
            host(QString::fromUtf8(sql));
        NotaImportadaXML = false;
        ImportacaoMultiCTeEmAndamento = false;
        ImportacaoAutomatica = false;
    }
    void TearDown() override
    {
        for (QPointer<Form> &f : forms)
            delete f.data();
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        ImportacaoAutomatica = false;
        ImportacaoMultiCTeEmAndamento = false;
        ModuleFixture::TearDown();
    }

    // Create, assign the global, load the text and bind it, as every caller does.
    Form *cria(const QByteArray &xml, const QString &especie)
    {
        Form *f = CreateForm<Form>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
        f->CarregaTextoXML(QString::fromUtf8(xml));
        f->ExecutaWS(especie);
        f->CodigoEmpresa = 1;
        f->nEspecie = especie;
        return f;
    }
    Form *carrega(const char *arquivo, const QString &especie)
    {
        Form *f = cria(bytes(arquivo), especie);
        f->CarregaDadosNotaFiscal();
        return f;
    }
    struct Titulo {
        double fornecedor, valor;
        QString numero, vencimento;
        int sequencial, aprovado, adiantamento;
    };
    static std::vector<Titulo> titulos(Form *f)
    {
        std::vector<Titulo> out;
        TDataSet *t = f->RxMTitulos;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back({t->FieldByName("Fornecedor")->AsFloat(), t->FieldByName("Valor")->AsFloat(), t->FieldByName("NumeroDuplicata")->AsString(),
                           t->FieldByName("DataVencimento")->AsDateTime().date().toString("dd/MM/yyyy"), t->FieldByName("Sequencial")->AsInteger(),
                           t->FieldByName("Aprovado")->AsInteger(), t->FieldByName("Adiantamento")->AsInteger()});
        return out;
    }
    void adiantamento(int seq, double valor, const char *aprovacao = "N")
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, ORIGEM, VALOR, "
                            "DATA_VENCIMENTO, SITUACAO_APROVACAO) VALUES (%1, 1, 13, 'AD-%1', 'A', %2, TO_DATE('10/03/2024', 'DD/MM/YYYY'), '%3')")
                 .arg(seq)
                 .arg(valor, 0, 'f', 2)
                 .arg(QLatin1String(aprovacao)));
    }
    std::vector<QPointer<Form>> forms;
};

// ---- Callers --------------------------------------------------------------------------------

// The intake dialog (sequence 1): bind, read the issuer, set company and kind, show modally (the
// show loads the document), release. Closing frees the form and its datasets.
TEST_F(ImportacaoXml, TheIntakeDialogShowsTheFormWhichLoadsOnShowAndIsFreedOnClose)
{
    ScopedModal modal;
    QWidget intake;
    Form *f = new Form(&intake);
    f->Create();
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
    f->CarregaTextoXML(QString::fromUtf8(bytes("nfe400_frigorifico.xml")));
    f->ExecutaWS(QStringLiteral("NFE"));
    EXPECT_EQ(f->CNPJEmitente, QStringLiteral("12345678000195"));
    f->codigo_fornecedor = 10;  // the intake found the supplier by the CNPJ
    f->CodigoEmpresa = 1;
    f->nEspecie = QStringLiteral("NFE");
    QPointer<TRxMemoryData> titulosDs = f->RxMTitulos;
    QString remetente;
    modal->expect([&](TForm *shown) {
        remetente = static_cast<Form *>(shown)->L_Remetente->Caption();
        EXPECT_TRUE(static_cast<Form *>(shown)->Confere);
        return mrCancel;
    });
    QPointer<Form> vivo = f;
    f->ShowModal();
    EXPECT_EQ(remetente, QStringLiteral("Frigorifico Modelo"));
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
    EXPECT_TRUE(titulosDs.isNull());
}

// The workspace by key (sequence 2) for a CT-e: bind, company, key and kind, show, release.
TEST_F(ImportacaoXml, TheWorkspaceOpensACTeByKey)
{
    ScopedModal modal;
    ScopedDialogs dialogs;
    QWidget workspace;
    Form *f = new Form(&workspace);
    f->Create();
    forms.push_back(f);
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
    f->CarregaTextoXML(QString::fromUtf8(bytes("cte300_normal.xml")));
    f->ExecutaWS(QStringLiteral("CTE"));
    f->CodigoEmpresa = 1;
    f->nChaveAcesso = QStringLiteral("51190833222111000144570010000123451000123459");
    f->nEspecie = QStringLiteral("CTE");
    modal->expectClose();
    f->ShowModal();
    EXPECT_EQ(TipoDocumento, QStringLiteral("CTe"));
    EXPECT_EQ(f->L_Documento->Caption(), QStringLiteral("12345"));
    EXPECT_EQ(f->L_Valor->Caption(), QStringLiteral("8420.00"));
}

// The multi-CT-e workflow (sequence 3) never shows the form: it binds, loads, fills the dates
// and the category and saves inside one unattended scope. The later steps are this double's.
class FormularioDesacompanhado : public Form {
public:
    using Form::Form;
    QStringList passos;
    void edt_CategoriaEntradaExit(QObject *) { passos << QStringLiteral("categoria:") + edt_CategoriaEntrada->text(); }
    void B_GravaClick(QObject *) override { passos << QStringLiteral("grava"); }
};

TEST_F(ImportacaoXml, TheMultiCTeWorkflowImportsUnattendedAndResetsTheSwitchOnEveryExit)
{
    adiantamento(70, 50);
    {
        auto *f = CreateForm<FormularioDesacompanhado>();
        forms.push_back(f);
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
        const TImportacaoAutomatica automatica;
        EXPECT_TRUE(ImportacaoAutomatica);
        EXPECT_TRUE(ImportacaoMultiCTeEmAndamento);
        f->CodigoEmpresa = 1;
        f->nEspecie = QStringLiteral("CTE");
        f->CarregaTextoXML(QString::fromUtf8(bytes("cte400_normal.xml")));
        f->ExecutaWS(QStringLiteral("CTE"));
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        // An open advance of the carrier: nobody answers, the question is the error.
        EXPECT_EQ(erro([&] { f->CarregaDadosNotaFiscal(); }),
                  QStringLiteral("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse título na Nota Entrada?"));
        EXPECT_FALSE(f->isVisible());
    }
    EXPECT_FALSE(ImportacaoAutomatica);
    EXPECT_FALSE(ImportacaoMultiCTeEmAndamento);
    // Afterwards an interactive import asks.
    ScopedDialogs dialogs;
    dialogs->expect(IDNO);
    Form *f = carrega("cte400_normal.xml", QStringLiteral("CTE"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(f->Confere);

    // Without advances the whole road runs unattended.
    host("DELETE FROM NOVRA_FIN.TITULO_PAGAR");
    auto *g = CreateForm<FormularioDesacompanhado>();
    forms.push_back(g);
    F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = g;
    {
        const TImportacaoAutomatica automatica;
        g->CodigoEmpresa = 1;
        g->nEspecie = QStringLiteral("CTE");
        g->CarregaTextoXML(QString::fromUtf8(bytes("cte400_normal.xml")));
        g->ExecutaWS(QStringLiteral("CTE"));
        g->HabilitaDesabilitaImpostoEntradaAutomatico();
        g->CarregaDadosNotaFiscal();
        g->edt_DataEmi->setText(QStringLiteral("18/03/2024"));
        g->edt_Data->setText(QStringLiteral("18/03/2024"));
        g->edt_CategoriaEntrada->SetText(QStringLiteral("3"));
        g->edt_CategoriaEntradaExit(g);
        g->B_GravaClick(g);
    }
    EXPECT_EQ(g->passos, QStringList({QStringLiteral("categoria:3"), QStringLiteral("grava")}));
    EXPECT_FALSE(g->isVisible());
}

// The detail's checks read the unattended switch too: inside the scope a refusal is the error,
// after a scope that failed they ask again (the duplicate note's question, answered No).
class ImportacaoXmlDetalhe : public NotaEntradaFixture {};

TEST_F(ImportacaoXmlDetalhe, AfterAFailingUnattendedImportTheDetailsChecksAskAgain)
{
    ScopedDialogs dialogs;
    novaNota();
    ASSERT_EQ(grava().toStdString(), "");
    EXPECT_EQ(erro([&] {
                  const TImportacaoAutomatica automatica;
                  novaNota();
                  f("ESPECIE")->SetAsString(QStringLiteral("Nfe"));
                  const QString e = grava();
                  EXPECT_TRUE(e.startsWith(QStringLiteral("Já existe uma Nota Fiscal lançada"))) << e.toStdString();
                  throw Exception(QStringLiteral("falhou"));
              }),
              QStringLiteral("falhou"));
    EXPECT_TRUE(dialogs->shown.empty());
    nota()->Cancel();
    EXPECT_FALSE(ImportacaoMultiCTeEmAndamento);
    EXPECT_FALSE(ImportacaoAutomatica);
    novaNota();
    f("ESPECIE")->SetAsString(QStringLiteral("Nfe"));
    dialogs->expect(IDNO);
    EXPECT_EQ(grava().toStdString(), "Abort");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Já existe uma Nota Fiscal lançada")));
}

// "NFE" exact is the NF-e mode; anything else the CT-e mode; an unset company is company 0.
TEST_F(ImportacaoXml, TheKindSelectsTheModeAndAnUnsetCompanyIsCompanyZero)
{
    const struct {
        const char *especie, *tipo;
    } casos[] = {{"NFE", "NFe"}, {"nfe", "CTe"}, {"CTE", "CTe"}, {"", "CTe"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.especie);
        Form *f = cria(bytes("cte400_normal.xml"), QStringLiteral("CTE"));
        if (QLatin1String(c.especie) == QLatin1String("NFE"))
            f = cria(bytes("nfe400_frigorifico.xml"), QStringLiteral("NFE"));
        f->nEspecie = QString::fromLatin1(c.especie);
        f->CarregaDadosNotaFiscal();
        EXPECT_EQ(TipoDocumento, QString::fromLatin1(c.tipo));
        const bool nfe = TipoDocumento == QLatin1String("NFe");
        EXPECT_EQ(f->pTituloPagar->isVisibleTo(f), !nfe);
        EXPECT_EQ(f->btnPreview->isVisibleTo(f), nfe);
        EXPECT_EQ(f->grpDocReferenciados->isVisibleTo(f), !nfe);
        EXPECT_EQ(f->cxGrid1->maximumHeight(), nfe ? 262 : 210);
    }
    Form *f = cria(bytes("cte400_normal.xml"), QStringLiteral("CTE"));
    Form fresco;
    EXPECT_EQ(fresco.CodigoEmpresa, 0.0);
    f->CodigoEmpresa = 0;
    f->CarregaDadosNotaFiscal();
    EXPECT_EQ(f->UfDestinatario, QStringLiteral("MT"));  // company 0's state
    // The firm's own NF-e is company 1's: company 0 does not find it.
    f->RxMemoryDocRelacionados->First();
    EXPECT_TRUE(f->RxMemoryDocRelacionados->FieldByName("Nota")->IsNull());
}

// ---- Loading the fixtures -------------------------------------------------------------------

TEST_F(ImportacaoXml, AnNFeLoadsItsHeaderTheThirdVolumeTransportAndThreeInstalments)
{
    Form *f = carrega("nfe400_frigorifico.xml", QStringLiteral("NFE"));
    EXPECT_EQ(f->ChaveAcessoNFe, QStringLiteral("NFe") + chaveDe(bytes("nfe400_frigorifico.xml")));
    EXPECT_EQ(f->ChaveAcessoNFe.mid(3, 43), QStringLiteral("3524011234567800019555001000001234112345678"));
    EXPECT_EQ(f->DataEmissao, QStringLiteral("15/01/2024"));
    EXPECT_EQ(f->NumeroNota, QStringLiteral("1234"));
    EXPECT_EQ(f->Serie, QStringLiteral("1"));
    EXPECT_EQ(f->Especie, QStringLiteral("55"));
    EXPECT_EQ(f->ValorTotal, QStringLiteral("40140.00"));
    EXPECT_DOUBLE_EQ(f->nValotTotalNF, 40140.0);
    // The third vol's weights and species.
    EXPECT_EQ(f->PesoBruto, QStringLiteral("208.000"));
    EXPECT_EQ(f->PesoLiquido, QStringLiteral("200.000"));
    EXPECT_EQ(f->EspVol, QStringLiteral("CAIXA"));
    EXPECT_EQ(f->PlacaTransporte, QStringLiteral("ABC1D23"));
    EXPECT_EQ(f->UFTransportadora, QStringLiteral("SP"));
    EXPECT_EQ(f->CNPJDestinatario, QStringLiteral("98765432000110"));
    EXPECT_EQ(f->edt_DataEmi->text(), QStringLiteral("15/01/2024"));
    EXPECT_FALSE(f->edt_DataEmi->isEnabled());
    // The entity: Simples Nacional as client and supplier, a distributor.
    EXPECT_EQ(f->codFornec, 10.0);
    EXPECT_EQ(f->IdEntidade, 100.0);
    EXPECT_EQ(f->UF, QStringLiteral("SP"));
    EXPECT_EQ(f->EnquadramentoClienteDescricao, QStringLiteral("Simples Nacional"));
    EXPECT_EQ(f->EnquadramentoFornecedorDescricao, QStringLiteral("Simples Nacional"));
    EXPECT_EQ(f->NaturezaEstabelecimento, 1);
    EXPECT_EQ(f->UfDestinatario, QStringLiteral("SP"));
    const std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 3u);
    const char *vencimentos[] = {"14/02/2024", "15/03/2024", "14/04/2024"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i].numero, QStringLiteral("00%1").arg(i + 1));
        EXPECT_EQ(t[i].vencimento, QString::fromLatin1(vencimentos[i]));
        EXPECT_DOUBLE_EQ(t[i].valor, 13380.0);
        EXPECT_EQ(t[i].sequencial, i + 1);
        EXPECT_EQ(t[i].fornecedor, 10.0);
        EXPECT_EQ(t[i].aprovado, 0);
    }
    f->RxMTitulos->First();
    EXPECT_EQ(f->RxMTitulos->FieldByName("RazaoSocial")->AsString(), QStringLiteral("Frigorifico Modelo"));
    EXPECT_TRUE(f->Confere);
    EXPECT_TRUE(f->lbPreenchimento->isVisibleTo(f));
}

TEST_F(ImportacaoXml, ARuralProducerIssuesByCPF)
{
    Form *f = carrega("nfe400_produtor_rural.xml", QStringLiteral("NFE"));
    EXPECT_EQ(f->CNPJEmitente, QStringLiteral("12345678909"));
    EXPECT_EQ(f->codFornec, 11.0);
    EXPECT_EQ(f->EnquadramentoClienteDescricao, QStringLiteral("Consumidor"));
    EXPECT_EQ(f->EnquadramentoFornecedorDescricao, QStringLiteral("Nulo"));
    EXPECT_EQ(f->NaturezaEstabelecimentoDescricao, QStringLiteral("Nulo"));
    EXPECT_TRUE(titulos(f).empty());  // no cobr
}

// CT-e 3.00: one dup (the bill's dup read as the NF-e's), two carried NF of model 01.
TEST_F(ImportacaoXml, ACTe300LoadsItsDupAndTheNotesItCarries)
{
    QByteArray xml = bytes("cte300_normal.xml");
    // The second carried note becomes a producer's note (model 04).
    const int primeiro = xml.indexOf("<infNF>");
    const int segundo = xml.indexOf("<mod>01</mod>", xml.indexOf("<infNF>", primeiro + 1));
    xml.replace(segundo, 13, "<mod>04</mod>");
    Form *f = cria(xml, QStringLiteral("CTE"));
    f->CarregaDadosNotaFiscal();
    EXPECT_EQ(f->ChaveAcessoNFe, chaveDe(xml));
    EXPECT_EQ(f->ChaveAcessoNFe.left(43), QStringLiteral("5119083322211100014457001000012345100012345"));
    EXPECT_EQ(f->DataEmissao, QStringLiteral("12/08/2019"));
    EXPECT_EQ(f->ValorTotal, QStringLiteral("8420.00"));
    EXPECT_EQ(f->valorServico, QStringLiteral("8420.00"));
    EXPECT_EQ(f->Especie, QStringLiteral("57"));
    EXPECT_EQ(f->PesoBruto, QStringLiteral("0"));
    EXPECT_EQ(f->PlacaTransporte, QString());
    EXPECT_EQ(f->cMunicipioOrigem, QStringLiteral("5107602"));
    EXPECT_EQ(f->cMunicipioDestino, QStringLiteral("3509502"));
    const std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].numero, QStringLiteral("001"));
    EXPECT_EQ(t[0].vencimento, QStringLiteral("11/09/2019"));
    EXPECT_DOUBLE_EQ(t[0].valor, 8420.0);
    TDataSet *d = f->RxMemoryDocRelacionados;
    ASSERT_EQ(d->RecordCount(), 2);
    const struct {
        double nota;
        const char *data, *especie, *mod, *valor;
    } esperado[] = {{4410, "11/08/2019", "NF", "01", "127000.00"}, {4411, "12/08/2019", "NFP", "04", "127000.50"}};
    d->First();
    for (const auto &e : esperado) {
        EXPECT_EQ(d->FieldByName("Nota")->AsFloat(), e.nota);
        EXPECT_EQ(d->FieldByName("DataEmissao")->AsString(), QString::fromLatin1(e.data));
        EXPECT_EQ(d->FieldByName("especie")->AsString(), QString::fromLatin1(e.especie));
        EXPECT_EQ(d->FieldByName("Mod")->AsString(), QString::fromLatin1(e.mod));
        EXPECT_EQ(d->FieldByName("serie")->AsString(), QStringLiteral("1"));
        EXPECT_EQ(d->FieldByName("Valor")->AsString(), QString::fromLatin1(e.valor));
        EXPECT_EQ(d->FieldByName("chaveacesso")->AsString(), QString());
        d->Next();
    }
}

// CT-e 4.00: fat and two dup give the two dup rows (not three, the last two valued from vComp);
// the firm's own carried NF-e is found, the other firm's has no date, series or number.
TEST_F(ImportacaoXml, ACTe400LoadsOneRowPerDupAndItsCarriedNFes)
{
    Form *f = carrega("cte400_normal.xml", QStringLiteral("CTE"));
    EXPECT_EQ(f->ChaveAcessoNFe, chaveDe(bytes("cte400_normal.xml")));
    EXPECT_EQ(f->ChaveAcessoNFe.size(), 44);
    EXPECT_EQ(f->CNPJDestinatario, QStringLiteral("85296374100"));  // dest/CPF
    const std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].numero, QStringLiteral("001"));
    EXPECT_EQ(t[0].vencimento, QStringLiteral("17/04/2024"));
    EXPECT_EQ(t[1].numero, QStringLiteral("002"));
    EXPECT_EQ(t[1].vencimento, QStringLiteral("17/05/2024"));
    // The rows sum to the bill's net value (vLiq 2000.00 = vOrig 2001.10 less vDesc 1.10).
    EXPECT_DOUBLE_EQ(t[0].valor + t[1].valor, 2000.0);
    TDataSet *d = f->RxMemoryDocRelacionados;
    ASSERT_EQ(d->RecordCount(), 2);
    d->First();
    EXPECT_EQ(d->FieldByName("chaveacesso")->AsString(), QStringLiteral("35240398765432000110550010000456781004567812"));
    EXPECT_EQ(d->FieldByName("DataEmissao")->AsString(), QStringLiteral("17/03/2024"));
    EXPECT_EQ(d->FieldByName("serie")->AsString(), QStringLiteral("1"));
    EXPECT_EQ(d->FieldByName("Nota")->AsFloat(), 45678.0);
    EXPECT_EQ(d->FieldByName("especie")->AsString(), QStringLiteral("NFe"));
    EXPECT_EQ(d->FieldByName("Mod")->AsString(), QStringLiteral("NFe"));
    d->Next();
    EXPECT_EQ(d->FieldByName("chaveacesso")->AsString(), QStringLiteral("35240398765432000110550010000456791004567918"));
    EXPECT_EQ(d->FieldByName("DataEmissao")->AsString(), QString());
    EXPECT_EQ(d->FieldByName("serie")->AsString(), QString());
    EXPECT_TRUE(d->FieldByName("Nota")->IsNull());
    EXPECT_EQ(d->FieldByName("especie")->AsString(), QStringLiteral("NFe"));
}

// A bill without dup gives one row from vOrig, or from the first component without it.
TEST_F(ImportacaoXml, ABillWithoutDupGivesOneRowFromItsValue)
{
    QByteArray xml = bytes("cte400_normal.xml");
    const int de = xml.indexOf("<dup>"), ate = xml.lastIndexOf("</dup>") + 6;
    xml.remove(de, ate - de);
    Form *f = cria(xml, QStringLiteral("CTE"));
    f->CarregaDadosNotaFiscal();
    std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_DOUBLE_EQ(t[0].valor, 2001.10);
    EXPECT_EQ(t[0].numero, QStringLiteral("98765"));
    EXPECT_EQ(t[0].vencimento, QStringLiteral("18/03/2024"));
    xml.replace("<vOrig>2001.10</vOrig>", "");
    f = cria(xml, QStringLiteral("CTE"));
    f->CarregaDadosNotaFiscal();
    t = titulos(f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_DOUBLE_EQ(t[0].valor, 1700.0);
}

// dhEmi cut to dd/mm/yyyy; none gives "//" and the edit stays open; the CT-e Id of 47
// characters gives its 44 digits; keys are checked before anything reads them.
TEST_F(ImportacaoXml, DatesAndKeysOfTheDocument)
{
    QByteArray xml = bytes("cte400_normal.xml");
    xml.replace("2024-03-18T09:12:44-03:00", "2019-03-05T10:20:30-03:00");
    Form *f = cria(xml, QStringLiteral("CTE"));
    f->CarregaDadosNotaFiscal();
    EXPECT_EQ(f->DataEmissao, QStringLiteral("05/03/2019"));
    xml.replace("<dhEmi>2019-03-05T10:20:30-03:00</dhEmi>", "");
    f = cria(xml, QStringLiteral("CTE"));
    f->CarregaDadosNotaFiscal();
    EXPECT_EQ(f->DataEmissao, QStringLiteral("//"));
    EXPECT_TRUE(f->edt_DataEmi->isEnabled());
    EXPECT_EQ(f->edt_DataEmi->text(), QString());

    const QString valida = chaveDe(bytes("cte400_normal.xml"));
    const QString outroDigito = QString::number((valida.right(1).toInt() + 1) % 10);
    const struct {
        QString id, mensagem, chave;
    } casos[] = {
        // 43 digits after "CTe": another length stays whole and is refused.
        {QStringLiteral("CTe") + valida.left(43), QStringLiteral("Chave de Acesso deve possuir 44 dígitos"), QStringLiteral("CTe") + valida.left(43)},
        // A wrong check digit.
        {QStringLiteral("CTe") + valida.left(43) + outroDigito, QStringLiteral("Chave de Acesso Inválida!"), valida.left(43) + outroDigito},
        // A letter where a digit goes.
        {QStringLiteral("CTe") + valida.left(43) + QStringLiteral("X"), QStringLiteral("Chave de Acesso Inválida!"), valida.left(43) + QStringLiteral("X")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id.toStdString());
        QByteArray x = bytes("cte400_normal.xml");
        x.replace(QByteArray("Id=\"CTe") + valida.toLatin1() + "\"", "Id=\"" + c.id.toLatin1() + "\"");
        Form *g = cria(x, QStringLiteral("CTE"));
        EXPECT_EQ(erro([&] { g->CarregaDadosNotaFiscal(); }), c.mensagem);
        EXPECT_EQ(g->ChaveAcessoNFe, c.chave);
        EXPECT_FALSE(g->Confere);
        EXPECT_EQ(g->RxMTitulos->RecordCount(), 0);
    }
    // An NF-e key keeps its prefix.
    f = carrega("nfe400_frigorifico.xml", QStringLiteral("NFE"));
    EXPECT_TRUE(f->ChaveAcessoNFe.startsWith(QLatin1String("NFe")));
}

// Binding failures reach the caller with the platform's messages; the text kept is the file as it
// came although the reads created empty elements.
TEST_F(ImportacaoXml, BindingFailuresAndTheTextKept)
{
    QByteArray semNamespace = bytes("cte400_normal.xml");
    semNamespace.replace("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"", "<cteProc xmlns=\"urn:outro\"");
    ScopedModal modal;
    EXPECT_EQ(erro([&] { cria(semNamespace, QStringLiteral("CTE")); }), QStringLiteral("Interface not supported"));
    EXPECT_EQ(erro([&] { cria(bytes("cte400_normal.xml"), QStringLiteral("NFE")); }), QStringLiteral("Interface not supported"));
    // The parse error of the platform's document, unchanged.
    const IXMLDocument avulso = TXMLDocument::Create();
    avulso->SetXML(QStringLiteral("isto não é XML"));
    const QString erroParse = erro([&] { avulso->SetActive(true); });
    ASSERT_FALSE(erroParse.isEmpty());
    EXPECT_EQ(erro([&] { cria("isto não é XML", QStringLiteral("CTE")); }), erroParse);
    for (const QPointer<Form> &f : forms)
        if (f)
            EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(modal->shown.size(), 0);

    const QByteArray arquivo = bytes("nfe400_produtor_rural.xml");
    Form *f = cria(arquivo, QStringLiteral("NFE"));
    f->CarregaDadosNotaFiscal();  // reads transp/vol, cobr, veicTransp: all absent
    EXPECT_TRUE(f->XMLDocument1->XML().contains(QLatin1String("<veicTransp")));
    EXPECT_EQ(f->XMLDocument1->SourceXML().toUtf8(), arquivo);
    EXPECT_EQ(f->CNPJDestinatario, QStringLiteral("98765432000110"));
    // Without dest the recipient is empty.
    QByteArray semDest = bytes("nfe400_produtor_rural.xml");
    const int de = semDest.indexOf("<dest>"), ate = semDest.indexOf("</dest>") + 7;
    semDest.remove(de, ate - de);
    EXPECT_EQ(cria(semDest, QStringLiteral("NFE"))->CNPJDestinatario, QString());
}

// ---- The issuer's entity --------------------------------------------------------------------

TEST_F(ImportacaoXml, TheEntityByCNPJBySupplierCodeOrNone)
{
    Form *f = cria(bytes("nfe400_frigorifico.xml"), QStringLiteral("NFE"));
    f->codigo_fornecedor = 11;  // the caller's supplier wins over the CNPJ
    f->CarregaDadosNotaFiscal();
    EXPECT_EQ(f->codFornec, 11.0);
    EXPECT_EQ(f->L_Remetente->Caption(), QStringLiteral("Joao da Silva"));

    host("DELETE FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = 100");
    f = cria(bytes("nfe400_frigorifico.xml"), QStringLiteral("NFE"));
    EXPECT_EQ(erro([&] { f->CarregaDadosNotaFiscal(); }), QStringLiteral("Entidade não cadastrada"));
    EXPECT_FALSE(f->Confere);
    EXPECT_EQ(f->RxMTitulos->RecordCount(), 0);
    EXPECT_EQ(f->RxMemoryDocRelacionados->RecordCount(), 0);
    EXPECT_EQ(f->NumeroNota, QStringLiteral("1234"));  // the header was read

    // An entity without a supplier stops at the first payable row.
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, ATIVA) VALUES (200, 'Sem Fornecedor', '12.345.678/0001-95', 1)");
    f = cria(bytes("nfe400_frigorifico.xml"), QStringLiteral("NFE"));
    EXPECT_EQ(erro([&] { f->CarregaDadosNotaFiscal(); }), QStringLiteral("Fornecedor não existe!"));
    EXPECT_EQ(f->codFornec, 0.0);
}

// ---- Advances and freight -------------------------------------------------------------------

TEST_F(ImportacaoXml, AdvancesOfTheIssuer)
{
    ScopedDialogs dialogs;
    // One advance above the total: added at the total, and no instalment is left to load.
    adiantamento(70, 5000, "A");
    dialogs->expect(IDYES);
    Form *f = carrega("cte400_normal.xml", QStringLiteral("CTE"));
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse título na Nota Entrada?"));
    std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_DOUBLE_EQ(t[0].valor, 2001.10);
    EXPECT_EQ(t[0].numero, QStringLiteral("AD-70"));
    EXPECT_EQ(t[0].sequencial, 70);
    EXPECT_EQ(t[0].aprovado, 1);
    EXPECT_EQ(t[0].adiantamento, 1);
    EXPECT_DOUBLE_EQ(f->TotalAdiantamentos(), 2001.10);
    f->RxMTitulos->First();
    EXPECT_EQ(f->RxMTitulos->FieldByName("AdiantamentoDescricao")->AsString(), QStringLiteral("Adiantamento"));

    // One of 300 over two instalments of 1000: taken from the first due, the rows sum to 1700.
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET VALOR = 300");
    dialogs->expect(IDYES);
    f = carrega("cte400_normal.xml", QStringLiteral("CTE"));
    t = titulos(f);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(t[0].valor, 300.0);
    EXPECT_DOUBLE_EQ(t[1].valor, 700.0);
    EXPECT_DOUBLE_EQ(t[2].valor, 1000.0);
    EXPECT_DOUBLE_EQ(t[1].valor + t[2].valor, 2000.0 - 300.0);

    // Settled or paid in part through invoices: the open value is what is left.
    host("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (9, 70, 100)");
    dialogs->expect(IDYES);
    f = carrega("cte400_normal.xml", QStringLiteral("CTE"));
    EXPECT_DOUBLE_EQ(titulos(f)[0].valor, 200.0);

    // Two advances: the picker is asked for with the document total.
    adiantamento(71, 10);
    dialogs->expect(IDYES);
    double pedido = -1;
    f = cria(bytes("cte400_normal.xml"), QStringLiteral("CTE"));
    f->OnSelecionaAdiantamentos = [&](double total) { pedido = total; };
    f->CarregaDadosNotaFiscal();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos para adicionar na Nota Entrada?"));
    EXPECT_DOUBLE_EQ(pedido, 2001.10);
    EXPECT_EQ(f->Q_Titulo_Adiantamento->RecordCount(), 2);

    // Those linked in this import (hand-over key 1) are cleared by the load and listed again;
    // another company's are not.
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET CODIGO_EMPRESA = 5");
    dialogs->expect(IDNO);
    f = carrega("cte400_normal.xml", QStringLiteral("CTE"));
    EXPECT_EQ(f->Q_Titulo_Adiantamento->RecordCount(), 0);
    EXPECT_EQ(titulos(f).size(), 2u);
}

// The carrier's rules: the last instalment takes the remainder; the first of several approved
// under criterion "S".
TEST_F(ImportacaoXml, AutomaticFreightTitlesFollowTheCarriersRules)
{
    if (hostScalar("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA").toInt() == 0)
        host("INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (1)");
    host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
    host("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE) VALUES (8, 'Frete', 1, 1)");
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, ID_TRANSP_PARAMETROS_REGRAS, "
         "CRITERIO_APROVACAO_PARCELAS) VALUES (7, 'Transfrio', 103, 40, 'S')");
    host("INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (40, 2, 70, 60)");
    host("INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (40, 1, 30, 30)");
    QByteArray xml = bytes("cte400_normal.xml");
    xml.replace("<vTPrest>2001.10</vTPrest>", "<vTPrest>100.01</vTPrest>");
    Form *f = cria(xml, QStringLiteral("CTE"));
    f->SetSeqCategoriaEntrada(8);
    f->CarregaDadosNotaFiscal();
    std::vector<Titulo> t = titulos(f);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].valor, 30.00);  // 30 % of 100.01 = 30.003
    EXPECT_DOUBLE_EQ(t[1].valor, 70.01);
    EXPECT_EQ(t[0].aprovado, 1);
    EXPECT_EQ(t[1].aprovado, 0);
    EXPECT_EQ(t[0].vencimento, QStringLiteral("17/04/2024"));  // 18/03 + 30
    EXPECT_EQ(t[1].vencimento, QStringLiteral("17/05/2024"));  // 18/03 + 60
    EXPECT_EQ(t[0].numero, QStringLiteral("98765"));
    EXPECT_FALSE(f->sbInserirTitulo->isEnabled());

    // Three of 33.33 % on 100.00 without "S": 33.33, 33.33 and the remainder 33.34; none approved.
    host("DELETE FROM NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS");
    host("UPDATE NOVRA_VEN.TRANSPORTADORA SET CRITERIO_APROVACAO_PARCELAS = NULL");
    for (int n = 1; n <= 3; ++n)
        host(QStringLiteral("INSERT INTO NOVRA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) "
                            "VALUES (40, %1, 33.33, %2)")
                 .arg(n)
                 .arg(n * 10));
    xml.replace("<vTPrest>100.01</vTPrest>", "<vTPrest>100.00</vTPrest>");
    f = cria(xml, QStringLiteral("CTE"));
    f->SetSeqCategoriaEntrada(8);
    f->CarregaDadosNotaFiscal();
    t = titulos(f);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(t[0].valor, 33.33);
    EXPECT_DOUBLE_EQ(t[1].valor, 33.33);
    EXPECT_DOUBLE_EQ(t[2].valor, 33.34);
    for (const Titulo &x : t)
        EXPECT_EQ(x.aprovado, 0);

    // The configuration flag off: the document's own dup rows.
    host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_FECHAMENTO_FIN_FRETE = 0");
    f = cria(xml, QStringLiteral("CTE"));
    f->SetSeqCategoriaEntrada(8);
    f->CarregaDadosNotaFiscal();
    EXPECT_EQ(titulos(f).size(), 2u);
    EXPECT_TRUE(f->sbInserirTitulo->isEnabled());
}

// ---- Divergences report ---------------------------------------------------------------------

// Expected text written from the layout: the header's title (left 35 mm), "Empresa:" and the
// company, the five column titles; one line per divergence (date, user, code, description, key);
// the footer's system name, "Usuário: " + the database user, "Emissão:" and the page.
TEST_F(ImportacaoXml, TheDivergencesReportListsTheDaysDivergencesOfTheCompany)
{
    host("INSERT INTO NOVRA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, 'NF-e nao consta na base')");
    host("INSERT INTO NOVRA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (101, 'Cancelada')");
    host("INSERT INTO NOVRA_MAT.DIVERGENCIA_XML (CHAVE_NFE, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CODIGO_RETORNO_SEFAZ) "
         "VALUES ('35240112345678000195550010000012341123456780', 1, TRUNC(SYSDATE), 'JOANA', 217)");
    host("INSERT INTO NOVRA_MAT.DIVERGENCIA_XML (CHAVE_NFE, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CODIGO_RETORNO_SEFAZ) "
         "VALUES ('35240112345678000195550010000012351123456785', 1, TRUNC(SYSDATE), 'PEDRO', 101)");
    // Another day and another company stay out.
    host("INSERT INTO NOVRA_MAT.DIVERGENCIA_XML (CHAVE_NFE, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CODIGO_RETORNO_SEFAZ) "
         "VALUES ('X1', 1, TRUNC(SYSDATE) - 1, 'ONTEM', 217)");
    host("INSERT INTO NOVRA_MAT.DIVERGENCIA_XML (CHAVE_NFE, CODIGO_EMPRESA, DATA_IMPORTACAO, USUARIO_IMPORTACAO, CODIGO_RETORNO_SEFAZ) "
         "VALUES ('X2', 0, TRUNC(SYSDATE), 'OUTRA', 217)");
    ScopedModal modal;
    Form *f = CreateForm<Form>();
    forms.push_back(f);
    f->CodigoEmpresa = 1;
    QString pagina;
    modal->expect([&](TForm *) {
        const prn::Document &doc = f->ppRDivergencia->Document();
        if (doc.pageCount() > 0)
            pagina = prn::pageText(doc.pages[0]);
        return mrCancel;
    });
    f->B_NovoClick(f);
    EXPECT_EQ(modal->shown, QStringList{QStringLiteral("TF_Preview")});
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString usuario = hostScalar("SELECT USER FROM DUAL").toString();
    const QStringList linhas = pagina.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 6) << pagina.toStdString();
    EXPECT_EQ(linhas[0].simplified(), QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"));
    EXPECT_EQ(linhas[1].simplified(), QStringLiteral("Empresa: Novra Alimentos"));
    EXPECT_EQ(linhas[2].simplified(), QStringLiteral("Data Importação Usuário Cód. Divergencia Descrição Divergencia Chave NFe"));
    EXPECT_EQ(linhas[3].simplified(), hoje + QStringLiteral(" JOANA 217 NF-e nao consta na base 35240112345678000195550010000012341123456780"));
    EXPECT_EQ(linhas[4].simplified(), hoje + QStringLiteral(" PEDRO 101 Cancelada 35240112345678000195550010000012351123456785"));
    EXPECT_TRUE(linhas[5].simplified().startsWith(QStringLiteral("Sistemas Corporativos - NOVRA Usuário: ") + usuario + QStringLiteral(" Emissão:")))
        << linhas[5].toStdString();
    EXPECT_EQ(linhas.size(), 6);

    // A day without divergences: header and footer only.
    host("DELETE FROM NOVRA_MAT.DIVERGENCIA_XML");
    modal->expect([&](TForm *) {
        pagina = prn::pageText(f->ppRDivergencia->Document().pages[0]);
        return mrCancel;
    });
    f->B_NovoClick(f);
    EXPECT_FALSE(pagina.contains(QLatin1String("JOANA")));
    EXPECT_EQ(pagina.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 4) << pagina.toStdString();
}

}  // namespace
