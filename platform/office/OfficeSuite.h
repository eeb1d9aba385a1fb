#pragma once
// The office suite of the document models: a headless LibreOffice driven over UNO by a small
// Python helper of ours (office_uno.py). One Suite is one running LibreOffice with the documents
// it has open; documents are numbered by the suite.
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace office {

// LibreOffice and its Python bridge are installed.
bool installed();

class Suite {
public:
    Suite();
    ~Suite();  // quits the suite when it runs

    // Starts LibreOffice; raises when it cannot be started.
    void start();
    bool running() const;
    // Opens a copy of the file; hidden as for printing.
    int load(const QString &path, bool hidden);
    // Each marker replaced at every occurrence; how often each one was found.
    QList<int> replaceAll(int doc, const QList<QPair<QString, QString>> &pairs);
    // Sets the printer ("Name") and prints ("CopyCount"); through PrinterDevice when one is set.
    void print(int doc, const QString &printer, int copies);
    void exportPdf(int doc, const QString &path);
    void dispose(int doc);
    void quit();

    // When set, what print does instead of the print queue (tests and installations without one).
    static std::function<void(Suite &suite, int doc, const QString &printer, int copies)> &PrinterDevice();

private:
    QString request(const QString &json, int timeoutMs);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_proc;
    QString m_script;
};

}  // namespace office
