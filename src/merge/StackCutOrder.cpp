/*
 * Splits a card position into its sheet and its slot on that sheet; each slot's stack starts as
 * many records on as there are sheets.
 */
#include "merge/StackCutOrder.h"

int MapStackCutOrder(int nMode, int nPos, int nCols, int nRows, int nTotal)
{
    if ((nMode != 1 && nMode != 2) || nPos < 1 || nTotal < 1)
        return 0;
    long long perSheet = (long long)nCols * nRows;
    if (perSheet < 1)
        perSheet = 1;
    const long long sheets = (nTotal + perSheet - 1) / perSheet;
    const long long a = nPos - 1;
    const long long sheet = a / perSheet + 1;
    const long long slot = a % perSheet;
    long long r = sheet + slot * sheets;
    if (nMode == 2) {
        // The first f stacks are one record longer than the others.
        const long long f = nTotal % perSheet;
        // 10 records in 4 slots need 3 sheets: sheet 1, slot 3 gives 1 + 9 - 1 = 9, as slot 2
        // holds only 7 and 8.
        if (f > 0 && slot > f)
            r -= slot - f;
        if (f > 0 && sheet == sheets && slot >= f)
            return 0;
    }
    return r > nTotal ? 0 : int(r);
}
