// Text frame details: fixed characters per line, outlines, range colours, kinsoku-wrapped
// lines, justification without anything to spread over, and tiny cells.
#include "view/PageViewFixture.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/RecordingDC.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace {

class TextDraw : public PageViewFixture {
protected:
    std::vector<DrawCall> Calls()
    {
        RecordingDC dc(96);
        view->OnDraw(&dc);
        return dc.Calls();
    }
    static std::vector<DrawCall> Named(const std::vector<DrawCall>& calls, const char* name)
    {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.name == QLatin1String(name))
                out.push_back(c);
        return out;
    }
    // Width of the frame font (the last one selected before the first character).
    static int FontWidth(const std::vector<DrawCall>& calls)
    {
        int width = -1;
        for (const DrawCall& c : calls) {
            if (c.name == QLatin1String("TextOut"))
                break;
            if (c.name == QLatin1String("SelectFont"))
                width = c.args[1];
        }
        return width;
    }

};

TEST_F(TextDraw, FixedCharactersPerLineKeepTheirSize)
{
    CHText* f = AddText(RECT{0, 0, 3000, 300}, "BBBB");
    const int free = FontWidth(Calls());
    f->m_iLineCountCode = 101;   // 10 characters per line
    const int fixed = FontWidth(Calls());
    // The measuring line of single-byte text spaces its pairs fully.
    f->m_strText = "BBBBBBBBBB";
    f->m_iLineCountCode = 0;
    f->m_iHalfPairRatio = 100;
    const int ten = FontWidth(Calls());
    EXPECT_LT(fixed, free);
    EXPECT_EQ(fixed, ten);
}

TEST_F(TextDraw, OutlineOnceTwiceAndWithPlainTextOnTop)
{
    CHText* f = AddText(RECT{0, 0, 1000, 300}, "A");
    f->m_bOutline = 1;
    f->m_crOutline = RGB(255, 0, 0);
    f->m_iOutlineCode = 2;   // first width 2, no second outline
    auto calls = Calls();
    EXPECT_EQ(Named(calls, "StrokeAndFillPath").size(), 1u);
    EXPECT_EQ(Named(calls, "TextOut").size(), 1u);   // recorded into the path
    f->m_iOutlineCode = 1003002;   // second width 3, plain text on top
    calls = Calls();
    EXPECT_EQ(Named(calls, "StrokeAndFillPath").size(), 2u);
    EXPECT_EQ(Named(calls, "TextOut").size(), 3u);
    // The second outline is the wider pen of the two widths together.
    bool wide = false;
    for (const DrawCall& c : Named(calls, "SelectPen"))
        wide = wide || (c.args[1] == 5 && c.args[2] == int(f->m_crOutline2));
    EXPECT_TRUE(wide);
}

TEST_F(TextDraw, RangeColoursCountOverTheWholeFrame)
{
    CHText* f = AddText(RECT{0, 0, 1000, 600}, "AB\r\nCD");
    f->m_crText = RGB(0, 0, 0);
    f->m_strPartDeco = "2#4#255";   // characters 2 and 3 red
    // The colour each character is drawn in.
    std::vector<int> colours;
    int current = -1;
    for (const DrawCall& c : Calls()) {
        if (c.name == QLatin1String("SetTextColor"))
            current = c.args[0];
        else if (c.name == QLatin1String("TextOut"))
            colours.push_back(current);
    }
    EXPECT_EQ(colours, (std::vector<int>{0, 255, 255, 0}));
}

TEST_F(TextDraw, AutomaticBreakKeepsClosingMarksOnTheLine)
{
    CHText* f = AddText(RECT{0, 0, 1000, 1000}, "あいう。えお");
    f->m_iAutoBreakCode = 61;   // on, 6 half-width units: three characters a line
    int lines = 0, last = -1;
    QString firstLine;
    for (const DrawCall& c : Named(Calls(), "TextOut")) {
        if (c.args[1] != last) {
            ++lines;
            last = c.args[1];
        }
        if (lines == 1)
            firstLine += c.text;
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(firstLine, QStringLiteral("あいう。"));
}

TEST_F(TextDraw, JustifyingWithNothingToSpreadOverDrawsTheLinePlain)
{
    CHText* f = AddText(RECT{0, 0, 2000, 300}, "AB");
    f->m_iTextLayout = 50;       // justify
    f->m_iHalfPairRatio = -100;  // pairs weigh nothing against nothing
    const auto texts = Named(Calls(), "TextOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].args[0], 0);
    EXPECT_GE(texts[1].args[0], 0);
    EXPECT_LE(texts[1].args[0], 200);
}

TEST_F(TextDraw, RunBackgroundEndsWithTheLastCharacter)
{
    // Two lines: the short one is spread to the frame's far edge (justified) or left as it is;
    // its background band where the characters are ends with its last character either way.
    struct Case {
        int layout;
        const char* name;
    };
    for (const Case& c : {Case{50, "justified"}, Case{30, "right on odd lines"}}) {
        doc->FreeFrameList(1);
        CHText* f = AddText(RECT{0, 0, 4000, 1000}, "均等割付\r\nあい");
        f->m_iTextLayout = c.layout;
        f->m_bBack = 1;
        f->m_iBackExtent = 0;
        f->m_crBack = RGB(0, 0, 200);
        const auto calls = Calls();
        const auto texts = Named(calls, "TextOut");
        ASSERT_EQ(texts.size(), 6u) << c.name;
        const auto bands = Named(calls, "Polygon");
        ASSERT_EQ(bands.size(), 2u) << c.name;
        int right = 0;
        for (size_t i = 0; i < bands[1].args.size(); i += 2)
            right = std::max(right, bands[1].args[i]);
        // The second line's last character starts at texts[5] and is about 100 pixels wide at
        // most; the band never runs past the frame.
        EXPECT_GT(right, texts[5].args[0]) << c.name;
        EXPECT_LE(right, 400) << c.name;
    }
}

TEST_F(TextDraw, CellsBelowOneUnitDrawNoText)
{
    AddText(RECT{0, 0, 1000, 4}, "ABC");   // less than half a pixel high
    EXPECT_TRUE(Named(Calls(), "TextOut").empty());
}

} // namespace
