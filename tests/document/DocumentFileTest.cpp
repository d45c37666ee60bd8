// The layout document file: exact round trips, the line formats, old versions with their
// conversions, and damaged files.
#include "document/DocumentFileFormat.h"
#include "document/StoredPath.h"
#include "FileFixture.h"

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class DocumentFile : public FileFixture {
protected:
    // Queues the path as the answer to the file dialog before the save-as asks for it. The result
    // is the path asked for, which need not be the file written: "noext" returns docs + "noext",
    // while the file on disk is noext.zlw.
    CString Save(const char* name)
    {
        const CString path = docs + name;
        dialogs.Answer(path);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void, and
        // this one returns the path.
        EXPECT_TRUE(view.SaveDocument(TRUE));
        return path;
    }
};

class DocumentFileRoundTrip : public DocumentFile, public ::testing::WithParamInterface<int> {};

// Saved, opened in a second window and saved again: the same bytes, at 96 dpi and on a screen
// of another resolution (whose conversions must settle after the first save).
TEST_P(DocumentFileRoundTrip, SaveOpenSaveGivesTheSameBytes)
{
    const int dpi = GetParam();
    // Set before anything is built or saved, since layout coordinates are converted to file values
    // with this resolution.
    view.m_iScreenDpi = dpi;
    BuildRichDocument();
    // An absolute path below the document's folder. The save rewrites it in memory as well, to the
    // form relative to that folder that starts with ">".
    doc.m_strMergeFile = docs + "data/list.zxt";
    const CString first = Save("first.zlw");
    EXPECT_EQ(view.m_strDocName, "first");
    EXPECT_EQ(doc.m_strMergeFile, ">data/list.zxt");

    CDravinelViewState otherView;
    CDravinelDoc other;
    FileHost otherHost(&otherView);
    other.SetView(&otherView);
    other.SetHost(&otherHost);
    // An open is refused when the file holds more frames than this limit, so it has to be set
    // before OpenDocument.
    other.m_nFrameLimit = 100;
    otherView.m_iScreenDpi = dpi;
    otherView.InitWorkFolder();
    // Without a prefix of its own this window would unpack its images over those of the first one,
    // and the comparisons of photo.png and logo.gif would compare each file with itself.
    otherView.m_strWorkPrefix += "b";   // a second window of its own
    ASSERT_EQ(otherView.OpenDocument(first), 0) << prompt.Last().toStdString();
    ASSERT_EQ(other.m_paFrames.GetSize(), 7);
    // The cast goes through CHBase, the type under which the array's frames are handled, and then
    // to the concrete kind. It is valid only because frame 0 is a text frame.
    EXPECT_EQ(static_cast<CHText*>(static_cast<CHBase*>(other.m_paFrames[0]))->m_strText,
              "first line\r\nsecond, with comma");
    EXPECT_EQ(ReadBytes(otherView.m_strWorkPrefix + "photo.png"), ReadBytes(view.m_strWorkPrefix + "photo.png"));
    EXPECT_EQ(ReadBytes(otherView.m_strWorkPrefix + "logo.gif"), ReadBytes(view.m_strWorkPrefix + "logo.gif"));

    dialogs.Answer(docs + "second.zlw");
    ASSERT_TRUE(otherView.SaveDocument(TRUE));
    // Rounding must not drift here. At 120 dpi a file value of -2 opens as -3 (-2.5, away from
    // zero), and -3 is written as -2 again (-2.4), so the second save repeats the first.
    EXPECT_EQ(ReadBytes(docs + "second.zlw"), ReadBytes(first));
    otherView.CleanupWorkFiles();
    // Locals are destroyed in reverse order, so otherHost goes before other. Clearing the pointers
    // now leaves the document none to a host that is gone.
    other.SetHost(nullptr);
    other.SetView(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, DocumentFileRoundTrip, ::testing::Values(96, 120, 144));

// Opening from the bytes of a file is the same open as from the file: the same result and
// messages, the same name, frames and work images, for a whole document, damaged ones (a cut
// image section, a header alone, an unknown format) and an empty one.
TEST_F(DocumentFile, OpenFromBytesIsTheOpenOfTheFile)
{
    BuildRichDocument();
    const CString rich = Save("rich.zlw");
    const QByteArray whole = ReadBytes(rich);
    // The first "gazou" starts the image part. Cutting 40 bytes after its start keeps "gazou324"
    // and "photo.png" with their line ends (21 bytes) and only 19 bytes of the picture.
    const qsizetype body = whole.indexOf("gazou");
    ASSERT_GT(body, 0);
    // A complete window with its document, so that both ways of opening start from the same fresh
    // state. The view is declared before the host, whose initializer takes its address.
    struct Window {
        CDravinelViewState view;
        CDravinelDoc doc;
        FileHost host{&view};
        Window(const char* suffix)
        {
            doc.SetView(&view);
            doc.SetHost(&host);
            doc.m_nFrameLimit = 100;
            view.InitWorkFolder();
            // Both windows of a case are alive together, so the suffixes "f" and "m" keep their
            // unpacked images in different files.
            view.m_strWorkPrefix += suffix;
        }
        // The work files go first, while everything is still connected. The document then lets go
        // of the host, which as the last member is destroyed before it.
        ~Window()
        {
            view.CleanupWorkFiles();
            doc.SetHost(nullptr);
            doc.SetView(nullptr);
        }
        // Flattens what an open leaves behind into strings, so that one comparison covers the
        // name, the folder, the extension, the frames and the image contents.
        QStringList State() const
        {
            QStringList out{ToQString(view.m_strDocName), ToQString(view.m_strDocFolder),
                            ToQString(view.m_strDocExt)};
            auto& d = const_cast<CDravinelDoc&>(doc);
            for (int i = 0; i < d.m_paFrames.GetSize(); ++i) {
                CString a, b, c;
                // Frames are compared through their three formatted lines, not field by field, so
                // a new frame field counts here only once it shows up in those lines.
                d.FormatFrameLines(i, &a, &b, &c);
                out << ToQString(a + "|" + b + "|" + c);
            }
            // The images are read back from disk and turned into hex, which keeps zero and other
            // binary bytes intact in a string list.
            for (const CString& name : doc.m_saWorkImages)
                out << ToQString(name) << QString::fromLatin1(ReadBytes(view.m_strWorkPrefix + name).toHex());
            return out;
        }
    };
    // A negative status stands for "some failure": the loop then asks only for a result other than
    // 0, while 0 and above must match exactly. "header only" uses it and keeps the first line with
    // its line end.
    const struct {
        const char* name;
        QByteArray bytes;
        int status;
    } cases[] = {
        {"whole", whole, 0},
        {"cut image section", whole.left(body + 40), 1},
        {"header only", whole.left(whole.indexOf('\n') + 1), -1},
        {"unknown format", QByteArray("not a layout\r\n"), 1},
        {"empty", QByteArray(), 21},
    };
    for (const auto& c : cases) {
        // Both opens get the same path, because name, folder and extension come from it even when
        // the contents are passed as bytes.
        const CString path = docs + "case.ZLW";
        WriteBytes(path, c.bytes);
        Window fromFile("f");
        Window fromBytes("m");
        prompt.Clear();
        const int fileStatus = fromFile.view.OpenDocument(path);
        const QStringList fileMessages = prompt.Messages();
        // Emptied between the two opens, so that the second list holds only the messages of the
        // open from bytes.
        prompt.Clear();
        const int bytesStatus = fromBytes.view.OpenDocumentData(path, c.bytes);
        EXPECT_EQ(bytesStatus, fileStatus) << c.name;
        if (c.status >= 0)
            EXPECT_EQ(fileStatus, c.status) << c.name;
        else
            EXPECT_NE(fileStatus, 0) << c.name;
        EXPECT_EQ(prompt.Messages(), fileMessages) << c.name;
        EXPECT_EQ(fromBytes.State(), fromFile.State()) << c.name;
        EXPECT_EQ(fromBytes.host.calls, fromFile.host.calls) << c.name;
        if (c.status == 0) {
            EXPECT_EQ(fromBytes.doc.m_paFrames.GetSize(), 7) << c.name;
        }
    }
}

// The shape check that refuses a dropped file before the open document goes gives the reader's
// own status for every damage it sees, and passes what the reader opens.
TEST_F(DocumentFile, TheShapeCheckGivesTheReadersStatus)
{
    BuildRichDocument();
    // Runs backwards because RemoveAt moves the later frames down by one. The array does not free
    // what it drops, so the frame is deleted first.
    for (int i = doc.m_paFrames.GetSize() - 1; i >= 0; --i) {
        if (doc.GetFrameKind(i) == 2) {
            // No image sections: the text part is the whole file.
            delete static_cast<CHBase*>(doc.m_paFrames[i]);
            doc.m_paFrames.RemoveAt(i);
        }
    }
    const QByteArray whole = ReadBytes(Save("shape.zlw"));
    // Splitting at LF leaves a CR on each row and an empty row after the last line end. Both are
    // removed, so the rows can serve as plain lines for the check and be joined with CR LF again
    // for the reader.
    QList<QByteArray> rows = whole.split('\n');
    for (QByteArray& r : rows)
        r.replace("\r", "");
    while (!rows.isEmpty() && rows.back().isEmpty())
        rows.removeLast();
    ASSERT_GE(rows.size(), 6);
    const int fontEnd = int(rows.indexOf("FontSyuuryou"));
    // Row 0 is the header and row 1 opens the font block, so its end must come later. A missing
    // end row gives -1 and stops the test before the index is used.
    ASSERT_GT(fontEnd, 1);
    // This and the next helper change a copy, so each case damages the intact rows in one place
    // only.
    auto without = [&](int from, int count) {
        QList<QByteArray> r = rows;
        r.remove(from, count);
        return r;
    };
    auto with = [&](int at, const QByteArray& row) {
        QList<QByteArray> r = rows;
        r[at] = row;
        return r;
    };
    // The second row after the font block end is the item line of the first frame, hence fontEnd +
    // 2. The newer version replaces just the first ten characters, "lpkax24400", and leaves the
    // other header items alone.
    const struct {
        const char* name;
        QList<QByteArray> rows;
        int limit;
    } cases[] = {
        {"whole", rows, 100},
        {"one frame line less", without(int(rows.size()) - 1, 1), 100},
        {"a frame line short of items", with(fontEnd + 2, "1,2,3"), 100},
        {"no font block end", without(fontEnd, int(rows.size()) - fontEnd), 100},
        {"no font block", without(1, int(rows.size()) - 1), 100},
        {"a header item more", with(0, rows[0] + ",0"), 100},
        {"a newer version", with(0, "lpkax25105" + rows[0].mid(10)), 100},
        {"no layout document", with(0, "hello"), 100},
        {"more frames than allowed", rows, 1},
    };
    for (const auto& c : cases) {
        CStringArray lines;
        for (const QByteArray& r : c.rows)
            lines.Add(CString(r.constData(), int(r.size())));
        const int checked = docfile::CheckDocumentLines(lines, c.limit);
        // The check takes the limit as an argument and the reader takes it from the document; both
        // need the same one for their results to be comparable.
        doc.m_nFrameLimit = c.limit;
        prompt.Clear();
        const int read = view.OpenDocumentData(docs + "case.zlw", c.rows.join("\r\n") + "\r\n");
        // The two results are compared with each other and not with fixed numbers, so a status may
        // change as long as it changes in both places.
        EXPECT_EQ(checked, read) << c.name;
        doc.m_nFrameLimit = 100;
    }
}

TEST_F(DocumentFile, WrittenLinesFollowTheFormat)
{
    BuildRichDocument();
    const QByteArray bytes = ReadBytes(Save("format.zlw"));
    // Each element but the last keeps its CR, hence the chopped(1) below. The line end check stops
    // after element 25, the last one of the text part, because picture bytes may contain an LF
    // anywhere.
    const QList<QByteArray> lines = bytes.split('\n');
    // Every line ends in CR LF.
    for (int i = 0; i + 1 < lines.size() && i < 26; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    const QList<QByteArray> head = lines[0].chopped(1).split(',');
    ASSERT_EQ(head.size(), 51);
    EXPECT_EQ(head[0], "lpkax24400");
    EXPECT_EQ(head[20], "0");   // no printer kept
    EXPECT_EQ(head[21], "0");   // no merge file
    EXPECT_EQ(head[40], "197121");
    EXPECT_EQ(lines[1], "FontKaisi\r");
    EXPECT_EQ(ToQString(CString(lines[2].chopped(1).constData())), U("ＭＳ 明朝"));
    EXPECT_EQ(ToQString(CString(lines[3].chopped(1).constData())), U("@ＭＳ ゴシック"));
    EXPECT_EQ(lines[4], "FontSyuuryou\r");
    // The line break inside the text, CR LF in memory, is written as a tab, which keeps the text
    // on one line. Its comma needs no such care, as the text is not in a comma-separated line.
    EXPECT_EQ(lines[5], "01012345678first line\tsecond, with comma\r");
    EXPECT_EQ(lines[6], "100,200,3000,900,0,00010000200003000040,1#3#2@5#7#4,,,,,,,,,10021,0,0,0,0,0\r");
    EXPECT_EQ(lines[7].split(',').size(), 47);
    EXPECT_TRUE(lines[8].startsWith("01100000000"));
    EXPECT_EQ(lines[11], "02000000000photo.png\r");
    EXPECT_EQ(lines[12], "500,1000,2500,3000,0,0,0,0,1,,0,0,0,0\r");
    EXPECT_EQ(lines[13], "0,0,0,0,0,0\r");
    // An image that stays outside the document is written with its whole path, whereas photo.png
    // above is a bare name whose bytes follow in the image part.
    EXPECT_EQ(lines[20], "02000000000\\srv\\pictures\\kept.jpg\r");
    EXPECT_EQ(lines[23], "03000000000\r");
    EXPECT_EQ(lines[24], "-300,5000,200,6000,0,-50,5000\r");
    EXPECT_EQ(lines[25], "1000,500,0,50,900,450,1,255,0,0,0,0,0,0,0,0,0,0,0,0,0\r");
    // The image part: an empty line, then each work image once, in frame order.
    EXPECT_EQ(lines[26], "\r");
    EXPECT_EQ(lines[27], "gazou324\r");
    EXPECT_EQ(lines[28], "photo.png\r");
    EXPECT_EQ(bytes.count("gazou"), 3);   // two sections; the GIF's bytes hold the word once
    // The last picture's own bytes end in something that looks like the start of a section,
    // followed by the section's closing line end. Searching for the word is therefore no way to
    // find where a section begins.
    EXPECT_TRUE(bytes.endsWith(QByteArray("gazou5\r\n", 8) + "\r\n"));
}

// The stored paths (merge file, merge image folder, a kept image) under subfolders: written with
// the format's "\\" separator, opened again to the same "/" paths, saved again to the same bytes.
TEST_F(DocumentFile, StoredPathsAreWrittenWithBackslashesAndReadBackAsSlashes)
{
    const CString hyo = J("表示"); // 0x95 0x5C 0x8E 0xA6: a trail byte 0x5C inside a name
    // 0x5C is also the code of the backslash. Swapping separators byte by byte would cut the first
    // character of this folder name in two, so the conversion has to go by whole characters.
    const CString image = docs + "pictures/" + hyo + "/kept.png";
    QDir().mkpath(ToQString(FolderPart(image)));
    QDir().mkpath(ToQString(docs + "data/sub"));
    WriteBytes(docs + "data/sub/list.zxt", "a\r\n");
    view.m_iMaxWidth = view.m_iMaxHeight = 9000;
    NewText({10, 10, 100, 100}, "a");
    NewImage({500, 1000, 2500, 3000}, image, 0);
    doc.m_strMergeFile = docs + "data/sub/list.zxt";
    doc.m_strMergeImageFolder = docs + "data/images/";
    const CString first = Save("paths.zlw");
    EXPECT_EQ(doc.m_strMergeFile, ">data/sub/list.zxt");
    EXPECT_EQ(doc.m_strMergeImageFolder, ">data/images/");

    const QByteArray bytes = ReadBytes(first);
    const QList<QByteArray> lines = bytes.split('\n');
    const QList<QByteArray> head = lines[0].chopped(1).split(',');
    ASSERT_EQ(head.size(), 51);
    EXPECT_EQ(head[16], ">data\\images\\");
    EXPECT_EQ(head[21], ">data\\sub\\list.zxt");
    const QByteArray imageLine = lines[7].chopped(1);
    const CString written = StoredPathToFile(image);
    EXPECT_EQ(imageLine, "02000000000" + QByteArray(written.GetString(), written.GetLength()));
    // A byte search is exact here, since 0x2F never occurs as the second byte of a Shift-JIS
    // character.
    EXPECT_FALSE(imageLine.contains('/'));

    CDravinelViewState otherView;
    CDravinelDoc other;
    FileHost otherHost(&otherView);
    other.SetView(&otherView);
    other.SetHost(&otherHost);
    other.m_nFrameLimit = 100;
    otherView.m_iScreenDpi = view.m_iScreenDpi;
    otherView.InitWorkFolder();
    otherView.m_strWorkPrefix += "b";
    ASSERT_EQ(otherView.OpenDocument(first), 0) << prompt.Last().toStdString();
    EXPECT_EQ(other.m_strMergeFile, ">data/sub/list.zxt");
    EXPECT_EQ(other.m_strMergeImageFolder, ">data/images/");
    ASSERT_EQ(other.m_paFrames.GetSize(), 2);
    EXPECT_EQ(static_cast<CHImage*>(static_cast<CHBase*>(other.m_paFrames[1]))->m_strImagePath, image);

    dialogs.Answer(docs + "again.zlw");
    ASSERT_TRUE(otherView.SaveDocument(TRUE));
    EXPECT_EQ(ReadBytes(docs + "again.zlw").toStdString(), bytes.toStdString());
    otherView.CleanupWorkFiles();
    other.SetHost(nullptr);
    other.SetView(nullptr);
}

// A name with a "\\" of its own would read back as two folders: the save is refused, the file
// on disk stays as it was.
TEST_F(DocumentFile, ANameWithItsOwnBackslashIsNeverWritten)
{
    NewText({10, 10, 100, 100}, "a");
    const CString path = Save("own.zlw");
    const QByteArray before = ReadBytes(path);
    // Each case sets one of the two paths and leaves the other null, so a refusal can only come
    // from the path under test.
    struct Case { const char* merge; const char* image; } cases[] = {
        {"<>/data/a\\b.zxt", nullptr},
        {nullptr, "/srv/a\\b/x.png"},
    };
    for (const Case& c : cases) {
        prompt.Clear();
        doc.m_strMergeFile = c.merge ? CString(c.merge) : CString();
        CHImage* img = c.image ? NewImage({0, 0, 50, 50}, c.image, 0) : nullptr;
        doc.m_saUndo.Add("20000");
        EXPECT_FALSE(view.SaveDocument(FALSE)) << (c.merge ? c.merge : c.image);
        EXPECT_TRUE(prompt.Last().contains(U("「\\」"))) << prompt.Last().toStdString();
        EXPECT_EQ(ReadBytes(path), before);
        // A successful save would have rewritten the path in memory; a refused one must leave it
        // untouched.
        EXPECT_EQ(doc.m_strMergeFile, c.merge ? CString(c.merge) : CString());
        if (img) {
            // NewImage put the frame at the end, so the last entry is the one to take out. It has
            // to be gone before the next case, which would otherwise be refused because of it.
            doc.m_paFrames.RemoveAt(doc.m_paFrames.GetSize() - 1);
            delete img;
        }
    }
}

TEST_F(DocumentFile, CoordinatesConvertAtTheScreenResolutionHalvesAwayFromZero)
{
    // A file value is multiplied by dpi / 96: -3 at 120 dpi gives -3.75 and so -4, and -1 at 144
    // dpi gives -1.5 and so -2. Truncating, or rounding halves upwards, would break the negative
    // cases.
    const struct {
        int f;
        int dpi;
        int layout;
    } cases[] = {
        {-2, 120, -3}, {-3, 120, -4}, {-4, 120, -5}, {2, 120, 3}, {3, 120, 4},
        {0, 120, 0}, {96, 144, 144}, {-1, 144, -2}, {1, 144, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(docfile::FromFile(c.f, c.dpi), c.layout) << c.f << "@" << c.dpi;
    EXPECT_EQ(docfile::ToFile(-3, 120), -2);    // -2.4
    EXPECT_EQ(docfile::ToFile(-5, 144), -3);    // -3.33
    EXPECT_EQ(docfile::ToFile(-3, 144), -2);    // -2.0
    EXPECT_EQ(docfile::ToFile(-15, 192), -8);   // -7.5
    // Margins are four groups of five digits, each converted by itself: 120, 0, 240 and 1 become
    // 96, 0, 192 and 1 (0.8 rounded).
    EXPECT_EQ(docfile::MarginsToFile("00120000000024000001", 120), "00096000000019200001");
    // An id is always eight digits wide: longer numbers keep their last eight, shorter ones are
    // filled with zeros.
    EXPECT_EQ(docfile::FormatFrameId(123456789), "23456789");
    EXPECT_EQ(docfile::FormatFrameId(0), "00000000");
}

TEST_F(DocumentFile, NoWorkImagesMeansNoEmptyLineAndEmptyFacesAreLeftOut)
{
    NewText({10, 10, 100, 100}, "a")->m_strFontName = "";
    NewText({10, 10, 100, 100}, "b");
    // The arrow comes last so that its item line is the end of the file, which the check on the
    // last bytes relies on.
    NewArrow({0, 0, 100, 100}, POINT{50, 0});
    const QByteArray bytes = ReadBytes(Save("plain.zlw"));
    EXPECT_FALSE(bytes.contains("\r\n\r\n"));
    EXPECT_TRUE(bytes.endsWith("0,0,0,0,0,0,0\r\n"));
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines[1], "FontKaisi\r");
    EXPECT_EQ(lines[3], "FontSyuuryou\r");
    // The empty face reads back as it was.
    ASSERT_EQ(view.OpenDocument(docs + "plain.zlw"), 0);
    EXPECT_EQ(static_cast<CHText*>(static_cast<CHBase*>(doc.m_paFrames[0]))->m_strFontName, "");
}

TEST_F(DocumentFile, ACommaInAHeaderPathRefusesTheSaveAndKeepsTheOldFile)
{
    NewText({10, 10, 100, 100}, "a");
    const CString path = Save("keep.zlw");
    const QByteArray before = ReadBytes(path);
    // Makes the document differ from the saved file, so a save that wrote in spite of the refusal
    // would show in the byte comparison.
    NewText({10, 10, 100, 100}, "b");
    doc.m_saUndo.Add("20000");
    // The header is split at commas into a fixed number of items, so a comma inside a path would
    // shift all the items after it.
    doc.m_strMergeFile = "<>/data/a,b.zxt";
    EXPECT_FALSE(view.SaveDocument(FALSE));
    EXPECT_TRUE(prompt.Last().contains(U("「,」")));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(doc.m_strMergeFile, "<>/data/a,b.zxt");
}

TEST_F(DocumentFile, AFailedSaveKeepsTheOldFileTheNameAndTheHistory)
{
    BuildRichDocument();
    const CString path = Save("safe.zlw");
    const QByteArray before = ReadBytes(path);
    doc.m_saUndo.Add("20000");
    // A work image that cannot be read any more: its file is a folder now.
    QFile::remove(ToQString(view.m_strWorkPrefix + "logo.gif"));
    // A folder in place of the picture makes reading it fail, even though its name is still in the
    // list of work images.
    QDir().mkdir(ToQString(view.m_strWorkPrefix + "logo.gif"));
    EXPECT_FALSE(view.SaveDocument(FALSE));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    QDir().rmdir(ToQString(view.m_strWorkPrefix + "logo.gif"));

    // Save as into a folder that does not exist: the document keeps its name.
    dialogs.Answer(docs + "missing/other.zlw");
    // The picture is readable again, so the missing target folder is the only thing left that can
    // stop this save.
    WriteBytes(view.m_strWorkPrefix + "logo.gif", "GIF89a\x01\0\x01\0");
    EXPECT_FALSE(view.SaveDocument(TRUE));
    EXPECT_EQ(prompt.Last(), U("上書き保存ができませんでした。\nファイルが読み取り専用に設定されている場合は\n別のファイル名を選んで再実行してください。"));
    EXPECT_EQ(view.m_strDocName, "safe");
    EXPECT_EQ(view.m_strDocFolder, docs);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

TEST_F(DocumentFile, AFailedSaveKeepsTheWorkImagesOfDeletedFrames)
{
    // b.png belongs to a deleted frame that undo can bring back.
    NewImage({0, 0, 10, 10}, "a.png", 1);
    AddWorkImageFile("a.png", "picture a");
    auto* deleted = new CHImage;
    deleted->m_strImagePath = "b.png";
    deleted->m_iImageCode = 1;
    doc.m_paDeleted.Add(deleted);
    AddWorkImageFile("b.png", "picture b");
    doc.m_saUndo.Add("20000");

    dialogs.Answer(docs + "missing/x.zlw");
    EXPECT_FALSE(view.SaveDocument(TRUE));
    // No frame on the page uses b.png any more, yet its name must stay in the list: that entry is
    // what keeps the name taken for the import below.
    EXPECT_EQ(doc.m_saWorkImages.GetSize(), 2);
    // So another picture of that name cannot take the deleted frame's file.
    WriteBytes(docs + "b.png", "another picture");
    EXPECT_FALSE(view.ImportImageFile(docs + "b.png", CString(), 1));
    // The name b.png is taken, so a number goes in before the extension. Undo can then still bring
    // the deleted frame back with its own picture.
    EXPECT_EQ(view.m_strNewImagePath, "b1.png");
    EXPECT_EQ(ReadBytes(view.m_strWorkPrefix + "b.png"), "picture b");
}

TEST_F(DocumentFile, OnlyTheFinalExtensionLeavesTheName)
{
    NewText({10, 10, 100, 100}, "a");
    // Cutting at the first ".zlw" would leave "my", and removing each one would leave "my.notes".
    const CString path = Save("my.zlw.notes.zlw");
    EXPECT_EQ(view.m_strDocName, "my.zlw.notes");
    EXPECT_TRUE(FileExists(path));
    Save("noext");
    EXPECT_EQ(view.m_strDocName, "noext");
    EXPECT_TRUE(FileExists(docs + "noext.zlw"));
}

TEST_F(DocumentFile, AFileWithAnUpperCaseExtensionIsSavedBackIntoItself)
{
    NewText({10, 10, 100, 100}, "first");
    const CString path = Save("UPPER.ZLW");
    EXPECT_EQ(view.m_strDocName, "UPPER");
    EXPECT_FALSE(FileExists(docs + "UPPER.ZLW.zlw"));
    // The same window is used for the reopening, so the old frames go first and frame 0 below can
    // only come from the file.
    doc.ClearAllFrames(FALSE);
    ASSERT_EQ(view.OpenDocument(path), 0);
    EXPECT_EQ(view.m_strDocName, "UPPER");
    // The text is changed directly, without a history entry; the save below has to write it all
    // the same.
    static_cast<CHText*>(static_cast<CHBase*>(doc.m_paFrames[0]))->m_strText = "second";
    ASSERT_TRUE(view.SaveDocument(FALSE));
    EXPECT_TRUE(ReadBytes(path).contains("01000000000second\r\n"));
    EXPECT_FALSE(FileExists(docs + "UPPER.ZLW.zlw"));
    EXPECT_FALSE(FileExists(docs + "UPPER.zlw"));
    // A new name from the dialog without an extension gets the usual one.
    Save("plain");
    EXPECT_TRUE(FileExists(docs + "plain.zlw"));
}

TEST(DocumentFileVersion, DisplayForm)
{
    // The digits split into 1 + 2 + 2. A last pair of 00 is left out, 50 loses its zero and
    // becomes "5", and 05 keeps it, so 25150 and 25105 stay distinct. The middle pair is always
    // shown in full, as in "3.00".
    EXPECT_EQ(CDravinelViewState::FormatVersion(24400), "2.44");
    EXPECT_EQ(CDravinelViewState::FormatVersion(25150), "2.51.5");
    EXPECT_EQ(CDravinelViewState::FormatVersion(25105), "2.51.05");
    EXPECT_EQ(CDravinelViewState::FormatVersion(25100), "2.51");
    EXPECT_EQ(CDravinelViewState::FormatVersion(30000), "3.00");
}
