// The document manager the demo runs: its store keeps every document and its state across a
// restart, it starts seeded with the demo database's own documents, and the demo's notes answer
// "Resolve", preview and XML export through the workspace as the real service would.
#include "DemoEdocFixture.h"
#include "billing/U_Faturamento.h"
#include "module/U_NOVRA_Controles.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using Documento = ManagerEdocSimulator::Documento;

// Every field of two documents, named, so a difference says which.
QStringList campos(const Documento &d)
{
    return {"chave=" + d.chave, "lote=" + d.lote, "protocolo=" + d.protocolo, "cstat=" + d.cstat, "motivo=" + d.motivo,
            "situacao=" + d.situacao, "dtAutorizacao=" + d.dtAutorizacao, "dtCancelamento=" + d.dtCancelamento, "numero=" + d.numero,
            "serie=" + d.serie, "protocoloCancelamento=" + d.protocoloCancelamento, "xml=" + d.xml, "xmlCancelamento=" + d.xmlCancelamento,
            "dtEncerramento=" + d.dtEncerramento, "protocoloEncerramento=" + d.protocoloEncerramento, "tx2=" + d.tx2,
            QStringLiteral("xmlNaConsulta=%1").arg(d.xmlNaConsulta)};
}

using SimuladorDemo = DemoEdocFixture;

TEST_F(SimuladorDemo, TheStoreStartsWithTheDemosDocumentsAndKeepsThemAcrossARestart)
{
    // Seeded as the demo database gives them: authorised with the database's protocol and XML,
    // the note in processing received but not settled. The notes of 7003 and 7004, 7004's MDF-e,
    // the trip's CT-e and the authorised notes of 7007 and 7008; never what is still in entry.
    EXPECT_EQ(semeados, 3 + 1 + 1 + 2);
    const auto docs = sim->documentos(cnpj, grupo);
    for (int emDigitacao : {9301, 9302})
        EXPECT_FALSE(docs.contains(chaveDe(emDigitacao))) << emDigitacao;
    const QString mdfeEmDigitacao = valor("SELECT CHAVE_ACESSO FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7007").toString();
    ASSERT_FALSE(mdfeEmDigitacao.isEmpty());
    EXPECT_FALSE(docs.contains(mdfeEmDigitacao));
    for (int id : {9303, 9304})
        EXPECT_EQ(docs.value(chaveDe(id)).protocolo,
                  valor(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString())
            << id;
    const Documento autorizada = docs.value(chaveDe(9004));
    EXPECT_EQ(autorizada.situacao, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(autorizada.protocolo, valor("SELECT NUMERO_PROTOCOLO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9004").toString());
    EXPECT_FALSE(autorizada.protocolo.isEmpty());
    EXPECT_EQ(autorizada.xml, valor("SELECT ARQUIVO_NFE FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9004").toString());
    EXPECT_EQ(docs.value(chaveDe(9006)).situacao, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(docs.value(chaveDe(9005)).situacao, QStringLiteral("RECEBIDA"));
    EXPECT_TRUE(docs.value(chaveDe(9005)).protocolo.isEmpty());
    const QString mdfe = valor("SELECT CHAVE_ACESSO FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7004").toString();
    const QString cte = valor("SELECT CHAVE_ACESSO FROM NOVRA_FIS.CTE WHERE ID_CTE = 9501").toString();
    EXPECT_EQ(docs.value(mdfe).situacao, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(docs.value(mdfe).protocolo, valor("SELECT NUMERO_PROTOCOLO FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 7004").toString());
    EXPECT_EQ(docs.value(cte).situacao, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(docs.value(cte).protocolo, QStringLiteral("317260000015011"));

    // Requests change it: the note in processing is settled, an authorised one cancelled.
    EXPECT_TRUE(pede("nfe/resolve", "chaveNota=" + chaveDe(9005).toUtf8()).startsWith("OK|"));
    const QString cancelamento =
        pede("nfe/cancela", "ChaveNota=" + chaveDe(9006).toUtf8() + "&Justificativa=Pedido+devolvido+pelo+cliente&CNPJ=" + cnpj.toUtf8() + "&Grupo="
                                + QUrl::toPercentEncoding(grupo));
    ASSERT_TRUE(cancelamento.contains("|135|")) << cancelamento.toStdString();
    const auto antes = sim->documentos(cnpj, grupo);
    ASSERT_EQ(antes.size(), 3 + 1 + 1 + 2);
    EXPECT_EQ(antes.value(chaveDe(9005)).situacao, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(antes.value(chaveDe(9006)).situacao, QStringLiteral("CANCELADA"));

    // A restart keeps every document with every field, and the numbering of its protocols.
    inicia();
    const auto depois = sim->documentos(cnpj, grupo);
    ASSERT_EQ(depois.keys(), antes.keys());
    for (const QString &k : antes.keys())
        EXPECT_EQ(campos(depois.value(k)), campos(antes.value(k)));
    const QString consulta = pede("nfe/consulta?limite=1&Campos=chave,situacao,nprotcanc&Filtro=chave=" + chaveDe(9006));
    EXPECT_EQ(consulta, chaveDe(9006) + "|CANCELADA|" + antes.value(chaveDe(9006)).protocoloCancelamento);
    const QString outro =
        pede("nfe/cancela", "ChaveNota=" + chaveDe(9004).toUtf8() + "&Justificativa=Pedido+devolvido+pelo+cliente&CNPJ=" + cnpj.toUtf8() + "&Grupo="
                                + QUrl::toPercentEncoding(grupo));
    EXPECT_NE(outro.section(QLatin1Char('|'), 0, 0), cancelamento.section(QLatin1Char('|'), 0, 0));
    // Seeding again leaves what the service holds as it is.
    EXPECT_EQ(sim->semeia(database.host().connection(), 1, cnpj, grupo), 0);
    EXPECT_EQ(sim->documentos(cnpj, grupo).value(chaveDe(9006)).situacao, QStringLiteral("CANCELADA"));
}

TEST_F(SimuladorDemo, DemoNotesAnswerResolvePreviewAndXmlExport)
{
    QStringList abertos;
    const auto anterior = DefineExecutorArquivo([&](const QString &verbo, const QString &arquivo) {
        abertos << verbo + QLatin1Char(' ') + arquivo;
        return true;
    });
    QTemporaryDir pasta;
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    ASSERT_TRUE(f);
    for (TCheckBox *b : {f->cbFaturados, f->cbAutorizados})
        b->SetChecked(true);
    for (int romaneio : {7003, 7004}) {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC")->SetAsInteger(1);
        f->Q_Romaneio->Post();
    }
    QString log;
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_eDoc *>(form);
        if (!e)
            return mrCancel;
        // The note in processing is ticked on opening; "Resolve" settles it.
        e->resolverFacade();
        // Every note of the two load lists: preview and XML export.
        e->b_SelecionarTodosClick(nullptr);
        e->previewFacade();
        dialogs->expect(IDYES);  // "Deseja realmente Exportar o XML?"
        dialogs->expect(IDOK, pasta.path());
        e->exportarXmlFacade();
        log = e->RichProgresso->toPlainText();
        e->B_Sair->Click();
        return mrNone;
    });
    f->b_eDoc->Click();
    DefineExecutorArquivo(anterior);
    ASSERT_EQ(modal->shown, QStringList({"TF_eDoc"}));

    // Settled in the database as the service holds it.
    const auto docs = sim->documentos(cnpj, grupo);
    EXPECT_EQ(valor("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9005").toString(), QStringLiteral("A")) << log.toStdString();
    EXPECT_EQ(docs.value(chaveDe(9005)).situacao, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(valor("SELECT NUMERO_PROTOCOLO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9005").toString(), docs.value(chaveDe(9005)).protocolo);
    EXPECT_FALSE(log.contains(QLatin1String("Exception"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("não impresso"))) << log.toStdString();
    // One DANFE file of the three notes, opened.
    ASSERT_EQ(abertos.size(), 1) << log.toStdString();
    QFile pdf(abertos[0].section(QLatin1Char(' '), 1));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << abertos[0].toStdString();
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // The XML of each note, as the service holds it.
    for (int id : {9004, 9005, 9006}) {
        QFile xml(QDir(pasta.path()).filePath(chaveDe(id) + QStringLiteral(".xml")));
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << xml.fileName().toStdString() << "\n" << log.toStdString();
        EXPECT_EQ(QString::fromUtf8(xml.readAll()), docs.value(chaveDe(id)).xml);
    }
}

}  // namespace

// Every NF-e of the demo written in one batch (its headers and items read together, in parts of at
// most fifty notes) gives, note by note, the text or the refusal the note gives alone.
TEST_F(SimuladorDemo, EveryDemoNoteInOneBatchIsWrittenAsAlone)
{
    auto *f = CreateForm<TF_eDoc>();
    f->PageControl1->SetActivePage(f->TabSheetRomaneio);
    f->Q_Romaneio->Open();
    std::vector<int> notas;
    for (const auto &linha : sql(QStringLiteral("SELECT ID_NOTA_FISCAL FROM NOVRA_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL")).result.rows)
        notas.push_back(linha.at(0).toInt());
    ASSERT_GT(notas.size(), size_t(1));
    const auto escreve = [&](int id) {
        TNFe n;
        n.id_nota = id;
        try {
            f->gerarTX2NFe(n);
        } catch (const std::exception &e) {
            return QStringLiteral("refused: ") + QString::fromUtf8(e.what());
        }
        return n.NFe.join(QStringLiteral("\r\n"));
    };
    QMap<int, QString> sozinhas;
    for (const int id : notas)
        sozinhas[id] = escreve(id);
    int escritas = 0;
    {
        TF_eDoc::LoteTX2NFe lote(*f, notas);
        for (const int id : notas) {
            const QString texto = escreve(id);
            EXPECT_EQ(texto.toStdString(), sozinhas[id].toStdString()) << id;
            escritas += texto.startsWith(QLatin1String("INCLUIR")) ? 1 : 0;
        }
    }
    EXPECT_GT(escritas, 1);
    delete f;
}
