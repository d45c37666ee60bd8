// 長尺設定 with the keyboard alone: the paper setup opened from the ファイル menu by keys, 長尺印刷
// chosen in its kind list with the arrows, and in the size dialog each number reached by Tab and
// entered on its keypad: Space or a digit typed on the field opens it (the digit is the first key
// typed on the keypad), Tab alone never does, and Enter on a field is the dialog's OK. The roll's
// size ends in the document.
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
#include "resources/CommandIds.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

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
    // The borderless adjustment values of a registration, as the registration asks for them.
    void Adjustments(int nMode)
    {
        CSaizu dlg(view->MakeDialogContext(), frame);
        dlg.m_nMode = nMode;
        dlg.DoModal();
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
        EXPECT_EQ(keys::FocusedId(), 1006);
        user::Key(Qt::Key_Return);   // on the field: the dialog's OK, no keypad again
        EXPECT_EQ(pad.requests.size(), 2u);
        EXPECT_FALSE(s->isVisible());
    });
    // The roll is kept divided by the code's divisor (digits 1-3).
    const int divisor = GetDigits(1, 3, doc().m_iPaperCode);
    ASSERT_GT(divisor, 0);
    EXPECT_EQ(doc().m_iPaperWidth, TenthsMmToDocUnits(8000 / divisor));
    EXPECT_EQ(doc().m_iPaperLength, TenthsMmToDocUnits(10000 / divisor));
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

// Enter on any number field of any size dialog is the dialog's OK, as it is on its other
// controls: the dialog closes accepted and no keypad opens. Each field is reached by Tab.
TEST_F(SizeDialogKeys, EnterOnAnyNumberFieldIsTheDialogsOk)
{
    ScriptedNumberPad pad(view->m_piKeypadStep);
    // Enter on the field `id` of the size dialog that shows next: accepted, no keypad.
    auto enterOn = [&](int id, bool* pAnswered) {
        return [&pad, id, pAnswered](QWidget* s) {
            *pAnswered = true;
            ASSERT_TRUE(keys::TabTo(id));
            user::Key(Qt::Key_Return);
            EXPECT_TRUE(pad.requests.empty()) << "a keypad opened";
            auto* dlg = qobject_cast<QDialog*>(s);
            EXPECT_FALSE(dlg->isVisible()) << "the dialog is still open";
            EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
            if (dlg->isVisible())
                dlg->done(QDialog::Rejected);
        };
    };
    const std::vector<int> two = {1007, 1006};
    struct Case {
        const char* name;
        int kind;                    // the paper setup's kind list position, or -1
        std::function<void()> open;  // otherwise the dialog's own opening
        std::vector<int> fields;
    } cases[] = {
        {"分割線表示設定", -1, [this] { app.m_router.Execute(ID_VIEW_SPLIT_LINES); }, two},
        {"画像サイズ設定", -1, [this] { app.m_router.Execute(ID_DROP_IMAGE_SIZE); }, two},
        {"黒板サイズ", -1, [this] { view->AskBlackboardSize(nullptr, nullptr); }, two},
        {"用紙分割詳細設定", 3, nullptr, {1007, 1006, 1008, 1009, 1010, 1011, 1012, 1013, 1024, 1026}},
        {"連結用紙設定", 6, nullptr, {1007, 1006, 1008, 1009}},
        {"長尺設定", 7, nullptr, two},
        {"ラベルテープ", 8, nullptr, two},
        {"自由設定サイズ", 10, nullptr, two},
        {"調整値と補正値の入力 31", -1, [this] { Adjustments(31); }, {1007, 1006, 1008, 1009}},
        {"調整値と補正値の入力 34", -1, [this] { Adjustments(34); }, two},
        {"調整値と補正値の入力 35", -1, [this] { Adjustments(35); }, {1008, 1009}},
    };
    for (const Case& c : cases) {
        for (int id : c.fields) {
            SCOPED_TRACE(std::string(c.name) + ", field " + std::to_string(id));
            CDravinelDoc& d = doc();
            d.m_iPaperCode = 9;
            d.m_iPaperWidth = 4961;
            d.m_iPaperLength = 7016;
            d.m_iOrientation = 1;
            pad.requests.clear();
            bool answered = false;
            if (c.kind < 0) {
                user::WhenModal([](QWidget* w) { return qobject_cast<CSaizu*>(w) != nullptr; }, enterOn(id, &answered));
                c.open();
            } else {
                DialogScript dialogs;
                const int kind = c.kind;
                dialogs.Then("用紙設定", [kind](QWidget* setup) {
                    QTimer::singleShot(0, setup, [setup, kind] {
                        EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(ControlById(setup, 1066)), kind));
                    });
                });
                dialogs.Then([](QWidget* w) { return qobject_cast<CSaizu*>(w) != nullptr; }, enterOn(id, &answered));
                dialogs.Then("用紙設定", [](QWidget* setup) { user::Click(ControlById(setup, 1)); });
                app.m_router.Execute(ID_FILE_PAGE_SETUP);
                EXPECT_TRUE(dialogs.Done()) << "the paper setup's dialogs were not shown";
            }
            EXPECT_TRUE(answered) << "the size dialog was not shown";
        }
    }
}

} // namespace
