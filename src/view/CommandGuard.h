// The command guard as a plain rule: whether a command of a class may run in the input pane's
// present state, and the message of a refusal. The page view gathers the state and shows the
// message (CDravinelView::IsCommandBlocked).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

struct GuardState {
    CString strCreateCaption;   // caption of the pane's create button (1011)
    CString strCopyCaption;     // caption of the pane's copy button (1010)
    BYTE bFontList = 0;         // the font list screen is open
    int iMode = 0;              // the pane's operation mode
    int nMergeCells = 0;        // merge cells of the document
    int iPendingOp = 0;         // the page view's pending pick (CDravinelView::m_iPendingOp)
};

// The menu name of the pick a pending operation belongs to (今の枠に揃える, 今の枠に並べる,
// 指定量だけ変更, 指定倍率に拡大・縮小, 文字飾り・書式コピー（置換）); empty for none.
CString PickCommandName(int iPendingOp);

// Command classes: 0 silent test, 11 ordinary command, 401 print, 402 merge data file
// commands, 403 print preview.
// TRUE when a command of class nCode must not run. *pMessage gets the refusal's text for
// classes of 10 and more; it stays empty for a silent refusal and for an allowed command.
BOOL CheckCommandGuard(const GuardState& state, int nCode, CString* pMessage);
