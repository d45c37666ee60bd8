// Runs a piece of a test in a child process with a deadline, for work that might never return
// (a read that waits on a named pipe, a read of a device without end): a child that has not
// ended by the deadline is killed and the run fails, instead of the whole test program hanging.
// The child is a copy of the test program at the moment of the call; it reports by the text it
// returns ("" for success). Call it from a test before anything starts threads of its own.
#pragma once

#include "support/Deadline.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace childrun {

// Success when body returned "" within limitMs (raised to the tests' deadline, see Deadline.h);
// otherwise what it said, or that it never ended.
inline ::testing::AssertionResult Within(int limitMs, const std::function<QString()>& body)
{
    limitMs = testwait::DeadlineMs(limitMs);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return ::testing::AssertionFailure() << "no pipe for the child";
    const pid_t pid = ::fork();
    if (pid < 0)
        return ::testing::AssertionFailure() << "no child process";
    if (pid == 0) {
        ::close(pipeFds[0]);
        const QByteArray said = body().toUtf8();
        ssize_t done = 0;
        while (done < said.size()) {
            const ssize_t n = ::write(pipeFds[1], said.constData() + done, size_t(said.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(said.isEmpty() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    const QDeadlineTimer deadline(limitMs);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && !deadline.hasExpired())
        QThread::msleep(5);
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ::close(pipeFds[0]);
        return ::testing::AssertionFailure() << "still running after " << limitMs << " ms: it hangs";
    }
    QByteArray said;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, int(n));
    ::close(pipeFds[0]);
    if (!WIFEXITED(status))
        return ::testing::AssertionFailure() << "the child ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) != 0 || !said.isEmpty())
        return ::testing::AssertionFailure() << said.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace childrun
