// Resizing by a handle: the grab from the keyboard or the right button, the dragged outline
// along the frame's own axes (for any angle), its constraints while dragging, and the new
// rectangle or arrow geometry at the release.
#include "view/MouseEditMachine.h"

#include "document/DravinelDoc.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/gui/VirtualKeys.h"
#include "view/MouseGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a pointer drag on one of a frame's handles into four moved outline points and, at the
// release, into stored frame geometry. GrabHandleAt records the handle, the start point and the
// corners at the press; every later step starts again from those corners, so rounding does not
// build up from move to move. MoveHandle constrains the pointer, stores it and draws the outline.
// FinishResize rebuilds the same outline from the stored pointer and the last symmetric flag, then
// applies the minimum size, the flip correction and the conversion to document units, in that
// order.
struct Axes {
    double ux = 1, uy = 0;   // along the top edge
    double vx = 0, vy = 1;   // along the left edge
    bool upright = true;
};

// Unit vectors of the edges 0-1 and 0-3. An edge without length gives no direction: the top then
// keeps (1, 0), and the left edge is taken as the top turned a quarter, so (1, 0) gives (0, 1).
Axes AxesOf(const POINT c[4])
{
    Axes a;
    const double dx = c[1].x - c[0].x, dy = c[1].y - c[0].y, lu = std::sqrt(dx * dx + dy * dy);
    const double ex = c[3].x - c[0].x, ey = c[3].y - c[0].y, lv = std::sqrt(ex * ex + ey * ey);
    if (lu > 0) {
        a.ux = dx / lu;
        a.uy = dy / lu;
    }
    if (lv > 0) {
        a.vx = ex / lv;
        a.vy = ey / lv;
    } else {
        a.vx = -a.uy;
        a.vy = a.ux;
    }
    // Compared on the integer points, not on the divided vectors, so the test is exact. Quarter
    // turns count as upright too, since each edge may lie on either axis.
    a.upright = (c[1].y == c[0].y || c[1].x == c[0].x) && (c[3].x == c[0].x || c[3].y == c[0].y);
    return a;
}

// Which edges a handle moves.
struct Edges {
    bool top, right, bottom, left;
};

// Handles 1 to 4 are the corners in point order, 5 to 8 the top, right, bottom and left edges. Any
// other number moves nothing, so the outline stays as it was at the press.
Edges EdgesOf(int h)
{
    switch (h) {
    case 1: return {true, false, false, true};
    case 2: return {true, true, false, false};
    case 3: return {false, true, true, false};
    case 4: return {false, false, true, true};
    case 5: return {true, false, false, false};
    case 6: return {false, true, false, false};
    case 7: return {false, false, true, false};
    case 8: return {false, false, false, true};
    default: return {false, false, false, false};
    }
}

double Length(POINT a, POINT b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

void Move(POINT* p, POINT d, int sign)
{
    p->x += sign * d.x;
    p->y += sign * d.y;
}

} // namespace

void CMouseEditMachine::CalcResizeQuad(int x0, int y0, int x1, int y1, const POINT corners[4], POINT quad[4],
                                       int, int, int)
{
    // The corners are client pixels of the press; the drag vector splits into its components
    // across the top and bottom edges (G1) and across the left and right edges (G2).
    for (int k = 0; k < 4; ++k)
        quad[k] = corners[k];
    const Axes a = AxesOf(corners);
    const double dx = x1 - x0, dy = y1 - y0;
    // Projections of the drag on the two unit vectors. With u = (0.6, 0.8), v = (-0.8, 0.6) and a
    // drag of (10, 0), g1 is -8 and g2 is 6; the parts are (6.4, -4.8) and (3.6, 4.8), which add
    // up to the drag before they become integers.
    const double g1 = dx * a.vx + dy * a.vy;
    const double g2 = dx * a.ux + dy * a.uy;
    POINT d1{geometry::TruncToInt(g1 * a.vx), geometry::TruncToInt(g1 * a.vy)};
    POINT d2{geometry::TruncToInt(g2 * a.ux), geometry::TruncToInt(g2 * a.uy)};
    if (a.upright) {
        // Exact on the axes: no rounding of the drag.
        d1 = POINT{a.vx != 0 ? x1 - x0 : 0, a.vy != 0 ? y1 - y0 : 0};
        d2 = POINT{a.ux != 0 ? x1 - x0 : 0, a.uy != 0 ? y1 - y0 : 0};
    }
    const Edges e = EdgesOf(m_pView->m_iHandle);
    // In a symmetric resize the opposite edge moves by the same vector the other way, so the
    // centre stays and the size changes by twice the drag: 10 pixels on the right edge widen the
    // outline by 20.
    const int sym = m_bSymmetricResize ? -1 : 0;
    // The four blocks add up. For corner handle 1, point 0 receives both d1 and d2, point 1 only
    // d1 and point 3 only d2, which keeps the outline a parallelogram while point 2 stays put.
    if (e.top) {
        Move(&quad[0], d1, 1), Move(&quad[1], d1, 1);
        if (sym)
            Move(&quad[3], d1, -1), Move(&quad[2], d1, -1);
    }
    if (e.bottom) {
        Move(&quad[3], d1, 1), Move(&quad[2], d1, 1);
        if (sym)
            Move(&quad[0], d1, -1), Move(&quad[1], d1, -1);
    }
    if (e.left) {
        Move(&quad[0], d2, 1), Move(&quad[3], d2, 1);
        if (sym)
            Move(&quad[1], d2, -1), Move(&quad[2], d2, -1);
    }
    if (e.right) {
        Move(&quad[1], d2, 1), Move(&quad[2], d2, 1);
        if (sym)
            Move(&quad[0], d2, -1), Move(&quad[3], d2, -1);
    }
}

// The remainder keeps the sign of its left side, hence the added turn: -900 becomes 2700. The
// result lies in 0..3599.
int CMouseEditMachine::CalcResizedAngle() const
{
    return ((m_iDragAngle % 3600) + 3600) % 3600;
}

void CMouseEditMachine::EnforceMinResize(POINT quad[4], int) const
{
    // The frame's effects plus 100 layout units, in client pixels, along each moved axis; the
    // orientation is the one the frame had at the press, so a side never shrinks through zero
    // (an outline dragged well past the opposite side flips instead).
    const int cur = CurFrame();
    if (cur < 0)
        return;
    // A scale of zero or less would break the divisions below, so 1000 stands in for it.
    const int scale = m_pDoc->m_iScale > 0 ? m_pDoc->m_iScale : 1000;
    RECT b;
    POINT c[4];
    m_pDoc->GetFrameBounds(&b, FALSE, cur, c, nullptr, nullptr, nullptr, 0, 0);
    const RECT& r = m_pDoc->m_rcFrame;
    const int ex = std::max(0, int(std::lround(Length(c[0], c[1]))) - int(r.right - r.left));
    const int ey = std::max(0, int(std::lround(Length(c[0], c[3]))) - int(r.bottom - r.top));
    // With a scale of 1000 and no effects the minimum is 100 * 100 / 1000 = 10 pixels; at 500 it
    // is 20. At least one pixel remains at any scale.
    const double minW = std::max(1, MulDivRound(ex + 100, 100, scale));
    const double minH = std::max(1, MulDivRound(ey + 100, 100, scale));
    const Axes a = AxesOf(m_aDragCorners);
    const Edges e = EdgesOf(m_pView->m_iHandle);
    auto along = [](POINT p, POINT q, double ux, double uy) { return (q.x - p.x) * ux + (q.y - p.y) * uy; };
    // Signed width along the axis of the press: negative once the outline has flipped. With a
    // minimum of 10, a width of -15 is left alone, while -4 is set to +10, back on the unflipped
    // side.
    const double w = along(quad[0], quad[1], a.ux, a.uy);
    if ((e.left || e.right) && std::fabs(w) < minW) {
        const POINT step{int(std::lround(minW * a.ux)), int(std::lround(minW * a.uy))};
        // The edge under the handle is placed anew from the opposite one, so the opposite edge
        // does not jump when the minimum takes effect.
        if (e.left) {
            quad[0] = POINT{quad[1].x - step.x, quad[1].y - step.y};
            quad[3] = POINT{quad[2].x - step.x, quad[2].y - step.y};
        } else {
            quad[1] = POINT{quad[0].x + step.x, quad[0].y + step.y};
            quad[2] = POINT{quad[3].x + step.x, quad[3].y + step.y};
        }
    }
    const double h = along(quad[0], quad[3], a.vx, a.vy);
    if ((e.top || e.bottom) && std::fabs(h) < minH) {
        const POINT step{int(std::lround(minH * a.vx)), int(std::lround(minH * a.vy))};
        if (e.top) {
            quad[0] = POINT{quad[3].x - step.x, quad[3].y - step.y};
            quad[1] = POINT{quad[2].x - step.x, quad[2].y - step.y};
        } else {
            quad[3] = POINT{quad[0].x + step.x, quad[0].y + step.y};
            quad[2] = POINT{quad[1].x + step.x, quad[1].y + step.y};
        }
    }
}

void CMouseEditMachine::NormalizeResizedQuad(POINT quad[4], int) const
{
    // A handle dragged across the opposite side: point 0 becomes the top-left of the unturned
    // outline again.
    const Axes a = AxesOf(m_aDragCorners);
    // Both ends of the top and bottom edges change places together, so the points still run round
    // the outline in order. The second test does the same for top and bottom; a corner dragged
    // past its opposite corner needs both.
    if ((quad[1].x - quad[0].x) * a.ux + (quad[1].y - quad[0].y) * a.uy < 0) {
        std::swap(quad[0], quad[1]);
        std::swap(quad[3], quad[2]);
    }
    if ((quad[3].x - quad[0].x) * a.vx + (quad[3].y - quad[0].y) * a.vy < 0) {
        std::swap(quad[0], quad[3]);
        std::swap(quad[1], quad[2]);
    }
}

// ---- Dragging ----

int CMouseEditMachine::MarkerAngle(int nFrameAngle, int nKind, int nHandle)
{
    // The result is not wrapped to one turn. For kind 3 at 900, handle 6 gives 900 + 900 + 900 =
    // 2700; at 2700 it gives 4500. Handles 5 and 7 add nothing of their own.
    int angle = nFrameAngle;
    if (nKind == 3 && (angle % 1800 + 1800) % 1800 == 900)
        angle += 900;
    if (nHandle == 1 || nHandle == 3)
        angle += 450;
    else if (nHandle == 2 || nHandle == 4)
        angle -= 450;
    else if (nHandle == 6 || nHandle == 8)
        angle += 900;
    return angle;
}

// Works out an allowed pointer position first and draws last. The position kept in m_ptDragCur is
// the constrained one, and it becomes the fallback when the next move is refused.
void CMouseEditMachine::MoveHandle(int x, int y)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    const POINT s = v.m_ptDragStart, prev = v.m_ptDragCur;
    const int h = v.m_iHandle;
    // Read again on each move, so Alt can be pressed or let go during the drag. It must be set
    // before the first CalcResizeQuad, which reads the member.
    m_bSymmetricResize = m_pSurface->IsKeyDown(VK_MENU) ? 1 : 0;
    const BOOL shift = m_pSurface->IsKeyDown(VK_SHIFT);
    POINT p{x, y};
    POINT quad[4], before[4];
    const BOOL corner = h >= 1 && h <= 4;
    // Shift has opposite meanings: kind 2 keeps its proportions unless Shift is down, kind 1 keeps
    // them only while it is down.
    if (corner && ((m_iDragKind == 2 && !shift) || (m_iDragKind == 1 && shift))) {
        // Proportional: the dragged corner stays on the diagonal through the opposite corner.
        const POINT dragged = m_aDragCorners[h - 1], opp = m_aDragCorners[(h + 1) % 4];
        const double dx = dragged.x - opp.x, dy = dragged.y - opp.y, len2 = dx * dx + dy * dy;
        if (len2 > 0) {
            const double tx = dragged.x + (p.x - s.x) - opp.x, ty = dragged.y + (p.y - s.y) - opp.y;
            // Position along the diagonal: 0 at the opposite corner, 1 at the pressed one. With
            // the opposite corner at (0, 0), the dragged one at (40, 30) and a move of (10, 0), t
            // is (50 * 40 + 30 * 30) / 2500 = 1.16 and the corner lands on (46, 35).
            const double t = (tx * dx + ty * dy) / len2;
            const POINT proj{opp.x + int(std::lround(t * dx)), opp.y + int(std::lround(t * dy))};
            const POINT q{s.x + proj.x - dragged.x, s.y + proj.y - dragged.y};
            if (q.x != p.x || q.y != p.y) {
                p = q;
                if (m_pSurface->WarpPointer(p.x, p.y)) {
                    m_ptWarp = p;
                    m_bSkipNextMove = 1;
                }
            }
        }
    } else {
        const RECT lim = LimitRect(FALSE);
        // The outline at the last accepted position. A point beyond the limit is refused only if
        // it goes further out than here, so a frame already outside can still be dragged back.
        CalcResizeQuad(s.x, s.y, prev.x, prev.y, m_aDragCorners, before, doc.m_iScale, 0, 0);
        // On a turned frame each pointer coordinate shifts points in both x and y, so the outline
        // is computed again after a correction. Each coordinate can fall back to its previous
        // value once, so the loop ends by the third pass.
        for (int pass = 0; pass < 6; ++pass) {
            CalcResizeQuad(s.x, s.y, p.x, p.y, m_aDragCorners, quad, doc.m_iScale, 0, 0);
            BOOL fixed = FALSE;
            for (int k = 0; k < 4; ++k) {
                if (quad[k].x == m_aDragCorners[k].x && quad[k].y == m_aDragCorners[k].y)
                    continue;   // a point the handle does not move
                if ((quad[k].x < lim.left && quad[k].x < before[k].x) || (quad[k].x > lim.right && quad[k].x > before[k].x)) {
                    if (p.x != prev.x)
                        p.x = prev.x, fixed = TRUE;
                }
                if ((quad[k].y < lim.top && quad[k].y < before[k].y) || (quad[k].y > lim.bottom && quad[k].y > before[k].y)) {
                    if (p.y != prev.y)
                        p.y = prev.y, fixed = TRUE;
                }
            }
            if (!fixed)
                break;
        }
        if (p.x != x || p.y != y)
            PutPointer(p.x, p.y);
    }
    if (m_iDragKind == 3 && doc.m_iArrowHeadRatio > 0) {
        // The arrow keeps room for its head.
        CalcResizeQuad(s.x, s.y, p.x, p.y, m_aDragCorners, quad, doc.m_iScale, 0, 0);
        int first = Hypot(quad[3].x - quad[0].x, quad[3].y - quad[0].y);
        int second = Hypot(quad[1].x - quad[0].x, quad[1].y - quad[0].y);
        if ((m_iDragAngle % 1800 + 1800) % 1800 == 900)
            std::swap(first, second);
        // A width of zero passes the test instead of dividing by zero. With lengths 30 and 40 the
        // ratio is 1500; a limit of 1600 would refuse the move, and both coordinates go back to
        // the previous position.
        const long long ratio = second == 0 ? doc.m_iArrowHeadRatio : 2000LL * first / second;
        if (ratio < doc.m_iArrowHeadRatio) {
            p = prev;
            PutPointer(p.x, p.y);
        }
    }
    v.m_ptDragCur = p;
    CalcResizeQuad(s.x, s.y, p.x, p.y, m_aDragCorners, quad, doc.m_iScale, 0, 0);
    // The minimum changes only the drawn outline, not m_ptDragCur, so FinishResize has to apply it
    // again.
    EnforceMinResize(quad, m_iDragAngle);
    DrawXorQuad(TRUE, quad);
    DrawResizeMarker(TRUE, MarkerAngle(m_iDragAngle, m_iDragKind, h), p.x, p.y);
}

// Returns the handle 1 to 8 that starts a drag, 9 for the middle field, which turns to rotation
// without a drag, or -1 when nothing can be grabbed.
int CMouseEditMachine::GrabHandleAt(int x, int y)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    const int f = MouseFrame(6, 9);
    if (f < 0 || f >= doc.m_paFrames.GetSize() || doc.IsFrameLocked(f))
        return -1;
    m_bHandleGrab = 1;
    POINT pivot{}, c[4];
    CalcFrameHandles(&pivot, f, c);
    const double ux = c[1].x - c[0].x, uy = c[1].y - c[0].y, vx = c[3].x - c[0].x, vy = c[3].y - c[0].y;
    const double eu = std::sqrt(ux * ux + uy * uy), ev = std::sqrt(vx * vx + vy * vy);
    if (eu <= 0 || ev <= 0)
        return -1;
    // The point's coordinates along the frame's own axes.
    const double px = x - c[0].x, py = y - c[0].y;
    const double s = (px * ux + py * uy) / eu, t = (px * vx + py * vy) / ev;
    if (s < 0 || s > eu || t < 0 || t > ev)
        return -1;
    // Splits each side into outer fields of about 30 percent and a middle one: at a length of 330
    // the borders lie near 100 and 230. The table row comes from the position down the frame, the
    // column from the position across it.
    auto zone = [](double p, double e) { return p < e / 3.3 ? 1 : p < e - e / 3.3 ? 2 : 3; };
    static const int table[3][3] = {{1, 5, 2}, {8, 9, 6}, {4, 7, 3}};
    const int h = table[zone(t, ev) - 1][zone(s, eu) - 1];
    if (h == 9) {
        m_pSurface->ShowSheetPage(2);
        if (CurFrame() == f)
            ShowRotationHandle(TRUE);
        v.m_bDragging = 0;
        return 9;
    }
    // Edge handles sit halfway between two neighbouring corners; the remainder closes the ring, so
    // handle 8 lies between points 3 and 0.
    const POINT at = h <= 4 ? c[h - 1]
                            : POINT{c[h - 5].x + (c[(h - 4) % 4].x - c[h - 5].x + 1) / 2,
                                    c[h - 5].y + (c[(h - 4) % 4].y - c[h - 5].y + 1) / 2};
    int kind = 0;
    ClientCorners(f, m_aDragCorners, &m_iDragAngle, &kind, &m_bDragTurned);
    m_iDragKind = kind;
    v.m_bDragging = 1;
    // The pointer is put on the handle and the drag starts there, so the distance between the
    // press and the handle does not count as movement.
    PutPointer(at.x, at.y);
    v.m_ptDragStart = v.m_ptDragCur = at;
    v.m_iHandle = h;
    v.m_iHitFrame = f;
    m_pSurface->CaptureMouse(TRUE);
    m_iCursor = kCursorHandle;
    m_pSurface->SetCursorKind(kCursorHandle);
    DrawResizeMarker(TRUE, MarkerAngle(m_iDragAngle, kind, h), at.x, at.y);
    m_bMarkerShown = 1;
    return h;
}

// ---- Release ----

void CMouseEditMachine::FinishResize()
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    const int cur = CurFrame();
    if (cur < 0)
        return;
    POINT q[4];
    CalcResizeQuad(v.m_ptDragStart.x, v.m_ptDragStart.y, v.m_ptDragCur.x, v.m_ptDragCur.y, m_aDragCorners, q,
                   doc.m_iScale, v.m_ptScrollOrg.x, v.m_ptScrollOrg.y);
    const int angle = CalcResizedAngle();
    EnforceMinResize(q, angle);
    // Must follow the minimum size, which picks the edge to move by handle number; after the swaps
    // those numbers may no longer match the points.
    NormalizeResizedQuad(q, angle);
    POINT Q[4];
    for (int k = 0; k < 4; ++k)
        Q[k] = ClientToDoc(q[k]);
    const int kind = doc.m_iCurKind;
    const int h = v.m_iHandle;

    if (kind == 3) {
        const RECT box = BoundingRectOfPoints(Q, 4);
        if (doc.m_iAngle % 900 == 0) {
            doc.SetFrameRect(0, box.left, box.top, box.right, box.bottom);
            return;
        }
        // Read before SetFrameRect and the assignments below, because the undo entries must hold
        // the old values.
        const POINT oldAnchor = doc.m_ptAnchor;
        const int oldLength = doc.m_iArrowLength, oldWidth = doc.m_iArrowWidth;
        doc.SetFrameRect(0, box.left, box.top, box.right, box.bottom);
        doc.m_ptAnchor = POINT{(Q[0].x + Q[1].x) / 2, (Q[0].y + Q[1].y) / 2};
        doc.m_iArrowLength = std::max(1, int(std::lround(Length(Q[0], Q[3]))));
        doc.m_iArrowWidth = std::max(1, int(std::lround(Length(Q[0], Q[1]))));
        CString s;
        s.Format("%d@%d", int(oldAnchor.x), int(oldAnchor.y));
        doc.AppendPropertyUndo(3001, s, "\t");
        s.Format("%d", oldLength);
        doc.AppendPropertyUndo(3011, s, "\t");
        s.Format("%d", oldWidth);
        doc.AppendPropertyUndo(3012, s, "\t");
        return;
    }

    // Text and image frames: the drawn corners lie a fixed turned offset from the stored
    // rectangle (margins, effects, an image border); the new rectangle keeps that offset.
    RECT b;
    POINT c[4];
    doc.GetFrameBounds(&b, FALSE, cur, c, nullptr, nullptr, nullptr, 0, 0);
    const RECT r = doc.m_rcFrame;
    const int W = r.right - r.left, H = r.bottom - r.top;
    // Example: drawn 120 wide and stored 100 gives an offset of 20, so a new outline 150 wide
    // stores 130.
    const int ex = int(std::lround(Length(c[0], c[1]))) - W;
    const int ey = int(std::lround(Length(c[0], c[3]))) - H;
    int w = int(std::lround(Length(Q[0], Q[1]))) - ex;
    int hgt = int(std::lround(Length(Q[0], Q[3]))) - ey;
    // The height follows from the stored proportions, not from the rounded outline: 200 by 100
    // resized to a width of 150 gives 75.
    if (kind == 2 && h >= 1 && h <= 4 && !m_pSurface->IsKeyDown(VK_SHIFT) && W > 0)
        hgt = MulDivRound(w, H, W);
    // Never a frame without width or height: at least two layout units (one document unit).
    w = std::max(w, 2);
    hgt = std::max(hgt, 2);
    const POINT tl{Q[0].x + (r.left - c[0].x), Q[0].y + (r.top - c[0].y)};
    doc.SetFrameRect(0, tl.x, tl.y, tl.x + w, tl.y + hgt);
    if (kind == 1 && GetDigits(1, 1, doc.m_iAutoBreakCode) == 1 && GetDigits(5, 5, doc.m_iAutoBreakCode) == 1) {
        const int old = doc.m_iAutoBreakCode;
        // Needs the rectangle just stored, so it comes after SetFrameRect. The length is held to
        // 0..999 to fit the three digits 2 to 4, and an undo step is added only if the code
        // changed.
        const int length = doc.CalcAutoBreakLength(doc.m_strText, doc.m_rcFrame);
        doc.m_iAutoBreakCode = SetDigits(old, std::min(std::max(length, 0), 999), 4, 2);
        if (doc.m_iAutoBreakCode != old) {
            CString s;
            s.Format("%d", old);
            doc.PushPropertyUndo(1512, s);
            doc.JoinLastUndoSteps(TRUE);
        }
    }
}
