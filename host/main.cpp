// novra_host: the host ERP stand-in.
//   novra_host [--settings FILE] [--create-demo | --create-database [--replace] [--admin-user NAME] [--admin-password-file FILE]]
//              [--backup DEST] [--restore FILE [--replace]] [--upgrade-database]
//              [--add-login NAME [--login-password-file FILE]] [--remove-login NAME]
//              [--check] [--screenshot FILE] [--modal] [--devolucao PEDIDO] [--nfse NOTAS] [--abre TELA]
#include "GuiProbe.h"
#include "HostSession.h"
#include "U_DevolucaoMercadoria.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "oracle/Session.h"
#include "pg/Session.h"
#include "sys/Settings.h"
#include "vcl/Activation.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDateTime>
#include <QRandomGenerator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QWidget>

#include <vector>
#include <QMessageBox>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <termios.h>
#include <unistd.h>

// A start-up failure: plain words for the user, the technical text for whoever sets the site up.
struct StartupError {
    QString plain;
    // Empty, or the same as plain, when there is nothing to add; fail then prints and shows the
    // plain text alone.
    QString technical;
};

// Needs the QApplication to exist, as the platform name is known only then. On "offscreen" and
// "minimal" nobody could close a message box, so a modal one would hang the run.
static bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Returns 1 in each case, so main can report and leave in one statement, with the result as the
// exit code.
static int fail(const StartupError &e)
{
    // The user's Portuguese first, the technical text after it for whoever reads the log.
    std::fprintf(stderr, "novra_host: %s\n", e.plain.toLocal8Bit().constData());
    if (!e.technical.isEmpty() && e.technical != e.plain)
        std::fprintf(stderr, "novra_host: (%s)\n", e.technical.toLocal8Bit().constData());
    if (hasDisplay()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Faturamento de Saída"), e.plain, QMessageBox::Ok);
        if (!e.technical.isEmpty() && e.technical != e.plain)
            box.setDetailedText(e.technical);
        // exec blocks until the box is closed, so the call that raises it is queued beforehand.
        // The zero timer fires when exec's event loop runs, with the box already on its way to the
        // screen.
        QTimer::singleShot(0, &box, [&box] { BringToFront(&box); });
        box.exec();
    }
    return 1;
}

static int fail(const QString &message) { return fail(StartupError{message, QString()}); }

// The settings a run needs, checked before anything is opened.
static std::optional<StartupError> checkSettings(const HostConfig &config, bool creatingDemo)
{
    // The checks go from the file to its values and then to the database, and the first that fails
    // is the one reported. The later ones rely on the earlier: the path tests need a server_name
    // that isn't empty.
    const QString file = sys::settingsFile();
    if (!QFileInfo::exists(file))
        return StartupError{QStringLiteral("O arquivo de configurações não foi encontrado:\n%1").arg(file),
                            QStringLiteral("settings file %1 not found").arg(file)};
    if (config.serverName.isEmpty())
        return StartupError{QStringLiteral("O arquivo de configurações não informa o banco de dados (server_name em [connection]):\n%1").arg(file),
                            QStringLiteral("connection/server_name is not set in %1").arg(file)};
    if (config.userName.isEmpty() || config.password.isEmpty())
        return StartupError{QStringLiteral("O arquivo de configurações não informa o usuário e a senha do banco de dados (user_name e password em [connection]):\n%1").arg(file),
                            QStringLiteral("connection/user_name or connection/password is not set in %1").arg(file)};
    // The flag is true for --create-database as well as --create-demo, since main passes it for
    // both.
    if (creatingDemo && config.driver != QLatin1String("ORACLE") && config.driver != QLatin1String("POSTGRES"))
        return StartupError{QStringLiteral("O banco de dados é criado só no servidor embutido (ORACLE) ou num servidor PostgreSQL (POSTGRES), não em %1.").arg(config.driver),
                            QStringLiteral("--create-demo/--create-database need connection/driver ORACLE or POSTGRES, not %1").arg(config.driver)};
    // A database about to be created needn't exist yet, and for another driver server_name is no
    // file path, so the file tests below apply only to an embedded database being used.
    if (creatingDemo || config.driver != QLatin1String("ORACLE"))
        return std::nullopt;  // a server's database is checked by logging in to it
    if (!QFileInfo::exists(config.serverName))
        return StartupError{QStringLiteral("O banco de dados não foi encontrado:\n%1").arg(config.serverName),
                            QStringLiteral("database %1 not found (set connection/server_name in %2)").arg(config.serverName, file)};
    // SQLite writes beside the file (journal, side files): the folder must take writes too.
    const QByteArray db = QFile::encodeName(config.serverName);
    const QByteArray dir = QFile::encodeName(QFileInfo(config.serverName).absolutePath());
    // The second test runs only if the first succeeds, so errno belongs to whichever of the two
    // failed. A writable file in a read-only folder is refused as well.
    if (::access(db.constData(), W_OK) != 0 || ::access(dir.constData(), W_OK) != 0)
        return StartupError{QStringLiteral("O banco de dados está somente para leitura; o faturamento precisa gravar nele:\n%1").arg(config.serverName),
                            QStringLiteral("database %1 or its folder is read-only: %2").arg(config.serverName, QString::fromLocal8Bit(std::strerror(errno)))};
    return std::nullopt;
}

// The administrator's password of a PostgreSQL set-up: from a file (first line) or, without one,
// the environment; never from the command line, where other users of the machine could read it.
static QString adminPassword(const QString &file)
{
    // An unset variable gives an empty password and no error here; a server that wants one refuses
    // the login later.
    if (file.isEmpty())
        return qEnvironmentVariable("NOVRA_ADMIN_PASSWORD");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Arquivo da senha do administrador não lido: %1").arg(file));
    // Only the first line counts. trimmed takes off the line end and also any blanks around the
    // text, so a password that begins or ends with a space can't be given this way.
    return QString::fromUtf8(f.readLine()).trimmed();
}

// A workstation login's password: from a file (first line) or standard input, asked twice without
// echo on a terminal; never from the command line.
static QString loginPassword(const QString &file, const QString &login)
{
    if (!file.isEmpty())
        return adminPassword(file);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw Exception(QStringLiteral("A senha do login não pôde ser lida da entrada padrão."));
    // From a pipe or a file there is nobody to ask twice and no echo to hide: one line is read and
    // taken as it is, trimmed.
    if (!::isatty(STDIN_FILENO))
        return QString::fromUtf8(in.readLine()).trimmed();
    termios before{};
    // The terminal's settings are kept in before and changed only in a copy, so what is put back
    // later is exactly what the user had.
    tcgetattr(STDIN_FILENO, &before);
    termios quiet = before;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    auto ask = [&](const char *prompt) {
        // The prompts go to stderr, so redirected standard output doesn't swallow them. Each
        // prompt is a format with one %s, filled with the login.
        std::fprintf(stderr, prompt, login.toLocal8Bit().constData());
        std::fflush(stderr);
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        // The user's Enter isn't echoed either, so the line is ended here; otherwise the second
        // prompt would follow on the first.
        std::fprintf(stderr, "\n");
        return line;
    };
    const QString first = ask("Senha do login %s: ");
    const QString second = ask("Repita a senha do login %s: ");
    // Put back before the two passwords are compared: the exception thrown for a mismatch would
    // otherwise leave the user's terminal without echo.
    tcsetattr(STDIN_FILENO, TCSANOW, &before);
    if (first != second)
        throw Exception(QStringLiteral("As duas senhas digitadas não conferem; nada foi alterado."));
    return first;
}

// Picks the plain text from words or an error code inside the message and keeps the whole message
// as the technical text. The first match wins: a message with ORA-01017 becomes the one about user
// or password, and one with no known mark gets the general text.
static StartupError describe(const QString &message)
{
    // The message about the schema version can be shown as it is. With both texts equal, fail
    // prints it once.
    if (message.contains(QStringLiteral("versão")) && message.contains(QLatin1String(" do esquema")))
        return StartupError{message, message};
    if (message.contains(QLatin1String("ORA-29024")))
        return StartupError{QStringLiteral("A conexão segura (TLS) com o servidor do banco de dados foi recusada: confira o certificado do servidor e "
                                           "connection/ssl_ca_file e connection/ssl_mode nas configurações."),
                            message};
    if (message.contains(QLatin1String("ORA-01017")))
        return StartupError{QStringLiteral("Usuário ou senha do banco de dados inválidos."), message};
    if (message.contains(QLatin1String("ORA-01979")))
        return StartupError{QStringLiteral("A senha do perfil da aplicação (role_password em [database]) não confere com a do banco de dados."), message};
    return StartupError{QStringLiteral("O faturamento não pôde ser iniciado."), message};
}

// Every file of an embedded database on disk: its three files and what SQLite keeps beside them.
static QStringList databaseFilesOnDisk(const QString &path)
{
    // Each of the three files is tried bare and with three suffixes, twelve names in all, and only
    // those that exist are returned. An empty list therefore means that there is no database at
    // this path, which main uses to decide whether one would be overwritten.
    QStringList out;
    for (const QString &file : oracle::SqliteSession::files(path))
        for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
            if (QFileInfo::exists(file + suffix))
                out << file + suffix;
    return out;
}

// A demo database that failed half way is no database: nothing of it is left behind.
static void removeDatabaseFiles(const QString &path)
{
    for (const QString &f : databaseFilesOnDisk(path))
        QFile::remove(f);
}

// The files of a database being replaced, kept under a name of their own ("novra.db" becomes
// "novra.db.anterior-20261219-083000", and so each of its files). Returns the names they had.
static QStringList keepOldDatabase(const QString &path, const QString &stamp)
{
    QStringList moved;
    for (const QString &f : databaseFilesOnDisk(path)) {
        // mid keeps what follows the database's own name. With the path /d/novra.db, the file
        // /d/novra.db.aut-wal leaves ".aut-wal" and becomes /d/novra.db.anterior-STAMP.aut-wal.
        // This relies on each file name beginning with the path.
        const QString kept = path + QStringLiteral(".anterior-") + stamp + f.mid(path.size());
        // QFile::rename doesn't overwrite, so a name already taken fails here too. The files moved
        // before the failure get their old names back, so that the database isn't left split
        // between two names.
        if (!QFile::rename(f, kept)) {
            for (const QString &back : moved)
                QFile::rename(path + QStringLiteral(".anterior-") + stamp + back.mid(path.size()), back);
            throw Exception(QStringLiteral("O banco de dados atual não pôde ser guardado como %1; nada foi alterado.").arg(kept));
        }
        // The old name is recorded, not the new one: with the stamp, the caller can work out the
        // kept name and rename the file back.
        moved << f;
    }
    return moved;
}

// The application role's password of a new installation: made here when the site's set-up gave
// none, and written into the settings file (readable by its owner only) for every workstation.
static QString newRolePassword()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString pw;
    // bounded(36) gives 0 to 35, the positions of the 26 letters and 10 digits above; a change to
    // the alphabet needs the bound changed with it. The system generator draws from the operating
    // system's random source, not from a seed that could be repeated.
    for (int i = 0; i < 29; ++i)
        pw += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return pw;
}

int main(int argc, char **argv)
{
    // Without a display (servers, CI) the host still runs: offscreen.
    // Its screen has a desktop's size, so the maximised workspace is laid out as on a desktop.
    QTemporaryFile telaOffscreen(QDir::tempPath() + QStringLiteral("/novra_host_XXXXXX.json"));
    // Runs only when neither a display nor a platform is named in the environment, so a
    // QT_QPA_PLATFORM set by the user is respected. It has to come before the QApplication, which
    // chooses its platform when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        if (telaOffscreen.open()) {
            telaOffscreen.write(R"({"screens": [{"name": "offscreen", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})");
            // The platform plugin opens the file by its name, so the buffered text must be on disk
            // by then. The temporary file object lives in main's scope and isn't removed before
            // the plugin has read it.
            telaOffscreen.flush();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(telaOffscreen.fileName()));
        } else {
            // Without the temporary file the run goes on with the plugin's default screen; only
            // the size of the layout differs.
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("novra_host"));
    startGuiProbe(&app);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host of the outgoing-billing module"));
    parser.addHelpOption();
    QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("Settings file (connection, role password)."), QStringLiteral("file"));
    QCommandLineOption createDemo(QStringLiteral("create-demo"), QStringLiteral("Create the demo database named in the settings and exit."));
    QCommandLineOption createDatabase(QStringLiteral("create-database"), QStringLiteral("Create the database named in the settings, without demo rows, and exit."));
    QCommandLineOption adminUser(QStringLiteral("admin-user"), QStringLiteral("PostgreSQL login that creates the database and roles (default postgres)."), QStringLiteral("name"), QStringLiteral("postgres"));
    QCommandLineOption adminPasswordFile(QStringLiteral("admin-password-file"), QStringLiteral("File holding that login's password (default: environment NOVRA_ADMIN_PASSWORD)."), QStringLiteral("file"));
    QCommandLineOption replace(QStringLiteral("replace"), QStringLiteral("With --create-demo or --create-database: replace a database that exists, keeping its files (or, on PostgreSQL, the database) under another name."));
    QCommandLineOption backup(QStringLiteral("backup"), QStringLiteral("Copy every file of the embedded database (sequences included) to DEST, DEST.aut and DEST.seq while it is in use, or on PostgreSQL dump the database to the file DEST (pg_dump), and exit."), QStringLiteral("dest"));
    QCommandLineOption restore(QStringLiteral("restore"), QStringLiteral("On PostgreSQL: restore a copy made with --backup as the database named in the settings (which must not exist; --replace keeps one that does under another name), and exit."), QStringLiteral("file"));
    QCommandLineOption upgradeDatabase(QStringLiteral("upgrade-database"), QStringLiteral("Run the schema migrations the database has not run yet, in order, and exit."));
    QCommandLineOption addLogin(QStringLiteral("add-login"), QStringLiteral("On PostgreSQL: add a workstation's login holding the application role, and exit (password from --login-password-file or standard input)."), QStringLiteral("name"));
    QCommandLineOption loginPasswordFile(QStringLiteral("login-password-file"), QStringLiteral("File holding the new login's password (default: standard input)."), QStringLiteral("file"));
    QCommandLineOption removeLogin(QStringLiteral("remove-login"), QStringLiteral("On PostgreSQL: remove a workstation's login (its open sessions end), and exit."), QStringLiteral("name"));
    QCommandLineOption check(QStringLiteral("check"), QStringLiteral("Load the module, hand it the session, unload it and exit."));
    QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Write the open workspace to a PNG file and exit."), QStringLiteral("file"));
    QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Open the billing workspace modally."));
    QCommandLineOption devolucao(QStringLiteral("devolucao"), QStringLiteral("Open the return screen for this returned order instead."), QStringLiteral("pedido"));
    QCommandLineOption nfse(QStringLiteral("nfse"), QStringLiteral("Open the NFS-e tab of the eDoc workspace for these service invoices (note ids, comma-separated) instead."),
                            QStringLiteral("notas"));
    QCommandLineOption abre(QStringLiteral("abre"),
                            QStringLiteral("Open one of the host ERP's own screens instead: pedidos, titulos-pagar, nota-entrada, titulos-receber, "
                                           "recebimento, instrucao or nota-avulsa."),
                            QStringLiteral("tela"));
    parser.addOptions({settings, createDemo, createDatabase, replace, backup, restore, upgradeDatabase, addLogin, loginPasswordFile, removeLogin, adminUser,
                       adminPasswordFile, check, screenshot, modal, devolucao, nfse, abre});
    // process ends the program itself for --help and for an unknown option, so the code below sees
    // only options declared above.
    parser.process(app);
    // Must come before HostConfig::fromSettings, which would otherwise read the default file. The
    // path is made absolute, so it stays right wherever it is used later, as when it is handed to
    // novra_telas.
    if (parser.isSet(settings))
        sys::setSettingsFile(QFileInfo(parser.value(settings)).absoluteFilePath());

    try {
        const HostConfig config = HostConfig::fromSettings();
        const bool creating = parser.isSet(createDemo) || parser.isSet(createDatabase);
        if (parser.isSet(createDemo) && parser.isSet(createDatabase))
            return fail(QStringLiteral("--create-demo and --create-database exclude each other"));
        // Counts the options that are commands of their own. One or none may be given: --backup
        // with --restore counts 2 and is refused before anything is opened. The pair of create
        // options is tested first because it has a message of its own.
        int commands = 0;
        for (const QCommandLineOption *o : {&createDemo, &createDatabase, &backup, &restore, &upgradeDatabase, &addLogin, &removeLogin})
            commands += parser.isSet(*o) ? 1 : 0;
        if (commands > 1)
            return fail(QStringLiteral("--create-demo, --create-database, --backup, --restore, --upgrade-database, --add-login and --remove-login exclude each other"));
        if (parser.isSet(replace) && !creating && !parser.isSet(restore))
            return fail(QStringLiteral("--replace goes with --create-demo, --create-database or --restore"));
        if (parser.isSet(loginPasswordFile) && !parser.isSet(addLogin))
            return fail(QStringLiteral("--login-password-file goes with --add-login"));
        const bool onServer = config.driver == QLatin1String("POSTGRES");
        // These three commands log in as the administrator and come before checkSettings, so they
        // work with no user_name or password in the settings. That is why server_name is tested
        // separately here.
        if (parser.isSet(restore) || parser.isSet(addLogin) || parser.isSet(removeLogin)) {
            if (!onServer)
                return fail(StartupError{QStringLiteral("--restore, --add-login e --remove-login são de um servidor PostgreSQL (connection/driver=POSTGRES); "
                                                        "o servidor embutido é restaurado copiando de volta os arquivos de --backup."),
                                         QStringLiteral("--restore/--add-login/--remove-login need connection/driver POSTGRES, not %1").arg(config.driver)});
            if (config.serverName.isEmpty())
                return fail(QStringLiteral("O arquivo de configurações não informa o banco de dados (server_name em [connection])."));
            const server::AdminLogin admin{parser.value(adminUser), adminPassword(parser.value(adminPasswordFile))};
            const pg::ServerAddress address = pg::parseServerName(config.serverName);
            try {
                if (parser.isSet(addLogin)) {
                    const QString name = parser.value(addLogin);
                    server::addWorkstationLogin(address, admin, {name, loginPassword(parser.value(loginPasswordFile), name)});
                    std::printf("Login %s criado no servidor, com o perfil da aplicação.\n", name.toLocal8Bit().constData());
                } else if (parser.isSet(removeLogin)) {
                    server::removeWorkstationLogin(address, admin, parser.value(removeLogin));
                    std::printf("Login %s removido do servidor.\n", parser.value(removeLogin).toLocal8Bit().constData());
                } else {
                    const QString file = QFileInfo(parser.value(restore)).absoluteFilePath();
                    const QString kept = server::restorePgDatabase(address, admin, file, config.rolePassword, parser.isSet(replace));
                    if (!kept.isEmpty())
                        std::printf("Banco de dados anterior guardado como %s\n", kept.toLocal8Bit().constData());
                    std::printf("Cópia %s restaurada no banco de dados %s\n", file.toLocal8Bit().constData(), address.database.toLocal8Bit().constData());
                }
            } catch (const Exception &e) {
                // Error 1017 here is about the administrator's login. It is caught inside because
                // the outer handler would blame the user and password of the settings. The pointer
                // form of dynamic_cast gives null for an exception that isn't a database error, so
                // the code is read only when there is one.
                const auto *database = dynamic_cast<const EDatabaseError *>(&e);
                if (database && database->ErrorCode() == 1017)
                    return fail(StartupError{QStringLiteral("Usuário ou senha do administrador do PostgreSQL inválidos (%1).").arg(admin.user),
                                             QStringLiteral("administrator login %1 refused: %2").arg(admin.user, e.Message())});
                // The user gets the first line of the message and the details keep all of it:
                // "A\nB" is shown as "A".
                return fail(StartupError{e.Message().section(QLatin1Char('\n'), 0, 0), e.Message()});
            }
            return 0;
        }
        // The database has to exist already, so the settings are checked as for a normal run. On
        // PostgreSQL the migrations run under the administrator's login, not the one in the
        // settings; the embedded database is opened through administer instead.
        if (parser.isSet(upgradeDatabase)) {
            if (const auto error = checkSettings(config, false))
                return fail(*error);
            std::shared_ptr<db::Connection> session;
            if (onServer)
                session = pg::Session::connect(pg::parseServerName(config.serverName), parser.value(adminUser), adminPassword(parser.value(adminPasswordFile)));
            else
                session = oracle::SqliteSession::administer(config.serverName);
            const server::UpgradeResult r = server::upgradeSchema(*session, server::programMigrationFolder());
            if (r.applied.isEmpty())
                std::printf("O banco de dados já está na versão %d do esquema; nada a aplicar.\n", r.to);
            else
                std::printf("Banco de dados atualizado da versão %d para a %d: %s\n", r.from, r.to, r.applied.join(QStringLiteral(", ")).toLocal8Bit().constData());
            return 0;
        }
        if (parser.isSet(backup)) {
            // The PostgreSQL dump uses the administrator's login, so it needs only server_name
            // from the settings. The embedded copy goes through the full check, which also finds a
            // missing database file before copying.
            if (onServer) {
                if (config.serverName.isEmpty())
                    return fail(QStringLiteral("O arquivo de configurações não informa o banco de dados (server_name em [connection])."));
                const QString dest = QFileInfo(parser.value(backup)).absoluteFilePath();
                const server::AdminLogin admin{parser.value(adminUser), adminPassword(parser.value(adminPasswordFile))};
                server::dumpPgDatabase(pg::parseServerName(config.serverName), admin, dest);
                std::printf("Cópia do banco de dados gravada: %s\n", dest.toLocal8Bit().constData());
                return 0;
            }
            if (config.driver != QLatin1String("ORACLE"))
                return fail(StartupError{QStringLiteral("A cópia com --backup é do servidor embutido (ORACLE) ou de um servidor PostgreSQL (POSTGRES)."),
                                         QStringLiteral("--backup needs connection/driver ORACLE or POSTGRES, not %1").arg(config.driver)});
            if (const auto error = checkSettings(config, false))
                return fail(*error);
            const QString dest = QFileInfo(parser.value(backup)).absoluteFilePath();
            oracle::SqliteSession::backup(config.serverName, dest);
            std::printf("Cópia do banco de dados gravada: %s\n", oracle::SqliteSession::files(dest).join(QStringLiteral(", ")).toLocal8Bit().constData());
            return 0;
        }
        if (const auto error = checkSettings(config, creating))
            return fail(*error);
        if (creating) {
            server::ServerOptions options;
            options.rolePassword = config.rolePassword;
            options.replace = parser.isSet(replace);
            const bool embedded = config.driver != QLatin1String("POSTGRES");
            // Looked up before anything is written. A leftover side file such as novra.db-wal
            // counts as an existing database too, so it isn't silently mixed with a new one.
            const QStringList existing = embedded ? databaseFilesOnDisk(config.serverName) : QStringList();
            if (!existing.isEmpty() && !options.replace)
                return fail(StartupError{QStringLiteral("O banco de dados já existe e não foi alterado:\n%1\nPara substituí-lo (os arquivos atuais são guardados com outro nome), use --replace.").arg(config.serverName),
                                         QStringLiteral("database %1 exists (%2); --replace replaces it, keeping its files").arg(config.serverName, existing.join(QStringLiteral(", ")))});
            if (options.rolePassword.isEmpty()) {
                options.rolePassword = newRolePassword();
                // Saved before the database is created: were it written afterwards and that
                // failed, the database would have a password nobody knows. If the creation fails
                // instead, the next run finds this password in the settings and uses it.
                sys::writeSettingLine(QStringLiteral("database/role_password"), options.rolePassword);
                std::printf("Senha do perfil da aplicação gerada e gravada em %s\n", sys::settingsFile().toLocal8Bit().constData());
                // Either bit is enough for the warning, so a file readable by its group alone is
                // reported too. It is only a warning and the creation goes on.
                if (QFile::permissions(sys::settingsFile()) & (QFile::ReadGroup | QFile::ReadOther))
                    std::fprintf(stderr, "novra_host: aviso: %s guarda senhas e pode ser lido por outros usuários; deixe-o legível só pelo dono (chmod 600)\n",
                                 sys::settingsFile().toLocal8Bit().constData());
            }
            // The login of the settings becomes a user of the new database, so the same file
            // serves for the first normal run.
            options.users = {{config.userName, config.password}};
            options.demoData = parser.isSet(createDemo);
            if (config.driver == QLatin1String("POSTGRES")) {
                const server::AdminLogin admin{parser.value(adminUser), adminPassword(parser.value(adminPasswordFile))};
                try {
                    server::setUpPgDatabase(pg::parseServerName(config.serverName), admin, options);
                } catch (const Exception &e) {
                    const auto *database = dynamic_cast<const EDatabaseError *>(&e);
                    if (database && database->ErrorCode() == 1017)
                        return fail(StartupError{QStringLiteral("Usuário ou senha do administrador do PostgreSQL inválidos (%1).").arg(admin.user),
                                                 QStringLiteral("administrator login %1 refused: %2").arg(admin.user, e.Message())});
                    return fail(StartupError{QStringLiteral("O banco de dados não foi criado; o servidor ficou como estava.\n%1").arg(e.Message().section(QLatin1Char('\n'), 0, 0)),
                                             e.Message()});
                }
                std::printf("Banco de dados criado no servidor PostgreSQL: %s\n", config.serverName.toLocal8Bit().constData());
                return 0;
            }
            // Taken once and used for keeping the files, for putting them back and for the
            // message. A second reading of the clock could give another name, and the kept files
            // wouldn't be found.
            const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            const QStringList kept = keepOldDatabase(config.serverName, stamp);
            try {
                server::createDatabase(config.serverName, options);
            } catch (...) {
                // The half-made files go first, because rename won't overwrite them and the old
                // files couldn't return to their names. The exception is then passed on to main's
                // outer handler, which reports it.
                removeDatabaseFiles(config.serverName);
                for (const QString &f : kept)  // the replaced database is put back as it was
                    QFile::rename(config.serverName + QStringLiteral(".anterior-") + stamp + f.mid(config.serverName.size()), f);
                throw;
            }
            if (!kept.isEmpty())
                std::printf("Banco de dados anterior guardado como %s.anterior-%s\n", config.serverName.toLocal8Bit().constData(), stamp.toLocal8Bit().constData());
            std::printf(options.demoData ? "Banco de demonstração criado: %s\n" : "Banco de dados criado: %s\n", config.serverName.toLocal8Bit().constData());
            return 0;
        }

        if (parser.isSet(abre)) {
            // The host ERP's own screens have the module bound in process: novra_telas, installed
            // beside the host, shows them on the same settings.
            QByteArray programa = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/novra_telas"));
            // The byte arrays are named variables because args holds pointers into them, which
            // must stay valid until execv has taken them. The list ends with a null pointer, as
            // execv requires.
            QByteArray opcao("--settings"), arquivo = QFile::encodeName(sys::settingsFile()), tela = parser.value(abre).toLocal8Bit();
            char *args[] = {programa.data(), opcao.data(), arquivo.data(), tela.data(), nullptr};
            ::execv(programa.constData(), args);
            // A successful execv replaces this process and doesn't return, so this line is reached
            // only on failure, with errno giving the reason.
            return fail(StartupError{QStringLiteral("A tela %1 não pôde ser aberta.").arg(parser.value(abre)),
                                     QStringLiteral("cannot run %1: %2").arg(QFile::decodeName(programa), QString::fromLocal8Bit(std::strerror(errno)))});
        }
        HostSession host(config);
        host.loadModule();
        // Loading and unloading are the whole test: a failure in loadModule throws and ends in the
        // handlers below with exit code 1, so the message stands for success.
        if (parser.isSet(check)) {
            host.unloadModule();
            std::printf("Módulo carregado, sessão entregue e módulo descarregado.\n");
            return 0;
        }
        if (parser.isSet(nfse)) {
            // The host's service invoices, given by their note ids: the workspace shows them modally.
            std::vector<double> notas;
            // Empty parts are skipped and blanks trimmed: "12, 15,,18" gives 12, 15 and 18. One
            // part that isn't a number stops the run before the module is called.
            for (const QString &n : parser.value(nfse).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                notas.push_back(n.trimmed().toDouble(&ok));
                if (!ok)
                    return fail(QStringLiteral("--nfse: %1 não é o número de uma nota").arg(n));
            }
            // The symbol carries no type, so this cast has to match the exported function's
            // signature exactly; the compiler can't check it.
            auto *abre = reinterpret_cast<void (*)(void *, const double *, int)>(host.symbol("executa_nfse"));
            if (!abre)
                return fail(QStringLiteral("O módulo não exporta executa_nfse"));
            // The ids are passed as a pointer and a count into the vector, which lives until the
            // call returns. The module is unloaded only after that.
            abre(nullptr, notas.data(), int(notas.size()));
            host.unloadModule();
            return 0;
        }
        if (parser.isSet(devolucao)) {
            // The host's return screen for one returned order of company 1, its items as returned.
            auto *tela = new TF_DevolucaoMercadoria();
            tela->setAttribute(Qt::WA_DeleteOnClose);
            tela->PreparaPedido(parser.value(devolucao).toDouble());
            auto *abre = reinterpret_cast<void (*)(void *, void *)>(host.symbol("executa_devolucao"));
            if (!abre)
                return fail(QStringLiteral("O módulo não exporta executa_devolucao"));
            // The pointers are captured by value, since abre goes out of scope at the end of this
            // block while the button may be pressed much later. The callback is stored in the
            // screen itself, so tela is valid whenever it runs.
            tela->AbreAssistente = [abre, tela] { abre(nullptr, tela); };
            tela->Show();
        } else {
            host.openBilling(parser.isSet(modal));
        }
        // Finds the window whichever branch opened it. If several are visible the last in the list
        // is taken; if none is, as when a modal workspace has already been closed, there is
        // nothing to wait for.
        QWidget *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown = w;
        if (!shown) {
            std::printf("Módulo ligado à sessão; nenhuma janela aberta.\n");
            return 0;
        }
        if (parser.isSet(screenshot)) {
            // The picture shows every state, as a user ticking the state boxes would see it.
            for (const char *box : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
                if (auto *b = shown->findChild<QCheckBox *>(QLatin1String(box)))
                    b->setChecked(true);
            // Lets the changes set off by the boxes be handled and painted before the window is
            // grabbed.
            QApplication::processEvents();
            const bool ok = shown->grab().save(parser.value(screenshot), "PNG");
            // Unloaded only after the picture is taken, as the window's code may belong to the
            // module. A failed save gives exit code 1.
            host.unloadModule();
            return ok ? 0 : fail(QStringLiteral("could not write %1").arg(parser.value(screenshot)));
        }
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            // Nobody can see or close an offscreen window: report and leave instead of waiting.
            std::printf("Área de faturamento aberta sem tela (plataforma offscreen); nada a exibir.\n");
            host.unloadModule();
            return 0;
        }
        QApplication::setQuitOnLastWindowClosed(true);
        // Runs until the last window is closed. The module must stay loaded for as long as its
        // windows can receive events, so it is unloaded after the loop, and the loop's result
        // becomes the exit code.
        const int rc = app.exec();
        host.unloadModule();
        return rc;
    } catch (const Exception &e) {
        // The program's own exceptions are caught first because their text is already a QString.
        // Others give bytes, which are read in the local encoding. Both go through describe, so
        // the user sees plain words in either case.
        return fail(describe(e.Message()));
    } catch (const std::exception &e) {
        return fail(describe(QString::fromLocal8Bit(e.what())));
    }
}
