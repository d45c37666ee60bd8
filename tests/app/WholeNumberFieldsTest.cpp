// Whole-number fields of the main window entered on the real keypad: a point typed into one
// stays where it was typed and OK refuses it with the range message, so 1.5 never becomes 15.
#include "view/MainWindowFixture.h"

#include "panel/dialogs/Suuti.h"
#include "panel/dialogs/SuutiNumberPad.h"
#include "platform/gui/PrinterBackend.h"
#include "resources/CommandIds.h"
#include "support/ControlById.h"
#include "support/OfficeAndPhotoPrinters.h"
#include "support/UserCommands.h"
#include "support/UserInput.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class WholeNumberFields : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        pad = std::make_unique<SuutiNumberPad>([this] { return frame->GetKeypadContext(); });
        SetNumberPad(pad.get());   // the program's own keypad
    }
    void TearDown() override
    {
        SetNumberPad(nullptr);
        MainWindowFixture::TearDown();
    }
    // On the next keypad: the fraction is typed and refused, then `whole` is typed and taken.
    void RefuseFractionThenEnter(const char* fraction, const char* whole, QString* caption)
    {
        user::WhenModal<CSuuti>([=](CSuuti& d) {
            *caption = qobject_cast<QLabel*>(d.Control(1035)) ? qobject_cast<QLabel*>(d.Control(1035))->text()
                                                               : QString();
            auto* edit = qobject_cast<QLineEdit*>(d.Control(1015));
            prompt.Clear();
            user::Type(U(fraction));
            EXPECT_EQ(edit->text(), QString(U(fraction)).replace('.', U("．")))
                << "the digits after the point stay behind it";
            user::Key(Qt::Key_Return);
            EXPECT_TRUE(d.isVisible()) << "a fraction is not a whole number";
            EXPECT_EQ(prompt.Messages(), QStringList{U("最小値と最大値の間で入力して下さい。")});
            user::Type(U(whole));   // the refused value is selected: typing replaces it
            user::Key(Qt::Key_Return);
            if (d.isVisible()) {
                ADD_FAILURE() << "the keypad is still open";
                d.reject();
            }
        });
    }
    OfficeAndPhotoPrintersInUse printers;
    std::unique_ptr<SuutiNumberPad> pad;
};

TEST_F(WholeNumberFields, APointIsRefusedWithTheRangeMessageAndNeverShiftsTheDigits)
{
    struct Case {
        const char* name;
        const char* caption;
        const char* fraction;
        const char* whole;
        // Opens the field's keypad as a user does, arming the keypad's answer just before.
        std::function<void(const std::function<void()>& arm)> open;
        std::function<void()> check;    // the whole number took effect
    };
    const Case cases[] = {
        {"右に並べて複数コピー", "コピー数", "1.5", "2",
         [this](const std::function<void()>& arm) {
             AddText(RECT{1000, 1000, 1600, 1400});
             Select(0);
             arm();
             ASSERT_TRUE(Run(32988));
         },
         [this] { EXPECT_EQ(doc().m_paFrames.GetSize(), 3) << "two copies, not fifteen"; }},
        {"印刷部数", "印刷部数", "1.5", "2",
         [this](const std::function<void()>& arm) {
             AddText(RECT{1000, 1000, 1600, 1400});
             user::WhenModal([this, arm](QWidget* modal) {
                 auto* dlg = qobject_cast<QDialog*>(modal);
                 ASSERT_TRUE(dlg);
                 arm();
                 user::Click(ControlById(dlg, 1009));
                 EXPECT_EQ(qobject_cast<QLineEdit*>(ControlById(dlg, 1009))->text(), U("2"));
                 user::Click(ControlById(dlg, 2));   // nothing is printed
                 if (dlg->isVisible()) {
                     ADD_FAILURE() << "the print dialog is still open";
                     dlg->done(0);
                 }
             });
             EXPECT_TRUE(user::ChooseCommand(frame, app.m_router.Action(ID_FILE_PRINT)));
         },
         [] {}},
        {"枠の制限 (Shift+W)", "枠の制限", "150.5", "150",
         [this](const std::function<void()>& arm) {
             prompt.Answer(IDYES);
             arm();
             view->setFocus();
             user::Key(Qt::Key_W, Qt::ShiftModifier);
         },
         [this] { EXPECT_EQ(doc().m_nFrameLimit, 150); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc().ClearAllFrames(TRUE);
        QString caption;
        c.open([&] { RefuseFractionThenEnter(c.fraction, c.whole, &caption); });
        EXPECT_EQ(caption, U(c.caption));
        c.check();
    }
}

} // namespace
