/*
 * Turns millimetres into whole dots, at 600 per inch for kind 2 and otherwise at the screen's
 * resolution: 254 mm at 96 dpi gives 960.
 */
#include "document/DravinelViewState.h"

#include <climits>
#include <cmath>

int CDravinelViewState::MmToDots(int nKind, int nValue) const
{
    const double dpi = nKind == 2 ? 600.0 : double(m_iScreenDpi);
    const double dots = double(nValue) / 25.4 * dpi;
    // Half away from zero, the sign kept.
    const double rounded = std::trunc(dots + (dots < 0 ? -0.5 : 0.5));
    if (rounded >= double(INT_MAX))
        return INT_MAX;
    if (rounded <= double(INT_MIN))
        return INT_MIN;
    return int(rounded);
}
