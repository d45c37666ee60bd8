// Qt's dialogs read and write their own settings file, QtProject.conf, and wait on its lock: a
// named pipe there or at its lock, or a link to anything but a regular file, never keeps the open
// dialog or the folder dialog from opening and closing, and what stood there stays; a link to a
// regular file is written through as the program's own settings file is. Nor does a named pipe
// at the user's folder names (user-dirs.dirs) hold the dialogs. A program of its own:
// each case runs in a child, forked before any dialog started a thread.
#include "platform/core/TextCodec.h"
#include "platform/gui/QtServices.h"
#include "support/ChildRun.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(QtSettingsFile, DialogsOpenWhateverStandsThere)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_TRUE(QDir().mkpath(config));
    const QString conf = config + "/QtProject.conf";
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + "/target";
    const auto isFifo = [](const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    };
    const struct {
        const char* what;
        QString at;
        int kind;   // 0 a named pipe, 1 a link to a pipe, 2 a dangling link, 3 a link to a file
    } cases[] = {
        {"a named pipe", conf, 0},
        {"a named pipe at its lock", conf + ".lock", 0},
        {"a link to a named pipe", conf, 1},
        {"a dangling link", conf, 2},
        {"a link to a regular file", conf, 3},
        {"a named pipe at user-dirs.dirs", config + "/user-dirs.dirs", 0},
    };
    for (const auto& c : cases) {
        QFile::remove(target);
        if (c.kind == 0) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(c.at).constData(), 0600), 0) << c.what;
        } else {
            if (c.kind == 1)
                ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0) << c.what;
            if (c.kind == 3) {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.what;
            }
            ASSERT_TRUE(QFile::link(target, c.at)) << c.what;
        }
        EXPECT_TRUE(childrun::Within(30000, [&]() -> QString {
            ScriptedPrompt prompt;
            QtFileDialogs dialogs;
            for (const bool folder : {false, true}) {
                bool shown = false;
                user::WhenModal<QFileDialog>([&](QFileDialog&) {
                    shown = true;
                    user::Key(Qt::Key_Escape);
                });
                FileDialogRequest request;
                request.bFolder = folder;
                request.strFolder = FromQString(elsewhere.path());
                CString path;
                if (dialogs.Show(request, &path))
                    return QString("a path came back");
                if (!shown)
                    return QString(folder ? "the folder dialog" : "the open dialog") + " was never shown";
            }
            return QString();
        })) << c.what;
        switch (c.kind) {
        case 0:
            EXPECT_TRUE(isFifo(c.at)) << c.what;
            break;
        case 1:
            EXPECT_TRUE(isFifo(target)) << c.what;
            break;
        case 2:
            EXPECT_FALSE(QFileInfo::exists(target)) << c.what;
            break;
        case 3: {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.what;
            EXPECT_TRUE(f.readAll().contains("[FileDialog]")) << c.what;
            break;
        }
        }
        if (c.kind != 0)
            EXPECT_TRUE(QFileInfo(c.at).isSymLink()) << c.what;
        QFile::remove(c.at);
    }
}

} // namespace

