// The application's printer: one settings object (printer, paper, custom size, orientation,
// copies, collation, resolution) standing for the Windows default printer and its device mode,
// behind an interface with a real implementation on Qt's printing (QtPrinterBackend) and a fake
// one for tests; print jobs hand out a device context per page. Paper numbers are the Windows
// ones, mapped to Qt page sizes.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/gui/DeviceContext.h"

#include <QPageSize>
#include <QString>

#include <memory>
#include <vector>

class QPrinter;

// ---- Windows paper numbers and orientations ----
constexpr int DMPAPER_LETTER = 1;
constexpr int DMPAPER_LEGAL = 5;
constexpr int DMPAPER_A3 = 8;
constexpr int DMPAPER_A4 = 9;
constexpr int DMPAPER_A5 = 11;
constexpr int DMPAPER_B4 = 12;    // JIS B4, 257 x 364 mm
constexpr int DMPAPER_B5 = 13;    // JIS B5, 182 x 257 mm
constexpr int DMPAPER_JAPANESE_POSTCARD = 43;
constexpr int DMPAPER_A6 = 70;
constexpr int DMPAPER_DBL_JAPANESE_POSTCARD = 69;
constexpr int DMPAPER_USER = 256;
constexpr int DMORIENT_PORTRAIT = 1;
constexpr int DMORIENT_LANDSCAPE = 2;

// A paper as a driver lists it; sizes in 0.1 mm, portrait.
struct PrinterPaper {
    int number = 0;
    CString name;
    int width = 0;
    int length = 0;
};

// The device mode of the application's printer.
struct PrinterSettings {
    CString printerName;
    int paper = DMPAPER_A4;
    int paperWidth = 0;     // 0.1 mm, for DMPAPER_USER
    int paperLength = 0;
    int orientation = DMORIENT_PORTRAIT;
    int copies = 1;
    bool collate = false;
    int resolution = 600;   // dots per inch
    // The driver's own media of the paper chosen in its property sheet (a borderless variant,
    // for one), by its name; "" for the paper's standard media.
    QString mediaName;
};

// What a device context on the printer reports, in dots.
struct PrinterMetrics {
    int dpiX = 600;
    int dpiY = 600;
    int physicalWidth = 4961;   // A4 at 600 dpi
    int physicalHeight = 7016;
    int offsetX = 0;            // the printable corner from the paper corner
    int offsetY = 0;
    int printableWidth = 4961;
    int printableHeight = 7016;

    DeviceCaps Caps() const;
};

// The page size of a Windows paper number (custom size for DMPAPER_USER, in 0.1 mm).
QPageSize PageSizeForPaper(int nPaper, int nWidth = 0, int nLength = 0);
// The Windows paper number of a page size; DMPAPER_USER when it has none.
int PaperForPageSize(const QPageSize& size);

// The printer's own variant of the settings' paper that they name (mediaName), among the
// printer's sizes; an invalid size when there is none or it is of another paper.
QPageSize MediaVariantOf(const QList<QPageSize>& supported, const PrinterSettings& s);
// What to keep of a size chosen in the printer's own dialog: its name when it is one of the
// printer's sizes and not the standard size of its paper; "" otherwise.
QString MediaVariantName(const QPageSize& chosen, const QList<QPageSize>& supported);

// One print run: a device context per page, drawn with the printer's origin at its printable
// corner and one logical unit per dot.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The context of the next page; nullptr when the job has failed.
    virtual CDC* StartPage() = 0;
    virtual bool EndPage() = 0;
    // Finishes the job; false when it failed (nothing was sent, or the file is incomplete).
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
    virtual int PagesPrinted() const = 0;
    // Why the print system refused the job at its end (EndDoc false); empty when it took the
    // job, or when no print system was involved.
    virtual CString Refusal() const = 0;
};

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;

    // printers
    virtual bool HasPrinter() const = 0;
    // Every printer, in the order the print system lists them now.
    virtual CStringArray PrinterNames() const = 0;
    // Asks the print system afresh (a spooler started after the program is found); without a
    // current printer its default printer, or its first, becomes the current one.
    virtual void Rescan() = 0;
    // Makes a printer the application's printer with its own default settings; false when it
    // does not exist (the current printer stays).
    virtual bool SelectPrinter(const CString& strName) = 0;

    // the settings of the application's printer
    PrinterSettings& Settings() { return m_settings; }
    const PrinterSettings& Settings() const { return m_settings; }
    // The papers the current printer offers, in its order.
    virtual std::vector<PrinterPaper> Papers() const = 0;
    // The metrics of the current printer with the current settings. Without a printer: 600 dpi
    // on A4, so that drawing never divides by 0.
    virtual PrinterMetrics Metrics() const = 0;

    // A job on the current printer, or into a PDF file when pdfPath is given (no printer needed).
    virtual std::unique_ptr<PrintJob> StartJob(const CString& strTitle, const QString& pdfPath = QString()) = 0;
    // True when the current printer's queue takes no jobs now; *pReason then holds the print
    // system's reason (may be empty).
    virtual bool RefusesJobs(CString* pReason) const = 0;
    // True when the current printer's queue is stopped: it takes a job and holds it until it is
    // resumed; *pReason then holds the print system's reason (may be empty).
    virtual bool IsStopped(CString* pReason) const = 0;

    // The settings with a driver's own paper number (above DMPAPER_USER) turned into its size.
    PrinterSettings EffectiveSettings() const;

protected:
    PrinterSettings m_settings;
};

// The application-wide printer; the real one until a test installs another.
PrinterBackend& ThePrinter();
// Installs a backend (tests); returns the previous one.
std::unique_ptr<PrinterBackend> SetPrinterBackend(std::unique_ptr<PrinterBackend> backend);

// Metrics of the settings' paper at their resolution, with the given unprintable margins (dots).
PrinterMetrics MetricsForSettings(const PrinterSettings& s, int marginLeft, int marginTop, int marginRight,
                                  int marginBottom);

// A backend for tests: printers and papers given by the test, metrics from the settings, and
// jobs that record every page's calls (or write a real PDF when a path is given).
class FakePrinterBackend : public PrinterBackend {
public:
    struct Printer {
        CString name;
        std::vector<PrinterPaper> papers;
        int margin = 0;        // unprintable margin on every side, dots
        int resolution = 600;
        // unprintable margins of single sides, dots; -1 takes `margin`
        int marginLeft = -1, marginTop = -1, marginRight = -1, marginBottom = -1;
        // offers borderless variants of its papers: none of the margins on the settings' media
        bool borderless = false;
    };
    explicit FakePrinterBackend(std::vector<Printer> printers = {});

    bool HasPrinter() const override;
    CStringArray PrinterNames() const override;
    bool SelectPrinter(const CString& strName) override;
    std::vector<PrinterPaper> Papers() const override;
    PrinterMetrics Metrics() const override;
    std::unique_ptr<PrintJob> StartJob(const CString& strTitle, const QString& pdfPath = QString()) override;
    // The test's printers are all there from the start, and their queues always take jobs.
    void Rescan() override {}
    bool RefusesJobs(CString*) const override { return false; }
    bool IsStopped(CString*) const override { return false; }

    // The recorded pages of the jobs so far.
    const std::vector<std::vector<DrawCall>>& PrintedPages() const { return m_pages; }
    int JobsStarted() const { return m_nJobs; }

    // The standard paper list of the fake printers: A3, A4, A5, B4, B5, postcard, letter.
    static std::vector<PrinterPaper> StandardPapers();

private:
    friend class FakePrintJob;
    const Printer* Current() const;
    std::vector<Printer> m_printers;
    std::vector<std::vector<DrawCall>> m_pages;
    int m_nJobs = 0;
};

// The job of a configured QPrinter (used by both backends for PDF files and real printers).
std::unique_ptr<PrintJob> MakeQtPrintJob(std::unique_ptr<QPrinter> printer);
// The same on a printer the caller keeps, such as the one a print preview hands out.
std::unique_ptr<PrintJob> MakeQtPrintJob(QPrinter* printer);
