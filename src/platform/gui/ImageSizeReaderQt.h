// The model's image-size reader on the image plugins: every format the program draws (TIFF and
// EMF included), from the file's header where it states the size; installed by the application
// with SetImageSizeReader at start-up.
#pragma once

#include "platform/core/ImageSizeReader.h"

class ImageSizeReaderQt : public IImageSizeReader {
public:
    BOOL ReadSize(const CString& strPath, int* pWidth, int* pHeight) override;
};
