// Writes a file that replaces an existing one: into a temporary file beside it, renamed over the
// old file only when every write, the final flush and the rename succeeded.
#pragma once

#include "platform/core/CString.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <functional>

class AtomicFileWriter {
public:
    enum class Failure { None, Open, DiskFull, Write };
    // What a symbolic link at the path means. Follow: a file the user names (a document, a
    // merge data file) may be saved through a link of their choosing, and the file it points
    // to is replaced. Replace: the program's own files in its work and settings folders; the
    // temporary file is created exclusively beside the name and renamed over it, so a link
    // found there is replaced itself and the file it pointed to stays as it was.
    enum class Links { Follow, Replace };

    explicit AtomicFileWriter(const QString& path, Links links = Links::Follow);
    ~AtomicFileWriter();

    // Links::Replace: fn is told the temporary file's path before it is made (so that a record
    // of the program's work files names it before it exists). Call before Open.
    void NoteTemporaryFirst(std::function<void(const QString& strTempPath)> fn) { m_noteTemp = std::move(fn); }

    // Each returns false once anything failed; later writes do nothing.
    bool Open();
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& data) { return Write(data.constData(), data.size()); }
    bool Write(const CString& text) { return Write(text.GetString(), text.GetLength()); }
    // Flushes and renames over the old file; on any failure the old file stays as it was.
    bool Commit();
    // Drops what was written; the old file stays.
    void Cancel();

    bool Failed() const { return m_failure != Failure::None; }
    Failure GetFailure() const { return m_failure; }
    // Why the file could not be written, as one sentence for the user (from the system's error).
    CString FailureReason() const;

    // The message for a file that could not be written: strWhat names it (what it holds and its
    // path), strReason says why.
    static CString WriteFailedMessage(const CString& strWhat, const CString& strReason);

    // The message for a document or data file the user saves that found no room.
    static CString DiskFullMessage();
    // The message for one of the program's own files that found no room: strWhat names the
    // file (what it holds and its name).
    static CString DiskFullMessage(const CString& strWhat);

    // Tests: every writer from now on fails as a full disk would once it has written nBytes
    // bytes (0: the first write or the final flush); ClearInjectedFailure ends it.
    static void InjectDiskFull(qint64 nBytes = 0);
    static void ClearInjectedFailure();

private:
    void Fail(int nErrno);
    QFileDevice& File();
    void DropTemporary();

    QString m_path;
    Links m_links;
    QSaveFile m_file;
    QFile m_own;            // Links::Replace: the temporary file
    QString m_ownTemp;
    std::function<void(const QString&)> m_noteTemp;
    Failure m_failure = Failure::None;
    int m_nErrno = 0;       // the system's error of the first failure
    qint64 m_nWritten = 0;
    bool m_bOpen = false;
};
