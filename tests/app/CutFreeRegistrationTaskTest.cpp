// The borderless registration through the main window's ポスター印刷 commands: the settings
// dialog, the printer's property sheet, the measurement sheet printed through the print dialog,
// the measured values through the size dialog and the keypad, and the registration file read back
// through the chooser; corrections and renamings; and the ways a registration stops or fails
// without writing a half or a false registration.
#include "view/MainWindowFixture.h"

#include "paper/CutFreeRecord.h"
#include "paper/dialogs/Saizu.h"
#include "panel/dialogs/Suuti.h"
#include "platform/core/Crt.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "print/dialogs/PrinterProperties.h"
#include "print/dialogs/Settei.h"
#include "resources/CommandIds.h"
#include "support/PdfReadBack.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"
#include "support/SpoolerJobs.h"
#include "support/SpoolerQueue.h"
#include "support/UserInput.h"
#include "support/DialogScript.h"
#include "support/UserCommands.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Answers questions by the start of their text (the default button otherwise) and keeps every
// text shown.
class AnsweringPrompt : public IPrompt {
public:
    // Installs itself as the current prompt for as long as it lives and remembers the one it
    // replaces. Nested prompts must therefore go in reverse order of their making, or an older one
    // is put back too early.
    AnsweringPrompt() : m_previous(GetPrompt()) { SetPrompt(this); }
    ~AnsweringPrompt() override { SetPrompt(m_previous); }
    // Queues one answer for one showing of a text. The same start may be queued several times, and
    // the answers are then given in the order they were added.
    void On(const char* start, int answer) { m_answers.push_back({QString::fromUtf8(start), answer}); }
    int Show(const CString& text, UINT nType, const CString&) override
    {
        const QString t = ToQString(text);
        shown << t;
        // The earliest queued match wins, whatever was queued between. Texts without a match don't
        // use up an answer, so answers to different questions may be queued in any order.
        for (auto it = m_answers.begin(); it != m_answers.end(); ++it)
            if (t.startsWith(it->first)) {
                // The answer is copied before the erase, which invalidates the iterator. Erasing
                // makes the answer good for one showing; the next showing of the text takes the
                // next entry or the default button.
                const int a = it->second;
                m_answers.erase(it);
                return a;
            }
        return DefaultAnswer(nType);
    }
    int Count(const char* start) const
    {
        int n = 0;
        for (const QString& t : shown)
            n += t.startsWith(QString::fromUtf8(start)) ? 1 : 0;
        return n;
    }
    bool Saw(const char* start) const
    {
        for (const QString& t : shown)
            if (t.startsWith(QString::fromUtf8(start)))
                return true;
        return false;
    }
    QStringList shown;

private:
    IPrompt* m_previous;
    std::deque<std::pair<QString, int>> m_answers;
};

// Finds a child by its "controlId" property. A widget without the property reads as 0, so 0 is no
// usable id here. The result is null when no child has the id.
QWidget* ById(QWidget* dlg, int id)
{
    for (QWidget* w : dlg->findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id)
            return w;
    return nullptr;
}
void ClickOn(QWidget* dlg, int id) { user::Click(ById(dlg, id)); }
void Pick(QWidget* dlg, int id, const QString& text)
{
    auto* box = qobject_cast<QComboBox*>(ById(dlg, id));
    // A failed ASSERT leaves this helper, not the dialog step that called it; the step still goes
    // on to its click on OK.
    ASSERT_TRUE(box);
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    user::Choose(box, i);
}
// Japanese text arrives committed by the input method, as a whole.
void TypeInto(QWidget* dlg, int id, const QString& text)
{
    auto* e = qobject_cast<QLineEdit*>(ById(dlg, id));
    ASSERT_TRUE(e);
    user::Click(e);
    // The commit inserts at the cursor, so the old text has to go first or the new name would be
    // joined to it.
    e->clear();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(e, &commit);
}
// Lets a script step recognise the size dialog by its class where the other steps go by the window
// title.
bool IsSizeDialog(QWidget* w) { return qobject_cast<CSaizu*>(w) != nullptr; }

// Reads the registration file afresh through a throwaway document, so the result shows what is on
// disk and not what the window's document holds.
CStringArray FileRecords()
{
    CDravinelDoc probe;
    CStringArray lines;
    probe.QueryCutFreeFile(1, 0, CString(), CString(), CString(), &lines);
    return lines;
}

// The main window with a test printer "Photo" that has an unprintable border of 50 dots at normal
// printing; its property sheet is answered by the test.
class CutFreeTask : public MainWindowFixture {
public:
    void SetUp() override
    {
        // The test printers must be in place and Photo selected before the base class sets up the
        // main window. The keypad comes after it, because it is built on the view's keypad step.
        previous = SetPrinterBackend(MakePrinters());
        ThePrinter().SelectPrinter("Photo");
        MainWindowFixture::SetUp();
        // Each test starts without a registration file; several of them count its lines or check
        // that it was not created.
        QFile::remove(ToQString(CutFreeFilePath()));
        keypad = std::make_unique<ScriptedNumberPad>(view->m_piKeypadStep);
        previousService = SetPrinterPropertiesService([this](QWidget*) { return Properties(); });
    }
    void TearDown() override
    {
        // The service captures this fixture, so it is put back first. The window is torn down
        // next, while the test printers are still installed.
        SetPrinterPropertiesService(previousService);
        MainWindowFixture::TearDown();
        SetPrinterBackend(std::move(previous));
        QFile::remove(ToQString(CutFreeFilePath()));
    }
    static std::unique_ptr<PrinterBackend> MakePrinters()
    {
        // Photo has the same papers and the same 50 dot border as Office and differs in offering
        // borderless media. The 50 comes back as item 11 of the records.
        FakePrinterBackend::Printer photo{"Photo", FakePrinterBackend::StandardPapers(), 50, 600};
        photo.borderless = true;
        return std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{
            {"Office", FakePrinterBackend::StandardPapers(), 50, 600}, photo});
    }
    // The property sheet: its answers, in order (TRUE OK, FALSE Cancel); on the second sheet the
    // user picks the borderless media of the paper when `turnBorderless` holds.
    BOOL Properties()
    {
        ++sheets;
        // Sheet 1 stands for normal printing and sheet 2 for the borderless choice. The media is
        // switched before the answer is looked up, so the wizard sees the new offsets when the
        // call returns.
        if (sheets == 2 && turnBorderless)
            ThePrinter().Settings().mediaName = QStringLiteral("A4 (Borderless)");
        // With no answers left a sheet counts as OK, so a test queues answers just up to the one
        // it cares about: {FALSE} cancels the first sheet and later ones are accepted.
        if (sheetAnswers.empty())
            return TRUE;
        const BOOL a = sheetAnswers.front();
        sheetAnswers.pop_front();
        return a;
    }
    // The settings dialog of a new registration: printer Photo, Ａ４, the paper name given.
    void AnswerSettings(DialogScript& script, const char* title, const char* paperName)
    {
        // The step runs later, when the dialog opens, and keeps the bare pointer to the name;
        // string literals live long enough. With a null name the field keeps what the dialog put
        // there.
        script.Then(title, [paperName](QWidget* dlg) {
            Pick(dlg, 1058, QStringLiteral("Photo"));
            if (paperName)
                TypeInto(dlg, 1001, QString::fromUtf8(paperName));
            ClickOn(dlg, 1);
        });
    }
    // The size dialog's values through the keypad: every field from the first on, OK 次へ
    // between them, then OK.
    void AnswerValues(DialogScript& script, std::vector<const char*> values)
    {
        script.Then(IsSizeDialog, [this, values](QWidget* dlg) {
            // All answers are queued before the click that opens the keypad. Four values get the
            // codes 1, 1, 1, 0: 1 moves on to the next field and the final 0 closes the keypad,
            // after which OK of the dialog can be clicked.
            for (size_t i = 0; i < values.size(); ++i)
                keypad->Answer(values[i], i + 1 < values.size() ? 1 : 0);
            auto* size = qobject_cast<CSaizu*>(dlg);
            // In mode 35 the entry starts at field 1008, otherwise at 1007. Starting at the wrong
            // field would put the values into the wrong items.
            const int first = size->m_nMode == 35 ? 1008 : 1007;
            user::Click(size->Control(first));
            ClickOn(dlg, 1);
        });
    }
    void RunCommand(UINT id, DialogScript& script)
    {
        // The command runs its dialogs before it returns, so any step still waiting in the script
        // here belongs to a dialog that did not appear.
        ASSERT_TRUE(Run(id));
        EXPECT_TRUE(script.Done()) << "a dialog of the command was not shown";
    }
    CString Names(const char* overflow, const char* paperName, const char* quality)
    {
        // Builds the tab-separated tail of a record, which starts at index 64: printer, overflow
        // name, paper name, quality. CutFreeItemOf reads the printer as item 20 and the paper name
        // as item 22.
        return CString("Photo\t") + J(overflow) + "\t" + J(paperName) + "\t" + J(quality);
    }
    // A registration of Ａ４ on Photo put into the file directly.
    CString Register(const char* paperName, int x, int y, int w, int l)
    {
        // The four values x, y, w and l become items 5 to 8: Register(name, 10, 20, 30, 40) gives
        // "000030" in item 7 and "000040" in item 8.
        const CString r = doc().BuildCutFreeRecord("113", 4, 600, 600, x, y, w, l, 50, 50, TRUE,
                                                   Names("標準", paperName, "標準"), CString());
        CStringArray lines = FileRecords();
        // The lines already there are passed along, so repeated calls append and the first
        // registration stays at index 0. A false result means the file was written.
        EXPECT_FALSE(WriteCutFreeFile(&lines, r, CString()));
        return r;
    }

    // Installed when the fixture is constructed, so it is already the current prompt when SetUp
    // begins.
    AnsweringPrompt answers;
    std::unique_ptr<PrinterBackend> previous;
    std::function<BOOL(QWidget*)> previousService;
    std::unique_ptr<ScriptedNumberPad> keypad;
    std::deque<BOOL> sheetAnswers;
    // When false, the media stays at normal printing, the offsets don't move and the wizard shows
    // its borderless warning.
    bool turnBorderless = true;
    int sheets = 0;
};

TEST_F(CutFreeTask, ProvisionalRegistrationIsAppendedWithoutPrinting)
{
    // A registration made beforehand shows that the new one is added behind it and does not
    // replace it.
    Register("普通紙", 0, 0, 0, 0);
    DialogScript script;
    AnswerSettings(script, "カット不要印刷設定の取りあえずの新規登録", nullptr);
    RunCommand(ID_CUTFREE_REGISTER_QUICK, script);
    EXPECT_EQ(sheets, 2);
    const CStringArray lines = FileRecords();
    ASSERT_EQ(lines.GetSize(), 2) << "appended after the one there";
    const CString r = lines[1];
    EXPECT_EQ(CutFreeItemOf(1, r), CString("04"));
    EXPECT_EQ(CutFreeItemOf(3, r), CString("000600"));
    EXPECT_EQ(CutFreeItemOf(4, r), CString("000600"));
    // The quick registration measures nothing, so its four correction values are stored as zero.
    for (int item = 5; item <= 8; ++item)
        EXPECT_EQ(CutFreeItemOf(item, r), CString("000000")) << item;
    EXPECT_EQ(CutFreeItemOf(11, r), CString("00050")) << "the offsets at normal printing";
    EXPECT_EQ(ToQString(r.Mid(64)), ToQString(Names("標準", "△取りあえずの新規登録", "標準")));
    EXPECT_TRUE(answers.Saw("次のように登録しました。"));
    EXPECT_FALSE(answers.Saw("フチなし印刷になっていない可能性があります。")) << "the offsets moved";
    // The registration ends on a new document.
    EXPECT_TRUE(doc().m_strPrintSetting.IsEmpty());
    EXPECT_TRUE(view->m_strCutFreeJob.IsEmpty());
}

TEST_F(CutFreeTask, UnchangedOffsetsWarnAfterEverySheetUntilNo)
{
    turnBorderless = false;
    // Sheet 1 is the normal one. Sheets 2 and 3 are warned about and answered Yes, which opens the
    // sheet again; sheet 4 is warned about and answered No. That makes 1 + 3 = 4 sheets.
    answers.On("フチなし印刷になっていない可能性があります。", IDYES);
    answers.On("フチなし印刷になっていない可能性があります。", IDYES);
    answers.On("フチなし印刷になっていない可能性があります。", IDNO);
    DialogScript script;
    AnswerSettings(script, "カット不要印刷設定の取りあえずの新規登録", nullptr);
    RunCommand(ID_CUTFREE_REGISTER_QUICK, script);
    EXPECT_EQ(sheets, 4) << "the normal sheet, then three borderless ones";
    EXPECT_EQ(FileRecords().GetSize(), 1) << "No goes on with the registration";
}

TEST_F(CutFreeTask, StoppedRegistrationsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(CutFreeTask&, DialogScript&)> setUp;
        const char* lastMessage;
    };
    // The cases stop one step further along the registration each time, so a later case also has
    // to answer the steps before its own.
    const Case cases[] = {
        {"No to the first question",
         [](CutFreeTask& t, DialogScript&) { t.answers.On("使用するプリンタでは", IDNO); },
         "フチなし印刷が可能なら\n再度実行してください。"},
        {"the settings dialog cancelled",
         [](CutFreeTask&, DialogScript& s) { s.Then("カット不要印刷設定の登録", [](QWidget* d) { ClickOn(d, 2); }); },
         "登録を中断します。"},
        {"the first property sheet cancelled",
         [](CutFreeTask& t, DialogScript& s) {
             t.AnswerSettings(s, "カット不要印刷設定の登録", "光沢紙");
             t.sheetAnswers = {FALSE};
         },
         "キャンセルが押されたので、登録を中断します。"},
        {"the sheet not printed",
         [](CutFreeTask& t, DialogScript& s) {
             t.AnswerSettings(s, "カット不要印刷設定の登録", "光沢紙");
             t.answers.On("測定シートを印刷します。", IDNO);
         },
         "登録を中断します。"},
        {"the printed marks did not reach the edges",
         [](CutFreeTask& t, DialogScript& s) {
             t.AnswerSettings(s, "カット不要印刷設定の登録", "光沢紙");
             // Cancelling the print dialog does not end the registration: the wizard still asks
             // whether the printed marks reached the edges, and it is the No to that question that
             // stops it.
             s.Then("印刷", [](QWidget* d) { ClickOn(d, 2); });
             t.answers.On("用紙の上下左右にある斜線や目盛りの線は", IDNO);
         },
         "フチなしでの印刷ができていないようなので"},
        {"the values not entered",
         [](CutFreeTask& t, DialogScript& s) {
             t.AnswerSettings(s, "カット不要印刷設定の登録", "光沢紙");
             s.Then("印刷", [](QWidget* d) { ClickOn(d, 2); });
             s.Then(IsSizeDialog, [](QWidget* d) { ClickOn(d, 2); });
             // Cancelling the size dialog brings up a question whether to end without registering;
             // Yes confirms it.
             t.answers.On("登録せずに終了してもいいですか", IDYES);
         },
         "登録を中断しました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Properties() turns the media borderless at the second sheet, so the count has to restart
        // for every case.
        sheets = 0;
        // Clears the texts shown, not the queued answers. An answer a case leaves unused would
        // carry over into the next one.
        answers.shown.clear();
        DialogScript script;
        c.setUp(*this, script);
        RunCommand(ID_CUTFREE_REGISTER_NEW, script);
        EXPECT_FALSE(QFile::exists(ToQString(CutFreeFilePath())));
        EXPECT_TRUE(answers.Saw(c.lastMessage));
        EXPECT_FALSE(answers.Saw("次のように登録しました。"));
    }
}

TEST_F(CutFreeTask, StopBeforeTheSheetKeepsThePosterAndItsJob)
{
    DialogScript script;
    AnswerSettings(script, "カット不要印刷設定の登録", "光沢紙");
    answers.On("測定シートを印刷します。", IDNO);
    RunCommand(ID_CUTFREE_REGISTER_NEW, script);
    EXPECT_EQ(doc().m_iPaperCode, 410202);
    // Ａ４ is 210 mm wide, and 210 / 25.4 * 600 = 4960.6, rounded to 4961 document units.
    EXPECT_EQ(doc().m_iPaperWidth, 4961);
    EXPECT_EQ(doc().m_iPrintScale, 10000);
    // The job text stays in the view after a stop at this point; a finished registration leaves it
    // empty.
    EXPECT_EQ(ToQString(view->m_strCutFreeJob), QString::fromUtf8("KattoFuyou@1@Photo@はみ出し量@用紙名"));
    EXPECT_EQ(ToQString(doc().m_strPrintSetting.Mid(64)), ToQString(Names("標準", "光沢紙", "標準")));
    EXPECT_EQ(view->m_strPrinterChoice.Left(6), CString("1Photo")) << "the paper is on the printer";
}

TEST_F(CutFreeTask, AFailedWriteIsReportedAsAFailure)
{
    // The file's place is taken by a folder: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(ToQString(CutFreeFilePath())));
    DialogScript script;
    AnswerSettings(script, "カット不要印刷設定の取りあえずの新規登録", nullptr);
    RunCommand(ID_CUTFREE_REGISTER_QUICK, script);
    // Removed before the checks, since the QFile::remove in TearDown does not delete a folder and
    // the next test would find it in the file's place.
    QDir().rmdir(ToQString(CutFreeFilePath()));
    EXPECT_TRUE(answers.Saw("ファイルが開けませんでした。"));
    EXPECT_TRUE(answers.Saw("設定情報をファイルに書き込めなかったので"));
    EXPECT_FALSE(answers.Saw("次のように登録しました。"));
}

TEST_F(CutFreeTask, FullRegistrationWithTheSheetOnTheTestPrinter)
{
    DialogScript script;
    AnswerSettings(script, "カット不要印刷設定の登録", "光沢紙");
    script.Then("印刷", [](QWidget* d) { ClickOn(d, 1); });
    AnswerValues(script, {"0.50", "-1.00", "0.25", "-0.30"});
    RunCommand(ID_CUTFREE_REGISTER_NEW, script);
    // The sheet was printed on the borderless media, one page for Ａ４.
    auto* printer = static_cast<FakePrinterBackend*>(&ThePrinter());
    ASSERT_EQ(printer->JobsStarted(), 1);
    EXPECT_EQ(printer->PrintedPages().size(), 1u);
    EXPECT_FALSE(answers.Saw("フチなし印刷になっていない可能性があります。"));
    const CStringArray lines = FileRecords();
    ASSERT_EQ(lines.GetSize(), 1);
    const CString r = lines[0];
    // The values as the size dialog snapped them to whole document units (1/600 inch).
    const int values[] = {50, -100, 25, -30};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(crt::atoi(CutFreeItemOf(5 + i, r)), values[i], 3) << "item " << 5 + i;
    EXPECT_EQ(CutFreeItemOf(11, r), CString("00050"));
    EXPECT_EQ(ToQString(r.Mid(64)), ToQString(Names("標準", "光沢紙", "標準")));
    EXPECT_TRUE(answers.Saw("次のように登録しました。\r\n\r\n用紙識別名；　光沢紙"));
    EXPECT_TRUE(doc().m_strPrintSetting.IsEmpty());
}

// The printer stays at normal printing: the wizard warns once and the user prints on; the
// measurement sheet then prints without the same warning from the print dialog.
TEST_F(CutFreeTask, TheSheetPrintsAfterOneWarning)
{
    turnBorderless = false;
    // With the media left at normal printing, the second sheet brings the warning; No accepts it
    // and goes on to the measurement sheet.
    answers.On("フチなし印刷になっていない可能性があります。", IDNO);
    answers.On("フチなし印刷になっていない可能性があります。", IDYES);   // a second one would keep the dialog
    DialogScript script;
    AnswerSettings(script, "カット不要印刷設定の登録", "光沢紙");
    script.Then("印刷", [](QWidget* d) { ASSERT_TRUE(user::Click(ById(d, 1))); });
    AnswerValues(script, {"0.50", "-1.00", "0.25", "-0.30"});
    RunCommand(ID_CUTFREE_REGISTER_NEW, script);
    EXPECT_EQ(answers.Count("フチなし印刷になっていない可能性があります。"), 1);
    auto* printer = static_cast<FakePrinterBackend*>(&ThePrinter());
    EXPECT_EQ(printer->JobsStarted(), 1) << "the sheet was printed";
    EXPECT_EQ(FileRecords().GetSize(), 1);
}

TEST_F(CutFreeTask, PositionCorrectionOfAChosenRegistration)
{
    // The registration to correct is the second one, so a change written to the wrong line would
    // show up in the first.
    const CString other = Register("普通紙", 0, 0, 0, 0);
    const CString chosen = Register("光沢紙", 10, 20, 30, 40);
    DialogScript script;
    script.Then("フチなし印刷位置変更", [](QWidget* d) {
        auto* names = qobject_cast<QListWidget*>(ById(d, 1067));
        ASSERT_TRUE(names);
        ASSERT_EQ(names->count(), 2);
        // The row is looked up by the start of its text, so the test depends neither on the order
        // of the list nor on what follows the name.
        for (int i = 0; i < names->count(); ++i)
            if (names->item(i)->text().startsWith(QString::fromUtf8("光沢紙"))) {
                names->setCurrentRow(i);
            }
        ClickOn(d, 1);
    });
    // This correction asks for two values: 1.00 goes to item 5 as 100 and 2.00 to item 6 as 200.
    AnswerValues(script, {"1.00", "2.00"});
    RunCommand(ID_CUTFREE_FIX_POSITION, script);
    const CStringArray lines = FileRecords();
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], other) << "the other registration is left alone";
    EXPECT_EQ(lines[1].Mid(64), chosen.Mid(64)) << "corrected in its own line";
    EXPECT_NEAR(crt::atoi(CutFreeItemOf(5, lines[1])), 100, 3);
    EXPECT_NEAR(crt::atoi(CutFreeItemOf(6, lines[1])), 200, 3);
    EXPECT_EQ(CutFreeItemOf(7, lines[1]), CString("000030")) << "the size values are kept";
    EXPECT_EQ(CutFreeItemOf(8, lines[1]), CString("000040"));
    EXPECT_EQ(answers.shown.back(), QString::fromUtf8("設定が完了しました。"));
}

TEST_F(CutFreeTask, CorrectedProvisionalRegistrationGetsTheNextFreeName)
{
    Register("△取りあえずの新規登録", 0, 0, 0, 0);
    // The name with (1) is taken on purpose, so the corrected provisional registration has to move
    // on to (2).
    Register("取りあえずの新規登録を修正_(1)", 0, 0, 0, 0);
    DialogScript script;
    script.Then("フチなし用紙寸法変更", [](QWidget* d) {
        auto* names = qobject_cast<QListWidget*>(ById(d, 1067));
        for (int i = 0; i < names->count(); ++i)
            if (names->item(i)->text().startsWith(QString::fromUtf8("△")))
                names->setCurrentRow(i);
        ClickOn(d, 1);
    });
    // The size correction changes items 7 and 8; 0.50 is expected as 50 in item 7.
    AnswerValues(script, {"0.50", "0.50"});
    RunCommand(ID_CUTFREE_FIX_SIZE, script);
    const CStringArray lines = FileRecords();
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(ToQString(CutFreeItemOf(22, lines[0])), QString::fromUtf8("取りあえずの新規登録を修正_(2)"));
    EXPECT_NEAR(crt::atoi(CutFreeItemOf(7, lines[0])), 50, 3);
    EXPECT_TRUE(answers.shown.back().startsWith(QString::fromUtf8("用紙識別名を次のように変更しました。\n取りあえずの新規登録を修正_(2)")));
    EXPECT_TRUE(answers.shown.back().contains(QString::fromUtf8("お薦め")));
}

TEST_F(CutFreeTask, RenameKeepsThePreferredMarkAndTheValues)
{
    Register("光沢紙", 10, 20, 30, 40);
    CDravinelDoc probe;
    CStringArray lines = FileRecords();
    // This query puts the preferred mark on the given record and writes it back: the file read
    // afterwards has '5' at index 4.
    ASSERT_EQ(probe.QueryCutFreeFile(3, 4, CString(), CString(), lines[0], &lines), 1);
    const CString before = FileRecords()[0];
    ASSERT_EQ(before[4], '5');
    DialogScript script;
    // With a single registration in the file nothing needs picking; OK takes what the chooser
    // offers.
    script.Then("フチなし用紙識別名変更", [](QWidget* d) { ClickOn(d, 1); });
    script.Then("用紙識別名の変更", [](QWidget* d) {
        TypeInto(d, 1001, QString::fromUtf8("写真用紙"));
        ClickOn(d, 1);
    });
    RunCommand(ID_CUTFREE_RENAME_PAPER, script);
    const CString after = FileRecords()[0];
    EXPECT_EQ(after[4], '5') << "a renaming keeps the mark";
    // Compares indexes 5 to 57. The names from index 64 on are checked separately, because the
    // paper name there is meant to change.
    EXPECT_EQ(after.Mid(5, 53), before.Mid(5, 53)) << "values, date and offsets kept";
    EXPECT_EQ(ToQString(after.Mid(64)), ToQString(Names("標準", "写真用紙", "標準")));
    EXPECT_EQ(answers.shown.back(), QString::fromUtf8("設定が完了しました。"));
}

TEST_F(CutFreeTask, EditWithoutFileOrChangeOrChoice)
{
    // The first paint of the process may add the one-time start notice after the message.
    Run(ID_CUTFREE_FIX_POSITION);
    EXPECT_TRUE(answers.Saw("設定情報が登録されていません"));
    Register("光沢紙", 10, 20, 30, 40);
    const CString before = FileRecords()[0];
    {
        // OK on the unchanged values.
        DialogScript script;
        script.Then("フチなし印刷位置変更", [](QWidget* d) { ClickOn(d, 1); });
        script.Then(IsSizeDialog, [](QWidget* d) { ClickOn(d, 1); });
        RunCommand(ID_CUTFREE_FIX_POSITION, script);
        EXPECT_EQ(answers.shown.back(), QString::fromUtf8("設定が完了しましたが\n何も変更されていません。"));
    }
    {
        // The chooser cancelled: nothing more is said.
        answers.shown.clear();
        DialogScript script;
        script.Then("フチなしはみ出し量名称変更", [](QWidget* d) { ClickOn(d, 2); });
        RunCommand(ID_CUTFREE_RENAME_OVERFLOW, script);
        EXPECT_TRUE(answers.shown.isEmpty());
    }
    // Neither the unchanged OK nor the cancelled chooser may have rewritten the record.
    EXPECT_EQ(FileRecords()[0], before);
    EXPECT_TRUE(doc().m_strPrintSetting.IsEmpty());
}

TEST_F(CutFreeTask, CommandsWaitWhileAnotherTaskRuns)
{
    const UINT ids[] = {ID_CUTFREE_REGISTER_NEW, ID_CUTFREE_REGISTER_QUICK, ID_CUTFREE_FIX_POSITION,
                        ID_CUTFREE_FIX_SIZE, ID_CUTFREE_RENAME_QUALITY, ID_CUTFREE_RENAME_OVERFLOW,
                        ID_CUTFREE_RENAME_PAPER};
    // The first pass shows the commands enabled with no task running and no registration file, so
    // the second pass proves that the mode is what disables them.
    for (UINT id : ids)
        EXPECT_TRUE(Update(id)->isEnabled()) << id;
    pane->m_iMode = 1201;   // click placement refuses every other command
    for (UINT id : ids)
        EXPECT_FALSE(Update(id)->isEnabled()) << id;
    // Put back so that the window is torn down outside the placement mode.
    pane->m_iMode = 0;
}

// The whole registration on the spooler's PDF queue: the measurement sheet goes through the print
// dialog to the queue, and the registration made is there in the chooser.
TEST(CutFreeSpooler, RegistrationPrintsTheSheetThroughTheQueue)
{
    spooler::QueueSession run("lupokacutfree");
    if (!run.Ready())
        GTEST_SKIP() << run.WhyNotReady();
    const QString& title = run.title;
    QFile::remove(ToQString(CutFreeFilePath()));
    // Every property sheet is accepted without being shown and without changing any setting of the
    // queue.
    auto previousService = SetPrinterPropertiesService([](QWidget*) { return TRUE; });
    {
        // The inner block ends the application, its prompt and its keypad before the properties
        // service and the printer are put back.
        CDravinelApp app;
        AnsweringPrompt answers;
        ASSERT_TRUE(app.InitInstance({}));
        CDravinelView* view = app.m_pMainWnd->m_pPageView;
        app.m_pMainWnd->m_pInputView->m_iMode = 0;
        ScriptedNumberPad keypad(view->m_piKeypadStep);
        // The PDF queue prints from the paper's edge whatever is chosen: the wizard warns once
        // and the user prints on; the print dialog of the sheet does not ask again.
        answers.On("フチなし印刷になっていない可能性があります。", IDNO);
        answers.On("フチなし印刷になっていない可能性があります。", IDYES);
        DialogScript script;
        script.Then("カット不要印刷設定の登録", [](QWidget* d) {
            Pick(d, 1058, QString::fromUtf8(spooler::kTestQueue));
            TypeInto(d, 1001, QString::fromUtf8("普通紙"));
            ClickOn(d, 1);
        });
        script.Then("印刷", [view, title](QWidget* d) {
            view->m_strDocName = FromQString(title);   // names the job
            ClickOn(d, 1);
        });
        script.Then(IsSizeDialog, [&keypad](QWidget* d) {
            keypad.Answer("0.20", 1);
            // The second value is item 6, checked as 40 in the file below.
            keypad.Answer("0.40", 1);
            keypad.Answer("0", 1);
            keypad.Answer("0");
            user::Click(qobject_cast<CSaizu*>(d)->Control(1007));
            ClickOn(d, 1);
        });
        app.m_router.UpdateAction(ID_CUTFREE_REGISTER_NEW);
        ASSERT_TRUE(app.m_router.Action(ID_CUTFREE_REGISTER_NEW)->isEnabled());
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_CUTFREE_REGISTER_NEW)));
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(answers.Saw("次のように登録しました。"));
        EXPECT_EQ(answers.Count("フチなし印刷になっていない可能性があります。"), 1);

        // The chooser offers it.
        CString chosen;
        // A second script opens the chooser just to read its printer list, then cancels, so the
        // registration stays as it was written. One printer is expected because the file was
        // removed at the start.
        DialogScript choose;
        choose.Then("フチなし印刷位置変更", [&chosen](QWidget* d) {
            auto* printers = qobject_cast<QListWidget*>(ById(d, 1066));
            ASSERT_TRUE(printers);
            ASSERT_EQ(printers->count(), 1);
            chosen = FromQString(printers->item(0)->text());
            ClickOn(d, 2);
        });
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_CUTFREE_FIX_POSITION)));
        EXPECT_EQ(chosen, CString(spooler::kTestQueue));
        app.m_pMainWnd->close();
    }
    SetPrinterPropertiesService(previousService);
    run.RestorePrinter();
    const CStringArray lines = FileRecords();
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(CutFreeItemOf(20, lines[0]), CString(spooler::kTestQueue));
    EXPECT_NEAR(crt::atoi(CutFreeItemOf(6, lines[0])), 40, 3);
    // Removed before the wait for the PDF, so the early return below leaves no registration
    // behind.
    QFile::remove(ToQString(CutFreeFilePath()));

    const QString pdf = run.WaitForOnePdf();
    if (pdf.isEmpty())
        return;
    EXPECT_EQ(pdfreadback::PdfPages(pdf), 1) << "an Ａ４ sheet is one page";
    // The red ④-Ｂ diagonal crosses the top edge at W/2 + 60 mm: red ink near there.
    QTemporaryDir dir;
    const QImage page = pdfreadback::PdfPageImage(dir, pdf, 1, 150, QStringLiteral("sheet"));
    ASSERT_FALSE(page.isNull());
    // Pixels per millimetre at 150 dpi, about 5.9.
    const double px = 150 / 25.4;
    bool red = false;
    // Half of 210 mm is 105, so the diagonal is expected at 165 mm. The search covers 6 mm to
    // either side, 159 to 171 mm or columns 938 to 1009, and the top 6 mm, rows 0 to 35.
    for (int x = int((105 + 54) * px); x <= int((105 + 66) * px) && !red; ++x)
        for (int y = 0; y <= int(6 * px) && !red; ++y) {
            const QColor c = page.pixelColor(x, y);
            // Red has to lead both other channels by more than 80, which rules out white paper,
            // black lines and grey smoothing at their edges.
            red = c.red() > c.green() + 80 && c.red() > c.blue() + 80;
        }
    EXPECT_TRUE(red) << "the length diagonal at the top edge";
}

} // namespace
