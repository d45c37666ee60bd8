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

// The two printers for the lifetime of a test fixture's member: installed when it is made (before
// the fixture's SetUp starts the window), the replaced backend put back when it goes.
class OfficeAndPhotoPrintersInUse {
public:
    OfficeAndPhotoPrintersInUse() : m_previous(UseOfficeAndPhotoPrinters()) {}
    ~OfficeAndPhotoPrintersInUse() { SetPrinterBackend(std::move(m_previous)); }
    OfficeAndPhotoPrintersInUse(const OfficeAndPhotoPrintersInUse&) = delete;
    OfficeAndPhotoPrintersInUse& operator=(const OfficeAndPhotoPrintersInUse&) = delete;

private:
    std::unique_ptr<PrinterBackend> m_previous;
};
