// The natural size of an image file, as an interface: the model asks it, the window layer
// implements it on its image plugins and installs it (document/ImageSizeReading.h).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class IImageSizeReader {
public:
    virtual ~IImageSizeReader() = default;
    // Width and height in pixels; FALSE when the file is no readable image.
    virtual BOOL ReadSize(const CString& strPath, int* pWidth, int* pHeight) = 0;
};
