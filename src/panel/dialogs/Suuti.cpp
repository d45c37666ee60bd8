#include "panel/dialogs/Suuti.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

using C = ControlClass;

// Dialog units of the template to 96-dpi pixels (the dialog font's base units 6 × 13).
int DluX(int v) { return v * 6 / 4; }
int DluY(int v) { return v * 13 / 8; }

// The template's client width and the window frame around the client that the window sizes
// below include (borders and caption bar), in 96-dpi pixels.
constexpr int kClientWidth = 101 * 6 / 4;
constexpr int kFrameWidth = 6;
constexpr int kFrameHeight = 35;
constexpr int kOuterWidth = kClientWidth + kFrameWidth;
// The window is wider than the template, so that its title ("差込項目指定" the longest) shows
// whole beside the title bar's icon and buttons; the template's controls keep their places
// relative to each other, centred in the wider window.
constexpr int kWindowWidth = 130 * 6 / 4;
constexpr int kInset = (kWindowWidth - kClientWidth) / 2;

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdValue = 1015;
constexpr int kIdItemList = 1058;
constexpr int kIdPrompt = 1101;

struct Key { int id; const char* caption; int x, y; };

// Template 133: the keypad's controls where the template puts them (dialog units), then the
// controls of the merge modes, out of sight until a mode places them.
std::vector<ControlSpec> Template133()
{
    std::vector<ControlSpec> t;
    auto add = [&t](int id, C cls, const char* caption, int x, int y, int w, int h) {
        t.push_back({id, cls, caption, DluX(x), DluY(y), DluX(w), DluY(h)});
    };
    add(1019, C::PushButton, "コピー", 6, 5, 30, 11);
    add(1020, C::PushButton, "貼付", 64, 5, 30, 11);
    add(1011, C::PushButton, "BS", 6, 26, 22, 11);
    add(1012, C::PushButton, "Clear", 37, 26, 26, 11);   // wide enough for its caption
    add(1013, C::PushButton, "加算", 72, 26, 22, 11);
    // The digit rows stand 14 units apart, 3 between two rows (PlaceKeyBlock evens them out).
    static const Key keys[] = {
        {1007, "７", 6, 42}, {1008, "８", 39, 42}, {1009, "９", 72, 42},
        {1004, "４", 6, 56}, {1005, "５", 39, 56}, {1006, "６", 72, 56},
        {1001, "１", 6, 70}, {1002, "２", 39, 70}, {1003, "３", 72, 70},
        {1000, "０", 6, 84}, {1014, "．", 39, 84}, {1010, "－", 72, 84},
    };
    for (const Key& k : keys)
        add(k.id, C::PushButton, k.caption, k.x, k.y, 22, 11);
    add(1035, C::Static, "", 3, 103, 42, 8);
    add(kIdValue, C::Edit, "", 55, 101, 42, 13);
    add(1016, C::PushButton, "", 3, 121, 42, 11);
    add(1102, C::Static, "～", 45, 121, 9, 11);    // between the limit buttons, not under them
    add(1017, C::PushButton, "", 55, 121, 42, 11);
    add(1018, C::PushButton, "OK 前へ", 3, 138, 42, 14);
    add(1021, C::PushButton, "OK 次へ", 55, 138, 42, 14);
    add(kIdOk, C::DefPushButton, "OK", 3, 159, 42, 14);
    add(kIdCancel, C::PushButton, "キャンセル", 55, 159, 42, 14);
    t.push_back({kIdPrompt, C::Static, "", 0, 0, 0, 0, kHidden});
    t.push_back({kIdItemList, C::ComboBox, "", 0, 0, 0, 0, kHidden});
    t.push_back({1028, C::Edit, "", 0, 0, 0, 0, kHidden});
    // The registration chooser's lists, headings and buttons.
    for (int id : {1133, 1134, 1135, 1136, 1137, 1097})
        t.push_back({id, C::Static, "", 0, 0, 0, 0, kHidden});
    t.push_back({1138, C::GroupBox, "", 0, 0, 0, 0, kHidden});
    for (int id : {1066, 1131, 1132, 1067})
        t.push_back({id, C::ListBox, "", 0, 0, 0, 0, kHidden});
    t.push_back({1022, C::PushButton, "", 0, 0, 0, 0, kHidden});
    return t;
}

// The key block: the digit rows from the top, and the row of BS, Clear and 加算 above them.
const int kKeyRows[4][3] = {{1007, 1008, 1009}, {1004, 1005, 1006}, {1001, 1002, 1003}, {1000, 1014, 1010}};

// The pad's own keys: they leave the focus and the selection in the value edit.
const int kPadKeys[] = {1019, 1020, 1011, 1012, 1013, 1007, 1008, 1009, 1004, 1005,
                        1006, 1001, 1002, 1003, 1000, 1014, 1010, 1016, 1017};

} // namespace

CSuuti::CSuuti(const KeypadContext& context)
    : QDialog(context.pParent), m_context(context), m_builder(this, context.nDpi)
{
    setWindowTitle(QString::fromUtf8("数値入力"));
    m_builder.Build(Template133());
    PlaceKeyBlock();
    m_pEdit = m_builder.Get<QLineEdit>(kIdValue);
    m_pItemList = m_builder.Get<QComboBox>(kIdItemList);
    m_pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Numbers only: no input method, and the hints a virtual keyboard reads.
    m_pEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_pEdit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhFormattedNumbersOnly
                                 | Qt::ImhNoPredictiveText);
    for (int id : {1035, 1102})
        m_builder.Get<QLabel>(id)->setAlignment(Qt::AlignCenter);
    for (int id : kPadKeys)
        Control(id)->setFocusPolicy(Qt::NoFocus);

    auto onClick = [this](int id, auto handler) {
        connect(m_builder.Get<QPushButton>(id), &QPushButton::clicked, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };
    // The digit keys are 1000 + digit.
    onClick(1000, &CSuuti::OnBnClickedDigit0);
    onClick(1001, &CSuuti::OnBnClickedDigit1);
    onClick(1002, &CSuuti::OnBnClickedDigit2);
    onClick(1003, &CSuuti::OnBnClickedDigit3);
    onClick(1004, &CSuuti::OnBnClickedDigit4);
    onClick(1005, &CSuuti::OnBnClickedDigit5);
    onClick(1006, &CSuuti::OnBnClickedDigit6);
    onClick(1007, &CSuuti::OnBnClickedDigit7);
    onClick(1008, &CSuuti::OnBnClickedDigit8);
    onClick(1009, &CSuuti::OnBnClickedDigit9);
    onClick(1010, &CSuuti::OnBnClickedMinus);
    onClick(1014, &CSuuti::OnBnClickedPoint);
    onClick(1011, &CSuuti::OnBnClickedBackspace);
    onClick(1012, &CSuuti::OnBnClickedClear);
    onClick(1013, &CSuuti::OnBnClickedAdd);
    onClick(1016, &CSuuti::OnBnClickedMinimum);
    onClick(1017, &CSuuti::OnBnClickedMaximum);
    onClick(1019, &CSuuti::OnBnClickedCopyValue);
    onClick(1020, &CSuuti::OnBnClickedPasteValue);
    onClick(1018, &CSuuti::OnBnClickedOkPrev);
    onClick(1021, &CSuuti::OnBnClickedOkNext);
    connect(m_builder.Get<QPushButton>(kIdOk), &QPushButton::clicked, this,
            [this] { Guarded([this] { OnBnClickedOk(); }); });
    onClick(kIdCancel, &CSuuti::OnCancel);
    connect(m_pEdit, &QLineEdit::textEdited, this, [this] { Guarded([this] { OnEnChangeValue(); }); });

    // The step keys are taken before any control sees them (Tab would move the focus).
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);
}

int CSuuti::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// ---- Opening ----

void CSuuti::OnInitDialog()
{
    switch (Mode()) {
    case KeypadMode::MergeItemCount:
        LayoutMergeItemCount();
        break;
    case KeypadMode::MergeItemChoice:
        LayoutMergeItemChoice();
        break;
    case KeypadMode::CutFreeName:
        LayoutCutFreeName();
        return;
    case KeypadMode::CutFreeList:
        LayoutCutFreeList();
        return;
    default: {
        // The numeric keypad.
        setFixedSize(Scaled(kWindowWidth), Scaled(335 - kFrameHeight) + FitCaptionRows());
        PlaceBesidePageView();
        const int step = m_context.piKeypadStep ? *m_context.piKeypadStep : 0;
        Control(1021)->setEnabled(KeypadOffersNext(step));
        Control(1018)->setEnabled(KeypadOffersPrevious(step));
        break;
    }
    }
    CentreTemplate();
    m_bInitializing = 1;
    InitKeypad();
}

void CSuuti::CentreTemplate()
{
    const int dx = Scaled(kInset);
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property("controlId").isValid())
            w->move(w->x() + dx, w->y());
}

void CSuuti::PlaceKeyBlock()
{
    // The keys stand on one pitch down and one across, scaled once: each key scaled on its own
    // would round its place differently, leaving some rows and columns a pixel closer together.
    const int left = Scaled(DluX(6)), top = Scaled(DluY(42));
    const int pitchX = Scaled(DluX(33)), pitchY = Scaled(DluY(14));
    const int w = Scaled(DluX(22)), h = Scaled(DluY(11));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (QWidget* k = Control(kKeyRows[r][c]))
                k->setGeometry(left + c * pitchX, top + r * pitchY, w, h);
    // BS and 加算 above the outer columns, Clear (wider for its caption) centred on the middle one.
    const int y = Scaled(DluY(26));
    if (QWidget* k = Control(1011))
        k->setGeometry(left, y, w, h);
    if (QWidget* k = Control(1013))
        k->setGeometry(left + 2 * pitchX, y, w, h);
    if (QWidget* k = Control(1012)) {
        const int wide = Scaled(DluX(26));
        k->setGeometry(left + pitchX + (w - wide) / 2, y, wide, h);
    }
}

int CSuuti::FitCaptionRows()
{
    // A caption longer than its place beside the value takes the keypad's whole width above the
    // value, on as many lines as it needs; the rows below move down by the room it takes.
    auto* caption = m_builder.Get<QLabel>(1035);
    const QString text = ToQString(m_strCaption);
    const QFontMetrics fm(caption->font());
    if (fm.horizontalAdvance(text) <= caption->width())
        return 0;
    const int left = Scaled(DluX(3)), width = Scaled(DluX(95));
    const QRect need = fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignHCenter, text);
    const int top = Scaled(DluY(101));
    const int extra = need.height() + Scaled(4);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setGeometry(left, top, width, need.height());
    for (int id : {kIdValue, 1016, 1102, 1017, 1018, 1021, kIdOk, kIdCancel})
        if (QWidget* w = Control(id))
            w->move(w->x(), w->y() + extra);
    return extra;
}

void CSuuti::InitKeypad()
{
    m_builder.Get<QPushButton>(1016)->setText(ToQString(KeypadLimitText(m_nMin, Places())));
    m_builder.Get<QPushButton>(1017)->setText(ToQString(KeypadLimitText(m_nMax, Places())));
    m_builder.Get<QLabel>(1035)->setText(ToQString(m_strCaption));
    Control(1014)->setEnabled(m_bDecimal != 0);
    if (m_bInitializing) {
        m_pEdit->setText(ToQString(KeypadDisplayForm(m_strInitial)));
        m_pEdit->setFocus();
        m_pEdit->selectAll();
        m_strValue = FromQString(m_pEdit->text());
        m_bInitializing = 0;
    }
    if (Mode() == KeypadMode::MergeItemChoice)
        m_pItemList->setFocus();
}

void CSuuti::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window frame is known once the window is shown: the place is taken again with it.
    if (m_bBesidePageView)
        PlaceBesidePageView();
}

void CSuuti::PlaceBesidePageView()
{
    m_bBesidePageView = 1;
    const QRect frame = frameGeometry();
    const int outerWidth = std::max(frame.width(), width());
    const int outerHeight = std::max(frame.height(), height());
    QRect view = m_context.rcPageView;
    QScreen* screen = view.isEmpty() ? nullptr : QGuiApplication::screenAt(view.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (view.isEmpty() && screen)
        view = screen->availableGeometry();
    int x = view.x() + view.width() - Scaled(20) - outerWidth;
    int y = view.y() + Scaled(20);
    if (screen) {
        const QRect avail = screen->availableGeometry();
        x = std::max(avail.left(), std::min(x, avail.x() + avail.width() - outerWidth));
        y = std::max(avail.top(), std::min(y, avail.y() + avail.height() - outerHeight));
    }
    move(x, y);
}

void CSuuti::LayoutMergeItemCount()
{
    setWindowTitle(ToQString(m_strCaption));
    setFixedSize(Scaled(kWindowWidth), Scaled(290 - kFrameHeight));
    PlaceBesidePageView();
    auto* prompt = m_builder.Get<QLabel>(kIdPrompt);
    prompt->setText(QString::fromUtf8("データの項目数を\n指定して下さい"));
    m_builder.Place(kIdPrompt, 18, 10, 92, 28);
    prompt->show();
    m_builder.Place(kIdValue, 17, 166, 36, 21);
    m_builder.Get<QLabel>(1102)->setText(QString::fromUtf8("(1～100)"));
    m_builder.Place(1102, 60, 169, 54, 16);
    for (int id : {1019, 1020, 1013, 1014, 1010, 1016, 1017, 1035, 1018, 1021, kIdItemList})
        Control(id)->hide();
    m_builder.Place(kIdOk, kOuterWidth - 151, 290 - 85, 54, 23);
    m_builder.Place(kIdCancel, kOuterWidth - 92, 290 - 85, 64, 23);
}

void CSuuti::LayoutMergeItemChoice()
{
    setWindowTitle(ToQString(m_strCaption));
    setFixedSize(Scaled(kWindowWidth), Scaled(185 - kFrameHeight));
    PlaceBesidePageView();
    auto* prompt = m_builder.Get<QLabel>(kIdPrompt);
    prompt->setText(QString::fromUtf8("差し込む項目を\n指定して下さい"));
    m_builder.Place(kIdPrompt, 14, 18, 93, 31);
    prompt->show();
    m_builder.Place(kIdItemList, 20, 60, 104, 22);
    m_pItemList->clear();
    const CDravinelViewState* view = m_context.pDoc ? m_context.pDoc->GetView() : nullptr;
    const CStringArray entries = MergeItemEntries(view ? view->m_nMergeItems : 0);
    for (const CString& e : entries)
        m_pItemList->addItem(ToQString(e));
    // The item after the highest one in use is offered; none when all are in use.
    const int highest = m_context.pDoc ? m_context.pDoc->FindMergeFrame(-1, -1, 0) : 0;
    m_pItemList->setCurrentIndex(highest >= 0 && highest < m_pItemList->count() ? highest : -1);
    m_pItemList->show();
    for (int id : kPadKeys)
        Control(id)->hide();
    for (int id : {kIdValue, 1035, 1102, 1018, 1021})
        Control(id)->hide();
    m_builder.Place(kIdOk, kOuterWidth - 151, 185 - 80, 54, 23);
    m_builder.Place(kIdCancel, kOuterWidth - 92, 185 - 80, 64, 23);
}

// ---- Editing ----

CString CSuuti::EditHalfText() const
{
    // One character per character of the edit, so caret positions carry over; what the filter
    // refuses stays a character it refuses.
    CString out;
    for (const QChar ch : m_pEdit->text()) {
        const char16_t u = ch.unicode();
        if ((u >= '0' && u <= '9') || u == '-' || u == '.')
            out += char(u);
        else if (u >= 0xFF10 && u <= 0xFF19)
            out += char('0' + (u - 0xFF10));
        else if (u == 0xFF0D || u == 0x2212)
            out += '-';
        else if (u == 0xFF0E)
            out += '.';
        else
            out += '?';
    }
    return out;
}

void CSuuti::ShowEdit(const KeypadText& result)
{
    if (!result.bRefused)
        m_strValue = KeypadDisplayForm(result.strText);
    m_pEdit->setText(ToQString(m_strValue));
    m_pEdit->setCursorPosition(result.nCaret);
    m_pEdit->setFocus();
}

void CSuuti::OnEnChangeValue()
{
    if (m_bInitializing)
        return;
    if (m_pEdit->text().isEmpty()) {
        m_strValue.Empty();
        return;
    }
    ShowEdit(FilterKeypadText(EditHalfText(), m_pEdit->cursorPosition(),
                              KeypadHalfForm(m_strValue), Places()));
}

void CSuuti::EditValue(int nOp, const CString& strCurrent, const CString& strKey)
{
    int start = m_pEdit->selectionStart();
    int length = m_pEdit->selectedText().length();
    if (start < 0) {
        start = m_pEdit->cursorPosition();
        length = 0;
    }
    ShowEdit(EditKeypadText(nOp, strCurrent, start, length, strKey, Places()));
}

void CSuuti::OnBnClickedDigit(int nDigit)
{
    EditValue(kKeypadInsert, EditHalfText(), CString(char('0' + nDigit)));
}

void CSuuti::OnBnClickedMinus()
{
    EditValue(kKeypadInsert, EditHalfText(), "-");
}

void CSuuti::OnBnClickedPoint()
{
    EditValue(kKeypadInsert, EditHalfText(), ".");
}

void CSuuti::OnBnClickedBackspace()
{
    EditValue(kKeypadBackspace, EditHalfText(), CString());
}

void CSuuti::OnBnClickedClear()
{
    EditValue(kKeypadClear, EditHalfText(), CString());
}

void CSuuti::PutValue(const CString& strText)
{
    const CString half = KeypadHalfForm(strText);
    KeypadText result =
        FilterKeypadText(half, half.GetLength(), KeypadHalfForm(m_strValue), Places());
    if (!result.bRefused)
        result.nCaret = result.strText.GetLength();
    ShowEdit(result);
    if (result.bRefused)
        m_pEdit->setCursorPosition(m_pEdit->text().length());
}

void CSuuti::OnBnClickedMinimum()
{
    PutValue(FromQString(m_builder.Get<QPushButton>(1016)->text()));
}

void CSuuti::OnBnClickedMaximum()
{
    PutValue(FromQString(m_builder.Get<QPushButton>(1017)->text()));
}

void CSuuti::OnBnClickedAdd()
{
    PutValue(AddKeypadValues(EditHalfText(), m_strInitial, Places()));
}

void CSuuti::OnBnClickedCopyValue()
{
    m_pEdit->setFocus();
    m_pEdit->selectAll();
    m_pEdit->copy();
}

void CSuuti::OnBnClickedPasteValue()
{
    m_pEdit->setFocus();
    m_pEdit->selectAll();
    m_pEdit->paste();   // an edit by the user: it passes the filter
}

// ---- Closing ----

BOOL CSuuti::OnBnClickedOk()
{
    if (Mode() == KeypadMode::CutFreeName)
        return OkCutFreeName();
    if (Mode() == KeypadMode::CutFreeList)
        return OkCutFreeList();
    if (Mode() == KeypadMode::MergeItemChoice) {
        const int item = m_pItemList->currentIndex() + 1;
        const CDravinelViewState* view = m_context.pDoc ? m_context.pDoc->GetView() : nullptr;
        if (m_context.pDoc && m_context.pDoc->m_bMergeCountFixed && view
            && item > view->m_nMergeItems
            && AfxMessageBox(J("差込ファイルにない項目を指定しています。\n差込ファイルの変更が必要になりますが、\n"
                               "この項目に設定しますか。"),
                             MB_YESNO)
                   != IDYES)
            return FALSE;
        m_strValue.Format("%d", item);
        accept();
        return TRUE;
    }
    const KeypadCheck check =
        CheckKeypadValue(KeypadHalfForm(m_strValue), Places(), m_nMin, m_nMax);
    if (check != KeypadCheck::Accepted) {
        AfxMessageBox(check == KeypadCheck::Invalid ? J("不正な入力です")
                                                    : J("最小値と最大値の間で入力して下さい。"));
        m_pEdit->setFocus();
        m_pEdit->selectAll();
        return FALSE;
    }
    accept();
    return TRUE;
}

void CSuuti::SetStep(int nStep)
{
    if (m_context.piKeypadStep)
        *m_context.piKeypadStep = nStep;
}

void CSuuti::RunStep(int nStep)
{
    SetStep(nStep);
    // A refused value keeps the keypad open with no step pending, so a Cancel after it
    // does not move on to another field.
    if (!OnBnClickedOk())
        SetStep(0);
}

void CSuuti::OnBnClickedOkPrev()
{
    if (Mode() == KeypadMode::CutFreeList) {
        OnBnClickedPriority();
        return;
    }
    RunStep(kKeypadStepPrevious);
}

void CSuuti::OnBnClickedOkNext()
{
    if (Mode() == KeypadMode::CutFreeList) {
        OnBnClickedDelete();
        return;
    }
    RunStep(kKeypadStepNext);
}

void CSuuti::OnCancel()
{
    reject();
}

bool CSuuti::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && PreTranslateMessage(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

BOOL CSuuti::PreTranslateMessage(const QKeyEvent* key)
{
    // Tab, Shift+Tab and N step only in the keypad itself: in the other modes N is a letter.
    if (Mode() != KeypadMode::Keypad)
        return FALSE;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    int step = 0;
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier)))
        step = kKeypadStepPrevious;
    else if (key->key() == Qt::Key_Tab && mods == Qt::NoModifier)
        step = kKeypadStepNext;
    else if (key->key() == Qt::Key_N && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        step = kKeypadStepNext;
    if (step == 0)
        return FALSE;
    m_bKeyStep = 1;
    Guarded([this, step] { RunStep(step); });
    m_bKeyStep = 0;
    return TRUE;
}
