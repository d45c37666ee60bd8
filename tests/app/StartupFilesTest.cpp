// Documents at start-up and from the recent-file list: the command-line file, its title and
// lists, and the question for a recent file that is gone.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/FileHistory.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "resources/CommandIds.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes an empty layout document named strName into the test home; returns its path.
CString WriteDocument(const char* strName)
{
    const QString folder = testenv::HomeFolder() + "/docs/";
    QDir().mkpath(folder);
    CDravinelViewState view;
    CDravinelDoc doc;
    doc.SetView(&view);
    view.m_iScreenDpi = 96;
    view.InitWorkFolder();
    view.LoadLayoutDefaults();
    view.m_strDocFolder = FromQString(folder);
    view.m_strDocName = strName;
    EXPECT_TRUE(view.SaveDocument(FALSE));
    doc.SetView(nullptr);
    return FromQString(folder) + strName + ".zlw";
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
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
