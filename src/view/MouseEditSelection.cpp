// The multi-selection: a band in the range-selection mode takes the frames it overlaps, the
// selected frames move and copy together, and a press elsewhere lets them go.
#include "view/MouseEditMachine.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"

#include <algorithm>

namespace {

// Finishes a dragged band: it selects the frames in it, or hands them to the pending arrangement
// as targets. FinishPickRange chooses between the two, and both paths collect their frames through
// FramesInBand, whose filters come from the digits of m_iStateCode. A selection of two or more
// lives in m_saSelection as index strings with its bounds in m_rcSelection, while m_iCurFrame is
// -1; a single hit becomes the current frame instead. Code that clears or moves the selection has
// to keep the list, the bounds and the drawn band in step.
RECT Normalized(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace

void CMouseEditMachine::FinishPickRange()
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const RECT band = Normalized(v.m_ptDragStart, v.m_ptDragCur);
    ShowFigure(kDrag, XorFigure());
    const int w = band.right - band.left, h = band.bottom - band.top;
    const BOOL rangeMode = host.GetInputMode() == 6;
    // A band of 20 by 0 is rejected with the message, 20 by 3 is a valid band, and 3 by 0 counts
    // as a click, because up to 5 pixels each way is taken as no drag.
    if ((w > 5 && h == 0) || (w == 0 && h > 5)) {
        AfxMessageBox(J("複数の枠を選択する場合は、指定範囲の幅・高さとも\n０（ゼロ）にならないように指定して下さい。"));
    } else if (rangeMode && v.m_iPendingOp == 0) {
        // A band in the range-selection mode selects; a click goes to the arrangement routine
        // with nothing pending, which ends the mode when it hit no frame. Not with Alt: that
        // would make the frame the reference of no operation, and bands would stop selecting.
        if (w > 5 || h > 5)
            SelectByRange(band);
        else if (!m_pSurface->IsKeyDown(VK_MENU))
            m_pSurface->ApplyArrangement(CString());
    } else if (v.m_iPendingOp > 0) {
        ApplyPick(band, w <= 5 && h <= 5);
    }
    // A held modifier keeps the pending operation and the mode, so the next band or click can
    // continue with them.
    const BOOL keep = m_pSurface->IsKeyDown(VK_CONTROL) || m_pSurface->IsKeyDown(VK_SHIFT)
                      || m_pSurface->IsKeyDown(VK_MENU);
    if (!keep) {
        // The digit has to be tested before m_iPendingOp is cleared below.
        if (GetDigits(5, 5, v.m_iPendingOp) == 5)
            v.m_strCutFreeJob.Empty();
        v.m_iPendingOp = 0;
        v.m_iSplitCode = 0;
        m_pSurface->LeavePick();
        host.SetPendingMove(FALSE);
        if (!v.m_saSelection.IsEmpty())
            m_pSurface->ShowSheetPage(2);
        host.RefreshPropertyPage();
    }
    v.m_iPickDrag = 0;
    ReleaseCapture();
}

void CMouseEditMachine::ApplyPick(RECT band, BOOL bClick)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    // The pending code packs two values: the operation in digits 5 to 9 and the reference frame in
    // digits 1 to 4.
    const int op = GetDigits(5, 9, v.m_iPendingOp);
    if (bClick) {
        // Even spacing needs a band: a click leaves it waiting.
        if (op / 10 == 73 || op / 10 == 76)
            return;
        if (op == 3456) {
            doc.ApplyFormatCopy(FALSE);
            doc.GetHost()->UpdateAngleDisplay();
            return;
        }
        // The marker goes on top of the undo list before the call. If it is still the last entry
        // afterwards, nothing was recorded, and it is taken off again.
        const BOOL marked = op % 10 == 5 && !doc.m_saUndo.IsEmpty();
        if (marked)
            doc.m_saUndo.Add("NotRenketu");
        m_pSurface->ApplyArrangement(CString());
        // A scale that changed nothing leaves no empty step behind.
        if (marked && doc.m_saUndo[doc.m_saUndo.GetUpperBound()] == "NotRenketu")
            doc.m_saUndo.RemoveAt(doc.m_saUndo.GetUpperBound());
        return;
    }
    // 9999 stands for no reference and becomes -1, which matches no index. Otherwise the reference
    // frame is left out of the targets.
    int ref = GetDigits(1, 4, v.m_iPendingOp);
    m_pSurface->ApplyArrangementToTargets(FramesInBand(band, ref == 9999 ? -1 : ref));
    m_pSurface->RepaintPage();
}

std::vector<int> CMouseEditMachine::FramesInBand(RECT band, int nSkip) const
{
    const CDravinelViewState& v = *m_pView;
    const CDravinelDoc& doc = *m_pDoc;
    int side = GetDigits(2, 2, v.m_iSheetOptions);
    if (side < 1 || side > 4)
        side = 1;
    // Digit 9 selects the frame group: for side 2, a 0 asks for group 4 and a 1 for group 3. The
    // indices come back in ascending order.
    const int d9 = GetDigits(9, 9, v.m_iStateCode);
    const int first = doc.QueryFrameGroups(2 * side - d9, 0);
    const int count = doc.QueryFrameGroups(2 * side - d9, 2 * side);
    std::vector<int> out;
    for (int i = first; i < first + count && i < doc.m_paFrames.GetSize(); ++i) {
        const int kind = doc.GetFrameKind(i);
        // The digit at the position of the kind switches that kind on, so kind 2 is taken only if
        // digit 2 is not zero. Kinds outside 1 to 3 are dropped before they are used as a
        // position.
        if (i == nSkip || kind < 1 || kind > 3 || GetDigits(kind, kind, v.m_iStateCode) == 0)
            continue;
        if (doc.IsFrameLocked(i) && GetDigits(8, 8, v.m_iStateCode) == 0)
            continue;
        if (FrameInRect(i, band))
            out.push_back(i);
    }
    return out;
}

void CMouseEditMachine::SelectByRange(RECT band)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    const int prev = CurFrame();
    if (!m_figures[kBand].empty())
        ShowFigure(kBand, XorFigure());
    v.m_saSelection.RemoveAll();
    v.m_rcSelection = RECT{};
    RECT bounds{};
    for (int i : FramesInBand(band, -1)) {
        CString s;
        s.Format("%d", i);
        v.m_saSelection.Add(s);
        RECT b;
        GetFrameSelectionBounds(&b, i);
        // The first box replaces the zero rectangle, so the bounds do not depend on how a union
        // treats an empty start value.
        bounds = v.m_saSelection.GetSize() == 1 ? b : UnionRect(bounds, b);
    }
    if (prev >= 0)
        UpdateSelectionOutline(prev, -1, 0, 0, 0, 0);
    // The index is read before the list is emptied; a list with one entry would otherwise pass for
    // a multi-selection.
    if (v.m_saSelection.GetSize() == 1) {
        doc.m_iCurFrame = crt::atoi(v.m_saSelection[0]);
        doc.LoadFrameToBuffer(doc.m_iCurFrame);
        v.m_saSelection.RemoveAll();
        m_pSurface->RepaintPage();
    } else if (v.m_saSelection.GetSize() >= 2) {
        doc.m_iCurFrame = -1;
        v.m_rcSelection = bounds;
        DrawRubberBand();
    } else {
        doc.m_iCurFrame = -1;
    }
    v.m_iHandle = 0;
}

void CMouseEditMachine::DropMultiSelection()
{
    CDravinelViewState& v = *m_pView;
    ShowFigure(kBand, XorFigure());
    v.m_saSelection.RemoveAll();
    v.m_rcSelection = RECT{};
    m_pDoc->GetHost()->RefreshPropertyPage();
}

void CMouseEditMachine::OnEditMultiSelect()
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    if (!v.m_saSelection.IsEmpty() || !v.m_rcSelection.IsRectEmpty()) {
        ShowFigure(kBand, XorFigure());
        v.m_saSelection.RemoveAll();
        v.m_rcSelection = RECT{};
    }
    host.RestoreNormalLayout(-1, FALSE);
    host.SetInputMode(6);
    m_pSurface->SetPaneButtonCaption(1011, J("キャンセル"));
    host.ApplyModeLayout();
    // Counted from the units digit, this admits kinds 1 to 3 and, through digit 8, locked frames;
    // digit 9 is left at 0.
    v.m_iStateCode = 10000111;
    if (doc.m_iPickState >= 200 && doc.m_iPickState <= 299)
        doc.m_iPickState = 0;
}

BOOL CMouseEditMachine::OnUpdateEditMultiSelect() const
{
    return m_pDoc->m_paFrames.GetSize() >= 2 ? TRUE : FALSE;
}

void CMouseEditMachine::OffsetSelection(int nUndoCode, int dx, int dy)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    CStringArray list;
    // The loop runs over a copy, so calls that load and change frames cannot disturb the list
    // being walked.
    list.Copy(v.m_saSelection);
    int done = 0;
    for (const CString& s : list) {
        const int i = crt::atoi(s);
        if (i < 0 || i >= doc.m_paFrames.GetSize())
            continue;
        doc.m_iCurFrame = i;
        doc.LoadFrameToBuffer(i);
        const RECT rc = doc.m_rcFrame;
        const POINT oldAnchor = doc.m_ptAnchor;
        doc.SetFrameRect(nUndoCode, rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy);
        // An arrow off the right angles also has an anchor to shift. The undo code follows the
        // block of 50 that nUndoCode is in: 0 gives 3001, 50 and 75 both give 3051.
        if (doc.m_iCurKind == 3 && doc.m_iAngle % 900 != 0) {
            doc.m_ptAnchor = POINT{oldAnchor.x + dx, oldAnchor.y + dy};
            CString old;
            old.Format("%d@%d", int(oldAnchor.x), int(oldAnchor.y));
            doc.AppendPropertyUndo(3001 + (nUndoCode / 50) * 50, old, "\t");
        }
        // From the second moved frame on, the steps are joined so that the group is undone as one.
        // Skipped indices do not count, so the first frame really moved is not joined to an
        // earlier, unrelated step.
        if (done >= 1 && doc.m_nRepeatCount == 0)
            doc.JoinLastUndoSteps(TRUE);
        ++done;
    }
    v.m_rcSelection = RECT{v.m_rcSelection.left + dx, v.m_rcSelection.top + dy, v.m_rcSelection.right + dx,
                           v.m_rcSelection.bottom + dy};
    if (!m_figures[kBand].empty())
        ShowFigure(kBand, XorFigure());
    DrawRubberBand();
    // The loop leaves the last frame as the current one; -1 restores the state of a
    // multi-selection before the property page is refreshed.
    doc.m_iCurFrame = -1;
    doc.GetHost()->RefreshPropertyPage();
}
