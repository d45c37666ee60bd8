#include "support/SpoolerJobs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace spooler {

namespace {

QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs one ipptool request file against the queue, with `vars` as its -d variables.
QString Ipp(const QString& queue, const char* request, const QStringList& vars)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("request.test"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(request);
    f.close();
    QStringList args{QStringLiteral("-c")};
    const passwd* pw = getpwuid(getuid());
    args << QStringLiteral("-d") << QStringLiteral("user=%1").arg(QString::fromLocal8Bit(pw ? pw->pw_name : "root"));
    for (const QString& v : vars)
        args << QStringLiteral("-d") << v;
    args << QStringLiteral("ipp://localhost/printers/%1").arg(queue) << file;
    return Run(QStringLiteral("ipptool"), args);
}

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

std::vector<Job> Jobs(const QString& queue)
{
    std::vector<Job> jobs;
    const QStringList lines = Ipp(queue, kGetJobs, {}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line names the columns: job-id,job-state,job-name (the title may hold commas).
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int a = line.indexOf(QLatin1Char(','));
        const int b = a < 0 ? -1 : line.indexOf(QLatin1Char(','), a + 1);
        if (b < 0)
            continue;
        Job job;
        job.id = line.left(a).toInt();
        const QString state = line.mid(a + 1, b - a - 1);
        job.completed = state == QLatin1String("completed") || state.toInt() == 9;
        job.finished = state == QLatin1String("completed") || state == QLatin1String("canceled")
            || state == QLatin1String("aborted") || state.toInt() >= 7;
        job.title = line.mid(b + 1);
        if (job.title.size() >= 2 && job.title.startsWith(QLatin1Char('"')) && job.title.endsWith(QLatin1Char('"')))
            job.title = job.title.mid(1, job.title.size() - 2);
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
    const QString instance = device.mid(at + 10).trimmed();
    QFile conf(instance.isEmpty() ? QStringLiteral("/etc/cups/cups-pdf.conf")
                                  : QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance));
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    if (conf.open(QIODevice::ReadOnly)) {
        QTextStream in(&conf);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.startsWith(QLatin1String("Out ")))
                out = line.mid(4).trimmed();
        }
    }
    out.replace(QLatin1String("${HOME}"), UserHome());
    out.replace(QLatin1String("${USER}"), UserName());
    return out;
}

int RemoveJobsTitled(const QString& queue, const QString& title, const QString& fileMarker,
                     const QString& alsoFolder, int waitMs)
{
    std::vector<int> ids;
    for (int waited = 0;; waited += 100) {
        ids.clear();
        bool running = false;
        for (const Job& job : Jobs(queue))
            if (job.title == title) {
                ids.push_back(job.id);
                running = running || !job.finished;
            }
        if (!running || waited >= waitMs)
            break;
        QThread::msleep(100);
    }
    for (int id : ids)
        Ipp(queue, kPurgeJob, {QStringLiteral("job=%1").arg(id)});
    if (!fileMarker.isEmpty()) {
        for (const QString& folder : {OutputFolder(queue), alsoFolder}) {
            if (folder.isEmpty())
                continue;
            QDir out(folder);
            for (const QString& name : out.entryList({QStringLiteral("*%1*").arg(fileMarker)}, QDir::Files))
                out.remove(name);
        }
    }
    return int(ids.size());
}

} // namespace spooler
