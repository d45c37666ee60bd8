#include "platform/core/SettingsFile.h"

#include <QFile>
#include <QLockFile>

#include <cerrno>
#include <sys/stat.h>

namespace settingsfile {

bool MayRead(const QString& strPath)
{
    // What cannot be followed is read as no file, and a folder fails to open at once.
    struct stat st {};
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0)
        return true;
    return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
}

bool MayWrite(const QString& strPath)
{
    const QByteArray name = QFile::encodeName(strPath);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    // A link is followed to what it ends at; a dangling one ends nowhere.
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode);
}

bool MaySync(const QString& strPath, int nLockWaitMs)
{
    const QString lockName = strPath + QLatin1String(".lock");
    if (!MayWrite(strPath) || !MayWrite(lockName) || !MayWrite(lockName + QLatin1String(".rmlock")))
        return false;
    // A lock file there: QSettings would wait for it without end; here the wait has a bound. It is
    // taken once and let go at once, so the settings object takes it anew for its write.
    struct stat st {};
    if (::lstat(QFile::encodeName(lockName).constData(), &st) != 0)
        return true;
    QLockFile lock(lockName);
    if (!lock.tryLock(nLockWaitMs))
        return false;
    lock.unlock();
    return true;
}

} // namespace settingsfile
