// Documents at start-up and from the recent-file list: the command-line file, its title and
// lists, and the question for a recent file that is gone.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/FileHistory.h"
#include "document/FolderPaths.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "resources/CommandIds.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"
#include "support/WaitUntil.h"
#include "support/SavedDocument.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Writes an empty layout document named strName into the test home; returns its path.
CString WriteDocument(const char* strName)
{
    return FromQString(saveddoc::SaveDocumentIn(testenv::HomeFolder() + "/docs/", strName));
}

QStringList History()
{
    CStringArray entries;
    UpdateFileHistory(1, CString(), &entries);
    QStringList out;
    for (const CString& e : entries)
        out << ToQString(e);
    return out;
}

TEST(StartupFiles, CommandLineFileOpensTitlesAndHeadsBothLists)
{
    ScriptedPrompt prompt;
    const CString path = WriteDocument("Sample");
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({ToQString(path)}));
    CMainFrame* frame = app.m_pMainWnd;
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Sample - ルポカ"));
    ASSERT_GE(app.m_recentFiles.GetSize(), 1);
    EXPECT_EQ(app.m_recentFiles[0], path);
    EXPECT_EQ(History().value(0), ToQString(path));

    // The caption is compared whole: a longer name that starts with this one is re-titled.
    ASSERT_TRUE(testwait::WindowExposed(frame));
    frame->setWindowTitle(QString::fromUtf8("Sample2 - ルポカ"));
    frame->m_pPageView->InvalidatePicture();
    frame->m_pPageView->viewport()->repaint();
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Sample - ルポカ"));
    frame->close();
}

TEST(StartupFiles, MissingCommandLineFileIsToldAndTheWindowStartsUntitled)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({testenv::HomeFolder() + "/nowhere/Gone.zlw"}));
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QString::fromUtf8("無題 - ルポカ"));
    EXPECT_TRUE(prompt.Messages().join("|").contains(QString::fromUtf8("指定のファイルが見つかりません。")));
    app.m_pMainWnd->close();
}

// A document named on the command line that is a named pipe or a device: told as no regular
// file (not as a missing one), and the window starts untitled.
TEST(StartupFiles, ACommandLineFileThatIsAPipeOrDeviceIsToldAsNoRegularFile)
{
    const QString folder = testenv::HomeFolder() + "/pipes/";
    QDir().mkpath(folder);
    const QString pipe = folder + "pipe.zlw";
    const QString device = folder + "device.zlw";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/null", device));
    for (const QString& path : {pipe, device}) {
        ScriptedPrompt prompt;
        CDravinelApp app(FALSE);
        ASSERT_TRUE(app.InitInstance({path}));
        EXPECT_EQ(app.m_pMainWnd->windowTitle(), QString::fromUtf8("無題 - ルポカ"));
        EXPECT_EQ(prompt.Messages(),
                  QStringList{QString::fromUtf8("次のファイルは通常のファイルではない（名前付きパイプや装置など）ため、開けません。\n") + path})
            << path.toStdString();
        EXPECT_FALSE(History().contains(path));
        app.m_pMainWnd->close();
    }
    QDir(folder).removeRecursively();
}

// Once its deadline has passed, opens the other end of each named pipe again and again, so that
// a reader (or writer) waiting on one wakes up: a start that would hang on a pipe ends and fails
// the test instead of hanging the test program.
class PipeWatchdog {
public:
    PipeWatchdog(const QStringList& pipes, int limitMs)
    {
        for (const QString& p : pipes)
            m_pipes.push_back(QFile::encodeName(p).toStdString());
        m_thread = std::thread([this, limitMs] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_cv.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return m_stop; }))
                return;
            m_fired = true;
            while (!m_stop) {
                for (const std::string& p : m_pipes)
                    for (int mode : {O_WRONLY, O_RDONLY}) {
                        const int fd = ::open(p.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
                        if (fd >= 0)
                            ::close(fd);
                    }
                m_cv.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stop; });
            }
        });
    }
    ~PipeWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    bool Fired()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fired;
    }

private:
    std::vector<std::string> m_pipes;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stop = false;
    bool m_fired = false;
    std::thread m_thread;
};

// A named pipe at the name of every file the program reads at its start (the favourite fonts,
// and the other files of its settings and work folders): the main window shows all the same.
TEST(StartupFiles, PipesAtTheSettingsFilesNamesDoNotKeepTheWindowFromShowing)
{
    ScriptedPrompt prompt;
    const QString settings = ToQString(GetFolderPath(2));
    const QString work = ToQString(GetFolderPath(3));
    const QStringList pipes = {settings + "lupooki.lof", settings + "lupofuti.lff", settings + "luporieki.lrf",
                               work + "TempCopy.zlt"};
    for (const QString& p : pipes) {
        QFile::remove(p);
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0) << p.toStdString();
    }
    {
        PipeWatchdog watchdog(pipes, testwait::DeadlineMs(20000));
        CDravinelApp app(FALSE);
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_TRUE(testwait::WindowExposed(app.m_pMainWnd));
        EXPECT_FALSE(watchdog.Fired()) << "the start waited on a pipe";
        EXPECT_TRUE(History().isEmpty());
        app.m_pMainWnd->close();
        EXPECT_FALSE(watchdog.Fired()) << "the close waited on a pipe";
    }
    for (const QString& p : pipes)
        QFile::remove(p);
}

TEST(StartupFiles, TitleCheckComparesTheWholeCaption)
{
    struct Case { const char* caption; const char* name; BOOL current; } cases[] = {
        {"Sample - ルポカ", "Sample", TRUE},   {"Sample2 - ルポカ", "Sample", FALSE},
        {"Sample - ルポカ", "Samp", FALSE},    {"無題 - ルポカ", "", TRUE},
        {"無題 - ルポカ", "無題2", FALSE},     {"Sample", "Sample", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDravinelView::IsTitleCurrent(QString::fromUtf8(c.caption), J(c.name)), c.current) << c.caption;
}

TEST(StartupFiles, RecentFileThatIsGoneAsksAndIsRemovedOnlyOnYes)
{
    ScriptedPrompt prompt;
    const CString gone = FromQString(testenv::HomeFolder()) + "/old/Gone.zlw";
    UpdateFileHistory(2, gone, nullptr);
    profile::WriteString("File1", gone, "Recent File List");
    profile::WriteString("File2", "", "Recent File List");
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_EQ(app.m_recentFiles.GetSize(), 1);

    const QString question = QString::fromUtf8(
        "指定のフォルダには該当するファイルがないか\n開けないファイルを指定しています。\n履歴から削除しますか");
    prompt.Answer(IDNO);
    EXPECT_TRUE(app.m_router.Execute(ID_FILE_MRU_FILE1));
    EXPECT_EQ(prompt.Last(), question);
    EXPECT_EQ(prompt.LastType(), MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(app.m_recentFiles.GetSize(), 1);
    EXPECT_TRUE(History().contains(ToQString(gone)));

    // An entry past the list does nothing (and raises nothing).
    prompt.Clear();
    EXPECT_TRUE(app.m_router.Execute(ID_FILE_MRU_FILE1 + 2));
    EXPECT_TRUE(prompt.Messages().isEmpty());
    app.m_router.Action(ID_FILE_MRU_FILE1 + 2);
    app.m_router.UpdateAction(ID_FILE_MRU_FILE1 + 2);
    EXPECT_FALSE(app.m_router.Action(ID_FILE_MRU_FILE1 + 2)->isEnabled());

    prompt.Answer(IDYES);
    app.m_router.Execute(ID_FILE_MRU_FILE1);
    EXPECT_EQ(app.m_recentFiles.GetSize(), 0);
    EXPECT_FALSE(History().contains(ToQString(gone)));
    EXPECT_EQ(profile::GetString("File1", "x", "Recent File List"), "");
    EXPECT_EQ(app.m_pMainWnd->windowTitle(), QString::fromUtf8("無題 - ルポカ"));
    app.m_pMainWnd->close();
}

} // namespace
