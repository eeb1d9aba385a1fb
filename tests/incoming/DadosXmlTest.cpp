// The supplier XML intake dialog: which import form gets which layout, the NF-e version read
// from the text, the key check before any request, the clean-up rules, and the dialog itself
// against the document manager's simulator and local files: its required inputs, its checks
// and its folder mode.
#include "ChaveAcessoCasos.h"
#include "ManagerEdocSimulator.h"
#include "ModuleFixture.h"
#include "NotaComItens.h"
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestSupport.h"
#include "db/DatabaseError.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/U_NOVRA.h"
#include "sys/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two table-driven suites call the intake's pure functions directly; the other tests share the
// DadosXml fixture, which seeds companies and suppliers, starts the simulator and owns one dialog.
// A test hands its steps to abre(), which runs them while the dialog is modal, and importa()
// presses the import button and turns the outcome into a string. An import form opened by those
// steps is answered by a further modal->expect, which has to be queued before importa() is called.
// Message boxes gather in dialogs->shown until a test clears them, so both their number and their
// order can be checked.
QString fixture(const char *nome)
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
    // A fixture that cannot be opened gives an empty string and no failure here. The callers
    // notice it through their own checks, such as the one that the key has 44 characters.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The text passes through the key helper before any test sees it, so take a key from the
    // returned text with chaveDe() and not from the file on disk.
    return chaves::comDigitoNoId(QString::fromUtf8(f.readAll()));
}

// The 44 digits after "NFe" or "CTe" in the first Id.
QString chaveDe(const QString &xml)
{
    // The closing quote is part of the pattern, so an Id with fewer or more than 44 digits does
    // not match and the result is empty.
    const qsizetype i = xml.indexOf(QRegularExpression(QStringLiteral("Id=\"(NFe|CTe)[0-9]{44}\"")));
    // The seven characters skipped are Id=" and the three letters of the kind. With the match at
    // 100 the key is taken from 107 to 150.
    return i < 0 ? QString() : xml.mid(i + 7, 44);
}

// Digits only, while the EMPRESA row holds the same number with punctuation. The simulator's
// account is registered under this bare form.
const QString kCnpj = QStringLiteral("98765432000110");  // company 1, the recipient of the fixtures
// Used both for the simulator's account and for the PARAMETROS row, which must agree. The space in
// it means that the value has to be encoded to travel in a query.
const QString kGrupo = QStringLiteral("Grupo Entrada");

TEST(DadosXmlRegras, EachKindAndVersionGoesToItsImportForm)
{
    using F = FormaImportacaoXml;
    // The two kinds do not share a scale: 2.00 is V1 for an NF-e but V2 for a CT-e. An NF-e
    // version outside the known ones gives Nenhuma, whereas CT-e 1.03 still gives V2, with 1.04
    // the one CT-e row that gives V1. The short form "2.0" counts as 2.00 for an NF-e.
    const struct {
        const char *tipo, *versao;
        F forma;
    } casos[] = {
        {"NFe", "2.00", F::V1}, {"NFe", "2.0", F::V1},  {"NFe", "3.10", F::V2},  {"NFe", "4.00", F::V3}, {"NFe", "1.10", F::Nenhuma},
        {"NFe", "", F::Nenhuma}, {"CTe", "1.04", F::V1}, {"CTe", "2.00", F::V2}, {"CTe", "3.00", F::V3}, {"CTe", "4.00", F::V3},
        {"CTe", "1.03", F::V2},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormaImportacaoPorVersao(QString::fromLatin1(c.tipo), QString::fromLatin1(c.versao)), c.forma) << c.tipo << " " << c.versao;
}

TEST(DadosXmlRegras, TheNFeVersionIsReadFromTheText)
{
    // The first two rows swap 3.10 and 4.00 between the root and infNFe and both give 4.00, so the
    // position in the text does not decide. In the third, 2.00 on an inner element wins over the
    // root's 4.00. An unsupported version, or an attribute in single quotes, gives an empty
    // string, which the form table above maps to Nenhuma.
    const struct {
        const char *texto, *versao;
    } casos[] = {
        {"<nfeProc versao=\"3.10\"><infNFe versao=\"4.00\"/></nfeProc>", "4.00"},
        {"<nfeProc versao=\"4.00\"><infNFe versao=\"3.10\"/></nfeProc>", "4.00"},
        {"<nfeProc versao=\"4.00\"><x versao=\"2.00\"/></nfeProc>", "2.00"},
        {"<nfeProc versao=\"3.10\"/>", "3.10"},
        {"<nfeProc versao=\"1.10\"/>", ""},
        {"<nfeProc versao='4.00'/>", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(VersaoXmlNFe(QString::fromLatin1(c.texto)), QString::fromLatin1(c.versao)) << c.texto;
}

// Windows-1252 reading of a UTF-8 text, as a supplier's file saved the wrong way arrives.
QString comoAnsi(const QString &texto)
{
    // Each UTF-8 byte becomes a character of its own: é is the bytes C3 A9 and comes out as Ã
    // followed by ©.
    QStringDecoder d("windows-1252");
    return d.decode(texto.toUtf8());
}

TEST(DadosXmlRegras, TheCleanUpRulesRunInTheirOrder)
{
    // Order matters because the rules overlap. A lone © is dropped and a lone Ã becomes A, yet the
    // pair Ã© has to give e, so the pair must be replaced before its parts. A misread ç gives a
    // capital C, hence aCao for ação. Trimming has to follow the removals: in the row with the
    // ordinal signs, the space before the last four marks is at the end only once they are gone.
    const struct {
        QString de, para;
    } casos[] = {
        // accented letters, one per rule
        {QStringLiteral("ÁÀÂÄÃ"), QStringLiteral("AAAAA")}, {QStringLiteral("áàâäã"), QStringLiteral("aaaaa")},
        {QStringLiteral("ÉÈÊË"), QStringLiteral("EEEE")},    {QStringLiteral("éèêë"), QStringLiteral("eeee")},
        {QStringLiteral("ÍÌÎÏ"), QStringLiteral("IIII")},    {QStringLiteral("íìîï"), QStringLiteral("iiii")},
        {QStringLiteral("ÓÒÔÖÕ"), QStringLiteral("OOOOO")}, {QStringLiteral("óòôöõ"), QStringLiteral("ooooo")},
        {QStringLiteral("ÚÙÛÜ"), QStringLiteral("UUUU")},    {QStringLiteral("úùûü"), QStringLiteral("uuuu")},
        {QStringLiteral("Çç ýÝ"), QStringLiteral("Cc yY")},
        {QStringLiteral("Ação"), QStringLiteral("Acao")},
        // symbols
        {QStringLiteral("10% $ & # @"), QStringLiteral("10e s e e a")},
        {QStringLiteral("Nº 5ª 3° ^~´`"), QStringLiteral("N 5 3")},
        {QStringLiteral("Carne & Cia"), QStringLiteral("Carne e Cia")},
        // further letters
        {QStringLiteral("ÅÆÐØÞßðøþÿ"), QStringLiteral("AADOPBOOPy")},
        // what is left of UTF-8 read as Windows-1252
        {comoAnsi(QStringLiteral("é")), QStringLiteral("e")},
        {comoAnsi(QStringLiteral("ç")), QStringLiteral("C")},
        {comoAnsi(QStringLiteral("Ç")), QStringLiteral("C")},
        {comoAnsi(QStringLiteral("ação")), QStringLiteral("aCao")},
        // "Ã‡Ãƒ" never survives to its own rule: Ã goes first, ƒ is left
        {comoAnsi(QStringLiteral("ÇÃ")), QStringLiteral("CAƒ")},
        {comoAnsi(QString(QChar(0xFEFF))) + QStringLiteral("x"), QStringLiteral("x")},
        {QStringLiteral("a*b¿c‡d§e£f©g"), QStringLiteral("abcdefg")},
        {QStringLiteral("  borda  "), QStringLiteral("borda")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TF_Dados_XML_Novo::retiraCaracteres(c.de), c.para) << c.de.toStdString();
}

// One dialog serves all the openings of a test unless the test replaces it. Tests that turn
// developer mode on turn it off again before the dialog closes, so that the next opening starts
// from the same state.
class DadosXml : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Company and entity rows hold punctuated numbers, the CGC of a supplier bare digits, and
        // the documents bare digits too. The recipient and supplier checks therefore pass only if
        // 98.765.432/0001-10 and 98765432000110 count as the same number.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (1, 'Novra Alimentos', '98.765.432/0001-10', 'SP')",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (2, 'Novra Filial', '60.701.190/0001-04', 'SP')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (100, 'Frigorifico Modelo', '12.345.678/0001-95', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (10, 'Frigorifico Modelo Ltda', 100, '12345678000195')",
                 // the carriers of the CT-e
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (102, 'Rodoboi MT', '33.222.111/0001-44', 'MT', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (12, 'Rodoboi MT Ltda', 102, '33222111000144')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (103, 'Transfrio', '11.222.333/0001-44', 'SP', 1)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (13, 'Transfrio Logistica', 103, '11222333000144')",
             })
            host(QString::fromUtf8(sql));
        // Generated for each test and given to both the simulator's account and the PARAMETROS
        // row, so it has to exist before either is written.
        senha = randomSecret(12);
        sim = std::make_unique<ManagerEdocSimulator>();
        sim->conta(kCnpj, kGrupo, QStringLiteral("recebimento"), senha);
        sim->setArquivo(dir.filePath(QStringLiteral("manager.json")));
        // Has to come after the simulator is created, because the row stores the port it listens
        // on. The second argument is the environment: 1 is production and 2 homologation.
        parametros(1, 1);
        sys::setSetting(QStringLiteral("edoc/esquema"), QStringLiteral("http"));
        dlg = new TF_Dados_XML_Novo();
        dlg->Create();
        F_Dados_XML_Novo = dlg;
    }
    void TearDown() override
    {
        delete dlg;
        // Forms released with a deferred delete die only when that event is delivered. No event
        // loop runs between tests, so the events are delivered here, while the base fixture is
        // still up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The tests check these globals for null to prove that no import form is left, so neither
        // may carry a pointer over into the next test.
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
        ModuleFixture::TearDown();
    }
    // Inserts a row and does not update one. A test that wants other values for the same company
    // has to delete the earlier row first, as the recipient check does for company 2.
    void parametros(int empresa, int ambiente)
    {
        insereLinha(QStringLiteral("NOVRA_NFE.PARAMETROS"), {{"CODIGO_EMPRESA", empresa},
                                                            {"XML_HOST", QStringLiteral("127.0.0.1")},
                                                            {"XML_PORTA", sim->port()},
                                                            {"XML_GRUPO", kGrupo},
                                                            {"XML_USUARIO", QStringLiteral("recebimento")},
                                                            {"XML_SENHA", senha},
                                                            {"EDOC_DELIMITADOR", QStringLiteral("|")},
                                                            {"IDENTIFICACAO_AMBIENTE_NFE", ambiente}});
    }
    // Opens the dialog for a company as the workspace does; the dialog's own modal show runs
    // `passo` on it and closes.
    void abre(double empresa, const std::function<void()> &passo)
    {
        // Queued before ImportaXML because the modal show is answered from inside that call. The
        // steps run while the dialog is on show, and mrCancel then closes it. Expectations that
        // the steps add are for the forms shown on top of it.
        modal->expect([&](TForm *) {
            passo();
            return mrCancel;
        });
        dlg->ImportaXML(nullptr, empresa);
    }
    // The import's outcome: empty when it ran, "Abort" after a box, else the error's text.
    QString importa() { return NotaEntradaFixture::tenta([this] { dlg->B_ImportaClick(dlg->B_Importa); }); }
    // Returns the full path, in the test's temporary folder unless another is given. A second call
    // with the same name replaces the content, which the case loops rely on. The file is closed on
    // return, so its bytes are on disk before the dialog opens it.
    QString grava(const QString &nome, const QByteArray &conteudo, const QString &pasta = QString())
    {
        const QString caminho = QDir(pasta.isEmpty() ? dir.path() : pasta).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Stored in the service through the manual load, over company 1's own connection.
    void carregaNoManager(const QString &xml)
    {
        // The company is fixed at 1, whatever company the dialog is opened for later. That lets a
        // test open company 2 and find this document absent from its account.
        auto q = NovaConsulta(SqlParametrosManagerEntrada(QString(), QStringLiteral(":CODIGO_EMPRESA"), false));
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(1);
        q->Open();
        TConexaoManagerEntrada c;
        c.Prepara(LeParametrosManagerEntrada(q.get()));
        // An ASSERT inside a helper leaves only the helper: a failed load is reported here and the
        // calling test still goes on.
        ASSERT_TRUE(c.ImportaArquivo(xml).startsWith(QStringLiteral("OK"))) << "load";
    }
    // Joins each box as "caption: text", so one comparison covers the titles, the texts, their
    // order and their number.
    QStringList textos()
    {
        QStringList t;
        for (const auto &d : dialogs->shown)
            t << d.caption + QStringLiteral(": ") + d.text;
        return t;
    }

    // Declared before the simulator, and so destroyed after it, because the simulator's file lies
    // in this folder.
    QTemporaryDir dir;
    QString senha;
    std::unique_ptr<ManagerEdocSimulator> sim;
    ScopedModal modal;
    // Owned by the fixture through a plain pointer and deleted in TearDown. A test that deletes it
    // early must put a new one in its place.
    TF_Dados_XML_Novo *dlg = nullptr;
};

TEST_F(DadosXml, EachModeNamesWhatIsMissingAndAFolderKeyIsFortyFourCharacters)
{
    // Each step fills in just one more input than the step before, so each refusal shows which
    // check comes next. Filling two at once would hide a message from the list compared at the
    // end.
    abre(1, [&] {
        EXPECT_EQ(dlg->Caption(), QStringLiteral("Dados XML"));
        EXPECT_FALSE(dlg->RGTipoImportacao->isEnabled());
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
        dlg->RGPTIPO->SetItemIndex(1);
        dlg->RGPTIPOClick();
        EXPECT_TRUE(dlg->RGTipoImportacao->isEnabled());
        EXPECT_EQ(dlg->lblComando->text(), QStringLiteral("Arquivo XML"));
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
        // The path has no extension: the dialog adds .xml, leaves the completed path in the field,
        // and only then finds that the file does not exist.
        dlg->edt_ChaveAcesso->SetText(dir.filePath(QStringLiteral("nao_existe")));
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
        EXPECT_EQ(dlg->edt_ChaveAcesso->Text(), dir.filePath(QStringLiteral("nao_existe.xml")));
        dlg->RGTipoImportacao->SetItemIndex(1);
        dlg->RGTipoImportacaoClick();
        EXPECT_EQ(dlg->lblComando->text(), QStringLiteral("Caminho"));
        dlg->edt_ChaveAcesso->clear();
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
        dlg->edt_ChaveAcesso->SetText(dir.path());
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
        // This folder has not been created. The next message is about the key, so a backup path
        // that does not exist yet is accepted at this point.
        dlg->edtCaminhoBackup->SetText(dir.filePath(QStringLiteral("backup")));
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
        // One character short of 44, to show that a key that is filled in but incomplete gets a
        // message of its own.
        dlg->edtChaveAcesso->SetText(NotaEntradaFixture::chaveValida().left(43));
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
    });
    // Seven refused imports give seven boxes, in the order of the steps above.
    EXPECT_EQ(textos(), (QStringList{
                            QStringLiteral("Atenção: É necessário informar uma chave de acesso! Por favor Verifique!"),
                            QStringLiteral("Atenção: É necessário informar um arquivo XML CTe válido! Por favor Verifique!"),
                            QStringLiteral("Erro: Arquivo Inexistente !"),
                            QStringLiteral("Atenção: É necessário informar o caminho! Por favor Verifique!"),
                            QStringLiteral("Atenção: É necessário informar o caminho de backup dos arquivos! Por favor Verifique!"),
                            QStringLiteral("Atenção: É necessário informar a chave a ser localizada! Por favor Verifique!"),
                            QStringLiteral("Atenção: Informe uma chave válida! Por favor Verifique!"),
                        }));
}

TEST_F(DadosXml, AMissingParameterStopsTheOpening)
{
    // Both values are removed but only the group is reported, so the check stops at the first one
    // missing.
    host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET XML_GRUPO = NULL, XML_SENHA = NULL WHERE CODIGO_EMPRESA = 1"));
    // Called directly and not through abre(), because the dialog is never shown here and an
    // expectation queued for it would stay unanswered.
    EXPECT_EQ(NotaEntradaFixture::tenta([&] { dlg->ImportaXML(nullptr, 1); }), QStringLiteral("Abort"));
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: Atenção! Grupo não configurado!")});
    EXPECT_EQ(modal->shown.size(), 0);
}

TEST_F(DadosXml, AnNFeFetchedByKeyGoesThroughItsChecksToItsForm)
{
    const QString xml = fixture("nfe400_frigorifico.xml");
    const QString chave = chaveDe(xml);
    ASSERT_EQ(chave.size(), 44);
    carregaNoManager(xml);
    double fornecedor = 0;
    QString especie;
    abre(1, [&] {
        // A key the service does not hold.
        const QString outra = chave.left(43) + QString::number((chave.right(1).toInt() + 1) % 10);
        // Digits 41 to 43 become 999 and a new check digit is computed for them. The key is then
        // well formed, so it passes the check made before the request and the refusal comes from
        // the service. A key with a wrong digit would not get that far.
        QString c43 = chave.left(40) + QStringLiteral("999");
        dlg->edt_ChaveAcesso->SetText(c43 + QString::number(chaves::digito(c43)));
        EXPECT_FALSE(importa().isEmpty());
        Q_UNUSED(outra);
        // The held one: the supplier found, the V3 form shown modally.
        modal->expect([&](TForm *f) {
            auto *v3 = qobject_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *>(f);
            EXPECT_NE(v3, nullptr);
            if (v3) {
                // Copied while the form is on show, since the form may be gone once importa()
                // returns. The values are compared after the dialog has closed.
                fornecedor = v3->codigo_fornecedor;
                especie = v3->nEspecie;
            }
            return mrCancel;
        });
        dlg->edt_ChaveAcesso->SetText(chave);
        EXPECT_EQ(importa(), QString());
    });
    // Guards the two indexed reads below. The failed fetch gives two boxes with the same text, one
    // from the fetch and one from the import, and the exact count further down shows that the
    // successful fetch added none.
    ASSERT_GE(dialogs->shown.size(), 2u);
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("Nota Fiscal não encontrada! ")));
    EXPECT_EQ(dialogs->shown[1].caption, QStringLiteral("Erro ao importar XML"));
    EXPECT_EQ(dialogs->shown[1].text, dialogs->shown[0].text);
    EXPECT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(fornecedor, 10);
    EXPECT_EQ(especie, QStringLiteral("NFE"));
    // The request carried the key and the company's account, each value encoded.
    const auto pedido = sim->chamadas().back();
    EXPECT_EQ(pedido.query.value(QStringLiteral("chavenota")), chave);
    EXPECT_EQ(pedido.query.value(QStringLiteral("grupo")), kGrupo);
}

// The document fetched by key reaches the form, and so the stored XML, as the service holds it:
// a "|" of the signed complementary text stays.
TEST_F(DadosXml, AnNFeFetchedByKeyReachesItsFormWhole)
{
    QString xml = fixture("nfe400_frigorifico.xml");
    // The character is the EDOC_DELIMITADOR that parametros() sets, so splitting the reply on it
    // would cut the document before LOTE 7.
    xml.replace(QStringLiteral("PEDIDO PC-000981; TEMPERATURA"), QStringLiteral("PEDIDO PC-000981 | LOTE 7 | TEMPERATURA"));
    // Proves that the replacement happened and that the fixture had no such character before. If
    // the fixture's wording changed, replace() would do nothing and the test would pass without
    // testing anything.
    ASSERT_EQ(xml.count(QLatin1Char('|')), 2);
    carregaNoManager(xml);
    QString recebido;
    abre(1, [&] {
        modal->expect([&](TForm *f) {
            if (auto *v3 = qobject_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *>(f))
                recebido = v3->XMLDocument1->SourceXML();
            return mrCancel;
        });
        dlg->edt_ChaveAcesso->SetText(chaveDe(xml));
        EXPECT_EQ(importa(), QString()) << textos().join(QLatin1Char('\n')).toStdString();
    });
    EXPECT_EQ(recebido, xml);
}

// A file without a byte-order mark is read in the encoding its declaration names; one that
// declares UTF-8 but was saved in the ANSI code page is still read as it was written.
TEST_F(DadosXml, AFileWithoutAMarkIsReadByItsDeclaredEncoding)
{
    // The accented letters tell the encodings apart: é is C3 A9 in UTF-8 and the single byte E9 in
    // Latin-1. E9 followed by s is not valid UTF-8, which is how a wrong UTF-8 declaration can be
    // noticed. Windows-1252 agrees with Latin-1 on these letters, so toLatin1() also serves for
    // the ANSI rows.
    const QString corpo = QStringLiteral("<xObs>Carne com pés e Ação</xObs>");
    const struct Caso {
        const char *nome;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8 declared", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + corpo.toUtf8()},
        {"utf-8 declared, single quotes", QByteArray("<?xml version='1.0' encoding='utf-8'?>") + corpo.toUtf8()},
        {"ISO-8859-1 declared", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + corpo.toLatin1()},
        {"UTF-8 declared, ANSI bytes", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + corpo.toLatin1()},
        {"no declaration, ANSI bytes", corpo.toLatin1()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString texto = TextoArquivoXml(c.bytes);
        EXPECT_TRUE(texto.endsWith(corpo)) << texto.toStdString();
    }
}

TEST_F(DadosXml, AnotherCompanysDocumentIsNotFoundUnderThisCompanysAccount)
{
    // Company 2 has its own account; company 1's document is not in it.
    sim->conta(QStringLiteral("60701190000104"), kGrupo, QStringLiteral("recebimento"), senha);
    // Group, user and password are the same for both accounts, so only the company's CNPJ tells
    // them apart. Finding the document here would mean that the request used the wrong company.
    parametros(2, 1);
    const QString xml = fixture("nfe400_frigorifico.xml");
    carregaNoManager(xml);
    abre(2, [&] {
        dlg->edt_ChaveAcesso->SetText(chaveDe(xml));
        EXPECT_FALSE(importa().isEmpty());
    });
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("Nota Fiscal não encontrada! ")));
    EXPECT_EQ(modal->shown.size(), 1);  // the dialog only
}

TEST_F(DadosXml, DuplicateRecipientAndSupplierChecksOfAnNFe)
{
    const QString xml = fixture("nfe400_frigorifico.xml");
    const QString chave = chaveDe(xml);
    carregaNoManager(xml);
    // Entered already under another number: refused with the note's number and entry day.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, ESPECIE, "
                        "SITUACAO, DATA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (1, 1, 10, 777, '1', 'NFE', 'A', TO_DATE('05/01/2024', 'DD/MM/YYYY'), :C)"),
         {{"C", chave}});
    // Only the dialog itself is expected. The repeated key has to stop the import before a form is
    // created, and a single entry in modal->shown confirms it below.
    abre(1, [&] {
        dlg->edt_ChaveAcesso->SetText(chave);
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
    });
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 777\r"
                                                     "Data de Entrada: 05/01/2024"));
    EXPECT_EQ(modal->shown.size(), 1);
    // The same key is imported again further down, and with this row in place the duplicate check
    // would stop those imports first.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA"));

    // Recipient: in production a document of company 1 opened for company 2 is refused and its
    // form freed; in homologation it passes to the supplier check.
    sim->conta(QStringLiteral("60701190000104"), kGrupo, QStringLiteral("recebimento"), senha);
    // Read from disk because company 2's account does not hold the document. An NF-e is taken from
    // a local file only in developer mode, hence the setting and the key press below.
    const QString local = grava(QStringLiteral("nota.xml"), xml.toUtf8());
    sys::setSetting(QStringLiteral("nota_entrada/permite_modo_desenvolvedor"), true);
    for (int ambiente : {1, 2}) {
        // Leaves one PARAMETROS row for company 2 on each pass. On the first pass there is nothing
        // to delete.
        host(QStringLiteral("DELETE FROM NOVRA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
        parametros(2, ambiente);
        dialogs->shown.clear();
        abre(2, [&] {
            int key = Qt::Key_M;
            dlg->FormKeyDown(key, Qt::ControlModifier | Qt::ShiftModifier);
            dlg->edt_ChaveAcesso->SetText(local);
            if (ambiente == 2)
                modal->expectClose();
            EXPECT_EQ(importa(), ambiente == 1 ? QStringLiteral("Abort") : QString());
            // Null on both passes: in production the refused form has been freed, and in
            // homologation the form was shown, closed and released before importa() returned.
            EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
            // Switches developer mode off again for the next opening. The key is assigned afresh
            // so that a handler that clears it on the first press does not spoil the second.
            dlg->FormKeyDown(key = Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        });
        if (ambiente == 1)
            EXPECT_EQ(textos(), QStringList{QStringLiteral("Erro: CNPJ do Destinatário da Nota não confere com a Empresa selecionada.")});
        else
            EXPECT_TRUE(dialogs->shown.empty()) << textos().join(QLatin1Char('\n')).toStdString();
    }
    // An issuer that is no supplier.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.FORNECEDOR"));
    dialogs->shown.clear();
    // No entry with this key is left, so the duplicate check passes and the missing supplier is
    // what stops the import.
    abre(1, [&] {
        dlg->edt_ChaveAcesso->SetText(chave);
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
    });
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Importação XML: Fornecedor não cadastrado")});
}

TEST_F(DadosXml, DeveloperModeOnlyWhereTheInstallationAllowsIt)
{
    abre(1, [&] {
        int key = Qt::Key_M;
        dlg->FormKeyDown(key, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(dlg->vAtivaModoDesenvolvedor);
        EXPECT_EQ(dlg->Caption(), QStringLiteral("Dados XML"));
        // Changed while the dialog is open and obeyed on the next press, so the permission is read
        // at each press and not when the dialog is created.
        sys::setSetting(QStringLiteral("nota_entrada/permite_modo_desenvolvedor"), true);
        dlg->FormKeyDown(key = Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(dlg->vAtivaModoDesenvolvedor);
        EXPECT_EQ(dlg->Caption(), QStringLiteral("Dados XML - Modo Desenvolvedor Ativado"));
        dlg->FormKeyDown(key = Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(dlg->vAtivaModoDesenvolvedor);
        EXPECT_EQ(dlg->Caption(), QStringLiteral("Dados XML"));
    });
}

TEST_F(DadosXml, CTeFilesGoToTheFormOfTheirVersionWithNoKeyCheckInTheDialog)
{
    struct Caso {
        const char *arquivo;
        const char *forma;  // class shown, or empty when refused as not yet supported
    };
    // The same mapping as in the version table above, here seen through the forms really shown:
    // 3.00 and 4.00 share the V3 form, 2.00 goes to V2 and 1.04 to the form without a suffix.
    const Caso casos[] = {
        {"cte300_normal.xml", "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"},
        {"cte400_normal.xml", "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"},
        {"cte200_normal.xml", "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"},
        {"cte104_normal.xml", "TF_Nota_Entrada_DE_PARA_Produtos"},
    };
    abre(1, [&] {
        dlg->RGPTIPO->SetItemIndex(1);
        dlg->RGPTIPOClick();
        for (const Caso &c : casos) {
            dialogs->shown.clear();
            const QString arquivo = grava(QString::fromLatin1(c.arquivo), fixture(c.arquivo).toUtf8());
            dlg->edt_ChaveAcesso->SetText(arquivo.left(arquivo.size() - 4));  // without its extension
            QString mostrada;
            if (*c.forma)
                modal->expect([&](TForm *f) {
                    // The metaobject gives the class of the object itself, so a form of another
                    // version cannot pass for the expected one through a common base.
                    mostrada = QString::fromLatin1(f->metaObject()->className());
                    return mrCancel;
                });
            const QString r = importa();
            EXPECT_EQ(mostrada, QString::fromLatin1(c.forma)) << c.arquivo << " " << r.toStdString();
            if (!*c.forma) {
                EXPECT_EQ(r, QStringLiteral("Abort"));
                EXPECT_EQ(textos(), QStringList{QStringLiteral("Atenção: A importação de XML da versão 1.04 ainda não está disponível nesta tela!")});
            }
        }
        // The CT-e 3.00 already entered for the company: the dialog runs no key check of a CT-e
        // (the import form's save refuses the repeated key) and shows its form.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, ESPECIE, "
                            "SITUACAO, DATA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (1, 1, 10, 12345, '1', 'CTE', 'A', TO_DATE('05/01/2024', 'DD/MM/YYYY'), :C)"),
             {{"C", chaveDe(fixture("cte300_normal.xml"))}});
        dialogs->shown.clear();
        // The file is the one the loop above wrote under its fixture's name.
        dlg->edt_ChaveAcesso->SetText(dir.filePath(QStringLiteral("cte300_normal.xml")));
        QString mostrada;
        modal->expect([&](TForm *f) {
            mostrada = QString::fromLatin1(f->metaObject()->className());
            return mrCancel;
        });
        EXPECT_EQ(importa(), QString());
        EXPECT_EQ(mostrada, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
        EXPECT_TRUE(dialogs->shown.empty());
    });
    // Each expected form was really shown. An import that opened nothing would leave its
    // expectation waiting here.
    EXPECT_EQ(modal->pending(), 0);
}

// A received file is measured before it is read: over the installation's limit (10 MB unless
// set), empty or not XML, it is told as such and no form opens; an NF-e of more items than the
// layout's 990 or with a negative total is refused, and one of 990 items opens its form.
TEST_F(DadosXml, AnOversizeEmptyOrNonXmlFileAndAnNFeOutsideItsLayoutAreRefusedBeforeTheForm)
{
    // 200 MB on disk that no reading fills: the sparse file costs nothing unless it is read.
    const QString grande = dir.filePath(QStringLiteral("grande.xml"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Starts like a real CT-e, so that the size, and not the content, is the reason for the
        // refusal.
        f.write("<?xml version=\"1.0\"?><cteProc>");
        ASSERT_TRUE(f.resize(qint64(200) * 1024 * 1024));
    }
    // The texts are beginnings, compared with startsWith, because a message may go on after them.
    // The size is written with a decimal comma: 200 x 1024 x 1024 bytes reads as 200,0 MB.
    const struct {
        const char *nome;
        QString arquivo;
        const char *texto;
    } recusados[] = {
        {"200 MB", grande, "O XML tem 200,0 MB, mais que o limite de 10,0 MB. Verifique o arquivo recebido."},
        {"vazio", grava(QStringLiteral("vazio.xml"), "  \r\n"), "O arquivo XML está vazio."},
        {"pdf", grava(QStringLiteral("nota.xml"), "%PDF-1.4\n%\xe2\xe3\n1 0 obj"), "O conteúdo recebido não é um XML"},
    };
    abre(1, [&] {
        dlg->RGPTIPO->SetItemIndex(1);
        dlg->RGPTIPOClick();
        for (const auto &c : recusados) {
            SCOPED_TRACE(c.nome);
            dialogs->shown.clear();
            dlg->edt_ChaveAcesso->SetText(c.arquivo);
            // The same text has to be in the raised error and in the box. Both form globals stay
            // null, since the refusal comes before any form is made.
            EXPECT_TRUE(importa().startsWith(QString::fromUtf8(c.texto)));
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_TRUE(dialogs->shown[0].text.startsWith(QString::fromUtf8(c.texto))) << dialogs->shown[0].text.toStdString();
            EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
            EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo, nullptr);
        }
    });

    const QString nota = fixture("nfe400_frigorifico.xml");
    QString negativa = nota;
    negativa.replace(QStringLiteral("<vNF>40140.00</vNF>"), QStringLiteral("<vNF>-40140.00</vNF>"));
    // Fails if the fixture's total no longer matches the replaced text, as the unchanged note
    // would be accepted.
    ASSERT_NE(negativa, nota);
    // The two sides of the limit: 991 is the first count refused and 990 the last accepted.
    const QString maior = noteWithItems(nota, 991), maxima = noteWithItems(nota, 990);
    // Keeps the size limit out of the item cases. If the 990-item note were over 10 MB, it would
    // be refused for its size and say nothing about the item rule.
    ASSERT_LT(maxima.toUtf8().size(), 10 * 1024 * 1024);
    sys::setSetting(QStringLiteral("nota_entrada/permite_modo_desenvolvedor"), true);
    // A limit of 0 means that the setting is absent. The last two rows use the same note: it opens
    // its form under the default of 10 MB and is refused at 0.5 MB, which shows that the
    // installation's value is the one applied.
    const struct {
        const char *nome;
        QString xml;
        double limiteMb;
        const char *texto;  // empty: the form opens
    } notas[] = {
        {"991 itens", maior, 0, "A NF-e tem mais de 990 itens, o máximo que o leiaute permite."},
        {"total negativo", negativa, 0, "O valor total da NF-e (vNF) não pode ser negativo: -40140.00"},
        {"990 itens", maxima, 0, ""},
        {"990 itens sobre o limite da instalação", maxima, 0.5, "O XML tem "},
    };
    for (const auto &c : notas) {
        SCOPED_TRACE(c.nome);
        // An empty QVariant takes the setting away, which brings the default back for the rows
        // without a limit of their own.
        sys::setSetting(QStringLiteral("nota_entrada/tamanho_maximo_xml_mb"), c.limiteMb > 0 ? QVariant(c.limiteMb) : QVariant());
        const QString local = grava(QStringLiteral("nfe.xml"), c.xml.toUtf8());
        dialogs->shown.clear();
        QString mostrada;
        abre(1, [&] {
            int key = Qt::Key_M;
            dlg->FormKeyDown(key, Qt::ControlModifier | Qt::ShiftModifier);
            dlg->edt_ChaveAcesso->SetText(local);
            if (!*c.texto)
                modal->expect([&](TForm *f) {
                    mostrada = QString::fromLatin1(f->metaObject()->className());
                    return mrCancel;
                });
            const QString r = importa();
            EXPECT_EQ(r.isEmpty(), !*c.texto) << r.toStdString();
            dlg->FormKeyDown(key = Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        });
        if (*c.texto) {
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_TRUE(dialogs->shown[0].text.startsWith(QString::fromUtf8(c.texto))) << dialogs->shown[0].text.toStdString();
            EXPECT_EQ(mostrada, QString());
        } else {
            EXPECT_EQ(mostrada, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"));
        }
    }
    // The last row leaves 0.5 MB in the settings, so it is removed again.
    sys::setSetting(QStringLiteral("nota_entrada/tamanho_maximo_xml_mb"), QVariant());
}

// A file holding the signed CT-e without the envelope that carries its authorisation is refused
// naming what is missing; no import form is shown.
TEST_F(DadosXml, ACTeWithoutItsEnvelopeIsRefusedNamingIt)
{
    const QString completo = fixture("cte300_normal.xml");
    // The search is case-sensitive, so the root cteProc does not match and the first hit is the
    // signed document inside it.
    const int inicio = int(completo.indexOf(QStringLiteral("<CTe")));
    // The 6 is the length of the closing tag, so the cut includes it.
    const int fim = int(completo.indexOf(QStringLiteral("</CTe>"))) + 6;
    // Not found gives -1, and 0 would mean that there was no envelope to remove. Either would make
    // the cut below meaningless.
    ASSERT_GT(inicio, 0);
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // The cut starts after the XML declaration, so one is put back. The envelope is then the only
    // thing missing.
    const QString cte = declaracao + completo.mid(inicio, fim - inicio);
    QString cteOS = cte;
    // The first pattern does not match the closing tag, where a slash follows the bracket, so the
    // closing tag needs a replacement of its own.
    cteOS.replace(QStringLiteral("<CTe"), QStringLiteral("<CTeOS")).replace(QStringLiteral("</CTe>"), QStringLiteral("</CTeOS>"));
    const struct Caso {
        const char *nome;
        QString texto;
        QString mensagem;
    } casos[] = {
        {"bare CTe", cte,
         QStringLiteral("O arquivo contém o CTe sem o envelope cteProc (o documento com o protocolo de autorização). Importe o XML do CT-e autorizado.")},
        {"bare CTeOS", cteOS,
         QStringLiteral("O arquivo contém o CTeOS sem o envelope cteOSProc (o documento com o protocolo de autorização). Importe o XML do CT-e "
                        "autorizado.")},
    };
    abre(1, [&] {
        dlg->RGPTIPO->SetItemIndex(1);
        dlg->RGPTIPOClick();
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            dialogs->shown.clear();
            dlg->edt_ChaveAcesso->SetText(grava(QStringLiteral("cte.xml"), c.texto.toUtf8()));
            const QString r = importa();
            EXPECT_FALSE(r.isEmpty());
            ASSERT_EQ(dialogs->shown.size(), size_t(1));
            EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Erro ao Recuperar XML do Cte! "));
            EXPECT_EQ(dialogs->shown[0].text, c.mensagem);
        }
    });
    EXPECT_EQ(modal->shown.size(), 1);  // the dialog itself, no import form
}

// A file the XML layer cannot read, or whose root is not the document the kind asks for, is told
// in Portuguese in the intake's box and in the error raised after it.
TEST_F(DadosXml, TheXmlLayersFailuresReachTheClerkInPortuguese)
{
    // Only the namespace changes and the element keeps its name, so this case fails only if both
    // parts of the root are compared.
    QString outroNamespace = fixture("cte300_normal.xml");
    outroNamespace.replace(QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\""), QStringLiteral("<cteProc xmlns=\"urn:outro\""));
    QString nfeSemEnvelope = fixture("nfe400_frigorifico.xml");
    const int inicio = int(nfeSemEnvelope.indexOf(QStringLiteral("<NFe")));
    const int fim = int(nfeSemEnvelope.indexOf(QStringLiteral("</NFe>"))) + 6;
    ASSERT_GT(inicio, 0);
    nfeSemEnvelope = nfeSemEnvelope.mid(inicio, fim - inicio);
    const QString naoEsperado = QStringLiteral("O XML não é do tipo de documento esperado (o elemento principal ou o seu namespace não é o do leiaute)");
    // Where inteira is false the message carries a line and a column. Only its beginning and its
    // end are compared, so the position itself is not pinned down.
    const struct Caso {
        const char *nome;
        bool cte;
        QString texto;
        QString mensagem;  // the whole box text, or its end after the line and column
        bool inteira;
    } casos[] = {
        {"CT-e com entidade", true, QStringLiteral("<cteProc versao=\"3.00\">&e;</cteProc>"), QStringLiteral(": entidade 'e' não declarada"), false},
        {"CT-e interrompido", true, QStringLiteral("<cteProc versao=\"3.00\">\n<CTe>"), QStringLiteral(": o documento termina antes da hora (incompleto)"), false},
        {"CT-e de outro namespace", true, outroNamespace, naoEsperado, true},
        {"NF-e com entidade", false, QStringLiteral("<nfeProc versao=\"4.00\">\n&e;</nfeProc>"), QStringLiteral(": entidade 'e' não declarada"), false},
        {"NF-e sem envelope", false, nfeSemEnvelope, naoEsperado, true},
    };
    sys::setSetting(QStringLiteral("nota_entrada/permite_modo_desenvolvedor"), true);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs->shown.clear();
        const QString arquivo = grava(c.cte ? QStringLiteral("cte.xml") : QStringLiteral("nfe.xml"), c.texto.toUtf8());
        QString levantado;
        abre(1, [&] {
            // A CT-e is read from a file in the dialog's ordinary mode, while an NF-e needs
            // developer mode for it. That is why only the NF-e cases press the key, and press it
            // again at the end.
            int tecla = Qt::Key_M;
            if (c.cte) {
                dlg->RGPTIPO->SetItemIndex(1);
                dlg->RGPTIPOClick();
            } else {
                dlg->FormKeyDown(tecla, Qt::ControlModifier | Qt::ShiftModifier);
            }
            dlg->edt_ChaveAcesso->SetText(arquivo);
            levantado = importa();
            if (!c.cte)
                dlg->FormKeyDown(tecla = Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        });
        ASSERT_EQ(dialogs->shown.size(), 1u);
        const QString caixa = dialogs->shown[0].text;
        EXPECT_EQ(dialogs->shown[0].caption, c.cte ? QStringLiteral("Erro ao Recuperar XML do Cte! ") : QStringLiteral("Erro ao importar XML"));
        if (c.inteira) {
            EXPECT_EQ(caixa, c.mensagem);
        } else {
            EXPECT_TRUE(caixa.startsWith(QStringLiteral("Documento XML inválido na linha "))) << caixa.toStdString();
            EXPECT_TRUE(caixa.endsWith(c.mensagem)) << caixa.toStdString();
        }
        // What the error form is given after the box is the same Portuguese text.
        EXPECT_EQ(levantado, caixa);
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
    }
}

TEST_F(DadosXml, AFolderImportsTheLastFileWithTheKeyAndTheMoveKeepsTheSuppliersBytes)
{
    QString cte = fixture("cte200_normal.xml");
    const QString chave = chaveDe(cte);
    QDir(dir.path()).mkdir(QStringLiteral("entrada"));
    const QString pasta = dir.filePath(QStringLiteral("entrada"));
    // Neither of the two folder levels exists yet. The import has to create the whole path, which
    // is checked before the move.
    const QString backup = dir.filePath(QStringLiteral("backup/cte"));
    // Windows-1252 without a mark: its accented bytes are the supplier's and must stay so.
    QStringEncoder ansi("windows-1252");
    // replace() changes cte itself, and the result is then encoded. The ã becomes the single byte
    // E3, so a move that decoded the file and wrote it again as UTF-8 would give other bytes. The
    // conversion to QByteArray fixes the encoded bytes now, for the file and for the comparison at
    // the end.
    const QByteArray ultimo = QByteArray(ansi.encode(cte.replace(QStringLiteral("</xObs>"), QStringLiteral("São Paulo</xObs>"))));
    grava(QStringLiteral("a_") + chave + QStringLiteral(".xml"), "", pasta);  // an empty file before it: the last one wins
    grava(QStringLiteral("b_") + chave + QStringLiteral(".xml"), ultimo, pasta);
    grava(QStringLiteral("outro.xml"), "<nao_e_cte/>", pasta);
    QString versao;
    abre(1, [&] {
        dlg->RGPTIPO->SetItemIndex(1);
        dlg->RGPTIPOClick();
        dlg->RGTipoImportacao->SetItemIndex(1);
        dlg->RGTipoImportacaoClick();
        dlg->edt_ChaveAcesso->SetText(pasta);
        dlg->edtCaminhoBackup->SetText(backup);
        dlg->edtChaveAcesso->SetText(chave);
        modal->expect([&](TForm *f) {
            versao = QString::fromLatin1(f->metaObject()->className());
            return mrCancel;
        });
        EXPECT_EQ(importa(), QString()) << textos().join(QLatin1Char('\n')).toStdString();
        // The name proves which of the two files with the key was taken. The one before it is
        // empty and would have been refused as such.
        EXPECT_EQ(dlg->R.fileName(), QStringLiteral("b_") + chave + QStringLiteral(".xml"));
        EXPECT_TRUE(QDir(backup).exists());
        dlg->moverXML();
        // A key nobody has.
        dlg->edtChaveAcesso->SetText(NotaEntradaFixture::chaveValida());
        // The key is well formed but stands in no file name of the folder, so the search itself
        // has to end in a message.
        EXPECT_EQ(importa(), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Arquivo xml não encontrado!"));
    });
    EXPECT_EQ(versao, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"));
    // The source is gone, so the file was moved and not copied. The last check shows that the
    // other file with the same key stayed where it was.
    EXPECT_FALSE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("b_") + chave + QStringLiteral(".xml"))));
    QFile copia(QDir(backup).filePath(QStringLiteral("b_") + chave + QStringLiteral(".xml")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), ultimo);
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("a_") + chave + QStringLiteral(".xml"))));
}

TEST_F(DadosXml, ThePreferencesAreKeptBetweenOpeningsAndAFileReadsAliceByItsMark)
{
    abre(1, [&] {
        dlg->RGPTIPO->SetItemIndex(1);
        dlg->RGPTIPOClick();
        dlg->RGTipoImportacao->SetItemIndex(1);
        dlg->RGTipoImportacaoClick();
        dlg->edt_ChaveAcesso->SetText(QStringLiteral("/dados/cte"));
        // The exit handlers are called by hand, because setting the text moves no focus. They are
        // what the second dialog's values depend on.
        dlg->edt_ChaveAcessoExit();
        dlg->edtCaminhoBackup->SetText(QStringLiteral("/dados/cte/lidos"));
        dlg->edtCaminhoBackupExit();
    });
    // A new object starts with empty fields, so what it shows below can only come from what was
    // stored outside the first one.
    delete dlg;
    dlg = new TF_Dados_XML_Novo();
    dlg->Create();
    abre(1, [&] {
        dlg->RGPTIPO->SetItemIndex(1);
        dlg->RGPTIPOClick();
        dlg->RGTipoImportacao->SetItemIndex(1);
        dlg->RGTipoImportacaoClick();
        EXPECT_EQ(dlg->edt_ChaveAcesso->Text(), QStringLiteral("/dados/cte"));
        EXPECT_EQ(dlg->edtCaminhoBackup->Text(), QStringLiteral("/dados/cte/lidos"));
    });
    // A name that was never stored gives an empty string and no error.
    EXPECT_EQ(TF_Dados_XML_Novo::carregarRegistro(QStringLiteral("nenhum")), QString());
    // A Windows-1252 file without a mark and a UTF-8 one with it read alike.
    const QString texto = QStringLiteral("<xObs>Ação em São Paulo</xObs>");
    QStringEncoder ansi("windows-1252");
    EXPECT_EQ(TextoArquivoXml(QByteArray(ansi.encode(texto))), texto);
    // The comparison is exact, so the three bytes of the mark must not be left as a character at
    // the start of the text.
    EXPECT_EQ(TextoArquivoXml(QByteArray("\xEF\xBB\xBF") + texto.toUtf8()), texto);
}

// An NF-e 2.00 fetched by its key opens the earlier form with the typed key; an emitter with a
// CPF passes the supplier check by it (a supplier registered under that CPF).
TEST_F(DadosXml, AnNFe200FetchedByKeyOpensTheEarlierFormAndACpfEmitterFindsItsSupplier)
{
    // The CPF is punctuated here and bare in the supplier's CGC, as with the CNPJ rows of SetUp.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, UF, ATIVA) VALUES (110, 'Jose Produtor', '123.456.789-09', 'MS', 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (77, 'Jose Produtor', 110, '12345678909')"));
    QString xml = fixture("nfe200_frigorifico.xml");
    // Addressed to company 1, issued by a person.
    xml.replace(QStringLiteral("<CNPJ>04567891000133</CNPJ>"), QStringLiteral("<CNPJ>") + kCnpj + QStringLiteral("</CNPJ>"));
    // The search for the number starts from this element, so that the issuer's tag is replaced and
    // not an equal one earlier in the text.
    const int emitente = xml.indexOf(QStringLiteral("<emit>"));
    ASSERT_GT(emitente, 0);
    const QString cnpj = QStringLiteral("<CNPJ>12345678000195</CNPJ>");
    xml.replace(xml.indexOf(cnpj, emitente), cnpj.size(), QStringLiteral("<CPF>12345678909</CPF>"));
    // The fixture's key with the check digit its first 43 digits call for.
    const QString recebida = chaveDe(xml);
    ASSERT_EQ(recebida.size(), 44);
    const QString chave = recebida.left(43) + QString::number(chaves::digito(recebida.left(43)));
    // Replaces each occurrence of the key, so the Id and any other place that repeats it stay in
    // agreement. It has to be done before the document is loaded, or the service would hold it
    // under the old key.
    xml.replace(recebida, chave);
    carregaNoManager(xml);
    QString forma, chaveNaForma;
    double fornecedor = 0;
    abre(1, [&] {
        modal->expect([&](TForm *f) {
            forma = QString::fromLatin1(f->metaObject()->className());
            if (auto *v1 = qobject_cast<TF_Nota_Entrada_DE_PARA_Produtos *>(f)) {
                chaveNaForma = v1->ChaveNFe;
                fornecedor = v1->codigo_fornecedor;
            }
            return mrCancel;
        });
        dlg->edt_ChaveAcesso->SetText(chave);
        EXPECT_EQ(importa(), QString()) << textos().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(forma, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"));
    EXPECT_EQ(chaveNaForma, chave);
    // Supplier 10 is registered under the CNPJ that was taken out of the document. Getting 77
    // shows that the lookup went by the CPF.
    EXPECT_EQ(fornecedor, 77);
    // Released after its show, it clears its global as it goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The form's destructor runs only when the deferred delete is delivered, so checking the
    // global before that call would be too early.
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos, nullptr);
}

}  // namespace
