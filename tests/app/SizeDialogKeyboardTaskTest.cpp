// 長尺設定 with the keyboard alone: the paper setup opened from the ファイル menu by keys, 長尺印刷
// chosen in its kind list with the arrows, and in the size dialog each number reached by Tab and
// entered on its keypad: Space, Enter or a digit typed on the field opens it (the digit is the
// first key typed on the keypad), Tab alone never does. The roll's size ends in the document.
#include "view/MainWindowFixture.h"

#include "KeyboardWalk.h"
#include "document/PackedDigits.h"
#include "panel/dialogs/SuutiNumberPad.h"
#include "paper/CardGrid.h"
#include "paper/dialogs/Saizu.h"
#include "platform/core/NumberPad.h"
#include "support/ArrowToRow.h"
#include "support/ActiveWindow.h"
#include "support/ControlById.h"
#include "support/DialogScript.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace {

QString Readout(QWidget* dlg, int id)
{
    auto* e = qobject_cast<QLineEdit*>(ControlById(dlg, id));
    return e ? e->text() : QString();
}

class SizeDialogKeys : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        CDravinelDoc& d = doc();
        d.m_iPaperCode = 9;
        d.m_iPaperWidth = 4961;
        d.m_iPaperLength = 7016;
        d.m_iOrientation = 1;
        frame->show();
        MakeActive(frame);
        view->setFocus();
    }
    // Opens the paper setup from its menu by keys and chooses 長尺印刷 in the kind list with the
    // arrows; `size` answers the size dialog that opens, the paper setup is left with OK.
    void RollPaperByKeys(const std::function<void(QWidget*)>& size)
    {
        DialogScript dialogs;
        bool sized = false;
        dialogs.Then("用紙設定", [&](QWidget* setup) {
            auto* kinds = qobject_cast<QComboBox*>(ControlById(setup, 1066));
            ASSERT_NE(kinds, nullptr);
            ASSERT_TRUE(keys::TabTo(1066));
            user::Key(Qt::Key_F4);
            ASSERT_TRUE(kinds->view()->isVisible());
            ASSERT_TRUE(ArrowToRow(kinds->view(), QString::fromUtf8("長尺印刷")));
            // The size dialog opens on the choice: it is answered from its own event loop.
            user::WhenModal([&](QWidget* s) {
                ASSERT_EQ(s->windowTitle(), QString::fromUtf8("長尺設定"));
                sized = true;
                size(s);
                if (s->isVisible())
                    user::Key(Qt::Key_Escape);
            });
            user::Key(Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_TRUE(keys::TabTo(1));
            user::Key(Qt::Key_Return);
        });
        ASSERT_TRUE(keys::RunMenuByKeys({QString::fromUtf8("ファイル(F)"), QString::fromUtf8("用紙設定")}));
        EXPECT_TRUE(dialogs.Done()) << "the paper setup was not shown";
        EXPECT_TRUE(sized) << "the size dialog was not shown";
    }
};

TEST_F(SizeDialogKeys, RollSizeTypedOnTheKeypadsOfTheFields)
{
    ScriptedNumberPad pad(view->m_piKeypadStep);
    pad.Answer("800");    // ロール紙の幅, opened by Space
    pad.Answer("1000");   // 長さ, opened by a digit
    pad.Answer("1200");   // 長さ again, opened by Enter
    RollPaperByKeys([&](QWidget* s) {
        ASSERT_TRUE(keys::TabTo(1007));
        EXPECT_TRUE(pad.requests.empty()) << "Tab opened a keypad";
        user::Key(Qt::Key_Space);
        ASSERT_EQ(pad.requests.size(), 1u);
        EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("ロール紙幅"));
        EXPECT_EQ(pad.requests[0].nMin, 100);
        EXPECT_EQ(pad.requests[0].nMax, 1118);
        EXPECT_EQ(Readout(s, 1007), QStringLiteral("800"));
        EXPECT_EQ(keys::FocusedId(), 1007) << "the focus comes back to the field";
        ASSERT_TRUE(keys::TabTo(1006));
        EXPECT_EQ(pad.requests.size(), 1u) << "Tab opened a keypad";
        user::Key(Qt::Key_1);
        ASSERT_EQ(pad.requests.size(), 2u);
        EXPECT_EQ(pad.requests[1].caption, QString::fromUtf8("長さ"));
        EXPECT_EQ(Readout(s, 1006), QStringLiteral("1000"));
        user::Key(Qt::Key_Return);   // on the field: its keypad, not the dialog's OK
        ASSERT_EQ(pad.requests.size(), 3u);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(Readout(s, 1006), QStringLiteral("1200"));
        ASSERT_TRUE(keys::TabTo(1));
        user::Key(Qt::Key_Return);
    });
    // The roll is kept divided by the code's divisor (digits 1-3).
    const int divisor = GetDigits(1, 3, doc().m_iPaperCode);
    ASSERT_GT(divisor, 0);
    EXPECT_EQ(doc().m_iPaperWidth, TenthsMmToDocUnits(8000 / divisor));
    EXPECT_EQ(doc().m_iPaperLength, TenthsMmToDocUnits(12000 / divisor));
}

// With the program's own keypad the digit typed on the field is the keypad's first key and the
// rest follow on the keypad itself; Enter there closes it with the number.
TEST_F(SizeDialogKeys, DigitsTypedOnTheFieldGoOnTheKeypad)
{
    SuutiNumberPad keypad([this] { return frame->GetKeypadContext(); });
    SetNumberPad(&keypad);
    QString shown;
    RollPaperByKeys([&](QWidget* s) {
        ASSERT_TRUE(keys::TabTo(1007));
        user::WhenModal([&](QWidget* k) {
            EXPECT_EQ(k->windowTitle(), QString::fromUtf8("数値入力"));
            shown = Readout(k, 1015);
            user::Key(Qt::Key_5);
            user::Key(Qt::Key_0);
            user::Key(Qt::Key_Return);
        });
        user::Key(Qt::Key_7);
        EXPECT_EQ(shown, QStringLiteral("7")) << "the digit typed on the field starts the number";
        EXPECT_EQ(Readout(s, 1007), QStringLiteral("750"));
        ASSERT_TRUE(keys::TabTo(1));
        user::Key(Qt::Key_Return);
    });
    SetNumberPad(nullptr);
    const int divisor = GetDigits(1, 3, doc().m_iPaperCode);
    ASSERT_GT(divisor, 0);
    EXPECT_EQ(doc().m_iPaperWidth, TenthsMmToDocUnits(7500 / divisor));
}

} // namespace
