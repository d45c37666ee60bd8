// The page's keys through the real main window: the arrow-key nudge and its one undo step once
// the pane's timer finishes the move, the end of a continuous change, the guard's refusals and
// the cancel keys, Tab, the frame step display, the hidden commands and key routing from the
// input pane.
#include "paper/Placement.h"
#include "MainWindowFixture.h"

#include "document/FolderPaths.h"
#include "document/FrameRotation.h"
#include "document/PackedDigits.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Profile.h"
#include "resources/CommandIds.h"
#include "support/UserInput.h"
#include "support/UserCommands.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QCursor>
#include <QFile>

#include <deque>

namespace {

// Answers the keypad from a queue and records what it was asked.
class ScriptedPad : public INumberPad {
public:
    ScriptedPad() { SetNumberPad(this); }
    ~ScriptedPad() override { SetNumberPad(nullptr); }
    CString AskNumber(int, const CString& strCaption, const CString& strInitial, int nMin, int nMax,
                      BOOL, BOOL* pbCancelled) override
    {
        if (pbCancelled)
            *pbCancelled = answers.empty();
        asked.push_back(ToQString(strCaption) + "|" + ToQString(strInitial) + "|" + QString::number(nMin)
                        + "-" + QString::number(nMax));
        if (answers.empty())
            return strInitial;
        const CString a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<CString> answers;
    QStringList asked;
};

const char kCreating[] = "枠の作成中なので実行できません。\nEscキーを押すと枠の作成を中断します。";

class PageKeys : public MainWindowFixture {
protected:
    void Run(UINT id) { EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(id))); }
    // A length of view units moved by nSteps tenths of a millimetre on the page's 0.1 mm grid.
    int OnGrid(int v, int nSteps) const { return view->MmToDots(1, placement::Mm10(v, view->m_iScreenDpi) + nSteps); }
    CDravinelDoc& doc = app.m_doc;
};

TEST_F(PageKeys, HeldArrowMovesTheFrameAndTheTimerMakesItOneStep)
{
    AddText({1000, 1000, 3000, 2000});
    AddText({5000, 1000, 7000, 2000});
    Select(0);
    const int unit = view->MmToDots(1, 1);
    ASSERT_GT(unit, 0);

    for (int i = 0; i < 3; ++i)
        user::KeyDown(Qt::Key_Right);
    Ticks();
    // Still held: the move goes on and the next tick tries again.
    EXPECT_EQ(pane->m_bPendingMove, 1);
    EXPECT_GT(doc.m_nRepeatCount, 0);
    user::KeyUp(Qt::Key_Right);
    Ticks();
    EXPECT_EQ(pane->m_bPendingMove, 0);
    EXPECT_EQ(doc.m_nRepeatCount, 0);
    // The keys step the position spin of page 枠操作: 0.1 mm on the page's grid each.
    const int left = OnGrid(1000, 3);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{left, 1000, left + 2000, 2000}));
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{5000, 1000, 7000, 2000}));
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1) << "three nudges, one step";

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1000, 1000, 3000, 2000}));
    EXPECT_EQ(doc.m_saRedo.GetSize(), 1);

    // Shift with an arrow changes the size; Up and Left go the other way.
    user::KeyDown(Qt::Key_Shift);
    user::KeyDown(Qt::Key_Right, Qt::ShiftModifier);
    user::KeyUp(Qt::Key_Right, Qt::ShiftModifier);
    user::KeyUp(Qt::Key_Shift);
    Ticks();
    user::Key(Qt::Key_Up);
    Ticks();
    const int top = OnGrid(1000, -1);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1000, top, 1000 + OnGrid(2000, 1), top + 1000}));
    EXPECT_EQ(doc.m_saRedo.GetSize(), 0) << "a new change drops the redo history";
}

TEST_F(PageKeys, ArrowsMoveAMultiSelectionAsOneStep)
{
    AddText({1000, 1000, 3000, 2000});
    AddText({4000, 1000, 6000, 2000});
    view->m_saSelection.Add("0");
    view->m_saSelection.Add("1");
    view->m_rcSelection = RECT{900, 900, 6100, 2100};
    doc.m_iCurFrame = -1;
    const int unit = view->MmToDots(1, 1);
    for (int i = 0; i < 2; ++i)
        user::KeyDown(Qt::Key_Down);
    user::KeyUp(Qt::Key_Down);
    Ticks();
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1000, 1000 + 2 * unit, 3000, 2000 + 2 * unit}));
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{4000, 1000 + 2 * unit, 6000, 2000 + 2 * unit}));
    EXPECT_EQ(view->m_rcSelection.top, 900 + 2 * unit);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1000, 1000, 3000, 2000}));
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{4000, 1000, 6000, 2000}));
}

TEST_F(PageKeys, OtherKeysHeldWithAnArrowAreConsumedWithoutANudge)
{
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    user::KeyDown(Qt::Key_Left);
    // Neither Delete nor Shift nor a letter does anything while the arrow is down.
    EXPECT_TRUE(view->HandleKeyDown(VK_DELETE, false, false));
    EXPECT_TRUE(view->HandleKeyDown(VK_SHIFT, true, false));
    EXPECT_TRUE(view->HandleKeyDown('A', false, false));
    user::KeyUp(Qt::Key_Left);
    Ticks();
    ASSERT_EQ(doc.m_paFrames.GetSize(), 1);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{OnGrid(1000, -1), 1000, OnGrid(1000, -1) + 2000, 2000}));
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

TEST_F(PageKeys, AfterAContinuousChangeTheNextChangeOfAnotherFrameIsItsOwnStep)
{
    AddText({1000, 1000, 3000, 2000});
    AddText({5000, 1000, 7000, 2000});
    const CHText before0 = *Text(0);
    Select(0);
    // Two steps of a continuous turn, as a drag or a held spin makes them.
    doc.SetFontField(53, FALSE, 100);
    doc.SetFontField(53, FALSE, 200);
    EXPECT_EQ(geometry::FontSpecAngle(Text(0)->m_strFontSpec), 200);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    Ticks();
    EXPECT_EQ(doc.m_nRepeatCount, 0) << "the timer ends the continuous change";

    Select(1);
    doc.SetFrameColor(21, 0x0000FF);
    ASSERT_EQ(Text(1)->m_crText, COLORREF(0x0000FF));
    ASSERT_EQ(doc.m_saUndo.GetSize(), 2) << "the colour change is recorded";

    doc.Undo();
    EXPECT_EQ(Text(1)->m_crText, COLORREF(0));
    doc.Undo();
    EXPECT_EQ(Text(0)->m_strFontSpec, before0.m_strFontSpec);
    EXPECT_EQ(Text(0)->m_rcFrame, before0.m_rcFrame);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 0);
}

TEST_F(PageKeys, LeavingTheApplicationEndsAHeldMove)
{
    AddText({1000, 1000, 3000, 2000});
    AddText({5000, 1000, 7000, 2000});
    Select(0);
    user::KeyDown(Qt::Key_Down);
    Ticks();
    ASSERT_EQ(pane->m_bPendingMove, 1);
    // The key's release happens in another program and never reaches this one.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(pane->m_bPendingMove, 0);
    EXPECT_EQ(doc.m_nRepeatCount, 0);
    EXPECT_FALSE(keystate::IsDown(VK_DOWN));

    Select(1);
    doc.SetFrameColor(21, 0x00FF00);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 2);
}

TEST_F(PageKeys, GuardRefusesWithItsMessageAndEscapeCancelsThePick)
{
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    // Frame creation waits for the page.
    pane->SetButtonCaption(1011, J("キャンセル"));
    pane->m_iMode = 2;
    doc.m_strLastText = "abc";
    Run(ID_FILE_NEW);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8(kCreating));
    EXPECT_EQ(doc.m_paFrames.GetSize(), 1);
    // Delete itself is not a key of the pick.
    EXPECT_FALSE(view->HandleKeyDown(VK_DELETE, false, false));

    Key(Qt::Key_Escape);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成"));
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(doc.m_strLastText, "@$%;+&1abc");
    Key(Qt::Key_Delete);
    EXPECT_EQ(doc.m_paFrames.GetSize(), 0);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);

    // A copy range names itself; its Escape also drops the pending operation.
    prompt.Clear();
    pane->SetButtonCaption(1011, J("キャンセル"));
    pane->m_iMode = 4;
    view->m_iPendingOp = 120000;
    Run(ID_FILE_NEW);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("コピー範囲の指定中なので実行できません。\nEscキーを押すと範囲の指定を中断します。"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(view->m_iPendingOp, 0);
    EXPECT_EQ(pane->m_iMode, 0);

    // A copy destination: its own message, Escape ends it.
    prompt.Clear();
    pane->SetButtonCaption(1010, J("キャンセル"));
    pane->m_iMode = 3;
    Run(ID_FILE_NEW);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("コピー先の指定中なので実行できません。\nEscキーを押すとコピーを中断します。"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(pane->GetButtonCaption(1010), J("コピー"));
    EXPECT_EQ(pane->m_iMode, 0);
}

TEST_F(PageKeys, ClickPlacementRefusesSilentlyAndTheMergeScreenExplainsEscape)
{
    AddText({1000, 1000, 3000, 2000});
    pane->m_iMode = 1201;
    Run(ID_FILE_NEW);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(doc.m_paFrames.GetSize(), 1) << "the new layout was refused";

    pane->m_iMode = 11;
    EXPECT_FALSE(view->HandleKeyDown(VK_ESCAPE, false, false));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("「閉じる」ボタンを押して\n差込設定モードを閉じてから行って下さい。"));
    EXPECT_FALSE(view->IsCommandBlocked(403));
    EXPECT_TRUE(view->IsCommandBlocked(401)) << "no merge data to print";
}

TEST_F(PageKeys, CopyAndDeleteAreEnabledOnlyWithASelectionTheGuardAllows)
{
    QAction action;
    CCmdUI ui(ID_EDIT_DELETE, &action);
    view->OnUpdateEditCopyDelete(&ui);
    EXPECT_FALSE(action.isEnabled());
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    view->OnUpdateEditCopyDelete(&ui);
    EXPECT_TRUE(action.isEnabled());
    pane->SetButtonCaption(1011, J("キャンセル"));
    view->OnUpdateEditCopyDelete(&ui);
    EXPECT_FALSE(action.isEnabled());
    EXPECT_TRUE(prompt.Messages().isEmpty()) << "an update handler's test is silent";
    pane->SetButtonCaption(1011, J("枠作成"));
    // A multi-selection alone is enough; an index past the frame list is no selection.
    doc.m_iCurFrame = 5;
    view->OnUpdateEditCopyDelete(&ui);
    EXPECT_FALSE(action.isEnabled());
    view->m_saSelection.Add("0");
    view->OnUpdateEditCopyDelete(&ui);
    EXPECT_TRUE(action.isEnabled());
}

TEST_F(PageKeys, DeleteTakesTheWholeMultiSelectionAndKeysNeedAFrameOfTheList)
{
    for (int i = 0; i < 4; ++i)
        AddText({1000 * i, 0, 1000 * i + 500, 500});
    Select(3);
    view->m_saSelection.Add("0");
    view->m_saSelection.Add("2");
    Key(Qt::Key_Delete);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
    EXPECT_EQ(Text(0)->m_rcFrame.left, 1000);
    EXPECT_EQ(Text(1)->m_rcFrame.left, 3000);

    // A selected index past the list: the frame keys, Delete and F9 do nothing.
    view->m_saSelection.RemoveAll();
    doc.m_iCurFrame = 7;
    const int steps = doc.m_saUndo.GetSize();
    EXPECT_FALSE(view->HandleKeyDown(VK_DELETE, false, false));
    EXPECT_FALSE(view->HandleKeyDown(VK_F1 + 8, false, false));
    EXPECT_FALSE(view->HandleKeyDown(VK_TAB, false, false));
    EXPECT_EQ(doc.m_saUndo.GetSize(), steps);
    EXPECT_EQ(doc.m_paFrames.GetSize(), 2);
}

TEST_F(PageKeys, CtrlCAndCtrlVCopyAndPasteAtThePointer)
{
    QFile::remove(ToQString(GetFolderPath(3) + "TempCopy.zlt"));
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    // No copy yet: the paste says so, and the next paste is no command paste.
    QCursor::setPos(view->viewport()->mapToGlobal(QPoint(-40, 30)));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("貼り付けるデータがありません"));
    EXPECT_EQ(view->m_nPasteMode, 0);

    Key(Qt::Key_C, Qt::ControlModifier);
    QCursor::setPos(view->viewport()->mapToGlobal(QPoint(60, 50)));
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
    EXPECT_EQ(doc.m_iCurFrame, 1) << "the pasted frame is selected";
    EXPECT_EQ(view->m_nPasteMode, 0);
    // Without Ctrl the letters are not the clipboard's.
    EXPECT_FALSE(view->HandleKeyDown('V', false, false));
    EXPECT_EQ(doc.m_paFrames.GetSize(), 2);
}

TEST_F(PageKeys, F9TogglesTheLockAsAStep)
{
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    Key(Qt::Key_F9);
    EXPECT_EQ(Text(0)->m_bLocked, 1);
    Key(Qt::Key_F9);
    EXPECT_EQ(Text(0)->m_bLocked, 0);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 2);
    doc.Undo();
    EXPECT_EQ(Text(0)->m_bLocked, 1);
}

TEST_F(PageKeys, TabWalksTheFramesOfTheRangeAndStaysAtItsEnds)
{
    for (int i = 0; i < 3; ++i)
        AddText({1000 * i, 0, 1000 * i + 500, 500});
    Select(0);
    Key(Qt::Key_Tab);
    EXPECT_EQ(doc.m_iCurFrame, 1);
    EXPECT_EQ(doc.m_rcFrame.left, 1000) << "the frame is loaded into the edit buffer";
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(doc.m_iCurFrame, 2);
    EXPECT_TRUE(view->HandleKeyDown(VK_TAB, false, false)) << "consumed at the end too";
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(doc.m_iCurFrame, 1);
    EXPECT_EQ(view->m_iHitFrame, 1);
}

TEST_F(PageKeys, TabOnACardSheetSideStaysOnThatSide)
{
    // Six frames: background of side 1 (0), side 1 (1, 2), background of side 2 (3), side 2 (4, 5).
    for (int i = 0; i < 6; ++i)
        AddText({1000 * i, 0, 1000 * i + 500, 500});
    doc.m_iPaperCode = 1001;          // a card sheet
    view->m_nBackFrames = 1;
    view->m_iGroupCounts = 21;        // group 3: 1 frame, group 4: 2 frames
    view->m_iSheetOptions = 20;       // side 2 is being edited
    int first = 0, end = 0;
    view->GetTabRange(&first, &end);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(end, 6);
    Select(4);
    EXPECT_TRUE(view->HandleKeyDown(VK_TAB, false, false));
    EXPECT_TRUE(view->HandleKeyDown(VK_TAB, false, false));
    EXPECT_EQ(doc.m_iCurFrame, 5);
    for (int i = 0; i < 4; ++i)
        view->HandleKeyDown(VK_TAB, true, false);
    EXPECT_EQ(doc.m_iCurFrame, 3);
    view->m_iSheetOptions = 10;       // side 1: from the start to its frames' end
    view->GetTabRange(&first, &end);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 3);
    doc.m_iPaperCode = 9;
}

TEST_F(PageKeys, CtrlTabGrabsTheHandleUnderThePointerAndEscapeOrFocusLossEndsTheGrab)
{
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    view->InvalidatePicture();
    QApplication::processEvents();
    RECT bounds;
    POINT c[4];
    doc.GetFrameBounds(&bounds, TRUE, 0, c, nullptr, nullptr, nullptr, view->m_ptScrollOrg.x,
                       view->m_ptScrollOrg.y);
    const QPoint nearCorner(c[2].x - 2, c[2].y - 2);
    for (int round = 0; round < 2; ++round) {
        user::MoveTo(view->viewport(), nearCorner);
        view->HandleKeyDown(VK_CONTROL, false, true);
        ASSERT_TRUE(view->HandleKeyDown(VK_TAB, false, true));
        ASSERT_EQ(view->m_bDragging, 1) << "the bottom-right handle is taken";
        EXPECT_EQ(view->m_iHandle, 3);
        if (round == 0)
            Key(Qt::Key_Escape);
        else
            view->CancelMouseDrag();   // what focus loss and deactivation run
        EXPECT_EQ(view->m_bDragging, 0);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the grab is released";
        EXPECT_EQ(pane->m_bPendingMove, 0);
    }
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1000, 1000, 3000, 2000}));
    EXPECT_EQ(doc.m_saUndo.GetSize(), 0) << "no half-made step";
}

TEST_F(PageKeys, FrameStepDisplayRunsBetweenTheBackgroundAndTheLastFrame)
{
    for (int i = 0; i < 4; ++i)
        AddText({1000 * i, 0, 1000 * i + 500, 500});
    view->m_nBackFrames = 1;
    Key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("簡易差込モードを開始しました。")));
    EXPECT_EQ(view->m_iPreviewIndex, 10001);
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_PageUp);
    EXPECT_EQ(view->m_iPreviewIndex, 10004);
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_PageDown);
    EXPECT_EQ(view->m_iPreviewIndex, 10001);
    Key(Qt::Key_End);
    EXPECT_EQ(view->m_iPreviewIndex, 0);
    // Off, the keys are not the display's.
    EXPECT_FALSE(view->HandleKeyDown(VK_PRIOR, false, false));
    EXPECT_FALSE(view->HandleKeyDown(VK_HOME, false, false));
}

TEST_F(PageKeys, HiddenLimitCommandsAskTwiceAndStoreOnlyValuesInRange)
{
    ScriptedPad pad;
    pane->m_iMode = 1;   // the start guide lets the letters through
    const int before = doc.m_nFrameLimit;

    prompt.Answer(IDNO);
    Key(Qt::Key_W, Qt::ShiftModifier);
    EXPECT_TRUE(pad.asked.isEmpty()) << "No ends the command";
    EXPECT_EQ(prompt.LastType(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);

    prompt.Clear();
    prompt.Answer(IDYES);
    pad.answers.push_back("150");
    Key(Qt::Key_W, Qt::ShiftModifier);
    ASSERT_EQ(prompt.Messages().size(), 2);
    EXPECT_EQ(prompt.Messages()[1], QString::fromUtf8("枠の制限数を入力して下さい"));
    ASSERT_EQ(pad.asked.size(), 1);
    EXPECT_EQ(pad.asked[0], QString::fromUtf8("枠の制限|%1|100-200").arg(before));
    EXPECT_EQ(doc.m_nFrameLimit, 150);
    EXPECT_EQ(profile::GetInt("seigen", 0), 150);

    prompt.Answer(IDYES);
    pad.answers.push_back("99");
    Key(Qt::Key_W, Qt::ShiftModifier);
    EXPECT_EQ(doc.m_nFrameLimit, 150) << "out of range: nothing changes";

    // The history length lives in digits 1-3 of op_2.
    view->m_iOptions2 = 11111050;
    prompt.Answer(IDYES);
    pad.answers.push_back("0");
    Key(Qt::Key_F, Qt::ShiftModifier);
    EXPECT_EQ(pad.asked.back(), QString::fromUtf8("履歴一覧上限|50|0-100"));
    EXPECT_EQ(view->m_iOptions2, 11111000);
    EXPECT_EQ(profile::GetInt("op_2", 0), 11111000);

    // Refused by the guard (the font list is open): no question, the letter goes on.
    pane->m_iMode = 0;
    pane->m_bFontList = 1;
    prompt.Clear();
    Key(Qt::Key_R, Qt::ShiftModifier);
    ASSERT_EQ(prompt.Messages().size(), 1);
    EXPECT_TRUE(prompt.Last().contains(QString::fromUtf8("フォント一覧画面")));
    pane->m_bFontList = 0;
}

TEST_F(PageKeys, DiagnosticKeyWorksOnlyWithItsSwitchAndActsByTheModifiers)
{
    for (int i = 0; i < 13; ++i)
        AddText({100 * i, 0, 100 * i + 50, 50});
    doc.m_iPaperCode = 9;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    view->m_iShownVersion = 0;
    EXPECT_TRUE(view->HandleKeyDown(VK_F1 + 3, false, true)) << "consumed even when off";
    EXPECT_TRUE(prompt.Messages().isEmpty());

    view->m_iShownVersion = 1;
    Key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(prompt.Last(), QString("9\n\n4961\n7016"));
    view->m_iCropMarkCode = 0;
    Key(Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view->m_iCropMarkCode, 1000);
    Key(Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view->m_iCropMarkCode, 0);
    // The line code's digits 5-6 of the selected frame count round, and the frame keeps what
    // the key set through the repaint that follows and the one after the next key.
    Text(0)->m_iLineCode = 90003;
    Select(0);
    const int stepsBefore = doc.m_saUndo.GetSize();
    Key(Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(Text(0)->m_iLineCode, 3);
    Key(Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(doc.m_iLineCode, 10003);
    EXPECT_EQ(Text(0)->m_iLineCode, 10003);
    EXPECT_EQ(doc.m_saUndo.GetSize(), stepsBefore + 2) << "each press is one undo step";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(0)->m_iLineCode, 3);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(0)->m_iLineCode, 90003);
    // With Alt: the size correction of a borderless registration, which needs one.
    prompt.Clear();
    Key(Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("設定情報が登録されていません"));
    // Alone: frame 12 selected and the format-copy pick started from it.
    for (int i = doc.m_paFrames.GetSize(); i < 13; ++i)
        AddText({100 * i, 0, 100 * i + 50, 50});
    Key(Qt::Key_F4);
    EXPECT_EQ(doc.m_iCurFrame, 12);
    EXPECT_EQ(doc.m_rcFrame.left, 1200);
    EXPECT_EQ(GetDigits(5, 8, view->m_iPendingOp), 3456);
}

TEST_F(PageKeys, CtrlShiftF5DoesNothing)
{
    AddText({1000, 1000, 3000, 2000});
    QGuiApplication::clipboard()->setText("kept");
    Key(Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("kept"));
    // Ctrl+F5 copies the layout as an image.
    Key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(PageKeys, HiddenRedoDropAsksFirst)
{
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    doc.SetFrameLock(TRUE);
    doc.Undo();
    ASSERT_EQ(doc.m_saRedo.GetSize(), 1);
    const auto mods = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    prompt.Answer(IDNO);
    Key(Qt::Key_X, mods);
    EXPECT_EQ(doc.m_saRedo.GetSize(), 1);
    prompt.Answer(IDYES);
    Key(Qt::Key_X, mods);
    EXPECT_EQ(doc.m_saRedo.GetSize(), 0);
    EXPECT_EQ(prompt.Messages().size(), 2);
}

TEST_F(PageKeys, KeysPressedInTheInputPaneReachThePageFirst)
{
    frame->activateWindow();
    ASSERT_TRUE(testwait::WindowActive(frame));
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    doc.SetFrameLock(TRUE);
    // A control of the pane, reached by Tab from the page while no frame is selected (the page
    // passes Tab on then); Tab passes by the pane's focus sink, which lies out of sight.
    auto toPane = [&] {
        doc.m_iCurFrame = -1;
        user::Click(view->viewport(), QPoint(2, 2));
        for (int i = 0; i < 100 && !pane->isAncestorOf(QApplication::focusWidget()); ++i)
            user::Tab();
        return pane->isAncestorOf(QApplication::focusWidget());
    };
    ASSERT_TRUE(toPane()) << user::Describe(QApplication::focusWidget()).toStdString();
    Select(0);
    user::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(0)->m_bLocked, 0) << "Ctrl+Z in the pane undoes";

    // A key the page does not use, such as Tab without a selected frame, moves the focus on.
    ASSERT_TRUE(toPane());
    QWidget* before = QApplication::focusWidget();
    user::Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), before);
}

} // namespace
