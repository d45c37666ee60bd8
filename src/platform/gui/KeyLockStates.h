// The keyboard's lock states (Caps, Num and Scroll Lock) as the X server holds them.
#pragma once

struct KeyLockStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The lock states of the core keyboard; false when they cannot be read on this platform.
bool ReadKeyLockStates(KeyLockStates* pStates);
