// The page's right button: a right press during a left drag grabs a handle, a right click
// selects the frame under the pointer and opens pop-up menu 136 on the release; and the left
// double click, which opens a text frame's text or starts the selection by range.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "resources/MenuResource.h"
#include "view/MouseEditMachine.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

#include <cstdlib>

#include <map>

namespace {

bool LeftDown()
{
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

const char kChooseTextFrame[] = "文字枠を選択してから実行して下さい。\n文字枠はどれでもかまいません。";

} // namespace

// A press during a pending move only finishes that move. Otherwise the left button decides: while
// it is down the press may grab a handle, and without it the press only prepares for the release,
// where the selection is made.
void CDravinelView::OnRButtonDown(int x, int y)
{
    IDocumentHost& host = *m_pDoc->GetHost();
    CMouseEditMachine& mouse = *m_pMouse;
    if (host.IsPendingMove()) {
        host.FinishPendingMove(TRUE);
        return;
    }
    m_ptMenu = POINT{x, y};
    m_bMenuOpen = 0;
    const bool left = LeftDown() || (m_eventButtons & Qt::LeftButton);
    // OnContextMenu reads this flag and opens no menu after a press made with the left button
    // down; the next right press without it clears the flag.
    mouse.m_bRightAtPress = left ? 1 : 0;
    if (left) {
        if (mouse.m_bLeftDuringMenu || IsCommandBlocked(0))
            return;
        if (GetDigits(1, 5, m_iMouseState) == 0) {
            // Digits 6 to 9 hold the pressed frame's index plus one, so 13 means frame 12 and 0
            // gives -1, no frame.
            const int pressed = GetDigits(6, 9, m_iMouseState) - 1;
            if (pressed >= 0 && pressed < m_pDoc->m_paFrames.GetSize() && m_pDoc->GetFrameKind(pressed) == 3
                && m_pDoc->m_iCurFrame < 0) {
                // With nothing selected, a pressed frame of kind 3 is selected first, so that
                // GrabHandleAt below has a current frame to work on.
                m_iHitFrame = pressed;
                SelectFrameAtPoint(TRUE, FALSE, x, y);
            }
            // The left drag may have moved up to 5 pixels on each axis: from 100 to 105 still
            // grabs a handle, 106 does not.
            if (std::abs(x - m_ptDragStart.x) <= 5 && std::abs(y - m_ptDragStart.y) <= 5)
                GrabHandleAt(x, y);
        }
        return;
    }
    if (GetDigits(1, 5, m_iMouseState) == 0) {
        if (m_bDragging)
            return;
        mouse.m_bSkipNextDown = 0;
    }
    // Digits 1 to 4 hold a frame index plus one and digit 5 is 1 while the rotation handle shows.
    // The handle is taken away when the pointer is over another frame than that one.
    const int rotated = GetDigits(1, 4, m_iMouseState) - 1;
    if (GetDigits(5, 5, m_iMouseState) == 1 && rotated != m_iHitFrame)
        ShowRotationHandle(FALSE);
}

// The tests run in order: a rotation state in digits 1 to 5 or a handle grab ends the release
// without selecting, and m_bDragging, kept while the left button is down, also skips the
// selection.
void CDravinelView::OnRButtonUp(int x, int y)
{
    CMouseEditMachine& mouse = *m_pMouse;
    if (!LeftDown())
        m_bDragging = 0;
    if (GetDigits(1, 5, m_iMouseState) != 0)
        return;
    if (mouse.m_bHandleGrab) {
        mouse.m_bHandleGrab = 0;
        return;
    }
    if (!m_bDragging) {
        // The pointer test names the frame under the release point first.
        m_ptDragCur = POINT{x, y};
        OnSetCursor();
        SelectFrameAtPoint(FALSE, TRUE, x, y);
        // A right click selects; it starts no drag of its own.
        if (m_bDragging)
            CancelMouseDrag();
        m_bDragging = 0;
    }
}

// Runs the menu modally, carries out the chosen command and returns its id; 0 means that the menu
// was refused or closed without a choice.
UINT CDravinelView::OnContextMenu(int x, int y)
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    CMouseEditMachine& mouse = *m_pMouse;
    // A button captioned キャンセル marks a mode in progress, such as the area drag started by
    // CopyAsImage, and no menu opens over it.
    if (host.GetInputMode() == 11 || host.GetButtonCaption(1011) == J("キャンセル")
        || host.GetButtonCaption(1010) == J("キャンセル") || mouse.m_bRightAtPress)
        return 0;
    // These are screen coordinates, as menu.exec() takes them; users of m_ptMenu map them back to
    // the viewport.
    m_ptMenu = POINT{x, y};
    m_bMenuOpen = 1;
    // Only a chosen command resets these two flags here. After a menu closed without a choice they
    // stay set, and m_bLeftDuringMenu then stops a right press during a left drag in
    // OnRButtonDown.
    mouse.m_bSkipNextDown = 1;
    mouse.m_bLeftDuringMenu = 1;

    QMenu menu(this);
    menu.setObjectName("menu136");
    UINT chosenId = 0;
    std::map<UINT, QAction*> items;
    QMenu* current = &menu;
    // An entry with a caption but no id opens a submenu that takes the following entries until one
    // of depth 0 returns to the top level; an entry with neither is a separator.
    for (const MenuEntry& e : Menu136()) {
        if (e.depth == 0)
            current = &menu;
        if (!e.id && e.caption) {
            current = menu.addMenu(QString::fromUtf8(e.caption));
            continue;
        }
        if (!e.id) {
            current->addSeparator();
            continue;
        }
        QAction* a = current->addAction(QString::fromUtf8(e.caption));
        a->setData(e.id);
        items[e.id] = a;
        // However the item is chosen (a click, a key, a script), its command is the answer.
        connect(a, &QAction::triggered, &menu, [&chosenId, id = e.id] { chosenId = id; });
    }
    // Each id passed to grey or check must be in Menu136(): items[id] makes a null entry for an
    // unknown id, and the call through it would crash.
    auto grey = [&](std::initializer_list<UINT> ids) {
        for (UINT id : ids)
            items[id]->setEnabled(false);
    };
    auto check = [&](UINT id, bool on) {
        items[id]->setCheckable(true);
        items[id]->setChecked(on);
    };
    const bool fontList = host.IsFontListShown();
    check(32814, doc.m_bNoLayoutRange != 0);
    check(32810, fontList);
    const int count = doc.m_paFrames.GetSize();
    const int cur = doc.m_iCurFrame;
    if (fontList) {
        // While the font list is shown only its own item stays enabled, so that the list can be
        // closed again from here.
        for (auto& item : items)
            if (item.first != 32810)
                item.second->setEnabled(false);
    } else if (cur < 0 || cur >= count) {
        const bool band = !m_rcSelection.IsRectEmpty();
        if (band)
            grey({32805, 32876});
        if (doc.CountFramesOfKind(1) == 0)
            grey({33036});
        if (m_saSelection.IsEmpty() && !band)
            grey({32875, 32877});
        grey({33035, 32806, 32807, 32808, 32809, 32957, 32810, 32811, 32812, 32813});
    } else {
        // m_nBackFrames splits the order into two runs, and a frame at the end of its run cannot
        // move further. With 3 back frames of 8, frames 2 and 7 lose the first pair of items,
        // frames 0 and 3 the second.
        if (cur == count - 1 || cur == m_nBackFrames - 1)
            grey({32806, 32807});
        if (cur == 0 || cur == m_nBackFrames)
            grey({32808, 32809});
        const int kind = doc.GetFrameKind(cur);
        if (kind != 1)
            grey({33035, 32811, 32810});
        check(32811, doc.m_bWithMargins != 0);
        check(32812, doc.m_bLocked != 0);
        check(32813, doc.m_bNoPrint != 0);
    }
    if (count < 2)
        grey({33030});
    if (m_iTempRange > 0)
        grey({32814});

    m_pOpenMenu = &menu;
    QAction* chosen = menu.exec(QPoint(x, y));
    // The menu is a local object, so the pointer must not outlive exec().
    m_pOpenMenu = nullptr;
    // Cleared before the command runs, so an InsertImageFrame reached from it does not take the
    // menu's point but the paste mode's or the cursor's.
    m_bMenuOpen = 0;
    const UINT id = chosenId ? chosenId : chosen ? chosen->data().toUInt() : 0;
    if (id) {
        mouse.m_bSkipNextDown = 0;
        mouse.m_bLeftDuringMenu = 0;
        RunContextCommand(id);
    }
    return id;
}

// Many items only press the matching pane button through m_onPaneButton and do nothing while no
// handler is set. The selection is tested again here, independently of the greyed items.
void CDravinelView::RunContextCommand(UINT nId)
{
    CDravinelDoc& doc = *m_pDoc;
    auto button = [this](int id) {
        if (m_onPaneButton)
            m_onPaneButton(id);
    };
    const bool selected = HasSelectedFrame();
    const bool text = selected && doc.GetFrameKind(doc.m_iCurFrame) == 1;
    switch (nId) {
    case 32805: button(1011); break;
    case 33035:
        if (text)
            button(1002);
        else
            AfxMessageBox(J(kChooseTextFrame));
        break;
    case 32875: OnEditCopy(); break;
    case 32876: {
        // Mode 13 makes InsertImageFrame use its fixed page position; it is reset afterwards so
        // that later pastes follow the pointer again.
        m_nPasteMode = 13;
        const QPoint client = viewport()->mapFromGlobal(QPoint(m_ptMenu.x, m_ptMenu.y));
        PasteFrames(client.x(), client.y());
        m_nPasteMode = 0;
        break;
    }
    case 32877:
        if (!m_saSelection.IsEmpty() || selected) {
            // Picked frames come before the current one: -1 stands for the whole pick, otherwise
            // the current frame's index is used. The copy is written before the deletion, while
            // the frames still exist.
            const int target = m_saSelection.IsEmpty() ? doc.m_iCurFrame : -1;
            WriteCopyFile(target, TRUE);
            doc.DeleteFrames(target);
            RefreshPropertyPage();
        }
        break;
    case 33116: button(1035); break;
    case 33030: OnEditMultiSelect(); break;
    case 33036:
        if (text) {
            AfxMessageBox(J("文字を入力したら\n「doraz置換」のボタンにチェックを入れてください。"));
            button(1002);
        } else {
            AfxMessageBox(J(kChooseTextFrame));
        }
        break;
    case 32806: button(1016); break;
    case 32807: button(1017); break;
    case 32808: button(1018); break;
    case 32809: button(1019); break;
    case 32957:
        if (selected)
            doc.MoveFrameOrder(5, doc.m_iCurFrame);
        break;
    case 33137: doc.MoveFrameOrder(6, -1); break;
    case 32810:
        PropertyPages()->SetActivePage(0);
        // The item works as a switch: button 1008 if the font list is shown, button 1 if it is
        // not.
        button(doc.GetHost()->IsFontListShown() ? 1008 : 1);
        break;
    case 32811:
        if (selected)
            doc.SetFrameFlag(11, !doc.m_bWithMargins);
        break;
    case 32812:
        if (selected)
            doc.SetFrameLock(!doc.m_bLocked);
        break;
    case 32813: ToggleExcludeFromPrint(); break;
    case 32814: SetWholePaperLayout(0, doc.m_bNoLayoutRange ? FALSE : TRUE); break;
    default: break;
    }
}

// Refreshes the hit frame from the click point first. A double click on a frame opens its text
// only if it is the selected text frame and nothing blocks it; on empty page it starts the
// selection by range.
void CDravinelView::OnLButtonDblClk(int x, int y)
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    CMouseEditMachine& mouse = *m_pMouse;
    if (host.GetInputMode() == 5 || doc.m_bRangePick)
        return;
    m_ptDragCur = POINT{x, y};
    OnSetCursor();
    if (m_iHitFrame >= 0 || mouse.m_bSkipNextDown) {
        const bool rightUp = (QGuiApplication::mouseButtons() & Qt::RightButton) == 0;
        if (rightUp && GetDigits(1, 5, m_iMouseState) == 0 && m_iHitFrame == doc.m_iCurFrame && !mouse.m_bSkipNextDown
            && !IsCommandBlocked(11) && !doc.m_bRangePick && host.GetButtonCaption(1010) != J("キャンセル")
            && HasSelectedFrame() && doc.GetFrameKind(doc.m_iCurFrame) == 1 && m_onPaneButton)
            m_onPaneButton(1002);
        // Leaves even when no text was opened, so a double click on a frame never falls through to
        // the range selection.
        return;
    }
    // A range selection needs at least two frames, the same limit that greys item 33030 in the
    // menu.
    if (doc.m_paFrames.GetSize() >= 2) {
        OnEditMultiSelect();
        m_iPickDrag = 2;
    }
}

void CDravinelView::mouseDoubleClickEvent(QMouseEvent* event)
{
    TakeEventState(event);
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    Guarded([&] { OnLButtonDblClk(p.x(), p.y()); });
}

void CDravinelView::ToggleExcludeFromPrint()
{
    // The selected frame's own print-exclusion flag (61 text, 62 image, 63 arrow), one step.
    if (!HasSelectedFrame())
        return;
    CDravinelDoc& doc = *m_pDoc;
    // The one-time notice of printing or excluding; closed with anything but OK, nothing changes.
    if (doc.GetHost()->ShowNoticeOnce(doc.m_bNoPrint ? 1017 : 1016)) {
        // The flag has not changed, so the property page is refreshed to match the document again.
        RefreshPropertyPage();
        return;
    }
    doc.SetFrameFlag(60 + doc.GetFrameKind(doc.m_iCurFrame), doc.m_bNoPrint ? FALSE : TRUE);
}
