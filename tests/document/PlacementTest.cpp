// Numeric placement of the selected frame: typed left, top, width and height in 0.1 mm, for
// text and image frames, arrow boxes and multi-selections.
#include "DocumentFixture.h"

namespace {

// A host whose pages report the limits and whose keypad answers a scripted value.
class PlacementHost : public RecordingHost {
public:
    // Writes the value text only when a test has set one; otherwise the caller's text stays and
    // serves as the present value. The limits are filled in either way.
    void GetGeometryText(RECT*, CString*, CString* pValueText, int* pMin, int* pMax, int nWhat,
                         int, BOOL) override
    {
        if (!m_strPageValue.IsEmpty())
            *pValueText = m_strPageValue;
        *pMin = m_nMin;
        *pMax = m_nMax;
    }
    // Keeps the item number asked for, so a test can see which arrow item a placement field was
    // turned into.
    void GetArrowGeometryText(RECT*, int nItem, int* pLow, int* pHigh, CString*, int, BOOL,
                              BOOL) override
    {
        m_nArrowItem = nItem;
        *pLow = m_nMin;
        *pHigh = m_nMax;
    }
    // On Cancel it hands back the initial text, the same answer as confirming the present value.
    // Only the flag tells the two apart.
    CString AskNumber(int, CString strCaption, CString strInitial, int, int, BOOL,
                      BOOL* pbCancelled) override
    {
        m_strCaption = strCaption;
        m_strInitial = strInitial;
        if (pbCancelled)
            *pbCancelled = m_bCancel;
        return m_bCancel ? strInitial : m_strAnswer;
    }

    CString m_strPageValue;
    // Limits are in tenths of a millimetre, like the scaled field values: 5000 is 500 mm.
    int m_nMin = 0;
    int m_nMax = 5000;
    int m_nArrowItem = 0;
    CString m_strAnswer;
    BOOL m_bCancel = FALSE;
    CString m_strCaption;
    CString m_strInitial;
};

// Fixture that connects the document to the scripted host and picks a resolution at which expected
// coordinates can be read straight from the millimetres.
class PlacementTest : public DocumentFixture {
protected:
    PlacementTest()
    {
        doc.SetHost(&pages);
        // 254 dots to the inch are 10 dots to the millimetre, with ten layout units to the dot. A
        // typed 1.2 is thus coordinate 120.
        view.m_iScreenDpi = 254;   // 1 mm is 100 layout units
    }
    // Adds a text frame, gives it a font spec and selects it. The index returned is the one to use
    // with Text() and the document's methods.
    int SelectText(const RECT& rc)
    {
        const int i = AddText(rc);
        Text(i)->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
        Select(i);
        return i;
    }
    // Needs at least one recorded step: on an empty list the upper bound is -1 and there is no
    // entry to read.
    QString LastStep() const
    {
        return QString::fromLatin1(doc.m_saUndo[doc.m_saUndo.GetUpperBound()].GetString());
    }

    PlacementHost pages;
};

TEST_F(PlacementTest, LeftPutsTheDrawnEdgeOnTheValue)
{
    view.m_iScreenDpi = 96;
    const int i = SelectText({100, 100, 500, 300});
    Text(i)->m_bWithMargins = 1;
    Text(i)->m_strMargins = "00189000000000000000";
    // The margins are set on the document as well as on the frame, so that both hold the same ones
    // when the value is applied.
    doc.m_bWithMargins = 1;
    doc.m_strMargins = Text(i)->m_strMargins;
    doc.SetFrameGeometryValue(1, "0", "20.0");
    // 20 mm at 96 dpi is 756 layout units; the text rectangle lies 189 inside the drawn edge.
    EXPECT_EQ(Text(i)->m_rcFrame, (RECT{756 + 189, 100, 1345, 300}));
    // The step holds the rectangle from before the move, which is what an undo has to put back.
    EXPECT_EQ(LastStep(), QString("1 1000000301100@100@500@300"));
}

TEST_F(PlacementTest, PresentValueRecordsNothingUnlessAtALimit)
{
    SelectText({100, 100, 500, 300});
    // Both texts mean the same number although one has a full-width point, so the call ends
    // without a step and only the focus button is clicked.
    doc.SetFrameGeometryValue(2, J("10．0"), "10.0");
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(pages.Count("ClickFocusButton()"), 1);

    // A range of 0 to 100 tenths puts 10.0 at its maximum; the later range of 100 to 900 makes the
    // same value the minimum.
    pages.m_nMax = 100;
    doc.SetFrameGeometryValue(2, "100", "10.0");
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("すでに最大値になっています。"));
    pages.m_nMin = 100;
    pages.m_nMax = 900;
    doc.SetFrameGeometryValue(2, "100", "10.0");
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("すでに最小値になっています。"));
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
}

TEST_F(PlacementTest, KeypadAsksWithTheFieldCaptionAndPresentValue)
{
    const int i = SelectText({100, 100, 500, 300});
    pages.m_strPageValue = "10.0";
    pages.m_strAnswer = J("1．2");
    // The word "suuti" in place of a number opens the keypad. The host's page value replaces the
    // "ignored" argument and is shown with a full-width point.
    doc.SetFrameGeometryValue(2, "ignored", "suuti");
    EXPECT_EQ(pages.m_strCaption, J("上端から"));
    EXPECT_EQ(pages.m_strInitial, J("10．0"));
    EXPECT_EQ(Text(i)->m_rcFrame.top, 120);

    pages.m_strAnswer = "4.0";   // unchanged width: the keypad was cancelled
    doc.SetFrameGeometryValue(3, "4.0", "suuti");
    EXPECT_EQ(pages.m_strCaption, J("枠の幅"));
}

TEST_F(PlacementTest, CancelledKeypadChangesNothingAndSaysNothing)
{
    const int i = SelectText({100, 100, 500, 300});
    pages.m_nMax = 100;           // the present top is the field's maximum
    pages.m_bCancel = TRUE;
    const size_t undo = doc.m_saUndo.GetSize();
    // The keypad returns the initial 10.0, which is 100 tenths and so at the maximum. If the
    // cancel flag were not looked at, the limit message would appear.
    doc.SetFrameGeometryValue(2, "10.0", "suuti");
    EXPECT_EQ(Text(i)->m_rcFrame, (RECT{100, 100, 500, 300}));
    EXPECT_EQ(size_t(doc.m_saUndo.GetSize()), undo);
    EXPECT_TRUE(prompt.Messages().isEmpty()) << "no limit message after Cancel";
}

TEST_F(PlacementTest, NegativeValuesMoveOffThePage)
{
    const int i = SelectText({100, 100, 500, 300});
    // The host's minimum of 0 does not hold the frame back: the left side goes to -250 and the
    // width of 400 is kept.
    doc.SetFrameGeometryValue(1, "10.0", "-2.5");
    EXPECT_EQ(Text(i)->m_rcFrame, (RECT{-250, 100, 150, 300}));
}

TEST_F(PlacementTest, TurnedFrameIsPlacedByItsTurnedOutline)
{
    const int i = SelectText({1000, 1000, 1400, 1200});
    Text(i)->m_strFontSpec = "0@0@900@0@400";
    doc.m_strFontSpec = Text(i)->m_strFontSpec;
    // The turned text runs upward from the top left corner, so its 400 width reaches from 1000 to
    // 600. Bringing that top to 500 takes a move of -100, and the stored top becomes 900, not 500.
    doc.SetFrameGeometryValue(2, "0", "5.0");   // drawn top to 500
    RECT rc;
    doc.GetFrameBounds(&rc, FALSE, i, nullptr, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(rc.top, 500);
    EXPECT_EQ(Text(i)->m_rcFrame, (RECT{1000, 900, 1400, 1100}));
}

TEST_F(PlacementTest, WidthThatFlipsTheAutomaticDirectionMovesBothSides)
{
    // Underline below only: extents left and right 10, bottom 50, top 0.
    const int i = SelectText({0, 0, 400, 200});
    Text(i)->m_bUnderline = 1;
    Text(i)->m_iUnderlineCode = 4002;
    doc.m_bUnderline = 1;
    doc.m_iUnderlineCode = 4002;
    // The drawn height is 200 + 50 = 250. At 150 wide the direction flips and the extents turn
    // with it: 50 now comes off the width, leaving 100, and 10 at each end off the height, leaving
    // 230.
    doc.SetFrameGeometryValue(3, "0", "1.5");   // drawn width 150: taller than wide
    EXPECT_EQ(Text(i)->m_rcFrame, (RECT{0, 0, 100, 230}));

    SIZE size{150, 250};
    int what = 1;
    Select(i);
    // The call above changed the frame; it is put back to 400 by 200 because the results below are
    // differences from that size.
    doc.SetFrameRect(0, 0, 0, 400, 200);
    // Takes the drawn size in and gives the change of the text rectangle out: 100 - 400 = -300 and
    // 230 - 200 = 30. The 3 in what says that both sides change.
    doc.AdjustPlacementForExtents(i, &what, &size, &size.cy, 0);
    EXPECT_EQ(what, 3);
    EXPECT_EQ(size.cx, -300);
    EXPECT_EQ(size.cy, 30);

    // A frame that keeps its direction changes only the side asked for.
    size = {500, 250};
    // At 500 wide the direction stays, so the side extents of 10 each leave 480, which is 80 more
    // than before.
    what = 1;
    doc.AdjustPlacementForExtents(i, &what, &size, &size.cy, 0);
    EXPECT_EQ(what, 1);
    EXPECT_EQ(size.cx, 80);
    EXPECT_EQ(size.cy, 0);
}

TEST_F(PlacementTest, ImageKeepsItsProportionsUnlessASideIsZero)
{
    const int i = AddImage({0, 0, 200, 100});
    Select(i);
    // Width 200 becomes 400, so the height doubles from 100 to 200 with it.
    doc.SetFrameGeometryValue(3, "2.0", "4.0");
    EXPECT_EQ(Image(i)->m_rcFrame, (RECT{0, 0, 400, 200}));
    doc.SetFrameGeometryValue(4, "2.0", "0.5");
    EXPECT_EQ(Image(i)->m_rcFrame, (RECT{0, 0, 100, 50}));

    // With this flag off, the height is set alone and the width stays 100.
    doc.m_bGrowWithMargins = 0;
    doc.SetFrameGeometryValue(4, "0.5", "1.0");
    EXPECT_EQ(Image(i)->m_rcFrame, (RECT{0, 0, 100, 100}));

    // No proportions to keep for a frame of no width: refused, nothing recorded.
    doc.m_bGrowWithMargins = 1;
    const int z = AddImage({0, 0, 0, 100});
    Select(z);
    const int steps = doc.m_saUndo.GetSize();
    doc.SetFrameGeometryValue(3, "0", "1.0");
    EXPECT_EQ(doc.m_saUndo.GetSize(), steps);
    EXPECT_EQ(Image(z)->m_rcFrame, (RECT{0, 0, 0, 100}));
}

TEST_F(PlacementTest, MultiSelectionMovesTogetherAndRefusesSizes)
{
    AddText({100, 100, 200, 200});
    AddText({300, 150, 400, 250});
    AddImage({500, 120, 600, 220});
    view.m_saSelection.Add("0");
    view.m_saSelection.Add("1");
    view.m_saSelection.Add("2");
    // The selection's rectangle encloses the three frames. It is set by hand here because the
    // indices are added to the list directly.
    view.m_rcSelection = {100, 100, 600, 250};
    // The document does not move the frames itself but asks the host with a distance: 3.0 less 1.0
    // is 2 mm, or 200 units.
    doc.SetFrameGeometryValue(1, "1.0", "3.0");
    EXPECT_TRUE(pages.Has("OffsetSelection(1,200,0)"));
    EXPECT_TRUE(pages.Has("Invalidate(1)"));
    pages.Clear();
    // Field 52 moves the top like field 2, here by -50, but leaves the repaint out and sets
    // m_bNoPageRefresh.
    doc.SetFrameGeometryValue(52, "1.0", "0.5");   // continuous: no repaint of its own
    EXPECT_TRUE(pages.Has("OffsetSelection(52,0,-50)"));
    EXPECT_FALSE(pages.Has("Invalidate"));
    EXPECT_EQ(doc.m_bNoPageRefresh, 1);
    pages.Clear();
    doc.SetFrameGeometryValue(3, "10.0", "30.0");
    EXPECT_TRUE(pages.calls.isEmpty());
}

TEST_F(PlacementTest, ArrowFieldsMoveTheTipOrChangeTheShape)
{
    const int a = AddArrow({300, 300}, 400, 200);
    Select(a);
    // For an arrow the left field places the tip, not the outline's left side: the tip goes to 500
    // while the outline began at 200.
    doc.SetFrameGeometryValue(1, "3.0", "5.0");
    EXPECT_EQ(pages.m_nArrowItem, 2);
    EXPECT_EQ(Arrow(a)->m_ptAnchor, (POINT{500, 300}));
    // One step carries two parts divided by a tab, the former tip and the former outline, so that
    // both can go back together.
    EXPECT_EQ(LastStep(), QString("1 3000003002300@300\t1 3000000300200@300@400@700"));
    RECT outline;
    doc.GetArrowRect(&outline, a, TRUE, nullptr, nullptr);
    // The stored rectangle has to follow the tip, so it is compared with an outline worked out
    // afresh.
    EXPECT_EQ(Arrow(a)->m_rcFrame, outline);

    doc.SetFrameGeometryValue(4, "4.0", "6.0");
    EXPECT_EQ(pages.m_nArrowItem, 11);
    EXPECT_EQ(Arrow(a)->m_iLength, 600);
    EXPECT_TRUE(LastStep().startsWith("1 3000003011400\t")) << LastStep().toStdString();
}

TEST_F(PlacementTest, NothingSelectedDoesNothing)
{
    AddText();
    // The frame exists but was never selected; not even the focus button is clicked.
    doc.SetFrameGeometryValue(1, "0", "10.0");
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_TRUE(pages.calls.isEmpty());
}

} // namespace
