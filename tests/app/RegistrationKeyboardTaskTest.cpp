// The borderless registration with the keyboard alone: the ポスター印刷 menu opened from Alt+F
// with the arrow keys, the settings dialog answered with F4 and the arrows in the printer list
// and the paper's name typed, the measurement sheet printed with Enter, the measured values
// stepped with the arrow keys; the registration chosen again in the chooser's lists with the
// arrows, and deleted there with Space on 削除. Results are read from the registration file.
#include "view/MainWindowFixture.h"

#include "KeyboardWalk.h"
#include "paper/CutFreeRecord.h"
#include "paper/dialogs/Saizu.h"
#include "panel/dialogs/Suuti.h"
#include "platform/core/Crt.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "print/dialogs/PrinterProperties.h"
#include "resources/CommandIds.h"
#include "support/A4Paper.h"
#include "support/ArrowToRow.h"
#include "support/ControlById.h"
#include "support/UserInput.h"
#include "support/DialogScript.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace {

CStringArray FileRecords()
{
    CDravinelDoc probe;
    CStringArray lines;
    probe.QueryCutFreeFile(1, 0, CString(), CString(), CString(), &lines);
    return lines;
}

bool IsSizeDialog(QWidget* w) { return qobject_cast<CSaizu*>(w) != nullptr; }

class RegistrationKeyboard : public MainWindowFixture {
protected:
    void SetUp() override
    {
        FakePrinterBackend::Printer photo{"Photo", FakePrinterBackend::StandardPapers(), 50, 600};
        photo.borderless = true;
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{
            {"Office", FakePrinterBackend::StandardPapers(), 50, 600}, photo}));
        ThePrinter().SelectPrinter("Office");
        MainWindowFixture::SetUp();
        QFile::remove(ToQString(CutFreeFilePath()));
        // The printer's own property sheet: the second one is where the user turns borderless on.
        previousService = SetPrinterPropertiesService([this](QWidget*) {
            if (++sheets == 2)
                ThePrinter().Settings().mediaName = QStringLiteral("A4 (Borderless)");
            return TRUE;
        });
    }
    void TearDown() override
    {
        SetPrinterPropertiesService(previousService);
        MainWindowFixture::TearDown();
        SetPrinterBackend(std::move(previous));
        QFile::remove(ToQString(CutFreeFilePath()));
    }
    CString Register(const char* paperName, int x, int y)
    {
        const CString names = CString("Photo\t") + J("標準") + "\t" + J(paperName) + "\t" + J("標準");
        const CString r = doc().BuildCutFreeRecord("113", 4, 600, 600, x, y, 0, 0, 50, 50, TRUE, names, CString());
        CStringArray lines = FileRecords();
        EXPECT_FALSE(WriteCutFreeFile(&lines, r, CString()));
        return r;
    }
    // An entry of ポスター印刷/カット不要印刷登録, or ポスター印刷設定 itself for an empty entry.
    void MenuByKeys(const char* entry)
    {
        view->setFocus();
        const QString poster = QString::fromUtf8("ポスター印刷");
        ASSERT_TRUE(*entry ? keys::RunMenuByKeys({poster, QString::fromUtf8("カット不要印刷登録"), QString::fromUtf8(entry)})
                           : keys::RunMenuByKeys({poster, QString::fromUtf8("ポスター印刷設定")}));
    }

    std::unique_ptr<PrinterBackend> previous;
    std::function<BOOL(QWidget*)> previousService;
    int sheets = 0;
};

// 新規登録 from start to end with keys: printer Photo from the list, the name typed, Enter on
// the print dialog, and the measured values stepped with the arrows in the size dialog, Enter.
TEST_F(RegistrationKeyboard, NewNamedRegistrationByKeys)
{
    DialogScript dialogs;
    dialogs.Then("カット不要印刷設定の登録", [](QWidget* d) {
        auto* printers = qobject_cast<QComboBox*>(ControlById(d, 1058));
        ASSERT_TRUE(keys::TabTo(1058));
        user::Key(Qt::Key_F4);
        ASSERT_TRUE(printers->view()->isVisible());
        ASSERT_TRUE(ArrowToRow(printers->view(), QStringLiteral("Photo"), true));
        user::Key(Qt::Key_Return);
        EXPECT_EQ(printers->currentText(), QStringLiteral("Photo"));
        ASSERT_TRUE(keys::TabTo(1001));
        user::Key(Qt::Key_A, Qt::ControlModifier);
        user::Type(QString::fromUtf8("光沢紙"));
        user::Key(Qt::Key_Return);
    });
    dialogs.Then("印刷", [](QWidget*) { user::Key(Qt::Key_Return); });
    dialogs.Then(IsSizeDialog, [](QWidget* d) {
        // The measured values stepped with the arrows: ① 横位置 up, ④ 長さ down.
        ASSERT_TRUE(keys::TabTo(1030));
        user::Key(Qt::Key_Up);
        user::Key(Qt::Key_Up);
        EXPECT_NE(qobject_cast<QLineEdit*>(ControlById(d, 1007))->text(), QString::fromUtf8("０．００"));
        ASSERT_TRUE(keys::TabTo(1032));
        user::Key(Qt::Key_Down);
        user::Key(Qt::Key_Return);
    });
    MenuByKeys("新規登録");
    EXPECT_TRUE(dialogs.Done()) << "a dialog of the registration was not shown";
    const CStringArray lines = FileRecords();
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(ToQString(lines[0].Mid(64)), QString::fromUtf8("Photo\t標準\t光沢紙\t標準"));
    EXPECT_GT(crt::atoi(CutFreeItemOf(5, lines[0])), 0) << "横位置 stepped up";
    EXPECT_EQ(crt::atoi(CutFreeItemOf(6, lines[0])), 0);
    EXPECT_LT(crt::atoi(CutFreeItemOf(8, lines[0])), 0) << "長さ stepped down";
    EXPECT_EQ(ThePrinter().Settings().printerName, CString("Photo"));
}

// 印刷位置修正: the registration chosen in the chooser's name list with the arrow keys, Enter,
// and its position value stepped up by the arrow key in the size dialog, Enter.
TEST_F(RegistrationKeyboard, ChosenAgainInTheChooserByArrows)
{
    const CString other = Register("普通紙", 0, 0);
    Register("光沢紙", 0, 0);
    DialogScript dialogs;
    dialogs.Then("フチなし印刷位置変更", [](QWidget* d) {
        auto* names = qobject_cast<QListWidget*>(ControlById(d, 1067));
        ASSERT_EQ(names->count(), 2);
        ASSERT_TRUE(keys::TabTo(1067));
        ASSERT_TRUE(ArrowToRow(names, QString::fromUtf8("光沢紙"), true));
        user::Key(Qt::Key_Return);
    });
    dialogs.Then(IsSizeDialog, [](QWidget*) {
        ASSERT_TRUE(keys::TabTo(1029));
        user::Key(Qt::Key_Up);
        user::Key(Qt::Key_Return);
    });
    MenuByKeys("印刷位置修正");
    EXPECT_TRUE(dialogs.Done());
    const CStringArray lines = FileRecords();
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], other) << "the other registration is left alone";
    EXPECT_EQ(ToQString(CutFreeItemOf(22, lines[1])), QString::fromUtf8("光沢紙"));
    EXPECT_GT(crt::atoi(CutFreeItemOf(6, lines[1])), 0) << "たて位置 stepped up";
    EXPECT_EQ(crt::atoi(CutFreeItemOf(5, lines[1])), 0);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("設定が完了しました。"));
}

// ポスター印刷設定 by keys, the chooser opened from its button with Space, one registration picked
// in the name list with the arrows and deleted with Space on 削除 and OK to the question; Escape
// leaves both dialogs, and the deletion stays (it is written at once).
TEST_F(RegistrationKeyboard, DeletedInTheChooserByKeys)
{
    CDravinelDoc& d = doc();
    SetA4Portrait(d);
    d.m_iPrintScale = 8000;
    d.m_iScalePreset = -1;
    d.m_nJoinLimit = 16;
    const CString kept = Register("普通紙", 0, 0);
    d.m_strPrintSetting = Register("光沢紙", 0, 0);   // the document prints with this one
    DialogScript dialogs;
    bool chooserShown = false;
    dialogs.Then(IsSizeDialog, [&](QWidget* size) {
        // The chooser opens inside this answer: it is answered from its own event loop.
        user::WhenModal([&](QWidget* c) {
            EXPECT_EQ(c->windowTitle(), QString::fromUtf8("カット不要印刷設定"));
            chooserShown = true;
            auto* names = qobject_cast<QListWidget*>(ControlById(c, 1067));
            ASSERT_TRUE(keys::TabTo(1067));
            ASSERT_TRUE(ArrowToRow(names, QString::fromUtf8("光沢紙"), true));
            ASSERT_TRUE(keys::TabTo(1021));
            EXPECT_EQ(qobject_cast<QAbstractButton*>(ControlById(c, 1021))->text(), QString::fromUtf8("削除"));
            prompt.Answer(IDOK);   // 今の組み合わせを削除しますか
            user::Key(Qt::Key_Space);
            EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("今の組み合わせを削除しますか。")));
            user::Key(Qt::Key_Escape);
        });
        ASSERT_TRUE(keys::TabTo(1048));
        user::Key(Qt::Key_Space);
        QApplication::processEvents();
        if (size->isVisible())
            user::Key(Qt::Key_Escape);
    });
    MenuByKeys("");
    EXPECT_TRUE(chooserShown);
    EXPECT_TRUE(dialogs.Done());
    const CStringArray lines = FileRecords();
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0], kept);
}

} // namespace
