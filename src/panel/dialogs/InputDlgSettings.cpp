// The settings and notice modes: which one-time notices show (300), the behaviour options (500)
// and the notices themselves (1011-1017), with their layout, painting and what OK stores.
#include "panel/dialogs/InputDlg.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "panel/dialogs/InputDlgRules.h"
#include "panel/dialogs/InputDlgWidgets.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// Runs the dialog when it shows check boxes or a one-time notice instead of a text to edit. Modes
// 300 and 500 take their rows from the two tables below; the checks are filled from the packed
// decimal words in m_pView and go back to the view and the profile on OK. A notice mode offers
// check 1029, which on OK clears that notice's digit in m_iMessageFlags, the same word that mode
// 300 edits. ShowNoticeOnce tests that digit before it builds the dialog.
struct CheckRow {
    int id;
    int y;
    const char* caption;
};

// Row id 1020 + k stands for digit k of m_iMessageFlags; InitSettingsChecks and OnOkSettings both
// count on that, so an id cannot be changed on its own.
const CheckRow kMessageRows[] = {
    {1021, 50, "枠の作成位置とサイズを指定して下さい\n（新しい枠の作成時）"},
    {1022, 100, "画像の挿入位置とサイズを指定して下さい\n（画像の挿入時）"},
    {1023, 150, "コピー先を指定して下さい\n（「コピー」ボタンを押したとき）"},
    {1024, 200, "コピー元に重ねて同じ枠を作成しました\n（コントロールキー押したまま「コピー」を押したとき）"},
    {1025, 250, "このファイルはバージョン○○以前の形式です。\n保存処理をすると新しい形式に変更しますので、\n○○以前のルポカでは開くことができなくなります。"},
    {1026, 300, "この枠を印刷しないように設定しますか\n（印刷対象からはずすとき）"},
    {1027, 350, "この枠を印刷しない設定を解除しますか\n（印刷対象に戻すとき）"},
};

// Ids shared with kMessageRows mean something else here: 1022 is the image notice there and the
// out-of-range option here. Options are matched by id and not by row, so 1042 can stand second.
const CheckRow kOptionRows[] = {
    {1022, 50, "枠の移動・拡大時に\nレイアウト範囲からのはみ出しを許可する"},
    {1042, 100, "新規作成時は「レイアウト範囲を使用しない」の設定にする"},
    {1023, 150, "文書ファイルの用紙設定とプリンタの用紙設定を\n連動する　（通常はチェックを入れる）"},
    {1024, 200, "「枠作成」時に文字枠を選択していれば\n「選択している枠の書式を引き継ぐ」にチェックを入れておく"},
    {1025, 250, "改行はコントロールキー ＋ エンターキーにする\n（チェックがなければ、エンターキーだけで改行）"},
    {1026, 300, "直近に使用したファイルをメニュー「ファイル」に表示する\n（チェックがなければ、表示しない）"},
};

// Every control of the text modes; the settings and notices show none of them.
const int kTextControls[] = {1001, 1000, 1002, 1003, 1004, 1019, 1037, 1018, 1025, 1068, 1045, 1046,
                             1035, 1036, 1111, 1057, 1058, 1041, 1049, 1013, 1005, 1017, 1021, 1022,
                             1023, 1024, 1026, 1027, 1042, 1029, 1060, 1012, 1033, 1020, 1032, 1059};

} // namespace

void CInputDlg::LayoutSettingsMode()
{
    // Parking comes first because the list also holds ids placed below, such as 1021 to 1027, 1042
    // and 1059; parked afterwards, the rows would be put away again.
    for (int id : kTextControls)
        Park(id);
    const bool messages = m_iMode == 300;
    setWindowTitle(QString::fromUtf8(messages ? "メッセージの表示設定" : "動作設定"));
    const int dpi = Dpi();
    setFixedSize(ScaleForDpi(messages ? 350 : 360, dpi), ScaleForDpi(messages ? 505 : 465, dpi));
    // Placed by the work area's centre with the reference size 308 × 310.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect wa = screen->availableGeometry();
        move(wa.left() + (wa.width() - 308) / 2, wa.top() + (wa.height() - 310) / 2);
    }
    Place(1059, 40, 15, 270, 30);
    SetCaption(1059, messages ? "チェックマークのないメッセージは表示しません" : "チェックボタンで設定を変更します");
    // Seven rows end at 350 + 40 = 390 and six at 340, hence the buttons at 415 and 370.
    Place(1, messages ? 130 : 150, messages ? 415 : 370, 85, 30);
    Place(2, messages ? 230 : 250, messages ? 415 : 370, 85, 30);
    if (messages)
        for (const CheckRow& r : kMessageRows) {
            Place(r.id, 20, r.y, 322, 40);
            SetCaption(r.id, r.caption);
        }
    else
        for (const CheckRow& r : kOptionRows) {
            Place(r.id, 20, r.y, 322, 40);
            SetCaption(r.id, r.caption);
        }
    InitSettingsChecks();
}

void CInputDlg::InitSettingsChecks()
{
    if (!m_pView)
        return;
    if (m_iMode == 300) {
        for (int k = 1; k <= 7; ++k)
            SetCheck(1020 + k, GetDigits(k, k, m_pView->m_iMessageFlags) == 1);
        return;
    }
    // Some options are ticked when their digit is 0, so the polarity is left to OptionsFromWords
    // and its counterpart OptionsToWords.
    const inputdlg::Options o = inputdlg::OptionsFromWords(m_pView->m_iOptions1, m_pView->m_iOptions2);
    SetCheck(1022, o.bBeyondRange);
    SetCheck(1042, o.bNewWithoutRange);
    SetCheck(1023, o.bPaperFollows);
    SetCheck(1024, o.bInheritFormat);
    SetCheck(1025, o.bCtrlEnter);
    SetCheck(1026, o.bRecentFiles);
}

void CInputDlg::LayoutNoticeMode()
{
    for (int id : kTextControls)
        Park(id);
    const int dpi = Dpi();
    setFixedSize(ScaleForDpi(500, dpi), ScaleForDpi(250, dpi));
    if (m_context.pPrintView) {
        const QPoint c = PageViewCenter();
        move(std::max(0, c.x() - 260), std::max(0, c.y() - 180));
    }
    Place(1060, 0, 0, 495, 150);
    Place(1029, 10, 170, 215, 20);
    // These two are questions, with OK as はい and Cancel as いいえ; the other notices show a single
    // button.
    if (m_iMode == 1016 || m_iMode == 1017) {
        Place(1, 250, 180, 100, 30);
        SetCaption(1, "はい");
        Place(2, 380, 180, 100, 30);
        SetCaption(2, "いいえ");
    } else {
        Place(1, 380, 180, 100, 30);
        Hide(2);
    }
}

// Without Qt::TextWordWrap the text breaks only at its own line ends, so a long line in NoticeText
// is not wrapped to the area.
void CInputDlg::PaintNotice(QPainter& p)
{
    p.fillRect(m_pPaintArea->rect(), Qt::white);
    const int dpi = Dpi();
    const QRect area(ScaleForDpi(5, dpi), ScaleForDpi(5, dpi), ScaleForDpi(480, dpi), ScaleForDpi(190, dpi));
    p.setPen(Qt::black);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop, ToQString(inputdlg::NoticeText(m_iMode)));
}

void CInputDlg::OnOkSettings()
{
    if (!m_pView)
        return;
    if (m_iMode == 300) {
        BOOL checks[7];
        for (int k = 1; k <= 7; ++k)
            checks[k - 1] = IsChecked(1020 + k);
        m_pView->m_iMessageFlags = inputdlg::MessageFlagsFromChecks(checks);
        profile::WriteInt("yajirusi", m_pView->m_iMessageFlags);
        return;
    }
    if (m_iMode == 500) {
        inputdlg::Options o;
        o.bBeyondRange = IsChecked(1022);
        o.bNewWithoutRange = IsChecked(1042);
        o.bPaperFollows = IsChecked(1023);
        o.bInheritFormat = IsChecked(1024);
        o.bCtrlEnter = IsChecked(1025);
        o.bRecentFiles = IsChecked(1026);
        // The copies show which word really changed: ticking 1026 alone leaves op_1 equal, so only
        // op_2 is written.
        int op1 = m_pView->m_iOptions1, op2 = m_pView->m_iOptions2;
        inputdlg::OptionsToWords(o, &op1, &op2);
        if (op1 != m_pView->m_iOptions1) {
            m_pView->m_iOptions1 = op1;
            profile::WriteInt("op_1", op1);
        }
        if (op2 != m_pView->m_iOptions2) {
            m_pView->m_iOptions2 = op2;
            profile::WriteInt("op_2", op2);
        }
        if (m_pDoc)
            m_pDoc->GetHost()->RefreshPropertyPage();
        return;
    }
    // Reached on OK only: a question answered with いいえ stays switched on even with 1029 ticked.
    if (m_iMode >= 1011 && m_iMode <= 1017 && IsChecked(1029)) {
        m_pView->m_iMessageFlags = inputdlg::SwitchOffNotice(m_pView->m_iMessageFlags, m_iMode);
        profile::WriteInt("yajirusi", m_pView->m_iMessageFlags);
    }
}

// Returns FALSE when the caller can go on: the notice is switched off, there is no view, or it was
// closed with OK. TRUE means it was shown and closed in another way, such as いいえ.
BOOL ShowNoticeOnce(int nNotice, const DialogContext& context, QWidget* parent)
{
    if (!context.pView || !inputdlg::IsNoticeShown(context.pView->m_iMessageFlags, nNotice))
        return FALSE;
    // A notice leaves the input pane alone.
    DialogContext notice = context;
    notice.pPane = nullptr;
    CInputDlg dlg(notice, parent);
    dlg.m_iMode = nNotice;
    return dlg.DoModal() != IDOK;
}
