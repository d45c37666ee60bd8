// Window fitting, the registered window places and the manuals through their menu commands on
// the real main window, and the place the F11 cycle takes next.
#include "MainWindowFixture.h"

#include "platform/core/Profile.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserCommands.h"

#include <QAction>
#include <QScreen>
#include <QUrl>

namespace {

// Checks first the arithmetic of a window's left edge, then the same behaviour through menu
// commands on a shown window. The pure part passes the largest left position, 400, so the stops
// are 0, 200 and 400; a window between stops goes by quarters, as 120 gives 200 and 320 gives 400.
// The rest share a fixture that runs a command by its number and then compares the outer frame,
// the stored profile strings or the last prompt. Profile values outlast a single command, so each
// test depends on them being emptied again.
TEST(WindowFitCycle, F11GoesLeftCentreRightLeft)
{
    struct Case { int mode, x0; bool fitted; int left; } cases[] = {
        {1, 300, true, 0}, {2, 0, false, 200}, {3, 0, false, 400},
        // Cycling a fitted window: left -> centre -> right -> left.
        {0, 0, true, 200}, {0, 200, true, 400}, {0, 400, true, 0},
        {0, 350, true, 400}, {0, 150, true, 200}, {0, 50, true, 0},
        // Not fitted yet: centre and right keep their place, the rest by quarters.
        {0, 200, false, 200}, {0, 400, false, 400}, {0, 0, false, 0}, {0, 320, false, 400}, {0, 120, false, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWindowLeft(c.mode, c.x0, c.fitted, 400), c.left) << c.mode << " " << c.x0 << " " << c.fitted;
}

class WindowFit : public MainWindowFixture {
protected:
    // The work area is read only after the frame is shown and its events handled, so it belongs to
    // the screen the window is really on.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        QApplication::processEvents();
        work = frame->screen()->availableGeometry();
    }
    // Both places are emptied before the base class tears down, since an empty string is what
    // counts as not registered.
    void TearDown() override
    {
        keystate::Clear();
        profile::WriteString("SaitekiA", CString());
        profile::WriteString("SaitekiB", CString());
        MainWindowFixture::TearDown();
    }
    // The action is refreshed first so that its enabled state is current. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void Run(unsigned id)
    {
        app.m_router.UpdateAction(id);
        ASSERT_TRUE(app.m_router.Action(id)->isEnabled()) << id;
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(id)));
        QApplication::processEvents();
    }
    // Includes the window's borders and title, which setGeometry does not count, so tests compare
    // two readings of this and not the numbers they set.
    QRect Outer() const { return frame->frameGeometry(); }
    QRect work;
};

TEST_F(WindowFit, TheFittedWindowTakesTheFullHeightAtTheLeftOrTheRight)
{
    frame->setGeometry(work.left() + 40, work.top() + 30, 500, 300);
    Run(32963);
    const QRect left = Outer();
    EXPECT_EQ(left.left(), work.left());
    // With a work height of 728 the window starts 8 higher and is 736 tall, so its bottom still
    // meets the work area's: -8 + 736 = 728.
    EXPECT_EQ(left.top(), work.height() == 728 ? work.top() - 8 : work.top());
    EXPECT_EQ(left.height(), work.height() == 728 ? 736 : work.height());
    EXPECT_LE(left.width(), work.width());
    Run(32965);
    // Left plus width is used because QRect::right() is one pixel less. In a work area 1000 wide
    // from 0, a window of 600 starts at 400.
    EXPECT_EQ(Outer().left(), work.left() + work.width() - left.width());
    EXPECT_EQ(Outer().width(), left.width());
    // 縦を最大 keeps the left edge and the width.
    frame->setGeometry(work.left() + 20, work.top() + 50, 420, 200);
    const QRect before = Outer();
    Run(32966);
    EXPECT_EQ(Outer().left(), before.left());
    EXPECT_EQ(Outer().width(), before.width());
    EXPECT_EQ(Outer().height(), left.height());
}

TEST_F(WindowFit, ARegisteredPlaceIsRecalledExactly)
{
    ScriptedNumberPad pad;
    pad.Answer("2");
    frame->setGeometry(work.left() + 33, work.top() + 44, 555, 411);
    const QRect stored = Outer();
    Run(32995);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("現在の位置・サイズを登録しました。"));
    // The stored form is x@y@width@height of the outer frame; the answer 2 selects SaitekiB, which
    // 32994 recalls.
    EXPECT_EQ(ToQString(profile::GetString("SaitekiB")),
              QString("%1@%2@%3@%4").arg(stored.x()).arg(stored.y()).arg(stored.width()).arg(stored.height()));
    Run(32963);
    // The window must have moved away first, or the recall would pass without doing anything.
    ASSERT_NE(Outer(), stored);
    Run(32994);
    EXPECT_EQ(Outer(), stored);

    // Cancelled on the keypad: nothing registered.
    Run(32995);
    EXPECT_TRUE(profile::GetString("SaitekiA").IsEmpty());
}

TEST_F(WindowFit, MissingOrDamagedPlacesAreRefusedAndAPlaceOffTheScreensIsHeldOnIt)
{
    frame->setGeometry(work.left() + 10, work.top() + 10, 400, 300);
    const QRect before = Outer();
    // In order: nothing stored, a field short, a width of zero, and an x that is no number. Each
    // must leave the window where it was.
    struct Case { const char* value; const char* message; } cases[] = {
        {"", "位置・サイズは登録されていません。\n「今の位置サイズを登録」\nで登録してください。"},
        {"1@2@3", "登録データが不正です。\nもう一度、登録し直してください。"},
        {"1@2@0@5", "登録データが不正です。\nもう一度、登録し直してください。"},
        {"a@2@300@200", "登録データが不正です。\nもう一度、登録し直してください。"},
    };
    for (const Case& c : cases) {
        profile::WriteString("SaitekiA", c.value);
        Run(32993);
        EXPECT_EQ(prompt.Last(), QString::fromUtf8(c.message)) << c.value;
        EXPECT_EQ(Outer(), before) << c.value;
    }
    // The size is the window's own, so only the position has to change to bring it back onto the
    // screen.
    const CString far = FromQString(QString("50000@40000@%1@%2").arg(before.width()).arg(before.height()));
    profile::WriteString("SaitekiA", far);
    Run(32993);
    EXPECT_TRUE(work.contains(Outer())) << "held to the screen";
    EXPECT_EQ(Outer().size(), before.size());
}

TEST_F(WindowFit, ManualsOpenThroughTheDesktopOrSayWhyNot)
{
    QList<QUrl> opened;
    // Stands in for the desktop: it records the address and reports success, so no browser starts.
    view->m_fnOpenUrl = [&](const QUrl& url) { opened << url; return true; };
    // Files that the program folder does not hold: the message names the file.
    const QString missing = QString::fromUtf8("\nこのファイルがありません。");
    Run(33066);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("説明のファイルを表示できません。\n") + view->ShippedPagePath("sinki_touroku.pdf")
                                 + missing);
    EXPECT_TRUE(opened.isEmpty());
    // Online pages: no address set, then one.
    profile::WriteString("VideoURL", CString());
    // With no address set, the command falls back to the shipped page, and the message names that
    // path.
    Run(33025);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ビデオマニュアルの目次を表示できません。\n") + view->ShippedPagePath("manual.htm")
                                 + missing);
    profile::WriteString("VideoURL", "https://example.org/video/");
    Run(33025);
    // Exactly one entry also shows that the two earlier runs opened nothing, and it guards the
    // index below.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://example.org/video/"));
    // A failed open shows the message too, with the address tried.
    view->m_fnOpenUrl = [](const QUrl&) { return false; };
    prompt.Clear();
    Run(33025);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ビデオマニュアルの目次を表示できません。\nhttps://example.org/video/\n"
                                               "インターネットに接続できるか、ブラウザの設定を確認してください。"));
    // TearDown empties only the two places, so this value is reset here.
    profile::WriteString("VideoURL", CString());
}

TEST_F(WindowFit, UndoIsGreyWithNothingToUndo)
{
    // The actions are refreshed directly because Run requires an enabled one.
    app.m_router.UpdateAction(ID_EDIT_UNDO);
    EXPECT_FALSE(app.m_router.Action(ID_EDIT_UNDO)->isEnabled());
    app.m_router.UpdateAction(ID_EDIT_REDO);
    EXPECT_FALSE(app.m_router.Action(ID_EDIT_REDO)->isEnabled());
}

} // namespace
