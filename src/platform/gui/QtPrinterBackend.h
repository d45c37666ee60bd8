// The real printer: the print system's printers (CUPS) through QPrinterInfo and QPrinter, with
// the device origin at the printable corner, as the drawing code expects.
#pragma once

#include "platform/gui/PrinterBackend.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>
#include <utility>
#include <vector>

class QtPrinterBackend : public PrinterBackend {
public:
    // Starts on the system's default printer, or the first one, or none.
    QtPrinterBackend();

    bool HasPrinter() const override;
    CStringArray PrinterNames() const override;
    void Rescan() override;
    bool SelectPrinter(const CString& strName) override;
    std::vector<PrinterPaper> Papers() const override;
    PrinterMetrics Metrics() const override;
    std::unique_ptr<PrintJob> StartJob(const CString& strTitle, const QString& pdfPath = QString()) override;
    bool RefusesJobs(CString* pReason) const override;
    bool IsStopped(CString* pReason) const override;

private:
    // The system's default printer, or its first, becomes the printer (none: nothing changes).
    void SelectDefaultPrinter();
    // The print system's description of the selected printer, asked once per selection.
    QPrinterInfo m_info;
    mutable std::optional<PrinterSettings> m_metricsFor;
    mutable PrinterMetrics m_metrics;
    // The driver's paper list of the selected printer, asked once per selection: the print
    // system answers slowly, and every metrics query reads the list.
    mutable std::optional<std::vector<PrinterPaper>> m_papers;
};

// Puts the settings on a printer: resolution, paper, orientation, copies, collation; the printer
// draws from its printable corner (fullPage false).
void ConfigurePrinter(QPrinter* printer, const PrinterSettings& settings);
// What the printer's device context reports with its current page layout.
PrinterMetrics MetricsOfPrinter(const QPrinter& printer);
// The printer's page in points as it lies, as exact as the paper is defined (Qt's own are whole
// points): a size of its definition, or the print system's listed size of a driver's media.
QSizeF ExactPagePoints(const QPrinter& printer);
// The options Qt's print engine hands the print system with a job of the printer: media,
// copies, collation, sides, orientation and the options set on the engine.
std::vector<std::pair<QByteArray, QByteArray>> PrintSystemJobOptions(const QPrinter& printer);
