// A stand-in for the desktop's opener: a script named xdg-open, alone on PATH while the object
// lives, that records each argument it is given (one a line) and ends with the given exit code
// after the given pause. With bInstalled false PATH holds no opener at all.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class FakeOpener {
public:
    explicit FakeOpener(int nExitCode = 0, bool bInstalled = true, const char* pszPause = "0")
        : m_oldPath(qgetenv("PATH"))
    {
        const QString bin = m_dir.path() + "/bin";
        QDir().mkpath(bin);
        m_record = m_dir.path() + "/opened.txt";
        if (bInstalled) {
            QFile script(bin + "/xdg-open");
            if (script.open(QIODevice::WriteOnly)) {
                // Only shell built-ins and absolute paths: PATH holds nothing else.
                script.write(QString("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n"
                                     "[ \"%2\" = 0 ] || /bin/sleep %2\nexit %3\n")
                                 .arg(m_record, QString::fromLatin1(pszPause))
                                 .arg(nExitCode)
                                 .toUtf8());
                script.close();
                script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        }
        qputenv("PATH", QFile::encodeName(bin));
    }
    ~FakeOpener() { qputenv("PATH", m_oldPath); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // The arguments the opener was given so far.
    QStringList Opened() const
    {
        QFile f(m_record);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    QString m_record;
};
