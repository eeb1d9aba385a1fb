// The billing clerk's road on a fresh demo database, through the forms' own handlers with no SQL
// between the steps: close load list 7005, bill 7002 and 7005, send the new notes to the
// document manager, preview their DANFE as a PDF, cancel one, void an unused range, print the
// slips to a file; after each step the database and the document manager's store agree.
#include "EstradaFixture.h"
#include "PgServer.h"
#include "billing/U_Nota_Faturada_Boleto.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "print/PrintDialogs.h"
#include "../print/PrintTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using Estrada = EstradaFixture;

// The road's steps from a fresh session: no statement of theirs fails at the server, none runs
// twice for a bind's type (on PostgreSQL; trivially so on the embedded server).
TEST_F(Estrada, CloseBillAndSendRunEveryStatementOnceWithoutAFailure)
{
    ServerRefusals refusals;
    TF_Faturamento *f = workspace();
    refusals.expectNone("workspace");
    fecha(f, 7005, {{80071, {20, 500}}, {80081, {12, 300}}, {80082, {12, 240}}}, QStringLiteral("LAC-004515"), 0.12);
    refusals.expectNone("load-list close");
    for (int romaneio : {7002, 7005})
        fatura(f, romaneio);
    refusals.expectNone("billing run");
    const QList<int> notas = notasDe({7002, 7005});
    ASSERT_EQ(notas.size(), 4);
    envia(f, {7002, 7005});
    for (int id : notas)
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(), QStringLiteral("A"));
    refusals.expectNone("eDoc send");
}

TEST_F(Estrada, CloseBillSendPrintCancelAndVoid)
{
    TF_Faturamento *f = workspace();
    confereComOGerenciador("início");

    // 1. Close 7005: the boxes and weights of its items, its seal, its freight (Rio Tocantins' truck
    // to Palmas).
    fecha(f, 7005, {{80071, {20, 500}}, {80081, {12, 300}}, {80082, {12, 240}}}, QStringLiteral("LAC-004515"), 0.12);

    // 2. Bill 7002 and 7005.
    for (int romaneio : {7002, 7005})
        fatura(f, romaneio);
    const QList<int> notas = notasDe({7002, 7005});
    ASSERT_EQ(notas.size(), 4);  // one note per order
    for (int id : notas)
        confereChave(id);
    confereComOGerenciador("faturado");

    // 3. Send them from "eDoc": authorised; 4. their DANFE as a PDF; 5. cancel the first one;
    // 6. void an unused range.
    QStringList abertos;
    const auto anterior = DefineExecutorArquivo([&](const QString &verbo, const QString &arquivo) {
        abertos << verbo + QLatin1Char(' ') + arquivo;
        return true;
    });
    QString log = envia(f, {7002, 7005}, [](TF_eDoc *e) {
        e->Q_Romaneio->Close();
        e->Q_Romaneio->Open();
        e->b_SelecionarTodosClick(nullptr);
        e->previewFacade();
    });
    for (int id : notas)
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(), QStringLiteral("A"))
            << id << "\n" << log.toStdString() << "\n" << textos().toStdString();
    confereComOGerenciador("enviado");
    DefineExecutorArquivo(anterior);
    ASSERT_EQ(abertos.size(), 1) << textos().toStdString();
    QFile pdf(abertos[0].section(QLatin1Char(' '), 1));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << abertos[0].toStdString();
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // The DANFE is the note's: its number, series and key are on the page.
    const QString danfe = pdfText(pdf.fileName());
    for (int id : notas) {
        const auto n = sql(QStringLiteral("SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id))
                           .result.rows.at(0);
        EXPECT_TRUE(danfe.contains(QStringLiteral("Nº %1 Série %2").arg(n[0].toString(), n[1].toString()))) << danfe.toStdString();
        EXPECT_TRUE(danfe.contains(n[2].toString())) << danfe.toStdString();
    }

    // 5. Cancel the first note of 7002; 6. void a range past the last note.
    const int cancelada = notas.first();
    const int ultimo = valor("SELECT MAX(NUMERO_DOCUMENTO) FROM NOVRA_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = 1 AND SERIE = '1'").toInt();
    marca(f, {7002, 7005});
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_eDoc *>(form);
        if (!e)
            return mrCancel;
        selecionaNota(e, cancelada);
        dialogs->expect(IDYES);
        modal->expect([](TForm *c) {
            auto *d = qobject_cast<TF_eDocCancelamento *>(c);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            d->MemoJustificativaCancelamento->SetText(QStringLiteral("Cliente desistiu da compra antes da entrega"));
            d->SpeedButton3->Click();
            return mrNone;
        });
        e->btnCancelaClick(e->btnCancela);
        modal->expect([&](TForm *i) {
            auto *d = qobject_cast<TF_Inutilizacao_eDoc *>(i);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            d->DBEdit1->SetText(QStringLiteral("1"));
            d->DBEdit2->SetText(QString::number(ultimo + 10));
            d->DBEdit3->SetText(QString::number(ultimo + 15));
            d->DBEdit4->SetText(QStringLiteral("Numeração pulada por falha do sistema"));
            dialogs->expect(IDYES);  // "Deseja realmente Inutilizar essa faixa de numeração?"
            d->B_GravaClick(d->B_Grava);
            return mrCancel;
        });
        e->inutilizarFacade();
        log = e->RichProgresso->toPlainText();
        e->B_Sair->Click();
        return mrNone;
    });
    f->b_eDoc->Click();
    EXPECT_EQ(modal->pending(), 0) << modal->shown.join(" ").toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(cancelada)).toString(), QStringLiteral("C"))
        << log.toStdString() << "\n" << textos().toStdString();
    for (int id : notas.mid(1))
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(), QStringLiteral("A"));
    confereComOGerenciador("cancelado");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE WHERE SERIE = '1' AND NUMERO_INICIAL = %1 AND NUMERO_FINAL = %2 "
                                   "AND NUMERO_PROTOCOLO IS NOT NULL AND CODIGO_EMPRESA = 1")
                        .arg(ultimo + 10)
                        .arg(ultimo + 15))
                  .toInt(),
              1)
        << textos().toStdString();
    // The service was asked for that range, once.
    int pedidos = 0;
    for (const auto &c : sim->chamadas())
        if (c.operation.compare(QLatin1String("inutiliza"), Qt::CaseInsensitive) == 0) {
            ++pedidos;
            EXPECT_TRUE(c.valores.contains(QStringLiteral("NFIni=%1").arg(ultimo + 10))) << c.valores.join(" / ").toStdString();
        }
    EXPECT_EQ(pedidos, 1);

    // 7. The slips of 7005's notes from its invoiced notes, printed to a file.
    f->Q_Romaneio->Close();
    f->Q_Romaneio->Open();
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 7005));
    TF_Nota_Faturada *n = F_Nota_Faturada;
    ASSERT_TRUE(n);
    n->FormShow();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("boletos.prn"));
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Nota_Faturada_Detalhe_Impressao *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        EXPECT_GT(d->Q_Nota->RecordCount(), 0);
        // The first slip number, typed twice.
        d->boleto_1->SetValue(5001);
        d->boleto_2->SetValue(5001);
        modal->expect([&](TForm *setup) {
            auto *p = qobject_cast<TPrintSetupForm *>(setup);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            p->CK_Preview->setChecked(false);
            p->CK_Arquivo->setChecked(true);
            p->E_Arquivo->setText(arquivo);
            return mrOk;
        });
        try {
            d->b_imprimeClick(d->b_imprime);
        } catch (const EAbort &) {
            ADD_FAILURE() << textos().toStdString();
        }
        return mrCancel;
    });
    n->b_imprime_boletoClick(n->b_imprime_boleto);
    EXPECT_EQ(modal->pending(), 0) << modal->shown.join(" ").toStdString() << " / " << textos().toStdString();
    QFile prn(arquivo);
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly)) << textos().toStdString();
    const QByteArray bruto = prn.readAll();
    EXPECT_TRUE(bruto.startsWith("\x1b@")) << bruto.left(40).toHex().toStdString();
    // Each note of 7005 printed its slip: its number is on the page.
    for (const auto &r : sql(QStringLiteral("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7005")).result.rows)
        EXPECT_TRUE(bruto.contains(QByteArray::number(r[0].toLongLong()))) << r[0].toString().toStdString() << "\n" << bruto.toStdString();
}

}  // namespace
