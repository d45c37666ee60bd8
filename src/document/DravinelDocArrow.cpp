// Arrow boxes of the document: their outline, box corners and bounds, the head-angle values,
// and the two setters through which the pages and placement commands change the buffer arrow.
#include "document/DravinelDoc.h"

#include "document/ArrowShape.h"
#include "document/FrameAccess.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/UndoRecord.h"
#include "platform/core/Crt.h"

#include <cmath>

using namespace geometry;

namespace {

const char kTab[] = "\t";

CString FormatPoint(const POINT& pt)
{
    CString s;
    s.Format("%d@%d", int(pt.x), int(pt.y));
    return s;
}

CString FormatInt(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

} // namespace

// ---- Shape queries ----

BOOL CDravinelDoc::GetArrowPolygon(POINT pts[7], int, int nIndex) const
{
    if (nIndex < 0)
        return FALSE;
    auto* a = FrameAs<CHArrowBox>(*this, nIndex);
    if (!a)
        return FALSE;
    CalcArrowPolygon(pts, a->m_ptAnchor.x, a->m_ptAnchor.y, a->m_iLength, a->m_iWidth,
                     a->m_iShaftRatio, a->m_iAngle, a->m_iHeadAngle, a->m_iBarbAngle);
    return TRUE;
}

void CDravinelDoc::GetArrowCorners(int nIndex, POINT pts[4], BOOL bTenths, BOOL bShaft,
                                   int nAngle, BOOL bGivenAngle) const
{
    auto* a = dynamic_cast<CHArrowBox*>(FrameAt(*this, nIndex));
    if (!a)
        return;
    double s, c;
    SinCosTenths(bGivenAngle ? nAngle : a->m_iAngle, &s, &c);
    double half = a->m_iWidth / 2.0;
    if (bShaft)
        half = half * a->m_iShaftRatio / 100.0;
    const int A = TruncToInt(c * half);
    const int B = TruncToInt(s * half);
    const POINT tip = a->m_ptAnchor;
    const POINT back = {tip.x + TruncToInt(s * a->m_iLength), tip.y + TruncToInt(c * a->m_iLength)};
    pts[0] = {tip.x - A, tip.y + B};
    pts[1] = {tip.x + A, tip.y - B};
    pts[2] = {back.x + A, back.y - B};
    pts[3] = {back.x - A, back.y + B};
    if (bGivenAngle && GetDigits(1, 1, m_pView->m_iRotateOptions) == 0) {
        const RECT& rc = a->m_rcFrame;
        const int dx = (rc.left + rc.right) / 2 - (pts[0].x + pts[2].x) / 2;
        const int dy = (rc.top + rc.bottom) / 2 - (pts[0].y + pts[2].y) / 2;
        for (int k = 0; k < 4; ++k) {
            pts[k].x += dx;
            pts[k].y += dy;
        }
    }
    if (bTenths)
        for (int k = 0; k < 4; ++k) {
            pts[k].x /= 10;
            pts[k].y /= 10;
        }
}

void CDravinelDoc::GetArrowRect(RECT* pOut, int nIndex, BOOL bPolygon, int* pWidth,
                                int* pHeight) const
{
    if (GetFrameKind(nIndex) != 3) {
        *pOut = RECT{};
        return;
    }
    auto* a = FrameAs<CHArrowBox>(*this, nIndex);
    if (bPolygon) {
        POINT pts[7];
        GetArrowPolygon(pts, 0, nIndex);
        *pOut = BoundingRectOfPoints(pts, 7);
        if (pWidth)
            *pWidth = pOut->right - pOut->left;
        if (pHeight)
            *pHeight = pOut->bottom - pOut->top;
        return;
    }
    *pOut = {0, 0, a->m_iWidth, a->m_iLength};
    if (pWidth)
        *pWidth = a->m_iWidth;
    if (pHeight)
        *pHeight = a->m_iLength;
}

int CDravinelDoc::CalcArrowHeadRatio() const
{
    double s, c;
    SinCosDegrees(m_iHeadAngle / 20.0, &s, &c);
    if (s == 0 || c == 0)
        return 0;   // no finite ratio for a flat or folded head
    return TruncToInt(1000.0 * c / s);
}

void CDravinelDoc::GetArrowAnchorForAngle(POINT* pOut, int nNewAngle) const
{
    *pOut = m_ptAnchor;
    if (m_iCurFrame < 0)
        return;
    auto middle = [this](double dDegrees) {
        double s, c;
        SinCosDegrees(dDegrees, &s, &c);
        return POINT{m_ptAnchor.x + TruncToInt(s * m_iArrowLength) / 2,
                     m_ptAnchor.y + TruncToInt(c * m_iArrowLength) / 2};
    };
    const POINT before = middle(m_iAngle / 10.0);
    const POINT after = middle(nNewAngle / 10.0);
    pOut->x += before.x - after.x;
    pOut->y += before.y - after.y;
}

// ---- Setters ----

// The barb angle a head angle widened, appended to the head's step. Past the first step of a
// spin every part counts as a repeat and would be dropped; a barb first widened there still
// needs its value from before the spin, or Undo would leave the barb where the spin took it.
void CDravinelDoc::RecordWidenedBarb(int nHeadCode, int nOldBarb)
{
    CString head, barb;
    head.Format("%1d%2d%05d%04d", 1, m_iCurKind, m_iCurFrame, nHeadCode);
    barb.Format("%1d%2d%05d%04d", 1, m_iCurKind, m_iCurFrame, 3022);
    if (m_nRepeatCount > 1 && !m_saUndo.IsEmpty()) {
        const int last = m_saUndo.GetUpperBound();
        const CString step = m_saUndo[last];
        if (step.Left(12) == head) {
            CStringArray parts;
            SplitUndoStep(step, &parts);
            for (const CString& part : parts)
                if (part.Left(12) == barb)
                    return;   // the step already holds the barb from before the spin
            // The buffer, barb included, was stored by the head's commit.
            m_saUndo.SetAt(last, step + kTab + barb + FormatInt(nOldBarb));
            return;
        }
    }
    AppendPropertyUndo(3022, FormatInt(nOldBarb), kTab);
}

void CDravinelDoc::SetArrowPosition(int nCode, CString strValue)
{
    if (m_iCurFrame < 0 || m_iCurKind != 3)
        return;
    const int axis = nCode % 10;
    if (axis != 2 && axis != 3)
        return;
    int dx = 0, dy = 0;
    if (strValue.Left(1) == "n") {
        const int v = m_pView->MmToDots(1, crt::atoi(strValue.Mid(3)));
        double s, c;
        SinCosTenths(m_iAngle, &s, &c);
        if (axis == 2) {
            const int d = v - m_iArrowWidth;
            dx = -TruncToInt(c * d);
            dy = TruncToInt(s * d);
        } else {
            const int d = v - m_iArrowLength;
            dx = -TruncToInt(s * d);
            dy = -TruncToInt(c * d);
        }
    } else {
        const int v = m_pView->MmToDots(1, crt::atoi(strValue));
        if (axis == 2)
            dx = v - m_ptAnchor.x;
        else
            dy = v - m_ptAnchor.y;
    }
    const RECT old = m_rcFrame;
    const POINT oldTip = m_ptAnchor;
    m_rcFrame.OffsetRect(dx, dy);
    m_ptAnchor.x += dx;
    m_ptAnchor.y += dy;
    PushRectUndo(nCode + 300, old.left, old.top, old.right, old.bottom);
    m_bDeferCommit = 0;
    AppendPropertyUndo(nCode + 3000, FormatPoint(oldTip), kTab);
}

void CDravinelDoc::SetArrowParameter(int nCode, CString strValue, BOOL bNoRect)
{
    if (m_iCurFrame < 0 || m_iCurKind != 3)
        return;
    const int item = nCode % 50;
    int value = crt::atoi(strValue);
    if (item == 11 || item == 12)
        value = m_pView->MmToDots(1, value);
    int* member = nullptr;
    switch (item) {
    case 11: member = &m_iArrowLength; break;
    case 12: member = &m_iArrowWidth; break;
    case 13: member = &m_iAngle; break;
    case 21: member = &m_iHeadAngle; break;
    case 22: member = &m_iBarbAngle; break;
    case 23: member = &m_iShaftRatio; break;
    default: return;
    }
    if (*member == value) {
        m_pHost->ClickFocusButton();
        return;
    }
    const int old = *member;

    if (item >= 21) {
        *member = value;
        int oldBarb = -1;
        if (item == 21) {
            m_iArrowHeadRatio = CalcArrowHeadRatio();
            if (m_iBarbAngle < m_iHeadAngle / 2) {
                oldBarb = m_iBarbAngle;
                m_iBarbAngle = m_iHeadAngle / 2 + 1;
            }
        }
        if (m_pHost->GetActivePageIndex() == 2) {
            if (item == 23)
                m_pHost->SetArrowShapeControl(1065, value, 1034, FormatInt(value));
            else
                m_pHost->SetArrowShapeControl(item == 21 ? 1061 : 1062, value,
                                              item == 21 ? 1032 : 1033, FormatTenths(value));
            if (oldBarb >= 0)
                m_pHost->SetArrowShapeControl(1062, m_iBarbAngle, 1033, FormatTenths(m_iBarbAngle));
        }
        if (nCode > 49) {
            ++m_nRepeatCount;
            m_nDeferredCommits = 0;
            m_bNoPageRefresh = 1;
        }
        // A caller that deferred the commit gets its record-only commit here; the recording
        // commit below must store, or the value would never reach the frame.
        if (m_bDeferCommit) {
            CommitChange(FALSE, FALSE, FALSE, CString());
            m_bDeferCommit = 0;
        }
        PushPropertyUndo(nCode + 3000, FormatInt(old));
        if (oldBarb >= 0)
            RecordWidenedBarb(nCode + 3000, oldBarb);
        return;
    }

    const POINT oldTip = m_ptAnchor;
    const bool centrePivot = GetDigits(1, 1, m_pView->m_iRotateOptions) == 0;
    bool tipMoved = false;
    if (item == 11) {
        m_iArrowLength = value;
    } else if (item == 12) {
        // The tip moves by half the growth so that the head corner P0 stays.
        const int phi = (3600 - m_iAngle) / 10;
        double s, c;
        SinCosDegrees(phi, &s, &c);
        const double half = (value - old) / 2.0;
        m_ptAnchor.x += TruncToInt(c * half);
        m_ptAnchor.y += TruncToInt(s * half);
        m_iArrowWidth = value;
        tipMoved = true;
    } else {
        if (centrePivot) {
            GetArrowAnchorForAngle(&m_ptAnchor, value);
            tipMoved = true;
        }
        m_iAngle = value;
        if (m_nRepeatCount == 0)
            m_bMergedInRun = 1;
    }

    CommitChange(FALSE, FALSE, FALSE, CString());
    // The shape page's spin leaves the commit deferred; past the record-only commit above the
    // records must store again, the new box included, and later changes must not stay deferred.
    m_bDeferCommit = 0;
    StoreBufferToFrame(m_iCurFrame);
    // The list names arrows by their angle; it reads the frame, which now holds the new one.
    if (item == 13)
        FillFrameListBox();
    const RECT oldRect = m_rcFrame;
    POINT corners[4];
    GetArrowCorners(m_iCurFrame, corners, FALSE, FALSE, 0, FALSE);
    m_rcFrame = BoundingRectOfPoints(corners, 4);

    if (!bNoRect) {
        PushRectUndo(nCode + 300, oldRect.left, oldRect.top, oldRect.right, oldRect.bottom);
        AppendPropertyUndo(nCode + 3000, FormatInt(old), kTab);
    } else if (m_saUndo.IsEmpty()) {
        PushPropertyUndo(nCode + 3000, FormatInt(old));   // nothing of the caller's to join
    } else {
        AppendPropertyUndo(nCode + 3000, FormatInt(old), kTab);
    }
    if (tipMoved && !bNoRect && m_nRepeatCount <= 1)
        AppendPropertyUndo(3001, FormatPoint(oldTip), kTab);
}
