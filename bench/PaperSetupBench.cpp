// Opening the paper setup dialog on a real main window while a printer of the print system is the
// application's printer (target under 300 ms): the dialog is built, filled from the document and
// shown, then closed. The test queue of the spooler stands for the printer; without it the
// benchmark reports an error.
#include "BenchHome.h"
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "paper/dialogs/Kakudo.h"
#include "platform/gui/QtPrinterBackend.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_OpenPaperSetupWithCupsPrinter(benchmark::State& state)
{
    auto backend = std::make_unique<QtPrinterBackend>();
    if (!backend->SelectPrinter("lupoka-pdf")) {
        state.SkipWithError("the spooler's test queue lupoka-pdf is not set up");
        return;
    }
    auto previous = SetPrinterBackend(std::move(backend));
    {
        CDravinelApp app(FALSE);
        if (!app.InitInstance({})) {
            state.SkipWithError("no main window");
            SetPrinterBackend(std::move(previous));
            return;
        }
        CMainFrame* frame = app.m_pMainWnd;
        CDravinelView* view = frame->m_pPageView;
        view->m_strPrinterChoice = "8lupoka-pdf";
        view->ApplyDocumentPrinter();
        for (auto _ : state) {
            CKakudo dlg(view->MakeDialogContext(), frame);
            dlg.OnInitDialog();
            dlg.show();
            QApplication::processEvents();
            dlg.hide();
        }
        app.m_doc.m_bMergeDirty = 0;
        frame->close();
    }
    SetPrinterBackend(std::move(previous));
}
BENCHMARK(BM_OpenPaperSetupWithCupsPrinter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchhome::RunWithWindows(argc, argv);
}
