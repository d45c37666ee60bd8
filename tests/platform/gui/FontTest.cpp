// Fonts: face substitution, cell-height sizing, average width as horizontal scale, escapement
// about the top-left of the cell, character widths, and vertical faces drawn with the font's
// vertical forms.
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/FontSubstitution.h"
#include "platform/gui/RealizedFont.h"
#include "platform/gui/RecordingDC.h"
#include "platform/gui/VerticalText.h"

#include <QFontDatabase>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <gtest/gtest.h>

#include <string>

namespace {

LOGFONT Font(const char* utf8Face, int height, int width = 0, int escapement = 0)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    SetFaceName(&lf, J(utf8Face));
    return lf;
}

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The box of the pixels that are not white; empty when there are none.
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage DrawText(const LOGFONT& lf, int x, int y, const char* utf8, int w = 200, int h = 200)
{
    QImage image = WhiteImage(w, h);
    CDC dc(&image);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(x, y, J(utf8));
    return image;
}

} // namespace

TEST(FontSubstitution, WindowsFacesDrawWithInstalledJapaneseFaces)
{
    struct Case { const char* face; const char* family; };
    const Case cases[] = {
        {"ＭＳ 明朝", "IPAMincho"},     {"ＭＳ ゴシック", "IPAGothic"},   {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS Shell Dlg", "IPAPGothic"}, {"MS UI Gothic", "IPAPGothic"},
        {"@ＭＳ 明朝", "IPAMincho"},
    };
    for (const Case& c : cases) {
        const QStringList families = SubstituteFace(J(c.face));
        ASSERT_FALSE(families.isEmpty()) << c.face;
        EXPECT_EQ(families.first(), QString::fromUtf8(c.family)) << c.face;
        const RealizedFont& font = *RealizedFont::Realize(Font(c.face, 40));
        EXPECT_EQ(font.Family(), QString::fromUtf8(c.family)) << c.face;
    }
}

TEST(FontSubstitution, UnknownAndLatinFacesFallBackToJapaneseFaces)
{
    const QStringList unknown = SubstituteFace(J("存在しない書体"));
    ASSERT_FALSE(unknown.isEmpty());
    EXPECT_TRUE(QFontDatabase::writingSystems(unknown.first()).contains(QFontDatabase::Japanese));

    // A Latin face draws Japanese characters with a Japanese face, not with a Latin fallback.
    const QStringList latin = QFontDatabase::families(QFontDatabase::Latin);
    QString latinOnly;
    for (const QString& f : latin)
        if (!QFontDatabase::writingSystems(f).contains(QFontDatabase::Japanese)) {
            latinOnly = f;
            break;
        }
    if (latinOnly.isEmpty())
        GTEST_SKIP() << "no Latin-only face installed";
    LOGFONT lf = Font("", 40);
    SetFaceName(&lf, FromQString(latinOnly));
    const RealizedFont& font = *RealizedFont::Realize(lf);
    const std::vector<TextGlyph> glyphs = font.Layout(QStringLiteral("A漢"));
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].nFont, 0);
    EXPECT_EQ(glyphs[1].nFont, 1);
    EXPECT_NE(glyphs[1].glyph, 0u);
    EXPECT_TRUE(QFontDatabase::writingSystems(font.RawFont(1).familyName()).contains(QFontDatabase::Japanese)
                || font.RawFont(1).supportsCharacter(QChar(0x6F22)));
}

TEST(FontSubstitution, FontListHoldsTheWindowsFacesAndTheirVerticalForms)
{
    const CStringArray japanese = EnumFontFaceNames(true, true);
    bool mincho = false, verticalMincho = false;
    for (int i = 0; i < japanese.GetSize(); ++i) {
        if (japanese[i] == J("ＭＳ 明朝"))
            mincho = true;
        if (japanese[i] == J("@ＭＳ 明朝"))
            verticalMincho = true;
    }
    EXPECT_TRUE(mincho);
    EXPECT_TRUE(verticalMincho);
    const CStringArray plain = EnumFontFaceNames(false, false);
    EXPECT_GE(plain.GetSize(), japanese.GetSize() / 2);
    for (int i = 0; i < plain.GetSize(); ++i)
        EXPECT_NE(plain[i][0], '@');
}

TEST(FontMetrics, PositiveHeightIsTheCellAndNegativeTheCharacter)
{
    for (const char* face : {"ＭＳ 明朝", "ＭＳ Ｐゴシック"}) {
        for (int h : {12, 37, 100, 480}) {
            RecordingDC dc;
            CFont cell;
            LOGFONT lf = Font(face, h);
            cell.CreateFontIndirect(&lf);
            dc.SelectObject(&cell);
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            EXPECT_NEAR(tm.tmHeight, h, 1) << face << " " << h;
            EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
            EXPECT_EQ(dc.GetTextExtent(J("漢")).cy, tm.tmHeight);

            CFont character;
            lf.lfHeight = -h;
            character.CreateFontIndirect(&lf);
            dc.SelectObject(&character);
            dc.GetTextMetrics(&tm);
            EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, h, 1) << face << " " << h;
            EXPECT_GE(tm.tmHeight, h);
        }
    }
}

TEST(FontMetrics, WindowsFacesKeepACellOfOneEmFilledByTheIdeographs)
{
    // The Windows faces have no internal leading: the cell is the em, and an ideograph fills it
    // as it did there, whatever the stand-in's own line spacing.
    for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック"}) {
        const RealizedFont& font = *RealizedFont::Realize(Font(face, 100));
        TEXTMETRIC tm;
        font.GetTextMetrics(&tm);
        EXPECT_EQ(tm.tmHeight, 100) << face;
        EXPECT_EQ(tm.tmInternalLeading, 0) << face;
        EXPECT_NEAR(font.PixelSize(), 100.0, 0.01) << face;
        EXPECT_EQ(tm.tmAscent, 88) << face;
        const QRect ink = InkBox(DrawText(Font(face, 100), 20, 20, "国", 200, 200));
        EXPECT_GE(ink.top(), 20) << face;
        EXPECT_LT(ink.bottom(), 120) << face;
        EXPECT_GT(ink.height(), 80) << face;
    }
}

TEST(FontMetrics, AverageWidthScalesTheGlyphsHorizontally)
{
    RecordingDC dc;
    CFont natural, wide;
    LOGFONT lf = Font("ＭＳ 明朝", 100);
    natural.CreateFontIndirect(&lf);
    dc.SelectObject(&natural);
    const int full = dc.GetTextExtent(J("漢")).cx;
    const int half = dc.GetTextExtent(J("B")).cx;
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_NEAR(full, 2 * tm.tmAveCharWidth, 2);
    EXPECT_NEAR(half, tm.tmAveCharWidth, 2);

    // Width 100 at height 100, as the text fitting measures: a full-width character is 200 wide.
    lf.lfWidth = 100;
    wide.CreateFontIndirect(&lf);
    dc.SelectObject(&wide);
    EXPECT_NEAR(dc.GetTextExtent(J("漢")).cx, 200, 2);
    EXPECT_NEAR(dc.GetTextExtent(J("漢字漢字")).cx, 800, 4);
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmAveCharWidth, 100);
    EXPECT_NEAR(tm.tmHeight, 100, 1);   // the height stays

    // The drawn glyph is stretched as measured.
    const QImage narrowInk = DrawText(Font("ＭＳ 明朝", 60), 10, 10, "漢", 300, 100);
    const QImage wideInk = DrawText(Font("ＭＳ 明朝", 60, 60), 10, 10, "漢", 300, 100);
    CFont narrow60, wide60;
    LOGFONT lf60 = Font("ＭＳ 明朝", 60);
    narrow60.CreateFontIndirect(&lf60);
    dc.SelectObject(&narrow60);
    const double narrowExtent = dc.GetTextExtent(J("漢")).cx;
    lf60.lfWidth = 60;
    wide60.CreateFontIndirect(&lf60);
    dc.SelectObject(&wide60);
    const double wideExtent = dc.GetTextExtent(J("漢")).cx;
    EXPECT_NEAR(wideExtent, 120, 1);
    EXPECT_NEAR(double(InkBox(wideInk).width()) / InkBox(narrowInk).width(), wideExtent / narrowExtent, 0.1);
    EXPECT_NEAR(InkBox(wideInk).height(), InkBox(narrowInk).height(), 2);
}

TEST(FontMetrics, CharacterWidthsByCodeAndZeroWidthCharactersMeasureAsB)
{
    RecordingDC dc;
    CFont font;
    LOGFONT lf = Font("ＭＳ ゴシック", 50);
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    ABC abc[2];
    // "全" is 0x9153 in code page 932.
    ASSERT_TRUE(dc.GetCharABCWidths(0x9153, 0x9153, abc));
    const int fullAdvance = abc[0].abcA + int(abc[0].abcB) + abc[0].abcC;
    EXPECT_EQ(fullAdvance, dc.GetTextExtent(J("全")).cx);
    EXPECT_GT(abc[0].abcB, 0u);
    ASSERT_TRUE(dc.GetCharABCWidths('A', 'B', abc));
    int widths[2];
    ASSERT_TRUE(dc.GetCharWidth('A', 'B', widths));
    EXPECT_EQ(widths[1], abc[1].abcA + int(abc[1].abcB) + abc[1].abcC);
    EXPECT_EQ(dc.GetCharAdvance("B"), widths[1]);
    // A control character has no advance; it is measured as "B".
    EXPECT_EQ(dc.GetCharAdvance("\x01"), widths[1]);
    int control = 0;
    ASSERT_TRUE(dc.GetCharWidth(1, 1, &control));
    EXPECT_EQ(control, widths[1]);
    ABC controlAbc;
    ASSERT_TRUE(dc.GetCharABCWidths(1, 1, &controlAbc));
    EXPECT_EQ(controlAbc.abcB, abc[1].abcB);
    // A space has no ink but an advance: it keeps its own.
    ABC space;
    ASSERT_TRUE(dc.GetCharABCWidths(' ', ' ', &space));
    EXPECT_EQ(space.abcB, 0u);
    EXPECT_GT(space.abcA + space.abcC, 0);
    EXPECT_FALSE(dc.GetCharABCWidths(5, 4, abc));
}

// Characters are measured and placed once per font and code: whatever was asked before, each
// code of one or two bytes measures and places as its own decoded text does at the font, a code
// of one byte and one of two never stand for each other, and two fonts keep their own answers.
TEST(FontMetrics, EachCodeMeasuresAndPlacesAsItsDecodedText)
{
    const std::string codes[] = {"A", "B", std::string("\x91\x53"), std::string("\xB1"), "AB", std::string("\x01"),
                                 std::string("\x81"), std::string("\x91"), std::string("\x91\x01"), "\x53",
                                 std::string("\x82\xA0"), std::string("\0A", 2)};
    for (int height : {50, 23}) {
        RecordingDC dc;
        CFont font;
        LOGFONT lf = Font("ＭＳ 明朝", height, height / 3);
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        const std::shared_ptr<const RealizedFont> realized = dc.SelectedFont();
        for (int pass = 0; pass < 2; ++pass)
            for (const std::string& code : codes) {
                SCOPED_TRACE("height " + std::to_string(height) + " code of " + std::to_string(code.size()) +
                             " bytes, first " + std::to_string(uchar(code[0])) + ", pass " + std::to_string(pass));
                const QString text = ToQString(CString(code.c_str(), int(code.size())));
                const QList<uint> chars = text.toUcs4();
                const int own = realized->CharAdvance(chars.isEmpty() ? 0 : char32_t(chars.first()));
                EXPECT_EQ(dc.GetCharAdvance(code.data(), int(code.size())), own != 0 ? own : realized->CharAdvance(U'B'));
                EXPECT_EQ(dc.GetCharAdvance(CString(code.c_str(), int(code.size()))),
                          dc.GetCharAdvance(code.data(), int(code.size())));
                PlacedChar placed;
                const bool one = dc.PlaceChar(7, 9, code.data(), int(code.size()), &placed);
                ASSERT_EQ(one, chars.size() == 1);
                if (!one)
                    continue;
                const std::vector<TextGlyph> glyphs = realized->Layout(text);
                ASSERT_EQ(glyphs.size(), 1u);
                EXPECT_EQ(placed.x, 7);
                EXPECT_EQ(placed.y, 9);
                EXPECT_EQ(placed.ch, char32_t(chars.first()));
                EXPECT_EQ(placed.glyph.glyph, glyphs[0].glyph);
                EXPECT_EQ(placed.glyph.nFont, glyphs[0].nFont);
                EXPECT_EQ(placed.glyph.advance, glyphs[0].advance);
                EXPECT_EQ(placed.glyph.x, 0);
            }
    }
}

TEST(FontDrawing, ReferencePointIsTheTopLeftOfTheCellAndEscapementTurnsAboutIt)
{
    const LOGFONT upright = Font("ＭＳ ゴシック", 40);
    const QRect a = InkBox(DrawText(upright, 50, 60, "漢"));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_GE(a.top(), 60);
    EXPECT_LT(a.top(), 60 + 12);
    EXPECT_GE(a.left(), 50);
    EXPECT_LT(a.left(), 50 + 10);

    // 90 degrees counterclockwise: the text runs upwards and its cell lies right of the point.
    const QRect b = InkBox(DrawText(Font("ＭＳ ゴシック", 40, 0, 900), 100, 150, "漢漢"));
    ASSERT_FALSE(b.isEmpty());
    EXPECT_GE(b.left(), 100);
    EXPECT_LT(b.left(), 100 + 12);
    EXPECT_LE(b.bottom(), 150);
    EXPECT_GT(b.bottom(), 150 - 10);
    EXPECT_GT(b.height(), b.width() * 3 / 2);

    // 270 degrees: it runs downwards with the cell left of the point.
    const QRect c = InkBox(DrawText(Font("ＭＳ ゴシック", 40, 0, 2700), 100, 50, "漢漢"));
    EXPECT_LE(c.right(), 100);
    EXPECT_GT(c.right(), 100 - 12);
    EXPECT_GE(c.top(), 50);
}

TEST(FontDrawing, TextBackgroundIsFilledOnlyWhenOpaque)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        QImage image = WhiteImage(100, 60);
        {
            CDC dc(&image);
            CFont font;
            LOGFONT lf = Font("ＭＳ ゴシック", 30);
            font.CreateFontIndirect(&lf);
            dc.SelectObject(&font);
            dc.SetBkMode(mode);
            dc.SetBkColor(RGB(0, 255, 0));
            dc.TextOut(10, 10, J("ー"));
        }
        // The corner of the cell lies outside the glyph: only the background reaches it.
        const QRgb corner = image.pixel(11, 11) & 0xFFFFFF;
        EXPECT_EQ(corner, mode == OPAQUE ? 0x00FF00u : 0xFFFFFFu) << mode;
    }
}

TEST(VerticalFace, FullWidthCharactersTakeTheirVerticalForms)
{
    // The stand-ins of the Windows faces and the Japanese face behind them alike.
    for (const char* face : {"ＭＳ 明朝", "ＭＳ Ｐゴシック", "Noto Sans CJK JP"}) {
        const RealizedFont& h = *RealizedFont::Realize(Font(face, 60, 0, 0));
        const RealizedFont& v = *RealizedFont::Realize(Font((std::string("@") + face).c_str(), 60, 0, 0));
        ASSERT_TRUE(v.IsVertical());
        for (const char16_t ch : {u'ー', u'（', u'「', u'。', u'〜'}) {
            const QString s = QString(QChar(ch));
            const TextGlyph hg = h.Layout(s).front();
            const TextGlyph vg = v.Layout(s).front();
            EXPECT_NE(hg.glyph, vg.glyph) << face << " " << int(ch);
            EXPECT_TRUE(vg.upright);
            EXPECT_EQ(hg.advance, vg.advance);
        }
    }
    const RealizedFont& h = *RealizedFont::Realize(Font("ＭＳ 明朝", 60, 0, 0));
    const RealizedFont& v = *RealizedFont::Realize(Font("@ＭＳ 明朝", 60, 0, 0));
    // A character without a vertical form keeps its glyph but still stands upright.
    const TextGlyph kanji = v.Layout(QStringLiteral("漢")).front();
    EXPECT_EQ(kanji.glyph, h.Layout(QStringLiteral("漢")).front().glyph);
    EXPECT_TRUE(kanji.upright);
    // Half-width characters lie as in horizontal writing.
    const TextGlyph latin = v.Layout(QStringLiteral("A")).front();
    EXPECT_FALSE(latin.upright);
    EXPECT_TRUE(IsHalfWidthChar(U'A'));
    EXPECT_TRUE(IsHalfWidthChar(U'\xFF71'));   // half-width katakana
    EXPECT_FALSE(IsHalfWidthChar(U'ー'));
}

TEST(VerticalFace, ColumnDrawsUprightLongVowelMarkAndTurnedLatinLetters)
{
    // A vertical face turned by 270 degrees writes a column downwards, as text frames do.
    const LOGFONT column = Font("@ＭＳ 明朝", 60, 0, 2700);
    const LOGFONT row = Font("ＭＳ 明朝", 60, 0, 0);
    // The long vowel mark is a horizontal bar in a row and a vertical bar in a column.
    const QRect inRow = InkBox(DrawText(row, 20, 20, "ー"));
    const QRect inColumn = InkBox(DrawText(column, 120, 20, "ー"));
    ASSERT_FALSE(inRow.isEmpty());
    ASSERT_FALSE(inColumn.isEmpty());
    EXPECT_GT(inRow.width(), 3 * inRow.height());
    EXPECT_GT(inColumn.height(), 3 * inColumn.width());
    EXPECT_LE(inColumn.right(), 120);
    EXPECT_GE(inColumn.left(), 120 - 60);

    // "I" is a tall letter upright; a half-width character in a column lies turned: wide.
    const QRect latin = InkBox(DrawText(column, 120, 20, "I"));
    EXPECT_GT(latin.width(), latin.height());

    // The vertical bracket differs from the horizontal one, pixel for pixel.
    // The vertical bracket is an arch, wider than high; the horizontal one is higher than wide.
    const QRect ha = InkBox(DrawText(row, 20, 20, "（"));
    const QRect vb = InkBox(DrawText(column, 120, 20, "（"));
    EXPECT_GT(ha.height(), 2 * ha.width());
    EXPECT_GT(vb.width(), 2 * vb.height());
    // Without the column's turn the face lies on its side, as the vertical faces do.
    const QRect side = InkBox(DrawText(Font("@ＭＳ 明朝", 60, 0, 0), 100, 20, "（"));
    EXPECT_GT(side.height(), 2 * side.width());
}

TEST(FontPaths, TextRecordedIntoAPathFillsWhereTheTextDraws)
{
    const LOGFONT lf = Font("ＭＳ ゴシック", 50);
    QImage filled = WhiteImage(160, 80);
    {
        CDC dc(&filled);
        CFont font;
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        CBrush brush(RGB(0, 0, 0));
        dc.SelectObject(&brush);
        dc.SelectStockObject(NULL_PEN);
        dc.BeginPath();
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 10, J("漢B"));
        dc.EndPath();
        EXPECT_TRUE(InkBox(filled).isEmpty());
        dc.FillPath();
    }
    const QRect pathInk = InkBox(filled);
    const QRect textInk = InkBox(DrawText(lf, 10, 10, "漢B", 160, 80));
    ASSERT_FALSE(pathInk.isEmpty());
    EXPECT_NEAR(pathInk.left(), textInk.left(), 2);
    EXPECT_NEAR(pathInk.right(), textInk.right(), 2);
    EXPECT_NEAR(pathInk.top(), textInk.top(), 2);
    EXPECT_NEAR(pathInk.bottom(), textInk.bottom(), 2);
}

TEST(FontRecording, SelectedFontAndTextAreRecorded)
{
    RecordingDC dc;
    CFont font;
    LOGFONT lf = Font("@ＭＳ 明朝", 120, 60, 3150);
    lf.lfWeight = FW_BOLD;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.TextOut(5, 6, J("縦"));
    const auto fonts = dc.CallsNamed("SelectFont");
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].args, (std::vector<int>{120, 60, 3150, 700, 0, 0, 0}));
    EXPECT_EQ(fonts[0].text, QStringLiteral("@ＭＳ 明朝"));
    EXPECT_EQ(dc.CallsNamed("TextOut").at(0).ToString(), QStringLiteral("TextOut(5,6,\"縦\")"));

    // Points become a character height at the device's resolution.
    CFont points;
    points.CreatePointFont(90, "MS UI Gothic", 96);
    EXPECT_EQ(points.m_lf.lfHeight, -12);
    points.CreatePointFont(105, "MS UI Gothic", 144);
    EXPECT_EQ(points.m_lf.lfHeight, -21);
}

TEST(FontDrawing, BoldAndItalicAreDrawnEvenByFacesWithoutSuchStyles)
{
    auto inkCount = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++n;
        return n;
    };
    LOGFONT regular = Font("ＭＳ 明朝", 60);
    LOGFONT bold = regular;
    bold.lfWeight = FW_BOLD;
    LOGFONT italic = regular;
    italic.lfItalic = 1;
    const QImage r = DrawText(regular, 10, 10, "漢字", 200, 100);
    const QImage b = DrawText(bold, 10, 10, "漢字", 200, 100);
    const QImage i = DrawText(italic, 10, 10, "漢字", 200, 100);
    EXPECT_GT(inkCount(b), inkCount(r) * 11 / 10);
    EXPECT_NE(i, r);
}

TEST(FontDrawing, StepsOfExtTextOutAndAlignmentMoveTheCharacters)
{
    const LOGFONT lf = Font("ＭＳ ゴシック", 30);
    QImage spread(300, 60, QImage::Format_RGB32);
    spread.fill(Qt::white);
    {
        CDC dc(&spread);
        CFont font;
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        // One step per byte: the double-byte "ー" steps by its lead byte's entry.
        const CString text = J("ーー");
        const int steps[4] = {150, 0, 150, 0};
        dc.ExtTextOut(10, 10, 0, nullptr, text, UINT(text.GetLength()), steps);
    }
    const QRect ink = InkBox(spread);
    EXPECT_GE(ink.width(), 150);
    EXPECT_LT(ink.left(), 10 + 30);
    EXPECT_GE(ink.right(), 160);
    // Nothing between the two marks.
    for (int x = 10 + 32; x < 160; ++x)
        EXPECT_EQ(spread.pixel(x, ink.center().y()) & 0xFFFFFF, 0xFFFFFFu) << x;

    // Right and bottom alignment put the cell's bottom-right corner on the point.
    RecordingDC dc;
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    const SIZE size = dc.GetTextExtent(J("漢"));
    QImage aligned(200, 200, QImage::Format_RGB32);
    aligned.fill(Qt::white);
    {
        CDC adc(&aligned);
        CFont f2;
        f2.CreateFontIndirect(&lf);
        adc.SelectObject(&f2);
        adc.SetBkMode(OPAQUE);
        adc.SetBkColor(RGB(0, 255, 0));
        adc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
        adc.TextOut(150, 150, J("漢"));
    }
    const QRect cell = InkBox(aligned);
    EXPECT_EQ(cell.right(), 149);
    EXPECT_EQ(cell.bottom(), 149);
    EXPECT_EQ(cell.width(), size.cx);
    EXPECT_EQ(cell.height(), size.cy);
}

// What a painter is asked to draw, path by path: the way a PDF engine sees the drawing.
class PathCountingEngine : public QPaintEngine {
public:
    PathCountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath& path) override
    {
        ++paths;
        empty += path.isEmpty() ? 1 : 0;
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++paths; }
    Type type() const override { return QPaintEngine::User; }
    int paths = 0, empty = 0;
};

class PathCountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: case PdmHeight: return 600;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }
    mutable PathCountingEngine engine;
};

// Outlined text: a space has no outline, so filling and stroking the recorded path with a wide
// pen draws nothing for it (a PDF would stroke an empty figure into a dot at the origin), and
// a text of spaces draws nothing at all.
TEST(FontPaths, SpacesAddNothingToAnOutlinedText)
{
    auto outlined = [](const char* utf8) {
        PathCountingDevice device;
        {
            DeviceCaps caps;
            caps.width = caps.height = 600;
            caps.dpiX = caps.dpiY = 96;
            CDC dc(&device, caps);
            CFont font;
            LOGFONT lf = Font("ＭＳ ゴシック", 40);
            font.CreateFontIndirect(&lf);
            dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            CPen pen(PS_SOLID, 9, RGB(255, 0, 0));
            CBrush brush(RGB(0, 0, 255));
            dc.SelectObject(&pen);
            dc.SelectObject(&brush);
            dc.BeginPath();
            dc.TextOut(100, 40, J(utf8));
            dc.EndPath();
            dc.StrokeAndFillPath();
        }
        return std::make_pair(device.engine.paths, device.engine.empty);
    };
    for (const char* spaces : {" ", "　", "  　 "}) {
        const auto drawn = outlined(spaces);
        EXPECT_EQ(drawn.first, 0) << spaces;
    }
    const auto letters = outlined("  A B");
    EXPECT_GT(letters.first, 0);
    EXPECT_EQ(letters.second, 0) << "no empty figure among the letters";
}
