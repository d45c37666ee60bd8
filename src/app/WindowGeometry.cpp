/*
 * Pure arithmetic on window rectangles and column widths.
 */
#include "app/WindowGeometry.h"

#include <algorithm>

RECT InitialWindowRect(int left, int top, int width, int height)
{
    if (left + width < 0 || top + height < 0)
        return RECT{0, 0, 1024, 740};
    return RECT{left, top, left + width, top + height};
}

bool MayStoreWindowRect(const RECT& rc)
{
    return rc.right >= 0 && rc.bottom >= 0;
}

int InputPaneWidth(int dpi)
{
    if (dpi <= 0 || dpi == 96)
        return 390;
    // Adding 48, half of 96, rounds to nearest: 120 dpi gives 46848 / 96 = 488.
    return (dpi * 390 + 48) / 96;
}

SIZE SplitColumnWidths(int w, int dpi)
{
    const int f = InputPaneWidth(dpi);
    SIZE s;
    // At 96 dpi a width of 421 gives 31 and 390, but 420 gives 210 each.
    if (w > f + 30) {
        s.cx = w - f;
        s.cy = f;
    } else {
        s.cx = w / 2;
        s.cy = w / 2;
    }
    s.cx = std::max(s.cx, 10);
    s.cy = std::max(s.cy, 10);
    return s;
}
