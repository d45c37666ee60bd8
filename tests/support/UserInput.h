// Driving windows in tests as a user does: every click, drag and wheel goes to the top-level window
// at the control's place, and keys to the window with the focus, so Qt hands them to whatever
// really lies there. Before sending, each call checks that a user could reach the control (shown,
// inside its window and its parents, not covered, not behind a modal dialog or an open pop-up,
// enabled) and records a test failure naming the control when not; it then sends nothing.
// Every call gives whether it was sent. Reading a control's state by id stays as it was.
#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QSpinBox>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <Qt>
#include <gtest/gtest.h>

#include <functional>

class QAbstractButton;
class QComboBox;
class QScrollBar;
class QTabBar;
class QTabWidget;
class QWidget;

namespace user {

// --- Queries -----------------------------------------------------------------------------------
// Class, object name, control id and caption: what a failure message calls the control.
QString Describe(const QWidget* w);
// Whether a user can reach `w` at its local point `at` (its centre when omitted); `needEnabled`
// false accepts a disabled control (a click a test expects to change nothing).
::testing::AssertionResult Reachable(QWidget* w, QPoint at, bool needEnabled = true);
::testing::AssertionResult Reachable(QWidget* w, bool needEnabled = true);
// The part of `w` that is not clipped away by its parents and its window, in w's coordinates.
QRect VisiblePart(const QWidget* w);
// The control with the keyboard focus (null when none), and a check on it for EXPECT_TRUE.
QWidget* Focused();
::testing::AssertionResult HasFocus(const QWidget* w);

// --- Mouse -------------------------------------------------------------------------------------
// A click at the centre of `w` (of its box for a check box or radio button) or at its local
// point `at`.
bool Click(QWidget* w, Qt::KeyboardModifiers mods = Qt::NoModifier);
bool Click(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButton button = Qt::LeftButton);
bool RightClick(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier);
bool DoubleClick(QWidget* w, Qt::KeyboardModifiers mods = Qt::NoModifier);
bool DoubleClick(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A click on a control the test expects to be disabled: reachable, but it must not act.
bool ClickDisabled(QWidget* w);
// The pieces of a drag, for tests that look in between; the button stays down from Press to
// Release, and moves while it is down go where the mouse is grabbed, as in real use.
bool Hover(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier);
bool Press(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButton button = Qt::LeftButton);
bool MoveTo(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier);
bool Release(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton);
// Press at `from`, `steps` moves on the straight line, release at `to` (all in w's coordinates).
bool Drag(QWidget* w, QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier,
          int steps = 3, Qt::MouseButton button = Qt::LeftButton);
// Files dragged in from another program (a file manager) and dropped at `at`: the drag enters,
// moves and drops on the widget under the point that takes drops, as the window system delivers
// them, and the drag ends there (nothing the drop posted has run yet). True when the drop was
// accepted.
bool DropFiles(QWidget* w, QPoint at, const QStringList& paths, Qt::KeyboardModifiers mods = Qt::NoModifier);
// One wheel turn of `notches` (positive away from the user, 120 eighths of a degree each).
bool Wheel(QWidget* w, QPoint at, int notches, Qt::KeyboardModifiers mods = Qt::NoModifier);
bool Wheel(QWidget* w, int notches, Qt::KeyboardModifiers mods = Qt::NoModifier);

// --- Controls ----------------------------------------------------------------------------------
// A click on a spin box's up (bUp) or down arrow, `times` times.
bool ClickSpinArrow(QAbstractSpinBox* spin, bool bUp, int times = 1);
// A click on a scroll bar's arrow that moves towards the end (bForward) or the start, `times`
// times; and a drag of its thumb by `pixels` along the bar (positive towards the end).
bool ClickScrollArrow(QScrollBar* bar, bool bForward, int times = 1);
bool DragThumb(QScrollBar* bar, int pixels);
// A check box or radio button clicked on its box, or on its caption (which must not be cut off).
bool ClickBox(QAbstractButton* b);
bool ClickCaption(QAbstractButton* b);
// A drop-down list opened by a click on the box and the row clicked in the pop-up, scrolled
// there by the wheel when it lies further down; the row must be shown and the list must take it.
bool Choose(QComboBox* combo, int row);
bool Choose(QComboBox* combo, const QString& text);
// Opens the drop-down list and leaves it open (for tests that look at the pop-up).
bool OpenList(QComboBox* combo);
// A row of a list or table view clicked on its cell, scrolled into view by the wheel first.
bool ClickRow(QAbstractItemView* view, const QModelIndex& index,
              Qt::KeyboardModifiers mods = Qt::NoModifier);
bool ClickRow(QAbstractItemView* view, int row, int column = 0,
              Qt::KeyboardModifiers mods = Qt::NoModifier);
bool DoubleClickRow(QAbstractItemView* view, const QModelIndex& index);
bool DoubleClickRow(QAbstractItemView* view, int row, int column = 0);
// A tab clicked on its tab.
bool ClickTab(QTabBar* bar, int index);
bool ClickTab(QTabWidget* tabs, int index);

// --- Keys (to the focused control of the active window) ------------------------------------------
bool Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
bool KeyDown(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
bool KeyUp(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Types text: printable ASCII as keys, anything else as the input method commits it.
bool Type(const QString& text);
// Types every character as a key press that carries it, as a keyboard with a kana layout does.
bool TypeKeys(const QString& text);
bool Tab();
bool BackTab();
// Clicks into a text field, selects all of it and types `text` over it.
bool Retype(QWidget* field, const QString& text);

// --- Dialogs -----------------------------------------------------------------------------------
// Answers the next modal dialog to open that `match` takes, as a user does once it shows:
// `answer` runs on it inside the event loop of the click or command that opened it, before that
// returns. A dialog already open when this is called is not the one. Fails when none opens within
// the kit's deadline (waitMs raised to 30 s and scaled, see WaitUntil.h) of the program taking
// events again; one that opens later still gets its answer, so that the test ends. While it
// waits, a dialog nobody answers is closed after the same deadline as a failure.
// (A DialogScript answers several dialogs in order.)
void WhenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> answer,
               int waitMs = 30000);
// The next modal dialog to open, whichever it is.
void WhenModal(std::function<void(QWidget*)> answer, int waitMs = 30000);
// The next modal dialog of class T to open: user::WhenModal<CSaizu>([](CSaizu& dlg) { ... }).
template <class T>
void WhenModal(std::function<void(T&)> answer, int waitMs = 30000)
{
    WhenModal([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
              [answer](QWidget* w) { answer(*qobject_cast<T*>(w)); }, waitMs);
}

} // namespace user
