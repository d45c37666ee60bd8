// The status bar's CAP, NUM and SCRL indicators: the keyboard's lock states as the X server
// holds them, refreshed after each key and when the application becomes active. Where the
// states cannot be read (no X11 display: offscreen, Wayland) the indicators are hidden rather
// than showing a state that may be wrong.
#pragma once

#include "platform/gui/KeyLockStates.h"

#include <QObject>

class QLabel;
class QStatusBar;

class KeyLockIndicators : public QObject {
    Q_OBJECT
public:
    // Adds the three indicators to the status bar, in the order CAP, NUM, SCRL.
    explicit KeyLockIndicators(QStatusBar* bar);
    ~KeyLockIndicators() override;

    // Reads the states again and shows them: an indicator's text while its lock is on, blank
    // while it is off; all hidden where the states cannot be read.
    void Refresh();
    QLabel* Indicator(int i) const { return m_labels[i]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_labels[3] = {nullptr, nullptr, nullptr};
};
