/*
 * Drives one LibreOffice process through a Python helper, trading single lines of JSON over its
 * standard input and output. start() writes the helper script into a temporary folder, launches it
 * and reads a greeting; after that the document operations build a command, send it with request()
 * and let answer() turn a refusal into an exception. Calls block and go one at a time, so the next
 * line read belongs to the last command written. quit() ends the process before it removes the
 * folder.
 */
#include "office/OfficeSuite.h"
#include "OfficeScript.h"

#include "db/DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace office {

namespace {

// The bridge belongs to the system's Python, whatever python3 comes first on the path.
const QString kPython = QStringLiteral("/usr/bin/python3");

QString soffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

// The helper gets this as 120 seconds on its command line, while start() waits 130 for the
// greeting, which leaves time to read an error sent at the limit.
constexpr int kStartMs = 120000;
constexpr int kRequestMs = 120000;

}  // namespace

bool installed()
{
    // Checked once per process, a failure included: LibreOffice installed later is noticed only
    // after a restart.
    static const bool ok = [] {
        if (soffice().isEmpty() || !QFileInfo(kPython).isExecutable())
            return false;
        QProcess p;
        p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import uno")});
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }();
    return ok;
}

std::function<void(Suite &, int, const QString &, int)> &Suite::PrinterDevice()
{
    // One hook shared by all suites, returned by reference so that callers can assign to it.
    static std::function<void(Suite &, int, const QString &, int)> device;
    return device;
}

Suite::Suite() = default;

Suite::~Suite()
{
    try {
        quit();
    } catch (...) {
        // A suite that does not answer is killed.
    }
}

bool Suite::running() const { return m_proc && m_proc->state() == QProcess::Running; }

void Suite::start()
{
    // After request() has killed a silent helper, m_proc still exists but running() is false, so
    // start() can launch a new one.
    if (running())
        return;
    if (!installed())
        throw Exception(QStringLiteral("LibreOffice não está instalado."));
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária do LibreOffice."));
    m_script = m_dir->filePath(QStringLiteral("office_uno.py"));
    QFile f(m_script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(kOfficeUnoScript) < 0)
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(m_script));
    f.close();
    m_proc = std::make_unique<QProcess>();
    m_proc->setProcessChannelMode(QProcess::SeparateChannels);
    m_proc->setStandardErrorFile(QProcess::nullDevice());
    m_proc->start(kPython, {m_script, soffice(), QString::number(kStartMs / 1000)});
    if (!m_proc->waitForStarted(30000)) {
        m_proc.reset();
        throw Exception(QStringLiteral("Não foi possível iniciar o LibreOffice."));
    }
    const QJsonObject r = QJsonDocument::fromJson(request(QString(), kStartMs + 10000).toUtf8()).object();
    // A greeting that is not JSON parses to an empty object, so "ok" reads false and the process
    // is killed as for a reported error.
    if (!r.value(QStringLiteral("ok")).toBool()) {
        m_proc->kill();
        m_proc->waitForFinished(5000);
        m_proc.reset();
        throw Exception(QStringLiteral("Não foi possível iniciar o LibreOffice: %1").arg(r.value(QStringLiteral("error")).toString()));
    }
}

// One request line, one answer line; an empty request reads the greeting.
QString Suite::request(const QString &json, int timeoutMs)
{
    if (!running())
        throw Exception(QStringLiteral("O LibreOffice não está em execução."));
    if (!json.isEmpty()) {
        // Compact JSON escapes line breaks inside texts, so the newline added here is the only one
        // in the request.
        m_proc->write(json.toUtf8() + '\n');
        m_proc->waitForBytesWritten(timeoutMs);
    }
    while (!m_proc->canReadLine()) {
        // The limit applies to each wait, not to the whole answer. A silent process is killed
        // because its late line would otherwise be taken for the answer to the next request.
        if (!m_proc->waitForReadyRead(timeoutMs)) {
            m_proc->kill();
            m_proc->waitForFinished(5000);
            throw Exception(QStringLiteral("O LibreOffice não respondeu."));
        }
    }
    return QString::fromUtf8(m_proc->readLine()).trimmed();
}

namespace {

QJsonObject answer(const QString &line)
{
    const QJsonObject r = QJsonDocument::fromJson(line.toUtf8()).object();
    if (!r.value(QStringLiteral("ok")).toBool())
        throw Exception(r.value(QStringLiteral("error")).toString(QStringLiteral("O LibreOffice recusou o pedido.")));
    return r;
}

QString json(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

}  // namespace

int Suite::load(const QString &path, bool hidden)
{
    const QJsonObject r = answer(request(json({{"cmd", "load"}, {"path", QFileInfo(path).absoluteFilePath()}, {"hidden", hidden}}), kRequestMs));
    return r.value(QStringLiteral("doc")).toInt();
}

QList<int> Suite::replaceAll(int doc, const QList<QPair<QString, QString>> &pairs)
{
    QJsonArray a;
    for (const auto &p : pairs)
        a.append(QJsonArray{p.first, p.second});
    const QJsonObject r = answer(request(json({{"cmd", "replace"}, {"doc", doc}, {"pairs", a}}), kRequestMs));
    QList<int> counts;
    for (const QJsonValue &v : r.value(QStringLiteral("counts")).toArray())
        counts << v.toInt();
    return counts;
}

void Suite::print(int doc, const QString &printer, int copies)
{
    // The device gets copies as passed; raising them to at least 1 (0 becomes 1) applies just to
    // the helper's command.
    if (PrinterDevice()) {
        PrinterDevice()(*this, doc, printer, copies);
        return;
    }
    answer(request(json({{"cmd", "print"}, {"doc", doc}, {"printer", printer}, {"copies", std::max(1, copies)}}), kRequestMs));
}

void Suite::exportPdf(int doc, const QString &path)
{
    answer(request(json({{"cmd", "pdf"}, {"doc", doc}, {"path", QFileInfo(path).absoluteFilePath()}}), kRequestMs));
}

void Suite::dispose(int doc) { answer(request(json({{"cmd", "dispose"}, {"doc", doc}}), kRequestMs)); }

void Suite::quit()
{
    if (m_proc) {
        if (running()) {
            // A failed request must not stop the shutdown: the input is still closed, and a
            // process that does not end is killed.
            try {
                request(json({{"cmd", "quit"}}), 30000);
            } catch (...) {
            }
            m_proc->closeWriteChannel();
            if (!m_proc->waitForFinished(30000)) {
                m_proc->kill();
                m_proc->waitForFinished(5000);
            }
        }
        m_proc.reset();
    }
    m_dir.reset();
    m_script.clear();
}

}  // namespace office
