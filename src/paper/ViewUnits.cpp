// Unit conversion of the page view between document units (1/600 inch) and view units (tenths
// of a screen pixel), in exact integer arithmetic. MmToDots is in DravinelViewStateUnits.cpp.
#include "document/DravinelViewState.h"

#include <cstdint>
#include <cstdlib>

namespace {

// num / den rounded half away from zero, with the sign of num (den > 0).
int RoundedQuotient(std::int64_t num, std::int64_t den)
{
    std::int64_t mag = (std::llabs(num) * 2 + den) / (den * 2);
    if (mag > INT32_MAX)
        mag = INT32_MAX;   // saturate rather than wrap
    return int(num < 0 ? -mag : mag);
}

} // namespace

int CDravinelViewState::ConvertDocUnits(BOOL bToDoc, int nValue) const
{
    if (m_iScreenDpi <= 0)
        return 0;
    // Only the low byte of the flag counts, as its callers pass it.
    if (bToDoc & 0xFF)
        return RoundedQuotient(std::int64_t(nValue) * 600, std::int64_t(m_iScreenDpi) * 10);
    return RoundedQuotient(std::int64_t(nValue) * m_iScreenDpi * 10, 600);
}
