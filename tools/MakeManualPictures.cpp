// Makes the pictures of the manuals from the program as built: it opens the main window with a
// sample document on the offscreen platform, runs the commands whose windows the manuals
// explain, grabs each window (QWidget::grab) and closes it again.
//
//   make_manual_pictures SAMPLE_FOLDER OUTPUT_FOLDER
//
// SAMPLE_FOLDER holds the sample documents (the 「サンプルデータ」 folder); the pictures are
// written into OUTPUT_FOLDER as PNG files.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "pages/Sheet.h"
#include "panel/InputView.h"
#include "panel/dialogs/Suuti.h"
#include "platform/core/System.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/FontSubstitution.h"
#include "platform/gui/PrinterBackend.h"
#include "print/MeasureSheet.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QString g_out;
int g_failures = 0;

void Save(QWidget* w, const QString& name)
{
    const QString path = g_out + "/" + name;
    if (!w || !w->grab().save(path, "PNG")) {
        std::fprintf(stderr, "make_manual_pictures: %s not written\n", qPrintable(name));
        ++g_failures;
    }
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Runs open() and grabs the first modal window that it shows as name; the window is then
// closed, by its OK button when bAccept (so the program goes on as after OK), else by Cancel.
// Any further modal window (a message) is closed too.
void GrabModal(const QString& name, const std::function<void()>& open, bool bAccept = false)
{
    bool grabbed = false;
    QTimer timer;
    timer.setInterval(20);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!grabbed) {
            Settle();
            Save(modal, name);
            grabbed = true;
            if (bAccept)
                if (auto* dlg = qobject_cast<QDialog*>(modal)) {
                    dlg->accept();
                    return;
                }
        }
        if (auto* dlg = qobject_cast<QDialog*>(modal))
            dlg->reject();
        else
            modal->close();
    });
    timer.start();
    open();
    timer.stop();
    Settle();
    if (!grabbed) {
        std::fprintf(stderr, "make_manual_pictures: %s did not open\n", qPrintable(name));
        ++g_failures;
    }
}

void Run(CDravinelApp& app, unsigned id)
{
    app.m_router.UpdateAction(id);
    app.m_router.Action(id)->trigger();
}

// ---- The measurement sheet of a borderless registration, as the printer gets it ----

// A region of an A4 sheet printed at nDpi, from (x mm, y mm) of the printed image, nW x nH mm:
// the program's own sheet drawing, with the printer's scale for that resolution.
QImage SheetRegion(int nDpi, double x, double y, double w, double h, QColor background)
{
    const auto dots = [nDpi](double mm) { return int(std::lround(mm * nDpi / 25.4)); };
    QImage image(dots(w), dots(h), QImage::Format_RGB32);
    image.fill(background);
    measuresheet::SheetPage page;
    page.paperIndex = 4;   // Ａ４
    page.width = dots(210);
    page.height = dots(297);
    page.scale = int(std::lround(10000.0 * nDpi / 960));   // device units per 1000 screen pixels
    page.screenDpi = 96;
    page.date = measuresheet::FormatStamp("250401", "103000");
    page.printer = J("プリンタ");
    page.paperName = J("光沢写真用紙");
    page.quality = J("きれい");
    page.overflow = J("標準");
    {
        // The paper white, the overflow around it in the background colour.
        QPainter white(&image);
        white.fillRect(QRect(-dots(x), -dots(y), page.width, page.height), Qt::white);
    }
    {
        CDC dc(&image);
        dc.SetViewportOrg(-dots(x), -dots(y));
        measuresheet::Draw(&dc, page);
    }
    return image;
}

// The whole sheet with the 12 mm it prints past each edge, on grey.
void SaveMeasureSheet()
{
    const QImage sheet = SheetRegion(100, -12, -12, 234, 321, QColor(200, 200, 200));
    if (!sheet.save(g_out + "/measure_sheet.png", "PNG")) {
        std::fprintf(stderr, "make_manual_pictures: measure_sheet.png not written\n");
        ++g_failures;
    }
}

// The two pieces laid edge to edge for the vertical position ②: above, the bottom edge of the
// sheet with its main scale; below, the top edge with the vernier, 1.3 mm of the sheet cut off
// above it (the paper's top edge lies 1.3 mm into the image), slid 2.6 mm to the left so that the
// diagonal ②-Ｂ meets the reference line ②-Ａ. The scale then reads ＋1.3.
void SaveMeasureReading()
{
    const int dpi = 300;
    const double left = 105 - 70, width = 140;
    const QImage bottom = SheetRegion(dpi, left, 297 - 26, width, 26, Qt::white);
    const QImage top = SheetRegion(dpi, left + 2.6, 1.3, width, 56, Qt::white);
    QImage joined(bottom.width(), bottom.height() + top.height(), QImage::Format_RGB32);
    QPainter p(&joined);
    p.drawImage(0, 0, bottom);
    p.drawImage(0, bottom.height(), top);
    p.setPen(QPen(QColor(120, 120, 120), 2));
    p.drawLine(0, bottom.height(), joined.width(), bottom.height());
    p.end();
    if (!joined.save(g_out + "/measure_reading.png", "PNG")) {
        std::fprintf(stderr, "make_manual_pictures: measure_reading.png not written\n");
        ++g_failures;
    }
}

FakePrinterBackend::Printer SamplePrinter()
{
    FakePrinterBackend::Printer p{J("プリンタ"), FakePrinterBackend::StandardPapers(), 50, 600};
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_manual_pictures SAMPLE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    // The user's settings stay untouched: a home of our own for the run.
    QTemporaryDir home(QDir::tempPath() + "/lupoka-pictures-XXXXXX");
    const QByteArray h = home.path().toLocal8Bit();
    setenv("HOME", h.constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    QDir(home.path()).mkpath("Documents");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    sys::UseUtf8Locale();
    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName("Kestoravi");
    QApplication::setApplicationName("Dravinel");
    QFont ui;
    ui.setFamilies(SubstituteFace(QStringLiteral("MS UI Gothic")));
    ui.setPointSize(9);
    QApplication::setFont(ui);

    const QString samples = QString::fromLocal8Bit(argv[1]);
    g_out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(g_out);
    SaveMeasureSheet();
    SaveMeasureReading();
    SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{SamplePrinter()}));

    {
        CDravinelApp app(FALSE);
        // Messages go to standard error and take their default answer.
        if (!app.InitInstance({}))
            return 1;
        CMainFrame* frame = app.m_pMainWnd;
        CInputView* pane = frame->m_pInputView;
        CDravinelView* view = frame->m_pPageView;
        frame->resize(1100, 760);
        frame->show();
        Settle();
        // The start: an empty page and the start guide.
        Save(frame, "main_start.png");
        Save(pane, "pane_start.png");

        // The sample card sheet with its merge data.
        bool lossless = false;
        const CString sample = FromQString(samples + "/" + QString::fromUtf8("差込カード.zlw"), &lossless);
        if (view->OpenDocument(sample) != 0) {
            std::fprintf(stderr, "make_manual_pictures: the sample document did not open\n");
            return 1;
        }
        Settle();
        Save(frame, "main_window.png");

        // A frame selected: the three property pages.
        CDravinelDoc& doc = app.m_doc;
        int text = -1;
        for (int i = 0; i < doc.m_paFrames.GetSize(); ++i)
            if (doc.GetFrameKind(i) == 1) {
                text = i;
                break;
            }
        if (text >= 0) {
            pane->m_iMode = 0;
            doc.m_iCurFrame = text;
            doc.LoadFrameToBuffer(text);
            view->RefreshPropertyPage();
            view->update();
            Settle();
            for (int page = 0; page < 3; ++page) {
                pane->m_pSheet->setCurrentIndex(page);
                Settle();
                Save(pane, QString("pane_page%1.png").arg(page + 1));
            }
            pane->m_pSheet->setCurrentIndex(0);
            Save(frame, "main_selected.png");
        }

        // Making a frame: the text-entry dialog, then the pane's guide for the drag.
        doc.m_iCurFrame = -1;
        Settle();
        GrabModal("dlg_new_frame.png", [&] { pane->OnBnClickedCreateFrame(); }, true);
        Settle();
        Save(pane, "pane_create.png");
        if (pane->m_iMode == 2)
            pane->OnBnClickedCreateFrame();   // the button reads キャンセル now
        Settle();

        GrabModal("dlg_paper.png", [&] { Run(app, 33038); });
        GrabModal("dlg_print.png", [&] { Run(app, 57607); });
        GrabModal("dlg_poster.png", [&] { Run(app, 32896); });
        GrabModal("dlg_options.png", [&] { Run(app, 33040); });
        GrabModal("dlg_split_lines.png", [&] { Run(app, 33022); });
        // The choices of a new borderless registration.
        GrabModal("dlg_cutfree_names.png", [&] {
            CString names, paper;
            view->RunCutFreeSettei(32, &names, &paper);
        });
        // The four values read off the measurement sheet.
        GrabModal("dlg_cutfree_values.png", [&] { view->EnterCutFreeValues(31); }, true);

        // The merge setup screen of the input pane.
        Run(app, 32886);
        Settle();
        Save(pane, "pane_merge.png");
        Save(frame, "main_merge.png");
        Run(app, 32894);
        Settle();

        // The numeric keypad.
        {
            KeypadContext context;
            context.pParent = frame;
            CSuuti keypad(context);
            keypad.m_strCaption = J("差込項目数");
            keypad.m_strValue = J("3");
            keypad.m_nMin = 1;
            keypad.m_nMax = 100;
            GrabModal("dlg_keypad.png", [&] { keypad.DoModal(); });
        }
        app.m_doc.m_bMergeDirty = 0;
        frame->close();
    }
    return g_failures ? 1 : 0;
}
