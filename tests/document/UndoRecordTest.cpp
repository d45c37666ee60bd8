// Recording changes: step texts, coalescing of continuous changes, joining, the commit's
// store, redo drop, repaint choice and deferred commits.
#include "DocumentFixture.h"

#include "document/FolderPaths.h"
#include "document/UndoRecord.h"
#include "platform/core/TextCodec.h"

#include <QDir>
#include <QFile>

namespace {

CString Num(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

class UndoRecordTest : public DocumentFixture {
protected:
    // A text change as the setters make it: buffer first, then the one recording call.
    void SetText(const char* text)
    {
        const CString old = doc.m_strText;
        doc.m_strText = text;
        doc.PushPropertyUndo(1, old);
    }
    // One step of a continuous change of an image frame's angle, as the drag handlers run it.
    void DragStep(int nAngle, BOOL bWithRect, int nRectCode = 351)
    {
        ++doc.m_nRepeatCount;
        doc.m_bDeferCommit = 1;
        doc.m_nDeferredCommits = 0;
        doc.CommitChange(FALSE, FALSE, FALSE, "");
        doc.m_bDeferCommit = 0;
        const CString oldAngle = Num(doc.m_iAngle);
        const RECT rc = doc.m_rcFrame;
        doc.m_iAngle = nAngle;
        // Turning about the centre also moves the stored rectangle.
        doc.m_rcFrame.left += 3;
        doc.m_rcFrame.right += 3;
        doc.PushPropertyUndo(4051, oldAngle);
        if (bWithRect)
            doc.AppendRectUndo(nRectCode, "\t", rc.left, rc.top, rc.right, rc.bottom);
    }
    void Drag(int nFrom, int nTo, BOOL bWithRect, int nRectCode = 351)
    {
        for (int a = nFrom + 10; a <= nTo; a += 10)
            DragStep(a, bWithRect, nRectCode);
        doc.m_nRepeatCount = 0;   // the input pane completes the pending move
    }
};

TEST_F(UndoRecordTest, PropertyStepTextAndStore)
{
    AddText();
    AddImage();
    Select(1);
    doc.m_iAngle = 450;
    doc.PushPropertyUndo(4001, "0");
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], "1 2000014001" "0");
    EXPECT_EQ(Image(1)->m_iAngle, 450);
    EXPECT_TRUE(host.Has("RefreshPropertyPage"));

    // Codes below 100 count in hundreds; the old value follows the head as it was given.
    Select(0);
    SetText("new");
    EXPECT_EQ(doc.m_saUndo[1], "1 1000000100abc");
    EXPECT_EQ(Text(0)->m_strText, "new");

    // Decoration codes 1400-1499 update the input pane instead of the property page.
    host.Clear();
    doc.m_iUnderlineCode = 5;
    doc.PushPropertyUndo(1401, "0");
    EXPECT_FALSE(host.Has("RefreshPropertyPage"));
    EXPECT_TRUE(host.Has("UpdateControlStates"));

    doc.m_rcFrame = {1, 2, 3, 4};
    doc.PushRectUndo(300, -10, 20, 30, 40);
    EXPECT_EQ(doc.m_saUndo[3], "1 1000000300-10@20@30@40");
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1, 2, 3, 4}));
}

TEST_F(UndoRecordTest, FrameListPartsAndIndexFormat)
{
    AddText();
    AddImage();
    Select(1);
    doc.PushFrameListUndo(2, "4", -1);
    doc.PushFrameListUndo(3, "1", 0);
    EXPECT_EQ(doc.m_saUndo[0], "2 2000014");
    EXPECT_EQ(doc.m_saUndo[1], "3 2000001");
    // An insertion or deletion repaints the whole page: its group digit reads as a code.
    EXPECT_EQ(host.Count("UpdateAngleDisplay"), 2);
    EXPECT_FALSE(host.Has("InvalidateRect"));
}

TEST_F(UndoRecordTest, NothingIsRecordedWithoutASelectedFrame)
{
    AddText();
    Select(0);
    doc.m_iCurFrame = -1;
    doc.m_strText = "typed";
    doc.PushPropertyUndo(100, "abc");
    doc.PushRectUndo(300, 0, 0, 1, 1);
    doc.PushFrameListUndo(2, "0", -1);
    doc.m_saUndo.Add("keep");
    doc.AppendPropertyUndo(100, "abc", "\t");
    doc.AppendRectUndo(300, "\t", 0, 0, 1, 1);
    doc.CommitChange(TRUE, TRUE, TRUE, "1 1000000100x");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], "keep");
    EXPECT_EQ(Text(0)->m_strText, "abc");

    // An index past the end counts as no selection as well; an append leaves the newest step
    // as it was.
    doc.m_iCurFrame = 5;
    doc.PushPropertyUndo(100, "abc");
    doc.PushRectUndo(300, 0, 0, 1, 1);
    doc.AppendPropertyUndo(100, "abc", "\t");
    doc.AppendRectUndo(300, "\t", 0, 0, 1, 1);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], "keep");
}

TEST_F(UndoRecordTest, AppendNeedsAStep)
{
    AddText();
    Select(0);
    EXPECT_THROW(doc.AppendPropertyUndo(200, "x", "\t"), InvalidArgument);
    SetText("one");
    doc.m_strFontName = "other";
    doc.AppendPropertyUndo(200, "MS Gothic", "\t");
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], "1 1000000100abc\t1 1000000200MS Gothic");
    EXPECT_EQ(Text(0)->m_strFontName, "other");
}

TEST_F(UndoRecordTest, ContinuousChangeCoalescesAcrossDrags)
{
    AddImage();
    Select(0);
    Drag(0, 50, FALSE);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], "1 2000004051" "0");
    EXPECT_EQ(Image(0)->m_iAngle, 50);
    // A second drag right after it merges into the same step.
    Drag(50, 120, FALSE);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(Image(0)->m_iAngle, 0);

    // A drag after an Undo is a new change: it does not hide in the step below the undone
    // one, and the undone step can no longer be redone over it.
    doc.m_saUndo.RemoveAll();
    doc.m_saRedo.RemoveAll();
    Select(0);
    Drag(0, 50, FALSE);
    doc.m_iAngle = 300;
    doc.PushPropertyUndo(4001, "50");
    doc.Undo();
    ASSERT_EQ(doc.m_saRedo.GetSize(), 1);
    Select(0);
    Drag(50, 80, FALSE);
    EXPECT_TRUE(doc.m_saRedo.IsEmpty());
    EXPECT_EQ(doc.m_saUndo.GetSize(), 2);
    doc.Redo();
    EXPECT_EQ(Image(0)->m_iAngle, 80);
    doc.Undo();
    EXPECT_EQ(Image(0)->m_iAngle, 50);
}

TEST_F(UndoRecordTest, EveryPartOfACoalescedStepCoalesces)
{
    AddImage({100, 100, 300, 200});
    Select(0);
    Drag(0, 30, TRUE);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], "1 2000004051" "0\t1 2000000351" "100@100@300@200");
    Drag(30, 60, TRUE);
    // The rectangle from between the drags is not appended: one Undo restores both.
    EXPECT_EQ(doc.m_saUndo[0], "1 2000004051" "0\t1 2000000351" "100@100@300@200");
    doc.Undo();
    EXPECT_EQ(Image(0)->m_iAngle, 0);
    EXPECT_EQ(Image(0)->m_rcFrame, (RECT{100, 100, 300, 200}));

    // The same when the joined part carries a plain code, as the numeric placement's does;
    // a new change afterwards starts its own step again.
    doc.m_saUndo.RemoveAll();
    doc.m_saRedo.RemoveAll();
    Select(0);
    Drag(0, 30, TRUE, 300);
    Drag(30, 60, TRUE, 300);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], "1 2000004051" "0\t1 2000000300" "100@100@300@200");
    doc.m_bLocked = 1;
    doc.PushPropertyUndo(852, "0");
    const RECT rc = doc.m_rcFrame;
    doc.m_rcFrame.top += 5;
    doc.AppendRectUndo(300, "\t", rc.left, rc.top, rc.right, rc.bottom);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 2);
    EXPECT_EQ(doc.m_saUndo[1], "1 20000008520\t1 2000000300" "118@100@318@200");
}

TEST_F(UndoRecordTest, OnlyContinuousItemsMerge)
{
    AddText();
    Select(0);
    struct Case { int code; int steps; };
    // Locks, print exclusions and the image border colour (codes of their own above item 50)
    // never merge; plain items never; continuous ones do.
    for (const Case& c : {Case{851, 2}, Case{861, 2}, Case{752, 2}, Case{100, 2}, Case{1051, 1},
                          Case{3011 + 50, 1}}) {
        doc.m_saUndo.RemoveAll();
        doc.PushPropertyUndo(c.code, "0");
        doc.PushPropertyUndo(c.code, "1");
        EXPECT_EQ(doc.m_saUndo.GetSize(), c.steps) << c.code;
    }
    // Another frame or another member starts a new step.
    doc.m_saUndo.RemoveAll();
    AddText();
    doc.PushPropertyUndo(1051, "a");
    Select(1);
    doc.PushPropertyUndo(1051, "b");
    doc.PushPropertyUndo(1052, "c");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 3);
}

TEST_F(UndoRecordTest, NewChangeDropsRedoHistoryAndItsImages)
{
    QDir().mkpath(ToQString(GetFolderPath(3)));
    view.m_strWorkPrefix = GetFolderPath(3) + "4711";
    for (const char* name : {"live.png", "shared.png", "only.png"}) {
        QFile f(ToQString(view.m_strWorkPrefix + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        doc.m_saWorkImages.Add(name);
    }
    AddImage({0, 0, 10, 10}, "live.png", 1);
    AddImage({0, 0, 10, 10}, "shared.png", 1);
    AddImage({0, 0, 10, 10}, "only.png", 1);
    AddImage({0, 0, 10, 10}, "shared.png", 1);
    // Two insertions undone: their frames wait in the redo store.
    for (int i : {2, 3}) {
        Select(i);
        doc.PushFrameListUndo(2, "0", i);
    }
    doc.Undo();
    doc.Undo();
    ASSERT_EQ(doc.m_paRedoFrames.GetSize(), 2);
    ASSERT_EQ(doc.m_saRedo.GetSize(), 2);
    host.Clear();
    Select(0);
    doc.m_bLocked = 1;
    doc.PushPropertyUndo(852, "0");
    EXPECT_TRUE(doc.m_saRedo.IsEmpty());
    EXPECT_TRUE(doc.m_paRedoFrames.IsEmpty());
    EXPECT_FALSE(QFile::exists(ToQString(view.m_strWorkPrefix + "only.png")));
    EXPECT_TRUE(QFile::exists(ToQString(view.m_strWorkPrefix + "shared.png")));
    EXPECT_TRUE(QFile::exists(ToQString(view.m_strWorkPrefix + "live.png")));
    EXPECT_EQ(doc.m_paFrames.GetSize(), 2);
}

TEST_F(UndoRecordTest, JoinLastUndoSteps)
{
    struct Case {
        std::vector<const char*> before;
        BOOL bOlderFirst;
        std::vector<const char*> after;
    };
    const Case cases[] = {
        {{"a", "b"}, TRUE, {"a\tb"}},
        {{"x", "a", "b"}, FALSE, {"x", "b\ta"}},
        {{"NotRenketu", "b"}, TRUE, {"b"}},   // the marker goes, nothing is joined
        {{"a"}, TRUE, {"a"}},
        {{}, FALSE, {}},
    };
    for (const Case& c : cases) {
        doc.m_saUndo.RemoveAll();
        for (const char* s : c.before)
            doc.m_saUndo.Add(s);
        doc.m_bJoinNextUndo = 1;
        host.Clear();
        doc.JoinLastUndoSteps(c.bOlderFirst);
        ASSERT_EQ(doc.m_saUndo.GetSize(), int(c.after.size()));
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(doc.m_saUndo[int(i)], c.after[i]);
        if (c.before.size() >= 2) {
            EXPECT_EQ(doc.m_bJoinNextUndo, 0);
            EXPECT_EQ(host.calls, QStringList{QString("SetUndoCount(%1)").arg(c.after.size())});
        } else {
            EXPECT_TRUE(host.calls.isEmpty());
        }
    }
}

TEST_F(UndoRecordTest, RectangleNearTheNewestStep)
{
    AddText();
    AddText();
    Select(0);
    EXPECT_FALSE(doc.IsRectUndoNear(1, 0, 0, 0, 0));   // empty history
    doc.PushRectUndo(301, 100, 200, -300, 400);
    EXPECT_TRUE(doc.IsRectUndoNear(1, 102, 198, -302, 400));
    EXPECT_FALSE(doc.IsRectUndoNear(1, 103, 200, -300, 400));
    EXPECT_FALSE(doc.IsRectUndoNear(1, 100, 200, -297, 400));
    EXPECT_FALSE(doc.IsRectUndoNear(2, 100, 200, -300, 400));   // another code
    Select(1);
    EXPECT_FALSE(doc.IsRectUndoNear(1, 100, 200, -300, 400));   // another frame
    Select(0);
    doc.m_saRedo.Add("x");
    EXPECT_FALSE(doc.IsRectUndoNear(1, 100, 200, -300, 400));
}

TEST_F(UndoRecordTest, RepaintFollowsThePropertyCode)
{
    AddText();
    Select(0);
    enum Expect { Frame, WholePage, Continuous };
    // pending: the input pane's pending move stays set (an item of 50 or more in the
    // geometry groups, even where the repaint is the frame's own).
    struct Case { int code; BYTE keepOuter; Expect expect; bool pending; };
    const Case cases[] = {
        {100, 0, Frame, false}, {200, 0, Frame, false}, {401, 0, Frame, false},
        {721, 0, Frame, false}, {1301, 0, Frame, false}, {1401, 0, Frame, false},
        {1601, 0, Frame, false}, {300, 0, Frame, false}, {351, 0, Continuous, true},
        {371, 0, Frame, true},   // code mod 50 = 21
        {4051, 0, Continuous, true}, {3063, 0, Continuous, true}, {3073, 0, Frame, true},
        {1000, 0, Frame, false}, {1051, 0, Continuous, true}, {1051, 1, Frame, false},
        {851, 0, WholePage, false}, {863, 0, WholePage, false}, {1703, 0, WholePage, false},
        {2001, 0, WholePage, false},
    };
    for (const Case& c : cases) {
        doc.m_bGrowPending = c.keepOuter;
        doc.m_saUndo.RemoveAll();
        host.Clear();
        doc.PushPropertyUndo(c.code, "0");
        const bool invalidated = host.Has("InvalidateRect");
        const bool whole = host.Has("UpdateAngleDisplay");
        EXPECT_EQ(invalidated, c.expect == Frame) << c.code;
        EXPECT_EQ(whole, c.expect == WholePage) << c.code;
        // A continuous change leaves the move pending; anything else clears it.
        EXPECT_EQ(host.Has("SetPendingMove(1)"), c.expect == Continuous) << c.code;
        EXPECT_EQ(host.Has("SetPendingMove(0)"), !c.pending) << c.code;
    }
    // Spacing repaints the new bounds only.
    host.Clear();
    doc.PushPropertyUndo(501, "10");
    EXPECT_EQ(host.Count("InvalidateRect"), 1);
}

TEST_F(UndoRecordTest, FrameRepaintCoversOldAndNewPlace)
{
    AddImage({0, 0, 1000, 1000});
    Select(0);
    doc.m_iScale = 1000;   // 100 %: ten layout units per pixel
    doc.m_rcFrame = {5000, 5000, 6000, 6000};
    doc.PushRectUndo(300, 0, 0, 1000, 1000);
    ASSERT_TRUE(host.Has("InvalidateRect"));
    // Old bounds 0..100 px and new 500..600 px, grown by 15 on every side.
    EXPECT_TRUE(host.calls.contains("InvalidateRect(-15,-15,615,615,1)")) << host.calls.join(' ').toStdString();
    EXPECT_EQ(doc.m_rcDeferredArea, (RECT{-15, -15, 615, 615}));
}

TEST_F(UndoRecordTest, DeferredCommitOnlyRecords)
{
    AddText();
    Select(0);
    doc.m_bDeferCommit = 1;
    host.Clear();
    SetText("later");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(Text(0)->m_strText, "abc");
    EXPECT_EQ(doc.m_nDeferredCommits, 1);
    EXPECT_FALSE(host.Has("InvalidateRect"));
    EXPECT_FALSE(host.Has("RefreshPropertyPage"));
    doc.m_bDeferCommit = 0;
    SetText("now");
    EXPECT_EQ(doc.m_nDeferredCommits, 0);
    EXPECT_EQ(Text(0)->m_strText, "now");
}

TEST_F(UndoRecordTest, MultiSelectionRecordsAndStoresWithoutRepaint)
{
    AddText();
    Select(0);
    view.m_rcSelection = {0, 0, 50, 50};
    host.Clear();
    SetText("many");
    EXPECT_EQ(Text(0)->m_strText, "many");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_FALSE(host.Has("InvalidateRect"));
    EXPECT_FALSE(host.Has("UpdateAngleDisplay"));
    EXPECT_FALSE(host.Has("RefreshPropertyPage"));
}

TEST_F(UndoRecordTest, ContinuousRunRemembersItsStart)
{
    AddArrow({300, 300});
    AddImage({10, 20, 30, 40});
    Select(1);
    DragStep(10, FALSE);
    EXPECT_EQ(view.m_rcFirstRepeat, (RECT{10, 20, 30, 40}));
    // The outline moves from the frame's place before the step to the new one.
    EXPECT_TRUE(host.Has("UpdateSelectionOutline(1,1,10,20,30,40)"));
    // Each step of the run starts again from where the last one left the frame.
    DragStep(20, FALSE);
    EXPECT_EQ(view.m_rcFirstRepeat, (RECT{13, 20, 33, 40}));
    doc.m_nRepeatCount = 0;

    Select(0);
    ++doc.m_nRepeatCount;
    doc.m_bDeferCommit = 1;
    doc.m_nDeferredCommits = 0;
    doc.CommitChange(FALSE, FALSE, FALSE, "");
    POINT corners[4];
    doc.GetArrowCorners(0, corners, FALSE, FALSE, 0, FALSE);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view.m_aCorners[i], corners[i]);
}

TEST_F(UndoRecordTest, ShiftTempRangeFrameRecordsTheOldReference)
{
    AddText();
    Select(0);
    SetText("x");
    view.m_iTempRange = 7;
    doc.ShiftTempRangeFrame(-1, TRUE);
    EXPECT_EQ(view.m_iTempRange, 6);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], "1 1000000100abc\t01821    7");
    doc.ShiftTempRangeFrame(2, FALSE);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 2);
    EXPECT_EQ(doc.m_saUndo[1], "01821    6");
    EXPECT_EQ(view.m_iTempRange, 8);
}

TEST_F(UndoRecordTest, TemporaryLayoutRangeFollowsItsFrame)
{
    doc.m_iPaperCode = 9;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iOrientation = 1;
    AddImage({960, 960, 2880, 1920});
    Select(0);
    view.m_iTempRange = 1;
    doc.SetTempLayoutRange(false, false, false, true, 1);
    // One inch in from the left and the top: 600 units of 1/600 inch.
    ASSERT_EQ(doc.m_iRangeLeft, 600);
    ASSERT_EQ(doc.m_iRangeTop, 600);

    // A change that leaves the frame's extent keeps the range.
    doc.m_bLocked = 1;
    doc.PushPropertyUndo(852, "0");
    EXPECT_EQ(view.m_iTempRange, 1);
    EXPECT_TRUE(prompt.Messages().isEmpty());

    // A move drops it, with its own part joined to the move's step.
    const RECT old = doc.m_rcFrame;
    doc.m_rcFrame = {1200, 960, 3120, 1920};
    doc.PushRectUndo(300, old.left, old.top, old.right, old.bottom);
    EXPECT_EQ(view.m_iTempRange, 0);
    EXPECT_EQ(doc.m_iRangeLeft, doc.m_iLayoutLeft);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("レイアウト範囲の枠の\n位置･サイズが変更になったので\nレイアウト範囲を解除しました。"));
    ASSERT_EQ(doc.m_saUndo.GetSize(), 2);
    EXPECT_TRUE(doc.m_saUndo[1].Find("\t01812") > 0);

    // One Undo brings back both the place and the range.
    doc.Undo();
    EXPECT_EQ(Image(0)->m_rcFrame, old);
    EXPECT_EQ(view.m_iTempRange, 1);
    EXPECT_EQ(doc.m_iRangeLeft, 600);
    EXPECT_EQ(doc.m_iCurFrame, 0);
}

TEST(UndoRecordText, SplitAndChecks)
{
    CStringArray parts;
    SplitUndoStep("a\t\tb", &parts);
    ASSERT_EQ(parts.GetSize(), 3);
    EXPECT_EQ(parts[1], "");
    SplitUndoStep("", &parts);
    EXPECT_EQ(parts.GetSize(), 1);

    // Values never hold the part separator, and every text comes back as it was.
    for (const char* v : {"plain", "a\tb", "\x1bt", "\x1b", "\t\x1b\x1b\t", "\x81\t\x82\xa0"}) {
        const CString escaped = EscapeUndoValue(v);
        EXPECT_LT(escaped.Find('\t'), 0) << v;
        EXPECT_EQ(UnescapeUndoValue(escaped), v) << v;
    }
    EXPECT_EQ(EscapeUndoValue("plain"), "plain");

    EXPECT_TRUE(IsUndoIndex("00012"));
    EXPECT_FALSE(IsUndoIndex("-0001"));
    EXPECT_FALSE(IsUndoIndex("0001"));

    struct Code { int code; int base; };
    for (const Code& c : {Code{351, 301}, Code{4051, 4001}, Code{1411, 1401}, Code{1461, 1401},
                          Code{1551, 1501}, Code{1521, 1521}, Code{1755, 1705}, Code{100, 100}})
        EXPECT_EQ(BasePropertyCode(c.code), c.base) << c.code;

    EXPECT_TRUE(CheckPropertyUndoPart("1 1000000300-1@2@3@4"));
    EXPECT_FALSE(CheckPropertyUndoPart("1 10000003001@2@3"));
    EXPECT_FALSE(CheckPropertyUndoPart("1 30000003001"));
    EXPECT_TRUE(CheckPropertyUndoPart("1 300000300155@-4"));
    EXPECT_TRUE(CheckPropertyUndoPart("1 10000"));   // unknown code: a no-op
    EXPECT_TRUE(CheckDocumentUndoPart("001041@2"));
    EXPECT_FALSE(CheckDocumentUndoPart("001041"));
    EXPECT_FALSE(CheckDocumentUndoPart("001030@5"));
    EXPECT_FALSE(CheckDocumentUndoPart("001011@2@3@4@5@6"));
    EXPECT_TRUE(CheckDocumentUndoPart("019031"));
}

} // namespace
