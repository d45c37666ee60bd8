// Changes of the buffer frame's rectangle and angle that keep the rest of the frame consistent,
// the fit of a turned frame in the layout range, and the scaling of the whole layout.
#include "document/DravinelDoc.h"

#include "document/FrameAccess.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace geometry;

namespace {

const char kTab[] = "\t";

POINT Centre(const POINT pts[4])
{
    return {(pts[0].x + pts[2].x) / 2, (pts[0].y + pts[2].y) / 2};
}

} // namespace

// ---- Rectangle ----

int CDravinelDoc::SetFrameRect(int nCode, int l, int t, int r, int b)
{
    if (m_iCurFrame < 0)
        return 0;
    const RECT old = m_rcFrame;
    m_rcFrame = {l, t, r, b};
    const bool arrowLaidOut = m_iCurKind == 3 && m_iAngle % 900 == 0;
    const POINT oldTip = m_ptAnchor;
    const int oldLength = m_iArrowLength;
    const int oldWidth = m_iArrowWidth;
    if (arrowLaidOut) {
        // The tip, length and width follow the box, as when the arrow was drawn.
        switch ((m_iAngle % 3600 + 3600) % 3600) {
        case 0:
            m_ptAnchor = {l + (r - l) / 2, t};
            break;
        case 900:
            m_ptAnchor = {l, t + (b - t) / 2};
            break;
        case 1800:
            m_ptAnchor = {l + (r - l) / 2, b};
            break;
        default:
            m_ptAnchor = {r, t + (b - t) / 2};
            break;
        }
        const bool upright = m_iAngle % 1800 == 0;
        m_iArrowLength = upright ? b - t : r - l;
        m_iArrowWidth = upright ? r - l : b - t;
    }
    PushRectUndo(nCode + 300, old.left, old.top, old.right, old.bottom);
    if (arrowLaidOut) {
        CString tip, length, width;
        tip.Format("%d@%d", int(oldTip.x), int(oldTip.y));
        length.Format("%d", oldLength);
        width.Format("%d", oldWidth);
        AppendPropertyUndo(3001, tip, kTab);
        AppendPropertyUndo(3011, length, kTab);
        AppendPropertyUndo(3012, width, kTab);
    }
    return 0;
}

// ---- Angle ----

void CDravinelDoc::GetRectForAngle(RECT* pOut, int nNewAngle) const
{
    *pOut = m_rcFrame;
    if (m_iCurFrame < 0)
        return;
    const bool text = m_iCurKind == 1;
    const int present = text ? FontSpecAngle(m_strFontSpec) : m_iAngle;
    const RECT& rc = m_rcFrame;
    POINT before[4], after[4];
    GetRotatedExtent(before, present, FALSE, text, rc.left, rc.top, rc.right, rc.bottom);
    GetRotatedExtent(after, nNewAngle, FALSE, text, rc.left, rc.top, rc.right, rc.bottom);
    const POINT c0 = Centre(before);
    const POINT c1 = Centre(after);
    pOut->OffsetRect(c0.x - c1.x, c0.y - c1.y);
}

void CDravinelDoc::GetRectForAngleAtCorner(RECT* pOut, int nMode, int nNewAngle) const
{
    *pOut = m_rcFrame;
    if (m_iCurFrame < 0)
        return;
    const int present = nMode == 2 ? m_iAngle : FontSpecAngle(m_strFontSpec);
    int l = 0, r = 0, t = 0, b = 0;
    GetEffectExtents(m_iCurFrame, &l, &r, &t, &b, 0);
    int px = l, py = t, qx = l, qy = t;
    RotateOffset(TRUE, &px, &py, CString(), present / 10.0);
    RotateOffset(TRUE, &qx, &qy, CString(), nNewAngle / 10.0);
    pOut->OffsetRect(qx - px, qy - py);
}

void CDravinelDoc::SetFrameAngle(int nCode, int nAngle)
{
    // Text frames turn through their font description; only images and arrows have m_iAngle.
    if (m_iCurFrame < 0 || (m_iCurKind != 2 && m_iCurKind != 3))
        return;
    if (nCode % 100 >= 50) {
        ++m_nRepeatCount;
        m_bDeferCommit = 1;
        m_nDeferredCommits = 0;
        CommitChange(FALSE, FALSE, FALSE, CString());
    }
    const bool cornerPivot = GetDigits(1, 1, m_pView->m_iRotateOptions) == 1;
    RECT rc;
    if (cornerPivot)
        GetRectForAngleAtCorner(&rc, 2, nAngle);
    else
        GetRectForAngle(&rc, nAngle);
    const int oldAngle = m_iAngle;
    m_iAngle = nAngle > 1800 ? nAngle - 3600 : nAngle;

    CString oldValue;
    oldValue.Format("%d", oldAngle);
    const bool border = m_iCurKind == 2 && GetDigits(1, 1, m_iLineCode) >= 1;
    if (cornerPivot && !border) {
        m_bDeferCommit = 0;
        PushPropertyUndo(nCode, oldValue);   // the drawn top-left is the rectangle's own corner
        return;
    }
    // The old angle and the old rectangle form one step; a drag that continues the newest step
    // coalesces wholly (the commit keeps the rectangle part from before the first drag).
    const RECT old = m_rcFrame;
    m_bDeferCommit = 1;
    PushPropertyUndo(nCode, oldValue);
    m_bDeferCommit = 0;
    m_rcFrame = rc;
    AppendRectUndo(300 + nCode % 100, kTab, old.left, old.top, old.right, old.bottom);
}

// ---- Fit of a turned frame in the layout range ----

RECT* CDravinelDoc::GetRotatedFitInfo(RECT* pBounds, int* pOffX, int* pOffY, int* pWidth,
                                      int* pHeight, int* pRelAngle, int* pMaxWidth,
                                      int* pMaxHeight, int nAngle, int)
{
    POINT pts[4];
    int present = 0, kind = 0;
    BOOL rotated = FALSE;
    GetFrameBounds(pBounds, FALSE, m_iCurFrame, pts, &present, &kind, &rotated, 0, 0);
    const int a = ((nAngle - present) % 3600 + 3600) % 3600;
    *pRelAngle = a;
    int offX = 0, offY = 0, w = 0, h = 0, maxW = 0, maxH = 0;
    if (m_iCurFrame < 0) {
        // nothing selected: nothing to fit
    } else if (a % 900 == 0) {
        w = m_rcFrame.right - m_rcFrame.left;
        h = m_rcFrame.bottom - m_rcFrame.top;
    } else {
        int R = 0, B = 0, L = 0, T = 0;
        GetLayoutRect(&R, &B, &L, &T);
        POINT sorted[4] = {pts[0], pts[1], pts[2], pts[3]};
        SortPointCoords(sorted, 4);
        const int minX = sorted[0].x, maxX = sorted[3].x;
        const int minY = sorted[0].y, maxY = sorted[3].y;
        offX = (sorted[1].x - sorted[0].x) / 2;
        offY = (sorted[1].y - sorted[0].y) / 2;
        // The room left may span more than an int (a range far off the page).
        long long o, C, u;
        if (a < 900) {
            o = (long long)B - maxY; C = (long long)R - maxX; u = (long long)minX - L;
        } else if (a < 1800) {
            o = (long long)minX - L; C = (long long)B - maxY; u = (long long)minY - T;
        } else if (a < 2700) {
            o = (long long)minY - T; C = (long long)minX - L; u = (long long)R - maxX;
        } else {
            o = (long long)R - maxX; C = (long long)minY - T; u = (long long)B - maxY;
        }
        double s, c;
        SinCosDegrees((a % 900) / 10.0, &s, &c);   // 0 < beta < 90: neither is 0
        maxW = std::min(TruncToInt(o / s), TruncToInt(C / c));
        maxH = std::min(TruncToInt(o / c), TruncToInt(u / s));
        w = maxX - minX;
        h = maxY - minY;
    }
    if (a == 900 || a == 2700)
        std::swap(w, h);
    *pOffX = offX + 150;
    *pOffY = offY + 150;
    *pWidth = w;
    *pHeight = h;
    *pMaxWidth = maxW;
    *pMaxHeight = maxH;
    return pBounds;
}

// ---- Scaling the layout ----

void CDravinelDoc::ScaleAllFrames(int nNum, int nDen)
{
    // A zero ratio would collapse every frame (and its undo could never divide back).
    if (nNum == 0 || nDen == 0)
        return;
    auto scale = [nNum, nDen](RECT& rc) {
        rc = MulDivRect(rc.left, rc.top, rc.right, rc.bottom, nNum, nDen);
    };
    for (int i = 0; i < m_paFrames.GetSize(); ++i) {
        CHBase* p = FrameAt(*this, i);
        if (auto* t = dynamic_cast<CHText*>(p)) {
            scale(t->m_rcFrame);
        } else if (auto* img = dynamic_cast<CHImage*>(p)) {
            scale(img->m_rcFrame);
        } else if (auto* a = dynamic_cast<CHArrowBox*>(p)) {
            scale(a->m_rcFrame);
            a->m_iLength = MulDivRound(a->m_iLength, nNum, nDen);
            a->m_iWidth = MulDivRound(a->m_iWidth, nNum, nDen);
            a->m_ptAnchor = MulDivPoint(a->m_ptAnchor.x, a->m_ptAnchor.y, nNum, nDen);
        }
    }
    // The buffer follows, or the next commit would write the old geometry back.
    if (m_iCurFrame >= 0 && m_iCurFrame < m_paFrames.GetSize())
        LoadFrameToBuffer(m_iCurFrame);
}
