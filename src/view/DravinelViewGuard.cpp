// The command guard, the update handler of 編集/コピー and 編集/削除, and the focus given back
// to the property page and the input pane after a change.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "platform/core/Prompt.h"
#include "resources/CommandIds.h"
#include "view/CommandGuard.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

BOOL CDravinelView::IsCommandBlocked(int nClass)
{
    IDocumentHost& host = *m_pDoc->GetHost();
    GuardState state;
    state.strCreateCaption = host.GetButtonCaption(1011);
    state.strCopyCaption = host.GetButtonCaption(1010);
    state.bFontList = host.IsFontListShown() ? 1 : 0;
    state.iMode = host.GetInputMode();
    state.nMergeCells = m_pDoc->m_saMergeCells.GetSize();
    state.iPendingOp = m_iPendingOp;
    CString message;
    const BOOL blocked = CheckCommandGuard(state, nClass, &message);
    if (blocked && !message.IsEmpty())
        AfxMessageBox(message, MB_OK);
    return blocked;
}

BOOL CDravinelView::HasSelectedFrame() const
{
    return m_pDoc->m_iCurFrame >= 0 && m_pDoc->m_iCurFrame < m_pDoc->m_paFrames.GetSize();
}

BOOL CDravinelView::IsLeftButtonDown() const
{
    // The application's button state, and the page's own last mouse event (events sent to the
    // page directly do not change the application's state).
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        return TRUE;
    return (m_eventButtons & Qt::LeftButton) ? TRUE : FALSE;
}

void CDravinelView::OnUpdateEditCopyDelete(CCmdUI* pCmdUI)
{
    if (!HasSelectedFrame() && m_saSelection.IsEmpty())
        pCmdUI->Enable(FALSE);
    else
        pCmdUI->Enable(!IsCommandBlocked(0));
}

void CDravinelView::RegisterGuardCommands()
{
    OnUpdate(ID_EDIT_COPY, [this](CCmdUI* ui) { OnUpdateEditCopyDelete(ui); });
    OnUpdate(ID_EDIT_DELETE, [this](CCmdUI* ui) { OnUpdateEditCopyDelete(ui); });
}

void CDravinelView::RestorePanelFocus()
{
    if (IsLeftButtonDown())
        return;
    // The focus passes the active page's own focus control on its way to the pane's sink, as
    // the clicks posted to them did.
    static const int kFocusControl[3] = {1002, 1005, 1000};
    const int page = m_pPages->GetActiveIndex();
    if (page >= 0 && page <= 2) {
        if (QWidget* target = m_pPages->GetPageControl(page, kFocusControl[page]))
            QTimer::singleShot(0, target, [target] { target->setFocus(Qt::OtherFocusReason); });
    }
    // The sink's click also ends the pane's pending move.
    m_pDoc->GetHost()->ClickFocusButton();
}
