// The pixels of the image a context draws on, read and written directly: the page view keeps
// what a costly drawing made of them and puts it back when the same drawing meets the same pixels.
#include "platform/gui/DeviceContext.h"

#include "platform/gui/GlyphSprites.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QImage* DeviceImage(QPainter* painter)
{
    if (!painter || !painter->isActive())
        return nullptr;
    QPaintDevice* device = painter->device();
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

} // namespace

QRect CDC::PixelArea() const
{
    const QImage* image = DeviceImage(m_pPainter);
    if (!image || m_caps.printer || m_bRecording || m_bInPath || m_s.rop2 != R2_COPYPEN ||
        m_base.type() > QTransform::TxTranslate || image->depth() != 32)
        return QRect();
    const QRectF box = m_s.clipped ? m_s.clip.boundingRect() : QRectF(0, 0, m_caps.width, m_caps.height);
    const QRectF window = m_base.mapRect(box);
    const QRectF device(window.topLeft() * m_ratio, window.size() * m_ratio);
    return device.toAlignedRect() & image->rect();
}

bool CDC::GlyphSpritesAt(GlyphSpriteTarget* pTarget) const
{
    const QImage* image = DeviceImage(m_pPainter);
    if (!image || m_ratio == 1.0 || m_caps.printer || m_bRecording || m_bInPath || m_s.rop2 != R2_COPYPEN ||
        m_base.type() > QTransform::TxTranslate || m_pPainter->opacity() != 1.0 ||
        m_pPainter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    QRect inside = image->rect();
    if (m_s.clipped) {
        // Only a rectangle of a clip is known here in pixels; the pixels on its edges are left to
        // the painter, which rounds them as it does.
        const QRectF box = m_s.clip.boundingRect();
        for (int i = 0; i < m_s.clip.elementCount(); ++i) {
            const QPainterPath::Element e = m_s.clip.elementAt(i);
            if (e.isCurveTo() || (e.x != box.left() && e.x != box.right()) || (e.y != box.top() && e.y != box.bottom()))
                return false;
        }
        const QRectF window = m_base.mapRect(box);
        const QRectF device(window.topLeft() * m_ratio, window.size() * m_ratio);
        inside &= QRect(QPoint(int(std::ceil(device.left())) + 1, int(std::ceil(device.top())) + 1),
                        QPoint(int(std::floor(device.right())) - 2, int(std::floor(device.bottom())) - 2));
    }
    if (inside.isEmpty())
        return false;
    pTarget->image = const_cast<QImage*>(image);
    pTarget->inside = inside;
    pTarget->ratio = m_ratio;
    pTarget->antialiased = m_pPainter->testRenderHint(QPainter::TextAntialiasing);
    return true;
}

QRect CDC::PixelsOf(const RECT& rcDevice) const
{
    const QRect area = PixelArea();
    if (area.isEmpty() || rcDevice.right <= rcDevice.left || rcDevice.bottom <= rcDevice.top)
        return QRect();
    const QRectF window = m_base.mapRect(QRectF(QPointF(rcDevice.left, rcDevice.top), QPointF(rcDevice.right, rcDevice.bottom)));
    const QRectF device(window.topLeft() * m_ratio, window.size() * m_ratio);
    return device.toAlignedRect() & area;
}

QImage CDC::CopyPixels(const QRect& rcDevice) const
{
    const QImage* image = DeviceImage(m_pPainter);
    return image ? image->copy(rcDevice) : QImage();
}

bool CDC::SamePixels(const QRect& rcDevice, const QImage& pixels) const
{
    const QImage* image = DeviceImage(m_pPainter);
    if (!image || pixels.size() != rcDevice.size() || pixels.format() != image->format() ||
        !image->rect().contains(rcDevice))
        return false;
    const size_t row = size_t(rcDevice.width()) * 4;
    for (int y = 0; y < rcDevice.height(); ++y) {
        const uchar* now = image->constScanLine(rcDevice.top() + y) + size_t(rcDevice.left()) * 4;
        if (std::memcmp(now, pixels.constScanLine(y), row) != 0)
            return false;
    }
    return true;
}

quint64 CDC::PixelHash(const QRect& rcDevice) const
{
    const QImage* image = DeviceImage(m_pPainter);
    if (!image || image->depth() != 32 || rcDevice.isEmpty() || !image->rect().contains(rcDevice))
        return 0;
    // Eight lanes of 64-bit words, each folded in by a multiplication, row after row: about as
    // fast as the pixels are read. A single changed word always changes its lane (each step is a
    // bijection of the lane); more changes go unseen with a chance of one in 2^64.
    constexpr quint64 kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;
    quint64 h0 = kPrime2 ^ (quint64(rcDevice.width()) << 32 | quint64(rcDevice.height()));
    quint64 h1 = kPrime2 * 2, h2 = kPrime2 * 3, h3 = kPrime2 * 4, h4 = kPrime2 * 5, h5 = kPrime2 * 6,
            h6 = kPrime2 * 7, h7 = kPrime2 * 8;
    const size_t words = size_t(rcDevice.width()) / 2;
    auto word = [](const uchar* p) {
        quint64 w;
        std::memcpy(&w, p, 8);
        return w;
    };
    for (int y = rcDevice.top(); y <= rcDevice.bottom(); ++y) {
        const uchar* row = image->constScanLine(y) + size_t(rcDevice.left()) * 4;
        size_t i = 0;
        for (; i + 8 <= words; i += 8) {
            const uchar* p = row + i * 8;
            h0 = (h0 ^ word(p)) * kPrime1;
            h1 = (h1 ^ word(p + 8)) * kPrime1;
            h2 = (h2 ^ word(p + 16)) * kPrime1;
            h3 = (h3 ^ word(p + 24)) * kPrime1;
            h4 = (h4 ^ word(p + 32)) * kPrime1;
            h5 = (h5 ^ word(p + 40)) * kPrime1;
            h6 = (h6 ^ word(p + 48)) * kPrime1;
            h7 = (h7 ^ word(p + 56)) * kPrime1;
        }
        // The rest of the row, and the row's end, so that rows cannot trade pixels.
        quint64 tail = quint64(y) << 1 | 1;
        for (; i < words; ++i)
            tail = (tail ^ word(row + i * 8)) * kPrime1;
        if (rcDevice.width() % 2) {
            quint32 w;
            std::memcpy(&w, row + words * 8, 4);
            tail = (tail ^ w) * kPrime1;
        }
        h0 = (h0 ^ tail) * kPrime2;
    }
    quint64 h = 0;
    for (quint64 lane : {h0, h1, h2, h3, h4, h5, h6, h7}) {
        h = (h ^ lane) * kPrime2;
        h ^= h >> 31;
    }
    h *= kPrime1;
    h ^= h >> 29;
    return h | 1;
}

bool CDC::PixelsAre(const QRect& rcDevice, QRgb rgb) const
{
    const QImage* image = DeviceImage(m_pPainter);
    if (!image || image->depth() != 32 || rcDevice.isEmpty() || !image->rect().contains(rcDevice))
        return false;
    const int w = rcDevice.width();
    for (int y = rcDevice.top(); y <= rcDevice.bottom(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image->constScanLine(y)) + rcDevice.left();
        quint32 differ = 0;
        for (int x = 0; x < w; ++x)
            differ |= row[x] ^ rgb;
        if (differ)
            return false;
    }
    return true;
}

bool CDC::UniformPixels(const QRect& rcDevice, QRgb* pRgb) const
{
    const QImage* image = DeviceImage(m_pPainter);
    if (!image || image->depth() != 32 || rcDevice.isEmpty() || !image->rect().contains(rcDevice))
        return false;
    const QRgb first = reinterpret_cast<const quint32*>(image->constScanLine(rcDevice.top()))[rcDevice.left()];
    if (pRgb)
        *pRgb = first;
    return PixelsAre(rcDevice, first);
}

bool CDC::PutPixelsOver(const QRect& rcDevice, QRgb rgb, const QImage& pixels, QPoint origin)
{
    const QImage* image = DeviceImage(m_pPainter);
    const QRect put = QRect(origin, pixels.size());
    if (!image || image->depth() != 32 || pixels.format() != image->format() || rcDevice.isEmpty() ||
        !image->rect().contains(rcDevice) || (!pixels.isNull() && !rcDevice.contains(put)))
    {
        if (!PixelsAre(rcDevice, rgb))
            return false;
        if (!pixels.isNull())
            PutPixels(pixels, origin);
        return true;
    }
    const int w = rcDevice.width();
    for (int y = rcDevice.top(); y <= rcDevice.bottom(); ++y) {
        // The painter draws into these very bits; reading them through constScanLine keeps the
        // image from detaching under it.
        auto* row = const_cast<quint32*>(reinterpret_cast<const quint32*>(image->constScanLine(y))) + rcDevice.left();
        quint32 differ = 0;
        for (int x = 0; x < w; ++x)
            differ |= row[x] ^ rgb;
        if (differ) {
            // The rows put already were all rgb: they are again.
            for (int back = std::max(put.top(), rcDevice.top()); back < y && back <= put.bottom(); ++back) {
                auto* line = const_cast<quint32*>(reinterpret_cast<const quint32*>(image->constScanLine(back)));
                std::fill(line + put.left(), line + put.left() + put.width(), rgb);
            }
            return false;
        }
        if (!pixels.isNull() && y >= put.top() && y <= put.bottom())
            std::memcpy(reinterpret_cast<uchar*>(row + (put.left() - rcDevice.left())),
                        pixels.constScanLine(y - put.top()), size_t(put.width()) * 4);
    }
    return true;
}

void CDC::PutPixels(const QImage& pixels, QPoint origin)
{
    if (!m_pPainter)
        return;
    // Device pixels straight into the image: on a scaled picture the painter works in window
    // pixels and could not place them one to one.
    const QImage* image = DeviceImage(m_pPainter);
    if (image && m_ratio != 1.0 && pixels.format() == image->format() && image->depth() == 32) {
        const QRect target = QRect(origin, pixels.size()) & image->rect();
        const size_t row = size_t(target.width()) * 4;
        for (int y = target.top(); y <= target.bottom() && row > 0; ++y) {
            // The painter draws into these very bits; reading them through constScanLine keeps the
            // image from detaching under it.
            auto* to = const_cast<uchar*>(image->constScanLine(y)) + size_t(target.left()) * 4;
            const uchar* from = pixels.constScanLine(y - origin.y()) + size_t(target.left() - origin.x()) * 4;
            std::memcpy(to, from, row);
        }
        return;
    }
    m_pPainter->save();
    m_pPainter->setTransform(QTransform());
    m_pPainter->setClipping(false);
    m_pPainter->setCompositionMode(QPainter::CompositionMode_Source);
    m_pPainter->drawImage(origin, pixels);
    m_pPainter->restore();
}
