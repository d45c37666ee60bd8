#include "document/DocumentFixture.h"

namespace {

class KeyHost : public RecordingHost {
public:
    BOOL IsCtrlKeyDown() override { return ctrl; }
    BOOL IsShiftKeyDown() override { return shift; }
    BOOL ctrl = FALSE;
    BOOL shift = FALSE;
};

// An A4 portrait page at 96 dpi (1.6 view units per document unit), base margins 354.
class TempRange : public DocumentFixture {
protected:
    TempRange()
    {
        doc.SetHost(&keys);
        doc.m_iPaperCode = 9;
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        doc.m_iOrientation = 1;
        doc.m_iLayoutTop = doc.m_iLayoutBottom = doc.m_iLayoutLeft = doc.m_iLayoutRight = 354;
        doc.m_iRangeTop = doc.m_iRangeBottom = doc.m_iRangeLeft = doc.m_iRangeRight = 354;
    }
    // A plain text frame whose edges lie at the given document units.
    int AddFrameAt(int left, int top, int right, int bottom)
    {
        const int i = AddText({left * 8 / 5, top * 8 / 5, right * 8 / 5, bottom * 8 / 5});
        Text(i)->m_strMargins = "00000000000000000000";
        Text(i)->m_strFontSpec = "100@0@0@0@400@0"; // not turned
        return i;
    }
    void ExpectRange(int left, int top, int right, int bottom)
    {
        EXPECT_EQ(doc.m_iRangeLeft, left);
        EXPECT_EQ(doc.m_iRangeTop, top);
        EXPECT_EQ(doc.m_iRangeRight, right);
        EXPECT_EQ(doc.m_iRangeBottom, bottom);
    }
    KeyHost keys;
};

TEST_F(TempRange, FrameSetsTheRangeAndTheSameCallClearsIt)
{
    Select(AddFrameAt(1000, 500, 3961, 6016));
    doc.SetTempLayoutRange(false, true, false, false, 0);
    EXPECT_EQ(view.m_iTempRange, 1);
    ExpectRange(1000, 500, 1000, 1000);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], CString("018120"));
    int r, b, l, t;
    doc.m_bNoLayoutRange = 1; // a temporary range wins over the whole-paper setting
    doc.GetLayoutRect(&r, &b, &l, &t);
    EXPECT_EQ(l, 1600);
    EXPECT_EQ(r, 6338);

    doc.SetTempLayoutRange(false, true, false, false, 0); // set, Ctrl not held: clear
    EXPECT_EQ(view.m_iTempRange, 0);
    ExpectRange(354, 354, 354, 354);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 2);
    EXPECT_EQ(doc.m_saUndo[1], CString("018121"));
    EXPECT_GE(keys.Count("Invalidate("), 2);
}

TEST_F(TempRange, CtrlDecidesBetweenKeepingAndMovingTheRange)
{
    const int first = AddFrameAt(1000, 1000, 3000, 3000);
    const int second = AddFrameAt(2000, 2000, 4000, 4000);
    keys.ctrl = TRUE;
    Select(first);
    doc.SetTempLayoutRange(false, true, false, false, 0); // no range and Ctrl: nothing
    EXPECT_EQ(view.m_iTempRange, 0);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 0);
    keys.ctrl = FALSE;
    doc.SetTempLayoutRange(false, true, false, false, 0);
    EXPECT_EQ(view.m_iTempRange, 1);
    keys.ctrl = TRUE;
    doc.SetTempLayoutRange(false, true, false, false, 0); // already this frame: nothing
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    Select(second);
    doc.SetTempLayoutRange(false, true, false, false, 0); // Ctrl moves it to the selected frame
    EXPECT_EQ(view.m_iTempRange, 2);
    ExpectRange(2000, 2000, 961, 3016);
    // bClear ends it whatever Ctrl says.
    doc.SetTempLayoutRange(true, true, false, false, 0);
    EXPECT_EQ(view.m_iTempRange, 0);
    ExpectRange(354, 354, 354, 354);
}

TEST_F(TempRange, ArrowBoxGivesItsOutline)
{
    // A quarter-turned arrow: its outline lies across, though its stored box stands upright.
    const int i = AddArrow({1600, 1600}, 1600, 800);
    Arrow(i)->m_iAngle = 900;
    Select(i);
    doc.SetTempLayoutRange(false, true, false, false, 0);
    EXPECT_EQ(view.m_iTempRange, 1);
    ExpectRange(1000, 750, 2961, 5766);
}

TEST_F(TempRange, UselessFramesAreRefusedWithTheirMessage)
{
    struct Case { int l, t, r, b; const char* message; } cases[] = {
        {0, 0, 4961, 7016, "指定した枠は用紙全体と同じです"},
        {354, 354, 4607, 6662, "指定した枠はレイアウト範囲と同じです"},
    };
    for (const Case& c : cases) {
        prompt.Clear();
        Select(AddFrameAt(c.l, c.t, c.r, c.b));
        doc.SetTempLayoutRange(false, true, false, false, 0);
        EXPECT_EQ(view.m_iTempRange, 0);
        ExpectRange(354, 354, 354, 354);
        EXPECT_EQ(doc.m_saUndo.GetSize(), 0);
        EXPECT_EQ(prompt.Last(), QString::fromUtf8(c.message));
    }
}

TEST_F(TempRange, ClearingWithoutARangeRecordsNothingAndJoinsOnlyPushedSteps)
{
    doc.m_saUndo.Add("0103xx");
    doc.SetTempLayoutRange(true, true, true, false, 0);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], CString("0103xx")); // nothing pushed, so nothing joined to it

    Select(AddFrameAt(1000, 1000, 3000, 3000));
    doc.SetTempLayoutRange(false, true, false, false, 0);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 2);
    doc.SetTempLayoutRange(true, true, true, false, 0); // pushed and joined to the step before
    ASSERT_EQ(doc.m_saUndo.GetSize(), 2);
    EXPECT_TRUE(doc.m_saUndo[1].Find("018120") >= 0);
    EXPECT_TRUE(doc.m_saUndo[1].Find("018121") >= 0);
}

TEST_F(TempRange, ShiftWithoutSplitLinesReturnsAtOnce)
{
    Select(AddFrameAt(1000, 1000, 3000, 3000));
    keys.shift = TRUE;
    doc.SetTempLayoutRange(false, true, false, false, 0);
    EXPECT_EQ(view.m_iTempRange, 0);
    doc.SetTempLayoutRange(true, true, false, false, 0); // clearing is never held back
    view.m_iSplitLines = 1;
    doc.SetTempLayoutRange(false, true, false, false, 0);
    EXPECT_EQ(view.m_iTempRange, 1);
}

TEST_F(TempRange, SplitLineBlocks)
{
    // Block code: first column (digits 1-2), first row (3-4), last column (5-6), last row (7-8).
    struct Case { int splitLines, block, state, l, t, r, b; } cases[] = {
        // 4 columns of 1240.25 and 2 rows of 3508 on the page; block column 2-3, row 1.
        {20041, 1030102, 1030102, 1240, 0, 1240, 3508},
        {20041, 1020103, 1020103, 1240, 0, 1240, 3508},    // reversed columns put in order
        // Inside the layout range: cells of 1063.25 x 3154 and the base margins as offsets.
        {10020041, 1030102, 1030102, 1417, 354, 1417, 3508},
        // Counts of 0 count 1; the one cell is the whole page: refused.
        {1, 1010101, 0, 354, 354, 354, 354},
        {20041, 99990000, 0, 354, 354, 354, 354},           // a block without cells
        {20040, 1030102, 0, 354, 354, 354, 354},            // split lines hidden
    };
    for (const Case& c : cases) {
        view.m_iTempRange = 0;
        doc.m_iRangeLeft = doc.m_iRangeTop = doc.m_iRangeRight = doc.m_iRangeBottom = 354;
        view.m_iSplitLines = c.splitLines;
        doc.SetTempLayoutRange(false, true, false, false, c.block);
        EXPECT_EQ(view.m_iTempRange, c.state) << c.block;
        EXPECT_EQ(doc.m_iRangeLeft, c.l) << c.block;
        EXPECT_EQ(doc.m_iRangeTop, c.t) << c.block;
        EXPECT_EQ(doc.m_iRangeRight, c.r) << c.block;
        EXPECT_EQ(doc.m_iRangeBottom, c.b) << c.block;
    }
}

TEST_F(TempRange, RefreshFollowsTheFrameWithoutRecording)
{
    const int i = AddFrameAt(1000, 1000, 3000, 3000);
    doc.SetTempLayoutRange(false, false, false, true, 1); // no range: nothing
    ExpectRange(354, 354, 354, 354);
    Select(i);
    doc.SetTempLayoutRange(false, true, false, false, 0);
    ASSERT_EQ(view.m_iTempRange, 1);
    Text(i)->m_rcFrame = {800, 800, 4000, 4000}; // 500 .. 2500 units
    const int steps = doc.m_saUndo.GetSize();
    doc.SetTempLayoutRange(false, false, false, true, view.m_iTempRange);
    ExpectRange(500, 500, 2461, 4516);
    EXPECT_EQ(view.m_iTempRange, 1);
    EXPECT_EQ(doc.m_saUndo.GetSize(), steps);
    // The defining frame is gone: the range ends instead of reading past the list.
    view.m_iTempRange = 5;
    doc.SetTempLayoutRange(false, false, false, true, 5);
    EXPECT_EQ(view.m_iTempRange, 0);
    ExpectRange(354, 354, 354, 354);
}

TEST_F(TempRange, PageSetupChangeFollowsOrientationAndResetsTheRange)
{
    Select(AddFrameAt(1000, 1000, 3000, 3000));
    doc.SetTempLayoutRange(false, true, false, false, 0);
    keys.Clear();
    doc.m_iOrientation = 2;
    doc.m_iPaperWidth = 7016;
    doc.m_iPaperLength = 4961;
    doc.ApplyPageSetupChange(1, 9, false);
    EXPECT_TRUE(keys.Has("ApplyPrinterOrientation()"));
    EXPECT_TRUE(keys.Has("RefitView()"));
    ExpectRange(1000, 1000, 4016, 1961); // recomputed on the turned sheet
    EXPECT_EQ(view.m_iTempRange, 1);

    doc.m_iLayoutLeft = 100;
    const int steps = doc.m_saUndo.GetSize();
    doc.ApplyPageSetupChange(2, 9, true);
    EXPECT_EQ(view.m_iTempRange, 0);
    ExpectRange(100, 354, 354, 354);
    EXPECT_EQ(doc.m_saUndo.GetSize(), steps); // joined to the page setup's step
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("基本のレイアウト範囲が変更されたので\n一時レイアウト範囲設定を解除しました"));

    doc.m_iLayoutTop = 200;
    doc.ApplyPageSetupChange(2, 9, true);          // no range: the base margins are copied
    ExpectRange(100, 200, 354, 354);
}

} // namespace

namespace {

// A range set from a frame survives a change of another property of that frame, on every kind of
// page: a card sheet whose card grid is not set yet measures the range against the sheet both
// when it is set and when it is checked after the change.
TEST_F(TempRange, ChangeOfTheFrameKeepsARangeOnACardSheetWithoutItsGrid)
{
    doc.m_iPaperCode = 1001;
    view.m_iCardWidth = 0;
    view.m_iCardLength = 0;
    Select(AddFrameAt(1000, 500, 3961, 6016));
    doc.SetTempLayoutRange(false, true, false, false, 0);
    ASSERT_EQ(view.m_iTempRange, 1);
    prompt.Clear();

    doc.m_crText = RGB(255, 0, 0);
    doc.PushPropertyUndo(721, CString("0"));
    ASSERT_EQ(doc.m_saUndo.GetSize(), 2);
    EXPECT_EQ(view.m_iTempRange, 1);
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

} // namespace
