// Which document texts are read as UTF-8 (bytes that are not code page 932 but are UTF-8 text),
// and how they come to code page 932: a byte order mark dropped, a character code page 932
// cannot hold named by its line.
#include "FileFixture.h"

#include "document/DocumentFileFormat.h"
#include "document/Frames.h"

namespace {

// Each array is copied by its explicit size, so the bytes enter the CString as they are, whatever
// their encoding.
CStringArray Lines(std::initializer_list<QByteArray> bytes)
{
    CStringArray out;
    for (const QByteArray& b : bytes)
        out.Add(CString(b.constData(), int(b.size())));
    return out;
}

QByteArray Utf8(const char* s) { return QByteArray(s); }
QByteArray Cp932(const char* utf8)
{
    const CString s = J(utf8);
    return QByteArray(s.GetString(), s.GetLength());
}

TEST(Utf8DocumentText, OnlyTextThatIsNotCodePage932ButIsUtf8IsConverted)
{
    // The verdict covers the lines as a whole: a single line that is not UTF-8 makes it false,
    // even beside one that is. ASCII alone gives false too, since it already is code page 932.
    const struct {
        const char* what;
        CStringArray lines;
        bool utf8;
    } cases[] = {
        {"ASCII alone is both", Lines({"lpkax24400,1", "FontKaisi", "0100000000abc"}), false},
        {"code page 932 Japanese", Lines({"lpkax24400", Cp932("日本語の枠"), Cp932("ＭＳ 明朝")}), false},
        {"UTF-8 Japanese", Lines({"lpkax24400", Utf8("日本語の枠"), Utf8("ＭＳ 明朝")}), true},
        {"UTF-8 with a byte order mark", Lines({"\xEF\xBB\xBFlpkax24400", "FontKaisi"}), true},
        {"neither: a stray byte after UTF-8", Lines({Utf8("日本語"), "\x80\x80\xFF"}), false},
        {"UTF-8 in one line, code page 932 in another", Lines({Utf8("日本語"), Cp932("日本語")}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(docfile::IsUtf8TextPart(c.lines), c.utf8) << c.what;
}

TEST(Utf8DocumentText, ConversionDropsTheMarkAndNamesWhatCodePage932CannotHold)
{
    CStringArray lines = Lines({"\xEF\xBB\xBFlpkax24400", Utf8("日本語の枠"), Utf8("森鷗外と𠮷野家"), "abc"});
    CString missing;
    EXPECT_FALSE(docfile::ConvertUtf8TextPart(&lines, &missing));
    ASSERT_EQ(lines.GetSize(), 4);
    EXPECT_EQ(lines[0], CString("lpkax24400"));
    EXPECT_EQ(lines[1], J("日本語の枠"));
    EXPECT_EQ(lines[2], J("森?外と?野家"));
    EXPECT_EQ(lines[3], CString("abc"));
    EXPECT_EQ(ToQString(missing), QString::fromUtf8("3 行目：<U+9DD7><U+20BB7>\n"));

    CStringArray plain = Lines({Utf8("ルポカ")});
    CString none;
    EXPECT_TRUE(docfile::ConvertUtf8TextPart(&plain, &none));
    EXPECT_TRUE(none.IsEmpty());
}

class Utf8DocumentFile : public FileFixture {};

// A document as a UTF-8 editor saves it, byte order mark first, opens with its texts; the
// characters code page 932 lacks keep the document from being saved.
TEST_F(Utf8DocumentFile, OpensFromUtf8AndRefusesToSaveWhatItCouldNotHold)
{
    auto* f = new CHText;
    f->m_rcFrame = RECT{100, 100, 900, 500};
    // X holds the place of 鷗, which a save in code page 932 could not write; it is swapped in
    // below, once the saved bytes have become UTF-8.
    f->m_strText = J("森X外");
    f->m_strFontName = J("ＭＳ 明朝");
    f->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
    doc.m_paFrames.Add(f);
    view.m_strDocFolder = docs;
    view.m_strDocName = "Ogai";
    ASSERT_TRUE(view.SaveDocument(FALSE));
    const CString path = docs + "Ogai.zlw";
    const QByteArray saved = ReadBytes(path);
    QByteArray utf8 = "\xEF\xBB\xBF" + ToQString(CString(saved.constData(), int(saved.size()))).toUtf8();
    utf8.replace(QString::fromUtf8("森X外").toUtf8(), QString::fromUtf8("森鷗外").toUtf8());

    prompt.Clear();
    ASSERT_EQ(view.OpenDocumentData(path, utf8), 0);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 1);
    EXPECT_EQ(static_cast<CHText*>(static_cast<CHBase*>(doc.m_paFrames[0]))->m_strText, J("森?外"));
    EXPECT_EQ(ToQString(view.m_strUnencodable), QString::fromUtf8("5 行目：<U+9DD7>\n"));
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().contains("<U+9DD7>"));

    prompt.Clear();
    // The first save left a file here. Without removing it, the check below could not tell a
    // refused save from a written one.
    QFile::remove(ToQString(path));
    EXPECT_FALSE(view.SaveDocument(FALSE));
    EXPECT_FALSE(QFile::exists(ToQString(path)));
    EXPECT_TRUE(prompt.Last().contains("<U+9DD7>"));

    // Another document read from code page 932 saves as before.
    QFile out(ToQString(path));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // mid(3) drops the three bytes of the mark, and X replaces 鷗 again, so the whole text fits
    // code page 932.
    const CString cp932 = FromQString(QString::fromUtf8(utf8.mid(3)).replace(QString::fromUtf8("鷗"), "X"));
    out.write(cp932.GetString(), cp932.GetLength());
    out.close();
    prompt.Clear();
    ASSERT_EQ(view.OpenDocument(path), 0);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    // Opening must reset this text; what the previous document lost would otherwise still block
    // the save of this one.
    EXPECT_TRUE(view.m_strUnencodable.IsEmpty());
    EXPECT_TRUE(view.SaveDocument(FALSE));
}

} // namespace
