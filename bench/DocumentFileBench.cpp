// Saving and opening a layout document of 1,000 text frames and a 5 MB work image (target:
// under 100 ms each way). Runs with HOME in a temporary folder.
#include "BenchHome.h"
#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "platform/core/FileDialogs.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

class SilentPrompt : public IPrompt {
public:
    int Show(const CString&, UINT nType, const CString&) override { return DefaultAnswer(nType); }
};

struct Fixture {
    Fixture()
    {
        SetPrompt(&prompt);
        doc.SetView(&view);
        doc.m_nFrameLimit = 5000;
        view.InitWorkFolder();
        view.m_strDocFolder = GetFolderPath(1);
        view.m_strDocName = "bench";
        for (int i = 0; i < 1000; ++i) {
            auto* t = new CHText;
            t->m_rcFrame = RECT{10 * i, 20 * i, 10 * i + 3000, 20 * i + 800};
            t->m_strText = J("ベンチマークの文章です\r\n二行目の文章 line two");
            t->m_strFontName = i % 2 ? J("ＭＳ 明朝") : J("ＭＳ ゴシック");
            t->m_strFontSpec = "100@0@400@0";
            t->m_strMargins = "00010000100001000010";
            t->m_iMergeCode = i % 7;
            doc.m_paFrames.Add(t);
        }
        auto* img = new CHImage;
        img->m_rcFrame = RECT{0, 0, 5000, 5000};
        img->m_strImagePath = "large.jpg";
        img->m_iImageCode = 1;
        doc.m_paFrames.Add(img);
        QFile f(ToQString(view.m_strWorkPrefix + "large.jpg"));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(5 * 1024 * 1024, '\x5a'));
        f.close();
        doc.m_saWorkImages.Add("large.jpg");
    }
    ~Fixture()
    {
        view.CleanupWorkFiles();
        doc.SetView(nullptr);
        SetPrompt(nullptr);
    }
    SilentPrompt prompt;
    CDravinelViewState view;
    CDravinelDoc doc;
};

// Made on first use and destroyed in main, while the settings and the temporary HOME it works
// in still exist (a function-local static would outlive them).
std::unique_ptr<Fixture> g_fixture;

Fixture& Get()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_SaveDocument(benchmark::State& state)
{
    Fixture& f = Get();
    for (auto _ : state) {
        if (!f.view.SaveDocument(FALSE))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State& state)
{
    Fixture& f = Get();
    const CString path = GetFolderPath(1) + "bench.zlw";
    if (!FileExists(path))
        f.view.SaveDocument(FALSE);
    // A second window opens it, so the first keeps its frames for the save benchmark.
    CDravinelViewState view;
    CDravinelDoc doc;
    doc.SetView(&view);
    doc.m_nFrameLimit = 5000;
    view.InitWorkFolder();
    view.m_strWorkPrefix += "open";
    for (auto _ : state) {
        if (view.OpenDocument(path) != 0)
            state.SkipWithError("open failed");
    }
    view.CleanupWorkFiles();
    doc.SetView(nullptr);
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchhome::TemporaryHome home;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_fixture.reset();
    benchmark::Shutdown();
    return 0;
}
