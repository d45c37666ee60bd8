// The settings files under the user's configuration folder that the program, or Qt for it,
// reads and writes through QSettings: the names are checked before each read and each write,
// since QSettings would wait for good on a named pipe or a lock it cannot take, and would
// replace whatever a symbolic link at the name points to.
#pragma once

#include <QString>

namespace settingsfile {

// How long a settings write waits for the lock another process of the user holds.
constexpr int kLockWaitMs = 2000;

// Qt may read strPath without waiting: what stands there (through a symbolic link) is no named
// pipe, device or socket.
bool MayRead(const QString& strPath);

// strPath may be written: nothing stands there, a regular file, or a symbolic link that ends at
// a regular file (as a dotfile manager links its files; the file it points to is replaced as a
// whole). A device, a named pipe, a folder, a socket, a dangling link or a link to any of those
// is never written.
bool MayWrite(const QString& strPath);

// A write of strPath through QSettings can neither hang nor go anywhere but into a regular
// file: strPath passes MayWrite, and so does its lock (strPath + ".lock", whose stale-lock
// removal takes strPath + ".lock.rmlock"); a lock file standing there could be taken within
// nLockWaitMs (it is taken once and let go again).
bool MaySync(const QString& strPath, int nLockWaitMs = kLockWaitMs);

} // namespace settingsfile
