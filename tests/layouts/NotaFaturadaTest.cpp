// The invoiced-notes form and the Masquedo layouts it prints through by configured name: the
// exports of the library, the selection handed over, golden pages, preview, cancelled set-up,
// numbering and write-back, and the note cancellation.
#include "NotasFaturadasFixture.h"
#include "billing/U_Nota_Faturada_Dialogos.h"
#include "billing/U_nota_faturada.h"
#include "layouts/U_ImpressaoBoleto.h"
#include "layouts/U_ImpressaoNotaSaidaMasquedo.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/ExportacaoModulo.h"
#include "print/PrintDialogs.h"
#include "print/Viewer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST_F(NotaFaturadaTest, TheLibraryExportsExactlyTheLayoutsBuilt)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(NOVRA_MODULE_FILE)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList exportados;
    for (const QString &l : QString::fromLatin1(nm.readAllStandardOutput()).split('\n'))
        if (const QString nome = l.section(' ', 2); nome.startsWith(QLatin1String("ex_")))
            exportados << nome;
    exportados.sort();
    QStringList esperados = ExportacoesImpressao() + ExportacoesImpressaoBoleto() + ExportacoesImpressaoCertificado() + ExportacoesHost();
    esperados.sort();
    EXPECT_EQ(exportados, esperados);
    // Looked up by exact name on the module's own handle.
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_masquedo"), reinterpret_cast<void *>(&ex_impressao_nota_saida_masquedo));
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_Masquedo"), nullptr);
}

TEST_F(NotaFaturadaTest, PrintingHandsOverTheTickedNotesInGridOrderAndPrintsEachOnItsCompanysForm)
{
    Capture cap;
    TF_Nota_Faturada *n = abreNotas();
    ASSERT_EQ(n->Q_Nota_Fiscal->RecordCount(), 5);
    marca(n, {500, 30, 400, 20});  // ticked out of order; the grid shows 10, 20, 30, 400, 500
    for (int i = 0; i < 4; ++i)
        setup();
    const QString antes = situacao(5500);
    // The last note's company has no numbering row: it is refused by name, never printed as 0.
    QString erro;
    try {
        n->b_imprime_notaClick(nullptr);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    EXPECT_TRUE(erro.startsWith(QStringLiteral("A empresa 5 não possui numeração de notas cadastrada"))) << erro.toStdString();
    // Handed over in the grid's order, whatever the order of the ticks.
    EXPECT_EQ(hostList("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0"),
              "5010,5030,5400,5500");
    ASSERT_EQ(cap.paginas.size(), 3u);
    // Each company's next number, in note order; every printed note written back.
    EXPECT_EQ(situacao(5010), "I/1500");
    EXPECT_EQ(situacao(5030), "I/1501");
    EXPECT_EQ(situacao(5400), "I/800");
    EXPECT_EQ(situacao(5500), antes);
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 1501);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 5").toInt(), 0);
    // Dispatch and producer line from each note's own company, not from the grid's current row.
    confereGolden("masquedo_nota_1500", semHora(cap.paginas[0]));
    confereGolden("masquedo_nota_1501", semHora(cap.paginas[1]));
    confereGolden("velquira_nota_800", semHora(cap.paginas[2]));
}

TEST_F(NotaFaturadaTest, TheHostCallsAPlantLayoutByItsExportName)
{
    Capture cap;
    TF_Nota_Faturada *n = abreNotas();
    n->controla_formulario = 1;  // the caller's number, advanced by the layout
    for (const char *nome : {"ex_impressao_nota_saida_masquedo_velquira", "ex_impressao_nota_saida_masquedo_pescoba"}) {
        SCOPED_TRACE(nome);
        cap.paginas.clear();
        n->numero_nota_inicial = 321;
        LimpaClausulaIn(0);
        InsereClausulaIn(0, 5010);  // a note of company 1 prints on the plant's form all the same
        setup();
        auto exportacao = reinterpret_cast<void (*)(void *)>(ExportacaoPropria(nome));
        ASSERT_NE(exportacao, nullptr);
        exportacao(&F_Nota_Faturada);
        ASSERT_EQ(cap.paginas.size(), 1u);
        EXPECT_EQ(n->numero_nota_inicial, 322);
        confereGolden(QString::fromLatin1(nome).section('_', 5) + QStringLiteral("_um_documento"), semHora(cap.paginas[0]));
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    }
}

TEST_F(NotaFaturadaTest, EmptyOrUnknownNamesGiveTheMessageAndPrintNothing)
{
    // "main" is exported by this program, but it is no print entry: it is never called.
    ASSERT_NE(ExportacaoPropria("main"), nullptr);
    for (const char *nome : {"NULL", "'   '", "'ex_impressao_nota_saida_MASQUEDO'", "'ex_nada'", "'main'"}) {
        SCOPED_TRACE(nome);
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = %1").arg(QString::fromLatin1(nome)));
        Capture cap;
        TF_Nota_Faturada *n = abreNotas();
        marca(n, {20});
        n->b_imprime_notaClick(nullptr);
        EXPECT_EQ(dialogs->lastText(), "Não foi possível executar a impressão da(s) nota(s)!");
        EXPECT_TRUE(cap.dados.empty());
        EXPECT_EQ(situacao(5010), "G/20");
    }
}

TEST_F(NotaFaturadaTest, PreviewWritesNothingBackAndACancelledSetupAbortsSilently)
{
    Capture cap;
    TF_Nota_Faturada *n = abreNotas();
    marca(n, {20});
    setup(true);
    modal->expect([](TForm *f) {
        EXPECT_NE(qobject_cast<TReportPreviewForm *>(f), nullptr);
        return mrCancel;
    });
    n->b_imprime_notaClick(nullptr);
    EXPECT_EQ(situacao(5010), "G/20");
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_EQ(n->RDprint->PageText(1).section('\n', 3, 3).mid(97, 6), "001500");

    // Cancelled set-up: silent abort, nothing printed or marked; the next run starts clean.
    marca(n, {20});
    modal->expectClose(mrCancel);
    EXPECT_THROW(n->b_imprime_notaClick(nullptr), EAbort);
    EXPECT_EQ(situacao(5010), "G/20");
    EXPECT_FALSE(n->RDprint->Aberto());
    marca(n, {20});
    setup();
    n->b_imprime_notaClick(nullptr);
    EXPECT_EQ(situacao(5010), "I/1500");
    ASSERT_EQ(cap.paginas.size(), 1u);
    // The titles renamed by the write-back of the printed note only.
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1"), "1500-1,1500-2");
}

TEST_F(NotaFaturadaTest, ANoteTooLongIsRefusedAndTheNextRunStartsClean)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = RPAD('X', 390, 'X') WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    for (int i = 2; i <= 18; ++i)
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                            "VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, 5010, 1, 1, 1, 1, 1)").arg(6000 + i));
    Capture cap;
    TF_Nota_Faturada *n = abreNotas();
    marca(n, {20});
    setup();
    EXPECT_THROW(n->b_imprime_notaClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
    EXPECT_EQ(situacao(5010), "G/20");
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_FALSE(n->Q_Nota_Fiscal->database()->InTransaction());
    marca(n, {10});
    setup();
    n->b_imprime_notaClick(nullptr);
    EXPECT_EQ(situacao(5020), "I/1500");  // the refused note's number was not consumed
}

TEST_F(NotaFaturadaTest, NFeKeysGoInListsOfAtMost200AndHomologationAlsoPrintsOnPaper)
{
    std::vector<int> chaves(401);
    for (int i = 0; i < 401; ++i)
        chaves[size_t(i)] = i + 1;
    const auto listas = TF_Nota_Faturada::DivideChavesNFe(chaves);
    ASSERT_EQ(listas.size(), 3u);
    EXPECT_EQ(listas[0].size(), 200u);
    EXPECT_EQ(listas[1].front(), 201);
    EXPECT_EQ(listas[2], std::vector<int>{401});

    // In homologation the NF-e generation and the paper layout both run.
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    host("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, 2)");
    Capture cap;
    TF_Nota_Faturada *n = abreNotas();
    std::vector<std::vector<int>> geradas;
    n->gerarNFe = [&](const std::vector<int> &c, int quantidade, const QString &tpnf, double nfini, int funcao) {
        EXPECT_EQ(int(c.size()), quantidade);
        EXPECT_EQ(tpnf, "F");
        EXPECT_EQ(nfini, -1);
        EXPECT_EQ(funcao, 1);
        geradas.push_back(c);
    };
    marca(n, {10, 20});
    setup();
    setup();
    n->b_imprime_notaClick(nullptr);
    EXPECT_EQ(geradas, (std::vector<std::vector<int>>{{5020, 5010}}));
    EXPECT_EQ(cap.paginas.size(), 2u);
}

TEST_F(NotaFaturadaTest, CancellationThroughThePackageWithItsRefusals)
{
    TF_Nota_Faturada *n = abreNotas();
    auto cancela = [&](double pedido, double nota) {
        host(QStringLiteral("BEGIN NOVRA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(%1, %2, 0); END;").arg(pedido).arg(nota));
    };
    EXPECT_THROW(cancela(502, 5010), EDatabaseError);  // not the order's note
    EXPECT_THROW(cancela(501, 9999), EDatabaseError);  // no such note
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = 901");
    EXPECT_THROW(cancela(501, 5010), EDatabaseError);  // a settled title
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");

    // The dialog on a printed note: reason stored, package run, order cancelled, all in one commit.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    n->Ativa_Query(500);
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", 20));
    modal->expect([](TForm *f) {
        auto *c = qobject_cast<TF_Nota_Fiscal_Cancela *>(f);
        EXPECT_TRUE(c->CheckBox1->isEnabled());
        c->Edit1->SetText("Cliente desistiu");
        c->B_OK->Click();
        return mrOk;
    });
    dialogs->expect(IDYES);
    n->b_CancelarClick(nullptr);
    EXPECT_EQ(situacao(5010), "C/20");
    EXPECT_EQ(hostScalar("SELECT OBSERVACOES_LIVROS_FISCAIS FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5010").toString(), "Cliente desistiu");
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE DATA_CANCELAMENTO IS NOT NULL").toInt(), 2);
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").toString(), "C");
    EXPECT_EQ(dialogs->lastText(), "Cancelamento Concluído!");
    EXPECT_THROW(cancela(501, 5010), EDatabaseError);  // already cancelled

    // With reprint (a meat trader's load list): a new note takes the items and titles, no box is
    // freed and the order stays, since it still has a note.
    host("UPDATE NOVRA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 500");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO) "
         "VALUES (77, 5020, 12.5, 1, 5021)");
    F_Faturamento->Q_Romaneio->Close();
    F_Faturamento->Q_Romaneio->Open();
    ASSERT_TRUE(F_Faturamento->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 500));
    ASSERT_TRUE(n->romaneioDeMarchant());
    n->Ativa_Query(500);
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", 10));
    modal->expect([](TForm *f) {
        auto *c = qobject_cast<TF_Nota_Fiscal_Cancela *>(f);
        c->CheckBox1->SetChecked(true);
        c->B_OK->Click();
        return mrOk;
    });
    dialogs->expect(IDYES);
    n->b_CancelarClick(nullptr);
    EXPECT_EQ(situacao(5020), "C/10");
    EXPECT_EQ(hostScalar("SELECT DISTRIBUIDO FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 77").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 502 AND SITUACAO = 'G'").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 5020").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT SITUACAO || '/' || NVL(TO_CHAR(REIMPRIMIR_NOTA), '-') FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 502").toString(), "F/-");
}

TEST_F(NotaFaturadaTest, TheBodyObservationIsReplacedOrAppendedOnGeneratedNotesOnly)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 5030");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGAR CEDO' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    TF_Nota_Faturada *n = abreNotas();
    auto obs = [&](int seq) {
        return hostScalar(QStringLiteral("SELECT NVL(OBSERVACOES_CORPO, '-') FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq)).toString();
    };
    for (bool acrescenta : {false, true}) {
        marca(n, {10, 20, 30});
        modal->expect([acrescenta](TForm *f) {
            auto *o = qobject_cast<TF_AtualizaObservacaoNota *>(f);
            EXPECT_TRUE(o->AdrockRadioButton1->Checked());
            o->Memo1->SetText(acrescenta ? "PORTAO 2" : "CARGA REFRIGERADA");
            o->AdrockRadioButton2->SetChecked(acrescenta);
            o->B_OK->Click();
            return mrOk;
        });
        n->SpeedButton2Click(nullptr);
    }
    EXPECT_EQ(obs(5010), "CARGA REFRIGERADA PORTAO 2");
    EXPECT_EQ(obs(5020), "CARGA REFRIGERADA PORTAO 2");
    EXPECT_EQ(obs(5030), "-");  // printed: left as it was
    // Appended to a note without observation: a leading blank and the text.
    marca(n, {400});
    modal->expect([](TForm *f) {
        auto *o = qobject_cast<TF_AtualizaObservacaoNota *>(f);
        o->Memo1->SetText("FIM");
        o->AdrockRadioButton2->SetChecked(true);
        o->B_OK->Click();
        return mrOk;
    });
    n->SpeedButton2Click(nullptr);
    EXPECT_EQ(obs(5400), " FIM");
}

TEST_F(NotaFaturadaTest, DeletingANoteTakesItsTitlesInTheSameTransaction)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET FATURAMENTO_MANUAL = 1");
    TF_Nota_Faturada *n = abreNotas();
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", 20));
    // A refused delete of the note keeps its titles.
    const QString apaga = n->Upd_Nota_Fiscal->DeleteSQL.Text();
    n->Upd_Nota_Fiscal->DeleteSQL.SetText("DELETE FROM NOVRA_MAT.NOTA_SAIDA_INEXISTENTE WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
    dialogs->expect(IDYES);
    EXPECT_ANY_THROW(n->b_excluirClick(nullptr));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER").toInt(), 2);
    n->Upd_Nota_Fiscal->DeleteSQL.SetText(apaga);
    n->Ativa_Query(500);
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", 20));
    dialogs->expect(IDYES);
    n->b_excluirClick(nullptr);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5010").toInt(), 0);
}

}  // namespace
