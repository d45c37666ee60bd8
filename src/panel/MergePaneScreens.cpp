/*
 * Moves through the merge data and placement lists of the input pane and keeps the counter and
 * panel in step. The position is not held here: it lives in the view's record number or split code
 * and in the pane's page numbers. NavigateMergeData reads it, steps or clamps it, writes it back
 * and only then refreshes the display. DrawListPanel builds the list anew from that same state at
 * each paint.
 */
#include "panel/MergePaneScreens.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "panel/ListPanelPainter.h"
#include "panel/GuidePanel.h"
#include "panel/InputView.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "print/dialogs/Settei.h"
#include "view/DravinelView.h"

#include <QGuiApplication>

#include <algorithm>

using namespace listpanel;

// The result is a copy: after a change to the pane it must be taken again. A screen DPI that is
// not positive becomes 96, and at least two rows are reported.
PaneState MergePaneScreens::PaneStateOf(const CInputView& pane) const
{
    PaneState s;
    s.nMode = pane.m_iMode;
    s.nDpi = m_pView->m_iScreenDpi > 0 ? m_pView->m_iScreenDpi : 96;
    s.nRows = std::max(2, pane.m_nPanelRows);
    s.nPanelPage = pane.m_iPanelPage;
    s.nMergePage = pane.m_iMergePage;
    s.bSimple = pane.GetButtonCaption(1031) == J("通常差込へ");
    s.bNavByPage = pane.m_bNavByPage != 0;
    return s;
}

// Returns 0 on cancel, which cannot clash with an answer because the range starts at 1. Raising
// the maximum to at least 1 also keeps the bounds of std::clamp in order when there is no data.
int MergePaneScreens::AskPosition(const char* caption, int nInitial, int nMax) const
{
    CString initial;
    initial.Format("%d", std::clamp(nInitial, 1, std::max(1, nMax)));
    BOOL cancelled = FALSE;
    const CString answer = AskNumber(0, J(caption), initial, 1, std::max(1, nMax), FALSE, &cancelled);
    return cancelled ? 0 : crt::atoi(answer);
}

// Asks for a page or an entry, both counted from 1 for the user; 0 means cancelled or nothing to
// choose from. A page answer is returned as typed, still counted from 1, although Position counts
// pages from 0.
int MergePaneScreens::AskEntry(bool bByPage, Position p, int nCount, int nPerPage, int nNames) const
{
    if (bByPage) {
        const int last = LastPage(nCount, nPerPage);
        return last > 0 ? AskPosition("ページ指定", p.nPage + 1, last + 1) : 0;
    }
    if (nCount <= 0)
        return 0;
    // With item names in record 1 the user counts the data from record 2.
    const int answer = AskPosition("データ指定", p.nCurrent - nNames, nCount - nNames);
    // Puts back the name record that was taken off for the prompt. With names and 10 records,
    // current record 4 is shown as 3 of 9, and the answer 5 returns 6.
    return answer > 0 ? answer + nNames : 0;
}

// Command 0 only refreshes, 5 asks for a target, and other values are passed on as steps. Modes
// other than 11 and the placement modes return without a redraw.
void MergePaneScreens::NavigateMergeData(CInputView* pPane, int nCmd)
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    HideRotationHandle();
    const PaneState pane = PaneStateOf(*pPane);
    const int perPage = LinesPerPage(pane.nRows);

    if (pane.nMode == 11) {
        // While a simple merge frame exists the screen works on the last one.
        if (doc.CountMergeFrames(9) > 0) {
            const int simple = doc.QueryKindMergeFrames(0, 0);
            // The buffer is loaded only when the current frame really changes, so a plain refresh
            // does not reload it.
            if (doc.m_iCurFrame != simple) {
                doc.m_iCurFrame = simple;
                doc.LoadFrameToBuffer(simple);
            }
        }
        const int records = view.GetMergeRecordCount();
        if (view.m_nMergeItems > 0 && ShownMergeFrame(doc) >= 0) {
            Position p{view.m_nMergeRecord, pPane->m_iPanelPage};
            const int names = view.m_bFirstRecordNames ? 1 : 0;
            const int answer = nCmd == 5 ? AskEntry(pane.bNavByPage, p, records, perPage, names) : 0;
            // A cancelled jump is turned into a refresh, so the range check below does not report
            // it as a bad value.
            if (nCmd == 5 && answer <= 0)
                nCmd = 0;
            if (nCmd != 0 && !doc.m_strMergeFile.IsEmpty() && doc.IsCurrentMergeFrame()
                && RecordStepOutOfRange(p, nCmd, records, pane.bNavByPage, answer)) {
                // A step past the data goes back to the first record, says so, and shows it.
                AfxMessageBox(J("不正な値が指定されました"));
                p = Position{1, 0};
            } else if (nCmd == 0) {
                p = Clamp(p, records, perPage, doc.m_bShowMergeSource && p.nCurrent == 0);
            } else {
                p = StepRecords(p, nCmd, records, perPage, pane.bNavByPage, answer);
            }
            view.m_nMergeRecord = p.nCurrent;
            pPane->m_iPanelPage = p.nPage;
        } else if (view.m_nMergeItems > 0) {
            // Without a shown merge frame the item list is paged through m_iMergePage, and the
            // record number stays put. A cancelled jump, or one with a single page, leaves the
            // page unchanged.
            const int last = LastPage(view.m_nMergeItems, perPage);
            int answer = 0;
            if (nCmd == 5)
                answer = last > 0 ? AskPosition("ページ指定", pPane->m_iMergePage + 1, last + 1) : 0;
            if (nCmd != 5 || answer > 0)
                pPane->m_iMergePage = StepItemPage(pPane->m_iMergePage, nCmd, view.m_nMergeItems, perPage, answer);
        }
        // Runs after the new position is stored, because the check takes a fresh state from the
        // view and pane.
        CheckItemCount(pPane);
    } else if (IsPlacementMode(pane.nMode)) {
        const int count = doc.m_saPlacePieces.GetSize();
        // Digits 3 to 5 hold the next piece counted from 0, while Position counts from 1: a stored
        // 4 is piece 5.
        Position p{GetDigits(3, 5, view.m_iSplitCode) + 1, pPane->m_iPanelPage};
        const int answer = nCmd == 5 ? AskEntry(pane.bNavByPage, p, count, perPage, 0) : 0;
        if (nCmd == 5 && answer <= 0)
            nCmd = 0;
        if (nCmd == 0) {
            // A refresh keeps the next piece, also one past the last when the pieces are used up.
            pPane->m_iPanelPage = Clamp(p, count, perPage, false).nPage;
        } else {
            p = StepRecords(p, nCmd, count, perPage, pane.bNavByPage, answer);
            // Three digits are available, so the index is held to 0 to 999; a larger one would not
            // fit its field. Digit 2 is set only on a real step, not on a refresh.
            view.m_iSplitCode = SetDigits(view.m_iSplitCode, std::clamp(p.nCurrent - 1, 0, 999), 5, 3);
            view.m_iSplitCode = SetDigits(view.m_iSplitCode, 1, 2, 2);
            pPane->m_iPanelPage = p.nPage;
        }
    } else {
        return;
    }
    ShowCounterAndPanel(pPane);
    doc.GetHost()->Invalidate(FALSE);
}

// Falls back to one item when the data does not suffice for the item count. The count is set
// before the selection is fitted, and the item page returns to 0 because the old page may no
// longer exist.
void MergePaneScreens::CheckItemCount(CInputView* pPane)
{
    CDravinelView& view = *m_pView;
    if (!NeedsItemCountReset(*m_pDoc, view, PaneStateOf(*pPane)))
        return;
    AfxMessageBox(J("項目数に対するデータが不足しているので\n項目数を１に変更しました。"));
    view.m_nMergeItems = 1;
    view.SetRecordSelection("0");
    view.FitRecordSelection();
    pPane->m_iMergePage = 0;
}

void MergePaneScreens::ShowCounterAndPanel(CInputView* pPane)
{
    pPane->m_strPosition = CounterText(*m_pDoc, *m_pView, PaneStateOf(*pPane));
    pPane->UpdateControlStates();
    // The control states may have laid the screen out again for the other merge form.
    pPane->m_strPosition = CounterText(*m_pDoc, *m_pView, PaneStateOf(*pPane));
    // Passes the values on only after the counter has its final text; update() merely schedules
    // the paint, which then sees the settled state.
    pPane->DoDataExchange(FALSE);
    pPane->m_wndPanel->update();
}

void MergePaneScreens::HideRotationHandle()
{
    // The page's rotation handle goes whenever the list is shown anew.
    if (GetDigits(5, 5, m_pView->m_iMouseState) == 1)
        m_pDoc->GetHost()->ShowRotationHandle(FALSE);
}

// In mode 11 the item count is checked before the counter is made, so the counter shows the
// corrected count. Other screens without a list go to the pane's own drawing.
void MergePaneScreens::RefreshListPanel(CInputView* pPane)
{
    HideRotationHandle();
    if (pPane->m_iMode == 11)
        CheckItemCount(pPane);
    if (pPane->m_iMode == 11 || IsPlacementMode(pPane->m_iMode))
        ShowCounterAndPanel(pPane);
    else
        pPane->DrawPanel();
}

void MergePaneScreens::DrawListPanel(CInputView* pPane, QPainter& painter)
{
    // One snapshot serves both the build and the painting, so layout and font sizes use the same
    // DPI.
    const PaneState pane = PaneStateOf(*pPane);
    PaintListPanel(painter, Build(*m_pDoc, *m_pView, pane), pane.nDpi);
}

void MergePaneScreens::ShowMergeSettings(CInputView* pPane)
{
    m_pView->OnMergeFileSettings();
    pPane->FocusSinkClick();
}
