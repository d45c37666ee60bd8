// The file commands and the save-changes question.
#include "FileFixture.h"
#include "document/StoredPath.h"
#include "platform/core/AtomicFileWriter.h"

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class FileCommands : public FileFixture {};

TEST_F(FileCommands, NothingChangedAsksNothing)
{
    EXPECT_FALSE(view.QuerySaveChanges(FALSE));
    view.OnAppExit();
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_TRUE(host.Has("CloseMainWindow()"));
}

TEST_F(FileCommands, UndoneChangesAreNamed)
{
    doc.m_saRedo.Add("20000");
    // The exit command leaves the question to the main window's close, which asks it once.
    view.OnAppExit();
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_TRUE(host.Has("CloseMainWindow()"));
    EXPECT_FALSE(view.QuerySaveChanges(TRUE));
    EXPECT_EQ(prompt.Messages(), QStringList{U("変更箇所はないので、このまま終了します。\n（変更箇所は元に戻されています）")});

    prompt.Clear();
    prompt.Answer(IDNO);
    view.OnFileSave();
    EXPECT_EQ(prompt.Last(), U("変更箇所は戻されていますが、保存しますか"));
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(FileCommands, TheQuestionSavesOrStops)
{
    NewText({0, 0, 10, 10}, "a");
    doc.m_saUndo.Add("20000");
    prompt.Answer(IDCANCEL);
    EXPECT_TRUE(view.QuerySaveChanges(FALSE));
    EXPECT_EQ(prompt.Last(), U("新規文書への変更を保存しますか？"));

    // Yes with a cancelled save dialog: the caller stops, and nothing failed to be said.
    prompt.Clear();
    prompt.Answer(IDYES);
    EXPECT_TRUE(view.QuerySaveChanges(FALSE));
    EXPECT_EQ(prompt.Messages(), QStringList{U("新規文書への変更を保存しますか？")});
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].strFolder, docs);
    EXPECT_EQ(dialogs.requests[0].strFileName, "");
    EXPECT_EQ(dialogs.requests[0].strDefExt, "zlw");
    EXPECT_TRUE(dialogs.requests[0].bOverwritePrompt);

    prompt.Answer(IDYES);
    dialogs.Answer(docs + "asked.zlw");
    EXPECT_FALSE(view.QuerySaveChanges(FALSE));
    EXPECT_TRUE(FileExists(docs + "asked.zlw"));
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_TRUE(host.Has("SetWindowTitle(asked)"));

    doc.m_saUndo.Add("20000");
    prompt.Answer(IDNO);
    EXPECT_FALSE(view.QuerySaveChanges(FALSE));
    EXPECT_EQ(prompt.Last(), U("編集中の文書への変更を保存しますか？"));

    // Yes with a save that fails: the caller stops after the failure message.
    AtomicFileWriter::InjectDiskFull(0);
    prompt.Clear();
    prompt.Answer(IDYES);
    EXPECT_TRUE(view.QuerySaveChanges(FALSE));
    AtomicFileWriter::ClearInjectedFailure();
    ASSERT_EQ(prompt.Messages().size(), 3);
    EXPECT_EQ(prompt.Messages()[1], ToQString(AtomicFileWriter::DiskFullMessage()));
    EXPECT_EQ(prompt.Last(), U("ファイルの保存に失敗しました"));
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

TEST_F(FileCommands, ChangedMergeDataAloneAsksOnlyAboutThem)
{
    doc.m_bMergeDirty = 1;
    view.m_nMergeSource = 1;
    prompt.Answer(IDCANCEL);
    EXPECT_TRUE(view.QuerySaveChanges(TRUE));
    EXPECT_EQ(prompt.Messages(), QStringList{U("差し込みデータが新規に作成されています。\n\n差し込みデータを保存しますか？")});
    prompt.Clear();
    // Yes, then the merge file's save dialog is cancelled.
    prompt.Answer(IDYES);
    EXPECT_TRUE(view.QuerySaveChanges(TRUE));
    EXPECT_EQ(prompt.Last(), U("差込ファイルの保存が中止されたので\n\n処理を中断しました。"));
}

TEST_F(FileCommands, OpenAndFailedOpen)
{
    NewText({0, 0, 10, 10}, "saved");
    dialogs.Answer(docs + "open.zlw");
    ASSERT_TRUE(view.SaveDocument(TRUE));
    doc.ClearAllFrames(FALSE);
    view.m_strDocName.Empty();

    dialogs.Answer(docs + "open.zlw");
    view.OnFileOpen();
    EXPECT_EQ(doc.m_paFrames.GetSize(), 1);
    EXPECT_EQ(view.m_strDocName, "open");

    // A failed open leaves an untitled document, so a plain save cannot overwrite the file.
    WriteBytes(docs + "broken.zlw", "lpkax24400,1\r\n");
    const QByteArray kept = ReadBytes(docs + "broken.zlw");
    dialogs.Answer(docs + "broken.zlw");
    view.OnFileOpen();
    EXPECT_EQ(prompt.Last(), U("ファイルが不正です"));
    EXPECT_EQ(doc.m_paFrames.GetSize(), 0);
    EXPECT_EQ(view.m_strDocName, "");
    view.SaveDocument(FALSE);   // the save dialog (cancelled) is asked, nothing written
    EXPECT_EQ(ReadBytes(docs + "broken.zlw"), kept);
}

TEST_F(FileCommands, SavedMergeDataCanBeNamedByTheDocument)
{
    NewText({0, 0, 10, 10}, "a");
    doc.m_saMergeCells.Add("x");
    view.m_nMergeItems = 1;
    doc.m_bMergeDirty = 1;
    view.m_nMergeSource = 2;
    prompt.Answer(IDYES);   // save the merge data
    dialogs.Answer(docs + "data.zxt");
    prompt.Answer(IDYES);   // and let the document name them
    dialogs.Answer(docs + "uses.zlw");
    EXPECT_FALSE(view.QuerySaveChanges(FALSE));
    ASSERT_GE(prompt.Messages().size(), 2);
    EXPECT_EQ(prompt.Messages()[0], U("差し込みデータが変更されています。\n\n差し込みデータを保存しますか？"));
    EXPECT_EQ(prompt.Messages()[1], U("差込ファイルを保存しました。\n\n次回この文書を開いたときに、保存した差込ファイルを使用しますか。"));
    EXPECT_EQ(doc.m_bMergeDirty, 0);
    ASSERT_TRUE(FileExists(docs + "uses.zlw"));
    EXPECT_EQ(ReadBytes(docs + "uses.zlw").split('\r')[0].split(',')[21], ">data.zxt");
}

TEST_F(FileCommands, AfterASaveIntoAnotherFolderTheMergeFileStillPointsAtItsFile)
{
    // The merge file is stored relative to the documents folder; the document goes elsewhere,
    // and the merge data's own save is then cancelled, so the document stays open.
    QDir().mkpath(ToQString(docs + "sub"));
    WriteBytes(docs + "data.zxt", "x\r\n");
    NewText({0, 0, 10, 10}, "a");
    doc.m_saUndo.Add("20000");
    view.m_strDocFolder = docs;
    doc.m_strMergeFile = ">data.zxt";
    doc.m_bMergeDirty = 1;
    view.m_nMergeSource = 2;
    prompt.Answer(IDYES);
    dialogs.Answer(docs + "sub/moved.zlw");
    prompt.Answer(IDYES);
    dialogs.Cancel();
    EXPECT_TRUE(view.QuerySaveChanges(FALSE));
    EXPECT_EQ(view.m_strDocFolder, docs + "sub/");
    EXPECT_EQ(DecodeStoredPath(1, TRUE, view.m_strDocFolder, doc.m_strMergeFile, CString()),
              docs + "data.zxt");

    // This window's temporary merge file stays out of the saved document and comes back
    // pointing at itself from the new folder.
    CString temp;
    view.MakeTempMergeFileName(&temp, TRUE, FALSE, FALSE);
    temp += "20240101_120000.zxt";
    WriteBytes(temp, "x\r\n");
    view.m_strDocName.Empty();
    view.m_strDocFolder = docs;
    doc.m_strMergeFile = ">" + temp.Mid(docs.GetLength());
    ASSERT_TRUE(doc.IsTempMergeFile());
    doc.m_saUndo.Add("20000");
    doc.m_bMergeDirty = 0;
    prompt.Answer(IDYES);
    dialogs.Answer(docs + "sub/temp.zlw");
    EXPECT_FALSE(view.QuerySaveChanges(FALSE));
    EXPECT_EQ(ReadBytes(docs + "sub/temp.zlw").split('\r')[0].split(',')[21], "0");
    EXPECT_EQ(DecodeStoredPath(1, TRUE, view.m_strDocFolder, doc.m_strMergeFile, CString()), temp);
    EXPECT_TRUE(doc.IsTempMergeFile());
}
