// Image files for tests in every format the program reads, as bytes: a picture with detail (so
// that a file cut short lacks real data), encoded by Qt, or for GIF, which Qt only reads, by a
// small encoder of its own (codes of 9 bits, the table started again before it grows).
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace imagefiles {

inline QImage Detailed(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x * y) % 256));
    return img;
}

// The picture as a GIF of 256 colours: 3 bits of red and green, 2 of blue.
inline QByteArray Gif(const QImage& image)
{
    QByteArray b("GIF89a");
    auto u16 = [&](int v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    };
    u16(image.width());
    u16(image.height());
    b.append(char(0xF7));   // a global table of 256 colours
    b.append(char(0));
    b.append(char(0));
    for (int i = 0; i < 256; ++i) {
        b.append(char((i >> 5) * 255 / 7));
        b.append(char(((i >> 2) & 7) * 255 / 7));
        b.append(char((i & 3) * 255 / 3));
    }
    b.append(',');
    u16(0);
    u16(0);
    u16(image.width());
    u16(image.height());
    b.append(char(0));
    b.append(char(8));   // the smallest code size
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    auto put = [&](int code) {
        acc |= quint32(code) << bits;
        for (bits += 9; bits >= 8; bits -= 8) {
            data.append(char(acc & 0xFF));
            acc >>= 8;
        }
    };
    put(256);   // clear
    int since = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            put(((qRed(c) >> 5) << 5) | ((qGreen(c) >> 5) << 2) | (qBlue(c) >> 6));
            if (++since == 250) {
                put(256);
                since = 0;
            }
        }
    }
    put(257);   // end
    if (bits > 0)
        data.append(char(acc & 0xFF));
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const qsizetype n = qMin<qsizetype>(255, data.size() - i);
        b.append(char(n));
        b.append(data.mid(i, n));
    }
    b.append(char(0));
    b.append(';');
    return b;
}

// The picture in a format by its Qt name ("PNG", "JPEG", "BMP", "TIFF"), or "GIF".
inline QByteArray Encoded(const QImage& image, const char* format)
{
    if (QByteArray(format).toUpper() == "GIF")
        return Gif(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

} // namespace imagefiles
