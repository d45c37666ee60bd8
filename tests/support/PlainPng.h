// Large PNG files of one colour written cheaply, row by row: a 12000 x 9000 picture takes a few
// hundred kilobytes on disc and next to no memory to write. RGB, 8 or 16 bits a sample.
#pragma once

#include <QFile>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstdint>

namespace plainpng {

inline uint32_t Crc32(const char* data, size_t n, uint32_t crc = 0)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ uint8_t(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// A deflate stream of one block with the fixed codes: literals and copies of the byte before.
class FixedDeflate {
public:
    void Literal(int v)
    {
        if (v < 144)
            Code(0x30 + v, 8);
        else
            Code(0x190 + v - 144, 9);
    }
    // n bytes (3 to 258) copied from distance 1: a length code with its extra bits, then
    // distance code 0.
    void Copy(int n)
    {
        static const int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        int i = 28;
        while (base[i] > n)
            --i;
        const int symbol = 257 + i;
        if (symbol < 280)
            Code(uint32_t(symbol - 256), 7);
        else
            Code(uint32_t(0xC0 + symbol - 280), 8);
        if (extra[i] > 0)
            Bits(uint32_t(n - base[i]), extra[i]);
        Code(0, 5);
    }
    void Begin() { Bits(1, 1), Bits(1, 2); }   // the last block, fixed codes
    void End()
    {
        Code(0, 7);   // end of block
        if (m_nBits > 0)
            Flush(true);
    }
    QByteArray& Out() { return m_out; }

private:
    // Huffman codes go most significant bit first into a stream filled from the low bits.
    void Code(uint32_t code, int n)
    {
        uint32_t reversed = 0;
        for (int i = 0; i < n; ++i)
            reversed |= ((code >> i) & 1u) << (n - 1 - i);
        Bits(reversed, n);
    }
    void Bits(uint32_t v, int n)
    {
        m_acc |= uint64_t(v) << m_nBits;
        m_nBits += n;
        Flush(false);
    }
    void Flush(bool all)
    {
        while (m_nBits >= 8 || (all && m_nBits > 0)) {
            m_out.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_nBits = m_nBits >= 8 ? m_nBits - 8 : 0;
        }
    }
    QByteArray m_out;
    uint64_t m_acc = 0;
    int m_nBits = 0;
};

inline void Chunk(QFile& f, const char* type, const QByteArray& data)
{
    char be[4];
    qToBigEndian<quint32>(quint32(data.size()), be);
    f.write(be, 4);
    QByteArray body(type, 4);
    body += data;
    f.write(body);
    qToBigEndian<quint32>(Crc32(body.constData(), size_t(body.size())), be);
    f.write(be, 4);
}

// Writes a w x h PNG of the colour (r, g, b) with nBits 8 or 16 a sample; false on failure.
inline bool Write(const QString& path, int w, int h, int nBits, int r, int g, int b)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(w), ihdr.data());
    qToBigEndian<quint32>(quint32(h), ihdr.data() + 4);
    ihdr[8] = char(nBits);
    ihdr[9] = 2;   // RGB
    Chunk(f, "IHDR", ihdr);

    // Each row: filter "Sub", the first pixel, then zeros (each pixel equal to the one before).
    QByteArray pixel;
    for (int c : {r, g, b}) {
        if (nBits == 16)
            pixel.append(char(c));
        pixel.append(char(c));
    }
    const int64_t rowBytes = int64_t(w) * pixel.size();
    FixedDeflate z;
    z.Out().append("\x78\x01", 2);
    z.Begin();
    uint32_t a = 1, s = 0;
    auto adler = [&](int v) {
        a = (a + uint32_t(v)) % 65521;
        s = (s + a) % 65521;
    };
    for (int y = 0; y < h; ++y) {
        z.Literal(1);
        adler(1);
        for (char c : pixel) {
            z.Literal(uint8_t(c));
            adler(uint8_t(c));
        }
        int64_t zeros = rowBytes - pixel.size();
        if (zeros > 0) {
            z.Literal(0);
            adler(0);
            --zeros;
        }
        for (; zeros >= 258; zeros -= 258)
            z.Copy(258);
        if (zeros >= 3)
            z.Copy(int(zeros));
        else
            for (; zeros > 0; --zeros)
                z.Literal(0);
        // The zeros add a's value to s once each.
        const int64_t n = rowBytes - pixel.size() - 1;
        if (n > 0)
            s = uint32_t((s + uint64_t(a) * uint64_t(n % 65521)) % 65521);
        if (z.Out().size() > (1 << 20)) {
            Chunk(f, "IDAT", z.Out());
            z.Out().clear();
        }
    }
    z.End();
    char be[4];
    qToBigEndian<quint32>((s << 16) | a, be);
    z.Out().append(be, 4);
    Chunk(f, "IDAT", z.Out());
    Chunk(f, "IEND", QByteArray());
    return f.flush() && f.error() == QFileDevice::NoError;
}

} // namespace plainpng
