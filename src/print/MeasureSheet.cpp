// The measurement sheet: every length is given in 0.1 mm and turned into device units at the
// drawing scale. Marks that cross a paper edge are placed from the poster page's origin (the
// edge as printed); positions along an edge, the labels and the data from the device origin.
#include "print/MeasureSheet.h"

#include "document/NumericHelpers.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "print/CropMarks.h"

#include <cmath>
#include <vector>

namespace measuresheet {

namespace {

// Painter holds one pen for each of these five colours; another line colour needs a pen there and
// an entry in Pen().
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// A coordinate: a base ('0' the origin, 'h' half the side, 'f' the whole side, 'p' a percentage
// of the side) and an offset in 0.1 mm (for 'p' the percentage).
struct Coord {
    // Resolved by Painter::Along, where a letter other than 'h', 'f' and 'p' counts as '0'. {'f',
    // -310} lies 31 mm before the far side, {'p', 65} at 65 percent of the side.
    char base;
    int v;
};

// The text is UTF-8 and also picks the colour through LabelColor, so rewording a label can
// recolour it.
struct Label {
    const char* text;
    Coord x, y;
    // Turned labels use the font with escapement 2700 (270 degrees), so they read down the sheet.
    bool turned;
    int page;   // 0 every page, else the page it belongs to
};

// The marks of one paper: half-length of a mark and where each family crosses its edge.
struct MarkSet {
    int d;          // half-length across the edge
    int c4;         // length diagonals cross at x = W/2 + c4
    int c3;         // width diagonals at y = H/2 - c3
    int c2a, c2c;   // vertical position: reference line and the Ｃ mark at x = W/2 - c
    int c1a, c1c;   // horizontal position: at y = H/2 + c
};

// Derives the colour from the label's own text. The "-Ｃ" test has to come before the final return,
// or those labels would turn blue instead of matching their green marks. Text with none of the
// tested signs comes out blue.
COLORREF LabelColor(const char* text)
{
    const QString t = QString::fromUtf8(text);
    if (t.startsWith(QLatin1Char('[')))
        return kBlack;
    if (t.contains(QStringLiteral("-Ｃ")))
        return kGreen;
    if (t.contains(QStringLiteral("③")) || t.contains(QStringLiteral("④")))
        return kRed;
    return kBlue;
}

// The leading bracket is what LabelColor tests to print this field in black.
const char* const kBox = "[　　　　]㎜";

// Labels of class 1 papers. The offsets are tuned by hand to the crossings in Painter::Set: ③-Ａ at
// {'h', -650} starts 5 mm above its mark, which crosses 60 mm above the middle. Moving a mark
// there means moving its labels here.
const Label kLabelsA[] = {
    {"幅の斜線 ③-Ａ", {'f', -310}, {'h', -650}, false, 0},
    {"幅の斜線 ③-Ｂ", {'0', 100}, {'h', -470}, false, 0},
    {"③幅の補正値", {'0', 100}, {'h', -620}, false, 0},
    {kBox, {'0', 100}, {'h', -550}, false, 0},
    {"長さの斜線 ④-Ａ", {'h', 620}, {'f', -350}, true, 0},
    {"長さの斜線 ④-Ｂ", {'h', 500}, {'0', 100}, true, 0},
    {"④長さの補正値", {'h', 650}, {'0', 100}, true, 0},
    {kBox, {'h', 580}, {'0', 100}, true, 0},
    {"横位置の基準線 ①-Ａ", {'f', -500}, {'h', 540}, false, 0},
    {"横位置の斜線 ①-Ｂ", {'0', 100}, {'h', 450}, false, 0},
    {"①横位置の調整値", {'0', 100}, {'h', 520}, false, 0},
    {kBox, {'0', 100}, {'h', 590}, false, 0},
    {"①-Ｃ", {'f', -150}, {'h', 440}, false, 0},
    {"縦位置の基準線 ②-Ａ", {'h', -540}, {'f', -500}, true, 0},
    {"縦位置の斜線 ②-Ｂ", {'h', -450}, {'0', 100}, true, 0},
    {"②縦位置の調整値", {'h', -530}, {'0', 100}, true, 0},
    {kBox, {'h', -600}, {'0', 100}, true, 0},
    {"②-Ｃ", {'h', -440}, {'f', -150}, true, 0},
};

const Label kLabelsB[] = {
    {"幅の斜線", {'f', -135}, {'h', -415}, false, 0},
    {"③-Ａ", {'f', -95}, {'h', -385}, false, 0},
    {"幅の斜線 ③-Ｂ", {'0', 50}, {'h', -300}, false, 0},
    {"③幅の補正値", {'0', 50}, {'h', -390}, false, 0},
    {kBox, {'0', 50}, {'h', -340}, false, 0},
    {"長さの斜線", {'h', 450}, {'f', -180}, true, 0},
    {"④-Ａ", {'h', 410}, {'f', -130}, true, 0},
    {"長さの斜線 ④-Ｂ", {'h', 300}, {'0', 50}, true, 0},
    {"④長さの補正値", {'h', 410}, {'0', 50}, true, 0},
    {kBox, {'h', 360}, {'0', 50}, true, 0},
    {"横位置の基準線 ①-Ａ", {'f', -285}, {'h', 345}, false, 0},
    {"横位置の斜線 ①-Ｂ", {'0', 50}, {'h', 250}, false, 0},
    {"①横位置の調整値", {'0', 50}, {'h', 300}, false, 0},
    {kBox, {'0', 50}, {'h', 350}, false, 0},
    {"①-Ｃ", {'f', -85}, {'h', 245}, false, 0},
    {"縦位置の基準線 ②-Ａ", {'h', -335}, {'f', -275}, true, 0},
    {"縦位置の斜線 ②-Ｂ", {'h', -250}, {'0', 50}, true, 0},
    {"②縦位置の調整値", {'h', -310}, {'0', 50}, true, 0},
    {kBox, {'h', -360}, {'0', 50}, true, 0},
    {"②-Ｃ", {'h', -235}, {'f', -75}, true, 0},
};

// Labels of paper index 21, split over two pages. The turned ones belong to page 1 with the top
// and bottom edge marks, the upright ones to page 2 with the side edge marks, the same division
// that Marks() makes.
const Label kLabelsL[] = {
    {"③-Ａ", {'f', -80}, {'h', -450}, false, 2},
    {"③-Ｂ", {'0', 35}, {'h', -430}, false, 2},
    {"③幅の補正値", {'0', 100}, {'h', -520}, false, 2},
    {kBox, {'0', 100}, {'h', -470}, false, 2},
    {"④-Ａ", {'h', 370}, {'f', -70}, true, 1},
    {"④-Ｂ", {'h', 370}, {'0', 45}, true, 1},
    {"④長さの補正値", {'h', 420}, {'0', 100}, true, 1},
    {kBox, {'h', 370}, {'0', 150}, true, 1},
    {"①-Ａ", {'f', -80}, {'h', 395}, false, 2},
    {"①-Ｂ", {'0', 55}, {'h', 290}, false, 2},
    {"①横位置の調整値", {'0', 130}, {'h', 325}, false, 2},
    {kBox, {'0', 130}, {'h', 375}, false, 2},
    {"①-Ｃ", {'f', -80}, {'h', 290}, false, 2},
    {"②-Ａ", {'h', -330}, {'f', -70}, true, 1},
    {"②-Ｂ", {'h', -260}, {'0', 45}, true, 1},
    {"②縦位置の調整値", {'h', -310}, {'0', 100}, true, 1},
    {kBox, {'h', -360}, {'0', 150}, true, 1},
    {"②-Ｃ", {'h', -235}, {'f', -70}, true, 1},
};

const Label kLabelsCard[] = {
    {"③-Ａ", {'f', -80}, {'h', -300}, false, 2},
    {"③-Ｂ", {'0', 35}, {'h', -280}, false, 2},
    {"③幅の補正値", {'0', 100}, {'h', -370}, false, 2},
    {kBox, {'0', 100}, {'h', -320}, false, 2},
    {"④-Ａ", {'h', 270}, {'f', -50}, true, 1},
    {"④-Ｂ", {'h', 270}, {'0', 45}, true, 1},
    {"④長さの補正値", {'h', 270}, {'0', 500}, true, 1},
    {kBox, {'h', 220}, {'0', 550}, true, 1},
    {"①-Ａ", {'f', -80}, {'h', 300}, false, 2},
    {"①-Ｂ", {'0', 55}, {'h', 240}, false, 2},
    {"①横位置の調整値", {'0', 130}, {'h', 275}, false, 2},
    {kBox, {'0', 130}, {'h', 325}, false, 2},
    {"①-Ｃ", {'f', -80}, {'h', 240}, false, 2},
    {"②-Ａ", {'h', -195}, {'f', -50}, true, 1},
    {"②-Ｂ", {'h', -160}, {'0', 45}, true, 1},
    {"②縦位置の調整値", {'h', -160}, {'0', 500}, true, 1},
    {kBox, {'h', -210}, {'0', 550}, true, 1},
    {"②-Ｃ", {'h', -135}, {'f', -50}, true, 1},
};

// Draws one page through a borrowed device context. It selects its own pens and fonts for its
// lifetime and restores the previous state in the destructor, so the context must outlive it.
class Painter {
public:
    Painter(CDC* pDC, const SheetPage& in)
        : m_dc(pDC), m_in(in), m_cls(PaperClassOf(in.paperIndex)), m_w(in.width), m_h(in.height)
    {
        // Class 3 page 2 is the second sheet of the poster: its edges lie one sheet further.
        const int col = (m_cls == 3 && in.page == 2) ? 1 : 0;
        m_left = in.x0 + col * m_w;
        m_top = in.y0;
        m_right = m_left + m_w;
        m_bottom = m_top + m_h;
        const int labelPx = m_cls == 1 ? 15 : 10;
        m_scaleFont = MakeFont(MulDivRound(15, in.scale, 1000), 0);
        m_scaleFontTurned = MakeFont(MulDivRound(15, in.scale, 1000), 2700);
        m_labelFont = MakeFont(MulDivRound(labelPx, in.scale, 1000), 0);
        m_labelFontTurned = MakeFont(MulDivRound(labelPx, in.scale, 1000), 2700);
        // Read before Pen(kBlack) and the first Text() call select the painter's own objects;
        // otherwise the destructor would put back objects that are about to be destroyed.
        m_oldPen = m_dc->GetCurrentPen();
        m_oldFont = m_dc->GetCurrentFont();
        m_pens[0].CreatePen(PS_SOLID, 1, kBlack);
        m_pens[1].CreatePen(PS_SOLID, 1, kRed);
        m_pens[2].CreatePen(PS_SOLID, 1, kBlue);
        m_pens[3].CreatePen(PS_SOLID, 1, kDarkRed);
        m_pens[4].CreatePen(PS_SOLID, 1, kGreen);
        Pen(kBlack);
        m_oldBk = m_dc->SetBkMode(TRANSPARENT);
        m_oldText = m_dc->GetTextColor();
    }
    ~Painter()
    {
        // This body runs before the pen and font members are destroyed. GDI does not delete a pen
        // or font that is still selected, so the old ones have to be selected back here.
        m_dc->SetBkMode(m_oldBk);
        m_dc->SetTextColor(m_oldText);
        if (m_oldPen)
            m_dc->SelectObject(m_oldPen);
        if (m_oldFont)
            m_dc->SelectObject(m_oldFont);
    }

    void DrawAll()
    {
        Marks();
        Labels();
        MainScales();
        Verniers();
        CutLine();
        RecordData();
    }

private:
    // Halves round away from zero, so D(-t) equals -D(t) and a mark drawn from -d to d stays
    // symmetric about its edge.
    int D(int tenths) const { return cropmarks::LengthToDevice(tenths, m_in.scale, m_in.screenDpi); }
    int X(Coord c) const { return Along(c, m_w); }
    int Y(Coord c) const { return Along(c, m_h); }
    int Along(Coord c, int side) const
    {
        switch (c.base) {
        case 'h': return side / 2 + D(c.v);
        case 'f': return side + D(c.v);
        // Here v is a percentage and must not pass through D(): 65 on a side of 1000 units gives
        // 650.
        case 'p': return int(std::lround(double(side) * c.v / 100.0));
        default: return D(c.v);
        }
    }
    // Across the edges, from the poster page's origin.
    int Bottom(int t) const { return m_bottom + D(t); }
    int Top(int t) const { return m_top + D(t); }
    int Left(int t) const { return m_left + D(t); }
    int Right(int t) const { return m_right + D(t); }
    int Cx(int t) const { return m_w / 2 + D(t); }
    int Cy(int t) const { return m_h / 2 + D(t); }

    CFont MakeFont(int nHeight, int nEscapement)
    {
        CFont f;
        f.CreateFont(nHeight, 0, nEscapement, nEscapement, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                     J("ＭＳ 明朝"));
        return f;
    }
    void Pen(COLORREF cr)
    {
        // The order must match the m_pens indices filled in the constructor. A colour not listed
        // leaves the current pen selected.
        const COLORREF all[5] = {kBlack, kRed, kBlue, kDarkRed, kGreen};
        for (int i = 0; i < 5; ++i)
            if (all[i] == cr)
                m_dc->SelectObject(&m_pens[i]);
    }
    void Line(int x1, int y1, int x2, int y2)
    {
        m_dc->MoveTo(x1, y1);
        m_dc->LineTo(x2, y2);
    }
    // The font and text colour stay selected afterwards, so a font passed in must be deselected
    // before it is destroyed, as CutLine does with its local one.
    void Text(CFont* font, COLORREF cr, int x, int y, const CString& s)
    {
        m_dc->SelectObject(font);
        m_dc->SetTextColor(cr);
        m_dc->TextOut(x, y, s);
    }

    MarkSet Set() const
    {
        // The reference line and its Ｃ mark lie 10 mm apart in classes 1 and 2 (600 and 500) and 6
        // mm apart in class 3 (330 and 270 for index 21).
        if (m_cls == 1)
            return {120, 600, 600, 600, 500, 600, 500};
        if (m_cls == 2)
            return {80, 350, 350, 330, 230, 330, 230};
        if (m_in.paperIndex == 21)
            return {85, 400, 450, 330, 270, 380, 320};
        return {60, 300, 300, 230, 170, 330, 270};
    }
    // Only class 3 divides its content over pages. For the other classes everything shows,
    // whatever in.page holds.
    bool Shows(int page) const { return m_cls != 3 || page == 0 || page == m_in.page; }

    void Marks()
    {
        const MarkSet s = Set();
        // Each diagonal runs 2d sideways for every d across the edge, so an edge displaced by 1 mm
        // moves the crossing by 2 mm.
        const int d = s.d, d2 = 2 * s.d;
        // Length (④) and vertical position (②): top and bottom edges; class 3 on page 1.
        if (Shows(1)) {
            Pen(kRed);
            // The top and bottom diagonals are parallel. A pure shift of the print moves both
            // crossings equally, while an error in length changes their difference, by 2 mm for
            // each 1 mm.
            Line(Cx(s.c4 + d2), Bottom(-d), Cx(s.c4 - d2), Bottom(d));
            Line(Cx(s.c4 + d2), Top(-d), Cx(s.c4 - d2), Top(d));
            Pen(kBlue);
            // This diagonal is read against the upright line at the same x on the bottom edge.
            // That line's crossing does not move when the print shifts vertically, but the
            // diagonal's does.
            Line(Cx(-s.c2a + d2), Top(d), Cx(-s.c2a - d2), Top(-d));
            Line(Cx(-s.c2a), Bottom(-d), Cx(-s.c2a), Bottom(d));
            Pen(kGreen);
            Line(Cx(-s.c2c), Bottom(-d), Cx(-s.c2c), Bottom(d));
        }
        // Width (③) and horizontal position (①): left and right edges; class 3 on page 2.
        if (Shows(2)) {
            Pen(kRed);
            Line(Right(-d), Cy(-s.c3 - d2), Right(d), Cy(-s.c3 + d2));
            Line(Left(-d), Cy(-s.c3 - d2), Left(d), Cy(-s.c3 + d2));
            Pen(kBlue);
            Line(Left(d), Cy(s.c1a - d2), Left(-d), Cy(s.c1a + d2));
            Line(Right(-d), Cy(s.c1a), Right(d), Cy(s.c1a));
            Pen(kGreen);
            Line(Right(-d), Cy(s.c1c), Right(d), Cy(s.c1c));
        }
        Pen(kBlack);
    }

    void Labels()
    {
        // The count is set together with the table, since a plain pointer no longer knows its
        // array's size.
        const Label* table = kLabelsA;
        size_t n = std::size(kLabelsA);
        if (m_cls == 2) {
            table = kLabelsB;
            n = std::size(kLabelsB);
        } else if (m_cls == 3) {
            table = m_in.paperIndex == 21 ? kLabelsL : kLabelsCard;
            n = m_in.paperIndex == 21 ? std::size(kLabelsL) : std::size(kLabelsCard);
        }
        for (size_t i = 0; i < n; ++i) {
            const Label& l = table[i];
            if (!Shows(l.page))
                continue;
            Text(l.turned ? &m_labelFontTurned : &m_labelFont, LabelColor(l.text), X(l.x), Y(l.y), J(l.text));
        }
    }

    void Fill(int x1, int y1, int x2, int y2, COLORREF cr)
    {
        RECT rc{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        m_dc->FillSolidRect(&rc, cr);
    }

    void MainScales()
    {
        // Steps for each sign. One step is 20 units (2 mm) and counts as 1 on the scale.
        const int range = m_cls == 3 ? 3 : 5;
        const int shift = m_in.paperIndex == 31 ? 40 : 0;   // 名刺単票: the bottom scale 4 mm right
        if (Shows(1)) {
            // Bottom: the plus labels left of the centre, the minus labels right of it.
            const int plus0 = -100 + shift, minus0 = 120 + shift;
            Fill(Cx(plus0 - 20 * range), Bottom(-60), Cx(plus0), Bottom(60), RGB(150, 150, 230));
            Fill(Cx(minus0), Bottom(-60), Cx(minus0 + 20 * range), Bottom(60), RGB(200, 255, 255));
            Pen(kBlack);
            // One run draws both coloured zones and the space between them. That space is 220
            // units, exactly 11 steps, so a run started at the plus end also lands on minus0.
            // Changing plus0, minus0 or the step must keep this.
            for (int t = plus0 - 20 * range; t <= minus0 + 20 * range; t += 20)
                Line(Cx(t), Bottom(-60), Cx(t), Bottom(60));
            for (int k = 0; k <= range; ++k) {
                // The lines fan out to twice their distance from the zero line, giving the numbers
                // 4 mm of room instead of 2 mm. For k = 5 without shift the line starts at -200
                // and its number stands near -300.
                const int xp = Cx(plus0 - 20 * k), xpEnd = Cx(plus0 - 20 * k - 20 * k);
                Line(xp, Bottom(-60), xpEnd, Bottom(-120));
                Text(&m_scaleFontTurned, kBlack, xpEnd + D(20), m_h - D(180), Signed(J("＋"), k));
                const int xm = Cx(minus0 + 20 * k), xmEnd = Cx(minus0 + 20 * k + 20 * k);
                Line(xm, Bottom(-60), xmEnd, Bottom(-120));
                Text(&m_scaleFontTurned, kBlack, xmEnd + D(20), m_h - D(180), Signed(J("－"), k));
            }
        }
        if (Shows(2)) {
            // Right: the plus labels below the centre, the minus labels above it.
            const int from = m_cls == 3 ? -30 : -60, to = m_cls == 3 ? 90 : 60;
            const int plus0 = 100, minus0 = -120;
            Fill(Right(from), Cy(plus0), Right(to), Cy(plus0 + 20 * range), RGB(150, 150, 230));
            Fill(Right(from), Cy(minus0 - 20 * range), Right(to), Cy(minus0), RGB(200, 255, 255));
            Pen(kBlack);
            for (int t = minus0 - 20 * range; t <= plus0 + 20 * range; t += 20)
                Line(Right(from), Cy(t), Right(to), Cy(t));
            for (int k = 0; k <= range; ++k) {
                // The same fan as on the bottom edge, turned by a quarter: for k = 3 the line
                // starts at 160 and ends at 220.
                const int yp = Cy(plus0 + 20 * k), ypEnd = Cy(plus0 + 40 * k);
                Line(Right(from), yp, Right(-120), ypEnd);
                Text(&m_scaleFont, kBlack, m_w - D(180), ypEnd - D(20), Signed(J("＋"), k));
                const int ym = Cy(minus0 - 20 * k), ymEnd = Cy(minus0 - 40 * k);
                Line(Right(from), ym, Right(-120), ymEnd);
                Text(&m_scaleFont, kBlack, m_w - D(180), ymEnd - D(20), Signed(J("－"), k));
            }
        }
    }
    static CString Signed(const CString& sign, int k)
    {
        CString s;
        s.Format("%d", k);
        return sign + s;
    }

    static CString VernierText(int k)
    {
        if (k == 0)
            return J(" ＋基準線");
        if (k == 10)
            return J(" －基準線");
        CString s;
        s.Format("+0.%d  -0.%d", k, 10 - k);
        return s;
    }

    void Verniers()
    {
        // The bends of the lines, 0.1 mm from the edge: upright part, slanted part, end.
        int bend1 = 90, bend2 = 140;
        if (m_in.paperIndex == 21) {
            bend2 = 125;
        } else if (m_in.paperIndex == 31) {
            bend1 = 60;
            bend2 = 95;
        }
        // Must equal the shift in MainScales, or the vernier would no longer start at the scale's
        // zero lines.
        const int shift = m_in.paperIndex == 31 ? 40 : 0;
        for (int k = 0; k <= 10; ++k) {
            Pen(k % 2 == 0 ? kDarkRed : kBlue);
            const int end = bend2 + ((k == 0 || k == 10) ? 35 : 20);
            const int slant = 20 * (k - 5);
            if (Shows(1)) {
                const int x = -100 + 22 * k + shift;
                const POINT pts[4] = {{Cx(x), Top(-60)}, {Cx(x), Top(bend1)}, {Cx(x + slant), Top(bend2)},
                                      {Cx(x + slant), Top(end)}};
                m_dc->Polyline(pts, 4);
                Text(&m_scaleFontTurned, kBlack, Cx(x + slant + 20), D(bend2 + 30), VernierText(k));
            }
            if (Shows(2)) {
                // Plus runs downwards here as on the right-hand scale, so y falls from 100 to -120
                // as k grows, and the slant is subtracted.
                const int y = 100 - 22 * k;
                const POINT pts[4] = {{Left(-60), Cy(y)}, {Left(bend1), Cy(y)}, {Left(bend2), Cy(y - slant)},
                                      {Left(end), Cy(y - slant)}};
                m_dc->Polyline(pts, 4);
                Text(&m_scaleFont, kBlack, D(bend2 + 30), Cy(y - slant - 20), VernierText(k));
            }
        }
        Pen(kBlack);
    }

    void CutLine()
    {
        Pen(kGreen);
        const CString cut = J("切取線");
        if (m_cls != 3) {
            const int a = m_h / 50, c = m_w / 50;
            // The cut line rises from 6 mm below the bottom edge, 2 percent in from the left, to 6
            // mm beyond the right edge, 2 percent below the top. ex and ey are its extents.
            const int ex = m_w + D(60) - c, ey = m_h + D(60) - a;
            const double r = ex > 0 ? double(ey) / ex : 1.0;
            const int mx = m_left + c + ex / 2, my = m_top + a + ey / 2;
            // Leaves 7 mm free horizontally on either side of the middle for the word; gapY keeps
            // the loose ends on the diagonal.
            const int gap = D(70), gapY = int(gap * r);
            Line(m_left + c + ex, m_top + a, mx + gap, my - gapY);
            Line(mx - gap, my + gapY, m_left + c, m_top + a + ey);
            const int t = D(m_in.paperIndex == 20 ? 30 : 50);
            // The inverse slope makes the short ticks at one and three quarters of the line
            // perpendicular to it.
            const double slope = ey > 0 ? double(ex) / ey : 1.0;
            for (int q : {1, 3}) {
                const int px = m_left + c + ex - ex * q / 4, py = m_top + a + ey * q / 4;
                Line(px - t, py - int(t * slope), px + t, py + int(t * slope));
            }
            // The factor is 1800 / pi, turning radians into the tenths of a degree that CreateFont
            // expects. With r = 1 the text is tilted by 450, along the line.
            CFont font = MakeFont(MulDivRound(15, m_in.scale, 1000), int(std::atan(r) * 572.9577951308232));
            Text(&font, kGreen, mx - D(45), my + int(D(30) * r), cut);
            // Takes the local font out of the device context before it is destroyed at the end of
            // this block.
            m_dc->SelectObject(&m_labelFont);
        } else if (m_in.page == 1) {
            const int y = Cy(-20);
            Line(Left(-30), y, Left(50), y);
            Line(Left(150), y, Right(30), y);
            Text(&m_labelFont, kGreen, D(60), Cy(-35), cut);
        } else {
            const int x = m_left + int(std::lround(m_w * 0.67));
            Line(x, Top(-30), x, Cy(-50));
            Line(x, Cy(50), x, Bottom(30));
            const char* const parts[3] = {"切", "取", "線"};
            const int ys[3] = {-40, -10, 20};
            // The label font is upright, so the word is set downwards one character at a time, 3
            // mm apart, inside the 10 mm gap of the line.
            for (int i = 0; i < 3; ++i)
                Text(&m_labelFont, kGreen, X({'p', 65}), Cy(ys[i]), J(parts[i]));
        }
        Pen(kBlack);
    }

    void RecordData()
    {
        auto put = [&](int x, int y, const CString& s) { Text(&m_labelFont, kGreen, x, y, s); };
        const SheetPage& in = m_in;
        if (m_cls == 1) {
            const CString lines[5] = {J("登録日時：　　") + in.date, J("プリンター：　") + in.printer,
                                      J("補正用紙名：　") + in.paperName, J("印刷品質：　　") + in.quality,
                                      J("はみ出し量：　") + in.overflow};
            // Writes the same five lines twice, near the top and near the bottom, at a pitch of 6
            // mm. The lower block starts 60 mm above the bottom edge, and its last line stands 36
            // mm above it.
            for (int i = 0; i < 5; ++i) {
                put(m_w / 4, D(600 + 60 * i), lines[i]);
                put(m_w / 3, m_h - D(600 - 60 * i), lines[i]);
            }
        } else if (m_cls == 2) {
            put(D(400), D(450), in.date);
            put(D(400), D(500), J("[印刷品質]"));
            put(D(430), D(535), in.quality);
            put(D(400), D(580), J("[はみ出し量]"));
            put(D(430), D(615), in.overflow);
            put(D(400), D(1090), in.date);
            put(D(400), D(1150), in.printer);
            put(D(400), D(1200), J("[補正用紙名]"));
            put(D(430), D(1235), in.paperName);
        } else if (in.page == 1) {
            // The date goes on both sides of the cut line, which CutLine draws at Cy(-20), so each
            // piece keeps it after cutting.
            put(m_w - D(250), Cy(-70), in.date);
            put(m_w - D(250), Cy(5), in.date);
            if (in.paperIndex == 21) {
                put(D(50), Cy(150), J("プリンター：　") + in.printer);
                put(D(50), Cy(190), J("補正用紙名：　") + in.paperName);
                put(D(50), Cy(230), J("印刷品質：　　") + in.quality);
                put(D(50), Cy(270), J("はみ出し量：　") + in.overflow);
            } else {
                put(D(150), Cy(60), J("[印刷品質]"));
                put(D(170), Cy(90), in.quality);
                put(D(150), Cy(130), J("[はみ出し量]"));
                put(D(170), Cy(160), in.overflow);
            }
        } else {
            put(D(50), D(40), in.date);
            // Just right of the upright cut line at 67 percent of the width, giving the second
            // piece its own date.
            const int x = int(std::lround(m_w * 0.67)) + D(20);
            // Relies on the layout FormatStamp builds: eight characters of date, a blank at index
            // 8, then the time.
            put(x, D(40), in.date.Left(8));
            put(x, D(70), in.date.Mid(9));
            // Index 31 has its printer and paper name here because its first page shows only
            // quality and overflow; index 21 already has all four there.
            if (in.paperIndex == 31) {
                put(D(50), m_h - D(90), in.printer);
                put(D(50), m_h - D(55), J("[補正用紙名]"));
                put(D(80), m_h - D(25), in.paperName);
            }
        }
    }

    CDC* m_dc;
    // A reference, not a copy: the caller's SheetPage must stay alive and unchanged while the
    // painter draws.
    const SheetPage& m_in;
    int m_cls;
    int m_w, m_h;
    // The sheet's edges as printed, used for what crosses them; Cx(), Cy(), X() and Y() do not
    // include them.
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    CFont m_scaleFont, m_scaleFontTurned, m_labelFont, m_labelFontTurned;
    CPen m_pens[5];
    CPen* m_oldPen = nullptr;
    CFont* m_oldFont = nullptr;
    int m_oldBk = 0;
    COLORREF m_oldText = 0;
};

} // namespace

// The class selects mark positions, label table, scale range, cut line and data layout. An index
// not listed falls into class 1, so a new small paper has to be entered here.
int PaperClassOf(int nPaperIndex)
{
    if (nPaperIndex == 21 || nPaperIndex == 31)
        return 3;
    if (nPaperIndex == 20 || nPaperIndex == 22 || nPaperIndex == 23)
        return 2;
    return 1;
}

int PageCountOf(int nPaperIndex) { return PaperClassOf(nPaperIndex) == 3 ? 2 : 1; }

CString FormatStamp(const CString& strDate, const CString& strTime)
{
    const CString d = strDate, t = strTime;
    // Cuts by position without checking: "abcdef" and "uvwxyz" give "ab/cd/ef uv:wx:yz". Both
    // arguments should hold six characters, since RecordData splits the result at fixed places.
    return d.Mid(0, 2) + "/" + d.Mid(2, 2) + "/" + d.Mid(4, 2) + " " + t.Mid(0, 2) + ":" + t.Mid(2, 2) + ":" +
           t.Mid(4, 2);
}

void Draw(CDC* pDC, const SheetPage& in)
{
    if (!pDC || in.width <= 0 || in.height <= 0)
        return;
    // The temporary lives until the end of this statement, so the device context is restored as
    // soon as drawing ends.
    Painter(pDC, in).DrawAll();
}

} // namespace measuresheet
