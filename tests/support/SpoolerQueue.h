// One test's printing through the test print queue: while it lives the application's printer is
// the queue (the printer before it comes back with RestorePrinter or at the end), and what the
// test printed under its title is removed when it goes.
#pragma once

#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "support/PdfReadBack.h"
#include "support/SpoolerJobs.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace spooler {

class QueueSession {
public:
    // titleStem: ASCII; the process id is added, so parallel runs keep their jobs apart.
    explicit QueueSession(const char* titleStem) : QueueSession(titleStem, kTestQueue) {}
    // The same through another of the spooler's queues (UTF-8 name).
    QueueSession(const char* titleStem, const char* queueName)
        : queue(QString::fromUtf8(queueName)),
          title(QString::fromUtf8(titleStem) + QString::number(QCoreApplication::applicationPid()))
    {
        auto backend = std::make_unique<QtPrinterBackend>();
        if (!backend->HasPrinter() || !backend->SelectPrinter(queueName))
            return;
        // A queue that takes jobs but writes no file would hold every test for minutes.
        m_cannotPrint = QueueCannotPrint(queue);
        if (!m_cannotPrint.isEmpty())
            return;
        folder = OutputFolder(queue);
        m_previous = SetPrinterBackend(std::move(backend));
        m_cleanup = std::make_unique<PrintedJobsGuard>(queue, title, title);
    }
    ~QueueSession() { RestorePrinter(); }
    QueueSession(const QueueSession&) = delete;
    QueueSession& operator=(const QueueSession&) = delete;

    // False where the spooler has no test queue, or one that cannot print: the test is skipped,
    // saying why.
    bool Ready() const { return m_cleanup != nullptr; }
    std::string WhyNotReady() const
    {
        if (!m_cannotPrint.isEmpty())
            return "the test print queue cannot print: " + m_cannotPrint.toStdString();
        return "the test print queue is not set up";
    }
    void RestorePrinter()
    {
        if (m_previous)
            SetPrinterBackend(std::move(m_previous));
    }

    // Waits for the jobs printed under the title and gives the one PDF file the queue wrote for
    // them; empty where it cannot be read here (no poppler, or another run took the queue's
    // folder meanwhile). A wait that runs out, or other than one file, fails the test.
    QString WaitForOnePdf() const
    {
        const Printed result = WaitForPrinted(queue, title, title, folder);
        if (result.timedOut) {
            ADD_FAILURE() << "jobs seen: " << result.jobs.size() << ", files: " << result.files.size();
            return QString();
        }
        if (!pdfreadback::PopplerAvailable() || OutputFolder(queue) != folder)
            return QString();
        const QStringList files = QDir(folder).entryList({QStringLiteral("*%1*.pdf").arg(title)}, QDir::Files);
        if (files.size() != 1) {
            ADD_FAILURE() << "PDF files of the run: " << files.size();
            return QString();
        }
        return QDir(folder).filePath(files.first());
    }

    const QString queue;
    QString folder;   // where the queue writes its PDF files
    const QString title;

private:
    std::unique_ptr<PrinterBackend> m_previous;
    std::unique_ptr<PrintedJobsGuard> m_cleanup;
    QString m_cannotPrint;
};

} // namespace spooler
