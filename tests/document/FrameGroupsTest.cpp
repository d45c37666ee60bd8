// Frame groups of the card sides, the frame list of the input pane, deletion and the stacking
// order commands, driven through the document's operations.
#include "document/DocumentFixture.h"

#include "platform/core/InvalidArgument.h"
#include "platform/core/TextCodec.h"

#include <deque>

namespace {

// A host that answers the keypad from a queue and keeps the frame list entries.
class GroupsHost : public RecordingHost {
public:
    // An empty answer queue means the user cancelled: the flag is set and the proposed value comes
    // back unchanged. Code that ignored the flag would take that value for a real entry, so the
    // tests can tell a cancel from a typed number by the messages that follow.
    CString AskNumber(int, CString strCaption, CString strInitial, int nMin, int nMax, BOOL,
                      BOOL* pbCancelled) override
    {
        asked << ToQString(strCaption) + "," + ToQString(strInitial) + ","
                     + QString::number(nMin) + "," + QString::number(nMax);
        if (pbCancelled)
            *pbCancelled = answers.empty();
        if (answers.empty())
            return strInitial;   // cancelled
        const CString a = answers.front();
        answers.pop_front();
        return a;
    }
    void SetFrameListItems(const CStringArray& items, int nExtent) override
    {
        list.clear();
        for (int i = 0; i < items.GetSize(); ++i)
            list << ToQString(items[i]);
        extent = nExtent;
        // The call is passed on because this override would otherwise hide the base host's own
        // handling of it.
        RecordingHost::SetFrameListItems(items, nExtent);
    }
    BOOL IsCommandBlocked(int) override { return blocked; }

    std::deque<CString> answers;
    QStringList asked;
    QStringList list;
    int extent = 0;
    BOOL blocked = FALSE;
};

// Groups come in pairs, one pair per side: the odd group holds the side's backgrounds, the even
// one its other frames, and the frame list keeps groups 1 to 8 one after another. Group 1's size
// is m_nBackFrames, groups 3 to 8 are decimal digits of m_iGroupCounts (one digit for an odd
// group, two for an even one), and group 2 is whatever remains of the list. A count that is not
// adjusted along with the list therefore shifts frames between side 1 and the later sides.
class FrameGroupsTest : public DocumentFixture {
protected:
    FrameGroupsTest() { doc.SetHost(&gh); }

    // n text frames whose texts are their starting indexes "0", "1", ...
    void AddTexts(int n)
    {
        for (int i = 0; i < n; ++i) {
            // The number comes from the list size, not from i, so a second call carries on where
            // the first stopped.
            const int at = doc.m_paFrames.GetSize();
            AddText({100 * at, 0, 100 * at + 80, 50}, QByteArray::number(at).constData());
        }
    }
    // The texts of the frame list in order, e.g. "0 1 2".
    QString Order()
    {
        QStringList out;
        for (int i = 0; i < doc.m_paFrames.GetSize(); ++i)
            out << QString::fromLatin1(Text(i)->m_strText.GetString());
        return out.join(' ');
    }
    void SelectMany(std::initializer_list<const char*> indexes)
    {
        for (const char* s : indexes)
            view.m_saSelection.Add(s);
        // The rectangle is given an area so that a test can see the command empty it.
        view.m_rcSelection = {0, 0, 10, 10};
    }

    GroupsHost gh;
};

// Ten frames over four sides: group sizes 1, 4, 1, 2, 0, 1, 0, 1.
TEST_F(FrameGroupsTest, QueriesFollowTheGroupSizes)
{
    // Group 2 has no stored size: 10 - (1 + 1 + 2 + 0 + 1 + 0 + 1) = 4, which makes it frames 1 to
    // 4.
    AddTexts(10);
    view.m_nBackFrames = 1;
    view.m_iGroupCounts = 10010021;   // g3 1, g4 02, g5 0, g6 01, g7 0, g8 01
    view.m_iSheetOptions = 31;

    const int groupOf[] = {1, 2, 2, 2, 2, 3, 4, 4, 6, 8};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(doc.QueryFrameGroups(0, i), groupOf[i]) << "frame " << i;
    EXPECT_EQ(doc.QueryFrameGroups(0, 10), 0);
    EXPECT_EQ(doc.QueryFrameGroups(0, -1), 0);
    EXPECT_EQ(doc.QueryFrameGroups(-1, 0), 3);

    // With 0 as second argument the answer is the index where the group starts: group 3 follows 1
    // + 4 frames and starts at 5, and the empty group 5 shares start 8 with group 6. Otherwise the
    // answer is the number of frames from the first group to the last: groups 3 to 4 hold 1 + 2 =
    // 3. A reversed range or a group past 8 gives 0.
    struct { int first, last, expected; } cases[] = {
        {1, 0, 0}, {2, 0, 1}, {3, 0, 5}, {4, 0, 6}, {5, 0, 8}, {6, 0, 8}, {8, 0, 9},
        {2, 2, 4}, {3, 4, 3}, {1, 8, 10}, {4, 3, 0}, {7, 7, 0}, {9, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc.QueryFrameGroups(c.first, c.last), c.expected)
            << c.first << "," << c.last;
}

TEST_F(FrameGroupsTest, OneSideWithoutBackgroundsIsAllGroupTwo)
{
    AddTexts(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc.QueryFrameGroups(0, i), 2);
    EXPECT_EQ(doc.QueryFrameGroups(2, 2), 4);
    // Without a current frame the end index is that of the last frame in this one-group list.
    doc.m_iCurFrame = -1;
    EXPECT_EQ(doc.GetGroupEndIndex(), 3);
}

TEST_F(FrameGroupsTest, GroupCountsThatTheirDigitsCannotHoldAreRefused)
{
    view.m_iGroupCounts = 9 + 980;   // group 3 full (9), group 4 at 98
    // A plain addition would carry: 989 + 1 = 990 reads as group 3 empty and group 4 at 99. The
    // count is left alone and a message is shown instead.
    EXPECT_EQ(doc.AdjustGroupCount(3, +1), 989);
    EXPECT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(doc.AdjustGroupCount(4, +1), 999);   // 99 still fits, group 5 untouched
    EXPECT_EQ(doc.AdjustGroupCount(4, +1), 999);
    EXPECT_EQ(prompt.Messages().size(), 2);
    EXPECT_EQ(doc.AdjustGroupCount(5, -1), 999);   // never below 0
    // Group 4 starts at the tens digit, so taking 3 from it lowers the packed value by 30.
    EXPECT_EQ(doc.AdjustGroupCount(4, -3), 969);
    EXPECT_EQ(doc.AdjustGroupCount(2, +1), 969);   // groups 1 and 2 are not packed
}

TEST_F(FrameGroupsTest, FrameListShowsTheEditedSideTopMostFirst)
{
    AddText({0, 0, 10, 10}, "side one");
    AddText({0, 0, 10, 10}, "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad"
                            "\x82\xaf\x82\xb1\x82\xb3");   // eleven hiragana
    AddImage({0, 0, 10, 10}, "/home/u/pics/cat.png");
    AddArrow();
    Arrow(3)->m_iAngle = 901;
    AddArrow();
    Arrow(4)->m_iAngle = 0;
    AddArrow();
    // Angles are in tenths of a degree and the label shows the opposite turn within one circle:
    // 3605 wraps to 5 and gives 360 - 0.5 = 359.5, 901 gives 269.9, and 0 stays 0.0 rather than
    // 360.0.
    Arrow(5)->m_iAngle = 3605;
    view.m_iSheetOptions = 21;        // several sides, editing side 2
    view.m_iGroupCounts = 1 + 40;     // side 2: one background (1), four others (2-5)
    doc.FillFrameListBox();
    // Frames 5 down to 1 are listed; frame 0 belongs to side 1. The text label stops after ten
    // characters, so the eleventh hiragana is missing from the last entry.
    ASSERT_EQ(gh.list.size(), 5);
    EXPECT_EQ(gh.list[0], QString::fromUtf8("矢印_359.5"));
    EXPECT_EQ(gh.list[1], QString::fromUtf8("矢印_0.0"));
    EXPECT_EQ(gh.list[2], QString::fromUtf8("矢印_269.9"));
    EXPECT_EQ(gh.list[3], QString::fromUtf8("cat.png"));
    EXPECT_EQ(gh.list[4], QString::fromUtf8("【背景】あいうえおかきくけこ"));
    EXPECT_EQ(gh.extent, 200);

    view.m_iSheetOptions = 1;         // side digit 0 lists side 1
    doc.FillFrameListBox();
    EXPECT_EQ(gh.list, QStringList{"side one"});
}

// ---- Deletion ----

TEST_F(FrameGroupsTest, DeletingASelectionIsOneStepWhateverItsOrder)
{
    AddTexts(6);
    view.m_nBackFrames = 2;
    const QString before = DumpPage();
    // Deleting in the order given would go wrong: once frames 4 and 1 are gone, index 3 points at
    // frame 5. The repeated 4 must count once, hence three deleted frames below.
    SelectMany({"4", "1", "3", "4"});   // unordered, with a repeat
    doc.DeleteFrames(-1);

    EXPECT_EQ(Order(), "0 2 5");
    // Frames 0 and 1 were the backgrounds and frame 1 was deleted, so one is left.
    EXPECT_EQ(view.m_nBackFrames, 1);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_paDeleted.GetSize(), 3);
    EXPECT_EQ(view.m_saSelection.GetSize(), 0);
    EXPECT_TRUE(view.m_rcSelection.IsRectEmpty());
    EXPECT_EQ(doc.m_iCurFrame, -1);
    EXPECT_TRUE(gh.Has("DrawRubberBand()"));
    EXPECT_TRUE(gh.Has("UpdateAngleDisplay()")) << "the whole page repaints with the angle dial";

    doc.Undo();
    EXPECT_EQ(DumpPage(), before);
    EXPECT_EQ(view.m_nBackFrames, 2);
    doc.Redo();
    EXPECT_EQ(Order(), "0 2 5");
    EXPECT_EQ(view.m_nBackFrames, 1);
}

TEST_F(FrameGroupsTest, DeletionOnAnotherSideKeepsTheGroupsInStep)
{
    AddTexts(5);
    view.m_iSheetOptions = 21;
    view.m_iGroupCounts = 1 + 20;     // frames 0-1 side 1, 2 background of side 2, 3-4 side 2
    doc.DeleteFrames(3);
    // Group 4 drops from 2 to 1. Had the count stayed, group 2 would be 4 - 3 = 1 and frame 1
    // would slip over to side 2.
    EXPECT_EQ(view.m_iGroupCounts, 1 + 10);
    EXPECT_EQ(doc.m_saUndo[0].Right(1), "4");   // recorded with its group
    doc.DeleteFrames(2);
    EXPECT_EQ(view.m_iGroupCounts, 10);
    EXPECT_EQ(doc.QueryFrameGroups(0, 2), 4);   // the last frame is still side 2's
}

TEST_F(FrameGroupsTest, DeletingTheRangeFrameClearsTheRangeUndoneTogether)
{
    AddTexts(4);
    // The range reference is an index plus one, so that 0 can mean no range frame.
    view.m_iTempRange = 3;            // frame 2
    doc.DeleteFrames(2);
    EXPECT_EQ(view.m_iTempRange, 0);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(Order(), "0 1 2 3");
    EXPECT_EQ(view.m_iTempRange, 3);
}

TEST_F(FrameGroupsTest, DeletingBelowTheRangeFrameMovesItsReference)
{
    AddTexts(5);
    view.m_iTempRange = 5;            // frame 4
    SelectMany({"0", "2"});
    doc.DeleteFrames(-1);
    // Two frames below index 4 are gone, which leaves the range frame at index 2, stored as 3.
    EXPECT_EQ(view.m_iTempRange, 3);
    EXPECT_EQ(Text(2)->m_strText, "4");
    doc.Undo();
    EXPECT_EQ(view.m_iTempRange, 5);
    EXPECT_EQ(Order(), "0 1 2 3 4");
}

TEST_F(FrameGroupsTest, RefusedOrEmptyDeletionChangesNothing)
{
    AddTexts(3);
    doc.DeleteFrames(-1);             // empty selection
    gh.blocked = TRUE;
    doc.DeleteFrames(1);
    EXPECT_EQ(Order(), "0 1 2");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 0);
    gh.blocked = FALSE;
    // Index 1 is valid by itself; it survives because the whole selection is checked before the
    // first removal.
    SelectMany({"1", "7"});           // one index outside the list: nothing is deleted
    EXPECT_THROW(doc.DeleteFrames(-1), InvalidArgument);
    EXPECT_EQ(Order(), "0 1 2");
}

// ---- Stacking order ----

TEST_F(FrameGroupsTest, OrderCommandsStayInsideTheGroup)
{
    // Operations 1 and 4 go to the top and bottom end of the group, 2 and 3 one step up and down.
    // Group 2 is 6 - 1 - 1 = 4 frames, so frame 2 sent to the top lands at index 4, below side 2's
    // frame 5.
    struct { int op, index; const char* order; } cases[] = {
        {1, 2, "0 1 3 4 2 5"}, {2, 2, "0 1 3 2 4 5"}, {3, 3, "0 1 3 2 4 5"},
        {4, 4, "0 4 1 2 3 5"},
        // already at the end of group 2 (frames 1-4): nothing happens
        {1, 4, "0 1 2 3 4 5"}, {2, 4, "0 1 2 3 4 5"}, {3, 1, "0 1 2 3 4 5"},
        {4, 1, "0 1 2 3 4 5"},
    };
    for (const auto& c : cases) {
        // Emptying the histories here lets the undo count below refer to one case.
        doc.ClearAllFrames(FALSE);
        AddTexts(6);
        view.m_nBackFrames = 1;
        view.m_iSheetOptions = 21;
        view.m_iGroupCounts = 10;     // frame 5 belongs to side 2
        Select(c.index);
        doc.MoveFrameOrder(c.op, c.index);
        EXPECT_EQ(Order(), c.order) << c.op << " on " << c.index;
        const bool moved = QString(c.order) != "0 1 2 3 4 5";
        EXPECT_EQ(doc.m_saUndo.GetSize(), moved ? 1 : 0);
        if (moved) {
            EXPECT_EQ(doc.m_saUndo[0].Left(1), "4");
            doc.Undo();
            EXPECT_EQ(Order(), "0 1 2 3 4 5");
        }
    }
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(FrameGroupsTest, NumberedMoveCountsAcrossTheSideBackgrounds)
{
    AddTexts(6);
    view.m_iSheetOptions = 21;
    view.m_iGroupCounts = 2 + 30;     // side 2: backgrounds 1-2 (numbers 1, 2), others 3-5
    Select(4);
    // Numbers start at 1 on the side's first background. Side 2 begins at index 1, so here number
    // and index agree: frame 4 is offered as 4, within 3 to 5, and the answer 5 moves it to index
    // 5.
    gh.answers.push_back("5");
    doc.MoveFrameOrder(5, 4);
    ASSERT_EQ(gh.asked.size(), 1);
    EXPECT_EQ(gh.asked[0], QString::fromUtf8("移動先,4,3,5"));
    EXPECT_EQ(Order(), "0 1 2 3 5 4");

    gh.answers.push_back("5");        // the frame's present number
    doc.MoveFrameOrder(5, 5);
    gh.answers.push_back("9");        // outside the group
    doc.MoveFrameOrder(5, 5);
    EXPECT_EQ(Order(), "0 1 2 3 5 4");
    ASSERT_EQ(prompt.Messages().size(), 2);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("今の枠番号以外を指定してください。"));

    // The queue is empty, so the host hands back the present number with the cancel flag. Reading
    // it as an answer would raise a third message.
    doc.MoveFrameOrder(5, 5);         // cancelled: no move and no message
    EXPECT_EQ(Order(), "0 1 2 3 5 4");
    EXPECT_EQ(prompt.Messages().size(), 2);
}

TEST_F(FrameGroupsTest, ReversingASelectionIsOneStep)
{
    AddTexts(6);
    // The selected places, sorted, are 0, 2, 4 and 5. Their frames swap from the outside in, 0
    // with 5 and 2 with 4, while frames 1 and 3 stay put.
    SelectMany({"4", "0", "2", "5"});
    doc.MoveFrameOrder(6, -1);
    EXPECT_EQ(Order(), "5 1 4 3 2 0");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_iCurFrame, -1);
    EXPECT_EQ(view.m_saSelection.GetSize(), 0);
    doc.Undo();
    EXPECT_EQ(Order(), "0 1 2 3 4 5");
    doc.Redo();
    EXPECT_EQ(Order(), "5 1 4 3 2 0");
}

TEST_F(FrameGroupsTest, MovesKeepTheRangeFrameReference)
{
    struct { int from, to, range, after; } cases[] = {
        {4, 1, 3, 4},   // moves down past the range frame (frame 2)
        {0, 3, 3, 2},   // moves up past it
        {2, 4, 3, 5},   // the range frame itself
        {3, 4, 3, 3},   // above it: unchanged
    };
    for (const auto& c : cases) {
        doc.ClearAllFrames(FALSE);
        AddTexts(5);
        view.m_iTempRange = c.range;
        const QString before = DumpPage();
        Select(c.from);
        doc.MoveFrameInList(c.from, c.to);
        EXPECT_EQ(view.m_iTempRange, c.after) << c.from << "->" << c.to;
        // Whatever the move, the reference must still lead to the same frame, not to the same
        // place.
        EXPECT_EQ(Text(view.m_iTempRange - 1)->m_strText, "2");
        EXPECT_EQ(doc.m_iCurFrame, c.to);
        EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
        doc.Undo();
        EXPECT_EQ(DumpPage(), before);
        EXPECT_EQ(view.m_iTempRange, c.range);
    }
}

// ---- New frames on the edited side ----

TEST_F(FrameGroupsTest, NewFrameGoesToTheEditedSide)
{
    AddTexts(4);
    view.m_iSheetOptions = 21;
    view.m_iGroupCounts = 1 + 10;     // frames 0-1 side 1, 2 background, 3 other of side 2
    // The new frame is appended at the end of the list while the group counts still describe the
    // old four frames; MoveNewFrameToSide brings the two back in line.
    AddText({0, 0, 10, 10}, "new");
    // side 1 first
    view.m_iSheetOptions = 11;
    Select(4);
    // The addition is recorded, with its group, before the move. The move adds no step of its own,
    // so a single undo takes the frame away again.
    doc.PushFrameListUndo(2, "2", -1);
    doc.MoveNewFrameToSide();
    EXPECT_EQ(Order(), "0 1 new 2 3");
    EXPECT_EQ(doc.m_iCurFrame, 2);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(Order(), "0 1 2 3");

    AddText({0, 0, 10, 10}, "new");
    view.m_iSheetOptions = 21;
    view.m_iGroupCounts = 1 + 10;
    Select(4);
    doc.PushFrameListUndo(2, "4", -1);
    const QString before = Order();
    doc.MoveNewFrameToSide();
    EXPECT_EQ(Order(), before);       // the end of group 4 is the end of the list
    // For side 2 the place is already right and the count alone changes, group 4 going from 1 to
    // 2. Side 1 needed the opposite: a move and no packed count.
    EXPECT_EQ(view.m_iGroupCounts, 1 + 20);
    EXPECT_EQ(doc.QueryFrameGroups(0, 4), 4);
}

TEST_F(FrameGroupsTest, FullSideRefusesTheNewFrame)
{
    AddTexts(2);
    view.m_iSheetOptions = 21;
    // The limit is read from the digits, so 99 real frames are not needed to reach it.
    view.m_iGroupCounts = 990;        // side 2 holds 99 frames on paper
    AddText({0, 0, 10, 10}, "new");
    Select(2);
    doc.PushFrameListUndo(2, "4", -1);
    // Refusal returns 1 and takes back the addition as well: the frame leaves the list and its
    // undo record goes with it.
    EXPECT_EQ(doc.MoveNewFrameToSide(), 1);
    EXPECT_EQ(Order(), "0 1");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 0);
    EXPECT_EQ(doc.m_iCurFrame, -1);
    EXPECT_EQ(view.m_iGroupCounts, 990);
    EXPECT_EQ(prompt.Messages().size(), 1);
}

} // namespace
