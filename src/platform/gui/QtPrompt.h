// The real message boxes: IPrompt on QMessageBox with the buttons, icon and default button of
// the Windows message box types, captioned in Japanese.
#pragma once

#include "platform/core/Prompt.h"

class QWidget;

class QtPrompt : public IPrompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    int Show(const CString& text, UINT nType, const CString& caption) override;
    void SetParent(QWidget* parent) { m_parent = parent; }

private:
    QWidget* m_parent;
};
