// The user-level input kit: it refuses a control a user could not reach (hidden, covered, cut off,
// outside its window, behind a modal dialog, disabled) and sends nothing then; on a plain control
// the input arrives where Qt would put a real user's.
#include "support/ActiveWindow.h"
#include "support/DialogScript.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The failures reported while it lives, caught instead of failing the test: a test of a wait
// that runs out waits for its failure to come, then looks at it.
class CaughtFailures {
public:
    bool Has(const std::string& text) const
    {
        for (int i = 0; i < m_results.size(); ++i)
            if (m_results.GetTestPartResult(i).nonfatally_failed()
                && std::string(m_results.GetTestPartResult(i).message()).find(text) != std::string::npos)
                return true;
        return false;
    }
    int Count() const { return m_results.size(); }

private:
    ::testing::TestPartResultArray m_results;
    ::testing::ScopedFakeTestPartResultReporter m_reporter{
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &m_results};
};

std::string NoDialogWithin(int waitMs)
{
    return "no dialog opened within " + std::to_string(testwait::DeadlineMs(waitMs)) + " ms";
}

// Records the mouse events it gets, in its own coordinates.
class MousePad : public QWidget {
public:
    using QWidget::QWidget;
    QStringList seen;

protected:
    void mousePressEvent(QMouseEvent* e) override { Note("press", e); }
    void mouseMoveEvent(QMouseEvent* e) override { Note("move", e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Note("release", e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Note("double", e); }

private:
    void Note(const char* what, QMouseEvent* e)
    {
        seen << QStringLiteral("%1 %2,%3").arg(what).arg(e->position().toPoint().x()).arg(e->position().toPoint().y());
    }
};

class KitWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setWindowTitle("kit");
        window->resize(320, 240);
        plain = Button("plain", 10, 10);
    }
    void Show()
    {
        window->show();
        ASSERT_TRUE(testwait::WindowExposed(window.get()));
        MakeActive(window.get());
    }
    QPushButton* Button(const char* name, int x, int y, QWidget* parent = nullptr)
    {
        auto* b = new QPushButton(QString::fromLatin1(name), parent ? parent : window.get());
        b->setObjectName(name);
        b->setGeometry(x, y, 80, 24);
        return b;
    }
    static int Clicks(QPushButton* b) { return b->property("clicks").toInt(); }
    static void Count(QPushButton* b)
    {
        QObject::connect(b, &QPushButton::clicked, b, [b] { b->setProperty("clicks", Clicks(b) + 1); });
    }

    std::unique_ptr<QWidget> window;
    QPushButton* plain = nullptr;
};

TEST_F(KitWindow, RefusesWhatAUserCannotReachAndSendsNothing)
{
    QPushButton* hidden = Button("hidden", 100, 10);
    hidden->hide();
    auto* box = new QWidget(window.get());
    box->setGeometry(10, 50, 100, 30);
    QPushButton* inHidden = Button("inHidden", 0, 0, box);
    box->hide();
    auto* strip = new QWidget(window.get());
    strip->setGeometry(10, 90, 100, 30);
    QPushButton* cut = Button("cut", 70, 0, strip);      // its centre lies past the strip's edge
    QPushButton* outside = Button("outside", 290, 200);  // its centre lies past the window's edge
    QPushButton* covered = Button("covered", 10, 130);
    auto* cover = new QWidget(window.get());
    cover->setObjectName("cover");
    cover->setGeometry(0, 125, 200, 40);
    QPushButton* disabled = Button("disabled", 100, 170);
    disabled->setEnabled(false);
    for (QPushButton* b : {hidden, inHidden, cut, outside, covered, disabled})
        Count(b);
    Show();

    struct Case {
        QPushButton* button;
        const char* message;
    } cases[] = {
        {hidden, "QPushButton \"hidden\""},
        {hidden, "it is hidden"},
        {inHidden, "it lies in hidden QWidget"},
        {cut, "is cut off by QWidget"},
        {outside, "is cut off by QWidget in"},   // (the window is the parent that cuts it)
        {covered, "QWidget \"cover\""},
        {covered, "lies over it"},
        {disabled, "it is disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_NONFATAL_FAILURE(user::Click(c.button), c.message);
        EXPECT_FALSE(user::Reachable(c.button));
    }
    for (QPushButton* b : {hidden, inHidden, cut, outside, covered, disabled})
        EXPECT_EQ(Clicks(b), 0) << b->objectName().toStdString();
    EXPECT_NONFATAL_FAILURE(user::Click(nullptr), "not there");
    EXPECT_NONFATAL_FAILURE(user::Click(plain, QPoint(100, 5)), "outside its 80×24");

    // The covered button's uncovered strip is still reachable.
    covered->setGeometry(10, 165, 80, 24);
    cover->setGeometry(0, 125, 200, 50);
    EXPECT_TRUE(user::Click(covered, QPoint(40, 20)));
    EXPECT_EQ(Clicks(covered), 1);

    // A click a test expects to do nothing: refused while the control is enabled.
    EXPECT_TRUE(user::ClickDisabled(disabled));
    EXPECT_EQ(Clicks(disabled), 0);
    EXPECT_NONFATAL_FAILURE(user::ClickDisabled(plain), "expected to be disabled");
}

TEST_F(KitWindow, ClickGoesToWhatLiesUnderThePoint)
{
    Count(plain);
    auto* pad = new MousePad(window.get());
    pad->setGeometry(100, 40, 200, 150);
    QPushButton* onPad = Button("onPad", 20, 20, pad);
    Count(onPad);
    Show();

    EXPECT_TRUE(user::Click(plain));
    EXPECT_EQ(Clicks(plain), 1);
    // Aimed at the pad where its own child lies: the child gets it, as a real click.
    EXPECT_TRUE(user::Click(pad, QPoint(30, 30)));
    EXPECT_EQ(Clicks(onPad), 1);
    EXPECT_EQ(pad->seen.join(';').toStdString(), "");

    EXPECT_TRUE(user::DoubleClick(pad, QPoint(150, 100)));
    EXPECT_EQ(pad->seen.join(';').toStdString(), "press 150,100;release 150,100;double 150,100;release 150,100");
    pad->seen.clear();
    EXPECT_TRUE(user::Drag(pad, QPoint(150, 100), QPoint(210, 160), Qt::NoModifier, 2));
    EXPECT_EQ(pad->seen.join(';').toStdString(), "press 150,100;move 180,130;move 210,160;release 210,160")
        << "moves past the pad's edge still reach it while the button is down";
}

TEST_F(KitWindow, ModalDialogBlocksTheWindowBehindIt)
{
    Count(plain);
    Show();
    QDialog dlg(window.get());
    dlg.resize(120, 80);
    QPushButton* ok = Button("ok", 10, 10, &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    bool answered = false;
    auto* field = new QLineEdit(&dlg);
    field->setGeometry(10, 40, 100, 24);
    field->setFocus();
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_NONFATAL_FAILURE(user::Click(plain), "modal QDialog");
        // Keys go to the open dialog, whichever window the platform last made active.
        EXPECT_TRUE(user::TypeKeys(QString::fromUtf8("aあ")));
        EXPECT_EQ(field->text(), QString::fromUtf8("aあ"));
        answered = user::Click(ok);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Clicks(plain), 0);
}

// A click whose handler runs a dialog: the answer acts in the new dialog, not in the one that
// was already up, before the click returns; with no dialog coming the wait fails.
TEST_F(KitWindow, AnswersTheDialogAClickOpens)
{
    Show();
    QDialog outer(window.get());
    outer.setWindowTitle("outer");
    outer.resize(200, 100);
    QPushButton* more = Button("more", 10, 10, &outer);
    QPushButton* closeOuter = Button("closeOuter", 100, 10, &outer);
    QObject::connect(closeOuter, &QPushButton::clicked, &outer, &QDialog::accept);
    QStringList seen;
    int inner = -1;
    QObject::connect(more, &QPushButton::clicked, &outer, [&] {
        QDialog dlg(&outer);
        dlg.setWindowTitle("inner");
        dlg.resize(120, 80);
        QPushButton* ok = Button("ok", 10, 10, &dlg);
        QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
        inner = dlg.exec();
        seen << "inner closed";
    });
    QTimer::singleShot(0, &outer, [&] {
        user::WhenModal([&](QWidget* dlg) {
            seen << dlg->windowTitle();
            EXPECT_NONFATAL_FAILURE(user::Click(closeOuter), "modal QDialog 「inner」");
            user::Click(dlg->findChild<QPushButton*>("ok"));
        });
        // The dialog already up must not be taken for the one to come: the script looks at it
        // (no other script lives here) before the click opens the next.
        const unsigned long long polls = DialogScript::Polls();
        EXPECT_TRUE(testwait::WaitUntil([&] { return DialogScript::Polls() >= polls + 2; }));
        user::Click(more);
        seen << "click returned";
        user::Click(closeOuter);
    });
    EXPECT_EQ(outer.exec(), QDialog::Accepted);
    EXPECT_EQ(inner, QDialog::Accepted);
    EXPECT_EQ(seen.join(';').toStdString(), "inner;inner closed;click returned");

    // A wait with no dialog coming fails, once.
    testwait::ExactLimits exact;
    bool failed = false;
    int failures = 0;
    {
        CaughtFailures caught;
        user::WhenModal([](QWidget*) {}, 50);
        failed = testwait::WaitUntil([&] { return caught.Has(NoDialogWithin(50)); });
        failures = caught.Count();
    }
    EXPECT_TRUE(failed) << NoDialogWithin(50);
    EXPECT_EQ(failures, 1);
}

// An answer for a dialog of one kind leaves the others to their own answers, and a dialog of
// its class is found by the class alone.
TEST_F(KitWindow, AnswersOnlyTheDialogItsMatchTakes)
{
    Show();
    QStringList seen;
    auto run = [&](const char* title) {
        QDialog dlg(window.get());
        dlg.setWindowTitle(title);
        dlg.resize(120, 80);
        QPushButton* ok = Button("ok", 10, 10, &dlg);
        QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
        return dlg.exec();
    };
    user::WhenModal([](QWidget* dlg) { return dlg->windowTitle() == "second"; },
                    [&](QWidget* dlg) {
                        seen << "second by its title";
                        user::Click(dlg->findChild<QPushButton*>("ok"));
                    });
    user::WhenModal([&](QWidget* dlg) {
        seen << dlg->windowTitle();
        user::Click(dlg->findChild<QPushButton*>("ok"));
    });
    EXPECT_EQ(run("first"), QDialog::Accepted);
    EXPECT_EQ(run("second"), QDialog::Accepted);
    EXPECT_EQ(seen.join(';').toStdString(), "first;second by its title");

    user::WhenModal<QMessageBox>([&](QMessageBox& box) {
        seen << "the message box";
        user::Click(box.button(QMessageBox::Ok));
    });
    user::WhenModal([&](QWidget* dlg) {
        seen << dlg->windowTitle();
        user::Click(dlg->findChild<QPushButton*>("ok"));
    });
    EXPECT_EQ(run("plain"), QDialog::Accepted);
    QMessageBox box(QMessageBox::Information, "box", "text", QMessageBox::Ok, window.get());
    EXPECT_EQ(box.exec(), QMessageBox::Ok);
    EXPECT_EQ(seen.join(';').toStdString(), "first;second by its title;plain;the message box");
}

// The program is held up before its dialog shows (a printer asked for its settings) for longer
// than the wait: the wait counts from when it takes events again, and the dialog is answered.
// A dialog that comes up seconds after the program took events again, as on a loaded machine,
// is answered within the kit's own wait, whatever the caller asked for. One that opens only
// after the wait has failed is answered too, so the test ends.
TEST_F(KitWindow, AnswersADialogThatShowsAfterTheProgramWasHeldUp)
{
    Show();
    const struct {
        const char* what;
        int waitMs;
        bool exact;     // the wait keeps its limit (else it is the kit's deadline)
        bool held;      // the program takes no event for longer than the wait
        int laterMs;    // then runs events this long before the dialog shows (-1: until the
                        // wait has failed)
        bool fails;
    } cases[] = {
        {"held longer than the wait before any event", 1000, true, true, 0, false},
        {"up six seconds after the command asked for five", 5000, false, false, 6000, false},
        {"shown after the wait", 100, true, false, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int result = -1;
        bool failedFirst = false, failed = false;
        int failures = 0;
        {
            std::unique_ptr<testwait::ExactLimits> exact;
            if (c.exact)
                exact = std::make_unique<testwait::ExactLimits>();
            const std::string noDialog = NoDialogWithin(c.waitMs);
            // Nothing is checked while it lives: a check's own failure would be caught too.
            CaughtFailures caught;
            user::WhenModal([](QWidget* dlg) { user::Click(dlg->findChild<QPushButton*>("ok")); }, c.waitMs);
            if (c.held)
                QThread::msleep(testwait::DeadlineMs(c.waitMs) + 200);
            if (c.laterMs < 0)
                failedFirst = testwait::WaitUntil([&] { return caught.Has(noDialog); });
            QElapsedTimer later;
            later.start();
            testwait::WaitUntil([&] { return later.elapsed() >= c.laterMs; });
            QDialog dlg(window.get());
            dlg.setWindowTitle("late");
            dlg.resize(120, 80);
            QPushButton* ok = Button("ok", 10, 10, &dlg);
            QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
            result = dlg.exec();
            failed = caught.Has(noDialog);
            failures = caught.Count();
        }
        EXPECT_EQ(failedFirst, c.fails);
        EXPECT_EQ(failed, c.fails);
        EXPECT_EQ(failures, c.fails ? 1 : 0);
        EXPECT_EQ(result, QDialog::Accepted);
    }
}

TEST_F(KitWindow, ControlsAreWorkedOnTheirOwnParts)
{
    auto* spin = new QSpinBox(window.get());
    spin->setGeometry(10, 40, 80, 24);
    spin->setRange(0, 99);
    spin->setValue(5);
    auto* check = new QCheckBox("check", window.get());
    check->setGeometry(10, 70, 150, 24);
    auto* narrow = new QCheckBox(QString::fromUtf8("とても長いキャプションの欄"), window.get());
    narrow->setGeometry(10, 95, 40, 24);
    auto* combo = new QComboBox(window.get());
    combo->setGeometry(10, 125, 120, 24);
    for (int i = 0; i < 60; ++i)
        combo->addItem(QStringLiteral("row %1").arg(i));
    auto* tabs = new QTabWidget(window.get());
    tabs->setGeometry(150, 10, 160, 100);
    tabs->addTab(new QWidget, "one");
    tabs->addTab(new QWidget, "two");
    Show();

    EXPECT_TRUE(user::ClickSpinArrow(spin, true, 2));
    EXPECT_TRUE(user::ClickSpinArrow(spin, false));
    EXPECT_EQ(spin->value(), 6);
    EXPECT_TRUE(user::ClickBox(check));
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(user::ClickCaption(check));
    EXPECT_FALSE(check->isChecked());
    EXPECT_NONFATAL_FAILURE(user::ClickCaption(narrow), "its caption needs");
    EXPECT_TRUE(user::Choose(combo, 57)) << "far down: the pop-up list is wheeled there";
    EXPECT_EQ(combo->currentIndex(), 57);
    EXPECT_TRUE(user::Choose(combo, QStringLiteral("row 2")));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_NONFATAL_FAILURE(user::Choose(combo, QStringLiteral("row 99")), "no row 「row 99」");
    EXPECT_TRUE(user::ClickTab(tabs, 1));
    EXPECT_EQ(tabs->currentIndex(), 1);

    combo->hide();
    EXPECT_NONFATAL_FAILURE(user::Choose(combo, 3), "it is hidden");
    EXPECT_EQ(combo->currentIndex(), 2);
}

TEST_F(KitWindow, ScrollBarsStepByTheirArrowsAndFollowTheThumb)
{
    auto* bar = new QScrollBar(Qt::Vertical, window.get());
    bar->setGeometry(290, 10, 20, 200);
    bar->setRange(0, 1000);
    bar->setSingleStep(7);
    bar->setPageStep(100);
    auto* across = new QScrollBar(Qt::Horizontal, window.get());
    across->setGeometry(10, 215, 260, 20);
    across->setRange(0, 50);
    Show();
    EXPECT_TRUE(user::ClickScrollArrow(bar, true, 3));
    EXPECT_EQ(bar->value(), 21);
    EXPECT_TRUE(user::ClickScrollArrow(bar, false));
    EXPECT_EQ(bar->value(), 14);
    EXPECT_TRUE(user::DragThumb(bar, 40));
    EXPECT_GT(bar->value(), 100) << "the thumb went a fifth of the way down";
    EXPECT_TRUE(user::DragThumb(across, 1000));
    EXPECT_EQ(across->value(), 50) << "dragged past the end it stops there";
    // A bar under another control takes no click.
    auto* over = Button("over", 280, 0);
    over->resize(40, 60);
    over->show();
    over->raise();
    const int at = bar->value();
    EXPECT_NONFATAL_FAILURE(user::ClickScrollArrow(bar, false), "lies over it");
    EXPECT_EQ(bar->value(), at);
}

TEST_F(KitWindow, ListRowsFarDownAreWheeledIntoViewAndClicked)
{
    QStringList rows;
    for (int i = 0; i < 200; ++i)
        rows << QStringLiteral("record %1").arg(i);
    QStringListModel model(rows);
    auto* list = new QListView(window.get());
    list->setGeometry(10, 40, 200, 150);
    list->setModel(&model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QSignalSpy doubled(list, &QAbstractItemView::doubleClicked);
    Show();

    EXPECT_TRUE(user::ClickRow(list, 150));
    EXPECT_EQ(list->currentIndex().row(), 150);
    EXPECT_TRUE(user::ClickRow(list, 3));
    EXPECT_EQ(list->currentIndex().row(), 3);
    EXPECT_TRUE(user::DoubleClickRow(list, 4));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled[0][0].toModelIndex().row(), 4);
    list->setRowHidden(7, true);
    EXPECT_NONFATAL_FAILURE(user::ClickRow(list, 7), "row 7 is not shown");
}

TEST_F(KitWindow, KeysGoToTheFocusedControlInTabOrder)
{
    auto* first = new QLineEdit(window.get());
    first->setGeometry(10, 40, 120, 24);
    first->setObjectName("first");
    auto* second = new QLineEdit(window.get());
    second->setGeometry(10, 70, 120, 24);
    second->setObjectName("second");
    QWidget::setTabOrder(plain, first);
    QWidget::setTabOrder(first, second);
    Show();

    EXPECT_TRUE(user::Click(first));
    EXPECT_TRUE(user::HasFocus(first));
    EXPECT_TRUE(user::Type(QString::fromUtf8("Ab1-日本語 x")));
    EXPECT_EQ(first->text(), QString::fromUtf8("Ab1-日本語 x"));
    EXPECT_TRUE(user::Tab());
    EXPECT_TRUE(user::HasFocus(second));
    EXPECT_FALSE(user::HasFocus(first));
    EXPECT_TRUE(user::BackTab());
    EXPECT_EQ(user::Focused(), first);
    EXPECT_TRUE(user::Retype(second, "xyz"));
    EXPECT_TRUE(user::Retype(first, ""));
    EXPECT_EQ(first->text(), QString());
    EXPECT_EQ(second->text(), QStringLiteral("xyz"));

    EXPECT_TRUE(user::Click(second));
    second->setAttribute(Qt::WA_InputMethodEnabled, false);
    EXPECT_NONFATAL_FAILURE(user::Type(QString::fromUtf8("漢字")), "takes no input-method text");
}

} // namespace
