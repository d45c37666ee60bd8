// The merge setup screen: opening it, merge frames and their items, the item count and the
// merge options of the selected frame.
#include "panel/MergeScreen.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "panel/InputView.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

// Upper limit both for the item count and for the item number the keypad offers. Every place here
// that takes the count from a keypad or raises it by one clamps against it, so with 100 items
// already set the item keypad still ends at 100.
constexpr int kMaxItems = 100;

// A control that is missing or is no button counts as unchecked, so callers need no null test.
bool IsChecked(CInputView* pPane, int id)
{
    auto* b = qobject_cast<QAbstractButton*>(pPane->Control(id));
    return b && b->isChecked();
}

void SetChecked(CInputView* pPane, int id, bool on)
{
    if (auto* b = qobject_cast<QAbstractButton*>(pPane->Control(id))) {
        // setChecked emits toggled when the state changes. Blocking it keeps a box put back by
        // code from looking like a change made by the user.
        const QSignalBlocker block(b);
        b->setChecked(on);
    }
}

// -1 stands both for a missing list and for a list without a selection; SetImageOption refuses
// either.
int ComboIndex(CInputView* pPane, int id)
{
    auto* c = qobject_cast<QComboBox*>(pPane->Control(id));
    return c ? c->currentIndex() : -1;
}

CString Num(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// The sheet side being edited: digit 2 of the sheet options (2 and 4 are the back layer).
int EditedSide(const CDravinelView& view)
{
    return GetDigits(2, 2, view.m_iSheetOptions);
}

} // namespace

// ---- Opening ----

void CMergeSetupScreen::OpenMergeSetup(CInputView* pPane)
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    const int side = EditedSide(view);
    if (side == 2 || side == 4) {
        AfxMessageBox(J("背面編集中は差込印刷に関する操作はできません。\nカード編集画面に移動してから実行して下さい。"));
        return;
    }
    // Digit 5 of the mouse state is 1 while the rotation handle shows. It is taken down before the
    // remaining tests, so it stays hidden even when one of them refuses to open the screen.
    if (GetDigits(5, 5, view.m_iMouseState) == 1)
        doc.GetHost()->ShowRotationHandle(FALSE);
    // The command guard is asked only while no merge source is set; with a source the screen opens
    // whatever the guard would say.
    if (view.m_nMergeSource == 0 && view.IsCommandBlocked(11))
        return;
    if (doc.CountFramesOfKind(1) == 0 && doc.CountFramesOfKind(2) == 0) {
        AfxMessageBox(J("差込設定画面を表示するには\n文字枠か画像枠が必要です。"));
        return;
    }
    // In mode 11 already, a second call does nothing without a merge source. With one, the screen
    // is set up again from its first page.
    if (pPane->m_iMode == 11 && view.m_nMergeSource == 0)
        return;
    // Pasted data open the screen past the command guard: an open font list closes first.
    if (pPane->m_bFontList)
        pPane->OnBnClickedDelete();

    // Mode, pages, record and caption are all set before the layout, navigation and refresh calls
    // below, so that those run on the new state and not on that of the previous screen.
    pPane->m_iMode = 11;
    pPane->m_iPanelPage = 0;
    pPane->m_iMergePage = 0;
    // Records count from 1. When the first one holds the item names, the data begin at record 2.
    view.m_nMergeRecord = view.m_bFirstRecordNames ? 2 : 1;
    pPane->m_bNavByPage = 0;
    pPane->ParkControl(1058);
    pPane->ParkControl(1042);
    // The caption of button 1031 doubles as the sub-mode flag. It names the mode a click leads to,
    // so 簡易差込へ means that the normal merge is active. OnBnClickedMergeFrame and
    // OnBnClickedSimpleMergeToggle compare the text, so a change of wording must be made in all
    // these places.
    pPane->SetButtonCaption(1031, J("簡易差込へ"));

    pPane->ApplyModeLayout();
    pPane->LayoutControls();
    pPane->NavigateMergeScreen(0);
    doc.GetMergeSourceText(nullptr, TRUE, 0, FALSE, CString());
    // ApplyMergeItemCount sets this flag. Once it is set, opening the screen no longer reads the
    // merge file here.
    if (!doc.m_bMergeCountFixed)
        doc.ReadMergeFile(TRUE);
    pPane->RefreshDisplays(doc.m_iCurFrame);
    pPane->DrawPanel();
    doc.GetHost()->Invalidate(FALSE);
}

void CMergeSetupScreen::OnBnClickedMergeSetup(CInputView* pPane)
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    const BOOL selected = doc.m_iCurFrame >= 0 && doc.m_iCurFrame < doc.m_paFrames.GetSize();
    // A selected merge frame is kept. Another one is looked for only when the selection is none
    // and CountMergeFrames(9) gives 0.
    if ((!selected || !doc.IsCurrentMergeFrame()) && doc.CountMergeFrames(9) == 0) {
        const int first = EditedSide(view) >= 3 ? doc.QueryFrameGroups(1, 4) : 0;
        const int found = doc.FindMergeFrame(first, -1, 0);
        doc.m_iCurFrame = found;
        // A negative result leaves nothing selected, and the buffer and the record stay as they
        // were.
        if (found >= 0) {
            doc.LoadFrameToBuffer(found);
            view.m_nMergeRecord = 1;
        }
    }
    // On the back layer the selection is dropped although OpenMergeSetup will then refuse with its
    // message; the property page is refreshed in either case to match.
    const int side = EditedSide(view);
    if (side == 2 || side == 4)
        doc.m_iCurFrame = -1;
    OpenMergeSetup(pPane);
    view.RefreshPropertyPage();
}

// ---- Merge frames and their items ----

int CMergeSetupScreen::AskMergeItem()
{
    const int items = m_pView->m_nMergeItems;
    BOOL cancelled = FALSE;
    // One number past the current count is offered, so that a new item can be added: 3 items give
    // 1 to 4. A negative count is taken as 0, which leaves 1 as the only choice.
    const CString answer =
        AskNumber(0, J("差込項目指定"), "1", 1, std::min(std::max(items, 0) + 1, kMaxItems), FALSE, &cancelled);
    const int item = crt::atoi(answer.GetString());
    // An answer of 0 is passed on and not taken as a cancel; OnBnClickedMergeFrame turns it into
    // item 1 with a message.
    return cancelled || item < 0 ? -1 : item;
}

void CMergeSetupScreen::OnBnClickedMergeFrame(CInputView* pPane)
{
    if (pPane->m_iMode != 11)
        return;
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    if (pPane->GetButtonCaption(1031) == J("通常差込へ")) {
        view.CheckSimpleMergeFrame();
        RefreshAfterChange(pPane);
        return;
    }
    const BOOL selected = doc.m_iCurFrame >= 0 && doc.m_iCurFrame < doc.m_paFrames.GetSize();
    const int kind = selected ? doc.m_iCurKind : 0;
    if (kind != 1 && kind != 2) {
        RefreshAfterChange(pPane);
        return;
    }
    const bool checked = IsChecked(pPane, 1022);
    const int old = kind == 1 ? doc.m_iMergeCode : doc.m_iImageCode;
    // A negative code is worked on as 0, while old keeps the real value for the undo step.
    int code = old < 0 ? 0 : old;
    if (kind == 1 && GetDigits(5, 5, code) >= 2)
        code = 0;   // a former simple merge setting is discarded
    // A text frame keeps its mark in digit 1 and its item in digits 2 to 4; an image keeps its
    // mark in digit 2 and its item in digits 5 to 7.
    int item = kind == 1 ? GetDigits(2, 4, code) : GetDigits(5, 7, code);

    if (checked) {
        // Only a frame without earlier merge settings asks for its item. Unticking clears nothing
        // but the mark, so ticking again finds the old item in the code.
        const bool ask = kind == 1 ? code == 0 : GetDigits(3, 3, code) == 0;
        if (ask) {
            item = AskMergeItem();
            if (item < 0) {
                // A cancelled keypad leaves the frame as it was.
                SetChecked(pPane, 1022, false);
                RefreshAfterChange(pPane);
                return;
            }
            // With no items yet the count becomes 1 first. The keypad then offered only item 1,
            // and 1 > 1 is false below, so the count is not raised twice.
            if (view.m_nMergeItems == 0)
                view.m_nMergeItems = 1;
        }
        if (item == 0) {
            AfxMessageBox(J("差込項目が選択されなかったので\n「項目01」に設定しました。"));
            item = 1;
        }
        // The keypad offers at most one past the count, so a step of one covers any item chosen
        // there: 3 items and answer 4 give 4.
        if (item > view.m_nMergeItems) {
            view.m_nMergeItems = std::min(view.m_nMergeItems + 1, kMaxItems);
            view.FitRecordSelection();
        }
        if (kind == 1) {
            code = SetDigits(SetDigits(code, 1, 1, 1), item, 4, 2);
        } else {
            // Ticking the box puts an image's size mode and position back to these values,
            // whatever its code held before.
            code = SetDigits(code, 1, 2, 2);
            code = SetDigits(code, 1, 3, 3);   // 枠内で最大表示
            code = SetDigits(code, 5, 4, 4);   // ５ 上下左右中央
            code = SetDigits(code, item, 7, 5);
        }
    } else {
        code = kind == 1 ? SetDigits(code, 0, 1, 1) : SetDigits(code, 0, 2, 2);
    }
    if (kind == 1)
        doc.m_iMergeCode = code;
    else
        doc.m_iImageCode = code;
    doc.PushPropertyUndo(kind == 1 ? 1704 : 1706, Num(old));
    RefreshAfterChange(pPane);
}

void CMergeSetupScreen::RefreshAfterChange(CInputView* pPane)
{
    pPane->DrawPanel();
    pPane->UpdateControlStates();
    // The counter follows the frame: records for a merge frame, item pages for none.
    pPane->NavigateMergeScreen(0);
    m_pDoc->GetHost()->Invalidate(FALSE);
}

// ---- Item count ----

void CMergeSetupScreen::OnEnSetfocusItemCount(CInputView* pPane)
{
    // This handler runs when the edit takes the focus. Passing the focus on lets the next click
    // raise a new focus event; an edit that kept it would not open the keypad again.
    if (QWidget* sink = pPane->Control(1000))
        sink->setFocus(Qt::OtherFocusReason);
    if (pPane->m_bRefreshing)
        return;
    auto* edit = qobject_cast<QLineEdit*>(pPane->Control(1012));
    ApplyMergeItemCount(pPane, edit ? FromQString(edit->text()) : CString("1"));
    CDravinelView& view = *m_pView;
    pPane->RefreshDisplays(m_pDoc->m_iCurFrame);
    // The same cells make a different number of records once the item count changes, so the record
    // selection is reset and fitted again.
    view.SetRecordSelection("0");
    view.FitRecordSelection();
    pPane->NavigateMergeScreen(0);
    RefreshAfterChange(pPane);
}

int CMergeSetupScreen::ApplyMergeItemCount(CInputView* pPane, const CString& strInitial)
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    const CString answer = AskNumber(0, J("差込項目数"), strInitial, 1, kMaxItems, FALSE);
    int value = std::min(crt::atoi(answer.GetString()), kMaxItems);
    const int cells = doc.m_saMergeCells.GetSize();
    const BOOL fileSet = !doc.m_strMergeFile.IsEmpty();
    // The message only warns and the count is kept. After this chain the value is at least 1: one
    // above the cell count is so already, and the other branch lifts smaller ones.
    if (value > cells && fileSet)
        AfxMessageBox(J("差込項目数がデータの全項目数を超えています。\n項目数の指定か差込ファイルを確認して下さい。"));
    else if (value < 1)
        value = 1;
    view.m_nMergeItems = value;
    if (fileSet) {
        view.m_bMergeLoaded = 1;
        if (value < doc.FindMergeFrame(-1, -1, 0))
            AfxMessageBox(J("指定の項目数は\n差込枠に必要な項目数に足りません。\n不足の項目は空白で表示されます。"));
        // The cells fill the records item by item: 10 cells with 4 items leave 2 for the last
        // record, and 10 % 4 = 2 brings the message.
        if (value > 0 && cells % value != 0)
            AfxMessageBox(J("最後のデータは、項目が不足しています。\n不足している項目は空白で表示されます。"));
    }
    view.m_nMergeItems = value < 1 ? 1 : value;
    doc.m_bMergeCountFixed = 1;
    return view.m_nMergeItems;
}

// ---- Options ----

void CMergeSetupScreen::OnBnClickedFirstRecordNames(CInputView* pPane)
{
    if (pPane->m_bRefreshing)
        return;
    CDravinelView& view = *m_pView;
    // The flag is flipped, not read from the check box, so an extra call during a refresh would
    // turn it the wrong way; hence the test above.
    view.m_bFirstRecordNames = view.m_bFirstRecordNames ? 0 : 1;
    pPane->NavigateMergeScreen(0);
    RefreshAfterChange(pPane);
}

void CMergeSetupScreen::OnBnClickedShowItemList(CInputView* pPane)
{
    // Dropping the selection is what brings up the item list, since the navigation pages through
    // the items when no merge frame is selected.
    m_pDoc->m_iCurFrame = -1;
    pPane->NavigateMergeScreen(0);
    m_pView->RefreshPropertyPage();
    RefreshAfterChange(pPane);
}

void CMergeSetupScreen::OnBnClickedResetAutoBreak(CInputView* pPane)
{
    if (pPane->m_bRefreshing)
        return;
    CDravinelDoc& doc = *m_pDoc;
    const int state = IsChecked(pPane, 1024) ? 1 : 0;
    // Mode 1201 works on the split code kept in the view; neither the frame nor the undo list is
    // touched.
    if (pPane->m_iMode == 1201) {
        m_pView->m_iSplitCode = SetDigits(m_pView->m_iSplitCode, state, 7, 7);
        return;
    }
    if (doc.m_iCurFrame < 0 || doc.m_iCurFrame >= doc.m_paFrames.GetSize())
        return;
    if (doc.m_iCurKind == 2) {
        // The image's merge settings have their own undo code, so undo restores the image code.
        const int old = doc.m_iImageCode;
        doc.m_iImageCode = SetDigits(std::max(old, 0), state, 3, 3);
        doc.PushPropertyUndo(1706, Num(old));
    } else if (doc.m_iCurKind == 1) {
        // Digit 5 of a text code is shared: 0 and 1 are this option, while values from 2 up mark
        // the split of a simple merge frame.
        const int old = doc.m_iMergeCode;
        doc.m_iMergeCode = SetDigits(std::max(old, 0), state, 5, 5);
        doc.PushPropertyUndo(1703, Num(old));
    }
    doc.GetHost()->Invalidate(FALSE);
}

void CMergeSetupScreen::OnCbnSelchangeMergeImagePos(CInputView* pPane)
{
    SetImageOption(pPane, 1065, 4);
}

void CMergeSetupScreen::OnCbnSelchangeMergeImageSize(CInputView* pPane)
{
    // The position list follows the size mode.
    if (SetImageOption(pPane, 1067, 3))
        RefreshAfterChange(pPane);
}

BOOL CMergeSetupScreen::SetImageOption(CInputView* pPane, int nList, int nDigit)
{
    CDravinelDoc& doc = *m_pDoc;
    const int k = ComboIndex(pPane, nList);
    // The kind must be 2 because the code changed below belongs to the image in the edit buffer.
    // The refresh test keeps the pane's own list updates from making undo steps.
    if (pPane->m_bRefreshing || k < 0 || doc.m_iCurFrame < 0 || doc.m_iCurKind != 2)
        return FALSE;
    const int old = doc.m_iImageCode;
    // List entries count from 0 and the stored digit from 1: entry 4 of the position list becomes
    // 5, the centre value that a new merge image gets.
    doc.m_iImageCode = SetDigits(std::max(old, 0), k + 1, nDigit, nDigit);
    doc.PushPropertyUndo(1706, Num(old));
    doc.GetHost()->Invalidate(FALSE);
    return TRUE;
}
