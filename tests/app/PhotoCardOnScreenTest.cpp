// A user opens a card with four photographs of 12000 x 9000 pixels: the screen shows all four
// and holds only the pixels their frames show, a zoom in decodes them again with more, and the
// zoom that takes the image memory past its limit tells the user at once.
#include "view/MainWindowFixture.h"

#include "document/ScriptedFileDialogs.h"
#include "platform/core/Profile.h"
#include "resources/CommandIds.h"
#include "support/TenUpCardSheet.h"
#include "support/TestEnvironment.h"
#include "support/WaitUntil.h"
#include "view/ViewImageCache.h"

#include <QComboBox>
#include <QDir>

namespace {

class PhotoCard : public MainWindowFixture {
protected:
    void TearDown() override
    {
        profile::WriteInt("GazouMemoriSeigen", 1536);
        MainWindowFixture::TearDown();
    }
    // The picture's pixel at the centre of a frame (layout units) is near the colour.
    bool ShowsAt(const RECT& rc, QRgb colour) const
    {
        const QImage& picture = view->Picture();
        const QPoint p = PagePoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2) * picture.devicePixelRatio();
        if (!picture.valid(p))
            return false;
        const QRgb c = picture.pixel(p);
        return std::abs(qRed(c) - qRed(colour)) < 8 && std::abs(qGreen(c) - qGreen(colour)) < 8 &&
               std::abs(qBlue(c) - qBlue(colour)) < 8;
    }
    QStringList ImageMessages() const { return prompt.Messages().filter(QString::fromUtf8("次の画像は表示できません")); }
    // Chooses a zoom in the pane's zoom list, as the user does.
    void Zoom(const char* text)
    {
        auto* combo = qobject_cast<QComboBox*>(pane->Control(1058));
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(user::Choose(combo, QString::fromUtf8(text)));
    }

    static constexpr RECT kFrames[4] = {
        {100, 100, 1650, 1000}, {1750, 100, 3300, 1000}, {100, 1100, 1650, 2000}, {1750, 1100, 3300, 2000}};
    const QRgb kColours[4] = {qRgb(200, 40, 40), qRgb(40, 160, 40), qRgb(40, 40, 200), qRgb(200, 160, 0)};
};

TEST_F(PhotoCard, FourLargePhotosAreShownWithThePixelsTheirFramesShowAndTheLimitIsToldAtOnce)
{
    // 8 MB of image memory: the card shown whole or at 400 % holds far less; at 800 % the four
    // frames show 15 MB of pixels.
    ASSERT_TRUE(profile::WriteInt("GazouMemoriSeigen", 8));
    const QString folder = testenv::HomeFolder() + "/photos/";
    QDir().mkpath(folder);
    CDravinelDoc& d = doc();
    UseTenUpCardSheet(d, *view);
    d.m_iZoomIndex = 0;   // the whole paper
    QImage photo(12000, 9000, QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i) {
        const QString path = folder + QStringLiteral("photo%1.jpg").arg(i + 1);
        photo.fill(kColours[i]);
        ASSERT_TRUE(photo.save(path, "JPEG"));
        auto* image = new CHImage;
        image->m_rcFrame = kFrames[i];
        image->m_strImagePath = FromQString(path);
        d.m_paFrames.Add(image);
    }
    view->m_strDocFolder = FromQString(folder);
    view->m_strDocName = "Photos";
    ASSERT_TRUE(view->SaveDocument(FALSE));
    photo = QImage();
    // The frames built here go; the saved document brings its own.
    for (int i = 0; i < d.m_paFrames.GetSize(); ++i)
        delete static_cast<CHBase*>(d.m_paFrames[i]);
    d.m_paFrames.RemoveAll();
    prompt.Clear();
    ScriptedFileDialogs files;
    files.Answer(FromQString(folder + "Photos.zlw"));
    ASSERT_TRUE(Run(ID_FILE_OPEN));
    ASSERT_EQ(d.m_paFrames.GetSize(), 4);
    ViewImageCache& cache = ViewImageCache::Instance();
    ASSERT_TRUE(testwait::WaitUntil([&] { return view->Picture().size() == view->viewport()->size() * view->Picture().devicePixelRatio() && cache.HeldBytes() > 0; }));

    // All four are shown; what they hold is what their frames show, not 1.6 GB.
    EXPECT_TRUE(ImageMessages().isEmpty()) << prompt.Messages().join("|").toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ShowsAt(kFrames[i], kColours[i])) << "photo " << i + 1;
    const qint64 whole = cache.HeldBytes();
    EXPECT_LT(whole, qint64(1) << 20);

    // A zoom in shows more pixels: they are decoded again with more.
    Zoom("400%");
    EXPECT_TRUE(testwait::WaitUntil([&] { return cache.HeldBytes() > 3 * whole; })) << cache.HeldBytes();
    EXPECT_TRUE(ShowsAt(kFrames[0], kColours[0]));
    EXPECT_LT(cache.HeldBytes(), qint64(8) << 20);
    EXPECT_TRUE(ImageMessages().isEmpty()) << prompt.Messages().join("|").toStdString();

    // A zoom whose pixels exceed the limit: the user is told at once, without opening again.
    Zoom("800%");
    EXPECT_TRUE(testwait::WaitUntil([&] { return !ImageMessages().isEmpty(); }));
    const QStringList told = ImageMessages();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QString::fromUtf8("上限の 8 MB"))) << told[0].toStdString();
    EXPECT_LE(cache.HeldBytes(), qint64(8) << 20);
    // Drawn again at that zoom, nothing more is told.
    view->InvalidatePicture();
    view->viewport()->repaint();
    EXPECT_TRUE(testwait::RoundTrip());
    EXPECT_EQ(ImageMessages().size(), 1);
}

} // namespace
