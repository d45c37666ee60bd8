#include "platform/gui/VisibleTabFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

void VisibleTabFocus::Install()
{
    qApp->installEventFilter(this);
}

bool VisibleTabFocus::IsSeen(const QWidget* w)
{
    QRect part = w->rect();
    QPoint offset;   // the origin of p in w's coordinates
    for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        offset -= p->pos();
        part &= p->parentWidget()->rect().translated(offset);
        if (part.isEmpty())
            return false;
    }
    return !part.isEmpty();
}

namespace {

// The control a user sees for a focus widget: a spin box for its edit.
const QWidget* Owner(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return p && !w->isWindow() && p->focusProxy() == w ? p : w;
}

bool TakesTab(const QWidget* w, const QWidget* window)
{
    return w->window() == window && !w->focusProxy() && w->isVisible() && w->isEnabled()
           && (w->focusPolicy() & Qt::TabFocus) && VisibleTabFocus::IsSeen(Owner(w));
}

} // namespace

bool VisibleTabFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->isWindow() || IsSeen(Owner(w)))
        return false;
    // On to the next control a user sees, in the direction of the key.
    const bool forward = reason == Qt::TabFocusReason;
    QWidget* window = w->window();
    QWidget* next = w;
    for (int i = 0; i < 1000; ++i) {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        if (!next || next == w)
            break;
        if (TakesTab(next, window)) {
            next->setFocus(reason);
            break;
        }
    }
    return false;
}
