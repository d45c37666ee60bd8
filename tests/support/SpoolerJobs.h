// The test print queue of the spooler, for tests that print through it: its jobs, the folder it
// writes its PDF files into, and the removal of what a test printed (jobs, their spool files and
// history, and their PDF files).
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace spooler {

// The PDF queue that scripts/start-print-spooler.sh sets up.
inline const char* const kTestQueue = "lupoka-pdf";
// Its queue that accepts no jobs, and the reason the spooler gives for it (UTF-8).
inline const char* const kRefusingQueue = "lupoka-reject";
inline const char* const kRefusalReason = "テストのため受付を停止しています";
// Its queue that is stopped (it takes jobs and holds them until it is resumed), and the reason
// the spooler gives for it (UTF-8).
inline const char* const kStoppedQueue = "lupoka-stopped";
inline const char* const kStopReason = "テストのため停止しています";
// Its queue whose driver has a photo printer's papers as well: Postcard (100 x 148 mm) and L size
// (3.5 x 5 in). It writes into the PDF queue's folder.
inline const char* const kPhotoQueue = "lupoka-photo";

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
// The PDF files in the queue's output folder, and in alsoFolder when given (where the queue wrote
// before another test run pointed it elsewhere), whose names hold `fileMarker` (ASCII, for the
// backend writes other characters as escapes), as absolute paths.
QStringList OutputFiles(const QString& queue, const QString& fileMarker, const QString& alsoFolder = QString());

// The documents the program handed the spooler for the jobs titled `title` (the spooler keeps
// them in its state folder beside its socket, CUPS_SERVER, for a day after printing), as
// absolute paths in job order; empty where the spooler is not the tests' own.
QStringList SentDocuments(const QString& queue, const QString& title);

// What a wait for a printed job saw: the jobs titled so (all finished unless the wait ran out),
// and the queue's files that hold the marker.
struct Printed {
    std::vector<Job> jobs;
    QStringList files;
    bool timedOut = false;
};
// Waits, up to waitMs (scaled as every wait of the kit, see WaitUntil.h), until a job titled
// `title` has reached the spooler and every such job has finished, or, where the spooler no
// longer lists it, until its file has stopped growing. A loaded machine can hold a job back for
// tens of seconds: the limit is generous and the wait ends as soon as the job is done.
Printed WaitForPrinted(const QString& queue, const QString& title, const QString& fileMarker,
                       const QString& alsoFolder = QString(), int waitMs = 180000);

// Waits (up to waitMs, scaled) until every job titled `title` has finished, then purges them from the
// spooler and removes the PDF files whose names hold `fileMarker` (see OutputFiles). Gives the
// number of jobs removed.
int RemoveJobsTitled(const QString& queue, const QString& title, const QString& fileMarker,
                     const QString& alsoFolder = QString(), int waitMs = 120000);

// How long a one-page test job may take before the queue counts as one that cannot print
// (scaled).
inline constexpr int kProbeWaitMs = 45000;
// Sends a one-page test job through the queue, once per queue and process, and gives why no PDF
// file came out of it (with what the spooler says of the job and the queue), or empty when it did.
QString QueueCannotPrint(const QString& queue);

// Stops the queue, giving `reason`, or resumes it; false when the spooler would not.
bool SetQueueStopped(const QString& queue, bool stopped, const QString& reason = QString());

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
