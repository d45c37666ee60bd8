// Layout documents of older versions, written by hand with their item counts, open with the
// conversions of their version; damaged files give their message and an untitled document.
#include "FileFixture.h"
#include "platform/core/Profile.h"

#include <functional>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Gives n copies parted by commas with none at the end, so callers add the comma that joins it to
// the items before.
QString Repeat(const char* item, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString::fromLatin1(item);
    return l.join(',');
}

// A header of nItems items: the marker, then numbered values 2, 3, ... unless given.
QString Header(const QString& marker, int nItems, const QMap<int, QString>& items = {})
{
    // The marker counts as item 1, so the keys of items start at 2, and an item not given is "0":
    // three items with {2, "5"} give the marker, 5 and 0. A key above nItems has no effect.
    QStringList l{marker};
    for (int i = 2; i <= nItems; ++i)
        l << (items.contains(i) ? items[i] : QStringLiteral("0"));
    return l.join(',');
}

// A text attribute line that ends at item 36, before the spacing options at item 37. Item 6 holds
// 3, item 34 holds 5 and item 36 holds 7, values chosen so that a conversion or a default shows:
// the first versions are expected to give 31, 0 and 1 for them.
const QString kText36 = "MS,100@0@400@0,10,10,0,3,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,2,3,4,5,6,7";

} // namespace

// Each test builds the lines of an old or damaged file, opens it through the view and checks the
// status, the message and what the document holds afterwards. Tests that open several files do so
// in one document, so they also show that an opening leaves nothing of the file before.
class DocumentFileOld : public FileFixture {
protected:
    // Writes the lines and then the tail as raw bytes, which is how image sections and their
    // damage get in. The same file name is used every time, so each call replaces the file of the
    // call before.
    int Open(const QStringList& lines, const QByteArray& tail = {})
    {
        const CString path = docs + "old.zlw";
        WriteLines(path, lines, tail);
        return view.OpenDocument(path);
    }
    // The cast is not checked, here or in Arrow(), so a test must know the kind of frame i from
    // the file it wrote.
    CHText* Text(int i) { return static_cast<CHText*>(static_cast<CHBase*>(doc.m_paFrames[i])); }
    CHArrowBox* Arrow(int i) { return static_cast<CHArrowBox*>(static_cast<CHBase*>(doc.m_paFrames[i])); }
};

TEST_F(DocumentFileOld, FirstVersionsWithTheirShortLines)
{
    // One marker without a version number and one for 10300: both are expected to give the same
    // document.
    for (const QString& marker : {QStringLiteral("lupoka"), QStringLiteral("lpkax10300")}) {
        // The frame lines carry no identifier, so the text begins right after the no-print digit.
        // The geometry line holds no merge code, and the arrow's attributes stop at 14 items where
        // newer files have 21.
        const int status = Open({Header(marker, 21, {{2, "1000"}, {5, "1"}, {10, "950"}}),
                                 "FontKaisi", "MS", "FontSyuuryou",
                                 "01" + QStringLiteral("0") + "old text\tline two",
                                 "96,192,-96,0,1,00096000000000000000,,,,,,,,,", kText36,
                                 "030", "0,0,96,96,0,48,0", "96,48,0,50,900,450,1,255,0,0,3,0,0,0"});
        ASSERT_EQ(status, 0) << marker.toStdString() << " " << prompt.Last().toStdString();
        EXPECT_EQ(doc.m_iOrientation, 2) << "portrait and landscape swap below 21100 on paper 1000";
        // Item 10 is 950, and files below 22100 hold a tenth of the present print scale.
        EXPECT_EQ(doc.m_iPrintScale, 9500);
        EXPECT_EQ(doc.m_strMergeFile, "");
        ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
        CHText* t = Text(0);
        EXPECT_EQ(t->m_strText, "old text\r\nline two");
        // With no identifier in the line the frame gets 0, and none of the text may be taken for
        // one.
        EXPECT_EQ(t->m_iFrameId, 0);
        EXPECT_EQ(t->m_rcFrame.left, 96);
        // A negative coordinate keeps its sign.
        EXPECT_EQ(t->m_rcFrame.right, -96);
        EXPECT_EQ(t->m_iLineCountCode, 31);
        // The attribute line has no item 37, so this is the value given to files without spacing
        // options.
        EXPECT_EQ(t->m_iSpacingOptions, 1000000);
        EXPECT_EQ(t->m_iBackCode, 0);
        EXPECT_EQ(t->m_iOutlineCode, 1);
        EXPECT_EQ(t->m_iMergeCode, 0);
        EXPECT_EQ(Arrow(1)->m_iLineWidth, 3);
        EXPECT_TRUE(host.Has("ShowNoticeOnce(1015)"));
    }
}

TEST_F(DocumentFileOld, ThirtySixItemHeaderWithoutIdentifiers)
{
    // 22000: no identifiers, print scale times ten, merge codes of before 20600 are not touched.
    const QString geo = "0,0,960,960,0,00000000000000000000,,,,,,,,,,70009,0,0,0,0,0";
    const QString attr = "MS,100@0@400@0,10,10,0,-4,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,2,3,4,5,6,7,55,0,0,0,0,0,0,0,0,0,0";
    // Item 23 announces one background frame, and the two frames that follow satisfy it. The text
    // frame's attribute line goes on past item 36 here, so its item 37, 55, is read as the spacing
    // options.
    ASSERT_EQ(Open({Header("lpkax22000", 36, {{10, "1000"}, {22, "/data/list.zxt"}, {23, "1"}}),
                    "FontKaisi", "FontSyuuryou", "010text", geo, attr, "020C:\\pics\\old.jpg",
                    "0,0,10,10,0,0,0,0,0,,0,0,0,0", "0,0,0,0,0,0"}),
              0);
    // Paths written with backslashes come back with the model's separators.
    EXPECT_EQ(static_cast<CHImage*>(static_cast<CHBase*>(doc.m_paFrames[1]))->m_strImagePath, "C:/pics/old.jpg");
    EXPECT_EQ(doc.m_iPrintScale, 10000);
    // A merge file written as a full path gets "<>" put before it, while one that starts with ">"
    // keeps its form.
    EXPECT_EQ(doc.m_strMergeFile, "<>/data/list.zxt");
    EXPECT_EQ(view.m_nBackFrames, 1);
    // A header of 36 items has no crop mark colour at item 41, so the fixed default stands in.
    EXPECT_EQ(view.m_crCropMark, COLORREF(33023));
    CHText* t = Text(0);
    EXPECT_EQ(t->m_strText, "text");
    EXPECT_EQ(t->m_iLineCountCode, -4);       // converted only up to 10300
    EXPECT_EQ(t->m_iBackCode, 0);             // below 22200
    EXPECT_EQ(t->m_iOutlineCode, 1);          // below 22900
    EXPECT_EQ(t->m_iSpacingOptions, 55);
    EXPECT_EQ(t->m_iMergeCode, 170009);       // simple merge, split 7 with count 0 becomes 1
}

TEST_F(DocumentFileOld, MergeCodeDigitFiveOfOldFilesAndPastes)
{
    // Up to 20600 a fifth digit of 2 becomes 7 and one of 3 becomes 2; 20700 leaves them. The
    // 20009 case takes two steps: it becomes 70009, and with nothing above the 7 a count of 1 is
    // put there, giving 170009. The count is filled in at 24400 too, as 80009 shows. 1070009
    // already has 10 above its 7 and stays, and 70021, which does not end in 9, gets no count.
    const struct {
        int version;
        int code;
        int expected;
    } cases[] = {{20600, 20021, 70021},     {20600, 30011, 20011},    {20600, 10021, 10021},
                 {20700, 20021, 20021},     {20600, 20009, 170009},   {24400, 80009, 180009},
                 {24400, 1070009, 1070009}, {24400, 90009, 90009}};
    for (const auto& c : cases) {
        // Emptied for each case, so that the parsed frame is number 0, the one Text(0) looks at.
        doc.ClearAllFrames(FALSE);
        CString geo;
        geo.Format("0,0,10,10,0,00000000000000000000,,,,,,,,,,%d,0,0,0,0,0", c.code);
        const CString attr = "MS,s,10,10,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
        // The three lines go straight to the parser with the version as an argument, so no file or
        // header is needed. The second argument is what tells a paste from a file.
        ASSERT_EQ(doc.ParseFrameLines(c.version, FALSE, "01000000000t", geo, attr), 0);
        const int code = Text(0)->m_iMergeCode;
        // Digit 5 counted from the units digit.
        EXPECT_EQ(code, c.expected) << c.version << " " << c.code;
    }
    doc.ClearAllFrames(FALSE);
    ASSERT_EQ(doc.ParseFrameLines(24400, TRUE, "01000000000t", "0,0,10,10,0,00000000000000000000,,,,,,,,,,20019,0,0,0,0,0",
                                  "MS,s,10,10,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"),
              0);
    EXPECT_EQ(Text(0)->m_iMergeCode, 0) << "a pasted simple-merge frame becomes an ordinary one";
}

TEST_F(DocumentFileOld, FiftyOneItemsBefore24200ConvertTheCropMarks)
{
    // Before 24200 the last digit of item 37 counts differently: 1 and 5 move up by one and 6 goes
    // round to 1, while 0 and 7 stay. In 105 just the last digit moves, giving 106.
    const struct {
        const char* code;
        int expected;
    } cases[] = {{"6", 1}, {"1", 2}, {"105", 106}, {"0", 0}, {"7", 7}};
    for (const auto& c : cases) {
        ASSERT_EQ(Open({Header("lpkax24000", 51, {{37, c.code}, {41, "255"}}), "FontKaisi",
                        "FontSyuuryou"}),
                  0);
        EXPECT_EQ(view.m_iCropMarkCode, c.expected) << c.code;
        // Item 41 holds 255, but a file of this version is expected to get the default colour all
        // the same.
        EXPECT_EQ(view.m_crCropMark, COLORREF(33023));
    }
    // The same items at 24400 are taken as they stand, which places the change between the two
    // versions.
    ASSERT_EQ(Open({Header("lpkax24400", 51, {{37, "6"}, {41, "255"}}), "FontKaisi", "FontSyuuryou"}), 0);
    EXPECT_EQ(view.m_iCropMarkCode, 6);
    EXPECT_EQ(view.m_crCropMark, COLORREF(255));
}

TEST_F(DocumentFileOld, AShortHeaderInheritsNothingFromTheDocumentBefore)
{
    // Gives the document a merge file, three card rows and an overlap code of 5, none of which the
    // 21 items of the next file can replace.
    ASSERT_EQ(Open({Header("lpkax24400", 51, {{22, "/x/list.zxt"}, {23, "0"}, {28, "3"}, {36, "5"}}),
                    "FontKaisi", "FontSyuuryou"}),
              0);
    // Shows that the first file was really read; without this the checks after the second opening
    // could pass on values never set.
    EXPECT_EQ(view.m_nCardRows, 3);
    // The old file has no card grid: it gets the new document's, from the layout defaults.
    profile::WriteInt("CardGyouSuu", 2);
    // The 2 set above differs from the 3 of the file before, so two card rows can come from
    // nowhere but the setting.
    ASSERT_EQ(Open({Header("lupoka", 21), "FontKaisi", "FontSyuuryou"}), 0);
    // The setting is used during the opening, so it can be changed again before the checks.
    profile::WriteInt("CardGyouSuu", 1);
    EXPECT_EQ(doc.m_strMergeFile, "");
    EXPECT_EQ(view.m_nCardRows, 2);
    EXPECT_EQ(doc.m_iOverlapCode, 0);
}

TEST_F(DocumentFileOld, DamagedFilesGiveTheirMessageAndAnUntitledDocument)
{
    // A complete header, all zeros after the marker. Cases built on it fail for what follows the
    // header, not for the header itself.
    const QString ok51 = Header("lpkax24400", 51);
    const QString text3 = "01000000000abc";
    const QString geo = "0,0,10,10,0,00000000000000000000,,,,,,,,,,0,0,0,0,0,0";
    const QString attr = "MS,s,10,10,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    // A file from a newer version gives that version as its status, 25100, and damage in the
    // header or the frames gives 11. The middle cases each break one count: 50 header items, a
    // font section missing or not closed, a frame of two lines, a geometry line one item too long.
    // Items 16, 23 and 40 must agree with the frames that follow, so 2 background frames with one
    // frame in the file is refused, and so is a count of -1.
    const struct {
        QStringList lines;
        int status;
        const char* message;
    } cases[] = {
        {{}, 21, "空のファイルです。"},
        {{"hello"}, 1, "指定のファイルは\n開けない形式のファイルです。"},
        {{Header("lpkax25100", 51)}, 25100,
         "指定のファイルは\nお使いのバージョンでは対応していません。\r\nバージョン 2.51 以降に\r\nバージョンアップしてください。"},
        {{Header("lpkax24400", 50), "FontKaisi", "FontSyuuryou"}, 11, "ファイルが不正です"},
        {{ok51}, 11, "ファイルが不正です"},
        {{ok51, "FontKaisi", "MS"}, 11, "ファイルが不正です"},
        {{ok51, "FontKaisi", "FontSyuuryou", text3, geo}, 11, "ファイルが不正です"},
        {{ok51, "FontKaisi", "FontSyuuryou", text3, geo + ",0", attr}, 11, "ファイルが不正です"},
        {{Header("lpkax24400", 51, {{23, "2"}}), "FontKaisi", "FontSyuuryou", text3, geo, attr}, 11,
         "ファイルが不正です"},
        {{Header("lpkax24400", 51, {{40, "100"}}), "FontKaisi", "FontSyuuryou", text3, geo, attr}, 11,
         "ファイルが不正です"},
        {{Header("lpkax24400", 51, {{16, "2"}}), "FontKaisi", "FontSyuuryou", text3, geo, attr}, 11,
         "ファイルが不正です"},
        {{Header("lpkax24400", 51, {{23, "-1"}}), "FontKaisi", "FontSyuuryou"}, 11, "ファイルが不正です"},
        {{ok51, "FontKaisi", "FontSyuuryou", "02000000000../../x.png",
          "0,0,10,10,0,0,0,0,1,,0,0,0,0", "0,0,0,0,0,0"},
         11, "ファイルが不正です"},
    };
    for (const auto& c : cases) {
        prompt.Clear();
        // A frame and a name from before, so that the empty document at the end shows they were
        // cleared and not just never there.
        NewText({0, 0, 10, 10}, "before");
        view.m_strDocName = "before";
        // Each failure asks the host for a reset; without clearing, the call from one case would
        // satisfy the check of the next.
        host.calls.clear();
        EXPECT_EQ(Open(c.lines), c.status) << c.lines.join('|').toStdString();
        EXPECT_EQ(prompt.Last(), U(c.message)) << c.lines.join('|').toStdString();
        EXPECT_EQ(doc.m_paFrames.GetSize(), 0);
        EXPECT_EQ(view.m_strDocName, "");
        EXPECT_TRUE(host.Has("ResetToNewDocument(1)"));
    }
    // A missing file says nothing.
    prompt.Clear();
    // Status 1 is also what an unknown format gives, so the silence is what sets a missing file
    // apart.
    EXPECT_EQ(view.OpenDocument(docs + "nowhere.zlw"), 1);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(view.m_strDocName, "");
}

TEST_F(DocumentFileOld, TooManyFramesStopTheReading)
{
    // One frame must still open and two must not, which shows that the limit itself is allowed.
    doc.m_nFrameLimit = 1;
    const QString arrow1 = "03000000000";
    const QString geo = "0,0,10,10,0,5,0";
    const QString attr = Repeat("0", 21);
    EXPECT_EQ(Open({Header("lpkax24400", 51), "FontKaisi", "FontSyuuryou", arrow1, geo, attr}), 0);
    EXPECT_EQ(Open({Header("lpkax24400", 51), "FontKaisi", "FontSyuuryou", arrow1, geo, attr,
                    arrow1, geo, attr}),
              10);
    EXPECT_EQ(prompt.Last(), U("枠の数の制限を超えたので、読み込みを中止します。"));
    // The frame read before the limit was passed is dropped too: a stopped reading leaves no half
    // document.
    EXPECT_EQ(doc.m_paFrames.GetSize(), 0);
}

TEST_F(DocumentFileOld, DamagedImageSectionsWriteNothingOutsideTheWorkFolder)
{
    const QString head = Header("lpkax24400", 51);
    // The 1 in item 9 marks the picture as embedded, so the file must carry a section for pic.png.
    // The empty last line is the blank one that parts the frames from the sections.
    const QStringList text{head, "FontKaisi", "FontSyuuryou", "02000000000pic.png",
                           "0,0,10,10,0,0,0,0,1,,0,0,0,0", "0,0,0,0,0,0", ""};
    // A section is "gazou" with a byte count, the image name on a line of its own, then the bytes.
    // The frames before it are sound in every case, so the tail alone decides the result.
    const struct {
        QByteArray tail;
        const char* why;
    } cases[] = {
        {"gazou0\r\npic.png\r\n\r\n", "no bytes"},
        {"gazou-5\r\npic.png\r\n\r\n", "negative count"},
        {"gazou999999\r\npic.png\r\nabc\r\n", "more bytes than the file holds"},
        {"gazou3000000000\r\npic.png\r\nabc\r\n", "count beyond 2^31"},
        {"gazou3\r\n../../escape.png\r\nabc\r\n", "a name leaving the work folder"},
        {"gazou3\r\n/tmp/escape.png\r\nabc\r\n", "an absolute name"},
        {"gazou3\r\nother.png\r\nabc\r\n", "a name the frames do not use"},
        {"photo\r\npic.png\r\nabc\r\n", "no section head"},
        {"", "the section is missing"},
    };
    // Taken before the first case and compared after each one, so that a file left behind under
    // whatever name is noticed.
    const QStringList before = WorkFolderFiles();
    for (const auto& c : cases) {
        prompt.Clear();
        host.calls.clear();
        // Damage in the image sections gives 1, where damage in the header or the frames gives 11.
        // The message is the same.
        EXPECT_EQ(Open(text, c.tail), 1) << c.why;
        EXPECT_EQ(prompt.Last(), U("ファイルが不正です")) << c.why;
        EXPECT_EQ(doc.m_paFrames.GetSize(), 0) << c.why;
        EXPECT_EQ(view.m_strDocName, "") << c.why;
        EXPECT_EQ(WorkFolderFiles(), before) << c.why;
        EXPECT_FALSE(FileExists(docs + "escape.png"));
        EXPECT_FALSE(FileExists("/tmp/escape.png"));
    }
    // The same image twice: the second section is refused and the first file removed again.
    EXPECT_EQ(Open(text, "gazou3\r\npic.png\r\nabc\r\ngazou3\r\npic.png\r\nabc\r\n"), 0);
    EXPECT_EQ(ReadBytes(view.m_strWorkPrefix + "pic.png"), "abc");
}

TEST_F(DocumentFileOld, InvalidShiftJisIsCarriedUnchanged)
{
    // A lead byte before a comma is no character: the comma still separates, and the stray
    // bytes come back as they were.
    const QByteArray bad = "lpkax24400" + QByteArray(",0", 2).repeated(50) +
                           "\r\nFontKaisi\r\n\x81\r\nFontSyuuryou\r\n"
                           "01000000000\x82\xff text\r\n0,0,10,10,0,00000000000000000000,,,,,,,,,,0,0,0,0,0,0\r\n"
                           "\x81,s,10,10,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    // Written as raw bytes, so that no text conversion touches the stray ones on their way into
    // the file.
    WriteBytes(docs + "sjis.zlw", bad);
    ASSERT_EQ(view.OpenDocument(docs + "sjis.zlw"), 0);
    // A hex escape in C++ runs on while hex digits follow, and the space ends this one. Text
    // beginning with a digit or a letter from a to f would need a split literal.
    EXPECT_EQ(Text(0)->m_strText, CString("\x82\xff text"));
    EXPECT_EQ(Text(0)->m_strFontName, CString("\x81"));
    // FALSE saves to the file that was opened, with no path asked for.
    ASSERT_TRUE(view.SaveDocument(FALSE));
    const QByteArray again = ReadBytes(docs + "sjis.zlw");
    EXPECT_TRUE(again.contains("01000000000\x82\xff text\r\n"));
    // The stray byte must also survive as a face name in the font section, which is written apart
    // from the frame's own line.
    EXPECT_TRUE(again.contains("FontKaisi\r\n\x81\r\nFontSyuuryou"));
}

TEST_F(DocumentFileOld, ArrowBoxesOf23000To23200GetTheirRectangleFromTheirOutline)
{
    // A stored rectangle that does not fit the arrow's outline (turned by 30 degrees).
    const QString geo = "0,0,10,10,0,500,300";
    // Length 400, width 200 and angle 300, which is 30 degrees in tenths.
    const QString attr = "400,200,300,50,900,450,1,255,0,0,0,0,0,0," + Repeat("0", 7);
    // The first and last versions lie just outside the range and keep the stored 0, 0, 10, 10.
    for (int version : {22900, 23000, 23100, 23200, 23300}) {
        const QString marker = "lpkax" + QString::number(version);
        ASSERT_EQ(Open({Header(marker, 36), "FontKaisi", "FontSyuuryou", "03000000000", geo, attr,
                        "01000000000t", "0,0,10,10,0,00000000000000000000,,,,,,,,,,0,0,0,0,0,0",
                        "MS,s,10,10,0,0,0,0,0,0,0,0,," + Repeat("0", 34)}),
                  0)
            << version;
        RECT outline{};
        // The expected rectangle comes from the document's own outline of frame 0, so the test
        // shows when the rectangle is replaced, not how the outline is worked out.
        doc.GetArrowRect(&outline, 0, TRUE, nullptr, nullptr);
        const RECT rc = Arrow(0)->m_rcFrame;
        const bool recomputed = version >= 23000 && version <= 23200;
        // Guards the test itself: if the outline were as wide as the stored box, the two outcomes
        // could not be told apart.
        EXPECT_NE(outline.right - outline.left, 10) << "the outline differs from the stored box";
        EXPECT_EQ(rc.left, recomputed ? outline.left : 0) << version;
        EXPECT_EQ(rc.top, recomputed ? outline.top : 0) << version;
        EXPECT_EQ(rc.right, recomputed ? outline.right : 10) << version;
        EXPECT_EQ(rc.bottom, recomputed ? outline.bottom : 10) << version;
        // The other frames keep what they read, and nothing is left selected.
        EXPECT_EQ(Text(1)->m_rcFrame.right, 10);
        EXPECT_EQ(doc.m_iCurFrame, -1);
        EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    }
}

TEST_F(DocumentFileOld, HeaderItemsOnEitherSideOfTheVersionThatBroughtThem)
{
    // 63 characters is the shortest setting the cases expect to be kept, and from 23500 on. At
    // 23400 it is dropped, as is one of 62 characters at 23500.
    const QString setting63 = QString(63, 'r');
    const QString image = "02000000000img.png";   // a merge image frame (digit 2) of a 22100+ file
    // The printer that a choice starting with 8 falls back to when a file is too old to name one:
    // "8Old" becomes "7Standard" at 22200.
    profile::WriteString("KiteiP", "Standard");
    // The cases sit on either side of a version limit. On paper 1000, for example, orientation 2
    // turns into 1 at 21000 and stays 2 at 21100, and a print scale of -123 becomes -1230 at 22000
    // while 123 stays as it is at 22100.
    const struct {
        int version;
        QMap<int, QString> items;
        // The printer choice before the opening, since the result depends on it as well as on the
        // file. From 22300 the name in item 21 replaces the old one: "9Old" becomes "9PrnA" and
        // "7" becomes "8PrnA", but an item of "0" leaves "7Mine" alone.
        const char* choiceBefore;
        bool withMergeImage;
        // A std::function and not a plain function pointer, because one of the checks captures
        // setting63.
        std::function<void(CDravinelDoc&, CDravinelViewState&)> check;
    } cases[] = {
        {21000, {{2, "1000"}, {5, "2"}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState&) { EXPECT_EQ(d.m_iOrientation, 1); }},
        {21000, {{2, "1001"}, {5, "2"}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState&) { EXPECT_EQ(d.m_iOrientation, 2); }},
        {21100, {{2, "1000"}, {5, "2"}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState&) { EXPECT_EQ(d.m_iOrientation, 2); }},
        {22000, {{10, "-123"}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState&) { EXPECT_EQ(d.m_iPrintScale, -1230); }},
        {22100, {{10, "123"}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState&) { EXPECT_EQ(d.m_iPrintScale, 123); }},
        {22200, {{21, "PrnA"}}, "8Old", false,
         [](CDravinelDoc&, CDravinelViewState& v) { EXPECT_EQ(v.m_strPrinterChoice, "7Standard"); }},
        {22200, {{21, "PrnA"}}, "1last", false,
         [](CDravinelDoc&, CDravinelViewState& v) { EXPECT_EQ(v.m_strPrinterChoice, "0"); }},
        {22300, {{21, "PrnA"}}, "9Old", false,
         [](CDravinelDoc&, CDravinelViewState& v) { EXPECT_EQ(v.m_strPrinterChoice, "9PrnA"); }},
        {22300, {{21, "PrnA"}}, "7", false,
         [](CDravinelDoc&, CDravinelViewState& v) { EXPECT_EQ(v.m_strPrinterChoice, "8PrnA"); }},
        {22300, {{21, "0"}}, "7Mine", false,
         [](CDravinelDoc&, CDravinelViewState& v) { EXPECT_EQ(v.m_strPrinterChoice, "7Mine"); }},
        {22500, {{17, ">img/"}, {22, "D:\\data\\list.csv"}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState&) {
             // Below 22600 item 17 is not used. The image folder is taken from the folder of the
             // merge file, "<>D:/data/", and stays empty when no frame shows a merge image.
             EXPECT_EQ(d.m_strMergeImageFolder, "");
             EXPECT_EQ(d.m_strMergeFile, "<>D:/data/list.csv");
         }},
        {22500, {{17, ">img/"}, {22, "D:\\data\\list.csv"}}, "7", true,
         [](CDravinelDoc& d, CDravinelViewState&) { EXPECT_EQ(d.m_strMergeImageFolder, "<>D:/data/"); }},
        {22600, {{17, ">img\\"}, {22, ">list.csv"}}, "7", true,
         [](CDravinelDoc& d, CDravinelViewState&) {
             // From 22600 item 17 counts, with its backslash turned round.
             EXPECT_EQ(d.m_strMergeImageFolder, ">img/");
             EXPECT_EQ(d.m_strMergeFile, ">list.csv");
         }},
        {23400, {{20, setting63}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState&) { EXPECT_EQ(d.m_strPrintSetting, ""); }},
        {23500, {{20, setting63}}, "7", false,
         [&](CDravinelDoc& d, CDravinelViewState&) { EXPECT_EQ(ToQString(d.m_strPrintSetting), setting63); }},
        {23500, {{20, setting63.left(62)}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState&) { EXPECT_EQ(d.m_strPrintSetting, ""); }},
        {23900, {{37, "5"}, {38, "6"}, {39, "7"}, {41, "255"}, {42, "9"}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState& v) {
             // The header has all 51 items, yet at 23900 items 37 to 39, 41 and 42 are passed
             // over: the version decides, not the number of items.
             EXPECT_EQ(v.m_iCropMarkCode, 0);
             EXPECT_EQ(v.m_iGuideCode2, 0);
             EXPECT_EQ(v.m_iSheetOptions, 0);
             EXPECT_EQ(v.m_crCropMark, COLORREF(33023));
             EXPECT_EQ(d.m_iZoomIndex2, 0);
         }},
        {23901, {{37, "5"}, {38, "6"}, {39, "7"}, {41, "255"}, {42, "9"}}, "7", false,
         [](CDravinelDoc& d, CDravinelViewState& v) {
             // One version later the items are read, and the 5 becomes 6 by the crop mark
             // conversion that holds before 24200. The colour in item 41 still gives way to the
             // default.
             EXPECT_EQ(v.m_iCropMarkCode, 6);
             EXPECT_EQ(v.m_iGuideCode2, 6);
             EXPECT_EQ(v.m_iSheetOptions, 7);
             EXPECT_EQ(v.m_crCropMark, COLORREF(33023));
             EXPECT_EQ(d.m_iZoomIndex2, 9);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        prompt.Clear();
        // Set again for every case, since an opening changes it.
        view.m_strPrinterChoice = c.choiceBefore;
        // Versions up to 23500 get 36 items here, so a case for one of them cannot use an item
        // above 36.
        QStringList lines{Header("lpkax" + QString::number(c.version), c.version <= 23500 ? 36 : 51, c.items),
                          "FontKaisi", "FontSyuuryou"};
        // Item 9 is 10, so its second digit marks the frame as a merge image. No picture section
        // is needed for it.
        if (c.withMergeImage)
            lines << image << "0,0,10,10,0,0,0,0,10,,0,0,0,0" << "0,0,0,0,0,0";
        ASSERT_EQ(Open(lines), 0) << prompt.Last().toStdString();
        c.check(doc, view);
    }
    profile::WriteString("KiteiP", "");
}
