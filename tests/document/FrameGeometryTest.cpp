// Frame geometry: turned offsets and corners, the segment test, zoom conversions, effect
// extents, margin boxes, drawn bounds and the angle queries.
#include "DocumentFixture.h"

#include "document/FrameRotation.h"

namespace {

// An offset, the turn applied to it and the result wanted. The angle is in whole degrees, unlike
// the tenths of a degree that frames store.
struct OffsetCase {
    int x, y;
    double degrees;
    int wantX, wantY;
};

TEST(RotateOffsetTest, TurnsCounterclockwiseWithYDownAndRoundsHalfAway)
{
    const OffsetCase cases[] = {
        {10, 0, 90, 0, -10},
        {0, 10, 90, 10, 0},
        {10, 0, -90, 0, 10},
        {0, 10, 180, 0, -10},
        {3, 4, 0, 3, 4},
        {1, 0, 60, 1, -1},     // 0.5 and -0.866
        {-1, 0, 60, -1, 1},    // -0.5 rounds away from zero too
        {100, 0, 45, 71, -71},
    };
    for (const OffsetCase& c : cases) {
        // RotateOffset overwrites the offset it is given, so copies are passed and the case stays
        // intact for the failure text.
        int x = c.x, y = c.y;
        RotateOffset(TRUE, &x, &y, CString(), c.degrees);
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.y << " by " << c.degrees;
        EXPECT_EQ(y, c.wantY) << c.x << "," << c.y << " by " << c.degrees;
    }
}

TEST(RotateOffsetTest, ReadsLeftAndTopMarginGroupsWhenNotGiven)
{
    // With FALSE the incoming values are ignored, so the 99s must disappear. The first two groups
    // of five characters, 12 and a blank-padded 34, are the left and top margins, and a half turn
    // negates both.
    int x = 99, y = 99;
    RotateOffset(FALSE, &x, &y, "00012   34000560007", 180);
    EXPECT_EQ(x, -12);
    EXPECT_EQ(y, -34);
    RotateOffset(FALSE, &x, &y, "00", 90);   // groups missing read 0
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(RotateRectCornersTest, QuarterTurnsAndThePlainCase)
{
    // The corners come in the order top-left, top-right, bottom-right, bottom-left, and the first
    // is the pivot. A turn by 900 tenths sends the width of 100 upwards to y = -100 and the height
    // of 50 to the right.
    POINT p[4];
    RotateRectCorners(p, 0, 0, 100, 50, 900);
    EXPECT_EQ(p[0], (POINT{0, 0}));
    EXPECT_EQ(p[1], (POINT{0, -100}));
    EXPECT_EQ(p[2], (POINT{50, -100}));
    EXPECT_EQ(p[3], (POINT{50, 0}));

    // A negative angle turns clockwise: the width now runs down and the height to the left.
    RotateRectCorners(p, 0, 0, 100, 50, -900);
    EXPECT_EQ(p[1], (POINT{0, 100}));
    EXPECT_EQ(p[2], (POINT{-50, 100}));
    EXPECT_EQ(p[3], (POINT{-50, 0}));

    // Angle 0 keeps the exact corners, also of a rectangle given the wrong way round.
    RotateRectCorners(p, 10, 20, -5, 7, 0);
    EXPECT_EQ(p[1], (POINT{-5, 20}));
    EXPECT_EQ(p[2], (POINT{-5, 7}));
    EXPECT_EQ(p[3], (POINT{10, 7}));
}

// Two lines, each as x1, y1, x2, y2. They are not interchangeable: a crossing on an end of s can
// count, while one on an end of e does not, apart from the collinear case.
struct SegmentCase {
    int s[4];
    int e[4];
    BOOL want;
};

TEST(SegmentCrossesEdgeTest, CrossingMustLieStrictlyInsideTheEdge)
{
    // The diagonal from (0, 0) to (10, 10) meets x = 5 at y = 5. That is inside an edge from 0 to
    // 10 but is the very end of one from 5 to 10, hence TRUE and FALSE in the first two cases. In
    // the last case the segment reaches x = 0 at y = -10, inside -15 to 0.
    const SegmentCase cases[] = {
        {{0, 0, 10, 10}, {5, 0, 5, 10}, TRUE},
        {{0, 0, 10, 10}, {5, 5, 5, 10}, FALSE},     // on the edge's end
        {{10, 10, 0, 0}, {5, 10, 5, 0}, TRUE},      // either direction
        {{0, 0, 10, 10}, {11, 0, 11, 20}, FALSE},   // beyond the segment
        {{5, 2, 9, 2}, {5, 0, 5, 10}, TRUE},        // the segment's end on the edge line
        {{5, 0, 5, 4}, {5, 4, 5, 9}, TRUE},         // collinear, touching ends
        {{6, 0, 6, 4}, {5, 0, 5, 9}, FALSE},        // parallel elsewhere
        {{0, 0, 10, 10}, {0, 5, 10, 5}, TRUE},      // horizontal edge
        {{0, 0, 10, 10}, {0, 5, 5, 5}, FALSE},      // horizontal edge ending at the crossing
        {{-10, 0, 10, -20}, {0, -15, 0, 0}, TRUE},  // negative coordinates
    };
    for (const SegmentCase& c : cases)
        EXPECT_EQ(SegmentCrossesEdge(c.s[0], c.s[1], c.s[2], c.s[3], c.e[0], c.e[1], c.e[2],
                                     c.e[3]),
                  c.want)
            << c.s[0] << "," << c.s[1] << "-" << c.s[2] << "," << c.s[3] << " edge " << c.e[0]
            << "," << c.e[1] << "-" << c.e[2] << "," << c.e[3];
}

class FrameGeometryTest : public DocumentFixture {
protected:
    // A text frame with no decoration, or with the given codes.
    CHText* PlainText(int* pIndex, const RECT& rc = {100, 100, 500, 300})
    {
        *pIndex = AddText(rc);
        // The third field of the description is the angle in tenths of a degree, so this text
        // fixes the frame as unturned.
        Text(*pIndex)->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";   // unturned
        // Both are needed: the document's queries take the index, while tests change the frame
        // through the pointer.
        return Text(*pIndex);
    }
    // GetEffectExtents works from the values passed in and may leave them as they are, so they
    // start at 0 here to show only what the effects need.
    void Extents(int i, int* l, int* r, int* t, int* b)
    {
        *l = *r = *t = *b = 0;
        doc.GetEffectExtents(i, l, r, t, b, 0);
    }
};

TEST_F(FrameGeometryTest, ZoomConversionsRoundHalfAwayFromZero)
{
    // For client coordinates 1000 means ten document units to a pixel: 95 gives 9.5 and becomes
    // 10, 94 gives 9.4 and becomes 9.
    doc.m_iScale = 1000;
    RECT rc;
    doc.DocToClientRect(&rc, 0, 0, 95, 94);
    EXPECT_EQ(rc, (RECT{0, 0, 10, 9}));
    // Half a pixel is added before truncating, also below zero: -94 gives -9.4 + 0.5 = -8.9, so
    // -8, and -15 gives exactly -1.
    doc.DocToClientRect(&rc, -95, -94, -15, -16);
    EXPECT_EQ(rc, (RECT{-9, -8, -1, -1}));
    view.m_ptScrollOrg = {3, 4};
    doc.DocToClientRect(&rc, 0, 0, 95, 94);
    // The scroll origin is in pixels and comes off after scaling: 10 - 3 = 7 and 9 - 4 = 5.
    EXPECT_EQ(rc, (RECT{-3, -4, 7, 5}));

    // The screen conversions divide the scale by 1000, not by 100 as the client form does: 1000 *
    // 0.126 = 126, and back again below. Mixing up the two forms is off by a factor of ten.
    doc.m_iScale = 126;
    doc.ScreenToDocRect(&rc, 1000, -5, 4, -4);
    EXPECT_EQ(rc, (RECT{126, -1, 1, -1}));   // -0.63 and 0.504 and -0.504
    doc.DocToScreenRect(&rc, 126, 63, -63, 0);
    EXPECT_EQ(rc, (RECT{1000, 500, -500, 0}));

    // The scrolled form adds 0.5 and truncates, as the page view always did.
    doc.m_iScale = 1000;
    // The arguments 1 and 2 are the scroll offsets taken off x and y: 15 gives 2 - 1 = 1, and -15
    // gives -1 - 2 = -3.
    doc.DocToScrolledRect(&rc, 0, 15, -15, 25, -25, 1, 2, 0);
    EXPECT_EQ(rc, (RECT{1, -3, 2, -4}));
}

TEST_F(FrameGeometryTest, TextEffectExtentsFromBackgroundUnderlineAndOutline)
{
    int i;
    CHText* f = PlainText(&i);
    f->m_bBack = 1;
    f->m_iBackCode = 3000;         // gap 3: 30 on every side
    f->m_bUnderline = 1;
    f->m_iUnderlineCode = 1002;    // thickness 2, distance 1, below
    int l, r, t, b;
    Extents(i, &l, &r, &t, &b);
    EXPECT_EQ(l, 30);
    EXPECT_EQ(r, 30);
    EXPECT_EQ(t, 30);
    // The underline alone would reach 10 + 10 = 20 below. The larger reach counts and the two are
    // not added, so the background's 30 stays.
    EXPECT_EQ(b, 30);

    f->m_iUnderlineCode = 4002;    // distance 4: 10 + 40 below
    Extents(i, &l, &r, &t, &b);
    EXPECT_EQ(b, 50);
    // The underline lies below, so only the background reaches up here.
    EXPECT_EQ(t, 30);

    // The leading digit picks the side: none is below, 1 above and 2 both, so the 50 now appears
    // at the top too.
    f->m_iUnderlineCode = 2004002;  // both sides
    Extents(i, &l, &r, &t, &b);
    EXPECT_EQ(t, 50);
    EXPECT_EQ(b, 50);

    f->m_bOutline = 1;
    f->m_iOutlineCode = 7005;      // (5 + 7) * 5 = 60 on every side
    Extents(i, &l, &r, &t, &b);
    EXPECT_EQ(l, 60);
    // The outline's 60 replaces the underline's 50, again the larger value and not the sum.
    EXPECT_EQ(b, 60);
}

TEST_F(FrameGeometryTest, VerticalTextPutsTheUnderlineReachOnTheRight)
{
    int i;
    // No direction is set, so the shape decides: 100 by 400 counts as vertical, and "below" the
    // text becomes its right side.
    CHText* f = PlainText(&i, {0, 0, 100, 400});   // automatic direction, taller than wide
    f->m_bUnderline = 1;
    f->m_iUnderlineCode = 4002;
    int l, r, t, b;
    Extents(i, &l, &r, &t, &b);
    EXPECT_EQ(r, 50);
    EXPECT_EQ(l, 0);
    // The underline runs from top to bottom here and reaches 10 past each end. The side away from
    // it stays 0.
    EXPECT_EQ(t, 10);
    EXPECT_EQ(b, 10);

    f->m_iUnderlineCode = 1004002;   // above / left
    Extents(i, &l, &r, &t, &b);
    EXPECT_EQ(l, 50);
    EXPECT_EQ(r, 0);

    // The fixed layout overrides the tall shape: the 50 goes back to the bottom and the 10 past
    // the end of the line to the right.
    f->m_iTextLayout = 1;            // forced horizontal
    f->m_iUnderlineCode = 4002;
    Extents(i, &l, &r, &t, &b);
    EXPECT_EQ(b, 50);
    EXPECT_EQ(r, 10);
}

TEST_F(FrameGeometryTest, ShownMarginsAndFrameLineMakeTheBase)
{
    int i;
    CHText* f = PlainText(&i);
    f->m_strMargins = "00010000200003000040";
    // A base that no margin or effect produces, so it is clear whether the call kept or replaced
    // it.
    int l = 7, r = 7, t = 7, b = 7;
    doc.GetEffectExtents(i, &l, &r, &t, &b, 0);
    EXPECT_EQ(l, 7);   // margins not shown: the caller's base stays
    EXPECT_EQ(b, 7);

    f->m_bLine = 1;
    f->m_iLineCode = 103;   // mod 100 = 3: 15 more on every side
    l = r = t = b = 7;
    doc.GetEffectExtents(i, &l, &r, &t, &b, 0);
    // Turning the frame line on also makes the margins shown. They replace the base of 7, and the
    // line adds 15 to each: 10 + 15, 20 + 15, 30 + 15 and 40 + 15.
    EXPECT_EQ(l, 25);
    EXPECT_EQ(t, 35);
    EXPECT_EQ(r, 45);
    EXPECT_EQ(b, 55);

    RECT rc;
    // TRUE grows the rectangle by the margins alone: 100 - 10, 100 - 20, 500 + 30 and 300 + 40.
    // FALSE below adds the line's 15 on every side as well.
    doc.GetMarginRect(&rc, 0, i, TRUE, 0, 0, 0, 0);
    EXPECT_EQ(rc, (RECT{90, 80, 530, 340}));
    doc.GetMarginRect(&rc, 0, i, FALSE, 0, 0, 0, 0);
    EXPECT_EQ(rc, (RECT{75, 65, 545, 355}));
    // Without a frame the four coordinates passed in come back unchanged.
    doc.GetMarginRect(&rc, 0, -1, FALSE, 1, 2, 3, 4);
    EXPECT_EQ(rc, (RECT{1, 2, 3, 4}));

    int w, h, hm, vm;
    doc.GetFrameBoxRect(&rc, i, FALSE, &w, &h, &hm, &vm, 0, 0);
    // The size is the frame plus its margins, 400 + 40 and 200 + 60, and the margin sums come back
    // separately.
    EXPECT_EQ(w, 440);
    EXPECT_EQ(h, 260);
    EXPECT_EQ(hm, 40);
    EXPECT_EQ(vm, 60);
    // With TRUE the box includes the frame line, so the width is 545 - 75 = 470, and the separate
    // margin sum is 0.
    doc.GetFrameBoxRect(&rc, i, TRUE, &w, &h, &hm, &vm, 0, 0);
    EXPECT_EQ(rc, (RECT{75, 65, 545, 355}));
    EXPECT_EQ(w, 470);
    EXPECT_EQ(hm, 0);
}

TEST_F(FrameGeometryTest, NegativeMarginsNeverShrinkTheBox)
{
    int i;
    CHText* f = PlainText(&i);
    // This flag shows the margins without a fill or line. The unchanged rectangle below therefore
    // comes from counting -20 as 0, not from hidden margins.
    f->m_bWithMargins = 1;
    f->m_strMargins = "  -20  -20  -20  -20";
    RECT rc;
    doc.GetMarginRect(&rc, 0, i, TRUE, 0, 0, 0, 0);
    EXPECT_EQ(rc, (RECT{100, 100, 500, 300}));
}

TEST_F(FrameGeometryTest, ImageBorderAndArrowExtents)
{
    const int img = AddImage({0, 0, 100, 100});
    Image(img)->m_iLineCode = 31;   // border on, thickness 3: 30
    const int arrow = AddArrow();
    int l = 5, r = 6, t = 7, b = 8;
    doc.GetEffectExtents(img, &l, &r, &t, &b, 0);
    // Four sides of 30. The incoming values, 26 in all, are replaced and not added to.
    EXPECT_EQ(l + r + t + b, 120);
    l = 5, r = 6, t = 7, b = 8;
    doc.GetEffectExtents(arrow, &l, &r, &t, &b, 0);
    // An arrow has no extents of its own, so the caller's values pass through.
    EXPECT_EQ(l, 5);
    EXPECT_EQ(b, 8);
    EXPECT_THROW(doc.GetEffectExtents(5, &l, &r, &t, &b, 0), InvalidArgument);
    EXPECT_THROW(doc.GetEffectExtents(-1, &l, &r, &t, &b, 0), InvalidArgument);

    RECT rc;
    POINT pts[4];
    BOOL rotated = FALSE;
    doc.GetFrameBounds(&rc, FALSE, img, pts, nullptr, nullptr, &rotated, 0, 0);
    EXPECT_EQ(rc, (RECT{-30, -30, 130, 130}));
    EXPECT_FALSE(rotated);
    EXPECT_EQ(pts[2], (POINT{130, 130}));
}

TEST_F(FrameGeometryTest, TurnedImageBoundsIncludeTheBorder)
{
    const int img = AddImage({0, 0, 200, 100});
    Image(img)->m_iLineCode = 11;    // border 10
    // The border's (10, 10) is turned with the image: by 90 degrees it becomes (10, -10), and
    // taking that from the corner (0, 0) gives the pivot (-10, 10). From there the width of 220
    // reaches up to -210 and the height of 120 right to 110.
    Image(img)->m_iAngle = 900;      // turned left: extends upwards from the top-left
    RECT rc;
    POINT pts[4];
    BOOL rotated = FALSE;
    int angle = 0, kind = 0;
    doc.GetFrameBounds(&rc, FALSE, img, pts, &angle, &kind, &rotated, 0, 0);
    EXPECT_TRUE(rotated);
    EXPECT_EQ(angle, 900);
    EXPECT_EQ(kind, 2);
    // Box 220 x 120 turned about (-10, 10): x from -10 to 110, y from -210 to 10.
    EXPECT_EQ(rc, (RECT{-10, -210, 110, 10}));
}

TEST_F(FrameGeometryTest, TurnedTextBoundsAndClientConversion)
{
    int i;
    CHText* f = PlainText(&i, {1000, 1000, 1400, 1200});
    f->m_strFontSpec = "0@0@900@0@400";
    RECT rc;
    POINT pts[4];
    BOOL rotated = FALSE;
    // The angle and kind outputs are optional and may be null.
    doc.GetFrameBounds(&rc, FALSE, i, pts, nullptr, nullptr, &rotated, 0, 0);
    EXPECT_TRUE(rotated);
    EXPECT_EQ(pts[0], (POINT{1000, 1000}));
    // There is no decoration, so the pivot is the text corner itself; the width of 400 runs up
    // from 1000 to 600.
    EXPECT_EQ(pts[1], (POINT{1000, 600}));
    EXPECT_EQ(pts[2], (POINT{1200, 600}));
    EXPECT_EQ(rc, (RECT{1000, 600, 1200, 1000}));

    doc.m_iScale = 1000;
    // TRUE asks for client coordinates: 1000 / 10 - 10 = 90 and 600 / 10 - 20 = 40, the last two
    // arguments being the scroll offsets.
    doc.GetFrameBounds(&rc, TRUE, i, pts, nullptr, nullptr, &rotated, 10, 20);
    EXPECT_EQ(pts[1], (POINT{90, 40}));
    EXPECT_EQ(rc, (RECT{90, 40, 110, 80}));

    // An unturned frame can be asked for its turned path; -1 gives an empty rectangle.
    f->m_strFontSpec = "0@0@0@0@400";
    // The flag is read as well as written, so it must be set before the call.
    rotated = TRUE;
    doc.GetFrameBounds(&rc, FALSE, i, pts, nullptr, nullptr, &rotated, 0, 0);
    EXPECT_EQ(rc, (RECT{1000, 1000, 1400, 1200}));
    doc.GetFrameBounds(&rc, FALSE, -1, pts, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(rc, (RECT{}));
}

TEST_F(FrameGeometryTest, TurnedTextKeepsItsTextRectangleCornerAsPivot)
{
    // The drawn box of a turned frame starts at the text rectangle's corner less the turned
    // (left, top) extents, whichever way it is computed.
    int i;
    CHText* f = PlainText(&i, {1000, 1000, 1400, 1200});
    f->m_strFontSpec = "0@0@-450@0@400";
    f->m_bBack = 1;
    f->m_iBackCode = 2000;   // 20 all round
    // GetRotatedExtent takes no index and reads the effects from the selected frame.
    Select(i);
    POINT viaBounds[4], viaExtent[4];
    RECT rc;
    doc.GetFrameBounds(&rc, FALSE, i, viaBounds, nullptr, nullptr, nullptr, 0, 0);
    doc.GetRotatedExtent(viaExtent, -450, FALSE, TRUE, 1000, 1000, 1400, 1200);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(viaBounds[k], viaExtent[k]) << k;
    // The extents (20, 20) turned by -45 degrees become (0, 28), so the first corner is (1000,
    // 972). RotateOffset takes whole degrees where the call above takes -450 tenths.
    int dx = 20, dy = 20;
    RotateOffset(TRUE, &dx, &dy, CString(), -45);
    EXPECT_EQ(viaExtent[0], (POINT{1000 - dx, 1000 - dy}));
}

TEST_F(FrameGeometryTest, RotatedExtentGrowsByTheBufferMargins)
{
    int i;
    PlainText(&i, {100, 100, 500, 300});
    Select(i);
    // The margins are set in the document's buffer and not in the frame, which shows where the
    // growth comes from. The first flag of the call switches it on.
    doc.m_strMargins = "00010000200003000040";
    POINT p[4];
    doc.GetRotatedExtent(p, 0, TRUE, FALSE, 100, 100, 500, 300);
    EXPECT_EQ(p[0], (POINT{90, 80}));
    EXPECT_EQ(p[2], (POINT{530, 340}));
    doc.GetRotatedExtent(p, 900, TRUE, FALSE, 100, 100, 500, 300);
    EXPECT_EQ(p[0], (POINT{80, 110}));      // (10, 20) turned by 90 degrees is (20, -10)
    EXPECT_EQ(p[1], (POINT{80, -330}));     // width 440 upwards
    EXPECT_EQ(p[3], (POINT{340, 110}));     // height 260 to the right

    // Unturned, the corners are exact, also for a rectangle given the wrong way round.
    doc.GetRotatedExtent(p, 0, FALSE, FALSE, 10, 10, 5, 5);
    EXPECT_EQ(p[2], (POINT{5, 5}));
    doc.m_iCurFrame = -1;   // no selected frame: no growth
    doc.GetRotatedExtent(p, 0, TRUE, TRUE, 100, 100, 500, 300);
    EXPECT_EQ(p[0], (POINT{100, 100}));
}

TEST_F(FrameGeometryTest, ArrowOnAQuarterTurnUsesItsStoredBox)
{
    const int a = AddArrow({300, 300}, 400, 200);
    Arrow(a)->m_iAngle = -900;
    // On a quarter turn this box is returned as stored and the frame does not count as rotated.
    Arrow(a)->m_rcFrame = {300, 200, 700, 400};
    RECT rc;
    BOOL rotated = FALSE;
    doc.GetFrameBounds(&rc, FALSE, a, nullptr, nullptr, nullptr, &rotated, 0, 0);
    EXPECT_EQ(rc, (RECT{300, 200, 700, 400}));
    EXPECT_FALSE(rotated);

    // Between quarter turns the bounds come from the tip, length and width. The stored box starts
    // at x = 300, so a smaller left edge shows that it was not used.
    Arrow(a)->m_iAngle = 450;
    doc.GetFrameBounds(&rc, FALSE, a, nullptr, nullptr, nullptr, &rotated, 0, 0);
    EXPECT_TRUE(rotated);
    EXPECT_LT(rc.left, 300);   // pointing up-left: the back lies to the lower left
    EXPECT_GT(rc.bottom, 300);
}

TEST_F(FrameGeometryTest, AngleQueries)
{
    int t;
    CHText* f = PlainText(&t);
    f->m_strFontSpec = "0@0@300@0@400";
    const int img = AddImage();
    Image(img)->m_iAngle = -450;
    const int arrow = AddArrow();
    Arrow(arrow)->m_iAngle = 900;

    // Starts at a value the query must overwrite: it writes 0 even when it returns FALSE.
    int angle = -1;
    EXPECT_FALSE(doc.GetBufferAngle(&angle));   // nothing selected
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(doc.GetBufferAngleNegated(), 0);

    Select(t);
    EXPECT_TRUE(doc.GetBufferAngle(&angle));
    EXPECT_EQ(angle, 300);
    EXPECT_EQ(doc.GetBufferAngleNegated(), -300);
    Select(img);
    EXPECT_TRUE(doc.GetBufferAngle(&angle));
    EXPECT_EQ(doc.GetBufferAngleNegated(), 450);
    Select(arrow);
    EXPECT_FALSE(doc.GetBufferAngle(&angle));   // a quarter turn counts as unturned
    // The angle is delivered although the result is FALSE, so the result tells whether to treat
    // the frame as turned, not whether the angle is valid.
    EXPECT_EQ(angle, 900);
    // For an arrow the negated angle is brought up by a full turn, -900 + 3600 = 2700, while the
    // text's -300 above stays negative.
    EXPECT_EQ(doc.GetBufferAngleNegated(), 2700);
    doc.m_iAngle = 0;
    // Zero stays 0 and does not become a full turn of 3600.
    EXPECT_EQ(doc.GetBufferAngleNegated(), 0);
    doc.m_iAngle = -900;
    EXPECT_EQ(doc.GetBufferAngleNegated(), 900);

    // Here -1 stands for no frame and gives 0, while 3 is past the three frames and throws.
    EXPECT_EQ(doc.GetFrameAngle(-1), 0);
    EXPECT_EQ(doc.GetFrameAngle(t), 300);
    EXPECT_EQ(doc.GetFrameAngle(img), -450);
    EXPECT_THROW(doc.GetFrameAngle(3), InvalidArgument);

    // A description too short to hold an angle reads as unturned.
    f->m_strFontSpec = "100@0";
    EXPECT_EQ(doc.GetFrameAngle(t), 0);
}

TEST_F(FrameGeometryTest, PivotStaysWhileTurningAboutTheCentre)
{
    const int img = AddImage({1000, 1000, 1400, 1200});
    view.m_iCornerAngle = 0;
    POINT before[4], after[4];
    // The same rectangle is taken once unturned and once turned by 90 degrees. Comparing the
    // midpoints of opposite corners checks the centre without naming where each corner goes.
    doc.GetRotatedCorners(img, before, 1000, 1000, 1400, 1200, TRUE, 0, TRUE, FALSE, TRUE);
    doc.GetRotatedCorners(img, after, 1000, 1000, 1400, 1200, TRUE, 900, TRUE, FALSE, TRUE);
    EXPECT_EQ((before[0].x + before[2].x) / 2, (after[0].x + after[2].x) / 2);
    EXPECT_EQ((before[0].y + before[2].y) / 2, (after[0].y + after[2].y) / 2);

    // Option 1 moves the pivot to the top-left corner, so now the first corner must stay and the
    // centre may move.
    view.m_iRotateOptions = 1;   // top-left pivot
    doc.GetRotatedCorners(img, after, 1000, 1000, 1400, 1200, TRUE, 900, TRUE, FALSE, TRUE);
    EXPECT_EQ(after[0], before[0]);

    int t;
    PlainText(&t, {1000, 1000, 1400, 1200});
    view.m_iRotateOptions = 0;
    doc.GetRotatedCorners(t, before, 1000, 1000, 1400, 1200, TRUE, 0, TRUE, FALSE, FALSE);
    doc.GetRotatedCorners(t, after, 1000, 1000, 1400, 1200, TRUE, -1350, TRUE, FALSE, FALSE);
    // At 135 degrees the corners fall between whole coordinates, so the centre may shift by 1 from
    // rounding.
    EXPECT_NEAR((before[0].x + before[2].x) / 2, (after[0].x + after[2].x) / 2, 1);
    EXPECT_NEAR((before[0].y + before[2].y) / 2, (after[0].y + after[2].y) / 2, 1);
}

} // namespace
