#include "platform/gui/KeyLockStates.h"

#include <QGuiApplication>

// Xlib last: its macros (KeyPress, None, Bool) would clash with Qt's names.
#include <X11/XKBlib.h>

namespace {

// The XKB indicator names the X server gives the three lock lights.
const char* const kIndicatorNames[3] = {"Caps Lock", "Num Lock", "Scroll Lock"};

Display* X11Display()
{
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

bool ReadKeyLockStates(KeyLockStates* pStates)
{
    Display* display = X11Display();
    if (!display)
        return false;
    bool* const states[3] = {&pStates->caps, &pStates->num, &pStates->scroll};
    for (int i = 0; i < 3; ++i) {
        const Atom name = XInternAtom(display, kIndicatorNames[i], True);
        Bool on = False;
        if (name == None || !XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
            return false;
        *states[i] = on == True;
    }
    return true;
}
