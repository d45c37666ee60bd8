#include "support/LayoutAudit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

int IdOf(const QWidget* w)
{
    const QVariant v = w->property("controlId");
    return v.isValid() ? v.toInt() : 0;
}

bool IsControl(const QWidget* w)
{
    if (w->property("controlId").isValid())
        return true;
    // Windows not built from a table (the About box): their plain controls.
    const QWidget* top = w->window();
    if (top->property("auditPlain").toBool())
        return w->parentWidget() == top
               && (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)
                   || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
                   || qobject_cast<const QGroupBox*>(w));
    return false;
}

QRect RectIn(const QWidget* w, const QWidget* top)
{
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

// The widest line and the number of lines of a caption ("&" mnemonics do not show).
QSize TextSize(const QFontMetrics& fm, QString text, bool bMnemonic)
{
    if (bMnemonic)
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    const int h = lines.size() <= 1 ? fm.height() : fm.lineSpacing() * (int(lines.size()) - 1) + fm.height();
    return QSize(w, h);
}

bool IsHolder(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w);
}

// True when a is b or lies inside b's widget tree.
bool Within(const QWidget* a, const QWidget* b)
{
    for (const QWidget* p = a; p; p = p->parentWidget())
        if (p == b)
            return true;
    return false;
}

} // namespace

int LayoutAudit::TitleNeed(const QWidget* top)
{
    // A dialog's title bar as the desktop window managers draw it: the window's icon at the left,
    // the minimize, maximize and close buttons at the right (24 pixels each at 96 dpi), a margin
    // of 8 at either end, and the title in the bold face between them.
    const int dpi = top->logicalDpiX() > 0 ? top->logicalDpiX() : 96;
    const int decoration = ((4 * 24 + 2 * 8) * dpi + 48) / 96;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(top->windowTitle()) + decoration;
}

QString LayoutAudit::Describe(const QWidget* w)
{
    QString caption;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        caption = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        caption = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        caption = g->title();
    else if (auto* e = qobject_cast<const QLineEdit*>(w))
        caption = e->text();
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        caption = c->currentText();
    caption.replace(QLatin1Char('\n'), QStringLiteral("/"));
    if (caption.size() > 24)
        caption = caption.left(23) + QStringLiteral("…");
    return QStringLiteral("%1 %2 \"%3\"").arg(IdOf(w)).arg(QString::fromLatin1(w->metaObject()->className()), caption);
}

bool LayoutAudit::CaptionNeed(const QWidget* w, QString* pText, int* pWidth, int* pHeight)
{
    const QFontMetrics fm(w->font());
    QStyle* style = w->style();
    QString text;
    QSize need;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
        if (text.isEmpty())
            return false;
        const QSize t = TextSize(fm, text, true);
        if (qobject_cast<const QCheckBox*>(w)) {
            need = QSize(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w)
                             + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) + t.width(),
                         std::max(t.height(), style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w)));
        } else if (qobject_cast<const QRadioButton*>(w)) {
            need = QSize(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w)
                             + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w) + t.width(),
                         std::max(t.height(), style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, w)));
        } else {
            // The push button's own sum: text, margin and frame (the style's minimum width for
            // a dialog button is a matter of taste, not of fitting).
            const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
            const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
            need = QSize(t.width() + margin + frame, t.height() + frame);
        }
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
        text = l->text();
        if (text.isEmpty() || l->textFormat() == Qt::RichText || (Qt::mightBeRichText(text) && l->textFormat() == Qt::AutoText))
            return false;
        const int extra = 2 * (l->margin() + l->frameWidth()) + (l->indent() > 0 ? l->indent() : 0);
        if (l->wordWrap()) {
            const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, l->width() - extra), 100000),
                                            Qt::TextWordWrap | int(l->alignment()), text);
            need = QSize(r.width() + extra, r.height() + extra);
        } else {
            const QSize t = TextSize(fm, text, false);
            need = QSize(t.width() + extra, t.height() + extra);
        }
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        text = g->title();
        if (text.isEmpty())
            return false;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = text;
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        opt.textAlignment = g->alignment();
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        const QSize t = TextSize(fm, text, true);
        need = QSize(std::max(label.left(), 0) + t.width() + std::max(label.left(), 0), t.height());
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        text = e->text();
        if (text.isEmpty() || e->echoMode() != QLineEdit::Normal)
            return false;
        // QLineEdit's own margins: 2 pixels left and right, 1 above and below, inside the frame.
        const int frame = e->hasFrame() ? 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) : 0;
        const QMargins m = e->textMargins();
        need = QSize(fm.horizontalAdvance(text) + frame + 4 + m.left() + m.right(),
                     fm.height() + frame + 2 + m.top() + m.bottom());
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        text = c->currentText();
        if (text.isEmpty())
            return false;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        opt.subControls = QStyle::SC_All;
        const QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const int outside = c->width() - field.width();
        // The field's height is the style's for a line of its font (at least an icon's 14
        // pixels, as the combo box itself counts it).
        const int line = std::max(int(std::ceil(QFontMetricsF(w->font()).height())), 14) + 2;
        const int high = style->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(0, line), c).height();
        need = QSize(fm.horizontalAdvance(text) + outside + (opt.editable ? 4 : 0), high);
    } else if (auto* s = qobject_cast<const QSpinBox*>(w)) {
        // An up-down beside a read-out shows no number of its own.
        if (!s->isVisible() || s->width() < 3 * s->height() / 2)
            return false;
        text = s->text();
        QStyleOptionSpinBox opt;
        opt.initFrom(s);
        opt.frame = s->hasFrame();
        opt.subControls = QStyle::SC_All;
        opt.buttonSymbols = s->buttonSymbols();
        const QRect field = style->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, s);
        need = QSize(fm.horizontalAdvance(text) + 4 + s->width() - field.width(), fm.height() + 2);
    } else if (auto* t = qobject_cast<const QTabWidget*>(w)) {
        const QTabBar* bar = t->tabBar();
        int width = 0;
        for (int i = 0; i < bar->count(); ++i)
            width += bar->tabRect(i).width();
        text = QStringLiteral("(tabs)");
        need = QSize(width, bar->height());
        if (bar->count() == 0)
            return false;
    } else {
        return false;
    }
    *pText = text;
    *pWidth = need.width();
    *pHeight = need.height();
    return true;
}

void LayoutAudit::Add(const QString& window, const QWidget* w, const QString& fault)
{
    m_faults.push_back({window, w ? Describe(w) : QString(), fault});
}

int LayoutAudit::Check(const QString& strWindow, QWidget* top, const std::vector<int>& required)
{
    const size_t before = m_faults.size();
    bool ids = false;
    for (QWidget* w : top->findChildren<QWidget*>())
        ids = ids || w->property("controlId").isValid();
    top->setProperty("auditPlain", !ids);
    std::vector<QWidget*> controls;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!IsControl(w) || !w->isVisibleTo(top) || w->width() <= 0 || w->height() <= 0)
            continue;
        controls.push_back(w);
    }
    const QRect window = top->rect();
    // The title shows whole in the title bar.
    if (top->isWindow() && !top->windowTitle().isEmpty()) {
        const int need = TitleNeed(top);
        if (need > top->width())
            m_faults.push_back({strWindow, QStringLiteral("title \"%1\"").arg(top->windowTitle()),
                                QStringLiteral("title needs %1 px wide with the title bar's buttons, the window has %2")
                                    .arg(need).arg(top->width())});
    }
    // A control moved wholly out of the window is put out of sight on purpose (a mode that does
    // not use it); only what the user can see is checked.
    controls.erase(std::remove_if(controls.begin(), controls.end(),
                                  [&](QWidget* w) { return !window.intersects(RectIn(w, top)); }),
                   controls.end());
    for (QWidget* w : controls) {
        const QRect r = RectIn(w, top);
        // Inside the window and inside every widget that holds it (a parent clips its children).
        if (!window.contains(r)) {
            Add(strWindow, w, QStringLiteral("outside the window (%1,%2 %3x%4 in %5x%6)")
                                  .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(window.width()).arg(window.height()));
        } else if (w->parentWidget() && w->parentWidget() != top
                   && !QRect(QPoint(0, 0), w->parentWidget()->size()).contains(w->geometry())
                   && !qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget())) {
            Add(strWindow, w, QStringLiteral("cut off by the widget that holds it"));
        }
        // The caption.
        QString text;
        int needW = 0, needH = 0;
        if (CaptionNeed(w, &text, &needW, &needH)) {
            if (needW > w->width())
                Add(strWindow, w, QStringLiteral("caption needs %1 px wide, has %2").arg(needW).arg(w->width()));
            if (needH > w->height())
                Add(strWindow, w, QStringLiteral("caption needs %1 px high, has %2").arg(needH).arg(w->height()));
        }
        // Nothing lies over the control's centre (what the mouse would hit there).
        if (!IsHolder(w)) {
            const QPoint centre = r.center();
            QWidget* hit = top->childAt(centre);
            if (hit && !Within(hit, w)) {
                QWidget* coverer = hit;
                while (coverer && !IsControl(coverer) && coverer != top)
                    coverer = coverer->parentWidget();
                if (!(coverer && Within(w, coverer) && coverer != top))
                    Add(strWindow, w, QStringLiteral("covered at its centre by %1")
                                          .arg(coverer && coverer != top ? Describe(coverer)
                                                                        : QString::fromLatin1(hit->metaObject()->className())));
            }
        }
    }
    // Overlaps between controls that do not hold one another.
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (Within(a, b) || Within(b, a))
                continue;
            const QRect ra = RectIn(a, top), rb = RectIn(b, top);
            if (!ra.intersects(rb)) {
                // Buttons side by side or one above the other keep a gap between them.
                if (qobject_cast<QPushButton*>(a) && qobject_cast<QPushButton*>(b)
                    && ra.adjusted(-1, -1, 1, 1).intersects(rb))
                    Add(strWindow, a, QStringLiteral("touches %1").arg(Describe(b)));
                continue;
            }
            if ((IsHolder(a) && ra.contains(rb) && !IsHolder(b)) || (IsHolder(b) && rb.contains(ra) && !IsHolder(a)))
                continue;
            if (IsHolder(a) && IsHolder(b) && (ra.contains(rb) || rb.contains(ra)))
                continue;
            const QRect both = ra.intersected(rb);
            Add(strWindow, a, QStringLiteral("overlaps %1 (%2x%3 px)").arg(Describe(b)).arg(both.width()).arg(both.height()));
        }
    }
    // The controls the mode uses.
    for (int id : required) {
        auto shown = [&](const QWidget* w) {
            return w->isVisibleTo(top) && w->width() > 0 && w->height() > 0 && window.intersects(RectIn(w, top));
        };
        // The shown control of the id where pages of one window reuse it.
        QWidget* found = nullptr;
        for (QWidget* w : top->findChildren<QWidget*>())
            if (IsControl(w) && IdOf(w) == id && (!found || shown(w)))
                found = w;
        if (!found)
            m_faults.push_back({strWindow, QString::number(id), QStringLiteral("missing")});
        else if (!shown(found))
            Add(strWindow, found, QStringLiteral("not shown (the mode uses it)"));
    }
    const int n = int(m_faults.size() - before);
    m_rows.push_back({strWindow, int(controls.size()), n});
    return n;
}

QString LayoutAudit::Table() const
{
    QString out;
    int width = 6;
    for (const Row& r : m_rows)
        width = std::max(width, int(r.window.size()));
    out += QStringLiteral("%1  controls  faults\n").arg(QStringLiteral("window"), -width);
    for (const Row& r : m_rows)
        out += QStringLiteral("%1  %2  %3\n").arg(r.window, -width).arg(r.controls, 8).arg(r.faults, 6);
    for (const LayoutFault& f : m_faults)
        out += QStringLiteral("FAULT %1 | %2 | %3\n").arg(f.window, f.control, f.fault);
    return out;
}

std::vector<int> LayoutAudit::TabChain(QWidget* top)
{
    std::vector<int> ids;
    QWidget* start = top;
    QWidget* w = start->nextInFocusChain();
    int guard = 0;
    while (w && w != start && guard++ < 2000) {
        if (Within(w, top) && w->isVisibleTo(top) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && w->width() > 0 && w->height() > 0) {
            const QWidget* c = w;
            while (c && !IsControl(c) && c != top)
                c = c->parentWidget();
            if (c && c != top && (ids.empty() || ids.back() != IdOf(c)))
                ids.push_back(IdOf(c));
        }
        w = w->nextInFocusChain();
    }
    return ids;
}

int LayoutAudit::CheckKeyboard(const QString& strWindow, QWidget* top)
{
    const size_t before = m_faults.size();
    const std::vector<int> chain = TabChain(top);
    const QRect window = top->rect();
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->property("controlId").isValid() || !w->isVisibleTo(top) || !w->isEnabled() || w->width() <= 0
            || w->height() <= 0 || !window.intersects(RectIn(w, top)))
            continue;
        const bool worked = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
                            || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w);
        if (!worked)
            continue;
        if (std::find(chain.begin(), chain.end(), IdOf(w)) == chain.end())
            Add(strWindow, w, QStringLiteral("not reached by Tab"));
    }
    const int n = int(m_faults.size() - before);
    m_rows.push_back({strWindow + QStringLiteral(" (keys)"), int(chain.size()), n});
    return n;
}
