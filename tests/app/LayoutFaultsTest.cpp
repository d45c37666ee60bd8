// Controls that lay under others, were never shown or had their captions cut off, used as a user
// does: by the mouse on the window and by the keyboard, each one with the window opened the way
// the program opens it.
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "pages/Page2.h"
#include "pages/Page3.h"
#include "pages/Sheet.h"
#include "panel/InputView.h"
#include "panel/dialogs/Suuti.h"
#include "panel/dialogs/SuutiNumberPad.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DialogFont.h"
#include "platform/gui/PrinterBackend.h"
#include "resources/CommandIds.h"
#include "support/OfficeAndPhotoPrinters.h"
#include "support/ActiveWindow.h"
#include "support/LayoutAudit.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"
#include "view/MainWindowFixture.h"
#include "view/JoinedA4Sheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace {

QWidget* ById(QWidget* top, int id)
{
    for (QWidget* w : top->findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id && w->isVisibleTo(top))
            return w;
    for (QWidget* w : top->findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id)
            return w;
    return nullptr;
}
template <typename T>
T* Get(QWidget* top, int id) { return qobject_cast<T*>(ById(top, id)); }

// The caption of a control fits it under its own font (what the layout audit measures).
::testing::AssertionResult CaptionFits(QWidget* w)
{
    QString text;
    int width = 0, height = 0;
    if (!w)
        return ::testing::AssertionFailure() << "no control";
    if (!LayoutAudit::CaptionNeed(w, &text, &width, &height))
        return ::testing::AssertionSuccess();
    if (width > w->width() || height > w->height())
        return ::testing::AssertionFailure() << LayoutAudit::Describe(w).toStdString() << " needs " << width << "x"
                                             << height << ", has " << w->width() << "x" << w->height();
    return ::testing::AssertionSuccess();
}

// Runs answer on the modal window that open shows; a window left open is closed.
void WithModal(const std::function<void()>& open, const std::function<void(QDialog*)>& answer)
{
    bool ran = false;
    user::WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QDialog*>(w);
        ASSERT_NE(dlg, nullptr) << "no modal window";
        ran = true;
        MakeActive(dlg);
        answer(dlg);
        if (dlg->isVisible())
            dlg->done(QDialog::Rejected);
    });
    open();
    EXPECT_TRUE(ran);
}

class LayoutFaults : public MainWindowFixture {
protected:
    // The face the program lays its windows out for.
    static void SetUpTestSuite() { ApplyDialogFont(); }
    void SetUp() override
    {
        previous = UseOfficeAndPhotoPrinters();
        MainWindowFixture::SetUp();
        frame->show();
        MakeActive(frame);
        pad = std::make_unique<ScriptedNumberPad>(view->m_piKeypadStep);
    }
    void TearDown() override
    {
        pad.reset();
        MainWindowFixture::TearDown();
        SetPrinterBackend(std::move(previous));
    }
    FakePrinterBackend& Fake() { return static_cast<FakePrinterBackend&>(ThePrinter()); }
    void Print(const std::function<void(QDialog*)>& answer) { WithModal([this] { Run(ID_FILE_PRINT); }, answer); }

    std::unique_ptr<PrinterBackend> previous;
    std::unique_ptr<ScriptedNumberPad> pad;
};

TEST_F(LayoutFaults, PrintDialogTakesEveryOptionByTheMouse)
{
    MergeRecords(5);
    Print([&](QDialog* dlg) {
        // The text area of the text modes is not left on the print dialog.
        EXPECT_FALSE(user::Reachable(ById(dlg, 1001), false));
        // The options of the merge and card groups, and the printer part's check box.
        for (int id : {1022, 1067, 1021}) {
            auto* box = Get<QCheckBox>(dlg, id);
            ASSERT_NE(box, nullptr) << id;
            const bool was = box->isChecked();
            EXPECT_TRUE(user::ClickCaption(box)) << id;
            EXPECT_NE(box->isChecked(), was) << id;
        }
        EXPECT_TRUE(user::Choose(Get<QComboBox>(dlg, 1065), QStringLiteral("Photo")));
        EXPECT_EQ(ThePrinter().Settings().printerName, CString("Photo"));
        EXPECT_TRUE(user::Choose(Get<QComboBox>(dlg, 1066), 1));
        // The printer buttons show their captions whole.
        for (int id : {1000, 1005, 1053, 1048, 1004})
            EXPECT_TRUE(CaptionFits(ById(dlg, id))) << id;
        EXPECT_TRUE(user::Click(ById(dlg, 2)));
    });
    EXPECT_EQ(Fake().JobsStarted(), 0);
}

TEST_F(LayoutFaults, PrintDialogCardCountCaptionShowsWhole)
{
    doc().m_iPaperCode = 1001;
    view->m_nCardCols = 2;
    view->m_nCardRows = 5;
    Print([&](QDialog* dlg) {
        auto* label = Get<QLabel>(dlg, 1053);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8("カード印刷枚数（名刺やタックシール等）"));
        EXPECT_TRUE(CaptionFits(label));
        EXPECT_TRUE(user::Reachable(ById(dlg, 1039)));
        EXPECT_TRUE(user::Reachable(ById(dlg, 1023), false));
        EXPECT_TRUE(CaptionFits(ById(dlg, 1023)));
        EXPECT_TRUE(user::Click(ById(dlg, 2)));
    });
}

// On a card sheet with merge data the copies row reads 印刷部数; 差込印刷をしない turns it into the
// card count, whose long caption takes the line above the numbers as when the dialog opens with it.
TEST_F(LayoutFaults, PrintDialogCardCountCaptionShowsWholeWhenMergeDataAreLeftOut)
{
    MergeRecords(5);
    doc().m_iPaperCode = 1001;
    view->m_nCardCols = 2;
    view->m_nCardRows = 5;
    Print([&](QDialog* dlg) {
        auto* label = Get<QLabel>(dlg, 1053);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8("印刷部数"));
        ASSERT_TRUE(user::ClickCaption(Get<QCheckBox>(dlg, 1021)));
        EXPECT_EQ(label->text(), QString::fromUtf8("カード印刷枚数（名刺やタックシール等）"));
        EXPECT_TRUE(CaptionFits(label));
        EXPECT_TRUE(user::Reachable(label));
        for (int id : {1009, 1039, 1096, 1023})
            EXPECT_FALSE(label->geometry().intersects(ById(dlg, id)->geometry())) << id;
        // And back: the short caption in its row.
        ASSERT_TRUE(user::ClickCaption(Get<QCheckBox>(dlg, 1021)));
        EXPECT_EQ(label->text(), QString::fromUtf8("印刷部数"));
        EXPECT_TRUE(CaptionFits(label));
        EXPECT_TRUE(user::Click(ById(dlg, 2)));
    });
}

// The split options of a new text (dorazモード): both kinds and the count's label show whole, the
// label clear of the count.
TEST_F(LayoutFaults, NewTextSplitOptionsShowTheirCaptions)
{
    WithModal([&] { ASSERT_TRUE(user::Click(ById(pane->widget(), 1011))); }, [&](QDialog* dlg) {
        ASSERT_EQ(dlg->windowTitle(), QString::fromUtf8("新規枠作成"));
        ASSERT_TRUE(user::ClickCaption(Get<QCheckBox>(dlg, 1045)));   // dorazモード
        for (int id : {1035, 1036, 1111}) {
            EXPECT_TRUE(user::Reachable(ById(dlg, id))) << id;
            EXPECT_TRUE(CaptionFits(ById(dlg, id))) << id;
        }
        EXPECT_FALSE(ById(dlg, 1111)->geometry().intersects(ById(dlg, 1057)->geometry()));
        // 行ごとに分割 chosen by its caption: the label follows.
        ASSERT_TRUE(user::ClickCaption(Get<QRadioButton>(dlg, 1035)));
        EXPECT_EQ(Get<QLabel>(dlg, 1111)->text(), QString::fromUtf8("分割行数"));
        EXPECT_TRUE(CaptionFits(ById(dlg, 1111)));
        EXPECT_TRUE(user::Click(ById(dlg, 2)));
    });
}

TEST_F(LayoutFaults, PrintDialogTabVisitsEveryControlAndNeverOpensAKeypad)
{
    MergeRecords(5);
    Print([&](QDialog* dlg) {
        ASSERT_TRUE(user::HasFocus(ById(dlg, 1)));
        std::vector<int> seen;
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(user::Tab());
            QApplication::processEvents();
            QWidget* f = user::Focused();
            ASSERT_NE(f, nullptr);
            while (f && !f->property("controlId").isValid())
                f = f->parentWidget();
            ASSERT_NE(f, nullptr);
            seen.push_back(f->property("controlId").toInt());
        }
        EXPECT_TRUE(pad->requests.empty()) << "Tab opened the keypad";
        // From OK the round goes on to Cancel, then from the printer list down the dialog (the
        // controls this print leaves disabled are passed by).
        const std::vector<int> round = {2, 1065, 1000, 1005, 1067, 1066, 1021, 1030, 1031, 1022, 1039, 1048, 1};
        ASSERT_GE(seen.size(), round.size());
        EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + round.size()), round);
        // Space on 逆順印刷 sets it; the dialog stays open.
        while (!user::HasFocus(ById(dlg, 1022)))
            ASSERT_TRUE(user::Tab());
        ASSERT_TRUE(user::Key(Qt::Key_Space));
        EXPECT_TRUE(Get<QCheckBox>(dlg, 1022)->isChecked());
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_TRUE(user::Key(Qt::Key_Escape));
    });
    EXPECT_EQ(Fake().JobsStarted(), 0);
}

TEST_F(LayoutFaults, RegistrationChooserShowsItsListsAndTheNameEntryItsPrompt)
{
    QFile::remove(ToQString(CutFreeFilePath()));
    CStringArray lines;
    for (const char* printer : {"Office", "Photo"}) {
        const CString names = CString(printer) + "\t" + J("標準") + "\t" + J("光沢紙") + "\t" + J("標準");
        const CString r = doc().BuildCutFreeRecord("113", 4, 600, 600, 0, 0, 0, 0, 0, 0, TRUE, names, CString());
        ASSERT_FALSE(WriteCutFreeFile(&lines, r, CString()));
        lines.Add(r);
    }
    KeypadContext ctx;
    ctx.pParent = frame;
    ctx.pDoc = &doc();
    ctx.nDpi = view->m_iScreenDpi;
    WithModal([&] { ChooseCutFreeSetting(ctx, 0, J("フチなし設定選択"), CString()); }, [&](QDialog* dlg) {
        EXPECT_TRUE(user::Reachable(ById(dlg, 1101)));
        for (int id : {1133, 1134, 1135, 1136, 1137})
            EXPECT_TRUE(user::Reachable(ById(dlg, id))) << id;
        EXPECT_TRUE(user::Choose(Get<QComboBox>(dlg, 1058), 0));
        auto* printers = Get<QListWidget>(dlg, 1066);
        ASSERT_NE(printers, nullptr);
        ASSERT_GE(printers->count(), 2);
        EXPECT_TRUE(user::ClickRow(printers, 1));
        EXPECT_EQ(printers->currentRow(), 1);
        for (int id : {1131, 1132, 1067})
            EXPECT_TRUE(user::Reachable(ById(dlg, id))) << id;
        EXPECT_TRUE(user::Click(ById(dlg, 2)));
    });
    WithModal([&] { ChooseCutFreeSetting(ctx, 0, J("はみ出し量の設定名"), CString()); }, [&](QDialog* dlg) {
        EXPECT_TRUE(user::Reachable(ById(dlg, 1101)));
        EXPECT_TRUE(CaptionFits(ById(dlg, 1101)));
        EXPECT_TRUE(user::Click(ById(dlg, 2)));
    });
}

TEST_F(LayoutFaults, KeypadRowsStandApartAndItsCaptionsShow)
{
    pad.reset();   // the program's own keypad
    KeypadContext ctx;
    ctx.pParent = frame;
    ctx.pDoc = &doc();
    ctx.nDpi = view->m_iScreenDpi;
    WithModal([&] {
        CSuuti s(ctx);
        s.m_strCaption = J("カード印刷枚数（名刺やタックシール等）");
        s.m_nMin = 1;
        s.m_nMax = 999;
        s.m_strInitial = "1";
        s.DoModal();
    }, [&](QDialog* dlg) {
        // The digit rows 7-8-9, 4-5-6, 1-2-3 and 0 keep the same gap, wide enough to see.
        const int rows[] = {1007, 1004, 1001, 1000};
        std::vector<int> gaps;
        for (int i = 1; i < 4; ++i)
            gaps.push_back(ById(dlg, rows[i])->y() - (ById(dlg, rows[i - 1])->y() + ById(dlg, rows[i - 1])->height()));
        EXPECT_EQ(gaps[0], gaps[1]);
        EXPECT_EQ(gaps[1], gaps[2]);
        EXPECT_GE(gaps[2], 3);
        // The columns too, and the audit finds the keys standing evenly and apart.
        const int cols[] = {1007, 1008, 1009};
        EXPECT_EQ(ById(dlg, cols[1])->x() - ById(dlg, cols[0])->x(), ById(dlg, cols[2])->x() - ById(dlg, cols[1])->x());
        LayoutAudit audit;
        EXPECT_EQ(audit.Check(QStringLiteral("keypad"), dlg), 0) << audit.Table().toStdString();
        for (int id : {1012, 1035, 1016, 1102, 1017, 2})
            EXPECT_TRUE(CaptionFits(ById(dlg, id))) << id;
        EXPECT_FALSE(ById(dlg, 1102)->geometry().intersects(ById(dlg, 1016)->geometry()));
        EXPECT_FALSE(ById(dlg, 1102)->geometry().intersects(ById(dlg, 1017)->geometry()));
        // The title shows whole, and the keys stand in the middle of the wider window.
        EXPECT_LE(LayoutAudit::TitleNeed(dlg), dlg->width()) << dlg->windowTitle().toStdString();
        const int left = ById(dlg, 1007)->x();
        const int right = dlg->width() - (ById(dlg, 1009)->x() + ById(dlg, 1009)->width());
        EXPECT_LE(std::abs(left - right), 2) << left << " left of the keys, " << right << " right";
        EXPECT_TRUE(user::Click(ById(dlg, 1012)));   // Clear
        EXPECT_TRUE(user::Click(ById(dlg, 1007)));
        EXPECT_EQ(Get<QLineEdit>(dlg, 1015)->text(), QStringLiteral("7"));
        EXPECT_TRUE(user::Click(ById(dlg, 2)));
    });
}

TEST_F(LayoutFaults, AuditFindsATitleTheTitleBarCuts)
{
    // The keypad's old width: its title "数値入力" did not fit beside the title bar's buttons.
    for (const auto& [width, faults] : {std::pair{(151 * view->m_iScreenDpi + 48) / 96, 1},
                                        std::pair{(195 * view->m_iScreenDpi + 48) / 96, 0}}) {
        QDialog dlg(frame);
        dlg.setWindowTitle(QString::fromUtf8("数値入力"));
        dlg.setFixedSize(width, 200);
        dlg.show();
        LayoutAudit audit;
        EXPECT_EQ(audit.Check(QStringLiteral("narrow"), &dlg), faults) << width << "\n"
                                                                     << audit.Table().toStdString();
    }
}

// The property pages of the input pane.
class PageLayoutFaults : public LayoutFaults {
protected:
    void SetUp() override
    {
        LayoutFaults::SetUp();
        frame->resize(1100, 800);
        pane->ApplyModeLayout();
        doc().m_rcFrame = RECT{960, 960, 4800, 2880};
        doc().m_strText = J("あいうえお");
        ASSERT_EQ(doc().CreateFrame(100), 0);
        auto* arrow = new CHArrowBox;
        arrow->m_ptAnchor = POINT{3600, 3400};
        arrow->m_iLength = 1400;
        arrow->m_iWidth = 800;
        arrow->m_iShaftRatio = 50;
        arrow->m_iHeadAngle = 900;
        arrow->m_iBarbAngle = 450;
        arrow->m_rcFrame = RECT{3200, 3400, 4000, 4800};
        doc().m_paFrames.Add(arrow);
    }
    void SelectPage(int nFrame, int nTab)
    {
        Select(nFrame);
        view->RefreshPropertyPage();
        ASSERT_TRUE(user::ClickTab(pane->m_pSheet, nTab));
        QApplication::processEvents();
    }
    QWidget* Page(int nTab) { return pane->m_pSheet->widget(nTab); }
};

// The angle dial shows its whole border at the screen's scale: a border drawn on the control's
// very edge lay half outside it, and a scaled screen cut that half off at the top and left.
TEST_F(PageLayoutFaults, AngleDialShowsItsWholeBorder)
{
    frame->resize(1100, 1150);   // tall enough for the whole page at 144 dpi
    ASSERT_NO_FATAL_FAILURE(SelectPage(0, 2));
    QWidget* page = Page(2);
    QWidget* dial = ById(page, 1060);
    ASSERT_TRUE(user::Reachable(dial));
    const QImage shown = dial->grab().toImage();   // in the screen's own pixels
    const int w = shown.width(), h = shown.height();
    auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(w / 4, 0)) << "top edge";
    EXPECT_TRUE(dark(0, h / 4)) << "left edge";
    EXPECT_TRUE(dark(w - 1, h / 4)) << "right edge";
    EXPECT_TRUE(dark(w / 4, h - 1)) << "bottom edge";
    LayoutAudit audit;
    EXPECT_EQ(audit.Check(QStringLiteral("枠操作"), page), 0) << audit.Table().toStdString();
}

TEST_F(PageLayoutFaults, MarginCopyButtonsShowTheirCaptionsBesideTheDial)
{
    ASSERT_NO_FATAL_FAILURE(SelectPage(0, 2));
    QWidget* page = Page(2);
    QWidget* dial = ById(page, 1060);
    for (int id : {1017, 1030, 1031, 1139, 1072}) {
        QWidget* b = ById(page, id);
        EXPECT_TRUE(CaptionFits(b)) << id;
        EXPECT_FALSE(b->geometry().intersects(dial->geometry())) << id << " lies under the dial";
    }
    // 上を複写 of the bottom margin takes the top margin's value.
    auto* top = Get<QLineEdit>(page, 1059);
    auto* bottom = Get<QLineEdit>(page, 1068);
    ASSERT_TRUE(top && bottom);
    if (ById(page, 1017)->isEnabled()) {
        EXPECT_TRUE(user::Click(ById(page, 1017)));
        EXPECT_EQ(bottom->text(), top->text());
    }
}

TEST_F(PageLayoutFaults, ArrowAngleLabelsStandClearOfTheirScrollBars)
{
    ASSERT_NO_FATAL_FAILURE(SelectPage(1, 2));
    QWidget* page = Page(2);
    const int pairs[][2] = {{1063, 1061}, {1064, 1062}};
    for (const auto& p : pairs) {
        QWidget* label = ById(page, p[0]);
        QWidget* bar = ById(page, p[1]);
        EXPECT_TRUE(CaptionFits(label)) << p[0];
        EXPECT_FALSE(label->geometry().intersects(bar->geometry())) << p[0];
        EXPECT_TRUE(user::Reachable(bar)) << p[1];
    }
    EXPECT_EQ(Get<QLabel>(page, 1063)->text(), QString::fromUtf8("先頭の角度"));
    // A click on the head angle's bar changes the arrow's head angle.
    auto* bar = Get<QScrollBar>(page, 1061);
    const int before = bar->value();
    EXPECT_TRUE(user::Click(bar, QPoint(bar->width() - 3, bar->height() / 2)));
    EXPECT_NE(bar->value(), before);
}

TEST_F(PageLayoutFaults, OutlineRadiosLieInsideTheirGroup)
{
    doc().m_bOutline = 1;
    ASSERT_NO_FATAL_FAILURE(SelectPage(0, 1));
    QWidget* page = Page(1);
    auto* group = Get<QGroupBox>(page, 1119);
    ASSERT_NE(group, nullptr);
    // Inside the group's frame line, not on it, and below the details button.
    const QRect inside = group->geometry().adjusted(2, 2, -2, -2);
    for (int id : {1067, 1068}) {
        EXPECT_TRUE(inside.contains(ById(page, id)->geometry())) << id;
        EXPECT_TRUE(CaptionFits(ById(page, id))) << id;
    }
    EXPECT_FALSE(group->geometry().intersects(ById(page, 1006)->geometry()));
}

TEST_F(LayoutFaults, PaneOrientationCaptionsKeepThePaneFont)
{
    pane->ApplyModeLayout();
    QApplication::processEvents();
    const int normal = QFontInfo(ById(pane->widget(), 1002)->font()).pixelSize();
    for (int id : {1005, 1006}) {
        QWidget* r = ById(pane->widget(), id);
        EXPECT_EQ(QFontInfo(r->font()).pixelSize(), normal) << id;
        EXPECT_TRUE(CaptionFits(r)) << id;
        EXPECT_TRUE(user::ClickCaption(qobject_cast<QAbstractButton*>(r))) << id;
    }
}

// The size and position lists of an image merge frame: placed with a height of 10, their fields
// are as high as their font needs, as a combo box's are (the height is the drop-down's); they
// take a choice by the mouse and stay behind when the merge screen closes.
TEST_F(LayoutFaults, ImageMergeListsAreAsHighAsTheirFont)
{
    MergeRecords(5);
    doc().m_strMergeFile = "letters.zxt";
    doc().m_rcFrame = RECT{960, 3400, 2400, 4800};
    view->m_strNewImagePath = "x.png";
    ASSERT_EQ(doc().CreateFrame(200), 0);
    const int image = doc().m_paFrames.GetSize() - 1;
    Select(image);
    ASSERT_TRUE(Run(32886));   // 差込設定画面表示
    ASSERT_EQ(pane->m_iMode, 11);
    Select(image);
    view->RefreshPropertyPage();
    QApplication::processEvents();
    QWidget* form = pane->widget();
    for (int id : {1067, 1065}) {
        auto* list = Get<QComboBox>(form, id);
        ASSERT_NE(list, nullptr) << id;
        EXPECT_TRUE(user::Reachable(list, false)) << id;
        EXPECT_TRUE(CaptionFits(list)) << id << " is " << list->height() << " px high";
    }
    EXPECT_FALSE(ById(form, 1067)->geometry().intersects(ById(form, 1065)->geometry()));
    auto* sizes = Get<QComboBox>(form, 1067);
    if (sizes->isEnabled()) {
        EXPECT_TRUE(user::Choose(sizes, 2));
        EXPECT_EQ(sizes->currentIndex(), 2);
    }
    ASSERT_TRUE(user::Click(ById(form, 1008)));   // 閉じる
    ASSERT_EQ(pane->m_iMode, 0);
    QApplication::processEvents();
    for (int id : {1067, 1065})
        EXPECT_FALSE(user::Reachable(Get<QComboBox>(form, id), false)) << id << " stays on the normal screen";
}

TEST_F(LayoutFaults, MergeCounterShowsFiveDigitRecords)
{
    MergeRecords(12345);
    doc().m_strMergeFile = "letters.zxt";
    Select(0);   // the merge frame
    ASSERT_TRUE(Run(32886));   // 差込設定画面表示
    ASSERT_EQ(pane->m_iMode, 11);
    pane->UpdateControlStates();
    EXPECT_TRUE(user::Click(ById(pane->widget(), 1019)));   // 最終
    QApplication::processEvents();
    auto* counter = Get<QLineEdit>(pane->widget(), 1003);
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->text().contains(QStringLiteral("12345"))) << counter->text().toStdString();
    EXPECT_TRUE(CaptionFits(counter));
}

} // namespace

namespace {

// The record range of 差込印刷 opens the program's own keypad on a click, with merge data and on
// joined sheets (tiles) without; what is typed on it goes into the field, Cancel keeps it.
TEST_F(LayoutFaults, PrintDialogRecordFieldsOpenTheKeypad)
{
    pad.reset();
    SuutiNumberPad keypad([this] { return frame->GetKeypadContext(); });
    SetNumberPad(&keypad);
    for (bool joined : {false, true}) {
        if (joined) {
            doc().m_saMergeCells.RemoveAll();
            view->m_bMergeLoaded = 0;
            UseJoinedA4Sheets(doc());
        } else {
            MergeRecords(5);
        }
        Print([&](QDialog* dlg) {
            QString seen;
            user::WhenModal([&](QWidget* k) {
                seen = k->windowTitle();
                user::Click(ById(k, 1012));   // Clear
                user::Click(ById(k, 1003));   // ３
                user::Click(ById(k, 1));
            });
            ASSERT_TRUE(user::Click(ById(dlg, 1012)));
            EXPECT_EQ(seen, QString::fromUtf8("数値入力")) << joined;
            EXPECT_EQ(Get<QLineEdit>(dlg, 1012)->text(), QStringLiteral("3")) << joined;
            const QString end = Get<QLineEdit>(dlg, 1033)->text();
            seen.clear();
            user::WhenModal([&](QWidget* k) {
                seen = k->windowTitle();
                user::Click(ById(k, 2));
            });
            ASSERT_TRUE(user::Click(ById(dlg, 1033)));
            EXPECT_EQ(seen, QString::fromUtf8("数値入力")) << joined;
            EXPECT_EQ(Get<QLineEdit>(dlg, 1033)->text(), end) << joined;
        });
    }
    SetNumberPad(nullptr);
}

} // namespace
