// The printer dialog over the application's printer settings.
#include "print/dialogs/PrinterProperties.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QPrinterInfo>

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
    const QList<QPageSize> sizes = QPrinterInfo::printerInfo(printer.printerName()).supportedPageSizes();
    const QPageSize media = MediaVariantOf(sizes, s);
    if (media.isValid())
        printer.setPageSize(media);
    printer.setPageOrientation(s.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(s.copies);
    printer.setCollateCopies(s.collate);
    QPrintDialog dlg(&printer, pParent);
    dlg.setWindowTitle(QString::fromUtf8("プロパティ"));
    dlg.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // This dialog only sets the printer up: its accepting button reads OK, as the program's
    // instructions name it, never 印刷.
    for (QDialogButtonBox* box : dlg.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    if (dlg.exec() != QDialog::Accepted)
        return FALSE;
    // A size of the driver's own, such as the borderless media of a paper, is kept by its name
    // with the paper it is a variant of.
    const QPageSize chosen = printer.pageLayout().pageSize();
    s.mediaName = MediaVariantName(chosen, sizes);
    const int paper = PaperForPageSize(chosen);
    if (paper > 0 && paper != DMPAPER_USER)
        s.paper = paper;
    else if (paper == DMPAPER_USER && s.mediaName.isEmpty()) {
        const QSizeF mm = chosen.size(QPageSize::Millimeter);
        s.paper = DMPAPER_USER;
        s.paperWidth = int(mm.width() * 10 + 0.5);
        s.paperLength = int(mm.height() * 10 + 0.5);
    }
    s.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    s.copies = printer.copyCount();
    s.collate = printer.collateCopies();
    return TRUE;
}
