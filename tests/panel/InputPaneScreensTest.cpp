// The input pane's four screens through the real main window: where each control stands at 96
// and 144 dpi, what it reads, which controls are enabled for the mode and the selection, the
// tool tips per screen, and captions that fit their controls at every resolution.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/Frames.h"
#include "panel/GuidePanel.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// Fixture that starts the whole application for each test and drives the input pane through its
// members. A test sets the mode, the dpi or the selection, calls LayoutControls, OpenFontList or
// UpdateControlStates, and then reads the child widgets back by control id. Setting a field alone
// moves nothing, so the call has to follow it.
class PaneScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        pane = frame->m_pInputView;
        view = frame->m_pPageView;
        frame->resize(1000, 740);
        QApplication::processEvents();
        // The application comes up in mode 1, the start guide. These tests start from the normal
        // screen instead, which takes effect at their first layout call.
        pane->m_iMode = 0;
    }
    void TearDown() override { frame->close(); }

    // Hands a new text frame to the document's frame array and refreshes the frame list. The
    // fixture keeps no ownership and never deletes it; the returned pointer lets a test change the
    // frame afterwards. The frame is not selected by this.
    CHText* AddText(RECT rc)
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J("文字");
        f->m_strFontName = J("ＭＳ ゴシック");
        app.m_doc.m_paFrames.Add(f);
        app.m_doc.FillFrameListBox();
        return f;
    }
    // Makes frame i current and loads it into the edit buffer. The pane is not refreshed here, so
    // UpdateControlStates or a layout call must follow before a control state is read.
    void Select(int i)
    {
        app.m_doc.m_iCurFrame = i;
        app.m_doc.LoadFrameToBuffer(i);
    }
    // The id must belong to a control of the pane, because the result of Control is dereferenced
    // without a test.
    bool Enabled(int id) { return pane->Control(id)->isEnabled(); }
    QRect Geometry(int id) { return pane->Control(id)->geometry(); }
    // Scales the position and the size separately, as the expected layout does. At 144 dpi x 7
    // becomes 11 and width 83 becomes 125, so the right edge is 136, while scaling the edge 90
    // itself would give 135.
    QRect At(int x, int y, int w, int h) { return QRect(pane->Scaled(x), pane->Scaled(y), pane->Scaled(w), pane->Scaled(h)); }
    // A control that a screen does not use keeps existing but has zero width and stands far to the
    // right, from x 750 on at 144 dpi. Both conditions must hold.
    bool Parked(int id) { return Geometry(id).width() == 0 && Geometry(id).x() >= pane->Scaled(500); }
    // Buttons, labels and group boxes keep their caption in different properties. Any other
    // widget, such as the frame list 1066, yields an empty string, which is why the tables give it
    // no caption.
    QString Text(int id)
    {
        QWidget* w = pane->Control(id);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        return QString();
    }

    // Declared before app, so it is constructed first and destroyed last: the prompt is in place
    // for the whole life of the application object.
    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    CDravinelView* view = nullptr;
};

// One expected control: its place in 96 dpi units, which At scales for the current resolution, and
// its caption in UTF-8.
struct Placed {
    int id;
    int x, y, w, h;
    const char* caption;   // nullptr: not checked
};

TEST_F(PaneScreens, NormalScreenPlacesAndCaptionsItsControlsAtBothResolutions)
{
    const Placed table[] = {
        {1011, 7, 11, 83, 26, "枠作成"}, {1002, 7, 41, 73, 20, "文字編集"}, {1020, 7, 141, 41, 17, "Undo"},
        {1066, 97, 11, 153, 141, nullptr}, {1016, 255, 33, 33, 18, "最上"}, {1019, 255, 96, 33, 18, "最下"},
        {1005, 268, 121, 62, 16, "縦置き"}, {1006, 268, 139, 62, 16, "横置き"}, {1010, 297, 33, 40, 23, "コピー"},
        {1008, 297, 60, 40, 20, "削除"}, {1035, 266, 161, 65, 20, "用紙設定"}, {1042, 102, 161, 47, 18, "表示倍率"},
    };
    for (int dpi : {96, 144}) {
        // The resolution must be set before the layout call and before At, since the expected
        // rectangles go through the pane's own Scaled as well.
        view->m_iScreenDpi = dpi;
        pane->LayoutControls();
        for (const Placed& p : table) {
            EXPECT_EQ(Geometry(p.id), At(p.x, p.y, p.w, p.h)) << p.id << " at " << dpi;
            if (p.caption) {
                EXPECT_EQ(Text(p.id), QString::fromUtf8(p.caption)) << p.id;
            }
        }
        // These ids belong to the other screens, so the normal layout has to move them out of the
        // way.
        for (int id : {1022, 1009, 1024, 1013, 1100, 1026, 1028, 1030, 1040, 1041, 1051, 1052, 1053})
            EXPECT_TRUE(Parked(id)) << id << " at " << dpi;
        EXPECT_EQ(pane->m_wndPanel->geometry(), QRect(0, pane->Scaled(185), pane->Scaled(348), pane->Scaled(6)));
    }
    // At 120 dpi the create button is 104 pixels wide at x 9.
    view->m_iScreenDpi = 120;
    pane->LayoutControls();
    // Fixed pixel numbers check the rounding itself, which the comparison through At cannot do: (7
    // x 120 + 48) / 96 is 9.25 and (83 x 120 + 48) / 96 is 104.25, both cut to whole pixels.
    EXPECT_EQ(Geometry(1011).x(), 9);
    EXPECT_EQ(Geometry(1011).width(), 104);
}

TEST_F(PaneScreens, FontListMergeAndPlacementScreens)
{
    AddText({100, 100, 600, 300});
    Select(0);
    for (int dpi : {96, 144}) {
        view->m_iScreenDpi = dpi;
        // The list is opened and closed once per resolution, so each pass lays it out afresh at
        // the new dpi.
        pane->OpenFontList();
        ASSERT_EQ(pane->m_bFontList, 1);
        // The screens share control ids: 1008 reads 削除 on the normal screen, 閉じる here and 終了
        // during placement. A changed id therefore has to be checked on all screens.
        const Placed fontList[] = {
            {1008, 250, 3, 80, 20, "閉じる"}, {1011, 5, 30, 70, 20, "お気に入り"}, {1002, 90, 30, 70, 20, "使用中"},
            {1004, 175, 30, 70, 20, "全角"}, {1010, 260, 30, 70, 20, "半角"}, {1020, 5, 55, 100, 18, "お気に入りに追加"},
            {1022, 187, 55, 130, 18, "日本語フォントのみ表示"}, {1016, 5, 75, 50, 20, "最初へ"}, {1019, 280, 75, 50, 20, "最後へ"},
        };
        for (const Placed& p : fontList) {
            EXPECT_EQ(Geometry(p.id), At(p.x, p.y, p.w, p.h)) << p.id << " at " << dpi;
            EXPECT_EQ(Text(p.id), QString::fromUtf8(p.caption)) << p.id;
        }
        for (int id : {1066, 1023, 1034, 1035, 1005, 1006, 1007, 1014, 1015, 1058})
            EXPECT_TRUE(Parked(id)) << id;
        // The row count depends on the window height, so the test takes it from the pane and fixes
        // just the lower bound.
        EXPECT_GE(pane->m_nPanelRows, 2);
        // The height is whole rows of the scaled row height. At 144 dpi a row is 38 pixels and
        // three rows are 114, whereas scaling 75 in one step would give 113.
        EXPECT_EQ(pane->m_wndPanel->geometry(), QRect(0, pane->Scaled(100), pane->Scaled(350), pane->m_nPanelRows * pane->Scaled(25)));
        // The same number at both resolutions: the parking place of the sheet is not scaled, and
        // lies below the 740 pixel high window.
        EXPECT_EQ(pane->m_pSheet->y(), 1920);
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(pane->Control(1022))->isChecked());
        // The handler of 1008 closes the font list while it is open, and the button goes back to
        // its normal caption.
        pane->OnBnClickedDelete();   // 閉じる
        EXPECT_EQ(pane->m_bFontList, 0);
        EXPECT_EQ(Text(1008), QString::fromUtf8("削除"));
    }
    // From here on one layout unit is one pixel, which the plain numbers at the end of the test
    // rely on.
    view->m_iScreenDpi = 96;

    pane->m_iMode = 11;
    pane->LayoutControls();
    const Placed merge[] = {
        {1066, 5, 11, 179, 123, nullptr}, {1008, 283, 11, 61, 20, "閉じる"}, {1016, 3, 245, 36, 20, "先頭"},
        {1019, 311, 245, 36, 20, "最終"}, {1020, 9, 153, 95, 20, "差込ファイル指定"}, {1021, 160, 153, 60, 20, "差込解除"},
        {1042, 200, 81, 54, 18, "差込項目"}, {1022, 198, 53, 133, 21, "差込枠にする"},
    };
    for (const Placed& p : merge) {
        EXPECT_EQ(Geometry(p.id), At(p.x, p.y, p.w, p.h)) << p.id;
        if (p.caption) {
            EXPECT_EQ(Text(p.id), QString::fromUtf8(p.caption)) << p.id;
        }
    }
    for (int id : {1011, 1002, 1004, 1010, 1023, 1034, 1035, 1005, 1006})
        EXPECT_TRUE(Parked(id)) << id;

    pane->m_iMode = 1201;
    pane->LayoutControls();
    EXPECT_EQ(Text(1008), QString::fromUtf8("終了"));
    EXPECT_TRUE(Enabled(1008));
    EXPECT_EQ(Text(1036), QString::fromUtf8("クリック点が"));
    EXPECT_EQ(Text(1027), QString::fromUtf8("枠の左上"));
    EXPECT_EQ(Geometry(1051), At(200, 76, 68, 18));
    EXPECT_GT(Geometry(1050).width(), 0) << "the suspend button can be reached";
    EXPECT_TRUE(Parked(1031));
    // Panel: top s(100) + s(50), the placement extra height below the rows.
    EXPECT_EQ(pane->m_wndPanel->y(), 150);
    // Two rows, for example, make 2 x 25 + 120 = 170 pixels.
    EXPECT_EQ(pane->m_wndPanel->height(), pane->m_nPanelRows * 25 + 120);
}

TEST_F(PaneScreens, RowsStayAtLeastTwoInAShortWindow)
{
    EXPECT_EQ(pane->CalcPanelRows(60, 100, 0), 2);
    EXPECT_EQ(pane->CalcPanelRows(0, 270, 120), 2);
    // 245 less the top of 100 and a further 20 leaves 125, which is five rows of 25. The two calls
    // above leave no room for two rows and still get two.
    EXPECT_EQ(pane->CalcPanelRows(20 + 100 + 5 * 25, 100, 0), 5);
}

TEST_F(PaneScreens, ControlStatesFollowTheModeAndTheSelection)
{
    AddText({100, 100, 600, 300});
    AddText({700, 100, 900, 300});
    pane->UpdateControlStates();
    // Nothing selected: no frame commands, the general controls work.
    for (int id : {1002, 1004, 1008, 1010, 1016, 1019, 1003})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {1011, 1066, 1058, 1035, 1005, 1023})
        EXPECT_TRUE(Enabled(id)) << id;

    // The top-most frame: it cannot go up, it can go down.
    Select(1);
    pane->UpdateControlStates();
    // Frames added later lie higher, so index 1 of two is the top. 1016 and 1017 move a frame up,
    // 1018 and 1019 move it down.
    EXPECT_FALSE(Enabled(1016));
    EXPECT_FALSE(Enabled(1017));
    EXPECT_TRUE(Enabled(1018));
    EXPECT_TRUE(Enabled(1019));
    for (int id : {1002, 1004, 1008, 1010, 1003})
        EXPECT_TRUE(Enabled(id)) << id;
    // The text counts from one: index 1 of two frames reads as 2 of 2.
    EXPECT_EQ(pane->m_strPosition, J("2 ／ 2"));

    // A creation waits: only the create button.
    pane->SetButtonCaption(1011, J("キャンセル"));
    // Nothing but the caption of 1011 has changed, so the caption itself is the sign of a pending
    // creation.
    pane->UpdateControlStates();
    for (int id : {1002, 1008, 1010, 1016, 1018, 1020, 1066, 1058, 1035})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(1011));
    // The caption must be put back, or the creation would still count as pending in the copy check
    // below.
    pane->SetButtonCaption(1011, J("枠作成"));

    // A copy destination waits: only the copy button.
    pane->SetButtonCaption(1010, J("キャンセル"));
    pane->UpdateControlStates();
    for (int id : {1011, 1002, 1008, 1016, 1018, 1066, 1058})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(1010));
    pane->SetButtonCaption(1010, J("コピー"));

    // The font list without a text frame: only 閉じる.
    pane->OpenFontList();
    // The selection is dropped while the list stays open, a state that the update has to cope
    // with.
    app.m_doc.m_iCurFrame = -1;
    pane->UpdateControlStates();
    for (int id : {1011, 1002, 1004, 1010, 1016, 1018, 1020})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(1008));

    // Only one frame, selected: neither stacking pair.
    pane->OnBnClickedDelete();
    // The remaining frame is top and bottom at once. The font list had to be closed first, because
    // its open state changes what 1008 does.
    app.m_doc.DeleteFrames(0);
    Select(0);
    pane->UpdateControlStates();
    for (int id : {1016, 1017, 1018, 1019})
        EXPECT_FALSE(Enabled(id)) << id;

    // A multi-selection disables the frame list.
    view->m_saSelection.Add("0");
    // One entry in the selection list is already enough to disable 1066.
    pane->UpdateControlStates();
    EXPECT_FALSE(Enabled(1066));
    view->m_saSelection.RemoveAll();
}

TEST_F(PaneScreens, CardSideButtonsShowOnlyOnCardSheets)
{
    pane->LayoutControls();
    EXPECT_EQ(Geometry(1047).width(), 0);
    EXPECT_EQ(Geometry(1049).width(), 0);
    app.m_doc.m_iPaperCode = 1001;   // cards on a sheet
    view->m_iSheetOptions = 0;
    pane->LayoutControls();
    EXPECT_EQ(Geometry(1047), QRect(105, Geometry(1011).y(), 60, 20));
    EXPECT_EQ(Text(1047), QString::fromUtf8("両面設定"));
    EXPECT_EQ(Text(1049), QString::fromUtf8("背面挿入"));
    // The list gives up 43 pixels at its top for the card buttons and keeps its lower edge: 43 +
    // 98 is the normal height of 141.
    EXPECT_EQ(Geometry(1066), QRect(97, Geometry(1011).y() + 43, 153, 98));
    // Both layers exist, the back layer of the second side is edited.
    view->m_iSheetOptions = 43;
    pane->LayoutControls();
    // The two buttons now offer the way back, while 1105 and 1106 name the side and layer being
    // edited.
    EXPECT_EQ(Text(1049), QString::fromUtf8("カードへ"));
    EXPECT_EQ(Text(1106), QString::fromUtf8("背面編集中"));
    EXPECT_EQ(Text(1047), QString::fromUtf8("表面へ"));
    EXPECT_EQ(Text(1105), QString::fromUtf8("うら面編集中"));
}

TEST_F(PaneScreens, MergeToggleFollowsTheMergeFrames)
{
    CHText* f = AddText({100, 100, 600, 300});
    Select(0);
    pane->m_iMode = 11;
    pane->LayoutControls();
    EXPECT_TRUE(Enabled(1031)) << "no merge frame yet";
    f->m_iMergeCode = 11;   // an ordinary merge frame of item 1
    // No layout call follows the changed merge code: the state update alone has to notice it and
    // rearrange the form.
    pane->UpdateControlStates();
    EXPECT_FALSE(Enabled(1031));
    // The caption names the form that the button would switch to, not the one shown.
    EXPECT_EQ(Text(1031), QString::fromUtf8("簡易差込へ"));
    EXPECT_EQ(Geometry(1036), At(189, 39, 156, 92));
    f->m_iMergeCode = 9;    // a simple merge frame: the simple form is laid out
    pane->UpdateControlStates();
    EXPECT_EQ(Text(1031), QString::fromUtf8("通常差込へ"));
    EXPECT_EQ(Geometry(1027), At(210, 60, 135, 21));
    EXPECT_TRUE(Parked(1020)) << "the merge file row belongs to the ordinary form";
}

TEST_F(PaneScreens, ToolTipsChangeWithTheScreen)
{
    pane->LayoutControls();
    EXPECT_EQ(pane->Control(1008)->toolTip(), QString::fromUtf8("選択している枠を削除します"));
    EXPECT_EQ(pane->Control(1058)->toolTip(), QString::fromUtf8("表示倍率を変更します"));
    // 1013 is parked on the normal screen, so it must not keep a tip.
    EXPECT_TRUE(pane->Control(1013)->toolTip().isEmpty());
    pane->m_iMode = 11;
    pane->LayoutControls();
    EXPECT_EQ(pane->Control(1008)->toolTip(), QString::fromUtf8("通常の画面に戻ります"));
    EXPECT_EQ(pane->Control(1031)->toolTip(), QString::fromUtf8("簡易差込へ設定画面に切り替えます。"));
    pane->m_iMode = 1201;
    pane->LayoutControls();
    EXPECT_EQ(pane->Control(1008)->toolTip(), QString::fromUtf8("dorazもーを狩猟して、通常の画面に戻ります"));
    // On the normal screen this id is 最上; here it moves through the merge data, so a stale tip
    // would mislead.
    EXPECT_EQ(pane->Control(1016)->toolTip(), QString::fromUtf8("差込データの先頭に移動"));
}

TEST_F(PaneScreens, EveryCaptionFitsItsControlAtEveryResolution)
{
    AddText({100, 100, 600, 300});
    Select(0);
    // Measures the text of each visible button and label in its own font. The dpi argument serves
    // the failure message; the caller has already laid the pane out.
    auto check = [&](const char* screen, int dpi) {
        for (QWidget* w : pane->findChildren<QWidget*>()) {
            QString text;
            int indicator = 0;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                text = b->text();
                // Radio buttons and check boxes draw their mark inside the control, so its width
                // is taken from the style and added to the text.
                if (qobject_cast<QRadioButton*>(w))
                    indicator = w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w);
                if (qobject_cast<QCheckBox*>(w))
                    indicator = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                text = l->text();
            }
            // Leaves out parked controls, whatever starts beyond x 400, and the contents of the
            // tab sheet.
            if (text.isEmpty() || w->width() <= 0 || w->height() <= 0 || w->x() >= pane->Scaled(400)
                || pane->m_pSheet->isAncestorOf(w))
                continue;
            const QFontMetrics fm(w->font());
            EXPECT_LE(fm.horizontalAdvance(text) + indicator, w->width()) << screen << " " << dpi << " " << text.toStdString();
        }
    };
    for (int dpi : {96, 120, 144}) {
        view->m_iScreenDpi = dpi;
        pane->LayoutControls();
        check("normal", dpi);
        pane->OpenFontList();
        check("fonts", dpi);
        pane->OnBnClickedDelete();
        pane->m_iMode = 1201;
        pane->LayoutControls();
        check("placement", dpi);
        // The next resolution has to start from the normal screen again.
        pane->m_iMode = 0;
    }
}

} // namespace
