// The page view's layout-range, background and blackboard commands through their menu commands
// on the real main window: each enabled by its update handler, each one undo step that Undo
// takes back to the same page and state.
#include "PageCommandFixture.h"

#include "document/DocumentFixture.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "panel/dialogs/InputDlgRules.h"
#include "platform/gui/VirtualKeys.h"
#include "support/UserInput.h"

#include <QAction>

namespace {

// Runs commands that change the view's own state as well as the frames, and checks that both come
// back together on Undo. State() joins the frames' text with the background count, blackboard
// value, temporary range and range edges, so a command that restores only part of them fails the
// comparison. Menu state is read through Update(), which depends on the active view, so a test
// that loses the focus to the input pane has to click the page first.
class PageRange : public PageCommandFixture {
protected:
    void SetUp() override
    {
        PageCommandFixture::SetUp();
        app.m_bShowNotice = 0;
        view->m_bNoticePending = 0;
        // Each call returns the flags with one more notice switched off, so the result has to be
        // fed back in for the next number.
        for (int n = 1011; n <= 1017; ++n)
            view->m_iMessageFlags = inputdlg::SwitchOffNotice(view->m_iMessageFlags, n);
    }
    // Orientation and zoom are not part of this text; a test that changes them has to compare them
    // separately.
    QString State()
    {
        QStringList out(FramesState());
        out << QString("back %1 board %2 range %3 %4,%5,%6,%7")
                   .arg(view->m_nBackFrames)
                   .arg(view->m_iBlackboard)
                   .arg(view->m_iTempRange)
                   .arg(doc().m_iRangeLeft)
                   .arg(doc().m_iRangeTop)
                   .arg(doc().m_iRangeRight)
                   .arg(doc().m_iRangeBottom);
        return out.join('\n');
    }
};

// Two mode changes are undone one at a time: the first Undo must stop at mode 1, not jump back to
// the start. Only the mode digit is compared on the way, the whole state at the end.
TEST_F(PageRange, BlackboardModesAreCheckedAndUndone)
{
    const QString before = State();
    EXPECT_TRUE(Update(33059)->isChecked());
    ASSERT_TRUE(Run(33060));
    EXPECT_EQ(GetDigits(1, 1, view->m_iBlackboard), 1);
    EXPECT_TRUE(Update(33060)->isChecked());
    EXPECT_FALSE(Update(33059)->isChecked());
    ASSERT_TRUE(Run(33061));
    EXPECT_EQ(GetDigits(1, 1, view->m_iBlackboard), 2);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 2);
    doc().Undo();
    EXPECT_EQ(GetDigits(1, 1, view->m_iBlackboard), 1);
    doc().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(PageRange, SetBackgroundTwiceReturnsTheFrameToTheBottomOfTheNormalFrames)
{
    AddText(RECT{100, 100, 2000, 1000}, "下");
    AddText(RECT{500, 500, 3000, 1500}, "上");
    EXPECT_FALSE(Update(33062)->isEnabled()) << "no frame selected";
    Select(1);
    const QString before = State();
    ASSERT_TRUE(Run(33062));
    // Background frames are the first m_nBackFrames entries of the frame array. The frame moves
    // from index 1 to 0 and the count rises to 1, and the selection follows it to its new index.
    EXPECT_EQ(view->m_nBackFrames, 1);
    EXPECT_EQ(ToQString(Text(0)->m_strText), QString::fromUtf8("上")) << "the top-most background frame";
    EXPECT_EQ(doc().m_iCurFrame, 0);
    EXPECT_TRUE(Update(33062)->isChecked());
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1) << "the order change and the count are one step";
    const QString first = State();

    ASSERT_TRUE(Run(33062));
    // Only the count has to drop here: index 0, the last background place a moment ago, is now the
    // lowest normal one.
    EXPECT_EQ(view->m_nBackFrames, 0);
    EXPECT_EQ(ToQString(Text(0)->m_strText), QString::fromUtf8("上")) << "now the bottom of the normal frames";
    EXPECT_FALSE(Update(33062)->isChecked());
    EXPECT_EQ(doc().m_saUndo.GetSize(), 2);
    doc().Undo();
    EXPECT_EQ(State(), first);
    doc().Undo();
    EXPECT_EQ(State(), before);
}

// Setting and clearing the range are separate undo steps, so the first Undo brings the range back
// and the second removes it.
TEST_F(PageRange, TheSelectedFrameBecomesTheTemporaryRangeUntilCleared)
{
    AddText(RECT{1000, 1000, 4000, 3000}, "範囲");
    EXPECT_FALSE(Update(33122)->isEnabled());
    EXPECT_FALSE(Update(33121)->isEnabled());
    Select(0);
    const QString before = State();
    ASSERT_TRUE(Run(33122));
    EXPECT_EQ(view->m_iTempRange, 1);
    EXPECT_GT(doc().m_iRangeLeft, doc().m_iLayoutLeft);
    // The page view's own rule (the change gave the focus to the input pane, whose rule is
    // looser: its command toggles the range).
    user::Click(view);
    ASSERT_EQ(frame->ActiveView(), static_cast<CCmdTarget*>(view));
    EXPECT_FALSE(Update(33122)->isEnabled()) << "a range is active: only with Ctrl";
    ASSERT_TRUE(Run(33121));
    EXPECT_EQ(view->m_iTempRange, 0);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 2);
    doc().Undo();
    EXPECT_EQ(view->m_iTempRange, 1);
    doc().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(PageRange, ABlockOfSplitLinesPickedWithABandOnThePage)
{
    // Split lines shown, 3 across and 2 down.
    view->m_iSplitLines = 1 + 10 * 3 + 10000 * 2;
    EXPECT_FALSE(Update(33121)->isEnabled());
    const QString before = State();
    ASSERT_TRUE(Run(33119));
    EXPECT_EQ(pane->m_iMode, 7);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("キャンセル"));
    int cx = 0, cy = 0;
    doc().GetPageExtent(&cx, &cy);
    // The page size in window pixels; subtracting the scroll origin below turns page positions
    // into viewport positions.
    const int pw = MulDivRound(cx, 100, doc().m_iScale), ph = MulDivRound(cy, 100, doc().m_iScale);
    // Over the second and third column of the first row.
    const QPoint from(pw / 3 + 10 - view->m_ptScrollOrg.x, 10 - view->m_ptScrollOrg.y);
    const QPoint to(pw - 20 - view->m_ptScrollOrg.x, ph / 2 - 20 - view->m_ptScrollOrg.y);
    // The drag must end inside the viewport, since the mouse input goes to that widget.
    ASSERT_LT(to.y(), view->viewport()->height());
    ASSERT_LT(to.x(), view->viewport()->width());
    QWidget* page = view->viewport();
    user::MoveTo(page, from);
    user::Press(page, from);
    user::MoveTo(page, (from + to) / 2);
    user::MoveTo(page, to);
    user::Release(page, to);
    QApplication::processEvents();
    // A picked block is kept in the same field that holds 1 for a range taken from a frame.
    // Releasing the button also ends the pick: the pane's mode and caption go back and
    // m_bRangePick is cleared.
    EXPECT_EQ(view->m_iTempRange, 1030102);
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成"));
    EXPECT_EQ(doc().m_bRangePick, 0);
    EXPECT_TRUE(Update(33121)->isEnabled());
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(PageRange, ABlackboardAcrossTheLandscapePageInOneStep)
{
    int asked = 0;
    // Answers the size question without a dialog and counts how often it is asked, which later
    // shows that the refused command never got that far.
    view->m_fnAskBoardSize = [&](int* w, int* h) {
        ++asked;
        *w = 180;
        *h = 90;
        return TRUE;
    };
    ASSERT_EQ(doc().m_iOrientation, 1) << "a portrait page to start with";
    const QString before = State();
    const int orientation = doc().m_iOrientation, zoom = doc().m_iZoomIndex;
    prompt.Answer(IDYES);
    ASSERT_TRUE(Run(33135));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc().m_iOrientation, 2);
    EXPECT_EQ(doc().m_iZoomIndex, 2);
    EXPECT_EQ(doc().m_iLayoutLeft + doc().m_iLayoutTop + doc().m_iLayoutRight + doc().m_iLayoutBottom, 0);
    ASSERT_EQ(doc().m_paFrames.GetSize(), 1);
    int cx = 0, cy = 0;
    // Read after the command, because turning the page changes its width. The board spans that
    // width, and 180 by 90 only sets the proportion: a width of 3000 gives a height of 1500.
    doc().GetPageExtent(&cx, &cy);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{0, 0, cx, MulDivRound(cx, 90, 180)})) << "across, half as high";
    EXPECT_EQ(view->m_nBackFrames, 1);
    EXPECT_EQ(GetDigits(1, 1, view->m_iBlackboard), 1);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1) << "one step";
    doc().Undo();
    EXPECT_EQ(doc().m_iOrientation, orientation);
    EXPECT_EQ(doc().m_iZoomIndex, zoom);
    EXPECT_EQ(State(), before);

    // In blackboard mode a second board is refused.
    view->m_iBlackboard = 1;
    // Run still succeeds, as the command is carried out and refuses with a message; the size
    // question is not asked again.
    ASSERT_TRUE(Run(33135));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("すでに黒板が作成されて\n黒板モードになっているので作成できません。"));
    EXPECT_EQ(asked, 1);
}

} // namespace
