#pragma once
// The module loaded and bound to a test host's session, as the host ERP leaves it after DBSync
// (header only: tests that include it link the module code).
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "db/Query.h"
#include "module/DataModule_Library.h"
#include "module/Library.h"

#include <gtest/gtest.h>

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        syncWith(database.connectionParams());
    }
    void TearDown() override { LibExit(); }

    void syncWith(const QStringList &params)
    {
        database.writeSessionRows(params);
        DBSync(nullptr, database.host().Handle());
    }

    // Runs SQL on the host's own session.
    db::ExecResult host(const QString &sql, const QVariantMap &binds = {})
    {
        db::ParamList params;
        for (auto it = binds.begin(); it != binds.end(); ++it)
            params.push_back(db::Param{it.key().toUpper(), it.value()});
        return database.host().connection().execute(sql, params);
    }
    // Inserts one row of a table, its values bound; a text value starting with "SQL:" is written
    // as the SQL text after it (SYSDATE and the like).
    void insereLinha(const QString &tabela, const QVariantMap &valores)
    {
        QStringList colunas, marcas;
        QVariantMap binds;
        for (auto it = valores.begin(); it != valores.end(); ++it) {
            colunas << it.key();
            if (it.value().typeId() == QMetaType::QString && it.value().toString().startsWith(QLatin1String("SQL:"))) {
                marcas << it.value().toString().mid(4);
            } else {
                marcas << QLatin1Char(':') + it.key();
                binds[it.key()] = it.value();
            }
        }
        host(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))), binds);
    }
    QVariant hostScalar(const QString &sql, const QVariantMap &binds = {})
    {
        const db::ExecResult r = host(sql, binds);
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    }

    // The first column of every row, in the query's order, joined by commas (as the embedded
    // server's GROUP_CONCAT gives them, on both servers).
    QString hostList(const QString &sql, const QVariantMap &binds = {})
    {
        QStringList values;
        for (const auto &row : host(sql, binds).result.rows)
            values << row.at(0).toString();
        return values.join(QLatin1Char(','));
    }

    TestDatabase database;
    ScopedDialogs dialogs;
};
