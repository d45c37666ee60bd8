// The 枠の配置 commands through their menu commands on the real main window: a single frame and
// a multi-selection placed against the layout range, each one undo step that Undo takes back to
// the same page, and the cases that must change nothing.
#include "PageCommandFixture.h"

#include "view/MouseEditMachine.h"

#include <QAction>

namespace {

class PagePlacement : public PageCommandFixture {
protected:
    // The fixed rectangles used below need a range more than 3000 units each way: a frame starting
    // 1000 units in and 1000 wide must still have room on its far side, or the Shift cases would
    // have nothing to measure.
    void SetUp() override
    {
        PageCommandFixture::SetUp();
        ASSERT_GT(L.right - L.left, 3000);
        ASSERT_GT(L.bottom - L.top, 3000);
    }
    QString State() { return FramesState(); }
    // Halves with ties going away from zero, on both sides alike: 5 gives 3 and -5 gives -3. Plain
    // integer division would give 2 and -2, one unit off whenever the spare room is odd. The
    // negative branch matters when a frame is larger than the range.
    static int Half(int v) { return v >= 0 ? (v + 1) / 2 : -((-v + 1) / 2); }
};

// The expectation is a plain function pointer, so the lambdas in the table cannot capture
// anything. That is why they repeat the frame's size as 1000 and 500, which must change together
// with the start rectangle.
struct SingleCase {
    unsigned id;
    const char* what;
    // The expected rectangle from the layout range L and the frame's rectangle f.
    RECT (*expect)(const RECT& L, const RECT& f);
};

// Every expected rectangle is worked out from the same start, so the loop holds only because Undo
// puts the frame back before the next command runs. Sizes are rounded too: a range 3001 wide gives
// 1501 for a half and 1000 for a third.
TEST_F(PagePlacement, EachCommandPlacesTheSelectedFrameInOneUndoStep)
{
    const RECT start{1234, 1567, 2234, 2067}; // 1000 wide, 500 high, well inside the range
    static const SingleCase cases[] = {
        {32834, "左端", [](const RECT& L, const RECT& f) { return RECT{L.left, f.top, L.left + 1000, f.bottom}; }},
        {32836, "右端", [](const RECT& L, const RECT& f) { return RECT{L.right - 1000, f.top, L.right, f.bottom}; }},
        {32835, "左右中央",
         [](const RECT& L, const RECT& f) {
             const int l = L.left + Half(L.right - L.left - 1000);
             return RECT{l, f.top, l + 1000, f.bottom};
         }},
        {32837, "上端", [](const RECT& L, const RECT& f) { return RECT{f.left, L.top, f.right, L.top + 500}; }},
        {32839, "下端", [](const RECT& L, const RECT& f) { return RECT{f.left, L.bottom - 500, f.right, L.bottom}; }},
        {32838, "上下中央",
         [](const RECT& L, const RECT& f) {
             const int t = L.top + Half(L.bottom - L.top - 500);
             return RECT{f.left, t, f.right, t + 500};
         }},
        {32841, "左右上下中央",
         [](const RECT& L, const RECT& f) {
             const int l = L.left + Half(L.right - L.left - 1000);
             const int t = L.top + Half(L.bottom - L.top - 500);
             return RECT{l, t, l + 1000, t + 500};
         }},
        {32833, "幅 最大", [](const RECT& L, const RECT& f) { return RECT{L.left, f.top, L.right, f.bottom}; }},
        {32842, "幅 1/2",
         [](const RECT& L, const RECT& f) { return RECT{L.left, f.top, L.left + (L.right - L.left + 1) / 2, f.bottom}; }},
        {32843, "幅 1/3",
         [](const RECT& L, const RECT& f) { return RECT{L.left, f.top, L.left + (L.right - L.left + 1) / 3, f.bottom}; }},
        {32844, "長さ 最大", [](const RECT& L, const RECT& f) { return RECT{f.left, L.top, f.right, L.bottom}; }},
        {32845, "長さ 1/2",
         [](const RECT& L, const RECT& f) { return RECT{f.left, L.top, f.right, L.top + (L.bottom - L.top + 1) / 2}; }},
        {32846, "長さ 1/3",
         [](const RECT& L, const RECT& f) { return RECT{f.left, L.top, f.right, L.top + (L.bottom - L.top + 1) / 3}; }},
    };
    AddText(start);
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.what);
        Select(0);
        int el = 0, er = 0, et = 0, eb = 0;
        // The expected rectangles make no allowance for effects drawn outside the frame, so the
        // extents have to add up to nothing before the command runs.
        doc().GetEffectExtents(0, &el, &er, &et, &eb, 0);
        ASSERT_EQ(el + er + et + eb, 0) << "a plain text frame draws no further than its rectangle";
        const QString before = State();
        const int steps = doc().m_saUndo.GetSize();
        ASSERT_TRUE(Run(c.id));
        EXPECT_EQ(Text(0)->m_rcFrame, c.expect(L, start));
        EXPECT_EQ(doc().m_saUndo.GetSize(), steps + 1);
        doc().Undo();
        EXPECT_EQ(State(), before);
        doc().m_saUndo.RemoveAll();
    }
}

TEST_F(PagePlacement, ShiftPlacesFromTheStartEdgeAndSizesFromTheFrameItself)
{
    AddText(RECT{L.left + 1000, L.top + 1000, L.left + 2000, L.top + 1500});
    const RECT start = Text(0)->m_rcFrame;
    keystate::Set(VK_SHIFT, true);
    Select(0);
    ASSERT_TRUE(Run(32834)); // Shift+左端: a quarter of the range in
    // A quarter of the range rounded to the nearest unit: a width of 4002 gives 1001.
    const int q = (L.right - L.left + 2) / 4;
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{L.left + q, start.top, L.left + q + 1000, start.bottom}));
    doc().Undo();
    Select(0);
    ASSERT_TRUE(Run(32842)); // Shift+幅 1/2: half the room right of its own left edge
    // Measured from the frame's own left edge, not the range's, so the left edge stays put and
    // only the right one moves. Shift is still down from the first command.
    const int room = L.right - start.left;
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{start.left, start.top, start.left + (room + 1) / 2, start.bottom}));
    doc().Undo();
    keystate::Set(VK_CONTROL, true);
    Select(0);
    ASSERT_TRUE(Run(32833)); // Shift+Ctrl+幅: from the range's left edge to its old left edge
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{L.left, start.top, start.left, start.bottom}));
}

// The undo list is not emptied between cases, so one stray step from any case would also fail
// those after it.
TEST_F(PagePlacement, NothingChangesOrIsRecordedWhenThereIsNoRoomOrNothingToDo)
{
    // Already at the left edge; a frame whose left lies beyond the range's right edge.
    AddText(RECT{L.left, L.top + 500, L.left + 800, L.top + 900});
    AddText(RECT{L.right + 50, L.top + 500, L.right + 850, L.top + 900});
    struct Case {
        int frame;
        unsigned id;
        bool shift, ctrl;
        const char* what;
    } cases[] = {
        {0, 32834, false, false, "左端 where it is already"},
        {0, 32833, true, true, "Shift+Ctrl 幅 at the range's left edge"},
        {0, 32844, true, true, "Shift+Ctrl 長さ just below the top edge (room under 100)"},
        {1, 32842, true, false, "Shift 幅 1/2 beyond the range's right edge"},
        {1, 32833, true, false, "Shift 幅 最大 beyond the range's right edge"},
    };
    // Written straight into the frame before the snapshot, so the move itself is not recorded.
    // With Shift and Ctrl the length would run from L.top to the old top, only 99 units.
    Text(0)->m_rcFrame.top = L.top + 99; // 99 units of room above it
    Text(0)->m_rcFrame.bottom = L.top + 599;
    const QString moved = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keystate::Clear();
        keystate::Set(VK_SHIFT, c.shift);
        keystate::Set(VK_CONTROL, c.ctrl);
        Select(c.frame);
        Run(c.id);
        EXPECT_EQ(State(), moved);
        EXPECT_EQ(doc().m_saUndo.GetSize(), 0);
    }
}

TEST_F(PagePlacement, ALockedFrameIsNeverPlacedAndTheItemsAreGrey)
{
    AddText(RECT{1234, 1567, 2234, 2067});
    EXPECT_FALSE(Update(32834)->isEnabled()) << "no frame selected";
    EXPECT_FALSE(Update(32833)->isEnabled());
    Select(0);
    EXPECT_TRUE(Update(32834)->isEnabled());
    doc().m_bLocked = 1;
    for (unsigned id : {32834u, 32841u, 32833u, 32846u})
        EXPECT_FALSE(Update(id)->isEnabled()) << id;
    // Calls the view directly, past the greyed menu items, so the lock must also hold inside the
    // placement itself.
    view->PlaceFrame(1, 1);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1234, 1567, 2234, 2067}));
}

TEST_F(PagePlacement, AMultiSelectionMovesAsAWholeInOneUndoStep)
{
    AddText(RECT{1000, 1200, 2000, 1700});
    AddText(RECT{2500, 2000, 3100, 2900});
    struct Case {
        unsigned id;
        bool shift;
        int dx, dy; // from the selection's bounds S to the range L, worked out below
        const char* what;
    };
    RECT s{};
    SelectAll();
    view->Mouse().GetSelectionBounds(&s);
    // The two centres are rounded separately, which can differ by one from halving the spare room.
    // With L.left at 0, a range 4 wide and a selection from 0 to 1 give 2 - 1 = 1, while half of
    // the spare 3 would round to 2.
    const int cx = L.left + Half(L.right - L.left) - Half(s.left + s.right);
    const int cy = L.top + Half(L.bottom - L.top) - Half(s.top + s.bottom);
    const Case cases[] = {
        {32834, false, L.left - s.left, 0, "左端"},
        {32836, false, L.right - s.right, 0, "右端"},
        {32835, false, cx, 0, "左右中央"},
        {32837, false, 0, L.top - s.top, "上端"},
        {32839, false, 0, L.bottom - s.bottom, "下端"},
        {32841, false, cx, cy, "左右上下中央"},
        {32834, true, L.left + (L.right - L.left + 2) / 4 - s.left, 0, "Shift+左端: a quarter in"},
        {32836, true, L.left + Half(L.right - L.left) - s.left, 0, "Shift+右端: half way"},
        {32841, true, L.left - s.left, L.top - s.top, "Shift+左右上下中央: the range's top-left"},
    };
    const RECT a = Text(0)->m_rcFrame, b = Text(1)->m_rcFrame;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keystate::Set(VK_SHIFT, c.shift);
        SelectAll();
        EXPECT_TRUE(Update(c.id)->isEnabled());
        const QString before = State();
        ASSERT_TRUE(Run(c.id));
        // Both frames must shift by the same dx and dy, which keeps their distance and sizes.
        EXPECT_EQ(Text(0)->m_rcFrame, (RECT{a.left + c.dx, a.top + c.dy, a.right + c.dx, a.bottom + c.dy}));
        EXPECT_EQ(Text(1)->m_rcFrame, (RECT{b.left + c.dx, b.top + c.dy, b.right + c.dx, b.bottom + c.dy}));
        EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
        doc().Undo();
        EXPECT_EQ(State(), before);
        doc().m_saUndo.RemoveAll();
    }
    keystate::Clear();
    SelectAll();
    const QString before = State();
    Run(32833); // sizes leave a multi-selection as it is
    EXPECT_EQ(State(), before);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 0);
}

TEST_F(PagePlacement, AWideImageFillsTheWidthOrWithOverflowTheHeightInOneStep)
{
    ASSERT_LT(L.right - L.left, L.bottom - L.top) << "a portrait range";
    auto* image = new CHImage;
    image->m_rcFrame = RECT{1000, 1000, 3000, 2000}; // 2:1
    doc().m_paFrames.Add(image);
    Select(0);
    EXPECT_TRUE(Update(32847)->isEnabled());
    EXPECT_TRUE(Update(33114)->isEnabled());
    int el = 0, er = 0, et = 0, eb = 0;
    doc().GetEffectExtents(0, &el, &er, &et, &eb, 0);
    ASSERT_EQ(el + er + et + eb, 0);
    const QString before = State();
    auto frameRect = [&] { return static_cast<CHImage*>(doc().m_paFrames[0])->m_rcFrame; };

    ASSERT_TRUE(Run(32847));
    const int w = L.right - L.left;
    // The 2:1 shape fixes the height. A range 7001 wide and 10000 high gives a height of 3501 and
    // spare room of 6499, so the top lies 3250 below L.top.
    const int h = (w + 1) / 2;
    const int top = L.top + Half(L.bottom - L.top - h);
    EXPECT_EQ(frameRect(), (RECT{L.left, top, L.right, top + h})) << "full width, centred vertically";
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(State(), before);

    doc().m_saUndo.RemoveAll();
    Select(0);
    ASSERT_TRUE(Run(33114));
    const int H = L.bottom - L.top;
    // The spare width is negative here, so the image sticks out on both sides: with the same 7001
    // by 10000 range, Half(-12999) is -6500, leaving 6500 units over on the left and 6499 on the
    // right.
    const int left = L.left + Half(w - 2 * H);
    EXPECT_EQ(frameRect(), (RECT{left, L.top, left + 2 * H, L.bottom})) << "full height, over both sides";
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(State(), before);

    // The document's own call, as an image dropped with Alt+Ctrl makes it, reaches the same command.
    doc().m_saUndo.RemoveAll();
    Select(0);
    doc().GetHost()->MaximizeFrame(FALSE, TRUE);
    EXPECT_EQ(frameRect(), (RECT{left, L.top, left + 2 * H, L.bottom}));
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(State(), before);

    auto* text = AddText(RECT{1200, 1300, 1500, 1600});
    Select(1);
    EXPECT_FALSE(Update(33114)->isEnabled()) << "only for an image";
    ASSERT_TRUE(Run(32847));
    // A text frame has no picture shape to keep, so the same command stretches it over the whole
    // range.
    EXPECT_EQ(text->m_rcFrame, L);
}

} // namespace
