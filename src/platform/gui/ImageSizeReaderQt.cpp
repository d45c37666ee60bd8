/*
 * Passes the path to ReadImagePixelSize and copies out the size; either pointer may be null, and
 * failure leaves both untouched.
 */
#include "platform/gui/ImageSizeReaderQt.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/ImageLoader.h"

BOOL ImageSizeReaderQt::ReadSize(const CString& strPath, int* pWidth, int* pHeight)
{
    QSize size;
    if (!ReadImagePixelSize(ToQString(strPath), &size))
        return FALSE;
    if (pWidth)
        *pWidth = size.width();
    if (pHeight)
        *pHeight = size.height();
    return TRUE;
}
