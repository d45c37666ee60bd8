// A mail merge from a spreadsheet table through the real main window: the table pasted into the
// table paste dialog, the merge setup screen with its items, a text frame made a merge frame,
// records chosen with clicks in the list panel, and 選択データ印刷 through the print dialog to the
// spooler's PDF queue: one page per chosen record, in order, each with its record's data.
#include "view/MainWindowFixture.h"

#include "ListPanelRows.h"
#include "merge/ListPanel.h"
#include "merge/dialogs/LupoSasiDlg.h"
#include "panel/GuidePanel.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "support/PdfReadBack.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/SpoolerJobs.h"
#include "support/SpoolerQueue.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The print dialog's printer list as a user reaches it. While its group frame lies over it the
// dialog is cancelled and the case noted, and the test is skipped on its return.
std::string g_printerListCovered;
bool ChoosePrinter(QWidget* dlg, QComboBox* printers, int at)
{
    if (const auto reach = user::Reachable(printers); !reach) {
        g_printerListCovered = reach.message();
        if (auto* d = qobject_cast<QDialog*>(dlg))
            d->done(0);
        return false;
    }
    return user::Choose(printers, at);
}
#define FAIL_IF_PRINTER_LIST_COVERED()                                                              \
    if (!g_printerListCovered.empty())                                                               \
    FAIL() << "covered: the print dialog's printer list under its group frame: " \
                 << std::exchange(g_printerListCovered, std::string())

QWidget* ById(QWidget* dlg, int id)
{
    for (QWidget* w : dlg->findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id)
            return w;
    return nullptr;
}

// Runs `answer` on the modal dialog once it is shown.
void OnModal(std::function<void(QWidget*)> answer)
{
    user::WhenModal([answer](QWidget* dlg) { answer(dlg); });
}

class MergePrintTask : public MainWindowFixture {
protected:
    void TearDown() override
    {
        pane->m_iMode = 0;   // the merge screen would refuse the close
        MainWindowFixture::TearDown();
    }
    QPoint RowPoint(int r, int x) const { return ListRowPoint(*pane, view->m_iScreenDpi, r, x); }
};

TEST_F(MergePrintTask, PastedTableToOnePagePerChosenRecord)
{
    spooler::QueueSession run("lupokamerge");
    if (!run.Ready())
        GTEST_SKIP() << run.WhyNotReady();
    const QString& title = run.title;
    view->m_strDocName = FromQString(title);
    AddText({600, 600, 4200, 1400}, "宛名");
    doc().FillFrameListBox();

    // The spreadsheet's rows on the clipboard, pasted as a new table; the setup screen opens.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(
        "A001\t青木一郎\r\nA002\t一\r\nA003\t上田三郎\r\nA004\t鬱龍鬱龍\r\nA005\t小川五郎\r\n"));
    OnModal([](QWidget* dlg) {
        user::Click(ById(dlg, CLupoSasiDlg::kPaste));
        user::Click(ById(dlg, IDOK));
    });
    ASSERT_TRUE(Run(33127));
    ASSERT_EQ(doc().m_saMergeCells.GetSize(), 10);
    ASSERT_EQ(pane->m_iMode, 11);
    // The screen shows its two items: the item count and the item list of the merge frame.
    EXPECT_EQ(qobject_cast<QLineEdit*>(pane->Control(1012))->text(), QStringLiteral("2"));
    EXPECT_EQ(qobject_cast<QComboBox*>(pane->Control(1058))->count(), 2);

    // The frame picked in the frame list becomes a merge frame of item 2, the names.
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
    ASSERT_TRUE(MakeActive(frame));
    user::Click(list->viewport(), list->visualItemRect(list->item(list->count() - 1)).center());
    ASSERT_EQ(doc().m_iCurFrame, 0);
    pad.Answer("2");
    QWidget* mergeFrame = pane->Control(1022);
    ASSERT_TRUE(mergeFrame->isEnabled());
    user::Click(mergeFrame, QPoint(4, mergeFrame->height() / 2));
    ASSERT_EQ(pad.requests.size(), 1u);
    EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("差込項目指定"));
    EXPECT_EQ(Text(0)->m_iMergeCode, 21);
    EXPECT_EQ(view->GetMergeFrameText(0, 0, 1, 1), J("青木一郎"));

    // Records 2 and 4 chosen by their markers in the list panel.
    for (int row : {2, 4})
        user::Click(pane->m_wndPanel, RowPoint(row, pane->Scaled(10)));
    ASSERT_EQ(view->CountSelectedRecords(), 2);
    ASSERT_TRUE(pane->Control(1030)->isEnabled());

    // 選択データ印刷: the print dialog on the PDF queue, OK.
    OnModal([](QWidget* dlg) {
        auto* printers = qobject_cast<QComboBox*>(ById(dlg, 1065));
        ASSERT_TRUE(printers);
        const int at = printers->findText(QString::fromUtf8(spooler::kTestQueue));
        ASSERT_GE(at, 0);
        if (!ChoosePrinter(dlg, printers, at))
            return;
        user::Click(ById(dlg, 1));
    });
    user::Click(pane->Control(1030));
    FAIL_IF_PRINTER_LIST_COVERED();
    EXPECT_FALSE(view->IsRecordSelected(0)) << "selected-only printing ends with the run";
    EXPECT_EQ(view->CountSelectedRecords(), 2);
    run.RestorePrinter();

    const QString pdf = run.WaitForOnePdf();
    if (pdf.isEmpty())
        return;
    EXPECT_EQ(pdfreadback::PdfPages(pdf), 2);
    // Each page carries its own record's name, in the order of the records: the one stroke of
    // record 2 inks far less of the page than the dense characters of record 4.
    QTemporaryDir pictures;
    auto ink = [&](int page) {
        const QImage img = pdfreadback::PdfPageImage(pictures, pdf, page, 50, QStringLiteral("p%1").arg(page));
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    const int light = ink(1), dense = ink(2);
    EXPECT_GT(light, 0) << "record 2 printed";
    EXPECT_GT(dense, light * 3) << "record 4 printed after record 2: " << light << " " << dense;
}

} // namespace
