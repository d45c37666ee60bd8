// The printer dialog over the application's printer settings.
#include "print/dialogs/PrinterProperties.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {
std::function<BOOL(QWidget*)> g_service;
}

std::function<BOOL(QWidget*)> SetPrinterPropertiesService(std::function<BOOL(QWidget*)> service)
{
    std::swap(g_service, service);
    return service;
}

BOOL ShowPrinterProperties(QWidget* pParent)
{
    if (g_service)
        return g_service(pParent);
    PrinterBackend& backend = ThePrinter();
    if (!backend.HasPrinter())
        return TRUE;
    PrinterSettings& s = backend.Settings();
    QPrinter printer;
    printer.setPrinterName(ToQString(s.printerName));
    printer.setPageSize(PageSizeForPaper(s.paper, s.paperWidth, s.paperLength));
    printer.setPageOrientation(s.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(s.copies);
    printer.setCollateCopies(s.collate);
    QPrintDialog dlg(&printer, pParent);
    dlg.setWindowTitle(QString::fromUtf8("プロパティ"));
    dlg.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dlg.exec() != QDialog::Accepted)
        return FALSE;
    const int paper = PaperForPageSize(printer.pageLayout().pageSize());
    if (paper > 0)
        s.paper = paper;
    s.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    s.copies = printer.copyCount();
    s.collate = printer.collateCopies();
    return TRUE;
}
