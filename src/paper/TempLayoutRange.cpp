// The temporary layout range: margins taken from a frame or a block of split-line cells, in
// force until cleared, and its follow-up after a page setup.
#include "document/DravinelDoc.h"
#include "document/FrameValueLimits.h"
#include "document/NumericHelpers.h"
#include "paper/PageGeometry.h"
#include "paper/PaperTables.h"
#include "platform/core/Prompt.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kBlockFirst = 10000;
constexpr int kEmptyBlock = 99990000; // a block pick whose code came out 0

struct Margins {
    int left, top, right, bottom;
    bool operator==(const Margins& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

int ViewToDoc(int v, int dpi)
{
    if (dpi <= 0)
        return 0;
    const std::int64_t num = std::int64_t(v) * 600, den = std::int64_t(dpi) * 10;
    const std::int64_t mag = (std::llabs(num) * 2 + den) / (den * 2);
    return int(num < 0 ? -mag : mag);
}

Margins BaseMargins(const CDravinelDoc& d)
{
    return {d.m_iLayoutLeft, d.m_iLayoutTop, d.m_iLayoutRight, d.m_iLayoutBottom};
}

void StoreCurrent(CDravinelDoc& d, const Margins& m)
{
    d.m_iRangeLeft = m.left;
    d.m_iRangeTop = m.top;
    d.m_iRangeRight = m.right;
    d.m_iRangeBottom = m.bottom;
}

// Frame nIndex's extent as the page shows it, in view units: an arrow box's seven-point
// outline, the other kinds with rotation, margins and effects (as the change commit takes it).
RECT DrawnFrameRect(const CDravinelDoc& d, int nIndex)
{
    if (d.GetFrameKind(nIndex) == 3) {
        POINT pts[7];
        d.GetArrowPolygon(pts, 0, nIndex);
        return BoundingRectOfPoints(pts, 7);
    }
    RECT rc{};
    d.GetFrameBounds(&rc, FALSE, nIndex, nullptr, nullptr, nullptr, nullptr, 0, 0);
    return rc;
}

// The messages of a range that would change nothing; TRUE when one was shown.
bool RefuseUselessRange(const Margins& m, const Margins& base)
{
    if (m == Margins{0, 0, 0, 0}) {
        AfxMessageBox(J("指定した枠は用紙全体と同じです"), MB_OK);
        return true;
    }
    if (m == base) {
        AfxMessageBox(J("指定した枠はレイアウト範囲と同じです"), MB_OK);
        return true;
    }
    return false;
}

// Margins of the range given by frame nIndex; FALSE when the frame is gone.
bool MarginsFromFrame(CDravinelDoc& d, int nIndex, Margins* pOut)
{
    if (nIndex < 0 || nIndex >= d.m_paFrames.GetSize())
        return false;
    const int dpi = d.GetView()->m_iScreenDpi;
    const RECT r = DrawnFrameRect(d, nIndex);
    int w = 0, l = 0;
    GetTempRangePage(d, &w, &l);
    // A frame far off the page (an arrow whose head reaches to the ends of the int range) gives
    // margins held as the header's are, so the range converts back to view units and takes
    // sums with frame coordinates.
    const auto hold = [](std::int64_t v) {
        return framelimits::HoldCoordinate(int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)));
    };
    *pOut = {hold(ViewToDoc(r.left, dpi)), hold(ViewToDoc(r.top, dpi)),
             hold(std::int64_t(w) - ViewToDoc(r.right, dpi)), hold(std::int64_t(l) - ViewToDoc(r.bottom, dpi))};
    return true;
}

// Margins of a block of split-line cells; FALSE for a block without cells.
bool MarginsFromBlock(CDravinelDoc& d, int nCode, Margins* pOut)
{
    const CDravinelViewState& v = *d.GetView();
    const int dpi = v.m_iScreenDpi;
    int w = 0, l = 0;
    d.GetPageExtent(&w, &l);
    double width = ViewToDoc(w, dpi), length = ViewToDoc(l, dpi);
    Margins offset{0, 0, 0, 0};
    if (GetDigits(8, 8, v.m_iSplitLines) == 1) {
        offset = BaseMargins(d);
        width -= offset.left + offset.right;
        length -= offset.top + offset.bottom;
    }
    const int cols = std::max(1, GetDigits(2, 4, v.m_iSplitLines));
    const int rows = std::max(1, GetDigits(5, 7, v.m_iSplitLines));
    int c1 = GetDigits(1, 2, nCode), r1 = GetDigits(3, 4, nCode);
    int c2 = GetDigits(5, 6, nCode), r2 = GetDigits(7, 8, nCode);
    if (nCode == kEmptyBlock)
        c2 = r2 = 0;
    if (c1 > c2)
        std::swap(c1, c2);
    if (r1 > r2)
        std::swap(r1, r2);
    if (c2 == 0 || r2 == 0)
        return false;
    const double cellW = width / cols, cellL = length / rows;
    pOut->left = c1 == 0 ? 0 : int((c1 - 1) * cellW) + offset.left;
    pOut->top = r1 == 0 ? 0 : int((r1 - 1) * cellL) + offset.top;
    pOut->right = cols < c2 ? 0 : int((cols - c2) * cellW) + offset.right;
    pOut->bottom = rows < r2 ? 0 : int((rows - r2) * cellL) + offset.bottom;
    return true;
}

} // namespace

int CDravinelDoc::SetTempLayoutRange(bool bClear, bool bPushUndo, bool bJoinUndo,
                                     bool bRefreshOnly, int nSource)
{
    CDravinelViewState& v = *GetView();
    const int previous = v.m_iTempRange;
    const Margins before{m_iRangeLeft, m_iRangeTop, m_iRangeRight, m_iRangeBottom};

    if (bRefreshOnly) {
        if (previous == 0)
            return 0;
        Margins m{};
        if (nSource >= kBlockFirst) {
            if (GetDigits(1, 1, v.m_iSplitLines) == 1 && MarginsFromBlock(*this, nSource, &m)
                && !RefuseUselessRange(m, BaseMargins(*this)))
                StoreCurrent(*this, m);
        } else if (MarginsFromFrame(*this, nSource - 1, &m)) {
            if (!RefuseUselessRange(m, BaseMargins(*this)))
                StoreCurrent(*this, m);
        } else {
            // The frame that defined the range no longer exists.
            v.m_iTempRange = 0;
            StoreCurrent(*this, BaseMargins(*this));
        }
        m_pHost->Invalidate(TRUE);
        return 0;
    }

    if (!bClear && GetDigits(1, 1, v.m_iSplitLines) == 0 && m_pHost->IsShiftKeyDown())
        return 0;

    if (nSource < kBlockFirst) {
        const bool ctrl = m_pHost->IsCtrlKeyDown();
        bool clear = false;
        if (bClear || m_iCurFrame < 0)
            clear = true;
        else if (previous != 0 && !ctrl)
            clear = true;
        else if (previous > 0 && previous < kBlockFirst && GetDigits(1, 4, previous) == m_iCurFrame + 1)
            return 0;
        else if (previous == 0 && ctrl)
            return 0;

        if (clear) {
            v.m_iTempRange = 0;
            StoreCurrent(*this, BaseMargins(*this));
        } else {
            Margins m{};
            if (!MarginsFromFrame(*this, m_iCurFrame, &m) || RefuseUselessRange(m, BaseMargins(*this)))
                return 0;
            StoreCurrent(*this, m);
            v.m_iTempRange = m_iCurFrame + 1;
        }
    } else {
        if (GetDigits(1, 1, v.m_iSplitLines) != 1)
            return 0;
        Margins m{};
        if (!MarginsFromBlock(*this, nSource, &m) || RefuseUselessRange(m, BaseMargins(*this)))
            return 0;
        StoreCurrent(*this, m);
        v.m_iTempRange = nSource;
    }

    // A step is recorded only for a real change, and joined only when it was pushed.
    const Margins after{m_iRangeLeft, m_iRangeTop, m_iRangeRight, m_iRangeBottom};
    if (bPushUndo && (previous != v.m_iTempRange || !(before == after))) {
        CString record;
        record.Format("%1d%04d%d", 0, 1812, previous);
        const int steps = m_saUndo.GetSize();
        CommitChange(TRUE, FALSE, FALSE, record);
        if (bJoinUndo && m_saUndo.GetSize() > steps && m_saUndo.GetSize() >= 2)
            JoinLastUndoSteps(TRUE);
    }
    m_pHost->Invalidate(TRUE);
    return 0;
}

void CDravinelDoc::FollowTempLayoutRange()
{
    const CDravinelViewState& view = *m_pView;
    RECT ext{};
    if (GetFrameKind(m_iCurFrame) == 3) {
        POINT pts[7];
        GetArrowPolygon(pts, 0, m_iCurFrame);
        ext = BoundingRectOfPoints(pts, 7);
    } else {
        ext = GetCommitBounds(FALSE);
    }
    ext = MulDivRect(ext.left, ext.top, ext.right, ext.bottom, 600, 10 * view.m_iScreenDpi);

    // The same page the range was measured against when it was set.
    int width = 0;
    int length = 0;
    GetTempRangePage(*this, &width, &length);
    if (m_iRangeLeft != ext.left || m_iRangeTop != ext.top || m_iRangeRight != width - ext.right
        || m_iRangeBottom != length - ext.bottom) {
        SetTempLayoutRange(true, true, true, false, 0);
        AfxMessageBox(J("レイアウト範囲の枠の\n位置･サイズが変更になったので\nレイアウト範囲を解除しました。"),
                      MB_OK);
    }
    SetTempLayoutRange(false, false, false, true, m_pView->m_iTempRange);
}

void CDravinelDoc::ApplyPageSetupChange(int nOldOrientation, int nOldPaperCode, bool bResetRange)
{
    CDravinelViewState& v = *GetView();
    if (m_iOrientation != nOldOrientation) {
        m_pHost->ApplyPrinterOrientation();
        if (v.m_iTempRange != 0)
            SetTempLayoutRange(false, false, false, true, v.m_iTempRange);
        m_pHost->RefitView();
    }
    if (m_iPaperCode != nOldPaperCode && v.m_iTempRange != 0)
        SetTempLayoutRange(false, false, false, true, v.m_iTempRange);
    if (!bResetRange)
        return;
    if (v.m_iTempRange != 0) {
        SetTempLayoutRange(true, true, true, false, 0);
        AfxMessageBox(J("基本のレイアウト範囲が変更されたので\n一時レイアウト範囲設定を解除しました"), MB_OK);
    } else {
        StoreCurrent(*this, BaseMargins(*this));
    }
}
