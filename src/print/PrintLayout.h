// Print layout arithmetic of the page view: the print scale of a preset, the card grid of a
// sheet with its card offsets and print order, the shift of a joined-sheet tile, and the page
// count of a print run. Pure functions over plain values, tested without a window.
#pragma once

#include "platform/core/Types.h"

#include <vector>

// ---- Print scale (1/10000) ----
// Fit to the printer page: the physical height against the paper length (document units) at
// the printer's vertical resolution, shortened by the printable height when the horizontal
// offset is below 5 dots. A length, resolution or printable height of 0 gives 10000.
int FitPrintScale(int nPhysicalHeight, int nPaperLength, int nDpiY, int nOffsetX, int nPrintableHeight);

// ---- Card grid ----
// Cards across or down a sheet: below 1 counts as 1, above 999 (only a damaged file holds such
// a count) as 999, so that no product overflows and no loop runs away.
int CardCount(int nCount);
// Lengths in document units (1/600 inch) as doubles, counts at least 1, in the drawing's
// direction: on a landscape page counts and card sizes are exchanged and the margins turn.
struct PrintedCardGrid {
    double left = 0, top = 0, width = 0, length = 0, right = 0, bottom = 0;
    int nx = 1, ny = 1;
    double gapX = 0, gapY = 0;   // free space across and down, spread between the cards
};
// cols, rows, sizes and margins in portrait terms; paperWidth/Length of the page as drawn.
// bGrid false (the screen) keeps one card; the margins still turn in landscape.
PrintedCardGrid BuildCardGrid(int nCols, int nRows, int nWidth, int nLength, int nLeft, int nTop,
                              int nRight, int nBottom, int nPaperWidth, int nPaperLength, bool bLandscape, bool bGrid);
// Device offset of card (column, row) at device factor nFactor (1/1000 of the screen scale).
POINT CardOffset(const PrintedCardGrid& grid, int nColumn, int nRow, int nFactor, int nScreenDpi);

// The cards of a sheet in print order as (column, row): nOrder is digit 3 of the sheet
// options (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, + 4 columns first);
// bBackPage mirrors left and right for the back page of two-sided printing.
std::vector<POINT> CardPrintOrder(int nOrder, bool bBackPage, int nx, int ny);

// ---- Joined sheets ----
// How far the printer origin moves for tile t of a rows x columns poster: the tile's share
// of the page at scale nScale less the overlaps H and V (document units); device dots.
POINT PosterTileShift(int nTile, int nRows, int nCols, int nPaperWidth, int nPaperLength, int nScale,
                      double dOverlapH, double dOverlapV, int nDpiX, int nDpiY);
// The overlaps (document units) of the overlap total (vertical * 100000 + horizontal, 0.01 mm).
void PosterOverlaps(int nOverlapTotal, double* pH, double* pV);

// ---- Page count ----
struct PrintRunInput {
    int cards = 1;                 // cards per sheet; 0 counts as 1
    bool cardSheet = false;        // paper class 11
    bool poster = false;           // joined sheets
    int tileCols = 1, tileRows = 1;
    bool mergeLoaded = false;
    bool noMergePrint = false;     // the run prints the frames' own text
    int firstRecord = 1, lastRecord = 0;
    int selectedRecords = -1;      // records marked for printing, -1 when all print
    int runRecords = -1;           // the records a stacked card run lays out, -1 when not stacked
    int startPosition = 1;         // first card position
    int endPosition = 0;           // last card position, 0 = the whole sheet
    int firstTile = 0, lastTile = 0;   // tile range (1-based), 0 = all tiles
    bool twoSided = false;
};
// Pages of the run, at least 1; a reverse range counts |last - first| + 1.
int CountPrintPages(const PrintRunInput& in);
