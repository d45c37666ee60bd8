/*
 * Runs one modal dialog that serves several size and layout pages, with the mode number deciding
 * which controls stay, how values are read and what OK does. The caller fills the public members,
 * calls DoModal and takes the results after IDOK. Initialisation builds the controls of every page
 * at once, parks the unwanted ones and fills the fields. A change by arrow or keypad then runs
 * through EditField, which stores the value and has RefreshFields redraw the page. Most pages
 * leave their results in the members, while modes 1 and 2 write to the view on OK.
 */
#include "paper/dialogs/Saizu.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "paper/PaperValues.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "platform/gui/ToolTipTable.h"
#include "document/DravinelViewState.h"
#include "links/PrintView.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cstdlib>

namespace {

// The control ids that make up one value line: caption, read-out, arrows, the hidden partner edit
// and the range label.
struct Line { int caption, edit, spin, buddy, label; };
// Entry 0 is a filler so that field numbers 1 to 10 index the table directly. The ids do not rise
// with the field: the across count, field 1, has read-out 1007 and the down count, field 2, has
// 1006.
const Line kLines[11] = {
    {0, 0, 0, 0, 0},
    {1108, 1007, 1030, 1015, 1105}, {1107, 1006, 1029, 1014, 1104}, {1109, 1008, 1031, 1016, 1111},
    {1110, 1009, 1032, 1017, 1112}, {1113, 1010, 1033, 1018, 1115}, {1114, 1011, 1034, 1019, 1116},
    {1117, 1012, 1035, 1020, 1119}, {1118, 1013, 1036, 1022, 1120}, {1121, 1024, 1037, 1023, 1123},
    {1122, 1026, 1038, 1025, 1124},
};
// Where each line stands in the card layout (y, 96-dpi pixels).
const int kCardY[11] = {0, 24, 48, 122, 146, 196, 220, 342, 366, 294, 318};
// The card page's lines from the top: the counts, the card size, the gaps, then the margins
// 左, 右, 上, 下.
const int kCardLineOrder[10] = {1, 2, 3, 4, 5, 6, 9, 10, 7, 8};
// On a landscape sheet the line of each field: the pairs are exchanged, so that the rows stand
// in the line 横枚数, the card height under 幅 and the row gap under 列間隔; the margins lie as
// the turned sheet prints them: the top under 左, the bottom under 右, the right under 上 and
// the left under 下.
const int kLandscapeLine[11] = {0, 2, 1, 4, 3, 6, 5, 9, 10, 8, 7};
// The field each line shows on a landscape sheet (the inverse of kLandscapeLine).
const int kLandscapeField[11] = {0, 2, 1, 4, 3, 6, 5, 10, 9, 7, 8};
constexpr int kNote = 3100;

// Lists the controls for all modes together. Several share a place, such as the two cancel buttons
// at 320, 580, so the table works only because SetupMode parks those a page does not use.
std::vector<ControlSpec> Table()
{
    using C = ControlClass;
    std::vector<ControlSpec> t = {
        {1106, C::GroupBox, "", 10, 6, 400, 94},
        {1125, C::GroupBox, "カード１枚の寸法", 10, 104, 400, 68},
        {1126, C::GroupBox, "カードとカードの間隔", 10, 178, 400, 92},
        {1127, C::GroupBox, "用紙端からの余白", 10, 276, 400, 140},
    };
    const char* captions[11] = {"", "", "", "幅", "高さ", "列間隔", "行間隔", "上", "下", "左", "右"};
    // The first two captions are empty here because the counts get theirs in SetupMode. The
    // partner edit is created hidden and without size; it serves the numeric field, not the user.
    for (int f = 1; f <= 10; ++f) {
        const Line& l = kLines[f];
        const int y = kCardY[f];
        t.push_back({l.caption, C::Static, captions[f], 20, y + 2, 110, 18});
        t.push_back({l.edit, C::Edit, "", 132, y, 60, 20, kReadOnly});
        t.push_back({l.buddy, C::Edit, "", 0, 0, 0, 0, kHidden});
        t.push_back({l.spin, C::Spin, "", 194, y, 16, 20});
        t.push_back({l.label, C::Static, "", 214, y + 2, 190, 18});
    }
    const std::vector<ControlSpec> rest = {
        {1068, C::CheckBox, "寸法も連動して変更", 20, 72, 180, 20},
        {1073, C::CheckBox, "枚数も連動して変更", 210, 72, 180, 20},
        {1074, C::CheckBox, "寸法も連動して変更", 20, 244, 180, 20},
        {1075, C::CheckBox, "寸法も連動して変更", 20, 390, 180, 20},
        {1084, C::Static, "", 10, 424, 400, 18},
        {1090, C::CheckBox, "列間・行間の微調整を行う", 10, 444, 400, 20},
        {1044, C::PushButton, "間隔・余白クリア", 10, 468, 120, 24},
        {1128, C::Static, "用紙サイズ", 10, 502, 66, 18},
        {1003, C::ComboBox, "", 80, 498, 220, 20},
        {1002, C::PushButton, "寸法変更", 306, 496, 104, 24},
        {1129, C::GroupBox, "用紙方向", 10, 524, 200, 44},
        {1005, C::RadioButton, "縦置き", 20, 542, 80, 20, kGroup},
        {1027, C::RadioButton, "横置き", 110, 542, 80, 20},
        {1057, C::Edit, "", 220, 542, 190, 20, kReadOnly},
        {kNote, C::Static, "", 10, 104, 400, 36},
        {1021, C::CheckBox, "", 20, 144, 200, 20},
        {1067, C::CheckBox, "プリンタの印刷不可長さを重複　（通常はチェック）", 20, 178, 390, 20},
        {1069, C::PushButton, "印刷不可長さの表示", 250, 202, 150, 22},
        {1000, C::PushButton, "", 230, 140, 120, 24},
        {1130, C::GroupBox, "表示順序", 10, 170, 400, 44},
        {1028, C::RadioButton, "最も下", 20, 188, 110, 20, kGroup},
        {1039, C::RadioButton, "背景枠の上", 140, 188, 110, 20},
        {1040, C::RadioButton, "最も上", 260, 188, 110, 20},
        {1070, C::PushButton, "", 10, 144, 400, 22},
        {1071, C::PushButton, "", 10, 168, 400, 22},
        {1072, C::PushButton, "", 10, 192, 400, 22},
        {1139, C::PushButton, "", 10, 216, 400, 22},
        {1, C::DefPushButton, "OK", 220, 580, 80, 24},
        {2, C::PushButton, "キャンセル", 320, 580, 80, 24},
        {1048, C::PushButton, "キャンセル", 320, 580, 80, 24},
        {3101, C::Static, "メーカー選択", 10, 110, 96, 18},
        {1041, C::ComboBox, "", 110, 106, 300, 24},
        {1004, C::ComboBox, "", 110, 134, 300, 24},
        {3102, C::Static, "機種選択", 10, 206, 96, 18},
        {1042, C::ComboBox, "", 110, 202, 300, 24},
        {1001, C::PushButton, "", 10, 232, 400, 24},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

// Controls of the card page, and of the small modes.
const int kCardOnly[] = {1067, 1069, 1125, 1126, 1127, 1068, 1073, 1074, 1075, 1084, 1090, 1044, 1128, 1003, 1002, 1129, 1005, 1027, 1057};
// Controls 1067 and 1069 stand in both lists and are therefore parked whichever branch runs; a
// page that wants them has to place them again.
const int kSmallOnly[] = {kNote, 1021, 1067, 1069, 1000, 1130, 1028, 1039, 1040, 1070, 1071, 1072, 1139, 1048};
// Controls of the label-tape page only.
const int kLabelOnly[] = {3101, 1041, 1004, 3102, 1042, 1001};

// Tool tips of the card page and the joined-sheet page; the other pages have none but the
// adjustment pages' value fields.
const std::vector<ToolTipEntry> kCardTips = {
    {1002, "用紙の寸法を表示、押すと変更画面が出ます"},
    {1003, "使用する用紙サイズを選択します"},
    {1005, "用紙を縦置きにします"},
    {1027, "用紙を横置きにします"},
    {1006, "縦方向の枚数を指定します"},
    {1007, "横方向の枚数を指定します"},
    {1008, "カードの横の寸法を指定します"},
    {1009, "カードの縦の寸法を指定します"},
    {1010, "左右のカードの間隔を指定します"},
    {1011, "上下のカードの間隔を指定します"},
    {1012, "用紙上の余白を指定します"},
    {1013, "用紙下の余白を指定します"},
    {1024, "用紙左の余白を指定します"},
    {1026, "用紙右の余白を指定します"},
    {1057, "使用する用紙の実際のサイズを表示しています"},
    {1068, "カードの枚数に合わせて最大の寸法を設定します"},
    {1073, "カードの寸法に合わせて最大の枚数を設定します"},
    {1090, "未割当（あまり）を行間・列間に振り分けて印刷位置の微調整をします"},
};
const std::vector<ToolTipEntry> kJoinedTips = {
    {1002, "サイズ変更の入力画面を開きます"},
    {1003, "使用する用紙サイズを選択します"},
    {1005, "用紙を縦置きにします"},
    {1006, "縦方向の枚数を指定します"},
    {1007, "横方向の枚数を指定します"},
    {1027, "用紙を横置きにします"},
    {1057, "使用する用紙の実際のサイズを表示しています"},
    // The overlaps stand in the card-size lines (fields 3 and 4) on this page.
    {1008, "横方向のつなぎ目を重複して印刷する量を指定します"},
    {1009, "縦方向のつなぎ目を重複して印刷する量を指定します"},
    {1021, "用紙のつなぎ目部分を、指定した量だけ重複して印刷します"},
    {1045, "カット不要印刷（用紙端まで印刷）に設定します"},
    {1048, "カット不要印刷の設定方法を変更（または削除・優先表示指定）します"},
    {1053, "現在選択されている、カット不要印刷の組み合わせを表示しています"},
    {1067, "使用するプリンタの印刷できない長さを重複して印刷します"},
    {1069, "使用するプリンタの印刷できない部分の長さ（縦方向と横方向）を表示します"},
};
// The position fields (① 1007, ② 1006) and the size corrections (③ 1008, ④ 1009).
const std::vector<ToolTipEntry> kAdjustTips = {
    {1007, "全体の印刷位置を通常印刷と同じにするために、横方向に移動させる量を入力"},
    {1006, "全体の印刷位置を通常印刷と同じにするために、縦方向に移動させる量を入力"},
    {1008, "規定の用紙の幅との差を入力"},
    {1009, "規定の用紙の長さとの差を入力"},
};

} // namespace

// Without a view or a usable screen resolution the layout falls back to 96 dpi. The builder's
// argument reads m_pView, and members are initialised in declaration order, so m_pView must be
// declared before m_builder.
CSaizu::CSaizu(const DialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_pView(context.pView), m_pPrintView(context.pPrintView),
      m_pDoc(context.pDoc), m_builder(this, m_pView && m_pView->m_iScreenDpi > 0 ? m_pView->m_iScreenDpi : 96)
{
    setModal(true);
}

CSaizu::~CSaizu() = default;

int CSaizu::Dpi() const { return m_builder.Dpi(); }

bool CSaizu::IsChecked(int id) const
{
    auto* b = m_builder.Get<QAbstractButton>(id);
    // A control that does not exist counts as unchecked.
    return b && b->isChecked();
}

void CSaizu::SetChecked(int id, bool bOn)
{
    if (auto* b = m_builder.Get<QAbstractButton>(id)) {
        // Signals are blocked so that setting a box from code does not start the handlers meant
        // for the user's click.
        const QSignalBlocker block(b);
        b->setChecked(bOn);
    }
}

// Finds the widget's type by trying casts in turn, because each type takes its text differently.
// An unknown id gives a null pointer, on which every cast fails, so nothing happens.
void CSaizu::SetText(int id, const CString& text)
{
    QWidget* w = Control(id);
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(ToQString(text));
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(ToQString(text));
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(ToQString(text));
    else if (w)
        w->setWindowTitle(ToQString(text));
    // A group box is none of the three types above, so it needs its title set separately.
    if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(ToQString(text));
}

// Needs both view and document, and gives up as a cancel before building anything. Initialisation
// comes before exec so that the window has its page, size and position when it appears.
int CSaizu::DoModal()
{
    if (!m_pView || !m_pDoc)
        return IDCANCEL;
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Qt sends Escape and the window's close button here; passing them to the cancel handler gives
// them the same question and clean-up as the button. That handler ends in QDialog::reject by its
// full name, which keeps it from calling itself.
void CSaizu::reject()
{
    OnBnClickedCancel();
}

// The order is fixed: controls must exist before fields and clicks are attached, and the mode must
// be set up before values and ranges can be read. m_bInitialising is lifted last, so that filling
// the fields does not count as input.
BOOL CSaizu::OnInitDialog()
{
    m_builder.Build(Table());
    for (int f = 1; f <= 10; ++f) {
        const Line& l = kLines[f];
        m_fields[f] = std::make_unique<NumericField>(m_builder, l.edit, l.buddy, l.spin, 1);
        // Every value is reached by Tab and entered from the keyboard on its keypad.
        m_fields[f]->SetKeyEntry(true);
        // Refreshing also moves the arrow positions. Without this guard such a move would come
        // back as an edit and store the value again.
        m_fields[f]->m_onStep = [this, f] {
            if (!m_bInitialising && !m_bRefreshing)
                EditField(f, m_fields[f]->Position());
        };
        // The marker in place of a value tells EditField to ask for the number on the keypad.
        m_fields[f]->m_onKeypad = [this, f] { EditField(f, AskMarker()); };
    }
    auto click = [this](int id, std::function<void()> fn) {
        // Ids without a button are passed over, so a missing control does not stop the set-up.
        if (auto* b = m_builder.Get<QAbstractButton>(id))
            connect(b, &QAbstractButton::clicked, this, std::move(fn));
    };
    click(1, [this] { OnBnClickedOk(); });
    click(2, [this] { OnBnClickedCancel(); });
    SetupMode();
    SetupToolTips();
    RefreshFields();
    m_bInitialising = FALSE;
    if (QWidget* ok = Control(1))
        ok->setFocus();
    return TRUE;
}

int CSaizu::CardLine(int nField) const
{
    if (nField < 1 || nField > 10)
        return nField;
    return m_nMode == 3 && m_iOrientation == 2 ? kLandscapeLine[nField] : nField;
}

int CSaizu::FieldOnCardLine(int nLine) const
{
    if (nLine < 1 || nLine > 10)
        return nLine;
    return m_nMode == 3 && m_iOrientation == 2 ? kLandscapeField[nLine] : nLine;
}

void CSaizu::ArrangeControls()
{
    if (m_nMode != 3)
        return;
    // The captions keep their places; each field's read-out, arrows and range label go to the
    // line that presents it.
    for (int f = 1; f <= 10; ++f) {
        const Line& l = kLines[f];
        const int y = kCardY[CardLine(f)];
        m_builder.Place(l.edit, 132, y, 60, 20);
        m_builder.Place(l.spin, 194, y, 16, 20);
        m_builder.Place(l.label, 214, y + 2, 190, 18);
    }
    // Tab goes down the lines as they are shown.
    QWidget* previous = nullptr;
    // Each control is chained to the one before it, read-out first and then arrows, across the
    // line borders. A missing control is skipped while previous stays, so the chain does not
    // break.
    for (int line : kCardLineOrder) {
        const Line& l = kLines[FieldOnCardLine(line)];
        for (int id : {l.edit, l.spin}) {
            QWidget* w = Control(id);
            if (!w)
                continue;
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

void CSaizu::ShowField(int nField, bool bShow)
{
    const Line& l = kLines[nField];
    for (int id : {l.caption, l.edit, l.spin, l.label})
        if (!bShow)
            m_builder.Park(id);
}

// Takes either a new arrow position or the keypad marker. Both ways end in StoreField and then
// RefreshFields, because one value can alter the ranges or results of others.
void CSaizu::EditField(int nField, int nValue)
{
    if (m_bInitialising || nField < 1 || nField > 10 || !FieldUsed(nField))
        return;
    // While a check box refresh is running on the card page, its own changes must not be taken as
    // fresh edits.
    if (m_nMode == 3 && m_bUpdating)
        return;
    NumericField& f = *m_fields[nField];
    int value = nValue;
    if (nValue == AskMarker()) {
        int lo = 0, hi = 0;
        FieldRange(nField, &lo, &hi);
        const int decimals = FieldDecimals(nField);
        // Tells the keypad beforehand whether there is a field before or after this one to move
        // to.
        ChainKeypad(TRUE, nField);
        f.SelectReadout(true);
        BOOL cancelled = FALSE;
        CString answer = AskNumber(decimals, FieldCaption(nField), f.ReadoutText(), lo, hi, decimals > 0, &cancelled);
        f.SelectReadout(false);
        if (!cancelled) {
            // Values are held as whole numbers: with one decimal, an entry of 12.5 becomes 125.
            // This has to happen before atoi, which would stop at the point and give 12.
            if (decimals > 0)
                DecimalToScaledText(decimals, &answer);
            // The range was read in the same scaled units, so the limit is applied after the
            // conversion.
            value = std::clamp(std::atoi(answer.GetString()), lo, hi);
            if (IsAdjustMode())
                value = SnapAdjustValue(*m_pView, value);
            StoreField(nField, value);
            RefreshFields();
        }
        if (QWidget* ok = Control(1))
            ok->setFocus();
        // Comes last and also after a cancel, since it clears the step and may open the keypad for
        // the neighbouring field by calling EditField again. By then this field is stored and
        // drawn.
        ChainKeypad(FALSE, nField);
        return;
    }
    // Outside the card page the passed position is not used; the number is read from the field's
    // own joined text.
    if (m_nMode != 3)
        value = std::atoi(f.JoinedText().GetString());
    if (IsAdjustMode())
        value = HeldAdjustValue(nField, value);
    StoreField(nField, value);
    RefreshFields();
}

// Links the keypads of neighbouring fields through a shared number. Before the keypad opens it
// says which neighbours exist; afterwards it reads where the user wants to go. Without that number
// in the context, each keypad stands alone.
void CSaizu::ChainKeypad(BOOL bBefore, int nField)
{
    int* step = m_context.piKeypadStep;
    if (!step)
        return;
    std::vector<int> order;
    // The order follows the lines as shown, so on a landscape sheet the keypad goes from field 2
    // to field 1. On mode 6 the counts and the overlaps form two separate chains.
    if (m_nMode == 3) {
        for (int line : kCardLineOrder)
            order.push_back(FieldOnCardLine(line));
    } else if (m_nMode == 31) {
        order = {1, 2, 3, 4};
    } else if (m_nMode == 35 || (m_nMode == 6 && nField >= 3)) {
        order = {3, 4};
    } else {
        order = {1, 2};
    }
    const auto at = std::find(order.begin(), order.end(), nField);
    if (at == order.end())
        return;
    const size_t i = size_t(at - order.begin());
    // The tens digit says that a next field exists and the hundreds digit a previous one: the
    // first gets 10, a middle one 110 and the last 100.
    if (bBefore) {
        *step = (i + 1 < order.size() ? 10 : 0) + (i > 0 ? 100 : 0);
        return;
    }
    // The units digit brings the answer, 1 for next and 2 for back, so 111 means go on. The number
    // is cleared before the next EditField, which writes its own neighbours into it.
    const int units = *step % 10;
    *step = 0;
    if (units == 1 && i + 1 < order.size())
        EditField(order[i + 1], AskMarker());
    else if (units == 2 && i > 0)
        EditField(order[i - 1], AskMarker());
}

// Redraws ranges, positions and read-outs from the stored values. With bFromCheck it also holds
// m_bUpdating during the work and then restores the earlier value, so that nested calls do not
// release it too soon.
void CSaizu::RefreshFields(BOOL bFromCheck)
{
    const BOOL updating = m_bUpdating;
    if (bFromCheck)
        m_bUpdating = TRUE;
    m_bRefreshing = TRUE;
    for (int f = 1; f <= 10; ++f) {
        if (!FieldUsed(f))
            continue;
        int lo = 0, hi = 0;
        FieldRange(f, &lo, &hi);
        const int v = FieldValue(f);
        NumericField& field = *m_fields[f];
        // This page has a fixed range and sets the value itself, in place of the calculated range
        // and the arrow position.
        if (m_nMode == 2) {
            field.SetRange(30, 30001);
            field.SetValue(v);
        } else {
            field.SetRange(lo, hi);
            field.SetPosition(v);
        }
        CString text;
        text.Format("%d", v);
        // The read-out turns the stored whole number back into a decimal: 125 with one decimal is
        // shown as 12.5.
        if (FieldDecimals(f) > 0)
            text = ScaledToDecimalText(FieldDecimals(f), text);
        field.SetReadoutText(text);
    }
    // The rest of the page is drawn while m_bRefreshing is still set, so arrow moves caused there
    // are ignored too.
    if (m_nMode == 3)
        RefreshCard();
    else if (m_nMode == 6)
        RefreshJoinedSheets();
    else
        RefreshSmall();
    m_bRefreshing = FALSE;
    m_bUpdating = bFromCheck ? updating : m_bUpdating;
}

// Each mode checks or hands over its results here. A failed check leaves the dialog open, and the
// remaining modes just repaint the page and close.
void CSaizu::OnBnClickedOk()
{
    if (m_nMode == 3) {
        if (!CheckCardRemainder())
            return;
        // The counterpart of CardFieldsFromViewUnits in SetupMode; it runs after the check, so a
        // refused OK leaves the fields in the units shown.
        CardFieldsToViewUnits();
    } else if (m_nMode == 6) {
        if (!CheckJoinedSheetsOk())
            return;
    } else if (m_nMode == 1) {
        int code = m_iSplitCode;
        // Digits are counted from the right: the box is digit 8, the rows digits 5 to 7, the
        // columns 2 to 4, and digit 1 says whether there is a split at all. Two columns and three
        // rows with the box checked give 10030021.
        code = SetDigits(code, IsChecked(1021) ? 1 : 0, 8, 8);
        const int cols = std::max(1, GetDigits(2, 4, code)), rows = std::max(1, GetDigits(5, 7, code));
        code = SetDigits(code, cols > 1 || rows > 1 ? 1 : 0, 1, 1);
        m_iSplitCode = code;
        if (code != m_pView->m_iSplitLines) {
            CString record;
            // The record carries the old code and is therefore built before the view gets the new
            // one.
            record.Format("%1d%04d%d", 0, 1811, m_pView->m_iSplitLines);
            m_pDoc->CommitChange(TRUE, FALSE, TRUE, record);
            const int old = m_pView->m_iSplitLines;
            m_pView->m_iSplitLines = code;
            // A temporary range of 10000 or more is dropped when the split itself changed. Its
            // step is joined to the one above, so a single undo brings back both.
            if (m_pView->m_iTempRange >= 10000 && GetDigits(1, 8, old) != GetDigits(1, 8, code)) {
                m_pDoc->SetTempLayoutRange(true, true, false, false, 0);
                m_pDoc->JoinLastUndoSteps(1);
                AfxMessageBox(J("分割線表示が変更されたので\r\n一時レイアウト範囲を解除しました"));
            }
        }
    } else if (m_nMode == 2) {
        // These limits go to the view at once as dots, converted from the two fields, and no undo
        // step is written for them.
        m_pView->m_iMaxWidth = m_pView->MmToDots(1, m_iHorz);
        m_pView->m_iMaxHeight = m_pView->MmToDots(1, m_iVert);
    } else if (m_nMode == 10) {
        // The choice is read while the controls still exist and kept in a member, from which the
        // caller fetches it after the dialog has closed.
        m_strLabelPrinter = SelectedLabelPrinter();
    }
    if (m_pPrintView)
        m_pPrintView->RepaintPage();
    accept();
}

void CSaizu::OnBnClickedCancel()
{
    // No is the default button here, so pressing Enter by habit does not throw the values away.
    if ((m_nMode == 2 || IsAdjustMode()) && AfxMessageBox(J("登録せずに終了してもいいですか"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // This mode changes the document while the dialog is open, so a cancel has to take that back:
    // by undo if a change was flagged, otherwise by restoring the code kept from the start.
    if (m_nMode == 21) {
        if (m_bUnderlineChanged) {
            m_pDoc->Undo();
        } else if (m_pDoc->m_iUnderlineCode != m_iUnderlineAtStart) {
            m_pDoc->m_iUnderlineCode = m_iUnderlineAtStart;
            m_pDoc->CommitChange(FALSE, TRUE, TRUE, CString());
        }
    }
    QDialog::reject();
}

// Starts from the full set of controls, parks those of the other pages and lets the routine of the
// mode arrange the rest. Parking has to come first, or it would remove what that routine has just
// placed.
void CSaizu::SetupMode()
{
    const int dpi = Dpi();
    const bool card = m_nMode == 3 || m_nMode == 6;
    if (card)
        for (int id : kSmallOnly)
            m_builder.Park(id);
    else
        for (int id : kCardOnly)
            m_builder.Park(id);
    if (m_nMode != 10)
        for (int id : kLabelOnly)
            m_builder.Park(id);
    if (!card) {
        for (int f = 3; f <= 10; ++f)
            ShowField(f, false);
        m_builder.Park(1048);
    } else {
        m_builder.Park(1048);
    }
    // A starting height for the page; the routines for the small pages receive its address and may
    // change it.
    int height = card ? 615 : 260;
    switch (m_nMode) {
    case 3: {
        setWindowTitle(QString::fromUtf8("用紙分割詳細設定"));
        SetText(1108, J("横枚数"));
        SetText(1107, J("縦枚数"));
        SetText(1106, J("カードの枚数"));
        // Brings the card values into the units of the fields; OK turns them back.
        CardFieldsFromViewUnits();
        break;
    }
    case 6:
        SetupJoinedSheets();
        break;
    case 10:
        SetupLabelTape(&height);
        break;
    case 31: case 34: case 35:
        SetupAdjustValues(&height);
        break;
    default:
        SetupSmallMode(&height);
        break;
    }
    // The buttons hang 40 units above the lower edge, so they can be placed only once the height
    // is final: 260 puts them at 220. Mode 2 shows button 1048 in the cancel position.
    if (!card) {
        m_builder.Place(1, 220, height - 40, 80, 24);
        m_builder.Place(m_nMode == 2 ? 1048 : 2, 320, height - 40, 80, 24);
        if (m_nMode == 2)
            m_builder.Park(2);
    }
    // The size is in the same 96-dpi units as the table and has to be scaled here for the screen.
    setFixedSize(ScaleForDpi(420, dpi), ScaleForDpi(height, dpi));
    if (m_pPrintView && m_pPrintView->IsPageVisible()) {
        const QRect page = m_pPrintView->PageScreenRect();
        const QPoint centre = page.topLeft() + QRect(QPoint(), page.size()).center();
        // The left edge goes to the middle of the page, leaving its left half in view, and the
        // dialog is centred in height. The limit of 0 keeps the title bar from sliding off the
        // top.
        move(centre.x(), std::max(0, centre.y() - ScaleForDpi(height / 2, dpi)));
    }
}

void CSaizu::SetupToolTips()
{
    const std::vector<ToolTipEntry>* table = nullptr;
    if (m_nMode == 3)
        table = &kCardTips;
    else if (m_nMode == 6)
        table = &kJoinedTips;
    else if (IsAdjustMode())
        table = &kAdjustTips;
    // Pages without a table leave m_tips empty, which OnTtnNeedText answers with an empty text.
    if (table)
        m_tips = std::make_unique<ToolTipTable>(m_builder, *table, nullptr);
}

CString CSaizu::OnTtnNeedText(int id) const
{
    return m_tips ? m_tips->TipFor(id) : CString();
}
