// Card order of stacked cutting: which record a card position of a print run carries when the
// printed sheets are stacked and cut, so that every stack holds consecutive records.
#pragma once

// Record (1-based, within the run) of card position nPos (1-based, over the whole run) for the
// stack-alignment mode nMode: 1 stacks in order, 2 blank cards gathered on the last sheet.
// 0 = the card stays blank; any other mode gives 0. Only nCols * nRows matters (below 1 counts 1).
int MapStackCutOrder(int nMode, int nPos, int nCols, int nRows, int nTotal);
