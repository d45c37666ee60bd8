/*
 * Sends menu commands along a route of targets and refreshes the state of their actions. The
 * router asks the route function for the targets, runs the handler of the first one that has the
 * id, and takes enabled state, check mark and text from update handlers.
 */
#include "platform/gui/Commands.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

TEST(Commands, RouteGoesToTheFirstTargetWithAHandler)
{
    CCmdTarget view, frame, app;
    std::vector<std::string> calls;
    view.OnCommand(100, [&] { calls.push_back("view100"); });
    frame.OnCommand(100, [&] { calls.push_back("frame100"); });
    frame.OnCommand(200, [&] { calls.push_back("frame200"); });
    // A range handler is given the id that was triggered, which is how 305 becomes "app305".
    app.OnCommandRange(300, 310, [&](UINT id) { calls.push_back("app" + std::to_string(id)); });

    CommandRouter router;
    router.SetRoute([&] { return std::vector<CCmdTarget*>{&view, &frame, &app}; });
    router.Action(100)->trigger();
    router.Action(200)->trigger();
    router.Action(305)->trigger();
    // No target handles 999, so Execute returns false and calls gains no entry.
    EXPECT_FALSE(router.Execute(999));
    EXPECT_EQ(calls, (std::vector<std::string>{"view100", "frame200", "app305"}));
}

TEST(Commands, UpdateHandlersSetStateAndUnhandledIdsAreDisabled)
{
    CCmdTarget view;
    bool enabled = false;
    view.OnCommand(1, [] {});
    view.OnCommand(2, [] {});
    // The handler holds enabled by reference, so a later refresh sees the changed value.
    view.OnUpdate(2, [&](CCmdUI* ui) {
        ui->Enable(enabled);
        ui->SetCheck(1);
        ui->SetText(J("元に戻す"));
    });
    CommandRouter router;
    router.SetRoute([&] { return std::vector<CCmdTarget*>{&view}; });
    QAction* plain = router.Action(1, "A");
    QAction* updated = router.Action(2, "B");
    QAction* orphan = router.Action(3, "C");
    QMenu menu;
    menu.addAction(plain);
    menu.addAction(updated);
    menu.addAction(orphan);
    // An id with a command handler but no update handler stays enabled, like 1; id 3 has neither
    // and is greyed out.
    router.UpdateMenu(&menu);
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_FALSE(updated->isEnabled());
    EXPECT_TRUE(updated->isChecked());
    EXPECT_EQ(updated->text(), QString::fromUtf8("元に戻す"));
    EXPECT_FALSE(orphan->isEnabled());
    enabled = true;
    router.Execute(1); // every command refreshes the states
    EXPECT_TRUE(updated->isEnabled());
}

} // namespace
