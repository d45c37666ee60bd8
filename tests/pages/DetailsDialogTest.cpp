// The details dialog in both modes, run modally and answered through its own controls: the
// double outline of a text frame (live changes, one undo step on OK, the question on Cancel)
// and the magnification that starts the scaling of picked frames.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DocumentFixture.h"
#include "document/PackedDigits.h"
#include "pages/dialogs/Syousai.h"
#include "panel/InputView.h"
#include "platform/core/ColorDialog.h"
#include "platform/core/TextCodec.h"
#include "resources/CommandIds.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"
#include "support/ScriptedColors.h"
#include "support/WaitUntil.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Starts the application with one text frame whose double outline is off, and drives the dialog
// from inside its modal loop. The text is blue and both outline colours are red, so a test can
// tell the suggested starting colour from the stored one.
class DetailsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        view = frame->m_pPageView;
        doc = &app.m_doc;
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(testwait::WindowActive(frame));
        doc->m_rcFrame = RECT{960, 960, 4800, 2880};
        doc->m_strText = J("あいう");
        ASSERT_EQ(doc->CreateFrame(100), 0);
        textFrame = doc->m_paFrames.GetSize() - 1;
        auto* t = Text();
        t->m_crText = RGB(0, 0, 200);
        t->m_crOutline = t->m_crOutline2 = RGB(255, 0, 0);
        t->m_iOutlineCode = 3;
        doc->m_iCurFrame = textFrame;
        // The colours and the outline code were written straight to the frame, so the edit buffer
        // has to be loaded again to agree with it.
        doc->LoadFrameToBuffer(textFrame);
    }
    void TearDown() override { frame->close(); }

    // Looks the frame up by its index on each call, so that no pointer to it is kept across an
    // Undo.
    CHText* Text() const { return static_cast<CHText*>(doc->m_paFrames[textFrame]); }
    QString Dump() const { return DumpFrame(Text()); }

    // Runs the dialog the way the program does and answers it from answer, which must close it.
    void Run(const std::function<void()>& open, const std::function<void(CSyousai*)>& answer)
    {
        // The handler is registered before open() because open() does not return until the dialog
        // closes. A dialog that answer leaves open is reported and closed with done(0), or the
        // test would hang; if no dialog appears at all, answered stays false and the last check
        // fails.
        bool answered = false;
        user::WhenModal([](QWidget* w) { return dynamic_cast<CSyousai*>(w) != nullptr; }, [&](QWidget* w) {
            auto* dlg = dynamic_cast<CSyousai*>(w);
            EXPECT_TRUE(MakeActive(dlg));
            answer(dlg);
            answered = true;
            if (dlg->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dlg->done(0);
            }
        });
        open();
        EXPECT_TRUE(answered);
    }
    void OpenOutline()
    {
        SyousaiContext ctx;
        ctx.pDoc = doc;
        ctx.pState = view;
        ctx.pPageView = view;
        CSyousai dlg(ctx, frame);
        // The mode has to be set before DoModal; 1 is the double outline.
        dlg.m_iMode = 1;
        dlg.DoModal();
    }
    static void Click(CSyousai* dlg, int id)
    {
        EXPECT_TRUE(MakeActive(dlg));
        user::Click(dlg->Control(id), QPoint(3, 3));
    }
    // Picks a list entry by its zero-based row with a real click. The popup is opened first so
    // that the row has a place on the screen to click.
    static void Choose(CSyousai* dlg, int index)
    {
        auto* combo = qobject_cast<QComboBox*>(dlg->Control(1003));
        combo->showPopup();
        auto* list = qobject_cast<QListView*>(combo->view());
        user::Click(list->viewport(), list->visualRect(list->model()->index(index, 0)).center());
    }
    static QString Readout(CSyousai* dlg) { return qobject_cast<QLineEdit*>(dlg->Control(1009))->text(); }

    // Declared before app, so it is constructed first and destroyed last and covers prompts from
    // the application's start to its end.
    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CDravinelView* view = nullptr;
    CDravinelDoc* doc = nullptr;
    int textFrame = -1;
};

TEST_F(DetailsDialog, MagnificationThroughItsCommand)
{
    ScriptedNumberPad pad;
    Run([&] { app.m_router.Execute(ID_SCALE_BY_RATIO); }, [&](CSyousai* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("倍率設定"));
        EXPECT_EQ(Readout(dlg), QString::fromUtf8("100．00"));
        EXPECT_EQ(qobject_cast<QComboBox*>(dlg->Control(1003))->currentText(), QString::fromUtf8("　数値で指定"));
        Click(dlg, 1);
        EXPECT_EQ(prompt.Last(), QString::fromUtf8("100% では変化がありません。\n有効な倍率を指定して下さい。"));
        ASSERT_TRUE(dlg->isVisible()) << "100 % keeps the dialog open";

        // The keypad's 350 lives as 15000 in the up-down with two ten-thousands set apart.
        pad.Answer("350.0");
        Click(dlg, 1009);
        // The ratio is counted in hundredths of a percent: 350.00 is 35000, which is 2 × 10000 +
        // 15000. One click on the arrow adds a single hundredth.
        EXPECT_EQ(dlg->m_iSpinOverflow, 2);
        EXPECT_EQ(qobject_cast<QSpinBox*>(dlg->Control(1024))->value(), 15000);
        EXPECT_EQ(Readout(dlg), QString::fromUtf8("350．00"));
        user::ClickSpinArrow(qobject_cast<QSpinBox*>(dlg->Control(1024)), true);
        EXPECT_EQ(Readout(dlg), QString::fromUtf8("350．01"));
        // A keypad value below the last one updates the read-out too.
        pad.Answer("250.0");
        Click(dlg, 1009);
        EXPECT_EQ(Readout(dlg), QString::fromUtf8("250．00"));
        Choose(dlg, 10);
        EXPECT_EQ(Readout(dlg), QString::fromUtf8("200．00"));
        // The arrows stop at 400 %.
        pad.Answer("400.0");
        Click(dlg, 1009);
        user::ClickSpinArrow(qobject_cast<QSpinBox*>(dlg->Control(1024)), true);
        EXPECT_EQ(Readout(dlg), QString::fromUtf8("400．00"));
        Choose(dlg, 1);
        EXPECT_EQ(Readout(dlg), QString::fromUtf8("70．70"));
        Click(dlg, 1);
    });
    // The ratio is handed over as text in hundredths, 70.70 % as 7070. No frame has been scaled
    // yet, so there is no undo step either.
    EXPECT_EQ(view->m_strCutFreeJob, CString("7070"));
    // The arrangement number stands in the ten-thousands and the frame index below it; index 0
    // would give 50000.
    EXPECT_EQ(view->m_iPendingOp, 5 * 10000 + textFrame) << "arrangement 5 waits for the frames";
    EXPECT_EQ(doc->m_saUndo.GetSize(), 0);

    // Cancel starts nothing.
    view->m_iPendingOp = 0;
    view->m_strCutFreeJob = "";
    Run([&] { app.m_router.Execute(ID_SCALE_BY_RATIO); }, [&](CSyousai* dlg) {
        // A ratio other than 100 % is chosen first, so a Cancel that carried it over would show in
        // the two fields checked below.
        Choose(dlg, 6);
        Click(dlg, 2);
    });
    EXPECT_EQ(view->m_iPendingOp, 0);
    EXPECT_EQ(view->m_strCutFreeJob, CString(""));
}

TEST_F(DetailsDialog, DoubleOutlineIsOneUndoStepOnOk)
{
    const QString before = Dump();
    Run([&] { OpenOutline(); }, [&](CSyousai* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("輪郭線の詳細設定"));
        // A new double outline starts in the text colour.
        EXPECT_EQ(dlg->Control(1001)->palette().color(QPalette::Window), QColor(0, 0, 200));
        EXPECT_FALSE(dlg->Control(1009)->isEnabled());
        Click(dlg, 1022);
        // Digits 4 to 6 of the outline code follow the number shown in field 1009: 10 when the
        // double outline is switched on, 11 after one click on the arrow.
        EXPECT_EQ(GetDigits(4, 6, Text()->m_iOutlineCode), 10) << "shown on the page at once";
        EXPECT_TRUE(dlg->Control(1009)->isEnabled());
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->Control(1009))->text(), QString("10"));
        user::ClickSpinArrow(qobject_cast<QSpinBox*>(dlg->Control(1024)), true);
        EXPECT_EQ(GetDigits(4, 6, Text()->m_iOutlineCode), 11);
        EXPECT_EQ(doc->m_saUndo.GetSize(), 0) << "nothing recorded before OK";
        Click(dlg, 1);
    });
    ASSERT_EQ(doc->m_saUndo.GetSize(), 1);
    // Switching on and stepping the width changed the frame twice while the dialog was open, yet
    // OK leaves one record. The colour has to be in that same record, because the single Undo
    // below must bring back the red second outline as well as the old code.
    const CString step = doc->m_saUndo[0];
    EXPECT_EQ(step.Mid(8, 4), CString("1408"));
    EXPECT_GE(step.Find("\t"), 0) << "the colour is appended to the same step";
    EXPECT_EQ(Text()->m_crOutline2, RGB(0, 0, 200));
    doc->Undo();
    EXPECT_EQ(Dump(), before);
}

// The page behind the dialog is drawn again while it is open (the drawing loads every frame
// into the edit buffer): a new double outline still starts in the text colour.
TEST_F(DetailsDialog, DoubleOutlineKeepsItsStartingColourOverARepaint)
{
    Run([&] { OpenOutline(); }, [&](CSyousai* dlg) {
        // The redraw loads the frame, whose second outline is still red, into the edit buffer. The
        // blue suggestion must not be replaced by it.
        view->UpdatePicture();
        EXPECT_EQ(dlg->Control(1001)->palette().color(QPalette::Window), QColor(0, 0, 200));
        Click(dlg, 1022);
        EXPECT_EQ(Text()->m_crOutline2, RGB(0, 0, 200)) << "the page shows the starting colour";
        Click(dlg, 1);
    });
    EXPECT_EQ(Text()->m_crOutline2, RGB(0, 0, 200));
}

TEST_F(DetailsDialog, ColourSwitchesTheDoubleOutlineOn)
{
    ScriptedColors colors;
    colors.answer = RGB(0, 128, 0);
    Run([&] { OpenOutline(); }, [&](CSyousai* dlg) {
        // The colour button is pressed while the double outline is off. Choosing a colour must
        // tick box 1022 and set the width to 10, as a click on the box does, and OK records it all
        // as one step.
        Click(dlg, 1000);
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(dlg->Control(1022))->isChecked());
        EXPECT_EQ(GetDigits(4, 6, Text()->m_iOutlineCode), 10);
        EXPECT_EQ(dlg->Control(1001)->palette().color(QPalette::Window), QColor(0, 128, 0));
        Click(dlg, 1);
    });
    EXPECT_EQ(Text()->m_crOutline2, RGB(0, 128, 0));
    EXPECT_EQ(doc->m_saUndo.GetSize(), 1);
}

TEST_F(DetailsDialog, CancelAsksOnlyAfterAChange)
{
    const QString before = Dump();
    // No change: no question, nothing recorded, the buffer as the frame.
    Run([&] { OpenOutline(); }, [&](CSyousai* dlg) { Click(dlg, 2); });
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(doc->m_saUndo.GetSize(), 0);
    EXPECT_EQ(doc->m_crOutline2, Text()->m_crOutline2) << "the suggested colour is not left in the buffer";

    // 文字優先, then Cancel and No: the frame as it was.
    prompt.Answer(IDNO);
    Run([&] { OpenOutline(); }, [&](CSyousai* dlg) {
        Click(dlg, 1021);
        // The change is already on the frame before the question is asked, so answering No has to
        // take it back, while Yes has to record a step for a change that is already there.
        EXPECT_EQ(GetDigits(7, 7, Text()->m_iOutlineCode), 1);
        Click(dlg, 2);
    });
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("設定が変更されています。変更を反映しますか。"));
    EXPECT_EQ(doc->m_saUndo.GetSize(), 0);
    EXPECT_EQ(Dump(), before);

    // The same with Yes: kept and recorded.
    prompt.Answer(IDYES);
    Run([&] { OpenOutline(); }, [&](CSyousai* dlg) {
        Click(dlg, 1021);
        Click(dlg, 2);
    });
    EXPECT_EQ(GetDigits(7, 7, Text()->m_iOutlineCode), 1);
    ASSERT_EQ(doc->m_saUndo.GetSize(), 1);
    doc->Undo();
    EXPECT_EQ(Dump(), before);
}

} // namespace
