// Through the main window: a text split into pieces in the text-entry dialog is placed piece by
// piece with clicks on the page. Each click is one new frame and one undo step; the first piece
// makes a 300 x 300 frame with the guide panel's point on the click, the later ones copy the
// frame placed before; the last piece ends the placement.
#include "panel/InputDlgFixture.h"

#include "document/Frames.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "view/MouseEditMachine.h"
#include "support/UserInput.h"

namespace {

class ClickPlacement : public InputDlgWindow {
protected:
    QWidget* Page() const { return view->viewport(); }
    void ClickPage(QPoint at, Qt::KeyboardModifiers mods = {})
    {
        user::MoveTo(Page(), at);
        user::Press(Page(), at, mods);
        user::Release(Page(), at, mods);
        QApplication::processEvents();
    }
    POINT Layout(QPoint p) const
    {
        const CDravinelDoc& d = app.m_doc;
        return POINT{MulDivRound((p.x() + view->m_ptScrollOrg.x) * 10, d.m_iScale, 1000),
                     MulDivRound((p.y() + view->m_ptScrollOrg.y) * 10, d.m_iScale, 1000)};
    }
    const CHText* Text(int i) { return static_cast<const CHText*>(static_cast<CHBase*>(doc().m_paFrames[i])); }
    // 枠作成, three lines typed, doraz (click placement) with one line per piece, OK.
    void StartPlacement()
    {
        app.m_bShowNotice = 0;
        view->m_bNoticePending = 0;
        view->m_iMessageFlags = 11111110;
        WhenDialogOpens(1, [&](CInputDlg& dlg) {
            TypeText(dlg.m_editText, QString::fromUtf8("東"));
            user::Key(Qt::Key_Return);
            TypeText(dlg.m_editText, QString::fromUtf8("西"));
            user::Key(Qt::Key_Return);
            TypeText(dlg.m_editText, QString::fromUtf8("南"));
            Click(dlg, 1045);
            Click(dlg, 1);
        });
        ClickPane(1011);
    }
};

TEST_F(ClickPlacement, EachClickPlacesTheNextPieceAndTheLastEndsThePlacement)
{
    StartPlacement();
    ASSERT_EQ(pane->m_iMode, 1201);
    ASSERT_EQ(doc().m_saPlacePieces.GetSize(), 3);
    ASSERT_EQ(GetDigits(1, 1, view->m_iSplitCode), 1) << "line pieces: the click is the top-left";
    const int undo = doc().m_saUndo.GetSize();

    const QPoint p1(80, 90), p2(200, 90), p3(80, 240);
    ClickPage(p1);
    ASSERT_EQ(doc().m_paFrames.GetSize(), 1);
    EXPECT_EQ(ToQString(Text(0)->m_strText), QString::fromUtf8("東")) << "a piece, never the dialog's header";
    const POINT a = Layout(p1);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{a.x, a.y, a.x + 300, a.y + 300}));
    EXPECT_EQ(doc().m_saUndo.GetSize(), undo + 1);
    EXPECT_EQ(pane->m_iMode, 1201);
    EXPECT_EQ(view->m_iModeFrame, 0) << "the frame placed last is the next template";
    EXPECT_EQ(GetDigits(3, 5, view->m_iSplitCode), 1);

    ClickPage(p2);
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2);
    EXPECT_EQ(ToQString(Text(1)->m_strText), QString::fromUtf8("西"));
    const RECT r0 = Text(0)->m_rcFrame, r1 = Text(1)->m_rcFrame;
    EXPECT_EQ(r1.right - r1.left, r0.right - r0.left) << "the copy keeps the template's size";
    EXPECT_EQ(r1.bottom - r1.top, r0.bottom - r0.top);
    EXPECT_EQ(r1.top - r0.top, Layout(p2).y - a.y) << "and lands where it was clicked";
    EXPECT_EQ(r1.left - r0.left, Layout(p2).x - a.x);
    EXPECT_EQ(doc().m_saUndo.GetSize(), undo + 2);

    ClickPage(p3);
    ASSERT_EQ(doc().m_paFrames.GetSize(), 3);
    EXPECT_EQ(ToQString(Text(2)->m_strText), QString::fromUtf8("南"));
    EXPECT_EQ(doc().m_saUndo.GetSize(), undo + 3);
    EXPECT_EQ(pane->m_iMode, 0) << "the last piece ends the placement";
    EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成"));
    EXPECT_EQ(doc().m_bRangePick, 0);
    EXPECT_EQ(doc().m_saPlacePieces.GetSize(), 0);

    // A further click is an ordinary click: no frame.
    ClickPage(QPoint(300, 300));
    EXPECT_EQ(doc().m_paFrames.GetSize(), 3);
    // Each undo takes back one placed frame.
    doc().Undo();
    EXPECT_EQ(doc().m_paFrames.GetSize(), 2);
}

TEST_F(ClickPlacement, TheGuidePanelsPointGoesOnTheClick)
{
    struct Case { int digit; int dx, dy; } cases[] = {
        {1, 0, 0}, {0, -150, -150}, {5, 0, -150}, {6, -150, 0},
    };
    for (const Case& c : cases) {
        StartPlacement();
        ASSERT_EQ(pane->m_iMode, 1201);
        view->m_iSplitCode = SetDigits(view->m_iSplitCode, c.digit, 1, 1);
        const int before = doc().m_paFrames.GetSize();
        const QPoint at(150, 150);
        ClickPage(at);
        ASSERT_EQ(doc().m_paFrames.GetSize(), before + 1) << c.digit;
        const POINT p = Layout(at);
        EXPECT_EQ(Text(before)->m_rcFrame, (RECT{p.x + c.dx, p.y + c.dy, p.x + c.dx + 300, p.y + c.dy + 300}))
            << "digit " << c.digit;
        pane->EndCreationMode(1201);
        pane->ApplyModeLayout();
    }
}

TEST_F(ClickPlacement, AltClickChoosesTheTemplateAndUsesNoPiece)
{
    AddTextFrame("見本");
    StartPlacement();
    ASSERT_EQ(pane->m_iMode, 1201);
    view->m_iModeFrame = -1;
    const RECT tpl = Text(0)->m_rcFrame;
    // A point inside the sample frame.
    const QPoint inside((tpl.left + tpl.right) / 20 * 1000 / doc().m_iScale - view->m_ptScrollOrg.x,
                        (tpl.top + tpl.bottom) / 20 * 1000 / doc().m_iScale - view->m_ptScrollOrg.y);
    const int undo = doc().m_saUndo.GetSize();
    ClickPage(inside, Qt::AltModifier);
    EXPECT_EQ(view->m_iModeFrame, 0);
    EXPECT_EQ(doc().m_paFrames.GetSize(), 1);
    EXPECT_EQ(doc().m_saUndo.GetSize(), undo);
    EXPECT_EQ(GetDigits(3, 5, view->m_iSplitCode), 0) << "no piece used";
    ClickPage(QPoint(60, 400));
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2);
    EXPECT_EQ(ToQString(Text(1)->m_strText), QString::fromUtf8("東"));
    EXPECT_EQ(Text(1)->m_rcFrame.right - Text(1)->m_rcFrame.left, tpl.right - tpl.left)
        << "a copy of the chosen template";
}

// A pending creation as the pane leaves it after the dialog, then a band on the page.
class CreationBand : public ClickPlacement {
protected:
    void Arm(int nPick, const char* text)
    {
        doc().m_bRangePick = 1;
        doc().m_iPickState = nPick;
        doc().m_strLastText = J(text);
        pane->m_iMode = 2;
        pane->SetButtonCaption(1011, J("キャンセル"));
    }
    void Drag(QPoint from, QPoint to)
    {
        user::MoveTo(Page(), from);
        user::Press(Page(), from);
        user::MoveTo(Page(), to);
        user::Release(Page(), to);
        QApplication::processEvents();
    }
};

TEST_F(CreationBand, AFormatSourceCountsOnlyWhileItNamesATextFrame)
{
    app.m_bShowNotice = 0;
    view->m_iMessageFlags = 11111110;
    AddTextFrame("元");
    // Digits 5-9 name frame 7, which does not exist: the band makes a plain new frame.
    pane->m_iFormatSource = SetDigits(SetDigits(0, 1, 1, 1), 7, 9, 5);
    Arm(100, "新しい");
    const int undo = doc().m_saUndo.GetSize();
    ClickPage(QPoint(120, 300));
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2);
    EXPECT_EQ(ToQString(Text(1)->m_strText), QString::fromUtf8("新しい"));
    // A click: 1000 layout units of pointer travel, in whole pixels at this zoom.
    const int step = 100000 / doc().m_iScale;
    const POINT p = Layout(QPoint(120, 300)), q = Layout(QPoint(120 + step, 300 + step));
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{p.x, p.y, q.x, q.y})) << "a click: the default size";
    EXPECT_EQ(doc().m_saUndo.GetSize(), undo + 1);
    EXPECT_EQ(pane->m_iMode, 0);

    // Naming frame 0, the band makes a copy of it with the new text.
    pane->m_iFormatSource = SetDigits(0, 1, 1, 1);
    view->m_iSplitCode = 1;
    Arm(100, "写し");
    Drag(QPoint(300, 60), QPoint(420, 160));
    ASSERT_EQ(doc().m_paFrames.GetSize(), 3);
    EXPECT_EQ(ToQString(Text(2)->m_strText), QString::fromUtf8("写し"));
    EXPECT_EQ(Text(2)->m_strFontSpec, Text(0)->m_strFontSpec);
    EXPECT_EQ(GetDigits(1, 1, pane->m_iFormatSource), 0) << "the source is used up";
    EXPECT_EQ(doc().m_saUndo.GetSize(), undo + 2);
    EXPECT_EQ(pane->m_iMode, 0);
}

TEST_F(CreationBand, AnImageWithoutASizeIsRefused)
{
    Arm(200, "");
    doc().m_iNewFrame1 = 0;
    doc().m_iNewFrame2 = 0;
    const int undo = doc().m_saUndo.GetSize();
    Drag(QPoint(60, 60), QPoint(200, 200));
    EXPECT_EQ(doc().m_paFrames.GetSize(), 0);
    EXPECT_EQ(doc().m_saUndo.GetSize(), undo);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("不正なファイルです"));
    EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成"));
    EXPECT_EQ(doc().m_bRangePick, 0);
}

TEST(SplitBlockCode, BlocksOfTheBandWithinThePageOrTheLayoutRange)
{
    // 3 columns, 2 rows over a 3000 x 2000 extent: blocks of 1000 x 1000.
    const int lines = 1 + 10 * 3 + 10000 * 2;
    struct Case { RECT band; int split; int l, t, r, b; int code; } cases[] = {
        {{1100, 100, 2900, 900}, lines, 0, 0, 0, 0, 1030102},       // columns 2-3 of row 1
        {{0, 0, 3000, 2000}, lines, 0, 0, 0, 0, 2030101},           // the far edge stays in range
        {{500, 1500, 600, 1600}, lines, 0, 0, 0, 0, 2010201},
        // Within the layout range (digit 8): margins 300 on every side, blocks of 800 x 700.
        {{200, 200, 900, 900}, lines + 10000000, 300, 300, 300, 300, 1010000},   // before the range: 0
        {{1200, 1100, 2800, 1800}, lines + 10000000, 300, 300, 300, 300, 2030202},
        {{-50, -50, -10, -10}, lines + 10000000, 300, 300, 300, 300, 99990000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitBlockCode(c.band, 3000, 2000, c.split, c.l, c.t, c.r, c.b), c.code)
            << c.band.left << "," << c.band.top;
}

} // namespace
