// The page drawing checked through a recording device context: mapping, text fitting,
// vertical columns, decorations, fill and line, arrows, images and the screen guides.
#include "view/PageViewFixture.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/RecordingDC.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>

namespace {

class PageDraw : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        view->resize(600, 400);
    }

    std::vector<DrawCall> Draw(RecordingDC& dc)
    {
        view->OnDraw(&dc);
        return dc.Calls();
    }

    // The frame font: the last font selected before the first character.
    static DrawCall TextFont(const std::vector<DrawCall>& calls)
    {
        DrawCall font;
        for (const DrawCall& c : calls) {
            if (c.name == QLatin1String("TextOut"))
                break;
            if (c.name == QLatin1String("SelectFont"))
                font = c;
        }
        return font;
    }
    static std::vector<DrawCall> Named(const std::vector<DrawCall>& calls, const char* name)
    {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.name == QLatin1String(name))
                out.push_back(c);
        return out;
    }
};

TEST_F(PageDraw, ScreenMappingAndOneFittedLine)
{
    // 960 layout units is one inch at 96 dpi: the frame starts 96 pixels in at 100 %.
    AddText(RECT{960, 960, 1960, 1260}, "ABC");
    RecordingDC dc(96);
    const auto calls = Draw(dc);
    ASSERT_FALSE(Named(calls, "SetMapMode").empty());
    EXPECT_EQ(Named(calls, "SetMapMode")[0].args[0], MM_ANISOTROPIC);
    EXPECT_EQ(Named(calls, "SetWindowExt")[0].args, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(Named(calls, "SetViewportExt")[0].args, (std::vector<int>{1000, 1000}));

    const auto texts = Named(calls, "TextOut");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].args, (std::vector<int>{96, 96}));
    EXPECT_EQ(texts[0].text, QStringLiteral("A"));
    EXPECT_EQ(texts[2].text, QStringLiteral("C"));
    // One line: the cell height is the frame height.
    ASSERT_EQ(TextFont(calls).args.size(), 7u);
    EXPECT_EQ(TextFont(calls).args[0], 30);
    // The three characters fill the width: the last one ends at the frame's right edge.
    const int step = texts[2].args[0] - texts[1].args[0];
    EXPECT_NEAR(texts[2].args[0] + step, 196, 4);
    EXPECT_EQ(texts[1].args[1], 96);
}

TEST_F(PageDraw, ZoomGoesIntoTheMapping)
{
    doc->m_iScale = 2000;   // 50 %
    AddText(RECT{960, 960, 1960, 1260}, "A");
    RecordingDC dc(96);
    const auto calls = Draw(dc);
    EXPECT_EQ(Named(calls, "SetWindowExt")[0].args, (std::vector<int>{2000, 2000}));
    ASSERT_EQ(Named(calls, "TextOut").size(), 1u);
    EXPECT_EQ(Named(calls, "TextOut")[0].args[0], 96);   // logical units stay those of 100 %
}

TEST_F(PageDraw, VerticalColumnsRunFromTheRight)
{
    CHText* f = AddText(RECT{0, 0, 300, 1000}, "あ\r\nい\r\nう");
    f->m_iTextLayout = 2;   // vertical writing
    RecordingDC dc(96);
    const auto calls = Draw(dc);
    const auto texts = Named(calls, "TextOut");
    ASSERT_EQ(texts.size(), 3u);
    // Pitch 10, line gap -1 scaled by 30 / 28: the first column's right edge is the frame's.
    EXPECT_EQ(texts[0].args[0], 30);
    EXPECT_EQ(texts[1].args[0], 21);
    EXPECT_EQ(texts[2].args[0], 11);
    const DrawCall font = TextFont(calls);
    ASSERT_EQ(font.args.size(), 7u);
    EXPECT_TRUE(font.text.startsWith(QLatin1Char('@')));
    EXPECT_EQ(font.args[2], 2700);
}

TEST_F(PageDraw, TurnedTextMovesAlongTheTurnedBaseline)
{
    CHText* f = AddText(RECT{1000, 1000, 2000, 1300}, "AB");
    for (int angle : {450, 455}) {
        f->m_strFontSpec = CDravinelDoc::SetFontSpecField(CString(), 2, CString(std::to_string(angle).c_str()));
        RecordingDC dc(96);
        const auto texts = Named(Draw(dc), "TextOut");
        ASSERT_EQ(texts.size(), 2u);
        const int dx = texts[1].args[0] - texts[0].args[0];
        const int dy = texts[1].args[1] - texts[0].args[1];
        EXPECT_GT(dx, 0) << angle;
        EXPECT_NEAR(dx, -dy, 1) << angle;   // 45 degrees counterclockwise: up and to the right
    }
}

TEST_F(PageDraw, CharacterArrangementCentresLines)
{
    CHText* f = AddText(RECT{0, 0, 2000, 600}, "AB\r\nABCDEFGH");
    auto firstX = [&](int arrange) {
        f->m_iTextLayout = arrange * 10;
        RecordingDC dc(96);
        const auto texts = Named(Draw(dc), "TextOut");
        return std::make_pair(texts[0].args[0], texts[2].args[0]);
    };
    const auto left = firstX(0);
    EXPECT_EQ(left.first, 0);
    EXPECT_EQ(left.second, 0);
    const auto centred = firstX(1);
    EXPECT_GT(centred.first, 40);   // the short line moves in by half its free length
    EXPECT_EQ(centred.second, 0);   // the widest line fills the frame
    const auto lastOnly = firstX(9);
    EXPECT_EQ(lastOnly.first, 0);
    // Justifying a line of one character centres it.
    f->m_strText = J("A\r\nABCDEFGH");
    const auto justified = firstX(5);
    EXPECT_GT(justified.first, 60);
}

TEST_F(PageDraw, UnderlineOnBothSidesAndBandToTheFrameEdge)
{
    CHText* f = AddText(RECT{960, 960, 1960, 1260}, "A");
    f->m_bUnderline = 1;
    f->m_iUnderlineExtent = 2;            // the whole line
    f->m_iUnderlineCode = 2003001;        // width 1, distance 3, both sides
    f->m_bBack = 1;
    f->m_iBackExtent = 2;
    f->m_crBack = RGB(200, 200, 0);
    RecordingDC dc(96);
    const auto calls = Draw(dc);
    const auto segs = Segments(calls);
    bool top = false, bottom = false;
    for (const auto& s : segs) {
        if (s == std::vector<int>{96, 93, 196, 93})
            top = true;
        if (s == std::vector<int>{96, 129, 196, 129})
            bottom = true;
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
    // The band of a one-character line still reaches the frame's right edge.
    bool band = false;
    for (const DrawCall& c : Named(calls, "Polygon"))
        if (c.args.size() == 8 && c.args[2] == 196 && c.args[0] == 96)
            band = true;
    EXPECT_TRUE(band);
}

TEST_F(PageDraw, SingleStrikeoutRunsDownTheMiddleOfAColumn)
{
    CHText* f = AddText(RECT{0, 0, 300, 1000}, "あい");
    f->m_iTextLayout = 2;
    f->m_bStrikeout = 1;
    f->m_iStrikeoutStyle = 10;   // whole characters, single line
    f->m_iStrikeoutCode = 1;
    RecordingDC dc(96);
    const auto segs = Segments(Draw(dc));
    ASSERT_FALSE(segs.empty());
    const auto& s = segs.back();
    EXPECT_EQ(s[0], s[2]);   // vertical
    EXPECT_EQ(s[0], 15);     // the middle of the 30-pixel column
}

TEST_F(PageDraw, BlackboardBackgroundKeepsItsLineButNotItsFill)
{
    CHText* f = AddText(RECT{0, 0, 1000, 300}, "A");
    f->m_bFill = 1;
    f->m_crFill = RGB(0, 0, 255);
    f->m_bLine = 1;
    f->m_crLine = RGB(255, 0, 0);
    f->m_iLineCode = 2;
    view->m_nBackFrames = 1;
    auto count = [&](int blackboard) {
        view->m_iBlackboard = blackboard;
        RecordingDC dc(96);
        const auto calls = Draw(dc);
        return std::make_pair(Named(calls, "Polygon").size(), Named(calls, "Polyline").size());
    };
    EXPECT_EQ(count(0), std::make_pair(size_t(1), size_t(1)));
    EXPECT_EQ(count(2), std::make_pair(size_t(0), size_t(1)));
    // An ellipse frame fills the ellipse its line draws.
    f->m_iLineCode = 10002;
    view->m_iBlackboard = 0;
    RecordingDC dc(96);
    const auto ellipses = Named(Draw(dc), "Ellipse");
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].args, ellipses[1].args);
}

TEST_F(PageDraw, PenWidthsOnThePrinter)
{
    RecordingDC screen(96);
    RecordingDC printer(600, true);
    doc->m_iPrinterDpiX = 600;
    EXPECT_EQ(view->ScalePenWidth(&screen, 3, 96), 3);
    EXPECT_EQ(view->ScalePenWidth(&printer, 3, 96), 19);
    EXPECT_EQ(view->ScalePenWidth(&printer, 1, 96), 6);
    EXPECT_EQ(view->ScalePenWidth(&printer, 0, 96), 1);
    EXPECT_EQ(view->ScalePenWidth(&screen, 0, 96), 1);
}

TEST_F(PageDraw, ArrowWithoutFillOrLineIsAThinOutlineInItsFillColour)
{
    auto* a = new CHArrowBox;
    doc->m_paFrames.Add(a);
    a->m_ptAnchor = POINT{1000, 1000};
    a->m_iLength = 500;
    a->m_iWidth = 300;
    a->m_iShaftRatio = 50;
    a->m_iHeadAngle = 600;
    a->m_iBarbAngle = 0;
    a->m_crFill = RGB(10, 20, 30);
    RecordingDC dc(96);
    const auto calls = Draw(dc);
    const auto lines = Named(calls, "Polyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args.size(), 16u);
    EXPECT_EQ(lines[0].args[0], lines[0].args[14]);   // closed: starts and ends at the last point
    EXPECT_EQ(lines[0].args[2], 100);                 // the tip at the anchor, / 10 on the screen
    bool pen = false;
    for (const DrawCall& c : Named(calls, "SelectPen"))
        pen = pen || c.args == std::vector<int>{PS_SOLID, 1, int(RGB(10, 20, 30))};
    EXPECT_TRUE(pen);
}

TEST_F(PageDraw, TurnedImageGoesOntoTheTurnedParallelogram)
{
    const QString path = QDir::homePath() + QStringLiteral("/pic.png");
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(path));
    auto* f = new CHImage;
    f->m_rcFrame = RECT{1000, 1000, 1400, 1200};
    f->m_strImagePath = FromQString(path);
    f->m_iAngle = 900;
    doc->m_paFrames.Add(f);
    RecordingDC dc(96);
    const auto images = Named(Draw(dc), "DrawImage");
    ASSERT_EQ(images.size(), 1u);
    // Turned a quarter counterclockwise about its top-left: the top edge points up.
    EXPECT_EQ(images[0].args[0], 100);
    EXPECT_EQ(images[0].args[1], 100);
    EXPECT_EQ(images[0].args[2], 100);
    EXPECT_EQ(images[0].args[3], 60);
    EXPECT_EQ(images[0].args[4], 120);
    EXPECT_EQ(images[0].args[5], 100);
    // A file that cannot be read draws nothing and the page goes on.
    f->m_strImagePath = FromQString(QDir::homePath() + QStringLiteral("/missing.png"));
    RecordingDC dc2(96);
    EXPECT_TRUE(Named(Draw(dc2), "DrawImage").empty());
}

TEST_F(PageDraw, SplitLinesAndMergeMarkerStayOnTheScreen)
{
    AddText(RECT{0, 0, 1000, 300}, "A")->m_iMergeCode = 11;
    view->m_iSplitLines = 300010021;   // on, 2 columns, 1 row, layer 3
    int cx = 0, cy = 0;
    doc->GetPageExtent(&cx, &cy);
    const int middle = (cx + 5) / 10 / 2;
    RecordingDC dc(96);
    const auto calls = Draw(dc);
    bool split = false;
    for (const auto& s : Segments(calls))
        split = split || (s[0] == s[2] && s[0] == middle && s[1] == 0);
    EXPECT_TRUE(split);
    // A split into 1 x 1 draws nothing.
    view->m_iSplitLines = 300010011;
    RecordingDC dc1(96);
    for (const auto& s : Segments(Draw(dc1)))
        EXPECT_FALSE(s[0] == s[2] && s[0] == middle);
    // The printer never gets guides.
    view->m_iSplitLines = 300010021;
    RecordingDC printer(600, true);
    view->OnDraw(&printer);
    for (const DrawCall& c : printer.CallsNamed("SelectPen"))
        EXPECT_NE(c.args[2], 128);
}

TEST_F(PageDraw, PictureShowsPaperTextAndGrey)
{
    doc->m_iScale = 4000;   // 25 %: the page is about 198 x 280 pixels
    AddText(RECT{800, 800, 4800, 2800}, "■");
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(Qt::black);
    view->RenderWindowPicture(&picture, 0, 0);
    EXPECT_EQ(picture.pixel(10, 10), qRgb(255, 255, 255));       // paper
    EXPECT_EQ(picture.pixel(590, 10), qRgb(100, 100, 100));      // right of the page
    EXPECT_EQ(picture.pixel(10, 390), qRgb(100, 100, 100));      // below it
    int dark = 0;
    for (int y = 20; y < 70; ++y)
        for (int x = 20; x < 120; ++x)
            dark += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(dark, 300);
    // Scrolled by 50 pixels the page moves with it.
    QImage scrolled(600, 400, QImage::Format_RGB32);
    view->RenderWindowPicture(&scrolled, 50, 0);
    for (int x = 60; x < 150; ++x)
        ASSERT_EQ(scrolled.pixel(x - 50, 45), picture.pixel(x, 45)) << x;
}

TEST_F(PageDraw, VerticalTextLandsInItsColumn)
{
    CHText* f = AddText(RECT{1000, 1000, 1300, 2000}, "あい");
    f->m_iTextLayout = 2;
    QImage picture(600, 400, QImage::Format_RGB32);
    view->RenderWindowPicture(&picture, 0, 0);
    auto darkIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += qGray(picture.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(darkIn(100, 100, 130, 150), 20);   // the first character at the top of the column
    EXPECT_GT(darkIn(100, 150, 130, 200), 20);   // the second below it
    EXPECT_EQ(darkIn(131, 90, 200, 210), 0);     // nothing right of the column
    EXPECT_EQ(darkIn(40, 90, 99, 210), 0);       // nor left of it
}

} // namespace
