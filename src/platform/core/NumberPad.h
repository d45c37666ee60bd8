// The numeric keypad as a replaceable service: the model asks for a number through AskNumber;
// the window layer installs the real keypad and tests install a scripted one, so no test ever
// blocks on a modal dialog.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class INumberPad {
public:
    virtual ~INumberPad() = default;
    // Shows the keypad with caption strCaption seeded with strInitial; nPlaces digits before the
    // point, bDecimal allows one decimal; the value must lie in nMin..nMax. Returns the typed
    // value as text, or strInitial when cancelled.
    virtual CString AskNumber(int nPlaces, const CString& strCaption, const CString& strInitial,
                              int nMin, int nMax, BOOL bDecimal) = 0;
};

// The service in use; nullptr restores the fallback, which answers every question with its
// initial text (as a cancelled keypad does).
void SetNumberPad(INumberPad* pad);
INumberPad* GetNumberPad();

CString AskNumber(int nPlaces, const CString& strCaption, const CString& strInitial, int nMin,
                  int nMax, BOOL bDecimal);
