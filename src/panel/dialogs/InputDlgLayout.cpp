// Layout of the text modes (new text, edit text, partial colour), the split layout with its
// count controls, and the sample strip of the new-text mode (painting and clicks).
#include "panel/dialogs/InputDlg.h"

#include "document/ArrowShape.h"
#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "links/InputPaneLink.h"
#include "links/PrintView.h"
#include "panel/dialogs/InputDlgRules.h"
#include "panel/dialogs/InputDlgWidgets.h"
#include "platform/core/TextCodec.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int kTextModeWidth = 390;   // 96-dpi width of the dialog in the text modes

} // namespace

// Sizes first, so without a print view the dialog still gets its fixed size and only the move is
// left out. nHeight is in 96-dpi units like kTextModeWidth.
void CInputDlg::PlaceOnPageView(int nHeight)
{
    const int dpi = Dpi();
    const int w = ScaleForDpi(kTextModeWidth, dpi);
    const int h = ScaleForDpi(nHeight, dpi);
    setFixedSize(w, h);
    if (!m_context.pPrintView)
        return;
    // Right edge 20 left of the page view's right edge, top 20 below its top.
    const QRect page = m_context.pPrintView->PageScreenRect();
    // left + width is the column just past the page view, so the gap is a full 20. At 96 dpi a
    // view starting at 100 and 800 wide puts the dialog's left edge at 100 + 800 - 20 - 390 = 490.
    move(page.left() + page.width() - ScaleForDpi(20, dpi) - w, page.top() + ScaleForDpi(20, dpi));
}

QPoint CInputDlg::PageViewCenter() const
{
    // The centre of the page view's own rectangle, on the screen.
    const QRect page = m_context.pPrintView->PageScreenRect();
    // The centre is taken in a rectangle starting at 0,0 and then shifted by the view's corner; a
    // view of 800 x 600 adds (399, 299), since QRect counts its last pixel as inside.
    return page.topLeft() + QRect(QPoint(0, 0), page.size()).center();
}

void CInputDlg::SetWantsReturn(BOOL bOn)
{
    // Reduced to 0 or 1 because the member is a BYTE: a BOOL such as 256 would be cut to 0 if
    // stored directly.
    m_bWantsReturn = bOn ? 1 : 0;
}

// Parks the optional controls and fills the edit, sets the checks that modes 1 and 2 share, sizes
// the dialog, and lets the switch at the end place what each mode needs.
void CInputDlg::LayoutTextMode()
{
    static const char* const titles[] = {"", "新規枠作成", "文字編集", "部分文字飾り"};
    if (m_iMode >= 1 && m_iMode <= 3)
        setWindowTitle(QString::fromUtf8(titles[m_iMode]));
    if (m_iMode > 1)
        Hide(1068);
    if (m_iMode > 3)
        Hide(1037);
    for (int id : {1021, 1022, 1023, 1024, 1026, 1027, 1042, 1029, 1012, 1033, 1020, 1032})
        Park(id);
    Park(1060);
    LayoutSplitControls(0);
    // The text must be in before the switch below, whose selectAll and clearSelection work on it.
    SetEditText(m_strText);

    if (m_iMode == 1 || m_iMode == 2) {
        if (QWidget* w = Control(1019))
            w->setEnabled(m_pDoc && inputdlg::CanRestoreText(m_iMode, m_pDoc->m_strLastText));
        if (m_iMode == 1) {
            Place(1045, 26, 336, 114, 15);
            Place(1046, 26, 358, 114, 15);
        } else {
            Place(1045, 26, 345, 114, 15);
            SetCaption(1045, "doraz置換");
            Hide(1046);
            if (m_pDoc && GetDigits(1, 1, m_pDoc->m_iMergeCode) > 0)
                Hide(1045);
            // A simple merge frame's records are checked with the split its code holds.
            if (m_pDoc && GetDigits(1, 1, m_pDoc->m_iMergeCode) == 9) {
                const int kind = GetDigits(5, 5, m_pDoc->m_iMergeCode);
                // Kinds 7 and 8 keep their count in digits 6 to 8, the others in digits 2 to 4.
                // Digits 012 give 12; 000 is raised to 1.
                const int n = kind == 7 || kind == 8 ? GetDigits(6, 8, m_pDoc->m_iMergeCode)
                                                     : GetDigits(2, 4, m_pDoc->m_iMergeCode);
                SetSplitCount(std::max(1, n));
            }
        }
        if (QWidget* inherit = Control(1068)) {
            const BOOL text = FrameKindSelected() == 1;
            inherit->setEnabled(text);
            // The option is stored inverted: digit 4 at 0 means ticked. Frames of another kind, or
            // a missing view, leave the box clear.
            SetCheck(1068, text && m_pView && GetDigits(4, 4, m_pView->m_iOptions1) == 0);
        }
        const BOOL enterBreaks = m_pView && GetDigits(5, 5, m_pView->m_iOptions1) == 1;
        SetWantsReturn(enterBreaks);
        // The box says that Ctrl+Enter breaks the line, so it is the opposite of enterBreaks.
        // Without a view it ends up ticked.
        SetCheck(1025, !enterBreaks);
        Place(1025, 38, 38, 304, 20);
        SetCaption(1025, "改行は　　コントロールキー ＋ エンターキー　　にする");
        Hide(1059);
    } else {
        for (int id : {1025, 1045, 1046, 1068})
            Hide(id);
    }
    if (m_iMode == 3)
        Hide(1019);

    PlaceOnPageView(m_iMode == 1 ? 500 : m_iMode == 2 ? 425 : 455);
    if (auto* spin = m_builder.Get<QSpinBox>(1041))
        spin->setRange(1, 200);

    switch (m_iMode) {
    case 1:
        m_editText->selectAll();
        for (int id : {1049, 1013, 1032, 1021, 1005, 1020})
            Hide(id);
        // FALSE keeps the tick of 1068 that was just read from the options; TRUE would clear it.
        RestorePlainLayout(FALSE);
        break;
    case 2:
        m_editText->selectAll();
        for (int id : {1018, 1049, 1013, 1005})
            Hide(id);
        Place(1, 209, 346, 75, 23);
        Place(2, 294, 346, 75, 23);
        break;
    case 3: {
        Place(1049, 110, 370, 58, 20);   // ends where the colour swatch begins
        Place(1013, 170, 370, 30, 20);
        Place(1005, 200, 370, 20, 20);
        Place(2, 270, 370, 85, 20);
        Place(1059, 26, 336, 300, 15);
        SetCaption(1059, "飾りを付ける文字を選択してから、飾りを指定する");
        Hide(1);
        // Button 1 is hidden in this mode, so the default role, and with it the Enter key, passes
        // to 1017.
        if (auto* ok = qobject_cast<QPushButton*>(Control(1)))
            ok->setDefault(false);
        if (auto* def = qobject_cast<QPushButton*>(Control(1017)))
            def->setDefault(true);
        for (int id : {1000, 1002, 1003, 1004, 1037})
            if (QWidget* w = Control(id))
                w->setEnabled(false);
        Hide(1018);
        if (auto* swatch = m_builder.Get<QLineEdit>(1013)) {
            // A COLORREF holds red in its lowest byte, so 0x000000FF becomes rgb(255,0,0). Without
            // a document the swatch is black.
            const COLORREF cr = m_pDoc ? m_pDoc->m_crText : 0;
            swatch->setStyleSheet(QString("background-color: rgb(%1,%2,%3)")
                                      .arg(GetRValue(cr)).arg(GetGValue(cr)).arg(GetBValue(cr)));
        }
        // textCursor() returns a copy; clearing its selection shows only once the cursor is set
        // back.
        QTextCursor c = m_editText->textCursor();
        c.clearSelection();
        m_editText->setTextCursor(c);
        break;
    }
    default:
        break;
    }
}

// Undoes what ArrangeControls moved: both boxes, the two buttons, 1018 and the strip 1060 go back
// to their places and the count controls are parked. Only a return from the split layout also
// resets the radios and 1068.
void CInputDlg::RestorePlainLayout(BOOL bReturning)
{
    Place(1060, 5, 380, 280, 61);
    Place(1045, 26, 336, 114, 15);
    Place(1046, 26, 358, 114, 15);
    Place(1, 209, 346, 75, 23);
    Place(2, 294, 346, 75, 23);
    Place(1018, 296, 390, 71, 39);
    LayoutSplitControls(0);
    if (!bReturning)
        return;
    SetCheck(1035, FALSE);
    SetCheck(1036, FALSE);
    if (QWidget* inherit = Control(1068))
        inherit->setEnabled(FrameKindSelected() == 1);
    // Left clear on a return, not read again from the view's options.
    SetCheck(1068, FALSE);
}

// Chooses between the split layout, the plain one of mode 1 and the shorter one of mode 2. If both
// boxes are ticked, 1045 wins.
void CInputDlg::ArrangeControls()
{
    const BOOL placement = IsChecked(1045);
    const BOOL merge = IsChecked(1046);
    if ((m_iMode == 1 || m_iPaneMode == 1202) && (placement || merge)) {
        if (m_iPaneMode == 1202)
            setFixedSize(width(), ScaleForDpi(505, Dpi()));
        if (QWidget* inherit = Control(1068))
            inherit->setEnabled(false);
        if (placement) {
            Place(1045, 26, 336, 114, 15);
            Hide(1046);
        } else {
            // 1046 moves up from 358 to 336, the row that 1045 gives up.
            Place(1046, 26, 336, 114, 15);
            Hide(1045);
            SetCheck(1068, FALSE);
        }
        Park(1060);
        // The radios take the room up to the count's label, which their captions need whole.
        Place(1035, 50, 360, 130, 20);
        Place(1036, 50, 385, 130, 20);
        Place(1, 209, 420, 75, 23);
        Place(2, 294, 420, 75, 23);
        Hide(1018);
        // One line break is enough to propose splitting by lines with a count of 1; otherwise the
        // split is by characters with a count of 2. "ab\r\ncd" checks 1035, "abcd" checks 1036.
        const BOOL lines = EditText().Find("\r\n") >= 0;
        SetCheck(lines ? 1035 : 1036, TRUE);
        SetCheck(lines ? 1036 : 1035, FALSE);
        SetSplitCount(lines ? 1 : 2);
        // Has to follow the radio checks, because it reads 1035 to choose the row and the caption.
        LayoutSplitControls(1);
    } else if (m_iMode == 1) {
        RestorePlainLayout(TRUE);
    } else if (m_iMode == 2) {
        setFixedSize(width(), ScaleForDpi(415, Dpi()));
        Place(1, 209, 346, 75, 23);
        Place(2, 294, 346, 75, 23);
        Place(1045, 26, 345, 114, 15);
        LayoutSplitControls(0);
        SetCheck(1035, FALSE);
        SetCheck(1036, FALSE);
    }
}

void CInputDlg::LayoutSplitControls(int nShow)
{
    if (nShow <= 0) {
        for (int id : {1035, 1036, 1111, 1057, 1058, 1041})
            Park(id);
        return;
    }
    const BOOL lines = IsChecked(1035);
    // Three below the top of the checked radio, which ArrangeControls puts at 360 or 385.
    const int y = lines ? 363 : 388;
    SetCaption(1111, lines ? "分割行数" : "分割文字数");
    // The label ends where the count edit begins.
    Place(1111, 180, y + 2, 70, 18);
    Place(1057, 250, y, 40, 20);
    // The spin's buddy is never visible; the count edit shows its value.
    Place(1058, 270, y, 40, 0);
    Place(1041, 290, y, 18, 20);
}

// ---- Sample strip ----

void CInputDlg::PaintSample(QPainter& p)
{
    // From here on all coordinates are 96-dpi units; at 144 dpi the painter enlarges them by 1.5.
    p.scale(Dpi() / 96.0, Dpi() / 96.0);
    p.fillRect(QRect(0, 0, 280, 61), QColor(233, 233, 228));
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(QRect(5, 5, 4 * 50 + 1, 50));
    for (int i = 1; i <= 3; ++i)
        p.drawLine(5 + 50 * i, 5, 5 + 50 * i, 55);
    // With a split chosen only the empty grid is drawn, matching OnLButtonDown, which then ignores
    // clicks.
    if (IsChecked(1045) || IsChecked(1046))
        return;
    struct Arrow { int angle, x, y; };
    static const Arrow arrows[] = {{900, 8, 30}, {0, 80, 8}, {2700, 150, 30}, {1800, 180, 53}};
    for (const Arrow& a : arrows) {
        POINT pts[7];
        CalcArrowPolygon(pts, a.x, a.y, 38, 20, 45, a.angle, 900, 900);
        QPolygon poly;
        for (const POINT& pt : pts)
            poly << QPoint(int(pt.x), int(pt.y));
        p.drawPolygon(poly);
    }
    // Built from two corners that both count as inside, so each box is 55 wide and 23 high.
    const QRect boxes[] = {QRect(QPoint(220, 5), QPoint(274, 27)), QRect(QPoint(220, 32), QPoint(274, 54))};
    const char* const texts[] = {"枠線有", " 塗白"};
    for (int i = 0; i < 2; ++i) {
        p.drawRect(boxes[i]);
        p.drawText(boxes[i].adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(texts[i]));
    }
}

void CInputDlg::OnLButtonDown(QPoint point)
{
    // Clicks count only on the shown strip of the new-text mode.
    if (m_iMode != 1 || !m_pPaintArea->isVisible() || m_pPaintArea->width() <= 0 || IsChecked(1045) ||
        IsChecked(1046))
        return;
    const int dpi = Dpi();
    // Undoes the painter's scale and the strip's margin of 5. At 144 dpi a press at x = 90 gives
    // 90 * 96 / 144 - 5 = 55. Multiplying first matters: 96 / 144 alone is 0 in integers.
    const int x = point.x() * 96 / dpi - 5;
    const int y = point.y() * 96 / dpi - 5;
    const int code = inputdlg::HitTestSample(x, y);
    if (code == 0)
        return;
    m_iResult = code;
    if (m_pDoc) {
        m_pDoc->m_bRangePick = 1;
        // The format source is set only for a text frame, and only when the document flag
        // belonging to the code is on: m_bLine for 110, m_bFill for 111.
        if ((code == 110 || code == 111) && FrameKindSelected() == 1 &&
            ((code == 110 && m_pDoc->m_bLine) || (code == 111 && m_pDoc->m_bFill)) && m_pPane)
            m_pPane->SetFormatSource(m_iMode, IsChecked(1068));
    }
    // Set before accept(), which hides the dialog, so handlers run by that already see it as
    // ended. The base accept() is called directly, so a click on the strip does not pass through
    // OnBnClickedOk.
    m_bDone = 1;
    QDialog::accept();
}
