// The document the image print tests lay their frames on, and the view that prints it: Ａ４
// portrait (paper code 9) at 100 % and the 100 % zoom preset, without a layout range, on a
// screen of 96 dpi.
#pragma once

#include "document/DravinelDoc.h"
#include "view/DravinelView.h"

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
