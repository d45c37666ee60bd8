// Fuzz target: bytes through the structure check of image files (JPEG segments and scans, PNG
// chunks, GIF blocks, BMP headers) and the PNG resolution reader.
#include "platform/gui/ImageFileCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)ImageDataComplete(data, qint64(size));
    int x = 0, y = 0;
    (void)PngDotsPerMeter(data, qint64(size), &x, &y);
    return 0;
}
