// The list panel as plain state: which records, items and pieces the shown page lists and how,
// what the guidance and error lines say, the counter text, the frames that use an item, the
// row under a click, and navigation that never leaves the data.
#include "MergeFixture.h"

#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "merge/ListPanel.h"

#include <algorithm>

using namespace listpanel;

namespace {

class ListPanel : public MergeFixture {
protected:
    ListPanel()
    {
        pane.nMode = 11;
        pane.nRows = 10;   // 9 list lines a page
    }
    // The texts of list row r (0 the heading), left to right.
    QStringList Row(const Content& c, int r) const
    {
        const Geometry g = GetGeometry(pane);
        QStringList out;
        const int top = g.nListTop + r * g.nRowHeight;
        for (const Item& i : c.items)
            if (i.kind == Item::kText && i.t >= top && i.t < top + g.nRowHeight)
                out << ToQString(i.text);
        return out;
    }
    QStringList Texts(const Content& c, COLORREF colour) const
    {
        QStringList out;
        for (const Item& i : c.items)
            if (i.kind == Item::kText && i.colour == colour)
                out << ToQString(i.text);
        return out;
    }
    void Records(int nRecords, int nItems)
    {
        doc.m_saMergeCells.RemoveAll();
        for (int r = 1; r <= nRecords; ++r)
            for (int i = 1; i <= nItems; ++i)
                doc.m_saMergeCells.Add(FromQString(QString("r%1i%2").arg(r).arg(i)));
        view.m_nMergeItems = nItems;
        view.m_bMergeLoaded = 1;
        view.SetRecordSelection("0");
        view.FitRecordSelection();
        doc.m_strMergeFile = "data.zxt";
    }
    static QString U(const char* utf8) { return QString::fromUtf8(utf8); }
    void ClearFrames()
    {
        for (void* f : doc.m_paFrames)
            delete static_cast<CHBase*>(f);
        doc.m_paFrames.RemoveAll();
    }

    PaneState pane;
};

TEST_F(ListPanel, RecordListShowsThePageOfTheSelectedFramesItem)
{
    Records(20, 3);
    AddText(21);   // merge frame, item 2
    Select(0);
    view.SelectRecord(TRUE, 11);
    view.m_nMergeRecord = 12;
    pane.nPanelPage = 1;
    const Content c = Build(doc, view, pane);
    EXPECT_EQ(c.nShownFrame, 0);
    EXPECT_EQ(Row(c, 0), (QStringList{U("№"), U("　　項目02")}));
    EXPECT_EQ(Row(c, 1), (QStringList{U("□"), "  10", "r10i2"}));
    EXPECT_EQ(Row(c, 2), (QStringList{U("■"), "  11", "r11i2"}));
    EXPECT_EQ(Row(c, 9), (QStringList{U("□"), "  18", "r18i2"}));
    EXPECT_EQ(c.nFramedRow, 3) << "record 12 is the third line of page 2";
    EXPECT_EQ(ToQString(c.strCounter), U("12 / 20 件"));

    // The last page holds records 19 and 20 only, and record 12 is not framed there.
    pane.nPanelPage = 2;
    const Content last = Build(doc, view, pane);
    EXPECT_EQ(Row(last, 2), (QStringList{U("□"), "  20", "r20i2"}));
    EXPECT_TRUE(Row(last, 3).isEmpty());
    EXPECT_EQ(last.nFramedRow, -1);

    // A cell stands in one line: its line breaks as blanks, cut to what a line can hold.
    EXPECT_EQ(ToQString(RowText(J("一行目\r\n二行目\t終"), 60)), U("一行目 二行目 終"));
    EXPECT_EQ(CountMbcsChars(RowText(CString(std::string(5000, 'x')), 60)), 60);
    EXPECT_EQ(ToQString(RowText(J("あいうえお"), 3)), U("あいう"));
}

TEST_F(ListPanel, ItemNamesShortDataAndTheItemErrors)
{
    // Record 1 holds the names; the last record lacks its third item.
    Records(3, 3);
    doc.m_saMergeCells.RemoveAt(8);
    view.m_bFirstRecordNames = 1;
    AddText(31);   // item 3
    Select(0);
    view.m_nMergeRecord = 1;
    Content c = Build(doc, view, pane);
    EXPECT_EQ(Row(c, 1), (QStringList{U("□"), U("項目名"), "r1i3"}));
    EXPECT_EQ(Row(c, 2), (QStringList{U("□"), "   1", "r2i3"}));
    EXPECT_EQ(Row(c, 3), (QStringList{U("□"), "   2", U("項目データなし（空白で印刷）")}));
    EXPECT_EQ(Texts(c, RGB(255, 0, 0)), QStringList{U("項目データなし（空白で印刷）")});
    EXPECT_EQ(ToQString(c.strCounter), U("項目名"));
    view.m_nMergeRecord = 3;
    EXPECT_EQ(ToQString(Build(doc, view, pane).strCounter), U("2 / 2 件"));

    // An item above the item count: the three red lines, no list.
    static_cast<CHText*>(doc.m_paFrames[0])->m_iMergeCode = 51;
    Select(0);
    c = Build(doc, view, pane);
    EXPECT_EQ(Texts(c, RGB(255, 0, 0)),
              (QStringList{U("この枠に指定の「項目05」は"), U("差込データの項目数の 3 を超えています。"),
                           U("枠の指定か差込データを見直してください。")}));
    EXPECT_EQ(c.nFramedRow, -1);
}

TEST_F(ListPanel, ItemListNamesTheFramesOfEachItem)
{
    Records(2, 25);
    for (int i = 0; i < 19; ++i)
        AddText(0);
    AddText(191);   // frame 20 uses item 19
    AddText(191);   // frame 21 too
    AddImage(19 * 10000 + 110);   // an image frame using item 19 (digits 5-7), frame 22
    doc.m_iCurFrame = -1;
    pane.nMergePage = 2;   // items 19 … 25
    const Content c = Build(doc, view, pane);
    EXPECT_EQ(c.nShownFrame, -1);
    EXPECT_EQ(Row(c, 0), (QStringList{U("順"), U("１件目のデータ"), U("差し込む枠の№")}));
    EXPECT_EQ(Row(c, 1), (QStringList{"19", "r1i19", U("表20, 21, 22")}));
    EXPECT_EQ(Row(c, 7), (QStringList{"25", "r1i25", ""}));
    EXPECT_TRUE(Row(c, 8).isEmpty());
    EXPECT_EQ(ToQString(c.strCounter), U("3 / 3 頁"));
}

TEST_F(ListPanel, FramesOfAnItemOnOneAndOnTwoSides)
{
    struct Case {
        int sides;            // digit 1 of the sheet options
        int groups;           // group sizes: group 6 (side 2) in digits 5-6
        std::vector<int> uses;
        const char* expected;
    } cases[] = {
        {1, 0, {1, 4}, "表2, 5"},
        {2, 20000, {0, 3, 5}, "表1, 4, 裏2"},
        {2, 20000, {4, 5}, "裏1, 裏2"},
        {2, 20000, {}, ""},
    };
    for (const Case& k : cases) {
        ClearFrames();
        for (int i = 0; i < 6; ++i)
            AddText(std::find(k.uses.begin(), k.uses.end(), i) != k.uses.end() ? 21 : 31);
        view.m_iSheetOptions = k.sides;
        view.m_iGroupCounts = k.groups;
        CString out;
        EXPECT_EQ(ToQString(*doc.FormatMergeItemFrames(&out, 2)), U(k.expected)) << k.expected;
    }
}

TEST_F(ListPanel, GuidanceAndErrorsInTheirOrder)
{
    const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0);
    // No merge file and no merge frame: the seven lines of how to start.
    EXPECT_EQ(Texts(Build(doc, view, pane), blue).size(), 7);
    AddText(11);
    EXPECT_EQ(Texts(Build(doc, view, pane), blue),
              (QStringList{U("　差込データを印刷するには"), U("　差込ファイルを指定して下さい")}));
    // A file that is missing wins over whatever data there are.
    Records(2, 2);
    doc.m_strMergeFile = "?gone.zxt";
    EXPECT_EQ(Texts(Build(doc, view, pane), red),
              (QStringList{U("ファイルが無いか不正なファイルです"), U("ファイル名と保存先を確認して下さい")}));
    doc.m_strMergeFile = "data.zxt";
    view.m_nMergeItems = 0;
    EXPECT_EQ(Texts(Build(doc, view, pane), red), QStringList{U("差込項目数を指定してください")});
    EXPECT_TRUE(Build(doc, view, pane).strCounter.IsEmpty());
    doc.m_saMergeCells.RemoveAll();
    EXPECT_EQ(Texts(Build(doc, view, pane), red), QStringList{U("データが１つもありません")});
    // The simple form without its frame.
    pane.bSimple = true;
    ClearFrames();
    EXPECT_EQ(Texts(Build(doc, view, pane), blue),
              (QStringList{U("簡易差込をする枠を選択して"), U("「差込枠にする」にチェックを入れて下さい")}));
}

TEST_F(ListPanel, TooFewCellsForTheItemCountIsFoundOutsidePainting)
{
    Records(1, 3);
    doc.m_saMergeCells.RemoveAt(2);   // 2 cells for 3 items
    AddText(11);
    doc.m_iCurFrame = -1;
    const Content c = Build(doc, view, pane);
    EXPECT_TRUE(c.bItemsLackData);
    EXPECT_EQ(view.m_nMergeItems, 3) << "painting changes nothing";
    EXPECT_TRUE(NeedsItemCountReset(doc, view, pane));
    view.m_nMergeItems = 2;
    EXPECT_FALSE(NeedsItemCountReset(doc, view, pane));
    // The record list of a merge frame does not ask.
    view.m_nMergeItems = 3;
    Select(0);
    EXPECT_FALSE(NeedsItemCountReset(doc, view, pane));
}

TEST_F(ListPanel, PlacementPiecesAndTheNextPiece)
{
    pane.nMode = 1201;
    for (int i = 1; i <= 12; ++i)
        doc.m_saPlacePieces.Add(FromQString(QString::fromUtf8("片%1あいうえおかきくけこさ").arg(i)));
    view.m_iSplitCode = SetDigits(0, 10, 5, 3);   // piece index 10, the 11th
    pane.nPanelPage = 1;
    const Content c = Build(doc, view, pane);
    EXPECT_EQ(Row(c, 0), (QStringList{U("№"), U("作成候補")}));
    EXPECT_EQ(Row(c, 1), (QStringList{" 10", U("片10あいうえおかきくけこさ")}));
    EXPECT_EQ(Row(c, 3), (QStringList{" 12", U("片12あいうえおかきくけこさ")}));
    EXPECT_EQ(c.nFramedRow, 2);
    EXPECT_EQ(ToQString(c.strCounter), U("11 / 12 件"));
    bool preview = false;
    for (const Item& i : c.items)
        preview = preview || (i.nFont == 30 && ToQString(i.text) == U("片11あいうえおかき"));
    EXPECT_TRUE(preview) << "the first 10 characters in large type";
    view.m_iSplitCode = SetDigits(0, 12, 5, 3);
    EXPECT_EQ(Texts(Build(doc, view, pane), RGB(255, 0, 0)), QStringList{U("項目不足")});
}

TEST_F(ListPanel, RowsUnderAClickAtBothResolutions)
{
    for (int dpi : {96, 144}) {
        for (int mode : {11, 1202}) {
            pane.nDpi = dpi;
            pane.nMode = mode;
            const Geometry g = GetGeometry(pane);
            const int top = mode == 11 ? 0 : Scale(120, dpi);
            EXPECT_EQ(g.nListTop, top);
            EXPECT_EQ(RowAt(g, 5, top + 1), 0);
            EXPECT_EQ(RowAt(g, 5, top + 3 * g.nRowHeight), 3);
            EXPECT_EQ(RowAt(g, 5, top + 10 * g.nRowHeight - 1), 9);
            EXPECT_EQ(RowAt(g, 5, top + 10 * g.nRowHeight), -1);
            EXPECT_EQ(RowAt(g, g.nWidth + 1, top + 30), -1);
            EXPECT_EQ(RowAt(g, 5, top - 1), -1);
        }
    }
}

TEST_F(ListPanel, NavigationStaysInsideTheData)
{
    struct Case {
        Position from;
        int cmd, count, perPage;
        bool byPage;
        int answer;
        Position to;
    } cases[] = {
        {{9, 0}, 3, 20, 9, false, 0, {10, 1}},    // next crosses into page 2
        {{10, 1}, 2, 20, 9, false, 0, {9, 0}},    // and back
        {{3, 0}, 4, 20, 9, false, 0, {20, 2}},    // last record, third page
        {{3, 0}, 4, 20, 9, true, 0, {19, 2}},     // last page, its first record
        {{1, 0}, 2, 20, 9, false, 0, {1, 0}},     // before the first stays first
        {{20, 2}, 3, 20, 9, false, 0, {20, 2}},   // after the last stays last
        {{20, 2}, 7, 20, 9, false, 0, {19, 2}},   // next page past the last
        {{15, 1}, 6, 20, 9, false, 0, {1, 0}},
        {{1, 0}, 5, 20, 9, false, 15, {15, 1}},   // the keypad's record
        {{1, 0}, 5, 20, 9, true, 9, {19, 2}},     // a page past the last
        {{1, 0}, 3, 5, 0, false, 0, {2, 1}},      // one row: one line a page, no division by 0
        {{7, 5}, 3, 0, 9, false, 0, {1, 0}},      // no data at all
    };
    for (const Case& k : cases) {
        const Position p = StepRecords(k.from, k.cmd, k.count, k.perPage, k.byPage, k.answer);
        EXPECT_EQ(p.nCurrent, k.to.nCurrent) << k.from.nCurrent << " cmd " << k.cmd;
        EXPECT_EQ(p.nPage, k.to.nPage) << k.from.nCurrent << " cmd " << k.cmd;
    }
    // Which record steps the merge screen refuses: only those that leave 0 … count.
    struct Refused { Position from; int cmd, count; bool byPage; int answer; bool out; } refused[] = {
        {{20, 2}, 3, 20, false, 0, true},    // next after the last
        {{19, 2}, 3, 20, false, 0, false},
        {{0, 0}, 2, 20, false, 0, true},     // previous before the frames' own text
        {{1, 0}, 2, 20, false, 0, false},    // record 0 is the frames' own text
        {{25, 2}, 2, 20, false, 0, true},    // a stale record past data that shrank
        {{25, 2}, 1, 20, false, 0, false},   // 先頭 always lands inside
        {{25, 2}, 3, 20, true, 0, false},    // steps by page are clamped, never refused
        {{1, 0}, 5, 20, false, 21, true},
        {{1, 0}, 0, 20, false, 0, false},    // a refresh never
    };
    for (const Refused& k : refused)
        EXPECT_EQ(RecordStepOutOfRange(k.from, k.cmd, k.count, k.byPage, k.answer), k.out)
            << k.from.nCurrent << " cmd " << k.cmd;
    // A refresh clamps: a page beyond the data, a record past the end; 0 only when allowed.
    EXPECT_EQ(Clamp({30, 8}, 20, 9, false).nCurrent, 20);
    EXPECT_EQ(Clamp({30, 8}, 20, 9, false).nPage, 2);
    EXPECT_EQ(Clamp({0, 0}, 20, 9, true).nCurrent, 0);
    EXPECT_EQ(Clamp({0, 0}, 20, 9, false).nCurrent, 1);
    EXPECT_EQ(Clamp({-4, -1}, 20, 9, true).nCurrent, 1);
    // The item list's pages.
    EXPECT_EQ(StepItemPage(0, 4, 25, 9, 0), 2);
    EXPECT_EQ(StepItemPage(2, 3, 25, 9, 0), 2);
    EXPECT_EQ(StepItemPage(0, 2, 25, 9, 0), 0);
    EXPECT_EQ(StepItemPage(0, 5, 25, 9, 9), 2);
    EXPECT_EQ(LinesPerPage(1), 1);
    EXPECT_EQ(LinesPerPage(0), 1);
}

} // namespace
