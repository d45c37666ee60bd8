// The device context on a picture at a device pixel ratio (a scaled screen's 1.5 and 2): the
// drawing keeps its window pixels, the picture gains device pixels. Lines of one window pixel
// light the window pixels they light at ratio 1, fills meet without seams, exclusive-or marks
// drawn twice leave every byte as it was, and glyphs have detail of their own.
#include "platform/gui/DeviceContext.h"

#include "platform/core/TextCodec.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// A picture of w x h window pixels at ratio r, filled with one colour.
QImage Picture(int w, int h, double r, QRgb fill = 0xFFFFFFFF)
{
    QImage image(int(std::ceil(w * r - 1e-9)), int(std::ceil(h * r - 1e-9)), QImage::Format_RGB32);
    image.setDevicePixelRatio(r);
    image.fill(fill);
    return image;
}

// The ratio-1 picture drawn again at ratio r as fills of its window pixels: what a drawing that
// lights the same window pixels shows there.
QImage Enlarged(const QImage& one, double r)
{
    QImage out = Picture(one.width(), one.height(), r);
    CDC dc(&out);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb c = one.pixel(x, y);
            dc.FillSolidRect(x, y, 1, 1, RGB(qRed(c), qGreen(c), qBlue(c)));
        }
    return out;
}

bool SameBytes(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

// The first device pixel where two pictures differ, as text.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return std::to_string(x) + "," + std::to_string(y);
    return a.size() == b.size() ? "none" : "sizes differ";
}

// Whether some aligned 2 x 2 block of device pixels holds two colours: a ratio-1 picture
// enlarged twice never does.
bool HasOwnDetail(const QImage& two)
{
    for (int y = 0; y + 1 < two.height(); y += 2)
        for (int x = 0; x + 1 < two.width(); x += 2) {
            const QRgb c = two.pixel(x, y);
            if (two.pixel(x + 1, y) != c || two.pixel(x, y + 1) != c || two.pixel(x + 1, y + 1) != c)
                return true;
        }
    return false;
}

using Drawing = std::function<void(CDC&)>;

void Pen(CDC& dc, int style, int width, COLORREF cr, const Drawing& draw)
{
    CPen pen(style, width, cr);
    CPen* old = dc.SelectObject(&pen);
    draw(dc);
    dc.SelectObject(old);
}

} // namespace

TEST(DeviceContextRatio, ThinLinesLightTheWindowPixelsTheyLightAtRatioOne)
{
    struct Case {
        const char* what;
        Drawing draw;
    };
    const Case cases[] = {
        {"horizontal and vertical lines",
         [](CDC& dc) {
             Pen(dc, PS_SOLID, 1, RGB(0, 0, 0), [](CDC& d) {
                 d.MoveTo(3, 5);
                 d.LineTo(30, 5);
                 d.MoveTo(7, 9);
                 d.LineTo(7, 33);
             });
         }},
        {"an outline of four joined lines",
         [](CDC& dc) {
             Pen(dc, PS_SOLID, 1, RGB(200, 0, 0), [](CDC& d) {
                 d.MoveTo(10, 10);
                 d.LineTo(30, 10);
                 d.LineTo(30, 25);
                 d.LineTo(10, 25);
                 d.LineTo(10, 10);
             });
         }},
        {"a rectangle outline on its inner pixels over a fill",
         [](CDC& dc) {
             dc.FillSolidRect(12, 12, 15, 11, RGB(30, 120, 200));
             Pen(dc, PS_SOLID, 1, RGB(0, 0, 0), [](CDC& d) {
                 d.SelectStockObject(NULL_BRUSH);
                 d.Rectangle(12, 12, 27, 23);
             });
         }},
        {"a dotted line",
         [](CDC& dc) {
             dc.SetBkMode(TRANSPARENT);
             Pen(dc, PS_DOT, 1, RGB(125, 180, 230), [](CDC& d) {
                 d.MoveTo(2, 30);
                 d.LineTo(36, 30);
                 d.MoveTo(36, 2);
                 d.LineTo(36, 30);
             });
         }},
        {"lines drawn right to left and upwards",
         [](CDC& dc) {
             Pen(dc, PS_SOLID, 1, RGB(0, 0, 0), [](CDC& d) {
                 d.MoveTo(30, 8);
                 d.LineTo(4, 8);
                 d.MoveTo(33, 36);
                 d.LineTo(33, 12);
             });
         }},
        {"an open polyline",
         [](CDC& dc) {
             Pen(dc, PS_SOLID, 1, RGB(0, 0, 0), [](CDC& d) {
                 const POINT pts[4] = {{4, 24}, {20, 24}, {20, 38}, {4, 38}};
                 d.Polyline(pts, 4);
             });
         }},
        {"a closed polyline",
         [](CDC& dc) {
             Pen(dc, PS_SOLID, 1, RGB(0, 128, 0), [](CDC& d) {
                 const POINT pts[5] = {{4, 4}, {20, 4}, {20, 18}, {4, 18}, {4, 4}};
                 d.Polyline(pts, 5);
             });
         }},
        {"a pen of two layout units at 50 %",
         [](CDC& dc) {
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(2000, 2000);
             dc.SetViewportExt(1000, 1000);
             Pen(dc, PS_SOLID, 2, RGB(0, 0, 0), [](CDC& d) {
                 d.MoveTo(10, 10);
                 d.LineTo(60, 10);
                 d.LineTo(60, 70);
             });
         }},
    };
    for (const Case& c : cases) {
        QImage one = Picture(40, 40, 1);
        {
            CDC dc(&one);
            c.draw(dc);
        }
        for (double r : {1.5, 2.0}) {
            QImage scaled = Picture(40, 40, r);
            {
                CDC dc(&scaled);
                EXPECT_EQ(dc.PixelRatio(), r);
                c.draw(dc);
            }
            EXPECT_TRUE(SameBytes(scaled, Enlarged(one, r)))
                << c.what << " at " << r << ": first difference at " << FirstDifference(scaled, Enlarged(one, r));
        }
    }
}

TEST(DeviceContextRatio, AOneWindowPixelLineIsRatioDevicePixelsWide)
{
    QImage two = Picture(20, 20, 2);
    {
        CDC dc(&two);
        Pen(dc, PS_SOLID, 1, RGB(0, 0, 0), [](CDC& d) {
            d.MoveTo(2, 10);
            d.LineTo(18, 10);
        });
    }
    for (int y = 0; y < two.height(); ++y)
        EXPECT_EQ(two.pixel(10, y) & 0xFFFFFF, (y == 20 || y == 21) ? 0u : 0xFFFFFFu) << "device row " << y;
    // The line ends where it ends at ratio 1: its last window pixel is left out.
    EXPECT_EQ(two.pixel(35, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(two.pixel(36, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(two.pixel(4, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(two.pixel(3, 20) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(DeviceContextRatio, FillsAndLinesMeetWithoutSeamsAtOneAndAHalf)
{
    // Bands filled side by side and lines drawn along their edges on a grey picture: every
    // device pixel of the area is one of the colours, none left grey.
    QImage image = Picture(41, 41, 1.5, 0xFF808080);
    {
        CDC dc(&image);
        for (int i = 0; i < 8; ++i)
            dc.FillSolidRect(i * 5, 0, 5, 20, i % 2 ? RGB(255, 255, 255) : RGB(0, 0, 255));
        Pen(dc, PS_SOLID, 1, RGB(255, 0, 0), [](CDC& d) {
            for (int y = 20; y < 41; ++y) {
                d.MoveTo(0, y);
                d.LineTo(40, y);
            }
        });
        // One more column of lines along the right edge.
        Pen(dc, PS_SOLID, 1, RGB(0, 255, 0), [](CDC& d) {
            d.MoveTo(40, 0);
            d.LineTo(40, 41);
        });
    }
    const int w = int(41 * 1.5 - 1), h = int(41 * 1.5 - 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_NE(image.pixel(x, y) & 0xFFFFFF, 0x808080u) << "seam at device pixel " << x << "," << y;
}

TEST(DeviceContextRatio, MarksDrawnTwiceRestoreEveryDevicePixel)
{
    for (double r : {1.5, 2.0}) {
        QImage image = Picture(90, 90, r);
        {
            CDC page(&image);
            page.FillSolidRect(10, 10, 40, 40, RGB(30, 120, 200));
            CFont font;
            LOGFONT lf;
            lf.lfHeight = 24;
            SetFaceName(&lf, J("ＭＳ ゴシック"));
            font.CreateFontIndirect(&lf);
            page.SelectObject(&font);
            page.SetBkMode(TRANSPARENT);
            page.TextOut(20, 55, J("枠あ"));
        }
        const QImage before = image.copy();
        for (int pass = 0; pass < 2; ++pass) {
            CDC dc(&image);
            dc.SetROP2(R2_XORPEN);
            // The selection outline, a handle, the resize marker's head and a thin guide.
            Pen(dc, PS_SOLID, 3, RGB(200, 200, 25), [](CDC& d) {
                const POINT quad[5] = {{5, 5}, {60, 12}, {70, 70}, {12, 55}, {5, 5}};
                d.Polyline(quad, 5);
            });
            Pen(dc, PS_SOLID, 2, RGB(200, 105, 155), [](CDC& d) {
                d.SelectStockObject(NULL_BRUSH);
                d.Ellipse(25, 25, 36, 36);
            });
            Pen(dc, PS_SOLID, 1, RGB(255, 255, 255), [](CDC& d) {
                CBrush brush(RGB(255, 255, 255));
                CBrush* old = d.SelectObject(&brush);
                const POINT head[3] = {{40, 70}, {52, 64}, {50, 80}};
                d.Polygon(head, 3);
                d.SelectObject(old);
                d.MoveTo(3, 85);
                d.LineTo(85, 85);
                d.LineTo(85, 3);
            });
            if (pass == 0)
                EXPECT_FALSE(SameBytes(image, before)) << "the marks drew nothing at " << r;
        }
        EXPECT_TRUE(SameBytes(image, before)) << "a mark stayed at " << r << ": " << FirstDifference(image, before);
    }
}

TEST(DeviceContextRatio, GlyphsHaveDetailOfTheirOwn)
{
    QImage two = Picture(80, 40, 2);
    {
        CDC dc(&two);
        CFont font;
        LOGFONT lf;
        lf.lfHeight = 24;
        SetFaceName(&lf, J("ＭＳ 明朝"));
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(4, 4, J("永あA"));
    }
    EXPECT_TRUE(HasOwnDetail(two)) << "the glyphs are a ratio-1 picture enlarged";
}

TEST(DeviceContextRatio, CapsClipAndKeptPixelsOfAScaledPicture)
{
    QImage image = Picture(100, 80, 2);
    {
        CDC dc(&image);
        // Measures are window pixels.
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 100);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 80);
        RECT box;
        dc.GetClipBox(&box);
        EXPECT_EQ(box, (RECT{0, 0, 100, 80}));
        // Kept pixels are device pixels: the clip of 10 window pixels is 20 of them.
        EXPECT_EQ(dc.PixelArea(), QRect(0, 0, 200, 160));
        dc.IntersectClipRect(10, 10, 30, 20);
        const QRect area = dc.PixelArea();
        EXPECT_EQ(area, QRect(20, 20, 40, 20));
        const QImage under = dc.CopyPixels(area);
        dc.SelectClipRgn(nullptr);
        dc.FillSolidRect(0, 0, 100, 80, RGB(255, 0, 0));
        EXPECT_FALSE(dc.SamePixels(area, under));
        dc.PutPixels(under, area.topLeft());
        EXPECT_TRUE(dc.SamePixels(area, under));
    }
    // Put over pixels of one colour in one pass: refused, and nothing changed, when one pixel of
    // the last row differs; done when all are that colour.
    {
        QImage page = Picture(60, 40, 2);
        QImage mark(30, 20, QImage::Format_RGB32);
        mark.fill(qRgb(0, 0, 200));
        {
            CDC dc(&page);
            dc.SetPixel(40, 34, RGB(1, 1, 1));
        }
        const QImage before = page.copy();
        {
            CDC dc(&page);
            EXPECT_FALSE(dc.PutPixelsOver(QRect(10, 10, 90, 60), qRgb(255, 255, 255), mark, QPoint(20, 20)));
        }
        EXPECT_TRUE(SameBytes(page, before)) << FirstDifference(page, before);
        {
            CDC dc(&page);
            EXPECT_TRUE(dc.PutPixelsOver(QRect(10, 10, 60, 50), qRgb(255, 255, 255), mark, QPoint(20, 20)));
        }
        EXPECT_EQ(page.pixel(20, 20) & 0xFFFFFF, 0x0000C8u);
        EXPECT_EQ(page.pixel(49, 39) & 0xFFFFFF, 0x0000C8u);
        EXPECT_EQ(page.pixel(50, 39) & 0xFFFFFF, 0xFFFFFFu);
    }
    // Put back one to one: the area is white again, its surroundings red.
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(59, 39) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(19, 20) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(60, 39) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(20, 40) & 0xFFFFFF, 0xFF0000u);
}
