// A merge data file through the real main window as a user meets it: a file chosen in the merge
// file settings whose characters code page 932 cannot hold is refused, and the file name, the
// label and the records stay those of the file in use; a document saved with a merge file whose
// first record holds the item names opens on its first data; 再読込 of a file kept some folder
// levels above the document shows the file's name.
#include "view/MainWindowFixture.h"

#include "MergeFileSettings.h"

#include "document/ScriptedFileDialogs.h"
#include "resources/CommandIds.h"
#include "support/ActiveWindow.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class MergeFileTask : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        frame->show();
        ASSERT_TRUE(testwait::WindowExposed(frame));
    }
    void TearDown() override
    {
        pane->m_iMode = 0;   // the merge screen would refuse the close
        MainWindowFixture::TearDown();
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray Cp932(const char* utf8)
    {
        const CString s = J(utf8);
        return QByteArray(s.GetString(), s.GetLength());
    }
    void ChooseInSettings(const QString& path) { ChooseMergeFileInSettings(app, path); }
    // A document and its merge file, the file in the folder above the document's, its first
    // record holding the item names: saved, then opened again from ファイル/開く.
    void OpenSavedDocument()
    {
        const QString data = Write("data.zxt", Cp932("Lupo@Sasikomi@1@@@@@@0001\r\n氏名\r\n青木\r\n上田\r\n"));
        AddText({600, 600, 3000, 1400}, "宛名")->m_iMergeCode = 11;
        QDir().mkpath(dir.filePath("docs"));
        view->m_strDocFolder = FromQString(dir.filePath("docs") + "/");
        view->m_strDocName = "Cards";
        doc().m_strMergeFile = FromQString(data);
        ASSERT_TRUE(view->SaveDocument(FALSE));
        ScriptedFileDialogs files;
        files.Answer(FromQString(dir.filePath("docs/Cards.zlw")));
        ASSERT_TRUE(Run(ID_FILE_OPEN));
        ASSERT_EQ(files.requests.size(), 1u);
        ASSERT_EQ(doc().m_paFrames.GetSize(), 1);
        ASSERT_EQ(doc().m_strMergeFile, CString("<0001data.zxt")) << "kept relative to the document";
    }
    QString Label() const { return qobject_cast<QLineEdit*>(pane->Control(1009))->text(); }
    QStringList Cells() const
    {
        QStringList out;
        for (const CString& c : app.m_doc.m_saMergeCells)
            out << ToQString(c);
        return out;
    }

    QTemporaryDir dir;
};

TEST_F(MergeFileTask, RefusedFileLeavesTheFileInUseWithItsLabelAndRecords)
{
    AddText({600, 600, 3000, 1400}, "宛名")->m_iMergeCode = 11;
    doc().FillFrameListBox();
    const QString kept = Write("kept.zxt", Cp932("Lupo@Sasikomi@0@@@@@@0001\r\n青木\r\n上田\r\n"));
    // Saved as UTF-8, with a character Shift_JIS has no code for.
    const QString refused = Write("refused.txt", QString::fromUtf8("森鷗外\r\n夏目\r\n").toUtf8());

    ChooseInSettings(kept);
    ASSERT_EQ(Cells(), (QStringList{QString::fromUtf8("青木"), QString::fromUtf8("上田")}));
    const CString file = doc().m_strMergeFile;
    ASSERT_EQ(Label(), QStringLiteral("kept.zxt"));

    prompt.Clear();
    ChooseInSettings(refused);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("この差込ファイルには、コードページ932")))
        << prompt.Last().toStdString();
    // Name, label and data together: all of the file in use.
    EXPECT_EQ(doc().m_strMergeFile, file) << ToQString(doc().m_strMergeFile).toStdString();
    EXPECT_EQ(Label(), QStringLiteral("kept.zxt"));
    EXPECT_EQ(Cells(), (QStringList{QString::fromUtf8("青木"), QString::fromUtf8("上田")}));
    EXPECT_EQ(view->GetMergeFrameText(0, 0, 1, 1), J("青木"));
    EXPECT_EQ(view->m_nMergeSource, 0);
    // 再読込 reads the file in use, not the refused one.
    ASSERT_TRUE(Run(32886));
    prompt.Clear();
    ASSERT_TRUE(MakeActive(frame));
    ASSERT_TRUE(user::Click(pane->Control(1013)));
    QApplication::processEvents();
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();
    EXPECT_EQ(Label(), QStringLiteral("kept.zxt"));
    EXPECT_EQ(Cells(), (QStringList{QString::fromUtf8("青木"), QString::fromUtf8("上田")}));
}

TEST_F(MergeFileTask, OpenedDocumentShowsTheFirstDataAfterTheItemNames)
{
    OpenSavedDocument();
    ASSERT_EQ(doc().m_saMergeCells.GetSize(), 3);
    EXPECT_EQ(view->m_bFirstRecordNames, 1);
    // The page shows the first data, not the item names.
    EXPECT_EQ(view->m_nMergeRecord, 2);
    EXPECT_EQ(view->GetMergeFrameText(0, 0, 1, 1), J("青木"));
}

TEST_F(MergeFileTask, ReloadNamesAFileKeptLevelsAboveTheDocument)
{
    OpenSavedDocument();
    // The merge screen names the file; 再読込 reads it again and still names it.
    ASSERT_TRUE(Run(32886));
    EXPECT_EQ(Label(), QStringLiteral("data.zxt"));
    ASSERT_TRUE(MakeActive(frame));
    ASSERT_TRUE(user::Click(pane->Control(1013)));
    QApplication::processEvents();
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 3);
    EXPECT_EQ(Label(), QStringLiteral("data.zxt"));
}

} // namespace
