// Frame geometry queries of the document: zoom conversions, effect extents, margin boxes, the
// turned extent of a rectangle and the angle queries. Nothing here changes the document.
#include "document/DravinelDoc.h"

#include "document/FrameAccess.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"

#include <algorithm>

using namespace geometry;

// ---- Zoom conversions ----

void CDravinelDoc::ScreenToDocRect(RECT* pOut, int l, int t, int r, int b) const
{
    *pOut = MulDivRect(l, t, r, b, m_iScale, 1000);
}

// The scale is the divisor here and the multiplier in ScreenToDocRect, so a larger m_iScale gives
// smaller screen values: at 500 a coordinate of 100 becomes 200, at 2000 it becomes 50.
void CDravinelDoc::DocToScreenRect(RECT* pOut, int l, int t, int r, int b) const
{
    *pOut = MulDivRect(l, t, r, b, 1000, m_iScale);
}

void CDravinelDoc::DocToClientRect(RECT* pOut, int l, int t, int r, int b) const
{
    RECT rc;
    DocToScreenRect(&rc, l, t, r, b);
    rc = ScaleRectTen(rc.left, rc.top, rc.right, rc.bottom, FALSE);
    // The scroll origin comes off last, so it has to be in the units that ScaleRectTen returns,
    // not in document units.
    const POINT org = m_pView->m_ptScrollOrg;
    *pOut = {rc.left - org.x, rc.top - org.y, rc.right - org.x, rc.bottom - org.y};
}

// Each edge is rounded first and the origin subtracted afterwards, so scrolling shifts the
// rectangle without changing its size. At a scale of 200, 7 gives 3.5 + 0.5 = 4, while -7 gives
// -3.5 + 0.5 = -3.
void CDravinelDoc::DocToScrolledRect(RECT* pOut, int, int l, int t, int r, int b, int nOrgX,
                                     int nOrgY, int) const
{
    if (m_iScale == 0)
        throw InvalidArgument("zoom of 0");
    // The page view's own rounding: + 0.5 and truncation, also for negative values.
    auto conv = [this](int v) { return TruncToInt(double(v) * 100 / m_iScale + 0.5); };
    *pOut = {conv(l) - nOrgX, conv(t) - nOrgY, conv(r) - nOrgX, conv(b) - nOrgY};
}

// ---- Effect extents and margin boxes ----

void CDravinelDoc::GetEffectExtents(int nIndex, int* pLeft, int* pRight, int* pTop,
                                    int* pBottom, int) const
{
    CHBase* p = FrameAt(*this, nIndex);
    if (auto* img = dynamic_cast<CHImage*>(p)) {
        const int b = ImageBorderOffset(img->m_iLineCode);
        *pLeft = *pRight = *pTop = *pBottom = b;
        return;
    }
    auto* f = dynamic_cast<CHText*>(p);
    // The outputs are also inputs: callers must set them beforehand, because this path leaves them
    // untouched.
    if (!f)
        return;   // arrow boxes: the base values come back

    // Order is left, right, top, bottom, while the margin groups run left, top, right, bottom;
    // hence the indexes 0, 2, 1, 3 below. Without shown margins the caller's values stay as the
    // starting point.
    int base[4] = {*pLeft, *pRight, *pTop, *pBottom};
    if (MarginsShown(*f)) {
        base[0] = MarginGroup(f->m_strMargins, 0);
        base[1] = MarginGroup(f->m_strMargins, 2);
        base[2] = MarginGroup(f->m_strMargins, 1);
        base[3] = MarginGroup(f->m_strMargins, 3);
    }
    // The line adds to all four sides, with or without margins: a code ending in 12 adds 60.
    if (f->m_bLine)
        for (int& v : base)
            v += (f->m_iLineCode % 100) * 5;

    // Background and box do not add up; the larger reach wins. A background of 3 gives 30, a box
    // with 2 in digits 4-6 and 4 in digits 1-3 gives 2 * 10 + 4 * 5 = 40, so d is 40.
    int d = 0;
    if (f->m_bBack)
        d = GetDigits(4, 6, f->m_iBackCode) * 10;
    if (f->m_bBox)
        d = std::max(d, GetDigits(4, 6, f->m_iBoxCode) * 10 + GetDigits(1, 3, f->m_iBoxCode) * 5);
    // The reach is compared with the base at the end, not added to it: a base of 60 absorbs a
    // reach of 50.
    int reach[4] = {d, d, d, d};   // left, right, top, bottom
    // The full distance u applies only on the sides where the line sits, the plain t on the two
    // sides at its ends. With 4 in digits 1-3 and 3 in digits 4-6, t is 20 and u is 50; for
    // horizontal text, pos 0 and d 30, the bottom becomes 50 and the other sides stay 30.
    if (f->m_bUnderline) {
        const int t = GetDigits(1, 3, f->m_iUnderlineCode) * 5;
        const int u = t + GetDigits(4, 6, f->m_iUnderlineCode) * 10;
        const int pos = GetDigits(7, 7, f->m_iUnderlineCode);
        const bool after = pos == 0 || pos == 2;    // below, or right of vertical text
        const bool before = pos == 1 || pos == 2;   // above, or left of vertical text
        if (WritesVertically(f->m_iTextLayout, f->m_rcFrame)) {
            if (after)
                reach[1] = std::max(d, u);
            if (before)
                reach[0] = std::max(d, u);
            reach[2] = reach[3] = std::max(d, t);
        } else {
            if (after)
                reach[3] = std::max(d, u);
            if (before)
                reach[2] = std::max(d, u);
            reach[0] = reach[1] = std::max(d, t);
        }
    }
    if (f->m_bOutline) {
        const int o = (GetDigits(1, 3, f->m_iOutlineCode) + GetDigits(4, 6, f->m_iOutlineCode)) * 5;
        for (int& v : reach)
            v = std::max(v, o);
    }
    *pLeft = std::max(base[0], reach[0]);
    *pRight = std::max(base[1], reach[1]);
    *pTop = std::max(base[2], reach[2]);
    *pBottom = std::max(base[3], reach[3]);
}

void CDravinelDoc::GetMarginRect(RECT* pOut, int, int nIndex, BOOL bMarginsOnly, int l, int t,
                                 int r, int b) const
{
    if (nIndex < 0) {
        *pOut = {l, t, r, b};
        return;
    }
    // Four zeros mean "use the stored rectangle", so a caller cannot pass an empty rectangle at
    // the origin.
    RECT rc = (l || t || r || b) ? RECT{l, t, r, b} : StoredRect(*this, nIndex);
    // Must start at 0, since GetEffectExtents can return without writing. Negative values are
    // clamped below, so the result never shrinks.
    int ml = 0, mr = 0, mt = 0, mb = 0;
    if (bMarginsOnly) {
        auto* f = FrameAs<CHText>(*this, nIndex);
        if (f && MarginsShown(*f)) {
            ml = MarginGroup(f->m_strMargins, 0);
            mt = MarginGroup(f->m_strMargins, 1);
            mr = MarginGroup(f->m_strMargins, 2);
            mb = MarginGroup(f->m_strMargins, 3);
        }
    } else {
        GetEffectExtents(nIndex, &ml, &mr, &mt, &mb, 0);
    }
    *pOut = {rc.left - std::max(ml, 0), rc.top - std::max(mt, 0), rc.right + std::max(mr, 0),
             rc.bottom + std::max(mb, 0)};
}

void CDravinelDoc::GetFrameBoxRect(RECT* pOut, int nIndex, BOOL bDrawn, int* pWidth,
                                   int* pHeight, int* pHorzMargins, int* pVertMargins, int nOrgX,
                                   int nOrgY) const
{
    POINT pts[4];
    int angle = 0, kind = 0;
    BOOL rotated = FALSE;
    RECT bounds;
    GetFrameBounds(&bounds, FALSE, nIndex, pts, &angle, &kind, &rotated, nOrgX, nOrgY);
    if (pOut)
        *pOut = bounds;
    int w = 0, h = 0, hm = 0, vm = 0;
    // The drawn size comes from the bounds and reports margins of 0. The other branch uses the
    // stored rectangle and already includes the margins: width 200 with margins 10 and 20 gives
    // 230, with 30 reported separately.
    if (bDrawn) {
        w = bounds.right - bounds.left;
        h = bounds.bottom - bounds.top;
    } else if (nIndex >= 0) {
        const RECT rc = StoredRect(*this, nIndex);
        w = rc.right - rc.left;
        h = rc.bottom - rc.top;
        auto* f = FrameAs<CHText>(*this, nIndex);
        if (f && MarginsShown(*f)) {
            hm = MarginGroup(f->m_strMargins, 0) + MarginGroup(f->m_strMargins, 2);
            vm = MarginGroup(f->m_strMargins, 1) + MarginGroup(f->m_strMargins, 3);
            w += hm;
            h += vm;
        }
    }
    if (pWidth)
        *pWidth = w;
    if (pHeight)
        *pHeight = h;
    if (pHorzMargins)
        *pHorzMargins = hm;
    if (pVertMargins)
        *pVertMargins = vm;
}

// ---- Turned rectangles ----

void CDravinelDoc::GetRotatedExtent(POINT pts[4], int nAngle, BOOL bMargins, BOOL bEffects,
                                    int l, int t, int r, int b) const
{
    int el = 0, er = 0, et = 0, eb = 0;
    // Effects take precedence over margins. They are read from the frame in the list, whereas the
    // margins come from the buffer.
    if (bEffects && m_iCurFrame >= 0 && m_iCurKind == 1) {
        GetEffectExtents(m_iCurFrame, &el, &er, &et, &eb, 0);
    } else if (bMargins && m_iCurFrame >= 0 && m_iCurKind == 1) {
        el = MarginGroup(m_strMargins, 0);
        et = MarginGroup(m_strMargins, 1);
        er = MarginGroup(m_strMargins, 2);
        eb = MarginGroup(m_strMargins, 3);
    }
    int dx = el, dy = et;
    RotateOffset(TRUE, &dx, &dy, CString(), nAngle / 10.0);
    const POINT p0 = {l - dx, t - dy};
    // Widened before subtracting, so that far-apart edges do not overflow int.
    const long long w = (long long)r - l + el + er;
    const long long h = (long long)b - t + et + eb;
    pts[0] = p0;
    if (nAngle == 0) {
        pts[1] = {int(p0.x + w), p0.y};
        pts[3] = {p0.x, int(p0.y + h)};
        pts[2] = {int(p0.x + w), int(p0.y + h)};
        return;
    }
    double s, c;
    SinCosTenths(nAngle, &s, &c);
    // The extra half keeps truncation from losing a unit: for w 100 and a sine just under 1, 100.5
    // still truncates to 100, and to -100 in the opposite direction.
    const double W = double(w) + 0.5;
    const double H = double(h) + 0.5;
    pts[1] = {p0.x + TruncToInt(c * W), p0.y - TruncToInt(s * W)};
    pts[3] = {p0.x + TruncToInt(s * H), p0.y + TruncToInt(c * H)};
    // Built from the truncated pts[1] with the same offsets as pts[3], so opposite sides stay
    // exactly parallel and equal.
    pts[2] = {pts[1].x + TruncToInt(s * H), pts[1].y + TruncToInt(c * H)};
}

BOOL CDravinelDoc::GetRotatedEffectOffset(int nIndex, int* pdx, int* pdy, RECT*) const
{
    const int angle = GetFrameAngle(nIndex);
    int l = 0, r = 0, t = 0, b = 0;
    if (nIndex >= 0)
        GetEffectExtents(nIndex, &l, &r, &t, &b, 0);
    RotateOffset(TRUE, &l, &t, CString(), angle / 10.0);
    *pdx = l;
    *pdy = t;
    return FALSE;
}

// ---- Angles ----

BOOL CDravinelDoc::GetBufferAngle(int* pAngle) const
{
    int angle = 0;
    BOOL turned = FALSE;
    if (m_iCurFrame >= 0) {
        if (m_iCurKind == 1) {
            angle = FontSpecAngle(m_strFontSpec);
            turned = angle != 0;
        } else if (m_iCurKind == 2) {
            angle = m_iAngle;
            turned = angle != 0;
        } else if (m_iCurKind == 3) {
            angle = m_iAngle;
            // For kind 3 quarter turns do not count as turned: 1800 is reported in pAngle but
            // returns FALSE, while 450 returns TRUE.
            turned = angle % 900 != 0;
        }
    }
    if (pAngle)
        *pAngle = angle;
    return turned;
}

int CDravinelDoc::GetBufferAngleNegated() const
{
    if (m_iCurFrame < 0)
        return 0;
    switch (m_iCurKind) {
    case 1:
        return -FontSpecAngle(m_strFontSpec);
    case 2:
        return -m_iAngle;
    case 3:
        // Only this kind is brought into 0 to 3599. The second step is needed because % keeps the
        // sign: 4000 gives -400, then 3200.
        return ((3600 - m_iAngle) % 3600 + 3600) % 3600;
    default:
        return 0;
    }
}

int CDravinelDoc::GetFrameAngle(int nIndex) const
{
    if (nIndex < 0)
        return 0;
    // Reads the frame in the list, not the buffer that GetBufferAngle uses, and returns its angle
    // without normalising it.
    CHBase* p = FrameAt(*this, nIndex);
    if (auto* t = dynamic_cast<CHText*>(p))
        return FontSpecAngle(t->m_strFontSpec);
    if (auto* i = dynamic_cast<CHImage*>(p))
        return i->m_iAngle;
    if (auto* a = dynamic_cast<CHArrowBox*>(p))
        return a->m_iAngle;
    return 0;
}
