// A stand-in for the desktop's opener: a script named xdg-open, alone on PATH while the object
// lives, that records each argument it is given (one a line) and ends with the given exit code
// after the given pause (kUntilReleased: once the test calls Release). With bInstalled false
// PATH holds no opener at all. AnswerDefaults adds the desktop's query of the program
// registered for a file type (xdg-mime) beside it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstring>

class FakeOpener {
public:
    // The pause that lasts until Release is called.
    static constexpr const char* kUntilReleased = "release";

    explicit FakeOpener(int nExitCode = 0, bool bInstalled = true, const char* pszPause = "0")
        : m_oldPath(qgetenv("PATH"))
    {
        const QString bin = m_dir.path() + "/bin";
        QDir().mkpath(bin);
        m_bin = bin;
        m_record = m_dir.path() + "/opened.txt";
        m_pids = m_dir.path() + "/pids.txt";
        m_release = m_dir.path() + "/release";
        if (bInstalled) {
            QFile script(bin + "/xdg-open");
            if (script.open(QIODevice::WriteOnly)) {
                // Only shell built-ins and absolute paths: PATH holds nothing else. The process
                // id goes down first, so that the test can see the opener end.
                const bool held = std::strcmp(pszPause, kUntilReleased) == 0;
                const QString pause = held ? QString("while [ ! -e '%1' ]; do /bin/sleep 0.05; done\n").arg(m_release)
                                           : QString("[ \"%1\" = 0 ] || /bin/sleep %1\n").arg(QString::fromLatin1(pszPause));
                script.write(QString("#!/bin/sh\necho $$ >> '%1'\nprintf '%s\\n' \"$1\" >> '%2'\n%3exit %4\n")
                                 .arg(m_pids, m_record, pause)
                                 .arg(nExitCode)
                                 .toUtf8());
                script.close();
                script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        }
        qputenv("PATH", QFile::encodeName(bin));
    }
    ~FakeOpener()
    {
        Release();
        qputenv("PATH", m_oldPath);
    }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // Puts an xdg-mime on PATH whose "query default TYPE" prints the desktop file that answers
    // give for TYPE ("TYPE=NAME.desktop"; a type not among them has no program registered) and
    // ends with nExitCode; with nHangSeconds it prints nothing and ends only after that long.
    void AnswerDefaults(const QStringList& answers, int nExitCode = 0, int nHangSeconds = 0)
    {
        QString cases;
        for (const QString& a : answers)
            cases += QString("  '%1') printf '%s\\n' '%2' ;;\n").arg(a.section('=', 0, 0), a.section('=', 1));
        QFile script(m_bin + "/xdg-mime");
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write(QString("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n"
                             "[ %2 = 0 ] || exec /bin/sleep %2\n"
                             "[ \"$1 $2\" = 'query default' ] && case \"$3\" in\n%3esac\nexit %4\n")
                         .arg(m_dir.path() + "/queried.txt")
                         .arg(nHangSeconds)
                         .arg(cases)
                         .arg(nExitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The queries xdg-mime was given so far, their arguments joined by spaces.
    QStringList Queried() const { return ReadLines(m_dir.path() + "/queried.txt"); }

    // The arguments the opener was given so far.
    QStringList Opened() const { return ReadLines(m_record); }

    // Ends the pause of an opener made with kUntilReleased.
    void Release()
    {
        QFile f(m_release);
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.close();
    }

    // Every opener the program started has ended and been reaped by it: none runs the script
    // now, and none that ran stands in /proc any more (a process that ended but was not waited
    // for yet still does).
    bool Ended() const
    {
        const QByteArray script = QFile::encodeName(m_dir.path() + "/bin/xdg-open");
        const QDir proc(QStringLiteral("/proc"));
        for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile cmdline(proc.filePath(pid + "/cmdline"));
            if (pid[0].isDigit() && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(script))
                return false;
        }
        QFile f(m_pids);
        if (!f.open(QIODevice::ReadOnly))
            return true;
        for (const QByteArray& pid : f.readAll().split('\n'))
            if (!pid.trimmed().isEmpty() && QFile::exists("/proc/" + QString::fromLatin1(pid.trimmed())))
                return false;
        return true;
    }

private:
    static QStringList ReadLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    QString m_record;
    QString m_bin;
    QString m_pids;
    QString m_release;
};
