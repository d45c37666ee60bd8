// Commands: every command id of the menus, toolbars and accelerators is one QAction. A triggered
// action goes along the route (the active view, the main frame, the application) to the first
// target with a handler for the id; update handlers set enabled, checked and text before a menu
// shows and after every command. An id that no target handles is disabled.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;

// What an update handler changes on its command's action.
class CCmdUI {
public:
    explicit CCmdUI(UINT nID, QAction* action = nullptr) : m_nID(nID), m_pAction(action) {}
    void Enable(BOOL bOn = TRUE);
    void SetCheck(int nCheck = 1);
    void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
    void SetText(const CString& text);
    UINT m_nID;
    QAction* m_pAction;
};

// A receiver of commands with its own handler table.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(UINT)>;
    using UpdateHandler = std::function<void(CCmdUI*)>;

    void OnCommand(UINT nID, Handler h) { m_handlers[nID] = std::move(h); }
    void OnCommandRange(UINT nFirst, UINT nLast, RangeHandler h) { m_ranges.push_back({nFirst, nLast, std::move(h)}); }
    void OnUpdate(UINT nID, UpdateHandler h) { m_updates[nID] = std::move(h); }
    void OnUpdateRange(UINT nFirst, UINT nLast, UpdateHandler h) { m_updateRanges.push_back({nFirst, nLast, std::move(h)}); }

    bool HasCommand(UINT nID) const;
    // Runs the handler of nID; false when this target has none.
    bool DispatchCommand(UINT nID);
    // Runs the update handler of nID; false when this target has none.
    bool DispatchUpdate(CCmdUI* pCmdUI);

private:
    struct Range { UINT first, last; RangeHandler handler; };
    struct UpdateRange { UINT first, last; UpdateHandler handler; };
    std::map<UINT, Handler> m_handlers;
    std::vector<Range> m_ranges;
    std::map<UINT, UpdateHandler> m_updates;
    std::vector<UpdateRange> m_updateRanges;
};

class CommandRouter : public QObject {
    Q_OBJECT
public:
    using Route = std::function<std::vector<CCmdTarget*>()>;

    explicit CommandRouter(QObject* parent = nullptr) : QObject(parent) {}

    // The targets asked, in order, for each command.
    void SetRoute(Route route) { m_route = std::move(route); }

    // The one action of nID, made on first use with its caption (UTF-8, "&" marks the mnemonic).
    QAction* Action(UINT nID, const char* caption = nullptr);
    bool HasAction(UINT nID) const { return m_actions.count(nID) != 0; }

    // Sends nID along the route; false when no target handled it.
    bool Execute(UINT nID);
    // Runs the update handlers of every action, or of the actions of one menu.
    void UpdateAll();
    void UpdateMenu(QMenu* menu);
    void UpdateAction(UINT nID);

    // Refreshes a menu's actions each time it opens.
    void WatchMenu(QMenu* menu);

signals:
    void commandExecuted(unsigned int nID);

private:
    std::vector<CCmdTarget*> Targets() const { return m_route ? m_route() : std::vector<CCmdTarget*>(); }
    std::map<UINT, QAction*> m_actions;
    Route m_route;
};
