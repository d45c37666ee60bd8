// Page-view commands on where frames may be laid out and how the page shows: the temporary
// layout range (the selected frame or a block of split lines), background frames and the
// blackboard display.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "paper/PaperTables.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"

#include <QGuiApplication>

namespace {

// Either source counts as held. Qt's queryKeyboardModifiers asks for the keys as they are now, not
// as of the last event, so a menu update outside a key event still sees them.
bool Held(int vk, Qt::KeyboardModifier mod)
{
    return keystate::IsDown(vk) || (QGuiApplication::queryKeyboardModifiers() & mod);
}

} // namespace

void CDravinelView::RegisterRangeCommands()
{
    OnCommand(33014, [this] { OnTempLayoutFrame(); });
    OnCommand(33122, [this] { OnTempRangeFromFrame(); });
    OnCommand(33119, [this] { OnTempRangeSplitBlock(); });
    OnCommand(33121, [this] { OnTempRangeClear(); });
    OnCommand(33062, [this] { OnFrameSetBackground(); });
    OnCommand(33059, [this] { OnBlackboardNormal(); });
    OnCommand(33060, [this] { OnBlackboardOn(); });
    OnCommand(33061, [this] { OnBlackboardTempOff(); });
    OnUpdate(33014, [this](CCmdUI* ui) { OnUpdateTempLayoutFrame(ui); });
    OnUpdate(33122, [this](CCmdUI* ui) { OnUpdateTempRangeFromFrame(ui); });
    OnUpdate(33119, [this](CCmdUI* ui) { OnUpdateTempRangeSplitBlock(ui); });
    OnUpdate(33121, [this](CCmdUI* ui) { OnUpdateTempRangeClear(ui); });
    OnUpdate(33062, [this](CCmdUI* ui) { OnUpdateFrameSetBackground(ui); });
    OnUpdate(33059, [this](CCmdUI* ui) { OnUpdateBlackboardNormal(ui); });
    OnUpdate(33060, [this](CCmdUI* ui) { OnUpdateBlackboardOn(ui); });
    OnUpdate(33061, [this](CCmdUI* ui) { OnUpdateBlackboardTempOff(ui); });
    OnCommand(33135, [this] { OnBlackboardCreate(); });
    // CreateBlackboard gets the board size through this hook. A replacement fills both numbers and
    // returns true, or returns false to call the creation off; an empty hook disables the command.
    m_fnAskBoardSize = [this](int* pWidth, int* pHeight) { return AskBlackboardSize(pWidth, pHeight); };
    OnUpdate(33135, [this](CCmdUI* ui) { ui->Enable(m_fnAskBoardSize && !IsCommandBlocked(0)); });
}

// ---- Temporary layout range ----

namespace {

// Digit 1 must be 1 and at least one of the two three-digit fields above 1. Fields of 2 and 1 give
// true; 1 and 1 give false, as there is then just one block.
bool SplitBlocksShown(int nSplitLines)
{
    return GetDigits(1, 1, nSplitLines) == 1
           && (GetDigits(2, 4, nSplitLines) > 1 || GetDigits(5, 7, nSplitLines) > 1);
}

} // namespace

// Returns whether the range command has something to act on, and sets the caption to 解除 while a
// range is active, else 設定. The modifier keys are read live, so the answer can change between two
// calls with the same selection.
BOOL CDravinelView::GetTempRangeCaption(CString& strCaption)
{
    const BOOL selected = HasSelectedFrame();
    const BOOL active = m_iTempRange != 0;
    const bool shift = Held(VK_SHIFT, Qt::ShiftModifier);
    const bool ctrl = Held(VK_CONTROL, Qt::ControlModifier);
    strCaption = active ? J("解除") : J("設定");
    if (shift && SplitBlocksShown(m_iSplitLines)) {
        strCaption = J("設定");
        return TRUE;
    }
    // A range below 10000 is compared as frame index + 1. With range 5, selecting index 4 keeps
    // 解除, while Ctrl with index 6 turns the caption to 設定, because the range would move to that
    // frame.
    if (ctrl && selected && active && (m_iTempRange >= 10000 || m_iTempRange != m_pDoc->m_iCurFrame + 1))
        strCaption = J("設定");
    return selected || active;
}

void CDravinelView::OnTempLayoutFrame()
{
    OnTempRangeFromFrame();
}

void CDravinelView::OnTempRangeFromFrame()
{
    const bool shift = Held(VK_SHIFT, Qt::ShiftModifier);
    if (shift && SplitBlocksShown(m_iSplitLines)) {
        BeginSplitBlockPick();
        return;
    }
    // Reached with Shift down when there are no blocks to pick from. Shift then still sets the
    // range by frame if digit 1 of the split lines is 1, and otherwise does nothing.
    if (GetDigits(1, 1, m_iSplitLines) == 1 || !shift) {
        m_pDoc->SetTempLayoutRange(false, true, false, false, 0);
        InvalidatePicture();
    }
}

void CDravinelView::BeginSplitBlockPick()
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    // The pick state is set before the host calls, so whatever they run already finds the pick
    // under way. No range is set here; this only starts the choice.
    doc.m_iPickState = 100000000;
    doc.m_bRangePick = 1;
    host.RestoreNormalLayout(100, FALSE);
    host.SetButtonCaption(1011, J("キャンセル"));
    host.SetInputMode(7);
    host.ApplyModeLayout();
}

void CDravinelView::OnTempRangeSplitBlock()
{
    BeginSplitBlockPick();
}

void CDravinelView::OnTempRangeClear()
{
    m_pDoc->SetTempLayoutRange(true, true, false, false, 0);
    InvalidatePicture();
}

void CDravinelView::OnUpdateTempLayoutFrame(CCmdUI* pCmdUI)
{
    CString caption;
    pCmdUI->Enable(GetTempRangeCaption(caption) || HasSelectedFrame());
}

void CDravinelView::OnUpdateTempRangeFromFrame(CCmdUI* pCmdUI)
{
    CString caption;
    const BOOL offered = GetTempRangeCaption(caption) || HasSelectedFrame();
    // An active range has to be cleared first, unless Ctrl is held to replace it with the selected
    // frame.
    const BOOL blocked = m_iTempRange != 0 && !Held(VK_CONTROL, Qt::ControlModifier);
    pCmdUI->Enable(offered && !blocked && HasSelectedFrame());
}

void CDravinelView::OnUpdateTempRangeClear(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_iTempRange != 0);
}

void CDravinelView::OnUpdateTempRangeSplitBlock(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SplitBlocksShown(m_iSplitLines));
}

// ---- Background ----

void CDravinelView::OnFrameSetBackground()
{
    CDravinelDoc& doc = *m_pDoc;
    if (!HasSelectedFrame())
        return;
    // The background of side 1 only: the groups of the other card sides have no undo of it.
    if (GetDigits(2, 2, m_iSheetOptions) > 1)
        return;
    const int index = doc.m_iCurFrame;
    const int steps = doc.m_saUndo.GetSize();
    int flag = 0;
    // Background frames fill the first m_nBackFrames places of the list, so the index alone tells
    // which way to toggle. The count must change together with the move, or a neighbouring frame
    // would change sides.
    if (index >= m_nBackFrames) {
        doc.MoveFrameOrder(4, index);
        ++m_nBackFrames;
        flag = 1;
    } else {
        doc.MoveFrameOrder(1, index);
        --m_nBackFrames;
        flag = 2;
    }
    // The frame lands next to the boundary: in the last background place when it joins, in the
    // first ordinary one when it leaves. With 3 background frames, sending index 7 back gives
    // count 4, place 3 and the record "5000031"; bringing index 1 out instead gives count 2, place
    // 2 and "5000022".
    const int moved = flag == 1 ? m_nBackFrames - 1 : m_nBackFrames;
    CString part;
    part.Format("%1d%05d%1d", 5, moved, flag);
    // If the move recorded an undo step, this record goes in front of it, split by a tab, so that
    // one Undo covers order and count. Otherwise it becomes a step of its own and the redo list is
    // dropped.
    if (doc.m_saUndo.GetSize() > steps) {
        CString& last = doc.m_saUndo[doc.m_saUndo.GetUpperBound()];
        last = part + "\t" + last;
    } else {
        doc.m_saUndo.Add(part);
        doc.m_saRedo.RemoveAll();
    }
    // The selection follows the frame to its new place, and the edit buffer is reloaded to match.
    if (moved >= 0 && moved < doc.m_paFrames.GetSize()) {
        doc.m_iCurFrame = moved;
        doc.LoadFrameToBuffer(moved);
    }
    doc.FillFrameListBox();
    doc.GetHost()->UpdateControlStates();
    InvalidatePicture();
    RefreshPropertyPage();
}

void CDravinelView::OnUpdateFrameSetBackground(CCmdUI* pCmdUI)
{
    const BOOL on = HasSelectedFrame() && !IsCommandBlocked(0) && GetDigits(2, 2, m_iSheetOptions) <= 1;
    pCmdUI->Enable(on);
    pCmdUI->SetCheck(on && m_pDoc->m_iCurFrame < m_nBackFrames ? 1 : 0);
}

// ---- Blackboard display ----

void CDravinelView::SetBlackboardMode(int nMode)
{
    if (IsCommandBlocked(11))
        return;
    // The old digit is read before the change because the undo record carries it: leaving mode 0
    // gives "018410". The other digits of m_iBlackboard are kept.
    const int old = GetDigits(1, 1, m_iBlackboard);
    CString record;
    record.Format("%1d%04d%1d", 0, 1841, old);
    m_iBlackboard = SetDigits(m_iBlackboard, nMode, 1, 1);
    m_pDoc->CommitChange(TRUE, FALSE, FALSE, record);
    InvalidatePicture();
}

void CDravinelView::OnBlackboardNormal() { SetBlackboardMode(0); }
void CDravinelView::OnBlackboardOn() { SetBlackboardMode(1); }
void CDravinelView::OnBlackboardTempOff() { SetBlackboardMode(2); }

// The three items work like radio buttons: each is checked when the mode digit equals its own
// number.
void CDravinelView::UpdateBlackboardItem(CCmdUI* pCmdUI, int nMode)
{
    pCmdUI->Enable(!IsCommandBlocked(0));
    pCmdUI->SetCheck(GetDigits(1, 1, m_iBlackboard) == nMode ? 1 : 0);
}

void CDravinelView::OnUpdateBlackboardNormal(CCmdUI* pCmdUI) { UpdateBlackboardItem(pCmdUI, 0); }
void CDravinelView::OnUpdateBlackboardOn(CCmdUI* pCmdUI) { UpdateBlackboardItem(pCmdUI, 1); }
void CDravinelView::OnUpdateBlackboardTempOff(CCmdUI* pCmdUI) { UpdateBlackboardItem(pCmdUI, 2); }

// ---- Blackboard creation ----

void CDravinelView::OnBlackboardCreate()
{
    CreateBlackboard();
}

void CDravinelView::CreateBlackboard()
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    if (GetPaperClass(doc.m_iPaperCode) == 11) {
        AfxMessageBox(J("「用紙分割」か「名刺シート」か「タックシール」が選択されています。\n他の用紙種類を選択して実行してください。"));
        return;
    }
    if (GetDigits(1, 1, m_iBlackboard) == 1) {
        AfxMessageBox(J("すでに黒板が作成されて\n黒板モードになっているので作成できません。"));
        return;
    }
    int bw = 0, bh = 0;
    // Cancelling here leaves the document untouched, since the changes all come later.
    if (!m_fnAskBoardSize || !m_fnAskBoardSize(&bw, &bh))
        return;
    // Every change below joins the first one: one Undo takes the whole board back.
    const int steps = doc.m_saUndo.GetSize();
    // Merges down to one step beyond those present at the start: with 5 on entry, it stops at 6.
    // The loop relies on each JoinLastUndoSteps call shortening the list.
    auto join = [&] {
        while (doc.m_saUndo.GetSize() > steps + 1)
            doc.JoinLastUndoSteps(FALSE);
    };
    if (m_iTempRange != 0)
        doc.SetTempLayoutRange(true, true, false, false, 0);
    if (doc.m_iLayoutLeft != 0 || doc.m_iLayoutTop != 0 || doc.m_iLayoutRight != 0 || doc.m_iLayoutBottom != 0) {
        // The snapshot is taken before the margins are zeroed, as it is what the undo record
        // holds.
        const CString before = doc.FormatPageSetupSnapshot();
        doc.m_iLayoutLeft = doc.m_iLayoutTop = doc.m_iLayoutRight = doc.m_iLayoutBottom = 0;
        doc.m_iRangeLeft = doc.m_iRangeTop = doc.m_iRangeRight = doc.m_iRangeBottom = 0;
        CString record;
        record.Format("%1d%04d", 0, 102);
        doc.CommitChange(TRUE, FALSE, TRUE, record + before);
    }
    join();
    // The orientation is settled before GetPageExtent is read below, because the board takes its
    // width from the page.
    if (doc.m_iOrientation == 1)
        host.SwapPaperOrientation(2);
    join();
    const int side = GetDigits(2, 2, m_iSheetOptions);
    // A reference, so the assignment below writes straight to the document's index for this side.
    // The old value must therefore be formatted into the record first.
    int& zoom = side == 2 || side == 4 ? doc.m_iZoomIndex2 : doc.m_iZoomIndex;
    if (zoom != 2) {
        CString record;
        record.Format("%1d%04d%5d", 0, 1831, zoom);
        zoom = 2;
        doc.CommitChange(TRUE, FALSE, FALSE, record);
        host.SelectZoomIndex(2);
        RefitView();
    }
    join();
    if (bw >= 1 && bh >= 1) {
        int cx = 0, cy = 0;
        doc.GetPageExtent(&cx, &cy);
        // The board spans the page width and only the ratio of the entered sizes counts: a page
        // 2970 wide and a board of 180 x 120 give a height of 1980. The check on bw above also
        // keeps the divisor from being zero.
        doc.m_rcFrame = RECT{0, 0, cx, MulDivRound(cx, bh, bw)};
        doc.m_strText = J("　");
        const int count = doc.m_paFrames.GetSize();
        if (doc.CreateFrame(121) == 0 && doc.m_paFrames.GetSize() > count) {
            const int index = doc.m_paFrames.GetUpperBound();
            // OnFrameSetBackground acts on the current frame, so the new one is selected first.
            doc.m_iCurFrame = index;
            doc.LoadFrameToBuffer(index);
            CString group;
            // Sides 1 to 4 give 2, 4, 6 and 8; another digit gives 0.
            group.Format("%d", side >= 1 && side <= 4 ? 2 * side : 0);
            doc.PushFrameListUndo(2, group, -1);
            join();
            // The new frame is last in the list, so the toggle sends it to the background. On
            // sides above 1 the call returns at once and the board stays an ordinary frame.
            OnFrameSetBackground();
            join();
            if (AfxMessageBox(J("黒板モードを ＯＮ にしますか"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                SetBlackboardMode(1);
                join();
            }
        }
    }
    InvalidatePicture();
    RefreshPropertyPage();
}
