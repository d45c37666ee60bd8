// The colour swatch of the dialogs and pages: a frame filled with a colour and a "▼" button
// that asks the colour service for a new one.
#pragma once

#include "platform/core/Types.h"

#include <QObject>

#include <functional>

class DialogBuilder;
class QAbstractButton;
class QWidget;

class ColorSwatch : public QObject {
public:
    // The filled control and its button (either may be null).
    ColorSwatch(QWidget* swatch, QAbstractButton* button);
    ColorSwatch(const DialogBuilder& b, int nSwatch, int nButton);

    // Fills the swatch; the colour is what the next choice starts from.
    void SetColor(COLORREF cr);
    COLORREF Color() const { return m_cr; }

    // Asked before the colour dialog opens: FALSE stops (nothing selected, say).
    std::function<bool()> m_canChoose;
    // The colour to start the dialog with; the swatch's colour without one.
    std::function<COLORREF()> m_initial;
    // The user chose cr (the swatch already shows it). Cancel calls nothing.
    std::function<void(COLORREF)> m_onChosen;

    // What the button does: TRUE when a colour was chosen.
    BOOL Choose();

private:
    QWidget* m_pSwatch;
    COLORREF m_cr = 0;
};

// A COLORREF (0x00BBGGRR) as Qt's colour, and back.
class QColor;
QColor ToQColor(COLORREF cr);
COLORREF FromQColor(const QColor& c);
