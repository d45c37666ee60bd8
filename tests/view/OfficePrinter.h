// A fake printer with unequal unprintable margins at 600 dpi: 100 dots at the left, 50 at the
// top, 30 at the right and 70 at the bottom (overlap totals 5.50 mm across, 5.08 mm down).
#pragma once

#include "platform/gui/PrinterBackend.h"

inline FakePrinterBackend::Printer OfficePrinter()
{
    FakePrinterBackend::Printer office{"Office", FakePrinterBackend::StandardPapers(), 0, 600};
    office.marginLeft = 100;
    office.marginTop = 50;
    office.marginRight = 30;
    office.marginBottom = 70;
    return office;
}
