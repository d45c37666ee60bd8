// A user's task through the main window: 枠作成, Japanese text typed and committed through the
// input method, OK, a band drawn on the page: one new text frame with that text in one undo
// step; then its text edited with F2 and the document saved with the new text.
#include "panel/InputDlgFixture.h"

#include "document/Frames.h"
#include "document/NumericHelpers.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QInputMethodEvent>

namespace {

class TextFrameTask : public InputDlgWindow {
protected:
    QWidget* Page() const { return view->viewport(); }
    void Drag(QPoint from, QPoint to)
    {
        user::MoveTo(Page(), from);
        user::Press(Page(), from);
        user::MoveTo(Page(), (from + to) / 2);
        user::MoveTo(Page(), to);
        user::Release(Page(), to);
        QApplication::processEvents();
    }
};

TEST_F(TextFrameTask, NewTextFrameFromTheDialogAndTheBandThenEditedAndSaved)
{
    app.m_bShowNotice = 0;
    view->m_bNoticePending = 0;
    view->m_iMessageFlags = 11111110;   // no creation notice
    const int undo = doc().m_saUndo.GetSize();
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        TypeText(dlg.m_editText, QString::fromUtf8("お知らせ"));
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("本日"));
        QApplication::sendEvent(dlg.m_editText, &commit);
        Click(dlg, 1);
    });
    ClickPane(1011);
    ASSERT_EQ(pane->m_iMode, 2);
    Drag(QPoint(60, 60), QPoint(260, 160));

    ASSERT_EQ(doc().m_paFrames.GetSize(), 1);
    const auto* frame = static_cast<const CHText*>(static_cast<CHBase*>(doc().m_paFrames[0]));
    EXPECT_EQ(ToQString(frame->m_strText), QString::fromUtf8("お知らせ本日"));
    EXPECT_EQ(doc().m_saUndo.GetSize(), undo + 1);
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成"));
    EXPECT_EQ(doc().m_iCurFrame, 0);

    // F2 on the page edits the selected frame's text.
    pane->UpdateControlStates();
    WhenDialogOpens(2, [&](CInputDlg& dlg) {
        user::Key(Qt::Key_End, Qt::ControlModifier);
        TypeText(dlg.m_editText, QString::fromUtf8("休業"));
        Click(dlg, 1);
    });
    view->setFocus();
    user::Key(Qt::Key_F2);
    EXPECT_EQ(ToQString(static_cast<const CHText*>(static_cast<CHBase*>(doc().m_paFrames[0]))->m_strText),
              QString::fromUtf8("お知らせ本日休業"));
    ASSERT_EQ(doc().m_saUndo.GetSize(), undo + 2);
    // One Undo takes the edit back, the next one the frame; Redo brings both again.
    doc().Undo();
    EXPECT_EQ(ToQString(static_cast<const CHText*>(static_cast<CHBase*>(doc().m_paFrames[0]))->m_strText),
              QString::fromUtf8("お知らせ本日"));
    doc().Undo();
    EXPECT_EQ(doc().m_paFrames.GetSize(), 0);
    doc().Redo();
    doc().Redo();
    ASSERT_EQ(doc().m_paFrames.GetSize(), 1);

    const QString folder = testenv::HomeFolder() + "/task/";
    QDir().mkpath(folder);
    view->m_strDocFolder = FromQString(folder);
    view->m_strDocName = "Notice";
    ASSERT_TRUE(view->SaveDocument(FALSE));
    QFile file(folder + "Notice.zlw");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const CString wanted = J("お知らせ本日休業");
    EXPECT_TRUE(file.readAll().contains(QByteArray(wanted.GetString(), wanted.GetLength())));
}

} // namespace
