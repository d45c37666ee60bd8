// Printing as a user does, for the tests of printed pages: clicks delivered to the window at a
// control's place, and a print through the print dialog's OK on the spooler's PDF queue, read
// back page by page.
#pragma once

#include "resources/CommandIds.h"
#include "support/PdfReadBack.h"
#include "support/SpoolerQueue.h"
#include "view/MainWindowFixture.h"
#include "support/UserInput.h"
#include "support/UserCommands.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

namespace dialogprint {

// A click where a user's click lands: at the control's centre, delivered to its window, which
// must show the control there, enabled and uncovered.
inline void UserClick(QWidget* control)
{
    ASSERT_TRUE(user::Click(control));
}

inline QWidget* ById(QWidget* dlg, int id)
{
    for (QWidget* w : dlg->findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id)
            return w;
    return nullptr;
}

using Pages = std::vector<QImage>;

struct Printed {
    QString pdf;   // empty where the queue or poppler is missing
    Pages pages;   // every page at the given resolution, without antialiasing
};

// The print command of the main window, its dialog answered with OK on the current printer.
inline void PrintWithDialogOk(CDravinelApp& app)
{
    user::WhenModal([](QWidget* modal) {
        auto* dlg = qobject_cast<QDialog*>(modal);
        ASSERT_TRUE(dlg) << "no print dialog";
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("印刷"));
        UserClick(ById(dlg, 1));
    }, 30000);
    EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_PRINT)));
    QApplication::processEvents();
}

// The print command of the main window, answered with OK on the current printer (the queue),
// then the PDF of the job. The session keeps the job's files until it goes.
inline Printed PrintThroughDialog(CDravinelApp& app, spooler::QueueSession& run, const QTemporaryDir& pictures,
                                  int nDpi)
{
    Printed out;
    if (!run.Ready())
        return out;
    app.m_pMainWnd->m_pPageView->m_strDocName = FromQString(run.title);
    PrintWithDialogOk(app);
    run.RestorePrinter();
    out.pdf = run.WaitForOnePdf();
    if (out.pdf.isEmpty())
        return out;
    const int n = pdfreadback::PdfPages(out.pdf);
    for (int p = 1; p <= n; ++p)
        out.pages.push_back(pdfreadback::PdfPageImage(pictures, out.pdf, p, nDpi,
                                                      run.title + QStringLiteral("-%1").arg(p), false)
                                .convertToFormat(QImage::Format_RGB32));
    return out;
}

inline bool White(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }

// Pixels that are not paper white inside r (all of the picture when r is null).
inline int Inked(const QImage& img, QRect r = QRect())
{
    if (r.isNull())
        r = img.rect();
    r &= img.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += White(img.pixel(x, y)) ? 0 : 1;
    return n;
}

} // namespace dialogprint
