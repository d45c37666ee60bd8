// The program ended while the user is in the middle of something: a frame dragged with the
// button still down, an arrangement waiting for the frames to be clicked or with its band being
// drawn, a modal dialog open when the program is told to end. The application object then goes
// as main lets it go, without the main window's close sequence; no window may reach into a window
// already half destroyed (the sanitizer build reports any such call), and nothing of the program
// is left behind.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "document/NumericHelpers.h"
#include "panel/InputView.h"
#include "paper/dialogs/Kakudo.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/Commands.h"
#include "resources/CommandIds.h"
#include "support/ScriptedPrompt.h"
#include "support/StartedApp.h"
#include "support/TestEnvironment.h"
#include "support/UserCommands.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"
#include "support/SavedDocument.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Two text frames side by side.
QString WriteDocument()
{
    return saveddoc::SaveTwoFrames(testenv::HomeFolder() + "/busy", "Busy", saveddoc::WorkFiles::Remove);
}

struct Session {
    std::unique_ptr<CDravinelApp> app;
    CMainFrame* frame = nullptr;
    CDravinelView* view = nullptr;
    CDravinelDoc* doc = nullptr;

    QWidget* Page() const { return view->viewport(); }
    // A layout point in the page view's client pixels.
    QPoint At(int x, int y) const
    {
        return QPoint(MulDivRound(x, 100, doc->m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound(y, 100, doc->m_iScale) - view->m_ptScrollOrg.y);
    }
    void Choose(unsigned id) const { EXPECT_TRUE(user::ChooseCommand(frame, app->m_router.Action(id))); }
};

// Brings the running program into its state; false when it did not get there.
using Enter = std::function<::testing::AssertionResult(Session&)>;

struct BusyCase {
    const char* name;
    Enter enter;
};

::testing::AssertionResult DragHeld(Session& s)
{
    // The first frame pressed on its body and moved; the button stays down.
    const QPoint from = s.At(2250, 2000);
    if (!user::Press(s.Page(), from) || !user::MoveTo(s.Page(), from + QPoint(15, 10))
        || !user::MoveTo(s.Page(), from + QPoint(30, 20)))
        return ::testing::AssertionFailure() << "the drag could not be made";
    if (!s.view->m_bDragging)
        return ::testing::AssertionFailure() << "no drag runs";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PickWaiting(Session& s)
{
    // The first frame selected, then 今の枠に揃える / 左: the pane waits for the frames to align.
    if (!user::Click(s.Page(), s.At(2250, 2000)))
        return ::testing::AssertionFailure() << "the frame could not be clicked";
    QApplication::processEvents();
    if (s.doc->m_iCurFrame != 0)
        return ::testing::AssertionFailure() << "the frame was not selected";
    s.Choose(32936);
    QApplication::processEvents();
    if (s.view->m_iPendingOp == 0 || s.frame->m_pInputView->m_iMode != 5)
        return ::testing::AssertionFailure() << "no pick waits";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PickBandHeld(Session& s)
{
    // The same pick, its band pressed on the empty page and drawn; the button stays down.
    if (::testing::AssertionResult waiting = PickWaiting(s); !waiting)
        return waiting;
    const QPoint from = s.At(1000, 3500);
    if (!user::Press(s.Page(), from) || !user::MoveTo(s.Page(), from + QPoint(40, 20))
        || !user::MoveTo(s.Page(), from + QPoint(80, 40)))
        return ::testing::AssertionFailure() << "the band could not be drawn";
    if (s.view->m_iPickDrag != 1)
        return ::testing::AssertionFailure() << "no band runs";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult QuitWithDialogOpen(Session& s)
{
    // The paper setup dialog open when the program is told to end: every event loop ends, the
    // dialog's too, and main lets the application object go.
    bool shown = false;
    user::WhenModal<CKakudo>([&](CKakudo& dlg) {
        shown = dlg.isVisible();
        QCoreApplication::exit(0);
    });
    s.Choose(ID_FILE_PAGE_SETUP);
    if (!shown)
        return ::testing::AssertionFailure() << "the dialog was not open";
    return ::testing::AssertionSuccess();
}

const BusyCase kCases[] = {
    {"DragHeld", DragHeld},
    {"PickWaiting", PickWaiting},
    {"PickBandHeld", PickBandHeld},
    {"QuitWithDialogOpen", QuitWithDialogOpen},
};

class ShutdownWhileBusy : public ::testing::TestWithParam<BusyCase> {
protected:
    void TearDown() override
    {
        // An exit stays in force until the application's own loop has run: run it once, so that
        // the next case's dialogs can open.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        // A button still down is let go over another window.
        if (QApplication::mouseButtons() & Qt::LeftButton) {
            QWidget elsewhere;
            elsewhere.resize(100, 100);
            elsewhere.show();
            if (testwait::WindowExposed(&elsewhere))
                user::Release(&elsewhere, QPoint(50, 50));
        }
    }

    ScriptedPrompt prompt;
};

TEST_P(ShutdownWhileBusy, TheApplicationGoesWithoutAnyWindowReachingAHalfDestroyedOne)
{
    const QString path = WriteDocument();
    Session s;
    s.app = std::make_unique<CDravinelApp>(FALSE);
    ASSERT_TRUE(StartShown(*s.app, {path}));
    s.frame = s.app->m_pMainWnd;
    s.view = s.frame->m_pPageView;
    s.doc = &s.app->m_doc;
    ASSERT_EQ(s.doc->m_paFrames.GetSize(), 2);
    ASSERT_TRUE(GetParam().enter(s));

    const QPointer<CMainFrame> frame(s.frame);
    s.app.reset();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(AfxGetApp(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window of the program was left";
}

INSTANTIATE_TEST_SUITE_P(States, ShutdownWhileBusy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BusyCase>& info) { return info.param.name; });

} // namespace
