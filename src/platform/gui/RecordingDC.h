// A device context that only records: every call with its coordinates, pens, brushes and
// fonts, for checking drawing geometry without pixels. Text is measured with the real fonts.
#pragma once

#include "platform/gui/DeviceContext.h"

class RecordingDC : public CDC {
public:
    // A screen of dpi dots per inch, or a printer (with its physical page) when bPrinter is set.
    explicit RecordingDC(int dpi = 96, bool bPrinter = false, int width = 4961, int height = 7016);
    RecordingDC(const DeviceCaps& caps);

    // The recorded calls of one name, in order.
    std::vector<DrawCall> CallsNamed(const char* name) const;
    // The number of calls whose text (see DrawCall::ToString) starts with prefix.
    int Count(const char* prefix) const;
};
