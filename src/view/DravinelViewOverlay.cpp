// Guides of the page view that are never printed: split lines, the sheet boundaries of a
// poster, the merge-setup marker; and the corners of the edit buffer's frame in device units.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "paper/PaperTables.h"
#include "platform/gui/DeviceContext.h"

#include <cmath>

// Computes and draws the guides in device pixels, from sizes kept in other units: hundredths of a
// millimetre for overlaps and 1/600 inch for paper and layout. Several settings are packed as
// decimal digits in one integer and read by position with GetDigits. DrawScreenOverlay is called
// with a layer number and draws the split lines on the layer stored in their own code, the poster
// boundaries on layer 3. The merge-setup marker takes its position from GetFrameCorners and
// depends on the input pane's mode.
int CDravinelView::InputPaneMode() const
{
    CDravinelDoc* doc = GetDocument();
    return doc ? doc->GetHost()->GetInputMode() : 0;
}

// Works on the edit buffer's m_rcFrame, so frame nFrame must already be loaded there; the index
// itself serves the kind test and the helper calls. Without a document pts is left untouched.
void CDravinelView::GetFrameCorners(POINT pts[4], int nFrame, int nFactor)
{
    const CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    RECT rc = doc->m_rcFrame;
    const int angle = geometry::FontSpecAngle(doc->m_strFontSpec);
    if (doc->GetFrameKind(nFrame) == 1 && angle != 0) {
        doc->GetRotatedCorners(nFrame, pts, rc.left, rc.top, rc.right, rc.bottom, FALSE, 0, FALSE, TRUE, FALSE);
    } else {
        if (doc->m_bFill || doc->m_bLine)
            doc->GetMarginRect(&rc, 0, nFrame, TRUE, rc.left, rc.top, rc.right, rc.bottom);
        // Clockwise from the top left. The marker relies on this order: 0 to 1 is the top edge, 0
        // to 3 the left one.
        pts[0] = POINT{rc.left, rc.top};
        pts[1] = POINT{rc.right, rc.top};
        pts[2] = POINT{rc.right, rc.bottom};
        pts[3] = POINT{rc.left, rc.bottom};
    }
    // nFactor is in ten-thousandths: 10000 keeps the size, and 5000 turns 1234 into 617.
    for (int i = 0; i < 4; ++i)
        pts[i] = POINT{MulDivRound(pts[i].x, nFactor, 10000), MulDivRound(pts[i].y, nFactor, 10000)};
}

void CDravinelView::DrawMergeSetupMarker(CDC* pDC, int nFrame, int nFactor)
{
    const CDravinelDoc* doc = GetDocument();
    if (!doc || pDC->IsPrinting() || doc->GetFrameKind(nFrame) != 1 || InputPaneMode() != 11)
        return;
    POINT pts[4]{};
    GetFrameCorners(pts, nFrame, nFactor);
    CPen pen(PS_SOLID, 2, 255);
    CBrush brush(255);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->MoveTo(pts[0]);
    pDC->LineTo(pts[1]);
    pDC->MoveTo(pts[0]);
    pDC->LineTo(pts[3]);
    pDC->Ellipse(pts[0].x - 5, pts[0].y - 5, pts[0].x + 5, pts[0].y + 5);
    // The old brush and pen go back before the local ones are destroyed, since a GDI object must
    // not be deleted while selected.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CDravinelView::DrawScreenOverlay(CDC* pDC, int nLayer)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || pDC->IsPrinting())
        return;
    const int dpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    const int code = doc->m_iPaperCode;
    const bool overlapOn = GetDigits(1, 1, doc->m_iOverlapCode) == 1;
    const int overlapH = overlapOn ? GetDigits(2, 5, doc->m_iOverlapCode) : 0;
    const int overlapV = overlapOn ? GetDigits(6, 9, doc->m_iOverlapCode) : 0;
    int cx = 0, cy = 0;
    doc->GetPageExtent(&cx, &cy);
    const RECT page{0, 0, MulDivRound(cx, 1, 10), MulDivRound(cy, 1, 10)};

    // Digit 1 switches the lines on, 2 to 4 hold the columns, 5 to 7 the rows, 8 chooses the
    // layout range instead of the page, and 9 names the layer.
    if (GetDigits(1, 1, m_iSplitLines) == 1 && nLayer == GetDigits(9, 9, m_iSplitLines)) {
        const int cols = GetDigits(2, 4, m_iSplitLines);
        const int rows = GetDigits(5, 7, m_iSplitLines);
        RECT area = page;
        if (GetDigits(8, 8, m_iSplitLines) == 1) {
            int outerW = doc->m_iPaperWidth, outerL = doc->m_iPaperLength;
            if (IsPosterCode(code)) {
                const int pc = GetPosterColumns(code), pr = GetPosterRows(code);
                outerW *= pc;
                outerL *= pr;
                if (overlapOn) {
                    // Adjoining sheets share their overlap, so one is taken off per join: 3
                    // columns with 10 mm (1000) lose 2000 * 600 / 2540, which is 472 units.
                    outerW -= MulDivRound(overlapH * (pc - 1), 600, 2540);
                    outerL -= MulDivRound(overlapV * (pr - 1), 600, 2540);
                }
            } else if (GetPaperClass(code) == 11) {
                outerW = doc->m_iOrientation == 2 ? m_iCardLength : m_iCardWidth;
                outerL = doc->m_iOrientation == 2 ? m_iCardWidth : m_iCardLength;
            }
            area = MulDivRect(doc->m_iLayoutLeft, doc->m_iLayoutTop, outerW - doc->m_iLayoutRight,
                              outerL - doc->m_iLayoutBottom, dpi, 600);
        }
        if (rows > 1 || cols > 1) {
            CPen pen(PS_DOT, 1, 128);
            CPen* old = pDC->SelectObject(&pen);
            const int w = area.right - area.left, h = area.bottom - area.top;
            for (int e = 1; e < rows; ++e) {
                // Multiplying before dividing keeps rounding from adding up: a height of 1001 in 3
                // rows gives 333 and 667, not 666.
                const int y = area.top + e * h / rows;
                pDC->MoveTo(area.left, y);
                pDC->LineTo(area.right, y);
            }
            for (int e = 1; e < cols; ++e) {
                const int x = area.left + e * w / cols;
                pDC->MoveTo(x, area.top);
                pDC->LineTo(x, area.bottom);
            }
            pDC->SelectObject(old);
        }
    }

    if (nLayer != 3 || !IsPosterCode(code))
        return;
    const int cols = GetPosterColumns(code), rows = GetPosterRows(code);
    int hp = 0, vp = 0, sx = 0, sy = 0;
    if (overlapOn) {
        // Adding 1270, half the divisor, rounds to the nearest pixel: 1000 at 96 dpi gives 38.
        hp = (overlapH * dpi + 1270) / 2540;
        vp = (overlapV * dpi + 1270) / 2540;
        CPen pen(PS_SOLID, 1, 16384);
        CPen* old = pDC->SelectObject(&pen);
        const int xr = page.right + (cols - 1) * hp;
        const int yb = page.bottom + (rows - 1) * vp;
        pDC->MoveTo(xr, 0);
        pDC->LineTo(xr, yb);
        pDC->LineTo(0, yb);
        pDC->SelectObject(old);
        int offX = 0, offY = 0, resX = 600, resY = 600;
        GetPrinterMetrics(2, &offX, &offY, nullptr);
        GetPrinterMetrics(4, &resX, &resY, nullptr);
        // Rounds halves away from zero for either sign, so 100 dots at 600 dpi become 423. A
        // resolution of zero or less counts as 600.
        auto toHundredthsMm = [](int dots, int res) {
            const double v = double(dots) * 100 / (res > 0 ? res : 600) * 25.4;
            return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
        };
        sx = ((overlapH / 2 + toHundredthsMm(offX, resX)) * dpi + 1270) / 2540;
        sy = ((overlapV / 2 + toHundredthsMm(offY, resY)) * dpi + 1270) / 2540;
    }
    CPen pen(PS_DOT, 1, 33023);
    CPen* old = pDC->SelectObject(&pen);
    const int w = page.right - hp, h = page.bottom - vp;
    for (int i = 1; i < cols; ++i) {
        // With a width of 800, hp 38, sx 35 and 3 columns, w is 762 and the lines fall at 289 and
        // 543. Without overlap hp and sx are 0 and the page is divided evenly.
        const int x = MulDivRound(w, i, cols) + sx;
        pDC->MoveTo(x, page.top);
        pDC->LineTo(x, page.bottom);
    }
    for (int i = 1; i < rows; ++i) {
        const int y = MulDivRound(h, i, rows) + sy;
        pDC->MoveTo(page.left, y);
        pDC->LineTo(page.right, y);
    }
    pDC->SelectObject(old);
}
