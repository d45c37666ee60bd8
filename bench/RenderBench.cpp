// Drawing a dense page into a picture at 100 %, and merge printing a 10-up card sheet to PDF
// for 1,000 and 5,000 records (pages per second and the process's peak memory).
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString LogoPath()
{
    const QString path = Folder().filePath(QStringLiteral("logo.png"));
    if (!QFile::exists(path)) {
        QImage logo(64, 64, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        for (int i = 0; i < 64; ++i)
            logo.setPixel(i, i, qRgb(255, 255, 0));
        logo.save(path);
    }
    return path;
}

CHText* AddText(CDravinelDoc& doc, RECT rc, const char* utf8)
{
    auto* f = new CHText;
    f->m_rcFrame = rc;
    f->m_strText = J(utf8);
    f->m_strFontName = J("ＭＳ 明朝");
    doc.m_paFrames.Add(f);
    return f;
}

void AddImage(CDravinelDoc& doc, RECT rc)
{
    auto* f = new CHImage;
    f->m_rcFrame = rc;
    f->m_strImagePath = FromQString(LogoPath());
    f->m_iLineCode = 1021;   // border 2 pixels
    doc.m_paFrames.Add(f);
}

void SetA4(CDravinelDoc& doc)
{
    doc.m_iPaperCode = 9;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iOrientation = 1;
    doc.m_iScale = 1000;
    doc.m_iScalePreset = 14;
    doc.m_bNoLayoutRange = 1;
}

long PeakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_DenseA4Page(benchmark::State& state)
{
    CDravinelDoc doc;
    CDravinelView view(&doc);
    view.m_iScreenDpi = 96;
    view.resize(800, 1130);
    SetA4(doc);
    const char* texts[] = {"見出しの文字", "ABC 123", "縦書きの本文\r\nです", "住所　東京都", "ｶﾀｶﾅとかな"};
    for (int i = 0; i < 200; ++i) {
        const int x = (i % 10) * 780, y = (i / 10) * 550;
        CHText* f = AddText(doc, RECT{x + 20, y + 20, x + 760, y + 520}, texts[i % 5]);
        f->m_iTextLayout = i % 3 == 0 ? 2 : 10;
        f->m_bUnderline = i % 2;
        f->m_iUnderlineCode = 2001;
        f->m_bBack = i % 4 == 0;
        f->m_crBack = RGB(255, 240, 200);
        f->m_bBox = i % 5 == 0;
        f->m_iBoxCode = 1001;
        f->m_bLine = i % 3 == 1;
        f->m_iLineCode = 1;
        f->m_bStrikeout = i % 7 == 0;
        f->m_iStrikeoutCode = 1;
    }
    for (int i = 0; i < 10; ++i)
        AddImage(doc, RECT{i * 780 + 40, 10000, i * 780 + 700, 10600});
    QImage picture(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        view.RenderWindowPicture(&picture, 0, 0);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_DenseA4Page)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MergePrintCards(benchmark::State& state)
{
    const int records = int(state.range(0));
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>());
    CDravinelDoc doc;
    CDravinelView view(&doc);
    view.m_iScreenDpi = 96;
    SetA4(doc);
    doc.m_iPaperCode = 1001;
    view.m_nCardCols = 2;
    view.m_nCardRows = 5;
    view.m_iCardWidth = 2150;    // 91 x 55 mm
    view.m_iCardLength = 1299;
    view.m_iCardLeft = 260;
    view.m_iCardTop = 250;
    view.m_iCardRight = 260;
    view.m_iCardBottom = 250;
    AddText(doc, RECT{100, 100, 3000, 500}, "氏名")->m_iMergeCode = 11;
    AddText(doc, RECT{100, 600, 3000, 900}, "会社")->m_iMergeCode = 21;
    AddText(doc, RECT{100, 1000, 3000, 1300}, "住所")->m_iMergeCode = 31;
    AddImage(doc, RECT{2800, 1400, 3300, 1900});
    for (int r = 1; r <= records; ++r) {
        doc.m_saMergeCells.Add(J("山田　太郎") + CString(std::to_string(r).c_str()));
        doc.m_saMergeCells.Add(J("株式会社サンプル"));
        doc.m_saMergeCells.Add(J("東京都千代田区１－２－３"));
    }
    const QString pdf = Folder().filePath(QStringLiteral("merge.pdf"));
    long pages = 0;
    for (auto _ : state) {
        view.m_bMergeLoaded = 1;
        view.m_nMergeItems = 3;
        view.m_nMergeRecord = 1;
        view.m_nMergeLastRecord = 0;
        if (!view.PrintDocument(pdf))
            state.SkipWithError("print failed");
        pages += (records + 9) / 10;
    }
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = double(PeakRssKb()) / 1024;
    SetPrinterBackend(std::move(previous));
}
BENCHMARK(BM_MergePrintCards)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
