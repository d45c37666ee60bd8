// The application-wide printer, used and left to the end of the program: the program must end
// cleanly (its printer objects go before Qt does).
#include "platform/gui/PrinterBackend.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterLifetime, TheApplicationPrinterOutlivesNoneOfQt)
{
    PrinterBackend& printer = ThePrinter();
    const CStringArray names = printer.PrinterNames();
    if (names.GetSize() > 0)
        printer.SelectPrinter(names[0]);
    (void)printer.Papers();
    EXPECT_GT(printer.Metrics().dpiX, 0);
}

} // namespace
