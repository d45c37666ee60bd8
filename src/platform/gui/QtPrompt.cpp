/*
 * Shows a Windows-style message box through QMessageBox and returns the Windows id of the button
 * pressed. Masks split the type into icon, button set and default button, and the call blocks
 * until the box is closed.
 */
#include "platform/gui/QtPrompt.h"

#include "platform/core/TextCodec.h"

#include <QMessageBox>
#include <QPushButton>

int QtPrompt::Show(const CString& text, UINT nType, const CString& caption)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Button { int id; const char* caption; QMessageBox::ButtonRole role; };
    QList<Button> buttons;
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        buttons = {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "キャンセル", QMessageBox::RejectRole}};
        break;
    case MB_YESNO:
        buttons = {{IDYES, "はい(&Y)", QMessageBox::YesRole}, {IDNO, "いいえ(&N)", QMessageBox::NoRole}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{IDYES, "はい(&Y)", QMessageBox::YesRole}, {IDNO, "いいえ(&N)", QMessageBox::NoRole},
                   {IDCANCEL, "キャンセル", QMessageBox::RejectRole}};
        break;
    // Any type not listed above gets a single OK button.
    default:
        buttons = {{IDOK, "OK", QMessageBox::AcceptRole}};
        break;
    }
    // The shifted bits count buttons from 0: 0x100 gives 1, the second button. An index past the
    // last button sets no default.
    const int defIndex = int((nType & MB_DEFMASK) >> 8);
    QList<QPushButton*> made;
    for (const Button& b : buttons)
        made << box.addButton(QString::fromUtf8(b.caption), b.role);
    if (defIndex < made.size())
        box.setDefaultButton(made[defIndex]);
    // Escape answers Cancel where there is one, else the only button.
    const int escId = (nType & MB_TYPEMASK) == MB_YESNO ? -1 : (buttons.size() > 1 ? IDCANCEL : IDOK);
    // made runs parallel to buttons, so one index serves both. For Yes/No the -1 matches no id,
    // and the escape button is left to Qt.
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i].id == escId)
            box.setEscapeButton(made[i]);
    box.exec();
    for (int i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return buttons[i].id;
    // Reached when the box closed without a click on one of these buttons.
    return DefaultAnswer(nType);
}
