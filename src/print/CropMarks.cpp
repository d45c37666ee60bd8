// Cutting aids of divided sheets: crop marks of card sheets (and the dash-dot guide of the card
// grid on the screen, and the sample of the settings preview), crop marks of joined-sheet posters
// and the corner marks of a cut rectangle.
#include "print/CropMarks.h"

#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/gui/DeviceContext.h"
#include "print/PrintLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cropmarks {

// Gives the 1-based number of the card in row i and column j (both from 0) of P rows and Q
// columns. Orders 0 to 3 count along rows, 4 to 7 along columns. With P 5, Q 2, i 1, j 0, order 0
// gives 3, order 2 gives 7 and order 4 gives 2. An odd order is the left-right mirror of the even
// one before it (order 1 gives 4 here); DrawCard relies on that pairing when it flips the lowest
// bit.
int CardNumber(int nOrder, int i, int j, int P, int Q)
{
    switch (nOrder) {
    case 1: return Q * (i + 1) - j;
    case 2: return Q * (P - i - 1) + j + 1;
    case 3: return (P - i) * Q - j;
    case 4: return i + j * P + 1;
    case 5: return i + (Q - j - 1) * P + 1;
    case 6: return P * (j + 1) - i;
    case 7: return (Q - j) * P - i;
    default: return i * Q + j + 1;
    }
}

// Rounds twice: first to ten times the device length, then to the scaled length, where nScale 1000
// is full size. 100 tenths of a millimetre at 96 dpi give 378, then 37.8, then 38. The sign is
// taken off first, so -100 gives -38.
int LengthToDevice(int nTenthMm, int nScale, int nDpi)
{
    const int dpi = nDpi > 0 ? nDpi : 96;
    const int sign = nTenthMm < 0 ? -1 : 1;
    const int p = sign * int(std::fabs(double(nTenthMm)) / 25.4 * dpi + 0.5);
    const double d = double(p) / 10000 * nScale;
    return int(d + (p < 0 ? -0.5 : 0.5));
}

// Leaves early for sheets without card marks, then sets up the grid and draws card by card. The
// gaps are totals over the whole grid, not per pair of cards. For nType 3 they carry the height
// and width of the sample area instead. The result is 0 on every path.
int DrawCard(CDC* pDC, const CardSheet& sheet, int nType, int nScale, int nX0, int nY0, double dGapDown,
             double dGapAcross)
{
    const int paperClass = sheet.paperClass;
    if (paperClass == 21 || (nType != 3 && paperClass != 11))
        return 0;
    const int crop = sheet.cropCode;
    const int order = sheet.orderCode;
    const int kind = GetDigits(1, 2, crop);
    const int twoPass = nType == 3 ? 0 : sheet.twoPassState;
    // For nType 1 with a sides digit of 2 or 3, marks go on one pass only: a marked digit of 0
    // leaves them out when the pass state is 1, a digit of 1 when it is 0. Other digits draw on
    // both.
    if (nType == 1) {
        const int sides = GetDigits(1, 1, order);
        const int marked = GetDigits(5, 5, order);
        if ((sides == 2 || sides == 3) && ((marked == 0 && twoPass == 1) || (marked == 1 && twoPass == 0)))
            return 0;
    }
    if (kind < 1 || kind > 7)
        return 0;
    const BOOL printing = pDC->IsPrinting();
    const int dpi = sheet.screenDpi > 0 ? sheet.screenDpi : 96;

    // The grid in document units, or the preview's sample grid in its pixels.
    int P = CardCount(sheet.rows), Q = CardCount(sheet.cols);
    double W = sheet.cardWidth, L = sheet.cardLength, left = sheet.cardLeft, top = sheet.cardTop;
    double gapDown = dGapDown, gapAcross = dGapAcross;
    int a = 50, r = 3;
    if (nType == 3) {
        P = 5;
        Q = 2;
        left = top = 20;
        // The sample cards are fitted to the area: a width of 240 gives cards 95.5 wide, the
        // second running from 125.5 to 221.
        W = (dGapAcross - 40) / 2 - 4.5;
        L = (dGapDown - 35) / 5 - 8;
        gapAcross = 10;
        gapDown = 40;
        a = 5;
        r = 2;
    } else if (sheet.landscape) {
        // A turned sheet swaps rows with columns and width with length. The gaps are not swapped,
        // so the caller passes them as they lie on the turned sheet.
        std::swap(P, Q);
        std::swap(W, L);
        left = sheet.cardTop;
        top = sheet.cardRight;
    }
    // Half up also above or left of the origin, where marks between cards can lie.
    auto toDev = [&](double v, int org) {
        if (nType == 3)
            return int(std::floor(v + 0.5)) + org;
        // Document units are 600 to the inch: 600 at nScale 1000 and 96 dpi give 96. floor takes
        // -2.3 to -2, where a plain cast after adding a half would give -1.
        const double d = v * nScale / 1000 * dpi / 600;
        return int(std::floor(d + 0.5)) + org;
    };

    int penWidth = printing ? 1 : 5;
    int penStyle = PS_SOLID;
    COLORREF penColor = sheet.color;
    if (nType == 2) {
        penStyle = PS_DASHDOT;
        penColor = RGB(128, 0, 64);
    } else if (nType == 3) {
        penWidth = 2;
    }
    CPen pen(penStyle, penWidth, penColor);
    CBrush brush(sheet.color);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);

    // Marks then lie in the middle of the gaps, where neighbouring cards share them, instead of on
    // each card's own edges.
    const bool between = GetDigits(3, 3, crop) == 1;
    const bool skipBlank = GetDigits(4, 4, crop) == 1;
    int cardOrder = GetDigits(3, 3, order);
    if (twoPass == 1 && nType != 3)
        cardOrder ^= 1;   // the back page mirrors left and right
    const int N = P * Q;
    const int R = sheet.cardsPassed;
    auto isBlank = [&](int number) {
        if (nType == 3)
            return number > 7;
        if (!skipBlank)
            return false;
        // The last sheet may be partly filled: with 23 cards passed and 10 to a sheet, numbers
        // above 3 are blank. A remainder of 0 means a full sheet.
        if (R % N != 0 && number > R % N)
            return true;
        // Only the first sheet has unused places before the start position.
        return R <= N && number < sheet.startPosition;
    };
    // The total is split over the gaps between rows: 40 over 5 rows gives 10. A single row has no
    // gap to split, so the step is 0, except for kind 5, which takes the whole value.
    const double stepDown = P > 1 ? gapDown / (P - 1) : (kind == 5 ? gapDown : 0);
    const double stepAcross = Q > 1 ? gapAcross / (Q - 1) : (kind == 5 ? gapAcross : 0);

    auto line = [&](int x1, int y1, int x2, int y2) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
    };
    // With r 3 the box runs from x - 3 to x + 4, 7 units wide.
    auto dot = [&](int x, int y) { pDC->Ellipse(x - r, y - r, x + r + 1, y + r + 1); };
    auto cross = [&](int x, int y) {
        line(x - a, y, x + a + 1, y);
        line(x, y - a, x, y + a + 1);
    };

    // Tell which rows and columns already have a drawn card. With shared marks, only the first
    // card of a row draws its left side and only the first of a column its top; the others rely on
    // their neighbour.
    std::vector<bool> rowStarted(size_t(P), false), colStarted(size_t(Q), false);
    for (int i = 0; i < P; ++i) {
        for (int j = 0; j < Q; ++j) {
            const int number = CardNumber(cardOrder, i, j, P, Q);
            // Skipped before the started flags are set, so the first card after a blank still
            // draws its own left or top side.
            if (isBlank(number))
                continue;
            double cy = top + i * L + (P > 1 ? i * gapDown / (P - 1) : 0);
            double cx = left + j * W + (Q > 1 ? j * gapAcross / (Q - 1) : 0);
            double cw = W, cl = L;
            if (between) {
                // Growing the card by half a step on every side makes its right edge fall on the
                // next card's left edge, and its bottom on the next one's top.
                cy -= stepDown / 2;
                cx -= stepAcross / 2;
                cl += stepDown;
                cw += stepAcross;
            }
            // Each edge is converted from its full position, not from a rounded card size, so
            // rounding errors do not add up across the grid.
            const int x = toDev(cx, nX0), y = toDev(cy, nY0);
            const int x2 = toDev(cx + cw, nX0), y2 = toDev(cy + cl, nY0);
            const bool drawLeft = !between || !rowStarted[size_t(i)];
            const bool drawTop = !between || !colStarted[size_t(j)];
            rowStarted[size_t(i)] = true;
            colStarted[size_t(j)] = true;

            if (nType == 3) {
                // Row-first orders renumber so that the colours alternate by column.
                int n = number;
                if (cardOrder <= 3) {
                    // Cards 1, 3, 5, 7 become 1, 2, 3, 4 and cards 2, 4, 6 become 4, 5, 6. Only
                    // odd or even matters afterwards, so neighbours in a row differ in colour as
                    // well as neighbours in a column.
                    if (n % 2 == 0)
                        n += 5;
                    n -= n / 2;
                }
                CBrush fill(n % 2 ? RGB(128, 255, 128) : RGB(150, 255, 255));
                // Takes back the half step of 5 that the shared marks added (both sample steps are
                // 10), so the colour fills just the card.
                const int inset = between ? 5 : 0;
                const RECT rc{x + inset, y + inset, x2 - inset, y2 - inset};
                pDC->FillRect(&rc, &fill);
            }
            switch (kind) {
            case 1:
                if (drawLeft)
                    line(x, y, x, y2);
                if (drawTop)
                    line(x, y, x2, y);
                // Right and bottom are drawn for every card, which is what lets the next card
                // leave out its left or top.
                line(x2, y, x2, y2);
                line(x, y2, x2, y2);
                break;
            case 2:
            case 3: {
                // Kind 2 sets dots, kind 3 crosses, on the card corners. With shared marks, a full
                // grid of 5 by 2 gets its 18 corners once each: 1 top left, 2 along the top, 5
                // down the left side and 10 at the bottom right of the cards.
                auto mark = [&](int px, int py) { kind == 2 ? dot(px, py) : cross(px, py); };
                if (drawLeft && drawTop)
                    mark(x, y);
                if (drawTop)
                    mark(x2, y);
                if (drawLeft)
                    mark(x, y2);
                mark(x2, y2);
                break;
            }
            default: {
                // Kinds 4 and 6 add dots at the corners inside the grid; the tests leave out
                // corners on its outer border, which get lines below.
                if (kind == 4 || kind == 6) {
                    if (i >= 1 && j >= 1)
                        dot(x, y);
                    if (i >= 1 && j <= Q - 2)
                        dot(x2, y);
                    if (i <= P - 2 && j <= Q - 2)
                        dot(x2, y2);
                    if (i <= P - 2 && j >= 1)
                        dot(x, y2);
                }
                // Kinds 4 and 5 draw lines of length a away from the grid, kinds 6 and 7 lines
                // twice as long into it. With a 50, a top mark runs from y to y - 50 or to y +
                // 100.
                const int len = kind <= 5 ? a : 2 * a;
                const int sgn = kind <= 5 ? 1 : -1;   // outward, or inward from the edge
                // Goes by the place in the grid, not by the first card drawn, so a blank card on
                // the border leaves its marks out.
                if (i == 0) {
                    line(x, y, x, y - sgn * len);
                    line(x2, y, x2, y - sgn * len);
                }
                if (i == P - 1) {
                    line(x, y2, x, y2 + sgn * len);
                    line(x2, y2, x2, y2 + sgn * len);
                }
                if (j == 0) {
                    line(x, y, x - sgn * len, y);
                    line(x, y2, x - sgn * len, y2);
                }
                if (j == Q - 1) {
                    line(x2, y, x2 + sgn * len, y);
                    line(x2, y2, x2 + sgn * len, y2);
                }
                break;
            }
            }
        }
    }
    // The old objects go back in before the local pen and brush are destroyed at the end of the
    // function.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
    return 0;
}

// Works out the cut edges of one sheet of the poster, moves the mark lines outward from them,
// decides which sides get marks, and draws the style given by the kind. A kind outside 1 to 9 and
// 51 draws nothing.
void DrawPoster(CDC* pDC, const PosterSheet& sheet, int nScale)
{
    if (sheet.paperClass != 21)
        return;
    const int kind = GetDigits(1, 2, sheet.cropCode);
    if (kind < 1)
        return;
    const BOOL printing = pDC->IsPrinting();
    const int penWidth = printing ? 5 : 1;
    CPen pen(PS_SOLID, penWidth, sheet.color);
    CPen* old = pDC->SelectObject(&pen);

    // The paper as the job's device reports it.
    int PW = 0, PH = 0, OX = 0, OY = 0, FX = 0, FY = 0, resX = 600, resY = 600;
    if (printing) {
        const DeviceCaps& c = pDC->Caps();
        PW = c.physicalWidth > 0 ? c.physicalWidth : c.width;
        PH = c.physicalHeight > 0 ? c.physicalHeight : c.height;
        OX = c.offsetX;
        OY = c.offsetY;
        // What is left of the paper after the drawing area and the near margin is the far margin:
        // 4961 - 4761 - 100 gives 100.
        FX = PW - c.width - OX;
        FY = PH - c.height - OY;
        resX = c.dpiX;
        resY = c.dpiY;
    } else {
        PW = sheet.paperWidth;
        PH = sheet.paperHeight;
        OX = sheet.offsetX;
        OY = sheet.offsetY;
        FX = sheet.farX;
        FY = sheet.farY;
        resX = sheet.resX;
        resY = sheet.resY;
    }
    const int cols = sheet.cols, rows = sheet.rows;
    const int dpi = sheet.screenDpi;
    const bool addUnprintable = GetDigits(10, 10, sheet.overlapCode) == 1;
    // The cut area starts from the printable edges when the digit is 1, otherwise from the paper's
    // edges.
    const int il = addUnprintable ? OX : 0, it = addUnprintable ? OY : 0;
    const int ir = addUnprintable ? PW - FX : PW, ib = addUnprintable ? PH - FY : PH;
    // The code holds hundredths of a millimetre, while LengthToDevice takes tenths: 500 becomes
    // 50, which is 5 mm.
    const int h = LengthToDevice(GetDigits(2, 5, sheet.overlapCode) / 10, nScale, dpi);
    const int v = LengthToDevice(GetDigits(6, 9, sheet.overlapCode) / 10, nScale, dpi);
    const int s = LengthToDevice(GetDigits(4, 7, sheet.cropCode) / 10, nScale, dpi);
    // The adjustments are in 600ths of an inch: 60 becomes 30 at 300 dpi.
    const int ax = MulDivRound(sheet.adjustLeft, resX, 600);
    const int ay = MulDivRound(sheet.adjustTop, resY, 600);
    const int g = penWidth / 2;
    // Subtracting OX turns a paper position into one counted from the printable area. The overlap
    // is shared by both sides without losing a unit: 19 takes 9 off the left and 10 off the right.
    // s, the half pen and the extra 1 push the line outward; with a pen of 5 and s 0, xl lies 3
    // before its cut edge and xr 4 beyond.
    const int xl = ax + il + h / 2 - OX - g - s - 1;
    const int yt = ay + it + v / 2 - OY - g - s - 1;
    const int xr = ax + ir - h + h / 2 - OX + penWidth - g + s + 1;
    const int yb = ay + ib - v + v / 2 - OY + penWidth - g + s + 1;

    const int tiles = cols * rows;
    // The remainder of a negative number is negative in C++, so tiles is added and the remainder
    // taken again. With 3 columns and 2 rows, counter 0 and step 1 give -1, then 5, which is row
    // 2, column 3. cols and rows must not be 0.
    int t = ((sheet.tileCounter - sheet.tileStep) % tiles + tiles) % tiles;
    const int row = t / cols + 1, col = t % cols + 1;
    const bool all = GetDigits(3, 3, sheet.cropCode) == 1;
    // Without the all digit, only sides that meet another sheet get marks: the first sheet of 3 by
    // 2 has them on the right and at the bottom.
    const bool topOn = all || row > 1, bottomOn = all || row < rows;
    const bool leftOn = all || col > 1, rightOn = all || col < cols;
    const int m = LengthToDevice(100, nScale, dpi);
    const int paperL = -OX, paperT = -OY, paperR = PW - OX, paperB = PH - OY;
    auto line = [&](int x1, int y1, int x2, int y2) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
    };

    if (kind == 51) {
        // Corner marks sit on the cut edges themselves, without the outward shift of the lines.
        const int cl = ax + il + h / 2 - OX, ct = ay + it + v / 2 - OY;
        const int cr = ax + ir - h + h / 2 - OX, cb = ay + ib - v + v / 2 - OY;
        if (all || row != 1)
            DrawCorner(pDC, 0, cl, ct, nScale, dpi);
        if (all || row != rows)
            DrawCorner(pDC, 1, cr, ct, nScale, dpi);
        if (all || col != 1)
            DrawCorner(pDC, 2, cr, cb, nScale, dpi);
        if (all || col != cols)
            DrawCorner(pDC, 3, cl, cb, nScale, dpi);
    } else if (kind == 1) {
        if (topOn)
            line(paperL, yt, paperR, yt);
        if (bottomOn)
            line(paperL, yb, paperR, yb);
        if (leftOn)
            line(xl, paperT, xl, paperB);
        if (rightOn)
            line(xr, paperT, xr, paperB);
    } else if (kind >= 2 && kind <= 9) {
        // Draws from both paper edges to m past the crossing cut lines, then kind - 2 pieces
        // centred at even steps between. Kind 4 with xl 0 and xr 300 centres them on 100 and 200;
        // kind 2 has none, so its divisor of 1 is not used.
        auto horizontal = [&](int y) {
            line(paperL, y, xl + m, y);
            line(paperR, y, xr - m, y);
            for (int k = 1; k <= kind - 2; ++k) {
                const int x = xl + k * (xr - xl) / (kind - 1) - m / 2;
                line(x, y, x + m, y);
            }
        };
        auto vertical = [&](int x) {
            line(x, paperT, x, yt + m);
            line(x, paperB, x, yb - m);
            for (int k = 1; k <= kind - 2; ++k) {
                const int y = yt + k * (yb - yt) / (kind - 1) - m / 2;
                line(x, y, x, y + m);
            }
        };
        if (topOn)
            horizontal(yt);
        if (bottomOn)
            horizontal(yb);
        if (leftOn)
            vertical(xl);
        if (rightOn)
            vertical(xr);
    }
    pDC->SelectObject(old);
}

// Corners run clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
// sx and sy point away from the cut area.
void DrawCorner(CDC* pDC, int nCorner, int x, int y, int nScale, int nDpi)
{
    const int dpi = nDpi > 0 ? nDpi : 96;
    auto len = [&](int tenthsMm) {
        // As in LengthToDevice, this is ten times the length, and the 10000 below takes that out
        // again: 130 at 96 dpi gives 491, then 49 at nScale 1000.
        const int px = int(double(dpi) * tenthsMm / 25.4 + 0.5);
        return MulDivRound(px, nScale, 10000);
    };
    const int l13 = len(130), l10 = len(100), l1 = len(10);
    const int sx = (nCorner == 0 || nCorner == 3) ? -1 : 1;   // outward across
    const int sy = (nCorner == 0 || nCorner == 1) ? -1 : 1;   // outward down
    // White covers the outside of the corner.
    const RECT band1{std::min(x - l13, x + l13), std::min(y, y + sy * l13), std::max(x - l13, x + l13),
                     std::max(y, y + sy * l13)};
    // sx can be -1, so min and max put the edges in order.
    const RECT band2{std::min(x, x + sx * l13), std::min(y - l13, y + l13), std::max(x, x + sx * l13),
                     std::max(y - l13, y + l13)};
    // One band covers the outer side across and the other the outer side down; together they
    // whiten three quarters around the point and spare the one inside the cut. They come before
    // the rays, which would otherwise be painted over.
    pDC->FillSolidRect(&band1, RGB(255, 255, 255));
    pDC->FillSolidRect(&band2, RGB(255, 255, 255));
    // Five rays: outward across, outward diagonal, outward down, and the two diagonals that
    // continue the cut lines.
    const int dirs[5][2] = {{sx, 0}, {sx, sy}, {0, sy}, {-sx, sy}, {sx, -sy}};
    for (const auto& d : dirs) {
        // Shortens the diagonals on each axis so that all rays are about equally long: 38 becomes
        // 26 across and 26 down. Rays start l1 away, which leaves the corner point itself free.
        const double n = (d[0] != 0 && d[1] != 0) ? std::sqrt(0.5) : 1.0;
        pDC->MoveTo(x + int(d[0] * l1 * n), y + int(d[1] * l1 * n));
        pDC->LineTo(x + int(d[0] * l10 * n), y + int(d[1] * l10 * n));
    }
}

} // namespace cropmarks
