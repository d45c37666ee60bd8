// One test's printing through the test print queue: while it lives the application's printer is
// the queue (the printer before it comes back with RestorePrinter or at the end), and what the
// test printed under its title is removed when it goes.
#pragma once

#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "support/SpoolerJobs.h"

#include <QCoreApplication>

#include <memory>

namespace spooler {

class QueueSession {
public:
    // titleStem: ASCII; the process id is added, so parallel runs keep their jobs apart.
    explicit QueueSession(const char* titleStem)
        : queue(QString::fromUtf8(kTestQueue)),
          title(QString::fromUtf8(titleStem) + QString::number(QCoreApplication::applicationPid()))
    {
        auto backend = std::make_unique<QtPrinterBackend>();
        if (!backend->HasPrinter() || !backend->SelectPrinter(kTestQueue))
            return;
        folder = OutputFolder(queue);
        m_previous = SetPrinterBackend(std::move(backend));
        m_cleanup = std::make_unique<PrintedJobsGuard>(queue, title, title);
    }
    ~QueueSession() { RestorePrinter(); }
    QueueSession(const QueueSession&) = delete;
    QueueSession& operator=(const QueueSession&) = delete;

    // False where the spooler has no test queue: the test is skipped.
    bool Ready() const { return m_cleanup != nullptr; }
    void RestorePrinter()
    {
        if (m_previous)
            SetPrinterBackend(std::move(m_previous));
    }

    const QString queue;
    QString folder;   // where the queue writes its PDF files
    const QString title;

private:
    std::unique_ptr<PrinterBackend> m_previous;
    std::unique_ptr<PrintedJobsGuard> m_cleanup;
};

} // namespace spooler
