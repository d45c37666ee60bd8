/*
 * Finds an image's pixel size from its leading bytes without decoding the picture.
 * ReadImageHeaderSize recognises PNG, GIF, BMP and JPEG by signature, not by file extension; the
 * first three have their size at fixed offsets, while JPEG segments must be walked. Callers can go
 * through GetImageSizeReader, which hands out a replacement reader if one is set and otherwise the
 * built-in one that uses this function.
 */
#include "document/ImageSizeReading.h"

#include "platform/core/RegularFile.h"
#include "platform/core/TextCodec.h"

#include <QFile>

namespace {

unsigned Be16(const QByteArray& b, int i)
{
    return (unsigned(uchar(b[i])) << 8) | uchar(b[i + 1]);
}

unsigned Be32(const QByteArray& b, int i)
{
    return (Be16(b, i) << 16) | Be16(b, i + 2);
}

unsigned Le16(const QByteArray& b, int i)
{
    return (unsigned(uchar(b[i + 1])) << 8) | uchar(b[i]);
}

int Le32(const QByteArray& b, int i)
{
    return int((unsigned(Le16(b, i + 2)) << 16) | Le16(b, i));
}

BOOL JpegSize(QFile& f, int* pWidth, int* pHeight)
{
    f.seek(2);
    // The count bounds the walk, so a long run of tiny segments cannot hold the caller up.
    for (int guard = 0; guard < 10000; ++guard) {
        QByteArray m = f.read(2);
        if (m.size() < 2 || uchar(m[0]) != 0xFF)
            return FALSE;
        uchar marker = uchar(m[1]);
        // A marker may be preceded by extra FF fill bytes, which are skipped.
        while (marker == 0xFF) {
            const QByteArray next = f.read(1);
            if (next.isEmpty())
                return FALSE;
            marker = uchar(next[0]);
        }
        // These markers stand alone; reading a length after them would take the next marker for
        // one.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;
        const QByteArray lenBytes = f.read(2);
        if (lenBytes.size() < 2)
            return FALSE;
        const unsigned len = Be16(lenBytes, 0);
        if (len < 2)
            return FALSE;
        // C4, C8 and CC lie within the range but are not frame headers, so they carry no size.
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                         marker != 0xCC;
        if (sof) {
            // One precision byte, then height before width: 08 01 E0 02 80 means 640 wide and 480
            // high.
            const QByteArray s = f.read(5);
            if (s.size() < 5)
                return FALSE;
            *pHeight = int(Be16(s, 1));
            *pWidth = int(Be16(s, 3));
            return TRUE;
        }
        // The length counts its own two bytes, already read, hence the 2 taken off.
        if (!f.seek(f.pos() + len - 2))
            return FALSE;
    }
    return FALSE;
}

class HeaderReader : public IImageSizeReader {
public:
    BOOL ReadSize(const CString& strPath, int* pWidth, int* pHeight) override
    {
        return ReadImageHeaderSize(strPath, pWidth, pHeight);
    }
};

HeaderReader g_headerReader;
// Null selects the built-in reader. The pointer is only stored, never deleted here, so a reader
// must outlive its use.
IImageSizeReader* g_reader = nullptr;

} // namespace

void SetImageSizeReader(IImageSizeReader* pReader)
{
    g_reader = pReader;
}

IImageSizeReader* GetImageSizeReader()
{
    return g_reader ? g_reader : &g_headerReader;
}

BOOL ReadImageHeaderSize(const CString& strPath, int* pWidth, int* pHeight)
{
    int w = 0;
    int h = 0;
    QFile f;
    if (regularfile::Open(&f, ToQString(strPath)) != regularfile::Opened::Ok)
        return FALSE;
    const QByteArray head = f.read(32);
    BOOL ok = FALSE;
    if (head.size() >= 24 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR") {
        w = int(Be32(head, 16));
        h = int(Be32(head, 20));
        ok = TRUE;
    } else if (head.size() >= 10 && (head.startsWith("GIF87a") || head.startsWith("GIF89a"))) {
        w = int(Le16(head, 6));
        h = int(Le16(head, 8));
        ok = TRUE;
    } else if (head.size() >= 26 && head.startsWith("BM")) {
        w = Le32(head, 18);
        h = Le32(head, 22);
        // A negative BMP height marks rows stored top-down. INT32_MIN has no positive counterpart,
        // so it becomes 0 and is rejected below.
        if (h < 0)
            h = h == INT32_MIN ? 0 : -h;
        ok = TRUE;
    } else if (head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8) {
        ok = JpegSize(f, &w, &h);
    }
    // Also rejects PNG sizes too large for int, which turn negative. The caller's variables stay
    // untouched on failure.
    if (!ok || w <= 0 || h <= 0)
        return FALSE;
    if (pWidth)
        *pWidth = w;
    if (pHeight)
        *pHeight = h;
    return TRUE;
}
