// Every paper of the paper tables, put on the spooler's PDF queue as a print puts it there: the
// page that the print system is asked for has the paper's own size, within a point, whatever
// the driver's media of that name measures.
#include "document/PackedDigits.h"
#include "paper/CardGrid.h"
#include "paper/PaperTables.h"
#include "platform/gui/DriverMedia.h"
#include "platform/gui/QtPrinterBackend.h"
#include "print/PrinterSelection.h"
#include "support/SpoolerJobs.h"

#include <QFile>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The size in points that the print system prints for a configured printer, read as it reads
// the job: an exact size asked for wins; otherwise the driver's media of the chosen key, or the
// driver's media it takes a size of our own for.
QSizeF PrintedPoints(QPrinter& printer)
{
    const QStringList options = printer.printEngine()->property(QPrintEngine::PrintEnginePropertyKey(0xfe00)).toStringList();
    for (int i = 0; i + 1 < options.size(); i += 2) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Custom\\.([0-9.]+)x([0-9.]+)$")).match(options[i + 1]);
        if (options[i] == QStringLiteral("PageSize") && m.hasMatch())
            return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    const QPageSize chosen = printer.pageLayout().pageSize();
    return PrintedMediaPoints(DriverMediaSizes(printer.printerName()), chosen.key(), chosen.size(QPageSize::Point));
}

TEST(PaperOnQueue, EveryTablePaperReachesThePrinterAtItsOwnSize)
{
    QtPrinterBackend backend;
    if (!backend.HasPrinter() || !backend.SelectPrinter(spooler::kTestQueue))
        GTEST_SKIP() << "the test print queue is not set up";
    int checked = 0;
    for (int kind = 0; GetPaperSizeCount(kind) > 0 || kind < 11; ++kind) {
        for (int i = 0; i < GetPaperSizeCount(kind); ++i) {
            const PaperSizeEntry& e = *GetPaperSizeEntry(kind, i);
            // Rolls go by their length and tapes by their tape: no sheet size in the table.
            if (e.nWidth <= 0 || e.nLength <= 0 || e.nCode >= kLongCodeFirst)
                continue;
            SCOPED_TRACE(std::string("kind ") + std::to_string(kind) + " code " + std::to_string(e.nCode));
            ASSERT_TRUE(backend.SelectPrinter(spooler::kTestQueue));
            PaperOnPrinter paper;
            paper.nCode = e.nCode;
            paper.nWidth = DocUnitsToTenthsMm(e.nWidth);
            paper.nLength = DocUnitsToTenthsMm(e.nLength);
            CString choice("0");
            if (PutPaperOnPrinter(backend, &choice, paper) == -1) {
                // Refused (and said so to the user) only where the driver has no such paper.
                for (const PrinterPaper& p : backend.Papers())
                    EXPECT_FALSE(std::abs(p.width - paper.nWidth) <= 10 && std::abs(p.length - paper.nLength) <= 10)
                        << "the driver has it: " << p.name.GetString();
                continue;
            }
            QPrinter printer(QPrinterInfo::printerInfo(QString::fromUtf8(spooler::kTestQueue)), QPrinter::HighResolution);
            ConfigurePrinter(&printer, backend.EffectiveSettings());
            const QSizeF printed = PrintedPoints(printer);
            // The table's sheet, portrait, in points (document units are 1/600 inch).
            const double w = std::min(e.nWidth, e.nLength) * 72.0 / 600, l = std::max(e.nWidth, e.nLength) * 72.0 / 600;
            EXPECT_NEAR(std::min(printed.width(), printed.height()), w, 1.0);
            EXPECT_NEAR(std::max(printed.width(), printed.height()), l, 1.0);
            ++checked;
        }
    }
    EXPECT_GE(checked, 14);
}

// Every label tape of the three makers' lists and the rolls of the paper setup, put on the queue
// as the print dialog puts them there (a tape by its tape code alone, no size asked for; a roll
// also as a print after the last one does, by the driver's user-size number the last one left on
// the printer): the page the print system is asked for is the document's own page (a roll's real
// size), turned as the document is turned, never a driver paper that merely shares the tape's
// number.
TEST(PaperOnQueue, EveryLabelTapeAndRollReachesThePrinterAtItsOwnSize)
{
    QtPrinterBackend backend;
    if (!backend.HasPrinter() || !backend.SelectPrinter(spooler::kTestQueue))
        GTEST_SKIP() << "the test print queue is not set up";
    // width and length: portrait, 1/600 inch; the page due, points
    struct Sheet { int code, width, length; double wPt, lPt; std::string name; };
    std::vector<Sheet> sheets;
    for (int maker = 1; maker <= 3; ++maker) {
        for (int p = 0;; ++p) {
            const int tape = MapLabelTapeIndex(1, p, maker);
            if (tape == kNoTapeEntry && !(maker == 3 && p == 10))
                break;
            // The tape's width from its list, the stored default length (100.0 mm), as the paper
            // setup lays it out.
            const int w = TenthsMmToDocUnits(GetLabelTapeWidth(maker, tape)), l = TenthsMmToDocUnits(1000);
            sheets.push_back({200000000 + maker * 100000 + tape, w, l, w * 72.0 / 600, l * 72.0 / 600,
                              "maker " + std::to_string(maker) + " tape " + std::to_string(tape)});
        }
    }
    ASSERT_EQ(sheets.size(), 15u + 17u + 30u);
    const PaperSizeEntry& roll = *GetPaperSizeEntry(7, 0);
    sheets.push_back({roll.nCode, roll.nWidth, roll.nLength, 297 / 25.4 * 72, 1500 / 25.4 * 72, "the roll of the list"});
    // Rolls set up in the paper setup, at each divisor, laid out at 1/divisor.
    for (const int real : {1000, 3000, 3001, 5001, 10001, 15000}) {
        const int divisor = LongPrintDivisorForLength(real * 10);
        sheets.push_back({100000000 + divisor, RollLaidOutLength(1118, divisor), RollLaidOutLength(real, divisor),
                          1118 / 25.4 * 72, real / 25.4 * 72, "roll of " + std::to_string(real) + " mm"});
    }
    for (const Sheet& sheet : sheets) {
        const bool tape = GetDigits(9, 9, sheet.code) == 2;
        for (const int orientation : {1, 2}) {
            for (const bool again : {false, true}) {
                if (again && tape)
                    continue;
                SCOPED_TRACE(sheet.name + (orientation == 2 ? ", landscape" : ", portrait")
                             + (again ? ", printed again" : ""));
                ASSERT_TRUE(backend.SelectPrinter(spooler::kTestQueue));
                PaperOnPrinter paper;
                paper.nCode = again ? DMPAPER_USER : sheet.code;
                paper.nSheetCode = sheet.code;
                paper.nOrientation = orientation;
                paper.nSheetWidth = orientation == 2 ? sheet.length : sheet.width;
                paper.nSheetLength = orientation == 2 ? sheet.width : sheet.length;
                paper.nWidth = tape || again ? 0 : DocUnitsToTenthsMm(paper.nSheetWidth);
                paper.nLength = tape || again ? 0 : DocUnitsToTenthsMm(paper.nSheetLength);
                CString choice("0lupoka-pdf");
                ASSERT_NE(PutPaperOnPrinter(backend, &choice, paper), -1);
                EXPECT_EQ(choice, CString("1lupoka-pdf"));
                QPrinter printer(QPrinterInfo::printerInfo(QString::fromUtf8(spooler::kTestQueue)), QPrinter::HighResolution);
                ConfigurePrinter(&printer, backend.EffectiveSettings());
                const QSizeF printed = PrintedPoints(printer);
                // The tape's 0.1 mm steps; the roll's whole millimetres.
                EXPECT_NEAR(printed.width(), sheet.wPt, 0.5);
                EXPECT_NEAR(printed.height(), sheet.lPt, 0.5);
                EXPECT_EQ(printer.pageLayout().orientation(),
                          orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
            }
        }
    }
}

// The option itself: nothing where the driver's media is the paper, the paper's size in points
// where it is not, also for a size of our own that the print system would take for a wrong media
// or that no media is near.
TEST(PaperOnQueue, ExactSizeAskedWhereNoDriverMediaIsThePaper)
{
    const std::vector<DriverMediaSize> driver{{"A4", QSizeF(595, 842)}, {"JISB5", QSizeF(518, 727)}};
    const QSizeF a4(210 / 25.4 * 72, 297 / 25.4 * 72), b5(182 / 25.4 * 72, 257 / 25.4 * 72);
    EXPECT_EQ(ExactPageSizeOption(driver, "A4", a4), QString()) << "whole points are near enough";
    EXPECT_EQ(ExactPageSizeOption(driver, "JISB5", b5), QStringLiteral("Custom.515.91x728.50"));
    EXPECT_EQ(ExactPageSizeOption({{"JISB5", QSizeF(515.91, 728.5)}}, "JISB5", b5), QString());
    EXPECT_EQ(ExactPageSizeOption(driver, "Custom.182x257mm", b5), QStringLiteral("Custom.515.91x728.50"));
    const QSizeF hagaki(100 / 25.4 * 72, 148 / 25.4 * 72);
    // A size of our own that no media is near: asked for exactly, for the print system rounds it
    // to whole points otherwise.
    EXPECT_EQ(ExactPageSizeOption(driver, "Custom.100x148mm", hagaki), QStringLiteral("Custom.283.46x419.53"));
    const QSizeF tape(12 / 25.4 * 72, 100 / 25.4 * 72);
    EXPECT_EQ(ExactPageSizeOption(driver, "Custom.12x100mm", tape), QStringLiteral("Custom.34.02x283.46"));
    EXPECT_EQ(ExactPageSizeOption({}, "JISB5", b5), QString()) << "a printer without a driver description";
    // A name the print system lists no media for: what it would print is not known.
    EXPECT_EQ(ExactPageSizeOption({{"JISB5", QSizeF()}}, "JISB5", b5), QStringLiteral("Custom.515.91x728.50"));
}

// The media sizes the print system lists for the queue are its driver's own: every page size of
// the driver description the queue is set up with (scripts/start-print-spooler.sh) is known under
// the name Qt asks for it by, at the description's size within the hundredth of a millimetre the
// print system lists sizes in. A name keeps no size only where Qt's own size for it lies beyond
// the print system's 1.76 mm from every listed media (the description's "SuperB" is 13 x 19 in,
// Qt's is 305 x 487 mm).
TEST(PaperOnQueue, EveryMediaNameHasTheDriversOwnSize)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromUtf8(spooler::kTestQueue));
    QFile description(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    if (info.isNull() || !description.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the test print queue is not set up";
    const std::vector<DriverMediaSize> media = DriverMediaSizes(info.printerName());
    const QRegularExpression dimension(QStringLiteral("^\\*PaperDimension ([^/:]+)[^:]*: *\"([0-9.]+) ([0-9.]+)\""));
    int known = 0, unknown = 0;
    while (!description.atEnd()) {
        const QRegularExpressionMatch m = dimension.match(QString::fromLatin1(description.readLine()).trimmed());
        if (!m.hasMatch())
            continue;
        const QString key = m.captured(1);
        const QSizeF own(m.captured(2).toDouble(), m.captured(3).toDouble());
        SCOPED_TRACE(key.toStdString());
        auto it = std::find_if(media.begin(), media.end(), [&](const DriverMediaSize& d) { return d.key == key; });
        ASSERT_NE(it, media.end());
        if (it->points.isEmpty()) {
            ++unknown;
            QSizeF qt;
            for (const QPageSize& size : info.supportedPageSizes())
                if (size.key() == key)
                    qt = size.size(QPageSize::Millimeter) * (72.0 / 25.4);
            EXPECT_GT(std::max(std::abs(qt.width() - own.width()), std::abs(qt.height() - own.height())), 5.0);
            continue;
        }
        ++known;
        EXPECT_NEAR(it->points.width(), own.width(), 0.02);
        EXPECT_NEAR(it->points.height(), own.height(), 0.02);
    }
    EXPECT_GE(known, 60);
    EXPECT_LE(unknown, 1);
}

} // namespace
