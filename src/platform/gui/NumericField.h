// The numeric field of the dialogs and pages: a read-only read-out edit that shows the value, an
// up-down control and its hidden buddy edit holding the up-down's position as text. The arrows
// change the buddy (a spin step); focus on the read-out hands the focus to a hidden target and
// asks the owner for a keypad entry. A field that takes keys (SetKeyEntry) is on Tab's round
// instead and opens its keypad from the keyboard. Values beyond the up-down's 16-bit range keep
// their ten-thousands in an overflow word the owner passes in.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class DialogBuilder;
class QLineEdit;
class QSpinBox;
class QWidget;

class NumericField : public QObject {
public:
    // The split and join of an overflow word (SplitOverflowValue, JoinOverflowValue).
    using SplitFn = int (*)(int nSlot, int nValue, int* pWord);
    using JoinFn = CString (*)(int nSlot, CString strText, int* pWord);

    // ---- Construction ----
    // The three controls (any may be null) and the control that takes the focus from the
    // read-out. bThousands: the buddy shows its position with "," separators.
    NumericField(QLineEdit* readout, QLineEdit* buddy, QSpinBox* updown, QWidget* focusTarget,
                 bool bThousands = false);
    // The same, the controls found by id.
    NumericField(const DialogBuilder& b, int nReadout, int nBuddy, int nUpDown, int nFocusTarget,
                 bool bThousands = false);

    // ---- Owner's handlers ----
    // The buddy's text changed: by a step of the arrows or by SetPosition (called for an
    // unchanged position too, as the buddy's change notification is).
    std::function<void()> m_onStep;
    // The read-out received the focus (the focus has already moved on to the focus target).
    std::function<void()> m_onKeypad;

    // ---- Keyboard ----
    // bOn: the read-out is on Tab's round, and Tab only lands on it; Space on it asks for the
    // keypad, and so does a digit, a minus or a point, which the keypad then takes as the first
    // key typed; a click asks for it as before; Enter goes to the dialog's default button. After
    // a keypad asked from the keyboard the focus is back on the read-out, so that Tab goes on
    // from there.
    void SetKeyEntry(bool bOn);

    // ---- Up-down control ----
    void SetRange(int nLow, int nHigh);
    int Low() const;
    int High() const;
    // Sets the position (limited to the range) and the buddy's text, then m_onStep.
    void SetPosition(int nPos);
    int Position() const;
    CString BuddyText() const;

    // ---- Overflow word ----
    // Values of slot nSlot of *pWord go through split and join from now on.
    void SetOverflow(int* pWord, int nSlot, SplitFn split, JoinFn join);
    // Splits nValue into the word and puts the remainder into the up-down (SetPosition).
    void SetValue(int nValue);
    // The buddy's text joined with its slot of the word ("%d"); the buddy text without one.
    CString JoinedText() const;

    // ---- Read-out ----
    void SetReadoutText(const CString& strText);
    CString ReadoutText() const;
    void SelectReadout(bool bSelect);

    // ---- Enabling ----
    // All three controls together.
    void SetEnabled(bool bEnabled);

    QLineEdit* Readout() const { return m_pReadout; }
    QLineEdit* Buddy() const { return m_pBuddy; }
    QSpinBox* UpDown() const { return m_pUpDown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect();
    // Asks the owner for a keypad entry; strFirstKey, when given, is typed into the keypad.
    void OpenKeypad(bool bFromKeys, const QString& strFirstKey);
    bool KeyEntryEvent(QEvent* event);
    void ShowPosition(int nPos);
    void OnUpDownChanged(int nPos);

    QLineEdit* m_pReadout;
    QLineEdit* m_pBuddy;
    QSpinBox* m_pUpDown;
    QWidget* m_pFocusTarget;
    bool m_bThousands;
    bool m_bInKeypad = false;
    bool m_bKeyEntry = false;
    int* m_pWord = nullptr;
    int m_nSlot = 0;
    SplitFn m_split = nullptr;
    JoinFn m_join = nullptr;
};

// Keypad chaining over a row of fields: before field i's keypad *pStep is 10 on the first
// field, 100 on the last and 110 between (the keypad offers "OK 次へ" for the tens digit and
// "OK 前へ" for the hundreds digit); the field's read-out is selected while its keypad is open.
// Afterwards the units digit the keypad left says where to go on: 1 the next field, 2 the
// previous one, anything else stops. *pStep is 0 again after every field. ask(i) asks and
// applies the value of field i.
void RunKeypadChain(int* pStep, const std::vector<NumericField*>& fields, int nStart,
                    const std::function<void(int)>& ask);
