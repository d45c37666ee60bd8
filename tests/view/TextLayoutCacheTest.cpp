// Text frame layouts kept between repaints: a repaint of an unchanged frame reuses its layout,
// and whatever changes (the text, an attribute, the rectangle, the zoom, the scroll of a frame
// larger than the window, the merge record, the installed faces) is drawn exactly as a page
// drawn with nothing kept; a printed page likewise. Layouts go with their document and stay
// within their budget.
#include "view/PageViewFixture.h"

#include "support/PdfReadBack.h"
#include "view/TextFrameLayout.h"

#include "platform/gui/FontSubstitution.h"
#include "platform/gui/PrinterBackend.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

CHText* TextAt(CDravinelDoc& d, int i) { return static_cast<CHText*>(d.m_paFrames[i]); }

class TextLayouts : public PageViewFixture {
protected:
    // The page as the view draws it now (keeping layouts), and as it draws it with none kept.
    // At the device pixel ratio of ratio (a scaled screen's picture).
    QImage Kept(int scrollX = 0, int scrollY = 0, QSize size = QSize(794, 1123))
    {
        QImage img(CDravinelView::PictureSizeAt(size, ratio), QImage::Format_RGB32);
        img.setDevicePixelRatio(ratio);
        view->RenderWindowPicture(&img, scrollX, scrollY);
        return img;
    }
    QImage Fresh(int scrollX = 0, int scrollY = 0, QSize size = QSize(794, 1123))
    {
        view->TextLayouts().Clear();
        return Kept(scrollX, scrollY, size);
    }
    // A page of a few decorated frames, horizontal and vertical.
    void FillPage()
    {
        CHText* a = AddText(RECT{200, 200, 3000, 800}, "見出しの文字ABC");
        a->m_bUnderline = 1;
        a->m_iUnderlineCode = 2001;
        a->m_bBack = 1;
        a->m_crBack = RGB(255, 240, 200);
        CHText* b = AddText(RECT{200, 1000, 1200, 4000}, "縦書きの本文\r\nです。");
        b->m_iTextLayout = 2;
        b->m_bBox = 1;
        b->m_iBoxCode = 1001;
        AddText(RECT{1500, 1000, 4500, 1600}, "住所　東京都")->m_strPartDeco = "2#4#255";
    }
    CHText* Frame(int i) { return TextAt(*doc, i); }
    void ExpectChangesDrawAsANewPage();
    double ratio = 1.0;
};

TEST_F(TextLayouts, AnUnchangedRepaintReusesEveryLayout)
{
    FillPage();
    const QImage first = Kept();
    std::vector<const TextFrameLayout*> kept;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(view->TextLayouts().At(i)) << i;
        kept.push_back(view->TextLayouts().At(i).get());
    }
    EXPECT_EQ(Kept(), first);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->TextLayouts().At(i).get(), kept[size_t(i)]) << "laid out again: " << i;
    EXPECT_EQ(Fresh(), first);
}

TEST_F(TextLayouts, ChangesBetweenRepaintsDrawAsANewPage)
{
    ExpectChangesDrawAsANewPage();
}

void TextLayouts::ExpectChangesDrawAsANewPage()
{
    const struct {
        const char* what;
        std::function<void(CDravinelDoc&)> change;
    } cases[] = {
        {"text", [](CDravinelDoc& d) { TextAt(d, 0)->m_strText = J("別の見出し"); }},
        {"colour", [](CDravinelDoc& d) { TextAt(d, 0)->m_crText = RGB(0, 0, 255); }},
        {"underline off", [](CDravinelDoc& d) { TextAt(d, 0)->m_bUnderline = 0; }},
        {"angle", [](CDravinelDoc& d) { TextAt(d, 2)->m_strFontSpec = "0@0@300@0@400"; }},
        {"face", [](CDravinelDoc& d) { TextAt(d, 1)->m_strFontName = J("ＭＳ 明朝"); }},
        {"character arrangement", [](CDravinelDoc& d) { TextAt(d, 1)->m_iTextLayout = 12; }},
        {"range colours", [](CDravinelDoc& d) { TextAt(d, 2)->m_strPartDeco = "1#2#65280"; }},
        {"rectangle", [](CDravinelDoc& d) { TextAt(d, 0)->m_rcFrame = RECT{300, 300, 2000, 1000}; }},
        {"move", [](CDravinelDoc& d) { TextAt(d, 2)->m_rcFrame = RECT{1600, 1100, 4600, 1700}; }},
        {"zoom", [](CDravinelDoc& d) { d.m_iScale = 1260; }},
        {"outline", [](CDravinelDoc& d) { TextAt(d, 0)->m_bOutline = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc->m_paFrames.RemoveAll();
        doc->m_iScale = 1000;
        FillPage();
        const QImage before = Kept();
        Kept();
        c.change(*doc);
        const QImage after = Kept();
        EXPECT_NE(after, before) << "the change shows";
        EXPECT_EQ(after, Fresh());
        for (int i = 0; i < 3; ++i)
            delete Frame(i);
    }
    doc->m_paFrames.RemoveAll();
}

TEST_F(TextLayouts, ScrollingAFrameLargerThanTheWindowDrawsWhatComesIntoView)
{
    // A long text in a frame far taller than a small window: the layout leaves out what
    // lies outside the window, so what scrolls in must be laid out.
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "あいうえおかきくけこ\r\n";
    AddText(RECT{100, 100, 4800, 60000}, text.c_str());
    const QSize window(400, 300);
    Kept(0, 0, window);
    ASSERT_TRUE(view->TextLayouts().At(0));
    EXPECT_TRUE(view->TextLayouts().At(0)->culled);
    for (const QPoint scroll : {QPoint(0, 250), QPoint(120, 2000), QPoint(0, 0)}) {
        const QImage kept = Kept(scroll.x(), scroll.y(), window);
        EXPECT_EQ(kept, Fresh(scroll.x(), scroll.y(), window)) << scroll.x() << "," << scroll.y();
    }
    // A smaller picture within what was laid out draws from the kept layout.
    Kept(0, 0, window);
    const TextFrameLayout* wide = view->TextLayouts().At(0).get();
    const QImage small = Kept(0, 0, QSize(200, 150));
    EXPECT_EQ(view->TextLayouts().At(0).get(), wide);
    EXPECT_EQ(small, Fresh(0, 0, QSize(200, 150)));
}

TEST_F(TextLayouts, AnotherMergeRecordOrAnotherSetOfFacesLaysOutAgain)
{
    CHText* f = AddText(RECT{200, 200, 3000, 800}, "氏名");
    f->m_iMergeCode = 11;
    doc->m_saMergeCells.Add(J("山田　太郎"));
    doc->m_saMergeCells.Add(J("佐藤　花子"));
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    view->m_nMergeRecord = 1;
    const QImage first = Kept();
    view->m_nMergeRecord = 2;
    const QImage second = Kept();
    EXPECT_NE(second, first);
    EXPECT_EQ(second, Fresh());

    const TextFrameLayout* before = view->TextLayouts().At(0).get();
    Kept();
    EXPECT_EQ(view->TextLayouts().At(0).get(), before);
    RefreshFontSubstitution();
    EXPECT_EQ(Kept(), second);
    EXPECT_NE(view->TextLayouts().At(0).get(), before) << "faces looked up again, layout made again";
}

TEST_F(TextLayouts, ANewDocumentOrARemovedFrameTakesItsLayoutsAlong)
{
    FillPage();
    Kept();
    EXPECT_EQ(view->TextLayouts().Count(), 3);
    EXPECT_GT(view->TextLayouts().Bytes(), 0u);
    delete Frame(2);
    doc->m_paFrames.RemoveAt(2);
    Kept();
    EXPECT_EQ(view->TextLayouts().Count(), 2);
    // Freeing the frame list (a new or an opened document) drops every layout at the next paint,
    // even where the new document's frames sit at the same places.
    doc->ClearAllFrames(FALSE);
    FillPage();
    Kept();
    EXPECT_EQ(view->TextLayouts().Count(), 3);
    const TextFrameLayout* kept = view->TextLayouts().At(0).get();
    doc->ClearAllFrames(FALSE);
    Kept();
    EXPECT_EQ(view->TextLayouts().Count(), 0);
    EXPECT_EQ(view->TextLayouts().Bytes(), 0u);
    FillPage();
    Kept();
    EXPECT_NE(view->TextLayouts().At(0).get(), kept);
}

// The largest difference of any colour channel between two pictures of one size.
int MaxDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// n characters, full-width kana and half-width letters mixed, a line end every nLine (0: none).
std::string MixedText(int n, int nLine)
{
    static const char* const kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (nLine > 0 && i > 0 && i % nLine == 0)
            out += "\r\n";
        if (i % 7 == 3)
            out += char('A' + i % 26);
        else
            out += kana[i % 10];
    }
    return out;
}

// A frame of very many glyphs is laid on from a picture of it from its second paint on: the
// pixels of drawing it afresh, wherever the page is scrolled and whatever changes.
TEST_F(TextLayouts, AFrameOfVeryManyGlyphsIsLaidOnAsItsPictureWithTheSamePixels)
{
    const size_t over = TextFramePicture::kMinGlyphs;
    const struct {
        const char* what;
        RECT rc;
        int chars;
        int line;
        bool picture;
    } cases[] = {
        {"a million characters in one line", RECT{200, 200, 4700, 6800}, 1000000, 0, true},
        {"just over the threshold", RECT{100, 100, 4900, 7000}, int(over) + 40, 100, true},
        {"just under it", RECT{100, 100, 4900, 7000}, int(over) - 40, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc->ClearAllFrames(FALSE);
        CHText* f = AddText(c.rc, MixedText(c.chars, c.line).c_str());
        f->m_bUnderline = 1;
        f->m_iUnderlineCode = 2001;
        const QImage fresh = Fresh();
        ASSERT_TRUE(view->TextLayouts().At(0));
        const size_t glyphs = view->TextLayouts().At(0)->chars.size();
        EXPECT_EQ(glyphs > over, c.picture) << glyphs;
        EXPECT_FALSE(view->TextLayouts().HasPicture(0)) << "a first paint draws the frame";
        const QImage second = Kept();
        EXPECT_EQ(view->TextLayouts().HasPicture(0), c.picture);
        const QImage third = Kept();
        EXPECT_EQ(MaxDifference(second, fresh), 0);
        EXPECT_EQ(MaxDifference(third, fresh), 0);
        EXPECT_EQ(third, fresh);
        // Scrolled, the picture is drawn again for the new place.
        Kept(3, 41);
        EXPECT_EQ(MaxDifference(Kept(3, 41), Fresh(3, 41)), 0);
        Kept(0, 0, QSize(300, 200));
        EXPECT_EQ(MaxDifference(Kept(0, 0, QSize(300, 200)), Fresh(0, 0, QSize(300, 200))), 0);
        // A changed frame is laid out and drawn again.
        Kept();
        f->m_crText = RGB(200, 0, 0);
        const QImage red = Kept();
        EXPECT_FALSE(view->TextLayouts().HasPicture(0));
        Kept();
        EXPECT_EQ(MaxDifference(Kept(), red), 0);
        EXPECT_NE(red, fresh);
    }
    // Something changed beneath the frame: the kept pixels no longer fit, the frame is drawn on it.
    doc->ClearAllFrames(FALSE);
    CHText* under = AddText(RECT{300, 300, 2000, 1500}, "下");
    under->m_bBack = 1;
    under->m_crBack = RGB(255, 240, 200);
    AddText(RECT{200, 200, 4700, 6800}, MixedText(200000, 0).c_str());
    Kept();
    Kept();
    ASSERT_TRUE(view->TextLayouts().HasPicture(1));
    under->m_crBack = RGB(200, 255, 200);
    const QImage changed = Kept();
    EXPECT_EQ(MaxDifference(changed, Fresh()), 0);
    EXPECT_EQ(changed, Fresh());
    EXPECT_LE(view->TextLayouts().Bytes(), size_t(48) << 20);
}

// On a scaled screen's picture every kept layout is laid on from what it drew there, from its second
// paint on: the pixels of drawing it afresh, for frames of every kind of glyph and decoration, and
// whatever changes on them or beneath them.
TEST_F(TextLayouts, OnAScaledPictureFramesAreLaidOnFromTheirPixelsWithTheSamePixels)
{
    for (double r : {1.5, 2.0}) {
        SCOPED_TRACE(r);
        ratio = r;
        ExpectChangesDrawAsANewPage();
        // Bold, slanted, turned, outlined, large, vertical with half-width characters, an
        // underline of the font's own: glyph ink that reaches beyond its cell.
        doc->ClearAllFrames(FALSE);
        view->TextLayouts().Clear();
        FillPage();
        CHText* bold = AddText(RECT{200, 4200, 4000, 5000}, "太字ｆｊ fj");
        bold->m_strFontSpec = "0@0@0@0@700@1@0@0@1@0@0@0@0";
        AddText(RECT{200, 5200, 4000, 6400}, "回転した文字")->m_strFontSpec = "0@0@300@0@400";
        CHText* outlined = AddText(RECT{4200, 200, 7000, 1600}, "縁取り");
        outlined->m_bOutline = 1;
        outlined->m_iOutlineCode = 3002;
        CHText* large = AddText(RECT{4200, 1800, 7800, 4600}, "大");
        large->m_iTextLayout = 10;
        CHText* vertical = AddText(RECT{5000, 4800, 6200, 9000}, "縦にABCｶﾅ12");
        vertical->m_iTextLayout = 2;
        CHText* under = AddText(RECT{200, 6600, 4000, 7200}, "下線gjpq");
        under->m_bUnderline = 1;
        under->m_iUnderlineCode = 1001;
        const int frames = doc->m_paFrames.GetSize();
        const QImage fresh = Fresh();
        const QImage second = Kept();
        for (int i = 0; i < frames; ++i)
            EXPECT_TRUE(view->TextLayouts().HasPicture(i)) << "frame " << i << " keeps no picture";
        EXPECT_EQ(MaxDifference(second, fresh), 0);
        EXPECT_EQ(MaxDifference(Kept(), fresh), 0) << "laid on from the kept pixels";
        // A frame beneath another changes: the one above is drawn on it again.
        bold->m_bBack = 1;
        bold->m_crBack = RGB(200, 255, 200);
        AddText(RECT{300, 4300, 3000, 4900}, "上")->m_strFontSpec = "0@0@0@0@400";
        Kept();
        Kept();
        bold->m_crBack = RGB(255, 200, 200);
        EXPECT_EQ(MaxDifference(Kept(), Fresh()), 0);
        doc->ClearAllFrames(FALSE);
    }
    ratio = 1.0;
}

TEST(TextLayoutStore, StaysWithinItsBudgetDroppingTheLeastRecentlyUsed)
{
    auto layout = [](int chars) {
        auto l = std::make_shared<TextFrameLayout>();
        l->chars.resize(size_t(chars));
        return l;
    };
    const size_t one = layout(1000)->Bytes();
    TextLayoutCache cache(one * 10);
    for (int i = 0; i < 30; ++i) {
        cache.Store(i, "key" + std::to_string(i), layout(1000));
        ASSERT_LE(cache.Bytes(), one * 10) << i;
        cache.Find(0, "key0", RECT{});   // frame 0 stays in use
    }
    EXPECT_TRUE(cache.Find(0, "key0", RECT{}));
    EXPECT_TRUE(cache.Find(29, "key29", RECT{}));
    EXPECT_FALSE(cache.Find(5, "key5", RECT{}));
    EXPECT_LT(cache.Count(), 11);
    // A layout larger than a quarter of the budget is never kept; another key is no layout.
    cache.Store(40, "big", layout(4000));
    EXPECT_FALSE(cache.Find(40, "big", RECT{}));
    EXPECT_FALSE(cache.Find(29, "key0", RECT{}));
    // A culled layout serves only clips within what it laid out.
    auto culled = layout(10);
    culled->culled = true;
    culled->cull = RECT{0, 0, 100, 100};
    cache.Store(1, "c", culled);
    EXPECT_TRUE(cache.Find(1, "c", RECT{10, 10, 90, 100}));
    EXPECT_FALSE(cache.Find(1, "c", RECT{10, 10, 90, 101}));
    // A frame's picture counts in the budget and goes with its layout; one too large is not kept.
    const size_t before = cache.Bytes();
    auto picture = std::make_shared<TextFramePicture>();
    picture->key = "p";
    picture->under = QImage(100, 10, QImage::Format_RGB32);
    cache.StorePicture(1, picture);
    EXPECT_TRUE(cache.FindPicture(1, "p"));
    EXPECT_FALSE(cache.FindPicture(1, "q"));
    EXPECT_EQ(cache.Bytes(), before + picture->Bytes());
    EXPECT_LE(cache.Bytes(), one * 10);
    cache.Store(1, "c", culled);
    EXPECT_FALSE(cache.HasPicture(1));
    EXPECT_EQ(cache.Bytes(), before);
    auto huge = std::make_shared<TextFramePicture>();
    huge->under = QImage(1000, 1000, QImage::Format_RGB32);
    cache.StorePicture(1, huge);
    EXPECT_FALSE(cache.HasPicture(1));
}

TEST_F(TextLayouts, APrintedPageDrawsTheFrameAsItIsNow)
{
    if (!pdfreadback::PopplerAvailable())
        GTEST_SKIP() << "poppler-utils missing";
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>());
    doc->m_iScalePreset = 14;
    FillPage();
    QTemporaryDir dir;
    auto print = [&](const char* name) {
        const QString pdf = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
        EXPECT_TRUE(view->PrintDocument(pdf));
        return pdfreadback::PdfPageImage(dir, pdf, 1, 100, QString::fromLatin1(name));
    };
    Kept();
    const QImage first = print("first");
    Frame(0)->m_strText = J("別の見出し");
    Frame(1)->m_rcFrame = RECT{300, 1100, 1500, 3000};
    Kept();
    const QImage second = print("second");
    view->TextLayouts().Clear();
    const QImage fresh = print("fresh");
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(second, first);
    EXPECT_EQ(second, fresh);
    SetPrinterBackend(std::move(previous));
}

} // namespace
