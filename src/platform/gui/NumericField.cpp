/*
 * Runs a number shown across a read-out that opens a keypad, a buddy edit with the formatted
 * position, and a spin box that holds the position and its range; the code allows for each being
 * absent. Arrow steps arrive through valueChanged and values set by code through SetPosition, and
 * both end in ShowPosition and the step callback. Focus, clicks and keys on the read-out come
 * through eventFilter, where m_bInKeypad keeps a second keypad from opening over the first.
 * RunKeypadChain walks several fields, taking each move from an int it shares with the callback.
 */
#include "platform/gui/NumericField.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/DialogBuilder.h"
#include "platform/gui/EventGuard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Puts a comma before each digit that has a multiple of three digits from it to the end: 1234567
// has 7 digits, so commas precede indexes 1 and 4, giving 1,234,567. The sign is set aside first,
// or -123 would count as four characters and become -,123.
CString FormatPosition(int nPos, bool bThousands)
{
    CString s;
    s.Format("%d", nPos);
    if (!bThousands)
        return s;
    const bool negative = nPos < 0;
    CString digits = negative ? s.Mid(1) : s;
    CString grouped;
    const int n = digits.GetLength();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += ",";
        grouped += digits.Mid(i, 1);
    }
    return negative ? "-" + grouped : grouped;
}

// Hands the first key typed on a read-out to the keypad it opens: once the keypad shows (the
// next modal window over the read-out's), the key goes to its focused edit, as if typed there.
// Gives up when no keypad shows before it is destroyed, as a keypad that is no window is not.
class FirstKeyHandOver : public QObject {
public:
    // Polls by timer because the keypad callback holds the caller until it returns; the ticks
    // arrive through the event loop the modal keypad runs. strKey must not be empty, since Try
    // reads its first character.
    FirstKeyHandOver(QWidget* pOwner, const QString& strKey) : m_pOwner(pOwner), m_strKey(strKey)
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Try(); });
        m_timer.start();
    }

private:
    void Try()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_pOwner || !modal->isVisible())
            return;
        // Stopped before the key is sent, so a tick that arrives while the key is handled cannot
        // send it again.
        m_timer.stop();
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        const QChar c = m_strKey.at(0);
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c == QLatin1Char('-') ? Qt::Key_Minus : Qt::Key_Period;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, m_strKey);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, m_strKey);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }

    QWidget* m_pOwner;
    QString m_strKey;
    QTimer m_timer;
};

// The key a read-out takes as the first key of a number: a digit, a minus or a point, in either
// width; empty for any other key.
QString NumberKey(const QKeyEvent* k)
{
    // Shortcuts are left to the widget; Shift and the keypad modifier pass, so digits from the
    // numeric keypad count.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QString();
    const QString t = k->text();
    if (t.size() != 1)
        return QString();
    const QChar c = t.at(0);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return t;
    // Full-width digits become ASCII by their offset: U+FF15 less 0xFF10 is 5, giving "5".
    if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)   // ０ … ９
        return QString(QChar('0' + (c.unicode() - 0xFF10)));
    if (c == QLatin1Char('-') || c == QChar(0xFF0D) || c == QChar(0x2212))
        return QStringLiteral("-");
    if (c == QLatin1Char('.') || c == QChar(0xFF0E))
        return QStringLiteral(".");
    return QString();
}

} // namespace

// The field is a child of the read-out, or of the spin box where there is no read-out, and is
// deleted with it.
NumericField::NumericField(QLineEdit* readout, QLineEdit* buddy, QSpinBox* updown,
                           QWidget* focusTarget, bool bThousands)
    : QObject(readout ? static_cast<QObject*>(readout) : updown),
      m_pReadout(readout), m_pBuddy(buddy), m_pUpDown(updown), m_pFocusTarget(focusTarget),
      m_bThousands(bThousands)
{
    Connect();
}

NumericField::NumericField(const DialogBuilder& b, int nReadout, int nBuddy, int nUpDown,
                           int nFocusTarget, bool bThousands)
    : NumericField(b.Get<QLineEdit>(nReadout), b.Get<QLineEdit>(nBuddy), b.Get<QSpinBox>(nUpDown),
                   b.Control(nFocusTarget), bThousands)
{
}

void NumericField::Connect()
{
    if (m_pReadout) {
        m_pReadout->setReadOnly(true);
        m_pReadout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Numbers come from the keypad only: no input method on the read-out.
        m_pReadout->setInputMethodHints(Qt::ImhDigitsOnly);
        // A click on the read-out opens the keypad; Tab passes it by and stops at the arrows,
        // whose keys step the value, so the keyboard never lands in a keypad unasked.
        m_pReadout->setFocusPolicy(Qt::ClickFocus);
        m_pReadout->setProperty("numberReadout", true);
        m_pReadout->installEventFilter(this);
    }
    if (m_pUpDown) {
        // A number typed into the spin box is reported once it is complete, not at each digit.
        m_pUpDown->setKeyboardTracking(false);
        m_pUpDown->setWrapping(false);
        QObject::connect(m_pUpDown, qOverload<int>(&QSpinBox::valueChanged), this,
                         [this](int v) { Guarded([&] { OnUpDownChanged(v); }); });
    }
}

// With key entry on, Tab also stops at the read-out, and eventFilter sends its events to
// KeyEntryEvent instead of opening the keypad on focus.
void NumericField::SetKeyEntry(bool bOn)
{
    m_bKeyEntry = bOn;
    if (m_pReadout)
        m_pReadout->setFocusPolicy(bOn ? Qt::StrongFocus : Qt::ClickFocus);
}

// Does nothing without a callback or while a keypad is open. The hand-over is made before the
// callback, which returns only when the keypad is done, and destroyed right after it, so a key not
// delivered by then is dropped. Focus returns to the read-out only after opening by key, and only
// if it can still take it.
void NumericField::OpenKeypad(bool bFromKeys, const QString& strFirstKey)
{
    if (!m_onKeypad || m_bInKeypad)
        return;
    std::unique_ptr<FirstKeyHandOver> handOver;
    if (!strFirstKey.isEmpty() && m_pReadout)
        handOver = std::make_unique<FirstKeyHandOver>(m_pReadout->window(), strFirstKey);
    m_bInKeypad = true;
    Guarded([&] { m_onKeypad(); });
    m_bInKeypad = false;
    handOver.reset();
    if (bFromKeys && m_pReadout && m_pReadout->isVisible() && m_pReadout->isEnabled())
        m_pReadout->setFocus(Qt::OtherFocusReason);
}

bool NumericField::KeyEntryEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click has already put the focus on the read-out; the keypad takes the number.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        // A double click comes after a press that has already opened the keypad, so it is
        // swallowed without opening another.
        if (event->type() == QEvent::MouseButtonPress)
            OpenKeypad(false, QString());
        return true;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool open = k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier;
        // Enter is left to the dialog, whose default button it presses.
        if (open && k->key() == Qt::Key_Space) {
            OpenKeypad(true, QString());
            return true;
        }
        const QString first = NumberKey(k);
        if (first.isEmpty())
            return false;
        OpenKeypad(true, first);
        return true;
    }
    default:
        return false;
    }
}

bool NumericField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pReadout && m_bKeyEntry)
        return KeyEntryEvent(event) || QObject::eventFilter(watched, event);
    if (watched == m_pReadout && event->type() == QEvent::FocusIn && !m_bInKeypad) {
        // The read-out gives the focus away at once, so that the keypad cannot open twice.
        if (m_pFocusTarget)
            m_pFocusTarget->setFocus(Qt::OtherFocusReason);
        if (m_onKeypad) {
            m_bInKeypad = true;
            Guarded([&] { m_onKeypad(); });
            m_bInKeypad = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Accepts the bounds in either order: 100 and 1 give 1 to 100. Signals are blocked, so if the new
// range moves the value, the buddy keeps its old text until a position is next set.
void NumericField::SetRange(int nLow, int nHigh)
{
    if (m_pUpDown) {
        const QSignalBlocker block(m_pUpDown);
        m_pUpDown->setRange(std::min(nLow, nHigh), std::max(nLow, nHigh));
    }
}

int NumericField::Low() const
{
    return m_pUpDown ? m_pUpDown->minimum() : 0;
}

int NumericField::High() const
{
    return m_pUpDown ? m_pUpDown->maximum() : 0;
}

void NumericField::ShowPosition(int nPos)
{
    if (!m_pBuddy)
        return;
    const QSignalBlocker block(m_pBuddy);
    m_pBuddy->setText(ToQString(FormatPosition(nPos, m_bThousands)));
}

// The spin box clamps the value and is read back, so the buddy shows what is really held: 150 in a
// range of 0 to 100 shows 100. Blocking its signal keeps OnUpDownChanged from running the step
// callback a second time; the callback runs here even when the value is unchanged.
void NumericField::SetPosition(int nPos)
{
    if (m_pUpDown) {
        const QSignalBlocker block(m_pUpDown);
        m_pUpDown->setValue(nPos);
        nPos = m_pUpDown->value();
    }
    ShowPosition(nPos);
    if (m_onStep)
        m_onStep();
}

void NumericField::OnUpDownChanged(int nPos)
{
    ShowPosition(nPos);
    if (m_onStep)
        m_onStep();
}

int NumericField::Position() const
{
    return m_pUpDown ? m_pUpDown->value() : 0;
}

CString NumericField::BuddyText() const
{
    if (m_pBuddy)
        return FromQString(m_pBuddy->text());
    return FormatPosition(Position(), m_bThousands);
}

// pWord is kept as a pointer and handed to both functions at each call, so it must stay valid as
// long as the field uses them.
void NumericField::SetOverflow(int* pWord, int nSlot, SplitFn split, JoinFn join)
{
    m_pWord = pWord;
    m_nSlot = nSlot;
    m_split = split;
    m_join = join;
}

// The split function turns the value into the position to show and may use the shared word;
// SetPosition then clamps its result.
void NumericField::SetValue(int nValue)
{
    SetPosition(m_split ? m_split(m_nSlot, nValue, m_pWord) : nValue);
}

// The join function gets the buddy's text with its commas still in; without one they are stripped
// here, so 1,234 gives 1234.
CString NumericField::JoinedText() const
{
    CString text = BuddyText();
    if (m_join)
        return m_join(m_nSlot, text, m_pWord);
    text.Remove(',');
    return text;
}

void NumericField::SetReadoutText(const CString& strText)
{
    if (!m_pReadout)
        return;
    const QSignalBlocker block(m_pReadout);
    m_pReadout->setText(ToQString(strText));
}

CString NumericField::ReadoutText() const
{
    return m_pReadout ? FromQString(m_pReadout->text()) : CString();
}

void NumericField::SelectReadout(bool bSelect)
{
    if (!m_pReadout)
        return;
    if (bSelect)
        m_pReadout->selectAll();
    else
        m_pReadout->deselect();
}

void NumericField::SetEnabled(bool bEnabled)
{
    for (QWidget* w : {static_cast<QWidget*>(m_pReadout), static_cast<QWidget*>(m_pBuddy),
                       static_cast<QWidget*>(m_pUpDown)})
        if (w)
            w->setEnabled(bEnabled);
}

// Before each ask, *pStep tells which moves are offered: 10 for next, 100 for back, 110 for both,
// 0 for a lone field. The callback answers in the units digit, 1 for next and 2 for back: 110
// turned into 111 moves on. An offer left as it was ends in 0 and stops the chain, as does
// stepping past either end. Without pStep only the starting field is asked.
void RunKeypadChain(int* pStep, const std::vector<NumericField*>& fields, int nStart,
                    const std::function<void(int)>& ask)
{
    const int n = int(fields.size());
    int i = nStart;
    while (i >= 0 && i < n) {
        int offer = 110;
        if (n == 1)
            offer = 0;
        else if (i == 0)
            offer = 10;
        else if (i == n - 1)
            offer = 100;
        if (pStep)
            *pStep = offer;
        if (fields[i])
            fields[i]->SelectReadout(true);
        ask(i);
        if (fields[i])
            fields[i]->SelectReadout(false);
        const int step = pStep ? *pStep % 10 : 0;
        // Cleared after each ask, so the caller does not find an old offer or answer there when
        // the chain ends.
        if (pStep)
            *pStep = 0;
        if (step == 1)
            ++i;
        else if (step == 2)
            --i;
        else
            break;
    }
}
