#include "platform/gui/DialogBuilder.h"

#include "platform/gui/CanvasControl.h"

#include <QButtonGroup>
#include <QEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

static const char* const kIdProperty = "controlId";

namespace {

// A combo box's field is as high as a line of its font needs, whatever height it is placed with:
// the height a table gives a combo box is the height of its drop-down list, as Windows takes it.
// The field keeps its top; a parked combo box (no size) stays parked.
int ComboFieldHeight(const QComboBox* c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    // A line of the font with the margin the combo box gives its text (its entries have no icons).
    const int line = int(std::ceil(QFontMetricsF(c->font()).height())) + 2;
    return c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(0, line), c).height();
}

void FitComboField(QComboBox* c)
{
    if (c->width() <= 0 || c->height() <= 0)
        return;
    const int h = ComboFieldHeight(c);
    if (c->height() != h)
        c->resize(c->width(), h);
}

// Keeps the field's height whoever places the combo box, and when its font or style changes.
class ComboFieldKeeper : public QObject {
public:
    explicit ComboFieldKeeper(QComboBox* c) : QObject(c) { c->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            FitComboField(static_cast<QComboBox*>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

int ScaleForDpi(int v, int dpi)
{
    return (v * dpi + 48) / 96;
}

int ControlId(const QWidget* w)
{
    return w ? w->property(kIdProperty).toInt() : 0;
}

QWidget* DialogBuilder::Create(const ControlSpec& row)
{
    const QString caption = QString::fromUtf8(row.caption ? row.caption : "");
    QWidget* w = nullptr;
    switch (row.cls) {
    case ControlClass::PushButton:
    case ControlClass::DefPushButton: {
        auto* b = new QPushButton(caption, m_parent);
        b->setAutoDefault(false);
        b->setDefault(row.cls == ControlClass::DefPushButton);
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
        if ((row.style & kGroup) || !m_lastRadioGroupOwner) {
            m_lastRadioGroupOwner = r;
            auto* group = new QButtonGroup(r);
            group->setExclusive(true);
            r->setProperty("radioGroup", QVariant::fromValue(static_cast<QObject*>(group)));
        }
        auto* group = qobject_cast<QButtonGroup*>(m_lastRadioGroupOwner->property("radioGroup").value<QObject*>());
        if (group)
            group->addButton(r, row.id);
        w = r;
        break;
    }
    case ControlClass::Edit: {
        auto* e = new QLineEdit(caption, m_parent);
        e->setReadOnly(row.style & kReadOnly);
        w = e;
        break;
    }
    case ControlClass::MultiLineEdit: {
        auto* e = new QPlainTextEdit(caption, m_parent);
        e->setReadOnly(row.style & kReadOnly);
        w = e;
        break;
    }
    case ControlClass::Static:
        w = new QLabel(caption, m_parent);
        break;
    case ControlClass::GroupBox:
        // A group box only frames the controls it holds: it lies beneath them and lets their
        // clicks through, whichever of them the table creates first.
        w = new QGroupBox(caption, m_parent);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->lower();
        break;
    case ControlClass::ComboBox:
    case ControlClass::EditCombo: {
        auto* c = new QComboBox(m_parent);
        c->setEditable(row.cls == ControlClass::EditCombo);
        new ComboFieldKeeper(c);
        w = c;
        break;
    }
    case ControlClass::ListBox:
        w = new QListWidget(m_parent);
        break;
    case ControlClass::Slider:
        w = new QSlider(Qt::Horizontal, m_parent);
        break;
    case ControlClass::Spin: {
        auto* sp = new QSpinBox(m_parent);
        sp->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        w = sp;
        break;
    }
    case ControlClass::TabControl:
        w = new QTabWidget(m_parent);
        break;
    case ControlClass::Canvas:
        w = new CanvasControl(m_parent);
        break;
    case ControlClass::Swatch: {
        auto* f = new QFrame(m_parent);
        f->setFrameShape(QFrame::Box);
        f->setAutoFillBackground(true);
        w = f;
        break;
    }
    case ControlClass::ScrollBarH:
        w = new QScrollBar(Qt::Horizontal, m_parent);
        break;
    case ControlClass::ScrollBarV:
        w = new QScrollBar(Qt::Vertical, m_parent);
        break;
    }
    if (row.cls != ControlClass::RadioButton && row.cls != ControlClass::GroupBox)
        m_lastRadioGroupOwner = nullptr;
    w->setProperty(kIdProperty, row.id);
    w->setObjectName(QString::number(row.id));
    w->setGeometry(ScaleForDpi(row.x, m_dpi), ScaleForDpi(row.y, m_dpi), ScaleForDpi(row.w, m_dpi),
                   ScaleForDpi(row.h, m_dpi));
    if (auto* c = qobject_cast<QComboBox*>(w))
        FitComboField(c);   // a hidden widget hears of its new size only once it shows
    w->setEnabled(!(row.style & kDisabled));
    w->setVisible(!(row.style & kHidden));
    if (row.id != 0 && row.id != -1) {
        if (!m_controls.count(row.id))
            m_order.push_back(row.id);
        m_controls[row.id] = w;
    }
    return w;
}

void DialogBuilder::Build(const std::vector<ControlSpec>& table)
{
    for (const ControlSpec& row : table)
        Create(row);
}

QWidget* DialogBuilder::Control(int id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

namespace {

// A parked control has no size, so a user cannot see it: Tab passes it by until it is placed
// again (the program may still give it the focus itself).
const char* const kParkedFocus = "parkedFocusPolicy";

} // namespace

void DialogBuilder::Place(int id, int x, int y, int w, int h) const
{
    QWidget* c = Control(id);
    if (!c)
        return;
    c->setGeometry(ScaleForDpi(x, m_dpi), ScaleForDpi(y, m_dpi), ScaleForDpi(w, m_dpi), ScaleForDpi(h, m_dpi));
    if (auto* combo = qobject_cast<QComboBox*>(c))
        FitComboField(combo);
    const QVariant parked = c->property(kParkedFocus);
    if (parked.isValid()) {
        c->setFocusPolicy(Qt::FocusPolicy(parked.toInt()));
        c->setProperty(kParkedFocus, QVariant());
    }
}

void DialogBuilder::Park(int id) const
{
    QWidget* c = Control(id);
    if (!c)
        return;
    c->setGeometry(ScaleForDpi(500, m_dpi), 0, 0, 0);
    if (!c->property(kParkedFocus).isValid() && c->focusPolicy() != Qt::NoFocus) {
        c->setProperty(kParkedFocus, int(c->focusPolicy()));
        c->setFocusPolicy(Qt::NoFocus);
    }
}
