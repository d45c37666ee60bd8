// The print details dialog answered through its own controls: the preview pages painted for a
// card sheet and a poster (pixels), the card order sample, and OK as one undo step that keeps
// what was not edited.
#include "print/dialogs/InsatuSettei.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/core/TextCodec.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"
#include "view/DravinelView.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the print details dialog with simulated clicks, keypad entries and prompt answers, then
// checks the preview pixels, the read-outs and the values that OK writes to the document and the
// view. A test first sets the paper (CardSheet or a paper code), then calls Open, which copies
// that code into a new dialog and initialises it. Answers for the keypad or a prompt must be
// queued before the click that asks for them. Controls are addressed by numeric id, and Click(1)
// is OK.
class InsatuSetteiDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CDravinelDoc>();
        view = std::make_unique<CDravinelView>(doc.get());
        view->m_iScreenDpi = 96;
        // The view and the scripted pad point at the same int, so both work on one step value.
        view->m_piKeypadStep = &keypadStep;
        doc->m_iPaperWidth = 4961;
        doc->m_iPaperLength = 7016;
    }
    void CardSheet()
    {
        // The cards fit the paper set in SetUp: 2 * 2150 + 2 * 260 = 4820 of 4961 across, and 250
        // + 5 * 1299 = 6745 of 7016 down.
        doc->m_iPaperCode = 1001;
        view->m_nCardCols = 2;
        view->m_nCardRows = 5;
        view->m_iCardWidth = 2150;
        view->m_iCardLength = 1299;
        view->m_iCardLeft = view->m_iCardRight = 260;
        view->m_iCardTop = 250;
    }
    CInsatuSettei& Open()
    {
        // A second Open destroys the earlier dialog, so a reference returned before it must not be
        // used afterwards.
        dlg = std::make_unique<CInsatuSettei>(view->MakeDialogContext());
        dlg->m_iPaperCode = doc->m_iPaperCode;
        dlg->OnInitDialog();
        dlg->show();
        MakeActive(dlg.get());
        return *dlg;
    }
    // A number typed on the keypad that a click on the field's read-out (by id) opens.
    void Enter(int readout, const char* value, int nStep = 0)
    {
        pad.Answer(value, nStep);
        user::Click(dlg->Control(readout));
        QApplication::processEvents();
    }
    // The read-outs use a full-width point and minus sign, so "-1.5" typed on the keypad is
    // expected back as "－1．5".
    QString Shown(int readout) { return qobject_cast<QLineEdit*>(dlg->Control(readout))->text(); }
    void PickKind(int k)
    {
        auto* box = qobject_cast<QComboBox*>(dlg->Control(1003));
        user::Choose(box, k);
    }
    void Click(int id) { user::Click(dlg->Control(id), QPoint(5, 5)); }
    QImage Preview() { return dlg->Control(1060)->grab().toImage(); }
    static int Count(const QImage& img, QRgb c)
    {
        // The mask drops the alpha byte, so only red, green and blue decide a match.
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
        return n;
    }

    std::unique_ptr<CDravinelDoc> doc;
    std::unique_ptr<CDravinelView> view;
    // Declared after doc and view, so it is destroyed before them; the dialog's context comes from
    // the view.
    std::unique_ptr<CInsatuSettei> dlg;
    ScriptedPrompt prompt;
    int keypadStep = 0;
    ScriptedNumberPad pad{&keypadStep};
};

TEST_F(InsatuSetteiDialog, CardSheetPreviewShowsMarksAndAlternatingCards)
{
    CardSheet();
    CInsatuSettei& d = Open();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("印刷位置調整とトンボ設定"));
    PickKind(1);
    EXPECT_EQ(d.m_iPreviewPage, 2);
    const QImage img = Preview();
    EXPECT_GT(Count(img, qRgb(128, 255, 128)), 100);
    EXPECT_GT(Count(img, qRgb(150, 255, 255)), 100);
    EXPECT_GT(Count(img, qRgb(255, 128, 0)), 50) << "the marks in the crop-mark colour";
    EXPECT_EQ(qobject_cast<QLabel*>(d.Control(1046))->text(), QString::fromUtf8("トンボのイメージ図　（２列×５行を例に）"));
}

TEST_F(InsatuSetteiDialog, OrderPageNumbersAndStackSample)
{
    CardSheet();
    CInsatuSettei& d = Open();
    Click(1011);   // start bottom-right
    EXPECT_EQ(d.m_iPreviewPage, 3);
    const QImage plain = Preview();
    // The flag is set before the dialog is opened anew, and 1021 is asserted enabled because a
    // click on a disabled control would do nothing. The image in plain still comes from the first
    // dialog, without merge data.
    view->m_bMergeLoaded = 1;
    CInsatuSettei& d2 = Open();
    ASSERT_TRUE(d2.Control(1021)->isEnabled());
    Click(1021);
    // The sample has its own fixed layout, 2 x 3 cards on nine pages, and does not follow the 2 x
    // 5 sheet set up above.
    EXPECT_EQ(qobject_cast<QLabel*>(d2.Control(1046))->text(), QString::fromUtf8("２列×３行に分割したカードを９ページに印刷の例"));
    EXPECT_NE(Preview(), plain);
    Click(1021);
    EXPECT_FALSE(d2.Control(1022)->isEnabled()) << "unchecking stack alignment disables 1022";
}

TEST_F(InsatuSetteiDialog, PosterPreviewOnGreyWithWhiteSheets)
{
    doc->m_iPaperCode = 410202;
    Open();
    // Picking the kind raises the overlap message, so its answer has to be waiting already.
    prompt.Answer(IDOK);
    PickKind(1);
    const QImage img = Preview();
    EXPECT_EQ(img.pixel(2, 2) & 0xFFFFFF, qRgb(230, 230, 230) & 0xFFFFFF);
    EXPECT_EQ(img.pixel(img.width() / 2, img.height() / 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(Count(img, qRgb(255, 128, 0)), 100);
    // Without a registration the overlaps are raised to 1 mm, with the message.
    EXPECT_EQ(Shown(1018), QString::fromUtf8("1．00"));
    EXPECT_EQ(Shown(1020), QString::fromUtf8("1．00"));
    EXPECT_TRUE(prompt.Last().contains(QString::fromUtf8("横と縦の重複量を１ミリに変更しました。")));
}

TEST_F(InsatuSetteiDialog, OkIsOneUndoStepAndUndoRestoresEverything)
{
    CardSheet();
    // Counted before the dialog opens, so a step recorded at any point up to OK would show in the
    // comparison.
    const int steps = doc->m_saUndo.GetSize();
    CInsatuSettei& d = Open();
    PickKind(3);
    Click(1010);
    Enter(1006, "2.5");
    ASSERT_EQ(pad.requests.size(), 1u);
    EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("下方向に"));
    EXPECT_EQ(pad.requests[0].nMin, -500);
    EXPECT_EQ(pad.requests[0].nMax, 500);
    EXPECT_EQ(Shown(1006), QString::fromUtf8("2．5"));
    EXPECT_EQ(d.m_iPreviewPage, 1) << "the position page shows the change";
    Click(1);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // The kind sits in the last two digits of the crop mark code, and the choice made by 1010 in
    // the hundreds digit of the sheet options.
    EXPECT_EQ(view->m_iCropMarkCode % 100, 3);
    EXPECT_EQ((view->m_iSheetOptions / 100) % 10, 2);
    EXPECT_NE(doc->m_iPrintAdjustTop, 0);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
    // One call on the document also has to restore the two fields that live in the view.
    doc->Undo();
    EXPECT_EQ(view->m_iCropMarkCode, 0);
    EXPECT_EQ(view->m_iSheetOptions, 0);
    EXPECT_EQ(doc->m_iPrintAdjustTop, 0);
}

TEST_F(InsatuSetteiDialog, UnchangedOkKeepsAnOddOverlapAndRecordsNothing)
{
    doc->m_iPaperCode = 410202;
    // Counted from the right, digits 2-5 hold the horizontal overlap and digits 6-9 the vertical
    // one, both as doubled hundredths of a millimetre. 301 stands for 1.505 mm but shows as 1．50,
    // so writing the shown value back would turn it into 300.
    doc->m_iOverlapCode = 1 + 301 * 10 + 205 * 100000;
    const int steps = doc->m_saUndo.GetSize();
    Open();
    EXPECT_EQ(Shown(1018), QString::fromUtf8("1．50"));
    Click(1);
    EXPECT_EQ(doc->m_iOverlapCode, 1 + 301 * 10 + 205 * 100000);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps);
    // An edited half is written back doubled.
    Open();
    Enter(1018, "2.00");
    Click(1);
    // 2.00 mm is stored as 200 * 2 = 400, while the unedited vertical half keeps its odd 205.
    EXPECT_EQ(doc->m_iOverlapCode, 1 + 400 * 10 + 205 * 100000);
}

TEST_F(InsatuSetteiDialog, OtherPapersShowOnlyThePositionAndTheNote)
{
    doc->m_iPaperCode = 9;
    CInsatuSettei& d = Open();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("印刷位置調整"));
    // This paper is neither a card sheet nor a poster, and the kind box is put out of sight by
    // having no width.
    EXPECT_EQ(d.Control(1003)->width(), 0);
    Click(1028);
    const QImage note = Preview();
    int dark = 0;
    for (int y = 0; y < note.height(); ++y)
        for (int x = 0; x < note.width(); ++x)
            dark += qGray(note.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50) << "the note on the papers the marks serve";
}

} // namespace

// The keypad walks the fields in their chains: the position pair, and the two overlaps with the
// shift; OK 前へ walks back; a spin click steps the shown value.
TEST_F(InsatuSetteiDialog, KeypadChainsOverPositionAndOverlapFields)
{
    doc->m_iPaperCode = 410202;
    CInsatuSettei& d = Open();
    // Both answers are queued before the single click: step 1 moves on to the next field within
    // the same chain, and step 0 ends it.
    pad.Answer("-1.5", 1);
    pad.Answer("50", 0);
    user::Click(d.Control(1006));
    QApplication::processEvents();
    ASSERT_EQ(pad.requests.size(), 2u);
    EXPECT_EQ(pad.requests[0].nStepOffered, 10);
    EXPECT_EQ(pad.requests[1].caption, QString::fromUtf8("右方向に"));
    EXPECT_EQ(pad.requests[1].nStepOffered, 100);
    EXPECT_EQ(Shown(1006), QString::fromUtf8("－1．5"));
    EXPECT_EQ(Shown(1007), QString::fromUtf8("50．0"));
    pad.requests.clear();
    pad.Answer("0.25", 2);   // シフト量, OK 前へ
    pad.Answer("3", 2);      // 縦重複量, OK 前へ
    pad.Answer("1.01", 0);   // 横重複量
    user::Click(d.Control(1041));
    QApplication::processEvents();
    ASSERT_EQ(pad.requests.size(), 3u);
    const char* captions[] = {"シフト量", "縦重複量", "横重複量"};
    // The tens digit offers a step forward and the hundreds digit a step back. The chain is walked
    // from its end, so the shift offers only back (100), the middle field both (110) and the first
    // only forward (10).
    const int offered[] = {100, 110, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pad.requests[i].caption, QString::fromUtf8(captions[i]));
        EXPECT_EQ(pad.requests[i].nStepOffered, offered[i]);
        EXPECT_EQ(pad.requests[i].nMax, 4999);
    }
    EXPECT_EQ(Shown(1041), QString::fromUtf8("0．25"));
    EXPECT_EQ(Shown(1020), QString::fromUtf8("3．00"));
    EXPECT_EQ(Shown(1018), QString::fromUtf8("1．01"));
    user::ClickSpinArrow(qobject_cast<QSpinBox*>(d.Control(1034)), false);
    EXPECT_EQ(Shown(1020), QString::fromUtf8("2．99"));
    Click(1);
    // The overlaps are stored doubled, 1.01 as 202 and 2.99 as 598, but the shift of 0.25 as a
    // plain 25.
    EXPECT_EQ(GetDigits(2, 5, doc->m_iOverlapCode), 202);
    EXPECT_EQ(GetDigits(6, 9, doc->m_iOverlapCode), 598);
    EXPECT_EQ(GetDigits(4, 7, view->m_iCropMarkCode), 25);
    // -1.5 mm goes in as -15 tenths; the expected value is built with the view's own conversions,
    // so its rounding is the same.
    EXPECT_EQ(doc->m_iPrintAdjustTop, view->ConvertDocUnits(TRUE, view->MmToDots(1, -15)));
}
