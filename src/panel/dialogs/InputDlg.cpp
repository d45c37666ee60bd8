// The dialog's frame: its controls (template 132), their connections, the common initialisation,
// the keys of the text edit, tool tips and the print mode's shared services.
#include "panel/dialogs/InputDlg.h"

#include "platform/gui/NumericField.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "links/InputPaneLink.h"
#include "panel/dialogs/InputDlgWidgets.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/FontSubstitution.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

using C = ControlClass;

// Template 132. The text modes, the settings and the notices place the controls they use; the
// rest stay where the table parks them.
const std::vector<ControlSpec>& Template132()
{
    // The table is built on the first call and shared by all dialogs. BuildControls makes the
    // controls from it and OnInitDialog places them again at the real resolution. A row gives id,
    // class, caption, x, y, width and height, with flags where needed; x 500 with no size is the
    // parking place. The text edit 1001 and the paint area 1060 are not in it, as BuildControls
    // makes them itself.
    static const std::vector<ControlSpec> table = {
        {1000, C::PushButton, "全選択", 10, 8, 55, 24},
        {1002, C::PushButton, "コピー", 68, 8, 55, 24},
        {1003, C::PushButton, "切取", 126, 8, 55, 24},
        {1004, C::PushButton, "貼付", 184, 8, 55, 24},
        {1019, C::PushButton, "文字復活", 242, 8, 65, 24},
        {1037, C::PushButton, "改行", 314, 8, 60, 24},
        {1059, C::Static, "改行は右上のボタンか、コントロールーキーを押したままエンターキーを押す", 26, 38, 340, 20},
        {1025, C::CheckBox, "", 38, 38, 300, 20},
        {1068, C::CheckBox, "選択している枠の書式を引き継ぐ", 150, 320, 224, 15},
        {1045, C::CheckBox, "dorazモード", 26, 336, 114, 15},
        {1046, C::CheckBox, "簡易差込枠にする", 26, 358, 114, 15},
        {1035, C::RadioButton, "行ごとに分割", 500, 0, 0, 0, kGroup},
        {1036, C::RadioButton, "文字単位で分割", 500, 0, 0, 0},
        {1111, C::Static, "分割文字数", 500, 0, 0, 0},
        {1057, C::Edit, "", 500, 0, 0, 0},
        {1058, C::Edit, "", 500, 0, 0, 0},
        {1041, C::Spin, "", 500, 0, 0, 0},
        {1049, C::Static, "文字の色", 500, 0, 0, 0},
        {1013, C::Edit, "", 500, 0, 0, 0, kReadOnly},
        {1005, C::PushButton, "▼", 500, 0, 0, 0},
        {1017, C::PushButton, "デフォルトボタン", 500, 0, 0, 0},
        {1021, C::CheckBox, "", 500, 0, 0, 0},
        {1022, C::CheckBox, "", 500, 0, 0, 0},
        {1023, C::CheckBox, "", 500, 0, 0, 0},
        {1024, C::CheckBox, "", 500, 0, 0, 0},
        {1026, C::CheckBox, "", 500, 0, 0, 0},
        {1027, C::CheckBox, "", 500, 0, 0, 0},
        {1042, C::CheckBox, "", 500, 0, 0, 0},
        {1029, C::CheckBox, "次回からこのメッセージを表示しない", 500, 0, 0, 0},
        {1018, C::PushButton, "画像挿入", 296, 390, 71, 39},
        {1, C::DefPushButton, "OK", 209, 346, 75, 23},
        {2, C::PushButton, "キャンセル", 294, 346, 75, 23},
        {1012, C::Edit, "", 500, 0, 0, 0},
        {1033, C::Edit, "", 500, 0, 0, 0},
        {1020, C::Static, "", 500, 0, 0, 0},
        {1032, C::Static, "", 500, 0, 0, 0},
        {1065, C::ComboBox, "", 500, 0, 0, 0},
        {1066, C::ComboBox, "", 500, 0, 0, 0},
        {1067, C::CheckBox, "", 500, 0, 0, 0},
    };
    return table;
}

} // namespace

CInputDlg::CInputDlg(const DialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_pDoc(context.pDoc), m_pView(context.pView),
      m_pPane(context.pPane), m_builder(this, 96)
{
    setWindowTitle(QString::fromUtf8("新規作成"));
    setModal(true);
    // Connect looks the controls up by id and uses the text edit and the paint area directly, so
    // they must exist first. The layout waits for OnInitDialog, because it depends on the mode.
    BuildControls();
    Connect();
}

CInputDlg::~CInputDlg()
{
    // The filter reads the control map and the print fields: it stops before they go (the
    // fields' removal alone sends their read-outs an event).
    for (QObject* o : findChildren<QObject*>())
        o->removeEventFilter(this);
    m_printFields.clear();
}

void CInputDlg::BuildControls()
{
    m_editText = new CTextEditBox(this);
    m_editText->setObjectName("1001");
    // The controlId property is how the tool tip code finds out which control it is dealing with.
    // Controls made by hand need it set here, and Control() has to name them too.
    m_editText->setProperty("controlId", 1001);
    m_editText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editText->setGeometry(10, 62, 364, 255);
    m_editText->setInputMethodHints(Qt::ImhNone);
    // The text is typed in the fixed-pitch Gothic face: full-width letters and digits (ＴＥＬ)
    // keep their full width there, as on the page, where the dialog's proportional face
    // would draw them as narrow as half-width ones.
    QFont typed = m_editText->font();
    typed.setFamilies(SubstituteFace(QString::fromUtf8("ＭＳ ゴシック")));
    m_editText->setFont(typed);
    // Tab moves on to the next control, as in every dialog; a TAB reaches the text only pasted.
    m_editText->setTabChangesFocus(true);
    m_builder.Build(Template132());
    m_pPaintArea = new CPaintArea(this);
    m_pPaintArea->setObjectName("1060");
    m_pPaintArea->setProperty("controlId", 1060);
    m_pPaintArea->setGeometry(500, 0, 0, 0);
    // The range and the value are set before Connect runs, so this first value does not reach the
    // edit 1058 or its handler.
    if (auto* spin = m_builder.Get<QSpinBox>(1041)) {
        spin->setRange(1, 200);
        spin->setValue(1);
    }
    // The invisible default button of the colour mode: Enter presses it and nothing happens.
    if (QWidget* w = Control(1017))
        w->setVisible(false);
    // This comes last so that the filter also covers the text edit and the paint area, along with
    // the inner widgets that they and other controls hold.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void CInputDlg::Connect()
{
    // An id without a button is passed over silently. The connection uses clicked, which
    // setChecked does not emit, so a state set by code does not start a handler.
    auto button = [this](int id, void (CInputDlg::*fn)()) {
        if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
            connect(b, &QAbstractButton::clicked, this, [this, fn] { Guarded([&] { (this->*fn)(); }); });
    };
    button(1, &CInputDlg::OnBnClickedOk);
    button(2, &CInputDlg::OnBnClickedCancel);
    button(1000, &CInputDlg::OnBnClickedSelectAll);
    button(1002, &CInputDlg::OnBnClickedCopyText);
    button(1003, &CInputDlg::OnBnClickedCutText);
    button(1004, &CInputDlg::OnBnClickedPasteText);
    button(1037, &CInputDlg::OnBnClickedNewLine);
    button(1018, &CInputDlg::OnBnClickedInsertImage);
    button(1019, &CInputDlg::OnBnClickedRestoreText);
    button(1025, &CInputDlg::OnBnClickedCtrlEnterNewLine);
    button(1045, &CInputDlg::OnBnClickedPlacementMode);
    button(1046, &CInputDlg::OnBnClickedSimpleMergeFrame);
    // Both radio buttons share one handler, which has to ask for itself which of them is checked.
    button(1035, &CInputDlg::OnBnClickedSplitKind);
    button(1036, &CInputDlg::OnBnClickedSplitKind);
    button(1005, &CInputDlg::OnBnClickedTextColor);
    button(1027, &CInputDlg::OnBnClickedSelectedDataOnly);

    if (auto* spin = m_builder.Get<QSpinBox>(1041)) {
        // A spin step goes through the edit: setText changes the text of 1058, and its textChanged
        // signal runs OnEnChangeSplitCountSpin. Stepped and typed numbers thus take the same path,
        // and a text that stays the same triggers nothing.
        connect(spin, &QSpinBox::valueChanged, this, [this](int v) {
            if (auto* buddy = m_builder.Get<QLineEdit>(1058))
                buddy->setText(QString::number(v));
        });
    }
    if (auto* buddy = m_builder.Get<QLineEdit>(1058))
        connect(buddy, &QLineEdit::textChanged, this, [this] { Guarded([this] { OnEnChangeSplitCountSpin(); }); });

    // The edit reports where it changed, then that it changed; the change is handled once the
    // edit is done with it.
    connect(m_editText->document(), &QTextDocument::contentsChange, this, [this](int at, int removed, int added) {
        // While the guard is set, both handlers return at once, so a change made under it leaves
        // no position behind for the next one.
        if (m_bEditGuard)
            return;
        if (m_iChangeAt >= 0) {
            m_iChangeAt = -2;   // two reports for one change: the texts themselves decide
            return;
        }
        // The position, the removed and the added length wait here until textChanged picks them
        // up; -1 means that nothing is waiting.
        m_iChangeAt = at;
        m_iChangeRemoved = removed;
        m_iChangeAdded = added;
    });
    connect(m_editText, &QPlainTextEdit::textChanged, this, [this] {
        if (m_bEditGuard)
            return;
        // The report is copied and cleared before the handler runs, so that a text change made
        // inside the handler starts with nothing waiting.
        const int at = m_iChangeAt, removed = m_iChangeRemoved, added = m_iChangeAdded;
        m_iChangeAt = -1;
        // Any negative position is passed on as -1, so the handler needs to know only one value
        // for an unknown place.
        Guarded([&] { OnEnChangeText(at < 0 ? -1 : at, removed, added); });
    });
    m_editText->m_onPaste = [this](const QString& text, bool shift) { PasteText(text, shift); };
    m_pPaintArea->m_onPaint = [this](QPainter& p) {
        // The mode decides what the shared paint area shows: the sample in mode 1, a notice in
        // modes 1011 to 1017, and nothing in the others.
        if (m_iMode == 1)
            PaintSample(p);
        else if (m_iMode >= 1011 && m_iMode <= 1017)
            PaintNotice(p);
    };
    m_pPaintArea->m_onClick = [this](QPoint pt) { OnLButtonDown(pt); };
}

QWidget* CInputDlg::Control(int id) const
{
    if (id == 1001)
        return m_editText;
    if (id == 1060)
        return m_pPaintArea;
    return m_builder.Control(id);
}

BOOL CInputDlg::IsChecked(int id) const
{
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    return b && b->isChecked() ? TRUE : FALSE;
}

void CInputDlg::SetCheck(int id, BOOL bOn)
{
    auto* b = qobject_cast<QAbstractButton*>(Control(id));
    if (!b)
        return;
    // A radio of an exclusive group can only be cleared with the group opened for a moment.
    QButtonGroup* group = b->group();
    const bool exclusive = group && group->exclusive();
    if (group && !bOn)
        group->setExclusive(false);
    // The signals are blocked so that a state set by the dialog itself is not announced as a
    // toggle.
    const QSignalBlocker block(b);
    b->setChecked(bOn);
    // The earlier setting is put back instead of a plain true, so a group that was not exclusive
    // stays that way.
    if (group && !bOn)
        group->setExclusive(exclusive);
}

int CInputDlg::Dpi() const
{
    // Modes below 100 follow the resolution of the page view, the others that of the dialog's own
    // screen; 96 stands in when there is no usable value. The result hangs on m_iMode, so the mode
    // has to be set before anything is placed.
    if (m_iMode < 100)
        return m_pView && m_pView->m_iScreenDpi > 0 ? m_pView->m_iScreenDpi : 96;
    return logicalDpiX() > 0 ? logicalDpiX() : 96;
}

void CInputDlg::Place(int id, int x, int y, int w, int h)
{
    const int dpi = Dpi();
    if (QWidget* c = Control(id)) {
        // Positions and sizes are given for 96 dpi: at 144 dpi an x of 10 becomes 15.
        c->setGeometry(ScaleForDpi(x, dpi), ScaleForDpi(y, dpi), ScaleForDpi(w, dpi), ScaleForDpi(h, dpi));
        // A control without width or height is hidden, and the default button 1017 stays invisible
        // whatever size it is given.
        c->setVisible(w > 0 && h > 0 && id != 1017);
    }
}

void CInputDlg::Park(int id)
{
    if (QWidget* c = Control(id)) {
        // The control leaves for the parking column but keeps its height on the dialog. Its size
        // becomes 0, so showing it again takes a call that gives it a geometry, such as Place.
        c->setGeometry(500, c->y(), 0, 0);
        c->setVisible(false);
    }
}

void CInputDlg::Hide(int id)
{
    if (QWidget* c = Control(id)) {
        // Unlike Park, this keeps the control's position, so code that reads x or y afterwards
        // still finds the old place.
        c->setGeometry(c->x(), c->y(), 0, 0);
        c->setVisible(false);
    }
}

void CInputDlg::SetCaption(int id, const char* utf8)
{
    // Buttons and labels take the caption; a control of another class is left as it is, without an
    // error.
    if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
        b->setText(QString::fromUtf8(utf8));
    else if (auto* l = qobject_cast<QLabel*>(Control(id)))
        l->setText(QString::fromUtf8(utf8));
}

int CInputDlg::DoModal()
{
    // The set-up runs before exec shows the dialog, so the mode and the other inputs must be in
    // place before DoModal is called. Anything but Accepted counts as cancelled.
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CInputDlg::OnInitDialog()
{
    // While this flag is set, the event filter does not open the keypad when the count edit 1057
    // receives the focus.
    m_bInitializing = 1;
    m_builder.SetDpi(Dpi());
    // The controls were made at 96 dpi before the mode, and with it the resolution, was known.
    if (Dpi() != 96) {
        // Parked rows have no size and 1017 must stay hidden, so both are passed over; only
        // controls with a real place in the template are moved.
        for (const ControlSpec& row : Template132())
            if (row.w > 0 && row.h > 0 && row.id != 1017)
                m_builder.Place(row.id, row.x, row.y, row.w, row.h);
        // The text edit is not in the table, so its place from BuildControls is repeated here and
        // scaled: at 144 dpi the width 364 becomes 546. A change to one of the two places has to
        // be made in the other as well.
        m_editText->setGeometry(ScaleForDpi(10, Dpi()), ScaleForDpi(62, Dpi()), ScaleForDpi(364, Dpi()),
                                ScaleForDpi(255, Dpi()));
    }
    // Both start with the pane's mode, or 0 without a pane; the second keeps the mode from before
    // the dialog did anything.
    m_iPaneMode = m_iPaneModeAtStart = m_pPane ? m_pPane->GetMode() : 0;
    UpdatePrintControlStates();

    const bool handleShown = m_pView && GetDigits(5, 5, m_pView->m_iMouseState) == 1;
    // The rotation handle goes away for modes below 100 and from 300 up, but stays for those
    // between. The document needs its own test, since a shown handle only proves that there is a
    // view.
    if ((m_iMode < 100 || m_iMode >= 300) && handleShown && m_pDoc)
        m_pDoc->GetHost()->ShowRotationHandle(FALSE);
    // The print mode has tips for these three controls. They are parked before the mode's layout
    // runs, so that a layout which needs them can still place them.
    for (int id : {1065, 1066, 1067})
        Park(id);

    // At most one layout runs: text below 10, settings for 300 and 500, notices from 1011 to 1017
    // and print for 10. Other modes keep the places from the template.
    if (m_iMode < 10)
        LayoutTextMode();
    else if (m_iMode == 300 || m_iMode == 500)
        LayoutSettingsMode();
    else if (m_iMode >= 1011 && m_iMode <= 1017)
        LayoutNoticeMode();
    else if (m_iMode == 10) {
        setFixedSize(ScaleForDpi(520, Dpi()), ScaleForDpi(395, Dpi()));
        InitPrintMode();
        if (m_context.pPrintView) {
            const QPoint c = PageViewCenter();
            // The dialog is set around the centre of the page view, 260 being half its width of
            // 520. A centre of 800, 600 gives 540, 420; one of 200, 100 would give negative values
            // and is held at 0, 0.
            move(std::max(0, c.x() - 260), std::max(0, c.y() - 180));
        }
    }

    if (m_iMode < 10) {
        m_editText->setFocus(Qt::OtherFocusReason);
        // Japanese input: the input method is on in the text edit.
        m_editText->setAttribute(Qt::WA_InputMethodEnabled, true);
    }
    m_bInitializing = 0;
    return FALSE;
}

void CInputDlg::UpdatePrintControlStates()
{
    // Only modes 1 and 2 go on from here, so callers may call this in any mode.
    if (m_iMode != 1 && m_iMode != 2)
        return;
    // The box can be used only while CountMergeFrames(0) finds nothing; without a document it
    // stays enabled.
    if (QWidget* w = Control(1046))
        w->setEnabled(!(m_pDoc && m_pDoc->CountMergeFrames(0) > 0));
    // With either box ticked, the split controls have to be laid out again to match.
    if (IsChecked(1045) || IsChecked(1046))
        LayoutSplitControls(1);
}

void CInputDlg::reject()
{
    // Qt calls reject for Escape and for the window's close button, so both take the path of the
    // cancel button. The base version is not called here; ending the dialog is left to that
    // handler.
    Guarded([this] { OnBnClickedCancel(); });
}

bool CInputDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* w = qobject_cast<QWidget*>(watched);
        const int id = w ? w->property("controlId").toInt() : 0;
        // Only modes below 100 have tips, and a widget without a controlId yields 0 and no text.
        // An empty text hides a tip that still shows from the control before.
        const CString tip = m_iMode < 100 && id ? OnTtnNeedText(id) : CString();
        if (tip.IsEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToQString(tip), w);
        // The event ends here in every case, so Qt's own tool tip handling does not run for these
        // widgets.
        return true;
    }
    if (watched == m_editText && event->type() == QEvent::KeyPress) {
        bool used = false;
        Guarded([&] { used = PreTranslateMessage(static_cast<QKeyEvent*>(event)); });
        // Stopping the event keeps the edit from handling the key a second time; otherwise Ctrl+V
        // would paste twice.
        if (used)
            return true;
    }
    // The event is not used up: the edit still gets its focus, and the keypad opens from the event
    // loop afterwards. Focus that arrives during the set-up opens nothing.
    if (watched == Control(1057) && event->type() == QEvent::FocusIn && !m_bInitializing) {
        // The keypad opens after the focus change is done.
        QTimer::singleShot(0, this, [this] { Guarded([this] { OnEnSetfocusSplitCount(); }); });
    }
    return QDialog::eventFilter(watched, event);
}

BOOL CInputDlg::PreTranslateMessage(QKeyEvent* event)
{
    if (m_iMode != 1 && m_iMode != 2 && m_iMode != 3)
        return FALSE;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->key() == Qt::Key_V && ctrl) {
        // The paste is processed as a whole: the selection and Shift of this moment count.
        const QTextCursor c = m_editText->textCursor();
        // The selection is noted before paste() runs, because pasting can replace it.
        m_iSelStart = c.selectionStart();
        m_iSelEnd = c.selectionEnd();
        m_bPasteNoSel = m_iSelStart == m_iSelEnd ? 1 : 0;
        m_bPasteShift = shift ? 1 : 0;
        m_editText->paste();
        // Both flags hold only for the duration of this paste, so one started another way finds
        // them at 0.
        m_bPasteNoSel = 0;
        m_bPasteShift = 0;
        return TRUE;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_iMode == 3)
            return TRUE;   // the default button of this mode does nothing
        // Ctrl+Enter breaks the line in either case, plain Enter only while m_bWantsReturn is set;
        // otherwise Enter acts as the OK button. The break is inserted by hand because the key
        // event ends here.
        if (ctrl || m_bWantsReturn) {
            m_editText->insertPlainText("\n");
            return TRUE;
        }
        OnBnClickedOk();
        return TRUE;
    }
    return FALSE;
}

int CInputDlg::OnToolHitTest(QPoint point) const
{
    QWidget* w = childAt(point);
    // The widget under the point may be an inner part of a control, such as the viewport of the
    // text edit, which has no id. Climbing to the first parent that has one gives 1001 there;
    // reaching the dialog itself gives 0.
    while (w && w != this && !w->property("controlId").isValid())
        w = w->parentWidget();
    return w && w != this ? w->property("controlId").toInt() : 0;
}

CString CInputDlg::OnTtnNeedText(int id) const
{
    // Some tips depend on the split controls being in use; with none of these boxes or radio
    // buttons checked their text is empty, and no tip appears.
    const bool splitShown = IsChecked(1045) || IsChecked(1046) || IsChecked(1035) || IsChecked(1036);
    const bool radio = IsChecked(1035) || IsChecked(1036);
    // The print mode uses the same ids for other things: 1004 pastes text in the text modes but
    // restores the previous print settings here. It therefore has its own list, which returns for
    // every id and never falls through to the one below.
    if (m_iMode == 10) {
        switch (id) {
        case 1: return J("設定を決定します");
        case 2: return J("何もしないで閉じます");
        case 1000: return J("用紙サイズやプリンタの詳細な設定を行います");
        case 1004: return J("前回（印刷部数や印刷開始位置など）の設定に戻します");
        case 1006: return J("何件目のデータから差込印刷をするか指定します");
        case 1007: return J("現在選択しているプリンタ名を表示します");
        case 1014: return J("シートの何番目から印刷するかを表示します");
        case 1015: return J("印刷する部数を表示します");
        case 1016: return J("何件目のデータまで差込印刷をするか表示します");
        case 1021: return J("通常の印刷に切り替えます");
        case 1022: return J("最後のデータから印刷します");
        case 1023: return J("複数部印刷する場合に１部ずつ印刷します");
        case 1027: return J("差込設定画面で選択したデータだけを印刷します");
        case 1028: return J("シートの何番目から印刷するかを指定します");
        case 1030: return J("何件目のデータから差込印刷をするか表示します");
        case 1031: return J("何件目のデータまで差込印刷をするか指定します");
        case 1039: return J("印刷する部数を指定します");
        case 1065: return J("プリンタ名の一覧を表示します");
        case 1066: return J("用紙の一覧を表示します");
        case 1067: return J("編集中のファイルを印刷するときは\n現在選択しているプリンタを使用します");
        default: return CString();
        }
    }
    // Modes 1 to 3 share the list below; the remaining modes have no tips.
    if (m_iMode < 1 || m_iMode > 3)
        return CString();
    switch (id) {
    case 1: return J("入力（編集・設定）を決定します");
    case 2: return J("何もしないで閉じます");
    case 1000: return J("入力されている文字全てを選択します");
    case 1002: return J("選択されている文字をコピーします");
    case 1003: return J("選択されている文字を切り取ります");
    case 1004: return J("コピー（切り取り）された文字を貼り付けます");
    case 1005: return J("選択している文字に色を設定します");
    case 1018: return J("画像ファイルを選択し、位置とサイズを指定して挿入します");
    case 1019: return J("前回入力して、枠を作成しなかった文字を復活します");
    case 1037: return J("カーソルの位置で改行します");
    case 1045:
        // Mode 2 replaces the text of the frames that are clicked, while the other modes create
        // new frames, so the same box needs two texts.
        return m_iMode == 2 ? J("入力した文字を分割して、クリックした枠の文字と置き換えます")
                            : J("入力した文字を分割して、複数の枠をクリックだけで作成します");
    case 1046: return J("作成中の枠を簡易差込印刷枠に設定します");
    case 1068: return J("選択している文字枠の書式を、作成する文字枠に引き継ぎます");
    case 1035: return splitShown ? J("手動改行の単位で、指定行数ごとに分割します") : CString();
    case 1036: return splitShown ? J("文字単位で、指定文字数単位で分割します") : CString();
    case 1041:
    case 1057: return radio ? J("行数または文字数を指定します") : CString();
    default: return CString();
    }
}

// ---- Print-mode services ----

void CInputDlg::OnBnClickedSelectedDataOnly()
{
    // Box 1027 acts on the record selection held by the view, so nothing happens outside the print
    // mode or without a view.
    if (m_iMode != 10 || !m_pView)
        return;
    m_pView->SelectRecord(IsChecked(1027), 0);
    UpdatePrintControlStates();
}

