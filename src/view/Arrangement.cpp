/*
 * Computes positions, mirrored codes and angles, and scaled sizes from plain numbers, keeping no
 * state between calls. The scaling helpers and the even gap go through MulDivRound64(), so they
 * share one rounding rule, and each scaler then clamps to the range its field can hold. Packed
 * codes are taken apart with GetDigits() and rebuilt with SetDigits(), which names the higher
 * digit first where GetDigits() names the lower.
 */
#include "view/Arrangement.h"

#include "document/FrameRotation.h"
#include "document/PackedDigits.h"

#include <algorithm>
#include <climits>

namespace arrange {

OpDigits SplitOpCode(int nCode)
{
    OpDigits d;
    d.size = GetDigits(1, 1, nCode);
    d.primary = GetDigits(2, 2, nCode);
    d.secondary = GetDigits(3, 3, nCode);
    d.variant = GetDigits(4, 4, nCode);
    return d;
}

int MulDivRound64(long long v, long long nNum, long long nDen)
{
    if (nDen <= 0)
        return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
    const long long p = v * nNum;
    // Division truncates towards zero, so half the divisor is added to the magnitude and the sign
    // put back: 5 / 2 gives 3 and -5 / 2 gives -3.
    const long long q = p >= 0 ? (p + nDen / 2) / nDen : -((-p + nDen / 2) / nDen);
    return int(std::clamp<long long>(q, INT_MIN, INT_MAX));
}

int HoldSide(int nOld, int nScaled)
{
    // With kMinSide 100, a side of 300 scaled to 40 stops at 100, while one of 60 scaled to 40
    // stays 60.
    return std::max(nScaled, std::min(nOld, kMinSide));
}

int AlignedCoord(int nPass, int nKind, bool bChained, bool bArrow, const RECT& R, const RECT& O,
                 int w, int h, int* pAxis)
{
    if (pAxis)
        *pAxis = nKind <= 3 ? 1 : 2;
    const bool beyond = nPass == 1 && bChained;
    if (nPass == 3) {
        if (nKind >= 1 && nKind <= 3)
            return R.left;
        return nKind >= 4 && nKind <= 6 ? R.top : 0;
    }
    if (bArrow) {
        switch (nKind) {
        case 1: return R.left - O.left;
        // The halves are cut separately here, unlike the plain box below: edges summing to 4 with
        // w 3 give 1 before O.left comes off, the plain form 0.
        case 2: return (R.left + R.right) / 2 - w / 2 - O.left;
        case 3: return R.right - O.left - (beyond ? 0 : w);
        case 4: return R.top - O.top;
        case 5: return (R.top + R.bottom) / 2 - h / 2 - O.top;
        case 6: return R.bottom - O.top - (beyond ? 0 : h);
        default: return 0;
        }
    }
    switch (nKind) {
    case 1: return R.left;
    case 2: return (R.left + R.right - w) / 2;
    case 3: return beyond ? R.right : R.right - w;
    case 4: return R.top;
    case 5: return (R.top + R.bottom - h) / 2;
    case 6: return beyond ? R.bottom : R.bottom - h;
    default: return 0;
    }
}

int MirrorCoord(int nNear, int nFar, int c, int s)
{
    // In a span 0..1000, an edge at 100 of size 200 lands at 700, leaving the same 100 free at the
    // far end.
    return nNear + nFar - c - s;
}

int MirrorSplitBlock(int nCode, int nCols, int nRows)
{
    constexpr int kEmptyBlock = 99990000;
    if (nCode < 10000 || nCode == kEmptyBlock)
        return nCode;
    auto turn = [](int k, int n) { return std::clamp(n + 1 - k, 0, 99); };
    const int c1 = GetDigits(1, 2, nCode), r1 = GetDigits(3, 4, nCode);
    const int c2 = GetDigits(5, 6, nCode), r2 = GetDigits(7, 8, nCode);
    // The old second corner supplies the new first one: in 5 columns, a block over columns 1 to 2
    // becomes 4 to 5.
    int code = SetDigits(0, turn(c2, nCols), 2, 1);
    code = SetDigits(code, turn(r2, nRows), 4, 3);
    code = SetDigits(code, turn(c1, nCols), 6, 5);
    return SetDigits(code, turn(r1, nRows), 8, 7);
}

int MirrorAngle(int nAxis, int nAngle)
{
    int a = nAngle;
    if (nAxis == 1010)
        a = 3600 - nAngle;
    else if (nAxis == 1040)
        a = 5400 - nAngle;
    else if (nAxis == 1140)
        a = nAngle + 1800;
    // The remainder of a negative number is negative in C++, hence the added turn and second
    // remainder.
    return (a % 3600 + 3600) % 3600;
}

int TextAngle(int nAngle)
{
    int a = (nAngle % 3600 + 3600) % 3600;
    // 1800 itself stays positive; 2700 becomes -900.
    return a > 1800 ? a - 3600 : a;
}

int ScaleThickness(int t, int nRatio)
{
    return std::clamp(MulDivRound64(t, nRatio, 10000), 1, 999);
}

int ScaleDistance(int d, int nRatio, int nMax)
{
    return std::clamp(MulDivRound64(d, nRatio, 10000), 0, nMax);
}

int ScaleDecorationCode(int nCode, int nRatio, bool bSecond)
{
    int code = SetDigits(nCode, ScaleThickness(GetDigits(1, 3, nCode), nRatio), 3, 1);
    if (bSecond)
        code = SetDigits(code, ScaleDistance(GetDigits(4, 6, nCode), nRatio, 999), 6, 4);
    return code;
}

CString ScaleMargins(const CString& strMargins, int nRatio)
{
    int m[4];
    for (int i = 0; i < 4; ++i)
        m[i] = ScaleDistance(geometry::MarginGroup(strMargins, i), nRatio, 99999);
    CString out;
    // Each group was held to 99999 above, so it fills exactly five digits and the next group keeps
    // its place.
    out.Format("%05d%05d%05d%05d", m[0], m[1], m[2], m[3]);
    return out;
}

int EvenGap(int nStart, int nEnd, long long nSizes, int nCount)
{
    if (nCount <= 0)
        return 0;
    // Sizes larger than the room give a negative gap: 1100 in 0..1000 shared by 2 is -50, an
    // overlap.
    return MulDivRound64((long long)nEnd - nStart - nSizes, 1, nCount);
}

} // namespace arrange
