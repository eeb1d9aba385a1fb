// The slip-registration client against the service simulator: a batch registered, queried,
// printed and stored; every failure status with its message; the PDF polled until ready; the
// integration id checked before it names a file and query values encoded.
#include "PlugBoletoFixture.h"
#include "vcl/ComCtrls.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Same day pattern as in the stored file name pb_dd-MM-yyyy_id.pdf.
QString hoje() { return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

// Follows one batch through the three routines in their working order: registration writes the
// ids, storing fetches one PDF for each id, and printing asks for a single PDF of all ids.
TEST_F(PlugBoleto, BatchIsRegisteredPrintedStoredAndOpened)
{
    auto q = titulos({501, 502, 504});
    auto obs = observacao();
    TRichEdit log;
    IncluirBoletosPlugBoleto(nullptr, q.get(), obs.get(), &log);

    // One request per title, each a one-slip array, with the software house's headers.
    const auto registros = sim->received(PlugBoletoSimulator::Registro);
    // Stops the test here on a wrong count, because the slips are indexed by position further
    // down.
    ASSERT_EQ(registros.size(), 3u);
    for (const auto &r : registros) {
        EXPECT_EQ(r.tokenSh, tokenSh.toUtf8());
        EXPECT_EQ(r.cnpjSh, cnpjSh.toUtf8());
        EXPECT_EQ(r.cnpjCedente, cnpjCedente.toUtf8());
        EXPECT_EQ(r.authorization, "Basic Og==");
        EXPECT_TRUE(r.contentType.startsWith("application/json"));
        EXPECT_EQ(QJsonDocument::fromJson(r.body).array().size(), 1);
    }
    const auto slips = sim->slips();
    ASSERT_EQ(slips.size(), 3u);
    // The second slip belongs to title 502: 1000 + 502 - 500 = 1002.
    EXPECT_EQ(slips[1].dados.value("TituloNossoNumero").toString(), "1002");
    for (int i = 0; i < 3; ++i) {
        // Relies on the row order of titulos, so slip 0 is title 501, slip 1 is 502 and slip 2 is
        // 504.
        const int seq = std::array{501, 502, 504}[size_t(i)];
        EXPECT_EQ(idDe(seq), slips[size_t(i)].id);
        EXPECT_EQ(hostScalar(QString("SELECT TIPO_REMESSA FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(seq)).toString(), "PM");
    }
    // The three messages reach the log as one entry with line breaks inside it, hence a count of
    // one and a single colour to check.
    ASSERT_EQ(log.LineCount(), 1);
    EXPECT_EQ(log.LineColor(0), QColor(0, 128, 0));
    EXPECT_EQ(log.Lines().join('\n'), "Boleto com título nosso número 1001 foi incluído.\nBoleto com título nosso número 1002 foi incluído.\n"
                                      "Boleto com título nosso número 1004 foi incluído.");

    // Each title's PDF, stored once; the service needs two more asks before a batch is ready.
    sim->setPendingDownloads(2);
    // Opened after the registration, so that the rows already carry the integration ids.
    auto r = registrados();
    r->Open();
    GravarPDFBoletosPlugBoleto(nullptr, r.get(), "GESTAO_VENDAS", "E-DOC", "");
    ASSERT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 3);
    for (const auto &s : slips) {
        const auto row = host(QString("SELECT b.NOME_ARQUIVO, b.ORIGEM, b.BOLETO_IMPRESSO, b.VALOR_BOLETO FROM NOVRA_FIN.TITULO_RECEBER_BOLETO b "
                                      "JOIN NOVRA_FIN.TITULO_RECEBER t ON t.SEQUENCIAL_TITULO_RECEBER = b.SEQUENCIAL_TITULO_RECEBER "
                                      "WHERE t.ID_INTEGRACAO_PLUGBOLETO = '%1'").arg(s.id)).result.rows.at(0);
        EXPECT_EQ(row[0].toString(), "pb_" + hoje() + "_" + s.id + ".pdf");
        EXPECT_EQ(row[1].toString(), "A");
        // The expected bytes are built from this slip's id, which ties the stored document to its
        // own title and not to a neighbour in the batch.
        EXPECT_EQ(row[2].toByteArray(), PlugBoletoSimulator::pdfFor({s.id}));
        EXPECT_FALSE(QFile::exists(DiretorioTemporario() + row[0].toString()));  // the download's file is gone
    }
    EXPECT_EQ(sim->received(PlugBoletoSimulator::Download).size(), 3u * (2u + 1u));  // every batch asked three times

    // One PDF of all three, saved in the folder and printed; then opened.
    ImprimirBoletosPlugBoleto(nullptr, r.get(), "Print", &log, pasta);
    const QStringList ids{slips[0].id, slips[1].id, slips[2].id};
    // The ids travel as one comma-separated value in row order. The name here is IdIntegracao,
    // while the single-slip query of the storing routine spells it idIntegracao.
    EXPECT_EQ(sim->received(PlugBoletoSimulator::Consulta).back().queryValue("IdIntegracao"), ids.join(','));
    const QJsonObject pedido = QJsonDocument::fromJson(sim->received(PlugBoletoSimulator::Impressao).back().body).object();
    EXPECT_EQ(pedido.value("Boletos").toArray().size(), 3);
    // The default of -1 keeps an absent field from passing as the expected 0.
    EXPECT_EQ(pedido.value("TipoImpressao").toInt(-1), 0);
    EXPECT_EQ(lerArquivo(pasta + "BRELVANAPlugBoleto.pdf"), PlugBoletoSimulator::pdfFor(ids));
    ImprimirBoletosPlugBoleto(nullptr, r.get(), "Open", nullptr, pasta);
    EXPECT_EQ(shell, (QStringList{"print BRELVANAPlugBoleto.pdf", "open BRELVANAPlugBoleto.pdf"}));
    // Still the one entry from the registration: a successful print adds nothing to the log.
    EXPECT_EQ(log.LineCount(), 1);
    EXPECT_TRUE(dialogs->shown.empty());
}

// The screen names passed to the storing routine decide what it writes. GESTAO_VENDAS with E-DOC
// skips a title that already has a stored slip, FINANCEIRO with TITULOS_RECEBER adds a row each
// time, and an unknown pair adds none.
TEST_F(PlugBoleto, DocumentScreenStoresOnlyTitlesWithoutSlipReceivablesAlways)
{
    auto q = titulos({501, 502});
    IncluirBoletosPlugBoleto(nullptr, q.get(), observacao().get(), nullptr);
    // Gives 501 a stored slip beforehand, so the first call may add a row for 502 alone.
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO) VALUES (90, 501, 'x.pdf')");
    auto r = registrados();
    r->Open();
    GravarPDFBoletosPlugBoleto(nullptr, r.get(), "GESTAO_VENDAS", "E-DOC", "");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 501"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 502"), 1);

    GravarPDFBoletosPlugBoleto(nullptr, r.get(), "FINANCEIRO", "TITULOS_RECEBER", "Cliente pediu a segunda via");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 501"), 2);
    // By now 502 has two rows, so the descending id is needed to reach the newest. Its origin is M
    // and it carries the justification, where the document screen writes A.
    EXPECT_EQ(hostScalar("SELECT ORIGEM || ':' || JUSTIFICATIVA FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 502 "
                         "ORDER BY ID_TITULO_RECEBER_BOLETO DESC").toString(),
              "M:Cliente pediu a segunda via");
    // Another screen downloads but stores nothing.
    GravarPDFBoletosPlugBoleto(nullptr, r.get(), "FINANCEIRO", "OUTRA", "");
    // Two rows for each of the two titles: 501 has the inserted one plus one from the receivables
    // screen, 502 has one from each screen.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 4);
    EXPECT_TRUE(dialogs->shown.empty());
}

// Runs each answer of the service twice on title 501, once with message boxes and once with a log.
// The title can be reused because no case may write an id.
TEST_F(PlugBoleto, EveryRegistrationFailureIsReportedAndNothingIsWritten)
{
    // One answer of the service with the texts expected from it; the status also labels the trace
    // when a check fails.
    struct Caso {
        int status;
        QByteArray body;
        QStringList semLog;   // the boxes without a log
        QStringList comLog;   // the log's red lines
    };
    const QString obrigatorios = " Boleto 1001 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. "
                                 "Campos Obrigatórios.";
    // Two cases are easy to misread. Status 200 can still carry a refusal in _falha, and the text
    // shown is then the content of erros without its outer braces. Status 201 with a slip in
    // _sucesso does not count as registered: no message appears and the id Zz1 is not stored.
    const Caso casos[] = {
        {400, R"({"_status":"erro","_mensagem":"Campo obrigatório"})",
         {R"({"_status":"erro","_mensagem":"Campo obrigatório"})", obrigatorios},
         {"Boleto com o título nosso número 1001 não foi incluído. ",
          "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. "}},
        {403, R"({"_status":"erro"})",
         {" Boleto 1001 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "},
         {"Boleto com título nosso número 1001 não foi incluído. ", "Número do Banco, Conta e/ou Dígito Verificador Inválidos. "}},
        {401, R"({"_status":"erro","_mensagem":"Token inválido"})",
         {"Boleto com título nosso número 1001 não foi incluído. \nO serviço de registro de boletos respondeu HTTP 401: "
          R"({"_status":"erro","_mensagem":"Token inválido"})"},
         {"Boleto com título nosso número 1001 não foi incluído. ",
          R"(O serviço de registro de boletos respondeu HTTP 401: {"_status":"erro","_mensagem":"Token inválido"})"}},
        {503, "Service Unavailable",
         {"Boleto com título nosso número 1001 não foi incluído. \nO serviço de registro de boletos respondeu HTTP 503: Service Unavailable"},
         {"Boleto com título nosso número 1001 não foi incluído. ", "O serviço de registro de boletos respondeu HTTP 503: Service Unavailable"}},
        {200, R"({"_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"SacadoCPFCNPJ":"Inválido – confira"}}}]}})",
         {R"(Ocorreu um erro:"SacadoCPFCNPJ":"Inválido – confira")"},
         {R"(Ocorreu um erro:"SacadoCPFCNPJ":"Inválido – confira")"}},
        {201, R"({"_dados":{"_sucesso":[{"idintegracao":"Zz1"}]}})", {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.status);
        for (const bool comLog : {false, true}) {
            // The recorded boxes pile up over the whole test, so each pass has to start from an
            // empty list for textos to match.
            dialogs->shown.clear();
            // Must be queued before the call, since it replaces the simulator's answer to the next
            // registration request.
            sim->queueFailure(PlugBoletoSimulator::Registro, c.status, c.body);
            auto q = titulos({501});
            TRichEdit log;
            IncluirBoletosPlugBoleto(nullptr, q.get(), nullptr, comLog ? &log : nullptr);
            EXPECT_EQ(idDe(501), QString());
            // With a log the texts go there and no box is expected, except for status 400, where
            // the warning about mandatory fields is shown as a box as well.
            QStringList esperado = comLog ? QStringList() : c.semLog;
            if (comLog && c.status == 400)
                esperado = {obrigatorios};  // the warning still follows
            EXPECT_EQ(textos(), esperado);
            if (comLog) {
                EXPECT_EQ(log.Lines().join('\n'), c.comLog.join('\n'));
                // The 201 case leaves the log empty, so there is no first entry whose colour could
                // be read.
                if (!c.comLog.isEmpty()) {
                    EXPECT_EQ(log.LineColor(0), clr::clRed);
                }
            }
            // Looks through boxes and log together, because error texts quote the service's answer
            // and must not carry the token along.
            for (const QString &t : textos() + log.Lines())
                EXPECT_FALSE(t.contains(tokenSh));
            // Empties the table before the next pass, so that no row in it carries over into the
            // next call of titulos.
            host("DELETE FROM NOVRA.CLAUSULA_IN");
        }
    }
    // The simulator's own refusal of a wrong token reaches the user the same way.
    sys::setSetting("plugboleto/token_sh", digitos(32, 16));
    dialogs->shown.clear();
    // The query returned by titulos lives until the end of this statement, long enough for the
    // call. A test that needs the rows afterwards has to keep the pointer in a variable.
    IncluirBoletosPlugBoleto(nullptr, titulos({502}).get(), nullptr, nullptr);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->lastText().contains("HTTP 401"));
    EXPECT_EQ(idDe(502), QString());
}

// The service refuses, from what it holds, a second registration of a slip (same account and
// nosso número): the refusal is shown and the title keeps its first integration id.
TEST_F(PlugBoleto, ASecondRegistrationOfTheSameSlipIsRefusedAndStoresNothing)
{
    IncluirBoletosPlugBoleto(nullptr, titulos({501}).get(), observacao().get(), nullptr);
    const QString primeiro = idDe(501);
    ASSERT_FALSE(primeiro.isEmpty());
    IncluirBoletosPlugBoleto(nullptr, titulos({501}).get(), observacao().get(), nullptr);
    // One slip held but two requests received: the client sends the second registration too, and
    // the refusal comes from the service.
    EXPECT_EQ(sim->slips().size(), 1u);
    EXPECT_EQ(sim->received(PlugBoletoSimulator::Registro).size(), 2u);
    EXPECT_TRUE(textos().last().startsWith(QStringLiteral("Ocorreu um erro:"))) << textos().last().toStdString();
    EXPECT_TRUE(textos().last().contains(QStringLiteral("Já existe um boleto registrado com este nosso número para a conta."))) << textos().last().toStdString();
    EXPECT_EQ(idDe(501), primeiro);
}

// The service keeps what it holds across a restart: the slip registered before is refused again
// by the restarted service from its own records, and the next slip gets an id of its own.
TEST_F(PlugBoleto, ARestartedServiceKeepsItsSlipsAndRefusesTheSameSlipAgain)
{
    // Lies inside pasta, so TearDown removes it together with the folder.
    const QString estado = pasta + QStringLiteral("plugboleto.json");
    // Stands for a restart: a new simulator with the same identifiers and the same state file.
    // Both addresses are written again because they belong to the new instance.
    auto inicia = [&] {
        // The old instance has to go first. With the assignment alone, the new one would be built
        // while the old one still existed, and both would share the state file.
        sim.reset();
        sim = std::make_unique<PlugBoletoSimulator>(cnpjSh, tokenSh, cnpjCedente, estado);
        sys::setSetting("plugboleto/endereco", sim->url());
        sys::setSetting("plugboleto/endereco_impressao", sim->url() + QStringLiteral("/"));
    };
    inicia();
    IncluirBoletosPlugBoleto(nullptr, titulos({501}).get(), observacao().get(), nullptr);
    const QString primeiro = idDe(501);
    ASSERT_FALSE(primeiro.isEmpty());

    inicia();
    // Checked before any new request, so the slip can only come from the state file.
    ASSERT_EQ(sim->slips().size(), 1u);
    EXPECT_EQ(sim->slips()[0].id, primeiro);
    EXPECT_EQ(sim->slips()[0].dados.value("TituloNossoNumero").toString(), "1001");
    IncluirBoletosPlugBoleto(nullptr, titulos({501}).get(), observacao().get(), nullptr);
    EXPECT_EQ(sim->slips().size(), 1u);
    EXPECT_TRUE(textos().last().contains(QStringLiteral("Já existe um boleto registrado com este nosso número para a conta."))) << textos().last().toStdString();
    EXPECT_EQ(idDe(501), primeiro);

    IncluirBoletosPlugBoleto(nullptr, titulos({502}).get(), observacao().get(), nullptr);
    ASSERT_EQ(sim->slips().size(), 2u);
    EXPECT_FALSE(idDe(502).isEmpty());
    // Numbering that started over after the restart could hand the first slip's id to this one.
    EXPECT_NE(idDe(502), primeiro);
}

TEST_F(PlugBoleto, EmptyDatasetSendsNothing)
{
    auto q = NovaConsulta(SqlParametrosPlugBoleto());
    q->ParamByName("OPCAO_VALOR")->SetAsInteger(0);
    q->ParamByName("DATA_BASE")->SetAsDate(QDate::currentDate());
    // Title 999 is meant to match no row, so the query opens empty.
    q->ParamByName("TITULO_RECEBER")->SetAsInteger(999);
    q->Open();
    TRichEdit log;
    IncluirBoletosPlugBoleto(nullptr, q.get(), observacao().get(), &log);
    EXPECT_TRUE(sim->received().empty());
    EXPECT_EQ(log.LineCount(), 0);
}

// The registration itself succeeds and the title gets its id. The failure shows up later, when the
// storing routine asks for the slip's situation before it fetches a PDF.
TEST_F(PlugBoleto, FailedSlipStopsWithTheServiceReason)
{
    // Set before the registration, because it applies to the next slip the simulator takes in.
    sim->setNextSituation("FALHA", "CEP do sacado inválido");
    IncluirBoletosPlugBoleto(nullptr, titulos({501}).get(), nullptr, nullptr);
    auto r = registrados("SEQUENCIAL_TITULO_RECEBER = 501");
    r->Open();
    // The routine shows the general warning, then the service's reason, and ends with EAbort; no
    // row may be left behind.
    EXPECT_THROW(GravarPDFBoletosPlugBoleto(nullptr, r.get(), "FINANCEIRO", "TITULOS_RECEBER", "x"), EAbort);
    EXPECT_EQ(textos(), (QStringList{"Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.", "CEP do sacado inválido"}));
    EXPECT_EQ(sim->received(PlugBoletoSimulator::Consulta).back().queryValue("idIntegracao"), idDe(501));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 0);
}

// Printing goes through three requests in turn: the query, the print order and the download. A
// failure in any of them, whatever its status, must give the same single message and an EAbort.
TEST_F(PlugBoleto, PrintFailuresAndTimeOutAreReported)
{
    IncluirBoletosPlugBoleto(nullptr, titulos({501}).get(), nullptr, nullptr);
    auto r = registrados("SEQUENCIAL_TITULO_RECEBER = 501");
    const QString aviso = "Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ";
    // The queued failure hits just the named step, so the steps before it get their normal
    // answers.
    for (const auto &[proposito, status] : {std::pair{PlugBoletoSimulator::Consulta, 404}, std::pair{PlugBoletoSimulator::Impressao, 500},
                                            std::pair{PlugBoletoSimulator::Download, 502}, std::pair{PlugBoletoSimulator::Impressao, 401}}) {
        SCOPED_TRACE(status);
        dialogs->shown.clear();
        sim->queueFailure(proposito, status, "{}");
        EXPECT_THROW(ImprimirBoletosPlugBoleto(nullptr, r.get(), "Print", nullptr, pasta), EAbort);
        EXPECT_EQ(textos(), QStringList{aviso});
    }
    EXPECT_TRUE(shell.isEmpty());

    // A batch that never gets ready ends at the time-out, instead of printing nothing.
    sys::setSetting("plugboleto/espera_pdf", 1);
    // Far more not-ready answers than one second of polling can use up, so that the waiting time
    // is what ends the loop.
    sim->setPendingDownloads(1000000);
    dialogs->shown.clear();
    EXPECT_THROW(ImprimirBoletosPlugBoleto(nullptr, r.get(), "Print", nullptr, pasta), EAbort);
    EXPECT_EQ(textos(), QStringList{aviso});
    // The print calls above took the query unopened; the storing routine is given an open one.
    r->Open();
    // Here the time-out surfaces as an exception with a text of its own, not as a box followed by
    // EAbort, so the message is checked and not just the type.
    try {
        GravarPDFBoletosPlugBoleto(nullptr, r.get(), "FINANCEIRO", "TITULOS_RECEBER", "x");
        // Records the failure without throwing, so it cannot end up in the catch below.
        ADD_FAILURE() << "no time-out";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains("não ficou pronto em 1 segundos")) << e.Message().toStdString();
    }
    EXPECT_TRUE(shell.isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER_BOLETO"), 0);
}

TEST_F(PlugBoleto, IntegrationIdIsCheckedBeforeNamingAFileAndQueryValuesAreEncoded)
{
    // Inside pb_date_id.pdf this id would bring path separators and parent folders into the file
    // name.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = '../../x' WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    auto r = registrados("SEQUENCIAL_TITULO_RECEBER = 501");
    r->Open();
    EXPECT_THROW(GravarPDFBoletosPlugBoleto(nullptr, r.get(), "FINANCEIRO", "TITULOS_RECEBER", "x"), Exception);
    // The id is rejected before the first request, so nothing has been downloaded at that point.
    EXPECT_TRUE(sim->received().empty());

    // In the batch query an odd id travels encoded, as one value.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'a&IdIntegracao=b c' WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    // The query was opened before the update above, yet the request is expected to carry the new
    // id, so the print routine has to read the rows afresh. Salva writes the file without calling
    // the shell.
    ImprimirBoletosPlugBoleto(nullptr, r.get(), "Salva", nullptr, pasta);
    const auto consulta = sim->received(PlugBoletoSimulator::Consulta).back();
    EXPECT_EQ(consulta.queryValue("IdIntegracao"), "a&IdIntegracao=b c");
    EXPECT_FALSE(consulta.target.contains(' '));
    // The service knows no such slip: an empty print batch is still asked for, and only saved.
    EXPECT_EQ(QJsonDocument::fromJson(sim->received(PlugBoletoSimulator::Impressao).back().body).object().value("Boletos").toArray().size(), 0);
    EXPECT_TRUE(QFile::exists(pasta + "BRELVANAPlugBoleto.pdf"));
    EXPECT_TRUE(shell.isEmpty());
    // Accepted are plain letters and digits of either case. The second list shows the limits: an
    // empty id, a dot, a slash, an accented letter and a space are each refused.
    for (const QString &id : {QString("Ab12"), QString("123")})
        EXPECT_TRUE(IdIntegracaoValido(id));
    for (const QString &id : {QString(""), QString("a.b"), QString("a/b"), QString("é1"), QString("a b")})
        EXPECT_FALSE(IdIntegracaoValido(id)) << id.toStdString();
}

// The message names the section and the key and nothing else, and it is raised before a request
// goes out.
TEST_F(PlugBoleto, MissingSettingIsAClearErrorWithoutAnyValue)
{
    sys::setSetting("plugboleto/token_sh", QString());
    try {
        IncluirBoletosPlugBoleto(nullptr, titulos({501}).get(), nullptr, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Configuração do serviço de registro de boletos ausente: [plugboleto] token_sh");
    }
    EXPECT_TRUE(sim->received().empty());
}
