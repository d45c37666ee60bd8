/*
 * Runs the modal paper setup dialog on a working copy of the document's paper, margins, print
 * scale and print position. Opening fills the copy and the lists, then passes the seven numeric
 * rows once through their handler. A list choice becomes a paper code with its size, card grid and
 * margins, while a spin step or keypad entry changes a working value. Margin limits depend on the
 * opposite margin and the paper, so changes are followed by a refresh of the rows, with
 * m_bRefreshing stopping the handlers from starting another. Rows count 0.1 mm, the scale row 0.01
 * %.
 */
#include "paper/dialogs/Kakudo.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "paper/CutFreeRecord.h"
#include "paper/PaperTables.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "platform/gui/PrinterBackend.h"
#include "document/DravinelViewState.h"
#include "links/PrintView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

enum : int {
    kOk = 1, kCancel = 2,
    kKindList = 1066, kSizeList = 1065, kChangeLayout = 1020,
    kCopyAll = 1019, kCopyBottom = 1016, kCopyLeft = 1017, kCopyRight = 1018,
    kChangeAll = 1023, kPrintable = 1022, kAutoScale = 1021, kPresetLabel = 1042, kPresetList = 1058,
    kScaleLabel = 1036, kScaleRange = 1141, kStore = 1000, kPrintSettings = 1031, kPrinterSetup = 1008,
};

// Rows 1..7: visible edit, hidden buddy, spin, label.
const int kReadout[] = {0, 1001, 1002, 1003, 1004, 1005, 1006, 1007};
const int kBuddy[] = {0, 1009, 1010, 1011, 1012, 1013, 1014, 1015};
const int kSpin[] = {0, 1024, 1025, 1026, 1027, 1028, 1029, 1030};
// Row 5 has no entry because its limit text, kScaleRange, is fixed.
const int kRangeLabel[] = {0, 1055, 1056, 1054, 1063, 0, 1112, 1113};

// The order is the list position that later code compares with numbers (0, 7, 8, 10), so an entry
// inserted in between would shift those tests and the mapping to paper kinds.
const char* const kKinds[] = {"定形用紙", "ハガキ・封筒", "写真用紙", "用紙分割", "名刺シート", "タックシール",
                              "連結用紙", "長尺印刷", "ラベルテープ", "その他＿（名刺単票他）", "自由設定サイズ"};
// The preset number is the position plus 1: the first entry, a typed scale, is 1. The sign of
// m_iScalePreset tells whether automatic scaling is on, so the fourth entry is stored as 4 or -4.
const char* const kPresets[] = {"　数値で指定", " Ａ３→Ａ４　(A4→A5)", " Ｂ３→Ｂ４　(B4→B5)", " Ｂ４→Ａ４　(B5→A5)",
                                " Ａ３→Ｂ４　(A4→B5)", " Ａ３→Ａ５", " Ｂ３→Ｂ５", " Ａ４→Ａ３　(A5→A4)",
                                " Ｂ４→Ｂ３　(B5→B4)", " Ａ４→Ｂ４　(A5→B5)", " Ｂ４→Ａ３　(B5→A4)", " Ａ５→Ａ３",
                                " Ｂ５→Ｂ３"};

std::vector<ControlSpec> Table()
{
    using C = ControlClass;
    std::vector<ControlSpec> t = {
        {3001, C::GroupBox, "画面上の用紙設定", 10, 6, 350, 80},
        {3002, C::Static, "用紙種類", 20, 28, 60, 18},
        {kKindList, C::ComboBox, "", 80, 26, 180, 20},
        {3003, C::Static, "用紙サイズ", 20, 54, 60, 18},
        {kSizeList, C::ComboBox, "", 80, 52, 180, 20},
        {kChangeLayout, C::PushButton, "設定変更", 270, 38, 80, 24},
        {3004, C::GroupBox, "レイアウト範囲の余白", 10, 92, 350, 162},
    };
    const char* captions[] = {"", "上端から", "下端から", "左端から", "右端から"};
    const int copyIds[] = {0, kCopyAll, kCopyBottom, kCopyLeft, kCopyRight};
    const char* copyCaptions[] = {"", "全てに複写", "上を複写", "上を複写", "上を複写"};
    for (int row = 1; row <= 4; ++row) {
        const int y = 88 + row * 26;
        t.push_back({3010 + row, C::Static, captions[row], 20, y + 2, 60, 18});
        t.push_back({kReadout[row], C::Edit, "", 80, y, 56, 20, kReadOnly});
        t.push_back({kBuddy[row], C::Edit, "", 0, 0, 0, 0, kHidden});
        t.push_back({kSpin[row], C::Spin, "", 138, y, 16, 20});
        t.push_back({kRangeLabel[row], C::Static, "", 158, y + 2, 128, 18});
        t.push_back({copyIds[row], C::PushButton, copyCaptions[row], 288, y, 66, 22});
    }
    const std::vector<ControlSpec> rest = {
        {kChangeAll, C::PushButton, "一括変更", 20, 222, 100, 24},
        {kPrintable, C::PushButton, "印刷可能範囲確認", 150, 222, 140, 24},
        {3005, C::GroupBox, "印刷時の縮尺設定", 10, 258, 350, 82},
        {kAutoScale, C::CheckBox, "自動調整", 20, 278, 84, 20},
        {kPresetLabel, C::Static, "定形縮尺", 110, 280, 56, 18},
        {kPresetList, C::ComboBox, "", 166, 276, 186, 20},
        {kScaleLabel, C::Static, "縮尺率", 20, 310, 56, 18},
        {kReadout[5], C::Edit, "", 80, 308, 56, 20, kReadOnly},
        {kBuddy[5], C::Edit, "", 0, 0, 0, 0, kHidden},
        {kSpin[5], C::Spin, "", 138, 308, 16, 20},
        {kScaleRange, C::Static, "％　（ 10 ～ 400 ）", 158, 310, 150, 18},
        {3006, C::GroupBox, "印刷位置の調整", 10, 344, 350, 100},
        {3021, C::Static, "上端から", 20, 366, 60, 18},
        {kReadout[6], C::Edit, "", 80, 364, 56, 20, kReadOnly},
        {kBuddy[6], C::Edit, "", 0, 0, 0, 0, kHidden},
        {kSpin[6], C::Spin, "", 138, 364, 16, 20},
        {kRangeLabel[6], C::Static, "", 158, 366, 190, 18},
        {3022, C::Static, "左端から", 20, 392, 60, 18},
        {kReadout[7], C::Edit, "", 80, 390, 56, 20, kReadOnly},
        {kBuddy[7], C::Edit, "", 0, 0, 0, 0, kHidden},
        {kSpin[7], C::Spin, "", 138, 390, 16, 20},
        {kRangeLabel[7], C::Static, "", 158, 392, 190, 18},
        {kPrinterSetup, C::PushButton, "プリンタの設定　（印刷用紙変更）", 20, 416, 330, 22},
        {kStore, C::PushButton, "システムに記憶", 10, 450, 88, 20},
        {kPrintSettings, C::PushButton, "印刷設定", 103, 450, 70, 20},
        {kOk, C::DefPushButton, "OK", 190, 450, 70, 20},
        {kCancel, C::PushButton, "キャンセル", 270, 450, 70, 20},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

// Treats halves alike in both directions: 2.5 gives 3 and -2.5 gives -3, where a plain floor(v +
// 0.5) would give -2.
int RoundHalfAway(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// "%d．%d"-style decimal text of a scaled integer (one or two decimals), full-width point.
CString Decimal(int nDecimals, int nValue)
{
    CString s;
    s.Format("%d", nValue);
    return ScaledToDecimalText(nDecimals, s);
}

// The rows' handlers by row number (1-7).
using RowHandler = void (CKakudo::*)();
// The order has to match the targets arrays in OnValueSpinChanged and SetRowValue, since the same
// row number indexes them.
const RowHandler kOnChange[] = {nullptr, &CKakudo::OnEnChangeTopMarginSpin, &CKakudo::OnEnChangeBottomMarginSpin,
                                &CKakudo::OnEnChangeLeftMarginSpin, &CKakudo::OnEnChangeRightMarginSpin,
                                &CKakudo::OnEnChangeScaleSpin, &CKakudo::OnEnChangePrintTopSpin,
                                &CKakudo::OnEnChangePrintLeftSpin};
const RowHandler kOnFocus[] = {nullptr, &CKakudo::OnEnSetfocusTopMargin, &CKakudo::OnEnSetfocusBottomMargin,
                               &CKakudo::OnEnSetfocusLeftMargin, &CKakudo::OnEnSetfocusRightMargin,
                               &CKakudo::OnEnSetfocusScale, &CKakudo::OnEnSetfocusPrintTop,
                               &CKakudo::OnEnSetfocusPrintLeft};
} // namespace

// Members are initialised in declaration order, so m_pView has to be declared before m_builder,
// which reads it here.
CKakudo::CKakudo(const DialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_pView(context.pView), m_pPrintView(context.pPrintView),
      m_pDoc(context.pDoc), m_builder(this, m_pView && m_pView->m_iScreenDpi > 0 ? m_pView->m_iScreenDpi : 96)
{
    setWindowTitle(QString::fromUtf8("用紙設定"));
    setModal(true);
}

CKakudo::~CKakudo() = default;

int CKakudo::Dpi() const { return m_pView && m_pView->m_iScreenDpi > 0 ? m_pView->m_iScreenDpi : 96; }
int CKakudo::ToView(int nDoc) const { return m_pView->ConvertDocUnits(FALSE, nDoc); }
int CKakudo::ToDoc(int nView) const { return m_pView->ConvertDocUnits(TRUE, nView); }
int CKakudo::Mm10(int nView) const { return RoundHalfAway(double(nView) / Dpi() * 25.4); }
QComboBox* CKakudo::Combo(int id) const { return m_builder.Get<QComboBox>(id); }

bool CKakudo::IsChecked(int id) const
{
    auto* c = m_builder.Get<QCheckBox>(id);
    return c && c->isChecked();
}

void CKakudo::SetChecked(int id, bool bOn)
{
    if (auto* c = m_builder.Get<QCheckBox>(id)) {
        const QSignalBlocker block(c);
        c->setChecked(bOn);
    }
}

int CKakudo::DoModal()
{
    // Later code uses the document and view pointers without a test, so the dialog does not start
    // without them.
    if (!m_pView || !m_pPrintView || !m_pDoc)
        return IDCANCEL;
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CKakudo::OnInitDialog()
{
    if (m_pView)
        m_strChoiceAtOpen = m_pView->m_strPrinterChoice;
    m_strPrinterAtOpen = ThePrinter().Settings().printerName;
    const int dpi = Dpi();
    m_builder.Build(Table());
    setFixedSize(ScaleForDpi(370, dpi), ScaleForDpi(535, dpi));
    // The dialog's top goes 270 above the page centre, about half its height of 535, so it is
    // roughly centred vertically; max keeps the top from going negative.
    if (m_pPrintView && m_pPrintView->IsPageVisible()) {
        const QRect page = m_pPrintView->PageScreenRect();
        const QPoint centre = page.topLeft() + QRect(QPoint(), page.size()).center();
        move(centre.x() + ScaleForDpi(20, dpi), std::max(0, centre.y() - ScaleForDpi(270, dpi)));
    }
    QWidget* ok = Control(kOk);
    for (int row = 1; row <= 7; ++row) {
        m_rows[row] = std::make_unique<NumericField>(m_builder, kReadout[row], kBuddy[row], kSpin[row], kOk);
        m_rows[row]->m_onStep = [this, fn = kOnChange[row]] { (this->*fn)(); };
        m_rows[row]->m_onKeypad = [this, fn = kOnFocus[row]] { (this->*fn)(); };
    }

    // Working copy.
    CDravinelDoc& d = *m_pDoc;
    CDravinelViewState& v = *m_pView;
    m_iPaperCode = d.m_iPaperCode;
    m_iOrientation = d.m_iOrientation == 2 ? 2 : 1;
    m_iPaperWidth = d.m_iPaperWidth;
    m_iPaperLength = d.m_iPaperLength;
    m_iPaperWidthView = ToView(m_iPaperWidth);
    m_iPaperLengthView = ToView(m_iPaperLength);
    m_strPrintSetting = d.m_strPrintSetting;
    m_nCardCols = v.m_nCardCols < 1 ? 1 : v.m_nCardCols;
    m_nCardRows = v.m_nCardRows < 1 ? 1 : v.m_nCardRows;
    // Class 11 keeps a card size of its own in the view; for the other classes one card is the
    // whole sheet.
    if (GetPaperClass(m_iPaperCode) == 11) {
        m_iCardWidth = v.m_iCardWidth;
        m_iCardLength = v.m_iCardLength;
    } else {
        m_iCardWidth = m_iPaperWidth;
        m_iCardLength = m_iPaperLength;
    }
    m_iCardWidthStart = m_iCardWidth;
    m_iCardLengthStart = m_iCardLength;
    m_iCardTop = v.m_iCardTop;
    m_iCardBottom = v.m_iCardBottom;
    m_iCardLeft = v.m_iCardLeft;
    m_iCardRight = v.m_iCardRight;
    m_iLayoutTop = ToView(d.m_iLayoutTop);
    m_iLayoutBottom = ToView(d.m_iLayoutBottom);
    m_iLayoutLeft = ToView(d.m_iLayoutLeft);
    m_iLayoutRight = ToView(d.m_iLayoutRight);
    m_iScalePreset = d.m_iScalePreset;
    // A missing scale becomes 100.00 %. Above 30000 the spin holds a part of 20001 to 30000 and
    // the rest is overflow: 35000 gives (35000 - 20001) / 10000 = 1, so 10000 and 25000.
    const int scale = d.m_iPrintScale > 0 ? d.m_iPrintScale : 10000;
    m_iScaleOverflow = scale > 30000 ? (scale - 20001) / 10000 * 10000 : 0;
    m_iPrintScale = scale - m_iScaleOverflow;
    m_iPrintAdjustTop = 0;
    m_iPrintAdjustLeft = 0;
    m_iOverlapCode = d.m_iOverlapCode;

    QComboBox* kinds = Combo(kKindList);
    for (const char* k : kKinds)
        kinds->addItem(QString::fromUtf8(k));
    int kind = -1;
    const int size = GetKindAndSize(&kind);
    const int position = ListPositionFromPaperKind(kind);
    {
        const QSignalBlocker block(kinds);
        kinds->setCurrentIndex(kind < 0 ? -1 : position);
    }
    // Digits 1-2 hold the kind position and digits 3-4 the size index; at the start the size
    // digits are 0.
    m_iListMemory = std::max(0, position);
    // Set before FillSizeList, which reads it to decide whether kinds 9 and 10 show a size.
    m_iCodeBefore = m_iPaperCode;
    FillSizeList(kind, size);
    QComboBox* presets = Combo(kPresetList);
    for (const char* p : kPresets)
        presets->addItem(QString::fromUtf8(p));

    // Queued: a choice may open the size dialog, which must not run inside the list's own key or
    // mouse handling (the rest of that event would reach the closed list and choose again).
    connect(kinds, QOverload<int>::of(&QComboBox::activated), this, [this] { OnCbnSelchangePaperKind(); },
            Qt::QueuedConnection);
    connect(Combo(kSizeList), QOverload<int>::of(&QComboBox::activated), this, [this] { OnCbnSelchangePaperSize(); },
            Qt::QueuedConnection);
    connect(presets, QOverload<int>::of(&QComboBox::activated), this, [this] { OnCbnSelchangeScalePreset(); });
    auto click = [this](int id, void (CKakudo::*fn)()) {
        if (auto* b = m_builder.Get<QAbstractButton>(id))
            connect(b, &QAbstractButton::clicked, this, [this, fn] { (this->*fn)(); });
    };
    click(kAutoScale, &CKakudo::OnBnClickedAutoScale);
    click(kCopyAll, &CKakudo::OnBnClickedCopyToAll);
    click(kCopyBottom, &CKakudo::OnBnClickedCopyTopToBottom);
    click(kCopyLeft, &CKakudo::OnBnClickedCopyBottomToLeft);
    click(kCopyRight, &CKakudo::OnBnClickedCopyLeftToRight);
    click(kChangeAll, &CKakudo::OnBnClickedChangeAllMargins);
    click(kChangeLayout, &CKakudo::OnBnClickedChangeLayout);
    click(kPrintable, &CKakudo::OnBnClickedCheckPrintableArea);
    click(kStore, &CKakudo::OnBnClickedStoreAsDefault);
    click(kPrinterSetup, &CKakudo::OnBnClickedPrinterSetup);
    click(kPrintSettings, &CKakudo::OnBnClickedPrintSettings);
    click(kOk, &CKakudo::OnBnClickedOk);
    click(kCancel, &CKakudo::OnBnClickedCancel);

    // RefreshValueRows selects the preset and may tick the automatic box, and UpdateScaleControls
    // reads both, so the order matters.
    RefreshValueRows();
    UpdateScaleControls();
    // Until here the row handler returns at once. Running it for the seven rows now fills the
    // readouts and brings the working values into the 0.1 mm form that the comparison with the
    // document uses.
    m_bInitialising = FALSE;
    for (int row = 1; row <= 7; ++row)
        OnValueSpinChanged(row);
    if (ok)
        ok->setFocus();
    return TRUE;
}

void CKakudo::reject()
{
    // Esc and the window's close button arrive here in Qt, so they take the same path as the
    // cancel button.
    OnBnClickedCancel();
}

int CKakudo::GetKindAndSize(int* pKind)
{
    int kind = -1, index = -1;
    FindPaperKindAndSize(m_iPaperCode, m_pDoc->m_iOrientation, m_pDoc->m_iPaperWidth, &kind, &index);
    if (pKind)
        *pKind = kind;
    return index;
}

// Reads both lists and returns the paper code for the choice without storing it; the caller does
// that. Card grid, margins and paper size are changed in the working copy on the way, so the call
// is not a pure query.
int CKakudo::CodeFromSelection()
{
    // Comes first, while the card values and paper size still hold their old state.
    KeepWorkingCopy(TRUE);
    m_nCardCols = m_nCardRows = 1;
    m_iCardWidth = m_iCardLength = 0;
    m_iCardTop = m_iCardBottom = m_iCardLeft = m_iCardRight = 0;
    const int kind = PaperKindFromListPosition(Combo(kKindList)->currentIndex());
    const int index = Combo(kSizeList)->currentIndex();
    const PaperSizeEntry* e = GetPaperSizeEntry(kind, index);
    if (!e)
        return m_iPaperCode;
    int code = e->nCode;
    int w = e->nWidth, l = e->nLength;
    if (kind == 10) {
        // A label tape keeps its tape; another paper takes the stored default tape and length.
        if (GetDigits(9, 9, m_iPaperCode) == 2) {
            code = m_iPaperCode;
        } else {
            code = profile::GetInt("Rbtpps", 200100260);
            // A stored code counts as a tape if digit 9 is 2. The fallback 200100260 reads as 2 in
            // digit 9, maker 1 in digits 6-8 and tape 260 in digits 1-4.
            if (code == 0 || GetDigits(9, 9, code) != 2)
                code = 200100260;
            w = TenthsMmToDocUnits(GetLabelTapeWidth(GetDigits(6, 8, code), GetDigits(1, 4, code)));
            l = TenthsMmToDocUnits(profile::GetInt("Rbtppl", 1000));
        }
    } else if (code == 0) {
        code = m_iPaperCode < 10001 ? 400101 : m_iPaperCode;   // the free card entry: a card grid
        // A card grid has 2 in digit 5: 400101 has 0 there and becomes 420101, while an existing
        // grid code is kept.
        if (GetDigits(5, 5, code) != 2)
            code = 420101;
    }
    CardLayout preset;
    if (GetPresetCardLayout(code, &preset)) {
        m_nCardCols = preset.nCols;
        m_nCardRows = preset.nRows;
        m_iCardWidth = preset.nWidth;
        m_iCardLength = preset.nLength;
        m_iCardLeft = preset.nLeft;
        m_iCardTop = preset.nTop;
        m_iCardRight = preset.nRight;
        m_iCardBottom = preset.nBottom;
    }
    // The margin texts go through the rows' buddies; their handlers take them over.
    const int tb = std::atoi(e->pszMargin);
    // A tape gets 1.0 mm at the left and right whatever the table says.
    const int lr = kind == 10 ? 10 : std::atoi(e->pszMarginLR);
    m_rows[1]->SetPosition(tb);
    m_rows[2]->SetPosition(tb);
    m_rows[3]->SetPosition(lr);
    m_rows[4]->SetPosition(lr);
    if (w > 0 && l > 0) {
        if (m_pDoc->m_iOrientation == 2)
            std::swap(w, l);
        m_iPaperWidth = w;
        m_iPaperLength = l;
        m_iPaperWidthView = ToView(w);
        m_iPaperLengthView = ToView(l);
    }
    return code;
}

// Rebuilds the size list for a paper kind. Kinds 0, 1, 2 and 8 list their table, kind 4 replaces
// the first line of its table with a card entry, and the other kinds handled show one line for the
// present paper. A negative size index asks for the kind's default choice.
void CKakudo::FillSizeList(int nKind, int nSizeIndex)
{
    QComboBox* list = Combo(kSizeList);
    const QSignalBlocker block(list);
    list->clear();
    // These exact texts are also a signal: OnCbnSelchangePaperSize compares the chosen line with
    // them and opens the size dialog on a match. A line replaced below by a name or a size does
    // not open it.
    QString free = QString::fromUtf8(nKind == 7 || nKind == 9 || nKind == 10 ? "　自由設定" : "　カード自由設定");
    // Sizes are listed as the size dialog shows them: a user size as the page lies, a roll or a
    // tape by its own width and length (the working page crossed back when it lies landscape).
    const int lyingW = DocUnitsToTenthsMmRounded(m_iPaperWidth), lyingL = DocUnitsToTenthsMmRounded(m_iPaperLength);
    int w10 = lyingW, l10 = lyingL;
    if (m_iOrientation == 2)
        std::swap(w10, l10);
    // Skipped for an index of -1, so after a change of kind the free entry keeps its text.
    if (m_iPaperCode >= kSheetCodeFirst && m_iPaperCode <= kSheetCodeLast && nSizeIndex != -1) {
        const int index = GetDigits(6, 7, m_iPaperCode);
        if (index == 9) {
            free = QStringLiteral("幅 %1 × 長さ %2").arg(ToQString(FormatTenthsAscii(lyingW)), ToQString(FormatTenthsAscii(lyingL)));
        } else if (const int code = PaperCodeFromCutFreeIndex(index, CString())) {
            const CString name = GetCutFreePaperListName(code);
            if (!name.IsEmpty())
                free = ToQString(name);
        }
    }
    switch (nKind) {
    case 0: case 1: case 2: case 8:
        for (int i = 0; i < GetPaperSizeCount(nKind); ++i)
            list->addItem(QString::fromUtf8(GetPaperSizeEntry(nKind, i)->pszList));
        break;
    case 4:
        list->addItem(m_iPaperCode < 10001 ? QString::fromUtf8("　カード自由設定") : free);
        for (int i = 1; i < GetPaperSizeCount(4); ++i)
            list->addItem(QString::fromUtf8(GetPaperSizeEntry(4, i)->pszList));
        break;
    case 7:
        if (GetPaperClass(m_iPaperCode) == 31) {
            const int divisor = std::max(1, GetDigits(1, 3, m_iPaperCode));
            const bool turned = m_iOrientation == 2;
            list->addItem(QStringLiteral("　幅 %1 × 長さ %2")
                              .arg(RollRealLengthMm(turned ? m_iPaperLength : m_iPaperWidth, divisor))
                              .arg(RollRealLengthMm(turned ? m_iPaperWidth : m_iPaperLength, divisor)));
        } else {
            list->addItem(free);
        }
        break;
    case 9:
    case 10: {
        // The size is shown when the present code or the one before it already belongs to this
        // kind; otherwise the free entry is listed, and choosing it leads to the size dialog.
        const bool sized = nKind == 9 ? (m_iPaperCode == 257 || m_iCodeBefore == 257)
                                      : (m_iPaperCode >= kLongCodeFirst && GetDigits(9, 9, m_iPaperCode) == 2)
                                            || (m_iCodeBefore >= kLongCodeFirst && GetDigits(9, 9, m_iCodeBefore) == 2);
        const int w = nKind == 9 ? lyingW : w10, l = nKind == 9 ? lyingL : l10;
        if (sized)
            list->addItem(QStringLiteral("　幅 %1．%2 × 長さ %3．%4").arg(w / 10).arg(w % 10).arg(l / 10).arg(l % 10));
        else
            list->addItem(free);
        break;
    }
    case 3: case 5: case 6:
        list->addItem(free);
        break;
    default:
        break;
    }
    int select = nSizeIndex;
    // Kind 0 starts on its second line. Cards start on their first preset for a code below 10001
    // and on the card entry for larger codes.
    if (select < 0)
        select = nKind == 0 ? 1 : nKind == 4 ? (m_iPaperCode < 10001 ? 1 : 0) : 0;
    list->setCurrentIndex(std::min(select, list->count() - 1));
    UpdateScaleControls();
}

// Gives the largest margin in 0.1 mm that still leaves 100 view units between it and the opposite
// margin. With 11225 units of length, 378 at the bottom and 96 dpi, the top may reach 10747 units,
// or 284.3 mm.
int CKakudo::MarginMaximum(int nRow) const
{
    int max = 0;
    switch (nRow) {
    case 1: max = m_iPaperLengthView - m_iLayoutBottom - 100; break;
    case 2: max = m_iPaperLengthView - m_iLayoutTop - 100; break;
    case 3: max = m_iPaperWidthView - m_iLayoutRight - 100; break;
    case 4: max = m_iPaperWidthView - m_iLayoutLeft - 100; break;
    default: return 0;
    }
    // With more than one joined sheet along the side, the opposite margin is left out of the sum
    // and 416 document units, about 17.6 mm, are kept free instead.
    if (IsPosterCode(m_iPaperCode)) {
        if ((nRow == 1 || nRow == 2) && GetPosterRows(m_iPaperCode) > 1)
            max = m_iPaperLengthView - ToView(416);
        if ((nRow == 3 || nRow == 4) && GetPosterColumns(m_iPaperCode) > 1)
            max = m_iPaperWidthView - ToView(416);
    }
    return Mm10(max);
}

// Writes the working copy back into the controls. The flag is up while the rows are set, because a
// handler run by a new range or position would otherwise start a second refresh from inside this
// one.
void CKakudo::RefreshValueRows()
{
    m_bRefreshing = TRUE;
    QComboBox* presets = Combo(kPresetList);
    {
        const QSignalBlocker block(presets);
        presets->setCurrentIndex(std::clamp(std::abs(m_iScalePreset) - 1, 0, presets->count() - 1));
    }
    // A fixed scale (joined sheets printed with overlaps) keeps 自動調整 unchecked.
    if (m_iScalePreset <= 0 && !IsScaleLocked())
        SetChecked(kAutoScale, true);
    const int values[] = {0, m_iLayoutTop, m_iLayoutBottom, m_iLayoutLeft, m_iLayoutRight, 0, m_iPrintAdjustTop,
                          m_iPrintAdjustLeft};
    for (int row = 1; row <= 4; ++row) {
        const int max = MarginMaximum(row);
        // The spin goes no further than the paper allows; a row with no room at all is off.
        m_rows[row]->SetRange(-100, std::max(-100, max));
        m_rows[row]->SetEnabled(max >= -100);
        m_rows[row]->SetPosition(Mm10(values[row]));
        CString label;
        // The printed 10 is the -100 of the range above in whole millimetres; change the two
        // together.
        label.Format(J("mm （ －%d ～ "), 10);
        label += FormatTenthsAscii(max) + J(" ）");
        if (auto* l = m_builder.Get<QLabel>(kRangeLabel[row]))
            l->setText(ToQString(label));
    }
    // 30001 lets one more step pass 300.00 %, which moves 10000 into the overflow. With that
    // overflow the end is 30000 + 10000, or 400.00 %.
    m_rows[5]->SetRange(1000, m_iScaleOverflow == 0 ? 30001 : 30000);
    m_rows[5]->SetPosition(m_iPrintScale);
    const int L = Mm10(m_iPaperLengthView), W = Mm10(m_iPaperWidthView);
    for (int row = 6; row <= 7; ++row) {
        const int span = row == 6 ? L : W;
        m_rows[row]->SetRange(-span, span);
        m_rows[row]->SetPosition(Mm10(values[row]));
        CString label;
        label.Format(J("mm　（ －%d．%1d ～ %3d．%1d ）"), span / 10, span % 10, span / 10, span % 10);
        if (auto* l = m_builder.Get<QLabel>(kRangeLabel[row]))
            l->setText(ToQString(label));
    }
    m_bRefreshing = FALSE;
}

// Takes a spin's value into the working copy: the buddy's integer is read, the readout is written
// with its decimals, the value is stored, and the rows are refreshed unless a refresh is already
// running.
void CKakudo::OnValueSpinChanged(int nRow)
{
    if (m_bInitialising || nRow < 1 || nRow > 7)
        return;
    NumericField& f = *m_rows[nRow];
    const int value = std::atoi(f.BuddyText().GetString());
    if (nRow == 5) {
        f.SetReadoutText(Decimal(2, value + m_iScaleOverflow));
        const int scale = value + m_iScaleOverflow;
        const int overflow = scale > 30000 ? (scale - 20001) / 10000 * 10000 : 0;
        m_iPrintScale = scale - overflow;
        // Crossing 300.00 % rebases the spin: 30001 becomes overflow 10000 and part 20001, and a
        // step down from there gives 20000 + 10000 = 30000, so the overflow returns to 0.
        if (overflow != m_iScaleOverflow) {
            m_iScaleOverflow = overflow;
            m_rows[5]->SetRange(1000, m_iScaleOverflow == 0 ? 30001 : 30000);
            // The old flag is restored rather than cleared, because this can run inside a refresh.
            const BOOL refreshing = m_bRefreshing;
            m_bRefreshing = TRUE;
            m_rows[5]->SetPosition(m_iPrintScale);
            m_bRefreshing = refreshing;
            // Written after SetPosition so that the readout ends on the whole scale, not the spin
            // part.
            f.SetReadoutText(Decimal(2, scale));
        }
    } else {
        f.SetReadoutText(Decimal(1, value));
        const int view = m_pView->MmToDots(1, value);
        int* targets[] = {nullptr, &m_iLayoutTop, &m_iLayoutBottom, &m_iLayoutLeft, &m_iLayoutRight, nullptr,
                          &m_iPrintAdjustTop, &m_iPrintAdjustLeft};
        // The working value is what the row shows, in the form the comparison with the
        // document takes as well (0.1 mm back to view units).
        *targets[nRow] = view;
    }
    if (!m_bRefreshing)
        RefreshValueRows();
}

void CKakudo::OnEnChangeTopMarginSpin() { OnValueSpinChanged(1); }
void CKakudo::OnEnChangeBottomMarginSpin() { OnValueSpinChanged(2); }
void CKakudo::OnEnChangeLeftMarginSpin() { OnValueSpinChanged(3); }
void CKakudo::OnEnChangeRightMarginSpin() { OnValueSpinChanged(4); }
void CKakudo::OnEnChangeScaleSpin() { OnValueSpinChanged(5); }
void CKakudo::OnEnChangePrintTopSpin() { OnValueSpinChanged(6); }
void CKakudo::OnEnChangePrintLeftSpin() { OnValueSpinChanged(7); }
void CKakudo::OnEnSetfocusTopMargin() { EditValueByKeypad(1); }
void CKakudo::OnEnSetfocusBottomMargin() { EditValueByKeypad(2); }
void CKakudo::OnEnSetfocusLeftMargin() { EditValueByKeypad(3); }
void CKakudo::OnEnSetfocusRightMargin() { EditValueByKeypad(4); }
void CKakudo::OnEnSetfocusScale() { EditValueByKeypad(5); }
void CKakudo::OnEnSetfocusPrintTop() { EditValueByKeypad(6); }
void CKakudo::OnEnSetfocusPrintLeft() { EditValueByKeypad(7); }

// nValue is the whole scale for row 5 and 0.1 mm for the other rows. The scale needs its overflow
// split off first, and its readout is written last, after the refresh has set the spin part.
void CKakudo::SetRowValue(int nRow, int nValue)
{
    if (nRow == 5) {
        m_iScaleOverflow = nValue > 30000 ? (nValue - 20001) / 10000 * 10000 : 0;
        m_iPrintScale = nValue - m_iScaleOverflow;
        RefreshValueRows();
        m_rows[5]->SetReadoutText(Decimal(2, nValue));
        return;
    }
    int* targets[] = {nullptr, &m_iLayoutTop, &m_iLayoutBottom, &m_iLayoutLeft, &m_iLayoutRight, nullptr,
                      &m_iPrintAdjustTop, &m_iPrintAdjustLeft};
    *targets[nRow] = m_pView->MmToDots(1, nValue);
    m_rows[nRow]->SetPosition(nValue);
}

// Asks for a row's value on the keypad and applies it; row 0 stands for the four margins together.
// The scale's limits, 1000 to 40000, are those of the whole scale, not of the spin part.
void CKakudo::EditValueByKeypad(int nRow)
{
    if (nRow < 0 || nRow > 7)
        return;
    struct Ask { const char* caption; int lo, hi, decimals; };
    const int L = Mm10(m_iPaperLengthView), W = Mm10(m_iPaperWidthView);
    // For joined sheets MarginMaximum may leave out the opposite margin, so the smaller of both
    // limits is used here.
    auto rowMax = [this](int row) {
        int max = 0;
        switch (row) {
        case 1: max = m_iPaperLengthView - m_iLayoutBottom - 100; break;
        case 2: max = m_iPaperLengthView - m_iLayoutTop - 100; break;
        case 3: max = m_iPaperWidthView - m_iLayoutRight - 100; break;
        default: max = m_iPaperWidthView - m_iLayoutLeft - 100; break;
        }
        return std::max(-100, std::min(Mm10(max), MarginMaximum(row)));
    };
    // Row 0 stops at a third of the shorter side, which leaves about a third between opposite
    // margins: 7937 units at 96 dpi give 2645, or 70.0 mm.
    const Ask asks[] = {
        {"用紙端から", -100, Mm10(std::min(m_iPaperWidthView / 3, m_iPaperLengthView / 3)), 1},
        {"上端から", -100, rowMax(1), 1}, {"下端から", -100, rowMax(2), 1}, {"左端から", -100, rowMax(3), 1},
        {"右端から", -100, rowMax(4), 1}, {"縮尺率", 1000, 40000, 2}, {"上端から", -L, L, 1}, {"左端から", -W, W, 1},
    };
    const Ask& a = asks[nRow];
    if (QWidget* ok = Control(kOk))
        ok->setFocus();
    const CString initial = nRow == 0 ? m_rows[1]->ReadoutText() : m_rows[nRow]->ReadoutText();
    if (nRow > 0)
        m_rows[nRow]->SelectReadout(true);
    // Has to run before the keypad opens, since it stores which neighbouring rows can be reached.
    ChainKeypad(TRUE, nRow);
    CString answer = AskNumber(a.decimals, J(a.caption), initial, a.lo, a.hi, TRUE);
    if (nRow > 0)
        m_rows[nRow]->SelectReadout(false);
    // The readout has full-width signs and the answer may not, so both forms are compared; an
    // unchanged answer leaves the working value untouched.
    CString plain = initial;
    plain.Replace(J("．"), ".");
    plain.Replace(J("－"), "-");
    if (answer != plain && answer != initial) {
        CString scaled = answer;
        DecimalToScaledText(a.decimals, &scaled);
        const int value = std::atoi(scaled.GetString());
        if (nRow == 0) {
            const int view = m_pView->MmToDots(1, value);
            m_iLayoutTop = m_iLayoutBottom = m_iLayoutLeft = m_iLayoutRight = view;
            RefreshValueRows();
        } else {
            SetRowValue(nRow, value);
        }
    }
    if (QWidget* ok = Control(kOk))
        ok->setFocus();
    // Stays last: it may open the keypad for the next row and so call EditValueByKeypad again.
    ChainKeypad(FALSE, nRow);
}

// Moves the keypad from row to row through an integer shared by the context. Before asking, 10
// allows the next row, 100 the previous one and 110 both; afterwards a units digit of 1 means next
// and 2 previous. Rows 1 to 4 form one chain and 6 and 7 another, while the scale and row 0 stand
// alone.
void CKakudo::ChainKeypad(BOOL bBefore, int nRow)
{
    int* step = m_context.piKeypadStep;
    if (!step)
        return;
    if (bBefore) {
        *step = nRow == 1 || nRow == 6 ? 10 : nRow == 4 || nRow == 7 ? 100 : nRow == 2 || nRow == 3 ? 110 : 0;
        return;
    }
    const int units = *step % 10;
    *step = 0;
    int next = 0;
    if (units == 1)
        next = nRow >= 1 && nRow <= 3 ? nRow + 1 : nRow == 6 ? 7 : 0;
    else if (units == 2)
        next = nRow >= 2 && nRow <= 4 ? nRow - 1 : nRow == 7 ? 6 : 0;
    if (next)
        EditValueByKeypad(next);
}

void CKakudo::OnCbnSelchangePaperKind()
{
    m_iListMemory = SetDigits(m_iListMemory, std::max(0, Combo(kSizeList)->currentIndex()), 4, 3);
    // A leading @ marks a print setting as not in force, as IsScaleLocked reads it; the test keeps
    // it from being added twice.
    if (!m_strPrintSetting.IsEmpty() && m_strPrintSetting.Left(1) != "@")
        m_strPrintSetting = "@" + m_strPrintSetting;
    const int position = Combo(kKindList)->currentIndex();
    if (position != 8)
        m_strPrinterChoice.Empty();
    const int kind = PaperKindFromListPosition(position);
    const int digit5 = GetDigits(5, 5, m_iPaperCode);
    static const int kDigitKind[] = {3, 6, 4, -1, 5};   // digit 5 -> the kind it names
    // A code whose digit 5 names another kind is replaced by the plain code 9: 410203 has 1 there,
    // which is kind 6, so it does not survive a change to kind 4. Digit 3 names no kind and is
    // left alone.
    if (digit5 <= 4 && kDigitKind[digit5] >= 0 && kDigitKind[digit5] != kind)
        m_iPaperCode = 9;
    FillSizeList(kind, -1);
    // Filling the list sends no activated signal, so the size handler is called directly.
    OnCbnSelchangePaperSize();
}

void CKakudo::OnCbnSelchangePaperSize()
{
    m_iPaperCode = CodeFromSelection();
    RefreshValueRows();
    const QString entry = Combo(kSizeList)->currentText();
    const int position = Combo(kKindList)->currentIndex();
    if (entry == QString::fromUtf8("　カード自由設定") || entry == QString::fromUtf8("　自由設定")) {
        OpenSizeDialog(FALSE);
    } else {
        // A fixed choice records its kind in digits 1-2 and its size in digits 3-4, and becomes
        // the code that FillSizeList later reads as the previous one.
        m_iListMemory = SetDigits(SetDigits(m_iListMemory, std::max(0, position), 2, 1),
                                  std::max(0, Combo(kSizeList)->currentIndex()), 4, 3);
        m_iCodeBefore = m_iPaperCode;
    }
    // Standard paper and long printing turn automatic scaling on, the other kinds off. Setting the
    // box from code sends no click, so its handler is called here.
    const bool fit = position == 0 || position == 7;
    if (fit != IsChecked(kAutoScale)) {
        SetChecked(kAutoScale, fit);
        OnBnClickedAutoScale();
    }
}

void CKakudo::OnCbnSelchangeScalePreset()
{
    const int p = Combo(kPresetList)->currentIndex() + 1;
    m_iScalePreset = IsChecked(kAutoScale) ? -p : p;
    if (!IsChecked(kAutoScale))
        m_iScalePreset = p;
    UpdateScaleControls();
}

void CKakudo::OnBnClickedAutoScale()
{
    if (IsChecked(kAutoScale)) {
        if (m_iScalePreset > 0)
            m_iScalePreset = -m_iScalePreset;
    } else {
        if (m_iScalePreset < 0)
            m_iScalePreset = -m_iScalePreset;
        // 0 carries no preset to return to, so the first entry is taken.
        if (m_iScalePreset == 0)
            m_iScalePreset = 1;
        const QSignalBlocker block(Combo(kPresetList));
        Combo(kPresetList)->setCurrentIndex(m_iScalePreset - 1);
    }
    UpdateScaleControls();
}

// Tests the document and not the working copy, so choosing other paper in the dialog does not lift
// the lock. It holds for class 21 when overlap digit 1 is 1 or a print setting without @ is
// present.
bool CKakudo::IsScaleLocked() const
{
    return GetPaperClass(m_pDoc->m_iPaperCode) == 21
           && (GetDigits(1, 1, m_pDoc->m_iOverlapCode) == 1
               || (!m_pDoc->m_strPrintSetting.IsEmpty() && m_pDoc->m_strPrintSetting.Left(1) != "@"));
}

void CKakudo::UpdateScaleControls()
{
    auto enable = [this](int id, bool on) {
        if (QWidget* w = Control(id))
            w->setEnabled(on);
    };
    bool autoOn = IsChecked(kAutoScale);
    const bool locked = IsScaleLocked();
    if (locked) {
        SetChecked(kAutoScale, false);
        autoOn = false;
    }
    enable(kAutoScale, !locked);
    enable(kPresetList, !autoOn && !locked);
    enable(kPresetLabel, !autoOn && !locked);
    enable(kScaleRange, !autoOn && !locked);
    const bool numeric = !autoOn && !locked && Combo(kPresetList) && Combo(kPresetList)->currentIndex() == 0;
    if (m_rows[5])
        m_rows[5]->SetEnabled(numeric);
    enable(kScaleLabel, numeric);
    const int position = Combo(kKindList) ? Combo(kKindList)->currentIndex() : -1;
    enable(kChangeLayout, (position >= 3 && position <= 8) || position == 10);
    // Once the paper differs from the document's, the flag goes up; returning to the old paper
    // does not lower it here.
    if (m_iPaperCode != m_pDoc->m_iPaperCode)
        m_bPrintSettingsLocked = TRUE;
    enable(kPrintSettings, !m_bPrintSettingsLocked);
}

void CKakudo::OnBnClickedCopyToAll()
{
    m_iLayoutBottom = m_iLayoutLeft = m_iLayoutRight = m_iLayoutTop;
    RefreshValueRows();
}

void CKakudo::OnBnClickedCopyTopToBottom()
{
    m_iLayoutBottom = m_iLayoutTop;
    RefreshValueRows();
}

void CKakudo::OnBnClickedCopyBottomToLeft()
{
    // The button copies the row above it, and the left row stands below the bottom row.
    m_iLayoutLeft = m_iLayoutBottom;
    RefreshValueRows();
}

void CKakudo::OnBnClickedCopyLeftToRight()
{
    m_iLayoutRight = m_iLayoutLeft;
    RefreshValueRows();
}

void CKakudo::OnBnClickedChangeAllMargins() { EditValueByKeypad(0); }

void CKakudo::OnBnClickedChangeLayout()
{
    // Runs before the size dialog opens, just as CodeFromSelection calls it before changing the
    // values.
    KeepWorkingCopy(TRUE);
    OpenSizeDialog(TRUE);
}
