// The steps of the arrangement engine on the frame in the edit buffer: sizes against the
// reference, positions against it or mirrored in the layout range, the image scale match, and a
// band of picked frames taken one after another.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "paper/Placement.h"
#include "platform/core/Prompt.h"
#include "view/Arrangement.h"

#include <algorithm>

// Carries out the single steps of an arrangement on the current frame and drives them over a list
// of picked frames. ApplyArrangementToTargets orders the list, works out an even gap if the code
// asks for one, then loads each frame into the edit buffer and calls ApplyArrangement, which calls
// back into the size, position, mirror and scale steps. These steps depend on m_iPendingOp and the
// pick's amount, so both must be set beforehand. Positions are computed on measured boxes, while
// moves are written to the stored rectangle.
RECT CDravinelView::ArrangeBox(int nFrame, int* pWidth, int* pHeight) const
{
    const CDravinelDoc& doc = *m_pDoc;
    RECT rc{};
    int w = 0, h = 0;
    if (doc.GetFrameKind(nFrame) == 3) {
        doc.GetArrowRect(&rc, nFrame, TRUE, &w, &h);
        // The extent of the rectangle replaces the sizes GetArrowRect returned, so width and
        // height agree with the edges used for aligning.
        w = rc.right - rc.left;
        h = rc.bottom - rc.top;
    } else {
        doc.GetFrameBoxRect(&rc, nFrame, TRUE, &w, &h, nullptr, nullptr, 0, 0);
    }
    if (pWidth)
        *pWidth = w;
    if (pHeight)
        *pHeight = h;
    return rc;
}

int CDravinelView::CalcAlignedCoord(int nPass, int nKind, int* pAxis, RECT R, RECT T, int nWidth, int nHeight)
{
    // True when the code has a second position in its hundreds digit: 430 is chained, 10 is not.
    const bool chained = GetDigits(7, 7, m_iPendingOp) != 0;
    // Pass 3 is the mirror pass, which needs an absolute coordinate even for an arrow; MirrorFrame
    // derives the step itself.
    const bool arrow = m_pDoc->m_iCurKind == 3 && nPass != 3;
    return arrange::AlignedCoord(nPass, nKind, chained, arrow, R, T, nWidth, nHeight, pAxis);
}

// Applies only the difference to the measured box, so a stored rectangle that differs from that
// box keeps its offset. With the box at 100, the rectangle at 110 and a wanted coordinate of 130,
// both move by 30 and the rectangle ends at 140. Kinds 1 to 3 move sideways, 4 to 6 vertically.
CString CDravinelView::MoveFrameToCoord(int nKind, int nCoord, CString strTag)
{
    CDravinelDoc& doc = *m_pDoc;
    const RECT box = ArrangeBox(doc.m_iCurFrame, nullptr, nullptr);
    const int dx = nKind >= 1 && nKind <= 3 ? nCoord - box.left : 0;
    const int dy = nKind >= 4 && nKind <= 6 ? nCoord - box.top : 0;
    if (dx == 0 && dy == 0)
        return "zz";
    RECT rc = doc.m_rcFrame;
    rc.OffsetRect(dx, dy);
    if (strTag.IsEmpty()) {
        doc.SetFrameRect(0, rc.left, rc.top, rc.right, rc.bottom);
    } else {
        doc.m_rcFrame = rc;
        doc.CommitChange(FALSE, TRUE, FALSE, CString());
    }
    return "zz";
}

// Takes a step, not a coordinate. Rectangle and anchor have to move by the same step, or the
// anchor would shift against its box.
void CDravinelView::StepArrowBox(int dx, int dy, const CString& strTag)
{
    CDravinelDoc& doc = *m_pDoc;
    if (dx == 0 && dy == 0)
        return;
    const RECT old = doc.m_rcFrame;
    const POINT oldAnchor = doc.m_ptAnchor;
    doc.m_rcFrame.OffsetRect(dx, dy);
    doc.m_ptAnchor = POINT{oldAnchor.x + dx, oldAnchor.y + dy};
    if (!strTag.IsEmpty()) {
        doc.CommitChange(FALSE, TRUE, FALSE, CString());
        return;
    }
    // Both old values were saved before the move. The rectangle is pushed first and the anchor
    // appended after it.
    doc.PushRectUndo(300, old.left, old.top, old.right, old.bottom);
    CString a;
    a.Format("%d@%d", int(oldAnchor.x), int(oldAnchor.y));
    doc.AppendPropertyUndo(3001, a, "\t");
}

void CDravinelView::SizeFrameToReference(int nRef, int nTarget)
{
    CDravinelDoc& doc = *m_pDoc;
    // Units digit 1 takes over the width, 2 the height and 3 both.
    const int d = GetDigits(5, 5, m_iPendingOp);
    if (d < 1 || d > 3)
        return;
    const int dpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    int refW = 0, refH = 0;
    if (doc.GetFrameKind(nRef) == 3) {
        RECT unused;
        doc.GetArrowRect(&unused, nRef, FALSE, &refW, &refH);
    } else {
        RECT m;
        doc.GetMarginRect(&m, 0, nRef, TRUE, 0, 0, 0, 0);
        refW = m.right - m.left;
        refH = m.bottom - m.top;
    }
    // An arrow is sized through its parameters, 12 for the width and 11 for the length, given in
    // tenths of a millimetre.
    if (doc.m_iCurKind == 3) {
        const int first = int(doc.m_saUndo.GetSize());
        CString s;
        if (d != 2) {
            s.Format("%d", placement::Mm10(refW, dpi));
            doc.SetArrowParameter(12, s, FALSE);
        }
        const int mid = int(doc.m_saUndo.GetSize());
        if (d != 1) {
            s.Format("%d", placement::Mm10(refH, dpi));
            doc.SetArrowParameter(11, s, FALSE);
        }
        // Joins only if both parameters left a record; with just one, the join would reach into an
        // older step.
        if (mid > first && int(doc.m_saUndo.GetSize()) > mid)
            doc.JoinLastUndoSteps(TRUE);
        return;
    }
    // The target's margin box takes the reference's size; the stored edges move by the margins.
    int hm = 0, vm = 0;
    doc.GetFrameBoxRect(nullptr, nTarget, FALSE, nullptr, nullptr, &hm, &vm, 0, 0);
    const RECT old = doc.m_rcFrame;
    const int oldW = old.right - old.left, oldH = old.bottom - old.top;
    // A reference width of 200 and horizontal margins of 20 in total give a stored width of 180.
    int w = d != 2 ? refW - hm : oldW;
    int h = d != 1 ? refH - vm : oldH;
    // With the ratio kept, a frame of 100 by 50 widened to 180 becomes 90 high. Digit 3 sets both
    // sides, so no side is left to follow.
    if (d != 3 && doc.m_iCurKind == 2 && doc.m_bGrowWithMargins) {
        // The other side follows in proportion; a side of 0 has no proportion to keep.
        if (d == 1 && oldW > 0)
            h = arrange::MulDivRound64(oldH, w, oldW);
        else if (d == 2 && oldH > 0)
            w = arrange::MulDivRound64(oldW, h, oldH);
    }
    // Margins wider than the reference's box leave the frame at the smallest size the page
    // allows, never below it.
    w = arrange::HoldSide(oldW, w);
    h = arrange::HoldSide(oldH, h);
    if (w <= 0 || h <= 0 || (w == oldW && h == oldH))
        return;
    doc.SetFrameRect(d, old.left, old.top, old.left + w, old.top + h);
}

// nRef matters for arrows only; kinds 1 and 2 grow from their own drawn size. The amount is signed
// and in tenths of a millimetre, so 300 with an amount of -50 asks for 250.
void CDravinelView::ChangeSizeByAmount(int nSide, int nRef)
{
    CDravinelDoc& doc = *m_pDoc;
    const int dpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    const int amount = m_iSplitCode;
    const BYTE keepRatio = doc.m_bGrowWithMargins;
    // Both sides take the amount themselves, so neither may pull the other along in proportion.
    // The flag is put back after the loop, which has no early return.
    if (nSide == 3)
        doc.m_bGrowWithMargins = 0;
    const int first = int(doc.m_saUndo.GetSize());
    // 3 stands for the width and 4 for the height; nSide 3 runs through both.
    for (int what = 3; what <= 4; ++what) {
        if ((what == 3 && nSide == 2) || (what == 4 && nSide == 1))
            continue;
        if (doc.m_iCurKind == 3) {
            int w = 0, l = 0;
            RECT unused;
            doc.GetArrowRect(&unused, doc.GetFrameKind(nRef) == 3 ? nRef : doc.m_iCurFrame, FALSE, &w, &l);
            const int wanted = placement::Mm10(what == 3 ? w : l, dpi) + amount;
            // Held to the shape page's limits, as the keypad holds a typed value.
            int nMin = 0, nMax = 0;
            RECT box;
            doc.GetHost()->GetArrowGeometryText(&box, what == 3 ? 12 : 11, &nMin, &nMax, nullptr, 0, FALSE, FALSE);
            const int present = placement::Mm10(what == 3 ? doc.m_iArrowWidth : doc.m_iArrowLength, dpi);
            // A side outside the limits is reported and skipped, while the other side is still
            // tried.
            if (LeavesLimits(nMin, nMax, present, wanted)) {
                AfxMessageBox(GetLimitMessage(nMin, nMax, FormatTenthsAscii(present), FormatTenthsAscii(wanted)), MB_OK);
                continue;
            }
            CString s;
            s.Format("%d", wanted);
            doc.SetArrowParameter(what == 3 ? 12 : 11, s, FALSE);
        } else if (doc.m_iCurKind == 1 || doc.m_iCurKind == 2) {
            // Measured inside the loop, so the height is read after the width has been set.
            RECT drawn;
            doc.GetMarginRect(&drawn, 0, doc.m_iCurFrame, FALSE, 0, 0, 0, 0);
            const int old = placement::Mm10(what == 3 ? drawn.right - drawn.left : drawn.bottom - drawn.top, dpi);
            doc.SetFrameGeometryValue(what, FormatTenthsAscii(old), FormatTenthsAscii(old + amount));
        }
    }
    doc.m_bGrowWithMargins = keepRatio;
    while (int(doc.m_saUndo.GetSize()) > first + 1)
        doc.JoinLastUndoSteps(TRUE);
}

// Mirrors within MirrorRange the coordinate that aligning would give, for up to two kinds; a 0 in
// either argument is skipped. The amount is added for both kinds, unlike in ApplyArrangement,
// where only the first placement receives it.
void CDravinelView::MirrorFrame(int nPrimary, int nSecondary, int nRef, const CString& strTag)
{
    CDravinelDoc& doc = *m_pDoc;
    const RECT L = MirrorRange();
    const int target = doc.m_iCurFrame;
    CString tag = strTag;
    for (int k : {nPrimary, nSecondary}) {
        if (k < 1 || k > 6)
            continue;
        int w = 0, h = 0;
        // Measured again for the second kind, because the first may have moved the target.
        const RECT T = ArrangeBox(target, &w, &h);
        const RECT R = ArrangeBox(nRef, nullptr, nullptr);
        const bool across = k <= 3;
        // Kinds 3 and 6 pass no size; the other four pass the target's extent in their direction.
        const int s = k == 1 || k == 2 ? w : (k == 4 || k == 5 ? h : 0);
        const int c = CalcAlignedCoord(3, k, nullptr, R, T, w, h);
        const int m = arrange::MirrorCoord(across ? L.left : L.top, across ? L.right : L.bottom, c, s)
                      + PickAmountDots();
        // The mirrored value is absolute, so an arrow's step is its distance from the current box
        // edge.
        if (doc.m_iCurKind == 3)
            StepArrowBox(across ? m - T.left : 0, across ? 0 : m - T.top, tag);
        else
            MoveFrameToCoord(k, m, tag);
        tag = "zz";
    }
}

// Gives the target the reference's display scale, not its size. A reference of 400 by 200 in
// natural size shown 200 wide has a scale of one half, so a 300 by 300 target becomes 150 by 150
// with its top left corner kept.
void CDravinelView::MatchImageScale(int nRef)
{
    CDravinelDoc& doc = *m_pDoc;
    const int target = doc.m_iCurFrame;
    if (doc.GetFrameKind(nRef) != 2)
        return;
    // Edits in the buffer are stored first, since the reload after measuring would otherwise
    // discard them. That reload makes the target current again, whichever frame the measuring left
    // there.
    doc.StoreBufferToFrame(target);
    const RECT refRect = doc.GetFrameRect(nRef);
    const int refW = SizeImageToActual(1, nRef), refH = SizeImageToActual(2, nRef);
    const int natW = SizeImageToActual(1, target), natH = SizeImageToActual(2, target);
    doc.m_iCurFrame = target;
    doc.LoadFrameToBuffer(target);
    // An unreadable image (natural size 0) has no scale to give or take.
    if (refW <= 0 || refH <= 0 || natW <= 0 || natH <= 0)
        return;
    // The longer natural side sets the ratio, where rounding to whole dots weighs least.
    const bool byHeight = refH > refW;
    const long long num = byHeight ? refRect.bottom - refRect.top : refRect.right - refRect.left;
    const long long den = byHeight ? refH : refW;
    const RECT old = doc.m_rcFrame;
    const int w = arrange::MulDivRound64(natW, num, den), h = arrange::MulDivRound64(natH, num, den);
    if (w == old.right - old.left && h == old.bottom - old.top)
        return;
    doc.SetFrameRect(0, old.left, old.top, old.left + w, old.top + h);
}

void CDravinelView::ApplyArrangementToTargets(const std::vector<int>& targets)
{
    CDravinelDoc& doc = *m_pDoc;
    if (targets.empty())
        return;
    int ref = GetDigits(1, 4, m_iPendingOp);
    if (ref >= doc.m_paFrames.GetSize())
        ref = 9999;
    const int code = GetDigits(5, 9, m_iPendingOp);
    const int lineUp = GetDigits(6, 6, m_iPendingOp);
    const int even = GetDigits(6, 9, m_iPendingOp);
    std::vector<int> order = targets;
    // Tens digit 3 takes the frames by their present left edge and 6 by their top edge, so a chain
    // follows their order on the page. Equal edges keep the given order, and without a reference
    // the list stays as it came.
    if (ref != 9999 && (lineUp == 3 || lineUp == 6)) {
        auto edge = [&](int i) {
            const RECT b = ArrangeBox(i, nullptr, nullptr);
            return lineUp == 3 ? b.left : b.top;
        };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return edge(a) < edge(b); });
        // With the reference from 0 to 100 and two frames 50 wide reaching to 260, the start is 0,
        // the end 260 and the sizes add up to 200, leaving 60 dots to share over two gaps.
        if (even == 73 || even == 76) {
            int w = 0, h = 0;
            const RECT R = ArrangeBox(ref, &w, &h);
            int end = lineUp == 3 ? R.right : R.bottom;
            long long sizes = lineUp == 3 ? w : h;
            for (int i : order) {
                const RECT b = ArrangeBox(i, &w, &h);
                end = std::max(end, int(lineUp == 3 ? b.right : b.bottom));
                sizes += lineUp == 3 ? w : h;
            }
            m_iExactGap = arrange::EvenGap(lineUp == 3 ? R.left : R.top, end, sizes, int(order.size()));
            // From here PickAmountDots returns the gap in dots, until endPick or a new pick clears
            // the flag.
            m_bExactGap = 1;
            m_iSplitCode = placement::Mm10(m_iExactGap, m_iScreenDpi > 0 ? m_iScreenDpi : 96);
        }
    }
    BOOL chain = FALSE;
    bool first = true;
    for (int i : order) {
        if (i < 0 || i >= doc.m_paFrames.GetSize())
            continue;
        // Loading the next frame replaces the buffer, so the present one is written back first.
        if (HasSelectedFrame())
            doc.StoreBufferToFrame(doc.m_iCurFrame);
        doc.m_iCurFrame = i;
        doc.LoadFrameToBuffer(i);
        if (code == 3456) {
            // The first frame starts with FALSE, and each later one passes on what the previous
            // call returned.
            chain = doc.ApplyFormatCopy(first ? FALSE : chain);
        } else {
            // The marker goes in once, ahead of the first frame's records. If it is still the last
            // entry after the loop, nothing was recorded above it and it is taken out again.
            if (code % 10 == 5 && first && !doc.m_saUndo.IsEmpty())
                doc.m_saUndo.Add("NotRenketu");
            // The empty tag makes each frame a user's pick with its own joined undo records.
            ApplyArrangement(CString());
            // The pick has been ended and its code cleared, so the remaining frames have no
            // operation left to apply.
            if (m_iPendingOp == 0)
                break;
        }
        first = false;
    }
    if (!doc.m_saUndo.IsEmpty() && doc.m_saUndo[doc.m_saUndo.GetUpperBound()] == "NotRenketu")
        doc.m_saUndo.RemoveAt(doc.m_saUndo.GetUpperBound());
    InvalidatePicture();
}
