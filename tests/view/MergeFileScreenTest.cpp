// The merge setup screen over a merge data file, through the real main window: a file that does
// not give its item count asks for it through the keypad when the screen opens, the count field
// stays usable, a step to a record past the data goes back to record 1 with a message, and data
// read again replace the old records.
#include "MainWindowFixture.h"

#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWindow>

namespace {

class MergeFileScreen : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        ASSERT_TRUE(testwait::WindowExposed(frame));
        AddText({100, 100, 900, 400})->m_iMergeCode = 11;   // item 1
        doc().FillFrameListBox();
        Select(0);
    }
    void TearDown() override
    {
        pane->m_iMode = 0;
        doc().m_saMergeCells.RemoveAll();
        MainWindowFixture::TearDown();
    }
    void UseFile(const QByteArray& bytes)
    {
        QFile f(dir.path() + "/data.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        doc().m_strMergeFile = FromQString(f.fileName());
    }
    void ClickControl(int id)
    {
        ASSERT_TRUE(user::Click(pane->Control(id))) << id;
        QApplication::processEvents();
    }
    QString EditText(int id) { return qobject_cast<QLineEdit*>(pane->Control(id))->text(); }

    QTemporaryDir dir;
};

TEST_F(MergeFileScreen, AFileWithoutItemCountAsksForItWhenTheScreenOpens)
{
    // A frame creation cancelled before the screen opens leaves nothing grey behind.
    pane->SetButtonCaption(1011, J("キャンセル"));
    pane->UpdateControlStates();
    pane->SetButtonCaption(1011, J("枠作成"));
    pane->UpdateControlStates();

    UseFile("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    pad.Answer("3");
    ASSERT_TRUE(Run(32886));
    ASSERT_EQ(pane->m_iMode, 11);
    ASSERT_EQ(pad.requests.size(), 1u);
    EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("差込項目数"));
    EXPECT_EQ(pad.requests[0].initial, QString("1"));
    EXPECT_EQ(view->m_nMergeItems, 3);
    EXPECT_EQ(view->GetMergeRecordCount(), 2);
    EXPECT_EQ(doc().m_bMergeCountFixed, 1);
    EXPECT_EQ(EditText(1012), QString("3"));
    EXPECT_EQ(view->m_strRecordSelection, CString("000")) << "one mark per record of the new count";

    // The count field opens the keypad again.
    pad.Answer("2");
    ClickControl(1012);
    ASSERT_EQ(pad.requests.size(), 2u);
    EXPECT_EQ(pad.requests[1].initial, QString("3"));
    EXPECT_EQ(view->m_nMergeItems, 2);
    EXPECT_EQ(EditText(1012), QString("2"));
    EXPECT_TRUE(pane->Control(1043)->isEnabled());
}

TEST_F(MergeFileScreen, AStepPastTheDataGoesBackToRecordOne)
{
    UseFile("Lupo@Sasikomi@0@@@@@@0001\r\na\r\nb\r\nc\r\n");
    ASSERT_TRUE(Run(32886));
    ASSERT_EQ(view->GetMergeRecordCount(), 3);
    // A record left past the end (the data shrank under it): 前へ still lands past the data.
    view->m_nMergeRecord = 6;
    pane->m_iPanelPage = 0;
    pane->UpdateControlStates();
    prompt.Clear();
    ClickControl(1017);
    EXPECT_EQ(prompt.Messages(), QStringList{QString::fromUtf8("不正な値が指定されました")});
    EXPECT_EQ(view->m_nMergeRecord, 1);
    EXPECT_EQ(pane->m_iPanelPage, 0);
    // Inside the data the steps say nothing.
    prompt.Clear();
    ClickControl(1018);
    EXPECT_EQ(view->m_nMergeRecord, 2);
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

} // namespace
namespace {

// Data read again after the file changed replace the old records everywhere; the frame list keeps
// showing the frames' own texts, as before.
TEST_F(MergeFileScreen, ReloadedDataReplaceTheOldRecords)
{
    UseFile("Lupo@Sasikomi@0@@@@@@0001\r\nold1\r\nold2\r\nold3\r\n");
    ASSERT_TRUE(Run(32886));
    auto rows = [&] {
        auto* list = qobject_cast<QAbstractItemView*>(pane->Control(1066));
        QStringList out;
        for (int r = 0; list && r < list->model()->rowCount(); ++r)
            out << list->model()->index(r, 0).data().toString();
        return out;
    };
    const QStringList before = rows();
    ASSERT_EQ(before, QStringList{QStringLiteral("abc")});
    ASSERT_EQ(view->GetMergeRecordCount(), 3);
    UseFile("Lupo@Sasikomi@0@@@@@@0001\r\nnew1\r\nnew2\r\n");
    ASSERT_TRUE(Run(32890));   // 再読み込み
    QApplication::processEvents();
    EXPECT_EQ(view->GetMergeRecordCount(), 2);
    ASSERT_EQ(doc().m_saMergeCells.GetSize(), 2);
    EXPECT_EQ(ToQString(doc().m_saMergeCells[0]), QStringLiteral("new1"));
    EXPECT_EQ(ToQString(doc().m_saMergeCells[1]), QStringLiteral("new2"));
    EXPECT_EQ(view->m_nMergeRecord, 1);
    EXPECT_EQ(rows(), before);
}

} // namespace
