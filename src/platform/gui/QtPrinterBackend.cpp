/*
 * Runs the application's printer on Qt's printing classes. SelectPrinter looks a printer up,
 * replaces the settings with its defaults and drops what was cached for the one before. Metrics
 * and StartJob each build a QPrinter of their own and pass it, with the effective settings,
 * through ConfigurePrinter, so a spooled job gets the layout that the metrics described. Papers
 * and Metrics keep their answers between calls. Without a selected printer there are no papers,
 * the metrics are the defaults and only a PDF job can start.
 */
#include "platform/gui/QtPrinterBackend.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/DriverMedia.h"
#include "platform/gui/PrintSystemRefusal.h"
#include "platform/gui/PrintSystemServer.h"

#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace {

QPrinterInfo InfoFor(const CString& name)
{
    return QPrinterInfo::printerInfo(ToQString(name));
}

// 600 dpi wins when the printer offers it or lists nothing; otherwise the highest listed value is
// taken, so 300 and 1200 give 1200.
int DefaultResolution(const QPrinterInfo& info)
{
    const QList<int> resolutions = info.supportedResolutions();
    if (resolutions.isEmpty() || resolutions.contains(600))
        return 600;
    return *std::max_element(resolutions.begin(), resolutions.end());
}

// Qt's key for options handed to the print system as they are (its CUPS engine's own).
constexpr auto kPrintSystemOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A page size in points as exact as it is defined: Qt's own points are whole ones.
QSizeF ExactPoints(const QPageSize& size)
{
    if (size.definitionUnits() == QPageSize::Point)
        return size.definitionSize();
    // Going through millimetres keeps the fractions: A4, 210 x 297 mm, becomes about 595.28 x
    // 841.89 points, where whole points would give 595 x 842.
    return size.size(QPageSize::Millimeter) * (72.0 / 25.4);
}

} // namespace

// The output format and the printer name must be set before this call, since they decide whether
// the driver's media and options come into play. The standard page size goes on first because the
// later steps read it back from the printer or replace it.
void ConfigurePrinter(QPrinter* printer, const PrinterSettings& s)
{
    printer->setResolution(s.resolution > 0 ? s.resolution : 600);
    printer->setFullPage(false);
    const QPageSize paper = PageSizeForPaper(s.paper, s.paperWidth, s.paperLength);
    printer->setPageSize(paper);
    const bool spooled = printer->outputFormat() == QPrinter::NativeFormat && !printer->printerName().isEmpty();
    // The driver's own media of that paper (a borderless one): its printable area is the
    // driver's, and the print system is asked for that media.
    const QPageSize media = s.mediaName.isEmpty() || !spooled
        ? QPageSize()
        : MediaVariantOf(QPrinterInfo::printerInfo(printer->printerName()).supportedPageSizes(), s);
    // A name that matches no media of this paper gives an invalid size; the standard size set
    // above then stays.
    if (media.isValid()) {
        printer->setPageSize(media);
    } else if (spooled) {
        // A driver whose media of this name has other dimensions than the paper (the print
        // system prints a named media at the driver's size) is asked for the paper's own.
        const QString exact = ExactPageSizeOption(DriverMediaSizes(printer->printerName()),
                                                  printer->pageLayout().pageSize().key(), ExactPoints(paper));
        // An empty answer leaves the engine's options alone. The list is flat, name then value,
        // and PrintSystemJobOptions reads it back in that order.
        if (!exact.isEmpty())
            printer->printEngine()->setProperty(kPrintSystemOptions, QStringList{QStringLiteral("PageSize"), exact});
    }
    printer->setPageOrientation(s.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setCopyCount(s.copies > 0 ? s.copies : 1);
    printer->setCollateCopies(s.collate);
}

// All values are dots at the printer's resolution, on the page as oriented. With margins of 100
// dots around A4 at 600 dpi, the full width of 4961 gives offsetX 100 and printableWidth 4761. A
// full-page printer reports offsets of 0 and the whole sheet as printable.
PrinterMetrics MetricsOfPrinter(const QPrinter& printer)
{
    PrinterMetrics m;
    const int dpi = printer.resolution() > 0 ? printer.resolution() : 600;
    const QPageLayout layout = printer.pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = printer.fullPage() ? full : layout.paintRectPixels(dpi);
    m.dpiX = m.dpiY = dpi;
    m.physicalWidth = full.width();
    m.physicalHeight = full.height();
    m.offsetX = paint.left() - full.left();
    m.offsetY = paint.top() - full.top();
    m.printableWidth = paint.width();
    m.printableHeight = paint.height();
    return m;
}

QSizeF ExactPagePoints(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QPageSize size = layout.pageSize();
    QSizeF points = ExactPoints(size);
    // A driver's media comes in whole points; the print system lists it to 0.01 mm.
    if (size.definitionUnits() == QPageSize::Point && !printer.printerName().isEmpty()) {
        for (const DriverMediaSize& media : DriverMediaSizes(printer.printerName())) {
            // The same key and at most one point of difference on both sides means that only
            // rounding separates the two: 595 against a listed 595.28 takes the listed size. With
            // a larger gap Qt's points stay. The comparison comes before the turn to landscape,
            // since pageSize() does not turn with the orientation.
            if (media.key == size.key() && !media.points.isEmpty()
                && std::abs(media.points.width() - points.width()) <= 1.0
                && std::abs(media.points.height() - points.height()) <= 1.0) {
                points = media.points;
                break;
            }
        }
    }
    return layout.orientation() == QPageLayout::Landscape ? points.transposed() : points;
}

// Reads everything from the printer itself, so the printer must be configured first.
std::vector<std::pair<QByteArray, QByteArray>> PrintSystemJobOptions(const QPrinter& printer)
{
    std::vector<std::pair<QByteArray, QByteArray>> options;
    const QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toLocal8Bit());
    const int copies = printer.copyCount();
    // A single copy adds no option, and collation is passed on only along with several copies.
    if (copies > 1) {
        options.emplace_back("copies", QByteArray::number(copies));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                                    : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
    }
    if (layout.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    const QStringList own = printer.printEngine()->property(kPrintSystemOptions).toStringList();
    // Two entries make one option; testing i + 1 drops a last name that has no value.
    for (qsizetype i = 0; i + 1 < own.size(); i += 2)
        options.emplace_back(own[i].toLocal8Bit(), own[i + 1].toLocal8Bit());
    return options;
}

// SelectPrinter is virtual, but a call during construction reaches this class's own version, not
// an override in a subclass.
QtPrinterBackend::QtPrinterBackend()
{
    SelectDefaultPrinter();
}

void QtPrinterBackend::SelectDefaultPrinter()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty())
            info = all.first();
    }
    if (!info.isNull())
        SelectPrinter(FromQString(info.printerName()));
}

// The server is forgotten first so that the search for a default printer asks anew. A current
// printer is kept with its settings, even if the print system no longer lists it, because
// HasPrinter looks only at the stored m_info.
void QtPrinterBackend::Rescan()
{
    ForgetPrintSystemServer();
    if (!HasPrinter())
        SelectDefaultPrinter();
}

// Settings() hands out a writable reference, so a caller can change printerName alone. m_info
// would then describe another printer, and the answer is false until the names match again.
bool QtPrinterBackend::HasPrinter() const
{
    return !m_info.isNull() && m_settings.printerName == FromQString(m_info.printerName());
}

CStringArray QtPrinterBackend::PrinterNames() const
{
    // The print system as it is now, not as it was found at the first request.
    ForgetPrintSystemServer();
    CStringArray names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.Add(FromQString(name));
    return names;
}

// An unknown name returns before anything is changed. On success the settings are built from
// scratch, so copies, orientation and mediaName go back to their defaults.
bool QtPrinterBackend::SelectPrinter(const CString& strName)
{
    const QPrinterInfo info = InfoFor(strName);
    if (info.isNull())
        return false;
    PrinterSettings s;
    s.printerName = strName;
    const QPageSize size = info.defaultPageSize();
    s.paper = size.isValid() ? PaperForPageSize(size) : DMPAPER_A4;
    if (s.paper == DMPAPER_USER) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // Rounds to the nearest 0.1 mm: 148.04 mm becomes 1480.
        s.paperWidth = int(mm.width() * 10 + 0.5);
        s.paperLength = int(mm.height() * 10 + 0.5);
    }
    s.resolution = DefaultResolution(info);
    m_settings = s;
    m_info = info;
    // Both caches belong to the previous selection. Metrics compares the printer name, but
    // choosing the same printer again must also ask afresh.
    m_metricsFor.reset();
    m_papers.reset();
    return true;
}

std::vector<PrinterPaper> QtPrinterBackend::Papers() const
{
    if (!HasPrinter())
        return {};
    if (m_papers)
        return *m_papers;
    std::vector<PrinterPaper> papers;
    const QPrinterInfo& info = m_info;
    // The first size without a Windows number becomes 257, the next 258, in the printer's order.
    // Such a number therefore has a meaning only for the printer it was listed for.
    int nextCustom = DMPAPER_USER + 1;
    for (const QPageSize& size : info.supportedPageSizes()) {
        PrinterPaper p;
        p.number = PaperForPageSize(size);
        // Sizes without a Windows number get driver numbers of their own, as drivers give forms.
        if (p.number == DMPAPER_USER)
            p.number = nextCustom++;
        p.name = FromQString(size.name());
        const QSizeF mm = size.size(QPageSize::Millimeter);
        p.width = int(mm.width() * 10 + 0.5);
        p.length = int(mm.height() * 10 + 0.5);
        papers.push_back(p);
    }
    m_papers = papers;
    return papers;
}

PrinterMetrics QtPrinterBackend::Metrics() const
{
    if (!HasPrinter())
        return PrinterMetrics();
    const PrinterSettings s = EffectiveSettings();
    // Copies and collation are left out because they do not change the page. A new setting that
    // does must join this comparison, or stale metrics would be returned.
    if (m_metricsFor && m_metricsFor->printerName == s.printerName && m_metricsFor->paper == s.paper
        && m_metricsFor->paperWidth == s.paperWidth && m_metricsFor->paperLength == s.paperLength
        && m_metricsFor->orientation == s.orientation && m_metricsFor->resolution == s.resolution
        && m_metricsFor->mediaName == s.mediaName)
        return m_metrics;
    QPrinter printer(m_info, QPrinter::HighResolution);
    ConfigurePrinter(&printer, s);
    m_metrics = MetricsOfPrinter(printer);
    m_metricsFor = s;
    return m_metrics;
}

std::unique_ptr<PrintJob> QtPrinterBackend::StartJob(const CString& strTitle, const QString& pdfPath)
{
    std::unique_ptr<QPrinter> printer;
    if (!pdfPath.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Set before ConfigurePrinter, which then takes the printer as not spooled and skips the
        // driver's media and options.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        ConfigurePrinter(printer.get(), EffectiveSettings());
        // A file has no unprintable border unless a printer's is copied in.
        if (HasPrinter()) {
            const PrinterMetrics m = Metrics();
            const double dotsToPt = 72.0 / m.dpiX;
            // The margins follow ConfigurePrinter because the metrics describe the page already
            // turned. At 600 dpi a dot is 0.12 points, so an offset of 100 dots becomes 12 points.
            // The right margin is what remains: 4961 - 4761 - 100 = 100 dots.
            printer->setPageMargins(QMarginsF(m.offsetX * dotsToPt, m.offsetY * dotsToPt,
                                              (m.physicalWidth - m.printableWidth - m.offsetX) * dotsToPt,
                                              (m.physicalHeight - m.printableHeight - m.offsetY) * dotsToPt),
                                    QPageLayout::Point);
        } else {
            printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        }
    } else {
        if (!HasPrinter())
            return nullptr;
        printer = std::make_unique<QPrinter>(m_info, QPrinter::HighResolution);
        ConfigurePrinter(printer.get(), EffectiveSettings());
    }
    printer->setDocName(ToQString(strTitle));
    return MakeQtPrintJob(std::move(printer));
}

// *pReason is written only when the answer is true, and pReason may be null.
bool QtPrinterBackend::RefusesJobs(CString* pReason) const
{
    if (!HasPrinter())
        return false;
    QString reason;
    if (!QueueRefusesJobs(m_info.printerName(), &reason))
        return false;
    if (pReason)
        *pReason = FromQString(reason);
    return true;
}

bool QtPrinterBackend::IsStopped(CString* pReason) const
{
    if (!HasPrinter())
        return false;
    QString reason;
    if (!QueueIsStopped(m_info.printerName(), &reason))
        return false;
    if (pReason)
        *pReason = FromQString(reason);
    return true;
}
