// Format copy: chosen attributes of a source text frame put onto the selected one as one step.
#include "DocumentFixture.h"

namespace {

class CopyHost : public RecordingHost {
public:
    int GetCopyAttrs(int nWord) override { return nWord == 1 ? m_iWord1 : m_iWord2; }
    BOOL IsAltKeyDown() override { return m_bAlt; }
    int m_iWord1 = 0;
    int m_iWord2 = 0;
    BOOL m_bAlt = FALSE;
};

const char kSpec[] = "0@0@0@0@400@0@0@0@1@0@0@0@0";

class FormatCopyTest : public DocumentFixture {
protected:
    FormatCopyTest()
    {
        doc.SetHost(&copyHost);
        source = AddText({100, 100, 500, 300});
        target = AddText({1000, 1000, 1400, 1200});
        Text(source)->m_strFontSpec = kSpec;
        Text(target)->m_strFontSpec = kSpec;
        view.m_iPendingOp = 50000 + source;   // a format-copy pick with its source frame
    }
    void Choose(int iWord1, int iWord2)
    {
        copyHost.m_iWord1 = iWord1;
        copyHost.m_iWord2 = iWord2;
    }
    QString LastStep() const
    {
        return QString::fromLatin1(doc.m_saUndo[doc.m_saUndo.GetUpperBound()].GetString());
    }

    CopyHost copyHost;
    int source = -1;
    int target = -1;
};

TEST_F(FormatCopyTest, TextColourOnlyRecordsOnePartThatUndoes)
{
    Text(source)->m_crText = RGB(255, 0, 0);
    Text(source)->m_strFontName = "Other";
    Choose(10, 0);   // row 2 of word 1
    Select(target);
    EXPECT_TRUE(doc.ApplyFormatCopy(FALSE));
    EXPECT_EQ(Text(target)->m_crText, RGB(255, 0, 0));
    EXPECT_EQ(Text(target)->m_strFontName, "MS Gothic");
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(LastStep(), QString("1 1000010721""0"));
    doc.Undo();
    EXPECT_EQ(Text(target)->m_crText, RGB(0, 0, 0));
}

TEST_F(FormatCopyTest, FontAndBoldFormOneStep)
{
    Text(source)->m_strFontName = "Other";
    Text(source)->m_strFontSpec = "0@0@0@0@700@0@0@0@1@0@0@0@0";
    Choose(101, 0);   // rows 1 and 3
    Select(target);
    EXPECT_TRUE(doc.ApplyFormatCopy(FALSE));
    EXPECT_EQ(Text(target)->m_strFontName, "Other");
    EXPECT_EQ(Text(target)->m_strFontSpec, "0@0@0@0@700@0@0@0@1@0@0@0@0");
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(LastStep(), QString("1 1000010605") + kSpec + "\t1 1000010200MS Gothic");
    doc.Undo();
    EXPECT_EQ(Text(target)->m_strFontName, "MS Gothic");
    EXPECT_EQ(Text(target)->m_strFontSpec, kSpec);
}

TEST_F(FormatCopyTest, BoldItalicAndRotationUndoToTheOriginalDescription)
{
    // Three parts record the same font description; Undo must end on the oldest one.
    Text(source)->m_strFontSpec = "0@0@300@0@700@1@0@0@1@0@0@0@0";
    Choose(1100, 100000000);   // bold, italic, rotation
    Select(target);
    const QString before = DumpPage();
    EXPECT_TRUE(doc.ApplyFormatCopy(FALSE));
    EXPECT_EQ(Text(target)->m_strFontSpec, "0@0@300@0@700@1@0@0@1@0@0@0@0");
    const QString after = DumpPage();
    ExpectOneStepUndoRedoUndo(before, after);
}

TEST_F(FormatCopyTest, ShortFontDescriptionIsCompletedInsteadOfRaising)
{
    Text(source)->m_strFontSpec = "0@0@0@0@700@1";
    Text(target)->m_strFontSpec = "100@0@0";
    Choose(1100, 0);   // bold and italic
    Select(target);
    EXPECT_TRUE(doc.ApplyFormatCopy(FALSE));
    EXPECT_EQ(Text(target)->m_strFontSpec, "100@0@0@0@700@1@0@0@1@0@0@0@0");
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

TEST_F(FormatCopyTest, LayoutGroupsAreTakenTogetherAsOnePartEach)
{
    Text(source)->m_iTextLayout = 12342;       // direction 2, characters 34, lines 12
    Text(source)->m_iLineCountCode = 87654321;
    Text(target)->m_iTextLayout = 99991;
    Text(target)->m_iLineCountCode = 11111111;
    Choose(0, 1100);   // rows 3 and 4 of word 2
    Select(target);
    EXPECT_TRUE(doc.ApplyFormatCopy(FALSE));
    EXPECT_EQ(Text(target)->m_iTextLayout, 12341);   // the direction digit stays
    EXPECT_EQ(Text(target)->m_iLineCountCode, 87654321);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(LastStep(), QString("1 1000011502""11111111\t1 100001040199991"));

    // Only the groups chosen: the spacing option digits 1 and 2 by rows 5 and 6.
    Text(source)->m_iSpacingOptions = 10021;
    Text(target)->m_iSpacingOptions = 50000;
    Choose(0, 10000);
    Select(target);
    doc.ApplyFormatCopy(FALSE);
    EXPECT_EQ(Text(target)->m_iSpacingOptions, 50001);
}

TEST_F(FormatCopyTest, RotationTurnsAboutTheCentre)
{
    Choose(0, 100000000);   // row 9 of word 2
    Select(target);
    EXPECT_FALSE(doc.ApplyFormatCopy(FALSE));   // same angle: nothing to record
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());

    Text(source)->m_strFontSpec = "0@0@300@0@400@0@0@0@1@0@0@0@0";
    Select(target);
    RECT before;
    doc.GetFrameBounds(&before, FALSE, target, nullptr, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_TRUE(doc.ApplyFormatCopy(FALSE));
    EXPECT_EQ(doc.GetFrameAngle(target), 300);
    RECT after;
    doc.GetFrameBounds(&after, FALSE, target, nullptr, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_NEAR((after.left + after.right) / 2, (before.left + before.right) / 2, 1);
    EXPECT_NEAR((after.top + after.bottom) / 2, (before.top + before.bottom) / 2, 1);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_TRUE(LastStep().startsWith("1 1000010603"));
    EXPECT_TRUE(LastStep().endsWith("\t1 10000103001000@1000@1400@1200"));
    doc.Undo();
    EXPECT_EQ(Text(target)->m_rcFrame, (RECT{1000, 1000, 1400, 1200}));
    EXPECT_EQ(doc.GetFrameAngle(target), 0);
}

TEST_F(FormatCopyTest, AltMakesTheClickedFrameTheSource)
{
    copyHost.m_bAlt = TRUE;
    Choose(10, 0);
    Select(target);
    EXPECT_FALSE(doc.ApplyFormatCopy(TRUE));
    EXPECT_EQ(view.m_iPendingOp, 50000 + target);
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
}

TEST_F(FormatCopyTest, SourceOrTargetThatIsNoTextFrameRecordsNothing)
{
    const int img = AddImage();
    Choose(111111111, 111111111);
    view.m_iPendingOp = 50000 + img;
    Select(target);
    EXPECT_TRUE(doc.ApplyFormatCopy(TRUE));    // returns bJoin
    EXPECT_FALSE(doc.ApplyFormatCopy(FALSE));
    view.m_iPendingOp = 50000 + source;
    Select(img);
    EXPECT_FALSE(doc.ApplyFormatCopy(FALSE));
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());

    view.m_iPendingOp = 59999;   // a source past the frame list
    Select(target);
    EXPECT_THROW(doc.ApplyFormatCopy(FALSE), InvalidArgument);
    doc.m_iCurFrame = -1;
    EXPECT_FALSE(doc.ApplyFormatCopy(TRUE));
}

TEST_F(FormatCopyTest, ChainedCopiesJoinTheCallersStep)
{
    Text(source)->m_crText = RGB(0, 0, 255);
    const int third = AddText({2000, 2000, 2400, 2200});
    Text(third)->m_strFontSpec = kSpec;
    Choose(10, 0);
    Select(target);
    BOOL chained = doc.ApplyFormatCopy(FALSE);
    Select(third);
    chained = doc.ApplyFormatCopy(chained);
    EXPECT_TRUE(chained);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    doc.Undo();
    EXPECT_EQ(Text(target)->m_crText, RGB(0, 0, 0));
    EXPECT_EQ(Text(third)->m_crText, RGB(0, 0, 0));
}

TEST_F(FormatCopyTest, DecorationRowsCopyEveryMemberThatDiffers)
{
    CHText* s = Text(source);
    s->m_bUnderline = 1;
    s->m_iUnderlineCode = 4002;
    s->m_crUnderline = RGB(1, 2, 3);
    s->m_bLine = 1;
    s->m_iLineCode = 3;
    s->m_bFill = 1;
    s->m_crFill = RGB(9, 9, 9);
    s->m_iCharSpacing = 25;
    Choose(1000000, 11000010);   // underline; spacing, frame line, fill
    Select(target);
    EXPECT_TRUE(doc.ApplyFormatCopy(FALSE));
    CHText* t = Text(target);
    EXPECT_EQ(t->m_bUnderline, 1);
    EXPECT_EQ(t->m_iUnderlineCode, 4002);
    EXPECT_EQ(t->m_crUnderline, RGB(1, 2, 3));
    EXPECT_EQ(t->m_bLine, 1);
    EXPECT_EQ(t->m_iLineCode, 3);
    EXPECT_EQ(t->m_bFill, 1);
    EXPECT_EQ(t->m_crFill, RGB(9, 9, 9));
    EXPECT_EQ(t->m_iCharSpacing, 25);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(LastStep().count('\t'), 7);   // eight parts
    doc.Undo();
    EXPECT_EQ(t->m_bUnderline, 0);
    EXPECT_EQ(t->m_crFill, RGB(0, 0, 0));
    EXPECT_EQ(t->m_iCharSpacing, 10);
}

} // namespace
