#include "platform/gui/KeyLockIndicators.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {

const char* const kTexts[3] = {"CAP", "NUM", "SCRL"};

} // namespace

KeyLockIndicators::KeyLockIndicators(QStatusBar* bar) : QObject(bar)
{
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(bar);
        m_labels[i]->setObjectName(QString::fromLatin1("indicator_%1").arg(QLatin1String(kTexts[i])));
        // As wide as the text, whether it shows or not, so the bar does not jump.
        m_labels[i]->setMinimumWidth(m_labels[i]->fontMetrics().horizontalAdvance(kTexts[i]) + 8);
        m_labels[i]->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(m_labels[i]);
    }
    if (qApp)
        qApp->installEventFilter(this);
    Refresh();
}

KeyLockIndicators::~KeyLockIndicators()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void KeyLockIndicators::Refresh()
{
    KeyLockStates states;
    const bool known = ReadKeyLockStates(&states);
    const bool on[3] = {states.caps, states.num, states.scroll};
    for (int i = 0; i < 3; ++i) {
        m_labels[i]->setVisible(known);
        m_labels[i]->setText(known && on[i] ? QString::fromLatin1(kTexts[i]) : QString());
    }
}

bool KeyLockIndicators::eventFilter(QObject* watched, QEvent* event)
{
    // The server changes a lock after the key event that set it: read once the event is done.
    const QEvent::Type t = event->type();
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && watched->isWidgetType())
        QTimer::singleShot(0, this, &KeyLockIndicators::Refresh);
    else if (t == QEvent::ApplicationActivate)
        QTimer::singleShot(0, this, &KeyLockIndicators::Refresh);
    return QObject::eventFilter(watched, event);
}
