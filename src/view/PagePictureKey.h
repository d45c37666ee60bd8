#pragma once
// What the page view's picture was drawn from: the document's revision and page values, the
// view's zoom, card, merge and display state, the scroll position, the face substitution and
// the picture's size and ratio. A picture whose key differs from the one of the state now is
// drawn again; nothing marks it by hand.
#include <vector>

class CDravinelDoc;
class CDravinelViewState;

struct PagePictureKey {
    std::vector<long long> values;

    bool operator==(const PagePictureKey& other) const { return values == other.values; }
    bool operator!=(const PagePictureKey& other) const { return values != other.values; }
};

// The part of the key that the document and the view's own state give; nInputMode is the
// input pane's mode (the merge setup's markers show in mode 11).
PagePictureKey PagePictureKeyOf(const CDravinelDoc& doc, const CDravinelViewState& view, int nInputMode);
