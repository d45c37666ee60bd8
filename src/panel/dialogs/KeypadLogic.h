// The numeric keypad's rules without a window: its mode by caption, the edit filter and the key
// steps over the value's half-width text, the OK check, the decimal completion of the answer and
// the cancel answers. Texts here are half-width ("-", ".", digits); the edit shows "－" and "．".
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

// ---- Modes ----
enum class KeypadMode {
    Keypad,            // any other caption: the numeric keypad
    MergeItemCount,    // "差込項目数"
    MergeItemChoice,   // "差込項目指定"
    CutFreeList,       // captions beginning "フチなし": a borderless registration choice
    CutFreeName,       // "用紙サイズ名設定", "はみ出し量の設定名", "印刷品質": a registration name
};
KeypadMode KeypadModeOf(const CString& strCaption);

// Decimal places a field takes: 0 without decimals, else 1, or 2 with two places.
int KeypadPlaces(BOOL bDecimal, BOOL bTwoPlaces);

// ---- Text forms ----
// "-" and "." as "－" and "．" (code page 932), digits as they are.
CString KeypadDisplayForm(const CString& strHalf);
// "－", "．" and the full-width digits as their half-width forms; other text is kept.
CString KeypadHalfForm(const CString& strText);

// ---- Editing ----
// The value's half-width text with the caret (a character index). bRefused: the change was
// refused and strText is the previous value given back.
struct KeypadText {
    CString strText;
    int nCaret = 0;
    bool bRefused = false;
    bool operator==(const KeypadText& o) const { return strText == o.strText && nCaret == o.nCaret; }
};

// The change filter: strNew is the edit's text after a change with the caret where the change
// left it, strPrevious the last accepted value. A refused change gives the previous value back;
// an accepted one is cleaned (one leading "0" before a point only, "." first becomes "0.", a
// lone zero of a decimal field becomes "0."), the caret kept on the same character.
KeypadText FilterKeypadText(const CString& strNew, int nCaret, const CString& strPrevious,
                            int nPlaces);

enum KeypadOp { kKeypadInsert = 1, kKeypadBackspace = 2, kKeypadClear = 3 };
// A key of the on-screen pad on the accepted value strCurrent with its selection (start and
// length; length 0 is the caret alone): a selection is cut out first, then strKey inserted at
// the caret, or one character deleted before it, or everything cleared; the result passes the
// filter.
KeypadText EditKeypadText(int nOp, const CString& strCurrent, int nSelStart, int nSelLength,
                          const CString& strKey, int nPlaces);

// 加算: strValue plus strInitial at the field's places, as half-width text.
CString AddKeypadValues(const CString& strValue, const CString& strInitial, int nPlaces);
// The text of the minimum or maximum button: "%d", or the scaled value with its point ("－5．0").
CString KeypadLimitText(int nLimit, int nPlaces);

// ---- OK and the answer ----
enum class KeypadCheck { Accepted, Invalid, OutOfRange };
// Invalid: a text that reads as 0 without being a zero ("", "-", "-0", "."); OutOfRange: the
// value (scaled by the places) outside nMin..nMax.
KeypadCheck CheckKeypadValue(const CString& strHalf, int nPlaces, int nMin, int nMax);
// The answer of OK: with decimals the missing "0" before a leading point and the missing
// decimals are added (one place, two for the caption "縮尺率"); otherwise the text as it is.
CString CompleteKeypadAnswer(const CString& strHalf, BOOL bDecimal, const CString& strCaption);
// The answer of Cancel: "0" for "コピー数" and "登録番号", "-1" for "差込項目指定", else the
// initial text in half-width form.
CString KeypadCancelAnswer(const CString& strCaption, const CString& strInitial);

// ---- Chaining with the input pane (CInputView::m_iKeypadStep) ----
BOOL KeypadOffersNext(int iKeypadStep);       // tens digit set by the caller
BOOL KeypadOffersPrevious(int iKeypadStep);   // hundreds digit set by the caller
constexpr int kKeypadStepNext = 1;
constexpr int kKeypadStepPrevious = 2;

// ---- Merge item choice ----
// "項目01", "項目02", …: nItems entries, at least one (the last two digits of each number).
CStringArray MergeItemEntries(int nItems);
