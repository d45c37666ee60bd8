// Running a command as a user does: through the window's menu bar (a click on the menu's title,
// then on each item of the way down, as they are shown), else its toolbar button, else its
// shortcut key. The kit's checks apply to every click; the command must be enabled where the
// user meets it.
#pragma once

#include <gtest/gtest.h>

class QAction;
class QMainWindow;

namespace user {

// The menu item, toolbar button or shortcut of `action` in `window`, in that order of preference.
::testing::AssertionResult ChooseCommand(QMainWindow* window, QAction* action);

} // namespace user
