// What the program asks of the system: its process id (which stands where a window handle
// named the work files) and the standard folders.
#pragma once

#include "platform/core/CString.h"

#include <QString>

namespace sys {

// This process's id in decimal.
CString ProcessUniqueId();
// TRUE while a process with that decimal id runs.
bool IsProcessRunning(const CString& id);
// The user's documents folder, without a trailing "/"; "" when code page 932 cannot hold its
// name exactly (the program never uses a changed name: it would be another folder).
CString DocumentsFolder();
// The documents folder as the system names it, also when DocumentsFolder cannot hold it.
QString DocumentsFolderName();
// The folder of the executable, without a trailing "/"; "" when code page 932 cannot hold its
// name exactly.
CString ProgramFolder();

// Takes the caller's locale; where it is no UTF-8 locale (no LANG, "C", "POSIX"), character
// handling becomes C.UTF-8, so file names, window titles and input stay UTF-8 for Qt and the
// libraries below it. Call before the application object.
void UseUtf8Locale();

} // namespace sys
