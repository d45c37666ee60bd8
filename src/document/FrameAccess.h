// Typed access to the frames of the document's frame list, for the geometry and change code.
#pragma once

#include "document/DravinelDoc.h"

namespace geometry {

// Frame nIndex of the frame list; InvalidArgument for an index outside it.
inline CHBase* FrameAt(const CDravinelDoc& doc, int nIndex)
{
    return static_cast<CHBase*>(doc.m_paFrames.GetAt(nIndex));
}

// Frame nIndex as its kind, or nullptr when it is of another kind.
template <typename T>
T* FrameAs(const CDravinelDoc& doc, int nIndex)
{
    return dynamic_cast<T*>(FrameAt(doc, nIndex));
}

// The stored rectangle of frame nIndex, whatever its kind (empty for an unknown class).
inline RECT StoredRect(const CDravinelDoc& doc, int nIndex)
{
    CHBase* p = FrameAt(doc, nIndex);
    if (auto* t = dynamic_cast<CHText*>(p))
        return t->m_rcFrame;
    if (auto* i = dynamic_cast<CHImage*>(p))
        return i->m_rcFrame;
    if (auto* a = dynamic_cast<CHArrowBox*>(p))
        return a->m_rcFrame;
    return RECT{};
}

// The margins of a text frame count only while it shows margins, fill or a frame line.
inline bool MarginsShown(const CHText& f)
{
    return f.m_bWithMargins || f.m_bFill || f.m_bLine;
}

// Writing direction of a text frame: digit 1 of the layout code, automatic meaning vertical
// when the rectangle is taller than wide.
inline bool WritesVertically(int iTextLayout, const RECT& rc)
{
    const int d = iTextLayout % 10;
    if (d == 2)
        return true;
    if (d == 0)
        return rc.bottom - rc.top > rc.right - rc.left;
    return false;
}

// Border offset of an image frame: digits 2-4 of its line code x 10 while the border is on.
inline int ImageBorderOffset(int iLineCode)
{
    return GetDigits(1, 1, iLineCode) >= 1 ? GetDigits(2, 4, iLineCode) * 10 : 0;
}

} // namespace geometry
