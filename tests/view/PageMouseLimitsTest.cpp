// Mouse editing on the real page view where the input pane and the property pages take part: an
// arrow box dragged while frames may leave the layout range stays within its arrow geometry's
// head limits, and a Ctrl press on a text frame with the font list open gives it the list's face.
#include "PageCommandFixture.h"

#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

namespace {

class PageMouseLimits : public PageCommandFixture {
protected:
    void SetUp() override
    {
        PageCommandFixture::SetUp();
        frame->activateWindow();
        ASSERT_TRUE(testwait::WindowActive(frame));
    }
    QWidget* Page() const { return view->viewport(); }
    QPoint At(int x, int y) const
    {
        return QPoint(MulDivRound(x, 100, app.m_doc.m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound(y, 100, app.m_doc.m_iScale) - view->m_ptScrollOrg.y);
    }
    // Press, steps of a few pixels towards the end, release.
    void DragInSteps(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        user::MoveTo(Page(), from);
        user::Press(Page(), from, mods);
        const int n = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) / 4 + 1;
        for (int k = 1; k <= n; ++k)
            user::MoveTo(Page(), from + (to - from) * k / n);
        user::Release(Page(), to, mods);
        QApplication::processEvents();
    }
    // The arrow's outline in client pixels.
    QRect ArrowOutline(int i)
    {
        POINT poly[7];
        doc().GetArrowPolygon(poly, 0, i);
        QRect r;
        for (const POINT& p : poly)
            r |= QRect(At(p.x, p.y), QSize(1, 1));
        return r;
    }
};

TEST_F(PageMouseLimits, AnArrowLeavingTheRangeStopsAtItsHeadLimits)
{
    view->m_iOptions1 = SetDigits(view->m_iOptions1, 1, 2, 2);   // frames may leave the range
    CHArrowBox* a = AddArrow(POINT{3500, 3000}, 2000, 1000);
    Select(0);
    view->InvalidatePicture();
    QApplication::processEvents();
    // The limits the frame operation page gives, in layout units, as client pixels.
    RECT box{};
    int left = 0, right = 0, top = 0, bottom = 0;
    doc().GetHost()->GetArrowGeometryText(&box, 2, &left, &right, nullptr, 0, TRUE, FALSE);
    doc().GetHost()->GetArrowGeometryText(&box, 3, &top, &bottom, nullptr, 0, TRUE, FALSE);
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    const QPoint lim = At(left, top);
    const QPoint body = At(3500, 4200);

    // Far to the left and up: the outline stops at the limits, one step short at most.
    DragInSteps(body, body + QPoint(-2000, -2000));
    const QRect moved = ArrowOutline(0);
    EXPECT_GE(moved.left(), lim.x());
    EXPECT_LT(moved.left(), lim.x() + 6);
    EXPECT_GE(moved.top(), lim.y());
    EXPECT_LT(moved.top(), lim.y() + 6);
    ASSERT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(a->m_ptAnchor.x, 3500);
    EXPECT_EQ(a->m_ptAnchor.y, 3000);
}

TEST_F(PageMouseLimits, CtrlOnATextFrameWithTheFontListOpenTakesTheListsFace)
{
    AddText({1000, 1000, 3000, 2000}, "源")->m_strFontName = J("ＭＳ ゴシック");
    AddText({1000, 3000, 3000, 4000}, "先")->m_strFontName = J("ＭＳ 明朝");
    Select(0);
    pane->OpenFontList();
    QApplication::processEvents();
    ASSERT_TRUE(pane->m_bFontList);
    ASSERT_EQ(ToQString(pane->ShownFontName()), QString::fromUtf8("ＭＳ ゴシック"));
    view->InvalidatePicture();
    QApplication::processEvents();

    // A plain press only selects.
    const QPoint second = At(2000, 3500);
    user::MoveTo(Page(), second);
    user::Click(Page(), second);
    QApplication::processEvents();
    EXPECT_EQ(doc().m_iCurFrame, 1);
    EXPECT_EQ(ToQString(Text(1)->m_strFontName), QString::fromUtf8("ＭＳ 明朝"));
    EXPECT_EQ(doc().m_saUndo.GetSize(), 0);

    // With Ctrl the frame pressed takes the face the list shows, in one undo step.
    Select(0);
    pane->RefreshDisplays(0);
    ASSERT_EQ(ToQString(pane->ShownFontName()), QString::fromUtf8("ＭＳ ゴシック"));
    user::MoveTo(Page(), second);
    user::Click(Page(), second, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(doc().m_iCurFrame, 1);
    EXPECT_EQ(ToQString(Text(1)->m_strFontName), QString::fromUtf8("ＭＳ ゴシック"));
    EXPECT_EQ(ToQString(Text(0)->m_strFontName), QString::fromUtf8("ＭＳ ゴシック"));
    ASSERT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(ToQString(Text(1)->m_strFontName), QString::fromUtf8("ＭＳ 明朝"));
}

} // namespace
