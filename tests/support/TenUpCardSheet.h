// The sheet the print tests lay their cards on: A4 (paper code 1001) at the 100 % zoom preset,
// 2 x 5 business cards of 91 x 55 mm with 260 units at the sides and 250 at the top and bottom.
#pragma once

#include "document/DravinelDoc.h"

template <class View>
void UseTenUpCardSheet(CDravinelDoc& doc, View& view)
{
    doc.m_iPaperCode = 1001;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iScalePreset = 14;
    view.m_nCardCols = 2;
    view.m_nCardRows = 5;
    view.m_iCardWidth = 2150;
    view.m_iCardLength = 1299;
    view.m_iCardLeft = view.m_iCardRight = 260;
    view.m_iCardTop = view.m_iCardBottom = 250;
}
