// The notification composer and the e-mail queue NOVRA.NOTIFICACAO / novra.notificacao_anexo.
#include "ModuleFixture.h"
#include "NetFixture.h"
#include "framework/U_Notify.h"

namespace {

// Tests the notifier without its form, from preparation to the rows in the queue.
// gerenciarNotificacoes loads senders and recipients, the test adjusts subject, message, ticks or
// attachments, and alimentarListaNotificacoes turns that into a list of e-mails.
// validarListaDeEmail checks such a list and notificar writes it, collecting what went wrong in
// Falhas. Enviar goes from the question to the result in one call. Messages to the user are read
// from the fixture's scripted dialogs.
class Notify : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The user name is stored with spaces around it, yet the employee must be found and
        // recorded as "FATURISTA". Entity 12 has no address, for the case of a recipient that
        // cannot be proposed one.
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (10, 1010, 'Açougue Central')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (11, 1011, 'Mercado do Porto')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (12, 1012, 'Casa de Carnes Sem Email')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (20, 2020, 'Faturista de Teste')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (101, 10, 'FI', 'financeiro@acougue.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (102, 10, 'CO', 'compras@acougue.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (103, 10, 'FI', 'contas@acougue.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (104, 11, 'FI', 'cobranca@porto.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (105, 20, 'PE', 'faturista@frigorifico.com.br')",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES (1, 'Faturista de Teste', ' FATURISTA ', 20)",
                 "INSERT INTO NOVRA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) VALUES (1, 'Boletos e NF-e', 'nfe@frigorifico.com.br')",
             })
            host(sql);
        // Entities 10 and 11 carry different note numbers, so a value placed in the wrong e-mail
        // shows up as 4501 against 4502.
        entidades = std::make_shared<TListaEntidades>();
        for (int id : {10, 11}) {
            auto e = std::make_shared<TEntidade>();
            e->idEntidade = double(id);
            e->adicionarTag(QStringLiteral("<NUMERO_NOTA>"), id == 10 ? 4501.0 : 4502.0);
            e->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
            entidades->AddObject(QString::number(id), e);
        }
    }

    // Writes a real file first, because the size text is measured from the disk, and notificar
    // reads the content from the path later.
    TAnexo anexo(const QString &nome, const QByteArray &conteudo)
    {
        TAnexo a;
        a.nomeArquivo = nome;
        a.caminhoArquivo = writeFile(pasta, nome, conteudo);
        a.tamanhoArquivo = TNotificador::getTamanhoArquivoFormatado(a.caminhoArquivo.toString());
        return a;
    }

    // Subject and message are set after the notifier is prepared. Their tags mix upper and lower
    // case on purpose, since both spellings must be replaced.
    void prepara(TNotificador &n)
    {
        n.gerenciarNotificacoes(1, "NOVRA_MAT.NOTA_SAIDA", entidades, 1, true);
        n.Assunto = "Nota <numero_nota>";
        n.Mensagem = "Segue a nota <NUMERO_NOTA>.\nAnexos: <lista_anexo>";
    }

    QTemporaryDir pasta;
    std::shared_ptr<TListaEntidades> entidades;
};

// Checks the prepared state and the attachment list; nothing is written to the queue here.
TEST_F(Notify, ComposerPreparesSendersAndRecipientsOfTheProcess)
{
    // The third recipient goes into a list of its own, as the other tests count on two.
    auto lista = std::make_shared<TListaEntidades>(*entidades);
    auto semEmail = std::make_shared<TEntidade>();
    semEmail->idEntidade = 12.0;
    lista->AddObject("12", semEmail);
    TNotificador n;
    n.gerenciarNotificacoes(1, "NOVRA_MAT.NOTA_SAIDA", lista, 1, false);
    EXPECT_EQ(n.Remetentes, QStringList({"nfe@frigorifico.com.br", "faturista@frigorifico.com.br"}));
    EXPECT_EQ(n.Remetente, "nfe@frigorifico.com.br");
    ASSERT_EQ(n.Destinatarios.size(), 3);
    EXPECT_EQ(n.Destinatarios[0].SELECIONADO, 1);
    EXPECT_EQ(n.Destinatarios[0].CODIGO_CLIENTE.toInt(), 1010);
    EXPECT_EQ(n.Destinatarios[0].RAZAO_SOCIAL, QStringLiteral("Açougue Central"));
    // Only the addresses of the process's own type.
    EXPECT_EQ(n.Destinatarios[0].EMAIL, "financeiro@acougue.com.br;contas@acougue.com.br");
    EXPECT_EQ(n.Destinatarios[1].EMAIL, "cobranca@porto.com.br");
    // A recipient without an address stays in the list with an empty text, so that one can still
    // be typed in.
    EXPECT_EQ(n.Destinatarios[2].EMAIL, QString());
    EXPECT_EQ(n.Destinatarios[2].ID_ENTIDADE.toInt(), 12);

    ScriptedDialogs &d = *dialogs;
    // Entity 0 attaches the file to every e-mail, while another number ties it to that entity.
    EXPECT_TRUE(n.adicionarAnexo(anexo("boleto.pdf", "%PDF boleto"), 0));
    // Names are compared without regard to case and across entities: the file is refused although
    // it is meant for entity 11 alone.
    EXPECT_FALSE(n.adicionarAnexo(anexo("BOLETO.pdf", "outro"), 11));
    EXPECT_EQ(d.lastText(), QStringLiteral("ATENÇÃO: O Arquivo \" BOLETO.pdf\" já foi anexado. Por favor verifique."));
    EXPECT_EQ(n.listaAnexos.Count(), 1);
    n.removerAnexo("boleto.pdf");
    EXPECT_EQ(n.listaAnexos.Count(), 0);
}

// Two recipients, one attachment for both and one for entity 10 give two queue rows and three
// attachment rows.
TEST_F(Notify, QueuesOneEmailPerRecipientWithAttachmentsAndVariables)
{
    TNotificador n;
    prepara(n);
    // The explicit length keeps the zero byte: 14 visible characters plus two bytes make 16.
    ASSERT_TRUE(n.adicionarAnexo(anexo("danfe.pdf", QByteArray("%PDF-1.4 danfe\x00\x01", 16)), 0));
    ASSERT_TRUE(n.adicionarAnexo(anexo("boleto_4501.pdf", "%PDF-1.4 boleto 4501"), 10));
    // The list is a finished copy of the e-mails with tags replaced, and the same one is validated
    // and then written.
    const TListaNotificacoes lista = n.alimentarListaNotificacoes();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_TRUE(n.validarListaDeEmail(lista));
    EXPECT_TRUE(n.notificar(lista));
    EXPECT_TRUE(n.Falhas.isEmpty());

    const auto rows = host("SELECT ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, "
                           "ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA, DATA_CRIACAO FROM NOVRA.NOTIFICACAO ORDER BY ID_NOTIFICACAO")
                          .result.rows;
    // Ends the test on a wrong count, because both rows are indexed below.
    ASSERT_EQ(rows.size(), 2u);
    const auto &a = rows[0];
    EXPECT_EQ(a[1].toInt(), 1);
    EXPECT_EQ(a[2].toString(), "FATURISTA");
    EXPECT_EQ(a[3].toString(), "E");
    EXPECT_EQ(a[4].toString(), "nfe@frigorifico.com.br");
    EXPECT_EQ(a[5].toString(), "financeiro@acougue.com.br;contas@acougue.com.br");
    EXPECT_EQ(a[6].toString(), "Nota 4501");
    // The attachment tag becomes the file names in the order they were added, separated by a
    // semicolon and a space.
    EXPECT_EQ(a[7].toString(), "Segue a nota 4501.\nAnexos: danfe.pdf; boleto_4501.pdf");
    EXPECT_EQ(a[8].toInt(), 0);
    EXPECT_EQ(a[9].toString(), "NOVRA_MAT.NOTA_SAIDA");
    EXPECT_EQ(a[10].toString(), "10");
    EXPECT_EQ(a[11].toInt(), 1);
    // The creation time comes from the moment of writing, so a difference of up to five seconds in
    // either direction is accepted.
    EXPECT_LE(std::abs(a[12].toDateTime().secsTo(QDateTime::currentDateTime())), 5);
    // The attachment tied to entity 10 stays out of entity 11's e-mail.
    EXPECT_EQ(rows[1][6].toString(), "Nota 4502");
    EXPECT_EQ(rows[1][7].toString(), "Segue a nota 4502.\nAnexos: danfe.pdf");

    const auto anexos = host("SELECT ID_NOTIFICACAO, NOME_ARQUIVO, ANEXO FROM NOVRA.NOTIFICACAO_ANEXO ORDER BY ID_NOTIFICACAO_ANEXO").result.rows;
    // In order of id: two rows for the first e-mail, then one for the second, which gets its own
    // copy of the shared file.
    ASSERT_EQ(anexos.size(), 3u);
    EXPECT_EQ(anexos[0][0], a[0]);
    EXPECT_EQ(anexos[0][1].toString(), "danfe.pdf");
    EXPECT_EQ(anexos[0][2].toByteArray(), QByteArray("%PDF-1.4 danfe\x00\x01", 16));
    EXPECT_EQ(anexos[1][1].toString(), "boleto_4501.pdf");
    EXPECT_EQ(anexos[1][2].toByteArray(), QByteArray("%PDF-1.4 boleto 4501"));
    EXPECT_EQ(anexos[2][0], rows[1][0]);
    EXPECT_EQ(anexos[2][1].toString(), "danfe.pdf");
}

// The first e-mail's attachment fails, the last e-mail is written whole: still a failure.
TEST_F(Notify, AnyFailedAttachmentMakesTheResultAFailure)
{
    TNotificador n;
    prepara(n);
    TAnexo perdido = anexo("boleto_4501.pdf", "x");
    // The file disappears after its size was read, so adding it succeeds and the failure appears
    // when notificar reads the content.
    QFile::remove(perdido.caminhoArquivo.toString());
    ASSERT_TRUE(n.adicionarAnexo(perdido, 10));
    ASSERT_TRUE(n.adicionarAnexo(anexo("danfe.pdf", "%PDF danfe"), 0));
    EXPECT_FALSE(n.notificar(n.alimentarListaNotificacoes()));
    // The list names the file and the recipient, so the user can tell which e-mail went out
    // incomplete.
    ASSERT_EQ(n.Falhas.size(), 1);
    EXPECT_TRUE(n.Falhas[0].startsWith(QStringLiteral("Anexo boleto_4501.pdf da notificação 10 - Açougue Central:"))) << n.Falhas[0].toStdString();
    const ScriptedDialogs &d = *dialogs;
    // One failure brings one error dialog; the attachments written without trouble show nothing.
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_TRUE(d.shown[0].text.startsWith(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ")));
    EXPECT_EQ(d.shown[0].flags & 0xF0, MB_ICONERROR);
    // Everything else is still queued.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO").toInt(), 2);
    // Three attachments were due, two for entity 10 and one for entity 11. The lost one leaves
    // two.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO_ANEXO").toInt(), 2);

    // A queue row that cannot be written is a failure too, and the others still go.
    database.administer({QStringLiteral("DROP TABLE NOVRA.NOTIFICACAO_ANEXO")});
    // A new notifier, so that Falhas counts this run alone.
    TNotificador m;
    prepara(m);
    ASSERT_TRUE(m.adicionarAnexo(anexo("danfe.pdf", "%PDF danfe"), 0));
    EXPECT_FALSE(m.notificar(m.alimentarListaNotificacoes()));
    EXPECT_EQ(m.Falhas.size(), 2);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO").toInt(), 4);
}

TEST_F(Notify, AddressChecks)
{
    struct Case {
        const char *endereco;
        bool valido;
    } cases[] = {
        {"joao@acougue.com.br", true},   {"a@b.com.br", true},          {"a@b.com", false} /* 7 characters */,
        {"josé@acougue.com", false},     {"joao@.acougue.com", false}, {"joao.@acougue.com", false},
        {".joao@acougue.com", false},    {"joao@acougue.com.", false}, {"joao@@acougue.com", false},
        {"joao@acougue", false},         {"joao@acou#gue.com", false}, {"joao silva@acougue.com", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EmailValido(QString::fromUtf8(c.endereco)), c.valido) << c.endereco;
}

// Every case starts from a valid e-mail and changes at most one field, so the message can be
// traced to that field.
TEST_F(Notify, ValidationNamesTheEntityAndStops)
{
    // An empty expected message means that the e-mail passes. Two addresses joined by a semicolon
    // are valid, but a semicolon after the last one is not.
    struct Case {
        const char *name;
        std::function<void(TNotificacoes &)> change;
        QString message;  // empty: valid
    } cases[] = {
        {"válida", [](TNotificacoes &) {}, QString()},
        {"dois endereços", [](TNotificacoes &x) { x.destinatario = "a@acougue.com;b@acougue.com"; }, QString()},
        {"ponto e vírgula no fim", [](TNotificacoes &x) { x.destinatario = "a@acougue.com;b@acougue.com;"; },
         QStringLiteral("Email Inválido para a Entidade: ")},
        {"sem mensagem", [](TNotificacoes &x) { x.mensagem = "   "; }, QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ")},
        {"sem remetente", [](TNotificacoes &x) { x.remetente = ""; }, QStringLiteral("É Necessário Informar o Remetente para a Entidade: ")},
        {"sem assunto", [](TNotificacoes &x) { x.assunto = ""; }, QStringLiteral("É Necessário Informar o Assunto para a Entidade: ")},
        {"sem destinatário", [](TNotificacoes &x) { x.destinatario = ""; }, QStringLiteral("É Necessário informar o Email para a Entidade: ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs pile up over the whole loop, so each case counts from where the previous one
        // ended.
        const size_t shown = dialogs->shown.size();
        auto x = std::make_shared<TNotificacoes>();
        x->chave = "10";
        x->nome = QStringLiteral("Açougue Central");
        x->remetente = "nfe@frigorifico.com.br";
        x->destinatario = "financeiro@acougue.com.br";
        x->assunto = "Nota";
        x->mensagem = "Segue";
        c.change(*x);
        TListaNotificacoes lista;
        lista.AddObject("10", x);
        TNotificador n;
        // Valid and "no message expected" must agree, which lets one line check both outcomes.
        EXPECT_EQ(n.validarListaDeEmail(lista), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogs->shown.size(), shown);
        } else {
            // Exactly one more dialog: the first problem ends the validation.
            EXPECT_EQ(dialogs->shown.size(), shown + 1);
            EXPECT_EQ(dialogs->lastText(), c.message + QStringLiteral("10 - Açougue Central!"));
        }
    }
}

// Uses one notifier for a successful send, one without ticks and one answered "No", so the queue
// count must stay at one after the first.
TEST_F(Notify, SendStoresNewAddressesAndQueues)
{
    TNotificador n;
    prepara(n);
    n.Destinatarios[0].EMAIL = "Financeiro@Acougue.com.br;Novo.Contato@Acougue.com.br";
    n.Destinatarios[1].SELECIONADO = 0;
    dialogs->expect(IDYES);
    EXPECT_TRUE(n.Enviar());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Notificações Geradas com Sucesso!"));
    // The known address (other case) is kept once, the new one stored in lower case as "FI".
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 10").toInt(), 4);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ENTIDADE_EMAIL WHERE LOWER(EMAIL) = 'financeiro@acougue.com.br'").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT TIPO_MAIL FROM NOVRA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 10 AND EMAIL = 'novo.contato@acougue.com.br'").toString(), "FI");
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO").toInt(), 1);
    // The queued e-mail keeps the addresses exactly as typed; lower case is used for the stored
    // address alone.
    EXPECT_EQ(hostScalar("SELECT DESTINATARIO FROM NOVRA.NOTIFICACAO").toString(), "Financeiro@Acougue.com.br;Novo.Contato@Acougue.com.br");

    // Nothing ticked: the warning, and the screen stays open; "No" sends nothing.
    for (TDestinatario &d : n.Destinatarios)
        d.SELECIONADO = 0;
    dialogs->expect(IDYES);
    EXPECT_FALSE(n.Enviar());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
    // With a recipient ticked again, the answer "No" is the only thing left that can stop the
    // send.
    n.Destinatarios[0].SELECIONADO = 1;
    dialogs->expect(IDNO);
    EXPECT_FALSE(n.Enviar());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO").toInt(), 1);
}

TEST_F(Notify, FileSizeTexts)
{
    // Creates a file of the wanted length without writing its content, which keeps the 3 GB case
    // quick.
    auto sized = [&](const QString &name, qint64 bytes) {
        const QString path = pasta.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.resize(bytes);
        return path;
    };
    EXPECT_EQ(TNotificador::getTamanhoArquivoFormatado(sized("a", 512)), "512 bytes");
    // Exactly 1024 bytes is still given in bytes; the next unit starts above that limit.
    EXPECT_EQ(TNotificador::getTamanhoArquivoFormatado(sized("b", 1024)), "1024 bytes");
    EXPECT_EQ(TNotificador::getTamanhoArquivoFormatado(sized("c", 1536)), "1,5 Kb");
    // 1310720 / 1048576 = 1.25, shown with a comma. The next case, 3221225472 / 1073741824 = 3,
    // shows that whole results carry no decimals.
    EXPECT_EQ(TNotificador::getTamanhoArquivoFormatado(sized("d", 1310720)), "1,25 Mb");
    EXPECT_EQ(TNotificador::getTamanhoArquivoFormatado(sized("e", 3221225472LL)), "3 Gb");
    // A missing file gives -1, which keeps it apart from an existing file of length 0.
    EXPECT_EQ(TNotificador::TamanhoArquivoBytes(pasta.filePath("nenhum")), -1);
}

}  // namespace
