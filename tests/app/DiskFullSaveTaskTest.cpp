// A user's save onto a full disk: a document on a small file system with no block left, a
// frame moved with the mouse, Ctrl+S. The old file stays whole, the user is told why, and the
// document stays modified; once there is room again Ctrl+S saves the edit. And a save of a
// document kept elsewhere while the settings folder is full: saved, and told so.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/Frames.h"
#include "document/NumericHelpers.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/TextCodec.h"
#include "support/StartedApp.h"
#include "support/FullFileSystem.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/SavedDocument.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A document of two text frames in `folder`.
QString WriteDocument(const QString& folder)
{
    return saveddoc::SaveTwoFrames(folder, "Full", saveddoc::WorkFiles::Remove);
}

TEST(DiskFullSaveTask, CtrlSOnAFullDiskKeepsTheFileAndTheEditThenSavesWhenThereIsRoom)
{
    FullFileSystem disk(testenv::HomeFolder() + "/fulldisk");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    const QString path = WriteDocument(disk.Folder());
    const QByteArray before = Contents(path);
    ASSERT_GT(before.size(), 500);

    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(StartShown(app, {path}));
    CMainFrame* frame = app.m_pMainWnd;
    CDravinelView* view = frame->m_pPageView;
    CDravinelDoc& doc = app.m_doc;
    ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
    prompt.Clear();

    // The first frame dragged by its body.
    QWidget* page = view->viewport();
    const auto at = [&](int x, int y) {
        return QPoint(MulDivRound(x, 100, doc.m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound(y, 100, doc.m_iScale) - view->m_ptScrollOrg.y);
    };
    const QPoint from = at(2250, 2000), to = from + QPoint(30, 20);
    ASSERT_TRUE(user::Drag(page, from, to));
    QApplication::processEvents();
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1) << "the move is an edit";

    disk.Fill();
    ASSERT_TRUE(user::Key(Qt::Key_S, Qt::ControlModifier));
    QApplication::processEvents();
    EXPECT_EQ(prompt.Last(), ToQString(AtomicFileWriter::DiskFullMessage()));
    EXPECT_EQ(Contents(path), before) << "the old file is whole";
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1) << "still modified";

    // Room again: the same key saves the edit.
    QFile::remove(disk.Folder() + "/.filler");
    prompt.Clear();
    ASSERT_TRUE(user::Key(Qt::Key_S, Qt::ControlModifier));
    QApplication::processEvents();
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();
    EXPECT_NE(Contents(path), before);
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    frame->close();
}

TEST(DiskFullSaveTask, CtrlSWithTheSettingsFolderFullSavesTheDocumentAndSaysOnlyTheHistoryFailed)
{
    QDir().mkpath(testenv::HomeFolder() + "/kept");
    const QString path = WriteDocument(testenv::HomeFolder() + "/kept");
    ASSERT_TRUE(QFile::exists(path));
    const QByteArray before = Contents(path);
    // The settings folder, where the history lives, on a disk of its own.
    FullFileSystem disk(ToQString(GetFolderPath(4)).chopped(1));
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(StartShown(app, {path}));
    CMainFrame* frame = app.m_pMainWnd;
    CDravinelView* view = frame->m_pPageView;
    CDravinelDoc& doc = app.m_doc;
    QApplication::processEvents();
    disk.Fill();

    QWidget* page = view->viewport();
    const QPoint from(MulDivRound(2250, 100, doc.m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound(2000, 100, doc.m_iScale) - view->m_ptScrollOrg.y);
    ASSERT_TRUE(user::Drag(page, from, from + QPoint(30, 20)));
    QApplication::processEvents();
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    prompt.Clear();
    ASSERT_TRUE(user::Key(Qt::Key_S, Qt::ControlModifier));
    QApplication::processEvents();
    EXPECT_EQ(prompt.Messages().join("|").toStdString(),
              QString::fromUtf8("文書は保存しました。\n"
                                "ディスクの空き容量が足りないため、ファイル履歴「luporieki.lrf」を書き込めませんでした。\n"
                                "空き容量を増やしてください。").toStdString());
    EXPECT_NE(Contents(path), before) << "the edit is in the file";
    EXPECT_TRUE(doc.m_saUndo.IsEmpty()) << "saved";
    frame->close();
}

} // namespace
