// The document-manager requests of the incoming-invoice screens against the simulator, which
// answers from its own store: the NF-e by key under the Basic credential and three headers, the
// manual load from the workspace's XML tab, the distribution of received documents, and how
// the screens read its answers.
#include "ManagerEdocSimulator.h"
#include "NotaEntradaFixture.h"
#include "edoc/U_eDoc_Manager.h"
#include "incoming/U_Nota_Entrada_Manager.h"
#include "sys/Settings.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kCnpj = QStringLiteral("60701190000104");  // company 1's CNPJ, digits only
const QString kGrupo = QStringLiteral("Grupo Entrada");

// An authorised NF-e issued by supplier 10 to company 1, with an accented name.
QString nfeProc(const QString &chave, const QString &nome = QStringLiteral("Frigorífico São João"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\" "
                          "versao=\"4.00\"><ide><cNF>12345678</cNF><serie>1</serie><nNF>1234</nNF><dhEmi>2026-12-10T08:00:00-03:00</dhEmi></ide>"
                          "<emit><CNPJ>11222333000181</CNPJ></emit><dest><CNPJ>%2</CNPJ><xNome>%3</xNome></dest></infNFe></NFe>"
                          "<protNFe><infProt><cStat>100</cStat><nProt>135260000000001</nProt></infProt></protNFe></nfeProc>")
        .arg(chave, kCnpj, nome);
}

class ManagerEntrada : public NotaEntradaWorkspaceFixture {
protected:
    void SetUp() override
    {
        NotaEntradaWorkspaceFixture::SetUp();
        senha = randomSecret(12);
        sim = std::make_unique<ManagerEdocSimulator>();
        sim->conta(kCnpj, kGrupo, QStringLiteral("recebimento"), senha);
        sim->setArquivo(dir.filePath(QStringLiteral("manager.json")));
    }
    void parametros(const QString &host = QStringLiteral("127.0.0.1"))
    {
        insereLinha(QStringLiteral("NOVRA_NFE.PARAMETROS"), {{"CODIGO_EMPRESA", 1},
                                                            {"XML_HOST", host},
                                                            {"XML_PORTA", sim->port()},
                                                            {"XML_GRUPO", kGrupo},
                                                            {"XML_USUARIO", QStringLiteral("recebimento")},
                                                            {"XML_SENHA", senha},
                                                            {"EDOC_DELIMITADOR", QStringLiteral("|")},
                                                            {"IDENTIFICACAO_AMBIENTE_NFE", 2}});
    }
    TConexaoManagerEntrada conexao(const QString &senhaUsada, const QString &hostUsado = QStringLiteral("127.0.0.1"))
    {
        ParametrosManagerEntrada p;
        p.host = hostUsado;
        p.porta = QString::number(sim->port());
        p.grupo = kGrupo;
        p.usuario = QStringLiteral("recebimento");
        p.senha = senhaUsada;
        p.delimitador = QStringLiteral("|");
        p.cnpj = kCnpj;
        TConexaoManagerEntrada c;
        c.Prepara(p);
        return c;
    }
    // The log's lines with their colours, "colour:text".
    QStringList log() const
    {
        QStringList out;
        for (int i = 0; i < ws->redtResultado->LineCount(); ++i)
            out << ws->redtResultado->LineColor(i).name() + QLatin1Char(':') + ws->redtResultado->Lines().at(i);
        return out;
    }
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }

    QTemporaryDir dir;
    QString senha;
    std::unique_ptr<ManagerEdocSimulator> sim;
};

const QString kVermelho = QStringLiteral("#ff0000"), kPreto = QStringLiteral("#000000"), kAzul = QStringLiteral("#0000ff"), kRoxo = QStringLiteral("#800080");

TEST_F(ManagerEntrada, TheBaseAddressKeepsAStoredSchemeInAnyCaseAndOtherwiseTakesTheInstallations)
{
    const struct {
        const char *esquema, *host, *esperado;
    } casos[] = {
        {"http", "h", "http://h:8080"},
        {"http", "HTTPS://h", "https://h:8080"},
        {"http", " https://h ", "https://h:8080"},
        {"http", "Http://h", "http://h:8080"},
        {"https", "h", "https://h:8080"},
        {"https", "http://h", "http://h:8080"},
        {"http", "  h  ", "http://h:8080"},
    };
    for (const auto &c : casos) {
        sys::setSetting(QStringLiteral("edoc/esquema"), QString::fromLatin1(c.esquema));
        EXPECT_EQ(EnderecoManagerEdoc(QString::fromLatin1(c.host), QStringLiteral(" 8080")), QString::fromLatin1(c.esperado)) << c.host;
    }
}

TEST_F(ManagerEntrada, AnErrorAnswerIsFoundInAnyCaseAndCutTwiceThroughTheDelimiter)
{
    // Good answers return; an error answer fails with what is left after its first two fields.
    EXPECT_NO_THROW(VerificaRetornoManager(QStringLiteral("<nfeProc/>"), QStringLiteral("|")));
    const struct {
        const char *resposta, *delimitador, *falha;
    } casos[] = {
        {"EXCEPTION|EspdManAuthenticationException|Usuário inválido", "|", "Usuário inválido"},
        {"exception,EspdAPIWebAuthenticationException,sem acesso", ",", "sem acesso"},
        {"Exception|Classe|parte um|parte dois", "|", "parte um|parte dois"},
        {"EXCEPTION sem delimitador", "|", "EXCEPTION sem delimitador"},
    };
    for (const auto &c : casos) {
        try {
            VerificaRetornoManager(QString::fromUtf8(c.resposta), QString::fromLatin1(c.delimitador));
            ADD_FAILURE() << c.resposta;
        } catch (const std::exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.falha)) << c.resposta;
        }
    }
    EXPECT_TRUE(dialogs->shown.empty());
    // A document the service does not hold: the fixed text, as a box and as the failure.
    try {
        VerificaRetornoManager(QStringLiteral("exception|espdmannfehandlenotfoundexception|Documento não encontrado"), QStringLiteral("|"));
        ADD_FAILURE();
    } catch (const std::exception &e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:\r\n\r\n1) Integridade do XML")));
        EXPECT_TRUE(texto.endsWith(QStringLiteral("4) Importe novamente na pasta do edoc.\r\n5) Tente novamente.")));
        EXPECT_EQ(texto.count(QStringLiteral("\r\n")), 10);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, texto);
    }
}

TEST_F(ManagerEntrada, TheSimulatorGivesTheStoredXmlOnlyUnderTheRightCredentialAndHeaders)
{
    const QString chave = chaveValida();
    // Stored through the manual load, then fetched by key.
    const QString carga = conexao(senha).ImportaArquivo(nfeProc(chave));
    EXPECT_TRUE(carga.startsWith(QStringLiteral("OK|"))) << carga.toStdString();
    EXPECT_EQ(conexao(senha).XmlPorChave(chave), nfeProc(chave));
    // The credential went as Basic, with the three headers, on plain http as the installation says.
    const auto pedido = sim->chamadas().back();
    EXPECT_TRUE(pedido.cookies.isEmpty());
    EXPECT_EQ(pedido.query.value(QStringLiteral("chavenota")), chave);
    EXPECT_EQ(pedido.query.value(QStringLiteral("grupo")), kGrupo);
    EXPECT_EQ(pedido.query.value(QStringLiteral("cnpj")), kCnpj);
    // A wrong password, or a request without one of the headers, is refused.
    EXPECT_TRUE(conexao(senha + QLatin1Char('x')).XmlPorChave(chave).startsWith(QStringLiteral("EXCEPTION|EspdManAuthenticationException|")));
    for (const char *falta : {"encode", "cnpj", "grupo"}) {
        net::HttpClient http;
        http.AllowBasicOverHttp = true;
        net::HttpRequest r;
        r.url = sim->baseUrl() + QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + chave + QStringLiteral("&encode=true&grupo=Grupo%20Entrada&cnpj=") + kCnpj;
        for (const auto &h : QList<QPair<QByteArray, QByteArray>>{{"encode", "true"}, {"cnpj", kCnpj.toUtf8()}, {"grupo", kGrupo.toUtf8()}})
            if (h.first != falta)
                r.headers << h;
        r.userName = QStringLiteral("recebimento");
        r.password = senha;
        const net::HttpResponse h = http.send(r);
        EXPECT_EQ(h.status, 401) << falta;
        EXPECT_TRUE(h.text().contains(QStringLiteral("EspdManAuthenticationException"))) << falta;
    }
    // A key it does not hold: the not-found exception in the delimiter's fields.
    const QString outra = chave.left(43) + (chave.endsWith(QLatin1Char('0')) ? QLatin1Char('1') : QLatin1Char('0'));
    EXPECT_TRUE(conexao(senha).XmlPorChave(outra).startsWith(QStringLiteral("EXCEPTION|EspdManNFeHandleNotFoundException|")));
    // An installation on https never sends the password readable: a host stored with "http://"
    // is refused before anything is sent.
    sys::setSetting(QStringLiteral("edoc/esquema"), QStringLiteral("https"));
    {
        const TConexaoManagerEntrada c = conexao(senha, QStringLiteral("http://127.0.0.1"));
        const int antes = sim->count();
        EXPECT_ANY_THROW(c.XmlPorChave(chave));
        EXPECT_EQ(sim->count(), antes);
    }
    sys::setSetting(QStringLiteral("edoc/esquema"), QStringLiteral("http"));
    // The store keeps the document across a restart.
    sim = std::make_unique<ManagerEdocSimulator>();
    sim->conta(kCnpj, kGrupo, QStringLiteral("recebimento"), senha);
    sim->setArquivo(dir.filePath(QStringLiteral("manager.json")));
    EXPECT_EQ(conexao(senha).XmlPorChave(chave), nfeProc(chave));
}

TEST_F(ManagerEntrada, TheSimulatorRefusesALoadThatIsNoNFeOrAKeyItHolds)
{
    const QString chave = chaveValida();
    EXPECT_TRUE(conexao(senha).ImportaArquivo(nfeProc(chave)).startsWith(QStringLiteral("OK|")));
    const struct {
        QString texto;
        const char *recusa;
    } casos[] = {
        {nfeProc(chave), "já está armazenada"},
        {QStringLiteral("isto não é XML"), "não é uma NF-e"},
        {QStringLiteral("<cteProc><CTe><infCte Id=\"CTe%1\"/></CTe></cteProc>").arg(chave), "não é uma NF-e"},
        {QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe123\"/></NFe></nfeProc>"), "não é uma NF-e"},
    };
    for (const auto &c : casos) {
        const QString r = conexao(senha).ImportaArquivo(c.texto);
        EXPECT_TRUE(r.startsWith(QStringLiteral("EXCEPTION|"))) << r.toStdString();
        EXPECT_TRUE(r.contains(QString::fromUtf8(c.recusa))) << r.toStdString();
    }
    EXPECT_EQ(sim->documentos(kCnpj, kGrupo).size(), 1);
}

TEST_F(ManagerEntrada, TheDistributionMovesPendingDocumentsInBatchesAndRefusesAnEarlyRepeat)
{
    // Three documents at the authority for company 1, two per batch.
    sim->setDistribuicao(2, 3600);
    for (int i = 1; i <= 3; ++i) {
        ManagerEdocSimulator::Documento d;
        d.chave = QStringLiteral("3526121122233300018155001%1").arg(i, 19, 10, QLatin1Char('0'));
        d.situacao = QStringLiteral("AUTORIZADA");
        d.dtEmissao = QStringLiteral("2026-12-10");
        sim->pendenteNaAutoridade(kCnpj, d);
    }
    net::HttpClient http;
    http.AllowBasicOverHttp = true;
    auto envia = [&](const QString &cnpj) {
        net::HttpRequest r;
        r.method = QStringLiteral("POST");
        r.url = sim->baseUrl() + QStringLiteral("/ManagerAPIWeb/nfe/envia");
        r.headers = {{"Cookie", CookieManagerEdoc(cnpj, kGrupo, QStringLiteral("recebimento"), senha)}};
        r.body = "arquivo=" + QUrl::toPercentEncoding(QStringLiteral("Documento=dfe").toUtf8().toBase64());
        return http.send(r).text();
    };
    EXPECT_TRUE(envia(kCnpj).startsWith(QStringLiteral("138|")));
    EXPECT_EQ(sim->documentos(kCnpj, kGrupo).size(), 2);
    EXPECT_TRUE(envia(kCnpj).startsWith(QStringLiteral("137|")));
    EXPECT_EQ(sim->documentos(kCnpj, kGrupo).size(), 3);
    EXPECT_TRUE(sim->pendentesNaAutoridade(kCnpj).isEmpty());
    EXPECT_TRUE(envia(kCnpj).startsWith(QStringLiteral("656|")));
    // The refusal holds across a restart; past the interval the authority answers again.
    sim = std::make_unique<ManagerEdocSimulator>();
    sim->conta(kCnpj, kGrupo, QStringLiteral("recebimento"), senha);
    sim->setArquivo(dir.filePath(QStringLiteral("manager.json")));
    EXPECT_TRUE(envia(kCnpj).startsWith(QStringLiteral("656|")));
    EXPECT_EQ(sim->documentos(kCnpj, kGrupo).size(), 3);
    sim->setDistribuicao(2, 0);
    EXPECT_TRUE(envia(kCnpj).startsWith(QStringLiteral("137|")));
}

TEST_F(ManagerEntrada, TheWorkspaceLogsEveryMissingParameterInOrderThenStops)
{
    cria();
    auto prepara = [this]() {
        ws->redtResultado->Clear();
        try {
            ws->PreparaConexaoManager();
            return QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    };
    // No parameter row: all six missing, in order, then the stop (no CNPJ without a row).
    EXPECT_EQ(prepara(), QStringLiteral("Atenção! Host não configurado para CNPJ "));
    EXPECT_EQ(log(), (QStringList{kVermelho + QStringLiteral(":Atenção! Host não configurado!"), kVermelho + QStringLiteral(":Atenção! Porta não configurada!"),
                                  kVermelho + QStringLiteral(":Atenção! Grupo não configurado!"), kVermelho + QStringLiteral(":Atenção! Usuario não configurado!"),
                                  kVermelho + QStringLiteral(":Atenção! Senha não configurada!"),
                                  kVermelho + QStringLiteral(":Atenção! Delimitador não configurado!")}));
    // A row missing the group and the delimiter: those two, and the company's CNPJ in the stop.
    parametros();
    host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET XML_GRUPO = NULL, EDOC_DELIMITADOR = NULL"));
    EXPECT_EQ(prepara(), QStringLiteral("Atenção! Host não configurado para CNPJ ") + kCnpj);
    EXPECT_EQ(log(), (QStringList{kVermelho + QStringLiteral(":Atenção! Grupo não configurado!"), kVermelho + QStringLiteral(":Atenção! Delimitador não configurado!")}));
    EXPECT_EQ(ws->e_delimitador, QStringLiteral("|"));
    // All present: connected, in black; the workspace reads the host in lower case.
    host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET XML_GRUPO = 'Grupo Entrada', EDOC_DELIMITADOR = ';', XML_HOST = ' HTTPS://Manager.Local'"));
    EXPECT_EQ(prepara(), QString());
    EXPECT_EQ(log(), QStringList{kPreto + QStringLiteral(":Conectado no e-Doc (https://manager.local:%1). CNPJ: %2").arg(sim->port()).arg(kCnpj)});
    EXPECT_EQ(ws->e_delimitador, QStringLiteral(";"));
    // The password is in no line of the log.
    EXPECT_FALSE(ws->redtResultado->Lines().join(QString()).contains(senha));
}

TEST_F(ManagerEntrada, TheManualLoadPostsTheFileEncodedOnceAndLogsTheAnswer)
{
    parametros();
    cria();
    const QString chave = chaveValida();
    const QString outra = chave.left(35) + QStringLiteral("87654321") + QString::number(chaves::digito(chave.left(35) + QStringLiteral("87654321")));
    // One file in UTF-8 with its byte-order mark, one in the workstations' ANSI code page.
    const QString comBom = arquivo(QStringLiteral("bom.xml"), QByteArray("\xEF\xBB\xBF") + nfeProc(chave).toUtf8());
    QByteArray ansi = nfeProc(outra).toUtf8();
    ansi.replace("Frigorífico São João", "Frigor\xED""fico S\xE3o Jo\xE3o");
    ansi.replace("encoding=\"UTF-8\"", "encoding=\"windows-1252\"");
    const QString emAnsi = arquivo(QStringLiteral("ansi.xml"), ansi);
    for (const QString &caminho : {comBom, emAnsi}) {
        dialogs->expect(IDOK, caminho);
        ws->SpeedButton3Click(nullptr);
        const QStringList linhas = log();
        ASSERT_EQ(linhas.size(), 4) << linhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(linhas[0].startsWith(kPreto + QStringLiteral(":Conectado no e-Doc (http://127.0.0.1:")));
        EXPECT_EQ(linhas[1], kAzul + QStringLiteral(":Tentando importar arquivo XML para o eDoc..."));
        // The service's answer as its message, without its status field.
        EXPECT_EQ(linhas[2], kRoxo + QStringLiteral(":Arquivo importado. Chave ") + (caminho == comBom ? chave : outra));
        EXPECT_EQ(linhas[3], kAzul + QStringLiteral(":Atualize a pesquisa (F3), e importe Notas de Entrada."));
        // Encoded once: the accented letters as UTF-8 escapes, no escaped "%".
        const QByteArray corpo = sim->chamadas().back().body;
        EXPECT_TRUE(corpo.startsWith("arquivo=%3C%3Fxml"));
        EXPECT_TRUE(corpo.contains("S%C3%A3o%20Jo%C3%A3o"));
        EXPECT_FALSE(corpo.contains("%25"));
    }
    EXPECT_TRUE(sim->documento(kCnpj, kGrupo, chave).xml.contains(QStringLiteral("Frigorífico São João")));
    EXPECT_FALSE(sim->documento(kCnpj, kGrupo, chave).xml.startsWith(QChar(0xFEFF)));
    EXPECT_TRUE(sim->documento(kCnpj, kGrupo, outra).xml.contains(QStringLiteral("Frigorífico São João")));

    // The same key again: the service's refusal, without the hint.
    dialogs->expect(IDOK, comBom);
    ws->SpeedButton3Click(nullptr);
    ASSERT_EQ(log().size(), 3);
    EXPECT_EQ(log()[2], kRoxo + QStringLiteral(":A NF-e ") + chave + QStringLiteral(" já está armazenada"));
    // A refusal with its code before the message.
    sim->queueAnswer(200, "|241|Rejei\xC3\xA7\xC3\xA3o: Um n\xC3\xBAmero da faixa j\xC3\xA1 foi utilizado");
    dialogs->expect(IDOK, emAnsi);
    ws->SpeedButton3Click(nullptr);
    EXPECT_EQ(log().last(), kRoxo + QStringLiteral(":Rejeição: Um número da faixa já foi utilizado"));
    // An answer with "ok" only in lower case is shown without the hint.
    sim->queueAnswer(200, "arquivo recebido: ok");
    dialogs->expect(IDOK, emAnsi);
    ws->SpeedButton3Click(nullptr);
    EXPECT_EQ(log().last(), kRoxo + QStringLiteral(":arquivo recebido: ok"));
    // Cancelling the file dialog does nothing.
    const int chamadas = sim->count();
    dialogs->expect(IDCANCEL);
    ws->SpeedButton3Click(nullptr);
    EXPECT_EQ(sim->count(), chamadas);
    // No service at the address: the transport failure in red.
    const int porta = sim->port();
    sim.reset();
    host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET XML_PORTA = :P"), {{"P", porta}});
    dialogs->expect(IDOK, comBom);
    ws->SpeedButton3Click(nullptr);
    EXPECT_EQ(log().last(), kVermelho + QStringLiteral(":Erro na comunicação com o Manager eDOC"));
}

TEST_F(ManagerEntrada, TheWaitCursorIsUpWhileTheServiceAnswers)
{
    sim->delayAnswers(300);
    bool cursorDeEspera = false;
    QTimer::singleShot(100, [&] { cursorDeEspera = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor; });
    conexao(senha).XmlPorChave(chaveValida());
    EXPECT_TRUE(cursorDeEspera);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
