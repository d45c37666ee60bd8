// The frame operation page: its controls, the fill from the edit buffer, the layout by frame
// kind and the enabling rules.
#include "pages/Page3.h"

#include "document/ArrowShape.h"
#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "links/PageViewLink.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/CanvasControl.h"
#include "platform/gui/ColorSwatch.h"
#include "platform/gui/NumericField.h"
#include "platform/gui/ToolTipTable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

using C = ControlClass;

// Coordinates are for 96 dpi and are handed to the builder unscaled. The margin rows and arrow
// shape rows overlap on purpose, so one of the two sets must be parked at any time.
// LayoutForFrameType looks rows up here to put parked controls back, so a changed position takes
// effect there too.
const std::vector<ControlSpec>& Template106()
{
    static const std::vector<ControlSpec> table = {
        {1000, C::PushButton, "", 500, 0, 6, 6},
        {1019, C::PushButton, "図で指定", 500, 0, 0, 0},
        // position and size rows
        {1052, C::Static, "枠の左端まで", 4, 8, 84, 16},
        {1013, C::Edit, "", 88, 6, 56, 20, kReadOnly},
        {1002, C::Edit, "", 144, 6, 0, 0, kHidden},
        {1025, C::Spin, "", 144, 6, 18, 20},
        {1043, C::Static, "㎜", 164, 8, 170, 16},
        {1047, C::Static, "枠の上端まで", 4, 32, 84, 16},
        {1014, C::Edit, "", 88, 30, 56, 20, kReadOnly},
        {1004, C::Edit, "", 144, 30, 0, 0, kHidden},
        {1026, C::Spin, "", 144, 30, 18, 20},
        {1044, C::Static, "㎜", 164, 32, 170, 16},
        {1048, C::Static, "枠の幅", 4, 56, 84, 16},
        {1015, C::Edit, "", 88, 54, 56, 20, kReadOnly},
        {1007, C::Edit, "", 144, 54, 0, 0, kHidden},
        {1027, C::Spin, "", 144, 54, 18, 20},
        {1051, C::Static, "㎜", 164, 56, 170, 16},
        {1045, C::Static, "枠の高さ", 4, 80, 84, 16},
        {1016, C::Edit, "", 88, 78, 56, 20, kReadOnly},
        {1008, C::Edit, "", 144, 78, 0, 0, kHidden},
        {1028, C::Spin, "", 144, 78, 18, 20},
        {1049, C::Static, "㎜", 164, 80, 170, 16},
        // fill, line, thickness
        {1022, C::CheckBox, "塗りつぶしあり", 4, 108, 100, 18},
        {1009, C::Swatch, "", 106, 108, 36, 18},
        {1005, C::PushButton, "▼", 144, 107, 20, 20},
        {1023, C::CheckBox, "枠線あり", 4, 132, 100, 18},
        {1012, C::Swatch, "", 106, 132, 36, 18},
        {1006, C::PushButton, "▼", 144, 131, 20, 20},
        {1036, C::Static, "線の太さ", 20, 158, 60, 16},
        {1010, C::Edit, "", 88, 155, 40, 20, kReadOnly},
        {1001, C::Edit, "", 128, 155, 0, 0, kHidden},
        {1024, C::Spin, "", 128, 155, 18, 20},
        // margin rows (text), arrow shape rows (arrow box) in their place
        {1063, C::Static, "上側余白", 4, 186, 56, 16},
        {1059, C::Edit, "", 60, 184, 40, 20, kReadOnly},
        {1003, C::Edit, "", 100, 184, 0, 0, kHidden},
        {1039, C::Spin, "", 100, 184, 16, 20},
        {1046, C::Static, "㎜", 118, 186, 16, 16},
        {1064, C::Static, "下側余白", 4, 210, 56, 16},
        {1068, C::Edit, "", 60, 208, 40, 20, kReadOnly},
        {1020, C::Edit, "", 100, 208, 0, 0, kHidden},
        {1040, C::Spin, "", 100, 208, 16, 20},
        {1053, C::Static, "㎜", 118, 210, 16, 16},
        {1017, C::PushButton, "上を複写", 134, 208, 56, 20},
        {1066, C::Static, "左側余白", 4, 234, 56, 16},
        {1069, C::Edit, "", 60, 232, 40, 20, kReadOnly},
        {1041, C::Edit, "", 100, 232, 0, 0, kHidden},
        {1042, C::Spin, "", 100, 232, 16, 20},
        {1055, C::Static, "㎜", 118, 234, 16, 16},
        {1030, C::PushButton, "上を複写", 134, 232, 56, 20},
        {1071, C::Static, "右端余白", 4, 258, 56, 16},
        {1070, C::Edit, "", 60, 256, 40, 20, kReadOnly},
        {1056, C::Edit, "", 100, 256, 0, 0, kHidden},
        {1057, C::Spin, "", 100, 256, 16, 20},
        {1058, C::Static, "㎜", 118, 258, 16, 16},
        {1031, C::PushButton, "上を複写", 134, 256, 56, 20},
        {1072, C::PushButton, "下・左・右へ複写", 4, 282, 100, 20},
        {1139, C::PushButton, "一括変更", 106, 282, 60, 20},
        {1061, C::ScrollBarH, "", 60, 186, 56, 16},
        {1032, C::Edit, "", 118, 184, 36, 20, kReadOnly},
        {1062, C::ScrollBarH, "", 60, 210, 56, 16},
        {1033, C::Edit, "", 118, 208, 36, 20, kReadOnly},
        {1065, C::ScrollBarH, "", 60, 234, 56, 16},
        {1034, C::Edit, "", 118, 232, 36, 20, kReadOnly},
        {1114, C::PushButton, "実サイズで表示", 172, 106, 110, 22},
        // check boxes of the left column
        {1021, C::CheckBox, "レイアウト範囲を使用しない", 4, 312, 162, 18},
        {1037, C::CheckBox, "位置サイズロック", 4, 334, 162, 18},
        {1038, C::CheckBox, "印刷対象からはずす", 4, 356, 162, 18},
        // right column: option, angle, dial, pivot
        {1035, C::CheckBox, "◆外枠は変化しない", 172, 108, 166, 18},
        {1054, C::Static, "角度", 194, 206, 28, 16},
        {1018, C::Edit, "", 224, 203, 56, 20, kReadOnly},
        {1011, C::Edit, "", 280, 203, 0, 0, kHidden},
        {1029, C::Spin, "", 280, 203, 18, 20},
        {1050, C::Static, "度", 300, 206, 20, 16},
        // The dial stands right of the copy buttons, whose captions need their whole width.
        {1060, C::Canvas, "", 194, 229, 140, 140},
        {1067, C::CheckBox, "◆左上を中心に回転", 172, 372, 166, 18},
    };
    return table;
}

// Tool tips by frame kind (1 text, 2 image, 3 arrow box); the shared rows come after the kind's.
std::vector<ToolTipEntry> TipsFor(int nKind)
{
    std::vector<ToolTipEntry> t;
    auto add = [&t](std::initializer_list<int> ids, const char* text) {
        for (int id : ids)
            t.push_back({id, text});
    };
    if (nKind == 1 || nKind == 2) {
        add({1013, 1025}, "枠の左端までの水平距離を設定します");
        add({1014, 1026}, "枠の上端までの垂直距離を設定します");
        add({1015, 1027}, "枠の横幅（角度には関わらず）を指定します");
        add({1016, 1028}, "枠の縦の長さ（角度には関わらず）を指定します");
        add({1067}, "枠の中心ではなく、枠の左上を軸にして回転します");
    }
    if (nKind == 1) {
        add({1035}, "枠全体の大きさはそのままで、文字の範囲の大きさが変わります");
        add({1018, 1029}, "右半分は０度から１８０度、左半分は－１７９．９度から－０．１度で設定します");
        add({1039, 1059}, "文字と枠の上端との余白を設定します");
        add({1040, 1068}, "文字と枠の下端との余白を設定します");
        add({1042, 1069}, "文字と枠の左端との余白を設定します");
        add({1057, 1070}, "文字と枠の右端との余白を設定します");
        add({1017}, "上端余白と同じにします");
        add({1030}, "下端余白と同じにします");
        add({1031}, "左端余白と同じにします");
        add({1072}, "下端・左端・右端の値を上端と同じにします");
    }
    // Images and arrows run from 0 to 359.9 degrees, whereas text frames are described as -179.9
    // to 180, which is why the angle tip differs.
    if (nKind == 2 || nKind == 3)
        add({1018, 1029}, "時計回りに、0度から３５９．９度で設定します");
    if (nKind == 2)
        add({1114}, "画像の元のサイズで表示します　シフトキーと一緒で左上に移動します");
    if (nKind == 3) {
        add({1013, 1025}, "矢印の先頭までの水平距離を設定します");
        add({1014, 1026}, "矢印の先頭までの垂直距離を設定します");
        add({1015, 1027}, "矢印の幅（左右の角の間隔）を設定します");
        add({1016, 1028}, "矢印の先頭から後部の中心までの長さを設定します");
        add({1021}, "レイアウト範囲でなく、用紙全体で移動や拡大・縮小をします");
        add({1032, 1061}, "矢印の先頭の角度（矢の広がり具合）を設定します");
        add({1033, 1062}, "矢印の左右の角の角度を設定します");
        add({1034, 1065}, "矢印全体の幅に対する胴の部分の割合を設定します");
        add({1067}, "枠の中心ではなく、矢印の先頭を軸にして回転します");
    }
    if (nKind == 1 || nKind == 3) {
        add({1005, 1009}, "塗りつぶしの色を設定します");
        add({1022}, "枠（矢印）全体を塗りつぶします");
    }
    // The arrow box has its own wording for 1021 above; adding this one for kind 3 as well would
    // give the control two entries.
    if (nKind != 3)
        add({1021}, "用紙全体をレイアウト範囲として、移動や拡大・縮小をします");
    add({1060}, "角度の位置をクリックするか、矢印の先頭をドラッグして設定します");
    add({1037}, "選択している枠の移動やサイズ変更をできなくします");
    add({1038}, "選択している枠を表示はするけれども印刷はしないようにします");
    add({1023}, "枠（矢印）の線を表示します");
    add({1006, 1012}, "枠（矢印）の線の色を設定します");
    add({1010, 1024}, "枠（矢印）の線の太さを設定します");
    return t;
}

// Scroll bars and read-outs used by arrows alone. The labels and units beside them belong to the
// margin rows and are listed in kMarginControls.
const int kArrowControls[] = {1061, 1062, 1065, 1032, 1033, 1034};
const int kMarginControls[] = {1063, 1059, 1003, 1039, 1046, 1064, 1068, 1020, 1040, 1053, 1017,
                               1066, 1069, 1041, 1042, 1055, 1030, 1071, 1070, 1056, 1057, 1058,
                               1031, 1072, 1139};
// Also contained in kMarginControls. They are listed again because an image frame keeps its margin
// rows but loses these buttons.
const int kCopyButtons[] = {1072, 1017, 1030, 1031};

// Signals are blocked so that filling a box from the buffer is not taken for a change by the user.
// A null pointer or a widget that is no button is ignored.
void SetChecked(QWidget* w, bool on)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    }
}

// Sets the caption of a button or label, and skips equal text to spare a needless repaint and
// layout pass. Other widgets are left as they are.
void SetText(QWidget* w, const char* text)
{
    const QString t = QString::fromUtf8(text);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text() != t)
            b->setText(t);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text() != t)
            l->setText(t);
    }
}

} // namespace

// The builder starts at 96 dpi; OnInitDialog supplies the real value and places the controls
// again.
CPage3::CPage3(const PageContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_builder(this, 96)
{
    BuildControls();
}

// The link keeps a raw pointer to this page as its angle dial. It is cleared here so it can't
// dangle, but only if it still points to this page, so that a dial registered later stays in
// place.
CPage3::~CPage3()
{
    if (m_ctx.pLink && m_ctx.pLink->AngleDial() == this)
        m_ctx.pLink->SetAngleDial(nullptr);
}

// The order matters: the builder creates the widgets first, then the fields, swatches and dial
// wrap them by id, and the handlers are connected once those wrappers exist. Registration with the
// link comes last, when the page is ready to be drawn on.
void CPage3::BuildControls()
{
    m_builder.Build(Template106());
    // This button sits at x 500, beyond the page width of 340, so it is out of sight yet can still
    // take the keyboard focus.
    Control(1000)->setFocusPolicy(Qt::StrongFocus);
    // The buddy is the hidden edit beside the visible read-out. The last three rows have 0 for
    // buddy and spin control, since scroll bars 1061, 1062 and 1065 serve those values.
    struct Row { int readout, buddy, updown; } rows[] = {
        {1010, 1001, 1024}, {1018, 1011, 1029},
        {1013, 1002, 1025}, {1014, 1004, 1026}, {1015, 1007, 1027}, {1016, 1008, 1028},
        {1059, 1003, 1039}, {1068, 1020, 1040}, {1069, 1041, 1042}, {1070, 1056, 1057},
        {1032, 0, 0}, {1033, 0, 0}, {1034, 0, 0},
    };
    // The last argument is true for the four margin rows, 1059, 1068, 1069 and 1070. A new row
    // with an id in that range would get it as well.
    for (const Row& r : rows)
        m_fields[r.readout] = new NumericField(m_builder, r.readout, r.buddy, r.updown, 1000, r.readout >= 1059 && r.readout <= 1070);
    // These two lists hold the same objects as m_fields, in the order left, top, width, height
    // here and top, bottom, left, right for the margins.
    for (int id : {1013, 1014, 1015, 1016})
        m_positionFields.push_back(Field(id));
    for (int id : {1059, 1068, 1069, 1070})
        m_marginFields.push_back(Field(id));
    m_pFill = new ColorSwatch(m_builder, 1009, 1005);
    m_pLine = new ColorSwatch(m_builder, 1012, 1006);
    m_pDial = m_builder.Get<CanvasControl>(1060);
    m_pDial->m_onPaint = [this](QPainter& p) { PaintDial(p); };
    m_pDial->m_onMouse = [this](QMouseEvent* e) { OnDialMouse(e); };
    // One table per frame kind, each on only while a frame of its kind is selected.
    for (int kind = 1; kind <= 3; ++kind)
        m_kindTips[kind - 1] = std::make_unique<ToolTipTable>(m_builder, TipsFor(kind), [this, kind] {
            return Kind() == kind;
        });
    ConnectHandlers();
    if (m_ctx.pLink)
        m_ctx.pLink->SetAngleDial(this);
}

NumericField* CPage3::Field(int nReadoutId) const
{
    const auto it = m_fields.find(nReadoutId);
    return it == m_fields.end() ? nullptr : it->second;
}

// The id is that of the colour patch; the arrow button beside it, 1005 or 1006, gives null.
ColorSwatch* CPage3::Swatch(int nId) const
{
    return nId == 1009 ? m_pFill : nId == 1012 ? m_pLine : nullptr;
}

// The kind is checked before it is used as an index, so with no frame selected the result is an
// empty string.
CString CPage3::ToolTipFor(int id) const
{
    const int kind = Kind();
    return kind >= 1 && kind <= 3 ? m_kindTips[kind - 1]->TipFor(id) : CString();
}

int CPage3::Dpi() const
{
    return m_nDpi;
}

// Gives 0 when there is no document or the current index lies outside the frame array. Callers
// rely on this: a nonzero kind implies a valid document pointer and a current frame.
int CPage3::Kind() const
{
    const CDravinelDoc* doc = m_ctx.pDoc;
    if (!doc || doc->m_iCurFrame < 0 || doc->m_iCurFrame >= doc->m_paFrames.GetSize())
        return 0;
    return doc->GetFrameKind(doc->m_iCurFrame);
}

// An id that is absent or does not belong to a button counts as off.
bool CPage3::IsOn(int id) const
{
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    return b && b->isChecked();
}

// The host's callback takes precedence. Without it the pending-move flag is cleared here, so a
// handler that gave up doesn't leave the flag set.
void CPage3::HandBack()
{
    if (m_ctx.focusHandBack)
        m_ctx.focusHandBack();
    else if (m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 0;
}

// m_bUpdating covers the range and position calls so that they are not handled as input.
// m_bNotFilled stays set on return and is cleared by the first RefreshFromFrame that has a frame
// or a selection to show.
void CPage3::OnInitDialog(int nDpi)
{
    // A zero or negative value falls back to 96, which keeps the scaling below from collapsing the
    // page.
    m_nDpi = nDpi > 0 ? nDpi : 96;
    m_bUpdating = 1;
    m_bNotFilled = 1;
    Field(1010)->SetRange(1, 50);
    for (int id : {1013, 1014})
        Field(id)->SetRange(0, 30000);
    for (int id : {1015, 1016})
        Field(id)->SetRange(0, 3000);
    // Angles are in tenths of a degree, so this allows a full turn either way. RefreshFromFrame
    // narrows the range according to the frame kind.
    Field(1018)->SetRange(-3600, 3600);
    Field(1018)->SetPosition(-1);
    // The builder has to know the resolution before Place is called, because the rows carry
    // unscaled coordinates.
    m_builder.SetDpi(m_nDpi);
    for (const ControlSpec& row : Template106())
        m_builder.Place(row.id, row.x, row.y, row.w, row.h);
    // The page opens without the arrow rows and copy buttons; LayoutForFrameType brings back those
    // that the selected kind needs.
    for (int id : kArrowControls)
        m_builder.Park(id);
    for (int id : kCopyButtons)
        m_builder.Park(id);
    m_builder.Park(1019);
    m_builder.Park(1114);
    Control(1000)->setGeometry(ScaleForDpi(500, m_nDpi), 0, 6, 6);
    // Doubling the scaled half keeps the side even and the centre on a whole pixel. At 120 dpi,
    // scaling 140 directly would give 175, which has no middle pixel boundary.
    const int side = 2 * ScaleForDpi(70, m_nDpi);
    m_pDial->setGeometry(ScaleForDpi(194, m_nDpi), ScaleForDpi(229, m_nDpi), side, side);
    resize(ScaleForDpi(340, m_nDpi), ScaleForDpi(395, m_nDpi));
    SetText(Control(1139), "一括変更");
    m_bUpdating = 0;
    UpdateControlStates();
}

// An image has no fill, so its fill swatch keeps the previous colour. Arrows read a separate pair
// of colours from the buffer. The document is dereferenced only in the cases where Kind() has
// proved it valid.
void CPage3::RepaintSwatches()
{
    const CDravinelDoc* doc = m_ctx.pDoc;
    switch (Kind()) {
    case 1: m_pFill->SetColor(doc->m_crFill); m_pLine->SetColor(doc->m_crLine); break;
    case 2: m_pLine->SetColor(doc->m_crLine); break;
    case 3: m_pFill->SetColor(doc->m_crArrowFill); m_pLine->SetColor(doc->m_crArrowLine); break;
    default: break;
    }
}

// nFrame is tested only for being negative; the values come from the document's current frame,
// which must therefore be selected and loaded first. With several frames selected, the page fills
// even for a negative nFrame.
void CPage3::RefreshFromFrame(int nFrame)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    const bool multi = m_ctx.pView && !m_ctx.pView->m_saSelection.IsEmpty();
    if (nFrame < 0 && !multi)
        return;
    m_bNotFilled = 0;
    m_bUpdating = 1;
    // Kind 0 stands for a multiple selection here, so the blocks for a single kind are skipped and
    // their controls keep what they showed.
    const int kind = multi ? 0 : Kind();
    // One check box serves two flags: for text it shows m_bGrowPending, for images
    // m_bGrowWithMargins. LayoutForFrameType changes its caption to match.
    if (kind == 1)
        SetChecked(Control(1035), doc->m_bGrowPending != 0);
    else if (kind == 2)
        SetChecked(Control(1035), doc->m_bGrowWithMargins != 0);
    NumericField* thick = Field(1010);
    NumericField* angle = Field(1018);
    if (kind == 1) {
        SetChecked(Control(1022), doc->m_bFill != 0);
        SetChecked(Control(1023), doc->m_bLine != 0);
        thick->SetRange(1, 50);
        thick->SetPosition(GetDigits(1, 3, doc->m_iLineCode));
        angle->SetRange(-1800, 3600);
        // The document counts angles in the opposite direction to the field, so a stored 300 is
        // shown as -300, that is -30.0 degrees.
        angle->SetPosition(-CDravinelDoc::FontField(doc->m_strFontSpec, 2));
        SetText(Control(1063), "上側余白");
        SetText(Control(1064), "下側余白");
        SetText(Control(1066), "左側余白");
        for (int id : {1046, 1053, 1055})
            SetText(Control(id), "㎜");
    } else if (kind == 2) {
        angle->SetRange(-1800, 3600);
        angle->SetPosition(-doc->m_iAngle);
        // An image packs its line switch into the units digit and the thickness into digits 2 to
        // 4, one place higher than a text frame. Code 51 means line on with thickness 5; a text
        // frame would read it as thickness 51.
        SetChecked(Control(1023), GetDigits(1, 1, doc->m_iLineCode) == 1);
        thick->SetRange(1, 30);
        thick->SetPosition(GetDigits(2, 4, doc->m_iLineCode));
    }
    if (multi) {
        // The rows measure the selection's bounding rectangle.
        SetText(Control(1052), "範囲左端まで");
        SetText(Control(1047), "範囲上端まで");
        SetText(Control(1048), "範囲の幅");
        SetText(Control(1045), "範囲の高さ");
    } else if (kind == 1 || kind == 2) {
        SetText(Control(1052), "枠の左端まで");
        SetText(Control(1047), "枠の上端まで");
        SetText(Control(1048), "枠の幅");
        SetText(Control(1045), "枠の高さ");
        SetText(Control(1023), "枠線あり");
    } else if (kind == 3) {
        SetChecked(Control(1022), doc->m_bArrowFill != 0);
        SetChecked(Control(1023), doc->m_bArrowLine != 0);
        thick->SetRange(1, 30);
        thick->SetPosition(GetDigits(1, 3, doc->m_iArrowLineWidth));
        angle->SetRange(-1, 3600);
        // Reverses the direction and brings the result into 0 to 3599. A stored 900 gives 2700,
        // and -900 gives 4500 % 3600 = 900. The outer remainder turns the 3600 that results from 0
        // back into 0.
        angle->SetPosition((3600 - doc->m_iAngle % 3600) % 3600);
        SetText(Control(1052), "左から先頭");
        SetText(Control(1047), "上から先頭");
        SetText(Control(1048), "矢印の幅");
        SetText(Control(1045), "矢印の長さ");
        SetText(Control(1023), "外形線あり");
        // The limits depend on the arrow's current shape, so they are worked out anew on every
        // fill. The lower limit of the barb angle is half the head angle, but at least 100 (10.0
        // degrees): a head angle of 900 gives 450 to 900.
        struct Bar { int id; int lo, hi, pos; } bars[] = {
            {1061, std::max(100, CalcArrowHeadAngle(doc->m_iArrowLength, doc->m_iArrowWidth)), 1700, doc->m_iHeadAngle},
            {1062, std::max(100, doc->m_iHeadAngle / 2), 900, doc->m_iBarbAngle},
            {1065, 5, 100, doc->m_iShaftRatio},
        };
        for (const Bar& b : bars) {
            auto* bar = m_builder.Get<QScrollBar>(b.id);
            const QSignalBlocker block(bar);
            // If the computed lower limit exceeds the upper one, both become the upper one;
            // otherwise Qt would raise the maximum to the minimum. The range goes first because
            // setValue clamps to it.
            bar->setRange(std::min(b.lo, b.hi), b.hi);
            bar->setValue(b.pos);
        }
        CString s;
        // Tenths are split into whole and fraction: 905 gives 90 and 5, shown as "90．5". The text
        // comes from the buffer, so it shows the stored angle even where the bar had to clamp it.
        s.Format(J("%d．%d").GetString(), doc->m_iHeadAngle / 10, doc->m_iHeadAngle % 10);
        Field(1032)->SetReadoutText(s);
        s.Format(J("%d．%d").GetString(), doc->m_iBarbAngle / 10, doc->m_iBarbAngle % 10);
        Field(1033)->SetReadoutText(s);
        s.Format("%d", doc->m_iShaftRatio);
        Field(1034)->SetReadoutText(s);
        SetText(Control(1063), "先頭の角度");
        SetText(Control(1064), "羽根の角度");
        SetText(Control(1066), "胴の割合");
        SetText(Control(1046), "度");
        SetText(Control(1053), "度");
        SetText(Control(1055), "％");
    }
    // Runs while m_bUpdating is still set, so the row values it fills in are not handled as input.
    FillRows();
    SetChecked(Control(1021), doc->m_bNoLayoutRange != 0);
    // Lock and print exclusion belong to a single frame, so a multiple selection leaves both boxes
    // as they were.
    if (kind != 0) {
        SetChecked(Control(1037), doc->m_bLocked != 0);
        SetChecked(Control(1038), doc->m_bNoPrint != 0);
    }
    m_bUpdating = 0;
    RepaintSwatches();
    // The dial takes the field's position, which already has the display direction, and not the
    // stored angle.
    if (kind != 0)
        DrawAngleDial(angle->Position());
}

// Moves controls between the page and the parked state for the current frame's kind. With kind 0
// no branch applies, so apart from 1114 the previous layout remains.
void CPage3::LayoutForFrameType(int nFrame)
{
    if (nFrame < 0)
        return;
    const int kind = Kind();
    m_builder.Park(1114);
    // Puts controls back at their table position, which also undoes the shifts made for another
    // kind.
    auto place = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            for (const ControlSpec& row : Template106())
                if (row.id == id)
                    m_builder.Place(id, row.x, row.y, row.w, row.h);
    };
    // After an arrow box, this returns unit 1046 from x 156 to 118 and label 1063 from width 62 to
    // 56. The zero-size buddy edits are not in the list, as there is nothing of them to show.
    if (kind == 1 || kind == 2) {
        for (int id : kArrowControls)
            m_builder.Park(id);
        place({1063, 1059, 1039, 1046, 1064, 1068, 1040, 1053, 1066, 1069, 1042, 1055, 1071, 1070,
               1057, 1058});
    }
    if (kind == 1) {
        place({1072, 1017, 1030, 1031, 1139, 1035});
        SetText(Control(1035), "◆外枠は変化しない");
    } else if (kind == 2) {
        m_builder.Place(1114, 172, 106, 110, 22);
        // The check box drops from y 108 to 132 to make room for the actual-size button, which
        // covers y 106 to 128.
        m_builder.Place(1035, 172, 132, 166, 18);
        SetText(Control(1035), "◆縦横比は変化しない");
        m_builder.Park(1139);
        for (int id : kCopyButtons)
            m_builder.Park(id);
    } else if (kind == 3) {
        // Parking has to come before placing: the labels and units shared with the arrow rows are
        // in this list and are fetched back right afterwards.
        for (int id : kMarginControls)
            m_builder.Park(id);
        // The arrow shape rows take the margin rows' labels and units.
        place({1063, 1046, 1064, 1053, 1066, 1055, 1061, 1032, 1062, 1033, 1065, 1034});
        // "先頭の角度" and "羽根の角度" are longer than the margins' labels: the scroll bars give
        // them the room.
        for (int id : {1063, 1064, 1066})
            for (const ControlSpec& row : Template106())
                if (row.id == id)
                    m_builder.Place(id, row.x, row.y, 62, row.h);
        // The bars start at 66, where the widened labels end (4 + 62), and still end at 116. That
        // leaves the read-outs at 118 to 154, and the units follow at 156.
        m_builder.Place(1061, 66, 186, 50, 16);
        m_builder.Place(1062, 66, 210, 50, 16);
        m_builder.Place(1065, 66, 234, 50, 16);
        m_builder.Place(1046, 156, 186, 16, 16);
        m_builder.Place(1053, 156, 210, 16, 16);
        m_builder.Place(1055, 156, 234, 16, 16);
        m_builder.Park(1035);
    }
}

void CPage3::UpdateControlStates()
{
    const CDravinelDoc* doc = m_ctx.pDoc;
    // S means several frames are selected, F that the current frame has a kind and no range is
    // being picked, and U that it is unlocked as well. The tests on kind come first, so the
    // document is not read when there is none.
    const bool S = m_ctx.pView && !m_ctx.pView->m_saSelection.IsEmpty();
    const int kind = Kind();
    const bool F = kind != 0 && !doc->m_bRangePick;
    const bool U = F && !doc->m_bLocked;
    // Touches a widget only when its state really changes, and skips ids without a control.
    auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (QWidget* w = Control(id))
                if (w->isEnabled() != on)
                    w->setEnabled(on);
    };
    enable({1021}, !S);
    enable({1022, 1009, 1005}, F && (kind == 1 || kind == 3));
    enable({1023, 1012, 1006}, F);
    // The line switch is stored differently for the three kinds; for images it is the units digit
    // of the line code. Thickness is editable only while the line is on.
    const bool lineOn = (kind == 1 && doc->m_bLine) || (kind == 2 && GetDigits(1, 1, doc->m_iLineCode) == 1)
                        || (kind == 3 && doc->m_bArrowLine);
    enable({1024, 1001, 1010, 1036}, F && lineOn);
    // A multiple selection keeps the position and size rows enabled even if the current frame is
    // locked.
    enable({1025, 1026, 1002, 1004, 1013, 1014, 1015, 1016, 1007, 1008, 1052, 1047, 1048, 1045,
            1043, 1044, 1051, 1049},
           S || U);
    // Reduces to U without S: a selection's width and height can be read but not stepped, while
    // the position spin controls above stay available.
    enable({1027, 1028}, (S || U) && !S);
    // Margins of a text frame matter once it has the margin flag, a fill or a line. An arrow box
    // needs the group enabled regardless, because its shape rows borrow these labels and units.
    const bool margins = F && ((kind == 1 && (doc->m_bWithMargins || doc->m_bFill || doc->m_bLine)) || kind == 3);
    enable({1059, 1068, 1069, 1070, 1003, 1020, 1041, 1056, 1039, 1040, 1042, 1057, 1046, 1053,
            1055, 1058, 1071, 1072, 1017, 1030, 1031, 1139, 1063, 1064, 1066},
           margins);
    // Rotation needs one unlocked frame, whereas the fill, line and margin groups above ignore the
    // lock.
    enable({1050, 1054, 1029, 1011, 1018, 1019, 1067}, U && !S);
    enable({1061, 1032, 1062, 1033, 1065, 1034}, F && kind == 3);
    enable({1035}, F && (kind == 1 || kind == 2));
    enable({1037, 1038}, F);
    enable({1114}, U && !S);
    // An arrow turns about its tip, other frames about the upper left corner; with no frame
    // selected the caption is the latter.
    SetText(Control(1067), kind == 3 ? "◆先頭を中心に回転" : "◆左上を中心に回転");
}
