// 並べてコピー, 対称位置へコピー, 対称位置に移動, １８０度回転 and 全枠をページ中心で through their menu
// commands on the real main window: where the copies and moved frames land, their angles, one
// Undo for each command, and the refusals that must add and record nothing.
#include "PageCommandFixture.h"

#include "support/ScriptedNumberPad.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the copy, mirror and half-turn commands by their menu numbers on frames placed at known
// rectangles, and checks where everything lands. Each test selects its frames, calls Run, then
// compares stored rectangles through Text(), or drawn outlines through Box() or GetArrowRect where
// a frame is turned. State() is taken before the command and compared again after Undo or a
// refusal. The length of m_saUndo shows how many steps were recorded. Keypad answers must be
// queued before Run, because the command asks for them while it runs.
class PageSymmetry : public PageCommandFixture {
protected:
    QString State() { return FramesState(); }
    int Frames() { return doc().m_paFrames.GetSize(); }
    // What frame i draws (a turned text frame draws away from its stored rectangle).
    RECT Box(int i)
    {
        RECT b;
        doc().GetFrameBoxRect(&b, i, TRUE, nullptr, nullptr, nullptr, nullptr, 0, 0);
        return b;
    }
};

TEST_F(PageSymmetry, ArrangedCopiesGoBesideTheFrameAndUndoInOneStep)
{
    ScriptedNumberPad pad;
    AddText(RECT{1000, 1000, 1600, 1400});
    const QString before = State();
    Select(0);
    ASSERT_TRUE(Run(32986)); // 右に並べる
    ASSERT_EQ(Frames(), 2);
    // The frame is 600 wide, so the copy starts at its right edge: 1000 + 600 = 1600, with the
    // same top and bottom.
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{1600, 1000, 2200, 1400}));
    EXPECT_EQ(doc().m_iCurFrame, 1) << "the copy is selected";
    ASSERT_TRUE(Run(32987)); // 下に並べる, from the selected copy
    // The source is the copy at left 1600, moved down by its height of 400. Taken from the first
    // frame, the left edge would be 1000.
    EXPECT_EQ(Text(2)->m_rcFrame, (RECT{1600, 1400, 2200, 1800}));
    doc().Undo();
    doc().Undo();
    EXPECT_EQ(State(), before);

    // 右に並べて複数コピー with 4: four copies in a row, one Undo.
    Select(0);
    // Steps are counted from here, so the check holds whatever the two undos above leave in the
    // list.
    const int steps = doc().m_saUndo.GetSize();
    pad.Answer("4");
    ASSERT_TRUE(Run(32988));
    ASSERT_EQ(pad.requests.back().caption, QString::fromUtf8("コピー数"));
    ASSERT_EQ(Frames(), 5);
    // The answer counts the copies without the original, so there are five frames, and copy i is
    // shifted by i widths: the fourth starts at 1000 + 2400 = 3400.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Text(i)->m_rcFrame, (RECT{1000 + 600 * i, 1000, 1600 + 600 * i, 1400})) << i;
    EXPECT_EQ(doc().m_saUndo.GetSize(), steps + 1);
    doc().Undo();
    EXPECT_EQ(State(), before);
    doc().Redo();
    EXPECT_EQ(Frames(), 5);
    EXPECT_EQ(Text(4)->m_rcFrame, (RECT{3400, 1000, 4000, 1400}));
}

TEST_F(PageSymmetry, UndoOfEveryCommandSavesTheStartAgainByteForByte)
{
    QTemporaryDir dir;
    // Saving forgets the undo history: the document is saved only at the start and the end.
    auto save = [&](const char* name) {
        view->m_strDocFolder = FromQString(dir.path() + "/");
        view->m_strDocName = name;
        EXPECT_TRUE(view->SaveDocument(FALSE));
        QFile f(dir.path() + "/" + name + ".zlw");
        // A file that can't be opened gives an empty array. The check that the start is not empty
        // keeps two failed reads from passing as equal files.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    CHText* t = AddText(RECT{1000, 1000, 1600, 1400});
    // Field 2 of the font spec holds the angle in tenths of a degree, so 300 is 30°. A turned
    // frame makes the mirror commands change the angle as well as the place.
    t->m_strFontSpec = CDravinelDoc::SetFontSpecField(t->m_strFontSpec, 2, "300");
    AddText(RECT{1234, 2000, 1777, 2300});
    AddArrow(POINT{3000, 1200}, 800, 400);
    const QByteArray start = save("start");
    ASSERT_FALSE(start.isEmpty());
    const QString before = State();

    ScriptedNumberPad pad;
    const int steps = doc().m_saUndo.GetSize();
    Select(0);
    ASSERT_TRUE(Run(32986));    // 右に並べる
    pad.Answer("3");
    ASSERT_TRUE(Run(32989));    // 下に並べて複数コピー
    Select(1);
    ASSERT_TRUE(Run(33104));    // 左右中心線で対称（角度も）
    Select(2);
    ASSERT_TRUE(Run(33100));    // 中心で対称位置へ（角度も）
    SelectAll();
    ASSERT_TRUE(Run(33084));    // １８０度回転
    // The selection is cleared in both places it is kept, the current frame and the list, since
    // this command is for the whole page.
    doc().m_iCurFrame = -1;
    view->m_saSelection.RemoveAll();
    ASSERT_TRUE(Run(33112));    // 全枠をページ中心で（角度も）
    const int done = doc().m_saUndo.GetSize() - steps;
    EXPECT_EQ(done, 6) << "one step a command";
    // Without this, commands that changed nothing would still pass the comparison after the undos.
    EXPECT_NE(State(), before);
    for (int i = 0; i < done; ++i)
        doc().Undo();
    // Compares the saved bytes, so a difference in a stored value counts even if State() does not
    // print it.
    EXPECT_EQ(save("undone"), start);
}

TEST_F(PageSymmetry, AGapIsAskedWithShiftAndACancelledKeypadCopiesNothing)
{
    ScriptedNumberPad pad;
    AddText(RECT{1000, 1000, 1600, 1400});
    const QString before = State();
    Select(0);
    // Shift stays down for the rest of the test, so each Run below asks for a gap. This first one
    // finds no answer queued, which acts as a cancelled keypad.
    keystate::Set(VK_SHIFT, true);
    ASSERT_TRUE(Run(32986));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("次に出てくるウインドゥで間隔を入力して下さい。\n"));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 0);
    // Shift + 複数コピー: the count is asked, then the gap; the cancelled gap copies nothing.
    pad.Answer("3");
    ASSERT_TRUE(Run(32988));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 0);

    pad.Answer("3.0");
    ASSERT_TRUE(Run(32986));
    // The keypad takes millimetres and MmToDots is given tenths of them, so 3.0 becomes 30. The
    // gap lies between the frame's right edge at 1600 and the copy's left edge.
    const int gap = view->MmToDots(1, 30);
    ASSERT_EQ(Frames(), 2);
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{1600 + gap, 1000, 2200 + gap, 1400}));
}

TEST_F(PageSymmetry, CopiesPastTheFrameLimitAreRefusedWhole)
{
    ScriptedNumberPad pad;
    AddText(RECT{1000, 1000, 1600, 1400});
    // One frame and four copies make five, over the limit of three. Two copies would still fit,
    // but the command must make none rather than stop partway.
    doc().m_nFrameLimit = 3;
    Select(0);
    pad.Answer("4");
    ASSERT_TRUE(Run(32988));
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 0);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("枠の数が制限を超えているので、これ以上コピーできません。"));
}

TEST_F(PageSymmetry, MirroredPlacesAndAnglesInTheLayoutRange)
{
    CHText* t = AddText(RECT{1000, 1000, 1600, 1400});
    t->m_strFontSpec = CDravinelDoc::SetFontSpecField(t->m_strFontSpec, 2, "300");
    AddText(RECT{1234, 2000, 1777, 2300});
    const QString before = State();
    // These are sums of opposite edges, twice the centre, so a point x mirrors to cx - x without
    // halving and rounding. A frame from 1234 to 1777 goes to cx - 1777 up to cx - 1234.
    const int cx = L.left + L.right, cy = L.top + L.bottom;

    // 左右中心線で対称（角度も） on a frame turned 30°: the copy turned -30° at the mirrored place.
    Select(0);
    const RECT box = Box(0);
    ASSERT_TRUE(Run(33104));
    ASSERT_EQ(Frames(), 3);
    EXPECT_EQ(CDravinelDoc::FontField(Text(2)->m_strFontSpec, 2), -300);
    const RECT copy = Box(2);
    // Mirroring turns the edge sum s into 2 * cx - s. The tolerance of 2 allows one unit of
    // rounding on each edge of the turned outline.
    EXPECT_NEAR(copy.left + copy.right, cx - box.left - box.right + cx, 2);
    EXPECT_NEAR(copy.top, box.top, 1);
    doc().Undo();
    EXPECT_EQ(State(), before);

    // Moves: mirrored twice, the frame is back exactly, each move one step.
    Select(1);
    ASSERT_TRUE(Run(33094)); // 左右中心線で対称位置へ
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{cx - 1777, 2000, cx - 1234, 2300}));
    ASSERT_TRUE(Run(33096)); // 中心で対称位置へ
    // The centre mirrors both axes, so x returns to 1234 while y is now flipped. The last move
    // flips y back, and the three together cancel out.
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{1234, cy - 2300, 1777, cy - 2000}));
    ASSERT_TRUE(Run(33095)); // 上下中心線で対称位置へ
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{1234, 2000, 1777, 2300}));
    // The undo of the copy took its step off the list, so only the three moves are counted.
    EXPECT_EQ(doc().m_saUndo.GetSize(), 3);
    doc().Undo();
    doc().Undo();
    doc().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(PageSymmetry, HalfTurnOfASelectionKeepsItsRectangleAndTheLayoutRange)
{
    AddText(RECT{1000, 1000, 1600, 1400});
    AddText(RECT{2000, 1800, 2300, 2600});
    AddText(RECT{1500, 3000, 1700, 3100});
    const QString before = State();
    const int margins[4] = {doc().m_iRangeLeft, doc().m_iRangeTop, doc().m_iRangeRight, doc().m_iRangeBottom};
    EXPECT_FALSE(Update(33084)->isEnabled()) << "１８０度回転 needs two selected frames";
    SelectAll();
    ASSERT_TRUE(Run(33084));
    // The selection's own rectangle 1000..2300 x 1000..3100 is the mirror.
    EXPECT_EQ(Box(0), (RECT{1700, 2700, 2300, 3100}));
    EXPECT_EQ(Box(1), (RECT{1000, 1500, 1300, 2300}));
    EXPECT_EQ(Box(2), (RECT{1600, 1000, 1800, 1100}));
    EXPECT_EQ(CDravinelDoc::FontField(Text(0)->m_strFontSpec, 2), 1800);
    const int now[4] = {doc().m_iRangeLeft, doc().m_iRangeTop, doc().m_iRangeRight, doc().m_iRangeBottom};
    // A turn of selected frames leaves the margins alone, unlike the turn of the whole page in the
    // next test.
    EXPECT_TRUE(std::equal(margins, margins + 4, now));
    EXPECT_TRUE(view->m_saSelection.IsEmpty());
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(PageSymmetry, AllFramesTurnRoundThePageCentreWithTheMargins)
{
    AddText(RECT{1000, 1000, 1600, 1400});
    AddText(RECT{2000, 1800, 2300, 2600});
    // Unequal margins make the swap visible. Both the layout and the range values are set, as the
    // command has to exchange both pairs.
    doc().m_iLayoutLeft = doc().m_iRangeLeft = 100;
    doc().m_iLayoutRight = doc().m_iRangeRight = 300;
    const QString before = State();
    Select(0);
    EXPECT_FALSE(Update(33110)->isEnabled()) << "not while a frame is selected";
    doc().m_iCurFrame = -1;
    int w = 0, l = 0;
    doc().GetPageExtent(&w, &l);
    ASSERT_TRUE(Run(33110));
    // The mirror here is the whole page, not the layout range, so x goes to w - x and y to l - y.
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{w - 1600, l - 1400, w - 1000, l - 1000}));
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{w - 2300, l - 2600, w - 2000, l - 1800}));
    EXPECT_EQ(doc().m_iRangeLeft, 300);
    EXPECT_EQ(doc().m_iLayoutRight, 100);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(doc().m_iRangeLeft, 100);
    EXPECT_EQ(doc().m_iLayoutRight, 300);
}

TEST_F(PageSymmetry, ABlockRangeTurnsRoundWithinTheSplitGrid)
{
    // Split lines shown, 3 columns × 2 rows; the range is the upper left cell.
    AddText(RECT{1000, 1000, 1600, 1400});
    view->m_iSplitLines = 20031;
    doc().SetTempLayoutRange(false, false, false, false, 1010101);
    ASSERT_EQ(view->m_iTempRange, 1010101);
    // Read after SetTempLayoutRange, so these are the margins of the chosen cell.
    const int left = doc().m_iRangeLeft, top = doc().m_iRangeTop;
    const int right = doc().m_iRangeRight, bottom = doc().m_iRangeBottom;
    const QString before = State();
    // Emptied so that the single step counted below can only come from the command.
    doc().m_saUndo.RemoveAll();
    doc().m_iCurFrame = -1;
    ASSERT_TRUE(Run(33110));
    EXPECT_EQ(view->m_iTempRange, 2030203) << "the lower right cell";
    // Turning the cell exchanges opposite margins: the distance from the left edge becomes the one
    // from the right, and likewise for top and bottom.
    EXPECT_EQ(doc().m_iRangeLeft, right);
    EXPECT_EQ(doc().m_iRangeTop, bottom);
    EXPECT_EQ(doc().m_iRangeRight, left);
    EXPECT_EQ(doc().m_iRangeBottom, top);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    // The cell code lives in the view and the margins in the document, so one undo step has to
    // restore both.
    EXPECT_EQ(view->m_iTempRange, 1010101);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(doc().m_iRangeLeft, left);
    EXPECT_EQ(doc().m_iRangeBottom, bottom);
}

TEST_F(PageSymmetry, AnArrowMirroredWithItsAngleTakesTheMirroredOutline)
{
    CHArrowBox* a = AddArrow(POINT{1500, 1200}, 600, 300);
    a->m_iAngle = 300;
    const QString before = State();
    RECT was;
    doc().GetArrowRect(&was, 0, TRUE, nullptr, nullptr);
    const int cx = L.left + L.right;
    Select(0);
    ASSERT_TRUE(Run(33097)); // 左右中心線で対称位置へ（角度も）
    // An arrow's mirrored angle is stored as 3600 - 300 = 3300, where a text frame gets -300. The
    // command moves the arrow in place, so the pointer still refers to the same frame.
    EXPECT_EQ(a->m_iAngle, 3300);
    RECT now;
    doc().GetArrowRect(&now, 0, TRUE, nullptr, nullptr);
    // The old right edge becomes the new left one. The outline is compared because the arrow is
    // turned.
    EXPECT_NEAR(now.left, cx - was.right, 1);
    EXPECT_NEAR(now.right, cx - was.left, 1);
    EXPECT_NEAR(now.top, was.top, 1);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(State(), before);
}

} // namespace
