// Undo records: the recording calls that turn a change of the selected frame into a step of
// the undo history, and the commit that every change passes through.
#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/UndoRecord.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"

namespace {

const char kTab[] = "\t";

int CodeOf(int nCode)
{
    return nCode < 100 ? nCode * 100 : nCode;
}

} // namespace

// ---- Recording calls ----

void CDravinelDoc::PushPropertyUndo(int nCode, CString strOldValue)
{
    if (m_iCurFrame < 0)
        return;
    CString head;
    head.Format("%1d%2d%05d%04d", 1, m_iCurKind, m_iCurFrame, CodeOf(nCode));
    const BOOL bRepeat = IsUndoRepeat(head, FALSE);
    CommitChange(!bRepeat, TRUE, nCode < 1400 || nCode > 1499,
                 head + EscapeUndoValue(strOldValue));
    m_bStepCoalesced = bRepeat;
}

void CDravinelDoc::PushRectUndo(int nCode, int nLeft, int nTop, int nRight, int nBottom)
{
    if (m_iCurFrame < 0)
        return;
    CString part;
    part.Format("%1d%2d%05d%04d%d@%d@%d@%d", 1, m_iCurKind, m_iCurFrame, nCode, nLeft, nTop,
                nRight, nBottom);
    const BOOL bRepeat = IsUndoRepeat(part.Left(12), FALSE);
    CommitChange(!bRepeat, TRUE, TRUE, part);
    m_bStepCoalesced = bRepeat;
}

void CDravinelDoc::PushFrameListUndo(int nKind, CString strGroup, int nIndex)
{
    const int index = nIndex >= 0 ? nIndex : m_iCurFrame;
    if (index < 0)
        return;
    CString part;
    part.Format("%1d%2d%05d%1d", nKind, m_iCurKind, index, crt::atoi(strGroup));
    CommitChange(TRUE, FALSE, TRUE, part);
}

void CDravinelDoc::AppendPropertyUndo(int nCode, CString strOldValue, CString strSeparator)
{
    // Without a frame of the list selected the newest step must stay as it is.
    if (m_iCurFrame < 0 || m_iCurFrame >= m_paFrames.GetSize())
        return;
    if (m_saUndo.IsEmpty())
        throw InvalidArgument("no undo step to append to");
    CString head;
    head.Format("%1d%2d%05d%04d", 1, m_iCurKind, m_iCurFrame, CodeOf(nCode));
    if (IsUndoRepeat(head, TRUE) || IsHeldByCoalescedStep(head)) {
        CommitChange(FALSE, TRUE, TRUE, head);
        return;
    }
    const int last = m_saUndo.GetUpperBound();
    const CString joined = m_saUndo[last] + strSeparator + head + EscapeUndoValue(strOldValue);
    m_saUndo.SetAt(last, joined);
    CommitChange(FALSE, TRUE, TRUE, joined);
}

void CDravinelDoc::AppendRectUndo(int nCode, CString strSeparator, int nLeft, int nTop,
                                  int nRight, int nBottom)
{
    if (m_iCurFrame < 0 || m_iCurFrame >= m_paFrames.GetSize())
        return;
    if (m_saUndo.IsEmpty())
        throw InvalidArgument("no undo step to append to");
    CString part;
    part.Format("%1d%2d%05d%04d%d@%d@%d@%d", 1, m_iCurKind, m_iCurFrame, nCode, nLeft, nTop,
                nRight, nBottom);
    if (IsUndoRepeat(part.Left(12), TRUE) || IsHeldByCoalescedStep(part.Left(12))) {
        CommitChange(FALSE, TRUE, TRUE, part.Left(12));
        return;
    }
    const int last = m_saUndo.GetUpperBound();
    const CString joined = m_saUndo[last] + strSeparator + part;
    m_saUndo.SetAt(last, joined);
    CommitChange(FALSE, TRUE, TRUE, joined);
}

BOOL CDravinelDoc::IsRectUndoNear(int nCode, int nLeft, int nTop, int nRight, int nBottom) const
{
    if (!m_saRedo.IsEmpty() || m_saUndo.IsEmpty())
        return FALSE;
    CString head;
    head.Format("%1d%2d%05d%04d", 1, m_iCurKind, m_iCurFrame, nCode + 300);
    const CString& step = m_saUndo[m_saUndo.GetUpperBound()];
    if (step.Left(12) != head)
        return FALSE;
    const int want[4] = {nLeft, nTop, nRight, nBottom};
    CString rest = step.Mid(12);
    const int tab = rest.Find('\t');
    if (tab >= 0)
        rest = rest.Left(tab);
    int pos = 0;
    for (int k = 0; k < 4; ++k) {
        int end = rest.Find('@', pos);
        if (end < 0) {
            if (k < 3)
                return FALSE;
            end = rest.GetLength();
        }
        const int v = crt::atoi(rest.Mid(pos, end - pos));
        if (v - want[k] > 2 || want[k] - v > 2)
            return FALSE;
        pos = end + 1;
    }
    return TRUE;
}

BOOL CDravinelDoc::IsUndoRepeat(CString strHead, BOOL bMark)
{
    BOOL bRepeat = FALSE;
    if (m_nRepeatCount > 1) {
        bRepeat = TRUE;
    } else if (m_bMergedInRun) {
        return FALSE;
    } else {
        const int code = crt::atoi(strHead.Right(4));
        const int item = crt::atoi(strHead.Right(2));
        // Locks, print exclusions and the image border colour are codes of their own above
        // item 50, not continuous variants: each change stays a step.
        if ((code >= 851 && code <= 863) || code == 752)
            return FALSE;
        if (item < 50)
            return FALSE;
        // After an Undo the newest step lies below the undone one: a change merged into it
        // would keep the redo history, and Redo would then apply over the new change.
        if (!m_saRedo.IsEmpty())
            return FALSE;
        const CString newest = m_saUndo.IsEmpty() ? CString("0")
                                                  : m_saUndo[m_saUndo.GetUpperBound()];
        bRepeat = newest.Left(12) == strHead.Left(12);
    }
    if (bRepeat && bMark)
        m_bMergedInRun = 1;
    return bRepeat;
}

// When the change's first part merged into the newest step (a continuous change carried on),
// a further part for a member that step already restores merges as well: appending it would
// restore a value from between the runs after the one from before them, and the frame would
// jump on Undo.
BOOL CDravinelDoc::IsHeldByCoalescedStep(const CString& strHead)
{
    if (!m_bStepCoalesced || m_saUndo.IsEmpty())
        return FALSE;
    CStringArray parts;
    SplitUndoStep(m_saUndo[m_saUndo.GetUpperBound()], &parts);
    for (const CString& part : parts) {
        if (part.Left(12) == strHead.Left(12)) {
            m_bMergedInRun = 1;
            return TRUE;
        }
    }
    return FALSE;
}

void CDravinelDoc::DropRedoHistory()
{
    PurgeTempImages(3);
    m_saRedo.RemoveAll();
    FreeFrameList(3);
}

void CDravinelDoc::JoinLastUndoSteps(BOOL bOlderFirst)
{
    const int n = m_saUndo.GetSize();
    if (n < 2)
        return;
    const CString older = m_saUndo[n - 2];
    const CString newer = m_saUndo[n - 1];
    if (older == "NotRenketu") {
        m_saUndo.RemoveAt(n - 2);
    } else {
        m_saUndo.SetAt(n - 2, bOlderFirst ? older + kTab + newer : newer + kTab + older);
        m_saUndo.RemoveAt(n - 1);
    }
    CString count;
    count.Format("%d", m_saUndo.GetSize());
    m_pHost->SetUndoCount(count);
    m_bJoinNextUndo = 0;
}

void CDravinelDoc::ShiftTempRangeFrame(int nDelta, BOOL bJoin)
{
    CString part;
    part.Format("%1d%04d%5d", 0, 1821, m_pView->m_iTempRange);
    CommitChange(TRUE, FALSE, TRUE, part);
    if (bJoin)
        JoinLastUndoSteps(TRUE);
    m_pView->m_iTempRange += nDelta;
}

// ---- The commit ----

namespace {

enum class Repaint { Frame, Spacing, Continuous, WholePage };

Repaint RepaintFor(int nCode, BOOL bKeepOuterFrame)
{
    const int g = nCode / 100;
    const int i = nCode % 100;
    if (nCode >= 851 && nCode <= 863)
        return Repaint::WholePage;
    switch (g) {
    case 1: case 2: case 4: case 7: case 8: case 9: case 11: case 13: case 14: case 15: case 16:
        return Repaint::Frame;
    case 3: case 6: case 30: case 40: {
        const int m = nCode % 50;
        if (i < 50 || m == 21 || m == 22 || m == 23 || m == 26 || m == 27 || m == 28)
            return Repaint::Frame;
        return Repaint::Continuous;
    }
    case 5:
        return Repaint::Spacing;
    case 10:
        return i < 50 || bKeepOuterFrame ? Repaint::Frame : Repaint::Continuous;
    default:
        return Repaint::WholePage;
    }
}

// A continuous code keeps the input pane's pending move, which repaints when the drag ends.
BOOL IsContinuousCode(int nCode, BOOL bKeepOuterFrame)
{
    const int g = nCode / 100;
    if (g == 3 || g == 6 || g == 30 || g == 40)
        return nCode % 100 >= 50;
    return g == 10 && nCode % 100 >= 50 && !bKeepOuterFrame;
}

RECT Inflate(RECT rc, int d)
{
    rc.left -= d;
    rc.top -= d;
    rc.right += d;
    rc.bottom += d;
    return rc;
}

RECT GetStoredFrameRect(const CHBase* p)
{
    if (auto t = dynamic_cast<const CHText*>(p))
        return t->m_rcFrame;
    if (auto i = dynamic_cast<const CHImage*>(p))
        return i->m_rcFrame;
    if (auto a = dynamic_cast<const CHArrowBox*>(p))
        return a->m_rcFrame;
    return RECT{};
}

int HalfThickness(BYTE bOn, int nCode)
{
    return bOn ? GetDigits(1, 3, nCode) / 2 : 0;
}

} // namespace

RECT CDravinelDoc::GetCommitBounds(BOOL bToClient) const
{
    RECT rc{};
    if (m_iCurFrame >= 0 && m_iCurFrame < m_paFrames.GetSize())
        GetFrameBounds(&rc, bToClient, m_iCurFrame, nullptr, nullptr, nullptr, nullptr,
                       m_pView->m_ptScrollOrg.x, m_pView->m_ptScrollOrg.y);
    return rc;
}

void CDravinelDoc::CommitChange(BOOL bPush, BOOL bStore, BOOL bRefreshPage, CString strRecord)
{
    CDravinelViewState& view = *m_pView;
    const BOOL bSelected = m_iCurFrame >= 0 && m_iCurFrame < m_paFrames.GetSize();
    ++m_nRevision;
    // Storing needs a selected frame: without one the change is neither recorded nor written.
    if (bStore && !bSelected)
        return;

    // 1. Record; a new change drops the redo history with its frames and their own images.
    if (bPush) {
        m_bStepCoalesced = 0;
        m_saUndo.Add(strRecord);
        if (!m_saRedo.IsEmpty() || !m_paRedoFrames.IsEmpty()) {
            PurgeTempImages(3);
            m_saRedo.RemoveAll();
            FreeFrameList(3);
        }
    }

    // 2. The frame as it was: the object still holds the old values.
    const RECT rcOld = GetCommitBounds(TRUE);
    const POINT pivot = bSelected ? m_pHost->CalcFrameHandles() : POINT{0, 0};

    // 3. A continuous run remembers where it started.
    int prevFrame = -1;
    RECT rcPrev{};
    if (m_nRepeatCount > 0 && bSelected) {
        if (m_nRepeatCount == 1)
            m_rcDeferredArea = Inflate(rcOld, 10);
        const CHBase* frame = static_cast<CHBase*>(m_paFrames[m_iCurFrame]);
        rcPrev = GetStoredFrameRect(frame);
        if (m_nDeferredCommits == 0) {
            if (GetFrameKind(m_iCurFrame) == 3)
                GetArrowCorners(m_iCurFrame, view.m_aCorners, FALSE, FALSE, 0, FALSE);
            else
                view.m_rcFirstRepeat = rcPrev;
        }
        prevFrame = m_iCurFrame;
    }

    // 4. While deferred, a commit only records.
    ++m_nDeferredCommits;
    if (m_bDeferCommit)
        return;

    // 5. Store.
    m_nDeferredCommits = 0;
    m_bMergedInRun = 0;
    if (bStore)
        StoreBufferToFrame(m_iCurFrame);
    if (!view.m_rcSelection.IsRectEmpty())
        return;

    // 6. Repaint by the property code of the record.
    const int code = crt::atoi(strRecord.Mid(8, 4));
    const Repaint how = RepaintFor(code, m_bGrowPending);
    if (how != Repaint::Frame && GetDigits(5, 5, view.m_iMouseState) == 1)
        m_pHost->ShowRotationHandle(FALSE);
    const RECT rcNew = GetCommitBounds(TRUE);
    switch (how) {
    case Repaint::Frame: {
        RECT rc = UnionRect(rcOld, rcNew);
        int margin = 15;
        if (m_iCurKind == 1) {
            const int outline = m_bOutline
                ? (GetDigits(1, 3, m_iOutlineCode) + GetDigits(4, 6, m_iOutlineCode)) / 2 : 0;
            for (int half : {HalfThickness(m_bLine, m_iLineCode),
                             HalfThickness(m_bUnderline, m_iUnderlineCode),
                             HalfThickness(m_bStrikeout, m_iStrikeoutCode),
                             HalfThickness(m_bBox, m_iBoxCode), outline})
                margin = half > margin ? half : margin;
        }
        if (view.m_iHandle > 0)
            margin += 10;
        int screen = m_iScale > 0 ? MulDivRound(margin, 1000, m_iScale) : margin;
        if (screen < 15)
            screen = 15;
        rc = Inflate(rc, screen);
        if (GetDigits(1, 5, view.m_iMouseState) != 0) {
            view.m_iMouseState = 0;
            rc = UnionRect(rc, RECT{pivot.x - 65, pivot.y - 65, pivot.x + 65, pivot.y + 65});
        }
        m_pHost->InvalidateRect(rc, TRUE);
        m_rcDeferredArea = rc;
        break;
    }
    case Repaint::Spacing:
        m_pHost->InvalidateRect(Inflate(rcNew, 10), TRUE);
        break;
    case Repaint::Continuous:
        if (m_nRepeatCount > 0)
            m_pHost->UpdateSelectionOutline(prevFrame, m_iCurFrame, rcPrev.left, rcPrev.top,
                                            rcPrev.right, rcPrev.bottom);
        // Outside a run nothing took the old place in yet; the pane must repaint it as well.
        if (m_nRepeatCount == 0)
            m_rcDeferredArea = UnionRect(m_rcDeferredArea, Inflate(rcOld, 10));
        m_rcDeferredArea = UnionRect(m_rcDeferredArea, Inflate(rcNew, 10));
        m_pHost->SetPendingMove(TRUE);
        break;
    case Repaint::WholePage:
        m_pHost->UpdateAngleDisplay();
        break;
    }

    // 7. A temporary layout range taken from this frame follows it or is dropped.
    if (bSelected && !m_bInRangeCheck && view.m_iTempRange >= 1 && view.m_iTempRange <= 9999
        && GetDigits(1, 4, view.m_iTempRange) - 1 == m_iCurFrame) {
        m_bInRangeCheck = 1;
        try {
            FollowTempLayoutRange();
        } catch (...) {
            m_bInRangeCheck = 0;
            throw;
        }
        m_bInRangeCheck = 0;
    }

    // 8. Panels.
    if (bRefreshPage)
        m_pHost->RefreshPropertyPage();
    else if (bPush)
        m_pHost->UpdateControlStates();
    m_pHost->RestorePanelFocus();
    if (!IsContinuousCode(code, m_bGrowPending))
        m_pHost->SetPendingMove(FALSE);
}
