// Numeric placement of the selected frame: a typed distance from the left or top edge, or a
// typed width or height in 0.1 mm, applied so that what is drawn lands on the value.
#include "document/DravinelDoc.h"

#include "document/FrameAccess.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"

#include <algorithm>

using namespace geometry;

namespace {

// Tenths of a millimetre from a decimal text with "." or "．".
int TenthsOf(CString strText)
{
    DecimalToScaledText(1, &strText);
    return crt::atoi(strText);
}

} // namespace

void CDravinelDoc::SetFrameGeometryValue(int nWhat, CString strValue, CString strMode)
{
    const int d = nWhat % 10;
    if (d < 1 || d > 4)
        return;
    if (nWhat > 50)
        m_bNoPageRefresh = 1;
    const bool multi = !m_pView->m_saSelection.IsEmpty();
    if (multi && (d == 3 || d == 4))
        return;   // a multi-selection has no one width or height
    if (!multi && m_iCurFrame < 0)
        return;

    // The present value and the keypad limits come from the page of the frame's kind.
    int nMin = 0, nMax = 5000;
    RECT rcUnused{};
    CString caption;
    if (m_iCurKind == 3) {
        // Only the limits are taken; the caller's value text stays.
        static const int kField[5] = {0, 2, 3, 12, 11};
        CString text;
        m_pHost->GetArrowGeometryText(&rcUnused, kField[d], &nMin, &nMax, &text, 0, FALSE,
                                      FALSE);
    } else {
        CString text = strValue;
        m_pHost->GetGeometryText(&rcUnused, &caption, &text, &nMin, &nMax, d, 0, FALSE);
        if (nWhat == 1 || nWhat == 2)
            strValue = text;
    }
    strValue.Remove(',');
    strValue.Replace(".", J("．"));
    strValue = ScaledToDecimalText(1, strValue);

    CString strNew = strMode;
    if (strMode == "suuti") {
        static const char* const kCaption[5] = {"", "左端から", "上端から", "枠の幅", "枠の高さ"};
        BOOL cancelled = FALSE;
        strNew = m_pHost->AskNumber(1, J(kCaption[d]), strValue, nMin, nMax, TRUE, &cancelled);
        if (cancelled) {
            m_pHost->ClickFocusButton();
            return;
        }
    }
    const int newTenths = TenthsOf(strNew);
    if (newTenths == TenthsOf(strValue)) {
        const CString msg = GetLimitMessage(nMin, nMax, strValue, strNew);
        if (!msg.IsEmpty())
            AfxMessageBox(msg, MB_OK);
        m_pHost->ClickFocusButton();
        return;
    }
    // No frame is sized beyond its page's limits (an arrow not placed beyond them either),
    // whatever computed the value: a step by an amount never went through the keypad. A text or
    // image frame may still be moved off the page. A value that already lies beyond the limits
    // may come back towards them.
    if (!multi && (m_iCurKind == 3 || d >= 3)) {
        if (LeavesLimits(nMin, nMax, TenthsOf(strValue), newTenths)) {
            const CString msg = GetLimitMessage(nMin, nMax, strValue, strNew);
            if (!msg.IsEmpty())
                AfxMessageBox(msg, MB_OK);
            m_pHost->ClickFocusButton();
            return;
        }
    }
    const int v = m_pView->MmToDots(1, newTenths);

    if (multi) {
        const RECT& sel = m_pView->m_rcSelection;
        m_pHost->OffsetSelection(nWhat, d == 1 ? v - sel.left : 0, d == 2 ? v - sel.top : 0);
        if (nWhat < 50)
            m_pHost->Invalidate(TRUE);
        return;
    }

    const RECT old = m_rcFrame;
    if (m_iCurKind == 3) {
        static const int kCode[5] = {0, 3002, 3003, 3012, 3011};
        CString oldValue;
        if (d <= 2)
            oldValue.Format("%d@%d", int(m_ptAnchor.x), int(m_ptAnchor.y));
        else
            oldValue.Format("%d", d == 3 ? m_iArrowWidth : m_iArrowLength);
        if (d == 1)
            m_ptAnchor.x = v;
        else if (d == 2)
            m_ptAnchor.y = v;
        else if (d == 3)
            m_iArrowWidth = v;
        else
            m_iArrowLength = v;
        PushPropertyUndo(kCode[d] + (nWhat > 50 ? 50 : 0), oldValue);
        // The box encloses the new outline (the frame already holds the new shape).
        RECT outline;
        GetArrowRect(&outline, m_iCurFrame, TRUE, nullptr, nullptr);
        m_rcFrame = outline;
        AppendRectUndo(300, "\t", old.left, old.top, old.right, old.bottom);
        return;
    }
    if (m_iCurKind != 1 && m_iCurKind != 2)
        return;

    // What is drawn: the stored rectangle grown by its effects, or the turned outline.
    int angle = 0;
    GetBufferAngle(&angle);
    RECT bounds;
    if (angle == 0 || d >= 3) {
        GetMarginRect(&bounds, 0, m_iCurFrame, FALSE, old.left, old.top, old.right, old.bottom);
    } else {
        POINT pts[4];
        GetRotatedCorners(m_iCurFrame, pts, old.left, old.top, old.right, old.bottom, FALSE, 0,
                          FALSE, FALSE, m_iCurKind == 2);
        bounds = BoundingRectOfPoints(pts, 4);
    }
    RECT rc = old;
    if (d == 1) {
        rc.OffsetRect(v - bounds.left, 0);
    } else if (d == 2) {
        rc.OffsetRect(0, v - bounds.top);
    } else {
        int what = d == 3 ? 1 : 2;
        SIZE size = d == 3 ? SIZE{v, bounds.bottom - bounds.top}
                           : SIZE{bounds.right - bounds.left, v};
        AdjustPlacementForExtents(m_iCurFrame, &what, &size, &size.cy, 0);
        rc.right += size.cx;
        rc.bottom += size.cy;
        if (m_iCurKind == 2 && m_bGrowWithMargins) {
            // Keep the proportions; a side of 0 has none to keep, so the change is refused.
            const int oldW = old.right - old.left;
            const int oldH = old.bottom - old.top;
            if (oldW == 0 || oldH == 0)
                return;
            if (d == 3)
                rc.bottom = rc.top + MulDivRound(rc.right - rc.left, oldH, oldW);
            else
                rc.right = rc.left + MulDivRound(rc.bottom - rc.top, oldW, oldH);
        }
    }
    if (rc != old)
        SetFrameRect(nWhat, rc.left, rc.top, rc.right, rc.bottom);
}

BOOL CDravinelDoc::AdjustPlacementForExtents(int nIndex, int* pWhat, SIZE* pSize, int* pCy, int)
{
    const int kind = GetFrameKind(nIndex);
    if (kind != 1 && kind != 2)
        return FALSE;
    RECT box;
    GetMarginRect(&box, 0, nIndex, FALSE, 0, 0, 0, 0);
    const int bw = box.right - box.left;
    const int bh = box.bottom - box.top;
    if (kind == 1 && m_iTextLayout == 0) {
        int l = 0, r = 0, t = 0, b = 0;
        GetEffectExtents(nIndex, &l, &r, &t, &b, 0);
        const int e = l + r;
        const int f = t + b;
        const bool nowVertical = WritesVertically(0, StoredRect(*this, nIndex));
        const bool thenVertical = pSize->cx - e < pSize->cy - f;
        if (e != f && nowVertical != thenVertical) {
            // The extents change sides with the writing direction.
            pSize->cx += e - f;
            pSize->cy += f - e;
            if (*pWhat == 1)
                pSize->cy = bh + f - e;
            else if (*pWhat == 2)
                pSize->cx = bw + e - f;
            *pWhat = 3;
        }
    }
    pSize->cx -= bw;
    pSize->cy -= bh;
    if (pCy && pCy != &pSize->cy)
        *pCy = pSize->cy;
    return FALSE;
}
