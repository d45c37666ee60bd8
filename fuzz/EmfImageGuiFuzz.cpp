// Fuzz target: EMF bytes through the image loader (checked records, conversion to SVG, drawing).
#include "platform/gui/ImageLoader.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // QGuiApplication keeps using argc and argv for its whole life, so they are static, as is the
    // one application shared by all inputs.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    CImage image;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Images above 4096 pixels on either side are loaded but not drawn, which bounds the bitmap's
    // memory.
    if (image.LoadEmf(bytes) == 0 && !image.IsNull() && image.GetWidth() <= 4096 && image.GetHeight() <= 4096)
        (void)image.ToBitmap();
    return 0;
}
