// The print details dialog: controls by paper class, the working values, the preview pages and
// the OK that writes each changed value as a document-level undo part, joined into one step.
#include "print/dialogs/InsatuSettei.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "merge/StackCutOrder.h"
#include "paper/PaperTables.h"
#include "platform/core/ColorDialog.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/CanvasControl.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/NumericField.h"
#include "print/CropMarks.h"
#include "document/DravinelViewState.h"
#include "links/PrintView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace {

using C = ControlClass;

// The control table, built once and read again by ArrangeControls for the home position of each
// control. Some rows share a place on purpose, such as 1047 with 1023 and group 1037 with 1043 and
// 1044: the paper class decides which of them is shown. A new row is shown for every paper unless
// its id is also put in one of the lists there.
const std::vector<ControlSpec>& Template142()
{
    static const std::vector<ControlSpec> t = {
        {1042, C::GroupBox, "印刷位置の調整", 10, 5, 300, 80},
        {1061, C::Static, "下方向に", 20, 28, 60, 20},
        {1006, C::Edit, "", 85, 26, 62, 24, kReadOnly},
        {1014, C::Edit, "", 85, 26, 62, 24, kHidden},
        {1029, C::Spin, "", 147, 26, 18, 24},
        {1062, C::Static, "右方向に", 20, 55, 60, 20},
        {1007, C::Edit, "", 85, 53, 62, 24, kReadOnly},
        {1015, C::Edit, "", 85, 53, 62, 24, kHidden},
        {1030, C::Spin, "", 147, 53, 18, 24},
        {1063, C::Static, "mm　（  -50.0 ～ 50．0 )", 170, 40, 135, 20},
        {1036, C::GroupBox, "", 10, 90, 300, 150},
        {1050, C::Static, "種類", 20, 112, 40, 20},
        {1003, C::ComboBox, "", 65, 110, 235, 24},
        {1055, C::Static, "位置", 20, 140, 40, 20},
        {1004, C::ComboBox, "", 65, 138, 235, 24},
        {1051, C::Static, "線の色", 20, 168, 50, 20},
        {1013, C::Swatch, "", 75, 166, 60, 22},
        {1012, C::PushButton, "▼", 140, 165, 30, 24},
        {1047, C::CheckBox, "空白の片（カード）にはトンボを付けない", 20, 193, 285, 20},
        {1023, C::CheckBox, "つなぎ合わさない辺にも印刷する", 20, 193, 285, 20},
        {1066, C::Static, "印刷ページ", 20, 216, 70, 20},
        {1035, C::RadioButton, "表のみ", 95, 216, 65, 20, kGroup},
        {1038, C::RadioButton, "裏のみ", 165, 216, 65, 20},
        {1039, C::RadioButton, "両面", 235, 216, 65, 20},
        {1043, C::GroupBox, "印刷不可部分を除く重複量（左右・上下の片方だけの値）", 10, 245, 300, 80},
        {1064, C::Static, "横重複量", 20, 268, 60, 20},
        {1018, C::Edit, "", 85, 266, 62, 24, kReadOnly},
        {1017, C::Edit, "", 85, 266, 62, 24, kHidden},
        {1033, C::Spin, "", 147, 266, 18, 24},
        {1065, C::Static, "縦重複量", 20, 295, 60, 20},
        {1020, C::Edit, "", 85, 293, 62, 24, kReadOnly},
        {1019, C::Edit, "", 85, 293, 62, 24, kHidden},
        {1034, C::Spin, "", 147, 293, 18, 24},
        {1067, C::Static, "mm　（ 0 ～ 49．99 )", 170, 280, 135, 20},
        {1044, C::GroupBox, "トンボを切断位置よりも外側にシフト", 10, 330, 300, 55},
        {1068, C::Static, "シフト量", 20, 353, 60, 20},
        {1041, C::Edit, "", 85, 351, 62, 24, kReadOnly},
        {1024, C::Edit, "", 85, 351, 62, 24, kHidden},
        {1040, C::Spin, "", 147, 351, 18, 24},
        {1069, C::Static, "mm　（ 0 ～ 49．99 )", 170, 353, 135, 20},
        {1037, C::GroupBox, "分割印刷の印刷順", 10, 245, 300, 140},
        {1005, C::RadioButton, "左上", 20, 268, 60, 20, kGroup},
        {1009, C::RadioButton, "右上", 85, 268, 60, 20},
        {1010, C::RadioButton, "左下", 150, 268, 60, 20},
        {1011, C::RadioButton, "右下", 215, 268, 60, 20},
        {1025, C::RadioButton, "横方向が先", 20, 293, 120, 20, kGroup},
        {1026, C::RadioButton, "縦方向が先", 150, 293, 120, 20},
        {1021, C::CheckBox, "重ねて切断したときに、束ごとに整列する", 20, 320, 285, 20},
        {1022, C::CheckBox, "空白カードは最終ページにまとめる", 40, 345, 265, 20},
        {1027, C::RadioButton, "印刷位置", 320, 5, 80, 20, kGroup},
        {1028, C::RadioButton, "トンボ", 405, 5, 70, 20},
        {1032, C::RadioButton, "印刷順", 480, 5, 70, 20},
        {1046, C::Static, "", 320, 28, 300, 20},
        {1060, C::Canvas, "", 320, 50, 300, 300},
        {1, C::DefPushButton, "OK", 410, 360, 100, 28},
        {2, C::PushButton, "キャンセル", 520, 360, 100, 28},
    };
    return t;
}

// The list index is the kind stored in digits 1 and 2 of the crop mark code, so the order of the
// entries is part of the saved data.
const char* const kCardKinds[] = {"なし", "カードを囲む直線", "交点に点のみ", "交点に十字", "外周の十字の外側と交点",
                                  "外周の十字の外側のみ", "外周の十字の内側と交点", "外周の十字の内側のみ"};
// Also stored by index. From index 2 on, DrawJoinedSample draws index - 2 marks between the two
// end marks, which is what these captions promise.
const char* const kJoinedKinds[] = {"なし", "用紙の端から端までの直線", "用紙の両端のみ", "用紙の両端と中央",
                                    "用紙の両端と中の２カ所", "用紙の両端と中の３カ所"};

// The number fields: read-out, hidden buddy, spin; the keypad's caption, range and decimals.
struct Number { int readout, buddy, spin; const char* caption; int lo, hi, decimals; };
// Ranges are whole numbers in the last decimal place: 500 with one decimal is 50.0 mm, 4999 with
// two is 49.99 mm.
const Number kNumbers[] = {
    {1006, 1014, 1029, "下方向に", -500, 500, 1}, {1007, 1015, 1030, "右方向に", -500, 500, 1},
    {1018, 1017, 1033, "横重複量", 0, 4999, 2}, {1020, 1019, 1034, "縦重複量", 0, 4999, 2},
    {1041, 1024, 1040, "シフト量", 0, 4999, 2},
};
// The keypad chains: the print position, and the overlaps with the shift.
const std::vector<int> kPositionChain = {1029, 1030};
// The place in a chain is the index handed to the keypad callback in StepKeypadFocus, so that code
// relies on this order. Each spin of kNumbers must be in one of the two chains.
const std::vector<int> kOverlapChain = {1033, 1034, 1040};

// Gives null for an id outside the table; the callers test for it.
const Number* NumberOf(int nSpin)
{
    for (const Number& n : kNumbers)
        if (n.spin == nSpin)
            return &n;
    return nullptr;
}

// Document units to tenths of a screen pixel, halves away from zero. At 96 dpi, 3 gives 4.8 and so
// 5. The cast cuts toward zero, so a negative value is rounded as a positive one and negated: -3
// gives -5.
int HalfAwayDoc(int v, int dpi) { return v < 0 ? -int(-double(v) * dpi * 10 / 600 + 0.5) : int(double(v) * dpi * 10 / 600 + 0.5); }

} // namespace

// Builds the controls and connects them, but loads no values; OnInitDialog does that each time
// DoModal runs.
CInsatuSettei::CInsatuSettei(const DialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_pDoc(context.pDoc), m_pView(context.pView),
      m_pPrintView(context.pPrintView), m_builder(this, m_pView ? m_pView->m_iScreenDpi : 96)
{
    // Must come first, since each lookup by id below needs the controls to exist.
    m_builder.Build(Template142());
    m_wndPreview = m_builder.Get<CanvasControl>(1060);
    m_editSwatch = Control(1013);
    m_wndPreview->m_onPaint = [this](QPainter& p) { Guarded([this, &p] { DrawPreview(p); }); };
    auto click = [this](int id, std::function<void()> f) {
        // Qt sends clicked for a user's click but not for setChecked, so ShowPage and OnInitDialog
        // can set buttons without running these handlers.
        connect(qobject_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this,
                [f] { Guarded(f); });
    };
    click(1, [this] { OnBnClickedOk(); });
    click(2, [this] { reject(); });
    click(1027, [this] { OnBnClickedPositionPage(); });
    click(1028, [this] { OnShowCropMarkPage(); });
    for (int id : {1005, 1009, 1010, 1011, 1025, 1026, 1032, 1022})
        click(id, [this] { OnBnClickedPrintOrderOption(); });
    click(1021, [this] { OnBnClickedStackAlign(); });
    click(1023, [this] { OnBnClickedMarksOnOpenEdges(); });
    click(1047, [this] { OnBnClickedNoMarksOnBlankCards(); });
    click(1012, [this] { OnBnClickedLineColor(); });
    // activated is likewise sent only for a user's choice. Filling the lists and setting the index
    // in OnInitDialog therefore cannot trigger the overlap change and its message.
    connect(m_builder.Get<QComboBox>(1003), QOverload<int>::of(&QComboBox::activated), this,
            [this] { Guarded([this] { OnCbnSelchangeCropMarkKind(); }); });
    connect(m_builder.Get<QComboBox>(1004), QOverload<int>::of(&QComboBox::activated), this,
            [this] { Guarded([this] { OnShowCropMarkPage(); }); });
    for (const Number& n : kNumbers) {
        auto field = std::make_unique<NumericField>(m_builder, n.readout, n.buddy, n.spin, 1);
        using Handler = void (CInsatuSettei::*)();
        struct Handlers { int spin; Handler change, focus; };
        // Ties each spin to its pair of handlers. A number added to kNumbers without a row here
        // would be shown, but would neither update a working value nor open the keypad.
        static const Handlers kHandlers[] = {
            {1029, &CInsatuSettei::OnEnChangeDownSpin, &CInsatuSettei::OnEnSetfocusDownOffset},
            {1030, &CInsatuSettei::OnEnChangeRightSpin, &CInsatuSettei::OnEnSetfocusRightOffset},
            {1033, &CInsatuSettei::OnEnChangeHorzOverlapSpin, &CInsatuSettei::OnEnSetfocusHorzOverlap},
            {1034, &CInsatuSettei::OnEnChangeVertOverlapSpin, &CInsatuSettei::OnEnSetfocusVertOverlap},
            {1040, &CInsatuSettei::OnEnChangeShiftSpin, &CInsatuSettei::OnEnSetfocusShift},
        };
        for (const Handlers& h : kHandlers)
            if (h.spin == n.spin) {
                // h is captured by value because the callbacks run long after this loop has ended.
                field->m_onStep = [this, h] { (this->*h.change)(); };
                field->m_onKeypad = [this, h] { (this->*h.focus)(); };
            }
        // The map owns the fields under their spin id, which is the key Field looks up.
        m_fields[n.spin] = std::move(field);
    }
}

// Defined here, where NumericField is a complete type, as deleting the owned fields requires.
CInsatuSettei::~CInsatuSettei() = default;

NumericField* CInsatuSettei::Field(int nSpin) const
{
    const auto it = m_fields.find(nSpin);
    return it == m_fields.end() ? nullptr : it->second.get();
}

// Writes the visible text from the field's whole number; with one decimal, position 125 is shown
// as 12.5. The number stays the working value and the text is derived from it.
void CInsatuSettei::ShowFieldText(int nSpin)
{
    const Number* n = NumberOf(nSpin);
    NumericField* f = Field(nSpin);
    if (!n || !f)
        return;
    CString text;
    text.Format("%d", f->Position());
    f->SetReadoutText(ScaledToDecimalText(n->decimals, text));
}

// These handlers refresh the read-out first and then let OnSpinChanged take over the value and
// redraw the preview.
void CInsatuSettei::OnEnChangeDownSpin() { ShowFieldText(1029); OnSpinChanged(1029); }
void CInsatuSettei::OnEnChangeRightSpin() { ShowFieldText(1030); OnSpinChanged(1030); }
void CInsatuSettei::OnEnChangeHorzOverlapSpin() { ShowFieldText(1033); OnSpinChanged(1033); }
void CInsatuSettei::OnEnChangeVertOverlapSpin() { ShowFieldText(1034); OnSpinChanged(1034); }
void CInsatuSettei::OnEnChangeShiftSpin() { ShowFieldText(1040); OnSpinChanged(1040); }
// Giving a read-out the focus opens the keypad, starting at that field's place in its chain.
void CInsatuSettei::OnEnSetfocusDownOffset() { StepKeypadFocus(1029); }
void CInsatuSettei::OnEnSetfocusRightOffset() { StepKeypadFocus(1030); }
void CInsatuSettei::OnEnSetfocusHorzOverlap() { StepKeypadFocus(1033); }
void CInsatuSettei::OnEnSetfocusVertOverlap() { StepKeypadFocus(1034); }
void CInsatuSettei::OnEnSetfocusShift() { StepKeypadFocus(1040); }

void CInsatuSettei::AskAdjustment(int nSpin) { AskFieldValue(nSpin); }
void CInsatuSettei::AskOverlap(int nSpin) { AskFieldValue(nSpin); }

// Asks for one number on the keypad. A cancelled keypad leaves the field as it was.
void CInsatuSettei::AskFieldValue(int nSpin)
{
    const Number* n = NumberOf(nSpin);
    NumericField* f = Field(nSpin);
    if (!n || !f)
        return;
    BOOL cancelled = FALSE;
    CString answer = AskNumber(n->decimals, J(n->caption), f->ReadoutText(), n->lo, n->hi, TRUE, &cancelled);
    if (cancelled)
        return;
    // The answer comes as decimal text and is brought back to the field's whole number, so 12.5
    // with one decimal becomes 125. Clamping afterwards keeps the value inside the range of
    // kNumbers.
    DecimalToScaledText(n->decimals, &answer);
    const int value = std::clamp(std::atoi(answer.GetString()), n->lo, n->hi);
    if (value != f->Position())
        f->SetPosition(value);
}

void CInsatuSettei::StepKeypadFocus(int nSpin)
{
    // Focus moves while the dialog is being filled must not open a keypad.
    if (m_bInitializing)
        return;
    // The focus leaves the read-out before the keypad opens; left there, it could come back to the
    // field when the keypad closes and open it again.
    if (QWidget* ok = Control(1))
        ok->setFocus(Qt::OtherFocusReason);
    const std::vector<int>& chain =
        std::find(kPositionChain.begin(), kPositionChain.end(), nSpin) != kPositionChain.end() ? kPositionChain : kOverlapChain;
    // Filled in chain order, so that index i means the same field here and in chain[i] of the
    // callback.
    std::vector<NumericField*> fields;
    for (int id : chain)
        fields.push_back(Field(id));
    const int start = int(std::find(chain.begin(), chain.end(), nSpin) - chain.begin());
    RunKeypadChain(m_context.piKeypadStep, fields, start, [&](int i) {
        const int spin = chain[size_t(i)];
        if (spin == 1029 || spin == 1030)
            AskAdjustment(spin);
        else
            AskOverlap(spin);
    });
    // Repeated because the focus may have moved while the keypads were open.
    if (QWidget* ok = Control(1))
        ok->setFocus(Qt::OtherFocusReason);
}

// Loads the document's values before the dialog shows, so the controls must not be filled by the
// caller.
int CInsatuSettei::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

QSpinBox* CInsatuSettei::Spin(int id) const { return m_builder.Get<QSpinBox>(id); }
// An id that is absent or not a button counts as unchecked.
BOOL CInsatuSettei::Checked(int id) const
{
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    return b && b->isChecked();
}
void CInsatuSettei::SetChecked(int id, BOOL bOn)
{
    if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
        b->setChecked(bOn);
}
// Reduces the paper to the cases this dialog knows: 11 for card sheets, 21 for joined sheets and 0
// for every other class, which gets the print position only.
int CInsatuSettei::PaperClass() const
{
    const int c = GetPaperClass(m_iPaperCode);
    return c == 11 || c == 21 ? c : 0;
}

void CInsatuSettei::OnInitDialog()
{
    // While this is set, OnSpinChanged and StepKeypadFocus return at once, so filling the fields
    // does not switch pages or open a keypad.
    m_bInitializing = 1;
    const int dpi = m_pView ? m_pView->m_iScreenDpi : 96;
    m_iAdjustDown = HalfAwayDoc(m_pDoc->m_iPrintAdjustTop, dpi);
    m_iAdjustRight = HalfAwayDoc(m_pDoc->m_iPrintAdjustLeft, dpi);
    m_crLine = m_pView->m_crCropMark;
    const int code = m_pDoc->m_iOverlapCode;
    // The code stores the overlap of both sides together, while the dialog edits one side. A
    // stored 501 is edited as 250.
    m_iOverlapH = GetDigits(2, 5, code) / 2;
    m_iOverlapV = GetDigits(6, 9, code) / 2;
    m_iOverlapCode = SetDigits(SetDigits(code, m_iOverlapH, 5, 2), m_iOverlapV, 9, 6);
    // Kept so that OnBnClickedOk can tell an edited half from an untouched one; without them the
    // odd hundredth lost in halving would reach the document.
    m_iHalfHAtOpen = m_iOverlapH;
    m_iHalfVAtOpen = m_iOverlapV;
    // Digits 4 to 7 are the shift only on joined sheets. On card sheets digit 4 is the flag of
    // check box 1047, and the shift is neither shown nor written.
    m_iShift = GetDigits(4, 7, m_pView->m_iCropMarkCode);
    const int cls = PaperClass();
    setWindowTitle(QString::fromUtf8(cls ? "印刷位置調整とトンボ設定" : "印刷位置調整"));
    auto* kinds = m_builder.Get<QComboBox>(1003);
    kinds->clear();
    const int kind = GetDigits(1, 2, m_pView->m_iCropMarkCode);
    if (cls == 21) {
        for (const char* k : kJoinedKinds)
            kinds->addItem(QString::fromUtf8(k));
        // Two digits can hold up to 99, but the list has entries 0 to 5.
        kinds->setCurrentIndex(std::min(kind, 5));
        SetChecked(1023, GetDigits(3, 3, m_pView->m_iCropMarkCode) == 1);
        // The range goes in before the position, because a Qt spin box cuts a value to the range
        // it has at that moment.
        for (int id : {1033, 1034, 1040})
            Field(id)->SetRange(0, 4999);
        Field(1033)->SetPosition(m_iOverlapH);
        Field(1034)->SetPosition(m_iOverlapV);
        Field(1040)->SetPosition(m_iShift);
    } else {
        for (const char* k : kCardKinds)
            kinds->addItem(QString::fromUtf8(k));
        kinds->setCurrentIndex(std::clamp(kind, 0, 7));
        auto* pos = m_builder.Get<QComboBox>(1004);
        pos->clear();
        pos->addItem(QString::fromUtf8("カードの周囲"));
        pos->addItem(QString::fromUtf8("カードとカードの間"));
        pos->setCurrentIndex(GetDigits(3, 3, m_pView->m_iCropMarkCode) == 1 ? 1 : 0);
        // One digit holds two choices: the remainder by 4 is the corner and a quotient above 0
        // means columns first. 6 selects bottom left (1010) and columns first (1026).
        const int order = GetDigits(3, 3, m_pView->m_iSheetOptions);
        const int corners[4] = {1005, 1009, 1010, 1011};
        SetChecked(corners[order % 4], TRUE);
        SetChecked(order / 4 ? 1026 : 1025, TRUE);
        const int sides = GetDigits(5, 5, m_pView->m_iSheetOptions);
        SetChecked(sides == 1 ? 1038 : sides == 2 ? 1039 : 1035, TRUE);
        // 1 aligns the stacks, 2 also collects blank cards on the last pages; the second option
        // therefore implies the first, and 2 checks both boxes.
        const int stack = GetDigits(4, 4, m_pView->m_iSheetOptions);
        SetChecked(1021, stack == 1 || stack == 2);
        SetChecked(1022, stack == 2);
        // ArrangeControls does not touch this state, so it holds for as long as the dialog is
        // open.
        Control(1021)->setEnabled(m_pView->m_bMergeLoaded && !m_pView->m_bPrintPending && !m_bNoMerge);
        SetChecked(1047, GetDigits(4, 4, m_pView->m_iCropMarkCode) == 1);
    }
    m_builder.Get<QGroupBox>(1036)->setTitle(QString::fromUtf8(cls == 21 ? "ポスター印刷のトンボ" : "用紙分割のトンボ"));
    for (int id : {1029, 1030})
        Field(id)->SetRange(-500, 500);
    m_bInitializing = 0;
    SyncFields();
    // The preview opens on the print position, the page every paper has, never blank.
    ShowPage(1);
    // The dialog opens with the focus on OK, never on a number field (that opens the keypad).
    Control(1)->setFocus(Qt::OtherFocusReason);
}

// Shows the print position in the fields and then takes it back from them. The ranges must be set
// before, or the values would be cut to the wrong limits.
void CInsatuSettei::SyncFields()
{
    // setValue would otherwise report a change and pass through the spin handlers while the two
    // fields are still being filled.
    const QSignalBlocker b1(Spin(1029)), b2(Spin(1030));
    // View units to 0.1 mm, halves away from zero.
    const int dpi = m_pView ? m_pView->m_iScreenDpi : 96;
    auto toTenths = [dpi](int v) {
        // The working value is in tenths of a pixel: 960 at 96 dpi is 10 * 25.4 + 0.5, cut to 254,
        // which is 25.4 mm.
        const double t = double(std::abs(v)) / dpi * 25.4 + 0.5;
        return v < 0 ? -int(t) : int(t);
    };
    Spin(1029)->setValue(toTenths(m_iAdjustDown));
    Spin(1030)->setValue(toTenths(m_iAdjustRight));
    for (int id : {1029, 1030, 1033, 1034, 1040})
        ShowFieldText(id);
    // Taken back from the rounded fields, so the preview and OK work with the position the user
    // reads and not with the finer value it came from.
    m_iAdjustDown = m_pView->MmToDots(1, Spin(1029)->value());
    m_iAdjustRight = m_pView->MmToDots(1, Spin(1030)->value());
}

// Shows the controls of the current paper class and sets what is enabled. ShowPage runs it each
// time, so a change of kind or of a check box takes effect at once.
void CInsatuSettei::ArrangeControls()
{
    const int cls = PaperClass();
    const bool cards = cls == 11, joined = cls == 21;
    const std::vector<int> cardOnly = {1055, 1004, 1047, 1066, 1035, 1038, 1039, 1037, 1005, 1009, 1010, 1011, 1025, 1026, 1021, 1022, 1032};
    const std::vector<int> joinedOnly = {1023, 1043, 1064, 1018, 1033, 1065, 1020, 1034, 1067, 1044, 1068, 1041, 1040, 1069};
    const std::vector<int> marks = {1036, 1050, 1003, 1051, 1013, 1012};
    for (const ControlSpec& row : Template142()) {
        const bool c = std::find(cardOnly.begin(), cardOnly.end(), row.id) != cardOnly.end();
        const bool j = std::find(joinedOnly.begin(), joinedOnly.end(), row.id) != joinedOnly.end();
        const bool m = std::find(marks.begin(), marks.end(), row.id) != marks.end();
        // An id in none of the lists belongs to every paper; the ids in marks need either of the
        // two classes.
        const bool show = (c && cards) || (j && joined) || (m && (cards || joined)) || (!c && !j && !m);
        // The hidden buddies are left alone: placing one would lay it over its read-out, which has
        // the same rectangle.
        if (row.style & kHidden)
            continue;
        if (show)
            m_builder.Place(row.id, row.x, row.y, row.w, row.h);
        else
            m_builder.Park(row.id);
    }
    // Index 0 is the kind without marks, for which colour, position and the mark options have no
    // effect.
    const bool kindOn = m_builder.Get<QComboBox>(1003)->currentIndex() > 0;
    for (int id : {1051, 1013, 1012, 1023, 1047, 1004, 1055})
        Control(id)->setEnabled(kindOn);
    // The choice of page side needs marks and a first digit of the sheet options above 1.
    const bool sides = kindOn && GetDigits(1, 1, m_pView->m_iSheetOptions) > 1;
    for (int id : {1066, 1035, 1038, 1039})
        Control(id)->setEnabled(sides);
    // Blank cards can only be collected when the stacks are aligned.
    Control(1022)->setEnabled(Checked(1021));
    setFixedSize(ScaleForDpi(640, m_builder.Dpi()), ScaleForDpi(400, m_builder.Dpi()));
    if (QWidget* sw = m_editSwatch) {
        QPalette pal = sw->palette();
        pal.setColor(QPalette::Window, QColor(GetRValue(m_crLine), GetGValue(m_crLine), GetBValue(m_crLine)));
        sw->setPalette(pal);
    }
}

// Switches the preview: 1 print position, 2 crop marks, 3 print order. Nearly every handler ends
// here, which keeps radio buttons, enabled states, caption and picture in step.
void CInsatuSettei::ShowPage(int nPage)
{
    m_iPreviewPage = nPage;
    SetChecked(nPage == 1 ? 1027 : nPage == 2 ? 1028 : 1032, TRUE);
    ArrangeControls();
    // The caption names the sample the preview shows.
    const int cls = PaperClass();
    const char* caption = "";
    if (nPage == 1)
        caption = "印刷位置の調整　（オレンジの四角が調整後）";
    else if (nPage == 2 && cls == 11)
        caption = "トンボのイメージ図　（２列×５行を例に）";
    else if (nPage == 3 && cls == 11)
        caption = Checked(1021) ? "２列×３行に分割したカードを９ページに印刷の例" : "印刷順のイメージ図　（３列×４行を例に）";
    if (nPage == 2 && cls == 21) {
        CString text;
        // The two 3s must match the fixed 3 x 3 sheets of DrawJoinedSample.
        text.Format(J("トンボのイメージ図　（%d 枚 × %d 枚を例に）").GetString(), 3, 3);
        m_builder.Get<QLabel>(1046)->setText(ToQString(text));
    } else {
        m_builder.Get<QLabel>(1046)->setText(QString::fromUtf8(caption));
    }
    // Only requests a repaint; DrawPreview runs later and reads m_iPreviewPage and the controls as
    // they are then.
    m_wndPreview->update();
}

void CInsatuSettei::OnCbnSelchangeCropMarkKind()
{
    // Applies when the view still has no marks and one is now chosen. The test reads the stored
    // code, not the previous list entry, so changing the entry again before OK passes it again.
    if (PaperClass() == 21 && m_pDoc->m_strPrintSetting.Left(1) != "1" && GetDigits(1, 2, m_pView->m_iCropMarkCode) == 0 &&
        m_builder.Get<QComboBox>(1003)->currentIndex() > 0) {
        // Both tests are made before the fields are raised, since the message below needs the
        // earlier state. 100 is 1.00 mm on one side.
        const bool h = m_iOverlapH < 100, v = m_iOverlapV < 100;
        if (h)
            Field(1033)->SetPosition(100);
        if (v)
            Field(1034)->SetPosition(100);
        // Digit 1 switches the overlap on and digit 10 adds the printer's unprintable lengths in
        // OverlapTotalFor. A code of 0 becomes 1000000001; one that already has digit 10 is not
        // raised again.
        m_iOverlapCode = SetDigits(m_iOverlapCode, 1, 1, 1);
        if (m_iOverlapCode < 1000000000)
            m_iOverlapCode += 1000000000;
        if (h || v)
            AfxMessageBox(J("トンボが印刷領域に収まるようにするために\nプリンタの印刷不可部分に加えて\n") +
                              J(h && v ? "横と縦の" : h ? "横の" : "縦の") + J("重複量を１ミリに変更しました。"),
                          MB_OK);
    }
    ShowPage(2);
}

void CInsatuSettei::OnShowCropMarkPage() { ShowPage(2); }
void CInsatuSettei::OnBnClickedPositionPage() { ShowPage(1); }
void CInsatuSettei::OnBnClickedPrintOrderOption() { ShowPage(3); }

void CInsatuSettei::OnBnClickedStackAlign()
{
    // SheetOptionsFromControls tests 1022 before 1021, so a check mark left on 1022 would store 2
    // and keep the alignment on.
    if (!Checked(1021))
        SetChecked(1022, FALSE);
    ShowPage(3);
}

void CInsatuSettei::OnBnClickedMarksOnOpenEdges() { ShowPage(2); }
void CInsatuSettei::OnBnClickedNoMarksOnBlankCards() { ShowPage(2); }

void CInsatuSettei::OnBnClickedLineColor()
{
    COLORREF cr = m_crLine;
    // A cancelled colour dialog keeps the working colour. The view's own colour changes only with
    // OK.
    if (AskColor(m_crLine, &cr))
        m_crLine = cr;
    ShowPage(2);
}

// Takes one spin value into the working copy and shows the page it affects. Nothing reaches the
// document before OK.
void CInsatuSettei::OnSpinChanged(int id)
{
    if (m_bInitializing)
        return;
    switch (id) {
    case 1029: m_iAdjustDown = m_pView->MmToDots(1, Spin(1029)->value()); ShowPage(1); break;
    case 1030: m_iAdjustRight = m_pView->MmToDots(1, Spin(1030)->value()); ShowPage(1); break;
    // Overlaps and shift stay in hundredths of a millimetre, as the codes store them, whereas the
    // two positions above are converted to view units.
    case 1033: m_iOverlapH = Spin(1033)->value(); ShowPage(2); break;
    case 1034: m_iOverlapV = Spin(1034)->value(); ShowPage(2); break;
    case 1040: m_iShift = Spin(1040)->value(); ShowPage(2); break;
    default: break;
    }
}

// The index into corners is the stored corner number, so the array must match the one in
// OnInitDialog. With no button checked the result is 0, top left.
int CInsatuSettei::StartCornerChecked() const
{
    const int corners[4] = {1005, 1009, 1010, 1011};
    for (int i = 0; i < 4; ++i)
        if (Checked(corners[i]))
            return i;
    return 0;
}

// Starts from the stored code and replaces only the digits the paper class uses, so the others
// survive; for class 0 the code comes back unchanged. On joined sheets kind 3, check box 1023 on
// and shift 250 turn 0 into 250103. The preview calls this too, so it must not write to the view.
int CInsatuSettei::CropCodeFromControls() const
{
    int code = m_pView->m_iCropMarkCode;
    const int kind = m_builder.Get<QComboBox>(1003)->currentIndex();
    if (PaperClass() == 21) {
        // An empty selection gives index -1, which must not be packed into digits.
        code = SetDigits(code, std::max(kind, 0), 2, 1);
        code = SetDigits(code, Checked(1023) ? 1 : 0, 3, 3);
        code = SetDigits(code, m_iShift, 7, 4);
    } else if (PaperClass() == 11) {
        code = SetDigits(code, std::max(kind, 0), 2, 1);
        code = SetDigits(code, m_builder.Get<QComboBox>(1004)->currentIndex() == 1 ? 1 : 0, 3, 3);
        code = SetDigits(code, Checked(1047) ? 1 : 0, 4, 4);
    }
    return code;
}

// Packs corner and direction into digit 3, stacking into digit 4 and the page sides into digit 5.
// Bottom left with columns first, collected blanks and both sides give 22600 plus the two low
// digits, which stay as stored.
int CInsatuSettei::SheetOptionsFromControls() const
{
    int o = m_pView->m_iSheetOptions;
    o = SetDigits(o, StartCornerChecked() + (Checked(1026) ? 4 : 0), 3, 3);
    o = SetDigits(o, Checked(1022) ? 2 : Checked(1021) ? 1 : 0, 4, 4);
    o = SetDigits(o, Checked(1038) ? 1 : Checked(1039) ? 2 : 0, 5, 5);
    return o;
}

void CInsatuSettei::OnBnClickedOk()
{
    CDravinelDoc* doc = m_pDoc;
    CDravinelViewState* v = m_pView;
    // The old values are read before anything is written: they decide which parts are recorded and
    // are what the undo records carry.
    const int oldTop = doc->m_iPrintAdjustTop, oldLeft = doc->m_iPrintAdjustLeft;
    const int oldCrop = v->m_iCropMarkCode, oldOverlap = doc->m_iOverlapCode, oldSheet = v->m_iSheetOptions;
    const COLORREF oldColour = v->m_crCropMark;
    const int newTop = v->ConvertDocUnits(TRUE, m_iAdjustDown);
    const int newLeft = v->ConvertDocUnits(TRUE, m_iAdjustRight);
    const int newCrop = CropCodeFromControls();
    // An overlap keeps its stored total unless its half was edited (halving loses an odd 0.01 mm).
    int newOverlap = SetDigits(m_iOverlapCode, GetDigits(2, 5, oldOverlap), 5, 2);
    newOverlap = SetDigits(newOverlap, GetDigits(6, 9, oldOverlap), 9, 6);
    // A stored 501 opens as 250: left alone it stays 501, changed to 260 it becomes 520.
    if (m_iOverlapH != m_iHalfHAtOpen)
        newOverlap = SetDigits(newOverlap, m_iOverlapH * 2, 5, 2);
    if (m_iOverlapV != m_iHalfVAtOpen)
        newOverlap = SetDigits(newOverlap, m_iOverlapV * 2, 9, 6);
    const int newSheet = SheetOptionsFromControls();
    // All new values are in place before the first CommitChange, which is given the old ones as
    // text.
    doc->m_iPrintAdjustTop = newTop;
    doc->m_iPrintAdjustLeft = newLeft;
    v->m_iCropMarkCode = newCrop;
    v->m_crCropMark = m_crLine;
    doc->m_iOverlapCode = newOverlap;
    v->m_iSheetOptions = newSheet;
    // Records one changed value as an undo part: a 0, the code in four digits, then the old value.
    // Code 105 with 250103 reads 00105250103. The first part opens a step unless a join was
    // already requested; setting m_bJoinNextUndo makes the following ones join it, so one undo
    // takes back the whole dialog.
    auto part = [doc](int code, const CString& old) {
        CString rec;
        rec.Format("%1d%04d", 0, code);
        if (doc->m_bJoinNextUndo) {
            doc->CommitChange(TRUE, FALSE, TRUE, rec + old);
            doc->JoinLastUndoSteps(TRUE);
        } else {
            doc->CommitChange(TRUE, FALSE, TRUE, rec + old);
        }
        doc->m_bJoinNextUndo = 1;
    };
    CString s;
    if (newTop != oldTop || newLeft != oldLeft) {
        // Both positions travel in one part, top before left, even when only one of them changed.
        s.Format("%d@%d", oldTop, oldLeft);
        part(104, s);
    }
    if (newCrop != oldCrop) {
        s.Format("%d", oldCrop);
        part(105, s);
    }
    if (m_crLine != oldColour) {
        s.Format("%d", int(oldColour));
        part(107, s);
    }
    if (newOverlap != oldOverlap) {
        s.Format("%d", oldOverlap);
        part(108, s);
        // Called after the new code is stored, as the overlap total is derived from it.
        if (m_pPrintView)
            m_pPrintView->UpdateOverlapTotal();
    }
    if (newSheet != oldSheet) {
        s.Format("%d", oldSheet);
        part(106, s);
    }
    // Reached without a change as well; then no undo part has been recorded.
    accept();
}

// ---- Preview ----

void CInsatuSettei::DrawPreview(QPainter& p)
{
    const int w = m_wndPreview->width(), h = m_wndPreview->height();
    p.fillRect(0, 0, w, h, Qt::white);
    const int cls = PaperClass();
    if (m_iPreviewPage == 1) {
        p.setPen(QColor(0, 0, 255));
        // Lines and the outlined sheet stay a pixel inside the box: a line on its edge would
        // paint past it on a scaled screen, where a pen is wider than one device pixel.
        p.drawLine(1, 100, w - 2, 100);
        p.drawLine(80, 1, 80, h - 2);
        // The working value is in tenths of a pixel and drawn at a third: 960 moves the sheet by
        // 32 pixels. The limits keep the 100 x 120 sheet between pixel 1 and pixel w - 2, or h - 2
        // downward, however large the adjustment is.
        const int dx = std::clamp(m_iAdjustRight / 3 / 10, -79, w - 182);
        const int dy = std::clamp(m_iAdjustDown / 3 / 10, -99, h - 222);
        p.setPen(QColor(255, 128, 0));
        p.drawRect(80 + dx, 100 + dy, 100, 120);
        return;
    }
    if (m_iPreviewPage == 2 && cls == 11) {
        CDC dc(&p, DeviceCaps::ForScreen(96, w, h));
        if (!m_pPrintView)
            return;
        // DrawCardCropMarks has no colour argument, so the working colour is lent to the view for
        // this call and the old one put back. The codes, in contrast, are passed straight from the
        // controls.
        const COLORREF keep = m_pView->m_crCropMark;
        m_pView->m_crCropMark = m_crLine;
        m_pPrintView->DrawCardCropMarks(&dc, 3, CropCodeFromControls(), SheetOptionsFromControls(), 1000, 0, 0, h, w);
        m_pView->m_crCropMark = keep;
        return;
    }
    if (m_iPreviewPage == 2 && cls == 21) {
        DrawJoinedSample(p, w, h);
        return;
    }
    // For a paper that is neither cards nor joined sheets, a note lists the papers that have crop
    // marks.
    if (m_iPreviewPage == 2) {
        DrawPaperKindNote(p);
        return;
    }
    if (m_iPreviewPage == 3 && cls == 11)
        DrawOrderSample(p, w, h);
}

void CInsatuSettei::DrawPaperKindNote(QPainter& p)
{
    const char* lines[] = {"分割した用紙または連結した", "用紙の切断線なので", "次の用紙種類のときに", "有効になります。",
                           "　　・用紙分割", "　　・名刺シート", "　　・タックシール", "　　・ポスター印刷", "　　　（連結用紙）"};
    // One height for each line of text, with wider steps before the list and before its last
    // entry; the arrays and the loop limit must stay at the same length.
    const int ys[] = {35, 60, 85, 110, 160, 185, 210, 240, 265};
    p.setPen(Qt::black);
    for (int i = 0; i < 9; ++i)
        p.drawText(25, ys[i], QString::fromUtf8(lines[i]));
}

// Draws three by three sheets with the chosen marks, using the working colour and the controls as
// they stand.
void CInsatuSettei::DrawJoinedSample(QPainter& p, int w, int h)
{
    p.fillRect(0, 0, w, h, QColor(230, 230, 230));
    const int kind = m_builder.Get<QComboBox>(1003)->currentIndex();
    const bool outer = Checked(1023);
    // Three sheets and four gaps of 8 pixels fill the box: a width of 300 leaves 89 for each
    // sheet.
    const int sw = (w - 4 * 8) / 3, sh = (h - 4 * 8) / 3;
    p.setPen(QColor(GetRValue(m_crLine), GetGValue(m_crLine), GetBValue(m_crLine)));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int x = 8 + c * (sw + 8), y = 8 + r * (sh + 8);
            p.fillRect(x, y, sw, sh, Qt::white);
            if (kind < 1)
                continue;
            // The cut lines 5 pixels inside the sheet edges that meet a neighbour (all with 1023).
            struct Edge { bool on; int x1, y1, x2, y2; bool horizontal; };
            // The middle sheet has four neighbours and so four lines, a corner sheet two; with
            // 1023 checked each sheet gets all four.
            const Edge edges[4] = {{r > 0 || outer, x, y + 5, x + sw, y + 5, true},
                                   {r < 2 || outer, x, y + sh - 5, x + sw, y + sh - 5, true},
                                   {c > 0 || outer, x + 5, y, x + 5, y + sh, false},
                                   {c < 2 || outer, x + sw - 5, y, x + sw - 5, y + sh, false}};
            for (const Edge& e : edges) {
                if (!e.on)
                    continue;
                if (kind == 1) {
                    p.drawLine(e.x1, e.y1, e.x2, e.y2);
                    continue;
                }
                const int len = e.horizontal ? e.x2 - e.x1 : e.y2 - e.y1;
                auto mark = [&](int at) {
                    if (e.horizontal)
                        p.drawLine(e.x1 + at, e.y1, e.x1 + at + 10, e.y1);
                    else
                        p.drawLine(e.x1, e.y1 + at, e.x1, e.y1 + at + 10);
                };
                mark(0);
                mark(len - 10);
                // Spreads kind - 2 marks evenly and centres each 10 pixel mark on its point. For
                // kind 5 and length 89 they start at 17, 39 and 61; for kind 2 the loop does not
                // run.
                for (int k = 1; k <= kind - 2; ++k)
                    mark(k * len / (kind - 1) - 5);
            }
        }
}

// Draws the print order with the numbering functions themselves, so the sample follows their
// rules. Without stacking it is one sheet of 3 columns and 4 rows, with stacking nine pages of 2
// columns and 3 rows.
void CInsatuSettei::DrawOrderSample(QPainter& p, int w, int h)
{
    const int order = StartCornerChecked() + (Checked(1026) ? 4 : 0);
    p.setPen(Qt::black);
    if (!Checked(1021)) {
        const int cw = (w - 20) / 3, ch = (h - 20) / 4;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) {
                const QRect rc(10 + j * cw, 10 + i * ch, cw - 4, ch - 4);
                p.drawRect(rc);
                p.drawText(rc, Qt::AlignCenter, QString::number(cropmarks::CardNumber(order, i, j, 4, 3)));
            }
        return;
    }
    // The same values that digit 4 of the sheet options stores.
    const int mode = Checked(1022) ? 2 : 1;
    const int pw = (w - 16) / 3, ph = (h - 16) / 3;
    for (int page = 0; page < 9; ++page) {
        const int px = 4 + (page % 3) * (pw + 4), py = 4 + (page / 3) * (ph + 4);
        p.drawRect(px, py, pw, ph);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j) {
                const int slot = cropmarks::CardNumber(order, i, j, 3, 2);
                // Positions run on across the pages, six to a page: slot 1 on the third page is 2
                // * 6 + 1 = 13. The nine pages have 54 places for a count of 51, and a place
                // without a positive result stays an empty frame.
                const int r = MapStackCutOrder(mode, page * 6 + slot, 2, 3, 51);
                const QRect rc(px + 2 + j * (pw - 4) / 2, py + 2 + i * (ph - 4) / 3, (pw - 4) / 2 - 2, (ph - 4) / 3 - 2);
                p.drawRect(rc);
                if (r > 0)
                    p.drawText(rc, Qt::AlignCenter, QString::number(r));
            }
    }
}
