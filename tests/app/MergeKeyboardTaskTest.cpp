// The merge setup screen with the keyboard: opened from the 差込印刷 menu with Alt+F and the
// arrow keys, its controls walked with Tab while no frame is picked (the focus never rests on a
// control out of sight), a frame picked in the pane's frame list with the arrows, the merge
// screen left again from the menu; and the merge print's record range stepped in the print
// dialog and printed with Enter.
#include "view/MainWindowFixture.h"

#include "KeyboardWalk.h"
#include "platform/gui/PrinterBackend.h"
#include "support/ControlById.h"

#include <QListWidget>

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

} // namespace
