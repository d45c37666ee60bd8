#include "platform/core/System.h"
#include "support/ChildRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

TEST(System, ProcessIdsAreCheckedExactly)
{
    EXPECT_TRUE(sys::IsProcessRunning(sys::ProcessUniqueId()));
    for (const char* id : {"", "0", "-1", "12x", "4294967297", "99999999999999999999"})
        EXPECT_FALSE(sys::IsProcessRunning(id)) << id;
}

// The user's folder names come from user-dirs.dirs: a named pipe there, or a link to one, is
// taken as no such file (the documents folder is then ~/Documents, as without the file) instead
// of a read that waits for good; a regular file there names the folder as before.
TEST(System, ANamedPipeAtUserDirsDirsIsReadAsNoFile)
{
    const struct {
        const char* what;
        int kind;   // 0 a pipe, 1 a link to a pipe, 2 a file naming a folder
        const char* documents;   // below the home folder
    } cases[] = {
        {"a named pipe", 0, "/Documents"},
        {"a link to a named pipe", 1, "/Documents"},
        {"a regular file", 2, "/Papers"},
    };
    for (const auto& c : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(QDir(home.path()).mkpath(".config"));
        const QString dirs = home.path() + "/.config/user-dirs.dirs";
        const QString pipe = home.path() + "/pipe";
        if (c.kind == 2) {
            QFile f(dirs);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
        } else {
            ASSERT_EQ(::mkfifo(QFile::encodeName(c.kind == 0 ? dirs : pipe).constData(), 0600), 0);
            if (c.kind == 1)
                ASSERT_TRUE(QFile::link(pipe, dirs));
        }
        EXPECT_TRUE(childrun::Within(20000, [&]() -> QString {
            setenv("HOME", QFile::encodeName(home.path()).constData(), 1);
            setenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config").constData(), 1);
            const QString got = sys::DocumentsFolderName();
            return got == home.path() + c.documents ? QString() : "the documents folder became " + got;
        })) << c.what;
    }
}

} // namespace
