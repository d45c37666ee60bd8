/*
 * Passes pasted or dropped text, painting and left presses to the handlers set on the two widgets,
 * each handler running inside Guarded; a paste without a handler goes in as plain text.
 */
#include "panel/dialogs/InputDlgWidgets.h"

#include "platform/gui/EventGuard.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

bool CTextEditBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void CTextEditBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    // Shift is read at this moment because the mime data does not carry it.
    const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    if (m_onPaste)
        Guarded([&] { m_onPaste(source->text(), shift); });
    else
        insertPlainText(source->text());
}

void CPaintArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_onPaint)
        Guarded([&] { m_onPaint(painter); });
}

void CPaintArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_onClick)
        Guarded([&] { m_onClick(event->position().toPoint()); });
    QWidget::mousePressEvent(event);
}
