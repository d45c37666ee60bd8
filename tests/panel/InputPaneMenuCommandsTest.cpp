// The menu commands while the input pane has the focus, through the real main window: the pane's
// own handlers and the workers they run, the commands it hands to the page view by id, and the
// update handlers that enable, check and caption the items.
#include "view/PageCommandFixture.h"

#include "document/PackedDigits.h"
#include "panel/dialogs/InputDlg.h"
#include "paper/dialogs/Saizu.h"
#include "platform/core/Profile.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "view/MouseEditMachine.h"
#include "document/ScriptedFileDialogs.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QToolBar>

#include <QTimer>
#include <QUrl>

#include <map>

namespace {

class PaneCommands : public PageCommandFixture {
protected:
    void SetUp() override
    {
        PageCommandFixture::SetUp();
        frame->activateWindow();
        ASSERT_TRUE(testwait::WindowActive(frame));
        FocusPane();
    }
    // Selected as a click selects: the property page is filled from the frame.
    void Select(int i)
    {
        MainWindowFixture::Select(i);
        view->RefreshPropertyPage();
    }
    void FocusPane()
    {
        ASSERT_TRUE(ClickIntoFrameList());
        ASSERT_EQ(frame->ActiveView(), static_cast<CCmdTarget*>(pane));
    }
    // The page keeps its selection only when given the focus directly: every click on it is a
    // selection or a drag of its own, and the keys go to its frames.
    void FocusView()
    {
        view->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(frame->ActiveView(), static_cast<CCmdTarget*>(view));
    }
    CHImage* AddImage(RECT rc = {3000, 3000, 4000, 3600})
    {
        auto* f = new CHImage;
        f->m_rcFrame = rc;
        doc().m_paFrames.Add(f);
        return f;
    }
    CHText* AddTurnedText(RECT rc, int nAngle)
    {
        CHText* f = AddText(rc);
        f->m_strFontSpec.Format("0@0@%d@0@400@0@0@0@1@0@0@0@0", nAngle);
        return f;
    }
    RECT Drawn(int i)
    {
        RECT b{};
        doc().GetFrameBounds(&b, FALSE, i, nullptr, nullptr, nullptr, nullptr, 0, 0);
        return b;
    }
    // A stand-in for a page-view worker that another part of the program provides: it records
    // the commands that reach it.
    void InstallViewWorker(UINT id)
    {
        view->OnCommand(id, [this, id] { reached.push_back(id); });
    }
    std::vector<UINT> reached;
};

// The commands handed to the page view by their id.
const UINT kHandedOn[] = {
    32971, 33073, 32972, 32973, 33078, 33079, 33077,                                     // borderless
    32936, 32937, 32938, 32939, 32940, 32941, 32942, 32943, 32944, 33016, 33042,         // 今の枠に揃える
    32945, 32946, 32947, 32948, 32949, 32950, 33019, 33020,                              // 今の枠に並べる
    32951, 32952, 32953, 32954, 32955, 33133,                                            // 指定量だけ変更, 書式コピー
    32983, 32984, 32985, 33104, 33105, 33106, 33094, 33095, 33096, 33097, 33099, 33100,  // symmetry
    33084, 33110, 33112, 33111, 32986, 32987, 32988, 32989,                              // rotations, copies
};

TEST_F(PaneCommands, HandedOnCommandsReachThePageViewByIdAndAreGreyWithoutAWorker)
{
    AddText({1000, 1000, 2000, 1500});
    AddImage();
    // An item whose page-view worker is not there is grey, whatever the pane's rule says.
    for (UINT id : kHandedOn)
        if (!view->HasCommand(id)) {
            EXPECT_FALSE(Update(id)->isEnabled()) << id << ": no page-view worker";
        }
    // The page view's own workers where they are there: 左端を揃える waits for frames to be
    // picked against the selected frame; 左右中心線で対称 adds the mirrored copy.
    Select(0);
    if (view->HasCommand(32936)) {
        ASSERT_TRUE(Run(32936));
        EXPECT_EQ(GetDigits(5, 9, view->m_iPendingOp), 10);
        EXPECT_EQ(GetDigits(1, 4, view->m_iPendingOp), 0) << "the reference frame";
        view->m_iPendingOp = 0;
        pane->CancelFrameCreation();
    }
    if (view->HasCommand(32983)) {
        FocusPane();
        ASSERT_TRUE(Run(32983));
        EXPECT_EQ(doc().m_paFrames.GetSize(), 3);
    }
    for (UINT id : kHandedOn)
        InstallViewWorker(id);
    for (UINT id : kHandedOn) {
        FocusPane();
        reached.clear();
        ASSERT_TRUE(app.m_router.Execute(id)) << id;
        EXPECT_EQ(reached, std::vector<UINT>{id}) << id;
    }
}

// States of the page for the update rules.
enum State { kNoFrames, kNothingSelected, kTextSelected, kMultiSelection, kImageSelected, kStateCount };

TEST_F(PaneCommands, UpdateRulesFollowTheFramesAndTheSelection)
{
    for (UINT id : kHandedOn)
        InstallViewWorker(id);
    struct Rule {
        UINT id;
        const char* what;
        bool on[kStateCount];
    };
    static const Rule rules[] = {
        {32936, "左端を揃える", {false, false, true, false, true}},
        {33042, "元画像との比率を揃える", {false, false, false, false, true}},
        {32951, "横方向に移動", {false, true, false, false, false}},
        {33044, "指定倍率に拡大・縮小", {false, true, false, false, false}},
        {32983, "左右中心線で対称", {false, false, true, true, true}},
        {33100, "中心で対称位置へ（角度も）", {false, false, true, true, true}},
        {32986, "右に並べる", {false, false, true, false, true}},
        {33084, "１８０度回転", {false, false, false, true, false}},
        {33110, "全枠をページ中心で", {true, true, false, false, false}},
        {33133, "書式コピー", {false, false, true, false, true}},
        {33027, "複数枠選択", {false, true, true, true, true}},
        {32834, "左端", {false, false, true, true, true}},
        {33114, "画像をはみ出して最大化", {false, false, false, false, true}},
        {33011, "文字方向で処理", {false, false, true, false, false}},
    };
    for (int s = 0; s < kStateCount; ++s) {
        doc().ClearAllFrames(TRUE);
        view->m_saSelection.RemoveAll();
        doc().m_iCurFrame = -1;
        if (s != kNoFrames) {
            AddText({1000, 1000, 2000, 1500});
            AddImage();
        }
        if (s == kTextSelected)
            Select(0);
        if (s == kImageSelected)
            Select(1);
        if (s == kMultiSelection)
            SelectAll();
        FocusPane();
        for (const Rule& r : rules)
            EXPECT_EQ(Update(r.id)->isEnabled(), r.on[s]) << r.what << " in state " << s;
    }
}

TEST_F(PaneCommands, TurnedAndLockedFramesGreyTheSizeItems)
{
    AddTurnedText({1000, 1000, 3000, 2000}, 300);
    AddArrow(POINT{4500, 1000}, 2000, 1000)->m_iAngle = 300;
    Select(0);
    EXPECT_TRUE(Update(32833)->isEnabled()) << "幅 最大 on a turned text frame";
    EXPECT_FALSE(Update(32847)->isEnabled()) << "幅・長さ 最大 on a turned text frame";
    Select(1);
    EXPECT_FALSE(Update(32833)->isEnabled()) << "幅 最大 on a turned arrow box";
    EXPECT_FALSE(Update(32847)->isEnabled()) << "幅・長さ 最大 on a turned arrow box";
    Select(0);
    doc().SetFrameLock(TRUE);
    const RECT before = Text(0)->m_rcFrame;
    EXPECT_FALSE(Update(32834)->isEnabled());
    EXPECT_FALSE(Update(32833)->isEnabled());
    // Even run directly, the locked frame stays where it is.
    app.m_router.Execute(32834);
    app.m_router.Execute(32833);
    EXPECT_EQ(Text(0)->m_rcFrame, before);
}

TEST_F(PaneCommands, HandedOverCommandsRunTheirWorkers)
{
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    // 黒板モード: one of three checks.
    for (UINT id : {33060u, 33061u, 33059u}) {
        ASSERT_TRUE(Run(id)) << id;
        EXPECT_EQ(GetDigits(1, 1, view->m_iBlackboard), int(id - 33059));
        EXPECT_TRUE(Update(id)->isChecked());
    }
    // The manuals: the local ones say which kind of file is missing, the online pages open
    // the addresses the settings give.
    std::vector<QUrl> opened;
    view->m_fnOpenUrl = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    const char* local = "ローカルのヘルプファイルを表示できません。\n";
    const char* pdf = "説明のファイルを表示できません。\n";
    const std::map<UINT, std::pair<const char*, const char*>> missing = {
        {33002, {local, "manual.htm"}},        {33003, {local, "menu_betu.htm"}},
        {33004, {local, "sin_kinou.htm"}},     {32783, {local, "manual.htm"}},
        {33066, {pdf, "sinki_touroku.pdf"}},   {33067, {pdf, "atai_yomitori.pdf"}},
        {33069, {pdf, "posuta_insatu.pdf"}}};
    for (const auto& [id, message] : missing) {
        FocusPane();
        ASSERT_TRUE(Run(id)) << id;
        EXPECT_EQ(prompt.Last(), QString::fromUtf8(message.first) + view->ShippedPagePath(message.second)
                                     + QString::fromUtf8("\nこのファイルがありません。")) << id;
    }
    EXPECT_TRUE(opened.empty());
    profile::WriteString("ManualURL", "https://example.org/manual/");
    profile::WriteString("VideoURL", "https://example.org/video/");
    profile::WriteString("PurposeURL", "https://example.org/purpose/");
    const std::map<UINT, const char*> online = {{33005, "https://example.org/manual/"},
                                                {32784, "https://example.org/manual/"},
                                                {33025, "https://example.org/video/"},
                                                {33086, "https://example.org/purpose/"}};
    for (const auto& [id, address] : online) {
        opened.clear();
        FocusPane();
        ASSERT_TRUE(Run(id)) << id;
        EXPECT_EQ(opened, std::vector<QUrl>{QUrl(address)}) << id;
    }
    // The temporary layout range from the selected frame, captioned on the toolbar, and cleared.
    FocusPane();
    EXPECT_EQ(Update(33014)->text(), QString::fromUtf8("一時レイアウト範囲設定"));
    ASSERT_TRUE(Run(33014));
    EXPECT_EQ(view->m_iTempRange, 1);
    FocusPane();
    EXPECT_EQ(Update(33014)->text(), QString::fromUtf8("一時レイアウト範囲解除"));
    keystate::Set(VK_CONTROL, true);   // held: a range-setting call would replace, not clear
    ASSERT_TRUE(Run(33121));
    keystate::Set(VK_CONTROL, false);
    EXPECT_EQ(view->m_iTempRange, 0);
    EXPECT_FALSE(Update(33121)->isEnabled());
}

TEST_F(PaneCommands, CutTakesTheFrameOffTheCopyFileKeepsItUnlessTheGuardRefuses)
{
    AddText({1000, 1000, 3000, 2000}, "切取");
    AddText({4000, 1000, 5000, 2000}, "残す");
    Select(0);
    // While a frame is being created the guard refuses: nothing is cut.
    pane->SetButtonCaption(1011, J("キャンセル"));
    app.m_router.Execute(ID_EDIT_CUT);
    EXPECT_EQ(doc().m_paFrames.GetSize(), 2);
    EXPECT_FALSE(prompt.Messages().isEmpty()) << "the guard says why";
    pane->SetButtonCaption(1011, J("枠作成"));

    FocusPane();
    ASSERT_TRUE(Run(ID_EDIT_CUT));
    ASSERT_EQ(doc().m_paFrames.GetSize(), 1);
    EXPECT_EQ(ToQString(Text(0)->m_strText), QString::fromUtf8("残す"));
    FocusPane();
    ASSERT_TRUE(Run(ID_EDIT_PASTE));
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2);
    EXPECT_EQ(ToQString(Text(1)->m_strText), QString::fromUtf8("切取")) << "the cut frame came back from the copy file";
}

TEST_F(PaneCommands, CentringAMultiSelectionPutsItsCentreOnTheRangeCentre)
{
    // A box 1001 wide and 601 high: its centre by integer division, the range's rounded.
    AddText({1000, 1000, 1500, 1601});
    AddText({1700, 1200, 2001, 1400});
    SelectAll();
    const RECT f0 = Text(0)->m_rcFrame;
    ASSERT_TRUE(Run(32841));
    RECT s{};
    view->Mouse().GetSelectionBounds(&s);
    auto half = [](int v) { return v >= 0 ? (v + 1) / 2 : -((-v + 1) / 2); };
    EXPECT_EQ((s.left + s.right) / 2, half(L.right - L.left) + L.left);
    EXPECT_EQ((s.top + s.bottom) / 2, half(L.bottom - L.top) + L.top);
    EXPECT_EQ(Text(0)->m_rcFrame.left - f0.left, half(L.right - L.left) + L.left - (1000 + 2001) / 2);
    EXPECT_EQ(Text(0)->m_rcFrame.top - f0.top, half(L.bottom - L.top) + L.top - (1000 + 1601) / 2);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1);
    doc().Undo();
    EXPECT_EQ(Text(0)->m_rcFrame, f0);

    // With Shift the selection's top-left goes to the range's top-left.
    SelectAll();
    FocusPane();
    keystate::Set(VK_SHIFT, true);
    ASSERT_TRUE(Run(32841));
    view->Mouse().GetSelectionBounds(&s);
    EXPECT_EQ(s.left, L.left);
    EXPECT_EQ(s.top, L.top);
}

TEST_F(PaneCommands, ATurnedFrameIsPlacedByTheTextBasicsPageInOneStep)
{
    AddTurnedText({2000, 2000, 4000, 3000}, 300);
    Select(0);
    const RECT before = Text(0)->m_rcFrame;
    ASSERT_TRUE(Run(32834));   // 左端
    EXPECT_NEAR(Drawn(0).left, L.left, 4);   // through 0.1 mm
    EXPECT_EQ(doc().m_saUndo.GetSize(), 1) << prompt.Last().toStdString();
    doc().Undo();
    EXPECT_EQ(Text(0)->m_rcFrame, before);
}

// After a width change of a frame turned by 270°, or a height change of one turned by 90°, the
// frame goes to the range's top (left) edge in the same undo step; through the page view and
// through the pane alike.
TEST_F(PaneCommands, ASizedQuarterTurnedFrameGoesBackToTheRangeEdge)
{
    struct Case {
        int angle;
        UINT id;
        bool top;
        RECT start;
        const char* what;
    };
    static const Case cases[] = {
        {2700, 32833, true, {2500, 2500, 3500, 3000}, "幅 最大 at 270°: to the top edge"},
        {2700, 32842, true, {2500, 2500, 3500, 3000}, "幅 １／２ at 270°: to the top edge"},
        {2700, 32843, true, {2500, 6000, 3500, 6500}, "幅 １／３ at 270° low on the page: to the top edge"},
        {900, 32844, false, {2500, 2500, 3500, 3000}, "長さ 最大 at 90°: to the left edge"},
        {900, 32846, false, {2500, 2500, 3500, 3000}, "長さ １／３ at 90°: to the left edge"},
        {900, 32846, false, {4000, 2500, 4500, 3500}, "長さ １／３ at 90° on the right: to the left edge"},
    };
    for (const Case& c : cases) {
        for (bool paneFocused : {false, true}) {
            doc().ClearAllFrames(TRUE);
            doc().ClearHistory(FALSE);
            AddTurnedText(c.start, c.angle);
            Select(0);
            const RECT before = Text(0)->m_rcFrame;
            if (paneFocused)
                FocusPane();
            else
                FocusView();
            ASSERT_TRUE(Run(c.id)) << c.what;
            if (c.top)
                EXPECT_NEAR(Drawn(0).top, L.top, 4) << c.what << (paneFocused ? " (pane)" : " (page)");
            else
                EXPECT_NEAR(Drawn(0).left, L.left, 4) << c.what << (paneFocused ? " (pane)" : " (page)");
            EXPECT_EQ(doc().m_saUndo.GetSize(), 1) << c.what;
            doc().Undo();
            EXPECT_EQ(Text(0)->m_rcFrame, before) << c.what;
        }
    }
}

TEST_F(PaneCommands, TheSettingsCommandsOfThePaneRunFromThePageToo)
{
    FocusView();
    int opened = 0;
    user::WhenModal<CInputDlg>([&](CInputDlg& dlg) {
        ++opened;
        static_cast<QDialog&>(dlg).reject();
    });
    EXPECT_TRUE(app.m_router.Execute(ID_VIEW_MESSAGE_SETTINGS));
    EXPECT_EQ(opened, 1) << "表示/メッセージ表示設定 with the page focused opens the pane's dialog";
}

TEST_F(PaneCommands, TheDropSizeDialogHidesTheRotationHandleAndCancelKeepsTheSelection)
{
    AddText({1000, 1000, 3000, 2000});
    Select(0);
    view->ShowRotationHandle(TRUE);
    ASSERT_EQ(GetDigits(5, 5, view->m_iMouseState), 1);
    int handleDuring = -1;
    user::WhenModal([&](QWidget* w) {
        if (auto* dlg = qobject_cast<CSaizu*>(w)) {
            handleDuring = GetDigits(5, 5, view->m_iMouseState);
            dlg->done(0);
        }
    });
    ASSERT_TRUE(Run(ID_DROP_IMAGE_SIZE));
    EXPECT_EQ(handleDuring, 0);
    EXPECT_EQ(doc().m_iCurFrame, 0);
}

// The file and clipboard commands that the pane hands to the page view: Ctrl+S on the keyboard,
// the menu's 開く and the toolbar's copy and paste, each with the pane's focus; the page view
// works and the focus goes back to the pane's sink afterwards.
TEST_F(PaneCommands, FileAndClipboardCommandsFromThePaneReachThePageView)
{
    ScriptedFileDialogs files;
    AddText({1000, 1000, 3000, 2000}, "写す");
    Select(0);
    auto sinkHasFocus = [this] {
        Ticks();
        return QApplication::focusWidget() == pane->Control(1000);
    };

    FocusPane();
    files.Cancel();
    user::Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(files.requests.size(), 1u) << "Ctrl+S asks where an untitled document goes";
    EXPECT_TRUE(files.requests[0].bSave);
    EXPECT_TRUE(sinkHasFocus());

    FocusPane();
    files.Cancel();
    ASSERT_TRUE(Run(ID_FILE_OPEN));
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_FALSE(files.requests[1].bSave);
    EXPECT_TRUE(sinkHasFocus());

    // The toolbar's buttons, clicked where they are on the window.
    auto clickTool = [this](UINT id) {
        QWidget* button = frame->m_wndToolBar->widgetForAction(app.m_router.Action(id));
        ASSERT_TRUE(user::Click(button)) << id;
    };
    FocusPane();
    clickTool(ID_EDIT_COPY);
    FocusPane();
    clickTool(ID_EDIT_PASTE);
    ASSERT_EQ(doc().m_paFrames.GetSize(), 2) << "the copied frame was pasted";
    EXPECT_EQ(ToQString(Text(1)->m_strText), QString::fromUtf8("写す"));
    EXPECT_TRUE(sinkHasFocus());
}

} // namespace
