// The dark pixels of a picture (grey below the middle): the ink of black text on white.
#pragma once

#include <QImage>

inline int DarkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}
