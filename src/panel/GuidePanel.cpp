/*
 * Passes painting, left presses and right-button releases on to callbacks set by the owner. Where
 * a callback is not set, or another button is used, the plain QFrame handling runs instead.
 */
#include "panel/GuidePanel.h"

#include "platform/gui/EventGuard.h"

#include <QMouseEvent>
#include <QPainter>

void CGuidePanel::paintEvent(QPaintEvent* event)
{
    if (!m_onPaint || !m_isPainted || !m_isPainted()) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    Guarded([&] { m_onPaint(painter); });
}

void CGuidePanel::mousePressEvent(QMouseEvent* event)
{
    if (m_onPress && event->button() == Qt::LeftButton) {
        // The panel's own point becomes one of its parent: with the panel at (0, 185), a click at
        // (10, 5) arrives as (10, 190).
        const QPoint at = mapToParent(event->position().toPoint());
        Guarded([&] { m_onPress(event, at); });
        return;
    }
    QFrame::mousePressEvent(event);
}

void CGuidePanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The menu opens on the release of the right button, as on the page.
    if (m_onContextMenu && event->button() == Qt::RightButton) {
        const QPoint at = event->globalPosition().toPoint();
        Guarded([&] { m_onContextMenu(at); });
        return;
    }
    QFrame::mouseReleaseEvent(event);
}
