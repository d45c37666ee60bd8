// Test input sent where a user's input goes: mouse events to the top-level window at the control's
// place (through the window system entry, so Qt itself finds the widget under the point, honours
// modal dialogs, pop-ups and the mouse grab), keys to the window holding the focus.
#include "support/UserInput.h"

#include "support/DialogScript.h"
#include "support/WaitUntil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <string>
#include <utility>

namespace user {

namespace {

// The words a reader of a failure message would recognise the control by. Widgets of other kinds
// give an empty string, and Describe then leaves the caption out.
QString Caption(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (w->isWindow())
        return w->windowTitle();
    return QString();
}

::testing::AssertionResult Refuse(const QWidget* w, const QString& why)
{
    return ::testing::AssertionFailure() << "a user cannot reach " << Describe(w).toStdString() << ": "
                                         << why.toStdString();
}

QString Where(QPoint p) { return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()); }

// The first widget from w upwards that is hidden, or null.
const QWidget* HiddenAncestor(const QWidget* w)
{
    // isHidden finds a widget that was hidden or never shown, the attribute one that is not on
    // screen although nothing hid it. The walk stops at the window, so the state of the window
    // owning a dialog does not count.
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->isHidden() || !p->testAttribute(Qt::WA_WState_Visible))
            return p;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// Qt marks the children of a disabled widget as disabled too, so the walk keeps the last marked
// widget it meets. For a button in a disabled group box of an enabled dialog both carry the mark,
// and the group box is returned as the cause. Without any marked widget the answer is w itself.
const QWidget* DisabledAncestor(const QWidget* w)
{
    const QWidget* found = nullptr;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->testAttribute(Qt::WA_Disabled) && p->isEnabled())
            break;
        if (p->testAttribute(Qt::WA_Disabled))
            found = p;
        if (p->isWindow())
            break;
    }
    return found ? found : w;
}

// Whether a click into `window` goes through while a modal dialog is up: only into that dialog
// and the windows it owns (its pop-ups, its own dialogs).
bool InsideModal(const QWidget* window, const QWidget* modal)
{
    // parentWidget crosses from a window to its owner, so a message box opened by the modal dialog
    // counts as inside it. Reachable also uses this to tell whether a window in front belongs to
    // the one being aimed at.
    for (const QWidget* p = window; p; p = p->parentWidget())
        if (p == modal)
            return true;
    return false;
}

// Passes a success through silently and records a failure in the running test. Callers can
// therefore write `if (!Fail(check)) return false`, or return Fail(Refuse(...)) to report and give
// false in one step.
bool Fail(const ::testing::AssertionResult& r)
{
    if (!r)
        ADD_FAILURE() << r.message();
    return bool(r);
}

// For faults found without a reach check; the result is false so that callers can return it
// directly.
bool Fail(const QWidget* w, const QString& why)
{
    ADD_FAILURE() << Describe(w).toStdString() << ": " << why.toStdString();
    return false;
}

// --- the window system entry --------------------------------------------------------------------

// Delivered at once; `process` then runs what the event posted. A click runs nothing between
// its press and release, as QTest's click does, so that a timer a test set to answer the dialog
// the click opens fires inside that dialog.
void Send(QWindow* win, QPoint at, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers mods,
          bool process = true)
{
    using QTestPrivate::qtestMouseButtons;
    // QTest's own record of the buttons held, kept across calls. A press is entered before it is
    // sent and a release taken out before it is sent, so the event carries the state after the
    // change. MoveTo, Release and Wheel read the same record.
    if (type == QEvent::MouseButtonPress)
        qtestMouseButtons.setFlag(button, true);
    else if (type == QEvent::MouseButtonRelease)
        qtestMouseButtons.setFlag(button, false);
    // Qt tells a double click from two single ones by these timestamps, so time moves by one
    // millisecond for each event and jumps only where a click sequence ends.
    QTest::lastMouseTimestamp += 1;
    // Handling the event may destroy the window, for example when the click closes a dialog.
    QPointer<QWindow> guard(win);
    QCursor::setPos(win->mapToGlobal(at));   // the pointer is where the mouse is
    qt_handleMouseEvent(win, at, win->mapToGlobal(at), qtestMouseButtons,
                        type == QEvent::MouseMove ? Qt::NoButton : button, type, mods, QTest::lastMouseTimestamp);
    if (process && guard)
        QCoreApplication::processEvents();
}

// A press into a window that is not the active one makes it active first, as the window manager
// does; done at once, so that nothing else the event loop holds runs before the click.
void Activate(QWidget* top)
{
    // While a pop-up is open the activation is left as it is, since the pop-up takes the input.
    if (QApplication::activePopupWidget() || top->isActiveWindow())
        return;
    // activateWindow only asks the platform for the activation. The deprecated call below sets it
    // within Qt at once, which the click or key that follows depends on.
    top->activateWindow();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(top);
    QT_WARNING_POP
}

// The window and window point of `w`'s local `at`, checked for a user's reach.
bool Aim(QWidget* w, QPoint at, bool needEnabled, QWindow** win, QPoint* windowAt)
{
    // The outputs are set only on success. Reachable has then already made sure that the window
    // has a handle, so callers use *win without a null check.
    if (!Fail(Reachable(w, at, needEnabled)))
        return false;
    QWidget* top = w->window();
    *win = top->windowHandle();
    *windowAt = w->mapTo(top, at);
    return true;
}

// The common path of single, double, right and disabled clicks: check the reach, activate the
// window, move the pointer there, then press and release. The result tells whether the click could
// be sent, not what it did, so a click that destroys its window still gives true.
bool ClickAt(QWidget* w, QPoint at, Qt::KeyboardModifiers mods, Qt::MouseButton button, bool needEnabled,
             bool twice)
{
    QWindow* win;
    QPoint p;
    if (!Aim(w, at, needEnabled, &win, &p))
        return false;
    Activate(w->window());
    QPointer<QWindow> guard(win);
    Send(win, p, QEvent::MouseMove, Qt::NoButton, mods, false);
    // A double click is press, release, press, release at the same point. Events are processed
    // only after the last release, i = 0 for a single click and i = 1 for a double one. If the
    // window goes away in between, the rest is dropped.
    for (int i = 0; i < (twice ? 2 : 1) && guard; ++i) {
        Send(win, p, QEvent::MouseButtonPress, button, mods, false);
        if (guard)
            Send(win, p, QEvent::MouseButtonRelease, button, mods, i == (twice ? 1 : 0));
    }
    // The two presses of a double click lie 2 ms apart on this clock. Without the jump, two
    // separate calls on the same spot would be just as close and Qt would join them into a double
    // click.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;   // the next click is a new one
    return true;
}

// Keys go to the active window; a modal dialog, once open, is the one the window manager makes
// active, whatever the offscreen platform has got round to.
QWindow* KeyWindow()
{
    // The order follows who takes the keyboard: an open pop-up, then a modal dialog, then the
    // window of the focus widget, then the active window.
    QWidget* top = QApplication::activePopupWidget();
    if (!top)
        top = QApplication::activeModalWidget();
    if (!top && QApplication::focusWidget())
        top = QApplication::focusWidget()->window();
    if (!top)
        top = QApplication::activeWindow();
    if (!top) {
        // A dialog just closed: the window manager gives the activation back to the one window
        // left (the offscreen platform may not have yet).
        QWidget* only = nullptr;
        // With two or more windows shown there is no telling which one would get the focus, so
        // none is picked and the key fails below.
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)) {
                only = w;
                ++shown;
            }
        if (shown == 1)
            top = only;
    }
    if (top)
        Activate(top);
    if (!top || !top->windowHandle()) {
        ADD_FAILURE() << "a key was typed while no window has the keyboard focus";
        return nullptr;
    }
    return top->windowHandle();
}

// The printable ASCII characters, space to tilde. Newline, tab and whatever lies beyond are
// handled separately by the callers.
bool IsTypedAsKey(QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; }

// Expects a character accepted by IsTypedAsKey. 'c' gives Key_A + 2, which is Key_C, and upper
// case gives the same key, so the case has to travel in the event's text.
Qt::Key KeyOf(QChar c)
{
    if (c >= 'a' && c <= 'z')
        return Qt::Key(Qt::Key_A + (c.unicode() - 'a'));
    return Qt::Key(c.toUpper().unicode());   // Qt's codes for ASCII keys are the characters
}

// Brings the centre of `index` into the view's viewport by turning the wheel over it.
bool ScrollTo(QAbstractItemView* view, const QModelIndex& index)
{
    QWidget* port = view->viewport();
    // Each pass turns one notch and measures again. With a viewport 100 pixels high, a row centred
    // at y = 250 and 60 pixels a notch, the centre goes to 190, 130 and 70, and the fourth pass
    // returns true. The limit keeps a list that never settles from hanging the test.
    for (int turns = 0; turns < 5000; ++turns) {
        const QRect r = view->visualRect(index);
        if (!r.isValid() || r.isEmpty())
            return Fail(Refuse(view, QStringLiteral("row %1 is not shown in the list").arg(index.row())));
        const QRect shown = port->rect();
        if (shown.contains(r.center()))
            return true;
        // The height already fits, so the centre is off to the side, and this vertical wheel
        // cannot bring it in.
        if (r.center().y() >= shown.top() && r.center().y() <= shown.bottom())
            return Fail(Refuse(view, QStringLiteral("row %1 lies outside the list's width at %2")
                                  .arg(index.row()).arg(Where(r.center()))));
        // A row above the viewport needs a positive notch, which scrolls towards the top; a row
        // below needs a negative one.
        if (!Wheel(port, shown.center(), r.center().y() < shown.top() ? 1 : -1))
            return false;
        // The row did not move, so the list is at its end or ignores the wheel, and further turns
        // would change nothing.
        if (view->visualRect(index) == r)
            return Fail(view, QStringLiteral("the list does not scroll to row %1").arg(index.row()));
    }
    return Fail(view, QStringLiteral("row %1 is out of the wheel's reach").arg(index.row()));
}

QPoint ComboButtonPoint(QComboBox* combo)
{
    // A box that is not editable opens from a click anywhere on it. In an editable one the centre
    // belongs to the text field, so the arrow's place is asked from the style.
    if (!combo->isEditable())
        return combo->rect().center();
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo).center();
}

} // namespace

// --- Queries -----------------------------------------------------------------------------------

QString Describe(const QWidget* w)
{
    // Null is accepted, because failure messages also have to name a control that was not found or
    // a focus that is nowhere.
    if (!w)
        return QStringLiteral("(no control)");
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += QStringLiteral(" \"%1\"").arg(w->objectName());
    // Only widgets that carry a controlId property get an id in the text. A full result reads
    // like: QPushButton "ok" id 1 「OK」 in QDialog 「Print」.
    const QVariant id = w->property("controlId");
    if (id.isValid())
        s += QStringLiteral(" id %1").arg(id.toInt());
    const QString caption = Caption(w);
    if (!caption.isEmpty())
        s += QStringLiteral(" 「%1」").arg(caption);
    if (!w->isWindow() && w->window())
        s += QStringLiteral(" in %1 「%2」").arg(QString::fromLatin1(w->window()->metaObject()->className()),
                                              w->window()->windowTitle());
    return s;
}

// Cuts w's rectangle by each parent up to the window, all in w's own coordinates. A control 100
// wide at x = 50 in a parent 120 wide: the offset is -50, the parent spans -50 to 69, and 0 to 69
// remains, 70 pixels. Siblings lying over w are not considered, and the result may be empty.
QRect VisiblePart(const QWidget* w)
{
    QRect part = w->rect();
    const QWidget* p = w;
    QPoint offset;   // p's origin in w's coordinates
    while (!p->isWindow() && p->parentWidget()) {
        offset -= p->pos();
        p = p->parentWidget();
        part &= p->rect().translated(offset);
    }
    return part;
}

::testing::AssertionResult Reachable(QWidget* w, bool needEnabled)
{
    // A null control has no centre to compute, so it goes on with an empty point and the overload
    // below words the refusal.
    return w ? Reachable(w, w->rect().center(), needEnabled) : Reachable(w, QPoint(), needEnabled);
}

::testing::AssertionResult Reachable(QWidget* w, QPoint at, bool needEnabled)
{
    // The checks run from the most basic to the most particular, and the first that fails gives
    // the reason. The order matters: the tests by position below need a shown window and a point
    // inside w before their answers mean anything.
    if (!w)
        return ::testing::AssertionFailure() << "a user cannot reach a control that is not there (null)";
    if (const QWidget* h = HiddenAncestor(w))
        return Refuse(w, h == w ? QStringLiteral("it is hidden")
                                : h->isWindow() ? QStringLiteral("its window is not shown")
                                                : QStringLiteral("it lies in hidden %1").arg(Describe(h)));
    QWidget* top = w->window();
    if (!top->windowHandle())
        return Refuse(w, QStringLiteral("its window is not shown"));
    // A control without any size is refused here too, as its rectangle contains no point.
    if (!w->rect().contains(at))
        return Refuse(w, QStringLiteral("point %1 lies outside its %2×%3")
                             .arg(Where(at)).arg(w->width()).arg(w->height()));
    if (!VisiblePart(w).contains(at)) {
        // Name the parent that cuts it off.
        const QWidget* clip = w;
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (!p->rect().contains(w->mapTo(p, at))) {
                clip = p;
                break;
            }
            if (p->isWindow())
                break;
        }
        return Refuse(w, QStringLiteral("point %1 is cut off by %2").arg(Where(at), Describe(clip)));
    }
    // A modal dialog blocks every window except itself and those it owns, so a test that forgot to
    // close a dialog learns which one is in the way.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !InsideModal(top, modal))
        return Refuse(w, QStringLiteral("modal %1 is open").arg(Describe(modal)));
    // Stricter than the modal check: only the pop-up itself can be used while it is open. The list
    // of a combo box passes, being in that pop-up, but the box below it does not.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup != top)
        return Refuse(w, QStringLiteral("pop-up %1 is open").arg(Describe(popup)));
    const QPoint p = w->mapTo(top, at);
    QWidget* hit = top->childAt(p);
    // When the target is the window itself, a child under the point would take the click, unless
    // it lets the mouse through. For a control the hit may be w or something inside it, such as
    // the text field of a spin box.
    if (w == top ? hit != nullptr && !hit->testAttribute(Qt::WA_TransparentForMouseEvents)
                 : hit != w && !w->isAncestorOf(hit))
        return Refuse(w, hit ? QStringLiteral("%1 lies over it at %2").arg(Describe(hit), Where(at))
                             : QStringLiteral("it does not take the mouse at %1").arg(Where(at)));
    // Catches another top-level window of the program in front of the point. Windows owned by
    // `top` are exempt.
    if (QWidget* front = QApplication::topLevelAt(top->mapToGlobal(p));
        front && front != top && !InsideModal(front, top) && front->isVisible())
        return Refuse(w, QStringLiteral("window %1 lies over it").arg(Describe(front)));
    // Checked last, so a control both covered and grey is reported as covered. Hover and
    // ClickDisabled switch this check off, since a pointer can rest on a grey control.
    if (needEnabled && !w->isEnabled())
        return Refuse(w, DisabledAncestor(w) == w ? QStringLiteral("it is disabled")
                                                  : QStringLiteral("it lies in disabled %1")
                                                        .arg(Describe(DisabledAncestor(w))));
    return ::testing::AssertionSuccess();
}

QWidget* Focused() { return QApplication::focusWidget(); }

::testing::AssertionResult HasFocus(const QWidget* w)
{
    QWidget* f = Focused();
    // The focus often sits on an inner widget, such as the line edit of an editable combo box, so
    // a descendant of w counts as well. hasFocus also follows a focus proxy.
    if (w && f && (f == w || w->hasFocus() || w->isAncestorOf(f)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the focus is on " << Describe(f).toStdString() << ", not on "
                                         << Describe(w).toStdString();
}

// --- Mouse -------------------------------------------------------------------------------------

static QRect ButtonPart(QAbstractButton* b, bool bCaption);

bool Click(QWidget* w, Qt::KeyboardModifiers mods)
{
    // Reachable refuses null, so this records the failure and gives false. The other helpers use
    // the same form for a missing control.
    if (!w)
        return Fail(Reachable(w));
    // A check box or radio button is aimed at on its box, as a user aims at it.
    auto* b = qobject_cast<QAbstractButton*>(w);
    // The centre of a wide check box may lie in the empty space after its caption, where a click
    // does nothing.
    if (b && (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && w->width() > 0)
        return Click(w, ButtonPart(b, false).center(), mods);
    return Click(w, w->rect().center(), mods);
}

bool Click(QWidget* w, QPoint at, Qt::KeyboardModifiers mods, Qt::MouseButton button)
{
    return ClickAt(w, at, mods, button, true, false);
}

bool RightClick(QWidget* w, QPoint at, Qt::KeyboardModifiers mods)
{
    return ClickAt(w, at, mods, Qt::RightButton, true, false);
}

bool DoubleClick(QWidget* w, Qt::KeyboardModifiers mods)
{
    return w ? DoubleClick(w, w->rect().center(), mods) : Fail(Reachable(w));
}

bool DoubleClick(QWidget* w, QPoint at, Qt::KeyboardModifiers mods)
{
    return ClickAt(w, at, mods, Qt::LeftButton, true, true);
}

bool ClickDisabled(QWidget* w)
{
    // An enabled control is a failure in itself, and no click is sent. For a disabled one the
    // other reach checks still hold, and whether the click had an effect is for the test to check.
    if (w && w->isEnabled())
        return Fail(w, QStringLiteral("it was expected to be disabled but is enabled"));
    return w ? ClickAt(w, w->rect().center(), Qt::NoModifier, Qt::LeftButton, false, false)
             : Fail(Reachable(w));
}

bool Hover(QWidget* w, QPoint at, Qt::KeyboardModifiers mods)
{
    QWindow* win;
    QPoint p;
    if (!Aim(w, at, false, &win, &p))
        return false;
    // Sends only the move: the window is not activated, and a held button stays held.
    Send(win, p, QEvent::MouseMove, Qt::NoButton, mods);
    return true;
}

bool Press(QWidget* w, QPoint at, Qt::KeyboardModifiers mods, Qt::MouseButton button)
{
    QWindow* win;
    QPoint p;
    if (!Aim(w, at, true, &win, &p))
        return false;
    Activate(w->window());
    Send(win, p, QEvent::MouseMove, Qt::NoButton, mods, false);
    // Unlike in ClickAt, events run right after the press, so the program sees the button held
    // down. It stays in QTest's record until Release, and MoveTo acts as part of a drag until
    // then.
    Send(win, p, QEvent::MouseButtonPress, button, mods);
    return true;
}

bool MoveTo(QWidget* w, QPoint at, Qt::KeyboardModifiers mods)
{
    if (QTestPrivate::qtestMouseButtons == Qt::NoButton)
        return Hover(w, at, mods);
    // With a button down the pressed widget has the mouse wherever it goes.
    if (!w || !w->window()->windowHandle())
        return Fail(Reachable(w));
    // No reach check here: during a drag the point may lie outside the control or its window, and
    // mapTo then simply gives coordinates beyond the edge.
    Send(w->window()->windowHandle(), w->mapTo(w->window(), at), QEvent::MouseMove, Qt::NoButton, mods);
    return true;
}

bool Release(QWidget* w, QPoint at, Qt::KeyboardModifiers mods, Qt::MouseButton button)
{
    if (!w || !w->window()->windowHandle())
        return Fail(Reachable(w));
    // Catches a Release without its Press, which would send the program a sequence no mouse
    // produces.
    if (!(QTestPrivate::qtestMouseButtons & button))
        return Fail(w, QStringLiteral("a button is released that was not pressed"));
    Send(w->window()->windowHandle(), w->mapTo(w->window(), at), QEvent::MouseButtonRelease, button, mods);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    return true;
}

bool Drag(QWidget* w, QPoint from, QPoint to, Qt::KeyboardModifiers mods, int steps, Qt::MouseButton button)
{
    QPointer<QWidget> guard(w);
    if (!Press(w, from, mods, button))
        return false;
    // Multiplying before dividing makes the last step land exactly on `to`. From x = 10 to 40 in 3
    // steps the moves go to 20, 30 and 40. If the widget is destroyed on the way, the drag ends
    // there and counts as done.
    for (int k = 1; k <= steps && guard; ++k)
        MoveTo(w, from + (to - from) * k / steps, mods);
    return guard ? Release(w, to, mods, button) : true;
}

bool DropFiles(QWidget* w, QPoint at, const QStringList& paths, Qt::KeyboardModifiers mods)
{
    QWindow* win;
    QPoint p;
    if (!Aim(w, at, true, &win, &p))
        return false;
    QWidget* top = w->window();
    QWidget* target = top->childAt(p);
    // The innermost widget under the point need not take drops itself; the nearest parent that
    // does receives them, as in a real drag.
    while (target && !target->acceptDrops())
        target = target->parentWidget();
    if (!target)
        return Fail(w, QStringLiteral("nothing under the point takes drops"));
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    // The events go to `target`, which may differ from w, so the point is converted to its
    // coordinates.
    const QPointF local = target->mapFrom(top, p);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QCursor::setPos(win->mapToGlobal(p));
    QDragEnterEvent enter(local.toPoint(), actions, &data, Qt::NoButton, mods);
    QApplication::sendEvent(target, &enter);
    // A refusal gives false without failing the test, so a test can also check that files are
    // turned away. Only an unreachable point or the lack of any drop target is recorded as a
    // failure.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(local.toPoint(), actions, &data, Qt::NoButton, mods);
    move.accept();   // as Qt sends it after an accepted enter
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(local, actions, &data, Qt::NoButton, mods);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

bool Wheel(QWidget* w, int notches, Qt::KeyboardModifiers mods)
{
    return w ? Wheel(w, w->rect().center(), notches, mods) : Fail(Reachable(w));
}

bool Wheel(QWidget* w, QPoint at, int notches, Qt::KeyboardModifiers mods)
{
    QWindow* win;
    QPoint p;
    if (!Aim(w, at, true, &win, &p))
        return false;
    // No public window system entry for the wheel: send it as the window would, to the widget
    // under the point, marked as coming from the system so that Qt passes it up when ignored.
    QWidget* top = w->window();
    QWidget* target = top->childAt(p);
    if (!target)
        target = top;
    const QPoint local = target->mapFrom(top, p);
    // Qt counts 120 units for one notch of a wheel, so 2 notches send 240 and -1 sends -120.
    // Positive turns scroll up.
    QWheelEvent ev(local, top->mapToGlobal(p), QPoint(), QPoint(0, 120 * notches), QTestPrivate::qtestMouseButtons,
                   mods, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&ev);
    QApplication::sendEvent(target, &ev);
    QCoreApplication::processEvents();
    return true;
}

// --- Controls ----------------------------------------------------------------------------------

bool ClickSpinArrow(QAbstractSpinBox* spin, bool bUp, int times)
{
    if (!spin)
        return Fail(Reachable(spin));
    QStyleOptionSpinBox opt;
    opt.initFrom(spin);
    opt.rect = spin->rect();
    opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame
                      | QStyle::SC_SpinBoxEditField;
    opt.buttonSymbols = spin->buttonSymbols();
    // Both directions are marked as possible whatever the value is, because the option serves only
    // to find where the arrows lie.
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    opt.frame = spin->hasFrame();
    const QRect r = spin->style()->subControlRect(QStyle::CC_SpinBox, &opt,
                                                  bUp ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
    if (r.isEmpty() || spin->buttonSymbols() == QAbstractSpinBox::NoButtons)
        return Fail(Refuse(spin, QStringLiteral("it shows no arrows")));
    // Each click repeats the reach check, so a box that turns grey or gets covered after the
    // second of five clicks stops the run with a failure.
    for (int i = 0; i < times; ++i)
        if (!Click(spin, r.center()))
            return false;
    return true;
}

namespace {

// Asks the style where an arrow or the thumb lies. The thumb's place and length follow from range,
// page step and position, so these are copied from the live bar, and a rectangle kept from before
// a scroll is out of date.
QRect ScrollBarPart(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

} // namespace

bool ClickScrollArrow(QScrollBar* bar, bool bForward, int times)
{
    if (!bar)
        return Fail(Reachable(bar));
    const QRect r = ScrollBarPart(bar, bForward ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    // Some styles draw scroll bars without arrows and give an empty rectangle for them.
    if (r.isEmpty())
        return Fail(Refuse(bar, QStringLiteral("it shows no arrows")));
    for (int i = 0; i < times; ++i)
        if (!Click(bar, r.center()))
            return false;
    return true;
}

bool DragThumb(QScrollBar* bar, int pixels)
{
    if (!bar)
        return Fail(Reachable(bar));
    const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    if (thumb.isEmpty())
        return Fail(Refuse(bar, QStringLiteral("it shows no thumb")));
    // `pixels` is signed and counts along the bar: positive moves right or down. How far the value
    // changes depends on the length of the track and the range.
    const QPoint by = bar->orientation() == Qt::Horizontal ? QPoint(pixels, 0) : QPoint(0, pixels);
    return Drag(bar, thumb.center(), thumb.center() + by);
}

// Gives the indicator or the caption area as the style lays it out. Anything but a radio button is
// measured as a check box, so callers test the type first.
static QRect ButtonPart(QAbstractButton* b, bool bCaption)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    const QStyle::SubElement e = radio ? (bCaption ? QStyle::SE_RadioButtonContents : QStyle::SE_RadioButtonIndicator)
                                       : (bCaption ? QStyle::SE_CheckBoxContents : QStyle::SE_CheckBoxIndicator);
    return b->style()->subElementRect(e, &opt, b);
}

bool ClickBox(QAbstractButton* b)
{
    if (!b)
        return Fail(Reachable(b));
    // Buttons of other kinds have no separate box to aim at, so the whole button is clicked.
    if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))
        return Click(b);
    return Click(b, ButtonPart(b, false).center());
}

bool ClickCaption(QAbstractButton* b)
{
    if (!b)
        return Fail(Reachable(b));
    if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))
        return Click(b);
    const QRect caption = ButtonPart(b, true);
    QString text = b->text();
    // Measures the text as it is drawn. "&Save" becomes "Save", and in "A && B" the first
    // ampersand is kept because another follows it while the second goes, leaving "A & B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const int need = b->fontMetrics().horizontalAdvance(text);
    const QRect shown = caption & VisiblePart(b);
    // A cut-off caption is treated as a failure even though part of it could be clicked: 120
    // pixels needed with 90 showing is refused.
    if (need > shown.width())
        return Fail(Refuse(b, QStringLiteral("its caption needs %1 pixels and shows %2").arg(need).arg(shown.width())));
    // Aims at the middle of the text, not of its area, which can be much wider. With the area
    // starting at 20 and 200 wide, a 60 pixel text is clicked at x = 50, not near 120.
    return Click(b, QPoint(caption.left() + std::min(need, caption.width()) / 2, caption.center().y()));
}

bool OpenList(QComboBox* combo)
{
    if (!combo)
        return Fail(Reachable(combo));
    if (!Click(combo, ComboButtonPoint(combo)))
        return false;
    QAbstractItemView* list = combo->view();
    // Visible is not enough: until the list's window is the active pop-up, Reachable could refuse
    // the click on a row. The outcome of the wait is judged by the test below it.
    testwait::WaitUntil([&] { return list->isVisible() && QApplication::activePopupWidget() == list->window(); });
    if (!list->isVisible())
        return Fail(Refuse(combo, QStringLiteral("its list does not open")));
    return true;
}

bool Choose(QComboBox* combo, int row)
{
    if (!combo)
        return Fail(Reachable(combo));
    if (row < 0 || row >= combo->count())
        return Fail(combo, QStringLiteral("it has no row %1 (%2 rows)").arg(row).arg(combo->count()));
    if (!OpenList(combo))
        return false;
    QAbstractItemView* list = combo->view();
    // The list may show another column of its model or a branch below the root, so a plain
    // index(row, 0) could name a different item.
    const QModelIndex item = combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex());
    if (!ScrollTo(list, item))
        return false;
    // What the list hands the program is the activation; what the program then makes of it (it
    // may set the box back) is the test's to check.
    QPointer<QComboBox> guard(combo);
    // Stays -1 if the click activates nothing, which then differs from any valid row and fails the
    // comparison below.
    int activated = -1;
    // `activated` also fires when the row already current is chosen again, which a change signal
    // would not report.
    const QMetaObject::Connection c =
        QObject::connect(combo, &QComboBox::activated, combo, [&activated](int i) { activated = i; });
    const bool sent = Click(list->viewport(), list->visualRect(item).center());
    // The program's handler may have destroyed the box, for instance by closing its dialog. The
    // list is gone with it then, so neither may be touched.
    if (!guard)
        return sent;
    QObject::disconnect(c);
    if (!sent)
        return false;
    if (list->isVisible()) {
        // Closed before reporting, so that the open pop-up does not make the test's next steps
        // fail as well.
        combo->hidePopup();
        return Fail(combo, QStringLiteral("its list stays open after a click on row %1").arg(row));
    }
    if (activated != row)
        return Fail(combo, QStringLiteral("a click on row %1 chose row %2").arg(row).arg(activated));
    return true;
}

bool Choose(QComboBox* combo, const QString& text)
{
    if (!combo)
        return Fail(Reachable(combo));
    // findText matches the whole text and its case by default, and gives the first of several
    // equal rows.
    const int row = combo->findText(text);
    if (row < 0)
        return Fail(combo, QStringLiteral("it has no row 「%1」").arg(text));
    return Choose(combo, row);
}

bool ClickRow(QAbstractItemView* view, const QModelIndex& index, Qt::KeyboardModifiers mods)
{
    if (!view)
        return Fail(Reachable(view));
    if (!index.isValid())
        return Fail(view, QStringLiteral("the row asked for is not in its model"));
    // The row's rectangle is read only after ScrollTo has succeeded, since scrolling moves it.
    return ScrollTo(view, index) && Click(view->viewport(), view->visualRect(index).center(), mods);
}

bool ClickRow(QAbstractItemView* view, int row, int column, Qt::KeyboardModifiers mods)
{
    if (!view || !view->model())
        return Fail(Reachable(view));
    // The row counts below the view's root. One that does not exist gives an invalid index, which
    // the overload above reports.
    return ClickRow(view, view->model()->index(row, column, view->rootIndex()), mods);
}

bool DoubleClickRow(QAbstractItemView* view, const QModelIndex& index)
{
    if (!view)
        return Fail(Reachable(view));
    if (!index.isValid())
        return Fail(view, QStringLiteral("the row asked for is not in its model"));
    return ScrollTo(view, index) && DoubleClick(view->viewport(), view->visualRect(index).center());
}

bool DoubleClickRow(QAbstractItemView* view, int row, int column)
{
    if (!view || !view->model())
        return Fail(Reachable(view));
    return DoubleClickRow(view, view->model()->index(row, column, view->rootIndex()));
}

bool ClickTab(QTabBar* bar, int index)
{
    if (!bar)
        return Fail(Reachable(bar));
    if (index < 0 || index >= bar->count())
        return Fail(bar, QStringLiteral("it has no tab %1").arg(index));
    // Hidden and disabled tabs are reported by name here; the reach check that follows knows only
    // the bar, not its single tabs.
    if (!bar->isTabVisible(index))
        return Fail(Refuse(bar, QStringLiteral("tab %1 「%2」 is hidden").arg(index).arg(bar->tabText(index))));
    if (!bar->isTabEnabled(index))
        return Fail(Refuse(bar, QStringLiteral("tab %1 「%2」 is disabled").arg(index).arg(bar->tabText(index))));
    return Click(bar, bar->tabRect(index).center());
}

bool ClickTab(QTabWidget* tabs, int index)
{
    return tabs ? ClickTab(tabs->tabBar(), index) : Fail(Reachable(tabs));
}

// --- Keys --------------------------------------------------------------------------------------

bool Key(Qt::Key key, Qt::KeyboardModifiers mods)
{
    QWindow* win = KeyWindow();
    // KeyWindow has already recorded the failure, here and in the other key functions.
    if (!win)
        return false;
    QTest::keyClick(win, key, mods);
    return true;
}

bool KeyDown(Qt::Key key, Qt::KeyboardModifiers mods)
{
    QWindow* win = KeyWindow();
    if (!win)
        return false;
    // The key stays down until KeyUp. KeyUp looks up its window afresh, so if the press opened or
    // closed a dialog, the release goes to the window that has the keyboard by then.
    QTest::keyPress(win, key, mods);
    return true;
}

bool KeyUp(Qt::Key key, Qt::KeyboardModifiers mods)
{
    QWindow* win = KeyWindow();
    if (!win)
        return false;
    QTest::keyRelease(win, key, mods);
    return true;
}

bool Type(const QString& text)
{
    for (int i = 0; i < text.size();) {
        // Looked up again on each pass, because a typed character may move the focus, open a
        // dialog or close one.
        QWindow* win = KeyWindow();
        if (!win)
            return false;
        const QChar c = text[i];
        if (c == '\n' || c == '\t') {
            QTest::keyClick(win, c == '\n' ? Qt::Key_Return : Qt::Key_Tab);
            ++i;
        } else if (IsTypedAsKey(c)) {
            const Qt::Key k = KeyOf(c);
            // Shift is set for capital letters only. The event's text carries the character
            // itself, so signs such as '!' still arrive correctly.
            const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            qt_handleKeyEvent(win, QEvent::KeyPress, k, mods, QString(c));
            qt_handleKeyEvent(win, QEvent::KeyRelease, k, mods, QString(c));
            QCoreApplication::processEvents();
            ++i;
        } else {
            // A run of characters no key gives: committed by the input method, as a Japanese
            // input method does on conversion.
            int end = i;
            // The run ends at the next character that has a key, or at a newline or tab. "ab日本\n"
            // is sent as two keys, one commit of both Japanese characters, then Return.
            while (end < text.size() && !IsTypedAsKey(text[end]) && text[end] != '\n' && text[end] != '\t')
                ++end;
            QWidget* field = QApplication::focusWidget();
            const QString run = text.mid(i, end - i);
            if (!field) {
                ADD_FAILURE() << "nothing has the focus to take 「" << run.toStdString() << "」";
                return false;
            }
            QWidget* taker = field;
            // Follows the focus proxies only as far as a widget that says it accepts input-method
            // text, or to the end of the chain.
            while (taker->focusProxy() && !taker->inputMethodQuery(Qt::ImEnabled).toBool())
                taker = taker->focusProxy();
            // A field that takes no such text would swallow the event without a trace, so the test
            // fails here and names the field.
            if (!taker->testAttribute(Qt::WA_InputMethodEnabled) || !taker->inputMethodQuery(Qt::ImEnabled).toBool()) {
                ADD_FAILURE() << Describe(taker).toStdString() << " takes no input-method text (「"
                              << run.toStdString() << "」)";
                return false;
            }
            QInputMethodEvent ev;
            ev.setCommitString(run);
            QApplication::sendEvent(field, &ev);
            QCoreApplication::processEvents();
            i = end;
        }
    }
    return true;
}

bool TypeKeys(const QString& text)
{
    for (const QChar c : text) {
        QWindow* win = KeyWindow();
        if (!win)
            return false;
        // Every character goes as a key, with neither Shift nor the input method. One outside
        // printable ASCII is sent as an unknown key that still carries its text; newline and tab
        // get no special treatment, unlike in Type.
        const Qt::Key k = IsTypedAsKey(c) ? KeyOf(c) : Qt::Key_unknown;
        qt_handleKeyEvent(win, QEvent::KeyPress, k, Qt::NoModifier, QString(c));
        qt_handleKeyEvent(win, QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
        QCoreApplication::processEvents();
    }
    return true;
}

bool Tab() { return Key(Qt::Key_Tab); }

// Qt reports Shift+Tab as a key of its own, with Shift still held.
bool BackTab() { return Key(Qt::Key_Backtab, Qt::ShiftModifier); }

bool Retype(QWidget* field, const QString& text)
{
    if (!Click(field))
        return false;
    // Without the focus here, Ctrl+A and the text would overwrite whichever field has it.
    if (!Fail(HasFocus(field)))
        return false;
    if (!Key(Qt::Key_A, Qt::ControlModifier))
        return false;
    // Typing replaces the selection, but an empty text types nothing, so Backspace has to delete
    // the old content.
    return text.isEmpty() ? Key(Qt::Key_Backspace) : Type(text);
}

// --- Dialogs -----------------------------------------------------------------------------------

void WhenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> answer, int waitMs)
{
    // Call this before the step that opens the dialog: a modal dialog runs its own event loop, and
    // the opening call does not return until the dialog is closed.
    DialogScript::Once(std::move(match), std::move(answer), waitMs);
}

void WhenModal(std::function<void(QWidget*)> answer, int waitMs)
{
    // Matches whatever dialog comes up, so `answer` has to check for itself when the kind of
    // dialog matters.
    WhenModal([](QWidget*) { return true; }, std::move(answer), waitMs);
}

} // namespace user
