// The frame copy file: copy and paste within and between windows, work images taken over,
// frame limits, damaged copy files, and dropped files.
#include "FileFixture.h"

namespace {

// Exercises copy, paste, delete and file drop, from the view's handlers down to the bytes on disk.
// Copying writes one text file: a header line with the window's work prefix, a marker word and two
// position numbers, followed by three lines per frame. Pasting reads that file back into whichever
// document asks, so two windows exchange frames through it alone. Tests either go through a real
// copy first or write the file by hand, then compare return code, prompt text, frame list and undo
// list.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class CopyFile : public FileFixture {
protected:
    CopyFile()
    {
        // With these two settings one screen pixel equals ten layout units, which is why a pointer
        // at 120, 80 gives a frame corner at 1200, 800 below.
        doc.m_iScale = 1000;
        view.m_iScreenDpi = 96;
    }
    // The name is fixed and carries no window prefix, so every view in these tests reads and
    // writes the same file.
    CString CopyPath() { return GetFolderPath(3) + "TempCopy.zlt"; }
    // The cast is unchecked: the caller must know that index i holds a text frame.
    CHText* TextAt(CDravinelDoc& d, int i) { return static_cast<CHText*>(static_cast<CHBase*>(d.m_paFrames[i])); }
    CHImage* ImageAt(CDravinelDoc& d, int i) { return static_cast<CHImage*>(static_cast<CHBase*>(d.m_paFrames[i])); }
};

TEST_F(CopyFile, OneFrameLandsWithItsCornerOnThePastePoint)
{
    NewText({1000, 2000, 3000, 2500}, "copy me");
    doc.m_iCurFrame = 0;
    view.OnEditCopy();
    const QByteArray bytes = ReadBytes(CopyPath());
    // A single frame is written with 10000000 in both position fields, whereas a multi-selection
    // stores its top left corner there. The 01 opens the first frame line of a text; images start
    // with 02.
    EXPECT_TRUE(bytes.startsWith(ToQString(FileNamePart(view.m_strWorkPrefix)).toLatin1() + "@lupoka@10000000@10000000\r\n01"));
    EXPECT_TRUE(host.Has("EmptyClipboard()"));

    // The menu paste: 50 pixels right of and below the visible corner, at 100 %.
    view.OnEditPaste();
    ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
    // The whole box moves, so its size survives: left 1000 and right 3000 become 500 and 2500.
    EXPECT_EQ(TextAt(doc, 1)->m_rcFrame.left, 500);
    EXPECT_EQ(TextAt(doc, 1)->m_rcFrame.top, 500);
    EXPECT_EQ(TextAt(doc, 1)->m_rcFrame.right, 2500);
    EXPECT_EQ(TextAt(doc, 1)->m_strText, "copy me");
    EXPECT_EQ(doc.m_iCurFrame, 1);
    EXPECT_TRUE(view.m_saSelection.IsEmpty());
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);

    // With Ctrl at the pointer; a pointer off the page falls back to the fixed point.
    doc.m_iPaperCode = 9;
    // The page must have a size for the pointer to count as on it: 1200, 800 lies within 4961 by
    // 7016.
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iOrientation = 1;
    host.ctrl = TRUE;
    host.cursor = POINT{120, 80};
    view.OnEditPaste();
    EXPECT_EQ(TextAt(doc, 2)->m_rcFrame.left, 1200);
    EXPECT_EQ(TextAt(doc, 2)->m_rcFrame.top, 800);
    host.cursor = POINT{-5, 80};
    view.OnEditPaste();
    // The fallback works per axis: x = -5 is replaced by the fixed 50 pixels, giving 500, while y
    // = 80 is kept and gives 800.
    EXPECT_EQ(TextAt(doc, 3)->m_rcFrame.left, 500);
    EXPECT_EQ(TextAt(doc, 3)->m_rcFrame.top, 800);
    EXPECT_EQ(view.m_nPasteMode, 0);
}

TEST_F(CopyFile, AnArrowLandsWithItsTipOnThePointerAndShiftCtrlKeepsToOneAxis)
{
    doc.m_iPaperCode = 9;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iOrientation = 1;
    NewArrow({1000, 1000, 1500, 2000}, POINT{1250, 1000});
    doc.m_iCurFrame = 0;
    view.OnEditCopy();
    host.ctrl = TRUE;
    host.cursor = POINT{300, 200};
    view.OnEditPaste();
    ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
    auto* a = static_cast<CHArrowBox*>(static_cast<CHBase*>(doc.m_paFrames[1]));
    // The tip, not the box corner, lands on the pointer: 300, 200 becomes 3000, 2000. The box
    // keeps its offset from the tip, so left is 3000 - 250 = 2750 and bottom is 2000 + 1000 =
    // 3000.
    EXPECT_EQ(a->m_ptAnchor.x, 3000);
    EXPECT_EQ(a->m_ptAnchor.y, 2000);
    EXPECT_EQ(a->m_rcFrame.left, 2750);
    EXPECT_EQ(a->m_rcFrame.bottom, 3000);

    // A group pasted with Shift and Ctrl moves along the axis of the larger distance only.
    NewText({0, 0, 100, 100}, "g");
    view.m_saSelection.RemoveAll();
    // The selection holds frame indexes as strings. Since it is filled directly here, its bounding
    // box has to be set by hand to match; the paste measures the group's distance from that
    // corner.
    view.m_saSelection.Add("0");
    view.m_saSelection.Add("2");
    view.m_rcSelection = RECT{0, 0, 1500, 2000};
    view.OnEditCopy();
    host.shift = TRUE;
    // Ctrl is still held from the first paste. The target is 200, 3000 and the group corner 0, 0,
    // so the vertical distance wins and x stays at 0.
    EXPECT_EQ(view.PasteFrames(20, 300), 0);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 5);
    EXPECT_EQ(TextAt(doc, 4)->m_rcFrame.left, 0);
    EXPECT_EQ(TextAt(doc, 4)->m_rcFrame.top, 3000);
}

TEST_F(CopyFile, SeveralFramesKeepTheirArrangementAndUndoAsOne)
{
    NewText({1000, 1000, 2000, 1500}, "a");
    NewArrow({3000, 1000, 3500, 2000}, POINT{3250, 1000});
    NewText({1500, 3000, 2500, 3500}, "c");
    view.m_saSelection.Add("0");
    view.m_saSelection.Add("1");
    view.m_saSelection.Add("2");
    view.m_rcSelection = RECT{1000, 1000, 3500, 3500};
    CString expected = FileNamePart(view.m_strWorkPrefix) + "@lupoka@1000@1000\n";
    for (int i = 0; i < 3; ++i) {
        CString l1, l2, l3;
        doc.FormatFrameLines(i, &l1, &l2, &l3);
        expected += l1 + l2 + l3;
    }
    // The frame lines come with bare line feeds while the file uses CR LF, so the conversion is
    // done once over the finished text.
    expected.Replace("\n", "\r\n");
    view.OnEditCopy();
    EXPECT_EQ(ReadBytes(CopyPath()), QByteArray(expected.GetString(), expected.GetLength()));
    EXPECT_TRUE(view.m_saSelection.IsEmpty()) << "copying ends the multi-selection";

    // 100 pixels are 1000 units, exactly the group's own corner, so the copies must have the same
    // coordinates as their originals.
    EXPECT_EQ(view.PasteFrames(100, 100), 0);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 6);
    EXPECT_EQ(TextAt(doc, 3)->m_rcFrame.left, 1000);
    EXPECT_EQ(static_cast<CHArrowBox*>(static_cast<CHBase*>(doc.m_paFrames[4]))->m_ptAnchor.x, 3250);
    EXPECT_EQ(TextAt(doc, 5)->m_rcFrame.top, 3000);
    // After a group paste the new frames form the multi-selection and no single frame is current.
    EXPECT_EQ(view.m_saSelection.GetSize(), 3);
    EXPECT_EQ(doc.m_iCurFrame, -1);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(doc.m_paFrames.GetSize(), 3);
}

TEST_F(CopyFile, FrameLimits)
{
    doc.m_nFrameLimit = 3;
    NewText({0, 0, 10, 10}, "a");
    NewText({0, 0, 10, 10}, "b");
    doc.m_iCurFrame = 0;
    view.OnEditCopy();
    EXPECT_EQ(view.PasteFrames(0, 0), 0);
    EXPECT_EQ(doc.m_paFrames.GetSize(), 3);
    // A refusal at the limit also returns 0, so only the prompt and the frame count tell it from a
    // successful paste.
    EXPECT_EQ(view.PasteFrames(0, 0), 0);
    EXPECT_EQ(prompt.Last(), U("枠の数が制限に達しているので、これ以上コピーできません。"));

    // There is room for one more frame but two are wanted. The group is refused as a whole instead
    // of being pasted in part, with a different message from the one for a full document.
    doc.m_nFrameLimit = 4;
    view.m_saSelection.Add("0");
    view.m_saSelection.Add("1");
    view.OnEditCopy();
    EXPECT_EQ(view.PasteFrames(0, 0), 0);
    EXPECT_EQ(prompt.Last(), U("枠の数が制限を超えるので、これ以上コピーできません。"));
    EXPECT_EQ(doc.m_paFrames.GetSize(), 3);
}

TEST_F(CopyFile, DamagedCopyFilesPasteNothing)
{
    NewText({0, 0, 10, 10}, "a");
    doc.m_iCurFrame = 0;
    CString l1, l2, l3;
    doc.FormatFrameLines(0, &l1, &l2, &l3);
    // An intact frame in file form, so that each case below is wrong in one place only.
    const QString frame = ToQString(l1 + l2 + l3).replace("\n", "\r\n");
    const struct {
        QString content;
        int result;
        const char* message;
    } cases[] = {
        {"1@lupoka@10000000@10000000\r\n", 0, "貼り付けるデータがありません\n貼り付けたい枠をコピーしてから実行して下さい"},
        {"1@lupoka@10000000@10000000\r\n01\r\n", 2, "コピーデータが不正です"},
        {"1@lupoka@10000000\r\n" + frame, 2, "コピーデータが不正です"},
        {"../x@lupoka@0@0\r\n" + frame, 2, "コピーデータが不正です"},
        // The second frame is damaged: the first must not stay behind.
        {"1@lupoka@0@0\r\n" + frame + "01000000000b\r\n1,2\r\n3\r\n", 2, "コピーデータが不正です"},
        {"1@lupoka@0@0\r\n" + frame + "02000000000../../etc/x.png\r\n0,0,1,1,0,0,0,0,1,,0,0,0,0\r\n0,0,0,0,0,0\r\n",
         2, "コピーデータが不正です"},
    };
    // A header without frames means nothing was copied and returns 0; a malformed header, prefix,
    // frame or image name returns 2. In each case the original frame must be the only one left.
    for (const auto& c : cases) {
        WriteBytes(CopyPath(), c.content.toLatin1());
        EXPECT_EQ(view.PasteFrames(0, 0), c.result) << c.content.toStdString();
        EXPECT_EQ(prompt.Last(), U(c.message)) << c.content.toStdString();
        EXPECT_EQ(doc.m_paFrames.GetSize(), 1) << c.content.toStdString();
        EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    }
    QFile::remove(ToQString(CopyPath()));
    // A missing file has its own result, 1, and a shorter message than a file holding just a
    // header.
    EXPECT_EQ(view.PasteFrames(0, 0), 1);
    EXPECT_EQ(prompt.Last(), U("貼り付けるデータがありません"));
}

TEST_F(CopyFile, WorkImagesComeFromTheCopyingWindowAndClashesGetNumbers)
{
    // The copying window: its own prefix and a photo.png of its own.
    CDravinelViewState otherView;
    CDravinelDoc other;
    FileHost otherHost(&otherView);
    other.SetView(&otherView);
    other.SetHost(&otherHost);
    other.m_nFrameLimit = 10;
    // A work image's path is this prefix followed directly by the image name, here
    // 424242photo.png. The header carries the prefix without its folder, which lets the pasting
    // window find the picture.
    otherView.m_strWorkPrefix = GetFolderPath(3) + "424242";
    WriteBytes(otherView.m_strWorkPrefix + "photo.png", "their picture");
    other.m_saWorkImages.Add("photo.png");
    auto* img = new CHImage;
    img->m_rcFrame = RECT{0, 0, 100, 100};
    img->m_strImagePath = "photo.png";
    img->m_iImageCode = 1;
    other.m_paFrames.Add(img);
    // FALSE means the file was written; TRUE reports a failure.
    ASSERT_FALSE(otherView.WriteCopyFile(0, FALSE));

    // This window already has a different photo.png, and then the same bytes as a copy.
    AddWorkImageFile("photo.png", "our picture");
    NewImage({0, 0, 10, 10}, "photo.png", 1);
    ASSERT_EQ(view.PasteFrames(0, 0), 0);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
    // The name is taken by different bytes, so a number goes before the extension and the frame is
    // pointed at the new name.
    EXPECT_EQ(ImageAt(doc, 1)->m_strImagePath, "photo1.png");
    EXPECT_EQ(ReadBytes(view.m_strWorkPrefix + "photo1.png"), "their picture");
    EXPECT_EQ(ReadBytes(view.m_strWorkPrefix + "photo.png"), "our picture");
    // The same picture again reuses its numbered copy.
    ASSERT_EQ(view.PasteFrames(0, 0), 0);
    // photo.png still differs but photo1.png matches byte for byte, so no third file appears and
    // the list stays at two.
    EXPECT_EQ(ImageAt(doc, 2)->m_strImagePath, "photo1.png");
    EXPECT_FALSE(FileExists(view.m_strWorkPrefix + "photo2.png"));
    EXPECT_EQ(doc.m_saWorkImages.GetSize(), 2);

    // Closing the copying window resets the copy file: nothing is left to paste.
    otherView.CleanupWorkFiles();
    EXPECT_FALSE(FileExists(otherView.m_strWorkPrefix + "photo.png"));
    EXPECT_EQ(view.PasteFrames(0, 0), 0);
    EXPECT_EQ(prompt.Last(), U("貼り付けるデータがありません\n貼り付けたい枠をコピーしてから実行して下さい"));
    // The host is declared last and therefore destroyed before the document, which must not keep a
    // pointer to it.
    other.SetHost(nullptr);
    other.SetView(nullptr);
}

TEST_F(CopyFile, DeleteCopiesFirst)
{
    NewText({0, 0, 10, 10}, "gone");
    doc.m_iCurFrame = 0;
    view.OnEditDelete();
    EXPECT_EQ(doc.m_paFrames.GetSize(), 0);
    view.PasteFrames(0, 0);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 1);
    EXPECT_EQ(TextAt(doc, 0)->m_strText, "gone");
}

TEST_F(CopyFile, DroppedFiles)
{
    CStringArray two;
    two.Add("/a.png");
    two.Add("/b.png");
    EXPECT_TRUE(view.OnDropFiles(two));
    EXPECT_EQ(prompt.Last(), U("ドロップするファイルは１つだけにして下さい"));
    // A document path too long for the drop is refused with its message, however long.
    for (int n : {231, 300}) {
        prompt.Clear();
        CStringArray longPath;
        // The slash, n - 5 letters and the four-character extension add up to exactly n
        // characters.
        longPath.Add(CString("/") + CString(QByteArray(n - 5, 'd').constData()) + ".zlw");
        EXPECT_TRUE(view.OnDropFiles(longPath));
        EXPECT_EQ(prompt.Last(), U("ファイル名が長すぎます")) << n;
    }
    CStringArray text;
    text.Add(docs + "notes.txt");
    EXPECT_TRUE(view.OnDropFiles(text));
    EXPECT_EQ(prompt.Last(), U("対応していないファイル形式です"));

    // The explicit length is needed because the data contains zero bytes. After the signature come
    // width 5 and height 7, low byte first.
    WriteBytes(docs + "pic.gif", QByteArray("GIF89a\x05\0\x07\0", 10));
    CStringArray image;
    image.Add(docs + "pic.gif");
    EXPECT_FALSE(view.OnDropFiles(image));
    EXPECT_TRUE(host.Has("InsertImageFrame("));

    NewText({0, 0, 10, 10}, "dropped document");
    dialogs.Answer(docs + "drop.zlw");
    ASSERT_TRUE(view.SaveDocument(TRUE));
    // Emptying the document first makes the final count of one prove that the frame came from the
    // dropped file.
    doc.ClearAllFrames(FALSE);
    CStringArray document;
    document.Add(docs + "drop.zlw");
    // TRUE is not a sign of refusal alone: opening a document returns it too, while the accepted
    // image above returned FALSE.
    EXPECT_TRUE(view.OnDropFiles(document));
    EXPECT_EQ(doc.m_paFrames.GetSize(), 1);
}

TEST_F(CopyFile, AWorkImageThatCannotBeTakenOverPastesNothing)
{
    // The copying window still has ok.png, but gone.png is gone (its frame was cut and the
    // history saved away).
    WriteBytes(GetFolderPath(3) + "515151ok.png", "picture");
    NewText({0, 0, 10, 10}, "kept");
    const QByteArray text = "01000000000a\r\n0,0,10,10,0,00000000000000000000,,,,,,,,,,0,0,0,0,0,0\r\n"
                            "MS,s,10,10,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    const QByteArray ok = "02000000000ok.png\r\n0,0,10,10,0,0,0,0,1,,0,0,0,0\r\n0,0,0,0,0,0\r\n";
    const QByteArray gone = "02000000000gone.png\r\n0,0,10,10,0,0,0,0,1,,0,0,0,0\r\n0,0,0,0,0,0\r\n";
    // The first case fails on its only frame. The second fails on the third, after a text and a
    // usable image have been read, so there is work to take back.
    const QByteArray cases[] = {
        "515151@lupoka@10000000@10000000\r\n" + gone,
        "515151@lupoka@0@0\r\n" + text + ok + gone,
    };
    for (const QByteArray& content : cases) {
        WriteBytes(CopyPath(), content);
        prompt.Clear();
        view.PasteFrames(0, 0);
        EXPECT_EQ(prompt.Last(), U("画像ファイルの読込ができません"));
        EXPECT_EQ(doc.m_paFrames.GetSize(), 1);
        EXPECT_TRUE(doc.m_saUndo.IsEmpty());
        EXPECT_TRUE(doc.m_saRedo.IsEmpty());
        EXPECT_TRUE(doc.m_saWorkImages.IsEmpty());
        EXPECT_TRUE(view.m_saSelection.IsEmpty());
        EXPECT_EQ(doc.m_iCurFrame, -1);
        // The copy of ok.png made under this window's prefix must be gone as well, not just its
        // entry in the list.
        EXPECT_EQ(WorkFolderFiles().filter(ToQString(FileNamePart(view.m_strWorkPrefix))), QStringList{});
    }
    QFile::remove(ToQString(GetFolderPath(3) + "515151ok.png"));
}

TEST_F(CopyFile, ACopyFileThatCannotBeWrittenIsReported)
{
    NewText({0, 0, 10, 10}, "a");
    doc.m_iCurFrame = 0;
    // Something that is no file stands under the copy file's name.
    QFile::remove(ToQString(CopyPath()));
    // A folder under the file's name makes the write fail. Any existing file has to be removed
    // first, or the folder could not be created.
    ASSERT_TRUE(QDir().mkdir(ToQString(CopyPath())));
    const QString failed = U("枠のコピーファイル「") + ToQString(CopyPath()) +
                           U("」を書き込めませんでした。\n同じ名前のフォルダがあります。");
    EXPECT_TRUE(view.WriteCopyFile(0, FALSE));
    EXPECT_EQ(prompt.Last(), failed);
    // The clipboard is left alone when the copy file could not be written.
    EXPECT_FALSE(host.Has("EmptyClipboard()"));
    prompt.Clear();
    // Cleanup resets the copy file too, so it meets the same obstacle and gives the same message.
    EXPECT_TRUE(view.CleanupWorkFiles());
    EXPECT_EQ(prompt.Last(), failed);
    QDir().rmdir(ToQString(CopyPath()));
}
