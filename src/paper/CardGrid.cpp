/*
 * Does the integer arithmetic of a grid of equal cards on a sheet, treating columns and rows with
 * the same code through a view that refers to the grid's own fields. A field edit picks one axis,
 * applies the value with the links that are on, and then repairs the axis so it fits the paper
 * again. The spin ranges, the remainder label and the OK plan only read the grid, and the plan
 * relies on the same remainder and enabling rules as the label. Gaps exist only in the
 * tenth-millimetre form: the document form leaves them out, and they are derived again from the
 * paper on the way back.
 */
#include "paper/CardGrid.h"

#include "platform/core/TextCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// One axis of the grid: across (columns, widths, left/right) or down (rows, heights, top/bottom).
struct Axis {
    // These members are references into a CardGrid, so an Axis passed by value still edits the
    // grid, and it must not outlive that grid. The paper size is a plain copy.
    int& count;
    int& card;
    int& gap;
    int& kept;
    int& near;   // left or top
    int& far;    // right or bottom
    int paper;
};

// The initialisers follow the member order of Axis. All but the last are int references, so a
// swapped pair would compile and silently edit the wrong field.
Axis Across(CardGrid& g, int w) { return {g.nColumns, g.iCardWidth, g.iColumnGap, g.iKeptColumnGap, g.iMarginLeft, g.iMarginRight, w}; }
Axis Down(CardGrid& g, int l) { return {g.nRows, g.iCardHeight, g.iRowGap, g.iKeptRowGap, g.iMarginTop, g.iMarginBottom, l}; }

// Reads a count of 0 or less as 1. The divisions by a count below depend on it.
int Count(int n) { return n < 1 ? 1 : n; }

// Paper minus cards, gaps and margins; negative when the grid overfills the paper. With paper
// 2100, two cards of 1000, a gap of 20 and margins of 10 each, 60 is left.
int Remainder(const Axis& a)
{
    const int n = Count(a.count);
    return a.paper - ((n - 1) * a.gap + n * a.card + a.far + a.near);
}

// The largest card that fills the axis with the current count and gap.
int FillingCard(const Axis& a)
{
    const int n = Count(a.count);
    // The division drops the fraction, so a few tenths can stay over: 2100 with four cards and
    // gaps of 10 gives 2070 / 4 = 517 and a remainder of 2. Margins larger than the paper give a
    // result of 0 or less, which KeepInside raises later.
    return (a.paper - (n - 1) * a.gap - a.far - a.near) / n;
}

// After an edit: cards of at least 2.6 mm, and no overfilled paper as far as the count (when the
// card was set) or the card (otherwise) can give way.
void KeepInside(Axis a, bool bCardWasSet)
{
    a.count = Count(a.count);
    // Only the gap in use is cleared. The kept gap stays, so EditAxis can bring it back when the
    // count grows again.
    if (a.count == 1)
        a.gap = 0;
    a.card = std::max(a.card, kSmallestCard);
    // Drops one card at a time until the rest fit. With paper 2100, cards of 800 and no gaps or
    // margins, a count of 3 overfills by 300 and becomes 2.
    auto fewer = [&a] {
        while (Remainder(a) < 0 && a.count > 1) {
            --a.count;
            if (a.count == 1)
                a.gap = 0;
        }
    };
    // Shrinks the card only when the axis is overfilled, and not below the minimum, so an overfill
    // can remain afterwards.
    auto smaller = [&a] {
        if (Remainder(a) < 0)
            a.card = std::max(kSmallestCard, FillingCard(a));
    };
    // The order decides which value gives way first. A card size just entered holds while dropping
    // cards makes room; after other edits the count holds until the card has reached its minimum.
    // If one card of minimum size still does not fit between the margins, the remainder stays
    // negative and PlanCardOk refuses the grid.
    if (bCardWasSet) {
        fewer();
        smaller();
    } else {
        smaller();
        fewer();
    }
}

// The count that fits cards of size v with the gap that will apply between them.
int CountThatFits(const Axis& a, int v)
{
    // n cards need n * v + (n - 1) * g, so n is at most (space + g) / (v + g): a space of 2100
    // with v 500 and g 20 gives 2120 / 520 = 4. The kept gap is used because the current one is 0
    // while there is only one card.
    const int g = a.kept;
    const int denom = v + g;
    const int k = denom > 0 ? (a.paper - a.near - a.far + g) / denom : 1;
    return std::clamp(k, 1, kMostCards);
}

void EditAxis(Axis a, int nWhat, int v, const CardLinks& links)
{
    // nWhat: 0 count, 1 card, 2 gap, 3 near margin, 4 far margin
    switch (nWhat) {
    case 0:
        // The gap has to be settled before the card is refitted, because FillingCard subtracts it.
        // A count that is too high is not cut here but in KeepInside.
        a.count = std::max(1, v);
        a.gap = a.count == 1 ? 0 : a.kept;
        if (links.bCountsResizeCards)
            a.card = FillingCard(a);
        break;
    case 1:
        // Here the count comes first, since whether a gap applies depends on the new count.
        a.card = v;
        if (links.bCardsSetCounts)
            a.count = CountThatFits(a, v);
        a.gap = Count(a.count) == 1 ? 0 : a.kept;
        break;
    case 2:
        // The entered gap is remembered even with a single card, where it has no effect until the
        // count rises.
        a.kept = v;
        a.gap = Count(a.count) == 1 ? 0 : v;
        if (links.bGapsResizeCards)
            a.card = FillingCard(a);
        break;
    case 3:
    case 4:
        (nWhat == 3 ? a.near : a.far) = v;
        if (links.bMarginsResizeCards)
            a.card = FillingCard(a);
        break;
    default:
        return;
    }
    // Reached by valid edits only, as an unknown nWhat has already returned. The flag tells
    // KeepInside to protect the card size when that was the field edited.
    KeepInside(a, nWhat == 1);
}

// Limits for one field with the other values as they stand. Where a link lets the card shrink, the
// upper limit is worked out with the smallest card, otherwise with the present one. An unknown
// nWhat gives 0 to 0.
void AxisRange(const Axis& a, int nWhat, const CardLinks& links, bool bGapLink, bool bMarginLink, int* pMin, int* pMax)
{
    const int n = Count(a.count);
    int lo = 0, hi = 0;
    switch (nWhat) {
    case 0: {
        const int card = links.bCountsResizeCards ? kSmallestCard : a.card;
        lo = 1;
        hi = CountThatFits(a, card);
        break;
    }
    case 1:
        lo = kSmallestCard;
        // When the count follows the card, one card may take all the space between the margins;
        // otherwise the present count has to fit.
        hi = links.bCardsSetCounts ? a.paper - a.near - a.far : FillingCard(a);
        hi = std::max(hi, kSmallestCard);
        break;
    case 2: {
        const int card = bGapLink ? kSmallestCard : a.card;
        // The space left by the cards is shared among n - 1 gaps: paper 2100 with three cards of
        // 600 and no margins allows (2100 - 1800) / 2 = 150. A single card has no gap, so the
        // range is 0 to 0, and the test also avoids dividing by zero.
        hi = n >= 2 ? std::max(0, (a.paper - card * n - a.far - a.near) / (n - 1)) : 0;
        break;
    }
    case 3:
    case 4: {
        const int card = bMarginLink ? kSmallestCard : a.card;
        // The opposite margin is held, so this margin may take only what the cards, the gaps and
        // that margin leave.
        const int other = nWhat == 3 ? a.far : a.near;
        hi = std::max(0, a.paper - (n - 1) * a.gap - n * card - other);
        break;
    }
    default: break;
    }
    if (pMin)
        *pMin = lo;
    if (pMax)
        *pMax = hi;
}

// "%d．%d" of tenths with the sign in front ("－0．3").
CString Tenths(int v, const char* wholeFormat)
{
    CString whole;
    // The whole part is formatted from the absolute value and the sign is added separately,
    // because -3 / 10 is 0 and would lose its minus.
    whole.Format(wholeFormat, std::abs(v) / 10);
    CString out;
    out.Format("%s%s%s%d", v < 0 ? (const char*)J("－") : "", (const char*)whole, (const char*)J("．"), std::abs(v) % 10);
    return out;
}

int RoundScaled(int v, double factor)
{
    // Rounds the magnitude and puts the sign back, so halves move away from zero on both sides;
    // floor(x + 0.5) on a negative value would take -2.5 to -2.
    const double r = std::floor(std::fabs(double(v)) * factor + 0.5);
    return v < 0 ? -int(r) : int(r);
}

} // namespace

void DeriveCardGaps(CardGrid* g, int nWidth, int nLength)
{
    if (!g)
        return;
    for (Axis a : {Across(*g, nWidth), Down(*g, nLength)}) {
        a.count = Count(a.count);
        if (a.count >= 2) {
            // Remainder subtracts the current gap, so it is cleared first to measure the whole
            // space between the cards. Paper 2100 with three cards of 600 and margins of 100
            // leaves 100, which makes two gaps of 50.
            a.gap = 0;
            // An overfull grid keeps no negative gap: the overfill shows as a negative remainder.
            a.gap = std::max(0, Remainder(a) / (a.count - 1));
        } else {
            a.gap = 0;   // one column: what is left is remainder, and no gap is kept
        }
        a.kept = a.gap;
    }
}

int CardRemainder(const CardGrid& grid, int nType, int nAxis, int nWidth, int nLength)
{
    if (nAxis != 1 && nAxis != 2)
        return -1;
    // Works on a copy because the axis views need a grid they can write to.
    CardGrid g = grid;
    const Axis a = nAxis == 1 ? Across(g, nWidth) : Down(g, nLength);
    const int rem = Remainder(a);
    if (nType == 2)
        return rem;
    // Class 1 means fewer tenths than there are gaps: with four columns a remainder of 2 is class
    // 1 and 3 is class 2.
    if (nType == 1)
        return rem == 0 ? 0 : rem < Count(a.count) - 1 ? 1 : 2;
    return -1;
}

void EditCardField(CardGrid* g, int nField, int nValue, const CardLinks& links, int nWidth, int nLength)
{
    if (!g)
        return;
    // Indexed by field number, with a filler at 0 because the fields start at 1. Top and left map
    // to the near margin, bottom and right to the far one. Adding or reordering a CardField means
    // changing this table and its twin in CardFieldRange.
    static const int kWhat[] = {0, 0, 0, 1, 1, 2, 2, 3, 4, 3, 4};
    if (nField < kCardColumns || nField > kCardRight)
        return;
    const bool across = nField == kCardColumns || nField == kCardWidth || nField == kCardColumnGap
                        || nField == kCardLeft || nField == kCardRight;
    EditAxis(across ? Across(*g, nWidth) : Down(*g, nLength), kWhat[nField], nValue, links);
}

void CardFieldRange(const CardGrid& grid, int nField, const CardLinks& links, int nWidth, int nLength, int* pMin,
                    int* pMax)
{
    static const int kWhat[] = {0, 0, 0, 1, 1, 2, 2, 3, 4, 3, 4};
    if (nField < kCardColumns || nField > kCardRight) {
        if (pMin)
            *pMin = 0;
        if (pMax)
            *pMax = 0;
        return;
    }
    CardGrid g = grid;
    const bool across = nField == kCardColumns || nField == kCardWidth || nField == kCardColumnGap
                        || nField == kCardLeft || nField == kCardRight;
    AxisRange(across ? Across(g, nWidth) : Down(g, nLength), kWhat[nField], links, links.bGapsResizeCards,
              links.bMarginsResizeCards, pMin, pMax);
}

void RefitCardsToPaper(CardGrid* g, int nWidth, int nLength)
{
    if (!g)
        return;
    for (Axis a : {Across(*g, nWidth), Down(*g, nLength)}) {
        a.count = Count(a.count);
        if (a.count == 1)
            a.gap = 0;
        // The card is fitted with the old gap, then the tenths lost in the division go back into
        // the gaps. Paper 1000 with three columns and gaps of 10 gives cards of 326 and gaps of
        // (1000 - 978) / 2 = 11. The kept gap is not changed.
        a.card = FillingCard(a);
        if (a.count >= 2)
            a.gap = std::max(0, a.paper - a.count * a.card - a.near - a.far) / (a.count - 1);
        else
            a.gap = 0;
        // The refit has no lower limit of its own; on a small paper this raises the card to the
        // minimum and then drops cards until they fit.
        KeepInside(a, false);
    }
}

void ClearCardGapsAndMargins(CardGrid* g)
{
    if (!g)
        return;
    // The kept gaps are cleared too, or the next count edit would bring the old gap back.
    g->iColumnGap = g->iRowGap = g->iKeptColumnGap = g->iKeptRowGap = 0;
    g->iMarginTop = g->iMarginBottom = g->iMarginLeft = g->iMarginRight = 0;
}

CardOkPlan PlanCardOk(const CardGrid& grid, bool bFineAdjust, bool bFineAdjustPreset, int nWidth, int nLength,
                      bool bLandscape)
{
    CardOkPlan plan;
    const int a = CardRemainder(grid, 2, 1, nWidth, nLength);
    const int b = CardRemainder(grid, 2, 2, nWidth, nLength);
    // An overfill on either axis is refused before anything else, so the remainders are 0 or more
    // from here on.
    if (a < 0 || b < 0) {
        plan.action = CardOkAction::Refuse;
        plan.strText = J("カードが用紙に収まりません。\n枚数・寸法・間隔・余白を小さくしてください。");
        return plan;
    }
    if (a <= 0 && b <= 0)
        return plan;
    // A check the page shows disabled does not count, whatever its state.
    bFineAdjust = bFineAdjust && DescribeCardRemainder(grid, false, nWidth, nLength).bFineEnabled;
    if (!bFineAdjust || CardRemainder(grid, 1, 1, nWidth, nLength) == 2
        || CardRemainder(grid, 1, 2, nWidth, nLength) == 2) {
        plan.action = CardOkAction::AskMargins;
        CString text = J("設定されていないあまりは次のように余白に振り分けます。\n");
        // The margins are filled in on a trial copy for the before and after figures of the text;
        // the caller's grid is not changed.
        CardGrid after = grid;
        RemainderToMargins(&after, nWidth, nLength);
        // Each remainder with the margins it goes to, named as the lines of the dialog show
        // them. The sheet lies turned: down the portrait sheet runs across, its top margin
        // stands under 左, its bottom under 右, its right margin under 上 and its left under 下.
        struct Side { const char* name; int CardGrid::*margin; };
        using Sides = std::array<Side, 2>;
        const Sides portraitAcross{{{"左", &CardGrid::iMarginLeft}, {"右", &CardGrid::iMarginRight}}};
        const Sides portraitDown{{{"上", &CardGrid::iMarginTop}, {"下", &CardGrid::iMarginBottom}}};
        const Sides turnedAcross{{{"左", &CardGrid::iMarginTop}, {"右", &CardGrid::iMarginBottom}}};
        const Sides turnedDown{{{"上", &CardGrid::iMarginRight}, {"下", &CardGrid::iMarginLeft}}};
        auto remainder = [&](const char* direction, int value, const Sides& sides) {
            if (value <= 0)
                return;
            text.AppendFormat(J("\n%sのあまり %4d．%d mm は\n"), J(direction).GetString(), value / 10, value % 10);
            for (const Side& side : sides)
                text.AppendFormat(J("　　%s %5d．%d mm　→　%5d．%d mm\n"), J(side.name).GetString(),
                                  grid.*side.margin / 10, grid.*side.margin % 10, after.*side.margin / 10,
                                  after.*side.margin % 10);
        };
        remainder("横方向", bLandscape ? b : a, bLandscape ? turnedAcross : portraitAcross);
        remainder("縦方向", bLandscape ? a : b, bLandscape ? turnedDown : portraitDown);
        plan.strText = text;
        return plan;
    }
    // With the preset nothing is asked, and the plan keeps its default action, Accept.
    if (bFineAdjustPreset)
        return plan;
    plan.action = CardOkAction::AskGaps;
    // Under 横置き the dialog's 列間隔 line shows the row gap and its 行間隔 the column gap.
    const int across = bLandscape ? b : a, down = bLandscape ? a : b;
    CString text;
    if (across > 0)
        text.AppendFormat(J("横方向のあまり %4d．%d mm は列間の\n"), across / 10, across % 10);
    if (down > 0)
        text.AppendFormat(J("縦方向のあまり %4d．%d mm は行間の\n"), down / 10, down % 10);
    text += J("微調整に振り分けます。");
    plan.strText = text;
    return plan;
}

void RemainderToMargins(CardGrid* g, int nWidth, int nLength)
{
    if (!g)
        return;
    // A negative remainder counts as 0, so margins are not reduced to cure an overfill. An odd
    // tenth goes to the far side: 5 adds 2 on the left and 3 on the right.
    const int a = std::max(0, CardRemainder(*g, 2, 1, nWidth, nLength));
    const int b = std::max(0, CardRemainder(*g, 2, 2, nWidth, nLength));
    g->iMarginLeft += a / 2;
    g->iMarginRight += a / 2 + a % 2;
    g->iMarginTop += b / 2;
    g->iMarginBottom += b / 2 + b % 2;
}

CardRemainderDisplay DescribeCardRemainder(const CardGrid& grid, bool bLandscape, int nWidth, int nLength)
{
    CardRemainderDisplay d;
    const int a = CardRemainder(grid, 2, 1, nWidth, nLength);
    const int b = CardRemainder(grid, 2, 2, nWidth, nLength);
    d.strFineCaption = J("列間・行間の微調整を行う");
    // Complete means exactly 0 on both axes; an overfill goes on to the label and shows with its
    // minus sign.
    if (a < 1 && b < 1 && a >= 0 && b >= 0) {
        d.strLabel = J("割当完了　（全て割当済み）");
        return d;
    }
    const int first = bLandscape ? b : a;
    const int second = bLandscape ? a : b;
    d.strLabel = J("あまり　（未割当）：　横方向　") + Tenths(first, "%d") + J(" mm　　縦方向　") + Tenths(second, "%d")
                 + J(" mm");
    const int cols = Count(grid.nColumns), rows = Count(grid.nRows);
    // Each axis needs a remainder smaller than its number of gaps. An axis with one card has no
    // gaps, so even a remainder of 0 does not pass and the check stays disabled.
    d.bFineEnabled = a >= 0 && b >= 0 && a < cols - 1 && b < rows - 1;
    if (d.bFineEnabled) {
        if (b == 0)
            d.strFineCaption = J("あまりを列間に割り振って微調整を行う");
        else if (a == 0)
            d.strFineCaption = J("あまりを行間に割り振って微調整を行う");
        else
            d.strFineCaption = J("あまりを列間・行間に割り振って微調整を行う");
    }
    return d;
}

// An inch is 254 tenths of a millimetre, so 2100 becomes 4960.6 and rounds to 4961.
int TenthsMmToDocUnits(int nValue) { return RoundScaled(nValue, 600.0 / 254.0); }
int DocUnitsToTenthsMmRounded(int nValue) { return RoundScaled(nValue, 254.0 / 600.0); }

CardGridDoc CardGridToDocUnits(const CardGrid& g, int nPaperWidth, int nPaperLength)
{
    CardGridDoc d;
    d.nCols = Count(g.nColumns);
    d.nRows = Count(g.nRows);
    d.iCardWidth = TenthsMmToDocUnits(g.iCardWidth);
    d.iCardLength = TenthsMmToDocUnits(g.iCardHeight);
    d.iCardLeft = TenthsMmToDocUnits(g.iMarginLeft);
    d.iCardRight = TenthsMmToDocUnits(g.iMarginRight);
    d.iCardTop = TenthsMmToDocUnits(g.iMarginTop);
    d.iCardBottom = TenthsMmToDocUnits(g.iMarginBottom);
    // Rounding each part may add up to one unit per part: the cards give it back.
    const int overX = d.iCardLeft + d.nCols * d.iCardWidth + d.iCardRight - nPaperWidth;
    // The excess is divided by the count and rounded up, since a card can only give whole units: 2
    // units over with three columns takes (2 + 2) / 3 = 1 from each card.
    if (overX > 0)
        d.iCardWidth = std::max(0, d.iCardWidth - (overX + d.nCols - 1) / d.nCols);
    const int overY = d.iCardTop + d.nRows * d.iCardLength + d.iCardBottom - nPaperLength;
    if (overY > 0)
        d.iCardLength = std::max(0, d.iCardLength - (overY + d.nRows - 1) / d.nRows);
    return d;
}

CardGrid CardGridFromDocUnits(const CardGridDoc& d, int nWidth, int nLength)
{
    CardGrid g;
    g.nColumns = Count(d.nCols);
    g.nRows = Count(d.nRows);
    g.iCardWidth = DocUnitsToTenthsMmRounded(d.iCardWidth);
    g.iCardHeight = DocUnitsToTenthsMmRounded(d.iCardLength);
    g.iMarginLeft = DocUnitsToTenthsMmRounded(d.iCardLeft);
    g.iMarginRight = DocUnitsToTenthsMmRounded(d.iCardRight);
    g.iMarginTop = DocUnitsToTenthsMmRounded(d.iCardTop);
    g.iMarginBottom = DocUnitsToTenthsMmRounded(d.iCardBottom);
    // Has to come last, as the gaps are what the converted counts, cards and margins leave. The
    // paper size here is in 0.1 mm, unlike in CardGridToDocUnits.
    DeriveCardGaps(&g, nWidth, nLength);
    return g;
}
