#include "MergeFixture.h"

class LinkedLineLength : public MergeFixture {};

TEST_F(LinkedLineLength, OnTakesTheWidestLineOrTwoAndOffKeepsTheLength)
{
    AddText(0, J("ab\r\nあいう\r\nc"));
    Select(0);
    doc.SetLinkedLineLength(TRUE);
    EXPECT_EQ(doc.m_iLineCountCode, 61);         // on, 6 half-width units per line
    doc.SetLinkedLineLength(FALSE);
    EXPECT_EQ(doc.m_iLineCountCode, 60);
    doc.SetLinkedLineLength(TRUE);
    EXPECT_EQ(doc.m_iLineCountCode, 61);         // a set length stays

    // The simple merge frame split by characters starts at 2; split by lines, at the widest.
    AddText(9 + 10 * 2 + 20000 + 100000, J("あいうえお"));
    Select(1);
    doc.m_iLineCountCode = 0;
    doc.SetLinkedLineLength(TRUE);
    EXPECT_EQ(doc.m_iLineCountCode, 21);
    doc.m_iLineCountCode = 0;
    doc.m_iMergeCode = 9 + 10 * 2 + 70000 + 100000;
    doc.SetLinkedLineLength(TRUE);
    EXPECT_EQ(doc.m_iLineCountCode, 101);
}

TEST_F(LinkedLineLength, AVeryWideLineNeverSpillsIntoTheLinesGroup)
{
    AddText(0, CString('x', 1500));
    Select(0);
    doc.m_iLineCountCode = 10000;                // lines group: digit 5 on
    doc.SetLinkedLineLength(TRUE);
    EXPECT_EQ(doc.m_iLineCountCode, 19991);
}
