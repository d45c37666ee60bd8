// The numeric keypad as a replaceable service: the model asks for a number through AskNumber;
// the window layer installs the real keypad and tests install a scripted one, so no test ever
// blocks on a modal dialog.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class INumberPad {
public:
    virtual ~INumberPad() = default;
    // Shows the keypad for the item strCaption (the caption also chooses the keypad's mode),
    // seeded with strInitial ("．" and "－" read as "." and "-"). With bDecimal the value takes
    // nPlaces decimals (2 two, else one) and nMin..nMax are in tenths or hundredths; without,
    // it is an integer in nMin..nMax. OK answers the typed value in half-width form, its
    // decimals completed ("12" → "12.0"; "12.00" for "縮尺率"). Cancel answers strInitial, or
    // "0" for "コピー数" and "登録番号" and "-1" for "差込項目指定", and sets *pbCancelled.
    virtual CString AskNumber(int nPlaces, const CString& strCaption, const CString& strInitial,
                              int nMin, int nMax, BOOL bDecimal, BOOL* pbCancelled) = 0;
};

// The service in use; nullptr restores the fallback, which answers every question as a
// cancelled keypad does, with its initial text.
void SetNumberPad(INumberPad* pad);
INumberPad* GetNumberPad();

// pbCancelled, when given, is TRUE after Cancel and FALSE after OK.
CString AskNumber(int nPlaces, const CString& strCaption, const CString& strInitial, int nMin,
                  int nMax, BOOL bDecimal, BOOL* pbCancelled = nullptr);
