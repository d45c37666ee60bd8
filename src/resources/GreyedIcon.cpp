/*
 * Wraps an icon in an engine that passes requests on to it and steps in for the Disabled mode,
 * where the icon's Normal picture is fetched and turned grey pixel by pixel. Painting and both
 * pixmap calls end in the same conversion, so a disabled button looks alike whichever way Qt asks.
 * No converted picture is kept; each request makes its own.
 */
#include "resources/GreyedIcon.h"

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap Greyed(const QPixmap& normal)
{
    if (normal.isNull())
        return normal;
    // ARGB32 is not premultiplied, so the alpha can be cut below without rescaling the colours,
    // and its 32-bit pixels fit the QRgb cast.
    QImage img = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int grey = qGray(line[x]);
            // Opaque pure red (255, 0, 0) becomes grey 87 at alpha 85; a fully transparent pixel
            // stays transparent.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 3);
        }
    }
    return QPixmap::fromImage(img);
}

// The picture of every mode but Disabled comes from the icon itself, in its own engine (theme or
// drawing), at any size and device pixel ratio.
class GreyedLookEngine : public QIconEngine {
public:
    explicit GreyedLookEngine(const QIcon& icon) : m_icon(icon) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Disabled) {
            m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QPixmap pm = Greyed(m_icon.pixmap(rect.size(), dpr, QIcon::Normal, state));
        // The icon may return a picture smaller than asked, so its logical size centres it: 16
        // wide in a rect of 24 starts 4 in.
        const QSize shown = (pm.deviceIndependentSize()).toSize();
        painter->drawPixmap(QRect(rect.x() + (rect.width() - shown.width()) / 2,
                                  rect.y() + (rect.height() - shown.height()) / 2, shown.width(), shown.height()),
                            pm);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // size is in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const qreal dpr = scale > 0 ? scale : 1.0;
        // QIcon::pixmap() takes a logical size and applies the ratio itself: 48 device pixels at
        // scale 2 are asked for as 24.
        const QSize logical(qRound(size.width() / dpr), qRound(size.height() / dpr));
        if (mode != QIcon::Disabled)
            return m_icon.pixmap(logical, dpr, mode, state);
        return Greyed(m_icon.pixmap(logical, dpr, QIcon::Normal, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode == QIcon::Disabled ? QIcon::Normal : mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.availableSizes(mode == QIcon::Disabled ? QIcon::Normal : mode, state);
    }
    QString iconName() override { return m_icon.name(); }
    bool isNull() override { return m_icon.isNull(); }
    QString key() const override { return QStringLiteral("GreyedLookEngine"); }
    QIconEngine* clone() const override { return new GreyedLookEngine(m_icon); }

private:
    QIcon m_icon;
};

} // namespace

QIcon WithGreyedLook(const QIcon& icon)
{
    if (icon.isNull())
        return icon;
    // The new QIcon takes ownership of the engine.
    return QIcon(new GreyedLookEngine(icon));
}
