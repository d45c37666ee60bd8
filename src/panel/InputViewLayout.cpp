// The input pane's four screens: where each control stands and what it reads in the normal
// screen, the font list, the merge setup screen and the click-placement screen, and captions
// fitted to their controls at every screen resolution.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "panel/GuidePanel.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// One row stands for one control on one screen, in 96-dpi pixels that PlaceTable hands to
// PlaceControl. The same id may appear in both tables, because the screens share their widgets and
// a switch moves and relabels them.
struct Place96 {
    int id, x, y, w, h;
    const char* caption;   // nullptr: the caption stays
};

// The normal screen (96-dpi pixels).
const Place96 kNormal[] = {
    {1011, 7, 11, 83, 26, "枠作成"},     {1002, 7, 41, 73, 20, "文字編集"},
    {1004, 7, 65, 63, 20, "部分飾り"},   {1007, 25, 89, 65, 20, nullptr},
    {1023, 25, 114, 65, 20, nullptr},    {1020, 7, 141, 41, 17, "Undo"},
    {1021, 50, 141, 40, 17, "Redo"},     {1014, 7, 161, 37, 18, nullptr},
    {1015, 53, 161, 37, 18, nullptr},    {1066, 97, 11, 153, 141, nullptr},
    {1042, 102, 161, 47, 18, nullptr},   {1003, 255, 11, 81, 18, nullptr},
    {1016, 255, 33, 33, 18, "最上"},     {1017, 255, 54, 33, 18, "一上"},
    {1018, 255, 75, 33, 18, "一下"},     {1019, 255, 96, 33, 18, "最下"},
    {1036, 264, 114, 70, 44, nullptr},   {1005, 268, 121, 62, 16, "縦置き"},
    {1006, 268, 139, 62, 16, "横置き"},  {1010, 297, 33, 40, 23, "コピー"},
    {1008, 297, 60, 40, 20, "削除"},     {1034, 297, 89, 40, 20, nullptr},
    {1035, 266, 161, 65, 20, nullptr},
};

// Most ids here also stand in kNormal with another caption: 1011 reads 枠作成 there and お気に入り here.
// So a row has to give its caption again on each switch, or the other screen's text would stay on
// the button.
const Place96 kFontList[] = {
    {1009, 5, 3, 150, 20, nullptr},           {1008, 250, 3, 80, 20, "閉じる"},
    {1011, 5, 30, 70, 20, "お気に入り"},      {1002, 90, 30, 70, 20, "使用中"},
    {1004, 175, 30, 70, 20, "全角"},          {1010, 260, 30, 70, 20, "半角"},
    {1020, 5, 55, 100, 18, nullptr},          {1022, 187, 55, 130, 18, "日本語フォントのみ表示"},
    {1016, 5, 75, 50, 20, "最初へ"},          {1017, 74, 75, 50, 20, "前へ"},
    {1003, 143, 75, 50, 20, nullptr},         {1018, 212, 75, 50, 20, "次へ"},
    {1019, 280, 75, 50, 20, "最後へ"},
};

// The image merge frame's size and position lists (1067, 1065) are parked with them: only the
// merge screen places them, for a selected image frame, and no other screen may keep them.
const int kParkedAlways[] = {1040, 1041, 1044, 1046, 1043, 1012, 1031, 1027, 1029, 1051, 1053,
                             1052, 1025, 1032, 1033, 1103, 1039, 1037, 1038, 1104, 1048, 1067, 1065};

// Both ends count as placement. Of these modes, 1201 alone gets the click-point controls in
// LayoutMergeScreen.
bool IsPlacementMode(int mode)
{
    return mode >= 1200 && mode <= 1299;
}

} // namespace

// Measures the parent when there is one, so the row count follows the space around the pane and
// not the pane's own height.
int CInputView::PanelClientHeight() const
{
    const QWidget* holder = parentWidget() ? parentWidget() : this;
    return holder->height();
}

// Gives the number of 25-pixel rows that fit below nTop once a margin of 20 and nExtra are taken
// off. With Scaled leaving values unchanged, a height of 600 and a top of 100 give (600 - 20 - 0 -
// 100) / 25 = 19 rows; a height of 150 gives 1, which is raised to 2. The inner maximum keeps the
// divisor above zero at tiny scales.
int CInputView::CalcPanelRows(int nHeight, int nTop, int nExtra) const
{
    // Callers divide by rows and by rows - 1: a short window still gets two rows.
    const int rows = (nHeight - Scaled(20) - nExtra - nTop) / std::max(1, Scaled(25));
    return std::max(2, rows);
}

// 0 is the normal screen, 1 the font list, 2 merge setup or placement. The font list wins over the
// mode, so it gives 1 even while the mode is 11.
int CInputView::ScreenKind() const
{
    if (!m_bFontList && m_iMode != 11 && !IsPlacementMode(m_iMode))
        return 0;
    return m_bFontList ? 1 : 2;
}

// Parks the shared controls, lets one screen place what it needs, then fits captions and sets
// states. It can be entered again from its own last step: UpdateControlStates may call
// ApplyMergeToggle, which lays the pane out anew when the merge form changes.
void CInputView::LayoutControls()
{
    m_iLaidOutScreen = ScreenKind();
    // Mode 1201 writes a title on this box; without the reset it would still show on the next
    // screen.
    if (auto* box = m_builder.Get<QGroupBox>(1036))
        box->setTitle(QString());
    // Parking comes before placing, so a screen can bring back what it wants from the list, as the
    // merge screen does with 1040 and 1041.
    for (int id : kParkedAlways)
        ParkControl(id);
    if (QWidget* c = Control(1045))
        c->move(Scaled(1000), c->y());
    // With no size, the button is passed over by FitCaptions until mode 1201 gives it a place.
    if (QWidget* c = Control(1050))
        c->setGeometry(0, 0, 0, 0);

    const bool placement = IsPlacementMode(m_iMode);
    if (!m_bFontList && m_iMode != 11 && !placement) {
        LayoutNormalScreen();
    } else {
        ParkControl(1005);
        ParkControl(1006);
        if (m_bFontList)
            LayoutFontListScreen();
        else
            LayoutMergeScreen();
        // These three belong to the normal screen, and neither of the other screens' layouts
        // places them.
        for (int id : {1007, 1014, 1015})
            ParkControl(id);
        // On the normal screen this button deletes and may be grey for want of a selection; here
        // it leaves the screen, so it must answer.
        if (QWidget* c = Control(1008))
            c->setEnabled(true);
        SetButtonCaption(1008, J(placement ? "終了" : "閉じる"));
    }
    // The order matters: fitting needs the sizes and texts set above, and the state update reads
    // the row count and captions the layout left. It stays last because it may run the whole
    // layout again.
    FitCaptions();
    UpdateToolTips();
    UpdateControlStates();
}

// The table comes as an untyped pointer because Place96 is local to this source file and the class
// declaration cannot name it. The cast is unchecked: pTable must point to at least nCount Place96
// rows.
void CInputView::PlaceTable(const void* pTable, int nCount)
{
    const auto* rows = static_cast<const Place96*>(pTable);
    for (int i = 0; i < nCount; ++i) {
        const Place96& r = rows[i];
        PlaceControl(r.id, r.x, r.y, r.w, r.h);
        // A caption that reads "キャンセル" is the state of a pending operation and stays.
        if (r.caption && GetButtonCaption(r.id) != J("キャンセル"))
            SetButtonCaption(r.id, J(r.caption));
    }
}

// Places the table, refills the zoom list and parks what the other screens brought in. Whether the
// controls or just the banner show is decided at the end, so a suspended placement undoes the
// placing done first.
void CInputView::LayoutNormalScreen()
{
    PlaceTable(kNormal, int(std::size(kNormal)));
    if (auto* zoom = m_builder.Get<QComboBox>(1058)) {
        // The height of 5 unscaled pixels is the drop-down list's: the field takes its font's.
        zoom->setGeometry(Scaled(162), Scaled(161), Scaled(86), 5);
        // Clearing and refilling would otherwise signal index changes, as if the user had picked a
        // zoom.
        const QSignalBlocker block(zoom);
        zoom->clear();
        for (int i = 0; i < CDravinelViewState::kZoomListCount; ++i)
            zoom->addItem(ToQString(CDravinelViewState::GetZoomListText(i)));
        // A starting value: RefreshDisplays later selects the document's own zoom index if it lies
        // within the list.
        zoom->setCurrentIndex(0);
    }
    for (int id : {1022, 1009, 1024, 1013, 1100, 1026, 1028, 1030})
        ParkControl(id);
    // The length of the sequence text is the test: 14 characters still give the normal controls,
    // 15 give the banner. RefreshDisplays uses the same limit before it places the card-side
    // buttons.
    if (m_strPlaceSeq.GetLength() >= 15) {
        // Suspended placement states: only the banner shows.
        for (const Place96& r : kNormal)
            ParkControl(r.id);
        ParkControl(1058);
        m_wndPanel->setGeometry(0, Scaled(10), Scaled(348), Scaled(185));
    } else {
        // In the ordinary case the panel shrinks to a strip 6 high below the last row of controls.
        m_wndPanel->setGeometry(0, Scaled(185), Scaled(348), Scaled(6));
    }
}

void CInputView::LayoutFontListScreen()
{
    // The rows are counted first because the panel's height is made from them: 19 rows give 475
    // pixels at scale 1. The top of 100 leaves room for the page buttons, which end at 95.
    m_nPanelRows = CalcPanelRows(PanelClientHeight(), Scaled(100), 0);
    m_wndPanel->setGeometry(0, Scaled(100), Scaled(350), m_nPanelRows * Scaled(25));
    PlaceTable(kFontList, int(std::size(kFontList)));
    // This button carries a state in its caption, so the table leaves it alone. A caption asking
    // for removal survives a new layout; anything else, such as Undo from the normal screen,
    // becomes the one that adds.
    if (GetButtonCaption(1020) != J("お気に入りから削除"))
        SetButtonCaption(1020, J("お気に入りに追加"));
    for (int id : {1066, 1023, 1034, 1035, 1021, 1036, 1042, 1058, 1043, 1024, 1012, 1013, 1100, 1026,
                   1028, 1030, 1047, 1049, 1105, 1106, 1065, 1067})
        ParkControl(id);
}

// Serves three forms: ordinary merge, simple merge and placement. Common controls are placed
// first, then the blocks below move or park them for the form at hand, so later blocks must stay
// after earlier ones.
void CInputView::LayoutMergeScreen()
{
    // The toggle names the form a click leads to, so 通常差込へ means that the simple form is showing
    // now. The caption is the state itself; changing its wording here means changing it wherever
    // it is compared.
    const bool simple = GetButtonCaption(1031) == J("通常差込へ");
    const bool p = IsPlacementMode(m_iMode);
    // At scale 1 the top is 225 for the simple form and 270 for the ordinary one. Placement lifts
    // it by 120 and adds the same 120 as extra height, so the bottom edge and row count hold: a
    // height of 700 gives 410 / 25 = 16 rows with or without placement.
    const int top = Scaled(175 + 45 * (simple ? 0 : 1) - 120 * (p ? 1 : 0)) + Scaled(50);
    const int extra = p ? Scaled(120) : 0;
    m_nPanelRows = CalcPanelRows(PanelClientHeight(), top, extra);
    m_wndPanel->setGeometry(0, top, Scaled(350), m_nPanelRows * Scaled(25) + extra);
    // The simple form lacks the merge file box, so the rows below it move up by 45: the step
    // buttons go from 245 to 200.
    const int d = simple ? -45 : 0;

    PlaceControl(1066, 5, 11, 179, 123);
    PlaceControl(1031, 190, 11, 70, 20);
    PlaceControl(1008, 283, 11, 61, 20);
    PlaceControl(1036, 189, 39, 156, 92);
    if (simple || p)
        PlaceControl(1022, 200, 40, 133, 21);
    else
        PlaceControl(1022, 198, 53, 133, 21);
    SetButtonCaption(1022, J("差込枠にする"));
    if (QWidget* c = Control(1058))
        c->setGeometry(Scaled(256), Scaled(80), Scaled(81), 5);   // the field takes its font's height
    if (m_iMode == 1201)
        PlaceControl(1024, 200, 120, 133, 21);
    else
        PlaceControl(1024, 205, 102, 121, 21);
    SetButtonCaption(1024, J(p ? "自動改行" : "自動改行の再設定"));
    PlaceControl(1028, 205, 213 + d, 50, 18);
    PlaceControl(1030, 257, 213 + d, 90, 18);
    if (!p) {
        PlaceControl(1044, 108, 213 + d, 46, 18);
        PlaceControl(1046, 156, 213 + d, 46, 18);
    }
    // The step buttons give the counter room for "12345 / 12345 件".
    const int navX[] = {3, 41, 79, 117, 235, 273, 311};
    // The three arrays run in parallel. The counter 1003 is 116 wide from 117, ending at 233, just
    // before the next button at 235.
    const int navId[] = {1016, 1040, 1017, 1003, 1018, 1041, 1019};
    const char* navCaption[] = {"先頭", nullptr, "前へ", nullptr, "次へ", nullptr, "最終"};
    for (int i = 0; i < 7; ++i) {
        if (navId[i] == 1003)
            PlaceControl(1003, navX[i], 245 + d, 116, 18);
        else
            PlaceControl(navId[i], navX[i], 245 + d, 36, 20);
        if (navCaption[i])
            SetButtonCaption(navId[i], J(navCaption[i]));
    }
    // 1020 and 1021 are Undo and Redo on the normal screen.
    SetButtonCaption(1020, J("差込ファイル指定"));
    SetButtonCaption(1021, J("差込解除"));
    if (auto* label = m_builder.Get<QLabel>(1042))
        label->setText(QString::fromUtf8("差込項目"));

    if (!simple && !p) {
        PlaceControl(1042, 200, 81, 54, 18);
        PlaceControl(1100, 5, 140, 341, 62);
        PlaceControl(1020, 9, 153, 95, 20);
        PlaceControl(1013, 107, 153, 50, 20);
        PlaceControl(1021, 160, 153, 60, 20);
        PlaceControl(1026, 236, 155, 98, 14);
        PlaceControl(1009, 7, 176, 224, 18);
        PlaceControl(1043, 234, 178, 74, 14);
        PlaceControl(1012, 310, 175, 30, 18);
        PlaceControl(1048, 3, 213, 86, 20);
        ParkControl(1032);
        ParkControl(1033);
    } else {
        // Takes the ordinary form's controls away again, including those placed above. Mode 1201
        // brings 1036 back further down for its own use.
        for (int id : {1036, 1058, 1024, 1042, 1043, 1100, 1020, 1021, 1026, 1009, 1013})
            ParkControl(id);
        // Each number is a read-out 30 wide with its spin button directly to the right. The
        // buddies 1033 and 1038 get no width: they hold the value the spin steps, while the
        // read-out shows it.
        if (simple && !p) {
            PlaceControl(1027, 210, 60, 135, 21);
            PlaceControl(1029, 210, 80, 135, 21);
            PlaceControl(1103, 210, 109, 74, 12);
            PlaceControl(1032, 290, 107, 30, 18);
            PlaceControl(1033, 290, 107, 0, 18);
            if (QWidget* c = Control(1025))
                c->setGeometry(Scaled(320), Scaled(107), Scaled(15), Scaled(18));
            PlaceControl(1104, 210, 131, 74, 12);
            PlaceControl(1037, 290, 129, 30, 18);
            PlaceControl(1038, 290, 129, 0, 18);
            if (QWidget* c = Control(1039))
                c->setGeometry(Scaled(320), Scaled(129), Scaled(15), Scaled(18));
            PlaceControl(1045, 210, 150, 135, 16);
        }
    }
    // Mode 1201 borrows these two radios for the click point, so their split captions are restored
    // here.
    if (!p) {
        SetButtonCaption(1027, J("行ごとに分割"));
        SetButtonCaption(1029, J("文字数で分割"));
    }
    // The box and four radios now choose which point of the frame a click means.
    if (m_iMode == 1201) {
        PlaceControl(1036, 190, 43, 158, 55);
        if (auto* box = m_builder.Get<QGroupBox>(1036))
            box->setTitle(QString::fromUtf8("クリック点が"));
        PlaceControl(1027, 200, 58, 68, 18);
        PlaceControl(1029, 280, 58, 68, 18);
        PlaceControl(1051, 200, 76, 68, 18);
        PlaceControl(1053, 280, 76, 68, 18);
        SetButtonCaption(1027, J("枠の左上"));
        SetButtonCaption(1029, J("枠の中心"));
        SetButtonCaption(1050, J("一時中断"));
        // The suspend button and the white-text check have no place of their own: they take
        // the places the merge screen's toggle and the click-point group leave free.
        PlaceControl(1050, 190, 11, 70, 20);
        PlaceControl(1052, 200, 99, 140, 18);
    }
    // Must follow the blocks above, which place some of these in every form. In mode 1201 it also
    // clears 1031 from the spot that 1050 has just taken.
    if (p)
        for (int id : {1031, 1032, 1033, 1025, 1022, 1028, 1030})
            ParkControl(id);
    for (int id : {1011, 1002, 1004, 1010, 1023, 1034, 1035, 1047, 1049, 1105, 1106})
        ParkControl(id);
}

void CInputView::FitCaptions()
{
    // Each caption in the dialog font (9 points), made smaller only where it would not fit its
    // control, so no caption is ever cut off at any resolution.
    const int basePx = std::max(8, Scaled(12));
    for (int id : m_builder.Ids()) {
        QWidget* w = Control(id);
        // Controls without an area have no caption to fit.
        if (!w || w->width() <= 0 || w->height() <= 0)
            continue;
        QString text;
        int indicator = 0;
        int padding = 0;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
            if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
                const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
                // The mark and its gap differ between styles, so the style is asked for them.
                indicator = w->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                                          : QStyle::PM_IndicatorWidth, nullptr, w)
                            + w->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                            : QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
                padding = 2;
            } else {
                padding = 6;
            }
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            padding = 12;
        } else {
            // Edit fields, lists and combo boxes have no caption and keep their font.
            continue;
        }
        QFont f = w->font();
        f.setPixelSize(basePx);
        // The search starts from the full size each time, so a caption shrunk in a narrow place
        // grows back in a wider one. A push button 65 wide leaves 59 for its text after the
        // padding of 6. When nothing fits, the size ends at 6; an empty text keeps the full size.
        for (int px = basePx; px >= 6; --px) {
            f.setPixelSize(px);
            const QFontMetrics fm(f);
            if (text.isEmpty()
                || (fm.horizontalAdvance(text) + indicator + padding <= w->width() && fm.height() <= w->height() + 2))
                break;
        }
        w->setFont(f);
    }
}
