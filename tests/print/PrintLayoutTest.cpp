/*
 * Checks the arithmetic that places cards and poster tiles on paper, using plain numbers and no
 * printer. Lengths are document units, 600 to the inch, and the expected values are mostly written
 * as the sum that produces them, so a failure shows which term moved. The card tests build on one
 * another: a grid gives each card its offset, the print order walks the grid's columns and rows,
 * and the crop mark numbers must agree with that walk. The poster and page count tests stand
 * apart, each feeding its own inputs to one calculation.
 */
#include "print/PrintLayout.h"
#include "print/CropMarks.h"

#include "document/NumericHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintLayout, FitScaleFromThePhysicalPage)
{
    // A4 length in document units on a 600-dpi printer whose page is exactly that long.
    EXPECT_EQ(FitPrintScale(7016, 7016, 600, 5, 6800), 10000);
    // A horizontal offset below 5 dots shortens by the printable height.
    EXPECT_EQ(FitPrintScale(7016, 7016, 600, 0, 6800), 10000);
    // The offset comes off the printable height, 6800 - 4 = 6796, which gives 9994 where 10000
    // means 100 %.
    EXPECT_EQ(FitPrintScale(7016, 7016, 600, 4, 6800), MulDivRound(10000, 6796, 6800));
    // 300 dpi: the page holds half the dots.
    EXPECT_EQ(FitPrintScale(3508, 7016, 300, 10, 3400), 10000);
    // A document length of 0 can't be divided by, so the scale stays at 100 %.
    EXPECT_EQ(FitPrintScale(7016, 0, 600, 10, 6800), 10000);
}

TEST(PrintLayout, CardGridSpreadsTheFreeSpaceBetweenCards)
{
    // 2 columns x 5 rows of 91 x 55 mm cards on A4 (document units).
    const PrintedCardGrid g = BuildCardGrid(2, 5, 2150, 1299, 260, 250, 260, 250, 4961, 7016, false, true);
    EXPECT_EQ(g.nx, 2);
    EXPECT_EQ(g.ny, 5);
    // The gap fields hold the whole free space, not the space between two neighbours: here 141
    // across and 21 down.
    EXPECT_DOUBLE_EQ(g.gapX, 4961 - 260 - 2 * 2150 - 260);
    EXPECT_DOUBLE_EQ(g.gapY, 7016 - 250 - 5 * 1299 - 250);
    // Screen factor 1000 at 96 dpi: document units x 96 / 600.
    EXPECT_EQ(CardOffset(g, 0, 0, 1000, 96), (POINT{int(260 * 0.16 + 0.5), 40}));
    const POINT last = CardOffset(g, 1, 4, 1000, 96);
    EXPECT_EQ(last.x, int((260 + 141 + 2150) * 0.16 + 0.5));
    // Five rows have four gaps, so each gets 21 / 4 = 5.25 units. The last row starts at 250 + 4 *
    // 1304.25 = 5467, or 874.72 pixels, which rounds to 875. Rounding comes last, so the fractions
    // of a gap don't add up to an error.
    EXPECT_EQ(last.y, int((250 + 4 * (21.0 / 4 + 1299)) * 0.16 + 0.5));
    // The screen keeps one card; counts of 0 count as 1.
    const PrintedCardGrid one = BuildCardGrid(0, 0, 2150, 1299, 260, 250, 260, 250, 4961, 7016, false, true);
    EXPECT_EQ(one.nx, 1);
    EXPECT_EQ(one.ny, 1);
    EXPECT_EQ(CardOffset(one, 0, 0, 1000, 96), (POINT{42, 40}));
}

TEST(PrintLayout, LandscapeTurnsCountsSizesAndMargins)
{
    // Four different margins make the direction of the turn visible: each side takes the next
    // argument's value, and the bottom takes the first.
    const PrintedCardGrid g = BuildCardGrid(2, 5, 2150, 1299, 11, 22, 33, 44, 7016, 4961, true, true);
    EXPECT_EQ(g.nx, 5);
    EXPECT_EQ(g.ny, 2);
    EXPECT_DOUBLE_EQ(g.width, 1299);
    EXPECT_DOUBLE_EQ(g.length, 2150);
    EXPECT_DOUBLE_EQ(g.left, 22);
    EXPECT_DOUBLE_EQ(g.top, 33);
    EXPECT_DOUBLE_EQ(g.right, 44);
    EXPECT_DOUBLE_EQ(g.bottom, 11);
    // Without the print flag the grid falls to one card, yet the margins are still turned.
    const PrintedCardGrid screen = BuildCardGrid(2, 5, 2150, 1299, 11, 22, 33, 44, 7016, 4961, true, false);
    EXPECT_EQ(screen.nx, 1);
    EXPECT_DOUBLE_EQ(screen.left, 22);
}

TEST(PrintLayout, CardPrintOrders)
{
    // Column and row as pairs, which gtest can compare and print when an order fails.
    auto seq = [](int order, bool back, int nx, int ny) {
        std::vector<std::pair<int, int>> out;
        for (const POINT& p : CardPrintOrder(order, back, nx, ny))
            out.emplace_back(int(p.x), int(p.y));
        return out;
    };
    using V = std::vector<std::pair<int, int>>;
    // Three columns, two rows, from the bottom right, columns first.
    EXPECT_EQ(seq(7, false, 3, 2), (V{{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}));
    // Order 0 goes along the rows from the top left; 1 starts from the right, 2 from the bottom,
    // and 7 joins both with columns first.
    EXPECT_EQ(seq(0, false, 3, 2), (V{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(seq(1, false, 2, 2), (V{{1, 0}, {0, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(seq(2, false, 2, 2), (V{{0, 1}, {1, 1}, {0, 0}, {1, 0}}));
    // The back page mirrors left and right.
    EXPECT_EQ(seq(0, true, 2, 1), (V{{1, 0}, {0, 0}}));
    // Order 1 already runs right to left, so mirroring it for the back gives left to right again.
    EXPECT_EQ(seq(1, true, 2, 1), (V{{0, 0}, {1, 0}}));
    EXPECT_EQ(seq(0, false, 0, -3), (V{{0, 0}}));
}

TEST(PrintLayout, CardNumbersFollowThePrintOrder)
{
    // The number a card carries (crop marks, the settings preview) is its place in the order
    // the cards print, for every order and grids that are not square.
    for (int order = 0; order <= 7; ++order)
        for (auto [rows, cols] : {std::pair{2, 3}, std::pair{4, 3}, std::pair{1, 5}}) {
            // The two functions take their arguments in opposite order: columns then rows here,
            // row and rows first in CardNumber. Grids that aren't square expose a swap.
            const std::vector<POINT> printed = CardPrintOrder(order, false, cols, rows);
            // Must stop the test on a mismatch, since the loop below indexes up to rows * cols.
            ASSERT_EQ(int(printed.size()), rows * cols);
            for (int n = 1; n <= rows * cols; ++n) {
                const POINT at = printed[size_t(n - 1)];
                EXPECT_EQ(cropmarks::CardNumber(order, int(at.y), int(at.x), rows, cols), n)
                    << "order " << order << " grid " << rows << "x" << cols << " card " << n;
            }
        }
}

// Tiles count from 0 along the rows. The paper size is scaled first, the overlap is taken off, and
// only then is the result turned into dots: at 50 % and 300 dpi, (2480.5 - 236.22) / 2 rounds to
// 1122.
TEST(PrintLayout, PosterTileShiftsLessTheOverlap)
{
    double h = 0, v = 0;
    PosterOverlaps(1000, &h, &v);   // 10.00 mm across
    EXPECT_NEAR(h, 100 * 600 / 254.0, 1e-9);
    EXPECT_EQ(v, 0);
    // 2 x 2 tiles of A4 at 100 % and 600 dpi: tile 1 (top right) moves by a paper width less 10 mm.
    EXPECT_EQ(PosterTileShift(1, 2, 2, 4961, 7016, 10000, h, v, 600, 600), (POINT{int(4961 - h + 0.5), 0}));
    // Tile 2 starts the second row; with no vertical overlap it moves by the full paper length.
    EXPECT_EQ(PosterTileShift(2, 2, 2, 4961, 7016, 10000, h, v, 600, 600), (POINT{0, 7016}));
    // The paper width is scaled, the overlap is not.
    EXPECT_EQ(PosterTileShift(1, 2, 2, 4961, 7016, 5000, h, 0, 300, 300), (POINT{int((2480.5 - h) / 2 + 0.5), 0}));
    // The counter wraps over the tiles.
    EXPECT_EQ(PosterTileShift(4, 2, 2, 4961, 7016, 10000, 0, 0, 600, 600), (POINT{0, 0}));
}

TEST(PrintLayout, PageCounts)
{
    struct Case {
        const char* name;
        PrintRunInput in;
        int pages;
    };
    auto merge = [](int first, int last, int start, int cards) {
        PrintRunInput in;
        in.mergeLoaded = true;
        in.cardSheet = true;
        in.cards = cards;
        in.firstRecord = first;
        in.lastRecord = last;
        in.startPosition = start;
        return in;
    };
    std::vector<Case> cases;
    // Three skipped positions and 10 records fill 13 places, so a second sheet is needed.
    cases.push_back({"10 records from position 4 on 2 x 5", merge(1, 10, 4, 10), 2});
    cases.push_back({"10 records from position 1", merge(1, 10, 1, 10), 1});
    cases.push_back({"11 records", merge(1, 11, 1, 10), 2});
    cases.push_back({"reverse range 12..1", merge(12, 1, 1, 10), 2});
    {
        PrintRunInput in = merge(1, 10, 1, 1);
        in.cardSheet = false;
        // The count of selected records wins over the range 1 to 10.
        in.selectedRecords = 2;
        cases.push_back({"two selected records, one per page", in, 2});
    }
    {
        PrintRunInput in = merge(1, 10, 1, 10);
        // Each push_back copies the input, so later changes build on it without altering the cases
        // already stored.
        in.noMergePrint = true;
        cases.push_back({"card sheet without merge text", in, 1});
        in.cardSheet = false;
        in.cards = 1;
        cases.push_back({"plain paper without merge text: one page, not one per record", in, 1});
        in.poster = true;
        in.tileCols = 3;
        in.tileRows = 2;
        cases.push_back({"poster without merge text: its tiles once", in, 6});
    }
    {
        PrintRunInput in;
        in.poster = true;
        in.tileCols = 3;
        in.tileRows = 2;
        cases.push_back({"2 x 3 poster", in, 6});
        in.mergeLoaded = true;
        in.firstRecord = 1;
        in.lastRecord = 4;
        // Every record prints all six tiles: 6 * 4 = 24, and two sides make 48.
        cases.push_back({"2 x 3 poster, 4 records", in, 24});
        in.twoSided = true;
        cases.push_back({"two-sided doubles", in, 48});
    }
    {
        PrintRunInput in;
        in.poster = true;
        in.tileCols = 2;
        in.tileRows = 2;
        // Both ends count: tiles 4, 3 and 2 make three pages.
        in.firstTile = 4;
        in.lastTile = 2;
        cases.push_back({"tile range in reverse", in, 3});
    }
    {
        PrintRunInput in;
        in.cards = 0;
        in.endPosition = 0;
        cases.push_back({"plain page, no end position", in, 1});
        in.cards = 10;
        // Positions run on over the sheets, so 25 on 10-up rounds up to three.
        in.endPosition = 25;
        cases.push_back({"end position 25 on 10-up", in, 3});
        in.endPosition = -7;
        cases.push_back({"never below one page", in, 1});
    }
    {
        PrintRunInput in = merge(1, 0, 1, 10);
        in.selectedRecords = 0;
        cases.push_back({"nothing selected still one page", in, 1});
    }
    for (const Case& c : cases)
        EXPECT_EQ(CountPrintPages(c.in), c.pages) << c.name;
}

TEST(PrintLayout, CardCountsFromADamagedFileStayBounded)
{
    EXPECT_EQ(CardCount(0), 1);
    EXPECT_EQ(CardCount(-7), 1);
    EXPECT_EQ(CardCount(12), 12);
    EXPECT_EQ(CardCount(2000000000), 999);
    // The order holds one point per card, so an unbounded count would ask for two billion of them.
    EXPECT_EQ(CardPrintOrder(0, false, 2000000000, 1).size(), 999u);
    const PrintedCardGrid g = BuildCardGrid(2000000000, 2000000000, 10, 10, 0, 0, 0, 0, 4961, 7016, false, true);
    EXPECT_EQ(g.nx, 999);
    EXPECT_EQ(g.ny, 999);
}

} // namespace
