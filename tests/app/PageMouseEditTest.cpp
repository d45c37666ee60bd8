// A user's task with the mouse on the real page view: a new frame by a click in creation mode,
// moved, resized and turned, then three frames taken with the rubber band and moved together.
// Undo back to the start saves the file as it was; Redo of everything saves it as edited.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "panel/InputDlgFixture.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "resources/CommandIds.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"
#include "view/DravinelView.h"
#include "support/UserInput.h"
#include "support/UserCommands.h"
#include "support/WaitUntil.h"
#include "support/SavedDocument.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString Folder()
{
    const QString folder = testenv::HomeFolder() + "/mouse/";
    QDir().mkpath(folder);
    return folder;
}

// The starting document: two text frames.
CString WriteStart()
{
    return FromQString(saveddoc::SaveTwoFrames(Folder(), "Start"));
}

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QAction* FindAction(const QList<QAction*>& actions, unsigned id)
{
    for (QAction* a : actions) {
        if (a->menu()) {
            if (QAction* found = FindAction(a->menu()->actions(), id))
                return found;
        } else if (a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

class PageMouseEdit : public ::testing::Test {
protected:
    void Open(const CString& path)
    {
        app = std::make_unique<CDravinelApp>(FALSE);
        ASSERT_TRUE(app->InitInstance({ToQString(path)}));
        frame = app->m_pMainWnd;
        frame->resize(1000, 800);
        frame->show();
        ASSERT_TRUE(testwait::WindowExposed(frame));
        QApplication::processEvents();
        view = frame->m_pPageView;
        doc = &app->m_doc;
        ASSERT_EQ(doc->m_paFrames.GetSize(), 2);
    }
    void TearDown() override
    {
        if (frame)
            frame->close();
        app.reset();
    }

    QWidget* Page() const { return view->viewport(); }
    // A layout point in the page view's client pixels.
    QPoint At(int x, int y) const
    {
        return QPoint(MulDivRound(x, 100, doc->m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound(y, 100, doc->m_iScale) - view->m_ptScrollOrg.y);
    }
    POINT Corner(int nFrame, int k) const
    {
        RECT b;
        POINT c[4];
        doc->GetFrameBounds(&b, TRUE, nFrame, c, nullptr, nullptr, nullptr, view->m_ptScrollOrg.x,
                            view->m_ptScrollOrg.y);
        return c[k];
    }
    void DragOnPage(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        user::MoveTo(Page(), from);
        user::Press(Page(), from, mods);
        user::MoveTo(Page(), (from * 2 + to) / 3);
        user::MoveTo(Page(), (from + to * 2) / 3);
        user::MoveTo(Page(), to);
        user::Release(Page(), to, mods);
        QApplication::processEvents();
    }
    void Command(unsigned id)
    {
        QAction* a = FindAction(frame->menuBar()->actions(), id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(user::ChooseCommand(frame, a));
        QApplication::processEvents();
    }
    QString Save(const char* name)
    {
        view->m_strDocFolder = FromQString(Folder());
        view->m_strDocName = name;
        EXPECT_TRUE(view->SaveDocument(FALSE));
        return Folder() + name + ".zlw";
    }

    // The user's edits, each one undo step.
    void Edit()
    {
        // The pane's create button: the text-entry dialog takes a text and OK, then the pane
        // waits for the frame's place on the page.
        CInputView* pane = frame->m_pInputView;
        view->m_iMessageFlags = 11111110;   // the one-time notice of frame creation seen already
        WhenDialogOpens(1, [](CInputDlg& dlg) {
            user::Type("abc");
            Click(dlg, 1);
        });
        auto* create = qobject_cast<QAbstractButton*>(pane->Control(1011));
        ASSERT_NE(create, nullptr);
        user::Click(create);
        QApplication::processEvents();
        ASSERT_TRUE(doc->m_bRangePick);
        ASSERT_EQ(pane->GetButtonCaption(1011), J("キャンセル"));
        const QPoint click = At(2000, 4000);
        user::Click(Page(), click);
        QApplication::processEvents();
        ASSERT_EQ(doc->m_paFrames.GetSize(), 3);
        ASSERT_EQ(doc->m_iCurFrame, 2);
        EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成")) << "the creation mode ended";
        EXPECT_EQ(doc->m_saUndo.GetSize(), 1);

        // Move it by its body.
        const POINT c0 = Corner(2, 0), c2 = Corner(2, 2);
        const QPoint mid((c0.x + c2.x) / 2, (c0.y + c2.y) / 2);
        DragOnPage(mid, mid + QPoint(30, 20));
        EXPECT_EQ(doc->m_saUndo.GetSize(), 2);
        EXPECT_NE(doc->GetFrameRect(2).left, 2000);

        // Resize it by its bottom-right corner.
        const POINT br = Corner(2, 2);
        const RECT before = doc->GetFrameRect(2);
        DragOnPage(QPoint(br.x, br.y), QPoint(br.x + 25, br.y + 15));
        EXPECT_EQ(doc->m_saUndo.GetSize(), 3);
        EXPECT_GT(doc->GetFrameRect(2).right - doc->GetFrameRect(2).left, before.right - before.left);

        // Turn it with the rotation handle.
        view->ShowRotationHandle(TRUE);
        const POINT pivot = view->CalcFrameHandles();
        DragOnPage(QPoint(pivot.x, pivot.y - 30), QPoint(pivot.x + 30, pivot.y - 30));
        EXPECT_EQ(doc->m_saUndo.GetSize(), 4);
        EXPECT_EQ(doc->GetFrameAngle(2), -450);

        // The three frames in a rubber band, then moved together.
        Command(33027);
        ASSERT_EQ(pane->m_iMode, 6);
        DragOnPage(At(1000, 1000), At(6500, 6500));
        ASSERT_EQ(view->m_saSelection.GetSize(), 3);
        EXPECT_EQ(pane->m_iMode, 0) << "the range mode ended with the band";
        RECT band;
        doc->DocToClientRect(&band, view->m_rcSelection.left, view->m_rcSelection.top,
                             view->m_rcSelection.right, view->m_rcSelection.bottom);
        const QPoint inside(band.left + 3, band.top + 3);
        DragOnPage(inside, inside + QPoint(40, 10));
        EXPECT_EQ(doc->m_saUndo.GetSize(), 5);

        // What the drags drew and erased on the window picture adds up to the page drawn afresh.
        view->viewport()->repaint();
        const QImage shown = view->Picture().copy();
        view->InvalidatePicture();
        view->viewport()->repaint();
        EXPECT_TRUE(shown == view->Picture()) << "a mark or drag outline was left behind";
    }

    ScriptedPrompt prompt;
    std::unique_ptr<CDravinelApp> app;
    CMainFrame* frame = nullptr;
    CDravinelView* view = nullptr;
    CDravinelDoc* doc = nullptr;
};

TEST_F(PageMouseEdit, UndoOfEveryEditSavesTheStartAgainAndRedoTheEditedPage)
{
    const CString start = WriteStart();

    // Saved before the edits, then edited and saved.
    Open(start);
    const QByteArray original = Contents(Save("Before"));
    ASSERT_FALSE(original.isEmpty());
    Edit();
    const QByteArray edited = Contents(Save("Edited"));
    ASSERT_NE(edited, original);
    TearDown();

    // Edited again, every step undone: the start as it was.
    Open(start);
    Edit();
    for (int i = 0; i < 5; ++i)
        Command(ID_EDIT_UNDO);
    EXPECT_TRUE(doc->m_saUndo.IsEmpty());
    EXPECT_EQ(Contents(Save("Undone")), original);
    TearDown();

    // Edited, undone and redone: the edited page.
    Open(start);
    Edit();
    for (int i = 0; i < 5; ++i)
        Command(ID_EDIT_UNDO);
    for (int i = 0; i < 5; ++i)
        Command(ID_EDIT_REDO);
    EXPECT_EQ(doc->m_saRedo.GetSize(), 0);
    EXPECT_EQ(Contents(Save("Redone")), edited);
}

TEST_F(PageMouseEdit, APressOnAnUnselectedFrameSelectsAndDragsItAtOnce)
{
    Open(WriteStart());
    ASSERT_EQ(doc->m_iCurFrame, -1);
    const POINT c0 = Corner(1, 0), c2 = Corner(1, 2);
    const QPoint mid((c0.x + c2.x) / 2, (c0.y + c2.y) / 2);
    const RECT before = doc->GetFrameRect(1);
    DragOnPage(mid, mid + QPoint(25, 30));
    EXPECT_EQ(doc->m_iCurFrame, 1);
    EXPECT_EQ(doc->GetFrameRect(1).left, before.left + MulDivRound(250, doc->m_iScale, 1000));
    EXPECT_EQ(doc->GetFrameRect(1).top, before.top + MulDivRound(300, doc->m_iScale, 1000));
    EXPECT_EQ(doc->m_saUndo.GetSize(), 1);
}

// The rotation handle shown with Ctrl+Tab over the frame's middle stays after a turn, so the
// next press on the knob turns the frame again instead of moving it.
TEST_F(PageMouseEdit, TheRotationHandleStaysShownAfterATurn)
{
    Open(WriteStart());
    const POINT c0 = Corner(0, 0), c2 = Corner(0, 2);
    const QPoint mid((c0.x + c2.x) / 2, (c0.y + c2.y) / 2);
    user::Click(Page(), mid);
    QApplication::processEvents();
    ASSERT_EQ(doc->m_iCurFrame, 0);
    user::Hover(Page(), mid);
    view->setFocus();
    user::Key(Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(GetDigits(5, 5, view->m_iMouseState), 1) << "Ctrl+Tab over the middle shows the handle";

    POINT pivot = view->CalcFrameHandles();
    DragOnPage(QPoint(pivot.x, pivot.y - 30), QPoint(pivot.x + 30, pivot.y - 30));
    EXPECT_EQ(doc->GetFrameAngle(0), -450);
    EXPECT_EQ(GetDigits(5, 5, view->m_iMouseState), 1) << "the handle stays shown";
    EXPECT_EQ(GetDigits(1, 4, view->m_iMouseState), 1) << "for the turned frame";

    pivot = view->CalcFrameHandles();
    DragOnPage(QPoint(pivot.x, pivot.y - 30), QPoint(pivot.x - 30, pivot.y - 30));
    EXPECT_EQ(doc->GetFrameAngle(0), 450) << "the second press on the knob turned the frame again";
    EXPECT_EQ(doc->m_saUndo.GetSize(), 2);

    // The knob, its pointer and the marks on the window picture are those a fresh drawing makes.
    view->viewport()->repaint();
    const QImage shown = view->Picture().copy();
    view->InvalidatePicture();
    view->viewport()->repaint();
    EXPECT_TRUE(shown == view->Picture()) << "a stale knob or outline was left behind";
}

} // namespace

TEST_F(PageMouseEdit, AClickEndsTheRangeModeThatCtrlKeepsForMoreBands)
{
    Open(WriteStart());
    Command(33027);
    ASSERT_EQ(frame->m_pInputView->m_iMode, 6);
    DragOnPage(At(1000, 1000), At(6500, 6500), Qt::ControlModifier);
    EXPECT_EQ(view->m_saSelection.GetSize(), doc->m_paFrames.GetSize());
    EXPECT_EQ(frame->m_pInputView->m_iMode, 6) << "Ctrl keeps the mode for another band";
    // A click takes no frame in this mode: it ends the mode, Ctrl or not, and changes nothing.
    const QPoint empty = At(20, 20);
    DragOnPage(empty, empty, Qt::ControlModifier);
    EXPECT_EQ(frame->m_pInputView->m_iMode, 0);
    EXPECT_TRUE(doc->m_saUndo.IsEmpty());
}
