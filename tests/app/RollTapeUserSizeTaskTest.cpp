// Roll paper, user sizes and label tape set up as a user does it: the orientation radios of the
// input pane, the paper setup by its menu command and the size dialog through its keypad, then the
// page read back from the document and from the PDF the print queue wrote for it.
#include "PaperSizeTask.h"

#include "paper/CardGrid.h"
#include "support/DialogScript.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace papersize;

constexpr int kRoll = 7;        // kind list positions: 長尺印刷
constexpr int kTape = 8;        // ラベルテープ
constexpr int kUserSize = 10;   // 自由設定サイズ

class PaperTask : public PaperSizeFixture {
protected:
    void SetUp() override
    {
        PaperSizeFixture::SetUp();
        // On the printed page the line lies along the page's width when portrait and across it
        // (turned with the page) when landscape.
        PlaceLine(RECT{200, 200, 2000, 500}, "枠枠枠枠枠枠");
    }

    // The orientation radio of the input pane: 1005 縦置き, 1006 横置き.
    void ClickOrientation(int nOrientation)
    {
        ASSERT_TRUE(user::Click(pane->Control(nOrientation == 2 ? 1006 : 1005)));
        QApplication::processEvents();
    }

    // The paper setup by its menu command: the kind chosen from its list opens the size dialog,
    // whose two values are given by the keypad (OK 次へ between them), then OK in both.
    void SetUpPaper(int nKindPosition, const char* first, const char* second)
    {
        DialogScript script;
        // The choice is made once this step has returned: the size dialog it opens is answered by
        // the next step of the script.
        script.Then("用紙設定", [nKindPosition](QWidget* d) {
            QTimer::singleShot(0, d, [d, nKindPosition] {
                EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(ById(d, 1066)), nKindPosition));
            });
        });
        script.Then(IsSizeDialog, [this, first, second](QWidget* d) {
            keypad->Answer(first, 1);
            keypad->Answer(second, 0);
            UserClick(ById(d, 1007));
            UserClick(ById(d, 1));
        });
        script.Then("用紙設定", [](QWidget* d) { UserClick(ById(d, 1)); });
        ASSERT_TRUE(Run(ID_FILE_PAGE_SETUP));
        EXPECT_TRUE(script.Done()) << "a dialog of the paper setup was not shown";
    }

    // The paper setup opened again lists the paper by its own width and length, and 設定変更
    // hands the size dialog the same two values; both are then cancelled.
    void ExpectListedSize(const char* listText, const char* first, const char* second)
    {
        DialogScript script;
        QString listed, shownFirst, shownSecond;
        script.Then("用紙設定", [&](QWidget* d) {
            listed = qobject_cast<QComboBox*>(ById(d, 1065))->currentText();
            QTimer::singleShot(0, d, [d] { UserClick(ById(d, 1020)); });
        });
        script.Then(IsSizeDialog, [&](QWidget* d) {
            shownFirst = qobject_cast<QLineEdit*>(ById(d, 1007))->text();
            shownSecond = qobject_cast<QLineEdit*>(ById(d, 1006))->text();
            UserClick(ById(d, 2));
        });
        script.Then("用紙設定", [](QWidget* d) { UserClick(ById(d, 2)); });
        ASSERT_TRUE(Run(ID_FILE_PAGE_SETUP));
        EXPECT_TRUE(script.Done()) << "a dialog of the paper setup was not shown";
        EXPECT_EQ(listed.toStdString(), listText);
        EXPECT_EQ(shownFirst.toStdString(), first);
        EXPECT_EQ(shownSecond.toStdString(), second);
    }

    // The page as the queue printed it, through the print dialog's OK: the sheet's size in points
    // and the box of its ink in pixels; an empty size where the queue or poppler is missing.
    struct Sheet {
        QSizeF points;
        QRect ink;
    };
    Sheet PrintedPage(const char* stem)
    {
        spooler::QueueSession run(stem);
        const Printed printed = PrintOnePage(run);
        if (printed.pdf.isEmpty() || printed.pages.empty())
            return {};
        return {PdfPagePoints(printed.pdf), InkBox(printed.pages.front())};
    }
    // The sheet the queue printed is the paper's own (media stand portrait; a landscape page is
    // turned onto them), and the line of text lies as the page does.
    void ExpectSheet(const Sheet& sheet, int nWidth, int nLength, int nOrientation)
    {
        if (sheet.points.isEmpty())
            return;
        EXPECT_NEAR(sheet.points.width(), Points(nWidth), 1.5);
        EXPECT_NEAR(sheet.points.height(), Points(nLength), 1.5);
        ASSERT_FALSE(sheet.ink.isEmpty());
        if (nOrientation == 2)
            EXPECT_GT(sheet.ink.height(), 2 * sheet.ink.width()) << "the text does not lie across the sheet";
        else
            EXPECT_GT(sheet.ink.width(), 2 * sheet.ink.height()) << "the text does not lie along the sheet";
    }

    static double Points(int nDocUnits) { return nDocUnits * 72.0 / 600; }

};

} // namespace

// A roll and a user size set up from either orientation keep that orientation's page: wide while
// 横置き, tall while 縦置き, in the document and on the printed page; the radios then turn it the
// way they say. A roll is given by its own width and length; a user size as the page lies, so the
// same page is typed the other way round while 横置き.
TEST_F(PaperTask, RollAndUserSizeKeepTheOrientationTheyWereSetUpIn)
{
    struct Case {
        const char* name;
        int kind;
        const char* first;
        const char* second;
        int code;
        int width, length;   // the page in portrait, document units
        int divisor;
        const char *listed, *shownFirst, *shownSecond;
        const char* listedLying;   // a size typed as the page lies: its listing while 横置き
    } cases[] = {
        {"roll", kRoll, "297", "1500", 100000005, TenthsMmToDocUnits(594), TenthsMmToDocUnits(3000), 5,
         "　幅 297 × 長さ 1500", "297", "1500", nullptr},
        {"user size", kUserSize, "100.0", "148.0", 257, TenthsMmToDocUnits(1000), TenthsMmToDocUnits(1480), 1,
         "　幅 100．0 × 長さ 148．0", "100．0", "148．0", "　幅 148．0 × 長さ 100．0"},
    };
    for (const Case& c : cases) {
        for (const int start : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + (start == 2 ? " from 横置き" : " from 縦置き"));
            CDravinelDoc& d = doc();
            StartOnA4();
            ClickOrientation(start);
            ASSERT_EQ(d.m_iOrientation, start);
            const bool lying = c.listedLying && start == 2;
            SetUpPaper(c.kind, lying ? c.second : c.first, lying ? c.first : c.second);
            EXPECT_EQ(d.m_iPaperCode, c.code);
            EXPECT_EQ(d.m_iOrientation, start);
            EXPECT_EQ(d.m_iPaperWidth, start == 2 ? c.length : c.width);
            EXPECT_EQ(d.m_iPaperLength, start == 2 ? c.width : c.length);
            ExpectSheet(PrintedPage("lupokaorient"), c.width * c.divisor, c.length * c.divisor, start);
            if (lying)
                ExpectListedSize(c.listedLying, c.shownSecond, c.shownFirst);
            else
                ExpectListedSize(c.listed, c.shownFirst, c.shownSecond);
            EXPECT_EQ(d.m_iPaperWidth, start == 2 ? c.length : c.width) << "the setup cancelled changed the page";
            // The other radio turns the page to its own orientation.
            const int other = start == 2 ? 1 : 2;
            ClickOrientation(other);
            EXPECT_EQ(d.m_iOrientation, other);
            EXPECT_EQ(d.m_iPaperWidth, other == 2 ? c.length : c.width);
            EXPECT_EQ(d.m_iPaperLength, other == 2 ? c.width : c.length);
            ExpectSheet(PrintedPage("lupokaturned"), c.width * c.divisor, c.length * c.divisor, other);
        }
    }
}

// A 12 mm tape of 100 mm set up through the paper setup prints on a page of the tape's size: the
// print dialog finds nothing to warn about, and the queue's page is the tape, portrait or turned.
TEST_F(PaperTask, LabelTapePrintsOnAPageOfTheTapesSize)
{
    // The queue is the current printer while the tape is set up: the label printer offered.
    spooler::QueueSession setup("lupokatapesetup");
    if (!setup.Ready() || !pdfreadback::PopplerAvailable())
        GTEST_SKIP() << setup.WhyNotReady();
    DialogScript script;
    script.Then("用紙設定", [](QWidget* d) {
        QTimer::singleShot(0, d, [d] { EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(ById(d, 1066)), kTape)); });
    });
    script.Then(IsSizeDialog, [](QWidget* d) {
        // The stored default tape: カシオ １２ ミリ, 100.0 mm long, on the current printer.
        EXPECT_EQ(qobject_cast<QLineEdit*>(ById(d, 1007))->text(), QStringLiteral("12．0"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(ById(d, 1006))->text(), QStringLiteral("100．0"));
        UserClick(ById(d, 1));
    });
    script.Then("用紙設定", [](QWidget* d) { UserClick(ById(d, 1)); });
    ASSERT_TRUE(Run(ID_FILE_PAGE_SETUP));
    ASSERT_TRUE(script.Done());
    CDravinelDoc& d = doc();
    ASSERT_EQ(d.m_iPaperCode, 200100260);
    const int width = TenthsMmToDocUnits(120), length = TenthsMmToDocUnits(1000);
    EXPECT_EQ(d.m_iPaperWidth, width);
    EXPECT_EQ(d.m_iPaperLength, length);
    EXPECT_EQ(view->m_strPrinterChoice, CString("8lupoka-pdf")) << "the label printer for the next print";
    for (const int orientation : {1, 2}) {
        SCOPED_TRACE(orientation == 2 ? "横置き" : "縦置き");
        ClickOrientation(orientation);
        spooler::QueueSession run(orientation == 2 ? "lupokatapeturned" : "lupokatape");
        ASSERT_TRUE(run.Ready());
        view->m_strDocName = FromQString(run.title);
        // Each run's queue comes with its own default paper: after the first print the tape is
        // put on it again.
        if (view->m_strPrinterChoice.Left(1) == "1")
            view->m_strPrinterChoice = "0" + view->m_strPrinterChoice.Mid(1);
        QString status, paper;
        user::WhenModal([&](QWidget* dlg) {
            status = qobject_cast<QLabel*>(ById(dlg, 1109))->text();
            paper = qobject_cast<QComboBox*>(ById(dlg, 1066))->currentText();
            UserClick(ById(dlg, 1));
        }, 30000);
        ASSERT_TRUE(Run(ID_FILE_PRINT));
        EXPECT_EQ(status.toStdString(), "") << "the printer's page is not the tape";
        EXPECT_NE(paper.toStdString(), "16x24");
        const QString pdf = run.WaitForOnePdf();
        ASSERT_FALSE(pdf.isEmpty());
        const QSizeF points = PdfPagePoints(pdf);
        EXPECT_NEAR(points.width(), Points(width), 1.0);
        EXPECT_NEAR(points.height(), Points(length), 1.0);
    }
}

// A roll is laid out whole: choosing 長尺印刷 makes the whole roll the layout range (no 15 mm
// margins left on the divided page) in the same undo step as the paper; a roll of another divisor
// scales the frames with it, also in one step.
TEST_F(PaperTask, RollIsLaidOutWholeAndItsFramesFollowTheDivisor)
{
    CDravinelDoc& d = doc();
    StartOnA4();
    d.m_saUndo.RemoveAll();
    SetUpPaper(kRoll, "297", "1500");
    ASSERT_EQ(d.m_iPaperCode, 100000005);
    EXPECT_TRUE(d.m_bNoLayoutRange);
    int right = 0, bottom = 0, left = -1, top = -1, width = 0, length = 0;
    d.GetLayoutRect(&right, &bottom, &left, &top);
    d.GetPageExtent(&width, &length);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(right, width);
    EXPECT_EQ(bottom, length);
    EXPECT_EQ(d.m_saUndo.GetSize(), 1) << "paper and layout range are one step";

    // 3001 mm: divisor 10, the page and every frame half as large as at divisor 5.
    const RECT before = Text(0)->m_rcFrame;
    DialogScript script;
    script.Then("用紙設定", [](QWidget* dlg) { QTimer::singleShot(0, dlg, [dlg] { UserClick(ById(dlg, 1020)); }); });
    script.Then(IsSizeDialog, [this](QWidget* dlg) {
        keypad->Answer("297", 1);
        keypad->Answer("3001", 0);
        UserClick(ById(dlg, 1007));
        UserClick(ById(dlg, 1));
    });
    ASSERT_TRUE(Run(ID_FILE_PAGE_SETUP));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(d.m_iPaperCode, 100000010);
    EXPECT_TRUE(prompt.Messages().join("|").contains(QStringLiteral("10倍すると、実際の長さになります。")));
    const RECT after = Text(0)->m_rcFrame;
    EXPECT_EQ(after.left, before.left / 2);
    EXPECT_EQ(after.top, before.top / 2);
    EXPECT_EQ(after.right, before.right / 2);
    EXPECT_EQ(after.bottom, before.bottom / 2);
    EXPECT_EQ(d.m_saUndo.GetSize(), 2);

    // One undo each: the divisor and the frames, then the roll itself.
    ASSERT_TRUE(Run(ID_EDIT_UNDO));
    EXPECT_EQ(d.m_iPaperCode, 100000005);
    EXPECT_EQ(Text(0)->m_rcFrame.right, before.right);
    EXPECT_EQ(Text(0)->m_rcFrame.bottom, before.bottom);
    ASSERT_TRUE(Run(ID_EDIT_UNDO));
    EXPECT_EQ(d.m_iPaperCode, 9);
    EXPECT_FALSE(d.m_bNoLayoutRange);
    EXPECT_EQ(Text(0)->m_rcFrame.right, before.right);
}
