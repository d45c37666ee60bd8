// The merge setup screen's simple sub-mode: switching to it and back, and the split settings of
// the simple merge frame (by lines or by characters, the two counts, the linked line length).
#include "panel/MergeScreen.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "merge/SimpleMerge.h"
#include "panel/InputView.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>

namespace {

bool IsChecked(CInputView* pPane, int id)
{
    auto* b = qobject_cast<QAbstractButton*>(pPane->Control(id));
    return b && b->isChecked();
}

// A missing edit gives an empty text as the keypad's start value.
CString EditText(CInputView* pPane, int id)
{
    auto* e = qobject_cast<QLineEdit*>(pPane->Control(id));
    return e ? FromQString(e->text()) : CString();
}

CString Num(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// Digit 5 of the merge code is the split mode: 2 and 3 split by characters, 3 with the line length
// linked, and 7 and 8 split by lines. A negative code reads as 0, which is none of them.
int SplitMode(int nCode)
{
    return nCode < 0 ? 0 : GetDigits(5, 5, nCode);
}

} // namespace

void CMergeSetupScreen::OnBnClickedSimpleMergeToggle(CInputView* pPane)
{
    CDravinelDoc& doc = *m_pDoc;
    // The caption names the mode a click leads to, so 通常差込へ means that the simple sub-mode is on
    // and this click leaves it.
    if (pPane->GetButtonCaption(1031) == J("通常差込へ")) {
        pPane->SetButtonCaption(1031, J("簡易差込へ"));
        // A merge file can be named while its cells are not loaded. Returning to the normal merge
        // is where that is caught.
        if (doc.CountMergeFrames(0) == 0 && !doc.m_strMergeFile.IsEmpty() && doc.m_saMergeCells.IsEmpty())
            doc.ChooseMergeFile(TRUE);
    } else {
        pPane->SetButtonCaption(1031, J("通常差込へ"));
    }
    // The caption carries the sub-mode, so it is changed before the layout, the control states and
    // the panel are redone.
    pPane->ApplyModeLayout();
    pPane->LayoutControls();
    pPane->UpdateControlStates();
    pPane->DrawPanel();
    pPane->FocusSinkClick();
    pPane->m_bPendingMove = 0;
}

BOOL CMergeSetupScreen::SelectSimpleMergeFrame(CInputView* pPane)
{
    CDravinelDoc& doc = *m_pDoc;
    const int frame = doc.QueryKindMergeFrames(FALSE, FALSE);
    if (frame < 0)
        return FALSE;
    // When the frame is already the current one, the buffer is used as it stands and the property
    // page is left alone.
    if (doc.m_iCurFrame != frame) {
        doc.m_iCurFrame = frame;
        doc.LoadFrameToBuffer(frame);
        m_pView->RefreshPropertyPage();
    }
    // The callers change the text merge code of the buffer, so a frame of another kind counts as
    // none.
    return doc.m_iCurKind == 1;
}

void CMergeSetupScreen::SetMergeCode(int nCode, int nUndo)
{
    CDravinelDoc& doc = *m_pDoc;
    // The old code is taken before it is overwritten, because the undo step has to carry it.
    const int old = doc.m_iMergeCode;
    doc.m_iMergeCode = nCode;
    doc.PushPropertyUndo(nUndo, Num(old));
}

void CMergeSetupScreen::RebuildSimpleRecords(CInputView* pPane)
{
    // The records are built first, so that the navigation and the redraw after it work on the new
    // pieces.
    m_pDoc->BuildSimpleMergeData(-1);
    pPane->NavigateMergeScreen(0);
    RefreshAfterChange(pPane);
}

void CMergeSetupScreen::OnBnClickedSplitByLines(CInputView* pPane)
{
    // Mode 1201 only notes the choice in digit 1 of the view's split code: 1 for lines, 0 for
    // characters. No frame is changed and no undo step is made.
    if (pPane->m_iMode == 1201) {
        m_pView->m_iSplitCode = SetDigits(m_pView->m_iSplitCode, 1, 1, 1);
        return;
    }
    // A frame that already splits by lines, mode 7 or 8, gets no new code and no undo step; the
    // refresh still brings the controls back in line with the frame.
    if (!SelectSimpleMergeFrame(pPane) || SplitMode(m_pDoc->m_iMergeCode) == 7
        || SplitMode(m_pDoc->m_iMergeCode) == 8) {
        RefreshAfterChange(pPane);
        return;
    }
    SetMergeCode(SimpleMergeCode::SplitByLines(m_pDoc->m_iMergeCode), 1703);
    RebuildSimpleRecords(pPane);
}

void CMergeSetupScreen::OnBnClickedSplitByChars(CInputView* pPane)
{
    if (pPane->m_iMode == 1201) {
        m_pView->m_iSplitCode = SetDigits(m_pView->m_iSplitCode, 0, 1, 1);
        return;
    }
    CDravinelDoc& doc = *m_pDoc;
    if (!SelectSimpleMergeFrame(pPane) || SplitMode(doc.m_iMergeCode) == 2 || SplitMode(doc.m_iMergeCode) == 3) {
        RefreshAfterChange(pPane);
        return;
    }
    // This has to be read before SetMergeCode replaces the code that holds the old mode.
    const BOOL fromLinkedLines = SplitMode(doc.m_iMergeCode) == 8;
    SetMergeCode(SimpleMergeCode::SplitByChars(doc.m_iMergeCode), 1703);
    if (fromLinkedLines) {
        // The line length follows the split again: it takes the characters per piece, in the
        // same undo step.
        const int old = doc.m_iLineCountCode;
        // Both codes use digits 2 to 4 for their count: 12 characters per piece become 12
        // characters per line, and the other digits of the line code stay.
        doc.m_iLineCountCode = SetDigits(std::max(old, 0), GetDigits(2, 4, doc.m_iMergeCode), 4, 2);
        doc.PushPropertyUndo(1502, Num(old));
        doc.JoinLastUndoSteps(TRUE);
    }
    RebuildSimpleRecords(pPane);
}

void CMergeSetupScreen::OnEnSetfocusSplitCount(CInputView* pPane)
{
    if (QWidget* sink = pPane->Control(1000))
        sink->setFocus(Qt::OtherFocusReason);
    // The refresh test comes first, so that a refresh cannot change the selected frame through
    // SelectSimpleMergeFrame.
    if (pPane->m_bRefreshing || !SelectSimpleMergeFrame(pPane))
        return;
    BOOL cancelled = FALSE;
    const CString answer = AskNumber(0, J("分割文字数"), EditText(pPane, 1032), 1,
                                     SimpleMergeCode::kMaxCharsPerPiece, FALSE, &cancelled);
    // A cancel needs its own test: ApplySplitValue lifts any value below 1 to 1 and would store it
    // as an answer.
    if (!cancelled)
        ApplySplitValue(pPane, FALSE, crt::atoi(answer.GetString()), 0);
}

void CMergeSetupScreen::OnEnSetfocusSplitRows(CInputView* pPane)
{
    if (QWidget* sink = pPane->Control(1000))
        sink->setFocus(Qt::OtherFocusReason);
    if (pPane->m_bRefreshing || !SelectSimpleMergeFrame(pPane))
        return;
    CDravinelDoc& doc = *m_pDoc;
    // The smallest count keeps the records near 100; it never passes the largest.
    const int least = std::min(SimpleMergeCode::MinLinesPerRecord(doc.m_iMergeCode, doc.m_saMergeCells.GetSize()),
                               SimpleMergeCode::kMaxLinesPerRecord);
    BOOL cancelled = FALSE;
    const CString answer = AskNumber(0, J("分割行数"), EditText(pPane, 1037), least,
                                     SimpleMergeCode::kMaxLinesPerRecord, FALSE, &cancelled);
    if (!cancelled)
        ApplySplitValue(pPane, TRUE, crt::atoi(answer.GetString()), 0);
}

// The result is 0 on every path, so it does not tell a caller whether anything was changed.
int CMergeSetupScreen::ApplySplitValue(CInputView* pPane, BYTE bLines, int nValue, int nUndoOffset)
{
    if (!SelectSimpleMergeFrame(pPane))
        return 0;
    CDravinelDoc& doc = *m_pDoc;
    const int most = bLines ? SimpleMergeCode::kMaxLinesPerRecord : SimpleMergeCode::kMaxCharsPerPiece;
    // The value may come from a spin step as well as from the keypad, so it is brought into range
    // here: 0 becomes 1.
    const int value = std::clamp(nValue, 1, most);
    const int code = doc.m_iMergeCode;
    if (bLines) {
        // The undo code is 1703 for the keypad and, with the offset 50, 1753 for a spin step.
        SetMergeCode(SimpleMergeCode::WithSplitValue(code, TRUE, value), 1703 + nUndoOffset);
        RebuildSimpleRecords(pPane);
        return 0;
    }
    const int mode = SplitMode(code);
    if (mode == 3 || mode == 7 || mode == 8) {
        // The value is the frame's characters per line; the line-break setting brings the
        // linked split and the records along.
        const int lines = SetDigits(std::max(doc.m_iLineCountCode, 0), value, 4, 2);
        // The first argument is 1 for a spin step and 2 for the keypad. No undo step is pushed
        // here, and the records are not rebuilt by a separate call.
        doc.SetLineBreakCode(nUndoOffset ? 1 : 2, lines);
        pPane->NavigateMergeScreen(0);
        RefreshAfterChange(pPane);
        return 0;
    }
    // Here the value is the number of characters per piece, and the line length is not touched.
    SetMergeCode(SimpleMergeCode::WithSplitValue(code, FALSE, value), 1703 + nUndoOffset);
    RebuildSimpleRecords(pPane);
    return 0;
}

void CMergeSetupScreen::OnBnClickedLinkLineLength(CInputView* pPane)
{
    // Without a simple merge frame the check box has nothing to act on; the refresh lets it follow
    // the document again.
    if (!SelectSimpleMergeFrame(pPane)) {
        RefreshAfterChange(pPane);
        return;
    }
    CDravinelDoc& doc = *m_pDoc;
    const bool on = IsChecked(pPane, 1045);
    const int mode = SplitMode(doc.m_iMergeCode);
    if (mode == 2 || mode == 3) {
        if (on) {
            // Digit 5 = 4 tells the line-break setting that the link is being switched on: it
            // gives the line length the characters per piece, makes the split 3 and records
            // the merge code from before in the same undo step.
            doc.m_iMergeCode = SetDigits(doc.m_iMergeCode, 4, 5, 5);
            doc.SetLinkedLineLength(TRUE);
        } else {
            // Unlinking changes only the mode digit to 2; the characters per piece stay.
            // RebuildSimpleRecords already navigates and refreshes, so the handler returns without
            // the calls at its end.
            SetMergeCode(SetDigits(doc.m_iMergeCode, 2, 5, 5), 1703);
            RebuildSimpleRecords(pPane);
            return;
        }
    } else if (mode == 7 || mode == 8) {
        // For a split by lines SetLinkedLineLength gets both directions, on and off, and no code
        // is prepared for it beforehand.
        doc.SetLinkedLineLength(on ? 1 : 0);
    }
    pPane->NavigateMergeScreen(0);
    RefreshAfterChange(pPane);
}
