#include "resources/CursorResource.h"

#include "platform/core/ApplicationScoped.h"

#include <QBitmap>
#include <QMap>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

QCursor HandleCursor(qreal ratio)
{
    // Black on a white rim, so it shows on the page and on the grey around it. Drawn in the
    // cursor's 21 x 21 points at the screen's ratio, so that a scaled screen shows it sharp.
    const int side = int(std::ceil(21 * ratio - 1e-9));
    QPixmap pix(side, side);
    pix.setDevicePixelRatio(ratio);
    pix.fill(Qt::transparent);
    {
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing, false);
        // At ratio 1 a line lights the pixels right of and below its coordinates; the same
        // pixels at any other ratio.
        if (ratio != 1.0)
            p.translate(0.5, 0.5);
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
    // The hot spot in the cursor's points, whatever its ratio.
    return QCursor(pix, 10, 10);
}

} // namespace

QCursor LoadProgramCursor(int nId, qreal ratio)
{
    if (nId == 1001) {
        static ApplicationScoped<QMap<qreal, QCursor>> kept;
        QMap<qreal, QCursor>& handles = *kept;
        const qreal r = ratio > 0 ? ratio : 1.0;
        auto it = handles.find(r);
        if (it == handles.end())
            it = handles.insert(r, HandleCursor(r));
        return *it;
    }
    return QCursor(Qt::ArrowCursor);
}
