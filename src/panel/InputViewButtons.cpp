// The input pane's command buttons in the normal screen: undo and redo, stacking order,
// delete, copy, preview, selection lines, and their other jobs in the font list and the merge
// and placement screens. The page-related buttons are in InputViewButtonsPage.cpp.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "panel/FavouriteFonts.h"
#include "panel/GuidePanel.h"
#include "panel/PaneScreens.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "resources/CommandIds.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTabWidget>
#include <QListWidget>

#include <algorithm>

namespace {

// Placement modes take up the whole block from 1200 to 1299, both ends included, so 1299 counts
// and 1300 does not. The stacking and delete buttons branch on this test.
bool IsPlacementMode(int mode)
{
    return mode >= 1200 && mode <= 1299;
}

// Gives callers an object to call when no screens were set, so they need no null check of their
// own. The static is built on first use and lives until the program ends.
IPaneScreens& NoScreens()
{
    static IPaneScreens none;
    return none;
}

} // namespace

// Stores the bare pointer without taking ownership, so the object must stay alive while it is set
// here. Null is allowed: the handlers then fall back to a plain IPaneScreens.
void CInputView::SetPaneScreens(IPaneScreens* pScreens)
{
    m_pScreens = pScreens;
}

// Run this once, after the controls exist. A control that is missing or of another type fails the
// cast and is simply left unconnected. A second run would connect the lambdas again, and one click
// would then run its handler twice.
void CInputView::ConnectButtons()
{
    auto button = [this](int id, void (CInputView::*fn)()) {
        if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
            connect(b, &QAbstractButton::clicked, this, [this, fn] { Guarded([&] { (this->*fn)(); }); });
    };
    button(1020, &CInputView::OnBnClickedUndo);
    button(1021, &CInputView::OnBnClickedRedo);
    button(1016, &CInputView::OnBnClickedBringToFront);
    button(1017, &CInputView::OnBnClickedBringForward);
    button(1018, &CInputView::OnBnClickedSendBackward);
    button(1019, &CInputView::OnBnClickedSendToBack);
    button(1008, &CInputView::OnBnClickedDelete);
    button(1010, &CInputView::OnBnClickedCopy);
    button(1023, &CInputView::OnBnClickedPreview);
    button(1034, &CInputView::OnBnClickedSelectionLines);
    button(1035, &CInputView::OnBnClickedPaperSetup);
    button(1005, &CInputView::OnBnClickedPortrait);
    button(1006, &CInputView::OnBnClickedLandscape);
    button(1047, &CInputView::OnBnClickedDoubleSided);
    button(1049, &CInputView::OnBnClickedBackLayer);
    button(1050, &CInputView::OnBnClickedSuspend);
    button(1051, &CInputView::OnBnClickedLeftMidpoint);
    button(1053, &CInputView::OnBnClickedTopMidpoint);
    button(1052, &CInputView::OnBnClickedWhiteText);
    ConnectRecordButtons();
    // The category buttons of the font list share their controls with the text buttons.
    auto category = [this](int id, int nCategory) {
        // The test of m_bFontList is made at click time, not at connection time, because the same
        // button does text work while the font list is closed.
        if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
            connect(b, &QAbstractButton::clicked, this, [this, nCategory] {
                Guarded([&] {
                    if (m_bFontList)
                        ShowFontCategory(nCategory);
                });
            });
    };
    category(1011, 1);
    category(1002, 2);
    category(1004, 3);
    if (auto* b = qobject_cast<QAbstractButton*>(Control(1022)))
        connect(b, &QAbstractButton::clicked, this, [this] {
            Guarded([&] {
                // Button 1022 redraws the list only in categories 3 and 4. Elsewhere it is the
                // check box that OnCbnSelchangeZoom reads in the merge screen.
                if (m_bFontList && (m_iCategory == 3 || m_iCategory == 4)) {
                    ShowFontCategory(m_iCategory);
                    RestoreButtonFocus();
                }
            });
        });
    if (auto* zoom = qobject_cast<QComboBox*>(Control(1058)))
        connect(zoom, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this] { Guarded([&] { OnCbnSelchangeZoom(); }); });
    if (auto* list = qobject_cast<QListWidget*>(Control(1066)))
        connect(list, &QListWidget::currentRowChanged, this, [this] { Guarded([&] { OnLbnSelchangeFrameList(); }); });

    OnCommand(ID_EDIT_DELETE, [this] { OnEditDelete(); });
}

// Asks the host to hide the handle only if digit 5 of the mouse state is 1, so callers may call
// this freely before any action that changes the page.
void CInputView::HideRotationHandle()
{
    if (GetDigits(5, 5, m_pView->m_iMouseState) == 1)
        m_pDoc->GetHost()->ShowRotationHandle(FALSE);
}

void CInputView::OnBnClickedUndo()
{
    if (m_bFontList) {
        // The caption itself is the state here: it must match this text exactly for the click to
        // add a favourite. With another caption the user is told to right-click the font to
        // remove. Change the wording here and where the caption is set together.
        if (GetButtonCaption(1020) == J("お気に入りに追加"))
            OnFontListAddFavourite();
        else
            AfxMessageBox(J("削除するフォント名を、右クリックして下さい"));
        FocusSinkClick();
        return;
    }
    // In the merge screen this button opens the merge settings, and the document's undo is not
    // touched.
    if (m_iMode == 11) {
        (m_pScreens ? *m_pScreens : NoScreens()).ShowMergeSettings(this);
        return;
    }
    m_pDoc->Undo();
    FocusSinkClick();
}

void CInputView::OnBnClickedRedo()
{
    if (m_iMode == 11) {
        // Pasted data not yet saved are given up only after the question.
        if (!m_pView->QueryMergeDataSave())
            m_pDoc->ReleaseMergeFile(TRUE);
        return;
    }
    m_pDoc->Redo();
    FocusSinkClick();
}

void CInputView::OnBnClickedBringToFront() { StackingButton(1); }
void CInputView::OnBnClickedBringForward() { StackingButton(2); }
void CInputView::OnBnClickedSendBackward() { StackingButton(3); }
void CInputView::OnBnClickedSendToBack() { StackingButton(4); }

// One handler serves four buttons, with nOp 1 for the front, 2 forward, 3 backward and 4 for the
// back. In the font list the same numbers mean first, previous, next and last page, and in the
// merge and placement screens they go on unchanged to NavigateMergeData.
void CInputView::StackingButton(int nOp)
{
    if (m_bFontList) {
        // The minimum of 2 keeps the page size above zero even before the panel has a row count.
        const int rows = std::max(2, m_nPanelRows);
        const int n = m_saFontNames.GetSize();
        switch (nOp) {
        case 1: m_iPanelPage = 0; break;
        case 2: if (m_iPanelPage > 0) --m_iPanelPage; break;
        // A page holds rows * 2 names, and the page moves on only if names remain after it. With
        // 50 names and 10 rows, page 0 gives 20 < 50 and page 1 gives 40 < 50, but page 2 gives 60
        // and stays.
        case 3: if ((m_iPanelPage + 1) * rows * 2 < n) ++m_iPanelPage; break;
        default: m_iPanelPage = favourites::LastPage(n, rows); break;
        }
        RefreshDisplays(m_pDoc->m_iCurFrame);
        DrawPanel();
        UpdateControlStates();
        RestoreButtonFocus();
        return;
    }
    if (m_iMode == 11 || IsPlacementMode(m_iMode)) {
        (m_pScreens ? *m_pScreens : NoScreens()).NavigateMergeData(this, nOp);
        return;
    }
    if (!HasValidSelection())
        return;
    m_pDoc->MoveFrameOrder(nOp, m_pDoc->m_iCurFrame);
    UpdateControlStates();
}

void CInputView::OnEditDelete()
{
    OnBnClickedDelete();
}

// In the font list, merge and placement screens this button means "leave": it undoes that screen's
// state, then rebuilds the normal pane. Only in the normal screen does it delete frames.
void CInputView::OnBnClickedDelete()
{
    CDravinelDoc& doc = *m_pDoc;
    if (m_bFontList || m_iMode == 11 || IsPlacementMode(m_iMode)) {
        if (m_iMode == 11) {
            // The mode is cleared before the shared steps below, so that ApplyModeLayout already
            // lays out the normal screen.
            m_iMode = 0;
            CDravinelView& view = *m_pView;
            // Picks the record to show after leaving: 1 if there are merge frames, otherwise 0 if
            // the source is shown. Failing both, it is 2 when the first record holds the names and
            // 1 when it does not.
            if (doc.CountMergeFrames(9) > 0)
                view.m_nMergeRecord = 1;
            else if (doc.m_bShowMergeSource)
                view.m_nMergeRecord = 0;
            else
                view.m_nMergeRecord = view.m_bFirstRecordNames ? 2 : 1;
            ParkControl(1067);
            ParkControl(1065);
            // In the merge screen the list beside this label picks an item, so the label has to
            // say zoom again.
            if (auto* label = qobject_cast<QLabel*>(Control(1042)))
                label->setText(QString::fromUtf8("表示倍率"));
            m_pView->RefreshPropertyPage();
            doc.GetHost()->Invalidate(FALSE);
        } else if (IsPlacementMode(m_iMode)) {
            EndCreationMode(1201);
            doc.GetHost()->Invalidate(FALSE);
            RefreshActivePage(2);
            m_strPlaceSeq.Empty();
        } else {
            m_bFontList = 0;
        }
        m_pSheet->move(0, Scaled(185));
        LayoutControls();
        RefreshDisplays(doc.m_iCurFrame);
        ApplyModeLayout();
        // The list's names, highlight and category are reset together, so no highlight index is
        // left pointing into an emptied array.
        m_saFontNames.RemoveAll();
        m_iHighlight = -1;
        m_bHighlightShown = 0;
        m_iCategory = 1;
        if (QWidget* c = Control(1011))
            c->setFocus(Qt::OtherFocusReason);
        m_wndPanel->update();
        return;
    }
    // The block is tested only here, after the branch above, so a blocked command cannot keep the
    // user inside a special screen.
    if (m_pView->IsCommandBlocked(11))
        return;
    const bool multi = !m_pView->m_saSelection.IsEmpty();
    if (multi || HasValidSelection()) {
        // A target of -1 stands for the whole multiple selection, which takes precedence over the
        // current frame.
        const int target = multi ? -1 : doc.m_iCurFrame;
        // The copy must be written first, while the frames still exist.
        m_pView->WriteCopyFile(target, TRUE);
        doc.DeleteFrames(target);
        m_pView->RefreshPropertyPage();
    }
    FocusSinkClick();
}

void CInputView::OnBnClickedCopy()
{
    CDravinelDoc& doc = *m_pDoc;
    HideRotationHandle();
    if (m_bFontList) {
        ShowFontCategory(4);
        return;
    }
    // While a selection rectangle is open the button does nothing.
    if (!m_pView->m_rcSelection.IsRectEmpty())
        return;
    // Any other caption means a copy range is being picked, so this click cancels it. The test
    // comes before the selection check, so cancelling needs no selected frame.
    if (GetButtonCaption(1010) != J("コピー")) {
        CancelCopyRange();
        m_pView->RefreshPropertyPage();
        FocusSinkClick();
        return;
    }
    if (!HasValidSelection()) {
        FocusSinkClick();
        return;
    }
    if (doc.m_paFrames.GetSize() >= doc.m_nFrameLimit) {
        AfxMessageBox(J("枠の数が制限を超えているので、これ以上コピーできません。"));
        FocusSinkClick();
        return;
    }
    // Without Ctrl the user goes on to pick a range and the button turns into the cancel button,
    // which the caption test above recognises. With Ctrl the duplicate is made at once.
    const bool ctrl = (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
    if (!ctrl) {
        doc.m_bRangePick = 1;
        SetButtonCaption(1010, J("キャンセル"));
        PlaceControl(1010, 287, 33, 60, 23);
        if (QWidget* c = Control(1010))
            c->setEnabled(true);
        m_iMode = 3;
        ApplyModeLayout();
        m_pView->RefreshPropertyPage();
    } else {
        // The copy lies exactly over the frame it copies.
        const RECT rc = doc.GetFrameRect(doc.m_iCurFrame);
        doc.DuplicateFrame(doc.m_iCurFrame, 0, 0, TRUE, FALSE, rc.left, rc.top);
        doc.GetHost()->ShowNoticeOnce(1014);
        m_pView->RefreshPropertyPage();
    }
    FocusSinkClick();
}

void CInputView::OnBnClickedPreview()
{
    CDravinelView& view = *m_pView;
    // Moving the focus first lets a field being edited receive its focus-out before the preview
    // starts.
    if (QWidget* sink = Control(1000))
        sink->setFocus(Qt::OtherFocusReason);
    HideRotationHandle();
    if (view.m_bFirstRecordNames) {
        const int items = view.m_nMergeItems;
        // Record 1 holds the names, so data start at 2. The last record is the cell count divided
        // by the items per record, rounded up: 23 cells with 5 items give (23 + 4) / 5 = 5. Zero
        // items give 0 rather than a division by zero.
        view.m_nMergeRecord = 2;
        view.m_nMergeLastRecord = items > 0 ? (m_pDoc->m_saMergeCells.GetSize() + items - 1) / items : 0;
    }
    if (!view.IsCommandBlocked(403))
        view.DispatchCommand(ID_FILE_PRINT_PREVIEW);
    FocusSinkClick();
}

void CInputView::OnBnClickedSelectionLines()
{
    // The caption is the switch: anything but the "on" text turns to "on", and "on" turns to
    // "off". The repaint then brings the page up to date.
    SetButtonCaption(1034, J(GetButtonCaption(1034) != J("線有") ? "線有" : "線無"));
    m_pDoc->GetHost()->Invalidate(FALSE);
    FocusSinkClick();
}

void CInputView::RestoreButtonFocus()
{
    // Indexed by category 1 to 4, with slot 0 as filler. Another category, or a missing button,
    // puts the focus on the pane itself.
    static const int kButton[] = {0, 1011, 1002, 1004, 1010};
    QWidget* target = m_iCategory >= 1 && m_iCategory <= 4 ? Control(kButton[m_iCategory]) : nullptr;
    (target ? target : static_cast<QWidget*>(this))->setFocus(Qt::OtherFocusReason);
}

// Lets the view run a button's handler by number without a click. Ids 1016 to 1019 become
// operations 1 to 4, so 1018 gives 3, and unlisted ids are ignored.
void CInputView::PressButtonForView(int nId)
{
    switch (nId) {
    case 1: OpenFontList(); break;
    case 1011: OnBnClickedCreateFrame(); break;
    case 1002: OnBnClickedEditText(); break;
    case 1008: OnBnClickedDelete(); break;
    case 1016: case 1017: case 1018: case 1019: StackingButton(nId - 1015); break;
    case 1035: OnBnClickedPaperSetup(); break;
    default: break;
    }
}
