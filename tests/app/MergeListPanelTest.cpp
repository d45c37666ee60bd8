// The painted list panel of the real main window's input pane: clicks on its rows select
// records and move the current record, the navigation buttons page through the records and stay
// inside them, 全選択/全解除 mark every record, the item list selects the frame of an item, the
// click placement's rows pick a piece, and the panel shows what it lists in its pixels.
#include "view/MainWindowFixture.h"

#include "document/PackedDigits.h"
#include "ListPanelRows.h"
#include "merge/ListPanel.h"
#include "panel/GuidePanel.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

namespace {

class MergeListPanel : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        AddText({500, 500, 2500, 1000}, "own");
        AddText({500, 1500, 2500, 2000}, "own");
    }
    void TearDown() override
    {
        pane->m_iMode = 0;   // the merge screen would refuse the close
        MainWindowFixture::TearDown();
    }
    // nRecords records of two items ("r<record>i<item>") as a loaded merge file.
    void Records(int nRecords)
    {
        doc().m_saMergeCells.RemoveAll();
        for (int r = 1; r <= nRecords; ++r)
            for (int i = 1; i <= 2; ++i)
                doc().m_saMergeCells.Add(FromQString(QString("r%1i%2").arg(r).arg(i)));
        doc().m_strMergeFile = "data.zxt";
        view->m_nMergeItems = 2;
        view->m_bMergeLoaded = 1;
        view->SetRecordSelection("0");
        view->FitRecordSelection();
    }
    // 差込印刷/差込設定画面表示.
    void OpenScreen()
    {
        doc().FillFrameListBox();
        ASSERT_TRUE(Run(32886));
        ASSERT_EQ(pane->m_iMode, 11);
    }
    int Rows() const { return std::max(2, pane->m_nPanelRows); }
    QPoint RowPoint(int r, int x) const { return ListRowPoint(*pane, view->m_iScreenDpi, r, x); }
    void ClickRow(int r, int x) { user::Click(pane->m_wndPanel, RowPoint(r, x)); }
    void Press(int id) { user::Click(pane->Control(id)); }
    QString Counter() const { return qobject_cast<QLineEdit*>(pane->Control(1003))->text(); }
    QImage Panel() const
    {
        QImage img(pane->m_wndPanel->size(), QImage::Format_RGB32);
        pane->m_wndPanel->render(&img);
        return img;
    }
    // The current row's frame (3-pixel pen 0, 0, 200) crosses the left edge of list row r.
    bool Framed(const QImage& img, int r) const
    {
        const QPoint p = RowPoint(r, 2);
        return img.pixelColor(p) == QColor(0, 0, 200);
    }
};

TEST_F(MergeListPanel, ClicksSelectRecordsAndMoveTheCurrentRecord)
{
    Records(30);
    Text(1)->m_iMergeCode = 21;   // item 2
    Select(1);
    OpenScreen();
    ASSERT_GE(Rows(), 4) << "the test window leaves room for a few rows";
    EXPECT_EQ(Counter(), QString::fromUtf8("1 / 30 件"));
    {
        const QImage img = Panel();
        EXPECT_TRUE(Framed(img, 1));
        // The strip of an ordinary merge over the heading, white rows under a merge frame.
        const int right = pane->Scaled(340);
        EXPECT_EQ(img.pixelColor(right, pane->Scaled(4)), QColor(235, 155, 20));
        EXPECT_EQ(img.pixelColor(right, RowPoint(2, 0).y()), QColor(Qt::white));
    }

    // The marker column toggles the record's selection; the count follows at once.
    ClickRow(2, pane->Scaled(10));
    ClickRow(3, pane->Scaled(10));
    EXPECT_TRUE(view->IsRecordSelected(2));
    EXPECT_TRUE(view->IsRecordSelected(3));
    EXPECT_EQ(view->CountSelectedRecords(), 2);
    ClickRow(2, pane->Scaled(10));
    EXPECT_FALSE(view->IsRecordSelected(2));
    EXPECT_EQ(view->CountSelectedRecords(), 1);
    EXPECT_TRUE(pane->Control(1030)->isEnabled()) << "選択データ印刷 with a record selected";

    // A click on the data makes that record the current one: the frame moves and the page
    // view shows it.
    ClickRow(3, pane->Scaled(200));
    EXPECT_EQ(view->m_nMergeRecord, 3);
    EXPECT_EQ(view->GetMergeFrameText(1, 0, 1, 1), J("r3i2"));
    const QImage img = Panel();
    EXPECT_TRUE(Framed(img, 3));
    EXPECT_FALSE(Framed(img, 1));
    EXPECT_EQ(Counter(), QString::fromUtf8("3 / 30 件"));

    // The heading row and the rows below the last record select nothing.
    ClickRow(0, pane->Scaled(10));
    EXPECT_EQ(view->CountSelectedRecords(), 1);
}

TEST_F(MergeListPanel, ButtonsPageThroughTheRecordsAndMarkThemAll)
{
    Records(30);
    Text(0)->m_iMergeCode = 11;
    Select(0);
    OpenScreen();
    const int per = Rows() - 1;
    for (int i = 0; i < per; ++i)
        Press(1018);   // 次へ
    EXPECT_EQ(view->m_nMergeRecord, per + 1);
    EXPECT_EQ(pane->m_iPanelPage, 1);
    EXPECT_TRUE(Framed(Panel(), 1));
    Press(1019);   // 最終
    EXPECT_EQ(view->m_nMergeRecord, 30);
    EXPECT_EQ(pane->m_iPanelPage, 29 / per);
    EXPECT_FALSE(pane->Control(1018)->isEnabled()) << "nothing after the last record";
    Press(1016);   // 先頭
    EXPECT_EQ(view->m_nMergeRecord, 1);
    EXPECT_EQ(pane->m_iPanelPage, 0);
    EXPECT_FALSE(pane->Control(1017)->isEnabled());

    Press(1044);   // 全選択
    EXPECT_EQ(view->CountSelectedRecords(), 30);
    EXPECT_EQ(view->m_strRecordSelection, CString("0") + CString(std::string(30, '1')));
    Press(1046);   // 全解除
    EXPECT_EQ(view->CountSelectedRecords(), 0);
    EXPECT_FALSE(pane->Control(1030)->isEnabled());

    // Fewer records than the page showed: the page and the record come back inside the data.
    pane->m_iPanelPage = 5;
    view->m_nMergeRecord = 29;
    Records(3);
    doc().GetHost()->NavigateMergeData(0);
    EXPECT_EQ(pane->m_iPanelPage, 0);
    EXPECT_EQ(view->m_nMergeRecord, 3);
    EXPECT_EQ(Counter(), QString::fromUtf8("3 / 3 件"));
}

TEST_F(MergeListPanel, DataNumberEntryCountsTheDataAfterTheNames)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    Records(5);
    view->m_bFirstRecordNames = 1;
    Text(0)->m_iMergeCode = 11;
    Select(0);
    OpenScreen();
    EXPECT_EQ(view->m_nMergeRecord, 2) << "the first data after the names";
    Press(1018);
    EXPECT_EQ(Counter(), QString::fromUtf8("2 / 4 件"));
    // The record counter opens the entry; cancelled, the record stays.
    auto enter = [&] {
        ASSERT_TRUE(MakeActive(frame));
        ASSERT_TRUE(ClickIntoFrameList());   // the focus elsewhere, so that the click focuses 1003
        user::Click(pane->Control(1003));
        QApplication::processEvents();
    };
    enter();
    ASSERT_EQ(pad.requests.size(), 1u);
    EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("データ指定"));
    EXPECT_EQ(pad.requests[0].initial, QStringLiteral("2"));
    EXPECT_EQ(pad.requests[0].nMax, 4) << "the data, without the names";
    EXPECT_EQ(view->m_nMergeRecord, 3);
    pad.Answer("1");
    enter();
    EXPECT_EQ(view->m_nMergeRecord, 2);
    EXPECT_EQ(Counter(), QString::fromUtf8("1 / 4 件"));
}

TEST_F(MergeListPanel, ItemListSelectsTheFrameOfAnItem)
{
    Records(4);
    Text(1)->m_iMergeCode = 21;   // frame 2 uses item 2; item 1 is unused
    doc().m_iCurFrame = -1;
    OpenScreen();
    EXPECT_EQ(Counter(), QString::fromUtf8("1 / 1 頁"));
    EXPECT_EQ(Panel().pixelColor(pane->Scaled(340), RowPoint(3, 0).y()), QColor(255, 255, 225))
        << "the item list's panel while no merge frame is selected";
    ClickRow(1, pane->Scaled(100));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("この項目のデータは使われていません"));
    EXPECT_EQ(doc().m_iCurFrame, -1);
    ClickRow(2, pane->Scaled(100));
    EXPECT_EQ(doc().m_iCurFrame, 1);
    EXPECT_EQ(Counter(), QString::fromUtf8("1 / 4 件")) << "the record list of the frame's item";

    // Data that cannot fill the item count: set back to one item when the data change, never
    // while painting.
    doc().m_iCurFrame = -1;
    view->m_nMergeItems = 9;
    prompt.Clear();
    pane->m_wndPanel->repaint();
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(view->m_nMergeItems, 9);
    doc().GetHost()->DrawListPanel();
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("項目数に対するデータが不足しているので\n項目数を１に変更しました。"));
    EXPECT_EQ(view->m_nMergeItems, 1);
    EXPECT_EQ(view->m_strRecordSelection.GetLength(), 1 + 8);
}

// The item list is set back to one item only when the data lack cells for the items still to
// list from the page shown: on its second page the items of the first page need no data.
TEST_F(MergeListPanel, ItemCountResetCountsTheItemsLeftFromThePage)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    Text(1)->m_iMergeCode = 21;
    doc().m_iCurFrame = -1;
    Records(0);
    OpenScreen();
    const int per = Rows() - 1;
    // One cell per item: two pages of items, every item with its cell.
    for (int i = 1; i <= per + 3; ++i)
        doc().m_saMergeCells.Add(FromQString(QString("c%1").arg(i)));
    pad.Answer(QString::number(per + 3).toUtf8().constData());
    Press(1012);
    ASSERT_EQ(view->m_nMergeItems, per + 3);
    Press(1018);   // 次へ: the item list's second page
    ASSERT_EQ(pane->m_iMergePage, 1);
    EXPECT_EQ(Counter(), QString::fromUtf8("2 / 2 頁"));

    // Two items more than cells: the five items from this page on still have their cells.
    prompt.Clear();
    pad.Answer(QString::number(per + 5).toUtf8().constData());
    Press(1012);
    const QString reset = QString::fromUtf8("項目数に対するデータが不足しているので\n項目数を１に変更しました。");
    ASSERT_FALSE(prompt.Messages().isEmpty());
    EXPECT_EQ(prompt.Messages().first(),
              QString::fromUtf8("差込項目数がデータの全項目数を超えています。\n項目数の指定か差込ファイルを確認して下さい。"));
    EXPECT_FALSE(prompt.Messages().contains(reset));
    EXPECT_EQ(view->m_nMergeItems, per + 5);
    EXPECT_EQ(pane->m_iMergePage, 1);
    EXPECT_EQ(Counter(), QString::fromUtf8("2 / 2 頁"));
    // Back on the first page all of them are to list: there the data are too few.
    Press(1016);   // 先頭
    EXPECT_EQ(prompt.Last(), reset);
    EXPECT_EQ(view->m_nMergeItems, 1);
}

// Outside the merge screen and the placement the panel is the normal screen's strip, in its blue.
TEST_F(MergeListPanel, NormalScreenStripIsBlue)
{
    ASSERT_EQ(pane->m_iMode, 0);
    const QColor blue(50, 50, 250);
    auto strip = [&] {
        const QImage img = Panel();
        return img.pixelColor(img.width() / 2, img.height() / 2);
    };
    ASSERT_GT(pane->m_wndPanel->height(), 0);
    EXPECT_EQ(strip(), blue);
    Records(3);
    OpenScreen();
    EXPECT_NE(strip(), blue) << "the list in the merge screen";
    ASSERT_TRUE(Run(32894));   // 差込設定画面を閉じる
    ASSERT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(strip(), blue);
}

TEST_F(MergeListPanel, MergeFileButtonOpensTheMergeFileSettings)
{
    Records(3);
    OpenScreen();
    ASSERT_EQ(qobject_cast<QAbstractButton*>(pane->Control(1020))->text(), QString::fromUtf8("差込ファイル指定"));
    if (const auto reach = user::Reachable(pane->Control(1020)); !reach)
        FAIL() << "covered: 差込ファイル指定 (1020) under the merge screen's group box: "
                     << reach.message();
    QString title;
    user::WhenModal([&](QWidget* dlg) {
        title = dlg->windowTitle();
        for (QWidget* w : dlg->findChildren<QWidget*>())
            if (w->property("controlId").toInt() == 2)
                user::Click(w);   // キャンセル
    });
    Press(1020);
    EXPECT_EQ(title, QString::fromUtf8("差込ファイル詳細設定"));
    EXPECT_EQ(doc().m_strMergeFile, CString("data.zxt")) << "Cancel changes nothing";
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 6);
}

TEST_F(MergeListPanel, PlacementRowsPickAPieceBelowTheHeader)
{
    for (int i = 1; i <= 6; ++i)
        doc().m_saPlacePieces.Add(FromQString(QString::fromUtf8("片%1").arg(i)));
    pane->m_iMode = 1201;
    pane->LayoutControls();
    pane->ApplyModeLayout();
    doc().GetHost()->NavigateMergeData(0);
    EXPECT_EQ(Counter(), QString::fromUtf8("1 / 6 件"));
    ClickRow(4, pane->Scaled(100));
    EXPECT_EQ(GetDigits(3, 5, view->m_iSplitCode), 3) << "the fourth piece";
    EXPECT_TRUE(Framed(Panel(), 4));
    // The header above the list picks nothing.
    // (The screen's step buttons lie over part of the header: it is clicked where it shows.)
    QPoint header;
    for (int x = pane->Scaled(4); x < pane->m_wndPanel->width() && header.isNull(); x += pane->Scaled(4))
        if (user::Reachable(pane->m_wndPanel, QPoint(x, pane->Scaled(60))))
            header = QPoint(x, pane->Scaled(60));
    ASSERT_FALSE(header.isNull()) << "the header shows somewhere";
    user::Click(pane->m_wndPanel, header);
    EXPECT_EQ(GetDigits(3, 5, view->m_iSplitCode), 3);
    if (const auto reach = user::Reachable(pane->Control(1019)); !reach)
        FAIL() << "covered: 最終 (1019) under the list panel in the placement rows: "
                     << reach.message();
    Press(1019);   // the last piece
    EXPECT_EQ(GetDigits(3, 5, view->m_iSplitCode), 5);
    EXPECT_EQ(Counter(), QString::fromUtf8("6 / 6 件"));
}

} // namespace
