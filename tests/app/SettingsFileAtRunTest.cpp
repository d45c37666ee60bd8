// The settings file and its lock as the program runs: anything but a lock file at the lock's
// name never keeps the window from showing when a document is opened at start, and a named pipe
// put at the settings file or its lock while the program runs never holds its close; each time
// the user hears once that the settings were not stored, and what stood there stays. Every case
// runs in a child with a deadline (a program of its own: the children are forked before any
// window started a thread).
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "platform/core/TextCodec.h"
#include "support/ChildRun.h"
#include "support/SavedDocument.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

QString SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Kestoravi/Dravinel.ini";
}

bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool IsFifo(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

int NotStoredMessages(const ScriptedPrompt& prompt)
{
    return int(prompt.Messages().filter(QString::fromUtf8("設定を記憶できませんでした。")).size());
}

// Starts the program (with a document when strDocument is not empty), lets `during` act on the
// running program, then closes the window by its close button: "" when the window showed, closed
// and the user was told nTold times (once unless said) that the settings were not stored.
QString RunAndClose(const QString& strDocument, const std::function<bool()>& during, int nTold = 1)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    if (!app.InitInstance(strDocument.isEmpty() ? QStringList() : QStringList{strDocument}))
        return "the program did not start";
    CMainFrame* frame = app.m_pMainWnd;
    if (!testwait::WindowExposed(frame))
        return "the window never showed";
    if (!strDocument.isEmpty() && !frame->windowTitle().startsWith("Sample"))
        return "the document was not opened: " + frame->windowTitle();
    if (during && !during())
        return "could not plant";
    if (!frame->close())
        return "the window did not close";
    if (NotStoredMessages(prompt) != nTold)
        return "told " + QString::number(NotStoredMessages(prompt)) + " times: " + prompt.Messages().join('|');
    return QString();
}

TEST(SettingsFileAtRun, AnythingButALockAtTheLocksNameKeepsNoWindowFromShowing)
{
    const QString document = saveddoc::SaveDocumentIn(testenv::HomeFolder() + "/docs/", "Sample");
    const QString lock = SettingsFile() + ".lock";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).absolutePath()));
    QTemporaryDir elsewhere;
    const QString pipe = elsewhere.path() + "/pipe";
    ASSERT_TRUE(MakeFifo(pipe));
    const struct {
        const char* what;
        std::function<bool()> plant;
        std::function<bool()> intact;
    } cases[] = {
        {"a named pipe", [&] { return MakeFifo(lock); }, [&] { return IsFifo(lock); }},
        {"a folder", [&] { return QDir().mkdir(lock); }, [&] { return QFileInfo(lock).isDir(); }},
        {"a dangling link", [&] { return QFile::link(elsewhere.path() + "/none", lock); },
         [&] { return QFileInfo(lock).isSymLink() && !QFileInfo::exists(elsewhere.path() + "/none"); }},
        {"a link to a named pipe", [&] { return QFile::link(pipe, lock); },
         [&] { return QFileInfo(lock).isSymLink() && IsFifo(pipe); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.plant()) << c.what;
        EXPECT_TRUE(childrun::Within(60000, [&] { return RunAndClose(document, {}); })) << c.what;
        EXPECT_TRUE(c.intact()) << c.what;
        QFile::remove(lock);
        QDir().rmdir(lock);
    }
}

TEST(SettingsFileAtRun, APipePutThereWhileTheProgramRunsNeverHoldsTheClose)
{
    for (const QString& at : {SettingsFile(), SettingsFile() + ".lock"}) {
        EXPECT_TRUE(childrun::Within(60000, [&] {
            return RunAndClose(QString(), [&] {
                QFile::remove(at);
                return MakeFifo(at);
            });
        })) << at.toStdString();
        EXPECT_TRUE(IsFifo(at)) << at.toStdString();
        QFile::remove(at);
    }
}

// A named pipe at the user's folder names (user-dirs.dirs, read for the documents folder) keeps
// no window from showing: the documents folder is then ~/Documents, and the settings are stored.
TEST(SettingsFileAtRun, APipeAtUserDirsDirsKeepsNoWindowFromShowing)
{
    const QString dirs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/user-dirs.dirs";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dirs).absolutePath()));
    ASSERT_TRUE(MakeFifo(dirs));
    EXPECT_TRUE(childrun::Within(60000, [&] { return RunAndClose(QString(), {}, 0); }));
    EXPECT_TRUE(IsFifo(dirs));
    QFile::remove(dirs);
}

} // namespace
