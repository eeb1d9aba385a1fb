#pragma once
// Another workstation's session on the test database: a connection of its own with the module's
// role and company 1, as the numbering tests need a second station.
#include "db/Database.h"

#include <memory>

template <class Banco>
std::unique_ptr<TDatabase> AbreOutraEstacao(Banco &database)
{
    auto segunda = std::make_unique<TDatabase>();
    segunda->SetDatabaseName(QStringLiteral("OUTRA_ESTACAO"));
    segunda->Params.Assign(database.connectionParams());
    segunda->Open();
    const db::ParamList none;
    segunda->connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + database.rolePassword(), none);
    segunda->connection().execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"), none);
    return segunda;
}
