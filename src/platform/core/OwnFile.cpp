#include "platform/core/OwnFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ownfile {

namespace {

constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// Hands an open descriptor to *pFile, which then owns it.
bool Attach(QFile* pFile, const QString& strPath, int fd)
{
    pFile->setFileName(strPath);
    if (pFile->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return true;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
}

std::atomic<void (*)(const QString&)> g_syncWatch{nullptr};

QString RandomSuffix()
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return s;
}

} // namespace

bool CreateNew(QFile* pFile, const QString& strPath)
{
    pFile->close();
    const QByteArray name = QFile::encodeName(strPath);
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return false;
    // O_EXCL: a link put there after the removal makes the create fail; it is never followed.
    const int fd = ::open(name.constData(), kFlags, 0666);
    return fd >= 0 && Attach(pFile, strPath, fd);
}

bool CreateBeside(QFile* pFile, const QString& strPath, QString* pTempPath,
                  const std::function<void(const QString& strTempPath)>& noteFirst)
{
    pFile->close();
    struct stat old {};
    const bool keepMode = ::lstat(QFile::encodeName(strPath).constData(), &old) == 0 &&
                          S_ISREG(old.st_mode) && old.st_uid == ::geteuid();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = strPath + QLatin1Char('.') + RandomSuffix();
        if (noteFirst) {
            struct stat there {};
            if (::lstat(QFile::encodeName(temp).constData(), &there) == 0)
                continue;
            noteFirst(temp);
        }
        const int fd = ::open(QFile::encodeName(temp).constData(), kFlags, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // The new file keeps the permissions of the file it replaces.
        if (keepMode)
            (void)::fchmod(fd, old.st_mode & 07777);
        if (!Attach(pFile, temp, fd)) {
            const int saved = errno;
            ::unlink(QFile::encodeName(temp).constData());
            errno = saved;
            return false;
        }
        if (pTempPath)
            *pTempPath = temp;
        return true;
    }
    errno = EEXIST;
    return false;
}

bool CommitBeside(QFile* pFile, const QString& strTempPath, const QString& strPath)
{
    errno = 0;
    bool ok = pFile->flush() && pFile->error() == QFileDevice::NoError;
    // As QSaveFile does: the bytes reach the disk before the name points to them.
    ok = ok && ::fsync(pFile->handle()) == 0;
    int saved = errno;
    pFile->close();
    ok = ok && pFile->error() == QFileDevice::NoError;
    if (ok) {
        errno = 0;
        ok = ::rename(QFile::encodeName(strTempPath).constData(), QFile::encodeName(strPath).constData()) == 0;
        saved = errno;
        if (ok)
            SyncFolderOf(strPath);
    }
    if (!ok) {
        ::unlink(QFile::encodeName(strTempPath).constData());
        errno = saved;
    }
    return ok;
}

bool MakePrivateFolder(const QString& strPath)
{
    return ::mkdir(QFile::encodeName(strPath).constData(), 0700) == 0;
}

void KeepFolderPrivate(const QString& strPath)
{
    // The folder itself is opened (never a link at its name) and its mode set through that
    // descriptor: a name swapped for a link after a check could not send the change elsewhere.
    const int fd = ::open(QFile::encodeName(strPath).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0700)
        (void)::fchmod(fd, 0700);
    ::close(fd);
}

void SyncFolderOf(const QString& strPath)
{
    const QString folder = QFileInfo(strPath).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // A file system that cannot sync a folder has nothing to lose here either.
    (void)::fsync(fd);
    ::close(fd);
    if (auto* watch = g_syncWatch.load())
        watch(folder);
}

void WatchFolderSyncs(void (*fn)(const QString& strFolder))
{
    g_syncWatch.store(fn);
}

} // namespace ownfile
