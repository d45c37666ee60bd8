/*
 * Joins and overlaps rectangles edge by edge with min and max, after sorting out those without
 * area.
 */
#include "platform/core/Types.h"

#include <algorithm>

RECT UnionRect(const RECT& a, const RECT& b)
{
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT IntersectRect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that lie apart give crossed edges, such as left 10 and right 5, which count as
    // empty.
    if (r.IsRectEmpty())
        return RECT{};
    return r;
}
