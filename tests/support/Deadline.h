// The one deadline policy of the tests' waits (see WaitUntil.h): 30 s, times the factor in
// LUPOKA_TEST_TIMEOUT_SCALE, for every wait that ends when its condition holds. Core only, so
// that the tests without windows take it too.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <climits>

namespace testwait {

// The deadline of a wait, before the scale factor.
inline constexpr int kDefaultLimitMs = 30000;

// LUPOKA_TEST_TIMEOUT_SCALE: the factor every deadline is multiplied by; 1 when it is unset, no
// number or below 1.
inline double TimeoutScale()
{
    static const double scale = [] {
        const QByteArray text = qgetenv("LUPOKA_TEST_TIMEOUT_SCALE");
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok && v >= 1 ? v : 1.0;
    }();
    return scale;
}

// How many ExactLimits live now.
inline int& ExactLimitsDepth()
{
    static int depth = 0;
    return depth;
}

// The deadline of a wait asked to last `askedMs`: at least the default, times the scale.
inline int DeadlineMs(int askedMs = kDefaultLimitMs)
{
    const int floor = ExactLimitsDepth() > 0 ? 0 : kDefaultLimitMs;
    const double ms = double(std::max(askedMs, floor)) * TimeoutScale();
    return ms >= double(INT_MAX) ? INT_MAX : int(ms);
}

// For the tests of the waits themselves, which must see a wait run out: while one lives, a wait
// keeps the limit it is given (times the scale) instead of being raised to the default.
class ExactLimits {
public:
    ExactLimits() { ++ExactLimitsDepth(); }
    ~ExactLimits() { --ExactLimitsDepth(); }
    ExactLimits(const ExactLimits&) = delete;
    ExactLimits& operator=(const ExactLimits&) = delete;
};

} // namespace testwait
