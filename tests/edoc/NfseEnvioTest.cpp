// The NFS-e batch against the simulator: each situation of an answer applied to the note, the
// "already exists" answer, answers the workspace cannot read, the key dialog and its store, the
// two-attempt resolve and the discard of a lost handle; the tab's "Envia", "Resolve" and
// "Cancela" end to end against one store that outlives a restart of the service.
#include "NfseFixture.h"
#include "TestSupport.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDocSetaChaveNFSe.h"
#include "oracle/Session.h"
#include "sys/Settings.h"

#include <QTemporaryDir>

namespace {

class NfseEnvio : public NfseFixture {
protected:
    void TearDown() override
    {
        for (const char *k : {"edoc/nfse_base", "edoc/nfse_usuario", "edoc/nfse_senha"})
            sys::setSetting(QString::fromLatin1(k), QVariant());
        NfseFixture::TearDown();
    }

    QString situacao(int id) { return hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(); }

    // The key dialog: each show answered by typing `chave` and closing.
    void chaves(int vezes, QStringList *presets = nullptr)
    {
        for (int i = 0; i < vezes; ++i)
            modal->expect([presets](TForm *f) {
                auto *d = qobject_cast<TF_eDocSetaChaveNFSe *>(f);
                if (presets && d)
                    *presets << d->edNFSe->Text();
                return mrCancel;
            });
    }

    TQuery *selecao(TF_eDoc *f)
    {
        TQuery *s = f->selecionarNFSe();
        return s;
    }

    QString log(TF_eDoc *f) { return f->RichProgresso->Lines().join(QLatin1Char(0x0a)); }

    // The service's store, on a file of its own with its own login.
    void base()
    {
        const QString arquivo = dir.filePath(QStringLiteral("edocnfse.db"));
        const QString segredo = randomSecret(12);
        auto s = oracle::SqliteSession::create(arquivo);
        s->createUser(QStringLiteral("EDOC"), segredo);
        s->exec(QStringLiteral("CREATE TABLE TSPDNFSE (NRPS VARCHAR2(20), NNOTA VARCHAR2(20), NPROTOCOLO VARCHAR2(60), DTAUTORIZACAO DATE, "
                               "CODVERIFICACAO VARCHAR2(60), SITUACAO VARCHAR2(20))"));
        if (s->inTransaction())
            s->commit();
        sys::setSetting(QStringLiteral("edoc/nfse_base"), arquivo);
        sys::setSetting(QStringLiteral("edoc/nfse_usuario"), QStringLiteral("EDOC"));
        sys::setSetting(QStringLiteral("edoc/nfse_senha"), segredo);
        sim.baseNFSe(arquivo, QStringLiteral("EDOC"), segredo);
        usuarioBase = segredo;
    }
    QVariant loja(const QString &sql)
    {
        auto s = oracle::SqliteSession::connect(sys::setting(QStringLiteral("edoc/nfse_base")).toString(), QStringLiteral("EDOC"), usuarioBase);
        const db::ExecResult r = s->exec(sql);
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    }
    QTemporaryDir dir;
    QString usuarioBase;
};

TEST_F(NfseEnvio, EachSituationOfTheAnswerIsApplied)
{
    const struct {
        const char *servico;
        const char *letra;
    } casos[] = {{nullptr, "A"}, {"DENEGADA", "G"}, {"LOTE EM PROCESSAMENTO", "P"}, {"REJEITADA", "D"}, {"Pendente", "D"}};
    int id = 1;
    for (const auto &c : casos) {
        notaServico(id, 800 + id, 1, 1);
        if (c.servico) {
            // A reason with "LOTE EM PROCESSAMENTO" keeps the note in processing.
            const bool proc = QString::fromLatin1(c.servico).contains("PROCESSAMENTO");
            sim.desfechoNFSe(QString::number(id), proc ? QStringLiteral("REJEITADA") : QString::fromLatin1(c.servico),
                             proc ? QStringLiteral("LOTE EM PROCESSAMENTO") : QStringLiteral("Motivo"));
        }
        ++id;
    }
    TF_eDoc *f = conectado({1, 2, 3, 4, 5});
    chaves(5);
    f->enviarLoteNFSe(selecao(f));
    EXPECT_EQ(situacao(1), "A");
    EXPECT_FALSE(hostScalar("SELECT DATA_AUTORIZACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").isNull());
    EXPECT_FALSE(hostScalar("SELECT PROTOCOLO_AUTORIZACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString().isEmpty());
    EXPECT_EQ(situacao(2), "G");
    EXPECT_EQ(situacao(3), "P");
    // Rejected and pending RPS are dropped at the service and the notes are back in entry.
    EXPECT_EQ(situacao(4), "D");
    EXPECT_EQ(situacao(5), "D");
    EXPECT_TRUE(sim.descartadas().contains("4"));
    EXPECT_TRUE(sim.descartadas().contains("5"));
    const QString lote = sim.lotes().value(0);
    EXPECT_TRUE(lote.startsWith("formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=Araguaína\r\nINCLUIRRPS")) << lote.toStdString();
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(NfseEnvio, AlreadyExistingRpsIsConsultedByItsNumberAndSeries)
{
    notaServico(1, 12, 1, 1);
    sim.guardaRpsNFSe(kCnpj, "Grupo A", {"77", "1", "12", "1", "AUTORIZADA", "Autorizada", "P-1", "", "", "", "10/12/2026 10:00:00", "", ""});
    TF_eDoc *f = conectado({1});
    f->enviarLoteNFSe(selecao(f));
    bool consultou = false;
    for (const auto &c : sim.chamadas())
        if (c.operation == "consulta" && c.query.value("filtro").contains("nrps=12") && c.query.value("filtro").contains("serie=1"))
            consultou = true;
    EXPECT_TRUE(consultou);
    EXPECT_EQ(situacao(1), "A");
}

TEST_F(NfseEnvio, TarmindoBatchNamesNoStandard)
{
    cidade("Tarmindo");
    notaServico(1, 13, 1, 1);
    TF_eDoc *f = conectado({1});
    chaves(1);
    f->enviarLoteNFSe(selecao(f));
    EXPECT_TRUE(sim.lotes().value(0).startsWith("formato=tx2\r\nnomecidade=Tarmindo\r\nINCLUIRRPS")) << sim.lotes().value(0).toStdString();
}

// The RPS an "already exists" answer names is consulted whatever its characters, each value encoded
// in the filter (an "=" of it stays the value's); only a blank, which would part the filter's
// words, refuses the answer and leaves the note in processing.
TEST_F(NfseEnvio, AlreadyExistsIsConsultedByTheRpsItNamesWhateverItsCharacters)
{
    notaServico(1, 14, 1, 1);
    sim.guardaRpsNFSe(kCnpj, "Grupo A", {"78", "1", "A-14=7", "U1", "AUTORIZADA", "Autorizada", "P-2", "", "", "", "10/12/2026 10:00:00", "", ""});
    TF_eDoc *f = conectado({1});
    sim.queueAnswer(200, "EspdManNFSeJaExiste rps(A-14=7) série(U1)");
    f->enviarLoteNFSe(selecao(f));
    int consultas = 0;
    for (const auto &c : sim.chamadas())
        if (c.operation == "consulta" && c.query.value("filtro").contains("nrps=A-14=7") && c.query.value("filtro").contains("serie=U1"))
            ++consultas;
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(situacao(1), "A");

    notaServico(2, 15, 1, 1);
    f = conectado({2}, 9002);
    const int antes = int(sim.chamadas().size());
    sim.queueAnswer(200, "EspdManNFSeJaExiste rps(15 or 1=1) série(1)");
    f->enviarLoteNFSe(selecao(f));
    for (size_t i = size_t(antes); i < sim.chamadas().size(); ++i)
        EXPECT_NE(sim.chamadas()[i].operation, "consulta");
    EXPECT_TRUE(log(f).contains("EspdManNFSeJaExiste rps(15 or 1=1) série(1)"));
    EXPECT_EQ(situacao(2), "P");
}

TEST_F(NfseEnvio, AnswersTheWorkspaceCannotRead)
{
    notaServico(1, 901, 1, 1);
    notaServico(2, 902, 1, 1);
    TF_eDoc *f = conectado({1, 2});
    // A first line without delimiter: the rest is ignored and the notes stay in processing.
    sim.queueAnswer(200, "sem delimitador\r\n1|1|x");
    f->enviarLoteNFSe(selecao(f));
    EXPECT_EQ(situacao(1), "P");
    EXPECT_EQ(situacao(2), "P");
    // An exception line is logged in red and the next line is treated.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
    sim.guardaRpsNFSe(kCnpj, "Grupo A", {"55", "2", "902", "1", "ENVIADA", "", "", "", "", "", "", "", ""});
    sim.queueAnswer(200, "EXCEPTION|EspdManNFSeException|Falha no RPS\r\n55|2|recebido");
    chaves(1);
    f->RichProgresso->Clear();
    f->enviarLoteNFSe(selecao(f));
    EXPECT_TRUE(log(f).contains("EspdManNFSeException Falha no RPS")) << log(f).toStdString();
    EXPECT_EQ(situacao(2), "A");
    EXPECT_EQ(situacao(1), "P");
}

TEST_F(NfseEnvio, KeyDialogNamesTheRpsItsLineAnswers)
{
    notaServico(1, 301, 1, 1);
    notaServico(2, 302, 1, 1);
    TF_eDoc *f = conectado({1, 2});
    QStringList presets;
    chaves(2, &presets);
    f->enviarLoteNFSe(selecao(f));
    EXPECT_EQ(presets, QStringList({"301", "302"}));
}

TEST_F(NfseEnvio, KeyDialogRecordsTheKeyInTheServiceStore)
{
    base();
    notaServico(1, 401, 1, 1);
    TF_eDoc *f = conectado({1});
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_eDocSetaChaveNFSe *>(form);
        EXPECT_EQ(d->edNFSe->Text(), "401");
        d->edChave->SetText("ABCD-XY");  // 7 characters
        d->btnOkClick(nullptr);
        EXPECT_EQ(d->ModalResult(), mrNone);
        d->edChave->SetText("ABCD-XYZW");
        d->btnOkClick(nullptr);
        return d->ModalResult();
    });
    f->enviarLoteNFSe(selecao(f));
    EXPECT_TRUE(textos().contains("Informe a chave!"));
    EXPECT_TRUE(textos().contains("Ok, chave aplicada!"));
    // The key goes into the protocol text with the day at midnight; the verification code is emptied.
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(loja("SELECT NPROTOCOLO FROM TSPDNFSE WHERE NRPS = '401'").toString(),
              "ABCD-XYZW_" + hoje.toString("dd/MM/yyyy") + " 00:00:00_1_2705101");
    EXPECT_EQ(loja("SELECT NNOTA FROM TSPDNFSE WHERE NRPS = '401'").toString(), "401");
    EXPECT_TRUE(loja("SELECT CODVERIFICACAO FROM TSPDNFSE WHERE NRPS = '401'").toString().isEmpty());
    EXPECT_EQ(loja("SELECT DTAUTORIZACAO FROM TSPDNFSE WHERE NRPS = '401'").toDateTime(), QDateTime(hoje, QTime(0, 0)));
    EXPECT_EQ(situacao(1), "A");
}

TEST_F(NfseEnvio, KeyDialogLeavesARowThatIsNotRejected)
{
    base();
    auto s = oracle::SqliteSession::connect(sys::setting("edoc/nfse_base").toString(), "EDOC", usuarioBase);
    s->exec("INSERT INTO TSPDNFSE (NRPS, SITUACAO, CODVERIFICACAO) VALUES ('55', 'AUTORIZADA', 'ANTIGA01')");
    if (s->inTransaction())
        s->commit();
    s.reset();
    TF_eDocSetaChaveNFSe d;
    QStringList rotulos;
    for (QLabel *l : d.findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains("NFSe"));
    EXPECT_TRUE(rotulos.contains("Informe Chave Consultada na Prefeitura"));
    EXPECT_TRUE(d.lblAviso->text().endsWith("por exemplo: ABCD-XYZW"));
    EXPECT_EQ(d.lblAviso->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(d.edNFSe->isEnabled());
    d.edNFSe->SetText("55");
    d.edChave->SetText("NOVA-CHAVE");
    d.btnOkClick(nullptr);
    EXPECT_EQ(loja("SELECT CODVERIFICACAO FROM TSPDNFSE WHERE NRPS = '55'").toString(), "ANTIGA01");
    EXPECT_TRUE(loja("SELECT NPROTOCOLO FROM TSPDNFSE WHERE NRPS = '55'").isNull());
    EXPECT_EQ(loja("SELECT SITUACAO FROM TSPDNFSE WHERE NRPS = '55'").toString(), "AUTORIZADA");
}

TEST_F(NfseEnvio, ResolveTriesTheIntegrationIdThenTheRps)
{
    notaServico(1, 501, 1, 1, "P");
    notaServico(2, 502, 1, 1, "P");
    notaServico(3, 503, 1, 1, "P");
    // 1 by its integration id; 2 only by RPS and series (another id); 3 by neither.
    sim.guardaRpsNFSe(kCnpj, "Grupo A", {"10", "1", "501", "1", "AUTORIZADA", "ok", "P-10", "", "", "", "10/12/2026 10:00:00", "", ""});
    sim.guardaRpsNFSe(kCnpj, "Grupo A", {"11", "2", "502", "1", "DENEGADA", "den", "", "", "", "", "", "", ""});
    TF_eDoc *f = conectado({1, 2, 3});
    // The second RPS was filed without its integration id.
    auto r = sim.rpsNFSe(kCnpj, "Grupo A", "2");
    ASSERT_TRUE(r.has_value());
    r->idIntegracao.clear();
    sim.guardaRpsNFSe(kCnpj, "Grupo A", *r);
    f->resolverNFSe(selecao(f));
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "G") << log(f).toStdString();
    EXPECT_EQ(situacao(3), "D");
    EXPECT_TRUE(log(f).contains("  NFSe não localizada, envie-a novamente..."));
}

TEST_F(NfseEnvio, LostHandleFailsTheDiscardAndKeepsTheSituation)
{
    notaServico(1, 601, 1, 1, "P");
    TF_eDoc *f = conectado({1});
    try {
        f->descartarNFSe(1);
        FAIL() << "no failure";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no Manager e-Doc! CNPJ ") + kCnpj +
                      QStringLiteral("Código Integração: 1"));
    }
    EXPECT_EQ(situacao(1), "P");
}

TEST_F(NfseEnvio, StatusRefreshAsksNothing)
{
    notaServico(1, 701, 1, 1);
    TF_eDoc *f = conectado({1});
    sim.clearChamadas();
    f->btnAtualizaStatus->setEnabled(true);
    f->atualizarStatusNFSe();
    EXPECT_EQ(sim.count(), 0);
    EXPECT_EQ(f->lblAmbiente->Caption(), "Produção");
    EXPECT_FALSE(f->btnAtualizaStatus->isEnabled());
    EXPECT_EQ(f->lblSefaz->Caption(), "-");
}

TEST_F(NfseEnvio, SendResolveAndCancelFromTheTabAcrossARestartOfTheService)
{
    // The service keeps what it holds in its store beside the database it serves.
    sim.setArquivo(dir.filePath(QStringLiteral("novra.db.edoc")));
    notaServico(1, 401, 2, 1);
    notaServico(2, 402, 1, 1);
    // The city hall takes 402 into processing and settles it later, on its own.
    sim.desfechoNFSe(QStringLiteral("2"), QStringLiteral("REJEITADA"), QStringLiteral("LOTE EM PROCESSAMENTO"));
    TF_eDoc *f = conectado({1, 2});
    f->show();  // the buttons act on the NFS-e tab while it shows
    chaves(2);
    f->btnEnviaClick(nullptr);
    EXPECT_EQ(situacao(1), "A") << log(f).toStdString();
    EXPECT_EQ(situacao(2), "P");
    EXPECT_TRUE(log(f).contains("NFSe 401 adicionada ao lote."));
    EXPECT_TRUE(f->btnEnvia->isEnabled());

    // The service restarts: a new one on the same store, the company's parameters pointed at it.
    ManagerEdocSimulator depois;
    depois.conta(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QStringLiteral("faturista"), senha);
    depois.setVencimentoCertificado(QDate::currentDate().addDays(200).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 10:00:00"));
    depois.setArquivo(sim.arquivo());
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_PORTA = :porta", {{"porta", depois.port()}});
    const auto rps1 = depois.rpsNFSe(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QStringLiteral("1"));
    ASSERT_TRUE(rps1.has_value());
    EXPECT_EQ(rps1->situacao, "AUTORIZADA");
    EXPECT_EQ(rps1->nrps, "401");
    auto rps2 = *depois.rpsNFSe(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QStringLiteral("2"));
    rps2.situacao = QStringLiteral("AUTORIZADA");
    rps2.motivo = QStringLiteral("NFSe autorizada");
    rps2.protocolo = QStringLiteral("NFSE-402");
    rps2.dtAutorizacao = QStringLiteral("11/12/2026 09:00:00");
    depois.guardaRpsNFSe(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), rps2);
    f->hide();
    delete F_eDoc;
    F_eDoc = nullptr;

    // "Resolve" on the tab: 402, the one ticked in processing, is found authorised.
    f = conectado({1, 2}, 9002);
    f->show();
    f->btnResolveClick(nullptr);
    EXPECT_EQ(hostScalar("SELECT SITUACAO || '|' || NUMERO_PROTOCOLO || '|' || TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') FROM NOVRA_NFE.NOTA_FISCAL "
                         "WHERE ID_NOTA_FISCAL = 2")
                  .toString(),
              "A|NFSE-402|11/12/2026 09:00:00")
        << log(f).toStdString();
    EXPECT_TRUE(log(f).contains("Consultando primeira tentativa..."));

    // "Cancela" on the tab's current note, 401: the restarted service finds the RPS it received.
    ASSERT_TRUE(f->Q_NFSe->Locate(QStringLiteral("ID_NOTA_FISCAL"), 1));
    dialogs->expect(IDYES);
    modal->expect([](TForm *form) {
        auto *d = qobject_cast<TF_eDocCancelamento *>(form);
        EXPECT_NE(d, nullptr);
        if (!d)
            return mrCancel;
        d->MemoJustificativaCancelamento->SetText(QStringLiteral("Serviço faturado em duplicidade para o tomador"));
        d->SpeedButton3->Click();
        return mrNone;
    });
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(situacao(1), "C") << log(f).toStdString();
    EXPECT_FALSE(hostScalar("SELECT DATA_CANCELAMENTO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").isNull());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO WHERE ID_NOTA_FISCAL = 1").toInt(), 1);
    EXPECT_TRUE(f->RichProgresso->Lines().contains(QStringLiteral("Cancelamento de NFSe feito com sucesso!"))) << log(f).toStdString();
    EXPECT_EQ(depois.rpsNFSe(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QStringLiteral("1"))->situacao, "CANCELADA");
    EXPECT_EQ(situacao(2), "A");
    EXPECT_EQ(modal->pending(), 0);
    f->hide();
}

}  // namespace
