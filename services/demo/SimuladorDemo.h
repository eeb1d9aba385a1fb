#pragma once
// The frame the demo's simulator programs share: their command line (the host's settings file, the
// port file, the store), their set-up on the settings file's database reached as the host reaches
// it, and the port written to the port file once the database points at them, so whoever waits on
// that file finds the database ready too.
#include "HostSession.h"
#include "db/DatabaseError.h"
#include "sys/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <memory>

namespace simulador_demo {

// --configuracoes, --porta-arquivo, --arquivo (`loja`: what the store keeps) and the program's own
// options; false (after saying so) when one of the first two is missing. Points the settings at the
// host's settings file.
inline bool leOpcoes(QCoreApplication &app, QCommandLineParser &p, const char *nome, const QString &loja, const QList<QCommandLineOption> &extras = {})
{
    p.addOptions({{QStringLiteral("configuracoes"), QStringLiteral("the host's settings file (its database)"), QStringLiteral("arquivo")},
                  {QStringLiteral("porta-arquivo"), QStringLiteral("file that receives the port"), QStringLiteral("arquivo")},
                  {QStringLiteral("arquivo"), loja, QStringLiteral("arquivo")}});
    p.addOptions(extras);
    p.process(app);
    if (p.value(QStringLiteral("configuracoes")).isEmpty() || p.value(QStringLiteral("porta-arquivo")).isEmpty()) {
        std::fprintf(stderr, "%s: --configuracoes and --porta-arquivo are required\n", nome);
        return false;
    }
    sys::setSettingsFile(QFileInfo(p.value(QStringLiteral("configuracoes"))).absoluteFilePath());
    return true;
}

// Runs the set-up on the host's session and commits what it left open; a failure is said with the
// program's name. The session is closed afterwards: the simulator holds nothing of the database
// while it serves. Returns the port the set-up gives, 0 after a failure.
inline int preparaNoBanco(const char *nome, const std::function<int(db::Connection &)> &prepara)
{
    try {
        auto host = std::make_unique<HostSession>(HostConfig::fromSettings());
        db::Connection &banco = host->database().connection();
        const int porta = prepara(banco);
        if (banco.inTransaction())
            banco.commit();
        return porta;
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s: %s\n", nome, e.Message().toLocal8Bit().constData());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", nome, e.what());
    }
    return 0;
}

// Writes the port to the port file; false when the file cannot be written.
inline bool publicaPorta(const QCommandLineParser &p, int porta)
{
    QFile f(p.value(QStringLiteral("porta-arquivo")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(QByteArray::number(porta) + '\n');
    return true;
}

}  // namespace simulador_demo
