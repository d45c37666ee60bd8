/*
 * Passes paint and mouse events to the functions the owner has set, each call wrapped in Guarded.
 */
#include "platform/gui/CanvasControl.h"

#include "platform/gui/EventGuard.h"

#include <QMouseEvent>
#include <QPainter>

void CanvasControl::paintEvent(QPaintEvent*)
{
    if (!m_onPaint)
        return;
    // The painter ends when this event returns, so the owner must not keep the reference.
    QPainter painter(this);
    Guarded([&] { m_onPaint(painter); });
}

void CanvasControl::mousePressEvent(QMouseEvent* event)
{
    // Without an owner's function QWidget ignores the press, which then goes on to the parent
    // widget.
    if (m_onMouse)
        Guarded([&] { m_onMouse(event); });
    else
        QWidget::mousePressEvent(event);
}

void CanvasControl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_onMouse)
        Guarded([&] { m_onMouse(event); });
    else
        QWidget::mouseMoveEvent(event);
}

void CanvasControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_onMouse)
        Guarded([&] { m_onMouse(event); });
    else
        QWidget::mouseReleaseEvent(event);
}
