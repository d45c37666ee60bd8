// Virtual-key codes as the program's key handlers compare them, the mapping from Qt keys, and
// the down state of the keys the program polls (Tab, Shift, Ctrl, the arrows).
#pragma once

#include "platform/core/Types.h"

#include <QObject>

#include <functional>

constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
              VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
              VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
              VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_NUMPAD0 = 0x60,
              VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
              VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F12 = 0x7B;

// The virtual-key code of a Qt key (digits and letters map to their ASCII capitals, keypad
// digits to VK_NUMPAD0..9 when keypad is set); 0 for keys the program does not know.
int QtKeyToVirtualKey(int qtKey, bool keypad = false);

// Down state of the polled keys, kept by the key filter; cleared when the application loses
// the focus, so a key released elsewhere never stays down.
namespace keystate {
bool IsDown(int vk);
void Set(int vk, bool down);
void Clear();
}

// One application-wide filter: every key press goes first to the handler (the page view's key
// handler), before shortcuts and focus moves; a key it uses goes no further.
class QKeyEvent;

class KeyFilter : public QObject {
    Q_OBJECT
public:
    // vk, Shift down, Ctrl down -> TRUE when the key was used.
    using Handler = std::function<BOOL(int vk, bool shift, bool ctrl)>;

    explicit KeyFilter(QObject* parent = nullptr);
    void SetHandler(Handler h) { m_handler = std::move(h); }
    // Installs the filter on the application.
    void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Offers a key once; true when the handler used it.
    bool Offer(QKeyEvent* key, int vk);

    Handler m_handler;
    // A key offered at its shortcut check waits here for the key press that follows it, so one
    // press is offered once.
    int m_pendingKey = 0;
    bool m_pendingUsed = false;
};
