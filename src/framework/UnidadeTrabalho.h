#pragma once
// A unit of work on the module's connection: in a transaction of its own when none is open (and
// committed by confirma), otherwise a savepoint inside the caller's transaction, which stays the
// caller's to commit. A unit neither confirmed nor undone is undone when it goes away.
#include "db/Database.h"

#include <QString>

class UnidadeTrabalho {
public:
    UnidadeTrabalho(TDatabase *db, const QString &nome) : m_db(db), m_nome(nome), m_propria(!db->InTransaction())
    {
        if (m_propria)
            m_db->StartTransaction();
        else
            m_db->Savepoint(m_nome);
    }
    ~UnidadeTrabalho()
    {
        if (!m_fechada) {
            try {
                desfaz();
            } catch (...) {
            }
        }
    }
    UnidadeTrabalho(const UnidadeTrabalho &) = delete;
    UnidadeTrabalho &operator=(const UnidadeTrabalho &) = delete;

    void confirma()
    {
        m_fechada = true;
        if (m_propria) {
            if (m_db->InTransaction())
                m_db->Commit();
        } else {
            m_db->ReleaseSavepoint(m_nome);
        }
    }
    void desfaz()
    {
        m_fechada = true;
        if (m_propria) {
            if (m_db->InTransaction())
                m_db->Rollback();
        } else if (m_db->InTransaction()) {
            m_db->RollbackToSavepoint(m_nome);
            m_db->ReleaseSavepoint(m_nome);
        }
    }

private:
    TDatabase *m_db;
    QString m_nome;
    bool m_propria;
    bool m_fechada = false;
};
