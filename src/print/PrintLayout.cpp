/*
 * Computes print scales, card positions, poster tile shifts and page counts from the numbers
 * passed in, and keeps no state between calls. BuildCardGrid settles counts, margins and free
 * space for one sheet, and CardOffset places a card from that grid. CardPrintOrder limits its
 * counts with the same CardCount, so its cells agree with a grid built from the same drawn counts.
 * PosterOverlaps yields overlaps in the unit that PosterTileShift subtracts.
 */
#include "print/PrintLayout.h"

#include "document/NumericHelpers.h"

#include <algorithm>
#include <cstdlib>

int FitPrintScale(int nPhysicalHeight, int nPaperLength, int nDpiY, int nOffsetX, int nPrintableHeight)
{
    if (nPaperLength == 0 || nDpiY == 0)
        return 10000;
    // The factor of 10 comes last, so this step moves in tens: 14032 dots on a length of 7016 give
    // 2000, at 1200 dpi 1000, and so 10000.
    int s = 10 * MulDivRound(MulDivRound(1000, nPhysicalHeight, nPaperLength), 600, nDpiY);
    if (nOffsetX < 5 && nPrintableHeight != 0)
        s = MulDivRound(s, nPrintableHeight - nOffsetX, nPrintableHeight);
    return s;
}

int CardCount(int nCount)
{
    return std::clamp(nCount, 1, 999);
}

PrintedCardGrid BuildCardGrid(int nCols, int nRows, int nWidth, int nLength, int nLeft, int nTop,
                              int nRight, int nBottom, int nPaperWidth, int nPaperLength, bool bLandscape, bool bGrid)
{
    PrintedCardGrid g;
    g.left = nLeft;
    g.top = nTop;
    g.width = nWidth;
    g.length = nLength;
    g.right = nRight;
    g.bottom = nBottom;
    int nx = nCols, ny = nRows;
    if (bLandscape) {
        // Landscape is a quarter turn: the portrait top margin becomes the left one, the right the
        // top, the bottom the right and the left the bottom.
        std::swap(nx, ny);
        std::swap(g.width, g.length);
        g.left = nTop;
        g.top = nRight;
        g.right = nBottom;
        g.bottom = nLeft;
    }
    if (!bGrid)
        nx = ny = 1;
    g.nx = CardCount(nx);
    g.ny = CardCount(ny);
    // Uses the limited counts. Width 4960, margins of 100 and three cards of 1500 leave 260; cards
    // too large for the page make the gap negative.
    g.gapX = nPaperWidth - g.left - g.width * g.nx - g.right;
    g.gapY = nPaperLength - g.top - g.length * g.ny - g.bottom;
    return g;
}

POINT CardOffset(const PrintedCardGrid& g, int nColumn, int nRow, int nFactor, int nScreenDpi)
{
    // The gap is shared by nx - 1 spaces, so a single column must skip the division. With a gap of
    // 260, column 2 of 3 starts at 100 + 2 * (130 + 1500) = 3360.
    const double x = g.nx > 1 ? g.left + nColumn * (g.gapX / (g.nx - 1) + g.width) : g.left;
    const double y = g.ny > 1 ? g.top + nRow * (g.gapY / (g.ny - 1) + g.length) : g.top;
    auto dev = [&](double v) {
        const double d = v * nFactor / 1000 * nScreenDpi / 600;
        return int(d + (d < 0 ? -0.5 : 0.5));
    };
    return POINT{dev(x), dev(y)};
}

std::vector<POINT> CardPrintOrder(int nOrder, bool bBackPage, int nx, int ny)
{
    nx = CardCount(nx);
    ny = CardCount(ny);
    const bool columnsFirst = nOrder >= 4 && nOrder <= 7;
    const bool fromBottom = nOrder % 4 == 2 || nOrder % 4 == 3;
    bool fromRight = nOrder % 2 == 1;
    // Seen from behind, the front's first column is the last, so only the columns flip and the
    // rows stay.
    if (bBackPage)
        fromRight = !fromRight;
    std::vector<POINT> out;
    out.reserve(size_t(nx) * size_t(ny));
    const int outer = columnsFirst ? nx : ny;
    const int inner = columnsFirst ? ny : nx;
    for (int a = 0; a < outer; ++a)
        for (int b = 0; b < inner; ++b) {
            int col = columnsFirst ? a : b;
            int row = columnsFirst ? b : a;
            if (fromRight)
                col = nx - 1 - col;
            if (fromBottom)
                row = ny - 1 - row;
            // Order 1 on a 2 x 2 sheet gives (1,0), (0,0), (1,1), (0,1).
            out.push_back(POINT{col, row});
        }
    return out;
}

void PosterOverlaps(int nOverlapTotal, double* pH, double* pV)
{
    *pH = double(nOverlapTotal % 100000) / 10 * 600 / 254;
    *pV = double(nOverlapTotal / 100000) / 10 * 600 / 254;
}

POINT PosterTileShift(int nTile, int nRows, int nCols, int nPaperWidth, int nPaperLength, int nScale,
                      double dOverlapH, double dOverlapV, int nDpiX, int nDpiY)
{
    nRows = std::max(nRows, 1);
    nCols = std::max(nCols, 1);
    // The second remainder brings negative tiles into range: -1 of 6 becomes 5.
    const int t = ((nTile % (nRows * nCols)) + nRows * nCols) % (nRows * nCols);
    const int c = t % nCols;
    const int r = t / nCols;
    const double dx = (double(c) * nPaperWidth * nScale / 10000 - c * dOverlapH) * nDpiX / 600 + 0.5;
    const double dy = (double(r) * nPaperLength * nScale / 10000 - r * dOverlapV) * nDpiY / 600 + 0.5;
    return POINT{int(dx), int(dy)};
}

int CountPrintPages(const PrintRunInput& in)
{
    const int cards = std::max(in.cards, 1);
    const int tiles = std::max(in.tileCols, 1) * std::max(in.tileRows, 1);
    long long pages = 1;
    if (in.mergeLoaded) {
        // Printed without merge text, every record would print the same page: one is printed.
        const long long count = in.noMergePrint ? 1
                                : in.runRecords >= 0 ? in.runRecords
                                : in.selectedRecords >= 0
                                    ? in.selectedRecords
                                    : std::llabs(static_cast<long long>(in.lastRecord) - in.firstRecord) + 1;
        // start + count - 2 is the last used position counted from 0: 10 records from position 3
        // on 8 cards give 11 / 8 + 1 = 2 pages.
        if (in.cardSheet)
            pages = in.noMergePrint ? 1 : (std::max(in.startPosition, 1) + count - 2) / cards + 1;
        else
            pages = count;
        if (in.poster)
            pages *= tiles;
    } else if (in.poster) {
        if (in.lastTile != 0)
            pages = std::llabs(static_cast<long long>(in.lastTile) - in.firstTile) + 1;
        else
            pages = tiles;
    } else {
        // Without merge data only the last position counts: position 9 on 8 cards needs 2 pages.
        const int last = in.endPosition == 0 ? cards : in.endPosition;
        pages = (std::max(last, 1) - 1) / cards + 1;
    }
    if (in.twoSided)
        pages *= 2;
    return int(std::clamp<long long>(pages, 1, 65535));
}
