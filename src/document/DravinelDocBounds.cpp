// Where a frame lies as drawn: the corner list of a frame over a rectangle, turned about its
// pivot, and the bounding rectangle every repaint, hit test and placement uses.
#include "document/DravinelDoc.h"

#include "document/FrameAccess.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"

#include <algorithm>

using namespace geometry;

namespace {

// Halves the diagonal between corners 0 and 2, so a corner list must keep those two opposite each
// other. Integer division drops the half unit: x values of 10 and 25 give 17.
POINT Centre(const POINT pts[4])
{
    return {(pts[0].x + pts[2].x) / 2, (pts[0].y + pts[2].y) / 2};
}

void Shift(POINT pts[4], int dx, int dy)
{
    for (int k = 0; k < 4; ++k) {
        pts[k].x += dx;
        pts[k].y += dy;
    }
}

// Moves every corner back by the offset (x, y) turned by nAngle.
void ShiftBackTurned(POINT pts[4], int x, int y, int nAngle)
{
    // x and y are by-value copies, so the caller's extents stay as they were. Frame angles are in
    // tenths of a degree and RotateOffset is handed degrees: 450 goes in as 45.0.
    RotateOffset(TRUE, &x, &y, CString(), nAngle / 10.0);
    Shift(pts, -x, -y);
}

} // namespace

// Extents or a border are added to the right and bottom edges, the grown box is turned, and the
// corners are then shifted so that the frame, or the kept pivot, stays where it was. A negative
// index or a frame of no handled kind leaves pts unwritten, so a caller must not read it then.
void CDravinelDoc::GetRotatedCorners(int nIndex, POINT pts[4], int l, int t, int r, int b,
                                     BOOL bGivenAngle, int nAngle, BOOL bPivotStays,
                                     BOOL bMarginsOnly, BOOL bImageBorder) const
{
    if (nIndex < 0)
        return;
    CHBase* p = FrameAt(*this, nIndex);
    const bool cornerPivot = GetDigits(1, 1, m_pView->m_iRotateOptions) == 1;

    if (auto* f = dynamic_cast<CHText*>(p)) {
        const int own = FontSpecAngle(f->m_strFontSpec);
        const int angle = bGivenAngle ? nAngle : own;
        int el = 0, er = 0, et = 0, eb = 0;
        // A given angle without a kept pivot turns the bare rectangle: all four extents stay 0.
        if (!bGivenAngle || bPivotStays) {
            if (MarginsShown(*f)) {
                el = MarginGroup(f->m_strMargins, 0);
                et = MarginGroup(f->m_strMargins, 1);
                er = MarginGroup(f->m_strMargins, 2);
                eb = MarginGroup(f->m_strMargins, 3);
            }
            // Has to follow the margin reads, which assign the four extents outright and would
            // wipe out anything put there earlier.
            if (!bMarginsOnly)
                GetEffectExtents(nIndex, &el, &er, &et, &eb, 0);
            // The extents of both sides go on the far edge while l stays; the shift by el divides
            // them up. With l 0, r 100, el 10 and er 20 the box is 0 to 130, and -10 to 120 once
            // an unturned frame is shifted back.
            r += el + er;
            b += et + eb;
        }
        if (bPivotStays) {
            // The drawn box's top-left at the stored angle is where the turn starts from.
            int dx = el, dy = et;
            // The offset comes off the box before the turn here, which is why this path returns
            // without ShiftBackTurned; doing both would move the box twice.
            RotateOffset(TRUE, &dx, &dy, CString(), own / 10.0);
            l -= dx;
            r -= dx;
            t -= dy;
            b -= dy;
            GetRotatedExtent(pts, angle, FALSE, FALSE, l, t, r, b);
            if (!cornerPivot) {
                POINT before[4];
                // The same box at the view's m_iCornerAngle supplies the centre to hold on to.
                // Centres of (100, 50) before and (90, 70) now shift pts by (10, -20).
                GetRotatedExtent(before, m_pView->m_iCornerAngle, FALSE, FALSE, l, t, r, b);
                const POINT c0 = Centre(before);
                const POINT c1 = Centre(pts);
                Shift(pts, c0.x - c1.x, c0.y - c1.y);
            }
            return;
        }
        GetRotatedExtent(pts, angle, FALSE, FALSE, l, t, r, b);
        // With a given angle el and et are still 0 at this point, so skipping the shift changes
        // nothing.
        if (angle == own)
            ShiftBackTurned(pts, el, et, angle);
        return;
    }

    if (auto* img = dynamic_cast<CHImage*>(p)) {
        const int angle = bGivenAngle ? nAngle : img->m_iAngle;
        const int border = bImageBorder ? ImageBorderOffset(img->m_iLineCode) : 0;
        // Same scheme as for text: a border of 3 on a 100 wide image gives 0 to 106, which the
        // turned shift brings to -3 to 103.
        r += 2 * border;
        b += 2 * border;
        GetRotatedExtent(pts, angle, FALSE, FALSE, l, t, r, b);
        ShiftBackTurned(pts, border, border, angle);
        // Both corner lists carry the same border, so the difference between their pivots is due
        // to the change of angle alone.
        if (bPivotStays) {
            POINT before[4];
            const int was = m_pView->m_iCornerAngle;
            GetRotatedExtent(before, was, FALSE, FALSE, l, t, r, b);
            ShiftBackTurned(before, border, border, was);
            const POINT p0 = cornerPivot ? before[0] : Centre(before);
            const POINT p1 = cornerPivot ? pts[0] : Centre(pts);
            Shift(pts, p0.x - p1.x, p0.y - p1.y);
        }
        return;
    }

    // Arrows ignore the rectangle and the pivot flag passed in; their corners come from the frame
    // at nIndex.
    if (dynamic_cast<CHArrowBox*>(p))
        GetArrowCorners(nIndex, pts, FALSE, FALSE, nAngle, bGivenAngle);
}

namespace {

// The fields of a frame that its drawn bounds depend on, in a fixed order.
int BoundsInputs(const CHBase& frame, int out[FrameBoundsMemo::kInputs])
{
    // Text yields 17 values, an image 6 and an arrow 14, written without a range check, so kInputs
    // must be no less than the longest list. A field that starts to affect the bounds has to be
    // added here, or GetFrameBounds goes on returning the old result.
    int n = 0;
    auto add = [&](long v) { out[n++] = int(v); };
    auto addRect = [&](const RECT& rc) {
        add(rc.left);
        add(rc.top);
        add(rc.right);
        add(rc.bottom);
    };
    switch (frame.Kind()) {
    case 1: {
        const auto& t = static_cast<const CHText&>(frame);
        addRect(t.m_rcFrame);
        for (long v : {long(t.m_iTextLayout), long(t.m_bWithMargins), long(t.m_bFill), long(t.m_bLine),
                       long(t.m_iLineCode), long(t.m_bBack), long(t.m_iBackCode), long(t.m_bBox),
                       long(t.m_iBoxCode), long(t.m_bUnderline), long(t.m_iUnderlineCode), long(t.m_bOutline),
                       long(t.m_iOutlineCode)})
            add(v);
        break;
    }
    case 2: {
        const auto& i = static_cast<const CHImage&>(frame);
        addRect(i.m_rcFrame);
        add(i.m_iAngle);
        add(i.m_iLineCode);
        break;
    }
    case 3: {
        const auto& a = static_cast<const CHArrowBox&>(frame);
        addRect(a.m_rcFrame);
        for (long v : {long(a.m_ptAnchor.x), long(a.m_ptAnchor.y), long(a.m_iLength), long(a.m_iWidth),
                       long(a.m_iShaftRatio), long(a.m_iAngle), long(a.m_iHeadAngle), long(a.m_iBarbAngle),
                       long(a.m_iLineWidth), long(a.m_bLine)})
            add(v);
        break;
    }
    default:
        break;
    }
    return n;
}

} // namespace

void CDravinelDoc::GetFrameBounds(RECT* pOut, BOOL bToClient, int nIndex, POINT pts[4],
                                  int* pAngle, int* pKind, BOOL* pRotated, int nOrgX,
                                  int nOrgY) const
{
    POINT corners[4];
    POINT* c = pts ? pts : corners;
    // pRotated works both ways: TRUE on entry forces the turned calculation even at angle 0, and
    // on return it is raised but not cleared. The caller must therefore set it before the call.
    const BOOL forced = pRotated && *pRotated;
    // Only the rectangle and the kind are set for a negative index; pts, pAngle and pRotated keep
    // what they held.
    if (nIndex < 0) {
        *pOut = RECT{};
        if (pKind)
            *pKind = -1;
        return;
    }
    const CHBase* frame = FrameAt(*this, nIndex);
    const int kind = frame->Kind();
    // The frame's bounds as last worked out, while none of their inputs has changed.
    FrameBoundsMemo& memo = frame->m_boundsMemo;
    int inputs[FrameBoundsMemo::kInputs];
    const int count = BoundsInputs(*frame, inputs);
    const CHText* text = kind == 1 ? static_cast<const CHText*>(frame) : nullptr;
    // The forced flag belongs to the key because it selects another calculation for the same
    // fields. Comparing the counts first keeps std::equal within the values stored last time. The
    // text's two strings do not fit the integer list and are compared separately.
    const bool same = memo.valid && memo.forced == bool(forced) && memo.count == count &&
                      std::equal(inputs, inputs + count, memo.inputs) &&
                      (!text || (memo.fontSpec == text->m_strFontSpec && memo.margins == text->m_strMargins));
    if (!same) {
        // Cleared before the work and set again at the very end, so an exception on the way cannot
        // leave a half-written memo marked as valid.
        memo.valid = false;
        BOOL rotated = FALSE;
        WorkOutFrameBounds(nIndex, kind, forced, &memo.bounds, memo.corners, &memo.angle, &rotated);
        memo.rotated = rotated;
        memo.forced = bool(forced);
        std::copy(inputs, inputs + count, memo.inputs);
        memo.count = count;
        if (text) {
            memo.fontSpec = text->m_strFontSpec;
            memo.margins = text->m_strMargins;
        }
        // Zero marks the client copy as out of date, so new document bounds cannot be paired with
        // old client corners. It is also why a scale of 0 does not count as a match below.
        memo.clientScale = 0;
        memo.valid = true;
    }
    if (memo.rotated && pRotated)
        *pRotated = TRUE;
    if (bToClient) {
        // Client pixels at this zoom, worked out once; the scroll origin is only taken off.
        if (memo.clientScale != m_iScale || m_iScale == 0) {
            // FinishFrameBounds converts the corners in place, so it gets a copy and the document
            // corners survive for the next zoom. The origin is passed as 0 to keep scrolling out
            // of the memo.
            std::copy(memo.corners, memo.corners + 4, memo.clientCorners);
            FinishFrameBounds(&memo.clientBounds, TRUE, memo.clientCorners, memo.bounds, 0, 0);
            memo.clientScale = m_iScale;
        }
        for (int k = 0; k < 4; ++k)
            c[k] = POINT{memo.clientCorners[k].x - nOrgX, memo.clientCorners[k].y - nOrgY};
        const RECT& b = memo.clientBounds;
        *pOut = RECT{b.left - nOrgX, b.top - nOrgY, b.right - nOrgX, b.bottom - nOrgY};
    } else {
        std::copy(memo.corners, memo.corners + 4, c);
        *pOut = memo.bounds;
    }
    if (pAngle)
        *pAngle = memo.angle;
    if (pKind)
        *pKind = kind;
}

void CDravinelDoc::WorkOutFrameBounds(int nIndex, int kind, BOOL forced, RECT* pBounds, POINT c[4], int* pAngle,
                                      BOOL* pRotated) const
{
    RECT bounds{};
    int angle = 0;
    auto cornersOf = [c](const RECT& rc) {
        // Clockwise from the top left, which puts 0 and 2 opposite as Centre needs.
        c[0] = {rc.left, rc.top};
        c[1] = {rc.right, rc.top};
        c[2] = {rc.right, rc.bottom};
        c[3] = {rc.left, rc.bottom};
    };
    auto markTurned = [pRotated]() { *pRotated = TRUE; };
    const RECT rc = StoredRect(*this, nIndex);
    if (kind == 1) {
        angle = GetFrameAngle(nIndex);
        if (angle == 0 && !forced) {
            GetMarginRect(&bounds, 0, nIndex, FALSE, 0, 0, 0, 0);
            cornersOf(bounds);
        } else {
            markTurned();
            // The stored angle is used, since bGivenAngle is FALSE, and effects are counted as
            // well as margins.
            GetRotatedCorners(nIndex, c, rc.left, rc.top, rc.right, rc.bottom, FALSE, 0, FALSE,
                              FALSE, FALSE);
            bounds = BoundingRectOfPoints(c, 4);
        }
    } else if (kind == 2) {
        angle = GetFrameAngle(nIndex);
        if (angle != 0 || forced) {
            markTurned();
            GetRotatedCorners(nIndex, c, rc.left, rc.top, rc.right, rc.bottom, FALSE, 0, FALSE,
                              FALSE, TRUE);
            bounds = BoundingRectOfPoints(c, 4);
        } else {
            const int border = ImageBorderOffset(FrameAs<CHImage>(*this, nIndex)->m_iLineCode);
            bounds = {rc.left - border, rc.top - border, rc.right + border, rc.bottom + border};
            cornersOf(bounds);
        }
    } else if (kind == 3) {
        angle = GetFrameAngle(nIndex);
        // At a multiple of 900, a quarter turn, the stored rectangle already bounds the arrow; 450
        // goes through the arrow's corners instead.
        if (angle % 900 == 0 && !forced) {
            bounds = rc;
            cornersOf(bounds);
        } else {
            markTurned();
            GetArrowCorners(nIndex, c, FALSE, FALSE, 0, FALSE);
            bounds = BoundingRectOfPoints(c, 4);
        }
    } else {
        // An unhandled kind gets an empty rectangle at the origin and four zero corners.
        cornersOf(bounds);
    }
    *pBounds = bounds;
    *pAngle = angle;
}

void CDravinelDoc::FinishFrameBounds(RECT* pOut, BOOL bToClient, POINT c[4], RECT bounds, int nOrgX,
                                     int nOrgY) const
{
    if (bToClient) {
        for (int k = 0; k < 4; ++k) {
            // Scaling comes first, so the origin must be in client units. The ratio is 1000 to
            // m_iScale * 10: at a scale of 50, 1000 to 500.
            c[k].x = MulDivRound(c[k].x, 1000, m_iScale * 10) - nOrgX;
            c[k].y = MulDivRound(c[k].y, 1000, m_iScale * 10) - nOrgY;
        }
        RECT screen;
        DocToScreenRect(&screen, bounds.left, bounds.top, bounds.right, bounds.bottom);
        screen = ScaleRectTen(screen.left, screen.top, screen.right, screen.bottom, FALSE);
        bounds = {screen.left - nOrgX, screen.top - nOrgY, screen.right - nOrgX,
                  screen.bottom - nOrgY};
    }
    *pOut = bounds;
}
