// The image merge print the whole-process benchmarks time: a ten-up card sheet whose one image
// frame shows each record's merge image (item 1, largest fit, centred), printed through
// PrintDocument to one PDF at the fake printer's 600 dpi.
#pragma once

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/gui/PrinterBackend.h"
#include "support/TenUpCardSheet.h"
#include "view/DravinelView.h"

#include <QElapsedTimer>
#include <QString>

namespace mergeprint {

// The seconds the print of the records' image paths took with the frame at rc (layout units);
// -1 when it failed.
inline double Print(const CStringArray& cells, const RECT& rc, const QString& pdf)
{
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>());
    bool printed = false;
    QElapsedTimer clock;
    {
        CDravinelDoc doc;
        CDravinelView view(&doc);
        view.m_iScreenDpi = 96;
        UseTenUpCardSheet(doc, view);
        doc.m_iOrientation = 1;
        doc.m_iScale = 1000;
        auto* image = new CHImage;
        image->m_rcFrame = rc;
        image->m_iImageCode = 15110;
        doc.m_paFrames.Add(image);
        for (int i = 0; i < cells.GetSize(); ++i)
            doc.m_saMergeCells.Add(cells[i]);
        view.m_bMergeLoaded = 1;
        view.m_nMergeItems = 1;
        view.m_nMergeRecord = 1;
        view.m_nMergeLastRecord = 0;
        clock.start();
        printed = view.PrintDocument(pdf);
    }
    const double seconds = clock.elapsed() / 1000.0;
    SetPrinterBackend(std::move(previous));
    return printed ? seconds : -1;
}

} // namespace mergeprint
