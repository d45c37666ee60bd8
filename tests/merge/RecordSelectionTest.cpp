#include "MergeFixture.h"

#include <vector>

class RecordSelection : public MergeFixture {
protected:
    // The records a print run from `first` to `last` prints: the current one, then every record
    // StepMergeRecord moves to, until it reports the last.
    std::vector<int> Run(int first, int last)
    {
        view.m_nMergeRecord = first;
        view.m_nMergeLastRecord = last;
        std::vector<int> printed{first};
        for (int guard = 0; guard < 100 && view.StepMergeRecord() == 0; ++guard)
            printed.push_back(view.m_nMergeRecord);
        return printed;
    }
};

TEST_F(RecordSelection, MarksAreReadAndSetOnlyInsideTheString)
{
    view.SetRecordSelection("0101");
    EXPECT_EQ(view.CountSelectedRecords(), 2);
    EXPECT_TRUE(view.IsRecordSelected(3));
    EXPECT_FALSE(view.IsRecordSelected(2));
    for (int outside : {4, 5, -1, -100})
        EXPECT_FALSE(view.IsRecordSelected(outside)) << outside;
    for (int outside : {4, -1})
        view.SelectRecord(TRUE, outside);
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "0101");
    // Record 0 is the selected-only switch.
    view.SelectRecord(TRUE, 0);
    view.SelectRecord(FALSE, 3);
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "1100");
    EXPECT_TRUE(view.IsRecordSelected(0));
}

TEST_F(RecordSelection, FittingToANewRecordCountKeepsMarks)
{
    SetCells({"a", "b", "c", "d", "e"}, 1);
    view.SetRecordSelection("101");
    view.FitRecordSelection();
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "101000");
    view.m_nMergeItems = 2;   // 3 records, the last short
    EXPECT_EQ(view.GetMergeRecordCount(), 3);
    view.FitRecordSelection();
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "1010");
    view.m_nMergeItems = 0;
    EXPECT_EQ(view.GetMergeRecordCount(), 0);
    view.m_strRecordSelection.Empty();
    view.FitRecordSelection();
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "0");
}

TEST_F(RecordSelection, PrintRunsVisitTheRightRecords)
{
    SetCells({"1", "2", "3", "4", "5", "6"}, 1);
    view.SetRecordSelection("0000000");
    EXPECT_EQ(Run(1, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Run(5, 2), (std::vector<int>{5, 4, 3, 2}));
    EXPECT_EQ(Run(4, 4), (std::vector<int>{4}));

    // Selected only: records 1 and 3 of 1..3.
    view.SetRecordSelection("1101000");
    EXPECT_EQ(Run(1, 3), (std::vector<int>{1, 3}));
    EXPECT_EQ(Run(3, 1), (std::vector<int>{3, 1}));
    // No selected record left before the last: the run ends at once and the record stays.
    view.SetRecordSelection("1100100");
    EXPECT_EQ(Run(1, 3), (std::vector<int>{1}));
    EXPECT_EQ(view.m_nMergeRecord, 1);
    EXPECT_EQ(Run(6, 5), (std::vector<int>{6}));
}

TEST_F(RecordSelection, StepBelowRecordOneStaysAtOneForSimpleMerge)
{
    AddText(9 + 10 * 2 + 20000 + 100000);
    Select(0);
    view.m_nMergeRecord = 1;
    view.m_nMergeLastRecord = 0;
    EXPECT_EQ(view.StepMergeRecord(), 0);
    EXPECT_EQ(view.m_nMergeRecord, 1);
    doc.m_iMergeCode = 0;
    EXPECT_EQ(view.StepMergeRecord(), 0);
    EXPECT_EQ(view.m_nMergeRecord, 0);
}

TEST_F(RecordSelection, MergeCommandsAreDisabledByTheirCode)
{
    AddText(9 + 10 * 2 + 20000 + 100000);
    AddText(0);
    Select(1);
    // Nothing loaded, no file, setup screen closed.
    const struct {
        int code;
        BOOL disabled;
    } idle[] = {{1, FALSE}, {3, FALSE}, {4, TRUE}, {5, TRUE}, {21, FALSE},
                {22, TRUE}, {23, TRUE}, {24, TRUE}, {99, FALSE}};
    for (const auto& c : idle)
        EXPECT_EQ(view.CanMergeCommand(c.code), c.disabled) << c.code;

    host.m_iMode = 11;
    SetCells({"a"}, 1);
    view.SetRecordSelection("01");
    doc.m_strMergeFile = "/x.zxt";
    const struct {
        int code;
        BOOL disabled;
    } busy[] = {{1, TRUE}, {4, FALSE}, {5, FALSE}, {22, FALSE}, {23, FALSE}, {24, FALSE}};
    for (const auto& c : busy)
        EXPECT_EQ(view.CanMergeCommand(c.code), c.disabled) << c.code;

    // A simple merge frame in the buffer refuses the merge file commands.
    Select(0);
    EXPECT_TRUE(view.CanMergeCommand(21));
    EXPECT_TRUE(view.CanMergeCommand(24));
}

TEST_F(RecordSelection, CountAndSelectedListFollowEveryChange)
{
    SetCells({"1", "2", "3", "4", "5"}, 1);
    view.SelectAllRecords(TRUE);
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "011111");
    EXPECT_EQ(view.CountSelectedRecords(), 5);
    EXPECT_EQ(view.GetSelectedRecord(5), 5);
    // Setting a mark twice counts once; the switch in character 0 is no record.
    view.SelectRecord(FALSE, 2);
    view.SelectRecord(FALSE, 2);
    view.SelectRecord(TRUE, 0);
    view.SelectRecord(TRUE, 0);
    EXPECT_EQ(view.CountSelectedRecords(), 4);
    // The list of selected records is rebuilt after a change.
    EXPECT_EQ(view.GetSelectedRecord(2), 3);
    view.SelectRecord(FALSE, 1);
    EXPECT_EQ(view.GetSelectedRecord(1), 3);
    EXPECT_EQ(view.GetSelectedRecord(4), 0);
    EXPECT_EQ(view.GetSelectedRecord(0), 0);
    // 全解除 keeps the switch.
    view.SelectAllRecords(FALSE);
    EXPECT_STREQ(view.m_strRecordSelection.GetString(), "100000");
    EXPECT_EQ(view.CountSelectedRecords(), 0);
    EXPECT_EQ(view.GetSelectedRecord(1), 0);
    // A reload starts with nothing selected.
    view.SelectAllRecords(TRUE);
    view.SetRecordSelection("0");
    view.FitRecordSelection();
    EXPECT_EQ(view.CountSelectedRecords(), 0);
}
