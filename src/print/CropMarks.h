// Cutting aids of divided sheets from plain values: crop marks of card sheets (and the dash-dot
// guide of the card grid on the screen, and the sample of the settings preview), crop marks of
// joined-sheet posters and the corner marks of a cut rectangle. The page view fills the values
// from its state and draws through these.
#pragma once

#include "platform/core/Types.h"

class CDC;

namespace cropmarks {

// The number in print order (from 1) of the card in row i, column j of a P x Q grid (P rows, Q
// columns) for the card-order digit nOrder 0-7.
int CardNumber(int nOrder, int i, int j, int P, int Q);

// 0.1 mm to device units at nDpi and the device factor nScale (1/10000), halves away from zero.
int LengthToDevice(int nTenthMm, int nScale, int nDpi);

// A card sheet's grid and marks, in document units (1/600 inch) and portrait terms.
struct CardSheet {
    int paperClass = 0;          // marks only on class 11 (and always for the preview sample)
    bool landscape = false;
    int cropCode = 0;            // digits 1-2 kind, 3 between cards, 4 skip blank cards
    int orderCode = 0;           // sheet options: digit 1 sides, 3 card order, 5 marked side
    int twoPassState = 0;        // 1 while the back page of a two-sided run draws
    int rows = 1, cols = 1;
    int cardWidth = 0, cardLength = 0, cardLeft = 0, cardTop = 0, cardRight = 0;
    int cardsPassed = 0;         // card positions passed so far in the run
    int startPosition = 1;       // first card position
    COLORREF color = 0;
    int screenDpi = 96;
};
// nType 1 the print's crop marks, 2 the screen's dash-dot guide, 3 the settings preview's sample
// (grid of 5 x 2 in its own pixels, dGapDown and dGapAcross then its height and width). nScale
// is the device factor, (nX0, nY0) the device origin of the sheet. Always 0.
int DrawCard(CDC* pDC, const CardSheet& sheet, int nType, int nScale, int nX0, int nY0, double dGapDown,
             double dGapAcross);

// A joined-sheet poster's tile and its printer page.
struct PosterSheet {
    int paperClass = 0;          // marks only on class 21
    int cols = 1, rows = 1;      // tiles across and down
    int overlapCode = 0;         // digits 2-5 across, 6-9 down (0.01 mm), 10 add the unprintable edge
    int adjustLeft = 0, adjustTop = 0;   // print adjustment, document units
    int cropCode = 0;            // digits 1-2 kind, 3 on every edge, 4-7 shift (0.01 mm)
    COLORREF color = 0;
    int tileCounter = 0, tileStep = 1;
    int screenDpi = 96;
    // The printer page in device dots, used when the drawing is no print job (a print job's own
    // device reports them): paper size, printable offset, far margins, resolution.
    int paperWidth = 0, paperHeight = 0, offsetX = 0, offsetY = 0, farX = 0, farY = 0;
    int resX = 600, resY = 600;
};
void DrawPoster(CDC* pDC, const PosterSheet& sheet, int nScale);

// The corner mark nCorner (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) at (x, y).
void DrawCorner(CDC* pDC, int nCorner, int x, int y, int nScale, int nDpi);

} // namespace cropmarks
