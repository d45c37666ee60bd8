#include "support/LayoutAudit.h"

#include "platform/gui/CanvasControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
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
#include <functional>
#include <map>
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

// The device pixel ratio the window is shown at (Qt's scaling of a high-resolution screen).
qreal RatioOf(const QWidget* top)
{
    return top->devicePixelRatioF() > 0 ? top->devicePixelRatioF() : 1.0;
}

// The device pixels of an image that were painted (not left transparent).
QRect PaintedPixels(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage TransparentImage(QSize logical, qreal ratio)
{
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// What a control paints where the user sees it, in device pixels of the window: the control
// rendered alone on a transparent image (a label's or a check box's text, a button's face).
QRect PaintedBox(QWidget* w, const QWidget* top, qreal ratio)
{
    QImage image = TransparentImage(w->size(), ratio);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRect painted = PaintedPixels(image);
    if (painted.isEmpty())
        return QRect();
    const QPoint origin = (QPointF(w->mapTo(top, QPoint(0, 0))) * ratio).toPoint();
    return painted.translated(origin);
}

// The pixels an owner-painted control paints beyond its own rectangle, which the screen cuts
// off: the owner's painting run unclipped on an image larger by a margin on every side.
// Returns the sides it crosses ("left", "top" ...), empty when it stays inside.
QStringList PaintingOutside(CanvasControl* canvas, qreal ratio)
{
    if (!canvas->m_onPaint)
        return {};
    const int margin = 16;
    QImage image = TransparentImage(canvas->size() + QSize(2 * margin, 2 * margin), ratio);
    {
        QPainter p(&image);
        p.setFont(canvas->font());
        p.setPen(canvas->palette().color(QPalette::WindowText));
        p.translate(margin, margin);
        canvas->m_onPaint(p);
    }
    // A device pixel belongs to the control when its centre lies inside the control's rectangle.
    const double x0 = margin * ratio, y0 = margin * ratio;
    const double x1 = (margin + canvas->width()) * ratio, y1 = (margin + canvas->height()) * ratio;
    bool left = false, top = false, right = false, bottom = false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            const double cx = x + 0.5, cy = y + 0.5;
            left = left || cx < x0;
            right = right || cx > x1;
            top = top || cy < y0;
            bottom = bottom || cy > y1;
        }
    }
    QStringList sides;
    if (left)
        sides << QStringLiteral("left");
    if (top)
        sides << QStringLiteral("top");
    if (right)
        sides << QStringLiteral("right");
    if (bottom)
        sides << QStringLiteral("bottom");
    return sides;
}

// Two controls that form one field: an up-down beside the read-out it steps, and a "▼" button
// right of the box it opens a choice for.
bool OneField(const QWidget* a, const QWidget* b, const QRect& ra, const QRect& rb)
{
    auto arrows = [](const QWidget* w) {
        auto* s = qobject_cast<const QAbstractSpinBox*>(w);
        return s && s->width() < 3 * s->height() / 2;
    };
    if ((arrows(a) && qobject_cast<const QLineEdit*>(b)) || (arrows(b) && qobject_cast<const QLineEdit*>(a)))
        return true;
    auto drop = [](const QWidget* w) {
        auto* p = qobject_cast<const QPushButton*>(w);
        return p && p->text() == QString::fromUtf8("▼");
    };
    return (drop(a) && ra.left() == rb.right() + 1 && ra.top() == rb.top())
           || (drop(b) && rb.left() == ra.right() + 1 && rb.top() == ra.top());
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
        // The field's height is the style's for a line of its font and the text's margin.
        const int line = int(std::ceil(QFontMetricsF(w->font()).height())) + 2;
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
    // Owner-painted controls paint inside their rectangles: what lies beyond is cut off.
    const qreal ratio = RatioOf(top);
    for (QWidget* w : controls)
        if (auto* canvas = dynamic_cast<CanvasControl*>(w))
            if (const QStringList sides = PaintingOutside(canvas, ratio); !sides.isEmpty())
                Add(strWindow, w, QStringLiteral("paints beyond its %1 edge (cut off there) at %2x scale")
                                      .arg(sides.join(QStringLiteral(", "))).arg(ratio));
    // What each control paints, where the user sees it.
    std::vector<QRect> painted(controls.size());
    for (size_t i = 0; i < controls.size(); ++i)
        if (!qobject_cast<QTabWidget*>(controls[i]))
            painted[i] = PaintedBox(controls[i], top, ratio);
    // Overlaps between controls that do not hold one another.
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (Within(a, b) || Within(b, a))
                continue;
            const QRect ra = RectIn(a, top), rb = RectIn(b, top);
            if (!ra.intersects(rb)) {
                // Neighbours keep a gap a user sees: no two paint side by side without a pixel
                // between them (an up-down and the read-out it steps are one field).
                const QRect pa = painted[i], pb = painted[j];
                if (!pa.isEmpty() && !pb.isEmpty() && !OneField(a, b, ra, rb) && pa.adjusted(-1, -1, 1, 1).intersects(pb))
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
    // The keys of a key block (push buttons of one size standing three or more to a row and to a
    // column) keep one distance between their rows and one between their columns.
    std::map<std::pair<int, int>, std::vector<QWidget*>> keysBySize;
    for (QWidget* w : controls)
        if (qobject_cast<QPushButton*>(w))
            keysBySize[{w->width(), w->height()}].push_back(w);
    for (const auto& [size, keys] : keysBySize) {
        std::map<int, int> rows, columns;   // top or left → keys there
        for (QWidget* k : keys) {
            ++rows[RectIn(k, top).top()];
            ++columns[RectIn(k, top).left()];
        }
        auto pitches = [](const std::map<int, int>& lines) {
            std::vector<int> at, out;
            for (const auto& [pos, n] : lines)
                if (n >= 3)
                    at.push_back(pos);
            for (size_t i = 1; i < at.size(); ++i)
                out.push_back(at[i] - at[i - 1]);
            return out;
        };
        const std::vector<int> down = pitches(rows), across = pitches(columns);
        if (down.size() < 2 || across.size() < 2)
            continue;
        auto uneven = [](const std::vector<int>& p) { return std::adjacent_find(p.begin(), p.end(), std::not_equal_to<>()) != p.end(); };
        auto list = [](const std::vector<int>& p) {
            QStringList t;
            for (int v : p)
                t << QString::number(v);
            return t.join(QStringLiteral(", "));
        };
        if (uneven(down))
            Add(strWindow, keys.front(), QStringLiteral("rows of its key block stand unevenly apart (every %1 px)").arg(list(down)));
        if (uneven(across))
            Add(strWindow, keys.front(), QStringLiteral("columns of its key block stand unevenly apart (every %1 px)").arg(list(across)));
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

int LayoutAudit::CheckKeyboard(const QString& strWindow, QWidget* top, bool bNumbersByKeys)
{
    const size_t before = m_faults.size();
    const std::vector<int> chain = TabChain(top);
    const QRect window = top->rect();
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->property("controlId").isValid() || !w->isVisibleTo(top) || !w->isEnabled() || w->width() <= 0
            || w->height() <= 0 || !window.intersects(RectIn(w, top)))
            continue;
        const bool worked = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
                            || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w)
                            || (bNumbersByKeys && w->property("numberReadout").toBool());
        if (!worked)
            continue;
        if (std::find(chain.begin(), chain.end(), IdOf(w)) == chain.end())
            Add(strWindow, w, QStringLiteral("not reached by Tab"));
    }
    const int n = int(m_faults.size() - before);
    m_rows.push_back({strWindow + QStringLiteral(" (keys)"), int(chain.size()), n});
    return n;
}
