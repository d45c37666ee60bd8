// The colour dialog as a replaceable service, like the message boxes and the file dialogs: the
// window layer installs the real dialog, tests a scripted one.
#pragma once

#include "platform/core/Types.h"

class IColorDialog {
public:
    virtual ~IColorDialog() = default;
    // Shows the dialog starting at crInitial; TRUE with the chosen colour in *pResult on OK,
    // FALSE (and *pResult untouched) on cancel.
    virtual BOOL ChooseColor(COLORREF crInitial, COLORREF* pResult) = 0;
};

// The service in use; nullptr restores the fallback, which cancels.
void SetColorDialog(IColorDialog* dialog);
IColorDialog* GetColorDialog();

// Shortcut: TRUE with the chosen colour.
BOOL AskColor(COLORREF crInitial, COLORREF* pResult);
