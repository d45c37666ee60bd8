// Whether an image file holds the whole of its picture, judged from the structure of its format
// without decoding a pixel: the JPEG, GIF and BMP decoders draw a file cut short as far as it
// goes and report success, so a broken-off copy would pass for a picture.
#pragma once

#include <QtGlobal>

// The file's bytes, its format told from its first bytes:
// - JPEG: every segment whole, the scans up to the end-of-image marker;
// - PNG: every chunk whole up to IEND, the critical chunks with their checksums right;
// - GIF: the first picture's data up to its terminator (the one picture drawn);
// - BMP: the pixel rows the header states (all but the last row's padding).
// Any other format is not judged here: true.
bool ImageDataComplete(const uchar* data, qint64 size);

// The resolution a PNG's pHYs chunk states in dots per metre; false when it states none in
// metres (or the data are no PNG).
bool PngDotsPerMeter(const uchar* data, qint64 size, int* pX, int* pY);
