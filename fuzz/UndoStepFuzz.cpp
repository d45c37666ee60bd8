// Undo and redo of arbitrary step texts: lines of the input become steps of both histories of
// a small document, then Undo and Redo run in the order the first byte's bits give. Nothing may
// escape, and afterwards every frame object is in exactly one store and the selection is valid.
#include "FuzzEnvironment.h"

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

CHText* NewText(const char* text)
{
    auto* f = new CHText;
    f->m_strText = text;
    f->m_rcFrame = {100, 100, 400, 300};
    f->m_strFontSpec = "100@0@400@0";
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzenv::Get();   // HOME in a temporary folder and a silent prompt
    CDravinelViewState view;
    CDravinelDoc doc;
    doc.SetView(&view);
    doc.m_paFrames.Add(NewText("a"));
    auto* image = new CHImage;
    image->m_rcFrame = {0, 0, 50, 50};
    doc.m_paFrames.Add(image);
    auto* arrow = new CHArrowBox;
    arrow->m_iLength = 300;
    arrow->m_iWidth = 100;
    arrow->m_iHeadAngle = 900;
    doc.m_paFrames.Add(arrow);
    doc.m_paDeleted.Add(NewText("deleted"));
    doc.m_paRedoFrames.Add(NewText("redo"));

    std::set<void*> all;
    for (const CPtrArray* store : {&doc.m_paFrames, &doc.m_paDeleted, &doc.m_paRedoFrames})
        for (void* p : *store)
            all.insert(p);

    const unsigned order = size ? data[0] : 0;
    size_t start = size ? 1 : 0;
    int line = 0;
    for (size_t i = start; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            const CString step(reinterpret_cast<const char*>(data + start), int(i - start));
            (line++ % 2 ? doc.m_saRedo : doc.m_saUndo).Add(step);
            start = i + 1;
        }
    }

    for (int k = 0; k < 16; ++k) {
        try {
            if (order >> (k % 8) & 1)
                doc.Redo();
            else
                doc.Undo();
        } catch (const InvalidArgument&) {
            std::abort();   // a step that cannot apply must be dropped, never thrown out
        }
    }

    std::set<void*> seen;
    for (const CPtrArray* store : {&doc.m_paFrames, &doc.m_paDeleted, &doc.m_paRedoFrames})
        for (void* p : *store)
            Require(seen.insert(p).second);
    Require(seen == all);
    Require(doc.m_iCurFrame >= -1 && doc.m_iCurFrame < doc.m_paFrames.GetSize());
    Require(view.m_nBackFrames >= 0 && view.m_nBackFrames <= doc.m_paFrames.GetSize());
    // The groups of every side together never claim more frames than the list holds.
    Require(doc.QueryFrameGroups(1, 8) == doc.m_paFrames.GetSize());
    Require(doc.QueryFrameGroups(2, 2) >= 0);
    doc.SetView(nullptr);
    return 0;
}
