// The page view on a scaled screen. This program runs once as it is and once more at Qt's scale
// factors 1.5 and 2 (and on two screens of different ratios), so every check holds at each: the
// window picture has the screen's device pixels, the page keeps its window pixels (a click, a
// handle's reach), glyphs gain detail of their own, marks drawn and erased leave every byte as
// it was, a ratio of 1.5 leaves no seam, and a window moved to a screen of another ratio draws
// its picture again at that ratio.
#include "PageViewFixture.h"

#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <cstring>

namespace {

bool SameBytes(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

class PagePictureRatio : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        doc->m_nFrameLimit = 100;
        // Two frames a few pixels apart (layout units are tenths of a pixel at 100 %), the
        // first with enough text to show its glyphs.
        left = AddText(RECT{1000, 1000, 3000, 2000}, "永あ枠");
        right = AddText(RECT{3040, 1000, 5000, 2000}, "文字");
        view->resize(600, 700);
        view->show();
        ASSERT_TRUE(testwait::WindowExposed(view.get()));
        Settle();
    }
    void Settle()
    {
        QApplication::processEvents();
        view->viewport()->repaint();
    }
    QWidget* Page() const { return view->viewport(); }
    double Ratio() const { return Page()->devicePixelRatioF(); }
    // The ratio Qt's scale factor asks for, 1 when none is set.
    static double AskedRatio()
    {
        const QByteArray f = qgetenv("QT_SCALE_FACTOR");
        return f.isEmpty() ? 1.0 : f.toDouble();
    }

    CHText* left = nullptr;
    CHText* right = nullptr;
};

TEST_F(PagePictureRatio, ThePictureHasTheScreensDevicePixels)
{
    if (QGuiApplication::screens().size() == 1)
        EXPECT_DOUBLE_EQ(Ratio(), AskedRatio());
    const QImage& picture = view->Picture();
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), Ratio());
    const QSize window = Page()->size();
    EXPECT_EQ(picture.width(), int(std::ceil(window.width() * Ratio() - 1e-9)));
    EXPECT_EQ(picture.height(), int(std::ceil(window.height() * Ratio() - 1e-9)));
    if (Ratio() == 2.0)
        EXPECT_EQ(picture.size(), window * 2);
    // The rules in screen pixels stay in window pixels: the screen's dpi, the zoom and the
    // scroll sizes are those of a screen without scaling.
    EXPECT_EQ(view->m_iScreenDpi, 96);
}

TEST_F(PagePictureRatio, GlyphsHaveDetailARatioOnePictureCannotHave)
{
    if (Ratio() != 2.0)
        GTEST_SKIP() << "at ratio 2 only";
    // A ratio-1 picture enlarged twice shows each of its pixels as a block of 2 x 2 device
    // pixels of one colour; the glyph edges of the first frame split such blocks.
    const QImage& picture = view->Picture();
    const QRect frame(200, 200, 400, 200);   // device pixels of layout 1000..3000 x 1000..2000
    int split = 0;
    for (int y = frame.top(); y < frame.bottom(); y += 2)
        for (int x = frame.left(); x < frame.right(); x += 2) {
            const QRgb c = picture.pixel(x, y);
            if (picture.pixel(x + 1, y) != c || picture.pixel(x, y + 1) != c || picture.pixel(x + 1, y + 1) != c)
                ++split;
        }
    EXPECT_GT(split, 20) << "the text is a ratio-1 picture enlarged";
}

TEST_F(PagePictureRatio, AClickLandsOnTheSameFrameAndHandlesReachAsFar)
{
    // The gap of four pixels between the frames, then two pixels inside each facing edge.
    user::Click(Page(), QPoint(302, 150));
    Settle();
    EXPECT_EQ(doc->m_iCurFrame, -1) << "the gap between the frames";
    user::Click(Page(), QPoint(298, 150));
    Settle();
    EXPECT_EQ(doc->m_iCurFrame, 0);
    user::Click(Page(), QPoint(306, 150));
    Settle();
    EXPECT_EQ(doc->m_iCurFrame, 1);
    // The selected frame's border band reaches 5 pixels out: the gap now belongs to it.
    user::Click(Page(), QPoint(302, 150));
    Settle();
    EXPECT_EQ(doc->m_iCurFrame, 1);
    // A handle answers within 4 pixels of its point, not at 5.
    user::Click(Page(), QPoint(200, 150));
    Settle();
    ASSERT_EQ(doc->m_iCurFrame, 0);
    user::MoveTo(Page(), QPoint(240, 150));
    user::MoveTo(Page(), QPoint(300 + 4, 200 + 4));
    EXPECT_EQ(Page()->cursor().shape(), Qt::BitmapCursor) << "the handle cursor 4 pixels off the corner";
    user::MoveTo(Page(), QPoint(240, 150));
    user::MoveTo(Page(), QPoint(300 + 5, 200 + 5));
    EXPECT_NE(Page()->cursor().shape(), Qt::BitmapCursor) << "5 pixels off the corner is outside the handle";
}

TEST_F(PagePictureRatio, TheHandleCursorIsDrawnAtTheScreensRatio)
{
    user::Click(Page(), QPoint(200, 150));
    Settle();
    user::MoveTo(Page(), QPoint(300, 200));
    const QCursor cursor = Page()->cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_DOUBLE_EQ(cursor.pixmap().devicePixelRatio(), Ratio());
    EXPECT_EQ(cursor.pixmap().width(), int(std::ceil(21 * Ratio() - 1e-9)));
    EXPECT_EQ(cursor.hotSpot(), QPoint(10, 10)) << "the hot spot in the cursor's own points";
}

TEST_F(PagePictureRatio, MarksDrawnAndErasedLeaveEveryByteAsItWas)
{
    user::Click(Page(), QPoint(200, 150));
    Settle();
    ASSERT_EQ(doc->m_iCurFrame, 0);
    user::MoveTo(Page(), QPoint(240, 150));
    QApplication::processEvents();
    // A pixel no drawing of the page makes: it stays only while the page is not drawn again,
    // so what follows is the marks' own drawing and erasing.
    QImage& picture = const_cast<QImage&>(view->Picture());
    picture.setPixel(picture.width() - 1, picture.height() - 1, qRgb(1, 2, 3));
    const QImage before = picture.copy();
    // Over the bottom-right handle the resize marker is drawn by exclusive-or; away from it,
    // drawn again, which erases it.
    user::MoveTo(Page(), QPoint(300, 200));
    QApplication::processEvents();
    EXPECT_FALSE(SameBytes(view->Picture(), before)) << "no marker was drawn";
    user::MoveTo(Page(), QPoint(240, 150));
    QApplication::processEvents();
    EXPECT_TRUE(SameBytes(view->Picture(), before)) << "the marker left device pixels behind";
    EXPECT_EQ(view->Picture().pixel(picture.width() - 1, picture.height() - 1) & 0xFFFFFF, 0x010203u)
        << "the page was drawn again instead";
}

TEST_F(PagePictureRatio, NoSeamsAndTheScreenShowsThePictureOneToOne)
{
    // At 50 % and at 57 % the page ends inside the window, at 57 % short of a whole pixel. The
    // picture starts grey 128 before the page is drawn on it; the page and the grey 100 right of
    // and below it cover every device pixel outside the frames (whose glyph edges may be any
    // grey), at a ratio of 1.5 too.
    for (int scale : {2000, 1760}) {
        SCOPED_TRACE(scale);
        doc->m_iScale = scale;
        view->InvalidatePicture();
        Settle();
        const QImage& picture = view->Picture();
        const double f = 1000.0 / scale * Ratio();
        const QRect frames(QPointF(90 * f, 90 * f).toPoint(), QPointF(510 * f, 210 * f).toPoint());
        EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1) & 0xFFFFFF, 0x646464u) << "no grey around the page";
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (!frames.contains(x, y))
                    ASSERT_NE(picture.pixel(x, y) & 0xFFFFFF, 0x808080u) << "seam at device pixel " << x << "," << y;
    }
    const QImage& picture = view->Picture();
    // The window shows the picture's device pixels as they are.
    const QImage shown = Page()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), picture.size());
    EXPECT_TRUE(SameBytes(shown, picture)) << "the window resampled the picture";
}

TEST_F(PagePictureRatio, AWindowMovedToAScreenOfAnotherRatioDrawsAtThatRatio)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QWindow* window = view->windowHandle();
    ASSERT_NE(window, nullptr);
    QScreen* other = nullptr;
    for (QScreen* s : screens)
        if (s != window->screen() && s->devicePixelRatio() != window->screen()->devicePixelRatio())
            other = s;
    if (!other)
        GTEST_SKIP() << "one screen, or screens of one ratio";
    const double before = Ratio();
    user::Click(Page(), QPoint(200, 150));
    Settle();
    ASSERT_EQ(doc->m_iCurFrame, 0);
    view->move(other->geometry().topLeft() + QPoint(40, 40));
    if (window->screen() != other)
        window->setScreen(other);
    ASSERT_TRUE(testwait::WaitUntil([&] { return Ratio() == other->devicePixelRatio(); }));
    QApplication::processEvents();
    ASSERT_NE(Ratio(), before);
    const QImage& picture = view->Picture();
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), Ratio());
    EXPECT_EQ(picture.size(), QSize(int(std::ceil(Page()->width() * Ratio() - 1e-9)),
                                    int(std::ceil(Page()->height() * Ratio() - 1e-9))));
    // The selection's marks came along: the handle circle at the bottom-right corner.
    bool marked = false;
    for (int y = 194; y <= 206; ++y)
        for (int x = 294; x <= 306; ++x)
            marked |= (picture.pixel(int(x * Ratio()), int(y * Ratio())) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(marked) << "no handle at the corner";
}

} // namespace
