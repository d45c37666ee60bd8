// The page's mouse editing as a plain object: press / move / release sequences over a document
// at 100 % (layout units are tenths of a client pixel), read back as frames, undo history and
// the exclusive-or picture.
#include "view/MouseEditMachine.h"
#include "view/MouseGeometry.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "document/PackedDigits.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"
#include "support/ScriptedPrompt.h"
#include "support/RecordingDocumentHost.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// The window: a picture (at the screen's device pixel ratio, as the page view's), keys held by
// the test, and, as in the page view, a repaint request that leaves the picture stale until the
// next paint draws the page and its marks afresh.
QImage ScreenPicture(int w, int h)
{
    // Rounding up keeps the whole client area covered at a fractional ratio: at 1.25, 700 x 900
    // becomes 875 x 1125 device pixels. Setting the ratio on the image lets the drawing go on in
    // client pixels.
    const qreal ratio = qGuiApp->devicePixelRatio();
    QImage image(int(std::ceil(w * ratio)), int(std::ceil(h * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

class TestSurface : public IMouseSurface {
public:
    QImage picture = ScreenPicture(700, 900);
    // While this is set, CurrentPicture hands out null, so nothing can be drawn step by step until
    // Paint has run. Both RepaintPage and the host's Invalidate calls set it.
    bool stale = false;
    std::set<int> keys;
    int cursor = -1;
    int captured = 0;
    // Counts the LeavePick calls, which is how the tests see whether a band ended the range mode
    // or left it armed.
    int leftPicks = 0;
    // Not owned, and may stay null: FullRedraw then leaves a plain white page without marks.
    CMouseEditMachine* machine = nullptr;

    // A new QImage has undefined pixels, so it is filled before any exclusive-or drawing relies on
    // its background.
    TestSurface() { picture.fill(Qt::white); }
    QImage* CurrentPicture() override { return stale ? nullptr : &picture; }
    void RepaintPage() override { stale = true; }
    void SetCursorKind(int n) override { cursor = n; }
    void CaptureMouse(BOOL on) override { captured = on ? 1 : 0; }
    BOOL IsKeyDown(int vk) override { return keys.count(vk) ? TRUE : FALSE; }
    void LeavePick() override { ++leftPicks; }
    void Paint()
    {
        // Without a repaint request the picture is left alone, so figures drawn on it step by step
        // stay there for ExpectPictureConsistent to judge.
        if (stale)
            FullRedraw();
    }
    void FullRedraw()
    {
        // Cleared before the marks are redrawn: CurrentPicture would otherwise still return null
        // to the machine in RedrawMarksAfterPaint.
        stale = false;
        picture.fill(Qt::white);
        if (machine)
            machine->RedrawMarksAfterPaint();
    }
};

// The input pane's state as the document asks for it, and the page view's marks, as the main
// window's host hands them on.
class TestHost : public RecordingDocumentHost {
public:
    int mode = 0;
    CString lineButton = J("線無");
    // Both pointers are borrowed and are set in the fixture's SetUp. The overrides below use them
    // unchecked, so the document must not call this host before that.
    CMouseEditMachine* machine = nullptr;
    TestSurface* surface = nullptr;
    int GetInputMode() override { return mode; }
    // The rectangle is ignored: any invalidation by the document makes the whole picture stale,
    // and the next Paint draws all of it again.
    void InvalidateRect(const RECT&, BOOL) override { surface->stale = true; }
    void Invalidate(BOOL) override { surface->stale = true; }
    void SetInputMode(int n) override { mode = n; }
    CString GetButtonCaption(int id) override { return id == 1034 ? lineButton : CString(); }
    void UpdateSelectionOutline(int o, int n, int l, int t, int r, int b) override
    {
        machine->UpdateSelectionOutline(o, n, l, t, r, b);
    }
    void DrawRubberBand() override { machine->DrawRubberBand(); }
    void ShowRotationHandle(BOOL bShow) override { machine->ShowRotationHandle(bShow); }
    POINT CalcFrameHandles() override
    {
        // The machine also works out the four corners. They go into a local array and are dropped,
        // as the document's interface wants just the pivot.
        POINT pivot{}, c[4];
        machine->CalcFrameHandles(&pivot, -1, c);
        return pivot;
    }
    void OffsetSelection(int code, int dx, int dy) override { machine->OffsetSelection(code, dx, dy); }
};

class MouseEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetView(&view);
        doc.SetHost(&host);
        view.m_iScreenDpi = 96;
        // The page is 4961 x 7016 layout units, about 496 x 701 client pixels. A press at x = 900
        // is therefore off the page, though x = 450 is still on it.
        doc.m_iPaperCode = 9;
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        doc.m_iOrientation = 1;
        doc.m_iScale = 1000;
        doc.m_bNoLayoutRange = 1;
        doc.m_nFrameLimit = 1000;
        // The machine, the host and the surface refer to each other, so these links are closed
        // here, after all members exist and before a test sends the first event.
        surface.machine = &m;
        host.machine = &m;
        host.surface = &surface;
    }

    CHText* AddText(RECT rc)
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J("あいう");
        f->m_strFontName = J("ＭＳ ゴシック");
        // The fields are separated by @ and counted from 0. Field 2 is the angle in tenths of a
        // degree, so a frame turned by 45 degrees has 450 there.
        f->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
        doc.m_paFrames.Add(f);
        return f;
    }
    CHImage* AddImage(RECT rc)
    {
        auto* f = new CHImage;
        f->m_rcFrame = rc;
        doc.m_paFrames.Add(f);
        return f;
    }
    CHArrowBox* AddArrow(RECT rc)
    {
        auto* f = new CHArrowBox;
        f->m_rcFrame = rc;
        // Length, width and anchor are derived from the rectangle and must agree with it. For
        // {5000, 1000, 6000, 3000} the length is 2000, the width 1000 and the anchor (5500, 1000),
        // the middle of the top edge.
        f->m_iLength = rc.bottom - rc.top;
        f->m_iWidth = rc.right - rc.left;
        f->m_ptAnchor = {rc.left + f->m_iWidth / 2, rc.top};
        f->m_iShaftRatio = 45;
        f->m_iHeadAngle = 900;
        f->m_iBarbAngle = 900;
        doc.m_paFrames.Add(f);
        return f;
    }
    static RECT RectOf(CHBase* p)
    {
        if (auto* t = dynamic_cast<CHText*>(p))
            return t->m_rcFrame;
        if (auto* i = dynamic_cast<CHImage*>(p))
            return i->m_rcFrame;
        // What is neither text nor image is taken for an arrow box without a check, so a further
        // kind of frame needs its own test above this line.
        return static_cast<CHArrowBox*>(p)->m_rcFrame;
    }
    RECT Rect(int i) const { return RectOf(static_cast<CHBase*>(doc.m_paFrames[i])); }

    // Each event comes after the paint that a repaint request asked for.
    void Hover(int x, int y)
    {
        // A picture left stale by the previous event is brought up to date first, as the machine
        // draws its marks on the current picture.
        surface.Paint();
        m.OnMouseMove(x, y);
        // OnSetCursor runs the pointer test that sets m_iHitFrame and m_iHandle. It is left out
        // during a drag, which goes on with the frame and handle found at the press.
        if (!m.IsDragActive())
            m.OnSetCursor();
    }
    void Press(int x, int y)
    {
        surface.Paint();
        // The machine asks the surface for key states, so the button has to count as down before
        // OnLButtonDown arrives.
        surface.keys.insert(VK_LBUTTON);
        // OnSetCursor takes no coordinates and tests the point in m_ptDragCur. The press position
        // is therefore put there first, unless a drag is running, whose current point must not be
        // overwritten.
        if (!view.m_bDragging)
            view.m_ptDragCur = POINT{x, y};
        m.OnSetCursor();
        m.OnLButtonDown(x, y);
    }
    void Release(int x, int y)
    {
        surface.Paint();
        // Only the left button is let go. Shift, Ctrl or Alt put into the set by a test stay held
        // through this and later events until the test erases them.
        surface.keys.erase(VK_LBUTTON);
        m.OnLButtonUp(x, y);
    }
    // Press, three steps on the way, release.
    void Drag(int x0, int y0, int x1, int y1)
    {
        Hover(x0, y0);
        Press(x0, y0);
        // Multiplying before dividing makes the third step land exactly on the end point: from 200
        // to 250 the moves are at 216, 233 and 250.
        for (int k = 1; k <= 3; ++k)
            m.OnMouseMove(x0 + (x1 - x0) * k / 3, y0 + (y1 - y0) * k / 3);
        Release(x1, y1);
    }
    // A click still sends three moves to the same point between press and release, so it also
    // checks that moves without a distance change nothing.
    void Click(int x, int y) { Drag(x, y, x, y); }

    // The picture drawn step by step equals the picture drawn afresh from the state: no mark
    // left behind, none missing.
    void ExpectPictureConsistent()
    {
        // A pending repaint is carried out first, since a stale picture would differ for a reason
        // that has nothing to do with the marks. Frames are not painted here, so the two pictures
        // can differ in marks alone.
        surface.Paint();
        const QImage incremental = surface.picture.copy();
        surface.FullRedraw();
        EXPECT_TRUE(incremental == surface.picture) << "an exclusive-or figure was left on the picture";
    }

    ScriptedPrompt prompt;
    CDravinelDoc doc;
    CDravinelViewState view;
    TestHost host;
    TestSurface surface;
    // Declared last because it takes the addresses of the document, the view and the surface.
    // Members are destroyed in reverse order, so the machine goes before the objects it points to.
    CMouseEditMachine m{&doc, &view, &surface};
};

// ---- Geometry ----

TEST(MouseGeometry, PointInPolygonCountsTheBoundaryAsInside)
{
    const POINT square[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const POINT diamond[4] = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    // An L turned over, with its notch at x below 20 and y above 10. The point (10, 20) lies in
    // the notch, inside the bounding box but outside the shape, while (20, 20) lies on the inner
    // edge and counts as inside.
    const POINT concave[6] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {0, 10}};
    struct Case { const POINT* p; int n; int x, y; BOOL in; } cases[] = {
        {square, 4, 15, 15, TRUE},  {square, 4, 10, 10, TRUE}, {square, 4, 20, 15, TRUE},
        {square, 4, 15, 20, TRUE},  {square, 4, 21, 15, FALSE}, {square, 4, 15, 9, FALSE},
        {diamond, 4, 50, 50, TRUE}, {diamond, 4, 50, 0, TRUE}, {diamond, 4, 75, 25, TRUE},
        {diamond, 4, 80, 10, FALSE}, {diamond, 4, 50, 101, FALSE}, {diamond, 4, 50, -1, FALSE},
        {concave, 6, 10, 20, FALSE}, {concave, 6, 25, 20, TRUE}, {concave, 6, 20, 20, TRUE},
        {concave, 6, 5, 5, TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInPolygon(c.x, c.y, c.p, c.n), c.in) << c.x << "," << c.y;
}

TEST(MouseGeometry, ExtentsLengthsAndSnapping)
{
    // The result is not the bounding box, which would be 60 to 130 by 100 to 170. It starts at
    // point 0 and takes the lengths of the two edges: (30, 40) and (-40, 30) are both 50 long,
    // giving 100 to 150 each way.
    const POINT turned[4] = {{100, 100}, {130, 140}, {90, 170}, {60, 130}};
    RECT rc;
    QuadExtentRect(&rc, turned);
    EXPECT_EQ(rc, (RECT{100, 100, 150, 150}));
    EXPECT_EQ(Hypot(3, 4), 5);
    // Lengths are rounded to the nearest whole number: 1.41 becomes 1 and, below, 2.83 becomes 3.
    EXPECT_EQ(Hypot(1, 1), 1);
    EXPECT_EQ(Hypot(-2, -2), 3);
    EXPECT_EQ(PivotBaseAngle(0, -30), -900) << "a vertical offset needs no division";
    EXPECT_EQ(PivotBaseAngle(0, 30), 900);
    EXPECT_EQ(PivotBaseAngle(10, 10), 450);
    // Angles are tenths of a degree and the switch lies halfway, at 22.5 degrees: 220 goes down to
    // 0 and 230 up to 450. The result is brought into one turn, so 3380 becomes 0 rather than
    // 3600, and -900 becomes 2700.
    struct Snap { int in, out; } snaps[] = {{220, 0}, {230, 450}, {3370, 3150}, {3380, 0}, {-900, 2700}, {1790, 1800}};
    for (const Snap& s : snaps)
        EXPECT_EQ(SnapAngle45(s.in), s.out) << s.in;
}

// ---- Pointer test ----

TEST_F(MouseEdit, PointerTestFindsHandlesBodiesAndLockedFrames)
{
    AddText(RECT{1000, 1000, 3000, 2000});
    CHText* locked = AddText(RECT{4000, 1000, 5000, 2000});
    locked->m_bLocked = 1;
    Hover(200, 150);
    EXPECT_EQ(view.m_iHitFrame, 0);
    // Handle 0 stands for the body of the frame; 1 to 8 are the handles tested further down.
    EXPECT_EQ(view.m_iHandle, 0);
    EXPECT_EQ(surface.cursor, kCursorMove);
    Hover(450, 150);
    EXPECT_EQ(view.m_iHitFrame, 1);
    EXPECT_EQ(surface.cursor, kCursorNo);
    Hover(600, 150);
    EXPECT_EQ(view.m_iHitFrame, -1);
    EXPECT_EQ(surface.cursor, kCursorDefault);

    // Handles are looked for on the selected frame, so the frame has to be clicked before they are
    // probed.
    Click(200, 150);
    ASSERT_EQ(doc.m_iCurFrame, 0);
    // The selected frame's handles: the corners and the edge middles, at up to 4 pixels.
    struct H { int x, y, handle; } handles[] = {{100, 100, 1}, {300, 100, 2}, {300, 200, 3}, {100, 200, 4},
                                                 {200, 100, 5}, {304, 150, 6}, {200, 196, 7}, {96, 150, 8}};
    // Handles 1 to 4 are the corners clockwise from the top left, 5 to 8 the edge middles
    // clockwise from the top. The last three points sit exactly 4 pixels off their edge, such as x
    // = 304 for the right edge at 300, and still hit.
    for (const H& h : handles) {
        Hover(h.x, h.y);
        EXPECT_EQ(view.m_iHandle, h.handle) << h.x << "," << h.y;
        EXPECT_EQ(surface.cursor, kCursorHandle);
        EXPECT_FALSE(m.Figure(CMouseEditMachine::kMarker).empty()) << "the resize marker shows at a handle";
    }
    Hover(200, 150);
    EXPECT_TRUE(m.Figure(CMouseEditMachine::kMarker).empty()) << "and goes when the pointer leaves it";
    ExpectPictureConsistent();
}

TEST_F(MouseEdit, OnASmallFrameTheLaterHandlePairWins)
{
    AddText(RECT{1000, 1000, 1060, 1060});   // 6 x 6 pixels
    Click(103, 103);
    ASSERT_EQ(doc.m_iCurFrame, 0);
    // Corner 4 at (100, 106), the bottom middle at (103, 106) and the left middle at (100, 103)
    // are all within reach of this point. Corner n and middle n + 4 form a pair; the last pair
    // wins, and within it the middle beats the corner.
    Hover(101, 106);
    EXPECT_EQ(view.m_iHandle, 8) << "the left middle overrides the bottom middle";
    // Three pixels lower the left middle is out of reach. Handle 4, the message's corner 3 counted
    // from 0, beats handle 7 because its pair comes later, although its number is lower.
    Hover(100, 109);
    EXPECT_EQ(view.m_iHandle, 4) << "corner 3 overrides the bottom middle";
}

TEST_F(MouseEdit, ATurnedFrameIsHitOnlyInsideItsOutlineAndBackgroundFramesNever)
{
    AddText(RECT{2000, 2000, 2200, 2200});   // a background frame
    // The first m_nBackFrames frames of the list are background, so index 0 drops out of the
    // pointer test and index 1 is the first frame that can be hit.
    view.m_nBackFrames = 1;
    CHText* turned = AddText(RECT{2000, 2000, 4000, 4000});
    turned->m_strFontSpec = "0@0@450@0@400@0@0@0@1@0@0@0@0";
    RECT b;
    // The bounds come back in client pixels, so they can be fed to Hover without a conversion.
    doc.GetFrameBounds(&b, TRUE, 1, nullptr, nullptr, nullptr, nullptr, 0, 0);
    Hover(b.left + 2, b.top + 2);
    EXPECT_EQ(view.m_iHitFrame, -1) << "a corner of the bounding box lies outside the turned outline";
    Hover((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    EXPECT_EQ(view.m_iHitFrame, 1);
    // The list holds plain pointers and RemoveAt does not free them, so the frame is deleted
    // first. Only the background frame, at 200 to 220 pixels, is left for the next probe.
    delete static_cast<CHBase*>(doc.m_paFrames[1]);
    doc.m_paFrames.RemoveAt(1);
    Hover(210, 210);
    EXPECT_EQ(view.m_iHitFrame, -1) << "the background frame under the pointer";
}

// ---- Select, move, copy ----

TEST_F(MouseEdit, ClickSelectsWithoutAnUndoStepAndShowsTheMarks)
{
    AddText(RECT{1000, 1000, 3000, 2000});
    AddText(RECT{4000, 1000, 5000, 2000});
    Click(200, 150);
    EXPECT_EQ(doc.m_iCurFrame, 0);
    EXPECT_EQ(m.Figure(CMouseEditMachine::kMarks).size(), 9u) << "outline and eight handles";
    Click(450, 150);
    EXPECT_EQ(doc.m_iCurFrame, 1);
    Click(600, 600);
    EXPECT_EQ(doc.m_iCurFrame, -1);
    EXPECT_TRUE(m.Figure(CMouseEditMachine::kMarks).empty());
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_EQ(Rect(0), (RECT{1000, 1000, 3000, 2000}));
    ExpectPictureConsistent();
}

TEST_F(MouseEdit, DraggingTheBodyMovesTheFrameAsOneUndoStep)
{
    AddText(RECT{1000, 1000, 3000, 2000});
    Drag(200, 150, 250, 180);
    EXPECT_EQ(Rect(0), (RECT{1500, 1300, 3500, 2300}));
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_TRUE(m.Figure(CMouseEditMachine::kDrag).empty());
    EXPECT_EQ(surface.captured, 0);
    ExpectPictureConsistent();
    doc.Undo();
    EXPECT_EQ(Rect(0), (RECT{1000, 1000, 3000, 2000}));
    doc.Redo();
    EXPECT_EQ(Rect(0), (RECT{1500, 1300, 3500, 2300}));

    // Shift locks the move to the axis of the larger movement, at the release too.
    surface.keys.insert(VK_SHIFT);
    // The pointer goes 40 pixels right and 15 down. The smaller part is dropped, so the left edge
    // goes from 1500 to 1900 and the top stays at 1300.
    Drag(300, 200, 340, 215);
    EXPECT_EQ(Rect(0), (RECT{1900, 1300, 3900, 2300}));
}

TEST_F(MouseEdit, AMoveStopsAtTheLayoutRangeAndComesBackAtOnce)
{
    AddText(RECT{1000, 1000, 3000, 2000});
    view.m_iOptions1 = 11111101;   // digit 2 = 0: frames stay in the range (here the page)
    Hover(200, 150);
    Press(200, 150);
    // This step puts the left edge at 50 pixels and is allowed. It is the last accepted point, to
    // which the refused step below falls back.
    m.OnMouseMove(150, 150);
    m.OnMouseMove(50, 150);   // would put the left edge at -50
    EXPECT_EQ(view.m_ptDragCur.x, 150) << "the step beyond the range is refused";
    m.OnMouseMove(180, 150);
    EXPECT_EQ(view.m_ptDragCur.x, 180) << "a step back is taken at once";
    // The release is 20 pixels left of the press, so the frame ends at 1000 - 200 = 800; the
    // refused step leaves no trace in the sum.
    Release(180, 150);
    EXPECT_EQ(Rect(0), (RECT{800, 1000, 2800, 2000}));
}

TEST_F(MouseEdit, CtrlAtTheReleaseDropsACopyAndLeavesTheSource)
{
    AddText(RECT{1000, 1000, 3000, 2000});
    Hover(200, 150);
    Press(200, 150);
    m.OnMouseMove(260, 210);
    // Ctrl goes down only after the press and a move, so the state at the release alone decides on
    // the copy.
    surface.keys.insert(VK_CONTROL);
    Release(300, 250);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
    EXPECT_EQ(Rect(0), (RECT{1000, 1000, 3000, 2000}));
    EXPECT_EQ(Rect(1), (RECT{2000, 2000, 4000, 3000}));
    EXPECT_EQ(doc.m_iCurFrame, 1);
    doc.Undo();
    EXPECT_EQ(doc.m_paFrames.GetSize(), 1);
}

TEST_F(MouseEdit, ALockedFrameDragsOnlyWithCtrlAtThePress)
{
    CHText* f = AddText(RECT{1000, 1000, 3000, 2000});
    f->m_bLocked = 1;
    Drag(200, 150, 260, 150);
    EXPECT_EQ(Rect(0), (RECT{1000, 1000, 3000, 2000}));
    EXPECT_EQ(doc.m_iCurFrame, 0) << "it is selected all the same";
    surface.keys.insert(VK_CONTROL);
    Hover(200, 150);
    Press(200, 150);
    m.OnMouseMove(260, 150);
    // Ctrl is let go before the release, because held there it would drop a copy instead of moving
    // the locked frame.
    surface.keys.erase(VK_CONTROL);
    Release(260, 150);
    EXPECT_EQ(Rect(0), (RECT{1600, 1000, 3600, 2000}));
}

// ---- Resize ----

TEST_F(MouseEdit, EachHandleMovesItsEdgesAsOneUndoStep)
{
    // Each drag is 20 pixels right and 10 down, or 200 and 100 layout units, and only the edges
    // that belong to the handle may take it up. Handle 1 moves left and top, handle 6 just the
    // right edge.
    struct Case { int handle, x, y; RECT want; } cases[] = {
        {1, 100, 100, {1200, 1100, 3000, 2000}}, {2, 300, 100, {1000, 1100, 3200, 2000}},
        {3, 300, 200, {1000, 1000, 3200, 2100}}, {4, 100, 200, {1200, 1000, 3000, 2100}},
        {5, 200, 100, {1000, 1100, 3000, 2000}}, {6, 300, 150, {1000, 1000, 3200, 2000}},
        {7, 200, 200, {1000, 1000, 3000, 2100}}, {8, 100, 150, {1200, 1000, 3000, 2000}},
    };
    AddText(RECT{1000, 1000, 3000, 2000});
    Click(200, 150);
    for (const Case& c : cases) {
        Hover(c.x, c.y);
        ASSERT_EQ(view.m_iHandle, c.handle);
        Drag(c.x, c.y, c.x + 20, c.y + 10);
        EXPECT_EQ(Rect(0), c.want) << "handle " << c.handle;
        EXPECT_EQ(doc.m_saUndo.GetSize(), 1) << "handle " << c.handle;
        EXPECT_EQ(view.m_iHandle, -1);
        ExpectPictureConsistent();
        // The starting rectangle must be back before the next case, whose pixel positions are
        // those of the untouched frame. The redo entry this leaves is removed too, so each case
        // starts with empty histories.
        doc.Undo();
        EXPECT_EQ(Rect(0), (RECT{1000, 1000, 3000, 2000}));
        doc.m_saRedo.RemoveAll();
    }
}

TEST_F(MouseEdit, AltResizesAboutTheCentre)
{
    AddText(RECT{1000, 1000, 3000, 2000});
    Click(200, 150);
    surface.keys.insert(VK_MENU);
    // The right edge moves out by 200 units and the left one by the same amount the other way, so
    // the centre stays at x = 2000.
    Drag(300, 150, 320, 150);
    EXPECT_EQ(Rect(0), (RECT{800, 1000, 3200, 2000}));
}

TEST_F(MouseEdit, ImageCornersKeepTheirProportionsUnlessShiftAndTextTheOpposite)
{
    AddImage(RECT{1000, 1000, 3000, 2000});
    Click(200, 150);
    // The pointer's offset from the fixed corner is (240, 100). Projected onto the diagonal (2, 1)
    // it is (480 + 100) / 5 = 116 times that direction, or (232, 116), which puts the corner at
    // pixel (332, 216).
    Drag(300, 200, 340, 200);
    EXPECT_EQ(Rect(0), (RECT{1000, 1000, 3320, 2160})) << "the corner kept on the diagonal, 2 : 1";
    doc.Undo();
    surface.keys.insert(VK_SHIFT);
    Drag(300, 200, 340, 200);
    EXPECT_EQ(Rect(0), (RECT{1000, 1000, 3400, 2000}));
}

TEST_F(MouseEdit, AHandleDraggedToTheOppositeEdgeKeepsASizeAndFarBeyondItFlips)
{
    AddText(RECT{1000, 1000, 3000, 2000});
    Click(200, 150);
    Drag(300, 150, 100, 150);   // the right edge onto the left one: no width
    EXPECT_EQ(Rect(0).left, 1000);
    EXPECT_GE(Rect(0).right - Rect(0).left, 100) << "at least the minimum, never 0";
    doc.Undo();
    Drag(300, 150, 50, 150);   // 50 pixels past the left edge
    // The dragged edge ends up left of the fixed one at 1000, so the two change places and the
    // rectangle stays normalized instead of getting a negative width.
    EXPECT_EQ(Rect(0), (RECT{500, 1000, 1000, 2000})) << "point 0 stays the top-left";
}

TEST_F(MouseEdit, ATextFrameWithAutomaticLengthGetsItsCharactersPerLineInTheSameStep)
{
    CHText* f = AddText(RECT{1000, 1000, 3000, 2000});
    f->m_strText = J("あいうえおかきくけこさしすせそ");
    f->m_iAutoBreakCode = 10051;   // on, automatic length, 5 per line
    Click(200, 150);
    Drag(300, 150, 400, 150);
    // Digits are counted from the right: 2 to 4 hold the characters per line, 005 in 10051. The
    // widened frame has to change them, and the single undo step has to bring back both the code
    // and the rectangle.
    const int perLine = GetDigits(2, 4, f->m_iAutoBreakCode);
    EXPECT_NE(perLine, 5);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(f->m_iAutoBreakCode, 10051);
    EXPECT_EQ(Rect(0), (RECT{1000, 1000, 3000, 2000}));
}

// ---- Rotation ----

TEST_F(MouseEdit, TheRotationHandleTurnsTheFrameAboutItsPivot)
{
    CHText* f = AddText(RECT{1000, 1000, 3000, 2000});
    Click(200, 150);
    m.ShowRotationHandle(TRUE);
    // Digit 5 of m_iMouseState tells whether the rotation handle is shown.
    EXPECT_EQ(GetDigits(5, 5, view.m_iMouseState), 1);
    EXPECT_FALSE(m.Figure(CMouseEditMachine::kKnob).empty());
    EXPECT_TRUE(m.Figure(CMouseEditMachine::kMarks).empty()) << "the ordinary marks give way to the knob";
    // Pivot (200, 150): press 20 pixels above it, turn to the right of it.
    Press(200, 130);
    EXPECT_TRUE(view.m_bDragging);
    m.OnMouseMove(215, 135);
    EXPECT_FALSE(m.Figure(CMouseEditMachine::kRotOutline).empty());
    m.OnMouseMove(230, 150);
    Release(230, 150);
    // With y pointing down, the pointer goes from -900 above the pivot to 0 at its right, a
    // quarter turn clockwise. Font angles grow counterclockwise, so the field ends at -900.
    EXPECT_EQ(CDravinelDoc::FontField(f->m_strFontSpec, 2), -900);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_TRUE(m.Figure(CMouseEditMachine::kRotOutline).empty());
    ExpectPictureConsistent();
    doc.Undo();
    EXPECT_EQ(CDravinelDoc::FontField(f->m_strFontSpec, 2), 0);
}

TEST_F(MouseEdit, RotationDistanceSnapAndThePivotItself)
{
    CHImage* img = AddImage(RECT{1000, 1000, 3000, 2000});
    Click(200, 150);
    m.ShowRotationHandle(TRUE);
    // A release at the pivot: the angle is undefined and stays as it was, nothing recorded.
    Press(200, 150);
    Release(200, 150);
    EXPECT_EQ(img->m_iAngle, 0);
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    // Shift snaps to 45 degrees.
    m.ShowRotationHandle(TRUE);
    surface.keys.insert(VK_SHIFT);
    Press(200, 130);
    // The release offset (23, -22) lies at about -43.7 degrees, some 46.3 degrees clockwise from
    // the press above the pivot. Shift snaps that to 45, stored as -450.
    Release(223, 128);
    EXPECT_EQ(img->m_iAngle, -450);
    surface.keys.erase(VK_SHIFT);
    // 63 pixels right of the pivot turns; 64 hides the handle and acts as an ordinary press.
    m.ShowRotationHandle(TRUE);
    int dist = 0;
    m.AngleFromPivot(200, 150, 263, 150, &dist);
    // The reported distance is one more than the pixel offset, so 63 pixels give 64, the largest
    // value that still turns the frame.
    EXPECT_EQ(dist, 64);
    m.AngleFromPivot(200, 150, 264, 150, &dist);
    EXPECT_EQ(dist, 65);
    Press(264, 150);
    EXPECT_EQ(GetDigits(5, 5, view.m_iMouseState), 0);
    Release(264, 150);
    // The one step is the snapped turn from before; the press beyond the reach of the handle adds
    // none.
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

// ---- Multi-selection ----

TEST_F(MouseEdit, ABandInRangeModeSelectsTheFramesItOverlaps)
{
    AddText(RECT{1000, 1000, 2000, 2000});
    AddImage(RECT{3000, 1000, 4000, 2000});
    AddArrow(RECT{5000, 1000, 6000, 3000});
    m.OnEditMultiSelect();
    EXPECT_EQ(host.mode, 6);
    EXPECT_EQ(view.m_iStateCode, 10000111);
    // In pixels the frames cover x from 100 to 200, 300 to 400 and 500 to 600. The band ends at
    // 450 and so misses the arrow box.
    Drag(50, 50, 450, 250);
    EXPECT_EQ(view.m_saSelection.GetSize(), 2);
    EXPECT_EQ(view.m_rcSelection, (RECT{1000, 1000, 4000, 2000}));
    // A multi-selection and a current frame exclude each other: several frames clear m_iCurFrame,
    // while a band that catches one frame sets it and leaves m_saSelection empty.
    EXPECT_EQ(doc.m_iCurFrame, -1);
    EXPECT_FALSE(m.Figure(CMouseEditMachine::kBand).empty());
    EXPECT_EQ(surface.leftPicks, 1);
    ExpectPictureConsistent();

    // A band over one frame selects it alone; a flat band shows the message.
    m.OnEditMultiSelect();
    EXPECT_TRUE(m.Figure(CMouseEditMachine::kBand).empty());
    Drag(50, 50, 250, 250);
    EXPECT_TRUE(view.m_saSelection.IsEmpty());
    EXPECT_EQ(doc.m_iCurFrame, 0);
    m.OnEditMultiSelect();
    Drag(50, 50, 450, 50);
    EXPECT_TRUE(prompt.Last().contains(QString::fromUtf8("ならないように")));
    EXPECT_TRUE(view.m_saSelection.IsEmpty());

    // Arrow boxes left out by the filter; Shift keeps the mode for another band.
    m.OnEditMultiSelect();
    // Compared with 10000111, digit 3 from the right is cleared, which takes arrow boxes out. The
    // band to x = 650 covers all three frames, yet only two are selected.
    view.m_iStateCode = 10000011;
    surface.keys.insert(VK_SHIFT);
    Drag(50, 50, 650, 350);
    EXPECT_EQ(view.m_saSelection.GetSize(), 2);
    EXPECT_EQ(surface.leftPicks, 3) << "the pick stays armed with Shift";
}

TEST_F(MouseEdit, AMultiSelectionMovesAsOneStepAndCopiesWithCtrl)
{
    AddText(RECT{1000, 1000, 2000, 2000});
    AddText(RECT{3000, 1000, 4000, 2000});
    AddText(RECT{5000, 1000, 6000, 2000});
    m.OnEditMultiSelect();
    Drag(50, 50, 650, 250);
    ASSERT_EQ(view.m_saSelection.GetSize(), 3);
    // LeavePick on the test surface merely counts, so the mode set by OnEditMultiSelect is still
    // 6. It is put back by hand to make the next press an ordinary one.
    host.mode = 0;
    // The press is on the middle frame, but the whole selection takes the offset of (200, 300)
    // units, its outline rectangle included.
    Drag(350, 150, 370, 180);
    EXPECT_EQ(Rect(0), (RECT{1200, 1300, 2200, 2300}));
    EXPECT_EQ(Rect(2), (RECT{5200, 1300, 6200, 2300}));
    EXPECT_EQ(view.m_rcSelection, (RECT{1200, 1300, 6200, 2300}));
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1) << "three moves, one step";
    ExpectPictureConsistent();
    doc.Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Rect(i).top, 1000);

    // A press on empty paper drops the selection.
    Click(600, 600);
    EXPECT_TRUE(view.m_saSelection.IsEmpty());
    EXPECT_TRUE(view.m_rcSelection.IsRectEmpty());
    EXPECT_TRUE(m.Figure(CMouseEditMachine::kBand).empty());
}

TEST_F(MouseEdit, TheMultiSelectCommandNeedsTwoFrames)
{
    AddText(RECT{1000, 1000, 2000, 2000});
    EXPECT_FALSE(m.OnUpdateEditMultiSelect());
    AddText(RECT{3000, 1000, 4000, 2000});
    EXPECT_TRUE(m.OnUpdateEditMultiSelect());
}

// ---- Drags cut short ----

TEST_F(MouseEdit, EscapeOrFocusLossEndsADragWithoutAChange)
{
    AddText(RECT{1000, 1000, 3000, 2000});
    Click(200, 150);
    struct Start { int x, y; const char* what; } starts[] = {{200, 150, "move"}, {300, 150, "resize"}};
    for (const Start& s : starts) {
        Hover(s.x, s.y);
        Press(s.x, s.y);
        m.OnMouseMove(s.x + 30, s.y + 20);
        EXPECT_FALSE(m.Figure(CMouseEditMachine::kDrag).empty()) << s.what;
        // CancelDrag returns true if a drag was running. It must give back the mouse capture and
        // take away the drag figures at once, without waiting for the release.
        EXPECT_TRUE(m.CancelDrag()) << s.what;
        EXPECT_FALSE(view.m_bDragging);
        EXPECT_EQ(surface.captured, 0);
        EXPECT_TRUE(m.Figure(CMouseEditMachine::kDrag).empty());
        EXPECT_TRUE(m.Figure(CMouseEditMachine::kMarker).empty());
        Release(s.x + 30, s.y + 20);   // the button comes up later: nothing more happens
        EXPECT_EQ(Rect(0), (RECT{1000, 1000, 3000, 2000})) << s.what;
        EXPECT_TRUE(doc.m_saUndo.IsEmpty()) << s.what;
        ExpectPictureConsistent();
    }
    // A rotation drag and a band cut short leave the document and the picture as they were.
    m.ShowRotationHandle(TRUE);
    Press(200, 130);
    m.OnMouseMove(230, 150);
    EXPECT_TRUE(m.CancelDrag());
    Release(230, 150);
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    m.ShowRotationHandle(FALSE);
    m.OnEditMultiSelect();
    Press(50, 50);
    m.OnMouseMove(400, 300);
    EXPECT_TRUE(m.CancelDrag());
    Release(400, 300);
    EXPECT_TRUE(view.m_saSelection.IsEmpty());
    ExpectPictureConsistent();
    EXPECT_FALSE(m.CancelDrag()) << "nothing runs any more";
}

// ---- Creation band ----

TEST_F(MouseEdit, AClickInCreationMakesADefaultFrameAndABandItsOwnSize)
{
    // These two fields put the document into creation. The flag is cleared once a frame is made,
    // so it is set again before each further band.
    doc.m_bRangePick = 1;
    doc.m_iPickState = 110;
    Click(100, 100);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 1);
    EXPECT_EQ(Rect(0), (RECT{1000, 1000, 2000, 2000})) << "1000 x 1000 layout units to the right and down";
    EXPECT_EQ(doc.m_iCurFrame, 0);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_FALSE(doc.m_bRangePick);

    doc.m_bRangePick = 1;
    // The end point lies above and to the left of the start, so the corners are sorted: 319 and
    // 250 become left and top, 400 and 300 right and bottom.
    Drag(400, 300, 319, 250);   // a band drawn up and to the left
    ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
    EXPECT_EQ(Rect(1), (RECT{3190, 2500, 4000, 3000}));
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(doc.m_paFrames.GetSize(), 0);

    // A press off the page starts nothing.
    doc.m_bRangePick = 1;
    Press(900, 100);
    EXPECT_TRUE(prompt.Last().contains(QString::fromUtf8("用紙の枠内")));
    EXPECT_FALSE(view.m_bDragging);
}

TEST_F(MouseEdit, ATurnedFrameResizesAlongItsOwnAxes)
{
    CHText* f = AddText(RECT{2000, 2000, 4000, 3000});
    f->m_strFontSpec = "0@0@300@0@400@0@0@0@1@0@0@0@0";   // 30 degrees
    POINT c[4];
    RECT b;
    doc.GetFrameBounds(&b, TRUE, 0, c, nullptr, nullptr, nullptr, 0, 0);
    // Opposite corners of the turned outline average to its centre, a point sure to lie inside the
    // frame whatever its angle.
    Click((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    ASSERT_EQ(doc.m_iCurFrame, 0);
    // The right middle handle, pulled 30 pixels further along the top edge's direction.
    const POINT mid{c[1].x + (c[2].x - c[1].x + 1) / 2, c[1].y + (c[2].y - c[1].y + 1) / 2};
    Hover(mid.x, mid.y);
    ASSERT_EQ(view.m_iHandle, 6);
    // The top edge is scaled to a length of 30 pixels. At 30 degrees counterclockwise that is
    // about (26, -15), a pull straight along the frame's own width that should leave its height
    // alone.
    const double len = std::sqrt(double(c[1].x - c[0].x) * (c[1].x - c[0].x) + double(c[1].y - c[0].y) * (c[1].y - c[0].y));
    const int dx = int(std::lround(30 * (c[1].x - c[0].x) / len)), dy = int(std::lround(30 * (c[1].y - c[0].y) / len));
    Drag(mid.x, mid.y, mid.x + dx, mid.y + dy);
    const RECT r = Rect(0);
    // 30 pixels are 300 units on top of 2000. Handle and pointer positions are whole pixels of 10
    // units each, hence a tolerance of a little over one pixel.
    EXPECT_NEAR(r.right - r.left, 2300, 12) << "30 pixels longer";
    EXPECT_NEAR(r.bottom - r.top, 1000, 12) << "as high as before";
    EXPECT_NEAR(r.left, 2000, 12) << "the turned frame keeps its top-left corner";
    EXPECT_NEAR(r.top, 2000, 12);
    EXPECT_EQ(CDravinelDoc::FontField(f->m_strFontSpec, 2), 300);
    doc.Undo();
    EXPECT_EQ(Rect(0), (RECT{2000, 2000, 4000, 3000}));
}

TEST_F(MouseEdit, ATurnedArrowMovesItsTipInTheSameStep)
{
    CHArrowBox* a = AddArrow(RECT{2000, 2000, 3000, 4000});
    a->m_iAngle = 450;
    RECT b;
    doc.GetFrameBounds(&b, TRUE, 0, nullptr, nullptr, nullptr, nullptr, 0, 0);
    POINT poly[7];
    doc.GetArrowPolygon(poly, 0, 0);
    // The mean of four outline points, used as a place to grab the arrow. The polygon is in layout
    // units, so the sum is divided by 4 for the mean and by 10 for pixels.
    const POINT inside{(poly[3].x + poly[4].x + poly[1].x + poly[6].x) / 40, (poly[3].y + poly[4].y + poly[1].y + poly[6].y) / 40};
    Hover(inside.x, inside.y);
    ASSERT_EQ(view.m_iHitFrame, 0);
    // Kept as a copy, since the drag changes the anchor in the frame itself. The tip has to move
    // along with the rectangle and return with it in the same undo.
    const POINT tip = a->m_ptAnchor;
    Drag(inside.x, inside.y, inside.x + 40, inside.y + 10);
    EXPECT_EQ(a->m_ptAnchor.x, tip.x + 400);
    EXPECT_EQ(a->m_ptAnchor.y, tip.y + 100);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(a->m_ptAnchor.x, tip.x);
    EXPECT_EQ(a->m_ptAnchor.y, tip.y);
    EXPECT_EQ(Rect(0), (RECT{2000, 2000, 3000, 4000}));
}

TEST_F(MouseEdit, ASelectionIndexPastTheFramesEditsNothing)
{
    AddText(RECT{1000, 1000, 3000, 2000});
    doc.m_iCurFrame = 5;   // stale: no such frame
    m.ShowRotationHandle(TRUE);
    EXPECT_EQ(GetDigits(5, 5, view.m_iMouseState), 0);
    // Neither end of this drag is on a frame. With the stale index still set at the press it must
    // leave the history empty, so that the count of 1 below belongs to the next drag alone.
    Drag(500, 500, 550, 550);
    Drag(200, 150, 250, 150);   // selects frame 0 and moves it: a valid edit again
    EXPECT_EQ(doc.m_iCurFrame, 0);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

// The pointer really moves where the platform lets it: the one synthetic move that the warp
// onto the diagonal produces is skipped, any other move is taken.
class WarpingSurface : public TestSurface {
public:
    std::vector<POINT> warps;
    BOOL WarpPointer(int x, int y) override
    {
        // Only the target is noted. Returning TRUE tells the machine that the pointer moved, and
        // the test then has to send the resulting move itself.
        warps.push_back(POINT{x, y});
        return TRUE;
    }
};

TEST(MouseEditWarp, OnlyTheMoveAtTheWarpedPointIsSkipped)
{
    ScriptedPrompt prompt;
    CDravinelDoc doc;
    CDravinelViewState view;
    WarpingSurface surface;
    CMouseEditMachine m(&doc, &view, &surface);
    // No host is set and the surface's machine pointer stays null, so this case runs without
    // repaint requests and sends its events directly.
    doc.SetView(&view);
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iOrientation = 1;
    doc.m_iScale = 1000;
    doc.m_bNoLayoutRange = 1;
    auto* img = new CHImage;
    img->m_rcFrame = RECT{1000, 1000, 3000, 2000};
    doc.m_paFrames.Add(img);
    // Set by hand before OnSetCursor, which reads the point to test from here; the fixture's Press
    // does the same.
    view.m_ptDragCur = POINT{200, 150};
    m.OnSetCursor();
    m.OnLButtonDown(200, 150);
    m.OnLButtonUp(200, 150);
    view.m_ptDragCur = POINT{300, 200};
    m.OnSetCursor();
    ASSERT_EQ(view.m_iHandle, 3);
    m.OnLButtonDown(300, 200);
    m.OnMouseMove(340, 200);
    ASSERT_FALSE(surface.warps.empty());
    // The pointer at (340, 200) is off the 2 : 1 diagonal through (100, 100), and its projection
    // onto it is (332, 216). The machine asks for the pointer to be put there.
    const POINT w = surface.warps.back();
    EXPECT_EQ(w.x, 332);
    EXPECT_EQ(w.y, 216);
    EXPECT_TRUE(m.m_bSkipNextMove);
    // This is the move that a real warp would produce. It uses up the skip flag, so the move after
    // it counts again.
    m.OnMouseMove(w.x, w.y);
    EXPECT_FALSE(m.m_bSkipNextMove);
    m.OnMouseMove(320, 230);   // a real move after it is taken
    EXPECT_NE(view.m_ptDragCur.x, 332);
    m.OnLButtonUp(320, 230);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

} // namespace
