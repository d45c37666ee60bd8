// The printer choice through Undo and Redo of a paper change: the paper put back goes on the
// printer again at the next print, and a printer the change chose comes and goes with it.
#include "DocumentFixture.h"

#include "document/PrinterChoice.h"

namespace {

class PrinterChoiceUndo : public DocumentFixture {
protected:
    void SetUp() override
    {
        doc.m_iPaperCode = 9;   // Ａ４, portrait
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        doc.m_iOrientation = 1;
    }

    // The paper setup's way: the page-setup record of the sheet before, the new sheet, then the
    // choice the setup made recorded with it.
    void ChangePaper(int nCode, int nWidth, int nLength, const CString& strChoiceAfter, const char* printerAfter)
    {
        const CString choiceBefore = view.m_strPrinterChoice;
        const int steps = doc.m_saUndo.GetSize();
        CString record;
        record.Format("%1d%04d", 0, 102);
        record += doc.FormatPageSetupSnapshot();
        doc.m_iPaperCode = nCode;
        doc.m_iPaperWidth = nWidth;
        doc.m_iPaperLength = nLength;
        doc.CommitChange(TRUE, FALSE, TRUE, record);
        view.m_strPrinterChoice = strChoiceAfter;
        doc.RecordPrinterChoiceChange(steps, choiceBefore, "Office", printerAfter);
    }
};

TEST(PrinterChoice, ChoiceToRestoreSelectsThePrinterAgain)
{
    const struct { const char *choice, *inEffect, *restored; } cases[] = {
        {"1\t1,1,1,1,0001", "Office", "7Office"},   // printed, the document names none
        {"1Label\t1,1,1,1,0001", "Office", "9Label"},
        {"0Office", "", "9Office"}, {"0", "Office", "7Office"}, {"0", "", "0"},
        {"8Label", "Office", "8Label"}, {"7Office", "Label", "7Office"}, {"9Tape", "", "9Tape"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoiceToRestore(c.choice, c.inEffect), CString(c.restored)) << c.choice;
}

// Ｂ５ after a print on Ａ４: Undo gives Ａ４ a choice that puts it on the printer again ("0"),
// not the last print's "1", and so does Redo for Ｂ５; the same for an orientation switch.
TEST_F(PrinterChoiceUndo, ThePaperPutBackGoesOnThePrinterAgain)
{
    view.m_strPrinterChoice = "1\t1,1,1,1,0001";
    ChangePaper(13, 4299, 6071, "0", "Office");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    view.m_strPrinterChoice = "1\t1,1,1,1,0001";   // printed on Ｂ５
    doc.Undo();
    EXPECT_EQ(doc.m_iPaperCode, 9);
    EXPECT_EQ(view.m_strPrinterChoice, CString("0"));
    view.m_strPrinterChoice = "1Office\t1,1,1,1,0001";   // printed on Ａ４, the printer kept
    doc.Redo();
    EXPECT_EQ(doc.m_iPaperCode, 13);
    EXPECT_EQ(view.m_strPrinterChoice, CString("0Office"));

    CString turn;
    turn.Format("%1d%04d%d@%d@%d@%d@%d@%d@%d", 0, 101, 1, doc.m_iPaperLength, doc.m_iPaperWidth, 0, 0, 0, 0);
    doc.m_iOrientation = 2;
    std::swap(doc.m_iPaperWidth, doc.m_iPaperLength);
    doc.CommitChange(TRUE, FALSE, FALSE, turn);
    view.m_strPrinterChoice = "1\t1,1,1,1,0001";
    doc.Undo();
    EXPECT_EQ(doc.m_iOrientation, 1);
    EXPECT_EQ(view.m_strPrinterChoice, CString("0"));
}

// A label tape with its label printer chosen: Undo selects the printer in use before again and
// the document names none (a save keeps none); Redo chooses the label printer again, whatever
// the prints between left.
TEST_F(PrinterChoiceUndo, APrinterTheChangeChoseComesAndGoesWithThePaper)
{
    view.m_strPrinterChoice = "1\t1,1,1,1,0001";
    ChangePaper(200000012, 283, 2362, "8Label", "Office");
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1) << "one step for the paper and its printer";
    view.m_strPrinterChoice = "1\t1,1,1,1,0001";   // printed with the document's printer unchecked
    doc.Undo();
    EXPECT_EQ(doc.m_iPaperCode, 9);
    EXPECT_EQ(view.m_strPrinterChoice, CString("7Office"));
    EXPECT_EQ(GetSavedPrinterName(view.m_strPrinterChoice), CString());
    view.m_strPrinterChoice = "1\t1,1,1,1,0001";
    doc.Redo();
    EXPECT_EQ(doc.m_iPaperCode, 200000012);
    EXPECT_EQ(view.m_strPrinterChoice, CString("8Label"));
    doc.Undo();
    EXPECT_EQ(view.m_strPrinterChoice, CString("7Office"));
}

} // namespace
