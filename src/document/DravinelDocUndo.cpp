// Undo records: the recording calls that turn a change of the selected frame into a step of
// the undo history, and the commit that every change passes through.
#include "document/DravinelDoc.h"

#include "platform/core/Crt.h"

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
    CommitChange(!bRepeat, TRUE, nCode < 1400 || nCode > 1499, head + strOldValue);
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
    if (m_iCurFrame < 0)
        return;
    if (m_saUndo.IsEmpty())
        throw InvalidArgument("no undo step to append to");
    CString head;
    head.Format("%1d%2d%05d%04d", 1, m_iCurKind, m_iCurFrame, CodeOf(nCode));
    if (IsUndoRepeat(head, TRUE)) {
        CommitChange(FALSE, TRUE, TRUE, head);
        return;
    }
    const int last = m_saUndo.GetUpperBound();
    const CString joined = m_saUndo[last] + strSeparator + head + strOldValue;
    m_saUndo.SetAt(last, joined);
    CommitChange(FALSE, TRUE, TRUE, joined);
}

void CDravinelDoc::AppendRectUndo(int nCode, CString strSeparator, int nLeft, int nTop,
                                  int nRight, int nBottom)
{
    if (m_iCurFrame < 0)
        return;
    if (m_saUndo.IsEmpty())
        throw InvalidArgument("no undo step to append to");
    CString part;
    part.Format("%1d%2d%05d%04d%d@%d@%d@%d", 1, m_iCurKind, m_iCurFrame, nCode, nLeft, nTop,
                nRight, nBottom);
    if (IsUndoRepeat(part.Left(12), TRUE)) {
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
        if (code >= 851 && code <= 863)
            return FALSE;
        if (item < 50)
            return FALSE;
        const CString newest = m_saUndo.IsEmpty() ? CString("0")
                                                  : m_saUndo[m_saUndo.GetUpperBound()];
        bRepeat = newest.Left(12) == strHead.Left(12);
    }
    if (bRepeat && bMark)
        m_bMergedInRun = 1;
    return bRepeat;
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

void CDravinelDoc::CommitChange(BOOL bPush, BOOL bStore, BOOL bRefreshPage, CString strRecord)
{
    if (bStore && m_iCurFrame < 0)
        return;
    if (bPush) {
        m_saUndo.Add(strRecord);
        if (!m_saRedo.IsEmpty()) {
            PurgeTempImages(3);
            m_saRedo.RemoveAll();
            FreeFrameList(3);
        }
    }
    ++m_nDeferredCommits;
    if (m_bDeferCommit)
        return;
    m_nDeferredCommits = 0;
    m_bMergedInRun = 0;
    if (bStore)
        StoreBufferToFrame(m_iCurFrame);
    if (m_pView->m_rcSelection.right > m_pView->m_rcSelection.left
        && m_pView->m_rcSelection.bottom > m_pView->m_rcSelection.top)
        return;
    m_pHost->UpdateAngleDisplay();
    if (bRefreshPage)
        m_pHost->RefreshPropertyPage();
    else if (bPush)
        m_pHost->UpdateControlStates();
    m_pHost->RestorePanelFocus();
}
