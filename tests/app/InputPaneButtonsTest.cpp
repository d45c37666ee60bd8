// The input pane's command buttons through the real main window, clicked with QTest on a
// document with text frames: the frame list, delete, copy, undo and redo, stacking order,
// orientation, the zoom list by click and wheel, preview, selection lines, the card-side
// buttons, and the font list with its favourites surviving a restart.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/Frames.h"
#include "pages/Page1.h"
#include "panel/GuidePanel.h"
#include "panel/InputView.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DialogFont.h"
#include "resources/CommandIds.h"
#include "support/ScriptedPrompt.h"
#include "view/DravinelView.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

class PaneButtons : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start()
    {
        app = std::make_unique<CDravinelApp>(FALSE);
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->m_pMainWnd;
        pane = frame->m_pInputView;
        view = frame->m_pPageView;
        doc = &app->m_doc;
        view->m_iMessageFlags = 0;   // no one-time notices: they are the text-entry dialog's tests
        frame->resize(1000, 740);
        frame->show();
        QApplication::processEvents();
    }
    void Stop()
    {
        if (frame)
            frame->close();
        app.reset();
        frame = nullptr;
    }
    void AddText(RECT rc, const char* text)
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J(text);
        f->m_strFontName = J("ＭＳ ゴシック");
        doc->m_paFrames.Add(f);
        doc->FillFrameListBox();
    }
    CHText* Text(int i) { return static_cast<CHText*>(doc->m_paFrames[i]); }
    void Click(int id)
    {
        QWidget* w = pane->Control(id);
        ASSERT_TRUE(w && w->isEnabled() && w->width() > 0) << id;
        user::Click(w, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }
    // Clicks row r (0 = the top-most frame) of the frame list.
    void ClickListRow(int r)
    {
        auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
        ASSERT_TRUE(list && list->item(r));
        user::Click(list->viewport(), list->visualItemRect(list->item(r)).center());
        QApplication::processEvents();
    }
    // Two text frames, the lower one (frame 0) selected through the frame list.
    void TwoFramesFirstSelected()
    {
        AddText({100, 100, 600, 300}, "下");
        AddText({700, 100, 1200, 300}, "上");
        pane->m_iMode = 0;
        pane->LayoutControls();
        ClickListRow(1);
        ASSERT_EQ(doc->m_iCurFrame, 0);
    }
    int Undos() const { return doc->m_saUndo.GetSize(); }

    ScriptedPrompt prompt;
    std::unique_ptr<CDravinelApp> app;
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    CDravinelView* view = nullptr;
    CDravinelDoc* doc = nullptr;
};

TEST_F(PaneButtons, DeleteUndoAndRedoThroughTheButtons)
{
    TwoFramesFirstSelected();
    Click(1008);
    ASSERT_EQ(doc->m_paFrames.GetSize(), 1);
    EXPECT_EQ(Text(0)->m_strText, J("上"));
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(pane->m_strUndoCount, CString("1"));
    Click(1020);   // Undo
    ASSERT_EQ(doc->m_paFrames.GetSize(), 2);
    EXPECT_EQ(Text(0)->m_strText, J("下"));
    EXPECT_EQ(pane->m_strRedoCount, CString("1"));
    Click(1021);   // Redo
    EXPECT_EQ(doc->m_paFrames.GetSize(), 1);
    // Without a selection, or with an index past the list, the frame commands do nothing.
    for (int bad : {-1, 1, 7}) {
        doc->m_iCurFrame = bad;
        const int undos = Undos();
        pane->OnBnClickedDelete();
        pane->OnBnClickedCopy();
        pane->OnBnClickedBringToFront();
        pane->OnBnClickedSendToBack();
        EXPECT_EQ(doc->m_paFrames.GetSize(), 1) << bad;
        EXPECT_EQ(Undos(), undos) << bad;
        EXPECT_EQ(pane->m_iMode, 0) << bad;
    }
}

TEST_F(PaneButtons, StackingOrderIsOneUndoStepEach)
{
    TwoFramesFirstSelected();
    Click(1016);   // 最上
    EXPECT_EQ(Text(1)->m_strText, J("下"));
    EXPECT_EQ(doc->m_iCurFrame, 1);
    EXPECT_EQ(Undos(), 1);
    EXPECT_FALSE(pane->Control(1016)->isEnabled()) << "now the top-most";
    EXPECT_TRUE(pane->Control(1019)->isEnabled());
    Click(1019);   // 最下
    EXPECT_EQ(Text(0)->m_strText, J("下"));
    EXPECT_EQ(Undos(), 2);
    Click(1020);
    EXPECT_EQ(Text(1)->m_strText, J("下"));
}

TEST_F(PaneButtons, CopyWaitsForTheDestinationOrCopiesInPlaceWithCtrl)
{
    TwoFramesFirstSelected();
    Click(1010);
    EXPECT_EQ(pane->GetButtonCaption(1010), J("キャンセル"));
    EXPECT_EQ(pane->m_iMode, 3);
    EXPECT_EQ(doc->m_bRangePick, 1);
    EXPECT_FALSE(pane->Control(1008)->isEnabled());
    Click(1010);   // キャンセル
    EXPECT_EQ(pane->GetButtonCaption(1010), J("コピー"));
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(doc->m_paFrames.GetSize(), 2);

    doc->m_iCurFrame = 0;
    doc->LoadFrameToBuffer(0);
    pane->UpdateControlStates();
    QWidget* copy = pane->Control(1010);
    user::Click(copy, QPoint(5, 5), Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(doc->m_paFrames.GetSize(), 3);
    const RECT rc = doc->GetFrameRect(doc->m_iCurFrame);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100) << "exactly over the copied frame";
    EXPECT_EQ(Text(doc->m_iCurFrame)->m_strText, J("下"));
    Click(1020);
    EXPECT_EQ(doc->m_paFrames.GetSize(), 2);
}

TEST_F(PaneButtons, OrientationRadiosTurnThePaperAsOneUndoStep)
{
    TwoFramesFirstSelected();
    const int width = doc->m_iPaperWidth, length = doc->m_iPaperLength;
    ASSERT_EQ(doc->m_iOrientation, 1);
    Click(1006);
    EXPECT_EQ(doc->m_iOrientation, 2);
    EXPECT_EQ(doc->m_iPaperWidth, length);
    EXPECT_EQ(doc->m_iPaperLength, width);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(pane->Control(1006))->isChecked());
    EXPECT_EQ(Undos(), 1);
    Click(1006);   // already landscape: nothing
    EXPECT_EQ(Undos(), 1);
    Click(1020);
    EXPECT_EQ(doc->m_iOrientation, 1);
    EXPECT_EQ(doc->m_iPaperWidth, width);
}

TEST_F(PaneButtons, ZoomListChangesThePageScaleByClickAndWheel)
{
    TwoFramesFirstSelected();
    auto* zoom = qobject_cast<QComboBox*>(pane->Control(1058));
    ASSERT_TRUE(zoom);
    // By click: the list opens and 100% is clicked.
    zoom->showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = zoom->view();
    const QRect item = list->visualRect(zoom->model()->index(6, 0));
    user::Click(list->viewport(), item.center());
    QApplication::processEvents();
    EXPECT_EQ(doc->m_iZoomIndex, 6);
    EXPECT_EQ(doc->m_iScale, 1000);
    EXPECT_EQ(Undos(), 1);

    // By wheel: three entries further down, 200%.
    for (int i = 0; i < 3; ++i) {
        QWheelEvent wheel(QPointF(5, 5), zoom->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(zoom, &wheel);
    }
    QApplication::processEvents();
    EXPECT_EQ(zoom->currentIndex(), 9);
    EXPECT_EQ(doc->m_iZoomIndex, 9);
    EXPECT_EQ(doc->m_iScale, 500);
    Click(1020);
    EXPECT_EQ(doc->m_iZoomIndex, 8);
    EXPECT_EQ(zoom->currentIndex(), 8);
}

TEST_F(PaneButtons, SelectionLinesAndPreview)
{
    TwoFramesFirstSelected();
    const CString before = pane->GetButtonCaption(1034);
    Click(1034);
    EXPECT_NE(pane->GetButtonCaption(1034), before);
    Click(1034);
    EXPECT_EQ(pane->GetButtonCaption(1034), before);
    // preview: the guard lets it through and the preview window opens; nothing in the document changes
    int previews = 0;
    view->m_fnShowPrintPreview = [&](QPrintPreviewDialog*) { ++previews; };
    Click(1023);
    view->m_fnShowPrintPreview = nullptr;
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(doc->m_paFrames.GetSize(), 2);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(PaneButtons, CardSidesAndBackLayer)
{
    AddText({100, 100, 600, 300}, "表");
    doc->m_iPaperCode = 1001;
    view->m_iSheetOptions = 10;   // the card's front is edited
    pane->m_iMode = 0;
    pane->LayoutControls();
    prompt.Answer(IDNO);
    Click(1047);
    EXPECT_EQ(view->m_iSheetOptions, 10) << "いいえ changes nothing";
    prompt.Answer(IDYES);
    Click(1047);
    EXPECT_EQ(view->m_iSheetOptions, 32) << "a second side, now edited";
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(pane->GetButtonCaption(1047), J("表面へ"));
    Click(1047);
    EXPECT_EQ(view->m_iSheetOptions, 12) << "back to the front, one more step";
    EXPECT_EQ(Undos(), 2);

    prompt.Answer(IDYES);
    Click(1049);
    EXPECT_EQ(view->m_iSheetOptions, 23);
    EXPECT_EQ(doc->m_bNoLayoutRange, 1) << "the back layer uses the whole page";
    EXPECT_EQ(Undos(), 3) << "adding the layer and its zoom are one step";
    Click(1049);
    EXPECT_EQ(view->m_iSheetOptions, 13);
    EXPECT_EQ(doc->m_bNoLayoutRange, view->m_iLayoutFlags % 10 == 1 ? 1 : 0);
    Click(1020);
    Click(1020);
    EXPECT_EQ(view->m_iSheetOptions, 12);
}

// The pane in the program's own dialog face, whose stand-in draws some characters narrower.
class PaneInDialogFace : public PaneButtons {
protected:
    static void SetUpTestSuite()
    {
        saved = QApplication::font();
        ApplyDialogFont();
    }
    static void TearDownTestSuite() { QApplication::setFont(saved); }
    static inline QFont saved;
};

// Full-width digits and letters in the frame list keep their full width: a row that ends in 国
// after four full-width characters ends where a row of five 国 ends.
TEST_F(PaneInDialogFace, TheFrameListDrawsFullWidthCharactersAtTheirOwnWidth)
{
    AddText({100, 100, 600, 300}, "国国国国国");
    AddText({100, 400, 600, 600}, "２０２６国");
    AddText({100, 700, 600, 900}, "ＡＢ＃５国");
    pane->m_iMode = 0;
    pane->LayoutControls();
    QApplication::processEvents();
    auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 3);
    ASSERT_TRUE(user::Reachable(list));
    const QImage shown = list->viewport()->grab().toImage();
    // The right end of the ink of row r.
    auto inkRight = [&](int r) {
        const QRect row = list->visualItemRect(list->item(r)) & shown.rect();
        int right = -1;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                if (qGray(shown.pixel(x, y)) < 128 && x > right)
                    right = x;
        return right;
    };
    const int five = inkRight(2);   // the bottom row: the first frame, 国国国国国
    ASSERT_GT(five, 0) << "the row is drawn";
    for (int r : {0, 1}) {
        SCOPED_TRACE(list->item(r)->text().toStdString());
        EXPECT_NEAR(inkRight(r), five, 1);
    }
}

TEST_F(PaneButtons, FontListPicksAFaceAsOneUndoStep)
{
    TwoFramesFirstSelected();
    pane->ApplyModeLayout();
    if (pane->m_pSheet->currentIndex() != 0)
        user::ClickTab(pane->m_pSheet, 0);
    QApplication::processEvents();
    // 全フォント一覧表示 of page 文字基本 opens the list.
    QWidget* all = pane->m_pPage1->Control(1114);
    ASSERT_TRUE(all && all->isEnabled());
    user::Click(all, QPoint(4, 4));
    QApplication::processEvents();
    ASSERT_EQ(pane->m_bFontList, 1);
    ASSERT_GT(pane->m_saFontNames.GetSize(), 0) << "Japanese faces are installed";
    const CString face = pane->m_saFontNames[0];
    // The first cell of the grid.
    user::Click(pane->m_wndPanel, QPoint(20, 10));
    QApplication::processEvents();
    EXPECT_EQ(doc->m_strFontName, face);
    EXPECT_EQ(Text(0)->m_strFontName, face);
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(pane->m_iHighlight, 0);
    // Beyond the last name, or outside the grid: nothing.
    pane->m_saFontNames.SetSize(1);
    user::Click(pane->m_wndPanel, QPoint(20, pane->Scaled(25) + 10));
    EXPECT_EQ(Undos(), 1);
    app->m_router.Execute(ID_EDIT_UNDO);   // 1020 is the favourites button here
    EXPECT_EQ(Text(0)->m_strFontName, J("ＭＳ ゴシック"));
    EXPECT_EQ(Undos(), 0);
    Click(1008);   // 閉じる
    EXPECT_EQ(pane->m_bFontList, 0);
    EXPECT_TRUE(pane->m_saFontNames.IsEmpty());
}

TEST_F(PaneButtons, FavouritesAddedAndRemovedSurviveARestart)
{
    pane->m_saFavourites.RemoveAll();
    pane->WriteFavouriteFonts();
    TwoFramesFirstSelected();
    pane->OpenFontList();
    // The frame's face is shown; 追加 asks and writes the file.
    prompt.Answer(IDYES);
    Click(1020);
    ASSERT_EQ(pane->m_saFavourites.GetSize(), 1);
    EXPECT_EQ(pane->m_saFavourites[0], J("ＭＳ ゴシック"));
    EXPECT_FALSE(pane->Control(1020)->isEnabled()) << "already a favourite";
    Stop();

    Start();
    ASSERT_EQ(pane->m_saFavourites.GetSize(), 1);
    EXPECT_EQ(pane->m_saFavourites[0], J("ＭＳ ゴシック"));
    AddText({100, 100, 600, 300}, "一");
    pane->m_iMode = 0;
    pane->LayoutControls();
    ClickListRow(0);
    pane->OpenFontList();
    Click(1011);   // お気に入り
    EXPECT_EQ(pane->m_iCategory, 1);
    ASSERT_EQ(pane->m_saFontNames.GetSize(), 1);
    EXPECT_EQ(pane->GetButtonCaption(1020), J("お気に入りから削除"));
    prompt.Answer(IDYES);
    pane->OnFontListCommand(33052);   // お気に入りから削除 of the pop-up menu
    EXPECT_TRUE(pane->m_saFavourites.IsEmpty());
    EXPECT_TRUE(pane->m_saFontNames.IsEmpty()) << "the emptied list stays on the screen";
    EXPECT_EQ(pane->m_iPanelPage, 0);
    pane->UpdateControlStates();
    EXPECT_FALSE(pane->Control(1019)->isEnabled());
    Stop();

    Start();
    EXPECT_TRUE(pane->m_saFavourites.IsEmpty());
}

// A favourite added while the disk has no room: the box names the favourites file.
TEST_F(PaneButtons, AFavouriteThatFindsNoRoomNamesTheFavouritesFile)
{
    pane->m_saFavourites.RemoveAll();
    pane->WriteFavouriteFonts();
    TwoFramesFirstSelected();
    pane->OpenFontList();
    prompt.Clear();
    prompt.Answer(IDYES);
    AtomicFileWriter::InjectDiskFull(0);
    Click(1020);   // お気に入りに追加
    AtomicFileWriter::ClearInjectedFailure();
    EXPECT_EQ(prompt.Last().toStdString(),
              QString::fromUtf8("ディスクの空き容量が足りないため、お気に入りフォントのファイル「lupooki.lof」を"
                                "書き込めませんでした。\n空き容量を増やしてください。").toStdString());
    Stop();
    Start();
    EXPECT_TRUE(pane->m_saFavourites.IsEmpty()) << "the file kept its old list";
}

} // namespace

namespace {

TEST_F(PaneButtons, PaperSetupButtonOpensThePaperSetupDialog)
{
    bool opened = false;
    user::WhenModal<QDialog>([&](QDialog& dlg) {
        opened = true;
        dlg.reject();
    }, 2000);
    Click(1035);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Undos(), 0) << "cancelled: nothing changes";
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(pane->Control(1005))->isChecked());
}

} // namespace
