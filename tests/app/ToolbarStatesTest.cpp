// The toolbar follows the document as the user works, without a menu being opened: a frame
// chosen in the frame list enables コピー and 削除, an Undo from the pane's button enables
// やり直す, and a click on the empty page greys コピー and 削除 again.
#include "view/MainWindowFixture.h"

#include "resources/CommandIds.h"
#include "support/ActiveWindow.h"
#include "support/UserInput.h"

#include <QListWidget>
#include <QToolBar>

namespace {

class ToolbarStates : public MainWindowFixture {
protected:
    QToolBar* Bar() { return frame->findChild<QToolBar*>("toolbar128"); }
    QWidget* Button(unsigned id) { return Bar()->widgetForAction(app.m_router.Action(id)); }
    bool Enabled(unsigned id) { return app.m_router.Action(id)->isEnabled(); }
    void PickFromList(int nFrame)
    {
        auto* list = qobject_cast<QListWidget*>(pane->Control(1066));
        QListWidgetItem* item = list->item(list->count() - nFrame - 1);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(user::Click(list->viewport(), list->visualItemRect(item).center()));
        ASSERT_EQ(doc().m_iCurFrame, nFrame);
    }
    // Lets the loop run to idle, as a user's next look at the window does.
    static void Idle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

} // namespace

TEST_F(ToolbarStates, ButtonsFollowSelectionUndoAndDeselection)
{
    AddText({100, 100, 900, 400}, "first");
    doc().FillFrameListBox();
    app.m_router.UpdateAll();
    ASSERT_TRUE(MakeActive(frame));
    ASSERT_FALSE(Enabled(ID_EDIT_COPY));
    ASSERT_FALSE(Enabled(ID_EDIT_DELETE));

    PickFromList(0);
    Idle();
    EXPECT_TRUE(Enabled(ID_EDIT_COPY)) << "a chosen frame can be copied";
    EXPECT_TRUE(Enabled(ID_EDIT_DELETE));
    // コピー and 貼り付け from the toolbar: the pasted frame is a copy of the chosen one.
    ASSERT_TRUE(user::Click(Button(ID_EDIT_COPY)));
    Idle();
    ASSERT_TRUE(user::Click(Button(ID_EDIT_PASTE)));
    Idle();
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2);
    EXPECT_EQ(Text(1)->m_strText, J("first"));

    // Undo from the pane's own button, not the toolbar: やり直す becomes available.
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    ASSERT_TRUE(user::Click(pane->Control(1020)));
    Idle();
    ASSERT_EQ(doc().m_paFrames.GetSize(), 1);
    EXPECT_TRUE(Enabled(ID_EDIT_REDO)) << "after an Undo";
    ASSERT_TRUE(user::Click(Button(ID_EDIT_REDO)));
    Idle();
    EXPECT_EQ(doc().m_paFrames.GetSize(), 2);

    // A click on the empty page below the frames leaves nothing selected.
    QWidget* page = view->viewport();
    ASSERT_TRUE(user::Click(page, QPoint(page->width() - 20, page->height() - 20)));
    Idle();
    ASSERT_EQ(doc().m_iCurFrame, -1);
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_EDIT_DELETE)) << "nothing to delete";
}
