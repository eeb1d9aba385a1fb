// The MDF-e tab against the simulated document manager: opening on the manifests of key 16,
// the selection through the grid's filter, the XML export, the e-mail, the observations, the
// PDF preview, and the manifests of a load list or a trip.
#include "MdfeFixture.h"

#include "module/U_NOVRA_Controles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Keeps the database row and the service's stored copy of a manifest under one key, chave(numero),
// so a test can go from a grid row to the exported file or to the request made without storing the
// key.
class MdfeAba : public MdfeFixture {
protected:
    // Joins 25 fixed digits, the number padded to nine and 10 fixed digits into a key of 44. 45
    // becomes 000000045 in the middle, the only place where two test keys differ.
    static QString chave(int numero)
    {
        return QStringLiteral("1726121122233300018158001%1%2").arg(numero, 9, 10, QLatin1Char('0')).arg(QStringLiteral("1000000015"));
    }
    // Puts the id in the list under key 16. A row made with mdfe() alone is not in that list, and
    // the first test relies on this to get the refusal.
    void entrega(int id) { host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, %1)").arg(id)); }
    // A manifest under key 16 that the service holds (its XML), in situation `situacao`.
    void manifesto(int id, int numero, const QString &situacao, int forma = 1)
    {
        mdfe(id, numero, chave(numero), situacao, forma);
        entrega(id);
        ManagerEdocSimulator::Documento d;
        d.chave = chave(numero);
        // The dash is outside Latin-1 and the accented letters are outside ASCII, so the byte
        // comparison in the export test fails if the file is written in an encoding other than
        // UTF-8.
        d.xml = QStringLiteral("<mdfeProc><MDFe>Manifesto nº %1 — Araguaína</MDFe></mdfeProc>").arg(numero);
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }
    // For tests that send requests to the service. Those that touch only the grid or the database
    // call abaMDFe() directly and do without the connection.
    TF_eDoc *conectado()
    {
        TF_eDoc *f = abaMDFe();
        f->configurarManager(QStringLiteral("11222333000181"));
        return f;
    }
    QString log(TF_eDoc *f) { return f->RichProgresso->Lines().join(QLatin1Char('\n')); }
    // Goes over the dataset's rows, not the grid's, so ticked rows that a view filter hides are
    // returned as well. It reads by row number without First or Next, and the ids come in dataset
    // order.
    QList<int> marcados(TF_eDoc *f)
    {
        QList<int> ids;
        for (int r = 0; r < f->Q_MDFe->rowCount(); ++r)
            if (f->Q_MDFe->rowValue(r, f->Q_MDFe->FieldByName("SEL")->Index()).toInt() == 1)
                ids << f->Q_MDFe->rowValue(r, f->Q_MDFe->FieldByName("ID_MDFE")->Index()).toInt();
        return ids;
    }
};

// Two different causes must give the same message: on pass 0 the manifest exists but has no entry
// under key 16, and on pass 1 it has the entry but its SITUACAO_FECHAMENTO is 'A'. Neither may
// open the form.
TEST_F(MdfeAba, NothingToManageShowsTheWarningAndNoForm)
{
    mdfe(1, 45, chave(45), QStringLiteral("A"));
    for (int caso = 0; caso < 2; ++caso) {
        if (caso == 1) {  // handed over, but not closed by the billing
            entrega(1);
            host("UPDATE NOVRA_FIS.MDFE SET SITUACAO_FECHAMENTO = 'A'");
        }
        workspace()->gerenciarMDFe();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
        EXPECT_TRUE(modal->shown.isEmpty());
    }
}

TEST_F(MdfeAba, OpensOnTheTabEveryRowTickedConnectedForTheIssuer)
{
    // The higher number is stored under the lower id, so finding 45 on the first row shows an
    // order by number and not by id.
    manifesto(1, 46, QStringLiteral("A"));
    manifesto(2, 45, QStringLiteral("D"));
    // The form is modal, so these checks run inside gerenciarMDFe(), and the handler has to be
    // registered before that call.
    modal->expect([&](TForm *form) {
        auto *f = qobject_cast<TF_eDoc *>(form);
        EXPECT_TRUE(f->abaMDFeAtiva());
        EXPECT_FALSE(f->TabSheetRomaneio->TabVisible());
        EXPECT_EQ(f->Q_MDFe->FieldByName("NUMERO_MDFE")->AsInteger(), 45);  // by number
        EXPECT_EQ(marcados(f).size(), 2);
        EXPECT_EQ(f->comboModo->count(), 2);
        EXPECT_EQ(f->comboModo->itemText(1), QStringLiteral("Contingência"));
        EXPECT_EQ(f->Q_MDFe->FieldByName("DESCRICAO_SITUACAO")->AsString(), QStringLiteral("Em Digitação"));
        EXPECT_EQ(f->Q_MDFe->FieldByName("MODO")->AsString(), QStringLiteral("Normal"));
        // DisplayText carries the field's format: a dot for thousands, a comma for decimals and
        // two places.
        EXPECT_EQ(f->Q_MDFe->FieldByName("TOTAL_VALOR_MERCADORIA_TRANSP")->DisplayText(), QStringLiteral("12.345,60"));
        // The size is tested first because first() on an empty list is invalid. The header already
        // names the issuer, so opening the tab has configured the manager without any call from
        // the test.
        EXPECT_TRUE(f->CustomHeaders.size() > 0 && f->CustomHeaders.first().second.contains("cnpj=11222333000181"));
        // The form is left through its own button; mrNone means that the handler gives no result
        // itself.
        f->B_Sair->Click();
        return mrNone;
    });
    workspace()->gerenciarMDFe();
    EXPECT_EQ(modal->shown, QStringList({"TF_eDoc"}));
}

// Traces the ticks from a start with all four set: unticking clears the visible 2 and 4 and leaves
// {1, 3}, inverting gives {1, 2, 3, 4}, and inverting again returns to {1, 3}. Rows 1 and 3 never
// change because the filter hides them.
TEST_F(MdfeAba, FilteredRowsUntouchedBySelectionCommands)
{
    for (int i = 1; i <= 4; ++i)
        manifesto(i, 44 + i, QStringLiteral("A"));
    TF_eDoc *f = abaMDFe();
    // The grid shows only even ids.
    f->cxGridDBTVMDFe->ViewFilter = [](TDataSet *ds, int row) { return ds->rowValue(row, ds->FieldByName("ID_MDFE")->Index()).toInt() % 2 == 0; };
    // From here only ids 2 and 4 are visible to the commands, while marcados() still reads all
    // four rows.
    f->cxGridDBTVMDFe->RefreshFilter();
    f->b_DesmarcarTodosClick(nullptr);
    EXPECT_EQ(marcados(f), QList<int>({1, 3}));
    f->b_InverterSelecaoClick(nullptr);
    EXPECT_EQ(marcados(f), QList<int>({1, 2, 3, 4}));
    f->b_InverterSelecaoClick(nullptr);
    EXPECT_EQ(marcados(f), QList<int>({1, 3}));
    // Ids 1 and 3 are still ticked but hidden, so there is nothing to act on: a row must be both
    // ticked and visible to be selected.
    EXPECT_EQ(f->selecionarMDFe()->RecordCount(), 0);
    f->b_SelecionarTodosClick(nullptr);
    TQuery *s = f->selecionarMDFe();
    EXPECT_EQ(s->RecordCount(), 2);
    EXPECT_EQ(s->FieldByName("ID_MDFE")->AsInteger(), 2);
}

// Of the three situations, D and P are refused and C is accepted. The messages must therefore list
// 45 and 46 and leave out 47, although all three are ticked.
TEST_F(MdfeAba, ExportAndEmailRefuseEntryAndProcessingTakeCancelled)
{
    manifesto(1, 45, QStringLiteral("D"));
    manifesto(2, 46, QStringLiteral("P"));
    manifesto(3, 47, QStringLiteral("C"));
    TF_eDoc *f = conectado();
    TQuery *s = f->selecionarMDFe();
    EXPECT_THROW(f->verificaSelecaoExportaXMLMDFe(s), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O(s) MDFe(s) 45,46 selecionado(s) não podem ser exportados! Somente é permitido exportar XML de "
                                                  "MDFes Autorizados ou Cancelados! "));
    // Rewinds the shared dataset so that the e-mail check starts at 45, wherever the export check
    // left the cursor.
    s->First();
    EXPECT_THROW(f->verificaSelecaoReenviarEmailMDFe(s), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para a(s) mdfe(s) 45,46 selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                                                  "e-mail de MDFes Autorizadas ou Canceladas! "));
    f->b_DesmarcarTodosClick(nullptr);
    // With no tick left the selection is empty, and that has its own message instead of one with
    // an empty list of numbers.
    s = f->selecionarMDFe();
    EXPECT_THROW(f->verificaSelecaoExportaXMLMDFe(s), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));

    // Leaves the cancelled manifest as the only one listed. Closing and opening the query also
    // brings back its tick, which was cleared above and without which the next checks would abort.
    host("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 16 AND NUMERO <> 3");
    f->Q_MDFe->Close();
    f->Q_MDFe->Open();
    s = f->selecionarMDFe();
    // Success shows only as the absence of an EAbort: situation C has to pass this check and the
    // e-mail one.
    f->verificaSelecaoExportaXMLMDFe(s);
    s->First();
    f->verificaSelecaoReenviarEmailMDFe(s);
    QTemporaryDir pasta;
    // "Exporta XML" on the tab: a cancelled folder choice exports nothing; then the chosen folder.
    const size_t pedidos = sim.chamadas().size();
    // The dialog's answer is queued before the click, because the click shows the folder dialog
    // and waits for the answer. The unchanged request count then shows that cancelling stops
    // before the service is asked.
    dialogs->expect(IDCANCEL);
    f->btnExportaXml->Click();
    EXPECT_EQ(dialogs->shown.back().kind, QStringLiteral("SelectFolder"));
    EXPECT_EQ(sim.chamadas().size(), pedidos);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    dialogs->expect(IDOK, pasta.path());
    f->btnExportaXml->Click();
    // The exported file is named after the key, with .xml added, and lies directly in the chosen
    // folder.
    QFile xml(QDir(pasta.path()).filePath(chave(47) + ".xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // Compares bytes and not decoded text, so the file's encoding is part of the check.
    EXPECT_EQ(xml.readAll(), QStringLiteral("<mdfeProc><MDFe>Manifesto nº 47 — Araguaína</MDFe></mdfeProc>").toUtf8());
    EXPECT_EQ(sim.chamadas().back().target, QByteArray("/ManagerAPIWeb/mdfe/xml?ChaveNota=") + chave(47).toLatin1());
}

TEST_F(MdfeAba, ExportErrorShowsItsBoxAndRaises)
{
    manifesto(1, 45, QStringLiteral("A"));
    TF_eDoc *f = conectado();
    // The queued exception goes to the next request. That must be the export's, so it is queued
    // only after the form is connected.
    sim.queueException(QStringLiteral("EspdManMDFeException"), QStringLiteral("XML indisponível"));
    QTemporaryDir pasta;
    EXPECT_THROW(f->exportarXMLMDFe(chave(45), pasta.path()), std::exception);
    // Only the program's own prefix is compared; what follows the \r is the error's detail.
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Problemas ao exportar XML!\r"))) << dialogs->lastText().toStdString();
    // The failed export must not leave an empty or partial file behind.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(MdfeAba, EmailToEveryBillingAddressOfTheManifestsEntities)
{
    manifesto(1, 45, QStringLiteral("A"));
    TF_eDoc *f = conectado();
    // No "FA" address among its entities: only the two set-up lines.
    f->RichProgresso->Clear();
    f->gerenciaReenvioEmailsMDFe(f->selecionarMDFe());
    EXPECT_EQ(f->RichProgresso->Lines(), QStringList({"Configurando envio de email...", "Carregando parâmetros..."}));
    // Baseline for the count below, taken after the run without addresses, so that only the posts
    // of the second run are measured.
    const int antes = sim.count();
    // The issuer's and a carried note's addressee's addresses.
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (71, 701, 'FA', 'rota@transportes.com.br')");
    // An address of another type. It must not be posted to, which is why two posts are expected
    // below although two rows are added here and the note brings in a further address.
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (72, 702, 'CO', 'outro@x.com.br')");
    // The addressee, entity 500, is reached from the manifest through MDFE_DOCUMENTO and then
    // NOTA_FISCAL. Both rows are needed; its address is already in the test data.
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, ID_ENTIDADE_DEST) VALUES (61, 'A', 500)");
    host("INSERT INTO NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, MODELO_TIPO) VALUES (61, 1, 61, 3)");
    f->RichProgresso->Clear();
    f->gerenciaReenvioEmailsMDFe(f->selecionarMDFe());
    ASSERT_EQ(sim.count(), antes + 2);  // one post per address
    const auto c = sim.chamadas();
    QStringList corpos;
    // The join adds no separator, so each \r\n in the expected body comes from the request's own
    // values.
    for (const auto &x : c)
        if (x.operation == QLatin1String("email"))
            corpos << x.valores.join(QString());
    ASSERT_EQ(corpos.size(), 2);
    // The first post goes to the note's addressee; the issuer's is confirmed through the log line
    // below.
    EXPECT_EQ(corpos[0], QStringLiteral("EmailDestinatario=compras@boigordo.com.br\r\nChaveNota=%1\r\nAssunto=Envio de Manifesto Eletrônico de Documentos "
                                        "Fiscais\r\nTexto=Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais\r\nAnexaPDF=1\r\n")
                             .arg(chave(45)));
    EXPECT_TRUE(log(f).contains(QStringLiteral("E-mail enviado com sucesso! MDFe: 45 ! Destinatário :rota@transportes.com.br"))) << log(f).toStdString();
    // An error ends that manifest's e-mails in red.
    sim.queueException(QStringLiteral("EspdManEmailException"), QStringLiteral("SMTP fora do ar"));
    f->RichProgresso->Clear();
    f->gerenciaReenvioEmailsMDFe(f->selecionarMDFe());
    EXPECT_TRUE(log(f).contains(QStringLiteral("SMTP fora do ar"))) << log(f).toStdString();
    // A sent e-mail is logged with its "Destinatário". Only one exception was queued, so a second
    // attempt would have succeeded and left that word in the log.
    EXPECT_FALSE(log(f).contains(QStringLiteral("Destinatário")));
}

TEST_F(MdfeAba, ObservationsOnlyInEntry)
{
    manifesto(1, 45, QStringLiteral("A"));
    TF_eDoc *f = abaMDFe();
    EXPECT_THROW(f->btnObservacaoMDFeClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"));
    f->b_DesmarcarTodosClick(nullptr);
    EXPECT_THROW(f->btnObservacaoMDFeClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione um mdfe para prosseguir!"));
    // The situation changes in the database only and Q_MDFe is not reopened here, so the button
    // has to judge the situation as it is stored now.
    host("UPDATE NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'D'");
    f->b_SelecionarTodosClick(nullptr);
    modal->expect([&](TForm *form) {
        EXPECT_EQ(form->metaObject()->className(), QByteArray("TF_eDocObservacao"));
        EXPECT_EQ(f->Q_Observacoes->FieldByName("TIPO")->AsString(), QStringLiteral("mdf"));
        // The line break and the blanks at both ends belong to the expected value: the
        // observations must arrive untrimmed.
        EXPECT_EQ(f->Q_Observacoes->FieldByName("OBSERVACOES")->AsString(), QStringLiteral("Romaneio 100\r\n  Carga refrigerada  "));
        return mrCancel;
    });
    f->btnObservacaoMDFeClick(nullptr);
    // One form in the whole test: the two refused clicks above opened none.
    EXPECT_EQ(modal->shown.size(), 1);
}

// Replaces the program's file opener with one that records the request, so the tests can see which
// file would be opened without starting a viewer.
class MdfePreview : public MdfeAba {
protected:
    void SetUp() override
    {
        MdfeAba::SetUp();
        // DefineExecutorArquivo returns the opener it replaces, and that is kept for TearDown. The
        // new one captures this, so it must not stay installed after the test object is gone.
        m_anterior = DefineExecutorArquivo([this](const QString &verbo, const QString &arquivo) {
            // Verb and path are stored in one string with a blank between them, as in "open " plus
            // the path.
            abertos << verbo + QLatin1Char(' ') + arquivo;
            return true;
        });
    }
    void TearDown() override
    {
        DefineExecutorArquivo(m_anterior);
        MdfeAba::TearDown();
    }
    QStringList abertos;
    TExecutorArquivo m_anterior;
};

// 46 and 47 are both in situation D, but 47 was made with form 2 and is printed. One warning names
// 46 alone, and the two remaining manifests end up in one file.
TEST_F(MdfePreview, SkippedOnesNamedAndTheOthersStillMergedAndOpened)
{
    manifesto(1, 45, QStringLiteral("A"));
    manifesto(2, 46, QStringLiteral("D"));
    manifesto(3, 47, QStringLiteral("D"), 2);  // contingency: printed whatever its situation
    TF_eDoc *f = conectado();
    f->previewMDFe();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Os Documentos 46 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\r"
                                                  "OS outros Documentos Selecionados foram impressos!"));
    // A single opening for two printed manifests shows that their PDFs were merged.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].startsWith("open ")) << abertos[0].toStdString();
    // Drops the five characters of "open " to get the path.
    QFile pdf(abertos[0].mid(5));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // The preview must leave its button usable again; the next test checks the same after an
    // exception.
    EXPECT_TRUE(f->btnPreview->isEnabled());
}

TEST_F(MdfePreview, NothingProducedOnlyWarnsAndForeignAddressRefused)
{
    // With the only manifest in P nothing can be printed, so the run ends with the warning. It
    // does not raise, unlike the empty selection at the end of this test.
    manifesto(1, 45, QStringLiteral("P"));
    TF_eDoc *f = conectado();
    f->previewMDFe();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Os Documentos 45 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"));
    EXPECT_TRUE(abertos.isEmpty());
    host("UPDATE NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'A'");
    // The answer is a success, but its address names a host other than the simulator's. The
    // preview must raise and open no file.
    sim.queueAnswer(200, "http://192.0.2.1/ManagerAPIWeb/mdfe/pdf?ChaveNota=x");
    EXPECT_THROW(f->previewMDFe(), std::exception);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(f->btnPreview->isEnabled());
    f->b_DesmarcarTodosClick(nullptr);
    EXPECT_THROW(f->previewMDFe(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
}

// --- Load lists and trips ---------------------------------------------------------------------

TEST_F(MdfeAba, TripShowsItsClosedManifestsByNumber)
{
    // Ids 1 and 2 carry 47 and 45, so the order by number checked below is the reverse of the
    // order by id.
    mdfe(1, 47, chave(47), QStringLiteral("A"));
    mdfe(2, 45, chave(45), QStringLiteral("A"));
    mdfe(3, 46, chave(46), QStringLiteral("A"));
    // The load list is cleared so that these two manifests can be found through trip 5 alone.
    host("UPDATE NOVRA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = NULL, ID_CTE_VIAGEM = 5 WHERE ID_MDFE IN (1, 2)");
    host("UPDATE NOVRA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = 300, SITUACAO_FECHAMENTO = 'A' WHERE ID_MDFE = 3");
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (300, 1)");
    TF_eDoc *f = workspace();
    // Hidden first, so that the tab's visibility afterwards can come only from the calls below.
    f->TabSheetMDFe->SetTabVisible(false);
    // The arguments are the load list and the trip; each call here gives one and passes 0 for the
    // other.
    f->verificaMDFeRomaneioViagem(300, 0);  // found, but not closed: no tab
    EXPECT_FALSE(f->TabSheetMDFe->TabVisible());
    f->verificaMDFeRomaneioViagem(0, 5);
    EXPECT_TRUE(f->TabSheetMDFe->TabVisible());
    ASSERT_EQ(f->Q_MDFe->RecordCount(), 2);
    EXPECT_EQ(f->Q_MDFe->FieldByName("NUMERO_MDFE")->AsInteger(), 45);
    f->Q_MDFe->Next();
    EXPECT_EQ(f->Q_MDFe->FieldByName("NUMERO_MDFE")->AsInteger(), 47);
    // The rows of a trip arrive unticked, whereas gerenciarMDFe() opens with every row ticked.
    EXPECT_EQ(f->Q_MDFe->FieldByName("SEL")->AsInteger(), 0);
}

TEST_F(MdfeAba, MovingInsideOneTripQueriesOnce)
{
    mdfe(1, 45, chave(45), QStringLiteral("A"));
    host("UPDATE NOVRA_FIS.MDFE SET ID_CTE_VIAGEM = 5, SEQUENCIAL_ROMANEIO = NULL");
    // Trip 5 gets two CT-es and trip 6 one, so Q_Viagem has two consecutive rows of the same trip
    // before the trip changes.
    for (const char *sql : {"INSERT INTO NOVRA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (5, 1)",
                            "INSERT INTO NOVRA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (6, 1)",
                            "INSERT INTO NOVRA_FIS.CTE (ID_CTE, NUMERO_CTE, ID_CTE_VIAGEM, FECHADO) VALUES (1, 1, 5, 1)",
                            "INSERT INTO NOVRA_FIS.CTE (ID_CTE, NUMERO_CTE, ID_CTE_VIAGEM, FECHADO) VALUES (2, 2, 5, 1)",
                            "INSERT INTO NOVRA_FIS.CTE (ID_CTE, NUMERO_CTE, ID_CTE_VIAGEM, FECHADO) VALUES (3, 3, 6, 1)",
                            "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 5)", "INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 6)"})
        host(QString::fromUtf8(sql));
    TF_eDoc *f = workspace();
    f->TabSheetRomaneio->SetTabVisible(false);
    f->Q_Viagem->Open();  // on trip 5: its manifest is read
    EXPECT_EQ(f->v_sequencial_viagem_selecionada, 5);
    EXPECT_TRUE(f->Q_MDFe->Active());
    // Closing the query by hand is the probe: if it is open after a move, the move has read the
    // manifests again.
    f->Q_MDFe->Close();
    f->Q_Viagem->Next();  // the same trip: nothing read again
    EXPECT_FALSE(f->Q_MDFe->Active());
    f->Q_Viagem->Next();  // trip 6 has no manifest
    EXPECT_EQ(f->v_sequencial_viagem_selecionada, 6);
    EXPECT_FALSE(f->Q_MDFe->Active());
    // Going back from 6 to 5 is a change of trip, so the manifest is read again although it had
    // been read before.
    f->Q_Viagem->Prior();
    EXPECT_TRUE(f->Q_MDFe->Active());
}

}  // namespace

namespace {

TEST_F(MdfeAba, LoadListThroughItsMasterShowsTheTab)
{
    mdfe(1, 45, chave(45), QStringLiteral("A"));
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (100, 1)");
    // The manifest belongs to list 100, while the list opened below is 101. Only the master column
    // links them.
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (101, 1, 100)");
    host("UPDATE NOVRA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = 100");
    nota(1, 604, QStringLiteral("A"), 1, 101);
    entregaRomaneio(101);
    TF_eDoc *f = workspace();
    f->TabSheetMDFe->SetTabVisible(false);
    // Opening the query is enough: no call to verificaMDFeRomaneioViagem() is made here, yet the
    // tab must appear.
    f->Q_Romaneio->Open();
    EXPECT_TRUE(f->TabSheetMDFe->TabVisible());
    EXPECT_EQ(f->Q_MDFe->FieldByName("NUMERO_MDFE")->AsInteger(), 45);
}

}  // namespace
