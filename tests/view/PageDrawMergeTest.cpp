// Merge images fitted into their frames, merge texts and their item check, the one-time
// notice, and the print counters that a screen repaint must leave alone.
#include "view/PageViewFixture.h"

#include "app/DravinelApp.h"
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/RecordingDC.h"
#include "support/ScriptedPrompt.h"
#include "view/StartNotice.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

class MergeDraw : public PageViewFixture {
protected:
    QString Picture(const char* name, int w, int h)
    {
        const QString path = QDir::homePath() + QLatin1Char('/') + QLatin1String(name);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::green);
        img.save(path);
        return path;
    }
    // One merge image frame of 200 x 100 pixels whose record names the given file.
    void MergeImage(int nImageCode, const QString& path)
    {
        auto* f = new CHImage;
        f->m_rcFrame = RECT{0, 0, 2000, 1000};
        f->m_iImageCode = nImageCode;
        doc->m_paFrames.Add(f);
        doc->m_saMergeCells.Add(FromQString(path));
        view->m_bMergeLoaded = 1;
        view->m_nMergeItems = 1;
        view->m_nMergeRecord = 1;
        view->m_nMergeLastRecord = 1;
    }
    std::vector<int> ImageCall()
    {
        RecordingDC dc(96);
        view->OnDraw(&dc);
        const auto calls = dc.CallsNamed("DrawImage");
        return calls.empty() ? std::vector<int>() : calls[0].args;
    }

    ScriptedPrompt prompt;
};

TEST_F(MergeDraw, WideImageFillsTheWidthAndCentresWithAlignmentFive)
{
    // merge image, mode 1 (largest fit), alignment 5, item 1
    MergeImage(15110, Picture("wide.png", 400, 100));
    const std::vector<int> a = ImageCall();
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ((std::vector<int>{a[0], a[1], a[2], a[3], a[4], a[5]}), (std::vector<int>{0, 25, 200, 25, 0, 75}));
}

TEST_F(MergeDraw, CropModeCutsTopAndBottomQuarters)
{
    MergeImage(10410, Picture("square.png", 100, 100));   // mode 4, item 1
    const std::vector<int> a = ImageCall();
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ((std::vector<int>{a[0], a[1], a[2], a[3], a[4], a[5]}), (std::vector<int>{0, 0, 200, 0, 0, 100}));
    EXPECT_EQ((std::vector<int>{a[6], a[7], a[8], a[9]}), (std::vector<int>{0, 25, 100, 50}));
}

TEST_F(MergeDraw, NaturalSizeWhenItFits)
{
    MergeImage(11210, Picture("small.png", 10, 10));   // mode 2, alignment 1, item 1
    const std::vector<int> a = ImageCall();
    ASSERT_EQ(a.size(), 10u);
    // 96 dpi on a 96 dpi screen: 10 layout units per pixel, so 10 pixels at 100 %.
    EXPECT_EQ((std::vector<int>{a[0], a[1], a[2], a[3], a[4], a[5]}), (std::vector<int>{0, 0, 10, 0, 0, 10}));
}

TEST_F(MergeDraw, NaturalSizeOfAnImageAtAnotherResolutionIsWholeLayoutUnits)
{
    // 100 x 50 pixels at 72 dpi: (100 x 960 + 36) / 72 = 1333 and (50 x 960 + 36) / 72 = 667
    // layout units, whole numbers before the frame is scaled to the printer.
    const QString path = QDir::homePath() + QStringLiteral("/dpi72.png");
    QImage img(100, 50, QImage::Format_RGB32);
    img.fill(Qt::green);
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    ASSERT_TRUE(img.save(path));
    MergeImage(11210, path);   // mode 2, alignment 1, item 1
    doc->m_iScalePreset = 14;
    RecordingDC printer(600, true);
    view->OnDraw(&printer);
    const auto calls = printer.CallsNamed("DrawImage");
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<int>& a = calls[0].args;
    // At 600 dpi a layout unit is 0.625 dots: 1333 -> 833 (1334 would give 834), 667 -> 417.
    EXPECT_EQ(a[2] - a[0], 833);
    EXPECT_EQ(a[5] - a[1], 417);
}

TEST_F(MergeDraw, ItemBeyondTheRecordShowsTheItemError)
{
    auto* f = new CHText;
    f->m_rcFrame = RECT{0, 0, 3000, 300};
    f->m_strText = J("元");
    f->m_strFontName = J("ＭＳ ゴシック");
    f->m_iMergeCode = 71;   // item 7
    doc->m_paFrames.Add(f);
    for (int i = 0; i < 5; ++i)
        doc->m_saMergeCells.Add("v");
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 5;
    view->m_nMergeRecord = 1;
    RecordingDC dc(96);
    view->OnDraw(&dc);
    QString shown;
    for (const DrawCall& c : dc.CallsNamed("TextOut"))
        shown += c.text;
    EXPECT_EQ(shown, QStringLiteral("▲項目が不正▲"));
}

TEST_F(MergeDraw, ScreenRepaintsLeaveThePrintCountersAlone)
{
    view->m_nCardCols = 2;
    view->m_nCardRows = 5;
    view->m_iCardOrder = 7;
    view->m_nTileCounter = 3;
    view->m_iTwoPassState = 1;
    view->m_nMergeRecord = 4;
    RecordingDC dc(96);
    view->OnDraw(&dc);
    view->OnDraw(&dc);
    EXPECT_EQ(view->m_iCardOrder, 7);
    EXPECT_EQ(view->m_nTileCounter, 3);
    EXPECT_EQ(view->m_iTwoPassState, 1);
    EXPECT_EQ(view->m_nMergeRecord, 4);
    EXPECT_EQ(view->m_nEndPosition, 10);
}

TEST(Notice, ShownOnceAfterThePaintAndNeverStacked)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    CDravinelView view(&app.m_doc);
    app.m_doc.m_iPaperCode = 9;
    app.m_doc.m_iPaperWidth = 4961;
    app.m_doc.m_iPaperLength = 7016;
    app.m_doc.m_iScale = 1000;
    app.m_bShowNotice = 1;
    profile::WriteInt("stet", 5);
    // The paint itself shows nothing; the notice waits for its end.
    RecordingDC dc(96);
    view.OnDraw(&dc);
    view.OnDraw(&dc);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(profile::GetInt("stet", -1), 0);
    view.ShowPendingNotice();
    view.ShowPendingNotice();
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QStringLiteral("　　　　　\r\n★ マニュアルは、メニューの")));
    EXPECT_TRUE(prompt.Last().endsWith(QStringLiteral("このメッセージは、次回のバージョンアップまで表示されません。")));
    QImage picture(100, 100, QImage::Format_RGB32);
    view.RenderWindowPicture(&picture, 0, 0);
    EXPECT_EQ(prompt.Messages().size(), 1);
}

// The drawing asks the installed notice source, with no application object.
TEST(Notice, DueFromTheInstalledSourceAlone)
{
    struct Source : IStartNotice {
        int asked = 0;
        bool TakeDueNotice() override { return ++asked == 1; }
    } source;
    ScriptedPrompt prompt;
    CDravinelDoc doc;
    CDravinelView view(&doc);
    doc.m_iPaperCode = 9;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iScale = 1000;
    SetStartNotice(&source);
    QImage picture(100, 100, QImage::Format_RGB32);
    view.RenderWindowPicture(&picture, 0, 0);
    view.RenderWindowPicture(&picture, 0, 0);
    SetStartNotice(nullptr);
    EXPECT_EQ(source.asked, 2);
    EXPECT_EQ(prompt.Messages().size(), 1);
    view.RenderWindowPicture(&picture, 0, 0);   // no source: never due
    EXPECT_EQ(prompt.Messages().size(), 1);
}

} // namespace
