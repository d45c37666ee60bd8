// The idle update of the commands: once the user's input has been handled and the event loop is
// idle again, every command's update handler runs, so the toolbar shows what the menus show.
#pragma once

#include <QObject>

class CommandRouter;

class IdleCommandUpdate : public QObject {
public:
    explicit IdleCommandUpdate(CommandRouter* pRouter, QObject* parent = nullptr);
    ~IdleCommandUpdate() override;

    // Watches the application's input from now on.
    void Install();
    // Asks for one update when the loop is next idle; repeated requests before then join.
    void Schedule();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommandRouter* m_pRouter;
    bool m_bPending = false;
    bool m_bInstalled = false;
};
