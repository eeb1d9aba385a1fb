// The demo: the billed notes of a demo load list print to a file through the configured layout.
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "module/Library.h"
#include "print/PrintDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opens the billing workspace with the billed filter ticked, stands on load list 7003 and works
// the notes form from inside a modal handler. That handler runs within the MostraNotasFaturadas
// call, so the answers to the print dialogs are queued there, one per ticked note, before the
// print button is clicked. The files are read back only after that call returns.
TEST(DemoImpressao, TheBilledNotesOfALoadListPrintToAFileOnTheMasquedoForm)
{
    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
    LibInit();
    database.writeSessionRows(database.connectionParams());
    DBSync(nullptr, database.host().Handle());
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    f->cbFaturados->SetChecked(true);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 7003));
    TF_Nota_Faturada *n = F_Nota_Faturada;
    QTemporaryDir dir;
    QStringList arquivos;
    int notas = 0;
    // Opened from the workspace's "Detalhes", every note ticked and printed to a file.
    modal->expect([&](TForm *) {
        n->b_Selecionar->Click();
        notas = int(n->DBGrid1->SelectedRows().size());
        // The count is known only after the tick-all click. i is captured by value because each
        // handler runs after the loop has moved on, giving nota0.prn, nota1.prn and so on.
        for (int i = 0; i < notas; ++i)
            modal->expect([&, i](TForm *form) {
                auto *d = qobject_cast<TPrintSetupForm *>(form);
                EXPECT_NE(d, nullptr);
                if (!d)
                    return mrCancel;
                d->CK_Arquivo->setChecked(true);
                arquivos << dir.filePath(QStringLiteral("nota%1.prn").arg(i));
                d->E_Arquivo->setText(arquivos.last());
                return mrOk;
            });
        n->b_imprime_nota->Click();
        return mrOk;
    });
    f->MostraNotasFaturadas();
    // Without this check an empty selection would pass, as the loop below would open no file.
    ASSERT_GT(notas, 0);
    ASSERT_EQ(arquivos.size(), notas);
    for (const QString &a : arquivos) {
        QFile file(a);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << a.toStdString();
        const QByteArray raw = file.readAll();
        EXPECT_TRUE(raw.startsWith("\x1b@\x1b" "0\x1b" "CV")) << a.toStdString();  // 8 lpi, 86 lines
        EXPECT_TRUE(raw.contains("Pedido No. - "));
    }
    EXPECT_EQ(dialogs->shown.size(), 0u) << dialogs->lastText().toStdString();
    LibExit();
}

}  // namespace
