// The natural size of an image file. The model needs only the size; decoding belongs to the
// window layer, which installs a reader on its image plugins. Without one, a reader of the
// PNG, JPEG, BMP and GIF headers answers.
#pragma once

#include "platform/core/ImageSizeReader.h"

// The reader in use; nullptr restores the header reader.
void SetImageSizeReader(IImageSizeReader* pReader);
IImageSizeReader* GetImageSizeReader();

// The header reader on its own: PNG, JPEG (baseline and progressive), BMP and GIF.
BOOL ReadImageHeaderSize(const CString& strPath, int* pWidth, int* pHeight);
