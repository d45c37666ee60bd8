// Frame stores and the edit buffer: kinds, freeing, history clearing, temporary images and the
// round trip of every member through the buffer.
#include "DocumentFixture.h"

#include "document/FolderPaths.h"
#include "platform/core/TextCodec.h"

#include <QDir>
#include <QFile>

namespace {

// A work image exists twice, as a file named by the window's prefix plus the image name and as an
// entry in m_saWorkImages. The tests here look at both, since purging has to keep them in step.
class FrameStoresTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        QDir().mkpath(ToQString(GetFolderPath(3)));
        // The prefix is joined directly to the image name, so "live.png" becomes a file whose name
        // starts with 4711.
        view.m_strWorkPrefix = GetFolderPath(3) + "4711";
    }
    // A work image of this window: the file and its entry in the document's list.
    void MakeWorkImage(const char* name)
    {
        QFile f(ToQString(view.m_strWorkPrefix + name));
        // A failed assertion leaves this helper but not the calling test, which would run on
        // without the file and its list entry.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        doc.m_saWorkImages.Add(name);
    }
    bool WorkImageExists(const char* name) const
    {
        return QFile::exists(ToQString(view.m_strWorkPrefix + name));
    }
};

TEST_F(FrameStoresTest, FrameKindByClass)
{
    AddText();
    AddImage();
    AddArrow();
    // A bare base object is in the list but is no text, image or arrow, so it reports kind 0.
    doc.m_paFrames.Add(new CHBase);
    EXPECT_EQ(doc.GetFrameKind(0), 1);
    EXPECT_EQ(doc.GetFrameKind(1), 2);
    EXPECT_EQ(doc.GetFrameKind(2), 3);
    EXPECT_EQ(doc.GetFrameKind(3), 0);
    // Negative indexes stand for no frame and give -1, while an index past the end is an error and
    // throws.
    EXPECT_EQ(doc.GetFrameKind(-1), -1);
    EXPECT_EQ(doc.GetFrameKind(-7), -1);
    EXPECT_THROW(doc.GetFrameKind(4), InvalidArgument);
}

TEST_F(FrameStoresTest, FreeFrameListEmptiesOneStore)
{
    AddText();
    AddText();
    doc.m_paDeleted.Add(new CHImage);
    doc.m_paRedoFrames.Add(new CHArrowBox);
    Select(1);

    // Store 1 is the page, 2 the deleted frames and 3 the redo frames. Freeing store 2 must leave
    // the current frame alone, because that index refers to the page.
    doc.FreeFrameList(2);
    EXPECT_TRUE(doc.m_paDeleted.IsEmpty());
    EXPECT_EQ(doc.m_paFrames.GetSize(), 2);
    EXPECT_EQ(doc.m_iCurFrame, 1);

    doc.FreeFrameList(9);   // unknown store: nothing
    EXPECT_EQ(doc.m_paRedoFrames.GetSize(), 1);

    doc.FreeFrameList(1);
    EXPECT_TRUE(doc.m_paFrames.IsEmpty());
    // The current index would point into an empty list, so it goes back to -1 together with the
    // page.
    EXPECT_EQ(doc.m_iCurFrame, -1);
    EXPECT_EQ(doc.m_paRedoFrames.GetSize(), 1);
}

TEST_F(FrameStoresTest, ClearAllFramesEmptiesStoresAndHistories)
{
    AddText();
    doc.m_paDeleted.Add(new CHImage);
    doc.m_paRedoFrames.Add(new CHText);
    // The records need no valid form, as the histories are emptied here and not played back.
    doc.m_saUndo.Add("x");
    doc.m_saRedo.Add("y");

    doc.ClearAllFrames(FALSE);
    EXPECT_TRUE(doc.m_paFrames.IsEmpty());
    EXPECT_TRUE(doc.m_paDeleted.IsEmpty());
    EXPECT_TRUE(doc.m_paRedoFrames.IsEmpty());
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_TRUE(doc.m_saRedo.IsEmpty());
    EXPECT_FALSE(host.Has("ClearFrameListBox"));

    // The flag decides whether the host's list box is cleared too; the stores are emptied either
    // way.
    doc.ClearAllFrames(TRUE);
    EXPECT_TRUE(host.Has("ClearFrameListBox"));
}

TEST_F(FrameStoresTest, ClearHistoryAfterSaveKeepsPageAndPurgesSideStores)
{
    MakeWorkImage("live.png");
    MakeWorkImage("gone.png");
    AddText();
    AddImage({0, 0, 10, 10}, "live.png", 1);
    auto* deleted = new CHImage;
    deleted->m_strImagePath = "gone.png";
    // The units digit marks the image as temporary, whatever the tens digit holds, so 11 qualifies
    // just as 1 does.
    deleted->m_iImageCode = 11;   // temporary and merge image
    doc.m_paDeleted.Add(deleted);
    auto* redone = new CHImage;
    redone->m_strImagePath = "live.png";
    redone->m_iImageCode = 1;
    doc.m_paRedoFrames.Add(redone);
    doc.m_saUndo.Add("x");
    doc.m_saRedo.Add("y");

    // TRUE keeps the page and drops what undo and redo could bring back. Image files must be
    // judged before the page is trusted to still show them: "live.png" is named by a redo frame
    // and by the page, and the page's use wins.
    EXPECT_EQ(doc.ClearHistory(TRUE), 0);
    EXPECT_EQ(doc.m_paFrames.GetSize(), 2);
    EXPECT_EQ(Image(1)->m_strImagePath, "live.png");
    EXPECT_TRUE(doc.m_paDeleted.IsEmpty());
    EXPECT_TRUE(doc.m_paRedoFrames.IsEmpty());
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_TRUE(doc.m_saRedo.IsEmpty());
    // The redo store's file is shown on the page; only the deleted frame's file goes.
    EXPECT_TRUE(WorkImageExists("live.png"));
    EXPECT_FALSE(WorkImageExists("gone.png"));
    // The file's entry leaves the list along with the file, so one name remains.
    ASSERT_EQ(doc.m_saWorkImages.GetSize(), 1);
    EXPECT_EQ(doc.m_saWorkImages[0], "live.png");
}

TEST_F(FrameStoresTest, ClearHistoryBeforeOpeningFreesEverything)
{
    AddText();
    Select(0);
    doc.m_paDeleted.Add(new CHText);
    doc.m_saUndo.Add("x");
    MakeWorkImage("shown.png");
    // FALSE drops the page as well, so no frame is left to protect "shown.png" and its file is
    // removed.
    doc.ClearHistory(FALSE);
    // The close-time clean-up removes this window's work images.
    EXPECT_FALSE(WorkImageExists("shown.png"));
    EXPECT_TRUE(doc.m_saWorkImages.IsEmpty());
    EXPECT_TRUE(doc.m_paFrames.IsEmpty());
    EXPECT_TRUE(doc.m_paDeleted.IsEmpty());
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_EQ(doc.m_iCurFrame, -1);
}

TEST_F(FrameStoresTest, CollectTempImagePathsInStoreOrder)
{
    AddImage({0, 0, 1, 1}, "t1.png", 1);
    // The test is on the units digit: 10 ends in 0 and is passed over, while 21 below ends in 1
    // and is collected.
    AddImage({0, 0, 1, 1}, "plain.png", 10);   // digit 1 is 0: not temporary
    AddText();
    AddImage({0, 0, 1, 1}, "t2.png", 21);
    CStringArray out;
    // The output array is emptied first, so an old entry cannot be mistaken for a found path.
    out.Add("stale");
    EXPECT_EQ(doc.CollectTempImagePaths(1, &out), 0);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[0], "t1.png");
    EXPECT_EQ(out[1], "t2.png");

    EXPECT_EQ(doc.CollectTempImagePaths(2, &out), 0);
    EXPECT_TRUE(out.IsEmpty());
    out.Add("stale");
    // An unknown store returns 1, yet the array is still emptied, so a caller that skips the
    // result sees no old paths.
    EXPECT_EQ(doc.CollectTempImagePaths(4, &out), 1);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(FrameStoresTest, PurgeKeepsFilesStillInUse)
{
    // Two names differ only in case, so the test needs a file system that keeps them as separate
    // files.
    for (const char* name : {"shared.png", "only-redo.png", "Shared.png", "in-deleted.png",
                             "only-deleted.png"})
        MakeWorkImage(name);
    AddImage({0, 0, 1, 1}, "shared.png", 1);
    auto addTo = [](CPtrArray& store, const char* path) {
        auto* f = new CHImage;
        f->m_strImagePath = path;
        f->m_iImageCode = 1;
        store.Add(f);
    };
    addTo(doc.m_paRedoFrames, "shared.png");
    addTo(doc.m_paRedoFrames, "only-redo.png");
    addTo(doc.m_paRedoFrames, "Shared.png");     // comparison is case-sensitive
    addTo(doc.m_paRedoFrames, "in-deleted.png");
    addTo(doc.m_paDeleted, "in-deleted.png");
    addTo(doc.m_paDeleted, "only-deleted.png");

    // Files of the redo store are kept while the page or the deleted store names them:
    // "shared.png" is on the page and "in-deleted.png" in the deleted store. The other two have no
    // such user and go.
    doc.PurgeTempImages(3);
    EXPECT_TRUE(WorkImageExists("shared.png"));
    EXPECT_FALSE(WorkImageExists("only-redo.png"));
    EXPECT_FALSE(WorkImageExists("Shared.png"));
    EXPECT_TRUE(WorkImageExists("in-deleted.png"));
    // The deleted-frame store is not protected by the redo store.
    doc.PurgeTempImages(2);
    // A redo frame still names this file, but the deleted store checks the page and not the redo
    // store. Purging store 2 before store 3 would thus have removed it at once.
    EXPECT_FALSE(WorkImageExists("in-deleted.png"));
    EXPECT_FALSE(WorkImageExists("only-deleted.png"));
    EXPECT_TRUE(WorkImageExists("shared.png"));
    // Four of the five files were purged, which leaves "shared.png".
    ASSERT_EQ(doc.m_saWorkImages.GetSize(), 1);
    // The frame objects stay where they were.
    EXPECT_EQ(doc.m_paRedoFrames.GetSize(), 4);
    EXPECT_EQ(doc.m_paDeleted.GetSize(), 2);

    doc.PurgeTempImages(1);   // the page itself is never purged
    EXPECT_TRUE(WorkImageExists("shared.png"));
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(FrameStoresTest, BufferRoundTripKeepsEveryTextMember)
{
    // The corners are uneven on purpose of the size check: 313 - 11 = 302 wide and 214 - 12 = 202
    // high.
    AddText({11, 12, 313, 214}, "line1\r\nline2");
    CHText* t = Text(0);
    t->m_iTextLayout = 10203;
    // The colours count upward byte by byte, so a colour copied into the wrong member shows up as
    // a mismatch.
    t->m_crText = 0x010203;
    t->m_crBack = 0x040506;
    t->m_crFill = 0x070809;
    t->m_crLine = 0x0a0b0c;
    t->m_crUnderline = 0x0d0e0f;
    t->m_crStrikeout = 0x101112;
    t->m_bBack = 1;
    t->m_iBackExtent = 2;
    t->m_bFill = 1;
    t->m_bLine = 1;
    t->m_strMargins = "00010000200003000040";
    t->m_bUnderline = 1;
    t->m_bStrikeout = 1;
    t->m_iUnderlineExtent = 1;
    t->m_iStrikeoutStyle = 12;
    t->m_iHalfPairRatio = 60;
    t->m_bWithMargins = 1;
    t->m_strPartDeco = "1#2#3@4#5#6";
    t->m_iLineCode = 50003;
    t->m_iUnderlineCode = 1002003;
    t->m_iStrikeoutCode = 4005;
    t->m_bBox = 1;
    t->m_iBoxExtent = 2;
    t->m_iBoxCode = 7008;
    t->m_crBox = 0x131415;
    t->m_iBackCode = 9000;
    t->m_iTextSpare = 77;
    t->m_strTextSpare1 = "s1";
    t->m_strTextSpare2 = "s2";
    t->m_strTextSpare3 = "s3";
    t->m_strTextSpare4 = "s4";
    t->m_iLineCountCode = 321;
    t->m_bLocked = 1;
    t->m_bNoPrint = 1;
    t->m_iAutoBreakCode = 1231;
    t->m_iSpacingOptions = 4444;
    t->m_iMergeCode = 90002009;
    t->m_iFrameId = 12345678;
    t->m_crOutline = 0x161718;
    t->m_bOutline = 1;
    t->m_iOutlineCode = 1002003;
    t->m_crOutline2 = 0x191a1b;
    t->m_iLineSpacing = 14;
    t->m_iCharSpacing = 7;

    const int before = doc.m_nChangeCount;
    // Selecting loads the frame into the document's edit buffer, the members checked next. The
    // values then travel from this buffer, not from the frame itself.
    Select(0);
    EXPECT_EQ(doc.m_iCurKind, 1);
    EXPECT_EQ(doc.m_iCurWidth, 302);
    EXPECT_EQ(doc.m_iCurHeight, 202);
    EXPECT_EQ(doc.m_strPartDeco, "1#2#3@4#5#6");
    EXPECT_EQ(doc.m_iMergeCode, 90002009);

    // Store into a fresh frame and compare member by member through a second load.
    auto* copy = new CHText;
    doc.m_paFrames.Add(copy);
    // The target index is given explicitly and need not be the current frame, which is still 0.
    doc.StoreBufferToFrame(1);
    // One load and one store each raise the counter by one.
    EXPECT_EQ(doc.m_nChangeCount, before + 2);
    EXPECT_EQ(copy->m_strText, t->m_strText);
    EXPECT_EQ(copy->m_rcFrame, t->m_rcFrame);
    EXPECT_EQ(copy->m_strFontName, t->m_strFontName);
    EXPECT_EQ(copy->m_iLineSpacing, 14);
    EXPECT_EQ(copy->m_iCharSpacing, 7);
    EXPECT_EQ(copy->m_iTextLayout, 10203);
    // Colour members are unsigned, hence the u suffix, which keeps the comparison between like
    // types.
    EXPECT_EQ(copy->m_crText, 0x010203u);
    EXPECT_EQ(copy->m_crBack, 0x040506u);
    EXPECT_EQ(copy->m_crFill, 0x070809u);
    EXPECT_EQ(copy->m_crLine, 0x0a0b0cu);
    EXPECT_EQ(copy->m_crUnderline, 0x0d0e0fu);
    EXPECT_EQ(copy->m_crStrikeout, 0x101112u);
    EXPECT_EQ(copy->m_bBack, 1);
    EXPECT_EQ(copy->m_iBackExtent, 2);
    EXPECT_EQ(copy->m_bFill, 1);
    EXPECT_EQ(copy->m_bLine, 1);
    EXPECT_EQ(copy->m_strMargins, "00010000200003000040");
    EXPECT_EQ(copy->m_bUnderline, 1);
    EXPECT_EQ(copy->m_bStrikeout, 1);
    EXPECT_EQ(copy->m_iUnderlineExtent, 1);
    EXPECT_EQ(copy->m_iStrikeoutStyle, 12);
    EXPECT_EQ(copy->m_iHalfPairRatio, 60);
    EXPECT_EQ(copy->m_bWithMargins, 1);
    EXPECT_EQ(copy->m_strPartDeco, "1#2#3@4#5#6");
    EXPECT_EQ(copy->m_strFontSpec, t->m_strFontSpec);
    EXPECT_EQ(copy->m_iLineCode, 50003);
    EXPECT_EQ(copy->m_iUnderlineCode, 1002003);
    EXPECT_EQ(copy->m_iStrikeoutCode, 4005);
    EXPECT_EQ(copy->m_bBox, 1);
    EXPECT_EQ(copy->m_iBoxExtent, 2);
    EXPECT_EQ(copy->m_iBoxCode, 7008);
    EXPECT_EQ(copy->m_crBox, 0x131415u);
    EXPECT_EQ(copy->m_iBackCode, 9000);
    EXPECT_EQ(copy->m_iTextSpare, 77);
    EXPECT_EQ(copy->m_strTextSpare1, "s1");
    EXPECT_EQ(copy->m_strTextSpare2, "s2");
    EXPECT_EQ(copy->m_strTextSpare3, "s3");
    EXPECT_EQ(copy->m_strTextSpare4, "s4");
    EXPECT_EQ(copy->m_iLineCountCode, 321);
    EXPECT_EQ(copy->m_bLocked, 1);
    EXPECT_EQ(copy->m_bNoPrint, 1);
    EXPECT_EQ(copy->m_iAutoBreakCode, 1231);
    EXPECT_EQ(copy->m_iSpacingOptions, 4444);
    EXPECT_EQ(copy->m_iMergeCode, 90002009);
    // The frame id is copied like any other member, so a stored copy carries the same id as its
    // source.
    EXPECT_EQ(copy->m_iFrameId, 12345678);
    EXPECT_EQ(copy->m_crOutline, 0x161718u);
    EXPECT_EQ(copy->m_bOutline, 1);
    EXPECT_EQ(copy->m_iOutlineCode, 1002003);
    EXPECT_EQ(copy->m_crOutline2, 0x191a1bu);
}

TEST_F(FrameStoresTest, ImageAndArrowRoundTrip)
{
    // Code 1021 ends in 1, so this is a temporary image; the whole code has to come through, not
    // just that digit.
    AddImage({1, 2, 3, 4}, "pic.jpg", 1021);
    CHImage* i = Image(0);
    i->m_iAngle = 450;
    i->m_bLocked = 1;
    i->m_bNoPrint = 1;
    i->m_iImageSpare1 = 5;
    i->m_iImageSpare2 = 6;
    i->m_strImageSpare = "spare";
    i->m_iLineCode = 51;
    i->m_crLine = 0xabcdef;
    i->m_iFrameId = 87654321;
    AddArrow({10, 20}, 300, 100);
    CHArrowBox* a = Arrow(1);
    a->m_iAngle = 900;
    a->m_crFill = 0x111111;
    a->m_crLine = 0x222222;
    a->m_iLineWidth = 3;
    a->m_bLine = 1;
    a->m_bFill = 1;
    a->m_iArrowSpare1 = 7;
    a->m_iArrowSpare2 = 8;
    a->m_iArrowSpare3 = 9;
    a->m_bLocked = 1;
    a->m_iFrameId = 42;

    Select(0);
    EXPECT_EQ(doc.m_iCurKind, 2);
    auto* img = new CHImage;
    doc.m_paFrames.Add(img);
    // The image copy was appended after the two originals and sits at index 2; the arrow copy
    // below gets index 3.
    doc.StoreBufferToFrame(2);
    EXPECT_EQ(img->m_rcFrame, i->m_rcFrame);
    EXPECT_EQ(img->m_strImagePath, "pic.jpg");
    EXPECT_EQ(img->m_iAngle, 450);
    EXPECT_EQ(img->m_bLocked, 1);
    EXPECT_EQ(img->m_bNoPrint, 1);
    EXPECT_EQ(img->m_iImageSpare1, 5);
    EXPECT_EQ(img->m_iImageSpare2, 6);
    EXPECT_EQ(img->m_iImageCode, 1021);
    EXPECT_EQ(img->m_strImageSpare, "spare");
    EXPECT_EQ(img->m_iLineCode, 51);
    EXPECT_EQ(img->m_crLine, 0xabcdefu);
    EXPECT_EQ(img->m_iFrameId, 87654321);

    // The buffer is shared between the kinds, so the arrow must be loaded before its copy is
    // stored; until then the buffer still holds the image.
    Select(1);
    EXPECT_EQ(doc.m_iCurKind, 3);
    EXPECT_EQ(doc.m_iArrowHeadRatio, 1000);   // head angle 90 degrees: 1000 / tan(45)
    auto* arr = new CHArrowBox;
    doc.m_paFrames.Add(arr);
    doc.StoreBufferToFrame(3);
    EXPECT_EQ(arr->m_iLength, 300);
    EXPECT_EQ(arr->m_iWidth, 100);
    // The shaft ratio and both head angles are not set in this test; they come from the fixture's
    // AddArrow and must survive the trip just the same.
    EXPECT_EQ(arr->m_iShaftRatio, 50);
    EXPECT_EQ(arr->m_iAngle, 900);
    EXPECT_EQ(arr->m_iHeadAngle, 900);
    EXPECT_EQ(arr->m_iBarbAngle, 450);
    EXPECT_EQ(arr->m_crFill, 0x111111u);
    EXPECT_EQ(arr->m_crLine, 0x222222u);
    EXPECT_EQ(arr->m_ptAnchor, (POINT{10, 20}));
    EXPECT_EQ(arr->m_rcFrame, a->m_rcFrame);
    EXPECT_EQ(arr->m_iLineWidth, 3);
    EXPECT_EQ(arr->m_bLine, 1);
    EXPECT_EQ(arr->m_bFill, 1);
    EXPECT_EQ(arr->m_iArrowSpare1, 7);
    EXPECT_EQ(arr->m_iArrowSpare2, 8);
    EXPECT_EQ(arr->m_iArrowSpare3, 9);
    EXPECT_EQ(arr->m_bLocked, 1);
    EXPECT_EQ(arr->m_iFrameId, 42);
}

TEST_F(FrameStoresTest, LoadingAnotherKindLeavesTextTwinsAndStoresOnlyOwnKind)
{
    AddText({0, 0, 40, 30}, "keep");
    AddImage({5, 5, 500, 900}, "x.png");
    Select(0);
    // The index is set by hand and the load called directly, so the effect seen is that of the
    // load alone.
    doc.m_iCurFrame = 1;
    doc.LoadFrameToBuffer(1);
    EXPECT_EQ(doc.m_strText, "keep");
    // The image is 495 by 895, but the current width and height belong to the text members and
    // keep the 40 by 30 of the last text loaded.
    EXPECT_EQ(doc.m_iCurWidth, 40);
    EXPECT_EQ(doc.m_iCurHeight, 30);
    doc.m_strText = "changed";
    // Storing into an image writes image members. The changed text stays in the buffer and reaches
    // neither frame.
    doc.StoreBufferToFrame(1);
    EXPECT_EQ(Text(0)->m_strText, "keep");
    EXPECT_EQ(Image(1)->m_rcFrame, (RECT{5, 5, 500, 900}));

    // The kind stored is the frame's own, whatever the buffer's kind says.
    doc.m_iCurKind = 1;
    // The frame rectangle is one of the members the kinds share, so the text frame takes it from
    // the buffer even though an image was loaded last.
    doc.m_rcFrame = {1, 1, 2, 2};
    doc.StoreBufferToFrame(0);
    EXPECT_EQ(Text(0)->m_strText, "changed");
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1, 1, 2, 2}));
}

TEST_F(FrameStoresTest, LoadAndStoreRefuseIndexesOutsideTheList)
{
    AddText();
    Select(0);
    // Taken after Select, so that load's own count is already included.
    const int count = doc.m_nChangeCount;
    EXPECT_THROW(doc.StoreBufferToFrame(-1), InvalidArgument);
    EXPECT_THROW(doc.StoreBufferToFrame(1), InvalidArgument);
    EXPECT_THROW(doc.LoadFrameToBuffer(-1), InvalidArgument);
    // The index is checked before anything is written or counted, so the three refused calls leave
    // no trace.
    EXPECT_EQ(doc.m_nChangeCount, count);
    EXPECT_EQ(Text(0)->m_strText, "abc");

    // An object of no known kind only counts.
    doc.m_paFrames.Add(new CHBase);
    doc.LoadFrameToBuffer(1);
    // The buffer still describes the text loaded earlier, since an object of unknown kind has no
    // members to load.
    EXPECT_EQ(doc.m_iCurKind, 1);
    EXPECT_EQ(doc.m_nChangeCount, count + 1);
}

} // namespace
