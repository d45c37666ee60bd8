// The two printers the print window tests choose between: "Office" (the one chosen) and "Photo",
// both with the standard papers at 300 dpi, in place of the machine's printer services.
#pragma once

#include "platform/gui/PrinterBackend.h"

#include <memory>
#include <vector>

// Installs them and returns the backend they replace, for the test to put back.
inline std::unique_ptr<PrinterBackend> UseOfficeAndPhotoPrinters()
{
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{
        {"Office", FakePrinterBackend::StandardPapers(), 0, 300},
        {"Photo", FakePrinterBackend::StandardPapers(), 0, 300}}));
    ThePrinter().SelectPrinter("Office");
    return previous;
}
