// Undo and redo of recorded steps: every property family restores exactly, insertions,
// deletions and moves swap frames between the stores, screen limits and refusals, and steps
// that do not fit are dropped without touching the document.
#include "DocumentFixture.h"

#include <functional>

namespace {

CString Num(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

// A list box as the input pane keeps it: whole refills and single rows.
struct ListHost : RecordingHost {
    QStringList rows;
    void SetFrameListItems(const CStringArray& items, int) override
    {
        ++refills;
        rows.clear();
        for (int i = 0; i < items.GetSize(); ++i)
            rows << QString::fromLatin1(items[i].GetString());
    }
    BOOL SetFrameListItem(int nRow, const CString& strText) override
    {
        ++rowCalls;
        rows[nRow] = QString::fromLatin1(strText.GetString());
        return TRUE;
    }
    BOOL InsertFrameListItem(int nRow, const CString& strText) override
    {
        ++rowCalls;
        rows.insert(nRow, QString::fromLatin1(strText.GetString()));
        return TRUE;
    }
    BOOL DeleteFrameListItem(int nRow) override
    {
        ++rowCalls;
        rows.removeAt(nRow);
        return TRUE;
    }
    int rowCalls = 0;
    int refills = 0;
};

class UndoRedoTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        AddText({100, 100, 500, 300}, "first\r\nline");
        AddImage({50, 50, 250, 250}, "pic.png");
        AddArrow({300, 300});
        Text(0)->m_strMargins = "00010000200003000040";
        Text(0)->m_crText = 0x112233;
        Text(0)->m_iLineSpacing = 12;
        Text(0)->m_iCharSpacing = 8;
    }

    // What a full refill of the page would show, leaving the list as it is.
    QStringList FullList(ListHost& list)
    {
        const QStringList shown = list.rows;
        doc.FillFrameListBox();
        const QStringList full = list.rows;
        list.rows = shown;
        return full;
    }

    // Runs change / undo / redo / undo and checks that each state is byte-exact.
    void RoundTrip(int nFrame, const std::function<void()>& change, const char* what)
    {
        Select(nFrame);
        doc.m_saUndo.RemoveAll();
        doc.m_saRedo.RemoveAll();
        const QString before = DumpPage();
        change();
        const QString after = DumpPage();
        ASSERT_NE(before, after) << what;
        ASSERT_EQ(doc.m_saUndo.GetSize(), 1) << what;
        doc.Undo();
        EXPECT_EQ(DumpPage(), before) << what;
        EXPECT_EQ(doc.m_saUndo.GetSize(), 0) << what;
        EXPECT_EQ(doc.m_saRedo.GetSize(), 1) << what;
        doc.Redo();
        EXPECT_EQ(DumpPage(), after) << what;
        doc.Undo();
        EXPECT_EQ(DumpPage(), before) << what;
    }
};

// One case per property family: the buffer member changes, then the recording call.
TEST_F(UndoRedoTest, EveryPropertyFamilyRestoresExactly)
{
    struct Case {
        const char* name;
        int frame;
        std::function<void(CDravinelDoc&)> change;
    };
    auto num = [](int code, int& member, int value) {
        return [code, &member, value](CDravinelDoc& d) {
            const CString old = Num(member);
            member = value;
            d.PushPropertyUndo(code, old);
        };
    };
    auto colour = [](int code, COLORREF& member, COLORREF value) {
        return [code, &member, value](CDravinelDoc& d) {
            const CString old = Num(int(member));
            member = value;
            d.PushPropertyUndo(code, old);
        };
    };
    auto flag = [](int code, BYTE& member) {
        return [code, &member](CDravinelDoc& d) {
            const CString old = Num(member);
            member = member ? 0 : 1;
            d.PushPropertyUndo(code, old);
        };
    };
    auto text = [](int code, CString& member, const char* value) {
        return [code, &member, value](CDravinelDoc& d) {
            const CString old = member;
            member = value;
            d.PushPropertyUndo(code, old);
        };
    };
    auto rect = [](int code) {
        return [code](CDravinelDoc& d) {
            const RECT old = d.m_rcFrame;
            d.m_rcFrame = {-7, 3, 900, 1200};
            d.PushRectUndo(code, old.left, old.top, old.right, old.bottom);
        };
    };
    CDravinelDoc& d = doc;
    const Case cases[] = {
        {"text", 0, text(1, d.m_strText, "\x93\xfa\x96\x7b\r\nx")},
        {"font face", 0, text(200, d.m_strFontName, "IPA Mincho")},
        {"rectangle", 0, rect(300)},
        {"rectangle of an image", 1, rect(301)},
        {"rectangle of an arrow", 2, rect(300)},
        {"layout", 0, num(401, d.m_iTextLayout, 20102)},
        {"half pair", 0, num(503, d.m_iHalfPairRatio, 70)},
        {"char spacing", 0, num(504, d.m_iCharSpacing, 30)},
        {"line spacing", 0, num(505, d.m_iLineSpacing, 40)},
        {"font description", 0, text(603, d.m_strFontSpec, "100@450@700@1")},
        {"text colour", 0, colour(721, d.m_crText, 0x00ffffff)},
        {"back colour", 0, colour(722, d.m_crBack, 0x0000ff)},
        {"underline colour", 0, colour(723, d.m_crUnderline, 1)},
        {"strikeout colour", 0, colour(724, d.m_crStrikeout, 2)},
        {"box colour", 0, colour(726, d.m_crBox, 3)},
        {"outline colour", 0, colour(728, d.m_crOutline, 4)},
        {"second outline", 0, colour(729, d.m_crOutline2, 5)},
        {"fill colour", 0, colour(731, d.m_crFill, 6)},
        {"line colour", 0, colour(732, d.m_crLine, 7)},
        {"arrow fill", 2, colour(741, d.m_crArrowFill, 8)},
        {"arrow line", 2, colour(742, d.m_crArrowLine, 9)},
        {"image border colour", 1, colour(752, d.m_crLine, 10)},
        {"with margins", 0, flag(811, d.m_bWithMargins)},
        {"back on", 0, flag(821, d.m_bBack)},
        {"underline on", 0, flag(824, d.m_bUnderline)},
        {"strikeout on", 0, flag(825, d.m_bStrikeout)},
        {"box on", 0, flag(826, d.m_bBox)},
        {"outline on", 0, flag(828, d.m_bOutline)},
        {"fill on", 0, flag(831, d.m_bFill)},
        {"line on", 0, flag(832, d.m_bLine)},
        {"arrow fill on", 2, flag(841, d.m_bArrowFill)},
        {"arrow line on", 2, flag(842, d.m_bArrowLine)},
        {"text lock", 0, flag(851, d.m_bLocked)},
        {"image lock", 1, flag(852, d.m_bLocked)},
        {"arrow no print", 2, flag(863, d.m_bNoPrint)},
        {"back extent", 0, num(921, d.m_iBackExtent, 2)},
        {"underline extent", 0, num(922, d.m_iUnderlineExtent, 1)},
        {"strikeout style", 0, num(924, d.m_iStrikeoutStyle, 21)},
        {"box extent", 0, num(926, d.m_iBoxExtent, 2)},
        {"margins", 0, text(1002, d.m_strMargins, "00100001000010000100")},
        {"partial decoration", 0, text(1301, d.m_strPartDeco, "0#3#1@5#9#2")},
        {"underline code", 0, num(1401, d.m_iUnderlineCode, 3002001)},
        {"strikeout code by item 12", 0, num(1412, d.m_iStrikeoutCode, 4004)},
        {"box code", 0, num(1403, d.m_iBoxCode, 5005)},
        {"frame line", 0, num(1404, d.m_iLineCode, 10005)},
        {"arrow line width", 2, num(1405, d.m_iArrowLineWidth, 6)},
        {"image border", 1, num(1406, d.m_iLineCode, 31)},
        {"back code", 0, num(1407, d.m_iBackCode, 7000)},
        {"outline code", 0, num(1408, d.m_iOutlineCode, 2003004)},
        {"line count", 0, num(1502, d.m_iLineCountCode, 12)},
        {"line count 2", 0, num(1523, d.m_iLineCountCode, 99)},
        {"auto break", 0, num(1511, d.m_iAutoBreakCode, 201)},
        {"spacing options", 0, num(1603, d.m_iSpacingOptions, 1111)},
        {"merge item", 0, num(1703, d.m_iMergeCode, 21)},
        {"image code", 1, num(1706, d.m_iImageCode, 1210)},
        {"anchor", 2, [](CDravinelDoc& dd) {
             const POINT old = dd.m_ptAnchor;
             dd.m_ptAnchor = {-40, 77};
             CString v;
             v.Format("%d@%d", int(old.x), int(old.y));
             dd.PushPropertyUndo(3001, v);
         }},
        {"arrow length", 2, num(3011, d.m_iArrowLength, 900)},
        {"arrow width", 2, num(3012, d.m_iArrowWidth, 150)},
        {"arrow angle", 2, num(3013, d.m_iAngle, 2700)},
        {"head angle", 2, num(3021, d.m_iHeadAngle, 600)},
        {"barb angle", 2, num(3022, d.m_iBarbAngle, 500)},
        {"shaft ratio", 2, num(3023, d.m_iShaftRatio, 30)},
        {"image angle", 1, num(4001, d.m_iAngle, 3150)},
        {"image angle dragged", 1, num(4051, d.m_iAngle, 100)},
        // The other codes of each family and their continuous variants name the same members.
        {"text with a tab and an escape byte", 0, text(100, d.m_strText, "a\tb\x1b\tc\t")},
        {"arrangement", 0, num(402, d.m_iTextLayout, 10201)},
        {"weight", 0, text(605, d.m_strFontSpec, "100@0@700@0")},
        {"italic", 0, text(606, d.m_strFontSpec, "100@0@400@1")},
        {"rotation dragged", 0, text(653, d.m_strFontSpec, "100@900@400@0")},
        {"arrow lock", 2, flag(853, d.m_bLocked)},
        {"text no print", 0, flag(861, d.m_bNoPrint)},
        {"image no print", 1, flag(862, d.m_bNoPrint)},
        {"strikeout style 923", 0, num(923, d.m_iStrikeoutStyle, 11)},
        {"margin spun", 0, text(1052, d.m_strMargins, "00100001000010000100")},
        {"underline code by item 11", 0, num(1411, d.m_iUnderlineCode, 2001)},
        {"box code by item 13", 0, num(1413, d.m_iBoxCode, 6006)},
        {"frame line spun", 0, num(1454, d.m_iLineCode, 20005)},
        {"line count 1501", 0, num(1501, d.m_iLineCountCode, 3)},
        {"line count 1522", 0, num(1522, d.m_iLineCountCode, 7)},
        {"line count spun", 0, num(1553, d.m_iLineCountCode, 8)},
        {"auto break 1513", 0, num(1513, d.m_iAutoBreakCode, 301)},
        {"spacing options spun", 0, num(1651, d.m_iSpacingOptions, 2222)},
        {"merge frame", 0, num(1704, d.m_iMergeCode, 30)},
        {"simple merge frame", 0, num(1705, d.m_iMergeCode, 40)},
        {"rectangle dragged", 0, rect(351)},
        {"arrow length spun", 2, num(3061, d.m_iArrowLength, 700)},
        {"arrow angle dragged", 2, num(3063, d.m_iAngle, 450)},
        {"barb angle spun", 2, num(3072, d.m_iBarbAngle, 300)},
    };
    for (const Case& c : cases)
        RoundTrip(c.frame, [&] { c.change(doc); }, c.name);
}

TEST_F(UndoRedoTest, SimpleMergeDataFollowTheRestoredFrame)
{
    // A simple-merge frame cut by width, three characters a record (digit 5 = 2, digits 2-4).
    Text(0)->m_iMergeCode = 20039;
    Text(0)->m_strText = "abcdef";
    Select(0);
    doc.m_strText = "xyz";
    doc.PushPropertyUndo(100, "abcdef");
    doc.Undo();
    ASSERT_EQ(doc.m_saMergeCells.GetSize(), 2);
    EXPECT_EQ(doc.m_saMergeCells[0], "abc");
    EXPECT_EQ(doc.m_saMergeCells[1], "def");
    EXPECT_EQ(view.m_nMergeItems, 1);

    // Undoing the change that made it a simple-merge frame empties the cells.
    Select(0);
    doc.m_saUndo.Add("1 1000001705" "0");
    doc.Undo();
    EXPECT_EQ(Text(0)->m_iMergeCode, 0);
    EXPECT_TRUE(doc.m_saMergeCells.IsEmpty());
    doc.Redo();
    EXPECT_EQ(Text(0)->m_iMergeCode, 20039);
    EXPECT_EQ(doc.m_saMergeCells.GetSize(), 2);
}

TEST_F(UndoRedoTest, SpacingFollowsTheWritingDirection)
{
    struct Case { int layout; RECT rc; int code; bool charSpacing; };
    const Case cases[] = {
        {1, {0, 0, 10, 100}, 501, true},    // horizontal by choice
        {0, {0, 0, 100, 100}, 501, true},   // automatic and square: horizontal
        {0, {0, 0, 10, 100}, 501, false},   // automatic and tall: vertical
        {2, {0, 0, 100, 10}, 502, true},    // vertical: 502 is the character spacing
        {1, {0, 0, 100, 10}, 502, false},
    };
    for (const Case& c : cases) {
        Text(0)->m_iTextLayout = c.layout;
        Text(0)->m_rcFrame = c.rc;
        Text(0)->m_iCharSpacing = 8;
        Text(0)->m_iLineSpacing = 12;
        Select(0);
        doc.m_saUndo.RemoveAll();
        doc.m_saUndo.Add(c.code == 501 ? "1 10000005015" : "1 10000005025");
        // Undo after the selection was dropped: the frame's own direction still decides.
        doc.m_iCurFrame = -1;
        doc.Undo();
        EXPECT_EQ(Text(0)->m_iCharSpacing, c.charSpacing ? 5 : 8) << c.layout << " " << c.code;
        EXPECT_EQ(Text(0)->m_iLineSpacing, c.charSpacing ? 12 : 5) << c.layout << " " << c.code;
    }
}

TEST_F(UndoRedoTest, InsertionWithPropertyUndoneAndRedone)
{
    auto* added = new CHText;
    added->m_strText = "new";
    const int index = doc.m_paFrames.Add(added);
    Select(index);
    doc.PushFrameListUndo(2, "0", index);
    doc.m_strText = "edited";
    doc.PushPropertyUndo(100, "new");
    doc.JoinLastUndoSteps(FALSE);   // newer first: the property is restored before removal
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);

    doc.Undo();
    EXPECT_EQ(doc.m_paFrames.GetSize(), 3);
    ASSERT_EQ(doc.m_paRedoFrames.GetSize(), 1);
    EXPECT_EQ(doc.m_paRedoFrames[0], added);
    EXPECT_EQ(added->m_strText, "new");
    EXPECT_EQ(doc.m_iCurFrame, -1);
    ASSERT_EQ(doc.m_saRedo.GetSize(), 1);
    EXPECT_EQ(doc.m_saRedo[0], "2 1000030\t1 1000030100edited");

    doc.Redo();
    ASSERT_EQ(doc.m_paFrames.GetSize(), 4);
    EXPECT_EQ(doc.m_paFrames[3], added);
    EXPECT_EQ(added->m_strText, "edited");
    EXPECT_TRUE(doc.m_paRedoFrames.IsEmpty());
    EXPECT_EQ(doc.m_iCurFrame, 3);
}

TEST_F(UndoRedoTest, DeletionOfABackgroundFrame)
{
    view.m_nBackFrames = 1;
    // Delete frame 0, a background frame of side 1, as the deletion does it.
    void* frame = doc.m_paFrames[0];
    --view.m_nBackFrames;
    doc.m_paFrames.RemoveAt(0);
    doc.m_paDeleted.Add(frame);
    doc.PushFrameListUndo(3, "1", 0);
    doc.Undo();
    EXPECT_EQ(view.m_nBackFrames, 1);
    EXPECT_EQ(doc.m_paFrames[0], frame);
    EXPECT_EQ(doc.m_iCurFrame, 0);
    EXPECT_EQ(doc.m_strText, "first\r\nline");
    EXPECT_TRUE(doc.m_paDeleted.IsEmpty());
    doc.Redo();
    EXPECT_EQ(view.m_nBackFrames, 0);
    EXPECT_EQ(doc.m_paDeleted.GetSize(), 1);
    EXPECT_EQ(doc.m_paFrames.GetSize(), 2);
    EXPECT_EQ(doc.m_iCurFrame, -1);
}

TEST_F(UndoRedoTest, CardSideGroupsFollowInsertionsAndDeletions)
{
    // A frame of side 2 (group 4), inserted at the end.
    view.m_iGroupCounts = 10;
    const int index = AddText({0, 0, 10, 10}, "side 2");
    doc.m_saUndo.Add("2 1000034");
    doc.Undo();
    EXPECT_EQ(view.m_iGroupCounts, 0);
    EXPECT_EQ(doc.m_paFrames.GetSize(), index);
    doc.Redo();
    EXPECT_EQ(view.m_iGroupCounts, 10);

    // A background frame of side 2 (group 3) deleted: undo counts it in again.
    void* frame = doc.m_paFrames[index];
    doc.m_paFrames.RemoveAt(index);
    doc.m_paDeleted.Add(frame);
    view.m_iGroupCounts = 0;
    doc.m_saUndo.Add("3 1000033");
    doc.Undo();
    EXPECT_EQ(view.m_iGroupCounts, 1);
    EXPECT_EQ(doc.m_paFrames[index], frame);
    doc.Redo();
    EXPECT_EQ(view.m_iGroupCounts, 0);
    EXPECT_EQ(doc.m_paDeleted[0], frame);
}

TEST_F(UndoRedoTest, MoveAndBackgroundCountParts)
{
    AddText({0, 0, 1, 1}, "3");
    AddText({0, 0, 1, 1}, "4");
    AddText({0, 0, 1, 1}, "5");
    void* moved = doc.m_paFrames[5];
    doc.m_saUndo.Add("4 00000200005");
    doc.Undo();
    EXPECT_EQ(doc.m_paFrames[2], moved);
    EXPECT_EQ(doc.m_iCurFrame, 2);
    EXPECT_EQ(doc.m_saRedo[0], "4 00000500002");
    doc.Redo();
    EXPECT_EQ(doc.m_paFrames[5], moved);
    EXPECT_EQ(doc.m_saUndo[0], "4 00000200005");

    doc.m_saUndo.RemoveAll();
    view.m_nBackFrames = 2;
    doc.m_saUndo.Add("5000031");
    doc.Undo();
    EXPECT_EQ(view.m_nBackFrames, 1);
    EXPECT_EQ(doc.m_saRedo[0], "5000032");
    doc.Redo();
    EXPECT_EQ(view.m_nBackFrames, 2);
    EXPECT_EQ(doc.m_saUndo[0], "5000031");
}

TEST_F(UndoRedoTest, MarkerStepUndoesAsAnEmptyStep)
{
    doc.m_saUndo.Add("NotRenketu");
    const QString before = DumpPage();
    doc.Undo();
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    ASSERT_EQ(doc.m_saRedo.GetSize(), 1);
    EXPECT_EQ(doc.m_saRedo[0], "");
    EXPECT_EQ(DumpPage(), before);
    // The empty step goes back and forth as well, without a message.
    doc.Redo();
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_saUndo[0], "");
    doc.Undo();
    EXPECT_EQ(doc.m_saRedo.GetSize(), 1);
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(UndoRedoTest, RefusalsLeaveTheHistory)
{
    Select(0);
    doc.m_strText = "x";
    doc.PushPropertyUndo(100, "first\r\nline");
    const QString after = DumpPage();
    struct Case { const char* what; std::function<void()> set; std::function<void()> reset; };
    const Case cases[] = {
        {"placement running", [&] { host.m_strPlaceSeq = "   1@123456789"; },
         [&] { host.m_strPlaceSeq = ""; }},
        {"click placement", [&] { host.m_iMode = 1202; }, [&] { host.m_iMode = 0; }},
        {"creation waiting", [&] { host.m_strCreateCaption = J("キャンセル"); },
         [&] { host.m_strCreateCaption = ""; }},
        {"copy waiting", [&] { host.m_strCopyCaption = J("キャンセル"); },
         [&] { host.m_strCopyCaption = ""; }},
    };
    for (const Case& c : cases) {
        c.set();
        doc.Undo();
        EXPECT_EQ(doc.m_saUndo.GetSize(), 1) << c.what;
        EXPECT_EQ(DumpPage(), after) << c.what;
        c.reset();
    }
    EXPECT_TRUE(prompt.Messages().isEmpty());
    // A placement sequence that started at a lower depth lets the steps above it go.
    host.m_strPlaceSeq = "   1@123450000";
    doc.Undo();
    EXPECT_EQ(doc.m_saUndo.GetSize(), 0);
}

TEST_F(UndoRedoTest, ScreenLimits)
{
    Select(0);
    doc.m_strFontName = "A";
    doc.PushPropertyUndo(200, "MS Gothic");
    doc.m_crText = 0;
    doc.PushPropertyUndo(721, "1122867");
    doc.m_strFontName = "B";
    doc.PushPropertyUndo(200, "A");

    host.m_bFontList = TRUE;
    host.m_iFontHighlight = 4;
    doc.Undo();
    EXPECT_EQ(Text(0)->m_strFontName, "A");
    EXPECT_TRUE(host.Has("HighlightFontName(4)"));
    EXPECT_TRUE(host.Has("HighlightFontName(-1)"));
    doc.Undo();   // the colour change is refused with the font-list message
    EXPECT_EQ(doc.m_saUndo.GetSize(), 2);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("これより先はフォント変更以外の操作です。")));
    EXPECT_TRUE(prompt.Last().contains(QString::fromUtf8("「元に戻る」")));
    host.m_bFontList = FALSE;

    // In the merge setup screen only merge and line-break steps go, in both directions.
    host.m_iMode = 11;
    doc.Redo();
    EXPECT_EQ(doc.m_saRedo.GetSize(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("これより先は簡易差込画面以外での操作です。")));
    EXPECT_TRUE(prompt.Last().contains(QString::fromUtf8("「やり直す」")));
    doc.m_iMergeCode = 1;
    doc.PushPropertyUndo(1704, "0");
    host.Clear();
    doc.Undo();
    EXPECT_EQ(Text(0)->m_iMergeCode, 0);
    EXPECT_TRUE(host.Has("NavigateMergeData(0)"));
}

TEST_F(UndoRedoTest, StepsThatDoNotFitAreDroppedWithoutTouchingTheDocument)
{
    Select(0);
    doc.m_strText = "kept";
    doc.PushPropertyUndo(100, "first\r\nline");   // a sound step below the broken ones
    const QString page = DumpPage();
    const char* broken[] = {
        "1 1-00011000",                    // index -1
        "1 1000090100x",                   // index past the end
        "1 2000000100x",                   // recorded for an image, frame 0 is text
        "1 1000000300" "1@2@3",            // a rectangle with three numbers
        "1 3000023001" "5",                // an anchor with one number
        "2 100000",                        // insertion without a group digit
        "3 10000001",                      // deletion with an empty deleted-frame store
        "4 00000000009",                   // move from past the end
        "5000011",                         // one background frame fewer than none
        "2 3000024",                       // an insertion into side 2, which has no frame
        "0010112@3",                       // paper orientation with two of seven fields
        "001030@4",                        // scale by zero
        "1 1000000100ok\t4 00000100009",   // a sound part before a broken one
    };
    for (const char* step : broken) {
        doc.m_saUndo.Add(step);
        prompt.Clear();
        doc.Undo();
        EXPECT_EQ(DumpPage(), page) << step;
        EXPECT_EQ(doc.m_saUndo.GetSize(), 1) << step;
        EXPECT_TRUE(doc.m_saRedo.IsEmpty()) << step;
        EXPECT_EQ(prompt.Messages().size(), 1) << step;
    }
    // The history below stays undoable.
    doc.Undo();
    EXPECT_EQ(Text(0)->m_strText, "first\r\nline");

    // The same holds for redo: an insertion to redo needs a frame in the redo store.
    doc.m_saRedo.Add("2 1000031");
    prompt.Clear();
    doc.Redo();
    EXPECT_EQ(prompt.Messages().size(), 1);
    ASSERT_EQ(doc.m_saRedo.GetSize(), 1);
    doc.Redo();
    EXPECT_EQ(Text(0)->m_strText, "kept");
}

TEST_F(UndoRedoTest, StructuralStepsAreCheckedAsAWhole)
{
    // Two deletions undone in one step: the second insertion index is valid only after the
    // first has put its frame back.
    void* a = doc.m_paFrames[2];
    void* b = doc.m_paFrames[1];
    doc.m_paFrames.RemoveAt(1, 2);
    doc.m_paDeleted.Add(a);
    doc.m_paDeleted.Add(b);
    doc.m_saUndo.Add("3 2000010\t3 3000020");
    doc.Undo();
    ASSERT_EQ(doc.m_paFrames.GetSize(), 3);
    EXPECT_EQ(doc.m_paFrames[1], b);
    EXPECT_EQ(doc.m_paFrames[2], a);
    EXPECT_EQ(doc.m_saRedo[0], "3 3000020\t3 2000010");
    doc.Redo();
    EXPECT_EQ(doc.m_paFrames.GetSize(), 1);
    EXPECT_EQ(doc.m_paDeleted.GetSize(), 2);
    EXPECT_EQ(doc.m_paDeleted[0], a);
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(UndoRedoTest, UnknownCodesApplyAsNothing)
{
    Select(0);
    const QString page = DumpPage();
    EXPECT_EQ(doc.ApplyPropertyUndo("1 10000001991zz", 0), "1 100000");
    EXPECT_EQ(doc.ApplyPropertyUndo("1 10000007991", 0), "1 100000");
    EXPECT_EQ(doc.m_bColorChanged, 1);   // an unknown colour item still marks the colours
    EXPECT_EQ(doc.ApplyDocumentUndo("099995"), "");
    doc.StoreBufferToFrame(0);
    EXPECT_EQ(DumpPage(), page);
}

TEST_F(UndoRedoTest, RepaintAfterUndo)
{
    Select(1);
    doc.m_iScale = 1000;
    doc.m_rcFrame = {1000, 1000, 2000, 2000};
    doc.PushRectUndo(300, 50, 50, 250, 250);
    host.Clear();
    doc.Undo();
    // One property part: the old and new bounds grown by 16 pixels at 100 %.
    EXPECT_TRUE(host.calls.contains("InvalidateRect(-11,-11,216,216,1)"))
        << host.calls.join(' ').toStdString();
    EXPECT_FALSE(host.Has("UpdateAngleDisplay"));
    EXPECT_TRUE(host.Has("RefreshPropertyPage"));
    EXPECT_TRUE(host.Has("SetPendingMove(0)"));
    EXPECT_TRUE(host.Has("RefreshActivePage(1)"));

    // A multi-selection is dropped: the band erased once, the pane back to mode 0.
    view.m_rcSelection = {0, 0, 10, 10};
    view.m_saSelection.Add("0");
    view.m_saSelection.Add("1");
    view.m_iHandle = 0;
    view.m_iHitFrame = 1;
    host.Clear();
    doc.Redo();
    EXPECT_EQ(host.Count("DrawRubberBand"), 1);
    EXPECT_TRUE(host.Has("SetInputMode(0)"));
    EXPECT_TRUE(view.m_rcSelection.IsRectEmpty());
    EXPECT_TRUE(view.m_saSelection.IsEmpty());
    EXPECT_EQ(doc.m_iCurFrame, -1);
}

TEST_F(UndoRedoTest, MultiSelectionGoesWhenFramesMove)
{
    view.m_iHandle = 0;
    view.m_iHitFrame = -1;
    view.m_saSelection.Add("1");
    view.m_saSelection.Add("2");
    // A property step keeps it: the indexes still name the same frames.
    Select(0);
    doc.m_strText = "x";
    doc.PushPropertyUndo(100, "first\r\nline");
    doc.Undo();
    EXPECT_EQ(view.m_saSelection.GetSize(), 2);
    // Undoing an insertion shifts the list: the selection is dropped.
    doc.m_saUndo.Add("2 3000020");
    doc.Undo();
    EXPECT_TRUE(view.m_saSelection.IsEmpty());
    EXPECT_EQ(doc.m_paFrames.GetSize(), 2);
}

TEST_F(UndoRedoTest, DocumentSettings)
{
    struct Case { const char* part; std::function<QString()> read; const char* restored; };
    const Case cases[] = {
        {"001045@-6", [&] { return QString("%1,%2").arg(doc.m_iPrintAdjustTop).arg(doc.m_iPrintAdjustLeft); }, "5,-6"},
        {"0010512", [&] { return QString::number(view.m_iCropMarkCode); }, "12"},
        {"0010630", [&] { return QString::number(view.m_iSheetOptions); }, "30"},
        {"0010716711935", [&] { return QString::number(view.m_crCropMark); }, "16711935"},
        {"001081001", [&] { return QString::number(doc.m_iOverlapCode); }, "1001"},
        {"0181111", [&] { return QString("%1,%2").arg(view.m_iSplitLines).arg(view.m_iTempRange); }, "11,0"},
        {"018011", [&] { return QString("%1,%2").arg(view.m_iLayoutFlags).arg(doc.m_bNoLayoutRange); }, "1,1"},
        {"01821   12", [&] { return QString::number(view.m_iTempRange); }, "12"},
        {"01831    3", [&] { return QString::number(doc.m_iZoomIndex); }, "3"},
        {"018411", [&] { return QString::number(view.m_iBlackboard); }, "1"},
        {"01902img/", [&] { return QString(doc.m_strMergeImageFolder.GetString()); }, "img/"},
        {"019035", [&] { return QString::number(view.m_nMergeItems); }, "5"},
        {"001101@2@3@4@5@6@7@8", [&] {
             return QString("%1,%2,%3,%4,%5,%6,%7,%8").arg(doc.m_iLayoutTop).arg(doc.m_iLayoutBottom)
                 .arg(doc.m_iLayoutLeft).arg(doc.m_iLayoutRight).arg(doc.m_iRangeTop)
                 .arg(doc.m_iRangeBottom).arg(doc.m_iRangeLeft).arg(doc.m_iRangeRight);
         }, "1,2,3,4,5,6,7,8"},
    };
    for (const Case& c : cases) {
        doc.m_saUndo.RemoveAll();
        doc.m_saRedo.RemoveAll();
        const QString before = c.read();
        doc.m_saUndo.Add(c.part);
        host.Clear();
        doc.Undo();
        EXPECT_EQ(c.read(), c.restored) << c.part;
        EXPECT_TRUE(host.Has("Invalidate(1)")) << c.part;
        doc.Redo();
        EXPECT_EQ(c.read(), before) << c.part;
        // The redone inverse undoes to the same state again.
        doc.Undo();
        EXPECT_EQ(c.read(), c.restored) << c.part;
    }
}

TEST_F(UndoRedoTest, PageSetupSnapshotKeepsItsText)
{
    doc.m_strPrintSetting = "1\tprinter@x";
    doc.m_iPaperCode = 9;
    view.m_nCardCols = 2;
    doc.m_saUndo.Add("001021@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16@17@18@19@20@2@keep\n\nthis@too");
    doc.Undo();
    EXPECT_EQ(doc.m_iPaperCode, 1);
    EXPECT_EQ(doc.m_iPaperWidth, 2);
    EXPECT_EQ(view.m_nCardCols, 12);
    EXPECT_EQ(view.m_iCardBottom, 19);
    EXPECT_EQ(doc.m_iOverlapCode, 20);
    EXPECT_EQ(doc.m_iOrientation, 2);
    EXPECT_EQ(doc.m_strPrintSetting, "keep\tthis@too");
    EXPECT_EQ(doc.m_iRangeTop, doc.m_iLayoutTop);
    EXPECT_TRUE(host.Has("UpdateOverlapTotal"));
    EXPECT_TRUE(host.Has("CheckOrientationButtons(2)"));
    doc.Redo();
    EXPECT_EQ(doc.m_strPrintSetting, "1\tprinter@x");
    EXPECT_EQ(doc.m_iPaperCode, 9);
    EXPECT_EQ(view.m_nCardCols, 2);
}

TEST_F(UndoRedoTest, ScaleAllFramesIsItsOwnInverse)
{
    const QString before = DumpPage();
    doc.m_saUndo.Add("001031@2");
    doc.Undo();
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{50, 50, 250, 150}));
    EXPECT_EQ(doc.m_saRedo[0], "001032@1");
    doc.Redo();
    EXPECT_EQ(DumpPage(), before);
}

} // namespace

// The input pane's frame list after undo and redo: whatever rows the steps updated, the list
// reads as a full refill of the page would.
TEST_F(UndoRedoTest, FrameListShowsTheRestoredFrames)
{
    ListHost list;
    doc.SetHost(&list);
    auto fresh = [&] { return FullList(list); };
    doc.FillFrameListBox();

    Select(0);
    doc.m_strText = "changed";
    doc.PushPropertyUndo(100, "first\r\nline");
    Select(2);
    doc.m_iAngle = 900;
    doc.PushPropertyUndo(3013, "0");
    doc.FillFrameListBox();
    const QStringList changed = list.rows;
    for (int round = 0; round < 2; ++round) {
        doc.Undo();
        doc.Undo();
        EXPECT_EQ(list.rows, fresh());
        EXPECT_NE(list.rows, changed);
        doc.Redo();
        doc.Redo();
        EXPECT_EQ(list.rows, fresh());
        EXPECT_EQ(list.rows, changed);
    }
    // Text and angle steps replace their rows; the list is not refilled for them.
    EXPECT_EQ(list.rowCalls, 8);

    // A host that cannot replace a row gets the whole list instead.
    doc.SetHost(&host);
    host.Clear();
    doc.Undo();
    EXPECT_TRUE(host.Has("SetFrameListItem(0;"));
    EXPECT_TRUE(host.Has("SetFrameListItems("));
}

// Insertions and deletions undone and redone: the list reads as a full refill would, for
// background frames, frames of the edited side and frames of the other side alike.
TEST_F(UndoRedoTest, FrameListFollowsInsertionsAndDeletions)
{
    ListHost list;
    doc.SetHost(&list);
    auto fresh = [&] { return FullList(list); };
    struct Case {
        const char* name;
        int sheetOptions;   // digit 2: the side being edited
        int groupCounts;
        int backFrames;     // side 1 background frames, before the deletion
        const char* step;
        int index;          // the frame the step names
    };
    const Case cases[] = {
        {"background frame deleted", 0, 0, 1, "3 1000001", 0},
        {"frame above the background deleted", 0, 0, 1, "3 2000011", 1},
        {"top-most frame deleted", 0, 0, 1, "3 3000020", 2},
        {"insertion at the top", 0, 0, 0, "2 3000020", 2},
        {"insertion at the bottom", 0, 0, 0, "2 1000000", 0},
        {"side 2 frame inserted while side 1 is edited", 0, 10, 0, "2 1000024", 2},
        {"side 2 frame inserted while side 2 is edited", 20, 10, 0, "2 1000024", 2},
        {"side 2 background frame deleted while side 2 is edited", 20, 1, 0, "3 1000023", 2},
    };
    for (const Case& c : cases) {
        view.m_iSheetOptions = c.sheetOptions;
        view.m_iGroupCounts = c.groupCounts;
        view.m_nBackFrames = c.backFrames;
        doc.m_saUndo.RemoveAll();
        doc.m_saRedo.RemoveAll();
        if (c.step[0] == '3') {
            // Taken off the page as the deletion does it.
            if (c.index < view.m_nBackFrames)
                --view.m_nBackFrames;
            else if (c.step[8] >= '3')
                view.m_iGroupCounts -= c.step[8] == '3' ? 1 : 10;
            doc.m_paDeleted.Add(doc.m_paFrames[c.index]);
            doc.m_paFrames.RemoveAt(c.index);
        }
        doc.m_saUndo.Add(c.step);
        doc.FillFrameListBox();
        const int refills = list.refills;
        for (int round = 0; round < 2; ++round) {
            doc.Undo();
            EXPECT_EQ(list.rows, fresh()) << c.name << " undone";
            doc.Redo();
            EXPECT_EQ(list.rows, fresh()) << c.name << " redone";
        }
        // Each step moved one frame within the rows: only the checks' own refills.
        if (c.sheetOptions == 0 && c.groupCounts == 0) {
            EXPECT_EQ(list.refills, refills + 4) << c.name;
        }
        // Back to the three frames of the fixture: a redone insertion left them all there.
        if (c.step[0] == '3')
            doc.Undo();
        ASSERT_EQ(doc.m_paFrames.GetSize(), 3) << c.name;
        ASSERT_TRUE(doc.m_paDeleted.IsEmpty()) << c.name;
        view.m_nBackFrames = 0;
        view.m_iGroupCounts = 0;
    }
    doc.SetHost(&host);
}

// The page-setup record as the paper setup writes it: undo puts back every item, the print
// adjustments (items 9 and 10) included, and redo the values that replaced them.
TEST_F(UndoRedoTest, PageSetupRecordRestoresEveryItem)
{
    int* docItems[] = {&doc.m_iPaperCode, &doc.m_iPaperWidth, &doc.m_iPaperLength,
                       &doc.m_iLayoutTop, &doc.m_iLayoutBottom, &doc.m_iLayoutLeft,
                       &doc.m_iLayoutRight, &doc.m_iPrintScale, &doc.m_iPrintAdjustTop,
                       &doc.m_iPrintAdjustLeft, &doc.m_iScalePreset, &view.m_nCardCols,
                       &view.m_nCardRows, &view.m_iCardWidth, &view.m_iCardLength,
                       &view.m_iCardLeft, &view.m_iCardTop, &view.m_iCardRight,
                       &view.m_iCardBottom, &doc.m_iOverlapCode, &doc.m_iOrientation};
    auto fill = [&](int base) {
        int k = 0;
        for (int* item : docItems)
            *item = base + k++;
        doc.m_iOrientation = base > 0 ? 1 : 2;
        doc.m_strPrintSetting = base > 0 ? "1\tA@B" : "0";
    };
    auto read = [&] {
        QStringList out;
        for (int* item : docItems)
            out << QString::number(*item);
        out << QString::fromLatin1(doc.m_strPrintSetting.GetString());
        return out.join(',');
    };
    fill(100);
    const QString before = read();
    const CString record = CString("00102") + doc.FormatPageSetupSnapshot();
    fill(-50);   // negative adjustments and margins as well
    const QString after = read();
    doc.m_saUndo.Add(record);
    doc.Undo();
    EXPECT_EQ(read(), before);
    EXPECT_EQ(doc.m_iPrintAdjustTop, 108);
    EXPECT_EQ(doc.m_iPrintAdjustLeft, 109);
    doc.Redo();
    EXPECT_EQ(read(), after);
    doc.Undo();
    EXPECT_EQ(read(), before);
}
