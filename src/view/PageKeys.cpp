/*
 * Decides what a key press means to the page, without touching any window or document. The
 * functions keep no state and do not call each other: the caller passes in the mode, frame range
 * or geometry and acts on the returned code, index, point or table entry.
 */
#include "view/PageKeys.h"

#include "document/NumericHelpers.h"
#include "platform/gui/VirtualKeys.h"

#include <algorithm>

namespace {

// Function key codes are consecutive, so F7 is VK_F1 + 6.
constexpr int VK_F3 = VK_F1 + 2, VK_F4 = VK_F1 + 3, VK_F5 = VK_F1 + 4, VK_F7 = VK_F1 + 6,
              VK_F11 = VK_F1 + 10;

} // namespace

ModeKeyAction FilterKeyForMode(int iMode, int vk, bool shift, bool ctrl)
{
    if (iMode == 1) {
        // The start guide lets the Shift key, the hidden setting letters and a few function
        // keys through.
        switch (vk) {
        case VK_SHIFT: case 'F': case 'M': case 'R': case 'W':
        case VK_F3: case VK_F4: case VK_F5: case VK_F11:
            return ModeKeyAction::GoOn;
        default:
            return ModeKeyAction::Pass;
        }
    }
    // Has to come before the general test below, which would turn F7 into a plain Pass in this
    // mode.
    if (iMode == 5 && vk == VK_F7 && shift)
        return ModeKeyAction::EndArrangementPick;
    if (iMode > 1 && vk != VK_TAB && vk != VK_SHIFT && vk != VK_ESCAPE)
        return ModeKeyAction::Pass;
    if (iMode == 11 && vk == VK_ESCAPE && !ctrl)
        return ModeKeyAction::MergeScreenRefusal;
    return ModeKeyAction::GoOn;
}

int ArrowNudgeCode(int vk)
{
    return vk >= VK_LEFT && vk <= VK_DOWN ? vk - 36 : 0;
}

// With frames 3 to 6 (nFirst 3, nEnd 7), Tab from 6 stays at 6 and does not wrap; from 9 it goes
// to 3, with bBackward to 6.
int NextTabFrame(int nCur, int nFirst, int nEnd, bool bBackward)
{
    if (nEnd <= nFirst)
        return -1;
    if (nCur < nFirst || nCur >= nEnd)
        return bBackward ? nEnd - 1 : nFirst;
    if (bBackward)
        return nCur > nFirst ? nCur - 1 : nCur;
    return nCur < nEnd - 1 ? nCur + 1 : nCur;
}

POINT KeyPastePoint(POINT pt, RECT rcClient, int nPageWidth, int nPageLength, int nScale,
                    BOOL* pCommandPaste)
{
    // A zero or negative zoom counts as 1, so that neither division below is by zero.
    const int z = nScale > 0 ? nScale : 1;
    int w = MulDivRound(nPageWidth, 1000, 10 * z);
    int h = MulDivRound(nPageLength, 1000, 10 * z);
    w = std::min(w, int(rcClient.right));
    h = std::min(h, int(rcClient.bottom));
    // The margin scales like the page: at nScale 200 a width of 1000 becomes 500 pixels and the
    // margin 250.
    const int m = 50000 / z;
    *pCommandPaste = pt.x < rcClient.left || pt.x >= rcClient.right || pt.y < rcClient.top
                         || pt.y >= rcClient.bottom;
    POINT out = pt;
    if (out.x < 0)
        out.x = m;
    else if (out.x > w)
        out.x = w - m;
    if (out.y < 0)
        out.y = m;
    else if (out.y > h)
        out.y = h - m;
    return out;
}

// The entry returned points into a static table, so it stays valid and must not be freed. Only the
// letter is compared; Shift is the caller's to check.
const HiddenSetting* FindHiddenSetting(int vk)
{
    static const HiddenSetting kSettings[] = {
        {'F', "ファイル履歴一覧の上限を入力して下さい（０ で履歴を取らない）。", "履歴一覧上限", 0, 100, "op_2"},
        {'M', "次の画面で文字の制限数を入力して下さい。\n半角文字は１、全角１文字は２として計算します。", "枠の制限",
         1500, 5000, "moji_jougen"},
        {'R', "次の画面で連結用紙の制限数を入力して下さい。", "枠の制限", 16, 25, "renketu"},
        {'W', "枠の制限数を入力して下さい", "枠の制限", 100, 200, "seigen"},
    };
    for (const HiddenSetting& s : kSettings)
        if (s.vk == vk)
            return &s;
    return nullptr;
}
