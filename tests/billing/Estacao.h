#pragma once
// Another workstation of the two-workstation tests: a second login session of this process (the
// module has one database object a process), which runs server routines and statements as a
// workstation does.
#include "oracle/Session.h"
#include "TestDatabase.h"

#include <functional>

// Another workstation: a login session of its own on the test's database, set up as the host sets
// up its own.
class Estacao {
public:
    Estacao(TestDatabase &banco, const QString &nome)
    {
        m_db.SetDatabaseName(nome);
        m_db.Params.Assign(banco.connectionParams());
        m_db.Open();
        banco.takeRole(m_db);
        exec(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"));
        exec(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"));
    }
    db::ExecResult exec(const QString &sql) { return m_db.connection().execute(sql, {}); }
    oracle::Session &sessao() { return static_cast<oracle::Session &>(m_db.connection()); }

    // The work in one transaction: empty when it committed, else the error that rolled it back.
    QString numaTransacao(const std::function<void()> &trabalho)
    {
        try {
            m_db.StartTransaction();
            trabalho();
            m_db.Commit();
            return QString();
        } catch (const std::exception &e) {
            if (m_db.InTransaction())
                m_db.Rollback();
            return QString::fromUtf8(e.what());
        }
    }
    TDatabase &db() { return m_db; }

private:
    TDatabase m_db;
};
