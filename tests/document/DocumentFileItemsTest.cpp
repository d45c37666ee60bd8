// Every item of a layout document file in its place: a hand-made file whose items all hold
// different values is read member by member, and written back byte for byte.
#include "document/DocumentFileFormat.h"
#include "FileFixture.h"

namespace {

QString N(int v)
{
    return QString::number(v);
}

// Gives n items in one string, "0,0,0" for 3, so one list entry made from it adds n items to the
// joined line. The item numbers in the builders below count items, not list entries.
QString Zeros(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("0");
    return l.join(',');
}

// Flags cannot differ in value, so each flag f (0, 1, ...) of frame k holds bit k of f + 1:
// across the frames of a kind every flag shows a pattern of its own.
int FlagBit(int k, int f)
{
    // Flag 0 reads 1,0,0,0 over frames 0 to 3 and flag 2 reads 1,1,0,0. The text frames use flags
    // 0 to 8, so f + 1 goes up to 9 and needs four bits, which is why there are four text frames.
    // The arrows use flags 0 to 2, and two frames tell those apart.
    return ((f + 1) >> k) & 1;
}

// 65 characters without a comma, so it stays one header item. The length matters:
// DocumentFileOldTest.cpp expects a setting of 62 characters to be dropped and one of 63 to be
// kept.
const QString kPrintSetting =
    QStringLiteral("1abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789XY");

// Header item n holds 7000 + n unless it has a rule of its own.
QString HeaderLine()
{
    // The marker is item 1, so item n lands at index n - 1, and every pass of the loop must add
    // exactly one entry or the later items would shift. The version in the marker, 24400, is late
    // enough that print scale, crop mark code and crop mark colour are expected as they stand.
    QStringList l{QStringLiteral("lpkax24400")};
    for (int n = 2; n <= 51; ++n) {
        QString v = N(7000 + n);
        switch (n) {
        case 5: v = "2"; break;
        case 16: v = "3"; break;                 // temporary range from frame 3
        // One backslash in the file. The model is expected to hold ">images/", and saving has to
        // turn the slash back for the bytes to match.
        case 17: v = ">images\\"; break;
        // No member is checked for these two, so the byte comparison of the writing test is what
        // covers them.
        case 18: case 19: v = ""; break;
        case 20: v = kPrintSetting; break;
        // Comes back as "8PrinterQ", because the tests set the printer choice to "7" before
        // opening.
        case 21: v = "PrinterQ"; break;
        case 22: v = ">data\\list.zxt"; break;
        case 23: v = "1"; break;                 // one background frame
        case 24: v = "7021"; break;              // digit 1 is 1: no layout range
        case 40: v = "1000000"; break;           // one background frame of side 4
        default: if (n >= 43) v = "0"; break;
        }
        l << v;
    }
    return l.join(',');
}

// FaceA serves two frames but stands once in the font section of the file. The byte comparison
// therefore also checks that saving lists a shared face once and keeps the order A, B, C.
const char* const kFaces[] = {"FaceA", "FaceB", "FaceA", "FaceC"};

// Text frame k: its integers hold base + item number, base = (k + 1) * 1000.
QStringList TextLines(int k)
{
    const int b = (k + 1) * 1000;
    // For frame 0 this is "01", no-print digit 0, identifier 11110000, then the text "t0a", a tab
    // and "t0b". The tab stands for a line break, which the model holds as "\r\n".
    const QString line1 = "01" + N(k % 2) + N(11110000 + k) + QString("t%1a\tt%1b").arg(k);
    // Item 6 packs four margins of five digits without separators: frame 0 gives
    // 01061010620106301064. A margin that lost its leading zero would shift the ones after it.
    QStringList geo{N(b + 1), N(b + 2), N(b + 3), N(b + 4), N(FlagBit(k, 0)),
                    QString::asprintf("%05d%05d%05d%05d", b + 61, b + 62, b + 63, b + 64),
                    QString("pd%1#1@2").arg(k)};
    for (int s = 1; s <= 4; ++s)
        geo << QString("s%1%2").arg(k).arg(s);
    // Items 12 to 15 are empty, which puts the merge code at item 16, and five zeros bring the
    // line to 21 items. The codes 1016 to 4016 have no fifth digit, the one that the merge code
    // conversions look at, so they read back unchanged.
    geo << "" << "" << "" << "" << N(b + 16) << Zeros(5);
    QStringList attr{kFaces[k], QString("sp%1@1@2").arg(k)};
    for (int n = 3; n <= 12; ++n)
        attr << N(b + 300 + n);
    attr << "";
    for (int n = 14; n <= 21; ++n)
        attr << N(b + 300 + n);
    // Flag f is item 21 + f, so these fill items 22 to 29. Flag 0, the lock, is item 5 of the
    // geometry line instead.
    for (int f = 1; f <= 8; ++f)
        attr << N(FlagBit(k, f));
    for (int n = 30; n <= 38; ++n)
        attr << N(b + 300 + n);
    // Nine zeros complete the 47 items of a text frame's attribute line.
    attr << Zeros(9);
    return {line1, geo.join(','), attr.join(',')};
}

QStringList ImageLines(int k)
{
    const int b = (k + 5) * 1000;
    // Frame 0 names the picture embedded at the end of the file, frame 1 a file in a folder. The
    // last digit of item 9 goes with this: 5091 for the embedded picture, 6090 for the other, so
    // name and code have to be changed together.
    const QString line1 = "02" + N(1 - k) + N(22220000 + k) + (k == 0 ? "pic.png" : ">pics\\x.jpg");
    const QStringList geo{N(b + 1), N(b + 2), N(b + 3), N(b + 4), N(1 - k), N(b + 6), N(b + 7),
                          N(b + 8), N(k == 0 ? 5091 : 6090), QString("isp%1").arg(k), N(b + 11),
                          N(b + 12), Zeros(2)};
    return {line1, geo.join(','), Zeros(6)};
}

QStringList ArrowLines(int k)
{
    const int b = (k + 7) * 1000;
    const QString line1 = "03" + N(k) + N(33330000 + k);
    const QStringList geo{N(b + 1), N(b + 2), N(b + 3), N(b + 4), N(FlagBit(k, 0)), N(b + 6), N(b + 7)};
    // Fourteen items and seven zeros make 21. Items 1 and 2, the length and the width, are
    // converted to the screen's resolution; the angles and the line width further on are not.
    const QStringList attr{N(b + 101), N(b + 102), N(b + 103), N(b + 104), N(b + 105),
                           N(b + 106), N(FlagBit(k, 1)), N(b + 108), N(FlagBit(k, 2)),
                           N(b + 110), N(b + 111), N(b + 112), N(b + 113), N(b + 114), Zeros(7)};
    return {line1, geo.join(','), attr.join(',')};
}

QByteArray HandMadeFile()
{
    // The order is fixed: header, font section between its two marker lines, then three lines for
    // each frame. The reading test finds the texts at indexes 0 to 3, the images at 4 and 5 and
    // the arrows at 6 and 7.
    QStringList lines{HeaderLine(), "FontKaisi", "FaceA", "FaceB", "FaceC", "FontSyuuryou"};
    for (int k = 0; k < 4; ++k)
        lines << TextLines(k);
    for (int k = 0; k < 2; ++k)
        lines << ImageLines(k);
    for (int k = 0; k < 2; ++k)
        lines << ArrowLines(k);
    QByteArray bytes = lines.join("\r\n").toLatin1() + "\r\n";
    // A blank line parts the frames from the images. The 5 counts the bytes A, B, CR, LF and E:
    // with a line break inside the data, a reader that went by line ends instead of the count
    // would cut the picture short.
    return bytes + "\r\ngazou5\r\npic.png\r\nAB\r\nE\r\n";
}

} // namespace

// Both tests run once for each screen resolution given at the end. They write the hand-made file,
// open it through the view and look at the result: one member by member, the other by saving it
// again and comparing bytes.
class DocumentFileItems : public FileFixture, public ::testing::WithParamInterface<int> {
protected:
    // Gives null when frame i is of another kind, so callers assert on the pointer before they use
    // it.
    template <class T> T* Frame(int i)
    {
        return dynamic_cast<T*>(static_cast<CHBase*>(doc.m_paFrames[i]));
    }
    // Expected values come from the program's own conversion. The test thus shows which items are
    // converted, not that the conversion itself is right.
    int L(int v) const { return docfile::FromFile(v, view.m_iScreenDpi); }
};

// At 96 dpi every coordinate reads as written; on another screen only the 96-dpi items convert.
TEST_P(DocumentFileItems, EveryItemReadsIntoItsMember)
{
    // Set before the opening, since the coordinates are converted while the file is read and L()
    // must use the same resolution.
    view.m_iScreenDpi = GetParam();
    view.m_strPrinterChoice = "7";
    const CString path = docs + "items.zlw";
    WriteBytes(path, HandMadeFile());
    ASSERT_EQ(view.OpenDocument(path), 0) << prompt.Last().toStdString();

    // No header item goes through L(): paper, layout and card sizes are expected as written at all
    // three resolutions.
    EXPECT_EQ(doc.m_iPaperCode, 7002);
    EXPECT_EQ(doc.m_iPaperWidth, 7003);
    EXPECT_EQ(doc.m_iPaperLength, 7004);
    EXPECT_EQ(doc.m_iOrientation, 2);
    EXPECT_EQ(doc.m_iLayoutTop, 7006);
    EXPECT_EQ(doc.m_iLayoutBottom, 7007);
    EXPECT_EQ(doc.m_iLayoutLeft, 7008);
    EXPECT_EQ(doc.m_iLayoutRight, 7009);
    EXPECT_EQ(doc.m_iPrintScale, 7010);
    EXPECT_EQ(doc.m_iPrintAdjustTop, 7011);
    EXPECT_EQ(doc.m_iPrintAdjustLeft, 7012);
    EXPECT_EQ(doc.m_iScalePreset, 7013);
    EXPECT_EQ(doc.m_iZoomIndex, 7014);
    EXPECT_EQ(view.m_iSplitLines, 7015);
    EXPECT_EQ(view.m_iTempRange, 3);
    EXPECT_EQ(doc.m_strMergeImageFolder, ">images/");
    EXPECT_EQ(doc.m_strPrintSetting, FromQString(kPrintSetting));
    EXPECT_EQ(view.m_strPrinterChoice, "8PrinterQ");
    EXPECT_EQ(doc.m_strMergeFile, ">data/list.zxt");
    EXPECT_EQ(view.m_nBackFrames, 1);
    EXPECT_EQ(view.m_iLayoutFlags, 7021);
    EXPECT_EQ(doc.m_bNoLayoutRange, 1);
    EXPECT_EQ(view.m_iBlackboard, 7025);
    EXPECT_EQ(view.m_iMaxWidth, 7026);
    EXPECT_EQ(view.m_iMaxHeight, 7027);
    EXPECT_EQ(view.m_nCardRows, 7028);
    EXPECT_EQ(view.m_nCardCols, 7029);
    EXPECT_EQ(view.m_iCardLeft, 7030);
    EXPECT_EQ(view.m_iCardTop, 7031);
    EXPECT_EQ(view.m_iCardWidth, 7032);
    EXPECT_EQ(view.m_iCardLength, 7033);
    EXPECT_EQ(view.m_iCardRight, 7034);
    EXPECT_EQ(view.m_iCardBottom, 7035);
    EXPECT_EQ(doc.m_iOverlapCode, 7036);
    EXPECT_EQ(view.m_iCropMarkCode, 7037);
    EXPECT_EQ(view.m_iGuideCode2, 7038);
    EXPECT_EQ(view.m_iSheetOptions, 7039);
    EXPECT_EQ(view.m_iGroupCounts, 1000000);
    EXPECT_EQ(view.m_crCropMark, COLORREF(7041));
    EXPECT_EQ(doc.m_iZoomIndex2, 7042);
    EXPECT_TRUE(host.Has("UpdateOverlapTotal()"));
    // Joining the calls checks their number and order too: one for each face in the font section,
    // not one for each frame.
    EXPECT_EQ(host.calls.filter("AddPageFont").join('|'),
              "AddPageFont(FaceA)|AddPageFont(FaceB)|AddPageFont(FaceC)");

    ASSERT_EQ(doc.m_paFrames.GetSize(), 8);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const int b = (k + 1) * 1000;
        const CHText* t = Frame<CHText>(k);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_bNoPrint, k % 2);
        EXPECT_EQ(t->m_iFrameId, 11110000 + k);
        EXPECT_EQ(ToQString(t->m_strText), QString("t%1a\r\nt%1b").arg(k));
        EXPECT_EQ(t->m_rcFrame.left, L(b + 1));
        EXPECT_EQ(t->m_rcFrame.top, L(b + 2));
        EXPECT_EQ(t->m_rcFrame.right, L(b + 3));
        EXPECT_EQ(t->m_rcFrame.bottom, L(b + 4));
        EXPECT_EQ(t->m_bLocked, FlagBit(k, 0));
        // The four margins are converted one by one and packed again at five digits each.
        EXPECT_EQ(ToQString(t->m_strMargins),
                  QString::asprintf("%05d%05d%05d%05d", L(b + 61), L(b + 62), L(b + 63), L(b + 64)));
        EXPECT_EQ(ToQString(t->m_strPartDeco), QString("pd%1#1@2").arg(k));
        EXPECT_EQ(ToQString(t->m_strTextSpare1), QString("s%1%2").arg(k).arg(1));
        EXPECT_EQ(ToQString(t->m_strTextSpare2), QString("s%1%2").arg(k).arg(2));
        EXPECT_EQ(ToQString(t->m_strTextSpare3), QString("s%1%2").arg(k).arg(3));
        EXPECT_EQ(ToQString(t->m_strTextSpare4), QString("s%1%2").arg(k).arg(4));
        EXPECT_EQ(t->m_iMergeCode, b + 16);
        EXPECT_EQ(t->m_strFontName, kFaces[k]);
        EXPECT_EQ(ToQString(t->m_strFontSpec), QString("sp%1@1@2").arg(k));
        EXPECT_EQ(t->m_iCharSpacing, b + 303);
        EXPECT_EQ(t->m_iLineSpacing, b + 304);
        EXPECT_EQ(t->m_iHalfPairRatio, b + 305);
        EXPECT_EQ(t->m_iLineCountCode, b + 306);
        EXPECT_EQ(t->m_iAutoBreakCode, b + 307);
        EXPECT_EQ(t->m_iTextLayout, b + 308);
        EXPECT_EQ(t->m_iBackExtent, b + 309);
        EXPECT_EQ(t->m_iUnderlineExtent, b + 310);
        EXPECT_EQ(t->m_iStrikeoutStyle, b + 311);
        EXPECT_EQ(t->m_iBoxExtent, b + 312);
        EXPECT_EQ(t->m_crText, COLORREF(b + 314));
        EXPECT_EQ(t->m_crBack, COLORREF(b + 315));
        EXPECT_EQ(t->m_crUnderline, COLORREF(b + 316));
        EXPECT_EQ(t->m_crStrikeout, COLORREF(b + 317));
        EXPECT_EQ(t->m_crFill, COLORREF(b + 318));
        EXPECT_EQ(t->m_crLine, COLORREF(b + 319));
        EXPECT_EQ(t->m_crBox, COLORREF(b + 320));
        EXPECT_EQ(t->m_crOutline, COLORREF(b + 321));
        EXPECT_EQ(t->m_bWithMargins, FlagBit(k, 1));
        EXPECT_EQ(t->m_bBack, FlagBit(k, 2));
        EXPECT_EQ(t->m_bUnderline, FlagBit(k, 3));
        EXPECT_EQ(t->m_bStrikeout, FlagBit(k, 4));
        EXPECT_EQ(t->m_bBox, FlagBit(k, 5));
        EXPECT_EQ(t->m_bFill, FlagBit(k, 6));
        EXPECT_EQ(t->m_bLine, FlagBit(k, 7));
        EXPECT_EQ(t->m_bOutline, FlagBit(k, 8));
        EXPECT_EQ(t->m_iUnderlineCode, b + 330);
        EXPECT_EQ(t->m_iStrikeoutCode, b + 331);
        EXPECT_EQ(t->m_iBoxCode, b + 332);
        EXPECT_EQ(t->m_iLineCode, b + 333);
        EXPECT_EQ(t->m_iBackCode, b + 334);
        EXPECT_EQ(t->m_iTextSpare, b + 335);
        EXPECT_EQ(t->m_iOutlineCode, b + 336);
        EXPECT_EQ(t->m_iSpacingOptions, b + 337);
        EXPECT_EQ(t->m_crOutline2, COLORREF(b + 338));
    }
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const int b = (k + 5) * 1000;
        const CHImage* img = Frame<CHImage>(4 + k);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->m_bNoPrint, 1 - k);
        EXPECT_EQ(img->m_iFrameId, 22220000 + k);
        EXPECT_EQ(img->m_strImagePath, k == 0 ? "pic.png" : ">pics/x.jpg");
        EXPECT_EQ(img->m_rcFrame.left, L(b + 1));
        EXPECT_EQ(img->m_rcFrame.top, L(b + 2));
        EXPECT_EQ(img->m_rcFrame.right, L(b + 3));
        EXPECT_EQ(img->m_rcFrame.bottom, L(b + 4));
        EXPECT_EQ(img->m_bLocked, 1 - k);
        EXPECT_EQ(img->m_iAngle, b + 6);
        EXPECT_EQ(img->m_iImageSpare1, b + 7);
        EXPECT_EQ(img->m_iImageSpare2, b + 8);
        EXPECT_EQ(img->m_iImageCode, k == 0 ? 5091 : 6090);
        EXPECT_EQ(ToQString(img->m_strImageSpare), QString("isp%1").arg(k));
        EXPECT_EQ(img->m_iLineCode, b + 11);
        EXPECT_EQ(img->m_crLine, COLORREF(b + 12));
    }
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const int b = (k + 7) * 1000;
        const CHArrowBox* a = Frame<CHArrowBox>(6 + k);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->m_bNoPrint, k);
        EXPECT_EQ(a->m_iFrameId, 33330000 + k);
        EXPECT_EQ(a->m_rcFrame.left, L(b + 1));
        EXPECT_EQ(a->m_rcFrame.top, L(b + 2));
        EXPECT_EQ(a->m_rcFrame.right, L(b + 3));
        EXPECT_EQ(a->m_rcFrame.bottom, L(b + 4));
        EXPECT_EQ(a->m_bLocked, FlagBit(k, 0));
        EXPECT_EQ(a->m_ptAnchor.x, L(b + 6));
        EXPECT_EQ(a->m_ptAnchor.y, L(b + 7));
        EXPECT_EQ(a->m_iLength, L(b + 101));
        EXPECT_EQ(a->m_iWidth, L(b + 102));
        EXPECT_EQ(a->m_iAngle, b + 103);
        EXPECT_EQ(a->m_iShaftRatio, b + 104);
        EXPECT_EQ(a->m_iHeadAngle, b + 105);
        EXPECT_EQ(a->m_iBarbAngle, b + 106);
        EXPECT_EQ(a->m_bFill, FlagBit(k, 1));
        EXPECT_EQ(a->m_crFill, COLORREF(b + 108));
        EXPECT_EQ(a->m_bLine, FlagBit(k, 2));
        EXPECT_EQ(a->m_crLine, COLORREF(b + 110));
        EXPECT_EQ(a->m_iLineWidth, b + 111);
        EXPECT_EQ(a->m_iArrowSpare1, b + 112);
        EXPECT_EQ(a->m_iArrowSpare2, b + 113);
        EXPECT_EQ(a->m_iArrowSpare3, b + 114);
    }
    // Just the embedded picture is a work image. The one in a folder stays a path.
    ASSERT_EQ(doc.m_saWorkImages.GetSize(), 1);
    EXPECT_EQ(doc.m_saWorkImages[0], "pic.png");
    EXPECT_EQ(ReadBytes(view.m_strWorkPrefix + "pic.png"), "AB\r\nE");
}

// Written back from what was read, the file is the hand-made one, byte for byte; on a finer
// screen too, where the 96-dpi items (and only they) go through both conversions.
TEST_P(DocumentFileItems, WritingGivesBackEveryByte)
{
    view.m_iScreenDpi = GetParam();
    view.m_strPrinterChoice = "7";
    const CString path = docs + "items.zlw";
    const QByteArray original = HandMadeFile();
    WriteBytes(path, original);
    ASSERT_EQ(view.OpenDocument(path), 0) << prompt.Last().toStdString();
    // The copy goes to another name, so the file that was read is left alone.
    dialogs.Answer(docs + "again.zlw");
    ASSERT_TRUE(view.SaveDocument(TRUE)) << prompt.Last().toStdString();
    const QByteArray written = ReadBytes(docs + "again.zlw");
    const QList<QByteArray> want = original.split('\n');
    const QList<QByteArray> got = written.split('\n');
    // Comparing line by line first names the line that differs. The loop stops at the shorter
    // file, so a missing or extra tail shows in the whole comparison below.
    for (int i = 0; i < want.size() && i < got.size(); ++i)
        EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i;
    EXPECT_EQ(written, original);
}

// At 96 dpi the coordinates stay as they are. The finer screens bring in rounding: 1001 would be
// 1251.25 at 120 and 1501.5 at 144, and saving must still give back 1001.
INSTANTIATE_TEST_SUITE_P(Screens, DocumentFileItems, ::testing::Values(96, 120, 144));
