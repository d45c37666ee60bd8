// Guides and cutting aids: poster sheet boundaries, split lines above the background frames,
// the card guide on the screen, crop-mark kinds, and the card order of a printed sheet.
#include "view/PageViewFixture.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "document/NumericHelpers.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/RecordingDC.h"
#include "support/RecordingDocumentHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Overlay : public PageViewFixture {
protected:
    CHText* AddFilled(RECT rc, COLORREF cr)
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J("x");
        f->m_strFontName = J("ＭＳ ゴシック");
        f->m_bFill = 1;
        f->m_crFill = cr;
        doc->m_paFrames.Add(f);
        return f;
    }
};

TEST_F(Overlay, PosterBoundariesAtThirdsAndHalves)
{
    doc->m_iPaperCode = 110302;   // 2 rows, 3 columns, no overlap
    int cx = 0, cy = 0;
    doc->GetPageExtent(&cx, &cy);
    const int w = (cx + 5) / 10, h = (cy + 5) / 10;
    RecordingDC dc(96);
    view->DrawScreenOverlay(&dc, 3);
    const auto segs = Segments(dc.Calls());
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0], (std::vector<int>{MulDivRound(w, 1, 3), 0, MulDivRound(w, 1, 3), h}));
    EXPECT_EQ(segs[1], (std::vector<int>{MulDivRound(w, 2, 3), 0, MulDivRound(w, 2, 3), h}));
    EXPECT_EQ(segs[2], (std::vector<int>{0, MulDivRound(h, 1, 2), w, MulDivRound(h, 1, 2)}));
    bool dotted = false;
    for (const DrawCall& c : dc.CallsNamed("SelectPen"))
        dotted = dotted || c.args == std::vector<int>{PS_DOT, 1, 33023};
    EXPECT_TRUE(dotted);
    // Other layers draw no boundaries.
    RecordingDC other(96);
    view->DrawScreenOverlay(&other, 2);
    EXPECT_TRUE(Segments(other.Calls()).empty());
}

TEST_F(Overlay, SplitLinesOnLayerTwoLieBetweenBackgroundAndOtherFrames)
{
    view->m_iSplitLines = 200010021;   // on, 2 columns, 1 row, layer 2
    view->m_nBackFrames = 1;
    AddFilled(RECT{0, 0, 1000, 1000}, RGB(0, 0, 1));        // background
    AddFilled(RECT{2000, 0, 3000, 1000}, RGB(0, 0, 2));     // ordinary
    RecordingDC dc(96);
    view->OnDraw(&dc);
    int back = -1, split = -1, front = -1;
    const auto& calls = dc.Calls();
    for (size_t i = 0; i < calls.size(); ++i) {
        const DrawCall& c = calls[i];
        if (c.name == QLatin1String("SelectBrush") && c.args[1] == int(RGB(0, 0, 1)) && back < 0)
            back = int(i);
        if (c.name == QLatin1String("SelectBrush") && c.args[1] == int(RGB(0, 0, 2)) && front < 0)
            front = int(i);
        if (c.name == QLatin1String("SelectPen") && c.args == std::vector<int>{PS_DOT, 1, 128} && split < 0)
            split = int(i);
    }
    ASSERT_GE(back, 0);
    EXPECT_LT(back, split);
    EXPECT_LT(split, front);
    // Without background frames they come before every frame.
    view->m_nBackFrames = 0;
    RecordingDC dc2(96);
    view->OnDraw(&dc2);
    int first = -1, lines = -1;
    for (size_t i = 0; i < dc2.Calls().size(); ++i) {
        const DrawCall& c = dc2.Calls()[i];
        if (c.name == QLatin1String("SelectBrush") && c.args[1] == int(RGB(0, 0, 1)) && first < 0)
            first = int(i);
        if (c.name == QLatin1String("SelectPen") && c.args == std::vector<int>{PS_DOT, 1, 128} && lines < 0)
            lines = int(i);
    }
    EXPECT_LT(lines, first);
}

TEST_F(Overlay, CardGuideOnTheScreenIsDashDot)
{
    doc->m_iPaperCode = 1001;
    view->m_nCardCols = 2;
    view->m_nCardRows = 5;
    view->m_iCardWidth = 2150;
    view->m_iCardLength = 1299;
    view->m_iCardLeft = 260;
    view->m_iCardTop = 250;
    view->m_iCardRight = 260;
    view->m_iCardBottom = 250;
    view->m_iSheetOptions = 1;   // a card's own layer (digit 2 even: 0)
    RecordingDC dc(96);
    view->OnDraw(&dc);
    bool dashDot = false;
    for (const DrawCall& c : dc.CallsNamed("SelectPen"))
        dashDot = dashDot || (c.args[0] == PS_DASHDOT && c.args[2] == int(RGB(128, 0, 64)));
    EXPECT_TRUE(dashDot);
    // 40 card edges; the first card's left edge at 260 x 96 / 600.
    EXPECT_EQ(dc.CallsNamed("LineTo").size(), 40u);
    EXPECT_EQ(dc.CallsNamed("MoveTo")[0].args[0], 42);
}

TEST_F(Overlay, OuterTicksAndInnerDots)
{
    doc->m_iPaperCode = 1001;
    view->m_nCardCols = 2;
    view->m_nCardRows = 2;
    view->m_iCardWidth = 2000;
    view->m_iCardLength = 1000;
    RecordingDC printer(600, true);
    // Kind 5: two ticks at each corner of the 2 x 2 grid's outline, nothing inside.
    view->DrawCardCropMarks(&printer, 1, 5, 0, 6250, 0, 0, 0, 0);
    EXPECT_EQ(printer.CallsNamed("LineTo").size(), 8u * 2);
    EXPECT_TRUE(printer.CallsNamed("Ellipse").empty());
    // Kind 4 adds a dot at the one inner crossing, once from each of the four cards.
    RecordingDC printer4(600, true);
    view->DrawCardCropMarks(&printer4, 1, 4, 0, 6250, 0, 0, 0, 0);
    const auto dots = printer4.CallsNamed("Ellipse");
    ASSERT_EQ(dots.size(), 4u);
    for (const DrawCall& d : dots)
        EXPECT_EQ(d.args, dots[0].args);
    // Joined sheets get none of these.
    doc->m_iPaperCode = 110202;
    RecordingDC poster(600, true);
    view->DrawCardCropMarks(&poster, 1, 1, 0, 6250, 0, 0, 0, 0);
    EXPECT_TRUE(poster.Calls().empty());
}

TEST_F(Overlay, PrintedCardsFollowTheChosenOrder)
{
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(
        std::vector<FakePrinterBackend::Printer>{{"Office", FakePrinterBackend::StandardPapers(), 0, 600}}));
    doc->m_iPaperCode = 1001;
    doc->m_iScalePreset = 14;
    view->m_nCardCols = 3;
    view->m_nCardRows = 2;
    view->m_iCardWidth = 1500;
    view->m_iCardLength = 3000;
    view->m_iSheetOptions = 700;   // from the bottom right, columns first
    AddFilled(RECT{0, 0, 100, 100}, 0);
    ASSERT_TRUE(view->PrintDocument());
    auto& fake = static_cast<FakePrinterBackend&>(ThePrinter());
    ASSERT_EQ(fake.PrintedPages().size(), 1u);
    std::vector<std::pair<int, int>> corners;
    for (const DrawCall& c : fake.PrintedPages()[0])
        if (c.name == QLatin1String("Polygon"))
            corners.emplace_back(c.args[0], c.args[1]);
    ASSERT_EQ(corners.size(), 6u);
    // bottom right, the one above it, then the next column to the left
    EXPECT_GT(corners[0].second, corners[1].second);
    EXPECT_EQ(corners[0].first, corners[1].first);
    EXPECT_LT(corners[2].first, corners[0].first);
    EXPECT_GT(corners[2].second, corners[3].second);
    EXPECT_EQ(corners[5], std::make_pair(0, 0));
    SetPrinterBackend(std::move(previous));
}

TEST_F(Overlay, PreviewSampleFillsSevenCardsInAlternatingColours)
{
    view->m_iTwoPassState = 1;
    RecordingDC dc(96);
    // Kind 1, order 4 (columns first from the top left), a 200 x 300 preview box.
    view->DrawCardCropMarks(&dc, 3, 1, 400, 1000, 0, 0, 300, 200);
    EXPECT_EQ(view->m_iTwoPassState, 0);   // the preview starts from the front side
    const auto fills = dc.CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 7u);           // cards numbered above 7 stay blank
    // Column first: 1-5 down the left column, 6-7 at the top of the right one.
    const int green = int(RGB(128, 255, 128)), cyan = int(RGB(150, 255, 255));
    EXPECT_EQ(fills[0].args[4], green);    // card 1
    EXPECT_EQ(fills[1].args[4], cyan);     // card 6, beside it
    EXPECT_EQ(fills[0].args[0], 20);       // the sample's left margin
    EXPECT_EQ(fills[0].args[1], 20);
}

class MergeSetupHost : public RecordingDocumentHost {
public:
    int GetInputMode() override { return 11; }
};

TEST_F(Overlay, MergeSetupMarkerOnTheScreenOnly)
{
    MergeSetupHost host;
    doc->SetHost(&host);
    AddFilled(RECT{1000, 500, 2000, 1000}, 0)->m_iMergeCode = 11;
    AddFilled(RECT{3000, 500, 4000, 1000}, 0);   // not a merge frame
    RecordingDC dc(96);
    view->OnDraw(&dc);
    const auto ellipses = dc.CallsNamed("Ellipse");
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].args, (std::vector<int>{95, 45, 105, 55}));   // radius 5 about the top-left
    bool red = false;
    for (const DrawCall& c : dc.CallsNamed("SelectPen"))
        red = red || c.args == std::vector<int>{PS_SOLID, 2, 255};
    EXPECT_TRUE(red);
    RecordingDC printer(600, true);
    view->OnDraw(&printer);
    EXPECT_TRUE(printer.CallsNamed("Ellipse").empty());
    doc->SetHost(nullptr);
}

} // namespace
