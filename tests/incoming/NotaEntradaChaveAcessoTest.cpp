// The access key of a new supplier NF-e confirmed with the tax authority from the invoice detail,
// against the document manager and the XML store, both answering from the manager's store: what
// the authority still keeps arrives there only through a synchronisation. Also the XML store's
// proxy as the SOAP runtime builds and reads its calls.
#include "ManagerEdocSimulator.h"
#include "NotaEntradaFixture.h"
#include "XmlStoreSoapSimulator.h"
#include "incoming/InvoiceCareServices1.h"
#include "incoming/WS_MDE.h"
#include "net/Soap.h"
#include "sys/Settings.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

namespace {

const QString kCnpj = QStringLiteral("60701190000104");  // company 1, digits only
const QString kGrupo = QStringLiteral("Grupo Entrada");

class ChaveAcesso : public NotaEntradaFixture {
protected:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        senha = randomSecret(12);
        sim = std::make_unique<ManagerEdocSimulator>();
        sim->conta(kCnpj, kGrupo, QStringLiteral("recebimento"), senha);
        sim->setArquivo(dir.filePath(QStringLiteral("manager.json")));
        xml = std::make_unique<XmlStoreSoapSimulator>(*sim);
        sys::setSetting(QStringLiteral("xmlstore/endpoint"), xml->baseUrl());
        insereLinha(QStringLiteral("NOVRA_NFE.PARAMETROS"), {{"CODIGO_EMPRESA", 1},
                                                            {"XML_HOST", QStringLiteral("127.0.0.1")},
                                                            {"XML_PORTA", sim->port()},
                                                            {"XML_GRUPO", kGrupo},
                                                            {"XML_USUARIO", QStringLiteral("recebimento")},
                                                            {"XML_SENHA", senha},
                                                            {"EDOC_DELIMITADOR", QStringLiteral("|")}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, CONSULTA_CHAVE_ACESSO_SEFAZ) VALUES (1, 1)"));
    }
    // A received NF-e of supplier 10 to company 1 issued on a day, in a situation.
    static ManagerEdocSimulator::Documento recebido(const QString &chave, const QString &situacao, const QString &emissao = QStringLiteral("2026-12-10"))
    {
        ManagerEdocSimulator::Documento d;
        d.chave = chave;
        d.situacao = situacao;
        d.emitente = QStringLiteral("11222333000181");
        d.destinatario = kCnpj;
        d.nomeDestinatario = QStringLiteral("Frigorífico Um");
        d.dtEmissao = emissao;
        d.numero = QStringLiteral("1234");
        d.serie = QStringLiteral("1");
        d.codigoNumerico = QStringLiteral("12345678");
        d.eventos = QStringLiteral("1");
        d.xml = QStringLiteral("<nfeProc/>");
        return d;
    }
    // A new model-55 note entered on 2026-12-12 with the key typed, as the detail holds it.
    void notaComChave(const QString &chave, bool comEmissao = true)
    {
        novaNota();
        f("ID_MODELO_DOCUMENTO_EFD")->SetValue(1);
        f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("55"));
        f("DATA_ENTRADA")->SetAsDateTime(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
        if (!comEmissao)
            f("DATA_EMISSAO")->Clear();
        detalhe->ExibeChaveAcesso();
        f("CHAVE_ACESSO_NFE")->SetAsString(chave);
    }
    QString sai()
    {
        try {
            detalhe->DBEdit_ChaveAcessoNFeExit(detalhe->DBEdit_ChaveAcessoNFe);
            return QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    // "Consultar situação da Nota na SEFAZ.": the synchronisation request.
    QString clicaConsulta()
    {
        try {
            detalhe->SBConsultaSEFAZClick(detalhe->SBConsultaSEFAZ);
            return QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    QColor corRotulo() const { return detalhe->LblResultadoSefaz->palette().color(QPalette::WindowText); }
    QString rotulo() const { return detalhe->LblResultadoSefaz->isHidden() ? QString() : detalhe->LblResultadoSefaz->text(); }
    int sincronizacoes() const
    {
        int n = 0;
        for (const auto &c : sim->chamadas())
            n += c.operation == QLatin1String("envia");
        return n;
    }

    QTemporaryDir dir;
    QString senha;
    std::unique_ptr<ManagerEdocSimulator> sim;
    std::unique_ptr<XmlStoreSoapSimulator> xml;
};

TEST_F(ChaveAcesso, ACancelledKeyIsShownInRedAndTheSaveIsRefused)
{
    const QString chave = chaveValida();
    sim->guardaDocumento(kCnpj, kGrupo, recebido(chave, QStringLiteral("CANCELADA")));
    notaComChave(chave);
    EXPECT_EQ(sai(), QString());
    EXPECT_FALSE(detalhe->PnConsultaChaveAcesso->isHidden());
    EXPECT_EQ(rotulo(), QStringLiteral("Nota Cancelada na SEFAZ!"));
    EXPECT_EQ(corRotulo(), QColor(Qt::red));
    EXPECT_FALSE(detalhe->SBResultadoSefazErro->isHidden());
    EXPECT_TRUE(detalhe->SBResultadoSefazOk->isHidden());
    EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("CANCELADA"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!"));
    EXPECT_EQ(sincronizacoes(), 0);
    // The store was asked once for company 1's group and CNPJ, from the issue to the entry date.
    const auto chamadas = xml->calls();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].params.value(QStringLiteral("grupo")), kGrupo);
    EXPECT_EQ(chamadas[0].params.value(QStringLiteral("cnpj")), kCnpj);
    EXPECT_EQ(chamadas[0].params.value(QStringLiteral("datainicial")), QStringLiteral("10/12/2026"));
    EXPECT_EQ(chamadas[0].params.value(QStringLiteral("datafinal")), QStringLiteral("12/12/2026"));
    EXPECT_EQ(chamadas[0].params.value(QStringLiteral("limit")), QStringLiteral("50"));
    EXPECT_EQ(chamadas[0].params.value(QStringLiteral("customwhere")), QStringLiteral(" chave like '") + chave + QLatin1Char('\''));
    // Leaving the edit again with the same key asks nothing more.
    EXPECT_EQ(sai(), QString());
    EXPECT_EQ(xml->calls().size(), 1u);
    // The record's saving rule refuses the note.
    const int antes = notas();
    grava();
    EXPECT_EQ(notas(), antes);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso %1 pois ela se encontra com a situação CANCELADA, na "
                                                  "SEFAZ! Por favor,verifique! ")
                                       .arg(chave));
}

TEST_F(ChaveAcesso, AnAuthorisedKeyPendingAtTheAuthorityIsFoundAfterOneSynchronisation)
{
    const QString chave = chaveValida();
    sim->pendenteNaAutoridade(kCnpj, recebido(chave, QStringLiteral("AUTORIZADA")));
    notaComChave(chave);
    EXPECT_EQ(sai(), QString());
    EXPECT_EQ(sincronizacoes(), 1);
    EXPECT_EQ(xml->calls().size(), 2u);
    EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("N"));
    EXPECT_FALSE(detalhe->SBResultadoSefazOk->isHidden());
    EXPECT_TRUE(detalhe->SBResultadoSefazErro->isHidden());
    EXPECT_TRUE(dialogs->shown.empty());
    // The synchronisation went under the account's Cookie with the Base64 request.
    for (const auto &c : sim->chamadas())
        if (c.operation == QLatin1String("envia")) {
            ASSERT_EQ(c.cookies.size(), 1);
            EXPECT_EQ(c.cookies[0], "ManagerAPIWeb=cnpj=" + kCnpj.toUtf8() + "&grupo=Grupo Entrada&usuario=recebimento&senha=" + senha.toUtf8() + ";");
            EXPECT_EQ(c.valores, QStringList{QStringLiteral("arquivo=") + QString::fromLatin1(QByteArray("Documento=dfe").toBase64())});
        }
    // Asked again within the authority's interval: the refusal, in red.
    detalhe->SBConsultaSEFAZClick(detalhe->SBConsultaSEFAZ);
    EXPECT_EQ(rotulo(), QStringLiteral("Consumo indevido, tente mais tarde."));
    EXPECT_EQ(corRotulo(), QColor(Qt::red));
    EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("NÃO LOCALIZADA"));
    // The result stays until the timer clears it.
    EXPECT_TRUE(detalhe->TimerSefaz->isActive());
    EXPECT_EQ(detalhe->TimerSefaz->interval(), 6000);
    detalhe->TimerSefazTimer();
    EXPECT_TRUE(detalhe->LblResultadoSefaz->isHidden());
    EXPECT_TRUE(detalhe->LblResultadoSefaz->text().isEmpty());
    EXPECT_EQ(corRotulo(), QColor(Qt::black));
}

TEST_F(ChaveAcesso, AKeyNowhereIsNotLocatedAfterOneSynchronisationAndMoreDocumentsAskToRepeat)
{
    const QString chave = chaveValida();
    notaComChave(chave, false);
    EXPECT_EQ(sai(), QString());
    // "137", then nothing found: not located, and no second synchronisation.
    EXPECT_EQ(sincronizacoes(), 1);
    EXPECT_EQ(xml->calls().size(), 2u);
    EXPECT_EQ(rotulo(), QStringLiteral("Nota não localizada na SEFAZ! Tente a opção Sincronizar!"));
    EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("NÃO LOCALIZADA"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\r")));
    // Without an issue date the 15 days up to the entry date are searched.
    EXPECT_EQ(xml->calls()[0].params.value(QStringLiteral("datainicial")), QStringLiteral("27/11/2026"));
    EXPECT_EQ(xml->calls()[0].params.value(QStringLiteral("datafinal")), QStringLiteral("12/12/2026"));
    // More documents than one batch: "138" asks to repeat and the key is looked for again.
    sim->setDistribuicao(1, 0);
    for (int i = 1; i <= 2; ++i)
        sim->pendenteNaAutoridade(kCnpj, recebido(QStringLiteral("3526129999999900019955001%1").arg(i, 19, 10, QLatin1Char('0')), QStringLiteral("AUTORIZADA")));
    detalhe->SBConsultaSEFAZClick(detalhe->SBConsultaSEFAZ);
    EXPECT_EQ(sincronizacoes(), 2);
    EXPECT_EQ(xml->calls().size(), 3u);
    EXPECT_EQ(rotulo(), QStringLiteral("Nota não localizada na SEFAZ! Tente a opção Sincronizar!"));
    EXPECT_EQ(sim->pendentesNaAutoridade(kCnpj).size(), 1);
    // The query button alone asks the store and, found nothing, synchronises once.
    detalhe->SBSinconizaSEFAZClick(detalhe->SBSinconizaSEFAZ);
    EXPECT_EQ(sincronizacoes(), 3);
    EXPECT_EQ(rotulo(), QStringLiteral("Nota não localizada na SEFAZ! Tente a opção Sincronizar!"));
    EXPECT_TRUE(sim->pendentesNaAutoridade(kCnpj).isEmpty());
    // Not located, the record's saving rule refuses the note as it does a cancelled one.
    const int antes = notas();
    grava();
    EXPECT_EQ(notas(), antes);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso %1 pois ela se encontra com a situação NÃO LOCALIZADA, "
                                                  "na SEFAZ! Por favor,verifique! ")
                                       .arg(chave));
    // The key in the first of two batches: "138" (its request to repeat shown until the check
    // that follows sets up its connection), and that check finds the key authorised.
    sim->pendenteNaAutoridade(kCnpj, recebido(chave, QStringLiteral("AUTORIZADA")));
    sim->pendenteNaAutoridade(kCnpj, recebido(QStringLiteral("35261299999999000199550010000000031000000030"), QStringLiteral("AUTORIZADA")));
    const size_t consultas = xml->calls().size();
    detalhe->SBConsultaSEFAZClick(detalhe->SBConsultaSEFAZ);
    EXPECT_EQ(sincronizacoes(), 4);
    EXPECT_EQ(xml->calls().size(), consultas + 1);
    EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("N"));
    EXPECT_TRUE(detalhe->LblResultadoSefaz->isHidden());
    EXPECT_FALSE(detalhe->SBResultadoSefazOk->isHidden());
    EXPECT_EQ(sim->pendentesNaAutoridade(kCnpj).size(), 1);
}

TEST_F(ChaveAcesso, ThePanelShowsOnlyForANewElectronicNoteOfACompanyThatChecks)
{
    const QString chave = chaveValida();
    sim->guardaDocumento(kCnpj, kGrupo, recebido(chave, QStringLiteral("CANCELADA")));
    // Each case leaves the key once; none of them reaches a service.
    const struct {
        const char *caso;
        const char *sql;  // the company's switch as set
        std::function<void(ChaveAcesso &)> prepara;
    } casos[] = {
        {"model 01", nullptr, [](ChaveAcesso &t) { t.f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("01")); }},
        {"company switch off", "UPDATE NOVRA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 0", [](ChaveAcesso &) {}},
        {"switch null", "UPDATE NOVRA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = NULL", [](ChaveAcesso &) {}},
        {"shown for an existing note", nullptr, [](ChaveAcesso &t) { t.detalhe->auxT = 1; }},
        {"imported", nullptr, [](ChaveAcesso &t) { t.f("IMPORTADA")->SetValue(1); }},
        {"43 digits", nullptr, [](ChaveAcesso &t) { t.f("CHAVE_ACESSO_NFE")->SetAsString(chaveValida().left(43)); }},
        {"not numeric", nullptr, [](ChaveAcesso &t) { t.f("CHAVE_ACESSO_NFE")->SetAsString(chaveValida().left(43) + QLatin1Char('\'')); }},
    };
    for (const auto &c : casos) {
        notaComChave(chave);
        if (c.sql)
            host(QString::fromLatin1(c.sql));
        c.prepara(*this);
        detalhe->ErroChaveAcessoSefaz = QStringLiteral("N");
        EXPECT_EQ(sai(), QString()) << c.caso;
        EXPECT_EQ(xml->calls().size(), 0u) << c.caso;
        EXPECT_EQ(sim->count(), 0) << c.caso;
        EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("N")) << c.caso;
        const bool chaveInvalida = QString::fromLatin1(c.caso).contains(QLatin1String("digits")) || QString::fromLatin1(c.caso).contains(QLatin1String("numeric"));
        EXPECT_EQ(detalhe->PnConsultaChaveAcesso->isHidden(), !chaveInvalida) << c.caso;
        nota()->Cancel();
        detalhe->auxT = 0;
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 1"));
    }
}

TEST_F(ChaveAcesso, MissingParametersAreShownInTheLabelAndStopTheCheck)
{
    host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET XML_SENHA = NULL, XML_GRUPO = NULL, EDOC_DELIMITADOR = NULL"));
    notaComChave(chaveValida());
    EXPECT_EQ(sai(), QStringLiteral("Atenção! Host não configurado para CNPJ ") + kCnpj);
    // The last missing one stays in the label; nothing was asked; the cursor and timer are back.
    EXPECT_EQ(rotulo(), QStringLiteral("Atenção! Delimitador não configurado!"));
    EXPECT_EQ(corRotulo(), QColor(Qt::red));
    // With the delimiter there, the label is cleared after the others' messages; the stop tells.
    host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_DELIMITADOR = '|'"));
    EXPECT_EQ(clicaConsulta(), QStringLiteral("Atenção! Host não configurado para CNPJ ") + kCnpj);
    EXPECT_TRUE(detalhe->LblResultadoSefaz->text().isEmpty());
    EXPECT_EQ(xml->calls().size(), 0u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(detalhe->TimerSefaz->isActive());
    EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("N"));
    // A line break in a value of the Cookie is refused before anything is sent.
    host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET XML_SENHA = :S, XML_GRUPO = 'Grupo Entrada', XML_USUARIO = 'recebimento\r\nX-Extra: 1'"),
         {{"S", senha}});
    EXPECT_EQ(clicaConsulta(), QStringLiteral("Atenção! Os parâmetros do Manager eDoc não podem conter quebras de linha nem ponto e vírgula!"));
    EXPECT_EQ(sim->count(), 0);
    // So is a ";", which would end the cookie.
    host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET XML_USUARIO = 'recebimento;x=1'"));
    EXPECT_EQ(clicaConsulta(), QStringLiteral("Atenção! Os parâmetros do Manager eDoc não podem conter quebras de linha nem ponto e vírgula!"));
    EXPECT_EQ(sim->count(), 0);
    EXPECT_FALSE(rotulo().contains(senha));
}

TEST_F(ChaveAcesso, TheWaitCursorIsUpWhileTheXmlStoreAnswers)
{
    const QString chave = chaveValida();
    sim->guardaDocumento(kCnpj, kGrupo, recebido(chave, QStringLiteral("AUTORIZADA")));
    xml->delayAnswers(400);
    notaComChave(chave);
    std::atomic<bool> espera{false};
    // The interface thread waits on the call: its cursor is read from beside it.
    std::thread vigia([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        espera = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    EXPECT_EQ(sai(), QString());
    vigia.join();
    EXPECT_TRUE(espera);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("N"));
}

// ---- the XML store's proxy ----------------------------------------------------------------------

TEST_F(ChaveAcesso, TheStoresCallIsAnRpcEnvelopeWithItsActionAndAFaultRaises)
{
    auto rio = std::make_shared<soap::THTTPRIO>();
    QByteArray pedido;
    rio->OnBeforeExecute = [&](const QString &, QByteArray &r) { pedido = r; };
    const std::shared_ptr<IZVK> izvk = GetIZVK(false, QString(), rio);
    const QString chave = chaveValida();
    EXPECT_TRUE(izvk->ConsultaNotasDestinadas(kGrupo, kCnpj, QStringLiteral("01/12/2026"), QStringLiteral("12/12/2026"), 50,
                                              QStringLiteral(" chave like '") + chave + QLatin1Char('\''))
                    .isEmpty());
    // The simulator accepted the action in quotes; the envelope holds the six parameters in order.
    ASSERT_EQ(xml->calls().size(), 1u);
    EXPECT_EQ(xml->calls()[0].soapAction, QStringLiteral("\"urn:U_ZVK-IZVK#ConsultaNotasDestinadas\""));
    const QString texto = QString::fromUtf8(pedido);
    EXPECT_TRUE(texto.contains(QStringLiteral("urn:U_ZVK-IZVK")));
    int anterior = -1;
    for (const char *p : {"<grupo", "<cnpj", "<datainicial", "<datafinal", "<limit", "<customwhere"}) {
        const int i = int(texto.indexOf(QString::fromLatin1(p)));
        EXPECT_GT(i, anterior) << p;
        anterior = i;
    }
    // An unknown group, or a condition that is not one key, is a fault raised by the runtime.
    const struct {
        QString grupo, condicao;
        const char *falha;
    } recusas[] = {
        {QStringLiteral("Outro"), QStringLiteral(" chave like '") + chave + QLatin1Char('\''), "Grupo Outro não cadastrado"},
        {kGrupo, QStringLiteral(" chave like '%'"), "Condição não permitida"},
        {kGrupo, QStringLiteral(" chave like '") + chave + QStringLiteral("' or 1=1"), "Condição não permitida"},
    };
    for (const auto &r : recusas) {
        try {
            izvk->ConsultaNotasDestinadas(r.grupo, kCnpj, QStringLiteral("01/12/2026"), QStringLiteral("12/12/2026"), 50, r.condicao);
            ADD_FAILURE() << r.falha;
        } catch (const soap::ERemotableException &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(r.falha))) << e.what();
        }
    }
}

TEST_F(ChaveAcesso, AnArrayOfTwoDocumentsIsReadIntoTheirFourteenProperties)
{
    // An answer of two documents as the service writes it, put in place of the simulator's.
    const QByteArray resposta =
        "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
        "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_ZVK-IZVK\">"
        "<return xmlns:NS2=\"urn:U_ZVK\" xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[2]\">"
        "<item xsi:type=\"NS2:NFeStruct\"><chave xsi:type=\"xsd:string\">A1</chave><situacao xsi:type=\"xsd:string\">AUTORIZADA</situacao>"
        "<serie xsi:type=\"xsd:string\">1</serie><dtautorizacao xsi:type=\"xsd:string\">10/12/2026 08:01:00</dtautorizacao>"
        "<dtemissao xsi:type=\"xsd:string\">10/12/2026</dtemissao><dtcancelamento xsi:type=\"xsd:string\"></dtcancelamento>"
        "<docdestinatario xsi:type=\"xsd:string\">60701190000104</docdestinatario><nomedestinatario xsi:type=\"xsd:string\">Frigorífico Um</nomedestinatario>"
        "<cnpj xsi:type=\"xsd:string\">11222333000181</cnpj><nnf xsi:type=\"xsd:int\">1234</nnf><codnf xsi:type=\"xsd:int\">12345678</codnf>"
        "<xmldestinatario xsi:type=\"xsd:string\">&lt;nfeProc/&gt;</xmldestinatario><eventos xsi:type=\"xsd:int\">0</eventos>"
        "<email xsi:type=\"xsd:string\">nfe@fornecedor.com.br</email></item>"
        "<item xsi:type=\"NS2:NFeStruct\"><chave xsi:type=\"xsd:string\">B2</chave><situacao xsi:type=\"xsd:string\">CANCELADA</situacao>"
        "<serie xsi:type=\"xsd:string\">2</serie><dtautorizacao xsi:type=\"xsd:string\">11/12/2026 09:00:00</dtautorizacao>"
        "<dtemissao xsi:type=\"xsd:string\">11/12/2026</dtemissao><dtcancelamento xsi:type=\"xsd:string\">12/12/2026 10:00:00</dtcancelamento>"
        "<docdestinatario xsi:type=\"xsd:string\">60701190000104</docdestinatario><nomedestinatario xsi:type=\"xsd:string\">Frigorífico Um</nomedestinatario>"
        "<cnpj xsi:type=\"xsd:string\">22333444000105</cnpj><nnf xsi:type=\"xsd:int\">77</nnf><codnf xsi:type=\"xsd:int\">7</codnf>"
        "<xmldestinatario xsi:type=\"xsd:string\"></xmldestinatario><eventos xsi:type=\"xsd:int\">2</eventos>"
        "<email xsi:type=\"xsd:string\"></email></item></return></NS1:ConsultaNotasDestinadasResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    auto rio = std::make_shared<soap::THTTPRIO>();
    rio->OnAfterExecute = [&](const QString &, QByteArray &r) { r = resposta; };
    const NFeStructArray notas = GetIZVK(false, QString(), rio)->ConsultaNotasDestinadas(kGrupo, kCnpj, QStringLiteral("01/12/2026"),
                                                                                          QStringLiteral("12/12/2026"), 50,
                                                                                          QStringLiteral(" chave like '") + chaveValida() + QLatin1Char('\''));
    ASSERT_EQ(notas.size(), 2);
    // Every property as written above, the three integers read as numbers.
    const NFeStruct &a = notas[0];
    EXPECT_EQ(QStringList({a.chave, a.situacao, a.serie, a.dtautorizacao, a.dtemissao, a.dtcancelamento, a.docdestinatario, a.nomedestinatario, a.cnpj,
                           a.xmldestinatario, a.email}),
              QStringList({"A1", "AUTORIZADA", "1", "10/12/2026 08:01:00", "10/12/2026", "", "60701190000104", "Frigorífico Um", "11222333000181",
                           "<nfeProc/>", "nfe@fornecedor.com.br"}));
    EXPECT_EQ(a.nnf, 1234);
    EXPECT_EQ(a.codnf, 12345678);
    EXPECT_EQ(a.eventos, 0);
    const NFeStruct &b = notas[1];
    EXPECT_EQ(QStringList({b.chave, b.situacao, b.serie, b.dtautorizacao, b.dtemissao, b.dtcancelamento, b.docdestinatario, b.nomedestinatario, b.cnpj,
                           b.xmldestinatario, b.email}),
              QStringList({"B2", "CANCELADA", "2", "11/12/2026 09:00:00", "11/12/2026", "12/12/2026 10:00:00", "60701190000104", "Frigorífico Um",
                           "22333444000105", "", ""}));
    EXPECT_EQ(b.nnf, 77);
    EXPECT_EQ(b.codnf, 7);
    EXPECT_EQ(b.eventos, 2);
}

TEST_F(ChaveAcesso, TheProxiesAreRegisteredAndTheFactoryTakesTheDefaultPaths)
{
    // Without an address: the setting's host with the SOAP path, or the WSDL's with its service
    // and port (whose address the runtime then reads from the simulator's WSDL).
    sys::setSetting(QStringLiteral("xmlstore/endpoint"), xml->baseUrl() + QStringLiteral("/"));
    auto soap = std::make_shared<soap::THTTPRIO>();
    GetIZVK(false, QString(), soap);
    EXPECT_EQ(soap->URL, xml->baseUrl() + QStringLiteral("/XmlDbWS.dll/soap/IZVK"));
    auto wsdl = std::make_shared<soap::THTTPRIO>();
    GetIZVK(true, QString(), wsdl);
    EXPECT_EQ(wsdl->WSDLLocation, xml->baseUrl() + QStringLiteral("/XmlDbWS.dll/wsdl/IZVK"));
    EXPECT_EQ(wsdl->Service, QStringLiteral("IZVKservice"));
    EXPECT_EQ(wsdl->Port, QStringLiteral("IZVKPort"));
    EXPECT_EQ(wsdl->ResolvedURL(), xml->baseUrl() + QStringLiteral("/XmlDbWS.dll/soap/IZVK"));
    // A given address is used as it is.
    auto dado = std::make_shared<soap::THTTPRIO>();
    GetIZVK(false, QStringLiteral("http://outro:1/x"), dado);
    EXPECT_EQ(dado->URL, QStringLiteral("http://outro:1/x"));

    const soap::TInterfaceInfo izvk = soap::InvRegistry().Interface(QStringLiteral("IZVK"));
    EXPECT_EQ(izvk.Namespace, QStringLiteral("urn:U_ZVK-IZVK"));
    EXPECT_EQ(izvk.Encoding, QStringLiteral("utf-8"));
    EXPECT_EQ(izvk.Style, soap::TSOAPStyle::RpcEncoded);
    ASSERT_NE(soap::RemClassRegistry().Find(QStringLiteral("NFeStruct")), nullptr);
    EXPECT_EQ(soap::RemClassRegistry().Find(QStringLiteral("NFeStruct"))->Members.size(), 14);
    EXPECT_EQ(soap::RemClassRegistry().Find(QStringLiteral("NFeStructArray"))->ItemClass, QStringLiteral("NFeStruct"));
    // The outside NF-e service: declared, document style, no caller.
    const soap::TInterfaceInfo care = soap::InvRegistry().Interface(QStringLiteral("InvoiceCareServicesSoap"));
    EXPECT_EQ(care.Namespace, QStringLiteral("http://tempuri.org/"));
    EXPECT_EQ(care.Style, soap::TSOAPStyle::DocumentLiteral);
    EXPECT_EQ(care.ActionFor(QStringLiteral("ObterDadosNFe")), QStringLiteral("http://tempuri.org/ObterDadosNFe"));
    EXPECT_NE(soap::RemClassRegistry().Find(QStringLiteral("ObterDadosNFeResult")), nullptr);
    EXPECT_NE(soap::RemClassRegistry().Find(QStringLiteral("ObterListagemNFeResult")), nullptr);
}

}  // namespace
