/*
 * Opens a file first and judges it afterwards through its descriptor, so the thing checked is the
 * thing read even if the name is changed in between. ReadAll goes through the same check and
 * passes on its result when it is not Ok.
 */
#include "platform/core/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regularfile {

Opened Open(QFile* pFile, const QString& strPath)
{
    pFile->close();
    if (strPath.isEmpty())
        return Opened::Missing;
    const QByteArray name = QFile::encodeName(strPath);
    // O_NONBLOCK: a pipe opens at once (instead of waiting for a writer), and so does a device
    // that would wait for its line; neither is read.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Opened::Missing : Opened::Unreadable;
    struct stat st {};
    Opened result = Opened::Ok;
    if (::fstat(fd, &st) != 0)
        result = Opened::Unreadable;
    else if (S_ISDIR(st.st_mode))
        result = Opened::Folder;
    else if (!S_ISREG(st.st_mode))
        result = Opened::NotRegular;
    if (result == Opened::Ok) {
        // Non-blocking mode was needed only for the open; the other status flags are kept.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            result = Opened::Unreadable;
    }
    if (result != Opened::Ok) {
        ::close(fd);
        return result;
    }
    pFile->setFileName(strPath);
    // The QFile owns the descriptor only once this open succeeds, so a failure has to close it
    // here.
    if (!pFile->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opened::Unreadable;
    }
    return Opened::Ok;
}

Opened ReadAll(const QString& strPath, QByteArray* pData, qint64 nLimit)
{
    pData->clear();
    QFile file;
    const Opened opened = Open(&file, strPath);
    if (opened != Opened::Ok)
        return opened;
    // Read into a local, so bytes got before an error never reach *pData. A file longer than
    // nLimit still gives Ok, with its first nLimit bytes.
    QByteArray data = nLimit < 0 ? file.readAll() : file.read(nLimit);
    if (file.error() != QFileDevice::NoError)
        return Opened::Unreadable;
    *pData = std::move(data);
    return Opened::Ok;
}

CString NotRegularMessage(const CString& strPath)
{
    return J("次のファイルは通常のファイルではない（名前付きパイプや装置など）ため、開けません。\n") +
           strPath;
}

} // namespace regularfile
