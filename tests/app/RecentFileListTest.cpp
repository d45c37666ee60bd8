#include "app/RecentFileList.h"

#include <gtest/gtest.h>

namespace {

TEST(RecentFileList, NewestFirstAtMostFourAndKeptInTheProfile)
{
    RecentFileList list;
    for (const char* p : {"/a.zlw", "/b.zlw", "/c.zlw", "/d.zlw", "/e.zlw", "/c.zlw"})
        list.Add(p);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[0], "/c.zlw");
    EXPECT_EQ(list[1], "/e.zlw");
    EXPECT_EQ(list[3], "/b.zlw");
    list.Remove(7); // outside: ignored
    list.Remove(1);
    list.WriteList();

    RecentFileList again;
    again.ReadList();
    ASSERT_EQ(again.GetSize(), 3);
    EXPECT_EQ(again[1], "/d.zlw");
    EXPECT_THROW(again[3], InvalidArgument);
}

} // namespace
