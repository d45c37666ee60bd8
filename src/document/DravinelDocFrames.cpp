// The document's frame stores (page, deleted frames, redo frames) and the edit buffer that
// holds a copy of the selected frame.
#include "document/DravinelDoc.h"

#include <typeinfo>

namespace {

// Maps the list numbers used across the document: 1 the page, 2 the deleted frames, 3 the redo
// frames. Other numbers give null, which callers have to test.
CPtrArray* StoreOf(CDravinelDoc& doc, int nList)
{
    switch (nList) {
    case 1: return &doc.m_paFrames;
    case 2: return &doc.m_paDeleted;
    case 3: return &doc.m_paRedoFrames;
    default: return nullptr;
    }
}

// Casts const away just to reuse the lookup above. The result is const again, so the caller still
// cannot change the store.
const CPtrArray* StoreOf(const CDravinelDoc& doc, int nList)
{
    return StoreOf(const_cast<CDravinelDoc&>(doc), nList);
}

// The stores hold void pointers, so a frame must go in as a CHBase*, as ParseFrameLines does. The
// index is passed on without a test.
CHBase* FrameAt(const CPtrArray& store, int nIndex)
{
    return static_cast<CHBase*>(store.GetAt(nIndex));
}

// Accepts null, so a failed cast to CHImage can be passed straight in.
BOOL IsTempImage(const CHImage* p)
{
    return p && GetDigits(1, 1, p->m_iImageCode) == 1;
}

} // namespace

// A negative index means no frame, as m_iCurFrame does after the page is cleared, and gives -1.
int CDravinelDoc::GetFrameKind(int nIndex) const
{
    if (nIndex < 0)
        return -1;
    return FrameKindOf(FrameAt(m_paFrames, nIndex));
}

// Deletes the frames the store owns, then drops the pointers. An unknown list number does nothing.
void CDravinelDoc::FreeFrameList(int nList)
{
    CPtrArray* store = StoreOf(*this, nList);
    if (!store)
        return;
    for (void* p : *store)
        delete static_cast<CHBase*>(p);
    store->RemoveAll();
    // Only the page list has a selection. It is reset here so that m_iCurFrame does not point into
    // an empty list, and the two counters record that the page has changed.
    if (nList == 1) {
        ++m_nRevision;
        m_iCurFrame = -1;
        ++m_nFrameSet;
    }
}

// Empties the three stores together with the undo and redo records, so no step is left that refers
// to a frame already deleted. It does not delete image files; ClearHistory takes care of those.
void CDravinelDoc::ClearAllFrames(BOOL bClearList)
{
    FreeFrameList(1);
    FreeFrameList(2);
    FreeFrameList(3);
    m_saUndo.RemoveAll();
    m_saRedo.RemoveAll();
    if (bClearList)
        m_pHost->ClearFrameListBox();
}

// Forgets undo and redo. With bKeepFrames the page stays and just the work images no longer needed
// are removed; without it the view cleans up its work files and the page is freed too.
int CDravinelDoc::ClearHistory(BOOL bKeepFrames)
{
    if (bKeepFrames) {
        // Both purges read the paths out of the stored frames, so they must run before the stores
        // are freed below. A file held by both stores but not by the page is spared in the first
        // pass, as the deleted frames still name it, and removed in the second.
        PurgeTempImages(3);
        PurgeTempImages(2);
    } else {
        m_pView->CleanupWorkFiles();
        FreeFrameList(1);
    }
    FreeFrameList(2);
    FreeFrameList(3);
    m_saUndo.RemoveAll();
    m_saRedo.RemoveAll();
    return 0;
}

// Returns 1 for an unknown list or a null pOut, otherwise 0. pOut is emptied first, so a failed
// call does not leave old paths in it. Paths come in store order, and one used by two frames
// appears twice.
int CDravinelDoc::CollectTempImagePaths(int nList, CStringArray* pOut) const
{
    const CPtrArray* store = StoreOf(*this, nList);
    if (pOut)
        pOut->RemoveAll();
    if (!store || !pOut)
        return 1;
    for (void* p : *store) {
        const CHImage* img = dynamic_cast<const CHImage*>(static_cast<CHBase*>(p));
        if (IsTempImage(img))
            pOut->Add(img->m_strImagePath);
    }
    return 0;
}

// Deletes the work files named by the deleted store (2) or the redo store (3) that are not needed
// elsewhere. The frames themselves stay; the caller frees them. The page list is refused, so files
// on show cannot be purged by number.
int CDravinelDoc::PurgeTempImages(int nStore)
{
    if (nStore != 2 && nStore != 3)
        return 0;
    CStringArray names;
    CollectTempImagePaths(nStore, &names);
    if (names.IsEmpty())
        return 0;

    // A file still shown on the page (or, for the redo store, still restorable from the
    // deleted-frame store) must survive.
    CStringArray inUse;
    CStringArray more;
    CollectTempImagePaths(1, &inUse);
    if (nStore == 3) {
        CollectTempImagePaths(2, &more);
        inUse.Append(more);
    }
    // With A, B, A in the store and B on the page, this ends up holding A once. Paths are compared
    // as plain strings.
    CStringArray unused;
    for (const CString& name : names) {
        BOOL bUsed = FALSE;
        for (const CString& used : inUse) {
            if (used == name) {
                bUsed = TRUE;
                break;
            }
        }
        // The same file listed twice by the store is deleted once.
        for (const CString& already : unused)
            if (already == name)
                bUsed = TRUE;
        if (!bUsed)
            unused.Add(name);
    }
    if (!unused.IsEmpty())
        m_pView->DeleteUnusedWorkImages(&unused);
    return 0;
}

// Copies a page frame into the document's edit members, where commands such as ApplyFormatCopy
// change it before StoreBufferToFrame writes it back. m_iCurFrame is not set here. A field added
// to a frame class belongs in both methods, and in the file writer and reader if it is to be
// saved.
void CDravinelDoc::LoadFrameToBuffer(int nIndex)
{
    CHBase* frame = FrameAt(m_paFrames, nIndex);
    // Loading raises the change count alone. The revision is left to StoreBufferToFrame, since the
    // frames themselves do not change here.
    ++m_nChangeCount;
    if (CHText* t = dynamic_cast<CHText*>(frame)) {
        // Members of the other kinds keep their previous values, so m_iCurKind must be checked
        // before a kind's own members are used. Text and image share the line code and line
        // colour, image and arrow share the angle, and the rectangle, lock, no-print flag and id
        // belong to all three.
        m_iCurKind = 1;
        m_strText = t->m_strText;
        m_rcFrame = t->m_rcFrame;
        m_strFontName = t->m_strFontName;
        m_iLineSpacing = t->m_iLineSpacing;
        m_iCharSpacing = t->m_iCharSpacing;
        m_iTextLayout = t->m_iTextLayout;
        m_crText = t->m_crText;
        m_crBack = t->m_crBack;
        m_crFill = t->m_crFill;
        m_crLine = t->m_crLine;
        m_crUnderline = t->m_crUnderline;
        m_crStrikeout = t->m_crStrikeout;
        m_bBack = t->m_bBack;
        m_iBackExtent = t->m_iBackExtent;
        m_bFill = t->m_bFill;
        m_bLine = t->m_bLine;
        m_strMargins = t->m_strMargins;
        m_bUnderline = t->m_bUnderline;
        m_bStrikeout = t->m_bStrikeout;
        m_iUnderlineExtent = t->m_iUnderlineExtent;
        m_iStrikeoutStyle = t->m_iStrikeoutStyle;
        m_iHalfPairRatio = t->m_iHalfPairRatio;
        m_bWithMargins = t->m_bWithMargins;
        m_strPartDeco = t->m_strPartDeco;
        m_strFontSpec = t->m_strFontSpec;
        m_iLineCode = t->m_iLineCode;
        m_iUnderlineCode = t->m_iUnderlineCode;
        m_iStrikeoutCode = t->m_iStrikeoutCode;
        m_bBox = t->m_bBox;
        m_iBoxExtent = t->m_iBoxExtent;
        m_iBoxCode = t->m_iBoxCode;
        m_crBox = t->m_crBox;
        m_iBackCode = t->m_iBackCode;
        m_iTextSpare = t->m_iTextSpare;
        m_strTextSpare1 = t->m_strTextSpare1;
        m_strTextSpare2 = t->m_strTextSpare2;
        m_strTextSpare3 = t->m_strTextSpare3;
        m_strTextSpare4 = t->m_strTextSpare4;
        m_iLineCountCode = t->m_iLineCountCode;
        m_bLocked = t->m_bLocked;
        m_bNoPrint = t->m_bNoPrint;
        m_iAutoBreakCode = t->m_iAutoBreakCode;
        m_iSpacingOptions = t->m_iSpacingOptions;
        m_iMergeCode = t->m_iMergeCode;
        m_iFrameId = t->m_iFrameId;
        m_crOutline = t->m_crOutline;
        m_bOutline = t->m_bOutline;
        m_iOutlineCode = t->m_iOutlineCode;
        m_crOutline2 = t->m_crOutline2;
        // Derived from the rectangle and not written back: a new size has to go into m_rcFrame to
        // reach the frame.
        m_iCurWidth = m_rcFrame.right - m_rcFrame.left;
        m_iCurHeight = m_rcFrame.bottom - m_rcFrame.top;
    } else if (CHImage* i = dynamic_cast<CHImage*>(frame)) {
        m_iCurKind = 2;
        m_rcFrame = i->m_rcFrame;
        m_strImagePath = i->m_strImagePath;
        m_iAngle = i->m_iAngle;
        m_bLocked = i->m_bLocked;
        m_bNoPrint = i->m_bNoPrint;
        m_iImageSpare1 = i->m_iImageSpare1;
        m_iImageSpare2 = i->m_iImageSpare2;
        m_iImageCode = i->m_iImageCode;
        m_strImageSpare = i->m_strImageSpare;
        m_iLineCode = i->m_iLineCode;
        m_crLine = i->m_crLine;
        m_iFrameId = i->m_iFrameId;
    } else if (CHArrowBox* a = dynamic_cast<CHArrowBox*>(frame)) {
        m_iCurKind = 3;
        // Arrow colours, flags and line width have buffer members of their own, apart from the
        // fill and line members of a text frame, so the names differ on the two sides.
        m_iArrowLength = a->m_iLength;
        m_iArrowWidth = a->m_iWidth;
        m_iShaftRatio = a->m_iShaftRatio;
        m_iAngle = a->m_iAngle;
        m_iHeadAngle = a->m_iHeadAngle;
        m_iBarbAngle = a->m_iBarbAngle;
        m_crArrowFill = a->m_crFill;
        m_crArrowLine = a->m_crLine;
        m_ptAnchor = a->m_ptAnchor;
        m_rcFrame = a->m_rcFrame;
        m_iArrowLineWidth = a->m_iLineWidth;
        m_bArrowLine = a->m_bLine;
        m_bArrowFill = a->m_bFill;
        m_iArrowSpare1 = a->m_iArrowSpare1;
        m_iArrowSpare2 = a->m_iArrowSpare2;
        m_iArrowSpare3 = a->m_iArrowSpare3;
        m_bLocked = a->m_bLocked;
        m_bNoPrint = a->m_bNoPrint;
        m_iFrameId = a->m_iFrameId;
        // Comes last, when the arrow's values are in the buffer. The ratio is not a field of the
        // frame, and StoreBufferToFrame does not save it.
        m_iArrowHeadRatio = CalcArrowHeadRatio();
    }
}

// Writes the whole buffer over the frame, changed or not. The buffer should therefore have been
// loaded from this same frame, or hold a complete set of values for its kind.
void CDravinelDoc::StoreBufferToFrame(int nIndex)
{
    CHBase* frame = FrameAt(m_paFrames, nIndex);
    ++m_nChangeCount;
    // Marks the page as changed even if the values written equal the old ones.
    ++m_nRevision;
    // The type of the target frame picks the branch, not m_iCurKind. With an arrow in the buffer
    // and a text frame as target, the text members left from an earlier load would be written.
    if (CHText* t = dynamic_cast<CHText*>(frame)) {
        t->m_strText = m_strText;
        t->m_rcFrame = m_rcFrame;
        t->m_strFontName = m_strFontName;
        t->m_iLineSpacing = m_iLineSpacing;
        t->m_iCharSpacing = m_iCharSpacing;
        t->m_iTextLayout = m_iTextLayout;
        t->m_crText = m_crText;
        t->m_crBack = m_crBack;
        t->m_crFill = m_crFill;
        t->m_crLine = m_crLine;
        t->m_crUnderline = m_crUnderline;
        t->m_crStrikeout = m_crStrikeout;
        t->m_bBack = m_bBack;
        t->m_iBackExtent = m_iBackExtent;
        t->m_bFill = m_bFill;
        t->m_bLine = m_bLine;
        t->m_strMargins = m_strMargins;
        t->m_bUnderline = m_bUnderline;
        t->m_bStrikeout = m_bStrikeout;
        t->m_iUnderlineExtent = m_iUnderlineExtent;
        t->m_iStrikeoutStyle = m_iStrikeoutStyle;
        t->m_iHalfPairRatio = m_iHalfPairRatio;
        t->m_bWithMargins = m_bWithMargins;
        t->m_strPartDeco = m_strPartDeco;
        t->m_strFontSpec = m_strFontSpec;
        t->m_iLineCode = m_iLineCode;
        t->m_iUnderlineCode = m_iUnderlineCode;
        t->m_iStrikeoutCode = m_iStrikeoutCode;
        t->m_bBox = m_bBox;
        t->m_iBoxExtent = m_iBoxExtent;
        t->m_iBoxCode = m_iBoxCode;
        t->m_crBox = m_crBox;
        t->m_iBackCode = m_iBackCode;
        t->m_iTextSpare = m_iTextSpare;
        t->m_strTextSpare1 = m_strTextSpare1;
        t->m_strTextSpare2 = m_strTextSpare2;
        t->m_strTextSpare3 = m_strTextSpare3;
        t->m_strTextSpare4 = m_strTextSpare4;
        t->m_iLineCountCode = m_iLineCountCode;
        t->m_bLocked = m_bLocked;
        t->m_bNoPrint = m_bNoPrint;
        t->m_iAutoBreakCode = m_iAutoBreakCode;
        t->m_iSpacingOptions = m_iSpacingOptions;
        t->m_iMergeCode = m_iMergeCode;
        // The id goes back with the rest, so storing into a frame other than the loaded one would
        // give two frames the same id.
        t->m_iFrameId = m_iFrameId;
        t->m_crOutline = m_crOutline;
        t->m_bOutline = m_bOutline;
        t->m_iOutlineCode = m_iOutlineCode;
        t->m_crOutline2 = m_crOutline2;
    } else if (CHImage* i = dynamic_cast<CHImage*>(frame)) {
        i->m_rcFrame = m_rcFrame;
        // The path is replaced as text; the work image file it named before is not touched here.
        i->m_strImagePath = m_strImagePath;
        i->m_iAngle = m_iAngle;
        i->m_bLocked = m_bLocked;
        i->m_bNoPrint = m_bNoPrint;
        i->m_iImageSpare1 = m_iImageSpare1;
        i->m_iImageSpare2 = m_iImageSpare2;
        i->m_iImageCode = m_iImageCode;
        i->m_strImageSpare = m_strImageSpare;
        i->m_iLineCode = m_iLineCode;
        i->m_crLine = m_crLine;
        i->m_iFrameId = m_iFrameId;
    } else if (CHArrowBox* a = dynamic_cast<CHArrowBox*>(frame)) {
        a->m_iLength = m_iArrowLength;
        a->m_iWidth = m_iArrowWidth;
        a->m_iShaftRatio = m_iShaftRatio;
        a->m_iAngle = m_iAngle;
        a->m_iHeadAngle = m_iHeadAngle;
        a->m_iBarbAngle = m_iBarbAngle;
        // The separate arrow members return to the frame's plain fill and line fields, mirroring
        // the load.
        a->m_crFill = m_crArrowFill;
        a->m_crLine = m_crArrowLine;
        a->m_ptAnchor = m_ptAnchor;
        a->m_rcFrame = m_rcFrame;
        a->m_iLineWidth = m_iArrowLineWidth;
        a->m_bLine = m_bArrowLine;
        a->m_bFill = m_bArrowFill;
        a->m_iArrowSpare1 = m_iArrowSpare1;
        a->m_iArrowSpare2 = m_iArrowSpare2;
        a->m_iArrowSpare3 = m_iArrowSpare3;
        a->m_bLocked = m_bLocked;
        a->m_bNoPrint = m_bNoPrint;
        a->m_iFrameId = m_iFrameId;
    }
}
