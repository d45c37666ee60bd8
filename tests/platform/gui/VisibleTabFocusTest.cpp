// Tab and Shift+Tab pass by the controls a window has put out of sight (no size, or moved outside
// their parent) and the ones a dialog parked, and stop again on them once they are placed.
#include "platform/gui/DialogBuilder.h"
#include "platform/gui/VisibleTabFocus.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(VisibleTabFocus, TabPassesControlsOutOfSightBothWays)
{
    VisibleTabFocus filter;
    filter.Install();
    QDialog dlg;
    dlg.resize(300, 200);
    auto* first = new QLineEdit(&dlg);
    auto* none = new QLineEdit(&dlg);     // no size
    auto* outside = new QLineEdit(&dlg);  // beyond the dialog's right edge
    auto* last = new QLineEdit(&dlg);
    first->setGeometry(10, 10, 100, 24);
    none->setGeometry(10, 40, 0, 0);
    outside->setGeometry(500, 70, 100, 24);
    last->setGeometry(10, 100, 100, 24);
    dlg.show();
    ASSERT_TRUE(testwait::WindowExposed(&dlg));
    first->setFocus();
    user::Tab();
    EXPECT_TRUE(user::HasFocus(last));
    user::BackTab();
    EXPECT_TRUE(user::HasFocus(first));
    // Placed where a user sees it, the control takes its turn again.
    outside->move(10, 70);
    user::Tab();
    EXPECT_TRUE(user::HasFocus(outside));
    // The program itself may still hand the focus to a control out of sight.
    none->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(none->hasFocus());
}

TEST(VisibleTabFocus, ParkedDialogControlsAreNoTabStopUntilPlaced)
{
    QDialog dlg;
    DialogBuilder b(&dlg, 96);
    b.Build({{1001, ControlClass::Edit, "", 10, 10, 100, 24},
             {1002, ControlClass::Edit, "", 10, 40, 100, 24},
             {1003, ControlClass::Edit, "", 10, 70, 100, 24}});
    dlg.resize(300, 200);
    b.Park(1002);
    b.Park(1002);   // twice: the control's own policy is still the one given back
    dlg.show();
    ASSERT_TRUE(testwait::WindowExposed(&dlg));
    b.Control(1001)->setFocus();
    user::Tab();
    EXPECT_TRUE(user::HasFocus(b.Control(1003)));
    b.Place(1002, 10, 40, 100, 24);
    EXPECT_EQ(b.Control(1002)->focusPolicy(), Qt::StrongFocus);
    user::BackTab();
    EXPECT_TRUE(user::HasFocus(b.Control(1002)));
}

} // namespace
