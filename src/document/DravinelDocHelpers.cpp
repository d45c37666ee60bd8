/*
 * Scales a rectangle by a ratio in ten-thousandths, and swaps two numbers through pointers.
 */
#include "document/DravinelDoc.h"

#include "document/NumericHelpers.h"
#include "platform/core/InvalidArgument.h"

RECT CDravinelDoc::ScaleRectRatio(int left, int top, int right, int bottom, int nRatio) const
{
    // An nRatio of 5000 takes an edge at 300 to 150.
    return MulDivRect(left, top, right, bottom, nRatio, 10000);
}

void CDravinelDoc::SwapInt(int* pA, int* pB) const
{
    if (!pA || !pB)
        throw InvalidArgument("SwapInt: no value");
    const int t = *pA;
    *pA = *pB;
    *pB = t;
}

void CDravinelDoc::SwapDouble(double* pA, double* pB) const
{
    // A null throws before either value is written.
    if (!pA || !pB)
        throw InvalidArgument("SwapDouble: no value");
    const double t = *pA;
    *pA = *pB;
    *pB = t;
}
