// The drawn bounds a frame keeps between queries: any change of a field they depend on, made
// straight on the frame as every editing path does, gives the bounds worked out afresh, and
// asking again unchanged gives the same bounds and corners.
#include "document/DravinelDoc.h"
#include "document/Frames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Bounds {
    RECT rc{};
    POINT pts[4]{};
    int angle = 0;
    BOOL rotated = FALSE;
    bool operator==(const Bounds& o) const
    {
        // The corners are compared one by one, since an array has no comparison of its own. A memo
        // that renewed the rectangle but kept old corners would fail here.
        for (int k = 0; k < 4; ++k)
            if (!(pts[k] == o.pts[k]))
                return false;
        return rc == o.rc && angle == o.angle && rotated == o.rotated;
    }
};

Bounds BoundsOf(CDravinelDoc& doc, int nIndex, BOOL bForce = FALSE)
{
    Bounds b;
    // The flag goes both ways: going in, it asks for the corners as of a turned frame; coming out,
    // it tells whether they are.
    b.rotated = bForce;
    int kind = 0;
    // The origin 3, 7 is not zero, so a result that left it out would differ from one that applied
    // it.
    doc.GetFrameBounds(&b.rc, TRUE, nIndex, b.pts, &b.angle, &kind, &b.rotated, 3, 7);
    return b;
}

// The bounds a document that never saw the frame before works out for a copy of it.
template <typename T>
Bounds Fresh(const T& frame, BOOL bForce = FALSE)
{
    CDravinelDoc doc;
    doc.m_iScale = 1000;
    auto* copy = new T(frame);
    // Copying the frame copies its memo as well. Without this reset the copy could answer with the
    // very bounds the test wants to check.
    copy->m_boundsMemo = FrameBoundsMemo();
    doc.m_paFrames.Add(copy);
    return BoundsOf(doc, 0, bForce);
}

// The changes add up: each works on the frame as the previous one left it, so their order in the
// list matters.
template <typename T>
void ExpectEveryChangeRefreshes(T* frame, const std::vector<std::pair<const char*, std::function<void(T&)>>>& changes)
{
    CDravinelDoc doc;
    doc.m_iScale = 1000;
    doc.m_paFrames.Add(frame);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        // This query fills the memo, so the change below meets stored bounds; the next line asks
        // again with nothing changed.
        const Bounds before = BoundsOf(doc, 0);
        EXPECT_EQ(BoundsOf(doc, 0), before) << "asked again unchanged";
        change.second(*frame);
        const Bounds want = Fresh(*frame);
        // Guards the test itself: if a change did not move the bounds, a stale memo would give the
        // right answer too and the row would prove nothing.
        EXPECT_FALSE(want == before) << "the change moves the bounds";
        EXPECT_EQ(BoundsOf(doc, 0), want);
        // Asks for the other form between two plain queries. Bounds kept for one form must not be
        // handed out for the other, in either direction.
        EXPECT_EQ(BoundsOf(doc, 0, TRUE), Fresh(*frame, TRUE)) << "as turned corners";
        EXPECT_EQ(BoundsOf(doc, 0), want) << "and back";
    }
}

TEST(FrameBoundsMemo, TextFrameFieldsRefreshTheBounds)
{
    auto* t = new CHText;
    t->m_rcFrame = {100, 200, 900, 500};
    t->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
    t->m_strMargins = "00010000200003000040";
    // Several rows need an earlier one: the margins count once they are shown, the line width once
    // the line is on, and "underline above" changes the leading digit of a code whose underline is
    // already switched on. Moving or removing a row can make a later one change nothing.
    ExpectEveryChangeRefreshes<CHText>(t, {
        {"rectangle", [](CHText& f) { f.m_rcFrame.right += 50; }},
        {"margins shown", [](CHText& f) { f.m_bWithMargins = 1; }},
        {"margins", [](CHText& f) { f.m_strMargins = "00030000200003000040"; }},
        {"frame line", [](CHText& f) { f.m_bLine = 1; f.m_iLineCode = 4; }},
        {"line width", [](CHText& f) { f.m_iLineCode = 9; }},
        {"background", [](CHText& f) { f.m_bBack = 1; f.m_iBackCode = 9000; }},
        {"box", [](CHText& f) { f.m_bBox = 1; f.m_iBoxCode = 12003; }},
        {"underline", [](CHText& f) { f.m_bUnderline = 1; f.m_iUnderlineCode = 20005; }},
        {"underline above", [](CHText& f) { f.m_iUnderlineCode = 1020005; }},
        {"vertical writing", [](CHText& f) { f.m_iTextLayout = 2; }},
        {"turned", [](CHText& f) { f.m_strFontSpec = "0@0@300@0@400@0@0@0@1@0@0@0@0"; }},
        {"box off", [](CHText& f) { f.m_bBox = 0; }},
    });
}

TEST(FrameBoundsMemo, ImageAndArrowFieldsRefreshTheBounds)
{
    auto* img = new CHImage;
    img->m_rcFrame = {100, 100, 600, 400};
    ExpectEveryChangeRefreshes<CHImage>(img, {
        {"rectangle", [](CHImage& f) { f.m_rcFrame.top -= 30; }},
        {"border", [](CHImage& f) { f.m_iLineCode = 1051; }},
        {"angle", [](CHImage& f) { f.m_iAngle = 450; }},
    });
    auto* a = new CHArrowBox;
    a->m_ptAnchor = {500, 500};
    a->m_iLength = 300;
    a->m_iWidth = 120;
    a->m_iShaftRatio = 45;
    a->m_iHeadAngle = 900;
    a->m_iBarbAngle = 900;
    a->m_iAngle = 300;
    // The box of the arrow while it points up: the width 120 lies around x = 500, giving 440 to
    // 560, and the length 300 runs down from the tip at 500 to 800.
    a->m_rcFrame = {440, 500, 560, 800};
    // At 300 and 1200 the bounds come from tip, length, width and angle; at a quarter turn they
    // come from the stored box. The box is therefore changed last, after the angle has become 900.
    ExpectEveryChangeRefreshes<CHArrowBox>(a, {
        {"anchor", [](CHArrowBox& f) { f.m_ptAnchor.x += 40; }},
        {"length", [](CHArrowBox& f) { f.m_iLength = 500; }},
        {"width", [](CHArrowBox& f) { f.m_iWidth = 300; }},
        {"angle", [](CHArrowBox& f) { f.m_iAngle = 1200; }},
        {"quarter turn: the stored box", [](CHArrowBox& f) { f.m_iAngle = 900; }},
        {"box", [](CHArrowBox& f) { f.m_rcFrame.right += 77; }},
    });
}

} // namespace

namespace {

// Client pixels follow the zoom and the scroll origin of each query.
TEST(FrameBoundsMemo, ZoomAndOriginOfEachQuery)
{
    CDravinelDoc doc;
    auto* t = new CHText;
    t->m_rcFrame = {105, 207, 913, 509};
    // Turned by 45 degrees, so that the four corners differ from those of the rectangle and have
    // to be scaled and shifted themselves.
    t->m_strFontSpec = "0@0@450@0@400@0@0@0@1@0@0@0@0";
    doc.m_paFrames.Add(t);
    // The list ends with 1000 again, after 2000 and 500, so bounds kept at one zoom and given out
    // at another would be noticed on the way back too.
    for (int zoom : {1000, 2000, 500, 1000}) {
        doc.m_iScale = zoom;
        CDravinelDoc fresh;
        fresh.m_iScale = zoom;
        auto* copy = new CHText(*t);
        copy->m_boundsMemo = FrameBoundsMemo();
        fresh.m_paFrames.Add(copy);
        // Both origins are asked of the same document at the same zoom; the second answer must not
        // carry the first one's shift. The outputs that are not wanted are passed as null.
        for (POINT org : {POINT{0, 0}, POINT{-40, 25}}) {
            RECT a{}, b{};
            POINT pa[4], pb[4];
            doc.GetFrameBounds(&a, TRUE, 0, pa, nullptr, nullptr, nullptr, org.x, org.y);
            fresh.GetFrameBounds(&b, TRUE, 0, pb, nullptr, nullptr, nullptr, org.x, org.y);
            EXPECT_EQ(a, b) << zoom;
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(pa[k], pb[k]) << zoom;
        }
    }
    // The frame has been queried many times by now and its memo is filled. A zoom of 0 must be
    // refused all the same and not be answered from there.
    doc.m_iScale = 0;
    RECT rc{};
    EXPECT_THROW(doc.GetFrameBounds(&rc, TRUE, 0, nullptr, nullptr, nullptr, nullptr, 0, 0), InvalidArgument);
}

} // namespace
