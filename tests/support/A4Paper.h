// A document's paper set to Ａ４ portrait with the usual margins of 354 (15 mm), as a new
// document has it; window tests start from it whatever an earlier test left.
#pragma once

#include "document/DravinelDoc.h"

inline void SetA4Portrait(CDravinelDoc& d)
{
    d.m_iPaperCode = 9;
    d.m_iPaperWidth = 4961;
    d.m_iPaperLength = 7016;
    d.m_iOrientation = 1;
    d.m_iLayoutTop = d.m_iLayoutBottom = d.m_iLayoutLeft = d.m_iLayoutRight = 354;
    d.m_iRangeTop = d.m_iRangeBottom = d.m_iRangeLeft = d.m_iRangeRight = 354;
}
