#include "resources/CursorResource.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

namespace {

QCursor HandleCursor()
{
    // Black on a white rim, so it shows on the page and on the grey around it.
    QPixmap pix(21, 21);
    pix.fill(Qt::transparent);
    {
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing, false);
        auto draw = [&p](const QColor& c, int w) {
            p.setPen(QPen(c, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(7, 7, 6, 6);
            p.drawLine(10, 1, 10, 5);
            p.drawLine(10, 15, 10, 19);
            p.drawLine(1, 10, 5, 10);
            p.drawLine(15, 10, 19, 10);
        };
        draw(Qt::white, 3);
        draw(Qt::black, 1);
    }
    return QCursor(pix, 10, 10);
}

} // namespace

QCursor LoadProgramCursor(int nId)
{
    if (nId == 1001) {
        static const QCursor handle = HandleCursor();
        return handle;
    }
    return QCursor(Qt::ArrowCursor);
}
