// The input pane's buttons that act on the page: paper setup and orientation, the zoom list,
// the frame list, image insertion and the card-side buttons (second side and back layer).
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "panel/PaneScreens.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>

namespace {

void CheckOrientation(CInputView* pane, int nOrientation)
{
    for (int id : {1005, 1006}) {
        if (auto* b = qobject_cast<QAbstractButton*>(pane->Control(id))) {
            // Blocking the signals keeps a change made by the program from looking like one made
            // by the user.
            const QSignalBlocker block(b);
            // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity
            // is lifted while both states are set and then put back.
            b->setAutoExclusive(false);
            b->setChecked((id == 1005 && nOrientation == 1) || (id == 1006 && nOrientation == 2));
            b->setAutoExclusive(true);
        }
    }
}

} // namespace

// Turns the paper and records the change for undo. An orientation other than 1 or 2, or the
// current one, returns before anything is touched, so no empty undo step arises.
void SwapPaperOrientation(int nOrientation, CDravinelDoc& doc, CDravinelView& view)
{
    if (nOrientation == doc.m_iOrientation || (nOrientation != 1 && nOrientation != 2))
        return;
    CString old;
    // The seven old values must be taken before the first assignment below, since they are what
    // the undo record carries.
    old.Format("%d@%d@%d@%d@%d@%d@%d", doc.m_iOrientation, doc.m_iPaperLength, doc.m_iPaperWidth,
               doc.m_iLayoutLeft, doc.m_iLayoutTop, doc.m_iLayoutRight, doc.m_iLayoutBottom);
    // Copies are needed because the margins are written one after another, and each new value
    // comes from another old one.
    const int l = doc.m_iLayoutLeft, t = doc.m_iLayoutTop, r = doc.m_iLayoutRight, b = doc.m_iLayoutBottom;
    doc.m_iOrientation = nOrientation;
    doc.SwapInt(&doc.m_iPaperWidth, &doc.m_iPaperLength);
    if (GetDigits(9, 9, doc.m_iPaperCode) == 2) {
        // A label tape turns its margins with the paper.
        if (nOrientation == 2) {
            // Margins of left 1, top 2, right 3, bottom 4 become 2, 3, 4, 1 here. The other branch
            // is the exact inverse and brings back 1, 2, 3, 4, so turning twice loses nothing.
            doc.m_iLayoutLeft = t;
            doc.m_iLayoutTop = r;
            doc.m_iLayoutRight = b;
            doc.m_iLayoutBottom = l;
        } else {
            doc.m_iLayoutLeft = b;
            doc.m_iLayoutTop = l;
            doc.m_iLayoutRight = t;
            doc.m_iLayoutBottom = r;
        }
    }
    // The working range starts again from the new layout margins. A temporary range, if one is
    // set, is applied on top further down, so that step must stay after this one.
    doc.m_iRangeLeft = doc.m_iLayoutLeft;
    doc.m_iRangeTop = doc.m_iLayoutTop;
    doc.m_iRangeRight = doc.m_iLayoutRight;
    doc.m_iRangeBottom = doc.m_iLayoutBottom;
    CString record;
    // The record begins with "00101", then the old values joined by "@", starting with the old
    // orientation.
    record.Format("%1d%04d", 0, 101);
    doc.CommitChange(TRUE, FALSE, FALSE, record + old);
    view.ApplyPrinterOrientation();
    if (view.m_iTempRange > 0)
        doc.SetTempLayoutRange(false, false, false, true, view.m_iTempRange);
    view.RefitView();
}

void CInputView::OnBnClickedPaperSetup()
{
    if (m_pView->IsCommandBlocked(11))
        return;
    HideRotationHandle();
    // The page view's paper setup: the dialog, then the radios follow the orientation.
    m_pView->OnFilePageSetup();
    // The orientation is read back from the document, so the radios show what really applies after
    // the dialog.
    CheckOrientation(this, m_pDoc->m_iOrientation);
    FocusSinkClick();
}

void CInputView::OnFilePaperSetup()
{
    OnBnClickedPaperSetup();
}

void CInputView::OnBnClickedPortrait()
{
    SwapPaperOrientation(1, *m_pDoc, *m_pView);
    // Set from the document and not from the click, so the radios are right even when the swap
    // returned early.
    CheckOrientation(this, m_pDoc->m_iOrientation);
    UpdateControlStates();
    FocusSinkClick();
}

void CInputView::OnBnClickedLandscape()
{
    SwapPaperOrientation(2, *m_pDoc, *m_pView);
    CheckOrientation(this, m_pDoc->m_iOrientation);
    UpdateControlStates();
    FocusSinkClick();
}

// Serves two purposes: in the merge screen the list picks the merge item for the current frame,
// elsewhere it sets the zoom. Changes made while m_bRefreshing is set are ignored, as are changes
// to no row.
void CInputView::OnCbnSelchangeZoom()
{
    auto* combo = qobject_cast<QComboBox*>(Control(1058));
    if (!combo || m_bRefreshing)
        return;
    CDravinelDoc& doc = *m_pDoc;
    const int sel = combo->currentIndex();
    if (sel < 0)
        return;
    if (m_iMode == 11) {
        if (!HasValidSelection())
            return;
        auto* check = qobject_cast<QAbstractButton*>(Control(1022));
        const int kind = doc.GetFrameKind(doc.m_iCurFrame);
        // Items count from 1, so row 0 is stored as item 1.
        const int item = sel + 1;
        // The code is written only if the item differs and the check box is on, so picking the
        // same item again adds no undo step. Frame kind 1 keeps its item in digits 2 to 4 of the
        // merge code, kind 2 in digits 5 to 7 of the image code.
        if (kind == 1 && GetDigits(2, 4, doc.m_iMergeCode) != item && check && check->isChecked()) {
            CString old;
            old.Format("%d", doc.m_iMergeCode);
            doc.m_iMergeCode = SetDigits(doc.m_iMergeCode, item, 4, 2);
            doc.PushPropertyUndo(1703, old);
        } else if (kind == 2 && GetDigits(5, 7, doc.m_iImageCode) != item && check && check->isChecked()) {
            CString old;
            old.Format("%d", doc.m_iImageCode);
            doc.m_iImageCode = SetDigits(doc.m_iImageCode, item, 7, 5);
            doc.PushPropertyUndo(1706, old);
        }
        static IPaneScreens none;
        (m_pScreens ? m_pScreens : &none)->NavigateMergeData(this, 0);
        return;
    }
    const int side = GetDigits(2, 2, m_pView->m_iSheetOptions);
    // Sides 2 and 4, the back layers, share a zoom of their own. This is a reference, so the
    // assignment below writes straight into the document.
    int& zoom = side == 2 || side == 4 ? doc.m_iZoomIndex2 : doc.m_iZoomIndex;
    if (zoom == sel)
        return;
    CString record;
    // The record holds the old zoom and so must be formatted before the new one is stored.
    record.Format("%1d%04d%5d", 0, 1831, zoom);
    zoom = sel;
    doc.CommitChange(TRUE, FALSE, FALSE, record);
    HideRotationHandle();
    m_pView->RefitView();
    UpdateControlStates();
}

void CInputView::OnLbnSelchangeFrameList()
{
    auto* list = qobject_cast<QListWidget*>(Control(1066));
    if (!list || m_bRefreshing || !m_pView->m_saSelection.IsEmpty())
        return;
    // A pending move is finished first, and this row change then selects nothing.
    if (m_bPendingMove) {
        FinishPendingMove(TRUE);
        return;
    }
    CDravinelDoc& doc = *m_pDoc;
    const int row = list->currentRow();
    if (row < 0)
        return;
    // Counts the frames that lie before the showing side. Sides 2, 3 and 4 ask up to group 2, 4
    // and 6, while side 1 keeps 0.
    int before = 0;
    const int side = GetDigits(2, 2, m_pView->m_iSheetOptions);
    if (side >= 2 && side <= 4)
        before = doc.QueryFrameGroups(1, 2 * side - 2);
    // The list runs opposite to the frame array, with the last frame on top. With 5 rows and 3
    // frames before, row 0 gives 5 - 0 - 1 + 3 = 7 and row 4 gives 3.
    const int frame = list->count() - row - 1 + before;
    if (frame < 0 || frame >= doc.m_paFrames.GetSize())
        return;
    const int old = doc.m_iCurFrame;
    // The edit buffer goes back to the old frame before the new one is loaded over it, or its
    // changes would be lost. The range test covers -1, meaning no current frame.
    if (old >= 0 && old < doc.m_paFrames.GetSize())
        doc.StoreBufferToFrame(old);
    doc.m_iCurFrame = frame;
    doc.LoadFrameToBuffer(frame);
    HideRotationHandle();
    const RECT rc = doc.GetFrameRect(frame);
    doc.GetHost()->UpdateSelectionOutline(old, frame, rc.left, rc.top, rc.right, rc.bottom);
    m_bPendingMove = 0;
    RefreshActivePage(1);
    m_pView->RefreshPropertyPage();
}

void CInputView::BeginImageInsert(BOOL bNameMode)
{
    CDravinelDoc& doc = *m_pDoc;
    if (m_pView->IsCommandBlocked(11))
        return;
    HideRotationHandle();
    // The limit is the largest count allowed, so a document that already has that many frames is
    // refused.
    if (doc.m_paFrames.GetSize() >= doc.m_nFrameLimit) {
        AfxMessageBox(J("枠の数が制限を超えているので、これ以上作成できません。"));
        FocusSinkClick();
        return;
    }
    // A command paste of an image file has imported it already: the user only draws its frame.
    if (m_pView->m_nPasteMode != 13 && m_pView->ChooseImageFile(bNameMode)) {
        // A true result from ChooseImageFile ends the insertion here, so range picking is switched
        // off rather than started.
        doc.m_bRangePick = 0;
        m_pView->m_bDragging = 0;
        return;
    }
    // From here the user draws the frame's range. Button 1011 becomes the cancel button, and mode
    // 2 must be set before ApplyModeLayout reads it.
    doc.m_bRangePick = 1;
    doc.m_iPickState = 200;
    RestoreNormalLayout(200, FALSE);
    SetButtonCaption(1011, J("キャンセル"));
    m_iMode = 2;
    ApplyModeLayout();
}

// The first digit of the sheet options tells what exists: 1 a back layer, 2 a second page, 3 both.
// The second digit tells the showing side: 1 and 2 are front and back layer of the first page, 3
// and 4 those of the second. The first click adds the page after a question, later ones switch
// pages.
void CInputView::OnBnClickedDoubleSided()
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    CString old;
    old.Format("%d", view.m_iSheetOptions);
    const int a = GetDigits(1, 1, view.m_iSheetOptions);
    const int b = GetDigits(2, 2, view.m_iSheetOptions);
    if (a == 2 || a == 3) {
        // Swaps 1 with 3 and 2 with 4, so the page changes but the layer stays.
        static const int kOther[] = {0, 3, 4, 1, 2};
        view.m_iSheetOptions = SetDigits(view.m_iSheetOptions, b >= 1 && b <= 4 ? kOther[b] : 0, 2, 2);
    } else {
        if (AfxMessageBox(J("２ページ目を追加して\n両面印刷の設定を行います。"),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        // Adding 2 keeps an existing back layer: options 11 become 13, and the next line makes
        // them 33, showing the new page.
        view.m_iSheetOptions += 2;
        view.m_iSheetOptions = SetDigits(view.m_iSheetOptions, 3, 2, 2);
        view.RefitView();
    }
    CString record;
    record.Format("%1d%04d", 0, 109);
    doc.CommitChange(TRUE, FALSE, FALSE, record + old);
    // The index belonged to the other side, so it is dropped before the list is filled again.
    doc.m_iCurFrame = -1;
    doc.FillFrameListBox();
    view.UpdateAngleDisplay();
    RefreshDisplays(-1);
    UpdateControlStates();
    // The frame picked on the other side is no longer selected: the showing page says so.
    view.RefreshPropertyPage();
}

void CInputView::OnBnClickedBackLayer()
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    CString old;
    old.Format("%d", view.m_iSheetOptions);
    bool clearedRange = false;
    // A temporary range is lifted before the layer changes, and the flag lets its undo step be
    // joined with the change below.
    if (view.m_iTempRange > 0) {
        doc.SetTempLayoutRange(true, true, false, false, 0);
        AfxMessageBox(J("一時レイアウト範囲を解除しました。"));
        clearedRange = true;
    }
    const int a = GetDigits(1, 1, view.m_iSheetOptions);
    const int b = GetDigits(2, 2, view.m_iSheetOptions);
    bool added = false;
    CString oldZoom;
    if (a == 1 || a == 3) {
        // Swaps 1 with 2 and 3 with 4: the layer changes on the same page. Options 33 become 43.
        static const int kOther[] = {0, 2, 1, 4, 3};
        view.m_iSheetOptions = SetDigits(view.m_iSheetOptions, b >= 1 && b <= 4 ? kOther[b] : 0, 2, 2);
    } else {
        if (AfxMessageBox(J("背面の編集を可能にします。"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        view.m_iSheetOptions += 1;
        // The new layer opens on the page being shown, so side 1 leads to 2 and side 3 to 4.
        view.m_iSheetOptions = SetDigits(view.m_iSheetOptions, b < 3 ? 2 : 4, 2, 2);
        oldZoom.Format("%d", doc.m_iZoomIndex);
        added = true;
    }
    // The back layer uses the whole page; leaving it restores the page's own setting.
    if (b == 1 || b == 3)
        doc.m_bNoLayoutRange = 1;
    else if (b == 2 || b == 4)
        doc.m_bNoLayoutRange = GetDigits(1, 1, view.m_iLayoutFlags) == 1 ? 1 : 0;
    CString record;
    record.Format("%1d%04d", 0, 109);
    doc.CommitChange(TRUE, FALSE, FALSE, record + old);
    // Joining has to follow this commit directly, because it works on the latest undo steps.
    if (clearedRange)
        doc.JoinLastUndoSteps(FALSE);
    if (added) {
        // Adding the layer also records the zoom as a second step, then joins it to the first so
        // that both are undone together.
        CString zoomRecord;
        zoomRecord.Format("%1d%04d", 0, 1831);
        doc.CommitChange(TRUE, FALSE, FALSE, zoomRecord + oldZoom);
        doc.JoinLastUndoSteps(TRUE);
    }
    HideRotationHandle();
    view.RefitView();
    doc.m_iCurFrame = -1;
    doc.FillFrameListBox();
    doc.GetHost()->Invalidate(FALSE);
    RefreshDisplays(-1);
    UpdateControlStates();
    view.RefreshPropertyPage();
}
