/*
 * Translates Qt key events to virtual-key codes and offers them to one handler before the widgets
 * see them. Qt sends a ShortcutOverride ahead of the KeyPress, so the filter asks the handler at
 * the first and replays the answer at the second. The same filter keeps the set of held keys that
 * keystate::IsDown reads.
 */
#include "platform/gui/VirtualKeys.h"

#include "platform/gui/EventGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <set>

int QtKeyToVirtualKey(int qtKey, bool keypad)
{
    // Qt numbers digits, letters and function keys in unbroken runs, so an offset is enough: Key_7
    // gives 0x37, or 0x67 from the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? VK_NUMPAD0 + (qtKey - Qt::Key_0) : '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    // Qt reports Shift+Tab as Key_Backtab; both become VK_TAB, and the handler tells them apart by
    // its shift argument.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    // Minus, period and slash have separate keypad codes; asterisk and plus give the same code
    // from either place.
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : 0xBE;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : 0xBF;
    default: return 0;
    }
}

namespace keystate {

static std::set<int>& Down()
{
    static std::set<int> down;
    return down;
}

bool IsDown(int vk)
{
    // Modifiers are read from the keyboard itself, so they are right even if their press never
    // reached the filter. If that says no, the recorded set still decides.
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
        const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        if (vk == VK_SHIFT && (m & Qt::ShiftModifier))
            return true;
        if (vk == VK_CONTROL && (m & Qt::ControlModifier))
            return true;
        if (vk == VK_MENU && (m & Qt::AltModifier))
            return true;
    }
    return Down().count(vk) != 0;
}

void Set(int vk, bool down)
{
    if (down)
        Down().insert(vk);
    else
        Down().erase(vk);
}

void Clear()
{
    Down().clear();
}

} // namespace keystate

KeyFilter::KeyFilter(QObject* parent) : QObject(parent) {}

void KeyFilter::Install()
{
    qApp->installEventFilter(this);
    // A key released while another application is active sends no release here, so the whole set
    // is dropped on leaving.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            keystate::Clear();
    });
}

bool KeyFilter::Offer(QKeyEvent* key, int vk)
{
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    // Stays FALSE unless the handler comes back with a value.
    BOOL used = FALSE;
    Guarded([&] { used = m_handler(vk, shift, ctrl); });
    return used != FALSE;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    if (!watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int vk = QtKeyToVirtualKey(key->key(), key->modifiers() & Qt::KeypadModifier);
    if (type == QEvent::KeyRelease) {
        // A held key repeats as release and press pairs; ignoring the repeated releases keeps it
        // down until it is really let go.
        if (!key->isAutoRepeat())
            keystate::Set(vk, false);
        return false;
    }
    // Key events travel up the widget chain when ignored; act only where they start.
    QWidget* focus = QApplication::focusWidget();
    if (focus && watched != static_cast<QObject*>(focus))
        return false;
    // Recorded before the handler runs, so a handler that polls IsDown already finds this key
    // down.
    keystate::Set(vk, true);
    if (vk == 0 || !m_handler)
        return false;
    // This press was already offered at its ShortcutOverride. The stored answer is used once and
    // cleared, so a later press of the same key is offered anew.
    if (type == QEvent::KeyPress && m_pendingKey == key->key()) {
        m_pendingKey = 0;
        return m_pendingUsed;
    }
    const bool used = Offer(key, vk);
    if (type == QEvent::ShortcutOverride) {
        m_pendingKey = key->key();
        m_pendingUsed = used;
        if (used)
            event->accept(); // keeps the shortcut from firing; the key press after it is swallowed
    }
    return used;
}
