// The merge setup screen with the keyboard: opened from the 差込印刷 menu with Alt+F and the
// arrow keys, its controls walked with Tab while no frame is picked (the focus never rests on a
// control out of sight), a frame picked in the pane's frame list with the arrows, the merge
// screen left again from the menu; and the merge print's record range stepped in the print
// dialog and printed with Enter.
#include "view/MainWindowFixture.h"

#include "KeyboardWalk.h"
#include "document/ScriptedFileDialogs.h"
#include "platform/gui/PrinterBackend.h"
#include "support/ControlById.h"

#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <memory>
#include <set>

namespace {

class MergeKeyboard : public MainWindowFixture {
protected:
    void SetUp() override
    {
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{
            {"Office", FakePrinterBackend::StandardPapers(), 0, 300}}));
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        pane->m_iMode = 0;   // the merge screen would refuse the close
        MainWindowFixture::TearDown();
        SetPrinterBackend(std::move(previous));
    }
    ::testing::AssertionResult Menu(const char* entry)
    {
        view->setFocus();
        return keys::RunMenuByKeys({QString::fromUtf8("差込印刷"), QString::fromUtf8(entry)});
    }
    std::unique_ptr<PrinterBackend> previous;
};

TEST_F(MergeKeyboard, ScreenByMenuTabRingAndFrameListByArrows)
{
    MergeRecords(5);
    AddText(RECT{600, 1400, 3000, 2000}, "宛名");
    doc().FillFrameListBox();
    ASSERT_TRUE(Menu("差込設定画面表示"));
    ASSERT_EQ(pane->m_iMode, 11);
    ASSERT_EQ(doc().m_iCurFrame, -1);
    // Tab from the page into the pane and round: every stop a control a user sees.
    view->setFocus();
    std::set<int> visited;
    for (int i = 0; i < 40; ++i) {
        user::Tab();
        ASSERT_TRUE(keys::FocusSeen()) << "after " << (i + 1) << " Tab";
        visited.insert(keys::FocusedId());
    }
    EXPECT_TRUE(visited.count(1066)) << "the frame list is on the ring";
    // The frame list by the arrows: the frame under the list's row is picked.
    auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
    ASSERT_TRUE(keys::TabTo(1066));
    user::Key(Qt::Key_Home);
    user::Key(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_GE(doc().m_iCurFrame, 0) << "a frame is picked from the list";
    EXPECT_EQ(list->currentRow(), 1);
    ASSERT_TRUE(Menu("差込設定画面を閉じる"));
    EXPECT_NE(pane->m_iMode, 11);
}

// 差込ファイル指定 by keys: the merge file's settings opened from the menu, the file chosen with
// Space on its button, Enter: the file's records are loaded.
TEST_F(MergeKeyboard, MergeFileChosenFromItsSettingsByKeys)
{
    AddText(RECT{600, 600, 3000, 1400}, "宛名");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("addr.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const CString body = J("Lupo@Sasikomi@0@@@@@@0002\r\nA001\r\n青木\r\nA002\r\n上田\r\nA003\r\n小川\r\n");
        f.write(body.GetString(), body.GetLength());
    }
    ScriptedFileDialogs files;
    files.Answer(FromQString(path));
    user::WhenModal([](QWidget* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("差込ファイル詳細設定"));
        ASSERT_TRUE(keys::TabTo(1000));
        user::Key(Qt::Key_Space);
        user::Key(Qt::Key_Return);
        if (dlg->isVisible()) {
            ADD_FAILURE() << "Enter leaves the settings open";
            static_cast<QDialog*>(dlg)->done(0);
        }
    });
    view->setFocus();
    ASSERT_TRUE(keys::RunMenuByKeys({QString::fromUtf8("差込印刷"), QString::fromUtf8("差込ファイル"),
                                     QString::fromUtf8("差込ファイル指定")}));
    ASSERT_EQ(files.requests.size(), 1u) << "Space on the button asks for the file";
    EXPECT_TRUE(ToQString(doc().m_strMergeFile).endsWith(QStringLiteral("addr.txt")))
        << ToQString(doc().m_strMergeFile).toStdString();
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 6);
    EXPECT_EQ(view->m_nMergeItems, 2);
}

// 印刷プレビュー from the File menu by keys shows one page per record; Escape closes it and the
// run's state is back at rest.
TEST_F(MergeKeyboard, PreviewByKeysShowsEveryRecordAndEscapeCloses)
{
    MergeRecords(4);
    int pages = -1;
    user::WhenModal([&](QWidget* dlg) {
        auto* widget = dlg->findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(widget);
        pages = widget->pageCount();
        user::Key(Qt::Key_Escape);
        if (dlg->isVisible()) {
            ADD_FAILURE() << "Escape leaves the preview open";
            static_cast<QDialog*>(dlg)->done(0);
        }
    });
    view->setFocus();
    ASSERT_TRUE(keys::RunMenuByKeys({QString::fromUtf8("ファイル(F)"), QString::fromUtf8("印刷プレビュー")}));
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(view->m_nMergeLastRecord, 0) << "the run's state is back at rest";
}

} // namespace
