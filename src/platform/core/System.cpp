#include "platform/core/System.h"

#include "platform/core/SettingsFile.h"
#include "platform/core/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace sys {

CString ProcessUniqueId()
{
    CString s;
    s.Format("%ld", long(::getpid()));
    return s;
}

bool IsProcessRunning(const CString& id)
{
    char* end = nullptr;
    const long pid = std::strtol(id.GetString(), &end, 10);
    // pid_t is an int: a larger id would wrap and name a process group instead.
    if (pid <= 0 || pid > INT_MAX || !end || *end != '\0')
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString DocumentsFolderName()
{
    // Qt reads the user's folder names from user-dirs.dirs with a plain open, which waits for good
    // on a named pipe there: such a file is taken as missing, which gives Qt's own default.
    const QString dirs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/user-dirs.dirs";
    QString dir = settingsfile::MayRead(dirs) ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                              : QDir::homePath() + "/Documents";
    if (dir.isEmpty())
        dir = QDir::homePath();
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    return dir;
}

CString DocumentsFolder()
{
    CString dir;
    return PathFromQString(DocumentsFolderName(), &dir) ? dir : CString();
}

CString ProgramFolder()
{
    QString dir;
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
    CString folder;
    return PathFromQString(dir, &folder) ? folder : CString();
}

void UseUtf8Locale()
{
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && std::strcmp(codeset, "UTF-8") == 0)
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        return;
    // Through the environment too: the application object applies the environment's locale
    // again, and LC_ALL would override every category there.
    if (const char* all = std::getenv("LC_ALL"); all && *all) {
        setenv("LANG", all, 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", "C.UTF-8", 1);
}

} // namespace sys
