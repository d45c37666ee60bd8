/*
 * Connects actions to handler tables. A triggered action calls Execute, which offers the id to the
 * targets of the route until one takes it, then refreshes all actions and reports the command. A
 * refresh wraps each action in a CCmdUI and offers it to the targets' update handlers in the same
 * order. The route is asked anew each time, so it can follow a change of the active target.
 */
#include "platform/gui/Commands.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"

#include <QAction>
#include <QMenu>

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pAction)
        m_pAction->setEnabled(bOn != FALSE);
}

void CCmdUI::SetCheck(int nCheck)
{
    if (!m_pAction)
        return;
    // QAction ignores setChecked while it is not checkable, so this must come first.
    m_pAction->setCheckable(true);
    m_pAction->setChecked(nCheck != 0);
}

void CCmdUI::SetText(const CString& text)
{
    if (m_pAction)
        m_pAction->setText(ToQString(text));
}

bool CCmdTarget::HasCommand(UINT nID) const
{
    if (m_handlers.count(nID))
        return true;
    for (const Range& r : m_ranges)
        if (nID >= r.first && nID <= r.last)
            return true;
    return false;
}

// A handler for the exact id wins over a range. Ranges include both ends, and where they overlap
// the one registered first runs.
bool CCmdTarget::DispatchCommand(UINT nID)
{
    auto it = m_handlers.find(nID);
    if (it != m_handlers.end()) {
        it->second();
        return true;
    }
    for (const Range& r : m_ranges) {
        if (nID >= r.first && nID <= r.last) {
            r.handler(nID);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::DispatchUpdate(CCmdUI* pCmdUI)
{
    auto it = m_updates.find(pCmdUI->m_nID);
    if (it != m_updates.end()) {
        it->second(pCmdUI);
        return true;
    }
    for (const UpdateRange& r : m_updateRanges) {
        if (pCmdUI->m_nID >= r.first && pCmdUI->m_nID <= r.last) {
            r.handler(pCmdUI);
            return true;
        }
    }
    return false;
}

QAction* CommandRouter::Action(UINT nID, const char* caption)
{
    auto it = m_actions.find(nID);
    if (it != m_actions.end()) {
        if (caption)
            it->second->setText(QString::fromUtf8(caption));
        return it->second;
    }
    auto* action = new QAction(caption ? QString::fromUtf8(caption) : QString::number(nID), this);
    // UpdateMenu reads the id back from here.
    action->setData(nID);
    connect(action, &QAction::triggered, this, [this, nID] {
        Guarded([&] { Execute(nID); });
    });
    m_actions[nID] = action;
    return action;
}

bool CommandRouter::Execute(UINT nID)
{
    bool handled = false;
    for (CCmdTarget* t : Targets()) {
        if (t && t->DispatchCommand(nID)) {
            handled = true;
            break;
        }
    }
    // Refreshed before the signal, so its receivers find the actions in their new state.
    UpdateAll();
    if (handled)
        emit commandExecuted(nID);
    return handled;
}

void CommandRouter::UpdateAction(UINT nID)
{
    auto it = m_actions.find(nID);
    if (it == m_actions.end())
        return;
    CCmdUI ui(nID, it->second);
    const std::vector<CCmdTarget*> targets = Targets();
    // The first target with an update handler decides alone; the default below is then skipped,
    // even if the handler never called Enable.
    for (CCmdTarget* t : targets)
        if (t && t->DispatchUpdate(&ui))
            return;
    bool handled = false;
    for (CCmdTarget* t : targets)
        handled = handled || (t && t->HasCommand(nID));
    it->second->setEnabled(handled);
}

void CommandRouter::UpdateAll()
{
    for (const auto& entry : m_actions)
        UpdateAction(entry.first);
}

void CommandRouter::UpdateMenu(QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        bool ok = false;
        const UINT id = a->data().toUInt(&ok);
        // A foreign action may carry a number as its data, so the pointer must match too. The
        // count comes first because m_actions[id] would insert a null action for an unknown id.
        if (ok && m_actions.count(id) && m_actions[id] == a)
            UpdateAction(id);
    }
}

void CommandRouter::WatchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        Guarded([&] { UpdateMenu(menu); });
    });
}
