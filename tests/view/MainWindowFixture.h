// The real main window (page view and input pane) on the offscreen platform, in the normal
// screen, with helpers that put text frames on the page, select one and press keys where the
// keyboard focus is.
#pragma once

#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/Frames.h"
#include "document/NumericHelpers.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "support/UserCommands.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"
#include "view/DravinelView.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        pane = frame->m_pInputView;
        view = frame->m_pPageView;
        frame->resize(1000, 740);
        QApplication::processEvents();
        pane->m_iMode = 0;   // the start guide closed
        view->setFocus();
    }
    void TearDown() override
    {
        app.m_doc.m_bMergeDirty = 0;
        frame->close();
    }

    CHText* AddText(RECT rc, const char* utf8 = "abc")
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J(utf8);
        f->m_strFontName = J("ＭＳ ゴシック");
        app.m_doc.m_paFrames.Add(f);
        return f;
    }
    CHText* Text(int i) { return static_cast<CHText*>(app.m_doc.m_paFrames[i]); }
    // A merge frame and n loaded records of one item each ("r1", "r2", ...), the first shown.
    void MergeRecords(int n)
    {
        AddText(RECT{100, 100, 1000, 600}, "x")->m_iMergeCode = 11;
        for (int i = 1; i <= n; ++i)
            app.m_doc.m_saMergeCells.Add(CString(("r" + std::to_string(i)).c_str()));
        view->m_bMergeLoaded = 1;
        view->m_nMergeItems = 1;
        view->m_nMergeRecord = 1;
    }
    void Select(int i)
    {
        app.m_doc.m_iCurFrame = i;
        app.m_doc.LoadFrameToBuffer(i);
    }
    CDravinelDoc& doc() { return app.m_doc; }
    // The command's action after its update handler ran, as when its menu opens.
    QAction* Update(unsigned id)
    {
        app.m_router.UpdateAction(id);
        return app.m_router.Action(id);
    }
    // Runs the command as the user's menu would: only while its update handler enables it.
    bool Run(unsigned id)
    {
        if (!Update(id)->isEnabled())
            return false;
        const ::testing::AssertionResult chosen = user::ChooseCommand(frame, app.m_router.Action(id));
        EXPECT_TRUE(chosen) << "command " << id;
        QApplication::processEvents();
        return bool(chosen);
    }
    // Keys go where the focus is, as the user's keys do; the key filter acts there.
    QWidget* KeyTarget() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : static_cast<QWidget*>(view);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { user::Key(key, mods); }
    // The pane given the focus as a user gives it without changing anything: a click into the
    // frame list, on the selected frame's own row or below the rows. False when it cannot.
    bool ClickIntoFrameList()
    {
        auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
        if (!list)
            return false;
        QPoint at(4, list->viewport()->height() - 4);
        if (list->currentRow() >= 0)
            at = list->visualItemRect(list->item(list->currentRow())).center();
        else if (list->indexAt(at).isValid())
            return false;
        return user::Click(list->viewport(), at) && pane->isAncestorOf(QApplication::focusWidget());
    }
    // The page view's point of a page position (document units).
    QPoint PagePoint(int x, int y) const
    {
        return QPoint(MulDivRound(x, 100, app.m_doc.m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound(y, 100, app.m_doc.m_iScale) - view->m_ptScrollOrg.y);
    }
    // The centre of the selected frame (its rectangle in the edit buffer).
    QPoint SelectedCentre() const
    {
        const RECT& rc = app.m_doc.m_rcFrame;
        return PagePoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    // Lets the pane's 10 ms timer (the one that ends a pending move) run three times, however
    // late the machine runs the loop.
    void Ticks() { EXPECT_TRUE(testwait::Ticks(testwait::TimerOf(pane, 10), 3)) << "the pane's timer runs"; }

    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    CDravinelView* view = nullptr;
};
