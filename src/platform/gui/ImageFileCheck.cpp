/*
 * Judges from the bytes in memory whether a picture is all there, and reads a PNG's resolution.
 * ImageDataComplete picks a check by the leading signature. The JPEG, PNG and GIF checks move an
 * offset from block to block until the end they look for or the end of the data; the BMP check
 * works out the size from the header. Offsets are 64-bit, so adding a length read from the file
 * cannot overflow.
 */
#include "platform/gui/ImageFileCheck.h"

#include <array>
#include <cstring>

namespace {

quint32 Be32(const uchar* p)
{
    // Cast before the shift: a byte of 0x80 or more shifted by 24 as an int would reach the sign
    // bit.
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

quint32 Le32(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

int Le16(const uchar* p)
{
    return p[0] | (p[1] << 8);
}

// The CRC-32 of PNG, one table step per byte. Pass 0 to start; the inversions on entry and exit
// let an earlier result be passed in to continue it.
quint32 Crc32(const uchar* data, qint64 n, quint32 crc)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (qint64 i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool IsJpeg(const uchar* d, qint64 n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }
bool IsPng(const uchar* d, qint64 n) { return n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsGif(const uchar* d, qint64 n) { return n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0); }
bool IsBmp(const uchar* d, qint64 n) { return n >= 2 && d[0] == 'B' && d[1] == 'M'; }

bool JpegComplete(const uchar* d, qint64 n)
{
    qint64 pos = 2;
    bool frame = false, scan = false;
    while (pos < n) {
        // Bytes that are no marker before the next one are skipped, as the decoder does.
        const void* ff = std::memchr(d + pos, 0xFF, size_t(n - pos));
        if (!ff)
            return false;
        pos = static_cast<const uchar*>(ff) - d;
        while (pos < n && d[pos] == 0xFF)   // fill bytes
            ++pos;
        if (pos >= n)
            return false;
        const uchar marker = d[pos++];
        // The end marker counts only after a frame header and a scan, so a file of tables alone is
        // not complete.
        if (marker == 0xD9)
            return frame && scan;
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue;   // no length follows
        if (pos + 2 > n)
            return false;
        // The length includes its own two bytes: 00 10 moves pos on by 16 from here, and anything
        // below 2 is invalid.
        const qint64 length = (qint64(d[pos]) << 8) | d[pos + 1];
        if (length < 2 || pos + length > n)
            return false;
        pos += length;
        // C4, C8 and CC lie in the range of the frame headers but are not frames: Huffman tables,
        // a reserved code and arithmetic coding conditioning.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            frame = true;
        if (marker != 0xDA)
            continue;
        if (!frame)
            return false;
        scan = true;
        // The entropy-coded data run to the next marker: 0xFF followed by anything but a
        // stuffed zero, a restart marker or more fill.
        for (;;) {
            const void* next = pos < n ? std::memchr(d + pos, 0xFF, size_t(n - pos)) : nullptr;
            if (!next)
                return false;
            pos = static_cast<const uchar*>(next) - d;
            if (pos + 1 >= n)
                return false;
            const uchar b = d[pos + 1];
            if (b == 0x00 || (b >= 0xD0 && b <= 0xD7)) {
                pos += 2;
                continue;
            }
            break;   // a marker: the outer loop reads it
        }
    }
    return false;
}

bool PngComplete(const uchar* d, qint64 n)
{
    qint64 pos = 8;
    bool header = false, data = false;
    // 12 bytes are the least a chunk takes: length, type and checksum, with no data.
    while (pos + 12 <= n) {
        const qint64 length = Be32(d + pos);
        if (length > 0x7FFFFFFF || pos + 12 + length > n)
            return false;
        const uchar* type = d + pos + 4;
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && Crc32(type, 4 + length, 0) != Be32(type + 4 + length))
            return false;
        // A second IHDR is not at offset 8, so it resets header and the test below refuses the
        // file.
        if (std::memcmp(type, "IHDR", 4) == 0)
            header = pos == 8 && length == 13;
        else if (std::memcmp(type, "IDAT", 4) == 0)
            data = true;
        else if (std::memcmp(type, "IEND", 4) == 0)
            return header && data;
        if (!header)
            return false;
        pos += 12 + length;
    }
    return false;
}

// Skips the sub-blocks at pos up to their empty terminator; false when the data end first.
bool SkipGifBlocks(const uchar* d, qint64 n, qint64* pPos)
{
    qint64 pos = *pPos;
    while (pos < n) {
        const int length = d[pos++];
        if (length == 0) {
            *pPos = pos;
            return true;
        }
        // This may step past n; the loop then ends and the result is false.
        pos += length;
    }
    return false;
}

bool GifComplete(const uchar* d, qint64 n)
{
    if (n < 13)
        return false;
    qint64 pos = 13;
    // The low three bits k stand for 2^(k+1) colours of 3 bytes each: k = 7 gives 256 colours, 768
    // bytes.
    if (d[10] & 0x80)
        pos += 3 * (2 << (d[10] & 7));
    while (pos < n) {
        const uchar introducer = d[pos++];
        if (introducer == 0x21) {   // extension: its label, then sub-blocks
            ++pos;
            if (!SkipGifBlocks(d, n, &pos))
                return false;
        } else if (introducer == 0x2C) {   // the first picture
            if (pos + 9 > n)
                return false;
            const uchar flags = d[pos + 8];
            pos += 9;
            if (flags & 0x80)
                pos += 3 * (2 << (flags & 7));
            ++pos;   // the smallest code size
            return pos <= n && SkipGifBlocks(d, n, &pos);
        } else {
            return false;   // the trailer before any picture, or no block at all
        }
    }
    return false;
}

bool BmpComplete(const uchar* d, qint64 n)
{
    if (n < 26)
        return false;
    const qint64 offset = Le32(d + 10);
    const quint32 headerSize = Le32(d + 14);
    qint64 w = 0, h = 0, compression = 0, sizeImage = 0;
    int bits = 0;
    if (headerSize == 12) {
        w = Le16(d + 18);
        h = Le16(d + 20);
        bits = Le16(d + 24);
    } else {
        // The fields read below end at byte 38, where the size of the image data stops.
        if (n < 38)
            return false;
        w = qint32(Le32(d + 18));
        // Signed, as a negative height marks rows stored from the top down; only its magnitude
        // matters here.
        h = qint32(Le32(d + 22));
        bits = Le16(d + 28);
        compression = Le32(d + 30);
        sizeImage = Le32(d + 34);
    }
    if (w <= 0 || h == 0 || bits <= 0 || bits > 64 || offset > n)
        return false;
    if (h < 0)
        h = -h;
    const qint64 available = n - offset;
    // 0, 3 and 6 store plain rows, whose size follows from the width and depth.
    if (compression != 0 && compression != 3 && compression != 6)
        return sizeImage <= available;   // run-length or embedded data: the size the header states
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, 15 bytes, and take 16.
    const qint64 stride = (w * bits + 31) / 32 * 4;
    // Dividing first keeps the product below within the available bytes, so a huge stated height
    // cannot overflow it. With w and bits positive, stride is at least 4.
    if (h - 1 > available / stride)
        return false;
    return stride * (h - 1) + (w * bits + 7) / 8 <= available;
}

} // namespace

bool ImageDataComplete(const uchar* data, qint64 size)
{
    // The loader's Snapshot gives no bytes for an empty or oversized file, so both end here as
    // incomplete.
    if (!data || size <= 0)
        return false;
    if (IsJpeg(data, size))
        return JpegComplete(data, size);
    if (IsPng(data, size))
        return PngComplete(data, size);
    if (IsGif(data, size))
        return GifComplete(data, size);
    if (IsBmp(data, size))
        return BmpComplete(data, size);
    return true;
}

bool PngDotsPerMeter(const uchar* data, qint64 size, int* pX, int* pY)
{
    if (!data || !IsPng(data, size))
        return false;
    for (qint64 pos = 8; pos + 12 <= size;) {
        const qint64 length = Be32(data + pos);
        if (length > 0x7FFFFFFF || pos + 12 + length > size)
            return false;
        const uchar* type = data + pos + 4;
        // The data start at type + 4: two 4-byte densities, then the unit at type[12], where 1
        // means metres.
        if (std::memcmp(type, "pHYs", 4) == 0 && length == 9 && type[12] == 1) {
            const quint32 x = Be32(type + 4), y = Be32(type + 8);
            // Both values must be positive and fit an int; the outputs are written only when true
            // is returned.
            if (x == 0 || y == 0 || x > 0x7FFFFFFF || y > 0x7FFFFFFF)
                return false;
            *pX = int(x);
            *pY = int(y);
            return true;
        }
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            return false;   // the chunk stands before the pixel data or not at all
        pos += 12 + length;
    }
    return false;
}
