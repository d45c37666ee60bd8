// The property page refresh through the page view's link to the pages, and the arrow-key nudge
// through the spins of page 枠操作.
#include "MainWindowFixture.h"

#include "links/PropertyPageLink.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QRadioButton>
#include <QCheckBox>

#include <map>

namespace {

// Pages with real radio and check controls in a window of their own, and a record of the calls.
class FakePages : public IPropertyPages {
public:
    FakePages()
    {
        window.setWindowTitle(QStringLiteral("pages"));
        // The window must not take the activation from the main window, where the tests send their
        // keys.
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        for (int id : {1005, 1006, 1007})
            Add(0, id, new QRadioButton);
        for (int id : {1033, 1034, 1035, 1007, 1008, 1009, 1017, 1018, 1019, 1040, 1041, 1043})
            Add(1, id, new QRadioButton);
        Add(0, 1068, new QCheckBox);
        Add(2, 1021, new QCheckBox);
    }
    // Shows the controls so that a test can click them.
    void Show()
    {
        // Each control has a row of 22 pixels: 17 controls give 22 x 17 + 20 = 394, so none lies
        // outside the window and out of a click's reach.
        window.resize(300, 22 * int(controls.size()) + 20);
        window.show();
        QApplication::processEvents();
    }
    int GetActiveIndex() const override { return active; }
    void SetActivePage(int nPage) override
    {
        // A page outside 0 to 2 is recorded but leaves the active page as it was.
        if (nPage >= 0 && nPage <= 2)
            active = nPage;
        calls << QString("SetActivePage(%1)").arg(nPage);
    }
    QWidget* GetPageControl(int nPage, int nId) const override
    {
        // Page and id together form the key, because id 1007 exists on two pages: 1007 for page 0
        // and 11007 for page 1. This holds while ids stay below 10000.
        auto it = controls.find(nPage * 10000 + nId);
        return it == controls.end() ? nullptr : it->second;
    }
    // This and the other recording methods change no control. They append to one list, so a test
    // can check the order of the calls as well as their arguments.
    void RefreshFromFrame(int nPage, int nFrame) override { calls << QString("Refresh(%1,%2)").arg(nPage).arg(nFrame); }
    void UpdateControlStates(int nPage) override { calls << QString("States(%1)").arg(nPage); }
    void SetExtentRadios(int nGroup, int nCode) override { calls << QString("Extent(%1,%2)").arg(nGroup).arg(nCode); }
    void RepaintSwatches(int nPage) override { calls << QString("Swatches(%1)").arg(nPage); }
    void LayoutForFrameType(int nFrame) override { calls << QString("Layout(%1)").arg(nFrame); }
    QWidget* GetPage(int) const override { return nullptr; }
    void DrawAngleDial(int nAngle) override { calls << QString("Dial(%1)").arg(nAngle); }
    void ExecutePlacement(int nCode) override { calls << QString("Place(%1)").arg(nCode); }
    BOOL GetSpinPos(int nId, int* pPos) const override
    {
        // A spin that a test has not set up reports FALSE and leaves *pPos untouched.
        auto it = spins.find(nId);
        if (it == spins.end())
            return FALSE;
        *pPos = it->second;
        return TRUE;
    }
    void SetSpinPos(int nId, int nPos) override
    {
        // Stored as well as recorded, so the next GetSpinPos starts from the new value.
        spins[nId] = nPos;
        calls << QString("Spin(%1,%2)").arg(nId).arg(nPos);
    }
    bool Checked(int nPage, int nId) const
    {
        // Only for ids the constructor added, as the control is used without a null check.
        return static_cast<QAbstractButton*>(GetPageControl(nPage, nId))->isChecked();
    }

    int active = 0;
    QStringList calls;
    std::map<int, int> spins;
    std::map<int, QWidget*> controls;
    QWidget window;   // owns the controls

private:
    void Add(int nPage, int nId, QAbstractButton* b)
    {
        b->setParent(&window);
        b->setText(QStringLiteral("%1/%2").arg(nPage).arg(nId));
        // The row comes from the number of controls added so far, so it is worked out before this
        // one enters the map: y is 10, then 32, then 54.
        b->setGeometry(10, 10 + 22 * int(controls.size()), 200, 20);
        // Radios with one parent are exclusive by default. Here several groups share the window,
        // so checking one would clear the others and hide what the refresh itself did.
        b->setAutoExclusive(false);
        controls[nPage * 10000 + nId] = b;
    }
};

class PropertyRefresh : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        view->SetPropertyPages(&pages);
    }
    void TearDown() override
    {
        // The link is cut while pages still exists; the view belongs to the base fixture and
        // outlives this class's members.
        view->SetPropertyPages(nullptr);
        MainWindowFixture::TearDown();
    }
    FakePages pages;
    // Hides the fixture's doc() function, so the tests here write doc without the call.
    CDravinelDoc& doc = app.m_doc;
};

TEST_F(PropertyRefresh, TextBasicsShowsTheWritingDirectionAndIsFilledFromTheFrame)
{
    AddText({0, 0, 1000, 1000})->m_iTextLayout = 12;   // digit 1: vertical
    Select(0);
    const int draws = view->m_nDrawCount;
    view->RefreshPropertyPage();
    // Exactly one redraw for each refresh.
    EXPECT_EQ(view->m_nDrawCount, draws + 1);
    EXPECT_FALSE(pages.Checked(0, 1005));
    EXPECT_FALSE(pages.Checked(0, 1006));
    EXPECT_TRUE(pages.Checked(0, 1007));
    EXPECT_EQ(pages.calls, QStringList({"Refresh(0,0)", "States(0)"}));

    // The right radio already checked: the radios are not touched (a stray check stays).
    pages.Show();
    // Puts a second check beside the one on 1007, a state only possible with the exclusivity
    // turned off. A refresh that rewrote the radios would clear it.
    ASSERT_TRUE(user::ClickBox(static_cast<QAbstractButton*>(pages.GetPageControl(0, 1005))));
    view->RefreshPropertyPage();
    EXPECT_TRUE(pages.Checked(0, 1005));
    EXPECT_TRUE(pages.Checked(0, 1007));
}

TEST_F(PropertyRefresh, DecorationRadiosFollowTheirFields)
{
    CHText* t = AddText({0, 0, 1000, 1000});
    t->m_iBackExtent = 2;
    t->m_iUnderlineExtent = 11;
    t->m_iStrikeoutStyle = 0;
    t->m_iBoxExtent = 1;
    Select(0);
    pages.active = 1;
    pages.Show();
    // A starting state that is half wrong: 1033 and 1007 have to give way to 1035 and 1008, while
    // 1017 and 1041 already agree with the fields and must stay.
    for (int id : {1033, 1007, 1017, 1041})
        ASSERT_TRUE(user::ClickBox(static_cast<QAbstractButton*>(pages.GetPageControl(1, id))));
    view->RefreshPropertyPage();
    // Lists all twelve radios of the page, so an old check left standing fails just as a missing
    // one does.
    const std::pair<int, bool> want[] = {
        {1033, false}, {1034, false}, {1035, true}, {1007, false}, {1008, true}, {1009, false},
        {1017, true}, {1018, false}, {1019, false}, {1040, false}, {1041, true}, {1043, false}};
    for (const auto& w : want)
        EXPECT_EQ(pages.Checked(1, w.first), w.second) << w.first;
    EXPECT_EQ(pages.calls, QStringList({"Extent(24,0)", "Refresh(1,0)", "States(1)"}));
}

TEST_F(PropertyRefresh, FrameLookShowsTheLayoutRangeForAMultiSelectionOrTheRangeFlagForNone)
{
    AddText({0, 0, 1000, 1000});
    AddText({2000, 0, 3000, 1000});
    pages.active = 2;
    view->m_saSelection.Add("0");
    view->m_saSelection.Add("1");
    view->RefreshPropertyPage();
    // Frame -1 stands for the selection as a whole, and no Layout call is made as there is no
    // single frame to lay the page out for.
    EXPECT_EQ(pages.calls, QStringList({"Refresh(2,-1)", "States(2)"}));

    pages.calls.clear();
    view->m_saSelection.RemoveAll();
    doc.m_iCurFrame = -1;
    doc.m_bNoLayoutRange = 1;
    view->RefreshPropertyPage();
    EXPECT_TRUE(pages.Checked(2, 1021));
    // With no frame there is nothing to fill the page from, so no Refresh is recorded; only the
    // check box and the control states are set.
    EXPECT_EQ(pages.calls, QStringList({"States(2)"}));

    // A selected index past the list counts as none.
    doc.m_iCurFrame = 9;
    // The flag is turned round so that the box has to change: it was checked above, and an index
    // of 9 with two frames must still reach the branch that clears it.
    doc.m_bNoLayoutRange = 0;
    view->RefreshPropertyPage();
    EXPECT_FALSE(pages.Checked(2, 1021));

    pages.calls.clear();
    Select(1);
    view->RefreshPropertyPage();
    EXPECT_EQ(pages.calls, QStringList({"Refresh(2,1)", "Layout(1)", "States(2)"}));
}

TEST_F(PropertyRefresh, NothingAtAllWhileTheFrameLookPageRefreshesItself)
{
    AddText({0, 0, 1000, 1000});
    Select(0);
    // A marker that any update of the pane's displays would overwrite.
    pane->m_strUndoCount = "stale";
    doc.m_bNoPageRefresh = 1;
    view->RefreshPropertyPage();
    EXPECT_TRUE(pages.calls.isEmpty());
    EXPECT_EQ(pane->m_strUndoCount, "stale") << "not even the pane's displays";
    doc.m_bNoPageRefresh = 0;
    view->RefreshPropertyPage();
    // The same call with the flag down does replace the marker, which shows that the flag alone
    // held it back.
    EXPECT_EQ(pane->m_strUndoCount, "0");
}

TEST_F(PropertyRefresh, ArrowKeysStepThePositionAndShiftTheSizeSpinsOfFrameLook)
{
    AddText({0, 0, 1000, 1000});
    Select(0);
    // Four different starting values, so each recorded call shows which spin was stepped and from
    // where. The last one is the largest signed 16-bit value.
    pages.spins = {{1025, 10}, {1026, 20}, {1027, 300}, {1028, 32767}};
    user::Key(Qt::Key_Left);
    EXPECT_EQ(pages.active, 2) << "page 枠操作 becomes the active page";
    user::Key(Qt::Key_Down);
    user::KeyDown(Qt::Key_Shift);
    user::Key(Qt::Key_Right, Qt::ShiftModifier);
    user::Key(Qt::Key_Down, Qt::ShiftModifier);
    user::KeyUp(Qt::Key_Shift);
    // Filtered because the list also records other calls, such as the change of the active page.
    QStringList spins = pages.calls.filter("Spin");
    // Left takes 10 to 9 and Down takes 20 to 21; with Shift, Right takes 300 to 301. The last
    // step makes 32768, whose 16 bits read as signed are -32768.
    EXPECT_EQ(spins, QStringList({"Spin(1025,9)", "Spin(1026,21)", "Spin(1027,301)", "Spin(1028,-32768)"}))
        << "a spin's position is a 16-bit value";
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{0, 0, 1000, 1000})) << "the page applies the values itself";

    // Nothing to nudge: no selection, or the font list open.
    pages.calls.clear();
    doc.m_iCurFrame = -1;
    user::Key(Qt::Key_Left);
    Select(0);
    pane->m_bFontList = 1;
    // Calls the pane's step directly, without a key, so the open font list is what has to stop it:
    // frame 0 is selected and its spins are set.
    pane->StepGeometryByKey(1);
    pane->m_bFontList = 0;
    EXPECT_TRUE(pages.calls.filter("Spin").isEmpty());
}

} // namespace
