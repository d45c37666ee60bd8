// IInputPaneLink: what the text-entry dialog and the keypad ask of the input pane: its mode, the
// frame whose format the next new frame takes, and the keypad's chaining word. The input pane
// implements it.
#pragma once

#include "platform/core/Types.h"

class IInputPaneLink {
public:
    virtual ~IInputPaneLink() = default;

    // The pane's operation mode (CInputView::m_iMode), read and set.
    virtual int GetMode() const = 0;
    virtual void SetMode(int nMode) = 0;
    // The next frame takes the selected text frame's format (new-text mode with bInherit only).
    virtual void SetFormatSource(int nMode, BOOL bInherit) = 0;
    // The word through which the keypads of a chain of fields pass OK 次へ and OK 前へ on
    // (CInputView::m_iKeypadStep).
    virtual int* KeypadStep() = 0;
};
