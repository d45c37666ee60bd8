#include "platform/core/AtomicFileWriter.h"

#include "platform/core/CString.h"
#include "platform/core/OwnFile.h"

#include <QFileInfo>

#include <atomic>
#include <cerrno>

namespace {

// -1: no failure injected.
std::atomic<qint64> g_injectAfter{-1};

bool InjectedFailureAt(qint64 nWrittenAfter)
{
    const qint64 limit = g_injectAfter.load();
    return limit >= 0 && nWrittenAfter > limit;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path, Links links)
    : m_path(path)
    , m_links(links)
    , m_file(path)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    // Never let the destructor of an uncommitted file leave a partial temporary file.
    if (m_bOpen) {
        if (m_links == Links::Follow)
            m_file.cancelWriting();
        else
            DropTemporary();
    }
}

QFileDevice& AtomicFileWriter::File()
{
    if (m_links == Links::Follow)
        return m_file;
    return m_own;
}

void AtomicFileWriter::DropTemporary()
{
    m_own.close();
    if (!m_ownTemp.isEmpty())
        QFile::remove(m_ownTemp);
    m_ownTemp.clear();
}

bool AtomicFileWriter::Open()
{
    errno = 0;
    const bool ok = m_links == Links::Follow ? m_file.open(QIODevice::WriteOnly)
                                             : ownfile::CreateBeside(&m_own, m_path, &m_ownTemp, m_noteTemp);
    if (!ok) {
        // QSaveFile refuses a folder at the name itself, without a system error.
        m_nErrno = errno != 0 ? errno : QFileInfo(m_path).isDir() ? EISDIR : 0;
        m_failure = errno == ENOSPC || errno == EDQUOT ? Failure::DiskFull : Failure::Open;
        return false;
    }
    m_bOpen = true;
    return true;
}

void AtomicFileWriter::Fail(int nErrno)
{
    if (m_failure == Failure::None) {
        m_nErrno = nErrno;
        m_failure = nErrno == ENOSPC || nErrno == EDQUOT ? Failure::DiskFull : Failure::Write;
    }
    if (!m_bOpen)
        return;
    if (m_links == Links::Follow) {
        m_file.cancelWriting();
    } else {
        DropTemporary();
        m_bOpen = false;
    }
}

bool AtomicFileWriter::Write(const char* data, qint64 size)
{
    if (!m_bOpen || Failed())
        return false;
    if (size <= 0)
        return true;
    if (InjectedFailureAt(m_nWritten + size)) {
        Fail(ENOSPC);
        return false;
    }
    errno = 0;
    if (File().write(data, size) != size) {
        Fail(errno);
        return false;
    }
    m_nWritten += size;
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (!m_bOpen || Failed()) {
        Cancel();
        return false;
    }
    // QSaveFile::commit ignores a failure of the flush that its close makes: writes held in
    // its buffer that never reached the disk would still replace the old file. So the buffer is
    // flushed here first and the file given up when that fails.
    if (g_injectAfter.load() == 0 && m_nWritten == 0) {
        Fail(ENOSPC);
        return false;
    }
    errno = 0;
    if (!File().flush() || File().error() != QFileDevice::NoError) {
        Fail(errno);
        return false;
    }
    errno = 0;
    bool ok = false;
    if (m_links == Links::Follow) {
        ok = m_file.commit();
        // The rename is durable only once the folder that holds the file (the link's target's,
        // where the user saved through a link) is on the disk too.
        if (ok) {
            const QString real = QFileInfo(m_path).canonicalFilePath();
            ownfile::SyncFolderOf(real.isEmpty() ? m_path : real);
        }
    } else {
        ok = ownfile::CommitBeside(&m_own, m_ownTemp, m_path);
        m_ownTemp.clear();
    }
    m_bOpen = false;
    if (!ok) {
        m_nErrno = errno;
        m_failure = errno == ENOSPC || errno == EDQUOT ? Failure::DiskFull : Failure::Write;
        return false;
    }
    return true;
}

void AtomicFileWriter::Cancel()
{
    if (!m_bOpen)
        return;
    if (m_links == Links::Follow) {
        m_file.cancelWriting();
        m_file.commit(); // closes the file and removes the temporary one
    } else {
        DropTemporary();
    }
    m_bOpen = false;
}

CString AtomicFileWriter::FailureReason() const
{
    switch (m_nErrno) {
    case EACCES:
    case EPERM:
        return J("その場所に書き込む権限がありません。");
    case EROFS:
        return J("その場所は読み取り専用です。");
    case ENOENT:
        return J("書き込む先のフォルダがありません。");
    case ENOTDIR:
        return J("書き込む先のフォルダの名前に、フォルダでないものがあります。");
    case EISDIR:
        return J("同じ名前のフォルダがあります。");
    case ENAMETOOLONG:
        return J("ファイルの名前が長すぎます。");
    case ENOSPC:
    case EDQUOT:
        return J("ディスクの空き容量が足りません。");
    case EIO:
        return J("ディスクの読み書きでエラーが起こりました。");
    case 0:
        return J("原因は分かりませんでした。");
    default: {
        CString s;
        s.Format(J("システムのエラー（番号 %d）が起こりました。").GetString(), m_nErrno);
        return s;
    }
    }
}

CString AtomicFileWriter::WriteFailedMessage(const CString& strWhat, const CString& strReason)
{
    return strWhat + J("を書き込めませんでした。\n") + strReason;
}

CString AtomicFileWriter::DiskFullMessage()
{
    return J("ディスクの空き容量が足りないため保存できませんでした。\n"
             "元のファイルは書き換えていません。\n"
             "空き容量を増やすか、別の場所に保存してください。");
}

CString AtomicFileWriter::DiskFullMessage(const CString& strWhat)
{
    return J("ディスクの空き容量が足りないため、") + strWhat +
           J("を書き込めませんでした。\n空き容量を増やしてください。");
}

void AtomicFileWriter::InjectDiskFull(qint64 nBytes)
{
    g_injectAfter.store(nBytes < 0 ? 0 : nBytes);
}

void AtomicFileWriter::ClearInjectedFailure()
{
    g_injectAfter.store(-1);
}
