#include "platform/gui/ImageLoader.h"

#include "platform/core/ApplicationScoped.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/ImageFileCheck.h"

#include <QBuffer>
#include <QCache>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>

#include <emf2svg.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr quint32 kEmfHeader = 1;
constexpr quint32 kEmfSignature = 0x464D4520;   // " EMF"
constexpr int kEmfHeaderSize = 88;

qint32 Int32At(const QByteArray& b, int offset)
{
    return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(b.constData()) + offset);
}

// dots per metre as dots per inch; a whole number when it is one but for the metric rounding
double DpiOf(int dotsPerMeter)
{
    const double dpi = dotsPerMeter * 0.0254;
    const double whole = std::round(dpi);
    return std::fabs(dpi - whole) < 0.01 ? whole : dpi;
}

// The resolution of an image whose decoder gave it dotsPerMeter: 96 where it stated none, or
// the one Qt gives an image by default.
double StatedDpi(int dotsPerMeter)
{
    static const int defaultDpm = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    return dotsPerMeter > 0 && dotsPerMeter != defaultDpm ? DpiOf(dotsPerMeter) : 96;
}

bool IsEmfFile(const QString& path, const QByteArray& head)
{
    if (head.size() >= 44 && quint32(Int32At(head, 0)) == kEmfHeader && quint32(Int32At(head, 40)) == kEmfSignature)
        return true;
    return path.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive);
}

// The open file's bytes, read once into memory: the completeness check and the decoder work on
// this copy, never on the file (another program may save over it or cut it short meanwhile, and
// a mapping of a file that shrinks faults on its next read). Empty for an empty file and for one
// larger than any picture the loader decodes.
QByteArray Snapshot(QFile& file)
{
    const qint64 size = file.size();
    if (size <= 0 || size > (qint64(kImageAllocationLimitMb) << 20))
        return QByteArray();
    file.seek(0);
    return file.read(size);
}

// Whether the bytes hold the whole picture (ImageDataComplete); a PNG's own resolution into
// *pPngDpm when it states one.
bool DataComplete(const QByteArray& bytes, QSize* pPngDpm = nullptr)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const bool complete = ImageDataComplete(data, bytes.size());
    int x = 0, y = 0;
    if (complete && pPngDpm && PngDotsPerMeter(data, bytes.size(), &x, &y))
        *pPngDpm = QSize(x, y);
    return complete;
}

// A reader with the loader's settings: the file's own orientation, its format from its content.
void SetUpReader(QImageReader& reader)
{
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
    // Photographs beyond Qt's default limit of 256 MB decoded are still images of the program.
    reader.setAllocationLimit(kImageAllocationLimitMb);
}

// What a decoded bitmap of the format takes: 4 bytes a pixel when the format is not known.
qint64 BitmapBytes(const QSize& size, QImage::Format format)
{
    const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return (qint64(size.width()) * qMax(bits, 1) + 7) / 8 * size.height();
}

} // namespace

CImage::CImage() = default;
CImage::~CImage() = default;
CImage::CImage(const CImage&) = default;
CImage& CImage::operator=(const CImage&) = default;

bool CImage::IsNull() const
{
    return m_nWidth <= 0 || m_nHeight <= 0 || (m_image.isNull() && !m_svg);
}

void CImage::Destroy()
{
    m_image = QImage();
    m_svg.reset();
    m_nWidth = m_nHeight = 0;
    m_dDpiX = m_dDpiY = 96;
    m_bLossless = true;
}

void CImage::Attach(const QImage& image)
{
    Destroy();
    m_image = image;
    m_nWidth = image.width();
    m_nHeight = image.height();
    m_dDpiX = StatedDpi(image.dotsPerMeterX());
    m_dDpiY = StatedDpi(image.dotsPerMeterY());
}

HRESULT CImage::Load(const CString& strPath)
{
    return Load(ToQString(strPath));
}

namespace {

// Decoded images by file: the page is drawn again on every repaint and every printed page, and
// a file that has not changed (same size and time) need not be decoded again.
struct CachedImage {
    CImage image;
    QDateTime modified;
    qint64 size = 0;
};

QMutex g_cacheMutex;
// 256 MiB (its cost is in KiB).
struct ImageCache : QCache<QString, CachedImage> {
    ImageCache() : QCache<QString, CachedImage>(256 * 1024) {}
};

QCache<QString, CachedImage>& Cache()
{
    static ApplicationScoped<ImageCache> cache;
    return *cache;
}

} // namespace

HRESULT CImage::Load(const QString& path)
{
    Destroy();
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    {
        QMutexLocker lock(&g_cacheMutex);
        if (const CachedImage* hit = Cache().object(key)) {
            if (hit->modified == info.lastModified() && hit->size == info.size()) {
                *this = hit->image;
                return S_OK;
            }
            Cache().remove(key);
        }
    }
    const HRESULT hr = LoadUncached(path, QSize());
    if (hr == S_OK) {
        auto* entry = new CachedImage{*this, info.lastModified(), info.size()};
        const qint64 kib = IsVector() ? 64 : qMax<qint64>(1, m_image.sizeInBytes() / 1024);
        QMutexLocker lock(&g_cacheMutex);
        Cache().insert(key, entry, kib);
    }
    return hr;
}

HRESULT CImage::LoadScaled(const QString& path, const QSize& pixels)
{
    Destroy();
    return LoadUncached(path, pixels);
}

QSize JpegScaledSize(const QSize& full, const QSize& target)
{
    if (!full.isValid() || !target.isValid())
        return QSize();
    // The JPEG decoder scales by k/8 and rounds its pixels up; asked for the whole pixels below
    // that, it takes the scale k itself (a larger size would make it take k + 1 and resample).
    for (const int k : {1, 2, 4}) {
        const QSize at(int(qint64(full.width()) * k / 8), int(qint64(full.height()) * k / 8));
        if (at.width() >= target.width() && at.height() >= target.height() && at.width() > 0 && at.height() > 0)
            return at;
    }
    return QSize();
}

HRESULT CImage::LoadUncached(const QString& path, const QSize& pixels)
{
    // Only a regular file: a pipe or a device at the name would keep the reader waiting.
    QFile file;
    if (regularfile::Open(&file, path) != regularfile::Opened::Ok)
        return E_FAIL;
    const QByteArray head = file.peek(kEmfHeaderSize);
    if (IsEmfFile(path, head)) {
        const QByteArray bytes = file.readAll();
        return LoadEmf(bytes);
    }
    // A file cut short decodes as far as it goes in some formats: it is no picture here.
    QByteArray bytes = Snapshot(file);
    file.close();
    QSize pngDpm;
    if (!DataComplete(bytes, &pngDpm))
        return E_FAIL;

    // From the bytes just checked, not from the file again.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    SetUpReader(reader);
    const QSize full = reader.size();
    const QByteArray format = reader.format();
    bool scaled = false;
    if (pixels.isValid() && full.isValid()) {
        QSize target(qBound(1, pixels.width(), full.width()), qBound(1, pixels.height(), full.height()));
        // A photograph is decoded at the decoder's own scale that covers the size: scaling to
        // the exact size would take its slow path and a resampling after it. The painter
        // draws the pixels at the size they are shown.
        if (format == "jpeg")
            target = JpegScaledSize(full, target);
        if (target.isValid() && target != full) {
            reader.setScaledSize(target);
            scaled = true;
        }
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return E_FAIL;
    // Qt gives an image without a stated resolution the default one; such an image counts as
    // 96 dpi here, whatever the screen's resolution.
    Attach(image);
    m_bLossless = format != "jpeg";
    if (scaled) {
        m_nWidth = full.width();
        m_nHeight = full.height();
        // The PNG decoder scales the resolution with the pixels; the file's own is the image's.
        if (format == "png") {
            m_dDpiX = StatedDpi(pngDpm.width());
            m_dDpiY = StatedDpi(pngDpm.height());
        }
    }
    return S_OK;
}

CImage CImage::Reduced(const QSize& maxPixels) const
{
    if (m_svg || m_image.isNull() || !maxPixels.isValid())
        return *this;
    const QSize target(qBound(1, maxPixels.width(), m_image.width()), qBound(1, maxPixels.height(), m_image.height()));
    if (target == m_image.size())
        return *this;
    CImage out = *this;
    out.m_image = m_image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return out;
}

HRESULT CImage::LoadEmf(const QByteArray& bytes)
{
    Destroy();
    if (bytes.size() < kEmfHeaderSize || quint32(Int32At(bytes, 0)) != kEmfHeader
        || quint32(Int32At(bytes, 40)) != kEmfSignature)
        return E_FAIL;
    const qint32 headerSize = Int32At(bytes, 4);
    const qint32 totalBytes = Int32At(bytes, 48);
    if (headerSize < kEmfHeaderSize || headerSize > bytes.size() || totalBytes < headerSize || totalBytes > bytes.size())
        return E_FAIL;
    // The header's description and pixel format must lie inside the header record: the converter
    // reads them without looking (a description of length 0 it reads up to a NUL).
    const auto insideHeader = [&](qint64 offset, qint64 length) {
        return length == 0 || (offset >= kEmfHeaderSize && offset + length <= headerSize);
    };
    const qint64 descriptionUnits = quint32(Int32At(bytes, 60));
    if (!insideHeader(quint32(Int32At(bytes, 64)), descriptionUnits * 2))
        return E_FAIL;
    if (headerSize >= 100 && !insideHeader(quint32(Int32At(bytes, 92)), quint32(Int32At(bytes, 88))))
        return E_FAIL;
    // Every record must lie inside the file and the last must end it: a damaged metafile is
    // refused here rather than handed to the converter.
    bool ended = false;
    for (qint64 pos = 0; pos < totalBytes;) {
        if (pos + 8 > totalBytes)
            return E_FAIL;
        const quint32 type = quint32(Int32At(bytes, int(pos)));
        const qint64 size = quint32(Int32At(bytes, int(pos) + 4));
        if (size < 8 || size % 4 != 0 || pos + size > totalBytes)
            return E_FAIL;
        pos += size;
        if (type == 14) {   // EMR_EOF
            ended = true;
            break;
        }
    }
    if (!ended)
        return E_FAIL;

    // The frame is in 0.01 mm; the reference device gives the resolution.
    const qint32 frameL = Int32At(bytes, 24), frameT = Int32At(bytes, 28);
    const qint32 frameR = Int32At(bytes, 32), frameB = Int32At(bytes, 36);
    const qint32 devCx = Int32At(bytes, 72), devCy = Int32At(bytes, 76);
    const qint32 mmCx = Int32At(bytes, 80), mmCy = Int32At(bytes, 84);
    const double dpiX = devCx > 0 && mmCx > 0 ? devCx * 25.4 / mmCx : 96.0;
    const double dpiY = devCy > 0 && mmCy > 0 ? devCy * 25.4 / mmCy : 96.0;
    double width = double(frameR) - frameL;
    double height = double(frameB) - frameT;
    // The size is worked out in doubles and checked before it becomes an int: the frame and
    // the bounds of a damaged file may lie anywhere in the int range.
    double dw = 0, dh = 0;
    if (width > 0 && height > 0) {
        dw = std::round(width / 2540.0 * dpiX);
        dh = std::round(height / 2540.0 * dpiY);
    } else {
        dw = double(Int32At(bytes, 16)) - Int32At(bytes, 8) + 1;
        dh = double(Int32At(bytes, 20)) - Int32At(bytes, 12) + 1;
    }
    if (!(dw > 0 && dh > 0 && dw <= 100000 && dh <= 100000))
        return E_FAIL;
    const int w = int(dw), h = int(dh);

    QByteArray contents = bytes.left(totalBytes);
    if (descriptionUnits == 0)
        qToLittleEndian<qint32>(0, contents.data() + 64);   // no description: no offset to follow
    generatorOptions options{};
    char ns[] = "svg";
    options.nameSpace = ns;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = w;
    options.imgHeight = h;
    char* svg = nullptr;
    size_t svgLength = 0;
    const int ok = emf2svg(contents.data(), size_t(contents.size()), &svg, &svgLength, &options);
    QByteArray svgBytes;
    if (svg) {
        svgBytes = QByteArray(svg, qsizetype(svgLength));
        std::free(svg);
    }
    if (!ok || svgBytes.isEmpty())
        return E_FAIL;
    auto renderer = std::make_shared<QSvgRenderer>(svgBytes);
    if (!renderer->isValid())
        return E_FAIL;
    m_svg = renderer;
    m_nWidth = w;
    m_nHeight = h;
    m_dDpiX = dpiX;
    m_dDpiY = dpiY;
    return S_OK;
}

QImage CImage::ToBitmap() const
{
    if (!m_svg)
        return m_image;
    QImage out(m_nWidth, m_nHeight, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    m_svg->render(&p, QRectF(0, 0, m_nWidth, m_nHeight));
    return out;
}

void CImage::Render(QPainter* painter, const QRectF& source) const
{
    if (m_svg) {
        painter->save();
        painter->setClipRect(source, Qt::IntersectClip);
        m_svg->render(painter, QRectF(0, 0, m_nWidth, m_nHeight));
        painter->restore();
        return;
    }
    if (m_image.isNull())
        return;
    // A PDF writer keeps a lossless file's pixels as they are instead of recompressing them as
    // JPEG; the same image object (one cache key) is embedded once however often it is drawn.
    const bool lossless = painter->testRenderHint(QPainter::LosslessImageRendering);
    painter->setRenderHint(QPainter::LosslessImageRendering, m_bLossless);
    // Pixels decoded scaled cover the same picture: the source rectangle in the file's pixels
    // is the same part of them.
    QRectF pixels = source;
    if (m_image.width() != m_nWidth || m_image.height() != m_nHeight) {
        const double kx = double(m_image.width()) / m_nWidth, ky = double(m_image.height()) / m_nHeight;
        pixels = QRectF(source.x() * kx, source.y() * ky, source.width() * kx, source.height() * ky);
    }
    painter->drawImage(source, m_image, pixels);
    painter->setRenderHint(QPainter::LosslessImageRendering, lossless);
}

HRESULT CImage::Save(const CString& strPath) const
{
    return Save(ToQString(strPath));
}

HRESULT CImage::Save(const QString& path) const
{
    if (IsNull())
        return E_FAIL;
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray format;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        format = "JPEG";
    else if (suffix == QLatin1String("bmp"))
        format = "BMP";
    else if (suffix == QLatin1String("png"))
        format = "PNG";
    else
        return E_FAIL;
    QImage image = ToBitmap();
    if (format == "JPEG" && image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return E_FAIL;
    QImageWriter writer(&file, format);
    // QSaveFile::commit does not notice a failing flush of its buffer: flush first.
    if (!writer.write(image) || !file.flush()) {
        file.cancelWriting();
        return E_FAIL;
    }
    return file.commit() ? S_OK : E_FAIL;
}

bool ReadImageInfo(const QString& path, ImageInfo* pInfo)
{
    CImage image;
    if (image.Load(path) != S_OK || image.IsNull())
        return false;
    if (pInfo) {
        pInfo->width = image.GetWidth();
        pInfo->height = image.GetHeight();
        pInfo->dpiX = image.GetHorizontalResolution();
        pInfo->dpiY = image.GetVerticalResolution();
    }
    return true;
}

namespace {

// The header's size and the format the decoder gives its bitmap.
QSize ReadHeader(QIODevice* device, QImage::Format* pFormat)
{
    QImageReader reader(device);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
    if (!reader.supportsOption(QImageIOHandler::Size))
        return QSize();
    const QSize size = reader.size();
    if (pFormat)
        *pFormat = reader.imageFormat();
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

} // namespace

QSize ReadHeaderPixelSize(QIODevice* device)
{
    return ReadHeader(device, nullptr);
}

bool ReadImagePixelSize(const QString& path, QSize* pSize)
{
    QFile file;
    if (regularfile::Open(&file, path) != regularfile::Opened::Ok)
        return false;
    QSize size;
    if (!IsEmfFile(path, file.peek(kEmfHeaderSize)))
        size = ReadHeaderPixelSize(&file);
    file.close();
    if (size.isValid()) {
        // What the loader would refuse to decode (4 bytes a pixel at most) is no image here either.
        if (qint64(size.width()) * size.height() * 4 > qint64(kImageAllocationLimitMb) * 1024 * 1024)
            return false;
    } else {
        CImage image;
        if (image.Load(path) != S_OK || image.IsNull())
            return false;
        size = QSize(image.GetWidth(), image.GetHeight());
    }
    if (pSize)
        *pSize = size;
    return true;
}

bool PeekImageSize(const QString& path, int* pWidth, int* pHeight, qint64* pDecodedBytes)
{
    QFile file;
    if (regularfile::Open(&file, path) != regularfile::Opened::Ok || IsEmfFile(path, file.peek(kEmfHeaderSize)))
        return false;
    QImage::Format format = QImage::Format_Invalid;
    const QSize size = ReadHeader(&file, &format);
    if (!size.isValid())
        return false;
    *pWidth = size.width();
    *pHeight = size.height();
    if (pDecodedBytes)
        *pDecodedBytes = BitmapBytes(size, format);
    return true;
}

ImageFault CheckPrintableImage(const QString& path, qint64* pDecodedBytes)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return ImageFault::Missing;
    // Only a regular file: a pipe or a device at the name would keep the reader waiting.
    QFile file;
    if (regularfile::Open(&file, path) != regularfile::Opened::Ok)
        return ImageFault::Damaged;
    if (IsEmfFile(path, file.peek(kEmfHeaderSize))) {
        file.close();
        CImage vectors;
        return vectors.Load(path) == S_OK ? ImageFault::None : ImageFault::Damaged;
    }
    QByteArray contents = Snapshot(file);
    file.close();
    if (!DataComplete(contents))
        return ImageFault::Damaged;
    QBuffer buffer(&contents);
    buffer.open(QIODevice::ReadOnly);
    QImageReader header(&buffer);
    SetUpReader(header);
    if (!header.canRead())
        return ImageFault::Damaged;
    const QByteArray format = header.format();
    const QSize size = header.size();
    const qint64 bytes = size.isValid() ? BitmapBytes(size, header.imageFormat()) : -1;
    if (bytes >= 0 && pDecodedBytes)
        *pDecodedBytes = bytes;
    const qint64 limit = qint64(kImageAllocationLimitMb) << 20;
    const bool judged = format == "jpeg" || format == "png" || format == "gif" || format == "bmp";
    if (judged && bytes >= 0 && bytes <= limit)
        return ImageFault::None;
    // Decoded once at a small size: a format the structure check does not judge, and a picture
    // whose whole bitmap is beyond the limit (some decoders scale as they read, others not).
    buffer.seek(0);
    QImageReader trial(&buffer);
    SetUpReader(trial);
    if (size.isValid())
        trial.setScaledSize(QSize(qMin(size.width(), 64), qMin(size.height(), 64)));
    QImage image;
    if (trial.read(&image) && !image.isNull())
        return ImageFault::None;
    return bytes > limit ? ImageFault::TooLarge : ImageFault::Damaged;
}
