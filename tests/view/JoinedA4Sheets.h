// A document on joined Ａ４ sheets (paper code 410203: 2 across, 3 down), portrait, printed at
// full scale: the first seam down the page lies one Ａ４ length from the top.
#pragma once

#include "document/DravinelDoc.h"

inline void UseJoinedA4Sheets(CDravinelDoc& d)
{
    d.m_iPaperCode = 410203;
    d.m_iPaperWidth = 4961;
    d.m_iPaperLength = 7016;
    d.m_iOrientation = 1;
    d.m_iScalePreset = 1;
    d.m_iPrintScale = 10000;
}
