// The text-entry dialog in its text modes, opened through the input pane's buttons and answered
// through its own controls: what OK stores, that Cancel and refused input store nothing, typing
// and the input method, pasting, click placement, simple merge and the sample strip.
#include "InputDlgFixture.h"
#include "platform/gui/FontSubstitution.h"

#include "platform/core/Profile.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Drives the text-entry dialog as a user would and compares the document, view and pane before and
// after. A test first registers a handler with WhenDialogOpens, giving the kind of dialog it
// expects: 1 for new text, 2 for editing, 3 for partial colour, 1011 for the notice. It then
// presses a pane button, or F2 on the page, and the handler works the dialog's controls while that
// press is still in progress. The handler has to end with something that closes the dialog, so the
// lines after the press see the final state. Anything the dialog reads as it opens, such as
// options, screen resolution or the selected frame, has to be set before the press.
class TextEntry : public InputDlgWindow {
protected:
    // Everything the new-text dialog could change, to compare before and after.
    struct Snapshot {
        int paneMode, formatSource, pickState, stateCode, splitCode, modeFrame, frames, undo;
        BYTE rangePick;
        CString lastText, caption;
        int pieces, cells;
        // Compares field by field, so a field added to the struct goes unnoticed until it is added
        // here too. Pieces and cells are counts: a change of their contents at the same size is
        // not detected.
        bool operator==(const Snapshot& o) const
        {
            return paneMode == o.paneMode && formatSource == o.formatSource && pickState == o.pickState &&
                   stateCode == o.stateCode && splitCode == o.splitCode && modeFrame == o.modeFrame &&
                   frames == o.frames && undo == o.undo && rangePick == o.rangePick &&
                   lastText == o.lastText && caption == o.caption && pieces == o.pieces && cells == o.cells;
        }
    };
    // The values are matched to the fields by position. Many neighbours are plain ints, so two
    // swapped values would still compile and only make the comparison misleading; keep this order
    // equal to the declaration order.
    Snapshot Take()
    {
        return Snapshot{pane->m_iMode, pane->m_iFormatSource, doc().m_iPickState, view->m_iStateCode,
                        view->m_iSplitCode, view->m_iModeFrame, doc().m_paFrames.GetSize(),
                        doc().m_saUndo.GetSize(), doc().m_bRangePick, doc().m_strLastText,
                        pane->GetButtonCaption(1011), doc().m_saPlacePieces.GetSize(),
                        doc().m_saMergeCells.GetSize()};
    }
    void SetUp() override
    {
        InputDlgWindow::SetUp();
        // The frame-creation notice is answered where a test wants it; elsewhere it is off.
        view->m_iMessageFlags = 11111110;
        app.m_bShowNotice = 0;   // the start-up manual notice would come with the first paint
        view->m_bNoticePending = 0;
        // Drops whatever the set-up itself reported, so that Last() and Messages() speak only of
        // the test's own actions.
        prompt.Clear();
    }
};

TEST_F(TextEntry, NewTextTypedAndThroughTheInputMethodBecomesThePendingFrame)
{
    // The last digit switches the frame-creation notice: SetUp leaves it at 0, and this test needs
    // it at 1 so that OK brings up the second dialog.
    view->m_iMessageFlags = 11111111;
    bool noticeSeen = false;
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("新規枠作成"));
        EXPECT_FALSE(dlg.Control(1019)->isEnabled()) << "no text to restore";
        EXPECT_FALSE(dlg.Control(1068)->isEnabled()) << "no text frame selected";
        EXPECT_FALSE(dlg.IsChecked(1025)) << "option digit 5 = 1: Enter breaks the line";
        EXPECT_EQ(dlg.focusWidget(), dlg.m_editText);
        TypeText(dlg.m_editText, QString::fromUtf8("あい"));
        user::Type(QString::fromUtf8("漢字"));   // committed by the input method
        user::Key(Qt::Key_Return);
        user::Type("x");
        EXPECT_EQ(EditText(dlg), QString::fromUtf8("あい漢字\nx"));
        // Checked, Enter presses OK and Ctrl+Enter breaks the line.
        Click(dlg, 1025);
        user::Key(Qt::Key_Return, Qt::ControlModifier);
        user::Type("y");
        // Registered from inside the first handler, before the Enter that presses OK, because the
        // notice opens during that key press and has to find its handler waiting.
        WhenDialogOpens(1011, [&](CInputDlg& notice) {
            noticeSeen = true;
            EXPECT_TRUE(notice.Control(1029)->isVisible());
            EXPECT_FALSE(notice.Control(2)->isVisible()) << "a notice has only OK";
            // Ticking 1029 before OK is what turns the last flag digit from 1 to 0; the view's
            // flags and the stored profile value are both checked for it below.
            Click(notice, 1029);
            Click(notice, 1);
        });
        user::Key(Qt::Key_Return);
    });
    ClickPane(1011);

    // The edit holds single "\n" breaks while the document stores "\r\n". The first break came
    // from a plain Enter, the second from Ctrl+Enter after 1025 was checked, and both are stored
    // alike.
    EXPECT_EQ(ToQString(doc().m_strLastText), QString::fromUtf8("あい漢字\r\nx\r\ny"));
    EXPECT_EQ(doc().m_bRangePick, 1);
    EXPECT_EQ(doc().m_iPickState, 100);
    EXPECT_EQ(pane->m_iMode, 2);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("キャンセル"));
    EXPECT_EQ(doc().m_paFrames.GetSize(), 0) << "the frame comes with the band on the page";
    EXPECT_TRUE(noticeSeen);
    EXPECT_EQ(view->m_iMessageFlags, 11111110) << "the notice was switched off";
    EXPECT_EQ(profile::GetInt("yajirusi", 0), 11111110);
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();
}

TEST_F(TextEntry, CancelChangesNothingAfterPlacementWasChosen)
{
    doc().m_strLastText = J("@$%;+&1前の文字");
    // Taken after the remembered text is set, so the comparison also shows that Cancel did not
    // replace that text with "a" and "b".
    const Snapshot before = Take();
    bool ran = false;
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        // Without this flag the test would pass when no dialog opens at all, since an unchanged
        // state is just what it expects.
        ran = true;
        user::Type("a");
        user::Key(Qt::Key_Return);
        user::Type("b");
        Click(dlg, 1045);
        EXPECT_TRUE(dlg.IsChecked(1035)) << "a text with a line break splits by lines";
        EXPECT_EQ(pane->m_iMode, before.paneMode) << "the pane follows only on OK";
        Click(dlg, 2);
    });
    ClickPane(1011);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成"));
}

// Runs three refusals through the same steps: nothing typed, only line breaks, and 11 characters
// against a limit of 10. The first two choose click placement as well, which shows that empty
// input is refused there too. The third must not, because the limit does not hold in placement. In
// each case the dialog has to stay open with the focus back in the edit, and Cancel must then
// leave the snapshot equal.
TEST_F(TextEntry, RefusedTextKeepsTheDialogOpenAndStoresNothing)
{
    doc().m_nCharLimit = 10;
    AddTextFrame("元の枠");
    const Snapshot before = Take();
    // The last column is what the edit holds after the refusal: a text of bare line breaks is
    // emptied, while a text that is too long is kept so that it can be shortened.
    struct Case { const char* typed; bool placement; const char* message; QString left; } cases[] = {
        {"", true, "文字が入力されていません。", ""},
        {"\n\n", true, "改行だけしか入力されていません。", ""},
        {"12345678901", false, "文字数が多すぎます。", "12345678901"},
    };
    for (const Case& c : cases) {
        prompt.Clear();
        WhenDialogOpens(1, [&](CInputDlg& dlg) {
            // Possible because a text frame was added and is selected. It gives the dialog a
            // format choice that a refused OK could wrongly carry into the pane's format source,
            // which the snapshot would show.
            dlg.SetCheck(1068, TRUE);
            if (c.placement)
                Click(dlg, 1045);
            // Line breaks go in as the Enter key, the way a user makes them. Each byte becomes one
            // character, so the typed strings in the table have to stay ASCII.
            for (const char* p = c.typed; *p; ++p) {
                if (*p == '\n')
                    user::Key(Qt::Key_Return);
                else
                    user::Type(QString(QChar(*p)));
            }
            Click(dlg, 1);
            EXPECT_TRUE(dlg.isVisible()) << c.message;
            EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8(c.message))) << prompt.Last().toStdString();
            EXPECT_EQ(EditText(dlg), c.left) << c.message;
            EXPECT_EQ(dlg.focusWidget(), dlg.m_editText);
            Click(dlg, 2);
        });
        ClickPane(1011);
        EXPECT_TRUE(Take() == before) << c.message;
    }
    // The same long text passes in click placement, where the limit does not apply.
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        user::Type("12345678901");
        Click(dlg, 1045);
        Click(dlg, 1);
    });
    ClickPane(1011);
    EXPECT_EQ(pane->m_iMode, 1201);
}

// Follows one text through both directions. "a", "b", "c" on three lines, split two lines at a
// time, give the pieces "a\r\nb" and "c". The remembered text carries a prefix with the split
// count 2 in front of the content, and the restore button reads the placement check, the line
// split and the count back from it.
TEST_F(TextEntry, ClickPlacementSplitsTheTextAndCanBeRestored)
{
    ScriptedNumberPad pad;
    pad.m_answer = "2";
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        user::Type("a");
        user::Key(Qt::Key_Return);
        user::Type("b");
        user::Key(Qt::Key_Return);
        user::Type("c");
        Click(dlg, 1045);
        EXPECT_FALSE(dlg.Control(1046)->isVisible());
        EXPECT_FALSE(dlg.Control(1060)->isVisible()) << "the sample strip is parked";
        // The count edit opens the keypad.
        user::Click(dlg.Control(1057));
        auto* count = qobject_cast<QLineEdit*>(dlg.Control(1057));
        // The keypad's answer may reach the count edit only after the click has returned, so the
        // test waits for it; pressing OK earlier could split by the old count.
        EXPECT_TRUE(testwait::WaitUntil([&] { return count->text() == "2"; }));
        Click(dlg, 1);
    });
    ClickPane(1011);
    EXPECT_EQ(pad.m_captions, QStringList{QString::fromUtf8("分割文字数")});
    EXPECT_EQ(pad.m_lastMax, 200);
    EXPECT_EQ(pane->m_iMode, 1201);
    EXPECT_EQ(view->m_iSplitCode, 1);
    ASSERT_EQ(doc().m_saPlacePieces.GetSize(), 2);
    EXPECT_EQ(doc().m_saPlacePieces[0], CString("a\r\nb"));
    EXPECT_EQ(doc().m_saPlacePieces[1], CString("c"));
    EXPECT_EQ(doc().m_strLastText, CString("@$%;+&2Gyou  2a\r\nb\r\nc"));
    EXPECT_EQ(pane->m_strPlaceSeq.Right(9), CString("123456789"));

    // Back in the normal screen, 文字復活 brings the placement back with its split.
    pane->EndCreationMode(1201);
    pane->ApplyModeLayout();
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        ASSERT_TRUE(dlg.Control(1019)->isEnabled());
        Click(dlg, 1019);
        EXPECT_EQ(EditText(dlg), QString("a\nb\nc"));
        EXPECT_TRUE(dlg.IsChecked(1045));
        EXPECT_TRUE(dlg.IsChecked(1035));
        EXPECT_EQ(qobject_cast<QSpinBox*>(dlg.Control(1041))->value(), 2);
        // The restored text has five characters counting its two breaks, so position 5 is the end
        // of the text and typing would continue there.
        EXPECT_EQ(dlg.m_editText->textCursor().position(), 5);
        Click(dlg, 2);
    });
    ClickPane(1011);
    EXPECT_EQ(pane->m_iMode, 0) << "cancelled: the restored choice did not reach the pane";
}

TEST_F(TextEntry, TooManyPlacementPiecesAreRefusedWithTheirCounts)
{
    QString lines;
    // The break goes in front of every number but the first, giving 301 lines with no empty one at
    // the end. At one line per piece that makes 301 pieces, one over the limit.
    for (int i = 1; i <= 301; ++i)
        lines += (i > 1 ? "\n" : "") + QString::number(i);
    const Snapshot before = Take();
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        PasteText(dlg, lines);
        Click(dlg, 1045);
        EXPECT_EQ(qobject_cast<QSpinBox*>(dlg.Control(1041))->value(), 1);
        Click(dlg, 1);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(prompt.Last(), QString::fromUtf8("入力候補が 301 あります。\r\n300 以下になるように\r\n元のデータを 300 行以下にして下さい。"));
        // Checked while the dialog is still open, because the snapshot is compared only after
        // Cancel and could not tell whether the refusal or the Cancel had removed the pieces.
        EXPECT_EQ(doc().m_saPlacePieces.GetSize(), 0) << "the refused split leaves no pieces";
        Click(dlg, 2);
    });
    ClickPane(1011);
    EXPECT_TRUE(Take() == before);
}

// Button 1018 closes the dialog by itself, so the handler needs no OK or Cancel. The pick state is
// 200 afterwards even though no file was chosen; the range pick, the mode and the caption are what
// must not move.
TEST_F(TextEntry, InsertImageWithoutAChosenFileLeavesThePaneAsItWas)
{
    const int mode = pane->m_iMode;
    WhenDialogOpens(1, [&](CInputDlg& dlg) { Click(dlg, 1018); });
    ClickPane(1011);
    EXPECT_EQ(doc().m_iPickState, 200);
    EXPECT_EQ(doc().m_bRangePick, 0) << "no file was chosen";
    EXPECT_EQ(pane->m_iMode, mode);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成"));
}

// Checks both sides of the limit of 100 records: 101 lines at one per record are refused, 100 are
// accepted. The last case splits ten characters by five. The state code of the accepted line split
// starts with 1 for one line per record, just as 370029 in the edited-merge test starts with 3 for
// three lines.
TEST_F(TextEntry, SimpleMergeCountsRecordsAndSetsTheStateCode)
{
    CString hundred, hundredOne;
    for (int i = 1; i <= 100; ++i)
        hundred += (i > 1 ? "\n" : "") + CString(std::to_string(i));
    hundredOne = hundred + "\n101";
    doc().m_saMergeCells.Add("kept");
    struct Case { CString text; int radio; int count; bool accepted; int state; } cases[] = {
        {hundredOne, 1035, 1, false, 0},
        {hundred, 1035, 1, true, 170029},
        {CString("abcdefghij"), 1036, 5, true, 120059},
    };
    for (const Case& c : cases) {
        prompt.Clear();
        // Reset for every case, so that a refused case shows 0 and an accepted one cannot pass on
        // the code left by the case before it.
        view->m_iStateCode = 0;
        WhenDialogOpens(1, [&](CInputDlg& dlg) {
            PasteText(dlg, ToQString(c.text));
            // The merge check comes first because it picks a split by itself: by lines for a text
            // with breaks, by characters for a single line. A radio button clicked earlier could
            // be overridden by that.
            Click(dlg, 1046);
            Click(dlg, c.radio);
            user::Retype(dlg.Control(1041), QString::number(c.count));
            Click(dlg, 1);
            if (!c.accepted) {
                EXPECT_TRUE(dlg.isVisible());
                EXPECT_EQ(prompt.Last(), QString::fromUtf8("データが 101 あります。\r\n100 以下になるように\r\n元のデータを 100 行以下にして下さい。"));
                Click(dlg, 2);
            }
        });
        ClickPane(1011);
        EXPECT_EQ(view->m_iStateCode, c.state) << c.count;
        EXPECT_EQ(doc().m_iPickState, c.accepted ? 101 : 0) << c.count;
        ASSERT_EQ(doc().m_saMergeCells.GetSize(), 1) << "the merge data stay until the frame is made";
        // Only an accepted text leaves a creation pending. It has to be gone before the next case,
        // whose press of the pane button must open the dialog again.
        if (c.accepted)
            pane->OnBnClickedCreateFrame();   // the second press cancels the pending creation
    }
}

// Each click on the strip chooses a sample and closes the dialog at once, leaving that sample's
// code in the pick state. The positions are given at 96 dpi and converted to 144, so a hit test
// that ignored the resolution would pick another cell. The second part shows that the strip cannot
// be clicked once a split is chosen.
TEST_F(TextEntry, SampleStripClicksAtAFinerScreenAndOnlyWhileShown)
{
    view->m_iScreenDpi = 144;
    view->m_iOptions1 = 11110111;   // the format check starts checked
    AddTextFrame("線のある枠");
    doc().m_bLine = 1;
    // The line is set in the edit buffer first; storing writes it into the selected frame, which
    // is where the framed sample finds a format worth taking over.
    doc().StoreBufferToFrame(doc().m_iCurFrame);
    struct Case { int x96, y96, code; } cases[] = {{130, 30, 302}, {240, 15, 110}};
    for (const Case& c : cases) {
        WhenDialogOpens(1, [&](CInputDlg& dlg) {
            QWidget* strip = dlg.Control(1060);
            ASSERT_TRUE(strip->isVisible());
            EXPECT_EQ(strip->width(), ScaleForDpi(280, 144));
            // Grey around the white cells; the arrow of cell 2 is drawn in its middle column.
            const QImage picture = strip->grab().toImage();
            EXPECT_EQ(picture.pixelColor(1, 1), QColor(233, 233, 228));
            EXPECT_EQ(picture.pixelColor(ScaleForDpi(57, 144), ScaleForDpi(50, 144)), QColor(Qt::white));
            // Any dark pixel in the column is enough. At 144 dpi column 80 becomes 120 and the
            // rows 10 to 50 become 15 to 75, so the test does not depend on the exact shape of the
            // arrow.
            bool arrow = false;
            for (int y = ScaleForDpi(10, 144); y < ScaleForDpi(50, 144); ++y)
                arrow = arrow || qGray(picture.pixel(ScaleForDpi(80, 144), y)) < 100;
            EXPECT_TRUE(arrow);
            // The strip's first cell starts 5 inside it.
            user::Click(strip, QPoint((c.x96 + 5) * 144 / 96, (c.y96 + 5) * 144 / 96));
        });
        ClickPane(1011);
        EXPECT_EQ(doc().m_iPickState, c.code);
        EXPECT_EQ(doc().m_bRangePick, 1);
        // The framed sample takes over the selected frame's format, since that has a line.
        EXPECT_EQ(GetDigits(1, 1, pane->m_iFormatSource), c.code == 110 ? 1 : 0);
        // Cancels the creation the sample started, so the next round opens the dialog afresh;
        // after the last round it is also what clears the format source.
        pane->OnBnClickedCreateFrame();
    }
    EXPECT_EQ(GetDigits(1, 1, pane->m_iFormatSource), 0) << "cancelled creation drops the source";

    // Parked while a split is chosen: a click there is no sample.
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        Click(dlg, 1046);
        EXPECT_FALSE(user::Reachable(dlg.Control(1060), QPoint(10, 10))) << "the strip is out of a user's reach";
        EXPECT_TRUE(dlg.isVisible());
        Click(dlg, 2);
    });
    ClickPane(1011);
}

// The table has two rows of three cells. Each cell becomes a line, and the number of cells per row
// becomes the lines per record, so the merge check, the line split and the count 3 are set without
// further clicks. The question about the last break is answered in advance, since it comes up
// during the paste.
TEST_F(TextEntry, ShiftPasteOfATableMakesASimpleMergeText)
{
    QApplication::clipboard()->setText("a\tb\tc\nd\te\tf\n");
    prompt.Answer(IDYES);   // drop the last line break
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        user::Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(EditText(dlg), QString("a\nb\nc\nd\ne\nf"));
        EXPECT_EQ(dlg.m_nPlaceCount, 3);
        EXPECT_TRUE(dlg.IsChecked(1046));
        EXPECT_TRUE(dlg.IsChecked(1035));
        EXPECT_EQ(qobject_cast<QSpinBox*>(dlg.Control(1041))->value(), 3);
        Click(dlg, 2);
    });
    ClickPane(1011);
    EXPECT_EQ(prompt.Messages().size(), 1);

    // A plain paste drops TABs and asks about half-width quotes.
    QApplication::clipboard()->setText("\"x\"\ty");
    prompt.Answer(IDYES);
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        user::Type("12");
        // Puts the cursor between "1" and "2" to show that the paste goes in at the cursor and not
        // at the end. "xy" lands after "1", which leaves the cursor at 1 + 2 = 3.
        user::Key(Qt::Key_Left);
        Click(dlg, 1004);
        EXPECT_EQ(EditText(dlg), QString("1xy2"));
        EXPECT_EQ(dlg.m_editText->textCursor().position(), 3);
        EXPECT_FALSE(dlg.IsChecked(1046));
        Click(dlg, 2);
    });
    ClickPane(1011);
}

// The emoji lies outside the basic plane and takes two UTF-16 units, so both have to be dropped
// together. The characters around it are kept, the message names the code point, and what remains
// can still be accepted with OK. The input method and the paste are tried separately.
TEST_F(TextEntry, CharactersTheCodePageCannotHoldAreRefused)
{
    QApplication::clipboard()->setText(QString::fromUtf8("p😀q"));
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("あ😀い"));
        QApplication::sendEvent(dlg.m_editText, &commit);
        EXPECT_EQ(EditText(dlg), QString::fromUtf8("あい"));
        EXPECT_TRUE(prompt.Last().contains("U+1F600"));
        // Emptied between the two attempts, or the message from the input method would satisfy the
        // check after the paste.
        prompt.Clear();
        user::Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(EditText(dlg), QString::fromUtf8("あいpq"));
        EXPECT_TRUE(prompt.Last().contains("U+1F600"));
        EXPECT_TRUE(dlg.isVisible());
        Click(dlg, 1);
    });
    ClickPane(1011);
    EXPECT_EQ(ToQString(doc().m_strLastText), QString::fromUtf8("あいpq"));
}

// The decoration holds a start counted from 1, an end one past the last character, and a value.
// "3#5#255" therefore covers う and え, the third and fourth. Typing two characters in front shifts
// it to 5#7. Replacing い and う by one character then leaves only え, now the fifth, so it ends as
// 5#6. However many keys were pressed, OK adds a single undo step.
TEST_F(TextEntry, EditedTextKeepsItsColouredPartInStepAndIsOneUndoStep)
{
    AddTextFrame("あいうえお", "3#5#255");
    const int undo = doc().m_saUndo.GetSize();
    WhenDialogOpens(2, [&](CInputDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("文字編集"));
        EXPECT_FALSE(dlg.Control(1018)->isVisible());
        EXPECT_FALSE(dlg.Control(1019)->isEnabled());
        EXPECT_EQ(qobject_cast<QAbstractButton*>(dlg.Control(1045))->text(), QString::fromUtf8("doraz置換"));
        EXPECT_EQ(dlg.m_editText->textCursor().selectedText(), QString::fromUtf8("あいうえお"));
        // The dialog opens with the whole text selected. Home removes that selection; without it
        // "XY" would replace the text and its coloured part instead of being inserted.
        user::Key(Qt::Key_Home);
        user::Type("XY");
        EXPECT_EQ(dlg.m_strDecoration, CString("5#7#255"));
        // い and う (after XY) replaced by one character: う's colour goes, え's stays.
        user::Key(Qt::Key_Right);
        user::Key(Qt::Key_Right, Qt::ShiftModifier);
        user::Key(Qt::Key_Right, Qt::ShiftModifier);
        user::Type("Z");
        EXPECT_EQ(EditText(dlg), QString::fromUtf8("XYあZえお"));
        EXPECT_EQ(dlg.m_strDecoration, CString("5#6#255"));
        Click(dlg, 1);
    });
    ClickPane(1002);
    EXPECT_EQ(ToQString(doc().m_strText), QString::fromUtf8("XYあZえお"));
    EXPECT_EQ(doc().m_strPartDeco, CString("5#6#255"));
    EXPECT_EQ(ToQString(doc().m_strLastText), QString::fromUtf8("@$%;+&3XYあZえお"));
    ASSERT_EQ(doc().m_saUndo.GetSize(), undo + 1);
    doc().Undo();
    // The checks read the edit buffer, so the frame that Undo restored is loaded into it first.
    doc().LoadFrameToBuffer(doc().m_iCurFrame);
    EXPECT_EQ(ToQString(doc().m_strText), QString::fromUtf8("あいうえお"));
    EXPECT_EQ(doc().m_strPartDeco, CString("3#5#255"));

    // Cancel after a change leaves the frame and the remembered text alone. F2 on the page
    // opens the same dialog.
    const CString last = doc().m_strLastText;
    bool ran = false;
    WhenDialogOpens(2, [&](CInputDlg& dlg) {
        ran = true;
        user::Type("new");
        Click(dlg, 2);
    });
    RECT onPage{};
    const RECT& rc = doc().m_rcFrame;
    // The frame's rectangle is in document units; it is converted to view coordinates so that the
    // click lands in the middle of the frame and does not select something else or nothing.
    doc().DocToClientRect(&onPage, rc.left, rc.top, rc.right, rc.bottom);
    // A click on the selected frame gives the page the focus.
    ASSERT_TRUE(user::Click(view->viewport(), QPoint((onPage.left + onPage.right) / 2, (onPage.top + onPage.bottom) / 2)));
    ASSERT_TRUE(user::HasFocus(view));
    user::Key(Qt::Key_F2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ToQString(doc().m_strText), QString::fromUtf8("あいうえお"));
    EXPECT_EQ(doc().m_strLastText, last);
}

// The merge code belongs to the frame, and OK must bring it back into the view's state code, which
// is set to 0 beforehand to prove it. Only the last line changes, from "d" to "de", and the other
// breaks stay as they were.
TEST_F(TextEntry, EditedSimpleMergeTextKeepsItsLinesPerRecord)
{
    AddTextFrame("a\r\nb\r\nc\r\nd");
    doc().m_iMergeCode = 370029;   // simple merge, three lines per record
    doc().StoreBufferToFrame(doc().m_iCurFrame);
    view->m_iStateCode = 0;
    WhenDialogOpens(2, [&](CInputDlg& dlg) {
        EXPECT_FALSE(dlg.Control(1045)->isVisible()) << "no placement on a merge frame";
        // Moves to the end and drops the initial selection, so that "e" is appended instead of
        // replacing all four lines.
        user::Key(Qt::Key_End, Qt::ControlModifier);
        user::Type("e");
        Click(dlg, 1);
    });
    ClickPane(1002);
    EXPECT_EQ(view->m_iStateCode, 370029);
    EXPECT_EQ(doc().m_strText, CString("a\r\nb\r\nc\r\nde"));
}

// In this mode there is no OK: button 1005 applies a colour to the selection and closes the dialog
// once the selection is acceptable. Refused attempts leave it open, which lets one session try no
// selection, the whole text and finally a part. The two characters い and う are stored as "2#4",
// from the second character up to but not including the fourth.
TEST_F(TextEntry, PartialColourOfASelectionThroughTheColourMode)
{
    ScriptedColor colour;
    AddTextFrame("あいうえお");
    doc().m_crText = RGB(0, 0, 255);
    doc().StoreBufferToFrame(doc().m_iCurFrame);
    const int undo = doc().m_saUndo.GetSize();
    WhenDialogOpens(3, [&](CInputDlg& dlg) {
        EXPECT_FALSE(dlg.Control(1)->isVisible());
        EXPECT_FALSE(dlg.Control(1004)->isEnabled());
        // Enter does nothing; typing is refused with its message.
        user::Key(Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible());
        user::Type("x");
        EXPECT_EQ(EditText(dlg), QString::fromUtf8("あいうえお"));
        EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("文字を変更する場合は")));
        // No selection, and the whole text, are refused.
        Click(dlg, 1005);
        EXPECT_EQ(prompt.Last(), QString::fromUtf8(" 部分飾りを付ける範囲を選択してから実行して下さい。"));
        dlg.m_editText->selectAll();
        Click(dlg, 1005);
        EXPECT_EQ(prompt.Last(), QString::fromUtf8("すべての文字に飾りを付ける場合は、基本の枠飾りから行って下さい。"));
        user::Key(Qt::Key_Home);
        user::Key(Qt::Key_Right);
        user::Key(Qt::Key_Right, Qt::ShiftModifier);
        user::Key(Qt::Key_Right, Qt::ShiftModifier);
        Click(dlg, 1005);
    });
    ClickPane(1004);
    // The colour choice has to start from the frame's own text colour, which was stored into the
    // frame before the dialog opened.
    EXPECT_EQ(colour.m_initial, RGB(0, 0, 255));
    EXPECT_EQ(doc().m_strPartDeco, CString("2#4#255"));
    EXPECT_EQ(doc().m_saUndo.GetSize(), undo + 1);
    doc().Undo();
    doc().LoadFrameToBuffer(doc().m_iCurFrame);
    EXPECT_EQ(doc().m_strPartDeco, CString());
}

} // namespace

namespace {

// Scales position and size separately instead of scaling the right and bottom edges. At 144 dpi
// odd values end in a half, so the two ways can differ by a pixel, and the expected rectangles
// depend on this one.
QRect Scaled96(int x, int y, int w, int h, int dpi)
{
    return QRect(ScaleForDpi(x, dpi), ScaleForDpi(y, dpi), ScaleForDpi(w, dpi), ScaleForDpi(h, dpi));
}

// Walks one dialog through its layouts: plain, split by characters, split by lines and plain
// again, then opens the edit mode with its smaller height. Choosing a split moves OK from 346 down
// to 420 and clears and disables the format check. Taking the split back enables that check
// without restoring its tick.
TEST_F(TextEntry, LayoutFollowsTheModeAndTheSplitChoiceAtAFinerScreen)
{
    view->m_iScreenDpi = 144;
    AddTextFrame("枠");
    view->m_iOptions1 = 11110111;   // the format check starts checked
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        EXPECT_EQ(dlg.height(), ScaleForDpi(500, 144));
        EXPECT_EQ(dlg.Control(1)->geometry(), Scaled96(209, 346, 75, 23, 144));
        EXPECT_EQ(dlg.Control(2)->geometry(), Scaled96(294, 346, 75, 23, 144));
        EXPECT_EQ(dlg.Control(1018)->geometry(), Scaled96(296, 390, 71, 39, 144));
        EXPECT_EQ(dlg.Control(1060)->geometry(), Scaled96(5, 380, 280, 61, 144));
        EXPECT_TRUE(dlg.IsChecked(1068));
        // The right edge 20 left of the page view's, the top 20 below its top.
        const QPoint viewTopLeft = view->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(dlg.x() + dlg.width(), viewTopLeft.x() + view->width() - ScaleForDpi(20, 144));
        EXPECT_EQ(dlg.y(), viewTopLeft.y() + ScaleForDpi(20, 144));
        // Compared with the same call after the split is chosen: the tip of a split radio button
        // is given only while that button is in use.
        EXPECT_TRUE(dlg.OnTtnNeedText(1035).IsEmpty()) << "no split shown yet";

        Click(dlg, 1046);
        EXPECT_FALSE(dlg.Control(1068)->isEnabled());
        EXPECT_FALSE(dlg.IsChecked(1068));
        EXPECT_FALSE(dlg.Control(1045)->isVisible());
        EXPECT_TRUE(dlg.IsChecked(1036)) << "a text of one line splits by characters";
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(1057))->text(), QString("2"));
        EXPECT_EQ(dlg.Control(1057)->geometry(), Scaled96(250, 388, 40, 20, 144));
        EXPECT_EQ(dlg.Control(1)->geometry(), Scaled96(209, 420, 75, 23, 144));
        Click(dlg, 1035);
        EXPECT_EQ(dlg.Control(1057)->geometry(), Scaled96(250, 363, 40, 20, 144));
        EXPECT_EQ(qobject_cast<QLabel*>(dlg.Control(1111))->text(), QString::fromUtf8("分割行数"));
        EXPECT_FALSE(dlg.OnTtnNeedText(1035).IsEmpty());
        EXPECT_EQ(dlg.OnToolHitTest(dlg.Control(1046)->geometry().center()), 1046);

        // Unchecked: back to the plain layout, the format check enabled but not checked.
        Click(dlg, 1046);
        EXPECT_EQ(dlg.Control(1)->geometry(), Scaled96(209, 346, 75, 23, 144));
        EXPECT_TRUE(dlg.Control(1060)->isVisible());
        EXPECT_TRUE(dlg.Control(1068)->isEnabled());
        EXPECT_FALSE(dlg.IsChecked(1068));
        EXPECT_FALSE(dlg.Control(1057)->isVisible());
        Click(dlg, 2);
    });
    ClickPane(1011);
    WhenDialogOpens(2, [&](CInputDlg& dlg) {
        EXPECT_EQ(dlg.height(), ScaleForDpi(425, 144));
        EXPECT_EQ(dlg.Control(1045)->geometry(), Scaled96(26, 345, 114, 15, 144));
        EXPECT_EQ(ToQString(dlg.OnTtnNeedText(1045)),
                  QString::fromUtf8("入力した文字を分割して、クリックした枠の文字と置き換えます"));
        EXPECT_FALSE(dlg.Control(1068)->isVisible());
        Click(dlg, 2);
    });
    ClickPane(1002);
}

// Full-width letters typed into the dialog keep their full width, whatever the dialog's own
// proportional face: "ＴＥＬ" is as wide as three kana and twice as wide as "TEL".
TEST_F(TextEntry, FullWidthLettersShowFullWidth)
{
    const QFont before = QApplication::font();
    QFont ui;
    ui.setFamilies(SubstituteFace(QStringLiteral("MS UI Gothic")));   // the program's dialog face
    ui.setPointSize(9);
    // Has to come before the dialog is opened, so that its controls are built with this face. The
    // old font is put back after the dialog has closed, since the application font would carry
    // over into later tests.
    QApplication::setFont(ui);
    int full = 0, kana = 0, half = 0;
    WhenDialogOpens(1, [&](CInputDlg& dlg) {
        TypeText(dlg.m_editText, QString::fromUtf8("ＴＥＬ"));
        // Measured with the edit's own font while the dialog exists, as that is the font the typed
        // letters are shown in, whatever the application font is.
        const QFontMetrics m(dlg.m_editText->font());
        full = m.horizontalAdvance(dlg.m_editText->toPlainText());
        kana = m.horizontalAdvance(QString::fromUtf8("あいう"));
        half = m.horizontalAdvance(QStringLiteral("TEL"));
        Click(dlg, 2);
    });
    ClickPane(1011);
    QApplication::setFont(before);
    EXPECT_EQ(full, kana);
    // The slack of 2 allows for rounding of the advances: with "TEL" 19 wide, a full-width text of
    // 36 still passes against 38.
    EXPECT_GE(full, 2 * half - 2);
}

} // namespace
