// The keypad dialog as the name entry of a registration: the checks of an overflow name and a
// print-quality name, by the dialog's own edit and OK button, and the letter keys typed as text.
#include "panel/dialogs/Suuti.h"

#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks the name entry of a registration from the outside: a name goes into the edit, OK or
// Cancel is clicked, and the result, the returned name and the messages caught by ScriptedPrompt
// are compared. Commit hands over the whole text as one input method commit, the way composed
// Japanese arrives, and the text is in the edit when it returns. Three tests show the dialog
// without a modal loop; the last goes through ChooseCutFreeSetting, which runs it modally, so its
// answer has to be set up first.
void Commit(QLineEdit* e, const QString& text)
{
    // A commit string goes in at the caret, so text left in the edit would become part of the
    // name.
    e->clear();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(e, &commit);
}

TEST(SuutiCutFreeName, NamesAreCheckedBeforeTheyAreTaken)
{
    // Ten full-width characters, exactly the limit of an overflow name; one more is refused.
    // Twenty plain letters are taken as well, as a full-width character counts for two.
    const QString ten = QString::fromUtf8("あいうえおかきくけこ");
    struct Case {
        const char* caption;
        QString name;
        const char* refusal;   // nullptr: taken
    } cases[] = {
        {"はみ出し量の設定名", QString::fromUtf8("標準"), "はみ出し量を変更する場合は\n「標準」は使用できません"},
        {"印刷品質", QString::fromUtf8("標準"), nullptr},
        {"印刷品質", QString::fromUtf8("○自由記述"), "この名称は使用できません"},
        {"はみ出し量の設定名", ten + QString::fromUtf8("さ"), "文字数が多すぎます。\n全角１０文字以内にして下さい。"},
        {"はみ出し量の設定名", ten, nullptr},
        {"はみ出し量の設定名", QStringLiteral("abcdefghijklmnopqrst"), nullptr},
        {"印刷品質", QString::fromUtf8("あいうえおかき"), "文字数が多すぎます。\n全角６文字以内にして下さい。"},
        {"印刷品質", QString(), "印刷品質を入力してください"},
        {"はみ出し量の設定名", QString(), "はみ出し量の設定名を入力してください"},
        {"印刷品質", QString::fromUtf8("きれい　２"), "空白がは使わないで下さい。"},
        {"印刷品質", QStringLiteral("a\tb"), ""},   // refused with the name rule's own message
        // A paper size name holds 16 full-width characters (32 bytes), the other names fewer.
        {"用紙サイズ名設定", ten + QString::fromUtf8("さしすせそた"), nullptr},
        {"用紙サイズ名設定", ten + QString::fromUtf8("さしすせそたち"), "用紙サイズ名を全角１６文字以内で入力して下さい"},
        {"用紙サイズ名設定", QStringLiteral("A4-Photo-Glossy-Shop-North-3"), nullptr},
        {"用紙サイズ名設定", QString(), "用紙サイズ名を入力してください"},
        {"用紙サイズ名設定", QString::fromUtf8("光沢 紙"), "空白がは使わないで下さい。"},
    };
    // A new prompt and dialog for each case keep the message count and the result from carrying
    // over.
    for (const Case& c : cases) {
        ScriptedPrompt prompt;
        KeypadContext ctx;
        CSuuti dlg(ctx);
        dlg.m_strCaption = J(c.caption);
        dlg.OnInitDialog();
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
        // Names have their own edit, 1028, apart from the number field 1015 and its filter.
        auto* edit = dynamic_cast<QLineEdit*>(dlg.Control(1028));
        ASSERT_TRUE(edit);
        Commit(edit, c.name);
        user::Click(dlg.Control(1));
        if (!c.refusal) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.name.toStdString();
            EXPECT_EQ(dlg.m_strListChoice, FromQString(c.name));
            EXPECT_TRUE(prompt.Messages().isEmpty());
        } else {
            EXPECT_NE(dlg.result(), QDialog::Accepted) << c.name.toStdString();
            // Exactly one message: the first check that fails ends the OK, so a name is not
            // refused twice. Last is read only after this holds.
            ASSERT_EQ(prompt.Messages().size(), 1) << c.name.toStdString();
            // An empty refusal text asks only that a message came, not how it is worded.
            if (*c.refusal) {
                EXPECT_EQ(prompt.Last(), QString::fromUtf8(c.refusal));
            }
            // A refused name must not reach the field the caller reads.
            EXPECT_TRUE(dlg.m_strListChoice.IsEmpty());
        }
    }
}

// Each name mode tells what it wants in its own words.
TEST(SuutiCutFreeName, EachModeShowsItsOwnPrompt)
{
    const struct { const char* caption; const char* prompt; } cases[] = {
        {"用紙サイズ名設定", "メーカー名、型番、購入店名、保管場所等\n\n用紙を区別できる名前を\n\n全角１６文字以内で入力してください"},
        {"はみ出し量の設定名", "「左端」「右から２番目」等の分かりやすい名前を\n\n全角１０文字以内で入力して下さい"},
        {"印刷品質", "選択した印刷品質の名称を入力して下さい"},
    };
    for (const auto& c : cases) {
        ScriptedPrompt prompt;
        KeypadContext ctx;
        CSuuti dlg(ctx);
        dlg.m_strCaption = J(c.caption);
        dlg.OnInitDialog();
        dlg.show();
        auto* label = qobject_cast<QLabel*>(dlg.Control(1101));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.prompt)) << c.caption;
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // lower label would cut off the last lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << c.caption << ": the whole prompt shows";
    }
}

TEST(SuutiCutFreeName, LettersAndTabAreNoStepKeysHere)
{
    ScriptedPrompt prompt;
    KeypadContext ctx;
    CSuuti dlg(ctx);
    dlg.m_strCaption = J("はみ出し量の設定名");
    dlg.OnInitDialog();
    dlg.show();
    auto* edit = dynamic_cast<QLineEdit*>(dlg.Control(1028));
    ASSERT_TRUE(edit);
    // The click gives the edit the focus, so the keys typed next arrive there.
    user::Click(edit);
    // In number entry N and n accept the value and close the dialog as a step to the next field.
    // In a name they are letters, so the text has to keep both and the dialog has to stay open.
    user::Type(QStringLiteral("Nn"));
    EXPECT_EQ(edit->text(), QStringLiteral("Nn"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST(SuutiCutFreeName, ChooseReturnsTheNameOrNothing)
{
    ScriptedPrompt prompt;
    KeypadContext ctx;
    // Answered through the dialog's own controls once it runs.
    auto answer = [](const QString& text, int button) {
        // Text and button are captured by value because the callback runs later, inside
        // ChooseCutFreeSetting, when this lambda has already returned.
        user::WhenModal<CSuuti>([text, button](CSuuti& dlg) {
            Commit(dynamic_cast<QLineEdit*>(dlg.Control(1028)), text);
            user::Click(dlg.Control(button));
        });
    };
    answer(QString::fromUtf8("左端"), 1);
    EXPECT_EQ(ChooseCutFreeSetting(ctx, 0, J("はみ出し量の設定名"), CString()), J("左端"));
    // The same name is typed but Cancel, button 2, is clicked: the typed text is dropped and the
    // answer is empty.
    answer(QString::fromUtf8("左端"), 2);
    EXPECT_TRUE(ChooseCutFreeSetting(ctx, 0, J("はみ出し量の設定名"), CString()).IsEmpty());
}

} // namespace
