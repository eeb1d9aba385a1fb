#pragma once
// The listing of a titles list run as the user runs it: "&Imprime" opens the shared preview once,
// which prints the report to a PDF file; the document printed is handed back for its checks.
#include "ScriptedModal.h"
#include "print/PageDocument.h"
#include "print/Report.h"
#include "vcl/Controls.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline const prn::Document &imprimeListagem(ScriptedModal &modal, TSpeedButton *imprime, TppReport *relatorio)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("titulos.pdf");
    modal.shown.clear();
    modal.expect([&](TForm *) {
        relatorio->PrintToPdf(pdf);
        return mrCancel;
    });
    imprime->Click();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(modal.shown, QStringList{QStringLiteral("TF_Preview")});
    QFile f(pdf);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    return relatorio->Document();
}
