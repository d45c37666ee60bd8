/*
 * Runs the merge file commands of the document and the view: saving to a temporary or a named
 * file, choosing, reloading and releasing a file, the source label and the search for merge
 * frames. Answers for file dialogs and prompts are queued before the command that needs them, and
 * the test then looks at the stored path, the cells, the files on disk and the calls recorded by
 * the host. The stored path doc.m_strMergeFile links the steps, because a save decides from it
 * whether an old temporary file is to be deleted.
 */
#include "MergeFixture.h"

#include "document/FolderPaths.h"
#include "document/ScriptedFileDialogs.h"
#include "document/StoredPath.h"
#include "platform/core/System.h"

class MergeFileCommands : public MergeFixture {
protected:
    // With all three flags set the name has folder, stamp and extension. The stamp follows the
    // clock, so a test that needs the same name twice has to keep the result.
    CString TempName()
    {
        CString name;
        view.MakeTempMergeFileName(&name, TRUE, TRUE, TRUE);
        return name;
    }
    // An answer must be queued before the call that opens the dialog; requests keeps what the
    // command asked for, the latest at the back.
    ScriptedFileDialogs dialogs;
};

TEST_F(MergeFileCommands, TemporaryFileIsRecognisedOnlyInTheWorkFolder)
{
    CString bare;
    view.MakeTempMergeFileName(&bare, FALSE, FALSE, FALSE);
    EXPECT_EQ(ToQString(bare), ToQString(sys::ProcessUniqueId()) + QString::fromUtf8("差し込み"));
    const CString temp = TempName();
    EXPECT_TRUE(temp.Left(GetFolderPath(3).GetLength()) == GetFolderPath(3));
    // The 19 characters are the stamp, such as 20240305_070809, and ".zxt".
    EXPECT_EQ(temp.GetLength(), GetFolderPath(3).GetLength() + bare.GetLength() + 19);

    doc.m_strMergeFile = temp;
    EXPECT_TRUE(doc.IsTempMergeFile());
    // The same name in another folder is a user's file.
    doc.m_strMergeFile = Cp(dir.path() + "/") + SplitPathPart(temp, TRUE);
    EXPECT_FALSE(doc.IsTempMergeFile());
    // The ">" form is not taken for a path in the work folder, even though its file name matches.
    doc.m_strMergeFile = ">" + SplitPathPart(temp, TRUE);
    EXPECT_FALSE(doc.IsTempMergeFile());
    // Another window's id, or no stamp.
    doc.m_strMergeFile = GetFolderPath(3) + "1" + SplitPathPart(temp, TRUE);
    EXPECT_FALSE(doc.IsTempMergeFile());
    // This name has the right folder, id and extension, and fails for want of the stamp alone.
    doc.m_strMergeFile = GetFolderPath(3) + bare + ".zxt";
    EXPECT_FALSE(doc.IsTempMergeFile());
    doc.m_strMergeFile.Empty();
    EXPECT_FALSE(doc.IsTempMergeFile());
}

TEST_F(MergeFileCommands, SavingToTemporaryFilesReplacesTheOldOne)
{
    SetCells({"a\r\nb", "c"}, 2);
    EXPECT_EQ(view.SaveMergeFile(TRUE, FALSE), 0);
    const CString first = doc.m_strMergeFile;
    EXPECT_TRUE(doc.IsTempMergeFile());
    // Two cells give two lines: the line break inside the first one is stored as a TAB.
    EXPECT_EQ(ReadBytes(first), QByteArray("Lupo@Sasikomi@0@@@@@@0002\r\na\tb\r\nc\r\n"));
    // The stamp has a one-second resolution: make the old file's name differ from the next.
    const CString older = first.Left(first.GetLength() - 19) + "20000101_000000.zxt";
    ASSERT_TRUE(QFile::rename(ToQString(first), ToQString(older)));
    doc.m_strMergeFile = older;
    EXPECT_EQ(view.SaveMergeFile(TRUE, FALSE), 0);
    EXPECT_FALSE(QFile::exists(ToQString(older)));
    EXPECT_TRUE(QFile::exists(ToQString(doc.m_strMergeFile)));
    // No further save follows that would replace this file, so the test deletes it itself.
    QFile::remove(ToQString(doc.m_strMergeFile));
}

TEST_F(MergeFileCommands, SavingUnderANameClearsThePastedState)
{
    SetCells({"x"}, 1);
    // Ends up as the "1" after "Sasikomi@" in the saved header.
    view.m_bFirstRecordNames = 1;
    view.m_nMergeSource = 1;
    doc.m_bMergeDirty = 1;
    // Gives the named save below a temporary file to clear away; without it the check that the
    // file is gone would prove nothing.
    ASSERT_EQ(view.SaveMergeFile(TRUE, FALSE), 0);
    const CString temp = doc.m_strMergeFile;

    const CString target = Cp(dir.path() + "/list.zxt");
    dialogs.Answer(target);
    EXPECT_EQ(view.SaveMergeFile(FALSE, TRUE), 0);
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), target.GetString());
    EXPECT_EQ(ReadBytes(target), QByteArray("Lupo@Sasikomi@1@@@@@@0001\r\nx\r\n"));
    // Once the data have a named file, the temporary copy is deleted and the dirty flag and the
    // paste source go back to 0.
    EXPECT_FALSE(QFile::exists(ToQString(temp)));
    EXPECT_EQ(doc.m_bMergeDirty, 0);
    EXPECT_EQ(view.m_nMergeSource, 0);
    EXPECT_TRUE(host.Has("SetMergeSourceLabel(list.zxt)"));
    const FileDialogRequest& req = dialogs.requests.back();
    EXPECT_TRUE(req.bSave);
    EXPECT_STREQ(req.strDefExt.GetString(), "zxt");
    // The filter is made of pairs of text and pattern separated by "|" and closed by "||"; the
    // blank before each pattern is part of the expected string.
    EXPECT_EQ(ToQString(req.strFilter), QString::fromUtf8("データファイル(*.zxt)| *.zxt|全てのファイル(*.*)| *.*||"));

    // Saving again starts in the file's folder with its name.
    dialogs.Cancel();
    // Cancel returns 1, and the stored path stays as the first save left it.
    EXPECT_EQ(view.SaveMergeFile(FALSE, TRUE), 1);
    EXPECT_EQ(ToQString(dialogs.requests.back().strFolder), dir.path() + "/");
    EXPECT_STREQ(dialogs.requests.back().strFileName.GetString(), "list.zxt");
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), target.GetString());
}

TEST_F(MergeFileCommands, PastedDataOfAnUntitledDocumentAreSavedFromTheDocumentsFolder)
{
    SetCells({"x"}, 1);
    ASSERT_EQ(view.SaveMergeFile(TRUE, FALSE), 0);
    const CString temp = doc.m_strMergeFile;
    // The document folder is still the one of an earlier document; this one has no name yet.
    dialogs.Cancel();
    EXPECT_EQ(view.SaveMergeFile(FALSE, TRUE), 1);
    EXPECT_STREQ(dialogs.requests.back().strFolder.GetString(), GetFolderPath(1).GetString());
    // The current file is a temporary one, and its generated name must not be offered to the user.
    EXPECT_TRUE(dialogs.requests.back().strFileName.IsEmpty());

    // A document name is all that changes here: the start folder moves from GetFolderPath(1) to
    // the document's folder while the temporary file stays in use.
    view.m_strDocName = "letters";
    dialogs.Cancel();
    EXPECT_EQ(view.SaveMergeFile(FALSE, TRUE), 1);
    EXPECT_STREQ(dialogs.requests.back().strFolder.GetString(), view.m_strDocFolder.GetString());
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), temp.GetString());
    QFile::remove(ToQString(temp));
}

TEST_F(MergeFileCommands, FailedOrRefusedSavesChangeNothing)
{
    SetCells({"x"}, 1);
    // The file need not exist; the value is a marker that a failed save would overwrite if it
    // stored the new path too early.
    doc.m_strMergeFile = ">keep.zxt";
    dialogs.Answer(Cp(dir.path() + "/no/such/folder.zxt"));
    EXPECT_EQ(view.SaveMergeFile(FALSE, TRUE), 1);
    // A single message with two lines is expected, first the file that could not be written and
    // then the reason.
    EXPECT_EQ(prompt.Messages(), QStringList{QString::fromUtf8("差込データファイル「") + dir.path() +
                                             QString::fromUtf8("/no/such/folder.zxt」を書き込めませんでした。\n"
                                                               "書き込む先のフォルダがありません。")});
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), ">keep.zxt");

    // While the host is blocked even the temporary save, which needs no dialog, returns 1 and
    // leaves the path alone.
    host.m_bBlocked = TRUE;
    EXPECT_EQ(view.SaveMergeFile(TRUE, FALSE), 1);
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), ">keep.zxt");
    // Filled beforehand so that the check below shows the title being cleared, not merely left
    // empty.
    CString title = "x";
    EXPECT_EQ(view.BrowseMergeFile(&title, CString()), CString());
    EXPECT_TRUE(title.IsEmpty());
}

TEST_F(MergeFileCommands, ChoosingLoadingAndReleasing)
{
    const CString path = WriteFile("addr.txt", "Lupo@Sasikomi@0@@@@@@0001\r\nx\r\ny\r\n");
    dialogs.Answer(path);
    doc.ChooseMergeFile(FALSE);
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), path.GetString());
    EXPECT_EQ(Cells(), (QStringList{"x", "y"}));
    // After the dialog the label is "addr", without the extension; the reload further down has no
    // dialog and uses the file name "addr.txt".
    EXPECT_TRUE(host.Has("SetMergeSourceLabel(addr)"));
    EXPECT_TRUE(host.Has("NavigateMergeData(0)"));
    EXPECT_TRUE(host.Has("DrawListPanel()"));
    EXPECT_EQ(ToQString(dialogs.requests.back().strFolder), dir.path() + "/");
    EXPECT_STREQ(dialogs.requests.back().strDefExt.GetString(), "txt");

    // Reloading drops the missing-file mark and labels with the file name.
    WriteFile("addr.txt", "Lupo@Sasikomi@0@@@@@@0001\r\nz\r\n");
    doc.m_strMergeFile = "?>addr.txt";
    // Drops the calls of the first load, so the label found below can only come from the reload.
    host.calls.clear();
    doc.ChooseMergeFile(TRUE);
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), ">addr.txt");
    // The earlier cells x and y are gone: a reload replaces the cells and does not add to them.
    EXPECT_EQ(Cells(), QStringList{"z"});
    EXPECT_TRUE(host.Has("SetMergeSourceLabel(addr.txt)"));

    // Release asks first; No keeps everything.
    doc.m_strMergeImageFolder = ">img/";
    // The answer is queued first because ReleaseMergeFile asks during the call. The two rounds
    // differ in nothing but this answer.
    prompt.Answer(IDNO);
    doc.ReleaseMergeFile(TRUE);
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), ">addr.txt");
    prompt.Answer(IDYES);
    doc.ReleaseMergeFile(TRUE);
    EXPECT_TRUE(doc.m_strMergeFile.IsEmpty());
    EXPECT_TRUE(doc.m_strMergeImageFolder.IsEmpty());
    EXPECT_TRUE(doc.m_saMergeCells.IsEmpty());
    EXPECT_EQ(view.m_bMergeLoaded, 0);
    EXPECT_TRUE(host.Has("SetMergeSourceLabel()"));
}

// The open dialog's file refused for its content: the file in use stays set, labelled and loaded.
TEST_F(MergeFileCommands, AFileRefusedFromTheOpenDialogLeavesTheFileInUse)
{
    const CString kept = WriteFile("kept.txt", "Lupo@Sasikomi@0@@@@@@0001\r\nx\r\ny\r\n");
    // The first character has no place in code page 932, so the file can be opened but its content
    // is refused.
    const CString refused = WriteFile("refused.txt", QString::fromUtf8("鷗\r\nb\r\n").toUtf8());
    dialogs.Answer(kept);
    doc.ChooseMergeFile(FALSE);
    ASSERT_EQ(Cells(), (QStringList{"x", "y"}));
    host.calls.clear();
    dialogs.Answer(refused);
    doc.ChooseMergeFile(FALSE);
    EXPECT_EQ(prompt.Messages().size(), 1);
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), kept.GetString());
    EXPECT_EQ(Cells(), (QStringList{"x", "y"}));
    // The label is set again from the name of the file in use, extension included, and not from
    // the title of the refused choice.
    EXPECT_TRUE(host.Has("SetMergeSourceLabel(kept.txt)")) << host.calls.join(" ").toStdString();
    EXPECT_FALSE(host.Has("SetMergeSourceLabel(refused)"));
}

TEST_F(MergeFileCommands, SourceTextNamesWhereTheDataComeFrom)
{
    // Sources 1 and 2 give a fixed text whatever path is stored. With source 0 the file name is
    // what remains: folders go, and so do the marks "?>" and ">" and the "<" with its four digits,
    // so "<0002c.zxt" gives "c.zxt". In 表ソ the trail byte 0x5C must not be taken for a separator.
    const struct {
        int source;
        const char* stored;
        const char* text;
    } cases[] = {
        {1, "/a/b.zxt", "<新規貼付データを使用中>"},
        {2, "/a/b.zxt", "<上書貼付データを使用中>"},
        {0, "/a/表ソ.zxt", "表ソ.zxt"},
        {0, "?>sub/c.zxt", "c.zxt"},
        {0, ">c.zxt", "c.zxt"},
        {0, "<0002c.zxt", "c.zxt"},
        {0, "", ""},
    };
    for (const auto& c : cases) {
        view.m_nMergeSource = c.source;
        doc.m_strMergeFile = J(c.stored);
        CString out;
        doc.GetMergeSourceText(&out, FALSE, 0, FALSE, CString());
        EXPECT_EQ(ToQString(out), QString::fromUtf8(c.text)) << c.stored;
    }
    view.m_nMergeSource = 0;
    // A temporary file in use has no name worth showing, so the text comes back empty and the "x"
    // set beforehand is removed.
    doc.m_strMergeFile = TempName();
    CString out = "x";
    doc.GetMergeSourceText(&out, TRUE, 0, FALSE, CString());
    EXPECT_TRUE(out.IsEmpty());
    // A text handed in by the caller wins over the temporary file's empty one, and it reaches the
    // host's label as well.
    doc.GetMergeSourceText(&out, TRUE, 0, TRUE, "given");
    EXPECT_STREQ(out.GetString(), "given");
    EXPECT_TRUE(host.Has("SetMergeSourceLabel(given)"));
}

TEST_F(MergeFileCommands, MergeFramesOfTheLayout)
{
    // In a text code the last digit is the kind and the tens hold the item or line, so 1 + 10 * 3
    // = 31 is item 3. An image code keeps its item in the ten-thousands, and the 10 makes it a
    // merge image: 50010 is item 5, while 70000 does not count.
    AddText(1 + 10 * 3);                    // 0: item 3
    AddImage(10 + 10000 * 5);               // 1: merge image, item 5
    AddImage(10000 * 7);                    // 2: image, not a merge image
    AddText(9 + 10 * 2 + 20000);            // 3: simple merge
    AddText(8 + 10 * 4 + 100000);           // 4: continuation from line 4
    AddText(8 + 10 * 2 + 100000);           // 5: continuation from line 2
    AddText(1 + 10 * 3);                    // 6: item 3 again
    AddText(-7);                            // 7: negative code, no merge
    // With -1 as item the result is no frame index: 5 is the highest item number, that of frame 1,
    // and 9 comes back when the third argument is already higher.
    EXPECT_EQ(doc.FindMergeFrame(-1, -1, 1), 5);
    EXPECT_EQ(doc.FindMergeFrame(-1, -1, 9), 9);
    EXPECT_EQ(doc.FindMergeFrame(-1, 3, 1), 0);
    // The search begins after the frame given first, so frame 0 is passed over and the second
    // frame with item 3 is found.
    EXPECT_EQ(doc.FindMergeFrame(1, 3, 1), 6);
    EXPECT_EQ(doc.FindMergeFrame(-1, 5, 1), 1);
    // The 4 in frame 4 is a line to continue from, not an item, so nothing is found.
    EXPECT_EQ(doc.FindMergeFrame(-1, 4, 1), -1);
    EXPECT_EQ(doc.FindMergeFrame(20, 3, 1), -1);
    // Six of the eight frames count; the plain image 2 and the negative code 7 drop out.
    EXPECT_EQ(doc.CountMergeFrames(0), 6);
    EXPECT_EQ(doc.CountMergeFrames(-1), 1);
    EXPECT_EQ(doc.CountMergeFrames(9), 1);
    EXPECT_EQ(doc.CountMergeFrames(1), 3);
    EXPECT_EQ(doc.CountMergeFrames(8), 3);
    EXPECT_EQ(doc.QueryKindMergeFrames(TRUE, FALSE), 2);
    EXPECT_EQ(doc.QueryKindMergeFrames(FALSE, TRUE), 1);
    EXPECT_EQ(doc.QueryKindMergeFrames(FALSE, FALSE), 3);
    // The comma operator selects the frame before the query runs. Frames 5 and 6 repeat the kinds
    // of 4 and 0 and are left out.
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE((Select(i), doc.IsCurrentMergeFrame())) << i;
    for (int i : {2, 7})
        EXPECT_FALSE((Select(i), doc.IsCurrentMergeFrame())) << i;
}

TEST_F(MergeFileCommands, SaveAsOffersToSaveAnUntitledDocumentFirst)
{
    SetCells({"x"}, 1);
    ASSERT_EQ(view.SaveMergeFile(TRUE, FALSE), 0);
    const CString temp = doc.m_strMergeFile;
    view.m_nMergeSource = 1;
    doc.m_bMergeDirty = 1;

    prompt.Answer(IDCANCEL);
    // Cancel returns 0, as the completed save below does, so the result does not tell them apart
    // and the checks look at the path and the dialogs instead.
    EXPECT_EQ(view.SaveMergeFileAs(), 0);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("文書が保存されていません。")));
    // The mask keeps the button set and ignores icon bits.
    EXPECT_EQ(prompt.LastType() & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), temp.GetString());
    EXPECT_TRUE(dialogs.requests.empty());

    // No: the merge file alone is saved, the setup screen closed first.
    host.m_iMode = 11;
    prompt.Answer(IDNO);
    const CString target = Cp(dir.path() + "/saved.zxt");
    dialogs.Answer(target);
    EXPECT_EQ(view.SaveMergeFileAs(), 0);
    EXPECT_TRUE(host.Has("CloseMergeSetup()"));
    EXPECT_STREQ(doc.m_strMergeFile.GetString(), target.GetString());
    EXPECT_EQ(doc.m_bMergeDirty, 0);
    EXPECT_FALSE(QFile::exists(ToQString(temp)));
}
