// Card grid arithmetic: entry, the link checks, the spin ranges, refitting, the remainder at OK
// and the conversion into document units.
#include "paper/CardGrid.h"

#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

namespace {

constexpr int kA4W = 2100, kA4L = 2970;

CardGrid Grid(int cols, int rows, int cw, int ch, int l, int r, int t, int b)
{
    CardGrid g;
    g.nColumns = cols;
    g.nRows = rows;
    g.iCardWidth = cw;
    g.iCardHeight = ch;
    g.iMarginLeft = l;
    g.iMarginRight = r;
    g.iMarginTop = t;
    g.iMarginBottom = b;
    DeriveCardGaps(&g, kA4W, kA4L);
    return g;
}

} // namespace

TEST(CardGrid, EntryDerivesGapsAndKeepsNoGapForOneColumn)
{
    CardGrid g = Grid(2, 5, 910, 550, 140, 140, 110, 110);
    EXPECT_EQ(g.iColumnGap, 0);       // 2100 - 1820 - 280 = 0
    EXPECT_EQ(g.iRowGap, 0);          // 2970 - 2750 - 220 = 0
    g = Grid(3, 2, 600, 1000, 0, 0, 0, 0);
    EXPECT_EQ(g.iColumnGap, 150);     // 300 over two gaps
    EXPECT_EQ(g.iKeptColumnGap, 150);
    EXPECT_EQ(g.iRowGap, 970);
    g = Grid(1, 1, 1000, 1000, 100, 100, 0, 0);
    EXPECT_EQ(g.iColumnGap, 0);       // the 900 left over stays remainder
    EXPECT_EQ(g.iKeptColumnGap, 0);
    EXPECT_EQ(CardRemainder(g, 2, 1, kA4W, kA4L), 900);
}

TEST(CardGrid, RemainderTypes)
{
    CardGrid g = Grid(5, 2, 400, 1000, 0, 0, 0, 0);
    g.iColumnGap = 0;
    struct Case { int cw, gap, type, axis, want; } cases[] = {
        {420, 0, 2, 1, 0}, {420, 0, 1, 1, 0},     // exact
        {419, 0, 2, 1, 5}, {419, 0, 1, 1, 2},     // 0.5 mm over 4 gaps: spread
        {420, -1, 1, 1, 1},                       // 0.4 mm, below count - 1 = 4
        {421, 0, 2, 1, -5}, {421, 0, 1, 1, 1},    // overfull counts as too small
        {420, 0, 3, 1, -1}, {420, 0, 2, 3, -1},   // other types and axes
    };
    for (const Case& c : cases) {
        CardGrid x = g;
        x.iCardWidth = c.cw;
        x.iColumnGap = c.gap < 0 ? 0 : c.gap;
        if (c.gap < 0)
            x.iMarginRight = 4;
        EXPECT_EQ(CardRemainder(x, c.type, c.axis, kA4W, kA4L), c.want) << c.cw << " type " << c.type;
    }
}

TEST(CardGrid, LinkedEdits)
{
    CardLinks counts;                     // count group: sizes follow
    CardLinks byCards;                    // count group: counts follow
    byCards.bCountsResizeCards = false;
    byCards.bCardsSetCounts = true;
    CardLinks none;
    none.bCountsResizeCards = false;
    struct Case {
        const char* what;
        CardGrid start;
        CardLinks links;
        int field, value;
        int cols, cw, gap;
    } cases[] = {
        {"card 55.0 mm sets 3 columns", Grid(1, 1, 1900, 2770, 100, 100, 100, 100), byCards, kCardWidth, 550, 3, 550, 0},
        // one column and a 30.0 mm card: 7 columns with no gap, never a negative remainder
        {"one column, 30.0 mm card", Grid(1, 1, 2100, 2970, 0, 0, 0, 0), byCards, kCardWidth, 300, 7, 300, 0},
        {"kept gap counts into the fit", Grid(2, 1, 1000, 2970, 0, 0, 0, 0), byCards, kCardWidth, 300, 6, 300, 60},
        {"card larger than the paper", Grid(2, 1, 1000, 2970, 0, 0, 0, 0), byCards, kCardWidth, 2500, 1, 2100, 0},
        {"columns resize the cards", Grid(2, 1, 1000, 2970, 0, 0, 0, 0), counts, kCardColumns, 3, 3, 633, 100},
        {"back to one column: no gap", Grid(2, 1, 1000, 2970, 0, 0, 0, 0), counts, kCardColumns, 1, 1, 2100, 0},
        {"columns without the link stay inside", Grid(2, 1, 1000, 2970, 0, 0, 0, 0), none, kCardColumns, 3, 3, 633, 100},
        {"card never below 2.6 mm", Grid(2, 1, 1000, 2970, 0, 0, 0, 0), none, kCardWidth, 10, 2, 26, 100},
    };
    for (Case c : cases) {
        if (c.start.nColumns == 2 && c.start.iCardWidth == 1000) {
            c.start.iColumnGap = c.start.iKeptColumnGap = 100;
            if (std::string(c.what) == "kept gap counts into the fit")
                c.start.iColumnGap = c.start.iKeptColumnGap = 60;
        }
        CardGrid g = c.start;
        EditCardField(&g, c.field, c.value, c.links, kA4W, kA4L);
        EXPECT_EQ(g.nColumns, c.cols) << c.what;
        EXPECT_EQ(g.iCardWidth, c.cw) << c.what;
        EXPECT_EQ(g.iColumnGap, c.gap) << c.what;
        EXPECT_GE(CardRemainder(g, 2, 1, kA4W, kA4L), 0) << c.what;
    }
}

TEST(CardGrid, SpinRanges)
{
    CardLinks links;                        // count group: sizes follow
    CardGrid g = Grid(2, 5, 910, 550, 140, 140, 110, 110);
    int lo = 0, hi = 0;
    CardFieldRange(g, kCardColumns, links, kA4W, kA4L, &lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 70);                      // 1820 / 26
    links.bCountsResizeCards = false;
    CardFieldRange(g, kCardColumns, links, kA4W, kA4L, &lo, &hi);
    EXPECT_EQ(hi, 2);
    CardFieldRange(g, kCardWidth, links, kA4W, kA4L, &lo, &hi);
    EXPECT_EQ(lo, 26);
    EXPECT_EQ(hi, 910);
    CardFieldRange(g, kCardColumnGap, links, kA4W, kA4L, &lo, &hi);
    EXPECT_EQ(hi, 0);                       // nothing left for a gap
    CardFieldRange(g, kCardLeft, links, kA4W, kA4L, &lo, &hi);
    EXPECT_EQ(hi, 140);
    links.bMarginsResizeCards = true;
    CardFieldRange(g, kCardLeft, links, kA4W, kA4L, &lo, &hi);
    EXPECT_EQ(hi, 2100 - 52 - 140);
    // no card and no gap: the count bound stays 1 rather than dividing by zero
    CardGrid zero;
    CardFieldRange(zero, kCardColumns, CardLinks{false, false, false, false}, kA4W, kA4L, &lo, &hi);
    EXPECT_EQ(hi, 1);
    CardGrid one = Grid(1, 1, 1000, 1000, 0, 0, 0, 0);
    CardFieldRange(one, kCardColumnGap, links, kA4W, kA4L, &lo, &hi);
    EXPECT_EQ(hi, 0);
}

TEST(CardGrid, RefitKeepsMarginsAndGaps)
{
    CardGrid g = Grid(2, 1, 910, 2970, 100, 100, 0, 0);
    g.iColumnGap = g.iKeptColumnGap = 45;
    RefitCardsToPaper(&g, 2970, 2100);      // A4 turned: A3 width
    EXPECT_EQ(g.iCardWidth, (2970 - 45 - 200) / 2);
    EXPECT_EQ(g.iColumnGap, 45 + (2970 - 200 - 2 * 1362 - 45));
    EXPECT_EQ(g.iCardHeight, 2100);
    EXPECT_EQ(g.iRowGap, 0);                // one row: no gap, no division by zero
}

TEST(CardGrid, OkPlans)
{
    // 2 x 91.0 mm, margins 10.0 mm, gap 4.5 mm: 3.5 mm left over goes to the margins
    CardGrid g = Grid(2, 1, 910, 2970, 100, 100, 0, 0);
    g.iColumnGap = 45;
    CardOkPlan plan = PlanCardOk(g, false, false, kA4W, kA4L);
    EXPECT_EQ(plan.action, CardOkAction::AskMargins);
    EXPECT_TRUE(ToQString(plan.strText).contains(QStringLiteral("横方向のあまり    3．5 mm は\n　　左    10．0 mm　→　   11．7 mm\n　　右    10．0 mm　→　   11．8 mm")));
    EXPECT_FALSE(ToQString(plan.strText).contains(QStringLiteral("縦方向")));
    RemainderToMargins(&g, kA4W, kA4L);
    EXPECT_EQ(g.iMarginLeft, 117);
    EXPECT_EQ(g.iMarginRight, 118);
    EXPECT_EQ(CardRemainder(g, 2, 1, kA4W, kA4L), 0);

    // 0.3 mm over 5 columns and 2 rows, fine adjustment on: the gaps take it
    CardGrid f = Grid(5, 2, 400, 1485, 0, 0, 0, 0);
    f.iColumnGap = 24;                      // 2000 + 96 = 2096, 4 left
    f.iMarginRight = 1;                     // 3 left
    CardRemainderDisplay d = DescribeCardRemainder(f, false, kA4W, kA4L);
    EXPECT_TRUE(d.bFineEnabled);
    EXPECT_EQ(ToQString(d.strFineCaption), QStringLiteral("あまりを列間に割り振って微調整を行う"));
    EXPECT_EQ(ToQString(d.strLabel), QStringLiteral("あまり　（未割当）：　横方向　0．3 mm　　縦方向　0．0 mm"));
    plan = PlanCardOk(f, true, false, kA4W, kA4L);
    EXPECT_EQ(plan.action, CardOkAction::AskGaps);
    EXPECT_EQ(ToQString(plan.strText), QStringLiteral("横方向のあまり    0．3 mm は列間の\n微調整に振り分けます。"));
    EXPECT_EQ(PlanCardOk(f, true, true, kA4W, kA4L).action, CardOkAction::Accept);
    EXPECT_EQ(PlanCardOk(f, false, false, kA4W, kA4L).action, CardOkAction::AskMargins);

    // one row: its remainder 0 is not below rows - 1, so the check is off
    CardGrid row = Grid(5, 1, 400, 2970, 0, 0, 0, 0);
    row.iColumnGap = 24;
    row.iMarginRight = 1;
    EXPECT_FALSE(DescribeCardRemainder(row, false, kA4W, kA4L).bFineEnabled);
    EXPECT_EQ(PlanCardOk(row, true, false, kA4W, kA4L).action, CardOkAction::AskMargins);

    // all assigned
    EXPECT_EQ(ToQString(DescribeCardRemainder(Grid(2, 5, 910, 550, 140, 140, 110, 110), false, kA4W, kA4L).strLabel),
              QStringLiteral("割当完了　（全て割当済み）"));
    EXPECT_EQ(PlanCardOk(Grid(2, 5, 910, 550, 140, 140, 110, 110), false, false, kA4W, kA4L).action,
              CardOkAction::Accept);

    // overfull: refused, margins untouched
    CardGrid over = Grid(2, 1, 1100, 2970, 0, 0, 0, 0);
    plan = PlanCardOk(over, false, false, kA4W, kA4L);
    EXPECT_EQ(plan.action, CardOkAction::Refuse);
    EXPECT_FALSE(plan.strText.IsEmpty());
    EXPECT_EQ(ToQString(DescribeCardRemainder(over, true, kA4W, kA4L).strLabel),
              QStringLiteral("あまり　（未割当）：　横方向　0．0 mm　　縦方向　－10．0 mm"));
}

// The question at OK names the remainders and the margins as the dialog shows them: under 横置き
// the portrait sheet's vertical remainder runs across, its top and bottom margins stand under 左
// and 右, its right and left margins under 上 and 下, and its column gap under 行間隔.
TEST(CardGrid, OkQuestionNamesTheSidesAsTheDialogShowsThem)
{
    // One card: 0.1 mm left down the portrait sheet (top 20.0, bottom 6.9), 6.0 mm across it
    // (left 6.0, right 8.0).
    const CardGrid g = Grid(1, 1, 1900, 2700, 60, 80, 200, 69);
    CardGrid f = Grid(5, 2, 400, 1485, 0, 0, 0, 0);   // 0.3 mm across, fine adjustment possible
    f.iColumnGap = 24;
    f.iMarginRight = 1;
    struct Case {
        const CardGrid* grid;
        bool landscape, fine;
        const char* text;
    } cases[] = {
        {&g, false, false,
         "設定されていないあまりは次のように余白に振り分けます。\n"
         "\n横方向のあまり    6．0 mm は\n　　左     6．0 mm　→　    9．0 mm\n　　右     8．0 mm　→　   11．0 mm\n"
         "\n縦方向のあまり    0．1 mm は\n　　上    20．0 mm　→　   20．0 mm\n　　下     6．9 mm　→　    7．0 mm\n"},
        {&g, true, false,
         "設定されていないあまりは次のように余白に振り分けます。\n"
         "\n横方向のあまり    0．1 mm は\n　　左    20．0 mm　→　   20．0 mm\n　　右     6．9 mm　→　    7．0 mm\n"
         "\n縦方向のあまり    6．0 mm は\n　　上     8．0 mm　→　   11．0 mm\n　　下     6．0 mm　→　    9．0 mm\n"},
        {&f, false, true, "横方向のあまり    0．3 mm は列間の\n微調整に振り分けます。"},
        {&f, true, true, "縦方向のあまり    0．3 mm は行間の\n微調整に振り分けます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landscape ? "横置き" : "縦置き");
        const CardOkPlan plan = PlanCardOk(*c.grid, c.fine, false, kA4W, kA4L, c.landscape);
        EXPECT_EQ(plan.action, c.fine ? CardOkAction::AskGaps : CardOkAction::AskMargins);
        EXPECT_EQ(ToQString(plan.strText).toStdString(), c.text);
    }
    // The remainder line of the dialog speaks the same way.
    EXPECT_EQ(ToQString(DescribeCardRemainder(g, true, kA4W, kA4L).strLabel).toStdString(),
              "あまり　（未割当）：　横方向　0．1 mm　　縦方向　6．0 mm");
}

TEST(CardGrid, DocumentUnitsOnceAndNeverOverfull)
{
    // The A4 business-card sheet entered by hand: 2 x 5 cards of 91.0 x 55.0 mm, margins 14.0 / 11.0 mm.
    CardGrid g = Grid(2, 5, 910, 550, 140, 140, 110, 110);
    const CardGridDoc d = CardGridToDocUnits(g, 4961, 7016);
    EXPECT_EQ(d.iCardWidth, 2149);
    EXPECT_EQ(d.iCardLength, 1299);
    EXPECT_EQ(d.iCardLeft, 331);
    EXPECT_EQ(d.iCardRight, 331);
    EXPECT_EQ(d.iCardTop, 260);
    EXPECT_LE(d.iCardLeft + 2 * d.iCardWidth + d.iCardRight, 4961);
    EXPECT_LE(d.iCardTop + 5 * d.iCardLength + d.iCardBottom, 7016);
    struct Case { int tenths, doc; } cases[] = {{0, 0}, {1, 2}, {-1, -2}, {127, 300}, {-127, -300}, {2100, 4961}};
    for (const Case& c : cases)
        EXPECT_EQ(TenthsMmToDocUnits(c.tenths), c.doc) << c.tenths;
    EXPECT_EQ(DocUnitsToTenthsMmRounded(-300), -127);
    const CardGrid back = CardGridFromDocUnits(d, kA4W, kA4L);
    EXPECT_EQ(back.iCardWidth, 910);
    EXPECT_EQ(back.nColumns, 2);
}
