// The text decoration page: its controls, the fill from the edit buffer and the enabling rules.
#include "pages/Page2.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/core/InvalidArgument.h"
#include "platform/gui/ColorSwatch.h"
#include "platform/gui/NumericField.h"
#include "platform/gui/ToolTipTable.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>

namespace {

using C = ControlClass;

// The layout is in 96 dpi units and serves twice: BuildControls creates the controls from it and
// OnInitDialog places them from it. kGroup sits on the first radio of each set, so keep a set's
// rows together and in order. The hidden edits are the buddies of the spins and have no size of
// their own.
const std::vector<ControlSpec>& Template131()
{
    static const std::vector<ControlSpec> table = {
        {1005, C::PushButton, "", 500, 0, 6, 6},
        // text colour, bold, italic
        {1042, C::Static, "文字の色", 8, 8, 60, 16},
        {1013, C::Swatch, "", 72, 6, 44, 18},
        {1004, C::PushButton, "▼", 118, 5, 20, 20},
        {1022, C::CheckBox, "太字", 160, 6, 60, 18},
        {1023, C::CheckBox, "斜体", 230, 6, 60, 18},
        // outline
        {1027, C::CheckBox, "輪郭線", 8, 34, 64, 18},
        {1028, C::Swatch, "", 72, 34, 44, 18},
        {1012, C::PushButton, "▼", 118, 33, 20, 20},
        {1064, C::Static, "太さ", 146, 36, 28, 16},
        {1066, C::Edit, "", 176, 33, 32, 20, kReadOnly},
        {1029, C::Edit, "", 208, 33, 0, 0, kHidden},
        {1065, C::Spin, "", 208, 33, 18, 20},
        {1006, C::PushButton, "詳細設定", 240, 32, 76, 22},
        // strikeout
        {1025, C::CheckBox, "取消線", 8, 62, 64, 18},
        {1015, C::Swatch, "", 72, 62, 44, 18},
        {1011, C::PushButton, "▼", 118, 61, 20, 20},
        {1054, C::Static, "太さ", 146, 64, 28, 16},
        {1039, C::Edit, "", 176, 61, 32, 20, kReadOnly},
        {1016, C::Edit, "", 208, 61, 0, 0, kHidden},
        {1031, C::Spin, "", 208, 61, 18, 20},
        {1057, C::Static, "間隔", 0, 0, 0, 0},
        {1047, C::Edit, "", 0, 0, 0, 0, kReadOnly},
        {1026, C::Edit, "", 0, 0, 0, 0, kHidden},
        {1037, C::Spin, "", 0, 0, 0, 0},
        {1119, C::GroupBox, "", 234, 55, 100, 32},   // below 詳細設定, holding both radios
        {1067, C::RadioButton, "二重", 240, 66, 44, 16, kGroup},
        {1068, C::RadioButton, "一重", 286, 66, 44, 16},
        {1017, C::RadioButton, "通常", 24, 88, 60, 16, kGroup},
        {1018, C::RadioButton, "文字単位", 100, 88, 80, 16},
        {1019, C::RadioButton, "行単位", 196, 88, 70, 16},
        // underline
        {1024, C::CheckBox, "下線", 8, 116, 64, 18},
        {1014, C::Swatch, "", 72, 116, 44, 18},
        {1010, C::PushButton, "▼", 118, 115, 20, 20},
        {1053, C::Static, "太さ", 146, 118, 28, 16},
        {1038, C::Edit, "", 176, 115, 32, 20, kReadOnly},
        {1001, C::Edit, "", 208, 115, 0, 0, kHidden},
        {1030, C::Spin, "", 208, 115, 18, 20},
        {1056, C::Static, "間隔", 236, 118, 28, 16},
        {1044, C::Edit, "", 266, 115, 32, 20, kReadOnly},
        {1002, C::Edit, "", 298, 115, 0, 0, kHidden},
        {1036, C::Spin, "", 298, 115, 18, 20},
        {1000, C::PushButton, "線の位置", 8, 140, 64, 20},
        {1007, C::RadioButton, "通常", 84, 142, 60, 16, kGroup},
        {1008, C::RadioButton, "文字単位", 150, 142, 80, 16},
        {1009, C::RadioButton, "行単位", 240, 142, 70, 16},
        // enclosure
        {1045, C::CheckBox, "文字囲", 8, 172, 64, 18},
        {1046, C::Swatch, "", 72, 172, 44, 18},
        {1048, C::PushButton, "▼", 118, 171, 20, 20},
        {1055, C::Static, "太さ", 146, 174, 28, 16},
        {1051, C::Edit, "", 176, 171, 32, 20, kReadOnly},
        {1049, C::Edit, "", 208, 171, 0, 0, kHidden},
        {1050, C::Spin, "", 208, 171, 18, 20},
        {1058, C::Static, "間隔", 236, 174, 28, 16},
        {1060, C::Edit, "", 266, 171, 32, 20, kReadOnly},
        {1052, C::Edit, "", 298, 171, 0, 0, kHidden},
        {1059, C::Spin, "", 298, 171, 18, 20},
        {1040, C::RadioButton, "通常", 24, 198, 60, 16, kGroup},
        {1041, C::RadioButton, "文字単位", 100, 198, 80, 16},
        {1043, C::RadioButton, "行単位", 196, 198, 70, 16},
        // background
        {1021, C::CheckBox, "背景の色", 8, 228, 70, 18},
        {1032, C::Swatch, "", 80, 228, 44, 18},
        {1020, C::PushButton, "▼", 126, 227, 20, 20},
        {1062, C::Static, "間隔", 236, 230, 28, 16},
        {1063, C::Edit, "", 266, 227, 32, 20, kReadOnly},
        {1003, C::Edit, "", 298, 227, 0, 0, kHidden},
        {1061, C::Spin, "", 298, 227, 18, 20},
        {1033, C::RadioButton, "通常", 24, 254, 60, 16, kGroup},
        {1034, C::RadioButton, "文字単位", 100, 254, 80, 16},
        {1035, C::RadioButton, "行単位", 196, 254, 70, 16},
    };
    return table;
}

// A swatch and its ▼ button share one text, as do a spin and its readout, so a changed wording has
// to be made in both entries.
const std::vector<ToolTipEntry>& Page2Tips()
{
    static const std::vector<ToolTipEntry> tips = {
        {1004, "文字の色を設定します"}, {1013, "文字の色を設定します"},
        {1006, "二重の輪郭線の設定と文字と輪郭線の描画順を設定します。"},
        {1021, "文字の背景に色をつけます"},
        {1020, "背景の色を設定します"}, {1032, "背景の色を設定します"},
        {1033, "文字のある部分にだけ背景色をつけます"},
        {1034, "文字ごとに背景色をつけます"},
        {1035, "行全体に背景色をつけます"},
        {1022, "文字を太字にします"},
        {1023, "文字を斜めにします"},
        {1024, "文字に下線をつけます"},
        {1010, "下線の色を設定します"}, {1014, "下線の色を設定します"},
        {1030, "下線の太さを設定します"}, {1038, "下線の太さを設定します"},
        {1007, "文字のある部分にだけ下線をつけます"},
        {1008, "文字ごとに下線をつけます"},
        {1009, "行全体に下線をつけます"},
        {1000, "下線の位置を、下（右）・上（左）・両方から指定します"},
        {1025, "文字を二重線で消します"},
        {1011, "取消線の色を設定します"}, {1015, "取消線の色を設定します"},
        {1031, "取消線の太さを設定します"}, {1039, "取消線の太さを設定します"},
        {1017, "文字のある部分にだけ取消線をつけます"},
        {1018, "文字ごとに取消線をつけます"},
        {1019, "行全体に取消線をつけます"},
        {1045, "文字を線で囲みます"},
        {1046, "文字囲の色を設定します"}, {1048, "文字囲の色を設定します"},
        {1050, "文字囲の線の太さを設定します"}, {1051, "文字囲の線の太さを設定します"},
        {1040, "文字のある部分にだけ文字囲をつけます"},
        {1041, "文字ごとに文字囲をつけます"},
        {1043, "行全体に文字囲をつけます"},
        {1027, "文字に輪郭線をつけます"},
        {1012, "輪郭線の色を設定します"}, {1028, "輪郭線の色を設定します"},
        {1065, "輪郭線の太さを設定します"}, {1066, "輪郭線の太さを設定します"},
    };
    return tips;
}

// These four controls have no place on the page but must still exist: BuildControls makes a
// NumericField from three of them, and RefreshFromFrame fills it with the strikeout gap.
const int kHiddenStrikeoutGap[] = {1057, 1047, 1026, 1037};

// Signals are blocked so that filling the page does not act like a click by the user. A null
// pointer or a widget that is not a button is ignored.
void SetChecked(QWidget* w, bool on)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    }
}

} // namespace

// The controls are created at 96 dpi, and OnInitDialog later places them for the real resolution.
CPage2::CPage2(const PageContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_builder(this, 96)
{
    BuildControls();
}

// Defined here, where ToolTipTable is a complete type, because the unique_ptr that holds the tips
// needs that to delete it.
CPage2::~CPage2() = default;

// The template has to be built first, since the fields, swatches and tips refer to controls by id.
// Handlers are connected last, when everything they may reach exists.
void CPage2::BuildControls()
{
    m_builder.Build(Template131());
    Control(1005)->setFocusPolicy(Qt::StrongFocus);
    // Each field joins a visible readout, a hidden buddy edit and an up-down. It is stored under
    // the readout's id, which is the key to use with Field.
    struct Row { int readout, buddy, updown; } rows[] = {
        {1066, 1029, 1065}, {1039, 1016, 1031}, {1038, 1001, 1030}, {1044, 1002, 1036},
        {1051, 1049, 1050}, {1060, 1052, 1059}, {1063, 1003, 1061}, {1047, 1026, 1037},
    };
    for (const Row& r : rows)
        m_fields[r.readout] = new NumericField(m_builder, r.readout, r.buddy, r.updown, 1005);
    // RepaintSwatches uses the same six slot numbers and does not test the result of Swatch, so a
    // slot dropped here must be dropped there as well.
    struct Slot { int slot, swatch, button; } swatchSlots[] = {
        {21, 1013, 1004}, {22, 1032, 1020}, {23, 1014, 1010},
        {24, 1015, 1011}, {26, 1046, 1048}, {28, 1028, 1012},
    };
    for (const Slot& s : swatchSlots)
        m_swatches[s.slot] = new ColorSwatch(m_builder, s.swatch, s.button);
    // Tips depend on a current frame of whatever kind, which is a wider test than HasTextFrame.
    m_tips = std::make_unique<ToolTipTable>(m_builder, Page2Tips(), [this] {
        return m_ctx.pDoc && m_ctx.pDoc->m_iCurFrame >= 0;
    });
    ConnectHandlers();
}

// Gives null for an id that is not a readout. OnInitDialog and RefreshFromFrame use the result
// untested, so the ids they list must have a row in BuildControls.
NumericField* CPage2::Field(int nReadoutId) const
{
    const auto it = m_fields.find(nReadoutId);
    return it == m_fields.end() ? nullptr : it->second;
}

ColorSwatch* CPage2::Swatch(int nSlot) const
{
    const auto it = m_swatches.find(nSlot);
    return it == m_swatches.end() ? nullptr : it->second;
}

CString CPage2::ToolTipFor(int id) const
{
    return m_tips->TipFor(id);
}

// Sets the ranges, then places the controls for the given resolution. It can run without a
// document: the swatches then keep their colours and the control groups are disabled. A dpi of
// zero or less counts as 96.
void CPage2::OnInitDialog(int nDpi)
{
    m_nDpi = nDpi > 0 ? nDpi : 96;
    // The ranges may move a field's position, so the updating flag stays up until the layout is
    // finished and marks those changes as not coming from the user.
    m_bUpdating = 1;
    SetChecked(Control(1007), true);
    // Underline, strikeout and enclosure lines may be 1 to 30 thick and the outline up to 50. Gaps
    // start at 0, while a line has at least 1.
    for (int id : {1038, 1039, 1051})
        Field(id)->SetRange(1, 30);
    Field(1066)->SetRange(1, 50);
    for (int id : {1044, 1060, 1063, 1047})
        Field(id)->SetRange(0, 100);
    // The resolution must reach the builder before the rows are placed, because Place is given the
    // unscaled template numbers.
    m_builder.SetDpi(m_nDpi);
    for (const ControlSpec& row : Template131())
        m_builder.Place(row.id, row.x, row.y, row.w, row.h);
    // This has to follow the placing loop, which would otherwise have the last word on these
    // controls.
    for (int id : kHiddenStrikeoutGap)
        Control(id)->setGeometry(0, 0, 0, 0);
    // The focus control lies outside the visible page: at 144 dpi it sits at 750, while the page
    // is 510 wide. It can hold the focus there without being seen.
    Control(1005)->setGeometry(ScaleForDpi(500, m_nDpi), 0, 6, 6);
    resize(ScaleForDpi(340, m_nDpi), ScaleForDpi(390, m_nDpi));
    m_bUpdating = 0;
    RepaintSwatches();
    UpdateControlStates();
}

// The index is checked against the frame count before the kind is asked for, so a current frame
// number past the end gives false. Only kind 1 counts.
bool CPage2::HasTextFrame() const
{
    const CDravinelDoc* doc = m_ctx.pDoc;
    return doc && doc->m_iCurFrame >= 0 && doc->m_iCurFrame < doc->m_paFrames.GetSize()
           && doc->GetFrameKind(doc->m_iCurFrame) == 1;
}

// A missing control or one that is not a button reads as off.
bool CPage2::IsOn(int id) const
{
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    return b && b->isChecked();
}

// The pending move is cleared here only when no focus callback is set; with a callback the flag is
// left alone.
void CPage2::HandBack()
{
    if (m_ctx.focusHandBack)
        m_ctx.focusHandBack();
    else if (m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 0;
}

// Checks the radio that belongs to one digit of nCode, counting from 0. For group 26 a digit of 2
// selects 1043. Group 24 has two radios and reads the second digit instead of the first, and an
// unknown group changes nothing.
void CPage2::SetExtentRadios(int nGroup, int nCode)
{
    std::vector<int> ids;
    int d = GetDigits(1, 1, nCode);
    switch (nGroup) {
    case 21: ids = {1033, 1034, 1035}; break;
    case 22: ids = {1007, 1008, 1009}; break;
    case 23: ids = {1017, 1018, 1019}; break;
    case 26: ids = {1040, 1041, 1043}; break;
    case 24: ids = {1067, 1068}; d = GetDigits(2, 2, nCode); break;
    default: return;
    }
    // An exclusive group keeps one radio checked: lift it while the group is cleared.
    for (int id : ids) {
        auto* b = qobject_cast<QAbstractButton*>(Control(id));
        QButtonGroup* group = b->group();
        // The group's former setting is remembered and put back, so a group that was not exclusive
        // does not become so here.
        const bool exclusive = group && group->exclusive();
        if (group)
            group->setExclusive(false);
        // Qt radios are also exclusive among siblings without any button group, and a checked one
        // then refuses to be cleared. That setting needs the same lifting.
        const bool autoExclusive = b->autoExclusive();
        b->setAutoExclusive(false);
        SetChecked(b, false);
        b->setAutoExclusive(autoExclusive);
        if (group)
            group->setExclusive(exclusive);
    }
    // A digit with no radio, such as 2 in group 24, leaves the whole set unchecked.
    if (d >= 0 && d < int(ids.size()))
        SetChecked(Control(ids[d]), true);
}

// Fills checkboxes, fields and swatches from the document. Without a text frame the page keeps its
// old contents and m_bNotFilled stays as it was. Extent radios and enabled states are not touched;
// SetExtentRadios and UpdateControlStates handle those.
void CPage2::RefreshFromFrame(int)
{
    if (!HasTextFrame())
        return;
    CDravinelDoc* doc = m_ctx.pDoc;
    m_bNotFilled = 0;
    // SetChecked blocks its own signals, but the field setters below do not go through it, so this
    // flag covers them until the fill is done.
    m_bUpdating = 1;
    SetChecked(Control(1021), doc->m_bBack != 0);
    SetChecked(Control(1024), doc->m_bUnderline != 0);
    SetChecked(Control(1025), doc->m_bStrikeout != 0);
    SetChecked(Control(1045), doc->m_bBox != 0);
    SetChecked(Control(1027), doc->m_bOutline != 0);
    // A description too short for the field counts as the normal weight and upright.
    auto field = [&](int n, const char* dflt) {
        try {
            return GetAtField(doc->m_strFontSpec, n);
        } catch (const InvalidArgument&) {
            return CString(dflt);
        }
    };
    // The weight is compared as text, so everything except exactly "400" shows as bold, a lighter
    // "300" included. Italic works the same way against "0".
    SetChecked(Control(1022), field(4, "400") != "400");
    SetChecked(Control(1023), field(5, "0") != "0");
    // One packed code holds two numbers: digits 1 to 3 are the line thickness and digits 4 to 6
    // the gap. The background has no line, so only its gap is read, and the outline has no gap
    // field.
    struct Fill { int readout; int value; } fills[] = {
        {1038, GetDigits(1, 3, doc->m_iUnderlineCode)}, {1039, GetDigits(1, 3, doc->m_iStrikeoutCode)},
        {1051, GetDigits(1, 3, doc->m_iBoxCode)},       {1066, GetDigits(1, 3, doc->m_iOutlineCode)},
        {1063, GetDigits(4, 6, doc->m_iBackCode)},      {1044, GetDigits(4, 6, doc->m_iUnderlineCode)},
        {1047, GetDigits(4, 6, doc->m_iStrikeoutCode)}, {1060, GetDigits(4, 6, doc->m_iBoxCode)},
    };
    // The range is set before the position, so that an outline thickness up to 50 is not cut to a
    // narrower range.
    Field(1066)->SetRange(1, 50);
    for (const Fill& f : fills) {
        NumericField* nf = Field(f.readout);
        // Position and readout are compared separately and written only when they differ, which
        // avoids needless change signals and redrawing on a repeated fill.
        if (nf->Position() != f.value)
            nf->SetPosition(f.value);
        CString text;
        text.Format("%d", f.value);
        if (nf->ReadoutText() != text)
            nf->SetReadoutText(text);
    }
    m_bUpdating = 0;
    RepaintSwatches();
}

// The slot numbers match those given in BuildControls. Colours come straight from the document, so
// this may be called whenever a document exists, with or without a text frame.
void CPage2::RepaintSwatches()
{
    const CDravinelDoc* doc = m_ctx.pDoc;
    if (!doc)
        return;
    const std::pair<int, COLORREF> colours[] = {
        {21, doc->m_crText}, {22, doc->m_crBack}, {23, doc->m_crUnderline},
        {24, doc->m_crStrikeout}, {26, doc->m_crBox}, {28, doc->m_crOutline},
    };
    for (const auto& c : colours)
        Swatch(c.first)->SetColor(c.second);
}

// The checkboxes and colour controls depend only on the frame, and the detail controls also on
// their own decoration being on. The document flags decide this, not the checkboxes, so the
// document must be up to date before the call.
void CPage2::UpdateControlStates()
{
    const CDravinelDoc* doc = m_ctx.pDoc;
    // HasTextFrame is false without a document, and this order keeps the null pointer from being
    // read. The later tests put T first for the same reason.
    const bool T = HasTextFrame() && !doc->m_bRangePick;
    auto group = [this](std::initializer_list<int> ids, bool on) {
        QWidget* first = Control(*ids.begin());
        // The first id speaks for its whole group: if it already has the wanted state, the others
        // are not looked at. Enabling or disabling a single member elsewhere could therefore leave
        // the group mixed. Qt also reports a child of a disabled parent as disabled.
        if (first && first->isEnabled() == on)
            return;
        for (int id : ids)
            if (QWidget* w = Control(id))
                w->setEnabled(on);
    };
    // These stay usable while their decoration is off, since the checkboxes are needed to switch
    // it on. The list also takes in three hidden buddy edits and the single and double strikeout
    // radios.
    group({1004, 1013, 1042, 1022, 1023, 1020, 1032, 1021, 1011, 1025, 1015, 1016, 1010, 1024,
           1014, 1001, 1045, 1046, 1048, 1049, 1027, 1028, 1012, 1067, 1068, 1119},
          T);
    group({1063, 1033, 1034, 1035, 1061, 1062}, T && doc->m_bBack);
    // The unplaced gap controls are switched along with the visible ones, so the strikeout group
    // stays in one state.
    group({1039, 1017, 1018, 1019, 1031, 1037, 1047, 1057, 1054}, T && doc->m_bStrikeout);
    group({1038, 1007, 1008, 1009, 1030, 1036, 1044, 1056, 1000, 1053}, T && doc->m_bUnderline);
    group({1051, 1040, 1041, 1043, 1059, 1060, 1058, 1055, 1050}, T && doc->m_bBox);
    group({1066, 1065, 1064, 1006}, T && doc->m_bOutline);
}
