/*
 * Turns printer settings into paper sizes and device metrics, and runs print jobs that hand out
 * one drawing context per page. A job goes through StartPage and EndPage for each page, then
 * EndDoc, or AbortDoc to give up. The Qt job keeps one painter open across the pages, then
 * corrects the page size in the finished file and, for a queue, submits that file. The fake
 * backend records each page's drawing calls instead, or uses the Qt job when it is given a PDF
 * path. The backend in use sits in one shared slot, which ThePrinter fills when it is empty.
 */
#include "platform/gui/PrinterBackend.h"

#include "platform/core/ApplicationScoped.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PdfPageSize.h"
#include "platform/gui/PrintSystemJob.h"
#include "platform/gui/QtPrinterBackend.h"
#include "platform/gui/RecordingDC.h"

#include <QFileInfo>
#include <QHashFunctions>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>

DeviceCaps PrinterMetrics::Caps() const
{
    DeviceCaps caps;
    caps.dpiX = dpiX;
    caps.dpiY = dpiY;
    caps.width = printableWidth;
    caps.height = printableHeight;
    caps.physicalWidth = physicalWidth;
    caps.physicalHeight = physicalHeight;
    caps.offsetX = offsetX;
    caps.offsetY = offsetY;
    caps.printer = true;
    return caps;
}

// Widths and lengths are in tenths of a millimetre: 1000 x 1480 becomes 100 x 148 mm. A user paper
// without both measures falls back to A4.
QPageSize PageSizeForPaper(int nPaper, int nWidth, int nLength)
{
    if (nPaper == DMPAPER_USER || nPaper <= 0) {
        if (nWidth > 0 && nLength > 0)
            return QPageSize(QSizeF(nWidth / 10.0, nLength / 10.0), QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        return QPageSize(QPageSize::A4);
    }
    switch (nPaper) {
    // The Japanese sizes by name: Qt's own table of Windows numbers does not hold them all.
    case DMPAPER_B4: return QPageSize(QPageSize::JisB4);
    case DMPAPER_B5: return QPageSize(QPageSize::JisB5);
    case DMPAPER_JAPANESE_POSTCARD: return QPageSize(QPageSize::Postcard);
    case DMPAPER_DBL_JAPANESE_POSTCARD: return QPageSize(QPageSize::DoublePostcard);
    default: break;
    }
    // Qt answers Custom for a number it does not know; the measures are then tried, and A4 comes
    // last.
    const QPageSize::PageSizeId id = QPageSize::id(nPaper);
    if (id != QPageSize::Custom)
        return QPageSize(id);
    if (nWidth > 0 && nLength > 0)
        return QPageSize(QSizeF(nWidth / 10.0, nLength / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageSize(QPageSize::A4);
}

// The reverse of PageSizeForPaper. The Japanese sizes are matched first so that they return to the
// same numbers that function takes.
int PaperForPageSize(const QPageSize& size)
{
    switch (size.id()) {
    case QPageSize::JisB4: return DMPAPER_B4;
    case QPageSize::JisB5: return DMPAPER_B5;
    case QPageSize::Postcard: return DMPAPER_JAPANESE_POSTCARD;
    case QPageSize::DoublePostcard: return DMPAPER_DBL_JAPANESE_POSTCARD;
    case QPageSize::Custom: return DMPAPER_USER;
    default: break;
    }
    const int id = size.windowsId();
    // Numbers above DMPAPER_USER are not passed on, because EffectiveSettings looks those up among
    // the printer's own papers.
    return id > 0 && id < DMPAPER_USER ? id : DMPAPER_USER;
}

// Margins and results are in dots. A4 at 600 dpi is 210 * 600 / 25.4 = 4961 by 7016 dots; with
// margins of 100 on each side, 4761 by 6816 remain printable.
PrinterMetrics MetricsForSettings(const PrinterSettings& s, int marginLeft, int marginTop, int marginRight,
                                  int marginBottom)
{
    PrinterMetrics m;
    const int dpi = s.resolution > 0 ? s.resolution : 600;
    m.dpiX = m.dpiY = dpi;
    QSizeF mm = PageSizeForPaper(s.paper, s.paperWidth, s.paperLength).size(QPageSize::Millimeter);
    // Only the paper is turned; the margins are taken as those of the page as it lies.
    if (s.orientation == DMORIENT_LANDSCAPE)
        mm.transpose();
    m.physicalWidth = int(std::lround(mm.width() * dpi / 25.4));
    m.physicalHeight = int(std::lround(mm.height() * dpi / 25.4));
    m.offsetX = marginLeft;
    m.offsetY = marginTop;
    // Margins wider than the paper still leave one dot, so the printable size is never zero or
    // negative.
    m.printableWidth = std::max(1, m.physicalWidth - marginLeft - marginRight);
    m.printableHeight = std::max(1, m.physicalHeight - marginTop - marginBottom);
    return m;
}

namespace {

// Two sizes of one paper: within a millimetre each way (borderless media of some drivers are
// a little larger than their paper).
bool SamePaper(const QPageSize& a, const QPageSize& b)
{
    const QSizeF x = a.size(QPageSize::Millimeter), y = b.size(QPageSize::Millimeter);
    return std::abs(x.width() - y.width()) <= 1.0 && std::abs(x.height() - y.height()) <= 1.0;
}

} // namespace

// Needs both the name and the size to match, so a media name left over from another paper finds
// nothing. An invalid QPageSize means that there is no variant.
QPageSize MediaVariantOf(const QList<QPageSize>& supported, const PrinterSettings& s)
{
    if (s.mediaName.isEmpty())
        return QPageSize();
    const QPageSize paper = PageSizeForPaper(s.paper, s.paperWidth, s.paperLength);
    for (const QPageSize& size : supported)
        if (size.name() == s.mediaName && SamePaper(size, paper))
            return size;
    return QPageSize();
}

QString MediaVariantName(const QPageSize& chosen, const QList<QPageSize>& supported)
{
    if (!chosen.isValid())
        return QString();
    const int paper = PaperForPageSize(chosen);
    // A paper that its number already describes in full needs no media name.
    if (paper != DMPAPER_USER && PageSizeForPaper(paper).name() == chosen.name())
        return QString();
    for (const QPageSize& size : supported)
        if (size.name() == chosen.name() && SamePaper(size, chosen))
            return size.name();
    return QString();
}

// Works on a copy, so m_settings keeps the printer's own paper number. A number that Papers() does
// not list stays as it is and is left to PageSizeForPaper.
PrinterSettings PrinterBackend::EffectiveSettings() const
{
    PrinterSettings s = m_settings;
    if (s.paper > DMPAPER_USER) {
        for (const PrinterPaper& p : Papers()) {
            if (p.number == s.paper) {
                s.paper = DMPAPER_USER;
                s.paperWidth = p.width;
                s.paperLength = p.length;
                break;
            }
        }
    }
    return s;
}

// ---- the job of a QPrinter ----

namespace {

// Qt writes a PDF's fonts and objects in the order of its hash tables, which follows the hash
// seed, random from run to run: while a job is drawn the seed is fixed, so that the same job
// gives the same bytes but for its date, and the random seed comes back for the rest of the run
// (hashes of outside data keep it).
class SameOrderWhileDrawn {
public:
    SameOrderWhileDrawn()
    {
        // Jobs may overlap: only the first one fixes the seed, and only the last one to end brings
        // the random seed back.
        if (s_jobs++ == 0)
            QHashSeed::setDeterministicGlobalSeed();
    }
    ~SameOrderWhileDrawn()
    {
        if (--s_jobs == 0)
            QHashSeed::resetRandomGlobalSeed();
    }
    // A copy would lower the count without having raised it.
    SameOrderWhileDrawn(const SameOrderWhileDrawn&) = delete;
    SameOrderWhileDrawn& operator=(const SameOrderWhileDrawn&) = delete;

private:
    static inline int s_jobs = 0;   // jobs being drawn; on the thread of the windows
};

// Draws on a QPrinter that it either owns or borrows. A failed start of a page or an abort sets
// m_bFailed for good, and StartPage then returns null.
class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer) : m_owned(std::move(printer)), m_printer(m_owned.get()) {}
    // The caller keeps this printer and must not destroy it before the job.
    explicit QtPrintJob(QPrinter* printer) : m_printer(printer) {}
    ~QtPrintJob() override
    {
        // A job dropped halfway is aborted, and the painter is ended while its printer still
        // exists.
        if (m_painter.isActive())
            AbortDoc();
    }

    CDC* StartPage() override
    {
        if (m_bFailed)
            return nullptr;
        // The previous page's context draws through the same painter, so it goes before the page
        // changes.
        m_dc.reset();
        // The output is opened with the first page, so a job without pages creates none. The
        // output file must be set before the painter begins.
        if (m_nPages == 0) {
            m_sameOrder = std::make_unique<SameOrderWhileDrawn>();
            m_exact = ExactPagePoints(*m_printer);
            // A job for a print system queue is written to a file of its own first, so that its
            // pages get their exact size before the print system has it.
            m_spooled = m_printer->outputFormat() == QPrinter::NativeFormat && !m_printer->printerName().isEmpty()
                && m_printer->outputFileName().isEmpty();
            if (m_spooled) {
                m_spoolDir = std::make_unique<QTemporaryDir>();
                if (!m_spoolDir->isValid()) {
                    m_bFailed = true;
                    return nullptr;
                }
                // Not named .pdf: Qt would take the printer for a PDF file printer.
                m_printer->setOutputFileName(m_spoolDir->filePath(QStringLiteral("job")));
            }
            // Beginning the painter also opens page one, so newPage is called only from the second
            // page on.
            if (!m_painter.begin(m_printer)) {
                m_bFailed = true;
                return nullptr;
            }
        } else if (!m_printer->newPage()) {
            m_bFailed = true;
            return nullptr;
        }
        // The painter is shared by all pages; transform, clipping and composition mode set on the
        // last one would otherwise carry over.
        m_painter.resetTransform();
        m_painter.setClipping(false);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_dc = std::make_unique<CDC>(&m_painter, MetricsOfPrinter(*m_printer).Caps());
        ++m_nPages;
        return m_dc.get();
    }

    bool EndPage() override
    {
        m_dc.reset();
        return !m_bFailed;
    }

    bool EndDoc() override
    {
        m_dc.reset();
        if (m_nPages == 0 || !m_painter.isActive())
            return false;
        // Ending the painter writes the rest of the document, so the fixed hash seed is released
        // only afterwards.
        const bool ended = m_painter.end();
        m_sameOrder.reset();
        if (!ended || m_printer->printerState() == QPrinter::Error)
            return false;
        const QString file = m_printer->outputFileName();
        // Without an output file there is nothing to resize or to submit.
        if (file.isEmpty())
            return !m_bFailed;
        // Qt may report success although nothing was written; an empty or absent file counts as a
        // failure.
        if (QFileInfo(file).size() <= 0)
            return false;
        // A file Qt did not lay out as it does stays as written, at its whole points.
        MakePageSizeExact(file, m_exact);
        if (!m_spooled)
            return true;
        // The job for a print system queue, handed to it as Qt's print engine would.
        QString refused;
        const bool queued = SubmitPdfJob(m_printer->printerName(), file, m_printer->docName(),
                                         PrintSystemJobOptions(*m_printer), &refused);
        // The spool file is needed until the submission returns. The printer then forgets its name
        // before the directory is deleted with it.
        m_printer->setOutputFileName(QString());
        m_spoolDir.reset();
        m_strRefusal = FromQString(refused);
        return queued;
    }

    void AbortDoc() override
    {
        m_dc.reset();
        // Aborting comes before the painter ends, since ending it first would complete the
        // document.
        m_printer->abort();
        if (m_painter.isActive())
            m_painter.end();
        m_sameOrder.reset();
        // After EndDoc has submitted the job the directory is already gone, and the printer's file
        // name is left alone.
        if (m_spooled && m_spoolDir) {
            m_printer->setOutputFileName(QString());
            m_spoolDir.reset();
        }
        m_bFailed = true;
    }

    int PagesPrinted() const override { return m_nPages; }
    CString Refusal() const override { return m_strRefusal; }

private:
    std::unique_ptr<QPrinter> m_owned;
    QPrinter* m_printer;
    std::unique_ptr<SameOrderWhileDrawn> m_sameOrder;   // from the first page to the job's end
    QSizeF m_exact;                                     // the page's own size, points, as it lies
    bool m_spooled = false;                             // for a print system queue
    std::unique_ptr<QTemporaryDir> m_spoolDir;          // its file, until the queue has it
    QPainter m_painter;
    std::unique_ptr<CDC> m_dc;
    // Counts pages started; zero also tells StartPage to open the document.
    int m_nPages = 0;
    bool m_bFailed = false;
    CString m_strRefusal;
};

// The printer objects go with the application, while Qt is still there.
std::unique_ptr<PrinterBackend>& Slot()
{
    static ApplicationScoped<std::unique_ptr<PrinterBackend>> backend;
    return *backend;
}

} // namespace

std::unique_ptr<PrintJob> MakeQtPrintJob(std::unique_ptr<QPrinter> printer)
{
    return std::make_unique<QtPrintJob>(std::move(printer));
}

std::unique_ptr<PrintJob> MakeQtPrintJob(QPrinter* printer)
{
    if (!printer)
        return nullptr;
    return std::make_unique<QtPrintJob>(printer);
}

// Creates the Qt backend at first use. The reference is good only until SetPrinterBackend replaces
// the backend.
PrinterBackend& ThePrinter()
{
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<QtPrinterBackend>();
    return *slot;
}

// Hands the old backend to the caller, who can put it back later; it is null when none was made
// yet. Passing null empties the slot, and ThePrinter then makes a new Qt backend.
std::unique_ptr<PrinterBackend> SetPrinterBackend(std::unique_ptr<PrinterBackend> backend)
{
    std::unique_ptr<PrinterBackend> old = std::move(Slot());
    Slot() = std::move(backend);
    return old;
}

// ---- the fake backend ----

class FakePrintJob : public PrintJob {
public:
    // The owner must outlive the job, because EndPage adds the recorded pages to it.
    FakePrintJob(FakePrinterBackend* owner, const PrinterMetrics& metrics) : m_owner(owner), m_metrics(metrics) {}

    CDC* StartPage() override
    {
        m_dc = std::make_unique<RecordingDC>(m_metrics.Caps());
        ++m_nPages;
        return m_dc.get();
    }
    bool EndPage() override
    {
        // A page reaches the owner only here; without an open page nothing is added.
        if (m_dc)
            m_owner->m_pages.push_back(m_dc->Calls());
        m_dc.reset();
        return true;
    }
    bool EndDoc() override
    {
        // A page still open is recorded as well, unlike in AbortDoc, which drops it but leaves the
        // earlier pages with the owner.
        if (m_dc)
            EndPage();
        return m_nPages > 0;
    }
    void AbortDoc() override { m_dc.reset(); }
    int PagesPrinted() const override { return m_nPages; }
    // No print system takes the recorded pages, so none refuses them.
    CString Refusal() const override { return CString(); }

private:
    FakePrinterBackend* m_owner;
    PrinterMetrics m_metrics;
    std::unique_ptr<RecordingDC> m_dc;
    int m_nPages = 0;
};

// Sizes are in tenths of a millimetre, as PageSizeForPaper expects: Letter is 215.9 x 279.4 mm.
std::vector<PrinterPaper> FakePrinterBackend::StandardPapers()
{
    return {{DMPAPER_A3, "A3", 2970, 4200}, {DMPAPER_A4, "A4", 2100, 2970}, {DMPAPER_A5, "A5", 1480, 2100},
            {DMPAPER_B4, "B4", 2570, 3640}, {DMPAPER_B5, "B5", 1820, 2570},
            {DMPAPER_JAPANESE_POSTCARD, "Postcard", 1000, 1480}, {DMPAPER_LETTER, "Letter", 2159, 2794}};
}

FakePrinterBackend::FakePrinterBackend(std::vector<Printer> printers) : m_printers(std::move(printers))
{
    if (!m_printers.empty())
        SelectPrinter(m_printers.front().name);
}

// Looks the printer up by its name in the settings; null when no printer has that name.
const FakePrinterBackend::Printer* FakePrinterBackend::Current() const
{
    for (const Printer& p : m_printers)
        if (p.name == m_settings.printerName)
            return &p;
    return nullptr;
}

bool FakePrinterBackend::HasPrinter() const
{
    return Current() != nullptr;
}

CStringArray FakePrinterBackend::PrinterNames() const
{
    CStringArray names;
    for (const Printer& p : m_printers)
        names.Add(p.name);
    return names;
}

bool FakePrinterBackend::SelectPrinter(const CString& strName)
{
    for (const Printer& p : m_printers) {
        if (p.name == strName) {
            // Starts from fresh settings, so paper, orientation and media chosen for the previous
            // printer are dropped. An unknown name changes nothing.
            PrinterSettings s;
            s.printerName = strName;
            s.resolution = p.resolution;
            m_settings = s;
            return true;
        }
    }
    return false;
}

std::vector<PrinterPaper> FakePrinterBackend::Papers() const
{
    const Printer* p = Current();
    return p ? p->papers : std::vector<PrinterPaper>();
}

PrinterMetrics FakePrinterBackend::Metrics() const
{
    const Printer* p = Current();
    if (!p)
        return PrinterMetrics();
    // A negative side margin means the printer's common one: with a margin of 50, a left value of
    // -1 gives 50, while 0 stays 0.
    auto side = [p](int m) { return m >= 0 ? m : p->margin; };
    // A borderless variant of the paper prints from its edges.
    if (p->borderless && !m_settings.mediaName.isEmpty())
        return MetricsForSettings(EffectiveSettings(), 0, 0, 0, 0);
    return MetricsForSettings(EffectiveSettings(), side(p->marginLeft), side(p->marginTop), side(p->marginRight),
                              side(p->marginBottom));
}

std::unique_ptr<PrintJob> FakePrinterBackend::StartJob(const CString& /*strTitle*/, const QString& pdfPath)
{
    // Counts each call, even one that returns no job.
    ++m_nJobs;
    if (!pdfPath.isEmpty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        ConfigurePrinter(printer.get(), EffectiveSettings());
        const PrinterMetrics m = Metrics();
        // Dots to points: at 600 dpi the factor is 0.12, so an offset of 100 dots becomes 12 pt.
        // It serves both directions because MetricsForSettings gives both the same resolution.
        const double toPt = 72.0 / m.dpiX;
        // Right and bottom margins are what the offset and printable size leave over: 4961 - 4761
        // - 100 = 100 dots. They are set after the page is configured, since Qt checks margins
        // against the page.
        printer->setPageMargins(QMarginsF(m.offsetX * toPt, m.offsetY * toPt,
                                          (m.physicalWidth - m.printableWidth - m.offsetX) * toPt,
                                          (m.physicalHeight - m.printableHeight - m.offsetY) * toPt),
                                QPageLayout::Point);
        return MakeQtPrintJob(std::move(printer));
    }
    if (!HasPrinter())
        return nullptr;
    return std::make_unique<FakePrintJob>(this, Metrics());
}
