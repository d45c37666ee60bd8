// The program's own files in its work and settings folders: each is made anew when it is
// written and never written through a symbolic link found at its name, so that a link planted
// there cannot send a write to a file elsewhere; the work folder itself is private to the user.
#pragma once

#include <QFile>
#include <QString>

#include <functional>

namespace ownfile {

// Opens *pFile for writing as a new, empty file at strPath: whatever stands at that name (an
// older file of ours, or a link, which is removed and never followed) is removed first, and the
// file is then created exclusively. False when it cannot be made (errno tells why); *pFile is
// closed then.
bool CreateNew(QFile* pFile, const QString& strPath);

// Opens *pFile for writing as a new file beside strPath, named strPath + "." + six random
// characters and created exclusively; its name goes to *pTempPath. It takes the permissions of
// a plain file of this user standing at strPath. noteFirst, when given, is told the temporary
// file's name before the file is made (a name that stands there already is never told).
bool CreateBeside(QFile* pFile, const QString& strPath, QString* pTempPath,
                  const std::function<void(const QString& strTempPath)>& noteFirst = {});

// Finishes a file made by CreateBeside: flushed, synced to the disk, closed and renamed over
// strPath (a link at strPath is replaced itself, never followed), and the folder synced so the
// new name survives a power loss. On failure the temporary file is removed, strPath stays as it
// was, and errno tells why.
bool CommitBeside(QFile* pFile, const QString& strTempPath, const QString& strPath);

// Creates the folder strPath (its parent must exist) with mode 0700. False when it could not
// be created.
bool MakePrivateFolder(const QString& strPath);

// Gives an existing folder of this user mode 0700; a link, a folder of another user or a path
// that is no folder is left as it is.
void KeepFolderPrivate(const QString& strPath);

// Syncs the folder that holds strPath to the disk, so that a rename into it just made stays
// after a power loss (best effort: a folder that cannot be synced is left).
void SyncFolderOf(const QString& strPath);
// Tests: fn is called with every folder SyncFolderOf has synced (nullptr: no more).
void WatchFolderSyncs(void (*fn)(const QString& strFolder));

} // namespace ownfile
