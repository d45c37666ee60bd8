// The text basics page: its controls, the fill from the edit buffer and the enabling rules.
#include "pages/Page1.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "paper/PaperValues.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "platform/gui/ToolTipTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

using C = ControlClass;

// Each row gives id, class, caption and a rectangle in 96 dpi units; OnInitDialog walks the same
// rows again to place the controls at the real resolution. A numeric entry takes three rows: the
// read-out, a zero-size hidden buddy and the up-down at the read-out's right edge, as with 1097 at
// x 238 and width 30, whose buddy and up-down start at 268.
const std::vector<ControlSpec>& Template130()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid between BuildControls and the later placing loop.
    static const std::vector<ControlSpec> table = {
        {1000, C::PushButton, "", 500, 0, 6, 6},
        // top row
        {1130, C::Edit, "", 5, 4, 134, 20, kReadOnly},
        {1114, C::PushButton, "▼", 140, 4, 20, 20},
        {1098, C::CheckBox, "自動改行", 168, 4, 70, 18},
        {1097, C::Edit, "", 238, 4, 30, 20, kReadOnly},
        {1095, C::Edit, "", 268, 4, 0, 0, kHidden},
        {1096, C::Spin, "", 268, 4, 18, 20},
        {1084, C::Static, "文字", 290, 6, 26, 16},
        {1099, C::CheckBox, "自動再設定", 190, 24, 80, 16},
        {1016, C::PushButton, "再設定", 274, 25, 56, 20},
        // left box
        {1119, C::GroupBox, "", 0, 26, 184, 195},
        {1042, C::GroupBox, "文字方向", 18, 41, 120, 78},
        {1005, C::RadioButton, "自動", 28, 58, 60, 18, kGroup},
        {1006, C::RadioButton, "横書", 28, 77, 60, 18},
        {1007, C::RadioButton, "縦書", 28, 96, 60, 18},
        {1013, C::Edit, "", 143, 45, 38, 20, kReadOnly},
        {1011, C::ScrollBarV, "", 159, 68, 16, 135},
        {1037, C::Static, "行間比率", 140, 120, 18, 70},
        {1056, C::Static, "半角文字同士の間隔", 9, 124, 120, 16},
        {1057, C::Edit, "", 20, 143, 40, 20, kReadOnly},
        {1053, C::Edit, "", 60, 143, 0, 0, kHidden},
        {1054, C::Spin, "", 60, 143, 18, 20},
        {1055, C::Static, "％", 82, 145, 16, 16},
        {1036, C::Static, "文字間比率", 9, 173, 75, 16},
        {1012, C::Edit, "", 90, 171, 40, 20, kReadOnly},
        {1010, C::ScrollBarH, "", 9, 195, 137, 16},
        // right upper and middle groups
        {1093, C::GroupBox, "文字数と文字配置", 193, 57, 142, 90},
        {1067, C::CheckBox, "一行文字数指定", 200, 73, 120, 18},
        {1063, C::Edit, "", 210, 95, 40, 20, kReadOnly},
        {1061, C::Edit, "", 250, 95, 0, 0, kHidden},
        {1062, C::Spin, "", 250, 95, 18, 20},
        {1064, C::Static, "文字", 272, 97, 30, 16},
        {1004, C::ComboBox, "", 200, 120, 128, 20},
        {1094, C::GroupBox, "行数と行配置", 193, 158, 142, 90},
        {1090, C::CheckBox, "行数指定", 200, 174, 100, 18},
        {1089, C::Edit, "", 210, 196, 40, 20, kReadOnly},
        {1087, C::Edit, "", 250, 196, 0, 0, kHidden},
        {1088, C::Spin, "", 250, 196, 18, 20},
        {1060, C::Static, "行", 272, 198, 20, 16},
        {1083, C::ComboBox, "", 200, 221, 128, 20},
        // right lower rows
        {1086, C::Static, "文字", 180, 259, 30, 16},
        {1074, C::ComboBox, "", 212, 257, 118, 20},
        {1091, C::Static, "行", 180, 281, 30, 16},
        {1075, C::ComboBox, "", 212, 279, 118, 20},
        {1092, C::Static, "空行", 180, 303, 30, 16},
        {1076, C::ComboBox, "", 212, 301, 118, 20},
        {1081, C::Static, "空行比率", 180, 325, 60, 16},
        {1079, C::Edit, "", 242, 323, 40, 20, kReadOnly},
        {1077, C::Edit, "", 282, 323, 0, 0, kHidden},
        {1078, C::Spin, "", 282, 323, 18, 20},
        {1080, C::Static, "％", 302, 325, 16, 16},
        // position and size
        {1051, C::GroupBox, "用紙端からの文字枠位置", 0, 228, 168, 75},
        {1043, C::Static, "左端", 8, 249, 34, 16},
        {1058, C::Edit, "", 45, 246, 70, 20, kReadOnly},
        {1032, C::Edit, "", 115, 246, 0, 0, kHidden},
        {1030, C::Spin, "", 115, 246, 18, 20},
        {1047, C::Static, "㎜", 137, 249, 28, 16},
        {1044, C::Static, "上端", 8, 275, 34, 16},
        {1059, C::Edit, "", 45, 272, 70, 20, kReadOnly},
        {1033, C::Edit, "", 115, 272, 0, 0, kHidden},
        {1031, C::Spin, "", 115, 272, 18, 20},
        {1048, C::Static, "㎜", 137, 275, 28, 16},
        {1052, C::GroupBox, "枠サイズ（角度に関わらず）", 0, 312, 168, 75},
        {1045, C::Static, "幅", 8, 333, 34, 16},
        {1065, C::Edit, "", 45, 330, 70, 20, kReadOnly},
        {1038, C::Edit, "", 115, 330, 0, 0, kHidden},
        {1039, C::Spin, "", 115, 330, 18, 20},
        {1049, C::Static, "㎜", 137, 333, 28, 16},
        {1046, C::Static, "高さ", 8, 359, 34, 16},
        {1066, C::Edit, "", 45, 356, 70, 20, kReadOnly},
        {1040, C::Edit, "", 115, 356, 0, 0, kHidden},
        {1041, C::Spin, "", 115, 356, 18, 20},
        {1050, C::Static, "㎜", 137, 359, 28, 16},
        // right bottom
        {1068, C::CheckBox, "用紙全体を使用", 201, 354, 130, 16},
        {1073, C::CheckBox, "位置サイズロック", 201, 372, 130, 16},
        // parked
        {1001, C::Edit, "", 0, 0, 0, 0},
        {1009, C::Edit, "", 0, 0, 0, 0},
        {1014, C::Edit, "", 0, 0, 0, 0},
        {1015, C::Edit, "", 0, 0, 0, 0},
        {1002, C::PushButton, "編集", 0, 0, 0, 0},
        {1003, C::ComboBox, "", 0, 0, 0, 0},
        {1008, C::PushButton, "全フォント一覧表示", 0, 0, 0, 0},
        {1017, C::PushButton, "中央", 0, 0, 0, 0},
        {1018, C::PushButton, "右端", 0, 0, 0, 0},
        {1019, C::PushButton, "上端", 0, 0, 0, 0},
        {1020, C::PushButton, "中央", 0, 0, 0, 0},
        {1021, C::PushButton, "下端", 0, 0, 0, 0},
        {1022, C::PushButton, "最大", 0, 0, 0, 0},
        {1023, C::PushButton, "最大", 0, 0, 0, 0},
        {1069, C::PushButton, "1 / 2", 0, 0, 0, 0},
        {1070, C::PushButton, "1 / 2", 0, 0, 0, 0},
        {1071, C::PushButton, "1 / 3", 0, 0, 0, 0},
        {1072, C::PushButton, "1 / 3", 0, 0, 0, 0},
        {1024, C::CheckBox, "余白を含めて表示", 0, 0, 0, 0},
        {1025, C::RadioButton, "通常", 0, 0, 0, 0, kGroup},
        {1026, C::RadioButton, "文字単位", 0, 0, 0, 0},
        {1027, C::RadioButton, "行単位", 0, 0, 0, 0},
        {1028, C::Swatch, "", 0, 0, 0, 0},
        {1029, C::Swatch, "", 0, 0, 0, 0},
        {1034, C::PushButton, "ＯＫ", 0, 0, 0, 0},
        {1035, C::PushButton, "キャンセル", 0, 0, 0, 0},
        {1082, C::GroupBox, "", 0, 0, 0, 0},
    };
    return table;
}

// These ids match the rows under "parked" above, which have no rectangle of their own. The
// controls must still exist: ConnectHandlers connects the placement buttons among them,
// SelectFontInList keeps its faces in 1003, and RefreshFromFrame ticks 1024. A row added to the
// parked part of the table needs its id here too.
const int kParked[] = {1001, 1009, 1014, 1015, 1002, 1003, 1008, 1017, 1018, 1019, 1020, 1021,
                       1022, 1023, 1069, 1070, 1071, 1072, 1024, 1025, 1026, 1027, 1028, 1029,
                       1034, 1035, 1082};

// An up-down and its read-out are separate controls, so both ids carry the same text, as 1062 and
// 1063 do; change such pairs together.
const std::vector<ToolTipEntry>& Page1Tips()
{
    static const std::vector<ToolTipEntry> tips = {
        {1005, "縦長の枠なら縦書きに、横長なら横書きになります"},
        {1006, "枠に関係なく、横書きにします"},
        {1007, "枠に関係なく、縦書きにします"},
        {1010, "文字と間隔の、横方向の比率を設定します"},
        {1012, "文字と間隔の、横方向の比率を設定します"},
        {1011, "文字と間隔の、縦方向の比率を設定します"},
        {1013, "文字と間隔の、縦方向の比率を設定します"},
        {1098, "文字列を指定の文字数で改行します"},
        {1099, "サイズ変更時に自動的に再設定を行うかどうかを指定します"},
        {1016, "自動改行の文字数を枠の縦横比に合わせて再設定します"},
        {1062, "半角は１文字、全角は2文字で計算して指定します"},
        {1063, "半角は１文字、全角は2文字で計算して指定します"},
        {1096, "半角は１文字、全角は2文字で計算して指定します"},
        {1097, "半角は１文字、全角は2文字で計算して指定します"},
        {1067, "文字委数が指定数以下の場合には指定数を最大として文字幅を設定します"},
        {1090, "行数が指定数以下の場合には指定数を最大として文字高さを設定します"},
        {1088, "行数を指定します"},
        {1089, "行数を指定します"},
        {1054, "半角文字が連続したときの間隔を、通常の間隔との比で指定します"},
        {1057, "半角文字が連続したときの間隔を、通常の間隔との比で指定します"},
        {1030, "枠の左端までの水平距離を設定します"},
        {1058, "枠の左端までの水平距離を設定します"},
        {1031, "枠の上端までの垂直距離を設定します"},
        {1059, "枠の上端までの垂直距離を設定します"},
        {1039, "枠の横幅（角度には関わらず）を指定します"},
        {1065, "枠の横幅（角度には関わらず）を指定します"},
        {1041, "枠の縦の長さ（角度には関わらず）を指定します"},
        {1066, "枠の縦の長さ（角度には関わらず）を指定します"},
        {1024, "枠の塗りつぶしか枠線を指定したときと同じ表示になります"},
        {1008, "フォントを一覧表示します"},
        {1114, "フォントを一覧表示します"},
        {1130, "フォントを一覧表示します"},
        {1004, "文字枠内の文字を、センタリング・右（下）寄せ・均等割付にします"},
        {1068, "レイアウト範囲でなく、用紙全体で移動や拡大・縮小をします"},
        {1073, "選択している文字枠の移動やサイズ変更をできなくします"},
        {1074, "各行の文字の先頭、末尾、両方に文字間を付加します"},
        {1075, "行の先頭、末尾、両方に行間を付加します"},
        {1076, "指定行おきに空行を挿入します"},
        {1083, "文字枠内の行を、センタリング・下（左）寄せ・均等割付にします"},
        {1078, "挿入する空行の間隔を行高さとの比で指定します"},
        {1079, "挿入する空行の間隔を行高さとの比で指定します"},
    };
    return tips;
}

// The list always ends on its first entry, so a caller that wants another one selects it
// afterwards, as RefreshFromFrame does for the alignment lists. Signals stay blocked for the whole
// refill.
void FillCombo(QComboBox* combo, std::initializer_list<const char*> items)
{
    const QSignalBlocker block(combo);
    combo->clear();
    for (const char* s : items)
        combo->addItem(QString::fromUtf8(s));
    combo->setCurrentIndex(0);
}

// A null widget, or one that is not a button, is skipped silently. The blocker keeps a fill from
// looking like a change made by the user.
void SetChecked(QWidget* w, bool on)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    }
}

void SetComboIndex(QWidget* w, int index)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const QSignalBlocker block(c);
        // An index outside the list clears the selection instead of failing: 12 in a list of four
        // entries gives -1, which shows a blank box.
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
    }
}

} // namespace

// The builder starts at 96 dpi, the unit of the control table. The controls and handlers exist
// once the constructor returns, but ranges, list entries and final positions come only with
// OnInitDialog, which has to run before the first RefreshFromFrame.
CPage1::CPage1(const PageContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_builder(this, 96)
{
    BuildControls();
}

// Defined here and not in the header because the header only forward-declares ToolTipTable, and
// the unique_ptr needs the complete type to delete it.
CPage1::~CPage1() = default;

// The order matters: the controls come first, then the numeric fields that wrap them, and
// ConnectHandlers last, because it walks m_fields to attach the step and keypad callbacks.
void CPage1::BuildControls()
{
    m_builder.Build(Template130());
    Control(1000)->setFocusPolicy(Qt::StrongFocus);
    // The ratio's label stands upright beside its scroll bar: one character a line.
    m_builder.Get<QLabel>(1037)->setWordWrap(true);
    // Numeric fields: read-out, buddy, up-down; the page's hidden button takes the focus.
    struct Row { int readout, buddy, updown; bool thousands; bool geometry = false; } rows[] = {
        {1097, 1095, 1096, true}, {1057, 1053, 1054, true}, {1063, 1061, 1062, true},
        {1089, 1087, 1088, true}, {1079, 1077, 1078, true},
        {1058, 1032, 1030, false, true}, {1059, 1033, 1031, false, true},
        {1065, 1038, 1039, false, true}, {1066, 1040, 1041, false, true},
    };
    // The geometry rows must stay in the order left, top, width, height. The field is pushed
    // before its size is read, so 1058 gets slot 1 and 1066 slot 4, and the rest of the page finds
    // a slot's field at index slot - 1.
    for (const Row& r : rows) {
        auto* f = new NumericField(m_builder, r.readout, r.buddy, r.updown, 1000, r.thousands);
        m_fields.push_back(f);
        if (r.geometry) {
            m_geometryFields.push_back(f);
            f->SetOverflow(m_ctx.pSpinOverflow, int(m_geometryFields.size()), SplitOverflowValue,
                           JoinOverflowValue);
        }
    }
    // The face read-out opens the font list as a numeric read-out opens the keypad.
    auto* face = new NumericField(m_builder.Get<QLineEdit>(1130), nullptr, nullptr, Control(1000));
    // This field is left out of m_fields on purpose of order: ConnectHandlers gives each entry of
    // that list the number keypad callback, which would replace this one.
    face->m_onKeypad = [this] {
        if (m_ctx.openFontList)
            m_ctx.openFontList();
    };
    // The condition looks the document up at each call, so it follows the selection and also copes
    // with a page that has no document.
    m_tips = std::make_unique<ToolTipTable>(m_builder, Page1Tips(), [this] {
        return m_ctx.pDoc && m_ctx.pDoc->m_iCurFrame >= 0;
    });
    ConnectHandlers();
}

// Finds only the nine fields made from the rows in BuildControls. Other read-outs, such as 1012,
// 1013 and 1130, give nullptr, and the callers on this page use the result without a test, so they
// must pass one of the nine ids.
NumericField* CPage1::Field(int nReadoutId) const
{
    for (NumericField* f : m_fields)
        if (ControlId(f->Readout()) == nReadoutId)
            return f;
    return nullptr;
}

CString CPage1::ToolTipFor(int id) const
{
    return m_tips->TipFor(id);
}

// Sets neutral starting values without touching the document. m_bNotFilled stays 1 until the first
// RefreshFromFrame, and OnBuddy ignores steps until then; m_bUpdating is released before the
// enabling rules run at the end.
void CPage1::OnInitDialog(int nDpi)
{
    m_nDpi = nDpi > 0 ? nDpi : 96;
    m_bUpdating = 1;
    m_bNotFilled = 1;
    SetChecked(Control(1005), true);
    auto* hbar = m_builder.Get<QScrollBar>(1010);
    auto* vbar = m_builder.Get<QScrollBar>(1011);
    {
        // The two bars are mirror images: the horizontal one holds the ratio itself, the vertical
        // one minus the ratio, so that moving up raises it. The starting values 10 and -10
        // therefore both stand for a ratio of 10.
        const QSignalBlocker b1(hbar), b2(vbar);
        hbar->setRange(-50, 300);
        hbar->setValue(10);
        vbar->setRange(-300, 100);
        vbar->setValue(-10);
        hbar->setSingleStep(1);
        hbar->setPageStep(5);
        vbar->setSingleStep(1);
        vbar->setPageStep(5);
    }
    // For the five fields that are not geometry, the limits here repeat those in the pads table of
    // OnKeypad, for example 1 to 300 for 1097. Change both together, or steps and typed numbers
    // accept different values. The geometry ranges are only provisional, since FillGeometryFields
    // computes them for each frame.
    struct Init { int readout, lo, hi, pos; } inits[] = {
        {1057, -300, 100, 30}, {1063, 1, 200, 1}, {1089, 2, 100, 2}, {1097, 1, 300, 1},
        {1079, 0, 400, 0}, {1058, -30000, 30000, 300}, {1059, -30000, 30000, 300},
        {1065, -30000, 30000, 300}, {1066, -30000, 30000, 300},
    };
    for (const Init& i : inits) {
        NumericField* f = Field(i.readout);
        f->SetRange(i.lo, i.hi);
        f->SetPosition(i.pos);
    }
    FillAlignmentLists(false);
    FillCombo(m_builder.Get<QComboBox>(1074), {"文字間の付加なし", "先頭文字の前へ", "最終文字の後へ", "両端へ半分ずつ"});
    FillCombo(m_builder.Get<QComboBox>(1075), {"行間の付加なし", "先頭行の前へ", "最終行の後へ", "両端へ半分ずつ"});
    // The list position is the stored code for the first ten entries; the last one, at position
    // 10, is stored as 80, which RefreshFromFrame converts back. Inserting or reordering entries
    // would change the meaning of saved values.
    FillCombo(m_builder.Get<QComboBox>(1076),
              {"空行挿入なし", "２行おきに挿入", "３行おきに挿入", "４行おきに挿入", "５行おきに挿入",
               "６行おきに挿入", "７行おきに挿入", "８行おきに挿入", "９行おきに挿入", "１０行おきに挿入",
               "手動改行後に挿入"});
    // Lay out at the screen's resolution; the parked controls go out of sight.
    m_builder.SetDpi(m_nDpi);
    // Each row is placed first, including the parked ones, and only then are those parked; the
    // other way round, placing would bring them back to their table positions.
    for (const ControlSpec& row : Template130())
        m_builder.Place(row.id, row.x, row.y, row.w, row.h);
    for (int id : kParked)
        m_builder.Park(id);
    // The focus button sits at x 500 while the page is only 340 wide, both scaled alike, so it is
    // outside the visible area yet still able to hold the focus.
    Control(1000)->setGeometry(ScaleForDpi(500, m_nDpi), 0, 6, 6);
    resize(ScaleForDpi(340, m_nDpi), ScaleForDpi(390, m_nDpi));
    m_bUpdating = 0;
    UpdateControlStates();
}

// Only the wording changes with the writing direction; an index means the same in both versions,
// for example 0 is the start of the line and 5 is even distribution in 1004. The index is what
// m_iTextLayout stores, so the two versions must keep the same order and length. Refilling selects
// entry 0, so the stored index has to be set again afterwards.
void CPage1::FillAlignmentLists(bool bVertical)
{
    if (bVertical) {
        FillCombo(m_builder.Get<QComboBox>(1004),
                  {"上寄せ", "センタリング", "下寄せ", "奇数行下寄せ", "偶数行下寄せ", "均等割付",
                   "均等_句点行除外", "均等_句点非表示", "先頭行センタリング", "最終行センタリング"});
        FillCombo(m_builder.Get<QComboBox>(1083), {"右寄せ", "センタリング", "左寄せ", "均等割付"});
    } else {
        FillCombo(m_builder.Get<QComboBox>(1004),
                  {"左寄せ", "センタリング", "右寄せ", "奇数行右寄せ", "偶数行右寄せ", "均等割付",
                   "均等_句点行除外", "均等_句点非表示", "先頭行センタリング", "最終行センタリング"});
        FillCombo(m_builder.Get<QComboBox>(1083), {"上寄せ", "センタリング", "下寄せ", "均等割付"});
    }
}

// The guard used by most handlers before they touch the buffer. The index is checked against both
// ends before GetFrameKind sees it, so no selection (-1) or an index past the frame list gives
// false.
bool CPage1::HasTextFrame() const
{
    const CDravinelDoc* doc = m_ctx.pDoc;
    return doc && doc->m_iCurFrame >= 0 && doc->m_iCurFrame < doc->m_paFrames.GetSize()
           && doc->GetFrameKind(doc->m_iCurFrame) == 1;
}

// The lowest digit of m_iTextLayout decides: 2 is vertical, 0 is automatic, anything else
// horizontal. Automatic compares the sides of the frame: 300 wide and 400 high is vertical, while
// a square counts as horizontal because the test is strict. The document is not tested for null,
// so callers check the selection first.
bool CPage1::IsVerticalNow() const
{
    const CDravinelDoc* doc = m_ctx.pDoc;
    const int d = GetDigits(1, 1, doc->m_iTextLayout);
    if (d == 2)
        return true;
    if (d != 0)
        return false;
    const RECT& rc = doc->m_rcFrame;
    return rc.bottom - rc.top > rc.right - rc.left;
}

// Called at the end of a finished action. With no callback set, the pending flag that OnBuddy
// raises is at least cleared.
void CPage1::HandBack()
{
    if (m_ctx.focusHandBack)
        m_ctx.focusHandBack();
    else if (m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 0;
}

void CPage1::ShowWholePaper()
{
    SetChecked(Control(1068), m_ctx.pDoc->m_bNoLayoutRange != 0);
}

BOOL CPage1::SelectFontInList(CString strFace)
{
    if (strFace.IsEmpty())
        return FALSE;
    auto* combo = m_builder.Get<QComboBox>(1003);
    const QSignalBlocker block(combo);
    // findText with its default flags wants the whole name in the same case, so a name that
    // differs only in case becomes an entry of its own.
    const int i = combo->findText(ToQString(strFace));
    if (i >= 0) {
        combo->setCurrentIndex(i);
        return TRUE;
    }
    combo->addItem(ToQString(strFace));
    combo->setCurrentIndex(combo->count() - 1);
    return FALSE;
}

// The list ends up empty with nothing selected; SelectFontInList puts faces back one by one as
// frames that use them are shown.
void CPage1::ResetFontList()
{
    auto* combo = m_builder.Get<QComboBox>(1003);
    const QSignalBlocker block(combo);
    combo->clear();
}

// Copies the edit buffer into the controls; the argument is ignored and the document's current
// frame counts. Call UpdateControlStates after it, not before, since that method reads check boxes
// set here.
void CPage1::RefreshFromFrame(int)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    // While this is set, OnBuddy may still update a plain field's read-out but records no change,
    // so filling the page adds no undo steps. m_bNotFilled has to drop first, as OnBuddy would
    // otherwise return before showing anything.
    m_bUpdating = 1;
    m_bNotFilled = 0;
    const bool selected = doc->m_iCurFrame >= 0 && doc->m_iCurFrame < doc->m_paFrames.GetSize();
    if (selected) {
        // The lists are refilled before the indexes are set, because refilling puts both back on
        // entry 0.
        FillAlignmentLists(IsVerticalNow());
        SetComboIndex(Control(1004), GetDigits(2, 3, doc->m_iTextLayout));
        SetComboIndex(Control(1083), GetDigits(4, 5, doc->m_iTextLayout));
    }
    // m_iSpacingOptions packs four settings, counted from the units digit: 1500312 means 2 for
    // 1074, 1 for 1075, 03 for 1076 and 150 percent for 1079. These are filled even when no text
    // frame is selected.
    SetComboIndex(Control(1074), GetDigits(1, 1, doc->m_iSpacingOptions));
    SetComboIndex(Control(1075), GetDigits(2, 2, doc->m_iSpacingOptions));
    const int blank = GetDigits(3, 4, doc->m_iSpacingOptions);
    // Codes below 10 are list positions; 80 becomes 10, the last entry. Codes that give a position
    // outside the list leave the box blank.
    SetComboIndex(Control(1076), blank < 10 ? blank : blank - 70);
    Field(1079)->SetPosition(GetDigits(5, 7, doc->m_iSpacingOptions));

    if (HasTextFrame()) {
        SelectFontInList(doc->m_strFontName);
        m_builder.Get<QLineEdit>(1130)->setText(ToQString(doc->m_strFontName));
        SetChecked(Control(1024), doc->m_bWithMargins != 0);
        FillGeometryFields();
        Field(1057)->SetPosition(doc->m_iHalfPairRatio);
        SetChecked(Control(1073), doc->m_bLocked != 0);
        // The digits of 510201 read from the right: 1 ticks 1067, 020 is 20 characters per line, 1
        // ticks 1090, and 5 is the line count. The count is taken by division, so it may have more
        // than one digit.
        const int lc = doc->m_iLineCountCode;
        SetChecked(Control(1067), GetDigits(1, 1, lc) == 1);
        Field(1063)->SetPosition(GetDigits(2, 4, lc));
        SetChecked(Control(1090), GetDigits(5, 5, lc) == 1);
        Field(1089)->SetPosition(lc / 100000);
        // Packed in the same manner: 10401 means automatic breaking on, 40 characters per line,
        // and automatic recalculation on.
        const int ab = doc->m_iAutoBreakCode;
        SetChecked(Control(1098), GetDigits(1, 1, ab) == 1);
        SetChecked(Control(1099), GetDigits(5, 5, ab) == 1);
        Field(1097)->SetPosition(GetDigits(2, 4, ab));

        // Spacing ratios: the buffer holds minus the ratio shown.
        const bool vertical = IsVerticalNow();
        auto* hbar = m_builder.Get<QScrollBar>(1010);
        auto* vbar = m_builder.Get<QScrollBar>(1011);
        // Character spacing belongs to the bar that runs along the lines, so the two bars and
        // their read-outs trade roles when the text is vertical.
        QScrollBar* charBar = vertical ? vbar : hbar;
        QScrollBar* lineBar = vertical ? hbar : vbar;
        auto* charOut = m_builder.Get<QLineEdit>(vertical ? 1013 : 1012);
        auto* lineOut = m_builder.Get<QLineEdit>(vertical ? 1012 : 1013);
        // The range is set before the value because a Qt slider clamps its value to the current
        // range; in the other order, a value valid only in the new range would be cut.
        auto setBar = [](QScrollBar* bar, int lo, int hi, int pos) {
            const QSignalBlocker block(bar);
            bar->setRange(lo, hi);
            if (bar->value() != pos)
                bar->setValue(pos);
        };
        // A stored -20 is a ratio of 20: the vertical bar stands at -20 and the horizontal one at
        // 20, and both read-outs show 20. The limits are mirrored in the same way, so -300 to 50
        // and -50 to 300 both allow ratios from -50 to 300.
        if (vertical)
            setBar(charBar, -300, 50, doc->m_iCharSpacing);
        else
            setBar(charBar, -50, 300, -doc->m_iCharSpacing);
        charOut->setText(QString::number(-doc->m_iCharSpacing));
        // Line spacing is filled in only when the text has a line break or the second option digit
        // adds spacing around the lines; otherwise the line bar and its read-out are left as they
        // are.
        if (doc->m_strText.Find("\r\n") >= 0 || GetDigits(2, 2, doc->m_iSpacingOptions) != 0) {
            if (vertical)
                setBar(lineBar, -100, 300, -doc->m_iLineSpacing);
            else
                setBar(lineBar, -300, 100, doc->m_iLineSpacing);
            lineOut->setText(QString::number(-doc->m_iLineSpacing));
        }
    }
    // Outside the text frame branch, so the box is right with no selection as well.
    ShowWholePaper();
    m_bUpdating = 0;
}

// Works out one flag per group of controls from the packed codes and applies them at the end.
// Without a text frame, or while a range is being picked, all flags stay false and the groups that
// depend on them are disabled.
void CPage1::UpdateControlStates()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    const bool text = HasTextFrame() && !doc->m_bRangePick;
    bool A = false, B = false, Cc = false, D = false, E = false, F = false, G = false, H = false,
         J = false, K = false, L = false;
    if (text) {
        const int ab = doc->m_iAutoBreakCode, so = doc->m_iSpacingOptions, lc = doc->m_iLineCountCode;
        A = true;
        G = !doc->m_bLocked;
        H = GetDigits(1, 1, ab) == 1;
        F = GetDigits(3, 4, so) != 0;
        L = GetDigits(5, 5, lc) != 0;
        const bool oneChar = CountMbcsChars(doc->m_strText) == 1;
        const bool noBreak = doc->m_strText.Find("\r\n") < 0;
        const bool perLine = GetDigits(1, 1, lc) != 0;
        const bool noExtraLine = GetDigits(2, 2, so) == 0;
        B = true;
        Cc = true;
        // B starts as the rule for character spacing: a single character has no neighbour, so the
        // ratio is usable only if spacing is added at the line's ends or characters per line are
        // fixed.
        if (oneChar && GetDigits(1, 1, so) == 0)
            B = perLine;
        // Cc starts as the rule for line spacing: text without a line break, extra line spacing or
        // a fixed line count can have a second line only through automatic breaking.
        if (noBreak && noExtraLine && !L)
            Cc = H;
        // Up to here the flags mean character and line spacing; from here on B is the horizontal
        // bar and Cc the vertical one, so the swap must follow both rules above.
        if (IsVerticalNow())
            std::swap(B, Cc);
        D = oneChar ? perLine : true;
        const bool M = (noBreak && !L) ? H : true;
        // Blank lines and extra line spacing exclude each other. With the second option digit set,
        // K and J disable the blank line controls; with a blank line code set, E disables list
        // 1075.
        K = M && noExtraLine;
        J = F && noExtraLine;
        E = !F;

        const bool vertical = IsVerticalNow();
        auto* l1036 = m_builder.Get<QLabel>(1036);
        const QString want = QString::fromUtf8(vertical ? "行間比率" : "文字間比率");
        // The two labels change as a pair, so testing one of them is enough to skip needless
        // updates.
        if (l1036->text() != want) {
            l1036->setText(want);
            m_builder.Get<QLabel>(1037)->setText(QString::fromUtf8(vertical ? "文字間比率" : "行間比率"));
        }
    }
    auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (QWidget* w = Control(id))
                w->setEnabled(on);
    };
    // These two come from the boxes and not from the buffer, which is why the page must be filled
    // before its states are updated.
    const bool perLineChecked = qobject_cast<QAbstractButton*>(Control(1067))->isChecked();
    const bool countChecked = qobject_cast<QAbstractButton*>(Control(1090))->isChecked();
    enable({1005, 1006, 1007, 1042, 1130, 1114, 1008, 1093, 1094, 1053, 1054, 1056, 1057, 1024}, A);
    enable({1010, 1012, 1036}, B);
    enable({1011, 1013, 1037}, Cc);
    enable({1004}, D);
    enable({1083}, L);
    enable({1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1017, 1018, 1019, 1020,
            1021, 1022, 1023},
           G);
    for (NumericField* f : m_geometryFields)
        f->SetEnabled(G);
    enable({1067, 1090, 1073, 1074, 1086, 1098}, A);
    enable({1061, 1062, 1063, 1064}, A && perLineChecked);
    enable({1060, 1087, 1088, 1089}, A && countChecked);
    // Does not depend on the selection: the box is available unless the view has a temporary
    // range, and also when there is no view.
    enable({1068}, !m_ctx.pView || m_ctx.pView->m_iTempRange <= 0);
    enable({1075, 1091}, E);
    enable({1076, 1092}, K);
    enable({1077, 1078, 1079, 1080, 1081}, J);
    enable({1084, 1095, 1096, 1097, 1016, 1099}, H);
}

// Runs inside RefreshFromFrame, with m_bUpdating set and a text frame selected. Values are tenths
// of a millimetre; without a view, 96 dpi is assumed.
void CPage1::FillGeometryFields()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    const int dpi = m_ctx.pView ? m_ctx.pView->m_iScreenDpi : 96;
    for (NumericField* f : m_geometryFields)
        f->SetRange(-30001, 30001);
    RECT b{};
    POINT pts[4];
    int angle = 0, kind = 0;
    BOOL rotated = FALSE;
    doc->GetFrameBounds(&b, FALSE, doc->m_iCurFrame, pts, &angle, &kind, &rotated, 0, 0);
    int l = 0, r = 0, t = 0, bo = 0;
    doc->GetEffectExtents(doc->m_iCurFrame, &l, &r, &t, &bo, 0);
    // Extents of effects on opposite sides are added up, because the sizes shown cover the frame
    // together with its effects.
    const int hx = l + r, vy = t + bo;
    const RECT& rc = doc->m_rcFrame;
    // In slot order. Position comes from the bounds of the frame as it lies on the paper, but size
    // from the unrotated rectangle, so turning a frame does not alter its width and height fields.
    const int values[4] = {placement::Mm10(b.left, dpi), placement::Mm10(b.top, dpi),
                           placement::Mm10(rc.right - rc.left + hx, dpi),
                           placement::Mm10(rc.bottom - rc.top + vy, dpi)};
    auto label = [&](int id, int len) {
        CString s("㎜");
        // For a rotated frame the unit label also gives the size of the bounding box: 1234 tenths
        // appears as 123．4.
        if (rotated) {
            const int mm = placement::Mm10(len, dpi);
            s.Format(J("㎜ (%3d．%d)").GetString(), mm / 10, std::abs(mm % 10));
        } else {
            s = J("㎜");
        }
        m_builder.Get<QLabel>(id)->setText(ToQString(s));
    };
    label(1049, b.right - b.left);
    label(1050, b.bottom - b.top);
    // The ranges first, so that a value beyond them (a frame partly off the range) still shows.
    for (int slot = 1; slot <= 4; ++slot) {
        RECT bounds{};
        CString lab, val;
        int mn = 0, mx = 0;
        GetGeometryText(&bounds, lab, val, &mn, &mx, slot, 0, FALSE);
        int lo = std::max(mn, -30001), hi = std::min(mx, 30001);
        // The limits are for the bare frame while the fields include the effects, so the upper
        // limit grows by the same extents.
        if (slot == 3)
            hi += placement::Mm10(hx, dpi);
        else if (slot == 4)
            hi += placement::Mm10(vy, dpi);
        // The split works on a local copy of the overflow word, so finding the part does not
        // disturb the shared one.
        int word = m_ctx.pSpinOverflow ? *m_ctx.pSpinOverflow : 0;
        const int part = SplitOverflowValue(slot, values[slot - 1], &word);
        // With limits 0 to 2000 and a part of -150, the range becomes -150 to 2000. It has to be
        // in place before the value is set.
        m_geometryFields[slot - 1]->SetRange(std::min(lo, part), std::max(hi, part));
        m_geometryFields[slot - 1]->SetValue(values[slot - 1]);
    }
}
