// The page's keys: every key press of the main window comes here first (the application-wide
// key filter offers it before shortcuts and focus moves); TRUE means the key was used.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "paper/PaperTables.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/VirtualKeys.h"
#include "view/PageKeys.h"

#include <QCursor>
#include <QKeyEvent>

namespace {

// Turns one key press into a page command. HandleKeyDown works in fixed stages, where an earlier
// one can use up or pass on the key before a later one sees it: the pane's mode, a held arrow key,
// a pending move, the page's own keys, and last HandleFrameKey for keys that need a selected
// frame. Mouse state and step display are packed decimal numbers read with GetDigits, where digit
// 1 is the units. OnKeyDown is separate and handles the key event that Qt delivers to the widget
// itself.
constexpr int VK_F2 = VK_F1 + 1, VK_F3 = VK_F1 + 2, VK_F4 = VK_F1 + 3, VK_F5 = VK_F1 + 4,
              VK_F9 = VK_F1 + 8, VK_F11 = VK_F1 + 10;

// The loop relies on the four arrow codes being consecutive: left, up, right, down.
bool AnyArrowDown()
{
    for (int vk = VK_LEFT; vk <= VK_DOWN; ++vk)
        if (keystate::IsDown(vk))
            return true;
    return false;
}

} // namespace

// Reads the pointer as it is now, so the point may lie outside the viewport, with negative
// coordinates to the left of it or above it.
POINT CDravinelView::CursorClientPos() const
{
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    return POINT{p.x(), p.y()};
}

// The range includes *pFirst and excludes *pEnd. It covers all frames unless the paper class is 11
// and a side is set. Side 1 then runs from 0 to QueryFrameGroups(1, 2), and side 2 from that same
// value to QueryFrameGroups(1, 4), so neighbouring sides meet without overlap.
void CDravinelView::GetTabRange(int* pFirst, int* pEnd) const
{
    const CDravinelDoc& doc = *m_pDoc;
    *pFirst = 0;
    *pEnd = doc.m_paFrames.GetSize();
    const int side = GetDigits(2, 2, m_iSheetOptions);
    if (GetPaperClass(doc.m_iPaperCode) != 11 || side < 1)
        return;
    *pFirst = side == 1 ? 0 : doc.QueryFrameGroups(1, 2 * side - 2);
    *pEnd = doc.QueryFrameGroups(1, 2 * side);
}

BOOL CDravinelView::HandleKeyDown(int vk, bool shift, bool ctrl)
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const bool alt = keystate::IsDown(VK_MENU);

    // 1. The frames Tab walks through.
    int first = 0, end = 0;
    GetTabRange(&first, &end);

    // 2. Any key but Shift hides the rotation handle (the Shift key's own press holds Shift).
    if (GetDigits(5, 5, m_iMouseState) == 1 && !shift && vk != VK_SHIFT)
        ShowRotationHandle(FALSE);

    // 3. What the pane's mode lets through.
    const int mode = host.GetInputMode();
    switch (FilterKeyForMode(mode, vk, shift, ctrl)) {
    case ModeKeyAction::Pass:
        return FALSE;
    case ModeKeyAction::EndArrangementPick:
        // Both codes are cleared before the button press, so whatever the press runs finds no
        // operation pending. The key itself still goes on, as FALSE is returned.
        m_iPendingOp = 0;
        m_iSplitCode = 0;
        host.PressPaneButton(1011);
        return FALSE;
    case ModeKeyAction::MergeScreenRefusal:
        // Called only for the message the guard may show; its result does not matter here.
        IsCommandBlocked(11);
        return FALSE;
    case ModeKeyAction::GoOn:
        break;
    }

    // 4. While an arrow key is held every key goes to the keyboard nudge; only the arrows
    //    themselves move the frame.
    if (AnyArrowDown()) {
        if (const int code = ArrowNudgeCode(vk))
            host.StepGeometryByKey(code);
        return TRUE;
    }
    // 5. A move still pending is finished first; the key does nothing else.
    if (host.IsPendingMove()) {
        host.FinishPendingMove(TRUE);
        return TRUE;
    }

    // 6. The page's keys.
    const BOOL fontList = host.IsFontListShown();
    // Digit 5 of m_iPreviewIndex is the on flag and digits 1 to 4 hold the position: 10003 means
    // step display is on at position 3.
    const BOOL stepDisplay = !fontList && GetDigits(5, 5, m_iPreviewIndex) == 1;
    const int frames = doc.m_paFrames.GetSize();
    switch (vk) {
    case VK_ESCAPE:
        if (mode == 2 || (mode >= 4 && mode <= 7)) {
            host.PressPaneButton(1011);
            return TRUE;
        }
        if (mode == 3) {
            host.PressPaneButton(1010);
            return TRUE;
        }
        if (GetDigits(1, 5, m_iMouseState) != 0) {
            ShowRotationHandle(FALSE);
            return TRUE;
        }
        break;
    case VK_PRIOR:
        if (stepDisplay) {
            if (GetDigits(1, 4, m_iPreviewIndex) < frames) {
                // Steps the whole packed number, 10003 to 10004. The test against the frame count
                // keeps the position from carrying into the flag digit as long as there are no
                // more than 9999 frames.
                ++m_iPreviewIndex;
                InvalidatePicture();
            }
            return TRUE;
        }
        break;
    case VK_NEXT:
        if (stepDisplay) {
            if (GetDigits(1, 4, m_iPreviewIndex) > m_nBackFrames) {
                --m_iPreviewIndex;
                InvalidatePicture();
            }
            return TRUE;
        }
        break;
    case VK_END:
        if (stepDisplay) {
            // Zero clears the flag digit along with the position, which ends step display.
            m_iPreviewIndex = 0;
            InvalidatePicture();
            return TRUE;
        }
        break;
    case VK_HOME:
        if (shift && !fontList) {
            AfxMessageBox(J("簡易差込モードを開始しました。\n　PageUp で次へ\n　PageDown で前へ\n　END で簡易モード終了"));
            // Starts at the lower limit that PageDown stops at: with m_nBackFrames at 3 this gives
            // 10003.
            m_iPreviewIndex = m_nBackFrames + 10000;
            InvalidatePicture();
            return TRUE;
        }
        break;
    case VK_DELETE: {
        const BOOL selected = HasSelectedFrame();
        if (!selected && m_saSelection.IsEmpty())
            break;
        // A blocked delete still counts as used, so the key triggers nothing else after the
        // guard's message.
        if (IsCommandBlocked(11))
            return TRUE;
        // -1 stands for the selection list, which wins over the current frame when both exist.
        const int target = !m_saSelection.IsEmpty() || !selected ? -1 : doc.m_iCurFrame;
        // The copy has to be written first, while the frames still exist.
        WriteCopyFile(target, TRUE);
        doc.DeleteFrames(target);
        RefreshPropertyPage();
        return TRUE;
    }
    case 'C':
        if (ctrl && (HasSelectedFrame() || !m_saSelection.IsEmpty())) {
            WriteCopyFile(HasSelectedFrame() ? doc.m_iCurFrame : -1, FALSE);
            return TRUE;
        }
        break;
    case 'V':
        if (ctrl) {
            int w = 0, h = 0;
            doc.GetPageExtent(&w, &h);
            BOOL outside = FALSE;
            const POINT at = KeyPastePoint(CursorClientPos(), GetClientRect(), w, h, doc.m_iScale, &outside);
            if (outside)
                m_nPasteMode = 13;
            PasteFrames(at.x, at.y);
            // A paste that stopped early must not leave the next one marked as a command paste.
            m_nPasteMode = 0;
            return TRUE;
        }
        break;
    case 'Z':
        if (ctrl) {
            doc.Undo();
            return TRUE;
        }
        break;
    case 'Y':
        if (ctrl) {
            doc.Redo();
            return TRUE;
        }
        break;
    case VK_F3:
        if (!fontList) {
            host.PressPaneButton(1011);
            return TRUE;
        }
        break;
    case VK_F4:
        // F4 is used up even when the version digit is 0 and no command runs.
        if (GetDigits(1, 1, m_iShownVersion) >= 1)
            RunDiagnosticCommand(CString());
        return TRUE;
    case VK_F5:
        if (!fontList && ctrl) {
            if (!shift)
                CopyAsImage();
            return TRUE;   // Ctrl+Shift+F5 does nothing
        }
        break;
    case VK_F11:
        OptimizeWindow(0);
        return TRUE;
    case VK_F12:
        SaveDocument(TRUE);
        return TRUE;
    case 'F': case 'M': case 'R': case 'W':
        // Shift is tested first, so plain letters never raise the guard's message. When blocked,
        // the key falls through to the frame keys, which do not take it.
        if (shift && !IsCommandBlocked(11)) {
            RunHiddenSetting(vk);
            return TRUE;
        }
        break;
    case 'X':
        if (shift && ctrl && alt && !IsCommandBlocked(11)) {
            // The second button is the default, so Enter alone answers No and keeps the redo
            // history.
            if (AfxMessageBox(J("これは正式なメニューではありません。\n実行しますか。"),
                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
                doc.DropRedoHistory();
                RefreshPropertyPage();
            }
            return TRUE;
        }
        break;
    default:
        break;
    }

    // 7. The frame keys.
    return HandleFrameKey(vk, shift, ctrl, first, end);
}

// FALSE without a selected frame leaves Tab, F2 and F9 to their ordinary handling.
BOOL CDravinelView::HandleFrameKey(int vk, bool shift, bool ctrl, int nFirst, int nEnd)
{
    CDravinelDoc& doc = *m_pDoc;
    if (!HasSelectedFrame())
        return FALSE;
    switch (vk) {
    case VK_TAB: {
        if (GetDigits(1, 5, m_iMouseState) != 0)
            return FALSE;
        if (IsLeftButtonDown() || ctrl) {
            GrabHandleByKey(CursorClientPos());
            return TRUE;
        }
        const int next = NextTabFrame(doc.m_iCurFrame, nFirst, nEnd, shift);
        // A negative or unchanged result keeps the selection, yet Tab is still used, so the focus
        // does not move off the page.
        if (next >= 0 && next != doc.m_iCurFrame) {
            m_iHitFrame = next;
            SelectFrameByKey(next);
        }
        return TRUE;
    }
    case VK_F2:
        if (!doc.GetHost()->IsFontListShown() && doc.GetFrameKind(doc.m_iCurFrame) == 1)
            doc.GetHost()->PressPaneButton(1002);
        return TRUE;
    case VK_F9:
        doc.SetFrameLock(doc.m_bLocked ? FALSE : TRUE);
        return TRUE;
    default:
        return FALSE;
    }
}

void CDravinelView::OnKeyDown(QKeyEvent* event)
{
    // Without a selected frame the page takes no key of its own (no scrolling by key).
    if (!HasSelectedFrame()) {
        // Accepting the event keeps Qt from offering the key to the parent widget.
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CDravinelView::keyPressEvent(QKeyEvent* event)
{
    Guarded([&] { OnKeyDown(event); });
}
