/*
 * Keeps one process-wide pointer for callers to set and read, without owning it.
 */
#include "view/StartNotice.h"

namespace {
IStartNotice* g_source = nullptr;
}

void SetStartNotice(IStartNotice* pSource)
{
    g_source = pSource;
}

IStartNotice* GetStartNotice()
{
    return g_source;
}
