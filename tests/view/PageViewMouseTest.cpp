// The page view's own mouse handling with QTest events: marks on the window picture, cursors,
// a drag ended by Escape or by focus loss, and the selection parked while the view scrolls.
#include "PageViewFixture.h"

#include "platform/gui/VirtualKeys.h"
#include "support/WaitUntil.h"
#include "view/MouseEditMachine.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <QTest>

namespace {

class PageViewMouse : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        doc->m_nFrameLimit = 100;
        frame = AddText(RECT{1000, 1000, 3000, 2000}, "枠");
        view->resize(600, 700);
        view->show();
        ASSERT_TRUE(testwait::WindowExposed(view.get()));
        // Keys reach the page first, as the program's application-wide filter hands them on.
        keys = std::make_unique<KeyFilter>();
        keys->SetHandler([this](int vk, bool shift, bool ctrl) { return view->HandleKeyDown(vk, shift, ctrl); });
        keys->Install();
        Settle();
    }
    void TearDown() override
    {
        keys.reset();
        PageViewFixture::TearDown();
    }
    std::unique_ptr<KeyFilter> keys;
    void Settle()
    {
        QApplication::processEvents();
        view->viewport()->repaint();
    }
    QWidget* Page() const { return view->viewport(); }
    QRgb At(int x, int y) const { return view->Picture().pixel(x, y); }
    // Whether a handle circle is drawn around (x, y).
    bool Marked(int x, int y) const
    {
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                if (std::abs(dx) + std::abs(dy) >= 4 && At(x + dx, y + dy) != qRgb(255, 255, 255))
                    return true;
        return false;
    }
    // The picture as it is equals the picture drawn afresh from the state.
    void ExpectNoStrayMarks()
    {
        Settle();
        const QImage now = view->Picture().copy();
        view->InvalidatePicture();
        view->viewport()->repaint();
        EXPECT_TRUE(now == view->Picture()) << "a mark or outline was left on the picture";
    }

    CHText* frame = nullptr;
};

TEST_F(PageViewMouse, MarksAndCursorsFollowTheSelection)
{
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(At(300, 200), white);
    user::MoveTo(Page(), QPoint(200, 150));
    EXPECT_EQ(Page()->cursor().shape(), Qt::SizeAllCursor);
    user::Click(Page(), QPoint(200, 150));
    Settle();
    ASSERT_EQ(doc->m_iCurFrame, 0);
    EXPECT_NE(Marked(300, 200), false) << "the handle circle at the bottom-right corner";
    user::MoveTo(Page(), QPoint(300, 200));
    EXPECT_EQ(Page()->cursor().shape(), Qt::BitmapCursor) << "the program's own handle cursor";
    ExpectNoStrayMarks();

    user::Click(Page(), QPoint(500, 600));
    Settle();
    EXPECT_EQ(doc->m_iCurFrame, -1);
    EXPECT_EQ(Marked(300, 200), false) << "the marks went with the selection";
    frame->m_bLocked = 1;
    user::MoveTo(Page(), QPoint(200, 150));
    EXPECT_EQ(Page()->cursor().shape(), Qt::ForbiddenCursor);
}

TEST_F(PageViewMouse, EscapeAndFocusLossEndADragWithoutAChange)
{
    user::Click(Page(), QPoint(200, 150));
    for (int way = 0; way < 2; ++way) {
        user::MoveTo(Page(), QPoint(200, 150));
        user::Press(Page(), QPoint(200, 150));
        user::MoveTo(Page(), QPoint(240, 190));
        Settle();
        ASSERT_TRUE(view->m_bDragging);
        if (way == 0)
            user::Key(Qt::Key_Escape);
        else
        {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(view.get(), &out);
        }
        EXPECT_FALSE(view->m_bDragging) << way;
        user::Release(Page(), QPoint(240, 190));
        EXPECT_EQ(frame->m_rcFrame, (RECT{1000, 1000, 3000, 2000})) << way;
        EXPECT_TRUE(doc->m_saUndo.IsEmpty()) << way;
        ExpectNoStrayMarks();
    }
    // The next drag works as ever.
    user::MoveTo(Page(), QPoint(200, 150));
    user::Press(Page(), QPoint(200, 150));
    user::MoveTo(Page(), QPoint(220, 150));
    user::Release(Page(), QPoint(220, 150));
    EXPECT_EQ(frame->m_rcFrame, (RECT{1200, 1000, 3200, 2000}));
    ExpectNoStrayMarks();
}

TEST_F(PageViewMouse, ScrollingParksTheSelectionAndBringsItBack)
{
    doc->m_iScale = 250;   // 400 %: the page is larger than the view
    view->UpdateScrollSizes();
    Settle();
    user::Click(Page(), QPoint(500, 500));
    Settle();
    ASSERT_EQ(doc->m_iCurFrame, 0);
    // What the selection is while the page scrolls, read as the scroll happens: the timer that
    // brings it back may already have run by the time the wheel call returns on a busy machine.
    int curWhileScrolling = 99, parkedWhileScrolling = 99;
    const auto seen = QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, [&] {
        curWhileScrolling = doc->m_iCurFrame;
        parkedWhileScrolling = view->m_iParkedFrame;
    });
    user::Wheel(Page(), QPoint(500, 500), -1);   // one notch down
    QObject::disconnect(seen);
    ASSERT_GT(view->verticalScrollBar()->value(), 0) << "the wheel scrolled the page";
    EXPECT_EQ(curWhileScrolling, -1);
    EXPECT_EQ(parkedWhileScrolling, 0);
    // The selection comes back from a timer once the scrolling has stopped.
    testwait::WaitUntil([&] { return doc->m_iCurFrame == 0; });
    EXPECT_EQ(doc->m_iCurFrame, 0);
    EXPECT_EQ(view->m_iParkedFrame, -1);
    ExpectNoStrayMarks();
}

TEST_F(PageViewMouse, CtrlTabGrabsTheHandleUnderThePointerUntilEscapeOrTheRelease)
{
    user::Click(Page(), QPoint(200, 150));
    ASSERT_EQ(doc->m_iCurFrame, 0);
    // The pointer over the upper left third of the frame: Ctrl+Tab grabs handle 1.
    QCursor::setPos(Page()->mapToGlobal(QPoint(120, 110)));
    if (Page()->mapFromGlobal(QCursor::pos()) != QPoint(120, 110))
        GTEST_SKIP() << "the platform does not move the pointer";
    user::Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(view->m_iHandle, 1);
    EXPECT_TRUE(view->m_bDragging);
    EXPECT_EQ(QWidget::mouseGrabber(), Page()) << "a grab made without a button grabs the mouse";
    EXPECT_EQ(Page()->mapFromGlobal(QCursor::pos()), QPoint(100, 100)) << "the pointer is put on the corner";
    user::MoveTo(Page(), QPoint(80, 90));
    user::Key(Qt::Key_Escape);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "Escape lets the mouse go";
    EXPECT_FALSE(view->m_bDragging);
    EXPECT_EQ(frame->m_rcFrame, (RECT{1000, 1000, 3000, 2000}));
    ExpectNoStrayMarks();

    // Grabbed again with the left button held, and ended by its release: the frame takes the
    // new corner.
    user::Press(Page(), QPoint(120, 110));
    user::Key(Qt::Key_Tab);
    EXPECT_EQ(view->m_iHandle, 1);
    user::MoveTo(Page(), QPoint(80, 90));
    user::Release(Page(), QPoint(80, 90));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(frame->m_rcFrame, (RECT{800, 900, 3000, 2000}));
    EXPECT_EQ(doc->m_saUndo.GetSize(), 1);
    ExpectNoStrayMarks();
}

} // namespace
