// The input pane's buttons and commands that open the text-entry dialog: 枠作成, 文字編集,
// 部分飾り, the message display settings and the behaviour options; and the format source a new
// frame may take over.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "document/ShiftJisText.h"
#include "panel/dialogs/InputDlg.h"
#include "panel/dialogs/InputDlgRules.h"
#include "platform/core/Prompt.h"
#include "platform/gui/EventGuard.h"
#include "resources/CommandIds.h"
#include "view/DravinelView.h"

#include <QAbstractButton>

namespace {

// The text-entry dialog's context: the page view's, with the pane as its pane link.
DialogContext PaneDialogContext(CDravinelDoc* pDoc, CDravinelView* pView, CInputView* pPane)
{
    // The view fills the context first. The document and pane are assigned afterwards, so they
    // replace whatever the view put there.
    DialogContext context = pView->MakeDialogContext();
    context.pDoc = pDoc;
    context.pPane = pPane;
    return context;
}

} // namespace

void CInputView::RegisterTextEntryCommands()
{
    // An id that yields no QAbstractButton is skipped silently, so a layout without one of these
    // buttons still registers the rest. Each click runs its handler inside Guarded.
    auto button = [this](int id, void (CInputView::*fn)()) {
        if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
            connect(b, &QAbstractButton::clicked, this, [this, fn] { Guarded([&] { (this->*fn)(); }); });
    };
    button(1011, &CInputView::OnBnClickedCreateFrame);
    button(1002, &CInputView::OnBnClickedEditText);
    button(1004, &CInputView::OnBnClickedPartialDeco);
    OnCommand(ID_VIEW_MESSAGE_SETTINGS, [this] { OnMessageDisplaySettings(); });
    OnCommand(ID_SETTINGS_OPTIONS, [this] { OnSettingsOptions(); });
}

// Marks the selected frame as the one whose format a new frame takes over. In any other mode,
// without inheritance, or when the selection is not a valid frame of kind 1, it returns early and
// leaves an earlier mark standing; CancelPick is what zeroes it.
void CInputView::SetFormatSource(int nMode, BOOL bInherit)
{
    if (nMode != 1 || !bInherit || m_pDoc->m_iCurFrame < 0 ||
        m_pDoc->m_iCurFrame >= m_pDoc->m_paFrames.GetSize() || m_pDoc->GetFrameKind(m_pDoc->m_iCurFrame) != 1)
        return;
    m_iFormatSource = SetDigits(m_iFormatSource, 1, 1, 1);
    // The frame index takes the five digits 5 to 9, above the flag in digit 1. Counting digits
    // from the units, frame 12 on a value of zero gives 120001.
    m_iFormatSource = SetDigits(m_iFormatSource, m_pDoc->m_iCurFrame, 9, 5);
    // Click point top-left, format inherited, the nearer direction, the shorter length.
    m_pView->m_iSplitCode = 1;
}

// The caption of button 1011 is the state of this command: while it reads キャンセル a click cancels
// the waiting pick, otherwise it opens the dialog and starts one. PressButtonByKey and CancelPick
// rely on the same caption, so changing the text means changing all of them.
void CInputView::OnBnClickedCreateFrame()
{
    if (m_bFontList || m_iMode == 11)
        return;
    CDravinelDoc& doc = *m_pDoc;
    if (GetButtonCaption(1011) == J("キャンセル")) {
        CancelPick();
        doc.GetHost()->RefreshPropertyPage();
        return;
    }
    if (doc.m_paFrames.GetSize() >= doc.m_nFrameLimit) {
        AfxMessageBox(J("枠の数が制限を超えているので、これ以上作成できません。"));
        FocusSinkClick();
        return;
    }
    CInputDlg dlg(PaneDialogContext(m_pDoc, m_pView, this), window());
    dlg.m_iMode = 1;
    // Preset before the dialog runs, so 100 is the result unless the dialog sets another.
    dlg.m_iResult = 100;
    if (dlg.DoModal() != IDOK) {
        // Cancel leaves the document, the page view and the pane as they were.
        FocusSinkClick();
        return;
    }
    DoDataExchange(FALSE);
    doc.m_bRangePick = 1;
    doc.m_iPickState = dlg.m_iResult;
    // Only results 100 to 199 carry text to remember: 150 stores it, 200 does not. In mode 1201
    // the remembered text is left alone.
    if (dlg.m_iResult >= 100 && dlg.m_iResult <= 199 && m_iMode != 1201)
        doc.m_strLastText = NormalizeLineBreaks(dlg.m_strText, FALSE);
    // When ChooseImageFile returns true no pick follows, so the pick flag set above is taken back
    // and the caption and mode stay as they are. When it returns false the code goes on and waits
    // for a pick with state 200.
    if (dlg.m_iResult == 200 && m_pView->ChooseImageFile(TRUE)) {
        doc.m_bRangePick = 0;
        m_pView->m_bDragging = 0;
        return;
    }
    RestoreNormalLayout(doc.m_iPickState, FALSE);
    SetButtonCaption(1011, J("キャンセル"));
    if (m_iMode == 1201) {
        m_iPanelPage = 0;
        ApplyModeLayout();
        LayoutControls();
        // Mode 1201 keeps its mode number and starts a placing sequence: the group end index
        // padded to four places, an @, then the digits 1 to 9. Index 7 gives "   7@123456789".
        m_strPlaceSeq.Format("%4d@", doc.GetGroupEndIndex());
        m_strPlaceSeq += "123456789";
    } else {
        m_iMode = 2;
        ApplyModeLayout();
    }
    doc.GetHost()->RefreshPropertyPage();
}

// Writes the dialog's text into the current frame's buffer with undo steps. The old values are
// copied before each overwrite, because the undo calls take the old value as an argument.
void CInputView::OnBnClickedEditText()
{
    CDravinelDoc& doc = *m_pDoc;
    if (m_bFontList || doc.m_iCurFrame < 0 || doc.m_iCurFrame >= doc.m_paFrames.GetSize() ||
        doc.GetFrameKind(doc.m_iCurFrame) != 1)
        return;
    CInputDlg dlg(PaneDialogContext(m_pDoc, m_pView, this), window());
    dlg.m_iMode = 2;
    dlg.m_strText = doc.m_strText;
    if (dlg.DoModal() != IDOK) {
        FocusSinkClick();
        return;
    }
    // In mode 1202 an OK stores no text here and pushes no undo step; it drops the selection and
    // goes back to the first panel page.
    if (m_iMode == 1202) {
        RestoreNormalLayout(doc.m_iPickState, FALSE);
        doc.m_iCurFrame = -1;
        doc.GetHost()->Invalidate(FALSE);
        m_iPanelPage = 0;
        ApplyModeLayout();
        LayoutControls();
        return;
    }
    if (!dlg.m_bTextChanged) {
        FocusSinkClick();
        return;
    }
    CString text = dlg.m_strText;
    // Tabs go before the text is measured and stored. The tab is also the separator handed to
    // AppendPropertyUndo below.
    text.Remove('\t');
    const CString oldText = doc.m_strText;
    CString message;
    // With a line over 150 characters, automatic breaking is switched on if digit 1 is 0. If it is
    // already on, it is recalculated only when the text grew by more than 100: from length 400,
    // 501 triggers it and 500 does not.
    if (MaxLineChars(text) > 150) {
        if (GetDigits(1, 1, doc.m_iAutoBreakCode) == 0)
            message = J("文字数が多いので、自動改行に設定しました。");
        else if (text.GetLength() > oldText.GetLength() + 100)
            message = J("文字数が多いので、自動改行の再設定を行いました。");
    }
    // A non-empty message doubles as the flag that the break code changes, here and again after
    // the text is stored.
    if (!message.IsEmpty()) {
        CString oldCode;
        oldCode.Format("%d", doc.m_iAutoBreakCode);
        // The break length sits above digit 1, which is set to 1 for on: a length of 40 gives 401.
        doc.m_iAutoBreakCode = doc.CalcAutoBreakLength(text, doc.m_rcFrame) * 10 + 1;
        doc.PushPropertyUndo(1513, oldCode);
        AfxMessageBox(message);
    }
    doc.m_strText = text;
    doc.PushPropertyUndo(1, oldText);
    if (dlg.m_strDecoration != doc.m_strPartDeco) {
        const CString oldDeco = doc.m_strPartDeco;
        doc.m_strPartDeco = dlg.m_strDecoration;
        // Appended to the text step pushed just before, so it must stay after that push.
        doc.AppendPropertyUndo(1301, oldDeco, "\t");
        doc.StoreBufferToFrame(doc.m_iCurFrame);
    }
    if (!message.IsEmpty()) {
        // A changed break code has pushed a step of its own (1513) before the text step (1).
        // Joining them lets one undo take back both.
        doc.JoinLastUndoSteps(FALSE);
        UpdateControlStates();
    }
    doc.FillFrameListBox();
    doc.m_strLastText = CString(inputdlg::kTextMarker) + "3" + text;
    // The digit is read again after the first build, so the build for the current frame runs only
    // if it is still 9.
    if (GetDigits(1, 1, doc.m_iMergeCode) == 9) {
        doc.BuildSimpleMergeData(-1);
        if (GetDigits(1, 1, doc.m_iMergeCode) == 9)
            doc.BuildSimpleMergeData(doc.m_iCurFrame);
    }
    FocusSinkClick();
}

// Opens the dialog on the current frame's text in mode 3. The return value is ignored and nothing
// is copied back here, unlike in OnBnClickedEditText.
void CInputView::OnBnClickedPartialDeco()
{
    CDravinelDoc& doc = *m_pDoc;
    if (m_bFontList || doc.m_iCurFrame < 0 || doc.m_iCurFrame >= doc.m_paFrames.GetSize() ||
        doc.GetFrameKind(doc.m_iCurFrame) != 1)
        return;
    CInputDlg dlg(PaneDialogContext(m_pDoc, m_pView, this), window());
    dlg.m_iMode = 3;
    dlg.m_strText = doc.m_strText;
    dlg.DoModal();
    FocusSinkClick();
}

// The block check comes before the dialog is built, so a blocked command has no effect at all.
// OnSettingsOptions follows the same pattern with mode 500.
void CInputView::OnMessageDisplaySettings()
{
    if (m_pView->IsCommandBlocked(11))
        return;
    CInputDlg dlg(PaneDialogContext(m_pDoc, m_pView, this), window());
    dlg.m_iMode = 300;
    dlg.DoModal();
}

void CInputView::OnSettingsOptions()
{
    if (m_pView->IsCommandBlocked(11))
        return;
    CInputDlg dlg(PaneDialogContext(m_pDoc, m_pView, this), window());
    dlg.m_iMode = 500;
    dlg.DoModal();
}
