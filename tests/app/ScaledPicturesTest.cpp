// The pictures the program paints itself, on a scaled screen: the angle dial, the colour swatches,
// the input pane's guide panel and list panel, the print settings' previews (crop marks, card
// order) and the handle cursor. This program runs as it is and at Qt's scale factors 1.5 and 2;
// at each, every picture has the screen's device pixels, a plain fill has no seam, and at 2 those
// that draw curves or text have detail a ratio-1 picture enlarged cannot have.
#include "view/MainWindowFixture.h"

#include "pages/Page3.h"
#include "pages/Sheet.h"
#include "panel/GuidePanel.h"
#include "print/dialogs/InsatuSettei.h"
#include "resources/CursorResource.h"
#include "support/ActiveWindow.h"
#include "support/WaitUntil.h"

#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Whether some aligned 2 x 2 block of device pixels holds two colours.
bool HasOwnDetail(const QImage& two)
{
    for (int y = 0; y + 1 < two.height(); y += 2)
        for (int x = 0; x + 1 < two.width(); x += 2) {
            const QRgb c = two.pixel(x, y);
            if (two.pixel(x + 1, y) != c || two.pixel(x, y + 1) != c || two.pixel(x + 1, y + 1) != c)
                return true;
        }
    return false;
}

int Colours(const QImage& img)
{
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            seen.insert(img.pixel(x, y));
    return int(seen.size());
}

class ScaledPictures : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        frame->resize(1100, 800);
        frame->show();
        ASSERT_TRUE(testwait::WindowExposed(frame));
        pane->m_iMode = 0;
        pane->ApplyModeLayout();
        AddText(RECT{500, 500, 2500, 1000}, "枠");
        Select(0);
        view->RefreshPropertyPage();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        dlg.reset();
        pane->m_iMode = 0;
        MainWindowFixture::TearDown();
    }
    double Ratio() const { return view->viewport()->devicePixelRatioF(); }
    // The print settings of a 2 x 5 card sheet, open.
    CInsatuSettei* PrintSettings()
    {
        doc().m_iPaperCode = 1001;
        view->m_nCardCols = 2;
        view->m_nCardRows = 5;
        view->m_iCardWidth = 2150;
        view->m_iCardLength = 1299;
        view->m_iCardLeft = view->m_iCardRight = 260;
        view->m_iCardTop = 250;
        dlg = std::make_unique<CInsatuSettei>(view->MakeDialogContext());
        dlg->m_iPaperCode = doc().m_iPaperCode;
        dlg->OnInitDialog();
        dlg->show();
        MakeActive(dlg.get());
        return dlg.get();
    }

    std::unique_ptr<CInsatuSettei> dlg;
};

TEST_F(ScaledPictures, EveryPictureHasTheScreensPixelsAndItsOwnDetail)
{
    const struct {
        const char* what;
        std::function<QWidget*()> show;
        bool detail;   // curves or text: finer than a ratio-1 picture at ratio 2; otherwise one
                       // colour from edge to edge
    } cases[] = {
        {"the angle dial",
         [&]() -> QWidget* {
             EXPECT_TRUE(user::ClickTab(pane->m_pSheet, 2));
             return pane->m_pSheet->Page3()->Control(1060);
         },
         true},
        {"a colour swatch",
         [&]() -> QWidget* {
             EXPECT_TRUE(user::ClickTab(pane->m_pSheet, 2));
             return pane->m_pSheet->Page3()->Control(1009);
         },
         false},
        {"the guide panel",
         [&]() -> QWidget* {
             pane->m_iMode = 1;   // the start guide, as the program starts
             pane->ApplyModeLayout();
             return pane->m_wndPanel;
         },
         true},
        {"the list panel",
         [&]() -> QWidget* {
             pane->m_iMode = 0;
             pane->ApplyModeLayout();
             for (int r = 1; r <= 12; ++r)
                 doc().m_saMergeCells.Add(FromQString(QString("r%1").arg(r)));
             doc().m_strMergeFile = "data.zxt";
             view->m_nMergeItems = 1;
             view->m_bMergeLoaded = 1;
             view->SetRecordSelection("0");
             view->FitRecordSelection();
             doc().FillFrameListBox();
             EXPECT_TRUE(Run(32886));
             EXPECT_EQ(pane->m_iMode, 11);
             return pane->m_wndPanel;
         },
         true},
        {"the crop marks preview",
         [&]() -> QWidget* {
             CInsatuSettei* d = PrintSettings();
             EXPECT_TRUE(user::Choose(qobject_cast<QComboBox*>(d->Control(1003)), 1));
             EXPECT_EQ(d->m_iPreviewPage, 2);
             return d->Control(1060);
         },
         true},
        {"the card order preview",
         [&]() -> QWidget* {
             CInsatuSettei* d = PrintSettings();
             EXPECT_TRUE(user::Click(d->Control(1011), QPoint(5, 5)));   // start bottom-right
             EXPECT_EQ(d->m_iPreviewPage, 3);
             return d->Control(1060);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.show();
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        const QPixmap shot = w->grab();
        EXPECT_DOUBLE_EQ(shot.devicePixelRatio(), Ratio());
        EXPECT_EQ(shot.width(), int(std::ceil(w->width() * Ratio() - 1e-9)));
        EXPECT_EQ(shot.height(), int(std::ceil(w->height() * Ratio() - 1e-9)));
        const QImage img = shot.toImage().convertToFormat(QImage::Format_RGB32);
        if (c.detail) {
            EXPECT_GT(Colours(img), 1) << "nothing painted";
            if (Ratio() == 2.0)
                EXPECT_TRUE(HasOwnDetail(img)) << "a ratio-1 picture enlarged";
        } else {
            EXPECT_EQ(Colours(img), 1) << "a seam in a plain fill";
        }
        dlg.reset();
    }
}

TEST_F(ScaledPictures, TheHandleCursorHasTheScreensPixels)
{
    const QCursor cursor = LoadProgramCursor(1001, Ratio());
    const QPixmap pix = cursor.pixmap();
    EXPECT_DOUBLE_EQ(pix.devicePixelRatio(), Ratio());
    EXPECT_EQ(pix.width(), int(std::ceil(21 * Ratio() - 1e-9)));
    EXPECT_EQ(cursor.hotSpot(), QPoint(10, 10));
    // Black square and arrows on a white rim, transparent around them, at every ratio: the
    // centre of the square's edge is black, its rim white, the corner clear.
    const QImage img = pix.toImage();
    auto at = [&](double x, double y) { return img.pixelColor(int((x + 0.5) * Ratio()), int((y + 0.5) * Ratio())); };
    EXPECT_EQ(at(7, 10), QColor(Qt::black));
    EXPECT_EQ(at(6, 10), QColor(Qt::white));
    EXPECT_EQ(at(0, 0).alpha(), 0);
}

} // namespace
