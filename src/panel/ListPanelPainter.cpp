/*
 * Paints the items of a display list in list order, so a later item covers an earlier one. Item
 * rectangles exclude their right and bottom edges, while QRect's corner form includes them, hence
 * the corrections by one. Only font heights are scaled by the DPI here; coordinates and pen widths
 * are used as given.
 */
#include "panel/ListPanelPainter.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/FontSubstitution.h"

#include <QPainter>

#include <algorithm>
#include <map>

namespace {

// A COLORREF keeps red in its lowest byte, so the channels are taken out one by one: 0x0000FF
// becomes pure red.
QColor Colour(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

} // namespace

void PaintListPanel(QPainter& painter, const listpanel::Content& content, int nDpi)
{
    using listpanel::Item;
    // One font per height for the whole page.
    std::map<int, QFont> fonts;
    const QStringList family = SubstituteFace(J("ＭＳ ゴシック"));
    auto font = [&](int height) -> const QFont& {
        auto it = fonts.find(height);
        if (it == fonts.end()) {
            QFont f(family);
            f.setPixelSize(std::max(1, listpanel::Scale(height, nDpi)));
            it = fonts.emplace(height, f).first;
        }
        // Map nodes do not move on insertion, so this reference stays valid while other heights
        // are added.
        return it->second;
    };
    // drawRect also fills with the current brush; without this, frames could cover what lies
    // beneath.
    painter.setBrush(Qt::NoBrush);
    for (const Item& item : content.items) {
        switch (item.kind) {
        case Item::kFill:
            painter.fillRect(QRect(QPoint(item.l, item.t), QPoint(item.r - 1, item.b - 1)), Colour(item.colour));
            break;
        case Item::kFrame: {
            painter.setPen(QPen(Colour(item.colour), item.nWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            // The pen lies inside the rectangle.
            const int in = item.nWidth / 2;
            // With width 3 and edges 0 and 10, the pen runs from 1 to 8 and covers 0 to 9.
            painter.drawRect(QRect(QPoint(item.l + in, item.t + in), QPoint(item.r - 1 - in, item.b - 1 - in)));
            break;
        }
        case Item::kLine:
            painter.setPen(QPen(Colour(item.colour), item.nWidth));
            painter.drawLine(item.l, item.t, item.r, item.b);
            break;
        case Item::kText: {
            const QFont& f = font(item.nFont);
            painter.setFont(f);
            painter.setPen(Colour(item.colour));
            // Cut at the cell's right edge; shaping the text once keeps a page cheap.
            const QRect cell(QPoint(item.l, item.t), QPoint(item.r - 3, item.b));
            // The corner at r - 3 is inclusive, so two pixels stay free before the right edge.
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(item.text));
            break;
        }
        }
    }
}
