#include "platform/gui/DialogBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

static const char* const kIdProperty = "controlId";

int ScaleForDpi(int v, int dpi)
{
    return (v * dpi + 48) / 96;
}

int ControlId(const QWidget* w)
{
    return w ? w->property(kIdProperty).toInt() : 0;
}

QWidget* DialogBuilder::Create(const ControlSpec& spec)
{
    const QString caption = QString::fromUtf8(spec.caption ? spec.caption : "");
    QWidget* w = nullptr;
    switch (spec.cls) {
    case ControlClass::PushButton:
    case ControlClass::DefPushButton: {
        auto* b = new QPushButton(caption, m_parent);
        b->setAutoDefault(false);
        b->setDefault(spec.cls == ControlClass::DefPushButton);
        w = b;
        break;
    }
    case ControlClass::CheckBox:
        w = new QCheckBox(caption, m_parent);
        break;
    case ControlClass::RadioButton: {
        auto* r = new QRadioButton(caption, m_parent);
        // Radios of one group exclude each other; a group starts at a radio marked kGroup.
        r->setAutoExclusive(false);
        if ((spec.style & kGroup) || !m_lastRadioGroupOwner) {
            m_lastRadioGroupOwner = r;
            auto* group = new QButtonGroup(r);
            group->setExclusive(true);
            r->setProperty("radioGroup", QVariant::fromValue(static_cast<QObject*>(group)));
        }
        auto* group = qobject_cast<QButtonGroup*>(m_lastRadioGroupOwner->property("radioGroup").value<QObject*>());
        if (group)
            group->addButton(r, spec.id);
        w = r;
        break;
    }
    case ControlClass::Edit: {
        auto* e = new QLineEdit(caption, m_parent);
        e->setReadOnly(spec.style & kReadOnly);
        w = e;
        break;
    }
    case ControlClass::MultiLineEdit: {
        auto* e = new QPlainTextEdit(caption, m_parent);
        e->setReadOnly(spec.style & kReadOnly);
        w = e;
        break;
    }
    case ControlClass::Static:
        w = new QLabel(caption, m_parent);
        break;
    case ControlClass::GroupBox:
        w = new QGroupBox(caption, m_parent);
        break;
    case ControlClass::ComboBox:
        w = new QComboBox(m_parent);
        break;
    case ControlClass::EditCombo: {
        auto* c = new QComboBox(m_parent);
        c->setEditable(true);
        w = c;
        break;
    }
    case ControlClass::ListBox:
        w = new QListWidget(m_parent);
        break;
    case ControlClass::Slider:
        w = new QSlider(Qt::Horizontal, m_parent);
        break;
    }
    if (spec.cls != ControlClass::RadioButton && spec.cls != ControlClass::GroupBox)
        m_lastRadioGroupOwner = nullptr;
    w->setProperty(kIdProperty, spec.id);
    w->setObjectName(QString::number(spec.id));
    w->setGeometry(ScaleForDpi(spec.x, m_dpi), ScaleForDpi(spec.y, m_dpi), ScaleForDpi(spec.w, m_dpi),
                   ScaleForDpi(spec.h, m_dpi));
    w->setEnabled(!(spec.style & kDisabled));
    w->setVisible(!(spec.style & kHidden));
    if (spec.id != 0 && spec.id != -1)
        m_controls[spec.id] = w;
    return w;
}

void DialogBuilder::Build(const std::vector<ControlSpec>& table)
{
    for (const ControlSpec& spec : table)
        Create(spec);
}

QWidget* DialogBuilder::Control(int id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void DialogBuilder::Place(int id, int x, int y, int w, int h) const
{
    if (QWidget* c = Control(id))
        c->setGeometry(ScaleForDpi(x, m_dpi), ScaleForDpi(y, m_dpi), ScaleForDpi(w, m_dpi), ScaleForDpi(h, m_dpi));
}
