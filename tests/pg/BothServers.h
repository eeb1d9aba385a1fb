#pragma once
// Both servers side by side for the server-function tests: the embedded one and a database of
// the throw-away PostgreSQL cluster, with the same rows, and a table of calls that must give the
// same value on each.
#include "PgServer.h"
#include "TestDatabase.h"

#include "db/DatabaseError.h"
#include "oracle/Session.h"
#include "Server.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pgfuncs {

struct Call {
    const char *before;  // a block run first (package state), or null
    const char *expr;
    QVariant expected;
};

inline QString shown(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

class BothServers : public ::testing::Test {
protected:
    // The rows both servers get, inserted in order.
    virtual std::vector<const char *> rows() const = 0;
    void SetUp() override
    {
        if (!PgTestDatabase::available())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
        pgdb = std::make_unique<PgTestDatabase>();
        server::buildSchema(pgdb->owner(), false);
        pgdb->owner().exec(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"));
        lite = std::make_unique<TestDatabase>();
        for (const char *sql : rows()) {
            embedded().exec(QString::fromUtf8(sql));
            pgdb->owner().exec(QString::fromUtf8(sql));
        }
    }
    oracle::Session &embedded() { return static_cast<oracle::Session &>(lite->host().connection()); }

    // Each call, as SELECT <expr> FROM DUAL, gives its expected value on both servers.
    void expectSameOnBoth(const std::vector<Call> &calls)
    {
        for (const Call &c : calls) {
            SCOPED_TRACE(c.expr);
            const QString sql = QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.expr));
            QVariant onLite, onPg;
            try {
                if (c.before) {
                    embedded().exec(QString::fromUtf8(c.before));
                    pgdb->owner().exec(QString::fromUtf8(c.before));
                }
                onLite = embedded().scalar(sql);
                onPg = pgdb->owner().scalar(sql);
            } catch (const Exception &e) {
                ADD_FAILURE() << e.Message().toStdString();
                continue;
            }
            EXPECT_EQ(shown(onLite), shown(c.expected));
            EXPECT_EQ(shown(onPg), shown(c.expected));
        }
    }

    std::unique_ptr<PgTestDatabase> pgdb;
    std::unique_ptr<TestDatabase> lite;
};

}  // namespace pgfuncs
