// Frame fill and frame line of text frames, and the decorations of their lines: background
// band, underline, strikeout and box, for a whole line, where the characters are, or per
// character, all turned with the text's angle.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/FrameRotation.h"
#include "document/LineBreaking.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/gui/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

// Rectangles in unturned coordinates are grown by a margin, turned into four corners, shifted back
// along the turned axes and painted. DrawTextBackBand and DrawLineDecoration do so for a whole
// line, GetRunPolygon for a stretch between two positions, and DrawDecorationPolygon fills or
// strokes the finished corners. Corners run top left, top right, bottom right, bottom left before
// turning, and the drawing relies on that order. Pens and brushes are locals, so each is
// deselected before it goes out of scope.
POINT Mid(POINT a, POINT b) { return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

bool IsBackgroundFrame(const CDravinelDoc& doc, int nFrame)
{
    const int group = doc.QueryFrameGroups(0, nFrame);
    return group >= 1 && group % 2 == 1;
}

} // namespace

// Moves a quad back by an offset given along the text's own axes: the offset is turned first, then
// subtracted from each corner. Callers enlarge a rectangle at its far sides and use this to spread
// the growth to both sides.
void CDravinelView::OffsetQuadRotated(int nKind, POINT quad[4], int dx, int dy)
{
    const CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    // Kind 2 takes the frame's angle in whole degrees: the added full turn keeps small negative
    // angles positive, and the integer division drops the tenths, so 455 gives 405, the direction
    // of 45. Otherwise the font's angle keeps its tenths.
    const double degrees = nKind == 2 ? double((doc->m_iAngle + 3600) / 10)
                                      : geometry::FontSpecAngle(doc->m_strFontSpec) / 10.0;
    int x = dx, y = dy;
    RotateOffset(TRUE, &x, &y, CString(), degrees);
    for (int i = 0; i < 4; ++i) {
        quad[i].x -= x;
        quad[i].y -= y;
    }
}

void CDravinelView::DrawFrameFillAndLine(CDC* pDC, int nFrame, int nFactor, int nOffX, int nOffY)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || doc->GetFrameKind(nFrame) != 1 || !(doc->m_bFill || doc->m_bLine))
        return;
    POINT pts[4]{};
    GetFrameCorners(pts, nFrame, nFactor);
    if (pDC->IsPrinting())
        for (POINT& p : pts) {
            p.x += nOffX;
            p.y += nOffY;
        }
    const bool ellipse = GetDigits(5, 6, doc->m_iLineCode) == 1;
    const int blackboard = GetDigits(1, 1, m_iBlackboard);
    // Blackboard modes 2 and 3 suppress the fill of background frames alone; their line is still
    // drawn below.
    if (doc->m_bFill && !((blackboard == 2 || blackboard == 3) && IsBackgroundFrame(*doc, nFrame))) {
        CBrush brush(doc->m_crFill);
        CPen pen(PS_SOLID, 1, doc->m_crFill);
        CBrush* oldBrush = pDC->SelectObject(&brush);
        CPen* oldPen = pDC->SelectObject(&pen);
        if (ellipse)
            pDC->Ellipse(pts[0].x, pts[0].y, pts[2].x, pts[2].y);
        else
            pDC->Polygon(pts, 4);
        pDC->SelectObject(oldPen);
        pDC->SelectObject(oldBrush);
    }
    if (doc->m_bLine) {
        CPen pen(PS_SOLID, ScalePenWidth(pDC, GetDigits(1, 3, doc->m_iLineCode), m_iScreenDpi), doc->m_crLine);
        CPen* oldPen = pDC->SelectObject(&pen);
        if (ellipse) {
            // Ellipse fills with the selected brush, so an empty one is needed to leave the
            // frame's fill visible.
            CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
            pDC->Ellipse(pts[0].x, pts[0].y, pts[2].x, pts[2].y);
            pDC->SelectObject(static_cast<CBrush*>(oldBrush));
        } else {
            const POINT outline[5] = {pts[3], pts[0], pts[1], pts[2], pts[3]};
            pDC->Polyline(outline, 5);
        }
        pDC->SelectObject(oldPen);
    }
}

// Direction 1 lays the length across and 2 lays it downwards; another direction leaves an empty
// box at the start point.
RECT* CDravinelView::GetLineBox(RECT* pOut, int nDirection, int x, int y, int dx, int dy, int nThickness,
                                int nLength)
{
    pOut->left = x + dx;
    pOut->top = y + dy;
    pOut->right = pOut->left;
    pOut->bottom = pOut->top;
    if (nDirection == 1) {
        pOut->right = pOut->left + nLength;
        pOut->bottom = pOut->top + nThickness;
    } else if (nDirection == 2) {
        pOut->right = pOut->left + nThickness;
        pOut->bottom = pOut->top + nLength;
    }
    return pOut;
}

// With gap 2 over 9 gaps, pair gap 1 over 3 pairs and 200 measured, the extent is 18 + 3 + 200 =
// 221 plus the extra. The measured part must be set before, as MeasureLineWidths does.
int CDravinelView::CalcLineExtent(CTextLine* pLine, int nGap, int nPairGap, int nExtra)
{
    if (!pLine)
        return nExtra;
    return nGap * pLine->m_nGaps + nPairGap * pLine->m_nPairs + pLine->m_nMeasured + nExtra;
}

// Extent 0 covers the line's own length and 2 the frame's; with another extent nothing is painted
// here.
void CDravinelView::DrawTextBackBand(CDC* pDC, int nDirection, RECT rcLine, RECT rcFrame, int nMargin)
{
    const CDravinelDoc* doc = GetDocument();
    if (!doc || !doc->m_bBack || (doc->m_iBackExtent != 0 && doc->m_iBackExtent != 2))
        return;
    RECT rc = rcLine;
    // The far sides grow by two margins and the later shift takes one back, which leaves one
    // margin all round: 0 to 100 with margin 3 becomes 0 to 106, then -3 to 103 for unturned text.
    rc.right += 2 * nMargin;
    rc.bottom += 2 * nMargin;
    if (doc->m_iBackExtent == 2) {
        if (nDirection == 2)
            rc.bottom = rcFrame.bottom - rcFrame.top + rcLine.top + 2 * nMargin;
        else
            rc.right = rcFrame.right - rcFrame.left + rcLine.left + 2 * nMargin;
    }
    const int angle = geometry::FontSpecAngle(doc->m_strFontSpec);
    POINT pts[4];
    RotateRectCorners(pts, rc.left, rc.top, rc.right, rc.bottom, angle);
    OffsetQuadRotated(1, pts, nMargin, nMargin);
    CBrush brush(doc->m_crBack);
    CPen pen(PS_DOT, 1, doc->m_crBack);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts, 4);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

// Handles whole-line extents; an extent of 1 ends here, as that decoration is drawn run by run.
void CDravinelView::DrawLineDecoration(CDC* pDC, int nType, int nDirection, RECT rcLine, RECT rcFrame,
                                       int nDistance)
{
    const CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    bool on = false;
    int extent = 0;
    switch (nType) {
    case 1: on = doc->m_bUnderline; extent = doc->m_iUnderlineExtent; break;
    case 2: on = doc->m_bStrikeout; extent = GetDigits(1, 1, doc->m_iStrikeoutStyle); break;
    case 3: on = doc->m_bBox; extent = doc->m_iBoxExtent; break;
    default: return;
    }
    if (!on || extent == 1)
        return;
    const bool vertical = nDirection == 2;
    const int frameW = rcFrame.right - rcFrame.left, frameH = rcFrame.bottom - rcFrame.top;
    RECT rc = rcLine;
    const int position = GetDigits(7, 7, doc->m_iUnderlineCode);
    // Position 0 draws the far edge, 1 the near edge and 2 both. For an unturned line from 0 to 20
    // with distance 4, position 2 grows the bottom to 28 and the shift below gives edges at -4 and
    // 24; position 0 stays at 24, position 1 ends with its edge at -4.
    if (nType == 1) {
        const int v = position == 2 ? 2 * nDistance : nDistance;
        (vertical ? rc.right : rc.bottom) += v;
    }
    if (extent == 2) {
        const int extra = nType == 3 ? 2 * nDistance : 0;
        if (vertical)
            rc.bottom = rcLine.top + frameH + extra;
        else
            rc.right = rcLine.left + frameW + extra;
    }
    const int angle = geometry::FontSpecAngle(doc->m_strFontSpec);
    POINT pts[4];
    RotateRectCorners(pts, rc.left, rc.top, rc.right, rc.bottom, angle);
    if (nType == 1 && (position == 1 || position == 2))
        OffsetQuadRotated(1, pts, vertical ? nDistance : 0, vertical ? 0 : nDistance);
    else if (nType == 3)
        OffsetQuadRotated(1, pts, nDistance, nDistance);
    DrawDecorationPolygon(pDC, nType, nDirection, pts, rcLine);
}

// Builds two rectangles that both begin where the line begins, one ending at nStart and one at
// nEnd, turns both and cuts the run out between their far ends. Sharing the first corner keeps all
// runs of a line on one turned strip.
void CDravinelView::GetRunPolygon(POINT pts[4], int nType, int nDirection, RECT rcLine, int nStart, int nEnd,
                                  int nDistance)
{
    const CDravinelDoc* doc = GetDocument();
    const bool vertical = nDirection == 2;
    RECT s = rcLine, e = rcLine;
    if (vertical) {
        s.bottom = nStart;
        e.bottom = nEnd;
    } else {
        s.right = nStart;
        e.right = nEnd;
    }
    const int position = doc ? GetDigits(7, 7, doc->m_iUnderlineCode) : 0;
    if (nType == 1) {
        const int m = position == 2 ? 2 * nDistance : nDistance;
        (vertical ? s.right : s.bottom) += m;
        (vertical ? e.right : e.bottom) += m;
    } else if (nType == 0 || nType == 3) {
        (vertical ? s.right : s.bottom) += 2 * nDistance;
        (vertical ? e.right : e.bottom) += 2 * nDistance;
        (vertical ? e.bottom : e.right) += 2 * nDistance;
    }
    const int angle = doc ? geometry::FontSpecAngle(doc->m_strFontSpec) : 0;
    POINT ps[4], pe[4];
    RotateRectCorners(ps, s.left, s.top, s.right, s.bottom, angle);
    RotateRectCorners(pe, e.left, e.top, e.right, e.bottom, angle);
    for (int i = 0; i < 4; ++i)
        pts[i] = pe[i];
    if (vertical) {
        pts[0] = ps[3];
        pts[1] = ps[2];
    } else {
        pts[0] = ps[1];
        pts[3] = ps[2];
    }
    // Background and box grew only the end rectangle along the line, so an unturned run from 30 to
    // 50 with distance 2 reads 30 to 54 and, shifted back, 28 to 52.
    if (nType == 0 || nType == 3)
        OffsetQuadRotated(1, pts, nDistance, nDistance);
    else if (nType == 1 && (position == 1 || position == 2))
        OffsetQuadRotated(1, pts, vertical ? nDistance : 0, vertical ? 0 : nDistance);
}

// Type 0 fills the quad, 1 strokes one or both long sides, 2 strikes through and 3 outlines it.
// rcLine serves only for the unturned thickness that spaces a double strikeout.
void CDravinelView::DrawDecorationPolygon(CDC* pDC, int nType, int nDirection, POINT pts[4], RECT rcLine)
{
    const CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    const bool vertical = nDirection == 2;
    const int thickness = vertical ? rcLine.right - rcLine.left : rcLine.bottom - rcLine.top;
    int width = 1;
    COLORREF color = doc->m_crBack;
    switch (nType) {
    case 1: width = GetDigits(1, 3, doc->m_iUnderlineCode); color = doc->m_crUnderline; break;
    case 2: width = GetDigits(1, 3, doc->m_iStrikeoutCode); color = doc->m_crStrikeout; break;
    case 3: width = GetDigits(1, 3, doc->m_iBoxCode); color = doc->m_crBox; break;
    default: break;
    }
    width = nType == 0 ? 1 : ScalePenWidth(pDC, width, m_iScreenDpi);
    CPen pen(PS_SOLID, width, color);
    CBrush brush(doc->m_crBack);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    const POINT p1 = pts[0], p2 = pts[1], p3 = pts[2], p4 = pts[3];
    if (nType == 0) {
        pDC->Polygon(pts, 4);
    } else if (nType == 1) {
        const int position = GetDigits(7, 7, doc->m_iUnderlineCode);
        if (position == 0 || position == 2) {
            pDC->MoveTo(vertical ? p2 : p4);
            pDC->LineTo(p3);
        }
        if (position == 1 || position == 2) {
            pDC->MoveTo(vertical ? p4 : p1);
            pDC->LineTo(vertical ? p1 : p2);
        }
    } else if (nType == 2) {
        if (GetDigits(2, 2, doc->m_iStrikeoutStyle) == 1) {
            pDC->MoveTo(vertical ? Mid(p1, p2) : Mid(p1, p4));
            pDC->LineTo(vertical ? Mid(p4, p3) : Mid(p2, p3));
        } else {
            // The two lines stand about a fifth of the thickness apart, more when a wide pen would
            // close the gap. Thickness 40 gives t 8; with width 3, d stays 8 and the inset is 33 /
            // 2 = 16, while width 10 gives d 8 + 10 - 6 = 12 and an inset of 14.
            const int t = std::max(MulDivRound(thickness, 1, 5), 1);
            const int d = t + std::max(0, width - MulDivRound(t, 4, 5));
            const int s = (thickness - d + 1) / 2;
            const double phi = geometry::FontSpecAngle(doc->m_strFontSpec) / 10.0 * M_PI / 180.0;
            POINT q1 = p1, q2 = p2, q3 = p3, q4 = p4;
            if (!vertical) {
                // The inset turns with the text: all in y at 0 degrees, all in x at 90. One pair
                // of corners adds it and the other subtracts it, so the lines move towards each
                // other.
                const int dx = int(s * std::sin(phi)), dy = int(s * std::cos(phi));
                q1 = POINT{p1.x + dx, p1.y + dy};
                q2 = POINT{p2.x + dx, p2.y + dy};
                q3 = POINT{p3.x - dx, p3.y - dy};
                q4 = POINT{p4.x - dx, p4.y - dy};
                pDC->MoveTo(q1);
                pDC->LineTo(q2);
                pDC->MoveTo(q4);
                pDC->LineTo(q3);
            } else {
                const int dx = int(s * std::cos(phi)), dy = -int(s * std::sin(phi));
                q1 = POINT{p1.x + dx, p1.y + dy};
                q4 = POINT{p4.x + dx, p4.y + dy};
                q2 = POINT{p2.x - dx, p2.y - dy};
                q3 = POINT{p3.x - dx, p3.y - dy};
                pDC->MoveTo(q2);
                pDC->LineTo(q3);
                pDC->MoveTo(q1);
                pDC->LineTo(q4);
            }
        }
    } else if (nType == 3) {
        const POINT outline[5] = {p4, p1, p2, p3, p4};
        pDC->Polyline(outline, 5);
    }
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}
