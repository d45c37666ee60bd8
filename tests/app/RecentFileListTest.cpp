#include "app/RecentFileList.h"
#include "support/ChildRun.h"

#include <gtest/gtest.h>

namespace {

QStringList Stored()
{
    RecentFileList list;
    list.ReadList();
    QStringList out;
    for (int i = 0; i < list.GetSize(); ++i)
        out << QString::fromLatin1(list[i].GetString(), list[i].GetLength());
    return out;
}

void Store(std::initializer_list<const char*> paths)
{
    RecentFileList list;
    list.ReadList();
    while (list.GetSize() > 0)
        list.Remove(0);
    for (const char* p : paths)
        list.Add(p);
    list.WriteList();
}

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

// Two instances of the program, each with the list it read at its start: what each adds or
// removes is made to the list as the other left it in the profile.
TEST(RecentFileList, TwoInstancesKeepEachOthersEntries)
{
    Store({"/old.zlw"});
    RecentFileList first, second;
    first.ReadList();
    second.ReadList();
    first.Add("/first.zlw");
    first.WriteList();
    second.Add("/second.zlw");
    second.WriteList();
    EXPECT_EQ(Stored(), (QStringList{"/second.zlw", "/first.zlw", "/old.zlw"}));
    EXPECT_EQ(second.GetSize(), 3);

    // A removal removes that entry alone; the other's newer one stays.
    first.Remove(1);   // "/old.zlw" in the list it knows
    first.Add("/third.zlw");
    first.WriteList();
    EXPECT_EQ(Stored(), (QStringList{"/third.zlw", "/second.zlw", "/first.zlw"}));
}

// The other instance as a process of its own, writing the profile file while this one runs.
TEST(RecentFileList, AnotherProcessesEntriesStay)
{
    Store({"/old.zlw"});
    RecentFileList here;
    here.ReadList();
    ASSERT_TRUE(childrun::Within(20000, [] {
        RecentFileList there;
        there.ReadList();
        there.Add("/there.zlw");
        there.WriteList();
        return QString();
    }));
    here.Add("/here.zlw");
    here.WriteList();
    EXPECT_EQ(Stored(), (QStringList{"/here.zlw", "/there.zlw", "/old.zlw"}));
}

// A name with a line break is kept whole in the profile (which escapes it), never split.
TEST(RecentFileList, NamesWithLineBreaksComeBackWhole)
{
    Store({});
    for (const char* p : {"/d/a\rb.zlw", "/d/a\nb.zlw", "/d/a\r\nb.zlw"}) {
        RecentFileList list;
        list.ReadList();
        list.Add(p);
        list.WriteList();
    }
    EXPECT_EQ(Stored(), (QStringList{"/d/a\r\nb.zlw", "/d/a\nb.zlw", "/d/a\rb.zlw"}));
}

} // namespace
