// The document's revision counts every change of what it holds, by every way a change goes in,
// while reading it (loading a frame into the edit buffer, as every drawing does) counts nothing:
// pictures of the page are kept with it.
#include "DocumentFixture.h"

#include <functional>

namespace {

class DocumentRevision : public DocumentFixture {
protected:
    void SetUp() override
    {
        doc.m_nFrameLimit = 100;
        AddText({100, 100, 500, 300}, "one");
        AddText({600, 100, 900, 300}, "two");
        AddImage();
        Select(0);
    }
};

TEST_F(DocumentRevision, EveryChangeCountsReadingDoesNot)
{
    struct Op {
        const char* name;
        std::function<void(CDravinelDoc&)> run;
    };
    const Op changes[] = {
        {"colour", [](CDravinelDoc& d) { d.SetFrameColor(21, 0x123456); }},
        {"rectangle", [](CDravinelDoc& d) { d.SetFrameRect(0, 110, 120, 510, 320); }},
        {"undo", [](CDravinelDoc& d) { d.Undo(); }},
        {"redo", [](CDravinelDoc& d) { d.Redo(); }},
        {"order", [](CDravinelDoc& d) { d.MoveFrameOrder(1, 0); }},
        {"duplicate", [](CDravinelDoc& d) { d.DuplicateFrame(d.m_iCurFrame, 0, 0, TRUE, TRUE, 0, 0); }},
        {"delete", [](CDravinelDoc& d) { d.DeleteFrames(d.m_iCurFrame); }},
        {"undo of the delete", [](CDravinelDoc& d) { d.Undo(); }},
        {"move in the list", [](CDravinelDoc& d) { d.MoveFrameInList(0, 1); }},
        {"store", [](CDravinelDoc& d) { d.StoreBufferToFrame(0); }},
        {"new document", [](CDravinelDoc& d) { d.FreeFrameList(1); }},
    };
    for (const Op& op : changes) {
        const int before = doc.m_nRevision;
        op.run(doc);
        EXPECT_GT(doc.m_nRevision, before) << op.name;
        if (doc.m_iCurFrame < 0 && !doc.m_paFrames.IsEmpty())
            Select(0);
    }

    AddText();
    AddImage();
    const int before = doc.m_nRevision;
    for (int i = 0; i < doc.m_paFrames.GetSize(); ++i) {
        doc.LoadFrameToBuffer(i);
        doc.GetFrameRect(i);
        doc.GetFrameKind(i);
    }
    EXPECT_EQ(doc.m_nRevision, before) << "reading the frames changes nothing";
}

} // namespace
