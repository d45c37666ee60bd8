// What the document asks of the windows, answered by the real main window and its panes.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "panel/InputView.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "resources/CommandIds.h"
#include "support/ScriptedPrompt.h"
#include "support/ActiveWindow.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One running session drives every host call, and later steps rely on what earlier ones left: the
// list rows, the recent files and the shown window. The steps therefore cannot be reordered or run
// singly.
TEST(WindowHost, PaneStateAndControlsFollowTheDocumentsCalls)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    // Taken from the document, so the calls below go the way the document's own calls go, while
    // the checks read the pane, the menu and the title directly.
    IDocumentHost& host = *app.m_doc.GetHost();

    host.SetInputMode(7);
    EXPECT_EQ(frame->m_pInputView->m_iMode, 7);
    EXPECT_EQ(host.GetInputMode(), 7);
    EXPECT_EQ(host.GetButtonCaption(1011), J("枠作成"));

    host.CheckOrientationButtons(2);
    auto* portrait = qobject_cast<QAbstractButton*>(frame->m_pInputView->Control(1005));
    auto* landscape = qobject_cast<QAbstractButton*>(frame->m_pInputView->Control(1006));
    EXPECT_FALSE(portrait->isChecked());
    EXPECT_TRUE(landscape->isChecked());
    // Neither button is checked afterwards, so the call must also clear the landscape button that
    // the value 2 set just before.
    host.CheckOrientationButtons(0);
    EXPECT_FALSE(portrait->isChecked());
    EXPECT_FALSE(landscape->isChecked()) << "an unknown orientation checks neither";

    CStringArray items;
    items.Add(J("1 文字枠"));
    items.Add(J("2 画像"));
    host.SetFrameListItems(items, 40);
    auto* list = qobject_cast<QListWidget*>(frame->m_pInputView->Control(1066));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("2 画像"));
    // One row replaced in place; a row the list does not have asks for a refill.
    EXPECT_TRUE(host.SetFrameListItem(0, J("1 変更")));
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("1 変更"));
    // The list holds rows 0 and 1, so row 2 is refused and the count stays at 2: replacing never
    // appends.
    EXPECT_FALSE(host.SetFrameListItem(2, J("3")));
    EXPECT_EQ(list->count(), 2);
    // Inserting at the row count is allowed and appends, giving three rows. Deleting row 0 then
    // leaves two, so deleting row 2 and inserting at 3 both fall outside the list.
    EXPECT_TRUE(host.InsertFrameListItem(2, J("3 矢印")));
    EXPECT_TRUE(host.DeleteFrameListItem(0));
    EXPECT_FALSE(host.DeleteFrameListItem(2));
    EXPECT_FALSE(host.InsertFrameListItem(3, J("x")));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("2 画像"));
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("3 矢印"));
    host.ClearFrameListBox();
    EXPECT_EQ(list->count(), 0);

    // A recorded document enters the recent-file list, the profile and the File menu.
    host.AddToRecentFileList("/tmp/a/One.zlw");
    // The newest file goes to the front: Two becomes File1 and entry &1, One moves down to &2.
    host.AddToRecentFileList("/tmp/a/Two.zlw");
    EXPECT_EQ(profile::GetString("File1", CString(), "Recent File List"), "/tmp/a/Two.zlw");
    // The File menu opened from the menu bar, as a user opens it.
    frame->show();
    ASSERT_TRUE(testwait::WindowExposed(frame));
    MakeActive(frame);
    QMenuBar* bar = frame->menuBar();
    ASSERT_TRUE(user::Click(bar, bar->actionGeometry(frame->FileMenu()->menuAction()).center()));
    EXPECT_TRUE(frame->FileMenu()->isVisible());
    user::Key(Qt::Key_Escape);
    QStringList entries;
    for (QAction* a : frame->FileMenu()->actions()) {
        // An action without data gives 0 here and so drops out. Only the sixteen recent-file ids
        // are collected, in menu order.
        const UINT id = a->data().toUInt();
        if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + 16)
            entries << a->text();
    }
    EXPECT_EQ(entries.join("|"), QString("&1 Two.zlw|&2 One.zlw"));
    // The first id plus 1 is the second entry, One.zlw.
    EXPECT_TRUE(app.m_router.Action(ID_FILE_MRU_FILE1 + 1)->isEnabled());

    host.SetWindowTitle(J("見本"));
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("見本 - ルポカ"));
    host.CloseMainWindow();
    EXPECT_FALSE(frame->isVisible());
}

} // namespace
