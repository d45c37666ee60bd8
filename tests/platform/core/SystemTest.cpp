#include "platform/core/System.h"

#include <gtest/gtest.h>

namespace {

TEST(System, ProcessIdsAreCheckedExactly)
{
    EXPECT_TRUE(sys::IsProcessRunning(sys::ProcessUniqueId()));
    for (const char* id : {"", "0", "-1", "12x", "4294967297", "99999999999999999999"})
        EXPECT_FALSE(sys::IsProcessRunning(id)) << id;
}

} // namespace
