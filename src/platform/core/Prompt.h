// Message boxes and questions. The model asks through AfxMessageBox; the window layer installs
// the real Qt boxes and tests install a scripted prompt, so no test ever blocks on a modal box.
#pragma once

#include "platform/core/CString.h"

// Buttons
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;
// Default button
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;

// Answers
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IPrompt {
public:
    virtual ~IPrompt() = default;
    // Shows text with the buttons, icon and default button of nType; returns the answer.
    virtual int Show(const CString& text, UINT nType, const CString& caption) = 0;
};

// The prompt in use; nullptr restores the fallback, which writes to standard error and answers
// with the default button.
void SetPrompt(IPrompt* prompt);
IPrompt* GetPrompt();

int AfxMessageBox(const CString& text, UINT nType = MB_OK);
int AfxMessageBox(const char* text, UINT nType = MB_OK);

// The answer a box gives when nobody is there to click: its default button.
int DefaultAnswer(UINT nType);
