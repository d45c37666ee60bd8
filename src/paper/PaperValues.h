// Small value functions of the size dialogs: values beyond a spin control's range kept as a
// spin part and an overflow count, and one checked item of a separated text.
#pragma once

#include "platform/core/CString.h"

// Splits |nValue| into a spin part (at most 20000) and a count of ten-thousands stored in the
// two-digit slot nSlot (1-4: digits 2 * nSlot - 1 and 2 * nSlot) of *pPacked, unless digit 9
// of *pPacked is set. Returns the spin part with the sign of nValue. A count that does not fit
// its two digits is refused: the slot keeps its value and nValue comes back unchanged.
int SplitOverflowValue(int nSlot, int nValue, int* pPacked);
// The whole value of a spin text ("1,500", "－500") and its slot's count, as "%d".
CString JoinOverflowValue(int nSlot, CString strText, int* pPacked);
// Item nIndex of strText cut at strSeparator; "" after "指定した項目の番号が大きすぎます".
CString GetSeparatedItemChecked(int nIndex, CString strText, CString strSeparator);

// ---- Borderless adjustment values (0.01 mm) ----
class CDravinelViewState;
// The value held to whole document units (1/600 inch) as the screen's units carry it: to tenths
// of a document unit through the view's units, rounded to whole units and back, every step
// rounding half away from zero.
int SnapAdjustValue(const CDravinelViewState& view, int nValue);
// A spin step from nOld towards nNew, held to whole units; a step that would stay on nOld's
// unit moves one whole unit in its direction instead, so every click changes the value.
int StepAdjustValue(const CDravinelViewState& view, int nOld, int nNew);
