// The numeric keypad service: AskNumber answered by the keypad dialog CSuuti, opened beside
// the page view with the input pane's chaining word. The application installs it.
#pragma once

#include "panel/dialogs/Suuti.h"
#include "platform/core/NumberPad.h"

#include <functional>

class SuutiNumberPad : public INumberPad {
public:
    // context gives the windows around the keypad at the time it opens.
    explicit SuutiNumberPad(std::function<KeypadContext()> context) : m_context(std::move(context)) {}

    CString AskNumber(int nPlaces, const CString& strCaption, const CString& strInitial, int nMin,
                      int nMax, BOOL bDecimal, BOOL* pbCancelled) override;

private:
    std::function<KeypadContext()> m_context;
};
