// The pixels of the image a context draws on, read and written directly: the page view keeps
// what a costly drawing made of them and puts it back when the same drawing meets the same pixels.
#include "platform/gui/DeviceContext.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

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
    return m_base.mapRect(box).toAlignedRect() & image->rect();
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

void CDC::PutPixels(const QImage& pixels, QPoint origin)
{
    if (!m_pPainter)
        return;
    m_pPainter->save();
    m_pPainter->setTransform(QTransform());
    m_pPainter->setClipping(false);
    m_pPainter->setCompositionMode(QPainter::CompositionMode_Source);
    m_pPainter->drawImage(origin, pixels);
    m_pPainter->restore();
}
