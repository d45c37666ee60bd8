// A text frame draws only what can show: lines and characters wholly outside the clip are
// skipped, what shows is drawn exactly as without a clip, and a scrolled picture shows the same
// pixels as the whole page.
#include "view/PageViewFixture.h"

#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/RecordingDC.h"

#include <QImage>
#include <climits>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

class ClipDraw : public PageViewFixture {
protected:
    // Sixty lines of ten characters in a tall frame.
    CHText* AddTallText(bool vertical)
    {
        std::string text;
        for (int i = 0; i < 60; ++i)
            text += std::string(i ? "\r\n" : "") + "あいうえおかきくけこ";
        CHText* f = AddText(RECT{300, 300, 3300, 6300}, text.c_str());
        if (vertical)
            f->m_iTextLayout = 2;
        return f;
    }
    using Text = std::tuple<int, int, QString>;
    static std::vector<Text> TextsOf(const RecordingDC& dc)
    {
        std::vector<Text> out;
        for (const DrawCall& c : dc.CallsNamed("TextOut"))
            out.emplace_back(c.args[0], c.args[1], c.text);
        return out;
    }
};

TEST_F(ClipDraw, OnlyCharactersNearTheClipAreDrawnAndThoseAsWithoutIt)
{
    for (bool vertical : {false, true}) {
        doc->m_paFrames.RemoveAll();
        CHText* f = AddTallText(vertical);
        RecordingDC whole(96);
        view->OnDraw(&whole);
        const std::vector<Text> all = TextsOf(whole);
        ASSERT_EQ(all.size(), 600u) << vertical;

        // A clip over the top-left sixteenth of where the characters stand.
        int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
        for (const Text& t : all) {
            x0 = std::min(x0, std::get<0>(t));
            y0 = std::min(y0, std::get<1>(t));
            x1 = std::max(x1, std::get<0>(t));
            y1 = std::max(y1, std::get<1>(t));
        }
        const RECT clip{x0, y0, x0 + (x1 - x0) / 4, y0 + (y1 - y0) / 4};
        RecordingDC part(96);
        part.IntersectClipRect(&clip);
        view->OnDraw(&part);
        const std::vector<Text> shown = TextsOf(part);
        EXPECT_LT(shown.size(), all.size() / 2) << vertical;
        EXPECT_GT(shown.size(), all.size() / 40) << vertical;
        // What is drawn is a part of the whole drawing, in its order...
        size_t k = 0;
        for (const Text& t : shown) {
            while (k < all.size() && all[k] != t)
                ++k;
            EXPECT_LT(k, all.size()) << vertical << " drawn only with the clip: " << std::get<0>(t) << ","
                                     << std::get<1>(t);
        }
        // ...and nothing whose place lies inside the clip is missing.
        for (const Text& t : all) {
            const int x = std::get<0>(t), y = std::get<1>(t);
            if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
                EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end()) << vertical << " " << x << "," << y;
            }
        }
        delete f;
    }
    doc->m_paFrames.RemoveAll();
}

TEST_F(ClipDraw, ClippedPictureShowsThePixelsOfTheWholeDrawing)
{
    const struct {
        const char* name;
        bool vertical;
        const char* fontSpec;   // field 2 turns the text (tenths of a degree)
        bool outline;
    } cases[] = {
        {"horizontal", false, "", false},
        {"vertical", true, "", false},
        {"turned", false, "0@0@300@300@400@0@0@0@1@0@0@0@0", false},
        {"turned vertical outlined", true, "0@0@450@450@400@0@0@0@1@0@0@0@0", true},
    };
    for (const auto& c : cases) {
        doc->m_paFrames.RemoveAll();
        CHText* f = AddTallText(c.vertical);
        f->m_strFontSpec = c.fontSpec;
        f->m_bOutline = c.outline;
        f->m_iOutlineCode = 2;
        f->m_crOutline = RGB(0, 0, 255);
        f->m_bUnderline = 1;
        f->m_iUnderlineCode = 2001;
        f->m_bBack = 1;
        f->m_crBack = RGB(255, 230, 200);
        f->m_strPartDeco = "5#25#255";   // a red range across the first lines
        QImage whole(800, 1100, QImage::Format_RGB32);
        {
            CDC dc(&whole);
            view->OnDraw(&dc);
        }
        const RECT clip{150, 120, 330, 300};
        QImage part(800, 1100, QImage::Format_RGB32);
        part.fill(Qt::green);
        {
            CDC dc(&part);
            dc.IntersectClipRect(&clip);
            view->OnDraw(&dc);
        }
        int differing = 0, dark = 0;
        for (int y = clip.top; y < clip.bottom; ++y)
            for (int x = clip.left; x < clip.right; ++x) {
                differing += part.pixel(x, y) != whole.pixel(x, y);
                dark += qGray(part.pixel(x, y)) < 100;
            }
        EXPECT_EQ(differing, 0) << c.name;
        // The clip holds text: the comparison is not between two empty pictures.
        EXPECT_GT(dark, 50) << c.name;
        delete f;
    }
    doc->m_paFrames.RemoveAll();
}

} // namespace

// Characters squeezed onto each other (a long line in a short frame) are each drawn once per
// place, every one of them, and by kind of glyph: the upright full-width ones of the column in
// one run, the half-width ones lying across it in another.
TEST_F(ClipDraw, SqueezedCharactersAreDrawnOncePerPlaceByKind)
{
    std::string text;
    for (int i = 0; i < 1500; ++i)
        text += i % 3 ? "あ" : "A";
    AddText(RECT{300, 300, 1300, 1300}, text.c_str())->m_iTextLayout = 2;
    RecordingDC whole(96);
    view->OnDraw(&whole);
    const std::vector<Text> all = TextsOf(whole);
    ASSERT_EQ(all.size(), 1500u);
    RecordingDC clipped(96);
    const RECT page{0, 0, 5000, 8000};
    clipped.IntersectClipRect(&page);
    view->OnDraw(&clipped);
    const std::vector<Text> shown = TextsOf(clipped);
    std::vector<Text> distinct = all;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    ASSERT_LT(distinct.size(), all.size() / 4) << "the characters pile up";
    std::vector<Text> sortedShown = shown;
    std::sort(sortedShown.begin(), sortedShown.end());
    EXPECT_EQ(sortedShown, distinct);
    int kindChanges = 0;
    for (size_t i = 1; i < shown.size(); ++i)
        kindChanges += std::get<2>(shown[i]) != std::get<2>(shown[i - 1]);
    EXPECT_EQ(kindChanges, 1);
}
