// An outlined text frame draws nothing outside its drawn bounds and turned corners (what the hit
// test and the repaints take): at outline thicknesses across the 1 to 50 the page allows, single
// and double, in horizontal, vertical and turned writing, at 25, 100 and 200 %. Switching the
// outline off repaints every pixel the outline painted, and so does Undo switching it on again.
#include "view/PageViewFixture.h"

#include "document/DocumentHost.h"
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "view/MouseGeometry.h"
#include "support/RecordingDocumentHost.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keeps the rectangles the document asks to repaint.
class RepaintHost : public RecordingDocumentHost {
public:
    void InvalidateRect(const RECT& rc, BOOL) override { rects.push_back(rc); }
    void Invalidate(BOOL) override { whole = true; }
    void UpdateAngleDisplay() override { whole = true; }
    std::vector<RECT> rects;
    bool whole = false;
};

class OutlineReach : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        doc->SetHost(&host);
    }
    void TearDown() override
    {
        doc->SetHost(nullptr);
        PageViewFixture::TearDown();
    }
    QImage Draw()
    {
        QImage img(1000, 1000, QImage::Format_RGB32);
        img.fill(Qt::white);
        CDC dc(&img);
        view->OnDraw(&dc);
        return img;
    }
    // The frame's drawn bounds in client pixels, as the hit test and the repaints take them,
    // and its turned corners, which the hit test asks as well.
    RECT Bounds(POINT* pCorners = nullptr)
    {
        RECT b{};
        POINT pts[4];
        int angle = 0, kind = 0;
        BOOL rotated = FALSE;
        doc->GetFrameBounds(&b, TRUE, 0, pts, &angle, &kind, &rotated, 0, 0);
        if (pCorners)
            std::copy(pts, pts + 4, pCorners);
        return b;
    }
    static QRgb Px(const QImage& img, int x, int y)
    {
        return reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
    }
    // The pixels of `drawn` that differ from `page` and that the hit test's corner test (the
    // program's own) does not take as inside the four corners.
    static int OutsideCorners(const QImage& drawn, const QImage& page, const POINT* c, std::string* pFirst)
    {
        int n = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (Px(drawn, x, y) != Px(page, x, y) && !PointInPolygon(x, y, c, 4) && n++ == 0)
                    *pFirst = std::to_string(x) + "," + std::to_string(y);
        return n;
    }
    // The pixels of `drawn` that differ from `page` and lie outside every one of `areas`.
    static int Outside(const QImage& drawn, const QImage& page, const std::vector<RECT>& areas,
                       std::string* pFirst)
    {
        int n = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (Px(drawn, x, y) == Px(page, x, y))
                    continue;
                bool in = false;
                for (const RECT& a : areas)
                    in = in || (x >= a.left && x < a.right && y >= a.top && y < a.bottom);
                if (!in && n++ == 0)
                    *pFirst = std::to_string(x) + "," + std::to_string(y);
            }
        return n;
    }
    static int Differing(const QImage& a, const QImage& b)
    {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += Px(a, x, y) != Px(b, x, y);
        return n;
    }
    RepaintHost host;
};

TEST_F(OutlineReach, OutlinesDrawInsideTheBoundsAndTheirRepaints)
{
    const struct Writing {
        const char* name;
        int layout;
        const char* fontSpec;
    } writings[] = {
        {"horizontal", 1, ""},
        {"vertical", 2, ""},
        {"turned", 1, "0@0@300@300@400@0@0@0@1@0@0@0@0"},
    };
    // Thickness of the outline and of the second one (0: a single outline), 1 to 50 each.
    const struct { int first, second; } outlines[] = {
        {1, 0}, {5, 0}, {20, 0}, {50, 0}, {1, 1}, {5, 5}, {20, 20}, {50, 50}, {1, 50},
    };
    for (int scale : {1000, 500, 4000}) {
        doc->m_iScale = scale;
        const QImage page = Draw();
        for (const Writing& w : writings) {
            for (const auto& o : outlines) {
                const std::string what = std::string(w.name) + " " + std::to_string(o.first) + "+" +
                                         std::to_string(o.second) + " at " + std::to_string(scale);
                SCOPED_TRACE(what);
                CHText* f = AddText(RECT{2000, 2000, 4000, 2600}, "■国Wg");
                f->m_iTextLayout = w.layout;
                if (w.layout == 2)
                    f->m_rcFrame = RECT{2000, 2000, 2600, 4000};
                f->m_strFontSpec = w.fontSpec;
                f->m_crText = RGB(0, 0, 0);
                f->m_crOutline = RGB(255, 0, 0);
                f->m_crOutline2 = RGB(0, 0, 255);
                f->m_bOutline = 1;
                f->m_iOutlineCode = o.second * 1000 + o.first;
                doc->m_iCurFrame = -1;
                const QImage outlined = Draw();
                ASSERT_GT(Differing(outlined, page), 0) << "the frame draws";
                POINT corners[4];
                const RECT b = Bounds(corners);
                ASSERT_TRUE(b.left > 0 && b.top > 0 && b.right < outlined.width() && b.bottom < outlined.height())
                    << "the picture holds the whole frame";
                std::string first;
                EXPECT_EQ(Outside(outlined, page, {b}, &first), 0) << "first at " << first;
                EXPECT_EQ(OutsideCorners(outlined, page, corners, &first), 0) << "corners, first at " << first;

                // Switched off: the repaint takes in every pixel the outline painted.
                doc->m_iCurFrame = 0;
                doc->LoadFrameToBuffer(0);
                host.rects.clear();
                host.whole = false;
                doc->m_bOutline = 0;
                doc->PushPropertyUndo(828, "1");
                ASSERT_FALSE(host.whole);
                ASSERT_EQ(host.rects.size(), 1u);
                const RECT off = host.rects[0];
                doc->m_iCurFrame = -1;
                const QImage plain = Draw();
                EXPECT_EQ(Outside(outlined, plain, {off}, &first), 0) << "switched off, first at " << first;

                // Undo switches it on again: its repaint takes in the whole outline too.
                host.rects.clear();
                doc->m_iCurFrame = 0;
                doc->Undo();
                ASSERT_EQ(f->m_bOutline, 1);
                doc->m_iCurFrame = -1;
                if (!host.whole) {
                    ASSERT_FALSE(host.rects.empty());
                    EXPECT_EQ(Outside(outlined, plain, host.rects, &first), 0) << "undone, first at " << first;
                }
                doc->FreeFrameList(1);
                doc->m_saUndo.RemoveAll();
                doc->m_saRedo.RemoveAll();
            }
        }
    }
}

} // namespace
