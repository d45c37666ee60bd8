// Opening a file to read it without ever waiting: a named pipe, a device or a folder standing at
// the name is told apart from a regular file before a byte is read, so no reader of the program
// can hang on one (an open of a pipe for reading waits for a writer for ever).
#pragma once

#include "platform/core/CString.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace regularfile {

// What stood at the name.
enum class Opened {
    Ok,          // a regular file (also through a symbolic link), open for reading
    Missing,     // nothing there, or a folder of the path is missing
    Folder,      // a folder
    NotRegular,  // a named pipe, a device or a socket
    Unreadable,  // there, but it could not be opened (permissions, a failed system call)
};

// Opens strPath for reading: the name is opened without blocking, and only a regular file is
// handed to *pFile (which then owns it, at the file's start, in blocking mode again). For any
// other result *pFile stays closed.
Opened Open(QFile* pFile, const QString& strPath);

// Reads at most nLimit bytes (all when negative) of the regular file at strPath into *pData.
// Anything but Ok leaves *pData empty; a failed read gives Unreadable.
Opened ReadAll(const QString& strPath, QByteArray* pData, qint64 nLimit = -1);

// What the user is told when a file they chose to open is no regular file (a named pipe or a
// device): the message and the path on its own line.
CString NotRegularMessage(const CString& strPath);

} // namespace regularfile
