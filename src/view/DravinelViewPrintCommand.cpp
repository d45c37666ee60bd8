// The page view's print commands: the print dialog (the text-entry dialog in its print mode)
// chooses printer, paper and the run, OK starts the print loop and Cancel prints nothing; the
// print preview draws the same run into a preview window.
#include "view/DravinelView.h"

#include "panel/dialogs/InputDlg.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

BOOL CDravinelView::RunPrintDialog()
{
    CInputDlg dlg(MakeDialogContext(), window());
    dlg.m_iMode = 10;
    return dlg.DoModal() == IDOK;
}

void CDravinelView::OnFilePrint()
{
    if (!GetDocument() || IsCommandBlocked(401))
        return;
    const int kept = m_nMergeRecord;
    if (RunPrintDialog())
        PrintDocument();
    m_nMergeRecord = kept;
}

namespace {

// A printer for the preview with the application printer's paper, resolution and unprintable
// border, so the pages look as they will print; it needs no print system.
void SetUpPreviewPrinter(QPrinter* printer)
{
    const PrinterBackend& backend = ThePrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    ConfigurePrinter(printer, backend.EffectiveSettings());
    QMarginsF margins(0, 0, 0, 0);
    if (backend.HasPrinter()) {
        const PrinterMetrics m = backend.Metrics();
        const double dotsToPt = 72.0 / (m.dpiX > 0 ? m.dpiX : 600);
        margins = QMarginsF(m.offsetX * dotsToPt, m.offsetY * dotsToPt,
                            (m.physicalWidth - m.printableWidth - m.offsetX) * dotsToPt,
                            (m.physicalHeight - m.printableHeight - m.offsetY) * dotsToPt);
    }
    printer->setPageMargins(margins, QPageLayout::Point);
}

// The print button of the preview's tool bar, by its caption as the toolkit gives it.
QAction* PreviewPrintAction(QPrintPreviewDialog* dlg)
{
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dlg->findChildren<QAction*>())
        if (action->text() == caption)
            return action;
    return nullptr;
}

} // namespace

void CDravinelView::OnFilePrintPreview()
{
    if (!GetDocument() || IsCommandBlocked(403))
        return;
    ApplyDocumentPrinter();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPreviewPrinter(&printer);
    printer.setDocName(ToQString(m_strDocName.IsEmpty() ? J("無題") : m_strDocName));
    QPrintPreviewDialog dlg(&printer, window());
    dlg.setWindowTitle(QString::fromUtf8("印刷プレビュー"));
    // Every repaint of the preview (zoom, page setup) is a full run, reset at its end like a print.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [this](QPrinter* p) { PrintOnPrinter(p); });
    // The preview's print button closes the preview and runs the print command, with the
    // program's own print dialog: the toolkit's print dialog knows nothing of the record range,
    // the start position or the crop marks.
    bool bPrint = false;
    if (QAction* print = PreviewPrintAction(&dlg)) {
        QObject::disconnect(print, nullptr, &dlg, nullptr);
        QObject::connect(print, &QAction::triggered, &dlg, [&dlg, &bPrint] {
            bPrint = true;
            dlg.accept();
        });
    }
    if (m_fnShowPrintPreview)
        m_fnShowPrintPreview(&dlg);
    else
        dlg.exec();
    if (bPrint)
        OnFilePrint();
}
