// The angle dial follows the page's whole repaints: the selected frame's display angle after a
// change, and the dial brought back to 0 when a multi-selection is deleted from the menu.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "resources/CommandIds.h"
#include "support/ScriptedPrompt.h"
#include "links/AngleDial.h"
#include "view/DravinelView.h"
#include "support/UserCommands.h"

#include <QAction>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Dial : IAngleDial {
    void DrawAngleDial(int nAngle) override { shown.push_back(nAngle); }
    std::vector<int> shown;
};

class AngleDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({}));
        view = app.m_pMainWnd->m_pPageView;
        view->SetAngleDial(&dial);
        auto* text = new CHText;
        text->m_rcFrame = {100, 100, 400, 200};
        text->m_strText = J("角度");
        text->m_strFontName = J("ＭＳ ゴシック");
        text->m_strFontSpec = "0@0@300@0@400@0@0@0@128@0@0@0@0";
        auto* image = new CHImage;
        image->m_rcFrame = {500, 100, 700, 300};
        image->m_iAngle = 3650;
        auto* arrow = new CHArrowBox;
        arrow->m_rcFrame = {100, 500, 300, 600};
        arrow->m_iLength = 200;
        arrow->m_iWidth = 100;
        arrow->m_iAngle = 900;
        for (CHBase* f : std::vector<CHBase*>{text, image, arrow})
            app.m_doc.m_paFrames.Add(f);
        app.m_doc.FillFrameListBox();
    }
    void TearDown() override { view->SetAngleDial(nullptr); }

    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CDravinelView* view = nullptr;
    Dial dial;
};

TEST_F(AngleDisplay, DialShowsTheSelectedFramesAngleAsTheUserReadsIt)
{
    const struct {
        int frame;
        int expected;
    } cases[] = {
        {0, -300},   // text: the negated rotation of its font
        {1, -50},    // image: negated, within one turn
        {2, 2700},   // arrow box: counted the other way round
        {-1, 0},     // nothing selected
    };
    for (const auto& c : cases) {
        if (c.frame >= 0)
            app.m_doc.LoadFrameToBuffer(c.frame);
        app.m_doc.m_iCurFrame = c.frame;
        dial.shown.clear();
        app.m_doc.GetHost()->UpdateAngleDisplay();
        ASSERT_EQ(dial.shown.size(), 1u) << c.frame;
        EXPECT_EQ(dial.shown[0], c.expected) << c.frame;
    }
}

TEST_F(AngleDisplay, DeletingAMultiSelectionFromTheMenuRefreshesTheDial)
{
    app.m_doc.LoadFrameToBuffer(1);
    view->m_saSelection.Add("1");
    view->m_saSelection.Add("2");
    view->m_rcSelection = {90, 90, 710, 610};
    dial.shown.clear();
    // The menu's update handlers run before it shows, as when the user opens 編集.
    app.m_router.UpdateAll();
    EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_EDIT_DELETE)));
    EXPECT_EQ(app.m_doc.m_paFrames.GetSize(), 1);
    ASSERT_FALSE(dial.shown.empty()) << "the page repainted without the dial";
    EXPECT_EQ(dial.shown.back(), 0) << "no frame is selected after the deletion";

    // Undo brings both back and repaints the same way.
    dial.shown.clear();
    EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_EDIT_UNDO)));
    EXPECT_EQ(app.m_doc.m_paFrames.GetSize(), 3);
    EXPECT_FALSE(dial.shown.empty());
}

} // namespace
