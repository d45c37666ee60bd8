// The print dialog's printer side. Printer queries that fail while it is open (a printer gone
// between the list and the choice, no printer at all, a driver that lists no papers) each say
// what the program says, and the dialog still answers OK and Cancel with nothing half applied;
// its プロパティ button hands the driver the copies and leaves the record range to OK. A queue of
// the spooler that accepts no jobs says why, and nothing is printed; a stopped one says that the
// print will wait, and the job waits there. A spooler started after the program is listed.
#include "view/MainWindowFixture.h"

#include "document/DravinelDoc.h"
#include "platform/core/Prompt.h"
#include "platform/gui/PrintSystemServer.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "print/dialogs/PrinterProperties.h"
#include "resources/CommandIds.h"
#include "support/ControlById.h"
#include "support/SpoolerJobs.h"
#include "support/UnreachableControls.h"
#include "support/UserInput.h"
#include "support/UserCommands.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {


QWidget* ById(QDialog* dlg, int id) { return ControlById(dlg, id); }
QComboBox* ComboOf(QDialog* dlg, int id) { return qobject_cast<QComboBox*>(ById(dlg, id)); }

using Printers = std::vector<FakePrinterBackend::Printer>;

class PrinterFailureTask : public MainWindowFixture {
protected:
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        if (previous)
            SetPrinterBackend(std::move(previous));
    }
    // Installs a fake with these printers, the first one (if any) current.
    void Install(const Printers& printers)
    {
        auto fake = std::make_unique<FakePrinterBackend>(printers);
        if (!printers.empty())
            fake->SelectPrinter(printers.front().name);
        auto old = SetPrinterBackend(std::move(fake));
        if (!previous)
            previous = std::move(old);
    }
    FakePrinterBackend& Fake() { return static_cast<FakePrinterBackend&>(ThePrinter()); }
    // Opens the print dialog through its command and runs `answer` on it.
    void Print(std::function<void(QDialog*)> answer)
    {
        user::WhenModal([answer](QWidget* modal) {
            auto* dlg = qobject_cast<QDialog*>(modal);
            ASSERT_TRUE(dlg);
            answer(dlg);
        });
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_PRINT)));
    }
    void A4Page()
    {
        app.m_doc.m_iPaperCode = 9;
        app.m_doc.m_iPaperWidth = 4961;
        app.m_doc.m_iPaperLength = 7016;
        AddText(RECT{100, 100, 1000, 600}, "x");
    }
    std::unique_ptr<PrinterBackend> previous;
};

// A printer that disappears after the dialog listed it: choosing it says so, the list shows the
// printer that stays, and OK prints there and records that one, never the gone one.
TEST_F(PrinterFailureTask, PrinterGoneBetweenListAndChoice)
{
    A4Page();
    for (int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "OK" : "Cancel");
        Install({{"Office", FakePrinterBackend::StandardPapers(), 0, 300},
                 {"Photo", FakePrinterBackend::StandardPapers(), 0, 300}});
        view->m_strPrinterChoice = "1";
        FakePrinterBackend* left = nullptr;
        Print([&](QDialog* dlg) {
            if (user::Covered(dlg, {1065, 1067}))
                return;
            // Photo goes away behind the dialog's back.
            auto fake = std::make_unique<FakePrinterBackend>(Printers{{"Office", FakePrinterBackend::StandardPapers(), 0, 300}});
            fake->SelectPrinter("Office");
            left = fake.get();
            auto listed = SetPrinterBackend(std::move(fake));
            QComboBox* printers = ComboOf(dlg, 1065);
            ASSERT_TRUE(printers);
            const int photo = printers->findText(QStringLiteral("Photo"));
            ASSERT_GE(photo, 0);
            user::Choose(printers, photo);
            EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("ファイルで指定されているプリンタ\nPhoto")));
            EXPECT_EQ(printers->currentText(), QStringLiteral("Office"));
            EXPECT_EQ(printers->findText(QStringLiteral("Photo")), -1);
            EXPECT_GT(ComboOf(dlg, 1066)->count(), 1) << "the papers of the printer that stays";
            user::Click(ById(dlg, 1067));   // keep the printer with the document
            user::Click(ById(dlg, button));
        });
        FAIL_IF_COVERED();
        ASSERT_TRUE(left);
        EXPECT_EQ(ThePrinter().Settings().printerName, CString("Office"));
        EXPECT_EQ(view->m_strPrinterChoice.Find("Photo"), -1);
        EXPECT_EQ(left->JobsStarted(), button == 1 ? 1 : 0);
    }
}

// A driver without papers, and no printer at all: the paper list offers only the properties
// entry and Cancel and OK still answer; OK prints on the bare driver and, without a printer,
// says there is none and prints nothing. The document is left as it was.
TEST_F(PrinterFailureTask, NoPapersAndNoPrinter)
{
    struct Case {
        const char* name;
        Printers printers;
        int jobs;              // jobs started by OK
        const char* says;      // what OK says, "" nothing
    };
    const Case cases[] = {
        {"driver without papers", {{"Bare", {}, 0, 300}}, 1, ""},
        {"no printer", {}, 0, "プリンタが見つかりません。"},
    };
    A4Page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install(c.printers);
        const int undo = app.m_doc.m_saUndo.GetSize();
        for (int button : {2, 1}) {
            prompt.Clear();
            Print([&](QDialog* dlg) {
                EXPECT_EQ(ComboOf(dlg, 1066)->count(), 1);
                EXPECT_EQ(ComboOf(dlg, 1065)->count(), int(c.printers.size()));
                user::Click(ById(dlg, button));
                EXPECT_FALSE(dlg->isVisible());
            });
            if (button == 1 && *c.says) {
                EXPECT_TRUE(prompt.Messages().join("|").contains(QString::fromUtf8(c.says)));
            }
        }
        EXPECT_EQ(Fake().JobsStarted(), c.jobs);
        EXPECT_EQ(app.m_doc.m_iPaperCode, 9);
        EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), undo);
    }
}

// A document whose stored printer is gone: the dialog opens with the message and the printer
// that stays, and OK prints there.
TEST_F(PrinterFailureTask, DocumentsPrinterGoneWhenTheDialogOpens)
{
    Install({{"Office", FakePrinterBackend::StandardPapers(), 0, 300}});
    A4Page();
    view->m_strPrinterChoice = "9Gone";
    prompt.Clear();
    Print([&](QDialog* dlg) {
        EXPECT_TRUE(prompt.Messages().join("|").contains(QString::fromUtf8("ファイルで指定されているプリンタ\nGone")));
        EXPECT_EQ(ComboOf(dlg, 1065)->currentText(), QStringLiteral("Office"));
        user::Click(ById(dlg, 1));
        EXPECT_FALSE(dlg->isVisible());
    });
    EXPECT_EQ(Fake().JobsStarted(), 1);
    EXPECT_EQ(ThePrinter().Settings().printerName, CString("Office"));
}

// A driver that lacks the document's paper: the dialog says so beside the paper list, and OK
// still prints (on the paper the printer fell back to) without touching the document.
TEST_F(PrinterFailureTask, DocumentsPaperNotOnThePrinter)
{
    Install({{"Letters", {PrinterPaper{DMPAPER_LETTER, "Letter", 2159, 2794}}, 0, 300}});
    A4Page();
    prompt.Clear();
    Print([&](QDialog* dlg) {
        EXPECT_EQ(qobject_cast<QLabel*>(ById(dlg, 1109))->text(), QString::fromUtf8("指定用紙に設定できません"));
        user::Click(ById(dlg, 1));
        EXPECT_FALSE(dlg->isVisible());
    });
    EXPECT_EQ(Fake().JobsStarted(), 1);
    EXPECT_EQ(app.m_doc.m_iPaperCode, 9);
    EXPECT_EQ(app.m_doc.m_iPaperWidth, 4961);
}

// Reverse order with the properties sheet opened in between: Cancel leaves the page view's
// record range as it was; OK runs it from the last record to the first.
TEST_F(PrinterFailureTask, PropertiesWithReverseOrderLeaveTheRangeToOk)
{
    Install({{"Office", FakePrinterBackend::StandardPapers(), 0, 300}});
    int properties = 0;
    auto previousService = SetPrinterPropertiesService([&properties](QWidget*) {
        ++properties;
        return TRUE;
    });
    MergeRecords(5);
    AddText(RECT{100, 100, 1000, 600}, "x");
    for (int button : {2, 1}) {
        SCOPED_TRACE(button == 1 ? "OK" : "Cancel");
        view->m_nMergeRecord = 1;
        view->m_nMergeLastRecord = 5;
        int first = -1, last = -1;
        Print([&](QDialog* dlg) {
            if (user::Covered(dlg, {1022, 1000}))
                return;
            user::Click(ById(dlg, 1022));   // 逆順印刷
            user::Click(ById(dlg, 1000));   // プロパティ
            user::Click(ById(dlg, button));
            first = view->m_nMergeRecord;
            last = view->m_nMergeLastRecord;
        });
        FAIL_IF_COVERED();
        EXPECT_EQ(first, button == 1 ? 5 : 1);
        EXPECT_EQ(last, button == 1 ? 1 : 5);
    }
    EXPECT_EQ(properties, 2);
    SetPrinterPropertiesService(previousService);
}

// The spooler's queue that accepts no jobs, chosen in the print dialog: OK says which printer
// refused the print and the reason the spooler gives, nothing reaches a queue, and the document
// and the print state are as they were.
TEST_F(PrinterFailureTask, QueueThatAcceptsNoJobsSaysWhy)
{
    auto real = std::make_unique<QtPrinterBackend>();
    if (!real->HasPrinter() || !real->SelectPrinter(spooler::kTestQueue))
        GTEST_SKIP() << "the test print queue is not set up";
    if (!QtPrinterBackend().SelectPrinter(spooler::kRefusingQueue))
        GTEST_SKIP() << "the spooler has no queue that refuses jobs";
    previous = SetPrinterBackend(std::move(real));
    A4Page();
    const QString title = QStringLiteral("lupokarefused%1").arg(QCoreApplication::applicationPid());
    view->m_strDocName = FromQString(title);
    const QString refusing = QString::fromUtf8(spooler::kRefusingQueue);
    const int undo = app.m_doc.m_saUndo.GetSize();
    prompt.Clear();
    Print([&](QDialog* dlg) {
        if (user::Covered(dlg, {1065, 1}))
            return;
        QComboBox* printers = ComboOf(dlg, 1065);
        const int at = printers->findText(refusing);
        ASSERT_GE(at, 0);
        user::Choose(printers, at);
        EXPECT_EQ(ThePrinter().Settings().printerName, FromQString(refusing));
        user::Click(ById(dlg, 1));
        EXPECT_FALSE(dlg->isVisible());
    });
    FAIL_IF_COVERED();
    const QString said = prompt.Messages().join("|");
    EXPECT_TRUE(said.contains(QString::fromUtf8("プリンタ\n") + refusing + QString::fromUtf8("\n　　　は印刷を受け付けませんでした。")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf8(spooler::kRefusalReason))) << said.toStdString();
    EXPECT_FALSE(said.contains(QString::fromUtf8("印刷できませんでした。")));
    for (const QString& queue : {refusing, QString::fromUtf8(spooler::kTestQueue)})
        for (const spooler::Job& job : spooler::Jobs(queue))
            EXPECT_NE(job.title, title) << queue.toStdString();
    EXPECT_EQ(app.m_doc.m_iPaperCode, 9);
    EXPECT_EQ(app.m_doc.m_paFrames.GetSize(), 1);
    EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), undo);
    EXPECT_EQ(view->m_nStartPosition, 1);
    EXPECT_EQ(view->m_nMergeLastRecord, 0);
}

// Answers the questions with OK and Cancel with `answer` (other boxes as the fixture's prompt
// does); every box still reaches the fixture's prompt, which records it.
class StopAnswer : public IPrompt {
public:
    explicit StopAnswer(int answer) : m_next(GetPrompt()), m_answer(answer) { SetPrompt(this); }
    ~StopAnswer() override { SetPrompt(m_next); }
    int Show(const CString& text, UINT nType, const CString& caption) override
    {
        const int shown = m_next->Show(text, nType, caption);
        if ((nType & 0xF) != MB_OKCANCEL)
            return shown;
        questions << ToQString(text);
        return m_answer;
    }
    QStringList questions;

private:
    IPrompt* m_next;
    int m_answer;
};

// The spooler's stopped queue, chosen in the print dialog: OK asks first, saying which printer is
// stopped, the spooler's reason, and that the print waits until the printer is resumed. Cancel
// there sends nothing and ends the run; OK sends the job, which waits in the queue and comes out
// once the queue is resumed.
TEST_F(PrinterFailureTask, StoppedQueueSaysTheJobWillWait)
{
    auto real = std::make_unique<QtPrinterBackend>();
    if (!real->HasPrinter() || !real->SelectPrinter(spooler::kTestQueue))
        GTEST_SKIP() << "the test print queue is not set up";
    if (!QtPrinterBackend().SelectPrinter(spooler::kStoppedQueue))
        GTEST_SKIP() << "the spooler has no stopped queue";
    const QString stopped = QString::fromUtf8(spooler::kStoppedQueue);
    const QString cannotPrint = spooler::QueueCannotPrint(QString::fromUtf8(spooler::kTestQueue));
    previous = SetPrinterBackend(std::move(real));
    A4Page();
    const QString title = QStringLiteral("lupokastopped%1").arg(QCoreApplication::applicationPid());
    view->m_strDocName = FromQString(title);
    // Whatever happens here, the test's jobs go at once (a stopped queue never finishes them)
    // and the queue is stopped again for the tests after this one.
    struct Cleanup {
        QString queue, title, folder;
        ~Cleanup()
        {
            spooler::RemoveJobsTitled(queue, title, title, folder, 0);
            spooler::SetQueueStopped(queue, true, QString::fromUtf8(spooler::kStopReason));
        }
    } cleanup{stopped, title, spooler::OutputFolder(stopped)};
    const QString asked = QString::fromUtf8("プリンタ\n") + stopped
                          + QString::fromUtf8("\n　　　は停止しています。\n\n印刷はプリンタが再開されるまで待機します。");
    auto titled = [&] {
        int n = 0;
        for (const spooler::Job& job : spooler::Jobs(stopped))
            n += job.title == title;
        return n;
    };
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        prompt.Clear();
        StopAnswer stopAnswer(answer);
        Print([&](QDialog* dlg) {
            if (user::Covered(dlg, {1065, 1}))
                return;
            QComboBox* printers = ComboOf(dlg, 1065);
            const int at = printers->findText(stopped);
            ASSERT_GE(at, 0);
            user::Choose(printers, at);
            user::Click(ById(dlg, 1));
            EXPECT_FALSE(dlg->isVisible());
        });
        FAIL_IF_COVERED();
        const QString said = prompt.Messages().join("|");
        EXPECT_EQ(stopAnswer.questions.size(), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(asked)) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(spooler::kStopReason))) << said.toStdString();
        EXPECT_FALSE(said.contains(QString::fromUtf8("印刷できませんでした。")));
        EXPECT_FALSE(said.contains(QString::fromUtf8("は印刷を受け付けませんでした。")));
        EXPECT_EQ(view->m_nStartPosition, 1) << "the run ended";
        EXPECT_EQ(titled(), answer == IDOK ? 1 : 0);
    }
    // The job waits in the stopped queue.
    for (const spooler::Job& job : spooler::Jobs(stopped)) {
        if (job.title == title) {
            EXPECT_FALSE(job.finished);
        }
    }
    EXPECT_TRUE(spooler::OutputFiles(stopped, title).isEmpty());
    if (!cannotPrint.isEmpty())
        GTEST_SKIP() << "the queue cannot print: " << cannotPrint.toStdString();
    ASSERT_TRUE(spooler::SetQueueStopped(stopped, false));
    const spooler::Printed printed = spooler::WaitForPrinted(stopped, title, title);
    ASSERT_FALSE(printed.timedOut);
    EXPECT_EQ(printed.files.size(), 1);
    // The spooler may have let the job's history go before the look; its file stands for it.
    EXPECT_LE(printed.jobs.size(), 1u);
    for (const spooler::Job& job : printed.jobs)
        EXPECT_TRUE(job.completed);
}

// The items of every list of a window, joined by ",".
QString ListedIn(QWidget* window)
{
    QStringList items;
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    return items.join(QLatin1Char(','));
}

// The program started while its print system named no spooler that runs; then a spooler starts
// and the print system's client settings name it. The print dialog and the printer setup each
// list its printers when they open again, and the print dialog prints on one of them.
TEST_F(PrinterFailureTask, PrintersOfASpoolerStartedAfterTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The spooler's user reaches the spooler's folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    const QString state = dir.filePath(QStringLiteral("spooler"));
    const QString clientConf = QDir::homePath() + QStringLiteral("/.cups/client.conf");
    const QByteArray server = qgetenv("CUPS_SERVER");
    struct Restore {
        QString state, clientConf;
        QByteArray server;
        ~Restore()
        {
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral(PRINT_SPOOLER_SCRIPT), QStringLiteral("--stop"), state});
            QFile::remove(clientConf);
            if (server.isEmpty())
                qunsetenv("CUPS_SERVER");
            else
                qputenv("CUPS_SERVER", server);
            ForgetPrintSystemServer();
        }
    } restore{state, clientConf, server};
    // No spooler named: the print system falls back on one on this machine, which runs none.
    qunsetenv("CUPS_SERVER");
    ForgetPrintSystemServer();
    auto none = std::make_unique<QtPrinterBackend>();
    const bool noneAtStart = !none->HasPrinter();
    previous = SetPrinterBackend(std::move(none));
    A4Page();
    const auto openAndCancel = [&](unsigned command, QString* listed) {
        user::WhenModal([&](QWidget* modal) {
            *listed = ListedIn(modal);
            if (auto* dlg = qobject_cast<QDialog*>(modal)) {
                QWidget* cancel = ById(dlg, 2);
                if (!cancel)
                    if (auto* buttons = dlg->findChild<QDialogButtonBox*>())
                        cancel = buttons->button(QDialogButtonBox::Cancel);
                ASSERT_TRUE(cancel);
                user::Click(cancel);
            }
        });
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(command)));
    };
    QString before;
    openAndCancel(ID_FILE_PRINT, &before);
    EXPECT_FALSE(before.contains(QStringLiteral("lupoka-late")));

    // The spooler starts, with a queue of its own, and the client settings name it.
    QProcess start;
    start.start(QStringLiteral("bash"), {QStringLiteral(PRINT_SPOOLER_SCRIPT), dir.filePath(QStringLiteral("pdf")), state});
    ASSERT_TRUE(start.waitForFinished(testwait::DeadlineMs(120000)));
    const QString socket = QString::fromUtf8(start.readAllStandardOutput()).trimmed();
    if (socket.isEmpty())
        GTEST_SKIP() << "no spooler could be started here";
    QProcess add;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket);
    add.setProcessEnvironment(env);
    add.start(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("lupoka-late"), QStringLiteral("-E"),
                                          QStringLiteral("-v"), QStringLiteral("file:/dev/null")});
    ASSERT_TRUE(add.waitForFinished(testwait::DeadlineMs(120000)));
    ASSERT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(clientConf).path()));
    QFile conf(clientConf);
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("ServerName " + socket.toUtf8() + "\n");
    conf.close();

    for (unsigned command : {ID_FILE_PRINT_SETUP, ID_FILE_PRINT}) {
        SCOPED_TRACE(command == ID_FILE_PRINT ? "印刷" : "プリンタの設定");
        QString listed;
        openAndCancel(command, &listed);
        for (const char* queue : {"lupoka-late", spooler::kTestQueue})
            EXPECT_TRUE(listed.split(QLatin1Char(',')).contains(QString::fromUtf8(queue))) << listed.toStdString();
    }
    // A program that had no printer has one now: the print dialog shows it, and OK prints there.
    if (noneAtStart) {
        ASSERT_TRUE(ThePrinter().HasPrinter());
        prompt.Clear();
        Print([&](QDialog* dlg) {
            EXPECT_EQ(ComboOf(dlg, 1065)->currentText(), ToQString(ThePrinter().Settings().printerName));
            user::Click(ById(dlg, 1));
        });
        EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Messages().join("|").toStdString();
    }
}

} // namespace
