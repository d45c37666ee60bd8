// The text-entry dialog's settings and notice modes, opened through their menu commands and
// through the notices' own road: the packed words and the profile after OK and after Cancel.
#include "InputDlgFixture.h"

#include "platform/core/Profile.h"
#include "resources/CommandIds.h"
#include "support/UserInput.h"

#include <QSettings>

namespace {

// Adds to the window fixture a look at which keys the profile really holds.
class Settings : public InputDlgWindow {
protected:
    // Tells a key that was never written from one that holds a value, which GetInt with a default
    // cannot do. The flush comes first because a separate QSettings object does the reading.
    bool HasProfileValue(const char* key)
    {
        profile::Flush();
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "Kestoravi", "Dravinel");
        return s.contains(QString("lupoka01/") + key);
    }
};

TEST_F(Settings, MessageDisplaySettingsStoreTheCheckedNotices)
{
    // The third row starts with digits 2 and 6 off, so the checks start out mixed and only some of
    // them need a click.
    struct Case { int flags; bool checkAll; int stored; } cases[] = {
        {11111111, false, 10000000},
        {10000000, true, 11111111},
        {11011101, false, 10000000},
    };
    for (const Case& c : cases) {
        view->m_iMessageFlags = c.flags;
        // The answer has to be set up before the command runs, because the command does not return
        // until the dialog is closed.
        WhenDialogOpens(300, [&](CInputDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("メッセージの表示設定"));
            EXPECT_FALSE(dlg.m_editText->isVisible());
            EXPECT_EQ(qobject_cast<QAbstractButton*>(dlg.Control(1026))->text(),
                      QString::fromUtf8("この枠を印刷しないように設定しますか\n（印刷対象からはずすとき）"));
            for (int k = 1; k <= 7; ++k) {
                // Controls 1021 to 1027 stand for digits 1 to 7 of the word, counted from the
                // right; for 11011101 the controls 1022 and 1026 start unchecked.
                EXPECT_EQ(dlg.IsChecked(1020 + k), GetDigits(k, k, c.flags) == 1) << k;
                // A click toggles, so only the checks that are not yet in the wanted state are
                // clicked.
                if (dlg.IsChecked(1020 + k) != c.checkAll)
                    Click(dlg, 1020 + k);
            }
            Click(dlg, 1);
        });
        ASSERT_TRUE(app.m_router.Execute(ID_VIEW_MESSAGE_SETTINGS));
        EXPECT_EQ(view->m_iMessageFlags, c.stored);
        EXPECT_EQ(profile::GetInt("yajirusi", 0), c.stored);
    }

    // Cancel stores nothing, checks or not.
    view->m_iMessageFlags = 11111111;
    WhenDialogOpens(300, [&](CInputDlg& dlg) {
        Click(dlg, 1021);
        Click(dlg, 2);
    });
    pane->OnMessageDisplaySettings();
    EXPECT_EQ(view->m_iMessageFlags, 11111111);
    // The flags were set directly in the view above, so the profile still holds the result of the
    // last table row.
    EXPECT_EQ(profile::GetInt("yajirusi", 0), 10000000) << "still the last stored word";
}

TEST_F(Settings, BehaviourOptionsWriteOnlyTheWordsThatChanged)
{
    // The checks for an unwritten key below mean something only if the key is absent at the start.
    ASSERT_FALSE(HasProfileValue("op_1"));
    view->m_iOptions1 = 11111111;
    view->m_iOptions2 = 11111050;
    // No change: nothing written.
    WhenDialogOpens(500, [&](CInputDlg& dlg) { Click(dlg, 1); });
    ASSERT_TRUE(app.m_router.Execute(ID_SETTINGS_OPTIONS));
    EXPECT_FALSE(HasProfileValue("op_1"));
    EXPECT_FALSE(HasProfileValue("op_2"));

    WhenDialogOpens(500, [&](CInputDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("動作設定"));
        EXPECT_TRUE(dlg.IsChecked(1022));
        EXPECT_FALSE(dlg.IsChecked(1024)) << "digit 4 is 1";
        EXPECT_FALSE(dlg.IsChecked(1025)) << "digit 5 is 1";
        EXPECT_FALSE(dlg.IsChecked(1042)) << "op_2 digit 6 is 1";
        EXPECT_TRUE(dlg.IsChecked(1026));
        // This option is on when its digit is 0, so checking it turns digit 5 from 1 to 0:
        // 11111111 becomes 11101111.
        Click(dlg, 1025);
        Click(dlg, 1);
    });
    pane->OnSettingsOptions();
    EXPECT_EQ(view->m_iOptions1, 11101111);
    EXPECT_EQ(profile::GetInt("op_1", 0), 11101111);
    // The changed digit belongs to the first word, so the second must not be written along with
    // it.
    EXPECT_FALSE(HasProfileValue("op_2"));

    // Ctrl+Enter breaks lines in the text dialogs from now on, and Enter presses OK.
    view->m_iMessageFlags = 0;
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        EXPECT_TRUE(dlg.IsChecked(1025));
        user::Type("a");
        // Ctrl+Enter must leave the dialog open for the b, and the plain Enter must close it; the
        // stored text proves both.
        user::Key(Qt::Key_Return, Qt::ControlModifier);
        user::Type("b");
        user::Key(Qt::Key_Return);
    });
    pane->OnBnClickedCreateFrame();
    EXPECT_EQ(doc().m_strLastText, CString("a\r\nb"));

    // Cancel after changes stores nothing.
    WhenDialogOpens(500, [&](CInputDlg& dlg) {
        // One check from each option word is changed, so Cancel is tried against both.
        Click(dlg, 1042);
        Click(dlg, 1022);
        Click(dlg, 2);
    });
    pane->OnSettingsOptions();
    EXPECT_EQ(view->m_iOptions1, 11101111);
    EXPECT_EQ(view->m_iOptions2, 11111050);
    EXPECT_FALSE(HasProfileValue("op_2"));
}

TEST_F(Settings, OneTimeNoticesSwitchOffOnlyThroughOk)
{
    IDocumentHost& host = *doc().GetHost();
    view->m_iMessageFlags = 11111111;

    // Closed with いいえ: the check is not stored and the answer is "not OK".
    WhenDialogOpens(1016, [&](CInputDlg& dlg) {
        EXPECT_EQ(qobject_cast<QAbstractButton*>(dlg.Control(1))->text(), QString::fromUtf8("はい"));
        EXPECT_EQ(qobject_cast<QAbstractButton*>(dlg.Control(2))->text(), QString::fromUtf8("いいえ"));
        Click(dlg, 1029);
        Click(dlg, 2);
    });
    // TRUE means the user declined. OK gives FALSE, and so does a notice that is not shown at all.
    EXPECT_TRUE(host.ShowNoticeOnce(1016));
    EXPECT_EQ(view->m_iMessageFlags, 11111111);

    // OK with the check: never again until the settings switch it back on.
    WhenDialogOpens(1016, [&](CInputDlg& dlg) {
        // The question is painted in black on white.
        const QImage picture = dlg.Control(1060)->grab().toImage();
        // The corner pixel gives the background, and the count of dark pixels shows that text was
        // really drawn on it.
        EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 100;
        EXPECT_GT(dark, 50);
        Click(dlg, 1029);
        Click(dlg, 1);
    });
    EXPECT_FALSE(host.ShowNoticeOnce(1016));
    // Notice 1016 owns digit 6, so 11111111 becomes 11011111 and the other notices stay on.
    EXPECT_EQ(view->m_iMessageFlags, 11011111);
    EXPECT_EQ(profile::GetInt("yajirusi", 0), 11011111);
    // No answer is set up for this call, since a dialog must not open.
    EXPECT_FALSE(host.ShowNoticeOnce(1016)) << "switched off: no dialog";

    WhenDialogOpens(300, [&](CInputDlg& dlg) {
        EXPECT_FALSE(dlg.IsChecked(1026));
        // Control 1026 is digit 6 again, the one the notice has just cleared; checking it brings
        // the notice back.
        Click(dlg, 1026);
        Click(dlg, 1);
    });
    pane->OnMessageDisplaySettings();
    // The return value is FALSE both after OK and for a notice switched off, so only this flag
    // proves that the dialog opened.
    bool shown = false;
    WhenDialogOpens(1016, [&](CInputDlg& dlg) {
        shown = true;
        Click(dlg, 1);
    });
    EXPECT_FALSE(host.ShowNoticeOnce(1016));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(host.ShowNoticeOnce(1020)) << "no notice of that number";
}

} // namespace
