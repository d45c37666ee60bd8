// Printer selection and the printer's paper: the choice string, finding a driver paper, the
// margin report's millimetres, the overlap total, and the same against the spooler's PDF queue.
#include "print/PrinterSelection.h"

#include "document/DravinelDoc.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/QtPrinterBackend.h"
#include "support/ScriptedPrompt.h"
#include "support/SpoolerJobs.h"
#include "view/DravinelView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two fake printers; "Office" has 50 dots at the top, 100 at the left, 30 right, 70 bottom.
std::vector<FakePrinterBackend::Printer> TwoPrinters()
{
    FakePrinterBackend::Printer office{"Office", FakePrinterBackend::StandardPapers(), 0, 600};
    office.marginTop = 50;
    office.marginLeft = 100;
    office.marginRight = 30;
    office.marginBottom = 70;
    FakePrinterBackend::Printer photo{"Photo", {{DMPAPER_A4, "A4", 2100, 2970}, {300, "L", 890, 1270}}, 0, 300};
    return {office, photo};
}

class PrinterSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(TwoPrinters()));
        doc = std::make_unique<CDravinelDoc>();
        view = std::make_unique<CDravinelView>(doc.get());
        doc->m_iPaperCode = 9;
        doc->m_iPaperWidth = 4961;
        doc->m_iPaperLength = 7016;
        doc->m_iOrientation = 1;
    }
    void TearDown() override
    {
        view.reset();
        doc.reset();
        SetPrinterBackend(std::move(previous));
    }
    PrinterSettings& Settings() { return ThePrinter().Settings(); }

    std::unique_ptr<PrinterBackend> previous;
    std::unique_ptr<CDravinelDoc> doc;
    std::unique_ptr<CDravinelView> view;
    ScriptedPrompt prompt;
};

} // namespace

TEST(PrinterPaperArithmetic, ChoiceStrings)
{
    EXPECT_EQ(ChoiceReadyForPaper("8Office"), CString("0Office"));
    EXPECT_EQ(ChoiceReadyForPaper("7Office"), CString("0"));
    EXPECT_EQ(ChoicePaperApplied("0Office"), CString("1Office"));
    EXPECT_EQ(ChoicePaperApplied("7"), CString("1"));
    EXPECT_TRUE(IsPendingPrinterChoice("9x"));
    EXPECT_FALSE(IsPendingPrinterChoice("1x"));
    // A paper change keeps the printer of a "1" choice and drops the settings recalled after it.
    const struct { const char* before; const char* after; } changed[] = {
        {"1Office\t12,1000,1,5,0001", "0Office"}, {"1\t1,1,1,1,0000", "0"}, {"1Office", "0Office"},
        {"1", "0"}, {"0Office", "0Office"}, {"8Label", "8Label"}, {"9Office", "9Office"}, {"7", "7"}, {"", ""},
    };
    for (const auto& c : changed)
        EXPECT_EQ(ChoiceForChangedPaper(c.before), CString(c.after)) << c.before;
}

TEST(PrinterPaperArithmetic, DotsToMillimetres)
{
    struct Case { int dots, res, scale, want; } cases[] = {
        {50, 600, 10, 21},      // 21.67 truncated after the half is added
        {-50, 600, 10, -21},    // the sign is kept
        {0, 600, 10, 0},
        {600, 600, 10, 254},
        {100, 300, 100, 847},   // 846.67 + 0.5
        {5, 0, 10, 0},          // no resolution: nothing to divide by
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrinterDotsToMm(c.dots, c.res, c.scale), c.want) << c.dots << " at " << c.res;
    EXPECT_EQ(DocUnitsToTenthsMm(4961), 2100);
    EXPECT_EQ(DocUnitsToTenthsMm(7016), 2970);
}

TEST(PrinterPaperArithmetic, OverlapTotal)
{
    EXPECT_EQ(OverlapTotalFor(5000301, 100, 100, 100, 100, 600), 5000030);
    // digit 10: the unprintable lengths alone (offset + far margin, in 0.01 mm)
    EXPECT_EQ(OverlapTotalFor(1000000001, 100, 50, 30, 70, 600), 508 * 100000 + 550);
    EXPECT_EQ(OverlapTotalFor(5000300, 100, 50, 30, 70, 600), 0);
    EXPECT_EQ(OverlapTotalFor(0, 0, 0, 0, 0, 600), 0);
}

TEST(PrinterPaperArithmetic, FindDriverPaper)
{
    const std::vector<PrinterPaper> papers = {{9, "A4", 2100, 2970}, {9, "A4 wide", 2100, 2971},
                                              {13, "B5", 1820, 2570}, {300, "L", 890, 1270}};
    struct Case { int wanted, w, l, index; } cases[] = {
        {9, 0, 0, 1},          // no size asked for: the last entry of the number
        {9, 2100, 2971, 1},    // exact size of that last entry
        {9, 2100, 2970, 0},    // the last entry differs in size: the first within 1 mm
        {13, 1829, 2579, 2},   // by size within 1 mm
        {13, 1830, 2570, -1},  // 1 mm off is too far, and B5 by number has another size
        {256, 893, 1272, 3},   // a user size by its size
        {256, 1000, 1000, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDriverPaper(papers, c.wanted, c.w, c.l), c.index) << c.wanted << " " << c.w << "x" << c.l;
}

TEST_F(PrinterSelection, SameNameWithoutForceKeepsTheDriverSettings)
{
    view->SelectPrinterByName("Office", false);
    Settings().copies = 3;
    view->SelectPrinterByName("Office", false);
    EXPECT_EQ(Settings().copies, 3);
    view->SelectPrinterByName("Office", true);
    EXPECT_EQ(Settings().copies, 1);
    view->SelectPrinterByName("Photo", false);
    EXPECT_EQ(Settings().printerName, CString("Photo"));
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(PrinterSelection, UnknownPrinterKeepsTheCurrentOneWithItsMessage)
{
    view->SelectPrinterByName("Gone", false);
    EXPECT_EQ(Settings().printerName, CString("Office"));
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QStringLiteral("ファイルで指定されているプリンタ\nGone\n")));
}

TEST_F(PrinterSelection, DocumentPrinterAndPaper)
{
    doc->m_iPaperCode = 13;   // B5 landscape: the driver's portrait B5, turned
    doc->m_iPaperWidth = 6071;
    doc->m_iPaperLength = 4299;
    doc->m_iOrientation = 2;
    view->m_strPrinterChoice = "8Photo";
    ThePrinter().SelectPrinter("Office");
    // Photo has no B5: A4 and the message
    EXPECT_EQ(view->ApplyDocumentPrinter(), CString("1Photo"));
    EXPECT_EQ(Settings().printerName, CString("Photo"));
    EXPECT_EQ(Settings().paper, DMPAPER_A4);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QStringLiteral("指定の用紙を選択できません。")));

    view->m_strPrinterChoice = "9Office";
    EXPECT_EQ(view->ApplyDocumentPrinter(), CString("1Office"));
    EXPECT_EQ(Settings().paper, DMPAPER_B5);
    EXPECT_EQ(Settings().orientation, DMORIENT_LANDSCAPE);

    // A user size goes as a custom size in portrait.
    doc->m_iPaperCode = 257;
    doc->m_iPaperWidth = 2362;   // 100.0 mm
    doc->m_iPaperLength = 1181;  // 50.0 mm
    view->m_strPrinterChoice = "0Office";
    view->ApplyDocumentPrinter();
    EXPECT_EQ(Settings().paper, DMPAPER_USER);
    EXPECT_EQ(Settings().paperWidth, 500);
    EXPECT_EQ(Settings().paperLength, 1000);
    // "1..." means the paper is already on the printer: nothing is applied again
    Settings().paper = DMPAPER_A3;
    view->ApplyDocumentPrinter();
    EXPECT_EQ(Settings().paper, DMPAPER_A3);
}

// A label tape is looked for by its tape code alone (the print dialog asks no size), a roll by its
// divided size: the printer takes the driver's paper only where that paper is the document's page,
// otherwise the document's own size (a roll's real size, in the whole millimetres it is set up
// in), whatever paper shares the number or the divided size. A print after the last one looks
// for the driver's user-size number that the last one left: the roll still goes at its own size.
// Cards and joined sheets on the user size go as user sizes too, never as the driver's paper that
// has the user size's number.
TEST_F(PrinterSelection, PapersOfTheirOwnSizeGoOnThePrinterAtTheDocumentsSize)
{
    std::vector<PrinterPaper> office = FakePrinterBackend::StandardPapers();
    office.push_back({260, "16x24", 4064, 6096});       // a driver's own number that is no tape
    office.push_back({257, "11x14", 2794, 3556});       // and one that is no user size
    const std::vector<PrinterPaper> label{{260, "12mm", 120, 1000}};   // the tape as a label driver lists it
    auto fakes = SetPrinterBackend(std::make_unique<FakePrinterBackend>(
        std::vector<FakePrinterBackend::Printer>{{"Office", office}, {"Label", label}}));
    struct Case {
        const char* name;
        const char* printer;
        int code, width, length, orientation;   // the document's sheet as laid out
        int paper, paperWidth, paperLength;     // what the printer is given
        int lookedFor = 0;                      // the paper number asked for; 0 the document's code
    } cases[] = {
        {"tape on a printer without it", "Office", 200100260, 283, 2362, 1, DMPAPER_USER, 120, 1000},
        {"turned tape", "Office", 200100260, 2362, 283, 2, DMPAPER_USER, 120, 1000},
        {"tape the driver lists", "Label", 200100260, 283, 2362, 1, 260, 120, 1000},
        {"tape longer than the driver's", "Label", 200100260, 283, 4724, 1, DMPAPER_USER, 120, 2000},
        // 1050 x 1485 mm at divisor 5: divided it is the size of A4
        {"roll", "Office", 100000005, 4961, 7016, 1, DMPAPER_USER, 10500, 14850},
        {"turned roll", "Office", 100000005, 7016, 4961, 2, DMPAPER_USER, 10500, 14850},
        {"roll printed again", "Office", 100000005, 4961, 7016, 1, DMPAPER_USER, 10500, 14850, DMPAPER_USER},
        {"turned roll printed again", "Office", 100000005, 7016, 4961, 2, DMPAPER_USER, 10500, 14850, DMPAPER_USER},
        // 210 x 15000 mm at divisor 30: 7 x 500 mm on the screen, 165 x 11811 document units
        {"long roll", "Office", 100000030, 165, 11811, 1, DMPAPER_USER, 2100, 150000},
        {"long roll printed again", "Office", 100000030, 11811, 165, 2, DMPAPER_USER, 2100, 150000, DMPAPER_USER},
        // 2 x 2 cards on a sheet of 150 x 150 mm; tack seals on 100 x 150 mm, turned
        {"cards on a user size", "Office", 900202, 3543, 3543, 1, DMPAPER_USER, 1500, 1500},
        {"tack seals on a turned user size", "Office", 940202, 3543, 2362, 2, DMPAPER_USER, 1000, 1500},
        {"tack seals printed again", "Office", 940202, 3543, 2362, 2, DMPAPER_USER, 1000, 1500, DMPAPER_USER},
        // two joined sheets of 100 x 150 mm across, turned
        {"joined user sizes", "Office", 910201, 3543, 2362, 2, DMPAPER_USER, 1000, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThePrinter().SelectPrinter(c.printer);
        doc->m_iPaperCode = c.code;
        doc->m_iPaperWidth = c.width;
        doc->m_iPaperLength = c.length;
        doc->m_iOrientation = c.orientation;
        view->m_strPrinterChoice = CString("0") + c.printer;
        const bool tape = c.code / 100000000 == 2;
        if (c.lookedFor != 0)
            view->ApplyPaperToPrinter(c.lookedFor, 0, 0, CString(), true);
        else
            view->ApplyPaperToPrinter(c.code, tape ? 0 : DocUnitsToTenthsMm(c.width),
                                      tape ? 0 : DocUnitsToTenthsMm(c.length), CString(), true);
        EXPECT_EQ(view->m_strPrinterChoice, CString("1") + c.printer);
        const PrinterSettings s = ThePrinter().EffectiveSettings();
        EXPECT_EQ(Settings().paper, c.paper);
        EXPECT_EQ(s.paperWidth, c.paperWidth);
        EXPECT_EQ(s.paperLength, c.paperLength);
        EXPECT_EQ(s.orientation, c.orientation);
    }
    SetPrinterBackend(std::move(fakes));
}

TEST_F(PrinterSelection, LinkOptionOfDigitThree)
{
    view->m_strPrinterChoice = "0Office";
    view->m_iOptions1 = 11111011;   // digit 3 off: the document's paper does not follow
    Settings().paper = DMPAPER_A3;
    EXPECT_EQ(view->ApplyPaperToPrinter(9, 2100, 2970, CString(), true), 0);
    EXPECT_EQ(Settings().paper, DMPAPER_A3);
    EXPECT_EQ(view->m_strPrinterChoice, CString("0Office"));
    // digit 1 (reading the printer's paper) does not switch the link
    view->m_iOptions1 = 11111110;
    EXPECT_EQ(view->ApplyPaperToPrinter(9, 2100, 2970, CString(), true), DMPAPER_A4);
    EXPECT_EQ(Settings().paper, DMPAPER_A4);
}

TEST_F(PrinterSelection, UnprintableMarginsReportAndRestore)
{
    doc->m_iPaperCode = 9;
    view->m_strPrinterChoice = "1Office";
    Settings().paper = DMPAPER_A4;
    const CString text = view->ShowUnprintableMargins(CString(), CString(), 6071, 8598, 13);
    EXPECT_EQ(ToQString(text), QStringLiteral("Office では\n用紙端から次の範囲は印刷されません\n\n上　2．1ミリ\n"
                                              "下　3．0ミリ\n左　4．2ミリ\n右　1．3ミリ"));
    EXPECT_EQ(prompt.LastType() & MB_ICONINFORMATION, MB_ICONINFORMATION);
    // the document's own paper and choice string are back
    EXPECT_EQ(Settings().paper, DMPAPER_A4);
    EXPECT_EQ(view->m_strPrinterChoice, CString("1Office"));

    // a pending choice of the caller names the printer measured; the current one comes back
    view->m_strPrinterChoice = "8Office";
    ThePrinter().SelectPrinter("Photo");
    const CString photo = view->ShowUnprintableMargins(CString(), "8Office", 4961, 7016, 9);
    EXPECT_TRUE(ToQString(photo).startsWith(QStringLiteral("Office では")));
    EXPECT_EQ(Settings().printerName, CString("Photo"));
    EXPECT_EQ(view->m_strPrinterChoice, CString("8Office"));
}

TEST_F(PrinterSelection, OverlapTotalFromThePrinter)
{
    doc->m_iOverlapCode = 1000000001;
    view->UpdateOverlapTotal();
    // Office: left 100 + right 30 dots, top 50 + bottom 70 dots at 600 dpi
    EXPECT_EQ(doc->m_iOverlapTotal, 508 * 100000 + 550);
    doc->m_iOverlapCode = 5000301;
    view->UpdateOverlapTotal();
    EXPECT_EQ(doc->m_iOverlapTotal, 5000030);
}

// The print system's own PDF queue, when the test script set one up.
TEST(PrinterSelectionSpooler, PrintersPapersAndAppliedSizes)
{
    auto backend = std::make_unique<QtPrinterBackend>();
    if (!backend->SelectPrinter(spooler::kTestQueue))
        GTEST_SKIP() << "the test print queue is not set up";
    auto previous = SetPrinterBackend(std::move(backend));
    {
        CStringArray names;
        names.Add("stale");
        EnumPrinterNames(&names);
        bool found = false;
        for (int i = 0; i < names.GetSize(); ++i)
            found = found || names[i] == CString(spooler::kTestQueue);
        EXPECT_TRUE(found);
        EXPECT_NE(names[0], CString("stale"));

        const std::vector<PrinterPaper> papers = ThePrinter().Papers();
        ASSERT_FALSE(papers.empty());
        EXPECT_GE(FindDriverPaper(papers, DMPAPER_A4, 2100, 2970), 0);

        ScriptedPrompt prompt;
        CDravinelDoc doc;
        CDravinelView view(&doc);
        doc.m_iPaperCode = 9;
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        doc.m_iOrientation = 1;
        view.m_strPrinterChoice = CString("8") + spooler::kTestQueue;
        EXPECT_EQ(view.ApplyDocumentPrinter(), CString("1") + spooler::kTestQueue);
        EXPECT_EQ(ThePrinter().Settings().paper, DMPAPER_A4);
        PrinterMetrics m = ThePrinter().Metrics();
        EXPECT_NEAR(m.physicalWidth * 254.0 / m.dpiX, 2100, 2);

        doc.m_iPaperCode = 257;
        doc.m_iPaperWidth = 2362;    // 100.0 mm
        doc.m_iPaperLength = 3543;   // 150.0 mm
        view.m_strPrinterChoice = CString("0") + spooler::kTestQueue;
        view.ApplyDocumentPrinter();
        m = ThePrinter().Metrics();
        EXPECT_NEAR(m.physicalWidth * 254.0 / m.dpiX, 1000, 2);
        EXPECT_NEAR(m.physicalHeight * 254.0 / m.dpiY, 1500, 2);
        EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();
    }
    SetPrinterBackend(std::move(previous));
}
