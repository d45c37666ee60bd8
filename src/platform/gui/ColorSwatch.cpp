/*
 * Keeps one colour and shows it as the background of a widget. A click on the button runs Choose,
 * which asks the owner's functions whether to go on and where to start, then stores, shows and
 * reports the new colour.
 */
#include "platform/gui/ColorSwatch.h"

#include "platform/core/ColorDialog.h"
#include "platform/gui/DialogBuilder.h"
#include "platform/gui/EventGuard.h"

#include <QAbstractButton>
#include <QColor>
#include <QPalette>
#include <QWidget>

QColor ToQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

COLORREF FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// The swatch widget, or else the button, becomes the parent and deletes this object with itself;
// with both null the caller owns it.
ColorSwatch::ColorSwatch(QWidget* swatch, QAbstractButton* button)
    : QObject(swatch ? static_cast<QObject*>(swatch) : button), m_pSwatch(swatch)
{
    if (m_pSwatch)
        m_pSwatch->setAutoFillBackground(true);
    if (button)
        QObject::connect(button, &QAbstractButton::clicked, this, [this] { Guarded([&] { Choose(); }); });
    SetColor(0);
}

ColorSwatch::ColorSwatch(const DialogBuilder& b, int nSwatch, int nButton)
    : ColorSwatch(b.Control(nSwatch), b.Get<QAbstractButton>(nButton))
{
}

void ColorSwatch::SetColor(COLORREF cr)
{
    m_cr = cr;
    if (!m_pSwatch)
        return;
    QPalette pal = m_pSwatch->palette();
    // Widgets of different kinds fill their background from different palette roles, so all three
    // get the colour.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, ToQColor(cr));
    m_pSwatch->setPalette(pal);
    m_pSwatch->update();
}

BOOL ColorSwatch::Choose()
{
    if (m_canChoose && !m_canChoose())
        return FALSE;
    COLORREF cr = 0;
    if (!AskColor(m_initial ? m_initial() : m_cr, &cr))
        return FALSE;
    // Set before m_onChosen runs, so that Color() already gives the new value there.
    SetColor(cr);
    if (m_onChosen)
        m_onChosen(cr);
    return TRUE;
}
