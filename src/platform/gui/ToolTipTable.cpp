/*
 * Maps control ids to tip texts, puts an event filter on the controls it finds, and answers their
 * tool-tip requests from the map. The active callback is asked again at each request, so tips can
 * go on and off without rebuilding the table.
 */
#include "platform/gui/ToolTipTable.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/DialogBuilder.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

ToolTipTable::ToolTipTable(const DialogBuilder& b, const std::vector<ToolTipEntry>& table,
                           std::function<bool()> active, QObject* parent)
    : QObject(parent), m_active(std::move(active))
{
    for (const ToolTipEntry& e : table) {
        // Stored even when the builder has no such control, so TextFor still answers for it; a
        // repeated id keeps its last text.
        m_texts[e.id] = J(e.text);
        if (QWidget* w = b.Control(e.id))
            w->installEventFilter(this);
    }
}

CString ToolTipTable::TextFor(int id) const
{
    auto it = m_texts.find(id);
    return it == m_texts.end() ? CString() : it->second;
}

CString ToolTipTable::TipFor(int id) const
{
    // An empty callback counts as tips on.
    if (m_active && !m_active())
        return CString();
    return TextFor(id);
}

bool ToolTipTable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    // Tips off: the request goes on, to another table of the same control or to the widget.
    if (m_active && !m_active())
        return QObject::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    const CString tip = TipFor(ControlId(w));
    auto* help = static_cast<QHelpEvent*>(event);
    if (tip.IsEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), ToQString(tip), w);
    // The request ends here even when the text was empty, so the widget's own tip does not appear.
    return true;
}
