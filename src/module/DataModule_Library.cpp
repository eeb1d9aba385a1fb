/*
 * Sets up the module's "Data_Base" connection and prepares the database session once it connects.
 * The constructor builds the database, the language dispatcher and the localizer, hooks the
 * connect event and then loads the grid translations. The connect handler enables the application
 * role, applies the NLS settings and sets the company, which SetEmpresa can change later through
 * the same procedure.
 */
#include "module/DataModule_Library.h"

#include "db/Query.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QFile>
#include <memory>

TDataModule_Library *DataModule_Library = nullptr;

QString RolePasswordSetting()
{
    return sys::setting(QStringLiteral("database/role_password")).toString();
}

TDataModule_Library::TDataModule_Library(QObject *owner) : TComponent(owner)
{
    SetName(QStringLiteral("DataModule_Library"));
    Database1 = new TDatabase(this);
    Database1->SetName(QStringLiteral("Database1"));
    Database1->SetDatabaseName(QStringLiteral("Data_Base"));
    Database1->DriverName = QStringLiteral("ORACLE");
    Database1->LoginPrompt = false;
    // Design-time parameters: only used if the database opens before the host hands its session
    // over. No credentials here: those come from the host alone.
    Database1->Params.Assign({QStringLiteral("SERVER NAME=novra.db"), QStringLiteral("DEFAULT COMPANY=1")});
    Database1->AfterConnect = [this](TDatabase *db) { Database1AfterConnect(db); };

    siLangDispatcher_Main = new TsiLangDispatcher(this);
    siLangDispatcher_Main->SetName(QStringLiteral("siLangDispatcher_Main"));
    cxLocalizer = new TcxLocalizer(this);
    cxLocalizer->SetName(QStringLiteral("cxLocalizer"));
    // Comes last because it fills cxLocalizer, which must exist by then.
    DataModuleCreate();
}

void TDataModule_Library::Database1AfterConnect(TDatabase *database)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.Clear();
    q->SQL.Add(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + RolePasswordSetting());
    q->ExecSQL();
    q->SQL.Clear();
    q->SQL.Add(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"));
    q->ExecSQL();
    q->SQL.Clear();
    q->SQL.Add(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(:empresa); END;"));
    // Company 1 is used when the parameter does not parse as a number.
    double empresa = 1;
    if (!sys::strToFloat(database->Params.Values(QStringLiteral("DEFAULT COMPANY")), empresa))
        empresa = 1;
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->ExecSQL();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = sys::applicationDir() + QStringLiteral("/traducaodevexpress.ini");
    // Without the translation file the localizer stays as constructed: neither its language nor
    // Active is touched.
    if (!QFile::exists(path))
        return;
    cxLocalizer->LoadFromFile(path);
    cxLocalizer->Language = 1;
    cxLocalizer->Active = true;
}

// Lasts until the next call or the next connect, whose handler sets the company from the DEFAULT
// COMPANY parameter again.
void TDataModule_Library::SetEmpresa(double empresa)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.Add(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(:empresa); END;"));
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->ExecSQL();
}
