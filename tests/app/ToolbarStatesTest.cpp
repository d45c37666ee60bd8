// The toolbar follows the document as the user works, without a menu being opened: a frame
// chosen in the frame list enables コピー and 削除, an Undo from the pane's button enables
// やり直す, and a click on the empty page greys コピー and 削除 again. A greyed button's picture
// looks greyed.
#include "view/MainWindowFixture.h"

#include "resources/CommandIds.h"
#include "support/ActiveWindow.h"
#include "support/UserInput.h"

#include <QImage>
#include <QListWidget>
#include <QToolBar>

#include <cstdlib>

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
    // How far the button's picture stands out from the toolbar behind it: the summed difference
    // of every pixel from the button's corner.
    long Ink(unsigned id)
    {
        const QImage img = Button(id)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb back = img.pixel(1, 1);
        long ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                ink += std::abs(qRed(p) - qRed(back)) + std::abs(qGreen(p) - qGreen(back)) +
                       std::abs(qBlue(p) - qBlue(back));
            }
        return ink;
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

TEST_F(ToolbarStates, GreyedButtonsLookGreyed)
{
    view->m_iMessageFlags = 0;   // no one-time notices: they are the text-entry dialog's tests
    AddText({100, 100, 900, 400}, "first");
    doc().FillFrameListBox();
    app.m_router.UpdateAll();
    ASSERT_TRUE(MakeActive(frame));
    Idle();
    // Nothing chosen: コピー is greyed; a frame chosen in the list: it is not.
    ASSERT_FALSE(Enabled(ID_EDIT_COPY));
    const long copyGreyed = Ink(ID_EDIT_COPY);
    PickFromList(0);
    Idle();
    ASSERT_TRUE(Enabled(ID_EDIT_COPY));
    const long copyActive = Ink(ID_EDIT_COPY);
    // 貼り付け is greyed while the pane's コピー waits for the place of the copy.
    ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
    const long pasteActive = Ink(ID_EDIT_PASTE);
    ASSERT_TRUE(user::Click(pane->Control(1010)));
    Idle();
    ASSERT_EQ(pane->GetButtonCaption(1010), J("キャンセル"));
    ASSERT_FALSE(Enabled(ID_EDIT_PASTE));
    const long pasteGreyed = Ink(ID_EDIT_PASTE);
    ASSERT_TRUE(user::Click(pane->Control(1010)));   // キャンセル
    Idle();
    ASSERT_TRUE(Enabled(ID_EDIT_PASTE));

    EXPECT_GT(copyActive, 0);
    EXPECT_GT(pasteActive, 0);
    // A greyed picture is a faint one: well under half the active one's ink (Qt's own greying
    // of the theme's pale コピー kept three fifths of it).
    EXPECT_LT(copyGreyed * 20, copyActive * 9) << copyGreyed << " / " << copyActive;
    EXPECT_LT(pasteGreyed * 20, pasteActive * 9) << pasteGreyed << " / " << pasteActive;
}
