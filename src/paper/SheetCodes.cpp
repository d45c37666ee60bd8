/*
 * Builds and edits paper and overlap codes whose decimal digits are counted from 1 at the right; a
 * setter replaces its own digits and returns a new code. Counts and overlaps are clamped first, so
 * they cannot spill into the digits next to them.
 */
#include "paper/SheetCodes.h"

#include "document/PackedDigits.h"
#include "paper/CutFreeRecord.h"

#include <algorithm>

int JoinedSheetCode(int nPaperIndex, int nAcross, int nDown)
{
    // Index 4 with 2 across and 3 down gives 410203.
    return nPaperIndex * 100000 + 10000 + std::clamp(nAcross, 1, 99) * 100 + std::clamp(nDown, 1, 99);
}

int PosterStartCode(int nPaperCode)
{
    int index = nPaperCode == 257 ? 9 : GetCutFreePaperInfo(nPaperCode, 0);
    if (index <= 0)
        index = 4;
    return SetDigits(410101, index, 7, 6);
}

int OverlapHalf(int nOverlapCode, int nAxis)
{
    return (nAxis == 1 ? GetDigits(2, 5, nOverlapCode) : GetDigits(6, 9, nOverlapCode)) / 2;
}

int SetOverlapHalf(int nOverlapCode, int nAxis, int nHalf)
{
    // 4999 doubles to 9998, the largest even total four digits hold.
    const int total = std::clamp(nHalf, 0, 4999) * 2;
    return nAxis == 1 ? SetDigits(nOverlapCode, total, 5, 2) : SetDigits(nOverlapCode, total, 9, 6);
}

int SetOverlapPrinting(int nOverlapCode, bool bOn)
{
    return SetDigits(nOverlapCode, bOn ? 1 : 0, 1, 1);
}

int SetOverlapAddsUnprintable(int nOverlapCode, bool bOn)
{
    const int low = nOverlapCode % 1000000000;
    return bOn ? low + 1000000000 : low;
}

int LabelTapeCodeOf(int nPaperCode)
{
    return nPaperCode >= 100000000 && GetDigits(9, 9, nPaperCode) == 2 ? nPaperCode : kDefaultLabelTapeCode;
}

int LabelTapeMaker(int nTapeCode)
{
    return GetDigits(6, 8, nTapeCode);
}

int LabelTapeCodeForMaker(int nTapeCode, int nMaker)
{
    const int code = LabelTapeCodeOf(nTapeCode);
    if (LabelTapeMaker(code) == nMaker)
        return code;
    static const int kFirst[] = {0, 260, 261, 259};
    // An unlisted maker number still gets tape 260.
    const int first = nMaker >= 1 && nMaker <= 3 ? kFirst[nMaker] : 260;
    return SetDigits(SetDigits(code, nMaker, 8, 6), first, 4, 1);
}

int ShownTapeWidth(int nWidth)
{
    // 124 shows as 120 and 125 as 130.
    return nWidth == 35 ? 35 : (nWidth + 5) / 10 * 10;
}
