/*
 * Forwards calls to the application object and to the page view and input pane of the main window.
 * Most methods fetch the frame through Frame(), and when it is null they do nothing or answer a
 * neutral default such as 0, FALSE or an empty string. Once there is a frame its panes are mostly
 * used without a further test, so CMainFrame::OnCreateClient must have built them before. Methods
 * that fill a list, box or button of the pane directly block its signals, so that a change made
 * from code is not handled as the user's input.
 */
#include "app/WindowHost.h"

#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "pages/Page1.h"
#include "pages/Page3.h"
#include "pages/Sheet.h"
#include "panel/dialogs/InputDlg.h"
#include "panel/InputView.h"
#include "platform/core/NumberPad.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"
#include "view/Rireki.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

// Looked up again on each call and not kept, so the host follows m_pMainWnd whenever the
// application sets or clears it.
CMainFrame* WindowHost::Frame() const
{
    return m_pApp ? m_pApp->m_pMainWnd : nullptr;
}

void WindowHost::SetWindowTitle(const CString& strTitle)
{
    m_pApp->SetWindowTitle(strTitle);
}

// The list is written at once, not at exit, so another instance finds the new entry on its next
// read. The File menu is not touched here; its entries change when
// CMainFrame::UpdateRecentFileMenu runs.
void WindowHost::AddToRecentFileList(const CString& strPath)
{
    m_pApp->m_recentFiles.Add(strPath);
    m_pApp->m_recentFiles.WriteList();
}

void WindowHost::CloseMainWindow()
{
    // close() goes through CMainFrame::closeEvent and so the whole close sequence. OnClose can
    // refuse, so the window may still be open when this returns.
    if (CMainFrame* f = Frame())
        f->close();
}

// Works without a frame too, then at 96 dpi. An accepted dialog with an empty selection counts as
// cancelled, and *pSelected is written only when TRUE is returned.
BOOL WindowHost::ShowHistoryList(CString* pSelected)
{
    CMainFrame* f = Frame();
    CRireki dlg(f, f && f->m_pPageView ? f->m_pPageView->m_iScreenDpi : 96);
    if (dlg.exec() != QDialog::Accepted || dlg.m_strSelected.IsEmpty())
        return FALSE;
    if (pSelected)
        *pSelected = dlg.m_strSelected;
    return TRUE;
}

CString WindowHost::AskNumber(int nPlaces, CString strCaption, CString strInitial, int nMin, int nMax,
                              BOOL bDecimal, BOOL* pbCancelled)
{
    // The leading :: picks the global function; without it the name would find this method, which
    // would call itself without end.
    return ::AskNumber(nPlaces, strCaption, strInitial, nMin, nMax, bDecimal, pbCancelled);
}

void WindowHost::Invalidate(BOOL)
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->InvalidatePicture();
}

void WindowHost::InvalidateRect(const RECT&, BOOL)
{
    // The picture is drawn whole; a part of it is redrawn as all of it.
    Invalidate(FALSE);
}

void WindowHost::UpdateAngleDisplay()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->UpdateAngleDisplay();
}

void WindowHost::UpdateWindow()
{
    // repaint() draws before it returns, where update() would only queue a paint for the event
    // loop.
    if (CMainFrame* f = Frame())
        f->m_pPageView->viewport()->repaint();
}

void WindowHost::RefitView()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->RefitView();
}

// Without a frame nothing is blocked.
BOOL WindowHost::IsCommandBlocked(int nClass)
{
    CMainFrame* f = Frame();
    return f ? f->m_pPageView->IsCommandBlocked(nClass) : FALSE;
}

int WindowHost::ResetToNewDocument(BOOL bPromptSave)
{
    CMainFrame* f = Frame();
    return f ? f->m_pPageView->ResetToNewDocument(bPromptSave) : 0;
}

void WindowHost::ReadPrinterResolution()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->ReadPrinterResolution();
}

void WindowHost::ReportUnreadableImages()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->ReportUnreadableImages();
}

void WindowHost::UpdateOverlapTotal()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->UpdateOverlapTotal();
}

void WindowHost::ApplyPrinterOrientation()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->ApplyPrinterOrientation();
}

// The position is relative to the viewport's top left corner, so it is negative or beyond the
// viewport's size when the pointer is outside it.
POINT WindowHost::GetCursorClientPos()
{
    CMainFrame* f = Frame();
    if (!f)
        return POINT{0, 0};
    const QPoint p = f->m_pPageView->viewport()->mapFromGlobal(QCursor::pos());
    return POINT{p.x(), p.y()};
}

BOOL WindowHost::IsShiftKeyDown()
{
    // queryKeyboardModifiers asks for the keys as they are now; keyboardModifiers would give the
    // state at the last event received, which can be out of date in the middle of a long
    // operation. The Ctrl and Alt tests below rely on the same.
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) ? TRUE : FALSE;
}

BOOL WindowHost::IsCtrlKeyDown()
{
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) ? TRUE : FALSE;
}

BOOL WindowHost::IsAltKeyDown()
{
    return (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) ? TRUE : FALSE;
}

int WindowHost::GetInputMode()
{
    CMainFrame* f = Frame();
    return f ? f->m_pInputView->m_iMode : 0;
}

// Sets the mode word only; the controls are laid out by a separate call to ApplyModeLayout. The
// value also decides whether the window can be resized: CMainFrame::OnSizing locks the size in
// mode 11 and in modes 1200 to 1299.
void WindowHost::SetInputMode(int nMode)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->m_iMode = nMode;
}

BOOL WindowHost::IsFontListShown()
{
    CMainFrame* f = Frame();
    return f && f->m_pInputView->m_bFontList ? TRUE : FALSE;
}

CString WindowHost::GetShownFontName()
{
    CMainFrame* f = Frame();
    return f ? f->m_pInputView->ShownFontName() : CString();
}

CString WindowHost::GetPlaceSequence()
{
    CMainFrame* f = Frame();
    return f ? f->m_pInputView->m_strPlaceSeq : CString();
}

CString WindowHost::GetButtonCaption(int nId)
{
    CMainFrame* f = Frame();
    return f ? f->m_pInputView->GetButtonCaption(nId) : CString();
}

int WindowHost::GetFormatSource()
{
    CMainFrame* f = Frame();
    return f ? f->m_pInputView->m_iFormatSource : 0;
}

int WindowHost::GetCopyAttrs(int nWord)
{
    CMainFrame* f = Frame();
    if (!f)
        return 0;
    // 1 means the first word and any other number the second; SetCopyAttrs has to choose by the
    // same rule.
    return nWord == 1 ? f->m_pInputView->m_iCopyAttrs1 : f->m_pInputView->m_iCopyAttrs2;
}

void WindowHost::SetCopyAttrs(int nWord, int nValue)
{
    // The conditional yields the member itself, not a copy, so the assignment reaches the chosen
    // word. This works only while both members have the same type.
    if (CMainFrame* f = Frame())
        (nWord == 1 ? f->m_pInputView->m_iCopyAttrs1 : f->m_pInputView->m_iCopyAttrs2) = nValue;
}

void WindowHost::ClickFocusButton()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->FocusSinkClick();
}

void WindowHost::RestoreNormalLayout(int nPage, BOOL bGuide)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->RestoreNormalLayout(nPage, bGuide);
}

void WindowHost::ApplyModeLayout()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->ApplyModeLayout();
}

void WindowHost::UpdateControlStates()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->UpdateControlStates();
}

// Shows an orientation without reporting a click: 1 checks portrait, 2 checks landscape, and any
// other value, such as 0, leaves both unchecked. If either control is missing nothing changes.
void WindowHost::CheckOrientationButtons(int nOrientation)
{
    CMainFrame* f = Frame();
    if (!f)
        return;
    auto* portrait = qobject_cast<QAbstractButton*>(f->m_pInputView->Control(1005));
    auto* landscape = qobject_cast<QAbstractButton*>(f->m_pInputView->Control(1006));
    if (!portrait || !landscape)
        return;
    // Both unchecked first: an exclusive group would otherwise keep one of them checked.
    QButtonGroup* group = portrait->group();
    // Remembered so that the last step can restore the group as it was. The group is taken from
    // the portrait button and stands for both.
    const bool exclusive = group && group->exclusive();
    if (group)
        group->setExclusive(false);
    for (QAbstractButton* b : {portrait, landscape}) {
        const QSignalBlocker block(b);
        // Without a group, an auto-exclusive button that is checked would ignore
        // setChecked(false), just as one in an exclusive group does.
        b->setAutoExclusive(false);
        b->setChecked(false);
    }
    if (nOrientation == 1 || nOrientation == 2) {
        QAbstractButton* on = nOrientation == 1 ? portrait : landscape;
        const QSignalBlocker block(on);
        on->setChecked(true);
    }
    // Auto-exclusion is put back only where no group does that work. It comes after the checking,
    // so neither button is held while the states change.
    for (QAbstractButton* b : {portrait, landscape})
        b->setAutoExclusive(!group);
    if (group)
        group->setExclusive(exclusive);
}

void WindowHost::SelectZoomIndex(int nIndex)
{
    CMainFrame* f = Frame();
    if (!f)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(f->m_pInputView->Control(1058))) {
        // Without the blocker the box would announce the new index as if the user had picked a
        // zoom step.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(nIndex);
    }
}

void WindowHost::SetUndoCount(const CString& strCount)
{
    if (CMainFrame* f = Frame()) {
        // The member is set before the exchange runs, so that the exchange finds the new count.
        f->m_pInputView->m_strUndoCount = strCount;
        f->m_pInputView->DoDataExchange(FALSE);
    }
}

void WindowHost::SetMergeSourceLabel(const CString& strText)
{
    CMainFrame* f = Frame();
    if (!f)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(f->m_pInputView->Control(1009))) {
        const QSignalBlocker block(edit);
        edit->setText(ToQString(strText));
    }
}

void WindowHost::SetPendingMove(BOOL bPending)
{
    // Any nonzero value is stored as 1, so the member holds just 0 or 1.
    if (CMainFrame* f = Frame())
        f->m_pInputView->m_bPendingMove = bPending ? 1 : 0;
}

// Replaces the whole list, dropping the old items first. The scroll bar depends on nExtent against
// the visible width: in a viewport 200 wide an extent of 250 allows scrolling, while 200 turns the
// bar off.
void WindowHost::SetFrameListItems(const CStringArray& items, int nExtent)
{
    CMainFrame* f = Frame();
    if (!f)
        return;
    auto* list = qobject_cast<QListWidget*>(f->m_pInputView->Control(1066));
    if (!list)
        return;
    const QSignalBlocker block(list);
    list->clear();
    for (const CString& item : items)
        list->addItem(ToQString(item));
    // The horizontal extent lets the list scroll sideways over its longest entry.
    list->setHorizontalScrollBarPolicy(nExtent > list->viewport()->width() ? Qt::ScrollBarAsNeeded
                                                                           : Qt::ScrollBarAlwaysOff);
}

BOOL WindowHost::SetFrameListItem(int nRow, const CString& strText)
{
    CMainFrame* f = Frame();
    if (!f)
        return FALSE;
    auto* list = qobject_cast<QListWidget*>(f->m_pInputView->Control(1066));
    // item() gives null for a row outside the list, so the one test below covers a missing list
    // and a bad row alike.
    QListWidgetItem* item = list ? list->item(nRow) : nullptr;
    if (!item)
        return FALSE;   // the list does not match the page: the caller refills it
    const QSignalBlocker block(list);
    item->setText(ToQString(strText));
    return TRUE;
}

BOOL WindowHost::InsertFrameListItem(int nRow, const CString& strText)
{
    CMainFrame* f = Frame();
    auto* list = f ? qobject_cast<QListWidget*>(f->m_pInputView->Control(1066)) : nullptr;
    // A row equal to the count is allowed and appends: with three items, row 3 adds at the end and
    // row 4 is refused.
    if (!list || nRow < 0 || nRow > list->count())
        return FALSE;
    const QSignalBlocker block(list);
    list->insertItem(nRow, ToQString(strText));
    return TRUE;
}

BOOL WindowHost::DeleteFrameListItem(int nRow)
{
    CMainFrame* f = Frame();
    auto* list = f ? qobject_cast<QListWidget*>(f->m_pInputView->Control(1066)) : nullptr;
    // Here the count itself is out of range: with three items only rows 0 to 2 can go.
    if (!list || nRow < 0 || nRow >= list->count())
        return FALSE;
    const QSignalBlocker block(list);
    // takeItem() hands the item over to the caller, so it must be deleted here or it would leak.
    delete list->takeItem(nRow);
    return TRUE;
}

void WindowHost::ClearFrameListBox()
{
    CMainFrame* f = Frame();
    if (!f)
        return;
    if (auto* list = qobject_cast<QListWidget*>(f->m_pInputView->Control(1066))) {
        const QSignalBlocker block(list);
        list->clear();
    }
}

int WindowHost::GetFontHighlight()
{
    CMainFrame* f = Frame();
    // The default is -1 here, not the 0 of the other number getters, so a missing frame cannot be
    // taken for index 0.
    return f ? f->m_pInputView->m_iHighlight : -1;
}

void WindowHost::PressPaneButton(int nId)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->PressButtonByKey(nId);
}

void WindowHost::StepGeometryByKey(int nKey)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->StepGeometryByKey(UINT(nKey));
}

BOOL WindowHost::IsPendingMove()
{
    CMainFrame* f = Frame();
    return f && f->m_pInputView->m_bPendingMove ? TRUE : FALSE;
}

void WindowHost::FinishPendingMove(BOOL bForce)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->FinishPendingMove(bForce);
}

void WindowHost::RefreshPropertyPage()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->RefreshPropertyPage();
}

void WindowHost::ClearPropertyPages()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->ClearPropertyPages();
}

void WindowHost::RestorePanelFocus()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->RestorePanelFocus();
}

int WindowHost::GetActivePageIndex()
{
    CMainFrame* f = Frame();
    // 0 is the answer both for the first page and for a missing sheet, so a caller cannot tell the
    // two apart.
    return f && f->m_pInputView->m_pSheet ? f->m_pInputView->m_pSheet->currentIndex() : 0;
}

// Leaves all outputs as they were when the frame or the first page is missing, so callers should
// set them beforehand.
void WindowHost::GetGeometryText(RECT* pBounds, CString* pCaption, CString* pValueText, int* pMin,
                                 int* pMax, int nWhat, int nOption, BOOL bFlag)
{
    CMainFrame* f = Frame();
    if (!f || !f->m_pInputView->m_pPage1)
        return;
    // The page works on local strings, which lets callers pass null for the caption or the value.
    // Both carry the caller's text in and are copied back afterwards; the other pointers go
    // through unchanged.
    CString caption = pCaption ? *pCaption : CString();
    CString value = pValueText ? *pValueText : CString();
    f->m_pInputView->m_pPage1->GetGeometryText(pBounds, caption, value, pMin, pMax, nWhat, nOption,
                                               bFlag);
    if (pCaption)
        *pCaption = caption;
    if (pValueText)
        *pValueText = value;
}

// Without a frame or sheet the outputs stay as the caller set them. Unlike GetGeometryText, pText
// is handed on as it is, with no local copy in between.
void WindowHost::GetArrowGeometryText(RECT* pOut, int nItem, int* pLow, int* pHigh, CString* pText,
                                      int nMode, BOOL bLayoutUnits, BOOL bKeepRange)
{
    CMainFrame* f = Frame();
    if (!f || !f->m_pInputView->m_pSheet)
        return;
    f->m_pInputView->m_pSheet->Page3()->GetArrowGeometryText(pOut, nItem, pLow, pHigh, pText, nMode,
                                                             bLayoutUnits, bKeepRange);
}

void WindowHost::ResetPageFontList()
{
    CMainFrame* f = Frame();
    if (f && f->m_pInputView->m_pPage1)
        f->m_pInputView->m_pPage1->ResetFontList();
}

void WindowHost::AddPageFont(const CString& strFace)
{
    CMainFrame* f = Frame();
    if (f && f->m_pInputView->m_pPage1)
        f->m_pInputView->m_pPage1->SelectFontInList(strFace);
}

// ---- Mouse editing ----

void WindowHost::UpdateSelectionOutline(int nOld, int nNew, int l, int t, int r, int b)
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->UpdateSelectionOutline(nOld, nNew, l, t, r, b);
}

void WindowHost::DrawRubberBand()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->DrawRubberBand();
}

void WindowHost::ShowRotationHandle(BOOL bShow)
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->ShowRotationHandle(bShow);
}

// Without a frame the answer is 0, 0, which looks the same as a real point at the origin.
POINT WindowHost::CalcFrameHandles()
{
    CMainFrame* f = Frame();
    return f ? f->m_pPageView->CalcFrameHandles() : POINT{0, 0};
}

void WindowHost::OffsetSelection(int nUndoCode, int dx, int dy)
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->OffsetSelection(nUndoCode, dx, dy);
}

void WindowHost::SetButtonCaption(int nId, const CString& strText)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->SetButtonCaption(nId, strText);
}

void WindowHost::CancelFrameCreation()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->CancelFrameCreation();
}

void WindowHost::CancelCopyTarget()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->CancelCopyRange();
}

// CMainFrame::OnSizing locks the window's size while m_bFontList is set, so clearing it also lets
// the window be resized again, unless the input mode locks it too. The flag goes first so that the
// layout runs with the list already marked closed.
void WindowHost::CloseFontList()
{
    if (CMainFrame* f = Frame()) {
        f->m_pInputView->m_bFontList = 0;
        f->m_pInputView->LayoutControls();
    }
}

void WindowHost::ShowSheetPage(int nPage)
{
    CMainFrame* f = Frame();
    // Pages outside 0 to 2 are ignored and the current one stays in front.
    if (f && f->m_pInputView->m_pSheet && nPage >= 0 && nPage <= 2)
        f->m_pInputView->m_pSheet->setCurrentIndex(nPage);
}

void WindowHost::MaximizeFrame(BOOL bKeepRange, BOOL bBeyond)
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->MaximizeFrame(bKeepRange, bBeyond);
}

// FALSE without a frame means that the notice was not even tried, since the page view supplies the
// dialog context. The :: is needed because this method's own name hides the global function.
BOOL WindowHost::ShowNoticeOnce(int nNotice)
{
    CMainFrame* f = Frame();
    return f ? ::ShowNoticeOnce(nNotice, f->m_pPageView->MakeDialogContext(), f) : FALSE;
}
