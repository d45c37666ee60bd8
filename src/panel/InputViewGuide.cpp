// Painting of the input pane's lower panel: the guide for each mode (start guide, frame
// creation and its options, copy destination, image area, picks with their ■/□ rows, block
// pick), the banner of a suspended placement, and which painter serves which screen.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "panel/GuidePanel.h"
#include "panel/PaneScreens.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/FontSubstitution.h"
#include "view/DravinelView.h"

#include <QPainter>

#include <algorithm>

namespace {

// A COLORREF keeps red in its low byte and blue in its third, the reverse of the usual RRGGBB
// reading. 0xFA3232 therefore gives red 0x32 = 50, green 50 and blue 0xFA = 250.
QColor Colour(COLORREF cr)
{
    return QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
}

// The panel is a window of its own: it draws with the widget painter, in the pane's scaled
// pixels, the faces through the same substitution as the page.
class PanelDC {
public:
    PanelDC(QPainter& painter, const CInputView& pane) : m_p(painter), m_pane(pane) {}
    int S(int v) const { return m_pane.Scaled(v); }
    // Qt refuses a pixel size of zero or less, so the scaled height is held at 1 or more. Weights
    // collapse to two: the titles' 800 becomes bold, the body's 400 normal.
    void Font(const char* face, int height, int weight)
    {
        QFont font(SubstituteFace(J(face)));
        font.setPixelSize(std::max(1, S(height)));
        font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
        m_p.setFont(font);
    }
    // Text at a point in pixels; the point is the top-left of the text's cell.
    void TextPx(int x, int y, const CString& text)
    {
        m_p.setPen(Qt::black);
        // drawText puts the baseline at y, so the ascent of the current font is added to turn a
        // top edge into a baseline. Font has to be called before the text it should apply to.
        m_p.drawText(x, y + m_p.fontMetrics().ascent(), ToQString(text));
    }
    void Text(int x, int y, const char* text) { TextPx(S(x), S(y), J(text)); }
    void Text(int x, int y, const CString& text) { TextPx(S(x), S(y), text); }
    void Fill(const QRect& rc, COLORREF cr) { m_p.fillRect(rc, Colour(cr)); }
    // A rectangle from (l, t) to (r, b) in pixels, outlined in black and filled.
    void RectPx(int l, int t, int r, int b, COLORREF fill, int penWidth)
    {
        m_p.setPen(QPen(Qt::black, penWidth));
        m_p.setBrush(Colour(fill));
        // A QRect built from two points counts both corners as inside, so r - 1 and b - 1 give a
        // width of exactly r - l and a height of b - t.
        m_p.drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
        // The painter keeps its brush between calls; resetting it stops this fill from leaking
        // into a later shape.
        m_p.setBrush(Qt::NoBrush);
    }
    void Box(int l, int t, int r, int b, COLORREF fill) { RectPx(S(l), S(t), S(r), S(b), fill, 1); }
    void LinePx(int x1, int y1, int x2, int y2, int width)
    {
        m_p.setPen(QPen(Qt::black, width));
        m_p.drawLine(x1, y1, x2, y2);
    }
    void DotPx(int l, int t, int r, int b)
    {
        m_p.setPen(Qt::black);
        m_p.setBrush(Qt::black);
        m_p.drawEllipse(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
        m_p.setBrush(Qt::NoBrush);
    }

private:
    // Held by reference, so a PanelDC must not outlive the painter or the pane it was built on.
    QPainter& m_p;
    const CInputView& m_pane;
};

// Paints the whole panel blue, then lays the guide's sheet over it from (3, 9), which leaves a
// blue strip at the left and top. It must run before any text, because it covers everything.
void Frame(PanelDC& dc, QSize size, int nType, const CInputView& pane)
{
    dc.Fill(QRect(QPoint(0, 0), size), 0xFA3232);
    const COLORREF fill = nType == 1 ? 0xE1FFFF : nType == 3 ? 0xFAEBFF : 0xFFE1E6;
    dc.RectPx(pane.Scaled(3), pane.Scaled(9), size.width(), size.height(), fill, 2);
}

// The order matters: entry i shows decimal digit i + 1 of m_iCopyAttrs1, and click codes 1111 to
// 1119 in HitTestPanel follow it too. Reordering the names alone would make a click toggle a
// different attribute.
const char* const kAttrs1[] = {"フォント", "文字色", "太字", "斜体", "輪郭線", "取消線", "下線", "文字囲", "背景"};
const char* const kAttrs2[] = {"文字方向", "文字間・行間", "文字数と文字配置", "行数と行配置", "文字間付加",
                               "行間付加", "枠線", "塗りつぶし", "枠の回転"};

CString Marked(bool on, const char* name)
{
    return J(on ? "■ " : "□ ") + J(name);
}

} // namespace

// Only requests a repaint: update() queues it, and the drawing itself is done by OnPaint.
void CInputView::DrawPanel()
{
    if (m_iMode == 1)
        ApplyModeLayout();
    m_wndPanel->update();
}

// The order of the tests decides what is shown. The font list wins over the guides and the list
// screens in whatever mode, while the suspended banner needs mode 0 and no font list.
void CInputView::OnPaint(QPainter& painter)
{
    // SuspendMode appends its saved state to a sequence of at least 14 characters and ResumeMode
    // cuts it back to 14, so a length of 15 or more marks a suspended placement.
    if (m_iMode == 0 && !m_bFontList && m_strPlaceSeq.GetLength() >= 15) {
        DrawSuspendBanner(painter);
    } else if (m_iMode >= 1 && m_iMode <= 7 && !m_bFontList) {
        DrawGuidePanel(painter, UINT(m_iMode));
    } else if (m_bFontList) {
        DrawFontList(painter);
    } else if (m_iMode == 11 || (m_iMode >= 1200 && m_iMode <= 1299)) {
        // Takes the call when no screens object has been set, so the line below needs no null
        // branch.
        static IPaneScreens none;
        painter.fillRect(QRect(QPoint(0, 0), m_wndPanel->size()), Qt::white);
        (m_pScreens ? m_pScreens : &none)->DrawListPanel(this, painter);
    } else {
        // No guide and no list (the normal screen's strip): the panel's own blue.
        PanelDC(painter, *this).Fill(QRect(QPoint(0, 0), m_wndPanel->size()), RGB(50, 50, 250));
    }
}

void CInputView::DrawSuspendBanner(QPainter& painter)
{
    PanelDC dc(painter, *this);
    dc.Fill(QRect(QPoint(0, 0), m_wndPanel->size()), 0xFA3232);
    // OnPaint has already made this test; repeated here, it leaves a plain blue panel for a caller
    // that has not.
    if (m_strPlaceSeq.GetLength() < 15)
        return;
    dc.RectPx(Scaled(3), Scaled(9), m_wndPanel->width(), m_wndPanel->height(), 0xFFE1E6, 1);
    dc.Font("ＭＳ Ｐゴシック", 15, 400);
    dc.Text(20, 50, "◆中断モード");
}

// Modes 1 and 2 draw their own title and return; modes 3 to 7 break out to the shared title at the
// end. Positions are unscaled units, and HitTestPanel holds its own copy of the clickable ones, so
// moving a row here means moving it there.
void CInputView::DrawGuidePanel(QPainter& painter, UINT nType)
{
    const QSize size = m_wndPanel->size();
    PanelDC dc(painter, *this);
    Frame(dc, size, int(nType), *this);
    dc.Font("ＭＳ Ｐゴシック", 15, 400);
    const CDravinelView& view = *m_pView;
    // Digits count from 1 at the units place, so this reads the ten-thousands and up: 34560000
    // gives 3456, the value that selects the attribute panel in modes 5 and 6.
    const int pending = GetDigits(5, 8, view.m_iPendingOp);
    const int state = view.m_iStateCode;
    switch (nType) {
    case 1:
        dc.Box(30, 140, 270, 170, 0xB4FFFF);
        dc.Box(30, 200, 270, 230, 0xB4FFFF);
        dc.Text(20, 100, "操作法の説明（オンライン）");
        dc.Text(45, 145, "操作の基本");
        dc.Text(45, 205, "操作の基本（ビデオ）");
        dc.Font("ＭＳ 明朝", 35, 800);
        dc.Text(70, 30, "ル ポ カ");
        return;
    case 2: {
        const char* k = m_pDoc->m_iPickState >= 200 && m_pDoc->m_iPickState <= 299 ? "挿入" : "作成";
        if (m_iFormatSource < 1) {
            dc.Text(20, 120, J("◆") + J(k) + J("範囲の左上でクリックし、"));
            dc.Text(20, 145, J("　 そのまま") + J(k) + J("範囲の右下までドラッグして下さい。"));
            const bool image = m_pDoc->m_iPickState >= 200 && m_pDoc->m_iPickState <= 299;
            if (!image) {
                dc.Text(20, 195, "◆文字枠で文字方向の「自動」を選択していると");
                dc.Text(20, 220, "　 範囲を横長に指定すると横書きに、");
                dc.Text(20, 245, "　 縦長に指定すると、縦書きになります。");
            }
            // Without the three lines on text direction this hint moves up from 295 to 195 to
            // close the gap.
            dc.Text(20, image ? 195 : 295, "◆位置もサイズもあとで自由に変更できます");
        } else {
            dc.Text(50, 65, "　 □ 選択中の枠の書式を引き継ぐ");
            dc.LinePx(Scaled(65), Scaled(84), Scaled(268), Scaled(84), 1);
            const int split = view.m_iSplitCode;
            // Digit 2 works in reverse: 0 means the format is carried over, so the box is ticked
            // and the options appear, and 1 hides them. Clicking the line toggles it through item
            // 9 of HitTestPanel.
            if (GetDigits(2, 2, split) != 1) {
                // A tick over the □.
                dc.LinePx(Scaled(68), Scaled(72), Scaled(72), Scaled(78), 2);
                dc.LinePx(Scaled(72), Scaled(78), Scaled(80), Scaled(64), 2);
                dc.Text(20, 100, "◆クリックした点が作成する枠の次の位置　or");
                dc.Text(32, 120, "シフト＋ドラッグ時は次の位置を引き継ぐ");
                dc.Box(70, 151, 255, 210, 0xFFE1E6);
                dc.Text(80, 160, "○左上");
                dc.Text(155, 160, "○上辺の中点");
                dc.Text(80, 185, "○中心");
                dc.Text(155, 185, "○左辺の中点");
                dc.Text(20, 230, "◆シフトキー押し下げ時の移動方向");
                dc.Box(40, 256, 310, 290, 0xFFE1E6);
                dc.Text(50, 265, "○近い方　　○縦方向へ　　○横方向へ");
                dc.Text(20, 310, "◆コントロールキー押し下げ時に引き継ぐ長さ");
                dc.Box(40, 336, 288, 370, 0xFFE1E6);
                dc.Text(50, 345, "○短い方　　○枠の高さ　　○枠の幅");
                // Fills the ○ whose text cell starts at (x, y). With no scaling, (80, 160) gives a
                // dot from (84, 165) to (90, 170).
                auto dot = [&](int x, int y) {
                    const int px = Scaled(x), py = Scaled(y);
                    dc.DotPx(px + 4, py + 5, px + Scaled(14) - 4, py + Scaled(14) - 4);
                };
                static const int kPointX[] = {80, 80, 155, 155};   // by digit 1: 0 centre, 1, 2, 3
                static const int kPointY[] = {185, 160, 185, 160};
                // The midpoint buttons store 5 or 6 in this digit. The range check keeps such
                // values from reading past the four-entry tables, and no dot is drawn for them.
                const int point = GetDigits(1, 1, split);
                if (point >= 0 && point <= 3)
                    dot(kPointX[point], kPointY[point]);
                // One digit packs two choices as 3 * Ctrl + Shift. A rule of 5 gives 5 % 3 = 2,
                // ○横方向へ, and 5 / 3 = 1, ○枠の高さ. A 9 would give a Ctrl index of 3, which is past the
                // table and so skipped.
                const int rule = GetDigits(6, 6, split);
                static const int kShiftX[] = {50, 129, 224};
                static const int kCtrlX[] = {50, 129, 220};
                dot(kShiftX[rule % 3], 265);
                if (rule / 3 < 3)
                    dot(kCtrlX[rule / 3], 345);
            }
        }
        dc.Font("ＭＳ 明朝", 20, 800);
        dc.Text(20, 30, J(k) + J("先を四角形で指定して下さい"));
        return;
    }
    case 3:
        dc.Text(20, 100, "◆コピー先の位置の左上を指定して下さい");
        dc.Text(20, 150, "＜ヒント＞");
        dc.Text(20, 180, "　「コピー」ボタンを押す前なら");
        dc.Text(20, 230, "　・Ctrl キーを押したままのドラッグで");
        dc.Text(20, 255, "　　コピーが作成されます");
        dc.Text(20, 305, "　・Ctrl キーを押したまま「コピー」を押すと");
        dc.Text(20, 330, "　　同じ位置にコピーが作成されます");
        dc.Text(20, 355, "　　（コピーされたら、「コピー」ボタンの上の");
        dc.Text(20, 380, "　　　枠の総数表示が１つ増えます）");
        break;
    case 4:
        dc.Text(20, 120, "◆コピーしたい範囲の左上でクリックし、");
        dc.Text(20, 145, "　ボタンを押したまま");
        dc.Text(20, 170, "　コピーしたい範囲の右下までドラッグして下さい。");
        break;
    case 5:
    case 6:
        if (pending == 3456) {
            dc.Text(20, 60, "　Ctrl＋クリックで連続指定");
            dc.Text(20, 83, "　Alt＋クリックで基本枠変更");
            dc.Text(20, 106, "　枠が一部でも入るようにドラッグで複数枠指定");
            const int x0 = Scaled(23);
            auto item = [&](int col, int y, const CString& s, bool second) {
                // The second group has longer names in two columns, so its second column starts at
                // 170 instead of 120.
                const int x = col == 0 ? x0 + Scaled(20) : col == 1 ? x0 + (second ? 170 : 120) : x0 + 230;
                dc.TextPx(x, Scaled(y), s);
            };
            dc.Text(20, 141, "文字飾り");
            dc.Text(210, 141, "全選択");
            dc.Text(280, 141, "全解除");
            // Three to a row: i = 4 lands in column 1 at y = 164 + 23 = 187 and shows digit 5,
            // 輪郭線, which a click reports as 1115.
            for (int i = 0; i < 9; ++i)
                item(i % 3, 164 + 23 * (i / 3), Marked(GetDigits(i + 1, i + 1, m_iCopyAttrs1) == 1, kAttrs1[i]), false);
            dc.Text(20, 245, "文字書式");
            dc.Text(210, 245, "全選択");
            dc.Text(280, 245, "全解除");
            for (int i = 0; i < 9; ++i)
                item(i % 2, 268 + 23 * (i / 2), Marked(GetDigits(i + 1, i + 1, m_iCopyAttrs2) == 1, kAttrs2[i]), true);
            dc.Text(20, 395, "次の枠も置換対象に含める");
            item(0, 418, Marked(GetDigits(8, 8, state) == 1, "ロック枠"), true);
            item(1, 418, Marked(GetDigits(9, 9, state) == 1, "背景枠"), true);
        } else {
            dc.Text(20, 70, "選択する枠が少しでもドラッグに含まれると対象");
            dc.Text(20, 93, "□の項目は範囲に含まれても対象外");
            dc.Text(20, 113, "（□と■はクリックで切り替え）");
            const int x = Scaled(23) + Scaled(20);
            auto row = [&](int y, const CString& s) { dc.TextPx(x, Scaled(y), s); };
            // Here the kinds are fixed, so the three rows are painted as constants whatever digits
            // 1 to 3 of the state hold.
            if (GetDigits(5, 5, view.m_iPendingOp) == 4) {
                row(164, J("□ 文字枠　（変更不可）"));
                row(187, J("■ 画像　（変更不可）"));
                row(210, J("□ 矢印　（変更不可）"));
            } else {
                row(164, Marked(GetDigits(1, 1, state) == 1, "文字枠"));
                row(187, Marked(GetDigits(2, 2, state) == 1, "画像"));
                row(210, Marked(GetDigits(3, 3, state) == 1, "矢印"));
            }
            // Rows step by 23 from 164. The empty steps at 233 and 302 match the zeros in
            // HitTestPanel's kItem table, so a row added here needs its entry there.
            row(256, Marked(GetDigits(8, 8, state) == 1, "ロック枠"));
            row(279, Marked(GetDigits(9, 9, state) == 1, "背景枠"));
            if (nType == 5 && GetDigits(5, 5, view.m_iPendingOp) == 5) {
                // ■ while digit 10 is 0: the arrangement engine scales the positions then.
                row(325, Marked(GetDigits(10, 10, state) == 0, "位置も拡大･縮小する"));
                dc.Text(20, 348, "　コントロールキーを押したままクリックすると");
                dc.Text(20, 371, "　連続して指定することができます。");
            }
        }
        break;
    case 7:
        dc.Text(20, 120, "◆分割されたブロックを");
        dc.Text(20, 145, "　指定してください。");
        dc.Text(20, 170, "　複数ブロックの指定も可能です。");
        break;
    default:
        return;
    }
    // Indexed by mode. The first three stay empty because mode 0 leaves through default and modes
    // 1 and 2 return earlier; default also keeps a larger nType from reading past the end.
    static const char* const kTitles[] = {"", "", "", "コピー先を指定して下さい", "コピーする範囲を指定して下さい",
                                          "枠を指定してください", "選択する枠を指定してください",
                                          "ブロックを選択してください"};
    dc.Font("ＭＳ 明朝", 20, 800);
    dc.Text(20, 30, kTitles[nType]);
}
