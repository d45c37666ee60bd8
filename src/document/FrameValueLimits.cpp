/*
 * Limits the numbers of a frame so that later arithmetic on them stays in range. Lengths and
 * ratios are clamped to a symmetric range, while angles are folded by whole turns to keep their
 * direction. Two entry points work on a frame in place, choosing the fields by its class:
 * HoldFrameValues takes angles, ratios and the font description, HoldFrameCoordinates takes
 * positions and sizes already in layout units. A null pointer or another class is left alone.
 */
#include "document/FrameValueLimits.h"

#include "document/Frames.h"
#include "platform/core/Crt.h"

#include <algorithm>

namespace framelimits {

namespace {

// A shaft as a percentage of the arrow's width: a hundred times the width is more than any
// drawing needs.
constexpr int kMaxShaftRatio = 10000;

int Hold(int v, int lo, int hi)
{
    return std::min(std::max(v, lo), hi);
}

} // namespace

int HoldCoordinate(int nFileValue)
{
    return Hold(nFileValue, -kMaxFileCoordinate, kMaxFileCoordinate);
}

int HoldLayoutCoordinate(int nValue, int nDpi)
{
    // Worked in long long because the product leaves int above 2147 dpi. At 600 dpi the limit is
    // 1000000 * 600 / 96 = 6250000; a resolution of zero or less counts as 96.
    const long long limit = (long long)kMaxFileCoordinate * (nDpi > 0 ? nDpi : 96) / 96;
    return int(std::min<long long>(std::max<long long>(nValue, -limit), limit));
}

int HoldShaftRatio(int nPercent)
{
    return Hold(nPercent, -kMaxShaftRatio, kMaxShaftRatio);
}

int HoldCount(int nValue)
{
    return Hold(nValue, -kMaxCount, kMaxCount);
}

int FoldAngle(int nTenths)
{
    // The remainder keeps the sign: 1000001 becomes 2801 and -1000001 becomes -2801. Angles within
    // the limit keep their extra turns, so 7200 stays 7200.
    return nTenths > kMaxAngle || nTenths < -kMaxAngle ? nTenths % kFullTurn : nTenths;
}

CString HoldFontSpec(const CString& strSpec)
{
    // Fields 0 and 1 height and width, 2 and 3 the rotations, 4 the weight.
    const std::string& s = strSpec.str();
    std::string out;
    bool changed = false;
    size_t start = 0;
    for (int field = 0;; ++field) {
        const size_t at = s.find('@', start);
        const std::string item = s.substr(start, at == std::string::npos ? std::string::npos : at - start);
        std::string held = item;
        // An empty field stays empty instead of turning into "0", and fields after the weight are
        // copied unread.
        if (field <= 4 && !item.empty()) {
            const int v = crt::atoi(item.c_str());
            int h = v;
            if (field <= 1)
                h = HoldCoordinate(v);
            else if (field <= 3)
                h = FoldAngle(v);
            else
                h = Hold(v, -kMaxFileCoordinate, kMaxFileCoordinate);
            // Only a field whose number changes is rewritten, so leading zeros and other spellings
            // survive in the rest.
            if (h != v) {
                held = std::to_string(h);
                changed = true;
            }
        }
        // The separator goes before each field but the first, which also keeps a trailing "@" with
        // its empty last field.
        if (field)
            out += '@';
        out += held;
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return changed ? CString(out) : strSpec;
}

void HoldFrameValues(CHBase* pFrame)
{
    if (auto* t = dynamic_cast<CHText*>(pFrame)) {
        t->m_strFontSpec = HoldFontSpec(t->m_strFontSpec);
        // Spacing ratios and extents are amounts that the pages negate and the layout adds.
        for (int* v : {&t->m_iCharSpacing, &t->m_iLineSpacing, &t->m_iHalfPairRatio, &t->m_iBackExtent,
                       &t->m_iUnderlineExtent, &t->m_iBoxExtent})
            *v = HoldCoordinate(*v);
    } else if (auto* img = dynamic_cast<CHImage*>(pFrame)) {
        img->m_iAngle = FoldAngle(img->m_iAngle);
    } else if (auto* a = dynamic_cast<CHArrowBox*>(pFrame)) {
        a->m_iAngle = FoldAngle(a->m_iAngle);
        a->m_iHeadAngle = FoldAngle(a->m_iHeadAngle);
        a->m_iBarbAngle = FoldAngle(a->m_iBarbAngle);
        a->m_iShaftRatio = HoldShaftRatio(a->m_iShaftRatio);
    }
}

void HoldFrameCoordinates(CHBase* pFrame, int nDpi)
{
    // The generic parameter lets one lambda serve rectangle, point and plain int members.
    const auto hold = [nDpi](auto& v) { v = HoldLayoutCoordinate(int(v), nDpi); };
    const auto holdRect = [&hold](RECT& rc) {
        hold(rc.left);
        hold(rc.top);
        hold(rc.right);
        hold(rc.bottom);
    };
    if (auto* t = dynamic_cast<CHText*>(pFrame)) {
        holdRect(t->m_rcFrame);
    } else if (auto* img = dynamic_cast<CHImage*>(pFrame)) {
        holdRect(img->m_rcFrame);
    } else if (auto* a = dynamic_cast<CHArrowBox*>(pFrame)) {
        holdRect(a->m_rcFrame);
        hold(a->m_ptAnchor.x);
        hold(a->m_ptAnchor.y);
        hold(a->m_iLength);
        hold(a->m_iWidth);
    }
}

} // namespace framelimits
