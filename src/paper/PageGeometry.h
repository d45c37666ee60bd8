// Page geometry shared by the document's paper operations: which page is laid out (one sheet,
// joined sheets or one card) and its size in document units.
#pragma once

#include "platform/core/Types.h"

class CDravinelDoc;

// A card sheet whose card's own layer is edited (digit 2 of the sheet options neither 2 nor 4)
// and whose card size is set: the page is one card. A card size of 0 (grid not set yet) leaves
// the sheet as the page.
bool ShowsOneCard(const CDravinelDoc& doc);
// The page in document units: the card (crossed in landscape), or the sheet times the tile
// columns and rows of joined sheets. No overlap is taken off.
void GetPageDocUnits(const CDravinelDoc& doc, int* pWidth, int* pLength);
// The page a temporary layout range taken from a frame is measured against, in document units:
// GetPageDocUnits, less half the seam overlaps of joined sheets. Setting the range and checking
// it after a change of its frame must both use this one page.
void GetTempRangePage(CDravinelDoc& doc, int* pWidth, int* pLength);
// Document units to view units at nDpi, rounded half away from zero.
int DocToViewUnits(int nValue, int nDpi);
