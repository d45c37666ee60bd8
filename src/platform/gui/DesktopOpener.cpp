#include "platform/gui/DesktopOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Polls the started opener. Within the watch its exit tells success or failure; afterwards it
// is only reaped when it ends, so that it leaves no zombie. The program is its parent but does
// not own it: when the program ends first, the opener and its viewer go on.
void WatchOpener(pid_t pid, std::function<void()> onFailure, int nWatchMs)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QElapsedTimer clock;
    clock.start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() mutable {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        const bool watching = clock.elapsed() < nWatchMs;
        if (r == 0) {
            if (!watching && timer->interval() < 1000)
                timer->setInterval(1000);
            return;
        }
        // Ended (or, r < 0, no longer ours to wait for: its end is unknown, not a failure). Stop
        // first: the failure's message runs an event loop in which this timer must not fire.
        timer->stop();
        timer->deleteLater();
        const bool failed = r > 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0);
        if (watching && failed && onFailure)
            onFailure();
    });
    timer->start();
}

} // namespace

QString DesktopOpenerPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

bool OpenWithDesktop(const QUrl& url, std::function<void()> onFailure, int nWatchMs)
{
    const QString opener = DesktopOpenerPath();
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // The address as Qt hands it to xdg-open: encoded, so that any file name passes unchanged.
    QByteArray program = QFile::encodeName(opener);
    QByteArray target = url.toEncoded();
    char* argv[] = {program.data(), target.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: a signal to the program's process group does not reach the viewer.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.constData(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    WatchOpener(pid, std::move(onFailure), nWatchMs);
    return true;
}

DesktopViewer DesktopViewerFor(const QString& mimeType, int nDeadlineMs)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty() || mimeType.isEmpty())
        return DesktopViewer::Unknown;
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType}, QIODevice::ReadOnly);
    if (!process.waitForStarted(nDeadlineMs))
        return DesktopViewer::Unknown;
    const int left = nDeadlineMs - static_cast<int>(clock.elapsed());
    if (left <= 0 || !process.waitForFinished(left)) {
        process.kill();
        process.waitForFinished(1000);
        return DesktopViewer::Unknown;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return DesktopViewer::Unknown;
    return process.readAllStandardOutput().trimmed().isEmpty() ? DesktopViewer::None : DesktopViewer::Registered;
}
