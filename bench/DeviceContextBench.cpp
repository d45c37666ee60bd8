// The device context under a dense page's load: an A4 picture at 100 % on a 96-dpi screen with
// 200 text frames drawn character by character (a font made per frame, as the page drawing
// does), each with a fill, an outline and an underline, and 10 turned images.
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/ImageLoader.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

const char* const kTexts[] = {"株式会社ラポカ印刷", "営業部　第二課", "ＴＥＬ ０３－１２３４－５６７８",
                              "東京都千代田区丸の内一丁目", "Design & Print 2026", "（見本）ご案内"};

// With bText false the fonts are still made and selected, but no character is drawn or measured.
void DrawDensePage(CDC& dc, const CImage& logo, bool bText = true)
{
    // 794 by 1123 pixels is A4 at 96 dpi; filling it all makes every pass start from the same
    // white page.
    dc.FillSolidRect(0, 0, 794, 1123, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < 200; ++i) {
        // Four columns and fifty rows: the last frame, i = 199, starts at x = 590, y = 1049 and
        // ends at 770, 1068, inside the page.
        const int x = 20 + (i % 4) * 190;
        const int y = 20 + (i / 4) * 21;
        CBrush fill(RGB(240, 240, 200));
        CPen line(PS_SOLID, 1, RGB(0, 0, 128));
        CBrush* oldBrush = dc.SelectObject(&fill);
        CPen* oldPen = dc.SelectObject(&line);
        const POINT quad[4] = {{x, y}, {x + 180, y}, {x + 180, y + 19}, {x, y + 19}};
        dc.Polygon(quad, 4);

        LOGFONT lf;
        lf.lfHeight = 16;
        lf.lfWidth = 7 + i % 3;
        lf.lfEscapement = (i % 10 == 0) ? 2700 : 0;
        lf.lfWeight = (i % 7 == 0) ? FW_BOLD : FW_NORMAL;
        SetFaceName(&lf, i % 2 ? J("@ＭＳ 明朝") : J("ＭＳ ゴシック"));
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* oldFont = dc.SelectObject(&font);
        dc.SetTextColor(RGB(0, 0, 0));
        const CString text = J(kTexts[i % 6]);
        int q = 0;
        for (int pos = 0; bText && pos < text.GetLength();) {
            // The text is walked as Shift-JIS bytes: a lead byte of 0x81-0x9F or from 0xE0 up
            // takes the next byte with it, while ASCII and half-width katakana stand alone. The
            // uchar cast matters because a signed char would never reach 0x81.
            const int n = (uchar(text[pos]) >= 0x81 && uchar(text[pos]) <= 0x9F) || uchar(text[pos]) >= 0xE0 ? 2 : 1;
            const CString ch = text.Mid(pos, n);
            dc.TextOut(x + 2 + q, y + 1, ch);
            // q sums the advances, so it places the next character and finally gives the underline
            // its length; without text it stays 0.
            q += dc.GetCharAdvance(ch);
            pos += n;
        }
        CPen under(PS_SOLID, 1, RGB(200, 0, 0));
        // The returned pen is dropped because oldPen already holds the one to restore.
        dc.SelectObject(&under);
        dc.MoveTo(x + 2, y + 18);
        dc.LineTo(x + 2 + q, y + 18);
        // The old objects go back before the font, pens and brush selected here are destroyed at
        // the end of the pass.
        dc.SelectObject(oldFont);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    for (int i = 0; i < 10; ++i) {
        const double a = i * 0.3;
        const int cx = 80 + i * 70, cy = 1060;
        // A corner and the ends of two perpendicular edges, 50 and 40 pixels long. For i = 5 the
        // angle is 1.5 radians, giving (430,1060), (434,1010) and (470,1063).
        const POINT pts[3] = {{cx, cy},
                              {cx + int(std::lround(50 * std::cos(a))), cy - int(std::lround(50 * std::sin(a)))},
                              {cx + int(std::lround(40 * std::sin(a))), cy + int(std::lround(40 * std::cos(a)))}};
        dc.DrawImage(logo, pts);
    }
}

void BM_DensePageIntoImage(benchmark::State& state)
{
    QImage picture(794, 1123, QImage::Format_RGB32);
    QImage logoPixels(120, 90, QImage::Format_RGB32);
    logoPixels.fill(QColor(30, 90, 200));
    CImage logo;
    logo.Attach(logoPixels);
    for (auto _ : state) {
        // Made inside the loop, so setting up and closing the context is timed too.
        CDC dc(&picture);
        DrawDensePage(dc, logo);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DensePageIntoImage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same page without its characters: what the shapes and images cost.
void BM_DensePageWithoutText(benchmark::State& state)
{
    QImage picture(794, 1123, QImage::Format_RGB32);
    QImage logoPixels(120, 90, QImage::Format_RGB32);
    logoPixels.fill(QColor(30, 90, 200));
    CImage logo;
    logo.Attach(logoPixels);
    for (auto _ : state) {
        CDC dc(&picture);
        // The difference from the full page is the character loop and the underline's length, not
        // font creation.
        DrawDensePage(dc, logo, false);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DensePageWithoutText)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application is constructed, since Qt picks its platform then; this replaces
    // any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
