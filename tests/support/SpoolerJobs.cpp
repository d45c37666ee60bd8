/*
 * Drives the print system through its command-line tools and its files on disk, and turns what
 * they give into jobs, paths and reasons. Job listings and purges go through ipptool requests; the
 * output folder comes from the queue's device address and the backend's settings file. Waiting and
 * removal both match jobs by exact title and PDF files by a marker in the name, polling until the
 * jobs are finished. The queue probe joins these steps: it prints a page, waits for its file, then
 * purges what it left. Its answers are the only state kept between calls.
 */
#include "support/SpoolerJobs.h"

#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <map>

#include <pwd.h>
#include <unistd.h>

namespace spooler {

namespace {

// Gives the program's standard output only. The exit code is not looked at, so a tool that reports
// an error yields whatever it printed, and one that cannot start yields an empty string.
QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed locale keeps the tools' words untranslated, which the parsing of job states relies
    // on, and makes their output the UTF-8 decoded below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    // The spooler answers slowly on a loaded machine; a request that gets no answer at all
    // counts as an empty one.
    if (!p.waitForFinished(testwait::DeadlineMs(120000))) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The spooler's host part of an ipp: address: the one CUPS_SERVER names (a socket path or
// host[:port]), as the print system's own clients and the program take it, else this machine.
QString ServerHost()
{
    QString server = qEnvironmentVariable("CUPS_SERVER").trimmed();
    if (server.isEmpty())
        return QStringLiteral("localhost");
    // A socket path has to be escaped to stand as the host of an address: /run/cups.sock becomes
    // %2Frun%2Fcups.sock.
    if (server.startsWith(QLatin1Char('/')))
        return QString::fromLatin1(QUrl::toPercentEncoding(server));
    // The variable may carry a protocol version after the host, which is no part of an address:
    // host:631/version=1.1 gives host:631.
    const int version = server.indexOf(QLatin1String("/version="));
    return version < 0 ? server : server.left(version);
}

// Runs one ipptool request file against the queue, with `vars` as its -d variables.
QString Ipp(const QString& queue, const char* request, const QStringList& vars)
{
    // The folder and the request file in it go when this function returns, which is after Run has
    // waited for ipptool to end.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("request.test"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(request);
    // Closing flushes the request to disk before ipptool opens it.
    f.close();
    QStringList args{QStringLiteral("-c")};
    const passwd* pw = getpwuid(getuid());
    args << QStringLiteral("-d") << QStringLiteral("user=%1").arg(QString::fromLocal8Bit(pw ? pw->pw_name : "root"));
    for (const QString& v : vars)
        args << QStringLiteral("-d") << v;
    // Both values go into one arg call on purpose. An escaped socket path holds %2F, and a second,
    // chained arg call would take that %2 for a place marker and put the queue name there.
    args << QStringLiteral("ipp://%1/printers/%2").arg(ServerHost(), queue) << file;
    return Run(QStringLiteral("ipptool"), args);
}

// $uri is the address ipptool is started with, $user the variable Ipp defines. The order of the
// DISPLAY lines is the column order Jobs reads, so the two change together; asking for all jobs
// brings in the finished ones, which the waits need to see.
const char kGetJobs[] = R"({
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name $user
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id,job-state,job-name
  DISPLAY job-id
  DISPLAY job-state
  DISPLAY job-name
}
)";

// Cancel-Job with purge-job also takes a finished job's files and history away.
const char kPurgeJob[] = R"({
  OPERATION Cancel-Job
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id $job
  ATTR name requesting-user-name $user
  ATTR boolean purge-job true
}
)";

// The home folder comes from the account database, not from the HOME variable, so a test that
// changes its environment does not move the folder looked in.
QString UserHome()
{
    const passwd* pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : "");
}

QString UserName()
{
    const passwd* pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw ? pw->pw_name : "");
}

} // namespace

// A failed request gives no lines and so no jobs; callers cannot tell that from an empty queue.
std::vector<Job> Jobs(const QString& queue)
{
    std::vector<Job> jobs;
    const QStringList lines = Ipp(queue, kGetJobs, {}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line names the columns: job-id,job-state,job-name (the title may hold commas).
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Only the first two commas split the line. For 12,completed,"a,b" they stand at 2 and 12,
        // giving id 12, the nine letters of completed, and the title a,b once its quotes are taken
        // off.
        const int a = line.indexOf(QLatin1Char(','));
        const int b = a < 0 ? -1 : line.indexOf(QLatin1Char(','), a + 1);
        if (b < 0)
            continue;
        Job job;
        job.id = line.left(a).toInt();
        const QString state = line.mid(a + 1, b - a - 1);
        // The state may come as a word or as its IPP number. A word turns into 0 as a number, so
        // the two tests do not disturb each other; 7, 8 and 9 are cancelled, aborted and
        // completed.
        job.completed = state == QLatin1String("completed") || state.toInt() == 9;
        job.finished = state == QLatin1String("completed") || state == QLatin1String("canceled")
            || state == QLatin1String("aborted") || state.toInt() >= 7;
        job.title = line.mid(b + 1);
        if (job.title.size() >= 2 && job.title.startsWith(QLatin1Char('"')) && job.title.endsWith(QLatin1Char('"')))
            job.title = job.title.mid(1, job.title.size() - 2);
        // An id that is not a number reads as 0, which drops the line.
        if (job.id > 0)
            jobs.push_back(job);
    }
    return jobs;
}

QString OutputFolder(const QString& queue)
{
    // "device for lupoka-pdf: cups-pdf:/lupoka": the instance names the backend's settings file.
    const QString device = Run(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue}).trimmed();
    const int at = device.indexOf(QLatin1String("cups-pdf:/"));
    if (at < 0)
        return QString();
    // The prefix is 10 characters long. Nothing after it means the backend's default instance,
    // whose settings file has no suffix.
    const QString instance = device.mid(at + 10).trimmed();
    QFile conf(instance.isEmpty() ? QStringLiteral("/etc/cups/cups-pdf.conf")
                                  : QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance));
    // This stays the answer when the settings file cannot be read or has no Out line.
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    if (conf.open(QIODevice::ReadOnly)) {
        QTextStream in(&conf);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // The trailing space keeps other settings that begin with Out from matching. When
            // several lines match, the last one counts.
            if (line.startsWith(QLatin1String("Out ")))
                out = line.mid(4).trimmed();
        }
    }
    out.replace(QLatin1String("${HOME}"), UserHome());
    out.replace(QLatin1String("${USER}"), UserName());
    return out;
}

QStringList OutputFiles(const QString& queue, const QString& fileMarker, const QString& alsoFolder)
{
    QStringList files;
    // An empty marker would match every PDF in the folder, and PurgeJobsTitled deletes what is
    // returned here.
    if (fileMarker.isEmpty())
        return files;
    QStringList folders{OutputFolder(queue)};
    // The same folder listed twice would give each file twice, and WaitForPrinted and the probe
    // both test for exactly one file.
    if (!alsoFolder.isEmpty() && alsoFolder != folders.first())
        folders << alsoFolder;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir out(folder);
        for (const QString& name : out.entryList({QStringLiteral("*%1*.pdf").arg(fileMarker)}, QDir::Files))
            files << out.filePath(name);
    }
    return files;
}

QStringList SentDocuments(const QString& queue, const QString& title)
{
    QStringList documents;
    const QString socket = qEnvironmentVariable("CUPS_SERVER");
    // Only a socket path tells where the spool folder is; a host name or an unset variable ends
    // here.
    if (!socket.startsWith(QLatin1Char('/')))
        return documents;
    // A job's control file holds its attributes as the IPP request gave them: the title as
    // "job-name" with its two-byte length, the queue in the printer's address. (The spooler does
    // not list a finished job's title every time it is asked.)
    const QByteArray name = title.toUtf8();
    // The length goes in high byte first: a title of 300 bytes gives 0x01 0x2C. It also keeps a
    // title from matching a longer one that merely begins with it.
    QByteArray attribute("job-name");
    attribute += char((name.size() >> 8) & 0xff);
    attribute += char(name.size() & 0xff);
    attribute += name;
    const QByteArray printer = "/printers/" + queue.toUtf8();
    const QDir spool(QFileInfo(socket).absolutePath() + QStringLiteral("/spool"));
    const QRegularExpression control(QStringLiteral("^c([0-9]{5,})$"));
    QStringList controls = spool.entryList(QDir::Files, QDir::Name);
    for (const QString& entry : controls) {
        const QRegularExpressionMatch m = control.match(entry);
        if (!m.hasMatch())
            continue;
        QFile file(spool.filePath(entry));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray held = file.readAll();
        // The number is reused as text, leading zeros included: c00012 leads to d00012-001, the
        // job's first document.
        const QString document = spool.filePath(QStringLiteral("d%1-001").arg(m.captured(1)));
        if (held.contains(attribute) && held.contains(printer) && QFileInfo::exists(document))
            documents << document;
    }
    return documents;
}

Printed WaitForPrinted(const QString& queue, const QString& title, const QString& fileMarker,
                       const QString& alsoFolder, int waitMs)
{
    waitMs = testwait::DeadlineMs(waitMs);
    Printed seen;
    QElapsedTimer clock;
    clock.start();
    // No file has this size, so a file seen for the first time cannot pass as unchanged.
    qint64 lastSize = -1;
    for (;;) {
        seen.jobs.clear();
        bool finished = true;
        for (const Job& job : Jobs(queue))
            if (job.title == title) {
                seen.jobs.push_back(job);
                finished = finished && job.finished;
            }
        seen.files = OutputFiles(queue, fileMarker, alsoFolder);
        // With no matching job, finished is still true from its start value, so the list must be
        // checked as well.
        if (!seen.jobs.empty() && finished)
            return seen;
        if (seen.jobs.empty() && seen.files.size() == 1) {
            // The job's history went (purged or expired) but its file is there: done once the
            // file holds still between two looks.
            const qint64 size = QFileInfo(seen.files.first()).size();
            if (size > 0 && size == lastSize)
                return seen;
            lastSize = size;
        } else {
            lastSize = -1;
        }
        // The limit is tested after a look, so even a wait of 0 examines the queue once. What that
        // last look saw is returned with the flag set.
        if (clock.elapsed() >= waitMs) {
            seen.timedOut = true;
            return seen;
        }
        QThread::msleep(200);
    }
}

namespace {

// RemoveJobsTitled with the wait for running jobs as given, none for 0.
int PurgeJobsTitled(const QString& queue, const QString& title, const QString& fileMarker,
                    const QString& alsoFolder, int waitMs)
{
    std::vector<int> ids;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Only the ids of the latest look are kept, so a job that has left the list meanwhile is
        // neither purged nor counted.
        ids.clear();
        bool running = false;
        for (const Job& job : Jobs(queue))
            if (job.title == title) {
                ids.push_back(job.id);
                running = running || !job.finished;
            }
        // Running out of time does not spare the jobs: those still unfinished are purged too.
        if (!running || clock.elapsed() >= waitMs)
            break;
        QThread::msleep(200);
    }
    for (int id : ids)
        Ipp(queue, kPurgeJob, {QStringLiteral("job=%1").arg(id)});
    // Files go after the jobs, so that a job cancelled while running is stopped before its output
    // is looked for.
    for (const QString& file : OutputFiles(queue, fileMarker, alsoFolder))
        QFile::remove(file);
    return int(ids.size());
}

} // namespace

int RemoveJobsTitled(const QString& queue, const QString& title, const QString& fileMarker,
                     const QString& alsoFolder, int waitMs)
{
    return PurgeJobsTitled(queue, title, fileMarker, alsoFolder, testwait::DeadlineMs(waitMs));
}

QString QueueCannotPrint(const QString& queue)
{
    // Kept for the life of the process, failures included, so a queue repaired during the run
    // still gives its first answer.
    static std::map<QString, QString> known;   // the answer for each queue probed
    const auto found = known.find(queue);
    if (found != known.end())
        return found->second;
    // This makes an empty entry, which already means that the queue prints. The reference stays
    // valid when other queues are added, as std::map does not move its elements.
    QString& answer = known[queue];

    const QString folder = OutputFolder(queue);
    if (folder.isEmpty())
        return answer = QStringLiteral("the queue writes through no PDF backend of this machine");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("probe.ps"));
    QFile ps(file);
    if (!dir.isValid() || !ps.open(QIODevice::WriteOnly))
        return answer = QStringLiteral("no temporary file for the test job");
    ps.write("%!PS\n72 72 moveto 144 144 lineto stroke showpage\n");
    ps.close();

    // The process id keeps test programs running side by side from taking each other's probe.
    // Being plain letters and digits, the title can also serve as the file marker.
    const QString title = QStringLiteral("lupokaprobe%1").arg(QCoreApplication::applicationPid());
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-t"), title, file});
    if (!lp.waitForFinished(testwait::DeadlineMs(30000)) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        lp.kill();
        return answer = QStringLiteral("lp refused the test job: ")
            + QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    }
    const int probeMs = testwait::DeadlineMs(kProbeWaitMs);
    const Printed seen = WaitForPrinted(queue, title, title, QString(), probeMs);
    QString state;
    for (const Job& job : seen.jobs)
        state += job.completed ? QStringLiteral(" completed") : job.finished ? QStringLiteral(" aborted or cancelled")
                                                                            : QStringLiteral(" pending");
    // The file decides, not the job state: one PDF counts as success even if the wait ran out.
    if (seen.files.size() != 1) {
        const QString printer = Run(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}).simplified();
        answer = QStringLiteral("a one-page test job gave %1 PDF files in %2%3 (job:%4; %5)")
                     .arg(seen.files.size())
                     .arg(folder, seen.timedOut ? QStringLiteral(" within %1 s").arg(probeMs / 1000) : QString(),
                          state.isEmpty() ? QStringLiteral(" none seen") : state, printer);
    }
    // A probe job still held means a queue that cannot print: it is purged at once.
    PurgeJobsTitled(queue, title, title, QString(), 0);
    return answer;
}

bool SetQueueStopped(const QString& queue, bool stopped, const QString& reason)
{
    QStringList args;
    // Only cupsdisable is given a reason here; one passed when resuming is ignored.
    if (stopped && !reason.isEmpty())
        args << QStringLiteral("-r") << reason;
    args << queue;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(stopped ? QStringLiteral("cupsdisable") : QStringLiteral("cupsenable"), args);
    if (!p.waitForFinished(testwait::DeadlineMs(120000))) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    // True means the tool ended normally with code 0; the queue's state is not asked for
    // afterwards.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace spooler
