#pragma once
// The module's shared data module: the only database object "Data_Base", the interface-language
// dispatcher and the grid-control localizer.
#include "db/Database.h"
#include "sys/LangDispatcher.h"

class TDataModule_Library : public TComponent {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);

    TDatabase *Database1;
    TsiLangDispatcher *siLangDispatcher_Main;
    TcxLocalizer *cxLocalizer;

    void Database1AfterConnect(TDatabase *database);
    void DataModuleCreate();
    void SetEmpresa(double empresa);
};

extern TDataModule_Library *DataModule_Library;

// The application role's password is a setting of the installation, never a constant of the code.
QString RolePasswordSetting();
