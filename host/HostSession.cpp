/*
 * Turns the settings into a HostConfig, opens two database sessions with it and drives a shared
 * library through its exported functions. The constructor needs both sessions open; loadModule
 * then writes the connection rows, loads the library and hands it the raw handles of m_db and,
 * where it takes one, m_dbx. openBilling comes after that, since it looks its export up in
 * m_module. Failures surface as Exception, and unloadModule, also run by the destructor, ends the
 * library before the sessions close.
 */
#include "HostSession.h"

#include "Server.h"
#include "db/DatabaseError.h"
#include "sys/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <dlfcn.h>

HostConfig HostConfig::fromSettings()
{
    HostConfig c;
    c.serverName = sys::setting(QStringLiteral("connection/server_name")).toString();
    // A relative database path is read from the settings file's folder.
    const bool embedded = sys::setting(QStringLiteral("connection/driver"), QStringLiteral("ORACLE")).toString().trimmed().toUpper() == QLatin1String("ORACLE");
    // Only ORACLE names a file: a POSTGRES value such as host:5432/base would also count as
    // relative and be spoilt by the prefix. With settings in /etc/novra/host.ini, "dados/erp.db"
    // becomes /etc/novra/dados/erp.db.
    if (embedded && !c.serverName.isEmpty() && QFileInfo(c.serverName).isRelative())
        c.serverName = QFileInfo(sys::settingsFile()).absolutePath() + QLatin1Char('/') + c.serverName;
    c.userName = sys::setting(QStringLiteral("connection/user_name")).toString();
    // ORACLE: the embedded server's file; POSTGRES: host:port/database of a PostgreSQL server.
    c.driver = sys::setting(QStringLiteral("connection/driver"), QStringLiteral("ORACLE")).toString().trimmed().toUpper();
    c.password = sys::setting(QStringLiteral("connection/password")).toString();
    c.language = sys::setting(QStringLiteral("connection/language"), QStringLiteral("1")).toString();
    c.defaultCompany = sys::setting(QStringLiteral("connection/default_company"), QStringLiteral("1")).toString();
    c.rolePassword = sys::setting(QStringLiteral("database/role_password")).toString();
    c.timeZone = sys::setting(QStringLiteral("connection/time_zone")).toString().trimmed();
    // The default path starts from the executable's folder, so the working directory does not
    // matter.
    c.modulePath = sys::setting(QStringLiteral("host/module"), QCoreApplication::applicationDirPath() + QStringLiteral("/../src/libnovra_module.so")).toString();
    return c;
}

// The host sets a session up as the ERP does at login.
static void abreSessao(TDatabase &db, const HostConfig &config)
{
    db.Params.Assign({QStringLiteral("SERVER NAME=") + config.serverName, QStringLiteral("USER NAME=") + config.userName,
                      QStringLiteral("PASSWORD=") + config.password, QStringLiteral("DRIVER NAME=") + config.driver});
    db.Open();
    const db::ParamList none;
    db.connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + config.rolePassword, none);
    db.connection().execute(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"), none);
    // The offset the session's times are written with ("-03:00"); the machine's when not set.
    if (!config.timeZone.isEmpty()) {
        // ALTER SESSION takes no bind variables, so the offset goes into the statement's text and
        // this pattern limits what can get there: "-03:00" and "+14:30" pass, "-3:00" and "+15:00"
        // throw.
        static const QRegularExpression deslocamento(QStringLiteral("^[+-](0\\d|1[0-4]):[0-5]\\d$"));
        if (!deslocamento.match(config.timeZone).hasMatch())
            throw Exception(QStringLiteral("Fuso horário inválido em connection/time_zone: %1").arg(config.timeZone));
        db.connection().execute(QStringLiteral("ALTER SESSION SET TIME_ZONE = '%1'").arg(config.timeZone), none);
    }
    // The company is bound as a number: "1" goes as 1.0, and text that is not a number goes as 0.
    db.connection().execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(:e); END;"),
                            {db::Param{QStringLiteral("E"), config.defaultCompany.toDouble()}});
}

// An exception from either login or from the schema check leaves no HostSession at all; the check
// comes before the second login, so a mismatch never opens it.
HostSession::HostSession(const HostConfig &config) : m_config(config)
{
    m_db.SetDatabaseName(QStringLiteral("HOST_DB"));
    abreSessao(m_db, config);
    // A program older or newer than the database's schema would read and write columns it has not.
    server::checkSchemaVersion(m_db.connection());
    // The global form's second connection: the coupon operations run their own transactions on it.
    m_dbx.SetDatabaseName(QStringLiteral("HOST_DBX"));
    abreSessao(m_dbx, config);
}

// The body runs before the members are destroyed, so both connections still exist while the
// module's LibExit runs.
HostSession::~HostSession() { unloadModule(); }

void HostSession::writeSessionRows()
{
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("SERVER NAME"), m_config.serverName},   {QStringLiteral("USER NAME"), m_config.userName},
        {QStringLiteral("PASSWORD"), m_config.password},        {QStringLiteral("LANGUAGE"), m_config.language},
        {QStringLiteral("DEFAULT COMPANY"), m_config.defaultCompany}, {QStringLiteral("DRIVER NAME"), m_config.driver}};
    // Numbers the rows in list order, from 1 for "*BDE*SERVER NAME" to 6 for "*BDE*DRIVER NAME".
    int order = 1;
    for (const auto &row : rows)
        m_db.connection().execute(QStringLiteral("INSERT INTO NOVRA.NOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)"),
                                  {db::Param{QStringLiteral("N"), QStringLiteral("*BDE*") + row.first}, db::Param{QStringLiteral("V"), row.second},
                                   db::Param{QStringLiteral("O"), order++}});
}

void HostSession::loadModule()
{
    writeSessionRows();
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
    // keeps the module's symbols from resolving those of libraries loaded later.
    m_module = dlopen(QFile::encodeName(m_config.modulePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module)
        throw Exception(QStringLiteral("Não foi possível carregar o módulo %1: %2").arg(m_config.modulePath, QString::fromLocal8Bit(dlerror())));
    auto dbsync = reinterpret_cast<void (*)(void *, void *)>(dlsym(m_module, "DBSync"));
    // m_module is already set when this throws, so unloadModule still closes the library.
    if (!dbsync)
        throw Exception(QStringLiteral("O módulo não exporta DBSync"));
    dbsync(nullptr, m_db.Handle());
    // DBXSync is optional: a module without it works with the first connection alone.
    if (auto dbxsync = reinterpret_cast<void (*)(void *, void *)>(dlsym(m_module, "DBXSync")))
        dbxsync(nullptr, m_dbx.Handle());
}

void HostSession::openBilling(bool modal)
{
    auto open = reinterpret_cast<void (*)(void *, unsigned char)>(dlsym(m_module, "executa_faturamento"));
    if (!open)
        throw Exception(QStringLiteral("O módulo não exporta executa_faturamento"));
    open(nullptr, modal ? 1 : 0);
}

void HostSession::unloadModule()
{
    if (!m_module)
        return;
    // LibExit must run while the library's code is still mapped, hence before dlclose. Clearing
    // the pointer afterwards makes a second call, such as the destructor's, return at once.
    if (auto libExit = reinterpret_cast<void (*)()>(dlsym(m_module, "LibExit")))
        libExit();
    dlclose(m_module);
    m_module = nullptr;
}

// The null test matters: on Linux dlsym with a null handle searches the whole program and could
// return a symbol that is not the module's.
void *HostSession::symbol(const char *name) const { return m_module ? dlsym(m_module, name) : nullptr; }
