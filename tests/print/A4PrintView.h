// The document the image print tests lay their frames on, and the view that prints it: Ａ４
// portrait (paper code 9) at 100 % and the 100 % zoom preset, without a layout range, on a
// screen of 96 dpi; and a fixture that prints it through the fake printer.
#pragma once

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/gui/PrinterBackend.h"
#include "view/DravinelView.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

inline void OpenA4PrintView(std::unique_ptr<CDravinelDoc>& doc, std::unique_ptr<CDravinelView>& view)
{
    doc = std::make_unique<CDravinelDoc>();
    view = std::make_unique<CDravinelView>(doc.get());
    view->m_iScreenDpi = 96;
    doc->m_iPaperCode = 9;
    doc->m_iPaperWidth = 4961;
    doc->m_iPaperLength = 7016;
    doc->m_iOrientation = 1;
    doc->m_iScale = 1000;
    doc->m_iScalePreset = 14;
    doc->m_bNoLayoutRange = 1;
}

// The A4 view on a fake printer for the test's time; its frames go with it.
class A4PrintFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = SetPrinterBackend(Printer());
        OpenA4PrintView(doc, view);
    }
    // The printer the test prints on.
    virtual std::unique_ptr<PrinterBackend> Printer() { return std::make_unique<FakePrinterBackend>(); }
    void TearDown() override
    {
        if (!view)
            return;
        ClearFrames();
        view.reset();
        doc.reset();
        SetPrinterBackend(std::move(previous));
    }
    // No frames and no merge data.
    void ClearFrames()
    {
        for (int i = 0; i < doc->m_paFrames.GetSize(); ++i)
            delete static_cast<CHBase*>(doc->m_paFrames[i]);
        doc->m_paFrames.RemoveAll();
        doc->m_saMergeCells.RemoveAll();
        view->m_bMergeLoaded = 0;
    }
    // The cells loaded as merge data of one item a record, from the first record on.
    void UseMergeCells()
    {
        view->m_bMergeLoaded = 1;
        view->m_nMergeItems = 1;
        view->m_nMergeRecord = 1;
        view->m_nMergeLastRecord = 0;
    }

    QTemporaryDir dir;
    std::unique_ptr<PrinterBackend> previous;
    std::unique_ptr<CDravinelDoc> doc;
    std::unique_ptr<CDravinelView> view;
};
