#include "platform/gui/ImageSizeReaderQt.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/ImageLoader.h"

BOOL ImageSizeReaderQt::ReadSize(const CString& strPath, int* pWidth, int* pHeight)
{
    ImageInfo info;
    if (!ReadImageInfo(ToQString(strPath), &info) || info.width <= 0 || info.height <= 0)
        return FALSE;
    if (pWidth)
        *pWidth = info.width;
    if (pHeight)
        *pHeight = info.height;
    return TRUE;
}
