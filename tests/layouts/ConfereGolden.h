#pragma once
// Compares a printed page or job with its golden file in tests/layouts/golden (NOVRA_GRAVA_GOLDEN
// set: writes it instead).
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline void confereGolden(const QString &nome, const QString &texto)
{
    const QString arquivo = QStringLiteral(NOVRA_GOLDEN_DIR "/") + nome + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("NOVRA_GRAVA_GOLDEN")) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8() + '\n');
        return;
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).chopped(1), texto) << nome.toStdString();
}
