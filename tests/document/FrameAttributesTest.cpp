// The font description of text frames and the attribute setters of the edit buffer: what they
// change, what they record, and that one Undo takes the whole change back.
#include "document/DocumentFixture.h"

#include "document/FrameRotation.h"
#include "platform/core/TextCodec.h"

#include <cstring>
#include <iterator>

namespace {

// The shape of a Windows font record, as the drawing layer's LOGFONT has it.
struct TestLogFont {
    // The starting values, -1 and 9, are ones the tests don't expect back, so a member that the
    // document fails to write shows up in the comparison.
    int lfHeight = -1;
    int lfWidth = -1;
    int lfEscapement = -1;
    int lfOrientation = -1;
    int lfWeight = -1;
    BYTE lfItalic = 9;
    BYTE lfUnderline = 9;
    BYTE lfStrikeOut = 9;
    BYTE lfCharSet = 9;
    BYTE lfOutPrecision = 9;
    BYTE lfClipPrecision = 9;
    BYTE lfQuality = 9;
    BYTE lfPitchAndFamily = 9;
    char lfFaceName[32] = {};
};

// Thirteen fields between '@' signs, counted from 1 as the codes of SetFontField count them: field
// 3 is the angle in tenths of a degree, field 5 the weight (400), field 6 the slant and field 9
// the character set (1).
const char kNewSpec[] = "0@0@0@0@400@0@0@0@1@0@0@0@0";
// Four fields of five characters each with no separator, so a value has to be padded to its full
// width or the fields after it shift.
const char kMargins[] = "00010000200003000040";   // left 10, top 20, right 30, bottom 40

class FrameAttributesTest : public DocumentFixture {
protected:
    // A text frame as a new one is, selected.
    int AddSelectedText(const RECT& rc = {100, 100, 500, 300})
    {
        const int i = AddText(rc);
        // The strings are set before Select because the setters work on the document's own copy of
        // the selected frame's fields. A test that later writes straight to the frame has to call
        // Select again, or the copy still holds the old values.
        Text(i)->m_strFontSpec = kNewSpec;
        Text(i)->m_strMargins = kMargins;
        Select(i);
        return i;
    }
    // The property codes of the newest step's parts, e.g. "0821 0722".
    QString NewestCodes() const
    {
        // An empty list has an upper bound of -1, which must not be used as an index.
        if (doc.m_saUndo.IsEmpty())
            return QString();
        QStringList codes;
        const QString step = ToQString(doc.m_saUndo[doc.m_saUndo.GetUpperBound()]);
        // The parts of a step are separated by tabs. In each part the first eight characters
        // address the frame, the next four are the property code, and the old value follows: "1
        // 2000004001" and then "0" is code 4001 with old value 0.
        for (const QString& part : step.split('\t'))
            codes << part.mid(8, 4);
        return codes.join(' ');
    }
};

// ---- Font description ----

TEST_F(FrameAttributesTest, LogFontTakesTheDescriptionFields)
{
    AddSelectedText();
    // Every compared field has its own value, so a field read from the wrong position would show.
    // The first two, 12 and 34, must not reach the record: height and width come out as 100
    // whatever the description says.
    doc.m_strFontSpec = "12@34@450@5@700@1@0@0@128@3@2@1@49";
    TestLogFont lf;
    doc.GetBufferLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, 100);
    EXPECT_EQ(lf.lfWidth, 100);
    EXPECT_EQ(lf.lfEscapement, 450);
    EXPECT_EQ(lf.lfOrientation, 5);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfCharSet, 128);
    EXPECT_EQ(lf.lfOutPrecision, 3);
    EXPECT_EQ(lf.lfClipPrecision, 2);
    EXPECT_EQ(lf.lfQuality, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 49);
    EXPECT_STREQ(lf.lfFaceName, J("ＭＳ 明朝").GetString());

    // A short description reads its missing fields from a new frame's.
    doc.m_strFontSpec = "0@0@900";
    // A new record, so that nothing the first call wrote can pass for a default. The description
    // stops after field 3; the weight 400, character set 1 and pitch 0 expected below are fields
    // 5, 9 and 13 of a new frame.
    TestLogFont shortLf;
    doc.GetBufferLogFont(&shortLf);
    EXPECT_EQ(shortLf.lfEscapement, 900);
    EXPECT_EQ(shortLf.lfWeight, 400);
    EXPECT_EQ(shortLf.lfCharSet, 1);
    EXPECT_EQ(shortLf.lfPitchAndFamily, 0);
}

TEST_F(FrameAttributesTest, VerticalWritingTurnsTheFace)
{
    // Layout 0 goes by the shape and is vertical once the height exceeds the width; 1 is
    // horizontal and 2 vertical whatever the shape. Vertical writing puts "@" before the face and
    // sets the escapement to the rotation plus 2700. For a rotation of 900 this gives 3600, which
    // is not reduced to 0. The 7 marks rows where the escapement must stay untouched.
    struct { RECT rc; int layout, rotation; const char* face; int escapement; } cases[] = {
        {{0, 0, 100, 100}, 0, 0, "ＭＳ 明朝", 7},       // square: horizontal
        {{0, 0, 100, 101}, 0, 0, "@ＭＳ 明朝", 2700},   // one taller: vertical
        {{0, 0, 100, 101}, 0, 900, "@ＭＳ 明朝", 3600},
        {{0, 0, 100, 50}, 2, 100, "@ＭＳ 明朝", 2800},
        {{0, 0, 100, 500}, 1, 0, "ＭＳ 明朝", 7},
    };
    AddSelectedText();
    doc.m_strFontName = J("ＭＳ 明朝");
    for (const auto& c : cases) {
        // The rectangle, layout and description are set on the document's copy, which
        // SetLogFontFace reads, so the loop needs no new Select.
        doc.m_rcFrame = c.rc;
        doc.m_iTextLayout = c.layout;
        doc.m_strFontSpec.Format("0@0@%d@0@400@0@0@0@1@0@0@0@0", c.rotation);
        TestLogFont lf;
        // A value that no rotation in the table produces, so that "left alone" can be told from
        // "set to 0".
        lf.lfEscapement = 7;
        EXPECT_EQ(doc.SetLogFontFace(0, &lf), 0);
        EXPECT_EQ(ToQString(lf.lfFaceName, int(std::strlen(lf.lfFaceName))),
                  QString::fromUtf8(c.face));
        EXPECT_EQ(lf.lfEscapement, c.escapement);
    }
    // Without a frame index the face is never turned.
    TestLogFont lf;
    doc.SetLogFontFace(-1, &lf);
    EXPECT_EQ(lf.lfFaceName[0], J("ＭＳ 明朝")[0]);
}

TEST_F(FrameAttributesTest, LongFacesAreCutAtACharacter)
{
    // Taller than wide, so the writing is vertical and the "@" takes one of the 31 bytes that fit
    // before the terminator.
    AddSelectedText({0, 0, 100, 200});
    doc.m_strFontName = J("あいうえおかきくけこさしすせそたち");   // 34 bytes
    TestLogFont lf;
    doc.SetLogFontFace(0, &lf);                     // "@" + 15 characters = 31 bytes
    EXPECT_EQ(std::strlen(lf.lfFaceName), 31u);
    EXPECT_EQ(ToQString(lf.lfFaceName, 31), QString::fromUtf8("@あいうえおかきくけこさしすせそ"));
    // Now wider than tall, so the "@" goes. The 31 usable bytes would end in the middle of the
    // sixteenth two-byte character, so the cut falls back to 30. The same record is used again: a
    // length of 30 also shows that the terminator was written over the longer name left from the
    // first call.
    doc.m_rcFrame = {0, 0, 200, 100};
    doc.SetLogFontFace(0, &lf);                     // 15 characters: 30 bytes, no half
    EXPECT_EQ(std::strlen(lf.lfFaceName), 30u);
}

TEST_F(FrameAttributesTest, WritingDirectionOfTheBuffer)
{
    AddSelectedText();
    // 1 stands for horizontal and 2 for vertical. A square under layout 0 counts as horizontal;
    // one unit more in height makes it vertical. Numbers above 2 are not judged by shape: 7 gives
    // horizontal in a tall rectangle and 12 gives vertical in a wide one.
    struct { int layout; RECT rc; int expected; } cases[] = {
        {0, {0, 0, 10, 10}, 1}, {0, {0, 0, 10, 11}, 2}, {1, {0, 0, 10, 50}, 1},
        {2, {0, 0, 50, 10}, 2}, {7, {0, 0, 10, 50}, 1}, {12, {0, 0, 50, 10}, 2},
    };
    for (const auto& c : cases) {
        doc.m_iTextLayout = c.layout;
        doc.m_rcFrame = c.rc;
        EXPECT_EQ(doc.GetWritingDirection(0), c.expected) << c.layout;
    }
    // Without a frame there is no direction, and 0 differs from both real answers.
    EXPECT_EQ(doc.GetWritingDirection(-1), 0);
}

TEST_F(FrameAttributesTest, WeightAndSlantRewriteTheirFields)
{
    AddSelectedText();
    // For the weight the switch chooses between two values, 700 for on and 400 for off; the last
    // argument is not used as the weight.
    doc.SetFontField(5, TRUE, 0);
    EXPECT_EQ(Text(0)->m_strFontSpec, "0@0@0@0@700@0@0@0@1@0@0@0@0");
    // The second call has to build on the first: the 700 in field 5 must survive the rewriting of
    // field 6.
    doc.SetFontField(6, TRUE, 0);
    EXPECT_EQ(Text(0)->m_strFontSpec, "0@0@0@0@700@1@0@0@1@0@0@0@0");
    // Font changes are recorded under 600 plus the field number, here 606.
    EXPECT_EQ(NewestCodes(), "0606");
    // A short description is completed before it is written.
    Text(0)->m_strFontSpec = "0@0@450";
    Select(0);
    // The weight is field 5, which a three-field description lacks, so the missing fields are
    // filled from a new frame's. The 450 that was there is kept.
    doc.SetFontField(5, FALSE, 0);
    EXPECT_EQ(Text(0)->m_strFontSpec, "0@0@450@0@400@0@0@0@1@0@0@0@0");
    // The step holds the description as it stood before it was completed, so Undo brings back the
    // three-field string and not a filled-up equivalent.
    doc.Undo();
    EXPECT_EQ(Text(0)->m_strFontSpec, "0@0@450");
}

TEST_F(FrameAttributesTest, RotationMovesTheFrameInTheSameStep)
{
    AddSelectedText();
    const QString before = DumpPage();
    // Turning the text changes the description and also moves the rectangle. Both old values go
    // into one step, the angle under 0603 and the rectangle under 0303, since undoing one without
    // the other would leave the frame displaced.
    doc.SetFontField(3, FALSE, 900);
    EXPECT_EQ(geometry::FontSpecAngle(Text(0)->m_strFontSpec), 900);
    EXPECT_EQ(NewestCodes(), "0603 0303");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(DumpPage(), before);

    // A drag: every step after the first is a repeat; one Undo restores the start.
    doc.SetFontField(53, FALSE, 100);
    doc.SetFontField(53, FALSE, 200);
    doc.SetFontField(53, FALSE, 300);
    // The document counts repeats during a drag; setting the count to 0 ends the drag here. Codes
    // of 50 and more are the repeating form of the same change, 53 for 3, and the 50 carries over
    // into both record codes, 0653 and 0353.
    doc.m_nRepeatCount = 0;
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(NewestCodes(), "0653 0353");
    // The page must match the dump taken before the very first turn, so the step has to hold the
    // values from before the first of the three moves, not those from before the last.
    doc.Undo();
    EXPECT_EQ(DumpPage(), before);
}

// ---- Spacing ----

TEST_F(FrameAttributesTest, SpacingRatioFollowsTheWritingDirection)
{
    // Code 1 is the horizontal gap and code 2 the vertical one. In horizontal writing these lie
    // between characters and between lines; in vertical writing they change places, so the same
    // code reaches the other member. Code 3 is the same for both directions, and 51 is the
    // repeating form of 1.
    struct { int layout, code; const char* member; } cases[] = {
        {1, 1, "char"}, {1, 2, "line"}, {2, 1, "line"}, {2, 2, "char"}, {1, 3, "half"},
        {1, 51, "char"},
    };
    for (const auto& c : cases) {
        // Each turn starts with an empty page and an empty undo list, so the new frame has index 0
        // and one step is left after the loop.
        doc.ClearAllFrames(FALSE);
        AddSelectedText();
        Text(0)->m_iTextLayout = c.layout;
        Select(0);
        doc.SetSpacingRatio(c.code, 77);
        const QString m = c.member;
        // A new frame has 10 for character and line spacing and 0 for the half pairs, so each turn
        // also checks that the two members not meant are unchanged.
        EXPECT_EQ(Text(0)->m_iCharSpacing, m == "char" ? 77 : 10) << c.layout << "/" << c.code;
        EXPECT_EQ(Text(0)->m_iLineSpacing, m == "line" ? 77 : 10) << c.layout << "/" << c.code;
        EXPECT_EQ(Text(0)->m_iHalfPairRatio, m == "half" ? 77 : 0);
        // The record keeps the code as passed in, 500 plus it, and not the member that was
        // changed: code 1 gives 0501 in both writing directions.
        EXPECT_EQ(NewestCodes(), QString::number(500 + c.code).rightJustified(4, '0'));
    }
    // Forgets the calls noted so far, so that the focus call found below must come from the
    // unchanged setting.
    host.Clear();
    doc.SetSpacingRatio(51, 77);      // unchanged: nothing recorded, the focus goes back
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_TRUE(host.Has("ClickFocusButton()"));
    doc.SetSpacingRatio(4, 1);        // no such gap
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

TEST_F(FrameAttributesTest, SpacingOptionsPackTheirGroups)
{
    AddSelectedText();
    // Four groups share one decimal number: code 1 has the units, code 2 the tens, code 3 the
    // hundreds and thousands, code 4 everything from the ten thousands up. 1000000 therefore
    // starts with 100 in group 4 and zeros elsewhere.
    Text(0)->m_iSpacingOptions = 1000000;
    Select(0);
    // The rows build on each other. An interval of 12 is stored with 70 added, as 82, giving
    // 1008200, while 7 is stored as 07. Then 150 in the top group gives 1508200, 5 in the units
    // 1508205 and 9 in the tens 1508295.
    struct { int code, value, expected; } cases[] = {
        {3, 12, 1008200}, {4, 150, 1508200}, {1, 5, 1508205}, {2, 9, 1508295},
        {3, 7, 1500795},
    };
    for (const auto& c : cases) {
        doc.SetSpacingOption(c.code, c.value);
        EXPECT_EQ(Text(0)->m_iSpacingOptions, c.expected) << c.code << "," << c.value;
        EXPECT_EQ(NewestCodes(), QString::number(1600 + c.code));
    }
    const int steps = doc.m_saUndo.GetSize();
    // None of these four calls may record a step: the first changes nothing, and the others do not
    // fit their group. 30 would be stored as 100, 10 needs two digits where one is free, and -1 is
    // negative. Writing them anyway would spill into the neighbouring groups.
    doc.SetSpacingOption(3, 7);       // the same interval again
    doc.SetSpacingOption(3, 30);      // 100 does not fit in two digits
    doc.SetSpacingOption(1, 10);
    doc.SetSpacingOption(4, -1);
    EXPECT_EQ(doc.m_saUndo.GetSize(), steps);
    EXPECT_EQ(Text(0)->m_iSpacingOptions, 1500795);
    for (int i = 0; i < steps; ++i)
        doc.Undo();
    EXPECT_EQ(Text(0)->m_iSpacingOptions, 1000000);
}

// ---- Colours and switches ----

TEST_F(FrameAttributesTest, ColourOfADecorationThatIsOffSwitchesItOn)
{
    AddSelectedText();
    // An old colour that can be recognised at the end of the step, where the colour's old value is
    // expected.
    Text(0)->m_crBack = 111;
    Select(0);
    const QString before = DumpPage();
    // Switching on comes first in the step and the colour second. The switch of colour item 22 is
    // flag item 21, so the codes are 0821 and 0722.
    doc.SetFrameColor(22, RGB(1, 2, 3));
    EXPECT_EQ(Text(0)->m_bBack, 1);
    EXPECT_EQ(Text(0)->m_crBack, RGB(1, 2, 3));
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(NewestCodes(), "0821 0722");
    EXPECT_TRUE(doc.m_saUndo[0].Find("0821" "0\t") > 0);
    EXPECT_TRUE(doc.m_saUndo[0].Right(3) == "111");
    EXPECT_EQ(doc.m_bColorChanged, 1);
    EXPECT_TRUE(host.Has("RefreshPropertyPage()"));

    doc.SetFrameColor(22, RGB(4, 5, 6));          // now on: the colour alone
    EXPECT_EQ(NewestCodes(), "0722");
    // Two steps were made, the first with switch and colour and the second with the colour alone,
    // so it takes two calls to get back to the start.
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(DumpPage(), before);
}

TEST_F(FrameAttributesTest, EveryColourItemNamesItsMember)
{
    // Item 21, the text colour, has no switch. Items 23 and 24 switch on flags 24 and 25, and the
    // rest use the flag of their own number, so the flag can't be worked out from the item by one
    // rule.
    struct { int item; const char* codes; } cases[] = {
        {21, "0721"}, {23, "0824 0723"}, {24, "0825 0724"}, {26, "0826 0726"},
        {28, "0828 0728"}, {31, "0831 0731"}, {32, "0832 0732"},
    };
    for (const auto& c : cases) {
        doc.ClearAllFrames(FALSE);
        AddSelectedText();
        const QString before = DumpPage();
        doc.SetFrameColor(c.item, RGB(200, 100, 50));
        EXPECT_EQ(NewestCodes(), c.codes) << c.item;
        EXPECT_EQ(doc.m_saUndo.GetSize(), 1) << c.item;
        doc.Undo();
        EXPECT_EQ(DumpPage(), before) << c.item;
    }
    // Arrow and image frames.
    doc.ClearAllFrames(FALSE);
    AddArrow();
    Select(0);
    doc.SetFrameColor(42, RGB(9, 9, 9));
    EXPECT_EQ(NewestCodes(), "0842 0742");
    EXPECT_EQ(Arrow(0)->m_bLine, 1);
    EXPECT_EQ(Arrow(0)->m_crLine, RGB(9, 9, 9));
    // The arrow stays on the page, so the image gets index 1.
    AddImage();
    Select(1);
    // An image has no separate flag for its line: a line code other than 0 means it is drawn. The
    // colour therefore sets the line code to 1 and records that under 1406; the second colour
    // below finds the line on and records itself alone.
    doc.SetFrameColor(52, RGB(7, 7, 7));
    EXPECT_EQ(NewestCodes(), "1406 0752");
    EXPECT_EQ(Image(1)->m_iLineCode, 1);
    EXPECT_EQ(Image(1)->m_crLine, RGB(7, 7, 7));
    doc.SetFrameColor(52, RGB(8, 8, 8));
    EXPECT_EQ(NewestCodes(), "0752");
}

TEST_F(FrameAttributesTest, ItemsWithoutAMemberChangeAndRecordNothing)
{
    // 729 and 827 would name undo codes: a step holding the new value under one of them would
    // put that value into the second outline colour (or nowhere) on Undo.
    AddSelectedText();
    const QString before = DumpPage();
    for (int item : {29, 25, 99, 0})
        doc.SetFrameColor(item, RGB(200, 100, 50));
    // The two lists differ on purpose: 25 is no colour item but is a valid flag, recorded as 0825.
    for (int item : {27, 29, 99})
        doc.SetFrameFlag(item, TRUE);
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_EQ(DumpPage(), before);
}

TEST_F(FrameAttributesTest, SettersDoNothingWithoutASelection)
{
    AddSelectedText();
    // The frame stays on the page and only the selection goes, so a setter that still wrote to
    // frame 0 would show in the dump.
    doc.m_iCurFrame = -1;
    const QString before = DumpPage();
    doc.SetFrameColor(22, 5);
    doc.SetFrameFlag(31, TRUE);
    doc.SetFrameLock(TRUE);
    doc.SetSpacingRatio(1, 5);
    doc.SetSpacingOption(1, 5);
    doc.SetFontField(5, TRUE, 0);
    // The dump covers the page. The document's own margin string does change here, as
    // MarginIsStoredInLayoutUnits checks.
    doc.SetTextMargin(0, "50");
    doc.SetDecorationGap(1, 0, 5);
    doc.SetLineBreakCode(2, 81);
    EXPECT_EQ(DumpPage(), before);
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
}

TEST_F(FrameAttributesTest, FlagsAndLocksRecordTheirOldState)
{
    AddSelectedText();
    // Each flag is recorded under 800 plus its item number.
    struct { int item; const char* code; } cases[] = {
        {11, "0811"}, {21, "0821"}, {24, "0824"}, {25, "0825"}, {26, "0826"}, {28, "0828"},
        {31, "0831"}, {32, "0832"}, {51, "0851"}, {61, "0861"},
    };
    const QString before = DumpPage();
    for (const auto& c : cases) {
        doc.SetFrameFlag(c.item, TRUE);
        EXPECT_EQ(NewestCodes(), c.code);
    }
    EXPECT_EQ(Text(0)->m_bLocked + Text(0)->m_bNoPrint + Text(0)->m_bOutline, 3);
    // One Undo for each row, in reverse order of the changes.
    for (size_t i = 0; i < std::size(cases); ++i)
        doc.Undo();
    EXPECT_EQ(DumpPage(), before);

    AddImage();
    Select(1);
    doc.SetFrameLock(TRUE);
    EXPECT_EQ(NewestCodes(), "0852");
    EXPECT_TRUE(Image(1)->m_bLocked);
}

TEST_F(FrameAttributesTest, KeepOuterFrameGivesWayToTheMargins)
{
    doc.m_bGrowPending = 1;
    AddSelectedText({100, 100, 500, 300});
    // The left and top edges move in by 10 and 20, the right and bottom ones by 30 and 40: {100,
    // 100, 500, 300} becomes {110, 120, 470, 260}. The margins then lie around the text within the
    // old outline. The rectangle is recorded before the flag.
    doc.SetFrameFlag(31, TRUE);                    // fill on: shrink by the four margins
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{110, 120, 470, 260}));
    EXPECT_EQ(NewestCodes(), "0301 0831");
    doc.SetFrameFlag(32, FALSE);                   // line already off: nothing grows back
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{110, 120, 470, 260}));
    // Fill and line share one set of margins: the frame shrinks when the first of them goes on and
    // grows when the last goes off. Doing it per flag would shrink the frame twice.
    doc.SetFrameFlag(32, TRUE);                    // line on: already given way
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{110, 120, 470, 260}));
    doc.SetFrameFlag(31, FALSE);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{110, 120, 470, 260}));
    doc.SetFrameFlag(32, FALSE);                   // the last one off: back to the outer size
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{100, 100, 500, 300}));
    EXPECT_EQ(NewestCodes(), "0301 0832");
    doc.SetFrameFlag(31, FALSE);                   // already off: nothing grows
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{100, 100, 500, 300}));

    // With the underline on, the margins are in use already.
    doc.SetFrameFlag(24, TRUE);
    // The colour switches the fill on, but the step has no 0301 part because the rectangle stays.
    // Switching on the underline did not shrink the frame either.
    doc.SetFrameColor(31, RGB(1, 1, 1));
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{100, 100, 500, 300}));
    EXPECT_EQ(NewestCodes(), "0831 0731");
}

TEST_F(FrameAttributesTest, FillColourWithKeepOuterFrameIsOneStep)
{
    doc.m_bGrowPending = 1;
    AddSelectedText({100, 100, 500, 300});
    const QString before = DumpPage();
    // Three changes follow from one colour: the rectangle gives way, the fill goes on and the
    // colour is set. They must share a step, or one Undo would leave the frame shrunk without its
    // fill.
    doc.SetFrameColor(31, RGB(1, 2, 3));
    EXPECT_EQ(NewestCodes(), "0301 0831 0731");
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{110, 120, 470, 260}));
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(DumpPage(), before);
}

TEST_F(FrameAttributesTest, OutlineColourWarnings)
{
    AddSelectedText();
    // Equal colours get a message of their own. Otherwise the colours count as close while every
    // component differs by less than 10: 29 and 11 against 20 differ by 9 and warn, 30 against 20
    // differs by 10 and does not.
    struct { COLORREF text, outline; const char* message; } cases[] = {
        {RGB(0, 0, 0), RGB(0, 0, 0), "文字の色と輪郭線の色が同じです"},
        {RGB(20, 20, 20), RGB(29, 11, 20),
         "文字の色と輪郭線の色が近いので\n効果がはっきりしないかもしれません"},
        {RGB(20, 20, 20), RGB(30, 20, 20), nullptr},
    };
    for (const auto& c : cases) {
        prompt.Clear();
        doc.m_crText = c.text;
        doc.m_crOutline = c.outline;
        doc.m_bOutline = 1;
        doc.CheckOutlineColor();
        if (c.message)
            EXPECT_EQ(prompt.Last(), QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(prompt.Messages().isEmpty());
        prompt.Clear();
        // With the outline off its colour is not drawn, so even equal colours give no message.
        doc.m_bOutline = 0;
        doc.CheckOutlineColor();
        EXPECT_TRUE(prompt.Messages().isEmpty());
    }
    // The text colour setter warns too.
    doc.m_bOutline = 1;
    doc.m_crOutline = RGB(5, 5, 5);
    doc.SetFrameColor(21, RGB(5, 5, 5));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("文字の色と輪郭線の色が同じです"));
}

// ---- Margins ----

TEST_F(FrameAttributesTest, MarginIsStoredInLayoutUnits)
{
    AddSelectedText();
    // The value is given in tenths of a millimetre and stored in tenths of a pixel: 50 * 96 / 25.4
    // = 188.98, rounded to 189. The new field is padded with spaces to five characters; the other
    // three keep their text, zeros included.
    doc.SetTextMargin(0, "50");                    // 5.0 mm at 96 dpi: 189
    EXPECT_EQ(Text(0)->m_strMargins, "  189000200003000040");
    EXPECT_EQ(NewestCodes(), "1000");
    // 53 is the repeating form of 3, the bottom margin. Negative margins are allowed: -5 gives
    // -18.9 and is stored as -19, the sign taking one of the five characters.
    doc.SetTextMargin(53, "-5");
    EXPECT_EQ(Text(0)->m_strMargins, "  1890002000030  -19");
    doc.m_iCurFrame = -1;
    // An empty string is first filled up to four fields of zeros, so that the right margin, the
    // third field, ends up in its place.
    doc.m_strMargins = "";
    doc.SetTextMargin(2, "10");                    // no frame: the buffer changes all the same
    EXPECT_EQ(doc.m_strMargins, "0000000000   3800000");
}

TEST_F(FrameAttributesTest, KeepOuterFrameMovesTheTextOnlyWhileMarginsAreUsed)
{
    doc.m_bGrowPending = 1;
    AddSelectedText({100, 100, 500, 300});
    doc.SetTextMargin(0, "50");                    // margins not in use: the frame stays
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{100, 100, 500, 300}));
    EXPECT_EQ(NewestCodes(), "1000");

    // Set straight on the frame, so this does not shrink it as SetFrameFlag would; from here on
    // the margins count as in use.
    Text(0)->m_bFill = 1;
    Select(0);
    const QString before = DumpPage();
    // Each rectangle follows from the row before. An edge moves by the new margin less the old
    // one, inwards when the margin grows and outwards when it shrinks, so the text area stays
    // where it is.
    struct { int code; const char* value; RECT rc; } cases[] = {
        {0, "20", {100 - 113, 100, 500, 300}},     // 189 -> 76: left grows back by 113
        {1, "10", {-13, 100 + 18, 500, 300}},      // 20 -> 38
        {2, "0", {-13, 118, 530, 300}},            // 30 -> 0
        {3, "20", {-13, 118, 530, 300 - 36}},      // 40 -> 76
    };
    for (const auto& c : cases) {
        doc.SetTextMargin(c.code, c.value);
        EXPECT_EQ(Text(0)->m_rcFrame, c.rc) << c.code;
        EXPECT_EQ(NewestCodes(), QString("030%1 100%1").arg(c.code)) << c.code;
    }
    // Takes back the four steps of the table; the earlier left margin belongs to the state in the
    // dump and stays.
    for (size_t i = 0; i < std::size(cases); ++i)
        doc.Undo();
    EXPECT_EQ(DumpPage(), before);
}

TEST_F(FrameAttributesTest, TurnedFrameComesBackWhenTheMarginDoes)
{
    doc.m_bGrowPending = 1;
    AddSelectedText({1000, 1000, 1400, 1200});
    Text(0)->m_bFill = 1;
    Text(0)->m_strFontSpec = "0@0@300@0@400@0@0@0@1@0@0@0@0";
    Select(0);
    doc.SetTextMargin(0, "20");
    doc.SetTextMargin(1, "20");
    // Taken after both margins went through the setter. The first margins, 10 and 20, were written
    // directly, and "20" gives 76, so only this state can be reached again by the calls below.
    const RECT start = Text(0)->m_rcFrame;
    doc.SetTextMargin(0, "50");
    doc.SetTextMargin(1, "50");
    const RECT grown = Text(0)->m_rcFrame;
    // On a frame turned by 30 degrees the two margin changes together move the rectangle along
    // both axes.
    EXPECT_NE(grown.left, start.left);
    EXPECT_NE(grown.top, start.top);
    doc.SetTextMargin(1, "20");                    // shrinking moves back by the same amount
    doc.SetTextMargin(0, "20");
    EXPECT_EQ(Text(0)->m_rcFrame, start);
}

// ---- Line breaking, gaps and the automatic line length ----

TEST_F(FrameAttributesTest, LineLengthOfASimpleMergeFrameCutsItsRecords)
{
    AddSelectedText();
    Text(0)->m_strText = "abcdefghijklmnop";
    // SetDigits puts a number into a range of decimal places counted from the right: 4 into places
    // 4 to 2 of 9 gives 49, then 3 into place 5 gives 30049. The line length 41 likewise holds 4
    // in front of its last digit.
    Text(0)->m_iMergeCode = SetDigits(SetDigits(9, 4, 4, 2), 3, 5, 5);   // 4 per piece, linked
    Text(0)->m_iLineCountCode = 41;
    Select(0);
    const QString before = DumpPage();
    // 81 means 8 characters a line. The merge code must follow, from 30049 to 30089, and the 16
    // characters are cut anew into two pieces of 8. Both codes belong to one step, so that Undo
    // cannot leave them disagreeing.
    doc.SetLineBreakCode(2, 81);
    EXPECT_EQ(Text(0)->m_iLineCountCode, 81);
    EXPECT_EQ(GetDigits(2, 4, Text(0)->m_iMergeCode), 8);
    EXPECT_EQ(NewestCodes(), "1502 1703");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    ASSERT_EQ(doc.m_saMergeCells.GetSize(), 2);
    EXPECT_EQ(doc.m_saMergeCells[1], "ijklmnop");
    doc.Undo();
    EXPECT_EQ(DumpPage(), before);
}

TEST_F(FrameAttributesTest, PendingLinkTakesTheLineLengthFromTheMergeCode)
{
    AddSelectedText();
    Text(0)->m_strText = "abcdefghijkl";
    Text(0)->m_iMergeCode = SetDigits(SetDigits(9, 6, 4, 2), 4, 5, 5);   // 6 per piece, d5 4
    Text(0)->m_iLineCountCode = 41;
    Select(0);
    // With 4 in place 5 the merge code decides: the 8 asked for is dropped, the 6 from the merge
    // code gives 61, and place 5 becomes 3, which marks the link as made. The 12 characters make
    // two pieces of 6.
    doc.SetLineBreakCode(2, 81);
    EXPECT_EQ(Text(0)->m_iLineCountCode, 61);
    EXPECT_EQ(Text(0)->m_iMergeCode, SetDigits(SetDigits(9, 6, 4, 2), 3, 5, 5));
    ASSERT_EQ(doc.m_saMergeCells.GetSize(), 2);
    // The line length returns to 41, but place 5 comes back as 2 rather than the 4 it had, so the
    // link is not left pending after Undo.
    doc.Undo();
    EXPECT_EQ(Text(0)->m_iLineCountCode, 41);
    EXPECT_EQ(Text(0)->m_iMergeCode, SetDigits(SetDigits(9, 6, 4, 2), 2, 5, 5));
}

TEST_F(FrameAttributesTest, LineLengthLeavesOrdinaryMergeDataAlone)
{
    AddSelectedText();
    Text(0)->m_iMergeCode = SetDigits(SetDigits(1, 2, 4, 2), 3, 5, 5);   // item 2, kind 1
    Select(0);
    // A marker: if the line length cut the text into pieces here, this single cell would be
    // replaced. The last digit of the merge code is 1 and not 9, so the data has to stay.
    doc.m_saMergeCells.Add("cell");
    doc.SetLineBreakCode(2, 81);
    EXPECT_EQ(NewestCodes(), "1502");
    EXPECT_EQ(Text(0)->m_iMergeCode, SetDigits(SetDigits(1, 2, 4, 2), 3, 5, 5));
    ASSERT_EQ(doc.m_saMergeCells.GetSize(), 1);
    // Code 21 stores the whole value and is recorded under 1571, which is 1550 plus the code.
    doc.SetLineBreakCode(21, 100000);
    EXPECT_EQ(NewestCodes(), "1571");
    doc.SetLineBreakCode(9, 5);                    // no such group
    EXPECT_EQ(Text(0)->m_iLineCountCode, 100000);
}

TEST_F(FrameAttributesTest, DecorationGapsUseDigitsFourToSix)
{
    AddSelectedText();
    struct { int which, code; int CHText::*member; const char* record; } cases[] = {
        {0, 0, &CHText::m_iBackCode, "1407"}, {1, 0, &CHText::m_iUnderlineCode, "1411"},
        {2, 50, &CHText::m_iStrikeoutCode, "1462"}, {3, 0, &CHText::m_iBoxCode, "1413"},
    };
    for (const auto& c : cases) {
        // 1234003 has 234 in digits four to six. A gap of 25 is written there as 025, while the
        // leading 1 and the closing 003 must stay, giving 1025003.
        Text(0)->*c.member = 1234003;
        Select(0);
        doc.SetDecorationGap(c.which, c.code, 25);
        EXPECT_EQ(Text(0)->*c.member, 1025003) << c.which;
        EXPECT_EQ(NewestCodes(), c.record);
    }
    const int steps = doc.m_saUndo.GetSize();
    // 1000 needs four digits and would run into the seventh one; 4 names no decoration. Neither is
    // recorded.
    doc.SetDecorationGap(1, 0, 1000);
    doc.SetDecorationGap(4, 0, 5);
    EXPECT_EQ(doc.m_saUndo.GetSize(), steps);
}

TEST_F(FrameAttributesTest, AutomaticLineLength)
{
    const CString twenty = "abcdefghijklmnopqrst";
    // The length grows with the square root of characters times extent along the writing over
    // extent across it, and the fraction is dropped: 20 * 400 / 100 = 80, whose root 8.94 * 2.5 +
    // 0.5 = 22.86 gives 22. An extent of 0 has to be caught before the division.
    struct { int layout; RECT rc; int expected; } cases[] = {
        {1, {0, 0, 400, 100}, 22},    // sqrt(20 * 400 / 100) * 2.5 + 0.5
        {0, {0, 0, 400, 100}, 22},
        {0, {0, 0, 100, 400}, 22},    // automatic: the long side is along the writing
        {1, {0, 0, 100, 400}, 6},     // sqrt(5) * 2.5 + 0.5
        {2, {0, 0, 400, 100}, 6},
        {1, {0, 0, 400, 0}, 0},       // no extent: no length
        {1, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        // The layout is read from the document while text and rectangle are passed in, so no frame
        // is needed.
        doc.m_iTextLayout = c.layout;
        EXPECT_EQ(doc.CalcAutoBreakLength(twenty, c.rc), c.expected) << c.layout;
    }
}

} // namespace
