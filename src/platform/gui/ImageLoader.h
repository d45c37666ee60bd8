// CImage: an image file read for drawing and measuring: JPEG, BMP, PNG, GIF and TIFF through
// QImageReader, EMF converted to SVG and drawn as vectors; an image that states no resolution
// counts as 96 dpi. Bitmaps save as JPEG or BMP by the file's extension.
#pragma once

#include "platform/core/CString.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class QIODevice;
class QPainter;
class QSvgRenderer;

using HRESULT = long;
#ifndef S_OK
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = HRESULT(0x80004005L);
#endif

// An image file's size and resolution, as the loaded image has them (read through the loader
// and its cache).
struct ImageInfo {
    int width = 0;       // pixels
    int height = 0;
    double dpiX = 96;    // 96 when the file states none
    double dpiY = 96;
};
bool ReadImageInfo(const QString& path, ImageInfo* pInfo);
// The pixel size a bitmap file's header states, read without decoding; false when the header
// gives none (an EMF, a damaged or unknown file). *pDecodedBytes: what the decoded bitmap
// takes in the format the decoder gives it (a 16-bit PNG 8 bytes a pixel).
bool PeekImageSize(const QString& path, int* pWidth, int* pHeight, qint64* pDecodedBytes = nullptr);

// The largest decoded bitmap one image may take, in MB: a larger one is refused, not decoded.
constexpr int kImageAllocationLimitMb = 2048;

// Why an image file cannot be drawn on paper, where it is decoded at the size it is printed.
enum class ImageFault {
    None,       // it can
    Missing,    // no file there (a frame without its picture draws nothing)
    Damaged,    // cut short, damaged, or of no format the program reads
    TooLarge,   // even decoded scaled, its bitmap would exceed kImageAllocationLimitMb
};
// Judged from the file's structure and header; a format whose structure is not judged here
// (TIFF), and a picture too large to decode whole, are decoded once at a small size.
// *pDecodedBytes: the whole bitmap's size, where the header states it (else left alone).
ImageFault CheckPrintableImage(const QString& path, qint64* pDecodedBytes = nullptr);

// The pixel size of an image file as the loader reads it (no orientation applied), from the
// file's header alone where its format states the size there (JPEG, PNG, BMP, GIF, TIFF): pixel
// data cut short or damaged do not matter. An EMF, and a format whose header states no size,
// are loaded in full. FALSE for no image, and for a size beyond what the loader decodes.
bool ReadImagePixelSize(const QString& path, QSize* pSize);
// The header's part on an open device; an invalid size where the header states none.
QSize ReadHeaderPixelSize(QIODevice* device);
// What a JPEG of `full` pixels is decoded at to be drawn at `target`: the smallest of the
// decoder's own scales (1/8, 1/4, 1/2) that covers the target, in the whole pixels of that
// scale; invalid where only the whole picture does.
QSize JpegScaledSize(const QSize& full, const QSize& target);

class CImage {
public:
    CImage();
    ~CImage();
    CImage(const CImage&);
    CImage& operator=(const CImage&);

    // loading (paths in code page 932, or Unicode); a file read before and unchanged since is
    // not decoded again
    HRESULT Load(const CString& strPath);
    HRESULT Load(const QString& path);
    // Decodes pixels for drawing at the given size (each side at least 1, never more than the
    // file's own; an invalid size decodes them all): that many, but for a JPEG, which decodes
    // at the decoder's own scale that covers them (JpegScaledSize), fewer than twice as many
    // along each side. The width, height and resolution stay the file's, so a source rectangle
    // in its pixels draws the same picture. Not kept in the loader's cache; an EMF loads as
    // vectors.
    HRESULT LoadScaled(const QString& path, const QSize& pixels);
    // EMF bytes; exposed for the damaged-file tests.
    HRESULT LoadEmf(const QByteArray& bytes);
    void Attach(const QImage& image);
    void Destroy();

    // queries
    bool IsNull() const;
    bool IsVector() const { return m_svg != nullptr; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    double GetHorizontalResolution() const { return m_dDpiX; }
    double GetVerticalResolution() const { return m_dDpiY; }
    // The pixels (fewer than width x height after LoadScaled); an EMF is drawn at its own size
    // first.
    QImage ToBitmap() const;
    // The size of the pixels held: the width and height but after LoadScaled.
    QSize BitmapSize() const { return m_svg ? QSize(m_nWidth, m_nHeight) : m_image.size(); }
    // A copy whose pixels are scaled down to at most maxPixels, the width, height and resolution
    // kept; the copy is the same when its pixels are no more than that already.
    CImage Reduced(const QSize& maxPixels) const;
    // FALSE for a photograph read from a JPEG file; every other image is printed losslessly.
    bool IsLossless() const { return m_bLossless; }

    // Saves as JPEG (".jpg", ".jpeg"), BMP (".bmp") or PNG (".png") by the extension, through a
    // temporary file that replaces the target only when complete.
    HRESULT Save(const CString& strPath) const;
    HRESULT Save(const QString& path) const;

    // Draws the source rectangle (image pixels) in the painter's coordinates, where the image
    // lies at (0, 0) with its pixel size.
    void Render(QPainter* painter, const QRectF& source) const;

private:
    HRESULT LoadUncached(const QString& path, const QSize& maxPixels);

    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dDpiX = 96;
    double m_dDpiY = 96;
    bool m_bLossless = true;
};
