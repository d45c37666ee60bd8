// The document's own change operations (attribute setters, rectangle and angle changes, arrow
// setters, numeric placement, format copy and the frame-list operations) recorded and then
// undone, redone and undone again: every frame field must come back byte for byte.
#include "DocumentFixture.h"

#include <functional>

namespace {

// Builds a page of four frames and checks that one change to it makes exactly one history step
// that can be taken back, repeated and taken back again. Tests hand a change to RoundTrip, which
// empties both history lists, dumps the page around the change and compares these dumps after
// Undo, Redo and a second Undo. Drags and repeated steps are driven by hand instead, since two
// runs of them must still end as one step. Because a passing round trip ends on an Undo, the next
// one in the same test starts from the page the last one found.
class SetterUndoTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        // The tests address frames by the order they are added here: 0 and 3 are text, 1 is the
        // image and 2 the arrow. Inserting a frame before another shifts the indexes in the tables
        // and selections below.
        AddText({100, 100, 500, 300}, "first\r\nline");
        AddImage({50, 50, 250, 250}, "pic.png");
        AddArrow({300, 300});
        AddText({600, 200, 900, 700}, "second");
        CHText* t = Text(0);
        t->m_strMargins = "00010000200003000040";
        t->m_crText = 0x112233;
        t->m_iLineSpacing = 12;
        t->m_iCharSpacing = 8;
        // Fields are separated by "@". The third is the one the "rotation" case changes and the
        // fifth the one the "weight" case changes, so this frame starts unturned with weight 400.
        t->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
        t->m_iUnderlineCode = 3;
        t->m_iSpacingOptions = 1000000;
        CHText* s = Text(3);
        // Unlike frame 0, this one starts turned (300 in the third field) and with weight 700.
        s->m_strFontSpec = "0@0@300@0@700@1@0@0@1@0@0@0@0";
        s->m_crText = RGB(255, 0, 0);
        s->m_bUnderline = 1;
        s->m_iUnderlineCode = 1002003;
        s->m_iTextLayout = 20112;
        s->m_iLineCountCode = 3040201;
        Image(1)->m_iLineCode = 30;
        doc.m_nFrameLimit = 100;
    }

    // change / undo / redo / undo, each state compared with the whole page.
    void RoundTrip(int nFrame, const std::function<void()>& change, const char* what)
    {
        // A negative frame skips the selection; the changes that pass -1 name their frames by
        // index or through view.m_saSelection. Selecting comes before the first dump, so whatever
        // it alters is not taken for part of the change.
        if (nFrame >= 0)
            Select(nFrame);
        // With both lists empty, the size checked after the change is the number of steps this
        // change alone recorded.
        doc.m_saUndo.RemoveAll();
        doc.m_saRedo.RemoveAll();
        const QString before = DumpPage();
        change();
        const QString after = DumpPage();
        // A change that did nothing would make the comparisons after Undo and Redo meaningless. A
        // failed ASSERT leaves only this helper, not the calling test, so the following round
        // trips would then start from the changed page.
        ASSERT_NE(before, after) << what;
        ASSERT_EQ(doc.m_saUndo.GetSize(), 1) << what << ": " << doc.m_saUndo.GetSize();
        doc.Undo();
        EXPECT_EQ(DumpPage(), before) << what << " (undo)";
        doc.Redo();
        EXPECT_EQ(DumpPage(), after) << what << " (redo)";
        doc.Undo();
        EXPECT_EQ(DumpPage(), before) << what << " (undo after redo)";
        doc.m_iCurFrame = -1;
    }
};

TEST_F(SetterUndoTest, AttributeSettersRestoreEveryField)
{
    struct Case {
        const char* name;
        int frame;
        std::function<void(CDravinelDoc&)> change;
    };
    // Each change takes the document as its argument, so the table captures nothing from the
    // fixture; the loop below passes doc in. The frame number has to fit the setter's kind of
    // frame, such as 2 for the arrow fill and 1 for the image border.
    const Case cases[] = {
        {"spacing ratio", 0, [](CDravinelDoc& d) { d.SetSpacingRatio(1, 40); }},
        {"half pair", 0, [](CDravinelDoc& d) { d.SetSpacingRatio(3, 70); }},
        {"spacing option", 0, [](CDravinelDoc& d) { d.SetSpacingOption(3, 12); }},
        {"back colour with switch", 0, [](CDravinelDoc& d) { d.SetFrameColor(22, RGB(1, 2, 3)); }},
        {"text colour", 0, [](CDravinelDoc& d) { d.SetFrameColor(21, RGB(9, 9, 9)); }},
        {"fill colour", 0, [](CDravinelDoc& d) { d.SetFrameColor(31, RGB(4, 5, 6)); }},
        {"arrow fill", 2, [](CDravinelDoc& d) { d.SetFrameColor(41, RGB(4, 5, 6)); }},
        {"image border", 1, [](CDravinelDoc& d) { d.SetFrameColor(52, RGB(7, 8, 9)); }},
        {"with margins", 0, [](CDravinelDoc& d) { d.SetFrameFlag(11, TRUE); }},
        {"no print", 1, [](CDravinelDoc& d) { d.SetFrameFlag(62, TRUE); }},
        {"lock", 2, [](CDravinelDoc& d) { d.SetFrameLock(TRUE); }},
        {"margin", 0, [](CDravinelDoc& d) { d.SetTextMargin(2, "50"); }},
        {"weight", 0, [](CDravinelDoc& d) { d.SetFontField(5, TRUE, 0); }},
        {"rotation", 0, [](CDravinelDoc& d) { d.SetFontField(3, FALSE, 450); }},
        {"line count", 0, [](CDravinelDoc& d) { d.SetLineBreakCode(2, 1201); }},
        {"lines group", 0, [](CDravinelDoc& d) { d.SetLineBreakCode(22, 30000); }},
        {"decoration gap", 0, [](CDravinelDoc& d) { d.SetDecorationGap(1, 0, 4); }},
    };
    for (const Case& c : cases)
        RoundTrip(c.frame, [&] { c.change(doc); }, c.name);
}

TEST_F(SetterUndoTest, KeepOuterFrameStepsRestoreRectangleAndSwitch)
{
    doc.m_bGrowPending = 1;
    RoundTrip(0, [&] { doc.SetFrameFlag(31, TRUE); }, "fill on");
    RoundTrip(0, [&] { doc.SetFrameColor(32, RGB(1, 1, 1)); }, "line colour");
    // Written straight to the field and outside RoundTrip, so the switch belongs to the state
    // before the change and Undo must leave it on.
    Text(0)->m_bWithMargins = 1;
    RoundTrip(0, [&] { doc.SetTextMargin(0, "100"); }, "margin with the option");
    // The 450 in the third field turns the frame before the history is emptied, so the margin step
    // must come back to a turned frame.
    Text(0)->m_strFontSpec = "0@0@450@0@400@0@0@0@1@0@0@0@0";
    RoundTrip(0, [&] { doc.SetTextMargin(1, "100"); }, "margin of a turned frame");
}

TEST_F(SetterUndoTest, GeometryChangesRestoreEveryField)
{
    // The calls share one page, and the order matters only while each round trip restores it: the
    // later arrow changes expect the arrow as SetUp placed it.
    RoundTrip(2, [&] { doc.SetFrameRect(0, 100, 200, 140, 300); }, "arrow rectangle");
    RoundTrip(1, [&] { doc.SetFrameAngle(4001, 450); }, "image angle");
    RoundTrip(2, [&] { doc.SetFrameAngle(4001, 300); }, "arrow angle");
    RoundTrip(2, [&] { doc.SetArrowPosition(2, "500"); }, "arrow x");
    RoundTrip(2, [&] { doc.SetArrowPosition(3, "nxx300"); }, "arrow length by placement");
    RoundTrip(2, [&] { doc.SetArrowParameter(12, "300", FALSE); }, "arrow width");
    RoundTrip(2, [&] { doc.SetArrowParameter(13, "450", FALSE); }, "arrow angle");
    RoundTrip(2, [&] { doc.SetArrowParameter(21, "1200", FALSE); }, "head angle");
    RoundTrip(0, [&] { doc.SetFrameGeometryValue(1, "", "20.0"); }, "left");
    RoundTrip(0, [&] { doc.SetFrameGeometryValue(3, "", "30.0"); }, "width");
    RoundTrip(2, [&] { doc.SetFrameGeometryValue(3, "", "30.0"); }, "arrow width by value");
}

TEST_F(SetterUndoTest, FormatCopyIsOneExactStep)
{
    // Answers 111111111 for whichever word ApplyFormatCopy asks for, in place of the fixture's own
    // host.
    struct Attrs : RecordingHost {
        int GetCopyAttrs(int nWord) override { return nWord == 1 ? 111111111 : 111111111; }
    } attrs;
    doc.SetHost(&attrs);
    view.m_iPendingOp = 3;
    RoundTrip(0, [&] { doc.ApplyFormatCopy(FALSE); }, "format copy");
    // The host above is a local object, so the document must get the fixture's host back before it
    // goes out of scope. This line is reached even when an ASSERT in RoundTrip fails, since that
    // returns only from the helper.
    doc.SetHost(&host);
}

TEST_F(SetterUndoTest, FrameListOperationsRestoreThePage)
{
    RoundTrip(-1, [&] { doc.DeleteFrames(1); }, "delete");
    // The selection holds frame indexes as strings, and DeleteFrames(-1) works on it instead of on
    // one given index.
    view.m_saSelection.Add("0");
    view.m_saSelection.Add("2");
    RoundTrip(-1, [&] { doc.DeleteFrames(-1); }, "delete selection");
    RoundTrip(0, [&] { doc.MoveFrameOrder(1, 0); }, "to the top");
    // Emptied first, so that the reversal works on exactly 0, 1 and 3 whatever the deletion and
    // its history left selected. Frame 2 is left out, which gives the selection a gap.
    view.m_saSelection.RemoveAll();
    view.m_saSelection.Add("0");
    view.m_saSelection.Add("1");
    view.m_saSelection.Add("3");
    RoundTrip(-1, [&] { doc.MoveFrameOrder(6, -1); }, "reverse");
    RoundTrip(0, [&] { doc.DuplicateFrame(0, 0, 0, FALSE, FALSE, 1000, 1000); }, "copy");
}

} // namespace

namespace {

// Drags of a text frame's angle (continuous code 53), as the page view runs them: every step
// calls the setter; the input pane ends the run by resetting the repeat count.
TEST_F(SetterUndoTest, AngleDragsOfATextFrameUndoInOneStep)
{
    for (int pivot : {0, 1}) {
        view.m_iRotateOptions = pivot;
        Text(0)->m_bWithMargins = 1;
        Select(0);
        doc.m_saUndo.RemoveAll();
        doc.m_saRedo.RemoveAll();
        const QString before = DumpPage();
        // The angles are 100, 250 and 400 in the first run and 600, 750 and 900 in the second, so
        // the setter gets a new angle at each of the six calls.
        for (int run = 0; run < 2; ++run) {
            for (int angle : {100, 250, 400})
                doc.SetFontField(53, FALSE, angle + run * 500);
            doc.m_nRepeatCount = 0;
        }
        const QString after = DumpPage();
        ASSERT_NE(before, after);
        // Six calls and two ended runs must still leave one step; a second entry would mean that
        // resetting the count had split the drag.
        ASSERT_EQ(doc.m_saUndo.GetSize(), 1) << pivot;
        // Undo must go back past both runs to the angle before 100, not to the 400 where the
        // second run began.
        doc.Undo();
        EXPECT_EQ(DumpPage(), before) << pivot;
        doc.Redo();
        EXPECT_EQ(DumpPage(), after) << pivot;
        doc.Undo();
        EXPECT_EQ(DumpPage(), before) << pivot;
    }
}

} // namespace

namespace {

// Two runs of a continuous change as the property pages drive them: each step counts a repeat,
// commits the old state with the commit deferred, then calls the setter; the input pane ends a
// run by resetting the count. One Undo must bring back the state from before both runs.
TEST_F(SetterUndoTest, ContinuousRunsOfTheArrowAndPlacementSettersUndoInOneStep)
{
    struct Case {
        const char* name;
        int frame;
        std::function<void(CDravinelDoc&, int)> step;
    };
    // With v running from 1 to 6, the arrow angle gets "10" to "60", the width and x get "101" to
    // "106", and the two placements by value get "11.0" to "16.0".
    const Case cases[] = {
        {"arrow angle", 2, [](CDravinelDoc& d, int v) {
             CString s;
             s.Format("%d", v * 10);
             d.SetArrowParameter(63, s, FALSE);
         }},
        {"arrow width", 2, [](CDravinelDoc& d, int v) {
             CString s;
             s.Format("%d", 100 + v);
             d.SetArrowParameter(62, s, FALSE);
         }},
        {"arrow x", 2, [](CDravinelDoc& d, int v) {
             CString s;
             s.Format("%d", 100 + v);
             d.SetArrowPosition(52, s);
         }},
        {"arrow tip by value", 2, [](CDravinelDoc& d, int v) {
             CString s;
             s.Format("%d.0", 10 + v);
             d.SetFrameGeometryValue(51, "", s);
         }},
        {"text left by value", 0, [](CDravinelDoc& d, int v) {
             CString s;
             s.Format("%d.0", 10 + v);
             d.SetFrameGeometryValue(51, "", s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.frame);
        doc.m_saUndo.RemoveAll();
        doc.m_saRedo.RemoveAll();
        const QString before = DumpPage();
        // Kept outside the run loop so that the second run goes on at 4 instead of repeating the
        // values of the first.
        int v = 1;
        for (int run = 0; run < 2; ++run) {
            for (int k = 0; k < 3; ++k, ++v) {
                ++doc.m_nRepeatCount;
                // The switch is up just for the commit of the old state and down again before the
                // setter runs. The order matters, because the commit has to see the page as it was
                // before this step's value.
                doc.m_bDeferCommit = 1;
                doc.m_nDeferredCommits = 0;
                doc.CommitChange(FALSE, FALSE, FALSE, CString());
                doc.m_bDeferCommit = 0;
                c.step(doc, v);
            }
            doc.m_nRepeatCount = 0;
        }
        const QString after = DumpPage();
        ASSERT_NE(before, after) << c.name;
        ASSERT_EQ(doc.m_saUndo.GetSize(), 1) << c.name;
        doc.Undo();
        EXPECT_EQ(DumpPage(), before) << c.name;
        doc.Redo();
        EXPECT_EQ(DumpPage(), after) << c.name;
        doc.Undo();
        EXPECT_EQ(DumpPage(), before) << c.name;
    }
}

// The head angle's spin counts its repeats itself; a run that widens the barb part-way through
// still comes back whole.
TEST_F(SetterUndoTest, HeadAngleRunsThatWidenTheBarbUndoInOneStep)
{
    Select(2);
    doc.m_saUndo.RemoveAll();
    const QString before = DumpPage();
    for (const char* v : {"850", "880", "910"})
        doc.SetArrowParameter(71, v, FALSE);
    doc.m_nRepeatCount = 0;
    for (const char* v : {"950", "1000", "1100"})
        doc.SetArrowParameter(71, v, FALSE);
    doc.m_nRepeatCount = 0;
    // Shows that the values did reach the widening: the last head angle, 1100, leaves the barb at
    // 551, one more than half of it.
    EXPECT_EQ(Arrow(2)->m_iBarbAngle, 551);
    const QString after = DumpPage();
    ExpectOneStepUndoRedoUndo(before, after);
}

} // namespace

namespace {

// Copies and deletions on a page of several sides keep the group sizes with the frames through
// undo, redo and undo again.
TEST_F(SetterUndoTest, SideGroupsFollowCopiesAndDeletionsThroughTheHistory)
{
    // Frames 0-3 as above, then 4 (side 2 background), 5-6 (side 2), 7 (side 3).
    for (int i = 0; i < 4; ++i)
        AddText({10 * i, 0, 10 * i + 50, 40}, "side");
    view.m_nBackFrames = 1;
    // The sum is 1021. Read from the right, its digits are side 2's background and two frames,
    // then side 3's missing background and one frame. These four taken from the eight on the page
    // leave frames 0 to 3 to side 1.
    view.m_iGroupCounts = 1 + 10 * 2 + 1000 * 1 + 0;   // backgrounds 1, side 2: 1 + 2, side 3: 0 + 1
    // Side 2 holds frames 4 to 6. Checking this first shows that the code is read as meant before
    // the round trips depend on it.
    ASSERT_EQ(doc.QueryFrameGroups(2, 2), 3);
    // The two counts are joined to the page dump, so a history step that puts the frames back but
    // leaves the group sizes wrong fails the comparison.
    auto state = [&] {
        return DumpPage() + QString("|%1|%2").arg(view.m_iGroupCounts).arg(view.m_nBackFrames);
    };
    // Takes the same path as RoundTrip, but compares state() and leaves the current frame selected
    // at the end. A failed ASSERT leaves just this lambda.
    auto trip = [&](int nFrame, const std::function<void()>& change, const char* what) {
        if (nFrame >= 0)
            Select(nFrame);
        doc.m_saUndo.RemoveAll();
        doc.m_saRedo.RemoveAll();
        const QString before = state();
        change();
        const QString after = state();
        ASSERT_NE(before, after) << what;
        ASSERT_EQ(doc.m_saUndo.GetSize(), 1) << what;
        doc.Undo();
        EXPECT_EQ(state(), before) << what;
        doc.Redo();
        EXPECT_EQ(state(), after) << what;
        doc.Undo();
        EXPECT_EQ(state(), before) << what;
    };
    view.m_iSheetOptions = 21;   // several sides, side 2 edited
    trip(5, [&] { doc.DuplicateFrame(5, 0, 0, TRUE, FALSE, 0, 0); }, "copy on side 2");
    // The tens digit names the side being edited, so it changes along with the frame: 31 for frame
    // 7 on side 3, then 11 for frame 1 on side 1.
    view.m_iSheetOptions = 31;
    trip(7, [&] { doc.DuplicateFrame(7, 0, 0, FALSE, TRUE, 5, 5); }, "copy on side 3");
    view.m_iSheetOptions = 11;
    trip(1, [&] { doc.DuplicateFrame(1, 0, 0, TRUE, FALSE, 0, 0); }, "copy on side 1");
    view.m_saSelection.RemoveAll();
    // Takes from three sides in one deletion: the backgrounds of sides 1 and 2 (0 and 4), one of
    // side 2's two frames (6) and the single frame of side 3 (7).
    for (const char* i : {"0", "4", "6", "7"})
        view.m_saSelection.Add(i);
    trip(-1, [&] { doc.DeleteFrames(-1); }, "deletion across sides");
}

} // namespace

namespace {

// A simple merge frame cut by width follows its characters per line; both codes come back.
TEST_F(SetterUndoTest, LinkedLineLengthOfASimpleMergeFrameRestoresBothCodes)
{
    // The three fields are set directly, so they are part of the state before the change.
    // Line-count code 51 goes with records of five characters, and the change replaces it with 81.
    Text(0)->m_iMergeCode = 30059;
    Text(0)->m_strText = "abcdefghij";
    Text(0)->m_iLineCountCode = 51;
    RoundTrip(0, [&] { doc.SetLineBreakCode(2, 81); }, "linked line length");
    // RoundTrip ended on an Undo, so this looks at the restored page, where ten characters in
    // fives make two records.
    EXPECT_EQ(doc.m_saMergeCells.GetSize(), 2);   // records of five characters again
}

} // namespace
