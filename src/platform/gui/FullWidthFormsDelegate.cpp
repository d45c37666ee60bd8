/*
 * Draws and measures list rows in two fonts, the row's own and a fixed-pitch one for full-width
 * forms. Both painting and measuring split the text into the same runs and take the same fonts, so
 * the width asked for agrees with the width drawn. Painting leaves everything except the text to
 * the style, then sets the runs side by side on one baseline.
 */
#include "platform/gui/FullWidthFormsDelegate.h"

#include "platform/gui/FontSubstitution.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

bool IsFullWidthForm(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0xFF01 && u <= 0xFF5E) || (u >= 0xFFE0 && u <= 0xFFE6);
}

} // namespace

// The runs cover the text without gaps and alternate in kind: "A１２b" gives (0, 1, false), (1, 2,
// true), (3, 1, false). Empty text gives no runs.
std::vector<TextRun> SplitFullWidthForms(const QString& text)
{
    std::vector<TextRun> runs;
    for (int i = 0; i < text.size(); ++i) {
        const bool full = IsFullWidthForm(text[i]);
        if (runs.empty() || runs.back().bFullWidthForm != full)
            runs.push_back(TextRun{i, 0, full});
        ++runs.back().nLength;
    }
    return runs;
}

QFont FullWidthFormsFont(const QFont& font)
{
    QFont fixed = font;
    // Only the families are replaced; size, weight and slant stay those of font.
    fixed.setFamilies(SubstituteFace(QString::fromUtf8("ＭＳ ゴシック")));
    return fixed;
}

int FullWidthFormsAdvance(const QFont& font, const QString& text)
{
    const QFontMetrics plain(font), fixed(FullWidthFormsFont(font));
    int width = 0;
    for (const TextRun& r : SplitFullWidthForms(text))
        width += (r.bFullWidthForm ? fixed : plain).horizontalAdvance(text.mid(r.nStart, r.nLength));
    return width;
}

void FullWidthFormsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Asked for while opt still holds the text, because the style's layout of the item depends on
    // it.
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QString text = opt.text;
    // The row's background, selection and focus as the style draws them, the text by runs.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;
    // The inset Qt's common style leaves beside item text, so the runs start where the style would
    // have put them.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    textRect.adjust(margin, 0, -margin, 0);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (opt.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                         : QPalette::Text;
    const QFont fixed = FullWidthFormsFont(opt.font);
    const QFontMetrics plainMetrics(opt.font);
    painter->save();
    painter->setClipRect(textRect, Qt::IntersectClip);
    painter->setPen(opt.palette.color(group, role));
    // Centres the plain font's line: top 10, height 20, font height 16 and ascent 13 give 10 + 2 +
    // 13 = 25. Both fonts use this baseline, so mixed runs line up.
    const int baseline = textRect.top() + (textRect.height() - plainMetrics.height()) / 2 + plainMetrics.ascent();
    int x = textRect.left();
    for (const TextRun& r : SplitFullWidthForms(text)) {
        const QString piece = text.mid(r.nStart, r.nLength);
        const QFont& font = r.bFullWidthForm ? fixed : opt.font;
        painter->setFont(font);
        painter->drawText(QPoint(x, baseline), piece);
        x += QFontMetrics(font).horizontalAdvance(piece);
    }
    painter->restore();
}

QSize FullWidthFormsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Swaps the plain text width inside the base hint for the mixed one: a hint of 100 with widths
    // 60 and 72 becomes 112.
    size.rwidth() += FullWidthFormsAdvance(opt.font, opt.text) - QFontMetrics(opt.font).horizontalAdvance(opt.text);
    return size;
}
