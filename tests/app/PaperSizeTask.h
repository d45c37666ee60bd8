// The paper setup's size dialogs answered as a user does, through the keypad, and the page then
// printed through the print dialog's OK: the fixture and the read-back helpers the tests of sheet
// sizes share.
#pragma once

#include "DialogPrint.h"

#include "document/DravinelDoc.h"
#include "paper/dialogs/Saizu.h"
#include "support/A4Paper.h"
#include "support/ScriptedNumberPad.h"

#include <QRegularExpression>

#include <memory>

namespace papersize {

using namespace dialogprint;

inline bool IsSizeDialog(QWidget* w) { return qobject_cast<CSaizu*>(w) != nullptr; }

// Page width and height of the one page of a PDF in points, as the page is seen (turned by its
// rotation).
inline QSizeF PdfPagePoints(const QString& pdf)
{
    const QString size = pdfreadback::PdfInfoField(pdf, QStringLiteral("Page size"));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts")).match(size);
    if (!m.hasMatch())
        return QSizeF();
    QSizeF points(m.captured(1).toDouble(), m.captured(2).toDouble());
    if (pdfreadback::PdfInfoField(pdf, QStringLiteral("Page rot")).toInt() % 180 != 0)
        points.transpose();
    return points;
}

// The box of everything inked on a page image, in pixels.
inline QRect InkBox(const QImage& page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!White(page.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The main window shown, with a keypad that answers the size dialogs' value lines.
class PaperSizeFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        keypad = std::make_unique<ScriptedNumberPad>(view->m_piKeypadStep);
    }

    // One line of text on the page, much wider than high: the way it lies on a printed sheet
    // tells the way the page lies on it.
    void PlaceLine(const RECT& rc, const char* text)
    {
        AddText(rc, text);
        QApplication::processEvents();
        prompt.Clear();
    }

    // A new document's paper: Ａ４, portrait, with the usual margins.
    void StartOnA4()
    {
        CDravinelDoc& d = doc();
        SetA4Portrait(d);
        d.m_bNoLayoutRange = 0;
        d.GetHost()->CheckOrientationButtons(1);
    }

    // One page printed through the print dialog's OK on the session's queue, the document's
    // paper still to be put on the printer, as the paper setup leaves it; nothing where the
    // queue or poppler is missing.
    Printed PrintOnePage(spooler::QueueSession& run)
    {
        if (!run.Ready() || !pdfreadback::PopplerAvailable())
            return {};
        view->m_strPrinterChoice = "0" + view->m_strPrinterChoice.Mid(1);
        const Printed printed = PrintThroughDialog(app, run, pictures, 20);
        EXPECT_EQ(printed.pages.size(), 1u);
        return printed;
    }

    std::unique_ptr<ScriptedNumberPad> keypad;
    QTemporaryDir pictures;
};

} // namespace papersize
