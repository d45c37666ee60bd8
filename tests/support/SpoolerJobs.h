// The test print queue of the spooler, for tests that print through it: its jobs, the folder it
// writes its PDF files into, and the removal of what a test printed (jobs, their spool files and
// history, and their PDF files).
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace spooler {

// The PDF queue that scripts/start-print-spooler.sh sets up.
inline const char* const kTestQueue = "lupoka-pdf";

struct Job {
    int id = 0;
    QString title;
    bool finished = false;    // completed, cancelled or aborted
    bool completed = false;   // printed to the end
};

// Every job the queue holds, in any state; empty when there is no such queue or no ipptool.
std::vector<Job> Jobs(const QString& queue);
// The folder the queue's PDF backend writes into (its "Out" setting), or empty when unknown.
QString OutputFolder(const QString& queue);
// Waits (up to waitMs) until every job titled `title` has finished, then purges them from the
// spooler and removes the queue's PDF files whose names hold `fileMarker` (ASCII, for the
// backend writes other characters as escapes). Gives the number of jobs removed.
// Files are looked for in the queue's folder and, when given, in alsoFolder (where the queue
// wrote before another test run pointed it elsewhere).
int RemoveJobsTitled(const QString& queue, const QString& title, const QString& fileMarker,
                     const QString& alsoFolder = QString(), int waitMs = 30000);

// Removes, when it goes, what the test printed under `title` (see RemoveJobsTitled), so a
// failed assertion leaves nothing behind either.
class PrintedJobsGuard {
public:
    PrintedJobsGuard(QString queue, QString title, QString fileMarker)
        : m_queue(std::move(queue)), m_title(std::move(title)), m_marker(std::move(fileMarker)),
          m_folder(OutputFolder(m_queue)) {}
    ~PrintedJobsGuard() { RemoveJobsTitled(m_queue, m_title, m_marker, m_folder); }
    PrintedJobsGuard(const PrintedJobsGuard&) = delete;
    PrintedJobsGuard& operator=(const PrintedJobsGuard&) = delete;

private:
    QString m_queue, m_title, m_marker, m_folder;
};

} // namespace spooler
