/*
 * Builds the input pane's form and moves its parts about as the operation mode changes.
 * Construction makes the controls, the lower panel and the property sheet and registers the
 * commands; OnInitialUpdate then scales everything to the screen's dpi and enters mode 1. After
 * that m_iMode is the shared state: code sets it first and then calls ApplyModeLayout, which
 * places the sheet and the panel and refreshes the control states. The captions of buttons 1011
 * and 1010 also carry state, as they tell whether a creation or a copy is pending.
 */
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "panel/GuidePanel.h"
#include "pages/Page1.h"
#include "pages/Page2.h"
#include "pages/Page3.h"
#include "pages/Sheet.h"
#include "panel/PaneHost.h"
#include "panel/PaneScreens.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/FullWidthFormsDelegate.h"
#include "resources/CommandIds.h"
#include "view/DravinelView.h"

#include <QSignalBlocker>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

using C = ControlClass;

// Template 103 with its resource captions. Controls of the normal screen start at their places
// there; the others start parked and are placed by the screen that uses them.
const std::vector<ControlSpec>& Template103()
{
    // Each row holds the id, class, caption, x, y, width, height and an optional style, in 96-dpi
    // pixels. The form is 348 wide, so x 500 puts a control out of sight without hiding it. A
    // radio button with kGroup begins a group that the radio button after it belongs to, so the
    // order of such rows matters.
    static const std::vector<ControlSpec> table = {
        {1000, C::PushButton, "", 500, 0, 6, 6},
        {1001, C::Edit, "", 500, 0, 0, 0},
        {1011, C::PushButton, "枠作成", 7, 11, 83, 26},
        {1002, C::PushButton, "文字編集", 7, 41, 73, 20},
        {1004, C::PushButton, "部分飾り", 7, 65, 63, 20},
        {1007, C::PushButton, "差込設定", 25, 89, 65, 20},
        {1023, C::PushButton, "プレビュー", 25, 114, 65, 20},
        {1020, C::PushButton, "Undo", 7, 141, 37, 17},
        {1021, C::PushButton, "Redo", 53, 141, 37, 17},
        {1014, C::Edit, "", 7, 161, 37, 18, kReadOnly},
        {1015, C::Edit, "", 53, 161, 37, 18, kReadOnly},
        {1066, C::ListBox, "", 97, 11, 153, 141},
        {1042, C::Static, "表示倍率", 102, 161, 47, 18},
        {1058, C::ComboBox, "", 162, 161, 86, 20},
        {1003, C::Edit, "", 255, 11, 81, 18, kReadOnly},
        {1016, C::PushButton, "最上", 255, 33, 33, 18},
        {1017, C::PushButton, "一上", 255, 54, 33, 18},
        {1018, C::PushButton, "一下", 255, 75, 33, 18},
        {1019, C::PushButton, "最下", 255, 96, 33, 18},
        {1036, C::GroupBox, "", 264, 114, 70, 44},
        {1005, C::RadioButton, "縦置き", 275, 123, 49, 12, kGroup},
        {1006, C::RadioButton, "横置き", 275, 141, 49, 12},
        {1010, C::PushButton, "コピー", 297, 33, 40, 23},
        {1008, C::PushButton, "削除", 297, 60, 40, 20},
        {1034, C::PushButton, "線無", 297, 89, 40, 20},
        {1035, C::PushButton, "用紙設定", 266, 161, 65, 20},
        {1009, C::Edit, "", 500, 0, 0, 0, kReadOnly},
        {1022, C::CheckBox, "日本語フォントのみ表示", 500, 0, 0, 0},
        {1024, C::CheckBox, "自動改行の再設定", 500, 0, 0, 0},
        {1026, C::CheckBox, "１件目は項目名", 500, 0, 0, 0},
        {1027, C::RadioButton, "行ごとに分割", 500, 0, 0, 0, kGroup},
        {1029, C::RadioButton, "文字数で分割", 500, 0, 0, 0},
        {1012, C::Edit, "", 500, 0, 0, 0},
        {1028, C::Edit, "", 500, 0, 0, 0},
        {1032, C::Edit, "", 500, 0, 0, 0},
        {1033, C::Edit, "", 500, 0, 0, 0},
        {1037, C::Edit, "", 500, 0, 0, 0},
        {1038, C::Edit, "", 500, 0, 0, 0},
        {1013, C::PushButton, "再読込", 500, 0, 0, 0},
        {1030, C::PushButton, "選択データ印刷", 500, 0, 0, 0},
        {1031, C::PushButton, "簡易差込へ", 500, 0, 0, 0},
        {1040, C::PushButton, "前頁", 500, 0, 0, 0},
        {1041, C::PushButton, "次頁", 500, 0, 0, 0},
        {1044, C::PushButton, "全選択", 500, 0, 0, 0},
        {1046, C::PushButton, "全解除", 500, 0, 0, 0},
        {1048, C::PushButton, "項目一覧表示", 500, 0, 0, 0},
        {1025, C::Spin, "", 500, 0, 0, 0},
        {1039, C::Spin, "", 500, 0, 0, 0},
        {1100, C::GroupBox, "", 500, 0, 0, 0},
        {1043, C::Static, "差込項目数", 500, 0, 0, 0},
        {1103, C::Static, "分割文字数", 500, 0, 0, 0},
        {1104, C::Static, "分割行数", 500, 0, 0, 0},
        {1045, C::CheckBox, "一行文字数を連動", 500, 0, 0, 0},
        {1047, C::PushButton, "両面設定", 500, 0, 0, 0},
        {1049, C::PushButton, "ＨＦ挿入", 500, 0, 0, 0},
        {1105, C::Static, "編集中", 500, 0, 0, 0},
        {1106, C::Static, "編集中", 500, 0, 0, 0},
        {1050, C::PushButton, "一時中断", 0, 0, 0, 0},
        {1051, C::RadioButton, "左辺中点", 500, 0, 0, 0, kGroup},
        {1053, C::RadioButton, "上辺中点", 500, 0, 0, 0},
        {1052, C::CheckBox, "一時的に文字を白に", 500, 0, 0, 0},
        {1065, C::ComboBox, "", 500, 0, 0, 0},
        {1067, C::ComboBox, "", 500, 0, 0, 0},
    };
    return table;
}

} // namespace

// m_pForm must stay declared before m_builder in the class: members are initialised in that order,
// and the builder is given the form.
CInputView::CInputView(CDravinelDoc* pDoc, CDravinelView* pView, QWidget* parent)
    : QScrollArea(parent), m_pDoc(pDoc), m_pView(pView), m_pForm(new QWidget), m_builder(m_pForm, 96)
{
    // From here on the scroll area owns the form, and with it the controls, the panel and the
    // sheet placed on it.
    setWidget(m_pForm);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    // The controls must exist before this returns, as the code after it and OnInitialUpdate look
    // them up by id.
    OnCreate();
    RegisterCommands();
    RegisterTextEntryCommands();
    RegisterMenuCommands();
    RegisterPosterCommands();
}

CInputView::~CInputView()
{
    // The filter reads the control map, which goes with the members.
    for (int id : {1009, 1014, 1015})
        if (QWidget* w = Control(id))
            w->removeEventFilter(this);
    // The view is cleared only if it still points at this pane's sheet, so that a sheet set by
    // someone else in the meantime stays. The sheet itself goes later, with the form.
    if (m_pView && m_pView->PropertyPages() == m_pSheet)
        m_pView->SetPropertyPages(nullptr);
}

int CInputView::OnCreate()
{
    // The unscaled size; OnInitialUpdate sets the one for the screen's dpi.
    m_pForm->resize(348, 640);
    m_builder.Build(Template103());
    // The panel is not in the template table, so it is made by hand and carries its control number
    // as its object name.
    m_wndPanel = new CGuidePanel(m_pForm);
    m_wndPanel->setObjectName("1060");
    m_wndPanel->setFrameShape(QFrame::HLine);
    m_wndPanel->setGeometry(0, 185, 348, 6);
    // The panel is the screens' backdrop: the buttons that stand on it (the placement screen's
    // record steps) lie above it and take their clicks.
    m_wndPanel->lower();
    // Every mode paints the panel: its guide, its list, or the blue strip of the normal screen.
    m_wndPanel->m_isPainted = [] { return true; };
    m_wndPanel->m_onPaint = [this](QPainter& painter) { OnPaint(painter); };
    m_wndPanel->m_onPress = [this](QMouseEvent*, QPoint at) { OnLButtonDown(0, at); };
    m_wndPanel->m_onContextMenu = [this](QPoint at) { OnContextMenu(at); };
    // With this policy Qt sends the right button to the panel as plain press and release events
    // only. Otherwise a context menu event could also reach the pane, whose contextMenuEvent would
    // open the menu a second time.
    m_wndPanel->setContextMenuPolicy(Qt::PreventContextMenu);
    // The focus sink takes the focus by tab as well as by click; its notifications do nothing.
    if (QWidget* sink = Control(1000))
        sink->setFocusPolicy(Qt::StrongFocus);
    // The read-only displays hand the focus on to the sink as soon as they get it: Tab passes
    // them by, or it would end on the sink out of sight.
    for (int id : {1009, 1014, 1015})
        if (QWidget* w = Control(id)) {
            // Each filter installed here is removed in the destructor; the two id lists must stay
            // the same.
            w->installEventFilter(this);
            w->setFocusPolicy(Qt::ClickFocus);
        }
    // The frame list shows the frames' texts with their full-width digits and letters at full
    // width, as the texts are written, though the pane's face draws them narrow.
    if (auto* list = qobject_cast<QListWidget*>(Control(1066)))
        list->setItemDelegate(new FullWidthFormsDelegate(list));
    CreatePropertySheet();
    ConnectButtons();
    ConnectMergeControls();
    if (m_pView) {
        // The view reaches the pane through these two callbacks, so it can press buttons and send
        // commands without knowing the class.
        m_pView->m_onPaneButton = [this](int id) { PressButtonForView(id); };
        m_pView->m_onPaneCommand = [this](UINT id) { DispatchCommand(id); };
    }
    return 0;
}

void CInputView::CreatePropertySheet()
{
    // The pages work on the pane's own state through these pointers and callbacks: a keypad step
    // or a pending move changed by a page is seen by the pane at once. The link stays null when
    // there is no view.
    PageContext ctx;
    ctx.pDoc = m_pDoc;
    ctx.pView = m_pView;
    ctx.pLink = m_pView ? m_pView->PageLink() : nullptr;
    ctx.pKeypadStep = &m_iKeypadStep;
    ctx.pPendingMove = &m_bPendingMove;
    ctx.focusHandBack = [this] { FocusSinkClick(); };
    ctx.openFontList = [this] { OpenFontList(); };
    // The result tells the page whether a move was pending. TRUE finishes it even while the mouse
    // button is still down.
    ctx.finishPendingMove = [this] {
        if (!m_bPendingMove)
            return false;
        FinishPendingMove(TRUE);
        return true;
    };
    // 文字飾り's 線の位置 opens the size dialog's underline page; 枠操作's 実サイズで表示 gives an
    // image frame its natural size.
    ctx.openSizeDialog = [this](int nMode) {
        // Only mode 21 is served; any other mode is ignored.
        if (m_pView && nMode == 21)
            m_pView->OnUnderlinePosition();
    };
    ctx.sizeImageToActual = [this](int nFrame) {
        if (m_pView)
            m_pView->SizeImageToActual(0, nFrame);
    };
    m_pSheet = new CSheet(ctx, m_pForm);
    m_pSheet->setObjectName("sheet");
    m_pPage1 = m_pSheet->Page1();
    m_pPage2 = m_pSheet->Page2();
    m_pPage3 = m_pSheet->Page3();
    m_pPage1->OnInitDialog(96);
    // m_pPage2 and m_pPage3 are kept as plain QWidget pointers, so their set-up has to be called
    // through the sheet.
    m_pSheet->Page2()->OnInitDialog(96);
    m_pSheet->Page3()->OnInitDialog(96);
    m_pSheet->resize(348, 440);
    m_pSheet->move(0, 185);
    // The destructor takes this registration back.
    if (m_pView)
        m_pView->SetPropertyPages(m_pSheet);
}


// Falls back to 96 dpi when there is no view or its dpi is not set yet, so layout code can call it
// at any time.
int CInputView::Scaled(int v) const
{
    const int dpi = m_pView && m_pView->m_iScreenDpi > 0 ? m_pView->m_iScreenDpi : 96;
    return ScaleForDpi(v, dpi);
}

void CInputView::PlaceControl(int id, int x, int y, int w, int h)
{
    if (QWidget* c = Control(id))
        c->setGeometry(Scaled(x), Scaled(y), Scaled(w), Scaled(h));
}

// Moves the control beyond the form's right edge with no size instead of hiding it, so its visible
// flag stays as it was. The height on the form is kept, and PlaceControl brings the control back.
void CInputView::ParkControl(int id)
{
    if (QWidget* c = Control(id))
        c->setGeometry(Scaled(500), c->y(), 0, 0);
}

// An id that is missing or no button gives an empty string, so the comparisons with "キャンセル" in the
// cancel methods simply fail.
CString CInputView::GetButtonCaption(int id) const
{
    if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
        return FromQString(b->text());
    return CString();
}

void CInputView::SetButtonCaption(int id, const CString& caption)
{
    if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
        b->setText(ToQString(caption));
}

// Setting up the pages does not empty their read-only fields, so those are cleared one by one
// afterwards. Fields that are explicitly hidden keep their text.
void CInputView::ClearPropertyPages()
{
    const int dpi = m_pView && m_pView->m_iScreenDpi > 0 ? m_pView->m_iScreenDpi : 96;
    m_pPage1->OnInitDialog(dpi);
    m_pSheet->Page2()->OnInitDialog(dpi);
    m_pSheet->Page3()->OnInitDialog(dpi);
    // The read-outs of the number fields show nothing until a frame fills them again.
    for (QWidget* page : {static_cast<QWidget*>(m_pPage1), static_cast<QWidget*>(m_pSheet->Page2()),
                          static_cast<QWidget*>(m_pSheet->Page3())})
        for (QLineEdit* e : page->findChildren<QLineEdit*>())
            if (e->isReadOnly() && !e->isHidden()) {
                // Clearing must not look like an edit: without the blocker the field's change
                // signals would reach their handlers.
                const QSignalBlocker block(e);
                e->clear();
            }
}

void CInputView::OnInitialUpdate()
{
    // The builder was made for 96 dpi and has to learn the real value before the controls are laid
    // out again below.
    m_builder.SetDpi(m_pView && m_pView->m_iScreenDpi > 0 ? m_pView->m_iScreenDpi : 96);
    m_pForm->resize(Scaled(348), Scaled(640));
    ReadFavouriteFonts();
    ClearPropertyPages();
    m_pSheet->resize(Scaled(348), Scaled(440));
    LayoutControls();

    // Emptied first, so that a second call does not list the entries twice.
    if (auto* sizes = m_builder.Get<QComboBox>(1067)) {
        sizes->clear();
        for (const char* s : {"枠内で最大表示", "元のサイズを優先", "縦横とも枠サイズ", "枠でトリミング"})
            sizes->addItem(QString::fromUtf8(s));
    }
    if (auto* places = m_builder.Get<QComboBox>(1065)) {
        places->clear();
        for (const char* s : {"１ 上で左", "２ 上で中央", "３ 上で右", "４ 上下中央で左", "５ 上下左右中央",
                              "６ 上下中央で右", "７ 下で左", "８ 下で中央", "９ 下で右"})
            places->addItem(QString::fromUtf8(s));
    }
    // Parked at x 500 unscaled; the focus sink keeps its size so it can hold the focus.
    for (int id : {1067, 1065, 1000, 1001, 1009, 1022}) {
        if (QWidget* c = Control(id)) {
            if (id == 1000)
                c->move(500, c->y());
            else
                c->setGeometry(500, c->y(), 0, 0);
        }
    }
    // These start disabled; ApplyModeLayout below ends with UpdateControlStates, which has the
    // last word on them.
    for (int id : {1002, 1004, 1016, 1017, 1018, 1019, 1020, 1021, 1014, 1015, 1003, 1010, 1008})
        if (QWidget* c = Control(id))
            c->setEnabled(false);
    // Set before the call, because ApplyModeLayout chooses the places by the mode. Mode 1 is the
    // start guide.
    m_iMode = 1;
    ApplyModeLayout();
    StartTimer();
}

void CInputView::SetPaneHost(IPaneHost* pHost)
{
    m_pHost = pHost;
}

// When the host reports false, nothing is cancelled or refitted. The two cancel calls act only if
// their button reads "キャンセル", so they cost nothing when no operation is pending.
void CInputView::OnSize()
{
    if (!m_pHost || !m_pHost->FitSplitColumns(m_pView ? m_pView->m_iScreenDpi : 96))
        return;
    CancelCopyRange();
    CancelFrameCreation();
    if (m_pView)
        m_pView->RefitView();
}

// TRUE copies the edits into the member strings, FALSE the strings into the edits. A control that
// does not exist is skipped and its string stays unchanged.
void CInputView::DoDataExchange(BOOL bSaveAndValidate)
{
    struct Field { int id; CString* value; } fields[] = {
        {1001, &m_strHiddenEdit}, {1003, &m_strPosition}, {1014, &m_strUndoCount}, {1015, &m_strRedoCount}};
    for (const Field& f : fields) {
        auto* edit = m_builder.Get<QLineEdit>(f.id);
        if (!edit)
            continue;
        if (bSaveAndValidate) {
            *f.value = FromQString(edit->text());
        } else {
            // Text set by the program must not set off the handlers meant for typing.
            const QSignalBlocker block(edit);
            edit->setText(ToQString(*f.value));
        }
    }
}

void CInputView::ApplyModeLayout()
{
    // A mode change that moved to another screen brings that screen's controls with it.
    if (ScreenKind() != m_iLaidOutScreen)
        LayoutControls();
    // With a sequence of 15 or more characters the mode no longer decides the places: the panel
    // covers the top 185 rows, where the buttons are, and the sheet stays in view below it.
    if (m_strPlaceSeq.GetLength() < 15) {
        if (m_iMode == 0) {
            // The strip starts at 185 and is 6 high, so the sheet follows at 185 + 6 = 191.
            m_pSheet->move(0, Scaled(191));
            m_wndPanel->setGeometry(0, Scaled(185), Scaled(348), Scaled(6));
        } else if ((m_iMode >= 1 && m_iMode <= 11) || (m_iMode >= 1200 && m_iMode <= 1299)) {
            // The sheet is moved far down, past the form's 640 rows at 96 dpi, rather than hidden,
            // and the panel takes its area. A mode in neither range, such as 12, leaves both where
            // they were.
            m_pSheet->move(0, 1920);
            m_wndPanel->setGeometry(0, Scaled(m_iMode == 1 ? 184 : 185), Scaled(348), Scaled(440));
        }
    } else {
        m_pSheet->move(0, Scaled(191));
        m_wndPanel->setGeometry(0, 0, Scaled(348), Scaled(185));
    }
    m_wndPanel->setFrameShape(m_iMode == 0 ? QFrame::HLine : QFrame::StyledPanel);
    // The document must have a host by now, as it is used without a test.
    IDocumentHost& host = *m_pDoc->GetHost();
    switch (m_iMode) {
    case 2: host.ShowNoticeOnce(m_pDoc->m_iPickState == 200 ? 1012 : 1011); break;
    case 3: host.ShowNoticeOnce(1013); break;
    case 7: host.ShowNoticeOnce(1015); break;
    // The message box holds the code here until it is closed, so the control states are updated
    // only after that. Unlike the notices, it comes up on every call in mode 4.
    case 4: AfxMessageBox(J("コピーする範囲を指定して下さい")); break;
    default: break;
    }
    UpdateControlStates();
}

// Without bGuide the mode is left alone, so the caller must already have set the one that suits
// the normal screen.
void CInputView::RestoreNormalLayout(int nPage, BOOL bGuide)
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (nPage >= 0 && nPage <= 2)
        m_pSheet->setCurrentIndex(nPage);
    m_pSheet->move(0, Scaled(191));
    m_wndPanel->setGeometry(0, Scaled(185), Scaled(348), Scaled(6));
    // What a suspended placement held is dropped before the controls are laid out, so that the
    // guide does not start with remains of it.
    if (bGuide)
        DiscardSuspendedStates();
    LayoutControls();
    if (bGuide) {
        // ApplyModeLayout now moves the sheet away again and enlarges the panel for mode 1,
        // replacing the places set above.
        m_iMode = 1;
        ApplyModeLayout();
    }
}

// Acts only for the placement modes 1200 to 1299, so callers may pass any mode. It resets the
// state but redraws nothing: ApplyModeLayout must follow.
void CInputView::EndPlacementMode(int nMode)
{
    if (nMode < 1200 || nMode > 1299)
        return;
    m_pView->m_iSplitCode = 0;
    m_pDoc->m_saPlacePieces.RemoveAll();
    // -1 stands for no frame; 0 would be a valid index.
    m_pView->m_iModeFrame = -1;
    m_iPanelPage = 0;
    m_bNavByPage = 0;
    m_iMode = 0;
    m_iFormatSource = 0;
}

// Ends every kind of mode, as m_iMode becomes 0 even where EndPlacementMode did nothing. The
// caption must go back too, or CancelFrameCreation would still take a creation as pending. The
// caller has to call ApplyModeLayout afterwards.
void CInputView::EndCreationMode(int nMode)
{
    EndPlacementMode(nMode);
    SetButtonCaption(1011, J("枠作成"));
    m_pView->m_bDragging = 0;
    m_pDoc->m_bRangePick = 0;
    m_iMode = 0;
}

void CInputView::CancelFrameCreation()
{
    // The caption is the flag for a pending creation, so a new text for button 1011 must be
    // changed here and wherever it is set.
    if (GetButtonCaption(1011) != J("キャンセル"))
        return;
    // 0 lies outside 1200 to 1299, so the placement data stays untouched.
    EndCreationMode(0);
    ApplyModeLayout();
}

void CInputView::CancelCopyRange()
{
    // The same caption test as for the create button, here on the copy button. Its normal caption
    // is restored below, which makes a second call do nothing.
    if (GetButtonCaption(1010) != J("キャンセル"))
        return;
    m_pView->m_bDragging = 0;
    m_pDoc->m_bRangePick = 0;
    SetButtonCaption(1010, J("コピー"));
    PlaceControl(1010, 287, 33, 39, 23);
    m_iMode = 0;
    // Comes last, when the mode is 0 again, so that the sheet returns and the states match.
    ApplyModeLayout();
}

// The pending move is cleared at once, but the focus moves only when control is back in the event
// loop; set directly, it could be taken again by the widget still handling its click. As the
// timer's context is the sink, the call is dropped if the sink is destroyed first.
void CInputView::FocusSinkClick()
{
    m_bPendingMove = 0;
    if (QWidget* sink = Control(1000))
        QTimer::singleShot(0, sink, [sink] { sink->setFocus(Qt::OtherFocusReason); });
}

// Moves the focus at once and, unlike FocusSinkClick, leaves a pending move as it is.
void CInputView::OnEnSetfocusDisplayEdit()
{
    if (QWidget* sink = Control(1000))
        sink->setFocus(Qt::OtherFocusReason);
}

bool CInputView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        Guarded([&] { OnEnSetfocusDisplayEdit(); });
    // The event is passed on, not swallowed. QScrollArea also watches its form through this
    // function, to adjust the scroll bars when the form is resized, so the base call must stay.
    return QScrollArea::eventFilter(watched, event);
}

void CInputView::OnRButtonDown(QMouseEvent* event)
{
    QScrollArea::mousePressEvent(event);
}

void CInputView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        OnRButtonDown(event);
    else
        QScrollArea::mousePressEvent(event);
}

// Serves the parts of the pane outside the panel, which reports its own right-button release.
void CInputView::contextMenuEvent(QContextMenuEvent* event)
{
    // The font list's menu (nothing in the other screens).
    const QPoint at = event->globalPos();
    Guarded([&] { OnContextMenu(at); });
}

void CInputView::RegisterCommands()
{
    // Commands that the pane hands to the page view unchanged while it has the focus. Each calls
    // the page view directly: through a pointer to a member of the view's state base, reading
    // the captures after the call read a dead stack slot.
    auto toView = [this](UINT id, void (*fn)(CDravinelView*)) {
        // fn is captured by value because the parameter is gone by the time the command runs.
        // m_pView is read only then, so registering works without a view but running the command
        // needs one.
        OnCommand(id, [this, fn] {
            fn(m_pView);
            FocusSinkClick();
        });
    };
    toView(ID_FILE_OPEN, [](CDravinelView* v) { v->OnFileOpen(); });
    toView(ID_FILE_SAVE, [](CDravinelView* v) { v->OnFileSave(); });
    toView(ID_FILE_PATH_DOCUMENT, [](CDravinelView* v) { v->OnPathDocumentFolder(); });
    toView(ID_FILE_PATH_SETTINGS, [](CDravinelView* v) { v->OnPathSettingsFolder(); });
    toView(ID_FILE_HISTORY_LIST, [](CDravinelView* v) { v->OnFileHistoryList(); });
    toView(ID_EDIT_COPY, [](CDravinelView* v) { v->OnEditCopy(); });
    toView(ID_EDIT_PASTE, [](CDravinelView* v) { v->OnEditPaste(); });
    OnCommand(ID_FILE_NEW, [this] {
        m_pView->ResetToNewDocument(TRUE);
        FocusSinkClick();
    });
    OnCommand(ID_FILE_SAVE_AS, [this] {
        m_pView->SaveDocument(TRUE);
        FocusSinkClick();
    });
    // Undo and redo go straight to the document, not through the view.
    OnCommand(ID_EDIT_UNDO, [this] {
        m_pDoc->Undo();
        FocusSinkClick();
    });
    OnCommand(ID_EDIT_REDO, [this] {
        m_pDoc->Redo();
        FocusSinkClick();
    });
    // The menu items follow the document's two stacks: an empty one disables its item.
    OnUpdate(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(!m_pDoc->m_saUndo.IsEmpty()); });
    OnUpdate(ID_EDIT_REDO, [this](CCmdUI* ui) { ui->Enable(!m_pDoc->m_saRedo.IsEmpty()); });
    // 編集/複数枠選択: the page view's multi-selection, enabled from two frames on.
    OnCommand(33027, [this] { m_pView->OnEditMultiSelect(); });
    OnCommand(ID_SCALE_BY_RATIO, [this] {
        m_pView->OnScaleByRatio();
        FocusSinkClick();
    });
}
