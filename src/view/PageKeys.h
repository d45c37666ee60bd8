// Plain rules of the page's keys: what the input pane's mode lets through, the arrow-key nudge
// codes, the Tab walk, the point of a paste by key and the hidden setting commands' table.
// The page view's key handler (DravinelViewKeys.cpp) applies them.
#pragma once

#include "platform/core/Types.h"

// What a key becomes in the pane's mode, before the page's own keys.
enum class ModeKeyAction {
    GoOn,                 // on to the page's keys
    Pass,                 // not used here
    EndArrangementPick,   // Shift+F7 in the arrangement pick: the pick ends, the key is passed
    MergeScreenRefusal,   // Esc without Ctrl in the merge setup screen: the guard's message, passed
};
ModeKeyAction FilterKeyForMode(int iMode, int vk, bool shift, bool ctrl);

// The keyboard nudge of an arrow key: 1 left, 2 up, 3 right, 4 down (the key code less 36);
// 0 for every other key.
int ArrowNudgeCode(int vk);

// The frame Tab (or Shift+Tab with bBackward) selects from nCur within the frames
// nFirst .. nEnd - 1; nCur itself at the ends of the range. A frame outside the range goes to
// the range's first (Tab) or last (Shift+Tab) frame; -1 for an empty range.
int NextTabFrame(int nCur, int nFirst, int nEnd, bool bBackward);

// The point in client pixels where Ctrl+V pastes: the pointer pt, limited to the page (its
// extent nPageWidth x nPageLength in layout units at zoom nScale, no larger than the client
// rectangle) with a margin of 500 layout units from an edge it lies beyond. *pCommandPaste is
// TRUE when the pointer lies outside the client rectangle.
POINT KeyPastePoint(POINT pt, RECT rcClient, int nPageWidth, int nPageLength, int nScale,
                    BOOL* pCommandPaste);

// The hidden setting commands of Shift+F, Shift+M, Shift+R and Shift+W.
struct HiddenSetting {
    int vk;
    const char* pszExplanation;   // shown before the keypad (UTF-8)
    const char* pszCaption;       // the keypad's caption (UTF-8)
    int nMin;
    int nMax;
    const char* pszProfileKey;
};
// The setting of key vk, nullptr for another key.
const HiddenSetting* FindHiddenSetting(int vk);
