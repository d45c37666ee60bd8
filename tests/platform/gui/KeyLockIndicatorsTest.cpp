// The CAP, NUM and SCRL indicators: hidden where the lock states cannot be read (offscreen),
// and on an X server (this test runs once more under a virtual X display) they follow the
// locks as the server sets them.
#include "platform/gui/KeyLockIndicators.h"
#include "support/ActiveWindow.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

Display* X11Display()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

QStringList Texts(const KeyLockIndicators& k)
{
    QStringList out;
    for (int i = 0; i < 3; ++i)
        out << (k.Indicator(i)->isVisible() ? k.Indicator(i)->text() : QString("hidden"));
    return out;
}

TEST(KeyLockIndicators, HiddenWhereTheStatesCannotBeRead)
{
    if (X11Display())
        GTEST_SKIP() << "an X server is there";
    KeyLockStates states;
    EXPECT_FALSE(ReadKeyLockStates(&states));
    QStatusBar bar;
    KeyLockIndicators locks(&bar);
    bar.show();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(locks.Indicator(i), nullptr);
        EXPECT_FALSE(locks.Indicator(i)->isVisible()) << i;
    }
}

TEST(KeyLockIndicators, FollowTheLocksOfTheXServer)
{
    Display* d = X11Display();
    if (!d)
        GTEST_SKIP() << "no X server";
    // Caps Lock is the core Lock modifier; Num Lock the modifier the keymap gives it.
    const unsigned numMask = XkbKeysymToModifiers(d, XK_Num_Lock);
    ASSERT_NE(numMask, 0u);
    XkbLockModifiers(d, XkbUseCoreKbd, LockMask | numMask, 0);
    XSync(d, False);

    QStatusBar bar;
    KeyLockIndicators locks(&bar);
    bar.show();
    ASSERT_TRUE(testwait::WindowExposed(&bar));
    EXPECT_EQ(Texts(locks), QStringList({"", "", ""}));

    XkbLockModifiers(d, XkbUseCoreKbd, LockMask, LockMask);
    XSync(d, False);
    locks.Refresh();
    EXPECT_EQ(Texts(locks), QStringList({"CAP", "", ""}));

    XkbLockModifiers(d, XkbUseCoreKbd, LockMask | numMask, numMask);
    XSync(d, False);
    locks.Refresh();
    EXPECT_EQ(Texts(locks), QStringList({"", "NUM", ""}));

    // A key press in the application reads them again by itself.
    XkbLockModifiers(d, XkbUseCoreKbd, numMask, 0);
    XSync(d, False);
    MakeActive(&bar);
    EXPECT_TRUE(user::Key(Qt::Key_A));
    testwait::WaitUntil([&] { return Texts(locks) == QStringList({"", "", ""}); });
    EXPECT_EQ(Texts(locks), QStringList({"", "", ""}));
}

} // namespace
