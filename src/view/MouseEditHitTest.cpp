// What lies under the pointer: the pointer test with its handle and border-band rules, frames
// overlapping a band, the rotation pivot and the pointer's angle about it.
#include "view/MouseEditMachine.h"

#include "document/DravinelDoc.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/core/Crt.h"
#include "platform/gui/VirtualKeys.h"
#include "view/MouseGeometry.h"

#include <algorithm>
#include <cmath>

// Answers where the pointer is in relation to the frames, in client pixels, and leaves the answer
// in the view state for the press code. OnSetCursor is the centre: it takes the position last
// stored in m_ptDragCur, tries the selection rectangle, then the current frame's handles and
// border, then the other frames from the top down. Its results are m_iHitFrame, m_iHandle and
// digits 6 to 9 of m_iMouseState, so it has to run before a press is handled. The outlines it
// walks come from a cache that EnsureHitCache rebuilds when its key changes. The rotation code
// uses CalcFrameHandles for the pivot and AngleFromPivot for the pointer's direction about it.
CMouseEditMachine::CMouseEditMachine(CDravinelDoc* pDoc, CDravinelViewState* pView, IMouseSurface* pSurface)
    : m_pDoc(pDoc), m_pView(pView), m_pSurface(pSurface)
{
}

// ---- Conversions ----

POINT CMouseEditMachine::DocToClient(POINT p) const
{
    // A smaller m_iScale enlarges: 1000 document units are 100 pixels at scale 1000 and 200 at
    // scale 500. The scale is the divisor here, so a value of zero or less is replaced by 1000.
    const int s = m_pDoc->m_iScale > 0 ? m_pDoc->m_iScale : 1000;
    return POINT{MulDivRound(p.x, 1000, 10 * s) - m_pView->m_ptScrollOrg.x,
                 MulDivRound(p.y, 1000, 10 * s) - m_pView->m_ptScrollOrg.y};
}

POINT CMouseEditMachine::ClientToDoc(POINT p) const
{
    // Inverse of DocToClient, so the scroll origin is added before scaling. With no scroll, pixel
    // 200 at scale 500 gives 200 * 10 * 500 / 1000 = 1000 units.
    return POINT{MulDivRound((p.x + m_pView->m_ptScrollOrg.x) * 10, m_pDoc->m_iScale, 1000),
                 MulDivRound((p.y + m_pView->m_ptScrollOrg.y) * 10, m_pDoc->m_iScale, 1000)};
}

int CMouseEditMachine::ClientToDocLength(int d) const
{
    // A length has no origin, so the scroll position must stay out of it; drag distances go
    // through here, positions through ClientToDoc.
    return MulDivRound(d * 10, m_pDoc->m_iScale, 1000);
}

RECT CMouseEditMachine::DocRectToClient(const RECT& rc) const
{
    RECT out;
    m_pDoc->DocToClientRect(&out, rc.left, rc.top, rc.right, rc.bottom);
    return out;
}

void CMouseEditMachine::ClientCorners(int nFrame, POINT pts[4], int* pAngle, int* pKind, BOOL* pTurned) const
{
    RECT b;
    BOOL turned = FALSE;
    m_pDoc->GetFrameBounds(&b, TRUE, nFrame, pts, pAngle, pKind, &turned, m_pView->m_ptScrollOrg.x,
                           m_pView->m_ptScrollOrg.y);
    if (pTurned)
        *pTurned = turned;
}

int CMouseEditMachine::MouseFrame(int nFirst, int nLast) const
{
    // The digits hold the frame index plus one, so 0 means no frame and comes back as -1. Digits 1
    // to 4 name the frame with the rotation handle, digits 6 to 9 the frame under the pointer.
    return GetDigits(nFirst, nLast, m_pView->m_iMouseState) - 1;
}

int CMouseEditMachine::CurFrame() const
{
    // An index outside the frame array counts as no current frame, so callers need to test only
    // for a negative result.
    const int cur = m_pDoc->m_iCurFrame;
    return cur >= 0 && cur < m_pDoc->m_paFrames.GetSize() ? cur : -1;
}

// ---- Pointer test ----

namespace {

BOOL Near(POINT p, int x, int y)
{
    // Strict comparison: a point up to 4 pixels away on both axes counts, which makes a square of
    // 9 by 9 pixels.
    return std::abs(p.x - x) < 5 && std::abs(p.y - y) < 5;
}

POINT Middle(POINT p, POINT q)
{
    return POINT{p.x + (q.x - p.x + 1) / 2, p.y + (q.y - p.y + 1) / 2};
}

// The quad moved outwards (d > 0) or inwards along its own axes.
void GrowQuad(const POINT c[4], int d, POINT out[4])
{
    // An edge of zero length gets the direction (1, 0), which avoids a division by zero on a
    // collapsed frame.
    auto unit = [](POINT a, POINT b, double* ux, double* uy) {
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        *ux = len > 0 ? dx / len : 1;
        *uy = len > 0 ? dy / len : 0;
    };
    double ux, uy, vx, vy;
    unit(c[0], c[1], &ux, &uy);
    unit(c[0], c[3], &vx, &vy);
    // Signs per corner along the two edge directions. For an upright quad and d = 5, corner 0 at
    // (100, 100) goes to (95, 95) and corner 2 moves by (+5, +5).
    const int su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k)
        out[k] = POINT{c[k].x + int(std::lround(d * (su[k] * ux + sv[k] * vx))),
                       c[k].y + int(std::lround(d * (su[k] * uy + sv[k] * vy)))};
}

} // namespace

BOOL CMouseEditMachine::HandleTest(int x, int y)
{
    // Reads the corners that OnSetCursor has just stored for the current frame, so they must be
    // filled before this call.
    const POINT* c = m_pView->m_aCorners;
    int hit = 0;
    POINT at{};
    // Handles 1 to 4 are the corners, 5 to 8 the middles of the edges that start at them. The loop
    // does not stop at a hit, so on a tiny frame a later handle wins over an earlier one, and a
    // middle wins over the corner of the same step.
    for (int k = 0; k < 4; ++k) {
        const POINT mid = Middle(c[k], c[(k + 1) % 4]);
        if (Near(mid, x, y)) {
            hit = 5 + k;
            at = mid;
        } else if (Near(c[k], x, y)) {
            hit = 1 + k;
            at = c[k];
        }
    }
    if (!hit)
        return FALSE;
    const int cur = CurFrame();
    m_pView->m_iHitFrame = cur;
    m_pView->m_iHandle = hit;
    m_iCursor = kCursorHandle;
    m_pSurface->SetCursorKind(kCursorHandle);
    // The marker is drawn once on arrival, not again for each pointer step while it is shown.
    if (!m_bMarkerShown) {
        m_pView->m_ptDragStart = at;
        DrawResizeMarker(TRUE, MarkerAngle(m_pView->m_iCornerAngle, m_pDoc->GetFrameKind(cur), hit), at.x, at.y);
        m_bMarkerShown = 1;
    }
    return TRUE;
}

BOOL CMouseEditMachine::InBorderBand(int x, int y, const POINT c[4], BOOL bTurned) const
{
    // With a left edge at 100, x from 96 to 105 lies in the band at mid-height. A frame narrower
    // than 10 pixels has no inner part, so all of it counts as border.
    if (!bTurned) {
        const RECT r = BoundingRectOfPoints(c, 4);
        const BOOL outer = r.left - 5 < x && x < r.right + 5 && r.top - 5 < y && y < r.bottom + 5;
        const BOOL inner = r.left + 5 < x && x < r.right - 5 && r.top + 5 < y && y < r.bottom - 5;
        return outer && !inner;
    }
    POINT grown[4], shrunk[4];
    GrowQuad(c, 5, grown);
    GrowQuad(c, -5, shrunk);
    return PointInPolygon(x, y, grown, 4) && !PointInPolygon(x, y, shrunk, 4);
}

BOOL CMouseEditMachine::OnSetCursor()
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const int x = v.m_ptDragCur.x, y = v.m_ptDragCur.y;
    v.m_iMouseState = SetDigits(v.m_iMouseState, 0, 9, 6);
    auto cursor = [this](int kind) {
        m_iCursor = kind;
        m_pSurface->SetCursorKind(kind);
    };

    // Only the cursor changes here; m_iHitFrame and m_iHandle keep their earlier values.
    if (host.GetInputMode() == 1201 && m_pSurface->IsKeyDown(VK_MENU) && FindTextFrameAt(x, y) >= 0) {
        cursor(kCursorMove);
        return TRUE;
    }
    // During a drag m_iHandle must stay as the press found it, because OnMouseMove uses it to
    // choose between moving and resizing.
    if (m_bSkipNextDown || doc.m_bRangePick || v.m_bDragging) {
        cursor(kCursorDefault);
        return FALSE;
    }
    v.m_iHitFrame = -1;
    if (!v.m_rcSelection.IsRectEmpty()) {
        const RECT band = DocRectToClient(v.m_rcSelection);
        if (x >= band.left && x <= band.right && y >= band.top && y <= band.bottom) {
            // Handle 0 together with no hit frame is the pair by which OnLButtonDown recognises a
            // press on the multi-selection and keeps it.
            v.m_iHandle = 0;
            cursor(kCursorMove);
            return TRUE;
        }
    }

    const int cur = CurFrame();
    if (cur >= 0) {
        v.m_iHandle = -1;
        RECT b;
        BOOL turned = FALSE;
        int kind = 0;
        doc.GetFrameBounds(&b, TRUE, cur, v.m_aCorners, &v.m_iCornerAngle, &kind, &turned, v.m_ptScrollOrg.x,
                           v.m_ptScrollOrg.y);
        m_bCornersRotated = turned ? 1 : 0;
        if (!doc.m_bLocked && host.GetInputMode() != 11 && !host.IsFontListShown() && x >= b.left - 5
            && x <= b.right + 5 && y >= b.top - 5 && y <= b.bottom + 5) {
            // While the current frame shows its own rotation handle, its resize handles and border
            // band are not offered; the frame can still be hit in the loop below.
            const BOOL ownKnob = GetDigits(5, 5, v.m_iMouseState) == 1 && MouseFrame(1, 4) == cur;
            if (!ownKnob) {
                v.m_iMouseState = SetDigits(v.m_iMouseState, cur + 1, 9, 6);
                if (HandleTest(x, y))
                    return TRUE;
                if (InBorderBand(x, y, v.m_aCorners, turned)) {
                    DrawResizeMarker(FALSE, 0, 0, 0);
                    cursor(kCursorMove);
                    v.m_iHandle = 0;
                    v.m_iHitFrame = cur;
                    return TRUE;
                }
            }
        }
    }

    // The frames from the top-most down, background frames never.
    v.m_iMouseState = SetDigits(v.m_iMouseState, 0, 9, 6);
    v.m_iHitFrame = -1;
    int first = v.m_nBackFrames, last = doc.m_paFrames.GetSize() - 1;
    const int side = GetDigits(2, 2, v.m_iSheetOptions);
    // A digit of 1 to 4 limits the search to one run of frames: the first query gives its start,
    // the second its count. Start 3 and count 2 search frames 4 and 3; a count of 0 puts last
    // below first and nothing is found.
    if (side >= 1 && side <= 4) {
        first = doc.QueryFrameGroups(2 * side, 0);
        last = first + doc.QueryFrameGroups(2 * side, 2 * side) - 1;
    }
    EnsureHitCache();
    for (int i = std::min(last, int(m_hitCache.size()) - 1); i >= first && i >= 0; --i) {
        const HitEntry& e = m_hitCache[i];
        if (x < e.bounds.left || x > e.bounds.right || y < e.bounds.top || y > e.bounds.bottom)
            continue;
        // A turned arrow whose bounds hold the pointer is noted even when its polygon is missed.
        // The right-button branch of OnLButtonDown picks it up from these digits. The top-most
        // such arrow stays, unless a frame is really hit further down.
        if (e.kind == 3 && e.turned && GetDigits(6, 9, v.m_iMouseState) == 0)
            v.m_iMouseState = SetDigits(v.m_iMouseState, i + 1, 9, 6);
        if (!PointInPolygon(x, y, e.pts, e.n))
            continue;
        // The remembered outline only points the way: the hit is confirmed on the frame as it is.
        HitEntry now;
        if (!HitOutline(i, x, y, &now))
            continue;
        DrawResizeMarker(FALSE, 0, 0, 0);
        // A locked frame is still a hit, so it can be selected; SelectFrameAtPoint is what
        // withholds the drag.
        cursor(doc.IsFrameLocked(i) ? kCursorNo : kCursorMove);
        v.m_iHitFrame = i;
        v.m_iHandle = 0;
        v.m_iMouseState = SetDigits(v.m_iMouseState, i + 1, 9, 6);
        return TRUE;
    }
    // m_iHitFrame is still -1 at this point, so a press on empty paper leaves no frame current.
    v.m_iHandle = -1;
    v.m_iCornerAngle = 0;
    DrawResizeMarker(FALSE, 0, 0, 0);
    cursor(kCursorDefault);
    return FALSE;
}

BOOL CMouseEditMachine::HitOutline(int nFrame, int x, int y, HitEntry* pEntry) const
{
    // The entry is filled whether or not the point hits, which lets EnsureHitCache call this with
    // a dummy point and ignore the result.
    HitEntry& e = *pEntry;
    POINT c[4];
    m_pDoc->GetFrameBounds(&e.bounds, TRUE, nFrame, c, nullptr, &e.kind, &e.turned, m_pView->m_ptScrollOrg.x,
                           m_pView->m_ptScrollOrg.y);
    if (e.kind == 3) {
        // The arrow polygon comes in document units and needs converting, while the corners from
        // GetFrameBounds are already client pixels.
        m_pDoc->GetArrowPolygon(e.pts, 0, nFrame);
        for (POINT& p : e.pts)
            p = DocToClient(p);
        e.n = 7;
    } else {
        for (int k = 0; k < 4; ++k)
            e.pts[k] = c[k];
        e.n = 4;
    }
    return x >= e.bounds.left && x <= e.bounds.right && y >= e.bounds.top && y <= e.bounds.bottom
           && PointInPolygon(x, y, e.pts, e.n);
}

void CMouseEditMachine::EnsureHitCache()
{
    const CDravinelViewState& v = *m_pView;
    // m_nDrawCount stands for changes the other five values do not show, such as a frame moved in
    // place; presses and ordinary releases raise it. Code that changes a frame's shape by another
    // route needs to raise it too.
    const int key[6] = {m_pDoc->m_paFrames.GetSize(), m_pDoc->m_iScale, int(v.m_ptScrollOrg.x),
                        int(v.m_ptScrollOrg.y), v.m_nDrawCount, m_pDoc->m_iCurFrame};
    if (m_bHitCacheValid && std::equal(key, key + 6, m_hitKey))
        return;
    std::copy(key, key + 6, m_hitKey);
    m_hitCache.assign(m_pDoc->m_paFrames.GetSize(), HitEntry());
    for (int i = 0; i < int(m_hitCache.size()); ++i)
        HitOutline(i, 0, 0, &m_hitCache[i]);
    m_bHitCacheValid = true;
}

// ---- Frames and bands ----

BOOL CMouseEditMachine::FrameInRect(int nFrame, RECT rc) const
{
    RECT b;
    POINT c[4];
    int kind = 0, angle = 0;
    BOOL turned = FALSE;
    m_pDoc->GetFrameBounds(&b, TRUE, nFrame, c, &angle, &kind, &turned, m_pView->m_ptScrollOrg.x,
                           m_pView->m_ptScrollOrg.y);
    if (IntersectRect(b, rc).IsRectEmpty())
        return FALSE;
    std::vector<POINT> outline;
    if (kind == 1 || kind == 2) {
        // Angles are in tenths of a degree. At a multiple of 90 degrees the box fills its bounds,
        // so the overlap found above is already the answer.
        if (angle % 900 == 0)
            return TRUE;
        outline.assign(c, c + 4);
    } else if (kind == 3) {
        POINT poly[7];
        m_pDoc->GetArrowPolygon(poly, 0, nFrame);
        for (POINT& p : poly)
            outline.push_back(DocToClient(p));
    } else {
        return FALSE;
    }
    const int n = int(outline.size());
    // If no edges cross, one shape lies wholly inside the other or they are apart. One corner of
    // the rectangle and one point of the outline therefore settle containment, and the loop below
    // settles crossings.
    if (PointInPolygon(rc.left, rc.top, outline.data(), n))
        return TRUE;
    if (outline[0].x >= rc.left && outline[0].x <= rc.right && outline[0].y >= rc.top && outline[0].y <= rc.bottom)
        return TRUE;
    const POINT r[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    for (int i = 0; i < n; ++i) {
        const POINT p = outline[i], q = outline[(i + 1) % n];
        for (int k = 0; k < 4; ++k) {
            const POINT e = r[k], f = r[(k + 1) % 4];
            if (SegmentCrossesEdge(p.x, p.y, q.x, q.y, e.x, e.y, f.x, f.y))
                return TRUE;
        }
    }
    return FALSE;
}

int CMouseEditMachine::FindTextFrameAt(int x, int y) const
{
    // Uses the upright bounds even for a turned frame, so its empty corners count as well.
    for (int i = m_pDoc->m_paFrames.GetSize() - 1; i >= m_pView->m_nBackFrames && i >= 0; --i) {
        if (m_pDoc->GetFrameKind(i) != 1)
            continue;
        RECT b;
        m_pDoc->GetFrameBounds(&b, TRUE, i, nullptr, nullptr, nullptr, nullptr, m_pView->m_ptScrollOrg.x,
                               m_pView->m_ptScrollOrg.y);
        if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
            return i;
    }
    return -1;
}

RECT* CMouseEditMachine::GetFrameSelectionBounds(RECT* pOut, int nFrame) const
{
    if (m_pDoc->GetFrameKind(nFrame) == 3)
        m_pDoc->GetArrowRect(pOut, nFrame, TRUE, nullptr, nullptr);
    else
        m_pDoc->GetFrameBoxRect(pOut, nFrame, FALSE, nullptr, nullptr, nullptr, nullptr, 0, 0);
    return pOut;
}

RECT* CMouseEditMachine::GetSelectionBounds(RECT* pOut) const
{
    *pOut = RECT{};
    BOOL first = TRUE;
    for (const CString& s : m_pView->m_saSelection) {
        // Each entry is a frame index as text; indexes outside the array are skipped. If none is
        // left the result is the zero rectangle.
        const int i = crt::atoi(s);
        if (i < 0 || i >= m_pDoc->m_paFrames.GetSize())
            continue;
        RECT b;
        GetFrameSelectionBounds(&b, i);
        *pOut = first ? b : UnionRect(*pOut, b);
        first = FALSE;
    }
    return pOut;
}

// ---- Rotation pivot and pointer angle ----

POINT* CMouseEditMachine::CalcFrameHandles(POINT* pPivot, int nFrame, POINT* pCorners)
{
    // On a bad index pCorners is left unfilled, so the caller may not rely on it.
    if (nFrame < 0 || nFrame >= m_pDoc->m_paFrames.GetSize()) {
        *pPivot = POINT{0, 0};
        return pPivot;
    }
    RECT b;
    int kind = 0;
    // Also overwrites m_iCornerAngle in the view state, although the pivot is the result asked
    // for.
    m_pDoc->GetFrameBounds(&b, TRUE, nFrame, pCorners, &m_pView->m_iCornerAngle, &kind, nullptr,
                           m_pView->m_ptScrollOrg.x, m_pView->m_ptScrollOrg.y);
    *pPivot = POINT{(pCorners[0].x + pCorners[2].x) / 2, (pCorners[0].y + pCorners[2].y) / 2};
    // The midpoint of opposite corners is the centre at any angle. With this option digit at 1 the
    // pivot is corner 0 instead, or the first polygon point for an arrow.
    if (GetDigits(1, 1, m_pView->m_iRotateOptions) == 1) {
        *pPivot = pCorners[0];
        if (kind == 3) {
            POINT poly[7];
            m_pDoc->GetArrowPolygon(poly, 0, nFrame);
            *pPivot = DocToClient(poly[0]);
        }
    }
    return pPivot;
}

int CMouseEditMachine::AngleFromPivot(int px, int py, int x, int y, int* pDist)
{
    const int dx = x - px, dy = y - py;
    // Truncated after adding 1, so an offset of (3, 4) gives 6. It is written even when there is
    // no current frame.
    if (pDist)
        *pDist = int(std::sqrt(double(dx) * dx + double(dy) * dy) + 1);
    if (CurFrame() < 0)
        return 0;
    // At the pivot itself the direction is undefined: the frame keeps its angle.
    if (dx == 0 && dy == 0)
        return m_pDoc->GetBufferAngleNegated();
    const int g = PivotBaseAngle(dx, dy);
    int a = 0;
    switch (m_pDoc->m_iCurKind) {
    case 3:
        // The kinds use different ranges. With g = 0, a pointer to the left gives 2700 for an
        // arrow and -900 for the other kinds.
        a = dx > 0 ? (g + 900) % 3600 : dx < 0 ? (2700 - g) % 3600 : g + 900;
        break;
    case 2:
        a = dx > 0 ? g + 900 : -(g + 900);
        // Keeps the result in the turn the stored angle is in: with m_iAngle at -2000, -900
        // becomes 2700, which FinishRotation stores as -2700.
        if (dx <= 0 && m_pDoc->m_iAngle < -1800)
            a += 3600;
        break;
    default:
        a = dx > 0 ? g + 900 : -(g + 900);
        break;
    }
    if (m_pSurface->IsKeyDown(VK_SHIFT))
        a = SnapAngle45(a);
    return a;
}
