// What the program asks of the system: its process id (which stands where a window handle
// named the work files) and the standard folders.
#pragma once

#include "platform/core/CString.h"

namespace sys {

// This process's id in decimal.
CString ProcessUniqueId();
// TRUE while a process with that decimal id runs.
bool IsProcessRunning(const CString& id);
// The user's documents folder, without a trailing "/".
CString DocumentsFolder();
// The folder of the executable, without a trailing "/".
CString ProgramFolder();

} // namespace sys
