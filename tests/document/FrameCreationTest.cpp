// Frame creation with the program's defaults, duplication to a point or a drawn rectangle,
// and the frame queries of the commands.
#include "document/DocumentFixture.h"

#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "platform/core/InvalidArgument.h"

#include <cmath>

namespace {

// Answers the host queries for the format source and the Shift and Ctrl keys from plain fields, so
// a test simulates a held key by setting a value before the call. Other host calls go through
// RecordingHost, whose record the tests search with Has().
class CreationHost : public RecordingHost {
public:
    int GetFormatSource() override { return formatSource; }
    BOOL IsShiftKeyDown() override { return shift; }
    BOOL IsCtrlKeyDown() override { return ctrl; }
    int formatSource = 0;
    BOOL shift = FALSE;
    BOOL ctrl = FALSE;
};

class FrameCreationTest : public DocumentFixture {
protected:
    FrameCreationTest()
    {
        // The document must talk to the derived host, or setting shift and ctrl would have no
        // effect and Has() would search the wrong record.
        doc.SetHost(&ch);
        // High enough for these tests to add frames freely; the limit test lowers it to 2.
        doc.m_nFrameLimit = 100;
    }
    // Creates a frame of nCode over rc with the buffer text, as the page view does.
    int Create(int nCode, const RECT& rc, const char* text = "abc")
    {
        // CreateFrame takes only the code, so rectangle and text reach it through the document's
        // buffer fields. Each call overwrites what an earlier one left there. The result is 0 for
        // a created frame and 1 for a refused code.
        doc.m_rcFrame = rc;
        doc.m_strText = text;
        return doc.CreateFrame(nCode);
    }

    CreationHost ch;
};

TEST_F(FrameCreationTest, NewTextFrameTakesTheDefaults)
{
    // A layout other than 0 is put in the buffer first, so that the zeros expected below in both
    // the frame and the buffer show that creation resets it.
    doc.m_iTextLayout = 2;
    // The last text equals the text of the new frame, which is the case where the marker is put in
    // front of it.
    doc.m_strLastText = "abc";
    ASSERT_EQ(Create(100, {10, 20, 410, 220}), 0);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 1);
    const CHText* t = Text(0);
    EXPECT_EQ(t->m_strText, "abc");
    EXPECT_EQ(t->m_rcFrame, (RECT{10, 20, 410, 220}));
    EXPECT_EQ(t->m_strFontName, J("ＭＳ 明朝"));
    EXPECT_EQ(t->m_strFontSpec, "0@0@0@0@400@0@0@0@1@0@0@0@0");
    EXPECT_EQ(t->m_iLineSpacing, -35);
    EXPECT_EQ(t->m_iCharSpacing, -5);
    EXPECT_EQ(t->m_iTextLayout, 0);
    EXPECT_EQ(doc.m_iTextLayout, 0);
    // Four groups of five digits in tenths of a pixel: 5.0 mm * 96 / 25.4 = 18.9 pixels, stored as
    // 00189.
    EXPECT_EQ(t->m_strMargins, "00189001890018900189");   // 5.0 mm at 96 dpi
    EXPECT_EQ(t->m_crBack, RGB(255, 230, 230));
    EXPECT_EQ(t->m_crFill, RGB(230, 230, 230));
    // The colours are joined with OR, so the result is 0 only when each of them is black.
    EXPECT_EQ(t->m_crText | t->m_crUnderline | t->m_crStrikeout | t->m_crBox | t->m_crLine
                  | t->m_crOutline | t->m_crOutline2,
              0u);
    EXPECT_EQ(t->m_bBack + t->m_bUnderline + t->m_bStrikeout + t->m_bBox + t->m_bFill
                  + t->m_bLine + t->m_bOutline + t->m_bWithMargins + t->m_bLocked + t->m_bNoPrint,
              0);
    EXPECT_EQ(t->m_iHalfPairRatio, 50);
    EXPECT_EQ(t->m_iLineCode, 1);
    EXPECT_EQ(t->m_iStrikeoutCode, 1);
    EXPECT_EQ(t->m_iBoxCode, 1);
    EXPECT_EQ(t->m_iOutlineCode, 1);
    EXPECT_EQ(t->m_iUnderlineCode, 3);
    EXPECT_EQ(t->m_iBackCode, 0);
    EXPECT_EQ(t->m_iTextSpare, 1000);
    EXPECT_EQ(t->m_iSpacingOptions, 1000000);
    EXPECT_EQ(t->m_iMergeCode, 0);
    EXPECT_EQ(t->m_iAutoBreakCode, 0);
    EXPECT_EQ(t->m_iFrameId, 0);
    EXPECT_TRUE(ch.Has("SetInputMode(0)"));
    EXPECT_TRUE(ch.Has("SetFrameListItems("));
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());           // the caller records the insertion

    // The used-text marker goes in front once.
    EXPECT_EQ(doc.m_strLastText, "@$%;+&1abc");
    // The same text is used again while the stored copy already carries the marker; a second
    // marker in front would change the string.
    Create(100, {0, 0, 100, 100});
    EXPECT_EQ(doc.m_strLastText, "@$%;+&1abc");
}

TEST_F(FrameCreationTest, OneFullWidthSpaceHasNoMargins)
{
    // The two bytes are the full-width space in Shift_JIS. This text alone turns the default
    // margins of 189 into four groups of zeros.
    Create(100, {0, 0, 100, 100}, "\x81\x40");
    EXPECT_EQ(Text(0)->m_strMargins, "00000000000000000000");
}

TEST_F(FrameCreationTest, StyleCodesSetFillOrLine)
{
    // Code 110 turns on only the line, 111, 121 and 122 only the fill, and 150 neither. Where the
    // fill stays off, its colour remains the default grey of 230.
    struct { int code; BYTE fill, line; COLORREF cr; } cases[] = {
        {110, 0, 1, RGB(230, 230, 230)}, {111, 1, 0, RGB(255, 255, 255)},
        {121, 1, 0, RGB(0, 64, 0)},      {122, 1, 0, RGB(255, 255, 255)},
        {150, 0, 0, RGB(230, 230, 230)},
    };
    for (const auto& c : cases) {
        // Clearing first puts every new frame at index 0, where the checks look for it.
        doc.ClearAllFrames(FALSE);
        ASSERT_EQ(Create(c.code, {0, 0, 100, 100}), 0);
        EXPECT_EQ(Text(0)->m_bFill, c.fill) << c.code;
        EXPECT_EQ(Text(0)->m_bLine, c.line) << c.code;
        EXPECT_EQ(Text(0)->m_crFill, c.cr) << c.code;
    }
}

TEST_F(FrameCreationTest, LongLinesSwitchAutomaticBreakingOn)
{
    // Thirty characters in one line are still left unbroken; the second text has 31 in its first
    // line and switches breaking on.
    const QByteArray thirty(30, 'a');
    Create(100, {0, 0, 400, 100}, thirty.constData());
    EXPECT_EQ(Text(0)->m_iAutoBreakCode, 0);
    const QByteArray longer = thirty + "a\r\nb";
    Create(100, {0, 0, 400, 100}, longer.constData());
    const int length = doc.CalcAutoBreakLength(longer.constData(), RECT{0, 0, 400, 100});
    // The text has 34 bytes (31 letters, CR, LF and one letter) and the rectangle is 400 / 100 = 4
    // times as wide as high. The root of 136 is 11.66, times 2.5 gives 29.15, which rounds to 29.
    EXPECT_EQ(length, int(std::sqrt(34.0 * 4) * 2.5 + 0.5));
    // The ones digit switches breaking on and the length stands above it, so 29 becomes 291. The
    // buffer takes the same code as the frame.
    EXPECT_EQ(Text(1)->m_iAutoBreakCode, length * 10 + 1);
    EXPECT_EQ(doc.m_iAutoBreakCode, length * 10 + 1);
    // A rectangle without height has no break length; the frame stays unbroken.
    Create(100, {0, 0, 400, 0}, longer.constData());
    EXPECT_EQ(Text(2)->m_iAutoBreakCode, 0);
}

TEST_F(FrameCreationTest, SimpleMergeFrameBuildsItsRecords)
{
    // simple merge (d1 9), split by lines (d5 7), two lines per record (d6-8)
    view.m_iStateCode = SetDigits(SetDigits(SetDigits(9, 2, 4, 2), 7, 5, 5), 2, 8, 6);
    ASSERT_EQ(Create(101, {0, 0, 400, 400}, "a\r\nbb\r\nccc\r\nd"), 0);
    const CHText* t = Text(0);
    EXPECT_EQ(t->m_iMergeCode, view.m_iStateCode);
    // d1 on, d2-4 the widest line (3), d5 on, d6-8 the lines per record (2)
    EXPECT_EQ(t->m_iLineCountCode, 2 * 100000 + 1 * 10000 + 3 * 10 + 1);
    EXPECT_EQ(t->m_iAutoBreakCode, 0);
    // Four lines at two per record make two records. The line break inside a record is kept, while
    // the one between records belongs to neither, so the first cell ends with "bb".
    ASSERT_EQ(doc.m_saMergeCells.GetSize(), 2);
    EXPECT_EQ(doc.m_saMergeCells[0], "a\r\nbb");
}

TEST_F(FrameCreationTest, ArrowsPointAlongTheirCode)
{
    const RECT rc{100, 200, 300, 1000};   // W 200, H 800
    // The anchor is the tip, in the middle of the edge the arrow points to: left, top, right and
    // bottom for codes 300 to 303. Length runs along the arrow and width across it, so the two
    // swap between sideways and upright arrows. Angles are tenths of a degree counterclockwise
    // from pointing up, which makes left 900 and right 2700.
    struct { int code, length, width, x, y, angle; } cases[] = {
        {300, 200, 800, 100, 600, 900},  {301, 800, 200, 200, 200, 0},
        {302, 200, 800, 300, 600, 2700}, {303, 800, 200, 200, 1000, 1800},
    };
    for (const auto& c : cases) {
        // Only the frames are cleared, not the prompt, so messages add up over the four cases.
        // Codes 300 and 302 each report a fitted head, while 301 and 303 are 800 long and 200 wide
        // and need no change; that makes the two messages counted after the loop.
        doc.ClearAllFrames(FALSE);
        ASSERT_EQ(Create(c.code, rc), 0);
        const CHArrowBox* a = Arrow(0);
        EXPECT_EQ(a->m_iLength, c.length) << c.code;
        EXPECT_EQ(a->m_iWidth, c.width) << c.code;
        EXPECT_EQ(a->m_ptAnchor, (POINT{c.x, c.y})) << c.code;
        EXPECT_EQ(a->m_iAngle, c.angle) << c.code;
        EXPECT_EQ(a->m_rcFrame, rc);
        EXPECT_EQ(a->m_iShaftRatio, 45);
        EXPECT_EQ(a->m_iBarbAngle, 900);
        EXPECT_EQ(a->m_bFill, 1);
        EXPECT_EQ(a->m_crFill, RGB(0, 0, 255));
        EXPECT_EQ(a->m_iLineWidth, 1001);
    }
    // Code 300 on a 200 x 800 rectangle: length 200 < 400, the head is fitted.
    EXPECT_EQ(prompt.Messages().size(), 2);
}

TEST_F(FrameCreationTest, ShortArrowsFitTheirHead)
{
    // The width is 100 throughout and the height becomes the length. A head of 900 is half as deep
    // as it is wide, so length 50 just holds it and no message appears. At 40 the head gets
    // blunter. At 1700 the head is still 50 / tan 85° = 4.4 deep, so lengths 3 and 0 are raised to
    // 5 as well.
    struct { int height, head, length; const char* message; } cases[] = {
        {50, 900, 50, nullptr},
        {40, 1147, 40, "指定された範囲に収まるように\n先頭の角度を調整しました。"},
        {3, 1700, 5, "指定された範囲に収まるように\n先頭の角度と\n矢印の長さを調整しました。"},
        {0, 1700, 5, "指定された範囲に収まるように\n先頭の角度と\n矢印の長さを調整しました。"},
    };
    for (const auto& c : cases) {
        doc.ClearAllFrames(FALSE);
        // Without this, Last() could return the message of the case before.
        prompt.Clear();
        ASSERT_EQ(Create(301, {0, 0, 100, c.height}), 0);
        EXPECT_EQ(Arrow(0)->m_iHeadAngle, c.head) << c.height;
        EXPECT_EQ(Arrow(0)->m_iLength, c.length) << c.height;
        if (c.message)
            EXPECT_EQ(prompt.Last(), QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(prompt.Messages().isEmpty());
    }
}

TEST_F(FrameCreationTest, ImageFrameTakesThePendingImage)
{
    view.m_strNewImagePath = "/tmp/w/a.png";
    // Three different values show which buffer field ends up in which image field; a swap of two
    // of them would fail the checks.
    doc.m_iNewFrame1 = 11;
    doc.m_iNewFrame2 = 22;
    doc.m_iNewFrame3 = 1;
    ASSERT_EQ(Create(200, {5, 6, 7, 8}), 0);
    const CHImage* i = Image(0);
    EXPECT_EQ(i->m_strImagePath, "/tmp/w/a.png");
    EXPECT_EQ(i->m_rcFrame, (RECT{5, 6, 7, 8}));
    EXPECT_EQ(i->m_iImageSpare1, 11);
    EXPECT_EQ(i->m_iImageSpare2, 22);
    EXPECT_EQ(i->m_iImageCode, 1);
    EXPECT_EQ(i->m_iLineCode, 0);
}

TEST_F(FrameCreationTest, UnknownCodesAreRefused)
{
    // Several of these lie right beside valid codes: 99 before 100, 201 after 200 and 304 after
    // 303.
    for (int code : {0, 99, 201, 304, 400}) {
        // The record is emptied for each code, so the call found below comes from that refusal:
        // the input mode is reset even when no frame is made.
        ch.Clear();
        EXPECT_EQ(Create(code, {0, 0, 10, 10}), 1) << code;
        EXPECT_TRUE(ch.Has("SetInputMode(0)"));
    }
    EXPECT_EQ(doc.m_paFrames.GetSize(), 0);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("不正な操作が行われました"));
    // In the click placement the pane keeps its mode.
    ch.m_iMode = 1201;
    // The refusals above have recorded SetInputMode(0), which would hide the result. Code 100 is
    // valid, so the missing call is due to the pane's mode and not to a refusal.
    ch.Clear();
    Create(100, {0, 0, 10, 10});
    EXPECT_FALSE(ch.Has("SetInputMode("));
}

// ---- Duplication ----

TEST_F(FrameCreationTest, CopyInPlaceLiesOverItsSourceAndIsSelected)
{
    const int src = AddText({100, 100, 500, 300}, "x");
    // Values that differ from a new frame's, so that the dumps disagree if a copy loses them.
    Text(src)->m_iFrameId = 12345678;
    Text(src)->m_strTextSpare3 = "spare";
    AddImage();
    AddArrow();
    for (int i = 0; i < 3; ++i) {
        Select(i);
        doc.DuplicateFrame(i, 0, 0, TRUE, FALSE, 0, 0);
        // Copies are appended, so the newest has the highest index: sources 0, 1 and 2 get copies
        // 3, 4 and 5.
        const int copy = doc.m_paFrames.GetUpperBound();
        EXPECT_EQ(DumpFrame(static_cast<CHBase*>(doc.m_paFrames[copy])),
                  DumpFrame(static_cast<CHBase*>(doc.m_paFrames[i])));
        EXPECT_EQ(doc.m_iCurFrame, copy);
    }
    // Every copy records one undo step. Undoing once removes only the last copy and leaves five of
    // the six frames.
    EXPECT_EQ(doc.m_saUndo.GetSize(), 3);
    doc.Undo();
    EXPECT_EQ(doc.m_paFrames.GetSize(), 5);
}

TEST_F(FrameCreationTest, CopiesStopAtTheFrameLimit)
{
    doc.m_nFrameLimit = 2;
    AddText();
    Select(0);
    doc.DuplicateFrame(0, 0, 0, TRUE, FALSE, 0, 0);
    EXPECT_EQ(doc.m_paFrames.GetSize(), 2);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    // The first copy may fill the last free place, from one frame to two. This second one is
    // refused with a message and adds neither a frame nor an undo step.
    doc.DuplicateFrame(0, 0, 0, TRUE, FALSE, 0, 0);
    EXPECT_EQ(doc.m_paFrames.GetSize(), 2);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(prompt.Last(),
              QString::fromUtf8("枠の数が制限を超えているので、これ以上コピーできません。"));
}

TEST_F(FrameCreationTest, SimpleMergeCopyIsAnOrdinaryFrame)
{
    AddText();
    // A ones digit of 9 marks a simple merge, and its copy gets code 0. The other code, 31, ends
    // in 1 and is copied unchanged.
    Text(0)->m_iMergeCode = 10020209;
    AddText();
    Text(1)->m_iMergeCode = 31;
    for (int i = 0; i < 2; ++i) {
        Select(i);
        doc.DuplicateFrame(i, 0, 0, TRUE, FALSE, 0, 0);
    }
    EXPECT_EQ(Text(2)->m_iMergeCode, 0);
    EXPECT_EQ(Text(3)->m_iMergeCode, 31);
}

TEST_F(FrameCreationTest, CopiesMoveToThePointOrTheDrawnSize)
{
    AddText({100, 100, 500, 300});
    AddImage({50, 50, 250, 250});
    AddArrow({300, 300});
    view.m_iSplitCode = 1;            // the point is the copy's top-left corner
    struct { int src, w, h; RECT expected; } cases[] = {
        {0, 0, 0, {1000, 2000, 1400, 2200}},     // no drawn size: the source's size
        {0, 126, 126, {1000, 2000, 1126, 2126}}, // drawn and no margins shown
        {0, 126, 100, {1000, 2000, 1400, 2200}}, // too low: ignored
        {1, 500, 500, {1000, 2000, 1200, 2200}}, // images keep their size at the point
        {2, 0, 0, {900, 2000, 1100, 2400}},      // arrows put their tip on the point
    };
    for (const auto& c : cases) {
        // Each duplication leaves its copy selected, so the source has to be selected again.
        Select(c.src);
        doc.DuplicateFrame(c.src, c.w, c.h, FALSE, TRUE, 1000, 2000);
        EXPECT_EQ(doc.GetFrameRect(doc.m_iCurFrame), c.expected) << c.src << " " << c.w;
    }
    // Relies on the arrow being the last case, since its copy is still the current frame. Its box
    // is 200 wide and centred on x = 1000, with the tip on the top edge.
    EXPECT_EQ(Arrow(doc.m_iCurFrame)->m_ptAnchor, (POINT{1000, 2000}));
}

TEST_F(FrameCreationTest, DrawnSizeLeavesRoomForShownMargins)
{
    AddText({100, 100, 500, 300});
    // The groups are left 10, top 50, right 30 and bottom 40, so they take 40 off a drawn width
    // and 90 off a drawn height.
    Text(0)->m_strMargins = "00010000500003000040";
    // The fill makes the margins count as shown; without it the drawn size would become the frame
    // size unchanged.
    Text(0)->m_bFill = 1;
    view.m_iSplitCode = 1;
    Select(0);
    doc.DuplicateFrame(0, 300, 200, FALSE, TRUE, 0, 0);
    // 300 - 40 = 260 and 200 - 90 = 110.
    EXPECT_EQ(doc.GetFrameRect(1), (RECT{0, 0, 260, 110}));
    // With Ctrl and the default rule a wide rectangle keeps the source's height.
    ch.ctrl = TRUE;
    Select(0);
    doc.DuplicateFrame(0, 300, 200, FALSE, TRUE, 0, 0);
    // The 200 here is the source's height, 300 - 100. The drawn height is also 200 but would have
    // given 110 after the margins. The width still follows the drawing.
    EXPECT_EQ(doc.GetFrameRect(2), (RECT{0, 0, 260, 200}));
    // Margins that would leave less than 50 leave 50.
    ch.ctrl = FALSE;
    Select(0);
    doc.DuplicateFrame(0, 130, 130, FALSE, TRUE, 0, 0);
    // The width is 130 - 40 = 90. The height would be 130 - 90 = 40 and is raised to 50.
    EXPECT_EQ(doc.GetFrameRect(3), (RECT{0, 0, 90, 50}));
}

TEST_F(FrameCreationTest, ClickPlacementCentresTheCopyAndTakesTheNextPiece)
{
    AddText({100, 100, 500, 300}, "template");
    Text(0)->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
    view.m_iModeFrame = 0;
    view.m_iSplitCode = 0;            // anchor 0: the point becomes the centre
    Select(0);
    // The copy takes this buffer text and not the source's "template", while its size still comes
    // from the source.
    doc.m_strText = "piece";
    doc.DuplicateFrame(0, 0, 0, FALSE, TRUE, 1000, 1000);
    EXPECT_EQ(Text(1)->m_strText, "piece");
    // Half of the source's 400 by 200 is taken off the point on each axis.
    EXPECT_EQ(doc.GetFrameRect(1), (RECT{800, 900, 1200, 1100}));

    view.m_iSplitCode = 5;            // middle of the left edge
    Select(0);
    doc.DuplicateFrame(0, 0, 0, FALSE, TRUE, 1000, 1000);
    // The point's x is the left edge as it stands; only half the height, 100, is taken off y.
    EXPECT_EQ(doc.GetFrameRect(2), (RECT{1000, 900, 1400, 1100}));

    // Shift lines the copy up with its source: the nearer of column and row.
    ch.shift = TRUE;
    view.m_iSplitCode = 1;            // top-left anchor
    Select(0);
    doc.DuplicateFrame(0, 0, 0, FALSE, TRUE, 130, 900);
    // The point is 30 from the source's left edge but 800 from its top, so x snaps to 100 and y
    // stays 900.
    EXPECT_EQ(doc.GetFrameRect(3), (RECT{100, 900, 500, 1100}));

    // A turned template: the turned copy's centre lands on the point.
    ch.shift = FALSE;
    view.m_iSplitCode = 0;
    Text(0)->m_strFontSpec = "0@0@400@0@400@0@0@0@1@0@0@0@0";
    Select(0);
    doc.DuplicateFrame(0, 0, 0, FALSE, TRUE, 1000, 1000);
    // The stored rectangle is the unturned one. It has to be turned by the template's 40 degrees
    // about its top-left corner before its opposite corners give the visible centre; the tolerance
    // covers rounding to whole coordinates.
    const RECT rc = doc.GetFrameRect(4);
    POINT c[4];
    RotateRectCorners(c, rc.left, rc.top, rc.right, rc.bottom, 400);
    EXPECT_NEAR((c[0].x + c[2].x) / 2.0, 1000, 1.5);
    EXPECT_NEAR((c[0].y + c[2].y) / 2.0, 1000, 1.5);
}

TEST_F(FrameCreationTest, QueriesCountKindsAndCheckTheIndex)
{
    AddText();
    AddImage();
    AddText();
    AddArrow();
    // Only the image is locked, so the two lock checks also show that the index picks the right
    // frame.
    Image(1)->m_bLocked = 1;
    EXPECT_EQ(doc.CountFramesOfKind(1), 2);
    EXPECT_EQ(doc.CountFramesOfKind(2), 1);
    EXPECT_EQ(doc.CountFramesOfKind(3), 1);
    EXPECT_EQ(doc.CountFramesOfKind(0), 0);
    EXPECT_TRUE(doc.IsFrameLocked(1));
    EXPECT_FALSE(doc.IsFrameLocked(0));
    EXPECT_EQ(doc.GetFrameRect(1), (RECT{50, 50, 250, 250}));
    // Four frames make 0 to 3 the valid indexes; 4 is the first one past the end.
    EXPECT_THROW(doc.GetFrameRect(4), InvalidArgument);
    EXPECT_THROW(doc.IsFrameLocked(-1), InvalidArgument);
    EXPECT_THROW(doc.DuplicateFrame(9, 0, 0, TRUE, FALSE, 0, 0), InvalidArgument);
}

} // namespace
