/*
 * Makes the session's folder on first demand and builds paths inside it; the mutex covers both
 * check and creation, so threads asking at once share one folder.
 */
#include "sys/TempFiles.h"

#include "db/DatabaseError.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

namespace sys {

namespace {
struct Folder {
    std::mutex lock;
    std::unique_ptr<QTemporaryDir> dir;  // removed with its files when the program ends
};
Folder &folder()
{
    static Folder f;
    return f;
}
}  // namespace

QString privateTempDir()
{
    Folder &f = folder();
    const std::lock_guard<std::mutex> guard(f.lock);
    // Checked at each call, because the folder may be deleted while the program runs. Paths handed
    // out before then still name the old folder.
    if (!f.dir || !f.dir->isValid() || !QDir(f.dir->path()).exists()) {
        f.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/novra-XXXXXX"));
        if (!f.dir->isValid())
            throw Exception(QStringLiteral("Não foi possível criar a pasta temporária da sessão em %1: %2").arg(QDir::tempPath(), f.dir->errorString()));
    }
    return f.dir->path();
}

QString privateTempPath(const QString &name) { return privateTempDir() + QLatin1Char('/') + name; }

}  // namespace sys
