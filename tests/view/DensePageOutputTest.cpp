// The dense page (200 decorated text frames in mixed directions and 10 bordered images) drawn
// into a picture at 100 % is the reference picture, pixel for pixel: laid out afresh, drawn again
// from its kept layouts, and laid out again after the layouts are dropped. Work that makes the
// page draw faster must leave every pixel as it was. LUPOKA_WRITE_REFERENCE=1 writes the
// reference instead (only when the drawing is meant to change).
#include "view/PageViewFixture.h"

#include "view/TextFrameLayout.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <string>

namespace {

QString DataDir() { return QString::fromUtf8(VIEW_TEST_DATA_DIR); }

class DensePage : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        doc->m_iScalePreset = 14;
        view->resize(800, 1130);
        QImage logo(64, 64, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        for (int i = 0; i < 64; ++i)
            logo.setPixel(i, i, qRgb(255, 255, 0));
        const QString logoPath = dir.filePath(QStringLiteral("logo.png"));
        ASSERT_TRUE(logo.save(logoPath));
        const char* texts[] = {"見出しの文字", "ABC 123", "縦書きの本文\r\nです", "住所　東京都", "ｶﾀｶﾅとかな"};
        for (int i = 0; i < 200; ++i) {
            const int x = (i % 10) * 780, y = (i / 10) * 550;
            CHText* f = AddText(RECT{x + 20, y + 20, x + 760, y + 520}, texts[i % 5]);
            f->m_strFontName = J("ＭＳ 明朝");
            f->m_iTextLayout = i % 3 == 0 ? 2 : 10;
            f->m_bUnderline = i % 2;
            f->m_iUnderlineCode = 2001;
            f->m_bBack = i % 4 == 0;
            f->m_crBack = RGB(255, 240, 200);
            f->m_bBox = i % 5 == 0;
            f->m_iBoxCode = 1001;
            f->m_bLine = i % 3 == 1;
            f->m_iLineCode = 1;
            f->m_bStrikeout = i % 7 == 0;
            f->m_iStrikeoutCode = 1;
        }
        for (int i = 0; i < 10; ++i) {
            auto* f = new CHImage;
            f->m_rcFrame = RECT{i * 780 + 40, 10000, i * 780 + 700, 10600};
            f->m_strImagePath = FromQString(logoPath);
            f->m_iLineCode = 1021;   // border on, 102 pixels wide (digits 2-4)
            doc->m_paFrames.Add(f);
        }
    }
    QImage Draw(double ratio = 1.0)
    {
        QImage picture(CDravinelView::PictureSizeAt(QSize(794, 1123), ratio), QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        view->RenderWindowPicture(&picture, 0, 0);
        return picture;
    }
    QTemporaryDir dir;
};

// Where two pictures first differ, or "" when they are the same.
std::string FirstDifference(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return "the size differs";
    int count = 0;
    std::string first;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if ((got.pixel(x, y) & 0xFFFFFF) != (want.pixel(x, y) & 0xFFFFFF)) {
                if (count++ == 0)
                    first = "first at " + std::to_string(x) + "," + std::to_string(y);
            }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, " + first;
}

TEST_F(DensePage, EveryDrawingOfThePageIsTheReferencePicture)
{
    const QString refPath = QDir(DataDir()).filePath(QStringLiteral("dense-page.png"));
    const QImage fresh = Draw();
    if (qEnvironmentVariableIntValue("LUPOKA_WRITE_REFERENCE") == 1) {
        ASSERT_TRUE(fresh.save(refPath, "PNG", 0));
        return;
    }
    const QImage ref = QImage(refPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(ref.isNull()) << refPath.toStdString();
    int inked = 0;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x)
            inked += (ref.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    ASSERT_GT(inked, 20000);
    EXPECT_EQ(FirstDifference(fresh, ref), "") << "laid out afresh";
    ASSERT_GT(view->TextLayouts().Count(), 100);
    EXPECT_EQ(FirstDifference(Draw(), ref), "") << "from kept layouts";
    view->TextLayouts().Clear();
    EXPECT_EQ(FirstDifference(Draw(), ref), "") << "laid out again";
}

// On a scaled screen's picture (the frames' pixels kept from their second paint on), every drawing
// of the page is the same, pixel for pixel, and the text has detail a ratio-1 picture enlarged
// cannot have.
TEST_F(DensePage, AtScaledRatiosEveryDrawingOfThePageIsTheSame)
{
    for (double ratio : {1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        view->TextLayouts().Clear();
        const QImage fresh = Draw(ratio);
        ASSERT_EQ(fresh.size(), CDravinelView::PictureSizeAt(QSize(794, 1123), ratio));
        EXPECT_EQ(FirstDifference(Draw(ratio), fresh), "") << "from kept layouts, their pixels kept";
        EXPECT_EQ(FirstDifference(Draw(ratio), fresh), "") << "from the kept pixels";
        view->TextLayouts().Clear();
        EXPECT_EQ(FirstDifference(Draw(ratio), fresh), "") << "laid out again";
        if (ratio == 2.0) {
            int split = 0;
            for (int y = 0; y + 1 < fresh.height(); y += 2)
                for (int x = 0; x + 1 < fresh.width(); x += 2) {
                    const QRgb c = fresh.pixel(x, y);
                    split += fresh.pixel(x + 1, y) != c || fresh.pixel(x, y + 1) != c || fresh.pixel(x + 1, y + 1) != c;
                }
            EXPECT_GT(split, 10000) << "the page is a ratio-1 picture enlarged";
        }
    }
    // A ratio-1 drawing after them is the reference still.
    const QImage ref = QImage(QDir(DataDir()).filePath(QStringLiteral("dense-page.png"))).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(FirstDifference(Draw(), ref), "");
}

} // namespace
