// The table paste dialog on a large spreadsheet paste: 50,000 rows of 10 cells from the
// clipboard, parsed, shown in the table and the dialog drawn (target under 300 ms). Runs with a
// real main window and HOME in a temporary folder.
#include "BenchHome.h"
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "merge/dialogs/LupoSasiDlg.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_OpenTablePasteDialog50000Rows(benchmark::State& state)
{
    CDravinelApp app{FALSE};
    if (!app.InitInstance({})) {
        state.SkipWithError("no main window");
        return;
    }
    QString text;
    for (int r = 0; r < 50000; ++r) {
        for (int c = 0; c < 10; ++c)
            text += QString::fromUtf8(c ? "\t山田%1" : "氏名%1").arg(r);
        text += "\r\n";
    }
    QApplication::clipboard()->setText(text);
    for (auto _ : state) {
        CLupoSasiDlg dlg(app.m_pMainWnd->m_pPageView, app.m_pMainWnd);
        dlg.show();
        dlg.OnBnClickedPaste();
        dlg.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dlg.m_saCells.GetSize());
    }
    app.m_pMainWnd->close();
}
BENCHMARK(BM_OpenTablePasteDialog50000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchhome::RunWithWindows(argc, argv);
}
