// The device context: mapping, pens and brushes, exclusive-or drawing, clipping, saved states
// and paths, checked on the pixels of small images and on recorded calls.
#include "platform/gui/DeviceContext.h"
#include "platform/gui/RecordingDC.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Checks drawing by painting on a white image through a CDC and reading single pixels back, so
// white in an expectation mostly means that nothing was drawn there. The context usually lives in
// an inner block that ends before the image is read. Where only arithmetic, state or the sequence
// of calls matters, a RecordingDC stands in and no image is needed. No test shares state with
// another. Tests that zoom set the mapping mode first and the extents after it, because extents
// given in text mode have no effect.
QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Masks off the alpha byte, so expectations are written 0xRRGGBB. This is the reverse byte order
// of the RGB() values handed to the context: RGB(255, 0, 0) is the number 255 there but reads back
// here as 0xFF0000.
QRgb Rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Something painted in white is not counted, so a result of 0 proves an untouched picture only
// when the colours used are not white.
int CountNonWhite(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Rgb(image, x, y) != 0xFFFFFF)
                ++n;
    return n;
}

} // namespace

TEST(DeviceContextMapping, ZoomMappingRoundTripsAndMatchesTransform)
{
    RecordingDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2000, 2000);     // 50 %
    dc.SetViewportExt(1000, 1000);
    // Logical (100,-40) now lands on device (7,3), and other points scale by 1000/2000 around it:
    // (300,160) lies 200 further each way, so it becomes 100 + 7 and 100 + 3, which is (107,103).
    dc.SetWindowOrg(100, -40);
    dc.SetViewportOrg(7, 3);

    struct Case { POINT lp; POINT dp; };
    const Case cases[] = {
        {{100, -40}, {7, 3}},
        {{300, 160}, {107, 103}},
        {{-100, -240}, {-93, -97}},
        {{101, -39}, {8, 4}},        // half a pixel rounds away from zero
    };
    for (const Case& c : cases) {
        POINT p = c.lp;
        dc.LPtoDP(&p);
        EXPECT_EQ(p, c.dp) << c.lp.x << "," << c.lp.y;
        // The transform is allowed to differ by the half pixel that LPtoDP rounds: for (101,-39)
        // it may give 7.5 and 3.5 where the point becomes (8,4).
        const QPointF m = dc.Mapping().map(QPointF(c.lp.x, c.lp.y));
        EXPECT_NEAR(m.x(), c.dp.x, 0.5001);
        EXPECT_NEAR(m.y(), c.dp.y, 0.5001);
    }
    for (const Case& c : cases) {
        // Device (8,4) goes back to (102,-38) and not to (101,-39), since one device pixel spans
        // two logical units.
        if (c.lp.x % 2)
            continue;   // odd logical values are not reachable back at 50 %
        POINT p = c.dp;
        dc.DPtoLP(&p);
        EXPECT_EQ(p, c.lp);
    }
}

TEST(DeviceContextMapping, ExtentsAreIgnoredOutsideTheScalableModesAndResetByTextMode)
{
    RecordingDC dc;
    dc.SetWindowExt(2000, 2000);
    POINT p{100, 100};
    dc.LPtoDP(&p);
    EXPECT_EQ(p, (POINT{100, 100}));

    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(500, 500);
    dc.SetViewportExt(1000, 1000);
    p = POINT{100, 100};
    dc.LPtoDP(&p);
    EXPECT_EQ(p, (POINT{200, 200}));

    // The mode change alone brings back one to one; the extents of the 200 % zoom are not reset by
    // hand.
    dc.SetMapMode(MM_TEXT);
    p = POINT{100, 100};
    dc.LPtoDP(&p);
    EXPECT_EQ(p, (POINT{100, 100}));
}

TEST(DeviceContextObjects, SelectObjectHandsBackThePreviousAndStockObjectsStart)
{
    RecordingDC dc;
    CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    // The context starts with a stock pen and not with null, so the pointer handed back can later
    // be selected again to take a local pen out.
    CPen* first = dc.SelectObject(&red);
    EXPECT_EQ(first, GetStockObject(BLACK_PEN));
    CPen blue(PS_DOT, 1, RGB(0, 0, 255));
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.SelectObject(first), &blue);

    CBrush brush(RGB(1, 2, 3));
    EXPECT_EQ(dc.SelectObject(&brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), &brush);
    EXPECT_EQ(dc.GetCurrentBrush(), GetStockObject(NULL_BRUSH));

    // A pen destroyed while selected does not change what is drawn: the context keeps a copy.
    {
        CPen temp(PS_SOLID, 9, RGB(9, 9, 9));
        dc.SelectObject(&temp);
    }
    dc.SelectObject(first);
    const auto pens = dc.CallsNamed("SelectPen");
    // Five pens have been selected by now: red, blue, first, temp and first again. The assertion
    // guards the index below, and entry 0 being red shows that the pen a context starts with is
    // not recorded as a selection.
    ASSERT_GE(pens.size(), 4u);
    EXPECT_EQ(pens[0].args, (std::vector<int>{PS_SOLID, 3, int(RGB(255, 0, 0))}));
}

TEST(DeviceContextPens, WidthsScaleWithTheMappingButNeverFallBelowOnePixel)
{
    // At 10 % a pen of 3 logical units would be 0.3 pixels wide: it still draws one pixel.
    QImage image = WhiteImage(40, 40);
    {
        CDC dc(&image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(10000, 10000);
        dc.SetViewportExt(1000, 1000);
        CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
        dc.SelectObject(&pen);
        dc.MoveTo(0, 100);
        dc.LineTo(300, 100);   // device y 10, x 0..30
    }
    int drawn = 0;
    for (int x = 0; x < 40; ++x)
        if (Rgb(image, x, 10) == 0)
            ++drawn;
    // The line covers x 0 to 29, its end at 30 being left out; one pixel of slack is allowed. The
    // white rows 9 and 11 show that the pen was raised to one pixel and no further.
    EXPECT_GE(drawn, 29);
    EXPECT_EQ(Rgb(image, 5, 9), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 5, 11), 0xFFFFFFu);

    // At 200 % a pen of 3 logical units is 6 pixels wide.
    QImage wide = WhiteImage(60, 60);
    {
        CDC dc(&wide);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(500, 500);
        dc.SetViewportExt(1000, 1000);
        CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
        dc.SelectObject(&pen);
        dc.MoveTo(5, 15);
        dc.LineTo(25, 15);     // device y 30, x 10..50
    }
    // Counted down column 30, the middle of the line, where the shape of its ends plays no part.
    // Rows 20 to 39 leave room on both sides of row 30 for a pen that is too wide to show up.
    int column = 0;
    for (int y = 20; y < 40; ++y)
        if (Rgb(wide, 30, y) == 0)
            ++column;
    EXPECT_EQ(column, 6);
}

TEST(DeviceContextPens, DottedPenLeavesGapsAndNullPenDrawsNothing)
{
    QImage image = WhiteImage(60, 10);
    {
        CDC dc(&image);
        // In the opaque mode a dotted pen's gaps are painted in the background colour; transparent
        // leaves the picture showing through them.
        dc.SetBkMode(TRANSPARENT);
        CPen dot(PS_DOT, 1, RGB(0, 0, 0));
        dc.SelectObject(&dot);
        dc.MoveTo(0, 2);
        dc.LineTo(60, 2);
        CPen none(PS_NULL, 1, 0);
        dc.SelectObject(&none);
        dc.MoveTo(0, 6);
        dc.LineTo(60, 6);
    }
    int on = 0, off = 0;
    for (int x = 0; x < 59; ++x)
        (Rgb(image, x, 2) == 0 ? on : off)++;
    // The bounds ask for a fair share of dots and gaps among the 59 pixels without fixing the
    // length of a dot.
    EXPECT_GT(on, 20);
    EXPECT_GT(off, 20);
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(Rgb(image, x, 6), 0xFFFFFFu);
}

TEST(DeviceContextXor, DrawingAMarkTwiceErasesIt)
{
    QImage image = WhiteImage(80, 80);
    {
        CDC page(&image);
        page.FillSolidRect(10, 10, 30, 30, RGB(30, 120, 200));   // something to draw over
    }
    const QImage before = image.copy();
    // Both modes undo themselves when repeated. On white, R2_XORPEN with the pen (200,200,25)
    // gives (55,55,230), and R2_NOTXORPEN gives the inverse of that, the pen's own colour. The
    // second mode starts from the picture the first one has restored.
    for (int rop : {R2_XORPEN, R2_NOTXORPEN}) {
        for (int pass = 0; pass < 2; ++pass) {
            // A new context for each pass: the mark has to vanish through the pixels alone, with
            // nothing remembered from the first drawing.
            CDC dc(&image);
            dc.SetROP2(rop);
            CPen pen(PS_SOLID, 3, RGB(200, 200, 25));
            dc.SelectObject(&pen);
            dc.SelectStockObject(NULL_BRUSH);
            const POINT quad[5] = {{5, 5}, {60, 12}, {70, 70}, {12, 55}, {5, 5}};
            dc.Polyline(quad, 5);
            dc.Ellipse(20, 20, 31, 31);
            if (pass == 0) {
                EXPECT_NE(image, before) << "rop " << rop << " drew nothing";
                // Each pixel is hit once per figure: the corners where segments meet, the
                // closing corner included, show the mark instead of cancelling out.
                for (const POINT& corner : {quad[0], quad[1], quad[2], quad[3]})
                    EXPECT_NE(Rgb(image, corner.x, corner.y), Rgb(before, corner.x, corner.y))
                        << "rop " << rop << " corner " << corner.x << "," << corner.y;
            }
        }
        // The whole picture is compared, not just the figures, so a stray pixel anywhere is found.
        // The assertion ends the test at the first difference, before the other mode runs on a
        // spoiled picture.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(Rgb(image, x, y), Rgb(before, x, y)) << "rop " << rop << " at " << x << "," << y;
    }
}

TEST(DeviceContextXor, DrawnBoundsCoverTheMark)
{
    QImage image = WhiteImage(100, 100);
    CDC dc(&image);
    dc.SetROP2(R2_XORPEN);
    CPen pen(PS_SOLID, 3, RGB(255, 255, 255));
    dc.SelectObject(&pen);
    dc.MoveTo(20, 30);
    dc.LineTo(60, 30);
    const RECT rc = dc.TakeDrawnBounds();
    // A pen of 3 around row 30 reaches rows 29 to 31, and the bounds must leave at least a little
    // more than that. Larger bounds pass too; only ones that are too small would leave part of a
    // mark behind.
    EXPECT_LE(rc.left, 18);
    EXPECT_GE(rc.right, 62);
    EXPECT_LE(rc.top, 28);
    EXPECT_GE(rc.bottom, 32);
    // Taking the bounds also empties them, so a second call with no drawing in between yields an
    // empty rectangle.
    EXPECT_TRUE(dc.TakeDrawnBounds().IsRectEmpty());
}

TEST(DeviceContextClip, ClipRectanglesAndRegionsLimitDrawingAndRestoreWithTheState)
{
    QImage image = WhiteImage(100, 100);
    {
        CDC dc(&image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(500, 500);      // 200 %: the logical clip rectangle doubles
        dc.SetViewportExt(1000, 1000);
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(10, 10, 20, 20);          // device 20..40
        dc.FillSolidRect(0, 0, 50, 50, RGB(255, 0, 0));
        // Drops the clip but not the zoom, because the mapping was set before SaveDC. The later
        // fills are therefore still doubled.
        dc.RestoreDC(saved);
        CRgn rgn;
        rgn.CreateRectRgn(60, 60, 70, 70);              // device units
        // Region coordinates are not scaled by the mapping. The fill that follows spans device 0
        // to 100, the whole image, so the region alone confines the blue to 60..69.
        dc.SelectClipRgn(&rgn);
        dc.FillSolidRect(0, 0, 50, 50, RGB(0, 0, 255));
        dc.SelectClipRgn(nullptr);
        dc.FillSolidRect(45, 0, 5, 5, RGB(0, 255, 0));  // device 90..100, no clip
    }
    EXPECT_EQ(Rgb(image, 20, 20), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 39, 39), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 40, 40), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 19, 30), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 60, 60), 0x0000FFu);
    EXPECT_EQ(Rgb(image, 69, 69), 0x0000FFu);
    EXPECT_EQ(Rgb(image, 70, 65), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 59, 65), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 95, 5), 0x00FF00u);
}

TEST(DeviceContextClip, ClipBoxIsLogical)
{
    RecordingDC dc(96, false, 400, 300);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2000, 2000);
    dc.SetViewportExt(1000, 1000);
    RECT box;
    dc.GetClipBox(&box);
    // 400 x 300 device pixels at 50 % are 800 x 600 logical units.
    EXPECT_EQ(box, (RECT{0, 0, 800, 600}));
    dc.IntersectClipRect(100, 100, 300, 200);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, (RECT{100, 100, 300, 200}));
}

TEST(DeviceContextStates, RestoreBringsBackObjectsColoursAndMapping)
{
    RecordingDC dc;
    CPen pen(PS_SOLID, 2, 255);
    dc.SelectObject(&pen);
    dc.SetTextColor(RGB(1, 2, 3));
    const int first = dc.SaveDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2000, 2000);
    dc.SetViewportExt(1000, 1000);
    dc.SetTextColor(RGB(9, 9, 9));
    dc.SelectStockObject(NULL_PEN);
    dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    // -1 undoes only the latest SaveDC: the background mode returns to opaque, while the mapping
    // set between the two saves stays.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    // The restored pen is the caller's own object, compared by address, so the pen has to outlive
    // the saved state.
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_FALSE(dc.RestoreDC(first));   // already popped
}

TEST(DeviceContextShapes, RectangleKeepsItsRightAndBottomEdgesOutside)
{
    QImage image = WhiteImage(30, 30);
    {
        CDC dc(&image);
        CBrush brush(RGB(0, 255, 0));
        dc.SelectObject(&brush);
        dc.Rectangle(5, 5, 15, 12);
    }
    EXPECT_EQ(Rgb(image, 5, 5), 0u);          // outline
    // Rectangle(5, 5, 15, 12) covers x 5 to 14 and y 5 to 11, with the starting black pen drawn
    // inside those limits.
    EXPECT_EQ(Rgb(image, 14, 11), 0u);        // last pixels of the outline
    EXPECT_EQ(Rgb(image, 15, 8), 0xFFFFFFu);  // right edge outside
    EXPECT_EQ(Rgb(image, 8, 12), 0xFFFFFFu);  // bottom edge outside
    EXPECT_EQ(Rgb(image, 9, 8), 0x00FF00u);   // filled inside
}

TEST(DeviceContextShapes, PolygonFillsWithTheBrushAndOutlinesWithThePen)
{
    QImage image = WhiteImage(40, 40);
    {
        CDC dc(&image);
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CBrush brush(RGB(0, 0, 255));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        const POINT tri[3] = {{2, 2}, {36, 2}, {2, 36}};
        dc.Polygon(tri, 3);
    }
    // The slanted side runs where x + y is 38: (10,10) with 20 lies inside and (30,30) with 60
    // outside, while (20,2) is on the top edge.
    EXPECT_EQ(Rgb(image, 10, 10), 0x0000FFu);
    EXPECT_EQ(Rgb(image, 20, 2), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 30, 30), 0xFFFFFFu);
}

TEST(DeviceContextPaths, PathFillsThenStrokesAndNothingIsDrawnWhileRecording)
{
    QImage image = WhiteImage(40, 40);
    {
        CDC dc(&image);
        CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
        CBrush brush(RGB(0, 0, 255));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.BeginPath();
        dc.Rectangle(8, 8, 32, 32);
        dc.EndPath();
        // Read while the context is still open, between EndPath and the painting call, to show
        // that neither Rectangle nor EndPath has drawn.
        EXPECT_EQ(CountNonWhite(image), 0);
        dc.StrokeAndFillPath();
        EXPECT_FALSE(dc.FillPath());   // the path is used up
    }
    EXPECT_EQ(Rgb(image, 20, 20), 0x0000FFu);
    EXPECT_EQ(Rgb(image, 8, 20), 0xFF0000u);   // the stroke lies over the fill's edge
    EXPECT_EQ(Rgb(image, 2, 2), 0xFFFFFFu);
}

TEST(DeviceContextRecording, CallsCarryTheirCoordinates)
{
    RecordingDC dc;
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    const POINT pts[3] = {{0, 0}, {10, 0}, {0, 10}};
    dc.Polygon(pts, 3);
    dc.FillSolidRect(5, 6, 7, 8, RGB(1, 0, 0));
    // The fill is recorded by its edges, not its size: 5 + 7 is 12 and 6 + 8 is 14. Its colour is
    // set as background first, which adds a call of its own to the list.
    EXPECT_EQ(dc.CallTexts(), (QStringList{"MoveTo(1,2)", "LineTo(3,4)", "Polygon(0,0,10,0,0,10)",
                                           "SetBkColor(1)", "FillSolidRect(5,6,12,14,1)"}));
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 0, 0));   // FillSolidRect leaves its colour as background
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_FALSE(dc.IsPrinting());
}

TEST(DeviceContextShapes, LinesLeaveOutTheirLastPixel)
{
    QImage image = WhiteImage(20, 20);
    {
        CDC dc(&image);
        dc.MoveTo(2, 5);
        dc.LineTo(12, 5);
        dc.MoveTo(5, 8);
        dc.LineTo(5, 18);
    }
    EXPECT_EQ(Rgb(image, 2, 5), 0u);
    EXPECT_EQ(Rgb(image, 11, 5), 0u);
    // Pixel 12 is left for a following line to begin on, so joined lines light their shared corner
    // once, which matters when drawing exclusive-or.
    EXPECT_EQ(Rgb(image, 12, 5), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 5, 17), 0u);
    EXPECT_EQ(Rgb(image, 5, 18), 0xFFFFFFu);
}

TEST(DeviceContextShapes, PieRunsCounterclockwiseFromTheFirstRadial)
{
    QImage image = WhiteImage(40, 40);
    {
        CDC dc(&image);
        CBrush brush(RGB(255, 0, 0));
        dc.SelectObject(&brush);
        dc.SelectStockObject(NULL_PEN);
        // From the radial to the right round to the radial upwards: the upper-right quarter.
        dc.Pie(0, 0, 40, 40, 40, 20, 20, 0);
    }
    // The four samples lie 8 pixels across and 8 down or up from the centre (20,20), one in each
    // quarter and well within the radius of 20. Running the other way round would colour the other
    // three quarters instead.
    EXPECT_EQ(Rgb(image, 28, 12), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 12, 12), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 28, 28), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 12, 28), 0xFFFFFFu);
}

TEST(DeviceContextXor, FillsAndPathLinesFollowWindowsRules)
{
    // Fills copy their colour even while the lines draw exclusive-or.
    QImage image = WhiteImage(20, 20);
    {
        CDC dc(&image);
        dc.SetROP2(R2_XORPEN);
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
        // The repeat tells copying from exclusive-or: combined with white, red would give cyan the
        // first time and white again the second, whereas a copy stays red.
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
        CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
        dc.SelectObject(&pen);
        dc.MoveTo(12, 5);
        dc.LineTo(19, 5);
    }
    EXPECT_EQ(Rgb(image, 5, 5), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 15, 5), 0u);   // white xor white

    // In a path a line starts at the current position, not where the last figure ended.
    RecordingDC dc;
    dc.BeginPath();
    dc.MoveTo(50, 50);
    dc.Rectangle(0, 0, 10, 10);   // a figure of its own; the current position stays
    dc.LineTo(60, 50);
    dc.EndPath();
    const QPainterPath& path = dc.CurrentPath();
    ASSERT_GE(path.elementCount(), 2);
    const QPainterPath::Element last = path.elementAt(path.elementCount() - 1);
    const QPainterPath::Element before = path.elementAt(path.elementCount() - 2);
    // The rectangle lies between MoveTo and LineTo, so the line has to open a new subpath at
    // (50,50). Without that move it would be joined to the rectangle.
    EXPECT_TRUE(before.isMoveTo());
    EXPECT_EQ(QPointF(before), QPointF(50, 50));
    EXPECT_EQ(QPointF(last), QPointF(60, 50));
}
