// The merge setup screen through the real main window: a table pasted from the clipboard opens
// it, its check box makes text and image frames merge frames, its keypad fields set the item
// count, and its simple sub-mode cuts a frame's own text into records. Cancel paths change
// nothing; the steps it records are undone.
#include "MainWindowFixture.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "merge/dialogs/LupoSasiDlg.h"
#include "platform/gui/RecordingDC.h"
#include "resources/CommandIds.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTimer>

#include <set>

// Fails a case whose control a user cannot reach on the screen.
#define FAIL_IF_COVERED(id, what)                                                                   \
    if (const auto reach = user::Reachable(pane->Control(id)); !reach)                                \
    FAIL() << "covered: " << what << " (" << id << ") under its group box: " \
                 << reach.message()

namespace {

const char* const kTable = "氏名\t住所\t番号\r\n山田\t東京\t1\r\n佐藤\t大阪\t2\r\n";

class MergeScreen : public MainWindowFixture {
protected:
    void TearDown() override
    {
        pane->m_iMode = 0;   // the open screen would refuse the close
        app.m_doc.m_saMergeCells.RemoveAll();
        MainWindowFixture::TearDown();
    }
    // Pastes utf8 through 表/新規貼り付け, leaving 差込設定画面を開く as it is.
    void PasteTable(const char* utf8)
    {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8));
        bool ran = false;
        user::WhenModal<CLupoSasiDlg>([&](CLupoSasiDlg& dlg) {
            ran = true;
            user::Click(dlg.Control(CLupoSasiDlg::kPaste));
            user::Click(dlg.Control(IDOK));
        });
        app.m_router.Execute(33127);
        QApplication::processEvents();
        ASSERT_TRUE(ran);
    }
    void Click(int id)
    {
        ASSERT_TRUE(MakeActive(frame));
        QWidget* c = pane->Control(id);
        ASSERT_TRUE(c->isEnabled()) << id;
        ASSERT_GT(c->width(), 0) << id << " is not placed";
        user::Click(c, QPoint(4, c->height() / 2));
        QApplication::processEvents();
    }
    // Selects a frame by its row of the frame list, as the user does in the screen.
    void Pick(int nFrame)
    {
        auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
        ASSERT_TRUE(MakeActive(frame));
        QListWidgetItem* item = list->item(list->count() - nFrame - 1);
        ASSERT_NE(item, nullptr);
        user::Click(list->viewport(), list->visualItemRect(item).center());
        QApplication::processEvents();
        ASSERT_EQ(doc().m_iCurFrame, nFrame);
    }
    bool Checked(int id) { return qobject_cast<QAbstractButton*>(pane->Control(id))->isChecked(); }
    QString Caption(int id) { return qobject_cast<QAbstractButton*>(pane->Control(id))->text(); }
    QString EditText(int id) { return qobject_cast<QLineEdit*>(pane->Control(id))->text(); }
    int Code(int i) { return Text(i)->m_iMergeCode; }
    int Undos() { return doc().m_saUndo.GetSize(); }
    void Undo() { ASSERT_TRUE(Run(ID_EDIT_UNDO)); }
    void FramesReady()
    {
        doc().FillFrameListBox();
        QApplication::processEvents();
    }
    CHImage* AddImage(RECT rc, int nCode)
    {
        auto* f = new CHImage;
        f->m_rcFrame = rc;
        f->m_iImageCode = nCode;
        doc().m_paFrames.Add(f);
        return f;
    }
};

} // namespace

TEST_F(MergeScreen, PastedTableOpensTheScreenAndTheCheckBoxMakesATextFrameAMergeFrame)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    AddText({100, 100, 900, 400});
    AddText({100, 500, 900, 800}, "xyz");
    FramesReady();
    PasteTable(kTable);
    ASSERT_EQ(pane->m_iMode, 11);
    EXPECT_EQ(Caption(1022), QString::fromUtf8("差込枠にする"));
    EXPECT_EQ(Caption(1031), QString::fromUtf8("簡易差込へ"));
    EXPECT_EQ(Caption(1020), QString::fromUtf8("差込ファイル指定"));
    EXPECT_EQ(EditText(1012), QStringLiteral("3"));
    EXPECT_EQ(EditText(1009), QString::fromUtf8("<新規貼付データを使用中>"));
    EXPECT_GT(pane->m_pSheet->y(), pane->height()) << "the property sheet makes room for the screen";

    Pick(0);
    const int steps = Undos();
    // A cancelled item keypad: the box is cleared again and the frame stays as it was.
    Click(1022);
    ASSERT_EQ(pad.requests.size(), 1u);
    EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("差込項目指定"));
    EXPECT_EQ(pad.requests[0].nMin, 1);
    EXPECT_EQ(pad.requests[0].nMax, 4) << "the items and one more";
    EXPECT_FALSE(Checked(1022));
    EXPECT_EQ(Code(0), 0);
    EXPECT_EQ(Undos(), steps);

    pad.Answer("2");
    Click(1022);
    EXPECT_EQ(Code(0), 21);   // merge frame, item 2
    EXPECT_TRUE(Checked(1022));
    EXPECT_EQ(qobject_cast<QComboBox*>(pane->Control(1058))->currentIndex(), 1);
    EXPECT_EQ(Undos(), steps + 1);
    EXPECT_EQ(view->m_nMergeItems, 3);

    // Cleared: the item stays for the next time, which then asks nothing.
    Click(1022);
    EXPECT_EQ(Code(0), 20);
    EXPECT_FALSE(Checked(1022));
    Click(1022);
    EXPECT_EQ(Code(0), 21);
    EXPECT_EQ(pad.requests.size(), 2u);
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Code(0), 0);

    // An item beyond the items raises their count by one.
    Pick(1);
    pad.Answer("4");
    Click(1022);
    EXPECT_EQ(Code(1), 41);
    EXPECT_EQ(view->m_nMergeItems, 4);

    // The record counter opens the record number entry of the list's navigation.
    pad.Answer("2");
    Click(1003);
    EXPECT_EQ(pad.requests.back().caption, QString::fromUtf8("データ指定"));
    EXPECT_EQ(view->m_nMergeRecord, 2);

    // 自動改行の再設定 is the merge frame's option digit, one step.
    const int optionFrom = Undos();
    Click(1024);
    EXPECT_EQ(Code(1), 10041);
    Undo();
    EXPECT_EQ(Code(1), 41);
    EXPECT_EQ(Undos(), optionFrom);
    if (const auto reach = user::Reachable(pane->Control(1026)); !reach)
        FAIL() << "covered: １件目は項目名 (1026) under its group box: " << reach.message();
    Click(1026);
    EXPECT_EQ(view->m_bFirstRecordNames, 1);
    EXPECT_TRUE(Checked(1026));
    // 項目一覧表示: no frame selected, so the panel lists the items.
    Click(1048);
    EXPECT_EQ(doc().m_iCurFrame, -1);
    EXPECT_FALSE(pane->Control(1022)->isEnabled());
}

TEST_F(MergeScreen, APasteOpensTheScreenPastAnOpenFontList)
{
    AddText({100, 100, 900, 400});
    FramesReady();
    Select(0);
    pane->OpenFontList();
    ASSERT_EQ(pane->m_bFontList, 1);
    PasteTable(kTable);
    EXPECT_EQ(pane->m_bFontList, 0);
    EXPECT_EQ(pane->m_iMode, 11);
    EXPECT_EQ(Caption(1022), QString::fromUtf8("差込枠にする"));
    EXPECT_EQ(Caption(1008), QString::fromUtf8("閉じる"));
}

TEST_F(MergeScreen, ReleasingAsksBeforeUnsavedPastedDataGo)
{
    AddText({100, 100, 900, 400});
    FramesReady();
    PasteTable(kTable);
    ASSERT_EQ(Caption(1021), QString::fromUtf8("差込解除"));
    FAIL_IF_COVERED(1021, "差込解除");
    prompt.Clear();
    prompt.Answer(IDCANCEL);
    Click(1021);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("差し込みデータが新規に作成されています。")));
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 9);
    EXPECT_FALSE(doc().m_strMergeFile.IsEmpty());

    prompt.Answer(IDNO);    // not saved
    prompt.Answer(IDYES);   // 差し込みファイルの設定を解除しますか。
    Click(1021);
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 0);
    EXPECT_TRUE(doc().m_strMergeFile.IsEmpty());
    EXPECT_EQ(doc().m_bMergeDirty, 0);
}

TEST_F(MergeScreen, AnImageBecomesAMergeImageShownWholeInTheMiddle)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    AddText({100, 100, 900, 400});
    // Once a merge image of item 2, cropped, at the bottom right; no longer a merge image.
    AddImage({100, 500, 900, 900}, 2 * 10000 + 9 * 1000 + 4 * 100);
    FramesReady();
    PasteTable(kTable);
    Pick(1);
    const int steps = Undos();
    Click(1022);
    EXPECT_TRUE(pad.requests.empty()) << "a former merge image keeps its item";
    auto* image = static_cast<CHImage*>(doc().m_paFrames[1]);
    EXPECT_EQ(image->m_iImageCode, 2 * 10000 + 5 * 1000 + 1 * 100 + 1 * 10);
    auto* size = qobject_cast<QComboBox*>(pane->Control(1067));
    auto* place = qobject_cast<QComboBox*>(pane->Control(1065));
    EXPECT_EQ(size->currentIndex(), 0);
    EXPECT_EQ(place->currentIndex(), 4);
    EXPECT_GT(size->width(), 0) << "the image lists are shown for an image frame";

    // 元のサイズを優先, then ７ 下で左; the position list is only for the first two size modes.
    ASSERT_TRUE(MakeActive(frame));
    user::Choose(size, 1);
    EXPECT_EQ(GetDigits(3, 3, image->m_iImageCode), 2);
    EXPECT_TRUE(place->isEnabled());
    user::Choose(place, 5);
    user::Choose(place, 6);
    EXPECT_EQ(GetDigits(4, 4, image->m_iImageCode), 7);
    user::Choose(size, 2);
    EXPECT_EQ(GetDigits(3, 3, image->m_iImageCode), 3);
    EXPECT_FALSE(place->isEnabled());
    EXPECT_EQ(Undos(), steps + 5);
    for (int i = 0; i < 5; ++i)
        Undo();
    EXPECT_EQ(image->m_iImageCode, 2 * 10000 + 9 * 1000 + 4 * 100);
}

TEST_F(MergeScreen, ItemCountThroughItsKeypadWithItsNotices)
{
    AddText({100, 100, 900, 400});
    Text(0)->m_iMergeCode = 41;   // uses item 4
    FramesReady();
    PasteTable(kTable);   // 9 cells
    FAIL_IF_COVERED(1012, "the item count read-out");
    struct Case {
        const char* answer;
        int items;
        std::vector<const char*> notices;
    } cases[] = {
        {"3", 3, {"指定の項目数は\n差込枠に必要な項目数に足りません。\n不足の項目は空白で表示されます。"}},
        {"4", 4, {"最後のデータは、項目が不足しています。\n不足している項目は空白で表示されます。"}},
        {"9", 9, {}},
        // More items than cells: said; then the list finds no whole record and goes back to 1.
        {"20", 1, {"差込項目数がデータの全項目数を超えています。\n項目数の指定か差込ファイルを確認して下さい。",
                   "最後のデータは、項目が不足しています。\n不足している項目は空白で表示されます。",
                   "項目数に対するデータが不足しているので\n項目数を１に変更しました。"}},
    };
    for (const Case& c : cases) {
        ScriptedNumberPad pad(&pane->m_iKeypadStep);
        view->m_strRecordSelection = "011";
        prompt.Clear();
        pad.Answer(c.answer);
        Click(1012);
        ASSERT_EQ(pad.requests.size(), 1u) << c.answer;
        EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("差込項目数"));
        EXPECT_EQ(pad.requests[0].nMin, 1);
        EXPECT_EQ(pad.requests[0].nMax, 100);
        EXPECT_EQ(view->m_nMergeItems, c.items) << c.answer;
        EXPECT_EQ(doc().m_bMergeCountFixed, 1);
        EXPECT_EQ(EditText(1012), QString::number(c.items));
        QStringList wanted;
        for (const char* n : c.notices)
            wanted << QString::fromUtf8(n);
        EXPECT_EQ(prompt.Messages(), wanted) << c.answer;
        const int records = (9 + c.items - 1) / c.items;
        EXPECT_EQ(view->m_strRecordSelection, CString('0', 1 + records)) << "the selection starts again";
    }
}

TEST_F(MergeScreen, OpeningAndClosingThroughTheMenuAndTheButton)
{
    auto* arrow = new CHArrowBox;
    doc().m_paFrames.Add(arrow);
    FramesReady();
    EXPECT_TRUE(Run(32886));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("差込設定画面を表示するには\n文字枠か画像枠が必要です。"));
    EXPECT_EQ(pane->m_iMode, 0);

    AddText({100, 100, 900, 400});
    AddText({100, 500, 900, 800});
    Text(2)->m_iMergeCode = 11;
    FramesReady();
    view->m_iSheetOptions = 20;   // the back layer of a card
    EXPECT_TRUE(Run(32886));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("背面編集中は差込印刷に関する操作はできません。\nカード編集画面に移動してから実行して下さい。"));
    EXPECT_EQ(pane->m_iMode, 0);
    view->m_iSheetOptions = 0;

    EXPECT_FALSE(Update(32894)->isEnabled());
    // 差込設定 with no frame selected selects the first merge frame.
    doc().m_iCurFrame = -1;
    pane->UpdateControlStates();
    Click(1007);
    EXPECT_EQ(pane->m_iMode, 11);
    EXPECT_EQ(doc().m_iCurFrame, 2);
    EXPECT_TRUE(Checked(1022));
    EXPECT_FALSE(Update(32886)->isEnabled());
    EXPECT_TRUE(Run(32894));
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(Caption(1020), QStringLiteral("Undo"));
    EXPECT_TRUE(Run(32886));
    EXPECT_EQ(pane->m_iMode, 11);
}

// 自動改行の再設定 on a merge frame that breaks its lines: a record longer than the frame's line
// length is broken at the length worked out for the frame and the record.
TEST_F(MergeScreen, ResetAutoBreakBreaksALongRecordAtALengthForTheFrame)
{
    CHText* f = AddText({100, 100, 3100, 700}, "宛名");
    f->m_iMergeCode = 11;
    f->m_iAutoBreakCode = 20 * 10 + 1;   // broken at 20 half-width units
    CString record;
    for (int i = 0; i < 60; ++i)
        record += J("あ");
    doc().m_saMergeCells.Add(record);
    doc().m_strMergeFile = "data.zxt";
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    FramesReady();
    ASSERT_TRUE(Run(32886));
    Pick(0);
    auto lines = [&] {
        RecordingDC dc(96);
        view->OnDraw(&dc);
        std::set<int> tops;
        for (const DrawCall& c : dc.CallsNamed("TextOut"))
            tops.insert(c.args.at(1));
        return int(tops.size());
    };
    EXPECT_EQ(lines(), 6) << "120 units at 20 a line";
    Click(1024);
    ASSERT_EQ(GetDigits(5, 5, Code(0)), 1);
    // The length for 120 bytes in a frame five times as wide as high: sqrt(120 x 5) x 2.5 = 61.
    EXPECT_EQ(doc().CalcAutoBreakLength(record, f->m_rcFrame), 61);
    EXPECT_EQ(lines(), 2);
}

TEST_F(MergeScreen, SimpleMergeThroughItsRadiosFieldsAndLink)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    AddText({100, 100, 900, 400}, "あい\r\nう\r\nえおか");
    AddText({100, 500, 900, 800}, "other");
    FramesReady();
    ASSERT_TRUE(Run(32886));
    Click(1031);
    ASSERT_EQ(Caption(1031), QString::fromUtf8("通常差込へ"));
    Pick(0);
    const int steps = Undos();
    Click(1022);
    EXPECT_EQ(GetDigits(1, 1, Code(0)), 9);
    EXPECT_EQ(GetDigits(5, 5, Code(0)), 7) << "three lines: by lines";
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 3);
    EXPECT_TRUE(Checked(1027));
    EXPECT_EQ(EditText(1037), QStringLiteral("1"));
    EXPECT_EQ(Caption(1045), QString::fromUtf8("一行文字数指定"));

    // With another frame selected (on the page: the frame list is off in this form) the
    // fields still act on the simple merge frame.
    Select(1);
    pane->UpdateControlStates();
    pad.Answer("2");
    Click(1037);
    ASSERT_EQ(pad.requests.size(), 1u);
    EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("分割行数"));
    EXPECT_EQ(pad.requests[0].nMax, 50);
    EXPECT_EQ(doc().m_iCurFrame, 0);
    EXPECT_EQ(GetDigits(6, 8, Code(0)), 2);
    ASSERT_EQ(doc().m_saMergeCells.GetSize(), 2);
    EXPECT_EQ(doc().m_saMergeCells[1], J("えおか"));
    EXPECT_EQ(GetDigits(1, 1, Text(1)->m_iMergeCode), 0);

    // A cancelled keypad changes nothing.
    const int before = Undos();
    Click(1037);
    EXPECT_EQ(GetDigits(6, 8, Code(0)), 2);
    EXPECT_EQ(Undos(), before);

    // By characters, 2 half-width units: あ い う え お か.
    Click(1029);
    EXPECT_EQ(GetDigits(5, 5, Code(0)), 2);
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 6);
    EXPECT_EQ(Caption(1045), QString::fromUtf8("一行文字数を連動"));
    user::ClickSpinArrow(qobject_cast<QSpinBox*>(pane->Control(1025)), true);
    QApplication::processEvents();
    EXPECT_EQ(GetDigits(2, 4, Code(0)), 3);
    EXPECT_EQ(EditText(1032), QStringLiteral("3"));
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 6) << "one double-byte character per piece of 3";
    user::ClickSpinArrow(qobject_cast<QSpinBox*>(pane->Control(1025)), true);
    QApplication::processEvents();
    EXPECT_EQ(GetDigits(2, 4, Code(0)), 4);
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 3);

    // The link: the line length takes the characters per piece, in one step with the split.
    const int linkFrom = Code(0);
    const int lineCode = Text(0)->m_iLineCountCode;
    const int beforeLink = Undos();
    Click(1045);
    EXPECT_EQ(GetDigits(5, 5, Code(0)), 3);
    EXPECT_EQ(GetDigits(1, 1, Text(0)->m_iLineCountCode), 1);
    EXPECT_EQ(GetDigits(2, 4, Text(0)->m_iLineCountCode), 4);
    EXPECT_EQ(Undos(), beforeLink + 1);
    // 行ごとに分割 and back keep the link.
    Click(1027);
    EXPECT_EQ(GetDigits(5, 5, Code(0)), 8);
    Click(1029);
    EXPECT_EQ(GetDigits(5, 5, Code(0)), 3);
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Code(0), linkFrom);
    EXPECT_EQ(Text(0)->m_iLineCountCode, lineCode);

    // Every step of the screen goes back to the frame as it was.
    while (Undos() > steps)
        Undo();
    EXPECT_EQ(Code(0), 0);
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 0);
}

TEST_F(MergeScreen, LinesPerRecordRangeNeverTurnsOver)
{
    // max(1, min(ceil(lines per record * records / 100), 50)) .. 50.
    struct Case {
        int lines;
        int least;
    } cases[] = {{3, 1}, {250, 3}, {6000, 50}};
    for (const Case& c : cases) {
        ScriptedNumberPad pad(&pane->m_iKeypadStep);
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QString::number(i);
        doc().m_iCurFrame = -1;
        for (void* f : doc().m_paFrames)
            delete static_cast<CHBase*>(f);
        doc().m_paFrames.RemoveAll();
        AddText({100, 100, 900, 400}, lines.join(QStringLiteral("\r\n")).toUtf8().constData());
        FramesReady();
        pane->m_iMode = 0;
        ASSERT_TRUE(Run(32886));
        if (Caption(1031) != QString::fromUtf8("通常差込へ"))
            Click(1031);
        Pick(0);
        Click(1022);
        ASSERT_EQ(doc().m_saMergeCells.GetSize(), c.lines);
        Click(1037);
        ASSERT_EQ(pad.requests.size(), 1u);
        EXPECT_EQ(pad.requests[0].nMin, c.least) << c.lines;
        EXPECT_EQ(pad.requests[0].nMax, 50);
        Click(1022);   // off again
        pane->OnBnClickedDelete();
    }
}

TEST_F(MergeScreen, SimpleMergeAsksBeforeUnsavedPastedDataGo)
{
    AddText({100, 100, 900, 400}, "a\r\nb");
    FramesReady();
    PasteTable(kTable);
    ASSERT_EQ(doc().m_bMergeDirty, 1);
    Click(1031);
    Pick(0);
    prompt.Clear();
    prompt.Answer(IDCANCEL);
    Click(1022);
    EXPECT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("差し込みデータが新規に作成されています。")));
    EXPECT_EQ(Code(0), 0);
    EXPECT_FALSE(Checked(1022));
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 9) << "the pasted data are kept";
    EXPECT_EQ(doc().m_bMergeDirty, 1);

    prompt.Answer(IDNO);
    Click(1022);
    EXPECT_EQ(GetDigits(1, 1, Code(0)), 9);
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), 2);
    EXPECT_EQ(doc().m_bMergeDirty, 0);
}

// The item list of a merge frame answers the mouse where the user sees it: a click or a double
// click opens it and a row of it picks the item; the wheel steps through the items. The item
// chosen there is the one the frame keeps when the box is cleared and checked again.
TEST_F(MergeScreen, TheItemListOpensUnderTheMouseAndItsChoiceStays)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    AddText({100, 100, 900, 400});
    FramesReady();
    PasteTable(kTable);
    ASSERT_EQ(pane->m_iMode, 11);
    Pick(0);
    pad.Answer("1");
    ASSERT_TRUE(user::Click(pane->Control(1022)));
    ASSERT_EQ(Code(0), 11);

    auto* items = qobject_cast<QComboBox*>(pane->Control(1058));
    ASSERT_TRUE(MakeActive(frame));
    ASSERT_TRUE(user::Click(items));
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "a click opens the list";
    auto* rows = items->view();
    ASSERT_TRUE(user::Click(rows->viewport(), rows->visualRect(items->model()->index(2, 0)).center()));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Code(0), 31) << "項目03 chosen";

    ASSERT_TRUE(user::Wheel(items, 1));
    EXPECT_EQ(Code(0), 21) << "the wheel turned away steps to the item before";

    // A double click: its first click opens the list and its second lands on the row shown under
    // the pointer, so the list closes on the item as it was; a click opens it again.
    ASSERT_TRUE(user::DoubleClick(items));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the second click picks the row under it";
    EXPECT_EQ(Code(0), 21);
    ASSERT_TRUE(user::Click(items));
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "a click opens the list again";
    user::Key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Code(0), 21);

    // Cleared and checked again: item 2 as chosen in the list, without a keypad.
    const size_t asked = pad.requests.size();
    ASSERT_TRUE(user::Click(pane->Control(1022)));
    EXPECT_EQ(Code(0), 20);
    ASSERT_TRUE(user::Click(pane->Control(1022)));
    EXPECT_EQ(Code(0), 21);
    EXPECT_EQ(items->currentIndex(), 1);
    EXPECT_EQ(pad.requests.size(), asked);
}

// 差込ファイル指定, from the screen's button and from the menu, opens the settings dialog in its
// merge-file mode; Cancel there leaves the data as they were.
TEST_F(MergeScreen, ChoosingTheMergeFileOpensItsSettingsFirst)
{
    AddText({100, 100, 900, 400});
    FramesReady();
    PasteTable(kTable);
    ASSERT_EQ(pane->m_iMode, 11);
    const int cells = doc().m_saMergeCells.GetSize();

    std::vector<QString> titles;
    auto answerWithEscape = [&] {
        user::WhenModal([&](QWidget* dlg) {
            titles.push_back(dlg->windowTitle());
            user::Key(Qt::Key_Escape);
        });
    };
    answerWithEscape();
    ASSERT_TRUE(MakeActive(frame));
    ASSERT_TRUE(user::Click(pane->Control(1020)));
    answerWithEscape();
    ASSERT_TRUE(Run(32889));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], QString::fromUtf8("差込ファイル詳細設定")) << "the screen's button";
    EXPECT_EQ(titles[1], QString::fromUtf8("差込ファイル詳細設定")) << "the menu command";
    EXPECT_EQ(doc().m_saMergeCells.GetSize(), cells);
    EXPECT_EQ(pane->m_iMode, 11);
}

// The counters follow at once: linking a frame shows its record counter (not the item list's
// pages), and the box beside 全解除 counts the records marked for printing.
TEST_F(MergeScreen, CountersFollowTheLinkAndTheMarks)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    AddText({100, 100, 900, 400});
    FramesReady();
    PasteTable(kTable);
    ASSERT_EQ(pane->m_iMode, 11);
    Pick(0);
    pad.Answer("1");
    ASSERT_TRUE(user::Click(pane->Control(1022)));
    ASSERT_EQ(Code(0), 11);
    EXPECT_EQ(EditText(1003), QString::fromUtf8("1 / 3 件")) << "the record counter of the linked frame";

    EXPECT_EQ(EditText(1028), QString());
    ASSERT_TRUE(user::Click(pane->Control(1044)));
    EXPECT_EQ(EditText(1028), QString::fromUtf8("3 件"));
    ASSERT_TRUE(user::Click(pane->Control(1046)));
    EXPECT_EQ(EditText(1028), QString()) << "nothing marked";

    // Unlinked again: the panel lists the items and the counter shows their pages.
    ASSERT_TRUE(user::Click(pane->Control(1022)));
    EXPECT_EQ(EditText(1003), QString::fromUtf8("1 / 1 頁"));
}
